// The least of scouting that the roster rules, minor leagues and trades call, until scouting is built:
// scouts are off, so every club sees the true ratings.

#include "src/season/RosterServices.h"
#include "src/season/FranchiseServices.h"
#include "src/season/SeasonServices.h"
#include "src/stats/StatsDB.h"

int Scout_GetScoutValue(int, Stats_tDBForm* pStats)
{
    return pStats != nullptr ? pStats->s8GEN_RATING : 0;
}

int Scout_GetScoutRating(int iTeamIndex, Stats_tDBForm* pStats)
{
    return Scout_GetScoutValue(iTeamIndex, pStats);
}

int Scout_GetDispRating(Stats_tDBForm* pStats)
{
    return pStats != nullptr ? pStats->s8GEN_RATING : 0;
}

int Scout_GetPotentialRating(int, Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return 0;
    return Franchise_IsFranchiseMode() ? pStats->s8GEN_POTENTIAL_RATING : pStats->s8GEN_RATING;
}

int Scout_DispPotentialRating(Stats_tDBForm* pStats)
{
    return pStats != nullptr ? pStats->s8GEN_POTENTIAL_RATING : 0;
}

int Scout_GetFutureRating(int, Stats_tDBForm* pStats, int)
{
    return pStats != nullptr ? pStats->s8GEN_RATING : 0;
}

namespace
{
int _bScoutingOn = 0;
}  // namespace

void Scout_SetScoutingOn(int bOn)
{
    _bScoutingOn = bOn != 0;
}

int Scout_IsScoutingOn()
{
    return _bScoutingOn;
}
