/*
 * Reads the directory table of a DIR archive image held in memory and looks files up in it by
 * name. ClDir_ReadTable copies out the header, has it checked, then copies and checks the entries,
 * handing the table over only when everything passed. ClDir_FindEntry searches such a table and
 * does no range checks of its own.
 */
#include "src/core/file/DirArchive.h"

#include "platform/kernel/Diag.h"

bool ClDir_CheckHeader(const ClDirectoryHeader& header, uint32_t uiArchiveSize, const char* pszName)
{
    if (std::memcmp(header.mType, "DIRF", 4) != 0)
    {
        DIAG("%s is not a DIR archive", pszName);
        return false;
    }
    if (sizeof header + uint64_t(sizeof(ClDirectoryEntry)) * header.mNumFiles > uiArchiveSize)
    {
        DIAG("archive %s is truncated: %u entries do not fit in %u bytes", pszName,
             header.mNumFiles, uiArchiveSize);
        return false;
    }
    return true;
}

bool ClDir_CheckEntries(const ClDirectoryEntry* pEntries, uint32_t uiCount, uint32_t uiArchiveSize,
                        const char* pszName)
{
    for (uint32_t i = 0; i < uiCount; ++i)
    {
        const ClDirectoryEntry& e = pEntries[i];
        // The sign test comes first because a negative sector cast to 64 bits becomes huge and the
        // sum could wrap back into range. An entry ending exactly at the archive's end is
        // accepted.
        if (e.mSector < 0 || uint64_t(e.mSector) * CLRWFILESYS_SECTOR + e.mByteSize > uiArchiveSize)
        {
            DIAG("archive %s is corrupt: entry %u lies outside its %u bytes", pszName, i,
                 uiArchiveSize);
            return false;
        }
    }
    return true;
}

bool ClDir_ReadTable(const uint8_t* pImage, size_t uiSize, const char* pszName,
                     std::vector<ClDirectoryEntry>* pEntries)
{
    // Clearing up front means any failure leaves the caller an empty table, never a stale or
    // partial one.
    pEntries->clear();
    ClDirectoryHeader header;
    if (uiSize < sizeof header)
    {
        DIAG("archive %s is truncated: no header", pszName);
        return false;
    }
    if (uiSize > UINT32_MAX)
    {
        DIAG("archive %s is larger than an archive can be", pszName);
        return false;
    }
    std::memcpy(&header, pImage, sizeof header);
    const auto uiArchiveSize = uint32_t(uiSize);
    if (!ClDir_CheckHeader(header, uiArchiveSize, pszName))
        return false;
    // The header check must run before this allocation: it bounds mNumFiles by the image size,
    // which also keeps the copy below inside pImage.
    std::vector<ClDirectoryEntry> entries(header.mNumFiles);
    if (!entries.empty())
        std::memcpy(entries.data(), pImage + sizeof header,
                    entries.size() * sizeof(ClDirectoryEntry));
    if (!ClDir_CheckEntries(entries.data(), header.mNumFiles, uiArchiveSize, pszName))
        return false;
    pEntries->swap(entries);
    return true;
}

const ClDirectoryEntry* ClDir_FindEntry(const ClDirectoryEntry* pEntries, uint32_t uiCount,
                                        const char* pszName)
{
    if (!pszName)
        return nullptr;
    // With duplicate names the first entry wins. The result points into the caller's array and
    // lives only as long as it does.
    for (uint32_t i = 0; i < uiCount; ++i)
        if (ClDir_NameMatches(pEntries[i].mFileName, pszName))
            return &pEntries[i];
    return nullptr;
}
