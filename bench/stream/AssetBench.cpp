// Loading models from memory as the resource manager does: the sample ballpark world (one
// sector with its meshes, collision tree and surfaces) and a generated 10,000-triangle
// clump. Reported per load and as bytes per second.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/rw/RpToolkits.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwEngine.h"
#include "src/stream/AssetStreams.h"
#include "src/stream/StreamObjects.h"
#include "src/render/Skin.h"
#include "src/stream/StreamPlugins.h"
#include "tools/mkdisc/assets/Ballpark.h"

namespace
{

// RenderWare plugins must attach after RwEngineInit and before RwEngineOpen, so the && chain fixes
// that order and stops at the first step that fails. Only a successful start is remembered, and
// later calls then return at once.
bool _StartEngine()
{
    static bool started = false;
    if (started)
        return true;
    started = RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768) && RtAnimInitialize() &&
              RpWorldPluginAttach() && RpHAnimPluginAttach() && RpSkinPluginAttach() &&
              RpCollisionPluginAttach() && RpUserDataPluginAttach() && RpMatFXPluginAttach() &&
              RpDMorphPluginAttach() && StreamAssets_Attach() && RwEngineOpen(nullptr) &&
              RwEngineStart();
    return started;
}

// Times read and destroy together, for an object type given by its chunk id and its pair of
// functions. The bytes are held by value so that they outlive the stream opened over them in each
// iteration.
template <typename T>
void _Load(benchmark::State& state, std::vector<uint8_t> bytes, RwUInt32 chunk,
           T* (*read)(RwStream*), RwBool (*destroy)(T*))
{
    if (!_StartEngine())
    {
        state.SkipWithError("engine did not start");
        return;
    }
    for (auto _ : state)
    {
        RwMemory mem{bytes.data(), static_cast<RwUInt32>(bytes.size())};
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        // RwStreamFindChunk leaves the stream just past the chunk's header, where the stream read
        // functions expect it. A failed open, a missing chunk and a failed read all end up as
        // nullptr.
        T* object =
            s != nullptr && RwStreamFindChunk(s, chunk, nullptr, nullptr) ? read(s) : nullptr;
        if (object == nullptr)
        {
            state.SkipWithError("the object did not load");
            break;
        }
        destroy(object);
        RwStreamClose(s, nullptr);
    }
    // Counts the whole buffer for each iteration, chunk headers included.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}

void BM_LoadSampleBallpark(benchmark::State& state)
{
    _Load<RpWorld>(state, MkAssets_BallparkBytes(MkAssets_kSamplePark), rwID_WORLD,
                   RpWorldStreamRead, RpWorldDestroy);
}
BENCHMARK(BM_LoadSampleBallpark)->Unit(benchmark::kMicrosecond);

// The clump is generated and written out before _Load starts its loop, so that work stays out of
// the figure.
void BM_LoadGeneratedClump10k(benchmark::State& state)
{
    MkStream_tWriter w;
    MkAssets_Clump(w, MkAssets_GridClump(10000));
    _Load<RpClump>(state, w.aBytes, rwID_CLUMP, RpClumpStreamRead, RpClumpDestroy);
}
BENCHMARK(BM_LoadGeneratedClump10k)->Unit(benchmark::kMicrosecond);

}  // namespace
