#include "tools/mkdisc/audio/MkAudio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/kernel/LittleEndian.h"
#include "platform/sound/Adpcm.h"

namespace
{

// Encodes with one predictor and shift, as the decoder will rebuild it, and answers the squared
// error with the decoder state after the block. It gives up as soon as the error reaches
// i64Stop (the answer is then at least i64Stop and the rest is unset).
int64_t _TryBlock(const int16_t* pSamples, int iPredictor, int iShift, int64_t i64Stop,
                  int32_t* pS1, int32_t* pS2, uint8_t* pNibbles)
{
    const int iA = ADPCM_PREDICTORS[iPredictor][0];
    const int iB = ADPCM_PREDICTORS[iPredictor][1];
    // A nibble's delta is the nibble times 2^(12 - shift), so the nearest nibble is a rounded
    // shift (halves away from zero).
    const int iUp = 12 - iShift;
    const int32_t iHalf = iUp > 0 ? int32_t{1} << (iUp - 1) : 0;
    int32_t s1 = *pS1;
    int32_t s2 = *pS2;
    int64_t i64Error = 0;
    for (int i = 0; i < ADPCM_BLOCK_SAMPLES; ++i)
    {
        const int32_t iPredicted = (s1 * iA + s2 * iB + 32) >> 6;
        const int32_t iWanted = int32_t(pSamples[i]) - iPredicted;
        int32_t iNibble = iWanted >= 0 ? (iWanted + iHalf) >> iUp : -((iHalf - iWanted) >> iUp);
        iNibble = std::clamp(iNibble, -8, 7);
        const int32_t s = std::clamp(iNibble * (int32_t{1} << iUp) + iPredicted, -32768, 32767);
        const int64_t i64Diff = int64_t(s) - pSamples[i];
        i64Error += i64Diff * i64Diff;
        if (i64Error >= i64Stop)
        {
            return i64Error;
        }
        pNibbles[i] = uint8_t(iNibble & 0x0F);
        s2 = s1;
        s1 = s;
    }
    *pS1 = s1;
    *pS2 = s2;
    return i64Error;
}

void _Put32(std::vector<uint8_t>* pOut, uint32_t v)
{
    uint8_t au[4];
    Le_Write32(au, v);
    pOut->insert(pOut->end(), au, au + 4);
}

// MkAudio_EncodeBlock with *pLastChoice (predictor x 13 + shift) tried early and updated.
void _EncodeBlock(const int16_t* pSamples, uint8_t uFlags, int32_t* pS1, int32_t* pS2,
                  uint8_t* pBlock, int* pLastChoice)
{
    // A loop's first block is heard after its last one as well as after silence: only the
    // predictor that ignores the samples before it sounds the same after both.
    const int iChoices = (uFlags & ADPCM_FLAG_LOOP_START) != 0 ? 13 : 65;
    // The first of the 65 choices (predictor-major) with the least error wins. Good guesses are
    // tried first: the choice of the block before (sound changes slowly) and, per predictor,
    // the shift that fits the block's largest residual. Their error bounds the rest, which
    // mostly give up after a few samples. A later choice must beat the best outright, an
    // earlier one may tie it.
    int aiOrder[6 + 65];
    int iOrder = 0;
    aiOrder[iOrder++] = *pLastChoice < iChoices ? *pLastChoice : 0;
    for (int iPredictor = 0; iPredictor < iChoices / 13; ++iPredictor)
    {
        const int iA = ADPCM_PREDICTORS[iPredictor][0];
        const int iB = ADPCM_PREDICTORS[iPredictor][1];
        int32_t x1 = *pS1;
        int32_t x2 = *pS2;
        int32_t iLargest = 0;
        for (int i = 0; i < ADPCM_BLOCK_SAMPLES; ++i)
        {
            const int32_t x = pSamples[i];
            iLargest = std::max(iLargest, std::abs(x - ((x1 * iA + x2 * iB + 32) >> 6)));
            x2 = x1;
            x1 = x;
        }
        int iUp = 0;
        while (iUp < 12 && (15 << iUp) / 2 < iLargest)
        {
            ++iUp;
        }
        aiOrder[iOrder++] = iPredictor * 13 + 12 - iUp;
    }
    for (int n = 0; n < iChoices; ++n)
    {
        aiOrder[iOrder++] = n;
    }
    bool abTried[65] = {};
    int64_t i64Best = INT64_MAX;
    int iBest = -1;
    int32_t iBestS1 = 0;
    int32_t iBestS2 = 0;
    uint8_t auBest[ADPCM_BLOCK_SAMPLES] = {};
    for (int n = 0; n < iOrder; ++n)
    {
        const int iChoice = aiOrder[n];
        if (abTried[iChoice])
        {
            continue;
        }
        abTried[iChoice] = true;
        const int64_t i64Stop = iChoice < iBest ? i64Best + 1 : i64Best;
        int32_t s1 = *pS1;
        int32_t s2 = *pS2;
        uint8_t au[ADPCM_BLOCK_SAMPLES];
        const int64_t i64Error =
            _TryBlock(pSamples, iChoice / 13, iChoice % 13, i64Stop, &s1, &s2, au);
        if (iBest < 0 || i64Error < i64Stop)
        {
            i64Best = i64Error;
            iBest = iChoice;
            iBestS1 = s1;
            iBestS2 = s2;
            std::memcpy(auBest, au, sizeof au);
        }
    }
    *pLastChoice = iBest;
    pBlock[0] = uint8_t((iBest / 13) << 4 | iBest % 13);
    pBlock[1] = uFlags;
    for (int i = 0; i < ADPCM_BLOCK_SAMPLES / 2; ++i)
    {
        pBlock[2 + i] = uint8_t(auBest[2 * i] | auBest[2 * i + 1] << 4);
    }
    *pS1 = iBestS1;
    *pS2 = iBestS2;
}

}  // namespace

void MkAudio_EncodeBlock(const int16_t* pSamples, uint8_t uFlags, int32_t* pS1, int32_t* pS2,
                         uint8_t* pBlock)
{
    int iChoice = 0;
    _EncodeBlock(pSamples, uFlags, pS1, pS2, pBlock, &iChoice);
}

std::vector<uint8_t> MkAudio_Encode(const std::vector<int16_t>& samples, bool bLoop)
{
    const size_t uBlocks =
        std::max<size_t>(1, (samples.size() + ADPCM_BLOCK_SAMPLES - 1) / ADPCM_BLOCK_SAMPLES);
    std::vector<int16_t> padded(samples);
    padded.resize(uBlocks * ADPCM_BLOCK_SAMPLES, 0);
    std::vector<uint8_t> out(uBlocks * ADPCM_BLOCK_BYTES);
    int32_t s1 = 0;
    int32_t s2 = 0;
    int iChoice = 0;
    for (size_t b = 0; b < uBlocks; ++b)
    {
        uint8_t uFlags = 0;
        if (bLoop && b == 0)
        {
            uFlags |= ADPCM_FLAG_LOOP_START;
        }
        if (b + 1 == uBlocks)
        {
            uFlags |= ADPCM_FLAG_END | (bLoop ? ADPCM_FLAG_REPEAT : 0);
        }
        _EncodeBlock(&padded[b * ADPCM_BLOCK_SAMPLES], uFlags, &s1, &s2,
                     &out[b * ADPCM_BLOCK_BYTES], &iChoice);
    }
    return out;
}

std::vector<int16_t> MkAudio_Decode(const std::vector<uint8_t>& blocks)
{
    std::vector<int16_t> out;
    int32_t s1 = 0;
    int32_t s2 = 0;
    for (size_t at = 0; at + ADPCM_BLOCK_BYTES <= blocks.size(); at += ADPCM_BLOCK_BYTES)
    {
        int16_t ai[ADPCM_BLOCK_SAMPLES];
        Adpcm_DecodeBlock(&blocks[at], ai, &s1, &s2);
        out.insert(out.end(), ai, ai + ADPCM_BLOCK_SAMPLES);
        if ((blocks[at + 1] & ADPCM_FLAG_END) != 0)
        {
            break;
        }
    }
    return out;
}

void MkAudio_WriteBank(const std::vector<MkAudio_tSample>& samples, std::vector<uint8_t>* pMsh,
                       std::vector<uint8_t>* pMsb)
{
    pMsh->clear();
    pMsb->clear();
    const uint32_t uiHeader = 12 + 16 * uint32_t(samples.size());
    _Put32(pMsh, uiHeader);
    _Put32(pMsh, 0);
    _Put32(pMsh, uint32_t(samples.size()));
    for (const MkAudio_tSample& sample : samples)
    {
        const std::vector<uint8_t> blocks = MkAudio_Encode(sample.samples, sample.bLoop);
        _Put32(pMsh, uint32_t(blocks.size()));
        _Put32(pMsh, sample.uiId);
        _Put32(pMsh, uint32_t(pMsb->size()));
        _Put32(pMsh, sample.uiRate);
        pMsb->insert(pMsb->end(), blocks.begin(), blocks.end());
    }
}

bool MkAudio_WriteMultiTrack(const std::vector<std::vector<int16_t>>& tracks, uint32_t uiRate,
                             uint32_t uiTrackSize, bool bLoop, const std::vector<uint32_t>& fileIds,
                             std::vector<uint8_t>* pMih, std::vector<uint8_t>* pMib)
{
    if (tracks.empty() || uiTrackSize == 0 || uiTrackSize % ADPCM_BLOCK_BYTES != 0)
    {
        return false;
    }
    // Every track fills whole track blocks, so each one's end block closes its last chunk.
    const size_t uSamplesPerChunk = uiTrackSize / ADPCM_BLOCK_BYTES * ADPCM_BLOCK_SAMPLES;
    size_t uLongest = 1;
    for (const std::vector<int16_t>& track : tracks)
    {
        uLongest = std::max(uLongest, track.size());
    }
    const size_t uChunks = (uLongest + uSamplesPerChunk - 1) / uSamplesPerChunk;
    std::vector<std::vector<uint8_t>> encoded;
    for (const std::vector<int16_t>& track : tracks)
    {
        std::vector<int16_t> padded(track);
        padded.resize(uChunks * uSamplesPerChunk, 0);
        encoded.push_back(MkAudio_Encode(padded, bLoop));
    }
    pMih->clear();
    pMib->clear();
    _Put32(pMih, 24 + 4 * uint32_t(fileIds.size()));
    _Put32(pMih, 0);
    _Put32(pMih, uint32_t(fileIds.size()));
    _Put32(pMih, uiRate);
    _Put32(pMih, uiTrackSize);
    _Put32(pMih, uint32_t(tracks.size()));
    for (uint32_t uiId : fileIds)
    {
        _Put32(pMih, uiId);
    }
    for (size_t c = 0; c < uChunks; ++c)
    {
        for (const std::vector<uint8_t>& track : encoded)
        {
            pMib->insert(pMib->end(), track.begin() + long(c * uiTrackSize),
                         track.begin() + long((c + 1) * uiTrackSize));
        }
    }
    return true;
}

void MkAudio_WriteClipFile(const std::vector<MkAudio_tClip>& clips, std::vector<uint8_t>* pOut,
                           std::vector<MkAudio_tClipPlace>* pPlaces)
{
    pOut->clear();
    pPlaces->clear();
    for (const MkAudio_tClip& clip : clips)
    {
        pOut->resize((pOut->size() + 2047) / 2048 * 2048, 0);
        const uint32_t uiSector = uint32_t(pOut->size() / 2048);
        const std::vector<uint8_t> blocks =
            clip.encoded.empty() ? MkAudio_Encode(clip.samples, false) : clip.encoded;
        uint8_t auHeader[MKAUDIO_CLIP_HEADER_BYTES] = {};
        std::memcpy(auHeader, MKAUDIO_CLIP_MAGIC, 4);
        Le_Write32(auHeader + 4, uint32_t(blocks.size()));
        Le_Write32(auHeader + 8, clip.uiRate);
        Le_Write32(auHeader + 12, clip.uiNumber);
        pOut->insert(pOut->end(), auHeader, auHeader + sizeof auHeader);
        pOut->insert(pOut->end(), blocks.begin(), blocks.end());
        pPlaces->push_back(MkAudio_tClipPlace{uiSector, uint32_t(blocks.size())});
    }
}

std::vector<uint8_t> MkAudio_EncodeUnderPeak(std::vector<int16_t> samples)
{
    constexpr int kLimit = 29000;  // just under -1 dBFS (29,204)
    std::vector<uint8_t> blocks = MkAudio_Encode(samples, false);
    for (int iTry = 0; iTry < 4; ++iTry)
    {
        int iPeak = 0;
        for (const int16_t v : MkAudio_Decode(blocks))
        {
            iPeak = std::max(iPeak, std::abs(int(v)));
        }
        if (iPeak <= kLimit)
        {
            break;
        }
        const double dScale = 0.98 * kLimit / iPeak;
        for (int16_t& v : samples)
        {
            v = int16_t(std::lrint(v * dScale));
        }
        blocks = MkAudio_Encode(samples, false);
    }
    return blocks;
}

bool MkAudio_WriteCacheFile(const std::string& sPath, const std::vector<uint8_t>& bytes)
{
    static std::atomic<unsigned> s_uCounter{0};
    const std::string sTemp =
        sPath + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(s_uCounter.fetch_add(1));
    {
        std::ofstream out(sTemp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())))
        {
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(sTemp, sPath, ec);
    if (ec)
    {
        std::filesystem::remove(sTemp, ec);
        return false;
    }
    return true;
}
