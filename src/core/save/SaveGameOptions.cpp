// The options file "GOptions" (saved options, user records, created-player pool), its autosave,
// the start-up card check with its questions, autoloading and the formatting dialog.

#include "src/core/save/SaveGameScreens.h"

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"
#include "src/audio/Audio.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveLoad.h"
#include "src/core/save/StorageDevice.h"
#include "src/movie/Dialog.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/ShellGame.h"
#include "src/stats/User.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

constexpr const char* _kFileName = "GOptions";
constexpr uint32_t _kOptionsAt = 4;
// The user records start at byte 304: 4 for the checksum word and 300 for the saved options.
constexpr uint32_t _kUsersAt = _kOptionsAt + SaveGame_kPregameSettingsSize;
constexpr uint32_t _kPoolSize = CreatePlayer_kPoolCnt * CreatePlayer_kRecordSize;
constexpr int _kProgressFrames = 45;     // progress dialogs stay up at least this long
constexpr int _kLoadFailedFrames = 180;  // the autoload-failed notice closes itself
constexpr int _kDeviceNameMax = 48;
constexpr int _kMusicOffset = AUDIO_MUSIC_OPTION_OFFSET;

// One set of state serves all the dialogs below. The save, load and notice dialogs share iTimer,
// and autosave and autoload share iStep and buffer, so these dialogs have to follow one another
// and not overlap.
struct _tOptions
{
    int iAutoSaveDevice = 0;  // always 0: MEMORY CARD slot 1
    int iFormatDevice = 0;
    int bAboutToAutoSave = 0;  // the format question came from an autosave
    int bStartedMusic = 0;
    char aDeviceName[_kDeviceNameMax] = {};
    std::vector<unsigned char> buffer;  // "Autosave Buffer": the file image being written or read
    int iStep = 0;  // autosave: 0 checksum, 1 writing; autoload: 0 wait, 1 sum; -1 not open yet
    int iTimer = 0;
    int bFormatOpen = 0;
    int bFormatDone = 0;
};
_tOptions _opt;

void _TakeDeviceName(int iDevice)
{
    // Clearing the whole array and offering one byte less than its size leaves a terminating zero
    // after the longest name.
    std::memset(_opt.aDeviceName, 0, sizeof(_opt.aDeviceName));
    SD_GetDeviceName(iDevice, _opt.aDeviceName, sizeof(_opt.aDeviceName) - 1);
    for (char& c : _opt.aDeviceName)
    {
        // The unsigned copy makes the range test work where char is signed: a byte of 200 would
        // otherwise compare as -56. Here 200 becomes 127, 65 stays as it is, and the zeros stay
        // zeros so the string keeps its end.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u != 0 && (u < 15 || u > 127))
            c = char(127);
    }
}

bool _CardInserted(int iDevice)
{
    return SaveLoad_IsStorageDeviceInserted(iDevice) != 0;
}

void _Go(dmvSymbolType marker)
{
    DMV_ForceMenuToMarker(nullptr, marker);
}

void _StartMusic()
{
    // The flag makes repeated calls harmless to a tune already playing. _ApplyLoaded bypasses this
    // function because it must restart the music with the loaded choice, and sets the flag itself.
    if (_opt.bStartedMusic)
        return;
    Audio_MusicStart(Preg_GetSavedOptions()->GameOptions.iBackgroundMusic + _kMusicOffset, 0);
    _opt.bStartedMusic = 1;
}

// Default options (current and saved), an empty created-player pool, and the menu music.
void _TakeDefaults()
{
    Preg_CopyDefaultToCurr();
    *Preg_GetSavedOptions() = Preg_ShellGameSettings;
    // The music has to come last, since _StartMusic picks the track from the saved options that
    // were just replaced.
    CreatePlayer_InitPlayerPool();
    _StartMusic();
}

void _ReleaseBuffer()
{
    // Swapping with an empty vector gives the memory back at once, whereas clear() would keep the
    // capacity.
    std::vector<unsigned char>().swap(_opt.buffer);
}

// Declared ahead because the question callbacks above the two definitions open these dialogs.
void _OpenFormatting(int iDevice);
void _OpenAutoloading();

// ---- autosave ----

void _AutosaveDoneCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    // The count is lowered before the test, so a start of 45 closes the notice on its 46th frame.
    if (msg == Dialog_kMessage_Start)
        _opt.iTimer = _kProgressFrames;
    else if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(text, "Autosave completed successfully.");
    else if (msg == Dialog_kMessage_StartOfFrame && --_opt.iTimer < 0)
        dialog_Kill(0);
}

void _AutosaveFailedCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(text, "The memory card in %s was removed during use.  Save failed.",
                               _opt.aDeviceName);
}

// Writes the options file while its progress dialog is up. Opening the panel builds the image and
// starts the checksum, the following frames take one slice each, and the frame that finishes the
// sum stores it and starts the write. Later frames poll the write until bDone is nonzero, then
// replace this dialog with the success or failure notice.
void _AutosavingCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    switch (msg)
    {
    // Frames start before the panel is in; the write starts once it is open.
    case Dialog_kMessage_Start: _opt.iStep = -1; break;
    case Dialog_kMessage_AmOpen:
    {
        // The autosave is under way now, so a later format question must not be taken for one that
        // came from it.
        _opt.bAboutToAutoSave = 0;
        _SaveGameInfo.bDone = 0;
        // The old file stays until the new one is complete: the write replaces it.
        const uint32_t u32Size = SaveGame_OptionsFileSize();
        // Zero filling matters for the tail: the file size is rounded up to 8 KiB, and the
        // checksum covers the padding after the pool too.
        _opt.buffer.assign(u32Size, 0);
        unsigned char* p = _opt.buffer.data();
        std::memcpy(p + _kOptionsAt, Preg_GetSavedOptions(), SaveGame_kPregameSettingsSize);
        // The game type is blanked in the file image alone; the saved options in memory keep
        // theirs.
        p[_kOptionsAt + offsetof(Preg_tShellGameSettings, nGameType)] = Preg_Null_GameType;
        int iUserSize = 0;
        if (const uint8_t* pUsers = User_GetUserDataBaseLoc(&iUserSize))
            std::memcpy(p + _kUsersAt, pUsers, size_t(iUserSize));
        // The pool follows the user records directly, so its offset depends on their size.
        // _ApplyLoaded computes the same offset, and the two must change together.
        std::memcpy(p + _kUsersAt + uint32_t(iUserSize), CreatePlayer_GetPlayerPool(), _kPoolSize);
        // Everything from byte 4 on has to be in place before the slices begin, as a byte changed
        // after its slice would make the stored checksum wrong.
        SaveGame_StartChecksum(p, u32Size);
        _SaveGameInfo.bReady = 0;
        _opt.iTimer = _kProgressFrames;
        _opt.iStep = 0;
        break;
    }
    case Dialog_kMessage_StartOfFrame:
        if (_opt.iStep < 0)
            return;
        // The timer runs through the checksum and the write alike, so the 45 frames are a minimum
        // for the whole operation and not an extra wait after it.
        --_opt.iTimer;
        if (_opt.iStep == 0)
        {
            if (!SaveGame_ChecksumSlice())
                return;
            // The checksum word must be in the image before the write gets the buffer. The buffer
            // then has to stay alive until the write has ended, which is why it is released only
            // after bDone turns nonzero.
            SaveGame_StoreChecksum();
            _opt.iStep = 1;
            // A write that cannot start is recorded as a failure code, and the next frame reports
            // it by the same path as a write that failed later.
            if (!SaveLoad_SaveFile(_opt.iAutoSaveDevice, _kFileName, _opt.buffer.data(),
                                   uint32_t(_opt.buffer.size()), &_SaveGameInfo.bDone))
                _SaveGameInfo.bDone = SaveGame_kFailed;
            return;
        }
        // Once the result is known the poll is skipped, so a success waiting for the timer is not
        // asked for again.
        if (_SaveGameInfo.bDone == 0)
            SaveLoad_IsSaveDone(&_SaveGameInfo.bDone);
        if (_SaveGameInfo.bDone == 1)
        {
            // A success waits until the minimum time is over; a failure goes straight to its
            // notice.
            if (_opt.iTimer > 0)
                return;
            _ReleaseBuffer();
            dialog_Start(dmvsym_Saving_Dialog, dmvsym_dialog_vmu, _AutosaveDoneCallback);
        }
        else if (_SaveGameInfo.bDone != 0)
        {
            _ReleaseBuffer();
            DIAG("GOptions: the autosave failed (%d)", _SaveGameInfo.bDone);
            dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice,
                         _AutosaveFailedCallback);
        }
        break;
    case Dialog_kMessage_NeedText:
        SaveGame_SetDialogText(text, "Saving %s to memory card in %s.  %s", "user data",
                               _opt.aDeviceName, SaveGame_kDoNotRemove);
        break;
    default: break;
    }
}

// Answer 0 of an autosave question tries again as if the status were new; 1 goes on unsaved.
void _AutosaveQuestionExit(int iParm)
{
    if (iParm == 0)
    {
        // SaveGame_SaveAutoSaves asks its question only when the status differs from the last one.
        // Without this reset, the same trouble found again would end the retry without a dialog.
        SaveGame_SetDeviceStatusAtLastCheck(SaveGame_kDevice0OK);
        SaveGame_SaveAutoSaves();
    }
}

void _AutoNoSpaceCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        uint32_t nKb = 0;
        SaveLoad_GetRequiredSaveGameSize(SaveGame_OptionsFileSize(), &nKb);
        SaveGame_SetDialogText(
            text,
            "The memory card in MEMORY CARD slot 1 has insufficient space to save user "
            "data.  You need %u kb free to save user data.  Do you wish to continue without "
            "saving?",
            nKb);
    }
    else if (msg == Dialog_kMessage_Exit)
    {
        _AutosaveQuestionExit(iParm);
    }
}

void _AutoNoCardCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(
            text, "Data cannot be saved because a memory card is not inserted.  Do you want "
                  "to continue the game without saving?");
    else if (msg == Dialog_kMessage_Exit)
        _AutosaveQuestionExit(iParm);
}

// ---- start-up questions ----

void _ContinueUnformattedCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm,
                                  char* text)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        SaveGame_SetDialogText(text, "Do you wish to continue anyway?");
    }
    else if (msg == Dialog_kMessage_Exit)
    {
        // A nonzero answer goes on without a formatted card and drops the waiting autosave. Answer
        // 0 goes back to whichever flow raised the question: the autosave when bAboutToAutoSave is
        // set, else the start-up check.
        if (iParm != 0)
            _opt.bAboutToAutoSave = 0;
        else if (_opt.bAboutToAutoSave)
            SaveGame_SaveAutoSaves();
        else
            _MemoryCardCoatCheck();
    }
}

void _NotFormattedCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        SaveGame_SetDialogText(
            text,
            "The memory card inserted into %s is unformatted.  Do you wish to format this "
            "card?",
            _opt.aDeviceName);
    }
    else if (msg == Dialog_kMessage_Exit)
    {
        // Yes formats the device noted by whoever opened this question, so iFormatDevice must be
        // set before the dialog starts. No leads to a second question before going on unformatted.
        if (iParm != 0)
            _OpenFormatting(_opt.iFormatDevice);
        else
            dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                         _ContinueUnformattedCallback);
    }
}

// Status 0 of the check: the saved options when the card holds them, else the defaults.
void _LoadOrDefaults()
{
    // With a file present, the title screen and the defaults are left to the autoload; without
    // one, both are dealt with here at once.
    if (SaveLoad_FileExistsInAStorageDevice(_opt.iAutoSaveDevice, _kFileName))
    {
        _Go(dmvsym_Blank_Menu);
        _OpenAutoloading();
        return;
    }
    _TakeDefaults();
    _Go(dmvsym_Title_Scrn);
}

void _StartNoSpaceCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        // The added 0x13000 bytes are 76 kb on top of a full save.
        const uint32_t nKb = (SaveGame_kFullSaveSize + 0x13000) / 1024;
        SaveGame_SetDialogText(
            text,
            "There is less than %u kb available on the memory card inserted into MEMORY "
            "CARD slot 1.  Some files require up to %u kb.  Do you wish to continue anyway?",
            nKb, nKb);
    }
    else if (msg == Dialog_kMessage_Exit)
    {
        // Going on still looks for an options file, since a card too full for new saves may hold
        // one already. Answer 0 runs the whole check again, which allows for a changed card.
        if (iParm != 0)
            _LoadOrDefaults();
        else
            _MemoryCardCoatCheck();
    }
}

void _StartNoCardCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        // The kilobytes a full save still lacks, rounded up.
        uint32_t nNeeded = 0;
        // This figure stands when the slot is empty. If a card has gone in by the time the text is
        // asked for, the shortfall on that card replaces it.
        uint32_t nKb = (SaveGame_kFullSaveSize + 0x13000) / 1024;
        // Adding 1023 before dividing rounds up: a lack of 5,000 bytes gives 6,023 / 1,024, which
        // is 5 kb.
        if (_CardInserted(_opt.iAutoSaveDevice) &&
            !SaveLoad_IsSpaceAvailable(_opt.iAutoSaveDevice, SaveGame_kFullSaveSize, &nNeeded))
            nKb = (nNeeded + 1023) / 1024;
        SaveGame_SetDialogText(
            text,
            "There is no memory card inserted into MEMORY CARD slot 1.  Some files require "
            "up to %u kb.  Do you wish to continue?",
            nKb);
    }
    else if (msg == Dialog_kMessage_Exit && iParm == 0)
    {
        _MemoryCardCoatCheck();
    }
}

// ---- formatting ----

constexpr const char* _kFormatSuccessful = "Format Successful.";
// _FormatResultCallback compares this pointer, not the characters, with _kFormatSuccessful. A
// success must therefore be passed as that constant, because another literal with the same text
// may have another address.
const char* _pFormatResult = "";

// The format's result: a notice whose closing gives the screens their checks back and resumes
// an autosave that asked for the format.
void _FormatResultCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        SaveGame_SetDialogText(text, "%s", _pFormatResult);
    }
    else if (msg == Dialog_kMessage_Exit)
    {
        // Only a formatted card goes on with the autosave that asked for the format.
        const int bResume = _opt.bAboutToAutoSave && _pFormatResult == _kFormatSuccessful;
        // The card checks come back before the autosave is retried, and they come back after a
        // failed format as well.
        SaveGame_ResumeCardChecks();
        if (bResume)
            SaveGame_SaveAutoSaves();
    }
}

void _OpenFormatResult(const char* pText)
{
    _pFormatResult = pText;
    dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _FormatResultCallback);
}

// Runs the format behind a progress dialog. The format starts once the panel is open, frames poll
// it, and the outcome is handed to _OpenFormatResult, whose notice decides on closing whether an
// autosave resumes.
void _FormattingCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    switch (msg)
    {
    case Dialog_kMessage_Start:
        _opt.bFormatOpen = 0;
        _opt.bFormatDone = 0;
        break;
    case Dialog_kMessage_AmOpen:
        _opt.bFormatOpen = 1;
        // A refused start sets the flag to a failure code, so the frame handler skips its poll and
        // goes directly to the result.
        if (!SaveLoad_Format(_opt.iFormatDevice, &_opt.bFormatDone))
            _opt.bFormatDone = SaveGame_kFailed;
        break;
    case Dialog_kMessage_StartOfFrame:
    {
        Audio_Update(1.0f / 60.0f);
        // Frames that come before the panel is open, or after the result has been handled, stop
        // here.
        if (!_opt.bFormatOpen)
            return;
        // The poll answers 1 both while formatting (the flag still clear) and for a success;
        // 0 with the flag set is a failure.
        int bSucceeded = 0;
        if (_opt.bFormatDone == 0)
        {
            bSucceeded = SaveLoad_IsFormatDone(&_opt.bFormatDone);
            if (_opt.bFormatDone == 0)
                return;  // still formatting
        }
        // Closing the gate first keeps a further frame of this dialog from reporting the same
        // result twice.
        _opt.bFormatOpen = 0;
        // The card changed under the same insertion: its sizes and state are read afresh.
        SD_FrameUpdate(1);
        // Both values are needed, because neither the flag nor the answer of the poll tells a
        // success on its own. A start that was refused leaves bSucceeded at 0.
        if (_opt.bFormatDone == 1 && bSucceeded == 1)
        {
            SD_MountDevice(_opt.iFormatDevice);
            _OpenFormatResult(_kFormatSuccessful);
        }
        else if (!_CardInserted(_opt.iFormatDevice))
        {
            // With the card gone there is nothing to resume, so the waiting autosave is dropped.
            _opt.bAboutToAutoSave = 0;
            _OpenFormatResult("The memory card was removed during use.  Format Failed.");
        }
        else
        {
            _OpenFormatResult("Format failed.");
        }
        break;
    }
    case Dialog_kMessage_NeedText:
        SaveGame_SetDialogText(text, "Formatting memory card in %s.  %s", _opt.aDeviceName,
                               SaveGame_kDoNotRemove);
        break;
    default: break;
    }
}

void _OpenFormatting(int iDevice)
{
    // The device is remembered because the format itself starts later, from the callback, and the
    // name is taken now for the dialog texts.
    _opt.iFormatDevice = iDevice;
    _TakeDeviceName(iDevice);
    dialog_Start(dmvsym_Saving_Dialog, dmvsym_dialog_vmu, _FormattingCallback);
}

// ---- autoload ----

void _AutoloadFailedCallback(dmvSymbolType dialog, dmvSymbolType, dialog_Messages msg, int,
                             char* text)
{
    switch (msg)
    {
    case Dialog_kMessage_Start:
        _opt.iTimer = _kLoadFailedFrames;
        // The defaults are in place from the moment the notice starts, however long it stays up.
        _TakeDefaults();
        break;
    case Dialog_kMessage_NeedText:
        // The settings-load-failed screen carries its own text.
        if (dialog != dmvsym_SettingsLoadFailed_Dialog)
            SaveGame_SetDialogText(text,
                                   "The memory card in %s was removed during use.  Load failed.",
                                   _opt.aDeviceName);
        break;
    case Dialog_kMessage_StartOfFrame:
        // Here the test is for zero or less, so the notice closes on its 180th frame.
        if (--_opt.iTimer <= 0)
            dialog_Kill(0);
        break;
    default: break;
    }
}

void _AutoloadDoneCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    if (msg == Dialog_kMessage_Start)
        _opt.iTimer = _kProgressFrames;
    else if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(text, "Saved settings loaded successfully.");
    else if (msg == Dialog_kMessage_StartOfFrame && --_opt.iTimer < 0)
        dialog_Kill(0);
}

void _AutoloadFailed(dmvSymbolType dialog)
{
    // Each failure after the panel has opened comes through here, so the file image is freed on
    // every such path.
    _ReleaseBuffer();
    dialog_Start(dialog, dmvsym_dialog_choice, _AutoloadFailedCallback);
}

// Copies a checked file image over the saved options, the user block and the pool.
void _ApplyLoaded(const unsigned char* p)
{
    // There is no way back once this copy begins, so the caller must have finished the checksum,
    // user record and settings checks before it.
    std::memcpy(Preg_GetSavedOptions(), p + _kOptionsAt, SaveGame_kPregameSettingsSize);
    Preg_CopySavedToCurrent();
    Audio_MusicStop();
    // The stop and start replace whatever was playing with the loaded choice. The flag set below
    // then keeps _StartMusic from starting a second time and _MemoryCardCoatCheck from putting the
    // defaults over the loaded data.
    Audio_MusicStart(Preg_GetSavedOptions()->GameOptions.iBackgroundMusic + _kMusicOffset, 0);
    _opt.bStartedMusic = 1;
    int iUserSize = 0;
    if (uint8_t* pUsers = User_GetUserDataBaseLoc(&iUserSize))
        std::memcpy(pUsers, p + _kUsersAt, size_t(iUserSize));
    std::memcpy(CreatePlayer_GetPlayerPool(), p + _kUsersAt + uint32_t(iUserSize), _kPoolSize);
}

// Reads the options file and checks it before touching any live data. Opening the panel issues the
// read, a fixed wait follows, and then one checksum slice runs per frame. The user records and the
// settings are examined in the buffer last, and a failure at any stage leads to the defaults.
void _AutoloadingCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    switch (msg)
    {
    // Frames start before the panel is in; the read starts once it is open.
    case Dialog_kMessage_Start: _opt.iStep = -1; break;
    case Dialog_kMessage_AmOpen:
    {
        const uint32_t u32Size = SaveGame_OptionsFileSize();
        _opt.buffer.assign(u32Size, 0);
        _SaveGameInfo.bDone = 0;
        // Starting the sum before the read is fine, because this only notes the buffer and resets
        // the register; no byte is looked at until the first slice.
        SaveGame_StartChecksum(_opt.buffer.data(), u32Size);
        // A file of another size is refused before anything is read.
        SaveLoad_LoadFile(_opt.iAutoSaveDevice, _kFileName, _opt.buffer.data(), u32Size,
                          &_SaveGameInfo.bDone);
        _opt.iTimer = _kProgressFrames;
        _opt.iStep = 0;
        break;
    }
    case Dialog_kMessage_StartOfFrame:
    {
        if (_opt.iStep < 0)
            return;
        if (_opt.iStep == 0)
        {
            // The result of the read is looked at on the 45th frame and not earlier, which also
            // gives the dialog its minimum time.
            if (--_opt.iTimer > 0)
                return;
            // Anything but 1 counts as a failed read, including a status that is still 0.
            if (_SaveGameInfo.bDone != 1)
            {
                DIAG("GOptions: the read failed (%d)", _SaveGameInfo.bDone);
                // The device state is refreshed first, so that the test below tells a removed card
                // from an unreadable file and picks the matching dialog.
                SD_FrameUpdate(1);
                _AutoloadFailed(_CardInserted(_opt.iAutoSaveDevice)
                                    ? dmvsym_SettingsLoadFailed_Dialog
                                    : dmvsym_Season_Custom_Dialog);
                return;
            }
            // Control runs on into the first checksum slice in this same frame.
            _opt.iStep = 1;
        }
        if (!SaveGame_ChecksumSlice())
            return;
        const unsigned char* p = _opt.buffer.data();
        if (!SaveGame_ChecksumMatches())
        {
            DIAG("GOptions: checksum mismatch, the defaults are used");
            _AutoloadFailed(dmvsym_SettingsLoadFailed_Dialog);
            return;
        }
        // Just the size is wanted from this call; the records examined next are those in the file
        // image, not the live ones.
        int iUserSize = 0;
        User_GetUserDataBaseLoc(&iUserSize);
        if (!User_CheckUserDataBase(p + _kUsersAt, iUserSize))
        {
            DIAG("GOptions: the user records are damaged, the defaults are used");
            _AutoloadFailed(dmvsym_SettingsLoadFailed_Dialog);
            return;
        }
        Preg_tShellGameSettings saved;
        // The settings are copied into a real object because the buffer is plain bytes, and the
        // check can then refuse them while the live options are untouched.
        std::memcpy(&saved, p + _kOptionsAt, sizeof(saved));
        if (const char* pszBad = Preg_CheckShellSettings(saved))
        {
            DIAG("GOptions: the saved %s is out of range, the defaults are used", pszBad);
            _AutoloadFailed(dmvsym_SettingsLoadFailed_Dialog);
            return;
        }
        // The pointer p leads into the buffer, so the image must be applied before the buffer is
        // released.
        _ApplyLoaded(p);
        _ReleaseBuffer();
        dialog_Start(dmvsym_Saving_Dialog, dmvsym_dialog_vmu, _AutoloadDoneCallback);
        break;
    }
    case Dialog_kMessage_NeedText:
        SaveGame_SetDialogText(text, "Loading saved settings.  %s", SaveGame_kDoNotRemove);
        break;
    default: break;
    }
}

void _OpenAutoloading()
{
    _TakeDeviceName(_opt.iAutoSaveDevice);
    dialog_Start(dmvsym_Saving_Dialog, dmvsym_dialog_vmu, _AutoloadingCallback);
}

}  // namespace

// The 18,295 is 10,104 fixed bytes plus 8,191 for rounding up. With 5,000 user bytes the sum is
// 23,295, which holds two whole pieces and gives 16,384; 6,280 still gives 16,384, and 6,281 gives
// 24,576.
uint32_t SaveGame_OptionsFileSizeFor(uint32_t u32UserBytes)
{
    // Checksum, saved options, user records and 25 created players, in 8 KiB pieces.
    return (u32UserBytes + 18295u) / 8192u * 8192u;
}

uint32_t SaveGame_OptionsFileSize()
{
    return SaveGame_OptionsFileSizeFor(uint32_t(User_GetUserDataBaseSize()));
}

// Answers 1 when the autosave dialog was started and 0 when nothing will be written for now. A
// given trouble raises its question on the first check that finds it, and later autosaves with the
// same status pass without one.
int SaveGame_SaveAutoSaves()
{
    // Taken before the new check so that the old status is still there to compare with.
    const SaveGame_tDeviceStatus ePrevious = SaveGame_GetDeviceStatusAtLastCheck();
    const SaveGame_tDeviceStatus e = SaveGame_DetermineDeviceStatus();
    _TakeDeviceName(_opt.iAutoSaveDevice);
    switch (e)
    {
    case SaveGame_kDevice0OK:
    case SaveGame_kDevice0AutoOK:
        dialog_Start(dmvsym_Saving_Dialog, dmvsym_dialog_vmu, _AutosavingCallback);
        return 1;
    case SaveGame_kDevice0NoSpace:
        if (e != ePrevious)
            dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, _AutoNoSpaceCallback);
        return 0;
    case SaveGame_kNoDevice:
        if (e != ePrevious)
            dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, _AutoNoCardCallback);
        return 0;
    case SaveGame_kDevice0NotFormatted:
        if (e != ePrevious)
        {
            // This sends the format dialogs back to the autosave afterwards instead of to the
            // start-up check.
            _opt.bAboutToAutoSave = 1;
            _opt.iFormatDevice = _opt.iAutoSaveDevice;
            dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, _NotFormattedCallback);
        }
        return 0;
    default: return 0;
    }
}

// The start-up check asks about trouble each time it runs, without comparing with the last status,
// so the retry answers of its questions can simply call it again.
void _MemoryCardCoatCheck()
{
    const SaveGame_tDeviceStatus e = SaveGame_DetermineDeviceStatus();
    _TakeDeviceName(_opt.iAutoSaveDevice);
    switch (e)
    {
    case SaveGame_kDevice0OK: _LoadOrDefaults(); return;
    // Room for the options file alone is enough for an autosave, but here it raises the same
    // question as no space, because that question is about full saves.
    case SaveGame_kDevice0AutoOK:
    case SaveGame_kDevice0NoSpace:
        dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, _StartNoSpaceCallback);
        break;
    case SaveGame_kNoDevice:
        dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, _StartNoCardCallback);
        break;
    case SaveGame_kDevice0NotFormatted:
        _opt.iFormatDevice = _opt.iAutoSaveDevice;
        dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, _NotFormattedCallback);
        break;
    default: break;
    }
    // The question stands over a blank menu, and the defaults are loaded behind it so that the
    // options are usable whatever the answer. The music flag limits this to the first pass, so a
    // repeated check does not wipe settings again.
    _Go(dmvsym_Blank_Menu);
    if (!_opt.bStartedMusic)
        _TakeDefaults();
}

void SaveGame_StartFormatting(int iDevice)
{
    _OpenFormatting(iDevice);
}

void SaveGame_ResetOptionsState()
{
    _ReleaseBuffer();
    // This clears the music flag too, so the next start-up check that ends in a question takes the
    // defaults and starts the music again.
    _opt = _tOptions{};
}
