// CPU reference of the synthesizer's decode of level 0, from the built rasters.

#include <cstring>

#include "src/texture/ZUDTexture.h"
#include "src/texture/ZUDTextureLayout.h"

namespace
{

// Rebuilds a texture's level 0 on the CPU as 32-bit texels. Each texel combines an index held per
// 4 x 4 block with a one- or two-bit code from the detail raster. The 8-bit palette scheme adds
// the two and looks up the sum; the plain schemes look the index up in both palettes, then let the
// code choose between or blend the two colours.
struct C4
{
    int r, g, b, a;
};

C4 _From1555(const RwUInt8* p)
{
    const int v = p[0] | (p[1] << 8);
    return {(v & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, ((v >> 10) & 0x1F) << 3,
            (v & 0x8000) ? 0x80 : 0};
}

C4 _From8888(const RwUInt8* p)
{
    return {p[0], p[1], p[2], p[3]};
}

// Entry e of the first (second = 1) palette in the palette raster's rows 0 to 15.
C4 _PaletteEntry(const RwRaster* pal, int which, int index)
{
    // The two palettes lie side by side, 16 entries each per row: index 8 swizzles to 16, so it is
    // read from row 1, column 0, or column 16 for the second palette.
    const int e = ZUDTexture_ClutSwizzle(index);
    const int es = pal->depth / 8;
    const RwUInt8* p = pal->pixelBlock + static_cast<size_t>(e / 16) * pal->originalStride +
                       (16 * which + e % 16) * es;
    return es == 4 ? _From8888(p) : _From1555(p);
}

uint32_t _Pack(C4 c)
{
    return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 |
           static_cast<uint32_t>(c.b) << 16 | static_cast<uint32_t>(c.a) << 24;
}

// Inverse of the P8 detail reordering: output position of each source code, per block-row parity.
void _InverseMaps(int inv[2][64])
{
    // The source mapping is a permutation of 0 to 63, so every slot gets written even though the
    // caller passes the array uninitialised.
    for (int odd = 0; odd < 2; ++odd)
        for (int i = 0; i < 64; ++i)
            inv[odd][ZUDTexture_P8DetailSource(i, odd != 0)] = i;
}

}  // namespace

// pOut needs room for width times height texels; it is untouched when the result is false.
// iP8Palette matters only to the 8-bit palette scheme.
bool ZUDTexture_DecodeReference(const RwTexture* pTexture, uint32_t* pOut, int iP8Palette)
{
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(pTexture);
    if (ext == nullptr || ext->format == 0 || ext->pDetailRaster == nullptr ||
        ext->pPaletteRaster == nullptr)
        return false;
    const RwUInt32 W = ext->width, H = ext->height;
    const RwUInt32 detail = ext->format & 0x0FFF0000;
    const int bits = detail == 0x50000 ? 1 : 2;
    const RwRaster* det = ext->pDetailRaster;
    const RwRaster* pal = ext->pPaletteRaster;
    if (ext->flags & ZUDTEX_P8)
    {
        const RwRaster* sw = ext->pSwizzledColorRaster;
        if (sw == nullptr)
            return false;
        int inv[2][64];
        _InverseMaps(inv);
        for (RwUInt32 y = 0; y < H; ++y)
            for (RwUInt32 x = 0; x < W; ++x)
            {
                const RwUInt32 bx = x / 4, by = y / 4;
                // Block colour (its base index, stored times 2 or 4), back out of the swizzled
                // row (see the builder).
                const RwUInt8* srow =
                    sw->pixelBlock + static_cast<size_t>(by) * sw->originalStride + (bx / 4) * 8;
                const int base = srow[((by & 1) ? 4 : 0) + bx % 4];
                const RwUInt32 cbx = x / 16;
                const int src = static_cast<int>((y % 4) * 16 + x % 16);
                const int i = inv[by & 1][src];
                // Texel (20, 5) has source 20 in an odd block row, which inverts to i = 32: detail
                // row 3, first code of the second block.
                const RwUInt8* drow = det->pixelBlock +
                                      static_cast<size_t>(2 * by + i / 32) * det->originalStride +
                                      cbx * 4 * bits;
                const int bit = (i % 32) * bits;
                const int code = (drow[bit / 8] >> (bit % 8)) & ((1 << bits) - 1);
                C4 c = _PaletteEntry(pal, iP8Palette != 0 ? 1 : 0, (base + code) & 0xFF);
                // 16-bit palettes lose their alpha bit here; 32-bit ones keep their stored alpha.
                if (pal->depth == 16)
                    c.a = 0x80;
                pOut[y * W + x] = _Pack(c);
            }
        return true;
    }
    // Plain schemes: block colours from the colour raster (or the texture's own level 0).
    const RwRaster* col =
        (ext->flags & ZUDTEX_COLOR) ? ext->pColorRaster : RwTextureGetRaster(pTexture);
    if (col == nullptr)
        return false;
    const bool alpha = (ext->format & 1) && bits == 2;
    static const int w2[4] = {0, 0x2A, 0x55, 0x80};
    static const int w2a[4] = {0, 0x40, 0x7F, 0x80};
    for (RwUInt32 y = 0; y < H; ++y)
        for (RwUInt32 x = 0; x < W; ++x)
        {
            const int ci =
                col->pixelBlock[static_cast<size_t>(y / 4) * col->originalStride + x / 4];
            const C4 first = _PaletteEntry(pal, 0, ci), second = _PaletteEntry(pal, 1, ci);
            const RwUInt8* drow = det->pixelBlock + static_cast<size_t>(y) * det->originalStride;
            int code;
            if (bits == 1)
            {
                // Each nibble serves four texels a quarter of the width apart: with W = 64, x = 37
                // gives t = 5 and k = 2, so bit 2 of byte 2's high nibble.
                const RwUInt32 t = x % (W / 4), k = x / (W / 4);
                code = ((drow[t / 2] >> (4 * (t & 1))) >> k) & 1;
            }
            else
            {
                const RwUInt32 t = x % (W / 2), k = x / (W / 2);
                code = ((drow[t / 2] >> (4 * (t & 1))) >> (2 * k)) & 3;
            }
            C4 out;
            if (bits == 1)
                out = code ? first : second;
            else
            {
                // The synthesizer's blend rounds down ((a - b) * w >> 7); QBT2A lands in a
                // 16-bit level, which keeps the top five bits of each channel.
                const int w = alpha ? w2a[code] : w2[code];
                const int keep = alpha ? 0xF8 : 0xFF;
                // The shift must stay a shift: for a = 0, b = 8, w = 0x2A it gives -3 and so 5,
                // where a division would give 6.
                auto mix = [w, keep](int a, int b) { return (b + (((a - b) * w) >> 7)) & keep; };
                out = {mix(first.r, second.r), mix(first.g, second.g), mix(first.b, second.b),
                       0x80};
            }
            // With alpha, code 3 is the transparent one, though it still carries the first colour.
            out.a = alpha ? (code == 3 ? 0 : 0x80) : 0x80;
            pOut[y * W + x] = _Pack(out);
        }
    return true;
}
