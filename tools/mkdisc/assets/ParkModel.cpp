#include "tools/mkdisc/assets/ParkModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "tools/mkdisc/game/Stadiums.h"

namespace
{

constexpr float kPi = 3.14159265358979f;
constexpr float kSqrt2 = 1.41421356f;
constexpr float kLift = 0.1f;  // markings above the ground, so depth keeps them in front
constexpr float kFineCell = 5.0f, kCoarseCell = 10.0f;
constexpr float kFineMin = -60.0f, kFineMax = 130.0f;  // the infield at 5 ft
constexpr float kGroundMin = -130.0f, kGroundMax = 460.0f;
constexpr float kGrassTile = 64.0f;  // feet per grass texture repeat: 32 ft mowing stripes
constexpr float kPoleExtra = 40.0f;  // foul pole above the wall
constexpr int kWallSteps = 6;        // quads per wall-table segment
constexpr int kStandRows = 4;
constexpr float kTowerHalf = 3.0f, kLampHalf = 10.0f, kLampHeight = 12.0f;

struct V3
{
    float x, y, z;
};

V3 operator-(V3 a, V3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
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

    uint16_t Material(const char* texture)
    {
        for (size_t i = 0; i < textures.size(); ++i)
            if (textures[i] == texture)
                return static_cast<uint16_t>(i);
        textures.push_back(texture);
        groups.emplace_back();
        return static_cast<uint16_t>(textures.size() - 1);
    }

    // Pre-light: the sun by day; by night the towers' floodlights, fading with distance.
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
            // The floodlight of all the towers together, shared among them.
            constexpr float kFloodlight = 2.0f;
            const float each = kFloodlight / static_cast<float>(std::size(MkAssets_aTowers));
            k = 0.22f;
            for (const MkAssets_tTower& t : MkAssets_aTowers)
            {
                const V3 d = V3{t.fX, t.fY, MkAssets_kTowerHeight} - p;
                const float dist = std::sqrt(Dot(d, d));
                const float face = std::max(0.0f, Dot(n, Normalised(d)));
                k += each * face * std::min(1.0f, 260.0f / std::max(dist, 1.0f));
            }
        }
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

    // A quad whose texture coordinates come from the field's plan (u, v per tile feet).
    void PlanQuad(const char* tex, V3 p0, V3 p1, V3 p2, V3 p3, float tile)
    {
        const V3 p[4] = {p0, p1, p2, p3};
        float st[4][2];
        for (int k = 0; k < 4; ++k)
        {
            st[k][0] = (p[k].x + p[k].y) / tile;
            st[k][1] = (p[k].x - p[k].y) / tile;
        }
        Quad(tex, p0, p1, p2, p3, {0, 0, 1}, st);
    }

    // A quad textured once over its face, repeated uRepeat times along p0 -> p1.
    void FaceQuad(const char* tex, V3 p0, V3 p1, V3 p2, V3 p3, V3 hint, float uRepeat = 1.0f,
                  float vRepeat = 1.0f)
    {
        const float st[4][2] = {{0, vRepeat}, {uRepeat, vRepeat}, {uRepeat, 0}, {0, 0}};
        Quad(tex, p0, p1, p2, p3, hint, st);
    }

    // A triangle: a group of four whose last two indices are equal.
    void Triangle(const char* tex, V3 p0, V3 p1, V3 p2, V3 hint, float tile)
    {
        V3 n = Normalised(Cross(p1 - p0, p2 - p0));
        if (Dot(n, hint) < 0)
        {
            std::swap(p1, p2);
            n = {-n.x, -n.y, -n.z};
        }
        const uint16_t m = Material(tex);
        auto at = [&](V3 p) { return Vertex(p, (p.x + p.y) / tile, (p.x - p.y) / tile, n); };
        const uint32_t a = at(p0), b = at(p1), c = at(p2);
        // Clockwise as seen: a, c, b.
        groups[m].insert(groups[m].end(), {a, c, b, b});
        tris.push_back({{uint16_t(a), uint16_t(c), uint16_t(b)}, m});
    }

    // An upright box (four sides and a top).
    void Box(const char* tex, float x, float y, float half, float z0, float z1)
    {
        const V3 c[4] = {{x - half, y - half, 0},
                         {x + half, y - half, 0},
                         {x + half, y + half, 0},
                         {x - half, y + half, 0}};
        for (int k = 0; k < 4; ++k)
        {
            const V3 a = c[k], b = c[(k + 1) % 4];
            const V3 out = {(a.x + b.x) / 2 - x, (a.y + b.y) / 2 - y, 0};
            FaceQuad(tex, {a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}, out);
        }
        FaceQuad(tex, {c[0].x, c[0].y, z1}, {c[1].x, c[1].y, z1}, {c[2].x, c[2].y, z1},
                 {c[3].x, c[3].y, z1}, {0, 0, 1});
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

const char* GroundTexture(const MkAssets_tParkWalls& walls, float x, float y)
{
    const float rubber = MkAssets_kMoundDistance / kSqrt2;
    const float dHome = std::hypot(x, y);
    if (dHome < 13.0f)
        return MkAssets_kTexDirt;
    // Base paths: along the four lines between the bases.
    const float w = MkAssets_kBasePathWidth / 2;
    const float b = MkAssets_kBasePath;
    const bool onPath = (std::fabs(y) < w && x > 0 && x < b + w) ||
                        (std::fabs(x) < w && y > 0 && y < b + w) ||
                        (std::fabs(x - b) < w && y > -w && y < b + w) ||
                        (std::fabs(y - b) < w && x > -w && x < b + w);
    if (onPath)
        return MkAssets_kTexDirt;
    const bool insidePaths = x > w && y > w && x < b - w && y < b - w;
    if (!insidePaths && x > -w && y > -w &&
        std::hypot(x - rubber, y - rubber) < MkAssets_kInfieldArc)
        return MkAssets_kTexDirt;
    if (x >= 0 && y >= 0 &&
        dHome > MkAssets_WallDistanceAt(walls, std::atan2(y, x)) - MkAssets_kWarningTrack)
        return MkAssets_kTexDirt;
    return MkAssets_kTexGrass;
}

void GroundCells(Geo& g, const MkAssets_tParkWalls& walls, float x0, float x1, float cell,
                 bool bSkipFine)
{
    for (float y = x0; y < x1; y += cell)
        for (float x = x0; x < x1; x += cell)
        {
            const float cx = x + cell / 2, cy = y + cell / 2;
            if (bSkipFine && cx > kFineMin && cx < kFineMax && cy > kFineMin && cy < kFineMax)
                continue;
            if (!InsideGround(walls, cx, cy, cell))
                continue;
            const char* tex = GroundTexture(walls, cx, cy);
            // A coarse cell beside the fine square meets two fine cells along that side: it takes
            // the side's midpoint too, as three triangles, so no crack opens at the join.
            const bool bAlongY = cy > kFineMin && cy < kFineMax;
            const bool bAlongX = cx > kFineMin && cx < kFineMax;
            int side = -1;  // 0 left (x), 1 right (x + cell), 2 bottom (y), 3 top (y + cell)
            if (bSkipFine && bAlongY && x + cell == kFineMin)
                side = 1;
            else if (bSkipFine && bAlongY && x == kFineMax)
                side = 0;
            else if (bSkipFine && bAlongX && y + cell == kFineMin)
                side = 3;
            else if (bSkipFine && bAlongX && y == kFineMax)
                side = 2;
            if (side < 0)
            {
                g.PlanQuad(tex, {x, y, 0}, {x + cell, y, 0}, {x + cell, y + cell, 0},
                           {x, y + cell, 0}, kGrassTile);
                continue;
            }
            // Corners round the cell starting after the split side, then its midpoint.
            const V3 c[4] = {
                {x, y, 0}, {x + cell, y, 0}, {x + cell, y + cell, 0}, {x, y + cell, 0}};
            const int first[4] = {3, 1, 0, 2};  // the corner the split side starts from
            const V3 a = c[first[side]], b = c[(first[side] + 1) % 4];
            const V3 m = {(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
            const V3 e = c[(first[side] + 2) % 4], f = c[(first[side] + 3) % 4];
            const V3 up = {0, 0, 1};
            g.Triangle(tex, a, m, f, up, kGrassTile);
            g.Triangle(tex, m, b, e, up, kGrassTile);
            g.Triangle(tex, m, e, f, up, kGrassTile);
        }
}

void Field(Geo& g, const MkAssets_tParkWalls& walls)
{
    GroundCells(g, walls, kFineMin, kFineMax, kFineCell, false);
    GroundCells(g, walls, kGroundMin, kGroundMax, kCoarseCell, true);
    // The mound: a plateau round the rubber falling to the grass 9 ft out.
    const float m = MkAssets_kMoundDistance / kSqrt2;
    const float h = MkAssets_kMoundHeight;
    const float rTop = 2.5f, rOut = MkAssets_kMoundDiameter / 2;
    constexpr int kSeg = 16;
    for (int k = 0; k < kSeg; ++k)
    {
        const float a0 = 2 * kPi * float(k) / kSeg, a1 = 2 * kPi * float(k + 1) / kSeg;
        const V3 i0 = {m + rTop * std::cos(a0), m + rTop * std::sin(a0), h};
        const V3 i1 = {m + rTop * std::cos(a1), m + rTop * std::sin(a1), h};
        const V3 o0 = {m + rOut * std::cos(a0), m + rOut * std::sin(a0), kLift};
        const V3 o1 = {m + rOut * std::cos(a1), m + rOut * std::sin(a1), kLift};
        g.Triangle(MkAssets_kTexDirt, {m, m, h}, i0, i1, {0, 0, 1}, kGrassTile);
        const float st[4][2] = {{0, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0, 0.1f}};
        g.Quad(MkAssets_kTexDirt, o0, o1, i1, i0, {0, 0, 1}, st);
    }
    // The rubber, the bases and the plate.
    auto flat = [&](float x, float y, float hx, float hy, float z)
    {
        g.FaceQuad(MkAssets_kTexChalk, {x - hx, y - hy, z}, {x + hx, y - hy, z},
                   {x + hx, y + hy, z}, {x - hx, y + hy, z}, {0, 0, 1});
    };
    flat(m, m, 1.0f / kSqrt2, 1.0f / kSqrt2, h + 0.05f);
    const float bs = MkAssets_kBaseSide / 2;
    flat(MkAssets_kBasePath, 0, bs, bs, 0.3f);
    flat(MkAssets_kBasePath, MkAssets_kBasePath, bs, bs, 0.3f);
    flat(0, MkAssets_kBasePath, bs, bs, 0.3f);
    const float p = MkAssets_kPlateWidth / 2;
    flat(p, p, p, p, kLift * 1.5f);
    // Chalk: the foul lines to the wall, in 10 ft pieces.
    const float cw = MkAssets_kChalkWidth / 2;
    const float lx = MkAssets_WallPoint(walls, 7).x, ly = MkAssets_WallPoint(walls, 0).y;
    for (float s = 0; s < lx; s += 10)
        g.FaceQuad(MkAssets_kTexChalk, {s, -cw, kLift}, {std::min(s + 10, lx), -cw, kLift},
                   {std::min(s + 10, lx), cw, kLift}, {s, cw, kLift}, {0, 0, 1}, 1, 1);
    for (float s = 0; s < ly; s += 10)
        g.FaceQuad(MkAssets_kTexChalk, {-cw, s, kLift}, {cw, s, kLift},
                   {cw, std::min(s + 10, ly), kLift}, {-cw, std::min(s + 10, ly), kLift},
                   {0, 0, 1});
    // The lightmap over the outfield grass: 40 ft tiles, darker toward the wall.
    for (float y = 0; y < 420; y += 40)
        for (float x = 0; x < 420; x += 40)
        {
            const float cx = x + 20, cy = y + 20;
            if (std::hypot(cx, cy) < 160.0f || !InsideGround(walls, x + 40, y + 40) ||
                !InsideGround(walls, x, y + 40) || !InsideGround(walls, x + 40, y))
                continue;
            const float z = kLift * 0.5f;
            const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            g.Quad(MkAssets_kTexLightmap, {x, y, z}, {x + 40, y, z}, {x + 40, y + 40, z},
                   {x, y + 40, z}, {0, 0, 1}, st);
        }
}

// The light towers for which `pick` holds: a column and a lamp bank facing home plate.
template <typename Pick>
void Towers(Geo& g, Pick pick)
{
    for (const MkAssets_tTower& t : MkAssets_aTowers)
    {
        if (!pick(t))
            continue;
        g.Box(MkAssets_kTexTower, t.fX, t.fY, kTowerHalf, 0, MkAssets_kTowerHeight);
        const float bearing = std::atan2(-t.fY, -t.fX);
        const V3 c = {t.fX, t.fY, MkAssets_kTowerHeight};
        const V3 along = {-std::sin(bearing) * kLampHalf, std::cos(bearing) * kLampHalf, 0};
        g.FaceQuad(MkAssets_kTexLamp, {c.x - along.x, c.y - along.y, c.z},
                   {c.x + along.x, c.y + along.y, c.z},
                   {c.x + along.x, c.y + along.y, c.z + kLampHeight},
                   {c.x - along.x, c.y - along.y, c.z + kLampHeight},
                   {std::cos(bearing), std::sin(bearing), 0});
    }
}

// Towers beyond the outfield wall belong to the outfield atomic (the pitch view sees them).
bool OutfieldTower(const MkAssets_tTower& t)
{
    return t.fX > 0 && t.fY > 0;
}

// ---- the wall and what stands beyond it ---------------------------------------------------------

void Outfield(Geo& g, const MkAssets_tParkWalls& walls)
{
    const float depth = MkAssets_kStandsDepth, rise = MkAssets_kStandsRise;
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
            g.FaceQuad(MkAssets_kTexWall, At(p, 0), At(q, 0), At(q, hq), At(p, hp), in, 2, 1);
            // The stands climb away from the wall top, in rows.
            const float kp = 1.0f + depth / std::hypot(p.x, p.y);
            const float kq = 1.0f + depth / std::hypot(q.x, q.y);
            for (int r = 0; r < kStandRows; ++r)
            {
                const float f0 = float(r) / kStandRows, f1 = float(r + 1) / kStandRows;
                auto along = [&](MkAssets_tPoint w, float k, float f, float hw)
                {
                    const float s2 = 1.0f + (k - 1.0f) * f;
                    return V3{w.x * s2, w.y * s2, hw + rise * f};
                };
                g.FaceQuad(MkAssets_kTexCrowd, along(p, kp, f0, hp), along(q, kq, f0, hq),
                           along(q, kq, f1, hq), along(p, kp, f1, hp), {in.x, in.y, 400.0f}, 2, 1);
            }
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
    // The batter's eye: a dark screen above the centre-field wall; the scoreboard in right
    // centre above the stands.
    auto screen = [&](const char* tex, float bearing, float outBy, float width, float z0, float z1)
    {
        const float d = MkAssets_WallDistanceAt(walls, bearing) + outBy;
        const V3 c = {d * std::cos(bearing), d * std::sin(bearing), 0};
        const V3 along = {-std::sin(bearing) * width / 2, std::cos(bearing) * width / 2, 0};
        const V3 in = {-std::cos(bearing), -std::sin(bearing), 0};
        g.FaceQuad(tex, {c.x - along.x, c.y - along.y, z0}, {c.x + along.x, c.y + along.y, z0},
                   {c.x + along.x, c.y + along.y, z1}, {c.x - along.x, c.y - along.y, z1}, in);
    };
    const float centre = kPi / 4;
    screen(MkAssets_kTexEye, centre, 1.0f, MkAssets_kBattersEyeWidth,
           MkAssets_WallHeightAt(walls, centre), MkAssets_kBattersEyeHeight);
    screen(MkAssets_kTexBoard, 0.45f, depth + 5.0f, MkAssets_kScoreboardWidth,
           rise + MkAssets_WallHeightAt(walls, 0.45f),
           rise + MkAssets_WallHeightAt(walls, 0.45f) + MkAssets_kScoreboardHeight);
    Towers(g, OutfieldTower);
}

// ---- behind and beside home ---------------------------------------------------------------------

// One side: its side wall and stands, the short wall out to the foul pole, half the backstop
// with the stands behind it, and the light towers on that side (first-base side: y < 0).
// bPoleWall: only the short wall out to the foul pole and its stands (the pitch view sees them,
// so they go with the outfield); otherwise everything else of the side.
void HomeSide(Geo& g, const MkAssets_tParkWalls& walls, bool bFirst, bool bPoleWall)
{
    const float side = static_cast<float>(MkGame_SideWallDistance(walls.iPark));
    const float back = static_cast<float>(MkGame_BackstopDistance(walls.iPark)) * kSqrt2;
    const float depth = MkAssets_kStandsDepth, rise = MkAssets_kStandsRise;
    // In first-base coordinates: (a, b) -> (x, y) = (a, -b); the third-base side mirrors x, y.
    auto pt = [bFirst](float a, float b, float z) { return bFirst ? V3{a, -b, z} : V3{-b, a, z}; };
    const MkAssets_tPoint line = MkAssets_WallPoint(walls, bFirst ? 7 : 0);
    const float lineDist = bFirst ? line.x : line.y;
    const float hLine = walls.as8Height[bFirst ? 7 : 0];
    const float mid = (side - back + -side) / 2;  // the backstop's middle, on the diagonal
    struct Run
    {
        float a0, b0, a1, b1, h;
        float oa, ob;  // away from the field (first-base coordinates)
        const char* tex;
    };
    const Run runs[] = {
        {side - back, side, lineDist, side, MkAssets_kSideWallHeight, 0, 1, MkAssets_kTexWall},
        {lineDist, side, lineDist, 0, hLine, 1, 0, MkAssets_kTexWall},
        // Half the backstop: from the side wall's end to the corner behind home.
        {side - back, side, mid, -mid, MkAssets_kBackstopHeight, -0.7071f, 0.7071f,
         MkAssets_kTexWall},
    };
    for (int ir = 0; ir < 3; ++ir)
    {
        if ((ir == 1) != bPoleWall)
            continue;
        const Run& r = runs[ir];
        const int steps = std::max(1, static_cast<int>(std::hypot(r.a1 - r.a0, r.b1 - r.b0) / 20));
        for (int s = 0; s < steps; ++s)
        {
            const float t0 = float(s) / float(steps), t1 = float(s + 1) / float(steps);
            const float a0 = r.a0 + (r.a1 - r.a0) * t0, b0 = r.b0 + (r.b1 - r.b0) * t0;
            const float a1 = r.a0 + (r.a1 - r.a0) * t1, b1 = r.b0 + (r.b1 - r.b0) * t1;
            const V3 in = pt(-r.oa, -r.ob, 0);
            g.FaceQuad(r.tex, pt(a0, b0, 0), pt(a1, b1, 0), pt(a1, b1, r.h), pt(a0, b0, r.h), in, 1,
                       1);
            for (int row = 0; row < kStandRows; ++row)
            {
                const float f0 = float(row) / kStandRows, f1 = float(row + 1) / kStandRows;
                auto up = [&](float a, float b, float f)
                { return pt(a + r.oa * depth * f, b + r.ob * depth * f, r.h + rise * f); };
                g.FaceQuad(MkAssets_kTexCrowd, up(a0, b0, f0), up(a1, b1, f0), up(a1, b1, f1),
                           up(a0, b0, f1), {in.x, in.y, 2.0f}, 1, 1);
            }
        }
    }
    if (!bPoleWall)
        Towers(g, [bFirst](const MkAssets_tTower& t)
               { return !OutfieldTower(t) && (t.fX >= t.fY) == bFirst; });
}

}  // namespace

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

MkAssets_tClump MkAssets_ParkModel(const MkAssets_tParkWalls& walls, bool bNight)
{
    Geo geos[MkAssets_kParkAtomics];
    for (Geo& g : geos)
        g.bNight = bNight;
    Field(geos[0], walls);
    Outfield(geos[1], walls);
    HomeSide(geos[1], walls, true, true);
    HomeSide(geos[1], walls, false, true);
    HomeSide(geos[2], walls, true, false);
    HomeSide(geos[3], walls, false, false);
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
