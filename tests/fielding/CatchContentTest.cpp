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
