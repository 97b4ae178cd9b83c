// The least of the franchise screens and the computer manager that the franchise's coach draft
// calls, until those are built: only the switches are kept.

#include "src/core/util/CallLog.h"
#include "src/season/FranchiseServices.h"
#include "src/season/SeasonServices.h"
#include "src/season/TransactionsInternal.h"

namespace
{
int _bTradingOn = 0;
}  // namespace

void Franchise_GotoScreenAfterCoaches()
{
    CallLog_Note("Franchise_GotoScreenAfterCoaches");
}

void Franchise_GotoPlayerProgressScreen()
{
    CallLog_Note("Franchise_GotoPlayerProgressScreen");
}

void ManagerAI_SetTradingOn(int bOn)
{
    _bTradingOn = bOn != 0;
}

int ManagerAI_IsTradingOn()
{
    return _bTradingOn;
}
