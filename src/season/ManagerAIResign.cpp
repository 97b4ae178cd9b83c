// The computer general manager's re-signing in a franchise: the mid-season list of players whose
// contracts end and the attempts to keep them (see ManagerAI.h).

#include <algorithm>

#include "src/core/main/Rand.h"
#include "src/season/Finance.h"
#include "src/season/FreeAgency.h"
#include "src/season/ManagerAI.h"
#include "src/season/Season.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
// Listed: worth at least this to the club, and the club's loyalty to him at least this.
constexpr int _kListValue = 5;
constexpr int _kListLoyalty = -39;
// The re-sign chance is this divided by the season's length, in 100.
constexpr int _kResignChanceScale = 3240;
constexpr int _kResignAttempts = 2;
// The walk stops once cap room is below this share of the projected income.
constexpr float _kCapRoomShare = 0.1f;

// The role one step below: whose best pitcher a pitcher of this role is measured against.
char _RoleBelow(uint8_t cRole)
{
    switch (cRole)
    {
    case 'S':
    case 'M': return 'L';
    case 'U': return 'M';
    case 'C': return 'U';
    default: return 0;
    }
}

struct _tMeasure
{
    int iRating = 0;
    int iPotential = 0;
};

_tMeasure _Measure(const Stats_tDBForm* p)
{
    if (p == nullptr)
        return {};
    return {p->s8GEN_RATING, p->s8GEN_POTENTIAL_RATING};
}

// The row's player when he is still with the club, else null.
Stats_tDBForm* _RowPlayer(const Season_tResignPlayer& row, int iTeamIndex)
{
    if (row.pStats < 0)
        return nullptr;
    Stats_tDBForm* p = Stats_GetPlayerByIndex(row.pStats);
    return p != nullptr && p->s8GEN_TEAMINX == iTeamIndex ? p : nullptr;
}
}  // namespace

namespace
{
Stats_tDBForm* _BestPitcherAtRoleIn(const _tClubList& list, char cRole)
{
    Stats_tDBForm* pBest = nullptr;
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        if (_IsActiveMajor(p) && _IsPitcher(p) && p->cPITCH_ROLE == static_cast<uint8_t>(cRole) &&
            (pBest == nullptr || p->s8GEN_RATING > pBest->s8GEN_RATING))
            pBest = p;
    }
    return pBest;
}

// A pitcher is measured against the mean of the best pitcher one role below (the best minor
// leaguer when there is none) and, when that one is a minor leaguer, the best minor leaguer.
_tMeasure _PitcherReplacement(Stats_tDBForm* r1, Stats_tDBForm* pMinor)
{
    if (r1 == nullptr)
        r1 = pMinor;
    Stats_tDBForm* r2 = r1 != nullptr && r1->s8GEN_LEAGUE_DESIGNATION >= 1 ? pMinor : r1;
    const _tMeasure a = _Measure(r1), b = _Measure(r2);
    return {(a.iRating + b.iRating) / 2, (a.iPotential + b.iPotential) / 2};
}

// What the club loses without him against his replacement, weighed by its loyalty to him.
int _ValueOver(const Stats_tDBForm* p, const _tMeasure& r)
{
    const _tMeasure me = _Measure(p);
    const int v = static_cast<int>(0.5 * (me.iPotential - r.iPotential)) + (me.iRating - r.iRating);
    return static_cast<int>(static_cast<double>(v) *
                            (1.0 + static_cast<double>(p->s8GEN_LOYALTY_TO_PLAYER) / 400.0));
}

Stats_tDBForm* _BestMinorPitcher(const _tClubList& list, int iTeamIndex)
{
    return _FindBestReplacementIn(list, iTeamIndex, GEvt_tPlayerID(1), 0);
}
}  // namespace

Stats_tDBForm* _FindBestPitcherAtRole(int iTeamIndex, char cRole)
{
    if (!_IsClub(iTeamIndex) || cRole == 0)
        return nullptr;
    _tClubList list;
    _GetClubPlayers(iTeamIndex, &list);
    return _BestPitcherAtRoleIn(list, cRole);
}

int _CalculateResignValue(Stats_tDBForm* pStats, int iTeamIndex)
{
    if (pStats == nullptr || !_IsClub(iTeamIndex))
        return 0;
    if (_IsPitcher(pStats))
        return _ValueOver(
            pStats, _PitcherReplacement(
                        _FindBestPitcherAtRole(iTeamIndex, _RoleBelow(pStats->cPITCH_ROLE)),
                        Transactions_FindBestReplacementPlayer(iTeamIndex, GEvt_tPlayerID(1), 0)));
    // The starter the club would play without him.
    const int8_t iClub = pStats->s8GEN_TEAMINX;
    Stats_SetTeam(pStats, STATS_TEAM_FREE_AGENT);
    const _tMeasure r = _Measure(StatsCalc_GetStarterAtPos(iTeamIndex, pStats->s8GEN_POSITION));
    Stats_SetTeam(pStats, iClub);
    return _ValueOver(pStats, r);
}

void ManagerAI_MakeTeamFAList(int iTeamIndex)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || !_IsClub(iTeamIndex))
        return;
    struct _tCandidate
    {
        Stats_tDBForm* p;
        int iValue;
    };
    _tClubList list;
    _GetClubPlayers(iTeamIndex, &list);
    // What _CalculateResignValue asks of the club, gathered once for all its candidates: the
    // league walks behind it are most of a list's cost.
    StatsCalc_tLineupPool pool;
    bool bPool = false;
    Stats_tDBForm* pMinor = nullptr;
    bool bMinor = false;
    _tCandidate aList[TRANSACTIONS_CLUB_MAX];
    int n = 0;
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        if (!_IsActiveMajor(p) || p->s8GEN_CONTRACT_LENGTH != 1 ||
            p->s8GEN_LOYALTY_TO_PLAYER < _kListLoyalty)
            continue;
        int iValue;
        if (_IsPitcher(p))
        {
            if (!bMinor)
            {
                pMinor = _BestMinorPitcher(list, iTeamIndex);
                bMinor = true;
            }
            iValue =
                _ValueOver(p, _PitcherReplacement(
                                  _BestPitcherAtRoleIn(list, _RoleBelow(p->cPITCH_ROLE)), pMinor));
        }
        else
        {
            if (!bPool)
            {
                StatsCalc_GatherLineupPool(iTeamIndex, &pool);
                bPool = true;
            }
            iValue = _ValueOver(
                p, _Measure(StatsCalc_GetStarterAtPosWithout(&pool, p->s8GEN_POSITION, p)));
        }
        if (iValue >= _kListValue)
            aList[n++] = {p, iValue};
    }
    std::stable_sort(aList, aList + n,
                     [](const _tCandidate& a, const _tCandidate& b)
                     { return a.iValue > b.iValue; });
    n = std::min(n, MANAGERAI_RESIGN_ROWS);
    for (int i = 0; i < MANAGERAI_RESIGN_ROWS; ++i)
        s->aTeamFreeAgents[iTeamIndex][i] = {i < n ? Stats_GetPlayerIndex(aList[i].p) : -1, 0, 0};
    s->iNumFreeAgents[iTeamIndex] = n;
}

void _ResignFA(int iTeamIndex)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    const int L = Season_GetSeasonLength();
    if (s == nullptr || !_IsClub(iTeamIndex) || !Finance_GetFinanceMode() || L <= 0 ||
        _kResignChanceScale / L < Rand_rand() % 100 ||
        Finance_CalculateRemainingBudget(Stats_TeamDB_GetTeam(iTeamIndex)) < 0)
        return;
    const int nRows = std::clamp(s->iNumFreeAgents[iTeamIndex], 0, MANAGERAI_RESIGN_ROWS);
    int nAttempts = 0;
    for (int i = 0; i < nRows && nAttempts < _kResignAttempts; ++i)
    {
        if (static_cast<float>(Finance_CalcPostSeasonCapRoom(iTeamIndex)) <
            _kCapRoomShare * static_cast<float>(Finance_ProjectTeamIncome(iTeamIndex)))
            break;
        Season_tResignPlayer& row = s->aTeamFreeAgents[iTeamIndex][i];
        Stats_tDBForm* p = _RowPlayer(row, iTeamIndex);
        if (p == nullptr)
            continue;
        if (!row.bResigned && row.iNumResignAttempts < MANAGERAI_RESIGN_TRIES)
        {
            FA_AttemptResign(iTeamIndex, p);
            ++row.iNumResignAttempts;
            ++nAttempts;
        }
        if (p->s8GEN_CONTRACT_LENGTH >= 2)
            row.bResigned = 1;
    }
}
