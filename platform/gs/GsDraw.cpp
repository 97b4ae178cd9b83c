// Rasteriser and pixel pipeline.
//
// Pixels are sampled at integer coordinates of the 12.4 window space; a triangle covers a
// pixel when the sample lies inside it, edges shared by two triangles belonging to the top or
// left one only. Spans come from integer edge stepping (one division per edge per triangle);
// attributes are planes evaluated once per span and stepped in fixed point. Texturing is
// affine: S/Q and T/Q are taken at the vertices.
#include "platform/gs/GsInternal.h"
#include "platform/gs/GsLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define GS_PACKED_TEXMOD 1  // _TexModSpan needs SSE2 (every x86-64 has it)
#else
#define GS_PACKED_TEXMOD 0
#endif

namespace
{

// A texture axis's addressing mode as (clamp(i, lo, hi) & andMask) | orBits: repeat, clamp,
// region clamp and region repeat all fit, and the result always lies inside the level.
struct _tWrap
{
    int lo, hi, andMask, orBits;
};

// Everything the pixel pipeline needs, decoded from the registers once per change.
struct _tEnv
{
    int ctx;
    uint64_t prim;
    // frame and Z buffer
    uint32_t fbBase;  // element index of the buffer's first page (halfwords for 16-bit)
    uint32_t fbWidth;
    const Gs_tLayout* fbLayout;
    uint32_t fbAcross;  // pages across the buffer
    uint32_t fbPsm;
    bool fb16, fb24;
    uint32_t fbMask;  // bits kept from the old pixel (FBMSK; 16-bit form for 16-bit buffers)
    uint32_t zBase;
    const Gs_tLayout* zLayout;  // the Z buffer shares the frame's width
    uint32_t zAcross;
    uint32_t zBits;  // 32, 24 or 16
    bool zMask;
    int scX0, scX1, scY0, scY1;
    // tests
    bool ate;
    uint32_t atst, aref, afail;
    bool date;
    uint32_t datm;
    bool zte;
    uint32_t ztst;
    // blending and output
    bool abe, pabe, colclamp, dthe;
    uint32_t ba, bb, bc, bd, fix;
    uint32_t fba;  // 0x80 or 0
    int dimx[4][4];
    // texture
    bool tme, fst, iip;
    uint32_t tfx;
    bool tcc;
    int twLog2, thLog2;
    Gs_tTexLevel aLevel[2];
    bool bLinear;      // bilinear within a level
    bool bMipBlend;    // blend aLevel[0] and aLevel[1] by mipFrac
    uint32_t mipFrac;  // 0..256
    int levelShift;    // level of aLevel[0] (texel coordinates shift right by it)
    uint32_t wms, wmt;
    int minu, maxu, minv, maxv;
    _tWrap aWrapU[2], aWrapV[2];  // per entry of aLevel
    bool bFast;                   // _FastSpan applies
    bool bTexModZ32;              // and _TexModSpan does for textured, unblended primitives
    bool bFlatZ32;                // and for untextured, unblended ones
    bool bTexRepeat;  // both texture axes wrap plainly (aWrapU/V[0] clamp nothing, set no bits)
};

_tEnv _env;
bool _bReferencePath = false;

bool _IsFastEnv(const _tEnv& e);

int32_t _SignExtend(uint32_t v, int bits)
{
    const uint32_t m = 1u << (bits - 1);
    return static_cast<int32_t>((v ^ m) - m);
}

_tWrap _MakeWrap(uint32_t mode, int sizeLog2, int mn, int mx, int shift)
{
    const int mask = (1 << sizeLog2) - 1;
    switch (mode)
    {
    case 0: return {INT32_MIN, INT32_MAX, mask, 0};
    case 1: return {0, mask, mask, 0};
    case 2: return {mn >> shift, std::max(mn >> shift, mx >> shift), mask, 0};
    default: return {INT32_MIN, INT32_MAX, (mn >> shift) & mask, (mx >> shift) & mask};
    }
}

void _BuildEnv()
{
    _tEnv& e = _env;
    const uint64_t* r = Gs_gs.aReg;
    e.prim = (r[GS_PRMODECONT] & 1) ? r[GS_PRIM] : (r[GS_PRMODE] & ~uint64_t{7}) | (r[GS_PRIM] & 7);
    e.ctx = static_cast<int>(Gs_Bits(e.prim, 9, 1));
    const int c = e.ctx;
    e.iip = Gs_Bits(e.prim, 3, 1);
    e.tme = Gs_Bits(e.prim, 4, 1);
    e.abe = Gs_Bits(e.prim, 6, 1);
    e.fst = Gs_Bits(e.prim, 8, 1);

    const uint64_t frame = r[GS_FRAME_1 + c];
    e.fbPsm = Gs_Bits(frame, 24, 6);
    e.fbWidth = Gs_Bits(frame, 16, 6) * 64;
    e.fb16 = e.fbPsm == GS_PSMCT16 || e.fbPsm == GS_PSMCT16S;
    e.fb24 = e.fbPsm == GS_PSMCT24;
    e.fbBase = Gs_Bits(frame, 0, 9) * GS_PAGE_WORDS * (e.fb16 ? 2 : 1);
    e.fbLayout = Gs_GetLayout(e.fb16 ? e.fbPsm : GS_PSMCT32);  // other formats draw as 32-bit
    e.fbAcross = Gs_PagesAcross(*e.fbLayout, e.fbWidth);
    const uint32_t m = static_cast<uint32_t>(frame >> 32);
    e.fbMask = e.fb16 ? (((m >> 3) & 0x1F) | (((m >> 11) & 0x1F) << 5) |
                         (((m >> 19) & 0x1F) << 10) | ((m >> 31) << 15))
                      : m;
    if (e.fb24)
        e.fbMask |= 0xFF000000u;

    const uint64_t zbuf = r[GS_ZBUF_1 + c];
    const uint32_t zpsm = Gs_Bits(zbuf, 24, 4);
    e.zBits = zpsm == 0 ? 32 : zpsm == 1 ? 24 : 16;
    e.zBase = Gs_Bits(zbuf, 0, 9) * GS_PAGE_WORDS * (e.zBits == 16 ? 2 : 1);
    e.zLayout = Gs_GetLayout(e.zBits != 16                 ? GS_PSMZ32
                             : (zpsm | 0x30) == GS_PSMZ16S ? GS_PSMZ16S
                                                           : GS_PSMZ16);
    e.zAcross = Gs_PagesAcross(*e.zLayout, e.fbWidth);
    e.zMask = Gs_Bits(zbuf, 32, 1);

    const uint64_t sc = r[GS_SCISSOR_1 + c];
    e.scX0 = static_cast<int>(Gs_Bits(sc, 0, 11));
    e.scX1 = static_cast<int>(Gs_Bits(sc, 16, 11));
    e.scY0 = static_cast<int>(Gs_Bits(sc, 32, 11));
    e.scY1 = static_cast<int>(Gs_Bits(sc, 48, 11));

    const uint64_t test = r[GS_TEST_1 + c];
    e.ate = Gs_Bits(test, 0, 1);
    e.atst = Gs_Bits(test, 1, 3);
    e.aref = Gs_Bits(test, 4, 8);
    e.afail = Gs_Bits(test, 12, 2);
    e.date = Gs_Bits(test, 14, 1) && !e.fb24;
    e.datm = Gs_Bits(test, 15, 1);
    e.zte = Gs_Bits(test, 16, 1);
    e.ztst = Gs_Bits(test, 17, 2);
    if (!e.zte)
        e.ztst = 1;  // no Z test behaves as ALWAYS

    const uint64_t alpha = r[GS_ALPHA_1 + c];
    e.ba = Gs_Bits(alpha, 0, 2);
    e.bb = Gs_Bits(alpha, 2, 2);
    e.bc = Gs_Bits(alpha, 4, 2);
    e.bd = Gs_Bits(alpha, 6, 2);
    e.fix = Gs_Bits(alpha, 32, 8);
    e.pabe = Gs_Bits(r[GS_PABE], 0, 1);
    e.colclamp = Gs_Bits(r[GS_COLCLAMP], 0, 1);
    e.dthe = Gs_Bits(r[GS_DTHE], 0, 1) && e.fb16;
    e.fba = Gs_Bits(r[GS_FBA_1 + c], 0, 1) ? 0x80 : 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            e.dimx[y][x] = _SignExtend(Gs_Bits(r[GS_DIMX], y * 16 + x * 4, 3), 3);

    if (e.tme)
    {
        const uint64_t tex0 = r[GS_TEX0_1 + c];
        const uint64_t tex1 = r[GS_TEX1_1 + c];
        const uint64_t clamp = r[GS_CLAMP_1 + c];
        e.tfx = Gs_Bits(tex0, 35, 2);
        e.tcc = Gs_Bits(tex0, 34, 1);
        e.twLog2 = std::min<int>(Gs_Bits(tex0, 26, 4), 10);
        e.thLog2 = std::min<int>(Gs_Bits(tex0, 30, 4), 10);
        e.wms = Gs_Bits(clamp, 0, 2);
        e.wmt = Gs_Bits(clamp, 2, 2);
        e.minu = static_cast<int>(Gs_Bits(clamp, 4, 10));
        e.maxu = static_cast<int>(Gs_Bits(clamp, 14, 10));
        e.minv = static_cast<int>(Gs_Bits(clamp, 24, 10));
        e.maxv = static_cast<int>(Gs_Bits(clamp, 34, 10));

        // Level of detail: with Q = 1 (affine) it is K, constant over the primitive.
        const int mxl = std::min<int>(Gs_Bits(tex1, 2, 3), 6);
        const float k = static_cast<float>(_SignExtend(Gs_Bits(tex1, 32, 12), 12)) / 16.0f;
        float lod = k;
        if (!Gs_Bits(tex1, 0, 1))
        {
            float q = 1.0f;
            const uint32_t qBits = static_cast<uint32_t>(r[GS_RGBAQ] >> 32);
            std::memcpy(&q, &qBits, 4);
            q = std::fabs(q);
            if (std::isfinite(q) && q > 1e-30f)
                lod = std::log2(1.0f / q) * static_cast<float>(1 << Gs_Bits(tex1, 19, 2)) + k;
        }
        const uint32_t mmag = Gs_Bits(tex1, 5, 1);
        const uint32_t mmin = Gs_Bits(tex1, 6, 3);
        int level = 0;
        e.bMipBlend = false;
        e.mipFrac = 0;
        if (lod < 0.0f || !(lod == lod))
        {
            e.bLinear = mmag == 1;
        }
        else
        {
            e.bLinear = mmin == 1 || mmin == 4 || mmin == 5;
            if (mmin >= 2 && mmin <= 5 && mxl > 0)
            {
                if (mmin == 2 || mmin == 4)
                {
                    level = std::min(static_cast<int>(lod + 0.5f), mxl);
                }
                else
                {
                    level = std::min(static_cast<int>(lod), mxl);
                    if (level < mxl)
                    {
                        e.bMipBlend = true;
                        e.mipFrac =
                            static_cast<uint32_t>((lod - static_cast<float>(level)) * 256.0f);
                    }
                }
            }
        }
        e.levelShift = level;
        e.aLevel[0] = Gs_TexGetLevel(tex0, r[GS_MIPTBP1_1 + c], r[GS_MIPTBP2_1 + c], level);
        if (e.bMipBlend)
            e.aLevel[1] = Gs_TexGetLevel(tex0, r[GS_MIPTBP1_1 + c], r[GS_MIPTBP2_1 + c], level + 1);
        for (int k = 0; k < (e.bMipBlend ? 2 : 1); ++k)
        {
            const int shift = level + k;
            e.aWrapU[k] = _MakeWrap(e.wms, e.aLevel[k].wLog2, e.minu, e.maxu, shift);
            e.aWrapV[k] = _MakeWrap(e.wmt, e.aLevel[k].hLog2, e.minv, e.maxv, shift);
        }
    }
    e.bFast = !_bReferencePath && _IsFastEnv(e);
    e.bTexModZ32 =
        GS_PACKED_TEXMOD && e.bFast && e.tme && e.tfx == 0 && !e.ate && e.zBits == 32 && !e.fb24;
    e.bFlatZ32 = GS_PACKED_TEXMOD && e.bFast && !e.tme && !e.ate && e.zBits == 32 && !e.fb24;
    e.bTexRepeat = e.tme && e.aWrapU[0].lo == INT32_MIN && e.aWrapU[0].hi == INT32_MAX &&
                   e.aWrapU[0].orBits == 0 && e.aWrapV[0].lo == INT32_MIN &&
                   e.aWrapV[0].hi == INT32_MAX && e.aWrapV[0].orBits == 0;
    Gs_gs.bEnvDirty = false;
}

// Attributes in fixed point: colour 8.16, Z 32.16, texel coordinates 16.16 (level 0 texels).
struct _tAttr
{
    int32_t r, g, b, a;
    int64_t z;
    int32_t u, v;
};

[[gnu::always_inline]] inline int _Wrap(int i, const _tWrap& w)
{
    return (std::clamp(i, w.lo, w.hi) & w.andMask) | w.orBits;
}

[[gnu::always_inline]] inline uint32_t _Lerp(uint32_t c0, uint32_t c1, uint32_t f)
{  // f in 0..256
    const uint32_t rb0 = c0 & 0x00FF00FF, ag0 = (c0 >> 8) & 0x00FF00FF;
    const uint32_t rb1 = c1 & 0x00FF00FF, ag1 = (c1 >> 8) & 0x00FF00FF;
    const uint32_t rb = ((rb0 * (256 - f) + rb1 * f) >> 8) & 0x00FF00FF;
    const uint32_t ag = ((ag0 * (256 - f) + ag1 * f) >> 8) & 0x00FF00FF;
    return rb | (ag << 8);
}

[[gnu::always_inline]] inline uint32_t _SampleLevel(const _tEnv& __restrict e, int k, int32_t u,
                                                    int32_t v)
{
    const Gs_tTexLevel& lv = e.aLevel[k];
    const _tWrap& wu = e.aWrapU[k];
    const _tWrap& wv = e.aWrapV[k];
    const int shift = e.levelShift + k;
    u >>= shift;
    v >>= shift;
    if (!e.bLinear)
        return lv.pRgba[(_Wrap(v >> 16, wv) << lv.wLog2) + _Wrap(u >> 16, wu)];
    u -= 0x8000;
    v -= 0x8000;
    const uint32_t fu = (static_cast<uint32_t>(u) >> 8) & 0xFF;
    const uint32_t fv = (static_cast<uint32_t>(v) >> 8) & 0xFF;
    const int u0 = _Wrap(u >> 16, wu), u1 = _Wrap((u >> 16) + 1, wu);
    const int v0 = _Wrap(v >> 16, wv) << lv.wLog2, v1 = _Wrap((v >> 16) + 1, wv) << lv.wLog2;
    const uint32_t top = _Lerp(lv.pRgba[v0 + u0], lv.pRgba[v0 + u1], fu);
    const uint32_t bot = _Lerp(lv.pRgba[v1 + u0], lv.pRgba[v1 + u1], fu);
    return _Lerp(top, bot, fv);
}

[[gnu::always_inline]] inline uint32_t _Sample(const _tEnv& __restrict e, int32_t u, int32_t v)
{
    const uint32_t c0 = _SampleLevel(e, 0, u, v);
    if (!e.bMipBlend)
        return c0;
    return _Lerp(c0, _SampleLevel(e, 1, u, v), e.mipFrac);
}

[[gnu::always_inline]] inline bool _AlphaTest(const _tEnv& __restrict e, uint32_t a)
{
    switch (e.atst)
    {
    case 0: return false;
    case 1: return true;
    case 2: return a < e.aref;
    case 3: return a <= e.aref;
    case 4: return a == e.aref;
    case 5: return a >= e.aref;
    case 6: return a > e.aref;
    default: return a != e.aref;
    }
}

inline int _BlendSel(uint32_t sel, int s, int d)
{
    return sel == 0 ? s : sel == 1 ? d : 0;
}

// Element offsets (from a buffer's base) along one row: pixel x lies `x / pageW` pages on from
// the row's first page, at the page-relative offset the layout gives.
struct _tRowAddr
{
    uint32_t row;         // first element of the row's first page
    const uint16_t* tab;  // offsets inside a page of this row's pixels
    uint32_t pageWLog2, pageWMask, pageShift;
    [[gnu::always_inline]] uint32_t At(int x) const
    {
        const uint32_t ux = static_cast<uint32_t>(x);
        return row + ((ux >> pageWLog2) << pageShift) + tab[ux & pageWMask];
    }
};

inline _tRowAddr _RowAddr(const Gs_tLayout& l, uint32_t across, int y)
{
    const uint32_t uy = static_cast<uint32_t>(y);
    const uint32_t pageShift = 11 + l.elemLog2;
    return {((uy >> l.pageHLog2) * across) << pageShift,
            l.pOffset + ((uy & ((1u << l.pageHLog2) - 1)) << l.pageWLog2), l.pageWLog2,
            (1u << l.pageWLog2) - 1, pageShift};
}

// A row of the 32-bit layout, the one frame and Z of the fast paths share (64-pixel pages):
// pixel x at row + (x / 64) * 2048 + tab[x % 64].
struct _tRowAddr32
{
    uint32_t row;
    const uint16_t* tab;
};

// A row crosses a page in 8 blocks, one cache line each: the hardware's stream prefetch does
// not follow that, so the spans fetch the lines of the pages ahead themselves.
[[gnu::always_inline]] inline void _PrefetchPageRow(const uint32_t* fb, const uint32_t* zb,
                                                    const uint16_t* tab)
{
    for (int x = 0; x < 64; x += 8)
    {
        __builtin_prefetch(fb + tab[x], 1);
        __builtin_prefetch(zb + tab[x], 1);
    }
}

// At the start of a span's page (fb and zb point at it): the first page asks for the next two
// pages of the span, each later one for the page two on.
[[gnu::always_inline]] inline void _PrefetchAhead(const uint32_t* fb, const uint32_t* zb,
                                                  const uint16_t* tab, bool bFirst, int pageLast,
                                                  int x1)
{
    if (bFirst && pageLast < x1)
        _PrefetchPageRow(fb + GS_PAGE_WORDS, zb + GS_PAGE_WORDS, tab);
    if (pageLast + 64 < x1)
        _PrefetchPageRow(fb + 2 * GS_PAGE_WORDS, zb + 2 * GS_PAGE_WORDS, tab);
}

inline _tRowAddr32 _RowAddr32(const _tEnv& e, int y)
{
    const _tRowAddr a = _RowAddr(*e.fbLayout, e.fbAcross, y);
    return {a.row, a.tab};
}

// One fragment through tests, blending and the frame write. Colour channels 0-255.
[[gnu::always_inline]] inline void _Pixel(const _tEnv& __restrict e, int x, int y, uint32_t fbIndex,
                                          uint32_t zIndex, uint32_t r, uint32_t g, uint32_t b,
                                          uint32_t a, uint32_t z)
{
    // A buffer reaching past the end of local memory would wrap onto page 0 (the display and
    // the textures there); its pixels beyond the end are dropped instead.
    const bool bZUsed = e.ztst != 1 || !e.zMask;
    if (fbIndex >= (e.fb16 ? GS_MEM_WORDS * 2 : GS_MEM_WORDS) ||
        (bZUsed && zIndex >= (e.zBits == 16 ? GS_MEM_WORDS * 2 : GS_MEM_WORDS)))
    {
        if (Gs_gs.stats.nPixelsPastMemory++ == 0)
            GS_REPORT("drawing past the end of local memory (frame at word %u, Z at word %u): "
                      "those pixels are dropped",
                      e.fbBase, e.zBase);
        return;
    }
    bool bWriteFb = true, bWriteZ = !e.zMask;
    uint32_t keepMask = e.fbMask;
    if (e.ate && !_AlphaTest(e, a))
    {
        switch (e.afail)
        {
        case 0: return;
        case 1: bWriteZ = false; break;
        case 2: bWriteFb = false; break;
        default:
            bWriteZ = false;
            keepMask |= e.fb16 ? 0x8000u : 0xFF000000u;
            break;
        }
    }
    uint16_t* fb16 = reinterpret_cast<uint16_t*>(Gs_aMem);
    uint32_t dst = 0;
    const bool bBlend = e.abe && !(e.pabe && a < 0x80);
    if (e.date || bBlend || keepMask)
    {
        dst =
            e.fb16 ? fb16[fbIndex & (GS_MEM_WORDS * 2 - 1)] : Gs_aMem[fbIndex & (GS_MEM_WORDS - 1)];
    }
    if (e.date)
    {
        const uint32_t bit = e.fb16 ? (dst >> 15) & 1 : (dst >> 31) & 1;
        if (bit != e.datm)
            return;
    }
    if (e.zBits != 32)
        z = std::min(z, e.zBits == 24 ? 0xFFFFFFu : 0xFFFFu);
    if (e.ztst != 1)
    {
        uint32_t zd;
        if (e.zBits == 16)
            zd = fb16[zIndex & (GS_MEM_WORDS * 2 - 1)];
        else
            zd = Gs_aMem[zIndex & (GS_MEM_WORDS - 1)] & (e.zBits == 24 ? 0xFFFFFFu : 0xFFFFFFFFu);
        if (e.ztst == 0 || (e.ztst == 2 && z < zd) || (e.ztst == 3 && z <= zd))
            return;
    }
    if (bWriteZ)
    {
        if (e.zBits == 16)
            fb16[zIndex & (GS_MEM_WORDS * 2 - 1)] = static_cast<uint16_t>(z);
        else if (e.zBits == 24)
        {
            uint32_t& w = Gs_aMem[zIndex & (GS_MEM_WORDS - 1)];
            w = (w & 0xFF000000u) | z;
        }
        else
            Gs_aMem[zIndex & (GS_MEM_WORDS - 1)] = z;
    }
    if (!bWriteFb)
        return;
    int cr = static_cast<int>(r), cg = static_cast<int>(g), cb = static_cast<int>(b);
    if (bBlend)
    {
        int dr, dg, db, da;
        if (e.fb16)
        {
            dr = static_cast<int>((dst & 0x1F) << 3);
            dg = static_cast<int>(((dst >> 5) & 0x1F) << 3);
            db = static_cast<int>(((dst >> 10) & 0x1F) << 3);
            da = (dst & 0x8000) ? 0x80 : 0;
        }
        else
        {
            dr = static_cast<int>(dst & 0xFF);
            dg = static_cast<int>((dst >> 8) & 0xFF);
            db = static_cast<int>((dst >> 16) & 0xFF);
            da = e.fb24 ? 0x80 : static_cast<int>(dst >> 24);
        }
        const int c = e.bc == 0 ? static_cast<int>(a) : e.bc == 1 ? da : static_cast<int>(e.fix);
        cr = (((_BlendSel(e.ba, cr, dr) - _BlendSel(e.bb, cr, dr)) * c) >> 7) +
             _BlendSel(e.bd, cr, dr);
        cg = (((_BlendSel(e.ba, cg, dg) - _BlendSel(e.bb, cg, dg)) * c) >> 7) +
             _BlendSel(e.bd, cg, dg);
        cb = (((_BlendSel(e.ba, cb, db) - _BlendSel(e.bb, cb, db)) * c) >> 7) +
             _BlendSel(e.bd, cb, db);
    }
    if (e.dthe)
    {
        const int d = e.dimx[y & 3][x & 3];
        cr += d;
        cg += d;
        cb += d;
    }
    if (e.colclamp)
    {
        cr = std::clamp(cr, 0, 255);
        cg = std::clamp(cg, 0, 255);
        cb = std::clamp(cb, 0, 255);
    }
    else
    {
        cr &= 0xFF;
        cg &= 0xFF;
        cb &= 0xFF;
    }
    const uint32_t outA = (a & 0xFF) | e.fba;
    if (e.fb16)
    {
        uint32_t v = (static_cast<uint32_t>(cr) >> 3) | ((static_cast<uint32_t>(cg) >> 3) << 5) |
                     ((static_cast<uint32_t>(cb) >> 3) << 10) | ((outA >> 7) << 15);
        uint16_t& p = fb16[fbIndex & (GS_MEM_WORDS * 2 - 1)];
        p = static_cast<uint16_t>((v & ~keepMask) | (dst & keepMask));
    }
    else
    {
        const uint32_t v = static_cast<uint32_t>(cr) | (static_cast<uint32_t>(cg) << 8) |
                           (static_cast<uint32_t>(cb) << 16) | (outA << 24);
        Gs_aMem[fbIndex & (GS_MEM_WORDS - 1)] = (v & ~keepMask) | (dst & keepMask);
    }
}

[[gnu::always_inline]] inline uint32_t _Combine(const _tEnv& __restrict e, uint32_t tex,
                                                uint32_t& r, uint32_t& g, uint32_t& b, uint32_t& a)
{
    const uint32_t tr = tex & 0xFF, tg = (tex >> 8) & 0xFF, tb = (tex >> 16) & 0xFF, ta = tex >> 24;
    switch (e.tfx)
    {
    case 0:  // modulate, 128 = 1.0
        r = std::min(255u, (tr * r) >> 7);
        g = std::min(255u, (tg * g) >> 7);
        b = std::min(255u, (tb * b) >> 7);
        if (e.tcc)
            a = std::min(255u, (ta * a) >> 7);
        break;
    case 1:  // decal
        r = tr;
        g = tg;
        b = tb;
        if (e.tcc)
            a = ta;
        break;
    default:
    {  // highlight and highlight 2
        const uint32_t fa = a;
        r = std::min(255u, ((tr * r) >> 7) + fa);
        g = std::min(255u, ((tg * g) >> 7) + fa);
        b = std::min(255u, ((tb * b) >> 7) + fa);
        if (e.tcc)
            a = e.tfx == 2 ? std::min(255u, ta + fa) : ta;
        break;
    }
    }
    return 0;
}

template <bool kTex, bool kGouraud>
[[gnu::always_inline]] inline void _Span(const _tEnv& __restrict e, int y, int x0, int x1,
                                         const _tAttr& start, const _tAttr& __restrict d)
{
    _tAttr at = start;
    const _tRowAddr fbRow = _RowAddr(*e.fbLayout, e.fbAcross, y);
    const _tRowAddr zRow = _RowAddr(*e.zLayout, e.zAcross, y);
    for (int x = x0; x <= x1; ++x)
    {
        const uint32_t fbIndex = e.fbBase + fbRow.At(x), zIndex = e.zBase + zRow.At(x);
        uint32_t r, g, b, a;
        if constexpr (kGouraud)
        {
            r = static_cast<uint32_t>(std::clamp(at.r >> 16, 0, 255));
            g = static_cast<uint32_t>(std::clamp(at.g >> 16, 0, 255));
            b = static_cast<uint32_t>(std::clamp(at.b >> 16, 0, 255));
            a = static_cast<uint32_t>(std::clamp(at.a >> 16, 0, 255));
        }
        else
        {
            r = static_cast<uint32_t>(at.r >> 16);
            g = static_cast<uint32_t>(at.g >> 16);
            b = static_cast<uint32_t>(at.b >> 16);
            a = static_cast<uint32_t>(at.a >> 16);
        }
        if constexpr (kTex)
            _Combine(e, _Sample(e, at.u, at.v), r, g, b, a);
        const int64_t zf = at.z >> 16;
        const uint32_t z = zf < 0              ? 0u
                           : zf > 0xFFFFFFFFll ? 0xFFFFFFFFu
                                               : static_cast<uint32_t>(zf);
        _Pixel(e, x, y, fbIndex, zIndex, r, g, b, a, z);
        if constexpr (kGouraud)
        {
            at.r += d.r;
            at.g += d.g;
            at.b += d.b;
            at.a += d.a;
        }
        at.z += d.z;
        if constexpr (kTex)
        {  // wraps rather than overflows on absurd coordinates
            at.u = static_cast<int32_t>(static_cast<uint32_t>(at.u) + static_cast<uint32_t>(d.u));
            at.v = static_cast<int32_t>(static_cast<uint32_t>(at.v) + static_cast<uint32_t>(d.v));
        }
    }
}

// The common case without per-pixel format work: 32/24-bit frame without a write mask,
// 32/24-bit Z, no destination-alpha test, an alpha test only with KEEP, clamped colours, and
// texturing from one mip level. Rows that wrap around the end of memory take the general loop.
bool _IsFastEnv(const _tEnv& e)
{
    return !e.fb16 && (e.fbMask == 0 || (e.fb24 && e.fbMask == 0xFF000000u)) && e.zBits != 16 &&
           !e.date && (!e.ate || e.afail == 0) && e.colclamp && !(e.tme && e.bMipBlend) && !e.pabe;
}

template <bool kTex, bool kGouraud, bool kBlend, bool kInRange>
[[gnu::always_inline]] inline void _FastSpanBody(const _tEnv& __restrict e, int y, int x0, int x1,
                                                 const _tAttr& start, const _tAttr& __restrict d)
{
    const _tRowAddr32 addr = _RowAddr32(e, y);
    uint32_t* __restrict fb = Gs_aMem + e.fbBase;
    uint32_t* __restrict zb = Gs_aMem + e.zBase;
    const bool bAte = e.ate;
    const uint32_t ztst = e.ztst;
    const bool bZWrite = !e.zMask;
    const bool b24 = e.fb24;
    const uint32_t zMax = e.zBits == 24 ? 0xFFFFFFu : 0xFFFFFFFFu;
    const uint32_t fba = e.fba;
    const bool bNearest = !e.bLinear;
    const _tWrap wu = e.aWrapU[0], wv = e.aWrapV[0];
    const uint32_t* pTex = e.aLevel[0].pRgba;
    const int texWLog2 = e.aLevel[0].wLog2, texShift = e.levelShift;
    _tAttr at = start;
    // Page by page: inside one the offsets come straight from the row's table.
    const uint16_t* __restrict tab = addr.tab;
    for (int x = x0; x <= x1;)
    {
        const int pageLast = std::min(x1, x | 63);
        const uint32_t page = addr.row + ((static_cast<uint32_t>(x) >> 6) << 11);
        uint32_t* __restrict fbp = fb + page;
        uint32_t* __restrict zbp = zb + page;
        _PrefetchAhead(fbp, zbp, tab, x == x0, pageLast, x1);
        const uint16_t* __restrict tEnd = tab + (pageLast & 63) + 1;
        for (const uint16_t* __restrict t = tab + (x & 63); t != tEnd; ++t)
        {
            const uint32_t o = *t;
            uint32_t r, g, b, a;
            if constexpr (kGouraud && !kInRange)
            {
                r = static_cast<uint32_t>(std::clamp(at.r >> 16, 0, 255));
                g = static_cast<uint32_t>(std::clamp(at.g >> 16, 0, 255));
                b = static_cast<uint32_t>(std::clamp(at.b >> 16, 0, 255));
                a = static_cast<uint32_t>(std::clamp(at.a >> 16, 0, 255));
            }
            else
            {
                r = static_cast<uint32_t>(at.r >> 16);
                g = static_cast<uint32_t>(at.g >> 16);
                b = static_cast<uint32_t>(at.b >> 16);
                a = static_cast<uint32_t>(at.a >> 16);
            }
            if constexpr (kGouraud)
            {
                at.r += d.r;
                at.g += d.g;
                at.b += d.b;
                at.a += d.a;
            }
            const int64_t zf = at.z >> 16;
            at.z += d.z;
            if constexpr (kTex)
            {
                uint32_t texel;
                if (bNearest)
                {  // the common case, with its addressing held in locals
                    const int iu =
                        (std::clamp((at.u >> 16) >> texShift, wu.lo, wu.hi) & wu.andMask) |
                        wu.orBits;
                    const int iv =
                        (std::clamp((at.v >> 16) >> texShift, wv.lo, wv.hi) & wv.andMask) |
                        wv.orBits;
                    texel = pTex[(iv << texWLog2) + iu];
                }
                else
                {
                    texel = _SampleLevel(e, 0, at.u, at.v);
                }
                _Combine(e, texel, r, g, b, a);
                at.u =
                    static_cast<int32_t>(static_cast<uint32_t>(at.u) + static_cast<uint32_t>(d.u));
                at.v =
                    static_cast<int32_t>(static_cast<uint32_t>(at.v) + static_cast<uint32_t>(d.v));
            }
            if (bAte && !_AlphaTest(e, a))
                continue;
            uint32_t z;
            if constexpr (kInRange)
            {
                z = static_cast<uint32_t>(zf);
            }
            else
            {
                z = zf < 0 ? 0u : zf > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(zf);
                z = std::min(z, zMax);
            }
            if (ztst != 1)
            {
                const uint32_t zd = zbp[o] & zMax;
                if (ztst == 0 || (ztst == 2 && z < zd) || (ztst == 3 && z <= zd))
                    continue;
            }
            if (bZWrite)
                zbp[o] = zMax == 0xFFFFFFFFu ? z : ((zbp[o] & 0xFF000000u) | z);
            if constexpr (kBlend)
            {
                const uint32_t dst = fbp[o];
                const int dr = static_cast<int>(dst & 0xFF),
                          dg = static_cast<int>((dst >> 8) & 0xFF);
                const int db = static_cast<int>((dst >> 16) & 0xFF);
                const int da = b24 ? 0x80 : static_cast<int>(dst >> 24);
                const int c = e.bc == 0   ? static_cast<int>(a)
                              : e.bc == 1 ? da
                                          : static_cast<int>(e.fix);
                const int sr = static_cast<int>(r), sg = static_cast<int>(g),
                          sb = static_cast<int>(b);
                r = static_cast<uint32_t>(
                    std::clamp((((_BlendSel(e.ba, sr, dr) - _BlendSel(e.bb, sr, dr)) * c) >> 7) +
                                   _BlendSel(e.bd, sr, dr),
                               0, 255));
                g = static_cast<uint32_t>(
                    std::clamp((((_BlendSel(e.ba, sg, dg) - _BlendSel(e.bb, sg, dg)) * c) >> 7) +
                                   _BlendSel(e.bd, sg, dg),
                               0, 255));
                b = static_cast<uint32_t>(
                    std::clamp((((_BlendSel(e.ba, sb, db) - _BlendSel(e.bb, sb, db)) * c) >> 7) +
                                   _BlendSel(e.bd, sb, db),
                               0, 255));
            }
            const uint32_t v = r | (g << 8) | (b << 16) | (((a & 0xFF) | fba) << 24);
            fbp[o] = b24 ? ((fbp[o] & 0xFF000000u) | (v & 0xFFFFFF)) : v;
        }
        x = pageLast + 1;
    }
}

#if GS_PACKED_TEXMOD
// The commonest states, nearest texel modulating the colour (or no texture) into a 32-bit frame
// over a 32-bit Z buffer with no alpha test, with the colour channels held side by side in one vector:
// saturating packs give the 0-255 clamps and the min(255, t * c >> 7) of modulation exactly.
// Bilinear filtering of one level exactly as _SampleLevel does it: each lerp is
// (c0 (256 - f) + c1 f) >> 8 per channel, which 16-bit lanes hold without overflow.
template <bool kRepeat>
[[gnu::always_inline]] inline __m128i _Bilinear16(const uint32_t* __restrict pTex, int texWLog2,
                                                  const _tWrap& wu, const _tWrap& wv, int32_t u,
                                                  int32_t v)
{
    u -= 0x8000;
    v -= 0x8000;
    const int fu = (static_cast<uint32_t>(u) >> 8) & 0xFF;
    const int fv = (static_cast<uint32_t>(v) >> 8) & 0xFF;
    int u0, u1, v0, v1;
    if constexpr (kRepeat)
    {
        u0 = (u >> 16) & wu.andMask;
        u1 = ((u >> 16) + 1) & wu.andMask;
        v0 = ((v >> 16) & wv.andMask) << texWLog2;
        v1 = (((v >> 16) + 1) & wv.andMask) << texWLog2;
    }
    else
    {
        u0 = _Wrap(u >> 16, wu);
        u1 = _Wrap((u >> 16) + 1, wu);
        v0 = _Wrap(v >> 16, wv) << texWLog2;
        v1 = _Wrap((v >> 16) + 1, wv) << texWLog2;
    }
    const __m128i zero = _mm_setzero_si128();
    // Left texels of both rows side by side, then the right ones.
    const __m128i left =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(pTex[v0 + u0])),
                                             _mm_cvtsi32_si128(static_cast<int>(pTex[v1 + u0]))),
                          zero);
    const __m128i right =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(pTex[v0 + u1])),
                                             _mm_cvtsi32_si128(static_cast<int>(pTex[v1 + u1]))),
                          zero);
    const __m128i rows = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(left, _mm_set1_epi16(static_cast<int16_t>(256 - fu))),
                      _mm_mullo_epi16(right, _mm_set1_epi16(static_cast<int16_t>(fu)))),
        8);  // top row in lanes 0-3, bottom row in 4-7
    const __m128i bottom = _mm_unpackhi_epi64(rows, rows);
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(rows, _mm_set1_epi16(static_cast<int16_t>(256 - fv))),
                      _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<int16_t>(fv)))),
        8);
}

template <bool kTexture, bool kGouraud, uint32_t kZtst, bool kZInRange, bool kRepeat,
          bool kBilinear>
[[gnu::always_inline]] inline void _TexModSpan(const _tEnv& __restrict e, int y, int x0, int x1,
                                               const _tAttr& start, const _tAttr& __restrict d)
{
    const _tRowAddr32 addr = _RowAddr32(e, y);
    uint32_t* __restrict fb = Gs_aMem + e.fbBase;
    uint32_t* __restrict zb = Gs_aMem + e.zBase;
    const bool bZWrite = !e.zMask;
    const uint32_t fbaBits = e.fba << 24;
    const uint32_t colAlpha = e.tcc ? 0u : 0xFF000000u;  // alpha bits taken from the colour
    const _tWrap wu = e.aWrapU[0], wv = e.aWrapV[0];
    const uint32_t* __restrict pTex = e.aLevel[0].pRgba;
    const int texWLog2 = e.aLevel[0].wLog2, uvShift = 16 + e.levelShift;
    int64_t z = start.z;
    const int64_t dz = d.z;
    int32_t u = start.u, v = start.v;
    const uint32_t du = static_cast<uint32_t>(d.u), dv = static_cast<uint32_t>(d.v);
    const __m128i zero = _mm_setzero_si128();
    __m128i col = _mm_set_epi32(start.a, start.b, start.g, start.r);
    const __m128i dcol = _mm_set_epi32(d.a, d.b, d.g, d.r);
    auto colour16 = [](__m128i c)
    {
        const __m128i c16 = _mm_packs_epi32(_mm_srai_epi32(c, 16), _mm_setzero_si128());
        return _mm_unpacklo_epi8(_mm_packus_epi16(c16, c16),
                                 _mm_setzero_si128());  // 0..255 per lane
    };
    __m128i c16 = colour16(col);
    // Page by page: inside one the offsets come straight from the row's table.
    const uint16_t* __restrict tab = addr.tab;
    for (int x = x0; x <= x1;)
    {
        const int pageLast = std::min(x1, x | 63);
        const uint32_t page = addr.row + ((static_cast<uint32_t>(x) >> 6) << 11);
        uint32_t* __restrict fbp = fb + page;
        uint32_t* __restrict zbp = zb + page;
        _PrefetchAhead(fbp, zbp, tab, x == x0, pageLast, x1);
        const uint16_t* __restrict tEnd = tab + (pageLast & 63) + 1;
        for (const uint16_t* __restrict t = tab + (x & 63); t != tEnd; ++t)
        {
            const uint32_t o = *t;
            const int64_t zf = z >> 16;
            z += dz;
            int iu = 0, iv = 0;
            const int32_t uHere = u >> e.levelShift, vHere = v >> e.levelShift;
            if constexpr (!kTexture || kBilinear)
            {
            }
            else if constexpr (kRepeat)
            {  // both axes plain repeat: the clamps are no-ops
                iu = (u >> uvShift) & wu.andMask;
                iv = (v >> uvShift) & wv.andMask;
            }
            else
            {
                iu = (std::clamp(u >> uvShift, wu.lo, wu.hi) & wu.andMask) | wu.orBits;
                iv = (std::clamp(v >> uvShift, wv.lo, wv.hi) & wv.andMask) | wv.orBits;
            }
            u = static_cast<int32_t>(static_cast<uint32_t>(u) + du);
            v = static_cast<int32_t>(static_cast<uint32_t>(v) + dv);
            const __m128i cur = c16;
            if constexpr (kGouraud)
            {
                col = _mm_add_epi32(col, dcol);
                c16 = colour16(col);
            }
            const uint32_t zv = kZInRange           ? static_cast<uint32_t>(zf)
                                : zf < 0            ? 0u
                                : zf > 0xFFFFFFFFll ? 0xFFFFFFFFu
                                                    : static_cast<uint32_t>(zf);
            if constexpr (kZtst == 2)
            {
                if (zv < zbp[o])
                    continue;
            }
            else if constexpr (kZtst == 3)
            {
                if (zv <= zbp[o])
                    continue;
            }
            if (bZWrite)
                zbp[o] = zv;
            const uint32_t c = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(cur, cur)));
            if constexpr (kTexture)
            {
                __m128i t16;
                if constexpr (kBilinear)
                    t16 = _Bilinear16<kRepeat>(pTex, texWLog2, wu, wv, uHere, vHere);
                else
                    t16 = _mm_unpacklo_epi8(
                        _mm_cvtsi32_si128(static_cast<int>(pTex[(iv << texWLog2) + iu])), zero);
                const __m128i m = _mm_srli_epi16(_mm_mullo_epi16(t16, cur), 7);
                const uint32_t mod =
                    static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(m, m)));
                fbp[o] = (mod & ~colAlpha) | (c & colAlpha) | fbaBits;
            }
            else
            {
                fbp[o] = c | fbaBits;
            }
        }
        x = pageLast + 1;
    }
}

// Picks the _TexModSpan for the Z test, filter and addressing; false when none applies.
template <bool kTexture, bool kGouraud, uint32_t kZtst>
[[gnu::always_inline]] inline void _TexModZ(const _tEnv& __restrict e, int y, int x0, int x1,
                                            const _tAttr& start, const _tAttr& __restrict d,
                                            bool bZInRange)
{
    const bool bRepeat = kTexture && e.bTexRepeat;
    const bool bLinear = kTexture && e.bLinear;
    if (!bZInRange)
    {
        if (bLinear)
            _TexModSpan<kTexture, kGouraud, kZtst, false, false, true>(e, y, x0, x1, start, d);
        else
            _TexModSpan<kTexture, kGouraud, kZtst, false, false, false>(e, y, x0, x1, start, d);
    }
    else if (bLinear)
    {
        if (bRepeat)
            _TexModSpan<kTexture, kGouraud, kZtst, true, true, true>(e, y, x0, x1, start, d);
        else
            _TexModSpan<kTexture, kGouraud, kZtst, true, false, true>(e, y, x0, x1, start, d);
    }
    else if (bRepeat)
    {
        _TexModSpan<kTexture, kGouraud, kZtst, true, true, false>(e, y, x0, x1, start, d);
    }
    else
    {
        _TexModSpan<kTexture, kGouraud, kZtst, true, false, false>(e, y, x0, x1, start, d);
    }
}

template <bool kTexture, bool kGouraud>
[[gnu::always_inline]] inline bool _TexModDispatch(const _tEnv& __restrict e, int y, int x0, int x1,
                                                   const _tAttr& start, const _tAttr& __restrict d,
                                                   bool bZInRange)
{
    switch (e.ztst)
    {
    case 1: _TexModZ<kTexture, kGouraud, 1>(e, y, x0, x1, start, d, bZInRange); return true;
    case 2: _TexModZ<kTexture, kGouraud, 2>(e, y, x0, x1, start, d, bZInRange); return true;
    case 3: _TexModZ<kTexture, kGouraud, 3>(e, y, x0, x1, start, d, bZInRange); return true;
    default: return false;
    }
}

#endif

// Colours and Z step linearly along a span, so when both ends lie in range every pixel does
// and the loop needs no clamps.
template <bool kTex, bool kGouraud, bool kBlend>
[[gnu::always_inline]] inline void _FastSpan(const _tEnv& __restrict e, int y, int x0, int x1,
                                             const _tAttr& start, const _tAttr& __restrict d)
{
    const int64_t last = x1 - x0;
    auto inRange = [last](int64_t v0, int64_t dv, int64_t hi)
    {
        const int64_t v1 = v0 + dv * last;
        return v0 >= 0 && v0 <= hi && v1 >= 0 && v1 <= hi;
    };
    const int64_t zMaxFixed = (int64_t{e.zBits == 24 ? 0xFFFFFF : 0xFFFFFFFF} << 16) | 0xFFFF;
    bool bInRange = inRange(start.z, d.z, zMaxFixed);
#if GS_PACKED_TEXMOD
    if constexpr (!kBlend)
    {  // clamps its colours for free: only Z matters
        if (kTex ? e.bTexModZ32 : e.bFlatZ32)
        {
            // Gouraud spans of one colour (whole meshes often are) take the constant-colour loop.
            if (kGouraud && (d.r | d.g | d.b | d.a) != 0)
            {
                if (_TexModDispatch<kTex, true>(e, y, x0, x1, start, d, bInRange))
                    return;
            }
            else if (_TexModDispatch<kTex, false>(e, y, x0, x1, start, d, bInRange))
            {
                return;
            }
        }
    }
#endif
    if constexpr (kGouraud)
    {
        constexpr int64_t kHi = (int64_t{256} << 16) - 1;
        bInRange = bInRange && inRange(start.r, d.r, kHi) && inRange(start.g, d.g, kHi) &&
                   inRange(start.b, d.b, kHi) && inRange(start.a, d.a, kHi);
    }
    if (bInRange)
        _FastSpanBody<kTex, kGouraud, kBlend, true>(e, y, x0, x1, start, d);
    else
        _FastSpanBody<kTex, kGouraud, kBlend, false>(e, y, x0, x1, start, d);
}

// True when the whole span lies in memory without wrapping (the fast loop indexes directly):
// every page of the row up to the one of x1.
inline bool _SpanInMemory(const _tEnv& e, int y, int x1)
{
    const uint64_t end = _RowAddr32(e, y).row + ((static_cast<uint64_t>(x1 >> 6) + 1) << 11);
    return e.fbBase + end <= GS_MEM_WORDS && e.zBase + end <= GS_MEM_WORDS;
}

template <bool kFast, bool kTex, bool kGouraud, bool kBlend>
void _SpanOf(const _tEnv& e, int y, int x0, int x1, const _tAttr& a, const _tAttr& d)
{
    if (kFast && _SpanInMemory(e, y, x1))
        _FastSpan<kTex, kGouraud, kBlend>(e, y, x0, x1, a, d);
    else
        _Span<kTex, kGouraud>(e, y, x0, x1, a, d);
}

// Sprites: one call per row is cheap enough.
void _DrawSpan(const _tEnv& e, int y, int x0, int x1, const _tAttr& a, const _tAttr& d)
{
    if (e.bFast)
    {
        if (e.tme)
        {
            if (e.abe)
                _SpanOf<true, true, false, true>(e, y, x0, x1, a, d);
            else
                _SpanOf<true, true, false, false>(e, y, x0, x1, a, d);
        }
        else
        {
            if (e.abe)
                _SpanOf<true, false, false, true>(e, y, x0, x1, a, d);
            else
                _SpanOf<true, false, false, false>(e, y, x0, x1, a, d);
        }
    }
    else
    {
        if (e.tme)
            _SpanOf<false, true, false, false>(e, y, x0, x1, a, d);
        else
            _SpanOf<false, false, false, false>(e, y, x0, x1, a, d);
    }
}

const _tEnv& _Env()
{
    if (Gs_gs.bEnvDirty)
        _BuildEnv();
    return _env;
}

int32_t _ToFixed16(double v)
{
    if (!(v == v))
        return 0;
    v = std::clamp(v, -30000.0, 30000.0);
    return static_cast<int32_t>(std::floor(v * 65536.0));
}

// Texel coordinates of a vertex in level-0 texels.
void _Texel(const _tEnv& e, const Gs_tVertex& v, double& u, double& t)
{
    if (e.fst)
    {
        u = v.u / 16.0;
        t = v.v / 16.0;
        return;
    }
    double q = v.q;
    if (!(std::fabs(q) > 1e-30) || !std::isfinite(q))
        q = 1.0;
    u = static_cast<double>(v.s) / q * static_cast<double>(1 << e.twLog2);
    t = static_cast<double>(v.t) / q * static_cast<double>(1 << e.thLog2);
    if (!std::isfinite(u))
        u = 0;
    if (!std::isfinite(t))
        t = 0;
}

// Marks the pages rows y0..y1 of a buffer may hold as written: whole page rows, and pages past
// the buffer's width as far as the scissor reaches.
void _TouchBufferRows(const _tEnv& e, uint32_t baseElems, const Gs_tLayout& l, uint32_t across,
                      int y0, int y1)
{
    const uint64_t pagesPerRow =
        std::max<uint64_t>(across, (static_cast<uint32_t>(e.scX1) >> l.pageWLog2) + 1);
    const uint64_t firstWord =
        (uint64_t{baseElems} >> l.elemLog2) +
        (static_cast<uint64_t>(static_cast<uint32_t>(y0) >> l.pageHLog2) * across) * GS_PAGE_WORDS;
    const uint64_t endWord =
        (uint64_t{baseElems} >> l.elemLog2) +
        (static_cast<uint64_t>(static_cast<uint32_t>(y1) >> l.pageHLog2) * across + pagesPerRow) *
            GS_PAGE_WORDS;
    const uint64_t n = std::min<uint64_t>(endWord - firstWord, GS_MEM_WORDS);
    const uint64_t first = firstWord % GS_MEM_WORDS;
    Gs_TouchMemory(static_cast<uint32_t>(first),
                   static_cast<uint32_t>(std::min<uint64_t>(n, GS_MEM_WORDS - first)));
    if (first + n > GS_MEM_WORDS)
        Gs_TouchMemory(0, static_cast<uint32_t>(first + n - GS_MEM_WORDS));  // wrapped
}

void _TouchRows(const _tEnv& e, int y0, int y1)
{
    _TouchBufferRows(e, e.fbBase, *e.fbLayout, e.fbAcross, y0, y1);
    if (!e.zMask && e.ztst != 0)
        _TouchBufferRows(e, e.zBase, *e.zLayout, e.zAcross, y0, y1);
}

// Floor-division stepper for one edge bound: q = floor(N / D) as N grows by K per row.
struct _tStep
{
    int64_t q, r, D, qStep, rStep;
    // floor(n / d) for d > 0; the double quotient is off by at most one and corrected.
    static int64_t FloorDiv(int64_t n, int64_t d, int64_t& rem)
    {
        int64_t q =
            static_cast<int64_t>(std::floor(static_cast<double>(n) / static_cast<double>(d)));
        rem = n - q * d;
        while (rem < 0)
        {
            --q;
            rem += d;
        }
        while (rem >= d)
        {
            ++q;
            rem -= d;
        }
        return q;
    }
    void Init(int64_t n, int64_t d, int64_t k)
    {
        D = d;
        q = FloorDiv(n, d, r);
        qStep = FloorDiv(k, d, rStep);
    }
    void Next()
    {
        q += qStep;
        r += rStep;
        if (r >= D)
        {
            r -= D;
            ++q;
        }
    }
};

struct _tFlatEdge
{
    int64_t dx, ax, ay;
    bool bTopLeft;
};

// A triangle's rows: edge steppers, horizontal edges and attribute planes in fixed point.
struct _tTriRows
{
    _tStep lo[2], hi[2];
    _tFlatEdge flat[3];
    int nFlat;
    int64_t aRow[7], aRowStep[7], aStep[7];
    int xRef, yStart, yEnd;
    _tAttr d;
};

// The row loop with its span inlined: small triangles have short spans, so the per-span cost
// matters as much as the per-pixel one. Answers the pixels drawn and the rows touched.
template <bool kFast, bool kTex, bool kGouraud, bool kBlend>
[[gnu::always_inline]] inline uint64_t _TriRowsBody(const _tEnv& e, _tTriRows& t, int& yTouched0,
                                                    int& yTouched1)
{
    uint64_t nPixels = 0;
    for (int y = t.yStart; y <= t.yEnd; ++y)
    {
        const int64_t xl = std::max<int64_t>({e.scX0, t.lo[0].q, t.lo[1].q});
        const int64_t xr = std::min<int64_t>({e.scX1, t.hi[0].q, t.hi[1].q});
        bool bRow = xl <= xr;
        for (int i = 0; i < t.nFlat && bRow; ++i)
        {
            const int64_t c = t.flat[i].dx * (int64_t(y) * 16 - t.flat[i].ay);
            bRow = c >= (t.flat[i].bTopLeft ? 0 : 1);
        }
        if (bRow)
        {
            const int x0 = static_cast<int>(xl), x1 = static_cast<int>(xr);
            auto at = [&](int i) { return t.aRow[i] + (x0 - t.xRef) * t.aStep[i]; };
            _tAttr a;
            a.r = static_cast<int32_t>(std::clamp<int64_t>(at(0), -(1 << 24), 1 << 24));
            a.g = static_cast<int32_t>(std::clamp<int64_t>(at(1), -(1 << 24), 1 << 24));
            a.b = static_cast<int32_t>(std::clamp<int64_t>(at(2), -(1 << 24), 1 << 24));
            a.a = static_cast<int32_t>(std::clamp<int64_t>(at(3), -(1 << 24), 1 << 24));
            a.z = at(4);
            a.u = static_cast<int32_t>(std::clamp<int64_t>(at(5), INT32_MIN, INT32_MAX));
            a.v = static_cast<int32_t>(std::clamp<int64_t>(at(6), INT32_MIN, INT32_MAX));
            if (kFast && _SpanInMemory(e, y, x1))
                _FastSpan<kTex, kGouraud, kBlend>(e, y, x0, x1, a, t.d);
            else
                _Span<kTex, kGouraud>(e, y, x0, x1, a, t.d);
            nPixels += static_cast<uint64_t>(x1 - x0 + 1);
            if (yTouched0 < 0)
                yTouched0 = y;
            yTouched1 = y;
        }
        for (int i = 0; i < 7; ++i)
            t.aRow[i] += t.aRowStep[i];
        t.lo[0].Next();
        t.lo[1].Next();
        t.hi[0].Next();
        t.hi[1].Next();
    }
    return nPixels;
}

// Private copies: frame writes cannot alias them, so the row loop and the textured spans keep
// their fields in registers rather than reloading them every row (small triangles have few
// pixels per row). Untextured spans are long enough not to gain from the copy of the state.
template <bool kFast, bool kTex, bool kGouraud, bool kBlend>
uint64_t _TriRows(const _tEnv& env, _tTriRows& rows, int& yTouched0, int& yTouched1)
{
    if constexpr (kTex)
    {
        const _tEnv e = env;
        _tTriRows t = rows;
        return _TriRowsBody<kFast, kTex, kGouraud, kBlend>(e, t, yTouched0, yTouched1);
    }
    else
    {
        return _TriRowsBody<kFast, kTex, kGouraud, kBlend>(env, rows, yTouched0, yTouched1);
    }
}

typedef uint64_t (*_tTriRowsFn)(const _tEnv&, _tTriRows&, int&, int&);
// Indexed by fast << 3 | textured << 2 | Gouraud << 1 | blended.
constexpr _tTriRowsFn _aTriRows[16] = {
    _TriRows<false, false, false, false>, _TriRows<false, false, false, true>,
    _TriRows<false, false, true, false>,  _TriRows<false, false, true, true>,
    _TriRows<false, true, false, false>,  _TriRows<false, true, false, true>,
    _TriRows<false, true, true, false>,   _TriRows<false, true, true, true>,
    _TriRows<true, false, false, false>,  _TriRows<true, false, false, true>,
    _TriRows<true, false, true, false>,   _TriRows<true, false, true, true>,
    _TriRows<true, true, false, false>,   _TriRows<true, true, false, true>,
    _TriRows<true, true, true, false>,    _TriRows<true, true, true, true>};

}  // namespace

void Gs_SetReferencePath(bool bReference)
{
    _bReferencePath = bReference;
    Gs_gs.bEnvDirty = true;
}

void Gs_DrawTriangle(const Gs_tVertex& va, const Gs_tVertex& vb, const Gs_tVertex& vc)
{
    const _tEnv& e = _Env();
    const Gs_tVertex* p[3] = {&va, &vb, &vc};
    int64_t area = int64_t(vb.x - va.x) * (vc.y - va.y) - int64_t(vc.x - va.x) * (vb.y - va.y);
    if (area == 0)
        return;
    if (area < 0)
    {
        std::swap(p[1], p[2]);
        area = -area;
    }
    ++Gs_gs.stats.nPrimitives;
    const int32_t minY = std::min({va.y, vb.y, vc.y}), maxY = std::max({va.y, vb.y, vc.y});
    const int yStart = std::max((minY + 15) >> 4, e.scY0);
    const int yEnd = std::min(maxY >> 4, e.scY1);
    if (yStart > yEnd)
        return;

    // Edge bounds. For edge a->b, E(px, py) = dx (py - ay) - dy (px - ax) > 0 inside; the top
    // and left edges also take E = 0.
    // At most two edges bound each side; an absent one never binds (fixed trip counts keep the
    // row loop in registers).
    _tTriRows t;
    _tStep* lo = t.lo;
    _tStep* hi = t.hi;
    int nLo = 0, nHi = 0;
    lo[1] = {INT32_MIN, 0, 1, 0, 0};
    hi[1] = {INT32_MAX, 0, 1, 0, 0};
    _tFlatEdge* flat = t.flat;
    int nFlat = 0;
    const int64_t py0 = int64_t(yStart) * 16;
    for (int i = 0; i < 3; ++i)
    {
        const Gs_tVertex& a = *p[i];
        const Gs_tVertex& b = *p[(i + 1) % 3];
        const int64_t dx = b.x - a.x, dy = b.y - a.y;
        const bool bTopLeft = dy < 0 || (dy == 0 && dx > 0);
        const int64_t t = bTopLeft ? 0 : 1;
        const int64_t c = dx * (py0 - a.y) + dy * a.x;  // E = c - 16 dy x
        if (dy < 0 && nLo < 2)
        {
            const int64_t d = -16 * dy;  // x >= ceil((t - c) / d)
            lo[nLo++].Init(t - c + d - 1, d, -16 * dx);
        }
        else if (dy > 0 && nHi < 2)
        {
            const int64_t d = 16 * dy;  // x <= floor((c - t) / d)
            hi[nHi++].Init(c - t, d, 16 * dx);
        }
        else if (dy == 0)
        {
            flat[nFlat++] = {dx, a.x, a.y, bTopLeft};
        }
    }

    // Attribute planes over (px, py) in 12.4 units.
    const Gs_tVertex& v0 = *p[0];
    const Gs_tVertex& v1 = *p[1];
    const Gs_tVertex& v2 = *p[2];
    const double x1 = v1.x - v0.x, y1 = v1.y - v0.y, x2 = v2.x - v0.x, y2 = v2.y - v0.y;
    const double inv = 1.0 / static_cast<double>(area);
    auto plane = [&](double a0, double a1, double a2, double& ddx, double& ddy)
    {
        ddx = ((a1 - a0) * y2 - (a2 - a0) * y1) * inv * 16.0;
        ddy = ((a2 - a0) * x1 - (a1 - a0) * x2) * inv * 16.0;
    };
    // Per channel: value at the pixel (0, 0) of the window and steps per pixel.
    double base[7], sx[7], sy[7];
    const double ox = -v0.x / 16.0, oy = -v0.y / 16.0;  // pixel (0,0) relative to v0, in pixels
    auto setup = [&](int i, double a0, double a1, double a2)
    {
        plane(a0, a1, a2, sx[i], sy[i]);
        base[i] = a0 + ox * sx[i] + oy * sy[i];
    };
    auto chan = [](uint32_t c, int s) { return static_cast<double>((c >> s) & 0xFF); };
    if (e.iip)
    {
        for (int c = 0; c < 4; ++c)
            setup(c, chan(v0.rgba, c * 8), chan(v1.rgba, c * 8), chan(v2.rgba, c * 8));
    }
    else
    {
        for (int c = 0; c < 4; ++c)
        {
            base[c] = chan(vc.rgba, c * 8);  // flat shading takes the last vertex's colour
            sx[c] = sy[c] = 0;
        }
    }
    setup(4, v0.z, v1.z, v2.z);
    if (e.tme)
    {
        double u[3], t[3];
        for (int i = 0; i < 3; ++i)
            _Texel(e, *p[i], u[i], t[i]);
        setup(5, u[0], u[1], u[2]);
        setup(6, t[0], t[1], t[2]);
    }
    // Fixed point (16 fractional bits) from here: per pixel steps, per row steps and the
    // values at pixel (0, yStart); spans start at row + x0 * step.
    auto fix = [](double v)
    {
        if (!(v == v))
            return int64_t{0};
        return static_cast<int64_t>(std::clamp(v, -1e12, 1e12) * 65536.0);
    };
    const int nAttr = e.tme ? 7 : 5;
    const int xRef =
        std::min({va.x, vb.x, vc.x}) >> 4;  // rows start near the triangle: small errors
    int64_t* aStep = t.aStep;
    for (int i = 0; i < 7; ++i)
        t.aStep[i] = t.aRowStep[i] = t.aRow[i] = 0;
    for (int i = 0; i < nAttr; ++i)
    {
        t.aStep[i] = fix(sx[i]);
        t.aRowStep[i] = fix(sy[i]);
        t.aRow[i] = fix(base[i] + xRef * sx[i] + yStart * sy[i]);
    }
    t.nFlat = nFlat;
    t.xRef = xRef;
    t.yStart = yStart;
    t.yEnd = yEnd;
    _tAttr& d = t.d;
    d.r = static_cast<int32_t>(aStep[0]);
    d.g = static_cast<int32_t>(aStep[1]);
    d.b = static_cast<int32_t>(aStep[2]);
    d.a = static_cast<int32_t>(aStep[3]);
    d.z = aStep[4];
    d.u = static_cast<int32_t>(std::clamp<int64_t>(aStep[5], INT32_MIN, INT32_MAX));
    d.v = static_cast<int32_t>(std::clamp<int64_t>(aStep[6], INT32_MIN, INT32_MAX));

    int yTouched0 = -1, yTouched1 = -1;
    const int fn = (e.bFast ? 8 : 0) | (e.tme ? 4 : 0) | (e.iip ? 2 : 0) | (e.abe ? 1 : 0);
    const uint64_t nPixels = _aTriRows[fn](e, t, yTouched0, yTouched1);
    Gs_gs.stats.nPixels += nPixels;
    if (yTouched0 >= 0)
        _TouchRows(e, yTouched0, yTouched1);
}

void Gs_DrawSprite(const Gs_tVertex& va, const Gs_tVertex& vb)
{
    const _tEnv& e = _Env();
    double ua = 0, ta = 0, ub = 0, tb = 0;
    if (e.tme)
    {
        _Texel(e, va, ua, ta);
        _Texel(e, vb, ub, tb);
    }
    int32_t xa = va.x, xb = vb.x, ya = va.y, yb = vb.y;
    if (xa > xb)
    {
        std::swap(xa, xb);
        std::swap(ua, ub);
    }
    if (ya > yb)
    {
        std::swap(ya, yb);
        std::swap(ta, tb);
    }
    if (xa == xb || ya == yb)
        return;
    ++Gs_gs.stats.nPrimitives;
    const int x0 = std::max((xa + 15) >> 4, e.scX0), x1 = std::min(((xb + 15) >> 4) - 1, e.scX1);
    const int y0 = std::max((ya + 15) >> 4, e.scY0), y1 = std::min(((yb + 15) >> 4) - 1, e.scY1);
    if (x0 > x1 || y0 > y1)
        return;
    // The sprite takes colour and Z from its second vertex.
    _tAttr a{}, d{};
    a.r = static_cast<int32_t>(vb.rgba & 0xFF) << 16;
    a.g = static_cast<int32_t>((vb.rgba >> 8) & 0xFF) << 16;
    a.b = static_cast<int32_t>((vb.rgba >> 16) & 0xFF) << 16;
    a.a = static_cast<int32_t>((vb.rgba >> 24) & 0xFF) << 16;
    a.z = static_cast<int64_t>(vb.z) << 16;
    const double dudx = (ub - ua) / (xb - xa) * 16.0, dvdy = (tb - ta) / (yb - ya) * 16.0;
    d.u = _ToFixed16(dudx);
    const double u0 = ua + (x0 * 16.0 - xa) / 16.0 * dudx;
    for (int y = y0; y <= y1; ++y)
    {
        a.u = _ToFixed16(u0);
        a.v = _ToFixed16(ta + (y * 16.0 - ya) / 16.0 * dvdy);
        _DrawSpan(e, y, x0, x1, a, d);
    }
    Gs_gs.stats.nPixels += static_cast<uint64_t>(x1 - x0 + 1) * static_cast<uint64_t>(y1 - y0 + 1);
    _TouchRows(e, y0, y1);
}
