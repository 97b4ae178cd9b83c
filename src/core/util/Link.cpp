/*
 * Keeps doubly linked lists whose links lie inside the records. Callers pass record addresses;
 * _LinkOf and _RecordOf translate between them and the links by the root's offset, so the root
 * must be initialized before use. Head, tail and count change together in the add and remove
 * functions, and a removed record passes to the root's free list if there is one.
 */
#include "src/core/util/Link.h"

#include <cassert>
#include <cstddef>

// With an offset of 48, the record at 0x1000 has its link at 0x1030; _RecordOf subtracts the same
// 48.
static _Link_s* _LinkOf(const _Link_ListRoot* root, const void* record)
{
    return reinterpret_cast<_Link_s*>(
        const_cast<char*>(static_cast<const char*>(record) + root->nOffsetToLink));
}

static void* _RecordOf(const _Link_ListRoot* root, _Link_s* link)
{
    // Without this test the end of a list would become a non-null address below zero offset, and
    // walks would not stop.
    if (!link)
    {
        return nullptr;
    }
    return reinterpret_cast<char*>(link) - root->nOffsetToLink;
}

void Link_InitRoot(_Link_ListRoot* root, int offsetToLink)
{
    Link_InitEmbedded(root, nullptr, offsetToLink);
}

void Link_InitEmbedded(_Link_ListRoot* root, _Link_ListRoot* freeList, int offsetToLink)
{
    assert(offsetToLink >= 0 && offsetToLink <= INT16_MAX);
    assert(freeList != root);
    root->pHead = nullptr;
    root->pTail = nullptr;
    root->nOffsetToLink = static_cast<int16_t>(offsetToLink);
    root->nCount = 0;
    root->pFreeList = freeList;
}

int Link_AddToTail(_Link_ListRoot* root, void* record)
{
    // The count is 16 bits wide, so the limit keeps the increment from overflowing it.
    assert(record && root->nCount < INT16_MAX);
    _Link_s* link = _LinkOf(root, record);
    link->pPrev = root->pTail;
    link->pNext = nullptr;
    if (root->pTail)
    {
        root->pTail->pNext = link;
    }
    else
    {
        root->pHead = link;
    }
    root->pTail = link;
    return ++root->nCount;
}

int Link_AddToHead(_Link_ListRoot* root, void* record)
{
    assert(record && root->nCount < INT16_MAX);
    _Link_s* link = _LinkOf(root, record);
    link->pPrev = nullptr;
    link->pNext = root->pHead;
    if (root->pHead)
    {
        root->pHead->pPrev = link;
    }
    else
    {
        root->pTail = link;
    }
    root->pHead = link;
    return ++root->nCount;
}

int Link_AddAtElement(_Link_ListRoot* root, void* current, void* record)
{
    if (!current)
    {
        return Link_AddToHead(root, record);
    }
    _Link_s* cur = _LinkOf(root, current);
    // The tail has no successor, and the insertion below writes through cur->pNext.
    if (cur == root->pTail)
    {
        return Link_AddToTail(root, record);
    }
    assert(record && root->nCount < INT16_MAX);
    _Link_s* link = _LinkOf(root, record);
    link->pPrev = cur;
    link->pNext = cur->pNext;
    cur->pNext->pPrev = link;
    cur->pNext = link;
    return ++root->nCount;
}

int Link_Remove(_Link_ListRoot* root, void* record)
{
    assert(record && root->nCount > 0);
    _Link_s* link = _LinkOf(root, record);
    if (link->pPrev)
    {
        link->pPrev->pNext = link->pNext;
    }
    else
    {
        assert(root->pHead == link);
        root->pHead = link->pNext;
    }
    if (link->pNext)
    {
        link->pNext->pPrev = link->pPrev;
    }
    else
    {
        assert(root->pTail == link);
        root->pTail = link->pPrev;
    }
    --root->nCount;
    if (root->pFreeList)
    {
        // Comes after the unlinking because joining the free list may overwrite the same link
        // fields.
        Link_AddToTail(root->pFreeList, record);
    }
    return root->nCount;
}

void* Link_GetHead(const _Link_ListRoot* root)
{
    return _RecordOf(root, root->pHead);
}

void* Link_GetTail(const _Link_ListRoot* root)
{
    return _RecordOf(root, root->pTail);
}

// A loop can start from null and feed each answer back in until null returns.
void* Link_GetNext(const _Link_ListRoot* root, const void* record)
{
    if (!record)
    {
        return Link_GetHead(root);
    }
    return _RecordOf(root, _LinkOf(root, record)->pNext);
}

void* Link_GetPrevious(const _Link_ListRoot* root, const void* record)
{
    if (!record)
    {
        return Link_GetTail(root);
    }
    return _RecordOf(root, _LinkOf(root, record)->pPrev);
}

int Link_GetSize(const _Link_ListRoot* root)
{
    return root->nCount;
}

void Link_FreeList(_Link_ListRoot* root)
{
    if (root->pFreeList)
    {
        // Removing from the head keeps the records' order on the free list.
        while (root->pHead)
        {
            Link_Remove(root, _RecordOf(root, root->pHead));
        }
    }
    Link_InitEmbedded(root, root->pFreeList, root->nOffsetToLink);
}

void Link_CheckListIntegrity(const _Link_ListRoot*) {}
