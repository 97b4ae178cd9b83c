// The coach draft: the rounds and their club orders, the computer's picks and the dialog that
// paces them.

#include "src/season/CoachDraft.h"

#include <cstdio>
#include <cstring>

#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/season/Coach.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/FranchiseServices.h"
#include "src/stats/StatsTeamDB.h"

// Keeps the whole draft in one heap block, whose pointer also tells whether a draft is running.
// _InitCoachDraft must come first; after it, the dialog callback lets _CycleDraftTeamInx find the
// next club and _AI_DraftCoach sign a coach for it, until the round reaches COACH_DRAFT_END_ROUND
// and _EndCoachDraft releases the block. On the user's own turn the dialog closes instead, unless
// auto-draft is on.
_tDraftInfo* _pDraftInfo = nullptr;
int _bCanCompute = 0;

namespace
{
// The last computer pick and its club, named by the dialog's text.
Coach_tDBForm* _pLastPick = nullptr;
int _iLastPickTeam = -1;

// The scout depends on the scouting switch and every other staff type on the coaching switch.
bool _TypeInPlay(int iType)
{
    return iType == _kScout ? Scout_IsScoutingOn() != 0 : Coach_IsCoachingOn() != 0;
}

// A fresh fraction 0 <= r < 1.
float _Fraction()
{
    return static_cast<float>(static_cast<double>(Rand_rand()) / 2147483648.0);
}

// Draws the order of a round: from a random start, a random step 1..29 through the clubs
// modulo 31, passing over 30; since 31 is prime the walk meets every club once.
void _DrawOrder(int* aiOrder)
{
    int iStart = static_cast<int>(30.0f * _Fraction());
    const int iStep = static_cast<int>(1.0f + 29.0f * _Fraction());
    for (int i = 0; i < COACH_DRAFT_CLUBS; ++i)
    {
        aiOrder[i] = iStart;
        iStart += iStep;
        // 30 is no club, so the walk steps on from it at once, while a number above 30 wraps by
        // 31. With a step of 5, 28 goes to 33 and then 2, and 25 goes to 30, then 35, then 4.
        while (iStart >= 30)
            iStart = iStart > 30 ? iStart - 31 : iStart + iStep;
    }
}

bool _IsHumanClub(int iTeam)
{
    return Franchise_IsFranchiseMode() && iTeam == Franchise_GetTeam();
}
}  // namespace

int _CoachDraftOpenTypes(int iTeam)
{
    int iOpen = 0;
    for (int iType = 0; iType < _kCoachTypeCnt; ++iType)
        if (_TypeInPlay(iType) && Coach_GetCoach(iTeam, iType) == nullptr)
            iOpen |= 1 << iType;
    return iOpen;
}

bool _InitCoachDraft()
{
    // The mark is set before the allocation so that popping it gives the block back. A failure
    // after this point has to pop it again.
    if (Mem_PushHeapFunc() < 0)
        return false;
    _pDraftInfo = static_cast<_tDraftInfo*>(Mem_Alloc("Coach Draft Data", sizeof(_tDraftInfo)));
    if (_pDraftInfo == nullptr)
    {
        (void)Mem_PopHeapFunc(-1);
        return false;
    }
    std::memset(_pDraftInfo, 0, sizeof(*_pDraftInfo));
    _pDraftInfo->iDraftTeamInx = COACH_DRAFT_CLUBS;  // the first step opens the first round
    _pDraftInfo->iAutoDraft = 0;
    _pDraftInfo->bInitial = Franchise_IsFirstYear();
    const bool bCoaching = Coach_IsCoachingOn() != 0;
    const bool bScouting = Scout_IsScoutingOn() != 0;
    // Holds the round before the first one, since the first step adds 1: from 0 the rounds 1 to 5
    // are played, from 1 the rounds 2 to 5, and from 4 just round 5.
    _pDraftInfo->iDraftRound = bCoaching ? (bScouting ? 0 : 1) : 4;
    _pDraftInfo->iCurrentTeam = -1;
    _bCanCompute = 1;
    _pLastPick = nullptr;
    _iLastPickTeam = -1;

    // In the first year every coach is free before the slots are read.
    if (_pDraftInfo->bInitial)
        for (int i = 0; i < Coach_GetCoachCnt(); ++i)
            Coach_GetCoachByInx(i)->s8GEN_TEAMINX = -1;
    const int iUser = Franchise_GetTeam();
    for (int iType = 0; iType < _kCoachTypeCnt; ++iType)
    {
        Coach_tDraftSlot* s = Coach_GetDraftSlot(iType);
        if (!_TypeInPlay(iType))
            s->pCoach = Coach_GetAverageCoach();  // not drafted: counts as filled
        else
            s->pCoach = _pDraftInfo->bInitial ? nullptr : Coach_GetCoach(iUser, iType);
    }
    return true;
}

void _EndCoachDraft()
{
    // Without this test a second call would pop a heap mark that is not the draft's.
    if (_pDraftInfo == nullptr)
        return;
    _pDraftInfo = nullptr;
    (void)Mem_PopHeapFunc(-1);
}

void _CycleDraftTeamInx()
{
    _tDraftInfo* d = _pDraftInfo;
    if (d == nullptr)
        return;
    // At most one pass over every place of the remaining rounds.
    for (int iGuard = 0; iGuard <= COACH_DRAFT_END_ROUND * COACH_DRAFT_CLUBS; ++iGuard)
    {
        if (d->iDraftRound >= COACH_DRAFT_END_ROUND)
            return;
        if (++d->iDraftTeamInx >= COACH_DRAFT_CLUBS)
        {
            d->iDraftTeamInx = 0;
            // The end test stands between raising the round and drawing its order, because round 6
            // has no row in aiDraftOrderTab.
            if (++d->iDraftRound >= COACH_DRAFT_END_ROUND)
                return;
            _DrawOrder(d->aiDraftOrderTab[d->iDraftRound - 1]);
        }
        d->iCurrentTeam = d->aiDraftOrderTab[d->iDraftRound - 1][d->iDraftTeamInx];
        if (d->bInitial || _CoachDraftOpenTypes(d->iCurrentTeam) != 0)
            return;
    }
}

// Compares the candidates of all open types with one another, so the best rated coach decides
// which post the club fills now. The turn is not moved on here; that is left to
// _CycleDraftTeamInx.
Coach_tDBForm* _AI_DraftCoach()
{
    if (_pDraftInfo == nullptr)
        return nullptr;
    const int iTeam = _pDraftInfo->iCurrentTeam;
    const int iOpen = _CoachDraftOpenTypes(iTeam);
    if (iOpen == 0)
        return nullptr;
    // Drawn anew for each pick: Rand_rand() % 26 is 0 to 25, hence 5 to 30.
    const int iBudget = Finance_GetFinanceMode() ? Rand_rand() % 26 + 5 : 999;
    Coach_tDBForm* pFallback = nullptr;
    Coach_tDBForm* pBest = nullptr;
    int iBest = 0;
    for (int iType = 0; iType < _kCoachTypeCnt; ++iType)
    {
        if ((iOpen & (1 << iType)) == 0)
            continue;
        // Narrows the shared free-coach list to this type, which must happen before the walk
        // begins.
        SearchCriteria_FreeCoaches[1].nValue =
            static_cast<uint32_t>(Coach_GetDraftSlot(iType)->iValue);
        for (Coach_tDBForm** pp = Coach_GetNextCoach(nullptr, SearchCriteria_FreeCoaches, 0);
             pp != nullptr; pp = Coach_GetNextCoach(pp, SearchCriteria_FreeCoaches, 0))
        {
            // Remembered before the salary test, so that a club that can afford nobody still gets
            // a coach.
            if (pFallback == nullptr)
                pFallback = *pp;
            if (Coach_GetSalary(*pp) > iBudget)
                continue;
            const int iRating = _GetCoachRating(*pp);
            // The null test admits the first affordable coach whatever his rating, and the strict
            // comparison keeps the earlier one on a tie.
            if (pBest == nullptr || iRating > iBest)
            {
                pBest = *pp;
                iBest = iRating;
            }
        }
    }
    Coach_tDBForm* pPick = pBest != nullptr ? pBest : pFallback;
    if (pPick == nullptr)
        return nullptr;
    // The user's slot that fills is the one of the pick's own type.
    _coachRecordsGuru.iDraftSlotInx = _CoachTypeOfLetter(pPick->cGEN_IS_A_SCOUT);
    Coach_SignCoach(pPick, iTeam);
    return pPick;
}

// Works as a handshake: a pick clears _bCanCompute, and the next one waits until the dialog has
// asked for the text that names it.
void _AI_Selection_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int,
                                  char* pText)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        if (pText == nullptr)
            return;
        const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(_iLastPickTeam);
        const Coach_tDraftSlot* s =
            _pLastPick != nullptr
                ? Coach_GetDraftSlot(_CoachTypeOfLetter(_pLastPick->cGEN_IS_A_SCOUT))
                : nullptr;
        // The precisions limit how many characters are read from the two name fields, so they need
        // no terminator within that length.
        if (t != nullptr && s != nullptr)
            std::snprintf(pText, COACH_REPORT_TEXT_MAX, "%.16s have drafted %s %.18s", t->aNAME,
                          s->pName, _pLastPick->aGEN_NAME);
        else
            std::snprintf(pText, COACH_REPORT_TEXT_MAX, " ");
        _bCanCompute = 1;
        return;
    }
    if (msg != Dialog_kMessage_StartOfFrame || _pDraftInfo == nullptr || !_bCanCompute)
        return;
    // The timer falls from 0 to -1, which lets the pick happen, and the 1 added after the pick
    // brings it back to 0.
    _pDraftInfo->iGenUseTimer -= 1.0f;
    if (_pDraftInfo->iGenUseTimer > 0.0f)
        return;
    _CycleDraftTeamInx();
    if (_pDraftInfo->iDraftRound >= COACH_DRAFT_END_ROUND)
    {
        // Copied first, because _EndCoachDraft sets _pDraftInfo to null.
        const bool bFirstYear = _pDraftInfo->bInitial != 0;
        _EndCoachDraft();
        _pLastPick = nullptr;
        if (bFirstYear)
            Franchise_GotoScreenAfterCoaches();
        else
            Franchise_GotoPlayerProgressScreen();
        dialog_Kill(0);
        return;
    }
    // The turn already stands on the user's club when the dialog closes. The next counted update
    // moves past it, so his pick belongs in between.
    if (_IsHumanClub(_pDraftInfo->iCurrentTeam) && !_pDraftInfo->iAutoDraft)
    {
        dialog_Kill(0);
        return;
    }
    _iLastPickTeam = _pDraftInfo->iCurrentTeam;
    // Null when the club lacks nobody or no coach is free; the text is then a single blank.
    _pLastPick = _AI_DraftCoach();
    _bCanCompute = 0;
    _pDraftInfo->iGenUseTimer += 1.0f;
}
