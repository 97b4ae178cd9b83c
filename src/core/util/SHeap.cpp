/*
 * Keeps node pointers in an array-based binary tree, where slot i has its children at 2i and 2i +
 * 1. Insertion sifts a node up, extraction sifts one down, and both update iIndex whenever a node
 * changes slot.
 */
#include "src/core/util/SHeap.h"

#include "platform/kernel/Diag.h"
#include "src/core/memory/Mem.h"

namespace
{

// a ranks above b when b's key is smaller: equal keys do not rank above each other.
bool _Ranks(const SHeap_Node* a, const SHeap_Node* b)
{
    return b->iKey < a->iKey;
}

// Sinks the node at slot i until neither child has a greater key. Both subtrees must already be in
// heap order.
void _Heapify(SHeap* h, int i)
{
    for (;;)
    {
        const int l = 2 * i;
        const int r = 2 * i + 1;
        int largest = i;
        if (l <= h->iSize && _Ranks(h->heap[l], h->heap[i]))
        {
            largest = l;
        }
        if (r <= h->iSize && _Ranks(h->heap[r], h->heap[largest]))
        {
            largest = r;
        }
        if (largest == i)
        {
            return;
        }
        SHeap_Node* t = h->heap[i];
        h->heap[i] = h->heap[largest];
        h->heap[largest] = t;
        h->heap[i]->iIndex = i;
        h->heap[largest]->iIndex = largest;
        i = largest;
    }
}

}  // namespace

SHeap* SHeap_Init(int maxElements)
{
    if (maxElements < 0)
    {
        maxElements = 0;
    }
    SHeap* h = static_cast<SHeap*>(Mem_Alloc("Sort Heap", sizeof(SHeap)));
    if (!h)
    {
        return nullptr;
    }
    // The extra slot allows numbering from 1, which the child and parent arithmetic relies on.
    h->heap = static_cast<SHeap_Node**>(Mem_Alloc(
        "Sort Heap's heap", (static_cast<size_t>(maxElements) + 1) * sizeof(SHeap_Node*)));
    if (!h->heap)
    {
        return nullptr;
    }
    h->iSize = 0;
    h->iMaxSize = maxElements;
    return h;
}

SHeap_Node* SHeap_Insert(SHeap* h, int32_t key, void* object, int32_t general)
{
    if (h->iSize >= h->iMaxSize)
    {
        DIAG("sort heap full (%d nodes)", h->iMaxSize);
        return nullptr;
    }
    SHeap_Node* node = static_cast<SHeap_Node*>(Mem_Alloc("Sort heap node", sizeof(SHeap_Node)));
    if (!node)
    {
        return nullptr;
    }
    node->pObj = object;
    node->iGeneral = general;
    node->iKey = key;
    int i = ++h->iSize;
    // Parents slide down until one has a strictly greater key, so a new node climbs past equal
    // keys. Adding 9 to slots 10, 5, 7 moves 5 to slot 4 and puts 9 in slot 2.
    while (i >= 2 && !_Ranks(h->heap[i / 2], node))
    {
        h->heap[i] = h->heap[i / 2];
        h->heap[i]->iIndex = i;
        i /= 2;
    }
    h->heap[i] = node;
    node->iIndex = i;
    return node;
}

SHeap_Node* SHeap_Extract_Max(SHeap* h)
{
    if (h->iSize <= 0)
    {
        return nullptr;
    }
    SHeap_Node* top = h->heap[1];
    // The last node fills the root before the size shrinks, then sinks to its place. With a single
    // node this is a self-assignment and the heap ends up empty.
    h->heap[1] = h->heap[h->iSize];
    h->heap[1]->iIndex = 1;
    --h->iSize;
    _Heapify(h, 1);
    return top;
}

int SHeap_GetSize(const SHeap* h)
{
    return h->iSize;
}

void SHeap_Kill(SHeap*) {}
