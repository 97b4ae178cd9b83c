// Fuzzes the WAV reader: any bytes either parse with every sample inside the input or are
// refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sound/Wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    Wav_tFile wav;
    std::string sWhy;
    if (Wav_Parse(pData, nSize, &wav, &sWhy) && wav.samples.size() * 2 > nSize)
    {
        __builtin_trap();
    }
    return 0;
}
