// The budget pages on the two-club league: a club's spending by category against its payroll,
// the summary, the category lists, the custom budgets of every club; the rules note and the
// pick-team ratings panel.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/season/Coach.h"
#include "src/season/Finance.h"
#include "src/shell/RuleS.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/stats_screens/StDispFixture.h"
#include "tools/mkdisc/league/League.h"

namespace
{
// The text with pen moves read as one tab and colour codes dropped, split into lines.
std::vector<std::string> Cells(const std::string& s)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < s.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 10)
            lines.emplace_back();
        else if (c == 1 || c == 3)
        {
            if (c == 1 && !lines.back().empty() && lines.back().back() != '\t')
                lines.back() += '\t';
            ++i;
        }
        else
            lines.back() += char(c);
    }
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string Field(int nPage, dmvSymbolType nField)
{
    char aText[4096];
    if (StDisp_GetFieldText(aText, sizeof(aText), nPage, nField) == nullptr)
        return "";
    return aText;
}

class StDispBudgetPagesTest : public StDispTest
{
public:
    void TearDown() override
    {
        Coach_Forget();
        Stats_TeamDB_Reset();  // the clubs' list may point into m_teamRegion
        StDispTest::TearDown();
    }

    // Club 0's salaries: hitters IDs 1..6 earn 10..60, the starter (ID 7, 33 years old) 5, a
    // middle reliever 15 and the closer 20; the minor leaguers earn nothing. Hitters 1 and 2
    // start; hitter 6 is 31 and hitter 5 27.
    void PayClubZero()
    {
        for (int i = 1; i <= 6; ++i)
            Player(i)->s16GEN_SALARY = int16_t(10 * i);
        SetStarter(Player(1), 0);
        SetStarter(Player(2), 1);
        Player(6)->s8GEN_AGE = 31;
        Player(5)->s8GEN_AGE = 27;
        const char aRoles[] = {'S', 'M', 'C'};
        const int aPay[] = {5, 15, 20};
        for (int i = 0; i < 3; ++i)
        {
            Player(7 + i)->cPITCH_ROLE = aRoles[i];
            Player(7 + i)->s16GEN_SALARY = int16_t(aPay[i]);
        }
        Player(7)->s8GEN_AGE = 33;
    }

    static Stats_tDBForm* Player(int iID)
    {
        Stats_tDBForm* p = Stats_GetPlayerByID(iID);
        EXPECT_NE(p, nullptr) << iID;
        return p;
    }

    // Club 0's coaches with the costs given, and one of club 1's that must not count.
    void LoadCoaches(const std::vector<int>& aCosts)
    {
        MkLeague_tLeague league;
        for (size_t i = 0; i < aCosts.size() + 1; ++i)
        {
            Coach_tDBForm c{};
            std::snprintf(c.aGEN_NAME, sizeof(c.aGEN_NAME), "Coach%d", int(i % 10));
            c.cGEN_IS_A_SCOUT = 'B';
            c.s16GEN_ID = int16_t(i + 1);
            c.s8GEN_TEAMINX = int8_t(i < aCosts.size() ? 0 : 1);
            c.s8GEN_SALARY = int8_t(i < aCosts.size() ? aCosts[i] : 99);
            league.aCoaches.push_back(c);
        }
        m_coachFile = MkLeague_CoachFile(league);
        ASSERT_TRUE(Coach_InitFromImage(m_coachFile.data(), uint32_t(m_coachFile.size())));
    }

    std::vector<uint8_t> m_teamRegion;

private:
    std::vector<uint8_t> m_coachFile;
};
}  // namespace

// Each category against the payroll (250): a player counts in every category he fits, so the
// ten need not add up to 100; integer percentages truncate.
TEST_F(StDispBudgetPagesTest, CategoriesShareOfThePayrollOverlap)
{
    PayClubZero();
    LoadCoaches({7, 3});
    ASSERT_EQ(Finance_CalculateTeamPayroll(0), 250);
    StDisp_SetScreen(0, dmvsym_Franchise_TeamBudget_Menu, 1);
    StDisp_SetTeam(0, 0);
    EXPECT_EQ(Cells(Field(0, dmvsym_StatsDisp_Field)),
              (std::vector<std::string>{"Pitchers\t16%", "Starting Pitchers\t2%", "Relievers\t6%",
                                        "Field Players\t84%", "Starters\t12%",
                                        "Players over the age of 30\t26%",
                                        "Players over the age of 25\t46%", "Top Player\t24%",
                                        "Top 5 Players\t80%", "Coaches\t4%"}));
    // The figures stand at the ruler's value column: the move after a label is what is left.
    const std::string s = Field(0, dmvsym_StatsDisp_Field);
    const size_t nMove = s.find('\x01');
    ASSERT_NE(nMove, std::string::npos);
    EXPECT_EQ(s.substr(0, nMove), "Pitchers");
}

// A club of fewer than five players sums only those into the top five; a club without a payroll
// prints 0% everywhere instead of dividing by zero.
TEST_F(StDispBudgetPagesTest, SmallAndEmptyClubs)
{
    // Club 1: two hitters paid 40 and 10, nobody else paid; only two players on the roster.
    for (int id : {22, 23, 24, 25})
        Player(id)->s8GEN_TEAMINX = 5;
    Player(20)->s16GEN_SALARY = 40;
    Player(21)->s16GEN_SALARY = 10;
    StDisp_SetScreen(0, dmvsym_Franchise_TeamBudget_Menu, 1);
    StDisp_SetTeam(0, 1);
    const std::vector<std::string> small = Cells(Field(0, dmvsym_StatsDisp_Field));
    ASSERT_EQ(small.size(), 10u);
    EXPECT_EQ(small[7], "Top Player\t80%");
    EXPECT_EQ(small[8], "Top 5 Players\t100%");

    StDisp_SetTeam(0, 9);  // nobody plays for club 9
    ASSERT_EQ(Finance_CalculateTeamPayroll(9), 0);
    for (const std::string& line : Cells(Field(0, dmvsym_StatsDisp_Field)))
        EXPECT_EQ(line.substr(line.find('\t') + 1), "0%") << line;
}

// The summary of income, expenses, reserves and what is left; the income page's figures; the
// category lists with the cursor row's title; the bars' amount.
TEST_F(StDispBudgetPagesTest, SummaryAndCategoryLists)
{
    PayClubZero();
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(0);
    ASSERT_NE(pTeam, nullptr);
    pTeam->s16GEN_EXPECTED_INCOME = 300;
    pTeam->fGEN_CASH_ON_HAND = 42.0f;
    StDisp_SetScreen(0, dmvsym_Franchise_TeamBudget_Menu, 1);
    StDisp_SetTeam(0, 0);
    const std::vector<std::string> summary = Cells(Field(0, dmvsym_StatsBotmA_Field));
    ASSERT_EQ(summary.size(), 7u);
    EXPECT_EQ(summary[0], "2003 Income\t300");
    EXPECT_EQ(summary[1], "Player Expenses\t250");
    EXPECT_EQ(summary[2], "Reserves (Max 100)\t42");
    EXPECT_EQ(summary[5], "Income - Expenses + Pts =");
    EXPECT_EQ(summary[6].find("Budget Remaining\t"), 0u);

    StDisp_SetScreen(0, dmvsym_Franchise_TeamBudget2_Menu, 1);
    StDisp_SetTeam(0, 0);
    EXPECT_EQ(Cells(Field(0, dmvsym_StatsBotmA_Field)),
              (std::vector<std::string>{"300", "250", "42"}));
    EXPECT_EQ(Cells(Field(0, dmvsym_StatsDisp_Field)),
              (std::vector<std::string>{"Projected Income", "Payroll", "Bank"}));
    Page(0).nRow = 2;
    EXPECT_EQ(Field(0, dmvsym_StatsTitle_Field), "Bank");
    Page(0).nRow = 3;  // past the list: no title
    EXPECT_EQ(Field(0, dmvsym_StatsTitle_Field), "");
    StDisp_SetGenUsageVar(0, 0, 64);
    EXPECT_EQ(Field(0, dmvsym_Bar3Amount_Field), "64");

    StDisp_SetScreen(0, dmvsym_Franchise_TeamBudget1_Menu, 1);
    const std::vector<std::string> list = Cells(Field(0, dmvsym_StatsDisp_Field));
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list.front(), "Team");
    EXPECT_EQ(list.back(), "Age");
    Page(0).nRow = 1;
    EXPECT_EQ(Field(0, dmvsym_StatsTitle_Field), "5 Best Players");
}

// Custom budgets: a title row and one row per club with its income.
TEST_F(StDispBudgetPagesTest, CustomBudgetsListTheClubs)
{
    // The clubs' list comes with a loaded team file.
    const std::vector<uint8_t> file = MkLeague_TeamFile(MkLeague_Generate(MKLEAGUE_DEFAULT_SEED));
    m_teamRegion.resize(file.size());
    ASSERT_TRUE(Stats_TeamDB_LoadFromMemory(file.data(), uint32_t(file.size()), m_teamRegion.data(),
                                            uint32_t(m_teamRegion.size())));
    StDisp_SetScreen(0, dmvsym_Franchise_CustomBudgets_Menu, 1);
    EXPECT_EQ(Cells(Field(0, dmvsym_StatsTitle_Field)), (std::vector<std::string>{"Team\tSize"}));
    const std::vector<std::string> rows = Cells(Field(0, dmvsym_StatsDisp_Field));
    ASSERT_EQ(rows.size(), size_t(_aCustomBudgetsRuler.iRowCnt));
    for (int r = 0; r < int(rows.size()); ++r)
    {
        const auto* t = reinterpret_cast<const Stats_tTeamDBForm*>(StDisp_GetDisplayRecord(0, r));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(rows[size_t(r)],
                  std::string(t->aNAME) + "\t" + std::to_string(t->s16GEN_EXPECTED_INCOME))
            << r;
    }
}

// The pick-team panel names each rating and gives the club's value beside it.
TEST_F(StDispBudgetPagesTest, PickTeamPanelRatesTheClub)
{
    StDisp_SetScreen(0, dmvsym_Season_PickTeams_Menu, 1);
    StDisp_SetScreen(2, dmvsym_Season_PickTeams_Menu, 1);
    StDisp_SetTeam(2, 1);
    const std::vector<std::string> lines = Cells(Field(2, dmvsym_StatsBotmB_Field));
    ASSERT_EQ(lines.size(), 3u);
    const char* aNames[] = {"Overall", "Hitting", "Pitching"};
    for (int i = 0; i < 3; ++i)
    {
        const size_t nTab = lines[size_t(i)].find('\t');
        ASSERT_NE(nTab, std::string::npos) << lines[size_t(i)];
        EXPECT_EQ(lines[size_t(i)].substr(0, nTab), aNames[i]);
        EXPECT_GT(lines[size_t(i)].size(), nTab + 1) << lines[size_t(i)];
    }
}
