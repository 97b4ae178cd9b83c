#pragma once
// A small ISO 9660 writer: one primary volume descriptor, both path tables, the directory tree
// and the files in the order given, each starting on a 2,048-byte sector. Deterministic: the
// same files make the same bytes (fixed dates).
#include <cstdint>
#include <string>
#include <vector>

struct MkDisc_tIsoFile
{
    std::string sPath;  // "\DIR\NAME.EXT;1": backslashes, identifier as it is to be recorded
    std::vector<uint8_t> data;  // at least one byte, so every file owns a sector
};

// Builds the image in memory. False (with one diagnostic line) for an empty path component, a
// path given twice, an empty file or a tree too large for one path-table sector.
[[nodiscard]] bool MkDisc_BuildIso(const std::vector<MkDisc_tIsoFile>& files,
                                   const char* pszVolumeId, std::vector<uint8_t>* pImage);

// Writes bytes to a host file through a temporary file renamed into place.
[[nodiscard]] bool MkDisc_WriteHostFile(const std::string& sPath,
                                        const std::vector<uint8_t>& bytes);
