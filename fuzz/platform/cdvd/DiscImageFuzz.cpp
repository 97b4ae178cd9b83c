// Fuzzes the disc image reader: the input is an ISO 9660 image; its directory is listed, every
// file is looked up by its path and read (up to a bound), and a few paths that are not there are
// looked for. The image is written to the target's own temporary folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cdvd/CdvdIso.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize > (2u << 20))
        return 0;
    static const std::string sPath = []
    {
        const char* pszTmp = std::getenv("TMPDIR");
        return std::string(pszTmp && *pszTmp ? pszTmp : "/tmp") + "/fuzz_disc_image_" +
               std::to_string(getpid()) + ".iso";
    }();
    std::FILE* f = std::fopen(sPath.c_str(), "wb");
    if (!f)
        return 0;
    const bool bWritten = std::fwrite(pData, 1, nSize, f) == nSize;
    std::fclose(f);
    CdvdIso_tImage image;
    if (bWritten && CdvdIso_Open(&image, sPath.c_str()))
    {
        std::vector<CdvdIso_tFile> files;
        (void)CdvdIso_ListFiles(&image, &files);
        for (size_t i = 0; i < files.size() && i < 64; ++i)
        {
            CdvdIso_tFile found;
            if (!CdvdIso_FindFile(&image, files[i].szPath, &found))
                continue;
            // Read whole, sized by the record as the disc tools do: the reader must have tied
            // the record's size to the image.
            const uint32_t nSectors =
                uint32_t((uint64_t(found.uiSize) + CDVD_SECTOR_SIZE - 1) / CDVD_SECTOR_SIZE);
            std::vector<uint8_t> whole(size_t(nSectors) * CDVD_SECTOR_SIZE);
            (void)CdvdIso_ReadSectors(&image, found.uiLsn, nSectors, whole.data());
        }
        CdvdIso_tFile none;
        for (const char* pszPath : {"SYSTEM.CNF", "STATS/STATS.BIN", "cdrom0:\\A\\B\\C\\D.BIN;1"})
            (void)CdvdIso_FindFile(&image, pszPath, &none);
        CdvdIso_Close(&image);
    }
    std::remove(sPath.c_str());
    return 0;
}
