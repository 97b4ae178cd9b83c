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
// The block of the active heap that each in-game set-up carves into the next two heaps.
extern Mem_tHeap* AnimationMemory_pMemHeapAnimation;
// Poses, sequences and controller caches of the game in progress; reset at each game's end.
extern Mem_tHeap* AnimationMemory_pMemHeapInGame;
// The on-demand resource buffer's block.
extern Mem_tHeap* AnimationMemory_pMemHeapDynamicLoading;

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
// The in-game block, and the (in-game, dynamic-loading) sizes its callers pass: a game, the
// player-creation screen. Either pair fills the block but for its block overheads.
constexpr size_t ANIMATIONMEMORY_ANIMATION_BYTES = 1856640;
constexpr uint32_t ANIMATIONMEMORY_GAME_HEAP_BYTES = 1572864;
constexpr uint32_t ANIMATIONMEMORY_GAME_DYNAMIC_BYTES = 281600;
constexpr uint32_t ANIMATIONMEMORY_CREATEPLAYER_HEAP_BYTES = 281600;
constexpr uint32_t ANIMATIONMEMORY_CREATEPLAYER_DYNAMIC_BYTES = 1572864;
// Room the dynamic-loading heap keeps beyond its buffer.
constexpr uint32_t ANIMATIONMEMORY_DYNAMIC_SLACK_BYTES = 1024;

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

// ---- In-game set-up and teardown ----

// The "Animation" heap: a fresh block of the active heap each time (who gives it back is the
// caller's business). False (with a diagnostic) when the active heap cannot give it.
[[nodiscard]] bool AnimationMemory_Animation();
// The in-game heap ("AnimationHeapInGame") of that size from the "Animation" heap.
[[nodiscard]] bool AnimationMemory_InGameInit(uint32_t a_u32HeapSize);
// The dynamic-loading heap of that size + ANIMATIONMEMORY_DYNAMIC_SLACK_BYTES from the
// "Animation" heap.
[[nodiscard]] bool AnimationMemory_DynamicLoadingInit(uint32_t a_u32HeapSize);
// Resets the in-game heap and forgets it (and the other two in-game heaps, whose block goes back
// to the caller).
void AnimationMemory_InGameDeInit();

// The start of a game (1,572,864, 281,600) or of the player-creation screen (281,600,
// 1,572,864): the three in-game heaps, the on-demand buffer, and an empty channel buffer in which
// every compressed animation counts as not decoded. False (with a diagnostic) when the heaps
// cannot be had; the animation system then loads nothing on demand.
bool AnimTitle_InGameInit(uint32_t a_u32HeapSize, uint32_t a_u32DynamicLoadingHeapSize);
// The end: drops every animation loaded on demand, empties the channel buffer again and resets
// the in-game heap.
void AnimTitle_InGameDestroy();
