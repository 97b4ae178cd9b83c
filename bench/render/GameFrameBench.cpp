// The game frame as the broadcast camera sees it: the first park by day drawn at 640 x 448 through
// the camera's medium catcher view and its view of a fly ball (one frame per iteration), and one
// update of the camera's state machine in those views.
#include <benchmark/benchmark.h>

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
    std::vector<uint8_t> dictionary;
    if (!MkRes_ParkDictionary(&dictionary))
    {
        state.SkipWithError("no park dictionary");
        return;
    }
    std::vector<uint8_t> model = MkAssets_ParkModelBytes(MkAssets_kSamplePark, false);
    Gs_Reset();
    Dma_Reset();
    if (!RwEngineInit(nullptr, 1, 0) || !PluginAttach() || !RwEngineOpen(nullptr) ||
        !RwEngineSetVideoMode(0) || !RwEngineStart())
    {
        state.SkipWithError("kit did not start");
        return;
    }
    Gs_SetQuiet(true);
    VuPrograms_Register();
    PS2AtomicPipe_Open();
    std::vector<uint8_t> memory(1 << 16);
    Mem_tHeap heap{};
    Mem_InitAHeap(&heap, "bench", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16, 0);
    Mem_SetActiveHeap(&heap);
    RsGlobal.maximumWidth = 640;
    RsGlobal.maximumHeight = 448;
    Mn_InitWorld();
    GameCam_Init();
    _View_tView view{};
    View_Init(&view, GameCam_GetFOV());
    Ren_tRender render{};
    Ren_Init(&render, GameCam_pcamera, &view);
    RwTexDictionary* dictionaries[1] = {};
    loadRWTextureDicCallback(dictionary.data(), int(dictionary.size()), dictionaries, 0);
    RwTexDictionarySetCurrent(dictionaries[0]);
    RpClump* models[1] = {};
    loadRWStadiumClumpCallback(model.data(), int(model.size()), models, 0);
    PF_Playfield.pRpClumpPlayfield = models[0];
    _PF_InitPlayfield();
    CameraGame();
    EnterView(int(state.range(0)));
    Ren_Update(&render);
    RwCamera_Update(GameCam_prwcamera, GameCam_pcamera);
    const RwRGBA sky = {110, 150, 210, 255};
    for (auto _ : state)
    {
        _ZUDRender_tScene scene{};
        ZUDRender_InitScene(&scene, GameCam_prwcamera);
        ZUDRender_BeginScene(&scene);
        RwCameraClear(GameCam_prwcamera, &sky, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
        Ren_RenderWorld(&render);
        ZUDRender_EndScene(&scene);
        ZUDRender_DrawScene(&scene);
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    GameCam_SetState(GAMECAM_STATE_NULL);
    PF_UnLoadPlayfield();
    RpClumpDestroy(models[0]);
    RwTexDictionaryDestroy(dictionaries[0]);
    GameCam_Destroy();
    RpWorldDestroy(Mn_object.pRpWorldMain);
    Mn_object.pRpWorldMain = nullptr;
    PS2AtomicPipe_Close();
    RwEngineStop();
    RwEngineClose();
    RwEngineTerm();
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
