/*
 * Exercises the animation controller and the sequence that cross-fades two controllers, on
 * animation data built in memory. A rig sets up a heap, a skeleton and the object under test; a
 * test then binds data, steps time and compares keys, published events, root motion or pose values
 * with numbers worked out by hand. The first update after a bind does not advance the key, so
 * tests open with a step before they measure. Events reach one global list through a recorder that
 * each rig subscribes afresh, so building a second rig drops what the first one recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AnimTestKit.h"
#include "src/anim/AnimCtrl.h"
#include "src/anim/AnimSeq.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/util/Event.h"

namespace
{

constexpr uint32_t kThrowId = 0x057AB3D7;  // special frame 33
// The event type is 79 plus the special frame number, here 112, which lies inside the range 78 to
// 113 that SubscribeAll listens to.
constexpr int kThrowEvent = 79 + 33;

struct Published
{
    // For special frames iType is the event type, i1 is 1 for on and 0 for off, and i2 is the
    // frame number, or 255 for an id that matches no special frame.
    int iType, i1, i2;
    bool operator==(const Published&) const = default;
};
// Global because the recorder callback receives just the event, with no pointer back to a rig.
std::vector<Published> g_events;
Event_tSubscriberData g_recorder;

int _Record(Event_structEvent* e)
{
    g_events.push_back({static_cast<int>(e->nID), e->anParameter[0], e->anParameter[1]});
    return 0;
}

void SubscribeAll()
{
    // Static, so the array handed over by pointer outlives this call. Each call refills the same
    // 37 entries, so the storage does not move between rigs.
    static std::vector<Event_enumType> types;
    types.clear();
    for (int t = 78; t <= 113; ++t)
    {
        types.push_back(static_cast<Event_enumType>(t));
    }
    // Event_Subscribe gets no count, so a zero entry closes the list.
    types.push_back(static_cast<Event_enumType>(0));
    Event_Init();
    Event_Subscribe(&g_recorder, "anim test", _Record, types.data());
    // Cleared last, so a test starts from an empty list whatever ran before it.
    g_events.clear();
}

// One controller on a pose of a skeleton of n nodes, with animation data built in memory.
struct Rig
{
    // Uses EXPECT rather than ASSERT because the fatal macros return from the function, which a
    // constructor does not allow. The map is the identity: animation node i drives skeleton node
    // i.
    explicit Rig(size_t n, uint32_t u32Flags = 0x9) : skel(std::vector<uint32_t>(n, u32Flags))
    {
        for (size_t i = 0; i < n; ++i)
        {
            map.push_back(static_cast<uint32_t>(i));
        }
        EXPECT_NE(Pose_InitPose(&pose, &skel.hier, map.data()), nullptr);
        EXPECT_TRUE(AnimCtrl_Init(&ctrl, &pose));
        SubscribeAll();
    }
    // Each record has its own allocation, so pointers handed out earlier stay valid when the
    // vector grows, and a controller can go on using them for the life of the rig.
    _ANIMDATA* Data(float fLength, uint32_t u32Flags = 0)
    {
        datas.push_back(std::make_unique<_ANIMDATA>());
        _ANIMDATA* p = datas.back().get();
        *p = _ANIMDATA{};
        // The size is read after the push, so ids run 1, 2, 3 and differ within a rig.
        p->u32_UID = static_cast<uint32_t>(datas.size());
        p->length = fLength;
        p->u32Flags = u32Flags;
        return p;
    }
    // Binds under animation number 7. Flags can come from here or from the data: 0x2 makes the
    // animation loop either way, and the tests use both routes.
    bool Bind(_ANIMDATA* p, uint32_t u32Flags = 0, float fSpeed = 1.0f)
    {
        return AnimCtrl_SetAnim(&ctrl, 7, p, map.data(), u32Flags, fSpeed, 0.0f);
    }
    // Moves the key first, then evaluates the pose at the new key. With u32Ctrl left at 0 only the
    // top node is evaluated; pass ANIMCTRL_CTRL_ALL_CHANNELS to have the other nodes written too.
    void Step(float dt, uint32_t u32Ctrl = 0)
    {
        AnimCtrl_Update(&ctrl, dt);
        AnimCtrl_Pose_SetDynamic(&ctrl, u32Ctrl);
    }

    // Declared first so that the heap is in place before the constructor body initialises the pose
    // and the controller, and is destroyed after the other members.
    AnimTest_Heap heap{&AnimationMemory_pMemHeapInGame, 1 << 18};
    AnimTest_Skeleton skel;
    std::vector<uint32_t> map;
    tPose pose{};
    _ANIMCTRL ctrl{};
    AnimTest_Block block;
    std::vector<std::unique_ptr<_ANIMDATA>> datas;
};

// ---- Key advance ----

struct KeyStep
{
    float fSetTime;  // >= 0: AnimCtrl_SetTime before the update
    float fElapsed;
    // Expected key after the update, as a fraction of the animation from 0 to 1.
    float fKey;
    // Expected state of the just-looped flag, which holds for one update and is down again after
    // the next.
    bool bLooped;
};
struct KeyCase
{
    const char* pName;
    // Bits used by the table: 0x2 loops, 0x8 plays backwards, 0x20000 holds the key still.
    uint32_t u32Flags;
    std::vector<KeyStep> steps;
};

class KeyAdvanceTest : public ::testing::TestWithParam<KeyCase>
{
};

// The steps of a case run on one controller, so each expected key builds on the step before. With
// length 1 and speed 1, seconds and keys are the same number.
TEST_P(KeyAdvanceTest, AdvancesWrapsAndClamps)
{
    const KeyCase& c = GetParam();
    Rig rig(4);
    ASSERT_TRUE(rig.Bind(rig.Data(1.0f), c.u32Flags));
    for (size_t i = 0; i < c.steps.size(); ++i)
    {
        const KeyStep& s = c.steps[i];
        if (s.fSetTime >= 0.0f)
        {
            AnimCtrl_SetTime(&rig.ctrl, s.fSetTime);
        }
        AnimCtrl_UpdateCurKey(&rig.ctrl, s.fElapsed);
        EXPECT_FLOAT_EQ(rig.ctrl.curkey, s.fKey) << c.pName << " step " << i;
        EXPECT_EQ((rig.ctrl.u32AnimFlags & ANIMCTRL_FLAG_JUST_LOOPED) != 0, s.bLooped)
            << c.pName << " step " << i;
    }
}

// In Loop, 0.75 + 0.5 = 1.25 wraps to 0.25. In LoopLongStep the 5 s step counts as 1, so 0.75 goes
// to 1.75 and back to 0.75. In BackwardsLoop, 0.5 - 0.75 = -0.25 wraps to 0.75. The closing lambda
// makes pName part of the test name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyAdvanceTest,
    ::testing::Values(
        // The update right after binding does not advance; a wrap sets the flag once.
        KeyCase{"Loop",
                0x2,
                {{-1, 0.5f, 0.0f, false},
                 {-1, 0.75f, 0.75f, false},
                 {-1, 0.5f, 0.25f, true},
                 {-1, 0.25f, 0.5f, false}}},
        // A step longer than the animation is cut to one range: one wrap per update.
        KeyCase{"LoopLongStep",
                0x2,
                {{-1, 0.0f, 0.0f, false}, {-1, 0.75f, 0.75f, false}, {-1, 5.0f, 0.75f, true}}},
        KeyCase{"Clamp",
                0x0,
                {{-1, 0.0f, 0.0f, false}, {-1, 2.0f, 1.0f, false}, {-1, 0.5f, 1.0f, false}}},
        // Backwards, time 0 is the end key.
        KeyCase{"BackwardsClamp",
                0x8,
                {{-1, 0.0f, 1.0f, false}, {-1, 0.25f, 0.75f, false}, {-1, 2.0f, 0.0f, false}}},
        KeyCase{"BackwardsLoop",
                0xA,
                {{-1, 0.0f, 1.0f, false}, {-1, 0.5f, 0.5f, false}, {-1, 0.75f, 0.75f, true}}},
        KeyCase{"Hold",
                0x20002,
                {{-1, 0.0f, 0.0f, false}, {-1, 0.5f, 0.0f, false}, {0.25f, 0.5f, 0.25f, false}}},
        // A set key is not advanced by the next update, only by the one after.
        KeyCase{"SetTime",
                0x0,
                {{-1, 0.0f, 0.0f, false},
                 {-1, 0.25f, 0.25f, false},
                 {0.5f, 0.25f, 0.5f, false},
                 {-1, 0.25f, 0.75f, false}}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.pName); });

// Holding stops elapsed time from moving the key, but a key set outside 0 to 1 is still brought
// into range: 1.25 becomes 0.25 with the loop bit and 1.0 without. The last update shows that the
// corrected key then stays put.
TEST(AnimCtrlKeyTest, HoldStillWrapsOrClampsASetKey)
{
    for (uint32_t u32Flags : {0x20002u, 0x20000u})
    {
        Rig rig(4);
        ASSERT_TRUE(rig.Bind(rig.Data(1.0f), u32Flags));
        AnimCtrl_UpdateCurKey(&rig.ctrl, 0.1f);
        // The character code sets unit keys directly.
        rig.ctrl.curkey = 1.25f;
        // Writing curkey directly bypasses AnimCtrl_SetTime, so the test has to mark the key as
        // set itself.
        rig.ctrl.bKeyWasSet = 1;
        AnimCtrl_UpdateCurKey(&rig.ctrl, 0.1f);
        const bool bLoop = (u32Flags & 0x2) != 0;
        EXPECT_FLOAT_EQ(rig.ctrl.curkey, bLoop ? 0.25f : 1.0f);
        EXPECT_EQ((rig.ctrl.u32AnimFlags & ANIMCTRL_FLAG_JUST_LOOPED) != 0, bLoop);
        AnimCtrl_UpdateCurKey(&rig.ctrl, 0.1f);
        EXPECT_FLOAT_EQ(rig.ctrl.curkey, bLoop ? 0.25f : 1.0f);
    }
}

// The key is time over length, clamped to 0 to 1, and one minus that when playing backwards. With
// length 2, time 0.5 gives 0.25 forwards and 0.75 backwards, and key 0.75 turns back into (1 -
// 0.75) * 2 = 0.5 s.
TEST(AnimCtrlKeyTest, TimeToKeyClampsAtBothEnds)
{
    Rig rig(4);
    ASSERT_TRUE(rig.Bind(rig.Data(2.0f)));
    EXPECT_FLOAT_EQ(AnimCtrl_ConvertTimeToKey(&rig.ctrl, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimCtrl_ConvertTimeToKey(&rig.ctrl, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(AnimCtrl_ConvertTimeToKey(&rig.ctrl, 9.0f), 1.0f);
    rig.ctrl.u32AnimFlags |= ANIMCTRL_FLAG_BACKWARDS;
    EXPECT_FLOAT_EQ(AnimCtrl_ConvertTimeToKey(&rig.ctrl, -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(AnimCtrl_ConvertTimeToKey(&rig.ctrl, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(AnimCtrl_ConvertTimeToKey(&rig.ctrl, 9.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimCtrl_ConvertKeyToTime(&rig.ctrl, 0.75f), 0.5f);
    // Speed 2 halves the length.
    AnimCtrl_SetSpeed(&rig.ctrl, -2.0f);
    // The sign of the speed is dropped: -2 is stored as 2, and the length becomes 2 / 2 = 1.
    EXPECT_FLOAT_EQ(rig.ctrl.speed, 2.0f);
    EXPECT_FLOAT_EQ(rig.ctrl.length, 1.0f);
}

// Both cases would divide by zero if computed plainly: speed 0 in the scaled length, length 0 in
// the step from time to key.
TEST(AnimCtrlKeyTest, SpeedZeroHoldsAndLengthZeroStandsAtTheEnd)
{
    Rig rig(4);
    ASSERT_TRUE(rig.Bind(rig.Data(1.0f), 0x2, 0.0f));
    AnimCtrl_UpdateCurKey(&rig.ctrl, 0.1f);
    AnimCtrl_UpdateCurKey(&rig.ctrl, 0.5f);
    EXPECT_EQ(rig.ctrl.curkey, 0.0f);
    // Length is divided by speed elsewhere, so at speed 0 it must still come out as a finite
    // number.
    EXPECT_TRUE(std::isfinite(rig.ctrl.length));
    EXPECT_EQ(rig.ctrl.u32AnimFlags & ANIMCTRL_FLAG_JUST_LOOPED, 0u);

    ASSERT_TRUE(rig.Bind(rig.Data(0.0f)));
    // Checked before any update: a zero-length animation is at its end key as soon as it is bound.
    EXPECT_EQ(rig.ctrl.curkey, 1.0f);
    AnimCtrl_UpdateCurKey(&rig.ctrl, 0.1f);
    AnimCtrl_UpdateCurKey(&rig.ctrl, 0.1f);
    EXPECT_EQ(rig.ctrl.curkey, 1.0f);
    EXPECT_FALSE(std::isnan(AnimCtrl_GetCurTime(&rig.ctrl)));
}

// ---- Special-frame events ----

// 17 frames: key time f/16. THROW toggles on at 3, off at 4, on at 9.
_ANIMDATA* ToggleData(Rig& rig, uint32_t u32Id = kThrowId)
{
    _ANIMDATA* p = rig.Data(1.0f);
    // A value holds from its key until the next one. The last two values are both 1, so the
    // channel is still on at the end, which lets a test see the off event that ending the
    // animation publishes.
    p->pChannelsBool = rig.block.BoolList(
        {{u32Id, {0.0f, 3 / 16.0f, 4 / 16.0f, 9 / 16.0f, 1.0f}, {0, 1, 0, 1, 1}}});
    return p;
}

// One step from key 0 to 10/16 passes the toggles at 3, 4 and 9. Each must be published, in time
// order; comparing just the first and last values would report a single change.
TEST(AnimCtrlEventTest, CrossedTogglesPublishInOrder)
{
    Rig rig(4);
    ASSERT_TRUE(rig.Bind(ToggleData(rig)));
    EXPECT_TRUE(g_events.empty());
    rig.Step(0.0f);
    EXPECT_TRUE(g_events.empty());
    rig.Step(10 / 16.0f);
    const std::vector<Published> want = {
        {kThrowEvent, 1, 33}, {kThrowEvent, 0, 33}, {kThrowEvent, 1, 33}};
    EXPECT_EQ(g_events, want);
    g_events.clear();
    // Ending publishes an off event for a channel that is still on, so listeners are not left with
    // it on, and then unbinds the data.
    AnimCtrl_EndAnim(&rig.ctrl);
    EXPECT_EQ(g_events, (std::vector<Published>{{kThrowEvent, 0, 33}}));
    EXPECT_EQ(rig.ctrl.p_animdata, nullptr);
    EXPECT_EQ(rig.ctrl.e_animenum, -1);
}

// Landing exactly on a toggle key publishes it in that step. The zero step and the half-frame step
// that follow start from that same key and must not publish it again.
TEST(AnimCtrlEventTest, StoppingOnAKeyPublishesOnce)
{
    Rig rig(4);
    ASSERT_TRUE(rig.Bind(ToggleData(rig)));
    rig.Step(0.0f);
    rig.Step(3 / 16.0f);
    EXPECT_EQ(g_events, (std::vector<Published>{{kThrowEvent, 1, 33}}));
    rig.Step(0.0f);
    rig.Step(0.5f / 16.0f);
    EXPECT_EQ(g_events.size(), 1u);
    // The key is at 3.5/16 and the next toggle at 4/16, so half a frame is left. Sixteenths are
    // exact in binary, hence the exact compare. Below, special frame 0 has no channel in this data
    // and answers -1.
    EXPECT_EQ(AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(&rig.ctrl, 33), 0.5f / 16.0f);
    EXPECT_EQ(AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(&rig.ctrl, 0), -1.0f);
}

// Binding alone publishes nothing. The first update, even with no time elapsed, reports each
// channel that is already on; the second id belongs to no special frame, so it arrives as type 78
// with 255.
TEST(AnimCtrlEventTest, FirstUpdateReportsWhatIsOnAndUnknownIdsUseType78)
{
    Rig rig(4);
    _ANIMDATA* p = rig.Data(1.0f);
    p->pChannelsBool = rig.block.BoolList(
        {{kThrowId, {0.0f, 0.5f, 1.0f}, {1, 0, 0}}, {0x12345678, {0.0f, 0.5f, 1.0f}, {1, 1, 1}}});
    ASSERT_TRUE(rig.Bind(p));
    EXPECT_TRUE(g_events.empty());
    rig.Step(0.0f);
    EXPECT_EQ(g_events, (std::vector<Published>{{kThrowEvent, 1, 33}, {78, 1, 255}}));
}

TEST(AnimCtrlEventTest, AChannelOfOneKeyTurnsOnAtItsKeyAndOffAtTheEnd)
{
    // One special-frame record at half-way: nothing published before it, on from it, off when
    // the animation ends; its one value never changes.
    Rig rig(4);
    _ANIMDATA* p = rig.Data(1.0f);
    p->pChannelsBool = rig.block.BoolList({{kThrowId, {0.5f}, {1}}});
    ASSERT_TRUE(rig.Bind(p));
    rig.Step(0.0f);
    rig.Step(0.25f);
    EXPECT_TRUE(g_events.empty());
    // Goes from key 0.25 to 0.75, passing the record at 0.5.
    rig.Step(0.5f);
    EXPECT_EQ(g_events, (std::vector<Published>{{kThrowEvent, 1, 33}}));
    // The 0 here is the channel's position in the list, whereas the time query below takes the
    // special frame number 33.
    EXPECT_EQ(AnimCtrl_Cache_bChannelBoolGetCachedValue(&rig.ctrl, 0), 1);
    EXPECT_EQ(AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(&rig.ctrl, 33), -1.0f);
    // The key stops at 1.0, and reaching the end does not switch the channel off; AnimCtrl_EndAnim
    // does.
    rig.Step(0.5f);
    EXPECT_EQ(g_events.size(), 1u);
    AnimCtrl_EndAnim(&rig.ctrl);
    EXPECT_EQ(g_events, (std::vector<Published>{{kThrowEvent, 1, 33}, {kThrowEvent, 0, 33}}));
}

TEST(AnimCtrlEventTest, LoopingTimeToNextChangeCountsThroughTheEnd)
{
    Rig rig(4);
    _ANIMDATA* p = rig.Data(2.0f, 0x2);
    p->pChannelsBool = rig.block.BoolList({{kThrowId, {0.0f, 0.25f, 0.5f, 1.0f}, {0, 1, 0, 0}}});
    ASSERT_TRUE(rig.Bind(p));
    rig.Step(0.0f);
    rig.Step(1.25f);  // key 0.625, off
    // To the end (0.75 s) and on to key 0.25 (0.5 s).
    EXPECT_FLOAT_EQ(AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(&rig.ctrl, 33), 1.25f);
}

TEST(AnimCtrlEventTest, TimeToNextChangePastTheLastToggle)
{
    // Off, on at 0.25, off at 0.5, and a last key at the end. Past the last toggle the search
    // goes on to the last key, so a stopped animation answers -1 rather than a time already
    // gone by, and a looping one counts on to the next turn.
    const struct
    {
        const char* pszName;
        uint32_t u32Flags;
        float fElapsed;  // seconds of 2
        // Worked at length 2: 0.375 s is key 0.1875, and the toggle at key 0.25 is 0.0625 * 2 =
        // 0.125 s away. When looping from 1.5 s, 0.5 s remain to the end and key 0.125 comes 0.25
        // s later, 0.75 s in all.
        float fExpected;
    } aCases[] = {
        {"between the toggles", 0x0, 0.375f, 0.125f},
        {"after the last toggle", 0x0, 1.5f, -1.0f},
        {"stopped at the end", 0x0, 2.5f, -1.0f},
        {"looping after the last toggle", 0x2, 1.5f, 0.75f},
    };
    for (const auto& c : aCases)
    {
        // A new rig per case, so no cached channel state carries over from the one before.
        Rig rig(4);
        _ANIMDATA* p = rig.Data(2.0f, c.u32Flags);
        p->pChannelsBool =
            rig.block.BoolList({{kThrowId, {0.0f, 0.125f, 0.25f, 1.0f}, {0, 1, 0, 0}}});
        ASSERT_TRUE(rig.Bind(p));
        rig.Step(0.0f);
        rig.Step(c.fElapsed);
        EXPECT_FLOAT_EQ(AnimCtrl_Cache_fChannelBoolGetTimeToNextChange(&rig.ctrl, 33), c.fExpected)
            << c.pszName;
    }
}

// ---- Root motion ----

TEST(AnimCtrlRootTest, CycleMovesEveryFrameWithoutAJumpAtTheWrap)
{
    Rig rig(3);
    // 11 frames at 30 per second: 10 ft and 1 radian over the cycle.
    _ANIMDATA* p = rig.Data(10.0f / 30.0f, 0x2);
    // Ten steps cover the cycle, so each one should move 1 ft and turn 0.1 radian.
    p->p_dynamic_channels_trans =
        rig.block.TransList({{0, {0.0f, 1.0f}, {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}}}});
    p->p_dynamic_channels_quat = rig.block.QuatList(
        {{0,
          {0.0f, 1.0f},
          {AnimTest_AxisAngle(0, 0, 1, 0.0f), AnimTest_AxisAngle(0, 0, 1, 1.0f)}}});
    ASSERT_TRUE(rig.Bind(p));
    rig.Step(0.0f);
    int iWraps = 0;
    // At the wrap a plain difference of root positions would give about -9 ft, so the controller
    // has to join the rest of the old turn to the start of the new one. 33 steps are 3.3 turns,
    // which keeps the count at 3 even if rounding moves a wrap by one step.
    for (int i = 0; i < 33; ++i)
    {
        rig.Step(1.0f / 30.0f);
        iWraps += (rig.ctrl.u32AnimFlags & ANIMCTRL_FLAG_JUST_LOOPED) != 0 ? 1 : 0;
        EXPECT_NEAR(rig.ctrl.RootState.v3DeltaRoot.fX, 1.0f, 1e-3f) << "frame " << i;
        EXPECT_NEAR(rig.ctrl.RootState.fDeltaAngle, 0.1f, 1e-3f) << "frame " << i;
        // The character moves by the root state, not by the pose.
        EXPECT_EQ(rig.pose.pTransformData[0].trans.fX, 0.0f);
        EXPECT_EQ(rig.pose.pTransformData[0].quat.fW, 1.0f);
    }
    EXPECT_EQ(iWraps, 3);
    // The same key again with the top node only: the root stands still.
    rig.Step(0.0f);
    EXPECT_EQ(rig.ctrl.RootState.v3DeltaRoot.fX, 0.0f);
    EXPECT_EQ(rig.ctrl.RootState.fDeltaAngle, 0.0f);
}

// ---- Mirroring ----

TEST(AnimCtrlMirrorTest, MirrorsBodyAndBatChannels)
{
    // Nodes run from 0 to 61, so channels 63 and 64 below lie beyond the skeleton.
    Rig rig(62);
    // Translations are mirrored about the rest position r as 2r - value. With these, node 1 gives
    // 2 * 3 - 2 = 4, node 3 gives 2 * 1 - 1.5 = 0.5 and node 12 gives 2 * 0.5 - 1.5 = -0.5.
    rig.skel.nodes[1].restTranslation = {0.0f, 3.0f, 0.0f};
    rig.skel.nodes[3].restTranslation = {1.0f, 2.0f, 0.0f};
    rig.skel.nodes[12].restTranslation = {0.5f, 0.0f, 0.0f};
    // A unit quaternion with four different components, so a swapped or negated one shows up in
    // the checks.
    const Vector4_structVector q = {0.1f, 0.2f, 0.3f, 0.927362f};
    const Vector4_structVector z0 = AnimTest_AxisAngle(0, 0, 1, 0.5f);
    const Vector4_structVector z1 = AnimTest_AxisAngle(0, 0, 1, 1.0f);
    const Vector4_structVector z2 = AnimTest_AxisAngle(0, 0, 1, 1.2f);
    // A quaternion and its negative are the same rotation. The flipped last key checks that
    // mirroring brings neighbouring keys to one sign, without which interpolation could go the
    // long way round.
    const Vector4_structVector z2Neg = {-z2.fX, -z2.fY, -z2.fZ, -z2.fW};
    _ANIMDATA* p = rig.Data(1.0f);
    p->p_dynamic_channels_quat = rig.block.QuatList({
        {0, {0.0f, 0.5f, 1.0f}, {z0, z1, z2Neg}},
        {1, {0.0f, 1.0f}, {q, q}},
        {16, {0.0f, 1.0f}, {q, q}},
        {61, {0.0f, 1.0f}, {q, q}},
        {13, {0.0f, 1.0f}, {q, q}},
        {63, {0.0f, 1.0f}, {q, q}},  // beyond the skeleton
    });
    p->p_static_channels_trans = rig.block.TransList({
        {0, {0.0f, 1.0f}, {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}}},
        {1, {0.0f, 1.0f}, {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}}},
        {3, {0.0f, 1.0f}, {{1.5f, 2.0f, 3.0f}, {1.5f, 2.0f, 3.0f}}},
        {12, {0.0f, 1.0f}, {{1.5f, 2.0f, 3.0f}, {1.5f, 2.0f, 3.0f}}},
        {64, {0.0f, 1.0f}, {{1.5f, 2.0f, 3.0f}, {1.5f, 2.0f, 3.0f}}},
    });
    // Rewrites keys and node indices inside the data itself, so the checks below read the lists
    // that were passed in. The last argument chooses the rule set: 0 for the body, 1 for the bat.
    AnimCtrl_MirrorAnimData(&rig.ctrl, p, 0);
    EXPECT_EQ(rig.ctrl.pu32Maplist, nullptr);  // restored

    // Positions here follow the order the channels were listed in, not node numbers: aq[2] is the
    // channel entered for node 16, which now names node 38.
    _CHANNEL_QUAT* aq = p->p_dynamic_channels_quat->p_Channel.get();
    // Node 0: pure z rotations, consistent signs.
    for (int k = 0; k < 3; ++k)
    {
        const Vector4_structVector v = aq[0].keyvalues.get()[k];
        EXPECT_EQ(v.fX, 0.0f);
        EXPECT_EQ(v.fY, 0.0f);
        EXPECT_LT(v.fZ, 0.0f) << k;
        EXPECT_GT(v.fW, 0.0f) << k;
    }
    EXPECT_NEAR(aq[0].keyvalues.get()[2].fZ, -z2.fZ, 1e-6f);
    // Node 1 has a rule of its own: x and y change places, and so do z and w.
    const Vector4_structVector r1 = aq[1].keyvalues.get()[0];
    EXPECT_EQ(aq[1].channel_data.u32_anim_node_index, 1u);
    EXPECT_EQ(r1.fX, q.fY);
    EXPECT_EQ(r1.fY, q.fX);
    EXPECT_EQ(r1.fZ, q.fW);
    EXPECT_EQ(r1.fW, q.fZ);
    // Left humerus becomes the right one with y and z negated.
    EXPECT_EQ(aq[2].channel_data.u32_anim_node_index, 38u);
    EXPECT_EQ(aq[2].keyvalues.get()[1].fX, q.fX);
    EXPECT_EQ(aq[2].keyvalues.get()[1].fY, -q.fY);
    EXPECT_EQ(aq[2].keyvalues.get()[1].fZ, -q.fZ);
    // The jaw keeps its keys.
    EXPECT_EQ(aq[3].channel_data.u32_anim_node_index, 61u);
    EXPECT_EQ(aq[3].keyvalues.get()[0].fY, q.fY);
    // Node 13 has no opposite side, yet its y and z are still negated; the jaw at node 61 is the
    // exception that is left as it was.
    EXPECT_EQ(aq[4].keyvalues.get()[0].fY, -q.fY);
    EXPECT_EQ(aq[4].keyvalues.get()[0].fZ, -q.fZ);
    EXPECT_EQ(aq[5].channel_data.u32_anim_node_index, 63u);
    EXPECT_EQ(aq[5].keyvalues.get()[0].fY, q.fY);

    _CHANNEL_TRANS* at = p->p_static_channels_trans->p_Channel.get();
    EXPECT_EQ(at[0].keyvalues.get()[0].fY, -2.0f);           // node 0: y negated
    EXPECT_EQ(at[1].keyvalues.get()[0].fY, 4.0f);            // node 1: 2 r.y - y
    EXPECT_EQ(at[2].channel_data.u32_anim_node_index, 8u);   // left tibia to right
    EXPECT_EQ(at[2].keyvalues.get()[0].fX, 0.5f);            // 2 r.x - x
    EXPECT_EQ(at[3].keyvalues.get()[0].fX, -0.5f);           // self-mapped: 2 r.x - x
    EXPECT_EQ(at[4].channel_data.u32_anim_node_index, 64u);  // beyond: left alone
    EXPECT_EQ(at[4].keyvalues.get()[0].fX, 1.5f);

    // The bat's rule for node 1: y negated.
    _ANIMDATA* pBat = rig.Data(1.0f);
    pBat->p_dynamic_channels_trans =
        rig.block.TransList({{1, {0.0f, 1.0f}, {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}}}});
    // The same keys under the body rule gave y = 4 above.
    AnimCtrl_MirrorAnimData(&rig.ctrl, pBat, 1);
    EXPECT_EQ(pBat->p_dynamic_channels_trans->p_Channel.get()[0].keyvalues.get()[0].fY, -2.0f);
}

// ---- Refused data ----

TEST(AnimCtrlBadInputTest, RefusesDataThatDoesNotFitOrFailsTheChecks)
{
    // Each record breaks one rule: too many boolean channels, too many translations with their own
    // keys, more rotation channels than the 61 nodes, key times that fall from 0.75 to 0.5, or
    // channels still compressed.
    Rig rig(61);
    std::vector<AnimTest_BoolChannel> bools;
    for (int i = 0; i < 36; ++i)
    {
        bools.push_back({kThrowId, {0.0f, 1.0f}, {0, 0}});
    }
    std::vector<AnimTest_TransChannel> trans;
    for (uint32_t i = 0; i < 3; ++i)
    {
        trans.push_back({i, {0.0f, 1.0f}, {{}, {}}});
    }
    std::vector<AnimTest_QuatChannel> quats(62, {1, {0.0f, 1.0f}, {{0, 0, 0, 1}, {0, 0, 0, 1}}});

    _ANIMDATA* pTooManyBools = rig.Data(1.0f);
    pTooManyBools->pChannelsBool = rig.block.BoolList(bools);
    _ANIMDATA* pTooManyTrans = rig.Data(1.0f);
    pTooManyTrans->p_dynamic_channels_trans = rig.block.TransList(trans);
    _ANIMDATA* pLongList = rig.Data(1.0f);
    pLongList->p_dynamic_channels_quat = rig.block.QuatList(quats);
    _ANIMDATA* pFalling = rig.Data(1.0f);
    pFalling->p_dynamic_channels_quat =
        rig.block.QuatList({{1, {0.0f, 0.75f, 0.5f, 1.0f}, std::vector<Vector4_structVector>(4)}});
    _ANIMDATA* pNotDecoded = rig.Data(1.0f, ANIMDATA_FLAG_NOT_DECODED);
    int8_t s8Compressed = 0;
    pNotDecoded->ps8CompressedChannels = &s8Compressed;

    for (_ANIMDATA* p : {pTooManyBools, pTooManyTrans, pLongList, pFalling, pNotDecoded})
    {
        // Good data is bound first, so the null pointer and -1 below prove that a refusal drops
        // the previous animation rather than leaving it playing.
        ASSERT_TRUE(rig.Bind(rig.Data(1.0f)));
        testing::internal::CaptureStdout();
        EXPECT_FALSE(AnimCtrl_SetAnim(&rig.ctrl, 1234, p, rig.map.data(), 0, 1.0f, 0.0f));
        const std::string log = testing::internal::GetCapturedStdout();
        // The number 1234 differs from the 7 that Bind uses, so finding it in the output shows
        // that the message names the refused animation.
        EXPECT_NE(log.find("1234"), std::string::npos) << log;
        EXPECT_EQ(rig.ctrl.p_animdata, nullptr);
        EXPECT_EQ(rig.ctrl.e_animenum, -1);
    }
    // Two key-owning translations fit the player skeleton.
    trans.pop_back();
    _ANIMDATA* pTwo = rig.Data(1.0f);
    pTwo->p_dynamic_channels_trans = rig.block.TransList(trans);
    EXPECT_TRUE(rig.Bind(pTwo));
}

// The skeleton has four nodes, so the channel for node 9 must be skipped without writing past the
// pose. At key 0.5, node 1 is at 4 * 0.5 = 2, node 3 is halfway from 1 to 3, and node 2 has turned
// half a radian.
TEST(AnimCtrlPoseTest, WritesChannelsOfTheSkeletonAndLeavesOthersAlone)
{
    Rig rig(4);
    const Vector4_structVector a = AnimTest_AxisAngle(1, 0, 0, 0.0f);
    const Vector4_structVector b = AnimTest_AxisAngle(1, 0, 0, 1.0f);
    _ANIMDATA* p = rig.Data(1.0f);
    p->p_dynamic_channels_quat =
        rig.block.QuatList({{2, {0.0f, 1.0f}, {a, b}}, {9, {0.0f, 1.0f}, {a, b}}});
    p->p_dynamic_channels_trans = rig.block.TransList(
        {{1, {0.0f, 1.0f}, {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}}},
         {3, {}, {{1.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}, 0}});  // shares channel 0's times
    ASSERT_TRUE(rig.Bind(p));
    rig.Step(0.0f);
    // Without this flag only the top node would be evaluated and nodes 1 to 3 would keep their old
    // values.
    rig.Step(0.5f, ANIMCTRL_CTRL_ALL_CHANNELS);
    EXPECT_NE(rig.ctrl.u32CtrlFlags & ANIMCTRL_CTRL_ALL_EVALUATED, 0u);
    EXPECT_FLOAT_EQ(rig.pose.pTransformData[1].trans.fZ, 2.0f);
    EXPECT_FLOAT_EQ(rig.pose.pTransformData[3].trans.fX, 2.0f);
    const Vector4_structVector half = AnimTest_AxisAngle(1, 0, 0, 0.5f);
    EXPECT_NEAR(rig.pose.pTransformData[2].quat.fX, half.fX, 1e-3f);
    EXPECT_NEAR(rig.pose.pTransformData[2].quat.fW, half.fW, 1e-3f);
    EXPECT_EQ(rig.ctrl.u32NumSharedChannelsTrans, 1u);
}

// ---- Sequence and cross-fade ----

struct SeqRig
{
    // Like Rig, but around a whole sequence, which brings its own two controllers and poses.
    SeqRig() : skel(std::vector<uint32_t>(3, 0x9))
    {
        EXPECT_TRUE(AnimSeq_InitAnimSeq(&seq, &skel.hier));
        SubscribeAll();
    }
    // Node 1 stands at x = fX throughout.
    _ANIMDATA* Data(float fX, float fLength = 1.0f, uint32_t u32Flags = 0)
    {
        datas.push_back(std::make_unique<_ANIMDATA>());
        _ANIMDATA* p = datas.back().get();
        *p = _ANIMDATA{};
        p->length = fLength;
        p->u32Flags = u32Flags;
        // Both keys hold the same position, so node 1's x shows the blend weights alone and does
        // not depend on how far the animation has run.
        p->p_dynamic_channels_trans =
            block.TransList({{1, {0.0f, 1.0f}, {{fX, 0.0f, 0.0f}, {fX, 0.0f, 0.0f}}}});
        return p;
    }
    // The per-frame reset has to come before the update; it is also what lets the hierarchy be
    // evaluated again in the new frame.
    void Frame(float dt)
    {
        AnimSeq_TopOfFrameInit(&seq);
        AnimSeq_UpdateAnim(&seq, dt, 1, 1);
    }
    AnimTest_Heap heap{&AnimationMemory_pMemHeapInGame, 1 << 18};
    AnimTest_Skeleton skel;
    _ANIMSEQ seq{};
    AnimTest_Block block;
    std::vector<std::unique_ptr<_ANIMDATA>> datas;
};

// A heap that runs out part-way through a sequence's blocks (maps, matrices, poses or the
// controllers' caches) leaves a sequence that refuses every start and is updated and evaluated
// as one playing nothing: no block it did get is trusted.
TEST(AnimSeqTest, ASequenceTheHeapGivesOnlyInPartPlaysNothing)
{
    AnimTest_Skeleton skel(std::vector<uint32_t>(3, 0x9));
    // Measured from a full-sized heap, so the short sizes below follow the real need if the
    // sequence's blocks change. The inner scope ends that heap before a smaller one takes its
    // place.
    size_t uNeeded = 0;
    {
        AnimTest_Heap whole{&AnimationMemory_pMemHeapInGame, 1 << 18};
        _ANIMSEQ seq{};
        ASSERT_TRUE(AnimSeq_InitAnimSeq(&seq, &skel.hier));
        uNeeded = (size_t{1} << 18) - Mem_AHeapAvailableBytes(&whole.heap);
    }
    AnimTest_Block block;
    _ANIMDATA data{};
    data.length = 1.0f;
    data.p_dynamic_channels_trans =
        block.TransList({{1, {0.0f, 1.0f}, {{2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}}});
    // From failing almost at once to falling 16 bytes short, so that initialisation stops at
    // different blocks.
    for (const size_t uBytes : {size_t{8}, uNeeded / 8, uNeeded / 3, uNeeded / 2, uNeeded - 16})
    {
        SCOPED_TRACE(uBytes);
        AnimTest_Heap heap{&AnimationMemory_pMemHeapInGame, uBytes};
        _ANIMSEQ seq{};
        testing::internal::CaptureStdout();
        EXPECT_FALSE(AnimSeq_InitAnimSeq(&seq, &skel.hier));
        EXPECT_EQ(seq.pMatrix4x4Saved, nullptr);
        EXPECT_FALSE(AnimSeq_SetAnim(&seq, 1, &data, 0.0f, 0, 1.0f));
        (void)testing::internal::GetCapturedStdout();
        AnimSeq_TopOfFrameInit(&seq);
        AnimSeq_UpdateAnim(&seq, 1.0f / 60.0f, 1, 1);
        Matrix4x4_tMatrix root;
        Matrix4x4_Build_Identity(&root);
        AnimSeq_EvaluateHierarchy(&seq, &root, nullptr);
        // Starts at 1 so that the zeros below can only come from the call writing them.
        Vector3_tVector v{1.0f, 1.0f, 1.0f};
        AnimSeq_GetJointPosition(&seq, 1, &v);
        EXPECT_EQ(v.fX, 0.0f);
        EXPECT_EQ(v.fZ, 0.0f);
    }
}

// Three ways to get a cut: nothing to fade from although 0.5 s is asked for, a blend time of zero,
// and blending switched off.
TEST(AnimSeqTest, FirstAnimationAndZeroBlendCut)
{
    SeqRig r;
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 1, r.Data(1.0f), 0.5f, 0, 1.0f));
    EXPECT_EQ(r.seq.fBlendTime, 0.0f);
    EXPECT_EQ(r.seq.pAnimCtrl, &r.seq.animCtrl1);
    r.Frame(0.1f);
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 2, r.Data(2.0f), 0.0f, 0, 1.0f));
    EXPECT_EQ(r.seq.fBlendTime, 0.0f);
    EXPECT_EQ(r.seq.pAnimCtrl->e_animenum, 2);
    r.seq.bBlendingEnabled = 0;
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 3, r.Data(3.0f), 0.5f, 0, 1.0f));
    EXPECT_EQ(r.seq.fBlendTime, 0.0f);
    EXPECT_EQ(r.seq.pAnimCtrl, r.seq.pCurAnimCtrl);
    r.Frame(0.1f);
    EXPECT_FLOAT_EQ(r.seq.pPose->pTransformData[1].trans.fX, 3.0f);
}

// With a 0.4 s fade each 0.1 s frame adds 0.25 to the factor, and node 1 goes from 0 towards 4, so
// x equals the frame count.
TEST(AnimSeqTest, CrossFadeIsLinearAndTheOutgoingSideIsFrozen)
{
    SeqRig r;
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 1, r.Data(0.0f, 1.0f, 0x2), 0.0f, 0, 1.0f));
    r.Frame(0.0f);
    r.Frame(0.25f);
    // Kept now because the end of the fade makes the incoming controller the current one, after
    // which the sequence no longer leads here by that name.
    _ANIMCTRL* pOut = r.seq.pCurAnimCtrl;
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 2, r.Data(4.0f), 0.4f, 0, 1.0f));
    EXPECT_EQ(r.seq.pAnimCtrl, r.seq.pNextAnimCtrl);
    // Uses up the incoming controller's first update, which does not advance.
    r.Frame(0.0f);
    for (int i = 1; i <= 3; ++i)
    {
        r.Frame(0.1f);
        EXPECT_FLOAT_EQ(r.seq.fBlendFactor, 0.25f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(r.seq.pPose->pTransformData[1].trans.fX, static_cast<float>(i));
        EXPECT_FLOAT_EQ(pOut->curkey, 0.25f);  // frozen
        EXPECT_EQ(r.seq.pPose, &r.seq.BlendPose);
    }
    int iAnim1, iAnim2, iAnim3;
    float fKey1, fKey2, fKey3, fFactor, fFactor3;
    uint32_t u1, u2, u3;
    AnimSeq_ReplayRecorderGetAnimInfo(&r.seq, &iAnim1, &fKey1, &u1, &iAnim2, &fKey2, &u2, &fFactor,
                                      &iAnim3, &fKey3, &u3, &fFactor3);
    EXPECT_EQ(iAnim1, 1);
    EXPECT_EQ(iAnim2, 2);
    EXPECT_FLOAT_EQ(fFactor, 0.75f);
    EXPECT_EQ(iAnim3, -1);
    // The fourth frame reaches 0.4 s: the fade closes, animation 2 becomes current and the
    // outgoing controller is unbound.
    r.Frame(0.1f);
    EXPECT_EQ(r.seq.fBlendTime, 0.0f);
    EXPECT_EQ(r.seq.pCurAnimCtrl->e_animenum, 2);
    EXPECT_EQ(pOut->p_animdata, nullptr);
    EXPECT_FLOAT_EQ(r.seq.pPose->pTransformData[1].trans.fX, 4.0f);
}

TEST(AnimSeqTest, OutgoingSideRunsWith0x100AndHoldStopsTheFade)
{
    SeqRig r;
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 1, r.Data(0.0f, 1.0f, 0x2), 0.0f, 0, 1.0f));
    r.Frame(0.0f);
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 2, r.Data(4.0f), 0.4f, 0, 1.0f));
    _ANIMCTRL* pOut = r.seq.pCurAnimCtrl;
    r.Frame(0.0f);
    // Frame is written out here because the flag has to be raised between the reset and the
    // update.
    AnimSeq_TopOfFrameInit(&r.seq);
    pOut->u32CtrlFlags |= ANIMCTRL_CTRL_RUN_WHEN_OUTGOING;  // the bat's owner sets it each frame
    AnimSeq_UpdateAnim(&r.seq, 0.1f, 1, 1);
    EXPECT_FLOAT_EQ(pOut->curkey, 0.1f);
    EXPECT_NE(r.seq.u32CtrlFlags & ANIMSEQ_CTRL_BOTH_RAN, 0u);

    // A hold on the outgoing controller stops the fade clock as well: two more frames leave it at
    // 0.1 of 0.4 s, and the sequence still counts as blending.
    pOut->u32AnimFlags |= ANIMCTRL_FLAG_HOLD;
    r.Frame(0.1f);
    r.Frame(0.1f);
    EXPECT_FLOAT_EQ(r.seq.fCurBlendTime, 0.1f);
    EXPECT_TRUE(AnimSeq_bIsBlendingTimeInRange(&r.seq));
}

TEST(AnimSeqTest, InterruptRecordsTheThirdAnimationUntilTheNextStart)
{
    SeqRig r;
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 1, r.Data(0.0f), 0.0f, 0, 1.0f));
    r.Frame(0.0f);
    r.Frame(0.2f);
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 2, r.Data(4.0f), 0.4f, 0, 1.0f));
    r.Frame(0.0f);
    r.Frame(0.2f);  // halfway: node 1 at x = 2
    // Starting a third animation mid-fade leaves more sides than there are controllers. The
    // blended picture so far is frozen as the outgoing pose, and animation 1 survives just as a
    // record of its number, key and blend factor.
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 3, r.Data(8.0f), 0.4f, 0, 1.0f));
    EXPECT_EQ(r.seq.siAnim3, 1);
    EXPECT_FLOAT_EQ(r.seq.f32Anim3Key, 0.2f);
    EXPECT_FLOAT_EQ(r.seq.f32Anim3BlendFactor, 0.5f);
    EXPECT_EQ(r.seq.pCurAnimCtrl->e_animenum, 2);
    // The frozen picture is the outgoing side of the new fade.
    EXPECT_FLOAT_EQ(r.seq.pCurAnimCtrl->pPose->pTransformData[1].trans.fX, 2.0f);
    r.Frame(0.0f);
    r.Frame(0.2f);
    // Halfway from the frozen x = 2 to 8 is 5.
    EXPECT_FLOAT_EQ(r.seq.pPose->pTransformData[1].trans.fX, 5.0f);
    int iAnim1, iAnim2, iAnim3;
    float fKey1, fKey2, fKey3, fFactor, fFactor3;
    uint32_t u1, u2, u3;
    AnimSeq_ReplayRecorderGetAnimInfo(&r.seq, &iAnim1, &fKey1, &u1, &iAnim2, &fKey2, &u2, &fFactor,
                                      &iAnim3, &fKey3, &u3, &fFactor3);
    EXPECT_EQ(iAnim3, 1);
    EXPECT_FLOAT_EQ(fFactor3, 0.5f);
    r.Frame(0.2f);  // the fade ends
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 4, r.Data(0.0f), 0.0f, 0, 1.0f));
    EXPECT_EQ(r.seq.siAnim3, -1);
}

// Evaluation runs once per frame and later calls reuse its matrices, so a pose changed in between
// is not seen until the next frame's reset.
TEST(AnimSeqTest, JointsEvaluateOnceAFrame)
{
    SeqRig r;
    // The hierarchy needs a matrix stack before it can be evaluated, so the permanent heap, the
    // stack and the link to the skeleton are set up in that order.
    AnimTest_Heap permanent(&AnimationMemory_pMemHeapPermanent, 1024);
    _Mstack_tMStack stack{};
    ASSERT_TRUE(Mstack_Init(&stack, 8));
    Hierarchy_Init(&r.skel.hier, &stack);
    ASSERT_TRUE(AnimSeq_SetAnim(&r.seq, 1, r.Data(2.0f), 0.0f, 0, 1.0f));
    r.Frame(0.0f);
    Matrix4x4_tMatrix root;
    Matrix4x4_Build_Identity(&root);
    AnimSeq_EvaluateHierarchy(&r.seq, &root, nullptr);
    Vector3_tVector v;
    AnimSeq_GetJointPosition(&r.seq, 1, &v);
    EXPECT_FLOAT_EQ(v.fX, 2.0f);
    // Changed after the evaluation: the second call this frame does not see it.
    r.seq.pPose->pTransformData[1].trans.fX = 5.0f;
    AnimSeq_EvaluateHierarchy(&r.seq, &root, nullptr);
    AnimSeq_GetJointPosition(&r.seq, 1, &v);
    EXPECT_FLOAT_EQ(v.fX, 2.0f);
    r.Frame(0.1f);
    AnimSeq_EvaluateHierarchy(&r.seq, &root, nullptr);
    AnimSeq_GetJointPosition(&r.seq, 1, &v);
    EXPECT_FLOAT_EQ(v.fX, 2.0f);  // the new frame wrote the animation's value again
    // The second argument is the time left at which the animation counts as finished. At key 0.1
    // of a 1 s animation 0.9 s remain, so 0.9 says yes and 0.5 says no.
    EXPECT_TRUE(AnimSeq_bIsFinished(&r.seq, 0.9f));
    EXPECT_FALSE(AnimSeq_bIsFinished(&r.seq, 0.5f));
}

}  // namespace
