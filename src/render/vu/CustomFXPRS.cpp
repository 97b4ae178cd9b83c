#include "src/render/vu/CustomFXPRS.h"

#include "platform/gs/Gif.h"
#include "platform/gs/Vif.h"
#include "platform/kernel/Diag.h"
#include "src/render/vu/SkinPrograms.h"

#include <bit>
#include <cmath>

namespace
{

uint32_t _Lane(const Gs_tQword& q, int i)
{
    return static_cast<uint32_t>((i < 2 ? q.lo : q.hi) >> ((i & 1) * 32));
}
float _F(const Gs_tQword& q, int i)
{
    return std::bit_cast<float>(_Lane(q, i));
}
Gs_tQword _Q(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return {a | (uint64_t{b} << 32), c | (uint64_t{d} << 32)};
}

// A vertex before the division: clip-space position, texture coordinates and colour.
struct _tVertex
{
    float h[4];  // X, Y, Z, W
    float u, v;
    float c[4];
};

_tVertex _Lerp(const _tVertex& p, const _tVertex& q, float t)
{
    _tVertex r;
    for (int k = 0; k < 4; ++k)
    {
        r.h[k] = p.h[k] + (q.h[k] - p.h[k]) * t;
        r.c[k] = p.c[k] + (q.c[k] - p.c[k]) * t;
    }
    r.u = p.u + (q.u - p.u) * t;
    r.v = p.v + (q.v - p.v) * t;
    return r;
}

// Signed distances to the six planes of the clip pair (inside when >= 0).
void _Distances(const _tVertex& p, const float lo[4], const float hi[4], float d[6])
{
    const float w = p.h[3];
    d[0] = w - lo[2];           // near
    d[1] = p.h[0] - lo[0] * w;  // left
    d[2] = hi[0] * w - p.h[0];  // right
    d[3] = p.h[1] - lo[1] * w;  // top
    d[4] = hi[1] * w - p.h[1];  // bottom
    d[5] = hi[2] - w;           // far
}

struct _tRun
{
    uint32_t out;    // next free quadword of the packet
    uint32_t nTris;  // triangles in it
    Gs_tQword tag;   // the kit's tag
    float zShift;
    uint32_t maxClass;  // largest class drawn in this run
};

void _Kick(_tRun& run)
{
    if (run.nTris == 0)
        return;
    Vu_Qword(VU1, CUSTOMFXPRS_PACKET) = {(run.tag.lo & ~uint64_t{0xFFFF}) | run.nTris | 0x8000u,
                                         run.tag.hi};
    Vu_XgKick(CUSTOMFXPRS_PACKET);
    run.out = CUSTOMFXPRS_PACKET + 1;
    run.nTris = 0;
}

struct _tScreen
{
    float x, y;
    Gs_tQword st, rgba, xyz;
};

_tScreen _Screen(const _tVertex& p, float zShift, bool bNoDraw)
{
    _tScreen s;
    const float q = p.h[3] != 0.0f ? 1.0f / p.h[3] : 0.0f;
    s.x = p.h[0] * q;
    s.y = p.h[1] * q;
    const float zf = p.h[2] * q + zShift;
    const uint32_t z = !(zf > 0.0f)        ? 0u
                       : zf >= 16777215.0f ? 0xFFFFFFu
                                           : static_cast<uint32_t>(zf);
    s.st = _Q(std::bit_cast<uint32_t>(p.u * q), std::bit_cast<uint32_t>(p.v * q),
              std::bit_cast<uint32_t>(q), 0);
    auto byte = [](float c) -> uint32_t {
        return c <= 0.0f ? 0u : c >= 255.0f ? 255u : static_cast<uint32_t>(c + 0.5f);
    };
    s.rgba = _Q(byte(p.c[0]), byte(p.c[1]), byte(p.c[2]), byte(p.c[3]));
    // Clamped to the coordinate range (NaN to 0).
    auto coord = [](float f) { return f > 0.0f ? (f < 65535.0f ? f : 65535.0f) : 0.0f; };
    const float fx = coord(s.x * 16.0f);
    const float fy = coord(s.y * 16.0f);
    s.xyz = _Q(static_cast<uint32_t>(fx), static_cast<uint32_t>(fy), z << 4,
               (255u << 4) | (bNoDraw ? 0x8000u : 0u));
    return s;
}

float _Area2(float ax, float ay, float bx, float by, float cx, float cy)
{
    return ax * (by - cy) + bx * (cy - ay) + cx * (ay - by);
}

// Sends one triangle of screen vertices with the TEX0 of its class.
void _Emit(_tRun& run, const _tScreen& a, const _tScreen& b, const _tScreen& c, uint32_t cls)
{
    if (run.out + 10 > CUSTOMFXPRS_PACKET + CUSTOMFXPRS_PACKET_QWORDS)
        _Kick(run);
    const uint64_t tex0 = Vu_Qword(VU1, CUSTOMFXPRS_TEX0_TABLE + cls - 54).lo;
    const Gs_tQword q[10] = {a.st,  a.rgba,    a.xyz, b.st,   b.rgba,
                             b.xyz, {tex0, 0}, c.st,  c.rgba, c.xyz};
    for (const Gs_tQword& w : q)
        Vu_Qword(VU1, run.out++) = w;
    ++run.nTris;
}

// A vertex of a group with its plane distances, and its screen form once asked for (a strip's
// two triangles share two vertices).
struct _tPrepared
{
    _tVertex v;
    float d[6];
    bool bScreen;
    _tScreen s;
};

const _tScreen& _ScreenOf(_tPrepared& p, float zShift)
{
    if (!p.bScreen)
    {
        p.s = _Screen(p.v, zShift, false);
        p.bScreen = true;
    }
    return p.s;
}

// One triangle of a group: m from its doubled screen area and inverse-area term, then sent
// whole, clipped at the pair, or dropped.
void _Triangle(_tRun& run, _tPrepared& pa, _tPrepared& pb, _tPrepared& pc, float r, bool bClip,
               bool bFlip, const float lo[4], const float hi[4])
{
    const _tVertex &a = pa.v, &b = pb.v, &c = pc.v;
    bool bInside = true;
    for (int k = 0; k < 6; ++k)
    {
        if (pa.d[k] < 0.0f && pb.d[k] < 0.0f && pc.d[k] < 0.0f)
            return;  // wholly outside one plane
        bInside = bInside && pa.d[k] >= 0.0f && pb.d[k] >= 0.0f && pc.d[k] >= 0.0f;
    }
    if (bInside)
    {
        const _tScreen& sa = _ScreenOf(pa, run.zShift);
        const _tScreen& sb = _ScreenOf(pb, run.zShift);
        const _tScreen& sc0 = _ScreenOf(pc, run.zShift);
        float m = _Area2(sa.x, sa.y, sb.x, sb.y, sc0.x, sc0.y) * r;
        if (bFlip)
            m = -m;
        const uint32_t cls = SkinPrograms_Class(m);
        if (cls > run.maxClass)
            run.maxClass = cls;
        if (m < 0.0f)
        {
            // The third vertex with its no-drawing bit: the triangle is not drawn.
            _tScreen sc1 = sc0;
            sc1.xyz.hi |= uint64_t{0x8000} << 32;
            _Emit(run, sa, sb, sc1, cls);
        }
        else
            _Emit(run, sa, sb, sc0, cls);
        return;
    }
    if (!bClip)
        return;  // leaves the window with the clipper off: dropped, never wrapped
    // Sutherland-Hodgman against the six planes, in clip space.
    _tVertex poly[2][9];
    int n = 3;
    poly[0][0] = a;
    poly[0][1] = b;
    poly[0][2] = c;
    int cur = 0;
    for (int k = 0; k < 6 && n >= 3; ++k)
    {
        int m = 0;
        for (int i = 0; i < n; ++i)
        {
            const _tVertex& p = poly[cur][i];
            const _tVertex& q = poly[cur][(i + 1) % n];
            float dp[6], dq[6];
            _Distances(p, lo, hi, dp);
            _Distances(q, lo, hi, dq);
            if (dp[k] >= 0.0f)
                poly[cur ^ 1][m++] = p;
            if ((dp[k] >= 0.0f) != (dq[k] >= 0.0f) && m < 9)
                poly[cur ^ 1][m++] = _Lerp(p, q, dp[k] / (dp[k] - dq[k]));
        }
        cur ^= 1;
        n = m;
    }
    if (n < 3)
        return;
    _tScreen s[9];
    for (int i = 0; i < n; ++i)
        s[i] = _Screen(poly[cur][i], run.zShift, false);
    // The texel density of the whole triangle: the clipped part's screen area over its share
    // of the triangle's texture area.
    float screen = 0.0f, tex = 0.0f;
    const _tVertex* p = poly[cur];
    for (int i = 1; i + 1 < n; ++i)
    {
        screen += _Area2(s[0].x, s[0].y, s[i].x, s[i].y, s[i + 1].x, s[i + 1].y);
        tex += _Area2(p[0].u, p[0].v, p[i].u, p[i].v, p[i + 1].u, p[i + 1].v);
    }
    const float texWhole = _Area2(a.u, a.v, b.u, b.v, c.u, c.v);
    const float share = tex != 0.0f && texWhole != 0.0f ? std::fabs(texWhole / tex) : 1.0f;
    float m = screen * r * share;
    if (bFlip)
        m = -m;
    if (m < 0.0f)
        return;  // back-facing: nothing of it would be drawn
    const uint32_t cls = SkinPrograms_Class(m);
    if (cls > run.maxClass)
        run.maxClass = cls;
    for (int i = 1; i + 1 < n; ++i)
        _Emit(run, s[0], s[i], s[i + 1], cls);
}

_tVertex _Load(uint32_t top, uint32_t i, const float rows[4][4])
{
    const Gs_tQword pos = Vu_Qword(VU1, top + 1 + 3 * i);
    const Gs_tQword tex = Vu_Qword(VU1, top + 2 + 3 * i);
    const Gs_tQword col = Vu_Qword(VU1, top + 3 + 3 * i);
    const float x = _F(pos, 0), y = _F(pos, 1), z = _F(pos, 2);
    _tVertex v;
    for (int r = 0; r < 4; ++r)
        v.h[r] = rows[r][0] * x + rows[r][1] * y + rows[r][2] * z + rows[r][3];
    v.u = _F(tex, 0);
    v.v = _F(tex, 1);
    for (int k = 0; k < 4; ++k)
        v.c[k] = static_cast<float>(_Lane(col, k));
    return v;
}

}  // namespace

void CustomFXPRS_Run(Vu_eUnit unit, uint32_t startAddr, const Vif_tRegs& regs)
{
    (void)startAddr;
    if (unit != VU1)
        return;
    const uint32_t top = regs.top;
    uint32_t n = _Lane(Vu_Qword(VU1, top), 0) & ~3u;
    if (n > CUSTOMFXPRS_MAX_VERTICES)
    {
        DIAG("stadium program buffer of %u vertices cut to %u", n, CUSTOMFXPRS_MAX_VERTICES);
        n = CUSTOMFXPRS_MAX_VERTICES;
    }
    float rows[4][4];
    for (uint32_t r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            rows[r][k] = _F(Vu_Qword(VU1, CUSTOMFXPRS_MATRIX + r), k);
    float lo[4], hi[4];
    for (int k = 0; k < 4; ++k)
    {
        lo[k] = _F(Vu_Qword(VU1, CUSTOMFXPRS_CLIP), k);
        hi[k] = _F(Vu_Qword(VU1, CUSTOMFXPRS_CLIP + 1), k);
    }
    const Gs_tQword sw = Vu_Qword(VU1, CUSTOMFXPRS_SWITCHES);
    const bool bClip = (_Lane(sw, 0) & CUSTOMFXPRS_CLIPBIT) != 0;
    const bool bFlip = (_Lane(sw, 2) & 0x20) != 0;
    _tRun run{CUSTOMFXPRS_PACKET + 1, 0, Vu_Qword(VU1, CUSTOMFXPRS_GIFTAG),
              _F(Vu_Qword(VU1, CUSTOMFXPRS_DEPTH), 2), 0};
    for (uint32_t g = 0; g < n; g += 4)
    {
        _tPrepared v[4];
        for (uint32_t k = 0; k < 4; ++k)
        {
            v[k].v = _Load(top, g + k, rows);
            _Distances(v[k].v, lo, hi, v[k].d);
            v[k].bScreen = false;
        }
        // The inverse-area terms carry the winding: i2's w lane for (i0, i1, i2), i3's for
        // (i1, i2, i3).
        const float r0 = _F(Vu_Qword(VU1, top + 2 + 3 * (g + 2)), 3);
        const float r1 = _F(Vu_Qword(VU1, top + 2 + 3 * (g + 3)), 3);
        const bool bTriangle =
            _Lane(Vu_Qword(VU1, top + 2 + 3 * g), 2) == CUSTOMFXPRS_TRIANGLES &&
            Vu_Qword(VU1, top + 1 + 3 * (g + 3)).lo == Vu_Qword(VU1, top + 1 + 3 * (g + 2)).lo &&
            Vu_Qword(VU1, top + 1 + 3 * (g + 3)).hi == Vu_Qword(VU1, top + 1 + 3 * (g + 2)).hi;
        _Triangle(run, v[0], v[1], v[2], r0, bClip, bFlip, lo, hi);
        if (!bTriangle)
            _Triangle(run, v[1], v[2], v[3], r1, bClip, bFlip, lo, hi);
    }
    if (run.maxClass >= 62)
    {
        // Entry ((vuData[1] & 3) << 2) | ((vuData[1] >> 2) & 3) of the usage table.
        const Gs_tQword vu = Vu_Qword(VU1, CUSTOMFXPRS_VUDATA);
        const uint32_t vu1 = _Lane(vu, 1);
        Gs_tQword& word = Vu_Qword(VU1, CUSTOMFXPRS_USAGE + (vu1 & 3));
        const int lane = static_cast<int>((vu1 >> 2) & 3);
        const uint32_t bits = _Lane(word, lane) | (_Lane(vu, 0) & 0xFFFF);
        uint64_t& half = lane < 2 ? word.lo : word.hi;
        const int shift = (lane & 1) * 32;
        half = (half & ~(uint64_t{0xFFFFFFFF} << shift)) | (uint64_t{bits} << shift);
    }
    _Kick(run);
}
