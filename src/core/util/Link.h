#pragma once
// Intrusive doubly linked lists. Records carry their own _Link_s; the root knows the link's
// byte offset inside the record type, so one set of functions serves every record type. The
// functions take and answer record addresses. A root may name a second root as its free list,
// which then receives every record removed from the first.
//
// Records are owned by their creators; a list lives as long as its root. Main thread only.

#include <cstdint>

struct _Link_s
{
    _Link_s* pPrev;  // null at the head
    _Link_s* pNext;  // null at the tail
};

struct _Link_ListRoot
{
    _Link_s* pHead;
    _Link_s* pTail;
    int16_t nOffsetToLink;  // byte offset of the _Link_s inside the record type
    int16_t nCount;
    _Link_ListRoot* pFreeList;  // receives removed records, or null
};

// Empty list without a free list.
void Link_InitRoot(_Link_ListRoot* root, int offsetToLink);
// Empty list whose removed records go to freeList.
void Link_InitEmbedded(_Link_ListRoot* root, _Link_ListRoot* freeList, int offsetToLink);

// Each answers the new count. The record must not already be in a list.
int Link_AddToTail(_Link_ListRoot* root, void* record);
int Link_AddToHead(_Link_ListRoot* root, void* record);
// Inserts record after current; a null current inserts at the head.
int Link_AddAtElement(_Link_ListRoot* root, void* current, void* record);
// Unlinks record (its own links are left as they were unless it moves to the free list, whose
// tail it joins). The record must be in the list. Answers the new count.
int Link_Remove(_Link_ListRoot* root, void* record);

void* Link_GetHead(const _Link_ListRoot* root);
void* Link_GetTail(const _Link_ListRoot* root);
// The record after record; with a null record, the head. Null past the end.
void* Link_GetNext(const _Link_ListRoot* root, const void* record);
// The record before record; with a null record, the tail. Null past the start.
void* Link_GetPrevious(const _Link_ListRoot* root, const void* record);
int Link_GetSize(const _Link_ListRoot* root);

// Empties the list; with a free list, every record moves there in order.
void Link_FreeList(_Link_ListRoot* root);
// Checks nothing: callers mark with it the points where the list must be consistent.
void Link_CheckListIntegrity(const _Link_ListRoot* root);
