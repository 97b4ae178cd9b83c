/*
 * Runs a small heap inside one block supplied by the caller. The block is a gapless chain of
 * entries, each a header followed by its data, held in address order on one list and also on
 * either the free or the used list. ResourceBuffer_GetResourceMemory hands out data with a use
 * count of 1; dropping the count to 0 only makes the entry reclaimable. It is really freed when a
 * later request finds no room, or by an explicit reclaim or free call, and then merges with free
 * neighbours. The removal callback tells the owner before the data goes.
 */
#include "src/anim/ResourceBuffer.h"

#include <climits>
#include <cstring>

#include "platform/kernel/Diag.h"

using _tLinkMember = ResourceBuffer_Link ResourceBuffer_Entry::*;

// Plain pointer arithmetic with no check: pData must be the exact data address of an entry, not a
// pointer into the middle of it.
ResourceBuffer_Entry* ResourceBuffer_pGetEntry(const void* pData)
{
    return reinterpret_cast<ResourceBuffer_Entry*>(
        const_cast<int8_t*>(static_cast<const int8_t*>(pData)) - RESOURCEBUFFER_HEADER_BYTES);
}

int8_t* ResourceBuffer_pGetData(ResourceBuffer_Entry* pEntry)
{
    return reinterpret_cast<int8_t*>(pEntry) + RESOURCEBUFFER_HEADER_BYTES;
}

ResourceBuffer_Entry* ResourceBuffer_pEntryAt(const ResourceBuffer_ResourceBuffer* buffer,
                                              uint32_t u32Offset)
{
    // The no-entry mark becomes null, which is what ends the list walks. Other offsets are not
    // range-checked.
    if (u32Offset == RESOURCEBUFFER_NO_ENTRY)
    {
        return nullptr;
    }
    return reinterpret_cast<ResourceBuffer_Entry*>(buffer->ps8ResourceBuffer + u32Offset);
}

// Inverse of ResourceBuffer_pEntryAt; the entry must lie in this buffer's block.
static uint32_t _Offset(const ResourceBuffer_ResourceBuffer* buffer,
                        const ResourceBuffer_Entry* pEntry)
{
    return static_cast<uint32_t>(reinterpret_cast<const int8_t*>(pEntry) -
                                 buffer->ps8ResourceBuffer);
}

// ---- Offset-linked lists ----

static void _InitRoot(ResourceBuffer_ListRoot* root)
{
    root->u32Head = RESOURCEBUFFER_NO_ENTRY;
    root->u32Tail = RESOURCEBUFFER_NO_ENTRY;
    root->u32Count = 0;
}

// Inserts pEntry after pAt (at the head when pAt is null).
static void _AddAfter(ResourceBuffer_ResourceBuffer* buffer, ResourceBuffer_ListRoot* root,
                      _tLinkMember link, ResourceBuffer_Entry* pAt, ResourceBuffer_Entry* pEntry)
{
    // The link argument selects which of the entry's two links is threaded, so one routine serves
    // all three lists. Inserting offset 256 after 0 in the list 0, 512 sets its links to 0 and
    // 512, then points both neighbours at 256.
    const uint32_t u32Self = _Offset(buffer, pEntry);
    const uint32_t u32Prev = pAt != nullptr ? _Offset(buffer, pAt) : RESOURCEBUFFER_NO_ENTRY;
    // The old successor is read before pAt's link is overwritten below; afterwards it would be
    // lost.
    const uint32_t u32Next = pAt != nullptr ? (pAt->*link).u32Next : root->u32Head;
    (pEntry->*link).u32Prev = u32Prev;
    (pEntry->*link).u32Next = u32Next;
    if (pAt != nullptr)
    {
        (pAt->*link).u32Next = u32Self;
    }
    else
    {
        root->u32Head = u32Self;
    }
    if (u32Next != RESOURCEBUFFER_NO_ENTRY)
    {
        (ResourceBuffer_pEntryAt(buffer, u32Next)->*link).u32Prev = u32Self;
    }
    else
    {
        root->u32Tail = u32Self;
    }
    ++root->u32Count;
}

static void _AddToTail(ResourceBuffer_ResourceBuffer* buffer, ResourceBuffer_ListRoot* root,
                       _tLinkMember link, ResourceBuffer_Entry* pEntry)
{
    // In an empty list the tail is the no-entry mark, so pAt is null and the entry becomes both
    // head and tail.
    _AddAfter(buffer, root, link, ResourceBuffer_pEntryAt(buffer, root->u32Tail), pEntry);
}

static void _Remove(ResourceBuffer_ResourceBuffer* buffer, ResourceBuffer_ListRoot* root,
                    _tLinkMember link, ResourceBuffer_Entry* pEntry)
{
    // The entry must be on this list, as nothing here checks it. Its links are cleared at the end,
    // so a walk that removes entries has to fetch the next one beforehand.
    const ResourceBuffer_Link l = pEntry->*link;
    if (l.u32Prev != RESOURCEBUFFER_NO_ENTRY)
    {
        (ResourceBuffer_pEntryAt(buffer, l.u32Prev)->*link).u32Next = l.u32Next;
    }
    else
    {
        root->u32Head = l.u32Next;
    }
    if (l.u32Next != RESOURCEBUFFER_NO_ENTRY)
    {
        (ResourceBuffer_pEntryAt(buffer, l.u32Next)->*link).u32Prev = l.u32Prev;
    }
    else
    {
        root->u32Tail = l.u32Prev;
    }
    (pEntry->*link).u32Prev = RESOURCEBUFFER_NO_ENTRY;
    (pEntry->*link).u32Next = RESOURCEBUFFER_NO_ENTRY;
    --root->u32Count;
}

// ---- Set-up ----

static void _MakeSingleFreeEntry(ResourceBuffer_ResourceBuffer* buffer)
{
    // Forgets whatever entries existed, without callbacks. A buffer with no block ends up with
    // three empty lists.
    _InitRoot(&buffer->ResourceEntryList);
    _InitRoot(&buffer->ResourceEntryListFree);
    _InitRoot(&buffer->ResourceEntryListUsed);
    if (buffer->ps8ResourceBuffer == nullptr)
    {
        return;
    }
    auto* pEntry = reinterpret_cast<ResourceBuffer_Entry*>(buffer->ps8ResourceBuffer);
    pEntry->pOwner = nullptr;
    // One header is paid for out of the block; the rest is data.
    pEntry->u32DataSize = buffer->u32ResourceBufferSize - RESOURCEBUFFER_HEADER_BYTES;
    pEntry->u16Type = RESOURCEBUFFER_TYPE_FREE;
    pEntry->u16UseCount = 0;
    _AddToTail(buffer, &buffer->ResourceEntryList, &ResourceBuffer_Entry::LinkEntry, pEntry);
    _AddToTail(buffer, &buffer->ResourceEntryListFree, &ResourceBuffer_Entry::LinkType, pEntry);
}

bool ResourceBuffer_Init(ResourceBuffer_ResourceBuffer* buffer,
                         int8_t* a_ps8ResourceBufferMemoryBlock,
                         uint32_t a_u32MemoryBufferSizeBytes, uint32_t a_u32HeapAlign,
                         ResourceBuffer_tRemoveCallback a_pFuncCallbackRemove)
{
    // Clearing first gives a refused buffer a null block and a size of 0.
    std::memset(buffer, 0, sizeof(*buffer));
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 48 & 47 is 32.
    const bool bAlignOk = a_u32HeapAlign != 0 && (a_u32HeapAlign & (a_u32HeapAlign - 1)) == 0 &&
                          a_u32HeapAlign <= 16384;
    if (a_ps8ResourceBufferMemoryBlock == nullptr || !bAlignOk ||
        a_u32MemoryBufferSizeBytes <= RESOURCEBUFFER_HEADER_BYTES ||
        reinterpret_cast<uintptr_t>(a_ps8ResourceBufferMemoryBlock) % a_u32HeapAlign != 0)
    {
        DIAG("resource buffer refused: block %p of %u bytes, alignment %u",
             static_cast<void*>(a_ps8ResourceBufferMemoryBlock), a_u32MemoryBufferSizeBytes,
             a_u32HeapAlign);
        // The lists are left properly empty, and with size 0 each later request is turned down, so
        // a refused buffer can still be passed to the other calls.
        _MakeSingleFreeEntry(buffer);
        return false;
    }
    buffer->ps8ResourceBuffer = a_ps8ResourceBufferMemoryBlock;
    buffer->u32ResourceBufferSize = a_u32MemoryBufferSizeBytes;
    // Stored as a mask, so an alignment of 64 is kept as 63.
    buffer->s16Align = static_cast<int16_t>(a_u32HeapAlign - 1);
    buffer->pFuncResourceRemoveEntryCallback = a_pFuncCallbackRemove;
    // The last address at which a whole header still fits, not the end of the block.
    buffer->pResourceBufferEnd =
        a_ps8ResourceBufferMemoryBlock + a_u32MemoryBufferSizeBytes - RESOURCEBUFFER_HEADER_BYTES;
    _MakeSingleFreeEntry(buffer);
    // Free data is filled with 0xFF and handed-out data with 0xAA, which tells them apart in a
    // memory dump.
    ResourceBuffer_MemFill(ResourceBuffer_pEntryAt(buffer, 0), 0xFF);
    return true;
}

// Drops all entries at once without telling their owners; data pointers handed out earlier no
// longer belong to an entry.
void ResourceBuffer_Abort(ResourceBuffer_ResourceBuffer* buffer)
{
    _MakeSingleFreeEntry(buffer);
}

void ResourceBuffer_Destroy(ResourceBuffer_ResourceBuffer* buffer)
{
    // Used entries are reported whatever their count. The next link is read after the callback, so
    // the callback must not change the used list. The block itself stays with the caller and the
    // buffer can be filled again.
    for (ResourceBuffer_Entry* pEntry =
             ResourceBuffer_pEntryAt(buffer, buffer->ResourceEntryListUsed.u32Head);
         pEntry != nullptr; pEntry = ResourceBuffer_pEntryAt(buffer, pEntry->LinkType.u32Next))
    {
        if (buffer->pFuncResourceRemoveEntryCallback != nullptr)
        {
            buffer->pFuncResourceRemoveEntryCallback(pEntry->pOwner,
                                                     ResourceBuffer_pGetData(pEntry));
        }
        pEntry->u16UseCount = 0;
    }
    ResourceBuffer_Abort(buffer);
}

// ---- Handing out and taking back ----

ResourceBuffer_Entry* ResourceBuffer_pFindFreeEntryBySize(ResourceBuffer_ResourceBuffer* buffer,
                                                          uint32_t u32Size)
{
    // First fit in list order, which is roughly the order of freeing and not that of address or
    // size.
    for (ResourceBuffer_Entry* pEntry =
             ResourceBuffer_pEntryAt(buffer, buffer->ResourceEntryListFree.u32Head);
         pEntry != nullptr; pEntry = ResourceBuffer_pEntryAt(buffer, pEntry->LinkType.u32Next))
    {
        if (pEntry->u32DataSize >= u32Size)
        {
            return pEntry;
        }
    }
    return nullptr;
}

ResourceBuffer_Entry* ResourceBuffer_FindUnusedEntryBySize(ResourceBuffer_ResourceBuffer* buffer,
                                                           uint32_t u32Size)
{
    // Free space is tried first, so entries without users keep their contents until room is
    // needed.
    ResourceBuffer_Entry* pEntry = ResourceBuffer_pFindFreeEntryBySize(buffer, u32Size);
    // Reclaiming takes a signed size and reads 0 or less as a wish to free all unused entries, so
    // sizes that would turn into that stop here, with or without a find.
    if (pEntry != nullptr || u32Size == 0 || u32Size > static_cast<uint32_t>(INT_MAX))
    {
        return pEntry;
    }
    return ResourceBuffer_ReclaimUnusedEntries(buffer, static_cast<int>(u32Size));
}

// Frees a used entry (whatever its count) and merges it with free neighbours; answers the free
// entry that holds it afterwards. Merged-in bytes that were headers get the free fill; the rest
// was filled already.
static ResourceBuffer_Entry* _FreeEntry(ResourceBuffer_ResourceBuffer* buffer,
                                        ResourceBuffer_Entry* pEntry)
{
    // The callback comes first, while owner and data are still intact.
    if (buffer->pFuncResourceRemoveEntryCallback != nullptr)
    {
        buffer->pFuncResourceRemoveEntryCallback(pEntry->pOwner, ResourceBuffer_pGetData(pEntry));
    }
    _Remove(buffer, &buffer->ResourceEntryListUsed, &ResourceBuffer_Entry::LinkType, pEntry);
    pEntry->u16Type = RESOURCEBUFFER_TYPE_FREE;
    pEntry->pOwner = nullptr;
    pEntry->u16UseCount = 0;
    // The fill relies on the entry's own size, so it happens before merging enlarges it.
    ResourceBuffer_MemFill(pEntry, 0xFF);
    _AddToTail(buffer, &buffer->ResourceEntryListFree, &ResourceBuffer_Entry::LinkType, pEntry);

    ResourceBuffer_Entry* pNext = ResourceBuffer_pEntryAt(buffer, pEntry->LinkEntry.u32Next);
    if (pNext != nullptr && pNext->u16Type == RESOURCEBUFFER_TYPE_FREE)
    {
        _Remove(buffer, &buffer->ResourceEntryListFree, &ResourceBuffer_Entry::LinkType, pNext);
        _Remove(buffer, &buffer->ResourceEntryList, &ResourceBuffer_Entry::LinkEntry, pNext);
        // The neighbour's header turns into data too: with a 64-byte header, 200 and 300 bytes
        // become 564. This holds because an entry's data ends exactly where the next header
        // starts.
        pEntry->u32DataSize += pNext->u32DataSize + RESOURCEBUFFER_HEADER_BYTES;
        // Only after both removals, since they read the links stored in this header.
        std::memset(pNext, 0xFF, RESOURCEBUFFER_HEADER_BYTES);
    }
    ResourceBuffer_Entry* pPrev = ResourceBuffer_pEntryAt(buffer, pEntry->LinkEntry.u32Prev);
    if (pPrev != nullptr && pPrev->u16Type == RESOURCEBUFFER_TYPE_FREE)
    {
        // The entry may have swallowed its successor already, so up to three become one and no two
        // free entries stay side by side. From here on the entry's own header is gone and only
        // pPrev may be used.
        _Remove(buffer, &buffer->ResourceEntryListFree, &ResourceBuffer_Entry::LinkType, pEntry);
        _Remove(buffer, &buffer->ResourceEntryList, &ResourceBuffer_Entry::LinkEntry, pEntry);
        pPrev->u32DataSize += pEntry->u32DataSize + RESOURCEBUFFER_HEADER_BYTES;
        std::memset(pEntry, 0xFF, RESOURCEBUFFER_HEADER_BYTES);
        return pPrev;
    }
    return pEntry;
}

ResourceBuffer_Entry* ResourceBuffer_ReclaimUnusedEntries(ResourceBuffer_ResourceBuffer* buffer,
                                                          int a_s32MinReclamationSize)
{
    // Walks from the head, so the entries handed out longest ago go first.
    ResourceBuffer_Entry* pEntry =
        ResourceBuffer_pEntryAt(buffer, buffer->ResourceEntryListUsed.u32Head);
    while (pEntry != nullptr)
    {
        // Merging touches only free neighbours, so the next used entry stays where it is.
        ResourceBuffer_Entry* pNextUsed = ResourceBuffer_pEntryAt(buffer, pEntry->LinkType.u32Next);
        if (pEntry->u16UseCount == 0)
        {
            ResourceBuffer_Entry* pFree = _FreeEntry(buffer, pEntry);
            // The merged size counts, so small neighbours can add up: with a 64-byte header, two
            // adjacent 100-byte entries give 264 and satisfy a request for 250. With a minimum of
            // 0 or less the walk runs to the end and answers null.
            if (a_s32MinReclamationSize > 0 &&
                pFree->u32DataSize >= static_cast<uint32_t>(a_s32MinReclamationSize))
            {
                return pFree;
            }
        }
        pEntry = pNextUsed;
    }
    return nullptr;
}

void* ResourceBuffer_GetResourceMemory(ResourceBuffer_ResourceBuffer* buffer, void* a_pOwner,
                                       uint32_t a_u32DataBufferSizeRequest)
{
    // The arithmetic is done in 64 bits so that rounding up a large request cannot wrap round.
    const uint64_t u64Align = static_cast<uint64_t>(buffer->s16Align);
    uint64_t u64Request = a_u32DataBufferSizeRequest;
    for (;;)
    {
        // Also ends the retry loop, because each retry raises the request by one.
        if (u64Request >= buffer->u32ResourceBufferSize)
        {
            return nullptr;
        }
        // With a mask of 63, a request of 100 becomes 128.
        const uint64_t s = (u64Request + u64Align) & ~u64Align;
        ResourceBuffer_Entry* pEntry =
            ResourceBuffer_FindUnusedEntryBySize(buffer, static_cast<uint32_t>(s));
        if (pEntry == nullptr)
        {
            return nullptr;
        }
        ResourceBuffer_Entry* pTaken = pEntry;
        // Splitting needs room for a second header. Otherwise the whole entry is handed out and
        // the few extra bytes go with it.
        if (pEntry->u32DataSize > s + RESOURCEBUFFER_HEADER_BYTES)
        {
            // Cut the new entry from the end of the free one, its header on an aligned address.
            const uintptr_t uData = reinterpret_cast<uintptr_t>(ResourceBuffer_pGetData(pEntry));
            const uintptr_t uEnd = uData + pEntry->u32DataSize;
            // Suppose a 64-byte header, 64-byte alignment and free data from 4160 to 8192. A
            // request of 128 puts the header at 8000, leaving 128 bytes of data behind it and 3840
            // in the free entry. Rounding down can make the new entry larger than asked.
            const uintptr_t uHeader =
                (uEnd - static_cast<uintptr_t>(s) - RESOURCEBUFFER_HEADER_BYTES) &
                ~static_cast<uintptr_t>(u64Align);
            // Rounding down has run into the free entry's own header. A larger request eventually
            // rounds to the next step, which makes the search look for a roomier entry.
            if (uHeader < uData)
            {
                ++u64Request;
                continue;
            }
            pTaken = reinterpret_cast<ResourceBuffer_Entry*>(uHeader);
            pTaken->u32DataSize =
                static_cast<uint32_t>(uEnd - uHeader - RESOURCEBUFFER_HEADER_BYTES);
            pEntry->u32DataSize = static_cast<uint32_t>(uHeader - uData);
            // The free part keeps its place on the free list, so just the new entry has to be
            // linked, directly behind it in address order.
            _AddAfter(buffer, &buffer->ResourceEntryList, &ResourceBuffer_Entry::LinkEntry, pEntry,
                      pTaken);
        }
        else
        {
            // Taken whole, the entry leaves the free list but keeps its place in the address list.
            _Remove(buffer, &buffer->ResourceEntryListFree, &ResourceBuffer_Entry::LinkType,
                    pEntry);
        }
        pTaken->pOwner = a_pOwner;
        pTaken->u16Type = RESOURCEBUFFER_TYPE_USED;
        // The requester counts as the first user and has to give that up with
        // ResourceBuffer_DecrementUserCount.
        pTaken->u16UseCount = 1;
        // The caller gets memory full of 0xAA, not zeros.
        ResourceBuffer_MemFill(pTaken, 0xAA);
        _AddToTail(buffer, &buffer->ResourceEntryListUsed, &ResourceBuffer_Entry::LinkType, pTaken);
        return ResourceBuffer_pGetData(pTaken);
    }
}

void ResourceBuffer_FreeUnusedEntry(ResourceBuffer_ResourceBuffer* buffer,
                                    int8_t* a_pResourceMemory)
{
    ResourceBuffer_Entry* pFound = nullptr;
    // The used list is searched instead of stepping back to a header, so a stale or foreign
    // pointer ends in a diagnostic and not in reading a false header.
    for (ResourceBuffer_Entry* pEntry =
             ResourceBuffer_pEntryAt(buffer, buffer->ResourceEntryListUsed.u32Head);
         pEntry != nullptr; pEntry = ResourceBuffer_pEntryAt(buffer, pEntry->LinkType.u32Next))
    {
        if (ResourceBuffer_pGetData(pEntry) == a_pResourceMemory)
        {
            pFound = pEntry;
            break;
        }
    }
    if (pFound == nullptr)
    {
        DIAG("resource buffer: %p is no used entry's data; not freed",
             static_cast<void*>(a_pResourceMemory));
        return;
    }
    // An entry that still has users is left alone without a message.
    if (pFound->u16UseCount == 0)
    {
        _FreeEntry(buffer, pFound);
    }
}

// ---- Use counts ----

void ResourceBuffer_IncrementUserCount(void* pData)
{
    if (pData == nullptr)
    {
        return;
    }
    ResourceBuffer_Entry* pEntry = ResourceBuffer_pGetEntry(pData);
    // Wrapping to 0 would make an entry with many users look reclaimable.
    if (pEntry->u16UseCount == UINT16_MAX)
    {
        DIAG("resource buffer: entry %p already has %u users", pData, UINT16_MAX);
        return;
    }
    ++pEntry->u16UseCount;
}

void ResourceBuffer_DecrementUserCount(void* pData)
{
    if (pData == nullptr)
    {
        return;
    }
    ResourceBuffer_Entry* pEntry = ResourceBuffer_pGetEntry(pData);
    // Wrapping below 0 would give 65535 users and keep the entry from being reclaimed.
    if (pEntry->u16UseCount == 0)
    {
        DIAG("resource buffer: entry %p has no user to take away", pData);
        return;
    }
    // Reaching 0 frees nothing yet: the data stays until a reclaim or free call, and a new user
    // may still take it up before that.
    --pEntry->u16UseCount;
}

uint16_t ResourceBuffer_GetUserCount(const void* pData)
{
    return pData != nullptr ? ResourceBuffer_pGetEntry(pData)->u16UseCount : 0;
}

void ResourceBuffer_ResourceEntrySetOwner(void* pData, void* a_pOwner)
{
    if (pData != nullptr)
    {
        // The removal callback receives this pointer, so it has to be updated when ownership
        // passes on.
        ResourceBuffer_pGetEntry(pData)->pOwner = a_pOwner;
    }
}

void ResourceBuffer_MemFill(ResourceBuffer_Entry* pEntry, int iByte)
{
    // The data size must be set before this is called; the header is not touched.
    std::memset(ResourceBuffer_pGetData(pEntry), iByte, pEntry->u32DataSize);
}
