// The franchise budget pages (custom budgets of every club, one club's budget by category with
// its summary, the two category lists beside the pie charts), the rules screen's help note and
// the ratings panel under the pick-a-team screens.

#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

#include "src/movie/DMVSymbols.h"
#include "src/movie/Font.h"
#include "src/season/Coach.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/shell/RuleS.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

#include <cstdio>
#include <cstring>

namespace
{

// The budget categories: the first seven are one criterion each, then the top player, the top
// five and the coaching staff.
constexpr const char* _aTeamBudgetStrings[] = {"Pitchers",
                                               "Starting Pitchers",
                                               "Relievers",
                                               "Field Players",
                                               "Starters",
                                               "Players over the age of 30",
                                               "Players over the age of 25",
                                               "Top Player",
                                               "Top 5 Players",
                                               "Coaches"};
// Counted from the string table, so it is 10 now. The totals array and the print loop both take
// their size from it, and a new string therefore also needs code in _SumBudgetCategories that
// fills its total.
constexpr int _kBudgetCategoryCnt =
    int(sizeof(_aTeamBudgetStrings) / sizeof(_aTeamBudgetStrings[0]));
// These indices are positions in _aTeamBudgetStrings. Reordering the strings without changing them
// would print sums under the wrong labels.
constexpr int _kCriterionCategoryCnt = 7;
constexpr int _kTopPlayerCategory = 7;
constexpr int _kTop5Category = 8;
constexpr int _kCoachCategory = 9;

// Runs parallel to the first seven strings: entry c is the test a player must pass for his salary
// to count under string c.
const Stats_tAccessInfo _aTeamBudgetAccessInfo[_kCriterionCategoryCnt] = {
    {Stats_kPlayer_Pitcher_Key, 0},
    {Stats_kPlayer_Pitcher_Key, 1},
    {Stats_kPlayer_Pitcher_Key, 2},
    {Stats_kPlayer_PosByMask_Key, 1020},
    {Stats_kPlayer_StartingRoster_Key, 0},
    {Stats_kPlayer_Age_Key, 30},
    {Stats_kPlayer_Age_Key, 25}};

// The closing null ends the walk in _AppendCategoryList. The row count used for titles leaves it
// out.
constexpr const char* _aTeamBudget1CategoryStrings[] = {
    "Team",     "5 Best Players",    "5 Highest Paid Players",
    "Pitchers", "Starting Pitchers", "Bullpen",
    "Infield",  "Outfield",          "Age",
    nullptr};
constexpr const char* _aTeamBudget2CategoryStrings[] = {"Projected Income", "Payroll", "Bank",
                                                        nullptr};

// Line width of the rules screen's help note, in pixels.
constexpr int _kRulesNoteWidth = 150;

// A label, then the pen moved on to the ruler's value column.
void _AppendLabel(char* pStr, unsigned int nStrLen, const _tStatsPageInfo* pSPage,
                  const char* pLabel)
{
    _AppendText(pStr, nStrLen, pLabel);
    // Column 1 of the ruler is where values start. A page without a ruler is treated as having
    // that column at 0.
    const int iValueX = pSPage->pRuler != nullptr ? pSPage->pRuler->aiColumnPositions[1] : 0;
    // The move is relative to where the label ended, so the label's width is taken off. With the
    // column at 120 and a label 90 wide the pen moves 30, which lines up values behind labels of
    // different lengths. This relies on the label having started at the left edge of its line.
    _MoveCursor(pStr, nStrLen, iValueX - DMV_GetStringWidth(pLabel));
}

// The format must take exactly one int. Callers put the line break or the percent sign into it,
// and the finished text has to fit the 64-byte cell or it is cut.
void _AppendInt(char* pStr, unsigned int nStrLen, const char* pFormat, int iValue)
{
    char aCell[64];
    std::snprintf(aCell, sizeof(aCell), pFormat, iValue);
    _AppendText(pStr, nStrLen, aCell);
}

void _AppendTeamStat(char* pStr, unsigned int nStrLen, Stats_tTeamDBForm* pTeam,
                     Stats_tAccessKey iKey)
{
    char aCell[StDisp_kCellBytes];
    // Emptied first, so the append below has a valid string even if nothing gets printed into the
    // cell.
    aCell[0] = '\0';
    StDisp_PrintTeamStat(aCell, sizeof(aCell), pTeam, iKey);
    _AppendText(pStr, nStrLen, aCell);
}

int _ActualSalary(Stats_tDBForm* p)
{
    return int(Stats_GetIntFieldByKey(p, Stats_kPlayer_SalaryActual_Key));
}

// The club's spending by category into aiTotal.
void _SumBudgetCategories(int iTeam, long long (&aiTotal)[_kBudgetCategoryCnt])
{
    // The caller passes an uninitialised array and the sums below use +=, so the clearing has to
    // come first. It also leaves 0 for a club with no matching players or coaches.
    for (long long& t : aiTotal)
        t = 0;
    // Sorting and criteria work on shared state: the player order and the value put into the
    // default criteria stay changed after this function returns.
    Stats_SortDBByKey(Stats_kPlayer_Team_Key);
    Stats_SetAccessValueByKey(SearchCriteria_DefaultSearchCriteria, Stats_kPlayer_Team_Key,
                              uint32_t(iTeam));
    for (Stats_tDBForm** pp =
             Stats_FindNextPlayer(nullptr, SearchCriteria_DefaultSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_DefaultSearchCriteria, 0))
    {
        // Every player is tested against all seven criteria, so one salary can count several
        // times, for example under both Pitchers and Starting Pitchers. The categories overlap and
        // their percentages need not add up to 100.
        for (int c = 0; c < _kCriterionCategoryCnt; ++c)
        {
            // Both entries are rewritten before each test, so nothing left in this shared list by
            // an earlier use can affect the match.
            SearchCriteria_Single[0] = _aTeamBudgetAccessInfo[c];
            SearchCriteria_Single[1] = Stats_tAccessInfo{};
            if (Stats_PlayerMatchesCriteria(*pp, SearchCriteria_Single))
                aiTotal[c] += _ActualSalary(*pp);
        }
    }
    // Best paid first: the first one is the top player, the first five (or fewer) the top five.
    Stats_SortDBByKey(Stats_kPlayer_Salary_Key);
    // Counts the players taken so far. The new sort changes the order, so the search starts over
    // from null instead of going on from an old position; the team criterion set above still
    // applies.
    int n = 0;
    for (Stats_tDBForm** pp =
             Stats_FindNextPlayer(nullptr, SearchCriteria_DefaultSearchCriteria, 0);
         pp != nullptr && n < 5;
         pp = Stats_FindNextPlayer(pp, SearchCriteria_DefaultSearchCriteria, 0))
    {
        if (n == 0)
            aiTotal[_kTopPlayerCategory] = _ActualSalary(*pp);
        aiTotal[_kTop5Category] += _ActualSalary(*pp);
        ++n;
    }
    // Coaches are sorted and searched through their own calls and criteria, so the team number has
    // to be set again here.
    Coach_SortByKey(Stats_kCoachTeamInx_Key);
    Stats_SetAccessValueByKey(SearchCriteria_AllCoachesonTeam, Stats_kCoachTeamInx_Key,
                              uint32_t(iTeam));
    for (Coach_tDBForm** pp = Coach_GetNextCoach(nullptr, SearchCriteria_AllCoachesonTeam, 0);
         pp != nullptr; pp = Coach_GetNextCoach(pp, SearchCriteria_AllCoachesonTeam, 0))
        aiTotal[_kCoachCategory] += Coach_GetIntFieldByKey(*pp, Stats_kCoachCost);
}

void _AppendCategoryList(char* pStr, unsigned int nStrLen, const char* const* pList)
{
    for (const char* const* p = pList; *p != nullptr; ++p)
    {
        _AppendText(pStr, nStrLen, *p);
        _AppendText(pStr, nStrLen, "\n");
    }
}

// The list entry of the slot's row; null outside the list.
const char* _CategoryTitle(const char* const* pList, int nCnt, int iRow)
{
    // Rows run from 0 to nCnt - 1. Callers pass a count without the closing null and print nothing
    // when they get null back.
    return iRow >= 0 && iRow < nCnt ? pList[iRow] : nullptr;
}

// The total is long long, so multiplying by 100 happens in 64 bits before the division. The result
// is cut, not rounded: 45 out of 120 gives 4500 / 120 = 37.
int _TeamBudgetPercent(long long iTotal, int iPayroll)
{
    // A club without a payroll spends nothing on anything.
    return iPayroll > 0 ? int(iTotal * 100 / iPayroll) : 0;
}

}  // namespace

void _MakeCustomBudgetsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                              dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr || pSPage->pRuler == nullptr)
        return;
    const _tRuler* pRuler = pSPage->pRuler;
    if (nField == dmvsym_StatsTitle_Field)
    {
        // The pen position returned after the first heading is handed to the second call, which
        // needs it to place its text on the same line.
        const int x =
            _PrintAt(pStr, nStrLen, "Team", pRuler->aiColumnPositions[0], 0, -1, StDisp_kYellow);
        _PrintAt(pStr, nStrLen, "Size", pRuler->aiColumnPositions[1], x, 0, StDisp_kYellow);
        return;
    }
    if (nField != dmvsym_StatsDisp_Field || pSPage->pPrintFields == nullptr)
        return;
    // The page number comes from pointer distance, so pSPage must point into _aStatsDisplayInfoTab
    // itself; a copy of the entry would give a meaningless number.
    const int nPage = int(pSPage - _aStatsDisplayInfoTab);
    // A row without a record is skipped, while the rows after it keep their own row number.
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
        if (Stats_tDBForm* p = StDisp_GetDisplayRecord2(nPage, r, nullptr))
            _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, p, _ColumnColorFunc);
}

void _MakeTeamBudgetScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(pSPage->iTeamInx);
    if (pTeam == nullptr)
        return;
    // Worked out once for both fields: the category list divides by it and the summary prints it
    // as the expenses.
    const int iPayroll = Finance_CalculateTeamPayroll(pSPage->iTeamInx);
    if (nField == dmvsym_StatsDisp_Field)
    {
        long long aiTotal[_kBudgetCategoryCnt];
        _SumBudgetCategories(pSPage->iTeamInx, aiTotal);
        for (int c = 0; c < _kBudgetCategoryCnt; ++c)
        {
            _AppendLabel(pStr, nStrLen, pSPage, _aTeamBudgetStrings[c]);
            // The doubled percent sign prints a single one, so 37 comes out as "37%" and a line
            // break.
            _AppendInt(pStr, nStrLen, "%d%%\n", _TeamBudgetPercent(aiTotal[c], iPayroll));
        }
        return;
    }
    if (nField != dmvsym_StatsBotmA_Field)
        return;
    char aLabel[32];
    std::snprintf(aLabel, sizeof(aLabel), "%d Income", Franchise_GetYear());
    _AppendLabel(pStr, nStrLen, pSPage, aLabel);
    _AppendTeamStat(pStr, nStrLen, pTeam, Stats_kPlayer_SalaryActual_Key);
    _AppendText(pStr, nStrLen, "\n");
    _AppendLabel(pStr, nStrLen, pSPage, "Player Expenses");
    _AppendInt(pStr, nStrLen, "%d\n", iPayroll);
    _AppendLabel(pStr, nStrLen, pSPage, "Reserves (Max 100)");
    _AppendTeamStat(pStr, nStrLen, pTeam, Stats_kTeam_AvailableCash_Key);
    _AppendText(pStr, nStrLen, "\n\n\n");
    _AppendText(pStr, nStrLen, "Income - Expenses + Pts =\n");
    _AppendLabel(pStr, nStrLen, pSPage, "Budget Remaining");
    _AppendInt(pStr, nStrLen, "%d\n", Finance_CalculateRemainingBudget(pTeam));
}

void _MakeTeamBudget1Screen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    // Ten entries less the closing null give 9, so rows 0 to 8 have a title.
    constexpr int nCnt = int(sizeof(_aTeamBudget1CategoryStrings) / sizeof(char*)) - 1;
    if (nField == dmvsym_StatsTitle_Field)
    {
        if (const char* p = _CategoryTitle(_aTeamBudget1CategoryStrings, nCnt, pSPage->nRow))
            _AppendText(pStr, nStrLen, p);
    }
    else if (nField == dmvsym_StatsDisp_Field)
        _AppendCategoryList(pStr, nStrLen, _aTeamBudget1CategoryStrings);
}

void _MakeTeamBudget2Screen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    // Four entries less the closing null give 3, so rows 0 to 2 have a title.
    constexpr int nCnt = int(sizeof(_aTeamBudget2CategoryStrings) / sizeof(char*)) - 1;
    switch (nField)
    {
    case dmvsym_StatsTitle_Field:
        if (const char* p = _CategoryTitle(_aTeamBudget2CategoryStrings, nCnt, pSPage->nRow))
            _AppendText(pStr, nStrLen, p);
        break;
    case dmvsym_StatsDisp_Field:
        _AppendCategoryList(pStr, nStrLen, _aTeamBudget2CategoryStrings);
        break;
    case dmvsym_StatsBotmA_Field:
        // Prints bare values, one per line, in the order of the category list: income, payroll,
        // bank. Changing the order of either means changing the other.
        if (Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(pSPage->iTeamInx))
        {
            _AppendTeamStat(pStr, nStrLen, pTeam, Stats_kPlayer_SalaryActual_Key);
            _AppendText(pStr, nStrLen, "\n");
            _AppendInt(pStr, nStrLen, "%d\n", Finance_CalculateTeamPayroll(pSPage->iTeamInx));
            _AppendInt(pStr, nStrLen, "%d",
                       int(Stats_TeamDB_GetIntFieldByKey(pTeam, Stats_kTeam_AvailableCash_Key)));
        }
        break;
    // The four bar fields share one slot: the amount printed is whatever iaGenUse[0] holds at the
    // time of the call, whichever bar is asked for.
    case dmvsym_Bar1Amount_Field:
    case dmvsym_Bar2Amount_Field:
    case dmvsym_Bar3Amount_Field:
    case dmvsym_Bar4Amount_Field: _AppendInt(pStr, nStrLen, "%d", pSPage->iaGenUse[0]); break;
    default: break;
    }
}

void _MakeRulesScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                      dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr || nField != dmvsym_StatsTopA_Field)
        return;
    RuleS_tRules* pRules = RuleS_GetScreen();
    if (pRules == nullptr)
        return;
    // The cursor row must be a row of the table (the table ends at its null rule).
    const int iRow = Rules_GetDataRow();
    if (iRow < 0)
        return;
    // Checks the rows before the cursor one by one, so the table is never read past its end. With
    // the null rule at index 3 and the cursor at 5, the loop returns at 3 and row 5 is not
    // touched.
    for (int i = 0; i < iRow; ++i)
        if (pRules[i].pRule == nullptr)
            return;
    // The loop stops short of the cursor row itself, which may still be the closing entry, so its
    // rule is checked before its note is used.
    const char* pNote = pRules[iRow].pRule != nullptr ? pRules[iRow].pNote : nullptr;
    if (pNote == nullptr)
        return;
    char aNote[1024];
    // Copies at most 1023 characters; a longer note is cut there before wrapping.
    std::snprintf(aNote, sizeof(aNote), "%s", pNote);
    char aLines[1100];
    StDisp_WordWrap(aLines, aNote, sizeof(aLines), _kRulesNoteWidth);
    _AppendText(pStr, nStrLen, aLines);
}

void _MakePickTeamBtmScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr || nField != dmvsym_StatsBotmB_Field)
        return;
    // Starts the text anew instead of adding to it. Because this comes before the checks below, a
    // missing team, ruler or field list leaves the panel blank and not showing old text.
    pStr[0] = '\0';
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(pSPage->iTeamInx);
    const _tRuler* pRuler = pSPage->pRuler;
    if (pTeam == nullptr || pRuler == nullptr || pSPage->pPrintFields == nullptr)
        return;
    // The page's field list must end with Stats_kNull_Key. Each key gives one line, with its name
    // in column 0 and the team's value in column 1.
    for (const Stats_tAccessKey* k = pSPage->pPrintFields; *k != Stats_kNull_Key; ++k)
    {
        const _tPrintFieldDesc* d = _GetPrintFieldDesc(*k);
        char aValue[128];
        aValue[0] = '\0';
        StDisp_PrintTeamStat(aValue, sizeof(aValue), pTeam, *k);
        // A key without a description or name prints an empty label, and its value still appears
        // in its column. The returned pen position goes into the next call.
        const int x =
            _PrintAt(pStr, nStrLen, d != nullptr && d->pName != nullptr ? d->pName : "",
                     pRuler->aiColumnPositions[0], 0, pRuler->aiColumnAlignment[0], StDisp_kWhite);
        _PrintAt(pStr, nStrLen, aValue, pRuler->aiColumnPositions[1], x,
                 pRuler->aiColumnAlignment[1], StDisp_kWhite);
        _AppendText(pStr, nStrLen, "\n");
    }
}
