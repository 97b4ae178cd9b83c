// The least of the injury prompts that the injuries open, until the season screens build them:
// each records that it was asked and changes nothing.

#include "src/core/util/CallLog.h"
#include "src/season/Injury.h"

// Each callback reacts to every dialog message in the same way: it writes its own name and the
// message number to the call log, then returns. One prompt can therefore leave several lines, one
// per message it receives. The user's answer and the text buffer are unnamed parameters and go
// unused, so no text is filled in and no player record changes whatever the user picks.
void Injury_DLChoiceInGame_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                          int, char*)
{
    CallLog_Note("Injury_DLChoiceInGame_DialogCallback %d", int(iMessage));
}

void Injury_Stillhurt_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                     char*)
{
    CallLog_Note("Injury_Stillhurt_DialogCallback %d", int(iMessage));
}

void _OffDL_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int, char*)
{
    CallLog_Note("_OffDL_DialogCallback %d", int(iMessage));
}

void _OffDLPitcher_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                  char*)
{
    CallLog_Note("_OffDLPitcher_DialogCallback %d", int(iMessage));
}

void _Recovered_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int, char*)
{
    CallLog_Note("_Recovered_DialogCallback %d", int(iMessage));
}

void _RecoveredPitcher_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                      char*)
{
    CallLog_Note("_RecoveredPitcher_DialogCallback %d", int(iMessage));
}
