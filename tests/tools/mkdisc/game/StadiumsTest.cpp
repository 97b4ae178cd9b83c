// The sample stadium database: a file the game's loader accepts, with the shared wall table,
// on the sample disc inside the statistics archive.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "src/game/Stadium.h"
#include "src/core/file/DirArchive.h"
#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/disc/DirWriter.h"
#include "tools/mkdisc/game/Register.h"
#include "tools/mkdisc/game/SampleParks.h"
#include "tools/mkdisc/game/Stadiums.h"

namespace
{
// Each test starts with the generated file adopted as the current stadium database. The bytes live
// in a member, so they outlast the test body and are still there when TearDown resets the
// database.
class StadiumFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file = MkGame_StadiumFile();
        ASSERT_EQ(StadiumDB_Adopt(m_file.data(), static_cast<uint32_t>(m_file.size())), 1);
    }
    void TearDown() override
    {
        // The StadiumDB functions take no handle, so the loaded database is shared by the whole
        // program; without the reset, one test's parks would still be there for the next.
        StadiumDB_Reset();
    }
    std::vector<uint8_t> m_file;
};

// Compares every loaded record with the row of the shared wall table that has the same number, so
// the order of the generator's parks and that of the table have to stay in step.
TEST_F(StadiumFileTest, LoaderAcceptsAtLeast36ParksWithTheSharedWalls)
{
    ASSERT_GE(StadiumDB_GetRecordCount(), 36);
    ASSERT_EQ(StadiumDB_GetRecordCount(), MKGAME_PARK_CNT);
    std::set<std::string> names, stems;
    int iOpenWithWind = 0;
    for (int i = 0; i < StadiumDB_GetRecordCount(); ++i)
    {
        const Stadium_tData* p = StadiumDB_GetStadiumByIndex(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->s8INDEX, i);
        // These three are assertions because the code below reads the fields as C strings: without
        // a zero inside the field, building the std::string would run on into the next field.
        ASSERT_NE(std::memchr(p->aFIELD, 0, sizeof(p->aFIELD)), nullptr);
        ASSERT_NE(std::memchr(p->aFILE_NAME, 0, sizeof(p->aFILE_NAME)), nullptr);
        ASSERT_NE(std::memchr(p->aCITY, 0, sizeof(p->aCITY)), nullptr);
        // Sets drop duplicates, so the size checks after the loop show that no two parks share a
        // field name or a file name.
        names.insert(p->aFIELD);
        stems.insert(p->aFILE_NAME);
        EXPECT_STREQ(p->aFIELD, MkGame_aParkWalls[static_cast<size_t>(i)].pszName);
        // The first MKGAME_CLUB_PARKS parks belong to the club of the same number; the remaining
        // parks have no club and hold -1.
        EXPECT_EQ(p->s8TEAM_INDEX, i < MKGAME_CLUB_PARKS ? i : -1);
        for (int w = 0; w < 8; ++w)
        {
            EXPECT_EQ(p->as16DIST_FROM_WALL[w],
                      MkGame_aParkWalls[static_cast<size_t>(i)].as16Distance[w]);
            EXPECT_EQ(p->as8HEIGHT_OF_WALL[w],
                      MkGame_aParkWalls[static_cast<size_t>(i)].as8Height[w]);
            EXPECT_GE(p->as16DIST_FROM_WALL[w], 300);
            EXPECT_LE(p->as16DIST_FROM_WALL[w], 440);
        }
        for (int m = 0; m < 8; ++m)
        {
            EXPECT_GE(p->as8WIND_SPD[m], 0);
            EXPECT_GE(p->as8WIND_DIR[m], 0);
            EXPECT_LT(p->as8WIND_DIR[m], 16);
        }
        // Counts parks of type 'O' whose first wind speed is above zero. More than half of all
        // parks must qualify, so with 36 parks at least 19.
        if (p->cGEN_STADIUM_TYPE == 'O' && p->as8WIND_SPD[0] > 0)
        {
            ++iOpenWithWind;
        }
        EXPECT_GT(p->fBACKSTOP_DISTANCE, 0.0f);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(MKGAME_PARK_CNT));
    EXPECT_EQ(stems.size(), static_cast<size_t>(MKGAME_PARK_CNT));
    EXPECT_GT(iOpenWithWind, MKGAME_PARK_CNT / 2);
    EXPECT_EQ(MkGame_StadiumFile(), m_file) << "the generator is repeatable";
}

TEST(StadiumDiscTest, StadiumFileIsAMemberOfTheStatisticsArchive)
{
    MkDisc_tContent content;
    // A placeholder registered earlier under the same name (as another area may) is replaced.
    MkDisc_RegisterMember(&content, "STATS\\STATS.BIN", "STADIUMDB.BIN",
                          [](std::vector<uint8_t>* pOut)
                          {
                              pOut->assign(12, 0);
                              return true;
                          });
    // Must come after the placeholder: the later registration under the same name wins. The size
    // check at the end tells the two apart, as the placeholder is only 12 bytes long.
    MkDisc_Register_game(&content);
    std::vector<MkDisc_tIsoFile> files;
    ASSERT_TRUE(MkDisc_BuildDiscFiles(content, &files));
    const MkDisc_tIsoFile* pStats = nullptr;
    for (const MkDisc_tIsoFile& f : files)
    {
        if (f.sPath == "\\STATS\\STATS.BIN;1")
        {
            pStats = &f;
        }
    }
    ASSERT_NE(pStats, nullptr);
    std::vector<ClDirectoryEntry> entries;
    ASSERT_TRUE(ClDir_ReadTable(pStats->data.data(), pStats->data.size(), "STATS.BIN", &entries));
    const ClDirectoryEntry* pEntry =
        ClDir_FindEntry(entries.data(), uint32_t(entries.size()), "STADIUMDB.BIN");
    ASSERT_NE(pEntry, nullptr);
    const std::vector<uint8_t> expected = MkGame_StadiumFile();
    // Asserted before the comparison, so that memcmp does not read past the end of either buffer.
    ASSERT_EQ(pEntry->mByteSize, expected.size());
    EXPECT_EQ(0, std::memcmp(pStats->data.data() + size_t(pEntry->mSector) * 2048, expected.data(),
                             expected.size()));
}
}  // namespace

// ---- Loading through the archive reader ----

#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"

namespace
{
// One archive image served through the file-function table.
struct MemFile
{
    std::vector<uint8_t> bytes;
    long pos = 0;
};
// The only backing store: _Open hands out its address, so there is one read position and just one
// open file at a time.
MemFile g_archive;

// Only this exact path opens; for any other the null result stands for a missing file. Opening
// rewinds to the start, so a position left by an earlier case does not carry over.
void* _Open(const char* name, const char*)
{
    if (std::strcmp(name, "cdrom0:\\STATS\\STATS.BIN") != 0)
    {
        return nullptr;
    }
    g_archive.pos = 0;
    return &g_archive;
}
int _Close(void*)
{
    return 0;
}
// Follows fread: copies what is left and returns the number of whole items. With 10 bytes left, a
// request for 3 items of 4 bytes copies 10 bytes and returns 2.
size_t _Read(void* buffer, size_t size, size_t count, void* f)
{
    MemFile* m = static_cast<MemFile*>(f);
    const size_t want = size * count;
    // The comparison comes before the subtraction because the size is unsigned: with the position
    // past the end, the difference would wrap round to a huge count.
    const size_t left = m->pos < static_cast<long>(m->bytes.size()) ? m->bytes.size() - m->pos : 0;
    const size_t n = want < left ? want : left;
    std::memcpy(buffer, m->bytes.data() + m->pos, n);
    m->pos += static_cast<long>(n);
    // An item size of zero returns 0 and avoids a division by zero.
    return size ? n / size : 0;
}
// Origins 0 and 1 are the start and the current position, anything else the end, as with fseek. A
// position past the end is accepted here, and the next read then finds nothing left.
int _Seek(void* f, long offset, int origin)
{
    MemFile* m = static_cast<MemFile*>(f);
    const long base = origin == 0 ? 0 : origin == 1 ? m->pos : static_cast<long>(m->bytes.size());
    m->pos = base + offset;
    return 0;
}
int _Tell(void* f)
{
    return static_cast<int>(static_cast<MemFile*>(f)->pos);
}
// The initialisers are positional, so their order has to match the fields of
// FileSys_tFileFunctions. The null slots are operations for which this test supplies no function.
const FileSys_tFileFunctions kMemFunctions = {
    nullptr, _Open, _Close, _Read, nullptr, nullptr, nullptr, nullptr, _Seek, nullptr, _Tell,
};

TEST(StadiumLoadTest, StadiumInitReadsTheSampleFileFromTheArchiveAndRefusesABadOne)
{
    std::vector<uint8_t> heapBytes(1 << 20);
    Mem_tHeap heap;
    Mem_InitAHeap(&heap, "test", reinterpret_cast<uintptr_t>(heapBytes.data()), heapBytes.size(),
                  16, 0);
    // The active heap is global. The previous one is kept and put back at the end, because
    // heapBytes goes away with this test and nothing may allocate from it afterwards.
    Mem_tHeap* pPrevious = Mem_pActiveHeap;
    Mem_SetActiveHeap(&heap);

    const std::vector<uint8_t> good = MkGame_StadiumFile();
    // 200 bytes are the 12-byte header and one 188-byte record. The header is copied unchanged and
    // still announces the full file, so the loader has to notice that the data stops early.
    const std::vector<uint8_t> shortened(good.begin(), good.begin() + 200);
    std::vector<uint8_t> bad = good;
    // Flipping all the bits changes the byte whatever its value was.
    bad[0] ^= 0xFF;  // identifier
    // The good file sits behind another member in the first case, so it has to be found by name
    // and not by position. The others have a wrong identifier, no stadium member and a cut file;
    // each must return 0 and leave no records.
    const struct
    {
        std::vector<MkDisc_tDirMember> members;
        int iExpected;
        int iCount;
    } cases[] = {
        {{{"TeamDB.bin", std::vector<uint8_t>(16, 1)}, {"STADIUMDB.BIN", good}},
         1,
         MKGAME_PARK_CNT},
        {{{"STADIUMDB.BIN", bad}}, 0, 0},
        {{{"TeamDB.bin", std::vector<uint8_t>(16, 1)}}, 0, 0},
        {{{"STADIUMDB.BIN", shortened}}, 0, 0},
    };
    for (const auto& c : cases)
    {
        // The first case leaves a full database behind; without this reset, its count could show
        // up in the cases that expect 0.
        StadiumDB_Reset();
        // Has to come before openDirFile, which reads the table out of g_archive through _Open and
        // _Read.
        ASSERT_TRUE(MkDisc_BuildDir(c.members, &g_archive.bytes));
        ClRwFileSys::init(&kMemFunctions);
        const int hDir = ClRwFileSys::openDirFile("cdrom0:\\STATS\\STATS.BIN", 0, 0);
        ASSERT_NE(hDir, 0);
        EXPECT_EQ(Stadium_Init(hDir), c.iExpected);
        EXPECT_EQ(StadiumDB_GetRecordCount(), c.iCount);
        ClRwFileSys::closeDirFile(hDir, 0);
    }
    // Takes the in-memory functions out again, so that later tests do not read from g_archive.
    ClRwFileSys::init(nullptr);
    StadiumDB_Reset();
    Mem_SetActiveHeap(pPrevious);
}
}  // namespace

namespace
{
TEST_F(StadiumFileTest, BallparkEffectsSpanPlusMinusTenPointsAndAverageZero)
{
    double fSum = 0;
    // Both start beyond the expected range of -0.010 to 0.010, on the far side, so the first park
    // replaces them both.
    float fLow = 1, fHigh = -1;
    for (int i = 0; i < MKGAME_CLUB_PARKS; ++i)
    {
        const float f = StadiumDB_GetStadiumByIndex(i)->fHITTING_BALLPARK_EFFECT;
        fSum += f;
        fLow = std::min(fLow, f);
        fHigh = std::max(fHigh, f);
    }
    EXPECT_NEAR(fSum / MKGAME_CLUB_PARKS, 0.0, 1e-6);
    EXPECT_FLOAT_EQ(fLow, -0.010f);
    EXPECT_FLOAT_EQ(fHigh, 0.010f);
    // Parks without a club are neutral: exactly zero, not merely close to it.
    for (int i = MKGAME_CLUB_PARKS; i < MKGAME_PARK_CNT; ++i)
        EXPECT_EQ(StadiumDB_GetStadiumByIndex(i)->fHITTING_BALLPARK_EFFECT, 0.0f);
    // Shorter fences, more hits.
    auto meanFence = [](int i)
    {
        int iSum = 0;
        for (int16_t s : MkGame_aParkWalls[size_t(i)].as16Distance)
            iSum += s;
        return iSum;
    };
    for (int i = 0; i < MKGAME_CLUB_PARKS; ++i)
        for (int j = 0; j < MKGAME_CLUB_PARKS; ++j)
        {
            // Tries every ordered pair. The effect has to be strictly greater for the smaller sum,
            // while parks with equal sums are not compared.
            if (meanFence(i) < meanFence(j))
            {
                EXPECT_GT(MkGame_BallparkEffect(i), MkGame_BallparkEffect(j));
            }
        }
}
}  // namespace
