/*
 * Checks the skeleton evaluation, the pose functions and the rotation blending against results
 * worked out separately in the tests. The hierarchy tests build a small skeleton from a list of
 * node flags, attach a matrix stack with Hierarchy_Init, evaluate it and compare the matrices with
 * a walk over an explicit parent list. The pose tests fill poses from a skeleton's rest transforms
 * through two maps, and the blending tests compare with an exact slerp or with the source poses.
 * The fixtures set up the heaps first, because the stack and the poses take their memory from
 * global heap pointers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "AnimTestKit.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/Hier.h"
#include "src/anim/Pose.h"
#include "src/core/math/Matrix.h"

namespace
{

// The local matrix of a transform, built independently of the evaluation: a rotation from the
// maths library with the translation row.
Matrix4x4_tMatrix Local(const Pose_TransformData& t)
{
    Matrix4x4_tMatrix m;
    Matrix4x4_SetFromQuatVector3(&m, &t.quat, &t.trans);
    return m;
}

// Compares element by element within 1e-5, since the evaluation and the reference may round
// differently. The failing element's row and column are added to the message.
void ExpectNear(const Matrix4x4_tMatrix& a, const Matrix4x4_tMatrix& b, const char* pWhat)
{
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            EXPECT_NEAR(a.aaf[i][j], b.aaf[i][j], 1e-5f) << pWhat << " [" << i << "][" << j << "]";
        }
    }
}

// Compares bytes, so a matrix that is merely close to the identity, or that holds a negative zero,
// does not pass.
bool IsIdentity(const Matrix4x4_tMatrix& m)
{
    Matrix4x4_tMatrix id;
    Matrix4x4_Build_Identity(&id);
    return std::memcmp(&m, &id, sizeof(m)) == 0;
}

// A varied pose: each node turned about its own axis and moved.
std::vector<Pose_TransformData> VariedPose(int n)
{
    std::vector<Pose_TransformData> pose(n);
    for (int i = 0; i < n; ++i)
    {
        // Axis and angle both change with i: node 0 turns 0.2 about (0.3, 1, 0.5), node 3 turns
        // 1.31 about (3.3, 0.4, 0.5). No two nodes can be swapped without changing the result.
        pose[i].quat = AnimTest_AxisAngle(0.3f + i, 1.0f - 0.2f * i, 0.5f, 0.2f + 0.37f * i);
        pose[i].trans = {0.1f * i, 1.0f + 0.05f * i, -0.2f * i};
        // Starts at 0 so a test can see which nodes were evaluated: a computed node's pad becomes
        // 1.
        pose[i].f32pad = 0.0f;
    }
    return pose;
}

// Owns the permanent heap, a matrix stack 61 deep and a root matrix. The heap member is built
// before the constructor body runs, and Mstack_Init depends on that because it refuses to work
// without a permanent heap.
class HierTest : public ::testing::Test
{
protected:
    HierTest() : m_heap(&AnimationMemory_pMemHeapPermanent, 4096)
    {
        // An EXPECT, because the ASSERT macros return from the function and so cannot be used in a
        // constructor.
        EXPECT_TRUE(Mstack_Init(&m_stack, 61));
        // The root both turns and moves, so leaving it out or multiplying in the wrong order
        // changes every matrix below it.
        const Vector3_tVector t = {3.0f, -2.0f, 1.0f};
        Matrix4x4_Build_Rot_XYZTrans3(&m_root, 0.1f, -0.4f, 0.7f, &t);
    }

    // Reference walk: world(i) = local(i) x world(parent), the root matrix for parent -1.
    std::vector<Matrix4x4_tMatrix> Reference(const std::vector<int>& parents,
                                             const std::vector<Pose_TransformData>& pose)
    {
        // Parents must come before their children in the list, since world[parents[i]] is read
        // while the vector is still being filled from the front.
        std::vector<Matrix4x4_tMatrix> world(parents.size());
        for (size_t i = 0; i < parents.size(); ++i)
        {
            const Matrix4x4_tMatrix local = Local(pose[i]);
            const Matrix4x4_tMatrix& parent = parents[i] < 0 ? m_root : world[parents[i]];
            // The parent goes in before the local matrix. The expected matrices built by hand
            // further down keep the same argument order.
            Matrix4x4_MultByMatrix4x4(&world[i], &parent, &local);
        }
        return world;
    }

    AnimTest_Heap m_heap;
    _Mstack_tMStack m_stack{};
    Matrix4x4_tMatrix m_root;
};

// Four nodes with flags 0x9 neither push nor pop, so each one hangs off the node before it, and
// node 3 ends up with all four local matrices and the root multiplied together.
TEST_F(HierTest, AChainIsTheProductOfItsLocalMatrices)
{
    AnimTest_Skeleton skel({0x9, 0x9, 0x9, 0x9});
    Hierarchy_Init(&skel.hier, &m_stack);
    std::vector<Pose_TransformData> pose = VariedPose(4);
    std::vector<Matrix4x4_tMatrix> out(4);
    ASSERT_TRUE(Hier_EvaluateHierarchy(&skel.hier, &m_root, out.data(), pose.data(), nullptr));

    const std::vector<Matrix4x4_tMatrix> ref = Reference({-1, 0, 1, 2}, pose);
    for (int i = 0; i < 4; ++i)
    {
        ExpectNear(out[i], ref[i], "chain");
        EXPECT_EQ(pose[i].f32pad, 1.0f);
    }
    // The evaluation leaves the caller's two arrays attached to the hierarchy as pointers, so they
    // must live as long as anything reads them through it.
    EXPECT_EQ(skel.hier.aMatrix, out.data());
    EXPECT_EQ(skel.hier.pTransformData, pose.data());
    EXPECT_EQ(Hier_NumAnimatedNodes(&skel.hier), 4u);
}

// Node 5's post callback sees its own matrix already computed.
const Matrix4x4_tMatrix* g_pCallbackMatrices = nullptr;
// The callback is a plain function pointer with no user data, so what it records has to go through
// globals. The test clears this list before its run.
std::vector<int> g_aiCallbackNodes;
Matrix4x4_tMatrix g_callbackSeen;

void RecordPostCallback(tHierarchyNode* pNode, int iNodeIndex)
{
    g_aiCallbackNodes.push_back(iNodeIndex);
    EXPECT_EQ(pNode->u32_UID, static_cast<uint32_t>(iNodeIndex));
    // Takes a copy at the moment of the call. Reading the output array after the walk would not
    // show whether the matrix was ready when the callback ran.
    g_callbackSeen = g_pCallbackMatrices[iNodeIndex];
}

// Flag 0x2 pushes and 0x4 pops. Node 2 saves its own parent, node 1, before becoming the parent
// itself; node 3 is still computed under node 2 and only then pops, which makes node 1 the parent
// for node 4. Nodes 4 and 5 repeat this, so node 6 lands under node 1 too.
TEST_F(HierTest, SevenNodesWithPushesAndPopsMatchAReferenceWalk)
{
    // 0 - 1, then two branches off 1 (2-3 and 4-5, each pushed and popped), then 6 off 1.
    AnimTest_Skeleton skel({0x9, 0x9, 0xB, 0xD, 0xB, 0x2D, 0x9});
    // Node 5 has flags 0x2D, which is node 3's 0xD plus 0x20, the flag that goes with the post
    // callback.
    skel.nodes[5].post_Callback = RecordPostCallback;
    Hierarchy_Init(&skel.hier, &m_stack);
    std::vector<Pose_TransformData> pose = VariedPose(7);
    std::vector<Matrix4x4_tMatrix> out(7);
    // Must be set before the evaluation, because the callback reads through this pointer during
    // the walk.
    g_pCallbackMatrices = out.data();
    g_aiCallbackNodes.clear();
    ASSERT_TRUE(Hier_EvaluateHierarchy(&skel.hier, &m_root, out.data(), pose.data(), nullptr));

    const std::vector<Matrix4x4_tMatrix> ref = Reference({-1, 0, 1, 2, 1, 4, 1}, pose);
    for (int i = 0; i < 7; ++i)
    {
        ExpectNear(out[i], ref[i], "branches");
    }
    // The callback ran once, for node 5 and no other node.
    EXPECT_EQ(g_aiCallbackNodes, std::vector<int>{5});
    ExpectNear(g_callbackSeen, ref[5], "callback");
    // Two pushes and two pops cancel out, so the next free slot is back at 0.
    EXPECT_EQ(m_stack.s32Mstack_next_free_index, 0);
}

TEST_F(HierTest, NodesWithoutComputeKeepTheirMatrices)
{
    // Neither node 0 nor node 2 computes: matrix 0 is the identity from the reset, matrix 2 is
    // left alone, and node 3 hangs off node 2's old matrix.
    AnimTest_Skeleton skel({0x8, 0x9, 0x8, 0x9});
    Hierarchy_Init(&skel.hier, &m_stack);
    std::vector<Pose_TransformData> pose = VariedPose(4);
    std::vector<Matrix4x4_tMatrix> out(4);
    // Filling the output with a recognisable translation separates the two cases: an identity in
    // out[0] must have been written, while an unchanged out[2] was not touched.
    const Vector3_tVector t = {7.0f, 8.0f, 9.0f};
    for (Matrix4x4_tMatrix& m : out)
    {
        Matrix4x4_Build_Trans3(&m, &t);
    }
    const Matrix4x4_tMatrix old2 = out[2];
    ASSERT_TRUE(Hier_EvaluateHierarchy(&skel.hier, &m_root, out.data(), pose.data(), nullptr));

    EXPECT_TRUE(IsIdentity(out[0]));
    EXPECT_EQ(std::memcmp(&out[2], &old2, sizeof(old2)), 0);
    Matrix4x4_tMatrix expect1;
    Matrix4x4_tMatrix local1 = Local(pose[1]);
    Matrix4x4_tMatrix id;
    Matrix4x4_Build_Identity(&id);
    // The passed root matrix plays no part here. Node 0 did not compute, so node 1 is built on the
    // identity and not on m_root.
    Matrix4x4_MultByMatrix4x4(&expect1, &id, &local1);
    ExpectNear(out[1], expect1, "under node 0's identity");
    Matrix4x4_tMatrix expect3;
    Matrix4x4_tMatrix local3 = Local(pose[3]);
    Matrix4x4_MultByMatrix4x4(&expect3, &old2, &local3);
    ExpectNear(out[3], expect3, "under node 2's old matrix");
    // Only computed nodes get their pad set to 1, so node 0 keeps the 0 from VariedPose.
    EXPECT_EQ(pose[0].f32pad, 0.0f);
}

TEST_F(HierTest, StackFaultsStopTheWalk)
{
    std::vector<Pose_TransformData> pose = VariedPose(4);
    std::vector<Matrix4x4_tMatrix> out(4);

    // A pop with nothing saved.
    AnimTest_Skeleton popFirst({0x9, 0xD, 0x9});
    Hierarchy_Init(&popFirst.hier, &m_stack);
    // The root matrix may be null. The false result here comes from the empty stack, as the
    // successful null-root call further down shows.
    EXPECT_FALSE(Hier_EvaluateHierarchy(&popFirst.hier, nullptr, out.data(), pose.data(), nullptr));

    // Two pushes into a stack of one.
    _Mstack_tMStack small{};
    ASSERT_TRUE(Mstack_Init(&small, 1));
    // Nodes 1 and 2 both push. With a depth of one, node 1 takes the only slot and node 2's push
    // stops the walk.
    AnimTest_Skeleton deep({0x9, 0xB, 0xB, 0xD});
    Hierarchy_Init(&deep.hier, &small);
    EXPECT_FALSE(Hier_EvaluateHierarchy(&deep.hier, nullptr, out.data(), pose.data(), nullptr));

    // The same skeleton fits a stack of two, and a skeleton without a stack is refused.
    Hierarchy_Init(&deep.hier, &m_stack);
    // Two pushes and a single pop leave one entry saved at the end. The walk still succeeds: only
    // a push without room or a pop without an entry makes it fail.
    EXPECT_TRUE(Hier_EvaluateHierarchy(&deep.hier, nullptr, out.data(), pose.data(), nullptr));
    Hierarchy_Init(&deep.hier, nullptr);
    EXPECT_FALSE(Hier_EvaluateHierarchy(&deep.hier, nullptr, out.data(), pose.data(), nullptr));
}

TEST_F(HierTest, APushAtTheFirstNodeSavesTheRoot)
{
    // Node 0 saves "no parent"; node 1 pops it, so node 2 hangs off the root matrix.
    AnimTest_Skeleton skel({0xB, 0xD, 0x9});
    Hierarchy_Init(&skel.hier, &m_stack);
    std::vector<Pose_TransformData> pose = VariedPose(3);
    std::vector<Matrix4x4_tMatrix> out(3);
    ASSERT_TRUE(Hier_EvaluateHierarchy(&skel.hier, &m_root, out.data(), pose.data(), nullptr));
    // Node 1 still has node 0 as its parent, because its pop takes effect after its own matrix is
    // computed. Only node 2 sees the restored root.
    const std::vector<Matrix4x4_tMatrix> ref = Reference({-1, 0, -1}, pose);
    ExpectNear(out[2], ref[2], "root parent");
}

TEST(Mstack, InitWithoutAHeapIsRefused)
{
    // The heap pointer is global, so it is put back at the end for whatever runs afterwards.
    Mem_tHeap* pSaved = AnimationMemory_pMemHeapPermanent;
    AnimationMemory_pMemHeapPermanent = nullptr;
    _Mstack_tMStack stack{};
    EXPECT_FALSE(Mstack_Init(&stack, 61));
    EXPECT_EQ(stack.u32MaxStackDepth, 0u);
    AnimationMemory_pMemHeapPermanent = pSaved;
}

// ---- Poses ----

class PoseTest : public ::testing::Test
{
protected:
    // An in-game heap that starts 4 bytes past a 16-byte boundary with 4-byte alignment, so
    // the pose has to align its transforms itself.
    PoseTest() : m_heap(&AnimationMemory_pMemHeapInGame, 16 * 1024, 4, 4)
    {
        m_skel.nodes[1].restTranslation = {0.0f, 3.62109f, 0.0f};
        m_skel.nodes[1].restOrientation = {0.128653f, 0.000619f, 0.004769f, 0.991678f};
        // An all-zero quaternion describes no rotation at all. The pose is expected to replace it
        // with (0, 0, 0, 1) and not copy it.
        m_skel.nodes[0].restOrientation = {0.0f, 0.0f, 0.0f, 0.0f};
        m_skel.nodes[2].restTranslation = {1.0f, 2.0f, 3.0f};
    }
    AnimTest_Heap m_heap;
    AnimTest_Skeleton m_skel{{0x9, 0x9, 0x9}};
};

TEST_F(PoseTest, InitTakesTheRestPoseOnA16ByteBoundary)
{
    uint32_t au32Map[3] = {0, 1, 2};
    tPose pose{};
    // Success is reported by returning the pose that was passed in, and refusal by returning null.
    ASSERT_EQ(Pose_InitPose(&pose, &m_skel.hier, au32Map), &pose);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pose.pTransformData) % 16, 0u);
    EXPECT_EQ(pose.u32_num_nodes, 3u);
    // The pose keeps the caller's map pointer and makes no copy, so the map must outlive the pose.
    EXPECT_EQ(pose.pu32_maplist, au32Map);
    EXPECT_EQ(pose.pHier, &m_skel.hier);
    // An all-zero rest rotation is the unit rotation.
    EXPECT_EQ(pose.pTransformData[0].quat.fW, 1.0f);
    // Exact equality: a rest rotation that is not all zero is taken over as it stands, without
    // being normalised again.
    EXPECT_EQ(pose.pTransformData[1].quat.fX, 0.128653f);
    EXPECT_EQ(pose.pTransformData[1].trans.fY, 3.62109f);

    // The skeleton's map picks the node whose rest transform fills each slot.
    m_skel.map[0] = 2;
    tPose other{};
    other.pu32_maplist = au32Map;
    // With a null map argument the pose keeps the map it already had. Slot 0 now reads node 2
    // through the skeleton's map, so its z is 3 and not node 0's.
    ASSERT_EQ(Pose_InitPose(&other, &m_skel.hier, nullptr), &other);
    EXPECT_EQ(other.pu32_maplist, au32Map);
    EXPECT_EQ(other.pTransformData[0].trans.fZ, 3.0f);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(other.pTransformData) % 16, 0u);
}

TEST_F(PoseTest, MapEntriesPastTheNodesAreRefused)
{
    tPose pose{};
    // Three nodes allow the entries 0 to 2, so 3 is the first value out of range.
    m_skel.map[2] = 3;
    EXPECT_EQ(Pose_InitPose(&pose, &m_skel.hier, nullptr), nullptr);
    // The refusal leaves the transform pointer null, so no half-built pose remains.
    EXPECT_EQ(pose.pTransformData, nullptr);

    m_skel.map[2] = 2;
    // The skeleton's map is valid again, so this refusal comes from the caller's map, whose entry
    // 5 is out of range.
    uint32_t au32Map[3] = {0, 5, 2};
    EXPECT_EQ(Pose_InitPose(&pose, &m_skel.hier, au32Map), nullptr);

    // A map with two entries cannot cover three nodes, even though both entries are valid.
    m_skel.hier.maplist_length = 2;
    EXPECT_EQ(Pose_InitPose(&pose, &m_skel.hier, nullptr), nullptr);
}

TEST_F(PoseTest, AFullHeapIsRefused)
{
    // Three transforms of eight floats need 96 bytes, more than the 64 given here.
    AnimTest_Heap tiny(&AnimationMemory_pMemHeapInGame, 64);
    tPose pose{};
    EXPECT_EQ(Pose_InitPose(&pose, &m_skel.hier, nullptr), nullptr);
}

// ---- Rotation interpolation and blending ----

// Exact spherical interpolation along the shorter arc, in double precision.
Vector4_structVector Slerp(Vector4_structVector a, Vector4_structVector b, double t)
{
    double d =
        double(a.fX) * b.fX + double(a.fY) * b.fY + double(a.fZ) * b.fZ + double(a.fW) * b.fW;
    double s = 1.0;
    // A quaternion and its negative are the same rotation. A negative dot product means b lies on
    // the far side, so its sign is flipped to take the shorter way round.
    if (d < 0.0)
    {
        d = -d;
        s = -1.0;
    }
    // Rounding can push the dot product of two equal rotations just above 1, where acos gives NaN.
    d = d > 1.0 ? 1.0 : d;
    const double theta = std::acos(d);
    double wa = 1.0 - t;
    double wb = t;
    // For almost equal rotations sin(theta) approaches zero and the division would break down, so
    // the linear weights stay. Otherwise, with theta 0.25 and t 0.5, both weights are sin(0.125) /
    // sin(0.25), about 0.504.
    if (theta > 1e-9)
    {
        wa = std::sin((1.0 - t) * theta) / std::sin(theta);
        wb = std::sin(t * theta) / std::sin(theta);
    }
    wb *= s;
    return {float(wa * a.fX + wb * b.fX), float(wa * a.fY + wb * b.fY),
            float(wa * a.fZ + wb * b.fZ), float(wa * a.fW + wb * b.fW)};
}

TEST(RotationInterpolation, WithinOneThousandthOfExactSlerp)
{
    const Vector4_structVector aPairs[][2] = {
        {AnimTest_AxisAngle(0, 0, 1, 0.0f), AnimTest_AxisAngle(0, 0, 1, 0.5f)},
        {AnimTest_AxisAngle(1, 0, 0, 0.3f), AnimTest_AxisAngle(0, 1, 0, 1.2f)},
        {AnimTest_AxisAngle(1, 2, 3, -2.0f), AnimTest_AxisAngle(-1, 0.5f, 2, 2.5f)},
        {AnimTest_AxisAngle(0, 1, 1, 3.0f), AnimTest_AxisAngle(0, 1, 1, -3.0f)},        // across
        {AnimTest_AxisAngle(1, 1, 0, 0.1f), AnimTest_AxisAngle(1, 1, 0.01f, 0.1005f)},  // close
        {AnimTest_AxisAngle(0.2f, -1, 0.4f, 1.0f), AnimTest_AxisAngle(0.9f, 0.1f, -0.3f, 2.9f)},
    };
    for (const auto& pair : aPairs)
    {
        for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        {
            Vector4_structVector got;
            Pose_InterpolateRotation(&got, &pair[0], &pair[1], t);
            const Vector4_structVector want = Slerp(pair[0], pair[1], t);
            EXPECT_NEAR(got.fX, want.fX, 1e-3f) << t;
            EXPECT_NEAR(got.fY, want.fY, 1e-3f) << t;
            EXPECT_NEAR(got.fZ, want.fZ, 1e-3f) << t;
            EXPECT_NEAR(got.fW, want.fW, 1e-3f) << t;
            // The length is held to 1e-5, much tighter than the components: the result may stray
            // slightly along the arc but must remain a unit rotation.
            EXPECT_NEAR(got.fX * got.fX + got.fY * got.fY + got.fZ * got.fZ + got.fW * got.fW, 1.0f,
                        1e-5f);
        }
    }
}

TEST(RotationInterpolation, TakesTheShortArcAcrossHemispheres)
{
    // 170 degrees and -170 degrees about z are 20 degrees apart through 180, not 340 through 0.
    const float kDeg = 3.14159265f / 180.0f;
    const Vector4_structVector a = AnimTest_AxisAngle(0, 0, 1, 170 * kDeg);
    const Vector4_structVector b = AnimTest_AxisAngle(0, 0, 1, -170 * kDeg);
    // The half angles are 85 and -85 degrees, so the dot product is cos(170), about -0.985.
    // Without a negative value the test would not reach the sign flip.
    ASSERT_LT(a.fX * b.fX + a.fY * b.fY + a.fZ * b.fZ + a.fW * b.fW, 0.0f);
    Vector4_structVector mid;
    Pose_InterpolateRotation(&mid, &a, &b, 0.5f);
    // The halfway rotation is 180 degrees about z: (0, 0, 1, 0) in a's hemisphere.
    EXPECT_NEAR(mid.fZ, 1.0f, 1e-4f);
    EXPECT_NEAR(mid.fW, 0.0f, 1e-4f);
}

// Two source poses and one output on plain arrays, with no heap or skeleton. Slot i of B holds
// node i + 1 of the varied pose, which is why four nodes are built for three slots.
class BlendTest : public ::testing::Test
{
protected:
    BlendTest()
    {
        for (int i = 0; i < 3; ++i)
        {
            m_a[i] = VariedPose(4)[i];
            m_b[i] = VariedPose(4)[i + 1];
        }
        // The same x, y and z with the opposite w: a different rotation that a comparison of only
        // the first three components takes for equal.
        m_b[2].quat = {m_a[2].quat.fX, m_a[2].quat.fY, m_a[2].quat.fZ, -m_a[2].quat.fW};
        Init(&m_poseA, m_a);
        Init(&m_poseB, m_b);
        Init(&m_poseOut, m_out);
    }
    static void Init(tPose* p, Pose_TransformData* t)
    {
        p->pTransformData = t;
        p->u32_num_nodes = 3;
    }
    alignas(16) Pose_TransformData m_a[3];
    alignas(16) Pose_TransformData m_b[3];
    alignas(16) Pose_TransformData m_out[3] = {};
    tPose m_poseA{}, m_poseB{}, m_poseOut{};
};

TEST_F(BlendTest, FactorsZeroAndOneGiveTheSources)
{
    for (float f : {0.0f, 1.0f})
    {
        Pose_BlendPose(&m_poseOut, &m_poseA, &m_poseB, f);
        const Pose_TransformData* want = f == 0.0f ? m_a : m_b;
        // Stops before node 2, whose rotations agree in x, y and z and so are not interpolated;
        // the next test covers it.
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_NEAR(m_out[i].quat.fX, want[i].quat.fX, 1e-6f);
            EXPECT_NEAR(m_out[i].quat.fY, want[i].quat.fY, 1e-6f);
            EXPECT_NEAR(m_out[i].quat.fZ, want[i].quat.fZ, 1e-6f);
            EXPECT_NEAR(m_out[i].quat.fW, want[i].quat.fW, 1e-6f);
            EXPECT_EQ(m_out[i].trans.fX, want[i].trans.fX);
            EXPECT_EQ(m_out[i].trans.fZ, want[i].trans.fZ);
        }
    }
}

TEST_F(BlendTest, EqualRotationsAreCopiedAndTranslationsLinear)
{
    Pose_BlendPose(&m_poseOut, &m_poseA, &m_poseB, 0.25f);
    // Node 2's rotations agree in x, y and z: the second is copied whole, even its w.
    EXPECT_EQ(std::memcmp(&m_out[2].quat, &m_b[2].quat, sizeof(Vector4_structVector)), 0);
    // The heights are 1.05 and 1.10, so a quarter of the way is 1.0625.
    EXPECT_FLOAT_EQ(m_out[1].trans.fY, m_a[1].trans.fY + (m_b[1].trans.fY - m_a[1].trans.fY) / 4);

    tPose copy{};
    alignas(16) Pose_TransformData t[3] = {};
    Init(&copy, t);
    Pose_Copy(&copy, &m_poseA);
    // Compares whole transforms, so the copy has to carry the pad along with rotation and
    // translation.
    EXPECT_EQ(std::memcmp(t, m_a, sizeof(t)), 0);
}

}  // namespace
