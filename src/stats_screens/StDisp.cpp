// The statistics display state that other subsystems read.

#include "src/stats_screens/StDisp.h"

namespace
{
// Cleared at program start; the statistics pages set it when they show a side in a game.
struct _tStDisp
{
    int iSide;
    int iCareerIndex;
    int bHistoricalCareerIndex;
} _stDisp = {0, -1, 0};
}  // namespace

int StDisp_GetSide()
{
    return _stDisp.iSide;
}

int StDisp_GetCurrentCareerIndex()
{
    return _stDisp.iCareerIndex;
}

int StDisp_GetIsHistoricalCareerIndex()
{
    return _stDisp.bHistoricalCareerIndex;
}

void StDisp_SetCurrentCareerIndex(int iIndex, int bHistorical)
{
    _stDisp.iCareerIndex = iIndex;
    _stDisp.bHistoricalCareerIndex = bHistorical;
}
