// The frame of a computer-versus-computer game as --cpu-game plays it: the program cold-started
// on the sample disc, the game loaded through its own modes, then one Game_Update tick, and the
// characters' part of it (Char_UpdateCharacters) and the computer's timing model (with a ball in
// play and before a pitch) on their own.

#include <benchmark/benchmark.h>

#include "platform/kernel/Kernel.h"
#include "src/shell/CpuGame.h"
#include "src/ai/AI.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Char.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/InGameSave.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/Stadium.h"
#include "src/render/GameDraw.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"
#include "src/stats/StatsGTDB.h"
#include "tests/SoundModuleStart.h"

namespace
{
// The program cold-started on the sample disc and a computer game loaded through its own modes
// into the first plate appearance. The program cold-starts once a run, so the benchmarks share
// one game started on first use and closed at exit: a second cold start in one process left the
// first game's players pointing at characters of the closed heap.
class ComputerGame final
{
public:
    ComputerGame()
    {
        Kernel_Reset(Kernel_VirtualClock());
        m_pHeapBefore = Mem_pActiveHeap;
        if (!TestStart_BindSoundModule())
        {
            return;
        }
        Mn_object = Mn_tsObject{};
        psTimerStart();
        psSetRandomSeedOverride(true, 7);
        if (RsEventHandler(rsINITIALIZE, nullptr) != rsEVENTPROCESSED ||
            RsEventHandler(rsRWINITIALIZE, nullptr) != rsEVENTPROCESSED)
        {
            return;
        }
        m_bKit = true;
        Title_ResetColdStart();
        int iCalls = 0;
        while (Title_InitTitleColdStartInits() == 0 && ++iCalls < 20000)
        {
        }
        while (Mn_GetResources()->initShell() == 0 && ++iCalls < 20000)
        {
        }
        CpuGame_SetUpMatchup(3, 17, 17);
        AppDir_appdir.RequestMode(APPDIR_MODE_PRE_GAMEINIT);
        for (uint32_t uFrame = 0;
             uFrame < 5000 && AppDir_appdir.GetCurrentMode() != APPDIR_MODE_GAME; ++uFrame)
        {
            AppDir_appdir.CheckForModeChange();
            AppDir_appdir.Update(uFrame);
        }
        // Into the first plate appearance, where a frame has everyone on the field.
        for (int i = 0; i < 600; ++i)
        {
            Game_Update(static_cast<unsigned>(Game_game.iGameFrame), GAME_FRAME_TIME);
        }
        m_bStarted = AppDir_appdir.GetCurrentMode() == APPDIR_MODE_GAME;
    }
    ~ComputerGame()
    {
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        Game_game.psettings = nullptr;
        Game_game.poptions = nullptr;
        Stats_GTDB_Close(0);
        SaveGame_InGameForget();
        if (m_bKit)
        {
            RsEventHandler(rsRWTERMINATE, nullptr);
        }
        psTimerStop();
        psSetRandomSeedOverride(false, 0);
        // The cold start's animation lists and park records went with the program's heap.
        AnimationTitle_ForgetAnimDataLists();
        AnimationMemory_pMemHeapPermanentAnimData = nullptr;
        AnimationMemory_pMemHeapPermanent = nullptr;
        AnimData_AnimChannelResourceBuffer = ResourceBuffer_ResourceBuffer{};
        AnimData_AnimCodec_Decompress_TempExpBuffer = nullptr;
        StadiumDB_Reset();
        Mem_SetActiveHeap(m_pHeapBefore);
    }
    ComputerGame(const ComputerGame&) = delete;
    ComputerGame& operator=(const ComputerGame&) = delete;

    // False when the program or the game did not start.
    bool Started() const
    {
        return m_bStarted;
    }

private:
    Mem_tHeap* m_pHeapBefore = nullptr;
    bool m_bKit = false;
    bool m_bStarted = false;
};

const ComputerGame& _Game()
{
    static const ComputerGame game;
    return game;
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
    const ComputerGame& game = _Game();
    if (!game.Started())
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
    const ComputerGame& game = _Game();
    if (!game.Started())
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

// The computer's timing model of a frame, where it does its work: in the set-up before a pitch
// (every player's frames to the bases, the closest fielders, the ball's and the fielders' times)
// and with a ball in play (the same, the best fielder, the play base and, one frame in six, the
// fielders' rotations). The game is played on to the first such frame; every call then starts
// from the same model and path frame, so repetitions measure the same work, and the game is left
// as it was found.
// One tick of the program's own loop, as --cpu-game runs it undrawn: disc reads complete, the
// mode's controls and update run, and the game's scenes are handed back. Game_Update alone never
// leaves the set-up of a new play, which waits on those reads.
void _PlayTick()
{
    ClRwFileSys::updateAsyncIOStatus();
    AppDir_appdir.CheckForModeChange();
    AppDir_appdir.Controls(Mn_object.uiGameFrame);
    AppDir_appdir.Update(Mn_object.uiGameFrame);
    ++Mn_object.uiGameFrame;
    GameDraw_ServeHandOvers();
}

bool _BallInPlay()
{
    const int iState = Game_game.iState;
    const bool bLoose = iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND;
    // The next call is a thinking frame, past the frames before the best fielder is chosen.
    return bLoose && Ball_PathData.iCurrentFrame >= 6 && (Ball_PathData.iCurrentFrame + 1) % 6 == 0;
}

bool _SetBeforePitch()
{
    return Game_game.iState == GAME_STATE_SET;
}

void AiCalcRuntimeDataAt(benchmark::State& state, bool (*pAt)())
{
    const ComputerGame& game = _Game();
    if (!game.Started())
    {
        return state.SkipWithError("the computer game did not start");
    }
    for (int i = 0; i < _kFramesBeforeRestart && !pAt(); ++i)
    {
        if (Game_game.iState == GAME_STATE_GAMEOVER)
        {
            break;
        }
        _PlayTick();
    }
    if (!pAt())
    {
        return state.SkipWithError("the game never reached the frame");
    }
    const Ai_tAiD model = tAiData;
    const int iPathFrame = Ball_PathData.iCurrentFrame;
    for (auto _ : state)
    {
        tAiData = model;
        Ball_PathData.iCurrentFrame = iPathFrame;
        AI_CalcRuntimeData();
        benchmark::DoNotOptimize(tAiData);
    }
    state.counters["think"] = tAiData.iThinkFrame;
    tAiData = model;
    Ball_PathData.iCurrentFrame = iPathFrame;
}

void BM_AiCalcRuntimeDataBallInPlay(benchmark::State& state)
{
    AiCalcRuntimeDataAt(state, _BallInPlay);
}
BENCHMARK(BM_AiCalcRuntimeDataBallInPlay)->Iterations(10000);

void BM_AiCalcRuntimeDataSet(benchmark::State& state)
{
    AiCalcRuntimeDataAt(state, _SetBeforePitch);
}
BENCHMARK(BM_AiCalcRuntimeDataSet)->Iterations(10000);

}  // namespace
