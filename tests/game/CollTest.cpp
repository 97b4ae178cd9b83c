// The collision pass: moving fielders stepping aside, and throws that sail past their base.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/core/main/Rand.h"
#include "src/core/util/Event.h"
#include "src/game/Coll.h"
#include "src/game/CollInternal.h"
#include "src/game/CollLimb.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{

// Gives a value-initialised character: everything not set here is zero, including velocity and the
// registration points. CHAR_STATE_SET makes him count as present, since the pass ignores
// CHAR_STATE_NULL. A test that wants him moving or wants a body in place must fill those in
// afterwards.
Char_tCharacter _Standing(float fX, float fY, float fDirection = 0.0f)
{
    Char_tCharacter character{};
    character.iState = CHAR_STATE_SET;
    character.vectorPosition = {fX, fY, 0.0f};
    character.fDirection = fDirection;
    return character;
}

struct SidestepCase
{
    const char* pszName;
    float fBX, fBY;            // B's place; A stands at the origin facing +x, running at 12 ft/s
    float fExpectX, fExpectY;  // A's place afterwards
};

TEST(CollTest, AMovingCharacterStepsAsideOnlyFromOneAheadOfHim)
{
    // k = 0.5 * clamp(1 - (d - 3) / 3, 0.25, 1) * facing / 60.
    const float fK3 = 0.5f * 1.0f * 1.0f / 60.0f;    // 3 ft straight ahead
    // At 5 ft the clamp's inside is 1 - (5 - 3) / 3 = 1/3, so k = 0.5 / 3 / 60 = 0.00278 and the
    // expected step at 12 ft/s is 0.033 ft on each axis. At 3 ft the same sum gives 0.1 ft.
    const float fK5 = 0.5f * (1.0f / 3.0f) / 60.0f;  // 5 ft straight ahead
    // Without the floor the factor would be 1 - 2.5 / 3 = 0.167. The clamp lifts it to 0.25,
    // giving k = 0.00208 and a step of 0.025 ft.
    const float fK55 = 0.5f * 0.25f / 60.0f;         // 5.5 ft: the clamp's floor
    const float fDiag = std::sqrt(0.5f);
    // Inside 3 ft the factor would exceed 1 (at 2 ft it is 1.33) and is clamped to 1, so here just
    // the facing term, cos 45 = 0.7071, reduces the push. 12k comes to 0.071 ft.
    const float fKDiag = 0.5f * 1.0f * fDiag / 60.0f;  // 2 ft ahead on his right, 45 degrees
    // Where he is pushed at all he also loses 12k along x, his own direction of travel, so the
    // result is a step back and a step aside of equal size. The last four rows mark where the push
    // stops: no facing, no facing at a right angle, the 6 ft limit, and zero distance, which has
    // no direction to work with.
    const SidestepCase acases[] = {
        // Ahead, a hair to the left: he steps right (offset (vy, -vx) k = (0, -12k)).
        {"ahead, left of his line", 3.0f, 1e-4f, -12.0f * fK3, -12.0f * fK3},
        // Exactly on his line counts as left: right step.
        {"ahead on his line", 5.0f, 0.0f, -12.0f * fK5, -12.0f * fK5},
        {"ahead at 5.5 ft", 5.5f, 0.0f, -12.0f * fK55, -12.0f * fK55},
        // On his right: left step (offset (-vy, vx) k = (0, 12k)).
        {"ahead on his right", 2.0f * fDiag, -2.0f * fDiag, -12.0f * fKDiag, 12.0f * fKDiag},
        {"behind", -2.0f, 0.0f, 0.0f, 0.0f},
        {"exactly beside", 0.0f, 2.0f, 0.0f, 0.0f},
        {"6 ft away", 6.0f, 0.0f, 0.0f, 0.0f},
        {"coincident", 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const SidestepCase& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        // Built afresh for each case because the check moves A in place. B is passed as const, so
        // a single call can shift just the first of the pair.
        Char_tCharacter a = _Standing(0.0f, 0.0f);
        a.vectorVelocity = {12.0f, 0.0f, 0.0f};
        const Char_tCharacter b = _Standing(c.fBX, c.fBY);
        _CheckCharacterVsCharacter(&a, &b);
        EXPECT_NEAR(a.vectorPosition.fX, c.fExpectX, 1e-5f);
        EXPECT_NEAR(a.vectorPosition.fY, c.fExpectY, 1e-5f);
    }
}

// B stands 3 ft straight ahead of a running A, which would cost A 0.1 ft if both were active. The
// state is cleared first on B and then on A, so each side of the condition is tested alone. The
// second call can reuse A because the first must leave him at the origin.
TEST(CollTest, InactiveCharactersTakeNoPartInASidestep)
{
    Char_tCharacter a = _Standing(0.0f, 0.0f);
    a.vectorVelocity = {12.0f, 0.0f, 0.0f};
    Char_tCharacter b = _Standing(3.0f, 0.0f);
    b.iState = CHAR_STATE_NULL;
    _CheckCharacterVsCharacter(&a, &b);
    EXPECT_EQ(a.vectorPosition.fX, 0.0f);
    EXPECT_EQ(a.vectorVelocity.fX, 12.0f);
    a.iState = CHAR_STATE_NULL;
    b.iState = CHAR_STATE_SET;
    _CheckCharacterVsCharacter(&a, &b);
    EXPECT_EQ(a.vectorPosition.fX, 0.0f);
}

// Two fielders in roles; the pass moves only a running one, and never the user's fielder away
// from another running fielder.
class CollPlayersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (Player_tPlayer*& pplayer : m_apsaved)
        {
            pplayer = nullptr;
        }
        // Every role is emptied after being saved, so that the pass meets just the two fielders
        // placed below and nobody left by another test.
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            m_apsaved[i] = Player_applayer[i];
            Player_applayer[i] = nullptr;
        }
        m_iSelectedSaved = Fielder_fielders.iSelectedFielderRole;
        // -1 stands for no fielder under the user's control. A test that needs one sets the role
        // itself before calling Run.
        Fielder_fielders.iSelectedFielderRole = -1;
        for (int i = 0; i < 2; ++i)
        {
            m_aplayer[i] = Player_tPlayer{};
            // The global role table will point into this fixture's own members, so TearDown has to
            // put the saved pointers back before the fixture is destroyed.
            m_aplayer[i].pcharacter = &m_acharacter[i];
        }
        m_acharacter[0] = _Standing(0.0f, 0.0f);
        // Turned by pi to face -x, so the two look at each other from 3 ft apart and each is
        // straight ahead of the other.
        m_acharacter[1] = _Standing(3.0f, 0.0f, 3.14159265f);
        Player_applayer[PLAYER_ROLE_SHORTSTOP] = &m_aplayer[0];
        Player_applayer[PLAYER_ROLE_THIRDBASE] = &m_aplayer[1];
    }
    void TearDown() override
    {
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            Player_applayer[i] = m_apsaved[i];
        }
        Fielder_fielders.iSelectedFielderRole = m_iSelectedSaved;
    }
    // Both get 12 ft/s toward each other whatever their motions are, so a difference in outcome
    // comes from the motion and not from the speed. The pass runs once, and positions are not
    // reset here, so a second call would start from where the first left them.
    void Run(Motion_eMotion eShortstop, Motion_eMotion eThirdBase)
    {
        m_acharacter[0].eMotion = eShortstop;
        m_acharacter[0].vectorVelocity = {12.0f, 0.0f, 0.0f};
        m_acharacter[1].eMotion = eThirdBase;
        m_acharacter[1].vectorVelocity = {-12.0f, 0.0f, 0.0f};
        _CheckPlayersVsCharacters();
    }

    Player_tPlayer* m_apsaved[PLAYER_ROLES]{};
    int m_iSelectedSaved = -1;
    Player_tPlayer m_aplayer[2]{};
    Char_tCharacter m_acharacter[2]{};
};

TEST_F(CollPlayersTest, OnlyARunningFielderStepsAside)
{
    // The third baseman has motion 0 but still carries a velocity of -12. That he stays at exactly
    // (3, 0) shows that velocity alone does not make him step aside.
    Run(Mot_motion_F_Run, static_cast<Motion_eMotion>(0));
    EXPECT_LT(m_acharacter[0].vectorPosition.fX, 0.0f);
    EXPECT_EQ(m_acharacter[1].vectorPosition.fX, 3.0f);
    EXPECT_EQ(m_acharacter[1].vectorPosition.fY, 0.0f);
}

// The selected fielder is jogging with another moving fielder straight ahead, so he would be
// pushed if he were not the user's. Being pushed back means +x for the third baseman, who runs
// toward -x, hence the check for more than 3.
TEST_F(CollPlayersTest, TheUsersFielderIsNotPushedByAnotherMovingFielder)
{
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_SHORTSTOP;
    Run(Mot_motion_F_Jog, Mot_motion_G_WalkCycle);
    EXPECT_EQ(m_acharacter[0].vectorPosition.fX, 0.0f);
    EXPECT_EQ(m_acharacter[0].vectorPosition.fY, 0.0f);
    // The other one, walking into the user's fielder, still steps aside.
    EXPECT_GT(m_acharacter[1].vectorPosition.fX, 3.0f);
}

// A throw to first in flight: more than 10 ft past the bag along its path it is loose.
class CollLooseBallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The three globals are saved as whole structs, because the check writes to the game's
        // change request and to the fielders' throw target, and Throw overwrites the ball.
        m_gameSaved = Game_game;
        m_ballSaved = Ball_ballGame;
        m_fieldersSaved = Fielder_fielders;
        // Earlier tests may leave a freed game's settings behind.
        Game_game.psettings = nullptr;
        Game_game.iState = GAME_STATE_THROWN;
        Game_game.fStateTime = 1.0f;
        // The check must start with no request pending, since a pending one is left alone and
        // would hide the result.
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Fielder_fielders.iThrowTargetBase = BASE_FIRST;
        Fielder_fielders.iSelectedFielderRole = -1;
    }
    void TearDown() override
    {
        Game_game = m_gameSaved;
        Ball_ballGame = m_ballSaved;
        Fielder_fielders = m_fieldersSaved;
    }
    // The ball this far past first (negative: short of it) along a throw from short.
    void Throw(float fPast, Vector3_tVector velocity)
    {
        const Vector3_tVector& b = Base_avectorBasePositions[BASE_FIRST];
        const float fSpeed = std::sqrt(velocity.fX * velocity.fX + velocity.fY * velocity.fY);
        // The unit vector of the ground velocity, with height ignored. For (90, -40) the speed is
        // 98.49 and the direction (0.914, -0.406), so 10.1 ft past puts the ball at (+9.23, -4.10)
        // from the bag. A zero ground speed gives a zero direction rather than a division by zero.
        const float fUX = fSpeed > 0.0f ? velocity.fX / fSpeed : 0.0f;
        const float fUY = fSpeed > 0.0f ? velocity.fY / fSpeed : 0.0f;
        Ball_ballGame.vectorPosition = {b.fX + fUX * fPast, b.fY + fUY * fPast, 4.0f};
        Ball_ballGame.vectorVelocity = velocity;
        _CheckForLooseBall();
    }

    Game_tGame m_gameSaved{};
    Ball_tBall m_ballSaved{};
    Fielder_tFielders m_fieldersSaved{};
};

// The two throws bracket the 10 ft limit. The first must leave both the request and the target
// base untouched, because the second call carries on from that state. When the ball becomes loose
// the target base is cleared together with the request.
TEST_F(CollLooseBallTest, AThrowMoreThan10FtPastItsBaseBecomesALooseBall)
{
    Throw(9.9f, {90.0f, -40.0f, 0.0f});
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
    EXPECT_EQ(Fielder_fielders.iThrowTargetBase, BASE_FIRST);
    Throw(10.1f, {90.0f, -40.0f, 0.0f});
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_LOOSEBALL);
    EXPECT_EQ(Fielder_fielders.iThrowTargetBase, BASE_NULL);
}

TEST_F(CollLooseBallTest, NoLooseBallWithoutAThrowOrAGroundDirection)
{
    // A ball dropping straight down has no path to be past the base along.
    Throw(20.0f, {0.0f, 0.0f, -30.0f});
    // With no ground speed Throw computes a zero direction, so the 20 ft has no effect and the
    // ball is right over the bag.
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
    // Another state change already pending wins.
    Game_game.iStateChangeRequest = GAME_STATE_FIELDED;
    // Twice the distance that makes a loose ball, so the earlier request is what holds it back.
    // The steps below use the same throw, each undoing the previous condition and setting one new
    // one.
    Throw(20.0f, {90.0f, -40.0f, 0.0f});
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_FIELDED);
    // A throw to no base.
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    Fielder_fielders.iThrowTargetBase = BASE_NULL;
    Throw(20.0f, {90.0f, -40.0f, 0.0f});
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
    // Not a throw.
    Fielder_fielders.iThrowTargetBase = BASE_FIRST;
    // The target base is valid again and the ball is 20 ft past it, which leaves the game state as
    // the one reason to refuse.
    Game_game.iState = GAME_STATE_FIELDED;
    Throw(20.0f, {90.0f, -40.0f, 0.0f});
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
}

// A pitch thrown at the batter, coming in along the diagonal toward the plate.
class CollHitByPitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_gameSaved = Game_game;
        m_ballSaved = Ball_ballGame;
        m_pbatterSaved = Player_applayer[PLAYER_ROLE_BATTER];
        m_poffenseSaved = Team_pteamOffense;
        m_pdefenseSaved = Team_pteamDefense;
        // The teams belong to the fixture and the globals merely borrow them. TearDown restores
        // the globals before the unique_ptrs release the teams.
        m_poffense = std::make_unique<Team_tTeam>();
        m_pdefense = std::make_unique<Team_tTeam>();
        // The default here is a pitch thrown at the batter. Tests of an ordinary pitch must switch
        // this off themselves.
        m_pdefense->pitcher.boolPlunkBatter = 1;
        Team_pteamOffense = m_poffense.get();
        Team_pteamDefense = m_pdefense.get();
        m_character = _Standing(-1.0f, 3.0f);
        m_batter = Player_tPlayer{};
        m_batter.pcharacter = &m_character;
        Player_applayer[PLAYER_ROLE_BATTER] = &m_batter;
        Game_game.iState = GAME_STATE_PITCH;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        // Resetting the whole ball also clears boolPitchHitBatter, which would otherwise carry
        // over from an earlier pitch.
        Ball_ballGame = Ball_tBall{};
        Ball_ballGame.vectorVelocity = {-80.0f, -80.0f, -5.0f};
    }
    void TearDown() override
    {
        Game_game = m_gameSaved;
        Ball_ballGame = m_ballSaved;
        Player_applayer[PLAYER_ROLE_BATTER] = m_pbatterSaved;
        Team_pteamOffense = m_poffenseSaved;
        Team_pteamDefense = m_pdefenseSaved;
    }
    // The ball with x + y = fSum (its distance along the diagonal is 0.7071 of it).
    void At(float fSum)
    {
        // Moves the ball and runs the check, leaving velocity and the hit flag as they were.
        // Successive calls therefore act like successive frames of one pitch.
        Ball_ballGame.vectorPosition = {fSum / 2.0f, fSum / 2.0f, 3.0f};
        _CheckBattersBodyVsBall();
    }

    Game_tGame m_gameSaved{};
    Ball_tBall m_ballSaved{};
    Player_tPlayer* m_pbatterSaved = nullptr;
    Team_tTeam* m_poffenseSaved = nullptr;
    Team_tTeam* m_pdefenseSaved = nullptr;
    std::unique_ptr<Team_tTeam> m_poffense, m_pdefense;
    Player_tPlayer m_batter{};
    Char_tCharacter m_character{};
};

// The 2 ft is measured along the diagonal and not to where he stands. At a sum of 2.8 the ball is
// at (1.4, 1.4), 1.98 ft out by that measure, yet about 2.9 ft on the ground from his place at
// (-1, 3).
TEST_F(CollHitByPitchTest, APitchAtTheBatterHitsHimOnceWithin2Ft)
{
    At(2.9f);  // 2.05 ft out
    EXPECT_EQ(Ball_ballGame.boolPitchHitBatter, 0);
    At(2.8f);  // 1.98 ft out
    EXPECT_EQ(Ball_ballGame.boolPitchHitBatter, 1);
    // The ground velocity is turned round and cut to a tenth, -80 becoming 8 on each axis, while
    // the vertical part is kept.
    EXPECT_NEAR(Ball_ballGame.vectorVelocity.fX, 8.0f, 1e-5f);
    EXPECT_NEAR(Ball_ballGame.vectorVelocity.fY, 8.0f, 1e-5f);
    EXPECT_EQ(Ball_ballGame.vectorVelocity.fZ, -5.0f);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_PITCHCATCH);
    // The next frame does not turn the ball round again.
    At(2.5f);
    // A second hit would turn 8 into -0.8, so an unchanged 8 shows the check acted just once
    // although the ball is still within 2 ft.
    EXPECT_NEAR(Ball_ballGame.vectorVelocity.fX, 8.0f, 1e-5f);
}

TEST_F(CollHitByPitchTest, NoHitWhileHeSwingsOrWhenThePitchWasNotAtHim)
{
    // Each row changes one condition from a pitch that would hit: the batter's state, the plunk
    // flag or the game state.
    const struct
    {
        const char* pszName;
        Char_enumState eState;
        int boolPlunk;
        uint8_t iGameState;
    } acases[] = {
        {"swinging", CHAR_STATE_SWING, 1, GAME_STATE_PITCH},
        {"bunting", CHAR_STATE_BUNT, 1, GAME_STATE_PITCH},
        {"recovering", CHAR_STATE_RECOVER, 1, GAME_STATE_PITCH},
        {"not thrown at him", CHAR_STATE_SET, 0, GAME_STATE_PITCH},
        {"not a pitch", CHAR_STATE_SET, 1, GAME_STATE_HITINAIR},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        m_character.iState = c.eState;
        m_pdefense->pitcher.boolPlunkBatter = c.boolPlunk;
        Game_game.iState = c.iGameState;
        Ball_ballGame.vectorVelocity = {-80.0f, -80.0f, -5.0f};
        // A sum of 1.0 is 0.71 ft out, well inside the 2 ft, so distance cannot be what prevents
        // the hit.
        At(1.0f);
        EXPECT_EQ(Ball_ballGame.boolPitchHitBatter, 0);
        EXPECT_EQ(Ball_ballGame.vectorVelocity.fX, -80.0f);
        EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
    }
}

// A pitch that was not thrown at him hits him only where its flight meets his body (gathered
// 3 ft up at his feet), and not while he offers at it.
TEST_F(CollHitByPitchTest, AMissThatMeetsHisBodyHitsHimUnlessHeOffers)
{
    // Gathering every registration point at one spot shrinks the body to a small target around
    // (-1, 3, 3), so a case's miss distance can be worked out by hand.
    for (Vector3_tVector& r : m_character.avectorRegistration)
    {
        r = {-1.0f, 3.0f, 3.0f};
    }
    // The flight runs along lines where x - y is constant. From (-0.7, 2.7) it passes 0.42 ft from
    // the body's centre: 0.6 / 1.414. Over the plate it passes 4 / 1.414 = 2.83 ft away, and over
    // his head it is on the first line but 2 ft too high. At 90 ft/s on each axis, 1/30 s of
    // flight is 3 ft per axis, so the first pitch came from (2.3, 5.7).
    const struct
    {
        const char* pszName;
        Vector3_tVector at;  // the ball now; it came 1/30 s of flight from up the line
        Char_enumState eState;
        bool bHit;
    } acases[] = {
        {"through his body", {-0.7f, 2.7f, 3.0f}, CHAR_STATE_STEP, true},
        {"while he ducks", {-0.7f, 2.7f, 3.0f}, CHAR_STATE_AVOID, true},
        {"over the plate", {0.3f, 0.3f, 3.0f}, CHAR_STATE_STEP, false},
        {"over his head", {-0.7f, 2.7f, 5.0f}, CHAR_STATE_STEP, false},
        {"while he swings", {-0.7f, 2.7f, 3.0f}, CHAR_STATE_SWING, false},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        // With the flag off, the 2 ft rule for pitches thrown at him is out of play and the result
        // depends on the flight meeting the body.
        m_pdefense->pitcher.boolPlunkBatter = 0;
        m_character.iState = c.eState;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        // The cases that hit set the flag and reverse the velocity, so each case needs a new ball.
        Ball_ballGame = Ball_tBall{};
        Ball_ballGame.vectorPosition = c.at;
        Ball_ballGame.vectorVelocity = {-90.0f, -90.0f, 0.0f};
        _CheckBattersBodyVsBall();
        EXPECT_EQ(Ball_ballGame.boolPitchHitBatter, c.bHit ? 1 : 0);
        EXPECT_EQ(Game_game.iStateChangeRequest, c.bHit ? GAME_STATE_PITCHCATCH : GAME_STATE_NULL);
        EXPECT_NEAR(Ball_ballGame.vectorVelocity.fX, c.bHit ? 9.0f : -90.0f, 1e-4f);
    }
}

// The first baseman holding the ball; the batter-runner forced to first.
class CollForceOutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_gameSaved = Game_game;
        m_ballSaved = Ball_ballGame;
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            m_apsaved[i] = Player_applayer[i];
            Player_applayer[i] = nullptr;
        }
        // Cleared for the same reason as in the loose-ball fixture: the pointer may refer to
        // settings that no longer exist.
        Game_game.psettings = nullptr;
        Game_game.iState = GAME_STATE_FIELDED;
        Game_game.iOuts = 0;
        const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
        // The holder's own position is 5 ft off on both axes, so an out cannot come from where he
        // is said to stand.
        m_acharacter[0] = _Standing(first.fX + 5.0f, first.fY + 5.0f);
        // Lifts every point of his body 100 ft up, out of reach of the bag. FootAt then brings
        // down the left foot alone, which makes that one point decide the result.
        for (Vector3_tVector& at : m_acharacter[0].avectorRegistration)
        {
            at = {0.0f, 0.0f, 100.0f};
        }
        m_acharacter[1] = _Standing(45.0f, 0.0f);
        m_aplayer[0] = Player_tPlayer{};
        m_aplayer[0].pcharacter = &m_acharacter[0];
        // Holding is recorded on both sides, here and in the ball's pplayer below. The tests rely
        // on being able to break one link while the other stays.
        m_aplayer[0].pball = &Ball_ballGame;
        m_aplayer[1] = Player_tPlayer{};
        m_aplayer[1].pcharacter = &m_acharacter[1];
        m_aplayer[1].iPosition = 7;
        m_runner = BaseRunner_tBaseRunner{};
        m_runner.eForcedBase = BASE_FIRST;
        m_aplayer[1].pbaserunner = &m_runner;
        Player_applayer[PLAYER_ROLE_FIRSTBASE] = &m_aplayer[0];
        Player_applayer[PLAYER_ROLE_BATTER] = &m_aplayer[1];
        Ball_ballGame = Ball_tBall{};
        Ball_ballGame.pplayer = &m_aplayer[0];
    }
    void TearDown() override
    {
        Game_game = m_gameSaved;
        Ball_ballGame = m_ballSaved;
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            Player_applayer[i] = m_apsaved[i];
        }
    }
    // The holder's left foot this far from first's centre along x.
    void FootAt(float fOff)
    {
        const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
        // The foot is set at the height of the bag with no offset in y, so fOff is the one
        // distance that varies. The foot stays there until the next call.
        m_acharacter[0].avectorRegistration[CHAR_REGISTRATION_LEFTFOOT] = {first.fX + fOff,
                                                                           first.fY, first.fZ};
        _CheckForForceOuts();
    }

    Game_tGame m_gameSaved{};
    Ball_tBall m_ballSaved{};
    Player_tPlayer* m_apsaved[PLAYER_ROLES]{};
    Player_tPlayer m_aplayer[2]{};
    Char_tCharacter m_acharacter[2]{};
    BaseRunner_tBaseRunner m_runner{};
};

TEST_F(CollForceOutTest, TheHolderOnTheBagPutsOutTheRunnerForcedThere)
{
    // The limit is the bag's half width of 0.625 ft plus 0.75 ft, or 1.375 ft from its centre.
    // This foot is at 1.425 ft.
    FootAt(0.625f + 0.8f);  // off the bag
    EXPECT_EQ(m_runner.boolOut, 0);
    // Nobody holds the ball.
    m_aplayer[0].pball = nullptr;
    // The foot is now close enough, and the ball's pplayer still names him, so the missing pball
    // is what prevents the out. The same foot position gives the out once pball is restored.
    FootAt(0.625f + 0.75f);
    EXPECT_EQ(m_runner.boolOut, 0);
    m_aplayer[0].pball = &Ball_ballGame;
    FootAt(0.625f + 0.75f);
    EXPECT_EQ(m_runner.boolOut, 1);
    EXPECT_EQ(Game_game.iOuts, 1);
    // Already out: not put out again.
    FootAt(0.0f);
    // The foot is on the middle of the bag and the runner is still marked as forced there, so the
    // count stays at 1 because of boolOut.
    EXPECT_EQ(Game_game.iOuts, 1);
}

// Both halves put the foot on the centre of first. The first half changes the base he is forced
// to, and the second restores it and changes the game state, so each is shown to be needed by
// itself.
TEST_F(CollForceOutTest, ARunnerNotForcedThereIsSafe)
{
    m_runner.eForcedBase = BASE_SECOND;
    FootAt(0.0f);
    EXPECT_EQ(m_runner.boolOut, 0);
    m_runner.eForcedBase = BASE_FIRST;
    Game_game.iState = GAME_STATE_THROWN;
    FootAt(0.0f);
    EXPECT_EQ(m_runner.boolOut, 0);
}

// The area is a square and not a circle: the limit of 0.625 + 0.5 = 1.125 ft applies to x and y
// separately, so the corner counts although it is 1.59 ft from the centre. The height allowed
// depends on the base, with 0.5 ft accepted on second but 0.26 ft refused on home. The last two
// rows pass values outside the real bases, one with a 100 ft margin, and must still give 0.
TEST(CollBaseTest, APointIsOnABaseWithinItsHalfWidthAndHeight)
{
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    const Vector3_tVector& home = Base_avectorBasePositions[BASE_HOME];
    const struct
    {
        const char* pszName;
        Vector3_tVector at;
        int iBase;
        float fDistance;
        int iOn;
    } acases[] = {
        {"corner at 0.625 + d",
         {second.fX + 1.125f, second.fY - 1.125f, 0.0f},
         BASE_SECOND,
         0.5f,
         1},
        {"past the corner", {second.fX + 1.13f, second.fY, 0.0f}, BASE_SECOND, 0.5f, 0},
        {"0.5 ft up on second", {second.fX, second.fY, 0.5f}, BASE_SECOND, 0.5f, 1},
        {"0.26 ft up on home", {home.fX, home.fY, 0.26f}, BASE_HOME, 0.5f, 0},
        {"0.25 ft up on home", {home.fX, home.fY, 0.25f}, BASE_HOME, 0.5f, 1},
        {"no base", {0.0f, 0.0f, 0.0f}, BASE_NULL, 0.5f, 0},
        {"past home", {0.0f, 0.0f, 0.0f}, BASE_DUGOUT, 100.0f, 0},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Coll_CheckPositionVsBase(&c.at, c.iBase, c.fDistance), c.iOn);
    }
}

// A runner between first and second, off the bag; the shortstop holds the ball in FIELDED.
class CollTagOutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_gameSaved = Game_game;
        m_ballSaved = Ball_ballGame;
        m_fieldersSaved = Fielder_fielders;
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            m_apsaved[i] = Player_applayer[i];
            Player_applayer[i] = nullptr;
        }
        Event_Init();
        // Static, so the list still exists after SetUp returns. EVENT_TYPE_Null ends it.
        static const Event_enumType aeTypes[] = {EVENT_TYPE_baseOut, EVENT_TYPE_error,
                                                 EVENT_TYPE_Null};
        // The record is static and shared by the tests of this fixture, so it has to be emptied
        // before each one.
        s_events.clear();
        Event_Subscribe(&m_subscriber, "tag test", _Record, aeTypes);
        Game_game.psettings = nullptr;
        Game_game.iState = GAME_STATE_FIELDED;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Game_game.iOuts = 0;
        Fielder_fielders.iSelectedFielderRole = -1;
        // Holder: the shortstop; his body far away, only the ball matters.
        m_acharacter[0] = _Standing(70.0f, 60.0f);
        m_aplayer[0] = Player_tPlayer{};
        m_aplayer[0].pcharacter = &m_acharacter[0];
        m_aplayer[0].pball = &Ball_ballGame;
        m_aplayer[0].iRole = PLAYER_ROLE_SHORTSTOP;
        m_aplayer[0].pfielder = &m_fielder;
        m_fielder = Fielder_tFielder{};
        Player_applayer[PLAYER_ROLE_SHORTSTOP] = &m_aplayer[0];
        Ball_ballGame = Ball_tBall{};
        Ball_ballGame.eState = BALL_STATE_HELD;
        Ball_ballGame.pplayer = &m_aplayer[0];
        // Gives every test a valid runner and also measures m_fR, which some tests use before
        // calling Runner themselves.
        Runner(PLAYER_ROLE_RUNNERONFIRST, {89.0f, 80.0f, 0.0f}, 3.0f);
    }
    void TearDown() override
    {
        // A script points at a local of the test body, so it must not stay in force after the
        // test. The events are initialised again while m_subscriber still exists.
        Rand_SetScript(nullptr, 0);
        Event_Init();
        Game_game = m_gameSaved;
        Ball_ballGame = m_ballSaved;
        Fielder_fielders = m_fieldersSaved;
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            Player_applayer[i] = m_apsaved[i];
        }
    }
    // The runner in the role at the point, running from the base before it; his whole body
    // gathered fBodyHeight ft above his feet.
    void Runner(int iRole, Vector3_tVector at, float fBodyHeight)
    {
        // Rebuilds the runner from nothing, so boolOut and anything else a case changed is gone.
        // Call it before altering m_runner, not after.
        m_acharacter[1] = _Standing(at.fX, at.fY);
        for (Vector3_tVector& r : m_acharacter[1].avectorRegistration)
        {
            r = {at.fX, at.fY, fBodyHeight};
        }
        m_aplayer[1] = Player_tPlayer{};
        m_aplayer[1].pcharacter = &m_acharacter[1];
        m_aplayer[1].iRole = static_cast<Player_enumRole>(iRole);
        m_aplayer[1].iPosition = 8;
        m_runner = BaseRunner_tBaseRunner{};
        // A runner's role number less 9 gives the base he left. The batter has left none and gets
        // BASE_NULL, and in both cases the target is the next value of the enum.
        m_runner.ePreviousBase =
            iRole == PLAYER_ROLE_BATTER ? BASE_NULL : static_cast<Base_enumBase>(iRole - 9);
        m_runner.eRunTargetBase = static_cast<Base_enumBase>(m_runner.ePreviousBase + 1);
        m_aplayer[1].pbaserunner = &m_runner;
        // The same player object serves every role, so the old slot must be emptied or the check
        // would meet him twice.
        for (int i = PLAYER_ROLE_BATTER; i <= PLAYER_ROLE_RUNNERONTHIRD; ++i)
        {
            Player_applayer[i] = nullptr;
        }
        Player_applayer[iRole] = &m_aplayer[1];
        // The gathered body's outer radius: distance = |p - centre| - R.
        const Vector3_tVector probe = {at.fX + 5.0f, at.fY, fBodyHeight};
        // Measures the body's radius instead of assuming it. The probe is 5 ft from the centre, so
        // a reported distance of 4.5 would mean a radius of 0.5. The tests can then put the ball
        // at a chosen distance from the body's surface.
        m_fR = 5.0f - CollLimb_GetDistanceToCharacter(&probe, &m_acharacter[1]);
    }
    void Tag(Vector3_tVector ball)
    {
        // Moves the ball alone; its holder and the fielder's body stay where they are.
        Ball_ballGame.vectorPosition = ball;
        _CheckForTagOuts();
    }
    static int _Record(Event_structEvent* pevent)
    {
        s_events.push_back({pevent->nID, pevent->anParameter[0], pevent->anParameter[1]});
        return 0;
    }

    struct Published
    {
        int iType, i1, i2;
    };
    // Static because _Record is a plain callback with no fixture to write to, and inline so that
    // it can be defined within the class.
    static inline std::vector<Published> s_events;
    Event_tSubscriberData m_subscriber{};
    Game_tGame m_gameSaved{};
    Ball_tBall m_ballSaved{};
    Fielder_tFielders m_fieldersSaved{};
    Player_tPlayer* m_apsaved[PLAYER_ROLES]{};
    Player_tPlayer m_aplayer[2]{};
    Char_tCharacter m_acharacter[2]{};
    Fielder_tFielder m_fielder{};
    BaseRunner_tBaseRunner m_runner{};
    float m_fR = 0.0f;
};

TEST_F(CollTagOutTest, TheSelectedFielderTagsAt125FtAnyOtherAt075FtOfBody)
{
    const Vector3_tVector at = {89.0f, 80.0f, 0.0f};
    // Straight above him the ground distance is 0, so in these cases it is the body distance that
    // is tested.
    const auto above = [&](float d) { return Vector3_tVector{at.fX, at.fY, 3.0f + m_fR + d}; };
    // Beside him 1.3 ft out on the ground, at a body distance of d.
    const auto beside = [&](float d)
    {
        // The ball is 1.3 ft out, beyond the 1.25 ft ground reach, so just the body rule can give
        // the out. The height follows from Pythagoras: with a radius of 0.5 and d = 1.24 the reach
        // is 1.74 and the height above the centre is 1.156. It needs m_fR + d to be at least 1.3,
        // or the root is not a number.
        const float fReach = m_fR + d;
        return Vector3_tVector{at.fX + 1.3f, at.fY,
                               3.0f + std::sqrt(fReach * fReach - 1.3f * 1.3f)};
    };
    // The ball positions are worked out here, once, from the radius SetUp measured with the body
    // at 3 ft. Rows with a body height of 90 put the body out of reach, leaving the ground
    // distance alone. The last row shows that this ground rule does not apply to a fielder who is
    // not selected.
    const struct
    {
        const char* pszName;
        bool bSelected;
        float fBodyHeight;
        Vector3_tVector ball;
        bool bOut;
    } acases[] = {
        {"other fielder, 0.74 ft of body", false, 3.0f, above(0.74f), true},
        {"other fielder, 0.76 ft of body", false, 3.0f, above(0.76f), false},
        {"selected, 1.24 ft of body, 1.3 ft on the ground", true, 3.0f, beside(1.24f), true},
        {"selected, 1.26 ft of body, 1.3 ft on the ground", true, 3.0f, beside(1.26f), false},
        {"selected, body far above, 1.25 ft on the ground",
         true,
         90.0f,
         {at.fX + 1.25f, at.fY, 1.0f},
         true},
        {"selected, body far above, 1.26 ft on the ground",
         true,
         90.0f,
         {at.fX + 1.26f, at.fY, 1.0f},
         false},
        {"other fielder, body far above, 0 ft on the ground",
         false,
         90.0f,
         {at.fX, at.fY, 1.0f},
         false},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        // Makes a new runner for each case, since one already out could not be tagged again.
        Runner(PLAYER_ROLE_RUNNERONFIRST, at, c.fBodyHeight);
        Fielder_fielders.iSelectedFielderRole = c.bSelected ? PLAYER_ROLE_SHORTSTOP : -1;
        Tag(c.ball);
        EXPECT_EQ(m_runner.boolOut, c.bOut ? 1 : 0);
    }
}

TEST_F(CollTagOutTest, TheTaggedBaseIsTheFirstWithin9FtElseNone)
{
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    const struct
    {
        const char* pszName;
        Vector3_tVector at;
        int iBase;
    } acases[] = {
        {"8.9 ft short of second", {second.fX, second.fY - 8.9f, 0.0f}, BASE_SECOND},
        {"9.1 ft short of second", {second.fX, second.fY - 9.1f, 0.0f}, BASE_NULL},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        // Events and outs add up from one tag to the next, so both are cleared before each case.
        s_events.clear();
        Game_game.iOuts = 0;
        Runner(PLAYER_ROLE_RUNNERONFIRST, c.at, 3.0f);
        // The ball is at the centre of his body, so the tag succeeds in both rows and only the
        // reported base differs. Being 9.1 ft away still means he is out, but with BASE_NULL in
        // the event.
        Tag({c.at.fX, c.at.fY, 3.0f});
        ASSERT_EQ(m_runner.boolOut, 1);
        // ASSERT and not EXPECT, because the lines below index the first event and must not run
        // when there is none.
        ASSERT_EQ(s_events.size(), 1u);
        EXPECT_EQ(s_events[0].iType, EVENT_TYPE_baseOut);
        EXPECT_EQ(s_events[0].i1, c.iBase);
        EXPECT_EQ(s_events[0].i2, 2);
    }
}

TEST_F(CollTagOutTest, OnlyARunnerOffHisBaseNotOutAndRunningCanBeTagged)
{
    const Vector3_tVector at = {89.0f, 80.0f, 0.0f};
    const struct
    {
        const char* pszName;
        int iRole;
        // A plain function pointer, which works because none of the lambdas captures anything.
        void (*pSetUp)(BaseRunner_tBaseRunner& r);
        uint8_t iGameState;
        bool bOut;
    } acases[] = {
        {"running", PLAYER_ROLE_RUNNERONFIRST, [](BaseRunner_tBaseRunner&) {}, GAME_STATE_FIELDED,
         true},
        {"on a base", PLAYER_ROLE_RUNNERONFIRST,
         [](BaseRunner_tBaseRunner& r) { r.eOnBase = BASE_SECOND; }, GAME_STATE_FIELDED, false},
        {"awarded a base", PLAYER_ROLE_RUNNERONFIRST,
         [](BaseRunner_tBaseRunner& r) { r.eAwardedBase = BASE_SECOND; }, GAME_STATE_FIELDED,
         false},
        {"already out", PLAYER_ROLE_RUNNERONFIRST, [](BaseRunner_tBaseRunner& r) { r.boolOut = 1; },
         GAME_STATE_FIELDED, false},
        {"scored", PLAYER_ROLE_RUNNERONFIRST,
         [](BaseRunner_tBaseRunner& r) { r.ePreviousBase = BASE_HOME; }, GAME_STATE_FIELDED, false},
        {"batter not yet running", PLAYER_ROLE_BATTER,
         [](BaseRunner_tBaseRunner& r) { r.eRunTargetBase = BASE_NULL; }, GAME_STATE_FIELDED,
         false},
        {"batter running", PLAYER_ROLE_BATTER, [](BaseRunner_tBaseRunner&) {}, GAME_STATE_FIELDED,
         true},
        {"ball thrown", PLAYER_ROLE_RUNNERONFIRST, [](BaseRunner_tBaseRunner&) {},
         GAME_STATE_THROWN, false},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        Game_game.iOuts = 0;
        Game_game.iState = c.iGameState;
        Runner(c.iRole, at, 3.0f);
        // Must follow Runner, which resets m_runner and would wipe out the change.
        c.pSetUp(m_runner);
        // The runner who is already out keeps boolOut at 1 without a new tag. Comparing with the
        // earlier value lets that row pass, while iOuts staying at 0 shows he was not put out
        // again.
        const int boolWasOut = m_runner.boolOut;
        // The ball touches him in every row and is still held by the shortstop, even in the row
        // named for a thrown ball. What stops the tag is therefore the row's own condition.
        Tag({at.fX, at.fY, 3.0f});
        EXPECT_EQ(Game_game.iOuts, c.bOut ? 1 : 0);
        EXPECT_EQ(m_runner.boolOut, c.bOut ? 1 : boolWasOut);
    }
}

TEST_F(CollTagOutTest, TheCatcherBlockingThePlateDropsTheBallOneTimeInFour)
{
    const Vector3_tVector at = {4.0f, 4.0f, 0.0f};
    // Turns the shortstop into the catcher. His slot in the role table has to move as well, so the
    // same player is not listed twice.
    m_aplayer[0].iRole = PLAYER_ROLE_CATCHER;
    m_aplayer[0].iPosition = 2;
    Player_applayer[PLAYER_ROLE_SHORTSTOP] = nullptr;
    Player_applayer[PLAYER_ROLE_CATCHER] = &m_aplayer[0];
    // This motion is what marks him as blocking the plate. The end of the test changes it to an
    // ordinary run and the draw no longer happens.
    m_acharacter[0].eMotion = Mot_motion_F_RunWBallCollide;
    const struct
    {
        const char* pszName;
        double r;
        bool bDropped;
    } acases[] = {{"r = 0.24: dropped", 0.24, true}, {"r = 0.25: out", 0.25, false}};
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        s_events.clear();
        Game_game.iOuts = 0;
        // The first case drops the ball, which breaks both holding links and changes the ball, the
        // timer, the catcher's state and the request. All of these are put back here so that the
        // second case starts with the ball in hand.
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Ball_ballGame.eState = BALL_STATE_HELD;
        Ball_ballGame.pplayer = &m_aplayer[0];
        m_aplayer[0].pball = &Ball_ballGame;
        m_fielder.fErrorTimer = 0.0f;
        m_acharacter[0].iState = CHAR_STATE_SET;
        Runner(PLAYER_ROLE_RUNNERONTHIRD, at, 3.0f);
        // Scales the fraction to a draw out of 2^31. 0.25 becomes exactly 536870912, so the second
        // case is on the limit itself and shows that a drop needs a value strictly below 0.25.
        const int iDraw = static_cast<int>(c.r * 2147483648.0);
        Rand_SetScript(&iDraw, 1);
        Tag({at.fX, at.fY, 3.0f});
        // Nothing left in the script shows that the draw was really taken, so the outcome did come
        // from it.
        EXPECT_EQ(Rand_ScriptLeft(), 0);
        // iDraw goes out of scope at the end of this pass of the loop, so the script must be
        // dropped before then.
        Rand_SetScript(nullptr, 0);
        EXPECT_EQ(m_runner.boolOut, c.bDropped ? 0 : 1);
        if (c.bDropped)
        {
            // A drop has to clear the holding on both sides, the ball's pplayer and the catcher's
            // pball, or one of them would still claim the ball. The runner is not out, and an
            // error is published in place of an out.
            EXPECT_EQ(Ball_ballGame.eState, BALL_STATE_INAIR);
            EXPECT_EQ(Ball_ballGame.pplayer, nullptr);
            EXPECT_EQ(m_aplayer[0].pball, nullptr);
            EXPECT_EQ(Ball_ballGame.vectorVelocity.fX, -20.0f);
            EXPECT_EQ(Ball_ballGame.vectorVelocity.fY, -20.0f);
            EXPECT_EQ(Ball_ballGame.vectorVelocity.fZ, 10.0f);
            EXPECT_EQ(m_fielder.fErrorTimer, 1.0f);
            EXPECT_EQ(m_acharacter[0].iState, CHAR_STATE_ERROR);
            EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_LOOSEBALL);
            ASSERT_EQ(s_events.size(), 1u);
            EXPECT_EQ(s_events[0].iType, EVENT_TYPE_error);
            // The same 2 that was given to the catcher's iPosition above.
            EXPECT_EQ(s_events[0].i1, 2);
            EXPECT_EQ(s_events[0].i2, 3);
        }
        else
        {
            ASSERT_EQ(s_events.size(), 1u);
            EXPECT_EQ(s_events[0].i1, BASE_HOME);
        }
    }
    // Not blocking the plate: no draw.
    m_acharacter[0].eMotion = Mot_motion_F_Run;
    m_acharacter[0].iState = CHAR_STATE_SET;
    Ball_ballGame.eState = BALL_STATE_HELD;
    Ball_ballGame.pplayer = &m_aplayer[0];
    m_aplayer[0].pball = &Ball_ballGame;
    Game_game.iOuts = 0;
    Runner(PLAYER_ROLE_RUNNERONTHIRD, at, 3.0f);
    // A draw of 0 would mean a dropped ball if it were used. One value left in the script and a
    // runner who is out show that no draw was made.
    const int iDraw = 0;
    Rand_SetScript(&iDraw, 1);
    Tag({at.fX, at.fY, 3.0f});
    EXPECT_EQ(Rand_ScriptLeft(), 1);
    Rand_SetScript(nullptr, 0);
    EXPECT_EQ(m_runner.boolOut, 1);
}

TEST_F(CollTagOutTest, ARunnerTouchingTwoBasesIsOnTheFirst)
{
    Game_game.iState = GAME_STATE_HITONGROUND;
    Runner(PLAYER_ROLE_RUNNERONFIRST, {45.0f, 90.0f, 0.0f}, 3.0f);
    // The left foot is on third and the right on second, so the foot listed first and the base
    // that comes first disagree. The result of second shows that the order of the bases decides.
    // His other points stay at (45, 90).
    m_acharacter[1].avectorRegistration[CHAR_REGISTRATION_LEFTFOOT] =
        Base_avectorBasePositions[BASE_THIRD];
    m_acharacter[1].avectorRegistration[CHAR_REGISTRATION_RIGHTFOOT] =
        Base_avectorBasePositions[BASE_SECOND];
    _CheckRunnersVsBases();
    EXPECT_EQ(m_runner.eOnBase, BASE_SECOND);
}

}  // namespace
