#include <gtest/gtest.h>

#include "platform/kernel/Kernel.h"

namespace
{

int g_iOverflows = 0;
uint64_t g_u64High = 0;
int g_iVBlanks = 0;

int OverflowHandler(int iCause)
{
    if (iCause == INTC_TIM0 && (Kernel_ReadT0Mode() & T0_MODE_OVFF) != 0)
    {
        Kernel_WriteT0Mode(Kernel_ReadT0Mode());  // write the flag back to clear it
        ++g_iOverflows;
        g_u64High += 0x10000;
    }
    return 0;
}

int VBlankHandler(int)
{
    ++g_iVBlanks;
    return 0;
}

class KernelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kernel_Reset(Kernel_VirtualClock());
        g_iOverflows = 0;
        g_u64High = 0;
        g_iVBlanks = 0;
    }

    void StartTimer()
    {
        ASSERT_GT(AddIntcHandler(INTC_TIM0, OverflowHandler, 0), 0);
        Kernel_WriteT0Count(0);
        Kernel_WriteT0Mode(T0_MODE_CLKS_BUSCLK16 | T0_MODE_CUE | T0_MODE_OVFE);
        EnableIntc(INTC_TIM0);
    }

    // Reading the count delivers the overflows due by now, so it must come before reading the
    // high part (the operands of | are not ordered).
    uint64_t ExtendedCount()
    {
        const uint32_t u32Low = Kernel_ReadT0Count();
        return g_u64High | u32Low;
    }
};

TEST_F(KernelTest, Timer0CountsAt9216PerMillisecondAndOverflowsExtendIt)
{
    StartTimer();
    const struct
    {
        uint64_t u64Ns;
        uint64_t u64Count;
    } kSteps[] = {
        {0, 0},
        {1000000, 9216},                     // 1 ms
        {7111111, 65535},                    // just below the first wrap
        {7111112, 65536},                    // the first wrap
        {1000000000, 9216000},               // 1 s
        {3600000000000ull, 33177600000ull},  // 1 hour: the count passes 32 bits
    };
    for (const auto& step : kSteps)
    {
        Kernel_SetVirtualTimeNs(step.u64Ns);
        EXPECT_EQ(ExtendedCount(), step.u64Count) << "at " << step.u64Ns << " ns";
        EXPECT_EQ(Kernel_T0Count64(), step.u64Count);
        EXPECT_EQ(uint64_t(g_iOverflows), step.u64Count >> 16);
    }
}

TEST_F(KernelTest, MaskedOrRemovedHandlersAreNotCalled)
{
    int iId = AddIntcHandler(INTC_TIM0, OverflowHandler, 0);
    Kernel_WriteT0Mode(T0_MODE_CLKS_BUSCLK16 | T0_MODE_CUE | T0_MODE_OVFE);
    Kernel_SetVirtualTimeNs(20000000);  // 20 ms: two wraps while the cause is masked
    Kernel_Poll();
    EXPECT_EQ(g_iOverflows, 0);
    EXPECT_NE(Kernel_ReadT0Mode() & T0_MODE_OVFF, 0u);

    EnableIntc(INTC_TIM0);
    EXPECT_EQ(RemoveIntcHandler(INTC_TIM0, iId), 0);
    EXPECT_EQ(RemoveIntcHandler(INTC_TIM0, iId), -1);
    Kernel_SetVirtualTimeNs(40000000);
    Kernel_Poll();
    EXPECT_EQ(g_iOverflows, 0);
    EXPECT_EQ(AddIntcHandler(99, OverflowHandler, 0), -1);
}

TEST_F(KernelTest, VerticalBlankAt60HzAndYieldMovesToTheNextEvent)
{
    ASSERT_GT(AddIntcHandler(INTC_VBLANK_S, VBlankHandler, 0), 0);
    EnableIntc(INTC_VBLANK_S);
    Kernel_SetVirtualTimeNs(1000000000);
    Kernel_Poll();
    EXPECT_EQ(g_iVBlanks, 60);

    // With the timer stopped the next event is the next blank.
    Kernel_Yield();
    EXPECT_EQ(g_iVBlanks, 61);
    EXPECT_EQ(Kernel_NowNs(), (61ull * 1000000000ull + 59) / 60);
}

void SignalFromAlarm(int, uint16_t, void* pArg)
{
    iSignalSema(*static_cast<int*>(pArg));
}

TEST_F(KernelTest, AlarmSignalsASemaphoreAfterHorizontalSyncs)
{
    SemaParam param{};
    param.maxCount = 1;
    int iSema = CreateSema(&param);
    ASSERT_GT(iSema, 0);
    ASSERT_GT(SetAlarm(100, SignalFromAlarm, &iSema), 0);
    EXPECT_EQ(WaitSema(iSema), iSema);
    EXPECT_GE(Kernel_NowNs(), 100ull * KERNEL_HSYNC_NS);
    EXPECT_EQ(DeleteSema(iSema), iSema);
    EXPECT_EQ(WaitSema(iSema), -1);
    EXPECT_EQ(iSignalSema(iSema), -1);
}

TEST_F(KernelTest, StepToTickStopsAtTheFirstNanosecondOfThatTick)
{
    StartTimer();
    for (uint64_t u64Tick = 1; u64Tick <= 200; ++u64Tick)
    {
        Kernel_StepVirtualClockToTick(u64Tick);
        uint64_t u64Ms = ExtendedCount() / KERNEL_T0_COUNTS_PER_MS;
        ASSERT_EQ(u64Ms * 60 / 1000, u64Tick);
        // One nanosecond earlier the tick had not started.
        uint64_t u64CountBefore = (Kernel_NowNs() - 1) * KERNEL_T0_COUNTS_PER_MS / 1000000;
        ASSERT_LT(u64CountBefore / KERNEL_T0_COUNTS_PER_MS * 60 / 1000, u64Tick);
    }
    // A tick already reached does not move the clock.
    uint64_t u64Now = Kernel_NowNs();
    Kernel_StepVirtualClockToTick(5);
    EXPECT_EQ(Kernel_NowNs(), u64Now);
}

}  // namespace
