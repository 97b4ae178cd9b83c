// Bat-ball contact: the crossing test, timing, the radius, centred hits of both profiles, bunt
// directions, spin, the critique of a miss, the power-swing timing and the hit-type grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <limits>

#include "src/anim/Char.h"
#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "tests/game/GameTestKit.h"
#include "GameTestPaths.h"

namespace
{

constexpr float kDegree = 0.017453292f;

class CollBatTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));
        m_pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        ASSERT_NE(m_pbatter, nullptr);
        Player_applayer[PLAYER_ROLE_PITCHER]->pfielder->boolLeftHanded = 0;
        B().iHandedness = PLAYER_HANDEDNESS_RIGHT;
        Batter_AjustForPitcher(m_pbatter);
        B().fCollisionRadius = 1.0f;
        B().eSwingType = BATTER_SWINGTYPE_CONTACT;
        B().boolMadeContact = 0;
        Batter_ResetCritique();
        Team_pteamOffense->poptions->eDifficulty = 1;
        Team_pteamDefense->pitcher.boolPitchOut = 0;
        Team_pteamDefense->pitcher.boolPlunkBatter = 0;
        // The target at the zone's centre over the plate.
        Pitcher_ConvertStrikeZoneToTarget(0.0f, 0.0f, 0.7071f, &B().vectorSwingTarget);
        Game_game.iState = GAME_STATE_PITCH;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
    }
    Batter_tBatter& B()
    {
        return *m_pbatter->pbatter;
    }
    // The batter swinging on frame k of his swing state.
    void Swinging(int k, int eAnim = Mot_anim_bsswing_zone5)
    {
        Char_ChangeState(m_pbatter->pcharacter, CHAR_STATE_SWING);
        Char_StartAnim(m_pbatter->pcharacter, static_cast<Motion_eAnim>(eAnim));
        m_pbatter->pcharacter->iStateFrame = k;
    }
    // The ball comes down the pitch line through the point (across, up feet from the target):
    // 1 ft in front of it last frame, 1 ft behind it now.
    static void Pitch(const Vector3_tVector& target, float fAcross = 0.0f, float fUp = 0.0f)
    {
        const float a = fAcross * 0.7071f;
        const Vector3_tVector at = {target.fX + a, target.fY - a, target.fZ + fUp};
        const float s = 0.7071f;
        Ball_ballGame.vectorLastPosition = {at.fX + s, at.fY + s, at.fZ};
        Ball_ballGame.vectorPosition = {at.fX - s, at.fY - s, at.fZ};
    }

    Player_tPlayer* m_pbatter = nullptr;
};

TEST_F(CollBatTest, ACentredHitTakesTheProfilesMiddleEntry)
{
    const struct
    {
        int eSwingType;
        int eAnim;
        float fLaunchDegrees;
    } cases[] = {{BATTER_SWINGTYPE_CONTACT, Mot_anim_bsswing_zone5, 15.0f},
                 {BATTER_SWINGTYPE_POWER, Mot_anim_bsprswing_zone5, 35.0f}};
    for (const auto& c : cases)
    {
        B().eSwingType = static_cast<Batter_eSwingType>(c.eSwingType);
        B().boolMadeContact = 0;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Swinging(9, c.eAnim);
        Pitch(B().vectorSwingTarget);
        s_events.clear();
        CollBat_Check();
        SCOPED_TRACE(c.eSwingType);
        ASSERT_EQ(B().boolMadeContact, 1);
        EXPECT_NEAR(Ball_ballGame.fHitPitch, c.fLaunchDegrees * kDegree, 1e-5f);
        EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_HITINAIR);
        EXPECT_EQ(m_pbatter->pbaserunner->eForcedBase, BASE_FIRST);
        EXPECT_TRUE(std::isfinite(Ball_ballGame.fHitSpeed));
        EXPECT_GT(Ball_ballGame.fHitSpeed, 50.0f);
        EXPECT_LE(Ball_ballGame.fHitSpeed, 150.0f * 1.1f);
        // Direction and side spin: none straight away, 0.3 x speed toward a line.
        const float f = std::fabs(Ball_ballGame.fHitYaw - 45.0f * kDegree) / (45.0f * kDegree);
        EXPECT_NEAR(Ball_ballGame.fSpin, 0.3f * Ball_ballGame.fHitSpeed * (f > 1 ? 2 - f : f),
                    1e-3f);
    }
}

TEST_F(CollBatTest, TimingRadiusAndThePitchersIntentDecideContact)
{
    const struct
    {
        int k;
        float fAcross, fUp;
        bool bPitchOut;
        bool bContact;
        int Batter_tSwingCritique::*pFlag;
    } cases[] = {
        {9, 0.0f, 0.0f, false, true, nullptr},
        {15, 0.0f, 0.0f, false, false, &Batter_tSwingCritique::boolTooEarly},  // 120 degrees
        {1, 0.0f, 0.0f, false, false, &Batter_tSwingCritique::boolTooLate},
        {9, 0.0f, 2.0f, false, false, &Batter_tSwingCritique::boolTooLow},  // ball above the bat
        {9, 0.0f, -2.0f, false, false, &Batter_tSwingCritique::boolTooHigh},
        {9, 0.0f, 0.0f, true, false, nullptr},  // a pitch-out is never hit
    };
    for (const auto& c : cases)
    {
        B().boolMadeContact = 0;
        Batter_ResetCritique();
        B().swingcritique.boolTooEarly = B().swingcritique.boolTooLate = 0;
        Team_pteamDefense->pitcher.boolPitchOut = c.bPitchOut ? 1 : 0;
        Swinging(c.k);
        Pitch(B().vectorSwingTarget, c.fAcross, c.fUp);
        CollBat_Check();
        SCOPED_TRACE(testing::Message() << "frame " << c.k << " up " << c.fUp);
        EXPECT_EQ(B().boolMadeContact, c.bContact ? 1 : 0);
        if (c.pFlag != nullptr)
        {
            EXPECT_EQ(B().swingcritique.*c.pFlag, 1);
        }
    }
    Team_pteamDefense->pitcher.boolPitchOut = 0;
    // A ball that has not reached the plane yet, or a swing outside PITCH, tests nothing.
    B().boolMadeContact = 0;
    Swinging(9);
    Pitch(B().vectorSwingTarget);
    Ball_ballGame.vectorPosition = Ball_ballGame.vectorLastPosition;
    CollBat_Check();
    EXPECT_EQ(B().boolMadeContact, 0);
    Game_game.iState = GAME_STATE_DELIVER;
    Pitch(B().vectorSwingTarget);
    CollBat_Check();
    EXPECT_EQ(B().boolMadeContact, 0);
    // A bat with no sweet area hits nothing.
    Game_game.iState = GAME_STATE_PITCH;
    B().fCollisionRadius = 0.0f;
    CollBat_Check();
    EXPECT_EQ(B().boolMadeContact, 0);
}

TEST_F(CollBatTest, FairAngledContactsEnterTheSwingHistoryAndEveryContactCheers)
{
    // Frames of the swing from square to well out front: the early ones pull foul.
    int iIn = 0, iOut = 0;
    for (int k = 5; k <= 14; ++k)
    {
        Team_pteamOffense->iSwingHistoryCnt = 0;
        Game_game.fCheerLevel = 0.0f;
        B().boolMadeContact = 0;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Swinging(k);
        Pitch(B().vectorSwingTarget, 0.0f, 0.4f);
        CollBat_Check();
        if (!B().boolMadeContact)
        {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "frame " << k << " yaw " << Ball_ballGame.fHitYaw);
        EXPECT_EQ(Game_game.fCheerLevel, 1.0f);
        const bool bFairAngle =
            Ball_ballGame.fHitYaw >= -5.0f * kDegree && Ball_ballGame.fHitYaw <= 95.0f * kDegree;
        ASSERT_EQ(Team_pteamOffense->iSwingHistoryCnt, bFairAngle ? 1 : 0);
        if (bFairAngle)
        {
            // 0.4 ft above the target is a quarter of the 1.6 ft of vertical reach.
            EXPECT_NEAR(Team_pteamOffense->afSwingHistory[0], 0.25f, 1e-4f);
        }
        ++(bFairAngle ? iIn : iOut);
    }
    EXPECT_GT(iIn, 0);
    EXPECT_GT(iOut, 0);
    // A full history keeps the newest, newest first.
    Team_tTeam team{};
    for (int i = 0; i < TEAM_SWING_HISTORY_MAX + 3; ++i)
    {
        Team_UpdateSwingHistory(&team, static_cast<float>(i));
    }
    EXPECT_EQ(team.iSwingHistoryCnt, TEAM_SWING_HISTORY_MAX);
    EXPECT_EQ(team.afSwingHistory[0], TEAM_SWING_HISTORY_MAX + 2.0f);
    EXPECT_EQ(team.afSwingHistory[TEAM_SWING_HISTORY_MAX - 1], 3.0f);
    Team_UpdateSwingHistory(&team, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(team.afSwingHistory[0], TEAM_SWING_HISTORY_MAX + 2.0f);
}

TEST_F(CollBatTest, BuntsGoTowardTheNearerLine)
{
    // Before the left-right correction (the contact at the zone's centre has none).
    const struct
    {
        float ex;
        float fYawDegrees;
    } cases[] = {{0.0f, 53.75f}, {-0.5f, 8.125f}, {-0.8f, -15.0f}, {0.8f, 105.0f}};
    // A small sweet area keeps the contact within 0.8 zone units, where the radius is whole.
    B().fCollisionRadius = 0.5f;
    for (const auto& c : cases)
    {
        B().boolMadeContact = 0;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Char_ChangeState(m_pbatter->pcharacter, CHAR_STATE_BUNT);
        Char_StartAnim(m_pbatter->pcharacter, Mot_anim_bsbfhmd);
        // The miss across is e.x times the radius.
        Pitch(B().vectorSwingTarget, c.ex * B().fCollisionRadius, 0.0f);
        CollBat_Check();
        ASSERT_EQ(B().boolMadeContact, 1) << c.ex;
        float lr, ud;
        Pitcher_ConvertToLeftRightUpDown(&B().swingcritique.vectorBallPosition, &lr, &ud);
        EXPECT_NEAR(Ball_ballGame.fHitYaw, c.fYawDegrees * kDegree - 0.17453292f * lr, 1e-3f)
            << c.ex;
    }
}

TEST_F(CollBatTest, PowerSwingTimingAndTheHitTypeGrid)
{
    const struct
    {
        int iStep, iSwing;
        float fResult;
    } timings[] = {{100, 130, 1.1f}, {100, 115, 0.75f}, {100, 145, 0.75f}, {100, 122, 0.9133333f}};
    for (const auto& t : timings)
    {
        B().iStepIntoPitchFrame = t.iStep;
        B().iSwingFrame = t.iSwing;
        EXPECT_NEAR(CollBat_GetPowerSwingResult(), t.fResult, 1e-5f) << t.iSwing;
    }
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    EXPECT_EQ(CollBat_GetPowerSwingResult(), 0.0f);
    Player_applayer[PLAYER_ROLE_BATTER] = m_pbatter;

    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float fDegrees, fSpeed;
        CollBat_eHitType eType;
    } grid[] = {
        {90.0f, 50.0f, COLLBAT_HITTYPE_POPUP0},      {30.0f, 120.0f, COLLBAT_HITTYPE_FLYBALL6},
        {15.0f, 80.0f, COLLBAT_HITTYPE_LINEDRIVE2},  {0.0f, 100.0f, COLLBAT_HITTYPE_GOUNDER2},
        {10.0f, 20.0f, COLLBAT_HITTYPE_DRIBBLER1},   {-40.0f, 50.0f, COLLBAT_HITTYPE_DRIBBLER1},
        {0.0f, 70.0f, COLLBAT_HITTYPE_NULL},          // a D2 cell
        {-20.0f, 70.0f, COLLBAT_HITTYPE_NULL},        // a D2 cell
        {20.0f, 400.0f, COLLBAT_HITTYPE_LINEDRIVE6},  // column 15 and above
        {120.0f, 50.0f, COLLBAT_HITTYPE_POPUP0},      // row 0 and above
        {-90.0f, 50.0f, COLLBAT_HITTYPE_DRIBBLER1},   // row 26 and below
        {0.0f, 0.0f, COLLBAT_HITTYPE_NULL},          {fNaN, 100.0f, COLLBAT_HITTYPE_NULL},
        {10.0f, fNaN, COLLBAT_HITTYPE_NULL},
    };
    for (const auto& g : grid)
    {
        EXPECT_EQ(CollBat_GetHitType(g.fDegrees * kDegree, g.fSpeed), g.eType)
            << g.fDegrees << " degrees at " << g.fSpeed;
    }
}

TEST_F(CollBatTest, ThePitchFarOutShrinksTheRadiusAndTheDerbyHitsPerfectly)
{
    // A pitch 1.8 zone units out at difficulty 2: the radius is 1 - 0.5 x 1.0 = half its value.
    Team_pteamOffense->poptions->eDifficulty = 2;
    for (const float fMiss : {0.45f, 0.55f})
    {
        B().boolMadeContact = 0;
        Batter_ResetCritique();
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Pitcher_ConvertStrikeZoneToTarget(1.8f - fMiss / PITCHER_HALF_PLATE, 0.0f, 0.7071f,
                                          &B().vectorSwingTarget);
        Swinging(9);
        Pitch(B().vectorSwingTarget, fMiss, 0.0f);
        CollBat_Check();
        EXPECT_EQ(B().boolMadeContact, fMiss < 0.5f ? 1 : 0) << fMiss;
    }
    // At difficulty 0 of the home-run challenge every swing that reaches the bat is perfect.
    Team_pteamOffense->poptions->eDifficulty = 0;
    m_settings.iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    Pitcher_ConvertStrikeZoneToTarget(0.0f, 0.0f, 0.7071f, &B().vectorSwingTarget);
    B().eSwingType = BATTER_SWINGTYPE_POWER;
    B().boolMadeContact = 0;
    Batter_ResetCritique();
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    Swinging(9, Mot_anim_bsprswing_zone5);
    Pitch(B().vectorSwingTarget, 0.5f, 0.6f);
    CollBat_Check();
    m_settings.iMode = PRDB_GAMEMODE_EXHIBITION;
    ASSERT_EQ(B().boolMadeContact, 1);
    EXPECT_NEAR(Ball_ballGame.fHitPitch, 35.0f * kDegree, 1e-5f);
}

// A thousand swings with random timing, aim and swing type against pitches down the line: every
// result is finite and within bounds, and the spread is kept as a golden file
// (tests/game/golden/contact_spread.txt; CONTACT_UPDATE_GOLDEN=1 rewrites it).
TEST_F(CollBatTest, AThousandSeededSwingsStayInBoundsAndKeepTheirSpread)
{
    Rand_srand(20261212);
    std::map<int, int> launch, speed, grade, type, location;
    int iContacts = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const int k = static_cast<int>(Game_FloatRand() * 16.0f);
        const float fAcross = (Game_FloatRand() - 0.5f) * 3.0f;
        const float fUp = (Game_FloatRand() - 0.5f) * 4.0f;
        B().eSwingType =
            Game_FloatRand() < 0.5f ? BATTER_SWINGTYPE_CONTACT : BATTER_SWINGTYPE_POWER;
        B().boolMadeContact = 0;
        Batter_ResetCritique();  // as every new pitch does
        Game_game.iState = GAME_STATE_PITCH;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Swinging(k, B().eSwingType == BATTER_SWINGTYPE_POWER ? Mot_anim_bsprswing_zone5
                                                             : Mot_anim_bsswing_zone5);
        Pitch(B().vectorSwingTarget, fAcross, fUp);
        CollBat_Check();
        if (!B().boolMadeContact)
        {
            continue;
        }
        ++iContacts;
        const Ball_tBall& ball = Ball_ballGame;
        ASSERT_TRUE(std::isfinite(ball.fHitPitch) && std::isfinite(ball.fHitSpeed) &&
                    std::isfinite(ball.fHitYaw) && std::isfinite(ball.fSpin))
            << i;
        const float fLaunch = ball.fHitPitch / kDegree;
        const float fYaw = ball.fHitYaw / kDegree;
        EXPECT_GE(fLaunch, -85.001f) << i;
        EXPECT_LE(fLaunch, 90.001f) << i;
        EXPECT_GT(ball.fHitSpeed, 0.0f) << i;
        EXPECT_LE(ball.fHitSpeed, 150.0f * 1.1f) << i;
        EXPECT_GE(fYaw, -30.001f) << i;
        EXPECT_LE(fYaw, 120.001f) << i;
        EXPECT_LT(Game_game.iLastHitLocation, GEvt_FP_NUM_FIELDPOSITIONS) << i;
        ++launch[static_cast<int>(std::floor(fLaunch / 10.0f)) * 10];
        ++speed[static_cast<int>(std::floor(ball.fHitSpeed / 10.0f)) * 10];
        ++grade[ball.eHitType];
        ++type[Game_game.iLastHitType];
        ++location[Game_game.iLastHitLocation];
    }
    std::ostringstream out;
    out << "contacts " << iContacts << " of 1000\n";
    auto print = [&](const char* pszName, const std::map<int, int>& m)
    {
        out << pszName << ":";
        for (const auto& [key, count] : m)
        {
            out << " " << key << "=" << count;
        }
        out << "\n";
    };
    print("launch degrees (by 10)", launch);
    print("exit speed ft/s (by 10)", speed);
    print("grade", grade);
    print("hit type", type);
    print("field location", location);
    const std::string path =
        std::string(GAME_TEST_SOURCE_DIR) + "/tests/game/golden/contact_spread.txt";
    const char* pszUpdate = std::getenv("CONTACT_UPDATE_GOLDEN");
    if (pszUpdate != nullptr && std::string(pszUpdate) == "1")
    {
        std::ofstream(path) << out.str();
    }
    std::ifstream in(path);
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_GT(iContacts, 100);
    EXPECT_EQ(out.str(), want.str()) << "golden " << path;
}

}  // namespace
