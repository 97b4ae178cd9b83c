// Rasteriser and pixel pipeline.
//
// Pixels are sampled at integer coordinates of the 12.4 window space; a triangle covers a
// pixel when the sample lies inside it, edges shared by two triangles belonging to the top or
// left one only. Spans come from integer edge stepping (one division per edge per triangle);
// attributes are planes evaluated once per span and stepped in fixed point. Texture
// coordinates of a triangle whose Q differs between its vertices are perspective-correct: S, T
// and Q are interpolated and divided at every pixel (_PerspCoords); with one Q (Q = 1 in
// particular), or where the division would move no texel coordinate by more than a small
// fraction of a texel, S/Q and T/Q taken at the vertices step linearly.
#include "platform/gs/GsRaster.h"

using namespace GsRaster;

bool Gs_bInFeed = false;
bool Gs_bMaskHeld = false;
bool Gs_bSquareHeld = false;

void Gs_DrawHeldNow()
{
    if (Gs_bSquareHeld)
        _DrawHeldSquare();
    if (Gs_bMaskHeld)
        _DrawHeldMask();
}

void Gs_SetReferencePath(bool bReference)
{
    Gs_DrawHeld();
    _bReferencePath = bReference;
    Gs_gs.bEnvDirty = true;
    _ForgetEnvs();
}

Gs_eSimd Gs_GetBestSimd()
{
    return _bestSimd;
}

Gs_eSimd Gs_SetSimd(Gs_eSimd simd)
{
    Gs_DrawHeld();
    _simd = std::min(simd, _bestSimd);
    ++_envSerial;  // (the fast state names the instruction set)
    _ForgetEnvs();
    return _simd;
}

namespace
{

// The triangle's planes and rows (p: its vertices counter-clockwise; area twice its area, over
// 0; rows yStart..yEnd inside the scissor). Kept out of Gs_DrawTriangle, whose early outs (no
// area, no row inside the scissor) then cost no more than they test.
[[gnu::noinline]] void _DrawTriangleRows(const _tEnv& e, const Gs_tVertex& va, const Gs_tVertex& vb,
                                         const Gs_tVertex& vc, const Gs_tVertex* const (&p)[3],
                                         int64_t area, int yStart, int yEnd)
{
    _tTriRows t;
    // Attribute planes over (px, py) in 12.4 units.
    const Gs_tVertex& v0 = *p[0];
    const Gs_tVertex& v1 = *p[1];
    const Gs_tVertex& v2 = *p[2];
    const double x1 = v1.x - v0.x, y1 = v1.y - v0.y, x2 = v2.x - v0.x, y2 = v2.y - v0.y;
    const double inv = 1.0 / static_cast<double>(area);
    // x * inv * 16 as x * (inv * 16): scaling by 16 is exact and commutes with rounding (the
    // products stay far from overflow and from the subnormals), so the bits are the same with
    // one multiply fewer on the way to every plane.
    const double inv16 = inv * 16.0;
    auto plane = [&](double a0, double a1, double a2, double& ddx, double& ddy)
    {
        ddx = ((a1 - a0) * y2 - (a2 - a0) * y1) * inv16;
        ddy = ((a2 - a0) * x1 - (a1 - a0) * x2) * inv16;
    };
    // Per channel: value at the pixel (0, 0) of the window and steps per pixel.
    double base[7], sx[7], sy[7];
    const double ox = -v0.x / 16.0, oy = -v0.y / 16.0;  // pixel (0,0) relative to v0, in pixels
    auto setup = [&](int i, double a0, double a1, double a2)
    {
        plane(a0, a1, a2, sx[i], sy[i]);
        base[i] = a0 + ox * sx[i] + oy * sy[i];
    };
    // Fixed point (16 fractional bits) from here: per pixel steps, per row steps and the
    // values at pixel (0, yStart); spans start at row + x0 * step.
    auto fix = [](double v)
    {
        if (!(v == v))
            return int64_t{0};
        return static_cast<int64_t>(std::clamp(v, -1e12, 1e12) * 65536.0);
    };
    const int xRef =
        std::min({va.x, vb.x, vc.x}) >> 4;  // rows start near the triangle: small errors
    auto planeFix = [&](int i, double a0, double a1, double a2)
    {
        setup(i, a0, a1, a2);
        t.aStep[i] = fix(sx[i]);
        t.aRowStep[i] = fix(sy[i]);
        t.aRow[i] = fix(base[i] + xRef * sx[i] + yStart * sy[i]);
    };
    // An attribute equal at the three vertices (an integer below 2^32) is its plane exactly:
    // no steps, the value itself.
    auto constant = [&](int i, uint32_t value)
    {
        t.aStep[i] = t.aRowStep[i] = 0;
        t.aRow[i] = int64_t{value} << 16;
    };
    auto chan = [](uint32_t c, int s) { return static_cast<double>((c >> s) & 0xFF); };
    t.bOneColour = !e.iip || (va.rgba == vb.rgba && vb.rgba == vc.rgba);
    if (!t.bOneColour)
    {
        for (int c = 0; c < 4; ++c)
            planeFix(c, chan(v0.rgba, c * 8), chan(v1.rgba, c * 8), chan(v2.rgba, c * 8));
    }
    else
    {
        for (int c = 0; c < 4; ++c)
            constant(c, (vc.rgba >> (c * 8)) & 0xFF);  // flat shading: the last vertex's colour
    }
    if (va.z == vb.z && vb.z == vc.z)
        constant(4, va.z);
    else
        planeFix(4, v0.z, v1.z, v2.z);
    bool bPersp = false;
    _tPersp persp;
    if (e.tme)
    {
        // U and V side by side: their planes take the same operations as the others'.
        const __m128d scale =
            _mm_set_pd(static_cast<double>(1 << e.thLog2), static_cast<double>(1 << e.twLog2));
        const __m128d tex0 = _TexelPair(e, v0, scale), tex1 = _TexelPair(e, v1, scale),
                      tex2 = _TexelPair(e, v2, scale);
        if (!e.fst && !(v0.q == v1.q && v1.q == v2.q))
        {
            auto lo = [](__m128d x) { return _mm_cvtsd_f64(x); };
            auto hi = [](__m128d x) { return _mm_cvtsd_f64(_mm_unpackhi_pd(x, x)); };
            const double u[3] = {lo(tex0), lo(tex1), lo(tex2)};
            const double t[3] = {hi(tex0), hi(tex1), hi(tex2)};
            // Perspective: per pixel S/Q = sum(b S) / sum(b Q) over the barycentric weights b,
            // which differs from the linear sum(b S/Q) by at most half the range of S/Q times
            // (Qmax - Qmin) / Qmin (Q of one sign). Within a small fraction of a texel the
            // linear stepping stands.
            const double q0 = v0.q, q1 = v1.q, q2 = v2.q;
            const double qMin = std::min({std::fabs(q0), std::fabs(q1), std::fabs(q2)});
            const double qMax = std::max({std::fabs(q0), std::fabs(q1), std::fabs(q2)});
            const bool bOneSign = (q0 > 0 && q1 > 0 && q2 > 0) || (q0 < 0 && q1 < 0 && q2 < 0);
            const double range =
                std::max(std::max({u[0], u[1], u[2]}) - std::min({u[0], u[1], u[2]}),
                         std::max({t[0], t[1], t[2]}) - std::min({t[0], t[1], t[2]}));
            if (bOneSign && qMin > 1e-30 && std::isfinite(qMax) &&
                !(0.5 * range * (qMax - qMin) <= kAffineTexelError * qMin))
            {
                bPersp = true;
                const double su = static_cast<double>(1 << e.twLog2) * 65536.0;
                const double sv = static_cast<double>(1 << e.thLog2) * 65536.0;
                const double aq[3] = {q0, q1, q2};
                const double as[3] = {v0.s * su, v1.s * su, v2.s * su};
                const double at[3] = {v0.t * sv, v1.t * sv, v2.t * sv};
                const double* const src[3] = {as, at, aq};
                for (int k = 0; k < 3; ++k)
                {
                    plane(src[k][0], src[k][1], src[k][2], persp.sx[k], persp.sy[k]);
                    persp.base[k] = src[k][0] + ox * persp.sx[k] + oy * persp.sy[k];
                }
            }
        }
        if (bPersp)
        {
            constant(5, 0);
            constant(6, 0);
        }
        else
        {
            // planeFix on both lanes.
            const __m128d d1 = _mm_sub_pd(tex1, tex0), d2 = _mm_sub_pd(tex2, tex0);
            const __m128d vInv16 = _mm_set1_pd(inv16);
            const __m128d ddx = _mm_mul_pd(
                _mm_sub_pd(_mm_mul_pd(d1, _mm_set1_pd(y2)), _mm_mul_pd(d2, _mm_set1_pd(y1))),
                vInv16);
            const __m128d ddy = _mm_mul_pd(
                _mm_sub_pd(_mm_mul_pd(d2, _mm_set1_pd(x1)), _mm_mul_pd(d1, _mm_set1_pd(x2))),
                vInv16);
            const __m128d base = _mm_add_pd(_mm_add_pd(tex0, _mm_mul_pd(_mm_set1_pd(ox), ddx)),
                                            _mm_mul_pd(_mm_set1_pd(oy), ddy));
            const __m128d row = _mm_add_pd(
                _mm_add_pd(base, _mm_mul_pd(_mm_set1_pd(static_cast<double>(xRef)), ddx)),
                _mm_mul_pd(_mm_set1_pd(static_cast<double>(yStart)), ddy));
            // fix on both lanes: NaN 0, else clamped and truncated.
            auto fix2 = [](__m128d v, int64_t& a, int64_t& b)
            {
                const __m128d c = _mm_min_pd(_mm_max_pd(v, _mm_set1_pd(-1e12)), _mm_set1_pd(1e12));
                const __m128d f =
                    _mm_and_pd(_mm_mul_pd(c, _mm_set1_pd(65536.0)), _mm_cmpord_pd(v, v));
                a = _mm_cvttsd_si64(f);
                b = _mm_cvttsd_si64(_mm_unpackhi_pd(f, f));
            };
            fix2(ddx, t.aStep[5], t.aStep[6]);
            fix2(ddy, t.aRowStep[5], t.aRowStep[6]);
            fix2(row, t.aRow[5], t.aRow[6]);
        }
    }
    else
    {
        constant(5, 0);
        constant(6, 0);
    }
    int64_t* aStep = t.aStep;
    t.xRef = xRef;
    t.xMax = std::max({va.x, vb.x, vc.x}) >> 4;
    t.yStart = yStart;
    t.yEnd = yEnd;
    for (int i = 0; i < 3; ++i)
    {
        t.vx[i] = p[i]->x - xRef * 16;
        t.vy[i] = p[i]->y - yStart * 16;
    }
    _tAttr& d = t.d;
    d.r = static_cast<int32_t>(aStep[0]);
    d.g = static_cast<int32_t>(aStep[1]);
    d.b = static_cast<int32_t>(aStep[2]);
    d.a = static_cast<int32_t>(aStep[3]);
    d.z = aStep[4];
    d.u = static_cast<int32_t>(std::clamp<int64_t>(aStep[5], INT32_MIN, INT32_MAX));
    d.v = static_cast<int32_t>(std::clamp<int64_t>(aStep[6], INT32_MIN, INT32_MAX));

    int yTouched0 = -1, yTouched1 = -1;
    const _ePath path = e.bFast     ? PATH_FAST
                        : !e.bSplit ? PATH_GENERAL
                        : e.fb16    ? PATH_SPLIT16
                                    : PATH_SPLIT32;
    const int fn = (path << 3) | (e.tme ? 4 : 0) | (e.iip ? 2 : 0) | (e.abe ? 1 : 0);
    const uint64_t nPixels =
        bPersp              ? _TriRowsPerspFor((path << 2) | (e.iip ? 2 : 0) |
                                               (e.abe ? 1 : 0))(e, t, persp, yTouched0, yTouched1)
        : path == PATH_FAST ? _TriRowsFastFor(e, d)(e, t, yTouched0, yTouched1)
                            : _TriRowsFor(fn)(e, t, yTouched0, yTouched1);
    Gs_gs.stats.nPixels += nPixels;
    // Only the pages of the triangle's columns changed.
    if (yTouched0 >= 0)
        _TouchRows(e, yTouched0, yTouched1, std::max(t.xRef, e.scX0), std::min(t.xMax, e.scX1));
}

}  // namespace

void Gs_DrawTriangle(const Gs_tVertex& va, const Gs_tVertex& vb, const Gs_tVertex& vc)
{
    Gs_DrawHeld();
    // (Without a call while the state stands, as it does over a mesh.)
    const _tEnv& e =
        Gs_gs.bEnvDirty || (_pEnv->tme && _pEnv->bLevelsPending) ? _EnvLevels() : *_pEnv;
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
    _DrawTriangleRows(e, va, vb, vc, p, area, yStart, yEnd);
}

bool Gs_TriangleRows(int& y0, int& y1)
{
    if (Gs_bMaskHeld || Gs_bSquareHeld || Gs_gs.bEnvDirty || (_pEnv->tme && _pEnv->bLevelsPending))
        return false;
    y0 = _pEnv->scY0;
    y1 = _pEnv->scY1;
    return true;
}

// The sprite takes colour and Z from its second vertex.
_tAttr _SpriteColour(const Gs_tVertex& vb)
{
    _tAttr a{};
    a.r = static_cast<int32_t>(vb.rgba & 0xFF) << 16;
    a.g = static_cast<int32_t>((vb.rgba >> 8) & 0xFF) << 16;
    a.b = static_cast<int32_t>((vb.rgba >> 16) & 0xFF) << 16;
    a.a = static_cast<int32_t>((vb.rgba >> 24) & 0xFF) << 16;
    a.z = static_cast<int64_t>(vb.z) << 16;
    return a;
}

// Draws a sprite of state e over x0..x1, y0..y1 together with the held square when it is the
// square's Z-tested second: the same window of the same frame, untextured and keeping no frame
// bits. True when it did (nothing held any more).
bool _DrawOverHeldSquare(const _tEnv& e, int x0, int x1, int y0, int y1, const Gs_tVertex& vb)
{
    const _tHeldSquare& h = _heldSquare;
    if (e.bFast || e.tme || (e.fbMask & 0xFFFFu) != 0 || x0 != h.x0 || x1 != h.x1 || y0 != h.y0 ||
        y1 != h.y1 || e.fbBase != h.fbBase || e.fbAcross != h.fbAcross ||
        e.fbLayout != h.fbLayout ||
        !_SmallFlatSprite16(e, x0, x1, y0, y1, _SpriteColour(vb),
                            reinterpret_cast<const __m512i*>(h.aOut)))
        return false;
    Gs_bSquareHeld = false;
    _CountSpriteRows(e, x0, x1, y0, y1);
    return true;
}

void Gs_DrawSprite(const Gs_tVertex& va, const Gs_tVertex& vb)
{
    const _tEnv& env = _Env();
    double ua = 0, ta = 0, ub = 0, tb = 0;
    if (env.tme)
    {
        _Texel(env, va, ua, ta);
        _Texel(env, vb, ub, tb);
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
    const int x0 = std::max((xa + 15) >> 4, env.scX0),
              x1 = std::min(((xb + 15) >> 4) - 1, env.scX1);
    const int y0 = std::max((ya + 15) >> 4, env.scY0),
              y1 = std::min(((yb + 15) >> 4) - 1, env.scY1);
    if (x0 > x1 || y0 > y1)
        return;
    if (Gs_bSquareHeld)
    {
        if (_DrawOverHeldSquare(env, x0, x1, y0, y1, vb))
            return;
        _DrawHeldSquare();
    }
    // A held mask under exactly these pixels answers the destination-alpha test for all of them:
    // failing, the sprite draws nothing; passing, it draws without the test. Otherwise (or when
    // the sprite's texture lies in the mask's pages) the mask is drawn now.
    bool bDatePasses = false;
    if (Gs_bMaskHeld)
    {
        if (_OnHeldMask(env, x0, x1, y0, y1))
        {
            bDatePasses = ((_held.alpha >> 7) & 1) == env.datm;
            if (!bDatePasses || _TexturePagesMeet(env, _held.firstPage, _held.lastPage))
                _DrawHeldMask();
            if (!bDatePasses)
            {
                _CountSpriteRows(_Env(), x0, x1, y0, y1);
                return;
            }
        }
        else
        {
            _DrawHeldMask();
        }
    }
    _tAttr a = _SpriteColour(vb), d{};
    // (Untextured, both are 0 / n * 16: zero without the divisions.)
    const double dudx = env.tme ? (ub - ua) / (xb - xa) * 16.0 : 0.0;
    const double dvdy = env.tme ? (tb - ta) / (yb - ya) * 16.0 : 0.0;
    d.u = _ToFixed16(dudx);
    const double u0 = ua + (x0 * 16.0 - xa) / 16.0 * dudx;
    // A sprite whose texel coordinates do not move (a mask read from one texel of a buffer just
    // drawn into) has one colour: that texel is read from memory and the sprite drawn
    // untextured in the texture function's colour, without decoding the texture. The
    // environment is turned untextured (and, over a held mask it passes, untested) in place and
    // back (a copy of it would cost as much as the sprite's set-up).
    const bool bOneTexel = env.tme && !_bReferencePath && dudx == 0.0 && dvdy == 0.0;
    _tEnv& turned = *_pEnv;  // (env is the state in force, the drawing of a held mask aside)
    const bool bFast = env.bFast, bSplit = env.bSplit;
    const _tEnv* pEnv = &env;
    if (bOneTexel)
    {
        const uint32_t texel = _SampleDirect(env, _ToFixed16(u0), _ToFixed16(ta));
        const __m128i c16 =
            _Combine16(env, _U16(texel), _Colour16(_mm_set_epi32(a.a, a.b, a.g, a.r)));
        a.r = _mm_extract_epi16(c16, 0) << 16;
        a.g = _mm_extract_epi16(c16, 1) << 16;
        a.b = _mm_extract_epi16(c16, 2) << 16;
        a.a = _mm_extract_epi16(c16, 3) << 16;
        turned.tme = false;
    }
    else if (env.tme)
    {
        pEnv = &_EnvLevels();
    }
    if (bDatePasses)
    {
        turned.date = false;
        if (Gs_bMaskHeld)
        {
            if (_WritesEveryAlpha(*pEnv, a))
                _DropHeldMask();
            else
                _DrawHeldMask();
        }
    }
    if (bOneTexel || bDatePasses)
    {
        turned.bFast = _IsFastEnv(turned);
        turned.bSplit = !turned.bFast && _IsSplitEnv(turned);
    }
    const _tEnv& e = *pEnv;
    if (!_HoldMask(e, x0, x1, y0, y1, a, d, u0, ta, ya, dvdy))
        _DrawSpriteRows(e, x0, x1, y0, y1, a, d, u0, ta, ya, dvdy);
    if (bOneTexel || bDatePasses)
    {
        if (bOneTexel)
            turned.tme = true;
        if (bDatePasses)
            turned.date = true;
        turned.bFast = bFast;
        turned.bSplit = bSplit;
    }
}
