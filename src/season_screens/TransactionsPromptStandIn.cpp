// The least of the trade and roster prompts that the roster rules open, until those prompts are
// built: the change-roster prompt records that it was asked and changes nothing.

#include "src/core/util/CallLog.h"
#include "src/season/Transactions.h"

void Transactions_ChangeRoster_DialogCallback(dmvSymbolType, dmvSymbolType,
                                              dialog_Messages iMessage, int, char*)
{
    CallLog_Note("Transactions_ChangeRoster_DialogCallback %d", int(iMessage));
}
