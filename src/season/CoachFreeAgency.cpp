// The coaches' free agency: free coaches sign in rounds of offers; the computer clubs offer for
// every post they lack, and a signing into a post filled meanwhile lapses.

#include <cstddef>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/movie/DMV.h"
#include "src/season/Coach.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/FranchiseServices.h"
#include "src/season/FreeAgency.h"
#include "src/season/Season.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"

// Runs the signing in rounds over one heap block: _StartCoachFADraft allocates it and sets the
// free coaches' asking terms, _EndCoachFARound gathers the computer's offers and signs the coaches
// they satisfy, and FA_EndCoachFreeAgency releases it. The best offer so far is kept in the
// coach's own salary, contract length and s8BEST_OFFER fields, so until he has a club those hold
// terms under discussion and not a contract.
_tFACoachInfo* _pFACoachInfo = nullptr;
char _cCurCoachType = 'F';

namespace
{
constexpr int kClubs = 30;
// Whether a full signing list has already said so (one line each).
bool _bRoundListFull = false;
bool _bAllListFull = false;
// Indexed by staff type, so the order must match the type constants: the offers search by this
// letter but look up filled posts by the index.
constexpr char _aCoachLetters[_kCoachTypeCnt] = {'H', 'B', 'P', 'M', 'S'};

template <class F>
void _ForEachCoach(const Stats_tAccessInfo* pCriteria, F f)
{
    for (Coach_tDBForm** pp = Coach_GetNextCoach(nullptr, pCriteria, 0); pp != nullptr;
         pp = Coach_GetNextCoach(pp, pCriteria, 0))
        f(*pp);
}

// The flag is reset along with the count, so that a later round that overflows is reported again.
void _ClearCoachSignees()
{
    _pFACoachInfo->iNumSignee = 0;
    _bRoundListFull = false;
    std::memset(_pFACoachInfo->pSignees, 0, sizeof(_pFACoachInfo->pSignees));
}

void _ClearAllCoachSignees()
{
    _pFACoachInfo->iNumAllSignee = 0;
    _bAllListFull = false;
    std::memset(_pFACoachInfo->pAllSignees, 0, sizeof(_pFACoachInfo->pAllSignees));
}

void _SetBudgets()
{
    Finance_CalculateRemainingBudgets(_pFACoachInfo->aBudgetRemaining);
}

void _EndOneCoachRound()
{
    // With auto-draft the rounds run in one go and the list is kept, so it ends up with the
    // signings of all of them.
    if (_pFACoachInfo->bAutoDraft == 0)
        _ClearCoachSignees();
    // Has to come before the walk below, which decides on the offers found in the records.
    _GenerateCoachAIOffers();
    _ForEachCoach(SearchCriteria_FreeCoaches2,
                  [](Coach_tDBForm* c)
                  {
                      if (c->s8BEST_OFFER < 0 || c->s8BEST_OFFER >= kClubs)
                          return;  // no offer (a club outside 0..29 is none)
                      const int Y = Coach_GetYearsWanted(c);
                      const int S = Coach_GetSalary(c);
                      // The offer must be worth at least his asking terms. At the wanted length
                      // the asked salary scores as itself, so the right side equals S.
                      if (_ScoreOfferCoach(c->s8GEN_CONTRACT_LENGTH, c->s8GEN_SALARY, Y) <
                          _ScoreOfferCoach(Y, S, Y))
                          return;
                      const int iType = _CoachTypeOfLetter(c->cGEN_IS_A_SCOUT);
                      // Another coach may have taken the post earlier in this same walk. This one
                      // then goes back to his asking terms, since a lapsed offer left in the
                      // record would go on competing with new ones.
                      if (Coach_GetCoach(c->s8BEST_OFFER, iType) != nullptr)
                      {
                          c->s8GEN_SALARY = static_cast<int8_t>(S);
                          c->s8YEARS_WANTED = static_cast<int8_t>(Y);
                          c->s8BEST_OFFER = -1;
                          return;
                      }
                      // Salary and length need no copying, because the winning offer was written
                      // straight into his record.
                      c->s8GEN_TEAMINX = c->s8BEST_OFFER;
                      _AddtoCoachSignees(c);
                  });
    // Works the budgets out afresh after the signings, replacing the figures from which the offers
    // were deducted.
    _SetBudgets();
    Link_FreeList(&_pFACoachInfo->lstOffers);
    ++_pFACoachInfo->iRound;
}
}  // namespace

// Values an offer by its money, less a tenth for each year short of the wanted length; extra years
// earn nothing. An offer of 12 that is two years short scores 12 * 0.8 = 9.6, cut to 9, and one
// more than nine years short scores 0.
int _ScoreOfferCoach(int iYears, int iMoney, int iYearsWanted)
{
    const int d = iYears - iYearsWanted;
    if (d < -9)
        return 0;
    if (d >= 0)
        return iMoney;
    return static_cast<int>(static_cast<float>(iMoney) * (1.0f + 0.1f * static_cast<float>(d)));
}

void _AddtoCoachSignees(Coach_tDBForm* pCoach)
{
    if (_pFACoachInfo == nullptr)
        return;
    // Each list has its own limit. A coach who no longer fits is still signed, because
    // _EndOneCoachRound has set his club already.
    if (_pFACoachInfo->iNumSignee < FA_MAX_SIGNEES)
        _pFACoachInfo->pSignees[_pFACoachInfo->iNumSignee++] = pCoach;
    else if (!_bRoundListFull)
    {
        _bRoundListFull = true;
        DIAG("coach free agency: the round's signing list is full; later signings go unlisted");
    }
    if (_pFACoachInfo->iNumAllSignee < FA_MAX_ALL_SIGNEES)
        _pFACoachInfo->pAllSignees[_pFACoachInfo->iNumAllSignee++] = pCoach;
    else if (!_bAllListFull)
    {
        _bAllListFull = true;
        DIAG("coach free agency: the signing list is full; later signings go unlisted");
    }
}

void _StartCoachFADraft()
{
    if (Mem_PushHeapFunc() < 0)
        return;
    _pFACoachInfo =
        static_cast<_tFACoachInfo*>(Mem_Alloc("Free Agent CoachData", sizeof(_tFACoachInfo)));
    if (_pFACoachInfo == nullptr)
    {
        (void)Mem_PopHeapFunc(-1);
        return;
    }
    std::memset(_pFACoachInfo, 0, sizeof(*_pFACoachInfo));
    Franchise_SetCoachAutoDraft(0);
    _ClearCoachSignees();
    _ClearAllCoachSignees();
    // Both roots are told where the link sits inside a _tOfferCoachLink. This has to follow the
    // memset, which would wipe them.
    Link_InitRoot(&_pFACoachInfo->lstOffers, offsetof(_tOfferCoachLink, _list_data));
    Link_InitRoot(&_pFACoachInfo->lstAllOffers, offsetof(_tOfferCoachLink, _list_data));
    _ForEachCoach(SearchCriteria_FreeCoaches2,
                  [](Coach_tDBForm* c)
                  {
                      // Two to five years. Length and salary start at the asking terms, so an
                      // offer must beat those to be recorded at all.
                      c->s8GEN_CONTRACT_LENGTH = static_cast<int8_t>(Rand_rand() % 4 + 2);
                      c->s8GEN_SALARY = static_cast<int8_t>(Coach_GetSalary(c));
                      c->s8BEST_OFFER = -1;
                      c->s8YEARS_WANTED = c->s8GEN_CONTRACT_LENGTH;
                  });
    _SetBudgets();
    _cCurCoachType = 'F';
}

// Makes one club's bid and records it only if it beats the standing one. For a salary of 10 the
// bid is 10 to 12: a 10 does not beat the asking terms, an 11 does, and a later 11 loses the tie
// to the earlier club.
void _FormulateCoachOffer(int iTeamIndex, Coach_tDBForm* pCoach)
{
    (void)Rand_rand();
    const int iMoney = Coach_GetSalary(pCoach) + Rand_rand() % 3;
    // Deducted even when the bid loses, until _EndOneCoachRound recalculates the budgets.
    _pFACoachInfo->aBudgetRemaining[iTeamIndex] -= iMoney;
    if (_ScoreOfferCoach(pCoach->s8YEARS_WANTED, iMoney, pCoach->s8YEARS_WANTED) >
        _ScoreOfferCoach(pCoach->s8GEN_CONTRACT_LENGTH, pCoach->s8GEN_SALARY,
                         pCoach->s8YEARS_WANTED))
    {
        pCoach->s8GEN_CONTRACT_LENGTH = pCoach->s8YEARS_WANTED;
        pCoach->s8GEN_SALARY = static_cast<int8_t>(iMoney);
        pCoach->s8BEST_OFFER = static_cast<int8_t>(iTeamIndex);
    }
}

void _GenerateCoachAIOffers()
{
    // Drawn once and shared by every club of the round: 1 to 9 in finance mode.
    const int iCap = Finance_GetFinanceMode() ? Rand_rand() % 9 + 1 : 999;
    const bool bScouting = Scout_IsScoutingOn() != 0;
    // Scouting alone limits the range to the scout, and coaching alone stops at the minors coach.
    // This relies on the scout being the last type.
    const int iFrom = bScouting && Coach_IsCoachingOn() == 0 ? _kScout : _kHeadCoach;
    const int iTo = bScouting ? _kScout : _kMinorsCoach;
    // Nobody signs or changes while the offers are made, so each kind's pick and each club's
    // filled posts are the same for every club of the round: found once.
    Coach_tDBForm* apPick[_kCoachTypeCnt] = {};
    for (int k = iFrom; k <= iTo; ++k)
    {
        SearchCriteria_FreeCoaches[1].nValue = static_cast<uint32_t>(_aCoachLetters[k]);
        int iBest = 0;
        // Takes the highest sum of ratings within the cap, the first one on a tie, or else the
        // first free coach whatever he costs. All the bidding clubs go for this one coach, so a
        // round brings computer offers to at most one coach of each kind.
        _ForEachCoach(SearchCriteria_FreeCoaches,
                      [&](Coach_tDBForm* c)
                      {
                          if (apPick[k] == nullptr)
                              apPick[k] = c;
                          const int iSum = c->s8COACH_PITCHRATING + c->s8COACH_HITRATING;
                          if (Coach_GetSalary(c) <= iCap && iSum > iBest)
                          {
                              iBest = iSum;
                              apPick[k] = c;
                          }
                      });
    }
    bool abFilled[kClubs][_kCoachTypeCnt] = {};
    for (int i = 0; i < Coach_GetCoachCnt(); ++i)
    {
        const Coach_tDBForm* c = Coach_GetCoachByInx(i);
        const int k = _CoachTypeOfLetter(c->cGEN_IS_A_SCOUT);
        // Free coaches and unknown letters have negative indexes and must be kept out of the
        // table.
        if (c->s8GEN_TEAMINX >= 0 && c->s8GEN_TEAMINX < kClubs && k >= 0)
            abFilled[c->s8GEN_TEAMINX][k] = true;
    }
    for (int t = 0; t < kClubs; ++t)
    {
        // A club with a season player is left to make its own offers unless auto-draft is on.
        if (Season_GetPlayerInxForTeam(t) >= 0 && _pFACoachInfo->bAutoDraft == 0)
            continue;
        for (int k = iFrom; k <= iTo; ++k)
            if (!abFilled[t][k] && apPick[k] != nullptr)
                _FormulateCoachOffer(t, apPick[k]);
    }
}

void _EndCoachFARound()
{
    if (_pFACoachInfo == nullptr)
        return;
    // Runs at least one round; with auto-draft it repeats until iRound, raised by each pass,
    // reaches FA_COACH_ROUNDS.
    do
        _EndOneCoachRound();
    while (_pFACoachInfo->bAutoDraft != 0 && _pFACoachInfo->iRound < FA_COACH_ROUNDS);
    DMV_ForceMenuToMarker(nullptr, dmvsym_Franchise_CoachSigningsLog_Menu);
}

void FA_EndCoachFreeAgency()
{
    if (_pFACoachInfo == nullptr)
        return;
    (void)Mem_PopHeapFunc(-1);
    _pFACoachInfo = nullptr;
}

// Signs at the terms already in the record, raising salary and length to at least 1. It neither
// checks whether the post is open nor adds the coach to the signing lists.
void FA_SignCoach(Coach_tDBForm* pCoach, int iTeamIndex)
{
    if (pCoach == nullptr)
        return;
    pCoach->s8GEN_TEAMINX = static_cast<int8_t>(iTeamIndex);
    if (pCoach->s8GEN_SALARY < 1)
        pCoach->s8GEN_SALARY = 1;
    if (pCoach->s8GEN_CONTRACT_LENGTH < 1)
        pCoach->s8GEN_CONTRACT_LENGTH = 1;
}

int FA_GetAllCoachOffersMadeCnt()
{
    return _pFACoachInfo != nullptr ? Link_GetSize(&_pFACoachInfo->lstAllOffers) : 0;
}

// Adds up only the offers in lstOffers, which is emptied at the end of each round, so the sum then
// starts again from 0.
int FA_SumUserOffersToCoaches()
{
    if (_pFACoachInfo == nullptr)
        return 0;
    int iSum = 0;
    for (auto* p = static_cast<_tOfferCoachLink*>(Link_GetNext(&_pFACoachInfo->lstOffers, nullptr));
         p != nullptr;
         p = static_cast<_tOfferCoachLink*>(Link_GetNext(&_pFACoachInfo->lstOffers, p)))
        iSum += p->iBPOffered;
    return iSum;
}

Coach_tDBForm* FA_GetCoachSignee(int iNum)
{
    if (_pFACoachInfo == nullptr || iNum < 0 || iNum >= _pFACoachInfo->iNumSignee)
        return nullptr;
    return _pFACoachInfo->pSignees[iNum];
}

int FA_GetNumCoachSignees()
{
    return _pFACoachInfo != nullptr ? _pFACoachInfo->iNumSignee : 0;
}

char FA_GetCurCoachType()
{
    return _cCurCoachType;
}
