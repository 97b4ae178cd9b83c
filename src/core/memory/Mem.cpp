/*
 * Hands out memory from caller-supplied address ranges by moving two bounds towards each other:
 * one allocator raises the start, the other lowers the end. Heap blocks are not freed one by one;
 * space returns when a mark is popped or restored, or the heap is reset. Functions without a heap
 * argument work on the active heap, which has to be set first. A single pool of equal blocks takes
 * its storage from that heap and tracks use in a bitmap. A refused heap allocation, push or pop
 * answers null or -1 and leaves the bounds alone.
 */
#include "src/core/memory/Mem.h"

#include <cassert>
#include <cstring>

#include "platform/kernel/Diag.h"

// Borrowed, not owned: the heap record must stay alive for as long as it is active.
Mem_tHeap* Mem_pActiveHeap = nullptr;

namespace
{

bool _IsPowerOfTwo(int iValue)
{
    // Clearing the lowest set bit leaves zero only for a power of two: 16 & 15 is 0, 24 & 23 is
    // 16. Zero would pass that test, hence the check for a positive value.
    return iValue > 0 && (iValue & (iValue - 1)) == 0;
}

const char* _Name(const char* pName)
{
    // Names may be null, and %s must not be given a null pointer.
    return pName != nullptr ? pName : "(unnamed)";
}

// Rounds up to the heap's alignment; false when the rounded size would not fit in a uintptr_t.
bool _RoundSize(const Mem_tHeap* pHeap, size_t uSize, uintptr_t* pRounded)
{
    // s16Align holds the alignment minus one, so it serves directly as the mask. With 15, a size
    // of 20 becomes 32 and a size of 0 stays 0.
    uintptr_t uMask = uintptr_t(pHeap->s16Align);
    // Without this test a huge size would wrap to a small one and pass the free-space check.
    if (uSize > UINTPTR_MAX - uMask)
    {
        return false;
    }
    *pRounded = (uintptr_t(uSize) + uMask) & ~uMask;
    return true;
}

void _ApplyAlign(Mem_tHeap* pHeap)
{
    uintptr_t uMask = uintptr_t(pHeap->s16Align);
    Mem_tHeapStartEnd& range = pHeap->heapCurrent;
    // The start moves up and the end down, so the range never grows: at 16-byte alignment
    // 0x1003..0x1FFA becomes 0x1010..0x1FF0. With both bounds aligned and sizes rounded, blocks
    // from either end are aligned.
    range.u32Start = (range.u32Start + uMask) & ~uMask;
    range.u32End &= ~uMask;
    // An inverted range would make the unsigned subtraction in Mem_AHeapAvailableBytes wrap to an
    // enormous free size.
    if (range.u32End < range.u32Start)
    {
        range.u32End = range.u32Start;  // too small to hold one aligned byte: empty
    }
}

void _NoteLowWater(Mem_tHeap* pHeap)
{
    // Records the smallest free space seen after an allocation. Pops and resets do not raise it
    // again.
    uintptr_t uFree = pHeap->heapCurrent.u32End - pHeap->heapCurrent.u32Start;
    if (uFree < pHeap->u32LowWaterMark)
    {
        pHeap->u32LowWaterMark = uFree;
    }
}

// Always answers null, so the allocators can return its result directly.
void* _Refuse(const Mem_tHeap* pHeap, const char* pBlockName, size_t uSize)
{
    DIAG("heap %s cannot hold block %s of %zu bytes: %zu bytes free", _Name(pHeap->ps8Name),
         _Name(pBlockName), uSize, Mem_AHeapAvailableBytes(pHeap));
    return nullptr;
}

bool _SlotValid(const Mem_tHeap* pHeap, int iSlot, const char* pWhat)
{
    if (iSlot < 0 || iSlot >= MEM_HEAP_MARKS)
    {
        DIAG("heap %s: %s of mark %d refused: marks are 0..%d", _Name(pHeap->ps8Name), pWhat, iSlot,
             MEM_HEAP_MARKS - 1);
        return false;
    }
    return true;
}

// Takes the newest mark off the heap's stack: its slot, or -1 (refused) when none is saved.
int _PopMark(Mem_tHeap* pHeap)
{
    if (pHeap->s8StackIndex <= 0)
    {
        DIAG("heap %s: pop refused: no mark saved", _Name(pHeap->ps8Name));
        return -1;
    }
    // s8StackIndex counts the saved marks and is also the next free slot, so the newest mark lies
    // one below it.
    return --pHeap->s8StackIndex;
}
}  // namespace

void Mem_InitAHeap(Mem_tHeap* pHeap, const char* pName, uintptr_t uStart, size_t uLength,
                   int iAlign, int bDebugPrint)
{
    assert(pHeap != nullptr);
    // The upper limit keeps the mask within int16_t.
    assert(_IsPowerOfTwo(iAlign) && iAlign <= 0x4000);
    assert(uLength <= UINTPTR_MAX - uStart);
    *pHeap = Mem_tHeap{};
    pHeap->heapOriginal.u32Start = uStart;
    pHeap->heapOriginal.u32End = uStart + uLength;
    pHeap->s16Align = int16_t(iAlign - 1);
    pHeap->ps8Name = pName;
    pHeap->bDebugPrint = int8_t(bDebugPrint);
    uintptr_t uMask = uintptr_t(iAlign - 1);
    // The length is rounded up so that the mark starts no lower than the free space can be.
    pHeap->u32LowWaterMark = (uintptr_t(uLength) + uMask) & ~uMask;
    // Comes last because the reset reads the original range and the alignment set above.
    Mem_ResetAHeap(pHeap);
}

// Takes back all blocks and drops all marks, so pointers handed out earlier must no longer be
// used. The alignment set last stays in force, as does the low-water mark.
void Mem_ResetAHeap(Mem_tHeap* pHeap)
{
    pHeap->heapCurrent = pHeap->heapOriginal;
    pHeap->s8StackIndex = 0;
    _ApplyAlign(pHeap);
}

// Answers the previous mask, not the alignment: 15 if it was 16. Add 1 before passing it back
// here.
int Mem_SetAHeapAlign(Mem_tHeap* pHeap, int iAlign)
{
    assert(_IsPowerOfTwo(iAlign) && iAlign <= 0x4000);
    int iPrevious = pHeap->s16Align;
    pHeap->s16Align = int16_t(iAlign - 1);
    // A larger alignment may give up a few bytes at each end, and returning to a smaller one does
    // not recover them.
    _ApplyAlign(pHeap);
    return iPrevious;
}

void Mem_SetAHeapDebugPrint(Mem_tHeap* pHeap, int bDebugPrint)
{
    pHeap->bDebugPrint = int8_t(bDebugPrint);
}

// The block's contents are not cleared. A size of 0 answers the current start without moving it,
// so the next block gets the same address.
void* Mem_AllocInAHeap(Mem_tHeap* pHeap, const char* pBlockName, size_t uSize)
{
    uintptr_t uRounded = 0;
    if (!_RoundSize(pHeap, uSize, &uRounded) || uRounded > Mem_AHeapAvailableBytes(pHeap))
    {
        return _Refuse(pHeap, pBlockName, uSize);
    }
    uintptr_t uBlock = pHeap->heapCurrent.u32Start;
    pHeap->heapCurrent.u32Start += uRounded;
    _NoteLowWater(pHeap);
    return reinterpret_cast<void*>(uBlock);
}

void* Mem_AllocFromEndOfAHeap(Mem_tHeap* pHeap, const char* pBlockName, size_t uSize)
{
    uintptr_t uRounded = 0;
    if (!_RoundSize(pHeap, uSize, &uRounded) || uRounded > Mem_AHeapAvailableBytes(pHeap))
    {
        return _Refuse(pHeap, pBlockName, uSize);
    }
    // The lowered end is itself the block's address: with the end at 0x2000 and 16-byte alignment,
    // 40 bytes take 48 and the block starts at 0x1FD0.
    pHeap->heapCurrent.u32End -= uRounded;
    _NoteLowWater(pHeap);
    return reinterpret_cast<void*>(pHeap->heapCurrent.u32End);
}

int Mem_PushAHeap(Mem_tHeap* pHeap)
{
    if (pHeap->s8StackIndex >= MEM_HEAP_MARKS)
    {
        DIAG("heap %s: mark refused: all %d marks are in use", _Name(pHeap->ps8Name),
             MEM_HEAP_MARKS);
        return -1;
    }
    // Both bounds are saved, so one mark covers allocations from either end.
    int iSlot = pHeap->s8StackIndex++;
    pHeap->as8HeapSave[iSlot] = pHeap->heapCurrent;
    return iSlot;
}

int Mem_PopAHeap(Mem_tHeap* pHeap)
{
    const int iSlot = _PopMark(pHeap);
    if (iSlot < 0)
    {
        return -1;
    }
    // Releases everything taken from both ends since the mark. The alignment is not part of a
    // mark, so a later change to it remains.
    pHeap->heapCurrent = pHeap->as8HeapSave[iSlot];
    return iSlot;
}

// Releases only what was taken from the end since the mark; blocks taken from the start are kept.
int Mem_PopAHeapEnd(Mem_tHeap* pHeap)
{
    const int iSlot = _PopMark(pHeap);
    if (iSlot < 0)
    {
        return -1;
    }
    // The start may have passed the saved end meanwhile only if the end was raised by an
    // earlier pop; never let the free range invert.
    uintptr_t uEnd = pHeap->as8HeapSave[iSlot].u32End;
    pHeap->heapCurrent.u32End =
        uEnd >= pHeap->heapCurrent.u32Start ? uEnd : pHeap->heapCurrent.u32Start;
    return iSlot;
}

// Numbered slots share their array with the pushed marks, and saving does not change the stack
// index. A later push that reaches the same slot overwrites it, so the two uses must be kept
// apart.
int Mem_SaveAHeap(Mem_tHeap* pHeap, int iSlot)
{
    if (!_SlotValid(pHeap, iSlot, "save"))
    {
        return -1;
    }
    pHeap->as8HeapSave[iSlot] = pHeap->heapCurrent;
    return iSlot;
}

int Mem_RestoreAHeap(Mem_tHeap* pHeap, int iSlot)
{
    if (!_SlotValid(pHeap, iSlot, "restore"))
    {
        return -1;
    }
    // The slot is not consumed, so the same mark can be restored repeatedly.
    pHeap->heapCurrent = pHeap->as8HeapSave[iSlot];
    return iSlot;
}

int Mem_RestoreAHeapEnd(Mem_tHeap* pHeap, int iSlot)
{
    if (!_SlotValid(pHeap, iSlot, "restore"))
    {
        return -1;
    }
    uintptr_t uEnd = pHeap->as8HeapSave[iSlot].u32End;
    pHeap->heapCurrent.u32End =
        uEnd >= pHeap->heapCurrent.u32Start ? uEnd : pHeap->heapCurrent.u32Start;
    return iSlot;
}

size_t Mem_AHeapAvailableBytes(const Mem_tHeap* pHeap)
{
    // Relies on the end never lying below the start, since the subtraction is unsigned.
    return size_t(pHeap->heapCurrent.u32End - pHeap->heapCurrent.u32Start);
}

void Mem_SetActiveHeap(Mem_tHeap* pHeap)
{
    Mem_pActiveHeap = pHeap;
}

void* Mem_Alloc(const char* pBlockName, size_t uSize)
{
    if (Mem_pActiveHeap == nullptr)
    {
        DIAG("no active heap for block %s of %zu bytes", _Name(pBlockName), uSize);
        return nullptr;
    }
    return Mem_AllocInAHeap(Mem_pActiveHeap, pBlockName, uSize);
}

void* Mem_AllocEnd(const char* pBlockName, size_t uSize)
{
    if (Mem_pActiveHeap == nullptr)
    {
        DIAG("no active heap for block %s of %zu bytes", _Name(pBlockName), uSize);
        return nullptr;
    }
    return Mem_AllocFromEndOfAHeap(Mem_pActiveHeap, pBlockName, uSize);
}

int Mem_PushHeapFunc()
{
    if (Mem_pActiveHeap == nullptr)
    {
        DIAG("mark refused: no active heap");
        return -1;
    }
    return Mem_PushAHeap(Mem_pActiveHeap);
}

// The argument is ignored: the newest mark is popped whatever number is passed.
int Mem_PopHeapFunc(int)
{
    if (Mem_pActiveHeap == nullptr)
    {
        DIAG("pop refused: no active heap");
        return -1;
    }
    return Mem_PopAHeap(Mem_pActiveHeap);
}

int Mem_PopHeapEnd(int)
{
    if (Mem_pActiveHeap == nullptr)
    {
        DIAG("pop refused: no active heap");
        return -1;
    }
    return Mem_PopAHeapEnd(Mem_pActiveHeap);
}

int Mem_SetHeapAlign(int iAlign)
{
    // There is no failure answer here, so an active heap is a precondition.
    assert(Mem_pActiveHeap != nullptr);
    return Mem_SetAHeapAlign(Mem_pActiveHeap, iAlign);
}

size_t Mem_HeapAvailableBytes()
{
    // 0 means either a full heap or no active heap.
    return Mem_pActiveHeap != nullptr ? Mem_AHeapAvailableBytes(Mem_pActiveHeap) : 0;
}

// ---- Block pool ----

namespace
{
// There is one pool in the system, sized by its first initialisation.
Mem_tPoolDescriptor* _pPoolControl = nullptr;
uint8_t* _pPoolContents = nullptr;
// Fixed by the first successful allocation; later initialisations must fit within it.
size_t _uPoolContentsSize = 0;
}  // namespace

int Mem_StaticPoolInit(uint32_t u32BlockSize, uint32_t u32BlockCount, Mem_tPoolDescriptor** ppOut)
{
    // Widened before multiplying, as 65536 blocks of 65536 bytes would wrap to 0 in 32 bits.
    uint64_t u64Blocks = uint64_t(u32BlockSize) * u32BlockCount;
    if (ppOut == nullptr || u64Blocks == 0)
    {
        return 0;
    }
    // One bit per block, with the storage padded to 4 bytes ahead of the blocks. For 100 blocks of
    // 32 bytes the bitmap needs 13 bytes, takes 16, and the contents come to 3216.
    uint32_t u32BitmapBytes = (u32BlockCount + 7) / 8;
    uint64_t u64BitmapStorage = (uint64_t(u32BitmapBytes) + 3) & ~uint64_t(3);
    uint64_t u64Contents = u64BitmapStorage + u64Blocks;
    if (u64Contents > SIZE_MAX)
    {
        DIAG("pool of %u blocks of %u bytes is too large", u32BlockCount, u32BlockSize);
        return 0;
    }

    // Only the first call allocates. Later calls lay the new block size and count over the same
    // storage, which invalidates blocks still held from before.
    if (_pPoolControl == nullptr)
    {
        _pPoolControl = static_cast<Mem_tPoolDescriptor*>(
            Mem_Alloc("Memory Pool Control Block", sizeof(Mem_tPoolDescriptor)));
        if (_pPoolControl == nullptr)
        {
            return 0;
        }
        _pPoolContents =
            static_cast<uint8_t*>(Mem_Alloc("Memory Pool Contents", size_t(u64Contents)));
        _uPoolContentsSize = _pPoolContents != nullptr ? size_t(u64Contents) : 0;
    }
    else if (_pPoolContents != nullptr && u64Contents > _uPoolContentsSize)
    {
        DIAG("pool of %u blocks of %u bytes needs %llu bytes; the pool holds %zu", u32BlockCount,
             u32BlockSize, (unsigned long long)u64Contents, _uPoolContentsSize);
        return 0;
    }

    Mem_tPoolDescriptor* pPool = _pPoolControl;
    std::memcpy(pPool->u8Signature, "MDSC", 4);
    pPool->pu8Allocators = _pPoolContents;
    pPool->pMemBlock = _pPoolContents != nullptr ? _pPoolContents + u64BitmapStorage : nullptr;
    pPool->pMemBlockEnd = pPool->pMemBlock != nullptr ? pPool->pMemBlock + u64Blocks : nullptr;
    pPool->u32AllocatorCount = u32BitmapBytes;
    pPool->u32BlockSize = u32BlockSize;
    pPool->u32CurrentAllocations = 0;
    pPool->u32MaxAllocations = 0;
    // If the contents could not be allocated, the control block remains and further calls also end
    // here until Mem_StaticPoolForget is called.
    if (_pPoolContents == nullptr)
    {
        return 0;
    }
    std::memset(pPool->pu8Allocators, 0, u32BitmapBytes);
    *ppOut = pPool;
    return 1;
}

// Takes the free block with the lowest index, scanning the bitmap from the top bit of each byte
// down. The contents are not cleared.
void* Mem_PoolAlloc(Mem_tPoolDescriptor* pPool)
{
    if (pPool == nullptr || pPool->u32BlockSize == 0)
    {
        return nullptr;
    }
    size_t uCount = size_t(pPool->pMemBlockEnd - pPool->pMemBlock) / pPool->u32BlockSize;
    for (uint32_t i = 0; i < pPool->u32AllocatorCount; ++i)
    {
        uint8_t u8Bits = pPool->pu8Allocators[i];
        if (u8Bits == 0xFF)
        {
            continue;
        }
        int j = 0;
        // Stops within the byte, since 0xFF was skipped above. For 0xE0 in byte 1, j is 3 and the
        // index 11.
        while ((u8Bits & (0x80 >> j)) != 0)
        {
            ++j;
        }
        size_t uIndex = size_t(i) * 8 + size_t(j);
        // The last byte can have spare bits: 13 blocks use 2 bytes, so an index of 13 means the
        // pool is full.
        if (uIndex >= uCount)
        {
            return nullptr;  // only bits past the last block are clear
        }
        pPool->pu8Allocators[i] = uint8_t(u8Bits | (0x80 >> j));
        ++pPool->u32CurrentAllocations;
        if (pPool->u32CurrentAllocations > pPool->u32MaxAllocations)
        {
            pPool->u32MaxAllocations = pPool->u32CurrentAllocations;
        }
        return pPool->pMemBlock + uIndex * pPool->u32BlockSize;
    }
    return nullptr;
}

void Mem_PoolFree(Mem_tPoolDescriptor* pPool, void* pBlock)
{
    if (pPool == nullptr || pPool->u32BlockSize == 0)
    {
        return;
    }
    // Compared as integers because pBlock may point outside the pool, where ordering raw pointers
    // has no defined meaning.
    uintptr_t uBlock = reinterpret_cast<uintptr_t>(pBlock);
    uintptr_t uFirst = reinterpret_cast<uintptr_t>(pPool->pMemBlock);
    uintptr_t uEnd = reinterpret_cast<uintptr_t>(pPool->pMemBlockEnd);
    // The remainder test turns away pointers into the middle of a block.
    if (uBlock < uFirst || uBlock >= uEnd || (uBlock - uFirst) % pPool->u32BlockSize != 0)
    {
        DIAG("pool free of %p ignored: not a block of the pool", pBlock);
        return;
    }
    size_t uIndex = (uBlock - uFirst) / pPool->u32BlockSize;
    // Mirrors the bit order of Mem_PoolAlloc: block 11 is bit 0x10 of byte 1.
    uint8_t u8Bit = uint8_t(0x80 >> (uIndex % 8));
    uint8_t& u8Byte = pPool->pu8Allocators[uIndex / 8];
    // Freeing a block twice would otherwise lower the allocation count a second time.
    if ((u8Byte & u8Bit) == 0)
    {
        DIAG("pool free of block %zu ignored: it is not in use", uIndex);
        return;
    }
    u8Byte = uint8_t(u8Byte & ~u8Bit);
    --pPool->u32CurrentAllocations;
}

// Releases nothing, because the storage belongs to the heap it came from. Call it when that heap
// memory is given up, so that the next initialisation allocates afresh instead of reusing old
// pointers.
void Mem_StaticPoolForget()
{
    _pPoolControl = nullptr;
    _pPoolContents = nullptr;
    _uPoolContentsSize = 0;
}
