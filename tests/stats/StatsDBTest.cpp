// Loading the player database image, the season reset and record helpers.

#include "tests/stats/StatsFixture.h"

namespace
{
// Compares raw memory, so one changed byte in a record fails. The sample must therefore already
// hold what the load enforces, such as terminated names and a cleared time on the DL.
TEST_F(StatsTest, SampleLeagueLoadsEveryRecordUnchanged)
{
    LoadSampleLeague();
    ASSERT_EQ(Stats_GetMasterRecordCnt(), static_cast<uint32_t>(MKLEAGUE_PLAYER_CNT));
    ASSERT_NE(Stats_pDB, nullptr);
    for (int i = 0; i < MKLEAGUE_PLAYER_CNT; ++i)
    {
        ASSERT_EQ(0, std::memcmp(Stats_GetPlayerByIndex(i),
                                 &m_league.aPlayers[static_cast<size_t>(i)], 392))
            << i;
    }
    // The count itself is the first invalid index; outside the table the result is null.
    EXPECT_EQ(Stats_GetPlayerByIndex(MKLEAGUE_PLAYER_CNT), nullptr);
    EXPECT_EQ(Stats_GetPlayerByIndex(-1), nullptr);
    EXPECT_EQ(Stats_GetPlayerIndex(Stats_GetPlayerByIndex(77)), 77);
    Stats_tDBForm outside{};
    EXPECT_EQ(Stats_GetPlayerIndex(&outside), -1);
    // The region holds the image and the 160,000-byte career pool; a save adds 292 per team.
    EXPECT_EQ(Stats_GetPackedStatsSize(),
              12 + 392u * MKLEAGUE_PLAYER_CNT + STATS_CAREER_POOL_SIZE + 292u * MKLEAGUE_TEAM_CNT);
}

// One malformed image and the text that names it in a failure. A plain function pointer is enough
// because the lambdas capture nothing.
struct BadFileCase
{
    const char* pszWhat;
    std::vector<uint8_t> (*pfnMake)();
};

// A 12-byte header with the record count at offset 8, then two zeroed records: 796 bytes in all.
// The count is little-endian, so setting its lowest byte gives 2.
std::vector<uint8_t> _TwoRecords()
{
    std::vector<uint8_t> f(12 + 2 * 392, 0);
    f[8] = 2;
    return f;
}

const BadFileCase _aBadFiles[] = {
    {"shorter than a header", [] { return std::vector<uint8_t>(11, 0); }},
    {"one byte short",
     []
     {
         auto f = _TwoRecords();
         f.pop_back();
         return f;
     }},
    {"one byte long",
     []
     {
         auto f = _TwoRecords();
         f.push_back(0);
         return f;
     }},
    {"count says three",
     []
     {
         auto f = _TwoRecords();
         // Three records would need 1,188 bytes, but the image has 796.
         f[8] = 3;
         return f;
     }},
    {"count past the limit",
     []
     {
         // Here the size agrees with the count, so the limit on the number of records has to
         // refuse the image.
         std::vector<uint8_t> f(12 + 1576 * 392, 0);
         const uint32_t n = 1576;
         std::memcpy(&f[8], &n, 4);
         return f;
     }},
    {"count wraps the size",
     []
     {
         auto f = _TwoRecords();
         // In 32-bit arithmetic 0x80000002 x 392 wraps to 784, and with the header that is 796,
         // exactly this image's size. A size check done in 32 bits would accept a count above two
         // billion.
         const uint32_t n = 0x80000002u;
         std::memcpy(&f[8], &n, 4);
         return f;
     }},
};

// Refusal must come before anything is overwritten: after each bad image the three players loaded
// first are still there.
TEST_F(StatsTest, MalformedRecordFilesAreRefusedAndTheLeagueStays)
{
    ASSERT_TRUE(Load(
        std::vector<Stats_tDBForm>{MakePlayer(7, 0, 2), MakePlayer(8, 0, 3), MakePlayer(9, 1, 4)}));
    for (const BadFileCase& c : _aBadFiles)
    {
        const std::vector<uint8_t> f = c.pfnMake();
        // Only one capture may be open at a time, so each pass closes its own.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Stats_LoadFromMemory(f.data(), static_cast<uint32_t>(f.size()), nullptr, 0))
            << c.pszWhat;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("FullLeagueStats.bin"), std::string::npos) << c.pszWhat << ": " << out;
        EXPECT_EQ(Stats_GetMasterRecordCnt(), 3u) << c.pszWhat;
        EXPECT_EQ(Stats_GetPlayerByID(9)->s8GEN_POSITION, 4) << c.pszWhat;
    }
    // A valid but larger image would overwrite the career pool: refused too.
    testing::internal::CaptureStdout();
    // The pool begins right after the third record, where a fourth would land.
    EXPECT_FALSE(Load(std::vector<Stats_tDBForm>(4, MakePlayer(1, 0, 2))));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("FullLeagueStats.bin"),
              std::string::npos);
    EXPECT_EQ(Stats_GetMasterRecordCnt(), 3u);
}

// The buffer is one byte too small for the image plus the pool. Nothing was loaded before, so the
// database pointer has to stay null.
TEST_F(StatsTest, FirstLoadNeedsRoomForImageAndCareerPool)
{
    const std::vector<uint8_t> f = FileOf({MakePlayer(1, 0, 2)});
    std::vector<uint8_t> small(f.size() + STATS_CAREER_POOL_SIZE - 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Stats_LoadFromMemory(f.data(), static_cast<uint32_t>(f.size()), small.data(),
                                      static_cast<uint32_t>(small.size())));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Stats_pDB, nullptr);
}

// A reload writes the records into the memory of the first load, so pointers held elsewhere stay
// valid, and it leaves the pool behind them alone.
TEST_F(StatsTest, ReloadRestoresRecordsButKeepsPointerAndCareerPool)
{
    Stats_tDBForm a = MakePlayer(10, 0, 2);
    a.s16STAT_H = 5;
    a.s8GEN_SIDE_IN_GAME = 1;     // a file may hold anything here;
    a.s8GEN_TIME_LEFT_ON_DL = 9;  // the load clears both
    ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{a, MakePlayer(11, 0, 3)}));
    Stats_tDBForm* const pFirst = Stats_pDB;
    EXPECT_EQ(pFirst->s8GEN_SIDE_IN_GAME, 0);
    EXPECT_EQ(pFirst->s8GEN_TIME_LEFT_ON_DL, 0);
    pFirst->s16STAT_H = 99;
    // The pool starts after the header and both records. Its first and last bytes are marked to
    // show a write at either end.
    uint8_t* const pPool = m_region.data() + 12 + 2 * 392;
    pPool[0] = 0xAB;
    pPool[STATS_CAREER_POOL_SIZE - 1] = 0xCD;

    ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{a, MakePlayer(11, 0, 3)}));
    EXPECT_EQ(Stats_pDB, pFirst);
    EXPECT_EQ(pFirst->s16STAT_H, 5);
    EXPECT_EQ(pFirst->s8GEN_TIME_LEFT_ON_DL, 0);
    EXPECT_EQ(pPool[0], 0xAB);
    EXPECT_EQ(pPool[STATS_CAREER_POOL_SIZE - 1], 0xCD);
}

// Fills the fields to the last byte without a terminator. The load puts one at index 23, 17 and
// 15, at the cost of a character, so string calls stop there.
TEST_F(StatsTest, UnterminatedNamesAreEndedInsideTheirFields)
{
    Stats_tDBForm a = MakePlayer(1, 0, 2);
    std::memset(a.aGEN_NAME, 'x', sizeof(a.aGEN_NAME));
    std::memset(a.aGEN_INITIAL_, 'y', sizeof(a.aGEN_INITIAL_));
    std::memset(a.aGEN_BACK_PRINT_UNIFORM, 'z', sizeof(a.aGEN_BACK_PRINT_UNIFORM));
    ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{a}));
    EXPECT_EQ(std::strlen(Stats_pDB->aGEN_NAME), 23u);
    EXPECT_EQ(std::strlen(Stats_pDB->aGEN_INITIAL_), 17u);
    EXPECT_EQ(std::strlen(Stats_pDB->aGEN_BACK_PRINT_UNIFORM), 15u);
}

// The reset clears chosen members instead of wiping the record: hits allowed to left-handed
// batters survive, for example, although other pitching counts go to 0.
TEST_F(StatsTest, SeasonResetClearsSeasonMembersOnly)
{
    Stats_tDBForm a = MakePlayer(1, 4, 1);
    a.s16STAT_AB = 300;
    a.s8STAT_HR = 12;
    a.s16STAT_AB_VS_LHP = 80;
    a.s16FSTAT_ASSIST = 40;
    a.s8PSTAT_W = 9;
    a.s16PSTAT_IP_ = 150;
    a.s8PSTAT_IP_FRAC = 2;
    a.s8PSTAT_PITCH_COUNT0 = 101;
    a.s8PSTAT_PITCH_COUNT4 = 88;
    a.s8GEN_TIME_INJURED = 3;
    // Kept: ratings, contract, streaks, career totals and the members the reset leaves alone.
    a.s8PITCH_STAMINA = 80;
    a.s16GEN_SALARY = 1200;
    a.s8GEN_CONTRACT_LENGTH = 3;
    a.s8GEN_STREAKS = 6;
    a.s16GEN_CAREER_TOTAL_HITS = 900;
    a.s16FSTAT_OPP = 70;
    a.s16PSTAT_H_LHH = 33;
    a.fPSTAT_CALC_AVG_ALLOWED = 0.25f;
    ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{a}));

    Stats_ClearAllAtomicUnits();
    const Stats_tDBForm& r = *Stats_pDB;
    EXPECT_EQ(r.s16STAT_AB, 0);
    EXPECT_EQ(r.s8STAT_HR, 0);
    EXPECT_EQ(r.s16STAT_AB_VS_LHP, 0);
    EXPECT_EQ(r.s16FSTAT_ASSIST, 0);
    EXPECT_EQ(r.s8PSTAT_W, 0);
    EXPECT_EQ(r.s16PSTAT_IP_, 0);
    EXPECT_EQ(r.s8PSTAT_IP_FRAC, 0);
    EXPECT_EQ(r.s8PSTAT_PITCH_COUNT0, 0);
    EXPECT_EQ(r.s8PSTAT_PITCH_COUNT4, 0);
    EXPECT_EQ(r.s8GEN_TIME_INJURED, 0);
    EXPECT_EQ(r.s8PITCH_STAMINA, 80);
    EXPECT_EQ(r.s16GEN_SALARY, 1200);
    EXPECT_EQ(r.s8GEN_CONTRACT_LENGTH, 3);
    EXPECT_EQ(r.s8GEN_STREAKS, 6);
    EXPECT_EQ(r.s16GEN_CAREER_TOTAL_HITS, 900);
    EXPECT_EQ(r.s16FSTAT_OPP, 70);
    EXPECT_EQ(r.s16PSTAT_H_LHH, 33);
    EXPECT_EQ(r.fPSTAT_CALC_AVG_ALLOWED, 0.25f);
    EXPECT_EQ(r.s16GENERAL_ID, 1);
}

// The role is rewritten only at position 1, so the 'M' at position 4 must survive. A league
// designation of 0 marks the minors.
TEST_F(StatsTest, SendToMinorsTurnsOnlySetupLongAndMiddleIntoRelievers)
{
    const struct
    {
        int iPos;
        char cRole;
        char cExpected;
    } aCases[] = {{1, 'U', 'R'}, {1, 'L', 'R'}, {1, 'M', 'R'}, {1, 'C', 'C'},
                  {1, 'S', 'S'}, {1, 'R', 'R'}, {4, 'M', 'M'}};
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = MakePlayer(1, 0, c.iPos);
        p.cPITCH_ROLE = static_cast<uint8_t>(c.cRole);
        Stats_SendToMinors(&p);
        EXPECT_EQ(p.s8GEN_LEAGUE_DESIGNATION, 0);
        EXPECT_EQ(p.cPITCH_ROLE, c.cExpected) << c.cRole << " at position " << c.iPos;
    }
}

// 80 + 50 = 130 is cut to 99, and -10 - 250 = -260 to -99. The clamp must come before the store,
// as the 8-bit fields could hold neither sum.
TEST_F(StatsTest, LoyaltyChangesClampAndReachOnlyTheClubsMajors)
{
    Stats_tDBForm a = MakePlayer(1, 5, 2);
    a.s8GEN_LOYALTY_TO_TEAM = 80;
    a.s8GEN_LOYALTY_TO_PLAYER = -10;
    Stats_tDBForm minor = a;
    minor.s16GENERAL_ID = 2;
    minor.s8GEN_LEAGUE_DESIGNATION = 0;
    Stats_tDBForm other = a;
    other.s16GENERAL_ID = 3;
    other.s8GEN_TEAMINX = 6;
    ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{a, minor, other}));
    Stats_ChangeLoyaltyAcrossTeam(5, 50);
    Stats_ChangeLoyaltyToPlayerAcrossTeam(5, -250);
    EXPECT_EQ(Stats_GetPlayerByID(1)->s8GEN_LOYALTY_TO_TEAM, 99);
    EXPECT_EQ(Stats_GetPlayerByID(1)->s8GEN_LOYALTY_TO_PLAYER, -99);
    EXPECT_EQ(Stats_GetPlayerByID(2)->s8GEN_LOYALTY_TO_TEAM, 80);
    EXPECT_EQ(Stats_GetPlayerByID(3)->s8GEN_LOYALTY_TO_TEAM, 80);
    EXPECT_EQ(Stats_LoyaltyCheckBounds(99), 99);
    EXPECT_EQ(Stats_LoyaltyCheckBounds(-100), -99);
}
}  // namespace
