// The save and load screens' handler and their dialog flows (see SaveGameScreens.h).

#include "platform/kernel/LittleEndian.h"
#include "src//core/save/SaveGameScreens.h"

#include "src/audio/Audio.h"
#include "src/core/save/InGameSave.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveLoad.h"
#include "src/core/save/StorageDevice.h"
#include "src/game/GameInit.h"
#include "src/movie/Dialog.h"
#include "src/movie/PPix.h"
#include "src/movie/Typewriter.h"
#include "src/season/Season.h"
#include "src/season/SeasonServices.h"
#include "src/season_screens/Rosters.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

constexpr int _kListSlot = 0;         // the display slot of the save list
// _SavingCallback and _LoadingCallback load this into iTimer and take one off in each frame. A
// write that ends in frame 20 leaves 25, so the dialog stays until frame 45; a failure doesn't
// wait.
constexpr int _kProgressFrames = 45;  // a progress dialog stays up at least this long
constexpr int _kTypedNameMax = 7;     // characters typed after the type letter
constexpr int _kNameWidth = 170;      // pixels of the chosen save's name
// Values from this one up lose their exact figure: 49999 is printed as it is, 50000 and 72000 both
// become "50000+".
constexpr int _kLotsOfKb = 50000;     // shown as "50000+"
constexpr int _kDeviceNameMax = 48;

// Screen-visit state; cleared at firstOfScreen unless said otherwise.
struct _tSaveScreens
{
    int8_t iSaveDevice = 0;  // always 0: MEMORY CARD slot 1
    _SaveType eCurrentSaveType = _AllSaveType;
    _SaveType eScreenSaveType = _AllSaveType;
    dmvSymbolType eScreen = dmvsym_Null;  // the save or load screen being served
    char aLastDeviceName[_kDeviceNameMax] = {};
    // Holds the full file name in 9 bytes: one letter, up to 7 typed characters and the
    // terminator. Texts for the user start at aSaveName + 1 to leave the letter out.
    char aSaveName[1 + _kTypedNameMax + 1] = {};  // type letter, typed name, terminator
    // Doubles as the sign that a save is waiting to be written. SaveGame_Save points it into
    // aSaveName, the typewriter fills it, and the next _StartOfScreen of a save screen consumes
    // it.
    char* pTruncSaveName = nullptr;               // the typed part of aSaveName, or null
    // SaveGame_Save sets it before the typewriter opens, so that endOfScreen keeps the game held
    // and leaves the control owner alone. _StartOfScreen clears it when the in-game save screen
    // comes back.
    int bInGameToType = 0;  // the in-game save screen is left for the typewriter
    // While this is set, _StartOfFrame returns before it looks at the card. A flow that sets it
    // and stays on the screen has to clear it again, as the failure notices and
    // SaveGame_ResumeCardChecks do; leaving flows rely on the next _FirstOfScreen.
    int bExiting = 0;       // a dialog flow owns the screen: no per-frame card checks
    int bGoingRight = 0;
    int8_t iCurSlot = 0;  // the row of the current action
    SaveGame_tDeviceStatus eDeviceStatusAtLastCheck = SaveGame_kDevice0OK;
    bool bBlankDone = false;  // the blank screen moved on (once a run)
    // The save in progress.
    int iSaveStep = 0;                                 // 0 checksum, 1 start the write, 2 poll it
    // Empty means nothing is to be deleted after the write. _SavingCallback decides at its start
    // and acts on it once the new save is complete.
    char aDeleteAfter[SaveLoad_kMaxNameLen + 1] = {};  // an overwritten save of another name
    // The load in progress: the save is read and checked here before it replaces the block.
    std::unique_ptr<unsigned char[]> pStaging;
    bool bLoadOpen = false;  // the loading dialog is open: the read has started
};
_tSaveScreens _ss;

bool _IsSaveScreen(dmvSymbolType s)
{
    return s == dmvsym_InGame_Save_Menu || s == dmvsym_Trny_Save_Menu ||
           s == dmvsym_Franchise_Save_Menu || s == dmvsym_Season_Save_Menu ||
           s == dmvsym_Rosters_Save_Menu;
}

bool _IsLoadScreen(dmvSymbolType s)
{
    return s == dmvsym_Load_Menu || s == dmvsym_Rosters_Load_Menu;
}

void _Go(dmvSymbolType marker)
{
    DMV_ForceMenuToMarker(nullptr, marker);
}

bool _CardInserted()
{
    return SaveLoad_IsStorageDeviceInserted(_ss.iSaveDevice) != 0;
}

// The device's display name for texts; bytes the fonts lack become 127.
void _TakeDeviceName()
{
    // The buffer is zeroed and the device call gets one byte less than its size, so the last byte
    // stays zero and the name is terminated.
    std::memset(_ss.aLastDeviceName, 0, sizeof(_ss.aLastDeviceName));
    SD_GetDeviceName(_ss.iSaveDevice, _ss.aLastDeviceName, sizeof(_ss.aLastDeviceName) - 1);
    for (char& c : _ss.aLastDeviceName)
    {
        // Plain char may be signed, which would make bytes above 127 negative and spoil the
        // comparison. As unsigned, 0xE9 is 233 and becomes 127, while 15 to 127 and the zero bytes
        // stay as they are.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u != 0 && (u < 15 || u > 127))
            c = char(127);
    }
}

void _PlayMenuEffect(int iClip)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iClip, 0, nullptr, 2), 1.0f);
}

// ---- dialogs with a fixed text or a small exit ----

void _NoCardCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    switch (msg)
    {
    // Without this the next _StartOfFrame would find the card missing again, kill this notice and
    // open another, frame after frame.
    case Dialog_kMessage_Start: _ss.bExiting = 1; break;
    case Dialog_kMessage_NeedText:
        SaveGame_SetDialogText(text, "There is no memory card inserted.");
        break;
    case Dialog_kMessage_Exit:
        // The flag bExiting stays set on the way out; the next visit's _FirstOfScreen clears it.
        _ss.eDeviceStatusAtLastCheck = SaveGame_kNoDevice;
        _Go(dmvsym_PreviousPage);
        break;
    default: break;
    }
}

void _OpenNoCard()
{
    dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _NoCardCallback);
}

// Declared early because _List opens the unusable-card notice and that notice's callback calls
// _List again.
void _List();

void _UnusableCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(text, "The memory card inserted is unusable.");
    else if (msg == Dialog_kMessage_Exit)
        _List();  // the only device: listing again asks again while the card stays unusable
}

void _NoSpaceCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        // Set to zero first, so the text has a defined number even if the size call leaves it
        // alone.
        uint32_t nKb = 0;
        SaveLoad_GetRequiredSaveGameSize(SaveGame_kFullSaveSize, &nKb);
        SaveGame_SetDialogText(
            text, "There is insufficient space.  Up to %u kb are needed to save this data.", nKb);
    }
}

void _TooManyCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(text,
                               "More Than 25 save files exist.  Not all files may be visible.");
}

void _NameExistsCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(text, "That name already exists.  Please enter another.");
}

void _SaveFailedCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    // The name shown is the one _TakeDeviceName stored just before this dialog was started.
    // _ProgressDialogOpen recognises this notice by the address of its callback, so the
    // missing-card check leaves it on screen.
    if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(text, "The memory card in %s was removed during use.  Save failed.",
                               _ss.aLastDeviceName);
    else if (msg == Dialog_kMessage_Exit)
        _ss.bExiting = 0;
}

void _LoadRemovedCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(text, "The memory card in %s was removed during use.  Load failed.",
                               _ss.aLastDeviceName);
    else if (msg == Dialog_kMessage_Exit)
        _ss.bExiting = 0;
}

// The load-failed screen carries its own text; closing it gives the screen its checks back.
void _LoadFailedCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char*)
{
    if (msg == Dialog_kMessage_Exit)
        _ss.bExiting = 0;
}

// The yes/no questions close at once in any frame in which the card is gone.
bool _QuestionLostCard(dialog_Messages msg)
{
    // True means the dialog has been killed, and the calling callback must return at once without
    // handling the message further. Other messages, and frames with the card in place, give false.
    if (msg != Dialog_kMessage_StartOfFrame || _CardInserted())
        return false;
    dialog_RudelyKill(0);
    return true;
}

// ---- listing ----

bool _ProgressDialogOpen()
{
    // Tells the card checks which dialogs they must not replace: saving and loading find out about
    // a lost card through their own result, and the save-failed notice already reports it.
    const dmvSymbolType d = dialog_getCurrentDialog();
    return d == dmvsym_Saving_Dialog || d == dmvsym_Loading_Dialog ||
           dialog_GetCallback() == _SaveFailedCallback;
}

void _ResetListRow()
{
    // The change calls take a step, not a target, so minus the current value leads back to the
    // top: from row 3 the step is -3.
    StDisp_ChangeRow(_kListSlot, -StDisp_GetRow(_kListSlot), 1);
    StDisp_ChangeRecord(_kListSlot, -StDisp_GetRecordNumber(_kListSlot, 0), 1);
}

void _ForgetList()
{
    // The pointer and both counts go together, so that no count is left describing a list that is
    // gone.
    _aSaveInfos = nullptr;
    _iSaveCnt = 0;
    _iDisplayedSaveCnt = 0;
}

// Lists the saves again after whatever may have changed them: a screen start, a write, a delete, a
// format or a card change. Calling it may open a notice, so callers must expect a dialog to be up
// when it returns.
void _List()
{
    const int iDevice = _ss.iSaveDevice;
    // An unformatted card has its own question; only a card that is there, formatted and still
    // not mountable is unusable.
    if (!SaveLoad_IsStorageDeviceMountable(iDevice, nullptr))
    {
        // The old list is dropped before any question is asked, so the rows don't offer saves from
        // a card that can't be read.
        _ForgetList();
        // A missing card is left to _StartOfFrame, which has its own notice, and a running
        // progress dialog isn't covered by this one.
        if (!_ProgressDialogOpen() && _CardInserted() &&
            !SaveLoad_IsStorageDeviceUnformatted(iDevice))
            dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _UnusableCallback);
        return;
    }
    // The filter is the screen's own type. eCurrentSaveType won't do here, as _ChooseRow changes
    // it to the type of the chosen save. A nonzero answer adds the notice, but the list that was
    // built stays in use.
    if (_IterateSaveSlots(_ss.eScreenSaveType) != 0)
        dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _TooManyCallback);
    _ResetListRow();
}

// ---- saving ----

void _SaveDoneCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        SaveGame_SetDialogText(text, "Save completed successfully.");
        return;
    }
    if (msg != Dialog_kMessage_Exit)
        return;
    // A notice: whichever button closed it.
    if (HUD_UserQuitGame(1))
    {
        // The user had asked to quit the game and was saving first, so the flow ends in the shell
        // and iNextScreen isn't consulted.
        GInit_GameToShell();
    }
    else
    {
        // Null stands for "no target" and becomes the previous page. If the target is the menu
        // that DMV_GetPrevMenu(-6) reports, the flow steps back three pages to it instead of
        // opening it anew.
        dmvSymbolType next = dmvSymbolType(_SaveGameInfo.iNextScreen);
        if (next == dmvsym_Null)
            next = dmvsym_PreviousPage;
        if (next == DMV_GetPrevMenu(-6))
            next = dmvsym_ThreePagesBack;
        _Go(next);
    }
    // Both ways out forget the target, so that the next save doesn't inherit it, and mark the data
    // as saved.
    _SaveGameInfo.iNextScreen = dmvsym_Null;
    SaveGame_MakeClean();
}

unsigned char* _PregameRegion()
{
    // May be null, and each user tests for that. When set it points into the sticky RAM block,
    // which _CheckStagedSettings depends on when it takes the distance between the two.
    return Title_GetColdStartRegions().pPregameSettings;
}

// Drives one save across frames. Start prepares the block, then StartOfFrame goes through
// iSaveStep: checksum slices, one frame that starts the write, then polling until bDone leaves 0.
// Here bDone is 1 for success and any other nonzero value for failure.
void _SavingCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    unsigned char* pBlock = SaveGame_GetStickyRamBase();
    switch (msg)
    {
    case Dialog_kMessage_Start:
    {
        // Cleared first, so a name left by an earlier save can't delete a file now. With room for
        // both, an old "XABC" saved again as "XABC" leaves this empty, while "XABC" saved as
        // "XDEF" stores "XABC" for deletion afterwards.
        _ss.aDeleteAfter[0] = '\0';
        if (const SaveLoad_tSavedGame* pOld = SaveGame_GetSlot(_ss.iCurSlot))
        {
            // The old save goes first only when the card has no room for both; otherwise the
            // card keeps it until the new one is complete.
            if (!SaveLoad_IsSpaceAvailable(_ss.iSaveDevice, SaveGame_kFullSaveSize, nullptr))
                SaveLoad_DeleteFile(_ss.iSaveDevice, pOld->cFileName);
            else if (std::strncmp(pOld->cFileName, _ss.aSaveName, sizeof(pOld->cFileName)) != 0)
                std::snprintf(_ss.aDeleteAfter, sizeof(_ss.aDeleteAfter), "%.*s",
                              int(sizeof(_ss.aDeleteAfter) - 1), pOld->cFileName);
        }
        SaveGame_StartChecksum(pBlock, SaveGame_kFullSaveSize);
        // The current settings have to be in the block before the first checksum slice runs and
        // before the write takes the block. Roster saves leave the region as it is.
        if (_ss.eCurrentSaveType != _RosterSaveType && _PregameRegion() != nullptr)
            std::memcpy(_PregameRegion(), &Preg_ShellGameSettings, SaveGame_kPregameSettingsSize);
        _SaveGameInfo.bReady = 0;
        _SaveGameInfo.bDone = 0;
        _SaveGameInfo.iTimer = _kProgressFrames;
        _ss.iSaveStep = 0;
        break;
    }
    case Dialog_kMessage_StartOfFrame:
        // Counts on below zero during a long write; the code below asks just whether it is still
        // above zero.
        --_SaveGameInfo.iTimer;
        if (pBlock == nullptr)
        {
            // No block to save: this frame falls through to the failure branch below and shows the
            // notice.
            _SaveGameInfo.bDone = SaveGame_kFailed;
        }
        else if (_ss.iSaveStep == 0)
        {
            // One slice a frame keeps the dialog moving. The sum is stored in the block before
            // step 1, because the write must carry it; the return puts the write in the following
            // frame.
            if (SaveGame_ChecksumSlice())
            {
                SaveGame_StoreChecksum();
                _ss.iSaveStep = 1;
            }
            return;
        }
        else if (_ss.iSaveStep == 1)
        {
            // Moved on before the call, so the write is started once whatever the call answers. A
            // refused start sets bDone to failed, and the next frame skips the poll and reports
            // it.
            _ss.iSaveStep = 2;
            if (!SaveLoad_SaveFile(_ss.iSaveDevice, _ss.aSaveName, pBlock, SaveGame_kFullSaveSize,
                                   &_SaveGameInfo.bDone))
                _SaveGameInfo.bDone = SaveGame_kFailed;
            return;
        }
        else if (_SaveGameInfo.bDone == 0)
        {
            // The same flag was handed to SaveLoad_SaveFile, so it has to outlive that call; it
            // lives in _SaveGameInfo and not on the stack.
            SaveLoad_IsSaveDone(&_SaveGameInfo.bDone);
        }
        if (_SaveGameInfo.bDone == 1)
        {
            // From here the per-frame card checks are off, since the remaining frames and the
            // notice belong to this flow. Later frames come back here with bDone still 1 and don't
            // poll again.
            _ss.bExiting = 1;
            if (_SaveGameInfo.iTimer > 0)
                return;
            // The renamed save's old file goes after the new one is known to be complete, so a
            // failed write leaves it on the card. The listing comes after the delete and so shows
            // the result.
            if (_ss.aDeleteAfter[0] != '\0')
                SaveLoad_DeleteFile(_ss.iSaveDevice, _ss.aDeleteAfter);
            _List();
            dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _SaveDoneCallback);
        }
        else if (_SaveGameInfo.bDone != 0)
        {
            _TakeDeviceName();
            dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _SaveFailedCallback);
        }
        break;
    case Dialog_kMessage_NeedText:
        SaveGame_SetDialogText(text, "Saving %s to memory card in %s.  %s", _ss.aSaveName + 1,
                               _ss.aLastDeviceName, SaveGame_kDoNotRemove);
        break;
    default: break;
    }
}

// Answer 1 is yes. It doesn't write yet: SaveGame_Save checks limits and opens the typewriter, and
// _StartOfScreen opens the saving dialog afterwards.
void _SaveQuestionCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm, char*)
{
    if (_QuestionLostCard(msg))
        return;
    if (msg == Dialog_kMessage_Exit && iParm == 1)
        SaveGame_Save();
}

void _OverwriteQuestionCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm, char*)
{
    if (_QuestionLostCard(msg))
        return;
    if (msg == Dialog_kMessage_Exit && iParm == 1)
    {
        --_iSaveCnt;  // the save about to be replaced
        SaveGame_Save();
    }
}

// ---- loading ----

uint8_t* _ModeRam()
{
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    unsigned char* pBlock = SaveGame_GetStickyRamBase();
    // The offset is tested first, so the subtraction can't wrap, and no sum of offset and size is
    // formed that could overflow. In a block of 1000 with offset 100, a size of 900 passes and 901
    // gives null.
    if (pBlock == nullptr || s.pModeRam > SaveGame_kStickyRamSize ||
        s.iSizeOfModeRam > SaveGame_kStickyRamSize - s.pModeRam)
        return nullptr;
    return pBlock + s.pModeRam;
}

void _LoadDoneCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        SaveGame_SetDialogText(text, "Load completed successfully.");
        return;
    }
    if (msg != Dialog_kMessage_Exit)
        return;
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    // Runs on the settings that _AdoptLoadedSettings has just taken from the save. The modes
    // rebuild themselves from the block at _ModeRam, which is null when the stored range doesn't
    // fit.
    switch (s.nGameType)
    {
    // No mode to rebuild, as after a roster load from the rosters screen, where
    // _AdoptLoadedSettings sets this type.
    case Preg_Null_GameType: _Go(dmvsym_PreviousPage); break;
    case Preg_Tournament_GameType:
        // A damaged ladder is refused as a damaged season is.
        if (!Tourney_Reload(_ModeRam()))
            _Go(dmvsym_PreviousPage);
        break;
    case Preg_Season_GameType:
        // A damaged season record is refused; the user stays on the load screens.
        if (!Season_Reload(_ModeRam()))
            _Go(dmvsym_PreviousPage);
        break;
    case Preg_Franchise_GameType:
        if (!Franchise_Reload(_ModeRam()))
            _Go(dmvsym_PreviousPage);
        break;
    case Preg_BLC_GameType: BLC_Reload(_ModeRam()); break;
    default: break;
    }
    // Has to come before the in-game branch, which marks the data dirty again; the other way round
    // that mark would be lost.
    SaveGame_MakeClean();
    const bool bRosters = _ss.eCurrentSaveType == _RosterSaveType ||
                          _ss.eCurrentSaveType == _RosterContainingSaveType;
    // The load call stands first in the condition, so it runs for roster saves too, though its
    // result resumes a game just for the others.
    if (SaveGame_InGameLoad(SaveGame_kInfoBuffer, nullptr) && !bRosters)
    {
        // The stored index is looked up again by the user's ID, since the loaded settings may come
        // with an index that no longer matches the user records.
        s.iHomeUser = User_RefreshUserInx(s.iHomeUser, s.iHomeUserID);
        s.iAwayUser = User_RefreshUserInx(s.iAwayUser, s.iAwayUserID);
        SaveGame_MakeDirty();
        HUD_SetLoadedFromFile(1);
        PreGameSettings_SetGameMatchup();
        Preg_InitAllPreGameVars(0);
    }
    else if (void* pMarker = SaveGame_InGameRegion(SaveGame_kInfoBuffer, nullptr))
    {
        // No game is resumed from this save, so the first 32-bit word of the in-game region is set
        // to zero. The region may be null, and then nothing is written.
        Le_Write32(static_cast<unsigned char*>(pMarker), 0);
    }
}

// The block now holds the save: the shell's set-up follows it.
void _AdoptLoadedSettings()
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    // A load from the rosters screen takes nothing from the save's own set-up. The shell keeps its
    // settings apart from the game type, which becomes none so that _LoadDoneCallback returns to
    // the previous page.
    if (_ss.eCurrentSaveType == _RosterContainingSaveType)
    {
        s.nGameType = Preg_Null_GameType;
        Rosters_MakeDirty();
        return;
    }
    if (_PregameRegion() == nullptr)
        return;
    // These two describe where the running program keeps its mode data, so they must survive the
    // copy. Otherwise _ModeRam, used right afterwards, would look where the save file says.
    const uint32_t pModeRam = s.pModeRam, iSizeOfModeRam = s.iSizeOfModeRam;
    std::memcpy(&s, _PregameRegion(), sizeof(s));
    s.pModeRam = pModeRam;
    s.iSizeOfModeRam = iSizeOfModeRam;
    // A game type outside the table (another build's save, or a damaged one) counts as none.
    if (s.nGameType >= Preg_GameType_Cnt)
        s.nGameType = Preg_Null_GameType;
}

// The set-up a game save carries, checked in the staged image before it replaces the block.
const char* _CheckStagedSettings(const unsigned char* pStaged)
{
    // The staged image has the same layout as the block, so the region's distance from the block's
    // start is its offset in the image too: a region at block + 4096 is read from pStaged + 4096.
    const unsigned char* pBlock = SaveGame_GetStickyRamBase();
    const unsigned char* pRegion = _PregameRegion();
    if (pBlock == nullptr || pRegion == nullptr)
        return nullptr;
    // Copied into a local structure, because the staged bytes need not be aligned for its type.
    Preg_tShellGameSettings s;
    std::memcpy(&s, pStaged + (pRegion - pBlock), sizeof(s));
    return Preg_CheckShellSettings(s);
}

void _LoadingCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    switch (msg)
    {
    // Frames start before the panel is in; the read starts once it is open.
    case Dialog_kMessage_Start: _ss.bLoadOpen = false; break;
    case Dialog_kMessage_AmOpen:
    {
        _ss.bLoadOpen = true;
        // The nothrow form gives null on lack of memory in place of an exception, and that null is
        // handed on to SaveGame_StartLoad.
        _ss.pStaging.reset(new (std::nothrow) unsigned char[SaveGame_kStickyRamSize]);
        // The slot is looked up again from iCurSlot. If it is empty the load is started with an
        // empty name.
        const SaveLoad_tSavedGame* pSave = SaveGame_GetSlot(_ss.iCurSlot);
        // Roster saves carry no set-up of their own.
        const bool bSettings = _ss.eCurrentSaveType != _RosterSaveType &&
                               _ss.eCurrentSaveType != _RosterContainingSaveType;
        SaveGame_StartLoad(_ss.iSaveDevice, pSave != nullptr ? pSave->cFileName : "",
                           _ss.pStaging.get(), bSettings ? _CheckStagedSettings : nullptr);
        _SaveGameInfo.iTimer = _kProgressFrames;
        // The missing-card check already spares the loading dialog, but the unformatted-card check
        // in _StartOfFrame does not, so both are switched off while the read runs.
        _ss.bExiting = 1;
        break;
    }
    case Dialog_kMessage_StartOfFrame:
    {
        if (!_ss.bLoadOpen)
            return;
        --_SaveGameInfo.iTimer;
        // 0 means still reading, 1 complete, anything else failed. After completion the wait for
        // the timer goes on calling this, so it has to keep answering 1.
        const int iStep = SaveGame_LoadStep();
        if (iStep == 0)
            return;
        if (iStep != 1)
        {
            // The block is untouched: nothing to restore.
            _ss.pStaging.reset();
            // The device state is brought up to date before it is asked whether the card is still
            // in, because that answer picks the notice: a bad file or a removed card.
            SD_FrameUpdate(1);
            _TakeDeviceName();
            if (_CardInserted())
                dialog_Start(dmvsym_LoadFailed_Dialog, dmvsym_dialog_choice, _LoadFailedCallback);
            else
                dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice,
                             _LoadRemovedCallback);
            return;
        }
        if (_SaveGameInfo.iTimer > 0)
            return;
        // The staging copy has done its work once the step answered 1. The settings are adopted
        // before the notice opens, because _LoadDoneCallback chooses what to reload by the game
        // type they bring.
        _ss.pStaging.reset();
        _AdoptLoadedSettings();
        dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _LoadDoneCallback);
        break;
    }
    case Dialog_kMessage_NeedText:
        SaveGame_SetDialogText(text, "Loading.  %s", SaveGame_kDoNotRemove);
        break;
    default: break;
    }
}

void _LoadQuestionCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm, char* text)
{
    if (_QuestionLostCard(msg))
        return;
    // The word " game" is added for the exhibition type alone; the other types are shown by the
    // name _SaveTypeName gives.
    if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(text, "Load the %s%s?  You will lose any unsaved roster.",
                               _SaveTypeName(_ss.eCurrentSaveType),
                               _ss.eCurrentSaveType == _ExhibitionSaveType ? " game" : "");
    else if (msg == Dialog_kMessage_Exit && iParm == 1)
        dialog_Start(dmvsym_Loading_Dialog, dmvsym_dialog_vmu, _LoadingCallback);
}

// ---- deleting, formatting, leaving ----

void _DeleteQuestionCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm, char*)
{
    if (_QuestionLostCard(msg))
        return;
    if (msg == Dialog_kMessage_Exit && iParm == 1)
    {
        // iCurSlot was stored when the button was pressed. If the slot is empty by now nothing is
        // deleted, but the card is listed again all the same.
        if (const SaveLoad_tSavedGame* pSave = SaveGame_GetSlot(_ss.iCurSlot))
            SaveLoad_DeleteFile(_ss.iSaveDevice, pSave->cFileName);
        _List();
    }
}

void _FormatQuestionCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm,
                             char* text)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        SaveGame_SetDialogText(
            text,
            "The memory card inserted into %s is unformatted.  Do you wish to format this "
            "card?",
            _ss.aLastDeviceName);
    }
    else if (msg == Dialog_kMessage_Exit)
    {
        if (iParm == 1)
        {
            // bExiting was set when the question opened and stays set through the format, which
            // ends by calling SaveGame_ResumeCardChecks.
            SaveGame_StartFormatting(_ss.iSaveDevice);
        }
        else
        {
            SaveGame_MakeClean();
            _Go(dmvsym_PreviousPage);
        }
    }
}

void _SaveCheckCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm, char*)
{
    if (msg != Dialog_kMessage_Exit)
        return;
    // Answer 1 goes to the main menu without saving. Other answers than 1 and 2 leave the user
    // where they are.
    if (iParm == 1)
    {
        _Go(dmvsym_MainSel_Menu);
    }
    else if (iParm == 2)
    {
        // The target that SaveGame_StartSaveCheck stored is read before it is overwritten. The
        // main menu then becomes the place to go after the save, and it is the one value
        // _FirstOfScreen leaves in iNextScreen.
        _Go(dmvSymbolType(_SaveGameInfo.iNextScreen));
        _SaveGameInfo.iNextScreen = dmvsym_MainSel_Menu;
    }
}

// ---- the screen events ----

void* _FirstOfScreen(dmvSymbolType screen)
{
    // The game is held and its control owner changed while the in-game save screen is up.
    // endOfScreen undoes both, except on the way to the typewriter.
    if (screen == dmvsym_InGame_Save_Menu)
    {
        DMV_SetControlOwner(nullptr, 100);
        HUD_SetHold(1);
    }
    _ForgetList();
    // Must come before the card test below, since the no-card notice sets it again.
    _ss.bExiting = 0;
    _SaveGameInfo.bCheckedCount = 0;
    std::memset(_ss.aSaveName, 0, sizeof(_ss.aSaveName));
    _ss.pTruncSaveName = nullptr;
    SD_FrameUpdate(1);
    // Devices from the current index down to 0: the one card slot.
    if (!_CardInserted())
    {
        // With no card the screen is refused here, and the notice's exit goes back a page.
        _TakeDeviceName();
        _OpenNoCard();
        return DMV_AnswerVeto();
    }
    // Any target left over from elsewhere is replaced by the previous page; the main menu is kept
    // because _SaveCheckCallback puts it there on purpose.
    if (_SaveGameInfo.iNextScreen != dmvsym_MainSel_Menu)
        _SaveGameInfo.iNextScreen = dmvsym_PreviousPage;
    return nullptr;
}

// Runs when the screen first starts and again on the return from the typewriter. That second start
// is where the write begins, as the typed name is known by then.
void* _StartOfScreen(dmvSymbolType screen)
{
    if (screen == dmvsym_InGame_Save_Menu)
        _ss.bInGameToType = 0;
    StDisp_SetScreen(_kListSlot, screen, 0);
    // Both start out equal. The screen's type stays for listing and pictures, while the current
    // type follows the row the user chooses.
    _ss.eScreenSaveType = _ss.eCurrentSaveType = SaveGame_GetSaveTypeFromScreen(screen);
    _TakeDeviceName();
    // A dialog that is still open is not disturbed by a listing, which could start a notice of its
    // own.
    if (dialog_IsDialogClosed())
        _List();
    StDisp_SetScrollBar(_kListSlot, dmvsym_scrollV1_floop);
    Preg_FilterSwitchAudio(2);
    if (_IsSaveScreen(screen))
    {
        if (_ss.pTruncSaveName != nullptr && _ss.pTruncSaveName[0] != '\0')
        {
            // The typed name is used once.
            _ss.pTruncSaveName = nullptr;
            dialog_Start(dmvsym_Saving_Dialog, dmvsym_dialog_vmu, _SavingCallback);
        }
        else
        {
            // No name came back, or none was asked for: the leftovers are cleared so that a later
            // start of the screen can't take them for a waiting save.
            std::memset(_ss.aSaveName, 0, sizeof(_ss.aSaveName));
            _ss.pTruncSaveName = nullptr;
        }
    }
    return nullptr;
}

void* _StartOfFrame()
{
    SD_FrameUpdate(0);
    if (_ss.bExiting)
        return nullptr;
    if (SaveLoad_IsStorageDeviceUnformatted(_ss.iSaveDevice))
    {
        // Set before the question opens, so that the following frames don't ask again while it is
        // on screen.
        _ss.bExiting = 1;
        _TakeDeviceName();
        dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, _FormatQuestionCallback);
        return nullptr;
    }
    if (!_CardInserted() && !_ProgressDialogOpen())
    {
        // Whatever dialog is up refers to a card that is gone, so it is closed before the list is
        // dropped and the notice takes its place.
        dialog_RudelyKill(0);
        _ForgetList();
        _OpenNoCard();
        return DMV_AnswerVeto();
    }
    return nullptr;
}

void* _ChooseRow(dmvSymbolType screen)
{
    const int iRow = StDisp_GetRow(_kListSlot);
    if (_IsSaveScreen(screen))
    {
        // The season record keeps the menu the save was reached from, noted before the save itself
        // is begun.
        if (screen == dmvsym_Season_Save_Menu || screen == dmvsym_Franchise_Save_Menu)
            if (Season_tSeason* pSeason = Season_GetCurrentSeason())
                pSeason->nScreenSavedFrom = int32_t(DMV_GetPrevMenu(-4));
        _ss.eCurrentSaveType = SaveGame_GetSaveTypeFromScreen(screen);
        // On a card that can't be mounted the press does nothing; _List has already opened a
        // notice where one is due.
        if (!SaveLoad_IsStorageDeviceMountable(_ss.iSaveDevice, nullptr))
            return DMV_AnswerVeto();
        _ss.iCurSlot = int8_t(iRow);
        // An empty row asks to make a new save, a filled one to replace it. Either way the button
        // is vetoed, so the screen stays and the question's callback carries on from iCurSlot.
        if (SaveGame_GetSlot(iRow) == nullptr)
            dialog_Start(DMV_GetPrevMenu(-2) == dmvsym_Rosters_Save_Menu ? dmvsym_SaveRoster_Dialog
                                                                         : dmvsym_SaveChoice_Dialog,
                         dmvsym_dialog_choice, _SaveQuestionCallback);
        else
            dialog_Start(dmvsym_OverwriteChoice_Dialog, dmvsym_dialog_choice,
                         _OverwriteQuestionCallback);
        return DMV_AnswerVeto();
    }
    const SaveLoad_tSavedGame* pSave = SaveGame_GetSlot(iRow);
    if (pSave == nullptr)
        return DMV_AnswerVeto();
    _ss.iCurSlot = int8_t(iRow);
    // The main load screen takes the type from the save itself. The rosters screen treats whatever
    // save is chosen as a source of rosters, which later keeps its game set-up out.
    _ss.eCurrentSaveType =
        screen == dmvsym_Load_Menu ? _GetGameTypeFromSlot(pSave) : _RosterContainingSaveType;
    dialog_Start(dmvsym_LoadChoice_Dialog, dmvsym_dialog_choice, _LoadQuestionCallback);
    return DMV_AnswerVeto();
}

void* _StringRequest(DMV_CallBackInfo* p)
{
    const SaveLoad_tSavedGame* pSave = SaveGame_GetSlot(StDisp_GetRow(_kListSlot));
    char aTime[40] = {};
    switch (p->field)
    {
    case dmvsym_StatsTopA_Field:
        if (pSave == nullptr || pSave->cFileName[0] == '\0')
            return DMV_AnswerText(p, "%s", "");
        // The first character is the type letter, so the shown name begins at the second and is
        // fitted to _kNameWidth.
        return DMV_AnswerText(p, "%s\n", StDisp_PrintName(pSave->cFileName + 1, _kNameWidth));
    case dmvsym_Date_Field:
        if (pSave == nullptr)
            return DMV_AnswerText(p, "%s", "");
        SaveLoad_FormatFileDate(pSave->u64LastWriteTime, aTime, sizeof(aTime));
        return DMV_AnswerText(p, "\3\4Date: %s", aTime);
    case dmvsym_Size_Field:
    {
        if (pSave == nullptr)
            return DMV_AnswerText(p, "%s", "");
        SaveLoad_FormatFileTime(pSave->u64LastWriteTime, aTime, sizeof(aTime));
        // The formatted text has a line break and the part after it is shown: "A\nB" gives "B".
        // Without a break the field stays blank after its label.
        const char* pBreak = std::strchr(aTime, '\n');
        return DMV_AnswerText(p, "\3\1Time: %s", pBreak != nullptr ? pBreak + 1 : "");
    }
    case dmvsym_Memory_Field:
        return DMV_AnswerText(p, "Free %s\n%s Used\n%s Total", "Kb", "Kb", "Kb");
    case dmvsym_BlocksAvailable_Field: return DMV_AnswerText(p, "AVAILABLE KB");
    case dmvsym_StatsBotmA_Field:
    {
        // Dashes stand in for the three numbers when there is no card or its state isn't OK, so no
        // sizes are asked of a card that can't give them.
        if (!_CardInserted() || SD_GetDevice(0)->u32State != SD_kStateOK)
            return DMV_AnswerText(p, "-\n-\n-");
        uint32_t nFree = 0, nUsed = 0;
        SaveLoad_SpaceAvailable(_ss.iSaveDevice, &nFree);
        SaveLoad_SpaceUsed(_ss.iSaveDevice, &nUsed);
        char aKb[3][16];
        // The total is the sum of the other two, so the three lines agree before the cut. With
        // 30000 free and 25000 used the user sees both in full and "50000+" below.
        const uint32_t aValues[3] = {nFree, nUsed, nFree + nUsed};
        for (int i = 0; i < 3; ++i)
        {
            if (aValues[i] >= uint32_t(_kLotsOfKb))
                std::snprintf(aKb[i], sizeof(aKb[i]), "%d+", _kLotsOfKb);
            else
                std::snprintf(aKb[i], sizeof(aKb[i]), "%u", aValues[i]);
        }
        return DMV_AnswerText(p, "%s\n%s\n%s", aKb[0], aKb[1], aKb[2]);
    }
    case dmvsym_StatName_Field: return DMV_AnswerText(p, "%s", _ss.aLastDeviceName);
    default: return nullptr;
    }
}

void* _SaveScreenEvent(DMV_CallBackInfo* p)
{
    const dmvSymbolType screen = p->subSectionID;
    const bool bSave = _IsSaveScreen(screen);
    _ss.eScreen = screen;
    switch (p->action)
    {
    case dmvsym_firstOfScreen: return _FirstOfScreen(screen);
    case dmvsym_startOfScreen: return _StartOfScreen(screen);
    case dmvsym_endOfScreen:
        // Leaving for the typewriter is not the end of the visit, so the hold stays. On a real
        // exit control goes back to the player's controller, whose owner number is its index plus
        // one: controller 0 gives 1.
        if (screen == dmvsym_InGame_Save_Menu && !_ss.bInGameToType)
        {
            DMV_SetControlOwner(nullptr, HUD_GetController() + 1);
            HUD_SetHold(0);
        }
        return nullptr;
    case dmvsym_startOfFrame: return _StartOfFrame();
    case dmvsym_advanceButton:
    case dmvsym_actionButton: return _ChooseRow(screen);
    case dmvsym_firstButton:
    {
        const int iRow = StDisp_GetRow(_kListSlot);
        // An empty row has nothing to delete, and the button is then passed on without a veto.
        if (SaveGame_GetSlot(iRow) == nullptr)
            return nullptr;
        _ss.iCurSlot = int8_t(iRow);
        dialog_Start(dmvsym_DeleteChoice_Dialog, dmvsym_dialog_choice, _DeleteQuestionCallback);
        return DMV_AnswerVeto();
    }
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
    {
        _ForgetList();
        _ss.bGoingRight = p->action == dmvsym_rightTrigger;
        // Stepping within the one device lands where it started: the card is listed again.
        SD_FrameUpdate(1);
        // The list was dropped above, so a missing card leaves no rows behind its notice.
        if (!_CardInserted())
        {
            _OpenNoCard();
            return DMV_AnswerVeto();
        }
        _List();
        return nullptr;
    }
    case dmvsym_intDataRequest:
        if (p->field == dmvsym_BG_Logo)
            return DMV_AnswerInt(34);
        if (p->field == dmvsym_StatLineBackrnd_Pix)
            return DMV_AnswerInt(StDisp_GetRow(_kListSlot));
        return nullptr;
    case dmvsym_stringDataRequest: return _StringRequest(p);
    case dmvsym_spriteInfoRequest:
        if (p->field == dmvsym_SaveImage_Rect)
        {
            // A save screen shows the picture of the type it writes; a load screen shows that of
            // the highlighted save. On an empty row _GetGameTypeFromSlot is given null.
            const _SaveType type =
                bSave ? _ss.eScreenSaveType
                      : _GetGameTypeFromSlot(SaveGame_GetSlot(StDisp_GetRow(_kListSlot)));
            PPix_DrawSaveGameImage(type, DMV_SpriteOf(p));
        }
        return nullptr;
    default: return nullptr;
    }
}

}  // namespace

_SaveType SaveGame_GetSaveTypeFromScreen(dmvSymbolType screen)
{
    switch (screen)
    {
    case dmvsym_InGame_Save_Menu:
        // The first match wins: when a franchise and a season are both current, the save counts as
        // a franchise.
        if (Franchise_GetCurrentFranchise() != nullptr)
            return _FranchiseSaveType;
        if (Season_GetCurrentSeason() != nullptr)
            return _SeasonSaveType;
        if (Tourney_IsTourneyMode())
            return _TournamentSaveType;
        return _ExhibitionSaveType;
    case dmvsym_Trny_Save_Menu: return _TournamentSaveType;
    case dmvsym_Franchise_Save_Menu: return _FranchiseSaveType;
    case dmvsym_Season_Save_Menu: return _SeasonSaveType;
    case dmvsym_Rosters_Save_Menu: return _RosterSaveType;
    case dmvsym_Rosters_Load_Menu: return _RosterContainingSaveType;
    case dmvsym_Load_Menu: return _FullGameSaveType;
    default: return _AllSaveType;
    }
}

// The tests run from the worst case down, and the first that fits decides. A card with room for
// the options file but not for a full save ends as SaveGame_kDevice0AutoOK; SaveGame_kDevice0OK
// needs room for each of them.
SaveGame_tDeviceStatus SaveGame_DetermineDeviceStatus()
{
    SD_FrameUpdate(1);
    SaveGame_tDeviceStatus e = SaveGame_kDevice0OK;
    if (!SaveLoad_IsStorageDeviceInserted(0))
        e = SaveGame_kNoDevice;
    else if (SaveLoad_IsStorageDeviceUnformatted(0))
        e = SaveGame_kDevice0NotFormatted;
    else if (!SaveLoad_IsSpaceAvailable(0, SaveGame_OptionsFileSize(), nullptr))
        e = SaveGame_kDevice0NoSpace;
    else if (!SaveLoad_IsSpaceAvailable(0, SaveGame_kFullSaveSize, nullptr))
        e = SaveGame_kDevice0AutoOK;
    _ss.eDeviceStatusAtLastCheck = e;
    return e;
}

// Prepares the name for the row in iCurSlot and hands over to the typewriter; nothing is written
// here. Called when the new-save or overwrite question is answered with yes.
void SaveGame_Save()
{
    _SaveGameInfo.bDone = 0;
    _TakeDeviceName();
    const SaveLoad_tSavedGame* pOld = SaveGame_GetSlot(_ss.iCurSlot);
    if (pOld == nullptr)
    {
        // The limit and the space are tested for a new save alone. An overwrite adds no file, and
        // _SavingCallback handles its lack of space by deleting the old save first.
        if (_IsOverSaveLimit())
        {
            dialog_Start(dmvsym_OverSaveLimit_Dialog, dmvsym_dialog_choice, nullptr);
            return;
        }
        if (!SaveLoad_IsSpaceAvailable(_ss.iSaveDevice, SaveGame_kFullSaveSize, nullptr))
        {
            dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _NoSpaceCallback);
            return;
        }
        _ProposeSaveName(_ss.eCurrentSaveType, _ss.aSaveName, sizeof(_ss.aSaveName));
    }
    else
    {
        // The overwritten save keeps its name (cut to what can be typed).
        std::snprintf(_ss.aSaveName, sizeof(_ss.aSaveName), "%.*s", int(sizeof(_ss.aSaveName) - 1),
                      pOld->cFileName);
    }
    // The typewriter edits the name in place. It gets 8 bytes, 7 characters and the terminator,
    // which is exactly what aSaveName has left after the letter. An old name of 11 characters
    // arrives here cut to 8, letter included.
    _ss.pTruncSaveName = _ss.aSaveName + 1;
    _ss.bInGameToType = 1;
    // A card name takes letters, digits and blanks: room for the typed name and its terminator.
    TW_StartTypewriter(HUD_GetController(), _ss.pTruncSaveName, _kTypedNameMax + 1, _kAlphaNumeric,
                       SaveGame_ValidationCallback, pOld == nullptr ? 1 : 0);
}

int SaveGame_ValidationCallback(char* pTWString)
{
    if (pTWString == nullptr)
        return 0;
    // The count stops at 8, so an overlong or unterminated text isn't read further; 8 itself means
    // too long and is refused below.
    const size_t n = strnlen(pTWString, _kTypedNameMax + 1);
    // At most 7 card characters, and at least one: the letter alone names no save.
    if (n == 0 || n > size_t(_kTypedNameMax))
        return 0;
    // Refuses path and pattern characters and anything outside printable ASCII. Bytes from 0x80 up
    // fail whether char is signed or not: they are either below 0x20 as negatives or above 0x7E.
    for (size_t i = 0; i < n; ++i)
        if (std::strchr("/\\:*?", pTWString[i]) != nullptr || pTWString[i] < 0x20 ||
            pTWString[i] > 0x7E)
            return 0;
    char aName[sizeof(_ss.aSaveName)];
    // Names are compared with their type letter, so "XABC" and "YABC" may exist side by side.
    std::snprintf(aName, sizeof(aName), "%c%s", _ss.aSaveName[0], pTWString);
    const SaveLoad_tSavedGame* pOld = SaveGame_GetSlot(_ss.iCurSlot);
    for (int i = 0; i < SaveGame_GetDisplayedSaveCnt(); ++i)
    {
        // The save being overwritten is left out of the comparison, which lets the user keep its
        // name.
        const SaveLoad_tSavedGame* pSave = SaveGame_GetSlot(i);
        if (pSave == nullptr || pSave == pOld ||
            std::strncmp(pSave->cFileName, aName, sizeof(pSave->cFileName)) != 0)
            continue;
        dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _NameExistsCallback);
        dialog_SetDialogCloseButton(dmvsym_AButton);
        dialog_SetDialogCloseButton(dmvsym_SButton);
        return 0;
    }
    return 1;
}

void SaveGame_StartSaveCheck(dmvSymbolType nScreen)
{
    // With unsaved changes the target is stored and the user is asked; _SaveCheckCallback then
    // does the moving. Otherwise the move happens at once, as a step back if DMV_GetPrevMenu(-4)
    // is already the main menu.
    if (_SaveGameInfo.bDirty)
    {
        _SaveGameInfo.iNextScreen = nScreen;
        dialog_Start(DMV_GetCurrentMenu() == dmvsym_Rosters_Main_Menu ? dmvsym_Check_SaveRoster_Menu
                                                                      : dmvsym_Check_Save_Menu,
                     dmvsym_dialog_choice, _SaveCheckCallback);
        return;
    }
    _Go(DMV_GetPrevMenu(-4) == dmvsym_MainSel_Menu ? dmvsym_PreviousPage : dmvsym_MainSel_Menu);
    _PlayMenuEffect(10);
}

SaveGame_tDeviceStatus SaveGame_GetDeviceStatusAtLastCheck()
{
    return _ss.eDeviceStatusAtLastCheck;
}

void SaveGame_SetDeviceStatusAtLastCheck(SaveGame_tDeviceStatus e)
{
    _ss.eDeviceStatusAtLastCheck = e;
}

// Called when formatting ends. The flag is cleared first, then the card is listed again, but just
// if a save or load screen is showing, as the list belongs to those.
void SaveGame_ResumeCardChecks()
{
    _ss.bExiting = 0;
    if (_IsSaveScreen(DMV_GetCurrentMenu()) || _IsLoadScreen(DMV_GetCurrentMenu()))
        _List();
}

void* SaveGame_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    const dmvSymbolType screen = pInfo->subSectionID;
    if (screen == dmvsym_Blank_Menu)
    {
        if (pInfo->action == dmvsym_firstOfScreen)
            return DMV_AnswerVeto();
        // Waits for open dialogs to close before going to the title. bBlankDone is set first and
        // is not cleared again here, so later frames on the blank screen don't force the title a
        // second time.
        if (pInfo->action == dmvsym_startOfFrame && !_ss.bBlankDone && dialog_IsDialogClosed())
        {
            _ss.bBlankDone = true;
            _Go(dmvsym_Title_Scrn);
        }
        return nullptr;
    }
    if (screen == dmvsym_Loading_Menu)
    {
        if (pInfo->action != dmvsym_firstOfScreen)
            return nullptr;
        // The defaults have to be in the current settings before the next statement copies those
        // into the saved options, so both begin equal.
        Preg_CopyDefaultToCurr();
        *Preg_GetSavedOptions() = Preg_ShellGameSettings;
        CreatePlayer_InitPlayerPool();
        PreGameSettings_SetMutePresentation();
        // Comes last because it leaves this screen for the blank one, from where the title
        // follows; the set-up above must be finished by then. The veto keeps the loading screen
        // from opening.
        _MemoryCardCoatCheck();
        return DMV_AnswerVeto();
    }
    if (_IsSaveScreen(screen) || _IsLoadScreen(screen))
        return _SaveScreenEvent(pInfo);
    return nullptr;
}

void SaveGame_SetDialogText(char* pText, const char* pFormat, ...)
{
    // Callers pass on the message's text pointer unchecked, so null is caught here. Otherwise it
    // must have room for DIALOG_TEXT_MAX bytes; longer text is cut and still terminated.
    if (pText == nullptr)
        return;
    va_list args;
    va_start(args, pFormat);
    std::vsnprintf(pText, DIALOG_TEXT_MAX, pFormat, args);
    va_end(args);
}
