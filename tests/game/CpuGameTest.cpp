// The --cpu-game driver's watchdog: a half inning that lasts longer than 30 game-minutes stops
// the run; a new half inning starts the count again.

#include "src/core/main/AppDir.h"
#include "src/shell/CpuGame.h"
#include "tests/game/GameTestKit.h"

namespace
{
class CpuGameWatchdog : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        CpuGame_Arm(kVisitingClub, kHomeClub, 0, 7);
        // The attract shell hands over to the game; the game mode follows.
        Enter(APPDIR_MODE_SHELLDMV_ATTRACT);
        ASSERT_EQ(CpuGame_Poll(), CPUGAME_RUNNING);
        ASSERT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_PRE_GAMEINIT);
        Enter(APPDIR_MODE_GAME);
    }

    void TearDown() override
    {
        CpuGame_Disarm();
        GameTest::TearDown();
    }

    static void Enter(AppDir_eMode eMode)
    {
        AppDir_appdir.RequestMode(eMode);
        AppDir_appdir.CheckForModeChange();
    }

    // Polls with the game at this frame of this half inning.
    static CpuGame_eStatus At(int iInning, int iHalf, int iFrame)
    {
        Game_game.iInning = iInning;
        Game_game.iHalfInning = iHalf;
        Game_game.iGameFrame = iFrame;
        return CpuGame_Poll();
    }
};

TEST_F(CpuGameWatchdog, AHalfInningLongerThanThirtyGameMinutesStopsTheRun)
{
    const int iStart = 5000;
    EXPECT_EQ(At(3, 0, iStart), CPUGAME_RUNNING);
    EXPECT_EQ(At(3, 0, iStart + CPUGAME_STALL_FRAMES), CPUGAME_RUNNING);  // exactly 30 minutes
    // The next half inning counts from its own start.
    EXPECT_EQ(At(3, 1, iStart + CPUGAME_STALL_FRAMES + 10), CPUGAME_RUNNING);
    EXPECT_EQ(At(3, 1, iStart + 2 * CPUGAME_STALL_FRAMES + 10), CPUGAME_RUNNING);
    EXPECT_EQ(At(3, 1, iStart + 2 * CPUGAME_STALL_FRAMES + 11), CPUGAME_STALLED);
}

}  // namespace
