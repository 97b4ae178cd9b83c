// Copies a disc image and spoils one member of one of its archives in place (its first bytes
// become 0xFF), so the copy keeps the disc map's layout but carries a corrupt file. With
// --checked the copy also gets the check file of the image as it was, as a pressed disc damaged
// afterwards would be read.
//   corrupt_disc_member IMAGE OUT ARCHIVE MEMBER [--checked]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cdvd/CdvdIso.h"
#include "src/core/file/DirArchive.h"
#include "tools/mkdisc/disc/IsoWriter.h"

int main(int argc, char** argv)
{
    const bool bChecked = argc == 6 && std::strcmp(argv[5], "--checked") == 0;
    if (argc != 5 && !bChecked)
    {
        std::fprintf(stderr, "usage: corrupt_disc_member IMAGE OUT ARCHIVE MEMBER [--checked]\n");
        return 2;
    }
    CdvdIso_tImage iso;
    CdvdIso_tFile file;
    if (!CdvdIso_Open(&iso, argv[1]) || !CdvdIso_FindFile(&iso, argv[3], &file))
        return 1;
    CdvdIso_Close(&iso);
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), {});
    const size_t uiStart = size_t(file.uiLsn) * CDVD_SECTOR_SIZE;
    std::vector<ClDirectoryEntry> entries;
    if (uiStart + file.uiSize > image.size() ||
        !ClDir_ReadTable(image.data() + uiStart, file.uiSize, argv[3], &entries))
        return 1;
    const ClDirectoryEntry* pEntry =
        ClDir_FindEntry(entries.data(), uint32_t(entries.size()), argv[4]);
    if (!pEntry || pEntry->mByteSize < 16)
        return 1;
    const size_t uiMember = uiStart + size_t(pEntry->mSector) * CLRWFILESYS_SECTOR;
    if (bChecked && !MkDisc_WriteHostFile(std::string(argv[2]) + ".edc", CdvdIso_MakeEdc(image)))
        return 1;
    for (size_t i = 0; i < 16; ++i)
        image[uiMember + i] = 0xFF;
    return MkDisc_WriteHostFile(argv[2], image) ? 0 : 1;
}
