/*
 * Answers C-style file calls, read-only, for files found in the disc map. skyFopen takes a record
 * from a free list, and skyFread then mixes the record's five-sector buffer with direct reads into
 * the caller's memory; both ways end in SkyFs_ReadSectors, which retries a failing disc. POS and
 * bufferPos must move together, since the window's place in the file is known only from their
 * difference.
 */
#include "src/core/file/SkyFs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/cdvd/Cdvd.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"

namespace
{

constexpr int kFilesPerBlock = 5;

// Free-list blocks of kFilesPerBlock records; the first record's link chains the blocks.
struct _tBlock
{
    _tBlock* pNext;
    skyFile aFiles[kFilesPerBlock];
};

// The file system's state (RwSkyFSState). Lives for the run; blocks freed by SkyFs_Shutdown.
struct _tState
{
    int gdfsOpenFiles = 0;
    skyFile* pFree = nullptr;
    _tBlock* pBlocks = nullptr;
};

_tState _state;

// Pops the head of the free list, first refilling an empty list with a zeroed block of five
// records. Closed records go back to the list, not to the heap, so a block lives until
// SkyFs_Shutdown. Null means the block could not be allocated.
skyFile* _Alloc()
{
    if (!_state.pFree)
    {
        _tBlock* pBlock = static_cast<_tBlock*>(std::calloc(1, sizeof(_tBlock)));
        if (!pBlock)
            return nullptr;
        pBlock->pNext = _state.pBlocks;
        _state.pBlocks = pBlock;
        for (skyFile& f : pBlock->aFiles)
        {
            f.pNextFree = _state.pFree;
            _state.pFree = &f;
        }
    }
    skyFile* f = _state.pFree;
    _state.pFree = f->pNextFree;
    return f;
}

// Reads up to 5 sectors at the sector holding byte uiPos into the file's buffer, never past the
// file's last sector.
bool _FillBuffer(skyFile* f, uint32_t uiPos)
{
    const uint32_t uiSector = uiPos / SKYFS_SECTOR_SIZE;
    // uiPos must lie before the file's end, or this subtraction wraps; skyFread checks that first.
    // In a 7-sector file, byte 12,500 is in sector 6, so one sector is left and one is read.
    const uint32_t uiLeft = uint32_t(f->MapItem->ulSectorLength) - uiSector;
    return SkyFs_ReadSectors(f->MapItem, uiSector, std::min<uint32_t>(SKYFS_BUFFER_SECTORS, uiLeft),
                             f->readBuffer);
}

}  // namespace

bool SkyFs_ReadSectors(const _MAPFile* pMapItem, uint32_t uiFileSector, uint32_t uiCount,
                       void* pBuffer)
{
    if (uiCount == 0)
        return true;
    if (uint64_t(uiFileSector) + uiCount > pMapItem->ulSectorLength)
        return false;
    const sceCdRMode mode{0, 1, 0, 0};
    const uint32_t uiLsn = uint32_t(pMapItem->ulStartSector) + uiFileSector;
    for (int iTry = 0; iTry < FILESYS_READ_TRIES; ++iTry)
    {
        // A queued asynchronous read finishes first; the drive runs one read at a time.
        while (sceCdSync(0) != 0)
        {
        }
        if (sceCdRead(uiLsn, uiCount, pBuffer, &mode) && sceCdSync(0) == 0 &&
            sceCdGetError() == CDVD_ERR_NONE)
            return true;
        while (sceCdSync(0) != 0)
        {
        }
        // The error is recorded before the handler runs because the handler acts on the recorded
        // value: it clears an error or, with none recorded, sleeps before the next try.
        FileSys_SetLastAsyncIOError(sceCdGetError());
        (void)ClRwFileSys::fileIOErrorHandler();
    }
    _CD_RaiseFatalError(pMapItem->pszFileName);
    return false;
}

int skyFexist(const char* pszName)
{
    void* f = skyFopen(pszName, "rb");
    if (!f)
        return 0;
    skyFclose(f);
    return 1;
}

void* skyFopen(const char* pszName, const char* /*pszMode*/)
{
    const _MAPFile* pItem = DiscMap_Find(pszName);
    // The size must fit the signed 32-bit SOF, so 1,048,575 sectors is the largest file accepted;
    // an empty one is refused too.
    if (!pItem || pItem->ulSectorLength == 0 ||
        pItem->ulSectorLength > uint64_t(INT32_MAX) / SKYFS_SECTOR_SIZE)
        return nullptr;
    skyFile* f = _Alloc();
    if (!f)
        return nullptr;
    f->MapItem = pItem;
    f->POS = 0;
    f->SOF = int32_t(pItem->ulSectorLength * SKYFS_SECTOR_SIZE);
    f->bufferPos = SKYFS_BUFFER_SIZE;
    f->bufferValid = 0;
    f->pNextFree = nullptr;
    ++_state.gdfsOpenFiles;
    return f;
}

int skyFclose(void* pFile)
{
    if (_state.gdfsOpenFiles <= 0 || !pFile)
        return -1;
    skyFile* f = static_cast<skyFile*>(pFile);
    // A closed record has no map item; closing it again would put it on the free list twice,
    // and two later opens would share it.
    if (!f->MapItem)
        return -1;
    f->MapItem = nullptr;
    f->POS = f->SOF = 0;
    f->bufferPos = SKYFS_BUFFER_SIZE;
    f->pNextFree = _state.pFree;
    _state.pFree = f;
    --_state.gdfsOpenFiles;
    return 0;
}

size_t skyFread(void* pBuffer, size_t uiSize, size_t uiCount, void* pFile)
{
    skyFile* f = static_cast<skyFile*>(pFile);
    if (!f || uiSize == 0 || f->POS >= f->SOF)
        return 0;
    const size_t uiLeft = size_t(f->SOF - f->POS);
    // Dividing first keeps uiSize * uiCount from overflowing. With 10 bytes left and five 4-byte
    // items asked for, 5 > 2, so all 10 bytes are copied, the position reaches the end and the
    // answer is 2.
    size_t n = uiCount > uiLeft / uiSize ? uiLeft : uiSize * uiCount;
    uint8_t* pOut = static_cast<uint8_t*>(pBuffer);
    size_t uiCopied = 0;

    // 1. An empty buffer and a position inside a sector: load the window holding it.
    if (f->bufferPos >= SKYFS_BUFFER_SIZE && f->POS % SKYFS_SECTOR_SIZE != 0)
    {
        if (!_FillBuffer(f, uint32_t(f->POS)))
            return 0;
        f->bufferPos = uint32_t(f->POS) % SKYFS_SECTOR_SIZE;
    }
    // 2. Serve what the buffer holds.
    if (f->bufferPos < SKYFS_BUFFER_SIZE)
    {
        // n is already cut to the bytes left in the file, so a window filled with fewer than five
        // sectors never hands out its stale tail.
        const size_t c = std::min<size_t>(n, SKYFS_BUFFER_SIZE - f->bufferPos);
        std::memcpy(pOut, f->readBuffer + f->bufferPos, c);
        f->bufferPos += uint32_t(c);
        f->POS += int32_t(c);
        uiCopied += c;
        n -= c;
    }
    // 3. The rest starts on a sector boundary: large reads go straight to the caller.
    if (n >= SKYFS_BUFFER_SIZE)
    {
        // In a long file, a 25,000-byte read from position 0 takes 12 sectors (24,576 bytes)
        // directly; the last 424 bytes come through the buffer below, leaving bufferPos at 424.
        const uint32_t uiSectors = uint32_t(n / SKYFS_SECTOR_SIZE);
        if (!SkyFs_ReadSectors(f->MapItem, uint32_t(f->POS) / SKYFS_SECTOR_SIZE, uiSectors,
                               pOut + uiCopied))
            return uiCopied / uiSize;
        const size_t uiWhole = size_t(uiSectors) * SKYFS_SECTOR_SIZE;
        f->POS += int32_t(uiWhole);
        uiCopied += uiWhole;
        n -= uiWhole;
        f->bufferPos = SKYFS_BUFFER_SIZE;
    }
    if (n > 0)
    {
        if (!_FillBuffer(f, uint32_t(f->POS)))
        {
            f->bufferPos = SKYFS_BUFFER_SIZE;
            return uiCopied / uiSize;
        }
        std::memcpy(pOut + uiCopied, f->readBuffer, n);
        f->bufferPos = uint32_t(n);
        f->POS += int32_t(n);
        uiCopied += n;
    }
    return uiCopied / uiSize;
}

size_t skyFwrite(const void*, size_t, size_t, void*)
{
    return 0;
}

char* skyFgets(char* pszBuffer, int iLength, void* pFile)
{
    if (!pszBuffer || iLength < 2 || !pFile)
        return nullptr;
    // Reads a full chunk ahead, then gives back what follows the newline. For "abc\r\n" at the
    // start of a long file and iLength 128, 127 bytes are read, "abc\n" is returned and a seek of
    // -122 leaves the position at 5.
    const size_t uiRead = skyFread(pszBuffer, 1, size_t(iLength - 1), pFile);
    if (uiRead == 0)
        return nullptr;
    size_t o = 0;
    for (size_t i = 0; i < uiRead; ++i)
    {
        const char c = pszBuffer[i];
        if (c == '\r' && i + 1 < uiRead && pszBuffer[i + 1] == '\n')
            continue;
        pszBuffer[o++] = c;
        if (c == '\n')
        {
            pszBuffer[o] = '\0';
            const long lBack = long(uiRead - (i + 1));
            if (lBack > 0)
                skyFseek(pFile, -lBack, 1);
            return pszBuffer;
        }
    }
    pszBuffer[o] = '\0';
    return pszBuffer;
}

int skyFputs(const char*, void*)
{
    return -1;
}

int skyFeof(void* pFile)
{
    const skyFile* f = static_cast<const skyFile*>(pFile);
    return f && f->POS >= f->SOF ? 1 : 0;
}

int skyFseek(void* pFile, long lOffset, int iOrigin)
{
    skyFile* f = static_cast<skyFile*>(pFile);
    if (!f)
        return -1;
    int64_t pos;
    switch (iOrigin)
    {
    case 0: pos = lOffset; break;
    case 1: pos = int64_t(f->POS) + lOffset; break;
    case 2: pos = int64_t(f->SOF) + lOffset; break;
    default: return -1;
    }
    if (pos < 0 || pos > INT32_MAX)
        return -1;
    if (iOrigin == 1 && f->bufferPos < SKYFS_BUFFER_SIZE)
    {
        // A relative seek inside the window keeps the buffer, which makes the step back in
        // skyFgets cheap. From bufferPos 100, moving -30 gives 70, while -300 gives -200 and
        // empties the buffer.
        const int64_t bufferPos = int64_t(f->bufferPos) + (pos - f->POS);
        f->bufferPos = bufferPos >= 0 && bufferPos < SKYFS_BUFFER_SIZE ? uint32_t(bufferPos)
                                                                       : SKYFS_BUFFER_SIZE;
    }
    else
    {
        f->bufferPos = SKYFS_BUFFER_SIZE;
    }
    f->POS = int32_t(pos);
    return 0;
}

int skyFflush(void*)
{
    return 0;
}

int skyFtell(void* pFile)
{
    const skyFile* f = static_cast<const skyFile*>(pFile);
    return f ? f->POS : -1;
}

int SkyFs_GetOpenFileCount()
{
    return _state.gdfsOpenFiles;
}

int SkyFs_Shutdown()
{
    if (_state.gdfsOpenFiles > 0)
        return -1;
    while (_state.pBlocks)
    {
        _tBlock* pNext = _state.pBlocks->pNext;
        std::free(_state.pBlocks);
        _state.pBlocks = pNext;
    }
    // The list pointed into the freed blocks; null makes the next skyFopen allocate again.
    _state.pFree = nullptr;
    return 0;
}

// Filled by position: skyFclose, skyFeof, skyFflush and skyFtell share a signature, so swapping
// two of them would still compile.
const FileSys_tFileFunctions SkyFs_fileFunctions = {
    skyFexist, skyFopen, skyFclose, skyFread,  skyFwrite, skyFgets,
    skyFputs,  skyFeof,  skyFseek,  skyFflush, skyFtell,
};
