// The DMA/VIF/GIF path into the synthesizer, transfers, fill rules and bad input.
#include "tests/platform/gs/GsTestUtil.h"

#include "platform/gs/GsPng.h"
#include "platform/gs/GsShow.h"
#include "platform/gs/Vif.h"
#include "platform/gs/Vu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include "GameTestPaths.h"

using namespace gstest;

namespace
{

// Sends raw quadwords as one GIF packet through the packet manager.
void SendGif(const std::vector<Gs_tQword>& q)
{
    ASSERT_TRUE(_rwDMAOpenVIFPkt(DMA_PKT_GIF, uint32_t(q.size())));
    for (const auto& w : q)
        *_rwDMAPktPtr++ = w;
    _rwDMAClosePkt();
}

Gs_tQword PackedXyz(int x, int y, uint32_t z)
{
    return {uint64_t(uint32_t(x)) | (uint64_t(uint32_t(y)) << 32), uint64_t{z}};
}
Gs_tQword PackedRgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return {uint64_t{r} | (uint64_t{g} << 32), uint64_t{b} | (uint64_t{a} << 32)};
}

// A 16 x 16 PSMCT32 texture whose texels step by `step` from `first`, the alpha bit 7 set.
void UploadGradient16(uint32_t tbp, uint32_t first, uint32_t step)
{
    std::vector<uint32_t> tex(16 * 16);
    for (size_t i = 0; i < tex.size(); ++i)
        tex[i] = 0x80000000u | (first + uint32_t(i) * step);
    Upload(tbp, 1, GS_PSMCT32, 16, 16, tex.data(), tex.size() * 4);
}

std::vector<uint32_t> FrameAfter(void (*draw)())
{
    Begin();
    draw();
    return ReadFrame();
}

const int kTri[3][2] = {{3, 5}, {60, 20}, {17, 61}};
const uint32_t kCol[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

TEST(GsGif, PackedRegListAndAddressDataDrawTheSameTriangle)
{
    const auto viaAd = FrameAfter(
        []
        {
            Packet p;
            p.Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, true, false, false));
            for (int i = 0; i < 3; ++i)
                p.Ad(GS_RGBAQ, Rgbaq(kCol[i][0], kCol[i][1], kCol[i][2], 0x80))
                    .Ad(GS_XYZ2, Xyz(kTri[i][0] * 16, kTri[i][1] * 16, 0));
            p.Send();
        });
    const auto viaPacked = FrameAfter(
        []
        {
            std::vector<Gs_tQword> q = {
                {Gif_TagLo(3, true, true, Prim(GS_PRIM_TRIANGLE, true, false, false),
                           GIF_FLG_PACKED, 2),
                 GIF_REG_RGBAQ | (GIF_REG_XYZ2 << 4)}};
            for (int i = 0; i < 3; ++i)
            {
                q.push_back(PackedRgba(kCol[i][0], kCol[i][1], kCol[i][2], 0x80));
                q.push_back(PackedXyz(kTri[i][0] * 16, kTri[i][1] * 16, 0));
            }
            SendGif(q);
        });
    const auto viaRegList = FrameAfter(
        []
        {
            // Three registers per vertex (PRIM is written once by an A+D packet): the odd count pads
            // the last quadword, and the next tag must still be found.
            std::vector<Gs_tQword> q = {
                {Gif_TagLo(1, false, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD},
                {Prim(GS_PRIM_TRIANGLE, true, false, false), GS_PRIM},
                {Gif_TagLo(3, false, false, 0, GIF_FLG_REGLIST, 3),
                 GIF_REG_RGBAQ | (GIF_REG_NOP << 4) | (GIF_REG_XYZ2 << 8)}};
            std::vector<uint64_t> regs;
            for (int i = 0; i < 3; ++i)
            {
                regs.push_back(Rgbaq(kCol[i][0], kCol[i][1], kCol[i][2], 0x80));
                regs.push_back(0);
                regs.push_back(Xyz(kTri[i][0] * 16, kTri[i][1] * 16, 0));
            }
            regs.push_back(0xDEADBEEF);  // padding
            for (size_t i = 0; i < regs.size(); i += 2)
                q.push_back({regs[i], regs[i + 1]});
            q.push_back({Gif_TagLo(1, true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD});
            q.push_back({Rgbaq(1, 2, 3, 4), GS_RGBAQ});
            SendGif(q);
            EXPECT_EQ(Gs_ReadReg(GS_RGBAQ), Rgbaq(1, 2, 3, 4));
        });
    ASSERT_FALSE(viaAd.empty());
    EXPECT_EQ(viaAd, viaPacked);
    EXPECT_EQ(viaAd, viaRegList);
    EXPECT_GT(Gs_GetStats().nPrimitives, 0u);
}

TEST(GsGif, PacketSplitAcrossTransfersDrawsTheSame)
{
    std::vector<Gs_tQword> q = {
        {Gif_TagLo(3, true, true, Prim(GS_PRIM_TRIANGLE, true, false, false), GIF_FLG_PACKED, 2),
         GIF_REG_RGBAQ | (GIF_REG_XYZ2 << 4)}};
    for (int i = 0; i < 3; ++i)
    {
        q.push_back(PackedRgba(kCol[i][0], kCol[i][1], kCol[i][2], 0x80));
        q.push_back(PackedXyz(kTri[i][0] * 16, kTri[i][1] * 16, 0));
    }
    Begin();
    Gif_Transfer(GIF_PATH3, q.data(), q.size());
    const auto whole = ReadFrame();
    Begin();
    for (const auto& w : q)
    {
        EXPECT_TRUE(&w == &q.front() || !Gif_IsIdle(GIF_PATH3));
        Gif_Transfer(GIF_PATH3, &w, 1);
    }
    EXPECT_TRUE(Gif_IsIdle(GIF_PATH3));
    EXPECT_EQ(whole, ReadFrame());
}

// The meshes' vertex form (PACKED ST, RGBAQ, XYZ2 loops) goes to the synthesizer loop by loop
// when whole loops arrive: fed whole, a quadword at a time, or cut inside a loop, it leaves the
// same pixels and registers, the XYZ2 with its no-kick bit set drawing nothing.
TEST(GsGif, VertexLoopsDrawAsSingleWritesWhateverTheCuts)
{
    auto st = [](float s, float t, float q)
    {
        uint32_t a, b, c;
        std::memcpy(&a, &s, 4);
        std::memcpy(&b, &t, 4);
        std::memcpy(&c, &q, 4);
        return Gs_tQword{a | (uint64_t{b} << 32), c};
    };
    const int kVtx[9][2] = {{3, 5},   {60, 20}, {17, 61}, {40, 2}, {63, 40},
                            {30, 50}, {5, 30},  {50, 60}, {2, 62}};
    std::vector<Gs_tQword> q = {
        {Gif_TagLo(9, true, true, Prim(GS_PRIM_TRIANGLE, true, true, false), GIF_FLG_PACKED, 3),
         GIF_REG_ST | (GIF_REG_RGBAQ << 4) | (GIF_REG_XYZ2 << 8)}};
    for (int i = 0; i < 9; ++i)
    {
        q.push_back(st(float(i % 3) * 0.4f, float(i / 3) * 0.3f, i == 4 ? 2.0f : 1.0f));
        q.push_back(PackedRgba(kCol[i % 3][0], kCol[i % 3][1], kCol[i % 3][2], 0x80));
        Gs_tQword xyz = PackedXyz(kVtx[i][0] * 16, kVtx[i][1] * 16, uint32_t(i * 1000));
        // The second triangle's last vertex does not kick; the third triangle's middle one
        // leaves XYZ3 set but the triangle draws.
        if (i == 5 || i == 7)
            xyz.hi |= uint64_t{1} << 47;
        q.push_back(xyz);
    }
    struct Result
    {
        std::vector<uint32_t> frame;
        uint64_t st, rgbaq, xyz2, xyz3, nPrimitives;
    };
    auto draw = [&](size_t cut)
    {
        Begin();
        UploadGradient16(TBP, 0, 0x010307u);
        Packet p;
        p.Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 4, 4, true, 0))
            .Ad(GS_TEX1_1, Tex1(false, 0, true, 1));
        p.Send();
        const uint64_t p0 = Gs_GetStats().nPrimitives;
        for (size_t i = 0; i < q.size(); i += cut)
            Gif_Transfer(GIF_PATH3, q.data() + i, std::min(cut, q.size() - i));
        EXPECT_TRUE(Gif_IsIdle(GIF_PATH3));
        return Result{ReadFrame(),         Gs_ReadReg(GS_ST),   Gs_ReadReg(GS_RGBAQ),
                      Gs_ReadReg(GS_XYZ2), Gs_ReadReg(GS_XYZ3), Gs_GetStats().nPrimitives - p0};
    };
    const Result whole = draw(q.size());
    EXPECT_EQ(whole.nPrimitives, 2u);           // three triangles sent, one not kicked
    EXPECT_EQ(whole.rgbaq >> 32, 0x3F800000u);  // the last ST's Q
    EXPECT_EQ(whole.xyz3, uint64_t(kVtx[7][0] * 16) | (uint64_t(kVtx[7][1] * 16) << 16) |
                              (uint64_t{7000} << 32));
    // Cuts that leave a triangle half queued, split a vertex, or pass whole triangles after
    // a part of one.
    for (size_t cut : {1, 2, 4, 5, 7, 10, 11, 14, 19})
    {
        const Result r = draw(cut);
        EXPECT_EQ(r.frame, whole.frame) << "cut " << cut;
        EXPECT_EQ(r.st, whole.st);
        EXPECT_EQ(r.rgbaq, whole.rgbaq);
        EXPECT_EQ(r.xyz2, whole.xyz2);
        EXPECT_EQ(r.xyz3, whole.xyz3) << "cut " << cut;
        EXPECT_EQ(r.nPrimitives, whole.nPrimitives);
    }
}

// The skin strips' form: REGLIST vertices with a TEX0 before each (mostly the value it holds,
// sometimes another texture, sometimes NOP) and XYZ3 for a vertex that must not draw. Whole
// loops take a quicker road than a packet cut inside them; both leave the same pixels and
// registers.
TEST(GsGif, RegListVertexLoopsDrawAsSingleWritesWhateverTheCuts)
{
    const uint64_t texA = Tex0(TBP, 1, GS_PSMCT32, 4, 4, true, 0);
    const uint64_t texB = Tex0(TBP + 32, 1, GS_PSMCT32, 4, 4, true, 0);
    struct Vtx
    {
        uint32_t texDesc;
        uint64_t tex0;
        uint32_t xyzDesc;
    };
    // Every loop of a tag has the same registers: the XYZ3 sits in the first tag's only loop.
    const Vtx kVtx[10] = {
        {GIF_REG_TEX0_1, texA, GIF_REG_XYZ2}, {GIF_REG_TEX0_1, texA, GIF_REG_XYZ2},
        {GIF_REG_NOP, 0x1234, GIF_REG_XYZ3},  {GIF_REG_TEX0_1, texA, GIF_REG_XYZ2},
        {GIF_REG_TEX0_1, texB, GIF_REG_XYZ2}, {GIF_REG_NOP, 0, GIF_REG_XYZ2},
        {GIF_REG_TEX0_1, texB, GIF_REG_XYZ2}, {GIF_REG_NOP, 0, GIF_REG_XYZ2},
        {GIF_REG_TEX0_1, texA, GIF_REG_XYZ2}, {GIF_REG_TEX0_1, texA, GIF_REG_XYZ2}};
    // Tags of 4 vertices x 1 loop, 2 x 2 loops and 1 x 2 loops.
    const uint32_t kTags[3][2] = {{4, 1}, {2, 2}, {1, 2}};  // vertices a loop, loops
    std::vector<Gs_tQword> q = {{Gif_TagLo(1, false, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD},
                                {Prim(GS_PRIM_TRISTRIP, true, true, false), GS_PRIM}};
    int v = 0;
    for (int t = 0; t < 3; ++t)
    {
        const uint32_t perLoop = kTags[t][0], nLoops = kTags[t][1];
        std::vector<uint64_t> words;
        uint64_t regs = 0;
        for (uint32_t l = 0; l < nLoops; ++l)
            for (uint32_t k = 0; k < perLoop; ++k, ++v)
            {
                const Vtx& x = kVtx[v];
                const uint32_t descs[4] = {x.texDesc, GIF_REG_ST, GIF_REG_RGBAQ, x.xyzDesc};
                for (uint32_t r = 0; l == 0 && r < 4; ++r)
                    regs |= uint64_t{descs[r]} << (4 * (k * 4 + r));
                words.push_back(x.tex0);
                words.push_back(St(float(v % 3) * 0.3f, float(v % 4) * 0.25f));
                words.push_back(Rgbaq(40u + 20u * uint32_t(v), 200u - 15u * uint32_t(v), 90, 0x80));
                words.push_back(Xyz((2 + v * 6) * 16, (v % 2 ? 60 : 4) * 16, 100u * uint32_t(v)));
            }
        q.push_back({Gif_TagLo(nLoops, t == 2, false, 0, GIF_FLG_REGLIST, perLoop * 4), regs});
        for (size_t i = 0; i < words.size(); i += 2)
            q.push_back({words[i], words[i + 1]});
    }
    struct Result
    {
        std::vector<uint32_t> frame;
        uint64_t st, rgbaq, xyz2, xyz3, tex0, nPrimitives;
    };
    auto draw = [&](size_t cut)
    {
        Begin();
        UploadGradient16(TBP, 0, 0x010307u);
        UploadGradient16(TBP + 32, 0xFFFFFFu, 0u - 0x030102u);
        Packet p;
        p.Ad(GS_TEX0_1, texA).Ad(GS_TEX1_1, Tex1(false, 0, true, 1));
        p.Send();
        const uint64_t p0 = Gs_GetStats().nPrimitives;
        for (size_t i = 0; i < q.size(); i += cut)
            Gif_Transfer(GIF_PATH3, q.data() + i, std::min(cut, q.size() - i));
        EXPECT_TRUE(Gif_IsIdle(GIF_PATH3));
        return Result{ReadFrame(),
                      Gs_ReadReg(GS_ST),
                      Gs_ReadReg(GS_RGBAQ),
                      Gs_ReadReg(GS_XYZ2),
                      Gs_ReadReg(GS_XYZ3),
                      Gs_ReadReg(GS_TEX0_1),
                      Gs_GetStats().nPrimitives - p0};
    };
    const Result whole = draw(q.size());
    EXPECT_EQ(whole.nPrimitives, 7u);  // eight strip triangles, one ended by an XYZ3
    EXPECT_EQ(whole.tex0, texA);
    for (size_t cut : {size_t{1}, size_t{3}, size_t{9}})
    {
        const Result r = draw(cut);
        EXPECT_EQ(r.frame, whole.frame) << "cut " << cut;
        EXPECT_EQ(r.st, whole.st);
        EXPECT_EQ(r.rgbaq, whole.rgbaq);
        EXPECT_EQ(r.xyz2, whole.xyz2);
        EXPECT_EQ(r.xyz3, whole.xyz3);
        EXPECT_EQ(r.tex0, whole.tex0);
        EXPECT_EQ(r.nPrimitives, whole.nPrimitives);
    }
}

// The 2D renderer's form: REGLIST loops of RGBAQ, ST, XYZ2 and NOP, a triangle every three,
// under a scissor of rows 16..40. Triangles above, below or between the scissor's rows, of no
// area, with one row inside it and inside it leave the same pixels, registers and primitive
// count fed whole (whole loops at once) as fed a quadword at a time (register by register) or
// cut inside loops.
TEST(GsGif, TwoDimensionalTrianglesDrawAsSingleWritesWhateverTheCuts)
{
    // 12.4 positions.
    const int kTris[7][3][2] = {
        {{4 * 16, 2 * 16}, {40 * 16, 4 * 16}, {20 * 16, 12 * 16}},         // above the rows
        {{4 * 16, 18 * 16}, {30 * 16, 20 * 16}, {10 * 16, 36 * 16}},       // inside
        {{4 * 16, 44 * 16}, {40 * 16, 50 * 16}, {20 * 16, 60 * 16}},       // below
        {{5 * 16, 20 * 16}, {10 * 16, 25 * 16}, {15 * 16, 30 * 16}},       // no area
        {{10 * 16, 242}, {50 * 16, 245}, {20 * 16, 254}},                  // between rows 15 and 16
        {{30 * 16, 8 * 16}, {60 * 16, 12 * 16}, {40 * 16, 16 * 16 + 8}},   // row 16 only
        {{40 * 16, 40 * 16}, {60 * 16, 40 * 16}, {60 * 16 + 9, 47 * 16}},  // row 40 only
    };
    std::vector<Gs_tQword> q = {
        {Gif_TagLo(1, false, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD},
        {Prim(GS_PRIM_TRIANGLE, true, false, true), GS_PRIM},
        {Gif_TagLo(21, true, false, 0, GIF_FLG_REGLIST, 4),
         GIF_REG_RGBAQ | (GIF_REG_ST << 4) | (GIF_REG_XYZ2 << 8) | (GIF_REG_NOP << 12)}};
    for (int t = 0; t < 7; ++t)
        for (int k = 0; k < 3; ++k)
        {
            const uint32_t c = uint32_t(t * 3 + k);
            q.push_back({Rgbaq(30 + 10 * c, 200 - 8 * c, 60 + 5 * c, 0x60 + c),
                         St(float(c) * 0.05f, 1.0f - float(c) * 0.04f)});
            q.push_back({Xyz(kTris[t][k][0], kTris[t][k][1], 100 * c), 0});
        }
    struct Result
    {
        std::vector<uint32_t> frame;
        uint64_t st, rgbaq, xyz2, nPrimitives;
    };
    auto draw = [&](size_t cut)
    {
        Begin();
        Packet p;
        p.Ad(GS_SCISSOR_1, Scissor(0, W - 1, 16, 40)).Ad(GS_ALPHA_1, Alpha(0, 1, 0, 1, 0));
        p.Send();
        const uint64_t p0 = Gs_GetStats().nPrimitives;
        for (size_t i = 0; i < q.size(); i += cut)
            Gif_Transfer(GIF_PATH3, q.data() + i, std::min(cut, q.size() - i));
        EXPECT_TRUE(Gif_IsIdle(GIF_PATH3));
        return Result{ReadFrame(), Gs_ReadReg(GS_ST), Gs_ReadReg(GS_RGBAQ), Gs_ReadReg(GS_XYZ2),
                      Gs_GetStats().nPrimitives - p0};
    };
    const Result whole = draw(q.size());
    EXPECT_EQ(whole.nPrimitives, 6u);  // every triangle with an area, drawn or not
    EXPECT_EQ(whole.xyz2, Xyz(kTris[6][2][0], kTris[6][2][1], 2000));
    const size_t nDrawn = size_t(std::count_if(whole.frame.begin(), whole.frame.end(),
                                               [](uint32_t c) { return c != 0xFF000000u; }));
    EXPECT_GT(nDrawn, 200u);
    for (int y = 0; y < H; ++y)
    {
        if (y >= 16 && y <= 40)
            continue;
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(whole.frame[size_t(y * W + x)], 0xFF000000u) << x << ", " << y;
    }
    for (size_t cut : {size_t{1}, size_t{2}, size_t{4}, size_t{5}, size_t{8}})
    {
        const Result r = draw(cut);
        EXPECT_EQ(r.frame, whole.frame) << "cut " << cut;
        EXPECT_EQ(r.st, whole.st);
        EXPECT_EQ(r.rgbaq, whole.rgbaq);
        EXPECT_EQ(r.xyz2, whole.xyz2);
        EXPECT_EQ(r.nPrimitives, whole.nPrimitives) << "cut " << cut;
    }
}

// Sprites as REGLIST loops of other registers than the vertex form's (PRIM, RGBAQ, UV and the
// corners; six and four registers a loop, two loops a tag) leave the pixels and registers of
// the same writes sent as A+D, fed whole or cut anywhere.
TEST(GsGif, RegListSpriteLoopsDrawAsAddressDataWhateverTheCuts)
{
    const uint64_t kTex = Prim(GS_PRIM_SPRITE, false, true, true, true);
    const uint64_t kFlat = Prim(GS_PRIM_SPRITE, false, false, false);
    struct Tag
    {
        std::vector<uint32_t> descs;  // a loop's registers
        std::vector<uint64_t> words;  // both loops' values
    };
    const Tag kTagList[] = {
        {{GIF_REG_PRIM, GIF_REG_RGBAQ, GIF_REG_UV, GIF_REG_XYZ2, GIF_REG_UV, GIF_REG_XYZ2},
         {kTex, Rgbaq(250, 40, 90, 0x60), Uv(0, 0), Xyz(2 * 16, 3 * 16, 7), Uv(256, 200),
          Xyz(40 * 16, 30 * 16, 7), kTex, Rgbaq(30, 220, 140, 0x80), Uv(100, 16),
          Xyz(20 * 16 + 8, 25 * 16, 9), Uv(20, 250), Xyz(61 * 16, 60 * 16 + 4, 9)}},
        {{GIF_REG_PRIM, GIF_REG_RGBAQ, GIF_REG_XYZ2, GIF_REG_XYZ2},
         {kFlat, Rgbaq(10, 20, 250, 0xFF), Xyz(30 * 16, 1 * 16, 3), Xyz(50 * 16, 20 * 16, 3), kFlat,
          Rgbaq(200, 200, 20, 0x10), Xyz(5 * 16, 40 * 16, 5), Xyz(25 * 16, 63 * 16, 5)}},
    };
    constexpr uint32_t kTarget[16] = {GS_PRIM, GS_RGBAQ, GS_ST, GS_UV, GS_XYZF2, GS_XYZ2};
    std::vector<Gs_tQword> q;
    Packet ad;
    for (const Tag& t : kTagList)
    {
        const uint32_t nreg = uint32_t(t.descs.size());
        uint64_t regs = 0;
        for (uint32_t r = 0; r < nreg; ++r)
            regs |= uint64_t{t.descs[r]} << (4 * r);
        q.push_back({Gif_TagLo(2, false, false, 0, GIF_FLG_REGLIST, nreg), regs});
        for (size_t i = 0; i < t.words.size(); i += 2)
            q.push_back({t.words[i], t.words[i + 1]});
        for (size_t i = 0; i < t.words.size(); ++i)
            ad.Ad(kTarget[t.descs[i % nreg]], t.words[i]);
    }
    struct Result
    {
        std::vector<uint32_t> frame;
        uint64_t prim, rgbaq, uv, xyz2, nPrimitives;
        bool operator==(const Result&) const = default;
    };
    auto draw = [&](size_t cut)
    {
        Begin();
        UploadGradient16(TBP, 0, 0x010307u);
        Packet p;
        p.Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 4, 4, true, 0))
            .Ad(GS_TEX1_1, Tex1(false, 0, true, 1))
            .Ad(GS_ALPHA_1, Alpha(0, 1, 0, 1, 0));
        p.Send();
        const uint64_t p0 = Gs_GetStats().nPrimitives;
        if (cut == 0)
            ad.Send();
        for (size_t i = 0; cut != 0 && i < q.size(); i += cut)
            Gif_Transfer(GIF_PATH3, q.data() + i, std::min(cut, q.size() - i));
        EXPECT_TRUE(Gif_IsIdle(GIF_PATH3));
        return Result{ReadFrame(),       Gs_ReadReg(GS_PRIM), Gs_ReadReg(GS_RGBAQ),
                      Gs_ReadReg(GS_UV), Gs_ReadReg(GS_XYZ2), Gs_GetStats().nPrimitives - p0};
    };
    const Result viaAd = draw(0);
    EXPECT_EQ(viaAd.nPrimitives, 4u);
    for (size_t cut : {q.size(), size_t{1}, size_t{2}, size_t{4}, size_t{5}})
        EXPECT_TRUE(draw(cut) == viaAd) << "cut " << cut;
}

TEST(GsTransfer, PackedFormatsLandPixelByPixel)
{
    struct Case
    {
        uint32_t psm;
        std::vector<uint8_t> bytes;
        std::vector<uint32_t> pixels;  // first pixels of row 0
    };
    const Case cases[] = {
        {GS_PSMCT32, {1, 2, 3, 4, 5, 6, 7, 8}, {0x04030201, 0x08070605}},
        {GS_PSMCT24, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0x030201, 0x060504, 0x090807}},
        {GS_PSMCT16, {0x34, 0x12, 0x78, 0x56}, {0x1234, 0x5678}},
        {GS_PSMT8, {9, 8, 7}, {9, 8, 7}},
        {GS_PSMT4, {0x21, 0x43}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases)
    {
        Begin();
        Upload(TBP, 1, c.psm, 4, 2, c.bytes.data(), c.bytes.size());
        for (size_t i = 0; i < c.pixels.size(); ++i)
            EXPECT_EQ(Gs_ReadPixel(TBP, 64, c.psm, int(i), 0), c.pixels[i])
                << "psm " << c.psm << " pixel " << i;
    }
}

TEST(GsRaster, SharedEdgesCoverEveryPixelOnce)
{
    // A fan of triangles around an off-grid centre, drawn additively with colour 10 each:
    // every pixel of the square must end up exactly 10.
    Begin(0x00000000);
    Packet p;
    p.Ad(GS_ALPHA_1, Alpha(0, 2, 2, 1, 0x80))
        .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, false, false, true));
    const int c[2] = {29 * 16 + 5, 33 * 16 + 11};
    const int ring[8][2] = {{4, 4},   {32, 4},  {60, 4}, {60, 32},
                            {60, 60}, {32, 60}, {4, 60}, {4, 32}};
    for (int i = 0; i < 8; ++i)
    {
        const int* a = ring[i];
        const int* b = ring[(i + 1) % 8];
        p.Ad(GS_RGBAQ, Rgbaq(10, 10, 10, 0x80))
            .Ad(GS_XYZ2, Xyz(c[0], c[1], 0))
            .Ad(GS_XYZ2, Xyz(a[0] * 16 + (i & 1) * 3, a[1] * 16 + (i & 2), 0))
            .Ad(GS_XYZ2, Xyz(b[0] * 16 + ((i + 1) & 1) * 3, b[1] * 16 + ((i + 1) & 2), 0));
    }
    p.Send();
    const auto f = ReadFrame();
    for (int y = 6; y < 58; ++y)
        for (int x = 6; x < 58; ++x)
            ASSERT_EQ(f[size_t(y * W + x)] & 0xFF, 10u) << x << "," << y;
}

// Memory with the 32 x 32 texture tex at TBP, the path chosen, and p started with point-sampled,
// clamped, textured triangles.
void BeginTexturedTriangles32(const std::vector<uint32_t>& tex, bool bReference, Packet& p)
{
    Begin();
    Upload(TBP, 1, GS_PSMCT32, 32, 32, tex.data(), tex.size() * 4);
    Gs_SetReferencePath(bReference);
    p.Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 5, 5, true, 1))
        .Ad(GS_TEX1_1, Tex1(true, 0, false, 0))
        .Ad(GS_CLAMP_1, Clamp(1, 1))
        .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, false, true, false));
}

// A ground quad seen at a grazing angle (X from -1 to 1 and depth Z from 1 at the bottom of the
// window to 4 at the top, eye 85.3 pixels over the ground at 32 pixels' focal length; Q = 1 / Z,
// S and T sent times Q) over a texture whose texels name their own coordinates: every pixel
// samples the texel of the exact projection, not the linear one (the middle row's would be nine
// rows short of it).
TEST(GsRaster, GrazingGroundQuadSamplesTheProjectedTexels)
{
    constexpr int kTex = 32;
    constexpr double kF = 32.0, kFh = 256.0 / 3.0, kCy = -64.0 / 3.0;  // y = kCy + kFh / Z
    std::vector<uint32_t> tex(kTex * kTex);
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x)
            tex[size_t(y * kTex + x)] = 0xFF000000u | uint32_t(x) | (uint32_t(y) << 8);
    for (bool bReference : {false, true})
    {
        SCOPED_TRACE(bReference ? "reference" : "fast");
        Packet p;
        BeginTexturedTriangles32(tex, bReference, p);
        // Corners (X, Z): far left, far right, near left; far right, near right, near left.
        // Texel coordinates u = (X + 1) / 2, v = (4 - Z) / 3.
        const double aCorner[6][2] = {{-1, 4}, {1, 4}, {-1, 1}, {1, 4}, {1, 1}, {-1, 1}};
        for (const auto& c : aCorner)
        {
            const double x = 32.0 + kF * c[0] / c[1], y = kCy + kFh / c[1];
            const float q = float(1.0 / c[1]);
            const float u = float((c[0] + 1) / 2), v = float((4 - c[1]) / 3);
            uint32_t qBits;
            std::memcpy(&qBits, &q, 4);
            p.Ad(GS_RGBAQ, (Rgbaq(128, 128, 128, 128) & 0xFFFFFFFFu) | (uint64_t{qBits} << 32))
                .Ad(GS_ST, St(u * q, v * q))
                .Ad(GS_XYZ2, Xyz(int(std::lround(x * 16)), int(std::lround(y * 16)), 0));
        }
        p.Send();
        Gs_SetReferencePath(false);
        const auto f = ReadFrame();
        int nChecked = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const double z = kFh / (y - kCy), u = ((x - 32.0) * z / kF + 1) / 2,
                             v = (4 - z) / 3;
                if (!(u > 0.02 && u < 0.98 && v > 0.0 && v < 1.0))
                    continue;  // outside the quad or on its slanted edges
                const uint32_t px = f[size_t(y * W + x)];
                ASSERT_LE(std::abs(int(px & 0xFF) - int(u * kTex)), 1) << x << "," << y;
                ASSERT_LE(std::abs(int((px >> 8) & 0xFF) - int(v * kTex)), 1) << x << "," << y;
                ++nChecked;
            }
        EXPECT_GT(nChecked, 2000);
        EXPECT_EQ(f[size_t(32 * W + 33)] & 0xFFFF, 16u | (25u << 8));  // v 0.8, not 0.5
    }
}

// Texel coordinates that are not finite count as 0, and a Q that is not finite or is zero as 1:
// a vertex sending them draws as one sending those values, on both paths.
TEST(GsRaster, NonFiniteTexelCoordinatesDrawAsTheirStandIns)
{
    constexpr int kTex = 32;
    std::vector<uint32_t> tex(kTex * kTex);
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x)
            tex[size_t(y * kTex + x)] = 0xFF000000u | uint32_t(x * 8) | (uint32_t(y * 8) << 8);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The middle vertex's S, T and Q as sent, and as they draw.
    struct Case
    {
        const char* name;
        float s, t, q, sAs, tAs, qAs;
    };
    const Case aCase[] = {{"S infinite", inf, 0.5f, 1, 0, 0.5f, 1},
                          {"S NaN", nan, 0.5f, 1, 0, 0.5f, 1},
                          {"T minus infinite", 0.75f, -inf, 1, 0.75f, 0, 1},
                          {"S and T NaN", nan, nan, 1, 0, 0, 1},
                          {"Q NaN", 0.75f, 0.5f, nan, 0.75f, 0.5f, 1},
                          {"Q infinite", 0.75f, 0.5f, inf, 0.75f, 0.5f, 1},
                          {"Q zero", 0.75f, 0.5f, 0, 0.75f, 0.5f, 1}};
    auto draw = [&](bool bReference, float s, float t, float q)
    {
        Packet p;
        BeginTexturedTriangles32(tex, bReference, p);
        auto vertex = [&](float vs, float vt, float vq, int x, int y)
        {
            uint32_t qBits;
            std::memcpy(&qBits, &vq, 4);
            p.Ad(GS_RGBAQ, (Rgbaq(128, 128, 128, 128) & 0xFFFFFFFFu) | (uint64_t{qBits} << 32))
                .Ad(GS_ST, St(vs, vt))
                .Ad(GS_XYZ2, Xyz(x * 16, y * 16, 0));
        };
        vertex(0.125f, 0.0625f, 1, 4, 4);
        vertex(s, t, q, 60, 10);
        vertex(0.875f, 0.9375f, 1, 12, 60);
        p.Send();
        Gs_SetReferencePath(false);
        return ReadFrame();
    };
    for (bool bReference : {false, true})
        for (const Case& c : aCase)
        {
            SCOPED_TRACE(std::string(c.name) + (bReference ? ", reference" : ", fast"));
            const auto f = draw(bReference, c.s, c.t, c.q);
            const auto expected = draw(bReference, c.sAs, c.tAs, c.qAs);
            EXPECT_TRUE(f == expected);
            // (The triangle drew a gradient over the clear colour.)
            EXPECT_NE(f[size_t(12 * W + 12)], f[size_t(40 * W + 16)]);
            EXPECT_NE(f[size_t(12 * W + 12)], f[0]);
        }
}

// ---- VIF ----

std::vector<uint32_t> g_calls;
void RecordCall(Vu_eUnit, uint32_t addr, const Vif_tRegs&)
{
    g_calls.push_back(addr);
}
// Every unit-1 code slot runs RecordCall (cleared again by the next Dma_Reset).
constexpr uint32_t kRecordId = 1;
void RecordEverywhere()
{
    g_calls.clear();
    ASSERT_TRUE(Vu_RegisterProgram(kRecordId, RecordCall));
    Vu_LoadCode(VU1, 0, VU1_CODE_SLOTS, kRecordId);
}

uint32_t Comp(const Gs_tQword& q, int c)
{
    return uint32_t((c < 2 ? q.lo : q.hi) >> ((c & 1) * 32));
}

TEST(GsVif, UnpackFormatsWriteVectorUnitMemory)
{
    struct Case
    {
        uint32_t code;
        std::vector<uint32_t> data;
        uint32_t addr;
        uint32_t want[4];
    };
    const Case cases[] = {
        {Vif_Unpack(VIF_V4_32, 1, 10), {1, 2, 3, 4}, 10, {1, 2, 3, 4}},
        {Vif_Unpack(VIF_V3_32, 1, 11), {5, 6, 7}, 11, {5, 6, 7, 0xAAAA}},  // w left as it was
        {Vif_Unpack(VIF_V2_32, 1, 12), {8, 9}, 12, {8, 9, 0xAAAA, 0xAAAA}},
        {Vif_Unpack(VIF_V4_16, 1, 13),
         {0x0002FFFF, 0x80000003},
         13,
         {0xFFFFFFFF, 2, 3, 0xFFFF8000}},
        {Vif_Unpack(VIF_V4_16, 1, 14, true), {0x0002FFFF, 0x80000003}, 14, {0xFFFF, 2, 3, 0x8000}},
        {Vif_Unpack(VIF_V4_8, 1, 15), {0x7F80FF01}, 15, {1, 0xFFFFFFFF, 0xFFFFFF80, 0x7F}},
        {Vif_Unpack(VIF_S_32, 1, 16), {42}, 16, {42, 42, 42, 42}},
    };
    for (const auto& c : cases)
    {
        Vif_Reset();
        Gs_tQword* mem = Vu_Mem(VU1);
        for (uint32_t i = 0; i < VU1_MEM_QWORDS; ++i)
            mem[i] = {0x0000AAAA0000AAAAull, 0x0000AAAA0000AAAAull};
        std::vector<uint32_t> words = {Vif_Code(VIF_STCYCL, 0, 0x0101), c.code};
        words.insert(words.end(), c.data.begin(), c.data.end());
        // Split the stream inside the data to exercise resumption.
        Vif_Feed(VIF1, words.data(), 3);
        Vif_Feed(VIF1, words.data() + 3, words.size() - 3);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Comp(mem[c.addr], k), c.want[k])
                << "code " << std::hex << c.code << " comp " << k;
    }
}

// The unmasked forms take a quicker road than the masked ones; a mask of all zeros asks for the
// data everywhere, so each format, mode and cycle must leave the same memory either way,
// wrapping at the end of memory included.
TEST(GsVif, UnmaskedUnpacksWriteWhatAZeroMaskWrites)
{
    const uint32_t aFmt[] = {VIF_S_32,  VIF_S_16,  VIF_S_8,  VIF_V2_32, VIF_V2_16, VIF_V2_8,
                             VIF_V3_32, VIF_V3_16, VIF_V3_8, VIF_V4_32, VIF_V4_16, VIF_V4_8};
    const uint32_t aCycle[] = {0x0101, 0x0404, 0x0204, 0x0103};  // WL << 8 | CL
    auto unpack =
        [](uint32_t fmt, uint32_t mode, uint32_t cycle, bool usn, uint32_t addr, bool masked)
    {
        Vif_Reset();
        Gs_tQword* mem = Vu_Mem(VU1);
        for (uint32_t i = 0; i < VU1_MEM_QWORDS; ++i)
            mem[i] = {0x1111111122222222ull * (i % 7 + 1), 0x3333333344444444ull + i};
        const uint32_t num = 13;
        std::vector<uint32_t> w = {Vif_Code(VIF_STCYCL, 0, cycle),
                                   Vif_Code(VIF_STROW, 0, 0),
                                   0x100,
                                   0xFFFFFF00u,
                                   7,
                                   0x80000000u,
                                   Vif_Code(VIF_STMOD, 0, mode),
                                   Vif_Code(VIF_STMASK, 0, 0),
                                   0,
                                   Vif_Unpack(fmt, num, addr, usn, masked)};
        // Whole words of data for every output the cycle reads, bytes of both signs.
        const uint32_t cl = cycle & 0xFF, wl = cycle >> 8;
        const uint32_t nIn = wl <= cl ? num : cl * (num / wl) + std::min(num % wl, cl);
        const uint32_t bits = ((fmt >> 2) + 1) * (32u >> (fmt & 3)) * nIn;
        for (uint32_t i = 0; i < (bits + 31) / 32; ++i)
            w.push_back(0x9E3779B9u * (i + 1) ^ (i << 7));
        Vif_Feed(VIF1, w.data(), w.size());
        return std::vector<Gs_tQword>(mem, mem + VU1_MEM_QWORDS);
    };
    auto same = [](const std::vector<Gs_tQword>& a, const std::vector<Gs_tQword>& b)
    {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].lo != b[i].lo || a[i].hi != b[i].hi)
                return false;
        return true;
    };
    for (uint32_t fmt : aFmt)
        for (uint32_t mode : {0u, 1u, 2u})
            for (uint32_t cycle : aCycle)
                for (uint32_t addr : {40u, VU1_MEM_QWORDS - 5})
                    for (bool usn : {false, true})
                    {
                        const auto plain = unpack(fmt, mode, cycle, usn, addr, false);
                        EXPECT_TRUE(same(plain, unpack(fmt, mode, cycle, usn, addr, true)))
                            << "format " << fmt << " mode " << mode << " cycle " << std::hex
                            << cycle << " at " << std::dec << addr << " usn " << usn;
                        // The unpack wrote something (the data is not what memory held).
                        EXPECT_NE(plain[addr].lo, 0x1111111122222222ull * (addr % 7 + 1));
                    }
}

// Runs of vectors: each output takes its own input, the cycle spacing the outputs; components
// a format lacks keep their value.
TEST(GsVif, UnpackRunsWriteEveryVectorInCycleOrder)
{
    Vif_Reset();
    Gs_tQword* mem = Vu_Mem(VU1);
    for (uint32_t i = 0; i < VU1_MEM_QWORDS; ++i)
        mem[i] = {0x0000AAAA0000AAAAull, 0x0000AAAA0000AAAAull};
    std::vector<uint32_t> words = {Vif_Code(VIF_STCYCL, 0, 0x0204), Vif_Unpack(VIF_V3_32, 4, 0)};
    for (uint32_t v = 1; v <= 12; ++v)
        words.push_back(v);
    words.push_back(Vif_Code(VIF_STCYCL, 0, 0x0101));
    words.push_back(Vif_Unpack(VIF_V4_8, 2, 30));
    words.push_back(0x04030201);
    words.push_back(0x807F0605);
    words.push_back(Vif_Unpack(VIF_S_16, 2, 40, true));
    words.push_back(0xFFFF0007);
    Vif_Feed(VIF1, words.data(), words.size());
    const uint32_t at[4] = {0, 1, 4, 5};
    for (uint32_t k = 0; k < 4; ++k)
    {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Comp(mem[at[k]], c), k * 3 + uint32_t(c) + 1) << "vector " << k;
        EXPECT_EQ(Comp(mem[at[k]], 3), 0xAAAAu) << "vector " << k;
    }
    EXPECT_EQ(Comp(mem[2], 0), 0xAAAAu);  // skipped by the cycle
    const uint32_t want8[2][4] = {{1, 2, 3, 4}, {5, 6, 0x7F, 0xFFFFFF80}};
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(Comp(mem[30 + k], c), want8[k][c]) << "V4-8 vector " << k;
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_EQ(Comp(mem[40], c), 7u);
        EXPECT_EQ(Comp(mem[41], c), 0xFFFFu);
    }
}

TEST(GsVif, CycleModeRowMaskAndMicroprogramCall)
{
    Vif_Reset();
    Vu_Reset();
    RecordEverywhere();
    Gs_tQword* mem = Vu_Mem(VU1);
    const std::vector<uint32_t> words = {
        Vif_Code(VIF_STCYCL, 0, 0x0204),  // CL 4, WL 2: two written, two skipped
        Vif_Code(VIF_STROW, 0, 0),
        100,
        200,
        300,
        400,
        Vif_Code(VIF_STMOD, 0, 1),  // offset mode adds the row
        Vif_Unpack(VIF_S_32, 4, 0),
        1,
        2,
        3,
        4,
        Vif_Code(VIF_STMOD, 0, 0),
        Vif_Code(VIF_STMASK, 0, 0),
        0x000000E4,  // row 0: x data, y row, z col, w protected
        Vif_Code(VIF_STCOL, 0, 0),
        7,
        8,
        9,
        10,
        Vif_Code(VIF_STCYCL, 0, 0x0101),
        Vif_Unpack(VIF_V4_32, 1, 20, false, true),
        11,
        12,
        13,
        14,
        Vif_Code(VIF_MSCAL, 0, 0x30),
        Vif_Code(VIF_MSCNT, 0, 0),
    };
    Vif_Feed(VIF1, words.data(), words.size());
    EXPECT_EQ(Comp(mem[0], 0), 101u);
    EXPECT_EQ(Comp(mem[1], 3), 402u);
    EXPECT_EQ(Comp(mem[4], 0), 103u);
    EXPECT_EQ(Comp(mem[5], 1), 204u);
    EXPECT_EQ(Comp(mem[2], 0), 0u);  // skipped by the cycle
    EXPECT_EQ(Comp(mem[20], 0), 11u);
    EXPECT_EQ(Comp(mem[20], 1), 200u);
    EXPECT_EQ(Comp(mem[20], 2), 7u);
    EXPECT_EQ(Comp(mem[20], 3), 0u);
    EXPECT_EQ(g_calls, (std::vector<uint32_t>{0x30, 0x30}));  // MSCNT continues where it ran
}

TEST(GsVif, MaskedPath3WaitsForTheMask)
{
    Begin();
    const std::vector<Gs_tQword> q = {{Gif_TagLo(1, true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD},
                                      {0x1234, GS_LABEL}};
    const uint32_t mask[2] = {Vif_Code(VIF_MSKPATH3, 0, 0x8000), Vif_Code(VIF_NOP, 0, 0)};
    Vif_Feed(VIF1, mask, 2);
    Gif_Transfer(GIF_PATH3, q.data(), q.size());
    EXPECT_EQ(Gs_ReadReg(GS_LABEL), 0u);
    const uint32_t unmask = Vif_Code(VIF_MSKPATH3, 0, 0);
    Vif_Feed(VIF1, &unmask, 1);
    EXPECT_EQ(Gs_ReadReg(GS_LABEL), 0x1234u);
}

// ---- DMA chains ----

// Writes a quadword sequence at a fresh address and answers it.
uint32_t Put(const std::vector<Gs_tQword>& q)
{
    const uint32_t a = Dma_Alloc(uint32_t(q.size() * 16));
    std::memcpy(Dma_Ptr(a, uint32_t(q.size() * 16)), q.data(), q.size() * 16);
    return a;
}
// A quadword of VIF codes that calls microprogram `id` (recorded by RecordCall).
Gs_tQword Call(uint32_t id)
{
    return {Vif_Code(VIF_MSCAL, 0, id) | (uint64_t{Vif_Code(VIF_NOP, 0, 0)} << 32), 0};
}

TEST(GsDma, ChainTagsRunInOrder)
{
    Begin();
    RecordEverywhere();
    const uint32_t refData = Put({Call(3)});
    const uint32_t sub = Put({Dma_Tag(DMA_CNT, 1, 0), Call(2), Dma_Tag(DMA_RET, 0, 0)});
    const uint32_t tail = Put({Dma_Tag(DMA_END, 1, 0, Vif_Code(VIF_MSCAL, 0, 6)), Call(7)});
    const uint32_t head =
        Put({Dma_Tag(DMA_CNT, 1, 0, Vif_Code(VIF_MSCAL, 0, 0)), Call(1), Dma_Tag(DMA_CALL, 0, sub),
             Dma_Tag(DMA_REF, 1, refData), Dma_Tag(DMA_NEXT, 1, tail), Call(4)});
    EXPECT_EQ(Dma_WalkVif1(head), 7u);
    EXPECT_EQ(g_calls, (std::vector<uint32_t>{0, 1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
}

TEST(GsDma, BadChainsAreReportedAndBounded)
{
    struct Case
    {
        const char* what;
        std::vector<Gs_tQword> (*chain)(uint32_t self);
        uint32_t calls;  // microprogram calls that still happen
    };
    const Case cases[] = {
        {"tag beyond memory",
         [](uint32_t) {
             return std::vector<Gs_tQword>{Dma_Tag(DMA_NEXT, 1, 0x7FFFFFF0), Call(1)};
         },
         1},
        {"ref beyond memory",
         [](uint32_t)
         {
             return std::vector<Gs_tQword>{Dma_Tag(DMA_REF, 4, DMA_MEMORY_BYTES - 32),
                                           Dma_Tag(DMA_END, 1, 0), Call(1)};
         },
         1},
        {"unaligned ref", [](uint32_t) { return std::vector<Gs_tQword>{Dma_Tag(DMA_REFE, 1, 24)}; },
         0},
        {"cnt past the end",
         [](uint32_t) {
             return std::vector<Gs_tQword>{Dma_Tag(DMA_CNT, 0xFFFF, 0), Call(1)};
         },
         0},
        {"chain without an end",
         [](uint32_t self) {
             return std::vector<Gs_tQword>{Dma_Tag(DMA_NEXT, 1, self), Call(1)};
         },
         DMA_MAX_TAGS},
        {"calls nested too deep",
         [](uint32_t self) {
             return std::vector<Gs_tQword>{Dma_Tag(DMA_CALL, 1, self), Call(1)};
         },
         3},
    };
    for (const auto& c : cases)
    {
        Begin();
        Gs_SetQuiet(true);
        RecordEverywhere();
        // Place the chain at the very end of memory for the cnt case, elsewhere at a fresh address.
        const bool bAtEnd = std::string(c.what) == "cnt past the end";
        const uint32_t addr = bAtEnd ? DMA_MEMORY_BYTES - 32 : Dma_Alloc(64);
        const auto q = c.chain(addr);
        std::memcpy(Dma_Ptr(addr, uint32_t(q.size() * 16)), q.data(), q.size() * 16);
        Dma_WalkVif1(addr);
        EXPECT_EQ(Gs_GetStats().nErrors, 1u) << c.what;
        EXPECT_EQ(g_calls.size(), c.calls) << c.what;
        Gs_SetQuiet(false);
    }
}

TEST(GsBadInput, OutOfRangeWritesAreReportedAndSkipped)
{
    Begin();
    Gs_SetQuiet(true);
    // An image transfer whose rows run past the end of local memory.
    const uint32_t lastBlock = GS_MEM_WORDS / GS_BLOCK_WORDS - 1;
    std::vector<uint32_t> px(64 * 2, 0x11223344);
    Upload(lastBlock, 1, GS_PSMCT32, 64, 2, px.data(), px.size() * 4);
    EXPECT_EQ(Gs_GetStats().nErrors, 1u);
    // The rectangle's first 8 x 2 pixels lie in the last block; the next block would wrap.
    EXPECT_EQ(Gs_ReadPixel(lastBlock, 64, GS_PSMCT32, 7, 1), 0x11223344u);
    EXPECT_EQ(Gs_Memory()[GS_MEM_WORDS - GS_BLOCK_WORDS], 0x11223344u);
    EXPECT_EQ(Gs_Memory()[0], 0xFF000000u);  // the frame's first pixel, not overwritten by a wrap
    // Unknown register, unknown VIF code, data without a transfer.
    Gs_WriteReg(0x70, 1);
    const uint32_t bad[2] = {0x25000000, Vif_Unpack(VIF_S_32, 1, 0)};
    Vif_BeginWalk(VIF1);
    Vif_Feed(VIF1, bad, 2);
    uint8_t b[16] = {};
    Gs_TransferImage(b, 16);
    EXPECT_EQ(Gs_GetStats().nErrors, 4u);
    Gs_SetQuiet(false);
}

TEST(GsPacketManager, PreAllocationSizesTheChainBuffers)
{
    Gs_Reset();
    Dma_Reset();
    EXPECT_EQ(_rwDMAPreAlloc(4096, 1024, nullptr), 1);
    Gs_SetQuiet(true);
    EXPECT_EQ(_rwDMAOpenVIFPkt(DMA_PKT_GIF, 300), 0);  // 4,816 bytes do not fit
    EXPECT_EQ(_rwDMAOpenVIFPkt(DMA_PKT_GIF, 100), 1);
    _rwDMAClosePkt();
    EXPECT_EQ(_rwDMAPreAlloc(524288, 1024, nullptr), 0);  // too late: the buffers exist
    Gs_SetQuiet(false);
}

// Packets that fit go round the first 32 KB of the chain buffer (or the whole of a smaller
// one), so a frame's packets reuse memory still in the cache; a bigger one goes after the last
// and arrives whole.
TEST(GsPacketManager, SmallPacketsGoRoundTheWarmStartOfTheChainBuffer)
{
    for (const uint32_t bufBytes : {0u, 4096u})
    {
        Gs_Reset();
        Dma_Reset();
        if (bufBytes != 0)
        {
            ASSERT_EQ(_rwDMAPreAlloc(bufBytes, 1024, nullptr), 1);
        }
        const uint32_t warm = bufBytes != 0 ? bufBytes : 32768;
        uint32_t start = 0, last = 0;
        for (uint32_t i = 0; i < 200; ++i)
        {
            ASSERT_TRUE(_rwDMAOpenVIFPkt(DMA_PKT_GIF, 100));
            const uint32_t at = Dma_Addr(_rwDMAPktPtr) - 16;  // its DMA tag
            start = i == 0 ? at : start;
            EXPECT_GE(at, start) << bufBytes << ' ' << i;
            EXPECT_LE(at + 101 * 16, start + warm) << bufBytes << ' ' << i;
            last = std::max(last, at);
            *_rwDMAPktPtr++ = {Gif_TagLo(99, true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD};
            for (uint32_t k = 0; k < 99; ++k)
                *_rwDMAPktPtr++ = {i * 100 + k, GS_LABEL};
            _rwDMAClosePkt();
            EXPECT_EQ(Gs_ReadReg(GS_LABEL), i * 100 + 98);
        }
        EXPECT_GT(last + 2 * 101 * 16, start + warm) << "the warm part is filled";
        if (bufBytes != 0)
            continue;
        const uint32_t n = 4000;  // 64 KB
        ASSERT_TRUE(_rwDMAOpenVIFPkt(DMA_PKT_GIF, n));
        EXPECT_LT(Dma_Addr(_rwDMAPktPtr), start + warm);
        *_rwDMAPktPtr++ = {Gif_TagLo(n - 1, true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD};
        for (uint32_t i = 0; i + 1 < n; ++i)
            *_rwDMAPktPtr++ = {1000 + i, GS_LABEL};
        _rwDMAClosePkt();
        EXPECT_EQ(Gs_ReadReg(GS_LABEL), 1000 + n - 2);
    }
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
}

TEST(GsPacketManager, PacketsWrapSwapAndGuardTheirSize)
{
    Begin();
    const uint32_t swaps = Dma_GetSwapCount();
    // Enough packets to wrap a chain buffer several times; each sets LABEL.
    for (uint32_t i = 0; i < 5000; ++i)
    {
        ASSERT_TRUE(_rwDMAOpenVIFPkt(DMA_PKT_GIF, 200));
        *_rwDMAPktPtr++ = {Gif_TagLo(1, true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD};
        *_rwDMAPktPtr++ = {i, GS_LABEL};
        if (i % 100 == 0)
            _rwDMAForceBufferSwap();
    }
    _rwDMAClosePkt();
    EXPECT_EQ(Gs_ReadReg(GS_LABEL), 4999u);
    EXPECT_EQ(Dma_GetSwapCount() - swaps, 50u);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    Gs_SetQuiet(true);
    EXPECT_EQ(_rwDMAOpenVIFPkt(DMA_PKT_GIF, DMA_PKT_MAX_QWORDS + 1), 0);
    // A chain-fragment packet (no GIF flag) carries its own tags.
    ASSERT_TRUE(_rwDMAOpenVIFPkt(0, 4));
    *_rwDMAPktPtr++ = Dma_Tag(DMA_CNT, 2, 0, 0, Vif_Code(VIF_DIRECT, 0, 2));
    *_rwDMAPktPtr++ = {Gif_TagLo(1, true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD};
    *_rwDMAPktPtr++ = {77, GS_LABEL};
    _rwDMAClosePkt();
    EXPECT_EQ(Gs_ReadReg(GS_LABEL), 77u);
    EXPECT_EQ(Gs_GetStats().nErrors, 1u);
    Gs_SetQuiet(false);
}

// A GIF packet closed while VIF1 still waits for a code's data draws as its chain walked word
// by word does (the tag's codes taken as that data), not as a packet on its own; so does the
// next packet. The same chains sent as fragments carrying their own tags are the walk's.
TEST(GsPacketManager, AGifPacketAfterAnUnfinishedCodeGoesAsItsChainIsWalked)
{
    auto regsAfter = [](bool bOwnTags)
    {
        Begin();
        Gs_SetQuiet(true);
        const uint32_t pending = Vif_Code(VIF_DIRECT, 0, 1);  // one quadword, none sent yet
        Vif_BeginWalk(VIF1);
        Vif_Feed(VIF1, &pending, 1);
        std::vector<uint64_t> labels;  // after each packet
        for (const uint64_t label : {5u, 6u})
        {
            const Gs_tQword aQ[] = {{Gif_TagLo(2, true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD},
                                    {label, GS_LABEL},
                                    {label * 3, GS_SIGNAL}};
            if (bOwnTags)
            {
                EXPECT_TRUE(_rwDMAOpenVIFPkt(0, 4));
                *_rwDMAPktPtr++ = Dma_Tag(DMA_CNT, 3, 0, 0, Vif_Code(VIF_DIRECT, 0, 3));
            }
            else
                EXPECT_TRUE(_rwDMAOpenVIFPkt(DMA_PKT_GIF, 3));
            for (const Gs_tQword& q : aQ)
                *_rwDMAPktPtr++ = q;
            _rwDMAClosePkt();
            labels.push_back(Gs_ReadReg(GS_LABEL));
        }
        std::vector<uint64_t> regs = labels;
        for (uint32_t r = 0; r < GS_REG_COUNT; ++r)
            regs.push_back(Gs_ReadReg(r));
        regs.push_back(Gs_GetStats().nErrors);
        regs.push_back(Gif_IsIdle(GIF_PATH2));
        Gs_SetQuiet(false);
        return regs;
    };
    const std::vector<uint64_t> walked = regsAfter(true);
    EXPECT_EQ(regsAfter(false), walked);
    // The first packet went to the pending code (its words read as codes after it), the second
    // drew.
    EXPECT_EQ(walked[0], 0u);
    EXPECT_EQ(walked[1], 6u);
}

// ---- Display ----

std::vector<uint32_t> g_presented;
void Present(const uint32_t* p, int w, int h)
{
    g_presented.assign(p, p + w * h);
}

TEST(GsShow, PrivilegedDisplaySetupPresentAndShots)
{
    Begin(0xFF0000FF);
    Gs_SetDisplay({});
    // DISPFB2: page 0, width 1 (64), CT32; DISPLAY2: 64 x 64 (DW, DH are size - 1).
    Gs_WritePrivileged(0x90, uint64_t{1} << 9);
    Gs_WritePrivileged(0xA0, (uint64_t{63} << 32) | (uint64_t{63} << 44));
    EXPECT_EQ(Gs_GetDisplay().width, 64);
    EXPECT_EQ(Gs_GetDisplay().height, 64);

    // Inside this build's folder, so that runs from other builds never share it.
    const std::filesystem::path dir =
        std::filesystem::path(GAME_TEST_BINARY_DIR) / "test-out" / "gs_shots_test";
    std::filesystem::remove_all(dir);
    g_presented.clear();
    Gs_SetPresentCallback(Present);
    Gs_SetShotOptions(dir.c_str(), 2);
    const uint32_t n0 = Gs_ShowDisplay();
    Gs_ShowDisplay();
    Gs_ShowDisplay();
    Gs_SetPresentCallback(nullptr);
    Gs_SetShotOptions(nullptr, 0);
    ASSERT_EQ(g_presented.size(), 64u * 64u);
    EXPECT_EQ(g_presented[0], 0xFF0000FFu);
    int nFiles = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
    {
        ++nFiles;
        std::vector<uint32_t> img;
        int w = 0, h = 0;
        ASSERT_TRUE(Gs_ReadPng(e.path().c_str(), img, w, h));
        EXPECT_EQ(img, g_presented);
    }
    // Shots at the even frame counts among the three shown.
    EXPECT_EQ(nFiles, (n0 % 2 == 0) ? 2 : 1);
    std::filesystem::remove_all(dir);
}

}  // namespace

// The frame loop ends every drawn frame; one that showed nothing shows the display again, so
// shots follow the frame count.
TEST(GsShowFrames, AFrameThatShowsNothingShowsTheDisplayAgain)
{
    const uint32_t n0 = Gs_ShowDisplay();
    Gs_EndFrame();
    Gs_EndFrame();
    EXPECT_EQ(Gs_ShowDisplay(), n0 + 2);
    Gs_EndFrame();
}
