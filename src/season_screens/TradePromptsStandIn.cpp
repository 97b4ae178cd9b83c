// The least of the trade prompts that a trade attempt and a computer offer open, until those
// prompts are built: each records the message it got and changes nothing, so no trade is carried
// out from them yet.

#include "src/core/util/CallLog.h"
#include "src/season/Transactions.h"

namespace
{
void _Note(const char* pszPrompt, dialog_Messages iMessage, int iParm)
{
    CallLog_Note("%s %d %d", pszPrompt, int(iMessage), iParm);
}
}  // namespace

void _OverMaxPlayers_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                    int iParm, char*)
{
    _Note("_OverMaxPlayers_DialogCallback", iMessage, iParm);
}

void _TradeAccept_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                 char*)
{
    _Note("_TradeAccept_DialogCallback", iMessage, iParm);
}

void _LoyalPlayers_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                  char*)
{
    _Note("_LoyalPlayers_DialogCallback", iMessage, iParm);
}

void _TradeNeedBP_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                 char*)
{
    _Note("_TradeNeedBP_DialogCallback", iMessage, iParm);
}

void _TradeRejected_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                   int iParm, char*)
{
    _Note("_TradeRejected_DialogCallback", iMessage, iParm);
}

void _CPUAcceptsWithDebt_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                        int iParm, char*)
{
    _Note("_CPUAcceptsWithDebt_DialogCallback", iMessage, iParm);
}

void _CPUAccepts_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                char*)
{
    _Note("_CPUAccepts_DialogCallback", iMessage, iParm);
}

void _AIOfferedTrade_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                    int iParm, char*)
{
    _Note("_AIOfferedTrade_DialogCallback", iMessage, iParm);
}
