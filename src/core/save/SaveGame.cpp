/*
 * Hands out one zeroed memory block front to back as regions, and runs a CRC-32 over a buffer in
 * slices. SaveGame_Init has to come first, since reservations are cut from the block it takes, and
 * their order fixes the layout that a save carries. A checksum run is SaveGame_StartChecksum, then
 * SaveGame_ChecksumSlice until it answers 1, then a store or a compare. Its state sits in
 * _SaveGameInfo and _iCRCValue, so a second run started midway replaces the first.
 */
#include "src/core/save/SaveGame.h"
#include "src/core/save/InGameSave.h"

#include "platform/kernel/Diag.h"
#include "src/core/memory/Mem.h"
#include "platform/kernel/LittleEndian.h"

#include <zlib.h>

#include <cassert>
#include <cstring>

_tSaveGameInfo _SaveGameInfo = {1, 0, 0, 0, 0, 0, nullptr, 0, 0, 0};

namespace
{

// From the active heap, at the block's alignment; the heap's own alignment is put back after.
void* _DefaultAlloc(const char* pName, uint32_t u32Size, uint32_t u32Align)
{
    // The alignment is added as room for padding: the 917,504-byte block at 64 needs 917,568 bytes
    // available.
    if (Mem_HeapAvailableBytes() < u32Size + u32Align)
        return nullptr;
    const int iPrevious = Mem_SetHeapAlign(static_cast<int>(u32Align));
    void* p = Mem_Alloc(pName, u32Size);
    Mem_SetHeapAlign(iPrevious + 1);  // the heap answers its alignment minus one
    return p;
}

// Module state; set by SaveGame_Init, lives for the run.
struct _tSticky
{
    SaveGame_tBlockAllocFn alloc = _DefaultAlloc;
    int bInitialised = 0;
    unsigned char* pStickyRAM = nullptr;
    unsigned char* pStickyRAMTop = nullptr;  // next free byte; moves only upward
    unsigned char* pStickyRAMUserData = nullptr;
};

_tSticky _sticky;
uint32_t _iCRCValue = SaveGame_kCRCStart;  // running register of the current save or load

}  // namespace

void SaveGame_SetBlockAllocator(SaveGame_tBlockAllocFn fn)
{
    _sticky.alloc = fn ? fn : _DefaultAlloc;
}

unsigned char* SaveGame_Init()
{
    // Regions of an earlier block are no longer valid.
    SaveGame_InGameForget();
    _sticky.bInitialised = 1;
    _SaveGameInfo.bSaveAllowed = 1;
    auto* p = static_cast<unsigned char*>(
        _sticky.alloc("Sticky RAM", SaveGame_kStickyRamSize, SaveGame_kStickyRamAlign));
    _sticky.pStickyRAM = p;
    _sticky.pStickyRAMTop = p;
    _sticky.pStickyRAMUserData = p;
    if (!p)
    {
        DIAG("no memory for the persistent block of %u bytes", SaveGame_kStickyRamSize);
        return nullptr;
    }
    std::memset(p, 0, SaveGame_kStickyRamSize);
    // A region of 0 bytes moves nothing, so the checksum region below still gets offset 0, where
    // SaveGame_StoreChecksum writes its word.
    SaveGame_GetStickyRam("Validation Header", 0);
    SaveGame_GetStickyRam("Check Sum", 4);
    return p;
}

unsigned char* SaveGame_GetStickyRam(const char* pName, unsigned int iSize)
{
    assert(_sticky.pStickyRAM && "src/core/save/SaveGame.cpp: block not initialised");
    if (!_sticky.pStickyRAM)
        return nullptr;
    const size_t used = static_cast<size_t>(_sticky.pStickyRAMTop - _sticky.pStickyRAM);
    // Subtracting from the block size avoids a sum that could wrap for a huge iSize. An exact fit
    // passes: with 917,500 bytes used, 4 more fit and 5 are refused.
    if (iSize > SaveGame_kStickyRamSize - used)
    {
        DIAG("region \"%s\" of %u bytes passes the end of the block (%zu used)", pName ? pName : "",
             iSize, used);
        return nullptr;
    }
    unsigned char* p = _sticky.pStickyRAMTop;
    _sticky.pStickyRAMTop += iSize;
    return p;
}

unsigned char* SaveGame_GetStickyRamBase()
{
    return _sticky.pStickyRAM;
}

uint32_t SaveGame_GetStickyRamUsed()
{
    return static_cast<uint32_t>(_sticky.pStickyRAMTop - _sticky.pStickyRAM);
}

void SaveGame_MakeDirty()
{
    _SaveGameInfo.bDirty = 1;
}

void SaveGame_MakeClean()
{
    _SaveGameInfo.bDirty = 0;
}

uint32_t _CrcChecker(uint32_t u32Register, const unsigned char* pBytes, uint32_t u32Length)
{
    // zlib's crc32 answers 0 for a null pointer, so an empty step must not reach it or the running
    // value could be lost.
    if (u32Length == 0)
        return u32Register;
    // zlib inverts the register on the way in and out; undoing both leaves the bare step.
    return ~static_cast<uint32_t>(crc32(~u32Register & 0xFFFFFFFFu, pBytes, u32Length));
}

uint32_t SaveGame_ComputeChecksum(const unsigned char* pImage, uint32_t u32Size)
{
    // The size test keeps u32Size - 4 from wrapping to a huge length on a tiny image.
    const uint32_t reg =
        u32Size > 4 ? _CrcChecker(SaveGame_kCRCStart, pImage + 4, u32Size - 4) : SaveGame_kCRCStart;
    return reg + SaveGame_kCRCConstant;
}

void SaveGame_StartChecksum(unsigned char* pBuf, uint32_t u32Size)
{
    _SaveGameInfo.pBuf = pBuf;
    _SaveGameInfo.iSize = u32Size;
    _SaveGameInfo.iCRCPoint = 4;
    _iCRCValue = SaveGame_kCRCStart;
}

int SaveGame_ChecksumSlice()
{
    _tSaveGameInfo& s = _SaveGameInfo;
    if (s.iCRCPoint < s.iSize)
    {
        // The last slice is cut to what is left: a 917,504-byte image takes 112 calls, the last
        // one covering 8,188 bytes.
        const uint32_t n =
            s.iSize - s.iCRCPoint < SaveGame_kCRCSlice ? s.iSize - s.iCRCPoint : SaveGame_kCRCSlice;
        _iCRCValue = _CrcChecker(_iCRCValue, s.pBuf + s.iCRCPoint, n);
        s.iCRCPoint += n;
    }
    return s.iCRCPoint >= s.iSize;
}

void SaveGame_StoreChecksum()
{
    if (_SaveGameInfo.pBuf && _SaveGameInfo.iSize >= 4)
        Le_Write32(_SaveGameInfo.pBuf, _iCRCValue + SaveGame_kCRCConstant);
}

int SaveGame_ChecksumMatches()
{
    if (!_SaveGameInfo.pBuf || _SaveGameInfo.iSize < 4)
        return 0;
    return Le_Read32(_SaveGameInfo.pBuf) == _iCRCValue + SaveGame_kCRCConstant;
}
