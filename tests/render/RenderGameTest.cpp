// Views, render contexts, scenes, the alpha pass, the frame-sync clump renderer and the RwUtil_
// helpers.
#include "src/render/RenderGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RxPipeline.h"
#include "src/render/Camera.h"
#include "src/render/ZUDRender.h"
#include "tests/core/util/HeapFixture.h"
#include "tests/render/KitSetup.h"

namespace
{

using RenderContext = ActiveHeapTest;

}  // namespace

TEST_F(RenderContext, TheProjectionLandsViewPointsOnThe640By480Screen)
{
    // The camera looks along +y with z up, so depth equals y + 100, and points with y = 0 are at
    // depth 100.
    const Vector3_tVector from = {0.0f, -100.0f, 0.0f};
    const Vector3_tVector at = {0.0f, 0.0f, 0.0f};
    Camera_tCamera cam{};
    Cam_Init(&cam, &from, &at, 0.0f, 1.5707964f);  // 90 degrees: t = 1
    _View_tView view{};
    View_Init(&view, 1.0f);
    Ren_tRender render{};
    Ren_Init(&render, &cam, &view);
    ASSERT_NE(render.pRenMatrix, nullptr);
    // The matrix must start on a 16-byte boundary, so a change to how Ren_Init obtains it has to
    // keep that alignment.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(render.pRenMatrix) % 16, 0u);
    EXPECT_EQ(render.bInitDone, 1);
    Ren_Update(&render);
    EXPECT_FLOAT_EQ(view.fviewAngleHalf, 0.7853982f);
    // The scale is half the screen width over the tangent of the half angle: 320 / tan(45 degrees)
    // = 320. The y scale has the same size, not 240, which keeps pixels square, and is negative
    // because screen y grows downwards.
    EXPECT_NEAR(view.pProjectionMatrix->aaf[0][0], 320.0f, 1e-3f);
    EXPECT_NEAR(view.pProjectionMatrix->aaf[1][1], -320.0f, 1e-3f);
    // The centre sits in the row multiplied by depth. Dividing by depth afterwards leaves it as a
    // plain offset of 320 and 240.
    EXPECT_EQ(view.pProjectionMatrix->aaf[2][0], 320.0f);
    EXPECT_EQ(view.pProjectionMatrix->aaf[2][1], 240.0f);

    // Through the render matrix: the look-at point is the screen centre; a point 50 feet to the
    // right (+x seen from -y) at depth 100 is 160 pixels right; one 50 feet up is 160 pixels up.
    Matrix4x4_LoadedMatrix = *render.pRenMatrix;
    const float in[9] = {0, 0, 0, 50, 0, 0, 0, 0, 50};
    // Each vertex yields four floats: a zero, screen x, screen y and the reciprocal of the depth.
    // Three vertices therefore need twelve, and vertex n starts at element 4n.
    float out[12];
    // All bits set is a NaN in each float, and a NaN fails any comparison, so an element left
    // unwritten cannot pass by chance.
    std::memset(out, 0xFF, sizeof out);
    EXPECT_EQ(Ren_ProjectFloatVertices(3, in, out), 0);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_NEAR(out[1], 320.0f, 1e-3f);
    EXPECT_NEAR(out[2], 240.0f, 1e-3f);
    EXPECT_NEAR(out[3], 0.01f, 1e-6f);
    // Element 5 is the second vertex's x: 320 + 50 * 320 / 100 = 480. Element 10 is the third
    // vertex's y: 240 - 50 * 320 / 100 = 80.
    EXPECT_NEAR(out[5], 480.0f, 1e-2f);
    EXPECT_NEAR(out[10], 80.0f, 1e-2f);
    // The loaded matrix is a global that the projection reads, so it is put back to identity for
    // whatever runs next.
    Matrix4x4_Build_Identity(&Matrix4x4_LoadedMatrix);
}

TEST(RenderProjection, DepthOneOrLessIsNotDivided)
{
    // With identity loaded, the input z is the depth itself, which lets each case choose it
    // directly.
    Matrix4x4_Build_Identity(&Matrix4x4_LoadedMatrix);
    struct Case
    {
        float in[3];
        float out[4];
    };
    // Depth 1.0 is the boundary. At or below it, x and y pass through and the reciprocal is stored
    // as 1.0, so depths 0.5 and -2 neither enlarge nor mirror the point. Depth 2 gives 3 / 2, 4 /
    // 2 and 1 / 2.
    const Case cases[] = {
        {{3, 4, 1.0f}, {0, 3, 4, 1.0f}},
        {{3, 4, 0.5f}, {0, 3, 4, 1.0f}},
        {{3, 4, -2.0f}, {0, 3, 4, 1.0f}},
        {{3, 4, 2.0f}, {0, 1.5f, 2.0f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        float out[4] = {9, 9, 9, 9};
        Ren_ProjectFloatVertices(1, c.in, out);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(out[i], c.out[i]) << "depth " << c.in[2] << " element " << i;
    }
    // A count of zero must write nothing, so the filler value has to survive.
    float untouched[4] = {9, 9, 9, 9};
    Ren_ProjectFloatVertices(0, cases[0].in, untouched);
    EXPECT_EQ(untouched[0], 9.0f);
}

TEST_F(RenderContext, UpdateDoesNothingBeforeInit)
{
    Ren_tRender render{};
    // The zeroed context holds null pointers, so an update that followed them would crash here
    // rather than fail a check.
    Ren_Update(&render);  // no camera, no view: must not be touched
    EXPECT_EQ(render.pRenMatrix, nullptr);
}

TEST(Scenes, DepthAndSlotFollowTheBeginsThatSucceed)
{
    kitsetup::Reset(0);
    RwCamera* a = RwCameraCreate();
    RwCamera* b = RwCameraCreate();
    // The scene named empty is left without a camera on purpose, to give a begin that must fail.
    _ZUDRender_tScene outer{}, inner{}, empty{};
    ZUDRender_InitScene(&outer, a);
    ZUDRender_InitScene(&inner, b);
    EXPECT_EQ(ZUDRender_pGetCamera(&outer), a);
    // The index is -1 when no scene is open and 0 for the first open one, so it doubles as the
    // slot of the current scene.
    EXPECT_EQ(_ZUDRender_siCurSceneIndex, -1);
    EXPECT_EQ(ZUDRender_pGetScene(), nullptr);

    ASSERT_EQ(ZUDRender_BeginScene(&outer), a);
    EXPECT_EQ(_ZUDRender_siCurSceneIndex, 0);
    EXPECT_EQ(ZUDRender_pGetScene(), &outer);
    // The kit refuses a second camera while one is being drawn: the depth is unchanged.
    EXPECT_EQ(ZUDRender_BeginScene(&inner), nullptr);
    EXPECT_EQ(ZUDRender_BeginScene(&empty), nullptr);
    // A failed begin must not take a slot. If it did, the single end below would leave the index
    // above -1 and the current scene would point at a refused one.
    EXPECT_EQ(_ZUDRender_siCurSceneIndex, 0);
    EXPECT_EQ(ZUDRender_pGetScene(), &outer);
    ZUDRender_EndScene(&outer);
    EXPECT_EQ(_ZUDRender_siCurSceneIndex, -1);
    EXPECT_EQ(ZUDRender_pGetScene(), nullptr);
    EXPECT_EQ(RwCameraGetCurrentCamera(), nullptr);

    // The next frame begins again from the outside.
    ASSERT_EQ(ZUDRender_BeginScene(&inner), b);
    EXPECT_EQ(ZUDRender_pGetScene(), &inner);
    ZUDRender_EndScene(&inner);
    EXPECT_EQ(_ZUDRender_siCurSceneIndex, -1);
    RwCameraDestroy(a);
    RwCameraDestroy(b);
}

TEST(AlphaPass, AnEmptyListLeavesTheStatesAsTheyWere)
{
    kitsetup::Reset(0);
    // These are states an alpha pass would be expected to change. They are given distinctive
    // values first, so a pass that set or restored them despite an empty list would be noticed.
    const RwRenderState states[] = {rwRENDERSTATEZTESTENABLE, rwRENDERSTATEZWRITEENABLE,
                                    rwRENDERSTATESRCBLEND, rwRENDERSTATEDESTBLEND};
    const uintptr_t values[] = {0, 0, rwBLENDDESTCOLOR, rwBLENDSRCCOLOR};
    for (int i = 0; i < 4; ++i)
        RwRenderStateSet(states[i], reinterpret_cast<void*>(values[i]));
    // The list head is a global. Nodes left from elsewhere would make the pass do real work, so
    // the test stops here if it is not empty.
    ASSERT_EQ(AlphaAtomics, nullptr);
    RenderAlphaSortedAtomics();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(RwRenderStateTable()[states[i]], values[i]) << "state " << states[i];

    // The list is freed node by node, the order string only on request.
    for (int i = 0; i < 3; ++i)
    {
        // Nodes come from RwMalloc because the list's destroy call releases them. The third field
        // links to the old head, so each node is pushed on the front.
        auto* node = static_cast<Ren_tAlphaAtomic*>(RwMalloc(sizeof(Ren_tAlphaAtomic)));
        *node = {nullptr, 0, AlphaAtomics};
        AlphaAtomics = node;
    }
    RenderOrderString = static_cast<char*>(RwMalloc(8));
    DestroyAlphaAtomicsList(0);
    EXPECT_EQ(AlphaAtomics, nullptr);
    EXPECT_NE(RenderOrderString, nullptr);
    // The list is already empty by now, so this also shows that the string is released and its
    // pointer cleared without any nodes to free.
    DestroyAlphaAtomicsList(1);
    EXPECT_EQ(RenderOrderString, nullptr);
}

namespace
{

int _iRendered = 0;

// It counts in place of drawing and returns the atomic, as the kit expects from a render callback.
RpAtomic* _CountRender(RpAtomic* atomic)
{
    ++_iRendered;
    return atomic;
}

}  // namespace

TEST(ClumpRender, OneCallSyncsEveryLeafChildAndRendersFlaggedAtomics)
{
    kitsetup::Reset(0);
    RpClump* clump = RpClumpCreate();
    RwFrame* root = RwFrameCreate();
    RpClumpSetFrame(clump, root);
    // The root moves along x and the leaves along y, so a leaf's world position shows both parts:
    // the third leaf must end at (10, 3, 0).
    const RwV3d rootPos = {10.0f, 0.0f, 0.0f};
    RwFrameTranslate(root, &rootPos, rwCOMBINEREPLACE);
    std::vector<RwFrame*> leaves;
    for (int i = 0; i < 5; ++i)
    {
        RwFrame* leaf = RwFrameCreate();
        const RwV3d p = {0.0f, float(i + 1), 0.0f};
        RwFrameTranslate(leaf, &p, rwCOMBINEREPLACE);
        RwFrameAddChild(root, leaf);
        leaves.push_back(leaf);
    }
    // Two atomics: one on the first leaf to render, one without the render flag.
    for (int i = 0; i < 2; ++i)
    {
        RpAtomic* atomic = RpAtomicCreate();
        RpAtomicSetFrame(atomic, leaves[i]);
        RpAtomicSetRenderCallBack(atomic, _CountRender);
        // Clearing all flags takes away the render flag, so the second atomic stays in the clump
        // but must not reach the callback.
        if (i == 1)
            RpAtomicSetFlags(atomic, 0);
        RpClumpAddAtomic(clump, atomic);
    }
    _iRendered = 0;
    EXPECT_EQ(MyClumpRender(clump, 0), clump);
    EXPECT_EQ(_iRendered, 1);
    // Three of the five leaves carry no atomic, yet they must be brought up to date as well:
    // synchronising follows the frames, not what is drawn.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(leaves[i]->ltm.pos.x, 10.0f) << i;
        EXPECT_FLOAT_EQ(leaves[i]->ltm.pos.y, float(i + 1)) << i;
        EXPECT_EQ(leaves[i]->object.privateFlags & rwFRAMEPRIVATESUBTREESYNCLTM, 0) << i;
    }
    EXPECT_EQ(root->object.privateFlags & 0x05, 0);

    // Skinned: nothing is synchronised.
    const RwV3d moved = {0.0f, 50.0f, 0.0f};
    RwFrameTranslate(leaves[0], &moved, rwCOMBINEREPLACE);
    MyClumpRender(clump, 1);
    // The leaf still shows 1, its position from the first render, though its local matrix now says
    // 50. The atomic is drawn all the same, which raises the count to 2; the next call without the
    // flag catches the frame up.
    EXPECT_FLOAT_EQ(leaves[0]->ltm.pos.y, 1.0f);
    EXPECT_EQ(_iRendered, 2);
    MyClumpRender(clump, 0);
    EXPECT_FLOAT_EQ(leaves[0]->ltm.pos.y, 50.0f);
    RpClumpDestroy(clump);
}

TEST(ClumpRender, MoreThan32PendingSiblingsAreRefused)
{
    kitsetup::Reset(0);
    // A chain of 40 frames, each with a sibling: the walk down the chain leaves 40 siblings
    // pending.
    RwFrame* root = RwFrameCreate();
    RwFrame* parent = root;
    std::vector<RwFrame*> all = {root};
    // The sibling is added before the child because a new child goes to the front of the list. The
    // other order would make the walk meet the childless sibling first, and nothing would pile up.
    for (int i = 0; i < 40; ++i)
    {
        RwFrame* sibling = RwFrameCreate();
        RwFrame* child = RwFrameCreate();
        RwFrameAddChild(parent, sibling);
        RwFrameAddChild(parent, child);  // first child; the sibling follows it
        all.push_back(child);
        all.push_back(sibling);
        parent = child;
    }
    testing::internal::CaptureStdout();
    // The walk gives up with 0 and a printed message instead of writing past its 32 entries. The
    // 40 levels put it clearly over that limit.
    EXPECT_EQ(MyFrameSyncHierarchyLTMRecurse(root->child, rwFRAMEPRIVATESUBTREESYNCLTM), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("more than 32 pending siblings"), std::string::npos) << out;
    // A shallow tree is walked whole.
    RwFrame* small = RwFrameCreate();
    RwFrame* a = RwFrameCreate();
    RwFrameAddChild(small, a);
    EXPECT_EQ(MyFrameSyncHierarchyLTMRecurse(small->child, 0), 1);
    RwFrameDestroyHierarchy(small);
    RwFrameDestroyHierarchy(root);
}

TEST(RwUtil, CameraLookAtTurnsTheMatrixAndKeepsThePosition)
{
    RwMatrix m;
    RwMatrixSetIdentity(&m);
    m.pos = {0.0f, 0.0f, 0.0f};
    const RwV3d target = {10.0f, 0.0f, 0.0f};
    // The returned direction has unit length: a target 10 units away along x gives 1, not 10.
    const RwV3d at = RwUtil_CameraLookAt(&m, &target);
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(m.at.x, 1.0f);
    // right = at x z = (0, -1, 0), stored negated; up = right x at = (0, 0, 1).
    EXPECT_FLOAT_EQ(m.right.y, 1.0f);
    EXPECT_FLOAT_EQ(m.up.z, 1.0f);
    EXPECT_FLOAT_EQ(m.pos.x, 0.0f);
}
