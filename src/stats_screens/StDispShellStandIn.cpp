// The least of the set-up screens' and franchise services that the statistics pages call, until
// their owners build them: no leader board choice (batting), no real-life career years, no
// computer pre-game substitutions, empty in-game substitution lists and no minor-league report.
// Each owner removes its names from here.

#include "src/season/Minors.h"
#include "src/shell/InGameSub.h"
#include "src/shell/ShellGame.h"

int Exhibition_IsBattingLeaders()
{
    return 1;
}

int Exhibition_GetNumBatterCareerYears()
{
    return 0;
}

int Exhibition_GetNumPitcherCareerYears()
{
    return 0;
}

const void* Exhibition_GetBatterCareerStats(int)
{
    return nullptr;
}

const void* Exhibition_GetPitcherCareerStats(int)
{
    return nullptr;
}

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
