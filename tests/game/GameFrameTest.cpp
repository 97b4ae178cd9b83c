// The game frame: request-then-apply, entry actions before the GameState event, the clock,
// delayed events, the early return under a scene, game over, pause requests and velocities.

#include <cmath>

#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/game/GameEvent.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/ShellGame.h"
#include "tests/game/GameTestKit.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// Keeps the events whose type is in the list, in the order they were published, so a test can
// check the order among a few types while other events come and go. Each type belongs in the list
// once: the inner loop runs on after a match, so a type named twice would copy its events twice.
std::vector<GameTestKit_tEvent> _Only(const std::vector<GameTestKit_tEvent>& events,
                                      std::initializer_list<int> types)
{
    std::vector<GameTestKit_tEvent> out;
    for (const GameTestKit_tEvent& e : events)
    {
        for (int t : types)
        {
            if (e.iType == t)
            {
                out.push_back(e);
            }
        }
    }
    return out;
}

using FrameTest = GameTest;

// Follows the requests from the start of the game to SIGNALS. Each state lasts one frame here, so
// the GameState events fall in frames 0, 1, 2 and 3.
TEST_F(FrameTest, StartOfGameAppliesEachRequestNextFrameWithEntryActionsBeforeTheEvent)
{
    // Before the first frame PREGAME is only a request, so the game is still in no state.
    EXPECT_EQ(Game_game.iState, GAME_STATE_NULL);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_PREGAME);

    Frames(1);
    // PREGAME applied; its logic asked for BETWEENINNINGS, which waits for the next frame.
    EXPECT_EQ(Game_game.iState, GAME_STATE_PREGAME);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_BETWEENINNINGS);
    EXPECT_EQ(Game_game.iInning, 1);
    EXPECT_EQ(Game_game.iHalfInning, 0);
    EXPECT_EQ(Game_game.iSideAtBat, GEvt_VisitTeam);

    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    const std::vector<GameTestKit_tEvent> seen =
        _Only(s_events, {EVENT_TYPE_GameState, EVENT_TYPE_inning, EVENT_TYPE_BallHandedToPitcher});
    const std::vector<GameTestKit_tEvent> expected = {
        {EVENT_TYPE_inning, 0, 1, 0},  // PREGAME's entry starts the top of the first...
        {EVENT_TYPE_GameState, GAME_STATE_PREGAME, 0, 0},  // ...before the state is announced
        {EVENT_TYPE_GameState, GAME_STATE_BETWEENINNINGS, 0, 1},
        {EVENT_TYPE_GameState, GAME_STATE_STARTNEWPLAY, 0, 2},
        {EVENT_TYPE_BallHandedToPitcher, 0, 0, 3},  // SIGNALS's entry action
        {EVENT_TYPE_GameState, GAME_STATE_SIGNALS, 0, 3},
    };
    ASSERT_EQ(seen, expected);
    // The comparison of two events leaves out iFrame, so the frame numbers need a check of their
    // own. Without it the right events in the wrong frames would pass.
    for (size_t i = 0; i < seen.size(); ++i)
    {
        EXPECT_EQ(seen[i].iFrame, expected[i].iFrame) << "event " << i;
    }
    EXPECT_EQ(Game_game.iPreviousState, GAME_STATE_STARTNEWPLAY);
    // No scene is queued at the start of the game: STARTNEWPLAY asks for SIGNALS on its first frame.
    EXPECT_EQ(Game_game.iPreviousStateFrame, 1);
}

TEST_F(FrameTest, RequestsAreAppliedOnlyAtTheTopOfTheNextFrame)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    Frames(3);
    // The state clock is read here so that the next frame can show whether it ran on or started
    // again from zero.
    const float fSignalsTime = Game_game.fStateTime;
    s_events.clear();

    // The current state: dropped, no event, the state clock runs on.
    Game_RequestStateChange(GAME_STATE_SIGNALS);
    Frames(1);
    EXPECT_TRUE(Of(EVENT_TYPE_GameState).empty());
    // A dropped request is also cleared; it does not stay pending for a later frame.
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
    EXPECT_FLOAT_EQ(Game_game.fStateTime, fSignalsTime + GAME_FRAME_TIME);

    // Two requests: only the later one.
    Game_RequestStateChange(GAME_STATE_STEPOUT);
    // The second request overwrites the first, so STEPOUT is never entered and publishes no event.
    // Until a frame runs, iState still reads SIGNALS.
    Game_RequestStateChange(GAME_STATE_SET);
    EXPECT_EQ(Game_game.iState, GAME_STATE_SIGNALS);
    EXPECT_EQ(Cut_cutscene.bRestoreScreen, 1);
    Frames(1);
    EXPECT_EQ(Game_game.iState, GAME_STATE_SET);
    const std::vector<GameTestKit_tEvent> changes = Of(EVENT_TYPE_GameState);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].i1, GAME_STATE_SET);
    EXPECT_EQ(Game_game.iStateFrame, 1);  // counted at the end of the frame it was applied in
    EXPECT_EQ(Game_game.iPreviousState, GAME_STATE_SIGNALS);
    // The time kept for SIGNALS includes the frame that dropped the first request, but nothing for
    // the frame in which SET was applied.
    EXPECT_NEAR(Game_game.fPreviousStateTime, fSignalsTime + GAME_FRAME_TIME, 1e-5f);
}

TEST_F(FrameTest, DelayedEventsArePublishedInTheFrameTheyFallDue)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    s_events.clear();
    // Events carry the frame number from before the clock moves on, so those of the next update
    // are stamped with iStart itself.
    const int iStart = Game_game.iGameFrame;
    GameEvent_PublishDelayedEvent(3, EVENT_TYPE_hit, 7, 8);
    GameEvent_PublishDelayedEvent(0, EVENT_TYPE_land, 1, 0);
    // A delay of zero or less is not published at the call and is not lost: it goes out in the
    // next update, the same as a delay of 1.
    GameEvent_PublishDelayedEvent(-2, EVENT_TYPE_catch, 2, 0);
    Frames(5);
    const std::vector<GameTestKit_tEvent> seen =
        _Only(s_events, {EVENT_TYPE_hit, EVENT_TYPE_land, EVENT_TYPE_catch});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].iType, EVENT_TYPE_land);  // due together: in the order added
    EXPECT_EQ(seen[0].iFrame, iStart);          // the next frame update
    EXPECT_EQ(seen[1].iType, EVENT_TYPE_catch);
    EXPECT_EQ(seen[1].iFrame, iStart);
    EXPECT_EQ(seen[2], (GameTestKit_tEvent{EVENT_TYPE_hit, 7, 8, 0}));
    EXPECT_EQ(seen[2].iFrame, iStart + 2);  // the third frame update: 2, 1, 0
}

TEST_F(FrameTest, NothingMovesWhileACutSceneOrActionReplayPlays)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    // The first pass sets the cut scene's flag and the second the action replay's; either one
    // alone must hold the game.
    for (int iWhich = 0; iWhich < 2; ++iWhich)
    {
        (iWhich == 0 ? Cut_cutscene.bIsActive : ActionReplay_cutscene.bIsActive) = 1;
        s_events.clear();
        const int iFrame = Game_game.iGameFrame;
        const float fTime = Game_game.fGameTime;
        const float fStateTime = Game_game.fStateTime;
        const uint8_t iState = Game_game.iState;
        // The request must name a state other than the current one, or it would be dropped and
        // prove nothing. The first pass goes from SIGNALS to SET, so the second starts in SET and
        // asks for SIGNALS.
        const Game_enumState eNext =
            iState == GAME_STATE_SIGNALS ? GAME_STATE_SET : GAME_STATE_SIGNALS;
        Game_RequestStateChange(eNext);
        GameEvent_PublishDelayedEvent(1, EVENT_TYPE_hit, 1, 2);
        // The state request and the delayed event are both pending through these ten frames.
        // Neither may be applied, counted down or lost.
        Frames(10);
        EXPECT_EQ(Game_game.iGameFrame, iFrame);
        EXPECT_EQ(Game_game.fGameTime, fTime);
        EXPECT_EQ(Game_game.fStateTime, fStateTime);
        EXPECT_EQ(Game_game.iState, iState);
        EXPECT_TRUE(s_events.empty());
        // The entry still has its one frame to wait, which is why it goes out in the first frame
        // after the scene.
        EXPECT_EQ(GameEvent_GetDelayedEventList()->aEvents[0].iFrames, 1);

        Cut_cutscene.bIsActive = ActionReplay_cutscene.bIsActive = 0;
        Frames(1);
        EXPECT_EQ(Game_game.iState, eNext);
        // The ten held frames are not made up afterwards: the count rises by one, not by eleven.
        EXPECT_EQ(Game_game.iGameFrame, iFrame + 1);
        EXPECT_EQ(Of(EVENT_TYPE_hit).size(), 1u);
    }
}

TEST_F(FrameTest, ClockCountsFixedFramesWhateverTheStep)
{
    Frames(1);
    // A step of half a second still counts as one frame, so the game time after it is two fixed
    // frame times and the step adds nothing of its own.
    Game_Update(0, 0.5f);
    EXPECT_EQ(Game_game.iGameFrame, 2);
    EXPECT_FLOAT_EQ(Game_game.fGameTime, 2 * GAME_FRAME_TIME);
}

TEST_F(FrameTest, GameOverHandsOverToTheShellAndEndsTheFrame)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    const int iFrame = Game_game.iGameFrame;
    // This entry would fall due in the very next update. That it is not published shows that the
    // frame ends at game over before the delayed events are counted.
    GameEvent_PublishDelayedEvent(1, EVENT_TYPE_hit, 0, 0);
    Game_RequestStateChange(GAME_STATE_GAMEOVER);
    Frames(1);
    EXPECT_EQ(Game_game.iState, GAME_STATE_GAMEOVER);
    EXPECT_EQ(Game_game.iGameFrame, iFrame);  // skipped with every later step
    EXPECT_TRUE(Of(EVENT_TYPE_hit).empty());
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_GAMETOSHELL);
    // Takes back the mode request that game over left in the global AppDir_appdir.
    AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
}

// One row of the START test: which controller each side uses, which controller records press START
// in the same frame, and how many pause events must come out. In these rows a control of 0 or 1 is
// a human's port, and 4 or 5 stands for the computer.
struct PauseCase
{
    int iHomeControl, iAwayControl;
    std::vector<int> pressed;
    int iExpectedPauses;
    bool bDemo;
};

TEST_F(FrameTest, StartPausesForTheSidesControllersOrAnyWhenBothAreComputer)
{
    const PauseCase cases[] = {
        {1, 4, {0}, 0, false},  // human on port 1: START on port 0 does nothing
        {1, 4, {1}, 1, false},    {5, 4, {0}, 1, false},  // computer on both sides: any record 0..4
        {5, 4, {3, 4}, 2, false},                         // two presses, two pauses
        {0, 1, {0, 1}, 2, false}, {5, 4, {2}, 0, true},   // the demo game publishes no pause event
    };
    // The rows run one after another in the same game, so each sets both controls and the game
    // type again and clears the event list before its frame.
    for (const PauseCase& c : cases)
    {
        m_options.auseroptions[0].iControl = c.iHomeControl;  // entry 0 is home
        m_options.auseroptions[1].iControl = c.iAwayControl;
        Preg_ShellGameSettings.nGameType = c.bDemo ? Preg_Demo_GameType : Preg_Exhibition_GameType;
        for (int i : c.pressed)
        {
            Con_acontroller[i].inputsRemapped.aiButtonEdgeDown[CON_BUTTON_START] = 1;
        }
        s_events.clear();
        Frames(1);
        EXPECT_EQ(static_cast<int>(Of(EVENT_TYPE_pause).size()), c.iExpectedPauses)
            << "home " << c.iHomeControl << " away " << c.iAwayControl;
        // The presses were written straight into the records, so they are wiped here; one left set
        // would count as a press in the next row too.
        for (Con_tController& con : Con_acontroller)
        {
            con.inputsRemapped = Con_tInputs{};
        }
    }
}

TEST_F(FrameTest, PitchEventGoesOutOnceOnTheSixthFrameOfPitch)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    Team_pteamDefense->pitcher.iPitchType = PITCHER_PITCHTYPE_CHANGEUP;
    Game_RequestStateChange(GAME_STATE_PITCH);
    Frames(1);
    // Set once PITCH is in force and before its sixth frame, when the event is made. The event
    // carries whole miles per hour with the fraction cut off: 88.7 goes out as 88, not 89.
    Game_game.fPitchXYSpeedMPH = 88.7f;
    s_events.clear();
    Frames(12);
    const std::vector<GameTestKit_tEvent> pitches = Of(EVENT_TYPE_pitch);
    ASSERT_EQ(pitches.size(), 1u);
    EXPECT_EQ(pitches[0], (GameTestKit_tEvent{EVENT_TYPE_pitch, 3, 88, 0}));

    // Caught before its sixth frame: no pitch event at all.
    Game_RequestStateChange(GAME_STATE_SIGNALS);
    Frames(1);
    Game_RequestStateChange(GAME_STATE_PITCH);
    // PITCH runs for four frames, and the next request is applied at the top of the fifth, so the
    // sixth is never reached.
    Frames(4);
    Game_RequestStateChange(GAME_STATE_OUTOFPLAY);
    s_events.clear();
    Frames(10);
    EXPECT_TRUE(Of(EVENT_TYPE_pitch).empty());
}

TEST_F(FrameTest, VelocitiesComeFromTheTwoPositionsAndStablePlayTimeFromTheRunners)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 10));
    // Moved onto his alignment spot, where his set stance keeps him.
    Player_tPlayer* pfirst = Player_applayer[PLAYER_ROLE_FIRSTBASE];
    Vector3_tVector moved = {};
    Fielder_GetFielderPositionByRole(PLAYER_ROLE_FIRSTBASE, &moved);
    Char_AdjustPosition(pfirst->pcharacter, &moved);
    Frames(1);
    EXPECT_EQ(pfirst->pcharacter->vectorVelocity.fX,
              0.0f);  // moved before the frame: no velocity in it

    // With nobody running the bases the time has been adding up, so the zero after the batter's
    // change to BASERUN is a real reset.
    const float fStable = Game_game.fStablePlayTime;
    EXPECT_GT(fStable, 0.0f);
    Char_ChangeState(Player_applayer[PLAYER_ROLE_BATTER]->pcharacter, CHAR_STATE_BASERUN);
    Frames(1);
    EXPECT_EQ(Game_game.fStablePlayTime, 0.0f);
    Char_ChangeState(Player_applayer[PLAYER_ROLE_BATTER]->pcharacter, CHAR_STATE_SET);
    Frames(3);
    // Counting starts again from zero once he stops running: three frames give three frame times,
    // with nothing kept from before.
    EXPECT_NEAR(Game_game.fStablePlayTime, 3 * GAME_FRAME_TIME, 1e-6f);
    // An outfielder in the first frame of a throw resets it.
    Player_tPlayer* pcenter = Player_applayer[PLAYER_ROLE_CENTERFIELD];
    Char_ChangeState(pcenter->pcharacter, CHAR_STATE_THROW);
    pcenter->pcharacter->iStateFrame = 1;
    Frames(1);
    EXPECT_EQ(Game_game.fStablePlayTime, 0.0f);
}

TEST_F(FrameTest, RandomNumbersComeFromTheProgramsGenerator)
{
    Rand_srand(1234);
    const int a = Rand_rand();
    const int b = Rand_rand();
    // The same seed gives the same sequence again, so the game's two functions must return a and
    // then b. This also shows that each call draws exactly one number; an extra draw would shift
    // the second result.
    Rand_srand(1234);
    EXPECT_EQ(Game_IntRand(), a);
    const float f = Game_FloatRand();
    EXPECT_FLOAT_EQ(f, static_cast<float>(b) * 4.656612873e-10f);
    for (int i = 0; i < 10000; ++i)
    {
        const float u = Game_FloatRand();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

TEST_F(FrameTest, ControlModesAndShellHandBack)
{
    // Both entries are emptied first so that only the fields set below can decide the result.
    m_options.auseroptions[0] = {};
    m_options.auseroptions[1] = {};
    m_options.auseroptions[0].eUserType = BTN_USERTYPE_HUMAN;
    m_options.auseroptions[0].iControl = 1;
    m_options.auseroptions[1].eUserType = BTN_USERTYPE_COMPUTER;
    m_options.auseroptions[1].iControl = 4;
    Game_InitControlModes(&m_options);
    for (int i = 0; i < 4; ++i)
    {
        // Only the human's port, 1, is set to human. The computer side's control of 4 lies outside
        // the four records checked, and the remaining ports fall to the computer.
        const int iExpected = i == 1 ? BTN_USERTYPE_HUMAN : BTN_USERTYPE_COMPUTER;
        EXPECT_EQ(Con_acontroller[i].iControlMode, iExpected);
        EXPECT_EQ(Con_acontroller[i].enumOldWhoActivated, iExpected);
    }

    for (int s = GAME_STATE_NULL; s < GAME_STATES; ++s)
    {
        const bool bQuiet = s == GAME_STATE_PREGAME || s == GAME_STATE_BETWEENINNINGS ||
                            s == GAME_STATE_STARTNEWPLAY;
        EXPECT_EQ(Game_StateRequiresDirtyPauseToBeNull(static_cast<Game_enumState>(s)),
                  bQuiet ? 0 : 1)
            << s;
        // The state is written directly, not requested, so no entry action runs and each state can
        // be tried on its own.
        Game_game.iState = static_cast<uint8_t>(s);
        // Cleared on every pass, or a STARTNEWPLAY request from the state before would be taken
        // for this one's.
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Game_CheckForShellStartNewPlay();
        // GAMEOVER is where the two rules part: it needs the dirty pause to be null, yet coming
        // back from the shell must not start a new play in it.
        const bool bRestart = !bQuiet && s != GAME_STATE_GAMEOVER;
        EXPECT_EQ(Game_game.iStateChangeRequest,
                  bRestart ? GAME_STATE_STARTNEWPLAY : GAME_STATE_NULL)
            << s;
    }
    Game_game.iState = GAME_STATE_PITCH;
    // PITCH alone would ask for a new play, as the loop showed. A pending GAMEOVER must win,
    // because a later request replaces an earlier one and the end of the game would be lost.
    Game_game.iStateChangeRequest = GAME_STATE_GAMEOVER;
    Game_CheckForShellStartNewPlay();
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_GAMEOVER);
}
}  // namespace
