// The roster pages on the two-club fixture league: the players marked to move between the
// rosters, the roster editor's titles and selected player, the release list's counts, the trade
// offers, the scouting ratings and the club rosters' sub-titles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "src/season/Transactions.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/stats_screens/StDispFixture.h"

namespace
{

std::string Make(_tPageMaker pMaker, int nPage, dmvSymbolType nField)
{
    char aText[4096] = {};
    pMaker(aText, sizeof(aText), &_aStatsDisplayInfoTab[nPage], nField);
    return aText;
}

// The printable characters of a text, codes dropped.
std::string Plain(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 15 && c != 10)
            ++i;
        else
            out += char(c);
    }
    return out;
}

std::string TeamName(int iTeam)
{
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
    return std::string(t->aNAME, strnlen(t->aNAME, sizeof(t->aNAME)));
}

using StDispRosterPagesTest = StDispTest;

// The moving-player lists print the marked rows of the roster in front (getting) and of the
// other (dumping), up to the first unset mark; slot 0's layout comes back afterwards.
TEST_F(StDispRosterPagesTest, MarkedPlayersAreListedUpToTheFirstUnsetMark)
{
    StDisp_SetScreen(0, dmvsym_Season_Minor_Roster, 0);
    StDisp_SetScreen(1, dmvsym_Season_Major_Roster, 0);
    Stats_SetAccessValueByKey(Page(0).aAccessInfo, Stats_kPlayer_Team_Key, 0);
    Stats_SetAccessValueByKey(Page(1).aAccessInfo, Stats_kPlayer_Team_Key, 0);
    const std::vector<int> minors = RowIDs(0), majors = RowIDs(1);
    ASSERT_GE(minors.size(), 2u);
    ASSERT_GE(majors.size(), 6u);
    EXPECT_EQ(Make(_MakeMinorRosterScreen, 0, dmvsym_PlayersGetting_Field), "");
    EXPECT_EQ(Make(_MakeMinorRosterScreen, 0, dmvsym_PlayersDumping_Field), "");

    const _tRuler* pRuler = Page(0).pRuler;
    Page(0).nField = 2;
    Page(0).iVertSpacing = 22;
    const int16_t aMarks[8] = {0, 2, -1, 5, -1, -1, -1, -1};
    std::copy(aMarks, aMarks + 8, Page(1).aiSelectMarkers);
    Page(0).aiSelectMarkers[0] = 1;
    auto name = [](int iID)
    {
        char a[8];
        std::snprintf(a, sizeof(a), "P%02d", iID);
        return std::string(a);
    };
    struct Case
    {
        int nSubScrn;
        dmvSymbolType nField;
        std::vector<int> ids;
    };
    const Case kCases[] = {
        {4, dmvsym_PlayersGetting_Field, {majors[0], majors[2]}},  // majors in front
        {4, dmvsym_PlayersDumping_Field, {minors[1]}},
        {0, dmvsym_PlayersGetting_Field, {minors[1]}},
        {0, dmvsym_PlayersDumping_Field, {majors[0], majors[2]}},
    };
    for (const Case& c : kCases)
    {
        Page(0).nSubScrnInx = c.nSubScrn;
        const std::string s = Plain(Make(_MakeMinorRosterScreen, 0, c.nField));
        // Each line is a position and a name: the names in mark order, nothing past the gap.
        size_t at = 0;
        for (int id : c.ids)
        {
            at = s.find(name(id), at);
            ASSERT_NE(at, std::string::npos) << s;
        }
        EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), int(c.ids.size())) << s;
        EXPECT_EQ(s.find(name(majors[5])), std::string::npos) << s;
    }
    EXPECT_EQ(Page(0).pRuler, pRuler);
    EXPECT_EQ(Page(0).nField, 2);
    EXPECT_EQ(Page(0).iVertSpacing, 22);
    EXPECT_EQ(Make(_MakeMinorRosterScreen, 1, dmvsym_StatName_Field), "Minor League Roster\n");
    Page(1).nSubScrnInx = 4;
    EXPECT_EQ(Make(_MakeMinorRosterScreen, 1, dmvsym_StatName_Field), "Major League Roster\n");
}

// The roster editor's titles by the pool shown and the column set; the selected player's fields
// are empty past the list.
TEST_F(StDispRosterPagesTest, TheRosterEditorNamesItsPoolAndSelectedPlayer)
{
    StDisp_SetScreen(0, dmvsym_Rosters_EditRoster_Menu, 0);
    const struct
    {
        int iTeam;
        std::string text;
    } kTeams[] = {{-1, "Free Agents"}, {-2, "Build A Player"}, {1, TeamName(1)}};
    for (const auto& t : kTeams)
    {
        Page(0).iTeamInx = int8_t(t.iTeam);
        EXPECT_EQ(Make(_MakeEditRosterScreen, 0, dmvsym_TeamName_Field), t.text);
    }
    const char* const kTypes[] = {"Pitching Rating", "Batting Rating", "Fielding Rating"};
    for (int i = 0; i < 3; ++i)
    {
        Page(0).pToggleFields->iInx = i;
        EXPECT_EQ(Make(_MakeEditRosterScreen, 0, dmvsym_RatingType_Field), kTypes[i]);
    }
    Page(0).pToggleFields->iInx = 0;
    EXPECT_EQ(Make(_MakeEditRosterScreen, 0, dmvsym_Position_Field), "Pitchers");
    Page(0).aAccessInfo[1].nType = Stats_kPlayer_Team_Key;
    EXPECT_EQ(Make(_MakeEditRosterScreen, 0, dmvsym_Position_Field), "Batters");

    // The selected player is the slot's own cursor row.
    StDisp_SetScreen(0, dmvsym_Rosters_EditRoster_Menu, 0);
    Page(0).aAccessInfo[0] = {Stats_kPlayer_Team_Key, 0};
    Page(0).aAccessInfo[1] = {Stats_kNull_Key, 0};
    const std::vector<int> ids = RowIDs(0);
    ASSERT_GE(ids.size(), 3u);
    Stats_tDBForm* p = Stats_GetPlayerByID(ids[2]);
    p->aGEN_NUMBER[0] = '4';
    p->aGEN_NUMBER[1] = '2';
    Page(0).nRow = 2;
    EXPECT_EQ(Make(_MakeEditRosterScreen, 0, dmvsym_PlayerName_Field),
              std::string(p->aGEN_NAME, strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME))));
    EXPECT_EQ(Make(_MakeEditRosterScreen, 0, dmvsym_PlayerNum_Field), "42");
    EXPECT_NE(Make(_MakeEditRosterScreen, 0, dmvsym_PlayerPos_Field), "");
    Page(0).nRow = 12;
    for (dmvSymbolType f : {dmvsym_PlayerName_Field, dmvsym_PlayerNum_Field, dmvsym_PlayerPos_Field,
                            dmvsym_StatsValue_Field})
        EXPECT_EQ(Make(_MakeEditRosterScreen, 0, f), "") << f;
}

// The release list's four counts are those of slot 0's selected club, whichever slot asks;
// rows past the last club record are empty.
TEST_F(StDispRosterPagesTest, ReleaseCountsFollowSlotZerosSelection)
{
    StDisp_SetScreen(0, dmvsym_Rosters_ReleaseTeam_Menu, 0);
    StDisp_SetScreen(1, dmvsym_Rosters_ReleaseTeam_Menu, 0);
    EXPECT_EQ(Make(_MakeRosterReleaseTeamScreen, 0, dmvsym_StatsBotmA_Field), "9\n3\n6\n2\n");
    Page(0).nRow = 1;
    Page(1).nRow = 0;
    EXPECT_EQ(Make(_MakeRosterReleaseTeamScreen, 1, dmvsym_StatsBotmA_Field), "6\n2\n4\n0\n");
    EXPECT_EQ(Plain(Make(_MakeRosterReleaseTeamScreen, 1, dmvsym_TeamName_Field)), TeamName(0));
    // The list's window at the end of the records.
    Page(0).nRecord = 30;
    Page(0).nRow = 5;
    const std::string rows = Plain(Make(_MakeRosterReleaseTeamScreen, 0, dmvsym_StatsDisp_Field));
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 3);
    EXPECT_EQ(Make(_MakeRosterReleaseTeamScreen, 0, dmvsym_StatsBotmA_Field), "");
    EXPECT_EQ(Make(_MakeRosterReleaseTeamScreen, 0, dmvsym_TeamName_Field), "");
}

// Each side's offer, a line a player up to the first empty place; the column set's name.
TEST_F(StDispRosterPagesTest, TradePagesShowEachSidesOffer)
{
    StDisp_SetScreen(0, dmvsym_Season_TradeRoster_Menu, 0);
    StDisp_SetScreen(1, dmvsym_Season_TradeRoster_Menu, 0);
    StDisp_SetTeam(0, 0);
    StDisp_SetTeam(1, 1);
    Transactions_InitPlayerArrays();
    EXPECT_EQ(Make(_MakeTradeScreen, 0, dmvsym_PlayersGetting_Field), "");
    Transactions_AddPlayertoTrade(0, Stats_GetPlayerByID(3));  // second base
    Transactions_AddPlayertoTrade(0, Stats_GetPlayerByID(8));  // a pitcher
    Transactions_AddPlayertoTrade(1, Stats_GetPlayerByID(20));
    EXPECT_EQ(Make(_MakeTradeScreen, 0, dmvsym_PlayersGetting_Field), "2B  P03\nP   P08\n");
    EXPECT_EQ(Make(_MakeTradeScreen, 1, dmvsym_PlayersDumping_Field), "1B  P20\n");
    EXPECT_EQ(Make(_MakeTradeScreen, 1, dmvsym_TradeTeam2_Field), TeamName(1));
    Transactions_InitPlayerArrays();

    const char* const kNames[] = {"Batting Stats", "Batting Ratings", "Pitching Stats",
                                  "Pitching Ratings"};
    for (_tToggleFields* t : {&_aFranchiseStandardToggleFields, &_aNoFinanceFranchiseToggleFields})
        for (int i = 0; i < 4; ++i)
        {
            Page(_dispOppStats).pPrintFields = t->pFields[i];
            EXPECT_EQ(Make(_MakeTradeScreen, 0, dmvsym_StatType_Field), kNames[i]);
        }
    // The rows and titles are those of the trade view's slot.
    StDisp_FlipTradeRosterStats();
    const int v = StDisp_GetTradeDispScrn();
    EXPECT_EQ(Make(_MakeTradeScreen, 0, dmvsym_StatsDisp_Field),
              Make(_MakeTradeScreen, v, dmvsym_StatsDisp_Field));
    StDisp_ExitTradeScreen();
}

// The scouting report's eight ratings a line, and the club rosters' sub-titles by column set.
TEST_F(StDispRosterPagesTest, ScoutingRatingsAndRosterSubTitles)
{
    StDisp_SetScreen(0, dmvsym_Season_Scouting_Menu, 0);
    StDisp_SetTeam(0, 1);
    const std::string s = Make(_MakeFranchiseScoutingScreen, 0, dmvsym_StatsTopA_Field);
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 7) << s;
    EXPECT_EQ(Make(_MakeFranchiseScoutingScreen, 0, dmvsym_StatsBotmA_Field), s);
    EXPECT_EQ(Plain(Make(_MakeFranchiseScoutingScreen, 0, dmvsym_TeamASelected_Field)),
              TeamName(1));

    StDisp_SetScreen(0, dmvsym_Season_Rosters_Menu, 0);
    StDisp_SetTeam(0, 1);
    const char* const kTitles[] = {"Batting Stats", "Batting Ratings", "Pitching Stats",
                                   "Pitching Ratings"};
    for (int i = 0; i < 4; ++i)
    {
        Page(0).pToggleFields->iInx = i;
        EXPECT_EQ(Make(_MakeFranchiseRosterScreen, 0, dmvsym_StatName_Field), kTitles[i]);
    }
    Page(0).pToggleFields->iInx = 0;
    const std::string rows = Plain(Make(_MakeFranchiseRosterScreen, 0, dmvsym_StatsDisp_Field));
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), int(RowIDs(0).size()));
    EXPECT_NE(Make(_MakeFranchiseRosterScreen, 0, dmvsym_StatsTitle_Field), "");
}

}  // namespace
