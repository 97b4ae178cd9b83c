#pragma once
// The heaps of the animation system. The title's cold start makes the two permanent heaps and
// each game's set-up the in-game heap; until then they are null, and every allocation from a
// null heap is refused with a diagnostic naming the block.

#include <cstddef>

#include "src/core/memory/Mem.h"

// The two list files, codebooks, timing histogram and mirrored headers. Lives for the run.
extern Mem_tHeap* AnimationMemory_pMemHeapPermanentAnimData;
// The channel resource buffer, the decoder's scratch block, the matrix stack's index stack.
extern Mem_tHeap* AnimationMemory_pMemHeapPermanent;
// Poses, sequences and controller caches of the game in progress; reset at each game's end.
extern Mem_tHeap* AnimationMemory_pMemHeapInGame;

// A block of uSize bytes from the start of pHeap, or null (with a diagnostic naming the block)
// when the heap is missing or full.
[[nodiscard]] void* AnimationMemory_Alloc(Mem_tHeap* pHeap, const char* pBlockName, size_t uSize);

// Takes 4-byte blocks named pBlockName from pHeap until its next block starts on a 16-byte
// boundary (found by a trial block taken and given back under a saved mark). Answers false when
// the heap is missing or full.
[[nodiscard]] bool AnimationMemory_AlignHeap16(Mem_tHeap* pHeap, const char* pBlockName);
