// The --cpu-game driver's watchdog: a half inning that lasts longer than 30 game-minutes stops
// the run; a new half inning starts the count again. Its pitch and ball-in-play lines from the
// events of a play.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/main/AppDir.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/movie/DMV.h"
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
        // The attract shell hands over to the game once its title screen shows (the screen
        // driver stands for the front-end movie, which has no file here); the game mode
        // follows.
        Enter(APPDIR_MODE_SHELLDMV_ATTRACT);
        ASSERT_EQ(CpuGame_Poll(), CPUGAME_RUNNING);
        ASSERT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_NULL);
        DMV_DriverSetHandler(nullptr);
        DMV_DriverGoTo(dmvsym_Title_Scrn);
        ASSERT_EQ(CpuGame_Poll(), CPUGAME_RUNNING);
        ASSERT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_PRE_GAMEINIT);
        Enter(APPDIR_MODE_GAME);
    }

    void TearDown() override
    {
        CpuGame_Disarm();
        DMV_DriverSetHandler(nullptr);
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

// A load that fails goes back to the shell, which would wait for a press: the run ends there
// with its line.
TEST_F(CpuGameWatchdog, ALoadThatGoesBackToTheShellEndsTheRun)
{
    Enter(APPDIR_MODE_PRE_GAMEINIT);
    EXPECT_EQ(CpuGame_Poll(), CPUGAME_RUNNING);
    Enter(APPDIR_MODE_GAMEINIT);
    EXPECT_EQ(CpuGame_Poll(), CPUGAME_RUNNING);
    Enter(APPDIR_MODE_GAMETOSHELL);
    testing::internal::CaptureStdout();
    EXPECT_EQ(CpuGame_Poll(), CPUGAME_NOT_LOADED);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "cpu-game: the game did not load\n");
    EXPECT_EQ(CpuGame_IsArmed(), 0);
}

struct tEv
{
    Event_enumType e;
    int a1, a2;
};

// The batter bats fourth (lineup position 4); the lines the follower prints for each play.
TEST_F(CpuGameWatchdog, PitchAndBallInPlayLinesFromThePlaysEvents)
{
    Event_Init();  // only the driver's follower hears the plays below
    ASSERT_EQ(At(1, 0, 100), CPUGAME_RUNNING);
    Game_game.iOuts = 1;
    const tEv kPitch = {EVENT_TYPE_pitch, 0, 91}, kHit = {EVENT_TYPE_hit, 1, 0};
    const struct
    {
        const char* pszWhat;
        std::vector<tEv> events;
        const char* pszPitch;   // the pitch line's call
        const char* pszInPlay;  // the notation, null for no ball in play
    } aCases[] = {
        {"ground out",
         {kPitch,
          kHit,
          {EVENT_TYPE_catch, 6, 0},
          {EVENT_TYPE_catch, 3, 0},
          {EVENT_TYPE_gotOut, 4, 1}},
         "in play",
         "6-3"},
        {"ground out, then the ball thrown around",
         {kPitch,
          kHit,
          {EVENT_TYPE_catch, 3, 0},
          {EVENT_TYPE_gotOut, 4, 1},
          {EVENT_TYPE_catch, 6, 0},
          {EVENT_TYPE_catch, 1, 0}},
         "in play",
         "3"},
        {"infield fly",
         {kPitch,
          kHit,
          {EVENT_TYPE_whocaughtflyOut, 9, 4},
          {EVENT_TYPE_gotOut, 4, 4},
          {EVENT_TYPE_catch, 6, 0}},
         "in play",
         "F6"},
        {"fly out",
         {kPitch, kHit, {EVENT_TYPE_catch, 8, 0}, {EVENT_TYPE_gotOut, 4, 0}},
         "in play",
         "F8"},
        {"double",
         {kPitch,
          kHit,
          {EVENT_TYPE_catch, 9, 0},
          {EVENT_TYPE_touchBase, 4, 1},
          {EVENT_TYPE_touchBase, 4, 2}},
         "in play",
         "2B"},
        {"home run", {kPitch, kHit, {EVENT_TYPE_land, 2, 0}}, "in play", "HR"},
        {"error",
         {kPitch,
          kHit,
          {EVENT_TYPE_catch, 6, 0},
          {EVENT_TYPE_error, 6, 0},
          {EVENT_TYPE_touchBase, 4, 1}},
         "in play",
         "E6"},
        {"double play",
         {kPitch,
          kHit,
          {EVENT_TYPE_catch, 6, 0},
          {EVENT_TYPE_catch, 4, 0},
          {EVENT_TYPE_gotOut, 2, 1},
          {EVENT_TYPE_catch, 3, 0},
          {EVENT_TYPE_gotOut, 4, 1}},
         "in play",
         "6-4-3 DP"},
        {"foul",
         {kPitch, {EVENT_TYPE_swing, 1, 0}, kHit, {EVENT_TYPE_land, 1, 0}},
         "foul",
         nullptr},
        {"called strike", {kPitch, {EVENT_TYPE_strike, 12, 2}}, "called strike", nullptr},
        {"ball", {kPitch, {EVENT_TYPE_ball, 3, 0}}, "ball", nullptr},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        testing::internal::CaptureStdout();
        Event_Publish(EVENT_TYPE_play, 0, 4);
        for (const tEv& ev : c.events)
        {
            Event_Publish(ev.e, ev.a1, ev.a2);
        }
        Event_Publish(EVENT_TYPE_endOfPlay, 0, 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(std::string("cpu-game:   pitch 1: fastball 91 mph, cell ")),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find(std::string(": ") + c.pszPitch + ", count "), std::string::npos) << out;
        if (c.pszInPlay != nullptr)
        {
            EXPECT_NE(out.find(std::string("cpu-game:   in play: ") + c.pszInPlay + "; runners "),
                      std::string::npos)
                << out;
            EXPECT_NE(out.find("; 1 out\n"), std::string::npos) << out;
        }
        else
        {
            EXPECT_EQ(out.find("in play:"), std::string::npos) << out;
        }
    }
}

// The run's checks decide its end: an out after a fielder's catch passes, and so does one made
// in a throw's wind-up while the fielder still holds the ball; an out with no catch, one after
// the ball has left the thrower, or a ball in play live for more than 30 game-seconds, fails the
// run (exit code 1).
TEST_F(CpuGameWatchdog, AFailedCheckEndsTheRunWithFailure)
{
    const struct
    {
        const char* pszWhat;
        bool bCatch;      // a fielder's catch before the out
        bool bThrow;      // then a throw announced
        bool bHeld;       // the ball still in the fielder's hand at the out
        int iLiveFrames;  // frames of a live ball in play
        CpuGame_eStatus eStatus;
        const char* pszChecks;
    } aCases[] = {
        {"an out after a catch", true, false, false, 0, CPUGAME_DONE, "checks: passed"},
        {"an out with no catch", false, false, false, 0, CPUGAME_FAILED,
         "checks: failed: an out (type 1)"},
        {"an out in a throw's wind-up", true, true, true, 0, CPUGAME_DONE, "checks: passed"},
        {"an out after the throw left", true, true, false, 0, CPUGAME_FAILED,
         "checks: failed: an out (type 1)"},
        {"a ball live for 30 s", true, false, false, 1800, CPUGAME_DONE,
         "checks: passed; the longest live ball 30.0 s"},
        {"a ball live for longer", true, false, false, 1801, CPUGAME_FAILED,
         "checks: failed: a ball in play live for more than 30 s in state HITONGROUND"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        TearDown();
        SetUp();
        Event_Init();  // only the driver's follower hears the plays below
        testing::internal::CaptureStdout();
        ASSERT_EQ(At(1, 0, 100), CPUGAME_RUNNING);
        Event_Publish(EVENT_TYPE_play, 0, 4);
        Event_Publish(EVENT_TYPE_pitch, 0, 91);
        Event_Publish(EVENT_TYPE_hit, 1, 0);
        Game_game.iState = GAME_STATE_HITONGROUND;
        Ball_ballGame.eState = BALL_STATE_ONGROUND;
        for (int i = 0; i < c.iLiveFrames; ++i)
        {
            ASSERT_EQ(At(1, 0, 101 + i), CPUGAME_RUNNING);
        }
        if (c.bCatch)
        {
            Event_Publish(EVENT_TYPE_catch, 6, 0);
        }
        if (c.bThrow)
        {
            Event_Publish(EVENT_TYPE_throw, 1, 0);
        }
        Player_tPlayer shortstop = {};
        shortstop.iRole = PLAYER_ROLE_SHORTSTOP;
        if (c.bHeld)
        {
            Ball_ballGame.eState = BALL_STATE_HELD;
            Ball_ballGame.pplayer = &shortstop;
        }
        Event_Publish(EVENT_TYPE_gotOut, 4, 1);
        Ball_ballGame.pplayer = nullptr;
        Event_Publish(EVENT_TYPE_endOfPlay, 0, 0);
        Game_game.iState = GAME_STATE_FIELDED;
        Enter(APPDIR_MODE_TITLE);
        EXPECT_EQ(CpuGame_Poll(), c.eStatus);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.pszChecks), std::string::npos) << out;
    }
}

}  // namespace
