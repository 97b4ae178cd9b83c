// The clubs' minor leagues (see Minors.h).

#include "src/season/Minors.h"

#include <array>

#include "src/core/main/Rand.h"
#include "src/season/RosterServices.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
// Moves players between a club's major and minor rosters, keeps the minor roster within its size
// and mix limits, and judges prospects. Promotion and demotion can end in Minors_Balance, which
// repeats single releases or signings and recounts after each one. Signings choose among free
// agents by scouted potential, while the minor-league searches rank by scouted present value. The
// search criteria live in one shared array, so a returned list lasts only until the next request.
constexpr int _kMinorsMin = 8;
constexpr int _kMinorsMax = 18;
constexpr int _kMinorsEachKind = 3;
// Pitchers a too-large minor roster keeps before it releases position players.
constexpr int _kMinorPitchersKept = 4;

// The future ratings that divide prospects into the role groups 0..3.
constexpr std::array<int, 4> _aMinorGroupCutoffs = {60, 75, 89, 101};
constexpr int _kGroupCnt = 4;
constexpr int _kFutureYears = 4;

// Shared by all callers of _GetMinorSearchCriteria, which hands out this array itself; finish with
// one list before asking for another.
Stats_tAccessInfo _aMinorCriteria[4] = {};

// The role group of a future rating: the number of cut-offs it reaches.
int _Group(int iRating)
{
    // Example: 80 reaches 60 and 75 but not 89, so it is group 2. A scouted rating is capped at
    // 100 and cannot reach 101, which keeps its group within 0..3.
    int g = 0;
    for (int iCutoff : _aMinorGroupCutoffs)
        g += iRating >= iCutoff ? 1 : 0;
    return g;
}

// A pass of the upkeep: one step until its count is right or a step changes nothing.
template <class FDone, class FStep>
void _Repeat(int iTeamIndex, FDone fDone, FStep fStep)
{
    // The test comes before the step, so a roster already in order is left alone.
    while (!fDone())
    {
        const int nBefore = _CountMinors(iTeamIndex);
        const int pBefore = _CountMinorPitchers(iTeamIndex);
        fStep();
        // Without this exit a pass would spin forever when no free agent can be signed or no
        // player released. Both counts must stand still for the step to count as idle.
        if (_CountMinors(iTeamIndex) == nBefore && _CountMinorPitchers(iTeamIndex) == pBefore)
            break;
    }
}

// The club's minor leaguer passing the criteria with the highest scouted value; a player valued
// 0 is never chosen.
Stats_tDBForm* _BestMinor(int iTeamIndex, const Stats_tAccessInfo* pCriteria, int bPitcherTest,
                          int bPitcher)
{
    _tClubList list;
    _GetClubPlayers(iTeamIndex, &list);
    Stats_tDBForm* pBest = nullptr;
    // Starting at 0 with a strict comparison also means that equal values keep the player found
    // first in the club list.
    int iBest = 0;
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        if (!_IsMinorLeaguer(p))
            continue;
        // Null criteria accept every minor leaguer, leaving the pitcher test to narrow the choice.
        if (pCriteria != nullptr && !Stats_PlayerMatchesCriteria(p, pCriteria))
            continue;
        if (bPitcherTest && _IsPitcher(p) != (bPitcher != 0))
            continue;
        const int iValue = Scout_GetScoutValue(iTeamIndex, p);
        if (iValue > iBest)
        {
            iBest = iValue;
            pBest = p;
        }
    }
    return pBest;
}
}  // namespace

void Minors_Promote(Stats_tDBForm* pStats, int bBalance)
{
    if (pStats == nullptr)
        return;
    // Written before the count below, so that the decision to balance is taken on the roster after
    // the move.
    pStats->s8GEN_LEAGUE_DESIGNATION = 1;
    // A player who already has a salary keeps his contract untouched.
    if (pStats->s16GEN_SALARY == 0)
    {
        pStats->s16GEN_SALARY = 1;
        pStats->s8GEN_CONTRACT_LENGTH = 3;
    }
    const int iTeam = pStats->s8GEN_TEAMINX;
    Season_AddToNewsLog(Season_kNews_CalledUp, Season_GetDate(), pStats, iTeam);
    // A promotion can only shrink the minor roster, so just the lower limit is checked here;
    // Minors_Demote checks just the upper one.
    if (bBalance && _IsClub(iTeam) && _CountMinors(iTeam) < _kMinorsMin)
        Minors_Balance(iTeam);
}

void Minors_Demote(Stats_tDBForm* pStats, int bBalance)
{
    if (pStats == nullptr)
        return;
    const int iTeam = pStats->s8GEN_TEAMINX;
    Season_AddToNewsLog(Season_kNews_SentDown, Season_GetDate(), pStats, iTeam);
    pStats->s8GEN_LEAGUE_DESIGNATION = 0;
    // Both lineup sets, with and without the DH, are cleared so that no backup slot or start share
    // stays with a player who has left the major roster.
    pStats->s16GEN_BACKUP_VS_RHP = pStats->s16GEN_BACKUP_VS_RHP_DH = -1;
    pStats->s16GEN_BACKUP_VS_LHP = pStats->s16GEN_BACKUP_VS_LHP_DH = -1;
    pStats->s8GEN_PERCENT_START_VS_RHP = pStats->s8GEN_PERCENT_START_VS_RHP_DH = 0;
    pStats->s8GEN_PERCENT_START_VS_LHP = pStats->s8GEN_PERCENT_START_VS_LHP_DH = 0;
    if (bBalance && _IsClub(iTeam) && _CountMinors(iTeam) > _kMinorsMax)
        Minors_Balance(iTeam);
}

void Minors_PromoteDemote(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    if (_IsActiveMajor(pStats))
        Minors_Demote(pStats, 0);
    else
        Minors_Promote(pStats, 0);
}

void Minors_Balance(int iTeamIndex)
{
    if (!_IsClub(iTeamIndex))
        return;
    // These recount on each call, so every step of a pass sees the effect of the one before.
    auto pitchers = [&] { return _CountMinorPitchers(iTeamIndex); };
    auto hitters = [&] { return _CountMinors(iTeamIndex) - _CountMinorPitchers(iTeamIndex); };
    // Example: 20 players with 5 pitchers lose one pitcher, then, with 4 left, one position
    // player, ending at 4 and 14.
    _Repeat(
        iTeamIndex, [&] { return _CountMinors(iTeamIndex) <= _kMinorsMax; },
        [&] { _ReleaseMinor(iTeamIndex, pitchers() > _kMinorPitchersKept); });
    // Trimming comes first, then filling. Example: 6 players with 2 pitchers gain one pitcher,
    // then one position player, reaching 8.
    _Repeat(
        iTeamIndex, [&] { return _CountMinors(iTeamIndex) >= _kMinorsMin; },
        [&] { _SignMinor(iTeamIndex, pitchers() < _kMinorsEachKind); });
    // A roster of legal size can still lack a kind: 8 players with 1 pitcher pass both size checks
    // and gain two pitchers here.
    _Repeat(
        iTeamIndex, [&] { return pitchers() >= _kMinorsEachKind; },
        [&] { _SignMinor(iTeamIndex, 1); });
    _Repeat(
        iTeamIndex, [&] { return hitters() >= _kMinorsEachKind; },
        [&] { _SignMinor(iTeamIndex, 0); });
}

Stats_tAccessInfo* _GetMinorSearchCriteria(int iTeamIndex, int iPos)
{
    if (iPos < StatsCalc_kCloser || iPos > StatsCalc_kDH)
        return nullptr;
    _aMinorCriteria[0] = {Stats_kPlayer_Team_Key, uint32_t(iTeamIndex)};
    if (iPos <= StatsCalc_kSP)
        _aMinorCriteria[1] = {Stats_kPlayer_Pitcher_Key, iPos == StatsCalc_kSP   ? 1u
                                                         : iPos == StatsCalc_kRP ? 2u
                                                                                 : 3u};
    else
        _aMinorCriteria[1] = {Stats_kPlayer_Pos_Key, uint32_t(iPos)};
    _aMinorCriteria[2] = {Stats_kPlayer_MajorMinor_Key, 1};
    // The list carries no length, so the null key marks its end.
    _aMinorCriteria[3] = {Stats_kNull_Key, 0};
    return _aMinorCriteria;
}

Stats_tDBForm* Minors_FindPosition(int iPosition, int iTeamIndex)
{
    const Stats_tAccessInfo* pCriteria = _GetMinorSearchCriteria(iTeamIndex, iPosition);
    if (pCriteria == nullptr)
        return nullptr;
    // The pitcher test is switched off because the criteria already name a pitcher type or a
    // fielding position.
    return _BestMinor(iTeamIndex, pCriteria, 0, 0);
}

Stats_tDBForm* Minors_FindBestMinor(int iTeamIndex, int bPitcher)
{
    return _BestMinor(iTeamIndex, nullptr, 1, bPitcher);
}

void _ReleaseMinor(int iTeamIndex, int bPitcher)
{
    Stats_tDBForm* p = Transactions_FindWorstPlayer(iTeamIndex, 0, bPitcher, 0, 0);
    // Returning without a change leaves the counts as they were, which tells _Repeat to stop.
    if (p == nullptr)
        return;
    Season_AddToNewsLog(Season_kNews_Released, Season_GetDate(), p, iTeamIndex);
    Stats_SetTeam(p, STATS_TEAM_FREE_AGENT);
}

void _SignMinor(int iTeamIndex, int bPitcher)
{
    if (Stats_tDBForm* p = _FindFreeAgent(iTeamIndex, bPitcher))
        FA_Sign(p, iTeamIndex, 0);
}

// Ranks free agents of the wanted kind in one walk over all players. With finances off the budget
// is 999, so any value up to 499 counts as affordable.
Stats_tDBForm* _FindFreeAgent(int iTeamIndex, int bPitcher)
{
    const int iBudget = Finance_GetFinanceMode()
                            ? Finance_CalculateRemainingBudget(Stats_TeamDB_GetTeam(iTeamIndex))
                            : 999;
    const bool bUserClub = Franchise_IsFranchiseMode() && Franchise_GetTeam() == iTeamIndex;
    Stats_tDBForm* pBest = nullptr;
    // Below any score of 0, so a free agent with no potential can still be chosen when nobody
    // better exists.
    int iBest = -1;
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            if (!_IsFreeAgent(p) || _IsPitcher(p) != (bPitcher != 0))
                return;
            const int iPotential = Scout_GetPotentialRating(iTeamIndex, p);
            // Example with a budget of 40 and potential 70: value 20 scores 170, while value 25
            // exceeds half the budget and scores 140 / 25 = 5. An unpriced player without the
            // bonus keeps his plain 70, which also avoids dividing by zero.
            int iScore = iPotential;
            // A bargain for the computer's clubs; otherwise potential per point of value.
            if (iBudget / 2 >= p->s16GEN_VALUE && !bUserClub)
                iScore += 100;
            else if (p->s16GEN_VALUE > 0)
                iScore = 2 * iPotential / p->s16GEN_VALUE;
            if (iScore > iBest)
            {
                iBest = iScore;
                pBest = p;
            }
        });
    return pBest;
}

int _GetFutureRole(Stats_tDBForm* pStats, int* pGroup)
{
    int iBestGroup = -1, iBestYear = 0;
    for (int iYear = 0; pStats != nullptr && iYear <= _kFutureYears; ++iYear)
    {
        const int g = _Group(Scout_GetFutureRating(pStats->s8GEN_TEAMINX, pStats, iYear));
        // Strictly greater, so the earliest year of the best group wins: groups 1, 1, 2, 2, 1 give
        // year 2.
        if (g > iBestGroup)
        {
            iBestGroup = g;
            iBestYear = iYear;
        }
    }
    // A null player skips the loop and reports group 0 with 0 years.
    if (pGroup != nullptr)
        *pGroup = iBestGroup < 0 ? 0 : iBestGroup;
    // Year 2 becomes 1, 2 or 3, and year 1 can come back as 0; only a peak already reached is
    // reported without the random shift.
    return iBestYear == 0 ? 0 : iBestYear + Rand_rand() % 3 - 1;
}

const char* Minors_GetGroupName(int iGroup, Stats_tDBForm* pStats)
{
    static const char* const apszStarter[_kGroupCnt] = {"Scrub", "Spot Starter", "Starter", "Star"};
    static const char* const apszPitcher[_kGroupCnt] = {"Scrub", "Mopup", "Setup", "Star"};
    static const char* const apszHitter[_kGroupCnt] = {"Scrub", "Backup", "Starter", "Star"};
    if (iGroup < 0 || iGroup >= _kGroupCnt)
        return "";
    // Starters are tested before pitchers in general, since the wider test would give them the
    // relief names. A null player falls through to the hitter names.
    if (pStats != nullptr && _IsStartingPitcher(pStats))
        return apszStarter[iGroup];
    if (pStats != nullptr && _IsPitcher(pStats))
        return apszPitcher[iGroup];
    return apszHitter[iGroup];
}
