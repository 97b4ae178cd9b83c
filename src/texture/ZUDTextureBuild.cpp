// Building a texture from a BTC image: the detail, colour, palette and swizzled colour rasters
// the synthesizer decodes from, and the texture's own raster holding the low mip chain.

#include <algorithm>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/texture/Btc.h"
#include "src/texture/ZUDTexture.h"
#include "src/texture/ZUDTextureLayout.h"
#include "platform/kernel/LittleEndian.h"

namespace
{

// Turns a BTC image into a kit texture whose extension record holds the rasters the decoder works
// from. ZUDTexture_CreateTexture opens and checks the image, derives the parameters in a Build,
// and runs its Make steps, which read those parameters and fill one raster each. The central
// choice is the p8 scheme, which changes the layout of the detail, palette and swizzled rasters.
// The rasters belong to the Build until the texture exists and then pass to the texture and its
// record; a failure before that destroys them. This counter is the state that lasts between
// builds.
RwUInt32 _counter = 0;  // serial number of the next compressed texture

// One palette colour in the units of its source: 8-bit channels from a 32-bit palette, 5, 6 and 5
// bits from a 16-bit one. The two forms must not be mixed, so the conversions below take the
// source width along with the colour.
struct Rgba
{
    int r, g, b, a;
};

Rgba _Entry(const uint8_t* pal, int bpp, int i)
{
    if (bpp == 32)
        return {pal[4 * i], pal[4 * i + 1], pal[4 * i + 2], pal[4 * i + 3]};
    // Little-endian 16-bit entry with red in the top five bits: 0xF800 gives r 31, g 0, b 0. Alpha
    // is left 0 because the conversions make such colours opaque themselves.
    const int c = pal[2 * i] | (pal[2 * i + 1] << 8);
    return {(c >> 11) & 0x1F, (c >> 5) & 0x3F, c & 0x1F, 0};
}

// Red goes to the low bits and alpha to bit 15. A 32-bit source keeps the top bit of its alpha, so
// (255, 128, 0, 200) becomes 0x821F; a 16-bit source loses the lowest green bit and is always
// opaque.
RwUInt16 _To1555(Rgba c, int bpp)
{
    if (bpp == 32)
        return static_cast<RwUInt16>((c.r >> 3) | ((c.g >> 3) << 5) | ((c.b >> 3) << 10) |
                                     ((c.a & 0x80) ? 0x8000 : 0));
    return static_cast<RwUInt16>(c.r | ((c.g >> 1) << 5) | (c.b << 10) | 0x8000);
}

// Alpha is brought from 0..255 to the GS range where 0x80 is opaque: 255 becomes 128 and 0 stays
// 0. Five-bit channels are widened by a plain shift, so 31 becomes 248 and not 255, as
// ZUDTexture_DecodeReference expects.
RwUInt32 _To8888(Rgba c, int bpp)
{
    if (bpp == 32)
        return static_cast<RwUInt32>(c.r | (c.g << 8) | (c.b << 16) | (((c.a + 1) / 2) << 24));
    return static_cast<RwUInt32>((c.r << 3) | ((c.g >> 1) << 11) | ((c.b << 3) << 16) |
                                 (0x80u << 24));
}

// Fixed CLUT tables (0xAABBGGRR).
RwUInt32 DefaultDetailBTC1(int row, int i)
{
    return ((i >> row) & 1) ? 0x80808080u : 0x80000000u;
}
// The steps are 0, 1/3, 2/3 and 1 of 0x80, rounded down.
RwUInt32 DefaultDetailBTC2(int i)
{
    static const RwUInt32 k[4] = {0x80000000u, 0x802A2A2Au, 0x80555555u, 0x80808080u};
    return k[i % 4];
}
// A detail texel holds four 1-bit codes, and row selects which of them becomes the blend weight in
// the alpha byte. Texel value 5 (binary 0101) weighs 0x80 in rows 0 and 2 and 0 in rows 1 and 3.
RwUInt32 DetailBTC1(int row, int i)
{
    return ((i >> row) & 1) ? 0x80000000u : 0u;
}
// Indices below 16 decode the low 2-bit code of a texel and indices from 16 the high one. Texel
// value 6 gives code 2 (0x55) through index 6 and code 1 (0x2A) through index 22.
RwUInt32 DetailBTC2(int i, bool alpha)
{
    static const RwUInt32 w2[4] = {0, 0x2A, 0x55, 0x80};
    static const RwUInt32 w2a[4] = {0, 0x40, 0x7F, 0x80};
    const int code = i < 16 ? i % 4 : (i / 4) % 4;
    return (alpha ? w2a[code] : w2[code]) << 24;
}
// Spreads the four codes of an index over the four bytes of a CLUT entry, lowest bit first: index
// 5 gives 0x00010001. One 4-bit lookup thus yields codes for four pixels.
RwUInt32 DetailBTC1P8(int i)
{
    RwUInt32 v = 0;
    for (int k = 0; k < 4; ++k)
        v |= static_cast<RwUInt32>((i >> k) & 1) << (8 * k);
    return v;
}
// The same for four 2-bit codes in an 8-bit index: 0x1B gives 0x00010203.
RwUInt32 DetailBTC2P8(int i)
{
    RwUInt32 v = 0;
    for (int k = 0; k < 4; ++k)
        v |= static_cast<RwUInt32>((i >> (2 * k)) & 3) << (8 * k);
    return v;
}

// Parameters of one build and the rasters made so far. The raster pointers start null, so
// DestroyAll can follow a failure at any step.
struct Build
{
    BTC_tView v;
    RwUInt32 W, H, format, detail;
    int bpp;   // palette entry width
    int bits;  // detail bits per texel
    bool p8, equal, alphaInvert;
    int logS;
    RwRaster* detailR = nullptr;
    RwRaster* colorR = nullptr;
    RwRaster* paletteR = nullptr;
    RwRaster* swizR = nullptr;
    RwRaster* texR = nullptr;

    void DestroyAll()
    {
        for (RwRaster** r : {&detailR, &colorR, &paletteR, &swizR, &texR})
            if (*r != nullptr)
            {
                RwRasterDestroy(*r);
                *r = nullptr;
            }
    }

    const uint8_t* Pal(int i) const
    {
        return BTC_GetPaletteEntries(v, i);
    }
    int PalCount() const
    {
        return v.header.paletteSize;
    }

    // Codes are packed from the low bits up. With 2-bit codes, x = 5 is in byte 1 at shift 2.
    int DetailCode(const uint8_t* row, RwUInt32 x) const
    {
        return bits == 1 ? (row[x / 8] >> (x % 8)) & 1 : (row[x / 4] >> (2 * (x % 4))) & 3;
    }

    // Expanded palettes of the 8-bit-palette scheme, 256 entries each in source colour form.
    void Expand(Rgba* first, Rgba* second) const
    {
        // Not every entry is filled below: 85 pairs reach index 254, which leaves entry 255 at 0.
        for (int i = 0; i < 256; ++i)
            first[i] = second[i] = Rgba{0, 0, 0, 0};
        const int pairs = PalCount();
        // Blends of 16-bit colours are rounded and those of 32-bit colours truncated: a third of
        // the way from 31 to 0 is 21 when rounded and 20 when not.
        const bool round = bpp == 16;
        auto third = [&](Rgba a, Rgba b)
        {
            auto f = [&](int x, int y) { return round ? (2 * x + y + 1) / 3 : (2 * x + y) / 3; };
            return Rgba{f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)};
        };
        auto half = [&](Rgba a, Rgba b)
        {
            auto f = [&](int x, int y) { return round ? (x + y + 1) / 2 : (x + y) / 2; };
            return Rgba{f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)};
        };
        for (int i = 0; i < pairs; ++i)
        {
            // Palette 1 supplies the colour for the lowest detail code and palette 0 that for the
            // highest; swapping them would invert the picture's detail.
            const Rgba c0 = _Entry(Pal(1), bpp, i), c1 = _Entry(Pal(0), bpp, i);
            if (pairs == 128)
            {
                first[2 * i] = c0, first[2 * i + 1] = c1;
                second[2 * i] = third(c0, c1), second[2 * i + 1] = third(c1, c0);
            }
            else if (pairs == 85)
            {
                const Rgba m = half(c0, c1);
                first[3 * i] = c0, first[3 * i + 1] = m, first[3 * i + 2] = c1;
                second[3 * i] = half(c0, m), second[3 * i + 1] = m, second[3 * i + 2] = half(c1, m);
            }
            else if (pairs == 64)
            {
                const Rgba t1 = third(c0, c1), t2 = third(c1, c0);
                first[4 * i] = c0, first[4 * i + 1] = t1, first[4 * i + 2] = t2,
                          first[4 * i + 3] = c1;
                // The second palette keeps the same indices but draws the colours of a pair closer
                // together, for use at level 1. For a 32-bit channel with ends 90 and 0, the first
                // palette holds 90, 60, 30, 0 and the second 60, 50, 40, 30.
                second[4 * i] = t1, second[4 * i + 1] = third(t1, t2),
                           second[4 * i + 2] = third(t2, t1), second[4 * i + 3] = t2;
            }
        }
    }

    bool MakeDetail()
    {
        const uint8_t* src = BTC_GetDetailImage(v, 0);
        const RwUInt32 srcRow = W * bits / 8;
        if (!p8)
        {
            // Outside the p8 scheme, texels far apart in a row share one 4-bit texel: four 1-bit
            // codes a quarter width apart or two 2-bit codes half a width apart. At width 256 with
            // 1-bit codes, texel 10 holds columns 10, 74, 138 and 202 in bits 0 to 3.
            const RwUInt32 dw = bits == 1 ? W / 4 : W / 2;
            detailR = RwRasterCreate(static_cast<RwInt32>(dw), static_cast<RwInt32>(H), 4,
                                     rwRASTERTYPETEXTURE | rwRASTERFORMATPAL4 | rwRASTERFORMAT8888);
            if (detailR == nullptr)
                return false;
            RwUInt8* dst = RwRasterLock(detailR, 0, rwRASTERLOCKWRITE);
            const RwInt32 stride = RwRasterGetStride(detailR);
            for (RwUInt32 y = 0; y < H; ++y)
            {
                const uint8_t* row = src + y * srcRow;
                uint8_t* out = dst + static_cast<size_t>(y) * stride;
                // The nibbles are merged with OR below, so the row has to start at zero.
                std::memset(out, 0, static_cast<size_t>(stride));
                for (RwUInt32 t = 0; t < dw; ++t)
                {
                    int val = 0;
                    if (bits == 1)
                        for (int k = 0; k < 4; ++k)
                            val |= DetailCode(row, t + k * W / 4) << k;
                    else
                        val = DetailCode(row, t) | (DetailCode(row, t + W / 2) << 2);
                    out[t / 2] |= static_cast<uint8_t>(val << (4 * (t & 1)));
                }
            }
            RwRasterUnlock(detailR);
            RwUInt8* pal = RwRasterLockPalette(detailR, rwRASTERLOCKWRITE);
            // This palette looks at the lowest code of each texel, so on its own the raster shows
            // the left quarter or left half of the detail. The tables that pick out each group of
            // columns are placed in the palette raster by MakePalette.
            for (int i = 0; i < 16; ++i)
                Le_Write32(static_cast<uint8_t*>(pal) + 4 * (i), (format & 0x30000) == 0x10000
                                                                     ? DefaultDetailBTC1(0, i)
                                                                     : DefaultDetailBTC2(i));
            RwRasterUnlockPalette(detailR);
            return true;
        }
        // Half the width and height at 4 or 8 bits per texel takes exactly the source's W * H *
        // bits / 8 bytes; the codes are only rearranged.
        detailR = RwRasterCreate(
            static_cast<RwInt32>(W / 2), static_cast<RwInt32>(H / 2), bits == 1 ? 4 : 8,
            rwRASTERTYPETEXTURE | (bits == 1 ? rwRASTERFORMATPAL4 : rwRASTERFORMATPAL8) |
                rwRASTERFORMAT8888);
        if (detailR == nullptr)
            return false;
        RwUInt8* dst = RwRasterLock(detailR, 0, rwRASTERLOCKWRITE);
        const RwInt32 stride = RwRasterGetStride(detailR);
        const RwUInt32 across = W / 16;
        // Each pass moves a block of 16 x 4 codes into two raster rows of 4 * bits bytes. At width
        // 256, block 17 is bx 1, by 1: it reads columns 16 to 31 of source rows 4 to 7 and writes
        // rows 2 and 3 from byte 4 * bits.
        for (RwUInt32 b = 0; b < across * (H / 4); ++b)
        {
            const RwUInt32 bx = b % across, by = b / across;
            int codes[64];
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 16; ++c)
                    codes[r * 16 + c] = DetailCode(src + (by * 4 + r) * srcRow, bx * 16 + c);
            int out[64];
            // The order of the codes alternates between even and odd rows of blocks, with the same
            // parity by which MakeSwizzled alternates its colour order.
            for (int i = 0; i < 64; ++i)
                out[i] = codes[ZUDTexture_P8DetailSource(i, (by & 1) != 0)];
            for (int half = 0; half < 2; ++half)
            {
                uint8_t* row = dst + static_cast<size_t>(2 * by + half) * stride + bx * 4 * bits;
                std::memset(row, 0, 4 * bits);
                for (int i = 0; i < 32; ++i)
                    row[i * bits / 8] |=
                        static_cast<uint8_t>(out[half * 32 + i] << ((i * bits) % 8));
            }
        }
        RwRasterUnlock(detailR);
        RwUInt8* pal = RwRasterLockPalette(detailR, rwRASTERLOCKWRITE);
        if (bits == 1)
            for (int i = 0; i < 16; ++i)
                Le_Write32(static_cast<uint8_t*>(pal) + 4 * (i), DetailBTC1P8(i));
        else
            for (int i = 0; i < 256; ++i)
                Le_Write32(static_cast<uint8_t*>(pal) + 4 * (i),
                           DetailBTC2P8(ZUDTexture_ClutSwizzle(i)));
        // Undoes the swizzle applied while filling, which leaves the entries in logical order. The
        // 16-entry palette must not go through here, because the reordering works on 256 entries.
        if (bits != 1)
            ZUDTexture_PaletteToKitOrder(pal, 4);
        RwRasterUnlockPalette(detailR);
        return true;
    }

    // Raster r's 256-entry palette from source palette `index`, 8888 in the 8-bit palette
    // scheme and 1555 otherwise, in the kit's order.
    void FillPalette(RwRaster* r, int index) const
    {
        RwUInt8* pal = RwRasterLockPalette(r, rwRASTERLOCKWRITE);
        const int entries = PalCount();
        // The conversion writes as many entries as the source has, while the reordering afterwards
        // moves all 256, so the rest must be defined.
        std::memset(pal, 0, 256 * (p8 ? 4 : 2));
        if (p8)
            ZUDTexture_ConvertPalette8888(bpp, entries, Pal(index), pal);
        else
        {
            ZUDTexture_ConvertPalette1555(bpp, entries, Pal(index), pal);
            // Alpha is bit 15 of a 1555 entry, which is the top bit of its second byte.
            if (alphaInvert)
                for (int i = 0; i < entries; ++i)
                    pal[2 * i + 1] ^= 0x80;
        }
        ZUDTexture_PaletteToKitOrder(pal, p8 ? 4 : 2);
        RwRasterUnlockPalette(r);
    }

    bool MakeColor()
    {
        // With palettes 2 and 3 equal, the texture's own raster takes this index image as its
        // level 0, and a separate colour raster would hold the same data twice.
        if (equal)
            return true;
        colorR = RwRasterCreate(static_cast<RwInt32>(W / 4), static_cast<RwInt32>(H / 4), 8,
                                rwRASTERTYPETEXTURE | rwRASTERFORMATPAL8 |
                                    (p8 ? rwRASTERFORMAT8888 : rwRASTERFORMAT1555));
        if (colorR == nullptr)
            return false;
        RwUInt8* dst = RwRasterLock(colorR, 0, rwRASTERLOCKWRITE);
        const RwInt32 stride = RwRasterGetStride(colorR);
        const uint8_t* src = BTC_GetColorImage(v, 0);
        for (RwUInt32 y = 0; y < H / 4; ++y)
            std::memcpy(dst + static_cast<size_t>(y) * stride, src + y * (W / 4), W / 4);
        RwRasterUnlock(colorR);
        FillPalette(colorR, 2);
        return true;
    }

    RwUInt16 Corner1555(const uint8_t* pal3, int idx) const
    {
        // An index outside the palette gives transparent black instead of a read past the last
        // entry.
        if (idx >= PalCount())
            return 0;
        RwUInt16 c = _To1555(_Entry(pal3, bpp, idx), bpp);
        if (bpp == 32 && alphaInvert)
            c ^= 0x8000;
        return c;
    }

    // Lays out a 32 x 32 raster. Rows 0 to 15 hold two 256-entry palettes side by side: the two
    // expanded ones in the p8 scheme, source palettes 0 and 1 otherwise. In the 16-bit form, rows
    // 16 to 31 hold the detail tables on the left, outside the p8 scheme, and small levels in
    // columns 16 to 23; in the 32-bit form they stay zero.
    bool MakePalette()
    {
        const bool wide = p8 && bpp == 32;
        paletteR =
            RwRasterCreate(32, 32, wide ? 32 : 16,
                           rwRASTERTYPETEXTURE | (wide ? rwRASTERFORMAT8888 : rwRASTERFORMAT1555));
        if (paletteR == nullptr)
            return false;
        RwUInt8* dst = RwRasterLock(paletteR, 0, rwRASTERLOCKWRITE);
        const RwInt32 stride = RwRasterGetStride(paletteR);
        std::memset(dst, 0, static_cast<size_t>(stride) * 32);
        uint8_t a[256 * 4] = {}, b[256 * 4] = {};
        if (p8)
        {
            Rgba first[256], second[256];
            Expand(first, second);
            uint8_t fa[256 * 4], fb[256 * 4];
            for (int i = 0; i < 256; ++i)
            {
                // Back into the source's entry form so the common conversion applies.
                if (bpp == 32)
                {
                    const Rgba* s[2] = {&first[i], &second[i]};
                    uint8_t* d[2] = {fa, fb};
                    for (int k = 0; k < 2; ++k)
                        d[k][4 * i] = static_cast<uint8_t>(s[k]->r),
                                 d[k][4 * i + 1] = static_cast<uint8_t>(s[k]->g),
                                 d[k][4 * i + 2] = static_cast<uint8_t>(s[k]->b),
                                 d[k][4 * i + 3] = static_cast<uint8_t>(s[k]->a);
                }
                else
                {
                    Le_Write16(
                        static_cast<uint8_t*>(fa) + 2 * (i),
                        static_cast<RwUInt16>((first[i].r << 11) | (first[i].g << 5) | first[i].b));
                    Le_Write16(static_cast<uint8_t*>(fb) + 2 * (i),
                               static_cast<RwUInt16>((second[i].r << 11) | (second[i].g << 5) |
                                                     second[i].b));
                }
            }
            if (wide)
            {
                ZUDTexture_ConvertPalette8888(32, 256, fa, a);
                ZUDTexture_ConvertPalette8888(32, 256, fb, b);
            }
            else
            {
                ZUDTexture_ConvertPalette1555(16, 256, fa, a);
                ZUDTexture_ConvertPalette1555(16, 256, fb, b);
            }
        }
        else
        {
            ZUDTexture_ConvertPalette1555(bpp, PalCount(), Pal(0), a);
            ZUDTexture_ConvertPalette1555(bpp, PalCount(), Pal(1), b);
        }
        const int es = wide ? 4 : 2;
        // These palettes are stored as texels, so they stay in the CLUT order the conversion gives
        // and skip ZUDTexture_PaletteToKitOrder. With 16 entries to a row, entry 40 of the first
        // palette is at row 2, column 8.
        for (int r = 0; r < 16; ++r)
        {
            std::memcpy(dst + static_cast<size_t>(r) * stride, a + 16 * r * es, 16 * es);
            std::memcpy(dst + static_cast<size_t>(r) * stride + 16 * es, b + 16 * r * es, 16 * es);
        }
        if (!wide)
        {
            auto put = [&](int row, int col, RwUInt16 val) {
                Le_Write16(static_cast<uint8_t*>(dst + static_cast<size_t>(row) * stride) +
                               2 * (col),
                           val);
            };
            // Writes sixteen 32-bit entries through a 16-bit raster, as two rows of eight with the
            // high half of each entry 8 columns right of its low half. Entry 10 of a table at row
            // 16 goes to row 17, columns 2 and 10.
            auto clut = [&](int row0, auto entry)
            {
                for (int e = 0; e < 16; ++e)
                {
                    const RwUInt32 val = entry(e);
                    const int row = row0 + e / 8, c = e % 8;
                    put(row, c, static_cast<RwUInt16>(val & 0xFFFF));
                    put(row, c + 8, static_cast<RwUInt16>(val >> 16));
                }
            };
            // The p8 scheme has its detail table in the detail raster's own palette. The tables
            // here take two rows each: four for the 1-bit codes of a texel, then the low and high
            // 2-bit codes with plain and with alpha weights.
            if (!p8)
            {
                clut(16, [](int i) { return DetailBTC1(0, i) | 0x000000FFu; });
                clut(24, [](int i) { return DetailBTC1(1, i) | 0x0000FF00u; });
                clut(18, [](int i) { return DetailBTC1(2, i) | 0x00FF0000u; });
                clut(26, [](int i) { return DetailBTC1(3, i) | 0x0000FFFFu; });
                clut(20, [](int i) { return DetailBTC2(i, false); });
                clut(28, [](int i) { return DetailBTC2(i + 16, false); });
                clut(22, [](int i) { return DetailBTC2(i, true); });
                clut(30, [](int i) { return DetailBTC2(i + 16, true); });
            }
            // The two smallest stored levels as 8 x 8 direct colours.
            const int count = v.header.mipmapCount;
            for (int k = 0; k < 2; ++k)
            {
                const int level = count - 3 + k;
                if (level < 3)
                    continue;  // only raw levels carry texels
                const RwUInt32 w = W >> level, h = H >> level;
                // A level below 2 texels ends the loop because the next one is smaller still, but
                // one above 8 is merely passed over, since the next may fit.
                if (w < 2 || h < 2)
                    break;
                if (w > 8 || h > 8)
                    continue;
                const uint8_t* src = BTC_GetColorImage(v, level);
                // Smaller levels are enlarged by repeating texels. A 256 x 256 image with 8 levels
                // stores level 5 (8 x 8) as it is in rows 16 to 23, and level 6 (4 x 4) in rows 24
                // to 31 with each texel covering 2 x 2.
                const RwUInt32 fx = 8 / w, fy = 8 / h;
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        put(16 + 8 * k + y, 16 + x, Corner1555(Pal(3), src[(y / fy) * w + x / fx]));
            }
        }
        RwRasterUnlock(paletteR);
        return true;
    }

    bool MakeSwizzled()
    {
        if (!p8)
            return true;
        swizR = RwRasterCreate(static_cast<RwInt32>(W / 8), static_cast<RwInt32>(H / 4), 32,
                               rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
        if (swizR == nullptr)
            return false;
        RwUInt8* dst = RwRasterLock(swizR, 0, rwRASTERLOCKWRITE);
        const RwInt32 stride = RwRasterGetStride(swizR);
        const uint8_t* src = BTC_GetColorImage(v, 0);
        // The factor leaves room for a detail code next to the colour index: index * 2 + code
        // addresses the 128-pair expanded palette and index * 4 + code the 64-pair one. Indices
        // below those counts reach at most 254 and 252, so the product fits a byte.
        const int m = bits == 1 ? 2 : 4;
        for (RwUInt32 y = 0; y < H / 4; ++y)
        {
            const uint8_t* s = src + y * (W / 4);
            uint8_t* d = dst + static_cast<size_t>(y) * stride;
            // Four colour indices, covering 16 texels across, become 8 bytes with each index used
            // twice. On an odd row with factor 4, indices 5, 6, 7, 8 become 24, 20, 32, 28, 20,
            // 24, 28, 32.
            for (RwUInt32 g = 0; g < W / 16; ++g, s += 4, d += 8)
            {
                static const int even[8] = {0, 1, 2, 3, 1, 0, 3, 2};
                static const int odd[8] = {1, 0, 3, 2, 0, 1, 2, 3};
                for (int i = 0; i < 8; ++i)
                    d[i] = static_cast<uint8_t>(s[(y & 1) ? odd[i] : even[i]] * m);
            }
        }
        RwRasterUnlock(swizR);
        return true;
    }

    bool MakeTextureRaster()
    {
        const RwUInt32 tw = W >> logS, th = H >> logS;
        const int maxLevels = v.header.mipmapCount - logS;
        // The level limit is a global default of the kit, so it is changed for this one creation
        // and put back before the result is tested; otherwise a failure would leave it set for
        // later rasters.
        const RwInt32 saved =
            RpSkyTextureSetDefaultMaxMipLevels(std::min(maxLevels, rwSKY_DEFAULT_MAX_MIPLEVELS));
        texR = RwRasterCreate(static_cast<RwInt32>(tw), static_cast<RwInt32>(th), 8,
                              rwRASTERTYPETEXTURE | rwRASTERFORMATPAL8 | rwRASTERFORMATMIPMAP |
                                  (p8 ? rwRASTERFORMAT8888 : rwRASTERFORMAT1555));
        RpSkyTextureSetDefaultMaxMipLevels(saved);
        if (texR == nullptr)
            return false;
        const int levels = std::min(RwRasterGetNumLevels(texR), maxLevels);
        for (int n = 0; n < levels; ++n)
        {
            RwUInt8* dst = RwRasterLock(texR, static_cast<RwUInt8>(n), rwRASTERLOCKWRITE);
            if (dst == nullptr)
                break;
            const RwInt32 stride = RwRasterGetStride(texR);
            // Stride and size are asked for while level n is locked, because they then describe
            // that level and not the whole raster.
            const RwInt32 w = RwRasterGetWidth(texR), h = RwRasterGetHeight(texR);
            // Level n comes from image level n + logS, except that with equal palettes level 0 is
            // the colour index image. A 256-wide image then has a 64-wide level 0 followed by
            // image level 3 at 32; with differing palettes, level 0 is image level 3 itself.
            const uint8_t* src =
                (n == 0 && equal) ? BTC_GetColorImage(v, 0) : BTC_GetColorImage(v, n + logS);
            for (RwInt32 y = 0; y < h && src != nullptr; ++y)
                std::memcpy(dst + static_cast<size_t>(y) * stride, src + static_cast<size_t>(y) * w,
                            static_cast<size_t>(w));
            RwRasterUnlock(texR);
        }
        FillPalette(texR, 3);
        return true;
    }
};

// Rounds down: 256 gives 8, 255 gives 7, and 0 gives 0.
int _Log2(RwUInt32 v)
{
    int n = 0;
    while ((2u << n) <= v)
        ++n;
    return n;
}

}  // namespace

RwUInt32 ZUDTexture_NextIndex()
{
    return _counter;
}

void ZUDTexture_ConvertPalette1555(int bpp, int n, const void* src, void* dst)
{
    const auto* s = static_cast<const uint8_t*>(src);
    for (int i = 0; i < n; ++i)
    {
        // The swizzle is applied to the source index, so entry 8 of the result is source entry 16.
        const int from = ZUDTexture_ClutSwizzle(i);
        // Entries past the count (a count not a multiple of 32) read as 0.
        Le_Write16(static_cast<uint8_t*>(dst) + 2 * (i),
                   from < n ? _To1555(_Entry(s, bpp, from), bpp) : 0);
    }
}

void ZUDTexture_ConvertPalette8888(int bpp, int n, const void* src, void* dst)
{
    const auto* s = static_cast<const uint8_t*>(src);
    for (int i = 0; i < n; ++i)
    {
        const int from = (bpp == 32 && n <= 16) ? i : ZUDTexture_ClutSwizzle(i);
        Le_Write32(static_cast<uint8_t*>(dst) + 4 * (i),
                   from < n ? _To8888(_Entry(s, bpp, from), bpp) : 0);
    }
}

void ZUDTexture_PaletteToKitOrder(void* pPalette, int entrySize)
{
    auto* p = static_cast<RwUInt8*>(pPalette);
    RwUInt8 tmp[4];
    for (int i = 0; i < 256; ++i)
    {
        const int j = ZUDTexture_ClutSwizzle(i);
        // The swizzle is its own inverse, so each pair comes up twice in the loop; exchanging it
        // only at the lower index keeps the second visit from undoing the first.
        if (j > i)
        {
            std::memcpy(tmp, p + i * entrySize, static_cast<size_t>(entrySize));
            std::memcpy(p + i * entrySize, p + j * entrySize, static_cast<size_t>(entrySize));
            std::memcpy(p + j * entrySize, tmp, static_cast<size_t>(entrySize));
        }
    }
}

RwTexture* ZUDTexture_CreateTexture(const RwChar* name, const uint8_t* pBtcImage, size_t size)
{
    Build b;
    if (!BTC_Open(pBtcImage, size, &b.v))
        return nullptr;
    const tagBTC_IMAGE& h = b.v.header;
    b.W = h.width;
    b.H = h.height;
    b.format = h.format;
    b.detail = h.format & BTC_FMT_DETAILMASK;
    b.bpp = (h.format & BTC_FMT_32BIT) ? 32 : 16;
    const bool qbt1 = b.detail == BTC_DETAIL_QBT1, qbt2 = b.detail == BTC_DETAIL_QBT2;
    b.bits = qbt1 ? 1 : 2;
    // The expanded palettes have 256 entries, which is room for 128 pairs at two colours each or
    // 64 pairs at four. Larger palettes take the other scheme.
    b.p8 = (qbt1 && h.paletteSize <= 128) || (qbt2 && h.paletteSize <= 64);
    b.alphaInvert = !b.p8 && qbt2 && (h.format & BTC_FMT_ALPHA);
    // Four palettes are needed because 0 and 1 feed the decoder, 2 the colour raster and 3 the
    // texture's own raster. The minimum width matches the groups of 16 texels in which the p8
    // steps walk a row.
    if (h.numPalettes < 4 ||
        (h.format & (BTC_FMT_INDEXED | BTC_FMT_ONEINDEX)) != (BTC_FMT_INDEXED | BTC_FMT_ONEINDEX) ||
        !(h.format & BTC_FMT_LEVEL0ONLY) || b.detail == BTC_DETAIL_RAW || b.W < 16 || b.H < 16)
    {
        DIAG("BTC image %s: format 0x%08X with %u palettes cannot be built", name, h.format,
             h.numPalettes);
        return nullptr;
    }
    const size_t palBytes = static_cast<size_t>(h.paletteSize) * b.bpp / 8;
    b.equal = std::memcmp(b.Pal(2), b.Pal(3), palBytes) == 0;
    b.logS = b.equal ? 2 : 3;
    // The texture raster starts logS levels down, so at least one level must remain: with
    // differing palettes its level 0 is image level 3, which needs four stored levels.
    if (h.mipmapCount <= b.logS || (b.W >> b.logS) == 0 || (b.H >> b.logS) == 0)
    {
        DIAG("BTC image %s: %u levels are too few for its low mip chain", name, h.mipmapCount);
        return nullptr;
    }
    if (!b.MakeDetail() || !b.MakeColor() || !b.MakePalette() || !b.MakeSwizzled() ||
        !b.MakeTextureRaster())
    {
        b.DestroyAll();
        return nullptr;
    }
    RwTexture* t = RwTextureCreate(b.texR);
    if (t == nullptr)
    {
        b.DestroyAll();
        return nullptr;
    }
    RwTextureSetName(t, name);
    // The plugin has to be attached before a texture is built, since the record filled from here
    // on exists only then.
    _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
    ext->format = h.format;
    ext->width = b.W;
    ext->height = b.H;
    ext->tw = static_cast<RwUInt32>(_Log2(b.W));
    ext->th = static_cast<RwUInt32>(_Log2(b.H));
    // The number is used up only here, so a failed build leaves no gap in the sequence.
    ext->index = _counter++;
    ZUDTexture_SetVuData(ext);
    ext->pDecompPacketTemplate = nullptr;
    ext->batchIndex = -1;
    ext->pMipmapTex0[0] = ext->pMipmapTex0[1] = nullptr;
    ext->pDecompPacket = nullptr;
    // From here the texture's destructor is responsible for these four rasters.
    ext->pDetailRaster = b.detailR;
    ext->pColorRaster = b.colorR;
    ext->pPaletteRaster = b.paletteR;
    ext->pSwizzledColorRaster = b.swizR;
    // COLOR and P8 are set exactly when MakeColor and MakeSwizzled made a raster; the destructor
    // and the stream code decide by these bits.
    ext->flags = ZUDTEX_DETAIL | ZUDTEX_PALETTE | ZUDTEX_BTC | (b.p8 ? ZUDTEX_P8 : 0) |
                 (b.equal ? 0 : ZUDTEX_COLOR) | (b.alphaInvert ? ZUDTEX_ALPHA : 0);
    // Comes last because it reads the format, flags and width set above.
    ZUDTexture_SetFormatIndex(ext);
    return t;
}
