/*
 * Reads ISO 9660 images held in a host file. Opening checks the volume descriptor, notes the root
 * directory's extent and loads the sector codes; reads, listings and look-ups fail on an image
 * that is not open. Directories come through the same sector read as file data, so bounds and
 * codes are checked in one place, and both the recursive listing and the path look-up work on the
 * parsed records. Image contents are treated as outside input, so sizes, depths and extents are
 * bounded before use.
 */
#include "platform/cdvd/CdvdIso.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"

#include <cctype>
#include <cstring>
#include <string>

#include <zlib.h>

namespace
{

constexpr uint32_t kPvdSector = 16;
constexpr int kMaxDepth = 8;  // our images are two levels deep; deeper trees are refused
// Caps a directory extent at 1 MiB (512 sectors), and with it the buffer that a record's size
// field can ask for.
constexpr uint32_t kMaxDirBytes = 1u << 20;
// Directories one listing or look-up may read in all. The depth bound alone still lets a
// crafted tree of wide directories pointing back at themselves ask for millions of reads; our
// images hold a few dozen.
constexpr uint32_t kMaxDirReads = 4096;

// One parsed directory record.
struct _tRecord
{
    uint32_t uiLsn;
    uint32_t uiSize;
    bool bDirectory;
    std::string sName;  // empty for "." and ".."
};

// Reads a directory extent and answers its records, skipping "." and "..". Records never cross a
// sector boundary; a zero length byte pads the rest of a sector.
bool _ReadDirectory(const CdvdIso_tImage* pImage, uint32_t uiLsn, uint32_t uiSize,
                    std::vector<_tRecord>* pOut)
{
    if (uiSize == 0 || uiSize > kMaxDirBytes)
    {
        DIAG_FAIL("directory at sector %u has a bad size %u", uiLsn, uiSize);
        return false;
    }
    // Rounds up to whole sectors: 2,049 bytes make 2. The size limit above keeps the sum from
    // wrapping.
    const uint32_t uiSectors = (uiSize + CDVD_SECTOR_SIZE - 1) / CDVD_SECTOR_SIZE;
    std::vector<uint8_t> buf(size_t(uiSectors) * CDVD_SECTOR_SIZE);
    if (!CdvdIso_ReadSectors(pImage, uiLsn, uiSectors, buf.data()))
    {
        DIAG_FAIL("directory at sector %u lies outside the image", uiLsn);
        return false;
    }
    for (uint32_t s = 0; s < uiSectors; ++s)
    {
        const uint8_t* pSector = buf.data() + size_t(s) * CDVD_SECTOR_SIZE;
        uint32_t off = 0;
        while (off < CDVD_SECTOR_SIZE)
        {
            const uint32_t len = pSector[off];
            if (len == 0)
                break;
            // 34 is the 33 fixed bytes plus a one-byte name. The order of the tests matters: the
            // name length at offset 32 is read only once the record is known to lie inside the
            // sector.
            if (len < 34 || off + len > CDVD_SECTOR_SIZE || 33u + pSector[off + 32] > len)
            {
                DIAG_FAIL("malformed directory record in sector %u", uiLsn + s);
                return false;
            }
            const uint8_t* r = pSector + off;
            const uint32_t nameLen = r[32];
            // ISO 9660 records numbers in both byte orders; offsets 2 and 10 are the little-endian
            // copies of the extent and size. Bit 1 of the flags at offset 25 marks a directory.
            _tRecord rec{Le_Read32(r + 2), Le_Read32(r + 10), (r[25] & 2) != 0, {}};
            if (!(nameLen == 1 && (r[33] == 0 || r[33] == 1)))
            {
                // A file's extent must lie in the image: its size sizes the reader's buffers.
                const uint32_t uiFileSectors =
                    uint32_t((uint64_t(rec.uiSize) + CDVD_SECTOR_SIZE - 1) / CDVD_SECTOR_SIZE);
                // Comparing against the sectors left after uiLsn avoids a sum that could wrap.
                // Directory extents pass here unchecked and are bounded when they are read
                // themselves.
                if (!rec.bDirectory && (rec.uiLsn > pImage->uiSectors ||
                                        uiFileSectors > pImage->uiSectors - rec.uiLsn))
                {
                    DIAG_FAIL("file record in sector %u claims %u bytes at sector %u, outside "
                              "the image of %u sectors",
                              uiLsn + s, rec.uiSize, rec.uiLsn, pImage->uiSectors);
                    return false;
                }
                rec.sName.assign(reinterpret_cast<const char*>(r + 33), nameLen);
                pOut->push_back(rec);
            }
            off += len;
        }
    }
    return true;
}

// Walks the tree by recursion, adding files to pFiles as they are met, so a failure deep in the
// tree leaves the earlier ones in place. puiReads is one counter shared by the whole recursion,
// while iDepth counts only the current branch.
bool _List(const CdvdIso_tImage* pImage, uint32_t uiLsn, uint32_t uiSize,
           const std::string& sPrefix, int iDepth, uint32_t* puiReads,
           std::vector<CdvdIso_tFile>* pFiles)
{
    if (iDepth > kMaxDepth)
    {
        DIAG_FAIL("directory tree deeper than %d levels", kMaxDepth);
        return false;
    }
    if (++*puiReads > kMaxDirReads)
    {
        DIAG_FAIL("directory tree of more than %u directories", kMaxDirReads);
        return false;
    }
    std::vector<_tRecord> records;
    if (!_ReadDirectory(pImage, uiLsn, uiSize, &records))
        return false;
    for (const _tRecord& rec : records)
    {
        // The root's prefix is empty, so a file in DIR becomes "\DIR" and then "\DIR\NAME.EXT;1".
        const std::string sPath = sPrefix + "\\" + rec.sName;
        if (rec.bDirectory)
        {
            if (!_List(pImage, rec.uiLsn, rec.uiSize, sPath, iDepth + 1, puiReads, pFiles))
                return false;
            continue;
        }
        CdvdIso_tFile file{};
        // A path longer than 127 characters is cut to fit szPath; the extent is still the file's
        // own.
        std::snprintf(file.szPath, sizeof file.szPath, "%s", sPath.c_str());
        file.uiLsn = rec.uiLsn;
        file.uiSize = rec.uiSize;
        pFiles->push_back(file);
    }
    return true;
}

// Upper-cased path component without a trailing ";1"-style version.
std::string _Canonical(const std::string& s)
{
    std::string out;
    for (char c : s)
    {
        if (c == ';')
            break;
        // The cast keeps bytes above 127 from reaching toupper as negative values, which it does
        // not accept.
        out += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// The CRC-32 of one whole sector. Both the writing and the checking of codes go through here, so
// the two cannot drift apart.
uint32_t _SectorCode(const uint8_t* pSector)
{
    return uint32_t(crc32(0L, pSector, CDVD_SECTOR_SIZE));
}

// Reads "<image>.edc" when there is one. The file is outside input: its header and size must
// match the image exactly, else the codes are not used.
void _LoadEdc(CdvdIso_tImage* pImage, const char* pszHostPath)
{
    const std::string sPath = std::string(pszHostPath) + ".edc";
    std::FILE* f = std::fopen(sPath.c_str(), "rb");
    if (!f)
        return;
    std::fseek(f, 0, SEEK_END);
    const long lBytes = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    uint8_t header[CDVD_EDC_HEADER_BYTES] = {};
    // A failed ftell gives -1 and fails the first test. Only the 8 characters of the magic are
    // compared, not the terminating zero of the constant.
    const bool bHeader = lBytes >= long(sizeof header) &&
                         std::fread(header, 1, sizeof header, f) == sizeof header &&
                         std::memcmp(header, CDVD_EDC_MAGIC, 8) == 0;
    const uint32_t uiCount = bHeader ? Le_Read32(header + 8) : 0;
    // The length must match exactly: an image of 1,000 sectors needs 12 + 4,000 = 4,012 bytes.
    if (!bHeader || uiCount != pImage->uiSectors ||
        lBytes != long(sizeof header) + 4 * long(uiCount))
    {
        DIAG("disc image %s: its check file does not fit the image; sectors are read unchecked",
             pszHostPath);
        std::fclose(f);
        return;
    }
    std::vector<uint8_t> bytes(size_t(uiCount) * 4);
    const bool bRead = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    if (!bRead)
    {
        DIAG("disc image %s: its check file cannot be read; sectors are read unchecked",
             pszHostPath);
        return;
    }
    // The codes are stored only after the whole file was read. On every earlier return edc stays
    // empty, which CdvdIso_ReadSectors takes as "unchecked".
    pImage->edc.resize(uiCount);
    for (uint32_t i = 0; i < uiCount; ++i)
        pImage->edc[i] = Le_Read32(bytes.data() + 4 * size_t(i));
}

}  // namespace

bool CdvdIso_Open(CdvdIso_tImage* pImage, const char* pszHostPath)
{
    // Releases the handle of an image opened before. A failed open therefore leaves pImage closed,
    // not on its old image.
    CdvdIso_Close(pImage);
    std::FILE* f = std::fopen(pszHostPath, "rb");
    if (!f)
    {
        DIAG_FAIL("cannot open disc image %s", pszHostPath);
        return false;
    }
    std::fseek(f, 0, SEEK_END);
    const long lBytes = std::ftell(f);
    uint8_t pvd[CDVD_SECTOR_SIZE];
    // The file must reach past the descriptor in sector 16, so it needs at least 17 * 2,048 =
    // 34,816 bytes.
    const bool bRead = lBytes >= long((kPvdSector + 1) * CDVD_SECTOR_SIZE) &&
                       std::fseek(f, long(kPvdSector * CDVD_SECTOR_SIZE), SEEK_SET) == 0 &&
                       std::fread(pvd, 1, sizeof pvd, f) == sizeof pvd;
    // Type 1 with "CD001" marks a primary volume descriptor. The root directory's own record is
    // embedded at byte 156 and needs at least 34 bytes.
    if (!bRead || pvd[0] != 1 || std::memcmp(pvd + 1, "CD001", 5) != 0 || pvd[156] < 34)
    {
        DIAG_FAIL("%s is not an ISO 9660 image", pszHostPath);
        std::fclose(f);
        return false;
    }
    pImage->pFile = f;
    // A partial sector at the end is not counted: 34,900 bytes make 17 sectors.
    pImage->uiSectors = uint32_t(lBytes / CDVD_SECTOR_SIZE);
    pImage->uiRootLsn = Le_Read32(pvd + 156 + 2);
    pImage->uiRootSize = Le_Read32(pvd + 156 + 10);
    // Has to follow the setting of uiSectors, which the check file's count is compared with.
    _LoadEdc(pImage, pszHostPath);
    return true;
}

// May be called on an image that is already closed; the fields are then just cleared again.
void CdvdIso_Close(CdvdIso_tImage* pImage)
{
    if (pImage->pFile)
        std::fclose(pImage->pFile);
    *pImage = CdvdIso_tImage{};
}

bool CdvdIso_ReadSectors(const CdvdIso_tImage* pImage, uint32_t uiLsn, uint32_t uiCount,
                         void* pBuffer)
{
    // Subtracting after the first comparison cannot wrap. With 100 sectors, a read of 20 from 90
    // fails because only 10 are left.
    if (!pImage->pFile || uiLsn > pImage->uiSectors || uiCount > pImage->uiSectors - uiLsn)
        return false;
    if (uiCount == 0)
        return true;
    if (std::fseek(pImage->pFile, long(uiLsn) * long(CDVD_SECTOR_SIZE), SEEK_SET) != 0)
        return false;
    const size_t want = size_t(uiCount) * CDVD_SECTOR_SIZE;
    if (std::fread(pBuffer, 1, want, pImage->pFile) != want)
        return false;
    if (pImage->edc.empty())
        return true;
    const uint8_t* pSector = static_cast<const uint8_t*>(pBuffer);
    for (uint32_t i = 0; i < uiCount; ++i, pSector += CDVD_SECTOR_SIZE)
    {
        // The data is already in pBuffer at this point, so after a false answer the buffer's
        // contents must not be used.
        if (_SectorCode(pSector) != pImage->edc[uiLsn + i])
        {
            DIAG("disc: sector %u fails its error check", uiLsn + i);
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> CdvdIso_MakeEdc(const std::vector<uint8_t>& image)
{
    // The result holds one code per whole sector: an image of 8,192 bytes has 4 and gives 12 + 16
    // = 28 bytes.
    const uint32_t uiSectors = uint32_t(image.size() / CDVD_SECTOR_SIZE);
    std::vector<uint8_t> out(CDVD_EDC_HEADER_BYTES + 4 * size_t(uiSectors));
    std::memcpy(out.data(), CDVD_EDC_MAGIC, 8);
    Le_Write32(out.data() + 8, uiSectors);
    for (uint32_t i = 0; i < uiSectors; ++i)
        Le_Write32(out.data() + CDVD_EDC_HEADER_BYTES + 4 * size_t(i),
                   _SectorCode(image.data() + size_t(i) * CDVD_SECTOR_SIZE));
    return out;
}

bool CdvdIso_ListFiles(const CdvdIso_tImage* pImage, std::vector<CdvdIso_tFile>* pFiles)
{
    if (!pImage->pFile)
        return false;
    uint32_t uiReads = 0;
    // Files are appended; whatever pFiles held before stays.
    return _List(pImage, pImage->uiRootLsn, pImage->uiRootSize, "", 0, &uiReads, pFiles);
}

bool CdvdIso_FindFile(const CdvdIso_tImage* pImage, const char* pszPath, CdvdIso_tFile* pOut)
{
    if (!pImage->pFile || !pszPath)
        return false;
    // Drops a device prefix up to the first colon, whatever its name; sceOpen does its own check
    // of the device.
    const char* p = std::strchr(pszPath, ':');
    p = p ? p + 1 : pszPath;
    // Split into components on either separator.
    std::vector<std::string> parts;
    std::string cur;
    for (; *p; ++p)
    {
        if (*p == '\\' || *p == '/')
        {
            // Empty components are dropped, so leading, doubled and trailing separators make no
            // difference.
            if (!cur.empty())
                parts.push_back(cur);
            cur.clear();
        }
        else
        {
            cur += *p;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    // The file name counts as a component here, so a path has at most seven directories above its
    // file.
    if (parts.empty() || int(parts.size()) > kMaxDepth)
        return false;

    uint32_t uiLsn = pImage->uiRootLsn, uiSize = pImage->uiRootSize;
    std::string sPath;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        std::vector<_tRecord> records;
        if (!_ReadDirectory(pImage, uiLsn, uiSize, &records))
            return false;
        const std::string want = _Canonical(parts[i]);
        const bool bLast = i + 1 == parts.size();
        const _tRecord* pFound = nullptr;
        for (const _tRecord& rec : records)
        {
            // Only directories can match before the last component and only files can match as the
            // last, so a path naming a directory is not found.
            if (rec.bDirectory != !bLast)
                continue;
            if (_Canonical(rec.sName) == want)
            {
                // The first match in directory order wins, also when records differ only in their
                // version. The pointer is into records, which lives for this round only, so its
                // fields are copied out below.
                pFound = &rec;
                break;
            }
        }
        if (!pFound)
            return false;
        // Builds the path from the recorded names, so a look-up of "dir/name.ext" answers
        // "\DIR\NAME.EXT;1".
        sPath += "\\" + pFound->sName;
        uiLsn = pFound->uiLsn;
        uiSize = pFound->uiSize;
    }
    std::snprintf(pOut->szPath, sizeof pOut->szPath, "%s", sPath.c_str());
    pOut->uiLsn = uiLsn;
    pOut->uiSize = uiSize;
    return true;
}
