#pragma once
// DIR archives as stored, and the rules every reader of them follows: the program's archive reader
// (RwFileSys.h), the disc tools and the tests. An archive is a 32-byte header and 32-byte entries;
// members start on 2,048-byte sectors counted from the archive's start.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "src/core/util/ClString.h"

inline constexpr int CLRWFILESYS_NAME_SIZE = 24;
inline constexpr uint32_t CLRWFILESYS_SECTOR = 2048;

// Archive header as stored (little-endian).
struct ClDirectoryHeader
{
    char mType[4];      // "DIRF"
    uint32_t mSize;     // not used when reading
    uint32_t mVersion;  // not used when reading
    uint32_t mNumFiles;
    uint8_t mPad[16];
};
static_assert(sizeof(ClDirectoryHeader) == 32);
static_assert(offsetof(ClDirectoryHeader, mNumFiles) == 12);

// One member as stored.
struct ClDirectoryEntry
{
    int32_t mSector;  // first sector, counted from the archive's start
    uint32_t mByteSize;
    char mFileName[CLRWFILESYS_NAME_SIZE];  // zero-padded; a 24-character name has no terminator
};
static_assert(sizeof(ClDirectoryEntry) == 32);
static_assert(offsetof(ClDirectoryEntry, mByteSize) == 4 &&
              offsetof(ClDirectoryEntry, mFileName) == 8);

// The archive's name rule: a name of more than 24 characters names no member; otherwise names
// compare as ClString::ncmpi does over 24 characters (letters regardless of case). The archive
// writer refuses two names that match by it.
inline bool ClDir_NameMatches(const char* pszEntryName, const char* pszName)
{
    return std::strlen(pszName) <= size_t(CLRWFILESYS_NAME_SIZE) &&
           ClString::ncmpi(pszEntryName, pszName, CLRWFILESYS_NAME_SIZE) == 0;
}

// Checks a header read from an archive of uiArchiveSize bytes: the magic, and room for its entry
// table. False after one diagnostic line naming pszName.
[[nodiscard]] bool ClDir_CheckHeader(const ClDirectoryHeader& header, uint32_t uiArchiveSize,
                                     const char* pszName);
// Checks that every entry lies inside the archive. False after one diagnostic line.
[[nodiscard]] bool ClDir_CheckEntries(const ClDirectoryEntry* pEntries, uint32_t uiCount,
                                      uint32_t uiArchiveSize, const char* pszName);
// The entry table of an archive held in memory, checked as the archive reader checks it. False
// (entries cleared) after one diagnostic line for a damaged archive.
[[nodiscard]] bool ClDir_ReadTable(const uint8_t* pImage, size_t uiSize, const char* pszName,
                                   std::vector<ClDirectoryEntry>* pEntries);
// The first entry whose name matches by the archive's name rule; null when none does.
const ClDirectoryEntry* ClDir_FindEntry(const ClDirectoryEntry* pEntries, uint32_t uiCount,
                                        const char* pszName);
