// The loading modes on the cold-started program: the stages one call per frame behind the
// loading movie, the game they leave at the top of the first, and the teardown back to the title
// with the heap back at the system mark.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel/Kernel.h"
#include "src/shell/CpuGame.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/InGameSave.h"
#include "src/core/save/SaveGame.h"
#include "src/game/Game.h"
#include "src/game/GameInit.h"
#include "src/game/Stadium.h"
#include "src/game/Team.h"
#include "src/movie/DMV.h"
#include "src/shell/Hud.h"
#include "src/shell/LoadingMovie.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"
#include "src/stats/StatsGTDB.h"
#include "tests/anim/AnimSampleKit.h"
#include "tests/SoundModuleStart.h"

namespace
{
alignas(64) unsigned char g_aBlock[SaveGame_kStickyRamSize];

void* _BlockAlloc(const char*, uint32_t u32Size, uint32_t)
{
    return u32Size > sizeof(g_aBlock) ? nullptr : g_aBlock;
}

class GameLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kernel_Reset(Kernel_VirtualClock());
        ASSERT_TRUE(TestStart_BindSoundModule());
        // The cold start makes its system heap the active one; other tests run without it.
        m_pHeapBefore = Mem_pActiveHeap;
        // The program's cold start loads the animations itself.
        AnimTest_SampleForget();
        Mn_object = Mn_tsObject{};
        psTimerStart();
        psSetRandomSeedOverride(true, 7);
        ASSERT_EQ(RsEventHandler(rsINITIALIZE, nullptr), rsEVENTPROCESSED);
        ASSERT_EQ(RsEventHandler(rsRWINITIALIZE, nullptr), rsEVENTPROCESSED);
        SaveGame_SetBlockAllocator(_BlockAlloc);
        Title_ResetColdStart();
        int iCalls = 0;
        while (Title_InitTitleColdStartInits() == 0 && ++iCalls < 10000)
        {
        }
        ASSERT_LT(iCalls, 10000);
        m_uAtMark = Mem_HeapAvailableBytes();
        ClResource* pResources = Mn_GetResources();
        while (pResources->initShell() == 0 && ++iCalls < 20000)
        {
        }
        // Both sides computer-played at the home club's park, as --cpu-game sets them up.
        CpuGame_SetUpMatchup(3, 17, 17);
    }

    void TearDown() override
    {
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        Game_game.psettings = nullptr;
        Game_game.poptions = nullptr;
        Stats_GTDB_Close(0);
        SaveGame_InGameForget();
        SaveGame_SetBlockAllocator(nullptr);
        RsEventHandler(rsRWTERMINATE, nullptr);
        psTimerStop();
        psSetRandomSeedOverride(false, 0);
        // The cold start's animation lists went with the program's heap: the next sample game
        // loads its own again.
        AnimTest_SampleForget();
        // So did its park records: without them a game is played in the standard park.
        StadiumDB_Reset();
        Mem_SetActiveHeap(m_pHeapBefore);
    }

    // One tick of the director: a requested mode change, then the mode's update.
    void Tick()
    {
        AppDir_appdir.CheckForModeChange();
        AppDir_appdir.Update(m_uFrame++);
    }

    Mem_tHeap* m_pHeapBefore = nullptr;
    size_t m_uAtMark = 0;
    uint32_t m_uFrame = 0;
};

TEST_F(GameLoad, StagesRunOnePerFrameBehindTheMovieThenTheGameStartsAndTearsDownToTheTitle)
{
    AppDir_appdir.RequestMode(APPDIR_MODE_PRE_GAMEINIT);
    Tick();
    ASSERT_EQ(AppDir_appdir.GetCurrentMode(), APPDIR_MODE_PRE_GAMEINIT);
    // The loading screen's controller pictures are read into the portrait ring (the idle pass
    // services the reads); the loader starts the tick after all six are in.
    int iWaits = 0;
    while (AppDir_appdir.GetCurrentMode() == APPDIR_MODE_PRE_GAMEINIT && ++iWaits < 100)
    {
        ClRwFileSys::updateAsyncIOStatus();
        Tick();
    }
    ASSERT_EQ(AppDir_appdir.GetCurrentMode(), APPDIR_MODE_GAMEINIT);
    EXPECT_LT(iWaits, 100) << "the pictures were read, the wait did not give up";
    EXPECT_GT(iWaits, 1) << "the pictures are read, not there at once";
    EXPECT_EQ(_gameLoadInfo.pSettings, &Preg_GameSettings);
    EXPECT_STREQ(DMV_OpenMovieName(), "INGAME");
    EXPECT_EQ(_LoadScreenDrawInfo.bDoLoadScreen, 1);

    // Every frame calls the current stage once and updates the movie once, also while a stage
    // waits (the game set's reads, the rosters' passes).
    int iFrames = 1;  // the entry tick ran the first stage call
    int iWaitingFrames = 0;
    const _tInitTable* plast = _gameLoadInfo.pCurrentInitRecord;
    for (; AppDir_appdir.GetCurrentMode() == APPDIR_MODE_GAMEINIT && iFrames < 5000; ++iFrames)
    {
        const uint32_t uMovie = DMV_MovieUpdates();
        Tick();
        if (AppDir_appdir.GetCurrentMode() != APPDIR_MODE_GAMEINIT)
        {
            break;
        }
        EXPECT_EQ(DMV_MovieUpdates(), uMovie + 1);
        const _tInitTable* pnow = _gameLoadInfo.pCurrentInitRecord;
        EXPECT_LE(pnow - plast, 1) << "more than one stage in a frame";
        iWaitingFrames += pnow == plast ? 1 : 0;
        plast = pnow;
    }
    ASSERT_EQ(AppDir_appdir.GetCurrentMode(), APPDIR_MODE_GAME) << "after " << iFrames;
    EXPECT_GT(iFrames, GAMEINIT_STAGES);
    EXPECT_GT(iWaitingFrames, 20);  // the game set and the rosters take frames of their own
    EXPECT_EQ(_LoadScreenDrawInfo.bDoLoadScreen, 0);

    // A new game: both sides computer on records 4 and 5. The game mode's first frame applied
    // PREGAME, whose entry started the first half inning: the top of the first, visitors at bat.
    EXPECT_EQ(Game_game.psettings, &Preg_GameSettings);
    EXPECT_EQ(Team_pteamHome->poptions->iControl, 5);
    EXPECT_EQ(Team_pteamAway->poptions->iControl, 4);
    EXPECT_TRUE(Team_IsComputer(Team_pteamHome) && Team_IsComputer(Team_pteamAway));
    EXPECT_EQ(Game_game.iState, GAME_STATE_PREGAME);
    EXPECT_EQ(Game_game.iPreviousState, GAME_STATE_NULL);
    EXPECT_EQ(Game_game.iInning, 1);
    EXPECT_EQ(Game_game.iHalfInning, 0);
    EXPECT_EQ(Game_game.iSideAtBat, GEvt_VisitTeam);
    EXPECT_EQ(Team_pteamOffense, Team_pteamAway);
    EXPECT_EQ(Team_pteamAway->iBatter, 0);
    EXPECT_EQ(Team_pteamHome->iBatter, 0);

    // Game over: the HUD's game-over state, the teardown, the title with the game set gone and
    // the heap back where the cold start left it.
    GInit_GameToShell();
    Tick();
    ASSERT_EQ(AppDir_appdir.GetCurrentMode(), APPDIR_MODE_GAMETOSHELL);
    EXPECT_EQ(HUD_IsGameOver(), 1);
    EXPECT_EQ(Mem_HeapAvailableBytes(), m_uAtMark);
    EXPECT_EQ(Mn_GetResources()->getWorldBsp(), nullptr);
    EXPECT_EQ(SaveGame_InGameLoad(SaveGame_kInfoBuffer, nullptr), 0);
    AppDir_appdir.CheckForModeChange();
    ASSERT_EQ(AppDir_appdir.GetCurrentMode(), APPDIR_MODE_TITLE);
    EXPECT_STREQ(DMV_OpenMovieName(), "INGAME");  // started again on the way out
    EXPECT_EQ(Mem_HeapAvailableBytes(), m_uAtMark);
}

}  // namespace

namespace
{
TEST_F(GameLoad, AGameSetWithoutItsParkEndsTheLoadAndGoesBackToTheTitle)
{
    // No stadium record: the set loads without a park, which no game can be played in. (The
    // matchup puts a park outside the database back to the default, so the game's own settings
    // name it.)
    PreGameSettings_SetGameMatchup();
    Preg_GameSettings.iStadium = 120;
    AppDir_appdir.RequestMode(APPDIR_MODE_PRE_GAMEINIT);
    for (int i = 0; i < 5000 && AppDir_appdir.GetCurrentMode() != APPDIR_MODE_GAMETOSHELL; ++i)
    {
        Tick();
        ASSERT_NE(AppDir_appdir.GetCurrentMode(), APPDIR_MODE_GAME);
    }
    ASSERT_EQ(AppDir_appdir.GetCurrentMode(), APPDIR_MODE_GAMETOSHELL);
    AppDir_appdir.CheckForModeChange();  // the title, before it loads its own set again
    ASSERT_EQ(AppDir_appdir.GetCurrentMode(), APPDIR_MODE_TITLE);
    // The loader stopped in its first stage.
    EXPECT_EQ(_gameLoadInfo.pCurrentInitRecord, &_aGame_InitializationTable[GAMEINIT_STAGES]);
    EXPECT_EQ(Mem_HeapAvailableBytes(), m_uAtMark);
}
}  // namespace
