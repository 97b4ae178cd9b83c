// The batter: his side and spot in the box, the stride, swings, check swings, avoiding and
// taking pitches, the critique, the pitch history, the batting order, and one whole at-bat
// against a scripted pitcher.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "src/anim/Bat.h"
#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "src/shell/Hud.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsDB.h"
#include "tests/game/GameTestKit.h"

namespace
{

// Drives the batter frame by frame without running the rest of the game. A test first writes one
// moment by hand (game state, ball position, team command, character state and animation), then
// calls Step and reads back his state, animation, flags and the published events. Step calls
// neither the ball's movement nor the state machine, so the ball and the game state stay where the
// test put them, and a state he asks for waits in iStateChangeRequest until a test applies it.
class BatterTest : public GameTest
{
protected:
    // The base fixture has to be up before the role table is read. A failed ASSERT here ends the
    // set-up and gtest then skips the test body, which is why B() can dereference pbatter without
    // a check of its own.
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));
        m_pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        ASSERT_NE(m_pbatter, nullptr);
        ASSERT_NE(m_pbatter->pbatter, nullptr);
        m_pitcherFielder = Player_applayer[PLAYER_ROLE_PITCHER]->pfielder;
        // Clears what could make him act on his own in a test's first frame: leftover commands of
        // both teams, an ordered plunk and a recorded hit batter. The fixed seed makes the random
        // draws that follow repeat from run to run.
        Team_pteamOffense->command = {};
        Team_pteamDefense->command = {};
        Team_pteamDefense->pitcher.boolPlunkBatter = 0;
        Ball_ballGame.boolPitchHitBatter = 0;
        Rand_srand(11);
    }

    Batter_tBatter& B()
    {
        return *m_pbatter->pbatter;
    }
    Char_tCharacter& C()
    {
        return *m_pbatter->pcharacter;
    }

    // The game's state as the state machine would leave it on its iFrame-th frame.
    static void InState(Game_enumState eState, int iFrame = 5)
    {
        Game_game.iState = eState;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Game_game.iStateFrame = iFrame;
        Game_game.fStateTime = static_cast<float>(iFrame) * GAME_FRAME_TIME;
    }
    // Enters the state through the state machine (its entry actions run).
    static void Enter(Game_enumState eState)
    {
        Game_RequestStateChange(eState);
        Game_ApplyStateChangeRequest();
    }
    // The batter in a character state, playing an animation.
    void Put(Char_enumState eState, int eAnim, int iStateFrame = 3)
    {
        Char_ChangeState(&C(), eState);
        Char_StartAnimWithMirror(&C(), static_cast<Motion_eAnim>(eAnim), B().boolLeftHanded);
        C().iStateFrame = iStateFrame;
    }
    // Frames of the batter against the scripted game: his update, then the characters'
    // animation step, the clocks.
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            Game_UpdateTopOfFrameInitAnimation();
            Batter_Update(m_pbatter);
            Char_UpdateCharacters(GAME_FRAME_TIME);
            ++Game_game.iStateFrame;
            Game_game.fStateTime += GAME_FRAME_TIME;
            ++Game_game.iGameFrame;
        }
    }
    // Frames until the batter's character is in the state (at most iLimit).
    bool StepUntil(Char_enumState eState, int iLimit = 200)
    {
        for (int i = 0; i < iLimit && C().iState != eState; ++i)
        {
            Step();
        }
        return C().iState == eState;
    }
    // The ball on the line from the mound to the plate, at that distance (feet) along it.
    static void BallAt(float fDistance, float fZ = 3.0f)
    {
        // Both coordinates are equal on this line, and its direction is (0.7071, 0.7071), so the
        // distance along it is 0.7071 * (f + f). For 45 ft, f is 31.82, and 0.7071 * 63.64 gives
        // 45 again.
        const float f = fDistance / (2.0f * 0.7071f);
        Ball_ballGame.vectorPosition = {f, f, fZ};
    }
    // The swing target at a point in zone units.
    void Target(float fAcross, float fHeight)
    {
        Pitcher_ConvertStrikeZoneToTarget(fAcross, fHeight, 0.7071f, &B().vectorSwingTarget);
    }
    // The command stays in force over later steps until a test writes another, which is why tests
    // send TEAM_COMMAND_NULL once the swing has started.
    void Command(Team_eCommand eCommand, int eSwingType = BATTER_SWINGTYPE_CONTACT)
    {
        Team_pteamOffense->command.eCommand = eCommand;
        Team_pteamOffense->command.eSwingType = static_cast<uint8_t>(eSwingType);
    }
    // Changes only the pitcher's flag. A batter's side that depends on it is not worked out again
    // until Batter_NewAtBat or Batter_AjustForPitcher runs, so tests that rely on the side call
    // one of those afterwards.
    void PitcherThrowsLeft(bool bLeft)
    {
        m_pitcherFielder->boolLeftHanded = bLeft ? 1 : 0;
    }

    Player_tPlayer* m_pbatter = nullptr;
    Fielder_tFielder* m_pitcherFielder = nullptr;
};

// Goes through the three kinds of handedness against both pitcher's hands. Only the switch hitter
// reacts to the pitcher, taking the side opposite to the throwing hand; the others keep their own
// side.
TEST_F(BatterTest, BattingSideSpotAndFacingByHandAgainstThePitchersHand)
{
    const struct
    {
        int iHandedness;
        bool bPitcherLeft;
        int boolLeftHanded;
    } cases[] = {
        {PLAYER_HANDEDNESS_RIGHT, false, 0},        {PLAYER_HANDEDNESS_RIGHT, true, 0},
        {PLAYER_HANDEDNESS_LEFT, false, 1},         {PLAYER_HANDEDNESS_LEFT, true, 1},
        {PLAYER_HANDEDNESS_AMBIDEXTROUS, false, 1}, {PLAYER_HANDEDNESS_AMBIDEXTROUS, true, 0},
    };
    for (const auto& c : cases)
    {
        B().iHandedness = static_cast<uint8_t>(c.iHandedness);
        PitcherThrowsLeft(c.bPitcherLeft);
        Batter_NewAtBat(m_pbatter);
        SCOPED_TRACE(testing::Message()
                     << "hand " << c.iHandedness << " vs left " << c.bPitcherLeft);
        EXPECT_EQ(B().boolLeftHanded, c.boolLeftHanded);
        EXPECT_EQ(C().iState, CHAR_STATE_STARTNEWPLAY);
        EXPECT_EQ(C().eMotion, Mot_motion_B_StepIn);
        // A switch hitter against a left-hander bats right: not mirrored, in the right box.
        EXPECT_EQ(C().boolMirroredAnim, c.boolLeftHanded);
        // The two boxes mirror each other in the line x = y, which runs from the plate to the
        // mound, so the left-hander's spot is the right-hander's with x and y swapped. The same
        // mirror turns a direction d into 90 degrees minus d: -40 degrees (-0.6981317) becomes 130
        // degrees (2.268928).
        const float fX = c.boolLeftHanded ? 2.6f : -1.4f;
        const float fY = c.boolLeftHanded ? -1.4f : 2.6f;
        EXPECT_FLOAT_EQ(C().vectorPosition.fX, fX);
        EXPECT_FLOAT_EQ(C().vectorPosition.fY, fY);
        EXPECT_FLOAT_EQ(C().vectorPosition.fZ, -0.05f);
        EXPECT_FLOAT_EQ(C().fDirection, c.boolLeftHanded ? 2.268928f : -0.6981317f);
    }
}

TEST_F(BatterTest, NewAtBatClearsTheCountAndPublishesThePlay)
{
    // Leaves a full count, set flags and four pitches behind, so the zeros checked below can only
    // come from Batter_NewAtBat. The four pitches are not lost: they move to iPitchesLastAtBat.
    Game_game.iBalls = 3;
    Game_game.iStrikes = 2;
    B().boolStruckOut = B().boolSwung = B().boolMadeContact = 1;
    B().iPitchesThisAtBat = 4;
    B().swingcritique.boolTooHigh = 1;
    s_events.clear();
    Batter_NewAtBat(m_pbatter);
    EXPECT_EQ(Game_game.iBalls, 0);
    EXPECT_EQ(Game_game.iStrikes, 0);
    EXPECT_EQ(B().boolStruckOut + B().boolSwung + B().boolMadeContact, 0);
    EXPECT_EQ(B().iPitchesLastAtBat, 4);
    EXPECT_EQ(B().iPitchesThisAtBat, 0);
    EXPECT_EQ(B().swingcritique.boolTooHigh, 0);
    ASSERT_EQ(Of(EVENT_TYPE_play).size(), 1u);
    EXPECT_EQ(Of(EVENT_TYPE_play)[0].i1, Team_pteamOffense->boolHomeTeam & 0xFF);
    EXPECT_EQ(Of(EVENT_TYPE_play)[0].i2, m_pbatter->iPosition);
    // The hot-zone panel shows the last at-bat's pitches until this one has any.
    Batter_ShowPitchHistory();
    // The new at-bat has no pitch yet, so the panel gets the old count of 4 with the same history
    // array. That works only while the old entries stay in the array until the new at-bat writes
    // over them.
    EXPECT_EQ(Hud_GetHotZonePitches(), 4);
    EXPECT_EQ(Hud_GetHotZoneHistory(), B().apitchhistory);
}

TEST_F(BatterTest, StartNewPlayCrouchesHimInTheBoxAndSets)
{
    // He starts in a box ritual animation, not in a crouch, so the step has a reason to start one.
    // The low crouch style selects the _L variant of the crouch motion.
    Put(CHAR_STATE_STARTNEWPLAY, Mot_anim_bpboxritual02);
    InState(GAME_STATE_STARTNEWPLAY);
    B().iCrouchStyle = BATTER_CROUCHSTYLE_LOW;
    B().boolSubstitute = 1;
    Step();
    EXPECT_EQ(C().iState, CHAR_STATE_SET);
    EXPECT_EQ(C().eMotion, Mot_motion_B_Crouch_L);
    EXPECT_EQ(B().boolSubstitute, 0);
    // Once crouched in the box the crouch is not started again.
    Char_SetAnimUnitTime(&C(), 0.5f);
    Step();
    EXPECT_GT(Char_GetAnimUnitTime(&C()), 0.4f);
    // The crouch ends in his waggle (SET, before the delivery).
    InState(GAME_STATE_SET);
    EXPECT_TRUE(StepUntil(CHAR_STATE_SET));
    Step(40);
    EXPECT_EQ(C().eAnim, B().iWaggleAnim);
}

// A swing command before the delivery gives a practice swing rather than a real one. When the
// delivery starts he returns to the waggle only if the unit time is below 0.5; from exactly 0.5 on
// the practice swing plays out.
TEST_F(BatterTest, PracticeSwingIsCutOffByTheDeliveryOnlyInItsFirstHalf)
{
    const struct
    {
        float fUnitTime;
        bool bCutOff;
    } cases[] = {{0.2f, true}, {0.49f, true}, {0.5f, false}, {0.8f, false}};
    B().iCrouchStyle = BATTER_CROUCHSTYLE_MEDIUM;
    for (const auto& c : cases)
    {
        Put(CHAR_STATE_SET, Mot_anim_bpwaghi2waglow);
        InState(GAME_STATE_SET);
        Command(TEAM_COMMAND_SWING);
        Step();
        // The command is withdrawn before the state becomes DELIVER, so the next step tests only
        // the cut-off and not a swing command that is still held.
        Command(TEAM_COMMAND_NULL);
        ASSERT_EQ(C().eMotion, Mot_motion_B_PracticeSwing_M);
        Char_SetAnimUnitTime(&C(), c.fUnitTime);
        // At 60 ft the ball is outside the 45 ft stride distance, so a stride cannot replace the
        // animation that is compared below.
        BallAt(60.0f);
        InState(GAME_STATE_DELIVER);
        Step();
        EXPECT_EQ(C().eAnim == B().iWaggleAnim, c.bCutOff) << c.fUnitTime;
    }
}

// The distance test is strict: 44.99 ft starts the stride and 45.0 ft does not, in PITCH and in
// DELIVER alike. The step command starts it from farther out, 60 ft here, but only once the
// delivery has begun; in SET neither the command nor a near ball moves him.
TEST_F(BatterTest, StridesWithTheBallInsideFortyFiveFeetOrOnTheStepCommand)
{
    const struct
    {
        Game_enumState eState;
        float fDistance;
        Team_eCommand eCommand;
        bool bSteps;
    } cases[] = {
        {GAME_STATE_PITCH, 44.99f, TEAM_COMMAND_NULL, true},
        {GAME_STATE_PITCH, 45.0f, TEAM_COMMAND_NULL, false},
        {GAME_STATE_DELIVER, 44.99f, TEAM_COMMAND_NULL, true},
        {GAME_STATE_DELIVER, 60.0f, TEAM_COMMAND_STEP, true},
        {GAME_STATE_SET, 44.0f, TEAM_COMMAND_STEP, false},
    };
    for (const auto& c : cases)
    {
        // Puts him back in the waggle for each row, as a stride started by the row before would
        // otherwise leave him in STEP and make the next result meaningless.
        Put(CHAR_STATE_SET, B().iWaggleAnim);
        InState(c.eState);
        BallAt(c.fDistance);
        Command(c.eCommand);
        Step();
        EXPECT_EQ(C().iState == CHAR_STATE_STEP, c.bSteps)
            << "state " << int{c.eState} << " at " << c.fDistance;
    }
    // The power step comes with a power rating of 0.3 against the pitcher's hand.
    PitcherThrowsLeft(false);
    B().iCrouchStyle = BATTER_CROUCHSTYLE_HIGH;
    for (const float fPower : {0.29f, 0.3f})
    {
        // The pitcher was just set to throw right, so the rating read is the one against
        // right-handers. The limit is inclusive: 0.3 gives the power step, 0.29 the ordinary one.
        B().attributesVsRightHandedPitcher.fPower = fPower;
        Put(CHAR_STATE_SET, B().iWaggleAnim);
        InState(GAME_STATE_PITCH);
        // 30 ft is well inside the stride distance, so both ratings produce a stride and only the
        // choice of animation differs.
        BallAt(30.0f);
        Command(TEAM_COMMAND_NULL);
        Step();
        EXPECT_EQ(C().eAnim, fPower >= 0.3f ? Mot_anim_bpprwaghistep : Mot_anim_bpwaghistep);
    }
}

// Both limits must hold for a swing to be held up: state frame 18 or lower and the ball at least 5
// ft away. Frame 19 at 20 ft is too late, and so is frame 5 with the ball at 4.99 ft.
TEST_F(BatterTest, CheckSwingOnlyInTheFirstNineteenFramesAndWithTheBallFiveFeetOut)
{
    const struct
    {
        int iStateFrame;
        float fDistance;
        bool bChecks;
    } cases[] = {
        {18, 20.0f, true}, {19, 20.0f, false}, {0, 20.0f, true}, {5, 5.0f, true}, {5, 4.99f, false},
    };
    for (const auto& c : cases)
    {
        Put(CHAR_STATE_SWING, Mot_anim_bsswing_zone5, c.iStateFrame);
        // A swing under way has this flag set. Checking it takes the swing back and clears the
        // flag, while a check that comes too late leaves it at 1, so the pitch still counts as
        // swung at.
        B().boolSwung = 1;
        InState(GAME_STATE_PITCH);
        BallAt(c.fDistance);
        Command(TEAM_COMMAND_CHECKSWING);
        Step();
        SCOPED_TRACE(testing::Message() << "frame " << c.iStateFrame << " at " << c.fDistance);
        EXPECT_EQ(C().iState == CHAR_STATE_CHECK, c.bChecks);
        EXPECT_EQ(B().boolSwung, c.bChecks ? 0 : 1);
    }
}

TEST_F(BatterTest, APitchAtHimIsAvoidedWithFewerThanThreeBallsAndAPlunkAlwaysHits)
{
    const struct
    {
        int iBalls;
        bool bPlunk;
        float fAcross;
        Char_enumState eExpected;
    } cases[] = {
        {2, false, -2.0f, CHAR_STATE_AVOID}, {3, false, -2.0f, CHAR_STATE_STEP},
        {0, false, -1.0f, CHAR_STATE_STEP},  {3, true, -2.0f, CHAR_STATE_DROPBAT},
        {0, true, 0.0f, CHAR_STATE_DROPBAT},
    };
    PitcherThrowsLeft(false);
    B().iHandedness = PLAYER_HANDEDNESS_RIGHT;
    // His side has to be worked out before the cases run, since it decides which sign of the
    // across value is towards his body.
    Batter_AjustForPitcher(m_pbatter);
    for (const auto& c : cases)
    {
        Put(CHAR_STATE_STEP, Mot_anim_bpwaghistep);
        InState(GAME_STATE_PITCH);
        Command(TEAM_COMMAND_NULL);
        Game_game.iBalls = c.iBalls;
        Team_pteamDefense->pitcher.boolPlunkBatter = c.bPlunk ? 1 : 0;
        // 13 ft out, coming straight at the plate along the line from the mound, crossing at
        // the given across and at the middle of his zone.
        Vector3_tVector at;
        Pitcher_ConvertStrikeZoneToTarget(c.fAcross, 0.0f, 0.0f, &at);
        Ball_ballGame.vectorUnitVelocity = {-0.7071f, -0.7071f, 0.0f};
        // The ball is moved back from its crossing point against its direction of flight: 13 -
        // 1.417 is 11.583 ft, or 8.19 ft on each of x and y. Flying on from there with the given
        // unit velocity, it passes through the chosen point again.
        const float fBack = 13.0f - 1.417f;
        Ball_ballGame.vectorPosition = {at.fX + 0.7071f * fBack, at.fY + 0.7071f * fBack, at.fZ};
        // The distance is a separate field that Step does not recompute, so it has to be written
        // by hand to agree with the position.
        Ball_ballGame.fXYDistanceFromHome = 13.0f;
        s_events.clear();
        Step();
        SCOPED_TRACE(testing::Message() << c.iBalls << " balls, plunk " << c.bPlunk);
        EXPECT_EQ(C().iState, c.eExpected);
        // The event belongs to the dodge alone: neither staying in the stride nor being hit may
        // publish it.
        EXPECT_EQ(Of(EVENT_TYPE_avoidHitByPitch).size(), c.eExpected == CHAR_STATE_AVOID ? 1u : 0u);
    }
    Team_pteamDefense->pitcher.boolPlunkBatter = 0;
}

// With the pitch at the centre of the zone, the target alone decides whether the swing is bad. A
// bad swing with fewer than two strikes plays one of the missed-ball animations, picked by the
// target's row and column. With two strikes the same target gives an ordinary zone swing, as the
// first two rows show.
TEST_F(BatterTest, ABadSwingMissesWithFewerThanTwoStrikesAndSwingsTheZoneWithTwo)
{
    Team_pteamDefense->pitcher.vectorStrikeZoneLocation = {0.0f, 0.0f};
    PitcherThrowsLeft(false);
    B().iHandedness = PLAYER_HANDEDNESS_RIGHT;
    Batter_AjustForPitcher(m_pbatter);
    const struct
    {
        float fAcross, fHeight;
        int iStrikes;
        int eAnim;
    } cases[] = {
        {-2.0f, 0.0f, 0, Mot_anim_bsmissball7},    // far inside, middle row
        {-2.0f, 0.0f, 2, Mot_anim_bsswing_zone4},  // two strikes: a zone swing
        {0.0f, 3.5f, 1, Mot_anim_bsmissball2},     // high over the plate
        {1.6f, -0.5f, 0, Mot_anim_bsmissball10},   // -0.5 belongs to the row above -0.9
        {0.0f, 0.2f, 0, Mot_anim_bsswing_zone5},   // a good swing
        {0.95f, 3.2f, 0, Mot_anim_bsmissball4},    // the top row's last column
        {0.85f, -3.2f, 0, Mot_anim_bsmissball14},  // the bottom row's fourth
    };
    for (const auto& c : cases)
    {
        Put(CHAR_STATE_STEP, Mot_anim_bpwaghistep);
        InState(GAME_STATE_PITCH);
        // The ball's position only has to be one at which a swing is accepted. How good the swing
        // is follows from the target and the stored pitch location, not from where the ball is
        // now.
        BallAt(30.0f);
        Game_game.iStrikes = c.iStrikes;
        Target(c.fAcross, c.fHeight);
        Command(TEAM_COMMAND_SWING, BATTER_SWINGTYPE_CONTACT);
        // The log is emptied for each case, so the count of one below means one event for this
        // swing and not a total over the table.
        s_events.clear();
        Step();
        SCOPED_TRACE(testing::Message()
                     << c.fAcross << ", " << c.fHeight << " with " << c.iStrikes << " strikes");
        EXPECT_EQ(C().iState, CHAR_STATE_SWING);
        EXPECT_EQ(C().eAnim, c.eAnim);
        EXPECT_EQ(B().boolSwung, 1);
        EXPECT_EQ(Of(EVENT_TYPE_swing).size(), 1u);
    }
    // A power swing plays the power zone swing.
    Put(CHAR_STATE_STEP, Mot_anim_bpwaghistep);
    InState(GAME_STATE_PITCH);
    Target(0.8f, 0.8f);
    // The pitch is moved onto the target, so the swing has no error at all. That makes it a good
    // swing whatever the strike count, and the power type alone switches it to the power set of
    // zone animations.
    Team_pteamDefense->pitcher.vectorStrikeZoneLocation = {0.8f, 0.8f};
    Command(TEAM_COMMAND_SWING, BATTER_SWINGTYPE_POWER);
    Step();
    EXPECT_EQ(C().eAnim, Mot_anim_bsprswing_zone3);
    EXPECT_EQ(B().eSwingType, BATTER_SWINGTYPE_POWER);
}

// The limit is 1.5 zone units across, inclusive, with the height counted at half. A height error
// of 2.99 weighs 1.495 and is still good, while 3.1 weighs 1.55 and is bad. The side matters only
// for naming the fault: 1.51 across is too far outside for a right-hander and too far inside for a
// left-hander.
TEST_F(BatterTest, BadSwingBoundaryAndCritique)
{
    const struct
    {
        bool bLeft;
        float fPitchAcross, fPitchHeight, fTargetAcross, fTargetHeight;
        int iBad;
        // A pointer to the critique flag the row expects. It is null for good swings, which must
        // raise none.
        int Batter_tSwingCritique::*pFlag;
    } cases[] = {
        {false, 0.0f, 0.0f, 1.5f, 0.0f, 0, nullptr},   // exactly 1.5 across: good
        {false, 0.0f, 0.0f, 0.0f, 2.99f, 0, nullptr},  // height weighs half
        {false, 0.0f, 0.0f, 1.51f, 0.0f, 1, &Batter_tSwingCritique::boolTooOutside},
        {false, 0.0f, 0.0f, -1.51f, 0.0f, 1, &Batter_tSwingCritique::boolTooInside},
        {true, 0.0f, 0.0f, 1.51f, 0.0f, 1, &Batter_tSwingCritique::boolTooInside},
        {false, 0.0f, 0.0f, 0.0f, 3.1f, 1, &Batter_tSwingCritique::boolTooHigh},
        {false, 0.0f, 0.0f, 0.0f, -3.1f, 1, &Batter_tSwingCritique::boolTooLow},
    };
    for (const auto& c : cases)
    {
        B().boolLeftHanded = c.bLeft ? 1 : 0;
        // The critique is cleared before each case, because the sum below expects exactly one flag
        // for a bad swing and would also count one left from the row before.
        Batter_ResetCritique();
        Team_pteamDefense->pitcher.vectorStrikeZoneLocation = {c.fPitchAcross, c.fPitchHeight};
        Target(c.fTargetAcross, c.fTargetHeight);
        SCOPED_TRACE(testing::Message() << "target " << c.fTargetAcross << ", " << c.fTargetHeight);
        EXPECT_EQ(Batter_CheckForBadSwing(m_pbatter), c.iBad);
        const Batter_tSwingCritique& k = B().swingcritique;
        EXPECT_EQ(k.boolTooHigh + k.boolTooLow + k.boolTooInside + k.boolTooOutside, c.iBad);
        if (c.pFlag != nullptr)
        {
            EXPECT_EQ(k.*c.pFlag, 1);
        }
    }
    // One-button batting never swings badly.
    Team_pteamOffense->poptions->eBattingControl = GAME_ONEBUTTON_HITTING;
    EXPECT_EQ(Batter_CheckForBadSwing(m_pbatter), 0);
    Team_pteamOffense->poptions->eBattingControl = GAME_STANDARD_HITTING;
}

TEST_F(BatterTest, PitchHistoryKeepsNineEntriesAndTheMatrixCountsOn)
{
    Batter_NewAtBat(m_pbatter);
    // The at-bat's own count starts at 0 through Batter_NewAtBat. The history total and the matrix
    // run on across at-bats, so the test zeroes them itself to get exact sums.
    B().iPitchesInHistory = 0;
    for (float& f : B().fPitchHistoryMatrix)
    {
        f = 0.0f;
    }
    // A called strike beyond the corner is drawn on the zone's edge.
    B().boolSwung = 0;
    Ball_ballGame.boolStrike = 1;
    // A called strike has to look like one on the panel, so 1.4 across is pulled in to 1.05, while
    // the height of -0.2 is within the zone and stays as it is.
    Ball_ballGame.vectorPitchLocation = {1.4f, -0.2f};
    Batter_AddToPitchHistory(0);
    EXPECT_EQ(B().apitchhistory[0].iType, BATTER_PITCHHISTORY_CALLED_STRIKE);
    EXPECT_FLOAT_EQ(B().apitchhistory[0].vectorPitchLocation.fX, 1.05f);
    EXPECT_FLOAT_EQ(B().apitchhistory[0].vectorPitchLocation.fY, -0.2f);
    // A ball just outside is pushed clear of the zone, by 1.1 to 1.3.
    Ball_ballGame.boolStrike = 0;
    Ball_ballGame.vectorPitchLocation = {1.02f, 0.4f};
    Batter_AddToPitchHistory(0);
    EXPECT_EQ(B().apitchhistory[1].iType, BATTER_PITCHHISTORY_BALL);
    // Only a range is checked, as the distance the ball is pushed out is not one fixed number. The
    // height is not touched, since the pitch missed on the across side only.
    EXPECT_GE(B().apitchhistory[1].vectorPitchLocation.fX, 1.1f);
    EXPECT_LE(B().apitchhistory[1].vectorPitchLocation.fX, 1.3f);
    EXPECT_FLOAT_EQ(B().apitchhistory[1].vectorPitchLocation.fY, 0.4f);
    // The ball counts nowhere in the matrix; the strike counts -1 in its cell.
    EXPECT_EQ(B().iPitchesInHistory, 1);
    // Swung at: a swinging strike at its own location.
    B().boolSwung = 1;
    Ball_ballGame.vectorPitchLocation = {0.1f, 0.1f};
    for (int i = 2; i < 9; ++i)
    {
        Batter_AddToPitchHistory(0);
    }
    EXPECT_EQ(B().iPitchesThisAtBat, 9);
    EXPECT_EQ(B().apitchhistory[8].iType, BATTER_PITCHHISTORY_SWINGING_STRIKE);
    const int iCell = Pitcher_ConvertToPitchLocation2D(&Ball_ballGame.vectorPitchLocation);
    // Seven swinging strikes at -1 each give -7. The called strike is not part of this sum because
    // its location falls in a different cell.
    EXPECT_FLOAT_EQ(B().fPitchHistoryMatrix[iCell], -7.0f);
    // The tenth pitch, put in play: no entry, but the matrix moves.
    const Batter_tPitchHistory last = B().apitchhistory[8];
    // The argument 1 marks a pitch put in play, which adds 1 to its cell, so -7 becomes -6. The
    // entry count stays at 9, so nothing is written past the end of the array.
    Batter_AddToPitchHistory(1);
    EXPECT_EQ(B().iPitchesThisAtBat, 9);
    EXPECT_EQ(B().apitchhistory[8].vectorPitchLocation.fX, last.vectorPitchLocation.fX);
    EXPECT_FLOAT_EQ(B().fPitchHistoryMatrix[iCell], -6.0f);
    // The total holds the called strike, the seven swinging strikes and the ball in play, nine in
    // all; the ball outside the zone is left out.
    EXPECT_EQ(B().iPitchesInHistory, 1 + 7 + 1);
}

// The zone is split in thirds each way, so 0.34 is already past the middle cell, whose edge lies
// between 0 and 0.34. A target at 1.1 in either direction belongs to no cell.
TEST_F(BatterTest, HotZoneCellOfTheTargetAndTheSweetAreaRadius)
{
    const struct
    {
        float fAcross, fHeight;
        int eCell;
    } cells[] = {
        {-0.5f, 0.5f, BATTER_HOTZONE_UPPERLEFT},    {0.0f, 0.34f, BATTER_HOTZONE_UPPERCENTER},
        {0.34f, 0.0f, BATTER_HOTZONE_MIDDLERIGHT},  {0.0f, 0.0f, BATTER_HOTZONE_MIDDLECENTER},
        {-0.34f, -0.34f, BATTER_HOTZONE_LOWERLEFT}, {0.9f, -0.9f, BATTER_HOTZONE_LOWERRIGHT},
        {1.1f, 0.0f, BATTER_HOTZONE_NONE},          {0.0f, -1.1f, BATTER_HOTZONE_NONE},
    };
    Put(CHAR_STATE_SET, B().iWaggleAnim);
    InState(GAME_STATE_SIGNALS, 10);
    for (const auto& c : cells)
    {
        Target(c.fAcross, c.fHeight);
        // The cell is worked out during the batter's update, not when the target is written, so
        // one step must run before it can be read.
        Step();
        EXPECT_EQ(B().ehotzoneTarget, c.eCell) << c.fAcross << ", " << c.fHeight;
    }
    // Radius: cursor size, swing type and contact rating against the pitcher's hand.
    PitcherThrowsLeft(true);
    B().attributesVsLeftHandedPitcher.fContact = 0.6f;
    B().attributesVsRightHandedPitcher.fBuntHit = 0.2f;
    Game_tUserOptions* poptions = Team_pteamOffense->poptions;
    const uint8_t eUserType = poptions->eUserType;
    // The first factor comes from the cursor size: 0.8 for size 0, 1.04 for size 2 and 1.16 for
    // size 3, while size 9, which is out of range, gives 1.04 as well. The computer gets 0.92
    // although its size is set to 3. A contact rating of 0.6 gives the factor 0.8, so the first
    // row is 0.64. A power swing takes a further 0.85, giving about 0.707.
    const struct
    {
        uint8_t eUserType, eCursorSize;
        Char_enumState eState;
        int eSwingType;
        float fRadius;
    } radii[] = {
        {BTN_USERTYPE_HUMAN, 0, CHAR_STATE_SET, BATTER_SWINGTYPE_CONTACT, 0.8f * 0.8f},
        {BTN_USERTYPE_HUMAN, 3, CHAR_STATE_SET, BATTER_SWINGTYPE_CONTACT, 1.16f * 0.8f},
        {BTN_USERTYPE_HUMAN, 9, CHAR_STATE_SET, BATTER_SWINGTYPE_CONTACT, 1.04f * 0.8f},
        {BTN_USERTYPE_COMPUTER, 3, CHAR_STATE_SET, BATTER_SWINGTYPE_CONTACT, 0.92f * 0.8f},
        {BTN_USERTYPE_HUMAN, 2, CHAR_STATE_SWING, BATTER_SWINGTYPE_POWER, 0.85f * 1.04f * 0.8f},
        {BTN_USERTYPE_HUMAN, 2, CHAR_STATE_BUNT, BATTER_SWINGTYPE_BUNTHIT, 1.04f * 0.6f},
    };
    for (const auto& r : radii)
    {
        poptions->eUserType = r.eUserType;
        poptions->eBattingCursorSize = r.eCursorSize;
        Put(r.eState, r.eState == CHAR_STATE_SWING ? Mot_anim_bsswing_zone5 : Mot_anim_bbuntwaggle);
        B().eSwingType = static_cast<Batter_eSwingType>(r.eSwingType);
        InState(GAME_STATE_SIGNALS, 10);
        Step();
        EXPECT_NEAR(B().fCollisionRadius, r.fRadius, 1e-5f)
            << int{r.eUserType} << " size " << int{r.eCursorSize};
    }
    // The options are reached through the team and are not the test's own copy, so the user type
    // is handed back as it was found.
    poptions->eUserType = eUserType;
}

// Frames 1..19 of the swing record where the bat in his hands is (this fixture has
// no bat instance, so it is held upright at his feet; the sweep of the drawn bat is tested with
// the sample animations); later frames leave the record alone.
TEST_F(BatterTest, TheSwingRecordTakesTheHeldBatOnEachOfItsFirstFrames)
{
    // A marker no bat held in the batter's box could produce, so an entry still at -99 was not
    // written and a changed one was.
    const Bat_Position unset = {{-99.0f, -99.0f, -99.0f}, {0.0f, 0.0f, 0.0f}};
    for (Bat_Position& p : Bat_apositionSwingRecord)
    {
        p = unset;
    }
    Put(CHAR_STATE_STEP, Mot_anim_bpwaghistep);
    Batter_RepositionBatter();
    InState(GAME_STATE_PITCH);
    BallAt(40.0f);
    Target(0.0f, 0.0f);
    Team_pteamDefense->pitcher.vectorStrikeZoneLocation = {0.0f, 0.0f};
    Command(TEAM_COMMAND_SWING);
    Step();
    Command(TEAM_COMMAND_NULL);
    ASSERT_EQ(C().iState, CHAR_STATE_SWING);
    // Runs past the last frame that records, so the loop below finds the whole record filled.
    // Index 0 is left out of the check because recording starts at state frame 1.
    Step(BAT_SWING_RECORDS);
    const Vector3_tVector at = C().vectorPosition;
    for (int i = 1; i < BAT_SWING_RECORDS; ++i)
    {
        const Bat_Position& p = Bat_apositionSwingRecord[i];
        // Exact comparison is possible because the origin is the character's own position with
        // nothing added. It also relies on his standing still during the swing, as the position is
        // read only after the steps.
        EXPECT_EQ(p.vectorOrigin.fX, at.fX) << i;
        EXPECT_EQ(p.vectorOrigin.fY, at.fY) << i;
        EXPECT_EQ(p.vectorDirection.fZ, 1.0f) << i;
    }
    for (Bat_Position& p : Bat_apositionSwingRecord)
    {
        p = unset;
    }
    Step(5);
    // He must still be swinging here. Had the swing ended, an untouched record would prove nothing
    // about the later swing frames.
    ASSERT_EQ(C().iState, CHAR_STATE_SWING);
    for (const Bat_Position& p : Bat_apositionSwingRecord)
    {
        EXPECT_EQ(p.vectorOrigin.fX, -99.0f) << "frame 20 on records nothing";
    }
}

// Follows one bunt through its stages: going to the bunt from the stance, waiting in the waggle,
// squaring to the zone of the target, and pulling back. Each change of stage waits either for the
// animation to end or for the ball to be near enough in time, not in distance.
TEST_F(BatterTest, BuntSquaresByTheTargetAndPullsBack)
{
    PitcherThrowsLeft(false);
    B().iHandedness = PLAYER_HANDEDNESS_RIGHT;
    Batter_AjustForPitcher(m_pbatter);
    // The sacrifice bunt from the stance.
    B().iCrouchStyle = BATTER_CROUCHSTYLE_OPEN;
    Put(CHAR_STATE_SET, B().iWaggleAnim);
    InState(GAME_STATE_SET);
    Command(TEAM_COMMAND_SWING, BATTER_SWINGTYPE_BUNTSAC);
    Step();
    EXPECT_EQ(C().iState, CHAR_STATE_BUNT);
    EXPECT_EQ(C().eMotion, Mot_motion_B_GoToBunt_O);
    EXPECT_EQ(B().eSwingType, BATTER_SWINGTYPE_BUNTSAC);
    // Into the bunt waggle, then square once the ball is a quarter second away.
    Char_SetAnimUnitTime(&C(), 1.0f);
    InState(GAME_STATE_PITCH);
    Ball_ballGame.fXYSpeed = 120.0f;
    Ball_ballGame.fTimeMultiplier = 1.0f;
    BallAt(50.0f);
    Step();
    EXPECT_EQ(C().eMotion, Mot_motion_B_BuntWaggle);
    EXPECT_FLOAT_EQ(B().fBuntDeadeningTime, 99.9f);
    // The target is right of centre and low, which selects zone 9. He squares by the target, and
    // the bunt then counts as a swing.
    Target(0.6f, -0.6f);
    Ball_ballGame.vectorPosition = {20.0f, 10.0f, 3.0f};  // (0.7071 x 20 + 10 - 1) / 120 = 0.19
    Step();
    EXPECT_EQ(C().eAnim, Mot_anim_bbunt_zone9);
    EXPECT_EQ(B().boolSwung, 1);
    // A ball with no speed over the ground never squares him.
    Put(CHAR_STATE_BUNT, Mot_anim_bbuntwaggle);
    Ball_ballGame.fXYSpeed = 0.0f;
    // The ball is at the plate, where distance alone would make him square. With no speed there is
    // no time to arrival to divide out, and he must stay in the waggle.
    Ball_ballGame.vectorPosition = {0.0f, 0.0f, 3.0f};
    Step();
    EXPECT_EQ(C().eMotion, Mot_motion_B_BuntWaggle);
    // Pulled back during the pitch: the slap bunt, then the loop in STEP.
    Command(TEAM_COMMAND_NULL);
    Step();
    EXPECT_EQ(C().iState, CHAR_STATE_RECOVER);
    EXPECT_EQ(C().eMotion, Mot_motion_B_SlapBunt);
    // Pulling the bat back also takes back the swing set when he squared. He ends in STEP, the
    // state from which the other tests start a swing, and not in SET.
    EXPECT_EQ(B().boolSwung, 0);
    Char_SetAnimUnitTime(&C(), 1.0f);
    Step();
    EXPECT_EQ(C().iState, CHAR_STATE_STEP);
    EXPECT_EQ(C().eMotion, Mot_motion_B_SlapBuntLoop);
}

// The order has nine slots, 0 to 8, and wraps both ways: after 8 comes 0, and before 0 comes 8.
TEST_F(BatterTest, BattingOrderAndTheDerby)
{
    Team_tTeam* poffense = Team_pteamOffense;
    poffense->iBatter = 8;
    Batter_NextBatter();
    EXPECT_EQ(poffense->iBatter, 0);
    Batter_PreviousBatter();
    EXPECT_EQ(poffense->iBatter, 8);
    // The on-deck batter is the next slot's player.
    poffense->iBatter = 2;
    const Player_tPlayer* pondeck = Batter_GetOnDeckPlayer();
    ASSERT_NE(pondeck, nullptr);
    EXPECT_EQ(pondeck->iPosition, Lineup_GetPositionFromBattingOrder(Team_Side(poffense), 3));
    // The query takes a byte offset into the ratings, and 4 is the second float, the power. The
    // value is written on the on-deck player's own record, so reading 0.7 back shows that the
    // current batter's ratings were not used.
    pondeck->pbatter->attributesVsRightHandedPitcher.fPower = 0.7f;
    PitcherThrowsLeft(false);
    EXPECT_FLOAT_EQ(Batter_GetOnDeckAttribute(4), 0.7f);
    // A strike-out puts him out once and moves the order once.
    Batter_NewAtBat(m_pbatter);
    const int iOuts = Game_game.iOuts;
    B().boolStruckOut = 1;
    s_events.clear();
    // Called twice on purpose. The second call must find the strike-out already dealt with: one
    // more out, one gotOut event, and the order moved only from 2 to 3.
    Batter_StrikeOut();
    Batter_StrikeOut();
    EXPECT_EQ(Game_game.iOuts, iOuts + 1);
    EXPECT_EQ(poffense->iBatter, 3);
    ASSERT_EQ(Of(EVENT_TYPE_gotOut).size(), 1u);
    EXPECT_EQ(Of(EVENT_TYPE_gotOut)[0].i2, PLAYER_OUTTYPE_STRIKE);
    // The derby never moves the order.
    m_settings.iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    // In the derby the same hitter stays up, so neither the order calls nor a strike-out may
    // change the slot, which still holds 3 from the part above.
    Batter_NextBatter();
    Batter_PreviousBatter();
    Batter_NewAtBat(m_pbatter);
    Batter_StrikeOut();
    EXPECT_EQ(poffense->iBatter, 3);
    // And every recovery ends in SET.
    Put(CHAR_STATE_RECOVER, Mot_anim_bsswing_zone5);
    Char_SetAnimUnitTime(&C(), 1.0f);
    InState(GAME_STATE_PITCHCATCH, 30);
    Step();
    EXPECT_EQ(C().iState, CHAR_STATE_SET);
    m_settings.iMode = PRDB_GAMEMODE_EXHIBITION;
}

// Ratings are asked for by byte offset: 0, 4, 8 and 12 name the four floats in order. An offset
// inside a float (1 or 2), just past the end (16) or far beyond it gives 0 instead of reading
// there. The left-hander's set holds different numbers from the other one, so a read from the
// wrong set would show.
TEST_F(BatterTest, AttributeQueriesAndBadInput)
{
    PitcherThrowsLeft(true);
    B().attributesVsLeftHandedPitcher = {0.1f, 0.2f, 0.3f, 0.4f};
    B().attributesVsRightHandedPitcher = {0.5f, 0.6f, 0.7f, 0.8f};
    const struct
    {
        unsigned int iSize;
        float f;
    } cases[] = {{0, 0.1f}, {4, 0.2f}, {8, 0.3f},  {12, 0.4f},
                 {1, 0.0f}, {2, 0.0f}, {16, 0.0f}, {0xFFFFFFFFu, 0.0f}};
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(Batter_GetAttribute(c.iSize), c.f) << c.iSize;
    }
    // The speed uses the second rating, the power: 115 + 35 * 0.2 is 122.
    EXPECT_FLOAT_EQ(Batter_GetDefaultBallSpeed(), 115.0f + 35.0f * 0.2f);
    // A style outside 0..110 in the record is the default style.
    for (const int iStyle : {-1, 111, 127})
    {
        // The style is stored as a signed byte, so a damaged record can hold a negative number or
        // one above 110. All three samples must give the waggle of style 0 and the same default
        // strike zone.
        m_pbatter->pstats->s8STYLE_STANCE = static_cast<int8_t>(iStyle);
        Batter_Init(m_pbatter);
        EXPECT_EQ(B().iWaggleAnim, Motion_eAnimGetSigBattingAnim(0)) << iStyle;
        EXPECT_FLOAT_EQ(B().fStrikeZoneTop, 3.917f);
        EXPECT_FLOAT_EQ(B().fStrikeZoneBottom, 1.833f);
    }
    // With the role empty every operation does nothing.
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    const int iBatter = Team_pteamOffense->iBatter;
    const int iOuts = Game_game.iOuts;
    Batter_StrikeOut();
    Batter_RepositionBatter();
    Batter_ResetCritique();
    Batter_AddToPitchHistory(1);
    Batter_ShowPitchHistory();
    Batter_Update(nullptr);
    EXPECT_EQ(Batter_GetAttribute(0), 0.0f);
    EXPECT_EQ(Batter_CheckForBadSwing(nullptr), 0);
    EXPECT_EQ(Batter_IsBuntForHit(nullptr), 0);
    EXPECT_EQ(Team_pteamOffense->iBatter, iBatter);
    EXPECT_EQ(Game_game.iOuts, iOuts);
    // The checks above are EXPECTs, which do not leave the function, so this line is reached even
    // when one fails and the role is filled again for whatever reads it next.
    Player_applayer[PLAYER_ROLE_BATTER] = m_pbatter;
}

// The defence's cancel command makes him leave the box. He changes his own character state at
// once, but the game state is only requested, so both are checked separately.
TEST_F(BatterTest, StepsOutWhenARunnerIsOffHisBaseOrThePitchIsCalledOff)
{
    Put(CHAR_STATE_SET, B().iWaggleAnim);
    InState(GAME_STATE_SET);
    BallAt(60.0f);
    Team_pteamDefense->command.eCommand = TEAM_COMMAND_PITCHCANCEL;
    s_events.clear();
    Step();
    Team_pteamDefense->command.eCommand = TEAM_COMMAND_NULL;
    EXPECT_EQ(C().iState, CHAR_STATE_STEPOUT);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_STEPOUT);
    EXPECT_EQ(Of(EVENT_TYPE_stepOut).size(), 1u);
    // A touched controller ends it: back to SET and a new play.
    Game_ApplyStateChangeRequest();
    // An idle timer of 0 stands for a controller used just now, which ends the step-out.
    Team_pteamOffense->fIdleTimer = 0.0f;
    Step();
    EXPECT_EQ(C().iState, CHAR_STATE_SET);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_STARTNEWPLAY);
}

// Two questions decide what follows a held swing or bunt: whether he was awarded a base, and if
// not, whether he struck out. A base gives DROPBAT, a strike-out TODUGOUT, and otherwise he
// recovers for the next pitch. The swing and bunt rows share the same state and differ only in the
// animation he is playing, which selects the matching follow-up.
TEST_F(BatterTest, AfterACheckSwingOrAHeldBuntTheCallDecides)
{
    PitcherThrowsLeft(false);
    B().iHandedness = PLAYER_HANDEDNESS_LEFT;
    Batter_AjustForPitcher(m_pbatter);
    const struct
    {
        bool bSwingCheck, bAwarded, bStruckOut;
        Char_enumState eState;
        int eAnim;  // -1: check the motion instead
        int eMotion;
    } cases[] = {
        {true, true, false, CHAR_STATE_DROPBAT, Mot_anim_bschckswngwlkl, -1},
        {false, true, false, CHAR_STATE_DROPBAT, Mot_anim_bbchckbuntwalkl, -1},
        {true, false, true, CHAR_STATE_TODUGOUT, Mot_anim_bschckswngstk3l, -1},
        {false, false, true, CHAR_STATE_TODUGOUT, Mot_anim_bbchckbuntoutl, -1},
        {true, false, false, CHAR_STATE_RECOVER, -1, Mot_motion_B_SwingCheckRecover},
        {false, false, false, CHAR_STATE_RECOVER, -1, Mot_motion_B_BuntCheckRecover},
    };
    for (const auto& c : cases)
    {
        // Must come before the outcome is written below, as a new at-bat clears boolStruckOut.
        Batter_NewAtBat(m_pbatter);
        Put(CHAR_STATE_CHECK, c.bSwingCheck ? Mot_anim_bsswing_zone5 : Mot_anim_bbuntcheck);
        if (c.bSwingCheck)
        {
            Char_StartMotionWithMirror(&C(), Mot_motion_B_SwingCheck, 1);
        }
        m_pbatter->pbaserunner->eAwardedBase = c.bAwarded ? BASE_FIRST : BASE_NULL;
        B().boolStruckOut = c.bStruckOut ? 1 : 0;
        // Nothing happens before the catch's third frame.
        InState(GAME_STATE_PITCHCATCH, 1);
        Step();
        ASSERT_EQ(C().iState, CHAR_STATE_CHECK);
        InState(GAME_STATE_PITCHCATCH, 2);
        Step();
        SCOPED_TRACE(testing::Message() << "swing check " << c.bSwingCheck << " awarded "
                                        << c.bAwarded << " struck out " << c.bStruckOut);
        EXPECT_EQ(C().iState, c.eState);
        if (c.eAnim >= 0)
        {
            EXPECT_EQ(C().eAnim, c.eAnim);
        }
        else
        {
            EXPECT_EQ(C().eMotion, c.eMotion);
        }
    }
}

// The target's height on the frame of the command picks the high, middle or low version, and the
// ending stays in that family. What happened to the ball decides the rest: in play on the ground
// he drops the bat and runs, caught by the catcher he misses and recovers.
TEST_F(BatterTest, BuntForAHitByTheTargetsHeightThenRunOrMiss)
{
    PitcherThrowsLeft(false);
    B().iHandedness = PLAYER_HANDEDNESS_RIGHT;
    Batter_AjustForPitcher(m_pbatter);
    const struct
    {
        float fHeight;
        int eStart;
        bool bBunted;
        int eEnd;
        Char_enumState eState;
    } cases[] = {
        {0.8f, Mot_anim_bsbfhhi, true, Mot_anim_bsbfhhihitr, CHAR_STATE_DROPBAT},
        {0.0f, Mot_anim_bsbfhmd, false, Mot_anim_bsbfhmdmissr, CHAR_STATE_RECOVER},
        {-0.8f, Mot_anim_bsbfhlw, false, Mot_anim_bsbfhlwmissr, CHAR_STATE_RECOVER},
    };
    for (const auto& c : cases)
    {
        Batter_NewAtBat(m_pbatter);
        Put(CHAR_STATE_STEP, Mot_anim_bpwaghistep);
        InState(GAME_STATE_PITCH);
        BallAt(30.0f);
        Target(0.0f, c.fHeight);
        Command(TEAM_COMMAND_SWING, BATTER_SWINGTYPE_BUNTHIT);
        Step();
        SCOPED_TRACE(testing::Message() << "height " << c.fHeight);
        EXPECT_EQ(C().iState, CHAR_STATE_BUNT);
        EXPECT_EQ(C().eAnim, c.eStart);
        EXPECT_EQ(B().eSwingType, BATTER_SWINGTYPE_BUNTHIT);
        // While it plays nothing else happens; once it ends, he runs or misses.
        InState(c.bBunted ? GAME_STATE_HITONGROUND : GAME_STATE_PITCHCATCH);
        Step();
        EXPECT_EQ(C().iState, CHAR_STATE_BUNT);
        Char_SetAnimUnitTime(&C(), 1.0f);
        Step();
        EXPECT_EQ(C().eAnim, c.eEnd);
        EXPECT_EQ(C().iState, c.eState);
        Command(TEAM_COMMAND_NULL);
    }
}

// One at-bat against a scripted pitcher: he steps in, takes a ball, swings and misses, fouls
// one off and is called out on strikes.
TEST_F(BatterTest, OneAtBatFromSteppingInToAStrikeOutLooking)
{
    Team_tTeam* poffense = Team_pteamOffense;
    const int iSlot = poffense->iBatter;
    const int iOuts = Game_game.iOuts;
    PitcherThrowsLeft(false);
    Team_pteamDefense->pitcher.vectorStrikeZoneLocation = {0.0f, 0.0f};
    Target(0.0f, 0.0f);
    s_events.clear();

    Batter_NewAtBat(m_pbatter);
    EXPECT_EQ(C().iState, CHAR_STATE_STARTNEWPLAY);
    Enter(GAME_STATE_STARTNEWPLAY);
    Step();
    EXPECT_EQ(C().iState, CHAR_STATE_SET);

    // Up to the pitch: signals, set, delivery, the stride as the ball comes within 45 ft.
    auto toThePitch = [&]()
    {
        Enter(GAME_STATE_SIGNALS);
        Step(3);
        EXPECT_EQ(C().iState, CHAR_STATE_SET);
        Enter(GAME_STATE_SET);
        Step(30);
        Enter(GAME_STATE_DELIVER);
        BallAt(55.0f);
        Step(5);
        EXPECT_EQ(C().iState, CHAR_STATE_SET);
        Enter(GAME_STATE_PITCH);
        BallAt(40.0f);
        Step();
        EXPECT_EQ(C().iState, CHAR_STATE_STEP);
    };
    // The call and the location have to be written before the state is entered, since entering
    // PITCHCATCH is what judges the pitch and moves the count.
    auto caught = [&](bool bStrike)
    {
        Ball_ballGame.boolStrike = bStrike ? 1 : 0;
        Ball_ballGame.vectorPitchLocation =
            bStrike ? Vector2_structVector{0.0f, 0.0f} : Vector2_structVector{1.6f, 0.0f};
        Enter(GAME_STATE_PITCHCATCH);
    };

    // Ball one, taken: he recovers from the stride and settles.
    toThePitch();
    caught(false);
    Step();
    EXPECT_EQ(C().iState, CHAR_STATE_RECOVER);
    // Waits until he has settled, because the next pitch expects him in SET from its first frames.
    EXPECT_TRUE(StepUntil(CHAR_STATE_SET));
    EXPECT_EQ(Game_game.iBalls, 1);

    // Strike one, swinging.
    toThePitch();
    Command(TEAM_COMMAND_SWING);
    Step();
    Command(TEAM_COMMAND_NULL);
    EXPECT_EQ(C().iState, CHAR_STATE_SWING);
    Step(10);
    // The pitch is outside the zone at 1.6 across and marked as no strike, but he swung, so it
    // counts as a strike. The count has moved by the time Enter returns, before a further step.
    caught(false);
    EXPECT_EQ(Game_game.iStrikes, 1);
    EXPECT_TRUE(StepUntil(CHAR_STATE_RECOVER));
    EXPECT_TRUE(StepUntil(CHAR_STATE_SET));

    // Strike two, fouled off: contact puts him on his way, the foul brings him back.
    toThePitch();
    Command(TEAM_COMMAND_SWING);
    Step();
    Command(TEAM_COMMAND_NULL);
    Step(8);
    B().boolMadeContact = 1;  // bat contact's part
    // Contact moves the order on straight away, so the test does that step along with the flag.
    // The foul then has to undo it, which is why the slot is compared with iSlot below.
    Batter_NextBatter();
    Enter(GAME_STATE_HITINAIR);
    EXPECT_TRUE(StepUntil(CHAR_STATE_DROPBAT));
    Coll_FoulBall(1, 0, 0);
    Game_ApplyStateChangeRequest();
    EXPECT_EQ(Game_game.iStrikes, 2);
    EXPECT_EQ(poffense->iBatter, iSlot);
    Enter(GAME_STATE_STARTNEWPLAY);
    Step();
    EXPECT_EQ(C().iState, CHAR_STATE_SET);

    // Strike three, looking: out, and the order moves on.
    toThePitch();
    caught(true);
    Step();
    EXPECT_EQ(C().iState, CHAR_STATE_TODUGOUT);
    EXPECT_EQ(C().eMotion, Mot_motion_B_NoSwingOut);
    EXPECT_EQ(Game_game.iOuts, iOuts + 1);
    // The remainder wraps slot 8 to 0, so the check holds whichever slot was up when the test
    // began.
    EXPECT_EQ(poffense->iBatter, (iSlot + 1) % 9);
    EXPECT_EQ(B().iPitchesThisAtBat, 3);  // the foul is no pitch of the history

    // Reduces the log to the kinds that tell the story of the count, in the order they were
    // published; other events may come in between without failing the test.
    std::vector<int> aeSeen;
    for (const GameTestKit_tEvent& e : s_events)
    {
        if (e.iType == EVENT_TYPE_play || e.iType == EVENT_TYPE_ball ||
            e.iType == EVENT_TYPE_swing || e.iType == EVENT_TYPE_strike ||
            e.iType == EVENT_TYPE_land || e.iType == EVENT_TYPE_gotOut)
        {
            aeSeen.push_back(e.iType);
        }
    }
    // The foul gives swing, land and strike. The third strike publishes gotOut and no strike
    // event, so only two strikes appear in the list.
    const std::vector<int> aeExpected = {EVENT_TYPE_play,   EVENT_TYPE_ball,  EVENT_TYPE_swing,
                                         EVENT_TYPE_strike, EVENT_TYPE_swing, EVENT_TYPE_land,
                                         EVENT_TYPE_strike, EVENT_TYPE_gotOut};
    EXPECT_EQ(aeSeen, aeExpected);
}

}  // namespace
