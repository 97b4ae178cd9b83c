// Skinned model instances: the once-a-frame update and evaluation, root motion, the camera
// test, the skinned and rigid draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "src/render/DrawSkin.h"
#include "src/render/GameCam.h"
#include "src/render/Skin.h"
#include "src/render/ZUDRender.h"
#include "src/anim/AnimationMemory.h"
#include "tests/anim/AnimTestKit.h"
#include "tests/render/GameViewSetup.h"

namespace
{

// Checks a skinned model instance on a skeleton small enough to work out by hand. Most tests write
// root motion straight into the sequence and then ask for a joint or a draw, which makes the
// instance update and evaluate itself at most once per frame; DrawSkin_TopOfFrameInit opens the
// next frame. The drawing tests add a camera, an open scene and a clump that counts its renders,
// so a draw can be told from a refusal. Lengths are in feet on the game side and reach the kit
// multiplied by 30.48.
constexpr int kJoints = 4;
constexpr float kStep = 1.0f / 60.0f;

// A skeleton of a root and three joints hung from it, joint j at j ft above the root, and a
// sequence on it as the animation runtime leaves one with nothing playing.
struct SmallSkin
{
    // The hierarchy, the pose and the sequence inside d hold pointers to these members, so a
    // SmallSkin must stay where it was built: a copy would still point into the first object.
    tHierarchyNode anode[kJoints]{};
    int8_t aiStack[4]{};
    _Mstack_tMStack mstack{};
    tHierarchy hier{};
    Matrix4x4_tMatrix amatrix[kJoints]{};
    Pose_TransformData atransform[kJoints]{};
    _ANIMDATALIST list{};
    _DrawSkin_tDrawSkin d{};

    // Passing false hands DrawSkin_Init a null animation list, which is how the tests get a rigid
    // instance.
    explicit SmallSkin(bool bAnimated = true)
    {
        for (int j = 0; j < kJoints; ++j)
        {
            // Joints 1 to 3 push and pop around themselves, so each starts from the root's matrix
            // and not from the joint before it. With the root at height 1, joint 3 comes out at 1
            // + 3 = 4; chained joints would give 1 + 1 + 2 + 3 = 7.
            anode[j].u32_type =
                j == 0 ? HIER_NODE_COMPUTE : HIER_NODE_COMPUTE | HIER_NODE_PUSH | HIER_NODE_POP;
            atransform[j] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, float(j)}, 1.0f};
            // Starting from identity lets a test see that a joint was not evaluated: its height
            // still reads 0 instead of j.
            Matrix4x4_Build_Identity(&amatrix[j]);
        }
        mstack.pMstack_stack = aiStack;
        // The size in bytes is also the depth in entries here, because an entry is one byte.
        mstack.u32MaxStackDepth = sizeof(aiStack);
        hier.pMStack = &mstack;
        hier.num_nodes = kJoints;
        hier.nodes = anode;
        _ANIMSEQ& s = d.animSeq;
        s.pHier = &hier;
        s.u32MaplistSize = kJoints;
        s.pMatrix4x4Saved = amatrix;
        // Both controllers share this one pose, so whichever of them is read gives the same
        // transforms.
        s.CurPose = {&hier, atransform, kJoints, nullptr};
        s.animCtrl1.pPose = &s.CurPose;
        s.animCtrl2.pPose = &s.CurPose;
        AnimSeq_ClearState(&s);
        DrawSkin_Init(&d, &s, bAnimated ? &list : nullptr);
        // Opens a frame, so the first update in a test has time to spend and applies root motion.
        DrawSkin_TopOfFrameInit(&d);
    }
    uint32_t Flags() const
    {
        return d.animSeq.u32CtrlFlags;
    }
    // Tests write the angles and the root delta here in place of a playing animation, then let the
    // update consume them.
    AnimCtrl_RootState& Root()
    {
        return *d.animSeq.pRootState;
    }
};

// Shared by several tests, so each one that uses it sets it to 0 before it evaluates anything.
int _iCallbacks = 0;
void _CountCallback(tHierarchyNode*, int)
{
    ++_iCallbacks;
}

}  // namespace

TEST(DrawSkin, AnInstanceWithItsOwnSequencePlaysAnimationDataUnderItsPlacement)
{
    // The heaps are declared before everything else in the test, so they are destroyed last, after
    // the skeleton and the block.
    AnimTest_Heap ingame(&AnimationMemory_pMemHeapInGame, 1 << 18);
    AnimTest_Heap permanent(&AnimationMemory_pMemHeapPermanent, 1024);
    AnimTest_Skeleton skel(std::vector<uint32_t>(3, 0x9));
    _Mstack_tMStack stack{};
    ASSERT_TRUE(Mstack_Init(&stack, 8));
    Hierarchy_Init(&skel.hier, &stack);
    AnimTest_Block block;
    _ANIMDATA data{};
    // The channel holds the same value at both its keys, times 0 and 1, so the sampled time does
    // not affect the expected position.
    data.length = 1.0f;
    // Joint 2 stands 2 ft along its parent's x throughout.
    data.p_dynamic_channels_trans =
        block.TransList({{2, {0.0f, 1.0f}, {{2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}}});
    _ANIMDATALIST list{};
    _DrawSkin_tDrawSkin d{};
    EXPECT_EQ(DrawSkin_InitWithHier(&d, &skel.hier, &list), 0);
    ASSERT_EQ(d.pAnimSeq, &d.animSeq);
    ASSERT_TRUE(AnimSeq_SetAnim(d.pAnimSeq, 1, &data, 0.0f, 0, 1.0f));
    const Vector3_tVector at = {10.0f, 20.0f, 0.0f};
    DrawSkin_SetPosition(&d, &at);
    DrawSkin_SetOrientationXYZ(&d, 0.0f, 0.0f, 1.5707964f);
    DrawSkin_TopOfFrameInit(&d);
    Vector3_tVector joint;
    // No update or evaluation is called before this; the query does both. The joint's (2, 0, 0)
    // turns to (0, 2, 0) and is added to (10, 20, 0), giving (10, 22, 0).
    DrawSkin_GetJointPosition(&d, 2, &joint);
    // A quarter turn carries the joint's 2 ft from x onto y.
    EXPECT_NEAR(joint.fX, 10.0f, 1e-4f);
    EXPECT_NEAR(joint.fY, 22.0f, 1e-4f);
    EXPECT_NE(d.animSeq.u32CtrlFlags & ANIMSEQ_CTRL_JOINTS_EVALUATED, 0u);
}

TEST(DrawSkin, InitGivesTheStartValues)
{
    SmallSkin s;
    EXPECT_EQ(s.d.pAnimSeq, &s.d.animSeq);
    EXPECT_EQ(s.d.iAnimIndex, -1);
    EXPECT_EQ(s.d.fAnimSpeed, 1.0f);
    EXPECT_EQ(s.d.fScale, 1.0f);
    EXPECT_EQ(s.d.bAnimationDriven, 1);
    EXPECT_EQ(s.d.bVisible, 1);
    EXPECT_EQ(s.d.bDoDraw, 1);
    EXPECT_EQ(s.d.bDoUpdate, 1);
    EXPECT_EQ(s.d.pCBD, nullptr);
    EXPECT_EQ(s.d.vector3Position.fX, 0.0f);
    EXPECT_EQ(DrawSkin_bUpdateDone(&s.d), 0);
    // A null instance is answered with 0. The setter below has no result to check, so getting past
    // it is the test.
    EXPECT_EQ(DrawSkin_Init(nullptr, nullptr, nullptr), 0);
    DrawSkin_SetOrientationXYZ(nullptr, 1.0f, 2.0f, 3.0f);  // ignored
}

TEST(DrawSkin, SetUpdateRequiredKeepsTimeOnlyForAFrameNotYetUpdated)
{
    struct Case
    {
        bool bUpdatedThisFrame;
        int bElapsedArg;
        int bElapsedExpected;
    };
    // While the frame has not been updated its time is still unspent, so asking for 0 is overruled
    // and stays 1. After the update the argument is taken as given.
    const Case acase[] = {{false, 0, 1}, {false, 1, 1}, {true, 0, 0}, {true, 1, 1}};
    for (const Case& c : acase)
    {
        SmallSkin s;
        if (c.bUpdatedThisFrame)
        {
            DrawSkin_AnimUpdate(&s.d, kStep);
            ASSERT_EQ(DrawSkin_bUpdateDone(&s.d), 1);
        }
        DrawSkin_SetUpdateRequired(&s.d, c.bElapsedArg);
        EXPECT_EQ(s.d.bElapsedTime, c.bElapsedExpected) << c.bUpdatedThisFrame << c.bElapsedArg;
        // The done bits are cleared in all four cases, so the next query updates again; only
        // whether time passes differs.
        EXPECT_EQ(s.Flags() & ANIMSEQ_CTRL_DONE_MASK, 0u);
    }
}

TEST(DrawSkin, RootMotionMovesAndTurnsOncePerFrame)
{
    SmallSkin s;
    const Vector3_tVector start = {10.0f, 20.0f, 0.0f};
    DrawSkin_SetPosition(&s.d, &start);
    DrawSkin_SetOrientationXYZ(&s.d, 0.3f, 0.2f, 1.0f);
    // The heading starts at 1.0. The step turns by 0.5 - 0.2 = 0.3, while the delta itself is
    // turned by 1.0 - 0.2 = 0.8, because it is expressed relative to the previous root angle.
    s.Root().fPrevAngle = 0.2f;
    s.Root().fCurAngle = 0.5f;
    s.Root().v3DeltaRoot = {1.0f, 0.0f, 0.5f};
    DrawSkin_AnimUpdate(&s.d, kStep);
    // The delta turned by heading - previous angle (0.8 rad).
    EXPECT_NEAR(s.d.vector3Position.fX, 10.0f + std::cos(0.8f), 1e-5f);
    EXPECT_NEAR(s.d.vector3Position.fY, 20.0f + std::sin(0.8f), 1e-5f);
    EXPECT_NEAR(s.d.vector3Position.fZ, 0.5f, 1e-6f);
    // The tilts of 0.3 and 0.2 set above are dropped: an update that applies root motion leaves
    // only the heading.
    EXPECT_EQ(s.d.vector3Orientation.fX, 0.0f);
    EXPECT_EQ(s.d.vector3Orientation.fY, 0.0f);
    EXPECT_NEAR(s.d.vector3Orientation.fZ, 1.3f, 1e-6f);
    // A second update in the frame does nothing.
    const Vector3_tVector after = s.d.vector3Position;
    // If the motion were applied again the heading would read 1.6, so 1.3 shows that the done flag
    // held it back.
    DrawSkin_AnimUpdate(&s.d, kStep);
    EXPECT_EQ(s.d.vector3Position.fX, after.fX);
    EXPECT_NEAR(s.d.vector3Orientation.fZ, 1.3f, 1e-6f);
}

TEST(DrawSkin, SetPositionMidFrameRederivesTheHeadingWithoutMoving)
{
    SmallSkin s;
    s.Root().fPrevAngle = 0.2f;
    s.Root().fCurAngle = 0.5f;
    s.Root().v3DeltaRoot = {1.0f, 0.0f, 0.0f};
    DrawSkin_SetOrientationXYZ(&s.d, 0.0f, 0.0f, 1.0f);
    DrawSkin_AnimUpdate(&s.d, kStep);
    ASSERT_NEAR(s.d.vector3Orientation.fZ, 1.3f, 1e-6f);
    const Vector3_tVector teleport = {50.0f, 60.0f, 0.0f};
    DrawSkin_SetPosition(&s.d, &teleport);
    // With no elapsed time, the update that follows may work out the heading but must not add the
    // root delta, or the teleport would land a foot off.
    EXPECT_EQ(s.d.bElapsedTime, 0);
    DrawSkin_AnimUpdate(&s.d, kStep);
    EXPECT_EQ(s.d.vector3Position.fX, 50.0f);
    EXPECT_EQ(s.d.vector3Position.fY, 60.0f);
    // The angle step is applied on top of the current heading: 1.3 + 0.3 = 1.6.
    EXPECT_NEAR(s.d.vector3Orientation.fZ, 1.3f - 0.2f + 0.5f, 1e-6f);
    // The next frame spends time again.
    DrawSkin_TopOfFrameInit(&s.d);
    DrawSkin_AnimUpdate(&s.d, kStep);
    // The root delta is one foot long in the ground plane, so the two distances add up to at least
    // 1 whatever the heading; 0.5 leaves room without depending on the angle.
    EXPECT_GT(std::fabs(s.d.vector3Position.fX - 50.0f) + std::fabs(s.d.vector3Position.fY - 60.0f),
              0.5f);
}

TEST(DrawSkin, TwoJointQueriesUpdateAndEvaluateOnce)
{
    SmallSkin s;
    const Vector3_tVector at = {5.0f, 6.0f, 1.0f};
    DrawSkin_SetPosition(&s.d, &at);
    s.Root().v3DeltaRoot = {1.0f, 0.0f, 0.0f};
    _GameAnim_JointCallBackData cbd{};
    // The call-back sits on joint 2 and runs when that joint is evaluated, so its count is the
    // number of full evaluations.
    cbd.siJointIndex = 2;
    cbd.pPostCallBackFunction = _CountCallback;
    s.d.pCBD = &cbd;
    _iCallbacks = 0;
    Vector3_tVector j2, j3;
    DrawSkin_GetJointPosition(&s.d, 2, &j2);
    DrawSkin_GetJointPosition(&s.d, 3, &j3);
    EXPECT_EQ(_iCallbacks, 1);
    // One step of root motion (one foot along x), then joint j stands j ft up.
    EXPECT_NEAR(j2.fX, 6.0f, 1e-5f);
    // The root stands at height 1 and the joint 2 above it, hence 3; joint 3 gives 4 from the same
    // evaluation.
    EXPECT_NEAR(j2.fZ, 3.0f, 1e-5f);
    EXPECT_NEAR(j3.fZ, 4.0f, 1e-5f);
    // The call-back is attached only while evaluating.
    EXPECT_EQ(cbd.pHier, &s.hier);
    // The call-back data keeps its links to the hierarchy and the sequence afterwards, while the
    // node itself is restored completely: function, data and type bit.
    EXPECT_EQ(cbd.pAnimSeq, &s.d.animSeq);
    EXPECT_EQ(s.anode[2].post_Callback, nullptr);
    EXPECT_EQ(s.anode[2].callback_data, nullptr);
    EXPECT_EQ(s.anode[2].u32_type & HIER_NODE_POST_CALLBACK, 0u);
    // Next frame: evaluated again, once.
    DrawSkin_TopOfFrameInit(&s.d);
    DrawSkin_GetJointPosition(&s.d, 1, &j2);
    DrawSkin_GetJointPosition(&s.d, 1, &j2);
    EXPECT_EQ(_iCallbacks, 2);
}

TEST(DrawSkin, AnInvisibleInstancePlacesOnlyItsRoot)
{
    SmallSkin s;
    const Vector3_tVector at = {5.0f, 6.0f, 0.0f};
    DrawSkin_SetPosition(&s.d, &at);
    s.d.bVisible = 0;
    _GameAnim_JointCallBackData cbd{};
    cbd.siJointIndex = 1;
    cbd.pPostCallBackFunction = _CountCallback;
    s.d.pCBD = &cbd;
    _iCallbacks = 0;
    DrawSkin_EvaluateHierarchy(&s.d, 1);
    EXPECT_EQ(_iCallbacks, 0);
    EXPECT_EQ(s.amatrix[0].aaf[3][0], 5.0f);
    EXPECT_EQ(s.amatrix[0].aaf[3][1], 6.0f);
    // A full evaluation would have put joint 3 at height 3.
    EXPECT_EQ(s.amatrix[3].aaf[3][2], 0.0f);  // untouched
    // The flag has to stay clear because only matrix 0 is current; the other joints have not been
    // computed.
    EXPECT_EQ(s.Flags() & ANIMSEQ_CTRL_JOINTS_EVALUATED, 0u);
}

TEST(DrawSkin, ASpecialFrameQueryUpdatesTheFrameFirst)
{
    SmallSkin s;
    // The query runs the frame's update by itself, and -1 stands for no coming change.
    EXPECT_EQ(DrawSkin_fSpecialFramesGetTimeToNextChange(&s.d, 3), -1.0f);  // nothing plays
    EXPECT_EQ(DrawSkin_bUpdateDone(&s.d), 1);
    EXPECT_EQ(s.d.bRequireAllJointsEval, 1);
}

// ---- drawing ----------------------------------------------------------------------------------

namespace
{

// Keeps a scene open for the whole test. The view is a member, so it exists before SetUp and
// outlives TearDown, which closes the scene before the clump is destroyed.
class DrawSkinDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clump = gameview::CountingClump();
        gameview::iSkinRenders = 0;
        ASSERT_NE(ZUDRender_BeginScene(GameDraw_pSceneForTest()), nullptr);
    }
    void TearDown() override
    {
        ZUDRender_EndScene(GameDraw_pSceneForTest());
        RpClumpDestroy(clump);
    }
    static _ZUDRender_tScene* GameDraw_pSceneForTest()
    {
        // Static storage gives the begin and end calls the same scene address.
        static _ZUDRender_tScene scene;
        ZUDRender_InitScene(&scene, GameCam_prwcamera);
        return &scene;
    }
    gameview::Setup view;
    RpClump* clump = nullptr;
};

}  // namespace

TEST_F(DrawSkinDraw, ASkinnedDrawHandsTheJointsToTheSkinRendererAroundTheClump)
{
    SmallSkin s;
    int ajointmap[kJoints] = {0, 1, 2, 3};
    DrawSkinRW_Animate(&s.d, 0.0f, ajointmap);
    const Vector3_tVector inView = {40.0f, 40.0f, 0.0f};
    DrawSkin_SetPosition(&s.d, &inView);
    DrawSkinRW_SetClump(&s.d, clump);
    EXPECT_EQ(DrawSkin_Draw(&s.d), DrawSkin_ErrDrawn);
    EXPECT_EQ(gameview::iSkinRenders, 1);
    // Comparing addresses shows that the renderer reads the instance's matrices in place, so they
    // must stay valid during the draw.
    EXPECT_EQ(gameview::pSkinMatricesSeen, reinterpret_cast<const float*>(s.amatrix));
    EXPECT_EQ(gameview::pSkinJointMapSeen, ajointmap);
    // The global is set only around the clump's render. Left set, it would point into this test's
    // stack object after the test ends.
    EXPECT_EQ(_rpSkinGlobals.platform.pMatrices, nullptr);
    EXPECT_NE(s.Flags() & ANIMSEQ_CTRL_JOINTS_EVALUATED, 0u);
    EXPECT_NEAR(s.amatrix[2].aaf[3][0], 40.0f, 1e-5f);
    EXPECT_EQ(s.d.bVisible, 1);
}

TEST_F(DrawSkinDraw, OutsideTheCameraIsNotDrawnUnlessDrawingAShadow)
{
    SmallSkin s;
    const Vector3_tVector behind = {-200.0f, -200.0f, 0.0f};
    DrawSkin_SetPosition(&s.d, &behind);
    DrawSkinRW_SetClump(&s.d, clump);
    EXPECT_EQ(DrawSkinRW_bInCameraTest(&s.d), 0);
    EXPECT_EQ(DrawSkin_Draw(&s.d), DrawSkin_ErrNotDrawn);
    // The draw stores the camera test's answer in bVisible, and an instance with 0 there has only
    // its root evaluated.
    EXPECT_EQ(s.d.bVisible, 0);
    EXPECT_EQ(gameview::iSkinRenders, 0);
    // The shadow flag makes the same position pass, and bVisible returns to 1, so the whole
    // skeleton is evaluated for the draw.
    s.d.bDoDrawShadow = 1;
    EXPECT_EQ(DrawSkin_Draw(&s.d), DrawSkin_ErrDrawn);
    EXPECT_EQ(gameview::iSkinRenders, 1);
    EXPECT_EQ(s.d.bVisible, 1);
}

TEST_F(DrawSkinDraw, ARigidModelIsPlacedThroughItsFrameAndNeverEvaluatesASkeleton)
{
    SmallSkin s(false);
    _GameAnim_JointCallBackData cbd{};
    cbd.siJointIndex = 1;
    cbd.pPostCallBackFunction = _CountCallback;
    s.d.pCBD = &cbd;
    _iCallbacks = 0;
    const Vector3_tVector at = {30.0f, 20.0f, 2.0f};
    DrawSkinRW_SetClump(&s.d, clump);
    EXPECT_EQ(DrawSkin_UpdateAndDraw(&s.d, 2.0f, &at, nullptr), DrawSkin_ErrDrawn);
    EXPECT_NE(s.Flags() & DRAWSKIN_SEQ_NO_ANIMATION, 0u);
    EXPECT_EQ(s.Flags() & ANIMSEQ_CTRL_JOINTS_EVALUATED, 0u);
    // The call-back on joint 1 would have counted any skeleton evaluation.
    EXPECT_EQ(_iCallbacks, 0);
    EXPECT_EQ(gameview::iSkinRenders, 1);
    const RwMatrix* m = RwFrameGetMatrix(RpClumpGetFrame(clump));
    // Game (x, y, z) becomes kit (x, z, -y) times 30.48, so (30, 20, 2) lands at about (914.4,
    // 60.96, -609.6). The scale of 2 lengthens the axes but not the position.
    EXPECT_NEAR(m->pos.x, 30.0f * 30.48f, 1e-2f);
    EXPECT_NEAR(m->pos.y, 2.0f * 30.48f, 1e-2f);
    EXPECT_NEAR(m->pos.z, -20.0f * 30.48f, 1e-2f);
    EXPECT_NEAR(m->right.x, 2.0f, 1e-5f);
    // A heading of 90 degrees turns the kit's x axis about its y axis onto -z.
    DrawSkin_SetOrientationXYZ(&s.d, 0.0f, 0.0f, 1.5707964f);
    // DrawSkin_UpdateAndDraw stored its scale of 2 in the instance, so it is put back before the
    // axis is compared with length 1. The pointer m still reads the clump's own frame and sees the
    // second placement.
    s.d.fScale = 1.0f;
    EXPECT_EQ(DrawSkin_Draw(&s.d), DrawSkin_ErrDrawn);
    EXPECT_NEAR(m->right.x, 0.0f, 1e-5f);
    EXPECT_NEAR(m->right.z, -1.0f, 1e-5f);
}

TEST_F(DrawSkinDraw, AnswerCodes)
{
    SmallSkin skinned;
    SmallSkin rigid(false);
    EXPECT_EQ(DrawSkin_Draw(nullptr), DrawSkin_ErrNullDrawSkin);
    EXPECT_EQ(DrawSkin_UpdateAndDraw(nullptr, 1.0f, nullptr, nullptr), 0);
    // DrawSkin_Draw treats a missing clump as nothing to do, while the lower-level clump functions
    // below report it as an error.
    EXPECT_EQ(DrawSkin_Draw(&skinned.d), DrawSkin_ErrNoErr);  // no clump: nothing to draw
    EXPECT_EQ(DrawSkinRW_DrawClump(&skinned.d), DrawSkin_ErrNullRpClump);
    EXPECT_EQ(DrawSkinRW_DrawClumpInAnimate(&rigid.d), DrawSkin_ErrNullRpClump);
    // A newly created clump has no frame, and a rigid model is placed through its frame, so the
    // draw has to stop with its own code.
    RpClump* frameless = RpClumpCreate();
    DrawSkinRW_SetClump(&rigid.d, frameless);
    EXPECT_EQ(DrawSkin_Draw(&rigid.d), DrawSkin_ErrNullRwFrame);
    RpClumpDestroy(frameless);
    DrawSkinRW_SetClump(&skinned.d, clump);
    skinned.d.bDoDraw = 0;
    EXPECT_EQ(DrawSkin_Draw(&skinned.d), DrawSkin_ErrNotDrawn);
    EXPECT_EQ(gameview::iSkinRenders, 0);
    // An instance without a sequence is left alone by the updates and draws nothing skinned.
    _DrawSkin_tDrawSkin bare{};
    DrawSkin_AnimUpdate(&bare, kStep);
    DrawSkin_EvaluateHierarchy(&bare, 1);
    // Filled with ones so that a 0 afterwards proves the query wrote the result even without a
    // sequence.
    Vector3_tVector j = {1.0f, 1.0f, 1.0f};
    DrawSkin_GetJointPosition(&bare, 1, &j);
    EXPECT_EQ(j.fX, 0.0f);
}

TEST(DrawSkinCameraTest, NoSceneInTheSlotAnswersOutside)
{
    gameview::Setup view;
    // Guards the premise: a scene left open by an earlier test would make the checks below
    // meaningless.
    ASSERT_EQ(ZUDRender_pGetScene(), nullptr);
    SmallSkin s;
    // The skinned draw test is drawn at this same position, so an answer of outside can only come
    // from the missing scene.
    const Vector3_tVector inView = {40.0f, 40.0f, 0.0f};
    DrawSkin_SetPosition(&s.d, &inView);
    testing::internal::CaptureStdout();
    EXPECT_EQ(DrawSkinRW_bInCameraTest(&s.d), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("no scene"), std::string::npos) << out;
    // The shadow flag answers before a scene is needed.
    s.d.bDoDrawShadow = 1;
    EXPECT_EQ(DrawSkinRW_bInCameraTest(&s.d), 1);
}

TEST(DrawSkinList, TakesRoomFromTheActiveHeap)
{
    gameview::Setup view;
    _DrawSkinlist list{};
    DrawSkinList_Init(&list, 3);
    EXPECT_EQ(list.iMaxDrawSkins, 3);
    EXPECT_NE(list.pDrawSkins, nullptr);
    // The request does not fit, and the count drops from 3 to 0, so a loop bounded by it does not
    // touch the list.
    DrawSkinList_Init(&list, 100000);
    EXPECT_EQ(list.iMaxDrawSkins, 0);
}
