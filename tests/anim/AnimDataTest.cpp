/*
 * Tests key search, channel validation, animation list set-up with mirrored copies, and boolean
 * special-frame queries. The channel tests build packed channel lists in an AnimTest_Block and
 * hand them to the search directly, or to the validator through an _ANIMDATA. The list tests share
 * a fixture that points the permanent animation heap at its own memory and holds three entries,
 * the middle one null. There, AnimData_InitAnimDataList must run before mirrored lookups or a
 * reset, because it creates the mirrored records and sets the flags those steps work on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "AnimTestKit.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimationMemory.h"

namespace
{

// ---- Key search ----

const std::vector<float> kKeys = {0.0f, 0.25f, 0.5f, 1.0f};

struct KeySearchCase
{
    const char* pName;
    // A first key of 0.3 leaves the interval 0.25 to 0.5 cached, so the second search is the one
    // that shows a hit or a miss.
    float fFirstKey;  // searched first to set the cache up; negative: start from a rebuild
    float fKey;
    int iLeft;
    float fTween;
    // Describes the second search only: 1 when the interval had to be searched for, 0 when the
    // cached one already held the key.
    int bMissed;
};

class KeySearchTest : public ::testing::TestWithParam<KeySearchCase>
{
};

TEST_P(KeySearchTest, FindsTheIntervalFromTheCache)
{
    const KeySearchCase& c = GetParam();
    AnimTest_Block block;
    _CHANNEL_LIST_TRANS* pList = block.TransList({{1, kKeys, std::vector<Vector3_tVector>(4)}});
    _CHANNEL* pChannel = &pList->p_Channel.get()[0].channel_data;

    _ANIMDATA_CACHE cache{};
    cache.bRebuild = 1;
    // With a negative first key bRebuild is still 1 at the tested search. Otherwise this search
    // clears it, and the next one starts from the interval left in the cache.
    if (c.fFirstKey >= 0.0f)
    {
        ASSERT_EQ(Channel_FindKey(pChannel, c.fFirstKey, &cache), e_ANIMDATA_KEY_TWEEN);
    }
    ASSERT_EQ(Channel_FindKey(pChannel, c.fKey, &cache), e_ANIMDATA_KEY_TWEEN);
    EXPECT_EQ(cache.s16LeftKeyIndex, c.iLeft);
    // The cached pointer addresses the key time itself, so it has to agree with the index: one
    // 32-bit step for each key from the start of the channel's times.
    EXPECT_EQ(cache.ps32LeftKey, reinterpret_cast<int32_t*>(pChannel->p_keys.get()) + c.iLeft);
    EXPECT_FLOAT_EQ(cache.fTween, c.fTween);
    EXPECT_EQ(cache.bCacheMissed, c.bMissed);
    EXPECT_EQ(cache.bRebuild, 0);
}

// The tween is the key's position within its interval. For 0.3 in 0.25 to 0.5 it is 0.05 / 0.25 =
// 0.2; for 0.75 in 0.5 to 1.0 it is 0.25 / 0.5 = 0.5. The last key, 1.0, gives left index 2 with
// tween 1.0 rather than index 3, so a right neighbour exists.
INSTANTIATE_TEST_SUITE_P(
    Table, KeySearchTest,
    ::testing::Values(
        // Key 0 from the start lies in the first interval at its left end.
        KeySearchCase{"KeyZeroFromStart", -1.0f, 0.0f, 0, 0.0f, 1},
        // Reached by moving, a key equal to a key time ends where that time is the right end.
        KeySearchCase{"EqualKeyByMoving", -1.0f, 0.25f, 0, 1.0f, 1},
        KeySearchCase{"EqualKeyByMovingFar", 0.1f, 0.5f, 1, 1.0f, 1},
        // A cached interval that starts at that time holds it too, at its left end.
        KeySearchCase{"EqualKeyFromCachedLeft", 0.3f, 0.25f, 1, 0.0f, 0},
        KeySearchCase{"InsideCache", 0.3f, 0.375f, 1, 0.5f, 0},
        KeySearchCase{"CachedRightEnd", 0.3f, 0.5f, 1, 1.0f, 0},
        // Below the cache: the search starts again at the first key.
        KeySearchCase{"BelowCacheRestarts", 0.75f, 0.3f, 1, 0.2f, 1},
        KeySearchCase{"BelowCacheToFirst", 0.75f, 0.0f, 0, 0.0f, 1},
        KeySearchCase{"AboveCacheMoves", 0.1f, 0.75f, 2, 0.5f, 1},
        KeySearchCase{"LastKey", 0.1f, 1.0f, 2, 1.0f, 1}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST(KeySearch, SharingChannelsReachTheirOwnerTwoStepsDeep)
{
    AnimTest_Block block;
    std::vector<Vector3_tVector> values(4);
    _CHANNEL_LIST_TRANS* pList = block.TransList({
        {0, kKeys, values},
        {1, {}, values, 0},  // shares channel 0's times
        {2, {}, values, 1},  // shares through channel 1
    });
    _CHANNEL_TRANS* r = pList->p_Channel.get();
    // A sharing channel has no count of its own; its count field holds a negative marker, here the
    // one for sharing with channel 0. Code that wants the number of keys has to go through
    // Channel_s32GetNumKeys, which reads it from the owner.
    EXPECT_EQ(r[1].channel_data.s32_NumKeys, -30000);
    EXPECT_EQ(Channel_pGetKeyOwner(&r[2].channel_data), &r[0].channel_data);
    EXPECT_EQ(Channel_s32GetNumKeys(&r[2].channel_data), 4);
    EXPECT_EQ(Channel_pGetKeys(&r[1].channel_data), r[0].channel_data.p_keys.get());

    _ANIMDATA_CACHE cache{};
    cache.bRebuild = 1;
    // Channel 2 leads to channel 1 and then to channel 0, whose times are searched: 0.75 lies
    // between keys 2 and 3, halfway from 0.5 to 1.0.
    ASSERT_EQ(Channel_FindKey(&r[2].channel_data, 0.75f, &cache), e_ANIMDATA_KEY_TWEEN);
    EXPECT_EQ(cache.s16LeftKeyIndex, 2);
    EXPECT_FLOAT_EQ(cache.fTween, 0.5f);

    _ANIMDATA anim{};
    anim.p_dynamic_channels_trans = pList;
    EXPECT_TRUE(AnimData_bChannelsAreValid(&anim));
}

// ---- Channel checks ----

struct BadChannelCase
{
    const char* pName;
    // In the entries below, a fourth value makes a channel share: it is the position in this list
    // of the channel whose times are used, and the entry's own times stay empty.
    std::vector<AnimTest_TransChannel> channels;
};

class ChannelCheckTest : public ::testing::TestWithParam<BadChannelCase>
{
};

TEST_P(ChannelCheckTest, RefusesChannelsTheSearchCannotRunOn)
{
    AnimTest_Block block;
    _ANIMDATA anim{};
    anim.u32_UID = 77;
    anim.p_dynamic_channels_trans = block.TransList(GetParam().channels);
    EXPECT_FALSE(AnimData_bChannelsAreValid(&anim));
}

// These hold as many values as the channels have times, so that a refusal comes from the times or
// the share and not from missing values.
const std::vector<Vector3_tVector> kV2(2);
const std::vector<Vector3_tVector> kV3(3);
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// One key is refused because an interval needs two. NaN needs its own row since every ordering
// comparison with it is false, so a test for falling times alone would let it through. Share index
// 2 in a list of two channels is one past the end. The deep chain runs 3, 2, 1, 0, one step more
// than the two that are accepted, and a channel sharing itself never reaches an owner.
INSTANTIATE_TEST_SUITE_P(
    Table, ChannelCheckTest,
    ::testing::Values(
        BadChannelCase{"OneKey", {{0, {0.0f}, {{}}}}}, BadChannelCase{"NoKeys", {{0, {}, kV2}}},
        BadChannelCase{"FallingTimes", {{0, {0.0f, 0.6f, 0.5f}, kV3}}},
        BadChannelCase{"NegativeTime", {{0, {-0.5f, 1.0f}, kV2}}},
        BadChannelCase{"NaNTime", {{0, {0.0f, kNaN}, kV2}}},
        BadChannelCase{"NoValues", {{0, {0.0f, 1.0f}, {}}}},
        BadChannelCase{"ShareOutsideList", {{0, {0.0f, 1.0f}, kV2}, {1, {}, kV2, 2}}},
        BadChannelCase{"ShareThreeStepsDeep",
                       {{0, {0.0f, 1.0f}, kV2}, {1, {}, kV2, 0}, {2, {}, kV2, 1}, {3, {}, kV2, 2}}},
        BadChannelCase{"ShareItself", {{0, {0.0f, 1.0f}, kV2}, {1, {}, kV2, 1}}}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST(ChannelCheck, RefusesAShareWhoseAddressAndIndexDisagree)
{
    AnimTest_Block block;
    _ANIMDATA anim{};
    anim.p_dynamic_channels_quat =
        block.QuatList({{0, {0.0f, 1.0f}, std::vector<Vector4_structVector>(2)},
                        {1, {0.0f, 0.5f, 1.0f}, std::vector<Vector4_structVector>(3)},
                        {2, {}, std::vector<Vector4_structVector>(2), 0}});
    _CHANNEL_QUAT* r = anim.p_dynamic_channels_quat->p_Channel.get();
    EXPECT_TRUE(AnimData_bChannelsAreValid(&anim));
    // A share is stored twice, as the owner's address in p_keys and as an index in the count
    // field. Channel 1 is a valid owner by itself, so the disagreement is the only reason to
    // refuse.
    r[2].channel_data.p_keys.set(&r[1]);  // index still names channel 0
    EXPECT_FALSE(AnimData_bChannelsAreValid(&anim));
}

TEST(ChannelCheck, AcceptsEqualNeighboursAndEveryList)
{
    AnimTest_Block block;
    _ANIMDATA anim{};
    // Times may repeat, as 0.5 does here; they only must not fall.
    anim.pChannelsBool = block.BoolList({{0xABCD, {0.0f, 0.5f, 0.5f, 1.0f}, {0, 1, 0, 0}}});
    anim.p_static_channels_trans = block.TransList({{3, {0.0f, 1.0f}, kV2}});
    anim.p_dynamic_channels_quat =
        block.QuatList({{0, {0.0f, 1.0f}, std::vector<Vector4_structVector>(2)}});
    EXPECT_TRUE(AnimData_bChannelsAreValid(&anim));
    EXPECT_FALSE(AnimData_bChannelsAreValid(nullptr));
}

// ---- Lists ----

class AnimDataListTest : public ::testing::Test
{
protected:
    // The heap is set up first because AnimData_InitAnimDataList takes the mirrored headers from
    // this global heap.
    AnimDataListTest() : m_heap(&AnimationMemory_pMemHeapPermanentAnimData, 64 * 1024)
    {
        m_compressed.u32_UID = 10;
        m_compressed.u32Flags = ANIMDATA_FLAG_LOOP | ANIMDATA_FLAG_DECODED;
        m_compressed.u32UncompressedBufferBytes = 4000;
        m_compressed.ps8CompressedChannels = m_block;
        m_compressed.ps8UncompressedChannels = m_block + 64;
        // The list pointers are distinct addresses inside m_block with no channel list built
        // there. They serve for comparing pointers only, so a test on this fixture must not walk
        // the channels.
        m_compressed.pChannelsBool = reinterpret_cast<_CHANNEL_LIST_BOOL*>(m_block + 64);
        m_compressed.p_dynamic_channels_quat = reinterpret_cast<_CHANNEL_LIST_QUAT*>(m_block + 72);
        m_compressed.p_dynamic_channels_trans =
            reinterpret_cast<_CHANNEL_LIST_TRANS*>(m_block + 80);

        m_plain.u32_UID = 12;
        m_plain.u32UncompressedBufferBytes = 9000;
        m_plain.p_static_channels_trans = reinterpret_cast<_CHANNEL_LIST_TRANS*>(m_block + 88);

        m_apAnims[0] = &m_compressed;
        // The null entry stands for an id that is not resident; it keeps its place, so indices 0
        // and 2 stay valid for the others.
        m_apAnims[1] = nullptr;
        m_apAnims[2] = &m_plain;
        m_list.iNumAnimData = 3;
        m_list.pAnimData = m_apAnims;
    }

    AnimTest_Heap m_heap;
    int8_t m_block[128] = {};
    _ANIMDATA m_compressed{};
    _ANIMDATA m_plain{};
    _ANIMDATA* m_apAnims[3];
    _ANIMDATALIST m_list{};
};

TEST_F(AnimDataListTest, BodyListMirrorsResidentAnimations)
{
    ASSERT_TRUE(AnimData_InitAnimDataList(&m_list, ANIMDATA_FLAG_MIRROR_BODY));
    // The looping and decoded bits make 0x202, and the body mirror type adds 0x1000.
    EXPECT_EQ(m_compressed.u32Flags, 0x1202u);
    EXPECT_EQ(m_plain.u32Flags, 0x1000u);
    // The largest buffer size among resident animations, here the 9000 of the plain one against
    // 4000.
    EXPECT_EQ(m_list.u32MaxUncompressedSize, 9000u);

    // The copy of compressed data starts not decoded, with only the boolean list kept.
    _ANIMDATA* m = AnimData_pGetAnimDataFromList(&m_list, 0, 1);
    ASSERT_EQ(m, &m_list.pAnimDataMirrored[0]);
    // The copy keeps the loop bit 0x002 and the body type 0x1000, while decoded 0x200 gives way to
    // not decoded 0x100.
    EXPECT_EQ(m->u32Flags, 0x1102u);
    EXPECT_EQ(m->u32_UID, 10u);
    EXPECT_EQ(m->ps8CompressedChannels, m_block);
    EXPECT_EQ(m->ps8UncompressedChannels, nullptr);
    EXPECT_EQ(m->p_dynamic_channels_quat, nullptr);
    EXPECT_EQ(m->p_dynamic_channels_trans, nullptr);
    EXPECT_EQ(m->pChannelsBool, m_compressed.pChannelsBool);

    // Plain data keeps its lists; an id that is not resident has an empty mirrored record.
    EXPECT_EQ(m_list.pAnimDataMirrored[2].p_static_channels_trans, m_plain.p_static_channels_trans);
    // The two lookups differ for a missing id: the resident one answers null, the mirrored one a
    // non-null record with empty pointers. A caller cannot use a null test alone on the mirrored
    // side.
    EXPECT_EQ(AnimData_pGetAnimDataFromList(&m_list, 1, 0), nullptr);
    EXPECT_EQ(AnimData_pGetAnimDataFromList(&m_list, 1, 1), &m_list.pAnimDataMirrored[1]);
    EXPECT_EQ(m_list.pAnimDataMirrored[1].ps8CompressedChannels, nullptr);
}

TEST_F(AnimDataListTest, BatListAndCombinedMirrorTypes)
{
    ASSERT_TRUE(AnimData_InitAnimDataList(&m_list, ANIMDATA_FLAG_MIRROR_BAT));
    EXPECT_EQ(m_plain.u32Flags, 0x2000u);
    EXPECT_EQ(m_list.pAnimDataMirrored[2].u32Flags, 0x2000u);

    // The resident header takes the body type; the copy takes the whole argument.
    m_plain.u32Flags = 0;
    ASSERT_TRUE(AnimData_InitAnimDataList(&m_list, 0x3000));
    EXPECT_EQ(m_plain.u32Flags, 0x1000u);
    EXPECT_EQ(m_list.pAnimDataMirrored[2].u32Flags, 0x3000u);
}

TEST_F(AnimDataListTest, NothingResidentGivesSizeZero)
{
    m_apAnims[0] = nullptr;
    m_apAnims[2] = nullptr;
    // A stale size shows that the maximum is computed afresh and not raised from the old value.
    m_list.u32MaxUncompressedSize = 1234;
    ASSERT_TRUE(AnimData_InitAnimDataList(&m_list, ANIMDATA_FLAG_MIRROR_BODY));
    EXPECT_EQ(m_list.u32MaxUncompressedSize, 0u);
}

TEST_F(AnimDataListTest, NoHeapRefusesTheList)
{
    AnimationMemory_pMemHeapPermanentAnimData = nullptr;
    EXPECT_FALSE(AnimData_InitAnimDataList(&m_list, ANIMDATA_FLAG_MIRROR_BODY));
    // Put back so that the global pointer is not left null for the steps that follow.
    AnimationMemory_pMemHeapPermanentAnimData = &m_heap.heap;

    // A heap too small for the headers is refused the same way.
    AnimTest_Heap tiny(&AnimationMemory_pMemHeapPermanentAnimData, 64);
    EXPECT_FALSE(AnimData_InitAnimDataList(&m_list, ANIMDATA_FLAG_MIRROR_BODY));
}

TEST_F(AnimDataListTest, LookUpOutsideTheListAnswersNull)
{
    ASSERT_TRUE(AnimData_InitAnimDataList(&m_list, ANIMDATA_FLAG_MIRROR_BODY));
    EXPECT_EQ(AnimData_pGetAnimDataFromList(nullptr, 0, 0), nullptr);
    // The list has three entries, so index 3 is the first one outside it, for resident and
    // mirrored lookups alike.
    EXPECT_EQ(AnimData_pGetAnimDataFromList(&m_list, 3, 0), nullptr);
    EXPECT_EQ(AnimData_pGetAnimDataFromList(&m_list, 3, 1), nullptr);
    EXPECT_EQ(AnimData_pGetAnimDataFromList(&m_list, -1, 1), nullptr);
    EXPECT_EQ(AnimData_pGetAnimDataFromList(&m_list, 2, 0), &m_plain);
}

TEST_F(AnimDataListTest, ResetMarksCompressedAnimationsNotDecoded)
{
    ASSERT_TRUE(AnimData_InitAnimDataList(&m_list, ANIMDATA_FLAG_MIRROR_BODY));
    // Puts the copy into the decoded state by hand: 0x1102 without the 0xF00 bits is 0x1002, and
    // the decoded bit makes it 0x1202.
    m_list.pAnimDataMirrored[0].u32Flags =
        (m_list.pAnimDataMirrored[0].u32Flags & ~0xF00u) | ANIMDATA_FLAG_DECODED;
    m_list.pAnimDataMirrored[0].ps8UncompressedChannels = m_block + 96;

    AnimData_AnimDataListResetUncompressedPointers(&m_list);
    // Bit 0x100 is added; the other bits stay as they were.
    EXPECT_EQ(m_compressed.u32Flags, 0x1302u);
    EXPECT_EQ(m_compressed.ps8UncompressedChannels, nullptr);
    EXPECT_EQ(m_list.pAnimDataMirrored[0].u32Flags, 0x1302u);
    EXPECT_EQ(m_list.pAnimDataMirrored[0].ps8UncompressedChannels, nullptr);
    // Neither the plain animation nor the empty mirrored record has compressed channels, so the
    // reset leaves their flags alone.
    EXPECT_EQ(m_plain.u32Flags, 0x1000u);
    EXPECT_EQ(m_list.pAnimDataMirrored[1].u32Flags, 0u);
}

TEST(AnimDataCopy, PlainDataCopiesEveryField)
{
    int8_t buffer[8];
    // ps8CompressedChannels stays null, which makes this plain data. A mirrored copy of compressed
    // data drops its decoded pointers, so the byte comparison below would not suit it.
    _ANIMDATA src{};
    src.u32_UID = 5;
    src.u32Flags = 0x20A;
    src.length = 1.5f;
    src.enter = 0.25f;
    src.exit = 1.25f;
    src.u32_num_frames = 91;
    src.u32UncompressedBufferBytes = 100;
    src.u32CompressedBufferBytes = 50;
    src.p_dynamic_channels_quat = reinterpret_cast<_CHANNEL_LIST_QUAT*>(buffer);
    src.ps8UncompressedChannels = buffer;
    _ANIMDATA dst{};
    AnimData_Copy(&dst, &src);
    // Compares whole objects, but a field left at zero in src would match even if it were not
    // copied. A new field needs a non-zero value above to be covered.
    EXPECT_EQ(std::memcmp(&dst, &src, sizeof(src)), 0);
}

// ---- Special frames ----

constexpr uint32_t kThrow = 0x11111111;
constexpr uint32_t kCatch = 0x22222222;
constexpr uint32_t kAlwaysOn = 0x33333333;
constexpr uint32_t kNeverOn = 0x44444444;
constexpr uint32_t kMissing = 0x55555555;

class SpecialFrameTest : public ::testing::Test
{
protected:
    SpecialFrameTest()
    {
        m_anim.u32_UID = 300;
        m_anim.length = 2.0f;
        // Position matters, since the index lookup returns it and the catch channel shares by it.
        // The catch is true at its third value, which falls on the throw's third time, 0.75.
        m_anim.pChannelsBool = m_block.BoolList({
            {kThrow, {0.0f, 0.25f, 0.75f, 1.0f}, {0, 1, 0, 0}},
            {kNeverOn, {0.0f, 1.0f}, {0, 0}},
            {kAlwaysOn, {0.0f, 1.0f}, {1, 0}},
            {kCatch, {}, {0, 0, 1, 0}, 0},   // shares the throw's key times
            {kThrow, {0.0f, 1.0f}, {1, 1}},  // a later channel of the same id is not read
        });
    }
    AnimTest_Block m_block;
    _ANIMDATA m_anim{};
};

TEST_F(SpecialFrameTest, Queries)
{
    EXPECT_EQ(AnimData_s32FindChannelBoolIndex(&m_anim, kThrow), 0);
    EXPECT_EQ(AnimData_s32FindChannelBoolIndex(&m_anim, kCatch), 3);
    EXPECT_EQ(AnimData_s32FindChannelBoolIndex(&m_anim, kMissing), -1);

    struct Case
    {
        uint32_t u32Id;
        float fKey;
        float fSeconds;
    };
    // Seconds are the key times the length of 2.0, so 0.25 gives 0.5. Zero is a real answer, for a
    // channel true from its first key; -1 means that the channel is missing or never true.
    for (const Case& c :
         {Case{kThrow, 0.25f, 0.5f}, Case{kCatch, 0.75f, 1.5f}, Case{kAlwaysOn, 0.0f, 0.0f},
          Case{kNeverOn, -1.0f, -1.0f}, Case{kMissing, -1.0f, -1.0f}})
    {
        EXPECT_FLOAT_EQ(AnimData_f32SpecialFrameKeyTrue(&m_anim, c.u32Id), c.fKey) << c.u32Id;
        EXPECT_FLOAT_EQ(AnimData_f32SpecialFrameGetTimeToSpecialFrame(&m_anim, c.u32Id), c.fSeconds)
            << c.u32Id;
    }
}

TEST_F(SpecialFrameTest, WithoutADecodedBooleanListThereAreNone)
{
    _ANIMDATA none{};
    EXPECT_EQ(AnimData_s32FindChannelBoolIndex(&none, kThrow), -1);
    EXPECT_FLOAT_EQ(AnimData_f32SpecialFrameGetTimeToSpecialFrame(&none, kThrow), -1.0f);
    EXPECT_EQ(AnimData_s32FindChannelBoolIndex(nullptr, kThrow), -1);

    // Compressed data that is not decoded keeps a stale boolean list: it is not read.
    int8_t block[4];
    // A non-null compressed pointer makes the decode flags count. The boolean list itself stays
    // the same through both checks, so only the flag changes the answer.
    m_anim.ps8CompressedChannels = block;
    m_anim.u32Flags = ANIMDATA_FLAG_NOT_DECODED;
    EXPECT_EQ(AnimData_s32FindChannelBoolIndex(&m_anim, kThrow), -1);
    m_anim.u32Flags = ANIMDATA_FLAG_DECODED;
    EXPECT_EQ(AnimData_s32FindChannelBoolIndex(&m_anim, kThrow), 0);
}

}  // namespace
