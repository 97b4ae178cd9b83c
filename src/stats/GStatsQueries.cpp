/*
 * Holds one statistics block per side in file-local storage and works out the score on request by
 * summing the runs of the inning slots. Clearing zeroes both blocks, so the side marks must be set
 * afterwards.
 */
#include "src/stats/GStatsQueries.h"

namespace
{
GStats_tTeamStatGatherInfo _homeStats = {};
GStats_tTeamStatGatherInfo _visitStats = {};
} // namespace

GStats_tTeamStatGatherInfo* GStats_GetTeamStatsPtr(GEvt_tSide nHomeOrVisit)
{
    return nHomeOrVisit == GEvt_HomeTeam ? &_homeStats : &_visitStats;
}

int GStats_GetTheScore(GEvt_tSide nHomeOrVisit)
{
    int iRuns = 0;
    for (const GStats_tInningStats& inning : GStats_GetTeamStatsPtr(nHomeOrVisit)->aInnings)
    {
        iRuns += inning.nRuns;
    }
    return iRuns;
}

void GStats_ClearGame()
{
    _homeStats = GStats_tTeamStatGatherInfo{};
    _visitStats = GStats_tTeamStatGatherInfo{};
    _homeStats.iSide = GEvt_HomeTeam;
    _visitStats.iSide = GEvt_VisitTeam;
}
