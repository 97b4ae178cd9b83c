// The four display slots and the display state that other subsystems read.

#include "src/stats_screens/StDisp.h"

#include <cstring>

#include "src/stats_screens/StDispInternal.h"

_tStatsPageInfo _aStatsDisplayInfoTab[StDisp_kSlotCnt] = {};

namespace
{
// Cleared at program start; the player card sets it when it shows a line of a career.
struct _tStDisp
{
    int iCareerIndex;
    int bHistoricalCareerIndex;
} _stDisp = {-1, 0};

// What a slot number outside 0..3 reaches: cleared on every use.
_tStatsPageInfo _scratchPage = {};
}  // namespace

_tStatsPageInfo* _Page(int nStatsPage)
{
    if (nStatsPage >= 0 && nStatsPage < StDisp_kSlotCnt)
        return &_aStatsDisplayInfoTab[nStatsPage];
    std::memset(&_scratchPage, 0, sizeof(_scratchPage));
    _scratchPage.iLastSortColumn = -1;
    _scratchPage.iPowerBarKeyInx = -1;
    return &_scratchPage;
}

GEvt_tSide StDisp_GetSide(int nStatsPage)
{
    return _Page(nStatsPage)->iSide;
}

int StDisp_GetSide()
{
    return _aStatsDisplayInfoTab[0].iSide;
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

void StDisp_SetHistoricalCareerIndexFlag(int bHistorical)
{
    _stDisp.bHistoricalCareerIndex = bHistorical;
}
