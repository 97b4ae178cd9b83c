// The selected fielder: the computer's efforts and runs, the defence manager's commands, the
// selected fielder's modes and movement, and the wall, climb and error states.

#include <cmath>
#include <vector>

#include "platform/rw/RpWorld.h"

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/input/Con.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/CollPlayfield.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "src/render/Playfield.h"
#include "src/stream/AssetStreams.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamPlugins.h"
#include "tests/game/TeamTestKit.h"
#include "tests/platform/rw/RwTestEngine.h"
#include "tools/mkdisc/assets/Ballpark.h"

namespace
{
// Puts fielders, runners, the ball and the predicted ball path into hand-built situations, calls
// one decision or update function of the AI or fielding code directly, and checks the command,
// mode, state or motion that comes out. The fixture first brings the defence to a neutral start,
// so a test writes only the fields its case turns on. Control passes through shared globals: the
// user type decides whether the computer may issue commands, the defence's command carries its
// choice, and the selected role, game state and outs steer the updates. Because those globals
// outlive a call, loops over cases rebuild them on every pass. A derived fixture near the end adds
// a real park's walls for the climb.
class SelectedTest : public TeamTest
{
protected:
    // The base fixture goes first because everything after it writes through the players and the
    // defending team. The path is valid for 600 frames but holds no events, so a test adds the
    // ones it needs through Event.
    void SetUp() override
    {
        TeamTest::SetUp();
        Ball_PathData = {};
        Ball_PathData.iValidFrames = 600;
        Ball_ballGame.eState = BALL_STATE_INAIR;
        Ball_ballGame.pplayer = nullptr;
        Ball_ballGame.vectorPosition = {0.0f, 0.0f, 3.0f};
        // The two fields hold one speed in two units: 10 ft/s is about 6.8 mph. Tests that change
        // only fXYSpeed leave the other at this value.
        Ball_ballGame.fXYSpeed = 10.0f;
        Ball_ballGame.fXYSpeedMPH = 7.0f;
        // The role constants serve as indices into Player_applayer, so counting from pitcher to
        // right field reaches the whole defence.
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Player_tPlayer* p = Fielder(iRole);
            Char_ChangeState(p->pcharacter, CHAR_STATE_FIELD);
            p->pfielder->boolCatch = 0;
            p->iLastDitchAttempt = 0;
        }
        // A command left standing would look like a fresh decision to the tests that check for
        // one.
        Team_pteamDefense->command = Team_tCommand{};
    }
    // The user type goes back to human before the base fixture's teardown, while the defending
    // team is still there to write through.
    void TearDown() override
    {
        Defence(BTN_USERTYPE_HUMAN);
        TeamTest::TearDown();
    }

    static Player_tPlayer* Fielder(int iRole)
    {
        return Player_applayer[iRole];
    }
    static void Defence(uint8_t eUserType)
    {
        Team_pteamDefense->poptions->eUserType = eUserType;
    }
    // The facing is in radians, counter-clockwise from +x: -1.5707964 looks along -y and 1.5707964
    // along +y. The height is zero, so he stands on the ground.
    static void Place(Player_tPlayer* p, float fX, float fY, float fFacing)
    {
        const Vector3_tVector at = {fX, fY, 0.0f};
        Char_InitPosition(p->pcharacter, &at);
        Char_AdjustDirection(p->pcharacter, fFacing);
    }
    // A path event fFrames ahead of the present path frame.
    static void Event(int iEvent, int iFrames, Vector3_tVector at)
    {
        // The stored frame is absolute. SetUp leaves the current frame at 0, so an event asked for
        // 240 frames ahead is stored as frame 240.
        Ball_PathData.tEvents[iEvent] = {2, Ball_PathData.iCurrentFrame + iFrames, at};
    }
};

// Each call sits just on the refusing side of one limit while the other known limits are met, so a
// refusal points to a single rule.
TEST_F(SelectedTest, EffortChecksRefuseBeforeAnySearch)
{
    Fielder_CalcCatchResults r{};
    // The pitcher never dives; nobody dives with a wall under 5 ft ahead.
    EXPECT_EQ(_ShouldDive(Fielder(PLAYER_ROLE_PITCHER), 20.0f, &r, 600.0f), 0);
    // The pitcher's call had 600 ft of room, so the wall could not be what stopped him. The
    // shortstop may dive, and here 4.9 ft is just short of the 5 ft needed.
    EXPECT_EQ(_ShouldDive(Fielder(PLAYER_ROLE_SHORTSTOP), 20.0f, &r, 4.9f), 0);
    // An outfielder never jumps for a ball still in the air; nobody jumps for a slow ball.
    Ball_ballGame.fXYSpeed = 80.0f;
    // At 80 the ball is well above the slow-ball limit, so the refusal comes from the outfielder's
    // rule. The next case turns this round, with an infielder, a ball on the ground and a speed of
    // 44.
    Game_game.iState = GAME_STATE_HITINAIR;
    EXPECT_EQ(_ShouldJump(Fielder(PLAYER_ROLE_CENTERFIELD), 20.0f, &r), 0);
    Ball_ballGame.fXYSpeed = 44.0f;
    Game_game.iState = GAME_STATE_HITONGROUND;
    EXPECT_EQ(_ShouldJump(Fielder(PLAYER_ROLE_SHORTSTOP), 20.0f, &r), 0);
    // No lunge at a slow ball or one lower than 4 ft.
    Ball_ballGame.fXYSpeed = 14.0f;
    // The ball is high enough at 6 ft, which leaves the speed of 14 as the reason. The second
    // lunge is fast enough at 80 and fails on its 3.9 ft height.
    Ball_ballGame.vectorPosition.fZ = 6.0f;
    EXPECT_EQ(_ShouldLunge(Fielder(PLAYER_ROLE_SHORTSTOP), 20.0f, &r), 0);
    Ball_ballGame.fXYSpeed = 80.0f;
    Ball_ballGame.vectorPosition.fZ = 3.9f;
    EXPECT_EQ(_ShouldLunge(Fielder(PLAYER_ROLE_SHORTSTOP), 20.0f, &r), 0);
    // No climb with the wall farther than 9 ft, or for a ball meeting it lower than 7.5 ft.
    Event(BALL_PATHEVENT_WALL, 30, {0.0f, 380.0f, 12.0f});
    // The ball meets the wall at 12 ft, high enough to climb for, so 9.1 ft of distance is what
    // refuses. The next call brings him within 5 ft and lowers the ball to 7.4 ft instead.
    EXPECT_EQ(_ShouldClimbWall(Fielder(PLAYER_ROLE_CENTERFIELD), 20.0f, &r, 9.1f), 0);
    Event(BALL_PATHEVENT_WALL, 30, {0.0f, 380.0f, 7.4f});
    EXPECT_EQ(_ShouldClimbWall(Fielder(PLAYER_ROLE_CENTERFIELD), 20.0f, &r, 5.0f), 0);
    // All eight calls share this one result, so a valid catch written by any of them would show
    // here.
    EXPECT_EQ(r.iValid, 0);
}

TEST_F(SelectedTest, TheComputerSelectedFielderRunsToTheFallingBallElseToHisAttemptPoint)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_CENTERFIELD);
    Place(p, 0.0f, 300.0f, -1.5707964f);
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
    p->vectorAttemptPosition = {10.0f, 280.0f, 0.0f};
    const Vector3_tVector falls = {20.0f, 290.0f, 4.0f};
    // The ball drops below 4 ft 240 frames from now at a point sqrt(20² + 10²) = 22.4 ft from him.
    // Taking off the 40 frames for the catch leaves the 200 used below.
    Event(BALL_PATHEVENT_BELOW4, 240, falls);

    // A person's defence is left alone.
    Defence(BTN_USERTYPE_HUMAN);
    FielderAI_UpdateSelectedFielder();
    EXPECT_EQ(Team_pteamDefense->command.eCommand, TEAM_COMMAND_NULL);

    // 22 ft with 200 frames in hand (40 kept for the catch): no need to run flat out.
    Defence(BTN_USERTYPE_COMPUTER);
    FielderAI_UpdateSelectedFielder();
    // This is a reference, so the later checks through c read the live command, even after the
    // whole struct has been assigned anew.
    const Team_tCommand& c = Team_pteamDefense->command;
    EXPECT_EQ(c.eCommand, TEAM_COMMAND_MOVE);
    // The expected urgency comes from the same query with 200 frames, which pins the time handed
    // to it and not the query's own thresholds. The two checks after it make sure the answer is a
    // real urgency below HIGH.
    EXPECT_EQ(c.eUrgency, AI_Query_Move_Urgency(p, &falls, 200));
    EXPECT_LT(c.eUrgency, PLAYER_URGENCY_HIGH);
    EXPECT_NE(c.eUrgency, PLAYER_URGENCY_NULL);
    EXPECT_FLOAT_EQ(c.vectorPosition.fX, falls.fX);
    EXPECT_FLOAT_EQ(c.vectorPosition.fY, falls.fY);

    // The ball already low (or the point out of reach): his attempt point, flat out.
    Ball_PathData.tEvents[BALL_PATHEVENT_BELOW4] = {};
    FielderAI_UpdateSelectedFielder();
    EXPECT_EQ(c.eUrgency, PLAYER_URGENCY_HIGH);
    EXPECT_FLOAT_EQ(c.vectorPosition.fX, 10.0f);
    EXPECT_FLOAT_EQ(c.vectorPosition.fY, 280.0f);

    // Nobody selected: no command.
    Team_pteamDefense->command = Team_tCommand{};
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
    FielderAI_UpdateSelectedFielder();
    EXPECT_EQ(c.eCommand, TEAM_COMMAND_NULL);
}

// Both runners are going, so the choice between second and third shows that the lead runner
// decides the throw.
TEST_F(SelectedTest, TheCatcherThrowsToTheBaseTheLeadRunnerIsStealing)
{
    Defence(BTN_USERTYPE_COMPUTER);
    Game_game.iState = GAME_STATE_PITCHCATCH;
    Player_tPlayer* pfirst = TeamTest::Runner(PLAYER_ROLE_RUNNERONFIRST, 1.3f, CHAR_STATE_BASERUN);
    Player_tPlayer* psecond =
        TeamTest::Runner(PLAYER_ROLE_RUNNERONSECOND, 2.3f, CHAR_STATE_BASERUN);
    // A steal is told by the target base lying ahead of the runner: 1.3 is past first and aimed at
    // second, 2.3 is past second and aimed at third. Turning the targets back below, with the
    // positions unchanged, is enough to stop the throw.
    pfirst->pbaserunner->eRunTargetBase = BASE_SECOND;
    psecond->pbaserunner->eRunTargetBase = BASE_THIRD;
    Ai_UpdateDefense();
    EXPECT_EQ(Team_pteamDefense->command.eCommand, TEAM_COMMAND_THROW);
    EXPECT_EQ(Team_pteamDefense->command.eBase, BASE_THIRD);

    // Runners going back to their bases draw no throw.
    Team_pteamDefense->command = Team_tCommand{};
    pfirst->pbaserunner->eRunTargetBase = BASE_FIRST;
    psecond->pbaserunner->eRunTargetBase = BASE_SECOND;
    Ai_UpdateDefense();
    EXPECT_EQ(Team_pteamDefense->command.eCommand, TEAM_COMMAND_NULL);
}

TEST_F(SelectedTest, FieldedWithoutAPlayTheFielderOnABaseHoldsItInARundownUnlessHelpIsNear)
{
    Defence(BTN_USERTYPE_COMPUTER);
    Game_game.iState = GAME_STATE_FIELDED;
    Game_game.fStateTime = 1.0f;
    Game_game.iOuts = 0;
    // With no play base and no play role, the manager has no throw to make, which leaves the
    // rundown choice under test.
    tAiData.iPlayBase = BASE_NULL;
    tAiData.iPlayRole = PLAYER_ROLE_NULL;
    Player_tPlayer* pshort = Fielder(PLAYER_ROLE_SHORTSTOP);
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_SHORTSTOP;
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    Place(pshort, second.fX, second.fY, 0.0f);
    // These distances are filled in by hand to agree with a man at second: 90 ft to first and
    // third, and 127 ft to home, the diagonal of a 90 ft square. The 2 ft to second is what counts
    // as being on the base.
    pshort->fDistanceFromFirst = 90.0f;
    pshort->fDistanceFromSecond = 2.0f;
    pshort->fDistanceFromThird = 90.0f;
    pshort->fDistanceFromHome = 127.0f;

    // Nobody in a rundown: no command.
    Ai_UpdateDefense();
    EXPECT_EQ(Team_pteamDefense->command.eCommand, TEAM_COMMAND_NULL);

    // A runner caught between first and second, cared about.
    Player_tPlayer* prunner = TeamTest::Runner(PLAYER_ROLE_RUNNERONFIRST, 1.5f, CHAR_STATE_BASERUN);
    // A runner with no target base whom the fielders care about is what makes a rundown here.
    prunner->pbaserunner->eRunTargetBase = BASE_NULL;
    prunner->pbaserunner->iFieldersCareAboutMe = 1;
    Player_tPlayer* psecond = Fielder(PLAYER_ROLE_SECONDBASE);
    Fielder_SetAssignment(psecond, FIELDER_ASSIGNMENT_COVER_SECOND);
    // frames for the second baseman to reach second -> the shortstop chases the runner
    const std::pair<int, bool> cases[] = {{190, false}, {400, false}, {189, true}, {30, true}};
    for (const auto& [iFrames, bChase] : cases)
    {
        // The command is cleared on each pass so that a MOVE can only come from the update just
        // run.
        Team_pteamDefense->command = Team_tCommand{};
        psecond->iFramesToBase[BASE_SECOND] = iFrames;
        Ai_UpdateDefense();
        EXPECT_EQ(Team_pteamDefense->command.eCommand,
                  bChase ? TEAM_COMMAND_MOVE : TEAM_COMMAND_NULL)
            << iFrames;
        if (bChase)
        {
            EXPECT_EQ(Team_pteamDefense->command.eUrgency, PLAYER_URGENCY_HIGH);
            // The chase is aimed at where the runner is now.
            EXPECT_FLOAT_EQ(Team_pteamDefense->command.vectorPosition.fX,
                            prunner->pcharacter->vectorPosition.fX);
        }
    }
    // Off the bases he runs at the runner whoever could help.
    pshort->fDistanceFromSecond = 30.0f;
    // 400 frames is a wait that kept him on the base above. Now that he stands 30 ft off it there
    // is nothing to hold, so he chases anyway.
    psecond->iFramesToBase[BASE_SECOND] = 400;
    Team_pteamDefense->command = Team_tCommand{};
    Ai_UpdateDefense();
    EXPECT_EQ(Team_pteamDefense->command.eCommand, TEAM_COMMAND_MOVE);
}

// The cases share one ball, 60 ft up and coming down near the shortstop, and vary only the hit
// type and the field lock. A pop fly without the lock is refused, so both conditions are needed.
TEST_F(SelectedTest, PopUpModeOnlyForHighFliesWithFieldLock)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_SHORTSTOP);
    Place(p, 60.0f, 110.0f, 0.0f);
    p->pfielder->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_SHAG;
    Game_game.iState = GAME_STATE_HITINAIR;
    Ball_ballGame.vectorPosition.fZ = 60.0f;
    Event(BALL_PATHEVENT_BELOW4, 120, {64.0f, 114.0f, 4.0f});  // 5.7 ft from him
    struct Case
    {
        int bFieldLock;
        Fielder_enumHitType eHit;
        bool bPopup;
    };
    const Case cases[] = {
        {1, FIELDER_HITTYPE_POPFLY, true},     {1, FIELDER_HITTYPE_FLYBALL, true},
        {1, FIELDER_HITTYPE_LINEDRIVE, false}, {1, FIELDER_HITTYPE_GROUNDER, false},
        {0, FIELDER_HITTYPE_POPFLY, false},
    };
    for (const Case& c : cases)
    {
        // Every case starts again from SHAG, so a mode set by an earlier one cannot decide the
        // result.
        p->pfielder->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_SHAG;
        Team_pteamDefense->poptions->boolFieldLock = c.bFieldLock;
        Fielder_fielders.eHitType = c.eHit;
        float d = 0.0f;
        EXPECT_EQ(_CheckForPopupMode(p, &d), c.bPopup ? 1 : 0) << c.bFieldLock << " " << c.eHit;
        if (c.bFieldLock)
        {
            // The distance is measured over the ground: the point is 4 ft away in x and in y,
            // giving 5.66 ft, and its 4 ft height does not count. It is reported even for line
            // drives and grounders, where the mode is refused.
            EXPECT_NEAR(d, std::hypot(4.0f, 4.0f), 1e-4f);
        }
    }
    Team_pteamDefense->poptions->boolFieldLock = 0;
}

// The runner is moved along the fielder's facing, with both men still, to find how far a tag
// reaches for each runner state.
TEST_F(SelectedTest, AStillRunnerIsTaggedFrom6AndAHalfFeetOnlyByALowTag)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_SECONDBASE);
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    // The fielder 2 ft off second toward first, facing first with the ball.
    Place(p, second.fX + 1.4f, second.fY - 1.4f, -0.7853982f);
    // Possession is recorded on both sides, the fielder's ball pointer and the ball's holder and
    // state, and the three are set to agree.
    p->pball = &Ball_ballGame;
    Ball_ballGame.eState = BALL_STATE_HELD;
    Ball_ballGame.pplayer = p;
    Player_tPlayer* prunner = TeamTest::Runner(PLAYER_ROLE_RUNNERONFIRST, 1.5f, CHAR_STATE_BASERUN);
    // runner state, distance ahead (ft) -> tagged
    const std::tuple<Baserunner_eState, float, bool> cases[] = {
        {BASERUNNER_STATE_RUN, 6.0f, true},  {BASERUNNER_STATE_SLIDE_PULLUP, 6.0f, true},
        {BASERUNNER_STATE_RUN, 7.0f, false}, {BASERUNNER_STATE_HOLD, 6.0f, false},
        {BASERUNNER_STATE_HOLD, 2.5f, true},
    };
    // A runner who is running or pulling up from a slide is tagged at 6 ft but not at 7. One
    // holding is left alone at 6 ft and tagged at 2.5, so his state shortens the reach.
    for (const auto& [eState, fAhead, bTagged] : cases)
    {
        // A tag leaves the fielder in TAGRUNNER, so the next case has to put him back in
        // POSSESSION.
        p->pfielder->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_POSSESSION;
        const Vector3_tVector& at = p->pcharacter->vectorPosition;
        // 0.7071068 is the cosine of 45 degrees, the fielder's facing. A runner 6 ft ahead is
        // therefore 4.24 ft further in x and 4.24 ft less in y.
        const Vector3_tVector ahead = {at.fX + fAhead * 0.7071068f, at.fY - fAhead * 0.7071068f,
                                       0.0f};
        Char_InitPosition(prunner->pcharacter, &ahead);
        prunner->pbaserunner->eState = eState;
        // Both velocities are zero, so the gap judged is the one written in the case.
        prunner->pcharacter->vectorVelocity = {};
        p->pcharacter->vectorVelocity = {};
        EXPECT_EQ(_CheckForTagRunnerMode(p), bTagged ? 1 : 0) << eState << " " << fAhead;
        if (bTagged)
        {
            EXPECT_EQ(p->pfielder->eSelectedFielderMode, FIELDER_SELECTEDFIELDERMODE_TAGRUNNER);
            EXPECT_EQ(p->pfielder->pplayerTagTarget, prunner);
        }
    }
}

// Both users start from the same run, and a single update shows the difference: a person's fielder
// has already left the fast cycle, the computer's is still in it.
TEST_F(SelectedTest, APersonSwitchesRunCyclesAtOnceTheComputerEasesOff)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_CENTERFIELD);
    Place(p, 0.0f, 300.0f, 0.0f);
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_SELECTED);
    Ball_ballGame.eState = BALL_STATE_NULL;
    const uint8_t aeUsers[] = {BTN_USERTYPE_HUMAN, BTN_USERTYPE_COMPUTER};
    for (uint8_t eUser : aeUsers)
    {
        Defence(eUser);
        Team_tCommand& c = Team_pteamDefense->command;
        c.eCommand = TEAM_COMMAND_MOVE;
        c.eUrgency = PLAYER_URGENCY_LOW;
        // The command, the fielder's own target and both urgencies agree, so the update sees a run
        // already under way and not a new order.
        c.vectorPosition = {100.0f, 300.0f, 0.0f};
        Fielder_tFielder* f = p->pfielder;
        f->fAutoPilot = 0.0f;
        f->eMoveUrgency = PLAYER_URGENCY_LOW;
        f->vectorMoveTargetPosition = c.vectorPosition;
        f->boolMove = 1;
        // A fast cycle under a LOW urgency is the mismatch that the update has to settle.
        Char_StartAnim(p->pcharacter, Mot_anim_fnruncyclefast);
        Fielder_ChangeState(p, FIELDER_STATE_MOVE);
        _UpdateSelectedFielder(p);
        const bool bHuman = eUser == BTN_USERTYPE_HUMAN;
        EXPECT_EQ(p->pcharacter->eAnim == Mot_anim_fnruncyclefast, !bHuman) << int(eUser);
    }
}

TEST_F(SelectedTest, ThreeOutsEndTheSelectionExceptInTheDerby)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_LEFTFIELD);
    Game_game.iOuts = 3;
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_LEFTFIELD;
    const int iMode = Game_game.psettings->iMode;
    // The derby goes first because it leaves the selection standing. In the other order the role
    // would already be cleared, and the derby check would have nothing to keep.
    Game_game.psettings->iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    _UpdateSelectedFielder(p);
    EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, PLAYER_ROLE_LEFTFIELD);
    Game_game.psettings->iMode = iMode;
    _UpdateSelectedFielder(p);
    EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, PLAYER_ROLE_NULL);
    Game_game.iOuts = 0;
}

// The return value tells whether he was pinned. The two halves sit on either side of the limit:
// 0.94 lets him run on, 0.95 stops him.
TEST_F(SelectedTest, WallContactsAbove94HundredthsPinHimAndOnlyALongRunCrashes)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_CENTERFIELD);
    Fielder_tFielder* f = p->pfielder;
    f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_SHAG;
    f->fWallCollisionIntensity = 0.94f;
    f->fRunTimer = 3.0f;
    EXPECT_EQ(_CheckForFielderWallCollision(p), 0);
    // Even a contact too light to pin him resets the run timer, so a long run before a brush with
    // the wall does not count toward a later crash.
    EXPECT_EQ(f->fRunTimer, 0.0f);
    EXPECT_EQ(p->pcharacter->iState, CHAR_STATE_FIELD);

    // Exactly 2.0 s of running is not more than 2.0 s: the standing loop, not the crash.
    f->fWallCollisionIntensity = 0.95f;
    f->fRunTimer = 2.0f;
    EXPECT_EQ(_CheckForFielderWallCollision(p), 1);
    EXPECT_EQ(p->pcharacter->iState, CHAR_STATE_WALLCOLLISION);
    EXPECT_EQ(p->pcharacter->eMotion, Mot_motion_F_WOBallLoop);
    EXPECT_EQ(f->cState.eState, FIELDER_STATE_STOPPED);
    EXPECT_EQ(f->fRunTimer, 0.0f);
}

// The set-up is rebuilt for each user, because leaving the wall changes the character's state and
// the two passes must start alike.
TEST_F(SelectedTest, PinnedAtTheWallTheComputerStaysForATargetWithin5FeetAPersonDoesNot)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_CENTERFIELD);
    Fielder_tFielder* f = p->pfielder;
    Ball_ballGame.eState = BALL_STATE_NULL;
    Ball_ballGame.vectorPosition = {0.0f, 0.0f, 3.0f};
    const uint8_t aeUsers[] = {BTN_USERTYPE_COMPUTER, BTN_USERTYPE_HUMAN};
    for (uint8_t eUser : aeUsers)
    {
        Defence(eUser);
        Place(p, 0.0f, 395.0f, 1.5707964f);
        Char_ChangeState(p->pcharacter, CHAR_STATE_WALLCOLLISION);
        Char_StartMotion(p->pcharacter, Mot_motion_F_WOBallLoop);
        f->boolCatch = 0;
        f->boolThrow = 0;
        f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_SHAG;
        f->fWallCollisionIntensity = 0.95f;
        // The normal points along -y, back toward the field and straight against his facing, so he
        // is square to the wall and the target lies sideways along it.
        f->vectorWallNormal = {0.0f, -1.0f, 0.0f};
        // 4 ft along the wall.
        f->vectorMoveTargetPosition = {4.0f, 395.0f, 0.0f};
        Fielder_UpdateFielderWallCollision(p);
        EXPECT_EQ(p->pcharacter->iState,
                  eUser == BTN_USERTYPE_COMPUTER ? CHAR_STATE_WALLCOLLISION : CHAR_STATE_FIELD)
            << int(eUser);
    }
}

// SetUp reads no park walls here, so the order meets no wall close enough to jump at. The wall
// test below calls the same function with a measured distance.
TEST_F(SelectedTest, AClimbOrderedFarFromTheWallRunsOnAtTheFastCycle)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_CENTERFIELD);
    Place(p, 0.0f, 300.0f, 1.5707964f);
    p->pfielder->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_CLIMBWALL;
    _PrepareToClimbWall(p);
    EXPECT_EQ(p->pcharacter->eAnim, Mot_anim_fnruncyclefast);
    EXPECT_EQ(p->pfielder->cState.eState, FIELDER_STATE_MOVE);
    // The mode stays at CLIMBWALL while he runs, so the order is still in force when he gets
    // nearer.
    EXPECT_EQ(p->pfielder->eSelectedFielderMode, FIELDER_SELECTEDFIELDERMODE_CLIMBWALL);
    EXPECT_EQ(p->pcharacter->iState, CHAR_STATE_FIELD);
}

TEST_F(SelectedTest, TheErrorEndsOnThe62ndUpdateAndAPopFlyErrorIsAReachMiss)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_SHORTSTOP);
    Fielder_tFielder* f = p->pfielder;
    // At 1 ft the ball calls for the grounder miss, which the first update must choose.
    Ball_ballGame.vectorPosition.fZ = 1.0f;
    Char_StartMotion(p->pcharacter, Mot_motion_F_WOBallLoop);
    Char_ChangeState(p->pcharacter, CHAR_STATE_ERROR);
    f->fErrorTimer = 1.0f;
    int n = 0;
    // The bound of 100 ends the loop if he never leaves the error state, so a fault shows as a
    // wrong count and not as a hang.
    while (p->pcharacter->iState == CHAR_STATE_ERROR && n < 100)
    {
        Fielder_UpdateError(p);
        ++n;
        if (n == 1)
        {
            EXPECT_EQ(p->pcharacter->eMotion, Mot_motion_F_GrounderToWOBall);
        }
    }
    // The count includes the update that takes him out of the error state. After it he is back in
    // the loop he was in before the error.
    EXPECT_EQ(n, 62);
    EXPECT_EQ(p->pcharacter->eMotion, Mot_motion_F_WOBallLoop);

    // Under a pop fly the miss is the standing reach, whatever the ball's height.
    Char_StartMotion(p->pcharacter, Mot_motion_F_PopFlyLoop);
    Char_ChangeState(p->pcharacter, CHAR_STATE_ERROR);
    f->fErrorTimer = 1.0f;
    // The ball is still at 1 ft from the first half, where that height gave the grounder miss. The
    // motion he was in therefore outranks the height.
    Fielder_UpdateError(p);
    EXPECT_EQ(p->pcharacter->eMotion, Mot_motion_F_StandReachMiss);
}

TEST_F(SelectedTest, AQueuedThrowLeavesWithALiveRunnerButWaitsForTheAnimationWithTheBasesEmpty)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_SHORTSTOP);
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_SHORTSTOP;
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_SELECTED);
    Game_game.iState = GAME_STATE_FIELDED;
    Game_game.iStateFrame = 20;
    Game_game.fStateTime = 0.5f;
    // The empty bases must come first, since the runner added on the second pass stays on.
    for (bool bRunner : {false, true})
    {
        Place(p, 60.0f, 110.0f, -2.0f);
        Char_ChangeState(p->pcharacter, CHAR_STATE_FIELD);
        Player_CatchBall(p, &Ball_ballGame);
        // The state and its frame are written again after the catch, so both passes reach the
        // update with the same game clock whatever the catch did to it.
        Game_game.iState = GAME_STATE_FIELDED;
        Game_game.iStateFrame = 20;
        Fielder_tFielder* f = p->pfielder;
        f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_POSSESSION;
        f->boolCatch = 0;
        f->boolThrow = 1;
        f->iThrowTargetBase = BASE_FIRST;
        // A reaction that has just begun: not finished, not to be broken off.
        Fielder_StartAnim(p, Mot_anim_fsgoodreaction1);
        Fielder_ChangeState(p, FIELDER_STATE_STOPPED);
        if (bRunner)
        {
            TeamTest::Runner(PLAYER_ROLE_RUNNERONFIRST, 1.4f, CHAR_STATE_BASERUN);
        }
        // These are preconditions. With the wrong runner count, or a reaction already finished,
        // the throw would leave or wait for another reason and the result would prove nothing.
        ASSERT_EQ(BaseRunner_NumValidBaserunners() > 0, bRunner);
        ASSERT_FALSE(Char_AnimIsFinished(p->pcharacter));
        _UpdateSelectedFielder(p);
        EXPECT_EQ(p->pcharacter->iState, bRunner ? CHAR_STATE_THROW : CHAR_STATE_FIELD) << bRunner;
        // The request is cleared once the throw starts and stays queued while he waits, so it is
        // not lost.
        EXPECT_EQ(f->boolThrow, bRunner ? 0 : 1) << bRunner;
    }
}

TEST_F(SelectedTest, AtThreeOutsThePinnedFielderWalksOffAndOnlyTheDerbyKeepsHimSelected)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_RIGHTFIELD);
    const int iMode = Game_game.psettings->iMode;
    Game_game.iOuts = 3;
    for (int iDerby = 1; iDerby >= 0; --iDerby)
    {
        Game_game.psettings->iMode = iDerby ? PRDB_GAMEMODE_HOMERUNDERBY : iMode;
        // Both the selection and the pinned state are restored on each pass, because the update
        // ends the one in ordinary play and the other in both modes.
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_RIGHTFIELD;
        Char_ChangeState(p->pcharacter, CHAR_STATE_WALLCOLLISION);
        Fielder_UpdateFielderWallCollision(p);
        EXPECT_EQ(p->pcharacter->iState, CHAR_STATE_TODUGOUT) << iDerby;
        EXPECT_EQ(Fielder_fielders.iSelectedFielderRole,
                  iDerby ? PLAYER_ROLE_RIGHTFIELD : PLAYER_ROLE_NULL)
            << iDerby;
    }
    Game_game.psettings->iMode = iMode;
    Game_game.iOuts = 0;
}

// The side retired on his catch, a fielder lets the gather play out before he walks off: nothing
// while the catch is under 0.85 of its length, then the fielding code's first step and jog take
// him toward his dugout's steps. A catch-and-throw with the ball is broken off at once.
TEST_F(SelectedTest, AtThreeOutsACatchPlaysOutAndThenHeJogsToTheDugout)
{
    Player_tPlayer* p = Fielder(PLAYER_ROLE_LEFTFIELD);
    Fielder_tFielder* f = p->pfielder;
    Char_tCharacter* pc = p->pcharacter;
    Game_game.iOuts = 3;
    Game_game.iState = GAME_STATE_FIELDED;
    Place(p, 90.0f, 300.0f, -1.8f);
    Ball_ballGame.eState = BALL_STATE_HELD;
    Ball_ballGame.pplayer = p;
    p->pball = &Ball_ballGame;
    Fielder_ChangeState(p, FIELDER_STATE_CATCH);
    // Catch without compound catch marks a plain gather, the kind that is allowed to finish. The
    // second half sets both flags for the kind that is not.
    f->boolCatch = 1;
    f->boolCompoundCatch = 0;
    Char_StartAnim(pc, Mot_anim_fspopflycatch_3);
    Char_ChangeState(pc, CHAR_STATE_TODUGOUT);
    f->iBehaviorTimer = 30;
    Vector3_tVector steps;
    CollPlayfield_GetDugoutSteps(p->pteam->boolHomeTeam, &steps);
    // The lambda reads the character's position on each call, so the same expression gives the
    // starting distance and, later, what is left.
    const auto toSteps = [&]
    { return std::hypot(steps.fX - pc->vectorPosition.fX, steps.fY - pc->vectorPosition.fY); };
    const float fFrom = toSteps();
    int iFrames = 0;
    // The loop ends when the catch flag drops, and 120 frames is only a stop for a catch that
    // never ends.
    for (; iFrames < 120 && f->boolCatch; ++iFrames)
    {
        // The time is read before the frame's update, so a catch seen below 0.85 must still be the
        // one that was started.
        if (Char_GetAnimUnitTime(pc) < 0.85f)
        {
            EXPECT_EQ(pc->eAnim, Mot_anim_fspopflycatch_3);
        }
        // The three calls make one frame: animation set-up first, then the fielder's decision,
        // then the characters' movement over 1/60 s.
        Game_UpdateTopOfFrameInitAnimation();
        Fielder_Update(p);
        Char_UpdateCharacters(1.0f / 60.0f);
    }
    EXPECT_EQ(f->boolCatch, 0);
    // A catch broken off at once would leave the loop after a frame or so; at least 20 frames show
    // that it was played.
    EXPECT_GE(iFrames, 20);
    EXPECT_EQ(f->eAssignment, FIELDER_ASSIGNMENT_GOTODUGOUT);
    for (int i = 0; i < 240; ++i)
    {
        Game_UpdateTopOfFrameInitAnimation();
        Fielder_Update(p);
        Char_UpdateCharacters(1.0f / 60.0f);
    }
    EXPECT_EQ(pc->eAnim, Mot_anim_fjjogcycle_fast);
    // 240 frames are 4 seconds, so closing more than 40 ft means an average above 10 ft/s toward
    // the steps, not just a jog in some direction.
    EXPECT_LT(toSteps(), fFrom - 40.0f);

    // A catch-and-throw with the ball in hand is broken off on the first step of the walk.
    Fielder_ChangeState(p, FIELDER_STATE_CATCH);
    f->boolCatch = 1;
    f->boolCompoundCatch = 1;
    Char_StartAnim(pc, Mot_anim_fdstrmdthrow0_1);
    // One update is enough here, although the animation has only begun and is far below 0.85.
    Fielder_Update(p);
    EXPECT_EQ(f->boolCatch, 0);
    EXPECT_EQ(f->boolCompoundCatch, 0);
    EXPECT_EQ(pc->eAnim, Mot_anim_festrmdbreakout);
    // Both links between fielder and ball are cut so that neither outlives the test.
    p->pball = nullptr;
    Ball_ballGame.pplayer = nullptr;
    Game_game.iOuts = 0;
}

TEST_F(SelectedTest, WhileAThrowIsInTheAirTheManagerKeepsThePlayBaseAndWhetherToCutItOff)
{
    Defence(BTN_USERTYPE_COMPUTER);
    Game_game.iState = GAME_STATE_THROWN;
    // play base, urgency, throw target -> cut off
    struct Case
    {
        uint8_t ePlay, eUrgency, eTarget;
        int bCutoff;
    };
    const Case cases[] = {
        {BASE_HOME, PLAYER_URGENCY_HIGH, BASE_HOME, 0},
        {BASE_HOME, PLAYER_URGENCY_MEDIUM, BASE_HOME, 1},
        {BASE_THIRD, PLAYER_URGENCY_HIGH, BASE_HOME, 1},
        {BASE_NULL, PLAYER_URGENCY_NULL, BASE_SECOND, 1},
    };
    for (const Case& c : cases)
    {
        tAiData.iPlayBase = c.ePlay;
        tAiData.eUrgency = c.eUrgency;
        Fielder_fielders.iThrowTargetBase = c.eTarget;
        Ai_UpdateDefense();
        // The play base is stored whatever it is, BASE_NULL included.
        EXPECT_EQ(tAiData.iCachedThrowBase, c.ePlay);
        // The throw is let through only when it goes to the play base and the urgency is HIGH. A
        // MEDIUM urgency to the same base, or a throw to home with the play at third, is marked
        // for the cut-off.
        EXPECT_EQ(tAiData.bCutoff, c.bCutoff) << int(c.ePlay) << " " << int(c.eUrgency);
    }
}

// The sample park's walls as the stadium's, for the climb.
class SelectedAtTheWallTest : public SelectedTest
{
protected:
    // The order is fixed: plugins attach after the engine is initialised and before it is opened,
    // and the world can be read only once the engine has started. The team set-up runs in between.
    void SetUp() override
    {
        ASSERT_TRUE(RwEngineInit(&rwtest::kCountingMemory, rwENGINEINITNOFREELISTS, 32768));
        ASSERT_TRUE(RpWorldPluginAttach());
        ASSERT_TRUE(RpCollisionPluginAttach());
        ASSERT_TRUE(RpUserDataPluginAttach());
        ASSERT_TRUE(StreamAssets_Attach());
        ASSERT_TRUE(RwEngineOpen(nullptr));
        ASSERT_TRUE(RwEngineStart());
        SelectedTest::SetUp();
        m_bytes = MkAssets_BallparkBytes(MkAssets_kSamplePark);
        ASSERT_TRUE(CollPlayfield_ReadWorld(m_bytes.data(), m_bytes.size()));
    }
    // The collision world is destroyed while the engine still runs, because freeing it needs the
    // engine. Stop, close and term then undo start, open and init in reverse.
    void TearDown() override
    {
        RpWorldDestroy(PF_Playfield.prpworldCollision);
        PF_UnLoadPlayfield();
        CollPlayfield_Init();
        SelectedTest::TearDown();
        GameCam_Destroy();
        EXPECT_TRUE(RwEngineStop());
        EXPECT_TRUE(RwEngineClose());
        EXPECT_TRUE(RwEngineTerm());
    }
    std::vector<uint8_t> m_bytes;
};

TEST_F(SelectedAtTheWallTest, AClimbOrdered12FeetOutRunsOnThenJumpsWithin9Feet)
{
    // The centre-field wall straight out from the plate.
    const float fUp = 0.7853982f;
    // The probe starts 300 ft out along the 45 degree line, at (212.1, 212.1), and 3 ft up. It
    // looks further along the same line, so the distance found adds directly to the 300.
    const Vector3_tVector eye = {std::cos(fUp) * 300.0f, std::sin(fUp) * 300.0f, 3.0f};
    CollPlayfield_tNearestWall wall{};
    CollPlayfield_GetForwardDistanceToWall(&eye, fUp, &wall);
    // This rejects a probe that found no wall within reach, which would put the fielder at a
    // meaningless spot.
    ASSERT_LT(wall.fDistance, 200.0f);
    // This is the wall's distance from the plate. If the probe finds it 100 ft on, the wall is at
    // 400 ft and the fielder is placed at 388 ft and then at 392 ft.
    const float fWall = 300.0f + wall.fDistance;
    Player_tPlayer* p = Fielder(PLAYER_ROLE_CENTERFIELD);
    Fielder_tFielder* f = p->pfielder;
    f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_CLIMBWALL;
    f->boolCatch = 0;
    const float fOut = fWall - 12.0f;
    Place(p, std::cos(fUp) * fOut, std::sin(fUp) * fOut, fUp);
    _PrepareToClimbWall(p);
    EXPECT_EQ(p->pcharacter->eAnim, Mot_anim_fnruncyclefast);
    EXPECT_EQ(f->cState.eState, FIELDER_STATE_MOVE);
    EXPECT_EQ(f->eSelectedFielderMode, FIELDER_SELECTEDFIELDERMODE_CLIMBWALL);

    // The mode was left at CLIMBWALL by the first call, so only his position changes: 8 ft is
    // inside the 9 ft limit.
    const float fNear = fWall - 8.0f;
    Place(p, std::cos(fUp) * fNear, std::sin(fUp) * fNear, fUp);
    _PrepareToClimbWall(p);
    EXPECT_EQ(p->pcharacter->iState, CHAR_STATE_CLIMBWALL);
    EXPECT_EQ(p->pcharacter->eMotion, Mot_motion_F_WallJump);
    // The jump counts as a catch in progress, and the mode returns to SHAG, so the climb order is
    // used up once he leaves the ground.
    EXPECT_EQ(f->boolCatch, 1);
    EXPECT_EQ(f->eSelectedFielderMode, FIELDER_SELECTEDFIELDERMODE_SHAG);
}
}  // namespace
