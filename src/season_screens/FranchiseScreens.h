#pragma once
// The franchise screens' state that the franchise engine shares, and the free-agent filing date
// that the year change moves.

#include "src/season/Season.h"

struct Stats_tDBForm;
struct Coach_tDBForm;
struct RuleS_tRules;

// Not saved: rebuilt whenever a franchise screen is entered.
struct _tFranchiseCBHinfo
{
    char aUserName[64];
    Stats_tDBForm* pCurrentPlayer;  // shown on a franchise player screen
    RuleS_tRules* pTeamPickRules;
    int iCurrentTeamInx;  // shown by the general-manager screens
    int iCurrentTeamInx2;
    int bNewStats;  // the statistics were reloaded while a franchise is active
    int iTeamBudgetStat;
    int iLeagueAverageBudgetStat;
    int iLeagueMinimumBudgetStat;
    int iLeagueMaximumBudgetStat;
    Coach_tDBForm* pCoach;             // shown on a coaching-staff screen
    int aiTeamBudgetPieChartStats[7];  // six slices, then the total in budget points
};
extern _tFranchiseCBHinfo _franchiseCBHinfo;

// The date of the free-agent filings' news: November 7 of the season's year at first.
extern Season_tDate _startOfFreeAgentFilings;
constexpr Season_tDate FRANCHISE_FIRST_FILING_DATE = {0, 10, 7, 1, 0};
constexpr int FRANCHISE_LAST_FILING_DAY = 30;

// Moves the filing date one day later while its day is below 30.
void _SetNewFreeAgentFilingDate();
