// Start-up from the statistics archive: the record files read through the archive reader.

#include <string>

#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "src/core/save/InGameSave.h"
#include "src/core/save/SaveGame.h"
#include "src/season/SeasonServices.h"
#include "tests/core/file/MemFileSys.h"
#include "tests/stats/StatsFixture.h"
#include "tools/mkdisc/disc/DirWriter.h"

namespace
{
class StatsInitTest : public StatsTest
{
protected:
    void SetUp() override
    {
        StatsTest::SetUp();
        m_heapMemory.resize(4 * 1024 * 1024);
        Mem_InitAHeap(&m_heap, "DRAM", reinterpret_cast<uintptr_t>(m_heapMemory.data()),
                      m_heapMemory.size(), 128, 0);
        Mem_SetActiveHeap(&m_heap);
        ASSERT_NE(SaveGame_Init(), nullptr);
        ClRwFileSys::init(&memfs::kFunctions);
    }

    void TearDown() override
    {
        StatsTest::TearDown();
        // The block dies with the fixture's heap: nothing may keep pointing into it.
        SaveGame_InGameForget();
        Mem_SetActiveHeap(nullptr);
    }

    void MakeArchive(const std::vector<MkLeague_tFile>& files)
    {
        std::vector<MkDisc_tDirMember> members;
        for (const MkLeague_tFile& f : files)
        {
            members.push_back({f.name, f.bytes});
        }
        ASSERT_TRUE(MkDisc_BuildDir(members, &memfs::Files()["STATS\\STATS.BIN"]));
    }

    // Runs the start-up and answers what it logged.
    static std::string InitCapturingLog()
    {
        testing::internal::CaptureStdout();
        (void)Stats_Init();
        return testing::internal::GetCapturedStdout();
    }

    std::vector<uint8_t> m_heapMemory;
    Mem_tHeap m_heap;
};

TEST_F(StatsInitTest, SampleLeagueLoadsFromTheStatisticsArchive)
{
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    MakeArchive(MkLeague_StatsMembers(league));
    const std::string out = InitCapturingLog();
    EXPECT_NE(out.find("FullLeagueStats.bin: 1555 players"), std::string::npos) << out;
    ASSERT_EQ(Stats_GetMasterRecordCnt(), static_cast<uint32_t>(MKLEAGUE_PLAYER_CNT));
    EXPECT_EQ(0, std::memcmp(Stats_pDB, league.aPlayers.data(), league.aPlayers.size() * 392));
    EXPECT_EQ(ClRwFileSys::isDirFileOpen("STATS\\STATS.BIN"), -1);  // closed again
    // The team records ("statsload") come first, then the image and its career pool ("StatsDB").
    const uint32_t nTeamFile = 12 + 292u * MKLEAGUE_TEAM_CNT;
    EXPECT_EQ(reinterpret_cast<uint8_t*>(Stats_pTeamDB), SaveGame_GetStickyRamBase() + 4 + 12);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(Stats_pDB),
              SaveGame_GetStickyRamBase() + 4 + nTeamFile + 12);
    // Then the coach records ("UserRec").
    const uint32_t nStatsDB = 12 + 392u * MKLEAGUE_PLAYER_CNT + STATS_CAREER_POOL_SIZE;
    const uint32_t nCoaches = static_cast<uint32_t>(league.aCoaches.size());
    ASSERT_EQ(Coach_GetCoachCnt(), static_cast<int>(nCoaches));
    EXPECT_EQ(reinterpret_cast<uint8_t*>(Coach_GetDataBase()),
              SaveGame_GetStickyRamBase() + 4 + nTeamFile + nStatsDB + 12);
    EXPECT_EQ(0, std::memcmp(Coach_GetDataBase(), league.aCoaches.data(), 64 * nCoaches));
    EXPECT_EQ(SaveGame_GetStickyRamUsed(), 4 + nTeamFile + nStatsDB + 12 + 64u * nCoaches);

    // The title's restore reads the file again into the same region.
    Stats_tDBForm* const pFirst = Stats_pDB;
    pFirst->s16STAT_R = 40;
    const int h = Stats_OpenStatsDBDirFile();
    ASSERT_NE(h, 0);
    EXPECT_TRUE(Stats_Load(h));
    Stats_CloseStatsDBDirFile();
    EXPECT_EQ(Stats_pDB, pFirst);
    EXPECT_EQ(pFirst->s16STAT_R, 0);
}

TEST_F(StatsInitTest, PlayerFileOfTheWrongSizeIsRefusedByName)
{
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    std::vector<MkLeague_tFile> files = MkLeague_StatsMembers(league);
    files[0].bytes.resize(files[0].bytes.size() - 1);
    MakeArchive(files);
    const std::string out = InitCapturingLog();
    EXPECT_NE(out.find("FullLeagueStats.bin: 609571 bytes"), std::string::npos) << out;
    EXPECT_EQ(Stats_GetMasterRecordCnt(), 0u);
}

TEST_F(StatsInitTest, CountThatDisagreesWithTheSizeLeavesAnEmptyLeague)
{
    MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    std::vector<MkLeague_tFile> files = MkLeague_StatsMembers(league);
    const uint32_t nWrong = 9;
    std::memcpy(&files[0].bytes[8], &nWrong, 4);
    MakeArchive(files);
    const std::string out = InitCapturingLog();
    EXPECT_NE(out.find("FullLeagueStats.bin"), std::string::npos) << out;
    EXPECT_EQ(Stats_GetMasterRecordCnt(), 0u);
    EXPECT_EQ(Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0), nullptr);
}
TEST_F(StatsInitTest, GameResumesOnTheCopiesOfTheInGameSnapshot)
{
    MakeArchive(MkLeague_StatsMembers(MkLeague_Generate(MKLEAGUE_DEFAULT_SEED)));
    InitCapturingLog();
    ASSERT_EQ(SaveGame_InGameAllocate(), 1);

    // No snapshot: the two clubs are opened.
    Stats_GTDB_Clear();
    Stats_GTDB_ShellToGame(8, 9);
    ASSERT_EQ(Stats_GTDB_GetCopyCnt(), 50u);
    Stats_tDBForm* pCopy = Stats_GTDB_GetNthPlayer(1, 3);
    EXPECT_EQ(pCopy->s8GEN_TEAMINX, 9);
    pCopy->s16STAT_RBI = 6;
    const int iID = pCopy->s16GENERAL_ID;
    SaveGame_InGameTakeSnapshot();  // the start of a half inning

    // The saved game loads: the next game set-up continues on the snapshot's copies.
    Stats_GTDB_Close(0);
    Stats_GTDB_Clear();
    Stats_GTDB_ShellToGame(1, 2);
    EXPECT_EQ(Stats_GTDB_GetNthPlayer(1, 3)->s16GENERAL_ID, iID);
    EXPECT_EQ(Stats_GetPlayerByID(iID)->s16STAT_RBI, 6);
    Stats_GTDB_Close(1);
    EXPECT_EQ(Stats_GetPlayerByID(iID)->s16STAT_RBI, 6);

    // After the game the snapshot is gone and the next game opens its own clubs.
    SaveGame_InGameShutDown();
    Stats_GTDB_Clear();
    Stats_GTDB_ShellToGame(1, 2);
    EXPECT_EQ(Stats_GTDB_GetNthPlayer(1, 0)->s8GEN_TEAMINX, 2);
}
}  // namespace
