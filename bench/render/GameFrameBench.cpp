// The game frame as the frame loop draws it: a game loaded at the first park by day through the
// game's own modes and stopped at its first pitch (fielders, batter, a runner off first, the
// on-deck batter, base coaches and umpires at their places, the bench players in the dugouts),
// one whole frame of the game's draw handler per iteration at 640 x 448 (animation of every
// character, shadow textures, stadium, characters, ball, projected shadows, cursors, camera
// effects, HUD), through the broadcast camera's medium catcher view and its view of a fly ball;
// and one update of the camera's state machine in those views.
#include <benchmark/benchmark.h>

#include <cmath>

#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "tools/parkview/ParkGame.h"

namespace
{
// Loaded once for the run: the load takes seconds and the benchmark functions are called again
// for every round of iterations.
enum class Loaded
{
    kNo,
    kYes,
    kFailed
};
Loaded g_loaded = Loaded::kNo;

bool LoadGame(benchmark::State& state)
{
    if (g_loaded == Loaded::kNo)
        g_loaded =
            ParkGame_Start("bench_render", nullptr, 0, false) ? Loaded::kYes : Loaded::kFailed;
    if (g_loaded != Loaded::kYes)
        state.SkipWithError("the game could not be loaded from the sample disc");
    return g_loaded == Loaded::kYes;
}

// The camera in view 0 (medium catcher, signals given) or 1 (a fly to left centre a second out).
void EnterView(int iView)
{
    Team_pteamOffense->poptions->ePitchCam = GAMECAM_PITCHCAM_CATCHERMEDIUM;
    Game_game.iState = GAME_STATE_SIGNALS;
    GameCam_SetState(GAMECAM_STATE_PITCH);
    GameCam_Update();
    if (iView == 0)
    {
        ParkGame_FollowCamera();
        return;
    }
    const float fYaw = 60.0f * 0.017453292f, fPitch = 30.0f * 0.017453292f;
    const Vector3_tVector contact = {1.0f, 1.0f, 3.0f};
    const Vector3_tVector dir = {std::cos(fPitch) * std::cos(fYaw),
                                 std::cos(fPitch) * std::sin(fYaw), std::sin(fPitch)};
    const Vector3_tVector axis = {0.0f, 0.0f, 1.0f};
    Ball_Init(&Ball_ballGame);
    Ball_Hit(&Ball_ballGame, &contact, 140.0f, fYaw, fPitch, &dir, 0.0f, &axis);
    Game_game.iState = GAME_STATE_HITINAIR;
    for (int i = 0; i < 60; ++i)
    {
        Ball_UpdateMotion(&Ball_ballGame, 0, 0, 0, 0, 1);
        GameCam_Update();
    }
    ParkGame_FollowCamera();
}

void BM_GameFrame(benchmark::State& state)
{
    if (!LoadGame(state))
        return;
    EnterView(int(state.range(0)));
    // One frame ahead: the shadow textures and usage tables of the view are filled.
    ParkGame_DrawFrame(nullptr);
    for (auto _ : state)
        ParkGame_DrawFrame(nullptr);
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bodies"] = double(GameDraw_siFrameClones);
}
BENCHMARK(BM_GameFrame)->ArgName("view")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GameCamUpdate(benchmark::State& state)
{
    if (!LoadGame(state))
        return;
    EnterView(int(state.range(0)));
    for (auto _ : state)
    {
        GameCam_Update();
        benchmark::DoNotOptimize(GameCam_pcamera->vectorFrom);
    }
}
BENCHMARK(BM_GameCamUpdate)->ArgName("view")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
