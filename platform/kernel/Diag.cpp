#include "platform/kernel/Diag.h"

#include <cstdio>
#include <cstring>

namespace
{

void _Line(std::FILE* pStream, const char* pFile, int iLine, const char* pFormat, va_list args)
{
    std::fprintf(pStream, "%s:%d: ", Diag_BaseName(pFile), iLine);
    std::vfprintf(pStream, pFormat, args);
    std::fputc('\n', pStream);
    std::fflush(pStream);
}

}  // namespace

const char* Diag_BaseName(const char* pPath)
{
    const char* pSlash = std::strrchr(pPath, '/');
    return pSlash != nullptr ? pSlash + 1 : pPath;
}

void Diag_VPrintf(const char* pFile, int iLine, const char* pFormat, va_list args)
{
    _Line(stdout, pFile, iLine, pFormat, args);
}

void Diag_Printf(const char* pFile, int iLine, const char* pFormat, ...)
{
    va_list args;
    va_start(args, pFormat);
    _Line(stdout, pFile, iLine, pFormat, args);
    va_end(args);
}

void Diag_Fail(const char* pFile, int iLine, const char* pFormat, ...)
{
    // The log may hold unflushed lines; they come first.
    std::fflush(stdout);
    va_list args;
    va_start(args, pFormat);
    _Line(stderr, pFile, iLine, pFormat, args);
    va_end(args);
}
