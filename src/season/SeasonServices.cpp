// Stand-ins for the season and franchise engine's services (see SeasonServices.h).

#include "src/season/SeasonServices.h"

#include "src/core/util/CallLog.h"
#include "src/season/Season.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"

// Leaves nothing running by forgetting the coaches, then closing the season and the franchise; the
// reload hook below only logs its call and ignores its argument.
void Season_ResetServices()
{
    Coach_Forget();
    Season_Close();
    Franchise_Close();
    if (Preg_ShellGameSettings.nGameType == Preg_Franchise_GameType)
        Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
}

void BLC_Reload(void*)
{
    CallLog_Note("BLC_Reload");
}
