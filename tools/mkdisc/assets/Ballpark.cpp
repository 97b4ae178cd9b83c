/*
 * Builds a ballpark, its textures and a ball in memory and writes them out as bytes.
 * MkAssets_MakeBallpark turns a park's wall table into a vertex array plus a polygon list and a
 * surface list that run in step. MkAssets_BallparkWorld derives colours, texture coordinates,
 * meshes, a collision tree and the surface array from those, so polygon order is the key that ties
 * them together. The ball and the benchmark grid take a separate path: a geometry with one
 * material, wrapped in a clump. The functions ending in Bytes run the matching builder and then a
 * stream writer.
 */
#include "tools/mkdisc/assets/Ballpark.h"

#include <algorithm>
#include <cmath>

#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/game/Stadiums.h"

namespace
{

constexpr float kPi = 3.14159265358979f;
constexpr float kCell = 10.0f;  // ground grid spacing
constexpr float kGroundMin = -100.0f;
constexpr int kGroundCells = 52;     // -100 .. 420 ft: under the side walls and the backstop
constexpr float kPoleExtra = 40.0f;  // foul pole above the wall
constexpr float kPoleHalf = 0.5f;

// The values index the material list of MkAssets_BallparkWorld, so both must keep the same order.
// kMatCount stays last because it is the number of materials handed to _Meshes.
enum Material : uint16_t
{
    kMatGrass,
    kMatDirt,
    kMatWall,
    kMatPole,
    kMatLine,
    kMatCount
};

// Many surface types share a material: the drawing needs only five, while the exact type survives
// in aiSurfaces for the collision.
uint16_t _MaterialOf(int32_t surface)
{
    switch (surface)
    {
    case MKASSETS_SURFACE_DIRT: return kMatDirt;
    case MKASSETS_SURFACE_GRASS: return kMatGrass;
    case MKASSETS_SURFACE_PAD:
    case MKASSETS_SURFACE_FENCE:
    case MKASSETS_SURFACE_CROWD: return kMatWall;
    case MKASSETS_SURFACE_FOULPOLE: return kMatPole;
    case MKASSETS_SURFACE_HOMERUN: return kMatLine;
    default: return kMatDirt;  // the markers lie flat on the field
    }
}

struct V3
{
    float x, y, z;
};

// Appends to a park it does not own; the park must outlive the builder. Vertices go in first and
// triangles refer to them by the index Vertex returns.
struct Builder
{
    MkAssets_tBallpark& park;

    // Indices are 16 bits wide, so a park can hold at most 65536 vertices. The ground grid alone
    // takes 53 x 53 = 2809 of them.
    uint16_t Vertex(V3 v)
    {
        park.afPositions.insert(park.afPositions.end(), {v.x, v.y, v.z});
        return static_cast<uint16_t>(park.afPositions.size() / 3 - 1);
    }

    // A triangle whose normal points along hint (the winding is flipped when it does not).
    void Triangle(uint16_t a, uint16_t b, uint16_t c, V3 hint, int32_t surface)
    {
        // This pointer holds only while no vertex is added, as an insert may move the array. The
        // corners must therefore be in the park before the call.
        const float* p = park.afPositions.data();
        const V3 e1 = {p[3 * b] - p[3 * a], p[3 * b + 1] - p[3 * a + 1],
                       p[3 * b + 2] - p[3 * a + 2]};
        const V3 e2 = {p[3 * c] - p[3 * a], p[3 * c + 1] - p[3 * a + 1],
                       p[3 * c + 2] - p[3 * a + 2]};
        const V3 n = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z,
                      e1.x * e2.y - e1.y * e2.x};
        // Only the sign of the dot product counts, so hint needs no unit length. A hint at right
        // angles to the normal gives zero and leaves the winding as passed.
        if (n.x * hint.x + n.y * hint.y + n.z * hint.z < 0)
            std::swap(b, c);
        // One polygon and one surface go in together, which keeps the two lists the same length
        // and in the same order.
        park.aPolygons.push_back({_MaterialOf(surface), a, b, c});
        park.aiSurfaces.push_back(surface);
    }

    // A quad whose triangles of no area (where two corners meet) are left out.
    void SolidQuad(V3 a, V3 b, V3 c, V3 d, V3 hint, int32_t surface)
    {
        auto area = [](V3 p, V3 q, V3 r)
        {
            const V3 e = {q.x - p.x, q.y - p.y, q.z - p.z}, f = {r.x - p.x, r.y - p.y, r.z - p.z};
            const V3 n = {e.y * f.z - e.z * f.y, e.z * f.x - e.x * f.z, e.x * f.y - e.y * f.x};
            // The length of the cross product is twice the triangle's area, so the 1e-3 limit
            // below drops triangles under 0.0005 square feet.
            return std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        };
        // All four corners are added even if a triangle is then dropped; a spare vertex does no
        // harm to the indices.
        const uint16_t ia = Vertex(a), ib = Vertex(b), ic = Vertex(c), id = Vertex(d);
        if (area(a, b, c) > 1e-3f)
            Triangle(ia, ib, ic, hint, surface);
        if (area(a, c, d) > 1e-3f)
            Triangle(ia, ic, id, hint, surface);
    }

    // Corners must follow the outline in order, as the quad is split along a to c. Either
    // direction round works, because Triangle sets the winding from hint. For quads that may
    // narrow to a point, use SolidQuad.
    void Quad(V3 a, V3 b, V3 c, V3 d, V3 hint, int32_t surface)
    {
        const uint16_t ia = Vertex(a), ib = Vertex(b), ic = Vertex(c), id = Vertex(d);
        Triangle(ia, ib, ic, hint, surface);
        Triangle(ia, ic, id, hint, surface);
    }
};

// Infield skin: the arc around the mound and the base paths; the grass square inside them.
int32_t _GroundSurface(float x, float y)
{
    // The mound lies on the diagonal between the foul lines, so both its coordinates are 60.5 /
    // sqrt(2), about 42.78.
    const float mx = MkAssets_kMoundDistance / std::sqrt(2.0f);
    const float dMound = std::hypot(x - mx, y - mx);
    const float dHome = std::hypot(x, y);
    // The 9 ft radius matches the ring of the mound cone in MkAssets_MakeBallpark, so the two
    // should change together.
    if (dHome < 13.0f || dMound < 9.0f)
        return MKASSETS_SURFACE_DIRT;
    const bool insidePaths = x > 6.0f && y > 6.0f && x < 84.0f && y < 84.0f;
    // Cell centres fall on odd multiples of 5. At (45, 5) y is not above 6, so the cell is outside
    // the grass square and 37.8 ft from the mound: dirt. At (45, 15) it is inside the square:
    // grass. At (145, 45) the mound is 102 ft away: grass again. The -6 limits let one row of
    // cells beyond each foul line be dirt.
    if (dMound < 95.0f && !insidePaths && x > -6.0f && y > -6.0f)
        return MKASSETS_SURFACE_DIRT;
    return MKASSETS_SURFACE_GRASS;
}

// Point i must be 0 to 7. Point 0 is at 90 degrees, on the +y line, and each step turns about
// 12.86 degrees until point 7 lies on the +x line.
V3 _WallPoint(const MkAssets_tParkWalls& walls, int i, float z)
{
    const float a = kPi / 2.0f - static_cast<float>(i) * (kPi / 2.0f) / 7.0f;
    const float d = walls.as16Distance[i];
    return {d * std::cos(a), d * std::sin(a), z};
}

// Three floats per triangle in polygon order, so entry k of the result belongs to polygon k, as
// with the boxes of _TriangleBoxes.
std::vector<float> _Centres(const MkAssets_tBallpark& park)
{
    std::vector<float> c;
    c.reserve(park.aPolygons.size() * 3);
    const float* p = park.afPositions.data();
    for (const MkAssets_tPolygon& t : park.aPolygons)
        for (int a = 0; a < 3; ++a)
            c.push_back((p[3 * t.v0 + a] + p[3 * t.v1 + a] + p[3 * t.v2 + a]) / 3.0f);
    return c;
}

// Each triangle's lowest and highest x, y, z.
void _TriangleBoxes(const MkAssets_tBallpark& park, std::vector<float>* plow,
                    std::vector<float>* phigh)
{
    const float* p = park.afPositions.data();
    for (const MkAssets_tPolygon& t : park.aPolygons)
        for (int a = 0; a < 3; ++a)
        {
            const float u = p[3 * t.v0 + a], v = p[3 * t.v1 + a], w = p[3 * t.v2 + a];
            plow->push_back(std::min(u, std::min(v, w)));
            phigh->push_back(std::max(u, std::max(v, w)));
        }
}

void _Box(const std::vector<float>& pos, float* inf, float* sup)
{
    for (int a = 0; a < 3; ++a)
    {
        // The start values are inside out so that the first point replaces both. With no points
        // the box stays inside out.
        inf[a] = 1e30f;
        sup[a] = -1e30f;
    }
    for (size_t i = 0; i < pos.size(); ++i)
    {
        inf[i % 3] = std::min(inf[i % 3], pos[i]);
        sup[i % 3] = std::max(sup[i % 3], pos[i]);
    }
}

// A null texture leaves the texture fields at their defaults and the material is a plain colour.
MkAssets_tMaterial _Material(uint8_t r, uint8_t g, uint8_t b, const char* texture)
{
    MkAssets_tMaterial m;
    m.aColor[0] = r;
    m.aColor[1] = g;
    m.aColor[2] = b;
    if (texture != nullptr)
    {
        m.bTextured = true;
        m.sTexture = texture;
    }
    return m;
}

// One triangle-list mesh per material over the triangles' corners.
template <typename Tri>
std::vector<MkAssets_tMesh> _Meshes(const std::vector<Tri>& tris, uint16_t numMaterials,
                                    uint16_t (*mat)(const Tri&),
                                    void (*corners)(const Tri&, uint32_t*))
{
    std::vector<MkAssets_tMesh> meshes;
    for (uint16_t m = 0; m < numMaterials; ++m)
    {
        MkAssets_tMesh mesh{m, {}, 0};
        for (const Tri& t : tris)
            if (mat(t) == m)
            {
                uint32_t c[3];
                corners(t, c);
                mesh.aIndices.insert(mesh.aIndices.end(), c, c + 3);
            }
        if (!mesh.aIndices.empty())
            meshes.push_back(mesh);
    }
    return meshes;
}

// The mesh extension of a one-material geometry: its triangles as one triangle list.
void _AddTriangleMeshes(MkAssets_tGeometry& g)
{
    const auto meshes = _Meshes<MkAssets_tTriangle>(
        g.aTriangles, 1, [](const MkAssets_tTriangle& t) { return t.uMaterial; },
        [](const MkAssets_tTriangle& t, uint32_t* c)
        { c[0] = t.v[0], c[1] = t.v[1], c[2] = t.v[2]; });
    g.ext.push_back({0x50E, MkAssets_MeshPayload(0, meshes, false)});
}

MkAssets_tGeometry _SphereGeometry(float radius, int rings, int segments)
{
    MkAssets_tGeometry g;
    // Pre-lit, not lit: the ball is drawn outside the world that holds the park's lights. Its
    // shading is baked in, brighter on top (the kit's y).
    g.uFormat = 0x02 | 0x04 | 0x08 | 0x10;
    MkAssets_tMorphTarget& mt = g.aMorphTargets[0];
    std::vector<float> uv;
    for (int r = 0; r <= rings; ++r)
    {
        const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's positions, so the texture coordinate can run
        // from 0 to 1 without jumping back across the seam.
        for (int s = 0; s <= segments; ++s)
        {
            const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float n[3] = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                                std::cos(theta)};
            for (float c : n)
            {
                mt.afNormals.push_back(c);
                mt.afPositions.push_back(c * radius);
            }
            // n[1] runs from -1 to 1, so shade runs from 155 to 255 and just fits a byte. The blue
            // channel is 8 lower, which warms the white a little.
            const auto shade = static_cast<uint8_t>(205.0f + 50.0f * n[1]);
            g.aPrelit.insert(g.aPrelit.end(), {shade, shade, uint8_t(shade - 8), 255});
            uv.push_back(static_cast<float>(s) / static_cast<float>(segments));
            uv.push_back(static_cast<float>(r) / static_cast<float>(rings));
        }
    }
    g.iNumVertices = (rings + 1) * (segments + 1);
    g.aTexCoords.push_back(uv);
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            const auto a = static_cast<uint16_t>(r * row + s), b = static_cast<uint16_t>(a + 1),
                       c = static_cast<uint16_t>(a + row), d = static_cast<uint16_t>(c + 1);
            // In the first ring a and b are the same point at the pole, and in the last ring c and
            // d are, so the triangle using both is left out. With 8 rings and 12 segments that
            // leaves 192 - 24 = 168 triangles. The corner order makes the faces point outwards.
            if (r != 0)
                g.aTriangles.push_back({{a, c, b}, 0});
            if (r != rings - 1)
                g.aTriangles.push_back({{b, c, d}, 0});
        }
    mt.afSphere[3] = radius;
    g.aMaterials.push_back(_Material(255, 255, 255, nullptr));
    _AddTriangleMeshes(g);
    return g;
}

// Frame and atomic keep their default values; the geometry is moved in.
MkAssets_tClump _OneAtomicClump(MkAssets_tGeometry g)
{
    MkAssets_tClump c;
    c.aFrames.push_back({});
    c.aGeometries.push_back(std::move(g));
    c.aAtomics.push_back({});
    return c;
}

}  // namespace

MkAssets_tBallpark MkAssets_MakeBallpark(const MkAssets_tParkWalls& walls)
{
    MkAssets_tBallpark park;
    Builder b{park};
    const V3 up = {0, 0, 1};
    // Ground: a grid of cells, each two triangles of the surface under its centre.
    const int n = kGroundCells + 1;
    // Neighbouring cells share their corner vertices through this table, which is indexed by row
    // j, then column i.
    std::vector<uint16_t> grid(static_cast<size_t>(n * n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            grid[static_cast<size_t>(j * n + i)] =
                b.Vertex({kGroundMin + kCell * static_cast<float>(i),
                          kGroundMin + kCell * static_cast<float>(j), 0});
    for (int j = 0; j < kGroundCells; ++j)
        for (int i = 0; i < kGroundCells; ++i)
        {
            const uint16_t a = grid[static_cast<size_t>(j * n + i)],
                           c = grid[static_cast<size_t>(j * n + i + 1)],
                           d = grid[static_cast<size_t>((j + 1) * n + i)],
                           e = grid[static_cast<size_t>((j + 1) * n + i + 1)];
            const float x = kGroundMin + kCell * (static_cast<float>(i) + 0.5f);
            const float y = kGroundMin + kCell * (static_cast<float>(j) + 0.5f);
            const int32_t s = _GroundSurface(x, y);
            // Both triangles use the diagonal from a to e and the same surface, so the edge
            // between dirt and grass follows the 10 ft grid.
            b.Triangle(a, c, e, up, s);
            b.Triangle(a, e, d, up, s);
        }
    // The mound: a low cone of dirt around the pitcher's plate.
    const float m = MkAssets_kMoundDistance / std::sqrt(2.0f);
    // The cone stands on top of the flat ground, which carries on beneath it. Its ring lies at
    // height 0 and the modulo below closes the last triangle onto the first ring point.
    const uint16_t top = b.Vertex({m, m, MkAssets_kMoundHeight});
    constexpr int kMoundRing = 12;
    uint16_t ring[kMoundRing];
    for (int k = 0; k < kMoundRing; ++k)
    {
        const float a = 2.0f * kPi * static_cast<float>(k) / kMoundRing;
        ring[k] = b.Vertex({m + 9.0f * std::cos(a), m + 9.0f * std::sin(a), 0.0f});
    }
    for (int k = 0; k < kMoundRing; ++k)
        b.Triangle(top, ring[k], ring[(k + 1) % kMoundRing], up, MKASSETS_SURFACE_DIRT);
    // The wall, facing home plate, and the home-run line above it.
    for (int i = 0; i < 7; ++i)
    {
        const float h0 = walls.as8Height[i], h1 = walls.as8Height[i + 1];
        const V3 a = _WallPoint(walls, i, 0), c = _WallPoint(walls, i + 1, 0);
        // Minus the midpoint of the segment points back to the origin, which is home plate, so the
        // wall faces the field.
        const V3 mid = {-(a.x + c.x) / 2, -(a.y + c.y) / 2, 0};  // toward home
        b.Quad(a, c, {c.x, c.y, h1}, {a.x, a.y, h0}, mid, MKASSETS_SURFACE_PAD);
        // The lower edge reuses the wall's top corners, so no gap is left between wall and line.
        // Heights are signed bytes, at most 127, so this quad always reaches up to 300.
        b.Quad({a.x, a.y, h0}, {c.x, c.y, h1}, {c.x, c.y, MkAssets_kHomeRunLineTop},
               {a.x, a.y, MkAssets_kHomeRunLineTop}, mid, MKASSETS_SURFACE_HOMERUN);
    }
    // Foul ground: side walls off each line, the backstop across the corner behind home plate
    // joining them, short walls from the side walls to the foul poles, and stands behind all.
    const float side = static_cast<float>(MkGame_SideWallDistance(walls.iPark));
    // The backstop lies on the line x + y = -back, whose distance from home is back / sqrt(2), the
    // park's backstop distance. With side and distance both 60, back is 84.85 and the ends are
    // (-24.85, -60) and (-60, -24.85), exactly where the side walls start. The ends would meet in
    // the corner at back = 2 * side.
    const float back = static_cast<float>(MkGame_BackstopDistance(walls.iPark)) * std::sqrt(2.0f);
    const V3 lineX = _WallPoint(walls, 7, 0), lineY = _WallPoint(walls, 0, 0);
    const float hX = walls.as8Height[7], hY = walls.as8Height[0];
    // One straight piece of wall from a to c on the ground, h high. The field side is the reverse
    // of out.
    struct Run
    {
        V3 a, c;
        float h;
        V3 out;  // away from the field
        int32_t surface;
    };
    const Run runs[] = {
        {{side - back, -side, 0},
         {lineX.x, -side, 0},
         MkAssets_kSideWallHeight,
         {0, -1, 0},
         MKASSETS_SURFACE_PAD},
        {{-side, side - back, 0},
         {-side, lineY.y, 0},
         MkAssets_kSideWallHeight,
         {-1, 0, 0},
         MKASSETS_SURFACE_PAD},
        {{side - back, -side, 0},
         {-side, side - back, 0},
         MkAssets_kBackstopHeight,
         {-0.7071f, -0.7071f, 0},
         MKASSETS_SURFACE_FENCE},
        {{lineX.x, -side, 0}, {lineX.x, 0, 0}, hX, {1, 0, 0}, MKASSETS_SURFACE_PAD},
        {{-side, lineY.y, 0}, {0, lineY.y, 0}, hY, {0, 1, 0}, MKASSETS_SURFACE_PAD},
    };
    for (const Run& r : runs)
    {
        const V3 in = {-r.out.x, -r.out.y, 0};
        b.Quad(r.a, r.c, {r.c.x, r.c.y, r.h}, {r.a.x, r.a.y, r.h}, in, r.surface);
    }
    // The stands, as the drawn model has them: crowd wherever a ball meets them.
    for (const MkAssets_tStandQuad& q : MkAssets_StandQuads(walls))
    {
        // Quads that no ball can meet are for drawing only and would just swell the collision
        // tree.
        if (!q.bCollides)
            continue;
        const V3 p[4] = {{q.p[0].x, q.p[0].y, q.p[0].z},
                         {q.p[1].x, q.p[1].y, q.p[1].z},
                         {q.p[2].x, q.p[2].y, q.p[2].z},
                         {q.p[3].x, q.p[3].y, q.p[3].z}};
        const V3 hint = {q.hint.x, q.hint.y, q.hint.z};
        // A facing that narrows to a point at one end is a triangle.
        b.SolidQuad(p[0], p[1], p[2], p[3], hint, MKASSETS_SURFACE_CROWD);
    }
    // Foul poles where the lines meet the wall: four faces each, facing out.
    for (int i : {0, 7})
    {
        const V3 base = _WallPoint(walls, i, 0);
        // A wall 8 ft high at the line gives a pole 48 ft high, measured from the ground.
        const float h = static_cast<float>(walls.as8Height[i]) + kPoleExtra;
        const V3 corner[4] = {{base.x - kPoleHalf, base.y - kPoleHalf, 0},
                              {base.x + kPoleHalf, base.y - kPoleHalf, 0},
                              {base.x + kPoleHalf, base.y + kPoleHalf, 0},
                              {base.x - kPoleHalf, base.y + kPoleHalf, 0}};
        for (int k = 0; k < 4; ++k)
        {
            const V3 p = corner[k], q = corner[(k + 1) % 4];
            // The middle of the edge seen from the pole's centre: for k = 0 that is (0, -0.5), so
            // the face looks along -y.
            const V3 out = {(p.x + q.x) / 2 - base.x, (p.y + q.y) / 2 - base.y, 0};
            b.Quad(p, q, {q.x, q.y, h}, {p.x, p.y, h}, out, MKASSETS_SURFACE_FOULPOLE);
        }
    }
    // The markers last, flat on the field: where one shares a point with the ground, the
    // ground (met first) is what the ball and the players meet.
    for (const MkAssets_tMarker& m : MkAssets_aMarkers)
    {
        // The offsets -1, 2 and -1 add up to zero on each axis, so the triangle's centre is the
        // marker's point itself.
        const uint16_t p0 = b.Vertex({m.fX - 1.0f, m.fY - 1.0f, 0}),
                       p1 = b.Vertex({m.fX + 2.0f, m.fY - 1.0f, 0}),
                       p2 = b.Vertex({m.fX - 1.0f, m.fY + 2.0f, 0});
        b.Triangle(p0, p1, p2, up, m.iSurface);
    }
    return park;
}

MkAssets_tWorld MkAssets_BallparkWorld(const MkAssets_tBallpark& park)
{
    MkAssets_tWorld w;
    w.uFormat = 0x02 | 0x04 | 0x08;  // positions, one texture-coordinate set, prelight
    // Textures of the park's dictionary (the drawn model's field textures).
    w.aMaterials = {_Material(60, 140, 50, "P_grass"), _Material(150, 110, 70, "P_dirt"),
                    _Material(20, 70, 40, nullptr), _Material(230, 210, 40, nullptr),
                    _Material(255, 255, 255, nullptr)};
    MkAssets_tSector s;
    s.afPositions = park.afPositions;
    s.aPolygons = park.aPolygons;
    const size_t nv = park.afPositions.size() / 3;
    // Four bytes per vertex, all 255: full white, so the prelight does not tint the materials.
    s.aPrelit.assign(nv * 4, 255);
    std::vector<float> uv;
    for (size_t i = 0; i < nv; ++i)
    {
        // One texture repeat spans 16 ft of x or y. Height plays no part, which suits the flat
        // ground and low mound, the only textured areas.
        uv.push_back(park.afPositions[3 * i] / 16.0f);
        uv.push_back(park.afPositions[3 * i + 1] / 16.0f);
    }
    s.aTexCoords.push_back(uv);
    _Box(park.afPositions, s.afInf, s.afSup);
    // The world has a single sector, so both share one box.
    std::copy(s.afInf, s.afInf + 3, w.afInf);
    std::copy(s.afSup, s.afSup + 3, w.afSup);
    const auto meshes = _Meshes<MkAssets_tPolygon>(
        park.aPolygons, kMatCount, [](const MkAssets_tPolygon& p) { return p.uMaterial; },
        [](const MkAssets_tPolygon& p, uint32_t* c) { c[0] = p.v0, c[1] = p.v1, c[2] = p.v2; });
    s.ext.push_back({0x50E, MkAssets_MeshPayload(0, meshes, false)});
    std::vector<float> low, high;
    // Centres, low and high corners all follow polygon order, and the tree builder receives them
    // as matching lists.
    _TriangleBoxes(park, &low, &high);
    s.ext.push_back({0x11D, MkAssets_CollisionPayload(
                                MkAssets_BuildCollisionTree(_Centres(park), 8, &low, &high))});
    MkAssets_tUserArray surfaces;
    surfaces.sName = MkAssets_kSurfaceArrayName;
    // Entry k is the surface of polygon k, which is how a polygon met in the collision leads back
    // to its exact type.
    surfaces.aiInts = park.aiSurfaces;
    s.ext.push_back({0x11F, MkAssets_UserDataPayload({surfaces})});
    // The sector is moved away here, so every extension must be attached before this line.
    w.aSectors.push_back(std::move(s));
    return w;
}

std::vector<uint8_t> MkAssets_BallparkBytes(const MkAssets_tParkWalls& walls)
{
    MkStream_tWriter w;
    MkAssets_World(w, MkAssets_BallparkWorld(MkAssets_MakeBallpark(walls)));
    return w.aBytes;
}

std::vector<MkAssets_tNativeTexture> MkAssets_ParkTextures()
{
    std::vector<MkAssets_tNativeTexture> out;
    const struct
    {
        const char* name;
        uint8_t rgb[3];
    } kinds[] = {{"grass", {60, 140, 50}}, {"dirt", {150, 110, 70}}};
    for (const auto& k : kinds)
    {
        MkAssets_tNativeTexture t;
        t.sName = k.name;
        // 16 x 16 PSMCT32: buffer width 1, width and height 2^4, alpha from the texture.
        t.uTex0Lsb = (1u << 14) | (4u << 26);
        // The height exponent 4 straddles the two words of the register: its low two bits, both 0,
        // end the low word and its third bit becomes bit 0 here. Bit 2 is the flag for taking
        // alpha from the texture.
        t.uTex0Msb = 1u | (1u << 2);
        t.uCacheSize = 16 * 16 * 4;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                // A faint checker so mowing stripes show.
                const int shade = ((x / 4 + y / 4) % 2) ? 12 : 0;
                for (uint8_t c : k.rgb)
                    t.aPixels.push_back(static_cast<uint8_t>(std::min(255, c + shade)));
                // On the PlayStation 2 an alpha of 0x80 means fully opaque.
                t.aPixels.push_back(0x80);
            }
        t.ext.push_back({0x110, MkAssets_SkyTexturePayload(t.uMipmapKL)});
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<uint8_t> MkAssets_ParkTexDictBytes()
{
    MkStream_tWriter w;
    MkAssets_TexDictionary(w, MkAssets_ParkTextures());
    return w.aBytes;
}

MkAssets_tClump MkAssets_BallClump()
{
    return _OneAtomicClump(_SphereGeometry(MkAssets_kBallRadiusCm, 8, 12));
}

std::vector<uint8_t> MkAssets_BallBytes()
{
    MkStream_tWriter w;
    MkAssets_Clump(w, MkAssets_BallClump());
    return w.aBytes;
}

// Each cell gives two triangles, so the side is the root of half the request, rounded down: 1000
// gives 22 cells a side and 968 triangles. Zero still gives one cell. Indices are 16 bits wide,
// which limits the side to 255, or 130050 triangles.
MkAssets_tClump MkAssets_GridClump(int iTriangles)
{
    const int side =
        std::max(1, static_cast<int>(std::sqrt(static_cast<float>(iTriangles) / 2.0f)));
    MkAssets_tGeometry g;
    g.uFormat = 0x02 | 0x10;
    MkAssets_tMorphTarget& mt = g.aMorphTargets[0];
    for (int j = 0; j <= side; ++j)
        for (int i = 0; i <= side; ++i)
        {
            mt.afPositions.insert(mt.afPositions.end(),
                                  {static_cast<float>(i), static_cast<float>(j), 0.0f});
            mt.afNormals.insert(mt.afNormals.end(), {0.0f, 0.0f, 1.0f});
        }
    g.iNumVertices = (side + 1) * (side + 1);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
        {
            // a is the cell's corner in this row and c the one above it in the next. Both
            // triangles wind anticlockwise seen from +z, in line with the stored normals.
            const auto a = static_cast<uint16_t>(j * (side + 1) + i);
            const auto c = static_cast<uint16_t>(a + side + 1);
            g.aTriangles.push_back(
                {{a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(c + 1)}, 0});
            g.aTriangles.push_back({{a, static_cast<uint16_t>(c + 1), c}, 0});
        }
    g.aMaterials.push_back(_Material(200, 200, 200, nullptr));
    _AddTriangleMeshes(g);
    return _OneAtomicClump(std::move(g));
}
