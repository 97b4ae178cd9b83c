// The frame of a computer-versus-computer game as --cpu-game plays it: the program cold-started
// on the sample disc, the game loaded through its own modes, then one Game_Update tick, and the
// characters' part of it (Char_UpdateCharacters) and the computer's timing model on their own.

#include <benchmark/benchmark.h>

#include "platform/kernel/Kernel.h"
#include "src/shell/CpuGame.h"
#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/resource/Resource.h"
#include "src/game/Game.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"

namespace
{
// Loads the game once for the program; false when the program or the game did not start.
bool _StartComputerGame()
{
    static int s_iStarted = -1;
    if (s_iStarted >= 0)
    {
        return s_iStarted == 1;
    }
    s_iStarted = 0;
    Kernel_Reset(Kernel_VirtualClock());
    Mn_object = Mn_tsObject{};
    psTimerStart();
    psSetRandomSeedOverride(true, 7);
    if (RsEventHandler(rsINITIALIZE, nullptr) != rsEVENTPROCESSED ||
        RsEventHandler(rsRWINITIALIZE, nullptr) != rsEVENTPROCESSED)
    {
        return false;
    }
    int iCalls = 0;
    while (Title_InitTitleColdStartInits() == 0 && ++iCalls < 20000)
    {
    }
    while (Mn_GetResources()->initShell() == 0 && ++iCalls < 20000)
    {
    }
    CpuGame_SetUpMatchup(3, 17, 17);
    AppDir_appdir.RequestMode(APPDIR_MODE_PRE_GAMEINIT);
    for (uint32_t uFrame = 0; uFrame < 5000 && AppDir_appdir.GetCurrentMode() != APPDIR_MODE_GAME;
         ++uFrame)
    {
        AppDir_appdir.CheckForModeChange();
        AppDir_appdir.Update(uFrame);
    }
    // Into the first plate appearance, where a frame has everyone on the field.
    for (int i = 0; i < 600; ++i)
    {
        Game_Update(static_cast<unsigned>(Game_game.iGameFrame), GAME_FRAME_TIME);
    }
    s_iStarted = AppDir_appdir.GetCurrentMode() == APPDIR_MODE_GAME ? 1 : 0;
    return s_iStarted == 1;
}

int _AnimatedCharacters()
{
    int n = 0;
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        n += Char_characterlist.apcharacter[i]->iState != CHAR_STATE_NULL ? 1 : 0;
    }
    return n;
}

// Frames of play between a new game's start and a restart: the benchmark never reaches its end.
constexpr int _kFramesBeforeRestart = 20000;

void BM_GameUpdateComputerGame(benchmark::State& state)
{
    if (!_StartComputerGame())
    {
        return state.SkipWithError("the computer game did not start");
    }
    const int iStart = Game_game.iGameFrame;
    int iCharacters = 0;
    for (auto _ : state)
    {
        Game_Update(static_cast<unsigned>(Game_game.iGameFrame), GAME_FRAME_TIME);
        if (Game_game.iGameFrame - iStart > _kFramesBeforeRestart ||
            Game_game.iState == GAME_STATE_GAMEOVER)
        {
            state.SkipWithError("the game ran out of frames");
            break;
        }
    }
    iCharacters = _AnimatedCharacters();
    state.counters["characters"] = iCharacters;
}
BENCHMARK(BM_GameUpdateComputerGame)->Iterations(10000);

void BM_CharUpdateCharactersComputerGame(benchmark::State& state)
{
    if (!_StartComputerGame())
    {
        return state.SkipWithError("the computer game did not start");
    }
    for (auto _ : state)
    {
        Char_UpdateCharacters(GAME_FRAME_TIME);
    }
    state.counters["characters"] = _AnimatedCharacters();
}
BENCHMARK(BM_CharUpdateCharactersComputerGame)->Iterations(10000);

// The computer's timing model of the frame (the part of subsystem 5 built so far).
void BM_AiCalcRuntimeDataComputerGame(benchmark::State& state)
{
    if (!_StartComputerGame())
    {
        return state.SkipWithError("the computer game did not start");
    }
    for (auto _ : state)
    {
        AI_CalcRuntimeData();
    }
}
BENCHMARK(BM_AiCalcRuntimeDataComputerGame)->Iterations(10000);

}  // namespace
