// The rasteriser's internals: the drawing state, the spans and their vector copies, and the row
// loops, shared by GsDraw.cpp and the files that instantiate the row-loop tables (one file for
// all of them took minutes to build). Only the platform/gs sources include it.
#pragma once

#include "platform/gs/GsInternal.h"
#include "platform/gs/GsLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

#include <emmintrin.h>  // SSE2: every x86-64 has it
#include <immintrin.h>  // the wider sets, used only by the copies built for them

// The span tree is forced inline for speed; under AddressSanitizer every forced copy is
// instrumented and the file takes minutes to build, so there each piece is left to the compiler
// (the same code, called rather than inlined).
#if defined(__SANITIZE_ADDRESS__)
#define GS_INLINE inline
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GS_INLINE inline
#endif
#endif
#ifndef GS_INLINE
// (The GNU form: clang takes no standard attribute after a function's target attribute.)
#define GS_INLINE __attribute__((always_inline)) inline
#endif

namespace GsRaster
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
    Gs_tTexLevel aLevel[2];  // pRgba null until _EnvLevels fetches the levels
    bool bLevelsPending;     // aLevel's texels not fetched yet
    // What the texels were fetched under (Gs_texLevelsSerial, the CLUT buffer's content, TEXA).
    uint64_t levelsSerial, levelsClut, levelsTexa;
    uint64_t tex0, miptbp1, miptbp2;
    bool bLinear;      // bilinear within a level
    bool bMipBlend;    // blend aLevel[0] and aLevel[1] by mipFrac
    uint32_t mipFrac;  // 0..256
    int levelShift;    // level of aLevel[0] (texel coordinates shift right by it)
    uint32_t wms, wmt;
    int minu, maxu, minv, maxv;
    _tWrap aWrapU[2], aWrapV[2];  // per entry of aLevel
    bool bFast;                   // _FastSpan applies
    bool bSplit;      // _FastSpan with frame and Z in layouts of their own applies (bFast does not)
    bool bTexRepeat;  // both texture axes wrap plainly (aWrapU/V[0] clamp nothing, set no bits)
    // Every triangle inside the scissor passes the vector triangles' memory and frame/Z
    // distance checks (they grow with the rows and columns the triangle covers).
    bool bVecTriFits;
    int triFast;  // the fast triangle rows' entry for this state, Gouraud shading aside
};

// Drawing states built before, by the register words they were built from: a lamp's packets
// switch among a few states (square, mask, smear, flare), each switch a register change, and
// each state comes back with the next lamp.
struct _tEnvKey
{
    uint64_t w[14];
};
struct _tEnvCached
{
    uint64_t hash;
    _tEnvKey key;
    _tEnv env;
};
constexpr int kEnvCache = 8;
inline _tEnvCached _aEnvCache[kEnvCache];
inline _tEnv* _pEnv = &_aEnvCache[0].env;  // the state in force, one of the cache's
inline int _nEnvCached = 0, _nextEnvCached = 0;

inline uint64_t _envSerial =
    1;  // grows with every change of the state in force (and of instruction set)
inline bool _bReferencePath = false;

// The vector spans read a row of eight pixels of a block as the even (even rows) or odd (odd
// rows) word pairs of a 16-word column line: words 0, 1, 4, 5, 8, 9, 12 and 13 on from the
// line's first word, or their low or high halves in 16-bit formats (pixels 0-7 and 8-15 of the
// block's row). True when the layouts keep every aligned eight pixels that way.
inline bool _VecLayoutFits()
{
    static const uint16_t kPairs[8] = {0, 1, 4, 5, 8, 9, 12, 13};
    for (const uint32_t psm : {GS_PSMCT32, GS_PSMCT16, GS_PSMCT16S})
    {
        const Gs_tLayout& l = *Gs_GetLayout(psm);
        const uint32_t elem = l.elemLog2;  // 0 or 1
        if (l.pageWLog2 != 6 || elem > 1)
            return false;
        for (uint32_t y = 0; y < (1u << l.pageHLog2); ++y)
            for (uint32_t x = 0; x < 64; ++x)
            {
                const uint16_t* row = l.pOffset + (y << 6);
                const uint32_t first = row[x & ~7u];
                const uint32_t half = elem ? (x >> 3) & 1 : 0;
                if (row[x] != first + (kPairs[x & 7] << elem) ||
                    ((first >> elem) & 15) != (y & 1) * 2 || (first & elem) != half)
                    return false;
                // An odd row shares its even neighbour's column lines (the flat spans write
                // both rows' pairs of a line at once).
                if ((y & 1) != 0 && row[x] != (row - 64)[x] + (2u << elem))
                    return false;
            }
    }
    return true;
}

inline Gs_eSimd _BestSimd()
{
    if (!_VecLayoutFits())
        return GS_SIMD_NONE;
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq"))
        return GS_SIMD_AVX512;
    // (A copy for SSE4.1 was slower than the scalar spans: without AVX2 those stay.)
    return __builtin_cpu_supports("avx2") ? GS_SIMD_AVX2 : GS_SIMD_NONE;
}

inline const Gs_eSimd _bestSimd = _BestSimd();
inline Gs_eSimd _simd = _bestSimd;

inline bool _IsFastEnv(const _tEnv& e);
inline bool _IsSplitEnv(const _tEnv& e);

inline int32_t _SignExtend(uint32_t v, int bits)
{
    const uint32_t m = 1u << (bits - 1);
    return static_cast<int32_t>((v ^ m) - m);
}

inline _tWrap _MakeWrap(uint32_t mode, int sizeLog2, int mn, int mx, int shift)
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

// PRIM, or with PRMODECONT off PRMODE's attributes over PRIM's type.
inline uint64_t _EffectivePrim(const uint64_t* r)
{
    return (r[GS_PRMODECONT] & 1) ? r[GS_PRIM] : (r[GS_PRMODE] & ~uint64_t{7}) | (r[GS_PRIM] & 7);
}

inline void _BuildEnv(_tEnv& e)
{
    const uint64_t* r = Gs_gs.aReg;
    e.prim = _EffectivePrim(r);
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
        // The levels' sizes now; their texels when a primitive samples more than one texel.
        e.tex0 = tex0;
        e.miptbp1 = r[GS_MIPTBP1_1 + c];
        e.miptbp2 = r[GS_MIPTBP2_1 + c];
        e.bLevelsPending = true;
        for (int k = 0; k < 2; ++k)
            e.aLevel[k] = {nullptr, std::max(e.twLog2 - level - k, 0),
                           std::max(e.thLog2 - level - k, 0), -1};
        for (int k = 0; k < (e.bMipBlend ? 2 : 1); ++k)
        {
            const int shift = level + k;
            e.aWrapU[k] = _MakeWrap(e.wms, e.aLevel[k].wLog2, e.minu, e.maxu, shift);
            e.aWrapV[k] = _MakeWrap(e.wmt, e.aLevel[k].hLog2, e.minv, e.maxv, shift);
        }
    }
    if (!_bReferencePath)
    {
        // States that draw as simpler ones, bit for bit: an alpha test that always passes, or
        // whose failure only spares a Z write that never happens, is no test (ALWAYS, or
        // FB_ONLY with Z masked; NEVER with FB_ONLY writes the frame and never Z).
        if (e.ate && e.atst == 1)
            e.ate = false;
        if (e.ate && e.afail == 1 && (e.atst == 0 || e.zMask))
        {
            e.ate = false;
            e.zMask = true;
        }
        // Cd x FIX 128 (A = Cd, B = 0, C = FIX, D = 0) gives the frame's colour back: the
        // write of alpha alone (a mask's).
        if (e.abe && !e.fb16 && !e.fb24 && !e.pabe && e.ba == 1 && e.bb == 2 && e.bc == 2 &&
            e.bd == 2 && e.fix == 128)
        {
            e.abe = false;
            e.fbMask |= 0x00FFFFFFu;
        }
        // Z neither tested nor written: any Z format draws the same, so a 32-bit frame takes
        // the paths of 32-bit Z (Z at the frame's own words, never read).
        if (e.ztst == 1 && e.zMask && !e.fb16)
        {
            e.zBits = 32;
            e.zBase = e.fbBase;
            e.zLayout = e.fbLayout;
            e.zAcross = e.fbAcross;
        }
    }
    e.bFast = !_bReferencePath && _IsFastEnv(e);
    e.bSplit = !_bReferencePath && !e.bFast && _IsSplitEnv(e);
    e.bVecTriFits = false;
    if (e.bFast && e.scY0 <= e.scY1 && e.scX1 >= 0)
    {
        // The checks of _VecTri for the scissor's last row and column and its whole height.
        const Gs_tLayout& l = *e.fbLayout;
        auto row = [&](int y)
        { return ((static_cast<uint32_t>(y) >> l.pageHLog2) * e.fbAcross) << (11 + l.elemLog2); };
        const uint64_t memEnd = GS_MEM_WORDS - std::max(e.fbBase, e.zBase);
        const bool bMem = row(e.scY1) + ((static_cast<uint64_t>(e.scX1 >> 6) + 1) << 11) <= memEnd;
        const int64_t extent =
            int64_t{row(e.scY1)} - int64_t{row(e.scY0)} + (int64_t{(e.scX1 >> 6) + 1} << 11);
        const int64_t delta = int64_t{e.fbBase} - int64_t{e.zBase};
        const bool bZUsed = e.ztst != 1 || !e.zMask;
        e.bVecTriFits = bMem && (!bZUsed || !(delta < extent && -delta < extent));
    }
    e.bTexRepeat = e.tme && e.aWrapU[0].lo == INT32_MIN && e.aWrapU[0].hi == INT32_MAX &&
                   e.aWrapU[0].orBits == 0 && e.aWrapV[0].lo == INT32_MIN &&
                   e.aWrapV[0].hi == INT32_MAX && e.aWrapV[0].orBits == 0;
    {
        // As _aTriRowsFast orders its entries: ((Gouraud * 2 + blended) * 5 + filter and
        // addressing) * 4 + Z choice.
        const int filter = !e.tme ? 0 : (e.bLinear ? 3 : 1) + (e.bTexRepeat ? 1 : 0);
        const bool bPlain = e.zBits == 32 && !e.fb24 && !e.ate && !e.date && e.fbMask == 0;
        const int z = bPlain && e.ztst - 1 <= 2 ? static_cast<int>(e.ztst) : 0;
        e.triFast = ((e.abe ? 1 : 0) * 5 + filter) * 4 + z;
    }
    ++_envSerial;
    Gs_gs.bEnvDirty = false;
}

// What _BuildEnv reads: the registers (of the context the primitive selects; the texture's only
// when textured, RGBAQ's Q only where the level of detail reads it) and the path.
inline _tEnvKey _EnvKey()
{
    const uint64_t* r = Gs_gs.aReg;
    const uint64_t prim = _EffectivePrim(r);
    const int c = static_cast<int>(Gs_Bits(prim, 9, 1));
    _tEnvKey k;
    k.w[0] = prim;
    k.w[1] = r[GS_FRAME_1 + c];
    k.w[2] = r[GS_ZBUF_1 + c];
    k.w[3] = r[GS_SCISSOR_1 + c];
    k.w[4] = r[GS_TEST_1 + c];
    k.w[5] = r[GS_ALPHA_1 + c];
    k.w[6] = (r[GS_PABE] & 1) | (r[GS_COLCLAMP] & 1) << 1 | (r[GS_DTHE] & 1) << 2 |
             (r[GS_FBA_1 + c] & 1) << 3 | uint64_t{_bReferencePath} << 4;
    k.w[7] = r[GS_DIMX];
    if (Gs_Bits(prim, 4, 1))
    {
        const uint64_t tex1 = r[GS_TEX1_1 + c];
        k.w[8] = r[GS_TEX0_1 + c];
        k.w[9] = tex1;
        k.w[10] = r[GS_CLAMP_1 + c];
        k.w[11] = r[GS_MIPTBP1_1 + c];
        k.w[12] = r[GS_MIPTBP2_1 + c];
        k.w[13] = (tex1 & 1) ? 0 : r[GS_RGBAQ] >> 32;
    }
    else
    {
        k.w[8] = k.w[9] = k.w[10] = k.w[11] = k.w[12] = k.w[13] = 0;
    }
    return k;
}

// (Products summed, not chained: the words are at hand together.)
inline uint64_t _EnvKeyHash(const _tEnvKey& k)
{
    uint64_t h = 0;
    for (size_t i = 0; i < std::size(k.w); ++i)
        h += k.w[i] * (0x9E3779B97F4A7C15ull + 2 * i);
    return h ^ (h >> 31);
}

inline bool _SameEnvKey(const _tEnvKey& a, const _tEnvKey& b)
{
    uint64_t d = 0;
    for (size_t i = 0; i < std::size(a.w); ++i)
        d |= a.w[i] ^ b.w[i];
    return d == 0;
}

// Forgets the built states: after a change of path or instruction set every state is built anew.
inline void _ForgetEnvs()
{
    _nEnvCached = 0;
    _nextEnvCached = 0;
}

inline void _BuildOrFindEnv()
{
    const _tEnvKey key = _EnvKey();
    const uint64_t hash = _EnvKeyHash(key);
    for (int i = 0; i < _nEnvCached; ++i)
    {
        _tEnvCached& c = _aEnvCache[i];
        if (c.hash == hash && _SameEnvKey(c.key, key))
        {
            // Its levels, if fetched, stand while nothing they were fetched under changed.
            c.env.bLevelsPending =
                c.env.tme &&
                (c.env.bLevelsPending || c.env.levelsSerial != Gs_texLevelsSerial ||
                 c.env.levelsClut != Gs_gs.clutSerial || c.env.levelsTexa != Gs_gs.aReg[GS_TEXA]);
            _pEnv = &c.env;
            ++_envSerial;
            Gs_gs.bEnvDirty = false;
            return;
        }
    }
    const int slot = _nextEnvCached;
    _nextEnvCached = (slot + 1) % kEnvCache;
    _nEnvCached = std::max(_nEnvCached, slot + 1);
    _tEnvCached& c = _aEnvCache[slot];
    c.hash = hash;
    c.key = key;
    _pEnv = &c.env;
    _BuildEnv(c.env);
}

// Attributes in fixed point: colour 8.16, Z 32.16, texel coordinates 16.16 (level 0 texels).
struct _tAttr
{
    int32_t r, g, b, a;
    int64_t z;
    int32_t u, v;
};

// Perspective-correct texel coordinates of the span being drawn, pixel x at [x - (x0 & ~7)]
// (from the first pixel of x0's group of eight to the last of x1's): one division per pixel,
// made once here for every path, so the scalar and vector spans sample the same texels.
constexpr int kPerspCols = 2048 + 16;
alignas(64) inline int32_t _aPerspU[kPerspCols];
alignas(64) inline int32_t _aPerspV[kPerspCols];
// Set while a perspective triangle's spans are drawn: the vector spans then read _aPerspU/V.
inline bool _bPerspSpans = false;

// S, T (scaled to 16.16 level-0 texels) and Q of a perspective triangle over the window: value
// at pixel (0, 0) and steps per pixel in x and y.
struct _tPersp
{
    double base[3], sx[3], sy[3];
};

// Fills _aPerspU/V for row y's pixels gx0 = x0 & ~7 to x1 | 7. The planes are taken at x0 in
// double and stepped in single precision (no fused operations: the build contracts none), each
// coordinate the IEEE quotient, clamped to 32 bits and truncated.
struct _tPerspRow
{
    float f0[3], fd[3];  // S, T and Q at x0 and their steps per pixel
};

inline _tPerspRow _PerspRow(const _tPersp& p, int y, int x0)
{
    _tPerspRow r;
    for (int i = 0; i < 3; ++i)
    {
        r.f0[i] = static_cast<float>(p.base[i] + x0 * p.sx[i] + y * p.sy[i]);
        r.fd[i] = static_cast<float>(p.sx[i]);
    }
    return r;
}

inline void _PerspCoords(const _tPersp& p, int y, int x0, int x1)
{
    const _tPerspRow row = _PerspRow(p, y, x0);
    const float* f0 = row.f0;
    const float* fd = row.fd;
    const __m128 s0 = _mm_set1_ps(f0[0]), t0 = _mm_set1_ps(f0[1]), q0 = _mm_set1_ps(f0[2]);
    const __m128 ds = _mm_set1_ps(fd[0]), dt = _mm_set1_ps(fd[1]), dq = _mm_set1_ps(fd[2]);
    const __m128 lo = _mm_set1_ps(-2147483648.0f), hi = _mm_set1_ps(2147483520.0f);
    const int gx0 = x0 & ~7;
    const int n = (x1 | 7) - gx0 + 1;
    __m128i i = _mm_add_epi32(_mm_set1_epi32(gx0 - x0), _mm_set_epi32(3, 2, 1, 0));
    for (int k = 0; k < n; k += 4)
    {
        const __m128 fi = _mm_cvtepi32_ps(i);
        const __m128 q = _mm_add_ps(q0, _mm_mul_ps(fi, dq));
        // (max takes its second operand for a NaN: a quotient of nothing reads as the low end)
        const __m128 u =
            _mm_min_ps(_mm_max_ps(_mm_div_ps(_mm_add_ps(s0, _mm_mul_ps(fi, ds)), q), lo), hi);
        const __m128 v =
            _mm_min_ps(_mm_max_ps(_mm_div_ps(_mm_add_ps(t0, _mm_mul_ps(fi, dt)), q), lo), hi);
        _mm_store_si128(reinterpret_cast<__m128i*>(_aPerspU + k), _mm_cvttps_epi32(u));
        _mm_store_si128(reinterpret_cast<__m128i*>(_aPerspV + k), _mm_cvttps_epi32(v));
        i = _mm_add_epi32(i, _mm_set1_epi32(4));
    }
}

GS_INLINE int _Wrap(int i, const _tWrap& w)
{
    return (std::clamp(i, w.lo, w.hi) & w.andMask) | w.orBits;
}

GS_INLINE uint32_t _Lerp(uint32_t c0, uint32_t c1, uint32_t f)
{  // f in 0..256
    const uint32_t rb0 = c0 & 0x00FF00FF, ag0 = (c0 >> 8) & 0x00FF00FF;
    const uint32_t rb1 = c1 & 0x00FF00FF, ag1 = (c1 >> 8) & 0x00FF00FF;
    const uint32_t rb = ((rb0 * (256 - f) + rb1 * f) >> 8) & 0x00FF00FF;
    const uint32_t ag = ((ag0 * (256 - f) + ag1 * f) >> 8) & 0x00FF00FF;
    return rb | (ag << 8);
}

// Level k's texel at (u, v) (16.16 level-0 texels); fetch(k, x, y) gives texel (x, y) of it.
template <class F>
GS_INLINE uint32_t _SampleLevel(const _tEnv& __restrict e, int k, int32_t u, int32_t v,
                                const F& fetch)
{
    const _tWrap& wu = e.aWrapU[k];
    const _tWrap& wv = e.aWrapV[k];
    const int shift = e.levelShift + k;
    u >>= shift;
    v >>= shift;
    if (!e.bLinear)
        return fetch(k, _Wrap(u >> 16, wu), _Wrap(v >> 16, wv));
    u = static_cast<int32_t>(static_cast<uint32_t>(u) - 0x8000u);  // wraps, as the stepping does
    v = static_cast<int32_t>(static_cast<uint32_t>(v) - 0x8000u);
    const uint32_t fu = (static_cast<uint32_t>(u) >> 8) & 0xFF;
    const uint32_t fv = (static_cast<uint32_t>(v) >> 8) & 0xFF;
    const int u0 = _Wrap(u >> 16, wu), u1 = _Wrap((u >> 16) + 1, wu);
    const int v0 = _Wrap(v >> 16, wv), v1 = _Wrap((v >> 16) + 1, wv);
    const uint32_t top = _Lerp(fetch(k, u0, v0), fetch(k, u1, v0), fu);
    const uint32_t bot = _Lerp(fetch(k, u0, v1), fetch(k, u1, v1), fu);
    return _Lerp(top, bot, fv);
}

template <class F>
GS_INLINE uint32_t _SampleWith(const _tEnv& __restrict e, int32_t u, int32_t v, const F& fetch)
{
    const uint32_t c0 = _SampleLevel(e, 0, u, v, fetch);
    if (!e.bMipBlend)
        return c0;
    return _Lerp(c0, _SampleLevel(e, 1, u, v, fetch), e.mipFrac);
}

// A texel through the decoded levels.
GS_INLINE uint32_t _Sample(const _tEnv& __restrict e, int32_t u, int32_t v)
{
    return _SampleWith(e, u, v,
                       [&](int k, int x, int y)
                       { return e.aLevel[k].pRgba[(y << e.aLevel[k].wLog2) + x]; });
}

// A texel read straight from memory (the levels need not be decoded).
inline uint32_t _SampleDirect(const _tEnv& e, int32_t u, int32_t v)
{
    return _SampleWith(e, u, v,
                       [&](int k, int x, int y)
                       {
                           return Gs_TexTexel(e.tex0, e.miptbp1, e.miptbp2, e.levelShift + k,
                                              static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                       });
}

template <class S>
GS_INLINE bool _AlphaTest(const S& e, uint32_t a)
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
GS_INLINE void _PrefetchPageRow(const uint32_t* fb, const uint32_t* zb, const uint16_t* tab)
{
    for (int x = 0; x < 64; x += 8)
    {
        __builtin_prefetch(fb + tab[x], 1);
        if (zb != fb)  // (a span without Z passes its frame twice)
            __builtin_prefetch(zb + tab[x], 1);
    }
}

// At the start of a span's page (fb and zb point at it): the first page asks for the next two
// pages of the span, each later one for the page two on.
GS_INLINE void _PrefetchAhead(const uint32_t* fb, const uint32_t* zb, const uint16_t* tab,
                              bool bFirst, int pageLast, int x1)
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

// ---- The per-pixel core ----
// Colours travel as four 16-bit lanes (R, G, B, A, each 0-255 on entry); every span path hands
// its fragments to _PixelCore, whose template arguments fix what the state in force allows
// (the fast paths' states) and leave the rest to the registers.

GS_INLINE __m128i _U16(uint32_t rgba)
{
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(rgba)), _mm_setzero_si128());
}

GS_INLINE uint32_t _Pack8(__m128i c16)
{
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c16, c16)));
}

// Attribute colours (8.16 fixed point in 32-bit lanes) as 16-bit lanes clamped to 0-255.
GS_INLINE __m128i _Colour16(__m128i c)
{
    const __m128i c16 = _mm_packs_epi32(_mm_srai_epi32(c, 16), _mm_setzero_si128());
    return _mm_unpacklo_epi8(_mm_packus_epi16(c16, c16), _mm_setzero_si128());
}

// Texture function: modulate (128 = 1.0), decal, highlight and highlight 2.
template <class S>
GS_INLINE __m128i _Combine16(const S& e, __m128i t16, __m128i c16)
{
    const __m128i k255 = _mm_set1_epi16(255);
    const __m128i alphaLane = _mm_set_epi16(0, 0, 0, 0, -1, 0, 0, 0);
    const __m128i mod = _mm_min_epi16(_mm_srli_epi16(_mm_mullo_epi16(t16, c16), 7), k255);
    __m128i rgb, alpha;
    switch (e.tfx)
    {
    case 0:
        rgb = mod;
        alpha = mod;
        break;
    case 1:
        rgb = t16;
        alpha = t16;
        break;
    default:
    {
        const __m128i fa = _mm_shufflelo_epi16(c16, 0xFF);
        rgb = _mm_min_epi16(_mm_add_epi16(mod, fa), k255);
        alpha = e.tfx == 2 ? _mm_min_epi16(_mm_add_epi16(t16, fa), k255) : t16;
        break;
    }
    }
    if (!e.tcc)
        alpha = c16;
    return _mm_or_si128(_mm_andnot_si128(alphaLane, rgb), _mm_and_si128(alphaLane, alpha));
}

// Bilinear filtering of one level exactly as _SampleLevel does it: each lerp is
// (c0 (256 - f) + c1 f) >> 8 per channel, which 16-bit lanes hold without overflow.
template <bool kRepeat>
GS_INLINE __m128i _Bilinear16(const uint32_t* __restrict pTex, int texWLog2, const _tWrap& wu,
                              const _tWrap& wv, int32_t u, int32_t v)
{
    u = static_cast<int32_t>(static_cast<uint32_t>(u) - 0x8000u);  // wraps, as the stepping does
    v = static_cast<int32_t>(static_cast<uint32_t>(v) - 0x8000u);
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

// The blend (A - B) C >> 7 + D on the colour lanes; the alpha lane keeps the source alpha.
template <class S>
GS_INLINE __m128i _Blend16(const S& e, __m128i s16, __m128i d16, uint32_t c)
{
    const __m128i zero = _mm_setzero_si128();
    auto sel = [&](uint32_t s) { return s == 0 ? s16 : s == 1 ? d16 : zero; };
    const __m128i diff = _mm_sub_epi16(sel(e.ba), sel(e.bb));
    const __m128i cv = _mm_set1_epi16(static_cast<int16_t>(c));
    const __m128i prod = _mm_unpacklo_epi16(_mm_mullo_epi16(diff, cv), _mm_mulhi_epi16(diff, cv));
    const __m128i scaled = _mm_packs_epi32(_mm_srai_epi32(prod, 7), zero);
    const __m128i rgb = _mm_add_epi16(scaled, sel(e.bd));
    const __m128i alphaLane = _mm_set_epi16(0, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_andnot_si128(alphaLane, rgb), _mm_and_si128(alphaLane, s16));
}

// Blend selector of the core: off, on, or as the registers say (ABE and PABE).
enum _eBlend
{
    BLEND_OFF,
    BLEND_ON,
    BLEND_ENV
};

// One fragment (colour after the texture function, Z clamped to 32 bits) through the alpha,
// destination-alpha and Z tests, the Z write, blending, dithering, clamping and the frame
// write. kGeneral: any state (16-bit buffers, masks, every alpha-test failure mode, pixels past
// the end of memory); otherwise the fast state (_IsFastEnv) with both buffers in memory.
// kZtst: the Z test when fixed (1 to 3), 0 to take it from the registers.
// S is the drawing state (_tEnv; fbIndex and zIndex index local memory) or the fast spans'
// copy of the part they read (_tFastState; the indices are relative to its buffer pointers).
// kPlain: 32-bit frame and Z without alpha tests or a write mask (the game's commonest state).
template <bool kGeneral, bool kPlain, uint32_t kZtst, _eBlend kBlend, class S>
GS_INLINE void _PixelCore(const S& e, int x, int y, uint32_t fbIndex, uint32_t zIndex, __m128i c16,
                          uint32_t z)
{
    uint16_t* fb16 = reinterpret_cast<uint16_t*>(Gs_aMem);
    auto fbWord = [&]() -> uint32_t&
    {
        if constexpr (kGeneral)
            return Gs_aMem[fbIndex & (GS_MEM_WORDS - 1)];
        else
            return e.fbMem[fbIndex];
    };
    auto zWord = [&]() -> uint32_t&
    {
        if constexpr (kGeneral)
            return Gs_aMem[zIndex & (GS_MEM_WORDS - 1)];
        else
            return e.zMem[zIndex];
    };
    auto fbHalf = [&]() -> uint16_t&
    {
        if constexpr (kGeneral)
            return fb16[fbIndex & (GS_MEM_WORDS * 2 - 1)];
        else
            return e.fbMem16[fbIndex];
    };
    auto zHalf = [&]() -> uint16_t&
    {
        if constexpr (kGeneral)
            return fb16[zIndex & (GS_MEM_WORDS * 2 - 1)];
        else
            return e.zMem16[zIndex];
    };
    const bool bFb16 = e.fb16;
    const uint32_t zBits = kPlain ? 32u : e.zBits;
    const bool bFb24 = !kPlain && e.fb24;
    const uint32_t ztst = kZtst != 0 ? kZtst : e.ztst;
    if constexpr (kGeneral)
    {
        // A buffer reaching past the end of local memory would wrap onto page 0 (the display
        // and the textures there); its pixels beyond the end are dropped instead.
        const bool bZUsed = ztst != 1 || !e.zMask;
        if (fbIndex >= (bFb16 ? GS_MEM_WORDS * 2 : GS_MEM_WORDS) ||
            (bZUsed && zIndex >= (zBits == 16 ? GS_MEM_WORDS * 2 : GS_MEM_WORDS)))
        {
            if (Gs_gs.stats.nPixelsPastMemory++ == 0)
                GS_REPORT("drawing past the end of local memory (frame at word %u, Z at word "
                          "%u): those pixels are dropped",
                          e.fbBase, e.zBase);
            return;
        }
    }
    const uint32_t a = static_cast<uint32_t>(_mm_extract_epi16(c16, 3));
    bool bWriteFb = true, bWriteZ = !e.zMask;
    uint32_t keepMask = kPlain ? 0u : e.fbMask;
    const bool bDate = !kPlain && e.date;
    if (!kPlain && e.ate && !_AlphaTest(e, a))
    {
        if constexpr (!kGeneral)
        {
            return;  // the fast state fails only with KEEP
        }
        else
        {
            switch (e.afail)
            {
            case 0: return;
            case 1: bWriteZ = false; break;
            case 2: bWriteFb = false; break;
            default:
                bWriteZ = false;
                keepMask |= bFb16 ? 0x8000u : 0xFF000000u;
                break;
            }
        }
    }
    const bool bBlend =
        kBlend == BLEND_ON || (kBlend == BLEND_ENV && e.abe && !(e.pabe && a < 0x80));
    uint32_t dst = 0;
    if (bDate || bBlend || keepMask)
        dst = bFb16 ? fbHalf() : fbWord();
    if (bDate)
    {
        const uint32_t bit = bFb16 ? (dst >> 15) & 1 : (dst >> 31) & 1;
        if (bit != e.datm)
            return;
    }
    if (zBits != 32)
        z = std::min(z, zBits == 24 ? 0xFFFFFFu : 0xFFFFu);
    if (ztst != 1)
    {
        uint32_t zd;
        if (zBits == 16)
            zd = zHalf();
        else
            zd = zWord() & (zBits == 24 ? 0xFFFFFFu : 0xFFFFFFFFu);
        if (ztst == 0 || (ztst == 2 && z < zd) || (ztst == 3 && z <= zd))
            return;
    }
    if (bWriteZ)
    {
        if (zBits == 16)
            zHalf() = static_cast<uint16_t>(z);
        else
        {
            uint32_t& w = zWord();
            w = zBits == 24 ? (w & 0xFF000000u) | z : z;
        }
    }
    if (!bWriteFb)
        return;
    if (bBlend)
    {
        __m128i d16;
        uint32_t da;
        if (bFb16)
        {
            da = (dst & 0x8000) ? 0x80 : 0;
            d16 = _mm_set_epi16(0, 0, 0, 0, static_cast<int16_t>(da),
                                static_cast<int16_t>(((dst >> 10) & 0x1F) << 3),
                                static_cast<int16_t>(((dst >> 5) & 0x1F) << 3),
                                static_cast<int16_t>((dst & 0x1F) << 3));
        }
        else
        {
            da = bFb24 ? 0x80 : dst >> 24;
            d16 = _U16(dst);
        }
        const uint32_t c = e.bc == 0 ? a : e.bc == 1 ? da : e.fix;
        c16 = _Blend16(e, c16, d16, c);
    }
    if (e.dthe)
    {
        const int d = e.dimx[y & 3][x & 3];
        c16 = _mm_add_epi16(c16, _mm_set_epi16(0, 0, 0, 0, 0, static_cast<int16_t>(d),
                                               static_cast<int16_t>(d), static_cast<int16_t>(d)));
    }
    // Colours leave the texture function in 0-255; only blending and dithering leave it.
    if (bBlend || e.dthe)
    {
        if (e.colclamp)
            c16 = _mm_min_epi16(_mm_max_epi16(c16, _mm_setzero_si128()), _mm_set1_epi16(255));
        else
            c16 = _mm_and_si128(c16, _mm_set1_epi16(0xFF));
    }
    const uint32_t outA = a | e.fba;
    if constexpr (kGeneral)
        c16 = _mm_or_si128(c16, _mm_set_epi16(0, 0, 0, 0, static_cast<int16_t>(e.fba), 0, 0, 0));
    else
        c16 = _mm_or_si128(c16, e.fbaLane);
    if (bFb16)
    {
        const uint32_t r = static_cast<uint32_t>(_mm_extract_epi16(c16, 0));
        const uint32_t g = static_cast<uint32_t>(_mm_extract_epi16(c16, 1));
        const uint32_t b = static_cast<uint32_t>(_mm_extract_epi16(c16, 2));
        const uint32_t v = (r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10) | ((outA >> 7) << 15);
        fbHalf() = static_cast<uint16_t>((v & ~keepMask) | (dst & keepMask));
        return;
    }
    const uint32_t v = _Pack8(c16);
    uint32_t& p = fbWord();
    if constexpr (kGeneral)
        p = (v & ~keepMask) | (dst & keepMask);
    else
        p = bFb24 ? ((p & 0xFF000000u) | (v & 0xFFFFFF)) : (v & ~keepMask) | (dst & keepMask);
}

GS_INLINE uint32_t _ClampZ(int64_t zFixed)
{
    const int64_t zf = zFixed >> 16;
    return zf < 0 ? 0u : zf > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(zf);
}

// The general span: any layout and format, pixel by pixel addresses, texels from _Sample.
// kPersp: texel coordinates from _aPerspU/V rather than stepped.
template <bool kTex, bool kGouraud, bool kPersp = false>
GS_INLINE void _Span(const _tEnv& __restrict e, int y, int x0, int x1, const _tAttr& start,
                     const _tAttr& __restrict d)
{
    [[maybe_unused]] const int perspBase = x0 & ~7;  // pixel x at _aPerspU/V[x - perspBase]
    const _tRowAddr fbRow = _RowAddr(*e.fbLayout, e.fbAcross, y);
    const _tRowAddr zRow = _RowAddr(*e.zLayout, e.zAcross, y);
    __m128i col = _mm_set_epi32(start.a, start.b, start.g, start.r);
    const __m128i dcol = _mm_set_epi32(d.a, d.b, d.g, d.r);
    int64_t z = start.z;
    int32_t u = start.u, v = start.v;
    for (int x = x0; x <= x1; ++x)
    {
        __m128i c16 = _Colour16(col);
        if constexpr (kPersp)
        {
            u = _aPerspU[x - perspBase];
            v = _aPerspV[x - perspBase];
        }
        if constexpr (kTex)
        {
            c16 = _Combine16(e, _U16(_Sample(e, u, v)), c16);
            // wraps rather than overflows on absurd coordinates
            u = static_cast<int32_t>(static_cast<uint32_t>(u) + static_cast<uint32_t>(d.u));
            v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(d.v));
        }
        _PixelCore<true, false, 0, BLEND_ENV>(e, x, y, e.fbBase + fbRow.At(x), e.zBase + zRow.At(x),
                                              c16, _ClampZ(z));
        if constexpr (kGouraud)
            col = _mm_add_epi32(col, dcol);
        z = static_cast<int64_t>(static_cast<uint64_t>(z) + static_cast<uint64_t>(d.z));  // wraps
    }
}

// The common case without per-pixel format work: 32-bit frame (with any write mask) or 24-bit,
// 32/24-bit Z, an alpha test only with KEEP, clamped colours, and texturing from one mip level.
// Rows that wrap around the end of memory take the general loop.
inline bool _IsFastEnv(const _tEnv& e)
{
    return !e.fb16 && (!e.fb24 || e.fbMask == 0xFF000000u) && e.zBits != 16 &&
           (!e.ate || e.afail == 0) && e.colclamp && !(e.tme && e.bMipBlend) && !e.pabe;
}

// What the fast spans' pixels read of the state, copied into a local once per primitive
// (frame writes could otherwise alias the drawing state and force reloads every pixel); the
// fast state's fixed facts are constants.
struct _tFastState
{
    static constexpr bool fb16 = false, dthe = false, colclamp = true, pabe = false, abe = false;
    static constexpr int dimx[4][4] = {};
    uint32_t fbMask;  // 32-bit frames (a 24-bit frame's top byte is kept apart)
    uint32_t zBits, ztst;
    bool zMask, ate, fb24, tcc;
    bool date;  // destination-alpha test: draw where the frame's alpha bit is datm
    uint32_t datm;
    static constexpr bool bSplit = false;
    bool bPlain;  // 32-bit frame and Z, no alpha or destination-alpha test, no write mask
    bool bVec;    // 32-bit frame and Z: the vector spans' state
    uint32_t atst, aref, fba, ba, bb, bc, bd, fix, tfx;
    uint32_t fbBase, zBase;
    uint32_t* fbMem;  // the buffers' first words (the fast spans lie in memory)
    uint32_t* zMem;
    uint16_t* fbMem16 = nullptr;  // (16-bit buffers never take this state)
    uint16_t* zMem16 = nullptr;
    __m128i fbaLane;  // FBA in the alpha lane
    Gs_eSimd simd;    // the vector spans' instruction set (GS_SIMD_NONE: scalar spans only)
};

inline _tFastState _FastState(const _tEnv& e)
{
    _tFastState s;
    s.zBits = e.zBits;
    s.ztst = e.ztst;
    s.zMask = e.zMask;
    s.ate = e.ate;
    s.fb24 = e.fb24;
    s.tcc = e.tcc;
    s.date = e.date;
    s.datm = e.datm;
    s.fbMask = e.fb24 ? 0 : e.fbMask;
    s.bPlain = e.zBits == 32 && !e.fb24 && !e.ate && !e.date && s.fbMask == 0;
    s.bVec = e.zBits == 32 && !e.fb24;
    s.atst = e.atst;
    s.aref = e.aref;
    s.fba = e.fba;
    s.ba = e.ba;
    s.bb = e.bb;
    s.bc = e.bc;
    s.bd = e.bd;
    s.fix = e.fix;
    s.tfx = e.tfx;
    s.fbBase = e.fbBase;
    s.zBase = e.zBase;
    // Only the fast spans use these, and only for rows inside memory (16-bit buffers count
    // halfwords, so their bases may lie past the word array: never used then).
    s.fbMem = Gs_aMem + (e.fbBase < GS_MEM_WORDS ? e.fbBase : 0);
    s.zMem = Gs_aMem + (e.zBase < GS_MEM_WORDS ? e.zBase : 0);
    s.fbaLane = _mm_set_epi16(0, 0, 0, 0, static_cast<int16_t>(e.fba), 0, 0, 0);
    s.simd = _simd;
    return s;
}

// _FastState of the state in force, made again only when that changes: small triangles would
// spend as much on building it as on their pixels.
inline _tFastState _fastOfEnv;
inline uint64_t _fastOfEnvSerial = 0;

inline const _tFastState& _FastStateOfEnv()
{
    if (_fastOfEnvSerial != _envSerial)
    {
        _fastOfEnv = _FastState(*_pEnv);
        _fastOfEnvSerial = _envSerial;
    }
    return _fastOfEnv;
}

// The fast spans also take frames and Z buffers of different layouts (a 16-bit frame, or 16-bit
// Z under a 32-bit frame, as the game draws): as _IsFastEnv but with any Z width, 16-bit frames
// with write masks (the texture decompressor's) and dithering; no 24-bit frames (the general path keeps their top byte as read before a Z
// write to the same word).
inline bool _IsSplitEnv(const _tEnv& e)
{
    return (e.fb16 || e.zBits == 16) && (e.fbMask == 0 || e.fb16) && !e.date &&
           (!e.ate || e.afail == 0) && e.colclamp && !(e.tme && e.bMipBlend) && !e.pabe;
}

// The part of the state those spans read (as _tFastState; frame indices count the frame's
// elements, Z indices the Z buffer's).
// A 32-bit frame takes this path only over 16-bit Z (the fast path has the rest), and never
// dithers: both fixed.
template <bool kFb16>
struct _tSplitVariable
{
    bool dthe;
    uint32_t zBits;
    uint32_t fbMask;  // 16-bit form
};
template <>
struct _tSplitVariable<false>
{
    static constexpr bool dthe = false;
    static constexpr uint32_t zBits = 16;
    static constexpr uint32_t fbMask = 0;
};

template <bool kFb16>
struct _tSplitState : _tSplitVariable<kFb16>
{
    static constexpr bool bSplit = true;
    static constexpr bool fb16 = kFb16, date = false, colclamp = true, pabe = false, abe = false;
    static constexpr bool fb24 = false;
    static constexpr uint32_t datm = 0;
    int dimx[4][4];
    uint32_t ztst;
    bool zMask, ate, tcc;
    uint32_t atst, aref, fba, ba, bb, bc, bd, fix, tfx;
    uint32_t fbBase, zBase;
    uint32_t* fbMem;  // frame of 32 or 24 bits
    uint32_t* zMem;   // Z of 32 or 24 bits
    uint16_t* fbMem16;
    uint16_t* zMem16;  // Z of 16 bits
    __m128i fbaLane;
    Gs_eSimd simd;  // as _tFastState's
};

template <bool kFb16>
inline _tSplitState<kFb16> _SplitState(const _tEnv& e)
{
    _tSplitState<kFb16> s;
    if constexpr (kFb16)
    {
        s.dthe = e.dthe;
        s.zBits = e.zBits;
        s.fbMask = e.fbMask;
    }
    std::memcpy(s.dimx, e.dimx, sizeof s.dimx);
    s.ztst = e.ztst;
    s.zMask = e.zMask;
    s.ate = e.ate;
    s.tcc = e.tcc;
    s.atst = e.atst;
    s.aref = e.aref;
    s.fba = e.fba;
    s.ba = e.ba;
    s.bb = e.bb;
    s.bc = e.bc;
    s.bd = e.bd;
    s.fix = e.fix;
    s.tfx = e.tfx;
    s.fbBase = e.fbBase;
    s.zBase = e.zBase;
    // Used only for rows inside memory (checked per span); each base counts its buffer's elements.
    uint16_t* mem16 = reinterpret_cast<uint16_t*>(Gs_aMem);
    s.fbMem = Gs_aMem + (!kFb16 && e.fbBase < GS_MEM_WORDS ? e.fbBase : 0);
    s.fbMem16 = mem16 + (kFb16 && e.fbBase < GS_MEM_WORDS * 2 ? e.fbBase : 0);
    s.zMem = Gs_aMem + (e.zBits != 16 && e.zBase < GS_MEM_WORDS ? e.zBase : 0);
    s.zMem16 = mem16 + (e.zBits == 16 && e.zBase < GS_MEM_WORDS * 2 ? e.zBase : 0);
    s.fbaLane = _mm_set_epi16(0, 0, 0, 0, static_cast<int16_t>(e.fba), 0, 0, 0);
    s.simd = _simd;
    return s;
}

// Texel fetch of the fast spans.
enum _eFilter
{
    FILTER_NONE,
    FILTER_NEAREST,
    FILTER_BILINEAR
};

// What the fast spans read of the texture: one level.
struct _tTexFetch
{
    _tWrap wu, wv;
    const uint32_t* pTex;
    int texWLog2, levelShift;
};

inline _tTexFetch _TexFetch(const _tEnv& e)
{
    return {e.aWrapU[0], e.aWrapV[0], e.aLevel[0].pRgba, e.aLevel[0].wLog2, e.levelShift};
}

// The fast span: the frame and Z share the 32-bit layout (64-pixel pages), walked page by page
// with the offsets straight from the row's table.
// With S a _tSplitState (A then a _tRowAddrSplit) frame and Z have layouts of their own, both
// with 64-pixel pages.
template <bool kPlain, bool kGouraud, bool kBlend, uint32_t kZtst, _eFilter kFilter, bool kRepeat,
          bool kPersp = false, class S, class A>
GS_INLINE void _FastSpanT(const _tTexFetch& tf, const S& st, const A& addr, int y, int x0, int x1,
                          const _tAttr& start, const _tAttr& __restrict d)
{
    [[maybe_unused]] const int perspBase = x0 & ~7;  // pixel x at _aPerspU/V[x - perspBase]
    [[maybe_unused]] const uint32_t* fb = st.fbMem;
    [[maybe_unused]] const uint32_t* zb = st.zMem;
    const _tWrap wu = tf.wu, wv = tf.wv;
    const uint32_t* __restrict pTex = tf.pTex;
    const int texWLog2 = tf.texWLog2, levelShift = tf.levelShift;
    int64_t z = start.z;
    const int64_t dz = d.z;
    int32_t u = start.u, v = start.v;
    const uint32_t du = static_cast<uint32_t>(d.u), dv = static_cast<uint32_t>(d.v);
    __m128i col = _mm_set_epi32(start.a, start.b, start.g, start.r);
    const __m128i dcol = _mm_set_epi32(d.a, d.b, d.g, d.r);
    __m128i c16 = _Colour16(col);
    // Z steps linearly: when both ends lie in range, every pixel does and needs no clamp.
    const __int128 zEnd = __int128{z} + __int128{dz} * (x1 - x0);
    const bool bZInRange =
        z >= 0 && zEnd >= 0 && z < (int64_t{1} << 48) && zEnd < (int64_t{1} << 48);
    const uint16_t* __restrict tab = addr.tab;
    for (int x = x0; x <= x1;)
    {
        const int pageLast = std::min(x1, x | 63);
        uint32_t page;
        [[maybe_unused]] uint32_t zPage;
        if constexpr (S::bSplit)
        {
            page = addr.row + ((static_cast<uint32_t>(x) >> 6) << (S::fb16 ? 12 : 11));
            zPage = addr.zRow + ((static_cast<uint32_t>(x) >> 6) << addr.zPageShift);
        }
        else
        {
            page = zPage = addr.row + ((static_cast<uint32_t>(x) >> 6) << 11);
            _PrefetchAhead(fb + page, zb + page, tab, x == x0, pageLast, x1);
        }
        for (; x <= pageLast; ++x)
        {
            const uint32_t o = page + tab[x & 63];
            uint32_t zo = o;
            if constexpr (S::bSplit)
                zo = zPage + addr.zTab[x & 63];
            __m128i frag = c16;
            if constexpr (kGouraud)
            {
                col = _mm_add_epi32(col, dcol);
                c16 = _Colour16(col);
            }
            if constexpr (kFilter != FILTER_NONE)
            {
                if constexpr (kPersp)
                {
                    u = _aPerspU[x - perspBase];
                    v = _aPerspV[x - perspBase];
                }
                const int32_t us = u >> levelShift, vs = v >> levelShift;
                __m128i t16;
                if constexpr (kFilter == FILTER_BILINEAR)
                {
                    t16 = _Bilinear16<kRepeat>(pTex, texWLog2, wu, wv, us, vs);
                }
                else
                {
                    int iu, iv;
                    if constexpr (kRepeat)
                    {  // both axes plain repeat: the clamps are no-ops
                        iu = (us >> 16) & wu.andMask;
                        iv = (vs >> 16) & wv.andMask;
                    }
                    else
                    {
                        iu = _Wrap(us >> 16, wu);
                        iv = _Wrap(vs >> 16, wv);
                    }
                    t16 = _U16(pTex[(iv << texWLog2) + iu]);
                }
                frag = _Combine16(st, t16, frag);
                u = static_cast<int32_t>(static_cast<uint32_t>(u) + du);
                v = static_cast<int32_t>(static_cast<uint32_t>(v) + dv);
            }
            const uint32_t zv = bZInRange ? static_cast<uint32_t>(z >> 16) : _ClampZ(z);
            z = static_cast<int64_t>(static_cast<uint64_t>(z) + static_cast<uint64_t>(dz));
            _PixelCore<false, kPlain, kZtst, kBlend ? BLEND_ON : BLEND_OFF>(st, x, y, o, zo, frag,
                                                                            zv);
        }
    }
}

// A row of a frame and a Z buffer of different layouts: frame pixel x at
// row + (x / 64) * (elements per page) + tab[x % 64], Z at zRow + (x / 64) << zPageShift +
// zTab[x % 64].
struct _tRowAddrSplit
{
    uint32_t row;
    const uint16_t* tab;
    uint32_t zRow;
    const uint16_t* zTab;
    uint32_t zPageShift;
};

// ---- The vector spans, one copy per instruction set ----
typedef int32_t _tV8i __attribute__((vector_size(32)));
typedef uint32_t _tV8u __attribute__((vector_size(32)));
typedef uint64_t _tV4q __attribute__((vector_size(32)));
typedef uint16_t _tV16h __attribute__((vector_size(32)));

// A 32-bit column line holds eight pixels of an even row in words 0, 1, 4, 5, 8, 9, 12 and 13
// and the eight below them in the other words: word w holds pixel 2 (w >> 2) + (w & 1) of its
// row (from the group's first), the row pair's lane order.

// A group of a sprite's columns for drawing two rows at a time (see _tSpriteCols).
struct alignas(64) _tSpriteLine
{
    int32_t aLeft[16], aRight[16];
    uint32_t aFrac[16];
    int32_t base;
    uint32_t lanes;
    uint64_t alphaBytes;         // the lanes' alpha bytes (an additive border group's store)
    bool bWide;                  // a window of 64 texels (two of 32)
    uint32_t hiLeft, hiRight;    // lanes whose texel lies in a wide window's second half
    uint32_t outLeft, outRight;  // lanes whose texel lies outside: its index in its row
    int32_t idxLo, idxHi;        // the least and greatest index of the sprite's columns' texels
    // Without texels outside the window, the bytes (of its 128 or 256) byte permutes take for
    // the even row's eight pixels (the odd row's alike) as maddubs pairs them: each
    // channel's left and right texel byte side by side, with their weights 256 - f and f (128
    // and 128 over the left texel twice where f is 0).
    bool bBytePairs;
    // With a few texels outside the window, all of them in one range outLo to outHi, the byte
    // pairs read the window's texel subIdx for them: the same where both lie outside the texel
    // rows' runs.
    bool bSubPairs;
    int32_t outLo, outHi, subIdx;
    alignas(64) uint8_t aPairIdx[64];
    alignas(64) uint8_t aPairW[64];
    // The same for a texture of grey texels held a byte a texel (see Gs_TexGrey): in 128-bit
    // lane k, byte 2 j + t for texel t (left, right) of column 2 k + (j & 1), for j of 0 to 7
    // (0-3 from the upper texel rows, the even row's then the odd row's; 4-7 from the lower),
    // its place in a window of 64 bytes (plus 64 from a lower texel row, the byte permute's
    // second table), and its weight.
    alignas(64) uint8_t aGreyIdx[64];
    alignas(64) uint8_t aGreyW[64];
};

// A sprite's texel columns (one level, bilinear), from the first pixel of the group of its first
// column on: the left and right texels' indices in the level's row, the weight f as 2 f in both
// 16-bit halves, and per group of eight whether every right texel follows its left one.
struct _tSpriteCols
{
    int gx0;
    const int32_t* pIdx0;
    const int32_t* pIdx1;
    const uint32_t* pFrac;
    const bool* pPairs;
    // The same per group of eight in the lane order of a row pair's column line (see
    // above), for sprites whose every group's texels lie in a window of 32 texels of their
    // row (null otherwise): the window's first texel, the left and right texels' places in it,
    // the weights, and the lanes of the sprite's columns.
    const _tSpriteLine* pLine;
    bool bRowPairs;  // the frame's rows pair in column lines (AVX-512 only)
};

// The buffers a vector span draws into, with the state and row addresses it reads.
enum _eVecBuffers
{
    VB_SHARED32,  // 32-bit frame and Z at the same offsets of one layout (the fast state)
    VB_FB32_Z16,  // a 32-bit frame over 16-bit Z (the split states from here on)
    VB_FB16_Z16,  // a 16-bit frame over 16-bit Z
    VB_FB16_Z32,  // a 16-bit frame over 32 or 24-bit Z
};

template <_eVecBuffers kBuf>
using _tVecState =
    std::conditional_t<kBuf == VB_SHARED32, _tFastState, _tSplitState<kBuf != VB_FB32_Z16>>;
template <_eVecBuffers kBuf>
using _tVecAddr = std::conditional_t<kBuf == VB_SHARED32, _tRowAddr32, _tRowAddrSplit>;
template <_eVecBuffers kBuf>
using _tVecSpanFn = bool (*)(const _tEnv&, const _tVecState<kBuf>&, const _tVecAddr<kBuf>&, int,
                             int, int, const _tAttr&, const _tAttr&);

// Each copy passes its vectors only to its own functions, so the ABI note does not apply (GCC
// reports it at the end of the file: ignored from here on).
#pragma GCC diagnostic ignored "-Wpsabi"
// Functions between these compile for the named instruction set whatever the build's own.
#define GS_PRAGMA(...) _Pragma(#__VA_ARGS__)
#if defined(__clang__)
#define GS_TARGET_BEGIN(features)                                                                  \
    GS_PRAGMA(clang attribute push(__attribute__((target(features))), apply_to = function))
#define GS_TARGET_END GS_PRAGMA(clang attribute pop)
#else
#define GS_TARGET_BEGIN(features) GS_PRAGMA(GCC push_options) GS_PRAGMA(GCC target(features))
#define GS_TARGET_END GS_PRAGMA(GCC pop_options)
#endif
#define GS_TARGET_AVX2 "avx2,bmi,bmi2,fma"
#define GS_TARGET_AVX512 "avx512f,avx512vl,avx512bw,avx512dq,avx2,bmi,bmi2,fma"
GS_TARGET_BEGIN(GS_TARGET_AVX2)
// _PerspCoords eight pixels a step: the same operations lane by lane, so the same bits.
inline void _PerspCoordsAvx2(const _tPersp& p, int y, int x0, int x1)
{
    const _tPerspRow row = _PerspRow(p, y, x0);
    const __m256 s0 = _mm256_set1_ps(row.f0[0]), t0 = _mm256_set1_ps(row.f0[1]),
                 q0 = _mm256_set1_ps(row.f0[2]);
    const __m256 ds = _mm256_set1_ps(row.fd[0]), dt = _mm256_set1_ps(row.fd[1]),
                 dq = _mm256_set1_ps(row.fd[2]);
    const __m256 lo = _mm256_set1_ps(-2147483648.0f), hi = _mm256_set1_ps(2147483520.0f);
    const int gx0 = x0 & ~7;
    const int n = (x1 | 7) - gx0 + 1;
    __m256i i =
        _mm256_add_epi32(_mm256_set1_epi32(gx0 - x0), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    for (int k = 0; k < n; k += 8)
    {
        const __m256 fi = _mm256_cvtepi32_ps(i);
        const __m256 q = _mm256_add_ps(q0, _mm256_mul_ps(fi, dq));
        // (max takes its second operand for a NaN, as the SSE form does)
        const __m256 u = _mm256_min_ps(
            _mm256_max_ps(_mm256_div_ps(_mm256_add_ps(s0, _mm256_mul_ps(fi, ds)), q), lo), hi);
        const __m256 v = _mm256_min_ps(
            _mm256_max_ps(_mm256_div_ps(_mm256_add_ps(t0, _mm256_mul_ps(fi, dt)), q), lo), hi);
        _mm256_store_si256(reinterpret_cast<__m256i*>(_aPerspU + k), _mm256_cvttps_epi32(u));
        _mm256_store_si256(reinterpret_cast<__m256i*>(_aPerspV + k), _mm256_cvttps_epi32(v));
        i = _mm256_add_epi32(i, _mm256_set1_epi32(8));
    }
}
#define GS_VEC_NS _vecAvx2
#define GS_VEC_PAIRS 0
#include "platform/gs/GsSpanVec.inc"
#undef GS_VEC_PAIRS
#undef GS_VEC_NS
GS_TARGET_END
GS_TARGET_BEGIN(GS_TARGET_AVX512)
#define GS_VEC_NS _vecAvx512
#define GS_VEC_PAIRS 1  // 64-bit gathers of a column's two texels
#include "platform/gs/GsSpanVec.inc"
#undef GS_VEC_PAIRS
#undef GS_VEC_NS
GS_TARGET_END

// Spans of more pixels than this take the lanes; the shorter spans of small triangles cost less
// pixel by pixel than the lanes' set-up.
constexpr int kVecMinSpan = 8;

// The vector span of the buffers kBuf for the state's instruction set and Z test.
template <_eVecBuffers kBuf, bool kGouraud, bool kBlend, _eFilter kFilter, bool kRepeat>
inline _tVecSpanFn<kBuf> _VecSpanFn(Gs_eSimd simd, uint32_t ztst)
{
    return simd == GS_SIMD_AVX512
               ? _vecAvx512::_VecSpanFor<kBuf, kGouraud, kBlend, kFilter, kRepeat>(ztst)
               : _vecAvx2::_VecSpanFor<kBuf, kGouraud, kBlend, kFilter, kRepeat>(ztst);
}

// The vector span for the state when one applies and took the span.
template <bool kGouraud, bool kBlend, _eFilter kFilter, bool kRepeat, class S, class A>
GS_INLINE bool _VecSpanOf(const _tEnv& __restrict e, const S& st, const A& addr, int y, int x0,
                          int x1, const _tAttr& start, const _tAttr& __restrict d)
{
    if (st.simd == GS_SIMD_NONE || st.ztst - 1 > 2 || x1 - x0 < kVecMinSpan)
        return false;
    if constexpr (!S::bSplit)
        return _VecSpanFn<VB_SHARED32, kGouraud, kBlend, kFilter, kRepeat>(st.simd, st.ztst)(
            e, st, addr, y, x0, x1, start, d);
    else if constexpr (!S::fb16)
        return _VecSpanFn<VB_FB32_Z16, kGouraud, kBlend, kFilter, kRepeat>(st.simd, st.ztst)(
            e, st, addr, y, x0, x1, start, d);
    else if (st.zBits == 16)
        return _VecSpanFn<VB_FB16_Z16, kGouraud, kBlend, kFilter, kRepeat>(st.simd, st.ztst)(
            e, st, addr, y, x0, x1, start, d);
    else
        return _VecSpanFn<VB_FB16_Z32, kGouraud, kBlend, kFilter, kRepeat>(st.simd, st.ztst)(
            e, st, addr, y, x0, x1, start, d);
}

// Picks the fast span for the state, Z test, filter and addressing in force.
template <bool kGouraud, bool kBlend, _eFilter kFilter, bool kRepeat, bool kPersp = false, class S,
          class A>
GS_INLINE void _FastSpanZ(const _tEnv& __restrict e, const S& st, const A& addr, int y, int x0,
                          int x1, const _tAttr& start, const _tAttr& __restrict d)
{
    const _tTexFetch tf = _TexFetch(e);
    if constexpr (S::bSplit)
    {
        if (_VecSpanOf<kGouraud, kBlend, kFilter, kRepeat>(e, st, addr, y, x0, x1, start, d))
            return;
        switch (st.ztst)
        {
        case 1:
            _FastSpanT<false, kGouraud, kBlend, 1, kFilter, kRepeat, kPersp>(tf, st, addr, y, x0,
                                                                             x1, start, d);
            return;
        case 2:
            _FastSpanT<false, kGouraud, kBlend, 2, kFilter, kRepeat, kPersp>(tf, st, addr, y, x0,
                                                                             x1, start, d);
            return;
        case 3:
            _FastSpanT<false, kGouraud, kBlend, 3, kFilter, kRepeat, kPersp>(tf, st, addr, y, x0,
                                                                             x1, start, d);
            return;
        default: break;
        }
    }
    else if (st.bVec)
    {
        if (_VecSpanOf<kGouraud, kBlend, kFilter, kRepeat>(e, st, addr, y, x0, x1, start, d))
            return;
    }
    if constexpr (!S::bSplit)
    {
        if (st.bPlain)
        {
            switch (st.ztst)
            {
            case 1:
                _FastSpanT<true, kGouraud, kBlend, 1, kFilter, kRepeat, kPersp>(tf, st, addr, y, x0,
                                                                                x1, start, d);
                return;
            case 2:
                _FastSpanT<true, kGouraud, kBlend, 2, kFilter, kRepeat, kPersp>(tf, st, addr, y, x0,
                                                                                x1, start, d);
                return;
            case 3:
                _FastSpanT<true, kGouraud, kBlend, 3, kFilter, kRepeat, kPersp>(tf, st, addr, y, x0,
                                                                                x1, start, d);
                return;
            default: break;
            }
        }
    }
    _FastSpanT<false, kGouraud, kBlend, 0, kFilter, kRepeat, kPersp>(tf, st, addr, y, x0, x1, start,
                                                                     d);
}

template <bool kTex, bool kGouraud, bool kBlend, bool kPersp = false, class S, class A>
GS_INLINE void _FastSpan(const _tEnv& __restrict e, const S& st, const A& addr, int y, int x0,
                         int x1, const _tAttr& start, const _tAttr& __restrict d)
{
    // Gouraud spans of one colour (whole meshes often are) take the constant-colour loop.
    if (kGouraud && (d.r | d.g | d.b | d.a) == 0)
    {
        _FastSpan<kTex, false, kBlend, kPersp>(e, st, addr, y, x0, x1, start, d);
        return;
    }
    if constexpr (!kTex)
    {
        _FastSpanZ<kGouraud, kBlend, FILTER_NONE, false, kPersp>(e, st, addr, y, x0, x1, start, d);
    }
    else if (e.bLinear)
    {
        if (e.bTexRepeat)
            _FastSpanZ<kGouraud, kBlend, FILTER_BILINEAR, true, kPersp>(e, st, addr, y, x0, x1,
                                                                        start, d);
        else
            _FastSpanZ<kGouraud, kBlend, FILTER_BILINEAR, false, kPersp>(e, st, addr, y, x0, x1,
                                                                         start, d);
    }
    else if (e.bTexRepeat)
    {
        _FastSpanZ<kGouraud, kBlend, FILTER_NEAREST, true, kPersp>(e, st, addr, y, x0, x1, start,
                                                                   d);
    }
    else
    {
        _FastSpanZ<kGouraud, kBlend, FILTER_NEAREST, false, kPersp>(e, st, addr, y, x0, x1, start,
                                                                    d);
    }
}

// True when the whole span lies in memory without wrapping (the fast loop indexes directly):
// every page of the row up to the one of x1.
inline bool _SpanInMemory(const _tEnv& e, const _tRowAddr32& addr, int x1)
{
    const uint64_t end = addr.row + ((static_cast<uint64_t>(x1 >> 6) + 1) << 11);
    return e.fbBase + end <= GS_MEM_WORDS && e.zBase + end <= GS_MEM_WORDS;
}

// Which span a primitive's rows take.
enum _ePath
{
    PATH_GENERAL,
    PATH_FAST,     // _FastSpan over 32/24-bit frames
    PATH_SPLIT32,  // _FastSpan over a 32/24-bit frame and Z of another layout
    PATH_SPLIT16,  // _FastSpan over a 16-bit frame
};

template <_ePath kPath>
using _tPathState =
    std::conditional_t<kPath == PATH_SPLIT16, _tSplitState<true>,
                       std::conditional_t<kPath == PATH_SPLIT32, _tSplitState<false>, _tFastState>>;

template <_ePath kPath>
inline _tPathState<kPath> _PathState(const _tEnv& e)
{
    if constexpr (kPath == PATH_SPLIT16 || kPath == PATH_SPLIT32)
        return _SplitState<kPath == PATH_SPLIT16>(e);
    else
        return _FastState(e);
}

// One span of a primitive: the fast span when the state and the row allow it, else the
// general one. st is the primitive's _PathState (read only by the fast paths).
template <_ePath kPath, bool kTex, bool kGouraud, bool kBlend, bool kPersp = false>
GS_INLINE void _SpanOf(const _tEnv& e, const _tPathState<kPath>& st, int y, int x0, int x1,
                       const _tAttr& a, const _tAttr& d)
{
    if constexpr (kPath == PATH_SPLIT16 || kPath == PATH_SPLIT32)
    {
        // Both layouts have 64-pixel pages; the span's pages must lie in memory unwrapped.
        const _tRowAddr f = _RowAddr(*e.fbLayout, e.fbAcross, y);
        const _tRowAddr z = _RowAddr(*e.zLayout, e.zAcross, y);
        const uint64_t pages = static_cast<uint64_t>(x1 >> 6) + 1;
        if (uint64_t{e.fbBase} + f.row + (pages << f.pageShift) <=
                (uint64_t{GS_MEM_WORDS} << (kPath == PATH_SPLIT16 ? 1 : 0)) &&
            uint64_t{e.zBase} + z.row + (pages << z.pageShift) <=
                (uint64_t{GS_MEM_WORDS} << (e.zBits == 16 ? 1 : 0)))
        {
            const _tRowAddrSplit addr{f.row, f.tab, z.row, z.tab, z.pageShift};
            _FastSpan<kTex, kGouraud, kBlend, kPersp>(e, st, addr, y, x0, x1, a, d);
            return;
        }
    }
    else if constexpr (kPath == PATH_FAST)
    {
        const _tRowAddr32 addr = _RowAddr32(e, y);
        if (_SpanInMemory(e, addr, x1))
        {
            _FastSpan<kTex, kGouraud, kBlend, kPersp>(e, st, addr, y, x0, x1, a, d);
            return;
        }
    }
    _Span<kTex, kGouraud, kPersp>(e, y, x0, x1, a, d);
}

// Sprites: one call per row is cheap enough.
template <_ePath kPath>
inline void _DrawSpan(const _tEnv& e, const _tPathState<kPath>& st, int y, int x0, int x1,
                      const _tAttr& a, const _tAttr& d)
{
    if constexpr (kPath != PATH_GENERAL)
    {
        if (e.tme)
        {
            if (e.abe)
                _SpanOf<kPath, true, false, true>(e, st, y, x0, x1, a, d);
            else
                _SpanOf<kPath, true, false, false>(e, st, y, x0, x1, a, d);
        }
        else
        {
            if (e.abe)
                _SpanOf<kPath, false, false, true>(e, st, y, x0, x1, a, d);
            else
                _SpanOf<kPath, false, false, false>(e, st, y, x0, x1, a, d);
        }
    }
    else
    {
        if (e.tme)
            _SpanOf<kPath, true, false, false>(e, st, y, x0, x1, a, d);
        else
            _SpanOf<kPath, false, false, false>(e, st, y, x0, x1, a, d);
    }
}

inline int32_t _ToFixed16(double v)
{
    if (!(v == v))
        return 0;
    v = std::clamp(v, -30000.0, 30000.0);
    return static_cast<int32_t>(std::floor(v * 65536.0));
}

// The sprite's rows, one span each.
template <_ePath kPath>
inline void _SpriteRows(const _tEnv& e, int x0, int x1, int y0, int y1, _tAttr a, const _tAttr& d,
                        double u0, double ta, double ya, double dvdy)
{
    const _tPathState<kPath> st = _PathState<kPath>(e);
    for (int y = y0; y <= y1; ++y)
    {
        a.u = _ToFixed16(u0);
        a.v = _ToFixed16(ta + (y * 16.0 - ya) / 16.0 * dvdy);
        _DrawSpan<kPath>(e, st, y, x0, x1, a, d);
    }
}

// Vector sprites (GsSpanVec.inc): the fast state's 32-bit frame with Z neither tested nor
// written, and no texture (a one-texel sprite's colour) or one level bilinear.
using _tVecSpriteFn = void (*)(const _tEnv&, const _tFastState&, int, int, int, int, const _tAttr&,
                               const _tSpriteCols&, const int32_t*);

template <bool kBlend, _eFilter kFilter>
inline _tVecSpriteFn _VecSpriteFn(Gs_eSimd simd)
{
    return simd == GS_SIMD_AVX512 ? _vecAvx512::_VecSprite<kBlend, kFilter>
                                  : _vecAvx2::_VecSprite<kBlend, kFilter>;
}

// Columns and rows up to the scissor's 2047 and the slack of a group either side.
constexpr int kSpriteCols = 2048 + 16;
alignas(64) inline int32_t _aSpriteIdx0[kSpriteCols];
alignas(64) inline int32_t _aSpriteIdx1[kSpriteCols];
alignas(64) inline uint32_t _aSpriteFrac[kSpriteCols];
inline bool _aSpritePairs[kSpriteCols / 8];
inline int32_t _aSpriteV[kSpriteCols + 8];  // (written eight rows a step)

inline _tSpriteLine _aSpriteLine[kSpriteCols / 8];

// Whether the frame's rows pair in column lines as the 32-bit layouts pair them (row y0's
// pair's, and so every pair's).
inline bool _RowsPairInLines(const _tEnv& e, int y0)
{
    const int yEven = y0 & ~1;
    const _tRowAddr32 even = _RowAddr32(e, yEven), odd = _RowAddr32(e, yEven + 1);
    if (odd.row != even.row)
        return false;
    for (int x = 0; x < 64; x += 8)
        if (odd.tab[x] != even.tab[x] + 2)
            return false;
    return true;
}

// The sprite's rows on the split paths, by the frame's depth (GsSpriteRowsSplit.cpp, apart from
// the other paths' so that no one file takes over a minute to build).
void _SpriteRowsSplit(const _tEnv& e, int x0, int x1, int y0, int y1, const _tAttr& a,
                      const _tAttr& d, double u0, double ta, double ya, double dvdy);

// The sprite drawn by the vector sprites; false (nothing drawn) when its state or place has
// none. Texel coordinates as _SpriteRows steps them; each column's texels and weight are those
// the vector span computes at that pixel of every row.
inline bool _SpriteRowsVec(const _tEnv& e, int x0, int x1, int y0, int y1, _tAttr a,
                           const _tAttr& d, double u0, double ta, double ya, double dvdy)
{
    const _tFastState st = _FastState(e);
    if (st.simd == GS_SIMD_NONE || !st.bVec || st.ztst != 1 || !st.zMask || d.r != 0 || d.g != 0 ||
        d.b != 0 || d.a != 0 || (e.tme && !e.bLinear))
        return false;
    // Rows lie further into memory as y grows: the last one inside means all are.
    if (!_SpanInMemory(e, _RowAddr32(e, y1), x1))
        return false;
    const int gx0 = x0 & ~7;
    a.u = _ToFixed16(u0);
    const bool bRowPairs = st.simd == GS_SIMD_AVX512 && _RowsPairInLines(e, y0);
    bool bLine = false;
    if (e.tme)
    {
        // Each column's texels and weight as the span steps them, each row's v as _SpriteRows.
        if (st.simd == GS_SIMD_AVX512)
        {
            bLine = _vecAvx512::_SpriteColsLines(e, x0, x1, a.u, d.u, _aSpriteIdx0, _aSpriteIdx1,
                                                 _aSpriteFrac, _aSpritePairs,
                                                 bRowPairs ? _aSpriteLine : nullptr);
            _vecAvx512::_SpriteTexRows(ta, ya, dvdy, y0, y1, _aSpriteV);
        }
        else
        {
            _vecAvx2::_SpriteTexCols(e, gx0, x0, x1 | 7, a.u, d.u, _aSpriteIdx0, _aSpriteIdx1,
                                     _aSpriteFrac, _aSpritePairs);
            _vecAvx2::_SpriteTexRows(ta, ya, dvdy, y0, y1, _aSpriteV);
        }
    }
    const _tVecSpriteFn fn = e.tme ? (e.abe ? _VecSpriteFn<true, FILTER_BILINEAR>(st.simd)
                                            : _VecSpriteFn<false, FILTER_BILINEAR>(st.simd))
                                   : (e.abe ? _VecSpriteFn<true, FILTER_NONE>(st.simd)
                                            : _VecSpriteFn<false, FILTER_NONE>(st.simd));
    const _tSpriteCols cols{gx0,          _aSpriteIdx0,  _aSpriteIdx1,
                            _aSpriteFrac, _aSpritePairs, bLine ? _aSpriteLine : nullptr,
                            bRowPairs};
    fn(e, st, y0, y1, x0, x1, a, cols, _aSpriteV);
    return true;
}

// Small flat sprites over a 16-bit frame (the lens flares' occlusion squares: ten pixels a
// side, a Z test, dithering): the span paths' per-row set-up outweighs their few pixels. The
// colour is one for the whole sprite, so the frame values are the dither matrix's sixteen, made
// once as _PixelCore makes them; the columns' page offsets are found once, and each pixel then
// takes only its Z test and its stores. Rows reaching past memory take the split spans.
constexpr int kSmallFlatCols = 32;

struct _tSmallFlat
{
    uint16_t aOut[4][4];  // the frame value of each pixel of the dither matrix
    uint32_t keep;        // frame bits kept
    uint32_t z;           // the sprite's Z, clamped to the buffer's
    bool bWriteZ;
    bool bNone;                      // the alpha test or a Z test of NEVER fails every pixel
    int n;                           // columns
    uint32_t aFCol[kSmallFlatCols];  // each column's page in the frame's row
    uint32_t aZCol[kSmallFlatCols];  // and in Z's
    uint8_t aIdx[kSmallFlatCols];    // its place in a page's row
};

// A row pair's sixteen pixels from a multiple of 16 fill one 64-byte column line of a 16-bit
// page, in the same order in every line of both 16-bit layouts: lane l holds pixel (aX[l],
// aY[l]) of its 16 x 2, and aDither[k][l] its place in the dither matrix for a pair starting at
// a row of y & 3 == 2k. bOk when the layouts really are so.
struct _tLines16
{
    bool bOk;
    const Gs_tLayout *p16, *p16S;
    alignas(64) uint16_t aX[32];
    alignas(64) uint16_t aY[32];
    alignas(64) uint16_t aDither[2][32];
};

inline _tLines16 _Lines16()
{
    _tLines16 s{};
    s.p16 = Gs_GetLayout(GS_PSMCT16);
    s.p16S = Gs_GetLayout(GS_PSMCT16S);
    s.bOk = true;
    bool aSeen[32] = {};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const uint32_t l = s.p16->pOffset[y * 64 + x];
            s.bOk &= l < 32 && !aSeen[l & 31];
            aSeen[l & 31] = true;
            s.aX[l & 31] = static_cast<uint16_t>(x);
            s.aY[l & 31] = static_cast<uint16_t>(y);
        }
    for (const Gs_tLayout* pl : {s.p16, s.p16S})
    {
        s.bOk &= pl->pageWLog2 == 6 && pl->pageHLog2 == 6 && pl->elemLog2 == 1;
        for (int y = 0; s.bOk && y < 64; y += 2)
            for (int x = 0; x < 64; x += 16)
            {
                const uint16_t* t = pl->pOffset + y * 64 + x;
                s.bOk &= t[0] % 32 == 0;
                for (int l = 0; l < 32; ++l)
                    s.bOk &= t[s.aY[l] * 64 + s.aX[l]] == t[0] + l;
            }
    }
    for (int k = 0; k < 2; ++k)
        for (int l = 0; l < 32; ++l)
            s.aDither[k][l] = static_cast<uint16_t>(((2 * k + s.aY[l]) & 3) * 4 + (s.aX[l] & 3));
    return s;
}

inline const _tLines16 _lines16 = _Lines16();

GS_TARGET_BEGIN(GS_TARGET_AVX512)
typedef int32_t _tSmallFlatV32 __attribute__((vector_size(64)));
typedef uint16_t _tSmallFlatV16 __attribute__((vector_size(32)));

// A colour channel plus each place's dither, clamped, in five bits.
inline _tSmallFlatV32 _Dithered5(uint32_t c, _tSmallFlatV32 d)
{
    _tSmallFlatV32 v = static_cast<int32_t>(c) + d;
    v &= ~(v < 0);
    const _tSmallFlatV32 over = v > 255;
    return ((v & ~over) | (255 & over)) >> 3;
}

// The frame value of each place of the dither matrix (row-major), as _SmallFlatSprite16's
// scalar form makes them, then in each line's lane order: aOut[k] for a row pair starting at a
// row of y & 3 == 2k.
inline void _SmallFlatOutLines(const _tEnv& e, __m128i c16, uint32_t alpha, __m512i aOut[2])
{
    _tSmallFlatV32 d{};
    if (e.dthe)
        std::memcpy(&d, e.dimx, sizeof d);
    const uint32_t r = static_cast<uint32_t>(_mm_extract_epi16(c16, 0));
    const uint32_t g = static_cast<uint32_t>(_mm_extract_epi16(c16, 1));
    const uint32_t b = static_cast<uint32_t>(_mm_extract_epi16(c16, 2));
    const _tSmallFlatV32 out = static_cast<int32_t>(((alpha | e.fba) >> 7) << 15) |
                               _Dithered5(r, d) | (_Dithered5(g, d) << 5) |
                               (_Dithered5(b, d) << 10);
    const __m512i out16 = _mm512_castsi256_si512(
        reinterpret_cast<__m256i>(__builtin_convertvector(out, _tSmallFlatV16)));
    aOut[0] = _mm512_permutexvar_epi16(_mm512_load_si512(_lines16.aDither[0]), out16);
    aOut[1] = _mm512_permutexvar_epi16(_mm512_load_si512(_lines16.aDither[1]), out16);
}

// The lanes of each of a sprite's (at most three) column lines from x0 & ~15 that lie in x0 to
// x1; the number of lines.
inline int _SmallFlatCols(int x0, int x1, __mmask32 aCols[3])
{
    const __m512i lx = _mm512_load_si512(_lines16.aX);
    const int gx0 = x0 & ~15, n = ((x1 - gx0) >> 4) + 1;
    for (int g = 0; g < n; ++g)
    {
        const int lo = x0 - gx0 - 16 * g, hi = x1 - gx0 - 16 * g;
        aCols[g] = _mm512_cmpge_epi16_mask(lx, _mm512_set1_epi16(static_cast<int16_t>(lo))) &
                   _mm512_cmple_epi16_mask(lx, _mm512_set1_epi16(static_cast<int16_t>(hi)));
    }
    return n;
}

// The sprite a column line at a time (lanes as _lines16 orders them): a row pair's Z line
// compared in one step, its frame line written with one masked store. Every row lies inside
// memory, and frame and Z do not overlap where Z is read or written. pUnder (Z tested, no frame
// bits kept): the out lines of a sprite drawn just before over the same window without Z,
// written where the Z test fails.
template <uint32_t kZtst, bool kWriteZ>
inline void _SmallFlatLinesAvx512(const _tEnv& e, const _tSmallFlat& sf, __m128i c16,
                                  uint32_t alpha, int x0, int x1, int y0, int y1,
                                  const __m512i* pUnder)
{
    constexpr bool kZ = kZtst != 1 || kWriteZ;
    uint16_t* mem16 = reinterpret_cast<uint16_t*>(Gs_aMem);
    uint16_t* fb = mem16 + e.fbBase;
    [[maybe_unused]] uint16_t* zb = mem16 + e.zBase;
    __m512i aOut[2];
    _SmallFlatOutLines(e, c16, alpha, aOut);
    const __m512i keep = _mm512_set1_epi16(static_cast<int16_t>(sf.keep));
    const __m512i z = _mm512_set1_epi16(static_cast<int16_t>(sf.z));
    const __mmask32 kRow0 =
        _mm512_cmpeq_epi16_mask(_mm512_load_si512(_lines16.aY), _mm512_setzero_si512());
    const int gx0 = x0 & ~15;
    __mmask32 aCols[3];
    const int n = _SmallFlatCols(x0, x1, aCols);  // (three at most)
    // Up to eight row pairs at a time: their Z lines read first, so that the lines' cache
    // misses overlap rather than wait behind the stores.
    constexpr int kPairs = 8;
    uint16_t* aF[kPairs][3];
    [[maybe_unused]] uint16_t* aZ[kPairs][3];
    __mmask32 aK[kPairs][3];
    [[maybe_unused]] __mmask32 aW[kPairs][3];  // (the window's lanes, under a sprite)
    uint8_t aOdd[kPairs];                      // the pair's place in the dither matrix
    if constexpr (kZtst == 1)
    {
        // Nothing to read first (unless the write mask keeps frame bits): one pass.
        for (int y = y0 & ~1; y <= y1; y += 2)
        {
            const __mmask32 rows = (y < y0 ? ~kRow0 : ~0u) & (y == y1 ? kRow0 : ~0u);
            const _tRowAddr f = _RowAddr(*e.fbLayout, e.fbAcross, y);
            [[maybe_unused]] _tRowAddr zr{};
            if constexpr (kWriteZ)
                zr = _RowAddr(*e.zLayout, e.zAcross, y);
            const __m512i v = aOut[(y >> 1) & 1];
            for (int g = 0; g < n; ++g)
            {
                const uint32_t gx = static_cast<uint32_t>(gx0 + 16 * g);
                uint16_t* fLine = fb + f.row + ((gx >> 6) << f.pageShift) + f.tab[gx & 63];
                const __mmask32 k = aCols[g] & rows;
                __m512i px = v;
                if (sf.keep != 0)
                    px = _mm512_ternarylogic_epi32(keep, v, _mm512_load_si512(fLine), 0xAC);
                _mm512_mask_storeu_epi16(fLine, k, px);
                if constexpr (kWriteZ)
                    _mm512_mask_storeu_epi16(
                        zb + zr.row + ((gx >> 6) << zr.pageShift) + zr.tab[gx & 63], k, z);
            }
        }
        return;
    }
    for (int yc = y0 & ~1; yc <= y1; yc += 2 * kPairs)
    {
        const int nPairs = std::min(kPairs, ((y1 - yc) >> 1) + 1);
        for (int p = 0; p < nPairs; ++p)
        {
            const int y = yc + 2 * p;
            const __mmask32 rows = (y < y0 ? ~kRow0 : ~0u) & (y == y1 ? kRow0 : ~0u);
            const _tRowAddr f = _RowAddr(*e.fbLayout, e.fbAcross, y);
            [[maybe_unused]] _tRowAddr zr{};
            if constexpr (kZ)
                zr = _RowAddr(*e.zLayout, e.zAcross, y);
            aOdd[p] = static_cast<uint8_t>((y >> 1) & 1);
            for (int g = 0; g < n; ++g)
            {
                const uint32_t gx = static_cast<uint32_t>(gx0 + 16 * g);
                aF[p][g] = fb + f.row + ((gx >> 6) << f.pageShift) + f.tab[gx & 63];
                __mmask32 k = aCols[g] & rows;
                if constexpr (kZtst != 1)
                    aW[p][g] = k;
                if constexpr (kZ)
                    aZ[p][g] = zb + zr.row + ((gx >> 6) << zr.pageShift) + zr.tab[gx & 63];
                if constexpr (kZtst != 1)
                    k = _mm512_mask_cmp_epu16_mask(k, _mm512_load_si512(aZ[p][g]), z,
                                                   kZtst == 2 ? _MM_CMPINT_LE : _MM_CMPINT_LT);
                aK[p][g] = k;
            }
        }
        for (int p = 0; p < nPairs; ++p)
        {
            const __m512i v = aOut[aOdd[p]];
            for (int g = 0; g < n; ++g)
            {
                __m512i px = v;
                if (sf.keep != 0)
                    px = _mm512_ternarylogic_epi32(keep, v, _mm512_load_si512(aF[p][g]), 0xAC);
                if constexpr (kZtst != 1)
                {
                    if (pUnder != nullptr)
                        _mm512_mask_storeu_epi16(
                            aF[p][g], aW[p][g],
                            _mm512_mask_blend_epi16(aK[p][g], pUnder[aOdd[p]], v));
                    else
                        _mm512_mask_storeu_epi16(aF[p][g], aK[p][g], px);
                }
                else
                {
                    _mm512_mask_storeu_epi16(aF[p][g], aK[p][g], px);
                }
                if constexpr (kWriteZ)
                    _mm512_mask_storeu_epi16(aZ[p][g], aK[p][g], z);
            }
        }
    }
}

// A sprite that leaves Z alone and keeps no frame bits, from its out lines, as
// _SmallFlatLinesAvx512<1, false> draws it.
inline void _SmallFlatFillAvx512(const Gs_tLayout* fbLayout, uint32_t fbBase, uint32_t fbAcross,
                                 const __m512i* aOut, int x0, int x1, int y0, int y1)
{
    uint16_t* fb = reinterpret_cast<uint16_t*>(Gs_aMem) + fbBase;
    const __mmask32 kRow0 =
        _mm512_cmpeq_epi16_mask(_mm512_load_si512(_lines16.aY), _mm512_setzero_si512());
    const int gx0 = x0 & ~15;
    __mmask32 aCols[3];
    const int n = _SmallFlatCols(x0, x1, aCols);
    for (int y = y0 & ~1; y <= y1; y += 2)
    {
        const __mmask32 rows = (y < y0 ? ~kRow0 : ~0u) & (y == y1 ? kRow0 : ~0u);
        const _tRowAddr f = _RowAddr(*fbLayout, fbAcross, y);
        const __m512i v = _mm512_load_si512(aOut + ((y >> 1) & 1));
        for (int g = 0; g < n; ++g)
        {
            const uint32_t gx = static_cast<uint32_t>(gx0 + 16 * g);
            _mm512_mask_storeu_epi16(fb + f.row + ((gx >> 6) << f.pageShift) + f.tab[gx & 63],
                                     aCols[g] & rows, v);
        }
    }
}
GS_TARGET_END

// One flat span of the split 16-bit path (GsTriRowsSplit16.cpp, whose rows build that path's
// spans anyway): the small flat fills fall back to it at the edge of memory.
void _DrawSpanSplit16(const _tEnv& e, int y, int x0, int x1, const _tAttr& a);

template <uint32_t kZtst, uint32_t kZBits>
inline void _SmallFlatRows(const _tEnv& e, const _tSmallFlat& sf, int x0, int x1, int y0, int y1,
                           const _tAttr& a)
{
    uint16_t* mem16 = reinterpret_cast<uint16_t*>(Gs_aMem);
    uint16_t* fb = mem16 + (e.fbBase < GS_MEM_WORDS * 2 ? e.fbBase : 0);
    [[maybe_unused]] uint32_t* zb32 =
        Gs_aMem + (kZBits != 16 && e.zBase < GS_MEM_WORDS ? e.zBase : 0);
    [[maybe_unused]] uint16_t* zb16 =
        mem16 + (kZBits == 16 && e.zBase < GS_MEM_WORDS * 2 ? e.zBase : 0);
    const uint64_t pages = static_cast<uint64_t>(x1 >> 6) + 1;
    const uint32_t keep = sf.keep, z = sf.z;
    for (int y = y0; y <= y1; ++y)
    {
        const _tRowAddr f = _RowAddr(*e.fbLayout, e.fbAcross, y);
        const _tRowAddr zr = _RowAddr(*e.zLayout, e.zAcross, y);
        if (uint64_t{e.fbBase} + f.row + (pages << f.pageShift) > uint64_t{GS_MEM_WORDS} << 1 ||
            uint64_t{e.zBase} + zr.row + (pages << zr.pageShift) >
                (uint64_t{GS_MEM_WORDS} << (kZBits == 16 ? 1 : 0)))
        {
            _DrawSpanSplit16(e, y, x0, x1, a);
            continue;
        }
        if (sf.bNone)
            continue;
        const uint16_t* out = sf.aOut[y & 3];
        uint16_t* fRow = fb + f.row;
        [[maybe_unused]] uint32_t* zRow32 = zb32 + zr.row;
        [[maybe_unused]] uint16_t* zRow16 = zb16 + zr.row;
        for (int i = 0; i < sf.n; ++i)
        {
            const uint32_t m = sf.aIdx[i];
            uint16_t& p = fRow[sf.aFCol[i] + f.tab[m]];
            const uint32_t zo = sf.aZCol[i] + zr.tab[m];
            const uint32_t dst = keep != 0 ? p : 0u;  // read before a Z write, as _PixelCore
            if constexpr (kZtst != 1)
            {
                uint32_t zd;
                if constexpr (kZBits == 16)
                    zd = zRow16[zo];
                else
                    zd = zRow32[zo] & (kZBits == 24 ? 0xFFFFFFu : ~0u);
                if (kZtst == 2 ? z < zd : z <= zd)
                    continue;
            }
            if (sf.bWriteZ)
            {
                if constexpr (kZBits == 16)
                    zRow16[zo] = static_cast<uint16_t>(z);
                else if constexpr (kZBits == 24)
                    zRow32[zo] = (zRow32[zo] & 0xFF000000u) | z;
                else
                    zRow32[zo] = z;
            }
            p = static_cast<uint16_t>((out[(x0 + i) & 3] & ~keep) | (dst & keep));
        }
    }
}

// A square held back inside a GIF feed: a small flat sprite that neither reads nor writes Z and
// keeps no frame bits. The occlusion squares come in twos over one window, the first without Z,
// the second Z tested; drawn together, the second's Z lines are read before either's frame
// lines are written, so that their cache misses overlap. Anything else draws it first
// (Gs_DrawHeld), and every feed draws what is left before it returns.
struct _tHeldSquare
{
    const Gs_tLayout* fbLayout;
    uint32_t fbBase, fbAcross;
    int x0, x1, y0, y1;
    alignas(64) uint16_t aOut[2][32];  // its out lines (_SmallFlatOutLines)
};
inline _tHeldSquare _heldSquare;

inline void _DrawHeldSquare()
{
    Gs_bSquareHeld = false;
    const _tHeldSquare& h = _heldSquare;
    _SmallFlatFillAvx512(h.fbLayout, h.fbBase, h.fbAcross, reinterpret_cast<const __m512i*>(h.aOut),
                         h.x0, h.x1, h.y0, h.y1);
}

// The sprite by column lines where the instruction set, the layouts and its place allow; false
// (nothing drawn) otherwise. pUnder: a held square's out lines over the same window, drawn where
// this sprite's Z test fails (false, nothing drawn, unless this sprite is Z tested and drawn so).
inline bool _SmallFlatLines(const _tEnv& e, const _tSmallFlat& sf, __m128i c16, uint32_t alpha,
                            int x0, int x1, int y0, int y1, const __m512i* pUnder)
{
    const bool bZ = e.ztst != 1 || sf.bWriteZ;
    const auto lines16 = [](const Gs_tLayout* l)
    { return l == _lines16.p16 || l == _lines16.p16S; };
    if (_simd != GS_SIMD_AVX512 || !_lines16.bOk || !lines16(e.fbLayout) ||
        (bZ && (e.zBits != 16 || !lines16(e.zLayout))))
        return false;
    // As _SmallFlatRows: rows reaching past memory go the spans' way. Rows lie further into
    // memory as y grows, so the last row decides for all.
    const uint64_t pages = static_cast<uint64_t>(x1 >> 6) + 1;
    const _tRowAddr f0 = _RowAddr(*e.fbLayout, e.fbAcross, y0);
    const _tRowAddr f1 = _RowAddr(*e.fbLayout, e.fbAcross, y1);
    const _tRowAddr z0 = _RowAddr(*e.zLayout, e.zAcross, y0);
    const _tRowAddr z1 = _RowAddr(*e.zLayout, e.zAcross, y1);
    const uint32_t zElemLog2 = e.zBits == 16 ? 1 : 2;  // bytes
    const uint64_t fEnd = uint64_t{e.fbBase} + f1.row + (pages << f1.pageShift);
    const uint64_t zEnd = uint64_t{e.zBase} + z1.row + (pages << z1.pageShift);
    if (fEnd > uint64_t{GS_MEM_WORDS} << 1 || zEnd << zElemLog2 > uint64_t{GS_MEM_WORDS} << 2)
        return false;
    // Lines are read whole and written after: Z must not share the frame's bytes.
    const uint64_t fBegin = uint64_t{e.fbBase} + f0.row, zBegin = uint64_t{e.zBase} + z0.row;
    if (bZ && fBegin * 2 < zEnd << zElemLog2 && zBegin << zElemLog2 < fEnd * 2)
        return false;
    if (pUnder != nullptr && (sf.bNone || e.ztst < 2))
        return false;
    if (sf.bNone)
        return true;
    switch (e.ztst * 2 + (sf.bWriteZ ? 1 : 0))
    {
    case 2:
        if (Gs_bInFeed && !_bReferencePath && sf.keep == 0)
        {
            _tHeldSquare& h = _heldSquare;
            h.fbLayout = e.fbLayout;
            h.fbBase = e.fbBase;
            h.fbAcross = e.fbAcross;
            h.x0 = x0;
            h.x1 = x1;
            h.y0 = y0;
            h.y1 = y1;
            _SmallFlatOutLines(e, c16, alpha, reinterpret_cast<__m512i*>(h.aOut));
            Gs_bSquareHeld = true;
            break;
        }
        _SmallFlatLinesAvx512<1, false>(e, sf, c16, alpha, x0, x1, y0, y1, nullptr);
        break;
    case 3: _SmallFlatLinesAvx512<1, true>(e, sf, c16, alpha, x0, x1, y0, y1, nullptr); break;
    case 4: _SmallFlatLinesAvx512<2, false>(e, sf, c16, alpha, x0, x1, y0, y1, pUnder); break;
    case 5: _SmallFlatLinesAvx512<2, true>(e, sf, c16, alpha, x0, x1, y0, y1, pUnder); break;
    case 6: _SmallFlatLinesAvx512<3, false>(e, sf, c16, alpha, x0, x1, y0, y1, pUnder); break;
    default: _SmallFlatLinesAvx512<3, true>(e, sf, c16, alpha, x0, x1, y0, y1, pUnder); break;
    }
    return true;
}

// False (nothing drawn) for other states and sizes. pUnder as _SmallFlatLines's.
inline bool _SmallFlatSprite16(const _tEnv& e, int x0, int x1, int y0, int y1, const _tAttr& a,
                               const __m512i* pUnder = nullptr)
{
    if (!e.bSplit || !e.fb16 || e.tme || e.abe || x1 - x0 >= kSmallFlatCols ||
        e.fbLayout->pageWLog2 != e.zLayout->pageWLog2)
        return false;
    const __m128i c16 = _Colour16(_mm_set_epi32(a.a, a.b, a.g, a.r));
    const uint32_t alpha = static_cast<uint32_t>(_mm_extract_epi16(c16, 3));
    _tSmallFlat sf;
    // The split state's alpha test fails only with KEEP: one colour, so all pixels or none; so
    // does a Z test of NEVER (rows past memory still go the spans' way, which count them).
    sf.bNone = (e.ate && !_AlphaTest(e, alpha)) || e.ztst == 0;
    sf.keep = e.fbMask & 0xFFFFu;
    sf.z = _ClampZ(a.z);
    if (e.zBits != 32)
        sf.z = std::min(sf.z, e.zBits == 24 ? 0xFFFFFFu : 0xFFFFu);
    sf.bWriteZ = !e.zMask;
    if (_SmallFlatLines(e, sf, c16, alpha, x0, x1, y0, y1, pUnder))
        return true;
    if (pUnder != nullptr)
        return false;
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx)
        {
            __m128i c = c16;
            if (e.dthe)
            {
                const int d = e.dimx[dy][dx];
                c = _mm_add_epi16(c,
                                  _mm_set_epi16(0, 0, 0, 0, 0, static_cast<int16_t>(d),
                                                static_cast<int16_t>(d), static_cast<int16_t>(d)));
                c = _mm_min_epi16(_mm_max_epi16(c, _mm_setzero_si128()), _mm_set1_epi16(255));
            }
            const uint32_t r = static_cast<uint32_t>(_mm_extract_epi16(c, 0));
            const uint32_t g = static_cast<uint32_t>(_mm_extract_epi16(c, 1));
            const uint32_t b = static_cast<uint32_t>(_mm_extract_epi16(c, 2));
            sf.aOut[dy][dx] = static_cast<uint16_t>((r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10) |
                                                    (((alpha | e.fba) >> 7) << 15));
        }
    sf.n = x1 - x0 + 1;
    const Gs_tLayout& fl = *e.fbLayout;
    const uint32_t fShift = 11 + fl.elemLog2, zShift = 11 + e.zLayout->elemLog2;
    for (int i = 0; i < sf.n; ++i)
    {
        const uint32_t x = static_cast<uint32_t>(x0 + i);
        sf.aFCol[i] = (x >> fl.pageWLog2) << fShift;
        sf.aZCol[i] = (x >> fl.pageWLog2) << zShift;
        sf.aIdx[i] = static_cast<uint8_t>(x & ((1u << fl.pageWLog2) - 1));
    }
    const uint32_t zb = e.zBits;
    switch (e.ztst)
    {
    case 1:
        zb == 16   ? _SmallFlatRows<1, 16>(e, sf, x0, x1, y0, y1, a)
        : zb == 24 ? _SmallFlatRows<1, 24>(e, sf, x0, x1, y0, y1, a)
                   : _SmallFlatRows<1, 32>(e, sf, x0, x1, y0, y1, a);
        break;
    case 2:
        zb == 16   ? _SmallFlatRows<2, 16>(e, sf, x0, x1, y0, y1, a)
        : zb == 24 ? _SmallFlatRows<2, 24>(e, sf, x0, x1, y0, y1, a)
                   : _SmallFlatRows<2, 32>(e, sf, x0, x1, y0, y1, a);
        break;
    default:
        zb == 16   ? _SmallFlatRows<3, 16>(e, sf, x0, x1, y0, y1, a)
        : zb == 24 ? _SmallFlatRows<3, 24>(e, sf, x0, x1, y0, y1, a)
                   : _SmallFlatRows<3, 32>(e, sf, x0, x1, y0, y1, a);
        break;
    }
    return true;
}

inline const _tEnv& _Env()
{
    if (Gs_gs.bEnvDirty)
        _BuildOrFindEnv();
    return *_pEnv;
}

// The environment with its texture levels decoded.
inline const _tEnv& _EnvLevels()
{
    _tEnv& e = const_cast<_tEnv&>(_Env());
    if (e.tme && e.bLevelsPending)
    {
        const int level = e.levelShift;
        e.aLevel[0] = Gs_TexGetLevel(e.tex0, e.miptbp1, e.miptbp2, level);
        if (e.bMipBlend)
            e.aLevel[1] = Gs_TexGetLevel(e.tex0, e.miptbp1, e.miptbp2, level + 1);
        e.bLevelsPending = false;
        e.levelsSerial = Gs_texLevelsSerial;
        e.levelsClut = Gs_gs.clutSerial;
        e.levelsTexa = Gs_gs.aReg[GS_TEXA];
    }
    return e;
}

// Texel coordinates of a vertex in level-0 texels.
GS_INLINE void _Texel(const _tEnv& e, const Gs_tVertex& v, double& u, double& t)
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
    double s = v.s, tq = v.t;
    if (q != 1.0)  // (meshes send Q = 1: a division by one changes nothing)
    {
        s /= q;
        tq /= q;
    }
    u = s * static_cast<double>(1 << e.twLog2);
    t = tq * static_cast<double>(1 << e.thLog2);
    if (!std::isfinite(u))
        u = 0;
    if (!std::isfinite(t))
        t = 0;
}

// _Texel's u and t as the lanes of one pair, the same operations lane by lane (scale: 2^twLog2
// and 2^thLog2).
GS_INLINE __m128d _TexelPair(const _tEnv& e, const Gs_tVertex& v, __m128d scale)
{
    if (e.fst)
        return _mm_div_pd(_mm_set_pd(static_cast<double>(v.v), static_cast<double>(v.u)),
                          _mm_set1_pd(16.0));
    double q = v.q;
    if (!(std::fabs(q) > 1e-30) || !std::isfinite(q))
        q = 1.0;
    __m128d st = _mm_set_pd(static_cast<double>(v.t), static_cast<double>(v.s));
    if (q != 1.0)
        st = _mm_div_pd(st, _mm_set1_pd(q));
    st = _mm_mul_pd(st, scale);
    // Not finite (x - x is then not zero): 0.
    return _mm_and_pd(st, _mm_cmpeq_pd(_mm_sub_pd(st, st), _mm_setzero_pd()));
}

// Marks as written the pages columns x0..x1 of rows y0..y1 of a buffer cross (0 <= x0 <= x1,
// 0 <= y0 <= y1): in each page row only the pages those columns reach (a sprite drawn into a
// rendered texture stales only those of its pages).
GS_INLINE void _TouchBufferRows(uint32_t baseElems, const Gs_tLayout& l, uint32_t across, int y0,
                                int y1, int x0, int x1)
{
    const uint32_t baseWord = baseElems >> l.elemLog2;
    const uint32_t px0 = static_cast<uint32_t>(x0) >> l.pageWLog2;
    const uint32_t py0 = static_cast<uint32_t>(y0) >> l.pageHLog2;
    // A base inside a page puts each row's pages across one page more.
    Gs_StampPageRows(baseWord / GS_PAGE_WORDS + py0 * across + px0,
                     (static_cast<uint32_t>(x1) >> l.pageWLog2) - px0 + 1 +
                         (baseWord % GS_PAGE_WORDS != 0 ? 1 : 0),
                     (static_cast<uint32_t>(y1) >> l.pageHLog2) - py0 + 1, across);
}

// Marks the pages a primitive drew into (columns x0..x1 of rows y0..y1) as one write.
GS_INLINE void _TouchRows(const _tEnv& e, int y0, int y1, int x0, int x1)
{
    if (x0 > x1 || y0 > y1)
        return;
    ++Gs_writeSerial;
    _TouchBufferRows(e.fbBase, *e.fbLayout, e.fbAcross, y0, y1, x0, x1);
    if (!e.zMask && e.ztst != 0)
        _TouchBufferRows(e.zBase, *e.zLayout, e.zAcross, y0, y1, x0, x1);
}

// Floor-division stepper for one edge bound: q = floor(N / D) as N grows by K per row.
struct _tStep
{
    int64_t q, r, D, qStep, rStep;
    // floor(n / d) for d > 0 (rcp: 1 / d); the double quotient is off by at most one and
    // corrected.
    static int64_t FloorDiv(int64_t n, int64_t d, double rcp, int64_t& rem)
    {
        // Truncation then a step down for negative quotients: no call into the maths library.
        const double t = static_cast<double>(n) * rcp;
        // Without branches on the way (the signs of a mesh's edges come at random): the
        // loops below then run only for quotients off by more than one.
        int64_t q = static_cast<int64_t>(t);
        q -= static_cast<double>(q) > t ? 1 : 0;
        rem = n - q * d;
        const int64_t under = rem < 0 ? 1 : 0;
        q -= under;
        rem += d & -under;
        const int64_t over = rem >= d ? 1 : 0;
        q += over;
        rem -= d & -over;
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
        const double rcp = 1.0 / static_cast<double>(d);  // one division for both
        q = FloorDiv(n, d, rcp, r);
        qStep = FloorDiv(k, d, rcp, rStep);
    }
    // Without a branch: the carry of jittered edges comes at random.
    GS_INLINE void Next()
    {
        r += rStep;
        const int64_t carry = r >= D ? 1 : 0;
        r -= D & -carry;
        q += qStep + carry;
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
    int xRef, xMax, yStart, yEnd;  // xRef and xMax: the leftmost and rightmost pixel columns
    // The vertices in 12.4 from pixel (xRef, yStart), edge k from vertex k to the next.
    int32_t vx[3], vy[3];
    _tAttr d;
    bool bOneColour;  // the colour planes are constants (no steps)
};

// The edge steppers and horizontal edges of t (the row loops need them; the vector triangle
// tests its pixels against the edges instead). For edge a->b, E(px, py) = dx (py - ay) - dy
// (px - ax) > 0 inside; the top and left edges also take E = 0. At most two edges bound each
// side; an absent one never binds (fixed trip counts keep the row loop in registers).
inline void _InitEdges(_tTriRows& t)
{
    // Every edge's stepper is made before any is placed: the directions of a mesh's edges come
    // at random, and a mispredicted branch between the divisions would wait for each in turn.
    // Slots 0-1 take the left bounds, 2-3 the right ones, 4 the horizontal edge (unused).
    _tStep aEdge[5];
    aEdge[0] = aEdge[1] = {INT32_MIN, 0, 1, 0, 0};
    aEdge[2] = aEdge[3] = {INT32_MAX, 0, 1, 0, 0};
    int nLo = 0, nHi = 0;
    _tFlatEdge* flat = t.flat;
    int nFlat = 0;
    const int64_t py0 = int64_t(t.yStart) * 16;
    for (int i = 0; i < 3; ++i)
    {
        const int k = i == 2 ? 0 : i + 1;
        const int64_t ax = t.vx[i] + int64_t{t.xRef} * 16, ay = t.vy[i] + py0;
        const int64_t dx = t.vx[k] - t.vx[i], dy = t.vy[k] - t.vy[i];
        const bool bTopLeft = dy < 0 || (dy == 0 && dx > 0);
        const int64_t tl = bTopLeft ? 0 : 1;
        const int64_t c = dx * (py0 - ay) + dy * ax;  // E = c - 16 dy x
        // Left bound (dy < 0): x >= ceil((tl - c) / d), d = -16 dy; right bound (dy > 0):
        // x <= floor((c - tl) / d), d = 16 dy.
        const bool bLo = dy < 0;
        const int64_t d = dy == 0 ? 1 : 16 * (bLo ? -dy : dy);
        _tStep step;
        step.Init(bLo ? tl - c + d - 1 : c - tl, d, bLo ? -16 * dx : 16 * dx);
        // (A triangle of non-zero area has at most two edges of each direction.)
        const int slot = bLo ? std::min(nLo, 1) : dy > 0 ? 2 + std::min(nHi, 1) : 4;
        aEdge[slot] = step;
        nLo += bLo ? 1 : 0;
        nHi += dy > 0 ? 1 : 0;
        flat[std::min(nFlat, 2)] = {dx, ax, ay, bTopLeft};
        nFlat += dy == 0 ? 1 : 0;
    }
    t.lo[0] = aEdge[0];
    t.lo[1] = aEdge[1];
    t.hi[0] = aEdge[2];
    t.hi[1] = aEdge[3];
    t.nFlat = nFlat;
}

// Row y's span of the triangle (false when the row has none) and its attributes at x0.
GS_INLINE bool _RowSpan(const _tTriRows& t, int scX0, int scX1, int y, int& x0, int& x1, _tAttr& a)
{
    const int64_t xl = std::max<int64_t>({scX0, t.lo[0].q, t.lo[1].q});
    const int64_t xr = std::min<int64_t>({scX1, t.hi[0].q, t.hi[1].q});
    bool bRow = xl <= xr;
    for (int i = 0; i < t.nFlat && bRow; ++i)
    {
        const int64_t c = t.flat[i].dx * (int64_t(y) * 16 - t.flat[i].ay);
        bRow = c >= (t.flat[i].bTopLeft ? 0 : 1);
    }
    if (!bRow)
        return false;
    x0 = static_cast<int>(xl);
    x1 = static_cast<int>(xr);
    // Planes of sliver triangles can step far; the sums wrap (then clamp) rather than
    // overflow.
    const uint64_t dx = static_cast<uint64_t>(int64_t{x0 - t.xRef});
    auto at = [&](int i)
    {
        return static_cast<int64_t>(static_cast<uint64_t>(t.aRow[i]) +
                                    dx * static_cast<uint64_t>(t.aStep[i]));
    };
    a.r = static_cast<int32_t>(std::clamp<int64_t>(at(0), -(1 << 24), 1 << 24));
    a.g = static_cast<int32_t>(std::clamp<int64_t>(at(1), -(1 << 24), 1 << 24));
    a.b = static_cast<int32_t>(std::clamp<int64_t>(at(2), -(1 << 24), 1 << 24));
    a.a = static_cast<int32_t>(std::clamp<int64_t>(at(3), -(1 << 24), 1 << 24));
    a.z = at(4);
    a.u = static_cast<int32_t>(std::clamp<int64_t>(at(5), INT32_MIN, INT32_MAX));
    a.v = static_cast<int32_t>(std::clamp<int64_t>(at(6), INT32_MIN, INT32_MAX));
    return true;
}

GS_INLINE void _NextRow(_tTriRows& t)
{
    for (int i = 0; i < 7; ++i)
        t.aRow[i] = static_cast<int64_t>(static_cast<uint64_t>(t.aRow[i]) +
                                         static_cast<uint64_t>(t.aRowStep[i]));
    t.lo[0].Next();
    t.lo[1].Next();
    t.hi[0].Next();
    t.hi[1].Next();
}

// True when plane i lies within lo..hi at every pixel the triangle covers (as values before the
// spans' clamps): a covered pixel's centre lies inside the triangle and the plane is affine, so
// its value lies between the vertices' (16 times the plane there, exact in 64 bits for the step
// sizes allowed).
//
// Without branches (the planes of a mesh's triangles come at random): each range is one
// unsigned comparison, and the sums are made wrapping, so values out of the step ranges only
// give sums that are never used.
GS_INLINE int _InRange(int64_t v, int64_t lo, int64_t hi)
{
    return static_cast<int>(static_cast<uint64_t>(v) - static_cast<uint64_t>(lo) <=
                            static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo));
}

inline bool _PlaneWithin(const _tTriRows& t, int i, int64_t lo, int64_t hi)
{
    constexpr int64_t kStepMax = int64_t{1} << 40, kRowMax = int64_t{1} << 58;
    const int64_t a = t.aRow[i], sx = t.aStep[i], sy = t.aRowStep[i];
    int ok = _InRange(a, 1 - kRowMax, kRowMax - 1) & _InRange(sx, 1 - kStepMax, kStepMax - 1) &
             _InRange(sy, 1 - kStepMax, kStepMax - 1);
    const uint64_t a16 = static_cast<uint64_t>(a) * 16;
    for (int k = 0; k < 3; ++k)
    {
        const uint64_t v = a16 +
                           static_cast<uint64_t>(sx) * static_cast<uint64_t>(int64_t{t.vx[k]}) +
                           static_cast<uint64_t>(sy) * static_cast<uint64_t>(int64_t{t.vy[k]});
        ok &= _InRange(static_cast<int64_t>(v), lo * 16, hi * 16);
    }
    return ok != 0;
}

// ---- The vector triangle, one copy per instruction set ----
// Triangles of at most this many rows and pixel columns take it.
constexpr int kVecTriRows = 32, kVecTriWidth = 16;
typedef bool (*_tVecTriFn)(const _tEnv&, const _tFastState&, const _tTriRows&, uint64_t&, int&,
                           int&);

// The 32-bit layout's offset of pixel (x, y) inside its page is the sum of a part of x and a
// part of y (its bits interleave): aCol[x] the x part for x = 0 to 127 (the second 64 in the
// next page), aRow[y] the y part. bOk when the table really is such a sum.
struct _tSeparable32
{
    const Gs_tLayout* pLayout;
    bool bOk;
    uint16_t aCol[128];
    alignas(64) uint32_t aRow[32];
};

inline _tSeparable32 _Separable32()
{
    _tSeparable32 s{};
    s.pLayout = Gs_GetLayout(GS_PSMCT32);
    const uint16_t* t = s.pLayout->pOffset;
    s.bOk = s.pLayout->pageWLog2 == 6 && s.pLayout->pageHLog2 == 5 && t[0] == 0;
    for (int x = 0; x < 128; ++x)
        s.aCol[x] = static_cast<uint16_t>(t[x & 63] + (x >= 64 ? GS_PAGE_WORDS : 0));
    for (int y = 0; y < 32; ++y)
    {
        s.aRow[y] = t[y * 64];
        for (int x = 0; x < 64; ++x)
            s.bOk &= t[y * 64 + x] == t[x] + t[y * 64];
    }
    return s;
}

inline const _tSeparable32 _sep32 = _Separable32();
GS_TARGET_BEGIN(GS_TARGET_AVX2)
#define GS_VEC_NS _vecAvx2
#define GS_VEC_SCATTER 0
#include "platform/gs/GsTriVec.inc"
#undef GS_VEC_SCATTER
#include "platform/gs/GsFlatVec.inc"
#undef GS_VEC_NS
GS_TARGET_END
GS_TARGET_BEGIN(GS_TARGET_AVX512)
#define GS_VEC_NS _vecAvx512
#define GS_VEC_SCATTER 1
#include "platform/gs/GsTriVec.inc"
#undef GS_VEC_SCATTER
#include "platform/gs/GsFlatVec.inc"
#undef GS_VEC_NS
GS_TARGET_END

// The row loop with its span inlined: small triangles have short spans, so the per-span cost
// matters as much as the per-pixel one. Answers the pixels drawn and the rows touched.
template <_ePath kPath, bool kTex, bool kGouraud, bool kBlend>
GS_INLINE uint64_t _TriRowsBody(const _tEnv& e, _tTriRows& t, int& yTouched0, int& yTouched1)
{
    uint64_t nPixels = 0;
    const _tPathState<kPath> st = _PathState<kPath>(e);
    for (int y = t.yStart; y <= t.yEnd; ++y)
    {
        int x0, x1;
        _tAttr a;
        if (_RowSpan(t, e.scX0, e.scX1, y, x0, x1, a))
        {
            _SpanOf<kPath, kTex, kGouraud, kBlend>(e, st, y, x0, x1, a, t.d);
            nPixels += static_cast<uint64_t>(x1 - x0 + 1);
            if (yTouched0 < 0)
                yTouched0 = y;
            yTouched1 = y;
        }
        _NextRow(t);
    }
    return nPixels;
}

// The rows of a triangle over a 32-bit frame and Z (the fast state) with every choice the spans
// make fixed once for the triangle: filter, addressing, Z test, constant colour and the vector
// span. Small triangles have rows of a few pixels, where those choices cost as much as the
// pixels.
template <bool kGouraud, bool kBlend, _eFilter kFilter, bool kRepeat, bool kPlain, uint32_t kZtst>
inline uint64_t _TriRowsFast(const _tEnv& e, _tTriRows& rows, int& yTouched0, int& yTouched1)
{
    constexpr bool kTex = kFilter != FILTER_NONE;
    uint64_t nPixels = 0;
    if constexpr (kPlain)
    {
        // (The vector triangles read the state through the reference in any case.)
        const _tFastState& vst = _FastStateOfEnv();
        if (vst.simd != GS_SIMD_NONE &&
            (vst.simd == GS_SIMD_AVX512
                 ? _vecAvx512::_VecTri<kGouraud, kBlend, kFilter, kRepeat>
                 : _vecAvx2::_VecTri<kGouraud, kBlend, kFilter, kRepeat>)(e, vst, rows, nPixels,
                                                                          yTouched0, yTouched1))
            return nPixels;
        if constexpr (!kTex && !kBlend)
        {
            if (vst.simd != GS_SIMD_NONE)
            {
                _InitEdges(rows);
                (vst.simd == GS_SIMD_AVX512
                     ? _vecAvx512::_VecFlatTri<kGouraud, kZtst>
                     : _vecAvx2::_VecFlatTri<kGouraud, kZtst>)(e, vst, rows, nPixels, yTouched0,
                                                               yTouched1);
                return nPixels;
            }
        }
    }
    // A private copy for the row loop, whose inlined spans write the frame.
    const _tFastState st = _FastStateOfEnv();
    _InitEdges(rows);
    const _tTexFetch tf = _TexFetch(e);
    _tTriRows t = rows;
    const int scX0 = e.scX0, scX1 = e.scX1;
    const Gs_tLayout& layout = *e.fbLayout;
    const uint32_t across = e.fbAcross;
    // Both buffers' rows end inside memory below this element offset from their bases.
    const uint64_t memEnd = GS_MEM_WORDS - std::max(e.fbBase, e.zBase);
    const _tVecSpanFn<VB_SHARED32> vec =
        !st.bVec || st.simd == GS_SIMD_NONE || st.ztst - 1 > 2
            ? nullptr
            : _VecSpanFn<VB_SHARED32, kGouraud, kBlend, kFilter, kRepeat>(st.simd, st.ztst);
    for (int y = t.yStart; y <= t.yEnd; ++y)
    {
        int x0, x1;
        _tAttr a;
        if (_RowSpan(t, scX0, scX1, y, x0, x1, a))
        {
            const _tRowAddr r = _RowAddr(layout, across, y);
            const _tRowAddr32 addr{r.row, r.tab};
            if (addr.row + ((static_cast<uint64_t>(x1 >> 6) + 1) << 11) <= memEnd)
            {
                if (vec == nullptr || x1 - x0 < kVecMinSpan || !vec(e, st, addr, y, x0, x1, a, t.d))
                    _FastSpanT<kPlain, kGouraud, kBlend, kZtst, kFilter, kRepeat>(tf, st, addr, y,
                                                                                  x0, x1, a, t.d);
            }
            else
            {
                _Span<kTex, kGouraud>(e, y, x0, x1, a, t.d);
            }
            nPixels += static_cast<uint64_t>(x1 - x0 + 1);
            if (yTouched0 < 0)
                yTouched0 = y;
            yTouched1 = y;
        }
        _NextRow(t);
    }
    return nPixels;
}

typedef uint64_t (*_tTriRowsFn)(const _tEnv&, _tTriRows&, int&, int&);
// The fast rows, indexed by ((Gouraud * 2 + blended) * 5 + filter and addressing) * 4 + Z
// choice (the Z choice 1 to 3 for the plain state's Z test and 0 for the rest), one file per
// Gouraud and blended pair (GsTriFast*.cpp): each quarter takes a minute to build.
extern const _tTriRowsFn _aTriRowsFastFlat[20], _aTriRowsFastFlatBlend[20],
    _aTriRowsFastGouraud[20], _aTriRowsFastGouraudBlend[20];

inline _tTriRowsFn _TriRowsFastFor(const _tEnv& e, const _tAttr& d)
{
    // Gouraud triangles of one colour (whole meshes often are) take the constant-colour rows.
    const bool bGouraud = e.iip && (d.r | d.g | d.b | d.a) != 0;
    const _tTriRowsFn* const aQuarter[4] = {_aTriRowsFastFlat, _aTriRowsFastFlatBlend,
                                            _aTriRowsFastGouraud, _aTriRowsFastGouraudBlend};
    return aQuarter[(bGouraud ? 2 : 0) + e.triFast / 20][e.triFast % 20];
}

// Untextured, unblended triangles over 16-bit Z without alpha tests or write mask (the split
// states), when the lanes take them: drawn a row pair at a time. False when they do not apply.
template <bool kFb16, bool kGouraud>
inline bool _FlatTriSplit(const _tEnv& e, const _tTriRows& rows, uint64_t& nPixels, int& yTouched0,
                          int& yTouched1)
{
    if (_simd == GS_SIMD_NONE || e.zBits != 16 || e.ate || e.fbMask != 0 || e.ztst - 1 > 2)
        return false;
    const _tSplitState<kFb16> st = _SplitState<kFb16>(e);
    const bool b512 = st.simd == GS_SIMD_AVX512;
    auto run = [&](auto fn512, auto fn2)
    { (b512 ? fn512 : fn2)(e, st, rows, nPixels, yTouched0, yTouched1); };
    if (e.ztst == 1)
        run(_vecAvx512::_VecFlatTriSplit<kFb16, kGouraud, 1>,
            _vecAvx2::_VecFlatTriSplit<kFb16, kGouraud, 1>);
    else if (e.ztst == 2)
        run(_vecAvx512::_VecFlatTriSplit<kFb16, kGouraud, 2>,
            _vecAvx2::_VecFlatTriSplit<kFb16, kGouraud, 2>);
    else
        run(_vecAvx512::_VecFlatTriSplit<kFb16, kGouraud, 3>,
            _vecAvx2::_VecFlatTriSplit<kFb16, kGouraud, 3>);
    return true;
}

// Private copies: frame writes cannot alias them, so the row loop and the textured spans keep
// their fields in registers rather than reloading them every row (small triangles have few
// pixels per row). Untextured spans are long enough not to gain from the copy of the state.
template <_ePath kPath, bool kTex, bool kGouraud, bool kBlend>
inline uint64_t _TriRows(const _tEnv& env, _tTriRows& rows, int& yTouched0, int& yTouched1)
{
    _InitEdges(rows);
    if constexpr ((kPath == PATH_SPLIT16 || kPath == PATH_SPLIT32) && !kTex && !kBlend)
    {
        uint64_t nPixels = 0;
        if (_FlatTriSplit<kPath == PATH_SPLIT16, kGouraud>(env, rows, nPixels, yTouched0,
                                                           yTouched1))
            return nPixels;
    }
    if constexpr (kTex)
    {
        const _tEnv e = env;
        _tTriRows t = rows;
        return _TriRowsBody<kPath, kTex, kGouraud, kBlend>(e, t, yTouched0, yTouched1);
    }
    else
    {
        return _TriRowsBody<kPath, kTex, kGouraud, kBlend>(env, rows, yTouched0, yTouched1);
    }
}

// The rows of the general state by textured << 2 | Gouraud << 1 | blended, in one file; the
// split states' by blended, a file per path, texturing and shading (GsTriRowsSplit*.cpp), so
// that none takes over a minute to build.
extern const _tTriRowsFn _aTriRowsGeneral[8], _aTriRowsSplit32[2], _aTriRowsSplit32Gouraud[2],
    _aTriRowsSplit32Tex[2], _aTriRowsSplit32TexGouraud[2], _aTriRowsSplit16[2],
    _aTriRowsSplit16Gouraud[2], _aTriRowsSplit16Tex[2], _aTriRowsSplit16TexGouraud[2];

// The rows for path << 3 | textured << 2 | Gouraud << 1 | blended (the fast path's rows take
// _TriRowsFastFor instead: the general rows stand in its place).
inline _tTriRowsFn _TriRowsFor(int fn)
{
    const _tTriRowsFn* const aKind[16] = {
        _aTriRowsGeneral,          _aTriRowsGeneral + 2,    _aTriRowsGeneral + 4,
        _aTriRowsGeneral + 6,      _aTriRowsGeneral,        _aTriRowsGeneral + 2,
        _aTriRowsGeneral + 4,      _aTriRowsGeneral + 6,    _aTriRowsSplit32,
        _aTriRowsSplit32Gouraud,   _aTriRowsSplit32Tex,     _aTriRowsSplit32TexGouraud,
        _aTriRowsSplit16,          _aTriRowsSplit16Gouraud, _aTriRowsSplit16Tex,
        _aTriRowsSplit16TexGouraud};
    return aKind[(fn >> 1) & 15][fn & 1];
}

// The rows of a perspective triangle: each span's texel coordinates divided out first, then
// drawn by the span of the path with those coordinates.
template <_ePath kPath, bool kGouraud, bool kBlend>
inline uint64_t _TriRowsPersp(const _tEnv& env, _tTriRows& rows, const _tPersp& persp,
                              int& yTouched0, int& yTouched1)
{
    const _tEnv e = env;
    _InitEdges(rows);
    _tTriRows t = rows;
    uint64_t nPixels = 0;
    const _tPathState<kPath> st = _PathState<kPath>(e);
    const bool bVec = _simd != GS_SIMD_NONE;
    _bPerspSpans = true;
    for (int y = t.yStart; y <= t.yEnd; ++y)
    {
        int x0, x1;
        _tAttr a;
        if (_RowSpan(t, e.scX0, e.scX1, y, x0, x1, a))
        {
            if (bVec)
                _PerspCoordsAvx2(persp, y, x0, x1);
            else
                _PerspCoords(persp, y, x0, x1);
            _SpanOf<kPath, true, kGouraud, kBlend, true>(e, st, y, x0, x1, a, t.d);
            nPixels += static_cast<uint64_t>(x1 - x0 + 1);
            if (yTouched0 < 0)
                yTouched0 = y;
            yTouched1 = y;
        }
        _NextRow(t);
    }
    _bPerspSpans = false;
    return nPixels;
}

// The rows of perspective triangles by Gouraud << 1 | blended: the general path's in one file,
// the others' a file per path and shading (GsTriRowsPersp*.cpp), so that none takes over a minute
// to build.
typedef uint64_t (*_tTriRowsPerspFn)(const _tEnv&, _tTriRows&, const _tPersp&, int&, int&);
extern const _tTriRowsPerspFn _aTriRowsPerspGeneral[4], _aTriRowsPerspFast[2],
    _aTriRowsPerspFastGouraud[2], _aTriRowsPerspSplit32[2], _aTriRowsPerspSplit32Gouraud[2],
    _aTriRowsPerspSplit16[2], _aTriRowsPerspSplit16Gouraud[2];
// The rows for path << 2 | Gouraud << 1 | blended.
inline _tTriRowsPerspFn _TriRowsPerspFor(int fn)
{
    const _tTriRowsPerspFn* const aShading[8] = {
        _aTriRowsPerspGeneral,     _aTriRowsPerspGeneral + 2,   _aTriRowsPerspFast,
        _aTriRowsPerspFastGouraud, _aTriRowsPerspSplit32,       _aTriRowsPerspSplit32Gouraud,
        _aTriRowsPerspSplit16,     _aTriRowsPerspSplit16Gouraud};
    return aShading[(fn >> 1) & 7][fn & 1];
}

// A triangle whose texel coordinates stepped linearly would stray at most this far (level-0
// texels) from the divided ones steps them linearly: a sixteenth of a texel moves a bilinear
// weight by at most 16 of 256, and the division costs the small triangles their vector path.
constexpr double kAffineTexelError = 1.0 / 16.0;

#include "platform/gs/GsMaskDefer.inc"

}  // namespace GsRaster
