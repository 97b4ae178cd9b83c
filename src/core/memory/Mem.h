#pragma once
// Linear heaps and the block pool.
//
// A heap is a fixed address range handed out from its start upward and from its end downward,
// with sizes rounded up to the heap's alignment, and released in phases by returning to a
// saved mark (a stack of 16). Addresses are host addresses held as uintptr_t. An allocation
// that does not fit is reported with the heap's and the block's names and answers null: nothing
// is ever handed out past the heap. One heap is active at a time (the system heap "DRAM" for the
// whole run); the short calls use it.
//
// The block pool is the one fixed-size pool with an allocation bitmap ("MDSC" descriptor), for
// the one user that frees blocks individually.

#include <cstddef>
#include <cstdint>

// The free range is [u32Start, u32End). The names are the console's (32-bit addresses there);
// here they hold host addresses.
struct Mem_tHeapStartEnd
{
    uintptr_t u32Start;
    uintptr_t u32End;
};

constexpr int MEM_HEAP_MARKS = 16;

// Lives from Mem_InitAHeap for the rest of the run; Mem_ResetAHeap empties it.
struct Mem_tHeap
{
    Mem_tHeapStartEnd heapCurrent;   // the current free range
    Mem_tHeapStartEnd heapOriginal;  // the whole range given at creation
    const char* ps8Name;             // diagnostics only
    int16_t s16Align;                // alignment - 1 (alignment 128 is stored as 127)
    int8_t bDebugPrint;              // no visible effect
    int8_t s8StackIndex;             // saved marks, 0..16
    Mem_tHeapStartEnd as8HeapSave[MEM_HEAP_MARKS];
    uintptr_t u32LowWaterMark;  // fewest free bytes seen after any allocation
};

extern Mem_tHeap* Mem_pActiveHeap;  // null until initialise makes the system heap active

// ---- A given heap ----

// [start, start + length) with a power-of-two alignment; low-water mark = length rounded up.
void Mem_InitAHeap(Mem_tHeap* pHeap, const char* pName, uintptr_t uStart, size_t uLength,
                   int iAlign, int bDebugPrint);
// Back to the whole range with no saved marks (alignment re-applied).
void Mem_ResetAHeap(Mem_tHeap* pHeap);
// Stores a new power-of-two alignment, rounds the start up and the end down to it; answers the
// previous alignment minus one (pass the answer + 1 to restore it).
int Mem_SetAHeapAlign(Mem_tHeap* pHeap, int iAlign);
void Mem_SetAHeapDebugPrint(Mem_tHeap* pHeap, int bDebugPrint);

// From the start / from the end, size rounded up to the alignment. Answers the block, or null
// (with a diagnostic naming heap and block) when it does not fit. Size 0 answers the current
// start (end) and allocates nothing.
[[nodiscard]] void* Mem_AllocInAHeap(Mem_tHeap* pHeap, const char* pBlockName, size_t uSize);
[[nodiscard]] void* Mem_AllocFromEndOfAHeap(Mem_tHeap* pHeap, const char* pBlockName, size_t uSize);

// Saves {start, end} in the next mark; answers its index (0 for the first), or -1 with a
// diagnostic when 16 marks are already saved.
int Mem_PushAHeap(Mem_tHeap* pHeap);
// Removes the top mark and restores both ends (Pop) or only the end (PopEnd: allocations from
// the start made since stay). Answer the index of the mark taken, or -1 with a diagnostic when
// there is none.
int Mem_PopAHeap(Mem_tHeap* pHeap);
int Mem_PopAHeapEnd(Mem_tHeap* pHeap);
// Slot-addressed forms under push and pop (no change to the mark count). Answer the slot, or -1
// with a diagnostic for a slot outside 0..15.
int Mem_SaveAHeap(Mem_tHeap* pHeap, int iSlot);
int Mem_RestoreAHeap(Mem_tHeap* pHeap, int iSlot);
int Mem_RestoreAHeapEnd(Mem_tHeap* pHeap, int iSlot);

// u32End - u32Start.
size_t Mem_AHeapAvailableBytes(const Mem_tHeap* pHeap);

// ---- The active heap (each forwards with Mem_pActiveHeap) ----

void Mem_SetActiveHeap(Mem_tHeap* pHeap);
[[nodiscard]] void* Mem_Alloc(const char* pBlockName, size_t uSize);
[[nodiscard]] void* Mem_AllocEnd(const char* pBlockName, size_t uSize);
int Mem_PushHeapFunc();
// The slot is not used: a pop always takes the top mark.
int Mem_PopHeapFunc(int iSlot);
int Mem_PopHeapEnd(int iSlot);
int Mem_SetHeapAlign(int iAlign);
// 0 while no heap is active.
size_t Mem_HeapAvailableBytes();

// ---- Block pool ----

struct Mem_tPoolDescriptor
{
    uint8_t u8Signature[4];      // "MDSC"
    uint32_t u32AllocatorCount;  // bitmap bytes = ceiling(count / 8), at least 1
    uint32_t u32BlockSize;
    uint32_t u32CurrentAllocations;
    uint32_t u32MaxAllocations;  // most blocks ever in use at once
    uint8_t* pu8Allocators;      // bitmap: block 8i+j in use when bit (0x80 >> j) of byte i
    uint8_t* pMemBlock;          // first block
    uint8_t* pMemBlockEnd;       // end of the blocks
};

// Sets the pool up for count blocks of a size from the active heap (the first call takes the
// memory; a later call reuses it and is refused when it needs more than the first took). Answers
// 1 and stores the descriptor, or 0.
[[nodiscard]] int Mem_StaticPoolInit(uint32_t u32BlockSize, uint32_t u32BlockCount,
                                     Mem_tPoolDescriptor** ppOut);
// A free block (lowest first), or null when the descriptor is null or every block is in use.
[[nodiscard]] void* Mem_PoolAlloc(Mem_tPoolDescriptor* pPool);
// Marks the block free; a null descriptor, an address that is not a block of the pool, or a
// block not in use is ignored (the last two with a diagnostic).
void Mem_PoolFree(Mem_tPoolDescriptor* pPool, void* pBlock);
// Forgets the pool's memory so the next Mem_StaticPoolInit takes it afresh (tests, restarts).
void Mem_StaticPoolForget();
