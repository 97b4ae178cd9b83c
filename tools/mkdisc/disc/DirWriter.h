#pragma once
// Writes DIR archives in the layout of src/core/file/DirArchive.h. Used by every content area and
// by tests to make exactly the archive they need; archives are read back with the program's own
// reader (ClDir_ReadTable, ClRwFileSys).
#include <cstdint>
#include <string>
#include <vector>

struct MkDisc_tDirMember
{
    std::string sName;
    std::vector<uint8_t> data;
};

// Builds the archive, members in the order given, the whole padded to a sector. False (with one
// diagnostic line) for a name that is empty or longer than 24 characters, or two names the
// program's name rule (ClDir_NameMatches) would not tell apart. A member may itself be an archive
// built here (nested archives).
[[nodiscard]] bool MkDisc_BuildDir(const std::vector<MkDisc_tDirMember>& members,
                                   std::vector<uint8_t>* pOut);
