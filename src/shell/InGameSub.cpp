// The lineup rearrangement of the bench screens (see InGameSub.h).

#include "src/shell/InGameSub.h"

#include "src/season/Injury.h"
#include "src/shell/Lineup.h"
#include "src/shell/SubstitutionState.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

// Working copy that the screens edit: swaps and substitutions change only this record and reach
// the real lineup in InGameSub_CommitChanges.
_tInGameSubInfo _InGameSubInfo;

namespace
{
// Pending first pick, -1 for none. At most one of the two is set, because a second pick on the
// other list completes a substitution and clears both.
int _iSelLineup = -1;
int _iSelBench = -1;

bool _InLineup(int i)
{
    return i >= 0 && i < 9;
}

// The newcomer inherits the slot's entry in aCurPos, which is left alone. The replaced player does
// not go to the bench. Later bench entries move down to keep the list packed: taking row 1 of A,
// B, C leaves A, C.
void _PutBenchPlayerIn(int iSlot, int iBench)
{
    _tInGameSubInfo& g = _InGameSubInfo;
    g.apCurLineup[iSlot] = g.apBench[iBench];
    for (int i = iBench; i + 1 < InGameSub_kBenchEntries; ++i)
        g.apBench[i] = g.apBench[i + 1];
    g.apBench[InGameSub_kBenchEntries - 1] = nullptr;
}
}  // namespace

void InGameSub_Init(GEvt_tSide tSide)
{
    _tInGameSubInfo& g = _InGameSubInfo;
    g = {};
    g.tSide = tSide;
    _IGS_ClearSelection();
    for (int i = 0; i < 9; ++i)
    {
        g.apStartingLineup[i] = g.apCurLineup[i] = Lineup_GetPlayerFromBattingOrder(tSide, i);
        const GEvt_tPlayerID ePos = Lineup_GetPositionFromBattingOrder(tSide, i);
        // A slot without a position is stored as 0, which InGameSub_CommitChanges skips.
        g.aStartingPos[i] = g.aCurPos[i] = ePos == GEvt_kNullID ? GEvt_tPlayerID(0) : ePos;
    }
    // With a designated hitter the pitcher has no batting slot, so the loop above cannot pick him
    // up.
    g.pDHPitcher =
        Lineup_HasDH() != 0 ? Lineup_GetPlayerFromPosition(tSide, GEvt_kPitcher) : nullptr;
    // The side must be set in the search criteria before the search below starts.
    Stats_SetAccessValueByKey(SearchCriteria_NotAPitcherSearchCriteria2, Stats_kPlayer_Side_Key,
                              uint32_t(tSide));
    // Stops one short of the array's size so that a null always ends the list; further players
    // found are left out.
    int n = 0;
    for (Stats_tDBForm** pp =
             Stats_FindNextPlayer(nullptr, SearchCriteria_NotAPitcherSearchCriteria2, 0);
         pp != nullptr && n < InGameSub_kBenchEntries - 1;
         pp = Stats_FindNextPlayer(pp, SearchCriteria_NotAPitcherSearchCriteria2, 0))
        g.apBench[n++] = *pp;
}

Stats_tDBForm* InGameSub_GetPlayerFromInx(int bLineup, int iInx)
{
    if (bLineup != 0)
        return _InLineup(iInx) ? _InGameSubInfo.apCurLineup[iInx] : nullptr;
    return iInx >= 0 && iInx < InGameSub_kBenchEntries ? _InGameSubInfo.apBench[iInx] : nullptr;
}

// Returns 0 both for a row out of range and for a slot without a position.
int InGameSub_GetPositionFromInx(int iLineupInx)
{
    return _InLineup(iLineupInx) ? int(_InGameSubInfo.aCurPos[iLineupInx]) : 0;
}

// Counts up to the first null, which relies on the bench having no gaps.
int InGameSub_GetBenchPlayerCnt()
{
    int n = 0;
    while (n < InGameSub_kBenchEntries && _InGameSubInfo.apBench[n] != nullptr)
        ++n;
    return n;
}

int _IGS_FindPosInx(GEvt_tPlayerID ePos)
{
    for (int i = 0; i < 9; ++i)
        if (_InGameSubInfo.aCurPos[i] == ePos)
            return i;
    return -1;
}

// Positions go first, then players, so each substitute enters at the position his slot holds after
// the swaps.
void InGameSub_CommitChanges()
{
    _tInGameSubInfo& g = _InGameSubInfo;
    const GEvt_tSide s = g.tSide;
    // Each swap puts at least one slot's player at his new position: nine at most.
    for (int nSwaps = 0; nSwaps < 9; ++nSwaps)
    {
        int iSlot = -1;
        // The lineup is read afresh after each swap. If slots 0, 1, 2 hold positions 4, 5, 6 and
        // want 5, 6, 4, swapping 4 with 5 settles slot 0, then 4 with 6 settles both others.
        for (int i = 0; i < 9 && iSlot < 0; ++i)
            if (g.aCurPos[i] != 0 && Lineup_GetPositionFromBattingOrder(s, i) != g.aCurPos[i])
                iSlot = i;
        if (iSlot < 0)
            break;
        const GEvt_tPlayerID eCard = Lineup_GetPositionFromBattingOrder(s, iSlot);
        const GEvt_tPlayerID eWanted = g.aCurPos[iSlot];
        // Gives up the remaining swaps when either end has no position or player; the
        // substitutions below still run.
        if (eCard == GEvt_kNullID || Lineup_GetPlayerFromPosition(s, eWanted) == nullptr)
            break;
        Lineup_SwapPlayers(s, eCard, eWanted);
    }
    for (int i = 0; i < 9; ++i)
    {
        Stats_tDBForm* p = g.apCurLineup[i];
        if (p == nullptr || p == Lineup_GetPlayerFromBattingOrder(s, i))
            continue;
        const GEvt_tPlayerID ePos = Lineup_GetPositionFromBattingOrder(s, i);
        if (ePos != GEvt_kNullID)
            Lineup_SubstitutePlayer(s, ePos, p);
    }
    _IGS_ClearSelection();
}

// Two picks make a change: two lineup rows trade positions, while a bench row and a lineup row, in
// either order, make a substitution. Picking the same lineup row twice cancels it.
_tIGSAction _IGS_SelectPlayer(int bLineup, int iInx)
{
    _tInGameSubInfo& g = _InGameSubInfo;
    if (bLineup != 0)
    {
        if (!_InLineup(iInx) || g.apCurLineup[iInx] == nullptr)
            return _kIGSNone;
        if (_iSelBench >= 0)
        {
            _PutBenchPlayerIn(iInx, _iSelBench);
            _IGS_ClearSelection();
            return _kIGSSub;
        }
        if (_iSelLineup == iInx)
        {
            _iSelLineup = -1;
            return _kIGSNone;
        }
        if (_iSelLineup >= 0)
        {
            // Only the positions trade places; both players keep their batting slots.
            const GEvt_tPlayerID e = g.aCurPos[iInx];
            g.aCurPos[iInx] = g.aCurPos[_iSelLineup];
            g.aCurPos[_iSelLineup] = e;
            _IGS_ClearSelection();
            return _kIGSSub;
        }
        _iSelLineup = iInx;
        // Unlike the selection, this row is not reset by _IGS_ClearSelection.
        g.iSubInx = iInx;
        return _kIGSSelect;
    }
    if (iInx < 0 || iInx >= InGameSub_kBenchEntries || g.apBench[iInx] == nullptr)
        return _kIGSNone;
    // An injured player is refused, and a lineup row already picked is dropped too.
    if (Injury_IsPlayerInjured(g.apBench[iInx]) != 0)
    {
        _IGS_ClearSelection();
        return _kIGSNone;
    }
    if (_iSelLineup >= 0)
    {
        _PutBenchPlayerIn(_iSelLineup, iInx);
        _IGS_ClearSelection();
        return _kIGSSub;
    }
    // Picking another bench row simply replaces the earlier one.
    _iSelBench = iInx;
    return _kIGSSelect;
}

int _IGS_SelectedLineupRow()
{
    return _iSelLineup;
}

int _IGS_SelectedBenchRow()
{
    return _iSelBench;
}

void _IGS_ClearSelection()
{
    _iSelLineup = -1;
    _iSelBench = -1;
}
