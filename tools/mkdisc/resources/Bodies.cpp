#include "tools/mkdisc/resources/Bodies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "tools/mkdisc/anim/MotionRig.h"
#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/SkinWriter.h"
#include "tools/mkdisc/resources/Heads.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tools/mkdisc/resources/Uniforms.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{

constexpr double kCmPerFoot = 30.48;
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kHAnimPlugin = 0x11E;
constexpr uint32_t kMatFXPlugin = 0x120;
constexpr uint32_t kMatFXEnvMap = 2;

using V3 = MkRig_tV3;

const MkRig_tWorld& _Rest()
{
    static const MkRig_tWorld w = MkRig_Evaluate(MkRig_Solve(MkRig_tFrame{}));
    return w;
}

V3 _Axis(int joint, int axis)
{
    const V3 a[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    return MkRig_Rotate(_Rest().aRot[size_t(joint)], a[axis]);
}

V3 _Pos(int joint)
{
    return _Rest().aPos[size_t(joint)];
}

// Game feet (z up) to kit centimetres (y up).
V3 _Kit(V3 p)
{
    return {p.x * kCmPerFoot, p.z * kCmPerFoot, -p.y * kCmPerFoot};
}
V3 _KitDir(V3 d)
{
    return {d.x, d.z, -d.y};
}

// A row-vector affine matrix: rows right, up, at, pos.
struct _M
{
    V3 r[4];
};

_M _Mul(const _M& a, const _M& b)
{
    _M c;
    for (int i = 0; i < 4; ++i)
    {
        const V3& v = a.r[i];
        c.r[i] = b.r[0] * v.x + b.r[1] * v.y + b.r[2] * v.z;
        if (i == 3)
            c.r[i] = c.r[i] + b.r[3];
    }
    return c;
}

_M _Inverse(const _M& m)
{
    // Rows of the 3x3 block are orthogonal with equal lengths: the inverse is the transpose over
    // the squared scale.
    const double s2 = MkRig_Dot(m.r[0], m.r[0]);
    _M t;
    t.r[0] = V3{m.r[0].x, m.r[1].x, m.r[2].x} * (1.0 / s2);
    t.r[1] = V3{m.r[0].y, m.r[1].y, m.r[2].y} * (1.0 / s2);
    t.r[2] = V3{m.r[0].z, m.r[1].z, m.r[2].z} * (1.0 / s2);
    const V3 p = m.r[3];
    t.r[3] = (t.r[0] * p.x + t.r[1] * p.y + t.r[2] * p.z) * -1.0;
    return t;
}

// Joint j's rest matrix as the renderer builds it from a game joint matrix: F x G x W, bone
// centimetres to kit centimetres.
_M _JointToKit(int joint)
{
    _M g{{_Axis(joint, 0), _Axis(joint, 1), _Axis(joint, 2), _Pos(joint)}};
    const _M f{{{1 / kCmPerFoot, 0, 0}, {0, 1 / kCmPerFoot, 0}, {0, 0, 1 / kCmPerFoot}, {0, 0, 0}}};
    const _M w{{{kCmPerFoot, 0, 0}, {0, 0, -kCmPerFoot}, {0, kCmPerFoot, 0}, {0, 0, 0}}};
    return _Mul(_Mul(f, g), w);
}

MkSkin_tMatrix _Write(const _M& m)
{
    MkSkin_tMatrix out{};
    for (int i = 0; i < 4; ++i)
    {
        out[size_t(4 * i)] = float(m.r[i].x);
        out[size_t(4 * i + 1)] = float(m.r[i].y);
        out[size_t(4 * i + 2)] = float(m.r[i].z);
    }
    return out;
}

// ---- the model being built ----

struct _Model
{
    std::vector<int32_t> aNodeJoint;  // the game joint of each node (negative: none)
    MkSkin_tMesh mesh;
    std::vector<MkAssets_tMaterial> aMaterials;
    std::vector<bool> abShadow;  // per material
    std::map<std::pair<int, std::string>, uint16_t> materialOf;
    int iSegments = 12, iRings = 4;

    int Node(int joint) const
    {
        for (size_t i = 0; i < aNodeJoint.size(); ++i)
            if (aNodeJoint[i] == joint)
                return int(i);
        // Fingers and joints the model lacks hang from the nearest ancestor it has.
        const int p = joint > 0 ? PlayerSkeleton_as8Parent[joint] : -1;
        return p >= 0 ? Node(p) : 0;
    }

    uint16_t Material(int piece, const std::string& sTexture, bool bEnv = false,
                      bool bShadow = false)
    {
        const auto key = std::make_pair(bShadow ? -1 : piece, sTexture);
        if (auto it = materialOf.find(key); it != materialOf.end())
            return it->second;
        MkAssets_tMaterial m;
        m.bTextured = true;
        m.sTexture = sTexture;
        m.ext.push_back({MkAssets_kMatPropID,
                         MkAssets_MatPropPayload(sTexture.substr(0, 15), uint32_t(piece), 1.0f)});
        if (bEnv)
        {
            MkAssets_tMatFXSlot env;
            env.uEffect = kMatFXEnvMap;
            env.fCoefficient = 1.0f;
            m.ext.push_back({kMatFXPlugin, MkAssets_MatFXMaterialPayload(kMatFXEnvMap, env, {})});
        }
        aMaterials.push_back(m);
        abShadow.push_back(bShadow);
        const auto index = uint16_t(aMaterials.size() - 1);
        materialOf[key] = index;
        return index;
    }

    uint16_t Vertex(V3 p, V3 n, double u, double v, int b0, int b1, double w1)
    {
        MkSkin_tVertex sv{};
        const V3 k = _Kit(p), kn = _KitDir(MkRig_Unit(n));
        sv.afPos[0] = float(k.x);
        sv.afPos[1] = float(k.y);
        sv.afPos[2] = float(k.z);
        sv.afNormal[0] = float(kn.x);
        sv.afNormal[1] = float(kn.y);
        sv.afNormal[2] = float(kn.z);
        sv.afUV[0] = float(u);
        sv.afUV[1] = float(v);
        sv.aBones[0] = uint8_t(b0);
        sv.afWeights[0] = float(1.0 - w1);
        if (w1 > 0.0 && b1 != b0)
        {
            sv.aBones[1] = uint8_t(b1);
            sv.afWeights[1] = float(w1);
        }
        else
        {
            sv.afWeights[0] = 1.0f;
        }
        mesh.aVertices.push_back(sv);
        return uint16_t(mesh.aVertices.size() - 1);
    }

    // A triangle wound counter-clockwise seen from where `out` points.
    void Triangle(uint16_t a, uint16_t b, uint16_t c, uint16_t mat, V3 out)
    {
        auto P = [&](uint16_t i)
        {
            const float* f = mesh.aVertices[i].afPos;
            return V3{f[0], f[1], f[2]};
        };
        const V3 n = MkRig_Cross(P(b) - P(a), P(c) - P(a));
        if (MkRig_Dot(n, _KitDir(out)) < 0)
            std::swap(b, c);
        mesh.aTriangles.push_back({{a, b, c}, mat});
    }

    // A lathed shape from a to b: radius ra at a, rb at b (lateral radius times fWide), the
    // cross-section's wide axis along `wide`. Vertices near a lean on the start bone, near b on
    // the end bone. uv: the texture rectangle (u0, v0, u1, v1).
    void Tube(uint16_t mat, V3 a, V3 b, double ra, double rb, int bone, int boneA, int boneB,
              V3 wide = {0, 1, 0}, double fWide = 1.0, const double uv[4] = nullptr, int segs = 0,
              int rings = 0)
    {
        static const double kUV[4] = {0, 0, 1, 1};
        uv = uv != nullptr ? uv : kUV;
        // Shapes that ask for their own detail get it scaled with the model's (10 segments and
        // 4 rings being the middle).
        segs = segs > 0 ? std::max(4, segs * iSegments / 10) : iSegments;
        rings = rings > 0 ? std::max(1, rings * iRings / 4) : iRings;
        const V3 axis = MkRig_Unit(b - a);
        V3 e1 = wide - axis * MkRig_Dot(wide, axis);
        if (MkRig_Length(e1) < 1e-6)
            e1 = MkRig_Cross(axis, V3{1, 0, 0});
        if (MkRig_Length(e1) < 1e-6)
            e1 = MkRig_Cross(axis, V3{0, 0, 1});
        e1 = MkRig_Unit(e1);
        const V3 e2 = MkRig_Cross(axis, e1);
        const auto base = uint16_t(mesh.aVertices.size());
        for (int r = 0; r <= rings; ++r)
        {
            const double t = double(r) / rings;
            const double rad = ra + (rb - ra) * t;
            const V3 c = a + (b - a) * t;
            int b1 = bone;
            double w = 0;
            if (r == 0 && boneA != bone)
            {
                b1 = boneA;
                w = 0.5;
            }
            else if (r == rings && boneB != bone)
            {
                b1 = boneB;
                w = 0.5;
            }
            for (int s = 0; s <= segs; ++s)
            {
                const double ang = 2 * kPi * s / segs;
                const V3 dir = e1 * (std::cos(ang) * fWide) + e2 * std::sin(ang);
                const V3 n = e1 * (std::cos(ang) / fWide) + e2 * std::sin(ang);
                Vertex(c + dir * rad, n, uv[0] + (uv[2] - uv[0]) * s / segs,
                       uv[1] + (uv[3] - uv[1]) * t, bone, b1, w);
            }
        }
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segs; ++s)
            {
                const auto i0 = uint16_t(base + r * (segs + 1) + s);
                const auto i1 = uint16_t(i0 + 1), i2 = uint16_t(i0 + segs + 1),
                           i3 = uint16_t(i2 + 1);
                const double ang = 2 * kPi * (s + 0.5) / segs;
                const V3 out = e1 * std::cos(ang) + e2 * std::sin(ang);
                Triangle(i0, i1, i2, mat, out);
                Triangle(i1, i3, i2, mat, out);
            }
    }

    // A flat quad centred at c, spanning right x up, facing `out`, on one bone.
    void Quad(uint16_t mat, V3 c, V3 right, V3 up, V3 out, int bone, const double uv[4])
    {
        const V3 p[4] = {c - right - up, c + right - up, c - right + up, c + right + up};
        const double u[4] = {uv[0], uv[2], uv[0], uv[2]}, v[4] = {uv[3], uv[3], uv[1], uv[1]};
        uint16_t i[4];
        for (int k = 0; k < 4; ++k)
            i[k] = Vertex(p[k], out, u[k], v[k], bone, bone, 0);
        Triangle(i[0], i[1], i[2], mat, out);
        Triangle(i[1], i[3], i[2], mat, out);
    }

    // The level of detail a lofted shape keeps rings of: 2 near, 1 far, 0 the far shadow's.
    int Lod() const
    {
        return iRings >= 4 ? 2 : (iRings >= 2 ? 1 : 0);
    }
    // Segments round a lofted shape of `n` at the middle detail.
    int Segs(int n) const
    {
        return std::max(4, n * iSegments / 10);
    }

    // A ring of a lofted shape: its centre, the axes of its cross-section (e1 toward u = 0.5 of
    // the texture region, e2 toward u = 0.75) with their half sizes, its v in the region (0 to
    // 1), the bones it leans on (b1 with weight w) and the least detail that keeps it.
    struct Ring
    {
        V3 c, e1, e2;
        double r1, r2, v;
        int b0, b1;
        double w;
        int iLod = 0;
    };

    // Rings joined into one surface round them, closed at either end on a pole when given.
    // `exponent` above 2 squares the cross-section off. Normals follow the surface.
    void Loft(uint16_t mat, const std::vector<Ring>& all, int segs, const double uv[4],
              double exponent = 2.0, const V3* pStartPole = nullptr, const V3* pEndPole = nullptr)
    {
        std::vector<Ring> rings;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].iLod <= Lod() || i == 0 || i + 1 == all.size())
                rings.push_back(all[i]);
        const int nr = int(rings.size());
        if (nr < 2 && pStartPole == nullptr && pEndPole == nullptr)
            return;
        auto at = [&](const Ring& r, int s)
        {
            const double a = 2 * kPi * (double(s) / segs - 0.5);
            const double c = std::cos(a), sn = std::sin(a), e = 2.0 / exponent;
            const double pc = std::copysign(std::pow(std::abs(c), e), c),
                         ps = std::copysign(std::pow(std::abs(sn), e), sn);
            return r.c + r.e1 * (pc * r.r1) + r.e2 * (ps * r.r2);
        };
        std::vector<std::vector<V3>> p(size_t(nr), std::vector<V3>(size_t(segs + 1)));
        for (int r = 0; r < nr; ++r)
            for (int s = 0; s <= segs; ++s)
                p[size_t(r)][size_t(s)] = at(rings[size_t(r)], s);
        const auto base = uint16_t(mesh.aVertices.size());
        for (int r = 0; r < nr; ++r)
        {
            const Ring& g = rings[size_t(r)];
            for (int s = 0; s <= segs; ++s)
            {
                // The normal from the surface's tangents, turned outward.
                const V3 along = p[size_t(std::min(nr - 1, r + 1))][size_t(s)] -
                                 p[size_t(std::max(0, r - 1))][size_t(s)];
                const V3 round = p[size_t(r)][size_t(s == segs ? 1 : s + 1)] -
                                 p[size_t(r)][size_t(s == 0 ? segs - 1 : s - 1)];
                V3 n = MkRig_Cross(along, round);
                const V3 radial = p[size_t(r)][size_t(s)] - g.c;
                if (MkRig_Length(n) < 1e-9 || nr < 2)
                    n = radial;
                if (MkRig_Dot(n, radial) < 0)
                    n = n * -1.0;
                Vertex(p[size_t(r)][size_t(s)], n, uv[0] + (uv[2] - uv[0]) * s / segs,
                       uv[1] + (uv[3] - uv[1]) * g.v, g.b0, g.b1, g.w);
            }
        }
        for (int r = 0; r + 1 < nr; ++r)
            for (int s = 0; s < segs; ++s)
            {
                const auto i0 = uint16_t(base + r * (segs + 1) + s);
                const auto i1 = uint16_t(i0 + 1), i2 = uint16_t(i0 + segs + 1),
                           i3 = uint16_t(i2 + 1);
                const V3 mid = (p[size_t(r)][size_t(s)] + p[size_t(r + 1)][size_t(s + 1)]) * 0.5;
                const V3 out = mid - (rings[size_t(r)].c + rings[size_t(r + 1)].c) * 0.5;
                Triangle(i0, i1, i2, mat, out);
                Triangle(i1, i3, i2, mat, out);
            }
        // Poles close the ends in fans.
        for (int end = 0; end < 2; ++end)
        {
            const V3* pole = end == 0 ? pStartPole : pEndPole;
            if (pole == nullptr)
                continue;
            const int r = end == 0 ? 0 : nr - 1;
            const Ring& g = rings[size_t(r)];
            const V3 dir = *pole - g.c;
            const uint16_t ip = Vertex(*pole, dir, (uv[0] + uv[2]) / 2,
                                       uv[1] + (uv[3] - uv[1]) * g.v, g.b0, g.b1, g.w);
            for (int s = 0; s < segs; ++s)
            {
                const auto a = uint16_t(base + r * (segs + 1) + s);
                const V3 out =
                    (p[size_t(r)][size_t(s)] + p[size_t(r)][size_t(s + 1)] + *pole) * (1.0 / 3) -
                    g.c + dir * 0.5;
                Triangle(a, uint16_t(a + 1), ip, mat, out);
            }
        }
    }
};

// ---- the shapes of the pieces (body joints of the player skeleton) ----

constexpr int L = 0, R = 1;
int _J(int side, int left)
{
    // The right side's joint of a left joint: legs 2-6 to 7-11, arms 15-36 to 37-58.
    if (side == L)
        return left;
    return left <= 6 ? left + 5 : left + 22;
}
double _Side(int side)
{
    return side == L ? 1.0 : -1.0;  // the player's left is +y
}

constexpr V3 kFront{1, 0, 0}, kUp{0, 0, 1};

// The torso's sections, bottom to top: height, half width (y), half depth (x), forward shift,
// v in the jersey's torso region, the joint it leans on and the one it blends to. A rounded
// chest over a narrower waist, the shoulders sloping to the neck.
struct _Section
{
    double z, hw, hd, dx, v;
    int j0, j1;
    double w;
    int iLod;
};
constexpr _Section kTorso[] = {
    {3.48, 0.50, 0.34, 0.00, 1.00, 1, 1, 0.0, 0},   {3.78, 0.47, 0.31, 0.00, 0.86, 1, 12, 0.5, 2},
    {4.08, 0.49, 0.33, 0.01, 0.66, 12, 13, 0.4, 1}, {4.42, 0.53, 0.37, 0.03, 0.44, 13, 13, 0.0, 2},
    {4.68, 0.55, 0.38, 0.03, 0.28, 13, 14, 0.5, 1}, {4.88, 0.54, 0.33, 0.01, 0.14, 14, 14, 0.0, 2},
    {5.02, 0.38, 0.25, 0.00, 0.05, 14, 14, 0.0, 1}, {5.12, 0.20, 0.19, 0.01, 0.00, 14, 59, 0.3, 0},
};
constexpr double kTorsoExponent = 2.6;

// The torso's surface at height z: its half sizes and forward shift there.
_Section _TorsoAt(double z)
{
    const int n = int(sizeof kTorso / sizeof kTorso[0]);
    for (int i = 0; i + 1 < n; ++i)
        if (z <= kTorso[i + 1].z || i + 2 == n)
        {
            const _Section &a = kTorso[i], &b = kTorso[i + 1];
            const double t = std::clamp((z - a.z) / (b.z - a.z), 0.0, 1.0);
            _Section s = a;
            s.z = z;
            s.hw = a.hw + (b.hw - a.hw) * t;
            s.hd = a.hd + (b.hd - a.hd) * t;
            s.dx = a.dx + (b.dx - a.dx) * t;
            return s;
        }
    return kTorso[0];
}

// The x of the torso's front (or back) at (y, z), the cross-section being a superellipse.
double _TorsoX(double y, double z, bool bBack)
{
    const _Section s = _TorsoAt(z);
    const double f = std::clamp(std::abs(y) / s.hw, 0.0, 0.999);
    const double depth = s.hd * std::pow(1.0 - std::pow(f, kTorsoExponent), 1.0 / kTorsoExponent);
    return s.dx + (bBack ? -depth : depth);
}

void _Torso(_Model& m, uint16_t mat, double fScale = 1.0)
{
    std::vector<_Model::Ring> rings;
    for (const _Section& s : kTorso)
        rings.push_back({V3{s.dx, 0, s.z}, kFront, V3{0, 1, 0}, s.hd * fScale, s.hw * fScale, s.v,
                         m.Node(s.j0), m.Node(s.j1), s.w, s.iLod});
    m.Loft(mat, rings, m.Segs(14), MKUNIFORM_JERSEY_TORSO, kTorsoExponent);
    // The shoulders: domes over the upper arms' heads, in the sleeves' cloth, their tops under
    // the slope from the neck.
    for (int side : {L, R})
    {
        const int j = _J(side, 16);
        const V3 c = _Pos(j) + V3{0.02, -_Side(side) * 0.08, -0.06};
        const V3 out{0, _Side(side), 0};
        const double r = 0.17 * fScale;
        std::vector<_Model::Ring> dome;
        for (int k = 0; k <= 2; ++k)
        {
            const double a = kPi / 2 * (0.75 - 0.75 * k / 2);  // from near the top to the side
            dome.push_back({c + kUp * (std::sin(a) * r), kFront, out, std::cos(a) * r,
                            std::cos(a) * r, 0.2 * k, m.Node(14), m.Node(j), 0.2 + 0.3 * k,
                            k == 1 ? 2 : (k == 0 ? 1 : 0)});
        }
        dome.push_back({c + kUp * (-0.3 * fScale), kFront, out, r * 0.92, r * 0.9, 0.5, m.Node(j),
                        m.Node(j), 0.0, 0});
        const V3 top = c + kUp * r;
        m.Loft(mat, dome, m.Segs(8), MKUNIFORM_JERSEY_SLEEVE, 2.0, &top);
    }
}

// An arm from the shoulder (s = 0) through the elbow (1) to the wrist (2): its radius there.
double _ArmRadius(double s)
{
    constexpr double kS[] = {0.0, 0.3, 0.7, 1.0, 1.2, 1.6, 2.0};
    constexpr double kR[] = {0.19, 0.175, 0.16, 0.13, 0.145, 0.12, 0.095};
    for (int i = 0; i + 1 < 7; ++i)
        if (s <= kS[i + 1])
            return kR[i] + (kR[i + 1] - kR[i]) * (s - kS[i]) / (kS[i + 1] - kS[i]);
    return kR[6];
}
// A leg from the hip (0) through the knee (1) to the ankle (2).
double _LegRadius(double s)
{
    constexpr double kS[] = {0.0, 0.25, 0.6, 1.0, 1.3, 1.7, 2.0};
    constexpr double kR[] = {0.3, 0.285, 0.24, 0.18, 0.2, 0.14, 0.11};
    for (int i = 0; i + 1 < 7; ++i)
        if (s <= kS[i + 1])
            return kR[i] + (kR[i + 1] - kR[i]) * (s - kS[i]) / (kS[i + 1] - kS[i]);
    return kR[6];
}

// A stretch of a limb (joints a - b - c, s from 0 at a to 2 at c) from s0 to s1: its radius by
// the profile times fScale plus fOver (cloth over the limb), v running 0 to 1 over the stretch.
void _LimbLoft(_Model& m, uint16_t mat, int side, int ja, int jb, int jc, double s0, double s1,
               double (*radius)(double), double fScale, double fOver, const double uv[4], int segs,
               double fFlat = 1.0)
{
    const V3 a = _Pos(_J(side, ja)), b = _Pos(_J(side, jb)), c = _Pos(_J(side, jc));
    const int na = m.Node(_J(side, ja)), nb = m.Node(_J(side, jb));
    const int nc = m.Node(_J(side, jc));
    const V3 out{0, _Side(side), 0};
    std::vector<_Model::Ring> rings;
    const int steps = std::max(1, int(std::ceil((s1 - s0) / 0.3)));
    for (int k = 0; k <= steps; ++k)
    {
        const double s = s0 + (s1 - s0) * k / steps;
        const V3 p = s <= 1 ? a + (b - a) * s : b + (c - b) * (s - 1);
        // Near a joint the skin blends across it.
        int b0 = s < 1 ? na : nb, b1 = b0;
        double w = 0;
        if (s < 0.12 && ja > 0)
        {
            b1 = m.Node(PlayerSkeleton_as8Parent[_J(side, ja)]);
            w = 0.5 * (0.12 - s) / 0.12;
        }
        else if (std::abs(s - 1) < 0.15)
        {
            b0 = na;
            b1 = nb;
            w = std::clamp(0.5 + (s - 1) / 0.3, 0.0, 1.0);
        }
        else if (s > 1.88)
        {
            b0 = nb;
            b1 = nc;
            w = 0.5 * (s - 1.88) / 0.12;
        }
        const double r = radius(s) * fScale + fOver;
        const int lod = (k == 0 || k == steps) ? 0 : (k % 2 == 0 && steps > 3 ? 1 : 2);
        rings.push_back({p, kFront, out, r * fFlat, r, double(k) / steps, b0, b1, w, lod});
    }
    m.Loft(mat, rings, segs, uv);
}

void _Arm(_Model& m, uint16_t mat, int side, double s0, double s1, double fOver, const double uv[4],
          double fScale = 1.0)
{
    _LimbLoft(m, mat, side, 16, 18, 20, s0, s1, &_ArmRadius, fScale, fOver, uv, m.Segs(9));
}

void _Leg(_Model& m, uint16_t mat, int side, double s0, double s1, double fOver, const double uv[4],
          double fScale = 1.0)
{
    _LimbLoft(m, mat, side, 2, 3, 4, s0, s1, &_LegRadius, fScale, fOver, uv, m.Segs(10), 1.08);
}

// The trousers: the seat round the pelvis and both legs to below the knee, a little loose.
void _Pants(_Model& m, uint16_t mat, double fScale = 1.0)
{
    const int pelvis = m.Node(1);
    std::vector<_Model::Ring> seat;
    const double kSeat[][5] = {
        {3.74, 0.50, 0.33, 0.0, 0}, {3.45, 0.57, 0.37, 0.5, 2}, {3.15, 0.5, 0.33, 1, 0}};
    for (const auto& s : kSeat)
        seat.push_back({V3{-0.01, 0, s[0]}, kFront, V3{0, 1, 0}, s[2] * fScale, s[1] * fScale, s[3],
                        pelvis, pelvis, 0.0, int(s[4])});
    m.Loft(mat, seat, m.Segs(14), MKUNIFORM_PANTS_SEAT, 2.4);
    for (int side : {L, R})
        _Leg(m, mat, side, -0.08, 1.3, 0.04, MKUNIFORM_PANTS_LEG, fScale);
}

// A low shoe round the foot: heel to toe on the foot and toe joints, flat under the sole.
void _Shoe(_Model& m, uint16_t mat, int side)
{
    const int foot = _J(side, 4), toe = _J(side, 5);
    const double y = _Pos(foot).y;
    const int nf = m.Node(foot), nt = m.Node(toe);
    // x along the foot, half width, height of the top; the sole on the ground.
    const double kShape[][3] = {{-0.25, 0.12, 0.22}, {-0.16, 0.15, 0.33}, {0.05, 0.17, 0.3},
                                {0.3, 0.18, 0.2},    {0.52, 0.16, 0.13},  {0.66, 0.11, 0.09}};
    std::vector<_Model::Ring> rings;
    const int n = int(sizeof kShape / sizeof kShape[0]);
    for (int i = 0; i < n; ++i)
    {
        const double x = kShape[i][0], h = kShape[i][2];
        const double w = std::clamp((x - 0.1) / 0.35, 0.0, 1.0);
        // e1 up (the laces at u = 0.5), e2 to the outside.
        rings.push_back({V3{x, y, h / 2}, kUp, V3{0, _Side(side), 0}, h / 2, kShape[i][1],
                         double(i) / (n - 1), nf, nt, w,
                         (i == 2 || i == 4) ? 2 : (i == 0 || i == n - 1 ? 0 : 1)});
    }
    const V3 heel{-0.28, y, 0.1}, tip{0.72, y, 0.045};
    m.Loft(mat, rings, m.Segs(8), MKUNIFORM_SHOE, 2.8, &heel, &tip);
}

// The wrist's frame: down the fingers, across the knuckles toward the thumb, and out of the palm.
struct _HandFrame
{
    V3 wrist, down, thumb, palm;
    int node;
};
_HandFrame _Frame(const _Model& m, int side)
{
    const int j = _J(side, 20);
    return {_Pos(j), _Axis(j, 1), _Axis(j, 2) * -1.0, V3{0, -_Side(side), 0}, m.Node(j)};
}

// A capped finger from a to b.
void _Finger(_Model& m, uint16_t mat, const _HandFrame& f, V3 a, V3 b, double r, const double uv[4])
{
    const V3 axis = MkRig_Unit(b - a);
    V3 e2 = MkRig_Cross(axis, f.palm);
    e2 = MkRig_Length(e2) < 1e-6 ? f.thumb : MkRig_Unit(e2);
    const V3 e1 = MkRig_Cross(e2, axis);
    const V3 tip = b + axis * (r * 0.8);
    m.Loft(mat,
           {{a, e1, e2, r * 0.8, r, 0.0, f.node, f.node, 0.0, 0},
            {b, e1, e2, r * 0.75, r * 0.9, 1.0, f.node, f.node, 0.0, 0}},
           std::max(4, m.Segs(5)), uv, 2.0, nullptr, &tip);
}

// A bare hand: the palm and the fingers, closed round a grip, and the thumb.
void _Hand(_Model& m, uint16_t mat, int side, bool bFingers)
{
    const _HandFrame f = _Frame(m, side);
    const double full[4] = {0, 0, 1, 1};
    m.Loft(mat,
           {{f.wrist + f.down * 0.02, f.palm, f.thumb, 0.07, 0.1, 0.0, f.node, f.node, 0.0, 0},
            {f.wrist + f.down * 0.2, f.palm, f.thumb, 0.08, 0.14, 0.5, f.node, f.node, 0.0, 2},
            {f.wrist + f.down * 0.33, f.palm, f.thumb, 0.07, 0.13, 1.0, f.node, f.node, 0.0, 0}},
           m.Segs(8), full, 2.4);
    if (!bFingers)
    {
        const V3 end = f.wrist + f.down * 0.47 + f.palm * 0.03;
        m.Loft(
            mat,
            {{f.wrist + f.down * 0.32, f.palm, f.thumb, 0.065, 0.125, 0.0, f.node, f.node, 0.0, 0},
             {f.wrist + f.down * 0.44, f.palm, f.thumb, 0.06, 0.11, 1.0, f.node, f.node, 0.0, 0}},
            m.Segs(6), full, 2.4, nullptr, &end);
    }
    else
    {
        // Fingers and thumb on their own joints, so that they close round a grip.
        for (int first : {21, 24, 27, 30, 33})
            for (int k = 0; k < 3; ++k)
            {
                const int j = _J(side, first + k);
                const V3 a = _Pos(j);
                const V3 b = k < 2 ? _Pos(_J(side, first + k + 1)) : a + _Axis(j, 1) * 0.08;
                const double r = (first == 30 ? 0.032 : 0.038) * (1.0 - 0.08 * k);
                const V3 axis = MkRig_Unit(b - a);
                const V3 tip = b + axis * (r * 0.8);
                m.Loft(mat,
                       {{a, f.palm, f.thumb, r * 0.85, r, 0.0, m.Node(j), m.Node(j), 0.0, 0},
                        {b, f.palm, f.thumb, r * 0.8, r * 0.95, 1.0, m.Node(j), m.Node(j), 0.0, 0}},
                       std::max(4, m.Segs(5)), full, 2.0, nullptr, k == 2 ? &tip : nullptr);
            }
        return;
    }
    if (m.Lod() < 2)
        return;  // far hands: the thumb lies along the fist
    const V3 t0 = f.wrist + f.down * 0.12 + f.thumb * 0.1 + f.palm * 0.03;
    _Finger(m, mat, f, t0, t0 + f.down * 0.14 + f.thumb * 0.07 + f.palm * 0.03, 0.04, full);
}

// A glove on the hand: kind 1 a fielder's glove (fingers and a webbed pocket), 2 the catcher's
// round mitt, 4 the first-base mitt (long, no fingers apart).
void _Mitt(_Model& m, uint16_t mat, int side, int kind)
{
    const _HandFrame f = _Frame(m, side);
    // The back and the body of the glove down the hand, its pocket bulging out of the palm.
    struct S
    {
        double t, across, thick;
    };
    std::vector<S> body;
    if (kind == 2)
        body = {{0.0, 0.17, 0.1}, {0.22, 0.34, 0.15}, {0.55, 0.4, 0.16}, {0.85, 0.3, 0.13}};
    else if (kind == 4)
        body = {{0.0, 0.15, 0.09}, {0.35, 0.23, 0.12}, {0.8, 0.22, 0.11}, {1.05, 0.13, 0.08}};
    else
        body = {{0.0, 0.15, 0.09}, {0.2, 0.2, 0.1}, {0.45, 0.22, 0.09}};
    std::vector<_Model::Ring> rings;
    for (size_t i = 0; i < body.size(); ++i)
        rings.push_back({f.wrist + f.down * body[i].t + f.thumb * 0.03, f.palm, f.thumb,
                         body[i].thick, body[i].across, double(i) / (body.size() - 1), f.node,
                         f.node, 0.0, i == 1 ? 2 : 0});
    const V3 end = f.wrist + f.down * (body.back().t + (kind == 1 ? 0.04 : 0.1));
    m.Loft(mat, rings, m.Segs(10), MKUNIFORM_MITT_BACK, 2.2, nullptr, &end);
    if (m.Lod() == 0)
        return;  // the far shadow's glove: its body alone
    // The pocket: a dark lens on the palm side.
    const double tp = kind == 1 ? 0.42 : 0.5;
    const V3 pc = f.wrist + f.down * tp + f.palm * (kind == 2 ? 0.14 : 0.09);
    const V3 pa = pc - f.down * (kind == 2 ? 0.3 : 0.25), pb = pc + f.down * 0.25;
    if (m.Lod() == 2 || kind == 2)
        m.Loft(mat,
               {{pc - f.down * 0.12, f.thumb, f.palm * -1.0, kind == 2 ? 0.28 : 0.18, 0.03, 0.2,
                 f.node, f.node, 0.0, 0},
                {pc + f.down * 0.1, f.thumb, f.palm * -1.0, kind == 2 ? 0.26 : 0.17, 0.03, 0.8,
                 f.node, f.node, 0.0, 0}},
               m.Segs(6), MKUNIFORM_MITT_POCKET, 2.0, &pa, &pb);
    if (kind == 1 && m.Lod() < 2)
    {
        // Far gloves: the fingers as one.
        const V3 a = f.wrist + f.down * 0.4 + f.thumb * 0.01, b = f.wrist + f.down * 0.88;
        m.Loft(mat,
               {{a, f.palm, f.thumb, 0.08, 0.2, 0.0, f.node, f.node, 0.0, 0},
                {b, f.palm, f.thumb, 0.06, 0.17, 1.0, f.node, f.node, 0.0, 0}},
               m.Segs(6), MKUNIFORM_MITT_FINGER, 2.0, nullptr, &b);
    }
    else if (kind == 1)
    {
        // Four fingers fanning a little, and the laced web up to the thumb.
        for (int k = 0; k < 4; ++k)
        {
            const double across = 0.12 - 0.075 * k;
            const V3 a = f.wrist + f.down * 0.4 + f.thumb * across;
            const V3 b = a + f.down * (0.5 - 0.04 * std::abs(k - 1.5)) + f.thumb * (across * 0.4);
            _Finger(m, mat, f, a, b, 0.06, MKUNIFORM_MITT_FINGER);
        }
    }
    // The thumb of the glove, out along the thumb's side.
    const V3 t0 = f.wrist + f.down * 0.08 + f.thumb * 0.16;
    const V3 t1 = t0 + f.down * (kind == 2 ? 0.3 : 0.42) + f.thumb * 0.1;
    _Finger(m, mat, f, t0, t1, 0.065, MKUNIFORM_MITT_FINGER);
    if (kind != 2)
    {
        // The web between the thumb and the first finger, both faces.
        const V3 w0 = f.wrist + f.down * 0.45 + f.thumb * 0.2, w1 = t1 + f.thumb * -0.02;
        const V3 w2 = f.wrist + f.down * 0.85 + f.thumb * 0.15,
                 w3 = f.wrist + f.down * (kind == 4 ? 1.05 : 0.55) + f.thumb * 0.12;
        for (const V3 out : {f.palm, f.palm * -1.0})
        {
            const uint16_t a = m.Vertex(w0, out, 0.55, 0.05, f.node, f.node, 0);
            const uint16_t b = m.Vertex(w1, out, 0.95, 0.05, f.node, f.node, 0);
            const uint16_t c = m.Vertex(w2, out, 0.95, 0.45, f.node, f.node, 0);
            const uint16_t d = m.Vertex(w3, out, 0.55, 0.45, f.node, f.node, 0);
            m.Triangle(a, b, c, mat, out);
            m.Triangle(a, c, d, mat, out);
        }
    }
}

// The head's measures: the cap and the helmet sit on them.
constexpr double kHeadTop = 5.93, kHeadX = 0.04;
constexpr double kBandZ = 5.6, kBandHalfDepth = 0.355, kBandHalfWidth = 0.29;

// A bill out of the band, both faces: from angle a0 to a1 round the band (0 the front), reaching
// `reach` at its middle.
void _Bill(_Model& m, uint16_t mat, double z, double hd, double hw, double centre, double reach,
           int bone)
{
    const int n = std::max(2, m.Segs(6));
    for (int face = 0; face < (m.Lod() == 2 ? 2 : 1); ++face)
    {
        const V3 out = face == 0 ? kUp : kUp * -1.0;
        const auto base = uint16_t(m.mesh.aVertices.size());
        for (int i = 0; i <= n; ++i)
        {
            const double a = centre + (-1.1 + 2.2 * i / n);
            const V3 in{kHeadX + std::cos(a) * hd, std::sin(a) * hw, z};
            const double r = reach * std::max(0.0, std::cos(a - centre) * 1.3 - 0.3);
            const V3 dir{std::cos(a), std::sin(a) * 0.8, 0};
            const V3 tip = in + MkRig_Unit(dir) * r + kUp * (-0.25 * r);
            const double u = double(i) / n;
            const double v0 = MKUNIFORM_CAP_BILL[1], v1 = MKUNIFORM_CAP_BILL[3];
            m.Vertex(in + out * 0.006, out, u, face == 0 ? v0 : v1 - 0.02, bone, bone, 0);
            m.Vertex(tip + out * 0.006, out, u, face == 0 ? (v0 + v1) / 2 : v1, bone, bone, 0);
        }
        for (int i = 0; i < n; ++i)
        {
            const auto a = uint16_t(base + 2 * i);
            m.Triangle(a, uint16_t(a + 1), uint16_t(a + 2), mat, out);
            m.Triangle(uint16_t(a + 1), uint16_t(a + 3), uint16_t(a + 2), mat, out);
        }
    }
}

// A cap (a crown of six panels, a bill; brim back for the catcher's) or a batting helmet (a
// fuller shell over the ears, a short brim, the flap over the ear toward the pitcher: side 0
// left, 1 right, -1 none).
void _Cap(_Model& m, uint16_t mat, bool bHelmet, bool bBrimBack, int flap = -1)
{
    const int bone = m.Node(60);
    const double grow = bHelmet ? 1.1 : 1.0;
    const double z0 = bHelmet ? 5.5 : kBandZ, hd = kBandHalfDepth * grow,
                 hw = kBandHalfWidth * grow, top = kHeadTop + (bHelmet ? 0.06 : 0.03);
    std::vector<_Model::Ring> rings;
    const int n = 4;
    for (int k = 0; k <= n; ++k)
    {
        const double a = kPi / 2 * 0.92 * k / n;
        rings.push_back({V3{kHeadX - 0.02 * k / n, 0, z0 + (top - z0) * std::sin(a)}, kFront,
                         V3{0, 1, 0}, hd * std::cos(a), hw * std::cos(a), 1.0 - double(k) / n, bone,
                         bone, 0.0, k == 1 || k == 3 ? 2 : (k == 2 ? 1 : 0)});
    }
    std::reverse(rings.begin(), rings.end());
    const V3 crown{kHeadX - 0.02, 0, top};
    m.Loft(mat, rings, m.Segs(12), MKUNIFORM_CAP_CROWN, 2.0, &crown);
    _Bill(m, mat, z0 + 0.01, hd, hw, bBrimBack ? kPi : 0.0, bHelmet ? 0.12 : 0.3, bone);
    if (bHelmet && flap >= 0)
    {
        // The ear flap: a shell down over the ear and the jaw's hinge.
        const double s = _Side(flap);
        const V3 c{kHeadX - 0.02, s * hw * 0.92, z0 - 0.08};
        const V3 out{0, s, 0};
        const V3 a = c + kUp * 0.17, b = c - kUp * 0.16;
        m.Loft(mat,
               {{c + kUp * 0.1, kFront, out, 0.15, 0.05, 0.3, bone, bone, 0.0, 0},
                {c - kUp * 0.08, kFront, out, 0.14, 0.045, 0.7, bone, bone, 0.0, 0}},
               m.Segs(8), MKUNIFORM_CAP_CROWN, 2.0, &a, &b);
    }
}

// A mask over the face: a padded frame with bars across it, open between them.
void _Mask(_Model& m, uint16_t mat)
{
    const int bone = m.Node(60);
    const V3 c{kHeadX, 0, 5.5};
    const double r = 0.4;
    auto bar = [&](V3 a, V3 b, double rad)
    {
        const V3 axis = MkRig_Unit(b - a);
        V3 e1 = MkRig_Cross(axis, kUp);
        if (MkRig_Length(e1) < 1e-6)
            e1 = MkRig_Cross(axis, kFront);
        e1 = MkRig_Unit(e1);
        const V3 e2 = MkRig_Cross(axis, e1);
        const double uv[4] = {0, 0, 1, 1};
        m.Loft(mat,
               {{a, e1, e2, rad, rad, 0.0, bone, bone, 0.0, 0},
                {b, e1, e2, rad, rad, 1.0, bone, bone, 0.0, 0}},
               4, uv);
    };
    auto arc = [&](double z, double a0, double a1, int segs)
    {
        for (int i = 0; i < segs; ++i)
        {
            const double t0 = a0 + (a1 - a0) * i / segs, t1 = a0 + (a1 - a0) * (i + 1) / segs;
            bar(c + V3{std::cos(t0) * r, std::sin(t0) * r * 0.85, z - c.z},
                c + V3{std::cos(t1) * r, std::sin(t1) * r * 0.85, z - c.z}, 0.025);
        }
    };
    const int segs = std::max(2, m.Segs(3));
    for (double z : {5.22, 5.45, 5.7})
        arc(z, -1.1, 1.1, segs);
    for (double a : {-1.1, 0.0, 1.1})
        bar(c + V3{std::cos(a) * r, std::sin(a) * r * 0.85, 5.2 - c.z},
            c + V3{std::cos(a) * r, std::sin(a) * r * 0.85, 5.74 - c.z}, 0.025);
}

// A chest protector over the front of the torso, from the collar to the belt.
void _ChestProtector(_Model& m, uint16_t mat)
{
    std::vector<_Model::Ring> rings;
    const double kZ[] = {3.75, 4.1, 4.5, 4.85, 5.05};
    for (int i = 0; i < 5; ++i)
    {
        const double z = kZ[i];
        const _Section s = _TorsoAt(z);
        rings.push_back({V3{s.dx + s.hd * 0.72, 0, z}, kFront, V3{0, 1, 0}, 0.1,
                         (i == 4 ? 0.3 : s.hw * 0.88), double(i) / 4,
                         m.Node(z < 4.0 ? 12 : (z < 4.6 ? 13 : 14)), m.Node(z < 4.0 ? 12 : 14), 0.0,
                         i == 1 || i == 3 ? 2 : 0});
    }
    const double uv[4] = {0, 0, 1, 1};
    m.Loft(mat, rings, m.Segs(10), uv, 3.0);
}

// A letter or digit patch on the back (out = -x) or the front: its corners on the torso's
// surface so that a name turns round the back with it, or (bFlat) one flat patch standing just
// off the surface, for the big digits that would warp across the curve.
void _Patch(_Model& m, uint16_t mat, double y, double z, double w, double h, bool bBack, int bone,
            const double uv[4], bool bFlat = false)
{
    // The reader's right: -y seen from behind (looking along +x), +y from the front.
    const double dir = bBack ? -1.0 : 1.0;
    const double lift = bBack ? -0.012 : 0.012;
    double flat = _TorsoX(y, z, bBack);
    for (double yy : {y - w, y + w})
        for (double zz : {z - h, z + h})
            flat = bBack ? std::min(flat, _TorsoX(yy, zz, true))
                         : std::max(flat, _TorsoX(yy, zz, false));
    auto at = [&](double yy, double zz) {
        return V3{(bFlat ? flat : _TorsoX(yy, zz, bBack)) + lift, yy, zz};
    };
    const double yl = y - dir * w, yr = y + dir * w;
    const V3 p[4] = {at(yl, z - h), at(yr, z - h), at(yl, z + h), at(yr, z + h)};
    const double u[4] = {uv[0], uv[2], uv[0], uv[2]}, v[4] = {uv[3], uv[3], uv[1], uv[1]};
    const V3 out{dir, 0, 0};
    uint16_t i[4];
    for (int k = 0; k < 4; ++k)
        i[k] = m.Vertex(p[k], out, u[k], v[k], bone, bone, 0);
    m.Triangle(i[0], i[1], i[2], mat, out);
    m.Triangle(i[1], i[3], i[2], mat, out);
}

// The glyph cell of 'A' (glyph 13 at offset (0, 0)): the accessory offsets move it.
constexpr double kGlyphUV[4] = {0.0, 0.0, 24.0 / 256, 31.0 / 256};
constexpr double kBigGlyphUV[4] = {0.0, 0.0, 42.0 / 256, 63.0 / 256};
constexpr double kLetterHeight = 0.19;
constexpr double kLetterWidth = 0.135;

// ---- pieces ----

const char* _Tex(int slot)
{
    static const char* const kNames[12] = {"skin",  "armgear",    "catchergear", "hat",
                                           "mitts", "firstmitts", "helmet",      "jersey",
                                           "pants", "namenum",    "shoes",       "hair"};
    return kNames[slot];
}
enum
{
    T_SKIN,
    T_ARMGEAR,
    T_CATCHERGEAR,
    T_HAT,
    T_MITTS,
    T_FIRSTMITTS,
    T_HELMET,
    T_JERSEY,
    T_PANTS,
    T_NAMENUM,
    T_SHOES,
    T_HAIR
};

bool _In(int p, int lo, int hi)
{
    return p >= lo && p <= hi;
}

// The arm4 piece's hand: 0 bare, 1 glove, 2 catcher's mitt, 3 batting glove, 4 first-base mitt
// (the modern, "1900" and "1950" entries of both sides' lists).
int _HandKind(int piece)
{
    if (_In(piece, 69, 78) || piece == 84 || _In(piece, 101, 110) || piece == 119)
        return 1;
    if (_In(piece, 79, 81) || _In(piece, 111, 113))
        return 2;
    if (_In(piece, 87, 89) || _In(piece, 120, 122))
        return 3;
    if (piece == 82 || piece == 85 || piece == 86 || _In(piece, 116, 118))
        return 4;
    return 0;
}

constexpr double kFullUV[4] = {0, 0, 1, 1};

// The neck, bare under the collar.
void _Neck(_Model& m, uint16_t mat)
{
    const V3 a = _Pos(14) + V3{0.01, 0, 0.1}, b = _Pos(60) + V3{0.0, 0, 0.02};
    m.Loft(mat,
           {{a, kFront, V3{0, 1, 0}, 0.19, 0.2, 0.0, m.Node(14), m.Node(59), 0.5, 0},
            {b, kFront, V3{0, 1, 0}, 0.17, 0.17, 1.0, m.Node(59), m.Node(60), 0.5, 0}},
           m.Segs(10), kFullUV);
}

// The body's own head: a plain one a little inside the head models' least shape, skin in front
// and hair behind. Far bodies draw no head model and some characters have none; near, the head
// model covers it.
void _InnerHead(_Model& m, uint16_t skin, uint16_t hair)
{
    const int bone = m.Node(MKBODY_HEAD_JOINT);
    const double h = MKBODY_HEAD_HEIGHT_CM / kCmPerFoot / 2 * 0.92,
                 w = MKBODY_HEAD_WIDTH_CM / kCmPerFoot / 2 * 0.9,
                 d = MKBODY_HEAD_DEPTH_CM / kCmPerFoot / 2 * 0.88;
    const V3 c =
        _Pos(MKBODY_HEAD_JOINT) + V3{0.03, 0, 0.42 - MKBODY_HEAD_HEIGHT_CM / kCmPerFoot / 2};
    const int rings = m.Lod() == 2 ? 6 : (m.Lod() == 1 ? 4 : 3);
    const int segs = std::max(4, m.Segs(7));
    const auto base = uint16_t(m.mesh.aVertices.size());
    for (int r = 0; r <= rings; ++r)
    {
        const double v = double(r) / rings, phi = kPi * v;
        const double jaw = v < 0.55 ? 1.0 : 1.0 - 0.25 * (v - 0.55) / 0.45;
        for (int sg = 0; sg <= segs; ++sg)
        {
            const double a = 2 * kPi * sg / segs;
            const V3 n{std::cos(a) * std::sin(phi), std::sin(a) * std::sin(phi), std::cos(phi)};
            m.Vertex(c + V3{n.x * d, n.y * w * jaw, n.z * h}, n, 0.5, 0.5, bone, bone, 0);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int sg = 0; sg < segs; ++sg)
        {
            const auto i0 = uint16_t(base + r * (segs + 1) + sg);
            const auto i1 = uint16_t(i0 + 1), i2 = uint16_t(i0 + segs + 1), i3 = uint16_t(i2 + 1);
            const double phi = kPi * (r + 0.5) / rings, a = 2 * kPi * (sg + 0.5) / segs;
            const V3 out{std::cos(a) * std::sin(phi), std::sin(a) * std::sin(phi), std::cos(phi)};
            // Hair over the crown and down the back to the nape.
            const bool bHair =
                (r + 0.5) / rings < 0.4 || (out.x < -0.3 && (r + 0.5) / rings < 0.65);
            const uint16_t mat = bHair ? hair : skin;
            if (r > 0)
                m.Triangle(i0, i1, i2, mat, out);
            if (r + 1 < rings)
                m.Triangle(i1, i3, i2, mat, out);
        }
}

// Builds piece p's shapes on a body model.
void _BodyPiece(_Model& m, int p, bool bHands)
{
    const bool bLeftArm = _In(p, 58, 89), bRightArm = _In(p, 90, 122);
    if (p == 0)
    {
        const uint16_t mat = m.Material(p, _Tex(T_SKIN));
        _Neck(m, mat);
        // Near players draw their head model over it; the umpire's model is drawn at every
        // distance and keeps it.
        if (m.Lod() < 2 || m.iSegments != MKBODY_DETAIL_D00.iSegments)
            _InnerHead(m, mat, m.Material(p, _Tex(T_HAIR)));
        for (int s : {L, R})
            _Arm(m, mat, s, 0.35, 1.96, 0.0, kFullUV);
        return;
    }
    if (p == 1)  // the umpire's suit on a player model: the torso
    {
        _Torso(m, m.Material(p, "umpsuit"));
        return;
    }
    if (p == 7 || p == 127 || _In(p, 123, 126))
    {
        const bool bHelmet = p == 124 || p == 125 || p == 127;
        _Cap(m, m.Material(p, p == 7 ? "umpgear" : _Tex(bHelmet ? T_HELMET : T_HAT), bHelmet),
             bHelmet, p == 126, p == 124 ? L : (p == 125 ? R : -1));
        return;
    }
    if (p == 8)
    {
        const uint16_t mat = m.Material(p, "umpgear");
        _ChestProtector(m, mat);
        _Mask(m, mat);
        return;
    }
    if (p == 2 || _In(p, 3, 6) || p == 158)
    {
        _Torso(m, m.Material(p, _Tex(T_JERSEY)));
        if (p == 158 || p == 6)
            _ChestProtector(m, m.Material(p, _Tex(T_CATCHERGEAR)));
        return;
    }
    if (_In(p, 9, 13))
    {
        _Pants(m, m.Material(p, _Tex(T_PANTS)));
        return;
    }
    if (_In(p, 14, 33))
    {
        _Leg(m, m.Material(p, _Tex(T_PANTS)), p <= 23 ? L : R, 1.2, 1.97, 0.012,
             MKUNIFORM_PANTS_SOCK);
        return;
    }
    if (p == 34 || p == 35 || p == 204 || p == 161)
    {
        const uint16_t mat = m.Material(p, _Tex(T_CATCHERGEAR));
        for (int s : {L, R})
            if ((p == 34 && s == L) || (p == 35 && s == R) || p == 204 || p == 161)
                _Leg(m, mat, s, 0.85, 1.9, 0.08, kFullUV);
        return;
    }
    if (_In(p, 36, 41) || _In(p, 43, 57))
    {
        _Shoe(m, m.Material(p, _Tex(T_SHOES)), p <= 47 ? L : R);
        return;
    }
    if (p == 42)
        return;  // the bat is its own model
    if (bLeftArm || bRightArm)
    {
        const int side = bLeftArm ? L : R;
        const int k = p - (bLeftArm ? 58 : 90);
        if (k == 0)  // arm1: the sleeve
            _Arm(m, m.Material(p, _Tex(T_JERSEY)), side, 0.0, 0.55, 0.035, MKUNIFORM_JERSEY_SLEEVE);
        else if (k <= 2)  // arm1: elbow supporter, undershirt
            _Arm(m, m.Material(p, _Tex(T_ARMGEAR)), side, k == 1 ? 0.8 : 0.0, k == 1 ? 1.2 : 1.05,
                 0.02, kFullUV);
        else if (k <= 4)  // arm2: forearm sleeves
            _Arm(m, m.Material(p, _Tex(T_ARMGEAR)), side, 1.0, 1.9, 0.015, kFullUV);
        else if (k <= 9)  // arm3: wrist bands
            _Arm(m, m.Material(p, _Tex(T_ARMGEAR)), side, 1.75, 1.98, 0.025, kFullUV);
        else if (bHands)
        {
            const int kind = _HandKind(p);
            const int slot = kind == 0   ? T_SKIN
                             : kind == 3 ? T_ARMGEAR
                             : kind == 4 ? T_FIRSTMITTS
                                         : T_MITTS;
            const uint16_t mat = m.Material(p, _Tex(slot));
            if (kind == 1 || kind == 2 || kind == 4)
                _Mitt(m, mat, side, kind);
            else
                _Hand(m, mat, side, false);
        }
        return;
    }
    if (_In(p, 128, 130))
    {
        _Mask(m, m.Material(p, _Tex(T_CATCHERGEAR)));
        return;
    }
    if (_In(p, 131, 139) || _In(p, 155, 157) || p == 160)
    {
        // A collar round the neck's base in the piping.
        const uint16_t mat = m.Material(p, _Tex(p == 160 ? T_ARMGEAR : T_JERSEY));
        const V3 a = _Pos(14) + V3{0.01, 0, 0.12}, b = _Pos(14) + V3{0.02, 0, 0.2};
        m.Loft(mat,
               {{a, kFront, V3{0, 1, 0}, 0.22, 0.24, 0.0, m.Node(14), m.Node(14), 0.0, 0},
                {b, kFront, V3{0, 1, 0}, 0.2, 0.21, 1.0, m.Node(14), m.Node(59), 0.3, 0}},
               m.Segs(12), p == 160 ? kFullUV : MKUNIFORM_JERSEY_PIPING);
        return;
    }
    if (_In(p, 140, 154))
    {
        // The plate for a name of n letters (entries 0 to 14 of the back list, by length): cloth
        // strips laid over the back behind the letters.
        static const int kBack[15] = {147, 140, 148, 141, 149, 142, 150, 143,
                                      151, 144, 152, 145, 153, 146, 154};
        int n = 0;
        while (kBack[n] != p)
            ++n;
        const double uv[4] = {0.3, 0.5, 0.32, 0.52};
        const double half = std::max(1, n) * kLetterWidth / 2 + 0.06;
        const int strips = std::max(1, std::min(5, int(std::ceil(half / 0.15))));
        const double z = _Pos(14).z - 0.22;
        const uint16_t mat = m.Material(p, _Tex(T_JERSEY));
        for (int i = 0; i < strips; ++i)
        {
            const double y = -half + half * (2 * i + 1) / strips;
            _Patch(m, mat, y, z, half / strips, kLetterHeight / 2 + 0.03, true, m.Node(14), uv);
        }
        return;
    }
    if (p == 159)
    {
        const uint16_t mat = m.Material(p, _Tex(T_PANTS));
        const int pelvis = m.Node(1);
        m.Loft(
            mat,
            {{V3{-0.01, 0, 3.66}, kFront, V3{0, 1, 0}, 0.34, 0.515, 0.0, pelvis, pelvis, 0.0, 0},
             {V3{-0.01, 0, 3.76}, kFront, V3{0, 1, 0}, 0.335, 0.505, 1.0, pelvis, pelvis, 0.0, 0}},
            m.Segs(14), MKUNIFORM_PANTS_BELT, 2.4);
        return;
    }
    if (_In(p, 162, 188))
    {
        // Letter positions: 13 odd ones centred on the spine, 14 even ones between them.
        const bool bOdd = p <= 174;
        const int i = bOdd ? p - 162 : p - 175;
        const double y = bOdd ? (6 - i) * kLetterWidth : (6.5 - i) * kLetterWidth;
        _Patch(m, m.Material(p, _Tex(T_NAMENUM)), y, _Pos(14).z - 0.22, kLetterWidth / 2,
               kLetterHeight / 2, true, m.Node(14), kGlyphUV);
        return;
    }
    if (_In(p, 189, 203))
    {
        // Number places {ones of two digits, single digit, tens}: the big one on the back, small
        // ones on the chest (top right), the pants' front (bottom right, bottom left) and the
        // left sleeve.
        static const int kSlots[5][3] = {
            {189, 194, 199}, {191, 196, 201}, {192, 202, 197}, {193, 198, 203}, {200, 195, 190}};
        int place = 0, slot = 0;
        for (int a = 0; a < 5; ++a)
            for (int b = 0; b < 3; ++b)
                if (kSlots[a][b] == p)
                {
                    place = a;
                    slot = b;
                }
        const double dy = slot == 0 ? -1.0 : (slot == 2 ? 1.0 : 0.0);  // reader's right, left
        const uint16_t mat = m.Material(p, _Tex(T_NAMENUM));
        if (place == 0)
        {
            _Patch(m, mat, dy * 0.24, _Pos(13).z - 0.02, 0.12, 0.19, true, m.Node(13), kBigGlyphUV,
                   true);
        }
        else if (place == 4)
        {
            const V3 c = _Pos(16) + V3{0.02, 0.05 + _ArmRadius(0.3) + 0.035 + 0.012, -0.3};
            m.Quad(mat, c + V3{-0.1 * dy, 0, 0}, V3{-0.05, 0, 0}, V3{0, 0, 0.06}, V3{0, 1, 0},
                   m.Node(16), kGlyphUV);
        }
        else if (place == 1)
        {
            // Under the chest's lettering, on the reader's left.
            _Patch(m, mat, 0.26 - dy * 0.07, _Pos(14).z - 0.62, 0.035, 0.05, false, m.Node(13),
                   kGlyphUV);
        }
        else
        {
            // On the trousers' front, over the thigh.
            const double y = place == 2 ? -0.3 : 0.3;
            const V3 c{0.37, y - dy * 0.07, 3.38};
            m.Quad(mat, c, V3{0, 0.035, 0}, V3{0, 0, 0.05}, kFront, m.Node(1), kGlyphUV);
        }
        return;
    }
}

// The shadow silhouette: coarse tubes over the whole body.
void _Shadow(_Model& m)
{
    // The same silhouette at every level of detail.
    const int segments = m.iSegments, rings = m.iRings;
    m.iSegments = 10;
    m.iRings = 4;
    const uint16_t mat = m.Material(0, _Tex(T_SKIN), false, true);
    const int segs = 6;
    auto tube = [&](V3 a, V3 b, double r, int joint)
    {
        m.Tube(mat, a, b, r, r, m.Node(joint), m.Node(joint), m.Node(joint), {0, 1, 0}, 1.0,
               nullptr, segs, 2);
    };
    tube(_Pos(1) + V3{0, 0, -0.3}, _Pos(14), 0.4, 13);
    tube(_Pos(14), _Pos(60) + V3{0, 0, 0.4}, 0.19 * 1.6, 59);
    for (int s : {L, R})
    {
        tube(_Pos(_J(s, 2)), _Pos(_J(s, 3)), 0.27, _J(s, 2));
        tube(_Pos(_J(s, 3)), _Pos(_J(s, 4)), 0.19, _J(s, 3));
        tube(_Pos(_J(s, 16)), _Pos(_J(s, 18)), 0.17, _J(s, 16));
        tube(_Pos(_J(s, 18)), _Pos(_J(s, 20)) + _Axis(_J(s, 20), 1) * 0.4, 0.14, _J(s, 18));
    }
    m.iSegments = segments;
    m.iRings = rings;
}

// ---- clumps ----

std::vector<MkAssets_tHAnimNode> _HAnimNodes(const std::vector<int>& parents)
{
    std::vector<MkAssets_tHAnimNode> nodes;
    const int n = int(parents.size());
    for (int i = 0; i < n; ++i)
    {
        const bool bLeaf = i + 1 >= n || parents[size_t(i + 1)] != i;
        bool bSibling = false;
        for (int k = i + 1; k < n; ++k)
            if (parents[size_t(k)] == parents[size_t(i)])
                bSibling = true;
        nodes.push_back({i, i, (bLeaf ? 1 : 0) | (bSibling && i > 0 ? 2 : 0)});
    }
    return nodes;
}

std::vector<uint8_t> _Clump(_Model& m, const std::vector<_M>& nodeWorld,
                            const std::vector<int>& parents, uint32_t uID)
{
    m.mesh.uID = uID;
    if (m.mesh.aVertices.size() > 65535)
        return {};
    MkSkin_tBlob blob;
    if (!MkSkin_Export(m.mesh, &blob))
        return {};
    // Submeshes of the silhouette's material belong to the shadow model.
    for (MkSkin_tSubmesh& sm : blob.aSubmeshes)
        if (m.abShadow[sm.uMatIndex])
            sm.uShadowFlag = 1;
    std::vector<MkSkin_tMatrix> inverse;
    for (const _M& w : nodeWorld)
        inverse.push_back(_Write(_Inverse(w)));

    MkAssets_tGeometry g;
    g.uFormat = 0x02 | 0x04 | 0x10;  // positions, texture coordinates, normals
    g.iNumVertices = int32_t(m.mesh.aVertices.size());
    MkAssets_tMorphTarget& mt = g.aMorphTargets[0];
    std::vector<float> uv;
    double top = 0;
    for (const MkSkin_tVertex& v : m.mesh.aVertices)
    {
        mt.afPositions.insert(mt.afPositions.end(), v.afPos, v.afPos + 3);
        mt.afNormals.insert(mt.afNormals.end(), v.afNormal, v.afNormal + 3);
        uv.insert(uv.end(), v.afUV, v.afUV + 2);
        top = std::max(top, double(v.afPos[1]));
    }
    g.aTexCoords.push_back(uv);
    for (const MkSkin_tTriangle& t : m.mesh.aTriangles)
        g.aTriangles.push_back({{t.auVert[0], t.auVert[1], t.auVert[2]}, t.uMatIndex});
    mt.afSphere[1] = float(top / 2);
    mt.afSphere[3] = float(top / 2 + 30);
    g.aMaterials = m.aMaterials;
    g.ext.push_back({MkSkin_kPluginID, MkSkin_GeometryPayload(MkSkin_SkinOf(m.mesh, inverse))});
    g.ext.push_back({MkSkin_kBlobPluginID, MkSkin_Blob(blob)});

    MkAssets_tClump c;
    const std::vector<MkAssets_tHAnimNode> nodes = _HAnimNodes(parents);
    for (size_t i = 0; i < nodeWorld.size(); ++i)
    {
        MkAssets_tFrame f;
        f.iParent = parents[i];
        const _M local = parents[i] < 0
                             ? nodeWorld[i]
                             : _Mul(nodeWorld[i], _Inverse(nodeWorld[size_t(parents[i])]));
        const V3* rows = local.r;
        float* dst[4] = {f.afRight, f.afUp, f.afAt, f.afPos};
        for (int k = 0; k < 4; ++k)
        {
            dst[k][0] = float(rows[k].x);
            dst[k][1] = float(rows[k].y);
            dst[k][2] = float(rows[k].z);
        }
        f.ext.push_back(
            {kHAnimPlugin, MkAssets_HAnimPayload(
                               int32_t(i), i == 0 ? nodes : std::vector<MkAssets_tHAnimNode>{})});
        c.aFrames.push_back(f);
    }
    c.aGeometries.push_back(std::move(g));
    MkAssets_tAtomic a;
    a.iFrame = 0;
    c.aAtomics.push_back(a);
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    return w.aBytes;
}

// Nodes of a model from its joint map: world matrices (joint rest, or identity for codes
// without a joint) and parents (the nearest earlier node that is an ancestor joint).
void _Nodes(const std::vector<int32_t>& map, std::vector<_M>* pWorld, std::vector<int>* pParents)
{
    const _M identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
    for (size_t i = 0; i < map.size(); ++i)
    {
        pWorld->push_back(map[i] >= 0 ? _JointToKit(map[i]) : identity);
        int parent = i == 0 ? -1 : 0;
        if (map[i] > 0)
            for (int j = PlayerSkeleton_as8Parent[map[i]]; j >= 0 && parent <= 0;
                 j = PlayerSkeleton_as8Parent[j])
                for (size_t k = 0; k < i; ++k)
                    if (map[k] == j)
                        parent = int(k);
        if (i == 1)
            parent = 0;
        pParents->push_back(parent);
    }
}

void _FaceHead(_Model& m, uint16_t mat, const std::string& sStem);

_Model _Body(MkBody_eModel model)
{
    _Model m;
    m.aNodeJoint.assign(MkBody_aBodyJointMap.begin(), MkBody_aBodyJointMap.end());
    const MkBody_tDetail& detail = model == MKBODY_PLAYER_D00   ? MKBODY_DETAIL_D00
                                   : model == MKBODY_PLAYER_D05 ? MKBODY_DETAIL_D05
                                   : model == MKBODY_PLAYER_D07 ? MKBODY_DETAIL_D07
                                                                : MKBODY_DETAIL_UMPIRE;
    m.iSegments = detail.iSegments;
    m.iRings = detail.iRings;
    if (model == MKBODY_UMPIRE)
    {
        // The umpire has no head model: his own head wears a face of the game's set, his neck
        // and hands its middle shade.
        const uint16_t skin = m.Material(0, "umpskin");
        _Neck(m, skin);
        _FaceHead(m, m.Material(0, MKBODY_UMPIRE_FACE), MKBODY_UMPIRE_FACE);
        // A dark suit a little fuller than a uniform, the coat's sleeves to the wrist.
        const uint16_t suit = m.Material(1, "umpsuit");
        _Torso(m, suit, 1.05);
        _Pants(m, suit, 1.04);
        for (int s : {L, R})
        {
            _Arm(m, suit, s, 0.0, 1.85, 0.04, kFullUV);
            _Leg(m, suit, s, 1.2, 1.97, 0.03, kFullUV);
            _Shoe(m, m.Material(8, "umpgear"), s);
            _Hand(m, skin, s, false);
        }
        const uint16_t gear = m.Material(8, "umpgear");
        _ChestProtector(m, gear);
        _Mask(m, gear);
        _Cap(m, m.Material(7, "umpgear"), false, false);
    }
    else
    {
        for (int p = 0; p < MKBODY_PIECES; ++p)
            _BodyPiece(m, p, true);
        _Shadow(m);
    }
    return m;
}

std::vector<uint8_t> _BodyClump(MkBody_eModel model)
{
    _Model m = _Body(model);
    std::vector<_M> world;
    std::vector<int> parents;
    _Nodes(m.aNodeJoint, &world, &parents);
    return _Clump(m, world, parents, MKBODY_BLOB_ID + uint32_t(model));
}

_Model _HandModel(int side)
{
    _Model m;
    m.iSegments = MKBODY_DETAIL_HAND.iSegments;
    m.iRings = MKBODY_DETAIL_HAND.iRings;
    for (int k = 0; k < 18; ++k)
        m.aNodeJoint.push_back(side == L ? 19 + k : 41 + k);
    const int first = side == L ? 68 : 100;
    const int last = side == L ? 89 : 122;
    for (int p = first; p <= last; ++p)
    {
        const int kind = _HandKind(p);
        const int slot = kind == 0   ? T_SKIN
                         : kind == 3 ? T_ARMGEAR
                         : kind == 4 ? T_FIRSTMITTS
                                     : T_MITTS;
        const uint16_t mat = m.Material(p, _Tex(slot));
        if (kind == 1 || kind == 2 || kind == 4)
            _Mitt(m, mat, side, kind);
        else
            _Hand(m, mat, side, true);
    }
    return m;
}

std::vector<uint8_t> _HandClump(int side)
{
    _Model m = _HandModel(side);
    std::vector<_M> world;
    std::vector<int> parents;
    _Nodes(m.aNodeJoint, &world, &parents);
    return _Clump(m, world, parents,
                  MKBODY_BLOB_ID + uint32_t(side == L ? MKBODY_LEFTHAND : MKBODY_RIGHTHAND));
}

// The bat along its node's y axis from the knob: a lathe of the bat's profile.
_Model _BatModel()
{
    _Model m;
    m.aNodeJoint = {-1, -2, 1, -4};
    m.iSegments = 12;
    const double in = 2.54;  // centimetres
    // Profile (inches along, diameter): knob, handle, taper, barrel, end.
    const double profile[][2] = {{0.0, 1.3},
                                 {0.5, 1.3},
                                 {0.7, 0.9},
                                 {12.0, 0.95},
                                 {20.0, 1.6},
                                 {26.0, 2.5},
                                 {33.6, MKBODY_BAT_BARREL_IN},
                                 {MKBODY_BAT_LENGTH_IN, 2.0}};
    const uint16_t mat = m.Material(42, "bat");
    const int n = int(sizeof profile / sizeof profile[0]);
    for (int k = 0; k + 1 < n; ++k)
    {
        // Kit y up the bat: game z is kit y, so the tube runs up game z (centimetres / 30.48).
        const V3 a{0, 0, profile[k][0] * in / kCmPerFoot},
            b{0, 0, profile[k + 1][0] * in / kCmPerFoot};
        // One colour band of the texture's ten: u inside 0 to 0.1.
        const double uv[4] = {0.02, double(k) / n, 0.08, double(k + 1) / n};
        m.Tube(mat, a, b, profile[k][1] * in / 2 / kCmPerFoot,
               profile[k + 1][1] * in / 2 / kCmPerFoot, 2, 2, 2, {0, 1, 0}, 1.0, uv, 0, 1);
    }
    return m;
}

std::vector<uint8_t> _BatClump()
{
    _Model m = _BatModel();
    const _M identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
    return _Clump(m, {identity, identity, identity, identity}, {-1, 0, 1, 0},
                  MKBODY_BLOB_ID + MKBODY_BAT);
}

// A head: an ellipsoid about joint 60 with the face texture wrapped round its front, on the
// bodies' 32 nodes so that it is drawn on a body's skeleton; every vertex on the head node. Its
// shape (breadth, jaw, depth) is the face's; a nose and ears stand out of it.
// A head in the face texture's wrap, shaped by the looks drawn from the stem.
void _FaceHead(_Model& m, uint16_t mat, const std::string& sStem)
{
    const int bone = m.Node(MKBODY_HEAD_JOINT);
    const MkRes_tFace face = MkRes_FaceOf(sStem, 'W');
    const double h = MKBODY_HEAD_HEIGHT_CM / kCmPerFoot / 2,
                 w = MKBODY_HEAD_WIDTH_CM / kCmPerFoot / 2 * face.fWidth,
                 d = MKBODY_HEAD_DEPTH_CM / kCmPerFoot / 2 * face.fDepth;
    // The crown just under the cap's top, the chin over the neck.
    const V3 c = _Pos(MKBODY_HEAD_JOINT) + V3{0.03, 0, 0.42 - h};
    constexpr int kRings = 9, kSegs = 14;
    const auto base = uint16_t(m.mesh.aVertices.size());
    for (int r = 0; r <= kRings; ++r)
    {
        const double v = double(r) / kRings;
        const double phi = kPi * v;  // 0 at the crown
        // The jaw narrows below the cheekbones.
        const double jaw = v < 0.55 ? 1.0 : 1.0 - (1.0 - face.fJaw) * (v - 0.55) / 0.45;
        for (int s = 0; s <= kSegs; ++s)
        {
            const double ang = 2 * kPi * s / kSegs;  // pi straight ahead (+x)
            const double cx = -std::cos(ang) * std::sin(phi), cy = std::sin(ang) * std::sin(phi),
                         cz = std::cos(phi);
            // The face spans the front three quarters of the way round.
            const double u = std::clamp(0.5 + (ang - kPi) / (2 * kPi) * 1.5, 0.0, 1.0);
            V3 p{cx * d, cy * w * jaw, cz * h};
            // The nose down the middle of the face, the ears at the sides.
            const double off = std::abs(ang - kPi);
            if (off < 0.2 && v > 0.5 && v < 0.68)
                p = p + V3{0.05 * (1 - off / 0.2), 0, 0};
            if (std::abs(off - kPi / 2) < 0.25 && v > 0.48 && v < 0.64)
                p = p + V3{-0.01, cy > 0 ? 0.035 : -0.035, 0};
            m.Vertex(c + p, V3{cx / d, cy / w, cz / h}, u, v, bone, bone, 0);
        }
    }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegs; ++s)
        {
            const auto i0 = uint16_t(base + r * (kSegs + 1) + s);
            const auto i1 = uint16_t(i0 + 1), i2 = uint16_t(i0 + kSegs + 1), i3 = uint16_t(i2 + 1);
            const double phi = kPi * (r + 0.5) / kRings, ang = 2 * kPi * (s + 0.5) / kSegs;
            const V3 out{-std::cos(ang) * std::sin(phi), std::sin(ang) * std::sin(phi),
                         std::cos(phi)};
            // The crown's and the chin's rings are points: one triangle each there.
            if (r > 0)
                m.Triangle(i0, i1, i2, mat, out);
            if (r + 1 < kRings)
                m.Triangle(i1, i3, i2, mat, out);
        }
}

_Model _HeadModel(const std::string& sStem)
{
    _Model m;
    m.aNodeJoint.assign(MkBody_aBodyJointMap.begin(), MkBody_aBodyJointMap.end());
    _FaceHead(m, m.Material(0, sStem), sStem);
    return m;
}

// ---- textures ----

// Glyphs of a 3 x 5 pixel font for digits and capitals ('#' set).
const char* _Glyph(char c)
{
    static const char* const kDigits[10] = {"###"
                                            "# #"
                                            "# #"
                                            "# #"
                                            "###",
                                            " # "
                                            "## "
                                            " # "
                                            " # "
                                            "###",
                                            "###"
                                            "  #"
                                            "###"
                                            "#  "
                                            "###",
                                            "###"
                                            "  #"
                                            " ##"
                                            "  #"
                                            "###",
                                            "# #"
                                            "# #"
                                            "###"
                                            "  #"
                                            "  #",
                                            "###"
                                            "#  "
                                            "###"
                                            "  #"
                                            "###",
                                            "###"
                                            "#  "
                                            "###"
                                            "# #"
                                            "###",
                                            "###"
                                            "  #"
                                            "  #"
                                            " # "
                                            " # ",
                                            "###"
                                            "# #"
                                            "###"
                                            "# #"
                                            "###",
                                            "###"
                                            "# #"
                                            "###"
                                            "  #"
                                            "###"};
    static const char* const kAZ[26] = {
        " # # ##### ## #", "## # ### # ### ", " ###  #  #   ##", "## # ## ## ### ",
        "####  ####  ###", "####  ## #  #  ", " ###  # ## # ##", "# ## ##### ## #",
        "### #  #  # ###", "  #  #  ## # # ", "# ## ### # ## #", "#  #  #  #  ###",
        "# ######## ## #", "## # ## ## ## #", " # # ## ## # # ", "## # ### #  #  ",
        " # # ## ## #  #", "## # ### # ## #", " ###   #   ### ", "### #  #  #  # ",
        "# ## ## ## ####", "# ## ## ## # # ", "# ## ## ##### #", "# ## # # # ## #",
        "# ## # #  #  # ", "###  # # #  ###"};
    if (c >= '0' && c <= '9')
        return kDigits[c - '0'];
    if (c >= 'A' && c <= 'Z')
        return kAZ[c - 'A'];
    return nullptr;
}

// The accessory offsets of the glyphs (u, v in 1/255 steps of the unit square).
constexpr int kGlyphOffsets[57][2] = {
    {224, 223}, {24, 223},  {49, 223},  {24, 159}, {49, 159},  {74, 159},  {99, 159},  {0, 191},
    {24, 191},  {49, 191},  {74, 191},  {99, 191}, {0, 223},   {0, 0},     {24, 0},    {49, 0},
    {74, 0},    {99, 0},    {0, 31},    {24, 31},  {49, 31},   {74, 31},   {99, 31},   {0, 63},
    {24, 63},   {49, 63},   {74, 63},   {99, 63},  {0, 95},    {24, 95},   {49, 95},   {74, 95},
    {99, 95},   {0, 127},   {24, 127},  {49, 127}, {74, 127},  {99, 127},  {0, 159},   {174, 191},
    {199, 191}, {174, 223}, {199, 223}, {74, 223}, {224, 223}, {99, 223},  {224, 191}, {127, 0},
    {169, 0},   {211, 0},   {127, 63},  {169, 63}, {211, 63},  {127, 127}, {169, 127}, {211, 127},
    {127, 191}};

MkAssets_tNativeTexture _NameNum(const std::string& sName, uint32_t uInk, uint32_t uGround)
{
    constexpr int kSize = 128;
    MkAssets_tNativeTexture t = MkRes_PlainTexture(sName, kSize, kSize, uGround);
    auto put = [&](int x, int y, uint32_t rgb)
    {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize)
            return;
        uint8_t* p = &t.aPixels[size_t(4 * (y * kSize + x))];
        p[0] = uint8_t(rgb);
        p[1] = uint8_t(rgb >> 8);
        p[2] = uint8_t(rgb >> 16);
    };
    for (size_t i = 0; i < t.aPixels.size(); i += 4)
    {
        t.aPixels[i] = uint8_t(uGround);
        t.aPixels[i + 1] = uint8_t(uGround >> 8);
        t.aPixels[i + 2] = uint8_t(uGround >> 16);
    }
    // Glyph code of each cell: 3 to 12 digits, 13 to 38 capitals, 47 to 56 the big digits.
    for (int g = 3; g <= 56; ++g)
    {
        char c = 0;
        if (g <= 12)
            c = char('0' + g - 3);
        else if (g <= 38)
            c = char('A' + g - 13);
        else if (g >= 47)
            c = char('0' + g - 47);
        const char* glyph = _Glyph(c);
        if (glyph == nullptr)
            continue;
        const bool bBig = g >= 47;
        const double cellW = (bBig ? 42.0 : 24.0) * kSize / 256,
                     cellH = (bBig ? 63.0 : 31.0) * kSize / 256;
        const double x0 = kGlyphOffsets[g][0] * kSize / 255.0,
                     y0 = kGlyphOffsets[g][1] * kSize / 255.0;
        for (int y = 0; y < int(cellH); ++y)
            for (int x = 0; x < int(cellW); ++x)
            {
                const int gx = int((x - cellW * 0.15) / (cellW * 0.7) * 3);
                const int gy = int((y - cellH * 0.1) / (cellH * 0.8) * 5);
                const bool on = gx >= 0 && gx < 3 && gy >= 0 && gy < 5 && glyph[gy * 3 + gx] == '#';
                put(int(x0) + x, int(y0) + y, on ? uInk : uGround);
            }
    }
    return t;
}

MkAssets_tNativeTexture _Bat()
{
    MkAssets_tNativeTexture t = MkRes_PlainTexture("bat", 64, 8, 0);
    static const uint32_t kColours[MKBODY_BAT_COLOURS] = {0x5A8CC8, 0x203050, 0x101010, 0x3C64A0,
                                                          0x80B0D8, 0x284870, 0x1E3C78, 0x6090B0,
                                                          0x404040, 0x90C0E0};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const uint32_t c =
                kColours[std::min(MKBODY_BAT_COLOURS - 1, x * MKBODY_BAT_COLOURS / 64)];
            uint8_t* p = &t.aPixels[size_t(4 * (y * 64 + x))];
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c >> 16);
        }
    return t;
}

}  // namespace

const std::array<int32_t, 32> MkBody_aBodyJointMap = {-1, -2, 1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                      10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                      36, 37, 38, 39, 40, 41, 42, 58, 59, 60};

std::array<std::array<float, 16>, 61> MkBody_RestJoints()
{
    std::array<std::array<float, 16>, 61> out{};
    for (int j = 0; j < 61; ++j)
    {
        const V3 rows[4] = {_Axis(j, 0), _Axis(j, 1), _Axis(j, 2), _Pos(j)};
        for (int r = 0; r < 4; ++r)
        {
            out[size_t(j)][size_t(4 * r)] = float(rows[r].x);
            out[size_t(j)][size_t(4 * r + 1)] = float(rows[r].y);
            out[size_t(j)][size_t(4 * r + 2)] = float(rows[r].z);
            out[size_t(j)][size_t(4 * r + 3)] = r == 3 ? 1.0f : 0.0f;
        }
    }
    return out;
}

std::vector<uint8_t> MkBody_Model(MkBody_eModel model)
{
    switch (model)
    {
    case MKBODY_LEFTHAND: return _HandClump(L);
    case MKBODY_RIGHTHAND: return _HandClump(R);
    case MKBODY_BAT: return _BatClump();
    default: return _BodyClump(model);
    }
}

std::vector<uint8_t> MkBody_HeadModel(const std::string& sStem)
{
    _Model m = _HeadModel(sStem);
    std::vector<_M> world;
    std::vector<int> parents;
    _Nodes(m.aNodeJoint, &world, &parents);
    return _Clump(m, world, parents, MKBODY_BLOB_ID + MKBODY_MODEL_COUNT);
}

MkBody_tStats MkBody_Stats(MkBody_eModel model)
{
    _Model m = model == MKBODY_LEFTHAND    ? _HandModel(L)
               : model == MKBODY_RIGHTHAND ? _HandModel(R)
               : model == MKBODY_BAT       ? _BatModel()
                                           : _Body(model);
    MkBody_tStats s;
    for (const MkSkin_tTriangle& t : m.mesh.aTriangles)
    {
        ++s.iTriangles;
        if (m.abShadow[t.uMatIndex])
        {
            ++s.iShadowTriangles;
            continue;
        }
        for (const auto& [key, index] : m.materialOf)
            if (index == t.uMatIndex && key.first >= 0)
                ++s.aiPieceTriangles[size_t(key.first)];
    }
    return s;
}

std::vector<int> MkBody_FielderPieces()
{
    // Piece 0; torso[0], legs[0], socks[0] both sides, shoes[0], neck[2], arm1[0], arm2[0],
    // glove arm4[1], throw arm4[0], cap; the back plate of five letters and its letters; the
    // big number 23; belt and undershirt collar (159, 160).
    return {0,   2,   9,   14,  24,  38,  52,  139, 58,  90,  61,  93, 69,
            100, 123, 142, 166, 167, 168, 169, 170, 189, 199, 159, 160};
}

std::vector<std::vector<uint8_t>> MkBody_SystemTextureUnits()
{
    // The generic slots: a neutral home uniform in dark trim without lettering, painted as the
    // clubs' are so that the shapes' regions read the same on either.
    const MkUniform_tColours generic = {0xE0E0E0, 0x502010};
    const std::pair<const char*, uint32_t> kSlots[] = {
        {"skin", 0x6890C0},   {"armgear", 0x303030}, {"catchergear", 0x403020},
        {"hat", 0x502010},    {"mitts", 0x2050A0},   {"firstmitts", 0x204080},
        {"helmet", 0x502010}, {"jersey", 0xE0E0E0},  {"pants", 0xD0D0D0},
        {"shoes", 0x181818},  {"hair", 0x203040}};
    std::vector<std::vector<uint8_t>> units;
    for (const auto& [name, rgb] : kSlots)
    {
        const std::string sWord = name;
        const bool bPainted = sWord != "skin" && sWord != "hair" && sWord != "armgear";
        units.push_back(MkRes_TextureUnit(MkUniform_SlotTexture(
            sWord, sWord, bPainted ? generic : MkUniform_tColours{rgb, rgb}, "")));
    }
    units.push_back(MkRes_TextureUnit(_NameNum("namenum", 0xF0F0F0, 0x202020)));
    units.push_back(MkRes_TextureUnit(_Bat()));
    return units;
}

std::vector<std::vector<uint8_t>> MkBody_GameTextureUnits()
{
    return {MkRes_TextureUnit(MkRes_PlainTexture("umpsuit", 32, 32, 0x302018)),
            MkRes_TextureUnit(MkRes_PlainTexture("umpgear", 32, 32, 0x181818)),
            MkRes_TextureUnit(MkRes_PlainTexture("umpskin", 32, 32, 0x4E76A0)),
            MkRes_TextureUnit(MkRes_FaceTexture(MKBODY_UMPIRE_FACE, 'L'))};
}

MkAssets_tNativeTexture MkBody_NameNumTexture(const std::string& sName, uint32_t uInk,
                                              uint32_t uGround)
{
    return _NameNum(sName, uInk, uGround);
}

const char* MkBody_Glyph(char c)
{
    return _Glyph(c);
}
