// The fielder record: state, assignment and selection rules, the ratings, the reaction delay,
// the idle step counter and the walk-off at three outs.

#include <cmath>

#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/StatsAttributes.h"
#include "tests/game/TeamTestKit.h"

namespace
{
using FielderStateTest = TeamTest;

// Drives the fielder's record through its setters and his per-frame update, and checks what each
// keeps, resets or ignores. The tests often write a marker value into a field first, so that a
// later read shows whether the call touched it. They share the team fixture's players, looked up
// here by using the role as an index, and those that change the outs or the game mode put them
// back.
Player_tPlayer* Role(int iRole)
{
    return Player_applayer[iRole];
}

// Entering the state he is already in must leave the record alone, both the clock and the previous
// state, or a caller that repeats its request every frame would hold the clock at zero.
TEST_F(FielderStateTest, StateChangesKeepTheClockOnARepeatAndRememberThePreviousState)
{
    Player_tPlayer* p = Role(PLAYER_ROLE_SHORTSTOP);
    Fielder_ClearAllFielderStates();
    Fielder_ChangeState(p, FIELDER_STATE_MOVEACCEL);
    // The clock is moved off zero by hand, so a reset on the repeated change would be visible.
    p->pfielder->cState.fStateTime = 0.5f;
    p->pfielder->cState.iStateFrame = 30;
    Fielder_ChangeState(p, FIELDER_STATE_MOVEACCEL);
    EXPECT_EQ(p->pfielder->cState.iStateFrame, 30);
    EXPECT_FLOAT_EQ(p->pfielder->cState.fStateTime, 0.5f);
    EXPECT_EQ(p->pfielder->cState.ePreviousState, FIELDER_STATE_NULL);
    Fielder_ChangeState(p, FIELDER_STATE_MOVE);
    EXPECT_EQ(p->pfielder->cState.iStateFrame, 0);
    EXPECT_EQ(p->pfielder->cState.ePreviousState, FIELDER_STATE_MOVEACCEL);
    EXPECT_EQ(Fielder_GetState(p), FIELDER_STATE_MOVE);

    // Clearing reaches all nine, the right fielder too; one already NULL keeps his previous.
    Fielder_ChangeState(Role(PLAYER_ROLE_RIGHTFIELD), FIELDER_STATE_STOPPED);
    Fielder_ChangeState(Role(PLAYER_ROLE_PITCHER), FIELDER_STATE_TURN);
    // The pitcher is brought to NULL by way of TURN before the clearing. Clearing him is then a
    // repeat, and his previous state must stay TURN and not become NULL.
    Fielder_ChangeState(Role(PLAYER_ROLE_PITCHER), FIELDER_STATE_NULL);
    Fielder_ClearAllFielderStates();
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        EXPECT_EQ(Role(iRole)->pfielder->cState.eState, FIELDER_STATE_NULL) << iRole;
    }
    // For these two the clearing is a real change, so the state they were in becomes the previous
    // one.
    EXPECT_EQ(Role(PLAYER_ROLE_RIGHTFIELD)->pfielder->cState.ePreviousState, FIELDER_STATE_STOPPED);
    EXPECT_EQ(Role(PLAYER_ROLE_SHORTSTOP)->pfielder->cState.ePreviousState, FIELDER_STATE_MOVE);
    EXPECT_EQ(Role(PLAYER_ROLE_PITCHER)->pfielder->cState.ePreviousState, FIELDER_STATE_TURN);
}

// The last assignment is taken from the one being left, and only if that was not NULL. The cover
// is reset when the new assignment is neither NULL nor the last one.
TEST_F(FielderStateTest, AssignmentsRememberTheLastRealOneAndResetTheCover)
{
    Player_tPlayer* p = Role(PLAYER_ROLE_SECONDBASE);
    Fielder_tFielder* f = p->pfielder;
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_NULL);
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_COVER_SECOND);
    // READY is a marker: it survives as long as nothing resets the cover.
    f->cover.eState = FIELDERCOVER_STATE_READY;
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_COVER_SECOND);  // the same: nothing
    EXPECT_EQ(f->cover.eState, FIELDERCOVER_STATE_READY);
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_NULL);
    EXPECT_EQ(f->eLastAssignment, FIELDER_ASSIGNMENT_COVER_SECOND);
    // Back to the last one keeps the cover; NULL never becomes the last one.
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_COVER_SECOND);
    EXPECT_EQ(f->cover.eState, FIELDERCOVER_STATE_READY);
    EXPECT_EQ(f->eLastAssignment, FIELDER_ASSIGNMENT_COVER_SECOND);
    // TAG differs from the last assignment, so the cover is dropped. The last one is still
    // COVER_SECOND, because that is what he is leaving; TAG itself would be remembered only on the
    // next change.
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_TAG);
    EXPECT_EQ(f->eLastAssignment, FIELDER_ASSIGNMENT_COVER_SECOND);
    EXPECT_EQ(f->cover.eState, FIELDERCOVER_STATE_NULL);
    EXPECT_EQ(Fielder_GetAssignmentFromBase(BASE_THIRD), FIELDER_ASSIGNMENT_COVER_THIRD);
    EXPECT_EQ(Fielder_GetAssignmentFromBase(BASE_HOME), FIELDER_ASSIGNMENT_COVER_HOME);
}

TEST_F(FielderStateTest, SelectionResetsTheNewFielderAndIsIgnoredInTheDerby)
{
    // Starting from nobody makes the selection below a real change, since choosing the man already
    // selected does nothing.
    Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_NULL);
    Fielder_tFielder* f = Role(PLAYER_ROLE_LEFTFIELD)->pfielder;
    f->boolThrow = f->boolDive = f->boolJump = 1;
    // The timer and the three flags start non-zero so that their reset can be seen.
    Fielder_fielders.iSelectedFielderTimer = 77;
    Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_LEFTFIELD);
    EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, PLAYER_ROLE_LEFTFIELD);
    EXPECT_EQ(f->boolThrow + f->boolDive + f->boolJump, 0);
    EXPECT_EQ(f->eSelectedFielderMode, FIELDER_SELECTEDFIELDERMODE_SHAG);
    EXPECT_FLOAT_EQ(f->fAutoPilot, 0.1f);
    EXPECT_EQ(Fielder_fielders.iSelectedFielderTimer, 0);
    // Selecting him again changes nothing.
    Fielder_fielders.iSelectedFielderTimer = 12;
    Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_LEFTFIELD);
    EXPECT_EQ(Fielder_fielders.iSelectedFielderTimer, 12);
    // None: -1 stored, no fielder touched.
    f->boolThrow = 1;
    Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_NULL);
    EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, PLAYER_ROLE_NULL);
    EXPECT_EQ(f->boolThrow, 1);
    // The home-run challenge never changes it.
    m_settings.iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    // The selection is still empty from the step before, so a derby that let the call through
    // would show the centre fielder here.
    Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_CENTERFIELD);
    EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, PLAYER_ROLE_NULL);
    m_settings.iMode = PRDB_GAMEMODE_EXHIBITION;
}

// The expected ratings are worked out again from the same modified attributes, so the test pins
// the scaling and not any one player's numbers.
TEST_F(FielderStateTest, RatingsComeFromTheFieldingAttributesAtHisPosition)
{
    for (int iRole : {PLAYER_ROLE_CATCHER, PLAYER_ROLE_SHORTSTOP, PLAYER_ROLE_CENTERFIELD})
    {
        Player_tPlayer* p = Role(iRole);
        Fielder_Init(p);
        const Fielder_tFielder* f = p->pfielder;
        auto attribute = [&](Stats_tFieldAttrType e)
        { return float(Stats_GetModifiedFieldAttribute(p->pstats, e, p->iPosition, 1, 0)); };
        const float fRange = attribute(Stats_kFieldAttrType_Range) / 100.0f;
        // Outfielders start from a higher floor. With a range of 50 the multiplier is 0.8 + 0.2 ×
        // 0.5 = 0.9 for the catcher or shortstop and 1.0 for the centre fielder.
        const float fLow = iRole == PLAYER_ROLE_CENTERFIELD ? 0.9f : 0.8f;
        EXPECT_NEAR(f->fRunSpeedMultiplier, fLow + 0.2f * fRange, 1e-5f) << iRole;
        // Catching moves the two rates only a little: at 80 the gather rate is 0.94 + 0.04 = 0.98
        // and the receive rate 0.97 + 0.0216 = 0.9916.
        EXPECT_NEAR(f->fGatherFieldingRate,
                    0.94f + 0.05f * attribute(Stats_kFieldAttrType_Catching) / 100.0f, 1e-5f);
        EXPECT_NEAR(f->fReceiveFieldingRate,
                    0.97f + 0.027f * attribute(Stats_kFieldAttrType_Catching) / 100.0f, 1e-5f);
        EXPECT_NEAR(f->fThrowSpeed, attribute(Stats_kFieldAttrType_ArmStrength) / 100.0f, 1e-5f);
        EXPECT_NEAR(f->fThrowAccuracy, attribute(Stats_kFieldAttrType_Accuracy) / 100.0f, 1e-5f);
        // Any throwing hand other than 'R' counts as left-handed.
        EXPECT_EQ(f->boolLeftHanded, p->pstats->cGEN_THROWS != 'R' ? 1 : 0);
        EXPECT_EQ(f->eAssignment, FIELDER_ASSIGNMENT_NULL);
    }
}

TEST_F(FielderStateTest, TheReactionDelayIsDrawnOnEnteringSetAndThePitchersIsNone)
{
    // The delay is drawn at random, so the bounds are tried twenty times.
    for (int iTry = 0; iTry < 20; ++iTry)
    {
        for (int iRole : {PLAYER_ROLE_PITCHER, PLAYER_ROLE_THIRDBASE})
        {
            Player_tPlayer* p = Role(iRole);
            p->pfielder->iReactionTimer = -1;
            // Going through IDLE makes the change to SET a real entry, which is what triggers the
            // draw.
            Char_ChangeState(p->pcharacter, CHAR_STATE_IDLE);
            Char_ChangeState(p->pcharacter, CHAR_STATE_SET);
            Fielder_Update(p);
            const int iRange = Stats_GetModifiedFieldAttribute(
                p->pstats, Stats_kFieldAttrType_Range, p->iPosition, 1, 0);
            if (iRole == PLAYER_ROLE_PITCHER)
            {
                EXPECT_EQ(p->pfielder->iReactionTimer, 0);
            }
            else
            {
                EXPECT_GE(p->pfielder->iReactionTimer, 0);
                // A better range shortens the longest delay: a range of 50 allows up to 100 × 44 /
                // 100 = 44 frames, a range of 100 only 22.
                EXPECT_LE(p->pfielder->iReactionTimer, (150 - iRange) * 44 / 100);
            }
            // Not drawn again on a later frame in SET.
            p->pfielder->iReactionTimer = -5;
            // A state frame past the entry must leave the timer alone. The marker of -5 cannot be
            // mistaken for a drawn delay, which is never negative.
            p->pcharacter->iStateFrame = 3;
            Fielder_Update(p);
            EXPECT_EQ(p->pfielder->iReactionTimer, -5);
        }
    }
}

TEST_F(FielderStateTest, AtThreeOutsFieldersWalkOffUnlessTaggingOrBlockingThePlate)
{
    Game_game.iOuts = 3;
    Player_tPlayer* p = Role(PLAYER_ROLE_FIRSTBASE);
    Char_ChangeState(p->pcharacter, CHAR_STATE_FIELD);
    Fielder_Update(p);
    EXPECT_EQ(p->pcharacter->iState, CHAR_STATE_TODUGOUT);
    // The walk-off starts with a delay of 30 to 59 frames, held in the behaviour timer.
    EXPECT_GE(p->pfielder->iBehaviorTimer, 30);
    EXPECT_LE(p->pfielder->iBehaviorTimer, 59);

    Player_tPlayer* ptag = Role(PLAYER_ROLE_SECONDBASE);
    Char_ChangeState(ptag->pcharacter, CHAR_STATE_TAGCOLLISION);
    Fielder_Update(ptag);
    EXPECT_EQ(ptag->pcharacter->iState, CHAR_STATE_TAGCOLLISION);

    Player_tPlayer* pcatcher = Role(PLAYER_ROLE_CATCHER);
    Char_ChangeState(pcatcher->pcharacter, CHAR_STATE_FIELD);
    // He is in the same FIELD state that sent the first baseman off, so it is the plate-blocking
    // motion alone that keeps him.
    Char_StartMotion(pcatcher->pcharacter, Mot_motion_F_CoverBaseToBlockPlate);
    Fielder_Update(pcatcher);
    EXPECT_EQ(pcatcher->pcharacter->iState, CHAR_STATE_FIELD);
    Game_game.iOuts = 0;
}

TEST_F(FielderStateTest, TheWalkOffDelayIsWrappedBeforeItIndexesTheIdleTable)
{
    Player_tPlayer* p = Role(PLAYER_ROLE_LEFTFIELD);
    Game_game.iState = GAME_STATE_STARTNEWPLAY;
    Char_ChangeState(p->pcharacter, CHAR_STATE_STEPOUT);
    // The timers are values the walk-off delay can leave behind (45, 59), the last step of the
    // table (13) and a negative one, since the idle code uses the same field as its step counter.
    for (int iTimer : {45, 59, 13, -3})
    {
        // The loop is started again on each pass, so the idle motion checked at the end belongs to
        // this timer.
        Char_StartMotion(p->pcharacter, Mot_motion_F_WOBallLoop);
        p->pfielder->iBehaviorTimer = iTimer;
        Game_game.iStateFrame = 1000;  // past every idle moment
        Fielder_Update(p);
        // The remainder of a negative number is negative in C++, hence the second wrap: -3 gives
        // -3, then 11, and the counter moves on to 12. 45 and 59 both give step 3 and leave 4,
        // while 13 wraps round to 0.
        const int iStep = ((iTimer % 14) + 14) % 14;
        EXPECT_EQ(p->pfielder->iBehaviorTimer, (iStep + 1) % 14) << iTimer;
        EXPECT_EQ(p->pcharacter->eMotion, Mot_motion_F_WOBallToIdle);
    }
}
}  // namespace
