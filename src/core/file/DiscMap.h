#pragma once
// The disc map: every file the program reads from the disc, with where the disc image placed
// it. The table itself is generated with the sample disc image (DiscMapData.cpp in the build).
#include <cstddef>
#include <cstdint>

// One row. pszFileName is the stored path: a leading backslash, upper case, ending in ";1".
struct _MAPFile
{
    const char* pszFileName;
    uint64_t ulStartSector;   // first sector, 2,048 bytes each
    uint64_t ulEndSector;     // last sector, inclusive
    uint64_t ulSectorLength;  // ulEndSector - ulStartSector + 1
};

inline constexpr int DISCMAP_ROW_COUNT = 65;

// Subdirectories first, then the root directory, and last the executable itself, whose row
// ends every search (it cannot be opened).
extern const _MAPFile mapFile[DISCMAP_ROW_COUNT];

// Finds a disc file by name: the text after the device prefix ("cdrom0:\") or the whole name,
// given ";1" unless it has it, upper-cased, compared with each row's path without its leading
// backslash up to the executable's row. Null when absent or the name is too long to hold.
const _MAPFile* DiscMap_Find(const char* pszName);

// Replaces the map searched by DiscMap_Find (tests with their own image); pRows must outlive
// its use and its last row is the stopper. Null restores mapFile.
void DiscMap_Install(const _MAPFile* pRows, int iCount);

// Checks every row of the map in use against the disc's directory: each file must be on the
// disc at the row's first sector with the row's sector count. Answers true, or false with the
// first row that differs described in pszWhy (one line).
[[nodiscard]] bool DiscMap_CheckDisc(char* pszWhy, size_t uiWhySize);
