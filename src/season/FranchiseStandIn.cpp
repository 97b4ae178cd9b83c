// The least of the franchise screens that the franchise's coach draft calls, until they are
// built: the calls are recorded.

#include "src/core/util/CallLog.h"
#include "src/season/FranchiseServices.h"
#include "src/season/SeasonServices.h"
#include "src/season/TransactionsInternal.h"

void Franchise_GotoScreenAfterCoaches()
{
    CallLog_Note("Franchise_GotoScreenAfterCoaches");
}

void Franchise_GotoPlayerProgressScreen()
{
    CallLog_Note("Franchise_GotoPlayerProgressScreen");
}
