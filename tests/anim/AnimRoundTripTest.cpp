/*
 * Encodes generated body animations as one set, decodes each block again and compares flags,
 * times, key frames and values with the source. ExpectRoundTrip holds that path and the first two
 * tests feed it. The histogram and global codebooks belong to the whole set, so the decoder gets
 * them before the first block. The last test stays on the encoder's side: it spoils a valid
 * animation one way at a time and expects a refusal that names its id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimCodecTestKit.h"
#include "src/anim/AnimCodec.h"
#include "tools/mkdisc/anim/AnimEncode.h"
#include "tools/mkdisc/anim/BodyCurves.h"

namespace
{

// The angle between the rotations two quaternions stand for; a is a decoded key, whose length
// the decoder's polynomials leave within a thousandth of 1.
float AngleDegrees(const Vector4_structVector& a, const Vector4_structVector& b)
{
    const double la = std::sqrt(double(a.fX) * a.fX + double(a.fY) * a.fY + double(a.fZ) * a.fZ +
                                double(a.fW) * a.fW);
    EXPECT_NEAR(la, 1.0, 1e-3);
    // The absolute value is needed because q and -q stand for the same rotation. Only a's length
    // is divided out, so b must already be of unit length.
    const double d = std::fabs(double(a.fX) * b.fX + double(a.fY) * b.fY + double(a.fZ) * b.fZ +
                               double(a.fW) * b.fW) /
                     la;
    // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45 degrees
    // from acos and 90 as the answer. Rounding can push it just above 1, where acos would return
    // NaN, so it is capped.
    return static_cast<float>(2.0 * std::acos(std::min(1.0, d)) * 180.0 / 3.14159265358979);
}

// An ASSERT here returns from this helper only, so the calling test goes on. Sources need
// positions on their first two bones and a special with at least two keys.
void ExpectRoundTrip(const std::vector<MkAnim_tAnimation>& anims, const MkAnim_tOptions& options)
{
    MkAnim_tOutput out;
    std::string error;
    ASSERT_TRUE(MkAnim_EncodeSet(anims, options, &out, &error)) << error;
    ASSERT_EQ(out.au32Histogram.size(), 256u);
    ASSERT_EQ(out.aBlocks.size(), anims.size());

    CodecTest_Decoder dec;
    ASSERT_TRUE(dec.Tables(out.au32Histogram));
    dec.Codebooks(std::vector<std::vector<uint32_t>>(out.aGlobalCodebooks.begin(),
                                                     out.aGlobalCodebooks.end()));
    for (size_t i = 0; i < anims.size(); ++i)
    {
        const MkAnim_tAnimation& src = anims[i];
        SCOPED_TRACE("animation " + std::to_string(src.u32Id));
        _ANIMDATA anim{};
        ASSERT_TRUE(dec.Decode(out.aBlocks[i], &anim));
        EXPECT_TRUE(AnimData_bChannelsAreValid(&anim));
        EXPECT_LE(dec.uWritten, anim.u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK);
        EXPECT_EQ(anim.u32Flags, src.u32Flags | ANIMDATA_FLAG_DECODED);
        EXPECT_NEAR(anim.length, src.fLength, 1.0f / 65536);
        EXPECT_NEAR(anim.exit, src.fExit, 1.0f / 65536);
        // Key times are fractions of the last frame: with 40 frames the divisor is 39, so frame 13
        // becomes 0.333 and frame 39 becomes 1.
        const float fLast = static_cast<float>(src.u16Frames - 1);

        ASSERT_EQ(anim.p_dynamic_channels_quat->u32_NumChannels, src.bones.size());
        float fWorstDegrees = 0.0f;
        for (size_t b = 0; b < src.bones.size(); ++b)
        {
            const _CHANNEL_QUAT* c = CodecTest_Quat(&anim, static_cast<uint32_t>(b));
            ASSERT_EQ(c->channel_data.u32_anim_node_index, src.bones[b].u32Joint);
            // The count is settled before the loop indexes the decoded keys. The loop runs over
            // aRot, which has as many entries as au16RotFrames, since the encoder refuses an
            // animation whose values run short.
            ASSERT_EQ(c->channel_data.s32_NumKeys,
                      static_cast<int32_t>(src.bones[b].au16RotFrames.size()));
            for (size_t k = 0; k < src.bones[b].aRot.size(); ++k)
            {
                // Times are compared exactly, whereas the rotations may differ by up to the
                // tolerance checked after the loop.
                ASSERT_EQ(c->channel_data.p_keys.get()[k], src.bones[b].au16RotFrames[k] / fLast);
                fWorstDegrees = std::max(fWorstDegrees,
                                         AngleDegrees(c->keyvalues.get()[k], src.bones[b].aRot[k]));
            }
        }
        EXPECT_LE(fWorstDegrees, 0.5f);

        // Only two translation channels are expected, for nodes 0 and 1, and they are matched with
        // bones[0] and bones[1] by position in the list.
        ASSERT_EQ(anim.p_dynamic_channels_trans->u32_NumChannels, 2u);
        float fWorstFeet = 0.0f;
        for (uint32_t t = 0; t < 2; ++t)
        {
            const _CHANNEL_TRANS* c = CodecTest_Trans(&anim, t);
            const MkAnim_tBone& bone = src.bones[t];
            ASSERT_EQ(c->channel_data.u32_anim_node_index, t);
            ASSERT_EQ(c->channel_data.s32_NumKeys, static_cast<int32_t>(bone.aPos.size()));
            for (size_t k = 0; k < bone.aPos.size(); ++k)
            {
                ASSERT_EQ(c->channel_data.p_keys.get()[k], bone.au16PosFrames[k] / fLast);
                const Vector3_tVector& v = c->keyvalues.get()[k];
                // This is the largest error on a single axis, not a distance: 0.01 on all three
                // axes would still pass, though the point is then about 0.017 away.
                fWorstFeet = std::max({fWorstFeet, std::fabs(v.fX - bone.aPos[k].fX),
                                       std::fabs(v.fY - bone.aPos[k].fY),
                                       std::fabs(v.fZ - bone.aPos[k].fZ)});
            }
        }
        EXPECT_LE(fWorstFeet, 0.01f);

        const _CHANNEL_BOOL* f = CodecTest_Bool(&anim, 0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->channel_data.u32_anim_node_index, src.specials[0].u32Id);
        EXPECT_FLOAT_EQ(AnimData_f32SpecialFrameKeyTrue(&anim, src.specials[0].u32Id),
                        src.specials[0].au16Frames[1] / fLast);
    }
}

TEST(AnimRoundTrip, BodyMotionWithinTolerance)
{
    // The three go in as one set, so a single histogram and one group of codebooks must serve them
    // all.
    ExpectRoundTrip({MkAnim_BodyCurves(100, 40, false), MkAnim_BodyCurves(101, 91, true),
                     MkAnim_BodyCurves(102, 150, false)},
                    MkAnim_tOptions{});
}

TEST(AnimRoundTrip, SmallGlobalCodebooksSendTheRestToLocalOnes)
{
    MkAnim_tOptions options;
    options.u32MaxGlobalEntries = 8;
    std::vector<MkAnim_tAnimation> anims = {MkAnim_BodyCurves(200, 60, true),
                                            MkAnim_BodyCurves(201, 60, true)};
    ExpectRoundTrip(anims, options);

    // ExpectRoundTrip keeps its output to itself, so the set is encoded again to look at the
    // codebooks and the block header.
    MkAnim_tOutput out;
    std::string error;
    ASSERT_TRUE(MkAnim_EncodeSet(anims, options, &out, &error));
    for (const auto& book : out.aGlobalCodebooks)
    {
        // The limit holds for each book by itself, not for their total.
        EXPECT_LE(book.size(), 8u);
    }
    const auto* h = reinterpret_cast<const CAFile_tAnimationHeader*>(out.aBlocks[0].data());
    EXPECT_GT(h->uiNumLocalCodebookEntries, 0u);
    // XOR flags where they shorten the code, never on the first record.
    EXPECT_EQ(out.aBlocks[0][56 + h->uiNumOrientationTimingBytes] & 0x80, 0);
}

TEST(AnimRoundTrip, InputOutsideTheConstraintsIsRefused)
{
    struct Case
    {
        const char* pName;
        void (*mutate)(MkAnim_tAnimation*);
    };
    // The edits rely on the animation built in the loop: its last frame is 39, so a final key at
    // 38 leaves the end uncovered, and joint 3 on bones[4] repeats one already used.
    const Case cases[] = {
        {"one frame", [](MkAnim_tAnimation* a) { a->u16Frames = 1; }},
        {"first key not frame 0", [](MkAnim_tAnimation* a) { a->bones[3].au16RotFrames[0] = 1; }},
        {"last key missing", [](MkAnim_tAnimation* a) { a->bones[3].au16RotFrames.back() = 38; }},
        {"values short", [](MkAnim_tAnimation* a) { a->bones[3].aRot.pop_back(); }},
        {"joint repeated", [](MkAnim_tAnimation* a) { a->bones[4].u32Joint = 3; }},
        {"joint past 64", [](MkAnim_tAnimation* a) { a->bones[4].u32Joint = 65; }},
        {"root past 128 ft a key", [](MkAnim_tAnimation* a) { a->bones[0].aPos[0].fX = 300.0f; }},
        {"one special key",
         [](MkAnim_tAnimation* a)
         {
             // Both lists shrink together, so the refusal is for having a single key and not for
             // lists of unequal length.
             a->specials[0].au16Frames = {3};
             a->specials[0].abOn = {1};
         }},
    };
    for (const Case& c : cases)
    {
        // Built afresh for each case, so one case's damage does not carry into the next.
        MkAnim_tAnimation anim = MkAnim_BodyCurves(300, 40, false);
        c.mutate(&anim);
        MkAnim_tOutput out;
        std::string error;
        EXPECT_FALSE(MkAnim_EncodeSet({anim}, MkAnim_tOptions{}, &out, &error)) << c.pName;
        EXPECT_NE(error.find("animation 300"), std::string::npos) << error;
    }
}

}  // namespace
