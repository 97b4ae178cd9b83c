// What the catches, throws and their timing read from the sample disc's animations: the run and
// jog rates every time estimate assumes, a gather frame for every catch-set entry, and for every
// throw a release at frames 18 to 30, after the transfer, kept as the animation's exit time.

#include <gtest/gtest.h>

#include <cmath>

#include "src/anim/MotionEnums.h"
#include "src/fielding/CatchData.h"
#include "tools/mkdisc/anim/MotionArch.h"

namespace
{
TEST(CatchContentTest, CyclesMoveAtTheRatesTheEstimatesUse)
{
    struct
    {
        Motion_eAnim eAnim;
        double fFeetPerSecond;
    } const acase[] = {
        {Mot_anim_fnruncyclefast, 26.6},   // HIGH
        {Mot_anim_fjjogcycle_fast, 17.9},  // MEDIUM
        {Mot_anim_fjjogcycle, 8.3},        // LOW
    };
    for (const auto& c : acase)
    {
        EXPECT_NEAR(MkMot_Perform(c.eAnim).figures.fCycleSpeed * 60.0, c.fFeetPerSecond, 0.05)
            << c.eAnim;
    }
}

TEST(CatchContentTest, EveryCatchSetEntryGathersWithinFramesTwelveToForty)
{
    int n = 0;
    for (int iSet = 0; iSet < CATCHDATA_SETS; ++iSet)
    {
        for (int i = 0; i < CatchTypeSize[iSet]; ++i)
        {
            const int iAnim = CatchData[iSet][i].iAnim;
            const MkMot_tFigures fig = MkMot_Perform(iAnim).figures;
            EXPECT_GE(fig.iGatherFrame, 12) << iSet << " " << iAnim;
            EXPECT_LE(fig.iGatherFrame, 40) << iSet << " " << iAnim;
            ++n;
        }
    }
    EXPECT_EQ(n, 97);
}

// On a steal the defence calls the catcher's throw about 18 frames after his catch (the pitch's
// catch state, then a quarter second of the fielded state): he must still be in his catch then,
// so that he throws from the crouch, and the exchange from catch to release is a real
// catcher's, 0.6 to 0.8 s.
TEST(CatchContentTest, TheCatcherThrowsOnAStealFromHisCrouch)
{
    constexpr int kThrowCalled = 18;
    for (const CatchData_tCatchEntry& entry : CatchData_CatcherCatch)
    {
        const MkMot_tPerformance perf = MkMot_Perform(entry.iAnim);
        EXPECT_GE(static_cast<int>(perf.u16Frames) - perf.figures.iGatherFrame, kThrowCalled + 2)
            << entry.iAnim;
    }
    for (const int iAnim :
         {Mot_anim_fccrouchthrow1st, Mot_anim_fccrouchthrow2nd, Mot_anim_fccrouchthrow3rd})
    {
        const double fExchange = (kThrowCalled + MkMot_Perform(iAnim).figures.iThrowFrame) / 60.0;
        EXPECT_GE(fExchange, 0.6) << iAnim;
        EXPECT_LE(fExchange, 0.8) << iAnim;
    }
}

TEST(CatchContentTest, EveryThrowReleasesAfterTheTransferAtItsExitTime)
{
    int n = 0;
    for (const auto& row : CatchData_ThrowTable)
    {
        for (const int16_t iAnim : row)
        {
            if (iAnim == 0)
            {
                continue;
            }
            const MkMot_tPerformance perf = MkMot_Perform(iAnim);
            const MkMot_tFigures& fig = perf.figures;
            SCOPED_TRACE(iAnim);
            EXPECT_GE(fig.iThrowFrame, 18);
            EXPECT_LE(fig.iThrowFrame, 30);
            EXPECT_EQ(std::lround(perf.fExit * 60.0f), fig.iThrowFrame);
            if (fig.iXferFrame >= 0)
            {
                EXPECT_LT(fig.iXferFrame, fig.iThrowFrame);
            }
            ++n;
        }
    }
    EXPECT_EQ(n, 299);
}
}  // namespace
