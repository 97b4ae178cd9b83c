#pragma once
// The on-screen keyboard (typewriter): the screen dmvsym_TypeWriter_Menu shows 57 keys as movie
// buttons, and the entry edits a caller's string in place as the player moves over the keys and
// presses them. A filter limits what may be typed, a validation function decides whether the
// result may be accepted; an empty or blank result is refused with a dialog. Accepting keeps the
// string and goes back to the screen before the keyboard; backing out empties it and goes back.

#include "src/movie/DMVSymbols.h"

struct DMV_CallBackInfo;

// Non-zero accepts the string (the keyboard closes), 0 keeps the keyboard open.
using TW_tValidationFn = int (*)(char* pString);

// What the letter, digit and symbol keys may type.
enum _tFilter : int
{
    _kGeneral = 0,             // everything
    _kNumbersOnly = 1,         // digits
    _kPlayerName = 2,          // letters and blanks
    _kAlphaNumeric = 3,        // letters, digits and blanks
    _kPassword = 4,            // everything
    _kScreenNameHandle = 5,    // letters, blanks, digits (no symbols)
    _kScreenNamePassword = 6,  // letters, blanks, digits (no symbols)
};

constexpr int TW_kKeyCount = 57;
constexpr int TW_kKeyEsc = 0, TW_kKeyBack = 14, TW_kKeyLeft = 15, TW_kKeyTab = 16,
              TW_kKeyRight = 29, TW_kKeyCapsLock = 30, TW_kKeyEnter = 42, TW_kKeyDown = 43,
              TW_kKeyShift = 44, TW_kKeySpace = 55, TW_kKeyUp = 56;
// A key's button is dmvsym_key01_esc + its index.
constexpr dmvSymbolType TW_KeyButton(int iKey)
{
    return dmvSymbolType(dmvsym_key01_esc + iKey);
}

// When no entry is open, opens one on pTargetStr for controller iPlayerInx: strLen is the
// string's capacity including its terminator (under 2 opens nothing), iFilter a _tFilter, pFunc
// the validation (null: the string must not be empty), bNewString 1 when the first typed
// character replaces the whole string. Then sends the movie to dmvsym_TypeWriter_Menu.
void TW_StartTypewriter(int iPlayerInx, char* pTargetStr, int strLen, int iFilter,
                        TW_tValidationFn pFunc, int bNewString);
// Whether an entry is open.
int TW_IsOpen();
// Whether the last entry closed was left with the back button (its string emptied).
int TW_BackedOut();

// The keyboard screen's handler (a member of the front end's handler list): answers nothing
// while no entry is open.
void* TW_TypeWriter_CBH(DMV_CallBackInfo* pInfo);

// Accepts a string whose first byte is not 0.
int _GeneralValidationCallback(char* pString);

// The key that types c, or -1: *pbShifted is set when the key gives c as its shifted character
// (upper-case letters, the symbols over digits and punctuation). For tools that type a text on
// the keyboard as a player would.
int TW_KeyOfChar(char c, int* pbShifted);
