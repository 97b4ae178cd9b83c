#include "tools/mkdisc/assets/ParkModel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "tools/mkdisc/game/Stadiums.h"

namespace
{

constexpr float kPi = 3.14159265358979f;
constexpr float kSqrt2 = 1.41421356f;
constexpr float kLift = 0.1f;  // markings above the ground, so depth keeps them in front
// The ground: 5 ft cells over the infield (its arcs cross no other cell size), 20 ft beyond.
constexpr float kFineCell = 5.0f, kCoarseCell = 20.0f;
constexpr float kFineMin = -60.0f, kFineMax = 140.0f;
constexpr float kGroundMin = -140.0f, kGroundMax = 460.0f;
constexpr float kDirtTile = 48.0f;   // feet per dirt texture repeat
constexpr float kPoleExtra = 40.0f;  // foul pole above the wall
constexpr int kWallSteps = 6;        // quads per wall-table segment
constexpr int kEyeSegment = 3;       // the wall-table segment across centre field
constexpr float kEyeDepth = 20.0f;
constexpr float kTowerHalf = 3.0f;
constexpr float kHomeStandsBase = 12.0f;  // the home stands' front row stands this high

struct V3
{
    float x, y, z;
};

V3 operator-(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator+(V3 a, V3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator*(V3 a, float k)
{
    return {a.x * k, a.y * k, a.z * k};
}
V3 Cross(V3 a, V3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Normalised(V3 a)
{
    const float l = std::sqrt(Dot(a, a));
    return l > 0 ? V3{a.x / l, a.y / l, a.z / l} : V3{0, 0, 1};
}
V3 FromT(MkAssets_tV3 p)
{
    return {p.x, p.y, p.z};
}
MkAssets_tV3 ToT(V3 p)
{
    return {p.x, p.y, p.z};
}

// Texture coordinates of a point on the ground.
using PlanUV = std::function<void(V3, float*, float*)>;

// One atomic's geometry under construction: unshared vertices, one group-of-four mesh per
// material.
struct Geo
{
    std::vector<const char*> textures;  // material i's texture
    std::vector<float> pos, uv;
    std::vector<uint8_t> prelit;
    std::vector<std::vector<uint32_t>> groups;  // per material
    std::vector<MkAssets_tTriangle> tris;
    bool bNight = false;
    const std::vector<MkAssets_tV3>* pLamps = nullptr;  // what lights the park at night
    float fGlow = 0.0f;  // light of its own (lamps, the boards), 0 to 1

    uint16_t Material(const char* texture)
    {
        for (size_t i = 0; i < textures.size(); ++i)
            if (textures[i] == texture)
                return static_cast<uint16_t>(i);
        textures.push_back(texture);
        groups.emplace_back();
        return static_cast<uint16_t>(textures.size() - 1);
    }

    // Pre-light: the sun by day; by night the floodlights, fading with distance, over a little
    // light from the sky and the town.
    void Light(V3 p, V3 n, float out[3]) const
    {
        float k;
        if (!bNight)
        {
            const V3 sun = Normalised({0.35f, 0.45f, 0.82f});
            k = 0.55f + 0.5f * std::max(0.0f, Dot(n, sun));
        }
        else
        {
            k = 0.1f;
            if (pLamps != nullptr && !pLamps->empty())
            {
                // All the lamps together light the field to about two thirds of the sun's
                // light; what lies far from them stays dark.
                const float each = 2.0f / static_cast<float>(pLamps->size());
                for (const MkAssets_tV3& t : *pLamps)
                {
                    const V3 d = FromT(t) - p;
                    const float dist = std::sqrt(Dot(d, d));
                    const float face = 0.35f + 0.65f * std::max(0.0f, Dot(n, Normalised(d)));
                    const float fall = 200.0f / std::max(dist, 200.0f);
                    k += each * face * fall * fall;
                }
            }
            k = std::min(k, 0.66f);
        }
        k = k + (1.0f - k) * fGlow;
        const float tint[3] = {1.0f, 1.0f, bNight ? 1.05f : 0.95f};
        for (int c = 0; c < 3; ++c)
            out[c] = std::min(1.0f, k * tint[c]);
    }

    uint32_t Vertex(V3 p, float u, float v, V3 n)
    {
        pos.insert(pos.end(), {p.x, p.y, p.z});
        uv.insert(uv.end(), {u, v});
        float l[3];
        Light(p, n, l);
        for (float c : l)
            prelit.push_back(static_cast<uint8_t>(std::lround(255.0f * c)));
        prelit.push_back(255);
        return static_cast<uint32_t>(pos.size() / 3 - 1);
    }

    // A quad p0 p1 p2 p3 in order round its edge, seen from the side `hint` points to. The
    // pipeline draws a triangle whose measure is positive: its corners run clockwise as seen,
    // so the group is p0, p3, p1, p2 (p0 p3 p1 clockwise, p3 p1 p2 its strip partner).
    void Quad(const char* tex, V3 p0, V3 p1, V3 p2, V3 p3, V3 hint, const float st[4][2])
    {
        V3 n = Normalised(Cross(p1 - p0, p3 - p0));
        if (Dot(n, hint) < 0)
        {
            std::swap(p1, p3);
            n = {-n.x, -n.y, -n.z};
            const float s1[2] = {st[1][0], st[1][1]};
            const float s3[2] = {st[3][0], st[3][1]};
            const uint16_t m = Material(tex);
            const uint32_t a = Vertex(p0, st[0][0], st[0][1], n), b = Vertex(p1, s3[0], s3[1], n),
                           c = Vertex(p2, st[2][0], st[2][1], n), d = Vertex(p3, s1[0], s1[1], n);
            Emit(m, a, b, c, d);
            return;
        }
        const uint16_t m = Material(tex);
        const uint32_t a = Vertex(p0, st[0][0], st[0][1], n), b = Vertex(p1, st[1][0], st[1][1], n),
                       c = Vertex(p2, st[2][0], st[2][1], n), d = Vertex(p3, st[3][0], st[3][1], n);
        Emit(m, a, b, c, d);
    }

    void Emit(uint16_t m, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        groups[m].insert(groups[m].end(), {a, d, b, c});
        tris.push_back({{uint16_t(a), uint16_t(d), uint16_t(b)}, m});
        tris.push_back({{uint16_t(d), uint16_t(b), uint16_t(c)}, m});
    }

    // A quad textured once over its face, repeated uRepeat times along p0 -> p1.
    void FaceQuad(const char* tex, V3 p0, V3 p1, V3 p2, V3 p3, V3 hint, float uRepeat = 1.0f,
                  float vRepeat = 1.0f)
    {
        const float st[4][2] = {{0, vRepeat}, {uRepeat, vRepeat}, {uRepeat, 0}, {0, 0}};
        Quad(tex, p0, p1, p2, p3, hint, st);
    }

    // A quad seen from both sides.
    void TwoSided(const char* tex, V3 p0, V3 p1, V3 p2, V3 p3, V3 hint, float uRepeat = 1.0f,
                  float vRepeat = 1.0f)
    {
        FaceQuad(tex, p0, p1, p2, p3, hint, uRepeat, vRepeat);
        FaceQuad(tex, p0, p1, p2, p3, hint * -1.0f, uRepeat, vRepeat);
    }

    // A triangle: a group of four whose last two indices are equal; texture coordinates st.
    void Triangle(const char* tex, V3 p0, V3 p1, V3 p2, V3 hint, const float st[3][2])
    {
        V3 n = Normalised(Cross(p1 - p0, p2 - p0));
        int i1 = 1, i2 = 2;
        if (Dot(n, hint) < 0)
        {
            std::swap(p1, p2);
            std::swap(i1, i2);
            n = {-n.x, -n.y, -n.z};
        }
        const uint16_t m = Material(tex);
        const uint32_t a = Vertex(p0, st[0][0], st[0][1], n),
                       b = Vertex(p1, st[i1][0], st[i1][1], n),
                       c = Vertex(p2, st[i2][0], st[i2][1], n);
        // Clockwise as seen: a, c, b.
        groups[m].insert(groups[m].end(), {a, c, b, b});
        tris.push_back({{uint16_t(a), uint16_t(c), uint16_t(b)}, m});
    }

    // A convex polygon lying on the ground, facing up, textured by its plan.
    void PlanPolygon(const char* tex, const std::vector<V3>& p, const PlanUV& plan)
    {
        const V3 up = {0, 0, 1};
        auto st = [&](V3 q, float* o) { plan(q, &o[0], &o[1]); };
        size_t i = 1;
        for (; i + 2 < p.size(); i += 2)
        {
            float s[4][2];
            st(p[0], s[0]);
            st(p[i], s[1]);
            st(p[i + 1], s[2]);
            st(p[i + 2], s[3]);
            Quad(tex, p[0], p[i], p[i + 1], p[i + 2], up, s);
        }
        if (i + 1 < p.size())
        {
            float s[3][2];
            st(p[0], s[0]);
            st(p[i], s[1]);
            st(p[i + 1], s[2]);
            Triangle(tex, p[0], p[i], p[i + 1], up, s);
        }
    }

    // An upright box (four sides and a top) on the axes, or turned by `bearing`.
    void Box(const char* tex, float x, float y, float halfX, float halfY, float z0, float z1,
             float bearing = 0.0f)
    {
        const float c = std::cos(bearing), s = std::sin(bearing);
        auto at = [&](float a, float b, float z) {
            return V3{x + a * c - b * s, y + a * s + b * c, z};
        };
        const V3 k[4] = {at(-halfX, -halfY, 0), at(halfX, -halfY, 0), at(halfX, halfY, 0),
                         at(-halfX, halfY, 0)};
        for (int i = 0; i < 4; ++i)
        {
            const V3 a = k[i], b = k[(i + 1) % 4];
            const V3 out = {(a.x + b.x) / 2 - x, (a.y + b.y) / 2 - y, 0};
            FaceQuad(tex, {a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}, out);
        }
        FaceQuad(tex, {k[0].x, k[0].y, z1}, {k[1].x, k[1].y, z1}, {k[2].x, k[2].y, z1},
                 {k[3].x, k[3].y, z1}, {0, 0, 1});
    }

    MkAssets_tGeometry Build() const
    {
        MkAssets_tGeometry g;
        g.uFormat = 0x02 | 0x04 | 0x08;  // positions, one texture-coordinate set, pre-lit
        g.iNumVertices = static_cast<int32_t>(pos.size() / 3);
        g.aMorphTargets[0].afPositions = pos;
        MkAssets_SetBoundingSphere(g.aMorphTargets[0]);
        g.aPrelit = prelit;
        g.aTexCoords.push_back(uv);
        g.aTriangles = tris;
        std::vector<MkAssets_tMesh> meshes;
        for (size_t m = 0; m < textures.size(); ++m)
        {
            MkAssets_tMaterial mat;
            mat.bTextured = true;
            mat.sTexture = textures[m];
            g.aMaterials.push_back(mat);
            meshes.push_back({static_cast<uint32_t>(m), groups[m], 0});
        }
        g.ext.push_back({0x50E, MkAssets_MeshPayload(0x100, meshes, false)});
        return g;
    }
};

V3 At(MkAssets_tPoint p, float z)
{
    return {p.x, p.y, z};
}

// ---- the field --------------------------------------------------------------------------------

// Whether the point lies inside the walls, or within `margin` beyond them (the ground runs on
// under the walls, so no gap shows at their feet).
bool InsideGround(const MkAssets_tParkWalls& walls, float x, float y, float margin = 0.0f)
{
    const float side = static_cast<float>(MkGame_SideWallDistance(walls.iPark)) + margin;
    const float back = static_cast<float>(MkGame_BackstopDistance(walls.iPark)) * kSqrt2;
    if (x < -side || y < -side || x + y < -back - margin * kSqrt2)
        return false;
    const MkAssets_tPoint lx = MkAssets_WallPoint(walls, 7), ly = MkAssets_WallPoint(walls, 0);
    if (y < 0 && x > lx.x + margin)
        return false;
    if (x < 0 && y > ly.y + margin)
        return false;
    if (x >= 0 && y >= 0)
        return std::hypot(x, y) <= MkAssets_WallDistanceAt(walls, std::atan2(y, x)) + margin;
    return true;
}

// The field's dirt: at or below 0 on dirt, above on grass. Only the sign is used: edges are
// found between two points by halving.
float DirtMeasure(const MkAssets_tParkWalls& walls, float x, float y)
{
    const float rubber = MkAssets_kMoundDistance / kSqrt2;
    const float w = MkAssets_kBasePathWidth / 2;
    const float b = MkAssets_kBasePath;
    const float home = std::hypot(x, y) - MkAssets_kHomeCircle;
    const float mound = std::hypot(x - rubber, y - rubber) - MkAssets_kMoundDiameter / 2;
    const float first = std::hypot(x - b, y) - MkAssets_kBaseCutout;
    const float third = std::hypot(x, y - b) - MkAssets_kBaseCutout;
    // The skin: inside the 95 ft arc, on the fair side of the paths' outer edges, outside the
    // infield grass between the paths.
    const float grassSquare = std::max({w - x, x - (b - w), w - y, y - (b - w)});
    const float skin = std::max(
        {std::hypot(x - rubber, y - rubber) - MkAssets_kInfieldArc, -w - x, -w - y, -grassSquare});
    // The paths to first and third run on past the arc's edge to the foul lines' chalk.
    const float toFirst = std::max({std::fabs(y) - w, -x, x - (b + w)});
    const float toThird = std::max({std::fabs(x) - w, -y, y - (b + w)});
    float track = 1e9f;
    if (x >= 0 && y >= 0)
    {
        const float wall = MkAssets_WallDistanceAt(walls, std::atan2(y, x));
        track = (wall - MkAssets_kWarningTrack) - std::hypot(x, y);
    }
    return std::min({home, mound, first, third, skin, toFirst, toThird, track});
}

struct P2
{
    float x, y;
};

struct GroundBuilder
{
    Geo& g;
    const MkAssets_tParkWalls& walls;
    PlanUV grassUV, dirtUV;

    bool Dirt(P2 p) const
    {
        return DirtMeasure(walls, p.x, p.y) <= 0.0f;
    }

    // The edge between dirt and grass on the segment a-b, found the same way whichever cell
    // asks, so neighbours share it exactly.
    P2 Crossing(P2 a, P2 b) const
    {
        if (b.x < a.x || (b.x == a.x && b.y < a.y))
            std::swap(a, b);
        const bool bA = Dirt(a);
        float lo = 0, hi = 1;
        for (int i = 0; i < 20; ++i)
        {
            const float mid = (lo + hi) / 2;
            if (Dirt({a.x + (b.x - a.x) * mid, a.y + (b.y - a.y) * mid}) == bA)
                lo = mid;
            else
                hi = mid;
        }
        const float t = (lo + hi) / 2;
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }

    void Piece(const std::vector<P2>& p, bool bDirt)
    {
        std::vector<V3> v;
        for (P2 q : p)
            v.push_back({q.x, q.y, 0});
        g.PlanPolygon(bDirt ? MkAssets_kTexDirt : MkAssets_kTexGrass, v, bDirt ? dirtUV : grassUV);
    }

    // A triangle of the ground, cut where the dirt's edge crosses it.
    void Tri(P2 a, P2 b, P2 c)
    {
        const bool da = Dirt(a), db = Dirt(b), dc = Dirt(c);
        if (da == db && db == dc)
        {
            Piece({a, b, c}, da);
            return;
        }
        // The odd corner first, the order round the triangle kept.
        P2 o = a, p = b, q = c;
        if (db != da && db != dc)
            o = b, p = c, q = a;
        else if (dc != da && dc != db)
            o = c, p = a, q = b;
        const P2 x = Crossing(o, p), y = Crossing(o, q);
        Piece({o, x, y}, Dirt(o));
        Piece({x, p, q, y}, Dirt(p));
    }

    // A cell: its corners and the extra points on its sides, in order round it.
    void Cell(const std::vector<P2>& ring)
    {
        bool bAll = true;
        const bool d0 = Dirt(ring[0]);
        for (P2 p : ring)
            bAll = bAll && Dirt(p) == d0;
        if (ring.size() == 4)
        {
            if (bAll)
                Piece(ring, d0);
            else
            {
                Tri(ring[0], ring[1], ring[2]);
                Tri(ring[0], ring[2], ring[3]);
            }
            return;
        }
        // A coarse cell beside the fine cells: a fan from its middle meets every point.
        P2 m = {0, 0};
        for (P2 p : ring)
            m.x += p.x / float(ring.size()), m.y += p.y / float(ring.size());
        for (size_t i = 0; i < ring.size(); ++i)
            Tri(m, ring[i], ring[(i + 1) % ring.size()]);
    }
};

bool InFine(float x, float y)
{
    return x >= kFineMin && x < kFineMax && y >= kFineMin && y < kFineMax;
}

void Ground(Geo& g, const MkAssets_tParkWalls& walls, const MkGame_tParkStyle& style)
{
    const float c = std::cos(style.fStripeBearing), s = std::sin(style.fStripeBearing);
    const float stripe = style.fStripeFeet;
    GroundBuilder b{g, walls,
                    // The grass texture holds two mowing stripes side by side along u.
                    [c, s, stripe](V3 p, float* u, float* v)
                    {
                        *u = (p.x * c + p.y * s) / (2 * stripe);
                        *v = (p.y * c - p.x * s) / (2 * stripe);
                    },
                    [](V3 p, float* u, float* v)
                    {
                        *u = p.x / kDirtTile;
                        *v = p.y / kDirtTile;
                    }};
    for (float y = kFineMin; y < kFineMax; y += kFineCell)
        for (float x = kFineMin; x < kFineMax; x += kFineCell)
            if (InsideGround(walls, x + kFineCell / 2, y + kFineCell / 2, kFineCell))
                b.Cell({{x, y},
                        {x + kFineCell, y},
                        {x + kFineCell, y + kFineCell},
                        {x, y + kFineCell}});
    const float cc = kCoarseCell;
    for (float y = kGroundMin; y < kGroundMax; y += cc)
        for (float x = kGroundMin; x < kGroundMax; x += cc)
        {
            if (InFine(x + cc / 2, y + cc / 2) || !InsideGround(walls, x + cc / 2, y + cc / 2, cc))
                continue;
            // Round the cell; where a side borders the fine cells, their corners too.
            const P2 k[4] = {{x, y}, {x + cc, y}, {x + cc, y + cc}, {x, y + cc}};
            std::vector<P2> ring;
            for (int i = 0; i < 4; ++i)
            {
                const P2 a = k[i], e = k[(i + 1) % 4];
                ring.push_back(a);
                // The cell across this side, at its middle.
                const float nx = (a.x + e.x) / 2 + (e.y - a.y) * 0.25f;
                const float ny = (a.y + e.y) / 2 - (e.x - a.x) * 0.25f;
                const float mx = (a.x + e.x) / 2 - (e.y - a.y) * 0.25f;
                const float my = (a.y + e.y) / 2 + (e.x - a.x) * 0.25f;
                (void)mx, (void)my;
                if (!InFine(nx, ny))
                    continue;
                for (int j = 1; j < int(cc / kFineCell); ++j)
                {
                    const float t = float(j) * kFineCell / cc;
                    ring.push_back({a.x + (e.x - a.x) * t, a.y + (e.y - a.y) * t});
                }
            }
            b.Cell(ring);
        }
}

void Field(Geo& g, const MkAssets_tParkWalls& walls, const MkGame_tParkStyle& style)
{
    Ground(g, walls, style);
    // The mound: a plateau round the rubber falling to the grass 9 ft out.
    const float m = MkAssets_kMoundDistance / kSqrt2;
    const float h = MkAssets_kMoundHeight;
    const float rTop = 2.5f, rOut = MkAssets_kMoundDiameter / 2;
    constexpr int kSeg = 24;
    for (int k = 0; k < kSeg; ++k)
    {
        const float a0 = 2 * kPi * float(k) / kSeg, a1 = 2 * kPi * float(k + 1) / kSeg;
        const V3 i0 = {m + rTop * std::cos(a0), m + rTop * std::sin(a0), h};
        const V3 i1 = {m + rTop * std::cos(a1), m + rTop * std::sin(a1), h};
        const V3 o0 = {m + rOut * std::cos(a0), m + rOut * std::sin(a0), kLift};
        const V3 o1 = {m + rOut * std::cos(a1), m + rOut * std::sin(a1), kLift};
        auto plan = [](V3 p, float* o)
        {
            o[0] = p.x / kDirtTile;
            o[1] = p.y / kDirtTile;
        };
        float st[3][2];
        plan({m, m, 0}, st[0]);
        plan(i0, st[1]);
        plan(i1, st[2]);
        g.Triangle(MkAssets_kTexDirt, {m, m, h}, i0, i1, {0, 0, 1}, st);
        float sq[4][2];
        plan(o0, sq[0]);
        plan(o1, sq[1]);
        plan(i1, sq[2]);
        plan(i0, sq[3]);
        g.Quad(MkAssets_kTexDirt, o0, o1, i1, i0, {0, 0, 1}, sq);
    }
    // Home plate's frame: f toward the rubber, l across toward first base.
    const V3 f = {1 / kSqrt2, 1 / kSqrt2, 0}, l = {1 / kSqrt2, -1 / kSqrt2, 0};
    auto local = [&](float along, float across, float z) {
        return f * along + l * across + V3{0, 0, z};
    };
    // The rubber on the mound's top, its long side across the line to the plate.
    {
        const V3 c = {m, m, 0};
        const float hl = MkAssets_kRubberLength / 2, hd = MkAssets_kRubberDepth / 2;
        const float z = h + 0.05f;
        g.FaceQuad(MkAssets_kTexBase, c + local(-hd, -hl, z), c + local(-hd, hl, z),
                   c + local(hd, hl, z), c + local(hd, -hl, z), {0, 0, 1});
    }
    // The bases: 15 inches square, 3 inches high.
    const float bs = MkAssets_kBaseSide / 2;
    for (const P2 base : {P2{MkAssets_kBasePath, 0}, P2{MkAssets_kBasePath, MkAssets_kBasePath},
                          P2{0, MkAssets_kBasePath}})
        g.Box(MkAssets_kTexBase, base.x, base.y, bs, bs, 0.0f, MkAssets_kBaseHeight);
    // The plate: a pentagon, its point at the corner of the lines.
    {
        const float pw = MkAssets_kPlateWidth / 2, z = kLift * 1.5f;
        const std::vector<V3> plate = {local(0, 0, z), local(pw, -pw, z), local(2 * pw, -pw, z),
                                       local(2 * pw, pw, z), local(pw, pw, z)};
        g.PlanPolygon(MkAssets_kTexBase, plate,
                      [](V3 p, float* u, float* v)
                      {
                          *u = p.x;
                          *v = p.y;
                      });
    }
    // Chalk: the foul lines to the wall, in 10 ft pieces, and the batter's boxes.
    const float cw = MkAssets_kChalkWidth / 2;
    const float lx = MkAssets_WallPoint(walls, 7).x, ly = MkAssets_WallPoint(walls, 0).y;
    for (float s = 0; s < lx; s += 10)
        g.FaceQuad(MkAssets_kTexChalk, {s, -cw, kLift}, {std::min(s + 10, lx), -cw, kLift},
                   {std::min(s + 10, lx), cw, kLift}, {s, cw, kLift}, {0, 0, 1}, 1, 1);
    for (float s = 0; s < ly; s += 10)
        g.FaceQuad(MkAssets_kTexChalk, {-cw, s, kLift}, {cw, s, kLift},
                   {cw, std::min(s + 10, ly), kLift}, {-cw, std::min(s + 10, ly), kLift},
                   {0, 0, 1});
    auto line = [&](float a0, float c0, float a1, float c1)
    {
        // A chalk line between two points of the plate's frame.
        const V3 p = local(a0, c0, kLift), q = local(a1, c1, kLift);
        const V3 d = Normalised(q - p);
        const V3 n = {-d.y * cw, d.x * cw, 0};
        g.FaceQuad(MkAssets_kTexChalk, p - n, q - n, q + n, p + n, {0, 0, 1});
    };
    const float pw = MkAssets_kPlateWidth / 2;
    for (float sign : {-1.0f, 1.0f})
    {
        // 4 by 6 ft, 6 inches off the plate, centred on its middle.
        const float in = sign * (pw + 0.5f), out = sign * (pw + 4.5f);
        const float back = pw - 3.0f, front = pw + 3.0f;
        line(back, in, front, in);
        line(back, out, front, out);
        line(back, in, back, out);
        line(front, in, front, out);
    }
    // The lightmap over the outfield grass: one map over the whole park, in 40 ft tiles.
    for (float y = 0; y < 420; y += 40)
        for (float x = 0; x < 420; x += 40)
        {
            const float cx = x + 20, cy = y + 20;
            if (std::hypot(cx, cy) < 160.0f || !InsideGround(walls, x + 40, y + 40) ||
                !InsideGround(walls, x, y + 40) || !InsideGround(walls, x + 40, y))
                continue;
            const float z = kLift * 0.5f;
            auto uv = [](float a) { return (a - kGroundMin) / (kGroundMax - kGroundMin); };
            const float st[4][2] = {
                {uv(x), uv(y)}, {uv(x + 40), uv(y)}, {uv(x + 40), uv(y + 40)}, {uv(x), uv(y + 40)}};
            g.Quad(MkAssets_kTexLightmap, {x, y, z}, {x + 40, y, z}, {x + 40, y + 40, z},
                   {x, y + 40, z}, {0, 0, 1}, st);
        }
}

// ---- the stands -------------------------------------------------------------------------------

// A park's own figure in [lo, hi] for the salt (the same every run).
float Vary(int iPark, int iSalt, float lo, float hi)
{
    uint32_t h = uint32_t(iPark) * 0x9E3779B1u ^ (uint32_t(iSalt) + 0x632BE5ABu);
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    return lo + (hi - lo) * float(h & 0xFFFF) / 65535.0f;
}

// A path along the foot of the stands: its points, the way out from the field at each (so far
// out per foot of the cross-section: mitred at corners), the height the stands start from and
// the atomic each piece belongs to.
struct StandPath
{
    std::vector<P2> pts, outs;
    std::vector<float> base;
    std::vector<int> atomic;  // per piece (between point i and i + 1)
    std::vector<bool> skip;   // per piece: no stands (the batter's eye stands there)
    std::vector<float> wall;  // per piece: the height of the wall in front
};

// The outfield: along the wall table, straight out from home plate.
StandPath OutfieldPath(const MkAssets_tParkWalls& walls)
{
    StandPath path;
    for (int i = 0; i < 7; ++i)
    {
        const MkAssets_tPoint a = MkAssets_WallPoint(walls, i),
                              c = MkAssets_WallPoint(walls, i + 1);
        const float h0 = walls.as8Height[i], h1 = walls.as8Height[i + 1];
        for (int s = 0; s < kWallSteps; ++s)
        {
            const float t = float(s) / kWallSteps;
            const P2 p = {a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t};
            const float d = std::hypot(p.x, p.y);
            path.pts.push_back(p);
            path.outs.push_back({p.x / d, p.y / d});
            path.base.push_back(h0 + (h1 - h0) * t);
            path.atomic.push_back(1);
            path.skip.push_back(i == kEyeSegment);
            path.wall.push_back(0.0f);
        }
    }
    const MkAssets_tPoint e = MkAssets_WallPoint(walls, 7);
    const float d = std::hypot(e.x, e.y);
    path.pts.push_back({e.x, e.y});
    path.outs.push_back({e.x / d, e.y / d});
    path.base.push_back(walls.as8Height[7]);
    return path;
}

// One side of home: from the foul pole along the short wall out to the side wall, back along it
// to the backstop and along half the backstop to the corner behind home (first-base side:
// y < 0).
StandPath HomePath(const MkAssets_tParkWalls& walls, bool bFirst)
{
    const float side = static_cast<float>(MkGame_SideWallDistance(walls.iPark));
    const float back = static_cast<float>(MkGame_BackstopDistance(walls.iPark)) * kSqrt2;
    auto pt = [bFirst](float a, float b) { return bFirst ? P2{a, -b} : P2{-b, a}; };
    const MkAssets_tPoint line = MkAssets_WallPoint(walls, bFirst ? 7 : 0);
    const float lineDist = bFirst ? line.x : line.y;
    const float hLine = walls.as8Height[bFirst ? 7 : 0];
    const P2 q[4] = {pt(lineDist, 0), pt(lineDist, side), pt(side - back, side),
                     pt(-back / 2, back / 2)};
    const float qBase[4] = {hLine, std::max(hLine, kHomeStandsBase), kHomeStandsBase,
                            kHomeStandsBase};
    // Each run's way out (away from the field), then the mitres where runs meet.
    P2 normal[3];
    for (int r = 0; r < 3; ++r)
    {
        const float dx = q[r + 1].x - q[r].x, dy = q[r + 1].y - q[r].y;
        const float l = std::hypot(dx, dy);
        // The field lies toward home plate.
        P2 n = {dy / l, -dx / l};
        const float mx = (q[r].x + q[r + 1].x) / 2, my = (q[r].y + q[r + 1].y) / 2;
        if (n.x * mx + n.y * my < 0)
            n = {-n.x, -n.y};
        normal[r] = n;
    }
    auto mitre = [](P2 a, P2 b)
    {
        P2 m = {a.x + b.x, a.y + b.y};
        const float l = std::hypot(m.x, m.y);
        m = {m.x / l, m.y / l};
        const float c = m.x * a.x + m.y * a.y;
        return P2{m.x / c, m.y / c};
    };
    StandPath path;
    for (int r = 0; r < 3; ++r)
    {
        const float len = std::hypot(q[r + 1].x - q[r].x, q[r + 1].y - q[r].y);
        const int steps = std::max(1, static_cast<int>(len / 30.0f));
        for (int s = 0; s < steps; ++s)
        {
            const float t = float(s) / float(steps);
            path.pts.push_back(
                {q[r].x + (q[r + 1].x - q[r].x) * t, q[r].y + (q[r + 1].y - q[r].y) * t});
            path.outs.push_back(s > 0    ? normal[r]
                                : r == 0 ? normal[0]
                                         : mitre(normal[r - 1], normal[r]));
            path.base.push_back(qBase[r] + (qBase[r + 1] - qBase[r]) * t);
            // The pitch view sees the short walls out to the poles: they go with the outfield.
            path.atomic.push_back(r == 0 ? 1 : bFirst ? 2 : 3);
            path.skip.push_back(false);
            path.wall.push_back(r == 0   ? hLine
                                : r == 1 ? MkAssets_kSideWallHeight
                                         : MkAssets_kBackstopHeight);
        }
    }
    path.pts.push_back(q[3]);
    // Behind home the two sides meet on the diagonal.
    path.outs.push_back(normal[2]);
    path.base.push_back(qBase[3]);
    return path;
}

// The stands' cross-section swept along a path; `end` caps close its open ends.
void Sweep(const StandPath& path, const std::vector<MkAssets_tStandStep>& profile,
           std::vector<MkAssets_tStandQuad>* pOut)
{
    auto at = [&](size_t i, float o, float u)
    {
        return V3{path.pts[i].x + path.outs[i].x * o, path.pts[i].y + path.outs[i].y * o,
                  path.base[i] + u};
    };
    // The back of the stands comes down to the ground from its furthest point.
    size_t backStep = 0;
    for (size_t j = 0; j < profile.size(); ++j)
        if (profile[j].ePart != MKASSETS_STAND_CANOPY && profile[j].fOut >= profile[backStep].fOut)
            backStep = j;
    auto add =
        [&](V3 a, V3 b, V3 c, V3 d, V3 hint, MkAssets_eStandPart e, int atomic, bool bCollides)
    {
        MkAssets_tStandQuad q{};
        q.p[0] = ToT(a), q.p[1] = ToT(b), q.p[2] = ToT(c), q.p[3] = ToT(d);
        q.hint = ToT(hint);
        q.ePart = e;
        q.iAtomic = atomic;
        q.fAlong = std::hypot(b.x - a.x, b.y - a.y);
        q.fAcross = std::sqrt(Dot(d - a, d - a));
        q.bCollides = bCollides;
        pOut->push_back(q);
    };
    auto endCap = [&](size_t i, V3 facing, int atomic)
    {
        float o0 = 0, u0 = 0;
        for (const MkAssets_tStandStep& s : profile)
        {
            if (s.fOut > o0 && s.ePart != MKASSETS_STAND_CANOPY)
            {
                const V3 a = at(i, o0, u0), b = at(i, s.fOut, s.fUp);
                add({a.x, a.y, 0}, {b.x, b.y, 0}, b, a, facing, MKASSETS_STAND_BACK, atomic, false);
                add({a.x, a.y, 0}, {b.x, b.y, 0}, b, a, facing * -1.0f, MKASSETS_STAND_BACK, atomic,
                    false);
            }
            o0 = s.fOut, u0 = s.fUp;
        }
    };
    for (size_t i = 0; i + 1 < path.pts.size(); ++i)
    {
        const bool bStart = i == 0 || path.skip[i - 1];
        const bool bEnd = i + 2 == path.pts.size() || path.skip[i + 1];
        const V3 along = {path.pts[i + 1].x - path.pts[i].x, path.pts[i + 1].y - path.pts[i].y, 0};
        if (path.skip[i])
            continue;
        const int atomic = path.atomic[i];
        if (bStart)
            endCap(i, along * -1.0f, atomic);
        if (bEnd)
            endCap(i + 1, along, atomic);
        float o0 = 0, u0 = 0;
        for (size_t j = 0; j < profile.size(); ++j)
        {
            const MkAssets_tStandStep& s = profile[j];
            const V3 a = at(i, o0, u0), b = at(i + 1, o0, u0);
            const V3 c = at(i + 1, s.fOut, s.fUp), d = at(i, s.fOut, s.fUp);
            // Facing the field and up, or down under an overhang: the step's left side.
            const P2 out = {(path.outs[i].x + path.outs[i + 1].x) / 2,
                            (path.outs[i].y + path.outs[i + 1].y) / 2};
            const float dO = s.fOut - o0, dU = s.fUp - u0;
            const V3 hint = {-dU * out.x, -dU * out.y, dO};
            add(a, b, c, d, hint, s.ePart, atomic, true);
            if (s.ePart == MKASSETS_STAND_CANOPY)
                add(a, b, c, d, hint * -1.0f, s.ePart, atomic, false);  // its top, seen from above
            if (j == backStep)
            {
                const V3 out3 = {out.x, out.y, 0};
                add({c.x, c.y, 0}, {d.x, d.y, 0}, d, c, out3, MKASSETS_STAND_BACK, atomic, false);
            }
            o0 = s.fOut, u0 = s.fUp;
        }
    }
}

// The furthest reach and the top of a cross-section (feet from the wall's top).
void ProfileExtent(const std::vector<MkAssets_tStandStep>& profile, float* pOut, float* pUp)
{
    *pOut = 0, *pUp = 0;
    for (const MkAssets_tStandStep& s : profile)
    {
        *pOut = std::max(*pOut, s.fOut);
        *pUp = std::max(*pUp, s.fUp);
    }
}

// ---- the outfield -----------------------------------------------------------------------------

void OutfieldWall(Geo& g, const MkAssets_tParkWalls& walls)
{
    for (int i = 0; i < 7; ++i)
    {
        const MkAssets_tPoint a = MkAssets_WallPoint(walls, i),
                              c = MkAssets_WallPoint(walls, i + 1);
        const float h0 = walls.as8Height[i], h1 = walls.as8Height[i + 1];
        for (int s = 0; s < kWallSteps; ++s)
        {
            const float t0 = float(s) / kWallSteps, t1 = float(s + 1) / kWallSteps;
            // The segment's ends are the table's points exactly, so neighbours share edges.
            auto lerp = [&](float t) -> MkAssets_tPoint {
                return t >= 1.0f ? c
                                 : MkAssets_tPoint{a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t};
            };
            const MkAssets_tPoint p = lerp(t0), q = lerp(t1);
            const float hp = t0 >= 1.0f ? h1 : h0 + (h1 - h0) * t0;
            const float hq = t1 >= 1.0f ? h1 : h0 + (h1 - h0) * t1;
            const V3 in = {-(p.x + q.x) / 2, -(p.y + q.y) / 2, 0};  // toward home
            const float len = std::hypot(q.x - p.x, q.y - p.y);
            g.FaceQuad(MkAssets_kTexWall, At(p, 0), At(q, 0), At(q, hq), At(p, hp), in, len / 8.0f,
                       1);
        }
    }
    // Foul poles where the lines meet the wall.
    for (int i : {0, 7})
    {
        const MkAssets_tPoint b = MkAssets_WallPoint(walls, i);
        const float top = static_cast<float>(walls.as8Height[i]) + kPoleExtra;
        const float hp = 0.5f;
        const V3 c[4] = {{b.x - hp, b.y - hp, 0},
                         {b.x + hp, b.y - hp, 0},
                         {b.x + hp, b.y + hp, 0},
                         {b.x - hp, b.y + hp, 0}};
        for (int k = 0; k < 4; ++k)
        {
            const V3 p = c[k], q = c[(k + 1) % 4];
            g.FaceQuad(MkAssets_kTexPole, p, q, {q.x, q.y, top}, {p.x, p.y, top},
                       {(p.x + q.x) / 2 - b.x, (p.y + q.y) / 2 - b.y, 0});
        }
    }
}

// The batter's eye: a dark block over the centre-field wall where no one sits.
void BattersEye(Geo& g, const MkAssets_tParkWalls& walls)
{
    const MkAssets_tPoint a = MkAssets_WallPoint(walls, kEyeSegment),
                          c = MkAssets_WallPoint(walls, kEyeSegment + 1);
    const float top = MkAssets_kBattersEyeHeight;
    for (int s = 0; s < kWallSteps; ++s)
    {
        const float t0 = float(s) / kWallSteps, t1 = float(s + 1) / kWallSteps;
        const P2 p = {a.x + (c.x - a.x) * t0, a.y + (c.y - a.y) * t0};
        const P2 q = {a.x + (c.x - a.x) * t1, a.y + (c.y - a.y) * t1};
        const float hp = walls.as8Height[kEyeSegment] +
                         (walls.as8Height[kEyeSegment + 1] - walls.as8Height[kEyeSegment]) * t0;
        const float hq = walls.as8Height[kEyeSegment] +
                         (walls.as8Height[kEyeSegment + 1] - walls.as8Height[kEyeSegment]) * t1;
        const float dp = std::hypot(p.x, p.y), dq = std::hypot(q.x, q.y);
        const V3 pb = {p.x * (1 + kEyeDepth / dp), p.y * (1 + kEyeDepth / dp), 0};
        const V3 qb = {q.x * (1 + kEyeDepth / dq), q.y * (1 + kEyeDepth / dq), 0};
        const V3 in = {-(p.x + q.x) / 2, -(p.y + q.y) / 2, 0};
        g.FaceQuad(MkAssets_kTexEye, {p.x, p.y, std::min(hp, top)}, {q.x, q.y, std::min(hq, top)},
                   {q.x, q.y, top}, {p.x, p.y, top}, in);
        g.FaceQuad(MkAssets_kTexEye, {p.x, p.y, top}, {q.x, q.y, top}, {qb.x, qb.y, top},
                   {pb.x, pb.y, top}, {0, 0, 1});
        g.FaceQuad(MkAssets_kTexFacing, pb, qb, {qb.x, qb.y, top}, {pb.x, pb.y, top}, in * -1.0f);
        if (s == 0 || s == kWallSteps - 1)
        {
            const P2 e = s == 0 ? p : q;
            const V3 eb = s == 0 ? pb : qb;
            const V3 side = {(q.x - p.x) * (s == 0 ? -1.0f : 1.0f),
                             (q.y - p.y) * (s == 0 ? -1.0f : 1.0f), 0};
            g.TwoSided(MkAssets_kTexFacing, {e.x, e.y, 0}, eb, {eb.x, eb.y, top}, {e.x, e.y, top},
                       side);
        }
    }
}

// The scoreboard: a board on two legs beyond the outfield stands, facing home plate.
void Scoreboard(Geo& g, const MkAssets_tParkWalls& walls, const MkGame_tParkStyle& style)
{
    float reach = 0, rise = 0;
    ProfileExtent(MkAssets_StandProfile(walls.iPark, true), &reach, &rise);
    const float bearing = style.fScoreboardBearing;
    const float d = MkAssets_WallDistanceAt(walls, bearing) + reach + 12.0f;
    const float z0 = MkAssets_WallHeightAt(walls, bearing) + rise * 0.6f;
    const float z1 = z0 + MkAssets_kScoreboardHeight;
    const V3 c = {d * std::cos(bearing), d * std::sin(bearing), 0};
    const V3 along = {-std::sin(bearing) * MkAssets_kScoreboardWidth / 2,
                      std::cos(bearing) * MkAssets_kScoreboardWidth / 2, 0};
    const V3 in = {-std::cos(bearing), -std::sin(bearing), 0};
    const V3 back = in * -4.0f;
    const V3 l0 = c - along, r0 = c + along;
    const V3 lo = {0, 0, z0}, hi = {0, 0, z1};
    g.fGlow = 0.5f;
    // Read from home plate: the texture's left edge on the viewer's left (toward third base).
    g.FaceQuad(MkAssets_kTexBoard, r0 + lo, l0 + lo, l0 + hi, r0 + hi, in);
    g.fGlow = 0.0f;
    g.FaceQuad(MkAssets_kTexFacing, l0 + back + lo, r0 + back + lo, r0 + back + hi, l0 + back + hi,
               back);
    g.FaceQuad(MkAssets_kTexFacing, l0 + hi, r0 + hi, r0 + back + hi, l0 + back + hi, {0, 0, 1});
    for (float k : {-0.6f, 0.6f})
    {
        const V3 leg = c + along * k + back * 0.5f;
        g.Box(MkAssets_kTexFacing, leg.x, leg.y, 2.0f, 2.0f, 0.0f, z0, bearing);
    }
}

// ---- roofs and towers -------------------------------------------------------------------------

void Towers(Geo& g, const std::vector<MkAssets_tTower>& towers, bool bOutfield)
{
    for (const MkAssets_tTower& t : towers)
    {
        if ((t.fX > 0 && t.fY > 0) != bOutfield)
            continue;
        g.Box(MkAssets_kTexTower, t.fX, t.fY, kTowerHalf, kTowerHalf, 0, t.fZ);
        const float bearing = std::atan2(-t.fY, -t.fX);
        const V3 c = {t.fX, t.fY, t.fZ};
        const V3 along = {-std::sin(bearing) * MkAssets_kLampBankHalf,
                          std::cos(bearing) * MkAssets_kLampBankHalf, 0};
        const V3 toward = {std::cos(bearing), std::sin(bearing), 0};
        const V3 up = {0, 0, MkAssets_kLampBankHeight};
        g.fGlow = 0.8f;
        g.FaceQuad(MkAssets_kTexLamp, c - along, c + along, c + along + up, c - along + up, toward);
        g.fGlow = 0.0f;
        g.FaceQuad(MkAssets_kTexTower, c - along, c + along, c + along + up, c - along + up,
                   toward * -1.0f);
    }
}

// The stands' outline seen from above: the points of every quad (for the roofs' reach).
void StandBounds(const std::vector<MkAssets_tStandQuad>& quads, P2* pCentre, float* pRadius,
                 float* pTop)
{
    float lo = 1e9f, hi = -1e9f;
    *pTop = 0;
    for (const MkAssets_tStandQuad& q : quads)
        for (const MkAssets_tV3& p : q.p)
        {
            const float d = (p.x + p.y) / kSqrt2;
            lo = std::min(lo, d), hi = std::max(hi, d);
            *pTop = std::max(*pTop, p.z);
        }
    const float mid = (lo + hi) / 2 / kSqrt2;
    *pCentre = {mid, mid};
    *pRadius = 0;
    for (const MkAssets_tStandQuad& q : quads)
        for (const MkAssets_tV3& p : q.p)
            *pRadius = std::max(*pRadius, std::hypot(p.x - mid, p.y - mid));
}

// A dome over everything: a ring wall and a shallow cap, seen from inside (from above, outside
// it, the park shows through).
void Dome(Geo& g, const std::vector<MkAssets_tStandQuad>& quads)
{
    P2 c;
    float r = 0, top = 0;
    StandBounds(quads, &c, &r, &top);
    r += 20.0f;
    const float ring = top + 15.0f, apex = ring + 0.28f * r;
    constexpr int kSeg = 24, kRings = 4;
    auto at = [&](int k, float rad, float z)
    {
        const float a = 2 * kPi * float(k) / kSeg;
        return V3{c.x + rad * std::cos(a), c.y + rad * std::sin(a), z};
    };
    for (int k = 0; k < kSeg; ++k)
    {
        const V3 in = {-std::cos(2 * kPi * (k + 0.5f) / kSeg),
                       -std::sin(2 * kPi * (k + 0.5f) / kSeg), 0};
        g.FaceQuad(MkAssets_kTexRoof, at(k, r, 0), at(k + 1, r, 0), at(k + 1, r, ring),
                   at(k, r, ring), in, 2, 2);
        for (int j = 0; j < kRings; ++j)
        {
            const float a0 = kPi / 2 * float(j) / kRings, a1 = kPi / 2 * float(j + 1) / kRings;
            const float r0 = r * std::cos(a0), r1 = r * std::cos(a1);
            const float z0 = ring + (apex - ring) * std::sin(a0);
            const float z1 = ring + (apex - ring) * std::sin(a1);
            const V3 down = {in.x * 0.3f, in.y * 0.3f, -1.0f};
            g.FaceQuad(MkAssets_kTexRoof, at(k, r0, z0), at(k + 1, r0, z0), at(k + 1, r1, z1),
                       at(k, r1, z1), down, 2, 2);
        }
    }
}

// A retractable roof, open: its panels stacked over the outfield stands.
void OpenRoof(Geo& g, const MkAssets_tParkWalls& walls)
{
    float reach = 0, rise = 0;
    ProfileExtent(MkAssets_StandProfile(walls.iPark, true), &reach, &rise);
    constexpr int kSeg = 12;
    const float from = 0.22f, to = kPi / 2 - 0.22f;
    for (int panel = 0; panel < 3; ++panel)
    {
        const float z = 40.0f + rise + 12.0f * float(panel);
        const float in = -10.0f - 18.0f * float(panel), out = reach + 10.0f;
        for (int k = 0; k < kSeg; ++k)
        {
            const float b0 = from + (to - from) * float(k) / kSeg;
            const float b1 = from + (to - from) * float(k + 1) / kSeg;
            const float d0 = MkAssets_WallDistanceAt(walls, b0),
                        d1 = MkAssets_WallDistanceAt(walls, b1);
            auto at = [&](float b, float d, float z2) {
                return V3{d * std::cos(b), d * std::sin(b), z2};
            };
            const V3 p0 = at(b0, d0 + in, z), p1 = at(b1, d1 + in, z);
            const V3 p2 = at(b1, d1 + out, z + 14.0f), p3 = at(b0, d0 + out, z + 14.0f);
            g.TwoSided(MkAssets_kTexRoof, p0, p1, p2, p3, {0, 0, -1}, 2, 2);
            if (k == 0 || k == kSeg - 1)
            {
                const V3 s0 = k == 0 ? p0 : p1, s1 = k == 0 ? p3 : p2;
                g.TwoSided(MkAssets_kTexRoof, s0, s1, {s1.x, s1.y, s1.z - 8},
                           {s0.x, s0.y, s0.z - 8}, {0, 0, 1});
            }
            g.TwoSided(MkAssets_kTexFacing, p0, p1, {p1.x, p1.y, p1.z - 6}, {p0.x, p0.y, p0.z - 6},
                       {-(p0.x + p1.x), -(p0.y + p1.y), 0});
        }
    }
    // The trusses the panels ride on, from the ground behind the stands.
    for (int k = 0; k <= 4; ++k)
    {
        const float b = from + (to - from) * float(k) / 4;
        const float d = MkAssets_WallDistanceAt(walls, b) + reach + 6.0f;
        g.Box(MkAssets_kTexTower, d * std::cos(b), d * std::sin(b), 3.0f, 3.0f, 0.0f,
              40.0f + rise + 38.0f, b);
    }
}

const char* StandTexture(MkAssets_eStandPart e, bool bOutfield)
{
    switch (e)
    {
    case MKASSETS_STAND_SEATS: return bOutfield ? MkAssets_kTexCrowdStanding : MkAssets_kTexCrowd;
    case MKASSETS_STAND_CANOPY: return MkAssets_kTexRoof;
    default: return MkAssets_kTexFacing;
    }
}

void Stands(Geo* geos, const std::vector<MkAssets_tStandQuad>& quads)
{
    for (const MkAssets_tStandQuad& q : quads)
    {
        const bool bOutfield = q.iAtomic == 1;
        // Crowd textures hold 8 seats (about 16 ft) and 4 rows (about 12 ft up the slope).
        const bool bSeats = q.ePart == MKASSETS_STAND_SEATS;
        const float u = std::max(1.0f, std::round(q.fAlong / (bSeats ? 16.0f : 24.0f)));
        const float v = std::max(1.0f, std::round(q.fAcross / (bSeats ? 12.0f : 24.0f)));
        geos[q.iAtomic].FaceQuad(StandTexture(q.ePart, bOutfield), FromT(q.p[0]), FromT(q.p[1]),
                                 FromT(q.p[2]), FromT(q.p[3]), FromT(q.hint), u, v);
    }
}

// The walls round foul ground on one side of home: the short wall out to the foul pole, the
// side wall and half the backstop (first-base side: y < 0).
void HomeWalls(Geo& g, Geo& poleSide, const MkAssets_tParkWalls& walls, bool bFirst)
{
    const float side = static_cast<float>(MkGame_SideWallDistance(walls.iPark));
    const float back = static_cast<float>(MkGame_BackstopDistance(walls.iPark)) * kSqrt2;
    auto pt = [bFirst](float a, float b, float z) { return bFirst ? V3{a, -b, z} : V3{-b, a, z}; };
    const MkAssets_tPoint line = MkAssets_WallPoint(walls, bFirst ? 7 : 0);
    const float lineDist = bFirst ? line.x : line.y;
    const float hLine = walls.as8Height[bFirst ? 7 : 0];
    const float mid = -back / 2;  // the backstop's middle, on the diagonal
    struct Run
    {
        float a0, b0, a1, b1, h;
        const char* tex;
        bool bPole;
    };
    const Run runs[] = {
        {lineDist, 0, lineDist, side, hLine, MkAssets_kTexWall, true},
        {lineDist, side, side - back, side, MkAssets_kSideWallHeight, MkAssets_kTexWall, false},
        {side - back, side, mid, -mid, MkAssets_kBackstopHeight, MkAssets_kTexWall, false},
    };
    for (const Run& r : runs)
    {
        Geo& into = r.bPole ? poleSide : g;
        const int steps = std::max(1, static_cast<int>(std::hypot(r.a1 - r.a0, r.b1 - r.b0) / 20));
        for (int s = 0; s < steps; ++s)
        {
            const float t0 = float(s) / float(steps), t1 = float(s + 1) / float(steps);
            const float a0 = r.a0 + (r.a1 - r.a0) * t0, b0 = r.b0 + (r.b1 - r.b0) * t0;
            const float a1 = r.a0 + (r.a1 - r.a0) * t1, b1 = r.b0 + (r.b1 - r.b0) * t1;
            // Toward home plate.
            const V3 c = pt((a0 + a1) / 2, (b0 + b1) / 2, 0);
            const V3 in = {-c.x, -c.y, 0};
            const float len = std::hypot(a1 - a0, b1 - b0);
            into.FaceQuad(r.tex, pt(a0, b0, 0), pt(a1, b1, 0), pt(a1, b1, r.h), pt(a0, b0, r.h), in,
                          std::max(1.0f, std::round(len / 8.0f)), 1);
        }
    }
}

}  // namespace

std::vector<MkAssets_tStandStep> MkAssets_StandProfile(int iPark, bool bOutfield)
{
    const MkGame_tParkStyle style = MkGame_ParkStyle(iPark);
    const int tiers = bOutfield ? style.iOutfieldTiers : style.iTiers;
    std::vector<MkAssets_tStandStep> steps;
    float o = 0, u = 0;
    auto add = [&](float dO, float dU, MkAssets_eStandPart e)
    {
        o += dO, u += dU;
        steps.push_back({o, u, e});
    };
    for (int t = 0; t < tiers; ++t)
    {
        const int salt = (bOutfield ? 10 : 0) + 3 * t;
        if (t > 0)
        {
            // The tier above stands on a facing and reaches out over the one below.
            const float facing = Vary(iPark, salt, 8.0f, 14.0f);
            const float overhang = Vary(iPark, salt + 1, 6.0f, 16.0f);
            add(0, facing, MKASSETS_STAND_FACING);
            add(-overhang, 0, MKASSETS_STAND_UNDER);
            add(0, 3.5f, MKASSETS_STAND_FACING);
        }
        const float depth = bOutfield ? Vary(iPark, salt + 2, 35.0f, 60.0f)
                                      : Vary(iPark, salt + 2, 45.0f, 70.0f) - 8.0f * float(t);
        const float pitch = 0.42f + 0.1f * float(t) + Vary(iPark, salt + 30, 0.0f, 0.1f);
        constexpr int kRows = 2;
        for (int r = 0; r < kRows; ++r)
            add(depth / kRows, depth * pitch / kRows, MKASSETS_STAND_SEATS);
    }
    if (style.bCanopy)
    {
        // A back wall over the top row and a roof reaching out over the top tier.
        add(0, 14.0f, MKASSETS_STAND_BACK);
        add(-Vary(iPark, 40, 25.0f, 40.0f), 3.0f, MKASSETS_STAND_CANOPY);
    }
    else
        add(0, 4.0f, MKASSETS_STAND_BACK);
    return steps;
}

std::vector<MkAssets_tStandQuad> MkAssets_StandQuads(const MkAssets_tParkWalls& walls)
{
    std::vector<MkAssets_tStandQuad> quads;
    const std::vector<MkAssets_tStandStep> home = MkAssets_StandProfile(walls.iPark, false);
    const std::vector<MkAssets_tStandStep> outfield = MkAssets_StandProfile(walls.iPark, true);
    Sweep(OutfieldPath(walls), outfield, &quads);
    for (bool bFirst : {true, false})
    {
        const StandPath path = HomePath(walls, bFirst);
        Sweep(path, home, &quads);
        // Where the front row stands above the wall: a facing between the wall's top and it.
        for (size_t i = 0; i + 1 < path.pts.size(); ++i)
        {
            const float h = path.wall[i];
            const float b0 = path.base[i], b1 = path.base[i + 1];
            if (b0 <= h + 0.01f && b1 <= h + 0.01f)
                continue;
            const V3 a = {path.pts[i].x, path.pts[i].y, h};
            const V3 b = {path.pts[i + 1].x, path.pts[i + 1].y, h};
            MkAssets_tStandQuad q{};
            q.p[0] = ToT(a), q.p[1] = ToT(b);
            q.p[2] = ToT({b.x, b.y, std::max(h, b1)}), q.p[3] = ToT({a.x, a.y, std::max(h, b0)});
            const P2 out = path.outs[i];
            q.hint = {-out.x, -out.y, 0};
            q.ePart = MKASSETS_STAND_FACING;
            q.iAtomic = path.atomic[i];
            q.fAlong = std::hypot(b.x - a.x, b.y - a.y);
            q.fAcross = std::max(b0, b1) - h;
            q.bCollides = true;
            quads.push_back(q);
        }
    }
    return quads;
}
MkAssets_tPoint MkAssets_WallPoint(const MkAssets_tParkWalls& walls, int i)
{
    const float a = kPi / 2.0f - static_cast<float>(i) * (kPi / 2.0f) / 7.0f;
    const float d = walls.as16Distance[i];
    return {d * std::cos(a), d * std::sin(a)};
}

namespace
{
// The wall segment a bearing meets and where along it (0 to 1).
int WallSegment(float bearing, float* t)
{
    const float b = std::clamp(bearing, 0.0f, kPi / 2);
    const float f = (kPi / 2 - b) / (kPi / 14);
    const int i = std::min(6, static_cast<int>(f));
    *t = f - static_cast<float>(i);
    return i;
}
}  // namespace

float MkAssets_WallDistanceAt(const MkAssets_tParkWalls& walls, float bearing)
{
    float t = 0;
    const int i = WallSegment(bearing, &t);
    const MkAssets_tPoint a = MkAssets_WallPoint(walls, i), c = MkAssets_WallPoint(walls, i + 1);
    // Where the ray at the bearing meets the segment a-c.
    const float dx = std::cos(bearing), dy = std::sin(bearing);
    const float ex = c.x - a.x, ey = c.y - a.y;
    const float den = dx * ey - dy * ex;
    if (std::fabs(den) < 1e-6f)
        return std::hypot(a.x, a.y);
    const float s = (a.x * ey - a.y * ex) / den;
    return s;
}

float MkAssets_WallHeightAt(const MkAssets_tParkWalls& walls, float bearing)
{
    float t = 0;
    const int i = WallSegment(bearing, &t);
    return walls.as8Height[i] + (walls.as8Height[i + 1] - walls.as8Height[i]) * t;
}

std::vector<MkAssets_tTower> MkAssets_ParkTowers(int iPark)
{
    const MkGame_tParkStyle style = MkGame_ParkStyle(iPark);
    std::vector<MkAssets_tTower> towers;
    if (style.iTowers == 0)
        return towers;
    const MkAssets_tParkWalls walls = MkAssets_ParkWalls(iPark, MkAssets_apszParkStems[iPark]);
    // Every bank stands above the highest of the stands.
    float top = 0;
    for (const MkAssets_tStandQuad& q : MkAssets_StandQuads(walls))
        for (const MkAssets_tV3& p : q.p)
            top = std::max(top, p.z);
    const float z = std::max(110.0f, top + 25.0f);
    float reach = 0, rise = 0;
    // Beside home: behind the stands along the side walls.
    ProfileExtent(MkAssets_StandProfile(iPark, false), &reach, &rise);
    const float side = static_cast<float>(MkGame_SideWallDistance(iPark));
    const float back = static_cast<float>(MkGame_BackstopDistance(iPark)) * kSqrt2;
    const std::vector<float> along =
        style.iTowers == 4 ? std::vector<float>{0.55f} : std::vector<float>{0.3f, 0.75f};
    for (bool bFirst : {true, false})
    {
        const float lineDist =
            bFirst ? MkAssets_WallPoint(walls, 7).x : MkAssets_WallPoint(walls, 0).y;
        for (float t : along)
        {
            const float a = lineDist + (side - back - lineDist) * t;
            const float b = side + reach + 8.0f;
            towers.push_back(bFirst ? MkAssets_tTower{a, -b, z} : MkAssets_tTower{-b, a, z});
        }
    }
    // Beyond the outfield stands, in the power alleys (and near the lines with eight).
    ProfileExtent(MkAssets_StandProfile(iPark, true), &reach, &rise);
    std::vector<float> bearings = {0.3f, kPi / 2 - 0.3f};
    if (style.iTowers == 8)
        bearings.insert(bearings.end(), {0.1f, kPi / 2 - 0.1f});
    for (float b : bearings)
    {
        const float d = MkAssets_WallDistanceAt(walls, b) + reach + 15.0f;
        towers.push_back({d * std::cos(b), d * std::sin(b), z});
    }
    return towers;
}

MkAssets_tParkLamps MkAssets_ParkLamps(int iPark)
{
    const MkGame_tParkStyle style = MkGame_ParkStyle(iPark);
    const MkAssets_tParkWalls walls = MkAssets_ParkWalls(iPark, MkAssets_apszParkStems[iPark]);
    MkAssets_tParkLamps lamps;
    // On each tower: the bank's middle, a little in front of it, and a small lamp at each end.
    for (const MkAssets_tTower& t : MkAssets_ParkTowers(iPark))
    {
        const float bearing = std::atan2(-t.fY, -t.fX);
        const float c = std::cos(bearing), s = std::sin(bearing);
        const MkAssets_tV3 bank = {t.fX + 2.0f * c, t.fY + 2.0f * s,
                                   t.fZ + MkAssets_kLampBankHeight / 2};
        lamps.aMajor.push_back(bank);
        lamps.aFlare.push_back(bank);
        for (float k : {-1.0f, 1.0f})
            lamps.aMinor.push_back({bank.x - s * k * (MkAssets_kLampBankHalf - 2.0f),
                                    bank.y + c * k * (MkAssets_kLampBankHalf - 2.0f),
                                    t.fZ + MkAssets_kLampBankHeight - 2.0f});
    }
    if (style.cRoof == 'D')
    {
        // Under a dome: a ring of lamps hung from the roof. They glow but throw no lens flares:
        // ten lamps round the top of every view would each draw the flare's whole chain of
        // ghosts over the field.
        const std::vector<MkAssets_tStandQuad> quads = MkAssets_StandQuads(walls);
        P2 c;
        float r = 0, top = 0;
        StandBounds(quads, &c, &r, &top);
        constexpr int kLamps = 10;
        for (int i = 0; i < kLamps; ++i)
        {
            const float a = 2 * kPi * (float(i) + 0.5f) / kLamps;
            const MkAssets_tV3 p = {c.x + 0.55f * r * std::cos(a), c.y + 0.55f * r * std::sin(a),
                                    top + 30.0f};
            lamps.aMajor.push_back(p);
        }
        return lamps;
    }
    if (style.bCanopy)
    {
        // Along the front edge of the canopy over the stands beside home.
        const std::vector<MkAssets_tStandStep> profile = MkAssets_StandProfile(iPark, false);
        const MkAssets_tStandStep edge = profile.back();
        for (bool bFirst : {true, false})
        {
            const StandPath path = HomePath(walls, bFirst);
            for (size_t i = 0; i < path.pts.size(); i += 2)
            {
                const MkAssets_tV3 p = {path.pts[i].x + path.outs[i].x * edge.fOut,
                                        path.pts[i].y + path.outs[i].y * edge.fOut,
                                        path.base[i] + edge.fUp - 1.0f};
                // A roof with no towers carries the floodlights itself.
                if (style.iTowers == 0)
                {
                    lamps.aMajor.push_back(p);
                    if (i % 4 == 0)
                        lamps.aFlare.push_back(p);
                }
                else
                    lamps.aMinor.push_back(p);
            }
        }
    }
    return lamps;
}

MkAssets_tClump MkAssets_ParkModel(const MkAssets_tParkWalls& walls, bool bNight)
{
    const MkGame_tParkStyle style = MkGame_ParkStyle(walls.iPark);
    const MkAssets_tParkLamps lamps = MkAssets_ParkLamps(walls.iPark);
    std::vector<MkAssets_tV3> lights = lamps.aMajor;
    Geo geos[MkAssets_kParkAtomics];
    for (Geo& g : geos)
    {
        g.bNight = bNight;
        g.pLamps = &lights;
    }
    Field(geos[0], walls, style);
    OutfieldWall(geos[1], walls);
    BattersEye(geos[1], walls);
    const std::vector<MkAssets_tStandQuad> quads = MkAssets_StandQuads(walls);
    Stands(geos, quads);
    HomeWalls(geos[2], geos[1], walls, true);
    HomeWalls(geos[3], geos[1], walls, false);
    Scoreboard(geos[1], walls, style);
    const std::vector<MkAssets_tTower> towers = MkAssets_ParkTowers(walls.iPark);
    Towers(geos[1], towers, true);
    std::vector<MkAssets_tTower> first, third;
    for (const MkAssets_tTower& t : towers)
        (t.fX >= t.fY ? first : third).push_back(t);
    Towers(geos[2], first, false);
    Towers(geos[3], third, false);
    if (style.cRoof == 'D')
        Dome(geos[1], quads);
    else if (style.cRoof == 'R')
        OpenRoof(geos[1], walls);
    MkAssets_tClump c;
    c.aFrames.push_back({});
    for (int i = 0; i < MkAssets_kParkAtomics; ++i)
    {
        c.aGeometries.push_back(geos[i].Build());
        MkAssets_tAtomic a;
        a.iGeometry = i;
        c.aAtomics.push_back(a);
    }
    return c;
}

std::vector<uint8_t> MkAssets_ParkModelBytes(const MkAssets_tParkWalls& walls, bool bNight)
{
    MkStream_tWriter w;
    MkAssets_Clump(w, MkAssets_ParkModel(walls, bNight));
    return w.aBytes;
}
