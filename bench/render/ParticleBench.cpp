/*
 * Times a frame of dust made by two emitter systems, PMEmitter for the players and BGEmitter for
 * the ball. Events start the puffs: each iteration tops the player emitters up to their limit,
 * publishes one landing, advances both systems by a sixtieth of a second and draws them inside a
 * camera update. The engine, the heap and the event system must be ready before the emitter arrays
 * are created.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RpPTank.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "src/anim/Char.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Player.h"
#include "src/render/BGEmitter.h"
#include "src/render/PMEmitter.h"

namespace
{

// One frame of dust at its busiest: sixteen player puffs and the ball's cloud, updated by one
// simulation step and drawn (packets built for the synthesizer). Puffs that finish are started
// again so every frame has all seventeen systems alive.
void BM_DustFrame(benchmark::State& state)
{
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
    Gs_Reset();
    Dma_Reset();
    if (!RwEngineInit(nullptr, 1, 0) || !RpPTankPluginAttach() || !RwEngineOpen(nullptr) ||
        !RwEngineSetVideoMode(0) || !RwEngineStart())
    {
        state.SkipWithError("kit not started");
        return;
    }
    RwRaster* raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
    RwCamera* camera = RwCameraCreate();
    RwCameraSetRaster(camera, raster);
    RwCameraSetFrame(camera, RwFrameCreate());
    // Places the camera 3000 units back and 200 up, looking along +z towards the origin, near
    // which the character and ball are set.
    const RwV3d back = {0.0f, 200.0f, -3000.0f};
    RwFrameTranslate(RwCameraGetFrame(camera), &back, rwCOMBINEREPLACE);
    RwCameraSetFarClipPlane(camera, 100000.0f);
    std::vector<uint8_t> memory(1 << 18);
    Mem_tHeap heap{};
    Mem_InitAHeap(&heap, "bench", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16, 0);
    Mem_SetActiveHeap(&heap);
    // A fixed seed gives each run the same random sequence.
    Rand_srand(7);
    Event_Init();
    PMEmitter_InitSystem();
    BGEmitter_InitSystem();
    PMEmitter_CreateEmitterArray();
    BGEmitter_CreateEmitterArray();

    Player_tPlayer runner{};
    // Dirt under the runner here, and dirt in the landing event below, make both kinds of dust
    // come from the same surface.
    runner.iSurfaceType = COLL_SURFACETYPE_DIRT;
    Char_tCharacter character{};
    character.eType = CHAR_TYPE_PLAYER;
    character.pParent = &runner;
    character.iState = CHAR_STATE_SET;
    character.vectorVelocity = {20.0f, 12.0f, 0.0f};
    Ball_ballGame.vectorPosition = {60.0f, 60.0f, 0.0f};
    Ball_ballGame.vectorVelocity = {30.0f, 25.0f, -10.0f};
    // Counts on across iterations, so restarts go round the 16 emitter events in turn instead of
    // favouring the first.
    int iEvent = 0;
    for (auto _ : state)
    {
        PMEmitter_RegisterCharacter(&character);
        // Publishes until the count of emitting systems reaches the limit, so it ends only if the
        // events really start emitters. With iEvent at 17 the event is EMITTER00 + 1 and its
        // argument is 1. The character is registered just for this stretch.
        while (playerEmitters.numCurrentlyEmitting < PMEMITTER_MAX_EMITTERS)
        {
            Event_Publish(
                static_cast<Event_enumType>(EVENT_TYPE_SpecialFrames_EMITTER00 + iEvent % 16), 1,
                iEvent % 16);
            ++iEvent;
        }
        PMEmitter_RegisterCharacter(nullptr);
        Event_Publish(EVENT_TYPE_land, 0, COLL_SURFACETYPE_DIRT);
        PMEmitter_Update(1.0f / 60.0f);
        BGEmitter_Update(1.0f / 60.0f);
        // Both updates are done before the camera update opens, and both draws have to fall inside
        // it.
        RwCameraBeginUpdate(camera);
        PMEmitter_Render();
        BGEmitter_Render();
        RwCameraEndUpdate(camera);
    }
    // The emitter arrays are released while their heap is still the active one.
    PMEmitter_DestroyEmitterArray();
    BGEmitter_DestroyEmitterArray();
    Event_Init();
    Mem_SetActiveHeap(nullptr);
    // The frame pointer is fetched before the camera is detached, as it could not be read back
    // afterwards. Detaching first keeps the camera from holding a destroyed frame.
    RwFrame* frame = RwCameraGetFrame(camera);
    RwCameraSetFrame(camera, nullptr);
    RwFrameDestroy(frame);
    RwCameraDestroy(camera);
    RwRasterDestroy(raster);
}
BENCHMARK(BM_DustFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
