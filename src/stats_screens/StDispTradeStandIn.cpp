// The least of the trade screen's display that a carried-out trade calls, until the trade pages
// are built: each call is recorded.

#include "src/core/util/CallLog.h"
#include "src/stats_screens/StDisp.h"

void StDisp_DispRatings(int iTeamIndex)
{
    CallLog_Note("StDisp_DispRatings %d", iTeamIndex);
}

void StDisp_ClearSelectMarkers(int iSide)
{
    CallLog_Note("StDisp_ClearSelectMarkers %d", iSide);
}

void StDisp_ResetTradeDisplay()
{
    CallLog_Note("StDisp_ResetTradeDisplay");
}

void StDisp_ExitTradeScreen()
{
    CallLog_Note("StDisp_ExitTradeScreen");
}
