#pragma once
// Diagnostics: the one way every part of the program, the platform and the tools report. A line
// is prefixed with the source file's base name and line:
//   DIAG("heap %s: %u bytes free", pName, uFree);  ->  "Mem.cpp:42: heap DRAM: 1024 bytes free"
// DIAG lines are the run's log and go to standard output, in order with the program's other
// output. DIAG_FAIL is the one line of a failure that ends the run (the caller then returns or
// exits non-zero); it goes to standard error so the failure stands apart from the log.

#include <cstdarg>

// The part of pPath after its last '/'.
const char* Diag_BaseName(const char* pPath);

[[gnu::format(printf, 3, 4)]] void Diag_Printf(const char* pFile, int iLine, const char* pFormat,
                                               ...);
[[gnu::format(printf, 3, 0)]] void Diag_VPrintf(const char* pFile, int iLine, const char* pFormat,
                                                va_list args);
[[gnu::format(printf, 3, 4)]] void Diag_Fail(const char* pFile, int iLine, const char* pFormat,
                                             ...);

#define DIAG(...) Diag_Printf(__FILE__, __LINE__, __VA_ARGS__)
#define DIAG_FAIL(...) Diag_Fail(__FILE__, __LINE__, __VA_ARGS__)
