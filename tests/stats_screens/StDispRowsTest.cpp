// Rows, counts, sorting and markers of the statistics pages on the two-club fixture league, and
// the walk cursor checked against the full walk.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/season/Transactions.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/ShellGame.h"
#include "src/stats/User.h"
#include "tests/stats/UserFile.h"
#include "tests/stats_screens/StDispFixture.h"

namespace
{

using Ids = std::vector<int>;

TEST_F(StDispTest, RowsAreTheMatchesOfTheCriteriaInTheSharedOrder)
{
    struct Case
    {
        dmvSymbolType nScreen;
        int iTeam;
        Ids expected;
    };
    Stats_GetPlayerByID(7)->s16STAT_AB = 3;
    Stats_GetPlayerByID(24)->s16STAT_AB = 3;
    const Case kCases[] = {
        {dmvsym_Title_Scrn, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},  // club 0's major leaguers
        {dmvsym_Title_Scrn, 1, {20, 21, 22, 23, 24, 25}},
        {dmvsym_Season_Rosters_Menu, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},  // with the minors
        {dmvsym_Season_PitcherRotation_Menu, 0, {7, 8, 9}},
        // a club below 16 lists its pitchers with at-bats, a club of 16 up its hitters only
        {dmvsym_Season_PlayerStats_Menu, 1, {20, 21, 22, 23}},
        {dmvsym_Season_PlayerStats_Menu, 0, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(DMV_SymbolName(c.nScreen));
        StDisp_SetScreen(0, c.nScreen, 1);
        if (c.nScreen == dmvsym_Season_PlayerStats_Menu && c.iTeam == 1)
        {
            // The hitters' criteria need a club of 16 or more: move club 1 there.
            for (int id = 20; id <= 25; ++id)
                Stats_GetPlayerByID(id)->s8GEN_TEAMINX = 17;
            StDisp_SetTeam(0, 17);
        }
        else
            StDisp_SetTeam(0, c.iTeam);
        EXPECT_EQ(RowIDs(0), c.expected);
        StDisp_GetDisplayRecordCnt(0);
        EXPECT_EQ(Page(0).iRecordCnt, int(c.expected.size()));
    }
    // The player-statistics toggle's second set lists pitchers.
    StDisp_SetScreen(0, dmvsym_Season_PlayerStats_Menu, 1);
    Page(0).pToggleFields->iInx = 1;
    StDisp_SetTeam(0, 0);
    EXPECT_EQ(RowIDs(0), (Ids{7, 8, 9}));
    // The window: row r is record nRecord + r; rows past the list are empty.
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    Page(0).nRecord = 6;
    EXPECT_EQ(StDisp_GetDisplayRecord(0, 0)->s16GENERAL_ID, 7);
    EXPECT_EQ(StDisp_GetDisplayRecord(0, 3), nullptr);
    EXPECT_EQ(StDisp_GetDisplayRecord(0, -7), nullptr);
    EXPECT_EQ(StDisp_GetRecordNumber(0, 2), 8);
}

TEST_F(StDispTest, CountsAreLimitedToTheRowsThePageShows)
{
    StDisp_SetScreen(0, dmvsym_Season_Sub2_Menu, 1);  // ruler of 3 rows
    StDisp_SetScreen(1, dmvsym_Season_Sub2_Menu, 1);
    // Slot 1 lists the bench: club 0's healthy hitters outside the line-up variant.
    EXPECT_LE(StDisp_GetDisplayRecordCnt(1), 3);
    EXPECT_EQ(StDisp_GetDisplayRecordCnt(0), 3);
    EXPECT_EQ(Page(0).iRecordCnt, 9);
    // Fixed counts.
    struct Case
    {
        dmvSymbolType nScreen;
        int iCount;
    };
    for (const Case& c :
         {Case{dmvsym_Season_IndividualAwards_Menu, 22}, Case{dmvsym_Franchise_TeamAwards_Menu, 18},
          Case{dmvsym_Franchise_BattingCoach_Menu, 3}, Case{dmvsym_Franchise_TeamBudget1_Menu, 9},
          Case{dmvsym_Rosters_ReleaseTeam_Menu, 30}, Case{dmvsym_DefensiveSub_Menu, 9}})
    {
        StDisp_SetScreen(0, c.nScreen, 1);
        StDisp_GetDisplayRecordCnt(0);
        EXPECT_EQ(Page(0).iRecordCnt, c.iCount) << DMV_SymbolName(c.nScreen);
    }
    // The record book counts by slot 0's general value, whatever slot is counted.
    StDisp_SetScreen(0, dmvsym_Season_ZLRRecords_Menu, 1);
    StDisp_SetScreen(2, dmvsym_Season_ZLRRecords_Menu, 1);
    for (const Case& c : {Case{dmvSymbolType(0), 15}, Case{dmvSymbolType(1), 10},
                          Case{dmvSymbolType(2), 14}, Case{dmvSymbolType(7), 9}})
    {
        StDisp_SetGenUsageVar(0, 0, c.nScreen);
        StDisp_SetGenUsageVar(2, 0, 0);
        StDisp_GetDisplayRecordCnt(2);
        EXPECT_EQ(Page(2).iRecordCnt, c.iCount);
    }
}

TEST_F(StDispTest, TheCreatedPlayerListOffersANewPlayerRowWhileRoomIsLeft)
{
    uint8_t* pPool = reinterpret_cast<uint8_t*>(CreatePlayer_GetPlayerPool());
    struct Case
    {
        int nUsed, iCount;
    };
    for (const Case& c : {Case{23, 24}, Case{24, 24}, Case{0, 1}})
    {
        for (int i = 0; i < CreatePlayer_kPoolCnt; ++i)
        {
            auto* s = reinterpret_cast<Stats_tDBForm*>(pPool + i * CreatePlayer_kRecordSize);
            s->s8GEN_TEAMINX = int8_t(i < c.nUsed ? STATS_TEAM_FREE_AGENT : STATS_TEAM_CREATED);
        }
        StDisp_SetScreen(0, dmvsym_Rosters_CreatePlayer_Menu, 1);
        StDisp_GetDisplayRecordCnt(0);
        EXPECT_EQ(Page(0).iRecordCnt, c.iCount) << c.nUsed;
        EXPECT_EQ(StDisp_GetDisplayRecord(0, c.nUsed), nullptr);
        if (c.nUsed > 0)
        {
            EXPECT_EQ(
                StDisp_GetDisplayRecord(0, c.nUsed - 1),
                reinterpret_cast<Stats_tDBForm*>(pPool + (c.nUsed - 1) * CreatePlayer_kRecordSize));
        }
    }
    CreatePlayer_InitPlayerPool();
}

TEST_F(StDispTest, TheUserListEndsWithTheNewUserRow)
{
    struct Case
    {
        int nActive;
        int iCount;
        bool bNewUserRow;
    };
    for (const Case& c : {Case{3, 4, true}, Case{10, 10, false}})
    {
        std::vector<std::pair<int, const char*>> users;
        for (int i = 0; i < 10; ++i)
            users.push_back({i < c.nActive ? i + 1 : -2, i < c.nActive ? "U" : ""});
        const std::vector<uint8_t> f = StatsTest_UserFile(users);
        ASSERT_TRUE(User_InitFromMemory(f.data(), uint32_t(f.size())));
        StDisp_SetScreen(0, dmvsym_UR_Stats_Menu, 1);
        StDisp_GetDisplayRecordCnt(0);
        EXPECT_EQ(Page(0).iRecordCnt, c.iCount);
        for (int r = 0; r < c.nActive; ++r)
            EXPECT_GE(reinterpret_cast<User_tDBForm*>(StDisp_GetDisplayRecord(0, r))->s16INDEX, 1);
        const Stats_tDBForm* pLast = StDisp_GetDisplayRecord(0, c.nActive);
        EXPECT_EQ(pLast,
                  c.bNewUserRow ? reinterpret_cast<Stats_tDBForm*>(User_GetUserByInx(0)) : nullptr);
    }
}

TEST_F(StDispTest, ASecondPressOnAColumnReversesItsSort)
{
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    Page(0).pPrintFields = _aScoutingRosterBatStatsFields;  // HR at index 10
    ASSERT_EQ(_aScoutingRosterBatStatsFields[10], Stats_kPlayer_HR_Key);
    struct Case
    {
        int iColumn;
        int iDirection;
        Ids expected;
    };
    const Case kCases[] = {
        {10, 1, {2, 5, 3, 6, 1, 9, 8, 7, 4}},  // most home runs first
        {10, 0, {4, 7, 8, 9, 1, 6, 3, 5, 2}},  // the same column again: reversed
        {10, 1, {2, 5, 3, 6, 1, 9, 8, 7, 4}},
        {2, 1, {9, 8, 7, 6, 5, 4, 3, 2, 1}},  // another column (all equal) in its normal order
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(StDisp_SortByFixedColumn(0, c.iColumn), c.iColumn);
        EXPECT_EQ(Page(0).iSortDirection, c.iDirection);
        EXPECT_EQ(RowIDs(0), c.expected) << c.iColumn << " " << c.iDirection;
    }
    // A visible column past the locked ones is its list index less the sideways scroll.
    Page(0).iLastSortColumn = -1;
    Page(0).nField = 5;
    EXPECT_EQ(StDisp_SortByColumn(0, 5), 5);
    EXPECT_EQ(Page(0).iLastSortColumn, 10);
    EXPECT_EQ(StDisp_SortByColumn(0, 0), 0);  // the locked name column
    EXPECT_EQ(Page(0).iLastSortColumn, 0);
    // An index without a key sorts nothing.
    const Ids before = RowIDs(0);
    EXPECT_EQ(StDisp_SortByFixedColumn(0, 40), 40);
    EXPECT_EQ(RowIDs(0), before);
}

TEST_F(StDispTest, SelectMarkersToggleKeepOrderAndDropTheOldest)
{
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    _tRuler ruler = _aStatsRuler;
    ruler.iSelectMarkerCnt = 4;
    Page(0).pRuler = &ruler;
    auto mark = [](int iRow)
    {
        Page(0).nRow = int16_t(iRow);
        return StDisp_SetSelectMarker(0);
    };
    auto markers = []
    {
        short* p = nullptr;
        const int n = StDisp_GetSelectMarkers(0, &p);
        return Ids(p, p + n);
    };
    EXPECT_EQ(mark(1), 1);
    EXPECT_EQ(mark(4), 1);
    EXPECT_EQ(mark(2), 1);
    EXPECT_EQ(mark(1), 0);  // the first deselected: the others keep their order
    EXPECT_EQ(markers(), (Ids{4, 2}));
    EXPECT_EQ(StDisp_IsRowSelected(0, 2), 1);
    EXPECT_EQ(StDisp_IsRowSelected(0, 1), 0);
    EXPECT_EQ(mark(12), 0);  // an empty row marks nothing
    EXPECT_EQ(markers(), (Ids{4, 2}));
    // Two places, both taken: a third row drops the first marker.
    ruler.iSelectMarkerCnt = 2;
    EXPECT_EQ(mark(6), 1);
    EXPECT_EQ(markers(), (Ids{2, 6}));
    StDisp_ClearSelectMarkers(0);
    EXPECT_EQ(markers(), Ids{});
    // A ruler without marker places marks nothing.
    ruler.iSelectMarkerCnt = 0;
    EXPECT_EQ(mark(1), 0);
}

TEST_F(StDispTest, TradeMarkersFollowTheOfferAndTheirPlayers)
{
    Transactions_InitPlayerArrays();
    StDisp_SetScreen(0, dmvsym_Season_TradeRoster_Menu, 1);
    StDisp_SetTradeDispScrn(0);
    ASSERT_EQ(Page(0).pRuler, &_aNewTradeScreenRuler);  // four places
    auto mark = [](int iRow)
    {
        Page(0).nRow = int16_t(iRow);
        return StDisp_SetTradeSelectMarker(0);
    };
    for (int r : {0, 1, 4, 5})
        EXPECT_EQ(mark(r), 1);
    EXPECT_EQ(mark(6), 0);  // the offer is full
    EXPECT_EQ(Page(0).markerCnt, 4);
    EXPECT_EQ(Transactions_GetPlayerFromTrade(0, 3)->s16GENERAL_ID, 6);
    EXPECT_EQ(mark(1), 1);  // out: the last marker takes its place
    EXPECT_EQ(Page(0).markerCnt, 3);
    EXPECT_EQ(Page(0).aiSelectMarkers[1], 5);
    Stats_tDBForm* aStats[8] = {};
    EXPECT_EQ(StDisp_GetPlayerStats(0, aStats), 3);
    EXPECT_EQ(aStats[1]->s16GENERAL_ID, 6);
    // A sort keeps the offer's players marked at their new rows.
    Page(0).pPrintFields = _aScoutingRosterBatStatsFields;
    StDisp_SortByFixedColumn(0, 10);  // home runs: 2 5 3 6 1 9 8 4 7
    EXPECT_EQ(Page(0).markerCnt, 3);
    const Ids rows(Page(0).aiSelectMarkers, Page(0).aiSelectMarkers + 3);
    EXPECT_EQ(rows, (Ids{4, 1, 3}));  // players 1, 5 and 6
    EXPECT_EQ(mark(0), 1);
    EXPECT_EQ(mark(2), 0);  // full again
    Transactions_InitPlayerArrays();
}

TEST_F(StDispTest, RosterMarksFollowTheirPlayersAcrossTheTwoPaneSort)
{
    StDisp_SetScreen(0, dmvsym_Franchise_Minor_Roster, 1);  // minors
    StDisp_SetScreen(1, dmvsym_Franchise_Minor_Roster, 1);  // majors
    ASSERT_EQ(RowIDs(0), (Ids{10, 11}));
    ASSERT_EQ(RowIDs(1), (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    Page(0).markerCnt = 1;
    Page(0).aiSelectMarkers[0] = 1;  // player 11
    Page(1).markerCnt = 2;
    Page(1).aiSelectMarkers[0] = 1;  // player 2
    Page(1).aiSelectMarkers[1] = 4;  // player 5
    StDisp_SetSubScreen(0, 1);       // batting statistics: HR at index 13
    ASSERT_EQ(Page(0).pPrintFields[13], Stats_kPlayer_HR_Key);
    StDisp_SortByFixedColumn(0, 13);
    EXPECT_EQ(Page(0).nSubScrnInx, 1);
    EXPECT_EQ(RowIDs(0), (Ids{10, 11}));
    EXPECT_EQ(RowIDs(1), (Ids{2, 5, 3, 6, 1, 9, 8, 7, 4}));
    auto marked = [](int s)
    {
        Ids ids;
        for (int i = 0; i < Page(s).markerCnt; ++i)
            ids.push_back(StDisp_GetDisplayRecord(s, Page(s).aiSelectMarkers[i])->s16GENERAL_ID);
        return ids;
    };
    EXPECT_EQ(marked(0), (Ids{11}));
    EXPECT_EQ(marked(1), (Ids{2, 5}));
    StDisp_SortByFixedColumn(0, 13);  // reversed
    EXPECT_EQ(marked(0), (Ids{11}));
    EXPECT_EQ(marked(1), (Ids{2, 5}));
    EXPECT_EQ(Page(1).aiSelectMarkers[0], 8);
}

TEST_F(StDispTest, TheTradeViewFlipsBetweenTheTwoClubs)
{
    Transactions_InitPlayerArrays();
    StDisp_SetScreen(0, dmvsym_Season_TradeRoster_Menu, 1);
    StDisp_SetScreen(1, dmvsym_Season_TradeRoster_Menu, 0);
    StDisp_SetTeam(1, 1);
    Transactions_AddPlayertoTrade(1, Stats_GetPlayerByID(22));
    EXPECT_EQ(StDisp_GetTradeDispScrn(), 0);
    StDisp_FlipTradeRosterStats();
    EXPECT_EQ(StDisp_GetTradeDispScrn(), 1);
    EXPECT_EQ(Page(0).bPlaySound, 0);
    EXPECT_EQ(Page(1).bPlaySound, 1);
    StDisp_ResetTradeDisplay();
    EXPECT_EQ(Page(1).markerCnt, 1);
    EXPECT_EQ(Page(1).aiSelectMarkers[0], 2);  // player 22 is club 1's third
    StDisp_ExitTradeScreen();
    EXPECT_EQ(StDisp_GetTradeDispScrn(), 0);
    Transactions_InitPlayerArrays();
}

// For each screen family, the rows asked in order (through the cursor) are the rows of the full
// walk (asked from the last row back, each walked from the list's start), after sorts, marks and
// team changes.
TEST_F(StDispTest, TheCursorWalkGivesTheFullWalksRows)
{
    struct Case
    {
        dmvSymbolType nScreen;
        int iSlot;
    };
    const Case kCases[] = {
        {dmvsym_Title_Scrn, 0},
        {dmvsym_Season_Rosters_Menu, 0},
        {dmvsym_Season_LeagueLeaders_Menu, 0},
        {dmvsym_HRDerby_Participants, 0},
        {dmvsym_Season_Sub2_Menu, 1},
        {dmvsym_Franchise_Minor_Roster, 1},
        {dmvsym_PreGameSub_Menu, 1},
    };
    auto fullWalk = [](int s)
    {
        std::vector<const Stats_tDBForm*> rows(30);
        for (int r = 29; r >= 0; --r)
            rows[size_t(r)] = StDisp_GetDisplayRecord(s, r);
        return rows;
    };
    auto cursorWalk = [](int s)
    {
        std::vector<const Stats_tDBForm*> rows(30);
        for (int r = 0; r < 30; ++r)
            rows[size_t(r)] = StDisp_GetDisplayRecord(s, r);
        return rows;
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(DMV_SymbolName(c.nScreen));
        StDisp_SetScreen(0, c.nScreen, 1);
        if (c.iSlot != 0)
            StDisp_SetScreen(c.iSlot, c.nScreen, 1);
        Page(c.iSlot).pPrintFields = _aScoutingRosterBatStatsFields;
        for (int step = 0; step < 4; ++step)
        {
            if (step == 1)
                StDisp_SortByFixedColumn(c.iSlot, 10);
            if (step == 2)
            {
                Page(c.iSlot).nRow = 1;
                StDisp_SetSelectMarker(c.iSlot);
                StDisp_SortByFixedColumn(c.iSlot, 10);
            }
            if (step == 3)
                StDisp_SetTeam(c.iSlot, 1);
            // From the list's top: the pre-game page's cursor skips the empty line-up's places
            // and scrolls the window down.
            Page(c.iSlot).nRecord = 0;
            const auto full = fullWalk(c.iSlot);
            EXPECT_EQ(cursorWalk(c.iSlot), full) << step;
            // A window moved down reads the same records.
            Page(c.iSlot).nRecord = 2;
            for (int r = 0; r < 20; ++r)
                EXPECT_EQ(StDisp_GetDisplayRecord(c.iSlot, r), full[size_t(r + 2)]) << step;
            Page(c.iSlot).nRecord = 0;
        }
    }
}

}  // namespace
