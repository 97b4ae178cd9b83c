/*
 * Times the skinned drawing of one body, once with nearly all pixels cut away and once with them
 * drawn. Both benchmarks build a _Scene, whose constructor starts the engine, loads the model and
 * leaves a camera update and a texture batch open. Draw relies on both being open, and the
 * destructor closes them. A scene that could not be set up leaves bReady false, and the benchmark
 * is skipped.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RxPipeline.h"
#include "src/core/main/Skeleton.h"
#include "src/render/Skin.h"
#include "src/render/SkinGeneric.h"
#include "src/render/SkinLighting.h"
#include "src/render/SkinRender.h"
#include "src/render/vu/VuPrograms.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamTextures.h"
#include "src/texture/TexUpload.h"
#include "tools/mkdisc/resources/Bodies.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tests/render/ReadFirstChunk.h"

namespace
{

// Mesh callback that answers 1 for every piece and writes nothing through its pointers, so
// textures and offsets stay as they were passed in.
RwBool _DrawPiece(RpAtomic*, RpMaterial*, float*, float*, RwTexture**)
{
    return 1;
}

// Stores the first atomic of a clump. Returning null ends the walk, so later atomics do not
// overwrite it; for a clump with no atomics the caller's pointer keeps its old value.
RpAtomic* _First(RpAtomic* atomic, void* data)
{
    *static_cast<RpAtomic**>(data) = atomic;
    return nullptr;
}

// A started kit with the level-0 body of the sample disc in the rest pose, a fielder's pieces
// enabled, and a camera 7.4 m in front of it (the body about 160 pixels tall at 640 x 448).
struct _Scene
{
    // An early return leaves bReady false and camera null, which the benchmarks and the destructor
    // test.
    _Scene()
    {
        (void)RwEngineStop();
        (void)RwEngineClose();
        (void)RwEngineTerm();
        std::vector<uint8_t> system;
        if (!MkRes_SystemDictionary(&system))
            return;
        Gs_Reset();
        Dma_Reset();
        // The steps depend on their order, and the first failure ends the chain. The Z buffer
        // depth is chosen between opening and starting the engine, since it has to be settled
        // before the start.
        if (!RwEngineInit(nullptr, 1, 0) || !::PluginAttach() || !RwEngineOpen(nullptr) ||
            !RwEngineSetVideoMode(0) || !RpSkySelectDeepZBuffer(1) || !RwEngineStart())
            return;
        VuPrograms_Register();
        dictionary =
            ReadFirstChunk<RwTexDictionary>(system, rwID_TEXDICTIONARY, RwTexDictionaryStreamRead);
        // Current before the body is read, so that its materials can find their textures by name.
        RwTexDictionarySetCurrent(dictionary);
        clump =
            ReadFirstChunk<RpClump>(MkBody_Model(MKBODY_PLAYER_D00), rwID_CLUMP, RpClumpStreamRead);
        if (clump == nullptr)
            return;
        RpClumpForAllAtomics(clump, _First, &atomic);
        RpSkinAtomicSetMeshRenderCallbackEx(atomic, _DrawPiece);
        RpSkinAtomicSetHAnimHierarchy(atomic, RpHAnimFrameGetHierarchy(RpClumpGetFrame(clump)));
        joints = MkBody_RestJoints();
        for (int p : MkBody_FielderPieces())
            pieces.push_back(uint8_t(p));
        raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
        camera = RwCameraCreate();
        RwCameraSetRaster(camera, raster);
        RwCameraSetZRaster(camera, RwRasterCreate(640, 448, 0, rwRASTERTYPEZBUFFER));
        RwCameraSetFrame(camera, RwFrameCreate());
        // At 740 units the window covers 2 * 0.35 * 740 = 518 units of height over 448 lines, so
        // 160 pixels correspond to about 185 units.
        const RwV2d window = {0.5f, 0.35f};
        RwCameraSetViewWindow(camera, &window);
        RwCameraSetNearClipPlane(camera, 10.0f);
        RwCameraSetFarClipPlane(camera, 5000.0f);
        // The axes are written by hand and must stay perpendicular unit vectors: looking along -x
        // with y up puts right at +z. The position is 740 units out on x and 95 up, about
        // mid-body.
        RwMatrix* m = RwFrameGetMatrix(RwCameraGetFrame(camera));
        m->at = {-1.0f, 0.0f, 0.0f};
        m->up = {0.0f, 1.0f, 0.0f};
        m->right = {0.0f, 0.0f, 1.0f};
        m->pos = {740.0f, 95.0f, 0.0f};
        // Writing the matrix directly does not tell the frame it changed; this call marks it so
        // the camera picks up the new position.
        RwFrameUpdateObjects(RwCameraGetFrame(camera));
        RpSkinLightingParams light;
        RpSkinInitLightingParamsStruct(&light);
        light.inf_dir = {-0.5f, -0.8f, -0.3f};
        light.inf_diffuse_color = {190, 180, 160, 255};
        light.hemi_top_color = {150, 160, 180, 255};
        light.hemi_bottom_color = {90, 80, 60, 255};
        RpSkinSetLightingParams(&light);
        // Stays open after the constructor, together with the texture batch, so that Draw can be
        // timed without the cost of opening or uploading.
        RwCameraBeginUpdate(camera);
        PS2TexUpload_BeginBatchUpload();
        PS2TexUpload_AddAtomicTexturesToBatch(atomic, nullptr);
        PS2TexUpload_UploadBatch();
        // Set last, so true means every step above has run.
        bReady = true;
    }
    ~_Scene()
    {
        // Nothing returns early once the camera exists, so a non-null camera means the batch and
        // the camera update were both opened. They close in reverse order.
        if (camera != nullptr)
        {
            PS2TexUpload_EndBatchUpload();
            RwCameraEndUpdate(camera);
        }
        // Draw handed the renderer pointers into this object's arrays. They are withdrawn here,
        // before those arrays are destroyed.
        RpSkinSetEnabledAccessories(nullptr, 0);
        RpSkinSetAccessoryUVOffsets(nullptr);
        RpSkinSetPrivateAccessoryData(nullptr, 0, 0);
        RpSkinSetHierarchyMatrices(nullptr, nullptr, 0);
    }

    // One body as the deferred body draw does it: the model started, the set handed over, the
    // atomic rendered.
    void Draw()
    {
        RpSkinStartModel();
        RpSkinSetEnabledAccessories(pieces.data(), RwInt32(pieces.size()));
        RpSkinSetAccessoryUVOffsets(uv.data());
        RpSkinSetPrivateAccessoryData(block.data(), RwInt32(block.size()), 0);
        // The 61 matrices lie end to end, so a pointer to the first gives all 61 * 16 = 976
        // floats. The count must match the size of joints.
        RpSkinSetHierarchyMatrices(joints[0].data(), MkBody_aBodyJointMap.data(), 61);
        RpAtomicRender(atomic);
    }

    bool bReady = false;
    RwTexDictionary* dictionary = nullptr;
    RpClump* clump = nullptr;
    RpAtomic* atomic = nullptr;
    RwRaster* raster = nullptr;
    RwCamera* camera = nullptr;
    std::vector<uint8_t> pieces;
    // Left at zero, so the accessories' texture coordinates are not shifted.
    std::array<RwUInt8, 512> uv{};
    std::array<uint8_t, 512> block{};
    std::array<std::array<float, 16>, 61> joints{};
};

// The renderer's own work for one level-0 fielder: blended matrices, transforms and strips to GS
// packets. The scissor is shut so the synthesizer only sets the triangles up.
void BM_SkinBodyToPackets(benchmark::State& state)
{
    _Scene scene;
    if (!scene.bReady)
    {
        state.SkipWithError("scene not set up");
        return;
    }
    // One untimed draw first keeps any first-use work out of the measurement.
    scene.Draw();
    const uint64_t scissor = Gs_ReadReg(GS_SCISSOR_1);
    // Zero sets all four bounds to 0. The bounds are inclusive, so the single pixel at 0, 0 is
    // still open and everything else is cut.
    Gs_WriteReg(GS_SCISSOR_1, 0);
    for (auto _ : state)
        scene.Draw();
    // The register is global to the synthesizer, so the saved value goes back before the scene is
    // torn down.
    Gs_WriteReg(GS_SCISSOR_1, scissor);
}
BENCHMARK(BM_SkinBodyToPackets);

// The same body drawn about 160 pixels tall at 640 x 448 (the rasterised pixels included).
void BM_SkinBodyDrawn(benchmark::State& state)
{
    _Scene scene;
    if (!scene.bReady)
    {
        state.SkipWithError("scene not set up");
        return;
    }
    // The scissor stays as the camera update set it, so the difference from the benchmark above is
    // mostly the cost of filling pixels.
    for (auto _ : state)
        scene.Draw();
}
BENCHMARK(BM_SkinBodyDrawn);

}  // namespace
