#pragma once
// Modal dialogs of the movie UI (stand-in: nothing is shown; the open dialog, its callback and
// its close buttons are kept so that callers and tests can see what was asked for).

#include <cstdint>

// Symbols of the movie scripts that code names (the stand-in knows only those used so far).
enum dmvSymbolType : int32_t
{
    dmvsym_Null = 0,
    dmvsym_Season_Custom_Dialog,
    dmvsym_dialog_choice,
    dmvsym_dialog_vmu,
    dmvsym_AButton,
    dmvsym_SButton,
};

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

// Opens a modal dialog of a kind; the callback (may be null) gets Start at once.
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
// Stand-in queries: the open dialog's text (asked of its callback) and close buttons.
const char* dialog_GetText();
int dialog_IsCloseButton(dmvSymbolType button);
