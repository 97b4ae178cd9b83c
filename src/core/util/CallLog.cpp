/*
 * Keeps the latest 64 formatted lines in one static ring, where CallLog_Note overwrites the oldest
 * and CallLog_Contains searches what is held.
 */
#include "src/core/util/CallLog.h"

#include <cstdarg>
#include <cstring>

namespace
{
constexpr int _kLineMax = 96;
// Cleared by CallLog_Clear; a ring of the latest lines.
struct _tCallLog
{
    char aLines[CallLog_kKept][_kLineMax];
    int iNext;
    int nKept;
    FILE* pEcho;
};
_tCallLog _log;
}  // namespace

void CallLog_Note(const char* pFormat, ...)
{
    char* pLine = _log.aLines[_log.iNext];
    va_list args;
    va_start(args, pFormat);
    // Longer text is cut to 95 characters and a terminator.
    std::vsnprintf(pLine, _kLineMax, pFormat, args);
    va_end(args);
    _log.iNext = (_log.iNext + 1) % CallLog_kKept;
    if (_log.nKept < CallLog_kKept)
        ++_log.nKept;
    if (_log.pEcho != nullptr)
        std::fprintf(_log.pEcho, "call %s\n", pLine);
}

int CallLog_Contains(const char* pPrefix)
{
    const size_t n = std::strlen(pPrefix);
    // Slots fill from 0, so the first nKept are valid both before and after the ring wraps.
    for (int i = 0; i < _log.nKept; ++i)
        if (std::strncmp(_log.aLines[i], pPrefix, n) == 0)
            return 1;
    return 0;
}

void CallLog_Clear()
{
    // The echo target survives the clearing.
    FILE* pEcho = _log.pEcho;
    _log = {};
    _log.pEcho = pEcho;
}

void CallLog_SetEcho(FILE* pOut)
{
    _log.pEcho = pOut;
}
