// The franchise screens' shared state (see FranchiseScreens.h).

#include "src/season_screens/FranchiseScreens.h"

_tFranchiseCBHinfo _franchiseCBHinfo = {};
Season_tDate _startOfFreeAgentFilings = FRANCHISE_FIRST_FILING_DATE;

void _SetNewFreeAgentFilingDate()
{
    if (_startOfFreeAgentFilings.iDay < FRANCHISE_LAST_FILING_DAY)
        ++_startOfFreeAgentFilings.iDay;
}
