#pragma once
// The heaps of the animation system. The title's cold start makes the two permanent heaps and
// each game's set-up the in-game heap; until then they are null, and every allocation from a
// null heap is refused with a diagnostic naming the block.

#include <cstddef>

#include "src/anim/ResourceBuffer.h"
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

// Sizes of the permanent blocks taken at the title's cold start.
constexpr size_t ANIMATIONMEMORY_PERMANENT_ANIMDATA_BYTES = 7284224;
constexpr size_t ANIMATIONMEMORY_PERMANENT_BYTES = 2129024;
constexpr uint32_t ANIMATIONMEMORY_CHANNEL_BUFFER_BYTES = 1912832;

// The decoded channel data of every compressed animation (normal and mirrored headers), one
// use-counted entry per decode owned by its record.
extern ResourceBuffer_ResourceBuffer AnimData_AnimChannelResourceBuffer;
// The decoder's scratch block (ANIMCODEC_TEMP_BYTES), also the Huffman table build's.
extern int8_t* AnimData_AnimCodec_Decompress_TempExpBuffer;

// The two permanent heaps, carved from the active heap. False (with a diagnostic) when it
// cannot give them.
[[nodiscard]] bool AnimationMemory_Init();
// The channel buffer, from the permanent buffers heap.
[[nodiscard]] bool AnimationResource_Init();
// The decoder's scratch block, from the permanent buffers heap.
[[nodiscard]] bool AnimationCoDec_Init();
// The three in order.
[[nodiscard]] bool AnimTitle_Init();
