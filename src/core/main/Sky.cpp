/*
 * Builds a millisecond clock and a vertical-blank count out of kernel interrupts, and supplies
 * error output, path copies and a free-memory figure. Interrupt handlers advance the shared
 * records while psTimer and the blank wait read them, so each handler must be installed before its
 * reader gives useful answers.
 */
#include "src/core/main/Sky.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "platform/kernel/Kernel.h"
#include "platform/rw/RwEngine.h"
#include "platform/kernel/Diag.h"

_RwSkyState SkyState = {0, -1, -1, nullptr, nullptr, {0}};
PS2VSync_sModuleData PS2VSync_data = {-1, 0, 0};

namespace
{
uint64_t _u64CHeapSize = 0;

int _PS2VSync_InterruptHandler(int)
{
    ++PS2VSync_data.vsyncCount;
    return 0;
}
}  // namespace

int TimerHandler(int iCause)
{
    if (iCause == INTC_TIM0)
    {
        uint32_t u32Mode = Kernel_ReadT0Mode();
        if ((u32Mode & T0_MODE_OVFF) != 0)
        {
            Kernel_WriteT0Mode(u32Mode);  // writing the flag back clears it
            // One full turn of the 16-bit count. The low 16 bits here stay 0, which lets psTimer
            // join the halves with OR.
            SkyState.sweHighCount += 0x10000;
        }
    }
    return 0;
}

void psTimerStart()
{
    SkyState.skyTimerHandlerHid = AddIntcHandler(INTC_TIM0, TimerHandler, 0);
    SkyState.sweHighCount = 0;
    Kernel_WriteT0Count(0);
    Kernel_WriteT0Comp(0);
    Kernel_WriteT0Hold(0);
    // The mode goes last because its CUE bit starts the counting, by when the count is already
    // cleared.
    Kernel_WriteT0Mode(T0_MODE_CLKS_BUSCLK16 | T0_MODE_CUE | T0_MODE_OVFE);  // 0x281
    EnableIntc(INTC_TIM0);
}

void psTimerStop()
{
    DisableIntc(INTC_TIM0);
    if (SkyState.skyTimerHandlerHid >= 0)
    {
        RemoveIntcHandler(INTC_TIM0, SkyState.skyTimerHandlerHid);
        SkyState.skyTimerHandlerHid = -1;
    }
}

uint32_t psTimer()
{
    // Reading the count first delivers any overflow that fell due, so the two halves agree.
    uint64_t u64Low = Kernel_ReadT0Count();
    // After two overflows and a count of 7,000 this is 131,072 + 7,000 = 138,072, which divided by
    // 9,216 answers 14 ms; the fraction is dropped.
    uint64_t u64Count = SkyState.sweHighCount | u64Low;
    return uint32_t(u64Count / KERNEL_T0_COUNTS_PER_MS);
}

int PS2VSync_InstallVsyncHandler()
{
    PS2VSync_data.vsyncHandlerHid = AddIntcHandler(INTC_VBLANK_S, _PS2VSync_InterruptHandler, 0);
    if (PS2VSync_data.vsyncHandlerHid == -1)
    {
        return 0;
    }
    PS2VSync_data.vsyncInitialized = 1;
    PS2VSync_data.vsyncCount = 1;
    EnableIntc(INTC_VBLANK_S);
    return 1;
}

int PS2VSync_RemoveVsyncHandler()
{
    if (PS2VSync_data.vsyncInitialized != 0)
    {
        DisableIntc(INTC_VBLANK_S);
        RemoveIntcHandler(INTC_VBLANK_S, PS2VSync_data.vsyncHandlerHid);
        PS2VSync_data.vsyncHandlerHid = -1;
        PS2VSync_data.vsyncInitialized = 0;
    }
    return 1;
}

int PS2VSync_WaitForNextVSync(void (*pCallback)())
{
    if (PS2VSync_data.vsyncInitialized == 0)
    {
        return 0;
    }
    uint8_t u8Start = PS2VSync_data.vsyncCount;
    // Tests for a change, not a larger value, so the wait also ends when the 8-bit count wraps
    // from 255 to 0.
    while (PS2VSync_data.vsyncCount == u8Start)
    {
        if (pCallback != nullptr)
        {
            pCallback();
        }
        Kernel_Yield();
    }
    return PS2VSync_data.vsyncCount;
}

void psErrorMessage(const char* pText)
{
    std::printf("%s\n", pText != nullptr ? pText : "");
    std::fflush(stdout);
}

int psInitialize()
{
    return 1;
}

char* psPathnameCreate(const char* pPath)
{
    if (pPath == nullptr)
    {
        return nullptr;
    }
    size_t uLength = std::strlen(pPath);
    char* pCopy = static_cast<char*>(RwMalloc(uLength + 1));
    if (pCopy == nullptr)
    {
        return nullptr;
    }
    // Runs through uLength itself to copy the terminator. A path cdrom0:\IOP becomes cdrom0//IOP,
    // since neighbouring separators are not merged.
    for (size_t i = 0; i <= uLength; ++i)
    {
        char c = pPath[i];
        pCopy[i] = (c == '\\' || c == ':') ? '/' : c;
    }
    return pCopy;
}

void psPathnameDestroy(char* pPath)
{
    RwFree(pPath);
}

void psSetCHeapSize(uint64_t u64Size)
{
    _u64CHeapSize = u64Size;
}

uint64_t psGetFreeMemory()
{
    struct mallinfo2 info = mallinfo2();
    uint64_t u64Arena = info.arena;
    uint64_t u64Free = info.fordblks;
    // An arena larger than the recorded size counts as 0 instead of wrapping. With 27,498,096
    // recorded, an arena of 1,000,000 and 200,000 free in it, the answer is 26,698,096.
    uint64_t u64Base = _u64CHeapSize >= u64Arena ? _u64CHeapSize - u64Arena : 0;
    return u64Base + u64Free;
}
