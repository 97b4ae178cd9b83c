// The loading modes: pre-game initialisation, the loading table run one stage call per frame
// behind the loading movie, the first and last stages, and the way back to the title.

#include "src/game/GameInit.h"
#include "src/game/Stadium.h"

#include "platform/kernel/Diag.h"
#include "platform/rw/RwEngine.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/Body.h"
#include "src/anim/Crowd.h"
#include "src/audio/Audio.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/main/Timeload.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/InGameSave.h"
#include "src/core/util/Event.h"
#include "src/game/Game.h"
#include "src/game/GameEvent.h"
#include "src/game/Wind.h"
#include "src/movie/DMV.h"
#include "src/movie/PPix.h"
#include "src/render/RenderGame.h"
#include "src/render/Lights.h"
#include "src/replay/CutScene.h"
#include "src/replay/ReplayGame.h"
#include "src/season/Simulation.h"
#include "src/shell/Hud.h"
#include "src/shell/LoadingMovie.h"
#include "src/shell/Pause.h"
#include "src/shell/ShellDMV.h"
#include "src/shell/ShellMovie.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"
#include "src/stats/GStats.h"

GameInit_tLoadInfo _gameLoadInfo = {};

namespace
{
// Stage 1's frame countdown; file-level, back at 0 when the stage finishes.
int _iStartCountdown = 0;
// The file a stage refused, for the line that ends the load; null when the stage said nothing.
const char* _pszRefusedFile = nullptr;

int _GameInit_Start(int a_iIteration, Game_tSettings* a_pSettings);
int _GameInit(int a_iIteration, Game_tSettings* a_pSettings);
int _GameInit_Finish(int a_iIteration, Game_tSettings* a_pSettings);

int _DataBody_RwLoad(int i, Game_tSettings* p)
{
    return DataBody_RwLoad(i, p);
}
int _Ren_Load(int i, Game_tSettings* p)
{
    return Ren_Load(i, p);
}
int _Wind_Init(int i, Game_tSettings* p)
{
    return Wind_Init(i, p);
}
}  // namespace

const _tInitTable _aGame_InitializationTable[GAMEINIT_STAGES + 1] = {
    {"_GameInit_Start", _GameInit_Start},
    {"DataBody_RwLoad", _DataBody_RwLoad},
    {"Ren_Load", _Ren_Load},
    {"DataBody_InitWorldDrawSkins", DataBody_InitWorldDrawSkins},
    {"DataBody_InitHUDDrawSkins", DataBody_InitHUDDrawSkins},
    {"_GameInit", _GameInit},
    {"Wind_Init", _Wind_Init},
    {"Hud_Init", Hud_Init},
    {"Sim_LoadInGameData", Sim_LoadInGameData},
    {"SaveGame_InGameInit", SaveGame_InGameInit},
    {"_GameInit_Finish", _GameInit_Finish},
    {nullptr, nullptr},
};

namespace
{
// The box score counts toward the statistics in tournament, season and franchise games.
int _CountsTowardStatistics()
{
    const int nType = Preg_ShellGameSettings.nGameType;
    return nType == Preg_Tournament_GameType || nType == Preg_Season_GameType ||
                   nType == Preg_Franchise_GameType
               ? 1
               : 0;
}

int _GameLength(const Game_tSettings* a_pSettings)
{
    return a_pSettings != nullptr ? a_pSettings->iGameLength : 9;
}

int _GameInit_Start(int a_iIteration, Game_tSettings* a_pSettings)
{
    const bool bDerby = a_pSettings != nullptr && a_pSettings->iMode == PRDB_GAMEMODE_HOMERUNDERBY;
    switch (a_iIteration)
    {
    case 0:
        // A park whose record would change the game's result is refused before anything loads.
        if (a_pSettings != nullptr && !StadiumDB_CheckForGame(a_pSettings->iStadium))
        {
            _pszRefusedFile = STADIUMDB_FILE_NAME;
            return GAMEINIT_STAGE_FAILED;
        }
        _iStartCountdown = bDerby ? 30 : 6;
        return 1;
    case 1:
        if (_iStartCountdown > 0)
        {
            --_iStartCountdown;
            return 1;
        }
        return 2;
    case 2:
    {
        // No time-out: a set still loading keeps the stage here.
        ClResource* pResources = Mn_GetResources();
        if (pResources != nullptr && pResources->initGame(a_pSettings) != 1)
        {
            return 2;
        }
        if (pResources != nullptr && pResources->getWorldBsp() == nullptr)
        {
            // Without the park's world the ball has nothing to land on.
            DIAG("GameInit: the game set has no ballpark world; the load ends");
            return GAMEINIT_STAGE_FAILED;
        }
        Crowd_Init();
        return 3;
    }
    case 3:
        if (ClResource* pResources = Mn_GetResources())
        {
            pResources->setCurrentTextureDictionary(RESOURCE_TXD_GAME);
        }
        Timeload_Init();
        return 4;
    case 4: return 5;
    case 5:
        // Without the heaps the animations load nothing on demand (already reported).
        (void)AnimTitle_InGameInit(ANIMATIONMEMORY_GAME_HEAP_BYTES,
                                   ANIMATIONMEMORY_GAME_DYNAMIC_BYTES);
        Event_Init();
        GameEvent_Init();
        return 6;
    case 6:
        AudioEvent_Init();
        GStats_Init(_CountsTowardStatistics(), 1, _GameLength(a_pSettings));
        DataBody_InitDrawSkinList();
        return 7;
    default: Pause_Init(); return 0;
    }
}

int _GameInit(int a_iIteration, Game_tSettings* a_pSettings)
{
    static int s_iGameInitStep = 0;
    Game_tOptions* poptions = &Preg_ShellGameSettings.GameOptions;
    if (a_iIteration == 0)
    {
        // The sides' control as the set-up chose it, into the options the game plays with.
        for (int i = 0; i < 2; ++i)
        {
            poptions->auseroptions[i].eUserType =
                static_cast<uint8_t>(a_pSettings->ausersettings[i].XXX_iControlMode);
            poptions->auseroptions[i].iControl = a_pSettings->ausersettings[i].XXX_iControl;
        }
        s_iGameInitStep = 0;
    }
    s_iGameInitStep = Game_Init(a_pSettings, poptions, s_iGameInitStep);
    if (s_iGameInitStep != 0)
    {
        return 1;
    }
    RwFreeListPurgeAllFreeLists();
    // The system heap's own count: probing the C heap by taking all of it would be slow and
    // says nothing about the game's memory.
    DIAG("GameInit(%d): System heap free %zu,game heap free %zu", __LINE__,
         Mem_AHeapAvailableBytes(&Mn_object.systemHeap), Mem_HeapAvailableBytes());
    return 0;
}

int _GameInit_Finish(int a_iIteration, Game_tSettings* a_pSettings)
{
    switch (a_iIteration)
    {
    case 0: Audio_ShellToGame(); return 1;
    case 1: return 2;
    case 2: return 3;
    default:
        Ren_LoadScreenLightsClose();
        Ren_LightsOpen(a_pSettings);
        Hud_Game_Startup();
        return 0;
    }
}

// The animation memory summary of the loading modes' diagnostics: what the in-game heaps have
// left (none outside a game).
void _PrintAnimationMemory(const char* pszWhen)
{
    const Mem_tHeap* pInGame = AnimationMemory_pMemHeapInGame;
    const Mem_tHeap* pDynamic = AnimationMemory_pMemHeapDynamicLoading;
    DIAG("%s: animation memory: in-game heap %zu bytes free, dynamic loading %zu bytes free",
         pszWhen, pInGame != nullptr ? Mem_AHeapAvailableBytes(pInGame) : size_t{0},
         pDynamic != nullptr ? Mem_AHeapAvailableBytes(pDynamic) : size_t{0});
}

void _AbortLoad(const char* pszStage)
{
    if (_pszRefusedFile != nullptr)
    {
        DIAG_FAIL("GameInit: stage %s failed: %s refused; back to the title", pszStage,
                  _pszRefusedFile);
        _pszRefusedFile = nullptr;
    }
    else
    {
        DIAG_FAIL("GameInit: stage %s failed; back to the title", pszStage);
    }
    _gameLoadInfo.pCurrentInitRecord = &_aGame_InitializationTable[GAMEINIT_STAGES];
    _gameLoadInfo.iSubStateIndex = 0;
    AppDir_appdir.RequestMode(APPDIR_MODE_GAMETOSHELL);
}
}  // namespace

namespace
{
// Ticks spent waiting for the loading screen's controller pictures; a disc that lacks them
// starts the game without them after _kControllerWaitTicks.
int _iControllerWaitTicks = 0;
constexpr int _kControllerWaitTicks = 600;
}  // namespace

void GameInit_PreModeGameInitOnEntry()
{
    _iControllerWaitTicks = 0;
}

void GameInit_PreUpdateHandler(uint32_t, float)
{
    if (Preg_GameSettings.iMode == PRDB_GAMEMODE_HOMERUNDERBY || PPix_LoadController() != 0)
    {
        AppDir_appdir.RequestMode(APPDIR_MODE_GAMEINIT);
    }
    else if (++_iControllerWaitTicks == _kControllerWaitTicks)
    {
        DIAG("GameInit: the controller pictures did not load; the game starts without them");
        AppDir_appdir.RequestMode(APPDIR_MODE_GAMEINIT);
    }
}

void GameInit_ModeGameInitOnEntry()
{
    Title_PreGame();
    _gameLoadInfo.pSettings = &Preg_GameSettings;
    _gameLoadInfo.pCurrentInitRecord = &_aGame_InitializationTable[GAMEINIT_STAGES];
    _gameLoadInfo.iSubStateIndex = 0;
    switch (Preg_GameSettings.iMode)
    {
    case PRDB_GAMEMODE_CUTSCENEEDITOR: bCutsceneEditorModeActive = 1; [[fallthrough]];
    case PRDB_GAMEMODE_EXHIBITION:
    case PRDB_GAMEMODE_FUNGO:
    case PRDB_GAMEMODE_HOMERUNDERBY:
    case PRDB_GAMEMODE_ANIVIEWER:
        _gameLoadInfo.pCurrentInitRecord = &_aGame_InitializationTable[0];
        Ren_LoadScreenLightsOpen();
        _LoadScreenDrawInfo.bDoLoadScreen = 1;
        break;
    default: break;  // a network game is loaded by its own session
    }
    DMV_StartMovie(&ShellMovie_aMovies[SHELLMOVIE_INGAME]);
    Game_game.bPaused = 1;
}

void GameInit_UpdateHandler(uint32_t uiFrame, float fStep)
{
    const _tInitTable* pstage = _gameLoadInfo.pCurrentInitRecord;
    if (pstage != nullptr && pstage->pFunc != nullptr)
    {
        CD_FileIOUpdateHandler();
        const int iNext = pstage->pFunc(_gameLoadInfo.iSubStateIndex, _gameLoadInfo.pSettings);
        if (iNext == GAMEINIT_STAGE_FAILED)
        {
            _AbortLoad(pstage->pFuncName);
        }
        else if (iNext == 0)
        {
            ++_gameLoadInfo.pCurrentInitRecord;
            _gameLoadInfo.iSubStateIndex = 0;
        }
        else
        {
            _gameLoadInfo.iSubStateIndex = iNext;
        }
    }
    if (_LoadScreenDrawInfo.bDoLoadScreen)
    {
        DMV_MovieUpdateHandler(uiFrame, fStep);
    }
}

void GameInit_DrawHandler(uint32_t uiFrame, float fStep, uint32_t uiDrawFrame)
{
    if (_LoadScreenDrawInfo.bDoLoadScreen)
    {
        ShellDMV_Paint2dShellDrawHandler(uiFrame, fStep, uiDrawFrame);
    }
}

void GameInit_ModeGameInitOnExit()
{
    _LoadScreenDrawInfo.bDoLoadScreen = 0;
    DIAG("GameInit: active heap %zu bytes free", Mem_HeapAvailableBytes());
    _PrintAnimationMemory("GameInit");
}

void GInit_GameToShell()
{
    HUD_GameOver(1);
    AppDir_appdir.RequestMode(APPDIR_MODE_GAMETOSHELL);
}

void GameInit_ModeGameToShellOnEntry()
{
    _PrintAnimationMemory("GameToShell");
    Game_Destroy();
    Ren_Unload();
    DataBody_RwUnLoad();
    AnimTitle_InGameDestroy();
    Audio_GameToShell();
    // The game's load put the simulation tables on the game's heap, which goes below; the title
    // loads them again.
    Sim_Close();
    SaveGame_InGameShutDown();
    DMV_CloseMovie(nullptr);
    if (ClResource* pResources = Mn_GetResources())
    {
        pResources->freeGame();
    }
    _LoadScreenDrawInfo.bDoLoadScreen = 0;
    Ren_LoadScreenLightsClose();
    bCutsceneEditorModeActive = 0;
}

void GameToShell_UpdateHandler(uint32_t, float)
{
    AppDir_appdir.RequestMode(APPDIR_MODE_TITLE);
}

void GameInit_ModeGameToShellOnExit()
{
    DMV_StartMovie(&ShellMovie_aMovies[SHELLMOVIE_INGAME]);
}

void GameInit_InitGameAtOnce(Game_tSettings* a_psettings, Game_tOptions* a_poptions)
{
    Event_Init();
    GameEvent_Init();
    GStats_Init(0, 1, _GameLength(a_psettings));
    int iStep = 0;
    do
    {
        iStep = Game_Init(a_psettings, a_poptions, iStep);
    } while (iStep != 0);
    // These drivers run the game's update without the director's cut-scene mode: a queued scene
    // would never be played, and the game would wait for it between plays for ever.
    Cut_cutscene.bDisable = 1;
}
