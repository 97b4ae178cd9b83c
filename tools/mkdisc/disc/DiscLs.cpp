// discls: looks inside a disc image.
//   discls IMAGE                          every file: first sector, bytes, path; then "N files"
//   discls IMAGE ARCHIVE[/NESTED.DIR...]  an archive's members: sector, bytes, name
//   discls IMAGE ARCHIVE MEMBER OUTFILE   extracts one member to a host file
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cdvd/CdvdIso.h"
#include "src/core/file/DirArchive.h"
#include "tools/mkdisc/disc/IsoWriter.h"

// Archives are read with the program's own table checks and name rule, so the listing shows
// exactly what the game finds.
namespace
{

std::string _Name(const ClDirectoryEntry& e)
{
    return std::string(e.mFileName, strnlen(e.mFileName, CLRWFILESYS_NAME_SIZE));
}

int _ListImage(const CdvdIso_tImage* pImage)
{
    std::vector<CdvdIso_tFile> files;
    const bool bOk = CdvdIso_ListFiles(pImage, &files);
    for (const CdvdIso_tFile& f : files)
        std::printf("%8u %10u %s\n", f.uiLsn, f.uiSize, f.szPath);
    std::printf("%zu files\n", files.size());
    return bOk ? 0 : 1;
}

// Reads a disc file, then descends through nested archives named after it with '/'. The disc
// file's own folders may be separated by '/' too ("STATS/STATS.BIN/INNER.DIR"): the shortest
// leading part that names a file on the disc is the disc file.
bool _LoadArchive(const CdvdIso_tImage* pImage, const std::string& sPath,
                  std::vector<uint8_t>* pBytes)
{
    size_t slash = sPath.find('/');
    CdvdIso_tFile file;
    while (!CdvdIso_FindFile(pImage, sPath.substr(0, slash).c_str(), &file))
    {
        if (slash == std::string::npos)
        {
            std::fprintf(stderr, "discls: %s is not on the disc\n", sPath.c_str());
            return false;
        }
        slash = sPath.find('/', slash + 1);
    }
    const std::string sDisc = sPath.substr(0, slash);
    const uint32_t uiSectors = (file.uiSize + CDVD_SECTOR_SIZE - 1) / CDVD_SECTOR_SIZE;
    pBytes->resize(size_t(uiSectors) * CDVD_SECTOR_SIZE);
    if (!CdvdIso_ReadSectors(pImage, file.uiLsn, uiSectors, pBytes->data()))
    {
        std::fprintf(stderr, "discls: %s lies outside the image\n", sDisc.c_str());
        return false;
    }
    pBytes->resize(file.uiSize);
    std::string sName = sDisc;
    size_t pos = slash;
    while (pos != std::string::npos)
    {
        const size_t next = sPath.find('/', pos + 1);
        const std::string sMember =
            sPath.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        std::vector<ClDirectoryEntry> entries;
        if (!ClDir_ReadTable(pBytes->data(), pBytes->size(), sName.c_str(), &entries))
            return false;
        const ClDirectoryEntry* pEntry =
            ClDir_FindEntry(entries.data(), uint32_t(entries.size()), sMember.c_str());
        if (!pEntry)
        {
            std::fprintf(stderr, "discls: %s has no member %s\n", sName.c_str(), sMember.c_str());
            return false;
        }
        const auto first = pBytes->begin() + size_t(pEntry->mSector) * CLRWFILESYS_SECTOR;
        std::vector<uint8_t> inner(first, first + pEntry->mByteSize);
        pBytes->swap(inner);
        sName += "/" + sMember;
        pos = next;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3 && argc != 5)
    {
        std::fprintf(stderr, "usage: discls IMAGE [ARCHIVE[/NESTED.DIR...] [MEMBER OUTFILE]]\n");
        return 2;
    }
    CdvdIso_tImage image;
    if (!CdvdIso_Open(&image, argv[1]))
        return 1;
    int iResult = 0;
    if (argc == 2)
    {
        iResult = _ListImage(&image);
    }
    else
    {
        std::vector<uint8_t> bytes;
        std::vector<ClDirectoryEntry> entries;
        if (!_LoadArchive(&image, argv[2], &bytes) ||
            !ClDir_ReadTable(bytes.data(), bytes.size(), argv[2], &entries))
        {
            iResult = 1;
        }
        else if (argc == 3)
        {
            for (const ClDirectoryEntry& e : entries)
                std::printf("%8u %10u %s\n", uint32_t(e.mSector), e.mByteSize, _Name(e).c_str());
            std::printf("%zu members\n", entries.size());
        }
        else
        {
            const ClDirectoryEntry* pEntry =
                ClDir_FindEntry(entries.data(), uint32_t(entries.size()), argv[3]);
            if (!pEntry)
            {
                std::fprintf(stderr, "discls: %s has no member %s\n", argv[2], argv[3]);
                iResult = 1;
            }
            else
            {
                const auto first = bytes.begin() + size_t(pEntry->mSector) * CLRWFILESYS_SECTOR;
                iResult = MkDisc_WriteHostFile(
                              argv[4], std::vector<uint8_t>(first, first + pEntry->mByteSize))
                              ? 0
                              : 1;
            }
        }
    }
    CdvdIso_Close(&image);
    return iResult;
}
