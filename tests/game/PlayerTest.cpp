// Participants: catching, outs, the closest base, attribute scaling, turning, the ball's
// hand-over and the catcher's pitch catch.

#include <cmath>

#include "src/fielding/Fielder.h"
#include "tests/game/TeamTestKit.h"

namespace
{
using PlayerTest = TeamTest;

// Each row rebuilds a rolling ball, lets the first baseman pick it up and reads which state
// Player_CatchBall asked for. Home is the origin, first base lies along +x and third along +y, so
// a negative coordinate is foul ground. At x = 95 the ball is beyond first base at 89.375, and the
// negative y no longer makes it foul.
TEST_F(PlayerTest, AGrounderPickedUpFoulShortOfABaseIsAFoulBall)
{
    struct
    {
        Vector3_tVector at;
        bool bTouchedFair;
        int iRequest;
    } const acase[] = {
        {{30.0f, -5.0f, 0.0f}, false, GAME_STATE_FOUL},     // down the first-base line, foul
        {{-5.0f, 60.0f, 0.0f}, false, GAME_STATE_FOUL},     // short of third, foul
        {{30.0f, 5.0f, 0.0f}, false, GAME_STATE_FIELDED},   // fair
        {{95.0f, -5.0f, 0.0f}, false, GAME_STATE_FIELDED},  // past first: a fair ball's roll
        {{30.0f, -5.0f, 0.0f}, true, GAME_STATE_FIELDED},   // touched while fair
    };
    for (const auto& c : acase)
    {
        Game_game.iState = GAME_STATE_HITONGROUND;
        // The request is cleared for each row, otherwise the one left by the row before could
        // satisfy the check.
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Ball_ballGame.vectorPosition = c.at;
        Ball_ballGame.boolHitBallTouchedWhileFair = c.bTouchedFair ? 1 : 0;
        Player_tPlayer* pfirst = Player_applayer[PLAYER_ROLE_FIRSTBASE];
        Char_ChangeState(pfirst->pcharacter, CHAR_STATE_FIELD);
        Player_CatchBall(pfirst, &Ball_ballGame);
        EXPECT_EQ(Game_game.iStateChangeRequest, c.iRequest) << c.at.fX << "," << c.at.fY;
        // Foul or fair, the pick-up counts as a grounder and the ball is linked to the fielder;
        // the ruling changes only the requested state.
        EXPECT_EQ(pfirst->pctCatchType, PLAYER_CATCHTYPE_GROUNDER);
        EXPECT_EQ(Ball_ballGame.pplayer, pfirst);
    }
}

// The first catch retires the batter, counts one out and requests FIELDED. The second catch finds
// the batter already out, so it adds neither an out nor a fly-out event, yet it must still request
// FIELDED or play would not move on.
TEST_F(PlayerTest, ASecondCatchOfOneFlyMakesNoSecondOut)
{
    Game_game.iState = GAME_STATE_HITINAIR;
    Game_game.iOuts = 0;
    Player_tPlayer* pcenter = Player_applayer[PLAYER_ROLE_CENTERFIELD];
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    s_events.clear();
    Player_CatchBall(pcenter, &Ball_ballGame);
    EXPECT_EQ(Game_game.iOuts, 1);
    EXPECT_EQ(pbatter->pbaserunner->boolOut, 1);
    EXPECT_EQ(pbatter->pcharacter->iState, CHAR_STATE_TODUGOUT);
    EXPECT_EQ(Of(EVENT_TYPE_whocaughtflyOut).size(), 1u);
    EXPECT_EQ(pcenter->pctCatchType, PLAYER_CATCHTYPE_FLYOUT);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_FIELDED);
    // Dropped and caught again by the right fielder.
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    Player_CatchBall(Player_applayer[PLAYER_ROLE_RIGHTFIELD], &Ball_ballGame);
    EXPECT_EQ(Game_game.iOuts, 1);
    EXPECT_EQ(Of(EVENT_TYPE_whocaughtflyOut).size(), 1u);
    // The plain catch event is sent for both catches, while the fly-out event above stays at one.
    EXPECT_EQ(Of(EVENT_TYPE_whocaught).size(), 2u);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_FIELDED);
    // The second catch also wipes the first fielder's catch type, so only the latest catcher keeps
    // one.
    EXPECT_EQ(pcenter->pctCatchType, PLAYER_CATCHTYPE_NULL);
}

// While a pitch is under way the same call requests PITCHCATCH instead of FIELDED and stamps the
// current game time on the defense's pitcher.
TEST_F(PlayerTest, APitchCaughtRequestsPitchCatch)
{
    Game_game.iState = GAME_STATE_PITCH;
    Game_game.fGameTime = 12.5f;
    Player_CatchBall(Player_applayer[PLAYER_ROLE_CATCHER], &Ball_ballGame);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_PITCHCATCH);
    EXPECT_EQ(Team_pteamDefense->pitcher.fPitchCatchTime, 12.5f);
}

// With three outs on the board Player_Out still retires the runner: he is marked out, loses his
// awarded and previous base and heads for the dugout. Only the count and the event are held back.
TEST_F(PlayerTest, OutsAfterTheThirdCountNothing)
{
    Player_tPlayer* prunner = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.4f, CHAR_STATE_BASERUN);
    // An awarded base is set beforehand so that its clearing shows.
    prunner->pbaserunner->eAwardedBase = BASE_SECOND;
    Game_game.iOuts = 3;
    s_events.clear();
    Player_Out(prunner, PLAYER_OUTTYPE_FORCE);
    EXPECT_EQ(Game_game.iOuts, 3);
    EXPECT_TRUE(Of(EVENT_TYPE_gotOut).empty());
    EXPECT_EQ(prunner->pbaserunner->boolOut, 1);
    EXPECT_EQ(prunner->pbaserunner->eAwardedBase, BASE_NULL);
    EXPECT_EQ(prunner->pbaserunner->ePreviousBase, BASE_NULL);
    EXPECT_EQ(prunner->pcharacter->iState, CHAR_STATE_TODUGOUT);

    // The counterpart below three outs: the count goes from 1 to 2 and a single event carries the
    // out type in i2.
    Game_game.iOuts = 1;
    Player_tPlayer* psecond = Runner(PLAYER_ROLE_RUNNERONSECOND, 2.0f);
    Player_Out(psecond, PLAYER_OUTTYPE_TAG);
    EXPECT_EQ(Game_game.iOuts, 2);
    ASSERT_EQ(Of(EVENT_TYPE_gotOut).size(), 1u);
    EXPECT_EQ(Of(EVENT_TYPE_gotOut)[0].i2, PLAYER_OUTTYPE_TAG);
}

// Bases rank first, second, third, home, and a later one wins only when strictly nearer. With 60,
// 50, 5 and 5 third and home tie, and third is returned.
TEST_F(PlayerTest, ClosestBaseTakesTheEarlierOnATie)
{
    struct
    {
        float fFirst, fSecond, fThird, fHome;
        int iBase;
    } const acase[] = {
        {10.0f, 50.0f, 80.0f, 10.0f, BASE_FIRST},  // first and home tie
        {60.0f, 20.0f, 20.0f, 90.0f, BASE_SECOND},
        {60.0f, 50.0f, 5.0f, 5.0f, BASE_THIRD},
        {60.0f, 50.0f, 40.0f, 5.0f, BASE_HOME},
    };
    for (const auto& c : acase)
    {
        // A zeroed player is enough here, since the four distances are the input that the rows
        // vary.
        Player_tPlayer player = {};
        player.fDistanceFromFirst = c.fFirst;
        player.fDistanceFromSecond = c.fSecond;
        player.fDistanceFromThird = c.fThird;
        player.fDistanceFromHome = c.fHome;
        EXPECT_EQ(Player_GetClosestBase(&player), c.iBase);
    }
}

TEST_F(PlayerTest, ConvertAttributeIsLinearAndAnEmptyRangeGivesTheMinimum)
{
    struct
    {
        int iValue, iMin, iMax;
        float fMin, fMax, fOut;
    } const acase[] = {
        {50, 0, 100, 0.95f, 1.15f, 1.05f},
        {150, 0, 100, 0.0f, 1.0f, 1.5f},  // unclamped
        {70, 70, 70, 0.4f, 0.9f, 0.4f},   // a_iMax = a_iMin
    };
    for (const auto& c : acase)
    {
        // No row expects -1, so a call that writes nothing fails.
        float f = -1.0f;
        Player_ConvertAttribute(&f, c.fMin, c.fMax, c.iValue, c.iMin, c.iMax);
        EXPECT_NEAR(f, c.fOut, 1e-6f);
        EXPECT_FALSE(std::isnan(f));
    }
}

TEST_F(PlayerTest, TurningIsLimitedPerCall)
{
    Player_tPlayer* pfirst = Player_applayer[PLAYER_ROLE_FIRSTBASE];
    Char_Reposition(pfirst->pcharacter, 0.0f, 0.0f, 0.0f, 0.0f);
    const Vector2_structVector target = {0.0f, 10.0f};  // 90 degrees to the left
    Player_TurnTowardsTarget(pfirst, &target, 0.5f);
    // The target is 1.5708 radians away, so the first call stops at its limit of 0.5.
    EXPECT_NEAR(pfirst->pcharacter->fDirection, 0.5f, 1e-5f);
    Player_TurnTowardsTarget(pfirst, &target, 3.1415927f);
    // The limit now exceeds the 1.07 radians left, and the turn ends on the target without
    // overshooting.
    EXPECT_NEAR(pfirst->pcharacter->fDirection, 1.5707964f, 1e-5f);
}

// Player and ball point at each other, so a hand-over has to set both links and clear the former
// holder's. A role outside the table changes nothing, and the pitcher keeps the ball.
TEST_F(PlayerTest, TheBallGoesToARoleAndBadRolesAreRefused)
{
    Player_GiveBallToPlayer(PLAYER_ROLE_SHORTSTOP, &Ball_ballGame);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_SHORTSTOP]->pball, &Ball_ballGame);
    EXPECT_EQ(Ball_ballGame.pplayer, Player_applayer[PLAYER_ROLE_SHORTSTOP]);
    Player_GiveBallToPlayer(PLAYER_ROLE_PITCHER, &Ball_ballGame);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_SHORTSTOP]->pball, nullptr);
    for (const int iRole : {-1, 13, 100})
    {
        Player_GiveBallToPlayer(static_cast<Player_enumRole>(iRole), &Ball_ballGame);
        EXPECT_EQ(Ball_ballGame.pplayer, Player_applayer[PLAYER_ROLE_PITCHER]);
    }
    EXPECT_EQ(Player_GetPlayerStats(PLAYER_ROLES), nullptr);
    EXPECT_EQ(Player_GetPlayerStats(-1), nullptr);
    EXPECT_EQ(Player_GetState(nullptr), CHAR_STATE_NULL);
}

// Before the pitch the catcher is hidden; a pitch high and outside has its own catch.
TEST_F(PlayerTest, TheCatcherIsHiddenForThePitchAndCatchesByZone)
{
    Player_tPlayer* pcatcher = Player_applayer[PLAYER_ROLE_CATCHER];
    Frames(1);
    EXPECT_EQ(pcatcher->pcharacter->boolDraw, 0);
    Char_ChangeState(pcatcher->pcharacter, CHAR_STATE_CATCH);
    // No pitch is played here, so the catch state and the crouch are set by hand before the update
    // picks an animation.
    Char_StartMotion(pcatcher->pcharacter, Mot_motion_F_CatcherCrouch);
    Game_game.iState = GAME_STATE_PITCH;
    // Strike-zone units: across = 0.7071 (x - y) / 0.7083, height from the zone's middle.
    Team_pteamDefense->pitcher.vectorTarget = {2.0f, 0.0f, 4.5f};
    // Across comes to 0.7071 x 2 / 0.7083, about 2.0, well beyond the zone's edge at 1.
    Player_Update(pcatcher);
    EXPECT_EQ(pcatcher->pcharacter->eAnim, Mot_anim_fccatch3);  // top row, right column
}
}  // namespace
