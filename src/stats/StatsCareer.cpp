// Career totals, the career pool and its per-player chains, and the career keys.

#include "src/stats/StatsCareer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <span>
#include <type_traits>

#include "src/season/Season.h"
#include "src/season/SeasonServices.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDerived.h"
#include "src/stats/StatsGuru.h"
#include "src/stats/StatsSaturate.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

namespace
{
// Years the append may drop while looking for a free record; a pool whose records belong to no
// player (a damaged save) cannot be freed by dropping years, and the append gives up on it.
constexpr int _MAX_FREE_UP_CALLS = 1000;

// Does no check of its own, so an index has to pass _ValidIndex, or the pool pointer be tested for
// null, before the result is indexed.
Stats_tCareerStats* _Pool()
{
    return reinterpret_cast<Stats_tCareerStats*>(_statsGuru.pCareerStats);
}

// Also false while no pool is set, so this one test covers both the range and the missing pool.
// Index 0 is a real record, which is why an empty link is -1 and not 0.
bool _ValidIndex(int i)
{
    return i >= 0 && i < STATS_CAREER_POOL_CNT && _statsGuru.pCareerStats != nullptr;
}

bool _IsPitcher(const Stats_tDBForm* p)
{
    return p->s8GEN_POSITION == 1;
}

// The zeroed year is what marks the record as free for _FindFree. The link has to be set to -1
// afterwards, because a zero there would point at record 0.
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
    // The player holds the index of his oldest record and the links run towards newer ones: n = 0
    // answers that first index, n = 2 follows two links.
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

// Index of the newest record of the player's chain, where the next season is attached; -1 when he
// has no chain. In a looped chain the walk stops after the pool's size and answers the record it
// has reached.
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

// Linear search for the lowest record whose year is below 1; there is no separate free list. A
// record counts as taken only once its year has been written.
int _FindFree()
{
    for (int i = 0; i < STATS_CAREER_POOL_CNT; ++i)
    {
        if (_Pool()[i].s16Year < 1)
            return i;
    }
    return -1;
}

// Counts a season, a career record and the career totals hold; the batter's and the pitcher's
// meaning of a shared slot differ.
enum _eCount
{
    _G,
    _AB_W,
    _H,
    _2B_L,
    _3B_SV,
    _HR_CG,
    _RBI_SHO,
    _R_ER,
    _BB,
    _SO,
    _SB_IP,
    _COUNT_CNT
};

// Reads the season in progress from the batting or the pitching fields: _AB_W is at-bats for a
// batter and wins for a pitcher. The pitcher's _SB_IP is whole innings, without the extra thirds
// kept in s8PSTAT_IP_FRAC.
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
        case _COUNT_CNT: break;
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
    case _COUNT_CNT: break;
    }
    return 0;
}

// Earlier seasons' total of each count, on the player.
constexpr int16_t Stats_tDBForm::*_aTotal[] = {
    &Stats_tDBForm::s16GEN_CAREER_TOTAL_GAMES,   &Stats_tDBForm::s16GEN_CAREER_TOTAL_W_AB,
    &Stats_tDBForm::s16GEN_CAREER_TOTAL_HITS,    &Stats_tDBForm::s16GEN_CAREER_TOTAL_L_2B,
    &Stats_tDBForm::s16GEN_CAREER_TOTAL_SV_3B,   &Stats_tDBForm::s16GEN_CAREER_TOTAL_CG_HR,
    &Stats_tDBForm::s16GEN_CAREER_TOTAL_SHO_RBI, &Stats_tDBForm::s16GEN_CAREER_TOTAL_ER_RUNS,
    &Stats_tDBForm::s16GEN_CAREER_TOTAL_BB,      &Stats_tDBForm::s16GEN_CAREER_TOTAL_SO,
    &Stats_tDBForm::s16GEN_CAREER_TOTAL_IP_SB,
};
// The table is indexed by _eCount, so its order must follow the enum. The assertion catches a
// missing entry, not two that have changed places.
static_assert(std::size(_aTotal) == _COUNT_CNT);

// One slot serves both kinds of player, so the number means nothing until the caller knows whether
// p is a pitcher.
int _TotalCount(const Stats_tDBForm* p, _eCount e)
{
    return p->*_aTotal[e];
}

// Calls f(field, iMax) with the record's field of count e and the largest value stored in it.
template <typename R, typename F>
int _WithRecordField(R& r, _eCount e, F f)
{
    // The limit is given here for each count and does not follow from the field's name: s16STAT_G
    // and s16STAT_BB stop at 255, s16STAT_H at 65535.
    switch (e)
    {
    case _G: return f(r.s16STAT_G, 255);
    case _AB_W: return f(r.s16STAT_W_AB, 65535);
    case _H: return f(r.s16STAT_H, 65535);
    case _2B_L: return f(r.s8STAT_L_2B, 255);
    case _3B_SV: return f(r.s8STAT_SV_3B, 255);
    case _HR_CG: return f(r.s8STAT_CG_HR, 255);
    case _RBI_SHO: return f(r.s16STAT_SHO_RBI, 255);
    case _R_ER: return f(r.s16STAT_ER_RUNS, 255);
    case _BB: return f(r.s16STAT_BB, 255);
    case _SO: return f(r.s16STAT_SO, 65535);
    case _SB_IP: return f(r.s16STAT_IP_SB, 65535);
    case _COUNT_CNT: break;
    }
    return 0;
}

// Takes the field by value and ignores the limit, so the fields' differing types all come back as
// int.
int _RecordCount(const Stats_tCareerStats& r, _eCount e)
{
    return _WithRecordField(r, e, [](auto v, int) { return static_cast<int>(v); });
}

// Stores v in the record's field of count e, clamped to 0..iMax.
void _StoreRecordCount(Stats_tCareerStats& r, _eCount e, int v)
{
    _WithRecordField(r, e,
                     [v](auto& rField, int iMax)
                     {
                         // Clamping has to come before the narrowing cast: with a limit of 255,
                         // 300 is stored as 255 and -3 as 0, where the cast alone could wrap.
                         // rField is a reference, so the reference is stripped to name the type to
                         // cast to.
                         rField = static_cast<std::remove_reference_t<decltype(rField)>>(
                             std::clamp(v, 0, iMax));
                         return 0;
                     });
}

// Writes the season into the record and adds it to the player's totals in the same pass, so the
// two stay in step. A second call for the same season would count it twice in the totals.
void _FillAndTotal(Stats_tDBForm* p, Stats_tCareerStats* r, int iYear)
{
    const bool bPitcher = _IsPitcher(p);
    for (int i = 0; i < _COUNT_CNT; ++i)
    {
        const _eCount e = static_cast<_eCount>(i);
        const int v = _SeasonCount(p, bPitcher, e);
        _StoreRecordCount(*r, e, v);
        // The total receives v itself, not the clamped copy: a count of 300 in a field limited to
        // 255 leaves 255 in the record but passes 300 on to the total.
        _Stats_AddSat(p->*_aTotal[e], v);
    }
    r->s8GEN_TEAMINX = p->s8GEN_TEAMINX;
    r->s16Year = static_cast<int16_t>(iYear);
    // The new record is the end of the chain; the caller links the previous last record to it.
    r->s16NextIndex = -1;
    // The sum is computed as int and held at 127, the largest int8_t, so a 128th year does not
    // turn the count negative.
    p->s8GEN_CAREER_NUM_YEARS = static_cast<int8_t>(std::min(127, p->s8GEN_CAREER_NUM_YEARS + 1));
}

// The season is added to the totals until it has been stored.
int _Season(int v)
{
    // Once Stats_StoreCareerStats has put the season into the totals, adding the live counts again
    // would double it.
    return Season_SeasonIsOver() ? 0 : v;
}

// Stat types of the career readers: the count each reads, or one of these.
constexpr int8_t _kNoStat = -1;
// Both markers are negative so that they cannot collide with an _eCount value, which starts at 0.
constexpr int8_t _kYearStat = -2;

// Stat iStatType of the player's record iYearsForward (0 = oldest) through the reader's table.
int _CareerStat(const Stats_tDBForm* p, std::span<const int8_t> aTypes, int iStatType,
                int iYearsForward)
{
    // A year past the chain's end and a stat type outside the table both answer 0, so a year of 0
    // tells the caller that there is no such record.
    const int i = _NthIndex(p, iYearsForward);
    if (i < 0 || iStatType < 0 || static_cast<size_t>(iStatType) >= aTypes.size())
        return 0;
    const Stats_tCareerStats& r = _Pool()[i];
    const int t = aTypes[static_cast<size_t>(iStatType)];
    if (t == _kYearStat)
        return r.s16Year;
    return t == _kNoStat ? 0 : _RecordCount(r, static_cast<_eCount>(t));
}

// A career total with the season in progress; 0 for a player of the other kind.
intptr_t _CareerTotal(const Stats_tDBForm* p, bool bPitcher, _eCount e)
{
    // The kind is tested because the slots are shared: without it a pitcher's complete games would
    // be read as a batter's home runs.
    return _IsPitcher(p) == bPitcher ? _TotalCount(p, e) + _Season(_SeasonCount(p, bPitcher, e))
                                     : 0;
}
}  // namespace

// Empties the whole pool and notes the current franchise year as the oldest one, from which
// Stats_FreeUpCareerSpace starts dropping. The players' first indices and totals are not touched
// here.
void Stats_InitCareerStats()
{
    if (_statsGuru.pCareerStats == nullptr)
        return;
    for (int i = 0; i < STATS_CAREER_POOL_CNT; ++i)
        _ClearRecord(&_Pool()[i]);
    _statsGuru.iFirstYearCareerStats = Franchise_GetYear();
}

// The oldest year still kept; it moves up by one with each call of Stats_FreeUpCareerSpace that
// finds a pool.
int Stats_GetFirstYearCareerStats()
{
    return _statsGuru.iFirstYearCareerStats;
}

// The pointer leads into the pool itself, so the record can be cleared and reused for another
// player while the caller holds it. A free record is returned like a used one; only a bad index or
// a missing pool gives null.
Stats_tCareerStats* Stats_GetCareerStats(int iIndex)
{
    return _ValidIndex(iIndex) ? &_Pool()[iIndex] : nullptr;
}

// Returns the player's whole chain to the pool and leaves him without one. His career totals and
// number of years are kept, as they live on the player and not in the records.
void Stats_ClearCareerStats(Stats_tDBForm* pStats)
{
    int i = _ValidIndex(pStats->s16GEN_CAREER_STATS_INDEX) ? pStats->s16GEN_CAREER_STATS_INDEX : -1;
    for (int iStep = 0; i >= 0 && iStep < STATS_CAREER_POOL_CNT; ++iStep)
    {
        // Read before clearing, because _ClearRecord resets the link to -1 and the rest of the
        // chain would be lost.
        const int iNext = _Next(i);
        _ClearRecord(&_Pool()[i]);
        i = iNext;
    }
    pStats->s16GEN_CAREER_STATS_INDEX = -1;
}

// Drops the oldest kept year from the pool and moves the limit on by one. With a first year of
// 2003, a chain 2003, 2004, 2005 becomes 2004, 2005 and the limit 2004. The totals on the player
// still include the dropped season. A call may free nothing when no chain starts that early.
void Stats_FreeUpCareerSpace()
{
    if (_statsGuru.pCareerStats == nullptr)
        return;
    const int b = _statsGuru.iFirstYearCareerStats;
    _statsGuru.iFirstYearCareerStats = b + 1;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        const int iFirst = p->s16GEN_CAREER_STATS_INDEX;
        // Chains run from oldest to newest, so looking at the first record is enough. Years below
        // the limit go too, but a player loses at most one record per call.
        if (!_ValidIndex(iFirst) || _Pool()[iFirst].s16Year > b)
            continue;
        const int iNext = _Next(iFirst);
        _ClearRecord(&_Pool()[iFirst]);
        // Becomes -1 when the dropped record was his only one, which leaves him with no chain.
        p->s16GEN_CAREER_STATS_INDEX = static_cast<int16_t>(iNext);
    }
}

// Appends the current season to the chain of each player who belongs to a club and has played, and
// adds it to his totals. It must run once per season: nothing here checks whether the year is
// already stored, so a second run would append and add it again.
void Stats_StoreCareerStats(int)
{
    if (_statsGuru.pCareerStats == nullptr)
        return;
    const int iYear = Franchise_GetYear();
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        // Only team indices 0 to 30 are stored, and only players with a game as batter or pitcher;
        // a player skipped here gains no career year either.
        if (p->s8GEN_TEAMINX < 0 || p->s8GEN_TEAMINX > 30 ||
            (p->s16STAT_G == 0 && p->s8PSTAT_G == 0))
            continue;
        int iFree = _FindFree();
        // One dropped year may free no record, for example when no chain starts in it, so years
        // are dropped until a record turns up or the bound is reached.
        for (int iCall = 0; iFree < 0 && iCall < _MAX_FREE_UP_CALLS; ++iCall)
        {
            Stats_FreeUpCareerSpace();
            iFree = _FindFree();
        }
        // Ends the whole pass, since players further on would find the pool just as full. Those
        // handled before keep their stored season.
        if (iFree < 0)
        {
            STATS_LOG("career pool: no record can be freed; the season of player %d is not stored",
                      p->s16GENERAL_ID);
            return;
        }
        // Found before linking: freeing years may have moved this player's first index.
        const int iLast = _LastIndex(p);
        // Without a chain the new record becomes the player's first; otherwise it goes behind the
        // newest, which keeps the chain in order of years.
        if (iLast < 0)
            p->s16GEN_CAREER_STATS_INDEX = static_cast<int16_t>(iFree);
        else
            _Pool()[iLast].s16NextIndex = static_cast<int16_t>(iFree);
        // Writing the year here is what takes the record, so it has to happen before _FindFree
        // runs for the next player.
        _FillAndTotal(p, &_Pool()[iFree], iYear);
    }
}

// Counts the records still in the pool, at most the pool's size if the chain loops. This can be
// less than s8GEN_CAREER_NUM_YEARS, which is not lowered when old years are dropped.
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

// New seasons are appended at the end, so the last record is the latest; null when the player has
// no chain.
Stats_tCareerStats* Stats_GetLatestCareerStats(Stats_tDBForm* pStats)
{
    const int i = _LastIndex(pStats);
    return i >= 0 ? &_Pool()[i] : nullptr;
}

// The position in the table is the stat type and the entry is the count to read: type 2 gives
// at-bats, type 16 the year. Types 1 and 12 to 15 have no stored count and answer 0.
int Stats_GetBatterCareerStat(Stats_tDBForm* pStats, int iStatType, int iYearsForward)
{
    static constexpr int8_t aTypes[] = {_G,       _kNoStat, _AB_W,    _H,       _2B_L,     _3B_SV,
                                        _HR_CG,   _RBI_SHO, _R_ER,    _BB,      _SO,       _SB_IP,
                                        _kNoStat, _kNoStat, _kNoStat, _kNoStat, _kYearStat};
    return _CareerStat(pStats, aTypes, iStatType, iYearsForward);
}

// Works like the batter's table with its own numbering: type 1 gives wins, type 6 innings, type 13
// the year. Strikeouts come before walks here, the reverse of the batter's order.
int Stats_GetPitcherCareerStat(Stats_tDBForm* pStats, int iStatType, int iYearsForward)
{
    static constexpr int8_t aTypes[] = {_G, _AB_W, _2B_L, _kNoStat, _3B_SV, _kNoStat, _SB_IP,
                                        _H, _R_ER, _SO,   _BB,      _HR_CG, _RBI_SHO, _kYearStat};
    return _CareerStat(pStats, aTypes, iStatType, iYearsForward);
}

// ---- Career totals with the season in progress -------------------------------------------

intptr_t Stats_GetCareerGames(Stats_tDBForm* p, Stats_tAccessKey)
{
    return p->s16STAT_G + p->s16GEN_CAREER_TOTAL_GAMES;
}

// Each use defines one complete reader. bPitcher names the kind of player it is meant for, and the
// other kind gets 0. The key is accepted but not used.
#define _CAREER_TOTAL(name, bPitcher, e)                                                           \
    intptr_t name(Stats_tDBForm* p, Stats_tAccessKey)                                              \
    {                                                                                              \
        return _CareerTotal(p, bPitcher, e);                                                       \
    }
_CAREER_TOTAL(Stats_GetCareerABs, false, _AB_W)
_CAREER_TOTAL(Stats_GetCareer2Bs, false, _2B_L)
_CAREER_TOTAL(Stats_GetCareer3Bs, false, _3B_SV)
_CAREER_TOTAL(Stats_GetCareerHRs, false, _HR_CG)
_CAREER_TOTAL(Stats_GetCareerRBIs, false, _RBI_SHO)
_CAREER_TOTAL(Stats_GetCareerRuns, false, _R_ER)
_CAREER_TOTAL(Stats_GetCareerBBs, false, _BB)
_CAREER_TOTAL(Stats_GetCareerSOs, false, _SO)
_CAREER_TOTAL(Stats_GetCareerSBs, false, _SB_IP)

intptr_t Stats_GetCareerHits(Stats_tDBForm* p, Stats_tAccessKey)
{
    // A pitcher's total slot holds hits allowed, so it cannot be added to his hits at bat; only
    // the season's batting hits are given.
    if (_IsPitcher(p))
        return p->s16STAT_H;
    return p->s16GEN_CAREER_TOTAL_HITS + _Season(p->s16STAT_H);
}

intptr_t Stats_GetCareerAvg(Stats_tDBForm* p, Stats_tAccessKey iKey)
{
    // At-bats read 0 for a pitcher, so he leaves here with an average of 0 before any division.
    const intptr_t iAB = Stats_GetCareerABs(p, iKey);
    if (iAB < 1)
        return 0;
    return Stats_Thousandths(static_cast<float>(Stats_GetCareerHits(p, iKey)),
                             static_cast<float>(iAB));
}

// Hits already count every safe hit once, so a double adds one more base, a triple two and a home
// run three: 150 hits with 30 doubles, 5 triples and 20 home runs give 150 + 30 + 10 + 60 = 250.
int Stats_GetCareerTotalBases(Stats_tDBForm* p)
{
    const Stats_tAccessKey k = Stats_kNull_Key;
    return static_cast<int>(Stats_GetCareerHits(p, k) + Stats_GetCareer2Bs(p, k) +
                            2 * Stats_GetCareer3Bs(p, k) + 3 * Stats_GetCareerHRs(p, k));
}

// The pitcher's readings of the shared slots: losses lie where a batter has doubles, saves where
// he has triples. Innings are whole innings.
_CAREER_TOTAL(Stats_GetCareerPitcherGames, true, _G)
_CAREER_TOTAL(Stats_GetCareerWins, true, _AB_W)
_CAREER_TOTAL(Stats_GetCareerLoses, true, _2B_L)
_CAREER_TOTAL(Stats_GetCareerSaves, true, _3B_SV)
_CAREER_TOTAL(Stats_GetCareerCGs, true, _HR_CG)
_CAREER_TOTAL(Stats_GetCareerShutouts, true, _RBI_SHO)
_CAREER_TOTAL(Stats_GetCareerIPs, true, _SB_IP)
_CAREER_TOTAL(Stats_GetCareerPitcherHits, true, _H)
_CAREER_TOTAL(Stats_GetCareerEarnedRuns, true, _R_ER)
_CAREER_TOTAL(Stats_GetCareerPitcherBBs, true, _BB)
_CAREER_TOTAL(Stats_GetCareerPitcherSOs, true, _SO)
#undef _CAREER_TOTAL

namespace
{
// Earned runs per nine innings, from whole innings only. 999 stands for no usable value (a batter,
// or too few innings), so that a search for the lowest ERA does not pick such a player.
float _CareerERA(Stats_tDBForm* p, int iMinInnings)
{
    if (!_IsPitcher(p))
        return 999.0f;
    const int iTotalIP = p->s16GEN_CAREER_TOTAL_IP_SB;
    const int iTotalER = p->s16GEN_CAREER_TOTAL_ER_RUNS;
    // After the season the totals are used alone, so that a stored season is not counted twice.
    // With no innings in the totals the code goes on to the sum below, which also avoids dividing
    // by zero.
    if (Season_SeasonIsOver() && iTotalIP > 0)
        return iTotalIP >= iMinInnings
                   ? 9.0f * static_cast<float>(iTotalER) / static_cast<float>(iTotalIP)
                   : 999.0f;
    const int iIP = p->s16PSTAT_IP_ + iTotalIP;
    // The lower bound of 1 keeps the divisor positive even if a caller asks for a minimum of 0.
    if (iIP < std::max(1, iMinInnings))
        return 999.0f;
    return 9.0f * static_cast<float>(p->s16PSTAT_ER + iTotalER) / static_cast<float>(iIP);
}
}  // namespace

float Stats_GetCareerERA(Stats_tDBForm* p, Stats_tAccessKey)
{
    return _CareerERA(p, 1);
}

// The qualified form: below 1000 career innings the answer is 999.
float Stats_GetCareerERAQual(Stats_tDBForm* p, Stats_tAccessKey)
{
    return _CareerERA(p, 1000);
}

// ---- Career rows (keys 58 to 89) -----------------------------------------------------------

namespace
{
// The count e in the display's current row n.
int _RowCount(Stats_tDBForm* p, bool bPitcher, _eCount e, int n)
{
    // Rows from 0 up are stored records, oldest first. The negative rows are computed: -1 is the
    // season in progress, -2 the career total, -3 an average season.
    if (n >= 0)
    {
        const int i = _NthIndex(p, n);
        return i >= 0 ? _RecordCount(_Pool()[i], e) : 0;
    }
    const bool bCurrent = Season_UseCurrentYearStats() != 0;
    switch (n)
    {
    case -1: return _SeasonCount(p, bPitcher, e);
    case -2: return _TotalCount(p, e) + (bCurrent ? _SeasonCount(p, bPitcher, e) : 0);
    case -3:
        if (bPitcher)
        {
            // A pitcher's average is per year, with the running season counted as part of one: 5
            // stored years and a share of 0.5 make 5.5, so 110 wins in all give 20. No years at
            // all gives 0.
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
            // A batter's average is scaled to 162 games. Multiplying before the integer division
            // matters: 30 home runs in 120 games are 4860 / 120 = 40, while 30 / 120 would already
            // be 0. When the current season is not used, the stored totals alone are scaled.
            const int iGames = _TotalCount(p, _G) + _SeasonCount(p, false, _G);
            if (bCurrent && iGames > 0)
                return (_TotalCount(p, e) + _SeasonCount(p, false, e)) * 162 / iGames;
            const int iTotalGames = _TotalCount(p, _G);
            return iTotalGames <= 0 ? 0 : _TotalCount(p, e) * 162 / iTotalGames;
        }
    default: return 0;
    }
}

// Innings in thirds of row n.
int _RowIP3(Stats_tDBForm* p, int n)
{
    // Only the season in progress carries its extra thirds: 50 innings and a fraction of 2 make
    // 152.
    if (n == -1)
        return p->s16PSTAT_IP_ * 3 + p->s8PSTAT_IP_FRAC;
    if (n == -2)
        return p->s16GEN_CAREER_TOTAL_IP_SB * 3 +
               (Season_UseCurrentYearStats() ? p->s16PSTAT_IP_ * 3 + p->s8PSTAT_IP_FRAC : 0);
    // Records and averages are kept in whole innings, so these rows always give a multiple of 3.
    return _RowCount(p, true, _SB_IP, n) * 3;
}

// The text of a real club lies in a static buffer that the next call overwrites, so it has to be
// used or copied first. The total and average rows span several seasons and show a blank.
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
    const Stats_tTeamDBForm* pTeam =
        (iTeam >= 0 && iTeam <= 32) ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
    if (pTeam == nullptr)
        return "FRE";
    // Four characters are copied and the end is set by hand, so an abbreviation that fills all
    // four is still terminated.
    std::memcpy(aszTeam, pTeam->aPRINT_ABBREVIATION, 4);
    aszTeam[4] = 0;
    return aszTeam;
}

// The total and average rows answer the markers -1 and -2, which are not their own row numbers -2
// and -3. A row past the chain's end answers 0.
int _RowYear(Stats_tDBForm* p, int n, bool bPitcher)
{
    switch (n)
    {
    case -1: return (bPitcher || Season_GetCurrentSeason() != nullptr) ? Franchise_GetYear() : 2002;
    case -2: return -1;
    case -3: return -2;
    default:
    {
        const int i = _NthIndex(p, n);
        return i >= 0 ? _Pool()[i].s16Year : 0;
    }
    }
}
// Like _RowTeam, but an unknown team gives a blank. It has its own static buffer, so it does not
// overwrite a text from _RowTeam, only its own previous one.
const char* _TeamAbbreviation(int iTeam)
{
    static char aszTeam[5];
    const Stats_tTeamDBForm* pTeam =
        (iTeam >= 0 && iTeam <= 32) ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
    if (pTeam == nullptr)
        return " ";
    std::memcpy(aszTeam, pTeam->aPRINT_ABBREVIATION, 4);
    aszTeam[4] = 0;
    return aszTeam;
}

// A real-life season of the disc's career file (the card's first rows); empty when the visit
// holds no such season.
intptr_t _HistoricalRowInt(int n, Stats_tAccessKey iKey)
{
    // Relies on the pitcher keys being numbered after the batter keys; the key alone decides which
    // of the two career files is read.
    if (iKey >= Stats_kPitcher_Career_Year)
    {
        const auto* r =
            static_cast<const Stats_tCareerPitcherDBForm*>(Exhibition_GetPitcherCareerStats(n));
        // The team key's result is a text pointer carried in an integer, so a missing row must
        // give a blank string there; 0 would be a null pointer.
        if (r == nullptr)
            return iKey == Stats_kPitcher_Career_Team ? reinterpret_cast<intptr_t>(" ") : 0;
        switch (iKey)
        {
        case Stats_kPitcher_Career_Year: return r->s16YEAR;
        case Stats_kPitcher_Career_Team:
            return reinterpret_cast<intptr_t>(_TeamAbbreviation(r->s8TEAM));
        case Stats_kPitcher_Career_G: return r->s8GAMES;
        case Stats_kPitcher_Career_W: return r->s8WINS;
        case Stats_kPitcher_Career_L: return r->s8LOSES;
        case Stats_kPitcher_Career_SV: return r->s8SV;
        case Stats_kPitcher_Career_CG: return r->s8CG;
        case Stats_kPitcher_Career_SHO: return r->s8SHO;
        // The file counts innings in thirds: 152 gives 50 whole innings here, and the X3 key gives
        // the full 152.
        case Stats_kPitcher_Career_IP_: return r->s16IP_X3 / 3;
        case Stats_kPitcher_Career_IP_X3: return r->s16IP_X3;
        case Stats_kPitcher_Career_H: return r->s16HITS;
        case Stats_kPitcher_Career_ER: return r->s16ER;
        case Stats_kPitcher_Career_BB: return r->s16BB;
        case Stats_kPitcher_Career_SO: return r->s16SO;
        default: return 0;
        }
    }
    const auto* r =
        static_cast<const Stats_tCareerBatterDBForm*>(Exhibition_GetBatterCareerStats(n));
    if (r == nullptr)
        return iKey == Stats_kPlayer_Career_Team ? reinterpret_cast<intptr_t>(" ") : 0;
    const int iAB = r->s16ATBATS, iH = r->s16HITS, iBB = r->s16BB;
    // Both rates are in thousandths, cut off and not rounded. With 100 at-bats, 30 hits, 5
    // doubles, 1 triple, 4 home runs and 10 walks, slugging is 49 * 1000 / 100 = 490 and on-base
    // 40 * 1000 / 110 = 363, so OPS is 853.
    const int iSlg =
        iAB < 1 ? 0 : (iH + r->s8DOUBLES + 2 * r->s8TRIPLES + 3 * r->s8HOME_RUNS) * 1000 / iAB;
    const int iObp = (iAB + iBB) < 1 ? 0 : (iH + iBB) * 1000 / (iAB + iBB);
    switch (iKey)
    {
    case Stats_kPlayer_Career_Year: return r->s16YEAR;
    case Stats_kPlayer_Career_Team: return reinterpret_cast<intptr_t>(_TeamAbbreviation(r->s8TEAM));
    case Stats_kPlayer_Career_G: return r->s16GAMES;
    case Stats_kPlayer_Career_Avg: return iAB < 1 ? 0 : iH * 1000 / iAB;
    case Stats_kPlayer_Career_ABs: return iAB;
    case Stats_kPlayer_Career_Hits: return iH;
    case Stats_kPlayer_Career_2B: return r->s8DOUBLES;
    case Stats_kPlayer_Career_3B: return r->s8TRIPLES;
    case Stats_kPlayer_Career_HR: return r->s8HOME_RUNS;
    case Stats_kPlayer_Career_RBI: return r->s16RBI;
    case Stats_kPlayer_Career_R: return r->s16RUNS;
    case Stats_kPlayer_Career_BB: return iBB;
    case Stats_kPlayer_Career_K: return r->s16SO;
    case Stats_kPlayer_Career_SB: return r->s16SB;
    case Stats_kPlayer_Career_Slugging: return iSlg;
    case Stats_kPlayer_Career_OnBase: return iObp;
    case Stats_kPlayer_Career_OPS: return iSlg + iObp;
    default: return 0;
    }
}
}  // namespace

// Answers one cell of the career table. The row is not an argument but comes from the display's
// current index, which must be set before the call. For a historical row the same index counts in
// the disc's career file and p is not used. Team keys return a text pointer as an integer.
intptr_t _Stats_CareerRowInt(Stats_tDBForm* p, Stats_tAccessKey iKey)
{
    const int n = StDisp_GetCurrentCareerIndex();
    if (StDisp_GetIsHistoricalCareerIndex())
        return _HistoricalRowInt(n, iKey);
    auto c = [&](_eCount e, bool bPitcher) { return _RowCount(p, bPitcher, e, n); };
    switch (iKey)
    {
    case Stats_kPlayer_Career_Year: return _RowYear(p, n, false);
    case Stats_kPitcher_Career_Year: return _RowYear(p, n, true);
    case Stats_kPlayer_Career_Team:
    case Stats_kPitcher_Career_Team: return reinterpret_cast<intptr_t>(_RowTeam(p, n));
    // The average row is scaled to 162 games, so that is its number of games by definition.
    case Stats_kPlayer_Career_G: return n == -3 ? 162 : c(_G, false);
    case Stats_kPlayer_Career_Avg:
    {
        const int iAB = c(_AB_W, false);
        return iAB == 0
                   ? 0
                   : Stats_Thousandths(static_cast<float>(c(_H, false)), static_cast<float>(iAB));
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
        // The rates are worked out from the row's own counts. In the average row these are already
        // cut to whole numbers, so its rates can differ slightly from those of the total row.
        const int iAB = c(_AB_W, false), iH = c(_H, false), iBB = c(_BB, false);
        const int iSlg =
            iAB < 1
                ? 0
                : (iH + c(_2B_L, false) + 2 * c(_3B_SV, false) + 3 * c(_HR_CG, false)) * 1000 / iAB;
        const int iObp = (iAB + iBB) < 1 ? 0 : (iH + iBB) * 1000 / (iAB + iBB);
        return iKey == Stats_kPlayer_Career_Slugging
                   ? iSlg
                   : (iKey == Stats_kPlayer_Career_OnBase ? iObp : iSlg + iObp);
    }
    case Stats_kPitcher_Career_G: return c(_G, true);
    case Stats_kPitcher_Career_W: return c(_AB_W, true);
    case Stats_kPitcher_Career_L: return c(_2B_L, true);
    case Stats_kPitcher_Career_SV: return c(_3B_SV, true);
    case Stats_kPitcher_Career_CG: return c(_HR_CG, true);
    case Stats_kPitcher_Career_SHO: return c(_RBI_SHO, true);
    // Goes through thirds so that the season's fraction is included before the cut: 100 stored
    // innings and a season of 50 and 2 thirds are 452 thirds, which gives 150.
    case Stats_kPitcher_Career_IP_: return _RowIP3(p, n) / 3;
    case Stats_kPitcher_Career_IP_X3: return _RowIP3(p, n);
    case Stats_kPitcher_Career_H: return c(_H, true);
    case Stats_kPitcher_Career_ER: return c(_R_ER, true);
    case Stats_kPitcher_Career_BB: return c(_BB, true);
    case Stats_kPitcher_Career_SO: return c(_SO, true);
    default: return 0;
    }
}

// The ERA of the display's current row, whichever key is passed. Unlike the career ERA, a row
// without innings gives 0 and not 999.
float _Stats_CareerRowFloat(Stats_tDBForm* p, Stats_tAccessKey)
{
    const int n = StDisp_GetCurrentCareerIndex();
    if (StDisp_GetIsHistoricalCareerIndex())
    {
        const auto* r =
            static_cast<const Stats_tCareerPitcherDBForm*>(Exhibition_GetPitcherCareerStats(n));
        if (r == nullptr || r->s16IP_X3 < 1)
            return 0.0f;
        // Thirds are turned back into innings first: 40 earned runs in 270 thirds are 360 / 90 =
        // 4.0.
        return 9.0f * static_cast<float>(r->s16ER) / (static_cast<float>(r->s16IP_X3) / 3.0f);
    }
    const int iIP3 = _RowIP3(p, n);
    if (iIP3 < 1)
        return 0.0f;
    return 9.0f * static_cast<float>(_RowCount(p, true, _R_ER, n)) /
           (static_cast<float>(iIP3) / 3.0f);
}
