#pragma once
// Diagnostics: one line on the console prefixed with the source file and line.
//   DIAG("heap %s: %u bytes free", pName, uFree);  ->  "Mem.cpp:42: heap DRAM: 1024 bytes free"

#include <cstdarg>
#include <cstdio>
#include <cstring>

inline const char* Diag_BaseName(const char* pPath)
{
    const char* pSlash = std::strrchr(pPath, '/');
    return pSlash != nullptr ? pSlash + 1 : pPath;
}

[[gnu::format(printf, 3, 4)]] inline void Diag_Printf(const char* pFile, int iLine,
                                                      const char* pFormat, ...)
{
    std::printf("%s:%d: ", Diag_BaseName(pFile), iLine);
    va_list args;
    va_start(args, pFormat);
    std::vprintf(pFormat, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

#define DIAG(...) Diag_Printf(__FILE__, __LINE__, __VA_ARGS__)
