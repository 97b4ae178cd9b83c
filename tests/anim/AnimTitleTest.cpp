// The permanent lists loaded at the title from the animation-data archive: the sample disc's
// lists step by step, and list files that break their layout refused naming the file.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "tests/core/file/MemFileSys.h"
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
        ASSERT_TRUE(AnimationMemory_Init());
        ClRwFileSys::init(&memfs::kFunctions);
        memfs::Files().clear();
        FileSys_ResetAsync();
    }

    void TearDown() override
    {
        AnimationTitle_ForgetAnimDataLists();
        AnimationMemory_pMemHeapPermanentAnimData = nullptr;
        AnimationMemory_pMemHeapPermanent = nullptr;
        memfs::Files().clear();
        FileSys_ResetAsync();
        Mem_SetActiveHeap(nullptr);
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
        } while (iStep != 0 && steps.size() < 100);
        return steps;
    }

    static const MkAnim_tContent* s_pContent;
    std::vector<uint8_t> m_heapMemory;
    Mem_tHeap m_heap{};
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
    MakeArchive(s_pContent->bodyList, s_pContent->batList);
    EXPECT_EQ(RunSteps(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(CD_HasFatalError(), 0);
    EXPECT_EQ(ClRwFileSys::isDirFileOpen(ANIMATIONTITLE_ANIMDATA_DIR), -1);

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

}  // namespace
