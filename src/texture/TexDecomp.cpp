// Decode templates: fixed GIF packets that expand a compressed texture's rasters into levels 0
// and 1 in the work buffer. Coordinates are 1/16 pixel (texel); every target of W x H is drawn
// around (2048, 2048) with Z 10. Sprites are at most 64 pixels wide so that drawing stays
// within synthesizer pages.

#include "src/texture/TexDecomp.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/kernel/Diag.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "src/texture/MipmapTex0.h"

using namespace Tex0;

QBT_ABSTRACT_PKT PS2TexDecomp_QBT1_128, PS2TexDecomp_QBT1_256;
QBT_ABSTRACT_PKT PS2TexDecomp_QBT2_64, PS2TexDecomp_QBT2_128, PS2TexDecomp_QBT2_256;
QBT_ABSTRACT_PKT PS2TexDecomp_QBT2A_64, PS2TexDecomp_QBT2A_128, PS2TexDecomp_QBT2A_256;
QBTP8_ABSTRACT_PKT PS2TexDecomp_QBT1P8_64, PS2TexDecomp_QBT1P8_128, PS2TexDecomp_QBT1P8_256,
    PS2TexDecomp_QBT1P8_512;
QBTP8_ABSTRACT_PKT PS2TexDecomp_QBT2P8_64, PS2TexDecomp_QBT2P8_128, PS2TexDecomp_QBT2P8_256,
    PS2TexDecomp_QBT2P8_512;

namespace
{

constexpr uint32_t kPrimSprite = 0x116;       // textured sprite, UV coordinates
constexpr uint32_t kPrimSpriteBlend = 0x156;  // the same, alpha-blended
constexpr uint64_t kZ = 10;
constexpr uint64_t kDecal = 1;
constexpr uint64_t kTest = 0x30000;         // depth test always passes
constexpr uint64_t kZbuf = 0x100000000ull;  // depth writes masked
constexpr uint64_t kAlphaBlend = 0x11;      // (Cd - Cs) x Ad + Cs
constexpr uint64_t kTex1Bilinear = 0x60;

int Log2(uint32_t v)
{
    int n = 0;
    while ((1u << n) < v)
        ++n;
    return n;
}

// Appends 64-bit words to a template packet and remembers the TEX0 positions.
struct Writer
{
    uint64_t* p;
    int n = 0;

    int Put(uint64_t v)
    {
        assert(n < PS2TEXDECOMP_MAX_PKT_WORDS && "decode template overflow");
        p[n] = v;
        return n++;
    }
    void AdTag(uint32_t nWrites, uint32_t prim = 0)
    {
        Put(Gif_TagLo(nWrites, false, prim != 0, prim, GIF_FLG_PACKED, 1));
        Put(GIF_REG_AD);
    }
    // Answers the position of the value.
    int Ad(uint32_t reg, uint64_t value)
    {
        const int at = Put(value);
        Put(reg);
        return at;
    }
    void RegTag(uint32_t nLoop, std::initializer_list<uint32_t> regs)
    {
        uint64_t hi = 0;
        int i = 0;
        for (uint32_t r : regs)
            hi |= static_cast<uint64_t>(r) << (4 * i++);
        Put(Gif_TagLo(nLoop, false, false, 0, GIF_FLG_REGLIST, static_cast<uint32_t>(regs.size())));
        Put(hi);
    }
    // REGLIST data ends on a quadword boundary.
    void Align()
    {
        if (n & 1)
            Put(0);
    }
};

// Screen origin (pixels) of a target of w x h drawn around (2048, 2048).
struct Target
{
    int ox, oy;
};
Target For(int w, int h)
{
    return {2048 - w / 2, 2048 - h / 2};
}

uint64_t Xyz(Target t, int x, int y)
{
    return static_cast<uint64_t>((t.ox + x) * 16) | static_cast<uint64_t>((t.oy + y) * 16) << 16 |
           kZ << 32;
}
uint64_t Uv(int u16, int v16)
{
    return static_cast<uint64_t>(u16 & 0x3FFF) | static_cast<uint64_t>(v16 & 0x3FFF) << 16;
}
uint64_t Frame(uint32_t wordAddr, uint32_t widthPixels, uint64_t psm, uint64_t fbmsk = 0)
{
    return (wordAddr / 2048) |
           static_cast<uint64_t>(std::max<uint32_t>(1, widthPixels / 64)) << 16 | psm << 24 |
           fbmsk << 32;
}
uint64_t XyOffset(int w, int h)
{
    const Target t = For(w, h);
    return static_cast<uint64_t>(t.ox * 16) | static_cast<uint64_t>(t.oy * 16) << 32;
}
uint64_t Scissor(int w, int h)
{
    return static_cast<uint64_t>(w - 1) << 16 | static_cast<uint64_t>(h - 1) << 48;
}
// A TEX0 value reading a raster of w x h (block pointers are patched later).
uint64_t Tex(uint64_t psm, uint32_t w, uint32_t h, uint32_t bufWidth, uint64_t cpsm = 0,
             uint64_t csa = 0, uint64_t cld = 0, uint32_t tbp = 0)
{
    return Field(tbp, TBP0, 14) | Field(std::max<uint32_t>(1, bufWidth / 64), TBW, 6) |
           Field(psm, PSM, 6) | Field(static_cast<uint64_t>(Log2(w)), TW, 4) |
           Field(static_cast<uint64_t>(Log2(h)), TH, 4) | Field(1, TCC, 1) | Field(kDecal, TFX, 2) |
           Field(cpsm, CPSM, 4) | Field(csa, CSA, 5) | Field(cld, CLD, 3);
}

// {UV, XYZ2, UV, XYZ2} sprites from texels (u0, v0)-(u1, v1) (1/16 units) over pixels
// (x0, y0)-(x1, y1) of target t, in nStrips vertical strips (0: one per 64 pixels).
void Sprite(Writer& w, Target t, int u0, int v0, int u1, int v1, int x0, int y0, int x1, int y1,
            int nStrips = 0)
{
    const int sw = x1 - x0;
    if (nStrips == 0)
        nStrips = sw <= 64 ? 1 : sw / 64;
    w.RegTag(static_cast<uint32_t>(nStrips), {GS_UV, GS_XYZ2, GS_UV, GS_XYZ2});
    for (int i = 0; i < nStrips; ++i)
    {
        w.Put(Uv(u0 + (u1 - u0) * i / nStrips, v0));
        w.Put(Xyz(t, x0 + sw * i / nStrips, y0));
        w.Put(Uv(u0 + (u1 - u0) * (i + 1) / nStrips, v1));
        w.Put(Xyz(t, x0 + sw * (i + 1) / nStrips, y1));
    }
    w.Align();
}

// Initial state for a W x H target at word address b in format f; `extra` writes follow.
// Answers the position of the extra TEX0 value (or -1).
int InitState(Writer& w, int W, int H, uint32_t b, uint64_t f, const uint64_t* pExtraTex0)
{
    const uint32_t n = 8 + (W == 512 ? 1 : 0) + (pExtraTex0 ? 1 : 0);
    w.AdTag(n, kPrimSprite);
    w.Ad(GS_FRAME_1, Frame(b, static_cast<uint32_t>(W), f));
    w.Ad(GS_TEST_1, kTest);
    w.Ad(GS_ZBUF_1, kZbuf);
    w.Ad(GS_XYOFFSET_1, XyOffset(W, H));
    w.Ad(GS_TEX1_1, 0);
    w.Ad(GS_SCISSOR_1, Scissor(W, H));
    if (W == 512)
        w.Ad(GS_CLAMP_1, 1 | 1 << 2);  // clamp both directions at the texture's 512
    w.Ad(GS_DTHE, 0);
    w.Ad(GS_TEXFLUSH, 0);
    return pExtraTex0 ? w.Ad(GS_TEX0_1, *pExtraTex0) : -1;
}

// Level 1 (W/2 x H/2) from level 0 by bilinear sampling shifted one texel: each target pixel
// averages a 2 x 2 block of level 0.
void Mip1FromMip0(Writer& w, int W, int H, uint32_t b0, uint32_t b1, uint64_t f)
{
    w.AdTag(5, kPrimSprite);
    w.Ad(GS_FRAME_1, Frame(b1, static_cast<uint32_t>(W / 2), f));
    w.Ad(GS_XYOFFSET_1, XyOffset(W / 2, H / 2));
    w.Ad(GS_TEX1_1, kTex1Bilinear);
    w.Ad(GS_TEX0_1, Tex(f, static_cast<uint32_t>(W), static_cast<uint32_t>(H), std::max(W, 64), 0,
                        0, 0, b0 / 64));
    w.Ad(GS_TEXFLUSH, 0);
    Sprite(w, For(W / 2, H / 2), 16, 16, W * 16 + 16, H * 16 + 16, 0, 0, W / 2, H / 2,
           std::min(W / 32, 8));
}

void Terminate(int16_t* list, int& n, int cap, int pos)
{
    assert(n < cap - 1);
    (void)cap;
    list[n++] = static_cast<int16_t>(pos);
    list[n] = -1;
}

struct PlainLists
{
    QBT_ABSTRACT_PKT& t;
    int nd = 0, n0 = 0, n1 = 0;
    void D(int pos)
    {
        Terminate(t.DetailTEX0Idxs, nd, 17, pos);
    }
    void C0(int pos)
    {
        Terminate(t.Color0TEX0Idxs, n0, 9, pos);
    }
    void C1(int pos)
    {
        Terminate(t.Color1TEX0Idxs, n1, 9, pos);
    }
};

void Begin(QBT_ABSTRACT_PKT& t)
{
    std::memset(&t, 0, sizeof(t));
    std::fill(std::begin(t.DetailTEX0Idxs), std::end(t.DetailTEX0Idxs), int16_t{-1});
    std::fill(std::begin(t.Color0TEX0Idxs), std::end(t.Color0TEX0Idxs), int16_t{-1});
    std::fill(std::begin(t.Color1TEX0Idxs), std::end(t.Color1TEX0Idxs), int16_t{-1});
}

// The colour steps shared by QBT1 and QBT2: the first end colour under an alpha mask, then the
// second blended by the detail alpha.
void ColourSteps(Writer& w, PlainLists& l, int W, int H, uint32_t b0, uint64_t f, uint64_t cpsm)
{
    const Target t = For(W, H);
    const uint64_t colour = Tex(PSMT8, static_cast<uint32_t>(W / 4), static_cast<uint32_t>(H / 4),
                                std::max(W / 4, 128), cpsm, 0, 1);
    w.AdTag(2);
    l.C0(w.Ad(GS_TEX0_1, colour));
    w.Ad(GS_FRAME_1, Frame(b0, static_cast<uint32_t>(W), f, 0xFF000000));
    Sprite(w, t, 0, 0, W * 4, H * 4, 0, 0, W, H);
    w.AdTag(3, kPrimSpriteBlend);
    l.C1(w.Ad(GS_TEX0_1, colour));
    w.Ad(GS_FRAME_1, Frame(b0, static_cast<uint32_t>(W), f));
    w.Ad(GS_ALPHA_1, kAlphaBlend);
    Sprite(w, t, 0, 0, W * 4, H * 4, 0, 0, W, H);
}

void Finish(QBT_ABSTRACT_PKT& t, Writer& w)
{
    w.Align();
    t.NumQuadWords = static_cast<uint32_t>(w.n / 2);
}

// The plain detail raster, W / div texels wide and W high: as an 8-bit texture its TEX0 loads
// the 256-entry 32-bit detail CLUT; as a 4-bit texture with CSA k it reads CLUT part k.
struct Detail
{
    uint32_t w, h, bw;
    Detail(int W, int div)
        : w(static_cast<uint32_t>(W / div)), h(static_cast<uint32_t>(W)),
          bw(static_cast<uint32_t>(std::max(W / div, 128)))
    {
    }
    uint64_t Clut() const
    {
        return Tex(PSMT8, w, h, bw, PSMCT32, 0, 1);
    }
    uint64_t Part(int csa) const
    {
        return Tex(PSMT4, w, h, bw, PSMCT32, static_cast<uint64_t>(csa), 0);
    }
};

// Starts a plain template with empty index lists and the initial state for a W x W level 0 in
// format f, loading the detail CLUT.
void StartPlain(QBT_ABSTRACT_PKT& t, Writer& w, PlainLists& l, const Detail& d, int W, uint32_t b0,
                uint64_t f)
{
    Begin(t);
    const uint64_t clut = d.Clut();
    l.D(InitState(w, W, W, b0, f, &clut));
}

void BuildQBT1(QBT_ABSTRACT_PKT& t, int W, uint32_t b0, uint32_t b1)
{
    Writer w{t.GifPkt};
    PlainLists l{t};
    const int H = W;
    const Detail d(W, 4);
    StartPlain(t, w, l, d, W, b0, PSMCT16S);
    // Bit k of each 4-bit detail texel becomes the alpha of strip k.
    const Target tg = For(W, H);
    w.RegTag(4, {GS_TEX0_1, GS_UV, GS_XYZ2, GS_UV, GS_XYZ2});
    for (int k = 0; k < 4; ++k)
    {
        l.D(w.Put(d.Part(k)));
        w.Put(Uv(0, 0));
        w.Put(Xyz(tg, k * W / 4, 0));
        w.Put(Uv(W / 4 * 16, H * 16));
        w.Put(Xyz(tg, (k + 1) * W / 4, H));
    }
    w.Align();
    ColourSteps(w, l, W, H, b0, PSMCT16S, PSMCT16);
    Mip1FromMip0(w, W, H, b0, b1, PSMCT16S);
    Finish(t, w);
}

void BuildQBT2(QBT_ABSTRACT_PKT& t, int W, uint32_t b0, uint32_t b1)
{
    Writer w{t.GifPkt};
    PlainLists l{t};
    const int H = W;
    const Detail d(W, 2);
    StartPlain(t, w, l, d, W, b0, PSMCT32);
    // The low (CSA 4) and high (CSA 5) 2-bit code of each 4-bit texel become alpha weights.
    const Target tg = For(W, H);
    if (W == 64)
    {
        w.RegTag(2, {GS_TEX0_1, GS_PRIM, GS_UV, GS_XYZ2, GS_UV, GS_XYZ2});
        for (int k = 0; k < 2; ++k)
        {
            l.D(w.Put(d.Part(4 + k)));
            w.Put(kPrimSprite);
            w.Put(Uv(0, 0));
            w.Put(Xyz(tg, k * 32, 0));
            w.Put(Uv(32 * 16, H * 16));
            w.Put(Xyz(tg, k * 32 + 32, H));
        }
    }
    else
    {
        w.RegTag(2, {GS_TEX0_1, GS_UV, GS_XYZ2, GS_UV, GS_XYZ2, GS_XYZ2, GS_UV, GS_XYZ2});
        const int q = W / 4;
        for (int k = 0; k < 2; ++k)
        {
            const int x0 = k * W / 2;
            l.D(w.Put(d.Part(4 + k)));
            w.Put(Uv(0, 0));
            w.Put(Xyz(tg, x0, 0));
            w.Put(Uv(q * 16, H * 16));
            w.Put(Xyz(tg, x0 + q, H));
            w.Put(Xyz(tg, x0 + q, H));  // the second sprite starts at the first one's far corner
            w.Put(Uv(2 * q * 16, 0));
            w.Put(Xyz(tg, x0 + 2 * q, 0));
        }
    }
    w.Align();
    ColourSteps(w, l, W, H, b0, PSMCT32, PSMCT16);
    Mip1FromMip0(w, W, H, b0, b1, PSMCT32);
    Finish(t, w);
}

// 32-column bands through a 32-bit scratch in the level-1 buffer, because the 2-bit weights
// need 8 bits of alpha while the result has one.
void BuildQBT2A(QBT_ABSTRACT_PKT& t, int W, uint32_t b0, uint32_t b1)
{
    Begin(t);
    Writer w{t.GifPkt};
    PlainLists l{t};
    const int H = W, N = W / 32;
    const uint64_t scratch = Frame(b1, 64, PSMCT32);
    const uint64_t scratchOffset =
        static_cast<uint64_t>(2016 * 16) | static_cast<uint64_t>((2048 - H / 2) * 16) << 32;
    const Target ts{2016, 2048 - H / 2}, tg = For(W, H);
    w.AdTag(8, kPrimSprite);
    w.Ad(GS_TEST_1, kTest);
    w.Ad(GS_ZBUF_1, kZbuf);
    w.Ad(GS_TEX1_1, 0);
    w.Ad(GS_SCISSOR_1, Scissor(W, H));
    w.Ad(GS_XYOFFSET_1, scratchOffset);
    w.Ad(GS_FRAME_1, scratch);
    w.Ad(GS_DTHE, 0);
    w.Ad(GS_TEXFLUSH, 0);
    const Detail d(W, 2);
    const uint64_t colour = Tex(PSMT8, static_cast<uint32_t>(W / 4), static_cast<uint32_t>(H / 4),
                                std::max(W / 4, 128), PSMCT16, 0, 1);
    for (int k = 0; k < N; ++k)
    {
        const int m = k % (N / 2);
        const uint32_t nSet = k == 0 ? 0 : (W > 64 ? 2 : 1);
        w.AdTag(nSet + 1);
        if (k > 0 && W > 64)
            w.Ad(GS_XYOFFSET_1, scratchOffset);
        if (k > 0)
            w.Ad(GS_FRAME_1, scratch);
        l.D(w.Ad(GS_TEX0_1, d.Clut()));
        // The band's codes become alpha weights in the scratch.
        w.RegTag(1, {GS_TEX0_1, GS_UV, GS_XYZ2, GS_UV, GS_XYZ2});
        l.D(w.Put(d.Part(k < N / 2 ? 6 : 7)));
        w.Put(Uv(32 * m * 16, 0));
        w.Put(Xyz(ts, 0, 0));
        w.Put(Uv((32 * m + 32) * 16, H * 16));
        w.Put(Xyz(ts, 32, H));
        w.Align();
        // First end colour under the alpha mask, then the second blended.
        w.AdTag(2);
        l.C0(w.Ad(GS_TEX0_1, colour));
        w.Ad(GS_FRAME_1, scratch | 0xFF000000ull << 32);
        Sprite(w, ts, 8 * k * 16, 0, (8 * k + 8) * 16, H / 4 * 16, 0, 0, 32, H);
        w.AdTag(3);
        l.C1(w.Ad(GS_TEX0_1, colour));
        w.Ad(GS_FRAME_1, scratch | 0xFF000000ull << 32);
        w.Ad(GS_ALPHA_1, kAlphaBlend);
        w.RegTag(1, {GS_PRIM, GS_UV, GS_XYZ2, GS_UV, GS_XYZ2});
        w.Put(kPrimSpriteBlend);
        w.Put(Uv(8 * k * 16, 0));
        w.Put(Xyz(ts, 0, 0));
        w.Put(Uv((8 * k + 8) * 16, H / 4 * 16));
        w.Put(Xyz(ts, 32, H));
        w.Align();
        // The band 1:1 into level 0.
        w.AdTag(4);
        w.Ad(GS_FRAME_1, Frame(b0, static_cast<uint32_t>(W), PSMCT16S));
        w.Ad(GS_XYOFFSET_1, XyOffset(W, H));
        w.Ad(GS_TEX0_1, Tex(PSMCT32, 32, static_cast<uint32_t>(H), 64, 0, 0, 0, b1 / 64));
        w.Ad(GS_TEXFLUSH, 0);
        w.RegTag(1, {GS_PRIM, GS_UV, GS_XYZ2, GS_UV, GS_XYZ2});
        w.Put(kPrimSprite);
        w.Put(Uv(0, 0));
        w.Put(Xyz(tg, 32 * k, 0));
        w.Put(Uv(32 * 16, H * 16));
        w.Put(Xyz(tg, 32 * k + 32, H));
        w.Align();
    }
    Mip1FromMip0(w, W, H, b0, b1, PSMCT16S);
    Finish(t, w);
}

// One W x H image of 8-bit indexes, written as W/2 x H/2 pixels of 32 bits: the pair's base
// index into every byte, then the detail codes into the low 1 or 2 bits of each byte.
void BuildP8(QBTP8_ABSTRACT_PKT& t, int W, uint32_t b0, bool bQbt1)
{
    std::memset(&t, 0, sizeof(t));
    Writer w{t.GifPkt};
    const int w2 = W / 2, h2 = W / 2;
    const Target tg = For(w2, h2);
    // The initial state carries the colour step's TEX0 as its extra write.
    w.AdTag(9, kPrimSprite);
    w.Ad(GS_TEST_1, kTest);
    w.Ad(GS_ZBUF_1, kZbuf);
    w.Ad(GS_TEX1_1, 0);
    w.Ad(GS_XYOFFSET_1, XyOffset(w2, h2));
    w.Ad(GS_SCISSOR_1, Scissor(w2, h2));
    w.Ad(GS_FRAME_1, Frame(b0, static_cast<uint32_t>(w2), PSMCT32));
    w.Ad(GS_DTHE, 0);
    w.Ad(GS_TEXFLUSH, 0);
    t.ColorTEX0Idxs[0] = static_cast<int16_t>(
        w.Ad(GS_TEX0_1, Tex(PSMCT32, static_cast<uint32_t>(W / 8), static_cast<uint32_t>(W / 4),
                            std::max(W / 8, 64))));
    t.ColorTEX0Idxs[1] = -1;
    Sprite(w, tg, 0, 0, W / 8 * 16, W / 4 * 16, 0, 0, w2, h2);
    w.AdTag(2);
    t.DetailTEX0Idxs[0] = static_cast<int16_t>(
        w.Ad(GS_TEX0_1, Tex(bQbt1 ? PSMT4 : PSMT8, static_cast<uint32_t>(w2),
                            static_cast<uint32_t>(h2), std::max(w2, 128), PSMCT32, 0, 1)));
    t.DetailTEX0Idxs[1] = -1;
    w.Ad(GS_FRAME_1,
         Frame(b0, static_cast<uint32_t>(w2), PSMCT32, bQbt1 ? 0xFEFEFEFE : 0xFCFCFCFC));
    Sprite(w, tg, 0, 0, w2 * 16, h2 * 16, 0, 0, w2, h2);
    w.AdTag(1);
    w.Ad(GS_TEXFLUSH, 0);
    t.NumQuadWords = static_cast<uint32_t>(w.n / 2);
}

uint64_t Tbp(const RwRaster* r)
{
    return Get(RasterTex0(r), TBP0, 14);
}

void PatchPlain(QBT_ABSTRACT_PKT& t, const RwTexture* pTexture, const _ZUDTextureExt* ext)
{
    const uint64_t P = Tbp(ext->pPaletteRaster), D = Tbp(ext->pDetailRaster);
    const uint64_t C =
        Tbp((ext->flags & ZUDTEX_COLOR) ? ext->pColorRaster : RwTextureGetRaster(pTexture));
    auto patch = [&t](const int16_t* list, uint64_t tbp, uint64_t cbp)
    {
        for (; *list >= 0; ++list)
            t.GifPkt[*list] = Set(Set(t.GifPkt[*list], TBP0, 14, tbp), CBP, 14, cbp);
    };
    patch(t.DetailTEX0Idxs, D, P + 8);
    patch(t.Color0TEX0Idxs, C, P);
    patch(t.Color1TEX0Idxs, C, P + 2);
}

void PatchP8(QBTP8_ABSTRACT_PKT& t, const _ZUDTextureExt* ext)
{
    const uint64_t S = Tbp(ext->pSwizzledColorRaster), D = Tbp(ext->pDetailRaster);
    const uint64_t DC = Get(RasterTex0(ext->pDetailRaster), CBP, 14);
    for (const int16_t* p = t.ColorTEX0Idxs; *p >= 0; ++p)
        t.GifPkt[*p] = Set(t.GifPkt[*p], TBP0, 14, S);
    for (const int16_t* p = t.DetailTEX0Idxs; *p >= 0; ++p)
        t.GifPkt[*p] = Set(Set(t.GifPkt[*p], TBP0, 14, D), CBP, 14, DC);
}

// Patched packet of the texture: words and quadword count; null without a template.
const uint64_t* Patched(RwTexture* pTexture, uint32_t& nQuadWords)
{
    _ZUDTextureExt* ext = ZUDTextureGetExtension(pTexture);
    if (ext == nullptr || ext->format == 0)
        return nullptr;
    if (ext->pSwizzledColorRaster != nullptr)
    {
        QBTP8_ABSTRACT_PKT* t = PS2TexDecomp_GetQBTP8Template(ext);
        if (t == nullptr)
            return nullptr;
        PatchP8(*t, ext);
        nQuadWords = t->NumQuadWords;
        return t->GifPkt;
    }
    QBT_ABSTRACT_PKT* t = PS2TexDecomp_GetQBTTemplate(ext);
    if (t == nullptr)
        return nullptr;
    PatchPlain(*t, pTexture, ext);
    nQuadWords = t->NumQuadWords;
    return t->GifPkt;
}

}  // namespace

// The packets are the building blocks above, step by step, and decode exactly what the CPU
// reference decodes. Their lengths are not the console's storage figures: by its own steps QBT1
// needs 53 and 69 quadwords at widths 128 and 256 (figures: room for 52 and 65), QBT2 51 and 67
// at 128 and 256 (50 and 63), QBT2A 146 and 278 at 128 and 256 (145 and 276), and the P8
// templates at 512, with four strips per sprite, 33 (31); QBT2 64 (41, room for 42) and QBT2A 64
// (79, room for 81) are shorter. The console's exact packets cannot be rebuilt from the steps,
// so the lengths stand as the steps give them; the batch slot is sized by them (TexUpload.h).
void _PS2TexDecomp_InitDecompPackets(uint32_t destBaseAddr, uint32_t mip1BaseAddr)
{
    BuildQBT1(PS2TexDecomp_QBT1_128, 128, destBaseAddr, mip1BaseAddr);
    BuildQBT1(PS2TexDecomp_QBT1_256, 256, destBaseAddr, mip1BaseAddr);
    BuildQBT2(PS2TexDecomp_QBT2_64, 64, destBaseAddr, mip1BaseAddr);
    BuildQBT2(PS2TexDecomp_QBT2_128, 128, destBaseAddr, mip1BaseAddr);
    BuildQBT2(PS2TexDecomp_QBT2_256, 256, destBaseAddr, mip1BaseAddr);
    BuildQBT2A(PS2TexDecomp_QBT2A_64, 64, destBaseAddr, mip1BaseAddr);
    BuildQBT2A(PS2TexDecomp_QBT2A_128, 128, destBaseAddr, mip1BaseAddr);
    BuildQBT2A(PS2TexDecomp_QBT2A_256, 256, destBaseAddr, mip1BaseAddr);
    QBTP8_ABSTRACT_PKT* p1[4] = {&PS2TexDecomp_QBT1P8_64, &PS2TexDecomp_QBT1P8_128,
                                 &PS2TexDecomp_QBT1P8_256, &PS2TexDecomp_QBT1P8_512};
    QBTP8_ABSTRACT_PKT* p2[4] = {&PS2TexDecomp_QBT2P8_64, &PS2TexDecomp_QBT2P8_128,
                                 &PS2TexDecomp_QBT2P8_256, &PS2TexDecomp_QBT2P8_512};
    for (int i = 0; i < 4; ++i)
    {
        BuildP8(*p1[i], 64 << i, destBaseAddr, true);
        BuildP8(*p2[i], 64 << i, destBaseAddr, false);
    }
}

QBT_ABSTRACT_PKT* PS2TexDecomp_GetQBTTemplate(_ZUDTextureExt* pTexExt)
{
    if (pTexExt->pDecompPacketTemplate != nullptr)
        return static_cast<QBT_ABSTRACT_PKT*>(const_cast<void*>(pTexExt->pDecompPacketTemplate));
    const RwUInt32 w = pTexExt->width;
    QBT_ABSTRACT_PKT* t = nullptr;
    switch (pTexExt->format & 0x0FFF0001)
    {
    case 0x60001:
        t = w == 64    ? &PS2TexDecomp_QBT2A_64
            : w == 128 ? &PS2TexDecomp_QBT2A_128
            : w == 256 ? &PS2TexDecomp_QBT2A_256
                       : nullptr;
        break;
    case 0x50000:
        t = w == 128 ? &PS2TexDecomp_QBT1_128 : w == 256 ? &PS2TexDecomp_QBT1_256 : nullptr;
        break;
    case 0x60000:
        t = w == 64    ? &PS2TexDecomp_QBT2_64
            : w == 128 ? &PS2TexDecomp_QBT2_128
            : w == 256 ? &PS2TexDecomp_QBT2_256
                       : nullptr;
        break;
    default: break;
    }
    pTexExt->pDecompPacketTemplate = t;
    return t;
}

QBTP8_ABSTRACT_PKT* PS2TexDecomp_GetQBTP8Template(_ZUDTextureExt* pTexExt)
{
    if (pTexExt->pDecompPacketTemplate != nullptr)
        return static_cast<QBTP8_ABSTRACT_PKT*>(const_cast<void*>(pTexExt->pDecompPacketTemplate));
    const bool b1 = (pTexExt->format & 0x0FFF0000) == 0x50000;
    QBTP8_ABSTRACT_PKT* t = nullptr;
    switch (pTexExt->width)
    {
    case 64: t = b1 ? &PS2TexDecomp_QBT1P8_64 : &PS2TexDecomp_QBT2P8_64; break;
    case 128: t = b1 ? &PS2TexDecomp_QBT1P8_128 : &PS2TexDecomp_QBT2P8_128; break;
    case 256: t = b1 ? &PS2TexDecomp_QBT1P8_256 : &PS2TexDecomp_QBT2P8_256; break;
    case 512: t = b1 ? &PS2TexDecomp_QBT1P8_512 : &PS2TexDecomp_QBT2P8_512; break;
    default: break;
    }
    pTexExt->pDecompPacketTemplate = t;
    return t;
}

int PS2TexDecomp_BuildDecodePacket(RwTexture* pTexture, uint64_t* pOutDecompPacket,
                                   int maxQuadWords)
{
    uint32_t n = 0;
    const uint64_t* p = Patched(pTexture, n);
    if (p == nullptr || maxQuadWords < 0 || n > static_cast<uint32_t>(maxQuadWords))
        return 0;
    std::memcpy(pOutDecompPacket, p, n * 16);
    return static_cast<int>(n);
}

void PS2TexDecomp_UploadDecodePackets_NoOpen(RwTexture* pTexture, int /*maxLOD*/)
{
    uint32_t n = 0;
    const uint64_t* p = Patched(pTexture, n);
    if (p == nullptr)
        return;
    if (Dma_PktRoom() < n)
    {
        DIAG("decode packet refused: no open DMA packet with room for %u quadwords", n);
        return;
    }
    for (uint32_t i = 0; i < n; ++i)
        *_rwDMAPktPtr++ = {p[2 * i], p[2 * i + 1]};
}

namespace
{

// Registers a decode reads without setting them first: its result depends on them as on its
// rasters. (Its sprites are decal-textured, so the vertex colour is not among them; it sets
// frame, depth, test, filter, dither and scissor itself, and blends only after setting ALPHA.)
constexpr uint32_t kDecodeInputRegs[] = {
    GS_CLAMP_1, GS_TEXA, GS_FBA_1,  GS_PABE,    GS_COLCLAMP,  GS_TEXCLUT,   GS_PRMODECONT,
    GS_PRMODE,  GS_DIMX, GS_FOGCOL, GS_SCANMSK, GS_MIPTBP1_1, GS_MIPTBP2_1,
};
constexpr size_t kDecodeInputs = std::size(kDecodeInputRegs);
// What a put-back loads: the registers a decode writes and those it reads. The others (the
// second context, vertex colour and texture coordinates, ...) keep their present values, as a
// drawn decode would leave them.
constexpr uint32_t kDecodeLoadRegs[] = {
    GS_FRAME_1,    GS_ZBUF_1,    GS_TEST_1,  GS_ALPHA_1,   GS_TEX0_1,    GS_TEX1_1,     GS_CLAMP_1,
    GS_XYOFFSET_1, GS_SCISSOR_1, GS_DTHE,    GS_TEXA,      GS_TEXFLUSH,  GS_PRIM,       GS_UV,
    GS_XYZ2,       GS_FBA_1,     GS_PABE,    GS_COLCLAMP,  GS_TEXCLUT,   GS_PRMODECONT, GS_PRMODE,
    GS_DIMX,       GS_FOGCOL,    GS_SCANMSK, GS_MIPTBP1_1, GS_MIPTBP2_1,
};

// A decode as it was drawn: what it read (packet, registers, the serial before it, after which
// none of its rasters may have been written) and what it left (the runs of work-buffer blocks
// it wrote with their words, the drawing state).
struct DecodeRecord
{
    const RwTexture* pTexture = nullptr;
    std::vector<uint64_t> packet;
    uint64_t aInput[kDecodeInputs] = {};
    uint64_t serialBefore = 0;
    std::vector<std::pair<uint32_t, uint32_t>> runs;  // first block, blocks
    std::vector<uint32_t> words;
    std::vector<uint8_t> state;
    // Write serial once the buffer held this decode's result (drawn or put back).
    uint64_t serialHeld = 0;
};
constexpr int kDecodeRecords = 4;
DecodeRecord _aRecord[kDecodeRecords];
int _nextRecord = 0;
// The record whose result the work buffer held last.
const DecodeRecord* _pHeld = nullptr;

void ReadInputs(uint64_t* p)
{
    for (size_t i = 0; i < kDecodeInputs; ++i)
        p[i] = Gs_ReadReg(kDecodeInputRegs[i]);
}

// The raster's blocks have not been written since the serial (false when it is not resident).
bool RasterIntact(const RwRaster* r, uint64_t serial)
{
    if (r == nullptr)
        return true;
    if (!RpSkyTexCacheRasterIsResident(r) || r->sky.cacheSize == 0)
        return false;
    const uint32_t first = static_cast<uint32_t>(Get(RasterTex0(r), TBP0, 14));
    const uint32_t n = (r->sky.cacheSize + GS_BLOCK_WORDS * 4 - 1) / (GS_BLOCK_WORDS * 4);
    return !Gs_BlocksWrittenSince(first, first + n - 1, serial);
}

bool SourcesIntact(RwTexture* pTexture, const _ZUDTextureExt* ext, uint64_t serial)
{
    return RasterIntact(RwTextureGetRaster(pTexture), serial) &&
           RasterIntact(ext->pDetailRaster, serial) && RasterIntact(ext->pPaletteRaster, serial) &&
           RasterIntact(ext->pColorRaster, serial) &&
           RasterIntact(ext->pSwizzledColorRaster, serial);
}

// The work buffer's blocks (the area reserved for it).
uint32_t BufferFirstBlock()
{
    return _PS2TexDecomp_BufferStart / GS_BLOCK_WORDS;
}
uint32_t BufferLastBlock()
{
    return (_PS2TexDecomp_BufferStart + _PS2TexDecomp_ReservedWords) / GS_BLOCK_WORDS - 1;
}

// Keeps what the decode just drawn (since `before`) wrote and left; no record when it wrote
// outside the work buffer.
void Record(RwTexture* pTexture, const uint64_t* p, uint32_t n, const uint64_t* aInput,
            uint64_t before)
{
    const uint32_t first = BufferFirstBlock(), last = BufferLastBlock();
    constexpr uint32_t kBlocks = GS_MEM_WORDS / GS_BLOCK_WORDS;
    if ((first > 0 && Gs_BlocksWrittenSince(0, first - 1, before)) ||
        (last + 1 < kBlocks && Gs_BlocksWrittenSince(last + 1, kBlocks - 1, before)))
        return;
    DecodeRecord& r = _aRecord[_nextRecord];
    _nextRecord = (_nextRecord + 1) % kDecodeRecords;
    if (_pHeld == &r)
        _pHeld = nullptr;
    r.pTexture = pTexture;
    r.packet.assign(p, p + 2 * size_t{n});
    std::copy(aInput, aInput + kDecodeInputs, r.aInput);
    r.serialBefore = before;
    r.runs.clear();
    r.words.clear();
    const uint32_t* mem = Gs_Memory();
    for (uint32_t b = first; b <= last;)
    {
        if (!Gs_BlocksWrittenSince(b, b, before))
        {
            ++b;
            continue;
        }
        uint32_t e = b + 1;
        while (e <= last && Gs_BlocksWrittenSince(e, e, before))
            ++e;
        r.runs.emplace_back(b, e - b);
        r.words.insert(r.words.end(), mem + size_t{b} * GS_BLOCK_WORDS,
                       mem + size_t{e} * GS_BLOCK_WORDS);
        b = e;
    }
    r.state.resize(Gs_DrawStateBytes());
    Gs_SaveDrawState(r.state.data());
    r.serialHeld = Gs_WriteSerial();
    _pHeld = &r;
}

// Puts back the record's result: its words (unless the buffer still holds them: nothing has
// written it since) and its drawing state.
void PutBack(DecodeRecord& r)
{
    const uint32_t first = BufferFirstBlock(), last = BufferLastBlock();
    if (_pHeld != &r || Gs_BlocksWrittenSince(first, last, r.serialHeld))
    {
        uint32_t* mem = Gs_Memory();
        size_t at = 0;
        for (const auto& [b, nBlocks] : r.runs)
        {
            const size_t nWords = size_t{nBlocks} * GS_BLOCK_WORDS;
            std::memcpy(mem + size_t{b} * GS_BLOCK_WORDS, r.words.data() + at, nWords * 4);
            Gs_TouchMemory(b * GS_BLOCK_WORDS, static_cast<uint32_t>(nWords));
            at += nWords;
        }
        r.serialHeld = Gs_WriteSerial();
    }
    Gs_LoadDrawState(r.state.data(), kDecodeLoadRegs, std::size(kDecodeLoadRegs));
    _pHeld = &r;
}

// The kit's blend register as it stands (a pipeline may have set its own, as the lightmap pass
// does; usually source alpha over inverse source alpha, 0x44).
uint64_t KitAlpha()
{
    intptr_t v = 0x44;
    RpSkyRenderStateGet(rpSKYRENDERSTATEALPHA_1, &v);
    return static_cast<uint64_t>(v);
}

uint64_t CameraScissor()
{
    const RwCamera* cam = RwCameraGetCurrentCamera();
    const RwRaster* r = cam != nullptr ? RwCameraGetRaster(cam) : nullptr;
    if (r == nullptr)
        return skyScissor_1;
    const uint64_t x0 = static_cast<uint64_t>(r->nOffsetX), y0 = static_cast<uint64_t>(r->nOffsetY);
    return x0 | (x0 + static_cast<uint64_t>(r->width) - 1) << 16 | y0 << 32 |
           (y0 + static_cast<uint64_t>(r->height) - 1) << 48;
}

// Writes the restore packet; bBufferForm orders it as the buffer form does.
void RestorePacket(uint64_t* p, bool bAlpha, bool bBufferForm)
{
    Writer w{p};
    w.Put(Gif_TagLo(11, true, false, 0, GIF_FLG_PACKED, 1));
    w.Put(GIF_REG_AD);
    w.Ad(GS_FRAME_1, skyFrame_1);
    w.Ad(GS_ZBUF_1, skyZbuf_1);
    w.Ad(GS_ALPHA_1, KitAlpha());
    w.Ad(GS_TEST_1, skyTest_1);
    w.Ad(GS_CLAMP_1, skyClamp_1);
    w.Ad(GS_XYOFFSET_1, skyXyoffset_1);
    w.Ad(GS_SCISSOR_1, CameraScissor());
    w.Ad(GS_TEX1_1, kTex1Bilinear);
    if (bBufferForm)
        w.Ad(GS_DTHE, 1);
    // Alpha bit 0 reads as opaque (0x80), 1 as transparent.
    if (bAlpha)
        w.Ad(GS_TEXA, 0x80);
    else
        w.Ad(GS_DUMMY, 0);
    if (bBufferForm)
        w.Ad(GS_DUMMY, 0);
    else
    {
        w.Ad(GS_DTHE, 1);
        w.Ad(GS_TEXFLUSH, 0);
    }
}

}  // namespace

void PS2TexDecomp_Decode(RwTexture* pTexture)
{
    uint32_t n = 0;
    const uint64_t* p = Patched(pTexture, n);
    if (p == nullptr || n == 0)
        return;
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(pTexture);
    uint64_t aInput[kDecodeInputs];
    ReadInputs(aInput);
    for (DecodeRecord& r : _aRecord)
        if (r.pTexture == pTexture && r.packet.size() == 2 * size_t{n} &&
            std::equal(r.packet.begin(), r.packet.end(), p) &&
            std::equal(aInput, aInput + kDecodeInputs, r.aInput) &&
            SourcesIntact(pTexture, ext, r.serialBefore))
        {
            PutBack(r);
            return;
        }
    if (!_rwDMAOpenVIFPkt(DMA_PKT_GIF, n))
        return;
    const uint64_t before = Gs_WriteSerial();
    for (uint32_t i = 0; i < n; ++i)
        *_rwDMAPktPtr++ = {p[2 * i], p[2 * i + 1]};
    _rwDMAClosePkt();
    // Sent and drawn: the serial has moved past `before` only by this decode's writes.
    Record(pTexture, p, n, aInput, before);
}

void PS2TexDecomp_ForgetDecodes()
{
    for (DecodeRecord& r : _aRecord)
        r = DecodeRecord{};
    _nextRecord = 0;
    _pHeld = nullptr;
}

void PS2TexDecomp_SetRenderState(const _ZUDTextureExt* pTexExt)
{
    if (Dma_PktRoom() < PS2TEXDECOMP_RENDERSTATE_QWORDS)
    {
        DIAG("restore packet refused: no open DMA packet with room for %d quadwords",
             PS2TEXDECOMP_RENDERSTATE_QWORDS);
        return;
    }
    const bool bAlpha =
        pTexExt != nullptr && pTexExt->format != 0 && (pTexExt->flags & ZUDTEX_ALPHA);
    uint64_t p[2 * PS2TEXDECOMP_RENDERSTATE_QWORDS];
    RestorePacket(p, bAlpha, false);
    for (int i = 0; i < PS2TEXDECOMP_RENDERSTATE_QWORDS; ++i)
        *_rwDMAPktPtr++ = {p[2 * i], p[2 * i + 1]};
}

int PS2TexDecomp_BuildRenderStatePacket(uint64_t* pPacket, int bCompressedAlpha)
{
    RestorePacket(pPacket, bCompressedAlpha != 0, true);
    return PS2TEXDECOMP_RENDERSTATE_QWORDS;
}
