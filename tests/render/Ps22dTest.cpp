// The 2D primitive renderer: transform, packet splitting, and a test card through the
// DMA/GIF path into the software synthesizer.
#include "src/render/Ps22d.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/gs/Gif.h"
#include "platform/gs/GsPng.h"
#include "tests/render/KitSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// NLOOP of every vertex (REGLIST, four registers) GIF tag left in the packet memory, in order.
std::vector<uint32_t> VertexTagCounts()
{
    // The scan does not follow the packets' own chain. It tests each 16-byte quad of the DMA
    // memory for the shape of a vertex tag, so tags left there by earlier drawing are counted too.
    std::vector<uint32_t> counts;
    const Gs_tQword* q = static_cast<const Gs_tQword*>(Dma_Ptr(0, DMA_MEMORY_BYTES));
    // The upper half of a GIF tag names its registers, four bits each from the bottom. The fourth
    // is a NOP that fills the slot, so each vertex takes two whole quads in REGLIST form.
    const uint64_t regs =
        GIF_REG_RGBAQ | (GIF_REG_ST << 4) | (GIF_REG_XYZ2 << 8) | (GIF_REG_NOP << 12);
    for (uint32_t i = 0; i < DMA_MEMORY_BYTES / 16; ++i)
    {
        // Three fields must agree before a quad counts: the register list, the format in bits
        // 58-59 and the register count in bits 60-63. Matching fewer would let ordinary vertex
        // data pass as a tag. NLOOP is the low 15 bits.
        if (q[i].hi == regs && ((q[i].lo >> 58) & 3) == GIF_FLG_REGLIST && (q[i].lo >> 60) == 4)
            counts.push_back(uint32_t(q[i].lo & 0x7FFF));
    }
    return counts;
}

// Positions are cut to signed 16 bits, so callers must keep pool units within -32768 to 32767; 640
// pixels at 32 units each is 20480 and fits. In u and v, 32768 stands for one full texture width.
CVertex V(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a, uint16_t u = 0, uint16_t v = 0)
{
    return CVertex{{int16_t(x), int16_t(y)}, {u, v}, {r, g, b, a}, 1};
}

// The scale goes on the x and y axes and not on the last row, which carries the translation. A
// test can therefore write aaf[2][1] in screen pixels whatever the scale.
void Identity(Matrix3x3_tMatrix& m, float scale)
{
    m = Matrix3x3_tMatrix{{{scale, 0, 0}, {0, scale, 0}, {0, 0, 1}}};
}

TEST(Ps22d, TransformColoursAndScreenPosition)
{
    kitsetup::Reset(0);
    ClPs22d::beginDraw();
    Matrix3x3_tMatrix m;
    Identity(m, 1.0f);
    ClPs22d::setMatrix(m);
    ClPs22d::setColorScale({1, 1, 1, 1});
    ClPs22d::setColorAdd({0, 0, 0, 0});
    // The flag is static and decides whether colours are halved, so it is set by hand before
    // calling transformVertex without a stream.
    ClPs22d::sTextureIsValid = 0;
    ClPs22d::ClVertex out{};
    ClPs22d::transformVertex(V(0, 0, 255, 255, 255, 255, 16384, 32768), out);
    EXPECT_EQ(out.mColor, 0x7FFFFFFFu);  // 255, 255, 255 and alpha 127
    // GS positions have four fraction bits, hence the factor 16. Pool x 0 is the left edge, half
    // of 640 before the centre at 2048, giving 1728 * 16 = 27648.
    EXPECT_EQ(uint16_t(out.mX), (2048 - 320) * 16);
    // Half of 448 lines is 224, and the renderer lifts the picture 16 lines more. Other tests add
    // 16 in the matrix or in their pool positions to cancel that.
    EXPECT_EQ(uint16_t(out.mY), (2048 - 224 - 16) * 16);
    EXPECT_FLOAT_EQ(out.mU, 0.5f);
    EXPECT_FLOAT_EQ(out.mV, 1.0f);
    // Textured colours are halved too; offsets add before the clamp; x clamps at 0.
    ClPs22d::sTextureIsValid = 1;
    ClPs22d::setColorScale({0.5f, 1, 2, 1});
    ClPs22d::setColorAdd({0, 0.25f, 0, -1});
    ClPs22d::transformVertex(V(-32000, 0, 200, 100, 200, 255), out);
    // Red is 200 * 0.5 = 100, green 100 plus a quarter of full scale = 164, blue 200 * 2 = 400
    // clamped to 255, and alpha 255 minus full scale = 0. The halving comes last, after the clamp.
    EXPECT_EQ(out.mColor, (100u / 2) | ((164u / 2) << 8) | ((255u / 2) << 16) | (0u << 24));
    EXPECT_EQ(out.mX, 0);
    // Starting from -1 keeps a getter that stored nothing from matching either of the values
    // expected below.
    intptr_t atest = -1;
    ASSERT_TRUE(RpSkyRenderStateGet(rpSKYRENDERSTATEATEST, &atest));
    EXPECT_EQ(atest, 0x4D);
    EXPECT_EQ(Gs_ReadReg(GS_TEST_1) & 0xFFFF, 0x4Du);  // the pixel test reached the synthesizer
    ClPs22d::endDraw();
    ASSERT_TRUE(RpSkyRenderStateGet(rpSKYRENDERSTATEATEST, &atest));
    EXPECT_EQ(atest, 0);  // restored
    EXPECT_EQ(Gs_ReadReg(GS_TEST_1) & 0xFFFF, 0u);
    // The flag outlives the call: a stream transformed next would start textured.
    ClPs22d::sTextureIsValid = 0;
}

// A vertex the stream names again is transformed once per run of one texture state: named
// again after a switch it takes the new state's colour (halved only while textured).
TEST(Ps22d, AVertexNamedAgainAfterATextureSwitchTakesTheNewState)
{
    kitsetup::Reset(0);
    Matrix3x3_tMatrix m;
    Identity(m, 1.0f / 32.0f);
    ClPs22d::setMatrix(m);
    ClPs22d::setColorScale({1, 1, 1, 1});
    ClPs22d::setColorAdd({0, 0, 0, 0});
    // Vertex 0 is the one under test. Its red, green and blue are all even, so the halved colour
    // is exact and cannot hide a rounding difference.
    const std::vector<CVertex> pool = {V(0, 0, 200, 100, 50, 255), V(32, 0, 10, 20, 30, 255)};
    // Alpha is 255 / 2 = 127 in both expected colours, as it is halved with or without a texture;
    // just the three colour channels tell the two states apart.
    const uint32_t kFull = 200u | (100u << 8) | (50u << 16) | (127u << 24);
    const uint32_t kHalved = 100u | (50u << 8) | (25u << 16) | (127u << 24);
    // The output has one slot per pool vertex, so a vertex transformed again overwrites its
    // earlier result, and color0 is what the last run naming vertex 0 must leave. The second case
    // also names it twice within one run.
    const struct
    {
        std::vector<short> stream;
        uint32_t color0;
    } kCases[] = {
        {{short(PS22D_TEXTURE + 1), 0, 1, 0, short(PS22D_TEXTURE + 0), 0, short(PS22D_END)}, kFull},
        {{short(PS22D_TEXTURE + 0), 0, 0, short(PS22D_TEXTURE + 1), 1, 0, short(PS22D_END)},
         kHalved},
    };
    for (const auto& c : kCases)
    {
        // The flag keeps the state of the last texture word, and the second case ends textured.
        // Clearing it makes each case start from the same state.
        ClPs22d::sTextureIsValid = 0;
        std::vector<ClPs22d::ClVertex> tv(pool.size());
        ClPs22d::transform(tv.data(), c.stream.data(), int(c.stream.size()), pool.data(),
                           int(pool.size()));
        EXPECT_EQ(tv[0].mColor, c.color0);
    }
    ClPs22d::sTextureIsValid = 0;
}

TEST(Ps22d, SkipsNeverLeaveTheStream)
{
    kitsetup::Reset(0);
    ClPs22d::beginDraw();
    Matrix3x3_tMatrix m;
    Identity(m, 1.0f / 32.0f);
    ClPs22d::setMatrix(m);
    // At 1/32 scale the corners are 20 pixels apart, so the triangle has real area.
    const std::vector<CVertex> pool = {V(0, 0, 255, 255, 255, 255), V(640, 0, 255, 255, 255, 255),
                                       V(0, 640, 255, 255, 255, 255)};
    std::vector<ClPs22d::ClVertex> tv(pool.size());
    // A skip over the end marker to words past the stream, and a stream with no end marker.
    const std::vector<std::vector<short>> streams = {
        {short(PS22D_SKIP + 40), short(PS22D_END)},
        {0, 1, 2, short(PS22D_SKIP + 0x3FFF)},
        {0, 1, 2},
    };
    // Drawing is measured as a difference, which leaves out anything the synthesizer counted
    // before the loop.
    const uint64_t prims0 = Gs_GetStats().nPrimitives;
    for (const std::vector<short>& stream : streams)
    {
        // Both passes walk the same words and both get the stream's length. That length is the
        // sole bound when a skip jumps the end marker or when there is none.
        ClPs22d::transform(tv.data(), stream.data(), int(stream.size()), pool.data(),
                           int(pool.size()));
        ClPs22d::draw(stream.data(), int(stream.size()), tv.data(), int(tv.size()), nullptr, 0);
    }
    ClPs22d::endDraw();
    // The first stream names no vertex, and the other two name 0, 1, 2 once each: 0 + 1 + 1
    // triangles.
    EXPECT_EQ(Gs_GetStats().nPrimitives - prims0, 2u) << "the two whole triangles only";
}

TEST(Ps22d, PacketsHoldWholeTrianglesAndSplitAt168)
{
    kitsetup::Reset(0);
    ClPs22d::beginDraw();
    Matrix3x3_tMatrix m;
    Identity(m, 1.0f / 32.0f);
    ClPs22d::setMatrix(m);
    std::vector<CVertex> pool;
    // The corners land on x 0, 20 and 40. Their pool y is 16, 16 and 36 lines, which the 16-line
    // raise turns into 0, 0 and 20, so the triangle stays on the screen with no translation in the
    // matrix.
    for (int i = 0; i < 3; ++i)
        pool.push_back(V(i * 32 * 20, (16 + (i == 2) * 20) * 32, 255, 255, 255, 255));
    std::vector<short> stream;
    // 171 indices are 57 triangles, one more than the 168 vertices (56 triangles) that a packet
    // holds. This is the smallest whole-triangle stream that forces a split.
    for (int i = 0; i < 171; ++i)
        stream.push_back(short(i % 3));
    stream.push_back(short(PS22D_END));
    std::vector<ClPs22d::ClVertex> tv(pool.size());
    ClPs22d::transform(tv.data(), stream.data(), int(stream.size()), pool.data(), int(pool.size()));
    const uint64_t prims0 = Gs_GetStats().nPrimitives;
    ClPs22d::draw(stream.data(), int(stream.size()), tv.data(), int(tv.size()), nullptr, 0);
    ClPs22d::endDraw();
    EXPECT_EQ(Gs_GetStats().nPrimitives - prims0, 57u);
    // The remainder is 3 and not some other count because 168 divides by three: no triangle
    // straddles two packets, which would lose it or join unrelated corners.
    EXPECT_EQ(VertexTagCounts(), (std::vector<uint32_t>{168, 3}));
    EXPECT_EQ(ClPs22d::sDebugCount, 2);
}

TEST(Ps22d, BadIndexesSkipsAndUntexturedAfterTextured)
{
    kitsetup::Reset(0);
    // Texels are packed with red in the low byte and alpha in the top one, where the GS treats
    // 0x80 as 1.0.
    const uint32_t blue[4] = {0x80FF0000, 0x80FF0000, 0x80FF0000, 0x80FF0000};
    RwTexture* tex = kitsetup::MakeTexture(2, 2, blue);
    RwTexture noRaster{};
    // Entry 0 is the untextured choice and entry 2 a texture without a raster. With a count of 3
    // passed to draw, the stream's PS22D_TEXTURE + 7 lies past the table.
    RwTexture* textures[] = {nullptr, tex, &noRaster};
    ClPs22d::beginDraw();
    Matrix3x3_tMatrix m;
    Identity(m, 1.0f / 32.0f);
    m.aaf[2][1] = 16.0f;  // pool positions are screen pixels x 32; undo the 16-line raise
    ClPs22d::setMatrix(m);
    ClPs22d::setColorScale({1, 1, 1, 1});
    ClPs22d::setColorAdd({0, 0, 0, 0});
    // The two triangles share a diagonal and fill a 64 x 64 pixel square, white at the upper left
    // and green at the lower right. Each half can then be checked with one pixel.
    const std::vector<CVertex> pool = {
        V(0, 0, 255, 255, 255, 255),           V(64 * 32, 0, 255, 255, 255, 255),
        V(0, 64 * 32, 255, 255, 255, 255),     V(64 * 32, 0, 40, 200, 40, 255),
        V(64 * 32, 64 * 32, 40, 200, 40, 255), V(0, 64 * 32, 40, 200, 40, 255)};
    const std::vector<short> stream = {short(PS22D_TEXTURE + 1),
                                       0,
                                       1,
                                       2,  // textured: blue
                                       short(PS22D_TEXTURE + 0),
                                       3,
                                       4,
                                       5,  // untextured: the vertex colour
                                       short(PS22D_SKIP + 0),
                                       short(0x5000),
                                       99,
                                       1,
                                       2,  // a zero skip, an ignored word, a bad index
                                       short(PS22D_TEXTURE + 2),
                                       short(PS22D_TEXTURE + 7),
                                       short(PS22D_END)};
    std::vector<ClPs22d::ClVertex> tv(pool.size());
    ClPs22d::transform(tv.data(), stream.data(), int(stream.size()), pool.data(), int(pool.size()));
    ClPs22d::draw(stream.data(), int(stream.size()), tv.data(), int(tv.size()), textures, 3);
    ClPs22d::endDraw();
    std::vector<uint32_t> px(64 * 64);
    ASSERT_TRUE(Gs_ReadDisplayRGBA(px.data(), 64, 64));
    // White is halved to 127, and 255 * 127 / 128 = 253, or 0xFD. Pixel (5, 5) is well inside the
    // first triangle, away from the diagonal.
    EXPECT_EQ(px[size_t(5 * 64 + 5)], 0xFFFD0000u);  // textured: blue texels x white (127 / 128)
    // 40 * 127 / 128 gives 39 (0x27) and 200 * 127 / 128 gives 198 (0xC6). Had the texture stayed
    // on after the switch, this pixel would be blue.
    EXPECT_EQ(px[size_t(60 * 64 + 60)],
              0xFF27C627u);  // untextured: vertex colour at alpha 127 over black
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    kitsetup::DestroyTexture(tex);
}

TEST(Ps22d, TestCardThroughTheSynthesizer)
{
    kitsetup::Reset(0);
    // A texel is light where x and y differ in parity and dark where they agree. The dark one has
    // unequal channels, so a red and blue swap would show in the picture.
    std::vector<uint32_t> checker;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.push_back(((x ^ y) & 1) ? 0x80F0F0F0u : 0x80302010u);
    RwTexture* tex = kitsetup::MakeTexture(8, 8, checker.data());
    RwTexture* textures[] = {nullptr, tex};
    // Clear the card's corner of the frame to dark grey.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            Gs_WritePixel(0, 640, GS_PSMCT32, x, y, 0x80202020u);

    ClPs22d::beginDraw();
    Matrix3x3_tMatrix m;
    Identity(m, 1.0f / 32.0f);
    m.aaf[2][1] = 16.0f;
    ClPs22d::setMatrix(m);
    ClPs22d::setColorScale({1, 1, 1, 1});
    ClPs22d::setColorAdd({0, 0, 0, 0});
    const int P = 32;  // pool units per pixel
    // On the textured quad 65535 is almost 2.0, so the texture repeats twice each way over 32
    // pixels and each texel covers 2 x 2 pixels. Vertex 11's alpha of 8 is halved to 4, exactly
    // the highest value the alpha test drops.
    const std::vector<CVertex> pool = {
        // 0-3: colour bars quad
        V(2 * P, 2 * P, 255, 0, 0, 255), V(62 * P, 2 * P, 0, 255, 0, 255),
        V(2 * P, 20 * P, 0, 0, 255, 255), V(62 * P, 20 * P, 255, 255, 255, 255),
        // 4-7: textured quad, 4 repeats of the 8 x 8 checker
        V(4 * P, 24 * P, 255, 255, 255, 255, 0, 0), V(36 * P, 24 * P, 255, 255, 255, 255, 65535, 0),
        V(4 * P, 56 * P, 255, 255, 255, 255, 0, 65535),
        V(36 * P, 56 * P, 255, 200, 120, 255, 65535, 65535),
        // 8-10: translucent triangle over both
        V(20 * P, 14 * P, 255, 255, 0, 160), V(60 * P, 30 * P, 255, 128, 0, 160),
        V(30 * P, 62 * P, 255, 255, 0, 40),
        // 11: nearly transparent (alpha test drops alpha <= 4 after halving)
        V(62 * P, 62 * P, 0, 255, 255, 8)};
    // The repeat word saves an index: the second bar triangle is 2, 1, 3. The textured quad spells
    // out all six of its indices instead, so both ways of sharing an edge appear on the card.
    const std::vector<short> stream = {0,
                                       1,
                                       2,
                                       PS22D_REPEAT,
                                       1,
                                       3,  // repeat emits vertex 2 again
                                       short(PS22D_TEXTURE + 1),
                                       4,
                                       5,
                                       6,
                                       5,
                                       7,
                                       6,
                                       short(PS22D_TEXTURE),
                                       8,
                                       9,
                                       10,
                                       short(PS22D_SKIP + 4),
                                       0,
                                       1,
                                       2,
                                       9,
                                       11,
                                       10,
                                       short(PS22D_END)};
    std::vector<ClPs22d::ClVertex> tv(pool.size());
    ClPs22d::transform(tv.data(), stream.data(), int(stream.size()), pool.data(), int(pool.size()));
    ClPs22d::draw(stream.data(), int(stream.size()), tv.data(), int(tv.size()), textures, 2);
    ClPs22d::endDraw();
    // The error count is checked apart from the picture, so a packet the synthesizer objects to is
    // reported even if the image looks right.
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    EXPECT_EQ(kitsetup::CheckGolden("ps22d_test_card"), "");
    kitsetup::DestroyTexture(tex);
}

}  // namespace
