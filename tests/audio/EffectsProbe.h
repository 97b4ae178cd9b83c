#pragma once
// For tests of the effects' and music's callers: the effect layer and the music record set up
// on a heap of their own, and the effects asked for (those still in use).

#include <cstdint>
#include <vector>

#include "src/audio/AudioEffects.h"
#include "src/audio/AudioMusic.h"
#include "src/core/memory/Mem.h"

inline void EffectsProbe_Init()
{
    static std::vector<uint8_t> memory(sizeof(Aud_EffectsGuruType) + sizeof(Aud_MusicGuruType) +
                                       64 * 1024);
    static Mem_tHeap heap;
    Mem_tHeap* pWas = Mem_pActiveHeap;
    Mem_InitAHeap(&heap, "effects probe", reinterpret_cast<uintptr_t>(memory.data()), memory.size(),
                  16, 0);
    Mem_SetActiveHeap(&heap);
    Audio_EffectsInit();
    Audio_MusicInit();
    Mem_SetActiveHeap(pWas);
}

// The number of slots in use playing effect iId (after remapping).
inline int EffectsProbe_Playing(int iId)
{
    int iCount = 0;
    for (const Aud_structEffectType& slot : Audio_EffectsGuru()->aEffect)
    {
        iCount += slot.iInUse && slot.m_iClipIndex == iId ? 1 : 0;
    }
    return iCount;
}

// The number of slots in use.
inline int EffectsProbe_InUse()
{
    int iCount = 0;
    for (const Aud_structEffectType& slot : Audio_EffectsGuru()->aEffect)
    {
        iCount += slot.iInUse ? 1 : 0;
    }
    return iCount;
}
