#pragma once
// Case-insensitive name comparisons and an incremental prefix search over a list of names.

#include <cstdint>

class ClString final
{
public:
    // Compare with bit 5 (0x20) of every character cleared, so letters match regardless of case.
    // A name ends at its terminator or at a space (a space also masks to 0): "AB CD" matches
    // "ab". Answer 0 for a match, else the difference of the first unequal masked characters.
    static int cmpi(const char* a, const char* b);
    // As cmpi, looking at no more than n characters.
    static int ncmpi(const char* a, const char* b, int n);
};

enum _StringSearch_eControlModeState : uint8_t
{
    StringSearch_eControlModeState_Letter = 0,
    StringSearch_eControlModeState_Word = 1,
};

// Answers the name at an index (0 .. count - 1), or null.
using StringSearch_tGetStringFunc = const char* (*)(int index);

// Cleared by its owner; set up by StringSearch_Init.
struct _StringSearch_tStringSearch
{
    int32_t iAnim;  // the current index
    _StringSearch_eControlModeState eControlModeState;
    uint32_t u32NumStrings;
    StringSearch_tGetStringFunc pGetStringFunc;
    uint32_t u32AnimNamePrefixLength;
    int32_t bSearchForAnim;  // requests, served by StringSearch_Update
    int32_t bNext;
    int32_t bPrev;
    char sAnimNamePrefix[21];
};

// Copies the prefix (at most 20 characters; empty when null), stores the name function and the
// count, selects word mode and, when the prefix is not empty, selects the first name at or
// after iAnim that starts with it. The three requests are left cleared.
void StringSearch_Init(_StringSearch_tStringSearch* search, const char* prefix,
                       StringSearch_tGetStringFunc getString, uint32_t count);
// Serves the first pending request (search, next, previous) and clears all three. A name
// matches when it starts with the prefix, compared as ClString::ncmpi does; index moves wrap.
void StringSearch_Update(_StringSearch_tStringSearch* search);
