/*
 * Packs named byte blocks into one DIR archive in memory: a header, a table of entries, then the
 * members' data, each starting on a sector boundary. Names are checked first, so a refused list
 * leaves the output untouched. One pass then assigns the start sectors, which also fixes the total
 * size, and a second fills header, table and data into a zeroed buffer.
 */
#include "tools/mkdisc/disc/DirWriter.h"

#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"
#include "src/core/file/DirArchive.h"

namespace
{

// An exact multiple of the sector size, zero included, stays as it is.
size_t _RoundUp(size_t n)
{
    return (n + CLRWFILESYS_SECTOR - 1) / CLRWFILESYS_SECTOR * CLRWFILESYS_SECTOR;
}

}  // namespace

bool MkDisc_BuildDir(const std::vector<MkDisc_tDirMember>& members, std::vector<uint8_t>* pOut)
{
    for (size_t i = 0; i < members.size(); ++i)
    {
        const std::string& s = members[i].sName;
        if (s.empty() || s.size() > size_t(CLRWFILESYS_NAME_SIZE))
        {
            DIAG_FAIL("archive member name \"%s\" must have 1 to 24 characters", s.c_str());
            return false;
        }
        for (size_t j = 0; j < i; ++j)
        {
            if (ClDir_NameMatches(members[j].sName.c_str(), s.c_str()))
            {
                DIAG_FAIL("archive member \"%s\" given twice", s.c_str());
                return false;
            }
        }
    }
    size_t pos = _RoundUp(sizeof(ClDirectoryHeader) + sizeof(ClDirectoryEntry) * members.size());
    std::vector<uint32_t> sectors;
    for (const MkDisc_tDirMember& m : members)
    {
        sectors.push_back(uint32_t(pos / CLRWFILESYS_SECTOR));
        pos = _RoundUp(pos + m.data.size());
    }
    std::vector<uint8_t>& out = *pOut;
    out.assign(pos, 0);
    std::memcpy(out.data(), "DIRF", 4);
    Le_Write32(&out[offsetof(ClDirectoryHeader, mSize)], uint32_t(out.size()));
    Le_Write32(&out[offsetof(ClDirectoryHeader, mVersion)], 1);
    Le_Write32(&out[offsetof(ClDirectoryHeader, mNumFiles)], uint32_t(members.size()));
    for (size_t i = 0; i < members.size(); ++i)
    {
        uint8_t* e = &out[sizeof(ClDirectoryHeader) + sizeof(ClDirectoryEntry) * i];
        Le_Write32(e + offsetof(ClDirectoryEntry, mSector), sectors[i]);
        Le_Write32(e + offsetof(ClDirectoryEntry, mByteSize), uint32_t(members[i].data.size()));
        // No terminator is copied: a shorter name ends in the zeros left by the assign, one of
        // full length has none.
        std::memcpy(e + offsetof(ClDirectoryEntry, mFileName), members[i].sName.data(),
                    members[i].sName.size());
        // An empty member takes up no sectors, so its start may equal the end of the archive,
        // where indexing would be out of range.
        if (!members[i].data.empty())
            std::memcpy(&out[size_t(sectors[i]) * CLRWFILESYS_SECTOR], members[i].data.data(),
                        members[i].data.size());
    }
    return true;
}
