/*
 * Gives disc files descriptors over a fixed table of eight slots. Opening looks the file up once
 * and stores its extent; reads and seeks then work on that extent and the slot's position, with no
 * further look-up. The image is fetched anew for each read, so a slot does not hold on to it.
 */
#include "platform/cdvd/FileIo.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/cdvd/CdvdImage.h"

namespace
{

constexpr int kMaxFds = 8;

struct _tFd
{
    bool bOpen;
    uint32_t uiLsn;
    uint32_t uiSize;
    uint32_t uiPos;
};

_tFd _aFds[kMaxFds];

_tFd* _Get(int iFd)
{
    return iFd >= 0 && iFd < kMaxFds && _aFds[iFd].bOpen ? &_aFds[iFd] : nullptr;
}

}  // namespace

void Cdvd_ResetFileIo()
{
    for (_tFd& fd : _aFds)
        fd = _tFd{};
}

int sceOpen(const char* pszName, int iFlags)
{
    if (!pszName || (iFlags & ~SCE_RDONLY) != 0)
        return -1;
    const char* pColon = std::strchr(pszName, ':');
    // Only the exact prefix "cdrom0:", in any case, is let through; a name without a colon is
    // taken as a disc path.
    if (pColon && !(pColon - pszName == 6 && strncasecmp(pszName, "cdrom0", 6) == 0))
        return -1;
    const CdvdIso_tImage* pImage = Cdvd_GetImage();
    CdvdIso_tFile file;
    if (!pImage || !CdvdIso_FindFile(pImage, pszName, &file))
        return -1;
    // The lowest free slot is taken; with all eight open the call fails.
    for (int i = 0; i < kMaxFds; ++i)
    {
        if (!_aFds[i].bOpen)
        {
            _aFds[i] = _tFd{true, file.uiLsn, file.uiSize, 0};
            return i;
        }
    }
    return -1;
}

int sceClose(int iFd)
{
    _tFd* pFd = _Get(iFd);
    if (!pFd)
        return -1;
    *pFd = _tFd{};
    return 0;
}

int sceRead(int iFd, void* pBuffer, int iBytes)
{
    _tFd* pFd = _Get(iFd);
    const CdvdIso_tImage* pImage = Cdvd_GetImage();
    if (!pFd || !pImage || iBytes < 0 || (iBytes > 0 && !pBuffer))
        return -1;
    // sceLseek may leave the position past the end; testing for that first keeps the subtraction
    // from wrapping.
    const uint32_t uiWant = pFd->uiPos >= pFd->uiSize
                                ? 0
                                : std::min<uint32_t>(uint32_t(iBytes), pFd->uiSize - pFd->uiPos);
    if (uiWant == 0)
        return 0;
    const uint32_t uiFirst = pFd->uiPos / CDVD_SECTOR_SIZE;
    // Position 2,000 and 100 bytes touch bytes 2,000 to 2,099, so sectors 0 and 1 are read.
    const uint32_t uiLast = (pFd->uiPos + uiWant - 1) / CDVD_SECTOR_SIZE;
    std::vector<uint8_t> sectors(size_t(uiLast - uiFirst + 1) * CDVD_SECTOR_SIZE);
    if (!CdvdIso_ReadSectors(pImage, pFd->uiLsn + uiFirst, uiLast - uiFirst + 1, sectors.data()))
        return -1;
    std::memcpy(pBuffer, sectors.data() + pFd->uiPos % CDVD_SECTOR_SIZE, uiWant);
    // The position moves only after a successful read, so a failed one can be repeated.
    pFd->uiPos += uiWant;
    return int(uiWant);
}

int sceLseek(int iFd, int iOffset, int iWhence)
{
    _tFd* pFd = _Get(iFd);
    if (!pFd)
        return -1;
    int64_t base;
    switch (iWhence)
    {
    case SCE_SEEK_SET: base = 0; break;
    case SCE_SEEK_CUR: base = pFd->uiPos; break;
    case SCE_SEEK_END: base = pFd->uiSize; break;
    default: return -1;
    }
    const int64_t pos = base + iOffset;
    // The upper limit keeps the answer representable as an int; positions past the file's end are
    // allowed.
    if (pos < 0 || pos > INT32_MAX)
        return -1;
    pFd->uiPos = uint32_t(pos);
    return int(pos);
}

int sceIoctl(int iFd, int, void*)
{
    return _Get(iFd) ? 0 : -1;
}
