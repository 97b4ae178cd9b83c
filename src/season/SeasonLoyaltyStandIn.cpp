// The least of the roster upkeep that a simulated game calls, until the season's days are built.

#include "src/season/SeasonServices.h"
#include "src/stats/StatsDB.h"

int Season_GetPlayerLoyaltyToTeam(Stats_tDBForm* pStats)
{
    if (pStats == nullptr || pStats->s8GEN_LEAGUE_DESIGNATION < 1 || pStats->s8GEN_TEAMINX < 0)
        return 0;
    return pStats->s8GEN_LOYALTY_TO_TEAM;
}
