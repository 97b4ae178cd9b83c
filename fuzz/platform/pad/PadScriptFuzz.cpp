// Fuzzes the scripted controller input: the text is loaded as a script and, when it loads, both
// ports are read for the ticks it spans (bounded).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pad/Pad.h"
#include "platform/pad/PadDevice.h"
#include "platform/pad/PadScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize > 64 * 1024)
        return 0;
    alignas(64) static unsigned char dma0[256], dma1[256];
    PadDev_Reset();
    if (scePadInit(0) != 1 || scePadPortOpen(0, 0, dma0) != 1 || scePadPortOpen(1, 0, dma1) != 1)
        return 0;
    std::string error;
    if (Pad_LoadScriptText("fuzz.txt", std::string(reinterpret_cast<const char*>(pData), nSize),
                           &error))
    {
        unsigned char block[64];
        for (int tick = 0; tick < 400; ++tick)
        {
            for (int port = 0; port < 2; ++port)
            {
                scePadGetState(port, 0);
                (void)scePadRead(port, 0, block);
            }
        }
    }
    PadDev_Reset();
    return 0;
}
