// The retirement report of franchise --year-change (see FranchiseRetire.h).

#include "tools/franchise/FranchiseRetire.h"

#include <cstdio>
#include <vector>

#include "src/season/Franchise.h"
#include "src/season/FranchiseRetire.h"
#include "src/stats/StatsDB.h"

namespace
{
// A player's state before the year change, which overwrites these fields. The element's position
// in _aBefore is his database index, so records must not be reordered between the two calls.
struct _tBefore
{
    int iTeam, iContract, iLeague, iDL;
};
std::vector<_tBefore> _aBefore;
int _iHallIndex = 0, _nHall = 0;
}  // namespace

void FranchiseRun_BeforeYearChange()
{
    _aBefore.clear();
    for (int i = 0; const Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
        _aBefore.push_back({p->s8GEN_TEAMINX, p->s8GEN_CONTRACT_LENGTH, p->s8GEN_LEAGUE_DESIGNATION,
                            p->s8GEN_TIME_LEFT_ON_DL});
    const Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    _iHallIndex = f != nullptr ? f->iHallOfFameIndex : 0;
    _nHall = f != nullptr ? f->iNumHallOfFame : 0;
}

int FranchiseRun_PrintRetirement()
{
    std::printf("retirees:\n");
    int nRetired = 0, nAnnounced = 0, nRecycled = 0, nNonPlayers = 0;
    // STATS_TEAM_NONE marks the non-players. Among them the retired mark in the contract tells
    // retirees from the rest, and the rest count as recycled if they were free agents before.
    for (int i = 0; Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
    {
        if (p->s8GEN_TEAMINX != STATS_TEAM_NONE)
            continue;
        ++nNonPlayers;
        // A record added since the snapshot has no earlier state to compare, so it counts only
        // towards the pool.
        if (size_t(i) >= _aBefore.size())
            continue;
        const _tBefore& b = _aBefore[size_t(i)];
        if (p->s8GEN_CONTRACT_LENGTH != FRANCHISE_RETIRED_MARK)
        {
            nRecycled += b.iTeam == STATS_TEAM_FREE_AGENT ? 1 : 0;
            continue;
        }
        if (b.iContract == FRANCHISE_RETIRED_MARK)
            continue;  // retired in an earlier year
        ++nRetired;
        std::printf("  %-24.24s club %3d age %2d pos %2d rating %3d", p->aGEN_NAME, b.iTeam,
                    p->s8GEN_AGE, p->s8GEN_POSITION, p->s8GEN_RATING);
        // Uses the state before the change: a major leaguer, not on the disabled list, who wasn't
        // already a non-player.
        if (b.iLeague >= 1 && b.iDL <= 0 && b.iTeam != STATS_TEAM_NONE)
        {
            ++nAnnounced;
            std::printf(" hall of fame %3d", _GetHallOfFameScore(p));
        }
        std::printf("\n");
    }
    std::printf("  %d retired, %d of them announced, %d picks\n", nRetired, nAnnounced,
                Franchise_GetRetirementPicks());
    const Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    std::printf("inductees:\n");
    if (f != nullptr)
    {
        // The hall of fame is a ring, and adding its size keeps the difference from going
        // negative. With 10 slots, say, going from 8 to 1 gives (1 - 8 + 10) % 10 = 3 inductees,
        // in slots 8, 9 and 0.
        const int nNew = (f->iHallOfFameIndex - _iHallIndex + FRANCHISE_HALL_OF_FAME_CNT) %
                         FRANCHISE_HALL_OF_FAME_CNT;
        for (int k = 0; k < nNew; ++k)
        {
            const Franchise_tHallOfFame& e =
                f->aHallOfFame[(_iHallIndex + k) % FRANCHISE_HALL_OF_FAME_CNT];
            std::printf("  %-24.24s pos %2d year %d score %3d\n", e.aName, e.iPosition,
                        e.iYearInducted, e.iPercentVote);
        }
        std::printf("  hall of fame %d (was %d)\n", f->iNumHallOfFame, _nHall);
    }
    std::printf("non-players: %d, %d free agents recycled\n", nNonPlayers, nRecycled);
    return Franchise_GetRetirementPicks() == FRANCHISE_RETIRE_PICKS &&
                   nNonPlayers >= FRANCHISE_NON_PLAYER_POOL
               ? 0
               : 1;
}
