// franchise --draft (see FranchiseDraft.h).

#include "tools/franchise/FranchiseDraft.h"

#include <cstdio>

#include "platform/kernel/Diag.h"
#include "src/season/Draft.h"
#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/season/Season.h"
#include "src/season/Transactions.h"
#include "src/shell/NameGen.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

using namespace draft;

namespace
{
// The rookie class a year change leaves when the retirements fill the pool of non-players.
constexpr int _kRookieClass = 150;
// Upper bound on the frames given to the closing dialog, so that one which never closes cannot
// hang the tool.
constexpr int _kDialogFrames = 100;

const char* _ClubName(int t)
{
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(t);
    return pTeam != nullptr ? pTeam->aNAME : "?";
}

int _Count(const Stats_tAccessInfo* pList)
{
    return Stats_FindPlayerCnt(nullptr, pList, 0);
}

// The computer's slot 0..10 that selects the player (the slots' keys: the suggested role of a
// pitcher, the position of a fielder); -1 for a designated hitter.
int _SlotOf(const Stats_tDBForm* p)
{
    // Pitchers share position 1 and are split by suggested role: 'S' gives slot 8, 'C' slot 9 and
    // any other letter slot 10.
    if (p->s8GEN_POSITION == 1)
        return p->cPITCH_SUGGESTED_ROLE == 'S' ? 8 : (p->cPITCH_SUGGESTED_ROLE == 'C' ? 9 : 10);
    // Positions 2..9 map to slots 0..7, so position 6 becomes slot 4. Everything else gives -1,
    // which callers must not use as an array index.
    return p->s8GEN_POSITION >= 2 && p->s8GEN_POSITION <= 9 ? p->s8GEN_POSITION - 2 : -1;
}

// The non-players become generated rookies, as the off-season's rookie prompt makes them. While
// retirement leaves fewer than a class of them, this tool sets free agents aside (the first in
// database order) to make up the class.
void _MakeRookies()
{
    // Counted once and then kept up by hand in the loop, which stops as soon as the class is full.
    // With 120 non-players, 30 free agents are set aside; with 150 or more, none are.
    int nNone = _Count(SearchCriteria_NonPlayer);
    int nSetAside = 0;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllFreeAgents, 0);
         pp != nullptr && nNone < _kRookieClass;
         pp = Stats_FindNextPlayer(pp, SearchCriteria_AllFreeAgents, 0))
    {
        Stats_SetTeam(*pp, STATS_TEAM_NONE);
        ++nNone;
        ++nSetAside;
    }
    // The name lists are opened before the first player is generated and closed after the last,
    // since they are needed only in between.
    NameGen_LoadNames();
    int nMade = 0;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_NonPlayer, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_NonPlayer, 0))
    {
        LifeLine_GeneratePlayer(*pp, 1, 1);
        ++nMade;
    }
    NameGen_CloseNames();
    std::printf("rookies: %d generated (%d free agents set aside by this tool)\n", nMade,
                nSetAside);
}

void _PrintRound(int iRound)
{
    std::printf("round %d:\n", iRound);
    for (int i = 0; i < DRAFT_CLUB_CNT; ++i)
    {
        // A round's draftees are read in pick order, and the first empty place ends the list.
        Stats_tDBForm* p = Draft_GetDraftee(i, iRound);
        if (p == nullptr)
            break;
        const int iSlot = _SlotOf(p);
        // A designated hitter has slot -1; when no slot is found for him the line prints "DH".
        const Draft_tDraftSlot* s = Draft_GetDraftSlot(iSlot);
        std::printf("  %2d %-24.24s %-2s %-24.24s rating %3d salary %3d score %4d\n", i + 1,
                    _ClubName(p->s8GEN_TEAMINX), s != nullptr ? s->pName : "DH", p->aGEN_NAME,
                    p->s8GEN_RATING, p->s16GEN_SALARY,
                    Transactions_EvaluatePlayer(p, p->s8GEN_TEAMINX));
    }
}

// Every club's players by slot, majors then minors; answers the clubs over a slot's count (majors)
// or over 2 of a slot (minors).
int _PrintCounts(bool bCheckLimits)
{
    // Indexed by club, then 0 for majors and 1 for minors, then slot.
    int aaiCount[DRAFT_CLUB_CNT][2][DRAFT_COMP_SLOT_CNT] = {};
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        const Stats_tDBForm* p = *pp;
        const int iSlot = _SlotOf(p);
        // Players without a club and designated hitters are left out; the slot test also keeps -1
        // from being used as an index. A starter on club 4 with designation 1 adds to [4][0][8].
        if (p->s8GEN_TEAMINX >= 0 && p->s8GEN_TEAMINX < DRAFT_CLUB_CNT && iSlot >= 0)
            ++aaiCount[p->s8GEN_TEAMINX][p->s8GEN_LEAGUE_DESIGNATION >= 1 ? 0 : 1][iSlot];
    }
    std::printf("players by slot, majors | minors:\n  %-24s", "club");
    for (int k = 0; k < 2; ++k)
    {
        for (int s = 0; s < DRAFT_COMP_SLOT_CNT; ++s)
            std::printf(" %2s", Draft_GetDraftSlot(s)->pName);
        std::printf(k == 0 ? " |" : "\n");
    }
    int nOver = 0;
    for (int t = 0; t < DRAFT_CLUB_CNT; ++t)
    {
        bool bOver = false;
        std::printf("  %-24.24s", _ClubName(t));
        for (int k = 0; k < 2; ++k)
        {
            for (int s = 0; s < DRAFT_COMP_SLOT_CNT; ++s)
            {
                const int n = aaiCount[t][k][s];
                std::printf(" %2d", n);
                // Majors are held to the slot's own count, minors to the one common limit.
                // Reaching the limit is allowed; only exceeding it marks the club, and one slot is
                // enough.
                bOver =
                    bOver || n > (k == 0 ? Draft_GetDraftSlot(s)->iCount : DRAFT_MINOR_SLOT_LIMIT);
            }
            std::printf(k == 0 ? " |" : "");
        }
        // Without bCheckLimits the table is printed the same, but no club is marked and the answer
        // stays 0.
        std::printf("%s\n", bCheckLimits && bOver ? "  over" : "");
        nOver += bCheckLimits && bOver ? 1 : 0;
    }
    return nOver;
}

// Runs the draft state's closing dialog, if any, to its end.
void _CloseDraft()
{
    Draft_End();
    // The dialog is stepped by hand because no screen is running here; it stops when closed or
    // after _kDialogFrames.
    for (int i = 0; i < _kDialogFrames && !dialog_IsDialogClosed(); ++i)
        dialog_StepFrame();
    int nValid = 0;
    for (int t = 0; t < DRAFT_CLUB_CNT; ++t)
        nValid += Transactions_IsValidRoster(t) ? 1 : 0;
    // A state still held after the dialog is reported here, and the caller turns it into a failed
    // run.
    std::printf("draft closed%s; %d clubs with a valid roster, %d players not on a club\n",
                _pDraftInfo == nullptr ? "" : " (state STILL HELD)", nValid,
                _Count(SearchCriteria_AllFreeAgents) + _Count(SearchCriteria_NonPlayer));
}
}  // namespace

int FranchiseRun_Draft(bool bInitial)
{
    // The rookies have to be in the pool of non-players before the draft starts, as that is the
    // pool it draws from.
    if (!bInitial)
        _MakeRookies();
    Draft_Start(bInitial ? 1 : 0);
    if (_pDraftInfo == nullptr)
    {
        DIAG_FAIL("franchise: no room for the draft");
        return 1;
    }
    if (!dialog_IsDialogClosed())
        dialog_RudelyKill(0);  // the initial draft's introduction
    static const char* const apszOrders[4] = {"none", "random", "fixed", "serpentine"};
    const int iOrder = Season_GetDraftType();
    // An order outside 0..3 is printed as "none" instead of reading past the name table. The
    // rookie draft has only the one order, so the setting is not consulted.
    std::printf("%s draft: %s order, %d players in the pool\n", bInitial ? "initial" : "rookie",
                bInitial ? apszOrders[iOrder >= 0 && iOrder <= 3 ? iOrder : 0] : "by wins",
                _Count(bInitial ? SearchCriteria_AllFreeAgents : SearchCriteria_NonPlayer));

    // As the summary screen runs it: the computer picks for every club, one pick a frame.
    const dmvSymbolType iSummary = dmvsym_Franchise_Draft_Summary_Menu;
    // Both fields are set before the first _NextDraft, which brings the draft to the first club's
    // turn.
    _pDraftInfo->iAutoDraft = 1;
    _pDraftInfo->bFirstDraftPick = 0;
    (void)_NextDraft(iSummary);
    bool bDone = false;
    // One pass is one pick, so rounds times clubs covers the longest draft. The bound only ends a
    // draft that never reports itself done.
    for (int iGuard = 0; !bDone && iGuard <= DRAFT_MAX_ROUNDS * DRAFT_CLUB_CNT; ++iGuard)
    {
        // Kept from before the pick, because _NextDraft may already have moved on to the next
        // round when the finished one is printed.
        const int iRound = _pDraftInfo->iDraftRound;
        Draft_CompDraftAPlayer(_pDraftInfo->iCurrentTeam);
        bDone = _NextDraft(iSummary) != 0;
        // The last round is caught by bDone, since the round number need not change when the draft
        // ends.
        if (bDone || _pDraftInfo->iDraftRound != iRound)
            _PrintRound(iRound);
    }
    // Copied while the draft state is held; _CloseDraft is expected to release it.
    const int iRounds = _pDraftInfo->iDraftRound;
    int aiPicks[DRAFT_CLUB_CNT] = {};
    int nPicks = 0;
    // Rounds count from 1 and places in a round from 0. Picks are credited to the club the player
    // now belongs to, not to his place in the round.
    for (int r = 1; r <= iRounds; ++r)
        for (int i = 0; i < DRAFT_CLUB_CNT; ++i)
            if (const Stats_tDBForm* p = Draft_GetDraftee(i, r);
                p != nullptr && p->s8GEN_TEAMINX >= 0 && p->s8GEN_TEAMINX < DRAFT_CLUB_CNT)
            {
                ++aiPicks[p->s8GEN_TEAMINX];
                ++nPicks;
            }
    int nShort = 0;
    // A club that made a pick in every round has exactly iRounds of them, so anything less means
    // it missed one.
    for (const int n : aiPicks)
        nShort += n < iRounds ? 1 : 0;
    // Slot limits are checked for the initial draft only, where the whole roster comes from the
    // draft.
    const int nOver = _PrintCounts(bInitial);
    std::printf("draft %s: %d rounds, %d picks, %d clubs with fewer picks than rounds, %d clubs "
                "over a slot limit\n",
                bDone && _pDraftInfo->bDraftComplete ? "complete" : "NOT complete", iRounds, nPicks,
                nShort, nOver);
    // A rookie draft passes just by finishing; short clubs are printed but do not fail it.
    const bool bGood = bDone && (!bInitial || (nShort == 0 && nOver == 0));
    // Comes after the last reading of the draft state and before the final test, which expects the
    // pointer to be null.
    _CloseDraft();
    return bGood && _pDraftInfo == nullptr ? 0 : 1;
}
