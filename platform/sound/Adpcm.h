#pragma once
// The sound processor's 4-bit ADPCM: 16-byte blocks of 28 samples. Byte 0 holds the predictor
// (high nibble, 0..4) and the shift (low nibble, 0..12); byte 1 the flags; bytes 2..15 the 28
// nibbles, low nibble first. Each sample is its nibble shifted up to 16 bits, scaled down by
// the shift, plus the prediction from the two samples before it.

#include <cstdint>

inline constexpr int ADPCM_BLOCK_BYTES = 16;
inline constexpr int ADPCM_BLOCK_SAMPLES = 28;

enum : uint8_t
{
    ADPCM_FLAG_END = 0x01,         // the last block of a sample, or of its loop
    ADPCM_FLAG_REPEAT = 0x02,      // with END: play on from the loop-start block
    ADPCM_FLAG_LOOP_START = 0x04,  // where a repeat goes back to
};

// The five predictors, in 64ths: s = d + (s1 * a[0] + s2 * a[1] + 32) / 64.
inline constexpr int ADPCM_PREDICTORS[5][2] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};

// Decodes one block into 28 samples, carrying the two previous samples (*pS1 the latest) from
// block to block. A predictor above 4 counts as 0 and a shift above 12 as 12.
void Adpcm_DecodeBlock(const uint8_t* pBlock, int16_t* pOut, int32_t* pS1, int32_t* pS2);
// Two independent blocks (of two channels) decoded side by side: the same as two calls of
// Adpcm_DecodeBlock, in about the time of one (each block is a chain from sample to sample).
void Adpcm_DecodeBlockPair(const uint8_t* pBlockA, int16_t* pOutA, int32_t* pA1, int32_t* pA2,
                           const uint8_t* pBlockB, int16_t* pOutB, int32_t* pB1, int32_t* pB2);
