/*
 * Builds the header of a 16-bit PCM WAV file and reads such files back into samples. Wav_Read
 * loads the whole file into memory and passes the bytes to Wav_Parse, which walks the chunks and
 * finishes at the first data chunk. Failures of either come back as false with a reason in *pWhy.
 */
#include "platform/sound/Wav.h"

#include <cstdio>
#include <cstring>

#include "platform/kernel/LittleEndian.h"

void Wav_Header(uint8_t* pOut, int iRate, int iChannels, uint32_t uiDataBytes)
{
    const uint32_t uiBlockAlign = uint32_t(iChannels) * 2;
    std::memcpy(pOut, "RIFF", 4);
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus the
    // samples.
    Le_Write32(pOut + 4, 36 + uiDataBytes);
    std::memcpy(pOut + 8, "WAVEfmt ", 8);
    Le_Write32(pOut + 16, 16);
    Le_Write16(pOut + 20, 1);  // PCM
    Le_Write16(pOut + 22, uint16_t(iChannels));
    Le_Write32(pOut + 24, uint32_t(iRate));
    // Bytes per second: 48000 Hz in stereo gives 48000 * 4 = 192000.
    Le_Write32(pOut + 28, uint32_t(iRate) * uiBlockAlign);
    Le_Write16(pOut + 32, uint16_t(uiBlockAlign));
    Le_Write16(pOut + 34, 16);
    std::memcpy(pOut + 36, "data", 4);
    Le_Write32(pOut + 40, uiDataBytes);
}

bool Wav_Parse(const uint8_t* pBytes, size_t uSize, Wav_tFile* pOut, std::string* pWhy)
{
    if (uSize < 12 || std::memcmp(pBytes, "RIFF", 4) != 0 ||
        std::memcmp(pBytes + 8, "WAVE", 4) != 0)
    {
        *pWhy = "not a RIFF/WAVE file";
        return false;
    }
    *pOut = Wav_tFile{};
    bool bFormat = false;
    size_t uAt = 12;
    while (uAt + 8 <= uSize)
    {
        const uint32_t uiChunk = Le_Read32(pBytes + uAt + 4);
        const uint8_t* pChunk = pBytes + uAt + 8;
        // The loop condition keeps the subtraction from going below zero, and comparing this way
        // avoids a sum that could overflow.
        if (uiChunk > uSize - uAt - 8)
        {
            *pWhy = "a chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(pBytes + uAt, "fmt ", 4) == 0)
        {
            if (uiChunk < 16 || Le_Read16(pChunk) != 1 || Le_Read16(pChunk + 14) != 16)
            {
                *pWhy = "not 16-bit PCM";
                return false;
            }
            pOut->iChannels = Le_Read16(pChunk + 2);
            pOut->iRate = int(Le_Read32(pChunk + 4));
            if (pOut->iChannels < 1 || pOut->iRate < 1)
            {
                *pWhy = "no channels or no rate";
                return false;
            }
            bFormat = true;
        }
        else if (std::memcmp(pBytes + uAt, "data", 4) == 0)
        {
            // The channel count is needed to check and read the samples, so the format has to come
            // first.
            if (!bFormat)
            {
                *pWhy = "data before the format";
                return false;
            }
            // A stereo frame is 4 bytes, so 10 bytes of data would be refused.
            if (uiChunk % (2 * uint32_t(pOut->iChannels)) != 0)
            {
                *pWhy = "data is not whole frames";
                return false;
            }
            pOut->samples.resize(uiChunk / 2);
            for (size_t i = 0; i < pOut->samples.size(); ++i)
            {
                pOut->samples[i] = int16_t(Le_Read16(pChunk + 2 * i));
            }
            return true;
        }
        // Chunks start at even offsets, so an odd one has a pad byte its size does not count: a
        // 5-byte chunk moves uAt by 14.
        uAt += 8 + uiChunk + (uiChunk & 1);
    }
    *pWhy = "no data chunk";
    return false;
}

bool Wav_Read(const std::string& sPath, Wav_tFile* pOut, std::string* pWhy)
{
    std::FILE* pFile = std::fopen(sPath.c_str(), "rb");
    if (pFile == nullptr)
    {
        *pWhy = "cannot open " + sPath;
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t au[65536];
    size_t uRead;
    while ((uRead = std::fread(au, 1, sizeof au, pFile)) > 0)
    {
        bytes.insert(bytes.end(), au, au + uRead);
    }
    std::fclose(pFile);
    return Wav_Parse(bytes.data(), bytes.size(), pOut, pWhy);
}
