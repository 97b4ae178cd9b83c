#include "tools/mkdisc/resources/Bodies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "tools/mkdisc/anim/MotionRig.h"
#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/SkinWriter.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{

constexpr double kCmPerFoot = 30.48;
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kHAnimPlugin = 0x11E;
constexpr uint32_t kMatFXPlugin = 0x120;
constexpr uint32_t kMatFXEnvMap = 2;

// Shape sizes, feet.
constexpr double kTorsoHalfWidth = 0.5;  // chest to the side
constexpr double kTorsoHalfDepth = 0.34;
constexpr double kWaistHalfWidth = 0.46;
constexpr double kWaistHalfDepth = 0.32;
constexpr double kThighRadius = 0.27;
constexpr double kShinRadius = 0.19;
constexpr double kUpperArmRadius = 0.17;
constexpr double kForearmRadius = 0.14;
constexpr double kNeckRadius = 0.19;
constexpr double kHandRadius = 0.14;
constexpr double kShoeLength = 1.02;
constexpr double kShoeHalfWidth = 0.17;
constexpr double kCapRadius = 0.37;
constexpr double kLetterHeight = 0.22;
constexpr double kLetterWidth = 0.17;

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

void _Limb(_Model& m, uint16_t mat, int side, int from, int to, double ra, double rb, double t0,
           double t1, int rings = 0)
{
    const int a = _J(side, from), b = _J(side, to);
    const V3 pa = _Pos(a), pb = _Pos(b);
    const int bone = m.Node(a);
    const int parent = m.Node(PlayerSkeleton_as8Parent[a]);
    m.Tube(mat, pa + (pb - pa) * t0, pa + (pb - pa) * t1, ra, rb, bone, t0 < 0.05 ? parent : bone,
           t1 > 0.95 ? m.Node(b) : bone, {1, 0, 0}, 1.0, nullptr, 0, rings);
}

// The torso and the pants are elliptical: a depth radius, wider across by the ratio given.
void _Torso(_Model& m, uint16_t mat, double fScale = 1.0)
{
    const V3 hip = _Pos(1) + V3{0, 0, -0.15}, chest = _Pos(14) + V3{0, 0, 0.05};
    const V3 mid = _Pos(13);
    const double wide = kTorsoHalfWidth / kTorsoHalfDepth;
    m.Tube(mat, hip, mid, kWaistHalfDepth * fScale, kTorsoHalfDepth * fScale, m.Node(12), m.Node(1),
           m.Node(13), {0, 1, 0}, kWaistHalfWidth / kWaistHalfDepth);
    m.Tube(mat, mid, chest, kTorsoHalfDepth * fScale, kTorsoHalfDepth * 0.85 * fScale, m.Node(13),
           m.Node(12), m.Node(14), {0, 1, 0}, wide);
    // Shoulders.
    for (int s : {L, R})
        _Limb(m, mat, s, 15, 16, 0.2 * fScale, kUpperArmRadius * 1.15 * fScale, 0.0, 1.0, 2);
}

void _Pants(_Model& m, uint16_t mat, double fScale = 1.0)
{
    const V3 waist = _Pos(1) + V3{0, 0, -0.1};
    m.Tube(mat, waist, _Pos(1) + V3{0, 0, -0.45}, kWaistHalfDepth * fScale,
           kWaistHalfDepth * 1.02 * fScale, m.Node(1), m.Node(1), m.Node(1), {0, 1, 0},
           kWaistHalfWidth / kWaistHalfDepth, nullptr, 0, 2);
    for (int s : {L, R})
    {
        _Limb(m, mat, s, 2, 3, kThighRadius * fScale, kShinRadius * 1.15 * fScale, 0.0, 1.0);
        _Limb(m, mat, s, 3, 4, kShinRadius * 1.15 * fScale, kShinRadius * fScale, 0.0, 0.35, 2);
    }
}

void _Shoe(_Model& m, uint16_t mat, int side)
{
    const V3 ankle = _Pos(_J(side, 4));
    const V3 heel = V3{ankle.x - 0.22, ankle.y, 0.12},
             toe = V3{ankle.x - 0.22 + kShoeLength, ankle.y, 0.1};
    const int bone = m.Node(_J(side, 4));
    m.Tube(mat, heel, toe, 0.13, 0.1, bone, bone, m.Node(_J(side, 5)), {0, 1, 0},
           kShoeHalfWidth / 0.13, nullptr, 8, 2);
}

void _Hand(_Model& m, uint16_t mat, int side, double fSize)
{
    const int wrist = _J(side, 20);
    const V3 p = _Pos(wrist), down = _Axis(wrist, 1);
    m.Tube(mat, p, p + down * (0.42 * fSize), kHandRadius * fSize, kHandRadius * 0.8 * fSize,
           m.Node(wrist), m.Node(_J(side, 19)), m.Node(wrist), _Axis(wrist, 2), 1.4, nullptr, 8, 2);
}

// Fingers of a hand model, from each finger's base joint.
void _Fingers(_Model& m, uint16_t mat, int side)
{
    for (int base : {21, 24, 27, 30, 33})
        for (int k = 0; k < 3; ++k)
        {
            const int j = _J(side, base + k);
            const V3 a = _Pos(j);
            const V3 b = k < 2 ? _Pos(_J(side, base + k + 1)) : a + _Axis(j, 1) * 0.09;
            m.Tube(mat, a, b, 0.04, 0.035, m.Node(j), m.Node(j), m.Node(j), {1, 0, 0}, 1.0, nullptr,
                   6, 1);
        }
}

void _Mitt(_Model& m, uint16_t mat, int side, double fSize)
{
    const int wrist = _J(side, 20);
    const V3 p = _Pos(wrist), down = _Axis(wrist, 1);
    m.Tube(mat, p + down * 0.05, p + down * (0.85 * fSize), 0.22 * fSize, 0.3 * fSize,
           m.Node(wrist), m.Node(wrist), m.Node(wrist), _Axis(wrist, 2), 0.55, nullptr, 10, 3);
}

void _Cap(_Model& m, uint16_t mat, bool bHelmet, bool bBrimBack)
{
    const int head = 60;
    const V3 top = _Pos(head) + V3{0, 0, 0.42}, base = _Pos(head) + V3{0, 0, 0.05};
    const int bone = m.Node(head);
    // A dome in rings.
    const int rings = std::max(2, m.iRings);
    for (int r = 0; r < rings; ++r)
    {
        const double a0 = kPi / 2 * r / rings, a1 = kPi / 2 * (r + 1) / rings;
        const double rad = kCapRadius * (bHelmet ? 1.12 : 1.0);
        m.Tube(mat, base + (top - base) * std::sin(a0), base + (top - base) * std::sin(a1),
               rad * std::cos(a0) + 0.01, rad * std::cos(a1) + 0.01, bone, bone, bone, {0, 1, 0},
               1.0, nullptr, 0, 1);
    }
    const double dir = bBrimBack ? -1.0 : 1.0;
    const double uv[4] = {0, 0.8, 1, 1};
    m.Quad(mat, base + V3{dir * (kCapRadius + 0.18), 0, 0.02}, V3{0, 0.22, 0}, V3{0.16 * dir, 0, 0},
           V3{0, 0, 1}, bone, uv);
}

void _Mask(_Model& m, uint16_t mat)
{
    const int head = 60;
    const V3 c = _Pos(head) + V3{0.36, 0, 0.1};
    m.Tube(mat, c + V3{0, 0, -0.34}, c + V3{0, 0, 0.3}, 0.3, 0.3, m.Node(head), m.Node(head),
           m.Node(head), {0, 1, 0}, 1.2, nullptr, 10, 2);
}

void _ChestProtector(_Model& m, uint16_t mat)
{
    const V3 a = _Pos(12) + V3{0.2, 0, 0}, b = _Pos(14) + V3{0.2, 0, 0};
    m.Tube(mat, a, b, 0.45, 0.5, m.Node(13), m.Node(12), m.Node(14), {0, 1, 0}, 1.1, nullptr, 10,
           3);
}

// A letter or digit patch on the back (out = -x) or the front.
void _Patch(_Model& m, uint16_t mat, V3 c, double w, double h, bool bBack, int bone,
            const double uv[4])
{
    const V3 out = bBack ? V3{-1, 0, 0} : V3{1, 0, 0};
    // The reader's right: -y seen from behind (looking along +x), +y from the front.
    const V3 right = bBack ? V3{0, -w, 0} : V3{0, w, 0};
    m.Quad(mat, c, right, V3{0, 0, h}, out, bone, uv);
}

// The glyph cell of 'A' (glyph 13 at offset (0, 0)): the accessory offsets move it.
constexpr double kGlyphUV[4] = {0.0, 0.0, 24.0 / 256, 31.0 / 256};
constexpr double kBigGlyphUV[4] = {0.0, 0.0, 42.0 / 256, 63.0 / 256};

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

// Builds piece p's shapes on a body model.
void _BodyPiece(_Model& m, int p, bool bHands)
{
    const bool bLeftArm = _In(p, 58, 89), bRightArm = _In(p, 90, 122);
    if (p == 0)
    {
        const uint16_t mat = m.Material(p, _Tex(T_SKIN));
        m.Tube(mat, _Pos(14), _Pos(60) + V3{0, 0, -0.05}, kNeckRadius, kNeckRadius * 0.95,
               m.Node(59), m.Node(14), m.Node(60), {0, 1, 0}, 1.0, nullptr, 10, 2);
        for (int s : {L, R})
        {
            _Limb(m, mat, s, 16, 18, kUpperArmRadius * 0.97, kForearmRadius * 1.05, 0.3, 1.0, 2);
            _Limb(m, mat, s, 18, 20, kForearmRadius, kForearmRadius * 0.8, 0.0, 1.0, 2);
        }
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
             bHelmet, p == 126);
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
        const int side = p <= 23 ? L : R;
        _Limb(m, m.Material(p, _Tex(T_PANTS)), side, 3, 4, kShinRadius * 1.02, kShinRadius * 0.8,
              0.3, 1.0, 2);
        return;
    }
    if (p == 34 || p == 35 || p == 204 || p == 161)
    {
        const uint16_t mat = m.Material(p, _Tex(T_CATCHERGEAR));
        for (int s : {L, R})
            if ((p == 34 && s == L) || (p == 35 && s == R) || p == 204 || p == 161)
                _Limb(m, mat, s, 3, 4, kShinRadius * 1.25, kShinRadius * 1.1, 0.0, 0.8, 2);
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
        if (k <= 2)  // arm1: sleeve, elbow supporter, undershirt
            _Limb(m, m.Material(p, _Tex(k == 0 ? T_JERSEY : T_ARMGEAR)), side, 16, 18,
                  kUpperArmRadius * 1.12, kUpperArmRadius * 1.02, 0.05, k == 1 ? 1.0 : 0.55, 2);
        else if (k <= 4)  // arm2: forearm sleeves
            _Limb(m, m.Material(p, _Tex(T_ARMGEAR)), side, 18, 20, kForearmRadius * 1.08,
                  kForearmRadius * 0.9, 0.0, 0.9, 2);
        else if (k <= 9)  // arm3: wrist bands
            _Limb(m, m.Material(p, _Tex(T_ARMGEAR)), side, 18, 20, kForearmRadius * 0.95,
                  kForearmRadius * 0.9, 0.75, 1.0, 1);
        else if (bHands)
        {
            const int kind = _HandKind(p);
            const int slot = kind == 0   ? T_SKIN
                             : kind == 3 ? T_ARMGEAR
                             : kind == 4 ? T_FIRSTMITTS
                                         : T_MITTS;
            const uint16_t mat = m.Material(p, _Tex(slot));
            if (kind == 1 || kind == 2 || kind == 4)
                _Mitt(m, mat, side, kind == 2 ? 1.1 : 1.0);
            else
                _Hand(m, mat, side, 1.0);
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
        const uint16_t mat = m.Material(p, _Tex(p == 160 ? T_ARMGEAR : T_JERSEY));
        m.Tube(mat, _Pos(14) + V3{0, 0, -0.02}, _Pos(14) + V3{0, 0, 0.12}, kNeckRadius * 1.25,
               kNeckRadius * 1.1, m.Node(14), m.Node(14), m.Node(59), {0, 1, 0}, 1.0, nullptr, 12,
               1);
        return;
    }
    if (_In(p, 140, 154))
    {
        // The plate for a name of n letters (entries 0 to 14 of the back list, by length).
        static const int kBack[15] = {147, 140, 148, 141, 149, 142, 150, 143,
                                      151, 144, 152, 145, 153, 146, 154};
        int n = 0;
        while (kBack[n] != p)
            ++n;
        const double uv[4] = {0.9, 0.9, 1.0, 1.0};
        _Patch(m, m.Material(p, _Tex(T_JERSEY)), _Pos(14) + V3{-kTorsoHalfDepth - 0.02, 0, -0.22},
               std::max(1, n) * kLetterWidth / 2 + 0.06, kLetterHeight / 2 + 0.03, true, m.Node(14),
               uv);
        return;
    }
    if (p == 159)
    {
        const uint16_t mat = m.Material(p, _Tex(T_PANTS));
        m.Tube(mat, _Pos(1) + V3{0, 0, -0.14}, _Pos(1) + V3{0, 0, -0.06}, kWaistHalfDepth * 1.04,
               kWaistHalfDepth * 1.04, m.Node(1), m.Node(1), m.Node(1), {0, 1, 0},
               kWaistHalfWidth / kWaistHalfDepth, nullptr, 0, 1);
        return;
    }
    if (_In(p, 162, 188))
    {
        // Letter positions: 13 odd ones centred on the spine, 14 even ones between them.
        const bool bOdd = p <= 174;
        const int i = bOdd ? p - 162 : p - 175;
        const double y = bOdd ? (6 - i) * kLetterWidth : (6.5 - i) * kLetterWidth;
        _Patch(m, m.Material(p, _Tex(T_NAMENUM)), _Pos(14) + V3{-kTorsoHalfDepth - 0.04, y, -0.22},
               kLetterWidth / 2, kLetterHeight / 2, true, m.Node(14), kGlyphUV);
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
            _Patch(m, mat, _Pos(13) + V3{-kTorsoHalfDepth - 0.04, dy * 0.26, 0.0}, 0.13, 0.2, true,
                   m.Node(13), kBigGlyphUV);
        }
        else if (place == 4)
        {
            const V3 c = (_Pos(16) + _Pos(18)) * 0.5 + V3{0, kUpperArmRadius * 1.15, 0};
            m.Quad(mat, c + V3{-0.1 * dy, 0, 0}, V3{-0.05, 0, 0}, V3{0, 0, 0.06}, V3{0, 1, 0},
                   m.Node(16), kGlyphUV);
        }
        else
        {
            const V3 base = place == 1   ? _Pos(14) + V3{0, -0.3, -0.3}
                            : place == 2 ? _Pos(1) + V3{0, -0.3, -0.25}
                                         : _Pos(1) + V3{0, 0.3, -0.25};
            _Patch(m, mat, base + V3{kTorsoHalfDepth + 0.04, -dy * 0.07, 0}, 0.035, 0.05, false,
                   m.Node(place == 1 ? 14 : 1), kGlyphUV);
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
    tube(_Pos(1) + V3{0, 0, -0.3}, _Pos(14), kTorsoHalfWidth * 0.8, 13);
    tube(_Pos(14), _Pos(60) + V3{0, 0, 0.4}, kNeckRadius * 1.6, 59);
    for (int s : {L, R})
    {
        tube(_Pos(_J(s, 2)), _Pos(_J(s, 3)), kThighRadius, _J(s, 2));
        tube(_Pos(_J(s, 3)), _Pos(_J(s, 4)), kShinRadius, _J(s, 3));
        tube(_Pos(_J(s, 16)), _Pos(_J(s, 18)), kUpperArmRadius, _J(s, 16));
        tube(_Pos(_J(s, 18)), _Pos(_J(s, 20)) + _Axis(_J(s, 20), 1) * 0.4, kForearmRadius,
             _J(s, 18));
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
        _BodyPiece(m, 0, false);
        const uint16_t suit = m.Material(1, "umpsuit");
        _Torso(m, suit, 1.04);
        _Pants(m, suit, 1.04);
        for (int s : {L, R})
        {
            _Limb(m, suit, s, 16, 18, kUpperArmRadius * 1.15, kUpperArmRadius * 1.05, 0.0, 1.0);
            _Limb(m, suit, s, 18, 20, kForearmRadius * 1.1, kForearmRadius, 0.0, 0.85);
            _Limb(m, suit, s, 3, 4, kShinRadius * 1.05, kShinRadius * 0.9, 0.3, 1.0, 2);
            _Shoe(m, suit, s);
            _Hand(m, m.Material(0, "umpskin"), s, 1.0);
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
        {
            _Mitt(m, mat, side, kind == 2 ? 1.1 : 1.0);
            continue;
        }
        // A hand: the palm and its fingers.
        const int wrist = _J(side, 20);
        const V3 a = _Pos(wrist), down = _Axis(wrist, 1);
        m.Tube(mat, a, a + down * 0.3, kHandRadius * 0.9, kHandRadius * 0.85, m.Node(wrist),
               m.Node(wrist), m.Node(wrist), _Axis(wrist, 2), 1.5, nullptr, 8, 2);
        _Fingers(m, mat, side);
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

// A head: an ellipsoid about joint 60 with the face texture wrapped round its front half, on
// the bodies' 32 nodes so that it is drawn on a body's skeleton; every vertex on the head node.
_Model _HeadModel(const std::string& sStem)
{
    _Model m;
    m.aNodeJoint.assign(MkBody_aBodyJointMap.begin(), MkBody_aBodyJointMap.end());
    const int bone = m.Node(MKBODY_HEAD_JOINT);
    const uint16_t mat = m.Material(0, sStem);
    const double h = MKBODY_HEAD_HEIGHT_CM / kCmPerFoot / 2,
                 w = MKBODY_HEAD_WIDTH_CM / kCmPerFoot / 2,
                 d = MKBODY_HEAD_DEPTH_CM / kCmPerFoot / 2;
    // The crown just under the cap's top, the chin over the neck.
    const V3 c = _Pos(MKBODY_HEAD_JOINT) + V3{0.03, 0, 0.42 - h};
    constexpr int kRings = 8, kSegs = 14;
    const auto base = uint16_t(m.mesh.aVertices.size());
    for (int r = 0; r <= kRings; ++r)
    {
        const double phi = kPi * r / kRings;  // 0 at the crown
        for (int s = 0; s <= kSegs; ++s)
        {
            const double ang = 2 * kPi * s / kSegs;  // pi straight ahead (+x)
            const double cx = -std::cos(ang) * std::sin(phi), cy = std::sin(ang) * std::sin(phi),
                         cz = std::cos(phi);
            // The face's oval spans the front two thirds of the way round.
            const double u = std::clamp(0.5 + (ang - kPi) / (2 * kPi) * 1.5, 0.0, 1.0);
            m.Vertex(c + V3{cx * d, cy * w, cz * h}, V3{cx / d, cy / w, cz / h}, u,
                     double(r) / kRings, bone, bone, 0);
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
    // The generic slots' start-up colours (a neutral home uniform).
    const std::pair<const char*, uint32_t> kPlain[] = {
        {"skin", 0x6890C0},   {"armgear", 0x303030}, {"catchergear", 0x403020},
        {"hat", 0x502010},    {"mitts", 0x2050A0},   {"firstmitts", 0x204080},
        {"helmet", 0x502010}, {"jersey", 0xE0E0E0},  {"pants", 0xD0D0D0},
        {"shoes", 0x181818},  {"hair", 0x203040}};
    std::vector<std::vector<uint8_t>> units;
    for (const auto& [name, rgb] : kPlain)
        units.push_back(MkRes_TextureUnit(MkRes_PlainTexture(name, 32, 32, rgb)));
    units.push_back(MkRes_TextureUnit(_NameNum("namenum", 0xF0F0F0, 0x202020)));
    units.push_back(MkRes_TextureUnit(_Bat()));
    return units;
}

std::vector<std::vector<uint8_t>> MkBody_GameTextureUnits()
{
    return {MkRes_TextureUnit(MkRes_PlainTexture("umpsuit", 32, 32, 0x302018)),
            MkRes_TextureUnit(MkRes_PlainTexture("umpgear", 32, 32, 0x181818)),
            MkRes_TextureUnit(MkRes_PlainTexture("umpskin", 32, 32, 0x6890C0))};
}

MkAssets_tNativeTexture MkBody_NameNumTexture(const std::string& sName, uint32_t uInk,
                                              uint32_t uGround)
{
    return _NameNum(sName, uInk, uGround);
}
