// The league pages on a league of 30 hand-made clubs (0-14 National, 15-29 American, five to a
// division: West, Central, East): division tables and their cursor, the wildcard's six, the
// titles, the leaders' ranks and qualification, the All-Star headings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "src/season/Season.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/stats_screens/StDispFixture.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/stats_screens/StDispPageText.h"

namespace
{

class StDispLeaguePagesTest : public StDispTest
{
public:
    void SetUp() override
    {
        StDispTest::SetUp();
        Stats_TeamDB_Reset();
        Preg_ShellGameSettings.iGameLength = 9;
        m_teams.assign(30, Stats_tTeamDBForm{});
        for (int i = 0; i < 30; ++i)
        {
            Stats_tTeamDBForm& t = m_teams[size_t(i)];
            t.s8INDEX = int8_t(i);
            std::snprintf(t.aNAME, sizeof(t.aNAME), "Club%02d", i);
            t.aDIVISION[0] = i < 15 ? 'N' : 'A';
            t.aDIVISION[1] = uint8_t("WCE"[(i % 15) / 5]);
            std::memcpy(t.aPRINT_ABBREVIATION, "C", 1);
        }
    }

    void TearDown() override
    {
        Stats_TeamDB_Reset();
        StDispTest::TearDown();
    }

    // Records of club i: W wins and L losses.
    void Record(int i, int w, int l)
    {
        m_teams[size_t(i)].s16STAT_W = int16_t(w);
        m_teams[size_t(i)].s16STAT_L = int16_t(l);
        m_teams[size_t(i)].s16STAT_G = int16_t(w + l);
    }

    void LoadTeams()
    {
        MkLeague_tLeague league;
        league.aTeams = m_teams;
        m_file = MkLeague_TeamFile(league);
        m_region.assign(m_file.size() + 64 * 292, 0);
        ASSERT_TRUE(Stats_TeamDB_LoadFromMemory(m_file.data(), uint32_t(m_file.size()),
                                                m_region.data(), uint32_t(m_region.size())));
    }

    static std::string Field(dmvSymbolType nField)
    {
        char aText[8192];
        if (StDisp_GetFieldText(aText, sizeof(aText), 0, nField) == nullptr)
            return "";
        return aText;
    }

    // The standings page of a league and sub-screen, the cursor on a row.
    static void Standings(int iLeague, int iSub, int iRow = 0)
    {
        StDisp_SetScreen(0, dmvsym_Season_TeamStandings_Menu, 0);
        Page(0).iLeague = int8_t(iLeague);
        Page(0).nSubScrnInx = iSub;
        Page(0).nRow = int16_t(iRow);
    }

    // The club names of the page's table.
    static std::vector<std::string> Clubs()
    {
        std::vector<std::string> out;
        for (const std::string& s : FirstCells(Field(dmvsym_StatsDisp_Field).c_str()))
            out.push_back(s.substr(0, 6));
        return out;
    }

    std::vector<Stats_tTeamDBForm> m_teams;
    std::vector<uint8_t> m_file, m_region;
};

std::vector<std::string> Names(std::initializer_list<int> clubs)
{
    std::vector<std::string> out;
    for (int i : clubs)
    {
        char a[8];
        std::snprintf(a, sizeof(a), "Club%02d", i);
        out.push_back(a);
    }
    return out;
}

}  // namespace

TEST_F(StDispLeaguePagesTest, ADivisionPageListsItsClubsAndKeepsTheCursorOnTheTable)
{
    // American League East: clubs 25..29.
    const int aRecords[5][2] = {{10, 20}, {25, 5}, {15, 15}, {20, 10}, {5, 25}};
    for (int i = 0; i < 5; ++i)
        Record(25 + i, aRecords[i][0], aRecords[i][1]);
    LoadTeams();
    struct Case
    {
        int iRow, iWantRow;
    };
    for (const Case c : {Case{9, 4}, Case{5, 4}, Case{2, 2}, Case{0, 0}})
    {
        Standings(1, 2, c.iRow);
        EXPECT_EQ(Clubs(), Names({26, 28, 27, 25, 29})) << c.iRow;
        EXPECT_EQ(Page(0).nRow, c.iWantRow) << c.iRow;
        EXPECT_EQ(Page(0).iTeamInx, 26);
    }
    // The league's string brings the blank between the two names.
    EXPECT_EQ(Field(dmvsym_TeamName_Field), "American League East");
    EXPECT_EQ(Field(dmvsym_StatName_Field), "East");
    Standings(0, 3);
    EXPECT_EQ(Field(dmvsym_TeamName_Field), "National League Wildcard");
}

TEST_F(StDispLeaguePagesTest, ADivisionWithoutClubsPrintsEmptyWithNoRowLit)
{
    // No club is in the National League East; its clubs play elsewhere.
    for (int i = 10; i < 15; ++i)
        m_teams[size_t(i)].aDIVISION[1] = 'X';
    for (int i = 0; i < 15; ++i)
        Record(i, 20 + i, 20);
    LoadTeams();
    Standings(0, 2, 3);
    EXPECT_TRUE(Clubs().empty());
    EXPECT_EQ(Page(0).nRow, -1);
    // The wildcard has two leaders to leave out: the best of the West (4) and of the Central (9).
    Standings(0, 3);
    EXPECT_EQ(Clubs(), Names({14, 13, 12, 11, 10, 8}));
    // A sub-screen past the league's four tables answers no table and no row.
    Standings(0, 8, 2);
    EXPECT_TRUE(Clubs().empty());
    EXPECT_EQ(Page(0).nRow, -1);
    EXPECT_EQ(Field(dmvsym_TeamName_Field), "National League ");
}

TEST_F(StDispLeaguePagesTest, TheWildcardListsSixNonLeadersByGamesOverFiveHundred)
{
    // National League. West: 0 and 1 tie for the best average; Central: 7 leads; East: 12 leads.
    const int aRecords[15][2] = {{30, 10}, {30, 10}, {28, 12}, {10, 30}, {20, 20},
                                 {15, 25}, {25, 15}, {33, 7},  {21, 19}, {5, 35},
                                 {22, 18}, {12, 28}, {31, 9},  {26, 14}, {18, 22}};
    for (int i = 0; i < 15; ++i)
        Record(i, aRecords[i][0], aRecords[i][1]);
    Record(20, 39, 1);  // an American League club never shows
    LoadTeams();
    struct Case
    {
        bool bByNameReversed;  // the team order the leaders are searched in
    };
    for (const Case c : {Case{false}, Case{true}})
    {
        Standings(0, 3);
        if (c.bByNameReversed)
            Stats_TeamDB_SortByKeyReverse(Stats_kPlayer_TeamName_Key);
        // Of the tied pair, the one met first in the order before the page leads the West.
        int iFirstOfPair = -1;
        for (Stats_tTeamDBForm** pp =
                 Stats_TeamDB_GetNextTeam(nullptr, SearchCriteria_AllSearchCriteria, 0);
             pp != nullptr && iFirstOfPair < 0;
             pp = Stats_TeamDB_GetNextTeam(pp, SearchCriteria_AllSearchCriteria, 0))
            if ((*pp)->s8INDEX == 0 || (*pp)->s8INDEX == 1)
                iFirstOfPair = (*pp)->s8INDEX;
        const int iOther = 1 - iFirstOfPair;
        EXPECT_EQ(Clubs(), Names({iOther, 2, 13, 6, 10, 8})) << c.bByNameReversed;
        EXPECT_EQ(Page(0).iTeamInx, iOther);
        // The page leaves the clubs in games-over-.500 order.
        Stats_tTeamDBForm** pp =
            Stats_TeamDB_GetNextTeam(nullptr, SearchCriteria_AllSearchCriteria, 0);
        ASSERT_NE(pp, nullptr);
        EXPECT_EQ((*pp)->s8INDEX, 20);
    }
    // The wildcard page leaves the cursor where it was.
    Standings(0, 3, 9);
    Field(dmvsym_StatsDisp_Field);
    EXPECT_EQ(Page(0).nRow, 9);
}

TEST_F(StDispLeaguePagesTest, TitlesOfTheLeagueTeamStatisticsAndAllStarPages)
{
    LoadTeams();
    struct Case
    {
        dmvSymbolType nScreen;
        int iLeague, iSub;
        const char* pTeamName;
        const char* pStatName;  // null: the generic filler's
    };
    const Case cases[] = {
        {dmvsym_Season_AllStar_Menu, 0, 0, "National League ", "  "},
        {dmvsym_Franchise_AllStar_Menu, 1, 1, "American League ", "Pitchers"},
        {dmvsym_Season_AllStar_Menu, 2, 7, "Major Leagues ", "Outfielders"},
        {dmvsym_Season_AllStar_Menu, 1, 8, "American League ", ""},
        {dmvsym_Season_AllStar_Menu, 1, -1, "American League ", ""},
        {dmvsym_Season_TeamStats_Menu, 2, 0, "Major Leagues ", nullptr},
        {dmvsym_Season_LeagueLeaders_Menu, 0, 0, "National League ", nullptr},
    };
    for (const Case& c : cases)
    {
        StDisp_SetScreen(0, c.nScreen, 0);
        Page(0).iLeague = int8_t(c.iLeague);
        Page(0).nSubScrnInx = c.iSub;
        EXPECT_EQ(Field(dmvsym_TeamName_Field), c.pTeamName) << (&c - cases);
        if (c.pStatName != nullptr && c.pStatName[0] != '\0')
        {
            EXPECT_EQ(Field(dmvsym_StatName_Field), c.pStatName) << (&c - cases);
        }
    }
    // A league outside 0..2 reads no table: the generic filler answers with the page's club.
    StDisp_SetScreen(0, dmvsym_Season_AllStar_Menu, 0);
    Page(0).iLeague = 3;
    EXPECT_EQ(Field(dmvsym_TeamName_Field), "Club00");
    EXPECT_EQ(std::string(_LeagueName(3)), "");
    EXPECT_EQ(std::string(_LeagueName(-1)), "");
    EXPECT_EQ(std::string(_DivisionName(8)), "");
}

TEST_F(StDispLeaguePagesTest, TeamStatisticsListTheLeaguesClubs)
{
    for (int i = 0; i < 30; ++i)
        Record(i, 10 + i, 10);
    LoadTeams();
    StDisp_SetScreen(0, dmvsym_Season_TeamStats_Menu, 0);
    StDisp_SetLeague(0, 1);
    const std::vector<std::string> clubs = Clubs();
    ASSERT_EQ(clubs.size(), size_t(std::min(15, int(_RulerRowCnt(&Page(0))))));
    for (const std::string& s : clubs)
        EXPECT_GE(std::atoi(s.c_str() + 4), 15) << s;
}

TEST_F(StDispLeaguePagesTest, LeadersAreRankedQualifiedPlayersWithTheUsersClubsLit)
{
    // Ten games a club: a batter needs 31 plate appearances for the average. Club 0 is the
    // user's.
    for (int i = 0; i < 30; ++i)
        Record(i, 5, 5);
    LoadTeams();
    Season_tSeason* pSeason = SeasonTest_Start();
    ASSERT_NE(pSeason, nullptr);
    pSeason->choices.iPlayerCnt = 1;
    struct P
    {
        int iID, iAB, iH;
    };
    // Player 3 hits best but has too few at-bats; the others have none.
    for (const P& p : {P{1, 40, 12}, P{2, 40, 16}, P{3, 20, 10}, P{4, 35, 7}, P{20, 50, 14}})
    {
        Stats_tDBForm* s = Stats_GetPlayerByID(p.iID);
        ASSERT_NE(s, nullptr);
        s->s16STAT_AB = int16_t(p.iAB);
        s->s16STAT_H = int16_t(p.iH);
    }
    StDisp_SetScreen(0, dmvsym_Season_LeagueLeaders_Menu, 0);
    // The board's batting average, sorted.
    const Stats_tAccessKey* pList = _aBattingLeadersFields;
    int iAvg = 0;
    while (pList[iAvg] != Stats_kNull_Key && pList[iAvg] != Stats_kPlayer_Avg_Key)
        ++iAvg;
    ASSERT_NE(pList[iAvg], Stats_kNull_Key);
    StDisp_ChangeSubScreenWSort(0, iAvg, -1);
    StDisp_SetLeague(0, 0);
    const std::vector<PageLine> lines = PageLines(Field(dmvsym_StatsDisp_Field).c_str());
    std::vector<std::string> names, ranks;
    for (const PageLine& l : lines)
    {
        ASSERT_GE(l.size(), 3u);
        ranks.push_back(l[0].text);
        names.push_back(l[1].text);
        for (const PageCell& c : l)
            EXPECT_EQ(c.iColor, l[1].text == "P20" ? StDisp_kWhite : StDisp_kYellow) << c.text;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"P02", "P01", "P20", "P04"}));
    EXPECT_EQ(ranks, (std::vector<std::string>{"1", "2", "3", "4"}));
    // Ranks count from the first record shown.
    Page(0).nRecord = 2;
    const std::vector<PageLine> later = PageLines(Field(dmvsym_StatsDisp_Field).c_str());
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0][0].text, "3");
    EXPECT_EQ(later[0][1].text, "P20");
    // The American League has none of these players.
    Page(0).nRecord = 0;
    StDisp_SetLeague(0, 1);
    EXPECT_TRUE(PageLines(Field(dmvsym_StatsDisp_Field).c_str()).empty());
}

// The exhibition screens take their season twins' rows: the team statistics list clubs, the
// batting and pitching leader screens each their own board and players.
TEST_F(StDispLeaguePagesTest, TheExhibitionTwinsListLikeTheSeasonPages)
{
    for (int i = 0; i < 30; ++i)
        Record(i, 5 + i, 5);
    LoadTeams();
    // Club 0's hitters qualify for the batting average after its ten games.
    for (int iID = 1; iID <= 6; ++iID)
    {
        Stats_GetPlayerByID(iID)->s16STAT_AB = 40;
        Stats_GetPlayerByID(iID)->s16STAT_H = int16_t(4 + iID);
    }
    auto clubsOf = [](dmvSymbolType nScreen)
    {
        StDisp_SetScreen(0, nScreen, 0);
        StDisp_SetLeague(0, 1);
        return Clubs();
    };
    const std::vector<std::string> season = clubsOf(dmvsym_Season_TeamStats_Menu);
    ASSERT_FALSE(season.empty());
    EXPECT_EQ(clubsOf(dmvsym_Team_Stats_Menu), season);
    struct Case
    {
        dmvSymbolType nScreen;
        const Stats_tAccessKey* pBoard;
        bool bPitchers;
    };
    for (const Case& c : {Case{dmvsym_Batting_Leaders_Menu, _aBattingLeadersFields, false},
                          Case{dmvsym_Pitching_Leaders_Menu, _aPitchingLeadersFields, true}})
    {
        StDisp_SetScreen(0, c.nScreen, 0);
        StDisp_SetLeague(0, 0);
        // The board's first statistic, in the fourth column.
        EXPECT_EQ(_aStandingsPrintFields[3], c.pBoard[0]) << c.bPitchers;
        StDisp_ChangeSubScreenWSort(0, 1, -1);
        EXPECT_EQ(_aStandingsPrintFields[3], c.pBoard[1]) << c.bPitchers;
        const std::vector<PageLine> lines = PageLines(Field(dmvsym_StatsDisp_Field).c_str());
        ASSERT_FALSE(lines.empty()) << c.bPitchers;
        for (const PageLine& l : lines)
        {
            ASSERT_GE(l.size(), 2u);
            const int iID = std::atoi(l[1].text.c_str() + 1);
            const Stats_tDBForm* p = Stats_GetPlayerByID(iID);
            ASSERT_NE(p, nullptr) << l[1].text;
            EXPECT_EQ(p->s8GEN_POSITION == 1, c.bPitchers) << l[1].text;
        }
    }
}
