// The sample disc's animations: the skeleton, the generated figures (cycle rates, first steps,
// throws, catches, dives, jumps, deliveries, swings, the bat in the hands), decoding within
// tolerance, mirroring as a reflection, and the memory budgets they must fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AnimCodecTestKit.h"
#include "AnimTestKit.h"
#include "src/anim/AnimCtrl.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/Pose.h"
#include "src/anim/Hier.h"
#include "src/anim/MotionTables.h"
#include "src/anim/PlayerSkeleton.h"
#include "src/anim/ResourceBuffer.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/util/Reloc.h"
#include "tools/mkdisc/anim/AnimContent.h"

namespace
{

constexpr int kN = PLAYERSKELETON_NUM_NODES;
constexpr int kThrowIndex = 33, kXferIndex = 34, kGatherIndex = 25;

// The player skeleton as the game sets it up: the table's nodes, an identity map, a stack.
struct PlayerHier
{
    PlayerHier()
    {
        for (int i = 0; i < kN; ++i)
        {
            tHierarchyNode& n = nodes[i];
            n = tHierarchyNode{};
            n.u32_UID = static_cast<uint32_t>(i);
            n.u32_type = PlayerSkeleton_aNodes[i].u32Flags;
            n.restTranslation = PlayerSkeleton_aNodes[i].restTranslation;
            n.restOrientation = PlayerSkeleton_aNodes[i].restOrientation;
            map[i] = static_cast<uint8_t>(i);
        }
        stack.pMstack_stack = stackBytes.data();
        stack.u32MaxStackDepth = kN;
        stack.u32Mstack_stack_depth = kN;
        stack.pMstack_context = stackBytes.data();
        hier.pMStack = &stack;
        hier.maplist_length = kN;
        hier.maplist = map.data();
        hier.num_nodes = kN;
        hier.nodes = nodes.data();
        hier.fScale = 1;
    }
    // World positions of a pose.
    std::array<Vector3_tVector, kN> Positions(Pose_TransformData* pose)
    {
        alignas(16) std::array<Matrix4x4_tMatrix, kN> m{};
        EXPECT_TRUE(Hier_EvaluateHierarchy(&hier, nullptr, m.data(), pose, nullptr));
        std::array<Vector3_tVector, kN> p{};
        for (int i = 0; i < kN; ++i)
        {
            Matrix4x4_GetTranslation(&p[i], &m[i]);
        }
        return p;
    }
    Vector3_tVector PointOf(Pose_TransformData* pose, int iNode, Vector3_tVector local)
    {
        alignas(16) std::array<Matrix4x4_tMatrix, kN> m{};
        EXPECT_TRUE(Hier_EvaluateHierarchy(&hier, nullptr, m.data(), pose, nullptr));
        Vector3_tVector out;
        Matrix4x4_TransformVector3(&out, &m[iNode], &local);
        return out;
    }
    std::array<tHierarchyNode, kN> nodes{};
    std::array<uint8_t, kN> map{};
    std::array<int8_t, kN> stackBytes{};
    _Mstack_tMStack stack{};
    tHierarchy hier{};
};

double Dist(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return std::sqrt(double(a.fX - b.fX) * (a.fX - b.fX) + double(a.fY - b.fY) * (a.fY - b.fY) +
                     double(a.fZ - b.fZ) * (a.fZ - b.fZ));
}

Vector3_tVector V(const MkRig_tV3& v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

double AngleDegrees(const Vector4_structVector& a, const MkRig_tQ& b)
{
    const double la = std::sqrt(double(a.fX) * a.fX + double(a.fY) * a.fY + double(a.fZ) * a.fZ +
                                double(a.fW) * a.fW);
    const double d = std::fabs(a.fX * b.x + a.fY * b.y + a.fZ * b.z + a.fW * b.w) / la;
    return 2.0 * std::acos(std::min(1.0, d)) * 180.0 / 3.14159265358979;
}

// A decoded channel's value at a unit time, interpolated as the runtime does.
template <typename TChannel>
int Interval(const TChannel* c, float t, float* pTween)
{
    const float* k = c->channel_data.p_keys.get();
    const int n = c->channel_data.s32_NumKeys;
    int i = 0;
    while (i + 2 < n && k[i + 1] < t)
    {
        ++i;
    }
    *pTween = std::clamp((t - k[i]) / (k[i + 1] - k[i]), 0.0f, 1.0f);
    return i;
}
Vector4_structVector QuatAt(const _CHANNEL_QUAT* c, float t)
{
    float w;
    const int i = Interval(c, t, &w);
    Vector4_structVector q;
    Pose_InterpolateRotation(&q, &c->keyvalues.get()[i], &c->keyvalues.get()[i + 1], w);
    return q;
}
Vector3_tVector TransAt(const _CHANNEL_TRANS* c, float t)
{
    float w;
    const int i = Interval(c, t, &w);
    const Vector3_tVector& a = c->keyvalues.get()[i];
    const Vector3_tVector& b = c->keyvalues.get()[i + 1];
    return {a.fX + (b.fX - a.fX) * w, a.fY + (b.fY - a.fY) * w, a.fZ + (b.fZ - a.fZ) * w};
}

// The pose of decoded data at a frame: the rest pose with every channel's value written over
// it. A mirrored pose takes the rest translations of the mirror nodes with x negated.
void PoseAt(const _ANIMDATA& a, int iFrame, Pose_TransformData* pose, bool bMirrored)
{
    for (int i = 0; i < kN; ++i)
    {
        const PlayerSkeleton_tNode& n = PlayerSkeleton_aNodes[i];
        pose[i].quat = n.restOrientation;
        if (i == 0)
        {
            pose[i].quat = {0, 0, 0, 1};
        }
        pose[i].trans = n.restTranslation;
        if (bMirrored && i >= 2)
        {
            pose[i].trans = PlayerSkeleton_aNodes[mirroredmaplist[i]].restTranslation;
            pose[i].trans.fX = -pose[i].trans.fX;
        }
    }
    const float t = static_cast<float>(iFrame) / (a.u32_num_frames - 1);
    for (uint32_t c = 0; c < a.p_dynamic_channels_quat->u32_NumChannels; ++c)
    {
        const _CHANNEL_QUAT* ch = CodecTest_Quat(&a, c);
        if (ch->channel_data.u32_anim_node_index < kN)
        {
            pose[ch->channel_data.u32_anim_node_index].quat = QuatAt(ch, t);
        }
    }
    const _CHANNEL_LIST_TRANS* tl = a.p_dynamic_channels_trans;
    for (uint32_t c = 0; tl != nullptr && c < tl->u32_NumChannels; ++c)
    {
        const _CHANNEL_TRANS* ch = CodecTest_Trans(&a, c);
        if (ch->channel_data.u32_anim_node_index < kN)
        {
            pose[ch->channel_data.u32_anim_node_index].trans = TransAt(ch, t);
        }
    }
}

// The frame at which a special frame first turns on, -1 when it never does.
int SpecialFrame(const _ANIMDATA& a, int iIndex)
{
    const float t =
        AnimData_f32SpecialFrameKeyTrue(&a, SpecialFrames_au32SpecialFramesHashes[iIndex]);
    return t < 0 ? -1 : static_cast<int>(std::lround(t * (a.u32_num_frames - 1)));
}

MkMot_eArch ArchOf(int iAnim)
{
    return MkMot_aRows[static_cast<size_t>(_aanimspec[static_cast<size_t>(iAnim)].iMotion)].eArch;
}

int AnimByName(const char* psz)
{
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        if (std::strcmp(_aanimspec[static_cast<size_t>(i)].strName, psz) == 0)
        {
            return i;
        }
    }
    ADD_FAILURE() << "no animation " << psz;
    return 0;
}

class AnimContentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pContent = MkAnim_SampleContent();
    }
    void SetUp() override
    {
        ASSERT_NE(s_pContent, nullptr);
        ASSERT_TRUE(dec.Tables(s_pContent->encoded.au32Histogram));
        dec.Codebooks(
            std::vector<std::vector<uint32_t>>(s_pContent->encoded.aGlobalCodebooks.begin(),
                                               s_pContent->encoded.aGlobalCodebooks.end()));
    }
    // Decodes body animation i (or bat animation i with bBat) into the decoder's buffer.
    _ANIMDATA Decode(int i, bool bBat = false)
    {
        _ANIMDATA a{};
        const size_t k = static_cast<size_t>(bBat ? MKANIM_BODY_ANIMS + i : i);
        EXPECT_TRUE(dec.Decode(s_pContent->encoded.aBlocks[k], &a)) << i;
        return a;
    }
    static const MkAnim_tContent* s_pContent;
    CodecTest_Decoder dec;
    PlayerHier player;
};
const MkAnim_tContent* AnimContentTest::s_pContent = nullptr;

}  // namespace

TEST(AnimSkeletonTest, RestPoseIsAStandingPlayerSymmetricLeftToRight)
{
    PlayerHier h;
    std::array<Pose_TransformData, kN> pose{};
    for (int i = 0; i < kN; ++i)
    {
        pose[i].quat =
            i == 0 ? Vector4_structVector{0, 0, 0, 1} : PlayerSkeleton_aNodes[i].restOrientation;
        pose[i].trans = PlayerSkeleton_aNodes[i].restTranslation;
    }
    const auto p = h.Positions(pose.data());
    // On the ground, 6 ft 1 in: the head joint sits about 7 in below the top of the head.
    EXPECT_NEAR(p[PLAYERSKELETON_L_FOOT_LOC].fZ, 0.0, 1e-4);
    EXPECT_NEAR(p[PLAYERSKELETON_R_FOOT_LOC].fZ, 0.0, 1e-4);
    EXPECT_NEAR(p[PLAYERSKELETON_HEAD].fZ + 0.58, 6.0 + 1.0 / 12, 0.05);
    EXPECT_NEAR(p[PLAYERSKELETON_L_HUMERUS].fZ, 4.93, 0.05);  // shoulder height
    EXPECT_NEAR(p[PLAYERSKELETON_L_HAND].fZ, 2.93, 0.1);      // wrist height, arms down
    // Left on +y; every right node the reflection of its left one.
    EXPECT_GT(p[PLAYERSKELETON_L_HUMERUS].fY, 0.5f);
    for (int i = 0; i < kN; ++i)
    {
        const int m = static_cast<int>(mirroredmaplist[i]);
        if (i == PLAYERSKELETON_L_GLOVE_BALL_REGISTRATION ||
            i == PLAYERSKELETON_R_HAND_BALL_REGISTRATION)
        {
            continue;  // the glove's pocket lies further out than the bare hand's ball
        }
        EXPECT_NEAR(p[m].fX, p[i].fX, 1e-4) << i;
        EXPECT_NEAR(p[m].fY, -p[i].fY, 1e-4) << i;
        EXPECT_NEAR(p[m].fZ, p[i].fZ, 1e-4) << i;
        if (m != i && m != PLAYERSKELETON_R_HAND_BALL_REGISTRATION)
        {
            EXPECT_EQ(PlayerSkeleton_aNodes[m].restTranslation.fX,
                      -PlayerSkeleton_aNodes[i].restTranslation.fX);
            EXPECT_EQ(PlayerSkeleton_aNodes[m].restOrientation.fY,
                      -PlayerSkeleton_aNodes[i].restOrientation.fY);
        }
    }
    // The reduced skeleton walks the same nodes but skips the finger joints past the first.
    EXPECT_EQ(PlayerSkeleton_au32LowFlags[22], 0u);
    EXPECT_EQ(PlayerSkeleton_au32LowFlags[35], 4u);
    EXPECT_EQ(PlayerSkeleton_au32LowFlags[43], 2u);
}

TEST(AnimSkeletonTest, GeneratorKinematicsMatchTheSkeletonEvaluation)
{
    PlayerHier h;
    for (const char* psz : {"fshubwthrow45", "bsswing_zone7", "fndive_forward", "pw3quarter"})
    {
        const MkMot_tPerformance perf = MkMot_Perform(AnimByName(psz));
        for (size_t f = 0; f < perf.frames.size(); f += 7)
        {
            const MkRig_tPose pose = MkRig_Solve(perf.frames[f]);
            const MkRig_tWorld w = MkRig_Evaluate(pose);
            std::array<Pose_TransformData, kN> t{};
            for (int i = 0; i < kN; ++i)
            {
                const MkRig_tQ& q = pose.aLocal[i];
                t[i].quat = {float(q.x), float(q.y), float(q.z), float(q.w)};
                t[i].trans =
                    i == 0 ? V(pose.vPlace)
                           : (i == 1 ? V(pose.vRoot) : PlayerSkeleton_aNodes[i].restTranslation);
            }
            const auto p = h.Positions(t.data());
            for (int i = 0; i < kN; ++i)
            {
                ASSERT_LT(Dist(p[i], V(w.aPos[i])), 2e-3) << psz << " frame " << f << " node " << i;
            }
        }
    }
}

TEST_F(AnimContentTest, ListsHoldThePermanentAnimationsAndRelocate)
{
    struct Case
    {
        const std::vector<uint8_t>* pFile;
        uint32_t uCount, uResident;
    };
    for (const Case& c :
         {Case{&s_pContent->bodyList, 1637, 1280}, Case{&s_pContent->batList, 298, 298}})
    {
        std::vector<uint8_t> file = *c.pFile;
        uint8_t* data =
            Bin2XML_SwizzleData(file.data(), static_cast<uint32_t>(file.size()), 0, "list");
        ASSERT_NE(data, nullptr);
        uint32_t count;
        std::memcpy(&count, data + 4, 4);
        EXPECT_EQ(count, c.uCount);
        uint32_t resident = 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            uint32_t at;
            std::memcpy(&at, data + 8 + 4 * i, 4);
            if (at == 0)
            {
                EXPECT_TRUE(MkAnim_IsOnDemand(static_cast<int>(i)));
                continue;
            }
            ++resident;
            ASSERT_LT(at + MKANIM_RECORD_BYTES, file.size());
            uint32_t block, id, bytes;
            std::memcpy(&id, &file[at], 4);
            std::memcpy(&bytes, &file[at + 28], 4);
            std::memcpy(&block, &file[at + 52], 4);
            EXPECT_EQ(id, i);
            ASSERT_LE(block + bytes, file.size());
            _ANIMDATA rec{};
            EXPECT_NE(
                AnimDataCA_InitializePrependedAnimData(
                    &rec, reinterpret_cast<const CAFile_tAnimationHeader*>(&file[block]), bytes),
                nullptr);
        }
        EXPECT_EQ(resident, c.uResident);
    }
    EXPECT_EQ(s_pContent->onDemandFiles.size(), 357u);
}

// Every animation decodes, and every channel stays within 0.5 degrees and 0.01 ft of the
// generated motion at every frame.
TEST_F(AnimContentTest, EveryAnimationDecodesWithinTolerance)
{
    double worstDeg = 0, worstFeet = 0;
    for (int i = 0; i < MKANIM_BODY_ANIMS + MKANIM_BAT_ANIMS; ++i)
    {
        const bool bBat = i >= MKANIM_BODY_ANIMS;
        const int id = bBat ? i - MKANIM_BODY_ANIMS : i;
        const _ANIMDATA a = Decode(id, bBat);
        ASSERT_NE(a.p_dynamic_channels_quat, nullptr) << i;
        ASSERT_TRUE(AnimData_bChannelsAreValid(&a)) << i;
        // The reference: the body's solved pose, or the bat in the body's hands.
        const MkMot_tPerformance* pPerf = nullptr;
        if (bBat)
        {
            for (int b = 0; id > 0 && b < MKANIM_BODY_ANIMS && pPerf == nullptr; ++b)
            {
                if (_aanimspec[static_cast<size_t>(b)].iBatAnim == id)
                {
                    pPerf = &s_pContent->body[static_cast<size_t>(b)];
                }
            }
            if (pPerf == nullptr)
            {
                continue;  // the bat's bind pose
            }
        }
        else
        {
            pPerf = &s_pContent->body[static_cast<size_t>(i)];
        }
        ASSERT_EQ(a.u32_num_frames, pPerf->u16Frames);
        const std::vector<MkRig_tPose> poses = MkAnim_Poses(*pPerf);
        for (int f = 0; f < pPerf->u16Frames; ++f)
        {
            const float t = static_cast<float>(f) / (a.u32_num_frames - 1);
            const MkRig_tFrame& fr = pPerf->frames[static_cast<size_t>(f)];
            const MkRig_tPose& pose = poses[static_cast<size_t>(f)];
            for (uint32_t c = 0; c < a.p_dynamic_channels_quat->u32_NumChannels; ++c)
            {
                const _CHANNEL_QUAT* ch = CodecTest_Quat(&a, c);
                const uint32_t node = ch->channel_data.u32_anim_node_index;
                MkRig_tQ want = pose.aLocal[node];
                if (bBat)
                {
                    want = node == 0 ? MkRig_AxisAngle({0, 0, 1}, fr.fHeading)
                                     : MkAnim_BatRotation(pPerf->bat[static_cast<size_t>(f)]);
                }
                const double deg = AngleDegrees(QuatAt(ch, t), want);
                EXPECT_LE(deg, 0.5) << "animation " << i << " frame " << f << " node " << node;
                if (deg > 0.5)
                {
                    return;
                }
                worstDeg = std::max(worstDeg, deg);
            }
            for (uint32_t c = 0; c < a.p_dynamic_channels_trans->u32_NumChannels; ++c)
            {
                const _CHANNEL_TRANS* ch = CodecTest_Trans(&a, c);
                const uint32_t node = ch->channel_data.u32_anim_node_index;
                MkRig_tV3 want = node == 0 ? pose.vPlace : pose.vRoot;
                if (bBat && node == 1)
                {
                    want = pPerf->bat[static_cast<size_t>(f)].vKnob;
                }
                if (id == 0 && !bBat)
                {
                    const Vector3_tVector& r = PlayerSkeleton_aNodes[node].restTranslation;
                    want = {r.fX, r.fY, r.fZ};
                }
                worstFeet = std::max(worstFeet, Dist(TransAt(ch, t), V(want)));
            }
        }
    }
    EXPECT_LE(worstDeg, 0.5);
    EXPECT_LE(worstFeet, 0.01);
}

// Cycles move their top node at the rates the timing model predicts with, feet planting with
// the emitters; first steps end at the cycle's rate, stops start at it and end at rest.
TEST_F(AnimContentTest, LocomotionMovesAtTheNamedRates)
{
    struct Case
    {
        const char* pszName;
        double fRate;  // ft per frame
    };
    const Case cycles[] = {{"fnruncyclefast", 0.4435},  {"fnruncycle", 0.4468},
                           {"fjjogcycle_fast", 0.2988}, {"fjjogcycle", 0.1388},
                           {"fwwalkcycle", 0.08},       {"fwwalkcyclefast", 0.08}};
    std::array<Pose_TransformData, kN> pose{};
    for (const Case& c : cycles)
    {
        const _ANIMDATA a = Decode(AnimByName(c.pszName));
        EXPECT_EQ(a.u32Flags & ANIMDATA_FLAG_LOOP, ANIMDATA_FLAG_LOOP) << c.pszName;
        PoseAt(a, 0, pose.data(), false);
        const Vector3_tVector p0 = pose[0].trans;
        PoseAt(a, static_cast<int>(a.u32_num_frames) - 1, pose.data(), false);
        EXPECT_NEAR((pose[0].trans.fX - p0.fX) / (a.u32_num_frames - 1), c.fRate, 1e-3)
            << c.pszName;
        EXPECT_NEAR(pose[0].trans.fY, 0.0, 0.01) << c.pszName;
        EXPECT_GE(SpecialFrame(a, 12), 0) << c.pszName;  // EMITTER09, the left foot
        EXPECT_GE(SpecialFrame(a, 13), 0) << c.pszName;  // EMITTER10, the right foot
    }
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        const MkMot_eArch arch = ArchOf(i);
        if (arch != MKMOT_START && arch != MKMOT_STOP && arch != MKMOT_TURN)
        {
            continue;
        }
        const _ANIMDATA a = Decode(i);
        // The walked batter's jog to a stand carries him the 8 ft onto first.
        const bool bOntoFirst =
            std::strcmp(_aanimspec[static_cast<size_t>(i)].strName, "rjdeceltostand") == 0;
        EXPECT_GE(a.length, 0.4f) << _aanimspec[static_cast<size_t>(i)].strName;
        // The run past first runs on through the bag before it brakes.
        const bool bPastFirst =
            std::strcmp(_aanimspec[static_cast<size_t>(i)].strName, "rnstomponfirst1") == 0;
        EXPECT_LE(a.length, bOntoFirst ? 1.1f : (bPastFirst ? 1.2f : 0.6f))
            << _aanimspec[static_cast<size_t>(i)].strName;
        if (bOntoFirst)
        {
            PoseAt(a, 0, pose.data(), false);
            const Vector3_tVector from = pose[0].trans;
            PoseAt(a, static_cast<int>(a.u32_num_frames) - 1, pose.data(), false);
            EXPECT_NEAR(Dist(pose[0].trans, from), 89.375 - 81.392, 0.3);
        }
        if (arch == MKMOT_TURN)
        {
            continue;
        }
        const int last = static_cast<int>(a.u32_num_frames) - 1;
        const double rate = s_pContent->body[static_cast<size_t>(i)].figures.fCycleSpeed;
        PoseAt(a, arch == MKMOT_START ? last - 1 : 0, pose.data(), false);
        const Vector3_tVector pa = pose[0].trans;
        PoseAt(a, arch == MKMOT_START ? last : 1, pose.data(), false);
        const double v = Dist(pose[0].trans, pa);
        SCOPED_TRACE(_aanimspec[static_cast<size_t>(i)].strName);
        if (arch == MKMOT_START)
        {
            EXPECT_GE(a.length, 0.4f);
            EXPECT_LE(a.length, 0.6f);
            EXPECT_NEAR(v, rate, rate * 0.1);
        }
        else if (std::strstr(_aanimspec[static_cast<size_t>(i)].strName, "to") == nullptr ||
                 std::strstr(_aanimspec[static_cast<size_t>(i)].strName, "stand") != nullptr)
        {
            EXPECT_NEAR(v, rate, rate * 0.1);
            PoseAt(a, last - 1, pose.data(), false);
            const Vector3_tVector pb = pose[0].trans;
            PoseAt(a, last, pose.data(), false);
            EXPECT_LT(Dist(pose[0].trans, pb), 0.02);  // at rest
        }
    }
}

// Named directions turn the way the fielding and running code picks them: "n45" to the left
// (counter-clockwise, the target's side when it lies 45 degrees left), a bare "45" to the right,
// "turnl"/"turnr" left and right; a runner leading off first turns right toward second.
TEST_F(AnimContentTest, NamedDirectionsTurnTheWayTheyArePicked)
{
    struct Case
    {
        const char* pszName;
        double fDegrees;  // final heading
    };
    const Case cases[] = {{"fsfirstmoven45_2", 45},   {"fsfirstmove45_2", -45},
                          {"fsfirstmoven135_2", 135}, {"fsfirstmove90_2", -90},
                          {"fncoverturnl90", 90},     {"fncoverturnr90", -90},
                          {"fncoverturnr180", 180},   {"rlturnr90run", -90},
                          {"fshubwthrown90", 90},     {"fshubwthrow90", -90}};
    for (const Case& c : cases)
    {
        const auto& frames = s_pContent->body[static_cast<size_t>(AnimByName(c.pszName))].frames;
        ASSERT_FALSE(frames.empty()) << c.pszName;
        const double fEnd = frames.back().fHeading * 180.0 / 3.14159265358979;
        EXPECT_NEAR(std::remainder(fEnd - c.fDegrees, 360.0), 0.0, 1.0) << c.pszName;
    }
}

// The double-play pivot's gathers carry him 5 ft straight on by the catch frame, from his spot
// 6 ft short of second onto the bag, whichever way he turns for the ball.
TEST_F(AnimContentTest, DoublePlayPivotsStepOntoTheBag)
{
    for (const char* pszName :
         {"fffdb2ndcatch0_r", "fffdb2ndcatchn90_r", "fffdb2ndcatch180j_r", "fffdbsscatchn45_l"})
    {
        const MkMot_tPerformance& perf = s_pContent->body[static_cast<size_t>(AnimByName(pszName))];
        const MkRig_tV3 at = perf.frames[static_cast<size_t>(perf.figures.iGatherFrame)].vPlace;
        EXPECT_NEAR(at.x, MKMOT_PIVOT_STEP, 0.05) << pszName;
        EXPECT_NEAR(at.y, 0.0, 0.05) << pszName;
        EXPECT_NEAR(perf.frames.back().vPlace.x, MKMOT_PIVOT_STEP, 0.05) << pszName;
    }
}

// The plain catches taken on the run carry the fielder on toward the ball at a sprinter's pace
// easing off, some feet by the catch frame and no farther than he would run; the plain catches
// made standing still do not move him.
TEST_F(AnimContentTest, PlainCatchesOnTheRunCarryTheFielderOn)
{
    for (const char* pszName : {"fngrbackhi_lc", "fngrforemd_lc", "fngrstrlo_lc"})
    {
        const MkMot_tPerformance& perf = s_pContent->body[static_cast<size_t>(AnimByName(pszName))];
        const int g = perf.figures.iGatherFrame;
        const MkRig_tV3 at = perf.frames[static_cast<size_t>(g)].vPlace;
        EXPECT_NEAR((perf.frames[1].vPlace.x - perf.frames[0].vPlace.x) * 60.0,
                    MKMOT_RUN_THROUGH_SPEED, 0.5)
            << pszName;
        EXPECT_GT(at.x, 3.0) << pszName;
        EXPECT_LT(at.x, MKMOT_RUN_THROUGH_SPEED * g / 60.0) << pszName;
        EXPECT_NEAR(at.y, 0.0, 0.05) << pszName;
        EXPECT_GT(perf.figures.vGlove.x, at.x) << pszName;
    }
    for (const char* pszName : {"fnwoballstrcatchmd", "fswoballtopickup_1"})
    {
        const MkMot_tPerformance& perf = s_pContent->body[static_cast<size_t>(AnimByName(pszName))];
        EXPECT_NEAR(perf.frames.back().vPlace.x, 0.0, 0.05) << pszName;
        EXPECT_NEAR(perf.frames.back().vPlace.y, 0.0, 0.05) << pszName;
    }
}

// A base hit's run-out: still through the swing, then an even acceleration down the line to the
// run's pace, which it reaches on its last frame where the run cycle takes over with its stride
// in phase (the run-out's end, from either box, lies whole strides short of where the run past
// first starts). The run past first keeps that pace to the bag and then brakes to a stop.
TEST_F(AnimContentTest, ABaseHitRunsOutToTheRunsPaceAndOnThroughFirst)
{
    constexpr double kRunPace = 0.4468 * 60;  // ft/s, the run cycle's at speed 1
    for (const char* pszName : {"bsbasehit01_r", "bsbasehit02_r", "bsbasehit01_l"})
    {
        SCOPED_TRACE(pszName);
        const auto& frames = s_pContent->body[static_cast<size_t>(AnimByName(pszName))].frames;
        const size_t last = frames.size() - 1;
        const bool bLeft = std::strstr(pszName, "_l") != nullptr;
        EXPECT_NEAR(frames[MKMOT_SWING_CONTACT_FRAME].vPlace.x, 0.0, 1e-6);
        size_t first = 0;
        while (first < last && MkRig_Length(frames[first + 1].vPlace) < 1e-6)
        {
            ++first;
        }
        const double fPace = MkRig_Length(frames[last].vPlace - frames[last - 1].vPlace) * 60;
        const double fHalf = MkRig_Length(frames[(first + last) / 2 + 1].vPlace -
                                          frames[(first + last) / 2].vPlace) *
                             60;
        EXPECT_NEAR(fPace, kRunPace, kRunPace * 0.02);
        EXPECT_NEAR(fHalf, kRunPace / 2, kRunPace * 0.03);  // even acceleration
        const double fSeconds = static_cast<double>(last - first) / 60;
        EXPECT_GT(fSeconds, 1.2);
        EXPECT_LT(fSeconds, 1.8);
        const double fFrom = bLeft ? MKMOT_BOX_X_LEFT : MKMOT_BOX_X_RIGHT;
        EXPECT_NEAR(MkRig_Length(frames[last].vPlace), MKMOT_RUN_OUT_TO - fFrom, 0.05);
        const double fStrides = (81.0 - MKMOT_RUN_OUT_TO) / (0.4468 * 27);
        EXPECT_NEAR(fStrides, std::round(fStrides), 0.01);
        EXPECT_NEAR(frames[last].fHeading * 180 / 3.14159265358979, bLeft ? 130.0 : 40.0, 0.5);
    }
    const _ANIMDATA a = Decode(AnimByName("rnstomponfirst1"));
    const auto& frames =
        s_pContent->body[static_cast<size_t>(AnimByName("rnstomponfirst1"))].frames;
    const int touch = SpecialFrame(a, 1);  // BASESTOMP
    ASSERT_GT(touch, 0);
    EXPECT_NEAR(frames[static_cast<size_t>(touch)].vPlace.x, MKMOT_RUN_PAST_TO_BAG, 0.5);
    EXPECT_NEAR((frames[static_cast<size_t>(touch)].vPlace.x -
                 frames[static_cast<size_t>(touch) - 1].vPlace.x) *
                    60,
                kRunPace, kRunPace * 0.02);
    EXPECT_NEAR(static_cast<double>(frames.size() - 1 - static_cast<size_t>(touch)) / 60,
                MKMOT_RUN_PAST_BRAKE_SECONDS, 0.02);
    EXPECT_LT(frames.back().vPlace.x - frames[frames.size() - 2].vPlace.x, 0.02);
}

// Catches at a base put the glove in their zone: rows high (1-3) to low (7-9), columns across
// the body, as the first baseman's search for a throw's height and line expects.
TEST_F(AnimContentTest, CatchesAtABaseReachTheirZone)
{
    for (const char* pszFamily : {"fncab_zone%d_4", "fbwfc_zone%d"})
    {
        for (int z = 1; z <= 9; ++z)
        {
            char szName[32];
            std::snprintf(szName, sizeof szName, pszFamily, z);
            const MkMot_tFigures& fig =
                s_pContent->body[static_cast<size_t>(AnimByName(szName))].figures;
            EXPECT_NEAR(fig.vGlove.z, MKMOT_BASE_ZONE_HEIGHT[(z - 1) / 3], 0.3) << szName;
            EXPECT_NEAR(fig.vGlove.y, 0.2 + ((z - 1) % 3 - 1) * MKMOT_BASE_ZONE_WIDTH, 0.3)
                << szName;
        }
    }
}

// Throws release at frames 18 to 30 (after the transfer when they follow a catch), with the
// release time as the exit time; deliveries last 1.6 s (wind-up) and 1.2 s (stretch) as
// played, releasing at 1.2 s and 0.9 s.
TEST_F(AnimContentTest, ThrowsAndDeliveriesReleaseOnTime)
{
    int throws = 0;
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        const MkMot_eArch arch = ArchOf(i);
        SCOPED_TRACE(_aanimspec[static_cast<size_t>(i)].strName);
        const int iMotion = _aanimspec[static_cast<size_t>(i)].iMotion;
        if (iMotion >= Mot_motion_F_GatherBackHi && iMotion <= Mot_motion_F_GatherStraightMedium)
        {
            // The infielders' catch-and-throw gathers: catch, transfer, and ready for the throw
            // that follows, within a few frames.
            const _ANIMDATA a = Decode(i);
            const int g = SpecialFrame(a, kGatherIndex);
            const int x = SpecialFrame(a, kXferIndex);
            EXPECT_EQ(SpecialFrame(a, kThrowIndex), -1);
            EXPECT_GE(g, 12);
            EXPECT_LT(g, x);
            EXPECT_LE(static_cast<int>(a.u32_num_frames) - 1 - x, 8);
            continue;
        }
        if (arch == MKMOT_THROW || arch == MKMOT_CATCHTHROW)
        {
            const _ANIMDATA a = Decode(i);
            const int r = SpecialFrame(a, kThrowIndex);
            EXPECT_GE(r, 18);
            EXPECT_LE(r, 30);
            EXPECT_NEAR(a.exit, r / 60.0f, 1e-3f);
            if (arch == MKMOT_CATCHTHROW)
            {
                const int x = SpecialFrame(a, kXferIndex);
                const int g = SpecialFrame(a, kGatherIndex);
                EXPECT_GE(g, 12);
                EXPECT_LT(g, x);
                EXPECT_LT(x, r);
            }
            ++throws;
        }
        if (arch == MKMOT_DELIVERY)
        {
            const _ANIMDATA a = Decode(i);
            const bool bWindup =
                _aanimspec[static_cast<size_t>(i)].iMotion == Mot_motion_P_WindupDelivery;
            const float speed = i == 1540 ? 1.0f : MKMOT_SLOW_SPEED;
            EXPECT_NEAR(a.length / speed, bWindup ? 1.6f : 1.2f, 0.02f);
            EXPECT_NEAR(SpecialFrame(a, kThrowIndex) / 60.0f / speed, bWindup ? 1.2f : 0.9f, 0.02f);
        }
    }
    EXPECT_GT(throws, 300);
    const _ANIMDATA set = Decode(1441);  // the three-quarters stretch plays at 1.0
    const _ANIMDATA sig = Decode(1442);
    EXPECT_NEAR(sig.length, set.length * MKMOT_SLOW_SPEED, 0.02f);
}

// The slide into a hub with the ball gathers it on the ground: GATHER on at frame 12, the glove
// on its target there, 1 to 4 ft out in front of the pelvis and about half a foot up.
TEST_F(AnimContentTest, TheSlideIntoAHubGathersTheBallLowInFront)
{
    std::array<Pose_TransformData, kN> pose{};
    const int i = Mot_anim_ffslidetohubwball;
    const _ANIMDATA a = Decode(i);
    const int g = SpecialFrame(a, kGatherIndex);
    ASSERT_EQ(g, 12);
    PoseAt(a, g, pose.data(), false);
    const Vector3_tVector glove =
        player.PointOf(pose.data(), PLAYERSKELETON_L_GLOVE_BALL_REGISTRATION, {0, 0, 0});
    const MkMot_tFigures& fig = s_pContent->body[static_cast<size_t>(i)].figures;
    EXPECT_EQ(fig.iGatherFrame, 12);
    EXPECT_LT(Dist(glove, V(fig.vGlove)), 0.2) << "glove short of its target";
    const auto p = player.Positions(pose.data());
    const double out = glove.fX - p[1].fX;
    EXPECT_GE(out, 1.0);
    EXPECT_LE(out, 4.0);
    EXPECT_NEAR(glove.fZ, 0.5, 0.3);
}

// A covering fielder's tag at a base aims the glove at the sliding runner's path: for the angle
// 0 tags behind him (the bag is behind him) on the named side, low; each tag and the one a
// left-handed fielder plays in its place (left and right swapped, the angle negated) aim at
// mirrored spots; the glove is down within a quarter second, on the target's side of him and
// near it as far as his reach allows.
TEST_F(AnimContentTest, BaseTagsAimTheGloveAtTheSlidingRunnersPath)
{
    const std::pair<int, int> apair[] = {
        {Mot_anim_fbwfctagshortl0, Mot_anim_fbwfctagshortr0},
        {Mot_anim_fbwfctagshortl45, Mot_anim_fbwfctagshortrn45},
        {Mot_anim_fbwfctagshortl90, Mot_anim_fbwfctagshortrn90},
        {Mot_anim_fbwfctagshortln45, Mot_anim_fbwfctagshortr45},
        {Mot_anim_fbwfctagshortln90, Mot_anim_fbwfctagshortr90},
        {Mot_anim_fbwfctaglongl0, Mot_anim_fbwfctaglongr0},
        {Mot_anim_fbwfctaglongl45, Mot_anim_fbwfctaglongrn45},
        {Mot_anim_fbwfctaglongl90, Mot_anim_fbwfctaglongrn90},
        {Mot_anim_fbwfctaglongln45, Mot_anim_fbwfctaglongr45},
        {Mot_anim_fbwfctaglongln90, Mot_anim_fbwfctaglongr90},
    };
    std::array<Pose_TransformData, kN> pose{};
    auto figures = [&](int i) -> const MkMot_tFigures&
    {
        const MkMot_tFigures& fig = s_pContent->body[static_cast<size_t>(i)].figures;
        EXPECT_GE(fig.iTouchFrame, 1) << i;
        EXPECT_LE(fig.iTouchFrame, 15) << i;
        PoseAt(Decode(i), fig.iTouchFrame, pose.data(), false);
        const Vector3_tVector at =
            player.PointOf(pose.data(), PLAYERSKELETON_L_GLOVE_BALL_REGISTRATION, {0, 0, 0});
        EXPECT_LT(Dist(at, V(fig.vGlove)), 2.1) << i << " glove far from its target";
        EXPECT_GT(at.fY * fig.vGlove.y, 0.0) << i << " glove on the wrong side";
        EXPECT_LT(at.fZ, 1.5) << i;
        return fig;
    };
    for (const auto& [iTag, iMirror] : apair)
    {
        const MkRig_tV3 a = figures(iTag).vGlove, b = figures(iMirror).vGlove;
        EXPECT_NEAR(a.x, b.x, 1e-6) << iTag;
        EXPECT_NEAR(a.y, -b.y, 1e-6) << iTag;
        EXPECT_LT(a.z, 1.0) << iTag;
    }
    const MkRig_tV3 l0 = figures(Mot_anim_fbwfctagshortl0).vGlove;
    EXPECT_LT(l0.x, 0.0);
    EXPECT_GT(l0.y, 1.0);
}

// Catches gather at frames 12 to 40 with the glove (joint 36) where the name puts it: 1 to 4 ft
// out from the pelvis, high about 6 ft up, low about 0.5 ft; dives reach 7 ft from where they
// start, jumps 8.5 ft up, the wall jump 8 ft.
TEST_F(AnimContentTest, CatchesPutTheGloveWhereTheNameSays)
{
    std::array<Pose_TransformData, kN> pose{};
    int catches = 0;
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        const MkMot_eArch arch = ArchOf(i);
        if (arch != MKMOT_GATHER && arch != MKMOT_CATCHTHROW && arch != MKMOT_DIVE &&
            arch != MKMOT_JUMP && arch != MKMOT_WALLJUMP)
        {
            continue;
        }
        const char* pszName = _aanimspec[static_cast<size_t>(i)].strName;
        SCOPED_TRACE(pszName);
        const _ANIMDATA a = Decode(i);
        const int g = SpecialFrame(a, kGatherIndex);
        ASSERT_GE(g, 12);
        ASSERT_LE(g, 40);
        PoseAt(a, g, pose.data(), false);
        const Vector3_tVector glove =
            player.PointOf(pose.data(), PLAYERSKELETON_L_GLOVE_BALL_REGISTRATION, {0, 0, 0});
        const MkMot_tFigures& fig = s_pContent->body[static_cast<size_t>(i)].figures;
        EXPECT_LT(Dist(glove, V(fig.vGlove)), 0.2) << "glove short of its target";
        const auto p = player.Positions(pose.data());
        const double out = std::hypot(glove.fX - p[1].fX, glove.fY - p[1].fY);
        const MkMot_tName name = MkMot_ParseName(pszName);
        if (arch == MKMOT_GATHER || arch == MKMOT_CATCHTHROW)
        {
            EXPECT_GE(out, 1.0);
            EXPECT_LE(out, 4.0);
            // Forehand on the glove side (the player's left), backhand across the body, in the
            // frame of the top node.
            const float h = 2 * std::atan2(pose[0].quat.fZ, pose[0].quat.fW);
            const float side =
                -std::sin(h) * (glove.fX - p[1].fX) + std::cos(h) * (glove.fY - p[1].fY);
            if (name.iSide == 1 && arch != MKMOT_GATHER)
            {
                EXPECT_GT(side, 0.5f);
            }
            if (name.iSide == 2 && arch != MKMOT_GATHER)
            {
                EXPECT_LT(side, -0.3f);
            }
            if (name.iHeight == 3 && std::strncmp(pszName, "fc", 2) != 0)
            {
                EXPECT_NEAR(glove.fZ, 6.0, 0.5);
            }
            if (name.iHeight == 1 && std::strncmp(pszName, "fc", 2) != 0)
            {
                EXPECT_NEAR(glove.fZ, 0.5, 0.3);
            }
        }
        if (arch == MKMOT_DIVE && std::strstr(pszName, "lunge") == nullptr)
        {
            EXPECT_GE(std::hypot(glove.fX, glove.fY), 6.8);
        }
        if (arch == MKMOT_JUMP)
        {
            EXPECT_NEAR(glove.fZ, 8.5, 0.2);
        }
        if (arch == MKMOT_WALLJUMP)
        {
            EXPECT_GE(glove.fZ, 7.5);
        }
        ++catches;
    }
    EXPECT_GT(catches, 300);
}

// The bat's handle stays in the hands (both on the bat for batting, the right for carrying) and
// swings bring the sweet spot to the zone's height at frame 10; runners' slides and dives back
// touch with BASESLIDE and SAFE.
TEST_F(AnimContentTest, BatStaysInTheHandsAndSwingsMeetTheirZone)
{
    std::array<Pose_TransformData, kN> pose{};
    for (int i = 1; i < MKANIM_BODY_ANIMS; ++i)
    {
        const int b = _aanimspec[static_cast<size_t>(i)].iBatAnim;
        if (b == 0 || i != (b < 288 ? b : 355 + b - 288))
        {
            continue;
        }
        SCOPED_TRACE(_aanimspec[static_cast<size_t>(i)].strName);
        const MkMot_eArch arch = ArchOf(i);
        const bool bBoth = arch == MKMOT_STANCE || arch == MKMOT_SWING || arch == MKMOT_BUNT ||
                           arch == MKMOT_BATSTEP;
        // The bat's knob and direction per frame, from its decoded data.
        const _ANIMDATA bat = Decode(b, true);
        std::vector<std::pair<Vector3_tVector, Vector3_tVector>> axis;
        for (uint32_t f = 0; f < bat.u32_num_frames; ++f)
        {
            const float t = static_cast<float>(f) / (bat.u32_num_frames - 1);
            const Vector4_structVector q0 = QuatAt(CodecTest_Quat(&bat, 0), t);
            const Vector4_structVector q1 = QuatAt(CodecTest_Quat(&bat, 1), t);
            const Vector3_tVector t0 = TransAt(CodecTest_Trans(&bat, 0), t);
            const Vector3_tVector t1 = TransAt(CodecTest_Trans(&bat, 1), t);
            Matrix4x4_tMatrix m0, m1, m;
            Matrix4x4_SetFromQuatVector3(&m0, &q0, &t0);
            Matrix4x4_SetFromQuatVector3(&m1, &q1, &t1);
            Matrix4x4_MultByMatrix4x4(&m, &m0, &m1);
            Vector3_tVector knob, dir;
            Matrix4x4_GetTranslation(&knob, &m);
            dir = {m.aaf[1][0], m.aaf[1][1], m.aaf[1][2]};
            axis.push_back({knob, dir});
        }
        const _ANIMDATA body = Decode(i);
        ASSERT_EQ(body.u32_num_frames, bat.u32_num_frames);
        double worst = 0;
        for (uint32_t f = 0; f < body.u32_num_frames; f += 3)
        {
            PoseAt(body, static_cast<int>(f), pose.data(), false);
            for (int hand : {PLAYERSKELETON_R_HAND, PLAYERSKELETON_L_HAND})
            {
                if (hand == PLAYERSKELETON_L_HAND && !bBoth)
                {
                    continue;
                }
                const Vector3_tVector grip =
                    player.PointOf(pose.data(), hand, {0, float(MKRIG_GRIP_REACH), 0});
                const auto& [k, d] = axis[f];
                const float s = std::clamp((grip.fX - k.fX) * d.fX + (grip.fY - k.fY) * d.fY +
                                               (grip.fZ - k.fZ) * d.fZ,
                                           0.0f, 0.8f);
                worst = std::max(worst,
                                 Dist(grip, {k.fX + d.fX * s, k.fY + d.fY * s, k.fZ + d.fZ * s}));
            }
        }
        EXPECT_LT(worst, 0.15);
        const MkMot_tFigures& fig = s_pContent->body[static_cast<size_t>(i)].figures;
        if (fig.iContactFrame >= 0)
        {
            EXPECT_EQ(fig.iContactFrame, 10);
            const auto& [k, d] = axis[static_cast<size_t>(fig.iContactFrame)];
            EXPECT_NEAR(k.fZ + d.fZ * MKMOT_SWEET_SPOT, MKMOT_ZONE_HEIGHT[(fig.iZone - 1) / 3],
                        0.3);
        }
    }
    for (const char* psz : {"rnrunslide", "rndive", "rlleaddiveback_2", "rldivebackbase"})
    {
        const _ANIMDATA a = Decode(AnimByName(psz));
        const int touch = SpecialFrame(a, std::strstr(psz, "back") ? 27 : 0);
        EXPECT_GT(touch, 0) << psz;
    }
}

// Mirrored data, as the controller mirrors it once per decode, evaluates to the reflection of
// the plain data across the character's own plane.
TEST_F(AnimContentTest, MirroredDataEvaluatesToTheReflection)
{
    tPose tpose{};
    tpose.pHier = &player.hier;
    tpose.u32_num_nodes = kN;
    _ANIMCTRL ctrl{};
    ctrl.pPose = &tpose;
    std::array<Pose_TransformData, kN> pose{};
    double worst = 0;
    for (int i = 1; i < MKANIM_BODY_ANIMS; i += 13)
    {
        const _ANIMDATA plain = Decode(i);
        std::vector<std::array<Vector3_tVector, kN>> want;
        for (uint32_t f = 0; f < plain.u32_num_frames; f += 5)
        {
            PoseAt(plain, static_cast<int>(f), pose.data(), false);
            want.push_back(player.Positions(pose.data()));
        }
        _ANIMDATA mirrored = Decode(i);
        AnimCtrl_MirrorAnimData(&ctrl, &mirrored, 0);
        size_t k = 0;
        for (uint32_t f = 0; f < mirrored.u32_num_frames; f += 5, ++k)
        {
            PoseAt(mirrored, static_cast<int>(f), pose.data(), true);
            const auto got = player.Positions(pose.data());
            for (int n = 0; n < kN; ++n)
            {
                const Vector3_tVector& w = want[k][n];
                worst = std::max(worst, Dist(got[mirroredmaplist[n]], {w.fX, -w.fY, w.fZ}));
            }
        }
    }
    EXPECT_LT(worst, 0.02);
}

// The permanent data fits its heap, the decoded sizes their buffer, and the worst game's
// on-demand files (every roster player's stance, five pitching animations a side) the
// on-demand buffer.
TEST_F(AnimContentTest, DataFitsTheMemoryBudgets)
{
    EXPECT_LE(MkAnim_PermanentBytes(*s_pContent), 7284224u);
    EXPECT_EQ(s_pContent->encoded.au32Histogram.size(), 256u);

    std::vector<uint32_t> decoded;
    for (size_t i = 0; i < s_pContent->encoded.aBlocks.size(); ++i)
    {
        _ANIMDATA rec{};
        const std::vector<uint8_t>& b = s_pContent->encoded.aBlocks[i];
        ASSERT_NE(AnimDataCA_InitializePrependedAnimData(
                      &rec, reinterpret_cast<const CAFile_tAnimationHeader*>(b.data()),
                      static_cast<uint32_t>(b.size())),
                  nullptr);
        decoded.push_back(rec.u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK);
    }
    std::sort(decoded.begin(), decoded.end());
    EXPECT_LT(decoded[decoded.size() / 2], 12u * 1024);
    EXPECT_LT(decoded.back(), 160u * 1024);

    // The largest files of each kind stand for the worst pair of rosters: 50 stances, and per
    // side a wind-up, a stretch pose, a stretch delivery and the two walks back.
    auto largest = [&](int a, int b)
    {
        std::vector<size_t> sizes;
        for (size_t k = 0; k < s_pContent->onDemandNames.size(); ++k)
        {
            const std::string& n = s_pContent->onDemandNames[k];
            const int id = AnimByName(n.substr(0, n.size() - 4).c_str());
            if (id >= a && id <= b)
            {
                sizes.push_back(s_pContent->onDemandFiles[k].size());
            }
        }
        std::sort(sizes.rbegin(), sizes.rend());
        return sizes;
    };
    std::vector<size_t> files;
    const std::vector<size_t> stances = largest(75, 174);
    files.insert(files.end(), stances.begin(), stances.begin() + 50);
    for (auto [a, b, n] : {std::tuple{1511, 1558, 2}, std::tuple{1442, 1498, 2},
                           std::tuple{1377, 1434, 2}, std::tuple{1269, 1374, 4}})
    {
        const std::vector<size_t> s = largest(a, b);
        files.insert(files.end(), s.begin(), s.begin() + n);
    }
    ASSERT_EQ(files.size(), 60u);
    alignas(16) static int8_t block[281600];
    ResourceBuffer_ResourceBuffer buffer{};
    ASSERT_TRUE(ResourceBuffer_Init(&buffer, block, sizeof(block), 4, nullptr));
    for (size_t k = 0; k < files.size(); ++k)
    {
        ASSERT_NE(ResourceBuffer_GetResourceMemory(&buffer, reinterpret_cast<void*>(k + 1),
                                                   static_cast<uint32_t>(files[k])),
                  nullptr)
            << "file " << k << " of " << files[k] << " bytes";
    }
}

// Compressed data plays without being decoded first: the first start decodes it into the
// channel buffer (one user per controller), a mirrored header is decoded on its own and
// mirrored once, later starts only count users, and a reclaimed entry leaves the record not
// decoded until it is played again.
TEST_F(AnimContentTest, CompressedDataDecodesOnFirstPlayAndMirrorsOncePerDecode)
{
    std::vector<uint8_t> memory(12 << 20);
    Mem_tHeap system{};
    Mem_InitAHeap(&system, "test system", reinterpret_cast<uintptr_t>(memory.data()), memory.size(),
                  16, 0);
    Mem_tHeap* pPrevious = Mem_pActiveHeap;
    Mem_SetActiveHeap(&system);
    ASSERT_TRUE(AnimTitle_Init());
    Mem_SetActiveHeap(pPrevious);
    AnimTest_Heap inGame(&AnimationMemory_pMemHeapInGame, 1 << 20);
    std::vector<uint32_t> map(kN);
    for (int i = 0; i < kN; ++i)
    {
        map[i] = static_cast<uint32_t>(i);
    }
    tPose pose1{}, pose2{};
    ASSERT_NE(Pose_InitPose(&pose1, &player.hier, map.data()), nullptr);
    ASSERT_NE(Pose_InitPose(&pose2, &player.hier, map.data()), nullptr);
    _ANIMCTRL c1{}, c2{};
    ASSERT_TRUE(AnimCtrl_Init(&c1, &pose1));
    ASSERT_TRUE(AnimCtrl_Init(&c2, &pose2));

    const int id = AnimByName("fshubwthrow45");
    const std::vector<uint8_t>& b = s_pContent->encoded.aBlocks[static_cast<size_t>(id)];
    std::vector<uint32_t> block((b.size() + 3) / 4);
    std::memcpy(block.data(), b.data(), b.size());
    _ANIMDATA plain{}, mirrored{};
    ASSERT_NE(AnimDataCA_InitializePrependedAnimData(
                  &plain, reinterpret_cast<const CAFile_tAnimationHeader*>(block.data()),
                  static_cast<uint32_t>(b.size())),
              nullptr);
    AnimData_Copy(&mirrored, &plain);
    mirrored.u32Flags |= ANIMDATA_FLAG_MIRROR_BODY;

    // The first start decodes; the second controller only counts.
    ASSERT_TRUE(AnimCtrl_SetAnim(&c1, id, &plain, map.data(), ANIMCTRL_FLAG_USE_ANIM_FLAGS, 1, 0));
    EXPECT_EQ(plain.u32Flags & ANIMDATA_FLAG_DECODE_STATE, ANIMDATA_FLAG_DECODED);
    ASSERT_NE(plain.ps8UncompressedChannels, nullptr);
    int8_t* pEntry = plain.ps8UncompressedChannels;
    ASSERT_TRUE(AnimCtrl_SetAnim(&c2, id, &plain, map.data(), ANIMCTRL_FLAG_USE_ANIM_FLAGS, 1, 0));
    EXPECT_EQ(plain.ps8UncompressedChannels, pEntry);
    EXPECT_EQ(ResourceBuffer_GetUserCount(pEntry), 2);
    EXPECT_EQ(SpecialFrame(plain, kThrowIndex),
              s_pContent->body[static_cast<size_t>(id)].figures.iThrowFrame);

    // The mirrored header: decoded into an entry of its own and mirrored once; a second
    // mirrored start does not mirror it back.
    auto leftWristKey = [](const _ANIMDATA& a)
    {
        for (uint32_t k = 0; k < a.p_dynamic_channels_quat->u32_NumChannels; ++k)
        {
            const _CHANNEL_QUAT* ch = CodecTest_Quat(&a, k);
            if (ch->channel_data.u32_anim_node_index == PLAYERSKELETON_L_HAND)
            {
                return ch->keyvalues.get()[0];
            }
        }
        return Vector4_structVector{};
    };
    auto rightWristKey = [](const _ANIMDATA& a)
    {
        for (uint32_t k = 0; k < a.p_dynamic_channels_quat->u32_NumChannels; ++k)
        {
            const _CHANNEL_QUAT* ch = CodecTest_Quat(&a, k);
            if (ch->channel_data.u32_anim_node_index == PLAYERSKELETON_R_HAND)
            {
                return ch->keyvalues.get()[0];
            }
        }
        return Vector4_structVector{};
    };
    const Vector4_structVector left = leftWristKey(plain);
    for (int k = 0; k < 2; ++k)
    {
        ASSERT_TRUE(AnimCtrl_SetAnim(k == 0 ? &c1 : &c2, id, &mirrored, map.data(),
                                     ANIMCTRL_FLAG_MIRROR, 1, 0));
        ASSERT_NE(mirrored.ps8UncompressedChannels, nullptr);
        EXPECT_NE(mirrored.ps8UncompressedChannels, pEntry);
        const Vector4_structVector right = rightWristKey(mirrored);
        EXPECT_FLOAT_EQ(right.fX, left.fX);
        EXPECT_FLOAT_EQ(right.fY, -left.fY);
        EXPECT_FLOAT_EQ(right.fZ, -left.fZ);
        EXPECT_FLOAT_EQ(right.fW, left.fW);
    }
    EXPECT_EQ(ResourceBuffer_GetUserCount(mirrored.ps8UncompressedChannels), 2);
    // Both controllers moved on: the plain entry has no users left, and reclaiming it marks the
    // record not decoded; the next start decodes it again.
    EXPECT_EQ(ResourceBuffer_GetUserCount(pEntry), 0);
    ResourceBuffer_ReclaimUnusedEntries(AnimData_GetResourceBuffer(), 0);
    EXPECT_NE(plain.u32Flags & ANIMDATA_FLAG_NOT_DECODED, 0u);
    EXPECT_EQ(plain.ps8UncompressedChannels, nullptr);
    EXPECT_EQ(plain.p_dynamic_channels_quat, nullptr);
    ASSERT_TRUE(AnimCtrl_SetAnim(&c1, id, &plain, map.data(), ANIMCTRL_FLAG_USE_ANIM_FLAGS, 1, 0));
    EXPECT_EQ(plain.u32Flags & ANIMDATA_FLAG_DECODE_STATE, ANIMDATA_FLAG_DECODED);
    AnimCtrl_EndAnim(&c1);
    AnimCtrl_EndAnim(&c2);
    AnimData_AnimChannelResourceBuffer = ResourceBuffer_ResourceBuffer{};
    AnimData_AnimCodec_Decompress_TempExpBuffer = nullptr;
    AnimationMemory_pMemHeapPermanent = nullptr;
    AnimationMemory_pMemHeapPermanentAnimData = nullptr;
}

// The arms' two-bone reach must not turn a joint over between frames: the elbow folding past
// square to the target (the batter's hands at his shoulder), a throw's hand passing by the
// shoulder, the glove held at the chest, and keys whose elbow poles point opposite ways all
// flipped the upper arm half a turn in one frame. Each of these, and every generated
// animation, is held to less than 90 degrees a frame at any joint (the few arm swings still
// over it are listed); the named ones to about the game's pop limit of 30.
TEST_F(AnimContentTest, ArmsDoNotTurnOverBetweenFrames)
{
    auto worstTurn = [](const MkMot_tPerformance& perf)
    {
        double worst = 0;
        MkRig_tPose prev;
        for (size_t f = 0; f < perf.frames.size(); ++f)
        {
            const MkRig_tPose pose = MkRig_Solve(perf.frames[f]);
            for (int j = 1; f > 0 && j < kN; ++j)
            {
                worst = std::max(worst, MkRig_AngleBetween(pose.aLocal[j], prev.aLocal[j]));
            }
            prev = pose;
        }
        return worst * 180 / 3.14159265358979;
    };
    // Hands at the shoulder (stance, waggle, recovery), throws' take-backs, the glove at the
    // chest in the stretch, the pole turned from up to down after a throw.
    for (const char* psz :
         {"bsnoswingrecov", "bsprnoswingreco", "bpwagsig148", "bpwaghistep", "fnunderthrow0",
          "fnrunthrow180", "fseasythrow45", "bsswing_zone5", "fshubwthrow45"})
    {
        EXPECT_LT(worstTurn(s_pContent->body[static_cast<size_t>(AnimByName(psz))]), 32) << psz;
    }
    const std::vector<std::string> still = {"fjjogandtoss0",    "fjjogandtoss45",  "fjjogandtoss90",
                                            "fjjogandtossn45",  "fjjogandtossn90", "fbwfctaglongl0",
                                            "fbwfctaglongl0_r", "pssig1382_sp",    "pwsig1515"};
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        const std::string name = _aanimspec[static_cast<size_t>(i)].strName;
        if (std::find(still.begin(), still.end(), name) == still.end())
        {
            EXPECT_LT(worstTurn(s_pContent->body[static_cast<size_t>(i)]), 90) << name;
        }
    }
}

// A delivery's or a throw's arms swing faster after the release (and the pitcher's glove arm
// before it) than a game frame of two animation frames can show without a pop: as played, no arm
// joint turns 30 degrees in a game frame then, and the throwing arm is where its keys put it at
// the release (the ball leaves from there).
TEST_F(AnimContentTest, DeliveriesAndThrowsTurnNoArmJointThirtyDegreesInAGameFrame)
{
    const std::array<int, 8> arms = {15, 16, 18, 20, 37, 38, 40, 42};
    int deliveries = 0, throws = 0;
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        const MkMot_eArch arch = ArchOf(i);
        const bool bDelivery = arch == MKMOT_DELIVERY;
        if (!bDelivery && arch != MKMOT_THROW && arch != MKMOT_CATCHTHROW)
        {
            continue;
        }
        SCOPED_TRACE(_aanimspec[static_cast<size_t>(i)].strName);
        const _ANIMDATA a = Decode(i);
        const int r = SpecialFrame(a, kThrowIndex);
        if (!bDelivery && r < 0)
        {
            continue;  // a throw row that only catches
        }
        ASSERT_GE(r, 0);
        ++(bDelivery ? deliveries : throws);
        std::vector<std::array<Pose_TransformData, kN>> poses(a.u32_num_frames);
        for (uint32_t f = 0; f < a.u32_num_frames; ++f)
        {
            PoseAt(a, static_cast<int>(f), poses[f].data(), false);
        }
        double worst = 0;
        for (size_t f = 2; f < poses.size(); ++f)
        {
            for (const int j : arms)
            {
                if ((j >= 37 || !bDelivery) && f <= static_cast<size_t>(r) + 1)
                {
                    continue;  // the hand with the ball (and a fielder's glove) as keyed
                }
                const Vector4_structVector& q = poses[f - 2][static_cast<size_t>(j)].quat;
                worst = std::max(worst, AngleDegrees(poses[f][static_cast<size_t>(j)].quat,
                                                     {q.fX, q.fY, q.fZ, q.fW}));
            }
        }
        EXPECT_LT(worst, 30);
        const MkRig_tPose keyed =
            MkRig_Solve(s_pContent->body[static_cast<size_t>(i)].frames[static_cast<size_t>(r)]);
        for (const int j : {37, 38, 40, 42})
        {
            EXPECT_LT(AngleDegrees(poses[static_cast<size_t>(r)][static_cast<size_t>(j)].quat,
                                   keyed.aLocal[static_cast<size_t>(j)]),
                      3)
                << j;
        }
    }
    EXPECT_GT(deliveries, 50);
    EXPECT_GT(throws, 100);
}

// The running, jogging and walking cycles and the base coach's wave, as played (two animation
// frames a game frame): no joint turns 30 degrees in a game frame. A sprinter's knee folding
// through the swing in a quarter of the cycle turned 32.
TEST_F(AnimContentTest, CyclesAndTheCoachsWaveTurnNoJointThirtyDegreesInAGameFrame)
{
    for (const char* psz : {"fnruncycle", "fnruncyclefast", "fjjogcycle", "fjjogcycle_fast",
                            "rjjogcycle", "fwwalkcycle", "cbwavehome1"})
    {
        SCOPED_TRACE(psz);
        const int i = AnimByName(psz);
        ASSERT_GE(i, 0);
        const _ANIMDATA a = Decode(i);
        std::vector<std::array<Pose_TransformData, kN>> poses(a.u32_num_frames);
        for (uint32_t f = 0; f < a.u32_num_frames; ++f)
        {
            PoseAt(a, static_cast<int>(f), poses[f].data(), false);
        }
        double worst = 0;
        int worstJoint = -1;
        for (size_t f = 2; f < poses.size(); ++f)
        {
            for (int j = 1; j < kN; ++j)
            {
                const Vector4_structVector& q = poses[f - 2][static_cast<size_t>(j)].quat;
                const double d =
                    AngleDegrees(poses[f][static_cast<size_t>(j)].quat, {q.fX, q.fY, q.fZ, q.fW});
                if (d > worst)
                {
                    worst = d;
                    worstJoint = j;
                }
            }
        }
        EXPECT_LT(worst, 30) << "joint " << worstJoint;
    }
}

// In his stance, while he steps about the box and as he squares to bunt the batter holds the bat
// clear of his helmet: the bat's axis stays farther from the helmet's middle than the helmet's
// half width and the barrel's radius together (the helmet is on the head joint, its middle
// 0.17 ft above it).
TEST(AnimBatTest, TheStanceStepsAndBuntsHoldTheBatClearOfTheHelmet)
{
    const MkRig_tWorld rest = MkRig_Evaluate(MkRig_Solve(MkRig_tFrame{}));
    const MkRig_tV3 middle = MkRig_tV3{0.04, 0, 5.68} - rest.aPos[PLAYERSKELETON_HEAD];
    constexpr double kHelmetHalfWidth = 0.32, kBarrelRadius = 1.3 / 12, kBatLength = 34.0 / 12;
    int iChecked = 0;
    for (int i = 1; i < MKANIM_BODY_ANIMS; ++i)
    {
        if (ArchOf(i) != MKMOT_STANCE && ArchOf(i) != MKMOT_BATSTEP && ArchOf(i) != MKMOT_BUNT)
            continue;
        const MkMot_tPerformance perf = MkMot_Perform(i);
        SCOPED_TRACE(_aanimspec[static_cast<size_t>(i)].strName);
        ASSERT_EQ(perf.bat.size(), perf.frames.size());
        double nearest = 99;
        for (size_t f = 0; f < perf.frames.size(); ++f)
        {
            // The bat's keys are the body's own (the bat animation's top bone carries the
            // body's heading and place).
            MkRig_tFrame at = perf.frames[f];
            at.vPlace = {};
            at.fHeading = 0;
            const MkRig_tWorld w = MkRig_Evaluate(MkRig_Solve(at));
            const MkRig_tV3 c = MkRig_PointOf(w, PLAYERSKELETON_HEAD, middle);
            const MkMot_tBat& b = perf.bat[f];
            const double s = std::clamp(MkRig_Dot(c - b.vKnob, b.vDir), 0.0, kBatLength);
            nearest = std::min(nearest, MkRig_Length(c - (b.vKnob + b.vDir * s)));
        }
        EXPECT_GT(nearest, kHelmetHalfWidth + kBarrelRadius);
        ++iChecked;
    }
    EXPECT_GT(iChecked, 100);
}
