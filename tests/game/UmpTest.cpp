// Umpires' calls, the base coaches' signs and the benches, on the kit's game between two sample
// clubs.
#include <gtest/gtest.h>

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseCoach.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Bench.h"
#include "src/game/Game.h"
#include "src/game/GameRules.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/stats/StatsDB.h"
#include "tests/game/GameTestKit.h"

namespace
{

// These tests pose the shared game globals (state, outs, ball, roles), make one call into the
// umpire, coach or bench code, and read the result from the animation, motion and state of the
// characters concerned. The fixture first plays the kit's game up to the start of a play, so the
// teams, roles and characters used here exist. A table test runs its cases on the same game, so
// each pass must put back whatever the pass before it changed. The bench width test works on its
// arguments alone and needs no game.
class UmpTest : public GameTest
{
protected:
    void SetUp() override
    {
        // If the ASSERT below fails, GoogleTest skips the test body, so no test runs on a game
        // that never reached a play.
        GameTest::SetUp();
        // Into the first half inning: roles filled, benches seated.
        ASSERT_TRUE(RunUntilState(GAME_STATE_STARTNEWPLAY, 400));
    }
    Char_tCharacter& Umpire(int eType)
    {
        // A reference to the game's own character, so what a test sets through it is what the
        // umpire code works on. The index is not checked: pass only values from UMP_HOMEPLATE up
        // to below UMP_MAXUMPS.
        return *Ump_umps.aump[eType].pcharacter;
    }
    // Clears every umpire's last animation and call.
    static void Quiet()
    {
        // Animation 0 stands for "no call" in the tests below. The crouch differs from both
        // CHAR_STATE_CALL and CHAR_STATE_IDLE, so a state left by an earlier call can't pass for a
        // new one.
        for (Ump_tUmp& ump : Ump_umps.aump)
        {
            ump.pcharacter->eAnim = static_cast<Motion_eAnim>(0);
            Char_ChangeState(ump.pcharacter, CHAR_STATE_CROUCH);
        }
    }
};

TEST_F(UmpTest, UmpiresStandAtTheirPostsForAPlay)
{
    // The tests index the umpires by type up to UMP_MAXUMPS, so a full crew is required before any
    // post is read.
    ASSERT_EQ(Ump_umps.iUmps, UMP_MAXUMPS);
    Ump_postitionAllUmpsForPlay();
    const struct
    {
        int eType;
        // Directions are radians from +x. The plate umpire at (-6, -6) looks along pi/4, out over
        // the infield; the one at second looks back along 5*pi/4. Angles are not brought into one
        // range here: second is above pi while third is negative, and the comparison does not
        // wrap, so an equal angle a full turn away would fail.
        float fX, fY, fDirection;
    } aposts[] = {
        {UMP_HOMEPLATE, -6.0f, -6.0f, 0.7853982f},
        {UMP_FIRSTBASE, 127.5f, -4.0f, 3.1415927f},
        {UMP_SECONDBASE, 120.0f, 105.0f, 3.9269907f},
        {UMP_THIRDBASE, -4.0f, 127.5f, -1.5707964f},
    };
    for (const auto& post : aposts)
    {
        SCOPED_TRACE(post.eType);
        const Char_tCharacter& c = Umpire(post.eType);
        EXPECT_EQ(c.vectorPosition.fX, post.fX);
        EXPECT_EQ(c.vectorPosition.fY, post.fY);
        EXPECT_FLOAT_EQ(c.fDirection, post.fDirection);
        EXPECT_EQ(c.eMotion, Mot_motion_U_UmpIdleLoop);
    }
}

TEST_F(UmpTest, TwoOutCallsThenTheThirdOutsCallThenNoneForAFourthOut)
{
    // Two separate counts, the game's outs and the umpires' own. Both start at zero so that pass i
    // of the loop is out number i + 1.
    Game_game.iOuts = 0;
    Ump_umps.iUmpOuts = 0;
    const Motion_eAnim aeExpected[] = {Mot_anim_urcallout6, Mot_anim_urcallout6,
                                       Mot_anim_urcallout5, static_cast<Motion_eAnim>(0)};
    const Vector3_tVector nearFirst = {85.0f, 5.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // A different roster player for each out, so no one is put out twice. He needs no base or
        // runner role, only a place near first.
        Player_tPlayer* prunner = Team_pteamOffense->applayerRoster[i];
        Char_InitPosition(prunner->pcharacter, &nearFirst);
        // Must come before the out: the call from the previous pass would otherwise still show,
        // and the silent fourth pass would find the third out's animation.
        Quiet();
        Player_Out(prunner, PLAYER_OUTTYPE_FORCE);
        Ump_CallOut(prunner);
        const Char_tCharacter& first = Umpire(UMP_FIRSTBASE);
        EXPECT_EQ(first.eAnim, aeExpected[i]);
        // On the fourth pass the crouch set by Quiet must survive, which shows that the umpire was
        // left alone altogether and not just given no animation.
        EXPECT_EQ(first.iState, i < 3 ? CHAR_STATE_CALL : CHAR_STATE_CROUCH);
        // Nobody else calls it.
        EXPECT_EQ(Umpire(UMP_HOMEPLATE).eAnim, 0);
    }
    // The umpires' count goes up on the silent fourth call too; it is not held at three.
    EXPECT_EQ(Ump_umps.iUmpOuts, 4);
}

TEST_F(UmpTest, TheOutCallComesFromTheUmpireOfTheNearestBase)
{
    const struct
    {
        Vector3_tVector at;
        int eType;
        int iBase;
    } acases[] = {
        {{3.0f, 10.0f, 0.0f}, UMP_HOMEPLATE, BASE_HOME},
        {{85.0f, 80.0f, 0.0f}, UMP_SECONDBASE, BASE_SECOND},
        {{5.0f, 70.0f, 0.0f}, UMP_THIRDBASE, BASE_THIRD},
    };
    Player_tPlayer* prunner = Team_pteamOffense->applayerRoster[0];
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.eType);
        // Each case has to be a first out again. Without the reset the third case would be the
        // third out and get Mot_anim_urcallout5.
        Game_game.iOuts = 0;
        Ump_umps.iUmpOuts = 0;
        Char_InitPosition(prunner->pcharacter, &c.at);
        Quiet();
        Char_tCharacter& ump = Umpire(c.eType);
        // A known starting direction, so the check below sees the turn made by this call and not
        // one left from earlier.
        Char_AdjustDirection(&ump, 1.0f);
        Ump_CallOut(prunner);
        EXPECT_EQ(ump.eAnim, Mot_anim_urcallout6);
        // Turned at once toward his base.
        const Vector3_tVector& b = Base_avectorBasePositions[c.iBase];
        // The angle runs from the umpire's own place to the base, not to the runner. atan2 gives
        // values from -pi to pi, so fDirection must be kept in that range to match.
        EXPECT_NEAR(ump.fDirection,
                    std::atan2(b.fY - ump.vectorPosition.fY, b.fX - ump.vectorPosition.fX), 1e-4f);
    }
}

TEST_F(UmpTest, SafeCallsNeedTheBallNearTheBaseAndTheBallInPlay)
{
    const Vector3_tVector& home = Base_avectorBasePositions[BASE_HOME];
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    const struct
    {
        // The limit differs by base: at exactly 40 ft the plate umpire stays silent while the
        // first base umpire still signs, and he stops by 41 ft. With BASE_NULL the distance does
        // not count, as the ball at (300, 300) shows. The ball in the air uses BASE_NULL as well,
        // so only the game state can explain the silence there.
        const char* pszName;
        uint8_t iState;
        int iBase;
        Vector3_tVector ball;
        int eType;  // the umpire who signs, UMP_NONE for none
    } acases[] = {
        {"home, ball 39.9 ft away",
         GAME_STATE_HITONGROUND,
         BASE_HOME,
         {home.fX + 39.9f, home.fY, 0.0f},
         UMP_HOMEPLATE},
        {"home, ball 40 ft away",
         GAME_STATE_FIELDED,
         BASE_HOME,
         {home.fX + 40.0f, home.fY, 0.0f},
         UMP_NONE},
        {"no base: always the plate umpire",
         GAME_STATE_THROWN,
         BASE_NULL,
         {300.0f, 300.0f, 0.0f},
         UMP_HOMEPLATE},
        {"first, ball 40 ft away",
         GAME_STATE_THROWN,
         BASE_FIRST,
         {first.fX, first.fY + 40.0f, 0.0f},
         UMP_FIRSTBASE},
        {"first, ball 41 ft away",
         GAME_STATE_THROWN,
         BASE_FIRST,
         {first.fX, first.fY + 41.0f, 0.0f},
         UMP_NONE},
        {"ball in the air", GAME_STATE_HITINAIR, BASE_NULL, {0.0f, 0.0f, 0.0f}, UMP_NONE},
        {"an unknown base", GAME_STATE_FIELDED, BASE_DUGOUT, {50.0f, -100.0f, 0.0f}, UMP_NONE},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        Game_game.iState = c.iState;
        Ball_ballGame.vectorPosition = c.ball;
        Quiet();
        Ump_CallSafe(c.iBase);
        // Every umpire is checked, so a sign from the wrong man fails too. For UMP_NONE no index
        // matches and all of them must still have animation 0.
        for (int e = UMP_HOMEPLATE; e < UMP_MAXUMPS; ++e)
        {
            EXPECT_EQ(Umpire(e).eAnim, e == c.eType ? Mot_anim_urcallsafe5 : 0) << e;
        }
    }
}

TEST_F(UmpTest, TheHomePlateUmpireCallsThePitchFromHisCrouch)
{
    Char_tCharacter& home = Umpire(UMP_HOMEPLATE);
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    ASSERT_NE(pbatter, nullptr);
    const struct
    {
        const char* pszName;
        // The rows go from the strongest flag down: a strikeout wins over the strike flag set with
        // it, and a swing makes a strike even when boolStrike is 0. Only with all three at 0 is it
        // a ball.
        int boolStruckOut, boolStrike, boolSwung;
        Motion_eAnim eAnim;
    } acases[] = {
        {"strike three", 1, 1, 0, Mot_anim_uryerout_l},
        {"called strike", 0, 1, 0, Mot_anim_urcallstrikepoint_l},
        {"swinging strike", 0, 0, 1, Mot_anim_urcallstrikepoint_l},
        {"ball", 0, 0, 0, Mot_anim_urcallball},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        Game_game.iState = GAME_STATE_PITCHCATCH;
        pbatter->pbatter->boolStruckOut = c.boolStruckOut;
        pbatter->pbatter->boolSwung = c.boolSwung;
        Ball_ballGame.boolStrike = c.boolStrike;
        // Each call leaves him idle, as checked below, so he has to be put back in his crouch
        // before the next pitch.
        Char_StartMotion(&home, Mot_motion_U_HomeCrouchLoop);
        Char_ChangeState(&home, CHAR_STATE_CROUCH);
        Ump_UpdateAllUmpires();
        EXPECT_EQ(home.eAnim, c.eAnim);
        EXPECT_EQ(home.iState, CHAR_STATE_IDLE);
        // Not drawn around the pitch.
        EXPECT_EQ(home.boolDraw, 0);
    }
    // Drawn again once the ball is in play, though his state has not changed.
    Game_game.iState = GAME_STATE_HITINAIR;
    Ump_UpdateAllUmpires();
    EXPECT_EQ(home.iState, CHAR_STATE_IDLE);
    EXPECT_EQ(home.boolDraw, 1);
}

TEST_F(UmpTest, CoachesSignOnlyWhileTheBallIsInPlayAndOnlyForFirstAndThird)
{
    BaseCoach_tBaseCoach& first = Team_pteamOffense->tBaseCoaches.aCoachs[BASECOACH_FIRSTBASE];
    BaseCoach_tBaseCoach& third = Team_pteamOffense->tBaseCoaches.aCoachs[BASECOACH_THIRDBASE];
    const struct
    {
        // In the last four rows the base does have a coach, so it is the game state alone that
        // keeps him still.
        const char* pszName;
        uint8_t iState;
        Base_enumBase eBase;
        bool bFirstSigns, bThirdSigns;
    } acases[] = {
        {"on the ground, first", GAME_STATE_HITONGROUND, BASE_FIRST, true, false},
        {"fielded, third", GAME_STATE_FIELDED, BASE_THIRD, false, true},
        {"second has no coach", GAME_STATE_FIELDED, BASE_SECOND, false, false},
        {"foul", GAME_STATE_FOUL, BASE_FIRST, false, false},
        {"home run", GAME_STATE_HOMERUN, BASE_FIRST, false, false},
        {"ground-rule double", GAME_STATE_GROUNDRULEDOUBLE, BASE_THIRD, false, false},
        {"loose ball", GAME_STATE_LOOSEBALL, BASE_THIRD, false, false},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        Game_game.iState = c.iState;
        // Both coaches are reset, not just the one expected to sign; a slide sign left from the
        // first row would otherwise count against the second.
        for (BaseCoach_tBaseCoach* pcoach : {&first, &third})
        {
            Char_ChangeState(&pcoach->character, CHAR_STATE_SET);
            Char_StartMotion(&pcoach->character, Mot_motion_F_IdleLoop);
            pcoach->character.eAnim = static_cast<Motion_eAnim>(0);
        }
        BaseCoach_Slide(c.eBase);
        // Comparing two truth values lets one line check both the sign and its absence.
        EXPECT_EQ(first.character.eMotion == Mot_motion_BC_Slide, c.bFirstSigns);
        EXPECT_EQ(third.character.eMotion == Mot_motion_BC_Slide, c.bThirdSigns);
        EXPECT_EQ(first.character.iState == CHAR_STATE_CALL, c.bFirstSigns);
        EXPECT_EQ(third.character.iState == CHAR_STATE_CALL, c.bThirdSigns);
    }
}

TEST_F(UmpTest, CoachesStandInTheirBoxesAndOnlyTheBattingSidesAreShown)
{
    BaseCoach_postitionAllCharacterBaseCoachesForPlay();
    const Char_tCharacter& first =
        Team_pteamOffense->tBaseCoaches.aCoachs[BASECOACH_FIRSTBASE].character;
    const Char_tCharacter& third =
        Team_pteamOffense->tBaseCoaches.aCoachs[BASECOACH_THIRDBASE].character;
    EXPECT_EQ(first.vectorPosition.fX, 75.0f);
    EXPECT_EQ(first.vectorPosition.fY, -20.0f);
    EXPECT_EQ(third.vectorPosition.fX, -18.0f);
    EXPECT_EQ(third.vectorPosition.fY, 75.0f);
    EXPECT_EQ(first.iState, CHAR_STATE_SET);
    // The fielding side's coaches are not merely left unplaced: their characters must be in the
    // null state.
    for (const BaseCoach_tBaseCoach& coach : Team_pteamDefense->tBaseCoaches.aCoachs)
    {
        EXPECT_EQ(coach.character.iState, CHAR_STATE_NULL);
    }
}

TEST_F(UmpTest, TheBenchSeatsFreeNonPitchersFirst)
{
    Bench_AssignPlayers(Team_pteamOffense, Team_pteamDefense);
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        SCOPED_TRACE(iSide);
        Team_tTeam* pteam = iSide == 0 ? Team_pteamOffense : Team_pteamDefense;
        // The expected number is worked out from the roster and the roles, so the test does not
        // depend on how the sample clubs are made up.
        int iFreeNonPitchers = 0;
        for (int i = 0; i < pteam->iRosterSize; ++i)
        {
            const Player_tPlayer* p = pteam->applayerRoster[i];
            bool bInRole = false;
            for (const Player_tPlayer* prole : Player_applayer)
            {
                bInRole = bInRole || prole == p;
            }
            // The condition takes in both parts before the ?: applies: not in a role, and a
            // position other than 1, the pitcher.
            iFreeNonPitchers += !bInRole && p->pstats->s8GEN_POSITION != 1 ? 1 : 0;
        }
        bool bPitcherSeen = false;
        int iNonPitchers = 0;
        for (int s = 0; s < 6; ++s)
        {
            // Seats 0 to 5 belong to the offense and 6 to 11 to the defense, in the order the
            // teams were passed.
            const Player_tPlayer* pbench = Bench_applayer[iSide * 6 + s];
            // Stops here on an empty seat, since pstats is read just below. The test therefore
            // needs at least six free players on each side.
            ASSERT_NE(pbench->pstats, nullptr) << s;
            EXPECT_EQ(pbench->pteam, pteam);
            EXPECT_EQ(pbench->pcharacter->iState, CHAR_STATE_DUGOUT);
            const bool bPitcher = pbench->pstats->s8GEN_POSITION == 1;
            EXPECT_FALSE(bPitcherSeen && !bPitcher) << "a non-pitcher after a pitcher, seat " << s;
            bPitcherSeen = bPitcherSeen || bPitcher;
            iNonPitchers += bPitcher ? 0 : 1;
            for (const Player_tPlayer* prole : Player_applayer)
            {
                // Matched by stats record, not by player pointer, so it also holds if a seat has a
                // player object of its own. An empty role gives null, which can't equal the record
                // asserted above.
                EXPECT_NE(prole != nullptr ? prole->pstats : nullptr, pbench->pstats);
            }
        }
        // With eight free non-pitchers all six seats go to them; with four, the other two seats
        // must hold pitchers.
        EXPECT_EQ(iNonPitchers, std::min(iFreeNonPitchers, 6));
    }
}

TEST_F(UmpTest, AShortRosterLeavesTheRemainingSeatsEmpty)
{
    Team_tTeam* pteam = Team_pteamOffense;
    // Put back at the end. Only EXPECTs stand in between, as a failing ASSERT would return early
    // and leave the roster short.
    const int iSaved = pteam->iRosterSize;
    // The batter and three free players.
    pteam->iRosterSize = 4;
    Bench_AssignPlayers(Team_pteamOffense, Team_pteamDefense);
    int iSeated = 0;
    for (int s = 0; s < 6; ++s)
    {
        const Player_tPlayer* pbench = Bench_applayer[s];
        iSeated += pbench->pstats != nullptr ? 1 : 0;
        // Holds both ways: an empty seat is in the null state, and a seated player is not. The
        // seat's player and character exist even when nobody sits there.
        EXPECT_EQ(pbench->pcharacter->iState == CHAR_STATE_NULL, pbench->pstats == nullptr);
    }
    int iFree = 0;
    // Free players are counted from the roles, not taken as three. At most four can come out, so
    // the six seats never cap the number.
    for (int i = 0; i < 4; ++i)
    {
        bool bInRole = false;
        for (const Player_tPlayer* prole : Player_applayer)
        {
            bInRole = bInRole || prole == pteam->applayerRoster[i];
        }
        iFree += bInRole ? 0 : 1;
    }
    EXPECT_EQ(iSeated, iFree);
    pteam->iRosterSize = iSaved;
}

TEST_F(UmpTest, TheThirdBaseCoachWavesSlidesOrHoldsByTheLeadRunner)
{
    // The batter is the lead runner, between first and second (near: watched base second).
    Player_tPlayer* plead = Player_applayer[PLAYER_ROLE_BATTER];
    ASSERT_NE(plead, nullptr);
    // With a runner on first or second the batter might not be the lead runner, and the whole
    // table rests on his position.
    ASSERT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONFIRST], nullptr);
    ASSERT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONSECOND], nullptr);
    BaseCoach_tBaseCoach& coach = Team_pteamOffense->tBaseCoaches.aCoachs[BASECOACH_THIRDBASE];
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    const Vector3_tVector& third = Base_avectorBasePositions[BASE_THIRD];
    const struct
    {
        const char* pszName;
        // Counted in bases from home: 1.8 is eight tenths of the way from first to second. The
        // third row differs from the first only in the ball, and the last only in the previous
        // base, so each shows the effect of that one input.
        float fLocation;
        Base_enumBase ePrevious;
        float fFromSecond;
        Vector3_tVector ball;  // loose on the ground
        Motion_eMotion eMotion;
        Motion_eAnim eAnim;
        bool bTurns;
    } acases[] = {
        {"20 ft from second, ball far off: wave on",
         1.8f,
         BASE_FIRST,
         20.0f,
         {350.0f, -100.0f, 0.1f},
         Mot_motion_BC_Clap,
         Mot_anim_cbwavehome1,
         false},
        {"40 ft out, ball at second: slide",
         1.6f,
         BASE_FIRST,
         40.0f,
         {second.fX, second.fY - 5.0f, 0.1f},
         Mot_motion_BC_Slide,
         static_cast<Motion_eAnim>(0),
         false},
        {"20 ft out, ball at third: no wave, and nothing else that frame",
         1.8f,
         BASE_FIRST,
         20.0f,
         {third.fX + 5.0f, third.fY, 0.1f},
         Mot_motion_BC_Clap,
         static_cast<Motion_eAnim>(0),
         false},
        {"not yet past first",
         0.9f,
         BASE_NULL,
         20.0f,
         {350.0f, -100.0f, 0.1f},
         Mot_motion_BC_Clap,
         static_cast<Motion_eAnim>(0),
         false},
        {"not from first: he only turns to the runner",
         1.8f,
         BASE_SECOND,
         20.0f,
         {350.0f, -100.0f, 0.1f},
         Mot_motion_BC_Clap,
         static_cast<Motion_eAnim>(0),
         true},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        Game_game.iState = GAME_STATE_HITONGROUND;
        Game_game.iStateFrame = 30;
        Ball_ballGame.eState = BALL_STATE_ONGROUND;
        Ball_ballGame.pplayer = nullptr;
        Ball_ballGame.vectorPosition = c.ball;
        const Vector3_tVector at = {second.fX, second.fY - c.fFromSecond, 0.0f};
        Char_InitPosition(plead->pcharacter, &at);
        // Set by hand to agree with the position above, which lies that many feet short of second
        // on the line from first.
        plead->fDistanceFromSecond = c.fFromSecond;
        BaseRunner_tBaseRunner& runner = *plead->pbaserunner;
        runner.boolOut = 0;
        runner.fBasePathLocation = c.fLocation;
        runner.ePreviousBase = c.ePrevious;
        // The timing model's view: the runner 100 frames from third, the ball there at 2 ft a
        // frame from where it lies.
        plead->iFramesToBase[BASE_THIRD] = 100;
        // Example: a ball 5 ft from third takes 2 frames (2.5 cut down), far ahead of the runner's
        // 100, so no wave. The far ball is well over 200 ft away, takes more than 100 frames, and
        // the runner beats it.
        tAiData.iBallTimeToBase[BASE_THIRD] =
            static_cast<int>(Vector3_Distance(&c.ball, &third) / 2.0f);
        // Puts state, motion and direction back for each case. The clap is the motion he keeps
        // when he gives no sign, and the direction is the one the last check compares with.
        Char_SetStatePositionAndMotion(&coach.character, CHAR_STATE_SET, -18.0f, 75.0f, 0.0f,
                                       -0.7853982f, Mot_motion_BC_Clap);
        coach.character.eAnim = static_cast<Motion_eAnim>(0);
        BaseCoach_UpdateCharacterBaseCoaches(Team_pteamOffense);
        // A row with an animation is judged by that alone; its motion column is not read.
        if (c.eAnim != 0)
        {
            EXPECT_EQ(coach.character.eAnim, c.eAnim);
        }
        else if (c.eMotion == Mot_motion_BC_Slide)
        {
            EXPECT_EQ(coach.character.eMotion, Mot_motion_BC_Slide);
        }
        else
        {
            EXPECT_EQ(coach.character.eMotion, Mot_motion_BC_Clap);
            EXPECT_EQ(coach.character.eAnim, 0);
        }
        const bool bSign = c.eAnim != 0 || c.eMotion == Mot_motion_BC_Slide;
        EXPECT_EQ(coach.character.iState, bSign ? CHAR_STATE_CALL : CHAR_STATE_SET);
        // An exact comparison works here because the direction was set from the same constant; any
        // other value means that he turned.
        EXPECT_EQ(coach.character.fDirection != -0.7853982f, c.bTurns);
    }
}

TEST(BenchSpecTest, TheWidthScaleIsHeldTo0625And15)
{
    const struct
    {
        // The scale is the width over 40, held at both ends: 20 / 40 = 0.5 becomes 0.625, 25 lands
        // exactly on the lower limit, and 70 / 40 = 1.75 becomes 1.5.
        float fWidth;
        float fScale;
    } acases[] = {{20.0f, 0.625f}, {25.0f, 0.625f}, {40.0f, 1.0f}, {60.0f, 1.5f}, {70.0f, 1.5f}};
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.fWidth);
        // A bench along -y, seen from the field: the players face +x.
        const Vector3_tVector left = {-40.0f, 30.0f, 0.0f};
        const Vector3_tVector right = {-40.0f, 30.0f - c.fWidth, 0.0f};
        _tBenchSpec spec{};
        _Bench_SetSpec(&spec, &left, &right);
        // Only the scale is held; the width itself is stored as measured, 70 included.
        EXPECT_FLOAT_EQ(spec.fWidth, c.fWidth);
        EXPECT_FLOAT_EQ(spec.fWidthScale, c.fScale);
        // The direction from the left end to the right end, here straight along -y.
        EXPECT_FLOAT_EQ(spec.angleSpacing, -1.5707964f);
        EXPECT_NEAR(spec.angleFacing, 3.1415927f, 1e-5f);
    }
}

TEST_F(UmpTest, TheHomeRunDerbyHasNoBenchHiddenCoachesAndNoUmpires)
{
    // The mode changes only after the fixture has played in with a seated bench, so Bench_Init has
    // to run again to empty the seats.
    m_settings.iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    Bench_Init();
    for (const Player_tPlayer* pbench : Bench_applayer)
    {
        EXPECT_EQ(pbench, nullptr);
    }
    // Nothing is checked after this call: with every seat null it has to return without using one.
    Bench_AssignPlayers(Team_pteamOffense, Team_pteamDefense);
    Ump_UpdateAllUmpires();
    for (const Ump_tUmp& ump : Ump_umps.aump)
    {
        EXPECT_EQ(ump.pcharacter->iState, CHAR_STATE_NULL);
    }
    Game_game.iState = GAME_STATE_PITCH;
    BaseCoach_UpdateCharacterBaseCoaches(Team_pteamOffense);
    for (const BaseCoach_tBaseCoach& coach : Team_pteamOffense->tBaseCoaches.aCoachs)
    {
        EXPECT_EQ(coach.character.boolDraw, 0);
    }
}

}  // namespace
