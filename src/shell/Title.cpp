// The title mode: the cold start once per run, then on every visit the shell set and the
// statistics loading, behind the loading movie.

#include "src/shell/Title.h"

#include <algorithm>
#include <cstdio>

#include "platform/kernel/Diag.h"
#include "platform/rw/RwEngine.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/ClAccessory.h"
#include "src/anim/DataBody.h"
#include "src/audio/Audio.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/main/Sky.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/InGameSave.h"
#include "src/core/save/SaveGame.h"
#include "src/core/util/Event.h"
#include "src/game/GameInit.h"
#include "src/movie/DMV.h"
#include "src/movie/PPix.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season/Simulation.h"
#include "src/season/Tourney.h"
#include "src/shell/DialogInit.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/KSCAwards.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamAccess.h"

namespace
{

struct _tColdStart
{
    int iStage = 0;
    int siInitState = 0;  // the title animation loader's resume state
    int iRetries = 0;     // frames the current stage has failed
    bool bBlock = false;  // the persistent block was taken
    bool bAnimHeaps = false;
    Title_tColdStartRegions regions{};
};

struct _tTitle
{
    int iStage = 0;          // stage 0-3 of the title work
    bool bFirstTime = true;  // cold start not yet finished
    int iShellRetries = 0;   // frames the shell set has failed
    bool bStatsFirstTime = true;
    int iSimState = 0;        // Sim_Init's resume state
    bool bGaveUp = false;     // a set failed for good: the disc-error screen is up
    bool bTitleDone = false;  // the attract shell is requested
};

_tColdStart _cold;
_tTitle _title;

uint32_t _Offset(const unsigned char* p)
{
    return p != nullptr ? uint32_t(p - SaveGame_GetStickyRamBase()) : 0;
}

void _PrintBlockLayout()
{
    uint32_t u32SnapshotSize = 0;
    const auto* pSnapshots =
        static_cast<const unsigned char*>(SaveGame_InGameRegion(SaveGame_kInfoBuffer, nullptr));
    for (int i = 0; i < SaveGame_kInGameSaveCnt; ++i)
    {
        uint32_t u32Size = 0;
        SaveGame_InGameRegion(SaveGame_tInGameSave(i), &u32Size);
        u32SnapshotSize += u32Size;
    }
    // The databases (team, player and career records, coaches) sit between the mode region and the
    // snapshots.
    const uint32_t u32Databases = _Offset(_cold.regions.pModeRam) + _cold.regions.u32SizeOfModeRam;
    DIAG("persistent block: Check Sum @0+4, Pregame Settings Ram @%u+%u, News Save Buffer @%u+%u, "
         "Game Mode Ram @%u+%u, databases @%u+%u, snapshots @%u+%u; %u of %u bytes used",
         _Offset(_cold.regions.pPregameSettings), SaveGame_kPregameSettingsSize,
         _Offset(_cold.regions.pNewsSaveBuffer), SaveGame_kNewsSaveBufferSize,
         _Offset(_cold.regions.pModeRam), _cold.regions.u32SizeOfModeRam, u32Databases,
         _Offset(pSnapshots) - u32Databases, _Offset(pSnapshots), u32SnapshotSize,
         SaveGame_GetStickyRamUsed(), SaveGame_kStickyRamSize);
}

// One more failed frame of a resource set. Nothing after the title can run without it, so past
// the limit the run stops on the disc-error screen (once).
void _CountSetFailure(int* piRetries, const char* pszSet)
{
    if (_title.bGaveUp || ++*piRetries < Title_kRetryFrames)
        return;
    DIAG("title: the %s set does not load in %d frames; stopping", pszSet, Title_kRetryFrames);
    _title.bGaveUp = true;
    _CD_RaiseFatalError(pszSet);
}

// The persistent block's regions in the order every save file's layout depends on, and the
// databases that fill theirs.
void _ReserveBlockRegions()
{
    _cold.regions.pPregameSettings =
        SaveGame_GetStickyRam("Pregame Settings Ram", SaveGame_kPregameSettingsSize);
    // The long-term mode modules answer their record sizes in the order tournament, season,
    // franchise; the season's initialisation reserves its news on the way.
    const uint32_t u32Tourney = Tourney_Init();
    const uint32_t u32Season = Season_Init();
    const auto u32Franchise = static_cast<uint32_t>(Franchise_Init());
    _cold.regions.pNewsSaveBuffer = _seasonCBHInfo.pNews;
    _cold.regions.u32SizeOfModeRam = std::max({u32Tourney, u32Season, u32Franchise});
    _cold.regions.pModeRam = SaveGame_GetStickyRam("Game Mode Ram", _cold.regions.u32SizeOfModeRam);
    // The set-up names the region by its offset in the block, which saves carry.
    if (_cold.regions.pModeRam != nullptr)
    {
        Preg_ShellGameSettings.pModeRam = _Offset(_cold.regions.pModeRam);
        Preg_ShellGameSettings.iSizeOfModeRam = _cold.regions.u32SizeOfModeRam;
    }
    // The databases read the statistics archive and reserve their regions of the block between
    // "Game Mode Ram" and the snapshots. A league that cannot be read is a bad disc.
    const char* pszRefused = nullptr;
    if (!Stats_Init(&pszRefused))
        _CD_RaiseFatalError(pszRefused);
}

// Stage 2 of the cold start: the long-lived records.
void _ColdStartRecords()
{
    // The heaps come from the system heap and stay for the run; without them there is nowhere
    // to load the animations into.
    _cold.bAnimHeaps = AnimTitle_Init();
    if (!_cold.bAnimHeaps)
        DIAG("animations: the heaps cannot be made, nothing loaded");
    if (ClResource* pResources = Mn_GetResources())
        pResources->setCurrentTextureDictionary(RESOURCE_TXD_SYSTEM);
    // Without the block the run goes on with no saves: nothing may reserve from it.
    _cold.bBlock = SaveGame_Init() != nullptr;
    if (_cold.bBlock)
        _ReserveBlockRegions();
    // The key pair comes from rand(): seeded here from the run's seed (the clock, or --seed),
    // each start has its own pair and a seeded run repeats its codes. Made before the loaders
    // below draw, so a seed gives the same game as it always has.
    Rand_srand(psGetRandomSeed());
    DareVavadoAwards_InitModule();
    DIAG("award codes: this run's key pair is made");
}

// Stage 5: the rest of the long-lived state, then the system heap's mark.
void _ColdStartFinish()
{
    if (_cold.bAnimHeaps)
        (void)AnimationTitle_InitHierarchies();
    dialog_Init();
    if (_cold.bBlock)
    {
        SaveGame_InGameSetWriter(SaveGame_kLineupInGameSave, Lineup_Save);
        SaveGame_InGameSetWriter(SaveGame_kTeamGameSave, Team_Save);
        SaveGame_InGameSetWriter(SaveGame_kGameGameSave, Game_Save);
        if (SaveGame_InGameAllocate() == 0)
            DIAG("persistent block: no room left for the in-game snapshots");
        _PrintBlockLayout();
    }
    PPix_Init();
    // The uniforms' generic textures come from the system dictionary, loaded above.
    ClAccessory::initSystem();
    // Everything allocated so far stays for the whole run.
    if (ClResource* pResources = Mn_GetResources())
        pResources->MarkSystemHeapEnd();
}

}  // namespace

const Title_tColdStartRegions& Title_GetColdStartRegions()
{
    return _cold.regions;
}

void Title_ResetColdStart()
{
    _cold = _tColdStart{};
    _title = _tTitle{};
    Sim_Close();
    Audio_Forget();
}

int Title_InitTitleColdStartInits()
{
    switch (_cold.iStage)
    {
    case 0: _cold.iStage = 1; [[fallthrough]];

    case 1:
        if (ClResource* pResources = Mn_GetResources();
            pResources != nullptr && pResources->initSystem() == 0)
        {
            _CountSetFailure(&_cold.iRetries, "system");
            return 0;
        }
        _cold.iRetries = 0;
        _cold.iStage = 2;
        [[fallthrough]];

    case 2:
        _ColdStartRecords();
        _cold.iStage = 3;
        [[fallthrough]];

    case 3:
        // One loader step per tick. The codebooks are read asynchronously: the step polls the
        // reads itself too, so the loading also moves on where no frame loop runs the idle pass
        // (the command-line tools run the cold start on its own).
        if (_cold.bAnimHeaps)
        {
            _cold.siInitState = AnimationTitle_InitAnimData(_cold.siInitState);
            ClRwFileSys::updateAsyncIOStatus();
            if (_cold.siInitState != 0)
                return 0;
            AnimationTitle_PrintLoaded();
        }
        DataBody_RwLoadPlaceholderAnimationPlayer();
        DataBody_RwLoadPlaceholderAnimationBat();
        _cold.iStage = 4;
        [[fallthrough]];

    case 4:
        if (Audio_Init() == 0 && !Audio_IsBuilt())
        {
            if (++_cold.iRetries < Title_kRetryFrames)
                return 0;
            DIAG("audio: no memory for the effect, voice and music managers in %d frames: the "
                 "run goes on silent",
                 Title_kRetryFrames);
        }
        _cold.iRetries = 0;
        _cold.iStage = 5;
        [[fallthrough]];

    case 5:
        _ColdStartFinish();
        _cold.iStage = 6;
        return 1;

    default: return 1;  // the long-lived state is built once per run
    }
}

int Title_LoadStats()
{
    // What is free, measured without taking it: the C heap under the system heap and the active
    // linear heap (once a visit, not on every step of the loader).
    RwFreeListPurgeAllFreeLists();
    if (_title.iSimState == 0)
        DIAG("title: system heap %llu bytes free, active heap %zu bytes free",
             static_cast<unsigned long long>(psGetFreeMemory()), Mem_HeapAvailableBytes());
    if (_title.bStatsFirstTime)
    {
        // The cold start's Stats_Init has read the league from the archive already: only the
        // franchise has to learn that its players are new.
        _title.bStatsFirstTime = false;
        Franchise_NewStats();
    }
    // The simulation tables go on the shell's heap, so the long-term modes' screens can simulate;
    // Title_PreGame closes them before a game's load takes that memory.
    _title.iSimState = Sim_Init(_title.iSimState);
    if (_title.iSimState != 0)
        return 0;
    if (const char* pszRefused = Sim_GetRefusedMember())
        _CD_RaiseFatalError(pszRefused);
    return 1;
}

int Title_InitTitleInits()
{
    switch (_title.iStage)
    {
    case 0: _title.iStage = 1; [[fallthrough]];

    case 1:
        if (_title.bFirstTime)
        {
            if (Title_InitTitleColdStartInits() == 0)
                return 0;
            _title.bFirstTime = false;
        }
        _title.iStage = 2;
        [[fallthrough]];

    case 2:
        if (ClResource* pResources = Mn_GetResources();
            pResources != nullptr && pResources->initShell() == 0)
        {
            _CountSetFailure(&_title.iShellRetries, "shell");
            return 0;
        }
        _title.iShellRetries = 0;
        _title.iStage = 3;
        [[fallthrough]];

    default:
        if (Title_LoadStats() == 0)
            return 0;
        _title.iStage = 0;
        return 1;
    }
}

void Title_PreGame()
{
    Sim_Close();
    if (ClResource* pResources = Mn_GetResources())
        pResources->freeShell();
}

void Title_ModeShellReLoadStats()
{
    const int hDirFile = Stats_OpenStatsDBDirFile();
    if (hDirFile == 0)
    {
        DIAG("statistics: the archive cannot be opened, the league is not reloaded");
        return;
    }
    const bool bPlayers = Stats_Load(hDirFile);
    const bool bTeams = Stats_TeamDB_Init(hDirFile);
    Stats_CloseStatsDBDirFile();
    if (!bPlayers || !bTeams)
        DIAG("statistics: the league's reload was refused (players %d, teams %d)", int(bPlayers),
             int(bTeams));
    Franchise_NewStats();
}

void Title_ModeTitleOnEntry()
{
    Event_Init();
    _title.bTitleDone = false;
}

void Title_ModeTitleUpdate(uint32_t uiFrame, float fStep)
{
    Audio_Update(fStep);
    DMV_MovieUpdateHandler(uiFrame, fStep);
    if (_title.bTitleDone || Title_InitTitleInits() == 0)
        return;
    _title.bTitleDone = true;
    AppDir_appdir.RequestMode(APPDIR_MODE_SHELLDMV_ATTRACT);
}

void Title_ModeTitleOnExit()
{
    DMV_CloseMovie(nullptr);
    if (ClResource* pResources = Mn_GetResources())
        pResources->freeGame();
}
