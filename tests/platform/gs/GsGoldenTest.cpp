// Golden images of each feature group of the rasteriser (64 x 64, compared exactly).
// GS_UPDATE_GOLDEN=1 rewrites the images under tests/platform/gs/golden/.
#include "tests/platform/gs/GsTestUtil.h"

#include <gtest/gtest.h>

#include <functional>

using namespace gstest;

namespace
{

// Takes whole pixel positions and scales them by 16 into the 12.4 fixed-point format of XYZ2. The
// colour goes first because the XYZ2 write is what completes a vertex, using whatever RGBAQ holds
// at that moment. PRIM is left to the caller, so a triangle type must already be set.
void Tri(Packet& p, const uint64_t (&c)[3], const int (&xy)[6], uint32_t z = 0)
{
    for (int i = 0; i < 3; ++i)
        p.Ad(GS_RGBAQ, c[i]).Ad(GS_XYZ2, Xyz(xy[2 * i] * 16, xy[2 * i + 1] * 16, z));
}

// One RGBAQ write serves both corners, since the register keeps its value from one vertex to the
// next. The second XYZ2 completes the rectangle, which covers x0 to x1 - 1 and y0 to y1 - 1 when
// the window offset is zero.
void Sprite(Packet& p, uint64_t rgba, int x0, int y0, int x1, int y1, uint32_t z = 0)
{
    p.Ad(GS_RGBAQ, rgba)
        .Ad(GS_XYZ2, Xyz(x0 * 16, y0 * 16, z))
        .Ad(GS_XYZ2, Xyz(x1 * 16, y1 * 16, z));
}

// Sprite with UV coordinates in texels.
void UvSprite(Packet& p, uint64_t rgba, int x0, int y0, int x1, int y1, float u0, float v0,
              float u1, float v1)
{
    // UV holds sixteenths of a texel, so 16 texels become 256 and anything finer than 1/16 is cut
    // off. The coordinates must not be negative, because they are converted to unsigned. Each UV
    // write has to precede its XYZ2, and PRIM must select UV rather than STQ addressing.
    p.Ad(GS_RGBAQ, rgba)
        .Ad(GS_UV, Uv(uint32_t(u0 * 16), uint32_t(v0 * 16)))
        .Ad(GS_XYZ2, Xyz(x0 * 16, y0 * 16, 0))
        .Ad(GS_UV, Uv(uint32_t(u1 * 16), uint32_t(v1 * 16)))
        .Ad(GS_XYZ2, Xyz(x1 * 16, y1 * 16, 0));
}

// Background of vertical stripes so that blending and alpha show.
void Stripes(Packet& p)
{
    // PRIM stays on an untextured, unblended sprite afterwards, so callers set their own PRIM
    // before drawing on top. Stripe 3, for example, spans x 24 to 31 with red 200, green 40 + 75 =
    // 115 and blue 40, so neighbouring stripes differ strongly in red and blue.
    p.Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false));
    for (int i = 0; i < 8; ++i)
        Sprite(p, Rgbaq(i & 1 ? 200 : 40, 40 + i * 25, i & 1 ? 40 : 180, 0x80), i * 8, 0, i * 8 + 8,
               64);
}

// Calls fn for each texel and stores row by row, so texel (3, 2) lands at index 35. The parameter
// is a plain function pointer, which means only lambdas without captures can be passed.
std::vector<uint32_t> Tex16(uint32_t (*fn)(int, int))
{
    std::vector<uint32_t> t(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t[size_t(y * 16 + x)] = fn(x, y);
    return t;
}

// Draws the standard two primitives of a texture-format image: a decal UV sprite on the left
// and a modulated STQ triangle on the right.
void TexturedPair(Packet& p, uint64_t tex0Decal, uint64_t tex0Mod, bool blend)
{
    // Filtering is nearest and both axes clamp, so coordinates that reach the far edge stay on the
    // last texel. The ALPHA setting mixes by source alpha, (Cs - Cd) As + Cd, and matters only
    // when blend is true.
    p.Ad(GS_TEX1_1, Tex1(true, 0, false, 0))
        .Ad(GS_CLAMP_1, Clamp(1, 1))
        .Ad(GS_ALPHA_1, Alpha(0, 1, 0, 1, 0))
        .Ad(GS_TEX0_1, tex0Decal)
        .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, blend, true));
    UvSprite(p, Rgbaq(128, 128, 128, 128), 0, 0, 32, 64, 0, 0, 16, 16);
    // TEX0 is replaced only after the sprite is complete, so a palette load requested by tex0Decal
    // has already happened when tex0Mod is used. The palette scenes depend on this order.
    p.Ad(GS_TEX0_1, tex0Mod).Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, true, true, blend));
    // Modulation multiplies by the vertex colour and shifts right by 7, so 128 leaves a channel
    // unchanged. A red texel value of 100 becomes 100 * 255 >> 7 = 199 at this corner. ST is
    // normalised: S = 1 is the full texture width, whatever its size.
    p.Ad(GS_RGBAQ, Rgbaq(255, 128, 128, 128)).Ad(GS_ST, St(0, 0)).Ad(GS_XYZ2, Xyz(32 * 16, 0, 0));
    p.Ad(GS_RGBAQ, Rgbaq(128, 255, 128, 128))
        .Ad(GS_ST, St(1, 0))
        .Ad(GS_XYZ2, Xyz(64 * 16, 16 * 16, 0));
    p.Ad(GS_RGBAQ, Rgbaq(128, 128, 40, 128))
        .Ad(GS_ST, St(0.5f, 1))
        .Ad(GS_XYZ2, Xyz(36 * 16, 64 * 16, 0));
}

// Exchanges bits 3 and 4 and keeps the other six bits of the low byte, so 8 becomes 16, 16 becomes
// 8, and 24 stays 24. This is the order in which a 256-entry palette is laid out in its 16 x 16
// rectangle. Applying it twice gives back the input.
uint32_t Swizzle8(uint32_t p)
{
    return (p & 0xE7) | ((p & 0x08) << 1) | ((p & 0x10) >> 1);
}

// The name serves twice, as the key of the golden image and as the suffix of the test name. It
// must therefore be unique and use only letters, digits and underscores, as GoogleTest requires.
struct Scene
{
    const char* name;
    std::function<void()> draw;
};

// Each scene calls Begin before it uploads or sends anything, and builds its own Packet, so no
// scene counts on drawing done by an earlier one. Registers set within a scene do persist until
// written again, which is why many draws below rely on settings made several lines earlier.
const Scene kScenes[] = {
    {"flat_triangles",
     []
     {
         Begin(0xFF202020);
         Packet p;
         p.Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, false, false, false));
         // Flat shading takes the last vertex's colour; the second triangle winds the other way.
         Tri(p, {Rgbaq(0, 0, 0, 0x80), Rgbaq(0, 0, 0, 0x80), Rgbaq(230, 40, 40, 0x80)},
             {4, 4, 60, 10, 20, 40});
         // The first two colours are black so that a rasteriser taking the flat colour from the
         // wrong vertex would give a black triangle.
         Tri(p, {Rgbaq(0, 0, 0, 0x80), Rgbaq(0, 0, 0, 0x80), Rgbaq(40, 230, 40, 0x80)},
             {10, 60, 60, 30, 40, 62});
         Tri(p, {Rgbaq(0, 0, 0, 0x80), Rgbaq(0, 0, 0, 0x80), Rgbaq(60, 60, 240, 0x80)},
             {2, 30, 30, 20, 14, 58});
         // Sub-pixel vertices: a thin sliver.
         p.Ad(GS_RGBAQ, Rgbaq(250, 250, 0, 0x80))
             .Ad(GS_XYZ2, Xyz(40 * 16 + 7, 36 * 16 + 3, 0))
             .Ad(GS_XYZ2, Xyz(63 * 16 + 9, 44 * 16 + 12, 0))
             .Ad(GS_XYZ2, Xyz(41 * 16 + 2, 39 * 16 + 5, 0));
         p.Send();
     }},
    {"gouraud_strip",
     []
     {
         Begin();
         Packet p;
         p.Ad(GS_PRIM, Prim(GS_PRIM_TRISTRIP, true, false, false));
         const int xy[] = {2, 8, 10, 56, 22, 4, 34, 60, 46, 10, 62, 50};
         const uint64_t c[] = {Rgbaq(255, 0, 0, 0x80),   Rgbaq(0, 255, 0, 0x80),
                               Rgbaq(0, 0, 255, 0x80),   Rgbaq(255, 255, 0, 0x80),
                               Rgbaq(0, 255, 255, 0x80), Rgbaq(255, 255, 255, 0x80)};
         // In a strip the first two vertices draw nothing and each later one forms a triangle with
         // the two before it, so these six vertices give four triangles. Neighbouring triangles
         // share an edge, where a gap or a jump in colour would show.
         for (int i = 0; i < 6; ++i)
             p.Ad(GS_RGBAQ, c[i]).Ad(GS_XYZ2, Xyz(xy[2 * i] * 16, xy[2 * i + 1] * 16, 0));
         p.Send();
     }},
    {"sprites_scissor_offset",
     []
     {
         Begin(0xFF303030);
         Packet p;
         // Window origin at pixel (-4, -2) of the 12.4 space: XYOFFSET moves everything by (+4, +2).
         p.Ad(GS_XYOFFSET_1, uint64_t{(2048 - 4) * 16} | (uint64_t{(2048 - 2) * 16} << 32))
             .Ad(GS_SCISSOR_1, Scissor(6, 57, 3, 60))
             .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false));
         // Adding 2048 keeps negative positions representable in the unsigned coordinate space.
         // Subtracting the window origin of (2044, 2046) then puts x0 = -10 at frame column -6,
         // which the scissor has to cut.
         auto s = [&](uint64_t c, int x0, int y0, int x1, int y1)
         {
             p.Ad(GS_RGBAQ, c)
                 .Ad(GS_XYZ2, Xyz((2048 + x0) * 16, (2048 + y0) * 16, 0))
                 .Ad(GS_XYZ2, Xyz((2048 + x1) * 16, (2048 + y1) * 16, 0));
         };
         s(Rgbaq(200, 60, 60, 0x80), -10, -10, 30, 30);
         // After the offset the corners are (64, 52) and (24, 22). They must be sorted before
         // filling, and the scissor then trims the right side to column 57.
         s(Rgbaq(60, 200, 60, 0x80), 60, 50, 20, 20);  // corners given in reverse order
         // Lands at x 44 to 73 and y 2 to 13, so the scissor removes its top row and everything
         // right of column 57.
         s(Rgbaq(60, 60, 200, 0x80), 40, 0, 70, 12);
         p.Send();
     }},
    {"z_test",
     []
     {
         Begin();
         Packet p;
         p.Ad(GS_TEST_1, Test(false, 1, 0, 0, false, false, true, 2))  // GEQUAL, larger is nearer
             .Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, false, false, false));
         Tri(p, {0, 0, Rgbaq(220, 40, 40, 0x80)}, {4, 4, 50, 8, 20, 50}, 1000);
         // Drawn later but farther away: 500 fails GEQUAL where the first triangle stored 1000, so
         // the red one stays visible in the overlap.
         Tri(p, {0, 0, Rgbaq(40, 40, 220, 0x80)}, {14, 20, 62, 24, 40, 62}, 500);
         // Z write masked: drawn, leaves Z alone; the next sprite at 1500 still wins there.
         p.Ad(GS_ZBUF_1, Zbuf(ZBP, 0, true)).Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false));
         Sprite(p, Rgbaq(40, 220, 40, 0x80), 8, 30, 40, 60, 2000);
         p.Ad(GS_ZBUF_1, Zbuf(ZBP, 0, false));
         // Passes against the stored 1000 and 500. If the masked sprite had written its 2000, this
         // one would fail in their overlap, x 24 to 39 and y 40 to 55, and green would remain
         // there.
         Sprite(p, Rgbaq(220, 220, 40, 0x80), 24, 40, 56, 56, 1500);
         // ALWAYS draws over everything.
         p.Ad(GS_TEST_1, Test(false, 1, 0, 0, false, false, true, 1));
         Sprite(p, Rgbaq(200, 200, 200, 0x80), 50, 2, 62, 14, 0);
         p.Send();
     }},
    {"tex_ct32",
     []
     {
         Begin();
         const auto t = Tex16([](int x, int y) { return Texel16(x, y); });
         Upload(TBP, 1, GS_PSMCT32, 16, 16, t.data(), t.size() * 4);
         Packet p;
         // The two TEX0 values differ only in the last argument, the texture function: 1 is decal
         // and 0 is modulate.
         TexturedPair(p, Tex0(TBP, 1, GS_PSMCT32, 4, 4, true, 1),
                      Tex0(TBP, 1, GS_PSMCT32, 4, 4, true, 0), false);
         p.Send();
     }},
    {"tex_ct24_texa",
     []
     {
         Begin();
         Packet s;
         Stripes(s);
         s.Send();
         std::vector<uint8_t> t;
         for (int y = 0; y < 16; ++y)
             for (int x = 0; x < 16; ++x)
             {
                 const uint32_t c =
                     ((x + y) % 5 == 0) ? 0 : Texel16(x, y);  // black texels: alpha 0 with AEM
                 // CT24 data is packed at three bytes per texel, red first, with no padding byte.
                 // The upload is therefore 16 * 16 * 3 = 768 bytes.
                 t.push_back(uint8_t(c));
                 t.push_back(uint8_t(c >> 8));
                 t.push_back(uint8_t(c >> 16));
             }
         Upload(TBP, 1, GS_PSMCT24, 16, 16, t.data(), t.size());
         Packet p;
         // CT24 has no alpha of its own, so it comes from TA0 = 0x60, and bit 15 turns on AEM. As
         // 0x80 stands for 1.0 in blending, coloured texels cover the stripes by 96 / 128 = 75
         // percent, while black ones let them through untouched.
         p.Ad(GS_TEXA, 0x60 | (1 << 15) | (uint64_t{0x80} << 32));
         TexturedPair(p, Tex0(TBP, 1, GS_PSMCT24, 4, 4, true, 1),
                      Tex0(TBP, 1, GS_PSMCT24, 4, 4, true, 0), true);
         p.Send();
     }},
    {"tex_ct16_texa",
     []
     {
         Begin();
         Packet s;
         Stripes(s);
         s.Send();
         std::vector<uint16_t> t;
         for (int y = 0; y < 16; ++y)
             for (int x = 0; x < 16; ++x)
             {
                 const uint32_t c = Texel16(x, y);
                 // Each channel loses its low three bits before it moves to its 5-bit field: green
                 // 200 becomes 25, then 25 << 5 = 800. Bit 15 is set in the upper eight rows only,
                 // so the two halves of the texture pick different TEXA alphas.
                 const uint16_t v =
                     uint16_t(((c & 0xFF) >> 3) | (((c >> 8) & 0xFF) >> 3 << 5) |
                              (((c >> 16) & 0xFF) >> 3 << 10) | ((y < 8) ? 0x8000 : 0));
                 t.push_back(v);
             }
         Upload(TBP, 1, GS_PSMCT16, 16, 16, t.data(), t.size() * 2);
         Packet p;
         // AEM is off here, so a black texel would keep its TEXA alpha. Rows 0 to 7 get 0x80 and
         // hide the stripes, while rows 8 to 15 get 0x30 and mix in 48 / 128 = 37.5 percent of the
         // texture.
         p.Ad(GS_TEXA, 0x30 | (uint64_t{0x80} << 32));  // TA0 for bit 15 clear, TA1 for set
         TexturedPair(p, Tex0(TBP, 1, GS_PSMCT16, 4, 4, true, 1),
                      Tex0(TBP, 1, GS_PSMCT16, 4, 4, true, 0), true);
         p.Send();
     }},
    {"tex_t8_clut32",
     []
     {
         Begin();
         std::vector<uint8_t> idx;
         for (int y = 0; y < 16; ++y)
             for (int x = 0; x < 16; ++x)
                 idx.push_back(uint8_t(y * 16 + x));
         // The texel at (x, y) holds index y * 16 + x, so each of the 256 palette entries is used
         // exactly once and any entry read from the wrong place shows up in the image.
         Upload(TBP, 1, GS_PSMT8, 16, 16, idx.data(), idx.size());
         // Palette entry i = a colour wheel; stored at rectangle position Swizzle8(i).
         std::vector<uint32_t> pal(256);
         for (uint32_t i = 0; i < 256; ++i)
         {
             const uint32_t c = ((i * 7) & 0xFF) | (((255 - i) & 0xFF) << 8) |
                                (((i * 3) & 0xFF) << 16) | (0x80u << 24);
             // Storing through Swizzle8 cancels the reordering done by the palette load, so index
             // i looks up colour i. Entry 8 is written at position 16, for example. With a plain
             // pal[i] the colours of indices 8 to 15 and 16 to 23 would trade places, and likewise
             // in each later group of 32.
             pal[Swizzle8(i)] = c;
         }
         const uint32_t cbp = TBP + 64;
         Upload(cbp, 1, GS_PSMCT32, 16, 16, pal.data(), pal.size() * 4);
         Packet p;
         // Only the decal TEX0 has a final argument of 1, which loads the palette into the CLUT.
         // The modulate one passes 0 and draws from what is already loaded, so the sprite has to
         // come first.
         TexturedPair(p, Tex0(TBP, 1, GS_PSMT8, 4, 4, true, 1, cbp, GS_PSMCT32, 0, 1),
                      Tex0(TBP, 1, GS_PSMT8, 4, 4, true, 0, cbp, GS_PSMCT32, 0, 0), false);
         p.Send();
     }},
    {"tex_t4_clut16",
     []
     {
         Begin();
         std::vector<uint8_t> idx;
         for (int y = 0; y < 16; ++y)
             for (int x = 0; x < 16; x += 2)
                 idx.push_back(uint8_t(((x + y) & 15) | ((((x + 1) * y / 4) & 15) << 4)));
         Upload(TBP, 1, GS_PSMT4, 16, 16, idx.data(), idx.size());
         // Two 16-entry CT16 palettes loaded into CLUT slots 0 and 1 (CSA), then both used
         // without another load.
         std::vector<uint16_t> palA(16), palB(16);
         for (int i = 0; i < 16; ++i)
         {
             // With i at most 15, i * 2 stays within 0 to 30 and 31 - i * 2 within 1 to 31, so
             // neither overflows its 5-bit field or goes negative. Palette A runs from red to blue
             // and palette B from green to red, which makes a mixed-up slot easy to see.
             palA[size_t(i)] = uint16_t(0x8000 | (31 - i * 2) | (4 << 5) | ((i * 2) << 10));
             palB[size_t(i)] = uint16_t(0x8000 | (i * 2) | ((31 - i * 2) << 5) | (20 << 10));
         }
         const uint32_t cbpA = TBP + 64, cbpB = TBP + 68;
         Upload(cbpA, 1, GS_PSMCT16, 8, 2, palA.data(), palA.size() * 2);
         Upload(cbpB, 1, GS_PSMCT16, 8, 2, palB.data(), palB.size() * 2);
         Packet p;
         p.Ad(GS_TEXA, 0x80 | (uint64_t{0x80} << 32));
         // Written only for its side effect: the palette load happens on the TEX0 write itself,
         // without a draw. The next write replaces the register value at once, but slot 0 stays
         // filled. Dropping this line would leave the sprite without its palette.
         p.Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMT4, 4, 4, true, 1, cbpA, GS_PSMCT16, 0, 1));
         p.Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMT4, 4, 4, true, 1, cbpB, GS_PSMCT16, 1, 1));
         // Both values ask for no load, so their palette base of 0 is not read. The sprite looks
         // up slot 0 and the triangle slot 1, which works only if loading slot 1 left slot 0
         // intact.
         TexturedPair(p, Tex0(TBP, 1, GS_PSMT4, 4, 4, true, 1, 0, GS_PSMCT16, 0, 0),
                      Tex0(TBP, 1, GS_PSMT4, 4, 4, true, 0, 0, GS_PSMCT16, 1, 0), false);
         p.Send();
     }},
    {"modulate_decal_tcc",
     []
     {
         Begin();
         Packet s;
         Stripes(s);
         s.Send();
         // Alpha grows with the column from 0 to 240, so a row that uses texture alpha fades from
         // left to right, while a row that uses the vertex alpha has even coverage.
         std::vector<uint32_t> t = Tex16(
             [](int x, int y) { return (Texel16(x, y) & 0xFFFFFF) | (uint32_t(x * 16) << 24); });
         Upload(TBP, 1, GS_PSMCT32, 16, 16, t.data(), t.size() * 4);
         Packet p;
         p.Ad(GS_TEX1_1, Tex1(true, 0, false, 0))
             .Ad(GS_CLAMP_1, Clamp(1, 1))
             .Ad(GS_ALPHA_1, Alpha(0, 1, 0, 1, 0));
         // Under modulation this halves red, keeps green and nearly doubles blue. Decal ignores
         // these colours, but takes the alpha of 0x60 when TCC is off.
         const uint64_t c = Rgbaq(64, 128, 255, 0x60);
         struct
         {
             uint32_t tfx;
             bool tcc;
             // With modulate and TCC on, alpha is the product: column 8 gives 128 * 96 >> 7 = 96.
             // With TCC off it is 0x60 throughout. Decal with TCC on uses the texel's alpha as it
             // is, so column 0 is fully transparent.
             int y;
         } rows[] = {{0, true, 0}, {0, false, 16}, {1, true, 32}, {1, false, 48}};
         for (const auto& r : rows)
         {
             p.Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 4, 4, r.tcc, r.tfx))
                 .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, true, true));
             UvSprite(p, c, 0, r.y, 64, r.y + 16, 0, 0, 16, 16);
         }
         p.Send();
     }},
    {"bilinear",
     []
     {
         Begin();
         const uint32_t t[16] = {0x800000FF, 0x8000FF00, 0x80FF0000, 0x80FFFFFF,
                                 0x80000000, 0x8000FFFF, 0x80FF00FF, 0x80FFFF00,
                                 0x80808080, 0x80204060, 0x80604020, 0x80FF8040,
                                 0x804080FF, 0x8080FF40, 0x80FF4080, 0x80102030};
         Upload(TBP, 1, GS_PSMCT32, 4, 4, t, sizeof(t));
         Packet p;
         p.Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 2, 2, true, 1)).Ad(GS_CLAMP_1, Clamp(1, 1));
         // Turns on linear filtering for both magnification and minification. Four texels spread
         // over 64 x 32 pixels give 16 steps across and 8 down between texel centres, enough to
         // show errors in the weights.
         p.Ad(GS_TEX1_1, Tex1(true, 0, true, 1))
             .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, false, true));
         UvSprite(p, Rgbaq(128, 128, 128, 128), 0, 0, 64, 32, 0, 0, 4, 4);
         // Repeats the same mapping with nearest filtering, so the lower half shows hard texel
         // blocks to compare with the smooth half above. TEX0, CLAMP and PRIM carry over.
         p.Ad(GS_TEX1_1, Tex1(true, 0, false, 0));
         UvSprite(p, Rgbaq(128, 128, 128, 128), 0, 32, 64, 64, 0, 0, 4, 4);
         p.Send();
     }},
    {"wrap_modes",
     []
     {
         Begin();
         const auto t = Tex16([](int x, int y) { return Texel16(x, y); });
         Upload(TBP, 1, GS_PSMCT32, 16, 16, t.data(), t.size() * 4);
         Packet p;
         p.Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 4, 4, true, 1))
             .Ad(GS_TEX1_1, Tex1(true, 0, false, 0));
         p.Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, false, true));
         // Repeat and clamp over texels 8-40; region clamp (4-11, 2-9) and region repeat
         // (u & 7 | 8, v & 3 | 4) over texels 0-16.
         struct
         {
             uint64_t clamp;
             int x, y;
             float uv0, uv1;
         } q[] = {{Clamp(0, 0), 0, 0, 8, 40},
                  {Clamp(1, 1), 32, 0, 8, 40},
                  {Clamp(2, 2, 4, 11, 2, 9), 0, 32, 0, 16},
                  {Clamp(3, 3, 7, 8, 3, 4), 32, 32, 0, 16}};
         // Texel 20 reads column 4 under repeat and column 15 under clamp. Region clamp turns 2
         // into 4 and 14 into 11. Region repeat maps u = 3 to (3 & 7) | 8 = 11 and v = 9 to (9 &
         // 3) | 4 = 5, so the last two Clamp pairs are masks and fixed bits, not limits.
         for (const auto& c : q)
         {
             p.Ad(GS_CLAMP_1, c.clamp);
             UvSprite(p, Rgbaq(128, 128, 128, 128), c.x, c.y, c.x + 32, c.y + 32, c.uv0, c.uv0,
                      c.uv1, c.uv1);
         }
         p.Send();
     }},
    {"mipmap",
     []
     {
         Begin();
         // Levels 0-2 of a 16 x 16 texture in three flat colours, level k at its own base.
         const uint32_t colours[3] = {0x800000FF, 0x8000FF00, 0x80FF0000};
         for (int k = 0; k < 3; ++k)
         {
             const int n = 16 >> k;
             std::vector<uint32_t> t(size_t(n * n), colours[k]);
             // One white texel marks the origin of each level. It shows texel size and wrapping,
             // which a flat colour would hide.
             t[0] = 0x80FFFFFF;
             // The levels sit 32 blocks apart. These bases and the width of 1 must agree with
             // MIPTBP1 below, which tells the rasteriser where levels 1 and 2 are.
             Upload(TBP + 32 * uint32_t(k), 1, GS_PSMCT32, n, n, t.data(), t.size() * 4);
         }
         Packet p;
         p.Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 4, 4, true, 1))
             .Ad(GS_CLAMP_1, Clamp(0, 0))
             .Ad(GS_MIPTBP1_1, uint64_t{TBP + 32} | (uint64_t{1} << 14) |
                                   (uint64_t{TBP + 64} << 20) | (uint64_t{1} << 34))
             .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, false, true));
         // K = 0, 1, 2 with nearest-mipmap-nearest; K = 0.5 with linear-mipmap-linear.
         const int ks[4] = {0, 16, 32, 8};
         for (int i = 0; i < 4; ++i)
         {
             // K is in sixteenths, so 16 means level 1. With the first argument true the level
             // comes from K alone, not from the size on screen. The last quadrant, with K = 8,
             // mixes levels 0 and 1 equally, so it is an even blend of red and green.
             p.Ad(GS_TEX1_1, Tex1(true, 2, false, i < 3 ? 2 : 5, ks[i]));
             // UV is given in level 0 texels and reduced for the smaller levels. Going to 32 on a
             // 16-texel texture repeats it twice along each axis, so every quadrant shows the
             // white marker four times.
             UvSprite(p, Rgbaq(128, 128, 128, 128), (i % 2) * 32, (i / 2) * 32, (i % 2) * 32 + 32,
                      (i / 2) * 32 + 32, 0, 0, 32, 32);
         }
         p.Send();
     }},
    {"blend_settings",
     []
     {
         Begin();
         Packet p;
         Stripes(p);
         p.Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, true, false, true));
         struct
         {
             uint64_t alpha;
             int y;
         } rows[] = {
             {Alpha(0, 1, 0, 1, 0), 0},      // (Cs - Cd) As + Cd
             {Alpha(0, 2, 0, 1, 0), 13},     // Cs As + Cd (additive)
             {Alpha(0, 1, 2, 1, 0x40), 26},  // (Cs - Cd) FIX + Cd
             {Alpha(1, 2, 2, 2, 0x60), 39},  // Cd FIX: only the destination, scaled
             {Alpha(1, 0, 2, 2, 0x80), 52},  // Cd - Cs
         };
         // Each band is 12 pixels high and starts 13 below the previous one, leaving a line of
         // bare stripes between them. Two triangles share the diagonal from top right to bottom
         // left, and their common vertices repeat the same colours so that no seam appears.
         for (const auto& r : rows)
         {
             p.Ad(GS_ALPHA_1, r.alpha);
             p.Ad(GS_RGBAQ, Rgbaq(255, 255, 255, 0x00)).Ad(GS_XYZ2, Xyz(0, r.y * 16, 0));
             p.Ad(GS_RGBAQ, Rgbaq(255, 255, 255, 0x80)).Ad(GS_XYZ2, Xyz(64 * 16, r.y * 16, 0));
             p.Ad(GS_RGBAQ, Rgbaq(80, 160, 240, 0x40)).Ad(GS_XYZ2, Xyz(0, (r.y + 12) * 16, 0));
             p.Ad(GS_RGBAQ, Rgbaq(255, 255, 255, 0x80)).Ad(GS_XYZ2, Xyz(64 * 16, r.y * 16, 0));
             p.Ad(GS_RGBAQ, Rgbaq(80, 160, 240, 0x40)).Ad(GS_XYZ2, Xyz(0, (r.y + 12) * 16, 0));
             // An alpha of 0xFF counts as 255 / 128, almost 2.0, so the bands that scale by source
             // alpha also cover factors above one near this corner.
             p.Ad(GS_RGBAQ, Rgbaq(240, 80, 40, 0xFF)).Ad(GS_XYZ2, Xyz(64 * 16, (r.y + 12) * 16, 0));
         }
         // PABE: pixels whose source alpha lacks bit 7 are not blended.
         p.Ad(GS_PABE, 1)
             .Ad(GS_ALPHA_1, Alpha(0, 2, 2, 1, 0x80))
             .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, true));
         // The two alphas lie on either side of bit 7. Here the blend is skipped and plain (100,
         // 0, 0) is stored. The blend factor is FIX, so alpha plays no other part in the result.
         Sprite(p, Rgbaq(100, 0, 0, 0x7F), 0, 60, 32, 64);
         // Bit 7 is set, so the source is added to the stripes: a red value of 40 becomes 140, and
         // green and blue stay as they were.
         Sprite(p, Rgbaq(100, 0, 0, 0x80), 32, 60, 64, 64);
         p.Send();
     }},
    {"alpha_tests",
     []
     {
         Begin(0x00101010);  // frame alpha 0: destination alpha bit clear everywhere
         Packet p;
         p.Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, true, false, false));
         // Draws a 12-pixel band whose alpha rises from 0 at the left to 0xFF at the right, so an
         // alpha threshold appears as a vertical edge: 0x80 near x = 32 and 0x40 near x = 16. The
         // depth of 100 lets a later draw reveal whether the band wrote Z.
         auto band = [&](uint64_t test, int y)
         {
             p.Ad(GS_TEST_1, test);
             p.Ad(GS_RGBAQ, Rgbaq(250, 200, 40, 0x00)).Ad(GS_XYZ2, Xyz(0, y * 16, 100));
             p.Ad(GS_RGBAQ, Rgbaq(250, 200, 40, 0xFF)).Ad(GS_XYZ2, Xyz(64 * 16, y * 16, 100));
             p.Ad(GS_RGBAQ, Rgbaq(250, 200, 40, 0x00)).Ad(GS_XYZ2, Xyz(0, (y + 12) * 16, 100));
             p.Ad(GS_RGBAQ, Rgbaq(250, 200, 40, 0xFF)).Ad(GS_XYZ2, Xyz(64 * 16, y * 16, 100));
             p.Ad(GS_RGBAQ, Rgbaq(250, 200, 40, 0x00)).Ad(GS_XYZ2, Xyz(0, (y + 12) * 16, 100));
             p.Ad(GS_RGBAQ, Rgbaq(250, 200, 40, 0xFF))
                 .Ad(GS_XYZ2, Xyz(64 * 16, (y + 12) * 16, 100));
         };
         band(Test(true, 6, 0x80, 0, false, false, true, 1), 0);   // GREATER 0x80, KEEP
         band(Test(true, 5, 0x40, 0, false, false, true, 1), 13);  // GEQUAL 0x40, KEEP
         // NEVER with FB_ONLY: the colour lands, Z stays 0 ...
         band(Test(true, 0, 0, 1, false, false, true, 1), 26);
         // ... so a far sprite with GEQUAL still covers that band's right half.
         p.Ad(GS_TEST_1, Test(false, 1, 0, 0, false, false, true, 2))
             .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false));
         // Depth 1 passes only where Z is still 0. Had the band stored its 100, this sprite would
         // be rejected there.
         Sprite(p, Rgbaq(40, 80, 220, 0x80), 40, 24, 64, 40, 1);
         // FBA sets alpha bit 7 of what the sprite writes; DATE with DATM 1 then draws only there.
         p.Ad(GS_FBA_1, 1).Ad(GS_TEST_1, Test(false, 1, 0, 0, false, false, true, 1));
         // The source alpha is 0, so bit 7 in the frame can come only from FBA. Without it the
         // next sprite would find nothing to draw on.
         Sprite(p, Rgbaq(40, 200, 40, 0x00), 8, 42, 24, 64, 0);
         p.Ad(GS_FBA_1, 0).Ad(GS_TEST_1, Test(false, 1, 0, 0, true, true, true, 1));
         // Spans the full width, but only x 8 to 23 carry the alpha bit in these rows, so a 16 x 8
         // block is what remains.
         Sprite(p, Rgbaq(220, 40, 220, 0x80), 0, 50, 64, 58, 0);
         p.Send();
     }},
    {"context2",
     []
     {
         Begin();
         Packet p;
         // Context 2: same frame, its own offset, scissor, test and blend.
         p.Ad(GS_FRAME_2, Frame(FBP, 1, GS_PSMCT32))
             .Ad(GS_ZBUF_2, Zbuf(ZBP, 0, true))
             .Ad(GS_XYOFFSET_2, uint64_t{(2048 - 32) * 16} | (uint64_t{(2048 - 32) * 16} << 32))
             .Ad(GS_SCISSOR_2, Scissor(16, 47, 16, 47))
             .Ad(GS_TEST_2, Test(false, 1, 0, 0, false, false, true, 1))
             .Ad(GS_ALPHA_2, Alpha(0, 2, 2, 1, 0x80));
         p.Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false, false, 0));
         Sprite(p, Rgbaq(200, 40, 40, 0x80), 0, 0, 40, 40);
         // The last argument selects context 2. Its offset places the vertices at (2, 2), (62, 22)
         // and (27, 62), and its scissor keeps just the middle 32 x 32 pixels. The blend is
         // additive, so red from the first sprite shows through where they overlap.
         p.Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, true, false, true, false, 1));
         p.Ad(GS_RGBAQ, Rgbaq(0, 0, 250, 0x80))
             .Ad(GS_XYZ2, Xyz((2048 - 30) * 16, (2048 - 30) * 16, 0));
         p.Ad(GS_RGBAQ, Rgbaq(0, 250, 0, 0x80))
             .Ad(GS_XYZ2, Xyz((2048 + 30) * 16, (2048 - 10) * 16, 0));
         p.Ad(GS_RGBAQ, Rgbaq(0, 0, 250, 0x80))
             .Ad(GS_XYZ2, Xyz((2048 - 5) * 16, (2048 + 30) * 16, 0));
         // Context 1 is untouched by the context 2 settings.
         p.Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false, false, 0));
         // Lies wholly outside context 2's scissor of 16 to 47, so it would vanish if that scissor
         // were applied to context 1.
         Sprite(p, Rgbaq(220, 220, 220, 0x80), 56, 56, 64, 64);
         p.Send();
     }},
    {"render_to_texture",
     []
     {
         Begin();
         // Texture bases count 256-byte blocks and frame bases count 8192-byte pages, hence the
         // 32. The texture must start on a page boundary, because the division drops any
         // remainder.
         const uint32_t texPage = TBP / 32;  // the texture's base as a frame page
         Packet p;
         auto drawTexture = [&](uint32_t corner)
         {
             p.Ad(GS_FRAME_1, Frame(texPage, 1, GS_PSMCT32))
                 .Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, false, false));
             Sprite(p, Rgbaq(20, 20, 60, 0x80), 0, 0, 32, 32);
             p.Ad(GS_PRIM, Prim(GS_PRIM_TRIANGLE, true, false, false));
             p.Ad(GS_RGBAQ, corner).Ad(GS_XYZ2, Xyz(2 * 16, 2 * 16, 0));
             p.Ad(GS_RGBAQ, Rgbaq(0, 255, 0, 0x80)).Ad(GS_XYZ2, Xyz(30 * 16, 8 * 16, 0));
             p.Ad(GS_RGBAQ, Rgbaq(0, 0, 255, 0x80)).Ad(GS_XYZ2, Xyz(12 * 16, 30 * 16, 0));
             // Points drawing back at the visible frame, otherwise the textured sprites would land
             // in the texture itself. PRIM is still an untextured triangle here, so callers must
             // set it again.
             p.Ad(GS_FRAME_1, Frame(FBP, 1, GS_PSMCT32));
         };
         p.Ad(GS_TEX0_1, Tex0(TBP, 1, GS_PSMCT32, 5, 5, true, 1))
             .Ad(GS_TEX1_1, Tex1(true, 0, true, 1))
             .Ad(GS_CLAMP_1, Clamp(1, 1));
         drawTexture(Rgbaq(255, 0, 0, 0x80));
         p.Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, false, true));
         UvSprite(p, Rgbaq(128, 128, 128, 128), 0, 0, 64, 32, 0, 0, 32, 32);
         // Drawing into the texture again must be seen by the next use.
         drawTexture(Rgbaq(255, 255, 255, 0x80));
         p.Ad(GS_PRIM, Prim(GS_PRIM_SPRITE, false, true, false, true));
         // TEX0 is not written again between the two uses, so a rasteriser that caches texels has
         // to notice the frame writes by itself. Stale data would show a red corner in this lower
         // half instead of a white one.
         UvSprite(p, Rgbaq(128, 128, 128, 128), 0, 32, 64, 64, 0, 0, 32, 32);
         p.Send();
     }},
    {"frame16_dither",
     []
     {
         Begin();
         Packet p;
         p.Ad(GS_FRAME_1, Frame(FBP, 1, GS_PSMCT16))
             .Ad(GS_DTHE, 1)
             .Ad(GS_DIMX, 0x1326'0415'2637'0415ull)  // any 3-bit signed pattern
             .Ad(GS_PRIM, Prim(GS_PRIM_TRISTRIP, true, false, false));
         // The strip covers the whole 64 x 64 frame, so no pixel keeps its contents from before
         // the switch to 16 bits. A 5-bit step equals 8 colour units, so a ramp of 60 would show
         // coarse bands that dithering breaks up.
         p.Ad(GS_RGBAQ, Rgbaq(0, 0, 0, 0x80)).Ad(GS_XYZ2, Xyz(0, 0, 0));
         p.Ad(GS_RGBAQ, Rgbaq(0, 60, 0, 0x80)).Ad(GS_XYZ2, Xyz(0, 64 * 16, 0));
         p.Ad(GS_RGBAQ, Rgbaq(60, 0, 60, 0x80)).Ad(GS_XYZ2, Xyz(64 * 16, 0, 0));
         p.Ad(GS_RGBAQ, Rgbaq(255, 255, 255, 0x80)).Ad(GS_XYZ2, Xyz(64 * 16, 64 * 16, 0));
         p.Send();
         // The display has to be told about the new format as well: read as CT32, each word would
         // merge two 16-bit pixels.
         Gs_SetDisplay({FBP, 1, GS_PSMCT16, 0, 0, W, H});
     }},
};

// Holds no state; it exists to bind the suite to Scene as its parameter type.
class GsGolden : public ::testing::TestWithParam<Scene>
{
};

// The error count is checked as well as the image, because a rejected register write might not
// change any pixel. Both are EXPECT checks, so the image is still compared after an error is
// counted. An empty string from CheckGolden means success, and any other text appears in the
// failure output.
TEST_P(GsGolden, MatchesGoldenImage)
{
    GetParam().draw();
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    EXPECT_EQ(CheckGolden(GetParam().name), "");
}

// Uses the scene name instead of an index, giving names such as
// Features/GsGolden.MatchesGoldenImage/z_test. A filter for one scene thus keeps working when
// entries are added or moved.
INSTANTIATE_TEST_SUITE_P(Features, GsGolden, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& i)
                         { return std::string(i.param.name); });

}  // namespace
