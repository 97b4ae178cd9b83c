// Fuzzes the sound module's batches: the input is one command batch (2,048 bytes at most),
// applied to a fresh module with no disc; then a few ticks are mixed and the status written.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/kernel/Kernel.h"
#include "platform/sound/Sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static bool bInstalled = false;
    if (!bInstalled)
    {
        Kernel_Reset(Kernel_VirtualClock());
        Sound_Install();
        bInstalled = true;
    }
    Sound_Reset();
    uint8_t auBatch[SOUND_BATCH_BYTES] = {};
    std::memcpy(auBatch, pData, nSize < sizeof auBatch ? nSize : sizeof auBatch);
    uint8_t auStatus[SOUND_STATUS_BYTES];
    Sound_Serve(auBatch, sizeof auBatch, auStatus, sizeof auStatus);
    Sound_MixTicks(3);
    Sound_Serve(nullptr, 0, auStatus, sizeof auStatus);
    return 0;
}
