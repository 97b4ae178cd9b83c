// Money in the franchise: worth, pay per game, contract years, budgets, incomes and the guards
// of the queries.

#include <vector>

#include "src/core/main/Rand.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/stats/StatsTeamAccess.h"
#include "tests/season/SeasonFixture.h"

namespace
{
// The generator's value that gives the fraction r.
int _Draw(float r)
{
    // The product is exact, since scaling a float by a power of two only moves its exponent; r has
    // to stay below 1, because 1.0 would give 2^31, one more than an int holds.
    return static_cast<int>(r * 2147483648.0f);
}
}  // namespace

// Adds two shorthands to the season fixture: Paid builds a player whose salary is known, and Club
// reaches a team record directly, so the tests can set cash, income and wins by hand and read them
// back after a Finance call.
class FinanceTest : public SeasonTest
{
public:
    // The player gets position 2 and two contract years, so a test that needs other terms
    // overwrites them afterwards. iTeam is handed on unchecked, which lets a test place a player
    // on -1 or 30, outside the 30 clubs. The salary is narrowed to 16 bits.
    static Stats_tDBForm Paid(int iID, int iTeam, int iSalary)
    {
        Stats_tDBForm p = MakePlayer(iID, iTeam, 2);
        p.s16GEN_SALARY = static_cast<int16_t>(iSalary);
        p.s8GEN_CONTRACT_LENGTH = 2;
        return p;
    }
    // Returns the live record, not a copy, so a write through it is what the next Finance call
    // sees. The index isn't checked: 0 to 29 only.
    static Stats_tTeamDBForm& Club(int i)
    {
        return Stats_pTeamDB[i];
    }
};

TEST_F(FinanceTest, WorthByTheRatingRules)
{
    struct Case
    {
        int iPos, iRating;
        char cRole;
        int iRatings;  // every hitting, running and fielding rating
        int iWorth;
    };
    // Rows with position 1 are worked from the rating's excess over 65 and the role: 92 gives 27,
    // and role S squares it, divides by 27 and doubles, for 54. At 127 the same rule gives 62 x 62
    // / 27 x 2 = 284, hence the cap of 150. In the rows with position 2 the single ratings build
    // the base x, and iRating sets the power it is raised to.
    const Case aCases[] = {
        {1, 65, 'S', 0, 1},     // nothing above 65: the floor
        {1, 50, 'C', 0, 1},     //
        {1, 92, 'S', 0, 54},    // 27 x 27 / 27 x 2
        {1, 92, 'C', 0, 43},    // 27 x 1.6
        {1, 92, 'U', 0, 35},    // 27 x 1.3
        {1, 92, 'R', 0, 27},    //
        {1, 127, 'S', 0, 150},  // capped
        {2, 80, 0, 60, 17},     // x = 1.5 + 0.48 + 0.18 + 6 + 0.9 + 0.6 = 9.66; 9.66^1.5 / 1.75
        {2, 0, 0, 60, 1},       // power 0: 1 / 1.75, below the floor
        {2, 90, 0, -60, 1},     // a negative base counts as 0
    };
    for (const Case& c : aCases)
    {
        Stats_tDBForm p = MakePlayer(1, 0, c.iPos);
        p.s8GEN_RATING = static_cast<int8_t>(c.iRating);
        p.cPITCH_SUGGESTED_ROLE = static_cast<uint8_t>(c.cRole);
        // One value goes into all fifteen ratings, so the sum in the table can be followed by
        // hand; a rating left out here would keep whatever MakePlayer gave it.
        for (int8_t* q :
             {&p.s8HITTING_LHP, &p.s8HITTING_RHP, &p.s8HITTING_2B_L, &p.s8HITTING_2B_R,
              &p.s8HITTING_3B_L, &p.s8HITTING_3B_R, &p.s8HITTING_HR_L, &p.s8HITTING_HR_R,
              &p.s8RUNNING_SPEED, &p.s8FIELDING_ACCURACY, &p.s8FIELDING_CATCHING,
              &p.s8FIELDING_RANGE, &p.s8FIELDING_JUMPDIVE, &p.s8HITTING_SO, &p.s8HITTING_BB})
            *q = static_cast<int8_t>(c.iRatings);
        // The cast drops the fraction, so 43.2 matches 43 and 35.1 matches 35.
        EXPECT_EQ(static_cast<int>(Finance_GetPlayerWorth(&p)), c.iWorth)
            << c.iPos << " " << c.iRating << " " << c.cRole;
    }
}

TEST_F(FinanceTest, PayPerGameStaysUnderTheCash)
{
    ASSERT_TRUE(Load({Paid(1, 0, 100), Paid(2, 0, 20), Paid(3, 1, 10)}));
    Club(0).s16GEN_EXPECTED_INCOME = 400;
    Club(0).fGEN_CASH_ON_HAND = 50.0f;
    Club(1).s16GEN_EXPECTED_INCOME = 750;
    Club(1).fGEN_CASH_ON_HAND = 195.0f;
    // Outside the franchise, and in one whose season has no games, nobody is paid.
    Finance_PaySalaries(0);
    // The first call ran before the franchise existed and this second one meets a season of no
    // games, where a share per game would mean dividing by zero. Club 0's cash has to come through
    // both unchanged.
    Franchise_tFranchise* f = FranchiseTest_Use(2003);
    Finance_PaySalaries(0);
    EXPECT_EQ(Club(0).fGEN_CASH_ON_HAND, 50.0f);
    f->season.iGameCnt = 10;
    Finance_PaySalaries(0);
    // One game of ten takes a tenth of the 120 payroll, 12, and brings a tenth of the expected
    // 400, 40.
    EXPECT_EQ(Club(0).fGEN_CASH_ON_HAND, 50.0f - 12.0f + 40.0f);
    Finance_PaySalaries(1);
    // 195 - 1 + 75 would be 269, so the cash stops at its ceiling of 200.
    EXPECT_EQ(Club(1).fGEN_CASH_ON_HAND, 200.0f);
    for (int iBad : {-1, 30})
        Finance_PaySalaries(iBad);  // nothing to pay, nothing touched
    EXPECT_EQ(Finance_CalculateTeamPayroll(0), 120);
    EXPECT_EQ(Finance_CalculateTeamPayroll(30), 0);
    // The 78 is the cash left by the paid game above, so this line depends on the calls before it.
    EXPECT_EQ(Finance_CalculateRemainingBudget(&Club(0)), 78 + 400 - 120);
}

TEST_F(FinanceTest, TeamKeysReadTheRemainingBudgetAndWinsPerPayroll)
{
    ASSERT_TRUE(Load({Paid(1, 0, 100), Paid(2, 1, 50), Paid(3, 1, 50), Paid(4, 2, 10)}));
    std::vector<uint8_t> teams = m_teamImage;
    // The team database is emptied and loaded again from the fixture's image, with a separate copy
    // as the second image, before the clubs' figures are set; values written earlier would not be
    // the ones tested.
    Stats_TeamDB_Reset();
    ASSERT_TRUE(Stats_TeamDB_LoadFromMemory(m_teamImage.data(), uint32_t(m_teamImage.size()),
                                            teams.data(), uint32_t(teams.size())));
    FranchiseTest_Use(2003);
    const struct
    {
        int iWins, iIncome;
        float fCash;
        int iBudget;   // cash + income - payroll, 16-bit
        float fPerBP;  // wins / payroll
    } aClubs[] = {
        {50, 300, 20.0f, 220, 0.5f},
        {30, 200, -150.0f, -50, 0.3f},
        {5, 32000, 32000.0f, 32767, 0.5f},  // saturated
        {70, 100, 0.0f, 100, 0.0f},         // nobody paid: no figure
    };
    for (int i = 0; i < 4; ++i)
    {
        Club(i).s16STAT_W = static_cast<int16_t>(aClubs[i].iWins);
        Club(i).s16GEN_EXPECTED_INCOME = static_cast<int16_t>(aClubs[i].iIncome);
        Club(i).fGEN_CASH_ON_HAND = aClubs[i].fCash;
    }
    for (int i = 0; i < 4; ++i)
    {
        // The player's contract key, asked of a team, yields the club's remaining budget: for club
        // 1, -150 + 200 - 100 = -50. Club 2 would reach 63990 and is held at 32767 instead of
        // wrapping to a negative number.
        EXPECT_EQ(Stats_TeamDB_GetIntFieldByKey(&Club(i), Stats_kPlayer_Contract_Key),
                  aClubs[i].iBudget)
            << i;
        EXPECT_FLOAT_EQ(Stats_TeamDB_GetFloatFieldByKey(&Club(i), Stats_kTeam_WinsPerBP_Key),
                        aClubs[i].fPerBP)
            << i;
    }
    // Sorting by either key orders the clubs by its value, the most first.
    for (int iKey : {int(Stats_kPlayer_Contract_Key), int(Stats_kTeam_WinsPerBP_Key)})
    {
        Stats_TeamDB_SortByKey(iKey);
        Stats_tTeamDBForm** pp = Stats_TeamDB_GetSortList();
        // One key is an integer field and the other a float, so the value is read through the
        // matching getter and compared as a float.
        const auto value = [iKey](Stats_tTeamDBForm* t)
        {
            return Stats_TeamDB_FieldIsAnInt(iKey)
                       ? static_cast<float>(Stats_TeamDB_GetIntFieldByKey(t, iKey))
                       : Stats_TeamDB_GetFloatFieldByKey(t, iKey);
        };
        // Neighbours may be equal, as clubs 0 and 2 are at 0.5 wins per payroll, so the check
        // allows ties and says nothing about their order.
        for (int i = 1; i < 30; ++i)
            EXPECT_GE(value(pp[i - 1]), value(pp[i])) << iKey << " " << i;
    }
    Stats_TeamDB_SortByKey(Stats_kPlayer_Contract_Key);
    // Club 2 leads with the saturated 32767, which also shows that the sort uses the capped value.
    EXPECT_EQ(Stats_TeamDB_GetSortList()[0]->s8INDEX, 2);
    Stats_TeamDB_Reset();
}

TEST_F(FinanceTest, ContractYears)
{
    struct Case
    {
        int iSalary, iFuture, iYears;
        bool bEnded;
        int iSalaryAfter, iYearsAfter;
    };
    // A year is taken off only when there is a salary, and the contract ends when the count
    // reaches 0. A positive future salary replaces the current one before the year is counted, so
    // {0, 9, 1} is paid 9 and still ends; -1 counts as no new contract and leaves the 5 alone.
    const Case aCases[] = {
        {0, 0, 1, false, 0, 1},  // without a salary the contract never ends
        {5, 0, 2, false, 5, 1},  //
        {5, 0, 1, true, 5, 0},   //
        {0, 9, 1, true, 9, 0},   // the new contract's salary first
        {5, -1, 3, false, 5, 2},
    };
    std::vector<Stats_tDBForm> v;
    for (const Case& c : aCases)
    {
        // IDs run from 1 in table order, so case i is found again as Player(i + 1).
        v.push_back(Paid(int(v.size()) + 1, 0, c.iSalary));
        v.back().s32GEN_FUTURESALARY = c.iFuture;
        v.back().s8GEN_CONTRACT_LENGTH = static_cast<int8_t>(c.iYears);
    }
    ASSERT_TRUE(Load(v));
    // Player 3 is the case with one year left, which would end if the year turned; the length must
    // still be 1 for the loop below to start from the table's values.
    EXPECT_FALSE(Finance_NewContractYear(Player(3)));  // outside the franchise: no year turns
    EXPECT_EQ(Player(3)->s8GEN_CONTRACT_LENGTH, 1);
    FranchiseTest_Use(2003);
    for (size_t i = 0; i < v.size(); ++i)
    {
        Stats_tDBForm* p = Player(int(i) + 1);
        EXPECT_EQ(Finance_NewContractYear(p) != 0, aCases[i].bEnded) << i;
        EXPECT_EQ(p->s16GEN_SALARY, aCases[i].iSalaryAfter) << i;
        EXPECT_EQ(p->s8GEN_CONTRACT_LENGTH, aCases[i].iYearsAfter) << i;
    }
    EXPECT_FALSE(Finance_NewContractYear(nullptr));
}

TEST_F(FinanceTest, BudgetsDrawOncePerClubInIndexOrder)
{
    ASSERT_TRUE(Load({Paid(1, 0, 160), Paid(2, 1, 301)}));
    // Club 1's draw makes 301 + 25 + 50 x 0.23 = 337.
    std::vector<int> draws(30, 0);
    // Only club 1 gets a draw other than 0, so its budget comes out right only if the second draw
    // is the one it receives.
    draws[1] = _Draw(0.23f);
    Rand_SetScript(draws.data(), 30);
    Finance_SetBudgetsToPayrolls2();
    // Nothing left of the 30 values means that one was used per club.
    EXPECT_EQ(Rand_ScriptLeft(), 0);
    EXPECT_EQ(Club(0).s16GEN_EXPECTED_INCOME, 200);  // 185 rounds to 200, the least
    // 337 goes to the nearest multiple of 50. Club 2 has no payroll, so its 25 is lifted to the
    // floor of 200.
    EXPECT_EQ(Club(1).s16GEN_EXPECTED_INCOME, 350);
    EXPECT_EQ(Club(2).s16GEN_EXPECTED_INCOME, 200);

    Rand_SetScript(draws.data(), 30);
    Finance_SetBudgetsToPayrolls();
    // This variant uses the same sum without the rounding or the floor, so 185 stays below 200.
    EXPECT_EQ(Club(0).s16GEN_EXPECTED_INCOME, 185);
    EXPECT_EQ(Club(1).s16GEN_EXPECTED_INCOME, 337);

    draws[0] = _Draw(0.501f);
    Rand_SetScript(draws.data(), 30);
    Finance_RandomizeBudgets(1);
    EXPECT_EQ(Club(0).s16GEN_EXPECTED_INCOME, 375);  // 200 + 350 x 0.501
    Rand_SetScript(draws.data(), 30);
    Finance_RandomizeBudgets(0);
    EXPECT_EQ(Club(0).s16GEN_EXPECTED_INCOME, 380);  // 210 + 340 x 0.501
    // Takes the script away while the local vector behind it still exists.
    Rand_SetScript(nullptr, 0);
    Finance_SetStandardBudgets();
    EXPECT_EQ(Club(29).s16GEN_EXPECTED_INCOME, 400);
}

TEST_F(FinanceTest, AdjustBudgetKeepsItsBounds)
{
    ASSERT_TRUE(Load({Paid(1, 0, 300)}));
    struct Case
    {
        int iBudget, iAmount, bDraftOff;
        bool bChanged;
        int iAfter;
    };
    // The payroll is 300 throughout. The budget is held between 200 and 750, but with bDraftOff
    // set the lower bound is 300, the payroll. The result tells whether the budget moved, not
    // whether the request was met in full: 740 + 20 stops at 750 and counts as a change, while 200
    // - 10 stays at 200 and does not.
    const Case aCases[] = {
        {740, 20, 0, true, 750},   {200, -10, 0, false, 200}, {400, -200, 1, true, 300},
        {400, -200, 0, true, 200}, {300, 0, 0, false, 300},
    };
    for (const Case& c : aCases)
    {
        Club(0).s16GEN_EXPECTED_INCOME = static_cast<int16_t>(c.iBudget);
        EXPECT_EQ(Finance_AdjustBudget(0, c.iAmount, c.bDraftOff) != 0, c.bChanged) << c.iBudget;
        EXPECT_EQ(Club(0).s16GEN_EXPECTED_INCOME, c.iAfter) << c.iBudget;
    }
    EXPECT_FALSE(Finance_AdjustBudget(30, 100, 0));
}

TEST_F(FinanceTest, IncomesFollowTheRecordWithFanNews)
{
    ASSERT_NE(SeasonTest_Start(), nullptr);
    Season_tSeason* s = Season_GetCurrentSeason();
    Franchise_tFranchise* f = FranchiseTest_Use(2003, 0);
    f->season.iGameCnt = 10;
    for (int i : {0, 1})
    {
        Club(i).s16STAT_W = 10;
        Club(i).s16STAT_G = 10;
    }
    Club(2).s16STAT_L = 10;
    Club(2).s16STAT_G = 10;
    // One below the limit of 5, so the first of the two rounds uses up the user's last fan news
    // and the second must stay silent.
    s->iNumIncomeInterrupts = 4;
    for (int k = 0; k < 2; ++k)
        for (int i : {0, 1, 2})
        {
            // Each round starts again from 400, so the incomes checked below show one step, not
            // two added up.
            Club(i).s16GEN_EXPECTED_INCOME = 400;
            Finance_UpdateTeamIncomesIntraSeason(i);
        }
    int nUp = 0, nUser = 0, nDown = 0;
    for (const Season_tNews& n : SeasonTest_News())
    {
        nUp += n.iType == Season_kNews_Increased_Fan_Interest ? 1 : 0;
        nUser += n.iType == Season_kNews_Increased_Fan_Interest && n.iTeamInx == 0 ? 1 : 0;
        nDown += n.iType == Season_kNews_Decreased_Fan_Interest ? 1 : 0;
    }
    EXPECT_EQ(nUser, 1);  // the user's club stops at 5 a season
    // Club 1 reports in both rounds and the user's club in the first only. The limit holds back
    // the news, not the money: club 0's income still rises to 435 in the second round.
    EXPECT_EQ(nUp, 3);
    EXPECT_EQ(nDown, 2);
    EXPECT_EQ(s->iNumIncomeInterrupts, 5);
    EXPECT_EQ(Club(0).s16GEN_EXPECTED_INCOME, 435);  // 0.9 x 400 + 0.1 x 750
    // Ten losses in ten games make the target 0, so only 0.9 x 400 is left.
    EXPECT_EQ(Club(2).s16GEN_EXPECTED_INCOME, 360);
    // A quarter of the season's games played: the projection moves a sixteenth to the target.
    Club(0).s16STAT_G = 10;
    f->season.iGameCnt = 40;
    Club(0).s16GEN_EXPECTED_INCOME = 400;
    // 400 + 350 / 16 = 421.875, cut to 421. The projection is only returned, not stored: the
    // update that follows still starts from 400.
    EXPECT_EQ(Finance_ProjectTeamIncome(0), 421);
    Finance_UpdateTeamIncomes();
    EXPECT_EQ(Club(0).s16GEN_EXPECTED_INCOME, 487);  // 0.25 x 750 + 0.75 x 400
}

TEST_F(FinanceTest, QueriesWithoutPlayersOrFranchise)
{
    ASSERT_TRUE(Load({Paid(1, 0, 10), Paid(2, 0, 30), Paid(3, 0, 30)}));
    Stats_tDBForm* ap[3] = {Player(1), Player(2), Player(3)};
    ap[0]->s32GEN_FUTURESALARY = 15;
    ap[0]->s16GEN_VALUE = 5;
    EXPECT_EQ(Finance_GetBestPaidGuy(0, ap), nullptr);
    EXPECT_EQ(Finance_GetBestPaidGuy(1, ap), ap[0]);
    EXPECT_EQ(Finance_GetBestPaidGuy(3, ap), ap[1]);  // the first of the highest
    EXPECT_EQ(Finance_SumPlayerSalaries(0, ap), 0);
    EXPECT_EQ(Finance_SumPlayerSalaries(3, ap), 75);  // the new contract's salary where signed
    // The average goes by current salaries, 70 / 3, and passes over the 15 that the sum above
    // counts for player 1.
    EXPECT_EQ(Finance_GetAvgTeamSalary(0), 23);
    EXPECT_EQ(Finance_GetAvgTeamSalary(5), 0);
    EXPECT_EQ(Finance_GetAvgTeamSalary(-1), 0);
    // Outside the franchise: nothing remains, nobody is overpaid, nobody over budget.
    Club(0).s16GEN_EXPECTED_INCOME = 10;
    EXPECT_EQ(Finance_CalculateRemainingBudget(&Club(0)), 0);
    EXPECT_EQ(Finance_GetAmountOverpaid(ap[0]), 0);
    EXPECT_FALSE(Finance_IsOverBudget(0));
    // Without a franchise there is no ranking, and the rating falls back to the middle value 5.
    EXPECT_EQ(Finance_GetBudgetRating(), 5);
    FranchiseTest_Use(2003, 0);
    // The new contract's 15 is set against the value of 5; the current salary of 10 would give
    // only 5.
    EXPECT_EQ(Finance_GetAmountOverpaid(ap[0]), 10);
    EXPECT_TRUE(Finance_IsOverBudget(0));
    EXPECT_FALSE(Finance_IsOverBudget(30));
    // The budget rating ranks the clubs' cash through the team sort list.
    std::vector<uint8_t> teams = m_teamImage;
    Stats_TeamDB_Reset();
    ASSERT_TRUE(Stats_TeamDB_LoadFromMemory(m_teamImage.data(), uint32_t(m_teamImage.size()),
                                            teams.data(), uint32_t(teams.size())));
    Club(0).fGEN_CASH_ON_HAND = 150.0f;
    Club(1).fGEN_CASH_ON_HAND = 10.0f;
    EXPECT_EQ(Finance_GetBudgetRating(), 10);  // the most cash: (31 - 1) / 3
    // Second in cash: (31 - 2) / 3, with the fraction dropped.
    EXPECT_EQ(Finance_GetBudgetRating2(&Club(1)), 9);
    Stats_TeamDB_Reset();
}

TEST_F(FinanceTest, RemainingBudgetsAtOnceAreEachClubs)
{
    // The last two players sit on -1 and 30, outside the clubs. Their salaries must not be charged
    // to a club, nor used as an index into the 30 results.
    ASSERT_TRUE(Load({Paid(1, 0, 100), Paid(2, 1, 50), Paid(3, 1, 50), Paid(4, 29, 10),
                      Paid(5, -1, 70), Paid(6, 30, 40)}));
    Club(0).fGEN_CASH_ON_HAND = 20.5f;
    Club(1).s16GEN_EXPECTED_INCOME = 300;
    Club(29).fGEN_CASH_ON_HAND = -7.0f;
    int aiBudget[30];
    // The pass without a franchise has to come first, since FranchiseTest_Use stays in force
    // afterwards. The fixed figures below therefore belong to the second pass.
    for (bool bFranchise : {false, true})
    {
        if (bFranchise)
            FranchiseTest_Use(2003);
        Finance_CalculateRemainingBudgets(aiBudget);
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(aiBudget[i], Finance_CalculateRemainingBudget(&Club(i))) << i;
    }
    // 20.5 - 100 = -79.5, cut toward zero and not rounded down to -80.
    EXPECT_EQ(aiBudget[0], -79);
    EXPECT_EQ(aiBudget[1], 200);
    EXPECT_EQ(aiBudget[29], -17);
    FranchiseTest_End();
}
