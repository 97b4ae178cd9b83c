// Stand-in modal dialogs (see Dialog.h).

#include "src/movie/Dialog.h"

#include <cstring>

namespace
{
struct tDialog
{
    dmvSymbolType eDialog;
    dmvSymbolType eKind;
    dialog_tCallback pfCallback;
    dmvSymbolType aeCloseButtons[4];
    int nCloseButtons;
    char aText[DIALOG_TEXT_MAX];
};
tDialog _dialog = {};
}  // namespace

void dialog_Start(dmvSymbolType dialog, dmvSymbolType kind, dialog_tCallback pfCallback)
{
    _dialog = {};
    _dialog.eDialog = dialog;
    _dialog.eKind = kind;
    _dialog.pfCallback = pfCallback;
    if (pfCallback != nullptr)
    {
        pfCallback(dialog, kind, Dialog_kMessage_Start, 0, nullptr);
    }
}

void dialog_SetDialogCloseButton(dmvSymbolType button)
{
    if (_dialog.eDialog != dmvsym_Null && _dialog.nCloseButtons < 4)
    {
        _dialog.aeCloseButtons[_dialog.nCloseButtons++] = button;
    }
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
    const tDialog d = _dialog;
    _dialog = {};
    if (d.eDialog != dmvsym_Null && d.pfCallback != nullptr)
    {
        d.pfCallback(d.eDialog, d.eKind, Dialog_kMessage_Exit, iAnswer, nullptr);
    }
}

void dialog_RudelyKill(int)
{
    _dialog = {};
}

const char* dialog_GetText()
{
    std::memset(_dialog.aText, 0, sizeof(_dialog.aText));
    if (_dialog.eDialog != dmvsym_Null && _dialog.pfCallback != nullptr)
    {
        _dialog.pfCallback(_dialog.eDialog, _dialog.eKind, Dialog_kMessage_NeedText, 0,
                           _dialog.aText);
        _dialog.aText[DIALOG_TEXT_MAX - 1] = '\0';
    }
    return _dialog.aText;
}

int dialog_IsCloseButton(dmvSymbolType button)
{
    for (int i = 0; i < _dialog.nCloseButtons; ++i)
    {
        if (_dialog.aeCloseButtons[i] == button)
        {
            return 1;
        }
    }
    return 0;
}
