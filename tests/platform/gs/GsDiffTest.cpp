// Every fast span path gives the bits of the general per-pixel path: a seeded table of scenes
// (texture formats, filters, wrap modes, blend and test states, buffer formats, triangle sizes)
// drawn both ways and compared word for word over frame, Z and everything else in local memory.
#include "tests/platform/gs/GsTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

using namespace gstest;

namespace
{

struct Lcg
{
    uint32_t s;
    uint32_t Next()
    {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    uint32_t Below(uint32_t n)
    {
        return Next() % n;
    }
    bool Coin()
    {
        return Next() & 1;
    }
};

constexpr uint32_t CBP = TBP + 32 * 4;  // CLUT after the textures

// Textures of each format at TBP (32 x 32), a CLUT at CBP.
void UploadTextures()
{
    std::vector<uint32_t> t32(32 * 32);
    std::vector<uint16_t> t16(32 * 32);
    std::vector<uint8_t> t8(32 * 32);
    uint32_t seed = 7;
    for (size_t i = 0; i < t32.size(); ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        t32[i] = seed;
        t16[i] = uint16_t(seed >> 16);
        t8[i] = uint8_t(seed >> 24);
    }
    Upload(TBP, 1, GS_PSMCT32, 32, 32, t32.data(), t32.size() * 4);
    Upload(TBP + 32, 1, GS_PSMCT16, 32, 32, t16.data(), t16.size() * 2);
    Upload(TBP + 64, 1, GS_PSMT8, 32, 32, t8.data(), t8.size());
    std::vector<uint32_t> clut(256);
    for (size_t i = 0; i < clut.size(); ++i)
        clut[i] = uint32_t(i * 0x01030507u) ^ 0x40000000u;
    Upload(CBP, 1, GS_PSMCT32, 16, 16, clut.data(), clut.size() * 4);
}

// A cleared memory holding the textures, as most scenes start.
void BeginTextured()
{
    Begin(0x20406080u);
    UploadTextures();
}

// Frame and Z formats of the scenes that keep the game's commonest state; bPersp gives every
// triangle vertex a Q of its own (0.25 to 4, S and T sent times Q), so textured triangles are
// divided per pixel.
struct Buffers
{
    uint32_t fpsm, zpsm;
    bool bPersp = false;
};

// One scene's registers and primitives, all drawn from the seed.
void DrawScene(uint32_t seed, Buffers common)
{
    Lcg r{seed};
    // Half the scenes keep the buffers and tests the game draws with most (the fast paths'
    // states) and vary the rest; the others vary everything.
    const bool bCommon = seed % 2 == 0;
    auto pick = [&](uint32_t n, uint32_t common) { return bCommon ? common : r.Below(n); };
    const uint32_t aFrame[] = {GS_PSMCT32, GS_PSMCT32, GS_PSMCT24, GS_PSMCT16S};
    const uint32_t aZ[] = {0, 0, 1, 0xA};  // Z32, Z32, Z24, Z16S
    const uint32_t fpsm = bCommon ? common.fpsm : aFrame[r.Below(4)];
    const uint32_t fbMask = pick(6, 1) == 0 ? 0x0000FF00u : 0;
    Packet p;
    // Now and then Z shares the frame's pages, or lies one page on (rows 32 on of the frame).
    const uint32_t aZbp[] = {ZBP, ZBP, ZBP, ZBP, ZBP, ZBP, FBP, FBP + 1};
    p.Ad(GS_FRAME_1, Frame(FBP, 1, fpsm, fbMask))
        .Ad(GS_ZBUF_1,
            Zbuf(aZbp[r.Below(8)], bCommon ? common.zpsm : aZ[r.Below(4)], r.Below(5) == 0))
        .Ad(GS_SCISSOR_1, Scissor(int(r.Below(4)), 60 + int(r.Below(4)), int(r.Below(4)), 63))
        .Ad(GS_TEST_1, Test(pick(3, 1) == 0, r.Below(8), r.Below(256), r.Below(4), pick(6, 1) == 0,
                            r.Coin(), true, 1 + r.Below(3)))
        .Ad(GS_ALPHA_1, Alpha(r.Below(3), r.Below(3), r.Below(3), r.Below(3), r.Below(256)))
        .Ad(GS_FBA_1, r.Below(4) == 0)
        .Ad(GS_DTHE, r.Coin())
        .Ad(GS_DIMX, 0x1203'7654'0321'4567ull)
        .Ad(GS_PABE, pick(6, 1) == 0)
        .Ad(GS_COLCLAMP, pick(6, 1) != 0);
    const uint32_t tex = r.Below(4);  // none, CT32, CT16, T8
    const uint32_t aTbp[] = {0, TBP, TBP + 32, TBP + 64};
    const uint32_t aPsm[] = {0, GS_PSMCT32, GS_PSMCT16, GS_PSMT8};
    const bool bTex = tex != 0;
    if (bTex)
    {
        const uint32_t tw = 4 + r.Below(2);  // 16 or 32 wide: 32 repeats the 16
        p.Ad(GS_TEX0_1, Tex0(aTbp[tex], 1, aPsm[tex], tw, 5, r.Coin(), pick(4, r.Below(2)), CBP,
                             GS_PSMCT32, 0, tex == 3 ? 1 : 0))
            .Ad(GS_TEXA, 0x80 | (uint64_t{0x40} << 32))
            .Ad(GS_TEX1_1, Tex1(true, 0, r.Coin(), r.Coin() ? 1 : 0))
            .Ad(GS_CLAMP_1, Clamp(r.Below(4), r.Below(4), r.Below(8), 8 + r.Below(24), r.Below(8),
                                  8 + r.Below(24)));
    }
    const bool bSprites = r.Below(5) == 0;
    const bool bGouraud = r.Coin();
    p.Ad(GS_PRIM, Prim(bSprites ? GS_PRIM_SPRITE : GS_PRIM_TRIANGLE, bGouraud, bTex, r.Coin()));
    const int aSize[] = {3, 12, 40, 90};
    const int size = aSize[r.Below(4)];
    const int nPrims = 6 + int(r.Below(10));
    // Every third scene of sprites samples one texel per sprite (both corners at one ST).
    const bool bOneTexel = bSprites && seed % 3 == 0;
    float s0 = 0, t0 = 0;
    for (int i = 0; i < nPrims * (bSprites ? 2 : 3); ++i)
    {
        const int cx = int(r.Below(80)) - 8, cy = int(r.Below(80)) - 8;
        const int x = cx * 16 + int(r.Below(uint32_t(size * 16))) - size * 8;
        const int y = cy * 16 + int(r.Below(uint32_t(size * 16))) - size * 8;
        uint64_t rgbaq = Rgbaq(r.Below(256), r.Below(256), r.Below(256), r.Below(256));
        float q = 1.0f;
        if (common.bPersp && !bSprites)
        {
            q = float(4 + r.Below(61)) / 16.0f;
            uint32_t qBits;
            std::memcpy(&qBits, &q, 4);
            rgbaq = (rgbaq & 0xFFFFFFFFu) | (uint64_t{qBits} << 32);
        }
        p.Ad(GS_RGBAQ, rgbaq);
        if (bTex)
        {
            float s = float(int(r.Below(400)) - 100) / 100.0f * q;
            float t = float(int(r.Below(400)) - 100) / 100.0f * q;
            if (bOneTexel && i % 2 == 0)
            {
                s0 = s;
                t0 = t;
            }
            if (bOneTexel)
            {
                s = s0;
                t = t0;
            }
            p.Ad(GS_ST, St(s, t));
        }
        // Z values near the top of the range too, so clamping of 24 and 16-bit Z shows.
        const uint32_t z = r.Coin() ? r.Next() : 0xFFFF00u + r.Below(0x200);
        p.Ad(GS_XYZ2, Xyz(x, y, z));
    }
    p.Send();
}

// Local memory after the scene drawn by the reference path or by the fast spans with the
// instruction set `simd`; nPixels gets the pixels the scene drew.
std::vector<uint32_t> Memory(uint32_t seed, Buffers common, bool bReference, Gs_eSimd simd,
                             uint64_t& nPixels)
{
    BeginTextured();
    Gs_SetReferencePath(bReference);
    Gs_SetSimd(simd);
    const uint64_t p0 = Gs_GetStats().nPixels;
    DrawScene(seed, common);
    nPixels = Gs_GetStats().nPixels - p0;
    Gs_SetReferencePath(false);
    Gs_SetSimd(Gs_GetBestSimd());
    return std::vector<uint32_t>(Gs_Memory(), Gs_Memory() + GS_MEM_WORDS);
}

// Scenes from `seed0` to `seed1` by `step` (every even one in the common state `common`) drawn by the
// reference path and by the fast spans on every instruction set the processor has, the scalar
// spans included, leave the same memory; answers the pixels the reference drew.
uint64_t ExpectSameMemory(uint32_t seed0, uint32_t seed1, uint32_t step, Buffers common)
{
    uint64_t nPixels = 0;
    for (uint32_t seed = seed0; seed <= seed1; seed += step)
    {
        uint64_t n = 0;
        const std::vector<uint32_t> ref = Memory(seed, common, true, GS_SIMD_NONE, n);
        nPixels += n;
        for (int s = GS_SIMD_NONE; s <= Gs_GetBestSimd(); ++s)
        {
            const Gs_eSimd simd = static_cast<Gs_eSimd>(s);
            const std::vector<uint32_t> fast = Memory(seed, common, false, simd, n);
            size_t bad = ref.size();
            if (std::memcmp(ref.data(), fast.data(), ref.size() * 4) != 0)
                bad =
                    size_t(std::mismatch(ref.begin(), ref.end(), fast.begin()).first - ref.begin());
            EXPECT_EQ(bad, ref.size())
                << "scene " << seed << ", instruction set " << s << ": word 0x" << std::hex << bad
                << " reference 0x" << (bad < ref.size() ? ref[bad] : 0) << " fast 0x"
                << (bad < ref.size() ? fast[bad] : 0);
            if (bad != ref.size())
                return nPixels;
        }
    }
    return nPixels;
}

// Draws a scene on the reference path, then on every instruction set the processor has, each
// from the state `begin` leaves, and expects memory word for word as the reference left it;
// answers the reference's memory.
template <class BeginFn, class DrawFn>
std::vector<uint32_t> ExpectEveryInstructionSetDrawsTheReference(BeginFn begin, DrawFn draw)
{
    std::vector<uint32_t> ref;
    for (int s = -1; s <= Gs_GetBestSimd(); ++s)
    {
        begin();
        Gs_SetReferencePath(s < 0);
        Gs_SetSimd(s < 0 ? GS_SIMD_NONE : static_cast<Gs_eSimd>(s));
        draw();
        Gs_SetReferencePath(false);
        Gs_SetSimd(Gs_GetBestSimd());
        std::vector<uint32_t> mem(Gs_Memory(), Gs_Memory() + GS_MEM_WORDS);
        if (s < 0)
        {
            ref = std::move(mem);
            continue;
        }
        const size_t bad =
            size_t(std::mismatch(ref.begin(), ref.end(), mem.begin()).first - ref.begin());
        EXPECT_EQ(bad, ref.size()) << "instruction set " << s << ": word 0x" << std::hex << bad;
    }
    return ref;
}

TEST(GsDiff, FastPathsGiveTheReferenceBitsOnEveryInstructionSet)
{
    EXPECT_GT(ExpectSameMemory(1, 120, 1, {GS_PSMCT32, 0}), 100000u);  // the scenes do draw
}

// Texel coordinates divided per pixel: the same bits on every path and instruction set, over
// the common buffers (the vector spans') and 16-bit ones.
TEST(GsDiff, PerspectiveTrianglesGiveTheReferenceBitsOnEveryInstructionSet)
{
    EXPECT_GT(ExpectSameMemory(1, 80, 1, {GS_PSMCT32, 0, true}), 60000u);
    EXPECT_GT(ExpectSameMemory(2, 40, 2, {GS_PSMCT16S, 0xA, true}), 20000u);
}

// Frame and Z of different layouts: 16-bit Z under a 32-bit frame (as the park draws), 16-bit
// frames with each Z format.
TEST(GsDiff, SixteenBitFramesAndZGiveTheReferenceBitsOnEveryInstructionSet)
{
    const Buffers aBuffers[] = {{GS_PSMCT32, 0xA}, {GS_PSMCT32, 2},  {GS_PSMCT24, 0xA},
                                {GS_PSMCT16S, 0},  {GS_PSMCT16S, 1}, {GS_PSMCT16, 2},
                                {GS_PSMCT16S, 0xA}};
    for (const Buffers& b : aBuffers)
    {
        SCOPED_TRACE(testing::Message() << "frame " << b.fpsm << ", Z " << b.zpsm);
        EXPECT_GT(ExpectSameMemory(2, 32, 2, b), 20000u);  // the common scenes only
    }
}

}  // namespace

namespace
{

TEST(GsDiff, DegenerateAndHugeTrianglesStayBoundedOnEveryPath)
{
    for (bool bReference : {false, true})
    {
        SCOPED_TRACE(bReference ? "reference" : "fast");
        Begin();
        UploadTextures();
        Gs_SetReferencePath(bReference);
        Packet p;
        p.Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 5, 5, true, 0))
            .Ad(GS_TEX1_1, Tex1(true, 0, true, 1))
            .Ad(GS_CLAMP_1, Clamp(0, 0))
            .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, true, true, false));
        // Collinear: nothing drawn. Then the whole 12.4 space with absurd texture coordinates
        // and Z at both ends of its range: only the 64 x 64 scissor is drawn.
        const int aXy[6][2] = {{0, 0}, {0x7FF0, 0x7FF0}, {0xFFF0, 0xFFF0},
                               {0, 0}, {0xFFF0, 0},      {0, 0xFFF0}};
        const float aSt[6] = {0, 1, 2, -3.0e30f, 3.0e30f, 1.0e-30f};
        const uint32_t aZ[6] = {1, 1, 1, 0, 0xFFFFFFFFu, 0x80000000u};
        const uint64_t before = Gs_GetStats().nPixels;
        for (int i = 0; i < 6; ++i)
            p.Ad(GS_RGBAQ, Rgbaq(200, 100, 50, 128))
                .Ad(GS_ST, St(aSt[i], aSt[5 - i]))
                .Ad(GS_XYZ2, Xyz(aXy[i][0], aXy[i][1], aZ[i]));
        p.Send();
        EXPECT_EQ(Gs_GetStats().nPixels - before, uint64_t{W} * H);
        // A sliver across the whole space with Z from 0 to the top: its planes step far.
        const int aSliver[3][2] = {{0, 320}, {0xFFF0, 321}, {0xFFF0, 338}};
        const uint32_t aSliverZ[3] = {0, 0xFFFFFFFFu, 0};
        for (int i = 0; i < 3; ++i)
            p.Ad(GS_RGBAQ, Rgbaq(10, 20, 30, 128))
                .Ad(GS_ST, St(1.0e20f, -1.0e20f))
                .Ad(GS_XYZ2, Xyz(aSliver[i][0], aSliver[i][1], aSliverZ[i]));
        p.Send();
        Gs_SetReferencePath(false);
        EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    }
}

}  // namespace

namespace
{

// Spans across several pages (a 320-pixel frame, five pages wide) in each vectorised state:
// every instruction set leaves memory as the reference path does.
TEST(GsDiff, WideSpansAcrossPagesGiveTheReferenceBits)
{
    struct Case
    {
        const char* name;
        bool bGouraud, bTex, bBilinear, bBlend;
        uint32_t ztst;
        uint32_t fpsm = GS_PSMCT32, zpsm = 0;
        bool bDither = false;
    };
    const Case aCase[] = {
        {"flat, Z always", false, false, false, false, 1},
        {"Gouraud, Z greater or equal", true, false, false, false, 2},
        {"Gouraud blended, Z greater", true, false, false, true, 3},
        {"nearest modulated", true, true, false, false, 2},
        {"bilinear decal blended", false, true, true, true, 2},
        {"32-bit frame, Z16S, bilinear", true, true, true, false, 2, GS_PSMCT32, 0xA},
        {"32-bit frame, Z16, flat blended", false, false, false, true, 3, GS_PSMCT32, 2},
        {"16-bit frame, Z32, Gouraud dithered", true, false, false, false, 2, GS_PSMCT16S, 0, true},
        {"16-bit frame, Z24, bilinear blended", true, true, true, true, 3, GS_PSMCT16S, 1},
        {"16-bit frame, Z16, nearest dithered", false, true, false, false, 2, GS_PSMCT16, 2, true},
    };
    constexpr int WW = 320;
    for (const Case& c : aCase)
    {
        SCOPED_TRACE(c.name);
        ExpectEveryInstructionSetDrawsTheReference(
            BeginTextured,
            [&]
            {
                Packet p;
                p.Ad(GS_FRAME_1, Frame(FBP, WW / 64, c.fpsm))
                    .Ad(GS_ZBUF_1, Zbuf(ZBP, c.zpsm, false))
                    .Ad(GS_DTHE, c.bDither)
                    .Ad(GS_DIMX, 0x1203'7654'0321'4567ull)
                    .Ad(GS_SCISSOR_1, Scissor(0, WW - 1, 0, H - 1))
                    .Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, c.ztst))
                    .Ad(GS_ALPHA_1, Alpha(0, 1, 0, 1, 0))
                    .Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 5, 5, true, c.bBilinear ? 1 : 0))
                    .Ad(GS_TEX1_1, Tex1(true, 0, c.bBilinear, c.bBilinear ? 1 : 0))
                    .Ad(GS_CLAMP_1, Clamp(0, 0))
                    .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, c.bGouraud, c.bTex, c.bBlend));
                // Two overlapping fans of wide triangles: Z rises and falls across them.
                const int aXy[6][2] = {{-40, 3},     {WW + 30, 20}, {7, 60},
                                       {WW + 10, 1}, {3, 33},       {WW - 5, 63}};
                for (int i = 0; i < 6; ++i)
                    p.Ad(GS_RGBAQ, Rgbaq(40 * i, 255 - 30 * i, 90 + 20 * i, 60 + 25 * i))
                        .Ad(GS_ST, St(float(i) * 0.7f - 1.0f, float(5 - i) * 0.9f))
                        .Ad(GS_XYZ2, Xyz(aXy[i][0] * 16 + i, aXy[i][1] * 16 + 3 * i,
                                         1000u + 700000u * uint32_t(i % 3)));
                p.Send();
            });
    }
}

// Untextured, unblended triangles over 32 and 16-bit frames and Z of every layout (drawn a
// block's two rows at a time where the processor allows): Z tests, Z masked or at the frame's
// own words or overlapping it a page on, Z beyond 16 bits, FBA, dithering, and colours that
// change only from row to row. Rows start and end on both parities. Every instruction set leaves
// memory as the reference path does.
TEST(GsDiff, FlatTrianglesOfRowPairsGiveTheReferenceBits)
{
    struct Case
    {
        const char* name;
        bool bGouraud;
        uint32_t ztst;
        bool bZMask, bFba;
        uint32_t zbp;
        bool bRowColours;  // each triangle's first two vertices on one row, in one colour
        uint32_t fpsm = GS_PSMCT32, zpsm = 0;
        bool bDither = false;
    };
    const Case aCase[] = {
        {"flat, Z greater or equal", false, 2, false, false, ZBP, false},
        {"Gouraud, Z greater, FBA", true, 3, false, true, ZBP, false},
        {"Gouraud, Z always, masked", true, 1, true, false, ZBP, false},
        {"Gouraud, Z always, written", true, 1, false, false, ZBP, false},
        {"Gouraud, Z greater, masked", true, 3, true, true, ZBP, false},
        {"colour by row, Z greater or equal", true, 2, false, false, ZBP, true},
        {"flat, Z at the frame's words", false, 2, false, false, FBP, false},
        {"Gouraud, Z a page into the frame", true, 2, false, false, FBP + 1, false},
        {"16-bit frame and Z16S, Gouraud dithered, Z greater or equal", true, 2, false, false, ZBP,
         false, GS_PSMCT16S, 0xA, true},
        {"16-bit frame and Z16, flat, Z greater, FBA", false, 3, false, true, ZBP, false,
         GS_PSMCT16, 2},
        {"16-bit frame over Z16S, Gouraud, Z always, written", true, 1, false, false, ZBP, false,
         GS_PSMCT16, 0xA},
        {"16-bit frame and Z16S, Gouraud dithered, Z masked", true, 3, true, true, ZBP, false,
         GS_PSMCT16S, 0xA, true},
        {"16-bit frame and Z16S, Z always, masked", true, 1, true, false, ZBP, false, GS_PSMCT16S,
         0xA},
        {"16-bit frame and Z16S, colour by row, dithered", true, 2, false, false, ZBP, true,
         GS_PSMCT16S, 0xA, true},
        {"16-bit frame, Z16S a page into the frame", true, 2, false, false, FBP + 1, false,
         GS_PSMCT16S, 0xA},
        {"32-bit frame over Z16S, Gouraud, Z greater or equal, FBA", true, 2, false, true, ZBP,
         false, GS_PSMCT32, 0xA},
        {"32-bit frame over Z16, flat, Z greater", false, 3, false, false, ZBP, false, GS_PSMCT32,
         2},
        {"32-bit frame over Z16S, colour by row, Z always, written", true, 1, false, false, ZBP,
         true, GS_PSMCT32, 0xA},
        {"32-bit frame, Z16S a page into the frame", true, 2, false, false, FBP + 1, false,
         GS_PSMCT32, 0xA},
    };
    constexpr int WW = 320;
    for (const Case& c : aCase)
    {
        SCOPED_TRACE(c.name);
        // 16-bit Z: the last vertex of four beyond 16 bits, so spans clamp part of the way.
        const uint32_t zStep = c.zpsm >= 2 ? 25000u : 700000u;
        ExpectEveryInstructionSetDrawsTheReference(
            [&] { Begin(0x20406080u); },
            [&]
            {
                Packet p;
                p.Ad(GS_FRAME_1, Frame(FBP, WW / 64, c.fpsm))
                    .Ad(GS_ZBUF_1, Zbuf(c.zbp, c.zpsm, c.bZMask))
                    .Ad(GS_FBA_1, c.bFba)
                    .Ad(GS_DTHE, c.bDither)
                    .Ad(GS_DIMX, 0x1203'7654'0321'4567ull)
                    .Ad(GS_SCISSOR_1, Scissor(0, WW - 1, 0, H - 1))
                    .Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, c.ztst))
                    .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, c.bGouraud, false, false));
                // Overlapping triangles, their rows from odd and even starts to odd and even ends.
                const int aXy[9][2] = {{-40 * 16, 3 * 16 + 9}, {(WW + 30) * 16, 20 * 16},
                                       {7 * 16, 60 * 16},      {(WW + 10) * 16, 16 + 3},
                                       {3 * 16 + 5, 33 * 16},  {(WW - 5) * 16, 62 * 16 + 8},
                                       {100 * 16 + 7, 6 * 16}, {(WW - 60) * 16, 51 * 16 + 12},
                                       {130 * 16, 57 * 16 + 1}};
                for (int i = 0; i < 9; ++i)
                {
                    int x = aXy[i][0], y = aXy[i][1];
                    int k = i;
                    if (c.bRowColours && i % 3 == 1)
                    {
                        y = aXy[i - 1][1];  // the first vertex's row and colour
                        k = i - 1;
                    }
                    p.Ad(GS_RGBAQ, Rgbaq(40 * k, 255 - 30 * k, 90 + 20 * k, 60 + 25 * k))
                        .Ad(GS_XYZ2, Xyz(x, y, 1000u + zStep * uint32_t(i % 4)));
                }
                p.Send();
            });
    }
}

// A mesh of small textured triangles (a few pixels to a few dozen), Z tested, in the vertex
// colour games modulate with most, 128 in every channel, and in colours one step from it in a
// single channel: modulate and highlight, texture alpha or the vertex's, nearest and bilinear.
// Every instruction set leaves memory as the reference path does.
TEST(GsDiff, SmallTrianglesInTheNeutralColourGiveTheReferenceBits)
{
    struct Case
    {
        const char* name;
        uint32_t tfx;
        bool bTcc, bBilinear;
    };
    const Case aCase[] = {{"modulate, texture alpha, bilinear", 0, true, true},
                          {"modulate, vertex alpha, bilinear", 0, false, true},
                          {"modulate, texture alpha, nearest", 0, true, false},
                          {"highlight, texture alpha, bilinear", 2, true, true}};
    // The neutral colour and its neighbours: each channel one step off in turn.
    const uint64_t aColour[] = {Rgbaq(128, 128, 128, 128), Rgbaq(128, 128, 128, 128),
                                Rgbaq(127, 128, 128, 128), Rgbaq(128, 129, 128, 128),
                                Rgbaq(128, 128, 127, 128), Rgbaq(128, 128, 128, 129)};
    constexpr int WW = 128, HH = 64, GX = 14, GY = 8;
    for (const Case& c : aCase)
    {
        SCOPED_TRACE(c.name);
        ExpectEveryInstructionSetDrawsTheReference(
            [&] { BeginTextured(); },
            [&]
            {
                Packet p;
                p.Ad(GS_FRAME_1, Frame(FBP, WW / 64, GS_PSMCT32))
                    .Ad(GS_ZBUF_1, Zbuf(ZBP, 0, false))
                    .Ad(GS_SCISSOR_1, Scissor(0, WW - 1, 0, HH - 1))
                    .Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 2))
                    .Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 5, 5, c.bTcc, c.tfx))
                    .Ad(GS_TEX1_1, Tex1(true, 0, c.bBilinear, c.bBilinear ? 1 : 0))
                    .Ad(GS_CLAMP_1, Clamp(0, 0))
                    .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, true, true, false));
                Lcg r{99};
                // Quads of a jittered grid, two triangles each, every triangle in one colour.
                auto corner = [&](int i, int j)
                {
                    const uint32_t h = uint32_t(i * 7 + j * 13);
                    return std::pair<int, int>{i * WW * 16 / GX + int(h % 9) * 4 - 16,
                                               j * HH * 16 / GY + int(h % 7) * 4 - 12};
                };
                for (int j = 0; j < GY; ++j)
                    for (int i = 0; i < GX; ++i)
                    {
                        const int aQuad[6][2] = {{i, j},     {i + 1, j},     {i, j + 1},
                                                 {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
                        for (int t = 0; t < 2; ++t)
                        {
                            const uint64_t colour = aColour[r.Below(6)];
                            for (int v = 3 * t; v < 3 * t + 3; ++v)
                            {
                                const auto [x, y] = corner(aQuad[v][0], aQuad[v][1]);
                                p.Ad(GS_RGBAQ, colour)
                                    .Ad(GS_ST, St(float(x) / 16.0f / 40.0f + 0.3f,
                                                  float(y) / 16.0f / 30.0f - 0.2f))
                                    .Ad(GS_XYZ2, Xyz(x, y, 5000u + r.Below(3)));
                            }
                        }
                    }
                p.Send();
            });
    }
}

// Bilinear sprites (each row samples one pair of texture rows, as the lamps' smears do)
// stretched and shrunk across the texture under repeat, clamp and region repeat, half of them
// blended: every instruction set leaves memory as the reference path does.
TEST(GsDiff, BilinearSpritesGiveTheReferenceBits)
{
    const uint64_t aClamp[] = {Clamp(0, 0), Clamp(1, 1), Clamp(3, 3, 0x1C, 0x03, 0x1E, 0x01)};
    constexpr int WW = 320;  // spans up to five pages wide
    ExpectEveryInstructionSetDrawsTheReference(
        BeginTextured,
        [&]
        {
            Packet p;
            p.Ad(GS_FRAME_1, Frame(FBP, WW / 64, GS_PSMCT32))
                .Ad(GS_ZBUF_1, Zbuf(ZBP, 0, true))
                .Ad(GS_SCISSOR_1, Scissor(0, WW - 1, 0, H - 1))
                .Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 1))
                .Ad(GS_ALPHA_1, Alpha(0, 1, 0, 1, 0))
                .Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 5, 5, true, 0))
                .Ad(GS_TEX1_1, Tex1(true, 0, true, 1));
            Lcg r{99};
            for (int i = 0; i < 48; ++i)
            {
                // Widths of 9 to 200 pixels over -6 to 40 texels: 0.05 to 5 texels a pixel.
                const int x0 = int(r.Below(WW)) - 20, w = 9 + int(r.Below(192));
                const int y0 = int(r.Below(H)) - 8, h = 1 + int(r.Below(40));
                const uint32_t u0 = r.Below(16 * 16), u1 = r.Below(46 * 16);
                const uint32_t v0 = r.Below(40 * 16), v1 = r.Below(40 * 16);
                p.Ad(GS_CLAMP_1, aClamp[i % 3])
                    .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, i % 2 == 0, true))
                    .Ad(GS_RGBAQ, Rgbaq(r.Below(256), r.Below(256), r.Below(256), r.Below(256)))
                    .Ad(GS_UV, Uv(u0, v0))
                    .Ad(GS_XYZ2, Xyz(x0 * 16 + int(r.Below(16)), y0 * 16, 5))
                    .Ad(GS_UV, Uv(u1, v1))
                    .Ad(GS_XYZ2, Xyz((x0 + w) * 16, (y0 + h) * 16 + int(r.Below(16)), 5));
            }
            p.Send();
        });
}

}  // namespace

namespace
{

// Context 1 over the 32-bit frame, Z kept, no tests.
Packet& PlainFrame(Packet& p)
{
    return p.Ad(GS_FRAME_1, Frame(FBP, 1, GS_PSMCT32))
        .Ad(GS_ZBUF_1, Zbuf(ZBP, 0, true))
        .Ad(GS_SCISSOR_1, Scissor(0, W - 1, 0, H - 1))
        .Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 1));
}

// Sprites that sample one texel (drawn untextured in that texel's colour) between textured
// sprites of the same state, with no register write that would rebuild it: each textured
// sprite still samples its texture, nearest and bilinear.
TEST(GsDiff, OneTexelSpritesAmongTexturedOnesOfOneStateGiveTheReferenceBits)
{
    for (const bool bLinear : {false, true})
        ExpectEveryInstructionSetDrawsTheReference(
            BeginTextured,
            [&]
            {
                Packet p;
                PlainFrame(p)
                    .Ad(GS_ALPHA_1, Alpha(0, 1, 0, 1, 0))
                    .Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 5, 5, true, 0))
                    .Ad(GS_TEX1_1, Tex1(true, 0, bLinear, bLinear ? 1 : 0))
                    .Ad(GS_CLAMP_1, Clamp(0, 0))
                    .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, true, true));
                Lcg r{5};
                for (int i = 0; i < 24; ++i)
                {
                    const int x0 = int(r.Below(W - 40)), y0 = int(r.Below(H - 20));
                    const uint32_t u0 = r.Below(32 * 16), v0 = r.Below(32 * 16);
                    // Every other sprite's corners share one texel.
                    const uint32_t u1 = i % 2 ? u0 : r.Below(32 * 16);
                    const uint32_t v1 = i % 2 ? v0 : r.Below(32 * 16);
                    p.Ad(GS_RGBAQ, Rgbaq(r.Below(256), r.Below(256), r.Below(256), 128))
                        .Ad(GS_UV, Uv(u0, v0))
                        .Ad(GS_XYZ2, Xyz(x0 * 16, y0 * 16, 5))
                        .Ad(GS_UV, Uv(u1, v1))
                        .Ad(GS_XYZ2, Xyz((x0 + 33) * 16, (y0 + 17) * 16, 5));
                }
                p.Send();
            });
}

// Sprites that read one texel of each texel format (an indexed one through a palette offset it
// did not load with), of a level past the first and between two levels, nearest and bilinear:
// drawn in the texel's colour, every instruction set leaves memory as the reference path does.
TEST(GsDiff, OneTexelSpritesOfEveryFormatAndLevelGiveTheReferenceBits)
{
    struct Case
    {
        uint32_t tbp, psm, csa;
        uint64_t tex1;
    };
    const Case aCase[] = {
        {TBP, GS_PSMCT24, 0, Tex1(false, 0, false, 0)},
        {TBP + 32, GS_PSMCT16S, 0, Tex1(false, 0, true, 1)},
        {TBP + 64, GS_PSMT8, 3, Tex1(false, 0, false, 0)},
        {TBP + 64, GS_PSMT4, 5, Tex1(false, 0, true, 1)},
        {TBP, GS_PSMCT32, 0, Tex1(true, 2, false, 2, 16)},  // level 1
        {TBP, GS_PSMCT32, 0, Tex1(true, 2, true, 5, 24)},   // levels 1 and 2 blended
    };
    // Levels 1 and 2 over the 16 and 8-bit textures' memory.
    const uint64_t miptbp1 =
        (TBP + 32) | (uint64_t{1} << 14) | (uint64_t{TBP + 64} << 20) | (uint64_t{1} << 34);
    for (const Case& c : aCase)
        ExpectEveryInstructionSetDrawsTheReference(
            BeginTextured,
            [&]
            {
                Packet p;
                PlainFrame(p)
                    .Ad(GS_TEXA, 0x30 | (uint64_t{1} << 15) | (uint64_t{0x90} << 32))
                    .Ad(GS_MIPTBP1_1, miptbp1)
                    // The palette loaded at offset 0, then read at the case's.
                    .Ad(GS_TEX0_1, Tex0(c.tbp, 1, c.psm, 5, 5, true, 0, CBP, GS_PSMCT32, 0, 1))
                    .Ad(GS_TEX0_1, Tex0(c.tbp, 1, c.psm, 5, 5, true, 0, CBP, GS_PSMCT32, c.csa))
                    .Ad(GS_TEX1_1, c.tex1)
                    .Ad(GS_CLAMP_1, Clamp(0, 0))
                    .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, false, true));
                Lcg r{c.psm + c.csa};
                for (int i = 0; i < 24; ++i)
                {
                    const int x0 = int(r.Below(W - 8)), y0 = int(r.Below(H - 8));
                    const uint32_t u = r.Below(32 * 16), v = r.Below(32 * 16);
                    p.Ad(GS_RGBAQ, Rgbaq(r.Below(256), r.Below(256), r.Below(256), r.Below(256)))
                        .Ad(GS_UV, Uv(u, v))
                        .Ad(GS_XYZ2, Xyz(x0 * 16, y0 * 16, 5))
                        .Ad(GS_UV, Uv(u, v))
                        .Ad(GS_XYZ2, Xyz((x0 + 7) * 16, (y0 + 7) * 16, 5));
                }
                p.Send();
            });
}

namespace
{

// A lamp's mask and glow over the square of side s at (x, y) in the 16-bit buffer at maskPage:
// the square's centre texel's alpha into the frame's alpha (colour kept by a blend of Cd * FIX
// 128), nearest or bilinear, then the glow where the mask lets it through (Z of format zPsm kept),
// blended with glowFix as FIX (which its blend does not read).
void MaskAndGlow(Packet& p, uint32_t maskPage, int x, int y, int s, bool bBilinear, uint32_t zPsm,
                 uint32_t glowFix = 0)
{
    const uint32_t u = uint32_t(x + s / 2) * 16 + 8, v = uint32_t(y + s / 2) * 16 + 8;
    p.Ad(GS_TEST_1, gstest::Test(true, 0, 0, 1, false, false, true, 1))
        .Ad(GS_ALPHA_1, Alpha(1, 2, 2, 2, 0x80))
        .Ad(GS_TEX0_1, Tex0(maskPage * 32, 1, GS_PSMCT16S, 6, 6, true, 1))
        .Ad(GS_TEX1_1, Tex1(false, 0, bBilinear, bBilinear ? 1 : 0))
        .Ad(GS_CLAMP_1, Clamp(1, 1))
        .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, true, true))
        .Ad(GS_RGBAQ, Rgbaq(255, 255, 255, 255))
        .Ad(GS_UV, Uv(u, v))
        .Ad(GS_XYZ2, Xyz((x - 6) * 16, (y - 4) * 16, 0))
        .Ad(GS_UV, Uv(u, v))
        .Ad(GS_XYZ2, Xyz((x + 14) * 16, (y + 10) * 16, 0))
        .Ad(GS_ZBUF_1, Zbuf(ZBP, zPsm, true))
        .Ad(GS_TEST_1, gstest::Test(true, 5, 4, 0, true, true, true, 1))
        .Ad(GS_ALPHA_1, Alpha(0, 2, 0, 1, glowFix))
        .Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 5, 5, true, 0))
        .Ad(GS_TEX1_1, Tex1(false, 0, true, 1))
        .Ad(GS_CLAMP_1, Clamp(0, 0))
        .Ad(GS_RGBAQ, Rgbaq(255, 255, 255, 100))
        .Ad(GS_UV, Uv(0, 0))
        .Ad(GS_XYZ2, Xyz((x - 6) * 16, (y - 4) * 16, 0))
        .Ad(GS_UV, Uv(32 * 16, 32 * 16))
        .Ad(GS_XYZ2, Xyz((x + 14) * 16, (y + 10) * 16, 0))
        .Ad(GS_ZBUF_1, Zbuf(ZBP, zPsm, false));
}

// The lamps' tests' 64 x 64 CT16S buffer, past the frame and Z.
constexpr uint32_t kMaskPage = 48;

// Context 2 drawn into the 16-bit buffer at maskPage over Z kept, TEXA's alpha 0x80 for its
// texels.
void MaskBuffer(Packet& p, uint32_t maskPage)
{
    p.Ad(GS_FRAME_2, Frame(maskPage, 1, GS_PSMCT16S))
        .Ad(GS_ZBUF_2, Zbuf(ZBP, 0, true))
        .Ad(GS_SCISSOR_2, Scissor(0, W - 1, 0, H - 1))
        .Ad(GS_TEXA, uint64_t{0x80} << 32);
}

}  // namespace

// Squares drawn into a 16-bit buffer, each read back at once by sprites that sample one texel
// of it (as a lamp's mask reads its occlusion point): then a destination-alpha-tested,
// alpha-tested, blended bilinear sprite over that mask. Every instruction set leaves memory as
// the reference path does, the texel read straight from memory seeing every square.
TEST(GsDiff, OneTexelSpritesOfABufferJustDrawnGiveTheReferenceBits)
{
    const std::vector<uint32_t> ref = ExpectEveryInstructionSetDrawsTheReference(
        BeginTextured,
        [&]
        {
            Packet p;
            MaskBuffer(p, kMaskPage);
            for (int i = 0; i < 24; ++i)
            {
                const int x = (i * 37) % 56, y = (i * 23) % 56;
                // The square: alpha 0, then alpha 255 over every other one (the others fail Z).
                p.Ad(GS_TEST_2, gstest::Test(true, 0, 0, 1, false, false, true, 1))
                    .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false, false, 1))
                    .Ad(GS_RGBAQ, Rgbaq(64, 128, 255, 0))
                    .Ad(GS_XYZ2, Xyz(x * 16, y * 16, 0))
                    .Ad(GS_XYZ2, Xyz((x + 8) * 16, (y + 8) * 16, 0))
                    .Ad(GS_TEST_2, gstest::Test(true, 0, 0, 1, false, false, true, i % 2 ? 0 : 1))
                    .Ad(GS_RGBAQ, Rgbaq(255, 0, 255, 255))
                    .Ad(GS_XYZ2, Xyz(x * 16, y * 16, 0))
                    .Ad(GS_XYZ2, Xyz((x + 8) * 16, (y + 8) * 16, 0));
                // The mask nearest, then bilinear for every other square.
                MaskAndGlow(p, kMaskPage, x, y, 8, i % 4 >= 2, 0);
            }
            p.Send();
        });
    // Some pixels took a glow: the test draws what it means to.
    size_t nGlow = 0;
    for (int i = 0; i < W * H; ++i)
        nGlow += (ref[i] & 0xFFFFFF) != 0x406080u;
    EXPECT_GT(nGlow, 100u);
}

// Lamps whose glows each take a drawing state of their own (FIX apart), with a square for each
// mask to read: the built states turn over, and now and then the glow's state takes the place of
// the state its mask waits to be drawn with. Every instruction set leaves memory as the reference
// path does.
TEST(GsDiff, MasksWaitingWhileTheirStateMakesWayGiveTheReferenceBits)
{
    ExpectEveryInstructionSetDrawsTheReference(
        BeginTextured,
        [&]
        {
            Packet p;
            MaskBuffer(p, kMaskPage);
            for (int i = 0; i < 40; ++i)
            {
                const int x = (i * 37) % 56, y = (i * 23) % 56;
                // Alpha 255 or 0 under the mask: the glow passes or fails over it. Every other
                // square's state is new too (a reference its test never reads), so that the
                // glows' states do not always take the same places.
                p.Ad(GS_TEST_2,
                     gstest::Test(true, 0, i % 2 ? 0 : uint32_t(i), 1, false, false, true, 1))
                    .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false, false, 1))
                    .Ad(GS_RGBAQ, Rgbaq(64, 128, 255, i % 3 ? 255 : 0))
                    .Ad(GS_XYZ2, Xyz(x * 16, y * 16, 0))
                    .Ad(GS_XYZ2, Xyz((x + 8) * 16, (y + 8) * 16, 0));
                MaskAndGlow(p, kMaskPage, x, y, 8, false, 0, uint32_t(i));
            }
            p.Send();
        });
}

// Masks (alpha bytes only) over a held mask's window: the second tests the first's alpha and
// passes, so the first is dropped and the second waits in its place, its test turned off; a
// sprite elsewhere then draws it. A failing second draws nothing. Every instruction set leaves
// memory as the reference path does.
TEST(GsDiff, MasksOverAWaitingMaskGiveTheReferenceBits)
{
    const std::vector<uint32_t> ref = ExpectEveryInstructionSetDrawsTheReference(
        [] { Begin(0x20406080u); },
        [&]
        {
            Packet p;
            p.Ad(GS_ZBUF_1, Zbuf(ZBP, 0, true))
                .Ad(GS_ALPHA_1, Alpha(1, 2, 2, 2, 0x80))
                .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, true));
            for (int i = 0; i < 12; ++i)
            {
                const int x = (i * 19) % 48, y = (i * 29) % 48;
                const uint32_t first = i % 3 ? 0x80 : 0x10, second = 0x40 + uint32_t(i);
                auto sprite = [&](int x0, int y0, uint32_t a)
                {
                    p.Ad(GS_RGBAQ, Rgbaq(1, 2, 3, a))
                        .Ad(GS_XYZ2, Xyz(x0 * 16, y0 * 16, 0))
                        .Ad(GS_XYZ2, Xyz((x0 + 12) * 16, (y0 + 9) * 16, 0));
                };
                p.Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 1));
                sprite(x, y, first);
                p.Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, true, true, true, 1));
                sprite(x, y, second);
                p.Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 1));
                sprite((x + 24) % 48, y, 0x90);
            }
            p.Send();
        });
    // Some second masks were drawn.
    size_t nSecond = 0;
    for (int i = 0; i < W * H; ++i)
        nSecond += (ref[i] >> 24) >= 0x40 && (ref[i] >> 24) < 0x40 + 12;
    EXPECT_GT(nSecond, 100u);
}

// Lamps' occlusion squares over 16-bit Z with a slope: a square without Z, then what follows it
// before its mask and glow. Its Z-tested second over the same window (Z kept or written, greater
// or equal or greater, dithered), which draws only where Z passes; or something that sees the
// first square's pixels first: a second one pixel off, a second that fails its alpha test, one
// that keeps frame bits, a one-texel mask reading the square's centre, a triangle over it. Every
// instruction set leaves memory as the reference path does.
TEST(GsDiff, OcclusionSquaresAndWhatFollowsThemGiveTheReferenceBits)
{
    enum eNext
    {
        SECOND,
        SECOND_Z_WRITTEN,
        SECOND_GREATER_DITHERED,
        SECOND_OFF_BY_ONE,
        SECOND_FAILS_ALPHA,
        SECOND_KEEPS_BITS,
        MASK_AT_ONCE,
        TRIANGLE,
        NEXT_COUNT
    };
    const std::vector<uint32_t> ref = ExpectEveryInstructionSetDrawsTheReference(
        BeginTextured,
        [&]
        {
            Packet p;
            // Z rising to the right and falling down the buffer.
            p.Ad(GS_ZBUF_1, Zbuf(ZBP, 0xA, false))
                .Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 1))
                .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, true, false, false));
            const int aXy[4][2] = {{0, 0}, {W, 0}, {0, H}, {W, H}};
            const uint32_t aZ[4] = {0x100u, 0xFF00u, 0x8000u, 0x1000u};
            for (int i : {0, 1, 2, 1, 2, 3})
                p.Ad(GS_RGBAQ, Rgbaq(90, 30 * uint32_t(i), 200, 40))
                    .Ad(GS_XYZ2, Xyz(aXy[i][0] * 16, aXy[i][1] * 16, aZ[i]));
            p.Ad(GS_FRAME_2, Frame(kMaskPage, 1, GS_PSMCT16S))
                .Ad(GS_SCISSOR_2, Scissor(0, W - 1, 0, H - 1))
                .Ad(GS_DIMX, 0x1203'7654'0321'4567ull)
                .Ad(GS_TEXA, uint64_t{0x80} << 32);
            Lcg r{5};
            for (int i = 0; i < 4 * NEXT_COUNT; ++i)
            {
                const eNext next = eNext(i % NEXT_COUNT);
                const int x = int(r.Below(56)), y = int(r.Below(56));
                const int s = 4 + int(r.Below(12));  // the side
                const uint32_t z = 0x2000u + r.Below(0xC000u);
                const bool bZWrite = next == SECOND_Z_WRITTEN;
                // The square without Z.
                p.Ad(GS_ZBUF_2, Zbuf(ZBP, 0xA, true))
                    .Ad(GS_DTHE, next == SECOND_GREATER_DITHERED)
                    .Ad(GS_TEST_2, gstest::Test(true, 0, 0, 1, false, false, true, 1))
                    .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false, false, 1))
                    .Ad(GS_RGBAQ, Rgbaq(64, 128, 255, 0))
                    .Ad(GS_XYZ2, Xyz(x * 16, y * 16, z))
                    .Ad(GS_XYZ2, Xyz((x + s) * 16, (y + s) * 16, z));
                const int d = next == SECOND_OFF_BY_ONE ? 1 : 0;
                switch (next)
                {
                case MASK_AT_ONCE: break;
                case TRIANGLE:
                    p.Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, true, false, false, false, 1))
                        .Ad(GS_TEST_2, gstest::Test(false, 0, 0, 0, false, false, true, 1))
                        .Ad(GS_RGBAQ, Rgbaq(255, 255, 0, 255))
                        .Ad(GS_XYZ2, Xyz((x - 2) * 16, y * 16, z))
                        .Ad(GS_RGBAQ, Rgbaq(0, 255, 0, 128))
                        .Ad(GS_XYZ2, Xyz((x + s) * 16, (y + 3) * 16, z))
                        .Ad(GS_RGBAQ, Rgbaq(0, 0, 255, 255))
                        .Ad(GS_XYZ2, Xyz((x + 3) * 16, (y + s + 2) * 16, z));
                    break;
                default:
                    // Its second: where Z passes, alpha 255.
                    p.Ad(GS_ZBUF_2, Zbuf(ZBP, 0xA, !bZWrite))
                        .Ad(GS_FRAME_2, Frame(kMaskPage, 1, GS_PSMCT16S,
                                              next == SECOND_KEEPS_BITS ? 0x00FFu : 0))
                        .Ad(GS_TEST_2,
                            gstest::Test(true, next == SECOND_FAILS_ALPHA ? 0 : 1, 0,
                                         next == SECOND_FAILS_ALPHA ? 0 : 1, false, false, true,
                                         next == SECOND_GREATER_DITHERED ? 3 : 2))
                        .Ad(GS_RGBAQ, Rgbaq(255, 0, 255, 255))
                        .Ad(GS_XYZ2, Xyz((x + d) * 16, y * 16, z))
                        .Ad(GS_XYZ2, Xyz((x + s + d) * 16, (y + s) * 16, z))
                        .Ad(GS_FRAME_2, Frame(kMaskPage, 1, GS_PSMCT16S));
                    break;
                }
                MaskAndGlow(p, kMaskPage, x, y, s, false, 0xA);
            }
            p.Send();
        });
    // The squares' Z tests pass and fail: both colours stay in the buffer.
    const uint16_t* buf = reinterpret_cast<const uint16_t*>(ref.data() + kMaskPage * 2048);
    size_t nPassed = 0, nFailed = 0;
    for (int i = 0; i < 64 * 64; ++i)
    {
        nPassed += buf[i] == 0xFC1Fu;
        nFailed += buf[i] == 0x7E08u;
    }
    EXPECT_GT(nPassed, 50u);
    EXPECT_GT(nFailed, 50u);
}

}  // namespace

namespace
{

constexpr uint32_t kWideTbp = 128 * 32;  // 256 x 64 texels from page 128
constexpr int kGlowW = 320;              // the frame's width

// Memory as the glow scenes start: a filled frame and the 256 x 64 texture at kWideTbp.
void BeginWithWideTexture(const std::vector<uint32_t>& tex)
{
    Begin(0x20406080u);
    Upload(kWideTbp, 4, GS_PSMCT32, 256, 64, tex.data(), tex.size() * 4);
}

// A frame with bands of alpha 0x80 for the destination-alpha test to find.
void BeginGlowFrame(Packet& p)
{
    p.Ad(GS_FRAME_1, Frame(FBP, kGlowW / 64, GS_PSMCT32))
        .Ad(GS_ZBUF_1, Zbuf(ZBP, 0, true))
        .Ad(GS_SCISSOR_1, Scissor(0, kGlowW - 1, 0, H - 1))
        .Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 1));
    for (int i = 0; i < 6; ++i)
        p.Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false))
            .Ad(GS_RGBAQ, Rgbaq(10, 20, 30, 0x80))
            .Ad(GS_XYZ2, Xyz((i * 53) * 16, (i * 11) * 16, 5))
            .Ad(GS_XYZ2, Xyz((i * 53 + 40) * 16, (i * 11 + 9) * 16, 5));
}

// The smears' state over the texture at kWideTbp: additive (Cs - 0) As >> 7 + Cd, modulate
// with its alpha, bilinear.
void SetGlowState(Packet& p)
{
    p.Ad(GS_ALPHA_1, Alpha(0, 2, 0, 1, 0))
        .Ad(GS_TEX0_1, Tex0(kWideTbp, 4, GS_PSMCT32, 8, 6, true, 0))
        .Ad(GS_TEX1_1, Tex1(false, 0, true, 1));
}

// Every instruction set leaves memory as the reference path does after the glows `add` puts in
// a packet after the glow frame and the glows' state, over `tex` at kWideTbp under `clamp`.
template <class AddFn>
void ExpectGlowsGiveTheReferenceBits(const std::vector<uint32_t>& tex, uint64_t clamp, AddFn add)
{
    ExpectEveryInstructionSetDrawsTheReference([&] { BeginWithWideTexture(tex); },
                                               [&]
                                               {
                                                   Packet p;
                                                   BeginGlowFrame(p);
                                                   SetGlowState(p);
                                                   p.Ad(GS_CLAMP_1, clamp);
                                                   add(p);
                                                   p.Send();
                                               });
}

// n additive glows (as the lamps' smears draw) over the 256 x 64 texture at kWideTbp, from
// magnified to shrunk eight times, starting and ending on even and odd rows, under repeat,
// clamp and region clamp, with the destination-alpha test of either sense and an alpha test of
// at least AREF; with bGrey every other one's vertex colour grey.
void AddGlows(Packet& p, uint32_t seed, int n, bool bGrey = false)
{
    const uint64_t aClamp[] = {Clamp(0, 0), Clamp(1, 1), Clamp(2, 2, 3, 250, 1, 60)};
    SetGlowState(p);
    Lcg r{seed};
    for (int i = 0; i < n; ++i)
    {
        // 9 to 200 pixels across up to 256 texels, 1 to 40 rows over up to 64.
        const int x0 = int(r.Below(kGlowW)) - 20, w = 9 + int(r.Below(192));
        const int y0 = int(r.Below(H)) - 8, h = 1 + int(r.Below(40));
        const uint32_t u0 = r.Below(64 * 16), u1 = u0 + r.Below(256 * 16);
        const uint32_t v0 = r.Below(32 * 16), v1 = r.Below(64 * 16);
        p.Ad(GS_CLAMP_1, aClamp[i % 3])
            .Ad(GS_TEST_1, gstest::Test(r.Coin(), 5, r.Below(64), 0, i % 4 != 0, r.Coin(), true, 1))
            .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, true, true))
            .Ad(GS_RGBAQ, bGrey && i % 2 != 0
                              ? Rgbaq(0xFF - 3 * i, 0xFF - 3 * i, 0xFF - 3 * i, r.Below(256))
                              : Rgbaq(r.Below(256), r.Below(256), r.Below(256), r.Below(256)))
            .Ad(GS_UV, Uv(u0, v0))
            .Ad(GS_XYZ2, Xyz(x0 * 16 + int(r.Below(16)), y0 * 16 + int(r.Below(16)), 5))
            .Ad(GS_UV, Uv(u1, v1))
            .Ad(GS_XYZ2, Xyz((x0 + w) * 16, (y0 + h) * 16 + int(r.Below(16)), 5));
    }
}

// Additive glows over a texture of noise: every instruction set leaves memory as the reference
// path does.
TEST(GsDiff, AdditiveGlowsOverAWideTextureGiveTheReferenceBits)
{
    std::vector<uint32_t> tex(256 * 64);
    Lcg t{5};
    for (uint32_t& texel : tex)
        texel = t.Next() ^ (t.Next() << 8);
    ExpectEveryInstructionSetDrawsTheReference([&] { BeginWithWideTexture(tex); },
                                               [&]
                                               {
                                                   Packet p;
                                                   BeginGlowFrame(p);
                                                   AddGlows(p, 123, 60);
                                                   p.Send();
                                               });
}

// A 256 x 64 glow: noise inside an ellipse about column centreX (70 texels either side, 24 rows
// either side of the middle), the surround all around it; alphaMask: the noise's alpha bits kept.
std::vector<uint32_t> PlainSurroundGlow(uint32_t surround, uint32_t alphaMask, int centreX)
{
    std::vector<uint32_t> tex(256 * 64, surround);
    Lcg t{9};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
        {
            const double dx = (x - centreX) / 70.0, dy = (y - 32) / 24.0;
            if (dx * dx + dy * dy < 1.0)
                tex[size_t(y * 256 + x)] =
                    ((t.Next() ^ (t.Next() << 8)) & (alphaMask | 0xFFFFFFu)) |
                    (surround & ~alphaMask);
        }
    return tex;
}

// The texture with each texel's green and blue bytes its red one's (grey, as the disc's smears).
std::vector<uint32_t> Greyed(std::vector<uint32_t> tex)
{
    for (uint32_t& t : tex)
        t = (t & 0xFF0000FFu) | ((t & 0xFFu) * 0x0101u) << 8;
    return tex;
}

// Glows as the smears' textures hold them: noise inside an ellipse, one texel value all around
// it (whole rows of it above and below). The surround transparent (the alpha test refusing it
// or, at AREF 0 or without the test, drawing it) or a dim opaque colour, the noise of any
// alpha or (as the disc's smears) of the surround's, in colour or grey; grey vertex colours and
// others; the glow moved and uploaded again between two batches, so what a level's rows hold
// is learnt afresh (and a grey glow followed by a coloured one).
TEST(GsDiff, AdditiveGlowsWithAPlainSurroundGiveTheReferenceBits)
{
    const struct
    {
        uint32_t surround, alphaMask;  // alphaMask: the noise's alpha bits kept
        bool bGreyBefore, bGreyAfter;
    } aCase[] = {{0x00000000u, 0xFF000000u, false, false},
                 {0x80020408u, 0xFF000000u, false, false},
                 {0x80000000u, 0, false, false},
                 {0x00000000u, 0xFF000000u, true, true},
                 {0x80040404u, 0, true, true},
                 {0x80000000u, 0, true, false}};
    for (const auto& c : aCase)
    {
        std::vector<uint32_t> before = PlainSurroundGlow(c.surround, c.alphaMask, 128);
        std::vector<uint32_t> after = PlainSurroundGlow(c.surround, c.alphaMask, 90);
        if (c.bGreyBefore)
            before = Greyed(before);
        if (c.bGreyAfter)
            after = Greyed(after);
        ExpectEveryInstructionSetDrawsTheReference([&] { BeginWithWideTexture(before); },
                                                   [&]
                                                   {
                                                       Packet p;
                                                       BeginGlowFrame(p);
                                                       AddGlows(p, 77, 40, true);
                                                       p.Send();
                                                       Upload(kWideTbp, 4, GS_PSMCT32, 256, 64,
                                                              after.data(), after.size() * 4);
                                                       AddGlows(p, 78, 40, true);
                                                       p.Send();
                                                   });
    }
}

// Glows drawn as the lamps' smears are: the whole texture from texel 0 under repeat (the first
// column's left texel wraps to the last column), a grey vertex colour, an alpha test of at
// least 4 and the destination-alpha test; over a glow whose noise keeps off the texture's edges
// and one whose noise reaches its last column, of one alpha and of any; and narrow glows, one
// column wide and more, on the seam and off it. Also without the destination-alpha test (as a
// smear over its held mask), around a black surround (adding only alpha) and a coloured one;
// and grey glows (as the disc's) alike. Every instruction set leaves memory as the reference
// path does.
TEST(GsDiff, AdditiveGlowsAcrossARepeatSeamGiveTheReferenceBits)
{
    const struct
    {
        uint32_t surround, alphaMask;
        int centreX;
        bool bDate, bGrey;
    } aCase[] = {{0x80000000u, 0, 128, true, false},
                 {0x80000000u, 0, 200, true, false},
                 {0x00000000u, 0xFF000000u, 128, true, false},
                 {0x00000000u, 0xFF000000u, 200, true, false},
                 {0x80000000u, 0, 128, false, false},
                 {0x80020408u, 0, 200, false, false},
                 {0x80000000u, 0, 128, true, true},
                 {0x80000000u, 0, 200, true, true},
                 {0x00000000u, 0xFF000000u, 200, true, true},
                 {0x80000000u, 0, 128, false, true}};
    for (const auto& c : aCase)
    {
        std::vector<uint32_t> tex = PlainSurroundGlow(c.surround, c.alphaMask, c.centreX);
        if (c.bGrey)
            tex = Greyed(tex);
        ExpectGlowsGiveTheReferenceBits(
            tex, Clamp(0, 0),
            [&](Packet& p)
            {
                for (int i = 0; i < 24; ++i)
                {
                    // 20 to 100 pixels across the 256 texels, 8 to 38 rows over the 64.
                    const int x0 = (i * 37) % (kGlowW - 100), y0 = (i * 13) % (H - 38);
                    const int w = 20 + (i % 5) * 20, h = 8 + (i % 4) * 10;
                    p.Ad(GS_TEST_1, gstest::Test(true, 5, 4, 0, c.bDate, i % 3 != 0, true, 1))
                        .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, true, true))
                        .Ad(GS_RGBAQ, Rgbaq(0xFF, 0xFF, 0xFF, 0x7F))
                        .Ad(GS_UV, Uv(0, 0))
                        .Ad(GS_XYZ2, Xyz(x0 * 16, y0 * 16, 5))
                        .Ad(GS_UV, Uv(255 * 16, 63 * 16))
                        .Ad(GS_XYZ2, Xyz((x0 + w) * 16, (y0 + h) * 16, 5));
                }
                // One to seventeen columns from a group's last column or its first, the first
                // column's texels either side of the seam (from u 0) or not (from 250).
                const int aWidth[] = {1, 2, 7, 8, 9, 16, 17};
                for (int j = 0; j < 28; ++j)
                {
                    const int w = aWidth[j % 7], x0 = 24 * (j % 13) + 7 + j / 14;
                    const int y0 = (j * 7) % (H - 8);
                    const uint32_t u0 = (j / 7) % 2 == 0 ? 0 : 250 * 16;
                    p.Ad(GS_TEST_1, gstest::Test(true, 5, 4, 0, c.bDate, j % 3 != 0, true, 1))
                        .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, true, true))
                        .Ad(GS_RGBAQ, Rgbaq(0xFF, 0xFF, 0xFF, 0x7F))
                        .Ad(GS_UV, Uv(u0, 0))
                        .Ad(GS_XYZ2, Xyz(x0 * 16, y0 * 16, 5))
                        .Ad(GS_UV, Uv(u0 + uint32_t(w) * 12, 63 * 16))
                        .Ad(GS_XYZ2, Xyz((x0 + w) * 16, (y0 + 6) * 16, 5));
                }
            });
    }
}

// Glows whose columns and rows fall on whole texels and halves of them (weights of 0 and
// 128 on every pixel) and others shrinking or stretching the texture, over blocks of texels
// at 0 and 255 in every channel beside noise (in colour, then grey of one alpha), with vertex
// colours that keep, halve and saturate: every instruction set leaves memory as the reference
// path does.
TEST(GsDiff, AdditiveGlowsOnWholeTexelsOverExtremeTexelsGiveTheReferenceBits)
{
    for (const bool bGrey : {false, true})
    {
        std::vector<uint32_t> tex(256 * 64);
        Lcg t{31};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x)
            {
                const int block = ((x >> 2) + (y >> 2)) % 4;
                tex[size_t(y * 256 + x)] = block == 0   ? 0u
                                           : block == 1 ? 0xFFFFFFFFu
                                                        : t.Next() ^ (t.Next() << 8);
            }
        if (bGrey)
        {
            // (One alpha, so rows take the table.)
            tex = Greyed(tex);
            for (uint32_t& texel : tex)
                texel = (texel & 0xFFFFFFu) | 0x80000000u;
        }
        const struct
        {
            uint32_t du, dv;  // texels a pixel, in sixteenths
            uint32_t u0, v0;  // the first texel corner, in sixteenths
        } aCase[] = {{16, 16, 0, 0}, {16, 16, 8, 8},  {32, 48, 0, 8}, {48, 32, 8, 0},
                     {8, 8, 0, 0},   {40, 24, 3, 11}, {24, 40, 0, 0}, {64, 16, 8, 0}};
        const uint32_t aColour[][4] = {{0x80, 0x80, 0x80, 0x80},
                                       {0xFF, 0xFF, 0xFF, 0xFF},
                                       {0x40, 0x40, 0x40, 0xFF},
                                       {0xFF, 0x80, 0x20, 0x7F}};
        ExpectGlowsGiveTheReferenceBits(
            tex, Clamp(1, 1),
            [&](Packet& p)
            {
                int i = 0;
                for (const auto& c : aCase)
                    for (const auto& rgba : aColour)
                    {
                        const int x0 = (i * 37) % (kGlowW - 60), y0 = (i * 13) % (H - 20);
                        const int w = 24 + (i % 5) * 8, h = 6 + (i % 4) * 3;
                        p.Ad(GS_TEST_1,
                             gstest::Test(i % 3 == 0, 5, 0x10, 0, i % 2 == 0, i % 4 == 0, true, 1))
                            .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, true, true))
                            .Ad(GS_RGBAQ, Rgbaq(rgba[0], rgba[1], rgba[2], rgba[3]))
                            .Ad(GS_UV, Uv(c.u0, c.v0))
                            .Ad(GS_XYZ2, Xyz(x0 * 16, y0 * 16, 5))
                            .Ad(GS_UV, Uv(c.u0 + c.du * uint32_t(w), c.v0 + c.dv * uint32_t(h)))
                            .Ad(GS_XYZ2, Xyz((x0 + w) * 16, (y0 + h) * 16, 5));
                        ++i;
                    }
            });
    }
}

}  // namespace

namespace
{

// Small flat sprites over a 16-bit frame (a lens flare's occlusion squares) in each Z format,
// test and write mask, dithered or not, alpha-tested, with FBA, with 32-bit or 16-bit Z at the
// frame's own pages, and with the frame's last rows past the end of memory; the sprites straddle
// page edges and column lines. Z is first given a slope so the tests pass and fail across each
// sprite. Every instruction set leaves memory as the reference path does.
TEST(GsDiff, SmallFlatSpritesOverSixteenBitFramesGiveTheReferenceBits)
{
    struct Case
    {
        const char* name;
        uint32_t fpsm, zpsm, ztst;
        bool bZMask = true, bDither = false, bAlphaTest = false, bFba = false;
        uint32_t fbMask = 0;
        uint32_t fbp = 32, zbp = ZBP;
    };
    const Case aCase[] = {
        {"Z32, always, dithered", GS_PSMCT16S, 0, 1, true, true},
        {"Z32, greater or equal, dithered", GS_PSMCT16S, 0, 2, true, true},
        {"Z24, greater, Z written", GS_PSMCT16S, 1, 3, false},
        {"Z16, greater or equal, Z written, write mask", GS_PSMCT16, 2, 2, false, true, false,
         false, 0x00F800F8u},
        {"Z16S, never", GS_PSMCT16S, 0xA, 0, true},
        {"Z32, alpha test, FBA", GS_PSMCT16S, 0, 2, true, false, true, true},
        {"Z at the frame's pages, Z written", GS_PSMCT16S, 0, 2, false, true, false, false, 0, 32,
         32},
        {"frame's last rows past memory", GS_PSMCT16S, 0, 2, true, true, false, false, 0, 510},
        {"Z16S, greater or equal, dithered", GS_PSMCT16S, 0xA, 2, true, true},
        {"Z16, greater, Z written, FBA", GS_PSMCT16S, 2, 3, false, false, false, true},
        {"Z16, always, Z written", GS_PSMCT16, 0xA, 1, false, true},
        {"Z16 at the frame's pages, Z written", GS_PSMCT16S, 0xA, 2, false, true, false, false, 0,
         32, 32},
        {"Z16, frame's last rows past memory", GS_PSMCT16S, 0xA, 2, true, true, false, false, 0,
         510},
    };
    constexpr int WW = 128;
    for (const Case& c : aCase)
    {
        SCOPED_TRACE(c.name);
        ExpectEveryInstructionSetDrawsTheReference(
            [] { Begin(0x20406080u); },
            [&]
            {
                Packet p;
                p.Ad(GS_FRAME_1, Frame(c.fbp, WW / 64, c.fpsm))
                    .Ad(GS_ZBUF_1, Zbuf(c.zbp, c.zpsm, false))
                    .Ad(GS_SCISSOR_1, Scissor(0, WW - 1, 0, 2 * H - 1))
                    .Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 1))
                    .Ad(GS_DTHE, 0)
                    .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, true, false, false));
                // Z rising to the right and falling down the frame.
                const int aXy[4][2] = {{0, 0}, {WW, 0}, {0, 2 * H}, {WW, 2 * H}};
                const uint32_t aZ[4] = {0x1000u, 0xFFF000u, 0x800000u, 0x10000u};
                for (int i : {0, 1, 2, 1, 2, 3})
                    p.Ad(GS_RGBAQ, Rgbaq(90, 30 * uint32_t(i), 200, 40))
                        .Ad(GS_XYZ2, Xyz(aXy[i][0] * 16, aXy[i][1] * 16, aZ[i]));
                p.Ad(GS_FRAME_1, Frame(c.fbp, WW / 64, c.fpsm, c.fbMask))
                    .Ad(GS_ZBUF_1, Zbuf(c.zbp, c.zpsm, c.bZMask))
                    .Ad(GS_TEST_1,
                        gstest::Test(c.bAlphaTest, 5, 0x60, 0, false, false, true, c.ztst))
                    .Ad(GS_DTHE, c.bDither)
                    .Ad(GS_DIMX, 0x1203'7654'0321'4567ull)
                    .Ad(GS_FBA_1, c.bFba)
                    .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false));
                Lcg r{77};
                for (int i = 0; i < 80; ++i)
                {
                    // 1 to 31 pixels a side, many across x 64 (a page edge) or y 64.
                    const int w = 1 + int(r.Below(31)), h = 1 + int(r.Below(31));
                    const int x0 =
                        i % 2 ? 64 - int(r.Below(uint32_t(w + 1))) : int(r.Below(WW)) - 8;
                    const int y0 =
                        i % 3 ? int(r.Below(2 * H)) - 8 : 64 - int(r.Below(uint32_t(h + 1)));
                    const uint32_t z = r.Coin() ? r.Next() & 0xFFFFFFu : 0xFFFF00u + r.Below(0x200);
                    p.Ad(GS_RGBAQ, Rgbaq(r.Below(256), r.Below(256), r.Below(256), r.Below(256)))
                        .Ad(GS_XYZ2, Xyz(x0 * 16 + int(r.Below(16)), y0 * 16 + int(r.Below(16)), z))
                        .Ad(GS_XYZ2, Xyz((x0 + w) * 16, (y0 + h) * 16 + int(r.Below(16)), z));
                }
                p.Send();
            });
    }
}

}  // namespace

namespace
{

// Flat, unblended sprites over a 32-bit frame of noise through write masks that keep whole bytes
// (a lens flare's mask writes only alpha), with and without FBA: narrow and wide sprites whose
// edges fall inside and on the borders of a block's columns, starting and ending on even and odd
// rows, across page edges both ways. Every instruction set leaves memory as the reference path
// does.
TEST(GsDiff, FlatSpritesThroughByteWriteMasksGiveTheReferenceBits)
{
    struct Case
    {
        const char* name;
        uint32_t fbMask;
        bool bFba;
    };
    const Case aCase[] = {
        {"alpha written", 0x00FFFFFFu, false},
        {"alpha written, FBA", 0x00FFFFFFu, true},
        {"colour written", 0xFF000000u, false},
        {"red and blue written, FBA", 0xFF00FF00u, true},
        {"green and alpha written", 0x00FF00FFu, false},
        {"every byte written", 0, false},
        {"nothing written", 0xFFFFFFFFu, true},
    };
    constexpr int WW = 320;  // five pages across, two down
    std::vector<uint32_t> noise(WW * H);
    Lcg n{5};
    for (uint32_t& v : noise)
        v = n.Next() ^ (n.Next() << 8);
    for (const Case& c : aCase)
    {
        SCOPED_TRACE(c.name);
        ExpectEveryInstructionSetDrawsTheReference(
            [&]
            {
                Begin();
                Upload(FBP, WW / 64, GS_PSMCT32, WW, H, noise.data(), noise.size() * 4);
            },
            [&]
            {
                Packet p;
                p.Ad(GS_FRAME_1, Frame(FBP, WW / 64, GS_PSMCT32, c.fbMask))
                    .Ad(GS_ZBUF_1, Zbuf(ZBP, 0, true))
                    .Ad(GS_SCISSOR_1, Scissor(0, WW - 1, 0, H - 1))
                    .Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 1))
                    .Ad(GS_FBA_1, c.bFba)
                    .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false));
                Lcg r{31};
                for (int i = 0; i < 64; ++i)
                {
                    // 1 to 8 pixels wide (one or two groups of eight) or up to 200; every other
                    // sprite across x 64, 128 or 192 (a page edge), every third across y 32.
                    const int w = 1 + int(r.Below(i % 4 == 0 ? 8 : 200)), h = 1 + int(r.Below(24));
                    const int x0 = i % 2 ? 64 * (1 + int(r.Below(3))) - int(r.Below(uint32_t(w)))
                                         : int(r.Below(WW)) - 6;
                    const int y0 = i % 3 ? int(r.Below(H)) - 4 : 32 - int(r.Below(uint32_t(h)));
                    p.Ad(GS_RGBAQ, Rgbaq(r.Below(256), r.Below(256), r.Below(256), r.Below(256)))
                        .Ad(GS_XYZ2, Xyz(x0 * 16 + int(r.Below(16)), y0 * 16 + int(r.Below(16)), 5))
                        .Ad(GS_XYZ2, Xyz((x0 + w) * 16, (y0 + h) * 16 + int(r.Below(16)), 5));
                }
                p.Send();
            });
    }
}

// A lamp's bloom as the camera effects draw it: a mask writing one alpha into the frame's alpha
// byte over a window (a blend of Cd * FIX 128 under an alpha test of NEVER, FB_ONLY), then a
// smear over the same window drawing only where the destination-alpha test finds the mask's bit.
// Each case changes one thing the smear, or what comes between the two, does: the mask seen or
// hidden by either sense of the test, texels the alpha test refuses, a frame mask on alpha, a
// blend reading the frame's alpha, a Z test, another window or scissor, a triangle, an image
// transfer or a palette load over the mask's pixels between them, the frame itself as the
// texture, and the host writing and reading memory between the packets of mask and smear. Every
// instruction set leaves memory, the pixel count and the count of writes as the reference does.
TEST(GsDiff, MasksUnderTheirSmearsGiveTheReferenceBits)
{
    enum Between
    {
        NOTHING,
        TRIANGLE,  // an untextured triangle of alpha 0 over part of the window
        TRANSFER,  // an image of alpha 0 into part of the window
        PALETTE,   // the smear samples an 8-bit texture whose palette is the frame's first pixels
        HOST,      // the mask and the smear in packets of their own; the host writes between
    };
    struct Case
    {
        const char* name;
        uint32_t maskAlpha;
        bool datm;
        uint32_t tbp = 0;  // the smear's texture (CT32, 32 x 32); 0: one of alpha 0x80 all over
        Between between = NOTHING;
        uint32_t fbMask = 0;  // the smear's frame mask
        int dx = 0;           // the smear's window moved across
        int scissorX1 = W - 1;
        uint32_t blendC = 2;  // the smear's blend: (Cs - 0) C >> 7 + Cd
        uint32_t ztst = 1;
        bool bFrameTexture = false;  // the smear samples the frame (64 x 64)
        uint32_t maskFbMask = 0;     // the mask's frame mask (besides the colour the blend keeps)
    };
    constexpr uint32_t kPlainTbp = TBP + 32 * 6;    // 32 x 32 noise of alpha 0x80, past the CLUT
    constexpr uint32_t kHolesTbp = kPlainTbp + 32;  // the same with rows 8-15 of alpha 0
    const Case aCase[] = {
        {"seen", 0xFF, true},
        {"hidden", 0x7F, true},
        {"seen, the test wanting bit 7 clear", 0xFF, false},
        {"hidden, the test wanting bit 7 clear", 0x7F, false},
        {"texels the alpha test refuses", 0xFF, true, kHolesTbp},
        {"frame mask on alpha", 0xFF, true, 0, NOTHING, 0x0F000000u},
        {"the mask's frame mask on alpha", 0xFF, true, 0, NOTHING, 0, 0, W - 1, 2, 1, false,
         0x80000000u},
        {"one pixel across", 0xFF, true, 0, NOTHING, 0, 1},
        {"another scissor", 0xFF, true, 0, NOTHING, 0, 0, 40},
        {"blend by the frame's alpha", 0xFF, true, 0, NOTHING, 0, 0, W - 1, 1},
        {"Z test failing", 0xFF, true, 0, NOTHING, 0, 0, W - 1, 2, 3},
        {"triangle between", 0xFF, true, 0, TRIANGLE},
        {"transfer between", 0xFF, true, 0, TRANSFER},
        {"palette load between", 0xFF, true, TBP + 64, PALETTE},
        {"the frame as texture", 0xFF, true, 0, NOTHING, 0, 0, W - 1, 2, 1, true},
        {"hidden, the frame as texture", 0x7F, true, 0, NOTHING, 0, 0, W - 1, 2, 1, true},
        {"host between", 0xFF, true, 0, HOST},
    };
    std::vector<uint32_t> plain(32 * 32);
    Lcg n{3};
    for (uint32_t& v : plain)
        v = (n.Next() & 0xFFFFFF) | 0x80000000u;
    std::vector<uint32_t> holes = plain;
    std::fill(holes.begin() + 8 * 32, holes.begin() + 16 * 32, 0x00FFFFFFu);
    // The windows: at the frame's corner (the palette's pixels), inside a page, across pages.
    const int aWin[][4] = {{0, 0, 20, 16}, {30, 20, 24, 9}, {8, 28, 40, 12}};
    for (const Case& c : aCase)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint64_t> counts;
        ExpectEveryInstructionSetDrawsTheReference(
            [&]
            {
                BeginTextured();
                Upload(kPlainTbp, 1, GS_PSMCT32, 32, 32, plain.data(), plain.size() * 4);
                Upload(kHolesTbp, 1, GS_PSMCT32, 32, 32, holes.data(), holes.size() * 4);
            },
            [&]
            {
                const uint64_t before = Gs_WriteSerial();
                const uint64_t nPixels = Gs_GetStats().nPixels;
                Packet p;
                for (const auto& w : aWin)
                {
                    const int x0 = w[0], y0 = w[1], x1 = w[0] + w[2], y1 = w[1] + w[3];
                    p.Ad(GS_FRAME_1, Frame(FBP, 1, GS_PSMCT32, c.maskFbMask))
                        .Ad(GS_SCISSOR_1, Scissor(0, W - 1, 0, H - 1))
                        .Ad(GS_ZBUF_1, Zbuf(ZBP, 0, false))
                        .Ad(GS_TEST_1, gstest::Test(true, 0, 0, 1, false, false, true, 1))
                        .Ad(GS_ALPHA_1, Alpha(1, 2, 2, 2, 0x80))
                        .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, true))
                        .Ad(GS_RGBAQ, Rgbaq(1, 2, 3, c.maskAlpha))
                        .Ad(GS_XYZ2, Xyz(x0 * 16, y0 * 16, 0))
                        .Ad(GS_XYZ2, Xyz(x1 * 16, y1 * 16, 0));
                    if (c.between == TRIANGLE)
                        p.Ad(GS_TEST_1, gstest::Test(false, 1, 0, 0, false, false, true, 1))
                            .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, false, false, false))
                            .Ad(GS_RGBAQ, Rgbaq(9, 9, 9, 0))
                            .Ad(GS_XYZ2, Xyz(x0 * 16, y0 * 16, 0))
                            .Ad(GS_XYZ2, Xyz(x1 * 16, y0 * 16, 0))
                            .Ad(GS_XYZ2, Xyz(x0 * 16, y1 * 16, 0));
                    if (c.between == HOST)
                    {
                        p.Send();
                        // The mask is in memory, and what the host writes there stands.
                        counts.push_back(Gs_ReadPixel(FBP, 64, GS_PSMCT32, x0 + 3, y0 + 2));
                        Gs_WritePixel(FBP, 64, GS_PSMCT32, x0 + 3, y0 + 2, 0x00FFFFFFu);
                    }
                    if (c.between == TRANSFER)
                    {
                        p.Ad(GS_BITBLTBUF, (uint64_t{FBP} << 32) | (uint64_t{1} << 48))
                            .Ad(GS_TRXPOS, (uint64_t(x0 + 2) << 32) | (uint64_t(y0 + 1) << 48))
                            .Ad(GS_TRXREG, 16 | (uint64_t{8} << 32))
                            .Ad(GS_TRXDIR, 0);
                        for (int i = 0; i < 16 * 8 / 2; ++i)  // two pixels a write
                            p.Ad(GS_HWREG, 0);
                    }
                    const uint32_t tbp = c.bFrameTexture ? FBP : c.tbp ? c.tbp : kPlainTbp;
                    const uint32_t tsize = c.bFrameTexture ? 6 : 5;
                    const uint64_t tex0 =
                        c.between == PALETTE
                            ? Tex0(tbp, 1, GS_PSMT8, 5, 5, true, 0, FBP, GS_PSMCT32, 0, 1)
                            : Tex0(tbp, 1, GS_PSMCT32, tsize, tsize, true, 0);
                    p.Ad(GS_FRAME_1, Frame(FBP, 1, GS_PSMCT32, c.fbMask))
                        .Ad(GS_SCISSOR_1, Scissor(0, c.scissorX1, 0, H - 1))
                        .Ad(GS_ZBUF_1, Zbuf(ZBP, 0, true))
                        .Ad(GS_TEST_1, gstest::Test(true, 5, 4, 0, true, c.datm, true, c.ztst))
                        .Ad(GS_ALPHA_1, Alpha(0, 2, c.blendC, 1, 0x40))
                        .Ad(GS_TEX0_1, tex0)
                        .Ad(GS_TEX1_1, Tex1(false, 0, true, 1))
                        .Ad(GS_CLAMP_1, Clamp(0, 0))
                        .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, true, true))
                        .Ad(GS_RGBAQ, Rgbaq(255, 255, 255, 0x7F))
                        .Ad(GS_UV, Uv(0, 0))
                        .Ad(GS_XYZ2, Xyz((x0 + c.dx) * 16, y0 * 16, 0))
                        .Ad(GS_UV, Uv(32 * 16, 32 * 16))
                        .Ad(GS_XYZ2, Xyz((x1 + c.dx) * 16, y1 * 16, 0));
                }
                p.Send();
                counts.push_back(Gs_GetStats().nPixels - nPixels);
                counts.push_back(Gs_WriteSerial() - before);
            });
        // Each instruction set's counts as the reference's.
        const size_t n = counts.size() / size_t(Gs_GetBestSimd() + 2);
        for (size_t i = n; i < counts.size(); ++i)
            EXPECT_EQ(counts[i], counts[i % n]) << "count " << i % n << " of run " << i / n;
    }
}

// A drawing state built once is found again when its registers come back: the state served must
// be the one its registers build now. Scenes of steps (each its own packet) are drawn twice: as
// they come, and with every step's state built afresh (a change of path forgets the built
// states); memory must match word for word.
using Step = std::function<void()>;

std::vector<uint32_t> StepsMemory(const std::vector<Step>& steps, bool bFresh)
{
    BeginTextured();
    for (const Step& step : steps)
    {
        if (bFresh)
            Gs_SetReferencePath(false);
        step();
    }
    return std::vector<uint32_t>(Gs_Memory(), Gs_Memory() + GS_MEM_WORDS);
}

void ExpectStepsDrawAsBuiltAfresh(const std::vector<Step>& steps)
{
    const std::vector<uint32_t> fresh = StepsMemory(steps, true);
    const std::vector<uint32_t> mem = StepsMemory(steps, false);
    const size_t bad =
        size_t(std::mismatch(fresh.begin(), fresh.end(), mem.begin()).first - fresh.begin());
    EXPECT_EQ(bad, fresh.size()) << "word 0x" << std::hex << bad << " afresh 0x"
                                 << (bad < fresh.size() ? fresh[bad] : 0) << " as drawn 0x"
                                 << (bad < fresh.size() ? mem[bad] : 0);
}

constexpr uint32_t kOtherTbp = TBP + 64;  // the T8 texture's blocks, read as other formats
constexpr uint32_t kCbp2 = CBP + 8;       // a second palette

// Both contexts' registers of the state the register cases start from: textured, blended
// sprites over a CT32 frame and Z32 buffer.
std::vector<std::pair<uint32_t, uint64_t>> BaseState()
{
    std::vector<std::pair<uint32_t, uint64_t>> s;
    for (uint32_t c = 0; c < 2; ++c)
    {
        s.push_back({GS_FRAME_1 + c, Frame(FBP, 1, GS_PSMCT32)});
        s.push_back({GS_ZBUF_1 + c, Zbuf(ZBP, 0, false)});
        s.push_back({GS_SCISSOR_1 + c, Scissor(0, W - 1, 0, H - 1)});
        s.push_back({GS_XYOFFSET_1 + c, 0});
        s.push_back({GS_TEST_1 + c, gstest::Test(false, 1, 0, 0, false, false, true, 1)});
        s.push_back({GS_ALPHA_1 + c, c == 0 ? Alpha(0, 1, 0, 1, 0x80) : Alpha(0, 2, 0, 1, 0)});
        s.push_back({GS_FBA_1 + c, 0});
        s.push_back({GS_TEX0_1 + c, Tex0(TBP, 1, GS_PSMCT32, 5, 5, true, 0)});
        s.push_back({GS_TEX1_1 + c, Tex1(true, 0, false, 0)});
        s.push_back({GS_CLAMP_1 + c, Clamp(0, 0)});
        // Level 1 and 2 on the CT32 texture; level 4 too.
        s.push_back({GS_MIPTBP1_1 + c, uint64_t{TBP} | (uint64_t{1} << 14) | (uint64_t{TBP} << 20) |
                                           (uint64_t{1} << 34)});
        s.push_back({GS_MIPTBP2_1 + c, uint64_t{TBP} | (uint64_t{1} << 14)});
    }
    s.push_back({GS_PABE, 0});
    s.push_back({GS_COLCLAMP, 1});
    s.push_back({GS_DTHE, 0});
    s.push_back({GS_DIMX, 0x1203'7654'0321'4567ull});
    s.push_back({GS_TEXA, 0x80 | (uint64_t{0x40} << 32)});
    s.push_back({GS_PRMODECONT, 1});
    s.push_back({GS_PRMODE, 0});
    return s;
}

// Sprites of step `i` (a band of columns of its own) in the state the registers hold, Q as given
// on every vertex.
void DrawStepSprites(Packet& p, int i, float q = 1.0f)
{
    uint32_t qBits;
    std::memcpy(&qBits, &q, 4);
    for (int k = 0; k < 2; ++k)
    {
        const int x0 = i * 8, y0 = k * 32;
        const uint64_t rgbaq =
            (Rgbaq(200, 150, 100, k ? 0xC0 : 0x60) & 0xFFFFFFFFu) | (uint64_t{qBits} << 32);
        p.Ad(GS_RGBAQ, rgbaq)
            .Ad(GS_ST, St(-0.3f * q, -0.2f * q))
            .Ad(GS_XYZ2, Xyz(x0 * 16, y0 * 16, 0x1234))
            .Ad(GS_RGBAQ, rgbaq)
            .Ad(GS_ST, St(1.4f * q, 1.3f * q))
            .Ad(GS_XYZ2, Xyz((x0 + 8) * 16 + 5, (y0 + 29) * 16 + 3, 0x1234));
    }
}

TEST(GsDiff, StatesComingBackAfterAChangeOfEachRegisterDrawAsBuiltAfresh)
{
    const uint64_t kPrim = Prim(GS_PRIM_SPRITE, false, true, true);
    const uint64_t kPrimCtx2 = Prim(GS_PRIM_SPRITE, false, true, true, false, 1);
    const uint64_t kFrame16 = Frame(FBP, 1, GS_PSMCT16);
    // Each case: registers over the base state, then one register changed (GS_RGBAQ: the Q of
    // every vertex) and changed back, step after step.
    struct Case
    {
        const char* name;
        std::vector<std::pair<uint32_t, uint64_t>> setup;
        uint32_t reg;
        uint64_t value;
    };
    const Case aCase[] = {
        {"PRIM", {}, GS_PRIM, Prim(GS_PRIM_SPRITE, true, true, false)},
        {"PRIM context", {}, GS_PRIM, kPrimCtx2},
        {"PRMODECONT", {{GS_PRMODE, Prim(0, false, true, false)}}, GS_PRMODECONT, 0},
        {"PRMODE",
         {{GS_PRMODECONT, 0}, {GS_PRMODE, kPrim}},
         GS_PRMODE,
         Prim(0, false, true, false)},
        {"FRAME", {}, GS_FRAME_1, Frame(FBP, 1, GS_PSMCT32, 0x00FF00F0u)},
        {"FRAME_2", {{GS_PRIM, kPrimCtx2}}, GS_FRAME_2, Frame(FBP, 1, GS_PSMCT24)},
        {"ZBUF", {}, GS_ZBUF_1, Zbuf(ZBP, 0, true)},
        {"SCISSOR", {}, GS_SCISSOR_1, Scissor(0, W - 1, 5, 40)},
        {"TEST", {}, GS_TEST_1, gstest::Test(true, 5, 0x40, 0, false, false, true, 1)},
        {"ALPHA", {}, GS_ALPHA_1, Alpha(0, 2, 2, 1, 0x30)},
        {"FBA", {}, GS_FBA_1, 1},
        {"PABE", {}, GS_PABE, 1},
        {"COLCLAMP", {{GS_ALPHA_1, Alpha(0, 2, 2, 1, 0x80)}}, GS_COLCLAMP, 0},
        {"DTHE", {{GS_FRAME_1, kFrame16}}, GS_DTHE, 1},
        {"DIMX", {{GS_FRAME_1, kFrame16}, {GS_DTHE, 1}}, GS_DIMX, 0x7777'3333'5555'1111ull},
        {"TEX0", {}, GS_TEX0_1, Tex0(TBP + 32, 1, GS_PSMCT16, 5, 5, true, 1)},
        {"TEX0_2",
         {{GS_PRIM, kPrimCtx2}},
         GS_TEX0_2,
         Tex0(kOtherTbp, 1, GS_PSMCT32, 5, 5, false, 0)},
        {"TEX1", {}, GS_TEX1_1, Tex1(true, 0, true, 1)},
        {"CLAMP", {}, GS_CLAMP_1, Clamp(1, 2, 0, 0, 3, 20)},
        {"MIPTBP1",
         {{GS_TEX1_1, Tex1(true, 1, false, 2, 16)}},
         GS_MIPTBP1_1,
         uint64_t{kOtherTbp} | (uint64_t{1} << 14)},
        {"MIPTBP2",
         {{GS_TEX1_1, Tex1(true, 4, false, 2, 64)}},
         GS_MIPTBP2_1,
         uint64_t{kOtherTbp} | (uint64_t{1} << 14)},
        {"Q", {{GS_TEX1_1, Tex1(false, 2, false, 2)}}, GS_RGBAQ, 0},
        {"TEXA",
         {{GS_TEX0_1, Tex0(TBP + 32, 1, GS_PSMCT16, 5, 5, true, 0)}},
         GS_TEXA,
         0x10 | (uint64_t{0xF0} << 32)},
    };
    for (const Case& c : aCase)
    {
        SCOPED_TRACE(c.name);
        uint64_t prim = kPrim, before = 0;
        std::vector<std::pair<uint32_t, uint64_t>> state = BaseState();
        state.insert(state.end(), c.setup.begin(), c.setup.end());
        for (const auto& [reg, value] : state)
        {
            if (reg == GS_PRIM)
                prim = value;
            if (reg == c.reg)
                before = value;
        }
        if (c.reg == GS_PRIM)
            before = prim;
        std::vector<Step> steps;
        steps.push_back(
            [state]
            {
                Packet p;
                for (const auto& [reg, value] : state)
                    p.Ad(reg, value);
                p.Send();
            });
        // As before, changed, as before, changed, ...: each state comes back after the other.
        for (int i = 0; i < 8; ++i)
            steps.push_back(
                [&c, i, prim, before]
                {
                    const bool bChanged = i % 2 == 1;
                    Packet p;
                    p.Ad(GS_PRIM, prim);
                    if (c.reg != GS_RGBAQ)
                        p.Ad(c.reg, bChanged ? c.value : before);
                    DrawStepSprites(p, i, c.reg == GS_RGBAQ && bChanged ? 0.25f : 1.0f);
                    p.Send();
                });
        ExpectStepsDrawAsBuiltAfresh(steps);
    }
}

// A state coming back after its texture's pages were written, after another palette was
// loaded, and after the path or instruction set changed, samples what memory and the palette
// hold then.
TEST(GsDiff, StatesComingBackAfterTextureWritesAndPaletteLoadsDrawAsBuiltAfresh)
{
    std::vector<uint32_t> texels(32 * 32), palette(256);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = uint32_t(i * 0x9E3779B1u) | 0x80000000u;
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = uint32_t(i * 0x00050301u) ^ 0x7F00FF00u;
    const uint64_t kT8 = Tex0(kOtherTbp, 1, GS_PSMT8, 5, 5, true, 1, CBP, GS_PSMCT32, 0, 0);
    auto state = [](Packet& p, uint64_t tex0)
    {
        for (const auto& [reg, value] : BaseState())
            p.Ad(reg, value);
        p.Ad(GS_TEX0_1, tex0).Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, true));
    };
    // Draws step i in the state of tex0 (textured), or untextured between.
    auto draw = [&](int i, uint64_t tex0, bool bTextured)
    {
        return [=]
        {
            Packet p;
            state(p, tex0);
            if (!bTextured)
                p.Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, true));
            DrawStepSprites(p, i);
            p.Send();
        };
    };
    const uint64_t kCt32 = Tex0(TBP, 1, GS_PSMCT32, 5, 5, true, 0);
    std::vector<Step> steps = {
        [&] { Upload(kCbp2, 1, GS_PSMCT32, 16, 16, palette.data(), palette.size() * 4); },
        // The palette at CBP loaded, then the T8 texture through it.
        [&]
        {
            Packet p;
            p.Ad(GS_TEX0_1, kT8 | (uint64_t{1} << 61)).Send();
        },
        draw(0, kT8, true), draw(1, kT8, false),
        // Another palette loaded through the other context: the same registers sample it.
        [&]
        {
            Packet p;
            p.Ad(GS_TEX0_2, Tex0(kOtherTbp, 1, GS_PSMT8, 5, 5, true, 1, kCbp2, GS_PSMCT32, 0, 1))
                .Send();
        },
        draw(2, kT8, true),
        // The CT32 texture's pages written between two draws of one state.
        draw(3, kCt32, true), draw(4, kCt32, false),
        [&] { Upload(TBP, 1, GS_PSMCT32, 32, 32, texels.data(), texels.size() * 4); },
        draw(5, kCt32, true),
        // The path and instruction set changed between draws of one state.
        [&]
        {
            Gs_SetReferencePath(true);
            draw(6, kCt32, true)();
            Gs_SetReferencePath(false);
        },
        [&]
        {
            Gs_SetSimd(GS_SIMD_NONE);
            draw(7, kCt32, true)();
            Gs_SetSimd(Gs_GetBestSimd());
        }};
    ExpectStepsDrawAsBuiltAfresh(steps);

    // The T8 texture decoded through a hundred other palettes by another state (more levels
    // than the texture cache keeps, so the first state's level gives way), then the first
    // palette loaded again: the first state samples it, not what took its level's place.
    const uint64_t kLoadCbp = kT8 | (uint64_t{1} << 61);
    const uint64_t kOtherState = Tex0(kOtherTbp, 1, GS_PSMT8, 5, 5, true, 0, CBP, GS_PSMCT32, 0, 0);
    steps = {[&]
             {
                 Packet p;
                 p.Ad(GS_TEX0_1, kLoadCbp).Send();
             },
             draw(0, kT8, true)};
    for (int k = 0; k < 100; ++k)
        steps.push_back(
            [&, k]
            {
                std::vector<uint32_t> other(palette);
                for (uint32_t& v : other)
                    v += uint32_t(k + 1) * 0x01020305u;
                Upload(kCbp2, 1, GS_PSMCT32, 16, 16, other.data(), other.size() * 4);
                Packet p;
                p.Ad(GS_TEX0_2,
                     Tex0(kOtherTbp, 1, GS_PSMT8, 5, 5, true, 1, kCbp2, GS_PSMCT32, 0, 1));
                p.Send();
                draw(1 + k % 6, kOtherState, true)();
            });
    steps.push_back(
        [&]
        {
            Packet p;
            p.Ad(GS_TEX0_1, kLoadCbp).Send();
        });
    steps.push_back(draw(7, kT8, true));
    ExpectStepsDrawAsBuiltAfresh(steps);
}

}  // namespace
