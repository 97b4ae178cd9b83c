// Career pool: the postseason append, dropping the oldest year, chains from a save, accessors.

#include "src/stats/StatsCareer.h"
#include "tests/stats/StatsRatingsFixture.h"
#include "tests/season/SeasonTestSupport.h"

namespace
{
// A career record lives in one pool shared by the whole league: a player holds the index of his
// first record, and each record holds the index of the next.
class CareerTest : public RatingsTest
{
public:
    // Builds a position 7 player who can start a fresh chain. The index must be -1, because 0
    // already names the first record of the pool. With 0 games he gets no record at all.
    static Stats_tDBForm Batter(int iID, int iTeam, int iGames)
    {
        Stats_tDBForm p = MakePlayer(iID, iTeam, 7);
        p.s16GEN_CAREER_STATS_INDEX = -1;
        p.s16STAT_G = static_cast<int16_t>(iGames);
        return p;
    }

    // The years of the player's chain, oldest first.
    static std::vector<int> Years(Stats_tDBForm* p)
    {
        // Type 16 of a batter's record is its year. The length comes from walking the links, not
        // from the player's year counter, so the result shows what the pool still holds.
        std::vector<int> a;
        for (int i = 0; i < Stats_GetNumCareerYearHistoricalStats(p); ++i)
            a.push_back(Stats_GetBatterCareerStat(p, 16, i));
        return a;
    }
};

// Stores one season, then a second. The pool sits behind the player records in the loaded region,
// so Load comes first; the year must be set before the store, which stamps it on the records.
TEST_F(CareerTest, PostseasonAppendsEveryPlayerWhoPlayed)
{
    Stats_tDBForm b = Batter(1, 3, 150);
    b.s16STAT_AB = 500;
    b.s16STAT_H = 150;
    b.s8STAT_HR = 30;
    b.s16STAT_RBI = 100;
    b.s16STAT_BB = 300;  // does not fit the record's byte
    b.s8STAT_SB = 12;
    Stats_tDBForm pitcher = MakePitcher(2, 4, 'S', 70);
    pitcher.s16GEN_CAREER_STATS_INDEX = -1;
    pitcher.s8PSTAT_G = 30;
    pitcher.s8PSTAT_W = 15;
    pitcher.s16PSTAT_IP_ = 200;
    pitcher.s16PSTAT_ER = 70;
    // Two ways to be passed over: a club but no games, and 50 games but no club.
    Stats_tDBForm idle = Batter(3, 3, 0);
    Stats_tDBForm freeAgent = Batter(4, -1, 50);
    ASSERT_TRUE(Load({b, pitcher, idle, freeAgent}));
    FranchiseTest_Use(2003);
    Stats_InitCareerStats();
    Stats_StoreCareerStats(0);

    Stats_tDBForm* pb = Player(1);
    ASSERT_EQ(pb->s16GEN_CAREER_STATS_INDEX, 0);  // index 0 is a record, not "none"
    const Stats_tCareerStats* r = Stats_GetCareerStats(0);
    EXPECT_EQ(r->s16Year, 2003);
    EXPECT_EQ(r->s8GEN_TEAMINX, 3);
    EXPECT_EQ(r->s16STAT_W_AB, 500);
    EXPECT_EQ(r->s8STAT_CG_HR, 30);
    EXPECT_EQ(r->s16STAT_BB, 255);  // saturated, where the byte would have kept 44
    EXPECT_EQ(r->s16NextIndex, -1);
    EXPECT_EQ(pb->s16GEN_CAREER_TOTAL_BB, 300);  // the total keeps it whole
    EXPECT_EQ(pb->s16GEN_CAREER_TOTAL_W_AB, 500);
    EXPECT_EQ(pb->s8GEN_CAREER_NUM_YEARS, 1);
    EXPECT_EQ(Stats_GetBatterCareerStat(pb, 7, 0), 100);
    EXPECT_EQ(Stats_GetBatterCareerStat(pb, 1, 0), 0);  // type not listed

    Stats_tDBForm* pp = Player(2);
    // Pitchers number their types apart from batters: 1 is wins, 6 innings and 8 earned runs,
    // while a batter's 6 is home runs and his 1 is unlisted.
    EXPECT_EQ(Stats_GetPitcherCareerStat(pp, 1, 0), 15);
    EXPECT_EQ(Stats_GetPitcherCareerStat(pp, 6, 0), 200);
    EXPECT_EQ(Stats_GetPitcherCareerStat(pp, 8, 0), 70);
    // Totals share slots between the kinds of player: here a pitcher's innings, and in the at-bat
    // total above his wins.
    EXPECT_EQ(pp->s16GEN_CAREER_TOTAL_IP_SB, 200);

    EXPECT_EQ(Player(3)->s16GEN_CAREER_STATS_INDEX, -1);
    EXPECT_EQ(Player(3)->s8GEN_CAREER_NUM_YEARS, 0);
    EXPECT_EQ(Player(4)->s16GEN_CAREER_STATS_INDEX, -1);

    // A second season links behind the first.
    FranchiseTest_Use(2004);
    Stats_StoreCareerStats(0);
    EXPECT_EQ(Years(pb), (std::vector<int>{2003, 2004}));
    EXPECT_EQ(pb->s8GEN_CAREER_NUM_YEARS, 2);
    EXPECT_EQ(Stats_GetLatestCareerStats(pb)->s16Year, 2004);
}

// The career row key sorts by the record of the current year, not by the live season line. The
// largest value comes first, and a missing record counts as 0.
TEST_F(CareerTest, CareerRowSortsReadThisYearsRecord)
{
    // Home runs 10, 30, 20 stored for 2003; the fourth player has no record of this year.
    std::vector<Stats_tDBForm> v;
    // The 40 is bait: were the live home runs read, player 4 would lead the list instead of ending
    // it.
    const int aiHR[] = {10, 30, 20, 40};
    for (int i = 0; i < 4; ++i)
    {
        v.push_back(Batter(i + 1, 3, i < 3 ? 100 : 0));
        v.back().s8STAT_HR = static_cast<int8_t>(aiHR[i]);
    }
    ASSERT_TRUE(Load(v));
    FranchiseTest_Use(2003);
    Stats_InitCareerStats();
    Stats_StoreCareerStats(0);
    Stats_SortDBByKey(Stats_kPlayer_Career_HR);
    EXPECT_EQ(ViewIDs(), (std::vector<int>{2, 3, 1, 4}));
    // A year later nobody has a record of the current year: every value compares as 0.
    FranchiseTest_Use(2004);
    Stats_SortDBByKey(Stats_kPlayer_Career_HR);
    // With all values equal the order is the sort's own, so a change of sorting method could alter
    // this expectation.
    EXPECT_EQ(ViewIDs(), (std::vector<int>{4, 3, 2, 1}));
}

// Every count travels to its own slot of the record, of the totals and of each accessor.
TEST_F(CareerTest, EveryCountKeepsItsSlot)
{
    ASSERT_NE(SeasonTest_Start(), nullptr);  // the season counts until it is stored
    // The counts of both players are all different, so a value read from a neighbouring slot
    // cannot pass by chance.
    Stats_tDBForm b = Batter(1, 3, 101);
    b.s16STAT_AB = 502;
    b.s16STAT_H = 153;
    b.s8STAT_2B = 24;
    b.s8STAT_3B = 5;
    b.s8STAT_HR = 31;
    b.s16STAT_RBI = 97;
    b.s16STAT_R = 88;
    b.s16STAT_BB = 60;
    b.s16STAT_SO = 110;
    b.s8STAT_SB = 17;
    Stats_tDBForm pitcher = MakePitcher(2, 4, 'S', 70);
    pitcher.s16GEN_CAREER_STATS_INDEX = -1;
    pitcher.s8PSTAT_G = 33;
    pitcher.s8PSTAT_W = 14;
    pitcher.s8PSTAT_L = 9;
    pitcher.s8PSTAT_SV = 2;
    pitcher.s8PSTAT_CG = 3;
    pitcher.s8PSTAT_SHO = 1;
    pitcher.s16PSTAT_IP_ = 210;
    pitcher.s16PSTAT_H = 190;
    pitcher.s16PSTAT_ER = 75;
    pitcher.s16PSTAT_BB = 55;
    pitcher.s16PSTAT_SO = 180;
    ASSERT_TRUE(Load({b, pitcher}));
    FranchiseTest_Use(2003);
    Stats_InitCareerStats();
    Stats_StoreCareerStats(0);
    Stats_tDBForm* pb = Player(1);
    Stats_tDBForm* pp = Player(2);

    // Stat type -> value of the stored year; unlisted types read 0.
    const std::vector<std::pair<int, int>> aBatter = {{0, 101}, {2, 502},  {3, 153}, {4, 24},
                                                      {5, 5},   {6, 31},   {7, 97},  {8, 88},
                                                      {9, 60},  {10, 110}, {11, 17}, {16, 2003}};
    // Mind the crossed pair: walks and strikeouts are types 9 and 10 for a batter but 10 and 9 for
    // a pitcher. The year is type 16 for one and 13 for the other.
    const std::vector<std::pair<int, int>> aPitcher = {{0, 33},  {1, 14},  {2, 9},  {4, 2},
                                                       {6, 210}, {7, 190}, {8, 75}, {9, 180},
                                                       {10, 55}, {11, 3},  {12, 1}, {13, 2003}};
    // Covers the gaps in both tables and one number past the last listed type. Type 12, for
    // example, expects 0 from the batter and 1 from the pitcher.
    for (int iType = 0; iType <= 17; ++iType)
    {
        int iB = 0, iP = 0;
        for (const auto& [t, v] : aBatter)
            iB = t == iType ? v : iB;
        for (const auto& [t, v] : aPitcher)
            iP = t == iType ? v : iP;
        EXPECT_EQ(Stats_GetBatterCareerStat(pb, iType, 0), iB) << "batter type " << iType;
        EXPECT_EQ(Stats_GetPitcherCareerStat(pp, iType, 0), iP) << "pitcher type " << iType;
    }

    // The season is not over yet: each total holds the stored year and adds the season again.
    const std::vector<std::pair<Stats_tAccessKey, int>> aTotals = {
        {Stats_kPlayer_Career_Total_Games, 101}, {Stats_kPlayer_Career_Total_ABs, 502},
        {Stats_kPlayer_Career_Total_Hits, 153},  {Stats_kPlayer_Career_Total_2B, 24},
        {Stats_kPlayer_Career_Total_3B, 5},      {Stats_kPlayer_Career_Total_HR, 31},
        {Stats_kPlayer_Career_Total_RBI, 97},    {Stats_kPlayer_Career_Total_R, 88},
        {Stats_kPlayer_Career_Total_BB, 60},     {Stats_kPlayer_Career_Total_K, 110},
        {Stats_kPlayer_Career_Total_SB, 17},
    };
    const std::vector<std::pair<Stats_tAccessKey, int>> aPitcherTotals = {
        {Stats_kPitcher_Career_Total_G, 33},    {Stats_kPitcher_Career_Total_W, 14},
        {Stats_kPitcher_Career_Total_L, 9},     {Stats_kPitcher_Career_Total_SV, 2},
        {Stats_kPitcher_Career_Total_CG, 3},    {Stats_kPitcher_Career_Total_SHO, 1},
        {Stats_kPitcher_Career_Total_IP_, 210}, {Stats_kPitcher_Career_Total_H, 190},
        {Stats_kPitcher_Career_Total_ER, 75},   {Stats_kPitcher_Career_Total_BB, 55},
        {Stats_kPitcher_Career_Total_SO, 180},
    };
    for (const auto& [k, v] : aTotals)
    {
        // Home runs, for example: 31 stored plus 31 in progress give 62.
        EXPECT_EQ(Stats_GetIntFieldByKey(pb, k), 2 * v) << "key " << k;
        // Hits are left out because a pitcher's own season hits do show under that key; games are
        // not checked here either.
        if (k != Stats_kPlayer_Career_Total_Games && k != Stats_kPlayer_Career_Total_Hits)
        {
            EXPECT_EQ(Stats_GetIntFieldByKey(pp, k), 0) << "pitcher, key " << k;
        }
    }
    for (const auto& [k, v] : aPitcherTotals)
    {
        EXPECT_EQ(Stats_GetIntFieldByKey(pp, k), 2 * v) << "key " << k;
        // Zero even where both kinds share a slot, so a batter's at-bats do not turn up as a
        // pitcher's wins.
        EXPECT_EQ(Stats_GetIntFieldByKey(pb, k), 0) << "batter, key " << k;
    }

    // The stored year as a display row, and the season in progress as row -1.
    const std::vector<std::pair<Stats_tAccessKey, int>> aRows = {
        {Stats_kPlayer_Career_G, 101},    {Stats_kPlayer_Career_ABs, 502},
        {Stats_kPlayer_Career_Hits, 153}, {Stats_kPlayer_Career_2B, 24},
        {Stats_kPlayer_Career_3B, 5},     {Stats_kPlayer_Career_HR, 31},
        {Stats_kPlayer_Career_RBI, 97},   {Stats_kPlayer_Career_R, 88},
        {Stats_kPlayer_Career_BB, 60},    {Stats_kPlayer_Career_K, 110},
        {Stats_kPlayer_Career_SB, 17},
    };
    const std::vector<std::pair<Stats_tAccessKey, int>> aPitcherRows = {
        {Stats_kPitcher_Career_G, 33},   {Stats_kPitcher_Career_W, 14},
        {Stats_kPitcher_Career_L, 9},    {Stats_kPitcher_Career_SV, 2},
        {Stats_kPitcher_Career_CG, 3},   {Stats_kPitcher_Career_SHO, 1},
        {Stats_kPitcher_Career_H, 190},  {Stats_kPitcher_Career_IP_, 210},
        {Stats_kPitcher_Career_ER, 75},  {Stats_kPitcher_Career_BB, 55},
        {Stats_kPitcher_Career_SO, 180},
    };
    for (int iRow : {0, -1})
    {
        // The row is global display state, so it is set before the keys are read. Both rows must
        // give the same figures, since the stored year was copied from the season still loaded.
        StDisp_SetCurrentCareerIndex(iRow, 0);
        for (const auto& [k, v] : aRows)
            EXPECT_EQ(Stats_GetIntFieldByKey(pb, k), v) << "row " << iRow << ", key " << k;
        for (const auto& [k, v] : aPitcherRows)
            EXPECT_EQ(Stats_GetIntFieldByKey(pp, k), v) << "row " << iRow << ", key " << k;
    }
}

// Five years of 1,500 players make 7,500 records, less the three that player 1499 loses: 7,497.
// The sixth year would bring 8,997, above 8,000, so the 1,499 records of 2001 go and 7,498 remain.
TEST_F(CareerTest, FullPoolDropsTheOldestYearOfEveryPlayer)
{
    std::vector<Stats_tDBForm> a;
    for (int i = 0; i < 1500; ++i)
        a.push_back(Batter(i + 1, i % 30, 10));
    ASSERT_TRUE(Load(a));
    FranchiseTest_Use(2001);
    Stats_InitCareerStats();
    for (int y = 2001; y <= 2006; ++y)
    {
        FranchiseTest_Use(y);
        // Clearing before the store removes his years 2001 to 2003, so his new chain starts with
        // 2004.
        if (y == 2004)
            Stats_ClearCareerStats(Player(1499));  // a history that starts later
        Stats_StoreCareerStats(0);
        if (y == 2005)
        {
            EXPECT_EQ(Stats_GetFirstYearCareerStats(), 2001);  // 7,497 records: not full yet
        }
    }
    // The sixth season overflowed the 8,000 records: 2001 left every history at once.
    EXPECT_EQ(Stats_GetFirstYearCareerStats(), 2002);
    EXPECT_EQ(Years(Player(1)), (std::vector<int>{2002, 2003, 2004, 2005, 2006}));
    EXPECT_EQ(Years(Player(1500)), (std::vector<int>{2002, 2003, 2004, 2005, 2006}));
    EXPECT_EQ(Years(Player(1499)), (std::vector<int>{2004, 2005, 2006}));
    EXPECT_EQ(Player(1)->s8GEN_CAREER_NUM_YEARS, 6);  // the totals keep every season
}

// Builds damaged chains by hand and checks that counting, reading and appending all end.
// Initialising the pool leaves the players' first indexes as loaded, so the links can be set up
// after it.
TEST_F(CareerTest, ChainsFromASaveAreBoundedAndRangeChecked)
{
    Stats_tDBForm a = Batter(1, 0, 10);
    Stats_tDBForm b = Batter(2, 0, 10);
    Stats_tDBForm c = Batter(3, 0, 10);
    a.s16GEN_CAREER_STATS_INDEX = 0;
    b.s16GEN_CAREER_STATS_INDEX = 5;
    c.s16GEN_CAREER_STATS_INDEX = 9000;  // outside the pool
    ASSERT_TRUE(Load({a, b, c}));
    Stats_InitCareerStats();
    // Player 1: 0 → 1 → 0 (a loop); player 2: 5 → 31000 (outside).
    Stats_GetCareerStats(0)->s16Year = 2001;
    Stats_GetCareerStats(0)->s16NextIndex = 1;
    Stats_GetCareerStats(1)->s16Year = 2002;
    Stats_GetCareerStats(1)->s16NextIndex = 0;
    Stats_GetCareerStats(5)->s16Year = 2001;
    Stats_GetCareerStats(5)->s16NextIndex = 31000;
    // A loop has no last record, so the walk gives up after as many steps as the pool has records
    // and reports that number.
    EXPECT_EQ(Stats_GetNumCareerYearHistoricalStats(Player(1)), STATS_CAREER_POOL_CNT);
    EXPECT_EQ(Stats_GetNumCareerYearHistoricalStats(Player(2)), 1);
    EXPECT_EQ(Stats_GetNumCareerYearHistoricalStats(Player(3)), 0);
    EXPECT_EQ(Stats_GetBatterCareerStat(Player(2), 16, 1), 0);
    EXPECT_EQ(Stats_GetCareerStats(-1), nullptr);
    EXPECT_EQ(Stats_GetCareerStats(STATS_CAREER_POOL_CNT), nullptr);
    // Appending ends too: the walk stops at the bound and links there, which cuts the loop.
    Stats_StoreCareerStats(0);
    // The walk ended on record 0, whose link now leads to the new record. Record 1 has left the
    // chain, so two years remain, not three.
    EXPECT_EQ(Stats_GetNumCareerYearHistoricalStats(Player(1)), 2);
    EXPECT_EQ(Stats_GetNumCareerYearHistoricalStats(Player(2)), 2);
    EXPECT_EQ(Stats_GetNumCareerYearHistoricalStats(Player(3)), 1);  // a fresh chain
    // Besides resetting the player's first index, clearing wipes the record it pointed to.
    Stats_ClearCareerStats(Player(1));
    EXPECT_EQ(Player(1)->s16GEN_CAREER_STATS_INDEX, -1);
    EXPECT_EQ(Stats_GetCareerStats(0)->s16Year, 0);
}

// A career total is the stored total plus the season in progress; once the season is over, the
// stored total stands alone. The totals are set by hand here, and neither player has a chain.
TEST_F(CareerTest, TotalsWithTheSeasonAndCareerRows)
{
    ASSERT_NE(SeasonTest_Start(), nullptr);
    Stats_tDBForm b = Batter(1, 0, 100);
    b.s16STAT_AB = 300;
    b.s16STAT_H = 90;
    b.s16GEN_CAREER_TOTAL_W_AB = 700;
    b.s16GEN_CAREER_TOTAL_HITS = 210;
    b.s16GEN_CAREER_TOTAL_GAMES = 200;
    Stats_tDBForm pitcher = MakePitcher(2, 0, 'S', 70);
    pitcher.s16GEN_CAREER_STATS_INDEX = -1;
    pitcher.s8GEN_CAREER_NUM_YEARS = 4;
    pitcher.s16GEN_CAREER_TOTAL_W_AB = 40;
    pitcher.s16GEN_CAREER_TOTAL_IP_SB = 900;
    pitcher.s16GEN_CAREER_TOTAL_ER_RUNS = 300;
    pitcher.s16PSTAT_IP_ = 100;
    pitcher.s16PSTAT_ER = 50;
    pitcher.s16STAT_H = 3;
    ASSERT_TRUE(Load({b, pitcher}));
    Stats_tDBForm* pb = Player(1);
    Stats_tDBForm* pp = Player(2);
    EXPECT_EQ(Stats_GetIntFieldByKey(pb, Stats_kPlayer_Career_Total_ABs), 1000);
    // The average in thousandths: (210 + 90) x 1000 / (700 + 300) = 300.
    EXPECT_EQ(Stats_GetIntFieldByKey(pb, Stats_kPlayer_Career_Total_Avg), 300);
    EXPECT_EQ(Stats_GetIntFieldByKey(pp, Stats_kPlayer_Career_Total_Avg), 0);
    EXPECT_EQ(Stats_GetIntFieldByKey(pp, Stats_kPlayer_Career_Total_Hits),
              3);  // a pitcher's season hits alone
    // The shared slot holds his 700 at-bats, which must not appear as wins.
    EXPECT_EQ(Stats_GetIntFieldByKey(pb, Stats_kPitcher_Career_Total_W), 0);
    // ERA over 1,000 innings: 9 x 350 / 1000; the qualified one needs 1,000 innings.
    EXPECT_FLOAT_EQ(Stats_GetFloatFieldByKey(pp, Stats_kPitcher_Career_Total_ERA), 3.15f);
    EXPECT_FLOAT_EQ(Stats_GetFloatFieldByKey(pp, Stats_kPitcher_Career_Total_ERAQual), 3.15f);
    // 999 marks a missing ERA; a 0 would look like the best one.
    EXPECT_FLOAT_EQ(Stats_GetFloatFieldByKey(pb, Stats_kPitcher_Career_Total_ERA), 999.0f);
    SeasonTest_SetOver(true);  // the season is stored: totals alone
    EXPECT_EQ(Stats_GetIntFieldByKey(pb, Stats_kPlayer_Career_Total_ABs), 700);
    // Without the running 100 innings only 900 remain, below the 1,000 needed.
    EXPECT_FLOAT_EQ(Stats_GetFloatFieldByKey(pp, Stats_kPitcher_Career_Total_ERAQual), 999.0f);

    // Per-season row of a pitcher with 4 stored years and 40 wins, no current year: 10.
    StDisp_SetCurrentCareerIndex(-3, 0);
    EXPECT_EQ(Stats_GetIntFieldByKey(pp, Stats_kPitcher_Career_W), 10);
    // A batter's row -3 is scaled to 162 games instead of divided by years: 700 x 162 / 200 = 567
    // at-bats.
    EXPECT_EQ(Stats_GetIntFieldByKey(pb, Stats_kPlayer_Career_G), 162);
    EXPECT_EQ(Stats_GetIntFieldByKey(pb, Stats_kPlayer_Career_ABs), 700 * 162 / 200);
    StDisp_SetCurrentCareerIndex(-2, 0);
    // Text keys return the address of a string through the integer result, so it has to be cast
    // back. This row has neither club nor year: one space and -1.
    EXPECT_STREQ(
        reinterpret_cast<const char*>(Stats_GetIntFieldByKey(pb, Stats_kPlayer_Career_Team)), " ");
    EXPECT_EQ(Stats_GetIntFieldByKey(pb, Stats_kPlayer_Career_Year), -1);
    // A historical row without historical data shows 0; a missing pool row too.
    StDisp_SetCurrentCareerIndex(0, 1);
    EXPECT_EQ(Stats_GetIntFieldByKey(pb, Stats_kPlayer_Career_Hits), 0);
    StDisp_SetCurrentCareerIndex(3, 0);
    EXPECT_EQ(Stats_GetIntFieldByKey(pb, Stats_kPlayer_Career_Hits), 0);
}
}  // namespace
