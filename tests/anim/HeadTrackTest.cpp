/*
 * Runs a three-node skeleton through the hierarchy evaluator with the head-tracking call-back on
 * its head, and checks where the head points as tracking acquires, locks on and leaves. A test
 * calls Start with a target and then Eval once per frame; what carries over between frames is the
 * call-back data in drawskin. The first Eval after a Start just sets the tracking up, so counts of
 * steps begin with the second. The data keeps a pointer to the target, so a test can move the
 * target under it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "AnimTestKit.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/GameAnim.h"
#include "src/anim/Hier.h"
#include "src/core/math/Matrix.h"
#include "src/render/DrawSkin.h"

namespace
{

constexpr int kHead = 2;

// A root, a neck 5 ft up and a head 0.5 ft above it, evaluated like a skinned instance does it:
// the animation's pose every time, the call-back installed on the tracked node.
class HeadTrackTest : public ::testing::Test
{
protected:
    HeadTrackTest()
        : heap(&AnimationMemory_pMemHeapPermanent, 4096),
          skel({HIER_NODE_COMPUTE, HIER_NODE_COMPUTE, HIER_NODE_COMPUTE})
    {
        // An EXPECT because the fatal ASSERT macros can't be used in a constructor.
        EXPECT_TRUE(Mstack_Init(&stack, 8));
        skel.hier.pMStack = &stack;
        seq.pHier = &skel.hier;
        drawskin.pAnimSeq = &seq;
        Matrix4x4_Build_Identity(&root);
        for (Pose_TransformData& t : pose)
        {
            // No turn and no offset, so the joints' axes match the root's until tracking turns the
            // head.
            t = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0.0f};
        }
        pose[1].trans = {0.0f, 0.0f, 5.0f};
        // Added to the neck's 5, this puts the head at height 5.5, so a target with z 5.5 is level
        // with it.
        pose[kHead].trans = {0.0f, 0.0f, 0.5f};
    }

    int Start(const Vector3_tVector* ptarget, float fAcquire, int iJoint = kHead)
    {
        const int b =
            GameAnim_TargetStart(&drawskin.CallBackData, &drawskin, iJoint, ptarget, fAcquire);
        if (b)
        {
            // Set just when the start succeeds, so after a refusal Eval installs no call-back.
            drawskin.pCBD = &drawskin.CallBackData;
        }
        return b;
    }
    void Eval()
    {
        // A fresh copy each time, so that nothing done to the pose in one evaluation reaches the
        // next.
        std::array<Pose_TransformData, 3> animated = pose;
        tHierarchyNode& node = skel.nodes[kHead];
        if (drawskin.pCBD != nullptr)
        {
            // The call-back goes on the head whatever joint Start was given, which holds as long
            // as the successful starts are for kHead.
            node.callback_data = drawskin.pCBD;
            node.post_Callback = drawskin.pCBD->pPostCallBackFunction;
            node.u32_type |= HIER_NODE_POST_CALLBACK;
        }
        ASSERT_TRUE(
            Hier_EvaluateHierarchy(&skel.hier, &root, out.data(), animated.data(), nullptr));
        node.post_Callback = nullptr;
        node.callback_data = nullptr;
        node.u32_type &= ~HIER_NODE_POST_CALLBACK;
    }
    _GameAnim_eTargetingState State() const
    {
        return drawskin.CallBackData.eTargetingState;
    }
    // Cosine of the angle between the head's third axis and the line from the head to p.
    float Aim(const Vector3_tVector& p) const
    {
        const Matrix4x4_tMatrix& m = out[kHead];
        // Row 3 of the matrix is the position and row 2 the third axis. The result is 1 when the
        // head points straight at p. p must not be the head's own position, where the length is
        // zero.
        Vector3_tVector d = {p.fX - m.aaf[3][0], p.fY - m.aaf[3][1], p.fZ - m.aaf[3][2]};
        const float l = std::sqrt(d.fX * d.fX + d.fY * d.fY + d.fZ * d.fZ);
        return (d.fX * m.aaf[2][0] + d.fY * m.aaf[2][1] + d.fZ * m.aaf[2][2]) / l;
    }
    bool Finite() const
    {
        for (const Matrix4x4_tMatrix& m : out)
            for (const auto& row : m.aaf)
                for (float f : row)
                    if (!std::isfinite(f))
                        return false;
        return true;
    }

    AnimTest_Heap heap;
    AnimTest_Skeleton skel;
    _Mstack_tMStack stack{};
    _ANIMSEQ seq{};
    _DrawSkin_tDrawSkin drawskin{};
    Matrix4x4_tMatrix root;
    std::array<Pose_TransformData, 3> pose{};
    std::array<Matrix4x4_tMatrix, 3> out{};
};

TEST_F(HeadTrackTest, HalfASecondLocksOnAtTheTwentyNinthAcquiringEvaluation)
{
    // Half a second is 30 evaluations at 60 a second. The set-up takes one, which leaves the lock
    // for the 29th after it.
    static const Vector3_tVector target = {10.0f, 4.0f, 5.5f};
    ASSERT_EQ(Start(&target, 0.5f), 1);
    Eval();  // set-up: no transform written yet
    EXPECT_EQ(State(), GameAnim_eTargetingState_ACQUIRING);
    EXPECT_NEAR(Aim({0.0f, 0.0f, 100.0f}), 1.0f, 1e-5f);  // still the animation's (straight up)
    float fLastAim = Aim(target);
    int iLockedAt = 0;
    for (int i = 1; i <= 40 && iLockedAt == 0; ++i)
    {
        Eval();
        const float fAim = Aim(target);
        EXPECT_GT(fAim, fLastAim) << "step " << i;  // closer every step
        fLastAim = fAim;
        if (State() == GameAnim_eTargetingState_LOCKEDON)
        {
            iLockedAt = i;
        }
    }
    EXPECT_EQ(iLockedAt, 29);
    EXPECT_NEAR(Aim(target), 1.0f, 1e-4f);
    // Locked on, it follows a target that moves a little.
    static Vector3_tVector moving = target;
    drawskin.CallBackData.pVector3Target = &moving;
    // One foot is followed without losing the lock; the jump of 3 feet in a later test breaks it.
    moving.fY += 1.0f;
    Eval();
    EXPECT_EQ(State(), GameAnim_eTargetingState_LOCKEDON);
    EXPECT_NEAR(Aim(moving), 1.0f, 1e-4f);
}

TEST_F(HeadTrackTest, AnAcquireTimeOfOneFrameLocksOnAtOnce)
{
    static const Vector3_tVector target = {-3.0f, 8.0f, 4.0f};
    ASSERT_EQ(Start(&target, 1.0f / 60.0f), 1);
    Eval();
    Eval();
    EXPECT_EQ(State(), GameAnim_eTargetingState_LOCKEDON);
    EXPECT_NEAR(Aim(target), 1.0f, 1e-4f);
}

TEST_F(HeadTrackTest, AThreeFootJumpEasesBackToTheAnimationOverOneSecond)
{
    static Vector3_tVector target = {10.0f, 0.0f, 5.5f};
    ASSERT_EQ(Start(&target, 1.0f / 60.0f), 1);
    Eval();
    Eval();
    ASSERT_EQ(State(), GameAnim_eTargetingState_LOCKEDON);
    target.fY += 3.0f;
    Eval();
    EXPECT_EQ(State(), GameAnim_eTargetingState_LEAVING);
    // Leaving reuses the acquire time for the way back: 1 second is 60 evaluations, hence the
    // limit of 60 below.
    EXPECT_FLOAT_EQ(drawskin.CallBackData.f32AcquireTime, 1.0f);
    int iBackAt = 0;
    for (int i = 1; i <= 70 && iBackAt == 0; ++i)
    {
        Eval();
        if (State() == GameAnim_eTargetingState_INACTIVE)
        {
            iBackAt = i;
        }
    }
    EXPECT_GT(iBackAt, 30);  // eased, not snapped
    EXPECT_LE(iBackAt, 60);
    Eval();
    EXPECT_NEAR(Aim({0.0f, 0.0f, 100.0f}), 1.0f, 1e-5f);  // the animation's own again
}

TEST_F(HeadTrackTest, ATargetAlongTheUpAxisOrAtTheJointKeepsTheOrientation)
{
    // The neck's up axis is the field's y: a target straight along it, then one at the head.
    static Vector3_tVector target = {0.0f, 6.0f, 5.5f};
    ASSERT_EQ(Start(&target, 0.1f), 1);
    for (int i = 0; i < 10; ++i)
    {
        Eval();
    }
    EXPECT_TRUE(Finite());
    // The head's own position: the direction has zero length, and dividing by it would spread
    // non-finite values.
    target = {0.0f, 0.0f, 5.5f};
    ASSERT_EQ(Start(&target, 0.1f), 1);
    for (int i = 0; i < 10; ++i)
    {
        Eval();
    }
    EXPECT_TRUE(Finite());
    // Measured against a far point above, since Aim can't be taken to a target at the head.
    EXPECT_NEAR(Aim({0.0f, 0.0f, 100.0f}), 1.0f, 1e-5f);
}

TEST_F(HeadTrackTest, JointZeroAndAJointNotUnderTheNodeBeforeItAreRefused)
{
    static const Vector3_tVector target = {1.0f, 1.0f, 1.0f};
    EXPECT_EQ(Start(&target, 0.5f, 0), 0);
    EXPECT_EQ(Start(&target, 0.5f, 3), 0);  // outside the skeleton
    // The pop flag on the neck ends its branch, so the head is no longer its child and has no
    // parent to turn against.
    skel.nodes[1].u32_type |= HIER_NODE_POP;
    EXPECT_EQ(Start(&target, 0.5f, kHead), 0);
    EXPECT_EQ(drawskin.pCBD, nullptr);
    GameAnim_TargetStop(nullptr, 1.0f);  // no data: nothing
}

TEST(LookAt, TheThirdAxisPointsAtTheTargetAndTheSecondStaysUp)
{
    Matrix4x4_tMatrix m;
    const Vector3_tVector d = {1.0f, 0.0f, 0.0f};
    ASSERT_EQ(GameAnim_MakeLookAtTransform1(&m, &d), 1);
    // The third row is the direction, the second stays the up axis, and the first is second cross
    // third: (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
    const float expected[4][4] = {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(m.aaf[i][j], expected[i][j], 1e-6f) << i << j;
    // Two units long, so the refusal depends on the direction and not on a unit length.
    const Vector3_tVector up = {0.0f, 2.0f, 0.0f};
    const Vector3_tVector zero = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(GameAnim_MakeLookAtTransform1(&m, &up), 0);
    EXPECT_EQ(GameAnim_MakeLookAtTransform1(&m, &zero), 0);
}

}  // namespace
