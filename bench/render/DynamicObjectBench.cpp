/*
 * Times DO_UpdateDynamicObjects over a full table of looping objects of three kinds: bone
 * animation, texture flip-book and particles. The objects and their technique blocks come from a
 * private heap, which must be active before the first is made. Each object is entered in the
 * global PF_DynamicObjects table, which is how the update reaches it, since the call takes nothing
 * but a time step. The bone objects share one animation and the flip-books share one set of
 * textures, so these are released after the objects.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpPTank.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/core/memory/Mem.h"
#include "src/render/DynamicObjects.h"
#include "src/render/ParticleSystem.h"
#include "src/render/TexAnim.h"
#include "src/stream/StreamAnims.h"

namespace
{

// Makes an object with the given technique bits and no technique data; the caller then attaches
// the matching block (hAnim, texAnim or particles). The memory is raw, so it is given default
// values before DO_Initialize runs, and the technique bits are written after it. The result
// belongs to the caller until DO_Destroy.
DO_sDynamicObj* _Object(uint32_t techniques)
{
    auto* o = static_cast<DO_sDynamicObj*>(Mem_Alloc("dynamic objects", sizeof(DO_sDynamicObj)));
    *o = DO_sDynamicObj{};
    DO_Initialize(o, 0);
    o->iTechTypes = techniques;
    return o;
}

// 64 objects a third each of bone animations (a 3 s flag wave of 8 bones), flip-books (four
// frames) and continuous particle fountains of 40, all looping: one object step every second
// update, so a pair of updates is measured.
void BM_UpdateDynamicObjects(benchmark::State& state)
{
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
    Gs_Reset();
    Dma_Reset();
    if (!RwEngineInit(nullptr, 1, 0) || !RpPTankPluginAttach() || !_rpHAnimStreamAttach() ||
        !RwEngineOpen(nullptr) || !RwEngineSetVideoMode(0) || !RwEngineStart())
    {
        state.SkipWithError("kit not started");
        return;
    }
    // The heap manages these 8 MiB in place, so the vector has to stay alive and unresized while
    // anything allocated from it is in use.
    std::vector<uint8_t> memory(8 << 20);
    Mem_tHeap heap{};
    Mem_InitAHeap(&heap, "bench", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16, 0);
    Mem_SetActiveHeap(&heap);
    RwTexDictionary* dict = RwTexDictionaryCreate();
    // The names frame0 to frame3 are the ones the flip-books below ask for, so the two loops must
    // agree on names and count.
    for (int i = 0; i < 4; ++i)
    {
        RwTexture* t =
            RwTextureCreate(RwRasterCreate(8, 8, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888));
        RwTextureSetName(t, ("frame" + std::to_string(i)).c_str());
        RwTexDictionaryAddTexture(dict, t);
    }
    constexpr int kBones = 8;
    // Two keys for each of the 8 bones make 16 keyframes over 3 seconds.
    RtAnimAnimation* wave = RtAnimAnimationCreate(rpHANIMSTDKEYFRAMETYPEID, 2 * kBones, 0, 3.0f);
    auto* keys = static_cast<RpHAnimKeyFrame*>(wave->pFrames);
    // All the bones' first keys come before their second ones, so bone b owns keys b and 8 + b.
    // The second key sits at 3 s and turns the bone about 45 degrees around z (twice the arcsine
    // of 0.38). It links back to the bone's first key: key 8 to key 0, key 15 to key 7.
    for (int b = 0; b < kBones; ++b)
    {
        keys[b].q.real = 1.0f;
        keys[kBones + b].q = {{0.0f, 0.0f, 0.38f}, 0.92f};
        keys[kBones + b].time = 3.0f;
        keys[kBones + b].prevFrame = &keys[b];
    }
    std::vector<RpClump*> clumps;
    // The table is global, so the count starts from zero on every call of the benchmark.
    PF_NumDynamicObjects = 0;
    for (int i = 0; i < PF_MAX_DYNAMIC_OBJECTS; ++i)
    {
        DO_sDynamicObj* o = nullptr;
        // The remainder picks the kind. With 64 slots, 0 to 63, that gives 22 bone animations, 21
        // flip-books and 21 fountains.
        if (i % 3 == 0)
        {
            o = _Object(DO_TECH_HANIM);
            o->hAnim = static_cast<sDO_HAnim*>(Mem_Alloc("dynamic objects", sizeof(sDO_HAnim)));
            *o->hAnim = sDO_HAnim{};
            o->hAnim->iTriggerTypeFlags = DO_TRIGGER_LOOPING;
            RpClump* clump = RpClumpCreate();
            RwFrame* root = RwFrameCreate();
            RpClumpSetFrame(clump, root);
            // The bones get ids 0 to 7 and their frames all hang directly under the root, so the
            // tree is one level deep.
            std::vector<RwInt32> ids(kBones);
            for (int b = 0; b < kBones; ++b)
            {
                ids[size_t(b)] = b;
                RwFrameAddChild(root, RwFrameCreate());
            }
            RpHAnimFrameSetHierarchy(
                root, RpHAnimHierarchyCreate(kBones, nullptr, ids.data(), 0,
                                             static_cast<RwInt32>(sizeof(RpHAnimKeyFrame))));
            // Kept here as well, because the clumps are destroyed separately once their objects
            // are gone.
            clumps.push_back(clump);
            o->hAnim->hierarchicalAnim = HAnim_Create(nullptr);
            o->hAnim->hierarchicalAnim->pClump = clump;
            o->hAnim->hierarchicalAnim->pHAnimation = wave;
            // Called once both the clump and the animation are in place.
            HAnim_InitializeHAnimDependencies(o->hAnim->hierarchicalAnim);
        }
        else if (i % 3 == 1)
        {
            o = _Object(DO_TECH_TEXANIM);
            o->texAnim =
                static_cast<DO_sTexAnim*>(Mem_Alloc("dynamic objects", sizeof(DO_sTexAnim)));
            *o->texAnim = DO_sTexAnim{};
            o->texAnim->iTriggerTypeFlags = DO_TRIGGER_LOOPING;
            o->texAnim->numberOfTexAnims = 1;
            // An array of one pointer, matching numberOfTexAnims; raising that count means
            // enlarging this allocation too.
            o->texAnim->texAnims = static_cast<tag_TextureAnimation**>(
                Mem_Alloc("dynamic objects", sizeof(tag_TextureAnimation*)));
            tag_TextureAnimation* ta = TexAnim_Create(nullptr);
            // The frame count is set before frames 0 to 3 are filled in by index.
            TexAnim_SetNumTextureFrames(ta, 4);
            for (uint32_t f = 0; f < 4; ++f)
                TexAnim_SetTextureFrameFromTextureNamesAtIndex(
                    ta, ("frame" + std::to_string(f)).c_str(), f);
            ta->rSpeed = 30.0f;
            o->texAnim->texAnims[0] = ta;
        }
        else
        {
            o = _Object(DO_TECH_PARTICLES);
            o->particles = static_cast<DO_sParticleSystem*>(
                Mem_Alloc("dynamic objects", sizeof(DO_sParticleSystem)));
            *o->particles = DO_sParticleSystem{};
            o->particles->iTriggerTypeFlags = DO_TRIGGER_LOOPING;
            sParticleSystem* ps = ParticleSystem_Create(nullptr);
            const uint32_t continuous = PARTICLE_RELEASE_CONTINUOUS;
            const uint32_t omni = PARTICLE_DIRECTION_OMNI;
            // At 20 particles a second, each living 2 seconds, a fountain settles at 20 * 2 = 40
            // live particles.
            const float rate = 20.0f, life = 2.0f, speed = 300.0f;
            const RwV3d up = {0.0f, 1.0f, 0.0f}, gravity = {0.0f, -980.0f, 0.0f};
            ParticleSystem_SetReleaseType(ps, &continuous);
            ParticleSystem_SetDirectionType(ps, &omni);
            ParticleSystem_SetEmissionRate(ps, &rate, nullptr);
            ParticleSystem_SetParticleLifeSpan(ps, &life, nullptr);
            ParticleSystem_SetParticleInitialSpeed(ps, &speed, nullptr);
            ParticleSystem_SetEmitterDirection(ps, &up, nullptr);
            ParticleSystem_SetGravity(ps, &gravity);
            // The particles are created after the release type, rate and life span are known, and
            // emission is switched on after that.
            ParticleSystem_CreateParticles(ps);
            const uint32_t on = 1;
            ParticleSystem_SetCurrentlyEmitting(ps, &on);
            o->particles->particleSystem = ps;
        }
        PF_DynamicObjects[PF_NumDynamicObjects++] = o;
    }
    // The clock is a state shared between calls, so it is reset before the timed pairs. Each pair
    // adds up to 2/60 = 1/30 s.
    DO_ResetClock();
    for (auto _ : state)
    {
        DO_UpdateDynamicObjects(1.0f / 60.0f);
        DO_UpdateDynamicObjects(1.0f / 60.0f);
    }
    // Objects go first, while the heap they came from is still active and the clumps, animation
    // and textures they refer to still exist. The shared data follows, and the heap is deactivated
    // last.
    for (uint32_t i = 0; i < PF_NumDynamicObjects; ++i)
    {
        DO_Destroy(PF_DynamicObjects[i]);
        PF_DynamicObjects[i] = nullptr;
    }
    PF_NumDynamicObjects = 0;
    for (RpClump* c : clumps)
        RpClumpDestroy(c);
    RtAnimAnimationDestroy(wave);
    RwTexDictionaryDestroy(dict);
    Mem_SetActiveHeap(nullptr);
}
BENCHMARK(BM_UpdateDynamicObjects);

}  // namespace
