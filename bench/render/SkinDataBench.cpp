// The skin data the renderer reads per atomic: the bone matrices of a 32-bone body from the
// game's joint matrices (recomputed each time: the joint pointer alternates between two bodies), and the submesh list of a
// uniform of 40 pieces from its cached accessory entry.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpToolkits.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwEngine.h"
#include "src/render/MatProp.h"
#include "src/render/Skin.h"
#include "src/render/SkinAccessory.h"
#include "src/render/SkinMesh.h"
#include "src/stream/AssetStreams.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamPlugins.h"
#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/SkinWriter.h"
#include "tests/render/ReadFirstChunk.h"

namespace
{

// Two timings on one synthetic skinned geometry, built in memory rather than taken from the disc.
// The disc tools write the geometry to a byte stream and the engine reads it back, so its skin,
// blob and material data arrive through the attached plugins. Each benchmark gets an atomic around
// a new copy, sets the renderer's inputs through the RpSkin setters, runs its loop, then destroys
// both objects. The engine is started once and shared, so it must be up before any geometry is
// read.
constexpr int kBones = 32;
constexpr int kPieces = 40;

bool _StartEngine()
{
    static bool started = false;
    if (started)
        return true;
    // Plugins are attached between RwEngineInit and RwEngineOpen because RenderWare fixes the size
    // of its extended objects at open. The chain stops at the first failure. matProp_PluginAttach
    // returns a number instead of a truth value, hence its comparison with zero.
    started = RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768) && RtAnimInitialize() &&
              RpWorldPluginAttach() && RpHAnimPluginAttach() && RpSkinPluginAttach() &&
              RpCollisionPluginAttach() && RpUserDataPluginAttach() && RpMatFXPluginAttach() &&
              matProp_PluginAttach() >= 0 && RpDMorphPluginAttach() && StreamAssets_Attach() &&
              RwEngineOpen(nullptr) && RwEngineStart();
    return started;
}

// A uniform of kPieces one-triangle pieces, piece i on material (and accessory slot) i.
RpGeometry* _Uniform()
{
    MkSkin_tMesh mesh;
    MkAssets_tGeometry g;
    for (int i = 0; i < kPieces; ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            MkSkin_tVertex v{};
            v.afPos[0] = float(i);
            v.afPos[1] = float(k);
            v.afNormal[2] = 1.0f;
            v.afUV[0] = 0.5f * float(k);
            v.afUV[1] = float(k == 2);
            // Pieces 0 to 31 take bones 0 to 31 and pieces 32 to 39 take bones 0 to 7 again, so
            // each bone carries at least one piece.
            v.aBones[0] = uint8_t(i % kBones);
            v.afWeights[0] = 1.0f;
            mesh.aVertices.push_back(v);
            // Positions are appended in the same order as the mesh's vertices, so one index means
            // the same vertex in both descriptions.
            g.aMorphTargets[0].afPositions.insert(g.aMorphTargets[0].afPositions.end(),
                                                  std::begin(v.afPos), std::end(v.afPos));
        }
        // Pieces share no vertices: piece i owns 3i to 3i + 2, so the last one, 39, uses 117 to
        // 119 of the 120.
        const auto a = uint16_t(3 * i);
        mesh.aTriangles.push_back({{a, uint16_t(a + 1), uint16_t(a + 2)}, uint16_t(i)});
        g.aTriangles.push_back({{a, uint16_t(a + 1), uint16_t(a + 2)}, uint16_t(i)});
        MkAssets_tMaterial mat;
        mat.ext.push_back({MATPROP_PLUGIN_ID, MkAssets_MatPropPayload("piece", uint32_t(i), 1.0f)});
        g.aMaterials.push_back(mat);
    }
    g.iNumVertices = int32_t(mesh.aVertices.size());
    MkSkin_tBlob blob;
    if (!MkSkin_Export(mesh, &blob))
        return nullptr;
    std::vector<MkSkin_tMatrix> binds;
    // Bone b gets a translation of -b along x, for example -5 for bone 5, which makes every bind
    // matrix different.
    for (int b = 0; b < kBones; ++b)
        binds.push_back(MkSkin_Translation(-float(b), 0, 0));
    g.ext = {{MkSkin_kPluginID, MkSkin_GeometryPayload(MkSkin_SkinOf(mesh, binds))},
             {MkSkin_kBlobPluginID, MkSkin_Blob(blob)}};
    MkStream_tWriter w;
    MkAssets_Geometry(w, g);
    return ReadFirstChunk<RpGeometry>(w.aBytes, rwID_GEOMETRY, RpGeometryStreamRead);
}

// The uniform in an atomic of its own on a started engine; null after the benchmark's skip when
// either failed.
RpAtomic* _UniformAtomic(benchmark::State& state, RpGeometry** ppGeometry)
{
    if (!_StartEngine())
    {
        state.SkipWithError("engine did not start");
        return nullptr;
    }
    *ppGeometry = _Uniform();
    if (*ppGeometry == nullptr)
    {
        state.SkipWithError("uniform did not load");
        return nullptr;
    }
    // RpAtomicSetGeometry takes a reference of its own in RenderWare, so the caller has two
    // objects to release: the atomic and the geometry returned through ppGeometry.
    RpAtomic* atomic = RpAtomicCreate();
    RpAtomicSetGeometry(atomic, *ppGeometry, 0);
    return atomic;
}

void BM_PrepareMatrices32Bones(benchmark::State& state)
{
    RpGeometry* geometry = nullptr;
    RpAtomic* atomic = _UniformAtomic(state, &geometry);
    if (atomic == nullptr)
        return;
    RpHAnimHierarchy* h = RpHAnimHierarchyCreate(kBones, nullptr, nullptr, 0, 36);
    std::vector<float> joints(16 * kBones, 0.0f);
    std::vector<RwInt32> map(kBones);
    for (int j = 0; j < kBones; ++j)
    {
        // Elements 0, 5, 10 and 15 are the diagonal, so each joint is an identity matrix with a
        // translation in element 12: joint 10 sits at x = 1.0.
        joints[size_t(16 * j)] = joints[size_t(16 * j + 5)] = joints[size_t(16 * j + 10)] = 1.0f;
        joints[size_t(16 * j + 15)] = 1.0f;
        joints[size_t(16 * j + 12)] = 0.1f * float(j);
        map[size_t(j)] = j;
    }
    // Equal values at a second address: the pointer changes on every iteration while the
    // arithmetic stays the same.
    const std::vector<float> other = joints;
    const RpSkin* skin = RpSkinGeometryGetSkin(geometry);
    bool flip = false;
    for (auto _ : state)
    {
        RpSkinSetHierarchyMatrices(flip ? other.data() : joints.data(), map.data(), kBones);
        flip = !flip;
        benchmark::DoNotOptimize(SkinGeneric::PrepareMatrixWorldSpaceTransposed(atomic, skin, h));
    }
    // The joint and map vectors die with this function, so the pointers to them are withdrawn
    // first.
    RpSkinSetHierarchyMatrices(nullptr, nullptr, 0);
    RpHAnimHierarchyDestroy(h);
    RpAtomicDestroy(atomic);
    RpGeometryDestroy(geometry);
}
BENCHMARK(BM_PrepareMatrices32Bones);

// Writes nothing through its pointers and returns 1, which keeps the callback's own work out of
// the measurement.
RwBool _MeshCallback(RpAtomic*, RpMaterial*, float*, float*, RwTexture**)
{
    return 1;
}

void BM_SetupSubmeshInfoCached(benchmark::State& state)
{
    RpGeometry* geometry = nullptr;
    RpAtomic* atomic = _UniformAtomic(state, &geometry);
    if (atomic == nullptr)
        return;
    RpSkinAtomicSetMeshRenderCallbackEx(atomic, _MeshCallback);
    // A body's set: every third piece, some with texture offsets.
    std::vector<RwUInt8> enabled;
    // Two bytes for each of the 256 slots that an RwUInt8 can name.
    std::vector<RwUInt8> uv(512, 0);
    // Enables 14 pieces: 0, 3, 6 and so on up to 39. The odd ones among them, such as 3 and 9, get
    // 24 in the first byte of their pair; the second byte stays 0.
    for (int i = 0; i < kPieces; i += 3)
    {
        enabled.push_back(RwUInt8(i));
        uv[size_t(2 * i)] = RwUInt8(i % 2 != 0 ? 24 : 0);
    }
    // Static, so the address handed to the skin code stays valid after the function returns, and
    // aligned to 16 bytes.
    alignas(16) static RwUInt8 block[512];
    RpSkinSetEnabledAccessories(enabled.data(), RwInt32(enabled.size()));
    RpSkinSetAccessoryUVOffsets(uv.data());
    RpSkinSetPrivateAccessoryData(block, sizeof block, 1);
    const RenMesh_Model* model = SkinGeneric::GeometryGetModel(geometry);
    // Room for all 40 pieces, although only 14 are enabled.
    std::vector<tSubmeshInfo> info(kPieces);
    SetupSubmeshInfo(info.data(), kPieces, atomic, geometry, model);  // builds the entry
    for (auto _ : state)
        benchmark::DoNotOptimize(SetupSubmeshInfo(info.data(), kPieces, atomic, geometry, model));
    // Withdraws the block before the atomic and geometry it was used with are destroyed.
    RpSkinSetPrivateAccessoryData(nullptr, 0, 0);
    RpAtomicDestroy(atomic);
    RpGeometryDestroy(geometry);
}
BENCHMARK(BM_SetupSubmeshInfoCached);

}  // namespace
