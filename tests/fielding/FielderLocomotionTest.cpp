// Locomotion: sectors and mirroring, a whole move on the stand-in's timed animations, the
// run-cycle dial and the stride phase carried across a change of cycle.

#include <cmath>

#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "tests/game/TeamTestKit.h"

namespace
{
using FielderLocomotionTest = TeamTest;
constexpr float kDeg = 3.1415927f / 180.0f;

// Each sector is 45 degrees wide and centred on its name. The lower edge belongs to it and the
// upper edge to the next one, so -22.5 is still sector 0 while 22.5 is already sector 45.
TEST(FielderSectorTest, AnglesFallIntoEightSectorsCounterClockwise)
{
    struct
    {
        float fDegrees;
        _enumFielderDirection e;
    } const acase[] = {
        {0.0f, _FIELDERDIR_0},      {-22.5f, _FIELDERDIR_0},    {22.4f, _FIELDERDIR_0},
        {22.5f, _FIELDERDIR_45},    {67.4f, _FIELDERDIR_45},    {67.5f, _FIELDERDIR_90},
        {112.5f, _FIELDERDIR_135},  {157.4f, _FIELDERDIR_135},  {157.5f, _FIELDERDIR_180},
        {180.0f, _FIELDERDIR_180},  {-157.6f, _FIELDERDIR_180}, {-157.5f, _FIELDERDIR_225},
        {-112.6f, _FIELDERDIR_225}, {-112.5f, _FIELDERDIR_270}, {-67.5f, _FIELDERDIR_315},
        {-22.6f, _FIELDERDIR_315},  {382.0f, _FIELDERDIR_0},    {-270.0f, _FIELDERDIR_90},
    };
    // Angles outside one turn are wrapped: 382 is 22 and falls into sector 0, -270 is 90. On the
    // negative side, -157.6 equals 202.4, just under the edge at 202.5, and so is still sector
    // 180.
    for (const auto& c : acase)
    {
        EXPECT_EQ(Fielder_ConvertAngleToDirection(c.fDegrees * kDeg), c.e) << c.fDegrees;
    }
}

TEST_F(FielderLocomotionTest, ALeftHanderSeesEverySideSectorMirrored)
{
    Player_tPlayer* p = Player_applayer[PLAYER_ROLE_SHORTSTOP];
    const Vector3_tVector at = p->pcharacter->vectorPosition;
    for (int iSector = 0; iSector < 8; ++iSector)
    {
        const float a = static_cast<float>(iSector) * 45.0f * kDeg;
        const Vector3_tVector target = {at.fX + 20.0f * std::cos(a), at.fY + 20.0f * std::sin(a),
                                        0.0f};
        p->pfielder->boolLeftHanded = 0;
        // With a facing of zero, the bearing of the target is the sector itself, so the loop index
        // serves as the expected value.
        EXPECT_EQ(Fielder_PickThrowDirection(p, 0.0f, &target), iSector);
        p->pfielder->boolLeftHanded = 1;
        // Mirroring swaps left and right: sector 1 becomes 7 and 3 becomes 5, while straight ahead
        // and straight behind stay as they are. The remainder turns the 8 that sector 0 would give
        // back into 0.
        EXPECT_EQ(Fielder_PickThrowDirection(p, 0.0f, &target), (8 - iSector) % 8);
    }
}

// A computer-played fielder in FIELD with a move target, stepped as the game frame does.
class FielderMoveTest : public TeamTest
{
protected:
    // The target lies straight ahead on his present heading, so a move starts without a turn. A
    // distance of 0 puts the target under his feet, for tests that bring their own target or need
    // him standing.
    Player_tPlayer* Mover(int iRole, float fFeet, int eUrgency)
    {
        Team_pteamDefense->poptions->eUserType = 1;  // the computer's defence
        Player_tPlayer* p = Player_applayer[iRole];
        Game_game.iState = GAME_STATE_HITINAIR;
        Char_ChangeState(p->pcharacter, CHAR_STATE_FIELD);
        Char_StartMotion(p->pcharacter, Mot_motion_F_WOBallLoop);
        // All fielder states are cleared before he is selected and given his target, so nothing
        // from an earlier state takes part in the move.
        Fielder_ClearAllFielderStates();
        Fielder_SetSelectedFielder(&Fielder_fielders, iRole);
        const Vector3_tVector& at = p->pcharacter->vectorPosition;
        const float h = p->pcharacter->fDirection;
        p->pfielder->vectorMoveTargetPosition = {at.fX + fFeet * std::cos(h),
                                                 at.fY + fFeet * std::sin(h), 0.0f};
        p->pfielder->eMoveUrgency = static_cast<uint8_t>(eUrgency);
        p->pfielder->boolMove = 1;
        return p;
    }
    // The order matters: the animation is prepared for the frame, then the fielder state decides,
    // and only then do 1/60 s pass for the characters. An animation started by a state change is
    // therefore already advanced in the same step.
    static void Step(Player_tPlayer* p)
    {
        Game_UpdateTopOfFrameInitAnimation();
        Fielder_UpdateFielderState(p);
        Char_UpdateCharacters(1.0f / 60.0f);
    }
};

TEST_F(FielderMoveTest, ANinetyFootMoveAtHighGoesFirstStepFastRunStop)
{
    Player_tPlayer* p = Mover(PLAYER_ROLE_CENTERFIELD, 90.0f, PLAYER_URGENCY_HIGH);
    Step(p);
    EXPECT_EQ(p->pfielder->cState.eState, FIELDER_STATE_MOVEACCEL);
    EXPECT_EQ(p->pcharacter->eAnim, Mot_anim_fsfirstmove0_2);
    bool bRan = false;
    int iFrames = 0;
    // The limit is 20 seconds of play. A fielder who never stops then fails the check after the
    // loop instead of hanging the test.
    for (; iFrames < 1200 && p->pfielder->cState.eState != FIELDER_STATE_STOPPED; ++iFrames)
    {
        Step(p);
        if (p->pfielder->cState.eState == FIELDER_STATE_MOVE)
        {
            bRan = bRan || p->pcharacter->eAnim == Mot_anim_fnruncyclefast;
        }
    }
    EXPECT_TRUE(bRan);
    // The loop can also end at its limit, and the checks of his final place and motion mean
    // something only if he has really stopped.
    ASSERT_EQ(p->pfielder->cState.eState, FIELDER_STATE_STOPPED);
    const Vector3_tVector& at = p->pcharacter->vectorPosition;
    const Vector3_tVector& to = p->pfielder->vectorMoveTargetPosition;
    EXPECT_LT(std::hypot(to.fX - at.fX, to.fY - at.fY), 0.5f);
    EXPECT_EQ(p->pcharacter->eMotion, Mot_motion_F_WOBallLoop);  // he does not hold the ball
    EXPECT_EQ(p->pfielder->boolMove, 0);
}

// The delay works in one direction only. A lower urgency has to last until the dial has run down,
// so a brief dip does not break his run, while a higher one takes effect on the first call.
TEST_F(FielderMoveTest, SlowingWaitsHalfASecondAndSpeedingUpIsImmediate)
{
    Player_tPlayer* p = Mover(PLAYER_ROLE_LEFTFIELD, 200.0f, PLAYER_URGENCY_HIGH);
    Fielder_tFielder* f = p->pfielder;
    Fielder_ChangeState(p, FIELDER_STATE_MOVE);
    _SetFielderMoveAnim(p, Mot_anim_fnruncyclefast);
    f->eMoveUrgency = PLAYER_URGENCY_MEDIUM;
    int iFrames = 0;
    // Each call takes one frame off the dial, so no game step is needed here. Half a second is 30
    // frames: 29 calls answer 0, and the one that ends the loop is not counted.
    while (_TimeToAdjustMove(p) == 0 && iFrames < 100)
    {
        ++iFrames;
    }
    EXPECT_EQ(iFrames, 29);  // the 30th call finds the dial run down
    _SetFielderMoveAnim(p, Mot_anim_fjjogcycle_fast);
    f->eMoveUrgency = PLAYER_URGENCY_HIGH;
    // The answer alone does not change the animation. He is still in the jog cycle afterwards,
    // which is why MEDIUM counts as the same urgency in the next check.
    EXPECT_EQ(_TimeToAdjustMove(p), 1);
    // The same urgency keeps the cycle and refills the dial.
    f->eMoveUrgency = PLAYER_URGENCY_MEDIUM;
    f->fMoveUrgencyDial = 0.1f;
    EXPECT_EQ(_TimeToAdjustMove(p), 0);
    EXPECT_FLOAT_EQ(f->fMoveUrgencyDial, 0.5f);
}

// The new cycle takes over at the same fraction of the stride, so the legs do not jump. A phase of
// 1 is the very end of a cycle and is turned into the start of the next.
TEST_F(FielderMoveTest, ANewCycleCarriesTheStridePhaseAndAPhaseOfOneRestarts)
{
    Player_tPlayer* p = Mover(PLAYER_ROLE_RIGHTFIELD, 200.0f, PLAYER_URGENCY_HIGH);
    Fielder_ChangeState(p, FIELDER_STATE_MOVE);
    _SetFielderMoveAnim(p, Mot_anim_fnruncyclefast);
    struct
    {
        float fPhase;
        float fExpected;
    } const acase[] = {{0.25f, 0.25f}, {0.6f, 0.6f}, {1.0f, 0.0f}};
    Motion_eAnim eNext = Mot_anim_fjjogcycle_fast;
    for (const auto& c : acase)
    {
        Char_SetAnimUnitTime(p->pcharacter, c.fPhase);
        _SetFielderMoveAnim(p, eNext);
        EXPECT_EQ(p->pcharacter->eAnim, eNext);
        EXPECT_NEAR(Char_GetAnimUnitTime(p->pcharacter), c.fExpected, 1e-6f) << c.fPhase;
        // The two cycles alternate so that every row is a real change of animation: to the jog at
        // 0.25, to the run at 0.6 and to the jog again at 1.
        eNext =
            eNext == Mot_anim_fjjogcycle_fast ? Mot_anim_fnruncyclefast : Mot_anim_fjjogcycle_fast;
    }
    // Outside MOVE a cycle starts at the beginning.
    Fielder_ChangeState(p, FIELDER_STATE_MOVEACCEL);
    // Half a stride would be carried over in MOVE, so the zero below shows that the state decides
    // this.
    Char_SetAnimUnitTime(p->pcharacter, 0.5f);
    _SetFielderMoveAnim(p, Mot_anim_fjjogcycle);
    EXPECT_NEAR(Char_GetAnimUnitTime(p->pcharacter), 0.0f, 1e-6f);
}

TEST_F(FielderMoveTest, AStandingFielderTurnsOnlyBeyondTwentyTwoAndAHalfDegrees)
{
    // The helper sets up a computer defence with a move under way. The next lines undo both,
    // because this test needs a man with nowhere to go who watches the ball.
    Player_tPlayer* p = Mover(PLAYER_ROLE_SHORTSTOP, 0.0f, PLAYER_URGENCY_HIGH);
    Team_pteamDefense->poptions->eUserType = 0;  // a person's defence faces the ball
    p->pfielder->boolMove = 0;
    p->pfielder->fAutoPilot = 0.0f;
    const Vector3_tVector at = p->pcharacter->vectorPosition;
    const float h = p->pcharacter->fDirection;
    for (float fDegrees : {20.0f, -20.0f, 60.0f, -100.0f})
    {
        // A row that starts a turn leaves him in TURN, so each row has to begin from a standing
        // state and motion again.
        Fielder_ChangeState(p, FIELDER_STATE_STOPPED);
        Char_StartMotion(p->pcharacter, Mot_motion_F_WOBallLoop);
        const float a = h + fDegrees * kDeg;
        Ball_ballGame.eState = BALL_STATE_NULL;
        Ball_ballGame.pplayer = nullptr;
        Ball_ballGame.vectorPosition = {at.fX + 50.0f * std::cos(a), at.fY + 50.0f * std::sin(a),
                                        3.0f};
        const int iTurn = _StartTurn(p);
        // The limit is the same on both sides: at 20 and -20 degrees he stays as he is, at 60 and
        // -100 he turns.
        EXPECT_EQ(iTurn, std::fabs(fDegrees) > 22.5f ? 1 : 0) << fDegrees;
        EXPECT_EQ(p->pfielder->cState.eState, iTurn ? FIELDER_STATE_TURN : FIELDER_STATE_STOPPED);
    }
}
}  // namespace

namespace
{
TEST_F(FielderMoveTest, DrivingToAPointStartsByDistanceAndLeavesHimAloneWhenClose)
{
    Player_tPlayer* p = Mover(PLAYER_ROLE_SECONDBASE, 0.0f, PLAYER_URGENCY_HIGH);
    const Vector3_tVector at = p->pcharacter->vectorPosition;
    const float h = p->pcharacter->fDirection;
    // Position and heading were copied before the loop, so every target is measured from the same
    // spot even if a row moves him.
    auto ahead = [&](float fFeet) {
        return Vector3_tVector{at.fX + fFeet * std::cos(h), at.fY + fFeet * std::sin(h), 0.0f};
    };
    struct
    {
        float fFeet;
        int iReturn;
        Fielder_enumState eState;
    } const acase[] = {
        {0.5f, 0, FIELDER_STATE_STOPPED},     // closer than the close distance
        {1.5f, 0, FIELDER_STATE_STOPPED},     // short of the long distance: he stays
        {4.0f, 1, FIELDER_STATE_MOVE},        // near: straight into the run cycle
        {40.0f, 1, FIELDER_STATE_MOVEACCEL},  // far: a first step
    };
    for (const auto& c : acase)
    {
        Fielder_ChangeState(p, FIELDER_STATE_STOPPED);
        Char_StartMotion(p->pcharacter, Mot_motion_F_WOBallLoop);
        const Vector3_tVector to = ahead(c.fFeet);
        // The last two arguments are the close and the long distance. At 1.5 ft he is between
        // them, and a man who is standing does not set off for that. From 4 ft on he goes, and the
        // call returns 1.
        EXPECT_EQ(Fielder_UpdateMoveToTarget(p, &to, 600, 1.0f, 2.0f), c.iReturn) << c.fFeet;
        EXPECT_EQ(p->pfielder->cState.eState, c.eState) << c.fFeet;
    }
    // During a small step he is left alone.
    Fielder_ChangeState(p, FIELDER_STATE_MOVE);
    // At this distance the table above gave a first step and a return of 1, so the 0 below can
    // come only from the small step in progress.
    const Vector3_tVector far = ahead(40.0f);
    _TakeAStep(p, &far);
    EXPECT_EQ(p->pcharacter->eMotion, Mot_motion_F_WOBallNoTurnStep);
    EXPECT_EQ(Fielder_UpdateMoveToTarget(p, &far, 600, 1.0f, 2.0f), 0);
}
}  // namespace
