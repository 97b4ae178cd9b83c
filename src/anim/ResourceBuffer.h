#pragma once
// A resource buffer: one fixed block handed out as variable-size entries, each counted by its
// users and given back to the free space only when nobody uses it any more, so decoded or loaded
// data can stay after its last user leaves and be reused if asked for again. When room runs out
// unused entries are reclaimed (their owners are told) and free neighbours merge.
//
// Every entry has a 32-byte header directly in front of its data; the data address identifies
// the entry to callers. Invariants: the entries tile the block in address order without gaps; a
// free entry's data is filled with 0xFF, a newly handed-out entry's with 0xAA; a used entry stays
// in the used list until it is freed or reclaimed, whatever its use count.
//
// On a 64-bit host the header keeps its 32 bytes (the buffer sizes of the animation system count
// them) by linking entries with 32-bit offsets from the block's start instead of addresses.

#include <cstdint>

constexpr uint32_t RESOURCEBUFFER_NO_ENTRY = 0xFFFFFFFFu;
constexpr uint16_t RESOURCEBUFFER_TYPE_FREE = 1;
constexpr uint16_t RESOURCEBUFFER_TYPE_USED = 2;
constexpr uint32_t RESOURCEBUFFER_HEADER_BYTES = 32;

// Offsets of the neighbouring entries' headers, RESOURCEBUFFER_NO_ENTRY at either end.
struct ResourceBuffer_Link
{
    uint32_t u32Prev;
    uint32_t u32Next;
};

// Entries sit on the buffer's alignment (4 for the animation buffers), so the header asks for no
// more than 4 bytes although it holds an owner pointer.
#pragma pack(push, 4)
struct ResourceBuffer_Entry
{
    ResourceBuffer_Link LinkEntry;  // all entries, in address order
    ResourceBuffer_Link LinkType;   // the free list or the used list
    void* pOwner;                   // null for a free entry
    uint32_t u32DataSize;           // bytes of data after the header
    uint16_t u16Type;               // RESOURCEBUFFER_TYPE_FREE or _USED
    uint16_t u16UseCount;           // users of a used entry
};
#pragma pack(pop)
static_assert(sizeof(ResourceBuffer_Entry) == RESOURCEBUFFER_HEADER_BYTES);

struct ResourceBuffer_ListRoot
{
    uint32_t u32Head;
    uint32_t u32Tail;
    uint32_t u32Count;
};

// Told when a used entry is taken back: its owner and data address.
using ResourceBuffer_tRemoveCallback = void (*)(void* pOwner, void* pData);

struct ResourceBuffer_ResourceBuffer
{
    int8_t* ps8ResourceBuffer;
    uint32_t u32ResourceBufferSize;
    ResourceBuffer_ListRoot ResourceEntryList;      // all entries in address order
    ResourceBuffer_ListRoot ResourceEntryListFree;  // free entries
    ResourceBuffer_ListRoot ResourceEntryListUsed;  // used entries, in order of handing out
    ResourceBuffer_tRemoveCallback pFuncResourceRemoveEntryCallback;
    int16_t s16Align;            // alignment - 1; request sizes are rounded up to it
    int8_t* pResourceBufferEnd;  // block end minus 32
};

// Makes the whole block one free entry filled with 0xFF. The alignment (of entry headers and
// sizes) is a power of two up to 16,384; the block starts aligned to it and is larger than one
// header. Answers false, leaving the buffer without entries, otherwise.
[[nodiscard]] bool ResourceBuffer_Init(ResourceBuffer_ResourceBuffer* buffer,
                                       int8_t* a_ps8ResourceBufferMemoryBlock,
                                       uint32_t a_u32MemoryBufferSizeBytes, uint32_t a_u32HeapAlign,
                                       ResourceBuffer_tRemoveCallback a_pFuncCallbackRemove);
// The same single free entry, without telling owners and without the fill.
void ResourceBuffer_Abort(ResourceBuffer_ResourceBuffer* buffer);
// Tells the owner of every used entry, sets each use count to 0, then aborts.
void ResourceBuffer_Destroy(ResourceBuffer_ResourceBuffer* buffer);

// The data of a new used entry of at least the request (rounded up to the alignment), owned by
// a_pOwner, with one user and filled with 0xAA; cut from the end of the first free entry large
// enough, reclaiming unused entries when none is. Null when there is no room even then (the
// caller refuses what it wanted the room for).
[[nodiscard]] void* ResourceBuffer_GetResourceMemory(ResourceBuffer_ResourceBuffer* buffer,
                                                     void* a_pOwner,
                                                     uint32_t a_u32DataBufferSizeRequest);
// The first free entry in free-list order with at least u32Size data bytes, or null.
ResourceBuffer_Entry* ResourceBuffer_pFindFreeEntryBySize(ResourceBuffer_ResourceBuffer* buffer,
                                                          uint32_t u32Size);
// That entry, or else the result of reclaiming for that size.
ResourceBuffer_Entry* ResourceBuffer_FindUnusedEntryBySize(ResourceBuffer_ResourceBuffer* buffer,
                                                           uint32_t u32Size);
// Frees used entries without users, oldest first, until a free entry of at least the size
// results (answered at once); with a size of 0 or less frees them all and answers null.
ResourceBuffer_Entry* ResourceBuffer_ReclaimUnusedEntries(ResourceBuffer_ResourceBuffer* buffer,
                                                          int a_s32MinReclamationSize);
// Frees the entry of that data when its use count is 0 (telling its owner, merging it with free
// neighbours); otherwise does nothing. An address that is no used entry's data is refused with a
// diagnostic.
void ResourceBuffer_FreeUnusedEntry(ResourceBuffer_ResourceBuffer* buffer,
                                    int8_t* a_pResourceMemory);

// Use counts of an entry's data. A count never wraps: incrementing 0xFFFF or decrementing 0
// leaves it with a diagnostic (a wrapped count would pin the entry or free it under its users).
void ResourceBuffer_IncrementUserCount(void* pData);
void ResourceBuffer_DecrementUserCount(void* pData);
uint16_t ResourceBuffer_GetUserCount(const void* pData);
void ResourceBuffer_ResourceEntrySetOwner(void* pData, void* a_pOwner);
// Fills the entry's u32DataSize data bytes with the byte.
void ResourceBuffer_MemFill(ResourceBuffer_Entry* pEntry, int iByte);

// The header in front of an entry's data, and the data behind a header.
ResourceBuffer_Entry* ResourceBuffer_pGetEntry(const void* pData);
int8_t* ResourceBuffer_pGetData(ResourceBuffer_Entry* pEntry);
// The entry at an offset from the block's start (null for RESOURCEBUFFER_NO_ENTRY).
ResourceBuffer_Entry* ResourceBuffer_pEntryAt(const ResourceBuffer_ResourceBuffer* buffer,
                                              uint32_t u32Offset);
