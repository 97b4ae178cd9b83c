#pragma once
// The save and load screens: five save screens (in-game, tournament, franchise, season,
// roster) and two load screens (game, roster) share one screen handler, which lists the saves
// on the card in MEMORY CARD slot 1 and runs the save, load, delete and format flows through
// modal dialogs. The handler also serves the blank screen and the loading screen that runs
// the start-up card check. Main thread only; the movie UI calls the handler.

#include "src/core/save/SaveList.h"
#include "src/movie/DMV.h"

#include <cstdint>

enum SaveGame_tDeviceStatus : int
{
    SaveGame_kDevice0OK = 0,      // room for a full save
    SaveGame_kDevice0AutoOK = 1,  // room for the options file only
    SaveGame_kDevice1OK = 2,      // not produced: one device
    SaveGame_kDevice0NoSpace = 3,
    SaveGame_kDevice1NoSpace = 4,  // not produced
    SaveGame_kDevice0NotFormatted = 5,
    SaveGame_kNoDevice = 6,
};

// The screen handler of the seven save and load screens, dmvsym_Blank_Menu and
// dmvsym_Loading_Menu: answers null, or the address of the answer it filled (DMV_iTempBuffer
// for integers and vetoes, the request's buffer for texts).
void* SaveGame_CBH(DMV_CallBackInfo* pInfo);
// Starts saving into the chosen row: refuses a new save over the 25-save limit or without
// room, else proposes the name and opens the typewriter.
void SaveGame_Save();
// The roster and long-term-mode screens call it when the player leaves for nScreen: asks to
// save when there are unsaved changes, else leaves.
void SaveGame_StartSaveCheck(dmvSymbolType nScreen);
// The typewriter's check of a typed name (the part after the type letter): 1 accepts.
int SaveGame_ValidationCallback(char* pTWString);
SaveGame_tDeviceStatus SaveGame_DetermineDeviceStatus();
// The save type a screen saves or lists.
_SaveType SaveGame_GetSaveTypeFromScreen(dmvSymbolType screen);

// Bytes a full game save needs: the whole persistent block.
constexpr uint32_t SaveGame_kFullSaveSize = 0xE0000;
// The dialogs' word for the device ("memory card") and the warning while the card is in use.
constexpr const char* SaveGame_kDoNotRemove = "Do not remove memory card, reset, or power off.";

// The status the last check found; autosave questions are asked only when it changes.
SaveGame_tDeviceStatus SaveGame_GetDeviceStatusAtLastCheck();
void SaveGame_SetDeviceStatusAtLastCheck(SaveGame_tDeviceStatus e);

// ---- the options file "GOptions" (SaveGameOptions.cpp) ----
// Checksum word, the saved options (game type 0), the user-record block and the 25 created
// players, padded to whole 8 KiB pieces.

// Size of the options file for this run's user-record block, and for a block of some size.
uint32_t SaveGame_OptionsFileSize();
uint32_t SaveGame_OptionsFileSizeFor(uint32_t u32UserBytes);
// Writes the options file when the card allows: answers 1 when the writing dialog opened. A
// missing, full or unformatted card asks its question once per change of the card's status.
int SaveGame_SaveAutoSaves();
// The start-up card check of the loading screen: autoloads the options file, or takes the
// defaults, asking about a missing, full or unformatted card first.
void _MemoryCardCoatCheck();
// Opens the formatting dialog on a device; its result closes with the save screens' own checks
// resumed (and an autosave that asked for the format run again).
void SaveGame_StartFormatting(int iDevice);
// Forgets the options module's state: music started, pending autosave (tests).
void SaveGame_ResetOptionsState();
// Ends a dialog flow's hold on the screen: the per-frame card checks run again.
void SaveGame_ResumeCardChecks();

// Formats a dialog's text into its DIALOG_TEXT_MAX-byte buffer (nothing when there is none).
void SaveGame_SetDialogText(char* pText, const char* pFormat, ...)
    __attribute__((format(printf, 2, 3)));
