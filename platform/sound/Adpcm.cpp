#include "platform/sound/Adpcm.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace
{

// A block's predictor weights and, per sample, its nibble's part of the sum: the nibble shifted
// up to 16 bits and down by the shift, in 64ths, with the rounding 32 folded in. Worked out
// before the chain from sample to sample, which then only multiplies and adds.
struct _tBlockTerms
{
    int iA;
    int iB;
    int32_t aiRest[ADPCM_BLOCK_SAMPLES];
};

// Every nibble's part of the sum at every shift.
constexpr auto kRest = []
{
    std::array<std::array<int32_t, 16>, 13> aai{};
    for (int iShift = 0; iShift <= 12; ++iShift)
    {
        for (int iNibble = 0; iNibble < 16; ++iNibble)
        {
            aai[iShift][iNibble] = (int32_t(int16_t(uint16_t(iNibble << 12))) >> iShift) * 64 + 32;
        }
    }
    return aai;
}();

void _BlockTerms(const uint8_t* pBlock, _tBlockTerms* pTerms)
{
    const int iPredictor = (pBlock[0] >> 4) > 4 ? 0 : pBlock[0] >> 4;
    const std::array<int32_t, 16>& aiRest = kRest[std::min(pBlock[0] & 0x0F, 12)];
    pTerms->iA = ADPCM_PREDICTORS[iPredictor][0];
    pTerms->iB = ADPCM_PREDICTORS[iPredictor][1];
    for (int i = 0; i < ADPCM_BLOCK_SAMPLES / 2; ++i)
    {
        const uint8_t uByte = pBlock[2 + i];
        pTerms->aiRest[2 * i] = aiRest[uByte & 0x0F];
        pTerms->aiRest[2 * i + 1] = aiRest[uByte >> 4];
    }
}

// s = (s1 a + s2 b + rest) / 64, rounded down and held to 16 bits.
inline int32_t _Next(int32_t s1, int32_t s2, int iA, int iB, int32_t iRest)
{
    int32_t s = (s1 * iA + (s2 * iB + iRest)) >> 6;
    if (uint32_t(s + 32768) > 65535u) [[unlikely]]
    {
        s = s < 0 ? -32768 : 32767;
    }
    return s;
}

}  // namespace

void Adpcm_DecodeBlock(const uint8_t* pBlock, int16_t* pOut, int32_t* pS1, int32_t* pS2)
{
    _tBlockTerms terms;
    _BlockTerms(pBlock, &terms);
    int32_t s1 = *pS1;
    int32_t s2 = *pS2;
    for (int i = 0; i < ADPCM_BLOCK_SAMPLES; ++i)
    {
        const int32_t s = _Next(s1, s2, terms.iA, terms.iB, terms.aiRest[i]);
        pOut[i] = int16_t(s);
        s2 = s1;
        s1 = s;
    }
    *pS1 = s1;
    *pS2 = s2;
}

void Adpcm_DecodeBlockPair(const uint8_t* pBlockA, int16_t* pOutA, int32_t* pA1, int32_t* pA2,
                           const uint8_t* pBlockB, int16_t* pOutB, int32_t* pB1, int32_t* pB2)
{
    _tBlockTerms a;
    _tBlockTerms b;
    _BlockTerms(pBlockA, &a);
    _BlockTerms(pBlockB, &b);
    int32_t a1 = *pA1;
    int32_t a2 = *pA2;
    int32_t b1 = *pB1;
    int32_t b2 = *pB2;
    for (int i = 0; i < ADPCM_BLOCK_SAMPLES; ++i)
    {
        const int32_t sa = _Next(a1, a2, a.iA, a.iB, a.aiRest[i]);
        const int32_t sb = _Next(b1, b2, b.iA, b.iB, b.aiRest[i]);
        pOutA[i] = int16_t(sa);
        pOutB[i] = int16_t(sb);
        a2 = a1;
        a1 = sa;
        b2 = b1;
        b1 = sb;
    }
    *pA1 = a1;
    *pA2 = a2;
    *pB1 = b1;
    *pB2 = b2;
}
