#pragma once
// WAV files of 16-bit PCM: the header the module's output writes, and a reader for tests and
// tools (it checks every size it reads).

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int WAV_HEADER_BYTES = 44;

// The 44-byte header of a 16-bit PCM file holding uiDataBytes of samples.
void Wav_Header(uint8_t* pOut, int iRate, int iChannels, uint32_t uiDataBytes);

struct Wav_tFile
{
    int iRate = 0;
    int iChannels = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Parses a whole file's bytes: RIFF/WAVE with a 16-bit PCM "fmt " chunk and a "data" chunk
// (other chunks skipped). False with a reason in *pWhy for anything else or any size that
// runs past the bytes.
[[nodiscard]] bool Wav_Parse(const uint8_t* pBytes, size_t uSize, Wav_tFile* pOut,
                             std::string* pWhy);
[[nodiscard]] bool Wav_Read(const std::string& sPath, Wav_tFile* pOut, std::string* pWhy);
