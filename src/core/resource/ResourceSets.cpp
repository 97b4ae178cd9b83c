// The three resumable set loaders.

#include <cstdio>
#include <cstring>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwTexture.h"
#include "src/core/file/RwFileSys.h"
#include "platform/kernel/Diag.h"
#include "src/core/resource/Resource.h"
#include "src/game/Game.h"
#include "src/game/Stadium.h"
#include "src/core/memory/Mem.h"
#include "src/stats/StatsDB.h"

namespace
{

// An archive is opened through one of these names and then named again in the table entries read
// from it, so both uses must take the same constant. The handle from openDirFile is kept only for
// size queries and for closing; the entries do not carry it.
constexpr char kSystemArchive[] = "system.dir";
constexpr char kPortraitArchive[] = "portrait.dir";
constexpr char kTeamsArchive[] = "teams.dir";
constexpr char kGameArchive[] = "game.dir";
constexpr char kHeadsArchive[] = "heads.dir";

// Pairs a file with its fixed slot in mpAnims or mpModels. The slot, not the place in the list,
// decides where the file lands: bat.anm is listed last but goes to mpAnims[1].
struct _tSlotFile
{
    const char* pszName;
    int iSlot;
};

constexpr _tSlotFile kSystemAnims[] = {
    {"player_d00.anm", 0}, {"lefthand.anm", 3}, {"righthand.anm", 2}, {"bat.anm", 1}};
// Here the position is the slot: chew.dma is entry 1 and lands in mpFaceAnims[1], so reordering
// the names changes what other code finds there. The list must fill all RESOURCE_FACEANIMS places,
// or null names would be queued.
constexpr const char* kFaceAnims[RESOURCE_FACEANIMS] = {
    "base.dma", "chew.dma", "look_around.dma", "look_left.dma", "look_right.dma", "null.dma"};
// System models, game models and the ballpark clump (slot 25) share mpModels while a game is
// loaded, so their slot numbers must not overlap. Slot 28 is also read by number, in
// loadShadowWorld.
constexpr _tSlotFile kSystemModels[] = {
    {"base.dff", 27},      {"player_d00.dff", 0}, {"player_d05.dff", 1},
    {"player_d07.dff", 2}, {"lefthand.dff", 5},   {"righthand.dff", 4},
    {"bat.dff", 7},        {"ball_d00.dff", 9},   {"environment.dff", 24}};
constexpr _tSlotFile kGameModels[] = {{"ump_d00.dff", 6},
                                      {"catchcircle.dff", 10},
                                      {"fieldercircle.dff", 11},
                                      {"batting_circle.dff", 12},
                                      {"pitch_circle.dff", 13},
                                      {"strikezone_bottom.dff", 14},
                                      {"vari_pitch_cursor.dff", 15},
                                      {"ballShadow.dff", 17},
                                      {"ballPenumbra.dff", 16},
                                      {"3dstrikezone.dff", 20},
                                      {"3dballzone.dff", 23},
                                      {"swipe3.dff", 26},
                                      {"shadowg.dff", 28}};

}  // namespace

// Runs the table once; when it is done ends it and adds its counts to the set's. Answers 0 while
// reads are outstanding.
int ClResource::processSetTable(const char*)
{
    // Non-zero from loader_ProcessTable means that work is left. The counts are added only on the
    // pass that finds the table done, so however often a caller polls, a table is counted once.
    if (loader_ProcessTable(false) != 0)
    {
        return 0;
    }
    mSetLoaded += mLoaderTable.iLoaded;
    mSetMissing += mLoaderTable.iMissing;
    loader_EndTableUpdate();
    return 1;
}

// Call this repeatedly until it returns 1; 0 means that a read is still running. The member stage
// remembers where to resume, and finished stages fall through, so one call goes as far as it can.
// The table, mhSetDirFile and the two counters are shared with initShell and initGame, so one set
// must be finished before another is started. A call after the 1 starts the whole load again,
// since the stage is back at 0.
int ClResource::initSystem()
{
    switch (mSystemStage)
    {
    case 0:
        logMemory(__LINE__);
        mSetLoaded = mSetMissing = 0;
        mSystemStage = 1;
        [[fallthrough]];

    case 1:
        // The movie does not go through the table. loadMovieAsync is asked again on each call and
        // answers 0 until it is through, so the stage stays at 1 and nothing of the archives is
        // touched before that.
        if (loadMovieAsync("dmvbin\\ingame.bin", RESOURCE_MOVIE_INGAME) == 0)
        {
            return 0;
        }
        logMemory(__LINE__);
        mSystemWasLoaded = 1;
        mSystemStage = 2;
        [[fallthrough]];

    case 2:
        mHeadCount = 0;
        // The portrait archive is opened only when no handle is held, and unlike system.dir it is
        // not closed at the end of the set. A failed open is stored as 0, which stage 6 takes as
        // "no portraits" and which lets a later run try again.
        if (mPortraitDirFile == 0)
        {
            const int h = ClRwFileSys::openDirFile(kPortraitArchive, 1, 1);
            mPortraitDirFile = h > 0 ? h : 0;
        }
        mhSetDirFile = ClRwFileSys::openDirFile(kSystemArchive, 1, 0);
        if (mhSetDirFile <= 0)
        {
            DIAG("resource: %s cannot be opened; the system set stays empty", kSystemArchive);
            mhSetDirFile = 0;
        }
        loader_BeginTableUpdate();
        (void)loader_AddResourceItemToTable(kSystemArchive, "system.txd", nullptr, 0,
                                            mpTextureDictionaries, RESOURCE_TXD_SYSTEM,
                                            loadRWTextureDicCallback);
        for (const _tSlotFile& f : kSystemAnims)
        {
            (void)loader_AddResourceItemToTable(kSystemArchive, f.pszName, nullptr, 0, mpAnims,
                                                f.iSlot, loadRWAnimCallback);
        }
        for (int i = 0; i < RESOURCE_FACEANIMS; ++i)
        {
            (void)loader_AddResourceItemToTable(kSystemArchive, kFaceAnims[i], nullptr, 0,
                                                mpFaceAnims, i, loadRWFaceAnimCallback);
        }
        mSystemStage = 3;
        [[fallthrough]];

    case 3:
        if (processSetTable("system") == 0)
        {
            return 0;
        }
        // The dictionary must be current before stage 4, because RenderWare looks up the textures
        // that a model names in the current dictionary while the model is being read. That is why
        // system.txd has a table of its own, completed before the models are queued.
        setCurrentTextureDictionary(RESOURCE_TXD_SYSTEM);
        logMemory(__LINE__);
        mSystemStage = 4;
        [[fallthrough]];

    case 4:
        setupEnvironmentMap();
        // Found in the current dictionary (the system's), which keeps a reference.
        mpDefaultPortrait = mpTextureDictionaries[RESOURCE_TXD_SYSTEM] != nullptr
                                ? RwTextureRead("genericplayer", nullptr)
                                : nullptr;
        if (mpDefaultPortrait == nullptr)
        {
            DIAG("resource: system.txd has no \"genericplayer\"; no default portrait");
        }
        loader_BeginTableUpdate();
        for (const _tSlotFile& f : kSystemModels)
        {
            (void)loader_AddResourceItemToTable(kSystemArchive, f.pszName, nullptr, 0, mpModels,
                                                f.iSlot, loadRWModelCallback);
        }
        mSystemStage = 5;
        [[fallthrough]];

    case 5:
        if (processSetTable("system") == 0)
        {
            return 0;
        }
        // The archive may be closed only here: both system tables read from it, and the second has
        // just finished. Zero stands for an archive that could not be opened, so there is nothing
        // to close.
        if (mhSetDirFile != 0)
        {
            ClRwFileSys::closeDirFile(mhSetDirFile, 1);
            mhSetDirFile = 0;
        }
        logMemory(__LINE__);
        mSystemStage = 6;
        [[fallthrough]];

    case 6:
    {
        // The shell portrait ring: eight textures of member 0 of the portrait archive (every
        // portrait has its raster format), and the head and portrait data.
        char acFirst[CLRWFILESYS_NAME_SIZE + 1] = {};
        uint32_t uiFirst = 0;
        mPortraitSize = 0;
        mpPortraitLoadMemory = nullptr;
        loader_BeginTableUpdate();
        // All three conditions must hold before the ring is queued: an open archive, a first
        // member, and a size above zero. The same member is then queued once for each ring slot,
        // giving every slot a texture of its own.
        if (mPortraitDirFile != 0 &&
            ClRwFileSys::getFileDataByIndex(mPortraitDirFile, 0, acFirst, &uiFirst) != 0 &&
            uiFirst > 0)
        {
            mPortraitSize = uiFirst;
            // The size is rounded up to whole sectors. With a sector of S bytes, a portrait of 1
            // to S bytes takes S, and one of S + 1 bytes takes 2S. mPortraitSize keeps the exact
            // size.
            mpPortraitLoadMemory = static_cast<uint8_t*>(
                Mem_Alloc("Portrait Async Loading", (uiFirst + CLRWFILESYS_SECTOR - 1) /
                                                        CLRWFILESYS_SECTOR * CLRWFILESYS_SECTOR));
            for (int i = 0; i < RESOURCE_PORTRAITS; ++i)
            {
                (void)loader_AddResourceItemToTable(kPortraitArchive, acFirst, nullptr, 0,
                                                    mpShellPortraits, i, loadRWNatTextureCallback);
            }
        }
        else
        {
            DIAG("resource: %s has no portraits; the ring stays empty", kPortraitArchive);
        }
        // The exact size is kept for Resource_AdoptHeadData, while the buffer and the read length
        // are rounded up to whole sectors. The buffer must be taken after loader_BeginTableUpdate,
        // as it is released together with the table.
        mHeadDataSize = ClRwFileSys::getFileInDirSize(mPortraitDirFile, RESOURCE_HEADDATA_NAME);
        mpHeadDataBuffer = mHeadDataSize > 0
                               ? static_cast<uint8_t*>(Mem_AllocEnd(
                                     "Head Data", (mHeadDataSize + CLRWFILESYS_SECTOR - 1) /
                                                      CLRWFILESYS_SECTOR * CLRWFILESYS_SECTOR))
                               : nullptr;
        if (mpHeadDataBuffer != nullptr)
        {
            std::memset(mpHeadDataBuffer, 0, 4);  // a failed read fails the header check
            (void)loader_AddResourceItemToTable(kPortraitArchive, RESOURCE_HEADDATA_NAME,
                                                reinterpret_cast<char*>(mpHeadDataBuffer),
                                                int((mHeadDataSize + CLRWFILESYS_SECTOR - 1) /
                                                    CLRWFILESYS_SECTOR * CLRWFILESYS_SECTOR),
                                                nullptr, -1, nullptr);
        }
        mSystemStage = 7;
    }
        [[fallthrough]];

    case 7:
        // The table is run directly here, because processSetTable would also end it and release
        // the head data before it was copied. Once nothing is outstanding the data is adopted, and
        // the processSetTable below only adds the counts and ends the table.
        if (loader_ProcessTable(false) != 0)
        {
            return 0;
        }
        // Taken (copied) before the table's memory, the buffer's with it, is released.
        Resource_AdoptHeadData(mpHeadDataBuffer, mpHeadDataBuffer != nullptr ? mHeadDataSize : 0);
        mpHeadDataBuffer = nullptr;
        (void)processSetTable("system");
        logMemory(__LINE__);
        mSystemStage = 8;
        [[fallthrough]];

    default:
        mShellPortraitCurrentSlot = 0;
        mIsPortraitLoading = 0;
        mPortraitQueueDepth = 0;
        logMemory(__LINE__);
        DIAG("resource: system set: %d loaded, %d missing", mSetLoaded, mSetMissing);
        mSystemStage = 0;
        return 1;
    }
}

// Works by the same protocol as initSystem: call until it returns 1. The handle of teams.dir is
// opened in stage 0 and stays in mhSetDirFile across calls until stage 3 has read the dictionary.
int ClResource::initShell()
{
    switch (mShellStage)
    {
    case 0:
        logMemory(__LINE__);
        mSetLoaded = mSetMissing = 0;
        mhSetDirFile = ClRwFileSys::openDirFile(kTeamsArchive, 1, 0);
        if (mhSetDirFile <= 0)
        {
            DIAG("resource: %s cannot be opened", kTeamsArchive);
            mhSetDirFile = 0;
        }
        mShellStage = 1;
        [[fallthrough]];

    case 1:
        if (loadMovieAsync("dmvbin\\attract.bin", RESOURCE_MOVIE_ATTRACT) == 0)
        {
            return 0;
        }
        logMemory(__LINE__);
        mShellStage = 2;
        [[fallthrough]];

    case 2:
        // genH.txd takes RESOURCE_TXD_TEAM0, the slot that initGame uses for the uniform of side
        // 0, so the shell set and the game set cannot both keep a dictionary there.
        loader_BeginTableUpdate();
        (void)loader_AddResourceItemToTable(kTeamsArchive, "genH.txd", nullptr, 0,
                                            mpTextureDictionaries, RESOURCE_TXD_TEAM0,
                                            loadRWTextureDicCallback);
        mShellStage = 3;
        [[fallthrough]];

    case 3:
        if (processSetTable("shell") == 0)
        {
            return 0;
        }
        if (mhSetDirFile != 0)
        {
            ClRwFileSys::closeDirFile(mhSetDirFile, 1);
            mhSetDirFile = 0;
        }
        logMemory(__LINE__);
        mShellStage = 4;
        [[fallthrough]];

    default:
        openHeadTextureDirectory();
        mCreatePlayerHeadsAreLoaded = 0;
        mShellWasLoaded = 1;
        DIAG("resource: shell set: %d loaded, %d missing", mSetLoaded, mSetMissing);
        mShellStage = 0;
        return 1;
    }
}

// Call until it returns 1, passing the same settings each time. The stadium is looked up once in
// stage 0, but the condition and the two sides are read from pSettings in later calls, so the
// structure must stay valid and unchanged until the end. Null is accepted: no park is loaded and
// fixed defaults pick the uniforms.
int ClResource::initGame(Game_tSettings* pSettings)
{
    switch (mGameStage)
    {
    case 0:
    {
        logMemory(__LINE__);
        mSetLoaded = mSetMissing = 0;
        // Raised at the start, so it does not mean that the set is complete; only the return value
        // 1 tells that.
        mGameWasLoaded = 1;
        mpReplayBuffer = static_cast<uint8_t*>(RwMalloc(RESOURCE_REPLAY_BUFFER_SIZE));
        // The stem is at most 12 bytes and need not be terminated.
        std::memset(mStadiumName, 0, sizeof mStadiumName);
        const Stadium_tData* pStadium =
            pSettings != nullptr ? StadiumDB_GetStadiumByIndex(pSettings->iStadium) : nullptr;
        if (pStadium != nullptr)
        {
            std::memcpy(mStadiumName, pStadium->aFILE_NAME, sizeof pStadium->aFILE_NAME);
        }
        else
        {
            DIAG("resource: no stadium record for the game; no ballpark is loaded");
        }
        mGameStage = 1;
        return 0;
    }

    case 1:
        // loadStadiumModel answers the other way round: non-zero while it is busy, 0 when done.
        // Its tables also go through processSetTable, so the park's files are part of the game
        // set's totals. An empty name skips the park.
        if (mStadiumName[0] != '\0' &&
            loadStadiumModel(mStadiumName, pSettings != nullptr ? pSettings->iCondition : 0) != 0)
        {
            return 0;
        }
        mGameStage = 2;
        return 0;

    case 2:
        mhSetDirFile = ClRwFileSys::openDirFile(kGameArchive, 1, 0);
        if (mhSetDirFile <= 0)
        {
            DIAG("resource: %s cannot be opened", kGameArchive);
            mhSetDirFile = 0;
        }
        loader_BeginTableUpdate();
        (void)loader_AddResourceItemToTable(kGameArchive, "game.txd", nullptr, 0,
                                            mpTextureDictionaries, RESOURCE_TXD_GAME,
                                            loadRWTextureDicCallback);
        mGameStage = 3;
        [[fallthrough]];

    case 3:
        if (processSetTable("game") == 0)
        {
            return 0;
        }
        // Makes game.txd current before the models of stage 4 are queued, since they look up their
        // textures there. The park has left its own dictionary current.
        setCurrentTextureDictionary(RESOURCE_TXD_GAME);
        mGameStage = 4;
        [[fallthrough]];

    case 4:
        loader_BeginTableUpdate();
        (void)loader_AddResourceItemToTable(kGameArchive, "swipe3.anm", nullptr, 0, mpAnims, 6,
                                            loadRWAnimCallback);
        for (const _tSlotFile& f : kGameModels)
        {
            (void)loader_AddResourceItemToTable(kGameArchive, f.pszName, nullptr, 0, mpModels,
                                                f.iSlot, loadRWModelCallback);
        }
        mGameStage = 5;
        [[fallthrough]];

    case 5:
        if (processSetTable("game") == 0)
        {
            return 0;
        }
        // Needs shadowg.dff in model slot 28, which the table just finished has delivered, so it
        // cannot move before processSetTable.
        loadShadowWorld();
        if (mhSetDirFile != 0)
        {
            ClRwFileSys::closeDirFile(mhSetDirFile, 1);
            mhSetDirFile = 0;
        }
        mGameStage = 6;
        [[fallthrough]];

    case 6:
    {
        loader_BeginTableUpdate();
        mhSetDirFile = ClRwFileSys::openDirFile(kTeamsArchive, 1, 0);
        if (mhSetDirFile <= 0)
        {
            DIAG("resource: %s cannot be opened", kTeamsArchive);
            mhSetDirFile = 0;
        }
        // The second side is read into its own slot even when both sides wear the same.
        for (int iSide = 0; iSide < 2; ++iSide)
        {
            const Game_tUserSettings* pUser =
                pSettings != nullptr ? &pSettings->ausersettings[iSide] : nullptr;
            char acName[32];
            // The name is club stem, uniform letter and extension: a stem "gen" with the letter
            // 'H' gives "genH.txd". The side is added to RESOURCE_TXD_TEAM0, so side 1 goes into
            // the slot after side 0.
            std::snprintf(acName, sizeof acName, "%s%c.txd",
                          Resource_ClubStem(pUser != nullptr ? pUser->eTeam : 33),
                          Resource_UniformLetter(pUser != nullptr ? pUser->eUniformType : 0));
            (void)loader_AddResourceItemToTable(kTeamsArchive, acName, nullptr, 0,
                                                mpTextureDictionaries, RESOURCE_TXD_TEAM0 + iSide,
                                                loadRWTextureDicCallback);
        }
        mGameStage = 7;
    }
        [[fallthrough]];

    case 7:
        if (processSetTable("game") == 0)
        {
            return 0;
        }
        if (mhSetDirFile != 0)
        {
            ClRwFileSys::closeDirFile(mhSetDirFile, 1);
            mhSetDirFile = 0;
        }
        mGameStage = 8;
        [[fallthrough]];

    case 8:
    {
        // Holds 50 pointers, and getPstats must not write more. The array is gone when the
        // function returns, so stage 10 fills its own instead of relying on this one.
        Stats_tDBForm* apPlayers[2 * 25];
        loader_BeginTableUpdate();
        const int n = getPstats(apPlayers);
        openHeadTextureDirectory();
        // heads.dir stays open from here to stage 11, because the head textures and then the head
        // models are read from it in two separate tables.
        mhSetDirFile = ClRwFileSys::openDirFile(kHeadsArchive, 1, 0);
        mhSetDirFile = mhSetDirFile > 0 ? mhSetDirFile : 0;
        queueHeadTextures(apPlayers, n);
        mGameStage = 9;
    }
        [[fallthrough]];

    case 9:
        if (processSetTable("game") == 0)
        {
            return 0;
        }
        // The head models look up their textures in the current dictionary, so the heads
        // dictionary is made current after its textures are in and before the models are queued.
        setCurrentTextureDictionary(RESOURCE_TXD_HEADS);
        mGameStage = 10;
        [[fallthrough]];

    case 10:
    {
        Stats_tDBForm* apPlayers[2 * 25];
        loader_BeginTableUpdate();
        queueHeadModels(apPlayers, getPstats(apPlayers));
        mGameStage = 11;
    }
        [[fallthrough]];

    case 11:
        if (processSetTable("game") == 0)
        {
            return 0;
        }
        if (mhSetDirFile != 0)
        {
            ClRwFileSys::closeDirFile(mhSetDirFile, 1);
            mhSetDirFile = 0;
        }
        mGameStage = 12;
        [[fallthrough]];

    default:
        logMemory(__LINE__);
        DIAG("resource: game set: %d loaded, %d missing", mSetLoaded, mSetMissing);
        // Back to the first stage, so that the next game can be loaded. The name is wiped because
        // stage 1 takes an empty name to mean that there is no park.
        mGameStage = 0;
        mhSetDirFile = 0;
        std::memset(mStadiumName, 0, sizeof mStadiumName);
        return 1;
    }
}
