#pragma once
// The sort heap: a binary max-heap of {object, general value, key} nodes used to rank players.
// Its memory comes from the active linear heap and is released with the heap's mark below it
// (SHeap_Kill does nothing). Main thread only.

#include <cstdint>

struct SHeap_Node
{
    void* pObj;        // the ranked object
    int32_t iGeneral;  // carried along for the caller
    int32_t iKey;      // ranking key: greatest first
    int32_t iIndex;    // current slot in the heap array
};

struct SHeap
{
    int32_t iSize;  // nodes in slots 1 .. iSize (slot 0 unused)
    SHeap_Node** heap;
    int32_t iMaxSize;  // slots the array holds; an insert beyond it is refused
};

// Allocates the heap ("Sort Heap") and its array ("Sort Heap's heap") of maxElements + 1
// slots from the active heap. Answers null when the memory cannot be had.
[[nodiscard]] SHeap* SHeap_Init(int maxElements);
// Allocates a node ("Sort heap node"), fills it and sifts it up; answers the node. Answers null
// (with a diagnostic) when the heap already holds its maximum or the memory cannot be had.
SHeap_Node* SHeap_Insert(SHeap* heap, int32_t key, void* object, int32_t general);
// The node with the greatest key, removed from the heap; null when empty. Among equal keys the
// order is fixed by the sift rules, not by insertion order. The node stays valid (linear heap).
SHeap_Node* SHeap_Extract_Max(SHeap* heap);
int SHeap_GetSize(const SHeap* heap);
void SHeap_Kill(SHeap* heap);
