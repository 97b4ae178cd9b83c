#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/kernel/Kernel.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/InGameSave.h"
#include "src/core/save/SaveGame.h"
#include "src/core/util/Event.h"
#include "src/season/Simulation.h"
#include "src/shell/Title.h"
#include "src/stats/KSCAwards.h"
#include "src/stats/KSCParams.h"
#include "tests/SoundModuleStart.h"

namespace
{

// The persistent block lives here instead of on the system heap; a 64-byte aligned buffer.
alignas(64) unsigned char g_aBlock[SaveGame_kStickyRamSize];
bool g_bRefuseBlock = false;

void* _BlockAlloc(const char*, uint32_t u32Size, uint32_t)
{
    return g_bRefuseBlock || u32Size > sizeof(g_aBlock) ? nullptr : g_aBlock;
}

class TitleColdStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Started as the program starts: system heap, disc, kit and the resource manager.
        Kernel_Reset(Kernel_VirtualClock());
        ASSERT_TRUE(TestStart_BindSoundModule());
        Mn_object = Mn_tsObject{};
        psTimerStart();
        ASSERT_EQ(RsEventHandler(rsINITIALIZE, nullptr), rsEVENTPROCESSED);
        ASSERT_EQ(RsEventHandler(rsRWINITIALIZE, nullptr), rsEVENTPROCESSED);
        SaveGame_SetBlockAllocator(_BlockAlloc);
        std::memset(g_aBlock, 0xA5, sizeof(g_aBlock));
        g_bRefuseBlock = false;
        Title_ResetColdStart();
    }

    void TearDown() override
    {
        SaveGame_SetBlockAllocator(nullptr);
        RsEventHandler(rsRWTERMINATE, nullptr);
        psTimerStop();
    }

    // Runs the cold start one step per tick; answers the ticks it took.
    int RunToCompletion()
    {
        for (int iTick = 1; iTick <= 1000; ++iTick)
        {
            if (Title_InitTitleColdStartInits() != 0)
            {
                return iTick;
            }
        }
        return -1;
    }
};

TEST_F(TitleColdStart, LaysOutThePersistentBlockInOrderOverSeveralTicks)
{
    const int iTicks = RunToCompletion();
    EXPECT_GT(iTicks, 1);  // spread over ticks, not built in one

    // The system set came from the disc image, the title's badge with it, and the system heap
    // mark closes the cold start.
    const ClResource& resources = *Mn_GetResources();
    ASSERT_NE(resources.getTextureDictionary(RESOURCE_TXD_SYSTEM), nullptr);
    EXPECT_NE(RwTexDictionaryFindNamedTexture(resources.getTextureDictionary(RESOURCE_TXD_SYSTEM),
                                              "titlelogo"),
              nullptr);
    EXPECT_NE(resources.getMovieData(RESOURCE_MOVIE_INGAME), nullptr);
    EXPECT_GE(resources.mSystemHeapIndex, 0);

    const Title_tColdStartRegions& regions = Title_GetColdStartRegions();
    const unsigned char* pBase = SaveGame_GetStickyRamBase();
    ASSERT_EQ(pBase, g_aBlock);
    struct Row
    {
        const unsigned char* p;
        uint32_t u32Offset;
    };
    // The databases read from the sample disc take their regions between the mode region and
    // the snapshots, which close the used part of the block.
    const uint32_t u32Used = SaveGame_GetStickyRamUsed();
    ASSERT_GT(u32Used, SaveGame_kFixedFrontSize + SaveGame_kInGameTotalSize);
    const Row aRows[] = {
        {regions.pPregameSettings, 4},
        {regions.pNewsSaveBuffer, 304},
        {regions.pModeRam, 41276},
        {static_cast<unsigned char*>(SaveGame_InGameRegion(SaveGame_kInfoBuffer, nullptr)),
         u32Used - SaveGame_kInGameTotalSize},
    };
    for (const Row& row : aRows)
    {
        ASSERT_NE(row.p, nullptr);
        EXPECT_EQ(uint32_t(row.p - pBase), row.u32Offset);
    }
    EXPECT_EQ(regions.u32SizeOfModeRam, SaveGame_kFranchiseRecordSize);
    EXPECT_EQ(SaveGame_kFixedFrontSize, 41276 + SaveGame_kFranchiseRecordSize);
    // The block is zeroed, and the snapshots hold no marker.
    EXPECT_EQ(g_aBlock[0], 0);
    EXPECT_EQ(g_aBlock[SaveGame_kStickyRamSize - 1], 0);
    EXPECT_EQ(SaveGame_InGameLoad(SaveGame_kInfoBuffer, nullptr), 0);

    // The simulation tables are the title visits' (on the shell's heap), not the cold start's.
    EXPECT_EQ(Sim_GetSimulationData(), nullptr);

    // Once per run: a later title visit completes at once and reserves nothing more.
    EXPECT_EQ(Title_InitTitleColdStartInits(), 1);
    EXPECT_EQ(SaveGame_GetStickyRamUsed(), u32Used);
}

// The cold start runs once; every title visit sets up the shell set and the simulation tables,
// which a game's start closes with the shell set.
TEST_F(TitleColdStart, EachTitleVisitSetsUpTheShellAndTheSimulationTablesAgain)
{
    auto visit = []()
    {
        for (int iTick = 1; iTick <= 2000; ++iTick)
            if (Title_InitTitleInits() != 0)
                return iTick;
        return -1;
    };
    ASSERT_GT(visit(), 1);
    const ClResource& resources = *Mn_GetResources();
    EXPECT_NE(Sim_GetSimulationData(), nullptr);
    EXPECT_NE(resources.getMovieData(RESOURCE_MOVIE_ATTRACT), nullptr);
    const uint32_t u32Used = SaveGame_GetStickyRamUsed();

    Title_PreGame();
    EXPECT_EQ(Sim_GetSimulationData(), nullptr);
    EXPECT_EQ(resources.getMovieData(RESOURCE_MOVIE_ATTRACT), nullptr);

    // The next visit: no cold start (nothing more reserved), the shell set and tables again.
    ASSERT_GT(visit(), 0);
    EXPECT_NE(Sim_GetSimulationData(), nullptr);
    EXPECT_NE(resources.getMovieData(RESOURCE_MOVIE_ATTRACT), nullptr);
    EXPECT_EQ(SaveGame_GetStickyRamUsed(), u32Used);
}

TEST_F(TitleColdStart, CompletesWithoutAPersistentBlock)
{
    g_bRefuseBlock = true;
    EXPECT_GT(RunToCompletion(), 1);
    const Title_tColdStartRegions& regions = Title_GetColdStartRegions();
    EXPECT_EQ(regions.pPregameSettings, nullptr);
    EXPECT_EQ(regions.pModeRam, nullptr);
    EXPECT_EQ(SaveGame_GetStickyRamBase(), nullptr);
}

TEST_F(TitleColdStart, MakesTheAwardKeyPairFromTheRunsSeed)
{
    // The clear first byte of an enciphered record is the low byte of the run's public value.
    auto publicByte = []()
    {
        const uint8_t rec[8] = {};
        uint8_t out[11];
        int n = 0;
        DareVavadoAwards_EncryptBuffer(rec, 8, out, &n);
        return out[0];
    };
    for (const uint32_t u32Seed : {9u, 10u})
    {
        // Each cold start is a run of its own: the kit of the one before is terminated, and
        // the system set it loaded freed with it.
        if (u32Seed != 9u)
        {
            TearDown();
            SetUp();
        }
        psSetRandomSeedOverride(true, u32Seed);
        Title_ResetColdStart();
        ASSERT_GT(RunToCompletion(), 1);
        Rand_srand(u32Seed);
        const uint32_t x = uint32_t(Rand_rand()) % (KSC_params.u32Q & 0xFF) + 1;
        EXPECT_EQ(publicByte(), KSC_detail::PowMod(KSC_params.u32A, x, KSC_params.u32Q) & 0xFF)
            << u32Seed;
    }
    psSetRandomSeedOverride(false, 0);
}

}  // namespace
