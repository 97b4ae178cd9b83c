#pragma once
// Modal dialogs of the movie UI. Stand-in until the dialog screens are built: nothing is drawn;
// the open dialog gets Start at once, AmOpen at the next frame and StartOfFrame at every frame
// after that, its text is printed once per change ("dialog dmvsym_X: text") and its answer
// comes from a script, a test or the pads (cross 1, triangle 0).

#include "src/movie/DMVSymbols.h"

#include <cstdint>

enum dialog_Messages : int32_t
{
    Dialog_kMessage_Start = 0,
    Dialog_kMessage_AmOpen = 1,
    Dialog_kMessage_Exit = 2,      // iParm: the answer, non-zero for yes
    Dialog_kMessage_NeedText = 3,  // text: the buffer to fill (DIALOG_TEXT_MAX bytes)
    Dialog_kMessage_StartOfFrame = 5,
};

constexpr int DIALOG_TEXT_MAX = 256;

using dialog_tCallback = void (*)(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages msg,
                                  int iParm, char* text);

// Opens a modal dialog of a kind in place of any open one; the callback (may be null) gets
// Start at once.
void dialog_Start(dmvSymbolType dialog, dmvSymbolType kind, dialog_tCallback pfCallback);
// Adds a button that closes the open dialog (at most four are kept).
void dialog_SetDialogCloseButton(dmvSymbolType button);
int dialog_IsDialogOpen();
dialog_tCallback dialog_GetCallback();
// The open dialog, dmvsym_Null when none.
dmvSymbolType dialog_getCurrentDialog();
// Closes the open dialog normally (its callback gets Exit with the answer) or at once.
void dialog_Kill(int iAnswer);
void dialog_RudelyKill(int iUnused);

struct DMV_CallBackInfo;

// The dialogs' movie handler, first in a movie's handler list: it steps the open dialog at each
// screen's start of frame and, while one is open, takes every pad key (answering -1 so the
// screen does not see it); on a question the advance key answers it as cross, back as triangle.
void* dialog_CBH(DMV_CallBackInfo* pInfo);

// ---- stand-in controls ----
// The open dialog's text: what its callback writes on NeedText, else its movie screen's own.
const char* dialog_GetText();
int dialog_IsCloseButton(dmvSymbolType button);
// One frame of the open dialog (AmOpen once, then StartOfFrame), then its text is printed if
// it changed. The screen driver calls it once per frame.
void dialog_StandInFrame();
// Answers the open dialog as its buttons would: closes it with the answer.
void dialog_StandInAnswer(int iAnswer);
// Whether the open dialog takes an answer (kind dmvsym_dialog_choice); progress dialogs of
// kind dmvsym_dialog_vmu close themselves.
int dialog_IsQuestionOpen();
// A button pressed while a dialog is open, which takes every button: on a question cross
// (advance) answers 1, or 0 where cross is a close button, and triangle (back) answers 0.
// Answers 1 when a dialog was open.
int dialog_StandInButton(dmvSymbolType button);
// Prints the open dialog's text now if it changed since it was last printed.
void dialog_StandInPrintText();
