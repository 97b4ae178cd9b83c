// The first park drawn through the stadium pipeline from the pitch view behind the plate (the
// first two atomics), instanced once, rasterised at 640 x 448: one frame per iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Loader.h"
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

#define ROW(name)                                                                                  \
    {                                                                                              \
        name, AppDir_NullOnEntryHandler, AppDir_NullControlHandler, AppDir_NullUpdateHandler,      \
            AppDir_NullDrawHandler, AppDir_NullOnExitHandler                                       \
    }
const AppDir_cModeSpec kQuietTable[APPDIR_MODES] = {
    ROW("NULL"),  ROW("LOADINGMOVIE"), ROW("TITLE"), ROW("ATTRACT"),   ROW("SHELL"),
    ROW("PRE"),   ROW("GAMEINIT"),     ROW("GAME"),  ROW("CUTSCENE"),  ROW("ACTIONREPLAY"),
    ROW("PAUSE"), ROW("INSTANT"),      ROW("SWIPE"), ROW("LASTPITCH"), ROW("GAMETOSHELL"),
};
#undef ROW

void BM_StadiumPitchViewFrame(benchmark::State& state)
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
    Ren_Update(&render);
    RwTexDictionary* dictionaries[1] = {};
    loadRWTextureDicCallback(dictionary.data(), int(dictionary.size()), dictionaries, 0);
    RwTexDictionarySetCurrent(dictionaries[0]);
    RpClump* models[1] = {};
    loadRWStadiumClumpCallback(model.data(), int(model.size()), models, 0);
    PF_Playfield.pRpClumpPlayfield = models[0];
    _PF_InitPlayfield();
    AppDir_appdir = AppDir_cAppDir(kQuietTable);
    AppDir_appdir.RequestMode(APPDIR_MODE_GAME);
    AppDir_appdir.CheckForModeChange();
    GameCam_SetState(GAMECAM_STATE_PITCH);
    Game_tUserOptions options{};
    Game_tUserOptions* saved = Team_pteamOffense->poptions;
    Team_pteamOffense->poptions = &options;
    const Vector3_tVector from = {-30.0f, -30.0f, 14.0f}, at = {60.0f, 60.0f, 4.0f};
    Cam_Set(GameCam_pcamera, &from, &at, 0.0f, GameCam_GetFOV());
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
    Team_pteamOffense->poptions = saved;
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
}
BENCHMARK(BM_StadiumPitchViewFrame)->Unit(benchmark::kMillisecond);

}  // namespace
