/*
 * Lays out the animation system's memory in two lifetimes. The start-up chain carves two permanent
 * heaps from the active heap and takes the channel buffer and the decoder's scratch block from the
 * second. Each in-game set-up carves one further block into a heap for the game and a heap for
 * on-demand loading, and the teardown drops the loaded animations before it forgets those heaps. A
 * public heap pointer is set only after its heap is laid out, so a null pointer makes later
 * allocations fail instead of using a half-made heap.
 */
#include "src/anim/AnimationMemory.h"

#include "platform/kernel/Diag.h"
#include "src/anim/AnimCodec.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimationManager.h"
#include "src/anim/AnimationTitle.h"

Mem_tHeap* AnimationMemory_pMemHeapPermanentAnimData = nullptr;
Mem_tHeap* AnimationMemory_pMemHeapPermanent = nullptr;
Mem_tHeap* AnimationMemory_pMemHeapAnimation = nullptr;
Mem_tHeap* AnimationMemory_pMemHeapInGame = nullptr;
Mem_tHeap* AnimationMemory_pMemHeapDynamicLoading = nullptr;

void* AnimationMemory_Alloc(Mem_tHeap* pHeap, const char* pBlockName, size_t uSize)
{
    if (pHeap == nullptr)
    {
        DIAG("%s: no animation heap to take %zu bytes from", pBlockName, uSize);
        return nullptr;
    }
    // Mem_AllocInAHeap reports a block that does not fit itself.
    return Mem_AllocInAHeap(pHeap, pBlockName, uSize);
}

bool AnimationMemory_AlignHeap16(Mem_tHeap* pHeap, const char* pBlockName)
{
    if (pHeap == nullptr)
    {
        DIAG("%s: no animation heap to align", pBlockName);
        return false;
    }
    // A heap aligned to 4 bytes or more needs at most three blocks; 16 tries cover any alignment.
    for (int iTry = 0; iTry < 16; ++iTry)
    {
        if (Mem_PushAHeap(pHeap) < 0)
        {
            return false;
        }
        const void* pTrial = Mem_AllocInAHeap(pHeap, pBlockName, 4);
        // The mark is popped before the result is tested, so a failed trial leaves no mark on the
        // heap. From here on pTrial serves only as an address and is not dereferenced.
        Mem_PopAHeap(pHeap);
        if (pTrial == nullptr)
        {
            return false;
        }
        if (reinterpret_cast<uintptr_t>(pTrial) % 16 == 0)
        {
            return true;
        }
        // Takes for good the place the trial showed to be unaligned, which moves the next start
        // forward. If blocks lie 4 bytes apart and the first would start 4 past a boundary, the
        // starts at 4, 8 and 12 are used up and the fourth trial lands on 16.
        if (Mem_AllocInAHeap(pHeap, pBlockName, 4) == nullptr)
        {
            return false;
        }
    }
    DIAG("%s: heap %s does not reach a 16-byte boundary", pBlockName, pHeap->ps8Name);
    return false;
}

namespace
{
// These records outlive the blocks they describe: the public pointers refer to them, and each
// in-game set-up lays the same records over new memory.
Mem_tHeap _heapPermanentAnimData{};
Mem_tHeap _heapPermanent{};
Mem_tHeap _heapAnimation{};
Mem_tHeap _heapInGame{};
Mem_tHeap _heapDynamicLoading{};

// On failure the heap record stays untouched. On success the block's address is kept only in that
// record.
bool _CarveHeap(Mem_tHeap* pHeap, const char* pszName, size_t uBytes)
{
    void* p = Mem_Alloc(pszName, uBytes);
    if (p == nullptr)
    {
        DIAG("%s: the active heap cannot give %zu bytes", pszName, uBytes);
        return false;
    }
    Mem_InitAHeap(pHeap, pszName, reinterpret_cast<uintptr_t>(p), uBytes, 16, 0);
    return true;
}

// A heap named pszHeapName on a block named pszBlockName of the "Animation" heap.
bool _CarveInGameHeap(Mem_tHeap* pHeap, const char* pszBlockName, const char* pszHeapName,
                      size_t uBytes)
{
    // Called before the "Animation" heap exists, this fails inside AnimationMemory_Alloc, which
    // also writes the diagnostic.
    void* p = AnimationMemory_Alloc(AnimationMemory_pMemHeapAnimation, pszBlockName, uBytes);
    if (p == nullptr)
    {
        return false;
    }
    Mem_InitAHeap(pHeap, pszHeapName, reinterpret_cast<uintptr_t>(p), uBytes, 16, 0);
    return true;
}
}  // namespace

ResourceBuffer_ResourceBuffer AnimData_AnimChannelResourceBuffer = {};
int8_t* AnimData_AnimCodec_Decompress_TempExpBuffer = nullptr;

bool AnimationMemory_Init()
{
    if (!_CarveHeap(&_heapPermanentAnimData, "Animation Permanent AnimData",
                    ANIMATIONMEMORY_PERMANENT_ANIMDATA_BYTES) ||
        !_CarveHeap(&_heapPermanent, "Animation Permanent AnimBuffers",
                    ANIMATIONMEMORY_PERMANENT_BYTES))
    {
        return false;
    }
    // Both pointers are set together, after both blocks were had, so a failure of either leaves
    // both as they were.
    AnimationMemory_pMemHeapPermanentAnimData = &_heapPermanentAnimData;
    AnimationMemory_pMemHeapPermanent = &_heapPermanent;
    return true;
}

bool AnimationResource_Init()
{
    // Cleared first, so a failed allocation leaves a null buffer address, which
    // AnimationTitle_ResetAnimDataLists tests before it touches the buffer.
    AnimData_AnimChannelResourceBuffer = ResourceBuffer_ResourceBuffer{};
    // Takes 1,912,832 of the heap's 2,129,024 bytes, which leaves 216,192, less block overheads,
    // for the scratch block and the heap's other users.
    int8_t* p = static_cast<int8_t*>(AnimationMemory_Alloc(AnimationMemory_pMemHeapPermanent,
                                                           "Animation Resource Buffer",
                                                           ANIMATIONMEMORY_CHANNEL_BUFFER_BYTES));
    return p != nullptr && ResourceBuffer_Init(&AnimData_AnimChannelResourceBuffer, p,
                                               ANIMATIONMEMORY_CHANNEL_BUFFER_BYTES, 4,
                                               AnimData_RemoveResourceCallbackHandler);
}

bool AnimationCoDec_Init()
{
    AnimData_AnimCodec_Decompress_TempExpBuffer = static_cast<int8_t*>(AnimationMemory_Alloc(
        AnimationMemory_pMemHeapPermanent, "Animation AnimCodec DecompGlobal Temp Buffer",
        ANIMCODEC_TEMP_BYTES));
    return AnimData_AnimCodec_Decompress_TempExpBuffer != nullptr;
}

bool AnimTitle_Init()
{
    // The order matters: the second and third steps allocate from the permanent heap the first one
    // makes, and the chain stops at the first failure.
    return AnimationMemory_Init() && AnimationResource_Init() && AnimationCoDec_Init();
}

bool AnimationMemory_Animation()
{
    // Forgotten before the new carve, so after a failure no caller can allocate from an earlier
    // set-up's block.
    AnimationMemory_pMemHeapAnimation = nullptr;
    if (!_CarveHeap(&_heapAnimation, "Animation", ANIMATIONMEMORY_ANIMATION_BYTES))
    {
        return false;
    }
    AnimationMemory_pMemHeapAnimation = &_heapAnimation;
    return true;
}

bool AnimationMemory_InGameInit(uint32_t a_u32HeapSize)
{
    AnimationMemory_pMemHeapInGame = nullptr;
    if (!_CarveInGameHeap(&_heapInGame, "AnimationHeap", "AnimationHeapInGame", a_u32HeapSize))
    {
        return false;
    }
    AnimationMemory_pMemHeapInGame = &_heapInGame;
    return true;
}

bool AnimationMemory_DynamicLoadingInit(uint32_t a_u32HeapSize)
{
    AnimationMemory_pMemHeapDynamicLoading = nullptr;
    // The slack is added because the on-demand buffer is itself a block of exactly a_u32HeapSize
    // in this heap. For a game that is 281,600 + 1,024 = 282,624 bytes; with the 1,572,864 of the
    // in-game heap it makes 1,855,488 of the block's 1,856,640, leaving 1,152 for overheads.
    if (!_CarveInGameHeap(&_heapDynamicLoading, "AnimationHeapDynamicLoading",
                          "AnimationHeapDynamicLoading",
                          size_t{a_u32HeapSize} + ANIMATIONMEMORY_DYNAMIC_SLACK_BYTES))
    {
        return false;
    }
    AnimationMemory_pMemHeapDynamicLoading = &_heapDynamicLoading;
    return true;
}

void AnimationMemory_InGameDeInit()
{
    // The null test lets the teardown run twice, or after a set-up that failed early.
    if (AnimationMemory_pMemHeapInGame != nullptr)
    {
        Mem_ResetAHeap(AnimationMemory_pMemHeapInGame);
    }
    // The block under all three goes back to whoever gave it.
    AnimationMemory_pMemHeapInGame = nullptr;
    AnimationMemory_pMemHeapDynamicLoading = nullptr;
    AnimationMemory_pMemHeapAnimation = nullptr;
}

void AnimationTitle_ResetAnimDataLists()
{
    ResourceBuffer_ResourceBuffer* b = &AnimData_AnimChannelResourceBuffer;
    if (b->ps8ResourceBuffer != nullptr)
    {
        ResourceBuffer_ReclaimUnusedEntries(b, 0);
        // Entries still in use are told as well, so no record keeps channel lists in the emptied
        // buffer.
        ResourceBuffer_Destroy(b);
    }
    // Done even when there is no channel buffer, so that no record of either list goes on pointing
    // at decoded data that is gone.
    AnimData_AnimDataListResetUncompressedPointers(&AnimationTitle_pAnimDataBodyList);
    AnimData_AnimDataListResetUncompressedPointers(&AnimationTitle_pAnimDataBatList);
}

bool AnimTitle_InGameInit(uint32_t a_u32HeapSize, uint32_t a_u32DynamicLoadingHeapSize)
{
    // Animations of an earlier set-up that was never torn down would address its old block.
    AnimationManager_DestroyDynamicLoading();
    // The "Animation" heap must come first because the other two are carved from it; a failure
    // skips the steps after it.
    const bool bOk = AnimationMemory_Animation() && AnimationMemory_InGameInit(a_u32HeapSize) &&
                     AnimationManager_InitDynamicLoading(a_u32DynamicLoadingHeapSize);
    // Runs whether or not the heaps were had, so the channel buffer starts empty either way; the
    // result was saved beforehand.
    AnimationTitle_ResetAnimDataLists();
    return bOk;
}

void AnimTitle_InGameDestroy()
{
    // Must come first: removing an on-demand entry also frees its decoded data in the channel
    // buffer, and the on-demand buffer lies in a heap that the last step forgets.
    AnimationManager_DestroyDynamicLoading();
    AnimationTitle_ResetAnimDataLists();
    AnimationMemory_InGameDeInit();
}
