// The game frame as the broadcast camera sees it: the first park by day drawn at 640 x 448 through
// the camera's medium catcher view and its view of a fly ball (one frame per iteration), and one
// update of the camera's state machine in those views.
#include <benchmark/benchmark.h>

#include "bench/render/ParkFrame.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Loader.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/render/Playfield.h"
#include "src/render/RenderGame.h"
#include "src/render/ZUDRender.h"
#include "src/render/vu/VuPrograms.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/resources/Stadium.h"

namespace
{
Game_tSettings g_settings{};
Game_tUserOptions g_options[2]{};

// The game the camera reads: medium catcher views for the side at bat, no players.
void CameraGame()
{
    Game_game.psettings = &g_settings;
    for (int i = 0; i < 2; ++i)
    {
        g_options[i] = {};
        g_options[i].ePitchCam = GAMECAM_PITCHCAM_CATCHERMEDIUM;
        Team_ateam[i].poptions = &g_options[i];
    }
    Team_pteamOffense = &Team_ateam[0];
    Team_pteamDefense = &Team_ateam[1];
    for (Player_tPlayer*& p : Player_applayer)
        p = nullptr;
}

// The camera in view 0 (catcher, signals given) or 1 (a fly to left centre a second out).
void EnterView(int iView)
{
    Game_game.iState = GAME_STATE_SIGNALS;
    GameCam_SetState(GAMECAM_STATE_PITCH);
    GameCam_Update();
    if (iView == 0)
        return;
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
}

void BM_GameFrame(benchmark::State& state)
{
    benchpark::ParkFrame park;
    if (!benchpark::Open(&park, state))
        return;
    CameraGame();
    EnterView(int(state.range(0)));
    Ren_Update(&park.render);
    RwCamera_Update(GameCam_prwcamera, GameCam_pcamera);
    for (auto _ : state)
        benchpark::Draw(&park);
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    GameCam_SetState(GAMECAM_STATE_NULL);
    benchpark::Close(&park);
    Game_game.psettings = nullptr;
}
BENCHMARK(BM_GameFrame)->ArgName("view")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GameCamUpdate(benchmark::State& state)
{
    Matrix4x4_tMatrix matrix{};
    GameCam_pcamera->pMatrix4x4 = &matrix;
    CameraGame();
    EnterView(int(state.range(0)));
    for (auto _ : state)
    {
        GameCam_Update();
        benchmark::DoNotOptimize(GameCam_pcamera->vectorFrom);
    }
    GameCam_SetState(GAMECAM_STATE_NULL);
    GameCam_pcamera->pMatrix4x4 = nullptr;
    Game_game.psettings = nullptr;
}
BENCHMARK(BM_GameCamUpdate)->ArgName("view")->Arg(0)->Arg(1);

}  // namespace
