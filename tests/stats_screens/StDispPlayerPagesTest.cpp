// The player statistics pages on the two-club league: one coloured row per listed player, and
// after the season only the players whose last stored season is the franchise year, batters
// and pitchers apart.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "src/movie/DMV.h"
#include "src/season/Franchise.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/stats_screens/StDispFixture.h"
#include "tests/stats_screens/StDispPageText.h"

namespace
{
struct Row
{
    std::string name;
    std::vector<int> colors;  // of each cell
};

// The page's rows: each line's first cell (the name) and the colour of every cell.
std::vector<Row> Rows(const char* s)
{
    std::vector<Row> rows;
    Row row;
    bool bText = false;
    int iColor = -1;
    for (const char* p = s; *p != '\0'; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        if (c == 10)
        {
            rows.push_back(row);
            row = {};
            bText = false;
            continue;
        }
        if (c < 15)
        {
            if (c == 3)
                iColor = p[1];
            ++p;
            if (bText)
                bText = false;
            continue;
        }
        if (!bText)
            row.colors.push_back(iColor);
        if (row.colors.size() == 1)
            row.name += char(c);
        bText = true;
    }
    return rows;
}

std::vector<std::string> Names(const std::vector<Row>& rows)
{
    std::vector<std::string> out;
    for (const Row& r : rows)
        out.push_back(r.name);
    return out;
}
}  // namespace

using StDispPlayerPagesTest = StDispTest;

TEST_F(StDispPlayerPagesTest, RowsAreColouredByInjuryClubAndTheCursor)
{
    StDisp_SetScreen(0, dmvsym_Trny_Player_Stats_Menu, 0);
    StDisp_SetTeam(0, 0);
    Stats_GetPlayerByID(3)->s8GEN_TIME_INJURED = 2;
    Page(0).nRow = 1;
    Page(0).nColumn = 2;
    char aText[4096];
    ASSERT_NE(StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsDisp_Field), nullptr);
    const std::string sList = aText;
    const std::vector<Row> rows = Rows(aText);
    ASSERT_EQ(Names(rows), (std::vector<std::string>{"P01", "P02", "P03", "P04", "P05", "P06"}));
    const int nCols = _aStatsRuler2.iColumnCnt;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        ASSERT_EQ(int(rows[r].colors.size()), nCols) << r;
        for (int c = 0; c < nCols; ++c)
        {
            const int iWant = r == 2 ? StDisp_kRed  // injured, whether selected or not
                              : (r == 1 || c == 2) ? StDisp_kYellow
                                                   : StDisp_kWhite;
            EXPECT_EQ(rows[r].colors[size_t(c)], iWant) << r << " " << c;
        }
    }
    // The page answers only its list; the titles come from the generic filler.
    ASSERT_NE(StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsTitle_Field), nullptr);
    EXPECT_NE(std::string(aText).find("Name"), std::string::npos);
    // A small field buffer holds whole rows' codes only.
    char aSmall[40];
    StDisp_GetFieldText(aSmall, sizeof(aSmall), 0, dmvsym_StatsDisp_Field);
    const std::string small(aSmall);
    EXPECT_LT(small.size(), sizeof(aSmall));
    EXPECT_EQ(small, sList.substr(0, small.size()));
}

TEST_F(StDispPlayerPagesTest, AfterTheSeasonOnlyThisYearsPlayersShowInTheirView)
{
    Stats_InitCareerStats();
    for (Stats_tDBForm* p : ViewOrder())
        p->s16GEN_CAREER_STATS_INDEX = -1;
    const int iYear = Franchise_GetYear();
    // Chains: 1 ends this year, 2 ended last year, 3 has none, 4 loops on itself this year,
    // 5 ends this year, pitcher 7 ends this year.
    struct Chain
    {
        int iID;
        std::vector<std::pair<int, int>> seasons;  // {pool index, year}
        int iLoopTo;
    };
    const Chain chains[] = {
        {1, {{0, iYear - 1}, {1, iYear}}, -1},
        {2, {{2, iYear - 1}}, -1},
        {4, {{3, iYear}}, 3},
        {5, {{4, iYear}}, -1},
        {7, {{5, iYear}}, -1},
    };
    for (const Chain& c : chains)
    {
        Stats_GetPlayerByID(c.iID)->s16GEN_CAREER_STATS_INDEX = int16_t(c.seasons[0].first);
        for (size_t i = 0; i < c.seasons.size(); ++i)
        {
            Stats_tCareerStats* s = Stats_GetCareerStats(c.seasons[i].first);
            ASSERT_NE(s, nullptr);
            s->s16Year = int16_t(c.seasons[i].second);
            s->s16NextIndex = int16_t(i + 1 < c.seasons.size() ? c.seasons[i + 1].first : -1);
        }
        if (c.iLoopTo >= 0)
            Stats_GetCareerStats(c.seasons.back().first)->s16NextIndex = int16_t(c.iLoopTo);
    }
    Stats_GetPlayerByID(7)->s16STAT_AB = 3;  // a pitcher with at-bats is in the batters' list
    StDisp_SetScreen(0, dmvsym_Trny_Player_Stats_Menu, 0);
    Page(0).pPrintFunction = _MakePlayerStatsScreen2;
    Page(0).pToggleFields = &_PlayerStatsToggleFields2;
    _PlayerStatsToggleFields2.iInx = 0;
    Page(0).pPrintFields = _PlayerStatsToggleFields2.pFields[0];
    StDisp_SetTeam(0, 0);
    ASSERT_EQ(RowIDs(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    char aText[4096];
    StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsDisp_Field);
    // Player 4's looped chain never reaches an end: it is followed only as far as the pool.
    EXPECT_EQ(Names(Rows(aText)), (std::vector<std::string>{"P01", "P04", "P05"}));
    // The pitching view lists the pitcher.
    _PlayerStatsToggleFields2.iInx = 1;
    Page(0).pPrintFields = _PlayerStatsToggleFields2.pFields[1];
    StDisp_SetTeam(0, 0);
    StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsDisp_Field);
    EXPECT_EQ(Names(Rows(aText)), std::vector<std::string>{"P07"});
    // No more rows than the ruler's.
    _PlayerStatsToggleFields2.iInx = 0;
    Page(0).pPrintFields = _PlayerStatsToggleFields2.pFields[0];
    StDisp_SetTeam(0, 0);
    static const _tRuler kTwoRows = {
        8, 1, 0, 2, 0, {0, 160, 220, 280, 340, 400, 460, 520}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
    Page(0).pRuler = &kTwoRows;
    StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsDisp_Field);
    EXPECT_EQ(Names(Rows(aText)), (std::vector<std::string>{"P01", "P04"}));
}

// The exhibition page takes its twins' column sets, criteria and sort button.
TEST_F(StDispPlayerPagesTest, TheExhibitionPageListsSortsAndTogglesLikeItsTwins)
{
    StDisp_SetScreen(0, dmvsym_Player_Stats_Menu, 0);
    StDisp_SetTeam(0, 0);
    ASSERT_EQ(Page(0).pToggleFields, &_PlayerStatsToggleFields);
    char aText[4096];
    StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsDisp_Field);
    EXPECT_EQ(Names(Rows(aText)),
              (std::vector<std::string>{"P01", "P02", "P03", "P04", "P05", "P06"}));
    // The sort button on the home-run column (entry 8: one step of sideways scroll).
    Page(0).nColumn = 7;
    Page(0).nField = 1;
    DMV_CallBackInfo info = {
        dmvsym_sortButton, dmvsym_Player_Stats_Menu, dmvsym_Player_Stats_Menu, 0.0f, 0, nullptr, 0};
    EXPECT_NE(StDisp_MsgHandler(&info), nullptr);
    StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsDisp_Field);
    EXPECT_EQ(Names(Rows(aText)),
              (std::vector<std::string>{"P02", "P05", "P03", "P06", "P01", "P04"}));
    // The pitchers' set lists the pitchers, still in the shared home-run order.
    StDisp_TogglePrintFields(0, 0);
    StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsDisp_Field);
    EXPECT_EQ(Names(Rows(aText)), (std::vector<std::string>{"P09", "P08", "P07"}));
}

// The after-season line is the player's last stored season, wherever the pool keeps it.
TEST_F(StDispPlayerPagesTest, AfterTheSeasonALineShowsTheLastStoredSeasonsFigures)
{
    Stats_InitCareerStats();
    for (Stats_tDBForm* p : ViewOrder())
        p->s16GEN_CAREER_STATS_INDEX = -1;
    const int iYear = Franchise_GetYear();
    Stats_GetPlayerByID(1)->s16GEN_CAREER_STATS_INDEX = 500;
    Stats_tCareerStats* pOld = Stats_GetCareerStats(500);
    Stats_tCareerStats* pNew = Stats_GetCareerStats(501);
    ASSERT_NE(pOld, nullptr);
    ASSERT_NE(pNew, nullptr);
    *pOld = {};
    *pNew = {};
    pOld->s16Year = int16_t(iYear - 1);
    pOld->s16NextIndex = 501;
    pOld->s16STAT_W_AB = 120;
    pNew->s16Year = int16_t(iYear);
    pNew->s16NextIndex = -1;
    pNew->s16STAT_W_AB = 345;
    StDisp_SetScreen(0, dmvsym_Trny_Player_Stats_Menu, 0);
    Page(0).pPrintFunction = _MakePlayerStatsScreen2;
    Page(0).pToggleFields = &_PlayerStatsToggleFields2;
    _PlayerStatsToggleFields2.iInx = 0;
    Page(0).pPrintFields = _PlayerStatsToggleFields2.pFields[0];
    StDisp_SetTeam(0, 0);
    char aText[4096];
    StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsDisp_Field);
    const std::vector<PageLine> lines = PageLines(aText);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_GE(lines[0].size(), 5u);
    EXPECT_EQ(lines[0][0].text, "P01");
    EXPECT_EQ(lines[0][4].text, "345");  // at-bats, after name, position, games and average
}
