// The record book: setters, the first-year table, the rate records at the end of the regular
// season, and the award winners.

#include "tests/season/SeasonFixture.h"

#include "src/shell/ShellGame.h"

namespace
{
// A hitter of club 0 with a season line: at-bats, hits, walks, doubles.
Stats_tDBForm Hitter(int iID, int iTeam, int iPos, int iAB, int iH, int iBB, const char* pszName)
{
    Stats_tDBForm p = StatsTest::MakePlayer(iID, iTeam, iPos, pszName);
    p.s16STAT_AB = static_cast<int16_t>(iAB);
    p.s16STAT_H = static_cast<int16_t>(iH);
    p.s16STAT_BB = static_cast<int16_t>(iBB);
    return p;
}

// A pitcher (position 1) with whole innings and earned runs. His average is nine times iER over
// iIP, so 2 runs in 12 innings make 1.50.
Stats_tDBForm Pitcher(int iID, int iTeam, int iIP, int iER, const char* pszName)
{
    Stats_tDBForm p = StatsTest::MakePlayer(iID, iTeam, 1, pszName);
    p.s16PSTAT_IP_ = static_cast<int16_t>(iIP);
    p.s16PSTAT_ER = static_cast<int16_t>(iER);
    return p;
}
}  // namespace

TEST_F(SeasonTest, SettersTellANewHolderFromOneWhoExtendsHisRecord)
{
    EXPECT_EQ(Season_GetSeasonBattingRecord(_kBattingHits), nullptr);  // no season
    // Without a season the setter stores nothing and gives 0, the same answer as for a holder who
    // betters his own mark, so 0 alone does not tell the two apart.
    EXPECT_EQ(Season_SetSeasonBattingRecord(_kBattingHits, "Nobody", 2003, 5), 0);
    ASSERT_NE(SeasonTest_Start(), nullptr);
    // Longer than a record's name field, to show the cut to 23 characters below.
    const std::string longName(40, 'x');
    const struct
    {
        // The setters differ in their arguments, so each case wraps one in a lambda that fixes the
        // kind of record and, for season records, the year 2004. The lambdas capture nothing and
        // so convert to this plain function pointer.
        int (*set)(const char*, int);
        const char* pszName;
        int iValue;
        // 1 when the name differs from the present holder's, 0 when the holder is the same man.
        int iExpected;
    } aCases[] = {
        {[](const char* n, int v)
         { return Season_SetSeasonBattingRecord(_kBattingHits, n, 2004, v); },
         "Amos Pruitt", 260, 1},
        {[](const char* n, int v)
         { return Season_SetSeasonBattingRecord(_kBattingHits, n, 2004, v); },
         "Amos Pruitt", 262, 0},
        {[](const char* n, int v)
         { return Season_SetSeasonPitchingRecord(_kPitchingWins, n, 2004, v); },
         "Cole Varga", 42, 1},
        {[](const char* n, int v)
         { return Season_SetCareerBattingRecord(_kBattingCareerRuns, n, v); },
         "Ned Brisco", 2300, 1},
        {[](const char* n, int v)
         { return Season_SetCareerPitchingRecord(_kPitchingCareerSaves, n, v); },
         "Lyle Brandenburg", 480, 0},  // the table's holder adds to his own
        {[](const char* n, int v)
         { return Season_SetCareerBattingRecord(_kBattingCareerRuns, n, v); },
         longName.c_str(), 2400, 1},
    };
    // The cases share one book and must run in this order: the second Pruitt row gives 0 only
    // because the first made him the holder, and the long name takes the runs record last.
    for (const auto& c : aCases)
    {
        EXPECT_EQ(c.set(c.pszName, c.iValue), c.iExpected) << c.pszName;
    }
    // The answer 0 does not mean that nothing was stored: the holder's 262 replaced his 260.
    EXPECT_EQ(Season_GetSeasonBattingRecord(_kBattingHits)->iValue, 262);
    EXPECT_EQ(Season_GetSeasonBattingRecord(_kBattingHits)->iYear, 2004);
    EXPECT_EQ(Season_GetCareerPitchingRecord(_kPitchingCareerSaves)->iValue, 480);
    // Names are cut to 23 characters and terminated.
    EXPECT_EQ(std::string(Season_GetCareerBattingRecord(_kBattingCareerRuns)->aName),
              std::string(23, 'x'));
    // The kind is taken modulo 256; past the table there is no entry.
    EXPECT_EQ(Season_GetSeasonPitchingRecord(static_cast<_tPitchingSeasonRecord>(256 + 5)),
              Season_GetSeasonPitchingRecord(_kPitchingWins));
    // Kinds that stay past the table after the modulo find no entry: the getter gives null and the
    // setter 0.
    EXPECT_EQ(Season_GetCareerPitchingRecord(static_cast<_tPitchingCareerRecord>(9)), nullptr);
    EXPECT_EQ(Season_SetSeasonBattingRecord(static_cast<_tBattingSeasonRecord>(15), "X", 1, 1), 0);
}

TEST_F(SeasonTest, TheFirstYearTableAndTheClearedBook)
{
    ASSERT_NE(SeasonTest_Start(), nullptr);
    const struct
    {
        int iValue, iYear;
        // These point into the season's own book, so the season must be started before the table
        // is built; without one the getters give null.
        const Season_tSingleSeasonRecord* pEntry;
    } aSeason[] = {
        {705, 1980, Season_GetSeasonBattingRecord(_kBattingAtBats)},
        {56, 1941, Season_GetSeasonBattingRecord(_kBattingHittingStreak)},
        {1381, 2002, Season_GetSeasonBattingRecord(_kBattingOnBaseSlugPct)},
        {96, 1914, Season_GetSeasonPitchingRecord(_kPitchingERA)},
        {24, 1937, Season_GetSeasonPitchingRecord(_kPitchingWinStreak)},
    };
    // Rates are stored as whole numbers: 1381 is a slugging-plus-on-base figure of 1.381 and 96 an
    // earned-run average of 0.96.
    for (const auto& c : aSeason)
    {
        EXPECT_EQ(c.pEntry->iValue, c.iValue);
        EXPECT_EQ(c.pEntry->iYear, c.iYear);
        // A cleared entry is named "-", so a longer name shows that the entry was filled from the
        // table.
        EXPECT_GT(std::strlen(c.pEntry->aName), 3u);
    }
    EXPECT_EQ(Season_GetCareerBattingRecord(_kBattingCareerAtBats)->iValue, 14053);
    EXPECT_EQ(Season_GetCareerBattingRecord(_kBattingCareerStrikeouts)->iValue, 2597);
    EXPECT_EQ(Season_GetCareerPitchingRecord(_kPitchingCareerInnings)->iValue, 7354);
    EXPECT_EQ(Season_GetCareerPitchingRecord(_kPitchingCareerShutouts)->iValue, 110);

    Season_ClearRecordBook();
    EXPECT_STREQ(Season_GetSeasonBattingRecord(_kBattingHits)->aName, "-");
    EXPECT_EQ(Season_GetSeasonBattingRecord(_kBattingHits)->iValue, 0);
    EXPECT_EQ(Season_GetSeasonBattingRecord(_kBattingHits)->iYear, 0);
    EXPECT_EQ(Season_GetCareerPitchingRecord(_kPitchingCareerWins)->iValue, 0);
    // For an earned-run average lower is better, so an empty entry holds 9999 where the others
    // hold 0; a 0 could never be beaten.
    EXPECT_EQ(Season_GetSeasonPitchingRecord(_kPitchingERA)->iValue, 9999);
    EXPECT_EQ(Season_GetCareerPitchingRecord(_kPitchingCareerERA)->iValue, 9999);
}

TEST_F(SeasonTest, RateRecordsAtTheEndOfTheRegularSeason)
{
    // Club 0 has played 10 games: a batter qualifies with 31 plate appearances, a pitcher with
    // 10 innings.
    ASSERT_TRUE(Load({
        Hitter(1, 0, 7, 100, 42, 0, "Equal Average"),   // .420: equals the record below
        Hitter(2, 0, 8, 100, 43, 0, "Better Average"),  // .430 breaks it
        Hitter(3, 0, 9, 20, 15, 0, "Too Few"),          // .750, not qualified
        Pitcher(4, 0, 12, 2, "Low ERA"),                // 1.50
        Pitcher(5, 0, 5, 0, "Short Stint"),             // 0.00, not qualified
    }));
    Preg_ShellGameSettings.iGameLength = 9;
    // The qualifying minimums grow with the club's games: 10 games ask for 31 plate appearances or
    // 10 innings.
    Stats_TeamDB_GetTeam(0)->s16STAT_G = 10;
    ASSERT_NE(SeasonTest_Start(), nullptr);
    // The starting table's marks would be out of reach for these players, so the book is emptied
    // and three batting bars are set by hand.
    Season_ClearRecordBook();
    Season_GetSeasonBattingRecord(_kBattingBattingAvg)->iValue = 420;
    Season_GetSeasonBattingRecord(_kBattingSluggingPct)->iValue = 430;  // equal: kept
    Season_GetSeasonBattingRecord(_kBattingOnBasePct)->iValue = 999;
    // The check works the rates out from the season lines. Hitter 3's 15 for 20 would win at .750,
    // but his 20 plate appearances are short of 31.
    Season_CheckForRecordBreakers();
    const Season_tSingleSeasonRecord* avg = Season_GetSeasonBattingRecord(_kBattingBattingAvg);
    EXPECT_STREQ(avg->aName, "Better Average");
    EXPECT_EQ(avg->iValue, 430);
    EXPECT_EQ(avg->iYear, 2003);
    // Only the value of this entry was set, so the name left by the clearing shows that an equal
    // .430 did not take the record.
    EXPECT_STREQ(Season_GetSeasonBattingRecord(_kBattingSluggingPct)->aName, "-");
    EXPECT_EQ(Season_GetSeasonBattingRecord(_kBattingOnBasePct)->iValue, 999);
    // Player 2 has no walks and no extra bases, so on-base and slugging are both .430 and add up
    // to .860, against a cleared bar of 0.
    EXPECT_EQ(Season_GetSeasonBattingRecord(_kBattingOnBaseSlugPct)->iValue, 860);
    // After the book is cleared any qualified earned-run average is a record.
    const Season_tSingleSeasonRecord* era = Season_GetSeasonPitchingRecord(_kPitchingERA);
    // 2 earned runs in 12 innings are 1.50, stored as 150. The 0.00 of player 5 is lower, but 5
    // innings do not reach the 10 needed.
    EXPECT_STREQ(era->aName, "Low ERA");
    EXPECT_EQ(era->iValue, 150);
    const std::vector<Season_tNews> news = SeasonTest_News();
    // One item for each record broken, batting before pitching; the slugging tie and the unreached
    // on-base bar make no news.
    ASSERT_EQ(news.size(), 3u);
    EXPECT_EQ(news[0].iType, Season_kNews_Record_BattingAvg);
    EXPECT_EQ(news[0].iParam1, 430);
    EXPECT_EQ(news[0].iPlayerID, 2);
    EXPECT_EQ(news[1].iType, Season_kNews_Record_OPS);
    EXPECT_EQ(news[2].iType, Season_kNews_Record_ERA);

    // A season without a qualified pitcher leaves the cleared 9999.
    Season_ClearRecordBook();
    // With 100 games the minimum becomes 100 innings, and the 12 of player 4 no longer count.
    Stats_TeamDB_GetTeam(0)->s16STAT_G = 100;
    Season_CheckForRecordBreakers();
    EXPECT_EQ(Season_GetSeasonPitchingRecord(_kPitchingERA)->iValue, 9999);
    Preg_ShellGameSettings.iGameLength = 0;
}

TEST_F(SeasonTest, AwardWinnersByLeagueAndPosition)
{
    // Club 3 plays in the National League, club 20 in the American; one player a position each.
    std::vector<Stats_tDBForm> players;
    // Ids 1 to 9 are the National League's and 101 to 109 the American's, so a winner's id tells
    // both league and position. The pairs are pushed in turn, which puts the two pitchers at
    // indexes 0 and 1.
    for (int iPos = 1; iPos <= 9; ++iPos)
    {
        players.push_back(MakePlayer(iPos, 3, iPos));
        players.push_back(MakePlayer(100 + iPos, 20, iPos));
    }
    players[0].cPITCH_ROLE = 'S';
    players[1].cPITCH_ROLE = 'S';
    ASSERT_TRUE(Load(players));
    ASSERT_NE(SeasonTest_Start(), nullptr);
    // With a single candidate for each league and position, the fielding and batting awards below
    // can go to one man only.
    Season_FindIndividualAwardWinners();
    const Season_tSeason* s = Season_GetCurrentSeason();
    for (int iPos = 1; iPos <= 9; ++iPos)
    {
        // The first index is the league, 0 National and 1 American; the second is the position
        // itself, counted from 1.
        EXPECT_EQ(s->iGoldGloveWinners[0][iPos], iPos);
        EXPECT_EQ(s->iGoldGloveWinners[1][iPos], 100 + iPos);
        EXPECT_EQ(s->iSilverSluggerWinners[0][iPos], iPos);
        // The American League gives no batting award at pitcher, while the National League's goes
        // to its pitcher, player 1.
        EXPECT_EQ(s->iSilverSluggerWinners[1][iPos], iPos == 1 ? SEASON_NO_WINNER : 100 + iPos);
    }
    EXPECT_EQ(s->iPitcherOfYear[0], 1);
    EXPECT_EQ(s->iPitcherOfYear[1], 101);
    EXPECT_EQ(s->iRelieverOfYearReliefMan[0], 1);
    // These awards are open to every position, so only the league is checked, by the range of the
    // id.
    EXPECT_NE(s->iMVP[0], SEASON_NO_WINNER);
    EXPECT_GE(s->iMVP[1], 100);
    EXPECT_GE(s->iRookieoftheYear[1], 100);
    EXPECT_LT(s->iRookieoftheYear[0], 100);
}
