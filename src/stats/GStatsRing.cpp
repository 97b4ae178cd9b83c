// The pending statistics ring: the statistics of a play wait here until the play is settled.

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/util/Event.h"
#include "src/stats/GStatsInternal.h"
#include "src/stats/StatsSaturate.h"

namespace
{
using Entry = GStats_tPlayerStatGatherInfo;

// Each used slot is worth exactly one unit of the field at iStatsOffset, so two RBI of one batter
// take two slots.
struct tPendingStats
{
    uint32_t pGStats;  // entry offset, 0 = free slot
    int32_t iStatsOffset;
};
tPendingStats _aPendingStatsList[GSTATS_PENDING_MAX];
int _nPendingSize = GSTATS_PENDING_INITIAL;
// Every used slot lies below this mark, so the scans (several each plate appearance) stop there.
int _nPendingHigh = 0;
}  // namespace

// Searches the ring from the slot written last, wrapping round, and takes the first free one. With
// a size of 16 and the last write at 15, k = 0 tests slot 15 and k = 1 tests (15 + 1) % 16 = 0. A
// null entry is ignored. The same entry and offset may be queued more than once, and each copy
// counts.
void _AddToPendingStatsQueue(Entry* e, int off)
{
    if (!e)
    {
        return;
    }
    for (;;)
    {
        for (int k = 0; k < _nPendingSize; ++k)
        {
            const int i = (_gameStatsInfo.pLastPendingStat + k) % _nPendingSize;
            if (_aPendingStatsList[i].pGStats == 0)
            {
                _aPendingStatsList[i] = {GStats_OffsetOf(e), off};
                _gameStatsInfo.pLastPendingStat = i;
                // A wrapped write can land below the mark, so the mark may rise here but not fall.
                _nPendingHigh = std::max(_nPendingHigh, i + 1);
                return;
            }
        }
        // Reached after a full sweep found no free slot. Below the maximum the ring doubles and
        // the outer loop searches again; at the maximum the statistic is not queued.
        if (_nPendingSize >= GSTATS_PENDING_MAX)
        {
            DIAG("box score: pending statistics ring full (%d)", _nPendingSize);
            assert(!"pending statistics ring full");
            return;
        }
        _nPendingSize *= 2;  // free slots of the grown ring are zero
    }
}

// Frees the matching slots and answers how many. A null entry matches every player and a negative
// offset every statistic. The freed slots stay as holes below _nPendingHigh, which is not lowered
// because used slots may lie above them.
int _ClearPendingStatistic2(const Entry* e, int off)
{
    int n = 0;
    for (int i = 0; i < _nPendingHigh; ++i)
    {
        tPendingStats& s = _aPendingStatsList[i];
        if (s.pGStats && (!e || s.pGStats == GStats_OffsetOf(e)) &&
            (off < 0 || s.iStatsOffset == off))
        {
            s = {0, 0};
            ++n;
        }
    }
    // This moves just the start of the next search; slots still in use are passed over there.
    _gameStatsInfo.pLastPendingStat = 0;
    return n;
}
int _ClearPendingStatistic(int off)
{
    return _ClearPendingStatistic2(nullptr, off);
}
// Takes back the four run credits of a play together, so that none of them is settled without the
// others. Other pending statistics stay queued.
void GStats_DropPendingRuns()
{
    _ClearPendingStatistic(GStats_kOffR);
    _ClearPendingStatistic(GStats_kOffRBI);
    _ClearPendingStatistic(GStats_kOffPR);
    _ClearPendingStatistic(GStats_kOffER);
}

// Settles the R and PR slots ahead of the rest of the queue. _ApplyPendingStatsQueue calls it once
// the RBI and ER slots that do not count have been removed.
void _ApplyPendingRuns()
{
    int nRuns = 0;
    for (int i = 0; i < _nPendingHigh; ++i)
    {
        tPendingStats& s = _aPendingStatsList[i];
        if (!s.pGStats)
        {
            continue;
        }
        Entry* e = GStats_EntryAt(s.pGStats);
        if (s.iStatsOffset == GStats_kOffR)
        {
            _AddToStatByOffset(e, GStats_kOffR, 1);
            if (GStats_tInningStats* in = GStats_InningAt(_gameStatsInfo.pCurrentOTeamInning))
            {
                _Stats_AddSat(in->nRuns, 1);
            }
            GStats_PASetOutcome(e->iThisPA, GStats_kPAOutcome_R);
            GStats_CheckMilestone(GStats_kMilestoneRuns, e);
            // The count of men on base stops at zero, even if more runs are settled than it holds.
            if (_gameStatsInfo.iOnBaseCount > 0)
            {
                --_gameStatsInfo.iOnBaseCount;
            }
            ++nRuns;
        }
        else if (s.iStatsOffset == GStats_kOffPR)
        {
            _AddToStatByOffset(e, GStats_kOffPR, 1);
        }
    }
    // Without these two clears the general pass in _ApplyPendingStatsQueue would add the same runs
    // again.
    _ClearPendingStatistic(GStats_kOffR);
    _ClearPendingStatistic(GStats_kOffPR);
    // One event carries the total: four runs on a play publish a single event with 4, and a play
    // without runs publishes none.
    if (nRuns > 0)
    {
        Event_Publish(EVENT_TYPE_runsScored, nRuns, 0);
    }
}

// Settles a play in a fixed order: errors and outs first strike RBI and ER slots, then the runs
// are applied, then whatever is left. Striking has to come first, since an applied slot has
// already changed the player's totals.
void _ApplyPendingStatsQueue()
{
    if (_gameStatsInfo.iErrorCnt > 0)
    {
        if (GStats_tInningStats* in = GStats_InningAt(_gameStatsInfo.pCurrentDTeamInning))
        {
            _Stats_AddSat(in->nErrors, _gameStatsInfo.iErrorCnt);
        }
        _ClearPendingStatistic(GStats_kOffRBI);
        // The flag is not reset in this function, so while it stays set the ER slots of later
        // plays are dropped too, even without a new error.
        if (_gameStatsInfo.iOutCnt == 2)
        {
            _gameStatsInfo.bRunsAreNonEarned = 1;
        }
    }
    if (_gameStatsInfo.bRunsAreNonEarned || _gameStatsInfo.iErrorCnt > 0)
    {
        _ClearPendingStatistic(GStats_kOffER);
    }
    // The count is zeroed after both tests above have used it; otherwise the next play would be
    // charged with the same errors.
    _gameStatsInfo.iErrorCnt = 0;
    _gameStatsInfo.pErrorFielder = 0;
    // A play with two or more outs, such as a double play, credits no RBI, though its runs still
    // count.
    if (_gameStatsInfo.iOutsPerAB >= 2)
    {
        _ClearPendingStatistic(GStats_kOffRBI);
    }
    _ApplyPendingRuns();
    Entry* batter = GStats_EntryAt(_gameStatsInfo.pCurrentBatter);
    for (int i = 0; i < _nPendingHigh; ++i)
    {
        tPendingStats s = _aPendingStatsList[i];
        if (!s.pGStats)
        {
            continue;
        }
        Entry* e = GStats_EntryAt(s.pGStats);
        _AddToStatByOffset(e, s.iStatsOffset, 1);
        if (s.iStatsOffset == GStats_kOffR)
        {
            if (GStats_tInningStats* in = GStats_InningAt(_gameStatsInfo.pCurrentOTeamInning))
            {
                _Stats_AddSat(in->nRuns, 1);
            }
            GStats_PASetOutcome(e->iThisPA, GStats_kPAOutcome_R);
            GStats_CheckMilestone(GStats_kMilestoneRuns, e);
        }
        else if (s.iStatsOffset == GStats_kOffRBI)
        {
            GStats_PAAddRBI(e->iLastPA);
            GStats_CheckMilestone(GStats_kMilestoneRBI, e);
        }
        else if (s.iStatsOffset == GStats_kOffSB)
        {
            GStats_PAAddSB(e->iLastPA);
            GStats_CheckMilestone(GStats_kMilestoneSB, e);
        }
    }
    (void)batter;
    // Slots past the ring's size are never written.
    std::memset(_aPendingStatsList, 0, sizeof(tPendingStats) * size_t(_nPendingHigh));
    // Has to follow the memset, whose length comes from this mark. A ring that has grown keeps its
    // size here.
    _nPendingHigh = 0;
    _gameStatsInfo.pLastPendingStat = 0;
}

// Empties the whole array and returns the ring to its initial size. pLastPendingStat is left
// alone: the modulo in _AddToPendingStatsQueue brings a larger position back into range.
void GStats_ResetPendingStats()
{
    std::memset(_aPendingStatsList, 0, sizeof(_aPendingStatsList));
    _nPendingSize = GSTATS_PENDING_INITIAL;
    _nPendingHigh = 0;
}

// Counts the runs still waiting. Once _ApplyPendingRuns has settled them they no longer appear
// here.
int GStats_PendingRuns()
{
    int n = 0;
    for (int i = 0; i < _nPendingHigh; ++i)
        n += (_aPendingStatsList[i].pGStats && _aPendingStatsList[i].iStatsOffset == GStats_kOffR)
                 ? 1
                 : 0;
    return n;
}
