/*
 * Brings up the engine, loads a park and draws it for the render benchmarks. Open fills a
 * ParkFrame and also sets shared globals such as the game camera, the main world and the
 * playfield, so one park is open at a time. The caller places the camera and runs Ren_Update,
 * calls Draw for each frame, and ends with Close, which takes the engine down too.
 */
#include "bench/render/ParkFrame.h"

#include <cstdint>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/resource/Loader.h"
#include "src/render/GameCam.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/render/Playfield.h"
#include "src/render/ZUDRender.h"
#include "src/render/vu/VuPrograms.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/resources/Stadium.h"

namespace benchpark
{

namespace
{
// Backs park->heap, so it lives at file scope to outlast Open.
std::vector<uint8_t> g_memory;
}

// Both failure exits come before park is touched, so after false there is nothing for Close to
// release.
bool Open(ParkFrame* park, benchmark::State& state)
{
    // An engine another benchmark left running would stop the dictionary's writer starting one.
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
    std::vector<uint8_t> dictionary;
    if (!MkRes_ParkDictionary(&dictionary))
    {
        state.SkipWithError("no park dictionary");
        return false;
    }
    std::vector<uint8_t> model = MkAssets_ParkModelBytes(MkAssets_kSamplePark, false);
    // The synthesizer and DMA are reset once the dictionary and model bytes exist, so nothing done
    // while making them carries over.
    Gs_Reset();
    Dma_Reset();
    if (!RwEngineInit(nullptr, 1, 0) || !PluginAttach() || !RwEngineOpen(nullptr) ||
        !RwEngineSetVideoMode(0) || !RwEngineStart())
    {
        state.SkipWithError("kit did not start");
        return false;
    }
    Gs_SetQuiet(true);
    VuPrograms_Register();
    PS2AtomicPipe_Open();
    g_memory.assign(1 << 16, 0);
    Mem_InitAHeap(&park->heap, "bench", reinterpret_cast<uintptr_t>(g_memory.data()),
                  g_memory.size(), 16, 0);
    Mem_SetActiveHeap(&park->heap);
    RsGlobal.maximumWidth = 640;
    RsGlobal.maximumHeight = 448;
    Mn_InitWorld();
    // The game camera comes first: the view takes its field of view and the renderer takes its
    // camera pointer.
    GameCam_Init();
    View_Init(&park->view, GameCam_GetFOV());
    Ren_Init(&park->render, GameCam_pcamera, &park->view);
    RwTexDictionary* dictionaries[1] = {};
    loadRWTextureDicCallback(dictionary.data(), int(dictionary.size()), dictionaries, 0);
    park->dictionary = dictionaries[0];
    // Made current before the model is read, because materials find their textures by name in the
    // current dictionary.
    RwTexDictionarySetCurrent(park->dictionary);
    RpClump* models[1] = {};
    loadRWStadiumClumpCallback(model.data(), int(model.size()), models, 0);
    park->model = models[0];
    // The playfield has to know its clump before it is initialised.
    PF_Playfield.pRpClumpPlayfield = park->model;
    _PF_InitPlayfield();
    return true;
}

void Draw(ParkFrame* park)
{
    const RwRGBA sky = {110, 150, 210, 255};
    // The scene is local and set up anew for each frame. The world pass runs between begin and
    // end, and DrawScene follows once the scene is closed.
    _ZUDRender_tScene scene{};
    ZUDRender_InitScene(&scene, GameCam_prwcamera);
    ZUDRender_BeginScene(&scene);
    RwCameraClear(GameCam_prwcamera, &sky, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    Ren_RenderWorld(&park->render);
    ZUDRender_EndScene(&scene);
    ZUDRender_DrawScene(&scene);
}

// The playfield lets go of the model before it is destroyed, and the model goes before the
// dictionary holding its textures. The engine stops last, since the destroy calls need it running.
void Close(ParkFrame* park)
{
    PF_UnLoadPlayfield();
    RpClumpDestroy(park->model);
    RwTexDictionaryDestroy(park->dictionary);
    GameCam_Destroy();
    RpWorldDestroy(Mn_object.pRpWorldMain);
    Mn_object.pRpWorldMain = nullptr;
    PS2AtomicPipe_Close();
    RwEngineStop();
    RwEngineClose();
    RwEngineTerm();
}

}  // namespace benchpark
