/*
 * Turns content into an ISO image on disk, reads the disc map back out of that image, and makes
 * both current for the process through the global map and the drive's path. Build gives up at the
 * first failing step, and it touches that global state only after the last step that can fail. The
 * destructor takes the map out before it deletes the image.
 */
#pragma once
// A disc image built for one test (or benchmark) from registered content: written to a
// temporary file, its map generated from it and installed, and the drive pointed at it.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cdvd/Cdvd.h"
#include "platform/cdvd/CdvdIso.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/DiscMap.h"
#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/disc/DiscMapGen.h"
#include "tools/mkdisc/disc/IsoWriter.h"

class TestDisc
{
public:
    TestDisc() = default;
    TestDisc(const TestDisc&) = delete;
    TestDisc& operator=(const TestDisc&) = delete;
    ~TestDisc()
    {
        DiscMap_Install(nullptr, 0);
        if (!sPath.empty())
            std::filesystem::remove(sPath);
    }

    [[nodiscard]] bool Build(const MkDisc_tContent& content, const std::string& sName)
    {
        std::vector<MkDisc_tIsoFile> files;
        std::vector<uint8_t> image;
        if (!MkDisc_BuildDiscFiles(content, &files) || !MkDisc_BuildIso(files, "TEST_DISC", &image))
            return false;
        // The process id keeps test programs running side by side apart: sName "a" in process 123
        // gives "a_123.iso".
        sPath = (std::filesystem::temp_directory_path() /
                 (sName + "_" + std::to_string(getpid()) + ".iso"))
                    .string();
        if (!MkDisc_WriteHostFile(sPath, image))
            return false;
        CdvdIso_tImage iso;
        if (!CdvdIso_Open(&iso, sPath.c_str()))
            return false;
        const bool bOk = MkDisc_ReadDiscMap(&iso, &rows);
        CdvdIso_Close(&iso);
        if (!bOk)
            return false;
        map.clear();
        // Each entry is made from a c_str() pointer into rows, which holds only while rows is left
        // unchanged.
        for (const MkDisc_tMapRow& r : rows)
            map.push_back({r.sPath.c_str(), r.uiStartSector, r.uiEndSector, r.uiSectorLength});
        DiscMap_Install(map.data(), int(map.size()));
        Cdvd_SetImagePath(sPath.c_str());
        Cdvd_Reset();
        FileSys_ResetAsync();
        return true;
    }

    std::string sPath;
    std::vector<MkDisc_tMapRow> rows;
    std::vector<_MAPFile> map;
};
