// Money in the franchise mode (see Finance.h).

#include "src/season/Finance.h"

#include <algorithm>

#include "src/core/main/Rand.h"
#include "src/season/Franchise.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/season/TransactionsInternal.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/TeamSummary.h"

namespace
{
// A uniform fraction in [0, 1), in single precision.
float _Fraction()
{
    // The factor is a little below 1 / 2^31, so even a draw of 2147483647, which rounds up to 2^31
    // as a float, stays under 1.
    return static_cast<float>(Rand_rand()) * 4.6566082e-10f;
}

// Folds the range check and the lookup into one null test for the callers, which do nothing or
// answer 0 for a side that is not a club.
Stats_tTeamDBForm* _Club(int iTeamIndex)
{
    return _IsClub(iTeamIndex) ? Stats_TeamDB_GetTeam(iTeamIndex) : nullptr;
}

// A future salary of 0 means no new contract is signed, so the current one still counts: future 0
// and current 40 give 40, future 55 and current 40 give 55.
int _FutureOrCurrent(const Stats_tDBForm* p)
{
    return p->s32GEN_FUTURESALARY > 0 ? p->s32GEN_FUTURESALARY : p->s16GEN_SALARY;
}

// Each call walks the whole player list, so asking for many clubs in a loop is costly;
// Finance_CalculateRemainingBudgets does its own single walk for that reason.
int _Payroll(int iTeamIndex, bool bFuture)
{
    if (!_IsClub(iTeamIndex))
        return 0;
    int iSum = 0;
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            if (p->s8GEN_TEAMINX == iTeamIndex)
                iSum += bFuture ? _FutureOrCurrent(p) : p->s16GEN_SALARY;
        });
    // Coaches are paid from the same payroll, but only while coaching is on; with no coach
    // database the sum is the players' alone.
    if (Coach_IsCoachingOn())
    {
        const Coach_tDBForm* pCoaches = Coach_GetDataBase();
        for (int i = 0; pCoaches != nullptr && i < Coach_GetCoachCnt(); ++i)
        {
            const Coach_tDBForm& c = pCoaches[i];
            if (c.s8GEN_TEAMINX == iTeamIndex)
                iSum += bFuture && c.s8GEN_FUTURESALARY > 0 ? c.s8GEN_FUTURESALARY : c.s8GEN_SALARY;
        }
    }
    return iSum;
}

// The income target of a club: 750 x its win average.
int _Target(Stats_tTeamDBForm* t)
{
    // The fraction is cut off, not rounded; a club winning half its games has a target of 375.
    return static_cast<int>(FINANCE_INCOME_SCALE * Stats_TeamDB_GetWinAverage(t));
}

// The value is stored as given, in 16 bits. The limits are applied by callers that need them, such
// as Finance_SetBudgetsToPayrolls2.
void _SetBudget(int iTeamIndex, int iBudget)
{
    if (Stats_tTeamDBForm* t = _Club(iTeamIndex))
        t->s16GEN_EXPECTED_INCOME = static_cast<int16_t>(iBudget);
}

}  // namespace

int Finance_GetFinanceMode()
{
    // The answer comes from the game type and does not read the bFinancesOn flag that
    // Finance_SetFinanceMode stores.
    return Franchise_IsFranchiseMode();
}

void Finance_SetFinanceMode(int bOn)
{
    // Any nonzero argument is stored as 1, because a saved franchise is refused on reload when a
    // choice is neither 0 nor 1.
    if (Franchise_tFranchise* f = Franchise_GetCurrentFranchise())
        f->choices.bFinancesOn = static_cast<int8_t>(bOn != 0);
}

int Finance_CalculateTeamPayroll(int iTeamIndex)
{
    return _Payroll(iTeamIndex, false);
}

int Finance_CalculateFutureTeamPayroll(int iTeamIndex)
{
    return _Payroll(iTeamIndex, true);
}

void Finance_PaySalaries(int iTeamIndex)
{
    Stats_tTeamDBForm* t = _Club(iTeamIndex);
    const int iGames = Franchise_GetSeasonLength();
    // The season length is a divisor below, and it is 0 while no franchise is active.
    if (t == nullptr || !Finance_GetFinanceMode() || iGames <= 0)
        return;
    const float fGames = static_cast<float>(iGames);
    // Pay and income are both spread evenly over the season: with 162 games, a payroll of 324 and
    // an income of 486, each game costs 2 and brings 3, so cash grows by 1.
    t->fGEN_CASH_ON_HAND = t->fGEN_CASH_ON_HAND -
                           static_cast<float>(Finance_CalculateTeamPayroll(iTeamIndex)) / fGames;
    t->fGEN_CASH_ON_HAND =
        t->fGEN_CASH_ON_HAND + static_cast<float>(t->s16GEN_EXPECTED_INCOME) / fGames;
    // The cap is applied after both steps, so income above it is lost. There is no lower limit,
    // and cash may go negative.
    if (t->fGEN_CASH_ON_HAND > FINANCE_CASH_CAP)
        t->fGEN_CASH_ON_HAND = FINANCE_CASH_CAP;
}

int Finance_NewContractYear(Stats_tDBForm* p)
{
    if (p == nullptr || !Franchise_IsFranchiseMode())
        return 0;
    // A signed contract takes over before the salary test below, so a player with salary 0 and a
    // new deal of 30 is treated as paid. Clearing the future salary keeps the deal from being
    // applied again next year.
    if (p->s32GEN_FUTURESALARY > 0)
    {
        p->s16GEN_SALARY = static_cast<int16_t>(p->s32GEN_FUTURESALARY);
        p->s32GEN_FUTURESALARY = 0;
    }
    if (p->s16GEN_SALARY < 1)
        return 0;
    // A length of 2 becomes 1 and the contract goes on; a length of 1 becomes 0 and the caller is
    // told to release the player.
    --p->s8GEN_CONTRACT_LENGTH;
    return p->s8GEN_CONTRACT_LENGTH == 0;
}

int Finance_NewCoachContractYear(Coach_tDBForm* c)
{
    if (c == nullptr || !Franchise_IsFranchiseMode())
        return 0;
    if (c->s8GEN_FUTURESALARY > 0)
    {
        c->s8GEN_SALARY = c->s8GEN_FUTURESALARY;
        c->s8GEN_FUTURESALARY = 0;
    }
    --c->s8GEN_CONTRACT_LENGTH;
    if (c->s8GEN_CONTRACT_LENGTH != 0)
        return 0;
    // An expired contract gets a fresh length of 1 to 3 years at once, so the coach never keeps a
    // length of 0. The caller still sees 1 and decides where he goes.
    c->s8GEN_CONTRACT_LENGTH = static_cast<int8_t>(Rand_rand() % 3 + 1);
    return 1;
}

int Finance_IsOverBudget(int iTeamIndex)
{
    const Stats_tTeamDBForm* t = _Club(iTeamIndex);
    if (t == nullptr || !Franchise_IsFranchiseMode())
        return 0;
    // Signed future salaries count here, unlike in Finance_CalculateRemainingBudget, so a club can
    // have budget left today and still be over budget. Spending exactly the income plus cash is
    // not over.
    return static_cast<float>(Finance_CalculateFutureTeamPayroll(iTeamIndex)) >
           static_cast<float>(t->s16GEN_EXPECTED_INCOME) + t->fGEN_CASH_ON_HAND;
}

int Finance_CalculateRemainingBudget(const Stats_tTeamDBForm* t)
{
    if (t == nullptr || !Franchise_IsFranchiseMode())
        return 0;
    const int iPayroll = Finance_CalculateTeamPayroll(t->s8INDEX);
    // Negative when the payroll exceeds income and cash together.
    return static_cast<int>(t->fGEN_CASH_ON_HAND +
                            static_cast<float>(t->s16GEN_EXPECTED_INCOME - iPayroll));
}

// The caller's array must have room for STATS_TEAM_CLUB_CNT entries; each is written, with 0 where
// there is no record or no franchise mode.
void Finance_CalculateRemainingBudgets(int* aiBudget)
{
    int aiPayroll[STATS_TEAM_CLUB_CNT] = {};
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            if (_IsClub(p->s8GEN_TEAMINX))
                aiPayroll[p->s8GEN_TEAMINX] += p->s16GEN_SALARY;
        });
    if (Coach_IsCoachingOn())
    {
        const Coach_tDBForm* pCoaches = Coach_GetDataBase();
        for (int i = 0; pCoaches != nullptr && i < Coach_GetCoachCnt(); ++i)
            if (_IsClub(pCoaches[i].s8GEN_TEAMINX))
                aiPayroll[pCoaches[i].s8GEN_TEAMINX] += pCoaches[i].s8GEN_SALARY;
    }
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
    {
        // The payroll is looked up by the record's own s8INDEX, not by i, to match what
        // Finance_CalculateRemainingBudget answers for the same record.
        const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(i);
        if (t == nullptr || !Franchise_IsFranchiseMode())
            aiBudget[i] = 0;
        else
            aiBudget[i] = static_cast<int>(
                t->fGEN_CASH_ON_HAND +
                static_cast<float>(t->s16GEN_EXPECTED_INCOME -
                                   (_IsClub(t->s8INDEX) ? aiPayroll[t->s8INDEX] : 0)));
    }
}

int Finance_SumPlayerSalaries(int n, Stats_tDBForm** pp)
{
    int iSum = 0;
    for (int i = 0; pp != nullptr && i < n; ++i)
        if (pp[i] != nullptr)
            iSum += _FutureOrCurrent(pp[i]);
    return iSum;
}

Stats_tDBForm* Finance_GetBestPaidGuy(int n, Stats_tDBForm** pp)
{
    if (pp == nullptr || n < 1)
        return nullptr;
    Stats_tDBForm* pBest = pp[0];
    // The strict comparison keeps the earlier player on a tie. A null first entry is replaced by
    // the first real player, and a list of nulls gives null.
    for (int i = 1; i < n; ++i)
        if (pp[i] != nullptr && (pBest == nullptr || pp[i]->s16GEN_SALARY > pBest->s16GEN_SALARY))
            pBest = pp[i];
    return pBest;
}

int Finance_EvaluatePlayerWorth(const Stats_tDBForm* p)
{
    // Reads the stored value, which is only as fresh as the last Finance_CreatePlayerValues.
    return p != nullptr ? p->s16GEN_VALUE : 0;
}

int Finance_GetAmountOverpaid(const Stats_tDBForm* p)
{
    if (p == nullptr || !Franchise_IsFranchiseMode())
        return 0;
    // Positive when overpaid, negative when he is a bargain: a salary of 40 against a value of 25
    // gives 15.
    return _FutureOrCurrent(p) - p->s16GEN_VALUE;
}

int Finance_GetAvgTeamSalary(int iTeamIndex)
{
    if (!_IsClub(iTeamIndex))
        return 0;
    int iSum = 0, n = 0;
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            if (p->s8GEN_TEAMINX == iTeamIndex)
            {
                iSum += p->s16GEN_SALARY;
                ++n;
            }
        });
    // Players with a salary of 0 count in the divisor and pull the average down.
    return n > 0 ? iSum / n : 0;
}

void Finance_UpdateTeamIncomes()
{
    if (!Franchise_IsFranchiseMode())
        return;
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        if (Stats_tTeamDBForm* t = _Club(i))
            t->s16GEN_EXPECTED_INCOME =
                static_cast<int16_t>(0.25f * static_cast<float>(_Target(t)) +
                                     0.75f * static_cast<float>(t->s16GEN_EXPECTED_INCOME));
}

void Finance_UpdateTeamIncomesIntraSeason(int iTeamIndex)
{
    Stats_tTeamDBForm* t = _Club(iTeamIndex);
    if (t == nullptr || !Franchise_IsFranchiseMode())
        return;
    const int iTarget = _Target(t);
    const float fAverage = Stats_TeamDB_GetWinAverage(t);
    const float fIncome = static_cast<float>(t->s16GEN_EXPECTED_INCOME);
    Season_tNewsType iNews = Season_kNews_None;
    // News needs both a gap of more than a tenth and a win average on the same side of one half.
    // With an income of 400, a target of 450 (average 0.6) passes 440 and is reported as increased
    // interest.
    if (static_cast<float>(iTarget) > 1.1f * fIncome && fAverage > 0.5f)
        iNews = Season_kNews_Increased_Fan_Interest;
    else if (static_cast<float>(iTarget) < 0.9f * fIncome && fAverage < 0.5f)
        iNews = Season_kNews_Decreased_Fan_Interest;
    if (iNews != Season_kNews_None)
    {
        Season_tSeason* s = Season_GetCurrentSeason();
        const bool bUser = iTeamIndex == Franchise_GetTeam();
        // Only the user's club is counted and limited; the other clubs' news is logged without a
        // limit.
        if (!bUser || s == nullptr || s->iNumIncomeInterrupts < FINANCE_MAX_INCOME_INTERRUPTS)
        {
            Season_AddToNewsLog(iNews, Season_GetDate(), nullptr, iTeamIndex);
            if (bUser && s != nullptr)
                ++s->iNumIncomeInterrupts;
        }
    }
    // The income moves a tenth of the way to the target whether or not news was logged. The tests
    // above used the income from before this step.
    t->s16GEN_EXPECTED_INCOME =
        static_cast<int16_t>(0.9f * fIncome + 0.1f * static_cast<float>(iTarget));
}

int Finance_ProjectTeamIncome(int iTeamIndex)
{
    Stats_tTeamDBForm* t = _Club(iTeamIndex);
    if (t == nullptr)
        return 0;
    const int iGames = Franchise_GetSeasonLength();
    // The target's weight grows with the games played, from 0 to a quarter at the full season,
    // where it matches Finance_UpdateTeamIncomes. Halfway, with a target of 480 and an income of
    // 400, it is 0.125 and gives 60 + 350 = 410.
    const float w =
        iGames > 0 ? 0.25f * static_cast<float>(t->s16STAT_G) / static_cast<float>(iGames) : 0.0f;
    return static_cast<int>(w * static_cast<float>(_Target(t)) +
                            (1.0f - w) * static_cast<float>(t->s16GEN_EXPECTED_INCOME));
}

void Finance_RandomizeBudgets(int bDraft)
{
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        const float r = _Fraction();
        if (bDraft)
        {
            // With a draft the rosters say nothing about needs, so the budget ignores payroll and
            // falls between 200 and 550.
            _SetBudget(i, static_cast<int>(200.0f + 350.0f * r));
        }
        else
        {
            // Without a draft the budget lies between the payroll plus 50 and 550: a payroll of
            // 300 gives 350 to 550. Above a payroll of 500 the two ends swap, and 550 becomes the
            // lower one.
            const float fBase = static_cast<float>(Finance_CalculateTeamPayroll(i) + 50);
            _SetBudget(i, static_cast<int>(fBase + (550.0f - fBase) * r));
        }
    }
}

void Finance_SetBudgetsToPayrolls()
{
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        const float r = _Fraction();
        _SetBudget(i, static_cast<int>(static_cast<float>(Finance_CalculateTeamPayroll(i)) +
                                       (25.0f + 50.0f * r)));
    }
}

void Finance_SetBudgetsToPayrolls2()
{
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        const float r = _Fraction();
        int iBudget = static_cast<int>(static_cast<float>(Finance_CalculateTeamPayroll(i)) +
                                       (25.0f + 50.0f * r));
        // Rounds up to a multiple of 25: 431 becomes 450, while 425 stays.
        iBudget = (iBudget + 24) / 25 * 25;
        _SetBudget(i, std::max(iBudget, FINANCE_MIN_BUDGET));
    }
}

void Finance_SetStandardBudgets()
{
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        _SetBudget(i, FINANCE_STANDARD_BUDGET);
}

int Finance_AdjustBudget(int iTeamIndex, int iAmount, int bDraftOff)
{
    Stats_tTeamDBForm* t = _Club(iTeamIndex);
    if (t == nullptr)
        return 0;
    int v = t->s16GEN_EXPECTED_INCOME + iAmount;
    if (bDraftOff)
        v = std::max(v, Finance_CalculateTeamPayroll(iTeamIndex));
    // The clamp follows the payroll floor, so FINANCE_MAX_BUDGET wins even over a larger payroll.
    v = std::clamp(v, FINANCE_MIN_BUDGET, FINANCE_MAX_BUDGET);
    // An adjustment that the limits swallow reports no change: 740 plus 25 stops at 750 and
    // returns 1, and the next 25 returns 0.
    if (v == t->s16GEN_EXPECTED_INCOME)
        return 0;
    t->s16GEN_EXPECTED_INCOME = static_cast<int16_t>(v);
    return 1;
}

float Finance_GetTeamBudgetFactor(int iTeamIndex)
{
    const Stats_tTeamDBForm* t = _Club(iTeamIndex);
    if (t == nullptr)
        return 0.0f;
    // Runs against the budget: 750 gives 0, 400 gives about 0.47 and 200 about 0.73.
    return static_cast<float>(FINANCE_MAX_BUDGET - t->s16GEN_EXPECTED_INCOME) /
           static_cast<float>(FINANCE_MAX_BUDGET);
}

void Finance_ZeroMinorSalaries()
{
    _ForEachPlayer(
        [](Stats_tDBForm* p)
        {
            // A salary of 0 takes the player out of the payroll and, unless a new deal is signed,
            // keeps Finance_NewContractYear from counting his contract down.
            if (_IsClub(p->s8GEN_TEAMINX) && p->s8GEN_LEAGUE_DESIGNATION < 1)
                p->s16GEN_SALARY = 0;
        });
}

void Finance_ZeroUndraftedSalaries()
{
    _ForEachPlayer(
        [](Stats_tDBForm* p)
        {
            if (_IsFreeAgent(p))
                p->s16GEN_SALARY = 0;
        });
}

int Finance_CalcPostSeasonCapRoom(int iTeamIndex)
{
    const Stats_tTeamDBForm* t = _Club(iTeamIndex);
    if (t == nullptr)
        return 0;
    int iRoom = static_cast<int>(t->fGEN_CASH_ON_HAND +
                                 static_cast<float>(Finance_ProjectTeamIncome(iTeamIndex) -
                                                    Finance_CalculateTeamPayroll(iTeamIndex)));
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            // Salaries whose contracts have under two years left are added back, since the next
            // contract year ends them. A player on 20 with one year left frees 20; with two years
            // left he frees nothing.
            if (p->s8GEN_TEAMINX == iTeamIndex && p->s8GEN_LEAGUE_DESIGNATION >= 1 &&
                p->s8GEN_CONTRACT_LENGTH < 2)
                iRoom += p->s16GEN_SALARY;
        });
    return iRoom;
}

void Finance_CreatePlayerValues()
{
    _ForEachPlayer([](Stats_tDBForm* p)
                   { p->s16GEN_VALUE = static_cast<int16_t>(Finance_GetPlayerWorth(p)); });
}

int Finance_GetBudgetRating()
{
    if (!Franchise_IsFranchiseMode())
        return 5;
    // Turns a rank into a grade: rank 1 gives 10, rank 16 gives 5 and rank 30 gives 0. The 5
    // outside the franchise mode is the middle of that scale.
    return (31 - TeamSummary_GetTeamRanking(Stats_kTeam_AvailableCash_Key)) / 3;
}

int Finance_GetBudgetRating2(Stats_tTeamDBForm* pTeam)
{
    if (!Franchise_IsFranchiseMode() || pTeam == nullptr)
        return 5;
    return (31 - TeamSummary_GetTeamRanking2(Stats_kTeam_AvailableCash_Key, pTeam)) / 3;
}
