// The permanent lists loaded at the title from the animation-data archive: the sample disc's
// lists step by step, and list files that break their layout refused naming the file.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "src/anim/AnimCodec.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/PlayerSkeleton.h"
#include "src/anim/ResourceBuffer.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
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
        m_heapMemory.resize(12 * 1024 * 1024);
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
            EXPECT_NE(a->u32Flags & ANIMDATA_FLAG_NOT_DECODED, 0u);
            EXPECT_GE(a->u32_num_frames, 2u);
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
    for (const Case& c : {Case{"empty", 0}, Case{"257 words", 257 * 4}, Case{"not whole words", 6}})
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

}  // namespace
