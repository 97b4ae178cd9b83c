#include "tools/mkdisc/disc/DirWriter.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

namespace
{

size_t _RoundUp(size_t n)
{
    return (n + MKDISC_DIR_SECTOR - 1) / MKDISC_DIR_SECTOR * MKDISC_DIR_SECTOR;
}

}  // namespace

bool MkDisc_BuildDir(const std::vector<MkDisc_tDirMember>& members, std::vector<uint8_t>* pOut)
{
    for (size_t i = 0; i < members.size(); ++i)
    {
        const std::string& s = members[i].sName;
        if (s.empty() || s.size() > MKDISC_DIR_NAME_SIZE)
        {
            DIAG_FAIL("archive member name \"%s\" must have 1 to 24 characters", s.c_str());
            return false;
        }
        for (size_t j = 0; j < i; ++j)
        {
            if (strcasecmp(members[j].sName.c_str(), s.c_str()) == 0)
            {
                DIAG_FAIL("archive member \"%s\" given twice", s.c_str());
                return false;
            }
        }
    }
    size_t pos = _RoundUp(MKDISC_DIR_HEADER_SIZE + MKDISC_DIR_ENTRY_SIZE * members.size());
    std::vector<uint32_t> sectors;
    for (const MkDisc_tDirMember& m : members)
    {
        sectors.push_back(uint32_t(pos / MKDISC_DIR_SECTOR));
        pos = _RoundUp(pos + m.data.size());
    }
    std::vector<uint8_t>& out = *pOut;
    out.assign(pos, 0);
    std::memcpy(out.data(), "DIRF", 4);
    Le_Write32(&out[4], uint32_t(out.size()));
    Le_Write32(&out[8], 1);
    Le_Write32(&out[12], uint32_t(members.size()));
    for (size_t i = 0; i < members.size(); ++i)
    {
        uint8_t* e = &out[MKDISC_DIR_HEADER_SIZE + MKDISC_DIR_ENTRY_SIZE * i];
        Le_Write32(e, sectors[i]);
        Le_Write32(e + 4, uint32_t(members[i].data.size()));
        std::memcpy(e + 8, members[i].sName.data(), members[i].sName.size());
        if (!members[i].data.empty())
            std::memcpy(&out[size_t(sectors[i]) * MKDISC_DIR_SECTOR], members[i].data.data(),
                        members[i].data.size());
    }
    return true;
}

bool MkDisc_ParseDir(const uint8_t* pData, size_t uiSize, const char* pszName,
                     std::vector<MkDisc_tDirEntry>* pEntries)
{
    pEntries->clear();
    if (uiSize < MKDISC_DIR_HEADER_SIZE || std::memcmp(pData, "DIRF", 4) != 0)
    {
        DIAG_FAIL("%s is not a DIR archive", pszName);
        return false;
    }
    const uint32_t uiCount = Le_Read32(pData + 12);
    if (uiCount > (uiSize - MKDISC_DIR_HEADER_SIZE) / MKDISC_DIR_ENTRY_SIZE)
    {
        DIAG_FAIL("archive %s is truncated: %u entries do not fit in %zu bytes", pszName, uiCount,
                  uiSize);
        return false;
    }
    for (uint32_t i = 0; i < uiCount; ++i)
    {
        const uint8_t* e = pData + MKDISC_DIR_HEADER_SIZE + MKDISC_DIR_ENTRY_SIZE * i;
        MkDisc_tDirEntry entry;
        entry.uiSector = Le_Read32(e);
        entry.uiSize = Le_Read32(e + 4);
        const char* pName = reinterpret_cast<const char*>(e + 8);
        entry.sName.assign(pName, strnlen(pName, MKDISC_DIR_NAME_SIZE));
        const uint64_t uiEnd = uint64_t(entry.uiSector) * MKDISC_DIR_SECTOR + entry.uiSize;
        if (entry.uiSector > INT32_MAX || uiEnd > uiSize)
        {
            DIAG_FAIL("archive %s is corrupt: member %u (\"%s\") lies outside its %zu bytes",
                      pszName, i, entry.sName.c_str(), uiSize);
            return false;
        }
        pEntries->push_back(entry);
    }
    return true;
}

const MkDisc_tDirEntry* MkDisc_FindDirEntry(const std::vector<MkDisc_tDirEntry>& entries,
                                            const std::string& sName)
{
    for (const MkDisc_tDirEntry& e : entries)
        if (strncasecmp(e.sName.c_str(), sName.c_str(), MKDISC_DIR_NAME_SIZE) == 0 &&
            sName.size() <= MKDISC_DIR_NAME_SIZE)
            return &e;
    return nullptr;
}
