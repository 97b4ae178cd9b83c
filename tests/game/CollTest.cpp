// The collision pass: moving fielders stepping aside, and throws that sail past their base.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollInternal.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{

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
    const float fK5 = 0.5f * (1.0f / 3.0f) / 60.0f;  // 5 ft straight ahead
    const float fK55 = 0.5f * 0.25f / 60.0f;         // 5.5 ft: the clamp's floor
    const float fDiag = std::sqrt(0.5f);
    const float fKDiag = 0.5f * 1.0f * fDiag / 60.0f;  // 2 ft ahead on his right, 45 degrees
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
        Char_tCharacter a = _Standing(0.0f, 0.0f);
        a.vectorVelocity = {12.0f, 0.0f, 0.0f};
        const Char_tCharacter b = _Standing(c.fBX, c.fBY);
        _CheckCharacterVsCharacter(&a, &b);
        EXPECT_NEAR(a.vectorPosition.fX, c.fExpectX, 1e-5f);
        EXPECT_NEAR(a.vectorPosition.fY, c.fExpectY, 1e-5f);
    }
}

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
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            m_apsaved[i] = Player_applayer[i];
            Player_applayer[i] = nullptr;
        }
        m_iSelectedSaved = Fielder_fielders.iSelectedFielderRole;
        Fielder_fielders.iSelectedFielderRole = -1;
        for (int i = 0; i < 2; ++i)
        {
            m_aplayer[i] = Player_tPlayer{};
            m_aplayer[i].pcharacter = &m_acharacter[i];
        }
        m_acharacter[0] = _Standing(0.0f, 0.0f);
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
    Run(Mot_motion_F_Run, static_cast<Motion_eMotion>(0));
    EXPECT_LT(m_acharacter[0].vectorPosition.fX, 0.0f);
    EXPECT_EQ(m_acharacter[1].vectorPosition.fX, 3.0f);
    EXPECT_EQ(m_acharacter[1].vectorPosition.fY, 0.0f);
}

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
        m_gameSaved = Game_game;
        m_ballSaved = Ball_ballGame;
        m_fieldersSaved = Fielder_fielders;
        // Earlier tests may leave a freed game's settings behind.
        Game_game.psettings = nullptr;
        Game_game.iState = GAME_STATE_THROWN;
        Game_game.fStateTime = 1.0f;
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
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
    // Another state change already pending wins.
    Game_game.iStateChangeRequest = GAME_STATE_FIELDED;
    Throw(20.0f, {90.0f, -40.0f, 0.0f});
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_FIELDED);
    // A throw to no base.
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    Fielder_fielders.iThrowTargetBase = BASE_NULL;
    Throw(20.0f, {90.0f, -40.0f, 0.0f});
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
    // Not a throw.
    Fielder_fielders.iThrowTargetBase = BASE_FIRST;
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
        m_poffense = std::make_unique<Team_tTeam>();
        m_pdefense = std::make_unique<Team_tTeam>();
        m_pdefense->pitcher.boolPlunkBatter = 1;
        Team_pteamOffense = m_poffense.get();
        Team_pteamDefense = m_pdefense.get();
        m_character = _Standing(-1.0f, 3.0f);
        m_batter = Player_tPlayer{};
        m_batter.pcharacter = &m_character;
        Player_applayer[PLAYER_ROLE_BATTER] = &m_batter;
        Game_game.iState = GAME_STATE_PITCH;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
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

TEST_F(CollHitByPitchTest, APitchAtTheBatterHitsHimOnceWithin2Ft)
{
    At(2.9f);  // 2.05 ft out
    EXPECT_EQ(Ball_ballGame.boolPitchHitBatter, 0);
    At(2.8f);  // 1.98 ft out
    EXPECT_EQ(Ball_ballGame.boolPitchHitBatter, 1);
    EXPECT_NEAR(Ball_ballGame.vectorVelocity.fX, 8.0f, 1e-5f);
    EXPECT_NEAR(Ball_ballGame.vectorVelocity.fY, 8.0f, 1e-5f);
    EXPECT_EQ(Ball_ballGame.vectorVelocity.fZ, -5.0f);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_PITCHCATCH);
    // The next frame does not turn the ball round again.
    At(2.5f);
    EXPECT_NEAR(Ball_ballGame.vectorVelocity.fX, 8.0f, 1e-5f);
}

TEST_F(CollHitByPitchTest, NoHitWhileHeSwingsOrWhenThePitchWasNotAtHim)
{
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
        At(1.0f);
        EXPECT_EQ(Ball_ballGame.boolPitchHitBatter, 0);
        EXPECT_EQ(Ball_ballGame.vectorVelocity.fX, -80.0f);
        EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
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
        Game_game.psettings = nullptr;
        Game_game.iState = GAME_STATE_FIELDED;
        Game_game.iOuts = 0;
        const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
        m_acharacter[0] = _Standing(first.fX + 5.0f, first.fY + 5.0f);
        for (Vector3_tVector& at : m_acharacter[0].avectorRegistration)
        {
            at = {0.0f, 0.0f, 100.0f};
        }
        m_acharacter[1] = _Standing(45.0f, 0.0f);
        m_aplayer[0] = Player_tPlayer{};
        m_aplayer[0].pcharacter = &m_acharacter[0];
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
    FootAt(0.625f + 0.8f);  // off the bag
    EXPECT_EQ(m_runner.boolOut, 0);
    // Nobody holds the ball.
    m_aplayer[0].pball = nullptr;
    FootAt(0.625f + 0.75f);
    EXPECT_EQ(m_runner.boolOut, 0);
    m_aplayer[0].pball = &Ball_ballGame;
    FootAt(0.625f + 0.75f);
    EXPECT_EQ(m_runner.boolOut, 1);
    EXPECT_EQ(Game_game.iOuts, 1);
    // Already out: not put out again.
    FootAt(0.0f);
    EXPECT_EQ(Game_game.iOuts, 1);
}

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

}  // namespace
