#pragma once
// DIR archives ("DIRF"): a 32-byte header, 32-byte entries {sector, byte size, 24-byte name},
// members on 2,048-byte sectors counted from the archive's start. Used by every content area
// and by tests to make exactly the archive they need.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t MKDISC_DIR_SECTOR = 2048;
inline constexpr uint32_t MKDISC_DIR_HEADER_SIZE = 32;
inline constexpr uint32_t MKDISC_DIR_ENTRY_SIZE = 32;
inline constexpr uint32_t MKDISC_DIR_NAME_SIZE = 24;  // a 24-character name has no terminator

struct MkDisc_tDirMember
{
    std::string sName;
    std::vector<uint8_t> data;
};

// Builds the archive, members in the order given, the whole padded to a sector. False (with one
// diagnostic line) for a name that is empty or longer than 24 characters, or a name repeated
// regardless of case. A member may itself be an archive built here (nested archives).
[[nodiscard]] bool MkDisc_BuildDir(const std::vector<MkDisc_tDirMember>& members,
                                   std::vector<uint8_t>* pOut);

// One entry as read back.
struct MkDisc_tDirEntry
{
    std::string sName;
    uint32_t uiSector;
    uint32_t uiSize;
};

// Reads an archive image's entries, each checked against the image's size. False (with one
// diagnostic line naming pszName) for a bad magic, a table or a member outside the bytes.
[[nodiscard]] bool MkDisc_ParseDir(const uint8_t* pData, size_t uiSize, const char* pszName,
                                   std::vector<MkDisc_tDirEntry>* pEntries);

// Finds a member by name regardless of case; null when absent.
const MkDisc_tDirEntry* MkDisc_FindDirEntry(const std::vector<MkDisc_tDirEntry>& entries,
                                            const std::string& sName);
