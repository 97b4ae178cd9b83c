/*
 * Turns a file name into the stored spelling of the disc map and searches the rows for it, and
 * compares the map with the real disc. Both work on the row table in use, which DiscMap_Install
 * can swap. DiscMap_Find hands out pointers into that table, so they last only as long as its
 * rows.
 */
#include "src/core/file/DiscMap.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/cdvd/Cdvd.h"

namespace
{

constexpr size_t kMaxPath = 256;

const _MAPFile* _pRows = mapFile;
int _iRowCount = DISCMAP_ROW_COUNT;

}  // namespace

const _MAPFile* DiscMap_Find(const char* pszName)
{
    if (!pszName)
        return nullptr;
    const char* p = std::strchr(pszName, ':');
    if (p)
    {
        ++p;
        if (*p == '\\' || *p == '/')
            ++p;  // the device's separator; never past the terminator
    }
    else
    {
        p = pszName;
    }
    char szKey[kMaxPath];
    const size_t uiLen = std::strlen(p);
    const bool bHasVersion = std::strstr(p, ";1") != nullptr;
    // Leaves room for an added ";1" and the terminator: without a version 253 characters fit (255
    // plus the zero), 254 do not.
    if (uiLen + (bHasVersion ? 0 : 2) >= sizeof szKey)
        return nullptr;
    for (size_t i = 0; i < uiLen; ++i)
        szKey[i] = char(std::toupper(static_cast<unsigned char>(p[i])));
    size_t n = uiLen;
    if (!bHasVersion)
    {
        szKey[n++] = ';';
        szKey[n++] = '1';
    }
    szKey[n] = '\0';
    // Stopping one row early keeps the last row, the stopper, from ever being found;
    // DiscMap_CheckDisc does check it.
    for (int i = 0; i + 1 < _iRowCount; ++i)
    {
        const char* pszRow = _pRows[i].pszFileName;
        if (pszRow[0] == '\\')
            ++pszRow;
        if (std::strcmp(pszRow, szKey) == 0)
            return &_pRows[i];
    }
    return nullptr;
}

void DiscMap_Install(const _MAPFile* pRows, int iCount)
{
    _pRows = pRows ? pRows : mapFile;
    _iRowCount = pRows ? iCount : DISCMAP_ROW_COUNT;
}

bool DiscMap_CheckDisc(char* pszWhy, size_t uiWhySize)
{
    // A disc whose files lie elsewhere would be read at the map's sectors and give other files'
    // bytes (or zeros) as every database.
    for (int i = 0; i < _iRowCount; ++i)
    {
        const _MAPFile& row = _pRows[i];
        sceCdlFILE file;
        if (!sceCdSearchFile(&file, row.pszFileName))
        {
            std::snprintf(pszWhy, uiWhySize, "%s is not on the disc", row.pszFileName);
            return false;
        }
        // Rounds up to whole sectors: 2,049 bytes give 4096 / 2048 = 2. The 64-bit sum cannot wrap
        // for a size near the 32-bit limit.
        const uint64_t uiSectors = (uint64_t(file.size) + 2047) / 2048;
        if (file.lsn != row.ulStartSector || uiSectors != row.ulSectorLength)
        {
            std::snprintf(pszWhy, uiWhySize,
                          "%s lies at sector %u (%llu sectors), the disc map says %llu (%llu)",
                          row.pszFileName, file.lsn, (unsigned long long)uiSectors,
                          (unsigned long long)row.ulStartSector,
                          (unsigned long long)row.ulSectorLength);
            return false;
        }
    }
    return true;
}
