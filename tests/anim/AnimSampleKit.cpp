#include "tests/anim/AnimSampleKit.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/cdvd/Cdvd.h"
#include "src/anim/AnimationManager.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/PlayerSkeleton.h"
#include "src/anim/AnimData.h"
#include "src/anim/ResourceBuffer.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/DiscMap.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"

namespace
{

// Room for the permanent animation heaps and, above them, one game's animation heaps.
constexpr size_t _kHeapBytes = 18 * 1024 * 1024;

struct _tTitle
{
    std::vector<uint8_t> memory;
    Mem_tHeap heap{};
    bool bOk = false;
};

// The title's load, once, from the build's sample disc (whose animation files mkdisc writes
// from the same generator), read through the disc's file system as the program reads them:
// generating the animations again in every process that plays characters cost seconds each.
// The title stays for the whole run, never destroyed at exit: a game whose heaps it holds may be
// kept in a static that goes after it (fieldlab's).
_tTitle* _Title()
{
    static _tTitle* s_ptitle = nullptr;
    // Loaded again when a test of the title's loading has forgotten the lists since.
    if (s_ptitle != nullptr &&
        (!s_ptitle->bOk || (AnimationMemory_pMemHeapPermanent != nullptr &&
                            AnimationTitle_pAnimDataBodyList.iNumAnimData > 0)))
    {
        return s_ptitle->bOk ? s_ptitle : nullptr;
    }
    delete s_ptitle;
    s_ptitle = new _tTitle();
    _tTitle& t = *s_ptitle;
    t.memory.resize(_kHeapBytes);
    Mem_tHeap* pPrevious = Mem_pActiveHeap;
    Mem_InitAHeap(&t.heap, "DRAM", reinterpret_cast<uintptr_t>(t.memory.data()), t.memory.size(),
                  128, 0);
    Mem_SetActiveHeap(&t.heap);
    bool bOk = AnimTitle_Init();
    // A test may have pointed the drive at a disc of its own; the sample disc and its map for
    // the load, then that disc again.
    const std::string sImage = Cdvd_GetImagePath();
    DiscMap_Install(nullptr, 0);
    Cdvd_SetImagePath(Cdvd_DefaultImagePath());
    Cdvd_Reset();
    FileSys_ResetAsync();
    ClRwFileSys::init();
    int iStep = 0;
    for (int i = 0; bOk && i < 1000; ++i)
    {
        iStep = AnimationTitle_InitAnimData(iStep);
        // The frame loop's idle pass starts and completes the disc reads.
        ClRwFileSys::updateAsyncIOStatus();
        if (iStep == 0)
        {
            break;
        }
    }
    bOk = bOk && iStep == 0 && AnimationTitle_pAnimDataBodyList.iNumAnimData > 0;
    for (int h = 1; h <= CLRWFILESYS_DIR_SLOTS; ++h)
    {
        ClRwFileSys::closeDirFile(h, 1);
    }
    if (!bOk)
    {
        std::fprintf(stderr, "animation kit: the title's animations did not load from %s\n",
                     Cdvd_DefaultImagePath());
    }
    Cdvd_SetImagePath(sImage.c_str());
    Cdvd_Reset();
    ClRwFileSys::init();
    Mem_SetActiveHeap(pPrevious);
    t.bOk = bOk;
    return bOk ? &t : nullptr;
}

}  // namespace

void AnimTest_SampleForget()
{
    AnimationTitle_ForgetAnimDataLists();
    AnimationMemory_pMemHeapPermanentAnimData = nullptr;
    AnimationMemory_pMemHeapPermanent = nullptr;
    AnimData_AnimChannelResourceBuffer = ResourceBuffer_ResourceBuffer{};
    AnimData_AnimCodec_Decompress_TempExpBuffer = nullptr;
}

AnimTest_SampleGame::AnimTest_SampleGame()
{
    _tTitle* pTitle = _Title();
    if (pTitle == nullptr)
    {
        return;
    }
    // Each game's heaps come off the top of the title's, and go back with it.
    m_iMark = Mem_PushAHeap(&pTitle->heap);
    Mem_tHeap* pPrevious = Mem_pActiveHeap;
    Mem_SetActiveHeap(&pTitle->heap);
    m_bOk =
        AnimTitle_InGameInit(ANIMATIONMEMORY_GAME_HEAP_BYTES, ANIMATIONMEMORY_GAME_DYNAMIC_BYTES);
    Mem_SetActiveHeap(pPrevious);
}

AnimTest_SampleGame::~AnimTest_SampleGame()
{
    while (AnimationManager_OpenCloseDirFileCount > 0)
    {
        AnimationManager_CloseDirFile();
    }
    AnimTitle_InGameDestroy();
    if (m_iMark >= 0)
    {
        Mem_PopAHeap(&_Title()->heap);
    }
}
