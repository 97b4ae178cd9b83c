/*
 * Drives the timer and the vertical blank counter on the kernel's virtual clock, and checks how
 * pathnames are rewritten.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/Kernel.h"
#include "src/core/main/Sky.h"

namespace
{

TEST(Sky, MillisecondClockSurvivesCounterOverflowsOverHours)
{
    Kernel_Reset(Kernel_VirtualClock());
    psTimerStart();
    const uint64_t kMs[] = {0, 1, 7, 8, 1000, 60000, 3600000, 4 * 3600000ull};
    for (uint64_t u64Ms : kMs)
    {
        Kernel_SetVirtualTimeNs(u64Ms * 1000000);
        EXPECT_EQ(psTimer(), uint32_t(u64Ms)) << u64Ms;
        // The running total holds the whole overflows of a 16-bit counter, so it equals the 64-bit
        // count with its low 16 bits cleared.
        EXPECT_EQ(SkyState.sweHighCount, Kernel_T0Count64() & ~uint64_t(0xFFFF));
    }
    psTimerStop();
    EXPECT_EQ(SkyState.skyTimerHandlerHid, -1);
}

TEST(Sky, VerticalBlankWaitAnswersTheNextCount)
{
    Kernel_Reset(Kernel_VirtualClock());
    EXPECT_EQ(PS2VSync_WaitForNextVSync(nullptr), 0);  // not installed
    ASSERT_EQ(PS2VSync_InstallVsyncHandler(), 1);
    EXPECT_EQ(PS2VSync_data.vsyncCount, 1);
    static int s_iSpins = 0;
    // Static so that the captureless lambda can reach it; cleared here because a repeated run
    // keeps the old value.
    s_iSpins = 0;
    EXPECT_EQ(PS2VSync_WaitForNextVSync([] { ++s_iSpins; }), 2);
    EXPECT_GE(s_iSpins, 1);
    EXPECT_EQ(Kernel_VBlankCount(), 1u);
    EXPECT_EQ(PS2VSync_RemoveVsyncHandler(), 1);
    EXPECT_EQ(PS2VSync_data.vsyncHandlerHid, -1);
}

// The colon and the backslash each become one slash, which is why the first case shows two slashes
// after cdrom0 and the length stays the same.
TEST(Sky, PathnamesUseForwardSlashes)
{
    const struct
    {
        const char* pIn;
        const char* pOut;
    } kCases[] = {
        {"cdrom0:\\TEX\\BALL.BTC;1", "cdrom0//TEX/BALL.BTC;1"},
        {"plain/name.dds", "plain/name.dds"},
        {"", ""},
    };
    for (const auto& c : kCases)
    {
        char* pPath = psPathnameCreate(c.pIn);
        ASSERT_NE(pPath, nullptr);
        EXPECT_EQ(std::string(pPath), c.pOut);
        psPathnameDestroy(pPath);
    }
    EXPECT_EQ(psPathnameCreate(nullptr), nullptr);
}

}  // namespace
