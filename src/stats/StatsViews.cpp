// Searches over the current view, the two heap sorts and the column sorter.

#include "src/audio/Audio.h"
#include "src/stats/StatsViews.h"

#include <array>
#include <cassert>
#include <cstring>
#include <utility>

#include "src/season/SeasonServices.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsCompare.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats/StatsGuru.h"
#include "src/stats/StatsHeapSort.h"

namespace
{
// Steps of each heap sort since it last kept the audio fed; they live for the whole run.
uint32_t _nSortSteps = 0;
uint32_t _nSortStepsReverse = 0;
constexpr uint32_t STATS_SORT_STEPS_PER_AUDIO_UPDATE = 1000;

// Long sorts keep the sound streams flowing.
void _KeepAudioFed()
{
    Audio_Update(1.0f / 60.0f);
}

// Whether a player's last career-year record is of the current franchise year; if so it becomes
// the statistics display's current career row, which the career keys read.
bool _SelectCurrentCareerRow(Stats_tDBForm* p)
{
    const Stats_tCareerStats* pLatest = Stats_GetLatestCareerStats(p);
    if (pLatest == nullptr || pLatest->s16Year != Franchise_GetYear())
    {
        return false;
    }
    StDisp_SetCurrentCareerIndex(Stats_GetNumCareerYearHistoricalStats(p) - 1, 0);
    return true;
}

// Walk bounds of the current view's list: entries [0, n).
Stats_tDBForm** _ListBegin()
{
    return _statsGuru.pStatsDBMaster->pSortList;
}

Stats_tDBForm** _ListEnd()
{
    return _statsGuru.pStatsDBMaster->pSortList + _statsGuru.pStatsDBMaster->nSortCnt;
}

Stats_tDBForm** _FirstEntryAfter(Stats_tDBForm** ppStats)
{
    if (ppStats == nullptr)
    {
        return _ListBegin();
    }
    assert(ppStats >= _ListBegin() && ppStats < _ListEnd() && "entry of another view");
    return ppStats + 1;
}

// 32-bit difference as the console computed it (wrapping, never undefined).
int _Diff32(intptr_t b, intptr_t a)
{
    return static_cast<int32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a));
}

int _IDDiff(const Stats_tDBForm* pB, const Stats_tDBForm* pA)
{
    return pB->s16GENERAL_ID - pA->s16GENERAL_ID;
}

intptr_t _V(Stats_tDBForm* p)
{
    return Stats_GetIntFieldByKey(p, _statsGuru.iSortKey);
}

float _VF(Stats_tDBForm* p)
{
    return Stats_GetFloatFieldByKey(p, _statsGuru.iSortKey);
}

const char* _Str(intptr_t v)
{
    return v ? reinterpret_cast<const char*>(v) : "";
}

int _SignOf(float d)
{
    if (d > 0.0f)
    {
        return 1;
    }
    if (d < 0.0f)
    {
        return -1;
    }
    return 0;  // equal, or not a number
}

int _PositionRank(const Stats_tDBForm* p)
{
    if (p->s8GEN_POSITION != 1)
    {
        return p->s8GEN_POSITION;
    }
    switch (p->cPITCH_ROLE)
    {
    case 'S': return 13;
    case 'L': return 14;
    case 'M': return 15;
    case 'U': return 16;
    case 'C': return 17;
    default: return 18;
    }
}

// Name part of the short name used by name sorts: after its first space, when it has one.
const char* _SortName(const Stats_tDBForm* p)
{
    const char* pszName = p->aGEN_INITIAL_;
    const char* pszSpace = std::strchr(pszName, ' ');
    return pszSpace ? pszSpace + 1 : pszName;
}

int _CareerValue(Stats_tDBForm* p)
{
    return _SelectCurrentCareerRow(p) ? static_cast<int>(_V(p)) : 0;
}

float _CareerValueF(Stats_tDBForm* p)
{
    return _SelectCurrentCareerRow(p) ? _VF(p) : 0.0f;
}

// A list entry with its sort value read once.
struct _tKeyed
{
    Stats_tDBForm* p;
    intptr_t v;
};
constexpr uint32_t _kKeyedMax = 128;

void _HeapSort(Stats_tCompareFn pfnCompare, bool bReverse, uint32_t& rnSteps)
{
    _tDBMaster* pView = _statsGuru.pStatsDBMaster;
    uint32_t n = _Stats_ViewCount(pView);
    if (n > pView->nSortCnt)
    {
        n = pView->nSortCnt;
    }
    if (n < 2 || pfnCompare == nullptr)
    {
        return;
    }
    auto onStep = [&rnSteps]
    {
        if (++rnSteps > STATS_SORT_STEPS_PER_AUDIO_UPDATE)
        {
            _KeepAudioFed();
            rnSteps = 0;
        }
    };
    // The integer compares read an accessor (often a computed rating) twice per compare: for
    // the short lists of a game read each value once and run the same heap sort over the read
    // values, which makes the very same compares and so leaves the very same order.
    if ((pfnCompare == _DBCompInts || pfnCompare == _DBCompIntsInv) && n <= _kKeyedMax)
    {
        std::array<_tKeyed, _kKeyedMax> aKeyed;
        for (uint32_t i = 0; i < n; ++i)
        {
            aKeyed[i] = {pView->pSortList[i], _V(pView->pSortList[i])};
        }
        const bool bInv = pfnCompare == _DBCompIntsInv;
        _Stats_HeapSort(
            aKeyed.data(), n,
            [bInv](const _tKeyed& a, const _tKeyed& b)
            {
                const int d = bInv ? _Diff32(a.v, b.v) : _Diff32(b.v, a.v);
                return d ? d : bInv ? _IDDiff(a.p, b.p) : _IDDiff(b.p, a.p);
            },
            bReverse, onStep);
        for (uint32_t i = 0; i < n; ++i)
        {
            pView->pSortList[i] = aKeyed[i].p;
        }
        return;
    }
    _Stats_HeapSort(pView->pSortList, n, pfnCompare, bReverse, onStep);
}

// Makes iKey the running sort key and answers its compare; null (key unchanged) for a key
// that does not sort.
Stats_tCompareFn _SetSortKey(int iKey)
{
    const Stats_tAccessRow* pRow = Stats_GetAccessRow(iKey);
    if (pRow == nullptr || pRow->pfnCompare == nullptr)
    {
        return nullptr;
    }
    _statsGuru.iSortKey = static_cast<Stats_tAccessKey>(iKey);
    _statsGuru.iSortAccessOffset =
        pRow->eKind == STATS_ACCESS_FIELD ? pRow->nOffset : STATS_NO_OFFSET;
    return pRow->pfnCompare;
}
}  // namespace

int _DBCompInts(Stats_tDBForm* pA, Stats_tDBForm* pB)
{
    const int d = _Diff32(_V(pB), _V(pA));
    return d ? d : _IDDiff(pB, pA);
}

int _DBCompIntsInv(Stats_tDBForm* pA, Stats_tDBForm* pB)
{
    const int d = _Diff32(_V(pA), _V(pB));
    return d ? d : _IDDiff(pA, pB);
}

int _DBCompS8s(Stats_tDBForm* pA, Stats_tDBForm* pB)
{
    int d;
    if (_statsGuru.iSortAccessOffset < sizeof(Stats_tDBForm))
    {
        const auto* a = reinterpret_cast<const int8_t*>(pA);
        const auto* b = reinterpret_cast<const int8_t*>(pB);
        d = b[_statsGuru.iSortAccessOffset] - a[_statsGuru.iSortAccessOffset];
    }
    else
    {
        // Accessor keys have no byte to compare: their values stand in for it.
        d = _Diff32(_V(pB), _V(pA));
    }
    return d ? d : _IDDiff(pB, pA);
}

int _DBCompStrings(Stats_tDBForm* pA, Stats_tDBForm* pB)
{
    return std::strcmp(_Str(_V(pB)), _Str(_V(pA)));
}

int _CompNames(Stats_tDBForm* pA, Stats_tDBForm* pB)
{
    const int d = std::strcmp(_SortName(pB), _SortName(pA));
    return d ? d : _IDDiff(pB, pA);
}

int _DBCompf32(Stats_tDBForm* pA, Stats_tDBForm* pB)
{
    return _SignOf(_VF(pB) - _VF(pA));
}

int _DBCompf32Inv(Stats_tDBForm* pA, Stats_tDBForm* pB)
{
    return -_SignOf(_VF(pB) - _VF(pA));
}

int _DBCompPos(Stats_tDBForm* pA, Stats_tDBForm* pB)
{
    int d = _PositionRank(pA) - _PositionRank(pB);
    if (d == 0)
    {
        d = Lifeline_GetRating(pB) - Lifeline_GetRating(pA);
    }
    if (d == 0)
    {
        d = std::strcmp(pA->aGEN_NAME, pB->aGEN_NAME);
    }
    return d;
}

int _DBCompPotentials(Stats_tDBForm* pA, Stats_tDBForm* pB)
{
    const intptr_t va = pA->s8GEN_AGE < 29 ? _V(pA) : 0;
    const intptr_t vb = pB->s8GEN_AGE < 29 ? _V(pB) : 0;
    const int d = _Diff32(vb, va);
    return d ? d : _IDDiff(pB, pA);
}

int _DBCompCarStats(Stats_tDBForm* pA, Stats_tDBForm* pB)
{
    const int d = _Diff32(_CareerValue(pB), _CareerValue(pA));
    return d ? d : _IDDiff(pB, pA);
}

int _DBCompCarStatsf32(Stats_tDBForm* pA, Stats_tDBForm* pB)
{
    return _SignOf(_CareerValueF(pB) - _CareerValueF(pA));
}

Stats_tDBForm** Stats_FindNextPlayer(Stats_tDBForm** ppStats, const Stats_tAccessInfo* pCriteria,
                                     int iSkipCnt)
{
    if (_statsGuru.pStatsDBMaster == nullptr)
    {
        return nullptr;  // no player database loaded: nobody to find
    }
    Stats_tDBForm** const ppEnd = _ListEnd();
    for (Stats_tDBForm** pp = _FirstEntryAfter(ppStats); pp < ppEnd; ++pp)
    {
        if (Stats_PlayerMatchesCriteria(*pp, pCriteria))
        {
            if (iSkipCnt <= 0)
            {
                return pp;
            }
            --iSkipCnt;
        }
    }
    return nullptr;
}

int Stats_FindPlayerCnt(Stats_tDBForm** ppStats, const Stats_tAccessInfo* pCriteria, int iSkipCnt)
{
    int nCnt = 0;
    Stats_tDBForm** const ppEnd = _ListEnd();
    for (Stats_tDBForm** pp = _FirstEntryAfter(ppStats); pp < ppEnd; ++pp)
    {
        if (Stats_PlayerMatchesCriteria(*pp, pCriteria))
        {
            if (iSkipCnt > 0)
            {
                --iSkipCnt;
            }
            else
            {
                ++nCnt;
            }
        }
    }
    return nCnt;
}

Stats_tDBForm* Stats_GetPlayerByID(int iID)
{
    Stats_SetAccessValueByKey(SearchCriteria_ID, Stats_kPlayer_ID_Key, static_cast<uint32_t>(iID));
    Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_ID, 0);
    return pp ? *pp : nullptr;
}

void Stats_SortDBByKey(int iKey)
{
    if (const Stats_tCompareFn pfnCompare = _SetSortKey(iKey))
    {
        Stats_QSortDB(pfnCompare);
    }
}

void Stats_SortDBByKeyReverse(int iKey)
{
    if (const Stats_tCompareFn pfnCompare = _SetSortKey(iKey))
    {
        Stats_QSortDBReverse(pfnCompare);
    }
}

void Stats_QSortDB(Stats_tCompareFn pfnCompare)
{
    _HeapSort(pfnCompare, false, _nSortSteps);
}

void Stats_QSortDBReverse(Stats_tCompareFn pfnCompare)
{
    _HeapSort(pfnCompare, true, _nSortStepsReverse);
}

int Stats_ColumnSorter(Stats_tDBForm* pStats, Stats_tAccessKey* pKeys)
{
    if (pKeys == nullptr || pKeys[0] == Stats_kNull_Key)
    {
        return 1;
    }
    auto value = [pStats](Stats_tAccessKey iKey) -> double
    {
        return Stats_FieldIsAnInt(iKey)
                   ? static_cast<double>(Stats_GetIntFieldByKey(pStats, iKey))
                   : static_cast<double>(Stats_GetFloatFieldByKey(pStats, iKey));
    };
    bool bSwapped;
    do
    {
        bSwapped = false;
        for (Stats_tAccessKey* p = pKeys; p[0] != Stats_kNull_Key && p[1] != Stats_kNull_Key; ++p)
        {
            if (value(p[0]) < value(p[1]))
            {
                std::swap(p[0], p[1]);
                bSwapped = true;
            }
        }
    } while (bSwapped);
    return 0;
}
