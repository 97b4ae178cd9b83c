/*
 * Checks the animation decoder by round trip: a test describes a block as plain structs,
 * CodecTest_Build encodes it, and m_dec decodes it into m_anim, whose channels are compared with
 * values worked out by hand. Encoder and decoder must use the same histogram, so a test that
 * changes the tables must also build with codes made from the new one. BadBlockTest starts from a
 * block that decodes, makes one change and expects a refusal that leaves no channel lists behind.
 * Tables, codebooks and the active heap are global state, which the fixture's CodecTest_Decoder
 * sets up and clears around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AnimCodecTestKit.h"
#include "src/anim/AnimCodec.h"
#include "src/anim/AnimCodecMath.h"

namespace
{

constexpr uint32_t kWordA = 0x12345675u;  // arbitrary code words
constexpr uint32_t kWordB = 0x7FF00004u;  // a = 1023, v = 0: a rotation about +z, x sign set
constexpr uint32_t kWordC = 0x00FFF003u;
constexpr uint32_t kWordD = 0xA0000001u;

// Frequent symbols get short codes: the rows below use them.
std::vector<uint32_t> CommonHistogram()
{
    // Every byte value gets a count of at least 1, so any row byte, plain or XORed, has a code to
    // be written with.
    std::vector<uint32_t> h(256, 1);
    h[0x00] = 400;
    h[0x80] = 300;
    h[0x88] = 250;
    h[0xC0] = 200;
    h[0x81] = 150;
    return h;
}

Vector4_structVector Word(uint32_t u)
{
    Vector4_structVector q;
    AnimCodec_DecodeCodeWord(u, &q);
    return q;
}

// Compares component by component, so q and -q count as different although they are the same
// rotation. The sign the decoder picks is part of what is tested.
void ExpectQuat(const Vector4_structVector& a, const Vector4_structVector& b, const char* what)
{
    EXPECT_NEAR(a.fX, b.fX, 1e-6f) << what;
    EXPECT_NEAR(a.fY, b.fY, 1e-6f) << what;
    EXPECT_NEAR(a.fZ, b.fZ, 1e-6f) << what;
    EXPECT_NEAR(a.fW, b.fW, 1e-6f) << what;
}

// Copies the key times so a whole channel can be compared in one EXPECT_EQ. That comparison is
// exact, so expected times are written as the float division frame / (frames - 1), as in 8 /
// 19.0f.
std::vector<float> Keys(const _CHANNEL* c)
{
    const float* p = Channel_pGetKeys(c);
    return std::vector<float>(p, p + Channel_s32GetNumKeys(c));
}

// Each Decode call refills the buffers inside m_dec, so check the channels of one block before
// decoding the next.
class CodecTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The stream carries codes but no table, so these codes and the decoder's tables have to
        // come from the same histogram.
        m_codes = CodecTest_HuffmanCodes(CommonHistogram());
        ASSERT_TRUE(m_dec.Tables(CommonHistogram()));
        // Joint 0 has two global entries, joint 1 none and joint 2 one. The sizes matter, because
        // an index at or past a joint's global size selects from the block's local codebook.
        m_dec.Codebooks({{kWordA, kWordB}, {}, {kWordC}});
    }

    // Three short-form bones: joint 0 keys at frames 0, 4, 8 (global entries), joint 1 none,
    // joint 2 keys at 0 and 8 (global and local).
    CodecTest_Block ShortBlock()
    {
        CodecTest_Block b;
        b.local = {kWordD};
        CodecTest_Bone j0;
        j0.iBits = 2;
        j0.indices = {0, 1, 0};
        // Rows hold one bit per frame, highest bit first. With 9 frames a row is 2 bytes: 0x88
        // marks frames 0 and 4, and 0x80 in the second byte marks frame 8. The three marked frames
        // match the three indices.
        j0.row = {0x88, 0x80};
        CodecTest_Bone j1;
        CodecTest_Bone j2;
        j2.iBits = 2;
        j2.indices = {0, 1};  // index 1 = global size: local entry 0
        j2.row = {0x80, 0x80};
        b.bones = {j0, j1, j2};
        return b;
    }

    std::vector<CodecTest_Code> m_codes;
    CodecTest_Decoder m_dec;
    _ANIMDATA m_anim{};
};

TEST_F(CodecTest, CodeWordsRebuildTheirRotations)
{
    struct Case
    {
        uint32_t u;
        Vector4_structVector q;
    };
    const float h = std::sqrt(0.5f);
    for (const Case& c : {
             // A word holds a in the top 11 bits, v in the next 18 and the x, y and z signs in the
             // last three (4, 2 and 1, set for positive). Row r of v starts at r * r, so row 511
             // runs from 261121 to 261121 + 1022 = 262143, the largest 18-bit number.
             Case{0x00000007u, {0, 0, 0, 1}},   // a = 0: no rotation
             Case{0xFFE00001u, {0, 0, 1, 0}},   // a = 2047, v = 0: half turn about z
             Case{0xFFE00000u, {0, 0, -1, 0}},  // z sign clear
             Case{(2047u << 21) | (511u * 511u) << 3 | 4u, {1, 0, 0, 0}},  // row 511: x axis
             Case{(2047u << 21) | (511u * 511u + 1022u) << 3 | 2u, {0, 1, 0, 0}},  // last column: y
             Case{(2047u << 21) | (511u * 511u + 511u) << 3 | 6u, {h, h, 0, 0}},   // halfway
         })
    {
        const Vector4_structVector q = Word(c.u);
        // The tolerance is wider than in ExpectQuat because these are ideal rotations, while a
        // code word only holds a quantised one.
        EXPECT_NEAR(q.fX, c.q.fX, 1e-3f) << std::hex << c.u;
        EXPECT_NEAR(q.fY, c.q.fY, 1e-3f) << std::hex << c.u;
        EXPECT_NEAR(q.fZ, c.q.fZ, 1e-3f) << std::hex << c.u;
        EXPECT_NEAR(q.fW, c.q.fW, 1e-3f) << std::hex << c.u;
    }
}

TEST_F(CodecTest, AllShortFormBones)
{
    const std::vector<uint8_t> block = CodecTest_Build(ShortBlock(), m_codes);
    ASSERT_TRUE(m_dec.Decode(block, &m_anim));

    EXPECT_EQ(m_anim.u32_UID, 7u);
    EXPECT_EQ(m_anim.u32Flags, 0x202u);
    EXPECT_FLOAT_EQ(m_anim.length, 1.5f);
    EXPECT_EQ(m_anim.u32_num_frames, 9u);
    EXPECT_EQ(m_anim.u32CompressedBufferBytes, block.size());
    EXPECT_EQ(m_anim.p_dynamic_channels_trans, nullptr);
    EXPECT_EQ(m_anim.pChannelsBool, nullptr);
    EXPECT_EQ(m_anim.p_static_channels_quat, nullptr);
    ASSERT_NE(m_anim.p_dynamic_channels_quat, nullptr);
    // Joint 1 has no keys and gets no channel, so channel 1 belongs to joint 2.
    ASSERT_EQ(m_anim.p_dynamic_channels_quat->u32_NumChannels, 2u);
    // 40 + 16 x 2 bones + 20 x 5 keys.
    EXPECT_EQ(m_anim.u32UncompressedBufferBytes, 172u);
    // The slack leaves room for alignment gaps, since uWritten counts from a start that is
    // deliberately not 16-byte aligned.
    EXPECT_LE(m_dec.uWritten, m_anim.u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK);
    EXPECT_TRUE(AnimData_bChannelsAreValid(&m_anim));

    const _CHANNEL_QUAT* c0 = CodecTest_Quat(&m_anim, 0);
    EXPECT_EQ(c0->channel_data.u32_anim_node_index, 0u);
    EXPECT_EQ(Keys(&c0->channel_data), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    const Vector4_structVector* v0 = c0->keyvalues.get();
    // Decode starts the output 4 bytes past a 16-byte boundary, so this alignment has to come from
    // the decoder itself.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(v0) % 16, 0u);
    ExpectQuat(v0[0], Word(kWordA), "absolute first key");
    Vector4_structVector composed;
    // Index 1 of joint 0 selects kWordB. As a middle key it is a rotation relative to the key
    // before it, so the expected value is composed from v0[0] and not read straight from the word.
    const Vector4_structVector delta = Word(kWordB);
    AnimCodec_ComposeRotation(&composed, &v0[0], &delta);
    ExpectQuat(v0[1], composed, "delta key");
    ExpectQuat(v0[2], Word(kWordA), "absolute last key");

    // A two-key channel has no delta keys; index 1 of joint 2 is local entry 0.
    const _CHANNEL_QUAT* c1 = CodecTest_Quat(&m_anim, 1);
    EXPECT_EQ(c1->channel_data.u32_anim_node_index, 2u);
    EXPECT_EQ(Keys(&c1->channel_data), (std::vector<float>{0.0f, 1.0f}));
    ExpectQuat(c1->keyvalues.get()[0], Word(kWordC), "global");
    ExpectQuat(c1->keyvalues.get()[1], Word(kWordD), "local entry 0");
}

TEST_F(CodecTest, ShortFormWithoutLocalCodebookStartsAtAnEvenOffset)
{
    CodecTest_Block b = ShortBlock();
    b.local.clear();
    // Without a local codebook, index 1 would lie past joint 2's single global entry and the block
    // would be refused.
    b.bones[2].indices = {0, 0};
    const std::vector<uint8_t> block = CodecTest_Build(b, m_codes);
    const auto* h = reinterpret_cast<const CAFile_tAnimationHeader*>(block.data());
    // The bone records follow the 56-byte header, the timing and the XOR flags, rounded up to an
    // even offset: an end at 61 would put them at 62. The 4-byte alignment is only needed in front
    // of a local codebook.
    const size_t uXorEnd = 56 + h->uiNumOrientationTimingBytes + h->uiNumOrientationTimingXORBytes;
    EXPECT_EQ(AnimCodec_GetFirstCABoneHeader(h) - block.data(), long((uXorEnd + 1) / 2 * 2));
    EXPECT_EQ(_GetLocalCodebook(h), nullptr);
    ASSERT_TRUE(m_dec.Decode(block, &m_anim));
    ExpectQuat(CodecTest_Quat(&m_anim, 1)->keyvalues.get()[1], Word(kWordC), "global again");
}

TEST_F(CodecTest, TranslationsSpecialFlagsAndRepeatedMasks)
{
    CodecTest_Block b;
    b.u16Frames = 20;  // groups 0..2
    CodecTest_Bone root;
    root.bLong = true;
    root.u32Id = 1;
    // Group 0 repeats the empty mask before the first (no keys in frames 0-7); group 1 keys 8
    // and 12; group 2 key 16.
    root.posFlags = {1, 0, 0};
    // 0x88 in group 1 gives frames 8 + 0 and 8 + 4, and 0x80 in group 2 gives frame 16.
    root.posMasks = {0x88, 0x80};
    // Groups run while 8 * g is at most this frame, so 19 gives groups 0, 1 and 2, one for each
    // entry in posFlags.
    root.u16LastPos = 19;
    // x: new 1 (3 bits), new -1 + 255/511 (13 bits), reuse the second most recent (1).
    root.codes[0] = {0, 0, 2};
    root.values[0] = {{1, 1, 1}, {2, 0, 255}};
    // y: new -128 + 511/511 (19 bits), then reuse it twice.
    root.codes[1] = {0, 1, 1};
    root.values[1] = {{3, 0, 511}};
    // z: 0 three times (shape 1 with p = 1, q = 0).
    root.codes[2] = {0, 1, 1};
    root.values[2] = {{1, 1, 0}};
    CodecTest_Bone flags;
    flags.bLong = true;
    // A long-form bone carries its own id, which becomes the channel's node index unchanged.
    // Short-form bones are known by their place in the block.
    flags.u32Id = 0xCAFEF00D;
    flags.specials = {{3, 1}, {11, 0}};  // a count byte of 6: two records
    b.bones = {root, flags};
    const std::vector<uint8_t> block = CodecTest_Build(b, m_codes);
    // No bone has orientations: the timing is not read, even without tables.
    AnimCodec_ResetDecodingTables();
    ASSERT_TRUE(m_dec.Decode(block, &m_anim));
    EXPECT_EQ(m_anim.p_dynamic_channels_quat, nullptr);

    const _CHANNEL_TRANS* t = CodecTest_Trans(&m_anim, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->channel_data.u32_anim_node_index, 1u);
    EXPECT_EQ(Keys(&t->channel_data), (std::vector<float>{8 / 19.0f, 12 / 19.0f, 16 / 19.0f}));
    // Second differences: speed += value, position += speed.
    const Vector3_tVector* v = t->keyvalues.get();
    // The values for x are 1, about -0.501 and 1. The speed goes 1, 0.499, 1.499 and the position
    // 1, 1.499, 2.998.
    const float x1 = 1.0f, x2 = x1 + (1.0f + (-1.0f + 255 / 511.0f)), x3 = x2 + (x2 - x1) + 1.0f;
    EXPECT_FLOAT_EQ(v[0].fX, x1);
    EXPECT_FLOAT_EQ(v[1].fX, x2);
    EXPECT_FLOAT_EQ(v[2].fX, x3);
    // The value -127 is applied three times: the speed goes -127, -254, -381, so the position goes
    // -127, -381, -762.
    EXPECT_FLOAT_EQ(v[0].fY, -127.0f);
    EXPECT_FLOAT_EQ(v[1].fY, -381.0f);
    EXPECT_FLOAT_EQ(v[2].fY, -762.0f);
    EXPECT_FLOAT_EQ(v[2].fZ, 0.0f);

    const _CHANNEL_BOOL* f = CodecTest_Bool(&m_anim, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->channel_data.u32_anim_node_index, 0xCAFEF00Du);
    EXPECT_EQ(Keys(&f->channel_data), (std::vector<float>{3 / 19.0f, 11 / 19.0f}));
    EXPECT_EQ(f->keyvalues.get()[0], 1);
    EXPECT_EQ(f->keyvalues.get()[1], 0);
    EXPECT_EQ(AnimData_s32FindChannelBoolIndex(&m_anim, 0xCAFEF00D), 0);
}

TEST_F(CodecTest, OneEntryHistogramMakesEverySymbolThatByte)
{
    // Every timing symbol is byte 0 and costs no bits: a bone with a row of zeros and no
    // orientation bytes, timing decoded because the header counts one bone with orientations.
    ASSERT_TRUE(m_dec.Tables({5}));
    CodecTest_Block b;
    b.bones.resize(3);
    // No bone here has orientation bytes, so the builder would count none and the timing would be
    // skipped. The forced count makes the decoder read it.
    b.iBonesWithOrientations = 1;
    ASSERT_TRUE(m_dec.Decode(CodecTest_Build(b, CodecTest_HuffmanCodes({5})), &m_anim));
    ASSERT_NE(m_anim.p_dynamic_channels_quat, nullptr);
    // The list exists because the header promised a bone, yet it is empty because no row had a
    // key.
    EXPECT_EQ(m_anim.p_dynamic_channels_quat->u32_NumChannels, 0u);
}

TEST_F(CodecTest, CodesLongerThanTwelveBitsAndRowsEndingInsideAnEntry)
{
    // Halving frequencies make a chain: symbol 0 has a 1-bit code, symbol i one of i + 1 bits,
    // symbols 19 and 20 of 20 bits.
    std::vector<uint32_t> hist(21);
    for (int i = 0; i < 21; ++i)
    {
        // Each frequency is one more than the sum of all the later ones, so the merged tail is
        // always joined with the next symbol up. That is what stretches the tree into a chain.
        hist[i] = 1u << (20 - i);
    }
    ASSERT_TRUE(m_dec.Tables(hist));
    const std::vector<CodecTest_Code> codes = CodecTest_HuffmanCodes(hist);
    ASSERT_EQ(codes[0].iLength, 1);
    ASSERT_EQ(codes[19].iLength, 20);
    ASSERT_EQ(codes[17].iLength, 18);

    // One-byte rows (8 frames). The first lookup lists two empty rows: bone 0 takes one, bone 1
    // the one left over. Bones 2 and 4 have codes past 12 bits, finished bit by bit: 19 is
    // frames 3, 6 and 7; 17 is frames 3 and 7.
    CodecTest_Block b;
    b.u16Frames = 8;
    b.bones.resize(6);
    // The six codes take 1 + 1 + 20 + 1 + 18 + 1 = 42 bits, so the codes after a long one start in
    // the middle of a byte.
    const uint8_t rows[6] = {0, 0, 19, 0, 17, 0};
    for (int i = 0; i < 6; ++i)
    {
        b.bones[i].row = {rows[i]};
    }
    b.bones[2].iBits = 1;
    b.bones[2].indices = {0, 1, 0};
    b.bones[4].iBits = 1;
    b.bones[4].indices = {1, 0};
    // Codebooks replaces the entries it is given, so joints 0 and 2 lose what SetUp loaded. The
    // second book entry of joint 4 is its first key, as its indices are 1, 0.
    m_dec.Codebooks({{}, {}, {kWordA, kWordB}, {}, {kWordC, kWordD}});
    ASSERT_TRUE(m_dec.Decode(CodecTest_Build(b, codes), &m_anim));
    ASSERT_EQ(m_anim.p_dynamic_channels_quat->u32_NumChannels, 2u);
    EXPECT_EQ(Keys(&CodecTest_Quat(&m_anim, 0)->channel_data),
              (std::vector<float>{3 / 7.0f, 6 / 7.0f, 1.0f}));
    EXPECT_EQ(CodecTest_Quat(&m_anim, 1)->channel_data.u32_anim_node_index, 4u);
    EXPECT_EQ(Keys(&CodecTest_Quat(&m_anim, 1)->channel_data),
              (std::vector<float>{3 / 7.0f, 1.0f}));
    ExpectQuat(CodecTest_Quat(&m_anim, 1)->keyvalues.get()[0], Word(kWordD), "after a long code");
    ExpectQuat(CodecTest_Quat(&m_anim, 1)->keyvalues.get()[1], Word(kWordC), "last key");
}

TEST_F(CodecTest, OutputPastItsBoundIsRefused)
{
    // 2,000 keys of 20 bytes where the header counts none: far past the 792 spare bytes.
    CodecTest_Block b;
    b.u16Frames = 2000;
    CodecTest_Bone bone;
    bone.iBits = 1;
    bone.row.assign(250, 0xFF);
    bone.indices.assign(2000, 0);
    bone.bLong = true;
    b.bones = {bone};
    m_dec.Codebooks({{kWordA}});
    // The same keys decode when the header counts them correctly, so the refusal below comes from
    // the count alone.
    ASSERT_TRUE(m_dec.Decode(CodecTest_Build(b, m_codes), &m_anim));
    // The output size is computed from the header. With no keys counted it leaves out 2000 * 20 =
    // 40000 bytes that the rows still ask for.
    b.iOrientationsUsed = 0;
    const std::vector<uint8_t> block = CodecTest_Build(b, m_codes);
    EXPECT_FALSE(m_dec.Decode(block, &m_anim));
    EXPECT_EQ(m_anim.p_dynamic_channels_quat, nullptr);
    // Nothing was written past the bound.
    const size_t uBound = m_anim.u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK;
    // Repeats the start position that Decode computes, and the two must stay in step. The lead is
    // at most 15 + 4 = 19 of the 32 extra bytes, so at least 13 fill bytes lie past the bound to
    // be checked.
    const size_t uStart =
        size_t((16 - reinterpret_cast<uintptr_t>(m_dec.output.data()) % 16) % 16 + 4);
    for (size_t i = uStart + uBound; i < m_dec.output.size(); ++i)
    {
        ASSERT_EQ(m_dec.output[i], 0xEE) << i;
    }
}

TEST_F(CodecTest, XorRowsAddThePreviousRow)
{
    CodecTest_Block b = ShortBlock();
    b.bones[2].bXor = true;  // coded as 0x80 ^ 0x00, 0x80 ^ 0x00 after the empty row of joint 1
    b.bones[1].bXor = true;  // 0x00 ^ 0x88, 0x00 ^ 0x80
    ASSERT_TRUE(m_dec.Decode(CodecTest_Build(b, m_codes), &m_anim));
    // The previous row means the rebuilt row, not the coded bytes. Using joint 1's coded 0x88 for
    // joint 2 would give 0x80 ^ 0x88 = 0x08, a key at frame 4 in place of frame 0.
    EXPECT_EQ(Keys(&CodecTest_Quat(&m_anim, 1)->channel_data), (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(CodecTest, SpareOrientationBytesAndASingleSpecialFrameRecordDecode)
{
    // Three 2-bit indices need one byte; a record may carry more inside the block. A special
    // frame of one record is a channel of one key.
    CodecTest_Block b = ShortBlock();
    // An odd byte count also checks that the decoder skips the padding byte before the next
    // record.
    b.bones[0].iOrientBytes = 3;
    CodecTest_Bone flags;
    flags.bLong = true;
    flags.u32Id = 99;
    flags.specials = {{4, 1}};
    b.bones.push_back(flags);
    ASSERT_TRUE(m_dec.Decode(CodecTest_Build(b, m_codes), &m_anim));
    EXPECT_EQ(Keys(&CodecTest_Quat(&m_anim, 0)->channel_data),
              (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(Keys(&CodecTest_Quat(&m_anim, 1)->channel_data), (std::vector<float>{0.0f, 1.0f}));
    ASSERT_NE(m_anim.pChannelsBool, nullptr);
    ASSERT_EQ(m_anim.pChannelsBool->u32_NumChannels, 1u);
    const _CHANNEL_BOOL& c = m_anim.pChannelsBool->p_Channel.get()[0];
    EXPECT_EQ(c.channel_data.u32_anim_node_index, 99u);
    // Frame 4 of 0..8 is 0.5. One key is enough for special flags, whereas rotation and
    // translation channels need two.
    EXPECT_EQ(Keys(&c.channel_data), (std::vector<float>{0.5f}));
    EXPECT_EQ(c.keyvalues.get()[0], 1);
}

// ---- Refused blocks ----

struct BadBlockCase
{
    const char* pName;
    std::function<void(CodecTest_Block*)> mutate;
    std::function<void(std::vector<uint8_t>*)> corrupt;  // after building, or null
};

class BadBlockTest : public CodecTest, public ::testing::WithParamInterface<BadBlockCase>
{
};

// Bones 3 and 4 are added here to the three from ShortBlock, so the cases in the table address
// them by those positions.
TEST_P(BadBlockTest, IsRefusedAndLeftNotDecoded)
{
    CodecTest_Block b = ShortBlock();
    CodecTest_Bone trans;
    trans.bLong = true;
    trans.u32Id = 1;
    trans.posFlags = {0, 0};
    // One key in each of the two groups gives frames 0 and 8, the fewest keys a translation may
    // have. Removing either makes the channel invalid.
    trans.posMasks = {0x80, 0x80};
    trans.u16LastPos = 8;
    for (int a = 0; a < 3; ++a)
    {
        trans.codes[a] = {0, 1};
        trans.values[a] = {{1, 1, 1}};
    }
    b.bones.push_back(trans);
    CodecTest_Bone flags;
    flags.bLong = true;
    flags.u32Id = 99;
    flags.specials = {{0, 1}, {8, 0}};
    b.bones.push_back(flags);
    // The unchanged block decodes.
    ASSERT_TRUE(m_dec.Decode(CodecTest_Build(b, m_codes), &m_anim));

    const BadBlockCase& c = GetParam();
    if (c.mutate)
    {
        c.mutate(&b);
    }
    std::vector<uint8_t> block = CodecTest_Build(b, m_codes);
    if (c.corrupt)
    {
        c.corrupt(&block);
    }
    EXPECT_FALSE(m_dec.Decode(block, &m_anim));
    EXPECT_EQ(m_anim.u32Flags & ANIMDATA_FLAG_DECODED, 0u);
    EXPECT_EQ(m_anim.p_dynamic_channels_quat, nullptr);
    EXPECT_EQ(m_anim.p_dynamic_channels_trans, nullptr);
    EXPECT_EQ(m_anim.pChannelsBool, nullptr);
}

// Writes the low byte first, so 6 becomes 06 00.
void SetU16(std::vector<uint8_t>* b, size_t at, uint16_t v)
{
    (*b)[at] = static_cast<uint8_t>(v);
    (*b)[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The builder recounts keys and sizes after a change, so the header stays consistent unless a case
// overrides a count on purpose. Frames run from 0 to 8 in these blocks, which makes frame 9 the
// first invalid one.
INSTANTIATE_TEST_SUITE_P(
    Table, BadBlockTest,
    ::testing::Values(
        BadBlockCase{"OneFrame", [](CodecTest_Block* b) { b->u16Frames = 1; }, nullptr},
        BadBlockCase{"ZeroIndexBits", [](CodecTest_Block* b) { b->bones[0].iBits = 0; }, nullptr},
        BadBlockCase{"IndexBitsPast25",
                     [](CodecTest_Block* b)
                     {
                         // The builder really writes 26-bit indices with the same small values, so
                         // only the width is out of range. Id 0 keeps the long-form bone on joint
                         // 0.
                         b->bones[0].iBits = 26;
                         b->bones[0].bLong = true;
                         b->bones[0].u32Id = 0;
                     },
                     nullptr},
        BadBlockCase{"IndexPastGlobalAndLocal",
                     [](CodecTest_Block* b) {
                         // Joint 2 has one global and one local entry, so 0 and 1 are valid and 2
                         // is the first index past both. It still fits in 2 bits.
                         b->bones[2].indices = {0, 2};
                     },
                     nullptr},
        BadBlockCase{"OrientationBytesShort",
                     [](CodecTest_Block* b)
                     {
                         // Three 4-bit indices need 12 bits, which is two bytes, and the record
                         // keeps one.
                         b->bones[0].iBits = 4;
                         b->bones[0].iOrientBytes = 1;
                     },
                     nullptr},
        BadBlockCase{"OneKeyRotation",
                     [](CodecTest_Block* b) {
                         b->bones[2].row = {0x80, 0};
                     },
                     nullptr},
        BadBlockCase{"RowKeysWithoutIndices", [](CodecTest_Block* b) { b->bones[1].row = {0xC0}; },
                     nullptr},
        BadBlockCase{"RotationKeyPastLastFrame",
                     [](CodecTest_Block* b) {
                         // 0x40 in the second byte is bit 1, so frame 8 + 1 = 9.
                         b->bones[2].row = {0x80, 0x40};
                     },
                     nullptr},
        BadBlockCase{"FirstXorFlagSet", [](CodecTest_Block* b) { b->bones[0].bXor = true; },
                     nullptr},
        BadBlockCase{"TimingStreamShort",
                     [](CodecTest_Block* b)
                     {
                         // Leaves only bone 0's two row bytes in the stream, where five bones need
                         // ten.
                         for (size_t i = 1; i < b->bones.size(); ++i)
                         {
                             b->bones[i].bNoTiming = true;
                         }
                     },
                     nullptr},
        BadBlockCase{"TranslationCodeNamesUnreadValue",
                     [](CodecTest_Block* b) {
                         // Code 2 asks for the second most recent value when only one has been
                         // read.
                         b->bones[3].codes[1] = {0, 2};
                     },
                     nullptr},
        BadBlockCase{"TranslationFirstCodeReuses",
                     [](CodecTest_Block* b) {
                         b->bones[3].codes[2] = {1, 1};
                     },
                     nullptr},
        BadBlockCase{"TranslationValuesShort",
                     [](CodecTest_Block* b) { b->bones[3].values[0] = {}; }, nullptr},
        BadBlockCase{"PositionFramePastLast",
                     [](CodecTest_Block* b) {
                         // The mask 0x40 in group 1 names frame 9.
                         b->bones[3].posMasks = {0x80, 0x40};
                     },
                     nullptr},
        BadBlockCase{"PositionFlagsShort", [](CodecTest_Block* b) { b->bones[3].u16LastPos = 40; },
                     nullptr},
        BadBlockCase{"OneTranslationKey",
                     [](CodecTest_Block* b) {
                         b->bones[3].posMasks = {0x80, 0x00};
                     },
                     nullptr},
        BadBlockCase{"SpecialFramePastLast",
                     [](CodecTest_Block* b) {
                         b->bones[4].specials = {{0, 1}, {9, 0}};
                     },
                     nullptr},
        BadBlockCase{"MoreRotationChannelsThanCounted",
                     [](CodecTest_Block* b) { b->iBonesWithOrientations = 1; }, nullptr},
        BadBlockCase{"MoreTranslationChannelsThanCounted",
                     [](CodecTest_Block* b) { b->iBonesWithPositions = 0; }, nullptr},
        BadBlockCase{"MoreSpecialChannelsThanCounted",
                     [](CodecTest_Block* b) { b->iBonesWithSpecialFlags = 0; }, nullptr},
        BadBlockCase{"CountsOverflowTheSizeFormula",
                     [](CodecTest_Block* b) { b->iOrientationsUsed = 0x7FFFFFFF; }, nullptr},
        BadBlockCase{"XorFlagsShorterThanBones", [](CodecTest_Block* b) { b->iXorBytes = 0; },
                     nullptr},
        BadBlockCase{"BoneRecordPastTheBlock", nullptr,
                     [](std::vector<uint8_t>* blk) { blk->resize(blk->size() - 2); }},
        BadBlockCase{"MoreBonesThanRecords", nullptr,
                     [](std::vector<uint8_t>* blk) { SetU16(blk, 54, 6); }}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST(CodecTables, BadHistogramsAreRefused)
{
    CodecTest_Decoder dec;
    EXPECT_FALSE(dec.Tables({}));
    EXPECT_FALSE(dec.Tables(std::vector<uint32_t>(257, 1)));
    EXPECT_FALSE(dec.Tables({1, 0xFFFFFFFFu, 3}));
    EXPECT_TRUE(dec.Tables(std::vector<uint32_t>(256, 0xFFFFFFFEu)));  // sums past 32 bits
}

}  // namespace
