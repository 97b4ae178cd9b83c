// The league-wide pages: team statistics, division and wildcard standings, league leaders and
// the All-Star ballot. Each answers its list and its titles; the other fields are left to the
// generic filler.

#include <cstdint>

#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

const char* const _aLeagueStrngs[4] = {"National League ", "American League ", "Major Leagues ",
                                       nullptr};
const char* const _aDivisionStrngs[8] = {"West", "Central", "East", "Wildcard",
                                         "West", "Central", "East", "Wildcard"};
const char* const _aAllStarPositions[8] = {"  ",          "Pitchers",    "Catchers",
                                           "1st Basemen", "2nd Basemen", "3rd Basemen",
                                           "Shortstops",  "Outfielders"};

const char* _LeagueName(int iLeague)
{
    return iLeague >= 0 && iLeague < 3 ? _aLeagueStrngs[iLeague] : "";
}

const char* _DivisionName(int iDivision)
{
    return iDivision >= 0 && iDivision < 8 ? _aDivisionStrngs[iDivision] : "";
}

const char* _AllStarPositionName(int iGroup)
{
    return iGroup >= 0 && iGroup < 8 ? _aAllStarPositions[iGroup] : "";
}

int _StandingsDivision(const _tStatsPageInfo* pSPage)
{
    return uint8_t((pSPage->iLeague != 0 ? 4 : 0) + pSPage->nSubScrnInx);
}

namespace
{

// Every list walk stops here, whatever the records say.
constexpr int _kMaxTeamRows = 64;

// The team of a record the team walks answer.
Stats_tTeamDBForm* _Team(Stats_tDBForm* p)
{
    return reinterpret_cast<Stats_tTeamDBForm*>(p);
}

// Appends the league name (and a second text) for the page's title fields.
void _AppendTitle(char* pStr, unsigned int nStrLen, const char* pFirst, const char* pSecond)
{
    _AppendText(pStr, nStrLen, pFirst);
    _AppendText(pStr, nStrLen, pSecond);
}

// The division table: every team of the division in the shared order, the page's team set to
// the first; the cursor row is kept on the table (-1 for an empty division).
void _DivisionTable(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, int iDivision)
{
    Stats_SetAccessValueByKey(pSPage->aAccessInfo, Stats_kDivision_Key, uint32_t(iDivision));
    int n = 0;
    for (int r = 0; r < _kMaxTeamRows; ++r)
    {
        Stats_tDBForm* p = StDisp_GetDisplayRecord2(pSPage->iScreenInx, r, nullptr);
        if (p == nullptr)
            break;
        if (n == 0)
            pSPage->iTeamInx = _Team(p)->s8INDEX;
        _AppendStatsRow(pStr, nStrLen, r, _aTeamStandingsPrintFields, pSPage, p, _ColumnColorFunc);
        ++n;
    }
    if (pSPage->nRow >= n)
        pSPage->nRow = int16_t(n - 1);
}

// The wildcard table of the page's league: the six best teams by games over .500 that lead no
// division. A leader is the first team met with the best winning average of its division.
void _WildcardTable(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage)
{
    Stats_SetAccessValueByKey(SearchCriteria_LeagueSearchCriteria, Stats_kLeague_Key,
                              uint32_t(uint8_t(pSPage->iLeague)));
    Stats_tTeamDBForm* aLeaders[3] = {nullptr, nullptr, nullptr};
    float afBest[3] = {-1.0f, -1.0f, -1.0f};
    int nWalked = 0;
    for (Stats_tTeamDBForm** pp =
             Stats_TeamDB_GetNextTeam(nullptr, SearchCriteria_LeagueSearchCriteria, 0);
         pp != nullptr && nWalked < _kMaxTeamRows;
         pp = Stats_TeamDB_GetNextTeam(pp, SearchCriteria_LeagueSearchCriteria, 0), ++nWalked)
    {
        const char c = char((*pp)->aDIVISION[1]);
        const int d = c == 'W' ? 0 : c == 'C' ? 1 : c == 'E' ? 2 : -1;
        if (d < 0)
            continue;
        const float f = Stats_TeamDB_GetWinAverage(*pp);
        if (f > afBest[d])
        {
            afBest[d] = f;
            aLeaders[d] = *pp;
        }
    }
    Stats_TeamDB_SortByKey(Stats_kGameOver500_Key);
    int n = 0;
    nWalked = 0;
    for (Stats_tTeamDBForm** pp =
             Stats_TeamDB_GetNextTeam(nullptr, SearchCriteria_LeagueSearchCriteria, 0);
         pp != nullptr && n < 6 && nWalked < _kMaxTeamRows;
         pp = Stats_TeamDB_GetNextTeam(pp, SearchCriteria_LeagueSearchCriteria, 0), ++nWalked)
    {
        Stats_tTeamDBForm* t = *pp;
        if (t == aLeaders[0] || t == aLeaders[1] || t == aLeaders[2])
            continue;
        if (n == 0)
            pSPage->iTeamInx = t->s8INDEX;
        _AppendStatsRow(pStr, nStrLen, n, _aTeamStandingsPrintFields, pSPage, t, _ColumnColorFunc);
        ++n;
    }
}

}  // namespace

void _MakeTeamStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                          dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    if (nField == dmvsym_TeamName_Field)
        _AppendText(pStr, nStrLen, _LeagueName(pSPage->iLeague));
    if (nField != dmvsym_StatsDisp_Field)
        return;
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
        if (Stats_tDBForm* p = StDisp_GetDisplayRecord2(pSPage->iScreenInx, r, nullptr))
            _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, p, _ColumnColorFunc);
}

void _MakeTeamStandingsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                              dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    const int d = _StandingsDivision(pSPage);
    switch (nField)
    {
    case dmvsym_StatName_Field: _AppendText(pStr, nStrLen, _DivisionName(d)); break;
    case dmvsym_TeamName_Field:
        _AppendTitle(pStr, nStrLen, _LeagueName(pSPage->iLeague), _DivisionName(d));
        break;
    case dmvsym_StatsDisp_Field:
        // A sub-screen outside the league's four tables shows no table.
        if (d >= 8)
            pSPage->nRow = -1;
        else if (d == 3 || d == 7)
            _WildcardTable(pStr, nStrLen, pSPage);
        else
            _DivisionTable(pStr, nStrLen, pSPage, d);
        break;
    default: break;
    }
}

void _MakeLeagueLeadersScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                              dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    if (nField == dmvsym_TeamName_Field)
        _AppendText(pStr, nStrLen, _LeagueName(pSPage->iLeague));
    if (nField != dmvsym_StatsDisp_Field)
        return;
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
    {
        Stats_tDBForm* p = StDisp_GetDisplayRecord2(pSPage->iScreenInx, r, nullptr);
        if (p == nullptr)
            break;
        _iCurrentPrintRow = pSPage->nRecord + r;
        _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, p, _UserTeamColorFunc);
    }
}

void _MakeAllStarScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                        dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    switch (nField)
    {
    case dmvsym_TeamName_Field: _AppendText(pStr, nStrLen, _LeagueName(pSPage->iLeague)); break;
    case dmvsym_StatName_Field:
        _AppendText(pStr, nStrLen, _AllStarPositionName(pSPage->nSubScrnInx));
        break;
    case dmvsym_StatsDisp_Field:
        for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
        {
            _iCurrentPrintRow = pSPage->nRecord + r;
            if (Stats_tDBForm* p = StDisp_GetDisplayRecord2(pSPage->iScreenInx, r, nullptr))
                _AppendStatsRow(pStr, nStrLen, r, _aAllStarFields, pSPage, p,
                                _PlayerColumnColorFunc);
        }
        break;
    default: break;
    }
}
