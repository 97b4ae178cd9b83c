/*
 * Runs render pipelines, the camera's drawing path, frame flags and skeletal animation on the real
 * engine, and checks results by what the engine hands back. Node bodies and a primitive hook write
 * into file-level vectors, which a test clears before it renders and reads afterwards. The engine
 * itself comes from the shared fixture, so plugins have to be registered in AttachPlugins, before
 * any frame exists. Objects are built, used and destroyed within each test, with users destroyed
 * before what they refer to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RxPipeline.h"
#include "tests/platform/rw/RwTestEngine.h"

namespace
{

using RxPipelines = RwEngineFixture;

// The data pointers seen by _RecordBody, in call order. It outlives a test, so it must be cleared
// before a render whose calls are counted.
std::vector<void*> _bodyCalls;

// Returning non-zero lets the pipeline go on to its next node, so two of these in a row leave two
// entries.
RwBool _RecordBody(RxPipelineNode*, const RxPipelineNodeParam* params)
{
    _bodyCalls.push_back(params->dataParam);
    return 1;
}

// Zero tells the pipeline to stop, which also turns the render's result into null.
RwBool _StopBody(RxPipelineNode*, const RxPipelineNodeParam*)
{
    return 0;
}

RxNodeDefinition _recordNode = {"record", _RecordBody};
RxNodeDefinition _stopNode = {"stop", _StopBody};
// A node without a body can't be run, so a fragment that names it is refused.
RxNodeDefinition _noBody = {"none", nullptr};

}  // namespace

// Walks a pipeline through its states: nodes can be added only between lock and unlock, and it can
// run only after unlock. The node list passed to RxLockedPipeAddFragment ends with a null pointer.
TEST_F(RxPipelines, AFragmentRunsOurNodeBodyOnTheAtomic)
{
    _bodyCalls.clear();
    RxPipeline* pipe = RxPipelineCreate();
    ASSERT_NE(pipe, nullptr);
    pipe->pluginId = 0x027A3E00;
    EXPECT_EQ(RxLockedPipeAddFragment(pipe, nullptr, &_recordNode, nullptr), nullptr);  // unlocked
    ASSERT_EQ(RxPipelineLock(pipe), pipe);
    EXPECT_EQ(RxPipelineLock(pipe), nullptr);
    // 99 can't be the index of the first node here, so reading 0 afterwards proves that the call
    // wrote it.
    RwUInt32 first = 99;
    ASSERT_EQ(RxLockedPipeAddFragment(pipe, &first, &_recordNode, &_recordNode, nullptr), pipe);
    EXPECT_EQ(first, 0u);
    // The first node of this fragment is good and the second is not; the whole fragment has to be
    // refused, so the count stays at 2 and not 3.
    EXPECT_EQ(RxLockedPipeAddFragment(pipe, nullptr, &_recordNode, &_noBody, nullptr), nullptr);
    EXPECT_EQ(pipe->numNodes, 2u);                            // a refused fragment adds nothing
    EXPECT_EQ(RxPipelineExecute(pipe, nullptr, 1), nullptr);  // still locked
    ASSERT_EQ(RxLockedPipeUnlock(pipe), pipe);

    RpAtomic* atomic = RpAtomicCreate();
    ASSERT_NE(atomic, nullptr);
    RpAtomicSetPipeline(atomic, pipe);
    EXPECT_EQ(RpAtomicRender(atomic), atomic);
    // Two nodes were added, so the atomic is recorded twice: it is the data pointer each body
    // gets.
    EXPECT_EQ(_bodyCalls, (std::vector<void*>{atomic, atomic}));
    EXPECT_EQ(pipe->pluginId, 0x027A3E00u);

    // A body that stops the pipeline fails the render; the nodes after it do not run.
    RxPipeline* stopping = RxPipelineCreate();
    RxPipelineLock(stopping);
    RxLockedPipeAddFragment(stopping, nullptr, &_stopNode, &_recordNode, nullptr);
    RxLockedPipeUnlock(stopping);
    RpAtomicSetPipeline(atomic, stopping);
    _bodyCalls.clear();
    EXPECT_EQ(RpAtomicRender(atomic), nullptr);
    EXPECT_TRUE(_bodyCalls.empty());

    // A render callback of the atomic's own replaces the pipeline until reset.
    RpAtomicSetRenderCallBack(
        atomic, [](RpAtomic* a) -> RpAtomic* { return _bodyCalls.push_back(nullptr), a; });
    // The list was empty before this render, so the single entry comes from the callback.
    RpAtomicRender(atomic);
    EXPECT_EQ(_bodyCalls.size(), 1u);
    RpAtomicSetRenderCallBack(atomic, nullptr);
    EXPECT_EQ(RpAtomicGetRenderCallBack(atomic), AtomicDefaultRenderCallBack);
    // The atomic still refers to the stopping pipeline, so it is destroyed before the pipelines.
    RpAtomicDestroy(atomic);
    RxPipelineDestroy(stopping);
    RxPipelineDestroy(pipe);
}

// Adds one node at a time up to the limit, then one more. The extra node is refused with the count
// unchanged, and the limit itself is already one past the last valid index.
TEST_F(RxPipelines, APipelineHoldsAtMostItsNodes)
{
    RxPipeline* pipe = RxPipelineCreate();
    RxPipelineLock(pipe);
    for (RwUInt32 i = 0; i < rxPIPELINEMAXNODES; ++i)
        ASSERT_NE(RxLockedPipeAddFragment(pipe, nullptr, &_recordNode, nullptr), nullptr);
    EXPECT_EQ(RxLockedPipeAddFragment(pipe, nullptr, &_recordNode, nullptr), nullptr);
    EXPECT_EQ(pipe->numNodes, rxPIPELINEMAXNODES);
    EXPECT_EQ(RxPipelineFindNodeByIndex(pipe, rxPIPELINEMAXNODES), nullptr);
    RxPipelineDestroy(pipe);
}

namespace
{

std::vector<RwIm2DVertex> _drawn;

// Copies the vertices out while the primitive is being drawn, adding to what earlier calls left.
// Primitives that aren't two-dimensional are ignored.
void _Capture(const RwImPrimitive* prim)
{
    if (prim->dimensions == 2)
        _drawn.insert(_drawn.end(), prim->vertices2d, prim->vertices2d + prim->numVertices);
}

// A camera at the origin looking down +z with a 100 x 100 raster, near 1, far 100.
RwCamera* _Camera(RwFrame*& frame, RwRaster*& raster)
{
    // The frame and raster go back through the reference parameters because the caller has to
    // destroy them after the camera.
    RwCamera* camera = RwCameraCreate();
    frame = RwFrameCreate();
    raster = RwRasterCreate(100, 100, 0, rwRASTERTYPECAMERA);
    RwCameraSetFrame(camera, frame);
    RwCameraSetRaster(camera, raster);
    // A window of 1 means the view reaches 1 unit to either side at depth 1, so 10 units at depth
    // 10. There 20 units cover 100 pixels, or 5 pixels a unit.
    const RwV2d window = {1.0f, 1.0f};
    RwCameraSetViewWindow(camera, &window);
    RwCameraSetNearClipPlane(camera, 1.0f);
    RwCameraSetFarClipPlane(camera, 100.0f);
    return camera;
}

}  // namespace

TEST_F(RxPipelines, TheGenericPipelineDrawsPrelitTrianglesClippedAtTheNearPlane)
{
    RwFrame* camFrame = nullptr;
    RwRaster* raster = nullptr;
    RwCamera* camera = _Camera(camFrame, raster);
    // One triangle reaching from in front of the camera to behind the near plane.
    RpGeometry* geometry = RpGeometryCreate(
        3, 1, rpGEOMETRYPOSITIONS | rpGEOMETRYPRELIT | rpGEOMETRYMODULATEMATERIALCOLOR);
    ASSERT_NE(geometry, nullptr);
    RwV3d* v = geometry->morphTarget[0].verts;
    // The edges to the third vertex cross z = 1 at 9/20 of their length, giving (0, 0.9, 1) and
    // (1.1, 0.9, 1). With the two front vertices these make the four corners of the clipped shape.
    v[0] = {0.0f, 0.0f, 10.0f};
    v[1] = {2.0f, 0.0f, 10.0f};
    v[2] = {0.0f, 2.0f, -10.0f};
    for (int i = 0; i < 3; ++i)
        geometry->preLitLum[i] = {200, 100, 50, 255};
    geometry->triangles[0] = {{0, 1, 2}, 0};
    RpMaterial* material = RpMaterialCreate();
    const RwRGBA half = {128, 255, 255, 255};
    RpMaterialSetColor(material, &half);
    RpGeometryAddMaterial(geometry, material);
    // The geometry holds its own reference to the material, so the creator's can be dropped here;
    // the same goes for the geometry once the atomic has it.
    RpMaterialDestroy(material);
    RpAtomic* atomic = RpAtomicCreate();
    RpAtomicSetGeometry(atomic, geometry, 0);
    RpGeometryDestroy(geometry);
    RwFrame* frame = RwFrameCreate();
    RpAtomicSetFrame(atomic, frame);

    _drawn.clear();
    RwImSetPrimitiveHook(_Capture);
    // Rendering outside a camera update still reports success, so the empty list is what shows
    // that nothing was drawn.
    EXPECT_EQ(RpAtomicRender(atomic), atomic);  // no current camera: nothing drawn
    EXPECT_TRUE(_drawn.empty());
    ASSERT_EQ(RwCameraBeginUpdate(camera), camera);
    EXPECT_EQ(RpAtomicRender(atomic), atomic);
    RwCameraEndUpdate(camera);
    // The hook is global state, so it comes off before the checks below can leave the test early.
    RwImSetPrimitiveHook(nullptr);

    // The part in front of z = 1 is a quad: two triangles.
    ASSERT_EQ(_drawn.size(), 6u);
    for (const RwIm2DVertex& s : _drawn)
    {
        // rhw is one over the camera depth, so its inverse must not be nearer than the near plane
        // at 1. The small slack allows for rounding at the cut edges.
        EXPECT_GE(1.0f / s.rhw, 1.0f - 1e-4f);
        // The bytes from the top are alpha 255, then 100, 100 and 50. Red is 200 x 128 / 255 =
        // 100.4, cut to 100.
        EXPECT_EQ(s.emissiveColor, 0xFF646432u);  // pre-light (200, 100, 50) times (0.5, 1, 1)
    }
    // (0, 0, 10) is the centre of the picture; (2, 0, 10) lies to its left (the camera's
    // right vector points to the left of the picture).
    EXPECT_FLOAT_EQ(_drawn[0].x, 50.0f);
    EXPECT_FLOAT_EQ(_drawn[0].y, 50.0f);
    // At depth 10 a unit is 5 pixels, so x = 2 lies 10 pixels from the centre: 50 - 10 = 40.
    EXPECT_FLOAT_EQ(_drawn[1].x, 40.0f);
    RpAtomicDestroy(atomic);
    RwFrameDestroy(frame);
    RwCameraDestroy(camera);
    RwFrameDestroy(camFrame);
    RwRasterDestroy(raster);
}

TEST_F(RxPipelines, ChangedFramesAskForTheirLtmsToBeRefreshed)
{
    RwFrame* root = RwFrameCreate();
    RwFrame* child = RwFrameCreate();
    RwFrameAddChild(root, child);
    // Creating and linking frames may leave marks of their own, so both are cleared to see just
    // what the translation sets.
    root->object.privateFlags = 0;
    child->object.privateFlags = 0;
    const RwV3d t = {1.0f, 2.0f, 3.0f};
    RwFrameTranslate(child, &t, rwCOMBINEPOSTCONCAT);
    // The moved frame is marked for its subtree, while the root learns that something below it is
    // stale. Exact equality also checks that no other flag is set.
    EXPECT_EQ(child->object.privateFlags, rwFRAMEPRIVATESUBTREESYNCLTM);
    EXPECT_EQ(root->object.privateFlags, rwFRAMEPRIVATEHIERARCHYSYNCLTM);
    RwFrameDestroyHierarchy(root);
}

namespace
{

// Adds the frame extension and the key frame type that hierarchies need to the started engine.
class HAnimRunTime : public RwEngineFixture
{
protected:
    void AttachPlugins() override
    {
        // Registration returns the extension's offset within a frame, and a negative value means
        // failure, so 0 passes.
        ASSERT_GE(RwFrameRegisterPlugin(sizeof(RpHAnimFrameExtension), rpHANIMFRAMEPLUGINID,
                                        nullptr, nullptr, nullptr),
                  0);
        RtAnimInterpolatorInfo info{};
        info.typeID = rpHANIMSTDKEYFRAMETYPEID;
        info.keyFrameSize = sizeof(RpHAnimKeyFrame);
        ASSERT_TRUE(RtAnimRegisterInterpolationScheme(&info));
    }
    // Writes the id through the registered offset. Attaching a hierarchy later pairs its nodes
    // with frames by this id.
    static void SetId(RwFrame* frame, RwInt32 id)
    {
        RwPluginData<RpHAnimFrameExtension>(frame, RwFrameGetPluginOffset(rpHANIMFRAMEPLUGINID))
            ->id = id;
    }
};

}  // namespace

TEST_F(HAnimRunTime, AnAttachedHierarchyHalfwayBetweenKeysSlerpsHalfway)
{
    RwFrame* root = RwFrameCreate();
    RwFrame* bone = RwFrameCreate();
    RwFrameAddChild(root, bone);
    SetId(root, 1);
    SetId(bone, 2);
    const RwInt32 ids[2] = {1, 2};
    // The pop flag on node 1 marks the end of the branch below node 0, so node 1 is a child of
    // node 0.
    const RwUInt32 flags[2] = {0, rpHANIMPOPPARENTMATRIX};
    RpHAnimHierarchy* h = RpHAnimHierarchyCreate(
        2, flags, ids, rpHANIMHIERARCHYUPDATEMODELLINGMATRICES | rpHANIMHIERARCHYLOCALSPACEMATRICES,
        sizeof(RpHAnimKeyFrame));
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(RpHAnimFrameSetHierarchy(root, h), root);
    EXPECT_EQ(RpHAnimFrameGetHierarchy(root), h);
    ASSERT_EQ(RpHAnimHierarchyAttach(h), h);
    EXPECT_EQ(h->pNodeInfo[0].pFrame, root);
    EXPECT_EQ(h->pNodeInfo[1].pFrame, bone);

    // Node 0 stays put; node 1 turns 90 degrees about z and moves 2 along x over one second.
    RtAnimAnimation* anim = RtAnimAnimationCreate(rpHANIMSTDKEYFRAMETYPEID, 4, 0, 1.0f);
    auto* k = static_cast<RpHAnimKeyFrame*>(anim->pFrames);
    const RtQuat unit = {{0, 0, 0}, 1};
    const float s = std::sqrt(0.5f);
    // Keys come in time order, with the first two giving each node's start in node order. Each
    // later key points back to the same node's previous key: k[2] to k[0], k[3] to k[1].
    k[0] = {nullptr, 0.0f, unit, {0, 0, 0}};
    k[1] = {nullptr, 0.0f, unit, {0, 0, 0}};
    k[2] = {&k[0], 1.0f, unit, {0, 0, 0}};
    // A turn of 90 degrees about z is (0, 0, sin 45, cos 45), and both of those are the square
    // root of 0.5.
    k[3] = {&k[1], 1.0f, {{0, 0, s}, s}, {2, 0, 0}};
    ASSERT_TRUE(RpHAnimHierarchySetCurrentAnim(h, anim));
    // 0 + 0.75 - 0.25 leaves 0.5, which tries both directions of time and lands halfway between
    // the keys.
    ASSERT_TRUE(RtAnimInterpolatorAddAnimTime(h->currentAnim, 0.75f));
    ASSERT_TRUE(RtAnimInterpolatorSubAnimTime(h->currentAnim, 0.25f));
    EXPECT_FLOAT_EQ(h->currentAnim->currentTime, 0.5f);
    ASSERT_TRUE(RpHAnimHierarchyUpdateMatrices(h));

    const RwMatrix& m = h->pMatrixArray[1];
    const float c = std::cos(0.78539816f);
    // Half of the 90 degree turn is 45 degrees, and half of the 2 unit move is 1.
    EXPECT_NEAR(m.right.x, c, 1e-5f);
    EXPECT_NEAR(m.right.y, c, 1e-5f);  // +x turned 45 degrees toward +y
    EXPECT_NEAR(m.up.x, -c, 1e-5f);
    EXPECT_NEAR(m.pos.x, 1.0f, 1e-6f);
    // The hierarchy was created to update modelling matrices too, so the bone's frame gets the
    // same turn and is marked for its LTM to be worked out again.
    EXPECT_NEAR(bone->modelling.right.y, c, 1e-5f);
    EXPECT_NE(bone->object.privateFlags & rwFRAMEPRIVATESUBTREESYNCLTM, 0);

    // Time wraps within the duration both ways.
    ASSERT_TRUE(RtAnimInterpolatorAddAnimTime(h->currentAnim, 1.25f));
    // 0.5 + 1.25 = 1.75, less the duration of 1, is 0.75. Going back by 1 gives -0.25, which wraps
    // up to 0.75 again.
    EXPECT_FLOAT_EQ(h->currentAnim->currentTime, 0.75f);
    ASSERT_TRUE(RtAnimInterpolatorSubAnimTime(h->currentAnim, 1.0f));
    EXPECT_FLOAT_EQ(h->currentAnim->currentTime, 0.75f);

    // The frame lets go of the hierarchy before it is destroyed, so it isn't left pointing at
    // freed memory.
    RpHAnimFrameSetHierarchy(root, nullptr);
    RpHAnimHierarchyDestroy(h);
    RtAnimAnimationDestroy(anim);
    RwFrameDestroyHierarchy(root);
}
