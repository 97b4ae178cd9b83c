// The least of the set-up screens' and franchise services that the statistics pages call, until
// their owners build them: no computer pre-game substitutions, empty in-game substitution lists
// and no minor-league report.
// Each owner removes its names from here.

#include "src/season/Minors.h"
#include "src/shell/InGameSub.h"
#include "src/shell/ShellGame.h"

int Sub_GetPreGameSubCPUActive()
{
    return 0;
}

Stats_tDBForm* InGameSub_GetPlayerFromInx(int, int)
{
    return nullptr;
}

int InGameSub_GetBenchPlayerCnt()
{
    return 0;
}

int InGameSub_GetPositionFromInx(int)
{
    return 0;
}

int Minors_GetMinorLeagueReportCnt()
{
    return 0;
}
