#pragma once
// Sound files of the sample disc: the 4-bit ADPCM encoder and the writers of sample banks
// (".MSH" header, ".MSB" body), multi-track streams (".MIH" header, ".MIB" interleaved body)
// and clip files.

#include <cstdint>
#include <string>
#include <vector>

// Encodes 28 samples into one 16-byte block with the predictor and shift of least squared
// error, carrying the decoder's two previous samples (*pS1 the latest) as the player will.
void MkAudio_EncodeBlock(const int16_t* pSamples, uint8_t uFlags, int32_t* pS1, int32_t* pS2,
                         uint8_t* pBlock);

// Encodes a whole sound, padded with silence to whole blocks (at least one). The last block is
// an end block; a looped sound starts its loop at the first block and repeats from the last.
std::vector<uint8_t> MkAudio_Encode(const std::vector<int16_t>& samples, bool bLoop);
// Decodes blocks back to samples up to and including the first end block (for checks).
std::vector<int16_t> MkAudio_Decode(const std::vector<uint8_t>& blocks);
// Encodes a clip without looping; the encoder can overshoot a peak a little, so a clip decoding
// above -1 dBFS is scaled down and encoded again.
std::vector<uint8_t> MkAudio_EncodeUnderPeak(std::vector<int16_t> samples);
// Writes a sound-cache entry. Another build may write the same entry at once: each writes its
// own temporary file, and the rename makes whole entries appear only.
bool MkAudio_WriteCacheFile(const std::string& sPath, const std::vector<uint8_t>& bytes);

struct MkAudio_tSample
{
    uint32_t uiId;
    uint32_t uiRate;  // Hz
    bool bLoop;
    std::vector<int16_t> samples;
};

// A bank: the header ({Size, ID, Offset, Pitch} per sample from byte 12, Pitch the rate in Hz)
// and the body with the samples one after another.
void MkAudio_WriteBank(const std::vector<MkAudio_tSample>& samples, std::vector<uint8_t>* pMsh,
                       std::vector<uint8_t>* pMsb);

// A multi-track stream: each track encoded alone (padded with silence to whole blocks of
// uiTrackSize bytes, all tracks as long as the longest), then interleaved block by block.
// uiTrackSize must be a non-zero multiple of 16. The header lists the file ids given.
[[nodiscard]] bool MkAudio_WriteMultiTrack(const std::vector<std::vector<int16_t>>& tracks,
                                           uint32_t uiRate, uint32_t uiTrackSize, bool bLoop,
                                           const std::vector<uint32_t>& fileIds,
                                           std::vector<uint8_t>* pMih, std::vector<uint8_t>* pMib);

struct MkAudio_tClip
{
    uint32_t uiNumber;
    uint32_t uiRate;
    std::vector<int16_t> samples;
    std::vector<uint8_t> encoded = {};  // when not empty: the clip's ADPCM blocks, samples unused
};

// Where a clip lies in its file: its first sector and the bytes of its data.
struct MkAudio_tClipPlace
{
    uint32_t uiSector;
    uint32_t uiBytes;
};

inline constexpr uint32_t MKAUDIO_CLIP_HEADER_BYTES = 48;
inline constexpr char MKAUDIO_CLIP_MAGIC[4] = {'V', 'C', 'L', 'P'};

// A clip file: each clip starts on a 2,048-byte sector with a 48-byte header (magic, data
// bytes, rate, clip number; the rest zero) and its data right after it, so a player reads a
// clip at 48 + sector x 2,048.
void MkAudio_WriteClipFile(const std::vector<MkAudio_tClip>& clips, std::vector<uint8_t>* pOut,
                           std::vector<MkAudio_tClipPlace>* pPlaces);
