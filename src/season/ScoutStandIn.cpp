// The least of the prospect prompt, until the season's prompts are built: it records that the
// prompt opened and the prospect found; the prospect stays in _SpecialPlayerGuru, unsigned.

#include "src/core/util/CallLog.h"
#include "src/season/Scout.h"

void _AddProspect_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char*)
{
    if (msg == Dialog_kMessage_Start)
        CallLog_Note("_AddProspect_DialogCallback %.24s age %d",
                     _SpecialPlayerGuru.tStats.aGEN_NAME, _SpecialPlayerGuru.tStats.s8GEN_AGE);
}
