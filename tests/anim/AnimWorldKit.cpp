/*
 * Builds the whole animation setup in memory so that tests can run on-demand loads without a disc.
 * The archive is encoded first and kept for later worlds. The constructor then makes a heap inside
 * m_memory the active one, sets up the title, the body list and the in-game heaps on it, and
 * offers the archive through the memory file system. The destructor undoes this through shared
 * globals, so only one world can exist at a time.
 */
#include "tests/anim/AnimWorldKit.h"

#include <string>

#include "src/anim/AnimData.h"
#include "src/anim/AnimationManager.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/MotionTables.h"
#include "src/core/file/RwFileSys.h"
#include "tests/core/file/MemFileSys.h"
#include "tools/mkdisc/anim/AnimContent.h"
#include "tools/mkdisc/anim/AnimEncode.h"
#include "tools/mkdisc/disc/DirWriter.h"

namespace
{

// The archive: one two-frame animation of the pelvis per on-demand id, built once.
const std::vector<uint8_t>* _Archive()
{
    // An empty vector means there is no archive yet, so a call after a failed build tries again.
    static std::vector<uint8_t> s_archive;
    if (!s_archive.empty())
    {
        return &s_archive;
    }
    std::vector<MkAnim_tAnimation> anims;
    std::vector<std::string> names;
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        if (!MkAnim_IsOnDemand(i))
        {
            continue;
        }
        MkAnim_tAnimation a;
        a.u32Id = static_cast<uint32_t>(i);
        a.u16Frames = 2;
        // Two frames span one interval, hence 1/60 s. Both keys below are equal, so the pelvis
        // holds still at height 3.6.
        a.fLength = 1.0f / 60.0f;
        MkAnim_tBone bone;
        bone.u32Joint = 1;
        bone.au16RotFrames = {0, 1};
        bone.aRot = {{0, 0, 0, 1}, {0, 0, 0, 1}};
        bone.au16PosFrames = {0, 1};
        bone.aPos = {{0, 3.6f, 0}, {0, 3.6f, 0}};
        a.bones.push_back(bone);
        anims.push_back(a);
        // Pushed in step with anims, so index k later pairs a name with its encoded block.
        names.push_back(std::string(_aanimspec[static_cast<size_t>(i)].strName) + ".bin");
    }
    MkAnim_tOutput out;
    std::string error;
    if (!MkAnim_EncodeSet(anims, MkAnim_tOptions{}, &out, &error))
    {
        return nullptr;
    }
    std::vector<MkDisc_tDirMember> members;
    for (size_t k = 0; k < anims.size(); ++k)
    {
        std::vector<uint8_t> file;
        if (!MkAnim_OnDemandFile(out.aBlocks[k], &file, &error))
        {
            return nullptr;
        }
        members.push_back({names[k], file});
    }
    if (!MkDisc_BuildDir(members, &s_archive))
    {
        // Leftover bytes from a failed build would pass the emptiness test above and be returned
        // as a finished archive.
        s_archive.clear();
        return nullptr;
    }
    return &s_archive;
}

}  // namespace

AnimTest_World::AnimTest_World() : m_memory(12 * 1024 * 1024)
{
    const std::vector<uint8_t>* pArchive = _Archive();
    if (pArchive == nullptr)
    {
        // Leaves m_bOk false, which is how a test learns of the failure through Ok().
        return;
    }
    // Kept so that the active heap can be put back at the end, whether or not the steps between
    // succeed.
    Mem_tHeap* pPrevious = Mem_pActiveHeap;
    Mem_InitAHeap(&m_heap, "DRAM", reinterpret_cast<uintptr_t>(m_memory.data()), m_memory.size(),
                  128, 0);
    Mem_SetActiveHeap(&m_heap);
    m_bOk = AnimTitle_Init();
    _ANIMDATALIST& body = AnimationTitle_pAnimDataBodyList;
    auto** ppAnimData =
        static_cast<_ANIMDATA**>(Mem_Alloc("AnimBodyList", sizeof(_ANIMDATA*) * MKANIM_BODY_ANIMS));
    m_bOk = m_bOk && ppAnimData != nullptr;
    if (m_bOk)
    {
        // The permanent ids share one plain record: present, so they are never read.
        static _ANIMDATA s_permanent{};
        s_permanent.u32_num_frames = 2;
        s_permanent.length = 1.0f;
        for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
        {
            ppAnimData[i] = MkAnim_IsOnDemand(i) ? nullptr : &s_permanent;
        }
        body = _ANIMDATALIST{};
        body.iNumAnimData = MKANIM_BODY_ANIMS;
        body.pAnimData = ppAnimData;
        // The in-game heaps are set up only if the list was accepted; either failure ends in
        // m_bOk.
        m_bOk = AnimData_InitAnimDataList(&body, ANIMDATA_FLAG_MIRROR_BODY) &&
                AnimTitle_InGameInit(ANIMATIONMEMORY_GAME_HEAP_BYTES,
                                     ANIMATIONMEMORY_GAME_DYNAMIC_BYTES);
    }
    // The game's own blocks come from wherever they came from before.
    Mem_SetActiveHeap(pPrevious);
    ClRwFileSys::init(&memfs::kFunctions);
    memfs::Files()[ANIMATIONMANAGER_ANIMLOAD_DIR] = *pArchive;
}

AnimTest_World::~AnimTest_World()
{
    // The body runs before m_memory is released, so the heaps are taken down while their storage
    // still exists. The globals are cleared after that, or the next world would find pointers into
    // freed memory.
    AnimTitle_InGameDestroy();
    AnimationTitle_ForgetAnimDataLists();
    AnimationMemory_pMemHeapPermanentAnimData = nullptr;
    AnimationMemory_pMemHeapPermanent = nullptr;
    AnimData_AnimChannelResourceBuffer = ResourceBuffer_ResourceBuffer{};
    AnimData_AnimCodec_Decompress_TempExpBuffer = nullptr;
    // Must use the same key as the constructor, as the file table outlives this object.
    memfs::Files().erase(ANIMATIONMANAGER_ANIMLOAD_DIR);
    ClRwFileSys::init();
}
