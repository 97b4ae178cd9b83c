/*
 * Yields to the kernel until the vertical-blank count moves, then answers its parity.
 */
#include "platform/gs/GsSync.h"

#include "platform/kernel/Kernel.h"

int sceGsSyncV(int)
{
    const uint64_t u64Start = Kernel_VBlankCount();
    while (Kernel_VBlankCount() == u64Start)
    {
        Kernel_Yield();
    }
    return int(Kernel_VBlankCount() & 1);
}
