// Career totals, the career pool and its per-player chains, and the career keys.

#include "src/stats/StatsCareer.h"
#include "src/core/math/Saturate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "src/season/SeasonServices.h"
#include "src/stats/StatsGuru.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

namespace
{
// Years the append may drop while looking for a free record; a pool whose records belong to no
// player (a damaged save) cannot be freed by dropping years, and the append gives up on it.
constexpr int _MAX_FREE_UP_CALLS = 1000;

Stats_tCareerStats* _Pool()
{
    return reinterpret_cast<Stats_tCareerStats*>(_statsGuru.pCareerStats);
}

bool _ValidIndex(int i)
{
    return i >= 0 && i < STATS_CAREER_POOL_CNT && _statsGuru.pCareerStats != nullptr;
}

bool _IsPitcher(const Stats_tDBForm* p)
{
    return p->s8GEN_POSITION == 1;
}

void _ClearRecord(Stats_tCareerStats* pRec)
{
    std::memset(pRec, 0, sizeof(*pRec));
    pRec->s16NextIndex = -1;
}

// Next index of a chain link, -1 at the end or at a link that leaves the pool.
int _Next(int i)
{
    const int iNext = _Pool()[i].s16NextIndex;
    return _ValidIndex(iNext) ? iNext : -1;
}

// Index of the n-th record of the player's chain (0 = oldest), -1 when the chain is shorter.
// Walks at most the pool's size, so a looped chain ends.
int _NthIndex(const Stats_tDBForm* p, int n)
{
    int i = p->s16GEN_CAREER_STATS_INDEX;
    if (!_ValidIndex(i) || n < 0)
        return -1;
    for (int iStep = 0; iStep < n; ++iStep)
    {
        i = _Next(i);
        if (i < 0 || iStep >= STATS_CAREER_POOL_CNT)
            return -1;
    }
    return i;
}

int _LastIndex(const Stats_tDBForm* p)
{
    int i = p->s16GEN_CAREER_STATS_INDEX;
    if (!_ValidIndex(i))
        return -1;
    for (int iStep = 0; iStep < STATS_CAREER_POOL_CNT; ++iStep)
    {
        const int iNext = _Next(i);
        if (iNext < 0)
            break;
        i = iNext;
    }
    return i;
}

int _FindFree()
{
    for (int i = 0; i < STATS_CAREER_POOL_CNT; ++i)
    {
        if (_Pool()[i].s16Year < 1)
            return i;
    }
    return -1;
}

uint8_t _U8(int v)
{
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

uint16_t _U16(int v)
{
    return static_cast<uint16_t>(std::clamp(v, 0, 65535));
}

void _AddTotal(int16_t& rTotal, int v)
{
    rTotal = static_cast<int16_t>(std::clamp(static_cast<int>(rTotal) + v, -32768, 32767));
}

void _FillAndTotal(Stats_tDBForm* p, Stats_tCareerStats* r, int iYear)
{
    if (_IsPitcher(p))
    {
        r->s16STAT_G = _U8(p->s8PSTAT_G);
        r->s16STAT_W_AB = _U16(p->s8PSTAT_W);
        r->s8STAT_L_2B = _U8(p->s8PSTAT_L);
        r->s8STAT_SV_3B = _U8(p->s8PSTAT_SV);
        r->s8STAT_CG_HR = _U8(p->s8PSTAT_CG);
        r->s16STAT_SHO_RBI = _U8(p->s8PSTAT_SHO);
        r->s16STAT_IP_SB = _U16(p->s16PSTAT_IP_);
        r->s16STAT_H = _U16(p->s16PSTAT_H);
        r->s16STAT_ER_RUNS = _U8(p->s16PSTAT_ER);
        r->s16STAT_BB = _U8(p->s16PSTAT_BB);
        r->s16STAT_SO = _U16(p->s16PSTAT_SO);
        _AddTotal(p->s16GEN_CAREER_TOTAL_GAMES, p->s8PSTAT_G);
        _AddTotal(p->s16GEN_CAREER_TOTAL_HITS, p->s16PSTAT_H);
        _AddTotal(p->s16GEN_CAREER_TOTAL_BB, p->s16PSTAT_BB);
        _AddTotal(p->s16GEN_CAREER_TOTAL_SO, p->s16PSTAT_SO);
        _AddTotal(p->s16GEN_CAREER_TOTAL_W_AB, p->s8PSTAT_W);
        _AddTotal(p->s16GEN_CAREER_TOTAL_L_2B, p->s8PSTAT_L);
        _AddTotal(p->s16GEN_CAREER_TOTAL_SV_3B, p->s8PSTAT_SV);
        _AddTotal(p->s16GEN_CAREER_TOTAL_CG_HR, p->s8PSTAT_CG);
        _AddTotal(p->s16GEN_CAREER_TOTAL_SHO_RBI, p->s8PSTAT_SHO);
        _AddTotal(p->s16GEN_CAREER_TOTAL_ER_RUNS, p->s16PSTAT_ER);
        _AddTotal(p->s16GEN_CAREER_TOTAL_IP_SB, p->s16PSTAT_IP_);
    }
    else
    {
        r->s16STAT_G = _U8(p->s16STAT_G);
        r->s16STAT_W_AB = _U16(p->s16STAT_AB);
        r->s16STAT_H = _U16(p->s16STAT_H);
        r->s8STAT_L_2B = _U8(p->s8STAT_2B);
        r->s8STAT_SV_3B = _U8(p->s8STAT_3B);
        r->s8STAT_CG_HR = _U8(p->s8STAT_HR);
        r->s16STAT_SHO_RBI = _U8(p->s16STAT_RBI);
        r->s16STAT_ER_RUNS = _U8(p->s16STAT_R);
        r->s16STAT_SO = _U16(p->s16STAT_SO);
        r->s16STAT_BB = _U8(p->s16STAT_BB);
        r->s16STAT_IP_SB = _U16(p->s8STAT_SB);
        _AddTotal(p->s16GEN_CAREER_TOTAL_GAMES, p->s16STAT_G);
        _AddTotal(p->s16GEN_CAREER_TOTAL_HITS, p->s16STAT_H);
        _AddTotal(p->s16GEN_CAREER_TOTAL_BB, p->s16STAT_BB);
        _AddTotal(p->s16GEN_CAREER_TOTAL_SO, p->s16STAT_SO);
        _AddTotal(p->s16GEN_CAREER_TOTAL_W_AB, p->s16STAT_AB);
        _AddTotal(p->s16GEN_CAREER_TOTAL_L_2B, p->s8STAT_2B);
        _AddTotal(p->s16GEN_CAREER_TOTAL_SV_3B, p->s8STAT_3B);
        _AddTotal(p->s16GEN_CAREER_TOTAL_CG_HR, p->s8STAT_HR);
        _AddTotal(p->s16GEN_CAREER_TOTAL_SHO_RBI, p->s16STAT_RBI);
        _AddTotal(p->s16GEN_CAREER_TOTAL_ER_RUNS, p->s16STAT_R);
        _AddTotal(p->s16GEN_CAREER_TOTAL_IP_SB, p->s8STAT_SB);
    }
    r->s8GEN_TEAMINX = p->s8GEN_TEAMINX;
    r->s16Year = static_cast<int16_t>(iYear);
    r->s16NextIndex = -1;
    p->s8GEN_CAREER_NUM_YEARS = static_cast<int8_t>(std::min(127, p->s8GEN_CAREER_NUM_YEARS + 1));
}

int _Thousandths(float fNum, float fDen)
{
    if (fDen == 0.0f)
        return 0;
    return Math_SaturateToInt(0.5f + 1000.0f * (fNum / fDen));
}

// The season is added to the totals until it has been stored.
int _Season(int v)
{
    return Season_SeasonIsOver() ? 0 : v;
}
} // namespace

void Stats_InitCareerStats()
{
    if (_statsGuru.pCareerStats == nullptr)
        return;
    for (int i = 0; i < STATS_CAREER_POOL_CNT; ++i)
        _ClearRecord(&_Pool()[i]);
    _statsGuru.iFirstYearCareerStats = Franchise_GetYear();
}

int Stats_GetFirstYearCareerStats()
{
    return _statsGuru.iFirstYearCareerStats;
}

Stats_tCareerStats* Stats_GetCareerStats(int iIndex)
{
    return _ValidIndex(iIndex) ? &_Pool()[iIndex] : nullptr;
}

void Stats_ClearCareerStats(Stats_tDBForm* pStats)
{
    int i = _ValidIndex(pStats->s16GEN_CAREER_STATS_INDEX) ? pStats->s16GEN_CAREER_STATS_INDEX : -1;
    for (int iStep = 0; i >= 0 && iStep < STATS_CAREER_POOL_CNT; ++iStep)
    {
        const int iNext = _Next(i);
        _ClearRecord(&_Pool()[i]);
        i = iNext;
    }
    pStats->s16GEN_CAREER_STATS_INDEX = -1;
}

void Stats_FreeUpCareerSpace()
{
    if (_statsGuru.pCareerStats == nullptr)
        return;
    const int b = _statsGuru.iFirstYearCareerStats;
    _statsGuru.iFirstYearCareerStats = b + 1;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        const int iFirst = p->s16GEN_CAREER_STATS_INDEX;
        if (!_ValidIndex(iFirst) || _Pool()[iFirst].s16Year > b)
            continue;
        const int iNext = _Next(iFirst);
        _ClearRecord(&_Pool()[iFirst]);
        p->s16GEN_CAREER_STATS_INDEX = static_cast<int16_t>(iNext);
    }
}

void Stats_StoreCareerStats(int)
{
    if (_statsGuru.pCareerStats == nullptr)
        return;
    const int iYear = Franchise_GetYear();
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        if (p->s8GEN_TEAMINX < 0 || p->s8GEN_TEAMINX > 30 || (p->s16STAT_G == 0 && p->s8PSTAT_G == 0))
            continue;
        int iFree = _FindFree();
        for (int iCall = 0; iFree < 0 && iCall < _MAX_FREE_UP_CALLS; ++iCall)
        {
            Stats_FreeUpCareerSpace();
            iFree = _FindFree();
        }
        if (iFree < 0)
        {
            STATS_LOG("career pool: no record can be freed; the season of player %d is not stored", p->s16GENERAL_ID);
            return;
        }
        // Found before linking: freeing years may have moved this player's first index.
        const int iLast = _LastIndex(p);
        if (iLast < 0)
            p->s16GEN_CAREER_STATS_INDEX = static_cast<int16_t>(iFree);
        else
            _Pool()[iLast].s16NextIndex = static_cast<int16_t>(iFree);
        _FillAndTotal(p, &_Pool()[iFree], iYear);
    }
}

int Stats_GetNumCareerYearHistoricalStats(Stats_tDBForm* pStats)
{
    int i = pStats->s16GEN_CAREER_STATS_INDEX;
    if (!_ValidIndex(i))
        return 0;
    int n = 1;
    while (n < STATS_CAREER_POOL_CNT && (i = _Next(i)) >= 0)
        ++n;
    return n;
}

Stats_tCareerStats* Stats_GetLatestCareerStats(Stats_tDBForm* pStats)
{
    const int i = _LastIndex(pStats);
    return i >= 0 ? &_Pool()[i] : nullptr;
}

int Stats_GetBatterCareerStat(Stats_tDBForm* pStats, int iStatType, int iYearsForward)
{
    const int i = _NthIndex(pStats, iYearsForward);
    if (i < 0)
        return 0;
    const Stats_tCareerStats& r = _Pool()[i];
    switch (iStatType)
    {
    case 0: return r.s16STAT_G;
    case 2: return r.s16STAT_W_AB;
    case 3: return r.s16STAT_H;
    case 4: return r.s8STAT_L_2B;
    case 5: return r.s8STAT_SV_3B;
    case 6: return r.s8STAT_CG_HR;
    case 7: return r.s16STAT_SHO_RBI;
    case 8: return r.s16STAT_ER_RUNS;
    case 9: return r.s16STAT_BB;
    case 10: return r.s16STAT_SO;
    case 11: return r.s16STAT_IP_SB;
    case 16: return r.s16Year;
    default: return 0;
    }
}

int Stats_GetPitcherCareerStat(Stats_tDBForm* pStats, int iStatType, int iYearsForward)
{
    const int i = _NthIndex(pStats, iYearsForward);
    if (i < 0)
        return 0;
    const Stats_tCareerStats& r = _Pool()[i];
    switch (iStatType)
    {
    case 0: return r.s16STAT_G;
    case 1: return r.s16STAT_W_AB;
    case 2: return r.s8STAT_L_2B;
    case 4: return r.s8STAT_SV_3B;
    case 6: return r.s16STAT_IP_SB;
    case 7: return r.s16STAT_H;
    case 8: return r.s16STAT_ER_RUNS;
    case 9: return r.s16STAT_SO;
    case 10: return r.s16STAT_BB;
    case 11: return r.s8STAT_CG_HR;
    case 12: return r.s16STAT_SHO_RBI;
    case 13: return r.s16Year;
    default: return 0;
    }
}

// ---- Career totals with the season in progress -------------------------------------------

intptr_t Stats_GetCareerGames(Stats_tDBForm* p, Stats_tAccessKey)
{
    return p->s16STAT_G + p->s16GEN_CAREER_TOTAL_GAMES;
}

#define _BATTING_TOTAL(name, total, season)                                                                            \
    intptr_t name(Stats_tDBForm* p, Stats_tAccessKey)                                                                  \
    {                                                                                                                  \
        return _IsPitcher(p) ? 0 : p->total + _Season(p->season);                                                      \
    }
_BATTING_TOTAL(Stats_GetCareerABs, s16GEN_CAREER_TOTAL_W_AB, s16STAT_AB)
_BATTING_TOTAL(Stats_GetCareer2Bs, s16GEN_CAREER_TOTAL_L_2B, s8STAT_2B)
_BATTING_TOTAL(Stats_GetCareer3Bs, s16GEN_CAREER_TOTAL_SV_3B, s8STAT_3B)
_BATTING_TOTAL(Stats_GetCareerHRs, s16GEN_CAREER_TOTAL_CG_HR, s8STAT_HR)
_BATTING_TOTAL(Stats_GetCareerRBIs, s16GEN_CAREER_TOTAL_SHO_RBI, s16STAT_RBI)
_BATTING_TOTAL(Stats_GetCareerRuns, s16GEN_CAREER_TOTAL_ER_RUNS, s16STAT_R)
_BATTING_TOTAL(Stats_GetCareerBBs, s16GEN_CAREER_TOTAL_BB, s16STAT_BB)
_BATTING_TOTAL(Stats_GetCareerSOs, s16GEN_CAREER_TOTAL_SO, s16STAT_SO)
_BATTING_TOTAL(Stats_GetCareerSBs, s16GEN_CAREER_TOTAL_IP_SB, s8STAT_SB)
#undef _BATTING_TOTAL

intptr_t Stats_GetCareerHits(Stats_tDBForm* p, Stats_tAccessKey)
{
    if (_IsPitcher(p))
        return p->s16STAT_H;
    return p->s16GEN_CAREER_TOTAL_HITS + _Season(p->s16STAT_H);
}

intptr_t Stats_GetCareerAvg(Stats_tDBForm* p, Stats_tAccessKey iKey)
{
    const intptr_t iAB = Stats_GetCareerABs(p, iKey);
    if (iAB < 1)
        return 0;
    return _Thousandths(static_cast<float>(Stats_GetCareerHits(p, iKey)), static_cast<float>(iAB));
}

int Stats_GetCareerTotalBases(Stats_tDBForm* p)
{
    const Stats_tAccessKey k = Stats_kNull_Key;
    return static_cast<int>(Stats_GetCareerHits(p, k) + Stats_GetCareer2Bs(p, k) + 2 * Stats_GetCareer3Bs(p, k) +
                            3 * Stats_GetCareerHRs(p, k));
}

#define _PITCHING_TOTAL(name, total, season)                                                                           \
    intptr_t name(Stats_tDBForm* p, Stats_tAccessKey)                                                                  \
    {                                                                                                                  \
        return _IsPitcher(p) ? p->total + _Season(p->season) : 0;                                                      \
    }
_PITCHING_TOTAL(Stats_GetCareerPitcherGames, s16GEN_CAREER_TOTAL_GAMES, s8PSTAT_G)
_PITCHING_TOTAL(Stats_GetCareerWins, s16GEN_CAREER_TOTAL_W_AB, s8PSTAT_W)
_PITCHING_TOTAL(Stats_GetCareerLoses, s16GEN_CAREER_TOTAL_L_2B, s8PSTAT_L)
_PITCHING_TOTAL(Stats_GetCareerSaves, s16GEN_CAREER_TOTAL_SV_3B, s8PSTAT_SV)
_PITCHING_TOTAL(Stats_GetCareerCGs, s16GEN_CAREER_TOTAL_CG_HR, s8PSTAT_CG)
_PITCHING_TOTAL(Stats_GetCareerShutouts, s16GEN_CAREER_TOTAL_SHO_RBI, s8PSTAT_SHO)
_PITCHING_TOTAL(Stats_GetCareerIPs, s16GEN_CAREER_TOTAL_IP_SB, s16PSTAT_IP_)
_PITCHING_TOTAL(Stats_GetCareerPitcherHits, s16GEN_CAREER_TOTAL_HITS, s16PSTAT_H)
_PITCHING_TOTAL(Stats_GetCareerEarnedRuns, s16GEN_CAREER_TOTAL_ER_RUNS, s16PSTAT_ER)
_PITCHING_TOTAL(Stats_GetCareerPitcherBBs, s16GEN_CAREER_TOTAL_BB, s16PSTAT_BB)
_PITCHING_TOTAL(Stats_GetCareerPitcherSOs, s16GEN_CAREER_TOTAL_SO, s16PSTAT_SO)
#undef _PITCHING_TOTAL

namespace
{
float _CareerERA(Stats_tDBForm* p, int iMinInnings)
{
    if (!_IsPitcher(p))
        return 999.0f;
    const int iTotalIP = p->s16GEN_CAREER_TOTAL_IP_SB;
    const int iTotalER = p->s16GEN_CAREER_TOTAL_ER_RUNS;
    if (Season_SeasonIsOver() && iTotalIP > 0)
        return iTotalIP >= iMinInnings ? 9.0f * static_cast<float>(iTotalER) / static_cast<float>(iTotalIP) : 999.0f;
    const int iIP = p->s16PSTAT_IP_ + iTotalIP;
    if (iIP < std::max(1, iMinInnings))
        return 999.0f;
    return 9.0f * static_cast<float>(p->s16PSTAT_ER + iTotalER) / static_cast<float>(iIP);
}
} // namespace

float Stats_GetCareerERA(Stats_tDBForm* p, Stats_tAccessKey)
{
    return _CareerERA(p, 1);
}

float Stats_GetCareerERAQual(Stats_tDBForm* p, Stats_tAccessKey)
{
    return _CareerERA(p, 1000);
}

// ---- Career rows (keys 58 to 89) -----------------------------------------------------------

namespace
{
// Counts a row can show; the batter's and the pitcher's meaning of a shared slot differ.
enum _eCount
{
    _G, _AB_W, _H, _2B_L, _3B_SV, _HR_CG, _RBI_SHO, _R_ER, _BB, _SO, _SB_IP,
};

int _SeasonCount(const Stats_tDBForm* p, bool bPitcher, _eCount e)
{
    if (bPitcher)
    {
        switch (e)
        {
        case _G: return p->s8PSTAT_G;
        case _AB_W: return p->s8PSTAT_W;
        case _H: return p->s16PSTAT_H;
        case _2B_L: return p->s8PSTAT_L;
        case _3B_SV: return p->s8PSTAT_SV;
        case _HR_CG: return p->s8PSTAT_CG;
        case _RBI_SHO: return p->s8PSTAT_SHO;
        case _R_ER: return p->s16PSTAT_ER;
        case _BB: return p->s16PSTAT_BB;
        case _SO: return p->s16PSTAT_SO;
        case _SB_IP: return p->s16PSTAT_IP_;
        }
        return 0;
    }
    switch (e)
    {
    case _G: return p->s16STAT_G;
    case _AB_W: return p->s16STAT_AB;
    case _H: return p->s16STAT_H;
    case _2B_L: return p->s8STAT_2B;
    case _3B_SV: return p->s8STAT_3B;
    case _HR_CG: return p->s8STAT_HR;
    case _RBI_SHO: return p->s16STAT_RBI;
    case _R_ER: return p->s16STAT_R;
    case _BB: return p->s16STAT_BB;
    case _SO: return p->s16STAT_SO;
    case _SB_IP: return p->s8STAT_SB;
    }
    return 0;
}

int _TotalCount(const Stats_tDBForm* p, _eCount e)
{
    switch (e)
    {
    case _G: return p->s16GEN_CAREER_TOTAL_GAMES;
    case _AB_W: return p->s16GEN_CAREER_TOTAL_W_AB;
    case _H: return p->s16GEN_CAREER_TOTAL_HITS;
    case _2B_L: return p->s16GEN_CAREER_TOTAL_L_2B;
    case _3B_SV: return p->s16GEN_CAREER_TOTAL_SV_3B;
    case _HR_CG: return p->s16GEN_CAREER_TOTAL_CG_HR;
    case _RBI_SHO: return p->s16GEN_CAREER_TOTAL_SHO_RBI;
    case _R_ER: return p->s16GEN_CAREER_TOTAL_ER_RUNS;
    case _BB: return p->s16GEN_CAREER_TOTAL_BB;
    case _SO: return p->s16GEN_CAREER_TOTAL_SO;
    case _SB_IP: return p->s16GEN_CAREER_TOTAL_IP_SB;
    }
    return 0;
}

int _RecordCount(const Stats_tCareerStats& r, _eCount e)
{
    switch (e)
    {
    case _G: return r.s16STAT_G;
    case _AB_W: return r.s16STAT_W_AB;
    case _H: return r.s16STAT_H;
    case _2B_L: return r.s8STAT_L_2B;
    case _3B_SV: return r.s8STAT_SV_3B;
    case _HR_CG: return r.s8STAT_CG_HR;
    case _RBI_SHO: return r.s16STAT_SHO_RBI;
    case _R_ER: return r.s16STAT_ER_RUNS;
    case _BB: return r.s16STAT_BB;
    case _SO: return r.s16STAT_SO;
    case _SB_IP: return r.s16STAT_IP_SB;
    }
    return 0;
}

// The count e in the display's current row n.
int _RowCount(Stats_tDBForm* p, bool bPitcher, _eCount e, int n)
{
    if (n >= 0)
    {
        const int i = _NthIndex(p, n);
        return i >= 0 ? _RecordCount(_Pool()[i], e) : 0;
    }
    const bool bCurrent = Season_UseCurrentYearStats() != 0;
    switch (n)
    {
    case -1:
        return _SeasonCount(p, bPitcher, e);
    case -2:
        return _TotalCount(p, e) + (bCurrent ? _SeasonCount(p, bPitcher, e) : 0);
    case -3:
        if (bPitcher)
        {
            float fY = static_cast<float>(p->s8GEN_CAREER_NUM_YEARS);
            int iTotal = _TotalCount(p, e);
            if (bCurrent)
            {
                fY += Season_GetPercentSeasonTeam(p->s8GEN_TEAMINX);
                iTotal += _SeasonCount(p, bPitcher, e);
            }
            return fY <= 0.0f ? 0 : static_cast<int>(static_cast<float>(iTotal) / fY);
        }
        else
        {
            const int iGames = _TotalCount(p, _G) + _SeasonCount(p, false, _G);
            if (bCurrent && iGames > 0)
                return (_TotalCount(p, e) + _SeasonCount(p, false, e)) * 162 / iGames;
            const int iTotalGames = _TotalCount(p, _G);
            return iTotalGames <= 0 ? 0 : _TotalCount(p, e) * 162 / iTotalGames;
        }
    default:
        return 0;
    }
}

// Innings in thirds of row n.
int _RowIP3(Stats_tDBForm* p, int n)
{
    if (n == -1)
        return p->s16PSTAT_IP_ * 3 + p->s8PSTAT_IP_FRAC;
    if (n == -2)
        return p->s16GEN_CAREER_TOTAL_IP_SB * 3 +
               (Season_UseCurrentYearStats() ? p->s16PSTAT_IP_ * 3 + p->s8PSTAT_IP_FRAC : 0);
    return _RowCount(p, true, _SB_IP, n) * 3;
}

const char* _RowTeam(Stats_tDBForm* p, int n)
{
    static char aszTeam[5];
    int iTeam;
    if (n == -2 || n == -3)
        return " ";
    if (n == -1)
        iTeam = p->s8GEN_TEAMINX;
    else
    {
        const int i = _NthIndex(p, n);
        iTeam = i >= 0 ? _Pool()[i].s8GEN_TEAMINX : -1;
    }
    const Stats_tTeamDBForm* pTeam = (iTeam >= 0 && iTeam <= 32) ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
    if (pTeam == nullptr)
        return "FRE";
    std::memcpy(aszTeam, pTeam->aPRINT_ABBREVIATION, 4);
    aszTeam[4] = 0;
    return aszTeam;
}

int _RowYear(Stats_tDBForm* p, int n, bool bPitcher)
{
    switch (n)
    {
    case -1:
        return (bPitcher || Season_HasCurrentSeason()) ? Franchise_GetYear() : 2002;
    case -2:
        return -1;
    case -3:
        return -2;
    default:
    {
        const int i = _NthIndex(p, n);
        return i >= 0 ? _Pool()[i].s16Year : 0;
    }
    }
}
} // namespace

intptr_t _Stats_CareerRowInt(Stats_tDBForm* p, Stats_tAccessKey iKey)
{
    const int n = StDisp_GetCurrentCareerIndex();
    if (StDisp_GetIsHistoricalCareerIndex())
    {
        // No historical player-card data is held: every row is empty.
        return (iKey == Stats_kPlayer_Career_Team || iKey == Stats_kPitcher_Career_Team)
                   ? reinterpret_cast<intptr_t>(" ")
                   : 0;
    }
    auto c = [&](_eCount e, bool bPitcher) { return _RowCount(p, bPitcher, e, n); };
    switch (iKey)
    {
    case Stats_kPlayer_Career_Year: return _RowYear(p, n, false);
    case Stats_kPitcher_Career_Year: return _RowYear(p, n, true);
    case Stats_kPlayer_Career_Team:
    case Stats_kPitcher_Career_Team: return reinterpret_cast<intptr_t>(_RowTeam(p, n));
    case Stats_kPlayer_Career_G: return n == -3 ? 162 : c(_G, false);
    case Stats_kPlayer_Career_Avg:
    {
        const int iAB = c(_AB_W, false);
        return iAB == 0 ? 0 : _Thousandths(static_cast<float>(c(_H, false)), static_cast<float>(iAB));
    }
    case Stats_kPlayer_Career_ABs: return c(_AB_W, false);
    case Stats_kPlayer_Career_Hits: return c(_H, false);
    case Stats_kPlayer_Career_2B: return c(_2B_L, false);
    case Stats_kPlayer_Career_3B: return c(_3B_SV, false);
    case Stats_kPlayer_Career_HR: return c(_HR_CG, false);
    case Stats_kPlayer_Career_RBI: return c(_RBI_SHO, false);
    case Stats_kPlayer_Career_R: return c(_R_ER, false);
    case Stats_kPlayer_Career_BB: return c(_BB, false);
    case Stats_kPlayer_Career_K: return c(_SO, false);
    case Stats_kPlayer_Career_SB: return c(_SB_IP, false);
    case Stats_kPlayer_Career_Slugging:
    case Stats_kPlayer_Career_OnBase:
    case Stats_kPlayer_Career_OPS:
    {
        const int iAB = c(_AB_W, false), iH = c(_H, false), iBB = c(_BB, false);
        const int iSlg = iAB < 1 ? 0 : (iH + c(_2B_L, false) + 2 * c(_3B_SV, false) + 3 * c(_HR_CG, false)) * 1000 / iAB;
        const int iObp = (iAB + iBB) < 1 ? 0 : (iH + iBB) * 1000 / (iAB + iBB);
        return iKey == Stats_kPlayer_Career_Slugging ? iSlg : (iKey == Stats_kPlayer_Career_OnBase ? iObp : iSlg + iObp);
    }
    case Stats_kPitcher_Career_G: return c(_G, true);
    case Stats_kPitcher_Career_W: return c(_AB_W, true);
    case Stats_kPitcher_Career_L: return c(_2B_L, true);
    case Stats_kPitcher_Career_SV: return c(_3B_SV, true);
    case Stats_kPitcher_Career_CG: return c(_HR_CG, true);
    case Stats_kPitcher_Career_SHO: return c(_RBI_SHO, true);
    case Stats_kPitcher_Career_IP_: return _RowIP3(p, n) / 3;
    case Stats_kPitcher_Career_IP_X3: return _RowIP3(p, n);
    case Stats_kPitcher_Career_H: return c(_H, true);
    case Stats_kPitcher_Career_ER: return c(_R_ER, true);
    case Stats_kPitcher_Career_BB: return c(_BB, true);
    case Stats_kPitcher_Career_SO: return c(_SO, true);
    default: return 0;
    }
}

float _Stats_CareerRowFloat(Stats_tDBForm* p, Stats_tAccessKey)
{
    if (StDisp_GetIsHistoricalCareerIndex())
        return 0.0f;
    const int n = StDisp_GetCurrentCareerIndex();
    const int iIP3 = _RowIP3(p, n);
    if (iIP3 < 1)
        return 0.0f;
    return 9.0f * static_cast<float>(_RowCount(p, true, _R_ER, n)) / (static_cast<float>(iIP3) / 3.0f);
}
