// The season record: a new season from the schedule archive, re-attaching a saved one, and the
// queries.

#include "tests/season/SeasonFixture.h"

#include "src/core/main/Rand.h"
#include "src/movie/DMVSymbols.h"

namespace
{
// Players of the greed cases: loyalty to the club and overall rating.
Stats_tDBForm Greedy(int iID, int iLoyalty, int iRating)
{
    Stats_tDBForm p = StatsTest::MakePlayer(iID, 0, 7);
    p.s8GEN_LOYALTY_TO_TEAM = static_cast<int8_t>(iLoyalty);
    p.s8GEN_RATING = static_cast<int8_t>(iRating);
    // The lineup slot, start percentage, backup, health and career index get values a new season
    // must overwrite or build on, so the checks after the seed loop see a real reset: slot 3 turns
    // the 40 percent into 100, and health 20 becomes 100.
    p.s8HITTING_LINEUP_VS_RHP = 3;
    p.s8GEN_PERCENT_START_VS_RHP = 40;
    p.s16GEN_BACKUP_VS_LHP = 12;
    p.s8GEN_HEALTH_RATING = 20;
    p.s16GEN_CAREER_STATS_INDEX = 7;
    return p;
}
}  // namespace

// All six lengths are started one after another in the same region with no close between them, so
// each start must replace what the last one left. The checks after the loop rely on 162 games
// coming last.
TEST_F(SeasonTest, NewSeasonTakesItsCalendarFromTheChosenSchedule)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    // Choice 3 loads the 80-game member, though the rules label reads "82 Games".
    const int aGames[SEASON_LENGTH_CNT] = {10, 20, 40, 80, 120, 162};
    for (int i = 0; i < SEASON_LENGTH_CNT; ++i)
    {
        SCOPED_TRACE(i);
        Season_tSeasonChoices c = Choices(i);
        ASSERT_TRUE(Season_NewSeason(Region(), &c));
        Season_tSeason* s = Season_GetCurrentSeason();
        ASSERT_EQ(s, Region());
        EXPECT_EQ(s->iGameCnt, aGames[i]);
        EXPECT_EQ(Season_GetSeasonLength(), aGames[i]);
        // A game uses two of the 30 clubs, so 80 games each make 30 x 80 / 2 = 1200 entries, plus
        // one more. At 162 games this gives 2431, the longest schedule accepted.
        EXPECT_EQ(s->iScheduleLength, 15 * aGames[i] + 1);
        // Months count from 0: month 2 with day 31 is March 31, and the month 8 checked after the
        // loop is September.
        EXPECT_EQ(s->openningDate.iMonth, 2);
        EXPECT_EQ(s->openningDate.iDay, 31);
        EXPECT_EQ(s->openningDate.iTime24, 0);
        EXPECT_EQ(s->endOfRegularSeason.iTime24, 2359);
        // The time is the lowest part of the date key, so taking 2359 off the key of the last
        // minute of a day gives the key of the same day at 0.
        EXPECT_EQ(Season_DateKey(s->endOfRegularSeasonAM),
                  Season_DateKey(s->endOfRegularSeason) - 2359);
        Season_tDate post;
        // 4800 is 48 hours in the hours-and-minutes form of iTime24, so an end on September 28 at
        // 2359 puts the postseason at September 30, 2359.
        Season_AddTimeToDate(&post, &s->endOfRegularSeason, 4800, nullptr, nullptr);
        EXPECT_EQ(Season_DateKey(s->startOfPostSeason), Season_DateKey(post));
        EXPECT_EQ(Season_DateKey(s->todaysDate), Season_DateKey(s->openningDate));
        EXPECT_TRUE(Season_IsStartSeason());
        EXPECT_FALSE(Season_SeasonIsOver());
        // Despite its prefix this is an index into aSchedule, and -1 means that no matchup has
        // been reached yet.
        EXPECT_EQ(s->pCurrentMatchup, -1);
        EXPECT_EQ(s->aTeamList[29].iTeamInx, 29);
        EXPECT_EQ(s->apTeams[0], -1);
        // The screen info keeps the choice, 0 to 5, while Season_GetSeasonLength answers the
        // number of games.
        EXPECT_EQ(_seasonCBHInfo.iSeasonLength, i);
        EXPECT_EQ(_seasonCBHInfo.iCurrentTeamInx, -1);
        EXPECT_EQ(Season_IsFirstTimeThru(), 1);
        EXPECT_EQ(s->aTeamLastMatchupDay[4], _dayInYear(&s->todaysDate) - 1);
    }
    // The 162-game season ends on September 28 and opens with the first record book.
    EXPECT_EQ(Season_GetCurrentSeason()->endOfRegularSeason.iMonth, 8);
    EXPECT_EQ(Season_GetCurrentSeason()->endOfRegularSeason.iDay, 28);
    EXPECT_EQ(Season_GetSeasonBattingRecord(_kBattingHomeRuns)->iValue, 73);
}

// The expected values are worked out from the same seed that the season then uses. A player takes
// one draw or two depending on the first, so a changed order or an extra draw shifts the result of
// every player after it.
TEST_F(SeasonTest, NewSeasonResetsThePlayersAndDrawsGreedInDatabaseOrder)
{
    // Loyalty 0 or more never gives 2; loyalty -100 gives 2 when the first draw is 40 or less;
    // otherwise a second draw below 25 makes a player rated 71 or more greedy 1.
    struct
    {
        // The rows sit on the edges of the rule: player 4 is rated exactly 71, player 5 is just
        // below loyalty 0, and player 3, rated 60, can become 2 or 0 but never 1.
        int iLoyalty, iRating;
    } const aPlayers[] = {{0, 90}, {-100, 90}, {-100, 60}, {50, 71}, {-1, 75}};
    std::vector<Stats_tDBForm> players;
    for (int i = 0; i < 5; ++i)
        players.push_back(Greedy(i + 1, aPlayers[i].iLoyalty, aPlayers[i].iRating));
    ASSERT_TRUE(Load(players));
    int aSeen[3] = {};
    for (uint32_t uSeed = 1; uSeed <= 60; ++uSeed)
    {
        // The draws the season must make, in database order.
        Rand_srand(uSeed);
        int aExpected[5];
        for (int i = 0; i < 5; ++i)
        {
            // Integer division drops the fraction toward zero: loyalty -100 gives 10 + 30 = 40,
            // loyalty -1 gives 10 + 15 = 25, and loyalty 50 gives -750 / 100 = -7 and so 17.
            const int iThreshold = 10 - ((aPlayers[i].iLoyalty - 100) * 15 / 100);
            const int r = Rand_rand() % 100;
            // The first draw is made before loyalty is looked at, so a loyal player uses it up too
            // and then goes on to the second.
            if (r <= iThreshold && aPlayers[i].iLoyalty < 0)
            {
                aExpected[i] = 2;
                continue;
            }
            // The draw must stay on the left of the &&. With the rating tested first, a player
            // rated 60 would skip the draw and all later players would read the wrong numbers.
            aExpected[i] = (Rand_rand() % 100 < 25 && aPlayers[i].iRating >= 71) ? 1 : 0;
        }
        // Seeding again rewinds the sequence, so the season sees the numbers just used above. This
        // holds only while Season_NewSeason makes no other draw before those for the players.
        Rand_srand(uSeed);
        Season_tSeasonChoices c = Choices(0);
        ASSERT_TRUE(Season_NewSeason(Region(), &c));
        for (int i = 0; i < 5; ++i)
        {
            const Stats_tDBForm* p = Player(i + 1);
            EXPECT_EQ(p->s8GEN_IS_GREEDY, aExpected[i]) << "seed " << uSeed << " player " << i;
            ++aSeen[p->s8GEN_IS_GREEDY];
            if (aPlayers[i].iLoyalty >= 0)
            {
                EXPECT_NE(p->s8GEN_IS_GREEDY, 2);
            }
        }
    }
    // Each of the three values has to turn up among the 300 results, otherwise the comparison
    // could pass without one of the branches ever being taken.
    EXPECT_GT(aSeen[0], 0);
    EXPECT_GT(aSeen[1], 0);
    EXPECT_GT(aSeen[2], 0);
    const Stats_tDBForm* p = Player(1);
    EXPECT_EQ(p->s8GEN_HEALTH_RATING, 100);
    EXPECT_EQ(p->s16GEN_BACKUP_VS_LHP, -1);
    EXPECT_EQ(p->s8GEN_PERCENT_START_VS_RHP, 100);  // in that lineup
    EXPECT_EQ(p->s8GEN_PERCENT_START_VS_LHP, 0);
    EXPECT_EQ(p->s16GEN_CAREER_STATS_INDEX, -1);  // the first year
}

TEST_F(SeasonTest, ALaterFranchiseYearKeepsTheRecordBookAndClearsTheRest)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    Season_tSeasonChoices c = Choices(5);
    ASSERT_TRUE(Season_NewSeason(Region(), &c));
    // The record holder and the player's career index are marks that must survive the second
    // start, while the MVP and the income interrupts are marks that it must clear.
    Season_SetSeasonBattingRecord(_kBattingHits, "Kept Holder", 2003, 300);
    Region()->iMVP[0] = 55;
    Region()->iNumIncomeInterrupts = 4;
    Player(1)->s16GEN_CAREER_STATS_INDEX = 5;
    // An active franchise in 2004 is what makes the next start a later year. A first-year start
    // would set the career index to -1 and fill the record book afresh.
    FranchiseTest_Use(2004);
    c = Choices(3);
    ASSERT_TRUE(Season_NewSeason(Region(), &c));
    EXPECT_STREQ(Season_GetSeasonBattingRecord(_kBattingHits)->aName, "Kept Holder");
    EXPECT_EQ(Season_GetSeasonBattingRecord(_kBattingHits)->iValue, 300);
    EXPECT_EQ(Region()->iMVP[0], SEASON_NO_WINNER);
    EXPECT_EQ(Region()->iNumIncomeInterrupts, 0);
    // The calendar is not among the things kept: the game count follows the new choice, 80, and
    // not the 162 of the year before.
    EXPECT_EQ(Region()->iGameCnt, 80);
    EXPECT_EQ(Player(1)->s16GEN_CAREER_STATS_INDEX, 5);  // kept after the first year
}

TEST_F(SeasonTest, ABadScheduleMemberStartsNoSeason)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    // The file is a 16-byte header and 10-byte games. The cases rely on the count at bytes 4 and
    // 5, low byte first, and on a game's month at byte 1, visiting club at 8 and home club at 9.
    // Ten games per club make 151 entries, so index 150 is the last.
    const std::vector<uint8_t> good = MkSchedule_File(MkSchedule_Build(m_teams, 10));
    const struct
    {
        const char* pszName;
        void (*spoil)(std::vector<uint8_t>*);
    } aCases[] = {
        {"size not 16 + 10 x count", [](std::vector<uint8_t>* f) { f->push_back(0); }},
        {"more than 2,431 games",
         [](std::vector<uint8_t>* f)
         {
             (*f)[4] = 2432 & 0xFF;
             (*f)[5] = 2432 >> 8;
             // The size is made to match the new count, so the size rule is met and cannot hide
             // the limit on the count.
             f->resize(16 + 10 * 2432);
         }},
        {"keys out of order", [](std::vector<uint8_t>* f) { (*f)[16 + 10 * 5 + 1] = 9; }},
        {"visiting club above 32", [](std::vector<uint8_t>* f) { (*f)[16 + 10 * 3 + 8] = 33; }},
        {"home club above 32", [](std::vector<uint8_t>* f) { (*f)[16 + 10 * 3 + 9] = 200; }},
        {"a club against itself",
         [](std::vector<uint8_t>* f) { (*f)[16 + 10 * 3 + 9] = (*f)[16 + 10 * 3 + 8]; }},
        {"month 12", [](std::vector<uint8_t>* f) { (*f)[16 + 10 * 150 + 1] = 12; }},
        {"shorter than its header", [](std::vector<uint8_t>* f) { f->resize(10); }},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Season_Close();
        std::vector<uint8_t> bad = good;
        c.spoil(&bad);
        std::vector<MkDisc_tDirMember> members = Schedules();
        // Member 0 is the one that Choices(0) loads below, so the other members can stay good.
        members[0].data = bad;
        UseSchedules(members);
        // The schedule has to be accepted before the region is written to. The fill pattern makes
        // an early write visible at the byte checked below.
        std::memset(Region(), 0x5A, sizeof(Season_tSeason));
        Season_tSeasonChoices ch = Choices(0);
        EXPECT_FALSE(Season_NewSeason(Region(), &ch));
        EXPECT_EQ(Season_GetCurrentSeason(), nullptr);
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(Region())[1000], 0x5A);  // untouched
    }
    // A missing archive or member is refused the same way.
    memfs::Files().clear();
    Season_tSeasonChoices ch = Choices(1);
    EXPECT_FALSE(Season_NewSeason(Region(), &ch));
    EXPECT_EQ(Season_GetCurrentSeason(), nullptr);
}

TEST_F(SeasonTest, ReloadRangeChecksTheSavedRecord)
{
    ASSERT_TRUE(Load({MakePlayer(1, 0, 7)}));
    Season_tSeasonChoices c = Choices(2);
    c.iPlayerCnt = 2;
    ASSERT_TRUE(Season_NewSeason(Region(), &c));
    // The two human clubs are listed out of order, 12 before 3, so getting club 3 after the reload
    // shows that the search goes by club number and not by place in the list.
    Region()->aTeamList[0].iTeamInx = 12;
    Region()->aTeamList[1].iTeamInx = 3;
    Region()->nScreenSavedFrom = dmvsym_Season_Main_Menu;
    Region()->pCurrentMatchup = 4;
    Season_Close();
    ASSERT_TRUE(Season_Reload(Region()));
    EXPECT_EQ(Season_GetCurrentSeason(), Region());
    EXPECT_EQ(Season_GetCurrentTeam(0), 3);  // the next human club up from none
    EXPECT_EQ(Season_IsFirstTimeThru(), 0);
    // The game date is that of the schedule entry which the saved pCurrentMatchup points to, here
    // entry 4.
    EXPECT_EQ(Season_GetGameDate()->iMonth, Region()->aSchedule[4].date.iMonth);

    const struct
    {
        const char* pszName;
        // Each case breaks one field of a record that reloads well otherwise, often by a value
        // just past its range: club 30 after the last club 29, or -2 below the -1 for none. 82 is
        // none of the six lengths, and 801 lies beyond the 601 entries of a 40-game season.
        void (*spoil)(Season_tSeason*);
    } aCases[] = {
        {"schedule length", [](Season_tSeason* s) { s->iScheduleLength = 2432; }},
        {"games per club", [](Season_tSeason* s) { s->iGameCnt = 82; }},
        {"current matchup past the schedule", [](Season_tSeason* s) { s->pCurrentMatchup = 801; }},
        {"last simulated matchup", [](Season_tSeason* s) { s->pLastSimMatchup = -2; }},
        {"team list club", [](Season_tSeason* s) { s->aTeamList[7].iTeamInx = 30; }},
        {"club pointer", [](Season_tSeason* s) { s->apTeams[2] = 31; }},
        {"free agents count", [](Season_tSeason* s) { s->iNumFreeAgents[0] = 11; }},
        {"free agent player", [](Season_tSeason* s) { s->aTeamFreeAgents[3][2].pStats = -7; }},
        {"playoff format", [](Season_tSeason* s) { s->choices.iPlayoffFormat = 11; }},
        {"player count", [](Season_tSeason* s) { s->choices.iPlayerCnt = 31; }},
        {"today's month", [](Season_tSeason* s) { s->todaysDate.iMonth = 12; }},
        {"a scheduled club", [](Season_tSeason* s) { s->aSchedule[5].iHomeTeam = 40; }},
        {"screen", [](Season_tSeason* s) { s->nScreenSavedFrom = -3; }},
    };
    const Season_tSeason saved = *Region();
    for (const auto& k : aCases)
    {
        SCOPED_TRACE(k.pszName);
        *Region() = saved;
        k.spoil(Region());
        // The copy is taken after the damage, so the comparison below shows that a refused reload
        // neither repairs nor changes the caller's record.
        const Season_tSeason spoiled = *Region();
        EXPECT_FALSE(Season_Reload(Region()));
        // In the first case the good season from the reload above is still attached, so a refusal
        // must also detach the season that was current.
        EXPECT_EQ(Season_GetCurrentSeason(), nullptr);
        EXPECT_EQ(std::memcmp(&spoiled, Region(), sizeof(Season_tSeason)), 0);
    }
}

TEST_F(SeasonTest, HumanClubsAndTheScreensCurrentClub)
{
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    // No human club: one round, then -1.
    _seasonCBHInfo.iCurrentTeamInx = 4;
    EXPECT_EQ(Season_SetNextHumanTeamForCBH(1), -1);
    EXPECT_EQ(Season_GetPlayerInxForTeam(4), -1);
    s->choices.iPlayerCnt = 2;
    s->aTeamList[0] = {3, 2, 0, 0};
    s->aTeamList[1] = {27, 1, 0, 0};
    EXPECT_EQ(Season_GetPlayerInxForTeam(27), 1);
    EXPECT_EQ(_GetUserInxForTeam(27), 1);
    EXPECT_EQ(_GetUserInxForTeam(5), -1);
    const struct
    {
        // With clubs 3 and 27 human, a step goes to the nearest human club in that direction and
        // wraps at the ends: 0 down gives 27, 28 up gives 3. Direction 0 keeps a club already set,
        // even club 5, which is not human, and searches only from -1.
        int iFrom, iDir, iExpected;
    } aCases[] = {
        {0, -1, 27}, {27, 1, 3}, {3, 1, 27}, {5, 0, 5}, {-1, 0, 3}, {28, 1, 3}, {4, -1, 3},
    };
    for (const auto& c : aCases)
    {
        _seasonCBHInfo.iCurrentTeamInx = c.iFrom;
        EXPECT_EQ(Season_SetNextHumanTeamForCBH(c.iDir), c.iExpected) << c.iFrom << " " << c.iDir;
    }
    Season_SetCurrentTeam(1, 9);
    EXPECT_EQ(Season_GetCurrentTeam(1), 9);
}

TEST_F(SeasonTest, QueriesOfTheRunningSeason)
{
    EXPECT_EQ(Season_SeasonIsOver(), 1);  // no season
    EXPECT_EQ(Season_UseCurrentYearStats(), 0);
    EXPECT_EQ(Season_GetSeasonLength(), 0);
    EXPECT_EQ(Season_IsFictionalLeague(), 0);
    Season_tSeason* s = SeasonTest_Start(80);
    ASSERT_NE(s, nullptr);
    // With the schedule cut to one unplayed game on opening day, that game's score alone decides
    // the two answers below.
    s->iScheduleLength = 1;
    s->aSchedule[0] = {{1, 2, 31, 1, 1305}, 0, 0, 1, 2};
    // Opening day of the first year: the statistics show last year's until a score is in.
    EXPECT_EQ(Season_UseCurrentYearStats(), 0);
    s->aSchedule[0].iHomeScore = 4;
    EXPECT_EQ(Season_UseCurrentYearStats(), 1);
    // 20 games played of 80 are a quarter of the season. Indexes outside the clubs, 30 and -1,
    // answer 0.
    Stats_TeamDB_GetTeam(6)->s16STAT_G = 20;
    EXPECT_FLOAT_EQ(Season_GetPercentSeasonTeam(6), 0.25f);
    EXPECT_FLOAT_EQ(Season_GetPercentSeasonTeam(30), 0.0f);
    EXPECT_FLOAT_EQ(Season_GetPercentSeasonTeam(-1), 0.0f);
    // The trade deadline: July 31 at 2359, only with the choice on.
    s->todaysDate = {0, 7, 1, 1, 1300};
    EXPECT_EQ(Season_IsPastTradeDeadline(), 0);
    s->choices.bTradeDeadline = 1;
    EXPECT_EQ(Season_IsPastTradeDeadline(), 1);
    // The deadline minute itself is not yet past, unlike the end of the season below, which counts
    // as reached at exactly 2359.
    s->todaysDate = {0, 6, 31, 1, 2359};
    EXPECT_EQ(Season_IsPastTradeDeadline(), 0);
    // The season is over once today reaches the end of the regular season.
    s->todaysDate = s->endOfRegularSeason;
    s->todaysDate.iTime24 = 2358;
    EXPECT_EQ(Season_SeasonIsOver(), 0);
    s->todaysDate.iTime24 = 2359;
    EXPECT_EQ(Season_SeasonIsOver(), 1);
    // Once the season is over the answer goes back to 0, although the score entered above is still
    // there.
    EXPECT_EQ(Season_UseCurrentYearStats(), 0);
    // The lineup screens' variant: bit 0 against a righty, bit 1 with a designated hitter.
    const int aVariant[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i)
    {
        _seasonCBHInfo.iGenUseInx = i;
        EXPECT_EQ(Season_IsDesignatedHitter(), aVariant[i][0]);
        EXPECT_EQ(Season_IsRightyPitcher(), aVariant[i][1]);
    }
    // The choices round-trip through the rules' values.
    Season_tSeasonChoices c = Choices(4);
    c.iAutoInjury = 2;
    Season_SetToSettings(&c);
    // Starting from zeros, any nonzero choice that does not come back through the rules' values
    // shows up in the comparison of the whole record.
    Season_tSeasonChoices back = {};
    Season_SetFromSettings(&back);
    EXPECT_EQ(std::memcmp(&c, &back, sizeof(c)), 0);
}
