// Stand-in modal dialogs (see Dialog.h).

#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"

#include <cstring>

namespace
{

// Cleared when a dialog opens or closes.
struct tDialog
{
    // dmvsym_Null means no dialog is open; the other functions test this field for that.
    dmvSymbolType eDialog;
    dmvSymbolType eKind;
    dialog_tCallback pfCallback;
    // Filled by dialog_SetDialogCloseButton. dialog_Start empties it, so buttons have to be
    // registered after the start, for instance from the Start message.
    dmvSymbolType aeCloseButtons[4];
    int nCloseButtons;
    // Set once the dialog has had its AmOpen message; later frames send StartOfFrame instead.
    int bAmOpenSent;
    unsigned uGeneration;  // tells a dialog from the one that replaced it
    char aText[DIALOG_TEXT_MAX];
};
tDialog _dialog = {};
// Raised before use, so the first dialog gets 1 and the 0 of a cleared _dialog stands for none.
unsigned _uGeneration = 0;
// The text last printed, and for which dialog.
unsigned _uPrintedGeneration = 0;
// The last byte is never written and stays zero, which keeps a cut text terminated.
char _aPrinted[DIALOG_TEXT_MAX] = {};

// The texts the dialog screens of the movies carry themselves.
struct tScreenText
{
    dmvSymbolType eDialog;
    const char* pText;
};
constexpr tScreenText _aScreenTexts[] = {
    {dmvsym_OverSaveLimit_Dialog,
     "The memory card holds 25 saves.  Delete a save before making a new one."},
    {dmvsym_LoadFailed_Dialog, "The save could not be loaded.  The data is damaged."},
    {dmvsym_SettingsLoadFailed_Dialog, "The saved settings could not be loaded."},
    {dmvsym_SaveChoice_Dialog, "Save the game?"},
    {dmvsym_SaveRoster_Dialog, "Save the rosters?"},
    {dmvsym_OverwriteChoice_Dialog, "Overwrite this save?"},
    {dmvsym_DeleteChoice_Dialog, "Delete this save?"},
    {dmvsym_Check_Save_Menu, "You have unsaved changes.  Leave without saving?"},
    {dmvsym_Check_SaveRoster_Menu, "You have unsaved roster changes.  Leave without saving?"},
};

const char* _ScreenText(dmvSymbolType eDialog)
{
    for (const tScreenText& t : _aScreenTexts)
        if (t.eDialog == eDialog)
            return t.pText;
    // Empty rather than null, so dialog_GetText can copy the result without a test.
    return "";
}

void _Send(dialog_Messages msg)
{
    if (_dialog.eDialog != dmvsym_Null && _dialog.pfCallback != nullptr)
        _dialog.pfCallback(_dialog.eDialog, _dialog.eKind, msg, 0, nullptr);
}

}  // namespace

void dialog_Start(dmvSymbolType dialog, dmvSymbolType kind, dialog_tCallback pfCallback)
{
    // A dialog that is still open is dropped here without an Exit message to its callback.
    _dialog = {};
    _dialog.eDialog = dialog;
    _dialog.eKind = kind;
    _dialog.pfCallback = pfCallback;
    _dialog.uGeneration = ++_uGeneration;
    // Sent only after _dialog is filled in, so the callback can already register close buttons,
    // close this dialog or start another.
    if (pfCallback != nullptr)
        pfCallback(dialog, kind, Dialog_kMessage_Start, 0, nullptr);
    // Start may already have replaced or closed it.
    dialog_StandInPrintText();
}

void dialog_SetDialogCloseButton(dmvSymbolType button)
{
    // Ignored when nothing is open, and a fifth button is dropped.
    if (_dialog.eDialog != dmvsym_Null && _dialog.nCloseButtons < 4)
        _dialog.aeCloseButtons[_dialog.nCloseButtons++] = button;
}

int dialog_IsDialogOpen()
{
    return _dialog.eDialog != dmvsym_Null;
}

dialog_tCallback dialog_GetCallback()
{
    return _dialog.pfCallback;
}

dmvSymbolType dialog_getCurrentDialog()
{
    return _dialog.eDialog;
}

void dialog_Kill(int iAnswer)
{
    // The state is copied and cleared before Exit goes out. The callback then sees no open dialog
    // and may start the next one; clearing afterwards would wipe that new dialog.
    const tDialog d = _dialog;
    _dialog = {};
    if (d.eDialog == dmvsym_Null)
        return;
    DMV_DriverPrint("dialog %s closed with %d", DMV_SymbolName(d.eDialog), iAnswer);
    if (d.pfCallback != nullptr)
        d.pfCallback(d.eDialog, d.eKind, Dialog_kMessage_Exit, iAnswer, nullptr);
}

// Unlike dialog_Kill it sends no Exit message, so the callback never learns of the closing. The
// argument is ignored.
void dialog_RudelyKill(int)
{
    if (_dialog.eDialog != dmvsym_Null)
        DMV_DriverPrint("dialog %s closed at once", DMV_SymbolName(_dialog.eDialog));
    _dialog = {};
}

const char* dialog_GetText()
{
    // The text is built afresh on every call in the dialog's own buffer, so the returned pointer
    // holds good only until the next call or until the dialog closes or is replaced.
    std::memset(_dialog.aText, 0, sizeof(_dialog.aText));
    if (_dialog.eDialog == dmvsym_Null)
        return _dialog.aText;
    if (_dialog.pfCallback != nullptr)
    {
        _dialog.pfCallback(_dialog.eDialog, _dialog.eKind, Dialog_kMessage_NeedText, 0,
                           _dialog.aText);
        _dialog.aText[DIALOG_TEXT_MAX - 1] = '\0';
    }
    // The callback's text wins; the built-in table is used when there is no callback or it left
    // the buffer empty.
    if (_dialog.aText[0] == '\0')
        std::strncpy(_dialog.aText, _ScreenText(_dialog.eDialog), DIALOG_TEXT_MAX - 1);
    return _dialog.aText;
}

int dialog_IsCloseButton(dmvSymbolType button)
{
    for (int i = 0; i < _dialog.nCloseButtons; ++i)
        if (_dialog.aeCloseButtons[i] == button)
            return 1;
    return 0;
}

void dialog_StandInPrintText()
{
    if (_dialog.eDialog == dmvsym_Null)
        return;
    // Noted before dialog_GetText, whose callback can change _dialog underneath this function.
    const unsigned uGeneration = _dialog.uGeneration;
    const char* pText = dialog_GetText();
    // NeedText may have closed or replaced the dialog.
    if (_dialog.uGeneration != uGeneration)
        return;
    // This runs every frame, so only a changed text or a new dialog is printed. A second dialog
    // with the same words has another generation and is printed again.
    if (_uPrintedGeneration == uGeneration && std::strcmp(_aPrinted, pText) == 0)
        return;
    _uPrintedGeneration = uGeneration;
    std::strncpy(_aPrinted, pText, sizeof(_aPrinted) - 1);
    DMV_DriverPrint("dialog %s: %s", DMV_SymbolName(_dialog.eDialog), pText);
}

void dialog_StandInFrame()
{
    if (_dialog.eDialog == dmvsym_Null)
        return;
    if (!_dialog.bAmOpenSent)
    {
        // Set before sending, because the callback may start another dialog, and setting it
        // afterwards would rob that one of its own AmOpen.
        _dialog.bAmOpenSent = 1;
        _Send(Dialog_kMessage_AmOpen);
    }
    else
    {
        _Send(Dialog_kMessage_StartOfFrame);
    }
    dialog_StandInPrintText();
}

void dialog_StandInAnswer(int iAnswer)
{
    dialog_Kill(iAnswer);
    // The Exit callback may have opened a follow-up dialog. If dialog_Start has already printed
    // its text, the repeat is suppressed.
    dialog_StandInPrintText();
}

// Answers 1 when an open dialog takes the button, even if nothing happens, and 0 when there is
// none.
int dialog_StandInButton(dmvSymbolType button)
{
    if (_dialog.eDialog == dmvsym_Null)
        return 0;
    // Only questions and notices take buttons; progress dialogs close themselves.
    if (_dialog.eKind != dmvsym_dialog_choice)
        return 1;
    // If dmvsym_AButton was registered as a close button, advancing merely closes with 0, the same
    // answer as Back; otherwise it answers 1.
    if (button == dmvsym_advanceButton)
        dialog_StandInAnswer(dialog_IsCloseButton(dmvsym_AButton) ? 0 : 1);
    else if (button == dmvsym_BackButton)
        dialog_StandInAnswer(0);
    return 1;
}

int dialog_IsQuestionOpen()
{
    return _dialog.eDialog != dmvsym_Null && _dialog.eKind == dmvsym_dialog_choice;
}

void* dialog_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    const dmvSymbolType action = pInfo->action;
    // Handled before the open test; dialog_StandInFrame makes that test itself.
    if (action == dmvsym_startOfFrame)
    {
        dialog_StandInFrame();
        return nullptr;
    }
    if (_dialog.eDialog == dmvsym_Null)
        return nullptr;
    if (!DMV_IsPadKeyMessage(action))
        return nullptr;
    // Both buttons are passed on as advanceButton, the only confirming one dialog_StandInButton
    // knows.
    if (action == dmvsym_advanceButton || action == dmvsym_actionButton)
        dialog_StandInButton(dmvsym_advanceButton);
    else if (action == dmvsym_BackButton)
        dialog_StandInButton(dmvsym_BackButton);
    // Reached for every pad key that arrives while a dialog is open, including the press that has
    // just closed it, so that press is vetoed too.
    return DMV_AnswerVeto();
}
