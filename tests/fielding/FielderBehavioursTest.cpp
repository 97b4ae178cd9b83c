// The fielders off the ball: shagging a ball that comes to them, the reaction delay, holding a
// runner on, backing up a throw, the back-up spots and the time until a base is covered.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "tests/game/TeamTestKit.h"

namespace
{
// Fixture for the off-ball tests. The game, the ball, the AI data and the fielders are globals
// shared by every test, so a test sets each value it relies on and puts back those that could
// upset a later one. The tests then call _UpdateNonSelectedFielder by hand, one call standing for
// one frame, and read the result from the fielder.
class FielderBehavioursTest : public TeamTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the loop below already reaches through
        // Player_applayer to the fielders.
        TeamTest::SetUp();
        Game_game.iOuts = 0;
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
        Ball_ballGame.boolBunted = 0;
        // Runs over the role numbers, so it needs the nine positions to be consecutive from
        // pitcher to right field. Holding position leaves every base without a cover man until a
        // test appoints one.
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Fielder_SetAssignment(F(iRole), FIELDER_ASSIGNMENT_HOLD_POSITION);
        }
        FielderAI_ClearRegistry();
    }

    // Indexed by role and not by batting order or roster slot; the pointer belongs to the global
    // table, so two calls with one role give the same player and changes carry from case to case.
    static Player_tPlayer* F(int iRole)
    {
        return Player_applayer[iRole];
    }
    // A fielder in the field on a live hit, standing where given.
    static Player_tPlayer* InTheField(int iRole, const Vector3_tVector& at)
    {
        Player_tPlayer* p = F(iRole);
        Char_InitPosition(p->pcharacter, &at);
        Char_ChangeState(p->pcharacter, CHAR_STATE_FIELD);
        Char_StartMotion(p->pcharacter, Mot_motion_F_WOBallLoop);
        // 200 frames is far beyond the 20-frame limit for shagging, and the intercept at 500, 500
        // is far from every spot used here, so no fielder goes for the ball by accident. A test
        // that wants him to must overwrite these after calling this helper. Assignment and fielder
        // state are likewise left to the caller.
        p->iAttemptTravelTime = 200;
        p->iAttemptTime = 200;
        p->iLastDitchAttempt = 0;
        p->vectorInterceptPosition = {500.0f, 500.0f, 0.0f};
        return p;
    }
};

TEST_F(FielderBehavioursTest, ABallWithin20FramesIsShaggedWhateverTheDutyButNotABunt)
{
    // travel frames, last ditch, bunted -> shags
    struct Case
    {
        int iTravel, iLastDitch, iBunted;
        bool bShags;
    };
    // The limit is strict: 19 travel frames shags and 20 does not, while 0, a ball already there,
    // still counts. The last two rows keep the 19 that would pass and switch on one veto each, so
    // a failure points at the flag concerned.
    const Case cases[] = {
        {19, 0, 0, true}, {20, 0, 0, false}, {0, 0, 0, true}, {19, 1, 0, false}, {19, 0, 1, false},
    };
    Game_game.iState = GAME_STATE_HITONGROUND;
    tAiData.iFramesSinceHit = 100;
    const Vector3_tVector attempt = {40.0f, 95.0f, 0.0f};
    for (const Case& c : cases)
    {
        Player_tPlayer* p = InTheField(PLAYER_ROLE_THIRDBASE, {30.0f, 100.0f, 0.0f});
        Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_COVER_THIRD);
        // Put in the moving state so that the reset to null checked below is a visible change;
        // starting from null, that check would pass even if nothing happened.
        p->pfielder->cover.eState = FIELDERCOVER_STATE_MOVE;
        Fielder_ChangeState(p, FIELDER_STATE_STOPPED);
        p->vectorAttemptPosition = attempt;
        p->iAttemptTravelTime = c.iTravel;
        p->iLastDitchAttempt = c.iLastDitch;
        Ball_ballGame.boolBunted = c.iBunted;
        // A marker that matches neither the attempt position nor a base. If the target still is
        // not the attempt position after the update, he did not go for the ball.
        p->pfielder->vectorMoveTargetPosition = {1.0f, 2.0f, 0.0f};
        _UpdateNonSelectedFielder(p);
        const Vector3_tVector& target = p->pfielder->vectorMoveTargetPosition;
        const bool bToAttempt = target.fX == attempt.fX && target.fY == attempt.fY;
        EXPECT_EQ(bToAttempt, c.bShags) << c.iTravel << " " << c.iLastDitch << " " << c.iBunted;
        if (c.bShags)
        {
            // His cover starts over once the ball has gone by.
            EXPECT_EQ(p->pfielder->cover.eState, FIELDERCOVER_STATE_NULL);
        }
        // Holds for all the cases: going after the ball borrows him for a moment but never takes
        // his duty away, so he can return to covering third.
        EXPECT_EQ(p->pfielder->eAssignment, FIELDER_ASSIGNMENT_COVER_THIRD);
    }
    // The last case leaves the bunt flag at 1, which would stop shagging in whatever runs next.
    Ball_ballGame.boolBunted = 0;
}

TEST_F(FielderBehavioursTest, TheReactionDelayHoldsOnlyWhileHisFielderStateIsNull)
{
    // frames since the hit, fielder state -> he acts this frame
    struct Case
    {
        int iSinceHit;
        Fielder_enumState eState;
        bool bActs;
    };
    // With a reaction time of 30, frame 29 still waits and frame 30 acts. The last two rows are
    // just as early, or earlier, yet act at once, because a fielder who already has a state is
    // past his reaction.
    const Case cases[] = {
        {29, FIELDER_STATE_NULL, false},
        {30, FIELDER_STATE_NULL, true},
        {0, FIELDER_STATE_STOPPED, true},
        {29, FIELDER_STATE_MOVE, true},
    };
    const Vector3_tVector attempt = {250.0f, 150.0f, 0.0f};
    for (int iState : {GAME_STATE_HITINAIR, GAME_STATE_HITONGROUND})
    {
        Game_game.iState = static_cast<uint8_t>(iState);
        for (const Case& c : cases)
        {
            Player_tPlayer* p = InTheField(PLAYER_ROLE_RIGHTFIELD, {285.0f, 76.0f, 0.0f});
            Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_SHAG_BACKUP);
            // The same right fielder serves all the cases, so he is first taken out of the state
            // the previous case left him in and then given the one under test.
            Fielder_ChangeState(p, FIELDER_STATE_NULL);
            Fielder_ChangeState(p, c.eState);
            p->pfielder->iReactionTimer = 30;
            p->pfielder->vectorMoveTargetPosition = {1.0f, 2.0f, 0.0f};
            p->vectorAttemptPosition = attempt;
            tAiData.iFramesSinceHit = c.iSinceHit;
            _UpdateNonSelectedFielder(p);
            // Comparing X alone is enough: the marker has 1 and the attempt 250, so the two
            // outcomes cannot be confused.
            EXPECT_EQ(p->pfielder->vectorMoveTargetPosition.fX == attempt.fX, c.bActs)
                << iState << " " << c.iSinceHit << " " << int(c.eState);
        }
    }
}

TEST_F(FielderBehavioursTest, AFirstBasemanHoldingARunnerSnapsToHisSpotThenStepsOffWithTheDelivery)
{
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    // The holding spot is 1.75 ft off the bag along each axis, lower in X and higher in Y, which
    // is about 2.5 ft in a straight line.
    const Vector3_tVector hold = {first.fX - 1.75f, first.fY + 1.75f, 0.0f};
    // Handedness changes only which step-off animation is expected at the end; the spot, the
    // motions and the sub-state steps are the same for both.
    for (int iLeft : {0, 1})
    {
        Player_tPlayer* p = F(PLAYER_ROLE_FIRSTBASE);
        Char_tCharacter* pc = p->pcharacter;
        const Vector3_tVector away = {100.0f, 20.0f, 0.0f};
        Char_InitPosition(pc, &away);
        Char_ChangeState(pc, CHAR_STATE_SET);
        Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_HOLD_FIRST);
        // The sequence depends on this counter. It must restart at 0 for the second pass, since
        // the first one has already moved it on.
        p->pfielder->iBehaviorSubState = 0;
        p->pfielder->boolLeftHanded = iLeft;
        Game_game.iState = GAME_STATE_SET;
        Game_game.iStateFrame = 5;
        // The first update places him and starts the cover motion but leaves the sub-state at 0;
        // only the second moves it to 1. The two calls therefore cannot be merged, and the
        // delivery has to come after both.
        _UpdateNonSelectedFielder(p);
        EXPECT_NEAR(pc->vectorPosition.fX, hold.fX, 1e-3f);
        EXPECT_NEAR(pc->vectorPosition.fY, hold.fY, 1e-3f);
        EXPECT_EQ(pc->eMotion, Mot_motion_F_CoverBaseToWFC);
        EXPECT_EQ(p->pfielder->iBehaviorSubState, 0);
        _UpdateNonSelectedFielder(p);
        EXPECT_EQ(p->pfielder->iBehaviorSubState, 1);
        EXPECT_EQ(pc->eMotion, Mot_motion_F_CoverBaseToWFC);  // no set stance before the delivery
        Game_game.iState = GAME_STATE_DELIVER;
        Game_game.iStateFrame = 1;
        _UpdateNonSelectedFielder(p);
        // The animation value can carry a start-at-once flag in addition to the animation itself,
        // so the flag is masked off before comparing.
        EXPECT_EQ(pc->eAnim & ~Motion_kStartAtOnce,
                  iLeft ? Mot_anim_fshubwotofs_1st_l : Mot_anim_fshubwotofs_1st_r);
        EXPECT_EQ(pc->eMotion, Mot_motion_F_HubToSet);
    }
}

TEST_F(FielderBehavioursTest, AThrowBackUpTakesAnUncoveredBaseWhenAtLeastAsCloseAsTheSelected)
{
    Game_game.iState = GAME_STATE_HITONGROUND;
    tAiData.iFramesSinceHit = 100;
    // selected fielder's distance to first (negative: nobody selected) -> the back-up covers
    const std::pair<float, bool> cases[] = {
        {-1.0f, true}, {60.0f, true}, {50.0f, true}, {49.0f, false}};
    for (const auto& c : cases)
    {
        Player_tPlayer* p = InTheField(PLAYER_ROLE_PITCHER, {60.0f, 30.0f, 0.0f});
        Fielder_ChangeState(p, FIELDER_STATE_STOPPED);
        // Given anew in each pass, because a successful case has turned him into the cover man.
        // The distances are also written directly, so they need not agree with where he stands.
        Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST);
        p->fDistanceFromFirst = 50.0f;
        Player_tPlayer* pshort = F(PLAYER_ROLE_SHORTSTOP);
        Fielder_SetAssignment(pshort, FIELDER_ASSIGNMENT_SELECTED);
        pshort->fDistanceFromFirst = c.first;
        Fielder_fielders.iSelectedFielderRole =
            c.first < 0.0f ? PLAYER_ROLE_NULL : PLAYER_ROLE_SHORTSTOP;
        _UpdateNonSelectedFielder(p);
        EXPECT_EQ(p->pfielder->eAssignment,
                  c.second ? FIELDER_ASSIGNMENT_COVER_FIRST : FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST)
            << c.first;
    }
    // From here the choice is between the back-up and the cover man alone, so no selected fielder
    // may be left over from the loop above.
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;

    // A cover man throwing from 15 ft off the bag swaps with a back-up 25 ft from it; from 10 ft
    // off he keeps the bag.
    for (float fCoverOff : {15.0f, 10.0f})
    {
        Player_tPlayer* p = InTheField(PLAYER_ROLE_PITCHER, {60.0f, 30.0f, 0.0f});
        Fielder_ChangeState(p, FIELDER_STATE_STOPPED);
        Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST);
        p->fDistanceFromFirst = 25.0f;
        Player_tPlayer* pcover = F(PLAYER_ROLE_FIRSTBASE);
        Fielder_SetAssignment(pcover, FIELDER_ASSIGNMENT_COVER_FIRST);
        Char_ChangeState(pcover->pcharacter, CHAR_STATE_THROW);
        pcover->fDistanceFromFirst = fCoverOff;
        _UpdateNonSelectedFielder(p);
        // Being nearer is not what earns the swap: at 25 ft the back-up is farther from the bag
        // than the thrower in both passes. What counts is how far the thrower has strayed, and 10
        // ft itself is still close enough.
        const bool bSwap = fCoverOff > 10.0f;
        EXPECT_EQ(p->pfielder->eAssignment,
                  bSwap ? FIELDER_ASSIGNMENT_COVER_FIRST : FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST);
        // Both sides are checked because the duties must be exchanged together; changing one alone
        // would leave two men on the base or nobody behind it.
        EXPECT_EQ(pcover->pfielder->eAssignment,
                  bSwap ? FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST : FIELDER_ASSIGNMENT_COVER_FIRST);
        Char_ChangeState(pcover->pcharacter, CHAR_STATE_FIELD);
    }
}

TEST_F(FielderBehavioursTest, ABackUpHeadsForTheBackUpSpotBeforeTheThrowArrives)
{
    // Second base covered by the shortstop, a throw on its way in 90 frames: the centre fielder
    // behind the bag goes 20 ft behind it on the line from the mound, with 70 frames to get there.
    Game_game.iState = GAME_STATE_THROWN;
    Fielder_fielders.iThrowTargetBase = BASE_SECOND;
    tAiData.iThrowTimeToBase[BASE_SECOND] = 90;
    // The bag needs a cover man here. With none, a back-up may take the base himself, as the test
    // above shows for first, and would not go to the spot behind it.
    Fielder_SetAssignment(F(PLAYER_ROLE_SHORTSTOP), FIELDER_ASSIGNMENT_COVER_SECOND);
    Player_tPlayer* p = InTheField(PLAYER_ROLE_CENTERFIELD, {150.0f, 160.0f, 0.0f});
    Fielder_ChangeState(p, FIELDER_STATE_STOPPED);
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_THROW_BACKUP_SECOND);
    _UpdateNonSelectedFielder(p);
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    // The 20 ft run along the diagonal, so each axis gets 20 / 1.414 = 14.14. The last factor is
    // only a sign, +1 when the base lies beyond the mound at 43, 43, which makes the offset point
    // away from the mound.
    const float s = 20.0f / std::sqrt(2.0f) * (second.fX - 43.0f) / std::fabs(second.fX - 43.0f);
    EXPECT_NEAR(p->pfielder->vectorMoveTargetPosition.fX, second.fX + s, 0.05f);
    EXPECT_NEAR(p->pfielder->vectorMoveTargetPosition.fY, second.fY + s, 0.05f);
    // The 90 frames of the throw less 20, so he is due at the spot before the ball reaches the
    // bag.
    EXPECT_EQ(p->pfielder->iMoveTimer, 70);
    EXPECT_EQ(p->pfielder->boolMove, 1);
    // The throw goes elsewhere: he stops where he stands.
    Fielder_fielders.iThrowTargetBase = BASE_FIRST;
    _UpdateNonSelectedFielder(p);
    EXPECT_EQ(p->pfielder->boolMove, 0);
    EXPECT_EQ(p->pfielder->iMoveTimer, 0);
}

// Needs no fixture: the spot is worked out from the base, the source of the throw and the fixed
// base positions, without any fielder.
TEST(FielderBackupSpotTest, InFrontOfTheBaseFromTheInfieldSideElseBehindIt)
{
    // base, source -> in front (toward the mound)
    struct Case
    {
        int iBase;
        Vector3_tVector source;
        bool bInFront;
    };
    // One axis on the wrong side is enough to put the spot behind the base. For first, 60, 30 is
    // in front, but 60, -5 with the same X is not, and neither is 120, 30 with the same Y.
    const Case cases[] = {
        {BASE_FIRST, {60.0f, 30.0f, 0.0f}, true},    {BASE_FIRST, {120.0f, 30.0f, 0.0f}, false},
        {BASE_FIRST, {60.0f, -5.0f, 0.0f}, false},   {BASE_SECOND, {60.0f, 60.0f, 0.0f}, true},
        {BASE_SECOND, {150.0f, 60.0f, 0.0f}, false}, {BASE_THIRD, {30.0f, 60.0f, 0.0f}, true},
        {BASE_THIRD, {-5.0f, 60.0f, 0.0f}, false},   {BASE_HOME, {10.0f, 10.0f, 0.0f}, true},
        {BASE_HOME, {-10.0f, -10.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
    {
        const Vector3_tVector& base = Base_avectorBasePositions[c.iBase];
        Vector3_tVector spot{};
        _ReturnBaseBackupPosition(static_cast<uint8_t>(c.iBase), &c.source, &spot);
        EXPECT_NEAR(std::hypot(spot.fX - base.fX, spot.fY - base.fY), 20.0f, 1e-3f);
        const float fToMound = std::hypot(spot.fX - 43.0f, spot.fY - 43.0f);
        const float fBaseToMound = std::hypot(base.fX - 43.0f, base.fY - 43.0f);
        // Together with the 20 ft check above this pins the spot to the line through mound and
        // base: a point 20 ft from the base can be a full 20 ft nearer to or farther from the
        // mound only if it lies on that line.
        EXPECT_NEAR(fToMound, fBaseToMound + (c.bInFront ? -20.0f : 20.0f), 1e-3f)
            << c.iBase << " " << c.source.fX << "," << c.source.fY;
        EXPECT_EQ(spot.fZ, base.fZ);
    }
}

TEST_F(FielderBehavioursTest, ABaseIsCoveredWhenItsCoverManIsReadyElseWhenTheQuickestGetsThere)
{
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* p = InTheField(iRole, {100.0f, 100.0f, 0.0f});
        // Each fielder gets his own time, 200 plus his role number, so the answer tells who was
        // picked. The 200 expected further down is the pitcher's, whose role number is 0.
        p->iFramesToBase[BASE_THIRD] = 200 + iRole;
    }
    F(PLAYER_ROLE_LEFTFIELD)->iFramesToBase[BASE_THIRD] = 120;
    F(PLAYER_ROLE_SHORTSTOP)->iFramesToBase[BASE_THIRD] = 120;  // ties: the first found
    EXPECT_EQ(Fielder_TimeTillBaseIsCovered(BASE_THIRD), 120);
    // A fielder without a character state does not count.
    Char_ChangeState(F(PLAYER_ROLE_SHORTSTOP)->pcharacter, CHAR_STATE_NULL);
    Char_ChangeState(F(PLAYER_ROLE_LEFTFIELD)->pcharacter, CHAR_STATE_NULL);
    EXPECT_EQ(Fielder_TimeTillBaseIsCovered(BASE_THIRD), 200);
    // With a cover man, his time until he is ready to take the throw, in frames.
    Player_tPlayer* pcover = F(PLAYER_ROLE_THIRDBASE);
    Fielder_SetAssignment(pcover, FIELDER_ASSIGNMENT_COVER_THIRD);
    // From here the cover man's own state decides and the running times no longer matter: ready
    // still costs 30 frames, waiting for the catch costs none.
    pcover->pfielder->cover.eState = FIELDERCOVER_STATE_READY;
    EXPECT_EQ(Fielder_TimeTillBaseIsCovered(BASE_THIRD), 30);
    pcover->pfielder->cover.eState = FIELDERCOVER_STATE_WAITFORCATCH;
    EXPECT_EQ(Fielder_TimeTillBaseIsCovered(BASE_THIRD), 0);
    Game_game.iState = GAME_STATE_SET;
    EXPECT_EQ(Fielder_BaseCoveredInTimeForThrow(BASE_THIRD), 1);
    // In an error he cannot take one: never in time.
    Char_ChangeState(pcover->pcharacter, CHAR_STATE_ERROR);
    // A negative time means never and is not a very short wait. Code that compares it with a throw
    // time must test the sign first, or the base would look covered at once.
    EXPECT_LT(Fielder_TimeTillBaseIsCovered(BASE_THIRD), 0);
    EXPECT_EQ(Fielder_BaseCoveredInTimeForThrow(BASE_THIRD), 0);
}

TEST_F(FielderBehavioursTest, AtThreeOutsEveryoneWalksOffButTheCatcherBlockingThePlate)
{
    Game_game.iState = GAME_STATE_FIELDED;
    Game_game.iOuts = 3;
    Player_tPlayer* pshort = InTheField(PLAYER_ROLE_SHORTSTOP, {60.0f, 120.0f, 0.0f});
    Player_tPlayer* pcatcher = InTheField(PLAYER_ROLE_CATCHER, {0.0f, 0.0f, 0.0f});
    Fielder_SetAssignment(pcatcher, FIELDER_ASSIGNMENT_COVER_HOME);
    // The motion is what sets the catcher apart. Both men are updated with three outs on the
    // board, and he keeps home while the shortstop, who is in no such motion, is sent to the
    // dugout.
    Char_StartMotion(pcatcher->pcharacter, Mot_motion_F_CoverBaseToBlockPlate);
    _UpdateNonSelectedFielder(pshort);
    _UpdateNonSelectedFielder(pcatcher);
    EXPECT_EQ(pshort->pfielder->eAssignment, FIELDER_ASSIGNMENT_GOTODUGOUT);
    EXPECT_EQ(pcatcher->pfielder->eAssignment, FIELDER_ASSIGNMENT_COVER_HOME);
    // The out count is global and outlives the test; SetUp clears it only for tests that use this
    // fixture.
    Game_game.iOuts = 0;
}
TEST_F(FielderBehavioursTest, AShaggerNearTheInterceptBacksOffWhenTheSelectedFielderHasTheCatch)
{
    Game_game.iState = GAME_STATE_HITINAIR;
    tAiData.iFramesSinceHit = 100;
    // The intercept is where the selected fielder stands, so the shagger's distance from it is
    // simply the X offset given to him below: 25 puts him at 175, 200.
    tAiData.vectorSelected = {200.0f, 200.0f, 0.0f};
    Player_tPlayer* psel = InTheField(PLAYER_ROLE_CENTERFIELD, {200.0f, 200.0f, 0.0f});
    Fielder_SetAssignment(psel, FIELDER_ASSIGNMENT_SELECTED);
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
    // shagger's distance from the intercept, selected catching, jumping, in pop-up -> backs off
    struct Case
    {
        float fAway;
        int iCatch, iJump;
        Fielder_enumSelectedFielderMode eMode;
        bool bBacksOff;
    };
    // 25 ft still backs off and 26 does not. Within that range the selected fielder must have the
    // catch and not be jumping for it; in pop-up mode the shagger gives way even with the catch
    // flag at 0.
    const Case cases[] = {
        {25.0f, 1, 0, FIELDER_SELECTEDFIELDERMODE_SHAG, true},
        {26.0f, 1, 0, FIELDER_SELECTEDFIELDERMODE_SHAG, false},
        {20.0f, 0, 0, FIELDER_SELECTEDFIELDERMODE_SHAG, false},
        {20.0f, 1, 1, FIELDER_SELECTEDFIELDERMODE_SHAG, false},
        {20.0f, 0, 0, FIELDER_SELECTEDFIELDERMODE_POPUP, true},
    };
    const Vector3_tVector attempt = {210.0f, 190.0f, 0.0f};
    for (const Case& c : cases)
    {
        Player_tPlayer* p = InTheField(PLAYER_ROLE_LEFTFIELD, {200.0f - c.fAway, 200.0f, 0.0f});
        Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_SHAG_BACKUP);
        Fielder_ChangeState(p, FIELDER_STATE_STOPPED);
        p->vectorAttemptPosition = attempt;
        psel->pfielder->boolCatch = c.iCatch;
        psel->pfielder->boolJump = c.iJump;
        psel->pfielder->eSelectedFielderMode = c.eMode;
        _UpdateNonSelectedFielder(p);
        const Vector3_tVector& target = p->pfielder->vectorMoveTargetPosition;
        EXPECT_EQ(target.fX != attempt.fX, c.bBacksOff) << c.fAway << " " << c.iCatch;
        // Backing off means standing still as well as giving up the attempt position, so both are
        // checked; a shagger who carries on must have his move flag set.
        EXPECT_EQ(p->pfielder->boolMove == 0, c.bBacksOff) << c.fAway << " " << c.iCatch;
    }
    psel->pfielder->boolCatch = 0;
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
}
TEST_F(FielderBehavioursTest, TheSetStanceWrapsAStepCounterLeftFromTheWalkOffDelay)
{
    // A counter of 45 (a walk-off delay) reads the set table at step 3 (entry 4): the shortstop
    // in his idle loop rises to the hub from state frame 40 and the counter moves on to 4.
    Game_game.iState = GAME_STATE_SIGNALS;
    Game_game.iStateFrame = 1;
    // The two frames lie on either side of the change: at 39 he stays in the idle loop, at 40 he
    // rises.
    for (int iFrame : {39, 40})
    {
        Player_tPlayer* p = F(PLAYER_ROLE_SHORTSTOP);
        Char_ChangeState(p->pcharacter, CHAR_STATE_SET);
        Char_StartMotion(p->pcharacter, Mot_motion_F_IdleLoop);
        Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_SET);
        // 45 must wrap to step 3, so the step count has to divide 42. If the set table changes
        // length, this number and the 4 expected below need working out again.
        p->pfielder->iBehaviorTimer = 45;
        // Set after the state and the motion, so that nothing those calls do to the frame count
        // can replace it.
        p->pcharacter->iStateFrame = iFrame;
        _UpdateNonSelectedFielder(p);
        EXPECT_EQ(p->pcharacter->eMotion == Mot_motion_F_IdleToHubwoBall, iFrame == 40);
        // On frame 39 the counter still reads 45: the wrapped step is used for the lookup and is
        // written back only when the stance moves on.
        EXPECT_EQ(p->pfielder->iBehaviorTimer, iFrame == 40 ? 4 : 45);
    }
}
}  // namespace
