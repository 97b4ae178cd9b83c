// The least of the trade screen's display that a carried-out trade calls, until the trade pages
// are built: the call is recorded.

#include "src/core/util/CallLog.h"
#include "src/stats_screens/StDisp.h"

void StDisp_DispRatings(int iTeamIndex)
{
    CallLog_Note("StDisp_DispRatings %d", iTeamIndex);
}
