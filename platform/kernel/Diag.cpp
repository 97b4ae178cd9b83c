/*
 * Prints log lines to stdout and failure lines to stderr through one shared formatter. A log line
 * first passes a count for its site, kept from one Diag_SetRepeatLimit to the next, which decides
 * whether it is printed or only counted. The summary of held lines reads the same counts.
 */
#include "platform/kernel/Diag.h"
#include "platform/kernel/DiagRepeat.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

namespace
{

// Lines printed and held back, by site (the __FILE__ literal and the line).
struct _tSite
{
    uint64_t uPrinted = 0, uHeld = 0;
};
int _iRepeatLimit = 0;
std::map<std::pair<const char*, int>, _tSite> _sites;

// Whether the site may print one more line; counts the line either way.
bool _Admit(const char* pFile, int iLine)
{
    // Without a cap nothing is counted, so the summary has nothing to name.
    if (_iRepeatLimit <= 0)
        return true;
    _tSite& site = _sites[{pFile, iLine}];
    // With a cap of 3, a site reached five times prints three lines and holds two, which the
    // summary reports as 2 more.
    if (site.uPrinted < uint64_t(_iRepeatLimit))
    {
        ++site.uPrinted;
        return true;
    }
    ++site.uHeld;
    return false;
}

void _Line(std::FILE* pStream, const char* pFile, int iLine, const char* pFormat, va_list args)
{
    std::fprintf(pStream, "%s:%d: ", Diag_BaseName(pFile), iLine);
    std::vfprintf(pStream, pFormat, args);
    std::fputc('\n', pStream);
    // Flushed per line so the log is not left in the buffer if the process dies, and so stdout and
    // stderr lines keep their order.
    std::fflush(pStream);
}

}  // namespace

const char* Diag_BaseName(const char* pPath)
{
    const char* pSlash = std::strrchr(pPath, '/');
    return pSlash != nullptr ? pSlash + 1 : pPath;
}

void Diag_SetRepeatLimit(int iLimit)
{
    _iRepeatLimit = iLimit;
    _sites.clear();
}

void Diag_PrintSuppressed()
{
    for (const auto& [key, site] : _sites)
        if (site.uHeld > 0)
            std::printf("%s:%d: (%llu more lines from here not shown)\n", Diag_BaseName(key.first),
                        key.second, static_cast<unsigned long long>(site.uHeld));
    std::fflush(stdout);
}

void Diag_VPrintf(const char* pFile, int iLine, const char* pFormat, va_list args)
{
    if (!_Admit(pFile, iLine))
        return;
    _Line(stdout, pFile, iLine, pFormat, args);
}

void Diag_Printf(const char* pFile, int iLine, const char* pFormat, ...)
{
    if (!_Admit(pFile, iLine))
        return;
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
