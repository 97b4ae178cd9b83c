// The console's memory layout: the same memory read through different formats, round trips,
// transfers, drawing, CLUT loads, the texture cache's page watch and block spans.
#include "tests/platform/gs/GsTestUtil.h"

#include "platform/gs/GsInternal.h"
#include "platform/gs/GsLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace gstest;

namespace
{

// Bits a format's pixel holds.
uint32_t PixelBits(uint32_t psm)
{
    switch (psm)
    {
    case GS_PSMCT24:
    case GS_PSMZ24: return 24;
    case GS_PSMCT16:
    case GS_PSMCT16S:
    case GS_PSMZ16:
    case GS_PSMZ16S: return 16;
    case GS_PSMT8: return 8;
    case GS_PSMT4: return 4;
    default: return 32;
    }
}

uint32_t Mask(uint32_t bits)
{
    return bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

// A value per pixel that differs between neighbours in every format.
uint32_t Pattern(int x, int y)
{
    return (uint32_t(x) * 0x9E3779B1u) ^ (uint32_t(y) * 0x85EBCA77u) ^ uint32_t(x + 3 * y);
}

constexpr uint32_t kAllFormats[] = {GS_PSMCT32, GS_PSMCT24, GS_PSMCT16, GS_PSMCT16S, GS_PSMT8,
                                    GS_PSMT4,   GS_PSMZ32,  GS_PSMZ24,  GS_PSMZ16,   GS_PSMZ16S};

TEST(GsLayout, ThirtyTwoBitWordsReadAsEightBitIndexes)
{
    // Every word of column k of a block at a base that is not page aligned, written as CT32:
    // bytes (s0, s1, s2, s3) for cx < 4 and (s1, s0, s3, s2) for cx >= 4, the two orders swapped in
    // odd columns; s depends on the column and the word's row cr. Read as T8, texel (tx, ty) of
    // the column gives s[tx / 4] of row ty % 2.
    Gs_Reset();
    const uint32_t base = 37;
    auto s = [](int k, int cr, int j) { return uint32_t(0x40 * k + 0x10 * cr + j + 1); };
    for (int k = 0; k < 4; ++k)
        for (int cr = 0; cr < 2; ++cr)
            for (int cx = 0; cx < 8; ++cx)
            {
                const bool bStraight = (cx < 4) == (k % 2 == 0);
                const int order[4] = {bStraight ? 0 : 1, bStraight ? 1 : 0, bStraight ? 2 : 3,
                                      bStraight ? 3 : 2};
                uint32_t w = 0;
                for (int b = 0; b < 4; ++b)
                    w |= s(k, cr, order[b]) << (8 * b);
                Gs_WritePixel(base, 64, GS_PSMCT32, cx, 2 * k + cr, w);
            }
    for (int k = 0; k < 4; ++k)
        for (int ty = 0; ty < 4; ++ty)
            for (int tx = 0; tx < 16; ++tx)
                ASSERT_EQ(Gs_ReadPixel(base, 128, GS_PSMT8, tx, 4 * k + ty), s(k, ty % 2, tx / 4))
                    << "column " << k << " texel (" << tx << ", " << ty << ")";
}

TEST(GsLayout, ThirtyTwoBitWordsHoldTwoSixteenBitPixels)
{
    // A CT32 pixel (x, y) of a block holds the 16-bit pixels x (low half) and x + 8 (high half)
    // of the same block row, for both 16-bit arrangements; their blocks differ from page row 2 on.
    for (const uint32_t psm16 : {GS_PSMCT16, GS_PSMCT16S})
    {
        Gs_Reset();
        const uint32_t base = 70;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                Gs_WritePixel(base, 64, GS_PSMCT32, x, y, Pattern(x, y));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const uint32_t w = Pattern(x % 8, y);
                ASSERT_EQ(Gs_ReadPixel(base, 64, psm16, x, y), x < 8 ? (w & 0xFFFF) : (w >> 16))
                    << "psm " << psm16 << " (" << x << ", " << y << ")";
            }
    }
    // Block 16 of a page: row 4 of 16-bit blocks in CT16, column 2 of row 0 in CT16S.
    const struct
    {
        uint32_t psm;
        int x, y;
    } block16[] = {{GS_PSMCT16, 0, 32}, {GS_PSMCT16S, 32, 0}};
    for (const auto& c : block16)
    {
        Gs_Reset();
        Gs_WritePixel(100 + 16, 64, GS_PSMCT32, 0, 0, 0xBEEF1234u);
        EXPECT_EQ(Gs_ReadPixel(100, 64, c.psm, c.x, c.y), 0x1234u) << c.psm;
        EXPECT_EQ(Gs_ReadPixel(100, 64, c.psm, c.x + 8, c.y), 0xBEEFu) << c.psm;
    }
}

TEST(GsLayout, EveryFormatRoundTripsAndStaysInsideItsBlockSpan)
{
    const struct
    {
        uint32_t base, width;
        int w, h;
    } rects[] = {{37, 192, 77, 45}, {1, 64, 61, 67}, {2000, 640, 33, 129}};
    for (const uint32_t psm : kAllFormats)
    {
        for (const auto& r : rects)
        {
            SCOPED_TRACE(testing::Message()
                         << "psm " << psm << " base " << r.base << " " << r.w << " x " << r.h);
            Gs_Reset();
            const uint32_t bits = PixelBits(psm);
            const bool b24 = bits == 24;
            if (b24)  // 24-bit writes keep the top byte
                for (int y = 0; y < r.h; ++y)
                    for (int x = 0; x < r.w; ++x)
                        Gs_WritePixel(r.base, r.width, GS_PSMCT32, x, y, 0xA5000000u);
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x)
                    Gs_WritePixel(r.base, r.width, psm, x, y, Pattern(x, y));
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x)
                {
                    ASSERT_EQ(Gs_ReadPixel(r.base, r.width, psm, x, y), Pattern(x, y) & Mask(bits))
                        << x << ", " << y;
                    if (b24)
                    {
                        ASSERT_EQ(Gs_ReadPixel(r.base, r.width, GS_PSMCT32, x, y) >> 24, 0xA5u);
                    }
                }
            // All bits set: the span's last block cannot hold only zeros.
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x)
                    Gs_WritePixel(r.base, r.width, psm, x, y, 0xFFFFFFFFu);
            const uint32_t span = Gs_BlockSpan(psm, r.width, r.w, r.h);
            const uint32_t* mem = Gs_Memory();
            const uint32_t first = r.base * GS_BLOCK_WORDS, end = (r.base + span) * GS_BLOCK_WORDS;
            EXPECT_TRUE(std::all_of(mem, mem + first, [](uint32_t v) { return v == 0; }));
            EXPECT_TRUE(
                std::all_of(mem + end, mem + GS_MEM_WORDS, [](uint32_t v) { return v == 0; }));
            EXPECT_TRUE(std::any_of(mem + end - GS_BLOCK_WORDS, mem + end,
                                    [](uint32_t v) { return v != 0; }))
                << "the span's last block is used";
        }
    }
}

TEST(GsLayout, AddressesWrapAtTheEndOfMemory)
{
    Gs_Reset();
    const uint32_t lastBlock = GS_MEM_WORDS / GS_BLOCK_WORDS - 1;
    Gs_WritePixel(lastBlock, 64, GS_PSMCT32, 8, 0, 0x12345678u);  // block 1 past the last one
    EXPECT_EQ(Gs_Memory()[0], 0x12345678u);
    EXPECT_EQ(Gs_ReadPixel(0, 64, GS_PSMCT32, 0, 0), 0x12345678u);
}

// Host-to-local transfer of a w x h rectangle at (dx, dy), `bytes` packed as the format packs.
void Transfer(uint32_t dbp, uint32_t dbw, uint32_t psm, int dx, int dy, int w, int h,
              const std::vector<uint8_t>& bytes)
{
    Gs_WriteReg(GS_BITBLTBUF,
                (uint64_t{dbp} << 32) | (uint64_t{dbw / 64} << 48) | (uint64_t{psm} << 56));
    Gs_WriteReg(GS_TRXPOS, (uint64_t(dx) << 32) | (uint64_t(dy) << 48));
    Gs_WriteReg(GS_TRXREG, uint64_t(w) | (uint64_t(h) << 32));
    Gs_WriteReg(GS_TRXDIR, 0);
    for (size_t i = 0; i < bytes.size(); i += 16)
        Gs_TransferImage(bytes.data() + i, std::min<size_t>(16, bytes.size() - i));
}

TEST(GsLayout, TransfersLandWherePixelWritesDo)
{
    const uint32_t dbp = 45, dbw = 128;
    const int dx = 5, dy = 3, w = 72, h = 35;  // split CT24 and T4 pixels across quadwords
    for (const uint32_t psm : kAllFormats)
    {
        SCOPED_TRACE(testing::Message() << "psm " << psm);
        const uint32_t bits = PixelBits(psm);
        std::vector<uint8_t> bytes((size_t(w) * h * bits + 7) / 8);
        uint64_t acc = 0;
        int nAcc = 0;
        size_t n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                acc |= uint64_t(Pattern(x, y) & Mask(bits)) << nAcc;
                for (nAcc += int(bits); nAcc >= 8; nAcc -= 8, acc >>= 8)
                    bytes[n++] = uint8_t(acc);
            }
        Gs_Reset();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Gs_WritePixel(dbp, dbw, psm, dx + x, dy + y, Pattern(x, y));
        const std::vector<uint32_t> want(Gs_Memory(), Gs_Memory() + GS_MEM_WORDS);
        Gs_Reset();
        Transfer(dbp, dbw, psm, dx, dy, w, h, bytes);
        EXPECT_EQ(Gs_GetStats().nErrors, 0u);
        EXPECT_TRUE(std::equal(want.begin(), want.end(), Gs_Memory()));
    }
}

TEST(GsLayout, DrawingLandsWhereReadsLookForEveryFrameAndZFormat)
{
    // A flat sprite over page corners of a two-page-wide buffer; inside it every frame pixel has
    // the colour and every Z pixel the depth, outside both keep their clear values.
    const struct
    {
        uint32_t fpsm, zpsm;
        bool bBlend;  // blending that keeps the source colour: the blended fast loop
    } cases[] = {
        {GS_PSMCT32, GS_PSMZ32, false},   {GS_PSMCT32, GS_PSMZ24, true},
        {GS_PSMCT24, GS_PSMZ32, false},   {GS_PSMCT16, GS_PSMZ16, false},
        {GS_PSMCT16S, GS_PSMZ16S, false}, {GS_PSMCT32, GS_PSMZ16, false},
        {GS_PSMCT16S, GS_PSMZ32, true},
    };
    const uint32_t fbp = 3, zbp = 20, fbw = 128;
    const int x0 = 55, y0 = 26, x1 = 75, y1 = 70;  // inclusive
    const uint32_t z = 0x1234, rgba = 0x80F8A850u;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "frame " << c.fpsm << " Z " << c.zpsm);
        Gs_Reset();
        Gs_WriteReg(GS_FRAME_1, fbp | (uint64_t{fbw / 64} << 16) | (uint64_t{c.fpsm} << 24));
        Gs_WriteReg(GS_ZBUF_1, zbp | (uint64_t{c.zpsm & 0xF} << 24));
        Gs_WriteReg(GS_SCISSOR_1, Scissor(0, 127, 0, 127));
        Gs_WriteReg(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 1));
        Gs_WriteReg(GS_ALPHA_1, 0 | (2 << 2) | (2 << 4) | (2 << 6) |
                                    (uint64_t{0x80} << 32));  // (Cs - 0) * 1 + 0
        Gs_WriteReg(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, c.bBlend));
        Gs_WriteReg(GS_RGBAQ, rgba);
        Gs_WriteReg(GS_XYZ2, Xyz(x0 * 16, y0 * 16, z));
        Gs_WriteReg(GS_XYZ2, Xyz((x1 + 1) * 16, (y1 + 1) * 16, z));
        const bool b16 = PixelBits(c.fpsm) == 16;
        const uint32_t colour =
            b16 ? 0x8000 | (0x50 >> 3) | ((0xA8 >> 3) << 5) | ((0xF8 >> 3) << 10)
                : rgba & Mask(PixelBits(c.fpsm));
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
            {
                const bool bIn = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                ASSERT_EQ(Gs_ReadPixel(fbp * 32, fbw, c.fpsm, x, y), bIn ? colour : 0u)
                    << x << ", " << y;
                ASSERT_EQ(Gs_ReadPixel(zbp * 32, fbw, c.zpsm, x, y), bIn ? z : 0u)
                    << x << ", " << y;
            }
    }
}

TEST(GsLayout, DrawingPastTheEndOfMemoryIsDroppedAndReportedOnce)
{
    // A frame buffer on the last page, 128 pixels wide: its second row of pages lies past the
    // end of memory and would wrap onto page 0. Two sprites reach there.
    Gs_Reset();
    Gs_SetQuiet(true);
    const uint32_t fbp = GS_MEM_WORDS / GS_PAGE_WORDS - 1, fbw = 128;
    Gs_WriteReg(GS_FRAME_1, fbp | (uint64_t{fbw / 64} << 16) | (uint64_t{GS_PSMCT32} << 24));
    Gs_WriteReg(GS_ZBUF_1, 0 | (uint64_t{GS_PSMZ32 & 0xF} << 24) | (uint64_t{1} << 32));
    Gs_WriteReg(GS_SCISSOR_1, Scissor(0, 127, 0, 127));
    Gs_WriteReg(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 1));
    Gs_WriteReg(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false));
    Gs_WriteReg(GS_RGBAQ, 0x80FFFFFFu);
    for (int i = 0; i < 2; ++i)
    {
        Gs_WriteReg(GS_XYZ2, Xyz(0, 0, 0));
        Gs_WriteReg(GS_XYZ2, Xyz(128 * 16, 128 * 16, 0));
    }
    Gs_SetQuiet(false);
    EXPECT_TRUE(std::all_of(Gs_Memory(), Gs_Memory() + GS_MEM_WORDS - GS_PAGE_WORDS,
                            [](uint32_t w) { return w == 0; }))
        << "nothing wrapped below the last page";
    EXPECT_EQ(Gs_ReadPixel(fbp * 32, fbw, GS_PSMCT32, 5, 5), 0x80FFFFFFu)
        << "the last page is drawn";
    EXPECT_GT(Gs_GetStats().nPixelsPastMemory, 0u);
    EXPECT_EQ(Gs_GetStats().nErrors, 1u) << "reported once";
}

TEST(GsLayout, TheDisplayShowsWhatReadsFind)
{
    // A shown rectangle that starts inside a page and crosses page rows and columns.
    const uint32_t fbp = 5;
    const Gs_tDisplay shown{fbp, 2, 0, 37, 21, 80, 70};
    for (const uint32_t psm : {GS_PSMCT32, GS_PSMCT24, GS_PSMCT16, GS_PSMCT16S})
    {
        SCOPED_TRACE(testing::Message() << "psm " << psm);
        Gs_Reset();
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 128; ++x)
                Gs_WritePixel(fbp * 32, 128, psm, x, y, Pattern(x, y));
        Gs_tDisplay d = shown;
        d.psm = psm;
        Gs_SetDisplay(d);
        std::vector<uint32_t> px(size_t(d.width) * size_t(d.height));
        ASSERT_TRUE(Gs_ReadDisplayRGBA(px.data(), d.width, d.height));
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
            {
                const uint32_t v = Pattern(d.dbx + x, d.dby + y);
                const uint32_t want =
                    PixelBits(psm) == 16
                        ? ((v & 0x1F) << 3) | (((v >> 5) & 0x1F) << 11) | (((v >> 10) & 0x1F) << 19)
                        : v & 0xFFFFFF;
                ASSERT_EQ(px[size_t(y * d.width + x)], want | 0xFF000000u) << x << ", " << y;
            }
    }
}

// The CLUT buffer entry `i` (CSA 0) as loaded.
uint32_t ClutEntry(int i, bool b32)
{
    return Gs_gs.aClut[i] | (b32 ? uint32_t{Gs_gs.aClut[i + 256]} << 16 : 0u);
}

// Position in a CSM1 16 x 16 CLUT rectangle of entry e (entries 8-15 and 16-23 of every 32 swap).
int ClutPos(int e)
{
    return (e & 0xE7) | ((e & 0x08) << 1) | ((e & 0x10) >> 1);
}

TEST(GsLayout, ClutsLoadFromSixteenBitRastersAsTheConsoleDoes)
{
    // A 32 x 32 PSMCT16S raster at block P, read as CLUTs of an 8-bit texture.
    const uint32_t P = 300;
    auto raster = [](int x, int y) { return uint32_t(y * 64 + x + 1); };
    const struct
    {
        const char* what;
        uint32_t cbp, cpsm;
        int (*col)(int e);
        int (*row)(int e);
        bool bPair;  // a 32-bit entry: pixels col and col + 8 of the row, low and high half
    } cases[] = {
        // Block P+8 as a 32-bit CLUT: rows 16, 17, 24, 25 for every run of 8 entries, two rows
        // further every 32 entries; entries 128-255 take columns 16-31.
        {"CT32 from P+8", P + 8, GS_PSMCT32, [](int e) { return 16 * (e / 128) + e % 8; },
         [](int e)
         {
             const int g = (e % 32) / 8;
             return 16 + 2 * ((e % 128) / 32) + (g & 1) + 8 * (g >> 1);
         },
         true},
        {"CT16S from P", P, GS_PSMCT16S, [](int e) { return ClutPos(e) % 16; },
         [](int e) { return ClutPos(e) / 16; }, false},
        {"CT16S from P+2", P + 2, GS_PSMCT16S, [](int e) { return 16 + ClutPos(e) % 16; },
         [](int e) { return ClutPos(e) / 16; }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Gs_Reset();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                Gs_WritePixel(P, 64, GS_PSMCT16S, x, y, raster(x, y));
        Gs_WriteReg(GS_TEX0_1, (uint64_t{GS_PSMT8} << 20) | (uint64_t{c.cbp} << 37) |
                                   (uint64_t{c.cpsm} << 51) | (uint64_t{1} << 61));
        for (int e = 0; e < 256; ++e)
        {
            const int x = c.col(e), y = c.row(e);
            const uint32_t want = c.bPair ? raster(x, y) | (raster(x + 8, y) << 16) : raster(x, y);
            ASSERT_EQ(ClutEntry(e, c.bPair), want) << "entry " << e;
        }
    }
}

TEST(GsLayout, TextureCacheWatchesEveryPageItsBlocksReach)
{
    // An 8-bit texture of 64 x 256 in a 64-wide buffer: its bytes would fill two pages read
    // linearly, but it reaches over four (a page holds 64 rows of 128 indexes).
    Gs_Reset();
    const uint32_t tbp = 64, cbp = 600;
    for (int p = 0; p < 256; ++p)
        Gs_WritePixel(cbp, 64, GS_PSMCT32, p % 16, p / 16, 0x80000000u | uint32_t(p) * 0x010101u);
    const uint64_t tex0 = tbp | (uint64_t{1} << 14) | (uint64_t{GS_PSMT8} << 20) |
                          (uint64_t{6} << 26) | (uint64_t{8} << 30) | (uint64_t{cbp} << 37) |
                          (uint64_t{1} << 61);
    Gs_WriteReg(GS_TEX0_1, tex0);
    const Gs_tTexLevel before = Gs_TexGetLevel(tex0, 0, 0, 0);
    const uint32_t old = before.pRgba[200 * 64 + 3];
    Gs_WritePixel(tbp, 64, GS_PSMT8, 3, 200, 77);
    const Gs_tTexLevel after = Gs_TexGetLevel(tex0, 0, 0, 0);
    EXPECT_NE(after.pRgba[200 * 64 + 3], old);
    EXPECT_EQ(after.pRgba[200 * 64 + 3], ClutEntry(77, true));
}

// Two cached levels share a page: a write that stales only the larger one leaves the smaller
// one watched, and a later write to the shared page still refreshes it.
TEST(GsLayout, TextureCacheKeepsWatchingSharedPages)
{
    Gs_Reset();
    const uint32_t tbp = 320;  // page 10
    auto tex0 = [&](uint32_t log2)
    {
        return tbp | (uint64_t{1} << 14) | (uint64_t{GS_PSMCT32} << 20) | (uint64_t{log2} << 26) |
               (uint64_t{log2} << 30);
    };
    const Gs_tTexLevel small = Gs_TexGetLevel(tex0(5), 0, 0, 0);     // 32 x 32: page 10
    Gs_TexGetLevel(tex0(6), 0, 0, 0);                                // 64 x 64: pages 10 and 11
    Gs_WritePixel(tbp, 64, GS_PSMCT32, 5, 40, 0x11223344u);          // page 11 only
    EXPECT_EQ(Gs_TexGetLevel(tex0(5), 0, 0, 0).pRgba, small.pRgba);  // still cached
    Gs_WritePixel(tbp, 64, GS_PSMCT32, 3, 3, 0x55667788u);           // page 10
    EXPECT_EQ(Gs_TexGetLevel(tex0(5), 0, 0, 0).pRgba[3 * 32 + 3], 0x55667788u);
    const Gs_tTexLevel large = Gs_TexGetLevel(tex0(6), 0, 0, 0);
    EXPECT_EQ(large.pRgba[3 * 64 + 3], 0x55667788u);
    EXPECT_EQ(large.pRgba[40 * 64 + 5], 0x11223344u);
}

// The game loads the same palette again for every mesh; a load after a write to its source
// (a pixel, an image transfer, a drawn sprite) reads the new colours.
TEST(GsLayout, ClutReloadSeesWritesToItsSource)
{
    Gs_Reset();
    const uint32_t cbp = 608;  // page 19
    for (int p = 0; p < 256; ++p)
        Gs_WritePixel(cbp, 64, GS_PSMCT32, p % 16, p / 16, 0x80000000u | uint32_t(p) * 0x010101u);
    const uint64_t tex0 = (uint64_t{GS_PSMT8} << 20) | (uint64_t{cbp} << 37) | (uint64_t{1} << 61);
    Gs_WriteReg(GS_TEX0_1, tex0);
    EXPECT_EQ(ClutEntry(5, true), 0x80050505u);
    Gs_WriteReg(GS_TEX0_1, tex0);
    EXPECT_EQ(ClutEntry(5, true), 0x80050505u);
    Gs_WritePixel(cbp, 64, GS_PSMCT32, 5, 0, 0x12345678u);
    Gs_WriteReg(GS_TEX0_1, tex0);
    EXPECT_EQ(ClutEntry(5, true), 0x12345678u);
    // A flat sprite over the rectangle's row 2 (entries 32-47) drawn into the CLUT's buffer.
    Packet()
        .Ad(GS_FRAME_1, Frame(cbp / 32, 1, GS_PSMCT32))
        .Ad(GS_SCISSOR_1, Scissor(0, 63, 0, 63))
        .Ad(GS_TEST_1, 0)
        .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false))
        .Ad(GS_RGBAQ, Rgbaq(1, 2, 3, 4))
        .Ad(GS_XYZ2, Xyz(0, 2 * 16, 0))
        .Ad(GS_XYZ2, Xyz(16 * 16, 3 * 16, 0))
        .Send();
    Gs_WriteReg(GS_TEX0_1, tex0);
    EXPECT_EQ(ClutEntry(Gs_ClutSwap8(40), true), 0x04030201u);
}

// Strips rewrite TEX0 with the value it holds before every vertex; the drawing keeps its
// environment then, but a rewrite that reloads a changed palette draws with the new colours.
TEST(GsLayout, TexZeroRewrittenUnchangedDrawsWithTheLoadedPalette)
{
    Gs_Reset();
    const uint32_t tbp = 64, cbp = 608;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            Gs_WritePixel(tbp, 64, GS_PSMT8, x, y, 5);
    for (int p = 0; p < 256; ++p)
        Gs_WritePixel(cbp, 64, GS_PSMCT32, p % 16, p / 16, 0x80000000u | uint32_t(p) * 0x010101u);
    const uint64_t tex0 = Tex0(tbp, 1, GS_PSMT8, 4, 4, true, 1, cbp, GS_PSMCT32, 0, 1);
    // A textured triangle over the 16 x 16 square at x0 with only TEX0 written before it.
    auto triangle = [&](Packet& p, int x0)
    {
        p.Ad(GS_TEX0_1, tex0)
            .Ad(GS_UV, Uv(0, 0))
            .Ad(GS_XYZ2, Xyz(x0 * 16, 0, 0))
            .Ad(GS_UV, Uv(16 * 16, 0))
            .Ad(GS_XYZ2, Xyz((x0 + 16) * 16, 0, 0))
            .Ad(GS_UV, Uv(0, 16 * 16))
            .Ad(GS_XYZ2, Xyz(x0 * 16, 16 * 16, 0));
    };
    Packet first;
    first.Ad(GS_FRAME_1, Frame(0, 1, GS_PSMCT32))
        .Ad(GS_SCISSOR_1, Scissor(0, 63, 0, 63))
        .Ad(GS_TEST_1, 0)
        .Ad(GS_TEX1_1, Tex1(false, 0, false, 0))
        .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, false, true, false, true))
        .Ad(GS_RGBAQ, Rgbaq(128, 128, 128, 128));
    triangle(first, 0);
    triangle(first, 16);
    first.Send();
    EXPECT_EQ(Gs_ReadPixel(0, 64, GS_PSMCT32, 4, 4), 0x80050505u);
    EXPECT_EQ(Gs_ReadPixel(0, 64, GS_PSMCT32, 20, 4), 0x80050505u);
    Gs_WritePixel(cbp, 64, GS_PSMCT32, 5, 0, 0x80302010u);
    Packet second;
    triangle(second, 32);
    second.Send();
    EXPECT_EQ(Gs_ReadPixel(0, 64, GS_PSMCT32, 36, 4), 0x80302010u);
}

TEST(GsLayout, BlockSpans)
{
    const struct
    {
        uint32_t psm, width;
        int w, h;
        uint32_t blocks;
    } cases[] = {
        {GS_PSMCT32, 64, 8, 8, 1},
        {GS_PSMCT32, 64, 16, 8, 2},
        {GS_PSMCT32, 64, 8, 16, 3},
        {GS_PSMCT32, 64, 64, 32, 32},
        {GS_PSMCT32, 64, 64, 33, 54},
        {GS_PSMCT32, 64, 128, 32, 64},
        {GS_PSMCT32, 640, 640, 448, 4480},
        {GS_PSMZ24, 640, 1, 1, 1},
        {GS_PSMCT16, 64, 32, 8, 3},
        {GS_PSMCT16, 64, 64, 8, 11},
        {GS_PSMCT16S, 64, 64, 8, 19},
        {GS_PSMCT16S, 64, 16, 16, 2},
        {GS_PSMZ16S, 640, 640, 448, 2240},
        {GS_PSMT8, 64, 16, 16, 1},
        {GS_PSMT8, 64, 64, 64, 16},
        {GS_PSMT8, 128, 128, 64, 32},
        {GS_PSMT8, 64, 64, 128, 48},
        {GS_PSMT4, 64, 8, 2, 1},
        {GS_PSMT4, 64, 64, 128, 24},
        {GS_PSMT4, 128, 128, 128, 32},
        {0x05, 64, 8, 8, 0},
        {GS_PSMCT32, 64, 0, 8, 0},
        {GS_PSMCT32, 64, 8, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gs_BlockSpan(c.psm, c.width, c.w, c.h), c.blocks)
            << "psm " << c.psm << " " << c.w << " x " << c.h;
}

}  // namespace

// A write into part of a cached texture (a sprite drawn into it, a single pixel) is seen by the
// next sample, and every texel it did not reach still reads what a fresh decode gives: wide
// textures folding into a narrower buffer, a base inside a page, and one wrapping at the end of
// memory.
TEST(GsLayout, TextureCacheRedecodesWhatWasWritten)
{
    constexpr uint32_t kLastPage = GS_MEM_WORDS / GS_PAGE_WORDS - 1;
    const struct
    {
        const char* name;
        uint32_t psm, tbp, tbw, wLog2, hLog2;
        int sx0, sy0, sx1, sy1;  // sprite drawn into the buffer (exclusive end); none if empty
        int px, py;              // a single pixel written apart from it
    } cases[] = {
        {"32-bit, page aligned", GS_PSMCT32, 64 * 32, 256, 8, 7, 70, 40, 90, 70, 200, 3},
        {"16-bit, wider than its buffer", GS_PSMCT16S, 64 * 32, 128, 8, 8, 10, 60, 30, 70, 250,
         200},
        {"32-bit, base inside a page", GS_PSMCT32, 64 * 32 + 5, 128, 7, 7, 0, 0, 0, 0, 63, 127},
        {"32-bit, wrapping", GS_PSMCT32, kLastPage * 32, 64, 6, 6, 0, 0, 0, 0, 7, 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Gs_Reset();
        const uint32_t w = 1u << c.wLog2, h = 1u << c.hLog2;
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                Gs_WritePixel(c.tbp, c.tbw, c.psm, int(x), int(y),
                              (x * 2654435761u) ^ (y * 40503u));
        const uint64_t tex0 = c.tbp | (uint64_t{c.tbw / 64} << 14) | (uint64_t{c.psm} << 20) |
                              (uint64_t{c.wLog2} << 26) | (uint64_t{c.hLog2} << 30);
        auto sample = [&]
        {
            const Gs_tTexLevel l = Gs_TexGetLevel(tex0, 0, 0, 0);
            return std::vector<uint32_t>(l.pRgba, l.pRgba + size_t{w} * h);
        };
        auto fresh = [&]
        {
            Gs_TexReset();
            return sample();
        };
        const std::vector<uint32_t> before = sample();
        if (c.sx1 > c.sx0)
        {
            ASSERT_EQ(c.tbp % 32, 0u);
            Packet()
                .Ad(GS_FRAME_1, Frame(c.tbp / 32, c.tbw / 64, c.psm))
                .Ad(GS_SCISSOR_1, Scissor(0, int(c.tbw) - 1, 0, int(h) - 1))
                .Ad(GS_TEST_1, 0)
                .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false))
                .Ad(GS_RGBAQ, Rgbaq(0x18, 0x30, 0x48, 0x80))
                .Ad(GS_XYZ2, Xyz(c.sx0 * 16, c.sy0 * 16, 0))
                .Ad(GS_XYZ2, Xyz(c.sx1 * 16, c.sy1 * 16, 0))
                .Send();
        }
        Gs_WritePixel(c.tbp, c.tbw, c.psm, c.px, c.py, 0x7C1F);
        const std::vector<uint32_t> after = sample();
        EXPECT_NE(after, before);
        EXPECT_EQ(after, fresh());
        // A later write into a page read again above is seen as well.
        Gs_WritePixel(c.tbp, c.tbw, c.psm, 1, 1, 0x03E0);
        const std::vector<uint32_t> again = sample();
        EXPECT_NE(again, after);
        EXPECT_EQ(again, fresh());
    }
}

// A buffer that holds one picture, then another, then the first again (textures sharing a work
// buffer in turn): each look-up sees the words as they stand, whether the level is decoded again
// or found among the levels kept by their words; a change of one texel is never missed.
TEST(GsLayout, TextureCacheFollowsContentsThatComeBack)
{
    Gs_Reset();
    const uint32_t tbp = 64 * 32;  // page 64
    const uint64_t tex0 = tbp | (uint64_t{2} << 14) | (uint64_t{GS_PSMCT16S} << 20) |
                          (uint64_t{7} << 26) | (uint64_t{7} << 30);
    const auto fill = [&](uint32_t seed)
    {
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                Gs_WritePixel(tbp, 128, GS_PSMCT16S, x, y,
                              (uint32_t(x * 7 + y * 13) ^ seed) & 0xFFFF);
    };
    const auto level = [&]
    {
        const Gs_tTexLevel l = Gs_TexGetLevel(tex0, 0, 0, 0);
        return std::vector<uint32_t>(l.pRgba, l.pRgba + 128 * 128);
    };
    fill(0x1234);
    const std::vector<uint32_t> a = level();
    fill(0x8421);
    const std::vector<uint32_t> b = level();
    ASSERT_NE(a, b);
    for (int round = 0; round < 2; ++round)
    {
        fill(0x1234);
        EXPECT_EQ(level(), a) << "round " << round;
        fill(0x8421);
        EXPECT_EQ(level(), b) << "round " << round;
    }
    // The first picture with one texel changed: not the kept level.
    fill(0x1234);
    Gs_WritePixel(tbp, 128, GS_PSMCT16S, 100, 90, 0x7FFF);
    const std::vector<uint32_t> changed = level();
    EXPECT_EQ(changed[90 * 128 + 100], 0x00F8F8F8u);  // TEXA 0: alpha 0
    EXPECT_EQ(changed[90 * 128 + 99], a[90 * 128 + 99]);
}

// A small triangle over the corner of four pages of a cached texture, drawn through a frame or
// a Z buffer placed on it: the next sample sees what it drew, the four pages (and those of the
// other buffer) count as written since a serial taken before it and not since one taken after,
// and the pages it did not reach count as not written.
TEST(GsLayout, SmallTrianglesDrawnIntoATextureAreSeenAtOnce)
{
    constexpr uint32_t kTexPage = 64, kOtherPage = 100, kBlocksPerPage = 32;
    constexpr uint32_t kColour = 0x80C06030u, kZ = 0x00ABCDEFu;
    const struct
    {
        const char* name;
        bool bIntoZ;
    } cases[] = {{"frame", false}, {"Z", true}};
    const uint64_t tex0 = kTexPage * kBlocksPerPage | (uint64_t{2} << 14) |
                          (uint64_t{GS_PSMCT32} << 20) | (uint64_t{7} << 26) | (uint64_t{6} << 30);
    auto writtenSince = [](uint32_t page, uint64_t serial)
    { return Gs_BlocksWrittenSince(page * kBlocksPerPage, page * kBlocksPerPage + 31, serial); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Gs_Reset();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x)
                Gs_WritePixel(kTexPage * kBlocksPerPage, 128, GS_PSMCT32, x, y,
                              uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u));
        auto sample = [&]
        {
            const Gs_tTexLevel l = Gs_TexGetLevel(tex0, 0, 0, 0);
            return std::vector<uint32_t>(l.pRgba, l.pRgba + 128 * 64);
        };
        const std::vector<uint32_t> before = sample();
        const uint64_t serial = Gs_WriteSerial();
        const uint32_t fbp = c.bIntoZ ? kOtherPage : kTexPage;
        const uint32_t zbp = c.bIntoZ ? kTexPage : kOtherPage;
        Packet()
            .Ad(GS_FRAME_1, Frame(fbp, 2, GS_PSMCT32))
            .Ad(GS_ZBUF_1, Zbuf(zbp, GS_PSMZ32 & 0xF, false))
            .Ad(GS_SCISSOR_1, Scissor(0, 127, 0, 63))
            .Ad(GS_TEST_1, gstest::Test(false, 0, 0, 0, false, false, true, 1))
            .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, false, false, false))
            .Ad(GS_RGBAQ, Rgbaq(0x30, 0x60, 0xC0, 0x80))
            .Ad(GS_XYZ2, Xyz(56 * 16, 24 * 16, kZ))
            .Ad(GS_XYZ2, Xyz(80 * 16, 24 * 16, kZ))
            .Ad(GS_XYZ2, Xyz(56 * 16, 48 * 16, kZ))
            .Send();
        const std::vector<uint32_t> after = sample();
        for (const auto& [x, y] : {std::pair{57, 25}, {70, 25}, {57, 40}, {65, 33}})
            EXPECT_EQ(after[size_t(y) * 128 + size_t(x)], c.bIntoZ ? kZ : kColour)
                << x << ", " << y;
        EXPECT_EQ(after[0], before[0]);
        Gs_TexReset();
        EXPECT_EQ(after, sample()) << "as a fresh decode";
        const uint64_t serialAfter = Gs_WriteSerial();
        EXPECT_GT(serialAfter, serial);
        for (uint32_t page : {kTexPage, kOtherPage})
            for (uint32_t p = page; p < page + 4; ++p)
            {
                EXPECT_TRUE(writtenSince(p, serial)) << "page " << p;
                EXPECT_FALSE(writtenSince(p, serialAfter)) << "page " << p;
            }
        EXPECT_FALSE(writtenSince(kTexPage + 4, serial));
        EXPECT_FALSE(writtenSince(kOtherPage + 4, serial));
    }
}

// A thin triangle across the four pages of a cached texture's first page row: each page's
// texels are seen at once, and the page row below counts as not written.
TEST(GsLayout, WideTrianglesDrawnIntoATextureAreSeenAtOnce)
{
    constexpr uint32_t kTexPage = 64, kBlocksPerPage = 32;
    Gs_Reset();
    const uint64_t tex0 = kTexPage * kBlocksPerPage | (uint64_t{4} << 14) |
                          (uint64_t{GS_PSMCT32} << 20) | (uint64_t{8} << 26) | (uint64_t{6} << 30);
    const uint32_t before = Gs_TexGetLevel(tex0, 0, 0, 0).pRgba[10 * 256 + 200];
    const uint64_t serial = Gs_WriteSerial();
    Packet()
        .Ad(GS_FRAME_1, Frame(kTexPage, 4, GS_PSMCT32))
        .Ad(GS_ZBUF_1, Zbuf(0, GS_PSMZ32 & 0xF, true))
        .Ad(GS_SCISSOR_1, Scissor(0, 255, 0, 63))
        .Ad(GS_TEST_1, gstest::Test(false, 0, 0, 0, false, false, false, 1))
        .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, false, false, false))
        .Ad(GS_RGBAQ, Rgbaq(0x30, 0x60, 0xC0, 0x80))
        .Ad(GS_XYZ2, Xyz(2 * 16, 4 * 16, 0))
        .Ad(GS_XYZ2, Xyz(250 * 16, 4 * 16, 0))
        .Ad(GS_XYZ2, Xyz(2 * 16, 20 * 16, 0))
        .Send();
    const Gs_tTexLevel after = Gs_TexGetLevel(tex0, 0, 0, 0);
    for (int x : {10, 70, 130, 200})
        EXPECT_EQ(after.pRgba[5 * 256 + x], 0x80C06030u) << x;
    EXPECT_EQ(after.pRgba[10 * 256 + 200], before) << "outside the triangle";
    for (uint32_t p = kTexPage; p < kTexPage + 8; ++p)
        EXPECT_EQ(Gs_BlocksWrittenSince(p * kBlocksPerPage, p * kBlocksPerPage + 31, serial),
                  p < kTexPage + 4)
            << "page " << p;
}
