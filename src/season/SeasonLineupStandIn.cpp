// The least of the season engine that the lineup module calls, until the depth-chart upkeep is
// built.

#include "src/core/util/CallLog.h"
#include "src/season/SeasonServices.h"

int Season_PreGameDepthChartAdjustments(int iTeamIndex, int, int, int)
{
    CallLog_Note("Season_PreGameDepthChartAdjustments %d", iTeamIndex);
    return 0;
}
