// The players' free agency: the demand each free agent draws from his own record, the rounds of
// offers and decisions, and the single signing, negotiating and re-signing operations.

#include "src/season/FreeAgency.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/SHeap.h"
#include "src/movie/DMV.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/season/ManagerAI.h"
#include "src/season/Minors.h"
#include "src/season/RosterServices.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonRoster.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

_tFAInfo* _pFAInfo = nullptr;
_tFAOfferTree* _pRoot = nullptr;
int _iNumUserOffersPending = 0;
_tResignInfo* _pResignInfo = nullptr;

namespace
{
constexpr int kClubs = 30;
// Whether a full signing list has already said so (one line each).
bool _bRoundListFull = false;
bool _bAllListFull = false;
constexpr float kUnit = 4.6566082e-10f;  // just under 2^-31: rand x this stays below 1

constexpr int _aRatingGroupCutoffs[6] = {50, 70, 80, 90, 95, 100};
constexpr int _aAgeGroupCutoffs[5] = {24, 29, 33, 37, 44};
constexpr float _aMoneyMult[5][2] = {
    {0.8f, 1.0f}, {0.9f, 1.05f}, {0.95f, 1.15f}, {0.9f, 1.1f}, {0.8f, 1.0f}};
constexpr float _aAsksForMult[5][2] = {
    {1.0f, 1.2f}, {1.05f, 1.25f}, {1.1f, 1.25f}, {1.05f, 1.2f}, {1.0f, 1.15f}};
// Cumulative percentages by rating group and age group; column y stands for y + 1 years.
constexpr int _aYearsWanted[6][5][7] = {
    {{0, 10, 95, 100}, {0, 10, 90, 100}, {0, 10, 85, 100}, {10, 65, 100}, {40, 90, 100}},
    {{0, 15, 95, 100}, {0, 15, 90, 100}, {0, 10, 80, 100}, {5, 45, 95, 100}, {25, 85, 100}},
    {{0, 20, 95, 100}, {0, 10, 85, 100}, {0, 10, 75, 100}, {0, 25, 85, 100}, {15, 50, 100}},
    {{0, 25, 95, 100}, {0, 10, 80, 100}, {0, 10, 60, 90, 100}, {0, 25, 85, 100}, {0, 40, 90, 100}},
    {{0, 25, 95, 100},
     {0, 15, 75, 90, 100},
     {0, 5, 50, 75, 95, 100},
     {0, 15, 75, 100},
     {0, 45, 95, 100}},
    {{0, 25, 95, 100},
     {0, 15, 65, 90, 100},
     {0, 20, 60, 80, 90, 100},
     {0, 10, 60, 95, 100},
     {0, 35, 85, 100}},
};
// The share of an offer's money lost for d = -6..+6 years against those wanted (column d + 6).
constexpr float _aYearsPenalty[5][13] = {
    {0, 0, 0, 0.5f, 0.25f, 0.15f, 0, 0.35f, 0.5f, 0.75f, 1.0f, 1.25f, 0},
    {0, 0, 0.75f, 0.6f, 0.45f, 0.15f, 0, 0.1f, 0.25f, 0.35f, 0.5f, 0.65f, 0},
    {1.0f, 0.9f, 0.8f, 0.7f, 0.5f, 0.25f, 0, 0, 0.1f, 0.15f, 0.25f, 0.35f, 0},
    {0, 0, 0.5f, 0.4f, 0.3f, 0.2f, 0, 0, 0, 0.1f, 0.15f, 0.2f, 0.25f},
    {0, 0, 0, 0.45f, 0.35f, 0.25f, 0, 0, 0, 0, 0.1f, 0.15f, 0.2f},
};

bool _IsClub(int t)
{
    return t >= 0 && t < kClubs;
}

// The first draw of the generator seeded with the player's own fields; the generator then goes
// on from the clock.
int _PlayerDraw(const Stats_tDBForm* p)
{
    Rand_srand(static_cast<uint32_t>(p->s16STAT_G + p->s8RUNNING_SPEED * p->s8GEN_AGE));
    const int r = Rand_rand();
    Rand_srand(psGetRandomSeed());
    return r;
}

float _Unit(int r)
{
    return static_cast<float>(r) * kUnit;
}

int _Worth(const Stats_tDBForm* p)
{
    return Finance_EvaluatePlayerWorth(p);
}

int _RemainingBudget(int t)
{
    return Finance_CalculateRemainingBudget(Stats_TeamDB_GetTeam(t));
}

int _Count(const Stats_tAccessInfo* pCriteria)
{
    int n = 0;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pCriteria, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pCriteria, 0))
        ++n;
    return n;
}

template <class F>
void _ForEach(const Stats_tAccessInfo* pCriteria, F f)
{
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pCriteria, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pCriteria, 0))
        if (!f(*pp))
            return;
}

// The free agents at a position: pitchers by role (1 starter, 2 reliever, 3 closer), others by
// fielding position.
Stats_tAccessInfo* _GetFreeSearchCriteria(int iPos)
{
    if (iPos == StatsCalc_kSP || iPos == StatsCalc_kRP || iPos == StatsCalc_kCloser)
    {
        SearchCriteria_FreePitchers[1].nValue =
            iPos == StatsCalc_kSP ? 1u : (iPos == StatsCalc_kRP ? 2u : 3u);
        return SearchCriteria_FreePitchers;
    }
    SearchCriteria_FreeSearchCriteria[1].nValue = static_cast<uint32_t>(iPos);
    return SearchCriteria_FreeSearchCriteria;
}

void _ClearSignees()
{
    _pFAInfo->iNumSignee = 0;
    _bRoundListFull = false;
    std::memset(_pFAInfo->pSignees, 0, sizeof(_pFAInfo->pSignees));
}

void _ClearAllSignees()
{
    _pFAInfo->iNumAllSignee = 0;
    _bAllListFull = false;
    std::memset(_pFAInfo->pAllSignees, 0, sizeof(_pFAInfo->pAllSignees));
}

// Loyalties of a signing: a fresh start at the start of a season, less during one; long and rich
// contracts please him more.
void _SignStepLoyalties(Stats_tDBForm* p)
{
    if (Season_IsStartSeason())
    {
        p->s8GEN_YEARS_TEAM = 0;
        p->s8GEN_LOYALTY_TO_TEAM = static_cast<int8_t>(Rand_rand() % 10 + 11);
        p->s8GEN_LOYALTY_TO_PLAYER = static_cast<int8_t>(Rand_rand() % 11);
    }
    else
    {
        p->s8GEN_YEARS_TEAM = -1;
        p->s8GEN_LOYALTY_TO_TEAM = static_cast<int8_t>(Rand_rand() % 10 + 1);
        p->s8GEN_LOYALTY_TO_PLAYER = static_cast<int8_t>(Rand_rand() % 6);
    }
}

void _SignStepContract(Stats_tDBForm* p)
{
    if (p->s8GEN_CONTRACT_LENGTH >= 4)
        p->s8GEN_LOYALTY_TO_PLAYER = static_cast<int8_t>(Stats_LoyaltyCheckBounds(
            p->s8GEN_LOYALTY_TO_PLAYER + 3 * (p->s8GEN_CONTRACT_LENGTH - 3)));
    if (p->s16GEN_SALARY >= 50)
        p->s8GEN_LOYALTY_TO_PLAYER =
            static_cast<int8_t>(Stats_LoyaltyCheckBounds(p->s8GEN_LOYALTY_TO_PLAYER + 5));
}

// A draft signing with the club of his best offer.
void _SignWithBestOffer(Stats_tDBForm* p)
{
    p->s8GEN_TEAMINX = p->s8TEMP1;
    _SignStepLoyalties(p);
    _SignStepContract(p);
    p->s8GEN_LEAGUE_DESIGNATION = 1;
    _AddtoSignees(p);
}

// The final pass: every tree player still without a club who holds an offer signs it; node
// first, then left, then right.
void _TakeBestOffers(_tFAOfferTree* pNode)
{
    if (pNode == nullptr)
        return;
    Stats_tDBForm* p = Stats_GetPlayerByID(pNode->iPlayerID);
    if (p != nullptr && p->s8GEN_TEAMINX < 0 && _IsClub(p->s8TEMP1))
        _SignWithBestOffer(p);
    _TakeBestOffers(pNode->pLeft);
    _TakeBestOffers(pNode->pRight);
}

// The need of a club: the skill (0 power, 1 hitting, 2 speed, 3 defence) in which the most
// clubs rate above it, the lowest on ties; -1 when fewer than 10 clubs beat it in every skill.
int _ClubNeed(int t, const int aRatings[4][kClubs])
{
    int iNeed = -1, iMost = -1;
    for (int k = 0; k < 4; ++k)
    {
        int n = 0;
        for (int o = 0; o < kClubs; ++o)
            n += aRatings[k][o] > aRatings[k][t] ? 1 : 0;
        if (n > iMost)
        {
            iMost = n;
            iNeed = k;
        }
    }
    return iMost < 10 ? -1 : iNeed;
}

// Whether the player is worth a look for the club's need (its average A); need -1 takes all.
bool _PassesNeed(Stats_tDBForm* p, int iNeed, int A)
{
    switch (iNeed)
    {
    case 0: return !(0.7 * p->s8HITTING_POWER_RHP + 0.3 * p->s8HITTING_POWER_LHP + 5 < A);
    case 1: return !(0.7 * p->s8HITTING_RHP + 0.3 * p->s8HITTING_LHP + 5 < A);
    case 2: return !(p->s8RUNNING_SPEED + 5 < A);
    case 3: return !(StatsCalc_CalculateDefensiveRating(p) + 5 < A);
    default: return true;
    }
}

int _ClubOfUser()
{
    return Franchise_GetTeam();
}
}  // namespace

// ---- demand ----

int _GetRatingGroup(Stats_tDBForm* pStats)
{
    const int R = Lifeline_GetRating(pStats);
    for (int i = 0; i < 6; ++i)
        if (_aRatingGroupCutoffs[i] >= R)
            return i;
    return 0;
}

int _GetAgeGroup(Stats_tDBForm* pStats)
{
    for (int i = 0; i < 5; ++i)
        if (_aAgeGroupCutoffs[i] >= pStats->s8GEN_AGE)
            return i;
    return 0;
}

int _FindYearsWanted(Stats_tDBForm* pStats)
{
    const int r = _PlayerDraw(pStats);
    const int* aRow = _aYearsWanted[_GetRatingGroup(pStats)][_GetAgeGroup(pStats)];
    for (int y = 0; y < 7; ++y)
        if (r % 100 < aRow[y])
            return y + 1;
    return 0;
}

int _FindMoneyWanted(Stats_tDBForm* pStats, int)
{
    const float u = _Unit(_PlayerDraw(pStats));
    const float* m = _aMoneyMult[_GetAgeGroup(pStats)];
    int iMoney = static_cast<int>(static_cast<float>(_Worth(pStats)) * (m[0] + (m[1] - m[0]) * u));
    if (_pResignInfo != nullptr && _pResignInfo->bResign != 0)
    {
        const int L = pStats->s8GEN_LOYALTY_TO_TEAM;
        iMoney = L >= 0 ? static_cast<int>(iMoney * (1.0 - L / 400.0))
                        : static_cast<int>(iMoney * (1.0 - L / 200.0));
    }
    return iMoney <= 0 ? 1 : iMoney;
}

float _GetAskForFactor(Stats_tDBForm* pStats)
{
    const float u = _Unit(_PlayerDraw(pStats));
    const float* m = _aAsksForMult[_GetAgeGroup(pStats)];
    return m[0] + (m[1] - m[0]) * u;
}

int _ScoreOffer(int iYears, int iMoney, int iYearsWanted, Stats_tDBForm* pStats)
{
    const int d = iYears - iYearsWanted;
    if (d < -6 || d > 6)
        return 0;
    if (d == 0)
        return iMoney;
    return static_cast<int>(static_cast<float>(iMoney) /
                            (1.0f + _aYearsPenalty[_GetAgeGroup(pStats)][d + 6]));
}

float _GaussianRandNum()
{
    float x = 0.0f, s = 0.0f;
    do
    {
        x = 2.0f * static_cast<float>(Rand_rand() / 2147483648.0) - 1.0f;
        const float y = 2.0f * static_cast<float>(Rand_rand() / 2147483648.0) - 1.0f;
        s = x * x + y * y;
    } while (s >= 1.0f || s == 0.0f);  // ln 0 has no value
    return x * std::sqrt(static_cast<float>(-2.0 * std::log(static_cast<double>(s)) / s));
}

// ---- the tree of declined players ----

void _InsertTree(_tFAOfferTree** ppRoot, int iKey, int iNumRounds, int iSalary, int iYears)
{
    while (*ppRoot != nullptr)
        ppRoot = iKey < (*ppRoot)->iPlayerID ? &(*ppRoot)->pLeft : &(*ppRoot)->pRight;
    auto* pNode =
        static_cast<_tFAOfferTree*>(Mem_Alloc("Free agent binary tree", sizeof(_tFAOfferTree)));
    if (pNode == nullptr)
        return;
    *pNode = {iKey, iNumRounds, iSalary, iYears, nullptr, nullptr};
    *ppRoot = pNode;
}

_tFAOfferTree* _FindNode(_tFAOfferTree* pRoot, int iKey)
{
    while (pRoot != nullptr && pRoot->iPlayerID != iKey)
        pRoot = iKey < pRoot->iPlayerID ? pRoot->pLeft : pRoot->pRight;
    return pRoot;
}

void _AddtoSignees(Stats_tDBForm* pStats)
{
    if (_pFAInfo == nullptr)
        return;
    if (_pFAInfo->iNumSignee < FA_MAX_SIGNEES)
        _pFAInfo->pSignees[_pFAInfo->iNumSignee++] = pStats;
    else if (!_bRoundListFull)
    {
        _bRoundListFull = true;
        DIAG("free agency: the round's signing list is full; later signings go unlisted");
    }
    if (_pFAInfo->iNumAllSignee < FA_MAX_ALL_SIGNEES)
        _pFAInfo->pAllSignees[_pFAInfo->iNumAllSignee++] = pStats;
    else if (!_bAllListFull)
    {
        _bAllListFull = true;
        DIAG("free agency: the signing list is full; later signings go unlisted");
    }
}

// ---- the draft ----

void _StartFADraft()
{
    if (Mem_PushHeapFunc() < 0)
        return;
    _pFAInfo = static_cast<_tFAInfo*>(Mem_Alloc("Free Agent Data", sizeof(_tFAInfo)));
    if (_pFAInfo == nullptr)
    {
        (void)Mem_PopHeapFunc(-1);
        return;
    }
    std::memset(_pFAInfo, 0, sizeof(*_pFAInfo));
    _pRoot = nullptr;
    _iNumUserOffersPending = 0;
    _ClearSignees();
    _ClearAllSignees();
    Link_InitRoot(&_pFAInfo->lstOffers, offsetof(_tOfferLink, _list_data));
    Link_InitRoot(&_pFAInfo->lstAllOffers, offsetof(_tOfferLink, _list_data));

    Stats_SortDBByKey(Stats_kPlayer_Value_Key);
    _ForEach(SearchCriteria_AllFreeAgents,
             [](Stats_tDBForm* p)
             {
                 const int iYears = _FindYearsWanted(p);
                 p->s8GEN_CONTRACT_LENGTH = static_cast<int8_t>(iYears);
                 p->s16GEN_SALARY = static_cast<int16_t>(_FindMoneyWanted(p, iYears));
                 p->s8TEMP1 = -1;
                 p->s8TEMP2 = p->s8GEN_CONTRACT_LENGTH;
                 return true;
             });
    Finance_CalculateRemainingBudgets(_pFAInfo->aBudgetRemaining);
}

void _FormulateOffer(int iTeamIndex, Stats_tDBForm* pStats)
{
    const int Wy = _FindYearsWanted(pStats);
    const int Wm = _FindMoneyWanted(pStats, Wy);
    float f = 0.0f;
    do
        f = 1.0f + 0.08f * _GaussianRandNum();
    while (f < 0.85f || f > 1.35f);
    const int iYears = Rand_rand() % 3 + 1;
    const int iMoney = static_cast<int>(f * static_cast<float>(_Worth(pStats)));
    _pFAInfo->aBudgetRemaining[iTeamIndex] -= iMoney;

    const int O = _ScoreOffer(iYears, iMoney, pStats->s8TEMP2, pStats);
    const int C =
        _ScoreOffer(pStats->s8GEN_CONTRACT_LENGTH, pStats->s16GEN_SALARY, pStats->s8TEMP2, pStats);
    if (C < O || (pStats->s8TEMP1 < 0 && _ScoreOffer(Wy, Wm, pStats->s8TEMP2, pStats) / 2 < O))
    {
        pStats->s8GEN_CONTRACT_LENGTH = static_cast<int8_t>(iYears);
        pStats->s16GEN_SALARY = static_cast<int16_t>(iMoney);
        pStats->s8TEMP1 = static_cast<int8_t>(iTeamIndex);
    }
}

void _FindCandidate(int iTeamIndex, int iPos, int iWeakness)
{
    const Stats_tAccessInfo* pCriteria = _GetFreeSearchCriteria(iPos);
    const int A =
        iWeakness >= 0 ? ManagerAI_GetTeamAverageForWeakness(iTeamIndex, iWeakness, 1) : 0;
    Stats_tDBForm* pPick = nullptr;
    Stats_tDBForm* pLastPassed = nullptr;
    _ForEach(pCriteria,
             [&](Stats_tDBForm* p)
             {
                 if (iPos != StatsCalc_kSP && !_PassesNeed(p, iWeakness, A))
                     return true;
                 if (_pFAInfo->aBudgetRemaining[iTeamIndex] < _Worth(p) + 25)
                     return true;
                 pLastPassed = p;
                 if (Rand_rand() % 100 < 51)
                 {
                     pPick = p;
                     return false;
                 }
                 return true;
             });
    if (pPick == nullptr)
        pPick = pLastPassed;
    if (pPick != nullptr)
        _FormulateOffer(iTeamIndex, pPick);
}

void _GenerateAIOffers()
{
    (void)Rand_rand();
    // The four ratings of every club. Offers move nobody onto a club, so they are the same
    // whenever taken during the round: taken when the first club needs them.
    int aRatings[4][kClubs];
    bool bRated = false;
    auto rate = [&]()
    {
        for (int t = 0; !bRated && t < kClubs; ++t)
        {
            aRatings[0][t] = StatsCalc_CalculateTeamRatingOffseason(t, Stats_kHitAttrType_Power);
            aRatings[1][t] = StatsCalc_CalculateTeamRatingOffseason(t, Stats_kHitAttrType_Overall);
            aRatings[2][t] = StatsCalc_CalculateTeamRatingOffseason(t, Stats_kHitAttrType_Speed);
            aRatings[3][t] = StatsCalc_CalculateTeamDefRatingOffseason(t);
        }
        bRated = true;
    };
    if (Mem_PushHeapFunc() < 0)
        return;
    // The last weak position taken out, carried from club to club: a club after one whose last
    // position was the starter computes no need. It starts as no position.
    constexpr int kNoPosition = -2;
    int iPos = kNoPosition;
    for (int t = 0; t < kClubs; ++t)
    {
        if (Season_GetPlayerInxForTeam(t) >= 0 && _pFAInfo->bAutoDraft == 0)
            continue;
        SearchCriteria_MinorLeagueSearchCriteria[0].nValue = static_cast<uint32_t>(t);
        SearchCriteria_MajorsOnTeam[0].nValue = static_cast<uint32_t>(t);
        if (_pFAInfo->aBudgetRemaining[t] < 25)
            continue;
        const int nMajors = _Count(SearchCriteria_MajorsOnTeam);
        if (nMajors + _Count(SearchCriteria_MinorLeagueSearchCriteria) >= 36)
            continue;
        SHeap* pHeap = SHeap_Init(11);
        if (pHeap == nullptr)
            break;
        StatsCalc_FillWeaknesses(t, pHeap, 1);
        int iNeed = -1;
        if (nMajors >= 12 && iPos != StatsCalc_kSP)
        {
            rate();
            iNeed = _ClubNeed(t, aRatings);
        }
        while (SHeap_Node* pNode = SHeap_Extract_Max(pHeap))
        {
            iPos = pNode->iGeneral;
            _FindCandidate(t, iPos, Rand_rand() % 2 == 0 ? iNeed : -1);
        }
        SHeap_Kill(pHeap);
    }
    (void)Mem_PopHeapFunc(-1);
}

int _DecideTakeOffer(Stats_tDBForm* pStats, int iNumRounds, int iInitialBP, int iInitialYears)
{
    const int Wy = _FindYearsWanted(pStats);
    const int Wm = _FindMoneyWanted(pStats, Wy);
    const int C = _ScoreOffer(pStats->s8GEN_CONTRACT_LENGTH, pStats->s16GEN_SALARY, Wy, pStats);
    const int I = _ScoreOffer(iInitialYears, iInitialBP, Wy, pStats);
    const int m = Rand_rand() % 100;
    const int R = pStats->s8GEN_RATING;
    const int n = iNumRounds;
    if (m >= 90 && C >= I)
        return 1;
    if ((R < 70 || n >= 5) && C >= I)
        return 1;
    if (n >= 3 && pStats->s16GEN_SALARY == iInitialBP &&
        pStats->s8GEN_CONTRACT_LENGTH == iInitialYears)
        return 1;
    if (C >= 1.4 * Wm && pStats->s16GEN_SALARY >= Wm + 10)
        return 1;
    if ((n >= 2 && I < C && R < 80) || (n >= 3 && I < C && R < 85) || (n >= 4 && I < C && R < 90))
        return 1;
    return 0;
}

void _EndFARound()
{
    if (_pFAInfo == nullptr)
        return;
    _iNumUserOffersPending = 0;
    int S[kClubs] = {};
    if (_pFAInfo->bAutoDraft == 0)
        _ClearSignees();
    _GenerateAIOffers();

    const int iUser = _ClubOfUser();
    _ForEach(SearchCriteria_AllFreeAgents,
             [&](Stats_tDBForm* p)
             {
                 if (!_IsClub(p->s8TEMP1))  // no offer (a club outside 0..29 is none)
                     return true;
                 int bTake = 1;
                 if (_pFAInfo->iRound < 6)
                 {
                     if (_tFAOfferTree* pNode = _FindNode(_pRoot, p->s16GENERAL_ID))
                     {
                         ++pNode->iNumRounds;
                         bTake = _DecideTakeOffer(p, pNode->iNumRounds, pNode->iInitialBP,
                                                  pNode->iInitialYears);
                     }
                     else
                     {
                         bTake = _DecideTakeOffer(p, 1, 0, 0);
                         if (!bTake)
                             _InsertTree(&_pRoot, p->s16GENERAL_ID, 1, p->s16GEN_SALARY,
                                         p->s8GEN_CONTRACT_LENGTH);
                     }
                     if (!bTake)
                     {
                         S[p->s8TEMP1] += p->s16GEN_SALARY;
                         if (p->s8TEMP1 == iUser)
                             ++_iNumUserOffersPending;
                     }
                 }
                 if (bTake)
                 {
                     if (p->s8TEMP1 == iUser)
                         for (auto* pLink = static_cast<_tOfferLink*>(
                                  Link_GetNext(&_pFAInfo->lstAllOffers, nullptr));
                              pLink != nullptr; pLink = static_cast<_tOfferLink*>(
                                                    Link_GetNext(&_pFAInfo->lstAllOffers, pLink)))
                             if (pLink->pPlayer != nullptr &&
                                 pLink->pPlayer->s16GENERAL_ID == p->s16GENERAL_ID)
                                 pLink->bSignedWithUser = 1;
                     _SignWithBestOffer(p);
                 }
                 return true;
             });

    Finance_CalculateRemainingBudgets(_pFAInfo->aBudgetRemaining);
    for (int t = 0; t < kClubs; ++t)
        _pFAInfo->aBudgetRemaining[t] -= S[t];
    Link_FreeList(&_pFAInfo->lstOffers);
    if (++_pFAInfo->iRound == FA_ROUNDS)
        _TakeBestOffers(_pRoot);
    DMV_ForceMenuToMarker(nullptr, dmvsym_Franchise_Free_Agent_Signings_Menu);
}

void FA_EndFreeAgency()
{
    if (_pFAInfo == nullptr)
        return;
    (void)Mem_PopHeapFunc(-1);
    _pFAInfo = nullptr;
    _pRoot = nullptr;
}

void FA_AbruptStop()
{
    _pFAInfo = nullptr;
    _pRoot = nullptr;
}

// ---- queries ----

int FA_IsFreeAgencyOver()
{
    return _pFAInfo != nullptr && _pFAInfo->iRound >= FA_ROUNDS ? 1 : 0;
}

int FA_GetFreeAgentRound()
{
    return _pFAInfo != nullptr ? _pFAInfo->iRound : 0;
}

int FA_GetOffersMadeCnt()
{
    return _pFAInfo != nullptr ? Link_GetSize(&_pFAInfo->lstOffers) : 0;
}

int FA_GetAllOffersMadeCnt()
{
    return _pFAInfo != nullptr ? Link_GetSize(&_pFAInfo->lstAllOffers) : 0;
}

int FA_SumUserOffers()
{
    if (_pFAInfo == nullptr)
        return 0;
    int iSum = 0;
    for (auto* p = static_cast<_tOfferLink*>(Link_GetNext(&_pFAInfo->lstOffers, nullptr));
         p != nullptr; p = static_cast<_tOfferLink*>(Link_GetNext(&_pFAInfo->lstOffers, p)))
        iSum += p->iBPOffered;
    return iSum;
}

int FA_GetUserBudgetRemaining()
{
    const int t = _ClubOfUser();
    if (_pFAInfo != nullptr)
        return _IsClub(t) ? _pFAInfo->aBudgetRemaining[t] : 0;
    return _RemainingBudget(t);
}

Stats_tDBForm* FA_GetSignee(int iNum)
{
    if (_pFAInfo == nullptr || iNum < 0 || iNum >= _pFAInfo->iNumSignee)
        return nullptr;
    return _pFAInfo->pSignees[iNum];
}

Stats_tDBForm* FA_GetSigneeAcrossAll(int iNum)
{
    if (_pFAInfo == nullptr || iNum < 0 || iNum >= _pFAInfo->iNumAllSignee)
        return nullptr;
    return _pFAInfo->pAllSignees[iNum];
}

int FA_GetNumSignees()
{
    return _pFAInfo != nullptr ? _pFAInfo->iNumSignee : 0;
}

int FA_GetNumTotalSignees()
{
    return _pFAInfo != nullptr ? _pFAInfo->iNumAllSignee : 0;
}

// ---- single operations ----

void FA_Sign(Stats_tDBForm* pStats, int iTeamIndex, int bMajor)
{
    if (pStats == nullptr || !_IsClub(iTeamIndex))
        return;
    if (Season_GetCurrentSeason() != nullptr)
    {
        if (iTeamIndex != pStats->s8GEN_TEAMINX)
            _SignStepLoyalties(pStats);
        _SignStepContract(pStats);
    }
    Stats_SetTeam(pStats, iTeamIndex);
    if (bMajor)
        pStats->s8GEN_LEAGUE_DESIGNATION = 1;
    else
    {
        pStats->s8GEN_LEAGUE_DESIGNATION = 0;
        SearchCriteria_MinorLeagueSearchCriteria[0].nValue = static_cast<uint32_t>(iTeamIndex);
        if (_Count(SearchCriteria_MinorLeagueSearchCriteria) >= 19)
            Minors_Balance(iTeamIndex);
    }
    if (pStats->s16GEN_SALARY <= 0)
        pStats->s16GEN_SALARY = 1;
    if (pStats->s8GEN_CONTRACT_LENGTH <= 0)
        pStats->s8GEN_CONTRACT_LENGTH = 1;
    pStats->s16GEN_BACKUP_VS_LHP = pStats->s16GEN_BACKUP_VS_LHP_DH = -1;
    pStats->s16GEN_BACKUP_VS_RHP = pStats->s16GEN_BACKUP_VS_RHP_DH = -1;
    pStats->s8GEN_PERCENT_START_VS_LHP = pStats->s8GEN_PERCENT_START_VS_LHP_DH = 0;
    pStats->s8GEN_PERCENT_START_VS_RHP = pStats->s8GEN_PERCENT_START_VS_RHP_DH = 0;
    // A newcomer keeps no place in his former club's line-ups and rotation; his new club's
    // rebuild places him.
    pStats->s8STARTING_POSITION_RHP = pStats->s8STARTING_POSITION_RHP_DH = 0;
    pStats->s8STARTING_POSITION_LHP = pStats->s8STARTING_POSITION_LHP_DH = 0;
    pStats->s8HITTING_LINEUP_VS_RHP = pStats->s8HITTING_LINEUP_VS_RHP_DH = 0;
    pStats->s8HITTING_LINEUP_VS_LHP = pStats->s8HITTING_LINEUP_VS_LHP_DH = 0;
    pStats->s8STARTING_PITCHING_ORDER = 0;
    if (Finance_GetFinanceMode())
        Season_AddToNewsLog(Season_kNews_SignedFA, Season_GetDate(), pStats, Franchise_GetTeam());
    else
        Season_AddToNewsLog(Season_kNews_AcquiredFA, Season_GetDate(), pStats, -1);
}

int FA_Negotiate(Stats_tDBForm* pStats, int iTeamIndex)
{
    if (pStats == nullptr || !_IsClub(iTeamIndex))
        return 0;
    const int Wy = _FindYearsWanted(pStats);
    const int Wm = _FindMoneyWanted(pStats, Wy);
    const float u = _Unit(Rand_rand());
    const int iYears = Rand_rand() % 3 + 1;
    const int iOffer = static_cast<int>((0.85f + 0.5f * u) * static_cast<float>(_Worth(pStats)));
    if (_RemainingBudget(iTeamIndex) < iOffer)
        return 0;
    if (_ScoreOffer(iYears, iOffer, Wy, pStats) < _ScoreOffer(Wy, Wm, Wy, pStats))
        return 0;
    pStats->s8GEN_CONTRACT_LENGTH = static_cast<int8_t>(iYears);
    pStats->s16GEN_SALARY = static_cast<int16_t>(iOffer);
    FA_Sign(pStats, iTeamIndex, 1);
    return 1;
}

void FA_AttemptResign(int iTeamIndex, Stats_tDBForm* pStats)
{
    if (pStats == nullptr || !_IsClub(iTeamIndex))
        return;
    const int Wy = _FindYearsWanted(pStats);
    const int Wm = _FindMoneyWanted(pStats, Wy);
    const float u = _Unit(Rand_rand());
    int iYears = Rand_rand() % 3 + 1;
    const int iBase = static_cast<int>((0.85f + 0.5f * u) * static_cast<float>(_Worth(pStats)));
    const int P = pStats->s8GEN_LOYALTY_TO_PLAYER;
    const int iOffer =
        P >= 0
            ? static_cast<int>(static_cast<float>(iBase) * (1.0f + static_cast<float>(P) / 800.0f))
            : static_cast<int>(static_cast<float>(iBase) * (1.0f + static_cast<float>(P) / 400.0f));
    const int L = pStats->s8GEN_LOYALTY_TO_TEAM;
    if (L < -25)
        iYears -= 1;
    else if (L > 60)
        iYears += 2;
    else if (L >= 31)
        iYears += 1;
    if (iYears <= 0)
        iYears = 1;
    if (Finance_CalcPostSeasonCapRoom(iTeamIndex) < iOffer)
        return;
    if (_ScoreOffer(iYears, iOffer, Wy, pStats) < _ScoreOffer(Wy, Wm, Wy, pStats) || L < -49)
    {
        pStats->s8GEN_LOYALTY_TO_TEAM =
            static_cast<int8_t>(Stats_LoyaltyCheckBounds(L + Rand_rand() % 10 - 10));
        return;
    }
    pStats->s8GEN_CONTRACT_LENGTH = static_cast<int8_t>(iYears + 1);
    pStats->s32GEN_FUTURESALARY = iOffer;
    pStats->s8GEN_LOYALTY_TO_TEAM =
        static_cast<int8_t>(Stats_LoyaltyCheckBounds(L + iYears * (Rand_rand() % 10 + 1)));
    Season_AddToNewsLog(Season_kNews_Resigned, Season_GetDate(), pStats, iTeamIndex);
}

Stats_tDBForm* FA_FindBestFreeAgent(int iPosition, int iTeamIndex)
{
    const Stats_tAccessInfo* pCriteria = _GetFreeSearchCriteria(iPosition);
    SearchCriteria_MajorsOnTeam[0].nValue = static_cast<uint32_t>(iTeamIndex);
    int iNeed = -1;
    if (_Count(SearchCriteria_MajorsOnTeam) >= 15 && Season_GetCurrentSeason() != nullptr)
        iNeed = Season_FindTeamWeakness(iTeamIndex);
    int iBudget = 999;
    if (Finance_GetFinanceMode())
        iBudget = _RemainingBudget(iTeamIndex);
    const bool bUser = iTeamIndex == _ClubOfUser();

    Stats_tDBForm* pBest = nullptr;
    int iBest = -1;
    _ForEach(pCriteria,
             [&](Stats_tDBForm* p)
             {
                 const float s = static_cast<float>(Scout_GetScoutValue(iTeamIndex, p));
                 float v = s;
                 switch (iNeed)
                 {
                 case 0:
                     v = 0.4f * (0.7f * p->s8HITTING_POWER_RHP + 0.3f * p->s8HITTING_POWER_LHP) +
                         0.6f * s;
                     break;
                 case 1:
                     v = 0.4f * (0.7f * p->s8HITTING_RHP + 0.3f * p->s8HITTING_LHP) + 0.6f * s;
                     break;
                 case 2: v = 0.7f * s + 0.3f * p->s8RUNNING_SPEED; break;
                 case 3:
                     v = 0.7f * s +
                         0.3f * static_cast<float>(StatsCalc_CalculateDefensiveRating(p));
                     break;
                 default: break;
                 }
                 int V = static_cast<int>(v);
                 if (iBudget / 2 >= p->s16GEN_VALUE && !bUser)
                     V += 100;
                 else if (p->s16GEN_VALUE > 0)
                     V = 2 * V / p->s16GEN_VALUE;
                 if (V > iBest)
                 {
                     iBest = V;
                     pBest = p;
                 }
                 return true;
             });
    return pBest;
}
