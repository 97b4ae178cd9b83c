#pragma once
// Modal dialogs and the screens' tickers. A dialog is a record of "dialogs.bin" laid out into
// rows with pad icons (DialogLayout.h) on a panel that slides in over the screen; the screen
// system that opened it is told through its callback. `dialog_CBH` runs first in every movie's
// handler list, so an open dialog sees each message before the screens and keeps the pad keys.
//
// Life of a dialog: 0 new (laid out at the next drawing) -> 1 opening (the panel slides in) ->
// 2 open (keys act; AmOpen once) -> 3 closing (the close key or dialog_Kill) -> 4 closed -> two
// frames later Exit with the selected choice, then no current dialog. A screen that carries no
// dialog panel still runs its dialogs: a frame without the panel's drawing or motion request
// steps them unseen, so a dialog never locks a screen it cannot be drawn on.

#include "src/movie/DMVSymbols.h"

#include <cstdint>

enum dialog_Messages : int32_t
{
    Dialog_kMessage_Start = 0,
    Dialog_kMessage_AmOpen = 1,
    Dialog_kMessage_Exit = 2,            // iParm: the selected choice (yes/no dialogs: 1 is yes)
    Dialog_kMessage_NeedText = 3,        // text: the buffer to fill (DIALOG_TEXT_MAX bytes)
    Dialog_kMessage_DMVPassThrough = 4,  // never sent
    Dialog_kMessage_StartOfFrame = 5,
    Dialog_kMessage_BButtonPress = 6,
};

constexpr int DIALOG_TEXT_MAX = 256;
constexpr int DIALOG_kAnyController = -128;

// The symbols are the dialog's name and type as they were asked for.
using dialog_tCallback = void (*)(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages msg,
                                  int iParm, char* text);
// Plays a sound effect of the effect bank (the game wires the audio layer in).
using dialog_tEffectPlayer = void (*)(int iEffect);

// Menu sounds the dialogs play.
constexpr int DIALOG_kEffectMove = 0;      // the selected choice moved
constexpr int DIALOG_kEffectExpand = 8;    // sfk_menu_bottom_line_expand: a dialog opens
constexpr int DIALOG_kEffectCollapse = 9;  // sfk_menu_bottom_line_collapse: the close key

// Takes copies of "dialogs.bin" and "tickers.bin" and checks them (DialogFile.h): offsets are
// kept relative to the copies and every record is checked once here. Answers whether both files
// were usable; a refused file leaves no dialogs (or tickers).
bool dialog_InitFromMemory(const uint8_t* pDialogs, uint32_t uiDialogs, const uint8_t* pTickers,
                           uint32_t uiTickers);
void dialog_SetEffectPlayer(dialog_tEffectPlayer pfPlayer);

// dialog_StartOwner for any pad.
int dialog_Start(dmvSymbolType dialog, dmvSymbolType kind, dialog_tCallback pfCallback);
// Opens the dialog of that name and type (a name or type the file does not know falls back to
// Default_Menu / dialog_default) in place of any current one; the callback (may be null) gets
// Start. Only iController's keys act (DIALOG_kAnyController: any pad's). 0 when the file holds
// no such record (the state is reset all the same), else 1.
int dialog_StartOwner(dmvSymbolType dialog, dmvSymbolType kind, dialog_tCallback pfCallback,
                      int iController);
// The close button becomes the previous one and this one is set: either closes the dialog.
void dialog_SetDialogCloseButton(dmvSymbolType button);
// Open: the panel is in and keys act (state 2).
int dialog_IsDialogOpen();
// No current dialog.
int dialog_IsDialogClosed();
dialog_tCallback dialog_GetCallback();
// The current dialog's name as it was asked for, dmvsym_Null when none.
dmvSymbolType dialog_getCurrentDialog();
// The current dialog's record, null when none.
const uint8_t* dialog_getCurrentRecord();
// Starts closing the current dialog (its callback gets Exit with the selected choice once the
// panel is out) unless it is already closed. The argument is not used.
void dialog_Kill(int iUnused = 0);
// Drops the current dialog at once: no callback, no closing.
void dialog_RudelyKill(int iUnused = 0);

struct DMV_CallBackInfo;

// The dialogs' and tickers' movie handler, first in a movie's handler list.
void* dialog_CBH(DMV_CallBackInfo* pInfo);

// One start of frame of the handler, for code that runs dialogs without a movie.
void dialog_StepFrame();

// ---- queries of the current dialog ----
// Its message: the texts of its header and runtime rows, one per line (runtime rows ask the
// callback). "" when none.
const char* dialog_GetText();
int dialog_IsCloseButton(dmvSymbolType button);
// A dialog of type dialog_choice is current.
int dialog_IsQuestionOpen();
int dialog_GetSelectedChoice();
int dialog_GetChoiceCount();
// State byte (0-4), panel offset and height.
int dialog_GetState();
float dialog_GetPanelOffset();
float dialog_GetPanelHeight();
int dialog_GetCyclePage();
// Bumped whenever a dialog opens or stops being current.
unsigned dialog_Generation();
// Answers the current dialog as a player would: runs pfFrame until it is open, moves the
// selection to iChoice with the down and up keys, presses its close key and runs pfFrame until
// it is no longer current (at most 600 frames in all). Answers whether it was answered.
int dialog_Answer(int iChoice, void (*pfFrame)());
// Prints the current dialog's message through the screen driver's echo when it changed.
void dialog_EchoText();

// ---- tickers ----
// The running ticker's record (null when none), the page shown (-1 the title, else the index
// of its first hint) and its alpha now.
const uint8_t* ticker_GetCurrent();
int ticker_GetPage();
int ticker_GetAlpha();
// Frames since the page last changed.
int ticker_GetAge();
