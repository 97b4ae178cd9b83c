// The stadium database's checks and lookups, the wind's draw and wander, sliders and bases.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/game/Base.h"
#include "src/game/Slider.h"
#include "src/game/Stadium.h"
#include "src/game/Wind.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "tests/game/GameTestKit.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// A stadium file of n parks: park i is open-air, faces 4 (90 degrees) and has wind 10 + i mph
// from direction 2 in every month but March (20 mph from direction 0).
std::vector<uint32_t> _StadiumFile(uint32_t n)
{
    const uint32_t uiSize = STADIUMDB_HEADER_SIZE + n * STADIUMDB_RECORD_SIZE;
    // Words rather than bytes back the file, so the records can be read in place with at least
    // four-byte alignment.
    std::vector<uint32_t> words((uiSize + 3) / 4);
    uint8_t* p = reinterpret_cast<uint8_t*>(words.data());
    const uint32_t header[3] = {STADIUMDB_FILE_ID, uiSize, n};
    std::memcpy(p, header, sizeof(header));
    for (uint32_t i = 0; i < n; ++i)
    {
        // Fields not set below stay zero, fence distances and wall heights included; a test that
        // checks those has to fill them in.
        Stadium_tData d{};
        d.s8INDEX = static_cast<int8_t>(i);
        d.cGEN_STADIUM_TYPE = 'O';
        d.s8STADIUM_FACING_DIRECTION = 4;
        for (int m = 0; m < 8; ++m)
        {
            // Index 0 is March and index 7 October. The wind value must fit in a signed byte; the
            // 24 parks used here reach 33 at most.
            d.as8WIND_SPD[m] = static_cast<int8_t>(m == 0 ? 20 : 10 + i);
            d.as8WIND_DIR[m] = static_cast<int8_t>(m == 0 ? 0 : 2);
        }
        std::memcpy(p + STADIUMDB_HEADER_SIZE + i * STADIUMDB_RECORD_SIZE, &d, sizeof(d));
    }
    return words;
}

uint8_t* _Bytes(std::vector<uint32_t>& words)
{
    return reinterpret_cast<uint8_t*>(words.data());
}

// Gives each test an adopted database of 24 parks next to the game set-up. The database keeps
// pointing into m_file instead of copying it, so edits to a looked-up record take effect at once
// and the buffer has to outlive the adoption.
class StadiumTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_file = _StadiumFile(24);
        ASSERT_EQ(StadiumDB_Adopt(_Bytes(m_file), 12 + 24 * 188), 1);
    }
    void TearDown() override
    {
        // The database lets go of m_file before the fixture destroys it, and the club pointer is
        // cleared because a test may have aimed it at a local buffer.
        StadiumDB_Reset();
        Stats_pTeamDB = nullptr;
        GameTest::TearDown();
    }
    std::vector<uint32_t> m_file;
};

// A game's park is checked before it loads: a value that changes the result refuses the park
// with one line naming the file, record and field; the camera's backstop falls back with a
// warning; a database without the record leaves the game to the standard park.
TEST(StadiumFileTest, AGamesParkIsCheckedBeforeItLoads)
{
    struct Case
    {
        const char* pszWhat;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*corrupt)(Stadium_tData&);
        int iResult;
        const char* pszLine;  // a part of the one line printed; null: nothing printed
    };
    // The rows bracket the limits from both sides: a fence at 250 passes and 249 is refused, walls
    // of 4 and 60 pass and 3 and 61 are refused. Only the backstop row expects a printed line
    // together with a result of 1.
    const Case cases[] = {
        {"sound", [](Stadium_tData&) {}, 1, nullptr},
        {"fence too near", [](Stadium_tData& d) { d.as16DIST_FROM_WALL[3] = 90; }, 0,
         "park 5: fence distance 90 is out of range; the park is refused"},
        {"fence too far", [](Stadium_tData& d) { d.as16DIST_FROM_WALL[7] = 9000; }, 0,
         "fence distance 9000"},
        {"fence just too near", [](Stadium_tData& d) { d.as16DIST_FROM_WALL[0] = 249; }, 0,
         "fence distance 249"},
        {"walls at their limits",
         [](Stadium_tData& d)
         {
             d.as16DIST_FROM_WALL[0] = 250;
             d.as8HEIGHT_OF_WALL[0] = 4;
             d.as8HEIGHT_OF_WALL[7] = 60;
         },
         1, nullptr},
        {"negative wall", [](Stadium_tData& d) { d.as8HEIGHT_OF_WALL[0] = -3; }, 0,
         "wall height -3"},
        {"wall too low", [](Stadium_tData& d) { d.as8HEIGHT_OF_WALL[4] = 3; }, 0, "wall height 3"},
        {"wall too high", [](Stadium_tData& d) { d.as8HEIGHT_OF_WALL[6] = 61; }, 0,
         "wall height 61"},
        {"park factor not a number", [](Stadium_tData& d) { d.fHITTING_BALLPARK_EFFECT = NAN; }, 0,
         "park factor"},
        {"park factor huge", [](Stadium_tData& d) { d.fHITTING_BALLPARK_EFFECT = 40.0f; }, 0,
         "park factor 40"},
        {"facing", [](Stadium_tData& d) { d.s8STADIUM_FACING_DIRECTION = 16; }, 0,
         "facing direction 16"},
        {"wind", [](Stadium_tData& d) { d.as8WIND_SPD[2] = -1; }, 0, "wind speed -1"},
        {"stem unterminated", [](Stadium_tData& d) { std::memset(d.aFILE_NAME, 'A', 12); }, 0,
         "the file stem is not a terminated name"},
        {"stem garbled", [](Stadium_tData& d) { d.aFILE_NAME[2] = '\x9c'; }, 0,
         "the file stem is not a terminated name"},
        {"backstop", [](Stadium_tData& d) { d.fBACKSTOP_DISTANCE = -1e9f; }, 1,
         "the camera takes 60 ft"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        // Each row starts from a fresh file, so one row's damage can't reach the next.
        std::vector<uint32_t> file = _StadiumFile(21);
        auto* pRecords = reinterpret_cast<Stadium_tData*>(_Bytes(file) + STADIUMDB_HEADER_SIZE);
        for (int i = 0; i < 21; ++i)
        {
            Stadium_tData& d = pRecords[i];
            for (int k = 0; k < 8; ++k)
            {
                // Fences run from 330 to 400 in steps of 10. With sound values everywhere, the
                // field changed by the row is the only cause for a refusal.
                d.as16DIST_FROM_WALL[k] = static_cast<int16_t>(330 + 10 * k);
                d.as8HEIGHT_OF_WALL[k] = 8;
            }
            // Seven bytes take in the terminating zero, which the check of the file stem needs.
            std::memcpy(d.aFILE_NAME, "PARK05", 7);
            d.fBACKSTOP_DISTANCE = 55.0f;
        }
        c.corrupt(pRecords[5]);
        ASSERT_EQ(StadiumDB_Adopt(_Bytes(file), 12 + 21 * 188), 1);
        // Capturing starts after the adoption, so the text compared below comes from the check
        // alone.
        testing::internal::CaptureStdout();
        EXPECT_EQ(StadiumDB_CheckForGame(5), c.iResult);
        const std::string out = testing::internal::GetCapturedStdout();
        if (c.pszLine == nullptr)
        {
            EXPECT_EQ(out, "");
        }
        else
        {
            EXPECT_NE(out.find(c.pszLine), std::string::npos) << out;
            EXPECT_NE(out.find("STADIUMDB.BIN: park 5"), std::string::npos) << out;
            // One newline means one line: the check reports a single fault per park and doesn't
            // repeat itself.
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        }
        // The other parks are not the game's: nothing of theirs is looked at.
        EXPECT_EQ(StadiumDB_CheckForGame(4), 1);
        if (std::string(c.pszWhat) == "backstop")
        {
            // The fallback is written into the adopted record itself, so later readers of the
            // distance get the default without a check of their own.
            EXPECT_EQ(pRecords[5].fBACKSTOP_DISTANCE, STADIUMDB_DEFAULT_BACKSTOP);
        }
        // The records live in this pass's local buffer, so the database has to drop them before
        // the buffer goes away.
        StadiumDB_Reset();
    }
    EXPECT_EQ(StadiumDB_CheckForGame(5), 1);  // no database: the standard park
}

// A good file is adopted first, and every bad one is then offered on top of it. A refusal has to
// leave the old count and the old record pointer in place, which means that all checks come before
// any state is replaced.
TEST(StadiumFileTest, MalformedFilesAreRefusedAndLeaveTheDatabaseAlone)
{
    std::vector<uint32_t> good = _StadiumFile(21);
    ASSERT_EQ(StadiumDB_Adopt(_Bytes(good), 12 + 21 * 188), 1);
    struct Case
    {
        const char* pszWhat;
        uint32_t uiRecords;
        int iWord;  // header word to overwrite, -1 none
        uint32_t uiValue;
        // Lets a row pass a size that differs from the real one while the buffer keeps its full
        // length.
        int iSizeDelta;  // given size minus the true size
    };
    // The first row's size works out to 8 bytes, less than the 12-byte header. The 20-park file is
    // consistent in itself but too small, because index -1 stands for record 20 and needs 21
    // records. In 32 bits 0x80000001 x 188 wraps to 188, so a huge count can look like a small
    // one. In the last row header and given size agree on 3959, and only the count exposes the
    // missing byte.
    const Case cases[] = {
        {"too short for a header", 21, -1, 0, -(12 + 21 * 188 - 8)},
        {"wrong identifier", 21, 0, 0x59544D45, 0},
        {"header size disagrees", 21, 1, 12 + 20 * 188, 0},
        {"count disagrees with size", 22, 2, 21, 0},
        {"fewer than 21 parks", 20, -1, 0, 0},
        {"count overflows the size", 21, 2, 0x80000001u, 0},
        {"one byte short", 21, 1, 12 + 21 * 188 - 1, -1},
    };
    for (const Case& c : cases)
    {
        std::vector<uint32_t> file = _StadiumFile(c.uiRecords);
        if (c.iWord >= 0)
        {
            file[static_cast<size_t>(c.iWord)] = c.uiValue;
        }
        // The sum is unsigned, and a negative delta wraps round to the right smaller size.
        const uint32_t uiSize = static_cast<uint32_t>(12 + c.uiRecords * 188 + c.iSizeDelta);
        EXPECT_EQ(StadiumDB_Adopt(_Bytes(file), uiSize), 0) << c.pszWhat;
        EXPECT_EQ(StadiumDB_GetRecordCount(), 21) << c.pszWhat;
        // The same address, not merely equal contents, shows that the good file is still the one
        // in use.
        EXPECT_EQ(StadiumDB_GetStadiumByIndex(0),
                  reinterpret_cast<Stadium_tData*>(_Bytes(good) + 12));
    }
    EXPECT_EQ(StadiumDB_Adopt(nullptr, 100), 0);
    StadiumDB_Reset();
    EXPECT_EQ(StadiumDB_GetStadiumByIndex(0), nullptr);
}

// Index -1 is a valid request for park 20, while -2 and the record count itself are out of range
// and give null.
TEST_F(StadiumTest, LookupsAreBoundsCheckedAndMinusOneMeansTwenty)
{
    EXPECT_EQ(StadiumDB_GetRecordCount(), 24);
    EXPECT_EQ(StadiumDB_GetStadiumByIndex(-1)->s8INDEX, 20);
    EXPECT_EQ(StadiumDB_GetStadiumByIndex(23)->s8INDEX, 23);
    EXPECT_EQ(StadiumDB_GetStadiumByIndex(24), nullptr);
    EXPECT_EQ(StadiumDB_GetStadiumByIndex(-2), nullptr);

    // Three clubs: park 5, park -1 (20) and a park that does not exist.
    std::vector<uint8_t> teams(12 + 3 * sizeof(Stats_tTeamDBForm) + 8);
    // Moves the start up to the next multiple of eight; the 8 spare bytes in the buffer make room
    // for a shift of up to 7.
    uint8_t* pImage = teams.data() + (8 - reinterpret_cast<uintptr_t>(teams.data()) % 8) % 8;
    const uint32_t header[3] = {0, 12 + 3 * 292, 3};
    std::memcpy(pImage, header, 12);
    // The club pointer refers to the first record, with the 12-byte header and its count of 3
    // directly in front of it.
    Stats_pTeamDB = reinterpret_cast<Stats_tTeamDBForm*>(pImage + 12);
    Stats_pTeamDB[0].s8STADIUM_INDEX = 5;
    Stats_pTeamDB[1].s8STADIUM_INDEX = -1;
    Stats_pTeamDB[2].s8STADIUM_INDEX = 40;
    EXPECT_EQ(StadiumDB_GetStadiumIndexByTeam(0), 5);
    // The index lookup hands back the stored -1 as it is; only the record lookup turns it into
    // park 20.
    EXPECT_EQ(StadiumDB_GetStadiumIndexByTeam(1), -1);
    EXPECT_EQ(StadiumDB_GetStadiumByTeam(0)->s8INDEX, 5);
    EXPECT_EQ(StadiumDB_GetStadiumByTeam(1)->s8INDEX, 20);
    EXPECT_EQ(StadiumDB_GetStadiumByTeam(2), nullptr);
    EXPECT_EQ(StadiumDB_GetStadiumByTeam(3), nullptr);
    // A bad club number gives -1 too, so the index alone can't tell it from a club that stores -1.
    // The record lookup does separate them: club 3 gets null, not park 20.
    EXPECT_EQ(StadiumDB_GetStadiumIndexByTeam(-1), -1);
}

// Replays the random stream to predict the wind exactly. Wind_Init takes two numbers, speed first
// and angle second, so a change in their order or count breaks this test.
TEST_F(StadiumTest, WindIsDrawnOnceFromTheParkAndMonth)
{
    m_settings.iWind = 1;
    m_settings.iStadium = 3;  // 13 mph from direction 2 outside March
    m_settings.iMonth = 6;
    Rand_srand(99);
    // The factor is about 1 / 2^31 and scales the draw to the range 0 to 1.
    const float u1 = static_cast<float>(Rand_rand()) * 4.6566082e-10f;
    const float u2 = static_cast<float>(Rand_rand()) * 4.6566082e-10f;
    Rand_srand(99);
    EXPECT_EQ(Wind_Init(0, &m_settings), 0);
    const Wind_tInfo* pwind = Wind_GetInfo();
    // The draw takes away up to 33 percent, so 13 mph can drop to about 8.71 but never rises.
    const float fSpeed = 13.0f - 0.33f * (13.0f * u1);
    // Direction codes step by 22.5 degrees. Facing 4 adds 90 and wind direction 2 takes off 45, so
    // 180 + 90 - 45 - 45 = 180, and the second draw moves that by up to 30 either way.
    const float fAngle = 180.0f + 22.5f * 4 - 45.0f - 22.5f * 2 + 60.0f * u2 - 30.0f;
    EXPECT_FLOAT_EQ(pwind->fBaseSpeed, fSpeed);
    EXPECT_FLOAT_EQ(pwind->fSpeed, fSpeed);
    EXPECT_FLOAT_EQ(pwind->fBaseAngle, fAngle);
    EXPECT_FLOAT_EQ(pwind->fTargetAngle, fAngle);
    // 1.4666667 turns mph into feet per second, and the ball gets 45 percent of it: a full 13 mph
    // becomes about 8.58 ft/s.
    const float v = 1.4666667f * fSpeed * 0.45f;
    EXPECT_NEAR(Game_game.vectorWindVelocity.fX, v * std::cos(0.017453292f * fAngle), 1e-4f);
    EXPECT_NEAR(Game_game.vectorWindVelocity.fY, v * std::sin(0.017453292f * fAngle), 1e-4f);

    // Over many draws: speed in (0.67 s, s], direction within 30 degrees of the base.
    for (uint32_t seed = 1; seed < 300; ++seed)
    {
        Rand_srand(seed);
        Wind_Init(0, &m_settings);
        EXPECT_GT(pwind->fBaseSpeed, 0.67f * 13.0f);
        EXPECT_LE(pwind->fBaseSpeed, 13.0f);
        EXPECT_LE(std::fabs(pwind->fBaseAngle - 180.0f), 30.0f);
    }
}

// The wind table covers months 3 to 10; earlier ones use March and later ones October.
TEST_F(StadiumTest, MonthsOutsideTheTableAreClamped)
{
    m_settings.iWind = 1;
    m_settings.iStadium = 0;
    const int aMonths[][2] = {{1, 3}, {-40, 3}, {12, 10}, {1000, 10}};
    for (const auto& m : aMonths)
    {
        m_settings.iMonth = m[1];
        // The same seed before both calls makes the draws equal, so a difference could only come
        // from the month.
        Rand_srand(7);
        Wind_Init(0, &m_settings);
        const Wind_tInfo expected = *Wind_GetInfo();
        m_settings.iMonth = m[0];
        Rand_srand(7);
        Wind_Init(0, &m_settings);
        EXPECT_EQ(Wind_GetInfo()->fBaseSpeed, expected.fBaseSpeed) << m[0];
        EXPECT_EQ(Wind_GetInfo()->fBaseAngle, expected.fBaseAngle) << m[0];
    }
    // Two calm results would also be equal; this makes sure a wind was really compared.
    EXPECT_GT(Wind_GetInfo()->fBaseSpeed, 0.0f);
}

// Each row removes one condition for wind: the setting, the open-air type 'O' or the park's speed.
TEST_F(StadiumTest, NoWindForAClosedParkOrWithTheSettingOff)
{
    struct Case
    {
        int iWind, iStadium;
        uint8_t cType;
        int8_t s8Speed;
    };
    const Case cases[] = {{0, 2, 'O', 10}, {1, 2, 'D', 10}, {1, 2, 'O', 0}};
    for (const Case& c : cases)
    {
        Stadium_tData* p = StadiumDB_GetStadiumByIndex(c.iStadium);
        p->cGEN_STADIUM_TYPE = c.cType;
        // Index 3 is June, counting from March at 0.
        p->as8WIND_SPD[3] = c.s8Speed;
        m_settings.iWind = c.iWind;
        m_settings.iStadium = c.iStadium;
        // Starts from a wind that is not zero, so Wind_Init has to clear it rather than just leave
        // it alone.
        Game_game.vectorWindVelocity = {5.0f, 5.0f};
        Wind_Init(0, &m_settings);
        EXPECT_EQ(Game_game.vectorWindVelocity.fX, 0.0f);
        EXPECT_EQ(Game_game.vectorWindVelocity.fY, 0.0f);
        Wind_Update(1.0f);
        EXPECT_EQ(Wind_GetWindSpeed(), 0.0f);
        EXPECT_EQ(Wind_GetInfo()->fTimer, 0.0f);  // nothing wanders
    }
    // An unknown park blows no wind either.
    m_settings.iWind = 1;
    // Index 99 is beyond the 24 records, so there is no park to read a speed from.
    m_settings.iStadium = 99;
    Wind_Init(0, &m_settings);
    EXPECT_EQ(Wind_GetInfo()->fBaseSpeed, 0.0f);
}

// Two winds exist after Wind_Init: the displayed speed and angle, which Wind_Update moves, and the
// game's velocity vector, which stays fixed.
TEST_F(StadiumTest, DisplayedWindWandersButTheBallsWindDoesNot)
{
    m_settings.iWind = 1;
    m_settings.iStadium = 1;
    Rand_srand(5);
    Wind_Init(0, &m_settings);
    // A copy is needed because the pointer refers to live data that the update changes.
    const Wind_tInfo start = *Wind_GetInfo();
    const Vector2_structVector velocity = Game_game.vectorWindVelocity;
    // The draws Wind_Update makes are the three after Wind_Init's two.
    Rand_srand(5);
    Rand_rand();
    Rand_rand();
    const float u1 = static_cast<float>(Rand_rand()) * 4.6566082e-10f;
    const float u2 = static_cast<float>(Rand_rand()) * 4.6566082e-10f;
    const float u3 = static_cast<float>(Rand_rand()) * 4.6566082e-10f;
    // Seeding again and repeating the set-up puts the stream just where the three predicted draws
    // begin.
    Rand_srand(5);
    Wind_Init(0, &m_settings);
    Wind_Update(GAME_FRAME_TIME);
    const Wind_tInfo* pwind = Wind_GetInfo();
    // Targets are drawn around the base values, within 30 degrees and 2.5 mph, not around the
    // current ones, so the wander can't drift away over time.
    const float fTargetAngle = start.fBaseAngle + 60.0f * u1 - 30.0f;
    const float fTargetSpeed = start.fBaseSpeed + 5.0f * u2 - 2.5f;
    EXPECT_FLOAT_EQ(pwind->fTargetAngle, fTargetAngle);
    EXPECT_FLOAT_EQ(pwind->fTargetSpeed, fTargetSpeed);
    // The timer holds between 0.5 and 1.5 seconds.
    EXPECT_FLOAT_EQ(pwind->fTimer, 0.5f + u3);
    // This update closes 1/40 of the gap in angle and 1/100 of the gap in speed: with a target 20
    // degrees off, the angle moves by 0.5.
    EXPECT_FLOAT_EQ(pwind->fAngle, start.fAngle + (fTargetAngle - start.fAngle) / 40.0f);
    EXPECT_FLOAT_EQ(pwind->fSpeed, start.fSpeed + (fTargetSpeed - start.fSpeed) / 100.0f);
    EXPECT_EQ(Game_game.vectorWindVelocity.fX, velocity.fX);
    EXPECT_EQ(Game_game.vectorWindVelocity.fY, velocity.fY);
    EXPECT_FLOAT_EQ(Wind_GetWindDegrees(), pwind->fAngle);
    EXPECT_FLOAT_EQ(Wind_GetWindSpeed(), pwind->fSpeed);
    // The option is read at the time of the call, so it takes effect without another Wind_Init.
    Preg_ShellGameSettings.iWind = 0;  // the shell's option hides it
    EXPECT_EQ(Wind_GetWindSpeed(), 0.0f);
}

// Both conditions must hold: a state in which the ball was hit, in the air or on the ground, and a
// height of at least 1.33. That limit is inclusive, as 1.33 and 1.32 show; a throw at 20 ft gets
// no wind.
TEST_F(StadiumTest, WindActsOnlyOnABattedBallAtOrAboveTheMound)
{
    struct Case
    {
        uint8_t iState;
        float fHeight;
        int iExpected;
    };
    const Case cases[] = {
        {GAME_STATE_HITINAIR, 1.33f, 1}, {GAME_STATE_HITINAIR, 50.0f, 1},
        {GAME_STATE_HITINAIR, 1.32f, 0}, {GAME_STATE_HITONGROUND, 2.0f, 1},
        {GAME_STATE_PITCH, 5.0f, 0},     {GAME_STATE_THROWN, 20.0f, 0},
        {GAME_STATE_FIELDED, 20.0f, 0},
    };
    for (const Case& c : cases)
    {
        Game_game.iState = c.iState;
        Ball_ballGame.vectorPosition.fZ = c.fHeight;
        EXPECT_EQ(Wind_IsInEffect(), c.iExpected) << int(c.iState) << " at " << c.fHeight;
    }
}

TEST(SliderTest, PiecewiseLinearBetweenTheAnchors)
{
    struct Case
    {
        Slider_eType eType;
        int iValue;
        float fExpected;
    };
    // For the batting average the anchors 60 and 80 give 1.67 and 3.0, so 70 lies halfway at
    // 2.335; from 80 to 100 the value climbs to 4.0, which puts 99 at 3.95. Settings outside 0 to
    // 100 take the value at the nearer end, and an unknown slider type gives a neutral 1.0.
    const Case cases[] = {
        {SLIDER_TYPE__CPU_BATTING_AVERAGE, 70, 2.335f},
        {SLIDER_TYPE__CPU_BATTING_AVERAGE, 60, 1.67f},  // an anchor exactly
        {SLIDER_TYPE__CPU_BATTING_AVERAGE, 80, 3.0f},
        {SLIDER_TYPE__CPU_BATTING_AVERAGE, 99, 3.95f},
        {SLIDER_TYPE__CPU_BATTING_AVERAGE, 100, 4.0f},
        {SLIDER_TYPE__CPU_BATTING_AVERAGE, 250, 4.0f},
        {SLIDER_TYPE__CPU_BATTING_AVERAGE, -1, 0.0f},
        {SLIDER_TYPE__CPU_THROW_STRIKES, -50, 0.7f},
        {SLIDER_TYPE__CPU_THROW_STRIKES, 0, 0.7f},
        {SLIDER_TYPE__CPU_THROW_STRIKES, 10, 0.8f},
        {SLIDER_TYPE__CPU_THROW_STRIKES, 20, 0.9f},
        {SLIDER_TYPE__CPU_PITCHING_ABILITY, 33, 0.33f},
        {SLIDER_TYPE__CPU_TAKE_BALLS, 90, 1.675f},
        {SLIDER_TYPE__CPU_SWING_STRIKES, 40, 1.0f},
        {SLIDER_TYPE__CPU_STEALING, 95, 1.875f},
        {static_cast<Slider_eType>(9), 50, 1.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Slider_GetGameValue(c.eType, c.iValue), c.fExpected, 1e-5f)
            << int(c.eType) << " at " << c.iValue;
    }
}

// Base numbers and event codes are separate sets: no base at all maps to the at-bat code, and the
// dugout maps to 5.
TEST(BaseTest, EventCodesAndPositions)
{
    EXPECT_EQ(Base_BaseToGameEventBase(BASE_NULL), GEvt_kAtBat);
    EXPECT_EQ(Base_BaseToGameEventBase(BASE_FIRST), GEvt_k1stBase);
    EXPECT_EQ(Base_BaseToGameEventBase(BASE_THIRD), GEvt_k3rdBase);
    EXPECT_EQ(Base_BaseToGameEventBase(BASE_HOME), GEvt_kHomePlate);
    EXPECT_EQ(Base_BaseToGameEventBase(BASE_DUGOUT), 5);
    EXPECT_EQ(Base_avectorBasePositions[BASE_SECOND].fX, 90.0f);
    // First base's x is 89.375, not second's 90, so code that compares positions can't assume a
    // perfect square.
    EXPECT_EQ(Base_avectorBasePositions[BASE_FIRST].fX, 89.375f);
    EXPECT_EQ(Base_avectorBasePositions[BASE_DUGOUT].fY, -100.0f);
}
}  // namespace
