/*
 * Turns a flat list of paths and bytes into a complete ISO 9660 image, and writes byte buffers to
 * host files. The paths first become a tree of directory nodes, which is then numbered, sized and
 * given sectors; only after that are the descriptors, path tables, directories and file data
 * written. The order matters because directory records hold the sectors of their children and
 * parents, so every position must be known before the final records are made.
 */
#include "tools/mkdisc/disc/IsoWriter.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace
{

constexpr uint32_t kSector = 2048;
// Sectors 0 to 15 stay zero, 16 holds the volume descriptor and 17 the terminator, so the
// little-endian path table is at 18 and its big-endian twin at 19.
constexpr uint32_t kFirstPathTable = 18;

struct _tNode
{
    std::string sName;  // "" for the root
    _tNode* pParent = nullptr;
    std::map<std::string, std::unique_ptr<_tNode>> dirs;  // sorted by identifier
    std::map<std::string, size_t> files;                  // identifier -> index in the file list
    uint32_t uiNumber = 0;                                // path-table number, 1 for the root
    uint32_t uiLsn = 0;
    uint32_t uiSize = 0;  // directory extent in bytes, whole sectors
};

void _Be16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
void _Be32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (24 - 8 * i));
}
// ISO 9660 stores many numbers twice, little-endian first and then big-endian; the 16-bit form
// fills four bytes, the 32-bit form eight.
void _Both16(uint8_t* p, uint32_t v)
{
    Le_Write16(p, v);
    _Be16(p + 2, v);
}
void _Both32(uint8_t* p, uint32_t v)
{
    Le_Write32(p, v);
    _Be32(p + 4, v);
}

// Text fields are padded with spaces, not zeros, and longer text is cut at n bytes.
void _Text(uint8_t* p, size_t n, const char* s)
{
    std::memset(p, ' ', n);
    std::memcpy(p, s, std::min(n, std::strlen(s)));
}

// 33 fixed bytes plus the identifier, with a pad byte after an even-length one so that records
// keep an even length: 12 characters give 46 bytes, 1 gives 34.
uint32_t _RecordLength(size_t nameLen)
{
    return uint32_t(33 + nameLen + (nameLen % 2 == 0 ? 1 : 0));
}

void _PutRecord(std::vector<uint8_t>* pOut, uint32_t uiLsn, uint32_t uiSize, bool bDir,
                const std::string& sId)
{
    std::vector<uint8_t> r(_RecordLength(sId.size()), 0);
    r[0] = uint8_t(r.size());
    _Both32(&r[2], uiLsn);
    _Both32(&r[10], uiSize);
    const uint8_t date[7] = {100, 1, 1, 0, 0, 0, 0};  // 2000-01-01 00:00:00 UTC
    std::memcpy(&r[18], date, 7);
    // Flag value 2 marks a directory. The volume sequence number at offset 28 is 1, as the set has
    // a single disc.
    r[25] = bDir ? 2 : 0;
    _Both16(&r[28], 1);
    r[32] = uint8_t(sId.size());
    std::memcpy(&r[33], sId.data(), sId.size());
    pOut->insert(pOut->end(), r.begin(), r.end());
}

// Lays a directory's records out in sectors; records never cross a sector boundary.
struct _tRec
{
    uint32_t uiLsn, uiSize;
    bool bDir;
    std::string sId;
};

std::vector<uint8_t> _DirBytes(const std::vector<_tRec>& recs)
{
    std::vector<uint8_t> out;
    for (const _tRec& r : recs)
    {
        const uint32_t len = _RecordLength(r.sId.size());
        // A record that does not fit moves to the next sector and leaves zeros behind: at offset
        // 2030, one of 46 bytes would end at 2076, so it starts at 2048.
        if (out.size() % kSector + len > kSector)
            out.resize((out.size() / kSector + 1) * kSector, 0);
        _PutRecord(&out, r.uiLsn, r.uiSize, r.bDir, r.sId);
    }
    out.resize((out.size() + kSector - 1) / kSector * kSector, 0);
    return out;
}

// The entries for the directory itself (byte 0) and its parent (byte 1) must come first, ahead of
// the sorted names. The root has no parent and names itself in both.
std::vector<_tRec> _Records(const _tNode& n, const std::vector<MkDisc_tIsoFile>& files,
                            const std::vector<uint32_t>& fileLsns)
{
    std::vector<_tRec> recs;
    recs.push_back({n.uiLsn, n.uiSize, true, std::string(1, '\0')});
    const _tNode& parent = n.pParent ? *n.pParent : n;
    recs.push_back({parent.uiLsn, parent.uiSize, true, std::string(1, '\1')});
    // Directories and files together, sorted by identifier.
    std::map<std::string, _tRec> sorted;
    for (const auto& [id, child] : n.dirs)
        sorted[id] = {child->uiLsn, child->uiSize, true, id};
    for (const auto& [id, idx] : n.files)
        sorted[id] = {fileLsns[idx], uint32_t(files[idx].data.size()), false, id};
    for (const auto& [id, rec] : sorted)
        recs.push_back(rec);
    return recs;
}

}  // namespace

bool MkDisc_BuildIso(const std::vector<MkDisc_tIsoFile>& files, const char* pszVolumeId,
                     std::vector<uint8_t>* pImage)
{
    _tNode root;
    for (size_t i = 0; i < files.size(); ++i)
    {
        const std::string& sPath = files[i].sPath;
        std::vector<std::string> parts;
        // A leading backslash is skipped, so "\DIR\NAME.EXT;1" splits into "DIR" and "NAME.EXT;1".
        // An empty path or a trailing backslash yields an empty part, which is refused below.
        size_t start = sPath.empty() || sPath[0] != '\\' ? 0 : 1;
        for (;;)
        {
            const size_t end = sPath.find('\\', start);
            parts.push_back(
                sPath.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        _tNode* pNode = &root;
        bool bBad = files[i].data.empty();
        for (size_t p = 0; p < parts.size() && !bBad; ++p)
        {
            bBad = parts[p].empty() || parts[p].size() > 30;
            // The last part is the file's own name, so the loop stops before making a directory of
            // it.
            if (bBad || p + 1 == parts.size())
                break;
            auto& child = pNode->dirs[parts[p]];
            if (!child)
            {
                child = std::make_unique<_tNode>();
                child->sName = parts[p];
                child->pParent = pNode;
            }
            pNode = child.get();
        }
        // The bBad test comes first so that a refused path is never entered as a file; emplace
        // reports a name already taken by another file.
        if (bBad || !pNode->files.emplace(parts.back(), i).second ||
            pNode->dirs.count(parts.back()))
        {
            DIAG_FAIL("cannot place \"%s\" on the disc (empty, misnamed or given twice)",
                      sPath.c_str());
            return false;
        }
    }

    // Number the directories breadth first (the path-table order) and size their extents.
    std::vector<_tNode*> order{&root};
    // The list grows while it is walked, hence the index instead of iterators, which push_back
    // could invalidate. Parents come before their children, and siblings follow in identifier
    // order.
    for (size_t i = 0; i < order.size(); ++i)
        for (auto& [id, child] : order[i]->dirs)
            order.push_back(child.get());
    uint32_t uiPathTableSize = 0;
    for (size_t i = 0; i < order.size(); ++i)
    {
        order[i]->uiNumber = uint32_t(i + 1);
        // The root's name is empty here, but its identifier on disc is one zero byte. Each entry
        // is 8 bytes plus the identifier, padded to even: "STATS" takes 14.
        const size_t idLen = order[i] == &root ? 1 : order[i]->sName.size();
        uiPathTableSize += uint32_t(8 + idLen + idLen % 2);
    }
    if (uiPathTableSize > kSector)
    {
        DIAG_FAIL("directory tree too large for one path-table sector");
        return false;
    }
    std::vector<uint32_t> fileLsns(files.size(), 0);
    // Sector numbers are still zero in this pass, which does no harm: a directory's size depends
    // only on the lengths of its identifiers.
    for (_tNode* n : order)
        n->uiSize = uint32_t(_DirBytes(_Records(*n, files, fileLsns)).size());
    uint32_t uiLsn = kFirstPathTable + 2;
    for (_tNode* n : order)
    {
        n->uiLsn = uiLsn;
        uiLsn += n->uiSize / kSector;
    }
    // File data follows the last directory in list order, rounded up to sectors: 2,049 bytes take
    // two.
    for (size_t i = 0; i < files.size(); ++i)
    {
        fileLsns[i] = uiLsn;
        uiLsn += uint32_t((files[i].data.size() + kSector - 1) / kSector);
    }
    const uint32_t uiTotal = uiLsn;

    std::vector<uint8_t>& img = *pImage;
    // Reserved fields, padding and the unused tails of sectors rely on this zero fill.
    img.assign(size_t(uiTotal) * kSector, 0);
    uint8_t* pvd = &img[16 * kSector];
    pvd[0] = 1;
    std::memcpy(pvd + 1, "CD001", 5);
    pvd[6] = 1;
    _Text(pvd + 8, 32, "PLAYSTATION");
    _Text(pvd + 40, 32, pszVolumeId);
    _Both32(pvd + 80, uiTotal);
    _Both16(pvd + 120, 1);
    _Both16(pvd + 124, 1);
    _Both16(pvd + 128, kSector);
    _Both32(pvd + 132, uiPathTableSize);
    Le_Write32(pvd + 140, kFirstPathTable);
    _Be32(pvd + 148, kFirstPathTable + 1);
    {
        std::vector<uint8_t> rootRec;
        _PutRecord(&rootRec, root.uiLsn, root.uiSize, true, std::string(1, '\0'));
        std::memcpy(pvd + 156, rootRec.data(), rootRec.size());
    }
    _Text(pvd + 190, 128 * 4, "");
    _Text(pvd + 702, 37 * 3, "");
    // Creation and modification get the fixed date; expiration and effective dates are all '0'
    // digits, meaning not specified. The last byte is the time zone offset.
    for (int d = 0; d < 4; ++d)
    {
        uint8_t* pDate = pvd + 813 + 17 * d;
        std::memcpy(pDate, d < 2 ? "2000010100000000" : "0000000000000000", 16);
        pDate[16] = 0;
    }
    pvd[881] = 1;
    uint8_t* term = &img[17 * kSector];
    term[0] = 255;
    std::memcpy(term + 1, "CD001", 5);
    term[6] = 1;

    uint8_t* pl = &img[kFirstPathTable * kSector];
    uint8_t* pm = &img[(kFirstPathTable + 1) * kSector];
    size_t off = 0;
    // Both tables hold the same entries at the same offsets and differ only in byte order.
    for (_tNode* n : order)
    {
        const std::string id = n == &root ? std::string(1, '\0') : n->sName;
        const uint32_t parent = n->pParent ? n->pParent->uiNumber : 1;
        pl[off] = pm[off] = uint8_t(id.size());
        Le_Write32(pl + off + 2, n->uiLsn);
        _Be32(pm + off + 2, n->uiLsn);
        Le_Write16(pl + off + 6, parent);
        _Be16(pm + off + 6, parent);
        std::memcpy(pl + off + 8, id.data(), id.size());
        std::memcpy(pm + off + 8, id.data(), id.size());
        off += 8 + id.size() + id.size() % 2;
    }
    // The records are built again now that all sectors are known; their sizes match the first
    // pass, so they fill exactly the space set aside.
    for (_tNode* n : order)
    {
        const std::vector<uint8_t> bytes = _DirBytes(_Records(*n, files, fileLsns));
        std::memcpy(&img[size_t(n->uiLsn) * kSector], bytes.data(), bytes.size());
    }
    for (size_t i = 0; i < files.size(); ++i)
        std::memcpy(&img[size_t(fileLsns[i]) * kSector], files[i].data.data(),
                    files[i].data.size());
    return true;
}

bool MkDisc_WriteHostFile(const std::string& sPath, const std::vector<uint8_t>& bytes)
{
    const std::string sTemp = sPath + ".tmp";
    std::FILE* f = std::fopen(sTemp.c_str(), "wb");
    if (!f)
    {
        DIAG_FAIL("cannot write %s", sTemp.c_str());
        return false;
    }
    const bool bOk = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and before the rename, since buffered bytes may
    // fail to reach the disk only at the close. On failure the temporary file is removed.
    if (std::fclose(f) != 0 || !bOk || std::rename(sTemp.c_str(), sPath.c_str()) != 0)
    {
        DIAG_FAIL("cannot write %s", sPath.c_str());
        std::remove(sTemp.c_str());
        return false;
    }
    return true;
}
