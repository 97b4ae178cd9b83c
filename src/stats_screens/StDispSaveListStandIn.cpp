// The least of the statistics text helpers that the save screens use until they are built:
// names fitted to a width.

#include "src/stats_screens/StDisp.h"

#include <algorithm>
#include <cstdio>

namespace
{
char _aFitted[64] = {};
}  // namespace

const char* StDisp_PrintName(const char* pText, int iWidth)
{
    const size_t nFit = std::min(sizeof(_aFitted) - 1, size_t(std::max(iWidth, 0) / 10));
    std::snprintf(_aFitted, sizeof(_aFitted), "%.*s", int(nFit), pText != nullptr ? pText : "");
    return _aFitted;
}
