#include "src/anim/AnimationMemory.h"

#include "platform/kernel/Diag.h"

Mem_tHeap* AnimationMemory_pMemHeapPermanentAnimData = nullptr;
Mem_tHeap* AnimationMemory_pMemHeapPermanent = nullptr;
Mem_tHeap* AnimationMemory_pMemHeapInGame = nullptr;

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
        Mem_PopAHeap(pHeap);
        if (pTrial == nullptr)
        {
            return false;
        }
        if (reinterpret_cast<uintptr_t>(pTrial) % 16 == 0)
        {
            return true;
        }
        if (Mem_AllocInAHeap(pHeap, pBlockName, 4) == nullptr)
        {
            return false;
        }
    }
    DIAG("%s: heap %s does not reach a 16-byte boundary", pBlockName, pHeap->ps8Name);
    return false;
}
