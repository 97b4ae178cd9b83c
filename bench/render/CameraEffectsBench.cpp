/*
 * Times zud::PS2CameraEffects::Render on a fixed field of 200 lamps. The kit is restarted first,
 * then the effects textures are read from a dictionary built in memory and made current before
 * InitTextures runs. The camera, the game settings and the shared lamp list are set up next, and
 * the camera update is opened once around the timed loop, so a measurement holds Render alone.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/Skeleton.h"
#include "src/game/Game.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamTextures.h"
#include "src/render/CameraEffects.h"
#include "src/texture/MipmapTex0.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

// A night frame's camera effects with 200 lamps on screen: 150 minor lamps and 50 banks spread
// over the view 200 m to 600 m away (smears at their base size; the park's towers stand nearer),
// and the packets they make sent to the synthesizer. The smears sample the sample disc's own
// 256 x 256 smear texture, as the game does.
void BM_CameraEffectsRender200Lamps(benchmark::State& state)
{
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
    Gs_Reset();
    Dma_Reset();
    if (!RwEngineInit(nullptr, 1, 0) || !::PluginAttach() || !RwEngineOpen(nullptr) ||
        !RwEngineSetVideoMode(0) || !RwEngineStart() || PS2TexDecomp_Init() != 1)
    {
        state.SkipWithError("kit not started");
        return;
    }
    std::vector<uint8_t> game = MkRes_GameDictionary();
    // The stream reads straight from the vector's bytes, so game has to outlive the read and the
    // close below.
    RwMemory mem{game.data(), RwUInt32(game.size())};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    RwTexDictionary* effects = s != nullptr && RwStreamFindChunk(s, 0x16, nullptr, nullptr)
                                   ? RwTexDictionaryStreamRead(s)
                                   : nullptr;
    if (s != nullptr)
        RwStreamClose(s, nullptr);
    if (effects == nullptr)
    {
        state.SkipWithError("no effects textures");
        return;
    }
    RwTexDictionarySetCurrent(effects);
    LensFlare_Shutdown();
    zud::PS2CameraEffects::InitTextures();
    RwRaster* raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
    RwCamera* camera = RwCameraCreate();
    RwCameraSetRaster(camera, raster);
    RwCameraSetFrame(camera, RwFrameCreate());
    const RwV2d window = {0.5f, 0.35f};
    RwCameraSetViewWindow(camera, &window);
    RwCameraSetNearClipPlane(camera, 10.0f);
    RwCameraSetFarClipPlane(camera, 100000.0f);
    Game_tSettings settings{};
    settings.iCondition = 1;
    // This global points at a local, so it is set back to null before the function returns.
    Game_game.psettings = &settings;
    std::vector<zud::PS2CameraEffects::Light>& lamps = zud::PS2CameraEffects::Lights();
    // Lights() hands back a list that outlives this call. Without the clear, a second run of the
    // benchmark would add another 200 lamps.
    lamps.clear();
    for (int i = 0; i < 200; ++i)
    {
        zud::PS2CameraEffects::Light l{};
        // Indices 0, 4, 8 up to 196 become major lamps: 50 of the 200.
        l.type = i % 4 == 0 ? zud::PS2CameraEffects::LIGHT_TYPE_MAJOR
                            : zud::PS2CameraEffects::LIGHT_TYPE_MINOR;
        // Depth runs from 20000 at i = 0 to 59800 at i = 199, inside the far plane of 100000. The
        // sideways factors 0.45 and 0.3 stay under the view window's 0.5 and 0.35, so no lamp's
        // centre falls outside the view.
        const float z = 20000.0f + 200.0f * float(i);
        l.loc = {z * 0.45f * std::sin(float(i) * 0.7f), z * 0.3f * std::cos(float(i) * 1.3f), z};
        lamps.push_back(l);
    }
    RwCameraBeginUpdate(camera);
    for (auto _ : state)
        zud::PS2CameraEffects::Render(0);
    RwCameraEndUpdate(camera);
    Game_game.psettings = nullptr;
    LensFlare_Shutdown();
    // The dictionary stops being current before it is destroyed, so the engine is not left with a
    // dangling one.
    RwTexDictionarySetCurrent(nullptr);
    RwTexDictionaryDestroy(effects);
}
BENCHMARK(BM_CameraEffectsRender200Lamps)->Unit(benchmark::kMicrosecond);

}  // namespace
