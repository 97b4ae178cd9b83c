// The player draft: its state, the order of each round, the computer's pick and the record of
// every pick.

#include "src/season/Draft.h"

#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/movie/DMV.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season/Transactions.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

namespace draft
{

// Runs a draft on one block of state reached through this pointer, which is null while no draft is
// open. Draft_Start allocates the block and leaves it just before round 1. Each _NextDraft then
// steps to the next club through _CycleDraftTeamInx, which fixes a round's order as the round
// opens, and the pick, the computer's or a person's, is stored by _AddAPlayer. A step must come
// before the first pick, because round 0 has no row to record in. Draft_End closes the draft,
// directly or through a dialog.
_tDraftInfo* _pDraftInfo = nullptr;

// The row order matters: the computer drafts by rows 0 to 10, and _HolesinTeam reports the first
// short row. The minimums of those rows add up to 23, which fits into the 25 rounds before the
// minor-league draft. The last two rows have a limit of 0, so outside the minor-league draft
// _SlotAvailableCnt never offers room in them.
Draft_tDraftSlot _aDraftSlotTab[DRAFT_SLOT_CNT] = {
    {1, 3, "C ", "Catchers", Stats_kPlayer_Pos_Key, 2},
    {1, 3, "1B", "1st Basemen", Stats_kPlayer_Pos_Key, 3},
    {1, 2, "2B", "2nd Basemen", Stats_kPlayer_Pos_Key, 4},
    {1, 3, "3B", "3rd Basemen", Stats_kPlayer_Pos_Key, 5},
    {1, 2, "SS", "Shortstops", Stats_kPlayer_Pos_Key, 6},
    {1, 2, "LF", "Left Fielders", Stats_kPlayer_Pos_Key, 7},
    {1, 2, "CF", "Center Fielders", Stats_kPlayer_Pos_Key, 8},
    {1, 2, "RF", "Right Fielders", Stats_kPlayer_Pos_Key, 9},
    {5, 5, "SP", "Starting Pitchers", Stats_kPlayer_SuggestedPitchRole_Key, 1},
    {5, 8, "CL", "Closers", Stats_kPlayer_SuggestedPitchRole_Key, 3},
    {5, 8, "RP", "Relief Pitchers", Stats_kPlayer_SuggestedPitchRole_Key2, 2},
    {0, 0, "P", "All Pitchers", Stats_kPlayer_Pos_Key, 1},
    {0, 0, "F", "All Fielders", Stats_kPlayer_PosByMask_Key, 0x3FC},  // positions 2..9
};
static_assert(sizeof(_aDraftSlotTab) / sizeof(_aDraftSlotTab[0]) == DRAFT_SLOT_CNT);

namespace
{

// A uniform fraction below 1, in single precision as the game draws it.
float _Fraction()
{
    // The factor is slightly less than 1/2^31, so even a draw of 2147483647, which rounds up to
    // 2^31 as a float, gives about 0.999999. The callers rely on a result below 1: 30 times it
    // must truncate to 29 at most.
    return static_cast<float>(Rand_rand()) * 4.6566082e-10f;
}

bool _IsClub(int iTeamInx)
{
    return iTeamInx >= 0 && iTeamInx < DRAFT_CLUB_CNT;
}

// From a random start, a random step 1..29 through the clubs modulo 31, stepping over 30: since
// 31 is prime the walk meets every club once.
void _RandomOrder(int* aiRow)
{
    int s = static_cast<int>(30.0f * _Fraction());
    // The step must not be 0, or the walk would stay on one club.
    const int iStep = static_cast<int>(1.0f + 29.0f * _Fraction());
    for (int i = 0; i < DRAFT_CLUB_CNT; ++i)
    {
        aiRow[i] = s;
        s = (s + iStep) % 31;
        // 30 is no club, and one more step is enough to leave it. With step 5, club 25 leads to
        // 30, and the second step gives 35 % 31 = 4.
        if (s == 30)
            s = (s + iStep) % 31;
    }
}

// The clubs by last season's wins, fewest first; an exchange sort from index order that swaps
// only on strictly fewer wins, so ties keep the lower index first. Outside a franchise every
// club counts 0 wins.
void _RookieOrder(int* aiRow)
{
    const Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    auto wins = [f](int iTeam) { return f != nullptr ? f->aNumTeamWins[iTeam] : 0; };
    for (int i = 0; i < DRAFT_CLUB_CNT; ++i)
        aiRow[i] = i;
    // Each pass carries the most wins still in play to the end, so the next pass can stop one
    // place earlier. With wins 90, 70, 70 for clubs 0, 1, 2 the order becomes 1, 2, 0.
    for (int iPass = 0; iPass < DRAFT_CLUB_CNT - 1; ++iPass)
        for (int j = 0; j + 1 < DRAFT_CLUB_CNT - iPass; ++j)
            if (wins(aiRow[j + 1]) < wins(aiRow[j]))
            {
                const int t = aiRow[j];
                aiRow[j] = aiRow[j + 1];
                aiRow[j + 1] = t;
            }
}

// The order of the round just begun (row iDraftRound - 1, 1..35).
void _OrderNewRound(_tDraftInfo* d)
{
    int* aiRow = d->aiDraftOrderTab[d->iDraftRound - 1];
    // A rookie draft ignores the season's draft type and computes the order by wins for each
    // round.
    if (!d->bInitial)
    {
        _RookieOrder(aiRow);
        return;
    }
    const int* aiPrevious = d->iDraftRound >= 2 ? d->aiDraftOrderTab[d->iDraftRound - 2] : nullptr;
    switch (Season_GetDraftType())
    {
    case 1: _RandomOrder(aiRow); break;
    // Only round 1 is drawn; every later round copies the row before it, so one order holds for
    // the whole draft.
    case 2:
        if (aiPrevious == nullptr)
            _RandomOrder(aiRow);
        else
            std::memcpy(aiRow, aiPrevious, sizeof(d->aiDraftOrderTab[0]));
        break;
    // Each round reverses the one before: the club at place 29 of round 1 picks again at once at
    // place 0 of round 2, and round 3 is back in the order of round 1.
    case 3:
        if (aiPrevious == nullptr)
            _RandomOrder(aiRow);
        else
            for (int j = 0; j < DRAFT_CLUB_CNT; ++j)
                aiRow[j] = aiPrevious[DRAFT_CLUB_CNT - 1 - j];
        break;
    default: break;  // the row stays as it is
    }
}

// The club's players of the slot: its minor leaguers or its major leaguers.
int _CountOnClub(int iTeamInx, const Draft_tDraftSlot& slot, bool bMinors)
{
    // These lists are shared globals, so all four entries are written again for each count; the
    // null key ends the list.
    Stats_tAccessInfo* pList =
        bMinors ? SearchCriteria_MinorSearchCriteria4 : SearchCriteria_MajorSearchCriteria4;
    pList[0] = {Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeamInx)};
    pList[1] = {slot.iAccessKey, slot.iValue};
    pList[2] = {Stats_kPlayer_MajorMinor_Key, bMinors ? 1u : 0u};
    pList[3] = {Stats_kNull_Key, 0};
    return Stats_FindPlayerCnt(nullptr, pList, 0);
}

// The best candidate so far, carried from slot to slot so that all slots compete. Starting at
// score 0 without a player means that a negative score never gets in and that a score of 0 has to
// win the draw even against nobody.
struct _tBestPick
{
    Stats_tDBForm* pStats = nullptr;
    int iScore = 0;
    int iSlot = -1;
};

// Walks the pool's players of the slot within the cap and keeps the best scored; an equal score
// takes the place by a fresh even draw.
void _TrySlot(const _tDraftInfo* d, int iTeamInx, int iSlot, int iCap, _tBestPick* pBest)
{
    // Only an initial draft limits slots. A club that already has its 3 catchers gets 3 - 3 = 0
    // here, and the slot is passed over.
    if (d->bInitial && _SlotAvailableCnt(iTeamInx, iSlot) < 1)
        return;
    const Draft_tDraftSlot& slot = _aDraftSlotTab[iSlot];
    Stats_tAccessInfo* pList = SearchCriteria_DraftSearchCriteria;
    // An initial draft picks from the free agents that _ReleaseAllPlayers made, a rookie draft
    // from players without a team. _AddAPlayer changes the team, which takes a picked player out
    // of the pool.
    pList[0] = {Stats_kPlayer_Team_Key,
                static_cast<uint32_t>(d->bInitial ? STATS_TEAM_FREE_AGENT : STATS_TEAM_NONE)};
    pList[1] = {slot.iAccessKey, slot.iValue};
    pList[2] = {Stats_kNull_Key, 0};
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pList, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pList, 0))
    {
        Stats_tDBForm* p = *pp;
        if (p->s16GEN_SALARY > iCap)
            continue;
        const int iScore = Transactions_EvaluatePlayer(p, iTeamInx);
        if (iScore < pBest->iScore)
            continue;
        // Two of the four remainders keep the earlier player, so later ones are favoured: among
        // three equal players above 0, the chances are 1/4, 1/4 and 1/2 in order of the walk.
        if (iScore == pBest->iScore && Rand_rand() % 4 < 2)
            continue;
        pBest->pStats = p;
        pBest->iScore = iScore;
        pBest->iSlot = iSlot;
    }
}

}  // namespace

void _ReleaseAllPlayers(int bInitial)
{
    if (!bInitial)
        return;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        if (p->s8GEN_TEAMINX == STATS_TEAM_CREATED || p->s8GEN_TEAMINX >= DRAFT_CLUB_CNT)
            continue;
        Stats_SetTeam(p, STATS_TEAM_FREE_AGENT);
        // With everyone in the minors, the clubs' counts of major leaguers start again from the
        // picks alone.
        Stats_SendToMinors(p);
    }
}

int _CycleDraftTeamInx()
{
    _tDraftInfo* d = _pDraftInfo;
    if (d == nullptr)
        return 0;
    int bNewRound = 0;
    // Draft_Start sets the place to 30, so the first call already overflows here and opens round 1
    // from round 0.
    if (++d->iDraftTeamInx >= DRAFT_CLUB_CNT)
    {
        d->iDraftTeamInx = 0;
        ++d->iDraftRound;
        if (d->iDraftRound > DRAFT_MAX_ROUNDS)
            return 0;
        // A season's draft of 25 rounds passes here too: the step after its last pick reaches
        // round 26 before _NextDraft sets the round back.
        if (d->iDraftRound == DRAFT_MINOR_FIRST_ROUND)
            Finance_ZeroUndraftedSalaries();
        // The row must be filled before the current club is read from it below.
        _OrderNewRound(d);
        bNewRound = 1;
    }
    // A round counter outside 1..35 has no order row.
    if (d->iDraftRound < 1 || d->iDraftRound > DRAFT_MAX_ROUNDS)
        return 0;
    d->iCurrentTeam = d->aiDraftOrderTab[d->iDraftRound - 1][d->iDraftTeamInx];
    Season_SetCurrentTeam(0, d->iCurrentTeam);
    return bNewRound;
}

int _NextDraft(dmvSymbolType iCurrentScreen)
{
    _tDraftInfo* d = _pDraftInfo;
    if (d == nullptr)
        return 0;
    int iLastRound = DRAFT_SEASON_ROUNDS;
    dmvSymbolType iSummary = dmvsym_Season_Draft_Menu;
    dmvSymbolType iPick = dmvsym_Season_UserDraft_Menu;
    if (Franchise_IsFranchiseMode())
    {
        iSummary = dmvsym_Franchise_Draft_Summary_Menu;
        if (Franchise_IsFirstYear())
        {
            iLastRound = DRAFT_FRANCHISE_ROUNDS;
            iPick = dmvsym_Franchise_Draft_Menu;
        }
        else
        {
            iLastRound = DRAFT_ROOKIE_ROUNDS;
            iPick = dmvsym_Franchise_RookieDraft_Menu;
        }
    }
    // A complete draft stays complete: a further call would pick again in the last round.
    if (!d->bDraftComplete)
        (void)_CycleDraftTeamInx();

    bool bDone = false;
    dmvSymbolType iTarget = iPick;
    // The end shows only on the step after the last pick. A rookie draft has 5 x 30 = 150 picks,
    // and call 151 reaches round 6, goes back to 5 and sets the flag.
    if (d->bDraftComplete || d->iDraftRound > iLastRound)
    {
        d->iDraftRound = iLastRound;
        d->bDraftComplete = 1;
        bDone = true;
        iTarget = iSummary;
    }
    else if (d->iAutoDraft || Season_GetPlayerInxForTeam(d->iCurrentTeam) < 0)
        iTarget = iSummary;

    if (iTarget == iCurrentScreen)
        return bDone ? 1 : 0;
    // Going from the summary to the pick screen, this only answers 1 and forces no menu. The
    // summary itself is reached by the previous-page marker and not by its own symbol.
    if (iCurrentScreen == iSummary && iTarget == iPick)
        return 1;
    (void)DMV_ForceMenuToMarker(nullptr, iTarget == iSummary ? dmvsym_PreviousPage : iTarget);
    return 1;
}

int _AddAPlayer(int iTeamInx, int iDraftSlotInx, Stats_tDBForm* pStats)
{
    (void)iDraftSlotInx;  // the screens' slot; the pick is recorded the same for every slot
    _tDraftInfo* d = _pDraftInfo;
    if (d == nullptr || pStats == nullptr)
        return 0;
    // Every refusal comes before the first change to the player or the budget, so an answer of 0
    // leaves both as they were.
    if (!_IsClub(iTeamInx) || d->iDraftRound < 1 || d->iDraftRound > DRAFT_MAX_ROUNDS)
    {
        DIAG("draft: no pick for club %d in round %d", iTeamInx, d->iDraftRound);
        return 0;
    }
    Stats_tDBForm** aRow = d->aDraftPickTab[d->iDraftRound - 1];
    int iPlace = 0;
    // The place is the first empty entry, not iDraftTeamInx. When a club ends its turn without a
    // pick, the later picks of the round move up one place.
    while (iPlace < DRAFT_CLUB_CNT && aRow[iPlace] != nullptr)
        ++iPlace;
    if (iPlace == DRAFT_CLUB_CNT)
    {
        DIAG("draft: round %d already holds %d picks; club %d's pick is refused", d->iDraftRound,
             DRAFT_CLUB_CNT, iTeamInx);
        return 0;
    }
    pStats->s8GEN_YEARS_TEAM = 0;
    Stats_SetTeam(pStats, iTeamInx);
    // 1 stands for the majors here, whereas the search key in _CountOnClub takes 1 for the minors.
    pStats->s8GEN_LEAGUE_DESIGNATION = static_cast<int8_t>(!_InMinorDraft() && d->bInitial ? 1 : 0);
    // This runs in a rookie draft as well, where the budgets begin at 0 and fall below it;
    // Draft_CompDraftAPlayer reads them only in an initial draft.
    if (Finance_GetFinanceMode())
        d->aBudgetRemaining[iTeamInx] -= pStats->s16GEN_SALARY;
    aRow[iPlace] = pStats;
    return 1;
}

int _SlotAvailableCnt(int iTeamInx, int iDraftSlotInx)
{
    if (iDraftSlotInx < 0 || iDraftSlotInx >= DRAFT_SLOT_CNT)
        return 0;
    const Draft_tDraftSlot& slot = _aDraftSlotTab[iDraftSlotInx];
    const bool bMinors = _InMinorDraft() != 0;
    const int iLimit = bMinors ? DRAFT_MINOR_SLOT_LIMIT : slot.iCount;
    // May be negative when the club holds more than the limit, so callers should test for less
    // than 1 and not for 0.
    return iLimit - _CountOnClub(iTeamInx, slot, bMinors);
}

int _HolesinTeam(int iTeamIndex)
{
    // Counts major leaguers only, in table order: a club with slots 0 to 3 filled but no shortstop
    // gets 4, whatever its pitching lacks.
    for (int iSlot = 0; iSlot < DRAFT_COMP_SLOT_CNT; ++iSlot)
        if (_CountOnClub(iTeamIndex, _aDraftSlotTab[iSlot], false) < _aDraftSlotTab[iSlot].iMin)
            return iSlot;
    return -1;
}

int _InMinorDraft()
{
    const _tDraftInfo* d = _pDraftInfo;
    if (d == nullptr)
        return 0;
    return d->iMinorLeagueDraftRnd >= 0 || d->iDraftRound >= DRAFT_MINOR_FIRST_ROUND ? 1 : 0;
}

}  // namespace draft

using namespace draft;

// Hands out the table entry itself, so a change made through the pointer also changes the
// computer's limits and searches.
Draft_tDraftSlot* Draft_GetDraftSlot(int iPosIndex)
{
    return iPosIndex >= 0 && iPosIndex < DRAFT_SLOT_CNT ? &_aDraftSlotTab[iPosIndex] : nullptr;
}

void Draft_Start(int bInitial)
{
    _ReleaseAllPlayers(bInitial);
    // The mark goes below the draft's block, so popping it releases the block. The failure path
    // further down pops it too, to keep marks and pops paired.
    if (Mem_PushHeapFunc() < 0)
    {
        DIAG("draft: no heap mark for the draft");
        return;
    }
    _pDraftInfo = static_cast<_tDraftInfo*>(Mem_Alloc("Draft Data", sizeof(_tDraftInfo)));
    if (_pDraftInfo == nullptr)
    {
        DIAG("draft: no room for the draft's %zu bytes", sizeof(_tDraftInfo));
        (void)Mem_PopHeapFunc(-1);
        return;
    }
    _tDraftInfo* d = _pDraftInfo;
    std::memset(d, 0, sizeof(*d));
    d->bInitial = bInitial != 0 ? 1 : 0;
    d->iDraftSlotInx = 0;
    d->iDraftTeamInx = DRAFT_CLUB_CNT;  // the first step opens round 1
    d->iAutoDraft = 0;
    d->iDraftRound = 0;
    // Must be set after the clearing: a 0 would make _InMinorDraft answer 1 from the first round.
    d->iMinorLeagueDraftRnd = -1;
    d->bFirstDraftPick = 1;
    d->bMinorShown = 0;
    if (d->bInitial && Finance_GetFinanceMode())
    {
        Finance_CalculateRemainingBudgets(d->aBudgetRemaining);
        dialog_Start(dmvsym_Intro_InitialDraft, dmvsym_dialog_choice, nullptr);
    }
}

void Draft_End()
{
    if (_pDraftInfo == nullptr)
        return;
    if (Franchise_IsFranchiseMode())
        Franchise_FreeNonPlayers();
    if (!_pDraftInfo->bInitial && Finance_GetFinanceMode())
    {
        (void)Mem_PopHeapFunc(-1);
        // The pop released the block, so the pointer has to go as well; the functions here take
        // null to mean that no draft is open.
        _pDraftInfo = nullptr;
        return;
    }
    // The state stays allocated here, because the dialog's callback releases it when it closes.
    dialog_Start(dmvsym_Generic_VMU, dmvsym_dialog_vmu, _RebalanceTeams_DialogCallback);
}

void Draft_AbruptStop()
{
    _pDraftInfo = nullptr;
}

void Draft_CompDraftAPlayer(int iTeamInx)
{
    const _tDraftInfo* d = _pDraftInfo;
    if (d == nullptr || !_IsClub(iTeamInx))
        return;
    const int r = d->iDraftRound;
    int iCap = DRAFT_NO_SALARY_CAP;
    if (d->bInitial && Finance_GetFinanceMode())
    {
        // Keep at least one point a round for the rounds still to come up to 25; the first 15
        // rounds spend at most half the budget on one player.
        const int iBudget = d->aBudgetRemaining[iTeamInx];
        // With a budget of 1000, round 6 allows 500 - 20 = 480 and round 20 allows 1000 - 6 = 994.
        // From round 27 on the reserve turns negative and raises the cap above the budget, but
        // undrafted salaries were set to 0 at round 26.
        iCap = r < DRAFT_HOLES_FIRST_ROUND ? static_cast<int>(0.5f * static_cast<float>(iBudget)) -
                                                 (DRAFT_MINOR_FIRST_ROUND - r)
                                           : iBudget - (DRAFT_MINOR_FIRST_ROUND - r);
    }
    // A rookie draft ends at round 5, so it never looks for holes.
    const int iHole = r < DRAFT_HOLES_FIRST_ROUND || _InMinorDraft() ? -1 : _HolesinTeam(iTeamInx);

    _tBestPick best;
    if (iHole >= 0)
        _TrySlot(d, iTeamInx, iHole, iCap, &best);
    // Without a hole, or when the hole had nobody to offer, every slot from the catchers on.
    if (best.pStats == nullptr)
        for (int iSlot = 0; iSlot < DRAFT_COMP_SLOT_CNT; ++iSlot)
            _TrySlot(d, iTeamInx, iSlot, iCap, &best);
    // When nobody qualified, nothing is recorded and the club's turn simply passes.
    if (best.pStats != nullptr)
        (void)_AddAPlayer(iTeamInx, best.iSlot, best.pStats);
}

Stats_tDBForm* Draft_GetDraftee(int iTeamDraftOrderIndex, int iDraftRound)
{
    if (_pDraftInfo == nullptr || iDraftRound < 1 || iDraftRound > DRAFT_MAX_ROUNDS ||
        !_IsClub(iTeamDraftOrderIndex))
        return nullptr;
    // The place counts recorded picks, so it matches the club's place in the round's order only
    // while no earlier club has gone without a pick.
    return _pDraftInfo->aDraftPickTab[iDraftRound - 1][iTeamDraftOrderIndex];
}

int Draft_IsInitial()
{
    return _pDraftInfo != nullptr ? _pDraftInfo->bInitial : 0;
}
