#include "src/game/GameInit.h"

#include "src/game/CollHitLocation.h"

#include "src/anim/AnimationManager.h"
#include "src/anim/Bat.h"
#include "src/anim/Body.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/main/Rand.h"
#include "src/game/Bench.h"
#include "src/game/Coll.h"
#include "src/game/CollHitLocation.h"
#include "src/game/Game.h"
#include "src/game/GameEvent.h"
#include "src/game/GameRules.h"
#include "src/fielding/Fielder.h"
#include "src/game/GameStandIns.h"
#include "src/game/Ump.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/RenderGame.h"
#include "src/replay/ReplayGame.h"
#include "src/stats/GStatsQueries.h"

void GameInit_PreModeGameInitOnEntry() {}

void GameInit_PreUpdateHandler(uint32_t, float) {}

void GameInit_ModeGameInitOnEntry() {}

void GameInit_UpdateHandler(uint32_t, float) {}

void GameInit_DrawHandler(uint32_t, float, uint32_t) {}

void GameInit_ModeGameInitOnExit() {}

void GameInit_ModeGameToShellOnEntry() {}

void GameToShell_UpdateHandler(uint32_t, float) {}

void GameInit_ModeGameToShellOnExit() {}

int Game_Init(Game_tSettings* a_psettings, Game_tOptions* a_poptions, int)
{
    Rand_srand(psGetRandomSeed());
    Game_game = Game_tGame{};
    for (Player_tPlayer*& pplayer : Player_applayer)
    {
        pplayer = nullptr;
    }
    Game_game.psettings = a_psettings;
    Game_game.poptions = a_poptions;
    GameCam_Init();
    GameDraw_Init();
    View_Init(&Game_game.viewGame, GameCam_GetFOV());
    Ren_Init(&Game_game.renderGame, GameCam_pcamera, &Game_game.viewGame);
    Motion_iBatterIdleAnim = 0;
    DataBody_RwAnimatorBodyInit(BODY_ANIMATOR_SLOTS);
    Replay_replay = Replay_tReplay{};
    Char_InitCharacterList();
    Fielder_InitFielders();
    // The sides load their on-demand animations with the archive open.
    AnimationManager_OpenDirFile();
    Team_InitTeams(a_psettings->ausersettings, a_poptions->auseroptions,
                   a_psettings->iHomeUserSettings);
    AnimationManager_CloseDirFile();
    Game_InitControlModes(a_poptions);
    Bat_Init(&Bat_batGame);
    Ball_Init(&Ball_ballGame);
    Coll_InitStadiumfDistances(a_psettings->iStadium);
    Coll_Init();
    Ump_InitAllUmpires(&Ump_umps);
    Bench_Init();
    GStats_ClearGame();
    GameEvent_Init();
    GameState_Reset();
    GameRules_Reset();
    Pitcher_InitPitchSequence(&Game_game.pitchsequence);
    // The first half inning started moves this to the top of the first.
    Game_game.iInning = 0;
    Game_game.iHalfInning = 1;
    Game_game.iStrikeLocation = GEvt_kStrikeLocNull;
    Game_RequestStateChange(GAME_STATE_PREGAME);
    return 0;
}

void Game_Destroy()
{
    Game_FreeAllAnimationUse();
    AnimationTitle_ResetAnimDataLists();
    Char_destroyCharacterList();
    DataBody_RwAnimatorBodyInit(0);
    Char_InitCharacterList();
    GameCam_Destroy();
}
