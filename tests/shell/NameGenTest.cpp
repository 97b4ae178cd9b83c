// The random name generator over small name archives in memory: picks by fraction in the
// loaded lists and straight from the file, the initial form and back print, the heap's scopes,
// and archives that cannot be used.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "src/core/file/RwFileSys.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/shell/NameGen.h"
#include "src/stats/StatsDB.h"
#include "tests/core/file/MemFileSys.h"
#include "tools/mkdisc/disc/DirWriter.h"
#include "tools/mkdisc/disc/RecordFile.h"

namespace
{

struct Name
{
    const char* pszName;
    float fWeight;
};

std::vector<uint8_t> _List(const std::vector<Name>& names)
{
    std::vector<Stats_tFirstNamesDBForm> recs;
    for (const Name& n : names)
    {
        Stats_tFirstNamesDBForm r = {};
        std::memcpy(r.aName, n.pszName, std::min(std::strlen(n.pszName), sizeof(r.aName)));
        r.fFrequency = n.fWeight;
        recs.push_back(r);
    }
    return MkDisc_RecordFile(0, STATS_DB_HEADER_SIZE, recs);
}

class NameGenTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        m_heapBytes.assign(1 << 18, 0);
        m_pPrevious = Mem_pActiveHeap;
        Mem_InitAHeap(&m_heap, "test", reinterpret_cast<uintptr_t>(m_heapBytes.data()),
                      m_heapBytes.size(), 16, 0);
        Mem_SetActiveHeap(&m_heap);
        ClRwFileSys::init(&memfs::kFunctions);
        Rand_srand(1);
    }

    void TearDown() override
    {
        Rand_SetScript(nullptr, 0);
        NameGen_CloseNames();
        ClRwFileSys::init(nullptr);
        memfs::Files().clear();
        Mem_SetActiveHeap(m_pPrevious);
    }

    void UseArchive(const std::vector<uint8_t>& first, const std::vector<uint8_t>& last)
    {
        std::vector<uint8_t> archive;
        ASSERT_TRUE(
            MkDisc_BuildDir({{"FIRSTNAMESDB.BIN", first}, {"LASTNAMESDB.BIN", last}}, &archive));
        memfs::Files()["STATS\\NAMES.BIN"] = archive;
    }

    void UseLists(const std::vector<Name>& first, const std::vector<Name>& last)
    {
        UseArchive(_List(first), _List(last));
    }

    // A name made with the two fractions' draws given.
    static Stats_tDBForm Make(int iFirstDraw, int iLastDraw, int16_t s16ID = 4321)
    {
        const int aDraws[2] = {iFirstDraw, iLastDraw};
        Rand_SetScript(aDraws, 2);
        Stats_tDBForm p = {};
        p.s16GENERAL_ID = s16ID;
        NameGen_MakeNewPlayerName(&p);
        EXPECT_EQ(Rand_ScriptLeft(), 0);
        Rand_SetScript(nullptr, 0);
        return p;
    }

    std::vector<uint8_t> m_heapBytes;
    Mem_tHeap m_heap = {};
    Mem_tHeap* m_pPrevious = nullptr;
};

constexpr int kHalf = 1 << 30;  // the fraction 0.5

TEST_F(NameGenTest, PicksWalkTheWeightsInMemoryAndFromTheFile)
{
    // Weights total 4 (not 1): the loaded walk scales the fraction by the total, the file's
    // does not. The last name's list ends in weightless entries.
    UseLists({{"Abel", 0.0f}, {"Brann", 1.0f}, {"Cole", 2.0f}, {"Dace", 1.0f}},
             {{"Ashby", 3.0f}, {"Bellwick", 1.0f}, {"Corran", 0.0f}, {"Dunmore", 0.0f}});
    struct Case
    {
        bool bLoaded;
        int iFirstDraw, iLastDraw;
        const char* pszName;
    };
    const Case aCases[] = {
        {true, 0, 0, "Abel Ashby"},  // fraction 0: the first entry whatever its weight
        {true, RAND_MAX_VALUE, RAND_MAX_VALUE, "Dace Bellwick"},  // 1.0: last weighted entry
        {true, kHalf, kHalf, "Cole Ashby"},                       // 2 of 4; 2 of 4
        {false, 0, 0, "Abel Ashby"},
        {false, kHalf, kHalf, "Brann Ashby"},  // running 1 reaches 0.5 at once
        // 1.0 of the file reaches Brann; last names reach it at once.
        {false, RAND_MAX_VALUE, RAND_MAX_VALUE, "Brann Ashby"},
    };
    for (const Case& c : aCases)
    {
        if (c.bLoaded)
            NameGen_LoadNames();
        const size_t uFree = Mem_HeapAvailableBytes();
        const Stats_tDBForm p = Make(c.iFirstDraw, c.iLastDraw);
        EXPECT_STREQ(p.aGEN_NAME, c.pszName) << c.bLoaded;
        // A loaded pick allocates nothing; a file pick gives back what it took.
        EXPECT_EQ(Mem_HeapAvailableBytes(), uFree);
        NameGen_CloseNames();
    }

    // A file list whose weights stay below the fraction: the last entry.
    UseLists({{"Abel", 0.1f}, {"Brann", 0.1f}}, {{"Ashby", 0.2f}, {"Bellwick", 0.2f}});
    EXPECT_STREQ(Make(kHalf, kHalf).aGEN_NAME, "Brann Bellwick");
}

TEST_F(NameGenTest, InitialFormAndBackPrintAndNothingElseTouched)
{
    UseLists({{"J.T.", 1.0f}, {"Harold", 1.0f}, {"A.B.C.", 1.0f}, {"Jo.n", 1.0f}},
             {{"Dunmore", 1.0f}});
    NameGen_LoadNames();
    struct Case
    {
        int iFirstDraw;
        const char *pszName, *pszInitial;
    };
    const Case aCases[] = {
        {0, "J.T. Dunmore", "J.T. Dunmore"},
        {kHalf, "Harold Dunmore", "H. Dunmore"},
        {1288490188, "A.B.C. Dunmore", "A.B. Dunmore"},  // 0.6; cut before the second point
        {RAND_MAX_VALUE, "Jo.n Dunmore", "Jo.n. Dunmore"},
    };
    for (const Case& c : aCases)
    {
        const int aDraws[2] = {c.iFirstDraw, 0};
        Rand_SetScript(aDraws, 2);
        Stats_tDBForm p;
        std::memset(&p, 0x5C, sizeof(p));
        const Stats_tDBForm before = p;
        NameGen_MakeNewPlayerName(&p);
        EXPECT_STREQ(p.aGEN_NAME, c.pszName);
        EXPECT_STREQ(p.aGEN_INITIAL_, c.pszInitial);
        EXPECT_STREQ(p.aGEN_BACK_PRINT_UNIFORM, "DUNMORE");
        EXPECT_EQ(p.s16GEN_PICTURE_INDEX, 0);
        // Everything outside the three texts and the picture index is as it was.
        Stats_tDBForm masked = p;
        std::memcpy(masked.aGEN_NAME, before.aGEN_NAME, sizeof(p.aGEN_NAME));
        std::memcpy(masked.aGEN_INITIAL_, before.aGEN_INITIAL_, sizeof(p.aGEN_INITIAL_));
        std::memcpy(masked.aGEN_BACK_PRINT_UNIFORM, before.aGEN_BACK_PRINT_UNIFORM,
                    sizeof(p.aGEN_BACK_PRINT_UNIFORM));
        masked.s16GEN_PICTURE_INDEX = before.s16GEN_PICTURE_INDEX;
        EXPECT_EQ(std::memcmp(&masked, &before, sizeof(p)), 0) << c.pszName;
    }
}

TEST_F(NameGenTest, LongNamesAreCutToTheirFields)
{
    // 15 letters each, and names filling all 16 bytes of their records with no terminator.
    UseLists({{"Maximiliandorff", 1.0f}}, {{"Featherstonhaug", 1.0f}});
    const Stats_tDBForm p = Make(0, 0);
    EXPECT_STREQ(p.aGEN_NAME, "Maximiliandorff Feather");
    EXPECT_STREQ(p.aGEN_INITIAL_, "M. Featherstonhau");
    EXPECT_STREQ(p.aGEN_BACK_PRINT_UNIFORM, "FEATHERSTONHAUG");

    UseLists({{"ABCDEFGHIJKLMNOPQ", 1.0f}}, {{"abcdefghijklmnopq", 1.0f}});
    const Stats_tDBForm q = Make(0, 0);
    EXPECT_STREQ(q.aGEN_NAME, "ABCDEFGHIJKLMNOP abcdef");
    EXPECT_STREQ(q.aGEN_BACK_PRINT_UNIFORM, "ABCDEFGHIJKLMNO");
}

TEST_F(NameGenTest, UnusableListsGivePlayerAndTheIdWithOneLine)
{
    const std::vector<uint8_t> good = _List({{"Brann", 1.0f}});
    std::vector<uint8_t> longCount = good;
    longCount[8] = 2;  // two records said, one there
    std::vector<uint8_t> ragged = good;
    ragged.push_back(0);
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* pszWhat;
        bool bArchive;
        std::vector<uint8_t> last;
    };
    const Case aCases[] = {
        {"no archive", false, {}},
        {"empty member", true, {}},
        {"count past the member", true, longCount},
        {"size not whole records", true, ragged},
        {"no records", true, _List({})},
        {"short header", true, {1, 2, 3}},
    };
    for (bool bLoaded : {false, true})
        for (const Case& c : aCases)
        {
            // A good name first: a fault is told once until names come again.
            UseArchive(good, good);
            EXPECT_STREQ(Make(0, 0).aGEN_NAME, "Brann Brann");
            memfs::Files().clear();
            if (c.bArchive)
                UseArchive(good, c.last);
            testing::internal::CaptureStdout();
            if (bLoaded)
                NameGen_LoadNames();
            const size_t uFree = Mem_HeapAvailableBytes();
            const Stats_tDBForm p = Make(kHalf, kHalf, 4321);
            const Stats_tDBForm q = Make(0, 0, 77);
            EXPECT_EQ(Mem_HeapAvailableBytes(), uFree);
            NameGen_CloseNames();
            const std::string sOut = testing::internal::GetCapturedStdout();
            EXPECT_STREQ(p.aGEN_NAME, "Player 4321") << c.pszWhat << bLoaded;
            EXPECT_STREQ(p.aGEN_INITIAL_, "P. 4321") << c.pszWhat;
            EXPECT_STREQ(p.aGEN_BACK_PRINT_UNIFORM, "4321") << c.pszWhat;
            EXPECT_STREQ(q.aGEN_NAME, "Player 77") << c.pszWhat;
            int nLines = 0;
            for (size_t i = sOut.find("names:"); i != std::string::npos;
                 i = sOut.find("names:", i + 1))
                ++nLines;
            EXPECT_EQ(nLines, 1) << c.pszWhat << bLoaded << "\n" << sOut;
        }

    // Weights that are not numbers or negative count as nothing: the walks still end (the
    // loaded one at once, its target being 0).
    UseLists({{"Abel", fNaN}, {"Brann", -3.0f}}, {{"Ashby", fNaN}});
    NameGen_LoadNames();
    EXPECT_STREQ(Make(kHalf, kHalf).aGEN_NAME, "Abel Ashby");
    NameGen_CloseNames();
    EXPECT_STREQ(Make(kHalf, kHalf).aGEN_NAME, "Brann Ashby");
}

TEST_F(NameGenTest, EachLoadOpensAScopeAndEachCloseClosesTheNewest)
{
    UseLists({{"Abel", 1.0f}}, {{"Ashby", 1.0f}});
    const size_t uStart = Mem_HeapAvailableBytes();
    NameGen_LoadNames();
    const size_t uOne = Mem_HeapAvailableBytes();
    EXPECT_LT(uOne, uStart);
    // Anybody's block between load and close goes with the close.
    ASSERT_NE(Mem_Alloc("caller", 512), nullptr);
    NameGen_LoadNames();
    EXPECT_LT(Mem_HeapAvailableBytes(), uOne);
    NameGen_CloseNames();
    EXPECT_EQ(Mem_HeapAvailableBytes(), uOne - 512);
    // Closed: names come from the file, and the first scope is still open.
    EXPECT_STREQ(Make(0, 0).aGEN_NAME, "Abel Ashby");
    EXPECT_EQ(Mem_HeapAvailableBytes(), uOne - 512);
    NameGen_CloseNames();
    EXPECT_EQ(Mem_HeapAvailableBytes(), uStart);
    // A close without a load closes nobody's scope.
    ASSERT_NE(Mem_Alloc("caller", 64), nullptr);
    const size_t uAfter = Mem_HeapAvailableBytes();
    NameGen_CloseNames();
    EXPECT_EQ(Mem_HeapAvailableBytes(), uAfter);
}

TEST_F(NameGenTest, EveryLoadReseedsTheGenerator)
{
    UseLists({{"Abel", 1.0f}}, {{"Ashby", 1.0f}});
    psSetRandomSeedOverride(true, 99);
    Rand_srand(5);
    NameGen_LoadNames();
    const int iFirst = Rand_rand();
    NameGen_LoadNames();
    const int iSecond = Rand_rand();
    Rand_srand(99);
    EXPECT_EQ(iFirst, Rand_rand());  // the first answer of a fixed seed is the seed itself
    EXPECT_NE(iSecond, iFirst);
    NameGen_CloseNames();
    NameGen_CloseNames();
    psSetRandomSeedOverride(false, 0);
}

}  // namespace
