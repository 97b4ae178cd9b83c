// The least of the options file and its start-up card check that the save screens call,
// until they are built: the file's size, a card check that takes the defaults and moves on to
// the title, and a formatting dialog without its result dialogs.

#include "src/core/save/SaveGameScreens.h"

#include "src/core/save/SaveLoad.h"
#include "src/core/save/StorageDevice.h"
#include "src/core/util/CallLog.h"
#include "src/movie/Dialog.h"
#include "src/stats/User.h"

#include <cstdio>

namespace
{

// Set while the formatting dialog runs.
struct _tFormatting
{
    int iDevice;
    int bDone;
};
_tFormatting _format = {};

void _FormattingCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    switch (msg)
    {
    case Dialog_kMessage_AmOpen:
        _format.bDone = 0;
        SaveLoad_Format(_format.iDevice, &_format.bDone);
        break;
    case Dialog_kMessage_StartOfFrame:
        if (SaveLoad_IsFormatDone(&_format.bDone) == 1 && _format.bDone == 0)
            return;  // still formatting
        CallLog_Note("format ended");
        // The card changed under the same insertion: its sizes and state are read afresh.
        SD_FrameUpdate(1);
        SD_MountDevice(_format.iDevice);
        dialog_RudelyKill(0);
        SaveGame_ResumeCardChecks();
        break;
    case Dialog_kMessage_NeedText:
        if (text != nullptr)
            std::snprintf(text, DIALOG_TEXT_MAX, "Formatting memory card.  %s",
                          SaveGame_kDoNotRemove);
        break;
    default: break;
    }
}

}  // namespace

uint32_t SaveGame_OptionsFileSize()
{
    // Checksum, saved options, user records and 25 created players, in 8 KiB pieces.
    const uint32_t u32Users = uint32_t(User_GetUserDataBaseSize());
    return (u32Users + 18295u) / 8192u * 8192u;
}

void _MemoryCardCoatCheck()
{
    CallLog_Note("_MemoryCardCoatCheck");
    DMV_ForceMenuToMarker(nullptr, dmvsym_Blank_Menu);
}

void SaveGame_StartFormatting(int iDevice)
{
    _format = {iDevice, 0};
    dialog_Start(dmvsym_Saving_Dialog, dmvsym_dialog_vmu, _FormattingCallback);
}
