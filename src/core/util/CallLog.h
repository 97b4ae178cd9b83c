#pragma once
// The record kept by stand-ins of subsystems not built yet: one line per call a screen or a
// flow made of them ("Season_Reload"), kept for tests and echoed by the developer tools.

#include <cstdio>

// Notes one call. The last CallLog_kKept lines are kept.
[[gnu::format(printf, 1, 2)]] void CallLog_Note(const char* pFormat, ...);
constexpr int CallLog_kKept = 64;
// Non-zero when a kept line begins with pPrefix.
int CallLog_Contains(const char* pPrefix);
void CallLog_Clear();
// Where the lines are echoed as they come ("call Season_Reload"); null echoes nothing.
void CallLog_SetEcho(FILE* pOut);
