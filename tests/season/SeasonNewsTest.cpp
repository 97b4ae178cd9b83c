// The news ring: appends, the newest-first walk and its filters.

#include "src/season_screens/SeasonScreens.h"
#include "tests/season/SeasonFixture.h"

namespace
{
// Hands back the live ring rather than a copy, so the tests can move the head and tail through it
// and the next append or walk works with the changed values.
_tNewsData* News()
{
    return Season_GetNewsData();
}
}  // namespace

// The head is the slot the next append fills and the tail is the oldest item kept. Equal values
// mean an empty log, so one slot stays out of use and 2048 slots hold at most 2047 items.
TEST_F(SeasonTest, TheRingKeepsTheLast2047Items)
{
    ASSERT_NE(SeasonTest_Start(), nullptr);
    const Season_tDate when = {2, 6, 14, 1, 1905};
    // Item i lands in slot i and carries i as its parameter. The last append, into slot 2047,
    // wraps the head to 0, where it meets the tail and pushes it on to 1, dropping item 0.
    for (int i = 0; i < SEASON_NEWS_SLOTS; ++i)
        Season_AddToNewsLog(Season_kNews_Shutout, &when, nullptr, i);
    EXPECT_EQ(News()->iNewsHead, 0);
    EXPECT_EQ(News()->iNewsTail, 1);
    // Newest first: the last append, then back to the second (the first was dropped).
    EXPECT_EQ(Season_GetPrintNewsRecord(0, SEASON_NEWS_ALL_TEAMS, 0)->iParam1, 2047);
    // Indexes count back from the newest item: 2047 - 2046 = 1, the item at the tail. One step
    // further finds nothing.
    EXPECT_EQ(Season_GetPrintNewsRecord(2046, SEASON_NEWS_ALL_TEAMS, 0)->iParam1, 1);
    EXPECT_EQ(Season_GetPrintNewsRecord(2047, SEASON_NEWS_ALL_TEAMS, 0), nullptr);
    const Season_tNews* n = Season_GetPrintNewsRecord(0, SEASON_NEWS_ALL_TEAMS, 0);
    EXPECT_EQ(n->iMonth, 6);
    EXPECT_EQ(n->iDay, 14);
    // No player or coach was passed, so the item holds -1 as its player.
    EXPECT_EQ(n->iPlayerID, -1);
    // With head 0 and tail 5 the walk starts at slot 2047.
    News()->iNewsTail = 5;
    EXPECT_EQ(Season_GetPrintNewsRecord(0, SEASON_NEWS_ALL_TEAMS, 0),
              &News()->aLeagueNewsQueue[2047]);
    // The tail slot itself belongs to the walk: 2047 - 2042 = 5. Index 2043 would need slot 4,
    // which lies before the tail.
    EXPECT_EQ(Season_GetPrintNewsRecord(2042, SEASON_NEWS_ALL_TEAMS, 0),
              &News()->aLeagueNewsQueue[5]);
    EXPECT_EQ(Season_GetPrintNewsRecord(2043, SEASON_NEWS_ALL_TEAMS, 0), nullptr);
    // Cleared: empty, every slot marked.
    Season_ClearNewsLog();
    EXPECT_EQ(Season_GetPrintNewsRecord(0, SEASON_NEWS_ALL_TEAMS, 0), nullptr);
    EXPECT_EQ(News()->aLeagueNewsQueue[700].iType, -2);
    EXPECT_EQ(News()->aLeagueNewsQueue[700].iPlayerID, -1);
    // A head or tail outside the ring (a damaged save) clears the log.
    Season_AddToNewsLog(Season_kNews_Shutout, &when, nullptr, 1);
    // Slots run from 0 to 2047, so 2048 is the first value past the end. The read itself resets
    // the log and then reports it empty.
    News()->iNewsTail = 2048;
    EXPECT_EQ(Season_GetPrintNewsRecord(0, SEASON_NEWS_ALL_TEAMS, 0), nullptr);
    EXPECT_EQ(News()->iNewsTail, 0);
    // An append makes the same check before it writes: the log is cleared, the new item goes into
    // slot 0 and the head ends at 1.
    News()->iNewsHead = -1;
    Season_AddToNewsLog(Season_kNews_Shutout, &when, nullptr, 2);
    EXPECT_EQ(News()->iNewsHead, 1);
    // Without a season nothing is logged.
    Season_Close();
    Season_AddToNewsLog(Season_kNews_Shutout, &when, nullptr, 3);
    EXPECT_EQ(News()->iNewsHead, 1);
}

// The meaning of the pointer passed to an append depends on the news type: a player record, a
// coach record or nothing.
TEST_F(SeasonTest, ItemsTakeTheirClubFromThePlayerCoachOrFigure)
{
    Stats_tDBForm p = MakePlayer(41, 9, 5);
    // The players must be loaded before the table below is built, because it stores the pointers
    // that Player(41) returns.
    ASSERT_TRUE(Load({p}));
    ASSERT_NE(SeasonTest_Start(), nullptr);
    Coach_tDBForm aCoaches[3] = {};
    aCoaches[2].s8GEN_TEAMINX = 14;
    const Season_tDate when = {0, 4, 2, 1, 0};
    const struct
    {
        Season_tNewsType eType;
        void* pWho;
        int iHow;
        int iPlayerID, iTeam;
    } aCases[] = {
        {Season_kNews_Injury, Player(41), 12, 41, 9},
        {Season_kNews_AIchange, Player(41), 0, -1, 9},
        {Season_kNews_Increased_Fan_Interest, nullptr, 22, -1, 22},
        {Season_kNews_Decreased_Fan_Interest, nullptr, 3, -1, 3},
        {Season_kNews_CoachHired, &aCoaches[2], 0, -1, 14},  // not in the loaded table
        {Season_kNews_HomeFieldWorldSeries, nullptr, 0, -1, 0},
    };
    for (const auto& c : aCases)
    {
        Season_AddToNewsLog(c.eType, &when, c.pWho, c.iHow);
        // Index 0 is the item just added, so the items left by earlier cases don't matter.
        const Season_tNews* n = Season_GetPrintNewsRecord(0, SEASON_NEWS_ALL_TEAMS, 0);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->iType, c.eType);
        EXPECT_EQ(n->iParam1, c.iHow);
        EXPECT_EQ(n->iPlayerID, c.iPlayerID) << int(c.eType);
        EXPECT_EQ(n->iTeamInx, c.iTeam) << int(c.eType);
    }
    // The World Series item names the franchise's club.
    FranchiseTest_Use(SEASON_FIRST_YEAR, 7);
    Season_AddToNewsLog(Season_kNews_HomeFieldWorldSeries, &when, nullptr, 0);
    EXPECT_EQ(Season_GetPrintNewsRecord(0, SEASON_NEWS_ALL_TEAMS, 0)->iTeamInx, 7);
}

TEST_F(SeasonTest, SectionAndClubFilters)
{
    ASSERT_NE(SeasonTest_Start(), nullptr);
    // Kinds listed as hidden mostly belong to another section, which pins the borders: 78 is a
    // milestone and 79 is miscellaneous, 85 is miscellaneous and 86 a periodic award. Kinds 11 and
    // 16 appear in this table only under All, and the bare section 11 shows neither kind tried.
    const struct
    {
        int iSection;
        std::vector<int> kinds;  // shown
        std::vector<int> hidden;
    } aSections[] = {
        {_kNewsSection_All, {1, 11, 16, 91}, {}},
        {_kNewsSection_Injuries, {1, 2}, {3, 84}},
        {_kNewsSection_Trades, {3, 5}, {4, 11}},
        {_kNewsSection_Promotions, {7, 8}, {9}},
        {_kNewsSection_FA, {9, 4, 15, 14, 6}, {3, 16}},
        {_kNewsSection_Coach, {12, 13}, {11}},
        {_kNewsSection_Retirement, {10}, {19}},
        {_kNewsSection_HallOfFame, {19}, {10}},
        {_kNewsSection_PeriodicAwards, {86, 91}, {85}},
        {_kNewsSection_MilestonesRecords, {20, 55, 78}, {19, 79}},
        {_kNewsSection_Misc, {17, 18, 79, 80, 81, 82, 83, 84, 85}, {11, 16, 86}},
        {11, {}, {1, 20}},
    };
    for (const auto& s : aSections)
    {
        // The section is shared state that _ValidNewsItem reads, not an argument, so it has to be
        // set before the checks.
        Season_SetNewsSection(s.iSection);
        EXPECT_EQ(Season_GetNewsSection(), s.iSection);
        for (int k : s.kinds)
        {
            Season_tNews n = {};
            n.iType = static_cast<int8_t>(k);
            EXPECT_EQ(_ValidNewsItem(&n, SEASON_NEWS_ALL_TEAMS, 0), 1) << s.iSection << " " << k;
        }
        for (int k : s.hidden)
        {
            Season_tNews n = {};
            n.iType = static_cast<int8_t>(k);
            EXPECT_EQ(_ValidNewsItem(&n, SEASON_NEWS_ALL_TEAMS, 0), 0) << s.iSection << " " << k;
        }
    }
    // The ticker: a player-of-the-week item shows only for its club or for every club; a
    // pitcher-of-the-month item for any club.
    Season_SetNewsSection(_kNewsSection_All);
    Season_tNews week = {};
    week.iType = Season_kNews_PlayerWeekNL;
    week.iTeamInx = 4;
    // The copy keeps club 4, so only the type differs between the two items.
    Season_tNews month = week;
    month.iType = Season_kNews_PitcherMonthAL;
    // With filter 5, the ticker flag alone decides the month item: shown with 1, hidden with 0.
    // Filter 33 lies past the last club index, 32, and stands for every club.
    const struct
    {
        const Season_tNews* pNews;
        int iFilter, bTicker, bShown;
    } aCases[] = {
        {&week, 4, 1, 1},  {&week, 5, 1, 0},  {&week, 33, 1, 1}, {&month, 5, 1, 1},
        {&month, 5, 0, 0}, {&month, 4, 0, 1}, {&week, 33, 0, 1},
    };
    for (const auto& c : aCases)
    {
        EXPECT_EQ(_ValidNewsItem(c.pNews, c.iFilter, c.bTicker), c.bShown)
            << int(c.pNews->iType) << " " << c.iFilter << " " << c.bTicker;
    }
    // The walk counts only the items that pass.
    const Season_tDate when = {0, 5, 1, 1, 0};
    Stats_tDBForm a = MakePlayer(1, 4, 7), b = MakePlayer(2, 6, 7);
    ASSERT_TRUE(Load({a, b}));
    Season_AddToNewsLog(Season_kNews_Injury, &when, Player(1), 1);
    Season_AddToNewsLog(Season_kNews_Injury, &when, Player(2), 2);
    // The trade is the newest item and also belongs to club 4, so it would take index 0 if the
    // walk counted items outside the section.
    Season_AddToNewsLog(Season_kNews_Traded, &when, Player(1), 3);
    Season_SetNewsSection(_kNewsSection_Injuries);
    EXPECT_EQ(Season_GetPrintNewsRecord(0, 4, 0)->iParam1, 1);
    EXPECT_EQ(Season_GetPrintNewsRecord(1, 4, 0), nullptr);
    // Without the club filter, player 2's injury takes index 0 and moves player 1's to index 1.
    EXPECT_EQ(Season_GetPrintNewsRecord(1, SEASON_NEWS_ALL_TEAMS, 0)->iParam1, 1);
    // The engine's news count is the one the news screen made.
    _iNewsRecordCnt = 2;
    // The getter returns the stored number and doesn't count the log, to which three items were
    // just added.
    EXPECT_EQ(Season_GetNewsRecordCnt(), 2);
    // The count is a global that the fixture doesn't reset, so it is put back here for later
    // tests.
    _iNewsRecordCnt = 0;
}
