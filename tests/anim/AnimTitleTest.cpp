// The permanent lists loaded at the title from the animation-data archive: the sample disc's
// lists step by step, and list files that break their layout refused naming the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/anim/AnimCodec.h"
#include "src/anim/AnimationManager.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Bat.h"
#include "src/anim/Char.h"
#include "src/anim/CharAnim.h"
#include "src/anim/DataBody.h"
#include "src/anim/Motion.h"
#include "src/anim/PlayerSkeleton.h"
#include "src/anim/ResourceBuffer.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "src/game/Player.h"
#include "src/render/DrawSkin.h"
#include "tests/core/file/MemFileSys.h"
#include "tests/core/file/TestDisc.h"
#include "tools/mkdisc/anim/Register.h"
#include "tools/mkdisc/anim/AnimContent.h"
#include "tools/mkdisc/disc/DirWriter.h"

namespace
{

class AnimTitleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pContent = MkAnim_SampleContent();
    }

    void SetUp() override
    {
        ASSERT_NE(s_pContent, nullptr);
        m_heapMemory.resize(18 * 1024 * 1024);
        Mem_InitAHeap(&m_heap, "DRAM", reinterpret_cast<uintptr_t>(m_heapMemory.data()),
                      m_heapMemory.size(), 128, 0);
        Mem_SetActiveHeap(&m_heap);
        ASSERT_TRUE(AnimTitle_Init());
        ClRwFileSys::init(&memfs::kFunctions);
        memfs::Files().clear();
        FileSys_ResetAsync();
    }

    void TearDown() override
    {
        // No read may outlive the test that queued it (its buffer goes with the test).
        for (int i = 0; i < 200; ++i)
        {
            ClRwFileSys::updateAsyncIOStatus();
        }
        for (int h = 1; h <= CLRWFILESYS_DIR_SLOTS; ++h)
        {
            ClRwFileSys::closeDirFile(h, 1);
        }
        m_pDisc.reset();
        AnimationTitle_ForgetAnimDataLists();
        AnimationMemory_pMemHeapPermanentAnimData = nullptr;
        AnimationMemory_pMemHeapPermanent = nullptr;
        AnimData_AnimChannelResourceBuffer = ResourceBuffer_ResourceBuffer{};
        AnimData_AnimCodec_Decompress_TempExpBuffer = nullptr;
        memfs::Files().clear();
        FileSys_ResetAsync();
        Mem_SetActiveHeap(nullptr);
    }

    // Codebooks are read asynchronously, which only the disc's file system does: a disc image
    // of the content, and the file system on it.
    void UseDisc(const MkDisc_tContent& content)
    {
        m_pDisc.reset();
        m_pDisc = std::make_unique<TestDisc>();
        ASSERT_TRUE(m_pDisc->Build(content, "animtitle"));
        ClRwFileSys::init();
    }

    // A disc whose codebook archive holds only the given histogram file.
    void UseHistogramDisc(const std::vector<uint8_t>& histogram)
    {
        MkDisc_tContent c;
        MkDisc_RegisterMember(&c, ANIMATIONTITLE_CADATA_DIR, ANIMATIONTITLE_TIMING_HISTOGRAM_FILE,
                              [histogram](std::vector<uint8_t>* p)
                              {
                                  *p = histogram;
                                  return true;
                              });
        UseDisc(c);
    }

    static void MakeArchive(const std::vector<uint8_t>& body, const std::vector<uint8_t>& bat)
    {
        ASSERT_TRUE(MkDisc_BuildDir(
            {{ANIMATIONTITLE_BODY_LIST_FILE, body}, {ANIMATIONTITLE_BAT_LIST_FILE, bat}},
            &memfs::Files()[ANIMATIONTITLE_ANIMDATA_DIR]));
    }

    // Runs the steps from 0 until one answers 0; answers the steps taken in order.
    static std::vector<int> RunSteps()
    {
        std::vector<int> steps;
        int iStep = 0;
        do
        {
            steps.push_back(iStep);
            iStep = AnimationTitle_InitAnimData(iStep);
            // The frame loop's idle pass starts and completes the disc reads.
            ClRwFileSys::updateAsyncIOStatus();
        } while (iStep != 0 && steps.size() < 1000);
        return steps;
    }

    static const MkAnim_tContent* s_pContent;
    std::vector<uint8_t> m_heapMemory;
    Mem_tHeap m_heap{};
    std::unique_ptr<TestDisc> m_pDisc;
};

const MkAnim_tContent* AnimTitleTest::s_pContent = nullptr;

void Put32(std::vector<uint8_t>* pFile, size_t at, uint32_t u)
{
    std::memcpy(pFile->data() + at, &u, 4);
}

uint32_t Get32(const std::vector<uint8_t>& file, size_t at)
{
    uint32_t u;
    std::memcpy(&u, file.data() + at, 4);
    return u;
}

// The file offset of the first resident animation's record.
size_t FirstRecord(const std::vector<uint8_t>& file)
{
    for (size_t at = 16;; at += 4)
    {
        if (Get32(file, at) != 0)
        {
            return Get32(file, at);
        }
    }
}

TEST_F(AnimTitleTest, SampleListsLoadStepByStepIntoThePermanentHeap)
{
    MkDisc_tContent content;
    MkDisc_Register_anim(&content);
    UseDisc(content);
    const uintptr_t uActiveEnd = m_heap.heapCurrent.u32End;
    testing::internal::CaptureStdout();
    std::vector<int> steps = RunSteps();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("failed"), std::string::npos) << log;
    // Steps 0 to 7, step 8 while codebooks are read, then 10, which ends it.
    ASSERT_GE(steps.size(), 10u);
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 8),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(steps.back(), 10);
    for (size_t i = 8; i + 1 < steps.size(); ++i)
    {
        EXPECT_EQ(steps[i], 8);
    }
    EXPECT_EQ(CD_HasFatalError(), 0);
    EXPECT_EQ(ClRwFileSys::isDirFileOpen(ANIMATIONTITLE_ANIMDATA_DIR), -1);
    EXPECT_EQ(ClRwFileSys::isDirFileOpen(ANIMATIONTITLE_CADATA_DIR), -1);
    // Every temporary block was given back.
    EXPECT_EQ(m_heap.heapCurrent.u32End, uActiveEnd);

    // 61 codebooks with entries, as written; the jaw and eyes are empty.
    int iWithEntries = 0;
    for (int j = 0; j < ANIMCODEC_NUM_JOINTS; ++j)
    {
        ASSERT_NE(AnimationTitle_pcaGlobalCodebooks[j], nullptr) << j;
        const std::vector<uint8_t> file = j < PLAYERSKELETON_NUM_NODES
                                              ? MkAnim_CodebookFile(*s_pContent, j)
                                              : std::vector<uint8_t>{};
        ASSERT_EQ(AnimationTitle_iNumGlobalCodebookEntries[j], static_cast<int>(file.size() / 4))
            << j;
        iWithEntries += AnimationTitle_iNumGlobalCodebookEntries[j] > 0 ? 1 : 0;
        EXPECT_TRUE(file.empty() || std::memcmp(AnimationTitle_pcaGlobalCodebooks[j], file.data(),
                                                file.size()) == 0)
            << j;
    }
    EXPECT_EQ(iWithEntries, 61);
    EXPECT_NE(AnimationTitle_pAnimDataBodyList.pAnimDataMirrored, nullptr);
    EXPECT_NE(AnimationTitle_pAnimDataBatList.pAnimDataMirrored, nullptr);

    struct Case
    {
        const _ANIMDATALIST* pList;
        int iCount, iResident;
    };
    for (const Case& c : {Case{&AnimationTitle_pAnimDataBodyList, Motion_kAnims, 1280},
                          Case{&AnimationTitle_pAnimDataBatList, Motion_kBatAnims, 298}})
    {
        ASSERT_EQ(c.pList->iNumAnimData, c.iCount);
        int iResident = 0;
        for (int i = 0; i < c.iCount; ++i)
        {
            const _ANIMDATA* a = c.pList->pAnimData[i];
            if (a == nullptr)
            {
                continue;
            }
            ++iResident;
            EXPECT_EQ(a->u32_UID, static_cast<uint32_t>(i));
            EXPECT_GE(a->u32_num_frames, 2u);
            // Only the bind pose was decoded, for the skeleton's rest pose, and is unused.
            if (c.pList == &AnimationTitle_pAnimDataBodyList && i == 0)
            {
                ASSERT_NE(a->ps8UncompressedChannels, nullptr);
                EXPECT_EQ(ResourceBuffer_GetUserCount(a->ps8UncompressedChannels), 0);
                continue;
            }
            EXPECT_NE(a->u32Flags & ANIMDATA_FLAG_NOT_DECODED, 0u);
            EXPECT_EQ(a->ps8UncompressedChannels, nullptr);
            // The block stays in the permanent heap for the run.
            const auto* pBlock = reinterpret_cast<const uint8_t*>(a->ps8CompressedChannels);
            const Mem_tHeap* h = AnimationMemory_pMemHeapPermanentAnimData;
            EXPECT_GE(reinterpret_cast<uintptr_t>(pBlock), h->heapOriginal.u32Start);
            EXPECT_LT(reinterpret_cast<uintptr_t>(pBlock), h->heapCurrent.u32Start);
        }
        EXPECT_EQ(iResident, c.iResident);
    }
    // With the codebooks and the histogram in place, the permanent data decodes.
    _ANIMDATA* pBind = AnimationTitle_pAnimDataBodyList.pAnimData[0];
    AnimData_UseUncompressedAnimData(pBind);
    EXPECT_EQ(pBind->u32Flags & ANIMDATA_FLAG_NOT_DECODED, 0u);
    EXPECT_NE(pBind->p_dynamic_channels_quat, nullptr);
    AnimData_DecrementUserCount(pBind);
    ResourceBuffer_Abort(&AnimData_AnimChannelResourceBuffer);
    // Ids beyond the list answer null; on-demand ids are null until loaded.
    EXPECT_NE(AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(0)), nullptr);
    EXPECT_EQ(AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(Motion_kAnims)), nullptr);
    EXPECT_EQ(AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(-1)), nullptr);
    // A step of 10 or more answers 0.
    EXPECT_EQ(AnimationTitle_InitAnimData(10), 0);
    EXPECT_EQ(AnimationTitle_InitAnimData(99), 0);
}

// Each broken list is refused naming its file, raises the disc-error screen and ends the
// loading; the other list is untouched and the block is given back.
TEST_F(AnimTitleTest, BrokenListFilesAreRefusedNamingTheFile)
{
    using Break = void (*)(std::vector<uint8_t>*);
    struct Case
    {
        const char* pszWhat;
        bool bBody;
        Break fn;
    };
    const Case cases[] = {
        {"count word", true, [](std::vector<uint8_t>* f) { Put32(f, 12, 1636); }},
        {"count word", false, [](std::vector<uint8_t>* f) { Put32(f, 12, 1637); }},
        {"relocation offset", true, [](std::vector<uint8_t>* f) { Put32(f, 4, 0x7FFFFFF0); }},
        {"truncated pointer table", false,
         [](std::vector<uint8_t>* f)
         {
             Put32(f, 4, 0);  // no relocation, so only the table's own check stands
             f->resize(400);
         }},
        {"record past the end", true,
         [](std::vector<uint8_t>* f)
         {
             // Unrelocated words are plain offsets: move the first reference past the file.
             Put32(f, 16, static_cast<uint32_t>(f->size() - 32));
         }},
        {"block past the end", false,
         [](std::vector<uint8_t>* f) { Put32(f, FirstRecord(*f) + 28, 0x00FFFFFF); }},
        {"block that is not an animation", true,
         [](std::vector<uint8_t>* f)
         {
             const size_t at = FirstRecord(*f);
             std::memset(f->data() + at + 64, 0, 16);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        AnimationTitle_ForgetAnimDataLists();
        FileSys_ResetAsync();
        std::vector<uint8_t> body = s_pContent->bodyList, bat = s_pContent->batList;
        c.fn(c.bBody ? &body : &bat);
        MakeArchive(body, bat);
        const uintptr_t uUsed = AnimationMemory_pMemHeapPermanentAnimData->heapCurrent.u32Start;
        testing::internal::CaptureStdout();
        const std::vector<int> steps = RunSteps();
        const std::string log = testing::internal::GetCapturedStdout();
        const char* pszFile =
            c.bBody ? ANIMATIONTITLE_BODY_LIST_FILE : ANIMATIONTITLE_BAT_LIST_FILE;
        EXPECT_EQ(steps.back(), c.bBody ? 3 : 6);
        AnimCodec_ResetDecodingTables();
        EXPECT_NE(log.find(pszFile), std::string::npos) << log;
        EXPECT_EQ(CD_HasFatalError(), 1);
        EXPECT_STREQ(CD_GetFatalErrorFile(), pszFile);
        EXPECT_EQ(ClRwFileSys::isDirFileOpen(ANIMATIONTITLE_ANIMDATA_DIR), -1);
        EXPECT_EQ(c.bBody ? AnimationTitle_pAnimDataBodyList.pAnimData
                          : AnimationTitle_pAnimDataBatList.pAnimData,
                  nullptr);
        if (c.bBody)
        {
            EXPECT_EQ(AnimationMemory_pMemHeapPermanentAnimData->heapCurrent.u32Start, uUsed);
        }
        // Start the next case on an empty heap.
        Mem_ResetAHeap(AnimationMemory_pMemHeapPermanentAnimData);
    }
}

// A list that cannot be read is tried a bounded number of times, then the disc-error screen
// names it; a missing archive names the archive.
TEST_F(AnimTitleTest, UnreadableListsEndOnTheDiscErrorScreen)
{
    ASSERT_TRUE(MkDisc_BuildDir({{ANIMATIONTITLE_BODY_LIST_FILE, s_pContent->bodyList}},
                                &memfs::Files()[ANIMATIONTITLE_ANIMDATA_DIR]));
    testing::internal::CaptureStdout();
    std::vector<int> steps = RunSteps();
    testing::internal::GetCapturedStdout();
    std::vector<int> want = {0, 1, 2, 3, 4};
    for (int i = 0; i < ANIMATIONTITLE_LIST_READ_TRIES; ++i)
    {
        want.push_back(4);
        want.push_back(5);
    }
    want.erase(want.begin() + 4);
    EXPECT_EQ(steps, want);
    EXPECT_STREQ(CD_GetFatalErrorFile(), ANIMATIONTITLE_BAT_LIST_FILE);

    FileSys_ResetAsync();
    memfs::Files().clear();
    testing::internal::CaptureStdout();
    steps = RunSteps();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(steps, std::vector<int>{0});
    EXPECT_STREQ(CD_GetFatalErrorFile(), ANIMATIONTITLE_ANIMDATA_DIR);
}

// Without codebook files the loading takes one call per joint, then the histogram; a histogram
// that is empty, too long or not whole words ends on the disc-error screen naming it.
TEST_F(AnimTitleTest, CodebooksAndTheHistogram)
{
    UseHistogramDisc(MkAnim_HistogramFile(*s_pContent));
    for (int j = 0; j < ANIMCODEC_NUM_JOINTS; ++j)
    {
        ASSERT_EQ(AnimationTitle_InitAnimDataCA_Load(), 0) << j;
        ClRwFileSys::updateAsyncIOStatus();
    }
    EXPECT_EQ(AnimationTitle_InitAnimDataCA_Load(), 1);
    EXPECT_EQ(CD_HasFatalError(), 0);
    for (int j = 0; j < ANIMCODEC_NUM_JOINTS; ++j)
    {
        EXPECT_EQ(AnimationTitle_iNumGlobalCodebookEntries[j], 0);
        EXPECT_NE(AnimationTitle_pcaGlobalCodebooks[j], nullptr);
    }

    struct Case
    {
        const char* pszWhat;
        size_t uBytes;
    };
    for (const Case& c : {Case{"empty", 0}, Case{"257 words", 257 * 4}, Case{"255 words", 255 * 4},
                          Case{"not whole words", 6}})
    {
        SCOPED_TRACE(c.pszWhat);
        FileSys_ResetAsync();
        UseHistogramDisc(std::vector<uint8_t>(c.uBytes, 1));
        testing::internal::CaptureStdout();
        int iCalls = 0;
        while (AnimationTitle_InitAnimDataCA_Load() == 0 && ++iCalls < 1000)
        {
        }
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(ANIMATIONTITLE_TIMING_HISTOGRAM_FILE), std::string::npos) << log;
        EXPECT_STREQ(CD_GetFatalErrorFile(), ANIMATIONTITLE_TIMING_HISTOGRAM_FILE);
        EXPECT_EQ(ClRwFileSys::isDirFileOpen(ANIMATIONTITLE_CADATA_DIR), -1);
    }
}

// A codebook cut short of a whole code word is refused with one line naming it and ends on the
// disc-error screen; the joints after it still load.
TEST_F(AnimTitleTest, ACodebookOfPartWordsIsRefused)
{
    MkDisc_tContent c;
    const std::vector<uint8_t> histogram = MkAnim_HistogramFile(*s_pContent);
    MkDisc_RegisterMember(&c, ANIMATIONTITLE_CADATA_DIR, ANIMATIONTITLE_TIMING_HISTOGRAM_FILE,
                          [histogram](std::vector<uint8_t>* p)
                          {
                              *p = histogram;
                              return true;
                          });
    MkDisc_RegisterMember(&c, ANIMATIONTITLE_CADATA_DIR, "bone_id_03.gc",
                          [](std::vector<uint8_t>* p)
                          {
                              p->assign(10, 0x5A);
                              return true;
                          });
    UseDisc(c);
    testing::internal::CaptureStdout();
    int iCalls = 0;
    while (AnimationTitle_InitAnimDataCA_Load() == 0 && ++iCalls < 1000)
    {
        ClRwFileSys::updateAsyncIOStatus();
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("bone_id_03.gc: 10 bytes is not a whole number of code words"),
              std::string::npos)
        << log;
    EXPECT_STREQ(CD_GetFatalErrorFile(), "bone_id_03.gc");
    EXPECT_EQ(AnimationTitle_iNumGlobalCodebookEntries[3], 0);
}

}  // namespace

namespace
{

// The sample disc's title loading done, then the game's in-game set-up; the on-demand archive
// comes from memory so each case can hold the files it needs.
class AnimLoadTest : public AnimTitleTest
{
protected:
    void SetUp() override
    {
        AnimTitleTest::SetUp();
        MkDisc_tContent content;
        MkDisc_Register_anim(&content);
        UseDisc(content);
        testing::internal::CaptureStdout();
        RunSteps();
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_EQ(CD_HasFatalError(), 0) << log;
        ASSERT_TRUE(AnimTitle_InGameInit(ANIMATIONMEMORY_GAME_HEAP_BYTES,
                                         ANIMATIONMEMORY_GAME_DYNAMIC_BYTES));
        ClRwFileSys::init(&memfs::kFunctions);
        for (size_t k = 0; k < s_pContent->onDemandNames.size(); ++k)
        {
            m_files.push_back({s_pContent->onDemandNames[k], s_pContent->onDemandFiles[k]});
        }
        SetArchive();
    }

    void TearDown() override
    {
        while (AnimationManager_OpenCloseDirFileCount > 0)
        {
            AnimationManager_CloseDirFile();
        }
        AnimTitle_InGameDestroy();
        AnimationTitle_ForgetAnimDataLists();
        AnimTitleTest::TearDown();
    }

    void SetArchive()
    {
        ASSERT_TRUE(MkDisc_BuildDir(m_files, &memfs::Files()[ANIMATIONMANAGER_ANIMLOAD_DIR]));
    }

    // The first on-demand id after iAfter.
    static int OnDemandId(int iAfter = -1)
    {
        for (int i = iAfter + 1; i < Motion_kAnims; ++i)
        {
            if (MkAnim_IsOnDemand(i))
            {
                return i;
            }
        }
        return -1;
    }

    static const ResourceBuffer_ResourceBuffer& OnDemand()
    {
        return AnimationManager_ResourceBufferAnimData;
    }

    static uint32_t ChannelEntries()
    {
        return AnimData_AnimChannelResourceBuffer.ResourceEntryListUsed.u32Count;
    }

    std::vector<MkDisc_tDirMember> m_files;
};

bool NotDecoded(const _ANIMDATA& a)
{
    return (a.u32Flags & ANIMDATA_FLAG_NOT_DECODED) != 0 && a.ps8UncompressedChannels == nullptr &&
           a.p_static_channels_trans == nullptr && a.p_static_channels_quat == nullptr &&
           a.p_dynamic_channels_trans == nullptr && a.p_dynamic_channels_quat == nullptr;
}

// Each in-game set-up makes its three heaps in a fresh block of the active heap and starts with
// an empty channel buffer: every compressed permanent animation, normal and mirrored, counts as
// not decoded. The teardown resets the in-game heap.
TEST_F(AnimLoadTest, InGameSetUpStartsWithAnEmptyChannelBuffer)
{
    struct Case
    {
        const char* pszWho;
        uint32_t uHeap, uDynamic;
    };
    for (const Case& c :
         {Case{"game", ANIMATIONMEMORY_GAME_HEAP_BYTES, ANIMATIONMEMORY_GAME_DYNAMIC_BYTES},
          Case{"player creation", ANIMATIONMEMORY_CREATEPLAYER_HEAP_BYTES,
               ANIMATIONMEMORY_CREATEPLAYER_DYNAMIC_BYTES}})
    {
        SCOPED_TRACE(c.pszWho);
        // Decode some of both lists, normal and mirrored.
        for (int i = 0; i < 40; ++i)
        {
            for (_ANIMDATALIST* pList :
                 {&AnimationTitle_pAnimDataBodyList, &AnimationTitle_pAnimDataBatList})
            {
                for (int bMirror : {0, 1})
                {
                    _ANIMDATA* a = AnimData_pGetAnimDataFromList(pList, i, bMirror);
                    if (a != nullptr && a->ps8CompressedChannels != nullptr)
                    {
                        ASSERT_TRUE(AnimData_UseUncompressedAnimData(a));
                    }
                }
            }
        }
        ASSERT_GT(ChannelEntries(), 0u);
        const uintptr_t uActiveStart = m_heap.heapCurrent.u32Start;
        ASSERT_TRUE(AnimTitle_InGameInit(c.uHeap, c.uDynamic));
        EXPECT_GE(m_heap.heapCurrent.u32Start - uActiveStart, ANIMATIONMEMORY_ANIMATION_BYTES);
        EXPECT_EQ(ChannelEntries(), 0u);
        for (const _ANIMDATALIST* pList :
             {&AnimationTitle_pAnimDataBodyList, &AnimationTitle_pAnimDataBatList})
        {
            for (int i = 0; i < pList->iNumAnimData; ++i)
            {
                for (const _ANIMDATA* a : {pList->pAnimData[i], &pList->pAnimDataMirrored[i]})
                {
                    if (a != nullptr && a->ps8CompressedChannels != nullptr)
                    {
                        ASSERT_TRUE(NotDecoded(*a)) << i;
                    }
                }
            }
        }
        const Mem_tHeap* pInGame = AnimationMemory_pMemHeapInGame;
        ASSERT_NE(pInGame, nullptr);
        EXPECT_STREQ(pInGame->ps8Name, "AnimationHeapInGame");
        EXPECT_EQ(pInGame->heapOriginal.u32End - pInGame->heapOriginal.u32Start, c.uHeap);
        const Mem_tHeap* pDynamic = AnimationMemory_pMemHeapDynamicLoading;
        ASSERT_NE(pDynamic, nullptr);
        EXPECT_EQ(pDynamic->heapOriginal.u32End - pDynamic->heapOriginal.u32Start,
                  c.uDynamic + ANIMATIONMEMORY_DYNAMIC_SLACK_BYTES);
        EXPECT_EQ(OnDemand().u32ResourceBufferSize, c.uDynamic);
        // Blocks taken in game go with the teardown.
        ASSERT_NE(AnimationMemory_Alloc(AnimationMemory_pMemHeapInGame, "pose", 4096), nullptr);
        Mem_tHeap* pHeap = AnimationMemory_pMemHeapInGame;
        AnimTitle_InGameDestroy();
        EXPECT_EQ(pHeap->heapCurrent.u32Start, pHeap->heapOriginal.u32Start);
        EXPECT_EQ(AnimationMemory_pMemHeapInGame, nullptr);
    }
}

// An on-demand animation loaded twice is read once into one entry with two users; it plays
// mirrored at once; decoded data is decoded once and then counted per user; two unloads free it
// with its decoded data and clear the body entry and its mirrored record.
TEST_F(AnimLoadTest, OnDemandAnimationsAreCountedAndDroppedWithTheirDecodedData)
{
    const int iAnim = OnDemandId();
    const auto eAnim = static_cast<Motion_eAnim>(iAnim);
    ASSERT_GE(iAnim, 0);
    ASSERT_EQ(AnimationTitle_GetAnimDataPlayer(eAnim), nullptr);
    AnimationManager_OpenDirFile();
    AnimationManager_LoadAnim(eAnim);
    _ANIMDATA* pRecord = AnimationTitle_GetAnimDataPlayer(eAnim);
    ASSERT_NE(pRecord, nullptr);
    // The second load reads nothing: the file goes away and the load still counts.
    memfs::Files().erase(ANIMATIONMANAGER_ANIMLOAD_DIR);
    AnimationManager_LoadAnim(eAnim);
    AnimationManager_CloseDirFile();
    EXPECT_EQ(AnimationManager_IsDirFileOpen(), 0);
    EXPECT_EQ(AnimationTitle_GetAnimDataPlayer(eAnim), pRecord);
    EXPECT_EQ(OnDemand().ResourceEntryListUsed.u32Count, 1u);
    EXPECT_EQ(AnimationManager_GetUseCount(eAnim), 2);
    // The record holds the entry's 32-bit handle, and its block lies in the entry.
    EXPECT_LT(pRecord->u32_UID, OnDemand().u32ResourceBufferSize);
    const uintptr_t uEntryData =
        reinterpret_cast<uintptr_t>(OnDemand().ps8ResourceBuffer + pRecord->u32_UID);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pRecord) % 16, 0u);
    EXPECT_EQ((uEntryData + 15) & ~uintptr_t{15}, reinterpret_cast<uintptr_t>(pRecord));
    EXPECT_EQ(ResourceBuffer_pGetEntry(reinterpret_cast<void*>(uEntryData))->pOwner,
              reinterpret_cast<void*>(static_cast<uintptr_t>(iAnim)));
    EXPECT_NE(pRecord->u32Flags & ANIMDATA_FLAG_MIRROR_BODY, 0u);
    EXPECT_TRUE(NotDecoded(*pRecord));

    // Mirrored at once.
    _ANIMDATA* pMirrored =
        AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBodyList, iAnim, 1);
    ASSERT_NE(pMirrored, nullptr);
    EXPECT_EQ(pMirrored->ps8CompressedChannels, pRecord->ps8CompressedChannels);
    EXPECT_NE(pMirrored->u32Flags & ANIMDATA_FLAG_MIRROR_BODY, 0u);
    const uint32_t uBefore = ChannelEntries();
    ASSERT_TRUE(AnimData_UseUncompressedAnimData(pMirrored));
    ASSERT_NE(pMirrored->p_dynamic_channels_quat, nullptr);
    int8_t* pDecoded = pMirrored->ps8UncompressedChannels;
    ASSERT_TRUE(AnimData_UseUncompressedAnimData(pMirrored));
    EXPECT_EQ(pMirrored->ps8UncompressedChannels, pDecoded) << "decoded once";
    EXPECT_EQ(ResourceBuffer_GetUserCount(pDecoded), 2);
    ASSERT_TRUE(AnimData_UseUncompressedAnimData(pRecord));
    EXPECT_EQ(ChannelEntries(), uBefore + 2);

    AnimationManager_UnLoadAnim(eAnim);
    EXPECT_EQ(AnimationTitle_GetAnimDataPlayer(eAnim), pRecord);
    EXPECT_EQ(AnimationManager_GetUseCount(eAnim), 1);
    AnimationManager_UnLoadAnim(eAnim);
    EXPECT_EQ(AnimationTitle_GetAnimDataPlayer(eAnim), nullptr);
    EXPECT_EQ(AnimationManager_GetUseCount(eAnim), 0);
    EXPECT_EQ(OnDemand().ResourceEntryListUsed.u32Count, 0u);
    EXPECT_EQ(ChannelEntries(), uBefore);
    const _ANIMDATA zero{};
    EXPECT_EQ(std::memcmp(pMirrored, &zero, sizeof(zero)), 0);
}

// A permanent animation loads and unloads without reading or counting anything; the teardown
// drops every loaded animation.
TEST_F(AnimLoadTest, PermanentAnimationsCountNothingAndTheTeardownDropsTheLoadedOnes)
{
    const auto ePermanent = static_cast<Motion_eAnim>(0);
    _ANIMDATA* pPermanent = AnimationTitle_GetAnimDataPlayer(ePermanent);
    ASSERT_NE(pPermanent, nullptr);
    const _ANIMDATA copy = *pPermanent;
    const int iFirst = OnDemandId();
    const int iSecond = OnDemandId(iFirst);
    AnimationManager_OpenDirFile();
    AnimationManager_OpenDirFile();
    AnimationManager_LoadAnim(ePermanent);
    AnimationManager_LoadAnim(static_cast<Motion_eAnim>(iFirst));
    AnimationManager_CloseDirFile();
    EXPECT_EQ(AnimationManager_IsDirFileOpen(), 1) << "open until the last close";
    AnimationManager_LoadAnim(static_cast<Motion_eAnim>(iSecond));
    AnimationManager_CloseDirFile();
    AnimationManager_UnLoadAnim(ePermanent);
    EXPECT_EQ(std::memcmp(pPermanent, &copy, sizeof(copy)), 0);
    EXPECT_EQ(AnimationTitle_GetAnimDataPlayer(ePermanent), pPermanent);
    EXPECT_EQ(OnDemand().ResourceEntryListUsed.u32Count, 2u);
    ASSERT_TRUE(AnimData_UseUncompressedAnimData(
        AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(iSecond))));

    AnimTitle_InGameDestroy();
    for (int i : {iFirst, iSecond})
    {
        EXPECT_EQ(AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(i)), nullptr);
        EXPECT_EQ(AnimationTitle_pAnimDataBodyList.pAnimDataMirrored[i].ps8CompressedChannels,
                  nullptr);
    }
    EXPECT_EQ(ChannelEntries(), 0u);
    // Nothing loads without the in-game set-up.
    AnimationManager_OpenDirFile();
    AnimationManager_LoadAnim(static_cast<Motion_eAnim>(iFirst));
    EXPECT_EQ(AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(iFirst)), nullptr);
    AnimationManager_CloseDirFile();
    ASSERT_TRUE(
        AnimTitle_InGameInit(ANIMATIONMEMORY_GAME_HEAP_BYTES, ANIMATIONMEMORY_GAME_DYNAMIC_BYTES));
}

// Loads that cannot be done name the animation and leave nothing resident; misuse of unload and
// close is refused with a diagnostic.
TEST_F(AnimLoadTest, BadLoadsNameTheAnimationAndLeaveNothingResident)
{
    const int iAnim = OnDemandId();
    const std::string name = std::string(Motion_GetAnimName(static_cast<Motion_eAnim>(iAnim)));
    const std::string file = name + ".bin";
    auto put = [&](std::vector<uint8_t> bytes)
    {
        for (MkDisc_tDirMember& m : m_files)
        {
            if (m.sName == file)
            {
                m.data = std::move(bytes);
            }
        }
        SetArchive();
    };
    std::vector<uint8_t> good;
    for (const MkDisc_tDirMember& m : m_files)
    {
        good = m.sName == file ? m.data : good;
    }
    ASSERT_FALSE(good.empty());
    struct Case
    {
        const char* pszWhat;
        bool bOpen;
        std::vector<uint8_t> bytes;  // empty: the file is missing
    };
    std::vector<uint8_t> badRecord = good, badReloc = good, notAnim = good;
    Put32(&badRecord, 4, 0);  // no relocation: the record reference stays a plain offset
    Put32(&badRecord, 8, static_cast<uint32_t>(good.size()));
    Put32(&badReloc, 4, static_cast<uint32_t>(good.size() + 64));
    std::memset(notAnim.data() + Get32(good, 8) + 64, 0, 16);
    const Case cases[] = {
        {"archive closed", false, good},
        {"missing file", true, {}},
        {"larger than the buffer", true,
         std::vector<uint8_t>(ANIMATIONMEMORY_GAME_DYNAMIC_BYTES, 0)},
        {"record past the end", true, badRecord},
        {"relocation past the end", true, badReloc},
        {"block that is not an animation", true, notAnim},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        if (c.bytes.empty())
        {
            std::erase_if(m_files, [&](const MkDisc_tDirMember& m) { return m.sName == file; });
            SetArchive();
        }
        else
        {
            put(c.bytes);
        }
        if (c.bOpen)
        {
            AnimationManager_OpenDirFile();
        }
        testing::internal::CaptureStdout();
        AnimationManager_LoadAnim(static_cast<Motion_eAnim>(iAnim));
        const std::string log = testing::internal::GetCapturedStdout();
        if (c.bOpen)
        {
            AnimationManager_CloseDirFile();
        }
        EXPECT_NE(log.find(name), std::string::npos) << log;
        EXPECT_EQ(AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(iAnim)), nullptr);
        EXPECT_EQ(OnDemand().ResourceEntryListUsed.u32Count, 0u);
        EXPECT_EQ(AnimationTitle_pAnimDataBodyList.pAnimDataMirrored[iAnim].u32Flags, 0u);
        if (c.bytes.empty())
        {
            m_files.push_back({file, good});
        }
    }

    struct Misuse
    {
        const char* pszWhat;
        void (*fn)(Motion_eAnim);
        int iAnim;
        const char* pszLog;
    };
    const Misuse misuses[] = {
        {"unload of what is not loaded", AnimationManager_UnLoadAnim, iAnim, "not loaded"},
        {"id beyond the lists", AnimationManager_LoadAnim, Motion_kAnims + 3, "outside"},
        {"close without open", [](Motion_eAnim) { AnimationManager_CloseDirFile(); }, 0,
         "more often than opened"},
    };
    for (const Misuse& m : misuses)
    {
        SCOPED_TRACE(m.pszWhat);
        testing::internal::CaptureStdout();
        m.fn(static_cast<Motion_eAnim>(m.iAnim));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(m.pszLog), std::string::npos) << log;
        EXPECT_EQ(AnimationManager_OpenCloseDirFileCount, 0);
    }
}

// 300 animations played one after another decode into the channel buffer, which reclaims the
// ones no longer used to make room.
TEST_F(AnimLoadTest, ThreeHundredAnimationsInARowDecodeWithinTheChannelBuffer)
{
    int iPlayed = 0;
    size_t uDecodedBytes = 0;
    for (int i = 0; i < Motion_kAnims && iPlayed < 300; ++i)
    {
        _ANIMDATA* a = AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(i));
        if (a == nullptr)
        {
            continue;
        }
        // Normal and mirrored, as left- and right-handers play it.
        for (_ANIMDATA* p : {a, &AnimationTitle_pAnimDataBodyList.pAnimDataMirrored[i]})
        {
            ASSERT_TRUE(AnimData_UseUncompressedAnimData(p)) << i;
            ASSERT_NE(p->p_dynamic_channels_quat, nullptr) << i;
            AnimData_DecrementUserCount(p);
            uDecodedBytes += p->u32UncompressedBufferBytes;
        }
        ++iPlayed;
    }
    EXPECT_EQ(iPlayed, 300);
    // More than the buffer holds was decoded: the oldest went to make room.
    EXPECT_GT(uDecodedBytes, ANIMATIONMEMORY_CHANNEL_BUFFER_BYTES);
    EXPECT_LT(ChannelEntries(), 600u);
}

}  // namespace

namespace
{

// The full skeleton's rest pose is the bind pose's first keys; the reduced skeleton keeps the
// stored table even where the full one's changed.
TEST_F(AnimLoadTest, TheFullSkeletonTakesItsRestPoseFromTheBindPose)
{
    _ANIMDATA* pBind = AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(0));
    ASSERT_TRUE(AnimData_UseUncompressedAnimData(pBind));
    std::vector<bool> rotated(PLAYERSKELETON_NUM_NODES), moved(PLAYERSKELETON_NUM_NODES);
    for (const _CHANNEL_LIST_QUAT* pList :
         {pBind->p_static_channels_quat, pBind->p_dynamic_channels_quat})
    {
        for (uint32_t c = 0; pList != nullptr && c < pList->u32_NumChannels; ++c)
        {
            const _CHANNEL_QUAT& ch = pList->p_Channel.get()[c];
            const uint32_t node = ch.channel_data.u32_anim_node_index;
            ASSERT_LT(node, static_cast<uint32_t>(PLAYERSKELETON_NUM_NODES));
            const Vector4_structVector& q = AnimTitle_pPlayerHier->nodes[node].restOrientation;
            const Vector4_structVector& k = ch.keyvalues.get()[0];
            EXPECT_TRUE(q.fX == k.fX && q.fY == k.fY && q.fZ == k.fZ && q.fW == k.fW) << node;
            rotated[node] = true;
        }
    }
    for (const _CHANNEL_LIST_TRANS* pList :
         {pBind->p_static_channels_trans, pBind->p_dynamic_channels_trans})
    {
        for (uint32_t c = 0; pList != nullptr && c < pList->u32_NumChannels; ++c)
        {
            const _CHANNEL_TRANS& ch = pList->p_Channel.get()[c];
            const uint32_t node = ch.channel_data.u32_anim_node_index;
            ASSERT_LT(node, static_cast<uint32_t>(PLAYERSKELETON_NUM_NODES));
            const Vector3_tVector& t = AnimTitle_pPlayerHier->nodes[node].restTranslation;
            const Vector3_tVector& k = ch.keyvalues.get()[0];
            EXPECT_TRUE(t.fX == k.fX && t.fY == k.fY && t.fZ == k.fZ) << node;
            moved[node] = true;
        }
    }
    AnimData_DecrementUserCount(pBind);
    // The bind pose carries every node's rotation and translation.
    EXPECT_EQ(std::count(rotated.begin(), rotated.end(), true), PLAYERSKELETON_NUM_NODES);
    EXPECT_EQ(std::count(moved.begin(), moved.end(), true), PLAYERSKELETON_NUM_NODES);
    int iDiffer = 0;
    for (int i = 0; i < PLAYERSKELETON_NUM_NODES; ++i)
    {
        const tHierarchyNode& low = AnimTitle_pPlayerHierLow->nodes[i];
        const PlayerSkeleton_tNode& stored = PlayerSkeleton_aNodes[i];
        EXPECT_EQ(std::memcmp(&low.restOrientation, &stored.restOrientation, 16), 0) << i;
        EXPECT_EQ(std::memcmp(&low.restTranslation, &stored.restTranslation, 12), 0) << i;
        iDiffer += std::memcmp(&AnimTitle_pPlayerHier->nodes[i].restOrientation,
                               &stored.restOrientation, 16) != 0
                       ? 1
                       : 0;
    }
    EXPECT_GT(iDiffer, 0) << "the bind pose's keys are quantised, not the stored table";
}

// The four skeletons share one stack from the permanent heap sized for the full skeleton; each
// is evaluated on it, the reduced one leaving its finger joints as they were.
TEST_F(AnimLoadTest, FourSkeletonsOnTheSharedStack)
{
    const uintptr_t uBefore = AnimationMemory_pMemHeapPermanent->heapCurrent.u32Start;
    ASSERT_TRUE(AnimationTitle_InitHierarchies());
    EXPECT_GT(AnimationMemory_pMemHeapPermanent->heapCurrent.u32Start, uBefore);
    EXPECT_EQ(AnimationTitle_pMStack.u32MaxStackDepth, 61u);

    // Walk flags as the game's skeletons have them.
    const uint32_t au32Full[61] = {9,  9,  11, 9,  9,  15, 13, 11, 9,  9,  15, 13, 9, 9,  9,  11,
                                   9,  9,  9,  9,  9,  11, 9,  13, 11, 9,  13, 11, 9, 13, 11, 9,
                                   13, 11, 9,  13, 13, 11, 9,  9,  9,  9,  9,  11, 9, 13, 11, 9,
                                   13, 11, 9,  13, 11, 9,  13, 11, 9,  13, 13, 9,  9};
    struct Case
    {
        const char* pszWhat;
        const tHierarchy* pHier;
        int iNodes;
    };
    for (const Case& c :
         {Case{"world object", &AnimationTitle_worldobject_hier, 1},
          Case{"full player", AnimTitle_pPlayerHier, 61},
          Case{"reduced player", AnimTitle_pPlayerHierLow, 61}, Case{"bat", AnimTitle_pBatHier, 2}})
    {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(c.pHier->pMStack, &AnimationTitle_pMStack);
        ASSERT_EQ(c.pHier->num_nodes, c.iNodes);
        EXPECT_EQ(c.pHier->maplist_length, c.iNodes);
        EXPECT_EQ(c.pHier->u32_UID, 0u);
        EXPECT_EQ(c.pHier->fScale, 1.0f);
        for (int i = 0; i < c.iNodes; ++i)
        {
            EXPECT_EQ(c.pHier->maplist[i], i);
            EXPECT_EQ(c.pHier->nodes[i].u32_UID, static_cast<uint32_t>(i));
            uint32_t uWant = c.iNodes == 61 ? au32Full[i] : 9u;
            if (c.pHier == AnimTitle_pPlayerHierLow)
            {
                const bool bFinger = (i >= 22 && i <= 34) || (i >= 44 && i <= 56);
                uWant = bFinger ? 0u : (i == 35 || i == 57) ? 4u : i == 43 ? 2u : uWant;
            }
            EXPECT_EQ(c.pHier->nodes[i].u32_type, uWant) << i;
        }
    }
    EXPECT_FLOAT_EQ(AnimTitle_pBatHier->nodes[1].restTranslation.fX, 5.637215f);
    EXPECT_FLOAT_EQ(AnimTitle_pBatHier->nodes[1].restOrientation.fW, 0.782188f);

    // Both player skeletons evaluated in the stored rest pose agree on every node the reduced
    // one computes; it leaves the other fingers alone.
    std::vector<Pose_TransformData> pose(PLAYERSKELETON_NUM_NODES);
    for (int i = 0; i < PLAYERSKELETON_NUM_NODES; ++i)
    {
        const Vector4_structVector& q = PlayerSkeleton_aNodes[i].restOrientation;
        const bool bZero = q.fX == 0 && q.fY == 0 && q.fZ == 0 && q.fW == 0;
        pose[static_cast<size_t>(i)] = {bZero ? Vector4_structVector{0, 0, 0, 1} : q,
                                        PlayerSkeleton_aNodes[i].restTranslation, 1.0f};
    }
    alignas(16) Matrix4x4_tMatrix full[61], low[61];
    std::memset(low, 0x7F, sizeof(low));
    ASSERT_TRUE(Hier_EvaluateHierarchy(AnimTitle_pPlayerHier, nullptr, full, pose.data(), nullptr));
    ASSERT_TRUE(
        Hier_EvaluateHierarchy(AnimTitle_pPlayerHierLow, nullptr, low, pose.data(), nullptr));
    EXPECT_EQ(AnimationTitle_pMStack.s32Mstack_next_free_index, 0) << "pushes and pops balance";
    for (int i = 0; i < PLAYERSKELETON_NUM_NODES; ++i)
    {
        if ((AnimTitle_pPlayerHierLow->nodes[i].u32_type & HIER_NODE_COMPUTE) != 0)
        {
            EXPECT_EQ(std::memcmp(&full[i], &low[i], sizeof(full[i])), 0) << i;
        }
        else
        {
            EXPECT_NE(std::memcmp(&full[i], &low[i], sizeof(full[i])), 0) << i;
        }
    }
    // The head stands about 6 ft up (z up in the player's own axes).
    EXPECT_NEAR(full[PLAYERSKELETON_HEAD].aaf[3][2], 5.9f, 0.4f);
}

}  // namespace

namespace
{

// The timing models' questions on the sample disc: the generic wind-up releases 1.2 s in; an
// animation that never throws answers -1; what is not resident, or no special frame, answers -1
// with a diagnostic. The question leaves no user on the decoded data.
TEST_F(AnimLoadTest, SpecialFrameQueriesBeforeAnythingPlays)
{
    EXPECT_NEAR(
        SpecialFrames_f32MotionQueryGetTimeToSpecialFrame(Mot_anim_pwovertop, SpecialFrames_THROW),
        1.2f, 1.0f / 60.0f);
    EXPECT_NEAR(SpecialFrames_f32MotionQueryGetLengthSeconds(Mot_anim_pwovertop), 1.6f,
                1.0f / 60.0f);
    const _ANIMDATA* pWindup = AnimationTitle_GetAnimDataPlayer(Mot_anim_pwovertop);
    ASSERT_NE(pWindup->ps8UncompressedChannels, nullptr);
    EXPECT_EQ(ResourceBuffer_GetUserCount(pWindup->ps8UncompressedChannels), 0);
    EXPECT_EQ(SpecialFrames_f32MotionQueryGetTimeToSpecialFrame(static_cast<Motion_eAnim>(0),
                                                                SpecialFrames_THROW),
              -1.0f);

    struct Case
    {
        const char* pszWhat;
        int iAnim;
        int iSpecialFrame;
    };
    for (const Case& c : {Case{"on demand, not loaded", OnDemandId(), SpecialFrames_THROW},
                          Case{"beyond the list", Motion_kAnims, SpecialFrames_THROW},
                          Case{"no such special frame", Mot_anim_pwovertop, 35},
                          Case{"negative special frame", Mot_anim_pwovertop, -1}})
    {
        SCOPED_TRACE(c.pszWhat);
        testing::internal::CaptureStdout();
        const float f = SpecialFrames_f32MotionQueryGetTimeToSpecialFrame(
            static_cast<Motion_eAnim>(c.iAnim), c.iSpecialFrame);
        const float fLength =
            c.iSpecialFrame == SpecialFrames_THROW
                ? SpecialFrames_f32MotionQueryGetLengthSeconds(static_cast<Motion_eAnim>(c.iAnim))
                : -1.0f;
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(f, -1.0f);
        EXPECT_EQ(fLength, -1.0f);
        EXPECT_NE(log.find("special frame"), std::string::npos) << log;
    }
}

}  // namespace

namespace
{

// A player at the origin facing +x playing a sample animation through the runtime, 1/60 s a
// frame, as the characters play it.
struct SamplePlayer
{
    explicit SamplePlayer(int iAnim, bool bMirror)
    {
        DrawSkin_InitWithHier(&body, AnimTitle_pPlayerHier, &AnimationTitle_pAnimDataBodyList);
        _ANIMDATA* p = AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBodyList, iAnim,
                                                     bMirror ? 1 : 0);
        bStarted = p != nullptr && AnimSeq_SetAnim(body.pAnimSeq, iAnim, p, 0.0f,
                                                   bMirror ? ANIMCTRL_FLAG_MIRROR : 0u, 1.0f);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            DrawSkin_TopOfFrameInit(&body);
            DrawSkin_AnimUpdate(&body, 1.0f / 60.0f);
        }
    }
    Vector3_tVector Joint(int iJoint)
    {
        body.bRequireAllJointsEval = 1;
        Vector3_tVector v{};
        DrawSkin_GetJointPosition(&body, iJoint, &v);
        return v;
    }
    _DrawSkin_tDrawSkin body{};
    bool bStarted = false;
};

// The sample disc's figures: the fast run cycle covers 0.4435 ft a frame; a mirrored throw's
// hands are the plain one's reflected across the heading.
TEST_F(AnimLoadTest, SampleAnimationsMoveAndMirrorAsGenerated)
{
    SamplePlayer run(Mot_anim_fnruncyclefast, false);
    ASSERT_TRUE(run.bStarted);
    // Posed where it starts (the start frame's evaluation), then 60 frames on.
    run.Joint(1);
    run.Frames(60);
    EXPECT_NEAR(run.body.vector3Position.fX, 26.6f, 0.2f);
    EXPECT_NEAR(run.body.vector3Position.fY, 0.0f, 0.01f);

    SamplePlayer plain(Mot_anim_fcthrowto3rd_1, false);
    SamplePlayer mirrored(Mot_anim_fcthrowto3rd_1, true);
    ASSERT_TRUE(plain.bStarted && mirrored.bStarted);
    for (int f = 0; f < 48; f += 6)
    {
        SCOPED_TRACE(f);
        plain.Frames(6);
        mirrored.Frames(6);
        // The throwing hand (58) and glove (36) swap sides; heading 0 reflects y.
        for (const auto& [iPlain, iMirrored] : {std::pair{58, 36}, std::pair{36, 58}})
        {
            const Vector3_tVector a = plain.Joint(iPlain);
            const Vector3_tVector b = mirrored.Joint(iMirrored);
            EXPECT_NEAR(a.fX, b.fX, 0.05f);
            EXPECT_NEAR(a.fY, -b.fY, 0.05f);
            EXPECT_NEAR(a.fZ, b.fZ, 0.05f);
        }
    }
}

// A character's body bound to the sample animations, with the bat instance the batter gets.
// Set up in place: the instances point into themselves.
struct SampleCharacter
{
    void Init()
    {
        CharAnim_InitCharAnim(&character.body.anim);
        bat = _DrawSkin_tDrawSkin{};
        DrawSkin_InitWithHier(&anim().drawSkin, AnimTitle_pPlayerHier,
                              &AnimationTitle_pAnimDataBodyList);
        DrawSkin_InitWithHier(&bat, AnimTitle_pBatHier, &AnimationTitle_pAnimDataBatList);
    }
    _CharAnim_tCharAnim& anim()
    {
        return character.body.anim;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            DrawSkin_TopOfFrameInit(&anim().drawSkin);
            DrawSkin_TopOfFrameInit(&bat);
            CharAnim_Update(&anim(), 1.0f / 60.0f);
        }
    }
    // Frames until Char_AnimIsFinished first answers true (at most iMax).
    int FramesToFinished(int iMax)
    {
        for (int n = 0; n < iMax; ++n)
        {
            if (Char_AnimIsFinished(&character))
            {
                return n;
            }
            Frames(1);
        }
        return iMax;
    }
    const _ANIMCTRL& Ctrl(_DrawSkin_tDrawSkin* p)
    {
        return *p->pAnimSeq->pAnimCtrl;  // the one last started
    }
    Char_tCharacter character{};
    // The bat is the body data's instance the batter takes.
    _DrawSkin_tDrawSkin aList[DATABODY_DRAWSKINS]{};
    _DrawSkin_tDrawSkin& bat = aList[DATABODY_SLOT_BAT];
};

// Makes the character the batter, on the field, with the body data's list holding his bat.
class BatterOnTheField
{
public:
    explicit BatterOnTheField(SampleCharacter* pc)
        : m_list(DataBody_gDrawSkinList), m_pbatter(Player_applayer[PLAYER_ROLE_BATTER])
    {
        m_player.pcharacter = &pc->character;
        pc->character.boolDraw = 1;
        Player_applayer[PLAYER_ROLE_BATTER] = &m_player;
        DataBody_gDrawSkinList = {pc->aList, DATABODY_DRAWSKINS, DATABODY_DRAWSKINS};
    }
    ~BatterOnTheField()
    {
        Player_applayer[PLAYER_ROLE_BATTER] = m_pbatter;
        DataBody_gDrawSkinList = m_list;
    }

private:
    _DrawSkinlist m_list;
    Player_tPlayer* m_pbatter;
    Player_tPlayer m_player{};
};

// Root motion moves the character along his heading; a played animation finishes one frame
// before its end (the first update poses the start without advancing).
TEST_F(AnimLoadTest, CharactersPlayTheSampleAnimations)
{
    static SampleCharacter c;
    c.Init();
    const Vector3_tVector start{10.0f, 20.0f, 0.0f};
    CharAnim_SetVector3Position(&c.anim(), &start);
    CharAnim_SetfDirection(&c.anim(), 1.5707964f);
    CharAnim_SetAnim(&c.anim(), Mot_anim_fnruncyclefast, 0.0f, 0u, 1.0f);
    EXPECT_EQ(c.anim().e_animenum, Mot_anim_fnruncyclefast);
    c.Frames(61);
    EXPECT_NEAR(c.anim().drawSkin.vector3Position.fX, 10.0f, 0.05f);
    EXPECT_NEAR(c.anim().drawSkin.vector3Position.fY, 20.0f + 26.6f, 0.2f);
    EXPECT_FALSE(Char_AnimIsFinished(&c.character)) << "a loop never finishes";

    struct Case
    {
        int iAnim;
        float fSpeed;
    };
    for (const Case& k : {Case{Mot_anim_pwovertop, 1.0f}, Case{Mot_anim_fcthrowto3rd_1, 1.0f},
                          Case{Mot_anim_pwovertop, 2.0f}})
    {
        SCOPED_TRACE(Motion_GetAnimName(static_cast<Motion_eAnim>(k.iAnim)));
        CharAnim_SetAnim(&c.anim(), static_cast<Motion_eAnim>(k.iAnim), 0.0f, 0u, k.fSpeed);
        const float fSeconds =
            AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(k.iAnim))->length / k.fSpeed;
        // The first update poses the start; it is finished once no more than a frame is left.
        const int iFrames = static_cast<int>(std::ceil(fSeconds * 60.0f));
        EXPECT_EQ(c.FramesToFinished(1000), iFrames) << fSeconds;
    }
}

// The bat plays the batter's bat animation with his blend, flags and speed, in his place and
// heading; through an animation without a bat animation it stays attached and keeps playing its
// animation in step, but is no longer moved with him.
TEST_F(AnimLoadTest, TheBatFollowsTheBatterAndStaysThroughAWalkOff)
{
    static SampleCharacter c;
    c.Init();
    {
        // A fielder's body playing a batting animation takes no bat.
        c.character.boolDraw = 1;
        CharAnim_SetAnim(&c.anim(), Mot_anim_bsswing_zone5, 0.1f, 0u, 1.0f);
        EXPECT_EQ(c.anim().pDrawSkinBat, nullptr);
    }
    BatterOnTheField batter(&c);
    // An animation without a bat animation does not attach it.
    CharAnim_SetAnim(&c.anim(), Mot_anim_fnruncyclefast, 0.0f, 0u, 1.0f);
    EXPECT_EQ(c.anim().pDrawSkinBat, nullptr);
    CharAnim_SetAnim(&c.anim(), Mot_anim_bsswing_zone5, 0.1f, 0u, 1.0f);
    EXPECT_EQ(c.anim().pDrawSkinBat, &c.bat);
    const Vector3_tVector at{0.0f, -3.0f, 0.0f};
    CharAnim_SetVector3Position(&c.anim(), &at);
    CharAnim_SetfDirection(&c.anim(), 3.1415927f);
    const int iBat = Motion_GetMatchingBatAnim(Mot_anim_bsswing_zone5);
    ASSERT_NE(iBat, Motion_kbatanim_bindpose_bat);
    for (const uint32_t u32Flags : {0u, ANIMCTRL_FLAG_MIRROR})
    {
        SCOPED_TRACE(u32Flags);
        CharAnim_SetAnim(&c.anim(), Mot_anim_bsswing_zone5, 0.1f, u32Flags, 1.5f);
        c.Frames(3);
        const _ANIMCTRL& body = c.Ctrl(&c.anim().drawSkin);
        const _ANIMCTRL& bat = c.Ctrl(&c.bat);
        EXPECT_EQ(bat.e_animenum, iBat);
        const int bMirror = u32Flags != 0 ? 1 : 0;
        EXPECT_EQ(body.p_animdata, AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBodyList,
                                                                 Mot_anim_bsswing_zone5, bMirror));
        EXPECT_EQ(bat.p_animdata,
                  AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBatList, iBat, bMirror));
        EXPECT_EQ(bat.curkey, body.curkey);
        EXPECT_EQ(bat.speed, body.speed);
        EXPECT_EQ(c.bat.pAnimSeq->fBlendTime, c.anim().drawSkin.pAnimSeq->fBlendTime);
        EXPECT_EQ(c.bat.vector3Position.fX, c.anim().drawSkin.vector3Position.fX);
        EXPECT_EQ(c.bat.vector3Position.fY, c.anim().drawSkin.vector3Position.fY);
        EXPECT_EQ(c.bat.vector3Orientation.fZ, c.anim().drawSkin.vector3Orientation.fZ);
    }

    const Vector3_tVector batAt = c.bat.vector3Position;
    const float fBatKey = c.Ctrl(&c.bat).curkey;
    CharAnim_SetAnim(&c.anim(), Mot_anim_fnruncyclefast, 0.0f, 0u, 1.0f);
    c.Frames(30);
    EXPECT_EQ(c.anim().pDrawSkinBat, &c.bat);
    EXPECT_EQ(c.Ctrl(&c.bat).e_animenum, iBat);
    EXPECT_GT(c.Ctrl(&c.bat).curkey, fBatKey) << "the bat keeps playing in step";
    EXPECT_EQ(c.bat.vector3Position.fX, batAt.fX);
    EXPECT_EQ(c.bat.vector3Position.fY, batAt.fY);
    EXPECT_LT(c.anim().drawSkin.vector3Position.fX, batAt.fX - 10.0f) << "he ran off without it";

    // Once he is no longer the batter his next animation lets the bat go.
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    CharAnim_SetAnim(&c.anim(), Mot_anim_fnruncyclefast, 0.0f, 0u, 1.0f);
    EXPECT_EQ(c.anim().pDrawSkinBat, nullptr);
}

// The held bat is the bat instance's handle joint and its axis toward the barrel. Through the
// sample swing from either box the barrel sweeps from over his back shoulder across the plate
// to the pitcher's side; the left-hander's swing is the right-hander's mirrored across the line
// through the plate and the mound. A character without the bat holds it upright at his feet.
TEST_F(AnimLoadTest, TheHeldBatIsTheDrawnBatsHandleAndAxis)
{
    static SampleCharacter c;
    c.Init();
    Bat_Position none;
    c.character.vectorPosition = {3.0f, 4.0f, 0.0f};
    Bat_GetHeldBatPosition(&c.character, &none);
    EXPECT_EQ(none.vectorOrigin.fX, 3.0f);
    EXPECT_EQ(none.vectorOrigin.fY, 4.0f);
    EXPECT_EQ(none.vectorDirection.fZ, 1.0f);

    BatterOnTheField batter(&c);
    struct Box
    {
        Vector3_tVector at;
        float fFacing;
        uint32_t u32Flags;
    };
    const Box boxes[] = {{{-1.4f, 2.6f, -0.05f}, -0.6981317f, 0u},
                         {{2.6f, -1.4f, -0.05f}, 2.268928f, ANIMCTRL_FLAG_MIRROR}};
    constexpr int kFrames = BAT_SWING_RECORDS;
    Bat_Position swing[2][kFrames];
    for (int b = 0; b < 2; ++b)
    {
        const Box& box = boxes[b];
        c.character.vectorPosition = box.at;
        c.character.fDirection = box.fFacing;
        CharAnim_SetVector3Position(&c.anim(), &box.at);
        CharAnim_SetfDirection(&c.anim(), box.fFacing);
        CharAnim_SetAnim(&c.anim(), Mot_anim_bsswing_zone5, 0.0f, box.u32Flags, 1.0f);
        for (Bat_Position& p : swing[b])
        {
            Bat_GetHeldBatPosition(&c.character, &p);
            c.Frames(1);
        }
    }
    float fNearest = 100.0f;
    int iNearest = -1;
    for (int i = 0; i < kFrames; ++i)
    {
        SCOPED_TRACE(i);
        const Bat_Position& r = swing[0][i];
        const Bat_Position& l = swing[1][i];
        EXPECT_NEAR(Vector3_Length(&r.vectorDirection), 1.0f, 1e-4f);
        EXPECT_NEAR(r.vectorOrigin.fX, l.vectorOrigin.fY, 0.02f);
        EXPECT_NEAR(r.vectorOrigin.fY, l.vectorOrigin.fX, 0.02f);
        EXPECT_NEAR(r.vectorOrigin.fZ, l.vectorOrigin.fZ, 0.02f);
        EXPECT_NEAR(r.vectorDirection.fX, l.vectorDirection.fY, 0.02f);
        EXPECT_NEAR(r.vectorDirection.fY, l.vectorDirection.fX, 0.02f);
        // The nearest the bat comes to the middle of the plate, seen from above.
        const Vector3_tVector& o = r.vectorOrigin;
        const Vector3_tVector& d = r.vectorDirection;
        const float fFlat = d.fX * d.fX + d.fY * d.fY;
        const float t =
            std::clamp(-(o.fX * d.fX + o.fY * d.fY) / fFlat, 0.0f, BAT_LENGTH * std::sqrt(fFlat)) /
            std::sqrt(fFlat);
        const float fMiss = std::hypot(o.fX + t * d.fX, o.fY + t * d.fY);
        if (fMiss < fNearest)
        {
            fNearest = fMiss;
            iNearest = i;
        }
    }
    // Up over his shoulder at the start, level through the zone, round to the mound's side.
    EXPECT_GT(swing[0][0].vectorDirection.fZ, 0.7f);
    EXPECT_LT(fNearest, 0.75f);
    EXPECT_GT(iNearest, 4);
    EXPECT_LT(iNearest, 15);
    const Vector3_tVector& last = swing[0][kFrames - 1].vectorDirection;
    EXPECT_GT(last.fX + last.fY, 0.5f) << "toward the mound";
}

// A start that cannot play names the id, keeps the current animation and counts as finished
// so that role code moves on; the next good start plays again.
TEST_F(AnimLoadTest, AStartThatCannotPlayKeepsTheAnimationAndFinishesIt)
{
    static SampleCharacter c;
    c.Init();
    CharAnim_SetAnim(&c.anim(), Mot_anim_pwovertop, 0.0f, 0u, 1.0f);
    c.Frames(2);
    ASSERT_FALSE(Char_AnimIsFinished(&c.character));
    const float fKey = c.Ctrl(&c.anim().drawSkin).curkey;
    // Not loaded (plain and mirrored, whose header is there all the same), refused.
    for (const auto& [iAnim, u32Flags] :
         {std::pair{OnDemandId(), 0u}, std::pair{OnDemandId(), ANIMCTRL_FLAG_MIRROR},
          std::pair{0, 0u}})
    {
        SCOPED_TRACE(iAnim);
        testing::internal::CaptureStdout();
        CharAnim_SetAnim(&c.anim(), static_cast<Motion_eAnim>(iAnim), 0.0f, u32Flags, 1.0f);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("animation " + std::to_string(iAnim) + " cannot start"),
                  std::string::npos)
            << log;
        // The start is recorded; the sequence keeps playing what it played.
        EXPECT_EQ(c.anim().e_animenum, iAnim);
        EXPECT_EQ(c.Ctrl(&c.anim().drawSkin).e_animenum, Mot_anim_pwovertop);
        EXPECT_EQ(c.Ctrl(&c.anim().drawSkin).curkey, fKey);
        EXPECT_TRUE(Char_AnimIsFinished(&c.character));
    }
    CharAnim_SetAnim(&c.anim(), Mot_anim_pwovertop, 0.0f, 0u, 1.0f);
    EXPECT_FALSE(Char_AnimIsFinished(&c.character));
}

}  // namespace
