// The collision pass: moving fielders stepping aside, and throws that sail past their base.
#include <gtest/gtest.h>

#include <cmath>

#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/CollInternal.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"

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

}  // namespace
