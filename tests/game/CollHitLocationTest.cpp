// Batted-ball classification: the park's scaled sectors, field locations of fair, foul and far
// foul points, the controller's rumble on a long hit, and the hit type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/game/Ball.h"
#include "src/game/CollHitLocation.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Stadium.h"
#include "src/game/Team.h"

namespace
{

// One park (index 0, of 21) with the fences given, left to right.
std::vector<uint32_t> _Park(const int16_t (&as16Distances)[8], const int8_t (&as8Heights)[8])
{
    constexpr uint32_t n = 21;
    const uint32_t uiSize = STADIUMDB_HEADER_SIZE + n * STADIUMDB_RECORD_SIZE;
    std::vector<uint32_t> words((uiSize + 3) / 4);
    uint8_t* p = reinterpret_cast<uint8_t*>(words.data());
    const uint32_t header[3] = {STADIUMDB_FILE_ID, uiSize, n};
    std::memcpy(p, header, sizeof(header));
    for (uint32_t i = 0; i < n; ++i)
    {
        Stadium_tData d{};
        d.s8INDEX = static_cast<int8_t>(i);
        std::memcpy(d.as16DIST_FROM_WALL, as16Distances, sizeof(d.as16DIST_FROM_WALL));
        std::memcpy(d.as8HEIGHT_OF_WALL, as8Heights, sizeof(d.as8HEIGHT_OF_WALL));
        std::memcpy(p + STADIUMDB_HEADER_SIZE + i * STADIUMDB_RECORD_SIZE, &d, sizeof(d));
    }
    return words;
}

class CollHitLocationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Record 3 (the centre sector) has its fence at 420 ft.
        m_park = _Park({330, 351, 380, 420, 420, 380, 350, 330}, {8, 11, 10, 12, 13, 10, 10, 8});
        ASSERT_EQ(StadiumDB_Adopt(reinterpret_cast<uint8_t*>(m_park.data()),
                                  STADIUMDB_HEADER_SIZE + 21 * STADIUMDB_RECORD_SIZE),
                  1);
        Coll_InitStadiumfDistances(0);
        m_savedOffense = Team_pteamOffense;
        m_options = {};
        m_team = {};
        m_team.poptions = &m_options;
        Team_pteamOffense = &m_team;
        m_savedBatter = Player_applayer[PLAYER_ROLE_BATTER];
        Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    }
    void TearDown() override
    {
        StadiumDB_Reset();
        Team_pteamOffense = m_savedOffense;
        Player_applayer[PLAYER_ROLE_BATTER] = m_savedBatter;
        Con_acontroller[0] = Con_tController{};
    }
    static int At(float x, float y)
    {
        const Vector3_tVector p = {x, y, 0.0f};
        return Coll_TranslateHitLocation(&p);
    }
    // A point at a direction (degrees from the first-base line) and ground distance.
    static int Polar(float fDegrees, float fDistance)
    {
        const float r = fDegrees / 57.295776f;
        return At(fDistance * std::cos(r), fDistance * std::sin(r));
    }
    static void Landing(float x, float y, float z = -2.0f)
    {
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND].vectorBallPosition = {x, y, z};
    }

    std::vector<uint32_t> m_park;
    Team_tTeam* m_savedOffense = nullptr;
    Player_tPlayer* m_savedBatter = nullptr;
    Team_tTeam m_team{};
    Game_tUserOptions m_options{};
};

TEST_F(CollHitLocationTest, SectorsScaleTheStandardParkByTheirFences)
{
    const _StadiumWallPostionDistType& left = _ScaledStadium.tWall[0];
    EXPECT_FLOAT_EQ(left.fDistFromHome, 340.5f);  // (330 + 351) / 2 as a float
    EXPECT_EQ(left.iWallHeight, 9);               // (8 + 11) / 2 in integers
    EXPECT_FLOAT_EQ(left.fDist200, 175.0f * 340.5f / 325.0f);
    const _StadiumWallPostionDistType& centre = _ScaledStadium.tWall[3];
    EXPECT_FLOAT_EQ(centre.fDistFromHome, 420.0f);
    EXPECT_FLOAT_EQ(centre.fDist350, 367.5f);
    EXPECT_FLOAT_EQ(centre.fDist400, 420.0f);
    EXPECT_FLOAT_EQ(centre.fDist450, 472.5f);
    // With no park record the standard park itself.
    StadiumDB_Reset();
    Coll_InitStadiumfDistances(0);
    EXPECT_FLOAT_EQ(_ScaledStadium.tWall[3].fDistFromHome, 400.0f);
    EXPECT_FLOAT_EQ(_ScaledStadium.tWall[6].fDist300, 300.0f);
}

TEST_F(CollHitLocationTest, FieldLocationsOfFairFoulAndFarFoulPoints)
{
    const struct
    {
        float x, y;
        int eLocation;
    } cases[] = {
        {-0.05f, 200.0f, GEvt_FP_7LS},  // fair, clamped to 90 degrees
        {-5.0f, 100.0f, GEvt_FP_5F},    // foul at 92 degrees: third-base side
        {100.0f, -5.0f, GEvt_FP_3F},
        {-10.0f, -10.0f, GEvt_FP_23F},  // behind the plate, -135 degrees: first-base side
        {-63.0f, -63.0f, GEvt_FP_23F},  // the far-foul centre itself
        {-150.0f, 50.0f, GEvt_FP_5FO},
        {50.0f, -150.0f, GEvt_FP_3FO},
        {-200.0f, 300.0f, GEvt_FP_7LFO},
        {-250.0f, 350.0f, GEvt_FP_7LDFO},
        {10.0f, 10.0f, GEvt_FP_2B},
        {40.0f, 5.0f, GEvt_FP_23},
        {100.0f, 100.0f, GEvt_FP_4M},
        {30.0f, 50.0f, GEvt_FP_15},  // 59 degrees, 58 ft
        {60.0f, 20.0f, GEvt_FP_34S},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(At(c.x, c.y), c.eLocation) << c.x << ", " << c.y;
    }
}

TEST_F(CollHitLocationTest, DeepCentreOfTheFourHundredTwentyFootPark)
{
    const struct
    {
        float fDistance;
        int eLocation;
    } cases[] = {{360.0f, GEvt_FP_8DB},
                 {410.0f, GEvt_FP_8XDB},
                 {430.0f, GEvt_FP_8HM},
                 {460.0f, GEvt_FP_8H},
                 {480.0f, GEvt_FP_8HO}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Polar(40.0f, c.fDistance), c.eLocation) << c.fDistance;
        // The other half of the centre sector names its own side.
        EXPECT_EQ(Polar(50.0f, c.fDistance) - c.eLocation, c.fDistance <= 420.0f ? -1 : 0)
            << c.fDistance;
    }
    // The line sectors split at 5 and 85 degrees.
    EXPECT_EQ(Polar(3.0f, 350.0f), GEvt_FP_9LHMB);
    EXPECT_EQ(Polar(8.0f, 350.0f), GEvt_FP_9LHMA);
    EXPECT_EQ(Polar(84.0f, 500.0f), GEvt_FP_7LHOB);
    EXPECT_EQ(Polar(88.0f, 500.0f), GEvt_FP_7LHOA);
    // A point that is not a number is still placed.
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const int eLocation = At(fNaN, fNaN);
    EXPECT_GT(eLocation, GEvt_FP_NULL);
    EXPECT_LT(eLocation, GEvt_FP_NUM_FIELDPOSITIONS);
}

TEST_F(CollHitLocationTest, LongHitsShakeTheBattersController)
{
    m_options.boolVibration = 1;
    m_options.iControl = 0;
    Con_acontroller[0].iControlMode = BTN_USERTYPE_HUMAN;
    const struct
    {
        float x, y;
        int boolVibration;
        int iReads;
    } cases[] = {
        {282.8427f, 282.8427f, 1, 45},  // 400 ft: intensity 1 for 45 reads
        {-5.0f, 399.97f, 1, 11},        // foul at 400 ft: a quarter, 11 reads
        {200.0f, 200.0f, 1, 19},        // 282.8 ft: 30 x 0.665
        {30.0f, 30.0f, 1, -1},          // within 50 ft: nothing
        {282.8427f, 282.8427f, 0, -1},  // vibration off
    };
    for (const auto& c : cases)
    {
        m_options.boolVibration = c.boolVibration;
        Con_acontroller[0].iVibrationTicksRemaining = -1;
        Landing(c.x, c.y, 0.0f);
        EXPECT_EQ(Coll_GetHitLocation(), At(c.x, c.y));
        EXPECT_EQ(Con_acontroller[0].iVibrationTicksRemaining, c.iReads) << c.x << ", " << c.y;
    }
}

TEST_F(CollHitLocationTest, HitTypeFromLaunchAngleSpeedAndWhereItLands)
{
    const struct
    {
        float fDegrees, fSpeed;
        float fLanding;  // feet out
        int eLocation;
        int eType;
    } cases[] = {
        {10.0f, 100.0f, 85.0f, GEvt_FP_4, GEvt_kHTGrounder},
        {10.0f, 100.0f, 120.0f, GEvt_FP_4, GEvt_kHTLiner},
        {2.0f, 100.0f, 120.0f, GEvt_FP_4, GEvt_kHTGrounder},
        {30.0f, 100.0f, 250.0f, GEvt_FP_8A, GEvt_kHTFlyball},
        {30.0f, 100.0f, 120.0f, GEvt_FP_4D, GEvt_kHTPopFly},
        {30.0f, 100.0f, 60.0f, GEvt_FP_3F, GEvt_kHTPopFly},
        {30.0f, 100.0f, 160.0f, GEvt_FP_5DF, GEvt_kHTFlyball},
        {20.0f, 80.0f, 200.0f, GEvt_FP_8A, GEvt_kHTLiner},  // s = 16: not yet a fly at 20
        {16.0f, 110.0f, 200.0f, GEvt_FP_8A, GEvt_kHTFlyball},
        {45.0f, 20.0f, 40.0f, GEvt_FP_2B, GEvt_kHTPopFly},
    };
    for (const auto& c : cases)
    {
        Landing(c.fLanding, 0.0f);
        Game_game.iLastHitLocation = static_cast<uint8_t>(c.eLocation);
        Coll_DetermineHitType(c.fDegrees / 57.295776f, c.fSpeed);
        EXPECT_EQ(Game_game.iLastHitType, c.eType) << c.fDegrees << " at " << c.fSpeed;
        EXPECT_FLOAT_EQ(Ball_ballGame.fInitialHitSpeed, c.fSpeed / 5.0f);
    }
    // A bunting batter's ball is a bunt whatever its flight.
    Char_tCharacter character{};
    character.iState = CHAR_STATE_BUNT;
    Player_tPlayer batter{};
    batter.pcharacter = &character;
    Player_applayer[PLAYER_ROLE_BATTER] = &batter;
    Coll_DetermineHitType(0.5f, 100.0f);
    EXPECT_EQ(Game_game.iLastHitType, GEvt_kHTBunt);
}

}  // namespace
