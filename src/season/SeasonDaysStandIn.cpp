// The least of the computer manager, the roster rules, the
// postseason and the All-Star vote that the season's days call, until those are built.

#include "src/core/main/Rand.h"
#include "src/core/util/CallLog.h"
#include "src/season/Season.h"
#include "src/season/SeasonServices.h"

void ManagerAI_MakeDecisions(int, int) {}

void Franchise_UpdateCareerRecord()
{
    CallLog_Note("Franchise_UpdateCareerRecord");
}

void Franchise_RegularSeasonLoyalty()
{
    CallLog_Note("Franchise_RegularSeasonLoyalty");
}

void Franchise_StoreTeamRecords()
{
    CallLog_Note("Franchise_StoreTeamRecords");
}

void Franchise_IncreaseManagerRanking(int)
{
    CallLog_Note("Franchise_IncreaseManagerRanking");
}
