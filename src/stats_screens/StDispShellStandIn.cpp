// The least of the franchise services that the statistics pages call, until their owners build
// them: no minor-league report. Each owner removes its names from here.

#include "src/season/Minors.h"

int Minors_GetMinorLeagueReportCnt()
{
    return 0;
}
