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
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "tests/core/file/TestDisc.h"
#include "tools/mkdisc/anim/AnimContent.h"
#include "tools/mkdisc/disc/Content.h"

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

// The title's load, once: the codebooks are read from a disc image, as only the disc's file
// system reads asynchronously; the image goes once the lists are in memory.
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
    const MkAnim_tContent* pContent = MkAnim_SampleContent();
    if (pContent == nullptr)
    {
        return nullptr;
    }
    t.memory.resize(_kHeapBytes);
    Mem_tHeap* pPrevious = Mem_pActiveHeap;
    Mem_InitAHeap(&t.heap, "DRAM", reinterpret_cast<uintptr_t>(t.memory.data()), t.memory.size(),
                  128, 0);
    Mem_SetActiveHeap(&t.heap);
    bool bOk = AnimTitle_Init();
    const std::string sImage = Cdvd_GetImagePath();
    {
        // The title's files only (the on-demand ones stay off this disc).
        MkDisc_tContent content;
        auto from = [](std::vector<uint8_t> bytes)
        {
            return [bytes](std::vector<uint8_t>* pOut)
            {
                *pOut = bytes;
                return true;
            };
        };
        MkDisc_RegisterMember(&content, ANIMATIONTITLE_ANIMDATA_DIR, ANIMATIONTITLE_BODY_LIST_FILE,
                              from(pContent->bodyList));
        MkDisc_RegisterMember(&content, ANIMATIONTITLE_ANIMDATA_DIR, ANIMATIONTITLE_BAT_LIST_FILE,
                              from(pContent->batList));
        for (int j = 0; j < PLAYERSKELETON_NUM_NODES; ++j)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "bone_id_%02d.gc", j);
            MkDisc_RegisterMember(&content, ANIMATIONTITLE_CADATA_DIR, name,
                                  from(MkAnim_CodebookFile(*pContent, j)));
        }
        MkDisc_RegisterMember(&content, ANIMATIONTITLE_CADATA_DIR,
                              ANIMATIONTITLE_TIMING_HISTOGRAM_FILE,
                              from(MkAnim_HistogramFile(*pContent)));
        TestDisc disc;
        bOk = bOk && disc.Build(content, "animsample");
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
    }
    // The program's own disc again.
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
