// The on-screen keyboard (see Typewriter.h). The string is edited in place, so the caller sees
// every change at once; the entry keeps a copy of it as it was when opened.

#include "src/movie/Typewriter.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "src/audio/AudioEffects.h"
#include "src/core/input/Con.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Dialog.h"
#include "src/movie/Font.h"
#include "src/shell/ShellGame.h"

namespace
{

constexpr uint8_t _kFunctionKey = 0xFF;

// Key k's character; 0xFF for a function key.
constexpr std::array<uint8_t, TW_kKeyCount> _aTypeWriterTable = {
    0xFF, '1',  '2', '3', '4', '5', '6', '7', '8', '9', '0', '-',  '=',  '\\', 0xFF,  // 0-14
    0xFF, 0xFF, 'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p',  '[',  ']',  0xFF,  // 15-29
    0xFF, 'a',  's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'', 0xFF,              // 30-42
    0xFF, 0xFF, 'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/',                     // 43-54
    ' ',  0xFF,                                                                       // 55-56
};
static_assert(_aTypeWriterTable[TW_kKeyBack] == _kFunctionKey &&
              _aTypeWriterTable[TW_kKeyEnter] == _kFunctionKey &&
              _aTypeWriterTable[TW_kKeyShift] == _kFunctionKey &&
              _aTypeWriterTable[TW_kKeySpace] == ' ' &&
              _aTypeWriterTable[TW_kKeyUp] == _kFunctionKey);

// The shifted symbols of the digit and punctuation keys.
struct _tSecondFunc
{
    char cKey, cShifted;
};
constexpr _tSecondFunc _aSecondFuncTable[] = {
    {'1', '!'}, {'2', '@'}, {'3', '#'},  {'4', '$'}, {'5', '%'}, {'6', '^'},  {'7', '&'},
    {'8', '*'}, {'9', '('}, {'0', ')'},  {'-', '_'}, {'=', '+'}, {'\\', '|'}, {'[', '{'},
    {']', '}'}, {';', ':'}, {'\'', '"'}, {',', ','}, {'.', '.'}, {'/', '?'}};

// Effects of the effect bank the keyboard plays.
constexpr int _kEffectClick = 0;   // a key
constexpr int _kEffectShift = 5;   // the right trigger's shift on and off
constexpr int _kEffectAccept = 7;  // start, and an accepted string

// The entry; pTypeWriterStrng is null while none is open.
struct _tTypeWriterInfo
{
    char* pTypeWriterStrng;
    int iPlayerInx;  // kept, not used
    int iCurStrPos;  // the character under the cursor; -1 before the first
    int iStrLen;     // capacity including the terminator
    int siCurSelectedKey;
    int iCapsLock, iShift;
    int iBack;        // a delete button was pressed
    int iKeyPressed;  // a key was pressed
    int siLength;     // pixel width of the typed characters in Arial13
    int iFilter;
    TW_tValidationFn pValidationFunc;
    int bTrigPressed;      // shift is held with the right trigger
    int bFirstKeyPressed;  // the next typed character replaces the whole string
    int bBackedOut;
    char aOldTypeWriterStrng[128];
};
_tTypeWriterInfo _typeWriterInfo = {};

void _Sound(int iEffect)
{
    const int h = Audio_EffectPlay(iEffect, 0, nullptr, 0);
    if (h >= 0)
        Audio_EffectSetVolume(h, 1.0f);
}

int _Length()
{
    return int(strnlen(_typeWriterInfo.pTypeWriterStrng, size_t(_typeWriterInfo.iStrLen)));
}

int _Advance(char c)
{
    DMF_SetFontExternal(dmvsym_Arial13);
    return DMV_GetCharacterDWidth(static_cast<unsigned char>(c));
}

bool _IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool _IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool _IsBlankString(const char* p)
{
    for (; *p != '\0'; ++p)
        if (*p != ' ')
            return false;
    return true;
}

void _InsertStr(char c)
{
    _tTypeWriterInfo& tw = _typeWriterInfo;
    if (tw.bFirstKeyPressed)
    {
        tw.pTypeWriterStrng[0] = '\0';
        tw.iCurStrPos = -1;
        tw.bFirstKeyPressed = 0;
    }
    if (static_cast<uint8_t>(c) == _kFunctionKey)
        return;
    const int len = _Length();
    if (len >= tw.iStrLen - 1)
        return;
    if (tw.iCurStrPos > len - 1)
        tw.iCurStrPos = len - 1;
    char* pAt = tw.pTypeWriterStrng + tw.iCurStrPos + 1;
    std::memmove(pAt + 1, pAt, size_t(len - tw.iCurStrPos));  // the rest and its terminator
    *pAt = c;
    ++tw.iCurStrPos;
    tw.siLength += _Advance(c);
}

void _DelCharFromString()
{
    _tTypeWriterInfo& tw = _typeWriterInfo;
    tw.bFirstKeyPressed = 0;
    const int len = _Length();
    int iAt = tw.iCurStrPos;
    if (iAt >= len)
        iAt = len - 1;  // on the terminator: the character before it
    if (iAt < 0)
        return;
    const char c = tw.pTypeWriterStrng[iAt];
    if (tw.siLength != 0)
        _Sound(_kEffectClick);
    std::memmove(tw.pTypeWriterStrng + iAt, tw.pTypeWriterStrng + iAt + 1, size_t(len - iAt));
    for (int i = iAt + 1; i < len; ++i)  // a click for each character moved
        _Sound(_kEffectClick);
    tw.iCurStrPos = iAt - 1;
    tw.siLength -= _Advance(c);
}

void _NameInvalidCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    if (msg == Dialog_kMessage_NeedText && text != nullptr)
        std::snprintf(text, DIALOG_TEXT_MAX, "That name is invalid. Please choose a new one.");
}

void _Close()
{
    _typeWriterInfo.pTypeWriterStrng = nullptr;
    DMV_ForceMenuToMarker(nullptr, dmvsym_PreviousPage);
}

void _Accept()
{
    _tTypeWriterInfo& tw = _typeWriterInfo;
    if (_IsBlankString(tw.pTypeWriterStrng))
    {
        dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _NameInvalidCallback);
        dialog_SetDialogCloseButton(dmvsym_AButton);
        dialog_SetDialogCloseButton(dmvsym_SButton);
        return;
    }
    if (tw.pValidationFunc(tw.pTypeWriterStrng) == 0)
        return;
    _Sound(_kEffectAccept);
    tw.bBackedOut = 0;
    _Close();
}

// A digit or symbol key's character as typed, or 0 when the filter refuses it.
char _SymbolKeyChar(char c, bool bShifted)
{
    if (bShifted)
        for (const _tSecondFunc& s : _aSecondFuncTable)
            if (s.cKey == c)
                c = s.cShifted;
    switch (_typeWriterInfo.iFilter)
    {
    case _kGeneral:
    case _kPassword: return c;
    case _kNumbersOnly:
    case _kScreenNameHandle:
    case _kScreenNamePassword:
    case _kAlphaNumeric: return _IsDigit(c) ? c : 0;
    default: return 0;  // _kPlayerName: letters and blanks only
    }
}

// A letter or the space key's character as typed, or 0 when refused.
char _LetterKeyChar(char c, bool bShifted)
{
    const _tTypeWriterInfo& tw = _typeWriterInfo;
    if (c == ' ')
    {
        // No name starts with a blank: not before the first character, nor as the character
        // that replaces the whole string.
        if (tw.iCurStrPos < 0 || tw.bFirstKeyPressed)
            return 0;
    }
    else if (bShifted)
    {
        c = char(c - 'a' + 'A');
    }
    return tw.iFilter == _kNumbersOnly ? 0 : c;
}

void _PressKey(int iKey)
{
    _tTypeWriterInfo& tw = _typeWriterInfo;
    if (iKey < 0 || iKey >= TW_kKeyCount || iKey == TW_kKeyEsc)
        return;
    tw.iKeyPressed = 1;
    const bool bShifted = (tw.iCapsLock != 0) != (tw.iShift != 0);
    const char c = char(_aTypeWriterTable[size_t(iKey)]);
    switch (iKey)
    {
    case TW_kKeyEnter: _Accept(); break;
    case TW_kKeyBack:
    case TW_kKeyLeft:
    case TW_kKeyRight:
        if (iKey == TW_kKeyBack && tw.iCurStrPos >= 0)
            _DelCharFromString();
        else if (iKey == TW_kKeyLeft && tw.iCurStrPos >= 0)
            --tw.iCurStrPos;
        else if (iKey == TW_kKeyRight && tw.iCurStrPos + 1 < _Length())
            ++tw.iCurStrPos;
        tw.bFirstKeyPressed = 0;
        break;
    case TW_kKeyTab:
        for (int i = 0; i < 3; ++i)
            _InsertStr(' ');
        break;
    case TW_kKeyCapsLock: tw.iCapsLock = !tw.iCapsLock; break;
    case TW_kKeyShift: tw.iShift = !tw.iShift; break;
    case TW_kKeyDown:
    case TW_kKeyUp: break;
    default:
        if (c == ' ' || _IsLetter(c))
        {
            if (const char typed = _LetterKeyChar(c, bShifted))
                _InsertStr(typed);
        }
        else if (const char typed = _SymbolKeyChar(c, bShifted))
        {
            _InsertStr(typed);
        }
        break;
    }
    if (iKey != TW_kKeyShift)
        tw.iShift = 0;
    _Sound(_kEffectClick);
}

void _StartOfFrame()
{
    _tTypeWriterInfo& tw = _typeWriterInfo;
    DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    tw.siCurSelectedKey = int(DMV_GetCurrentButtonName(pMovie)) - int(dmvsym_key01_esc);
    const bool bTrigger = DMV_GUIButtons(pMovie, 99, 0, CON_BUTTON_RTRIG1) != 0;
    if (bTrigger != (tw.bTrigPressed != 0))
    {
        tw.bTrigPressed = bTrigger;
        tw.iShift = bTrigger;
        _Sound(_kEffectShift);
    }
    if (tw.siCurSelectedKey != TW_kKeyShift)
        DMV_SetButtonStateByName(pMovie, TW_KeyButton(TW_kKeyShift),
                                 tw.iShift ? kButtStateFlag_Down : kButtStateFlag_Up);
    if (tw.siCurSelectedKey != TW_kKeyCapsLock)
        DMV_SetButtonStateByName(pMovie, TW_KeyButton(TW_kKeyCapsLock),
                                 tw.iCapsLock ? kButtStateFlag_Down : kButtStateFlag_Up);
    int iBackState = tw.siCurSelectedKey == TW_kKeyBack ? kButtStateFlag_Over : kButtStateFlag_Up;
    if (DMV_GUIButtons(pMovie, 99, 0, CON_BUTTON_LTRIG1) != 0 ||
        DMV_GUIButtons(pMovie, 99, 0, CON_BUTTON_RLEFT) != 0)
        iBackState = kButtStateFlag_Down;
    DMV_SetButtonStateByName(pMovie, TW_KeyButton(TW_kKeyBack), iBackState);
}

}  // namespace

void TW_StartTypewriter(int iPlayerInx, char* pTargetStr, int strLen, int iFilter,
                        TW_tValidationFn pFunc, int bNewString)
{
    _tTypeWriterInfo& tw = _typeWriterInfo;
    if (tw.pTypeWriterStrng != nullptr || pTargetStr == nullptr || strLen < 2)
        return;
    // The caller's buffer holds strLen bytes: a string without a terminator there ends at its
    // last byte.
    if (strnlen(pTargetStr, size_t(strLen)) == size_t(strLen))
        pTargetStr[strLen - 1] = '\0';
    const int iShift = tw.iShift;
    tw = {};
    tw.pTypeWriterStrng = pTargetStr;
    tw.iPlayerInx = iPlayerInx;
    std::snprintf(tw.aOldTypeWriterStrng, sizeof(tw.aOldTypeWriterStrng), "%s", pTargetStr);
    tw.iCurStrPos = -1;
    tw.iStrLen = strLen;
    tw.iShift = iShift;
    tw.iFilter = iFilter;
    tw.pValidationFunc = pFunc != nullptr ? pFunc : _GeneralValidationCallback;
    tw.bFirstKeyPressed = bNewString;
    DMV_ForceMenuToMarker(nullptr, dmvsym_TypeWriter_Menu);
}

int TW_IsOpen()
{
    return _typeWriterInfo.pTypeWriterStrng != nullptr ? 1 : 0;
}

int TW_BackedOut()
{
    return _typeWriterInfo.bBackedOut;
}

int _GeneralValidationCallback(char* pString)
{
    return pString != nullptr && pString[0] != '\0' ? 1 : 0;
}

void* TW_TypeWriter_CBH(DMV_CallBackInfo* pInfo)
{
    _tTypeWriterInfo& tw = _typeWriterInfo;
    if (pInfo == nullptr || tw.pTypeWriterStrng == nullptr)
        return nullptr;
    if (pInfo->action == dmvsym_stringDataRequest)
        return pInfo->field == dmvsym_Kybrd_textareaB
                   ? DMV_AnswerText(pInfo, "%s", tw.pTypeWriterStrng)
                   : nullptr;
    // The screen's messages name it as their field; the headless screen driver names none. A
    // screen's intro asks for its default button with the screen before it as the field (none
    // after some screens): the keyboard's own default stands, so numbers are given for its
    // field only.
    const bool bOwnField = pInfo->field == dmvsym_TypeWriter_Menu;
    if (!bOwnField &&
        (pInfo->field != dmvsym_Null || pInfo->subSectionID != dmvsym_TypeWriter_Menu ||
         pInfo->action == dmvsym_intDataRequest))
        return nullptr;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        tw.iCurStrPos = _Length() - 1;
        tw.siCurSelectedKey = TW_kKeyEnter;
        DMV_SetDefaultButton(DMV_CurrentMoviePtr, TW_KeyButton(TW_kKeyEnter));
        Preg_FilterSwitchAudio(2);
        return nullptr;
    case dmvsym_startOfFrame: _StartOfFrame(); return nullptr;
    case dmvsym_intDataRequest: return DMV_AnswerInt(tw.siCurSelectedKey);
    case dmvsym_menuUp: tw.siCurSelectedKey = pInfo->itemNumb; return DMV_AnswerInt(1);
    case dmvsym_AButton: _PressKey(tw.siCurSelectedKey); return DMV_AnswerVeto();
    case dmvsym_XButton:
    case dmvsym_leftTrigger:
        if (tw.iCurStrPos >= 0)
            _DelCharFromString();
        tw.iBack = 1;
        return DMV_AnswerVeto();
    case dmvsym_SButton:
    case dmvsym_advanceButton:
        _Sound(_kEffectAccept);
        _Accept();
        return DMV_AnswerVeto();
    case dmvsym_BackButton:
        tw.pTypeWriterStrng[0] = '\0';
        tw.bBackedOut = 1;
        _Close();
        return DMV_AnswerVeto();
    case dmvsym_rightTrigger: return DMV_AnswerVeto();
    default: return nullptr;
    }
}

int TW_KeyOfChar(char c, int* pbShifted)
{
    int bShifted = 0;
    char cKey = c;
    if (c >= 'A' && c <= 'Z')
    {
        cKey = char(c - 'A' + 'a');
        bShifted = 1;
    }
    else
    {
        for (const _tSecondFunc& s : _aSecondFuncTable)
            if (s.cShifted == c && s.cKey != c)
            {
                cKey = s.cKey;
                bShifted = 1;
            }
    }
    for (int k = 0; k < TW_kKeyCount; ++k)
        if (_aTypeWriterTable[size_t(k)] != _kFunctionKey &&
            char(_aTypeWriterTable[size_t(k)]) == cKey)
        {
            if (pbShifted != nullptr)
                *pbShifted = bShifted;
            return k;
        }
    return -1;
}
