#pragma once
// The program's disc map, generated from a built image: one row per disc file in map order
// with its first and last sector and its length in sectors.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cdvd/CdvdIso.h"

struct MkDisc_tMapRow
{
    std::string sPath;  // "\DIR\NAME.EXT;1"
    uint64_t uiStartSector;
    uint64_t uiEndSector;     // inclusive
    uint64_t uiSectorLength;  // end - start + 1
};

// Looks every disc-map path up in the image. False (naming the file) when one is missing.
[[nodiscard]] bool MkDisc_ReadDiscMap(const CdvdIso_tImage* pImage,
                                      std::vector<MkDisc_tMapRow>* pRows);

// The C++ source that defines the program's map table from the rows.
std::string MkDisc_DiscMapSource(const std::vector<MkDisc_tMapRow>& rows);
