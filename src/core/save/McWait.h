#pragma once
// Internal to src/core/save: completing card commands.

#include "platform/mc/Mc.h"

#include <cstddef>

// Waits for the command a card call has just queued and answers its result; a refused call
// (iQueued negative) answers iQueued.
inline int Save_McWait(int iQueued)
{
    if (iQueued < 0)
        return iQueued;
    int cmd = 0, result = MC_RES_IO;
    if (sceMcSync(MC_SYNC_WAIT, &cmd, &result) != MC_EXEC_FINISH)
        return MC_RES_IO;
    return result;
}

// A character the card allows in a name: printable ASCII but / \ : * ?.
inline bool Save_IsCardNameChar(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x20 && u <= 0x7E && c != '/' && c != '\\' && c != ':' && c != '*' && c != '?';
}

// Whether the len characters at p all pass Save_IsCardNameChar.
inline bool Save_IsCardName(const char* p, size_t len)
{
    for (size_t i = 0; i < len; ++i)
        if (!Save_IsCardNameChar(p[i]))
            return false;
    return true;
}
