#pragma once
// Money in the franchise mode, counted in budget points: payrolls, pay per game, contract years,
// the clubs' budgets (their expected income for a season), incomes during and after the season,
// cap room and each player's worth. Outside the franchise mode the queries answer 0, false or a
// neutral value. Clubs outside 0..29 have no payroll and change nothing.

#include "src/season/FinanceWorth.h"

struct Stats_tDBForm;
struct Stats_tTeamDBForm;
struct Coach_tDBForm;

// Budgets are kept between these; a club's cash never ends a game above the cap.
constexpr int FINANCE_MIN_BUDGET = 200;
constexpr int FINANCE_MAX_BUDGET = 750;
constexpr float FINANCE_CASH_CAP = 200.0f;
constexpr int FINANCE_STANDARD_BUDGET = 400;
// Incomes follow the target 750 x the club's win average.
constexpr float FINANCE_INCOME_SCALE = 750.0f;
// Fan-interest news for the user's club stop after this many in a season.
constexpr int FINANCE_MAX_INCOME_INTERRUPTS = 5;

// True exactly in the franchise mode.
int Finance_GetFinanceMode();
// Records the finances choice in the active franchise.
void Finance_SetFinanceMode(int bOn);

int Finance_CalculateTeamPayroll(int iTeamIndex);
// With each new contract's salary where one is signed.
int Finance_CalculateFutureTeamPayroll(int iTeamIndex);
// One game's pay and income share for the club, cash capped; nothing outside finance mode or
// with a season of no games.
void Finance_PaySalaries(int iTeamIndex);
// Turns the player's contract year: true when it has just run out. A player without a salary
// never runs out.
int Finance_NewContractYear(Stats_tDBForm* pStats);
int Finance_NewCoachContractYear(Coach_tDBForm* pCoach);
int Finance_IsOverBudget(int iTeamIndex);
int Finance_CalculateRemainingBudget(const Stats_tTeamDBForm* pTeam);
// The same for the 30 clubs (club i's record) at once, in one walk over the players.
void Finance_CalculateRemainingBudgets(int* aiBudget);
int Finance_SumPlayerSalaries(int n, Stats_tDBForm** ppList);
// The first of the highest current salary; the first player when n < 2; null for an empty list.
Stats_tDBForm* Finance_GetBestPaidGuy(int n, Stats_tDBForm** ppList);
int Finance_EvaluatePlayerWorth(const Stats_tDBForm* pStats);
int Finance_GetAmountOverpaid(const Stats_tDBForm* pStats);
// The club's average salary; 0 for a club without players.
int Finance_GetAvgTeamSalary(int iTeamIndex);
void Finance_UpdateTeamIncomes();
void Finance_UpdateTeamIncomesIntraSeason(int iTeamIndex);
int Finance_ProjectTeamIncome(int iTeamIndex);
void Finance_RandomizeBudgets(int bDraft);
void Finance_SetBudgetsToPayrolls();
void Finance_SetBudgetsToPayrolls2();
void Finance_SetStandardBudgets();
// True when the budget changed.
int Finance_AdjustBudget(int iTeamIndex, int iAmount, int bDraftOff);
float Finance_GetTeamBudgetFactor(int iTeamIndex);
void Finance_ZeroMinorSalaries();
void Finance_ZeroUndraftedSalaries();
int Finance_CalcPostSeasonCapRoom(int iTeamIndex);
void Finance_CreatePlayerValues();
int Finance_GetBudgetRating();
int Finance_GetBudgetRating2(Stats_tTeamDBForm* pTeam);
