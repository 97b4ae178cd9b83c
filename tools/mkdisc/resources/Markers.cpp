#include "tools/mkdisc/resources/Markers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/SkinWriter.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

constexpr float kPi = 3.14159265f;
constexpr uint32_t kMeshPlugin = 0x50E;
constexpr uint32_t kHAnimPlugin = 0x11E;
constexpr uint32_t kSwipeBlobID = 0x5A1BE300;  // plus the layer
constexpr float kLine = 1.5f;                  // width of the outlines

using Rgba = std::array<uint8_t, 4>;

struct P3
{
    float x, y, z;
};

P3 operator+(P3 a, P3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
P3 operator*(float k, P3 a)
{
    return {k * a.x, k * a.y, k * a.z};
}

// A game-space point in feet (z up) as a kit point in centimetres (y up).
P3 _Kit(float gx, float gy, float gz)
{
    return {gx * MKMARKERS_CM_PER_FOOT, gz * MKMARKERS_CM_PER_FOOT, -gy * MKMARKERS_CM_PER_FOOT};
}

// Planes the markers lie in: two unit axes.
struct Plane
{
    P3 u, v;
};
constexpr Plane kGround = {{1, 0, 0}, {0, 0, -1}};  // the field, seen from above
// Upright, facing the pitcher along the diagonal from home plate (game (1, 1)).
constexpr float kR2 = 0.70710678f;
constexpr Plane kFacingMound = {{kR2, 0, kR2}, {0, 1, 0}};
constexpr Plane kKitXY = {{1, 0, 0}, {0, 1, 0}};

// Triangles with a colour per vertex, drawn from both sides.
struct Shape
{
    std::vector<P3> aPos;
    std::vector<Rgba> aColour;
    std::vector<std::array<uint16_t, 3>> aTri;

    uint16_t Vertex(P3 p, Rgba c)
    {
        aPos.push_back(p);
        aColour.push_back(c);
        return static_cast<uint16_t>(aPos.size() - 1);
    }
    void Triangle(uint16_t a, uint16_t b, uint16_t c)
    {
        aTri.push_back({a, b, c});
        aTri.push_back({a, c, b});
    }
    void Quad(P3 a, P3 b, P3 c, P3 d, Rgba col)
    {
        const uint16_t i = Vertex(a, col), j = Vertex(b, col), k = Vertex(c, col),
                       l = Vertex(d, col);
        Triangle(i, j, k);
        Triangle(i, k, l);
    }
    // A ring (inner 0: a disc) between two angles, its inner and outer colours.
    void Ring(P3 centre, const Plane& pl, float rIn, float rOut, Rgba cIn, Rgba cOut,
              float a0 = 0.0f, float a1 = 2.0f * kPi, int segs = 32)
    {
        for (int s = 0; s < segs; ++s)
        {
            const float t0 = a0 + (a1 - a0) * float(s) / float(segs);
            const float t1 = a0 + (a1 - a0) * float(s + 1) / float(segs);
            const P3 d0 = std::cos(t0) * pl.u + std::sin(t0) * pl.v;
            const P3 d1 = std::cos(t1) * pl.u + std::sin(t1) * pl.v;
            const uint16_t o0 = Vertex(centre + rOut * d0, cOut);
            const uint16_t o1 = Vertex(centre + rOut * d1, cOut);
            if (rIn <= 0.0f)
            {
                Triangle(Vertex(centre, cIn), o0, o1);
                continue;
            }
            const uint16_t i0 = Vertex(centre + rIn * d0, cIn);
            const uint16_t i1 = Vertex(centre + rIn * d1, cIn);
            Triangle(i0, o0, o1);
            Triangle(i0, o1, i1);
        }
    }
    // A flat band of width w along a segment, in the plane with normal n.
    void Line(P3 a, P3 b, P3 n, float w, Rgba c)
    {
        const P3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
        P3 side = {d.y * n.z - d.z * n.y, d.z * n.x - d.x * n.z, d.x * n.y - d.y * n.x};
        const float len = std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z);
        side = (w / 2.0f / (len > 0.0f ? len : 1.0f)) * side;
        Quad(a + side, b + side, b + (-1.0f) * side, a + (-1.0f) * side, c);
    }
    // A square bar along a segment: the edges of the wire boxes.
    void Bar(P3 a, P3 b, float w, Rgba c)
    {
        const bool bVertical = std::fabs(b.y - a.y) > std::fabs(b.x - a.x) + std::fabs(b.z - a.z);
        const P3 n1 = bVertical ? P3{1, 0, 0} : P3{0, 1, 0};
        P3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
        P3 n2 = {d.y * n1.z - d.z * n1.y, d.z * n1.x - d.x * n1.z, d.x * n1.y - d.y * n1.x};
        const float len = std::sqrt(n2.x * n2.x + n2.y * n2.y + n2.z * n2.z);
        n2 = (1.0f / (len > 0.0f ? len : 1.0f)) * n2;
        Line(a, b, n1, w, c);
        Line(a, b, n2, w, c);
    }
};

std::vector<uint8_t> _RigidClump(const Shape& s)
{
    MkAssets_tGeometry g;
    g.uFormat = 0x02 | 0x08;  // positions, pre-lit colours: no lighting reaches the markers
    g.iNumVertices = static_cast<int32_t>(s.aPos.size());
    MkAssets_tMorphTarget& mt = g.aMorphTargets[0];
    for (size_t i = 0; i < s.aPos.size(); ++i)
    {
        mt.afPositions.insert(mt.afPositions.end(), {s.aPos[i].x, s.aPos[i].y, s.aPos[i].z});
        g.aPrelit.insert(g.aPrelit.end(), s.aColour[i].begin(), s.aColour[i].end());
    }
    std::vector<uint32_t> indices;
    for (const auto& t : s.aTri)
    {
        g.aTriangles.push_back({{t[0], t[1], t[2]}, 0});
        indices.insert(indices.end(), {t[0], t[1], t[2]});
    }
    MkAssets_SetBoundingSphere(mt);
    g.aMaterials.push_back(MkAssets_tMaterial{});
    g.ext.push_back({kMeshPlugin, MkAssets_MeshPayload(0, {{0, indices, 0}}, false)});
    MkAssets_tClump c;
    c.aFrames.push_back({});
    c.aGeometries.push_back(std::move(g));
    c.aAtomics.push_back({});
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    return w.aBytes;
}

constexpr Rgba kYellow = {255, 214, 40, 235};
constexpr Rgba kYellowGlass = {255, 214, 40, 0};
constexpr Rgba kYellowDim = {200, 170, 40, 255};
constexpr Rgba kSky = {90, 200, 255, 230};
constexpr Rgba kWhite = {255, 255, 255, 220};
constexpr Rgba kWhiteGlass = {255, 255, 255, 40};
constexpr Rgba kOrange = {255, 150, 40, 220};
constexpr Rgba kRed = {255, 60, 40, 235};
constexpr Rgba kShadow = {8, 8, 12, 120};
constexpr Rgba kPenumbra = {8, 8, 12, 50};
constexpr Rgba kClear = {8, 8, 12, 0};
constexpr Rgba kZone = {255, 255, 255, 170};

// Home plate's outline at the zone's floor, about the front edge's middle (game (1, 1) from the
// plate's back point, where the game puts the model): its tip, back corners and front corners.
Shape _PlateOutline()
{
    const float h = MKMARKERS_PLATE_WIDTH_IN / 2.0f / 12.0f * kR2;  // half the front edge in x, y
    const float f = 2.0f * h;  // the front edge's middle from the tip, in x and y
    const std::array<std::pair<float, float>, 5> corners = {
        {{-f, -f}, {0.0f, -f}, {h, -h}, {-h, h}, {-f, 0.0f}}};
    Shape s;
    const P3 up = {0, 1, 0};
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        s.Line(_Kit(a.first, a.second, 0), _Kit(b.first, b.second, 0), up, kLine, kWhite);
    }
    return s;
}

// The strike zone over the plate: a 17 in square about the plate's middle, turned with the
// plate, 1.9 ft tall, standing on the zone's floor (the model's origin is the plate's tip).
Shape _ZoneBox()
{
    const float d = MKMARKERS_PLATE_WIDTH_IN / 2.0f / 12.0f;  // half the side
    const float c = d * kR2;                                  // the middle, in x and y
    const float k = 2.0f * d * kR2;                           // corner to middle, along x or y
    const std::array<std::pair<float, float>, 4> q = {
        {{c + k, c}, {c, c + k}, {c - k, c}, {c, c - k}}};
    const float top = MKMARKERS_ZONE_HEIGHT_FT;
    Shape s;
    for (size_t i = 0; i < 4; ++i)
    {
        const auto& a = q[i];
        const auto& b = q[(i + 1) % 4];
        s.Bar(_Kit(a.first, a.second, 0), _Kit(b.first, b.second, 0), kLine, kZone);
        s.Bar(_Kit(a.first, a.second, top), _Kit(b.first, b.second, top), kLine, kZone);
        s.Bar(_Kit(a.first, a.second, 0), _Kit(a.first, a.second, top), kLine, kZone);
    }
    return s;
}

Shape _Make(MkMarkers_eModel eModel)
{
    Shape s;
    const P3 o = {0, 0, 0};
    switch (eModel)
    {
    case MKMARKERS_CATCHCIRCLE:
        // A clear centre (its alpha is below the game's alpha test: the circle is drawn before
        // the ground, which must show through) with a faint inner ring inside a bright rim.
        s.Ring(o, kGround, 0.0f, 0.85f * MKMARKERS_CATCH_RADIUS, kYellowGlass, kYellowGlass);
        s.Ring(o, kGround, 0.5f * MKMARKERS_CATCH_RADIUS, 0.56f * MKMARKERS_CATCH_RADIUS,
               kYellowDim, kYellowDim);
        s.Ring(o, kGround, 0.85f * MKMARKERS_CATCH_RADIUS, MKMARKERS_CATCH_RADIUS, kYellow,
               kYellow);
        break;
    case MKMARKERS_FIELDERCIRCLE:
    {
        // Three arcs with notches between them, so its turning shows.
        const float fNotch = 0.35f;
        for (int i = 0; i < MKMARKERS_FIELDER_NOTCHES; ++i)
        {
            const float a0 = 2.0f * kPi * float(i) / MKMARKERS_FIELDER_NOTCHES + fNotch / 2.0f;
            const float a1 = 2.0f * kPi * float(i + 1) / MKMARKERS_FIELDER_NOTCHES - fNotch / 2.0f;
            s.Ring(o, kGround, 0.72f * MKMARKERS_FIELDER_RADIUS, MKMARKERS_FIELDER_RADIUS, kSky,
                   kSky, a0, a1, 12);
        }
        break;
    }
    case MKMARKERS_BATTINGCIRCLE:
        s.Ring(o, kFacingMound, 0.0f, 0.85f * MKMARKERS_SWING_RADIUS, kWhiteGlass, kWhiteGlass);
        s.Ring(o, kFacingMound, 0.85f * MKMARKERS_SWING_RADIUS, MKMARKERS_SWING_RADIUS, kWhite,
               kWhite);
        break;
    case MKMARKERS_PITCHCIRCLE:
        s.Ring(o, kFacingMound, 0.8f * MKMARKERS_SWING_RADIUS, MKMARKERS_SWING_RADIUS, kOrange,
               kOrange);
        break;
    case MKMARKERS_STRIKEZONEBOTTOM: s = _PlateOutline(); break;
    case MKMARKERS_PITCHCURSOR:
    {
        // A crosshair about a small ring, upright and facing the mound.
        const P3 n = {kR2, 0, -kR2};
        const float a = MKMARKERS_CURSOR_ARM;
        s.Line(-a * kFacingMound.u, a * kFacingMound.u, n, kLine, kRed);
        s.Line(-a * kFacingMound.v, a * kFacingMound.v, n, kLine, kRed);
        s.Ring(o, kFacingMound, 0.45f * a, 0.45f * a + kLine, kRed, kRed);
        break;
    }
    case MKMARKERS_BALLSHADOW:
        // Dark in the middle, fading to nothing at the edge; the game tips it toward the camera.
        s.Ring(o, kKitXY, 0.0f, MKMARKERS_SHADOW_RADIUS, kShadow, kClear, 0.0f, 2.0f * kPi, 20);
        break;
    case MKMARKERS_BALLPENUMBRA:
        s.Ring(o, kKitXY, 0.0f, MKMARKERS_PENUMBRA_RADIUS, kPenumbra, kClear, 0.0f, 2.0f * kPi, 20);
        break;
    case MKMARKERS_STRIKEZONE3D: s = _ZoneBox(); break;
    case MKMARKERS_BALLZONE3D:
        s.Ring(o, kFacingMound, 0.75f * MKMARKERS_BALLZONE_RADIUS, MKMARKERS_BALLZONE_RADIUS,
               kYellow, kYellow);
        break;
    case MKMARKERS_MODEL_COUNT: break;
    }
    return s;
}

// ---- the swipe ----

// Layer i rides on node i + 1; node 0 is the root.
constexpr int kSwipeNodes = MKMARKERS_SWIPE_LAYERS + 1;

// The swipe's colours: swatches of one texture (the skin renderer colours by texture).
constexpr int kSwatchesPerRow = 8;
constexpr int kSwatchTexels = 8;
constexpr int kSwipeTextureSize = kSwatchesPerRow * kSwatchTexels;

struct Layer
{
    MkSkin_tMesh mesh;
    std::vector<Rgba>* pPalette = nullptr;  // shared by the layers
    int iBone = 0;

    // A colour's swatch (alpha 255 opaque).
    uint16_t Material(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        pPalette->push_back({r, g, b, a});
        return static_cast<uint16_t>(pPalette->size() - 1);
    }
    uint16_t Vertex(float x, float y, float z, uint16_t sw)
    {
        MkSkin_tVertex v{};
        v.afPos[0] = x;
        v.afPos[1] = y;
        v.afPos[2] = z;
        v.afNormal[2] = 1.0f;
        v.afUV[0] = (float(sw % kSwatchesPerRow) + 0.5f) / kSwatchesPerRow;
        v.afUV[1] = (float(sw / kSwatchesPerRow) + 0.5f) / kSwatchesPerRow;
        v.aBones[0] = static_cast<uint8_t>(iBone);
        v.afWeights[0] = 1.0f;
        mesh.aVertices.push_back(v);
        return static_cast<uint16_t>(mesh.aVertices.size() - 1);
    }
    void Triangle(uint16_t a, uint16_t b, uint16_t c)
    {
        mesh.aTriangles.push_back({{a, b, c}, 0});
        mesh.aTriangles.push_back({{a, c, b}, 0});
    }
    // A quad of four corners (x, y) at depth z.
    void Quad(const std::array<std::pair<float, float>, 4>& q, float z, uint16_t sw)
    {
        uint16_t i[4];
        for (int k = 0; k < 4; ++k)
            i[k] = Vertex(q[size_t(k)].first, q[size_t(k)].second, z, sw);
        Triangle(i[0], i[1], i[2]);
        Triangle(i[0], i[2], i[3]);
    }
    void Disc(float cx, float cy, float r, float z, uint16_t mat, float a0 = 0.0f,
              float a1 = 2.0f * kPi, float rIn = 0.0f)
    {
        constexpr int kSegs = 24;
        for (int s = 0; s < kSegs; ++s)
        {
            const float t0 = a0 + (a1 - a0) * float(s) / kSegs;
            const float t1 = a0 + (a1 - a0) * float(s + 1) / kSegs;
            Quad({{{cx + rIn * std::cos(t0), cy + rIn * std::sin(t0)},
                   {cx + r * std::cos(t0), cy + r * std::sin(t0)},
                   {cx + r * std::cos(t1), cy + r * std::sin(t1)},
                   {cx + rIn * std::cos(t1), cy + rIn * std::sin(t1)}}},
                 z, mat);
        }
    }
    // Spiral arms from the centre out, turning by fTurn radians.
    void Swirl(float fTurn, float z, uint16_t mat)
    {
        constexpr int kArms = 3, kSegs = 16;
        for (int a = 0; a < kArms; ++a)
            for (int s = 0; s < kSegs; ++s)
            {
                auto edge = [&](int k, float side)
                {
                    const float t = float(k) / kSegs;
                    const float r = 20.0f + 140.0f * t;
                    const float w = (4.0f + 14.0f * t) * side;
                    const float ang = 2.0f * kPi * float(a) / kArms + fTurn * t;
                    return std::pair<float, float>{(r + w) * std::cos(ang),
                                                   (r + w) * std::sin(ang)};
                };
                Quad({{edge(s, -1), edge(s, 1), edge(s + 1, 1), edge(s + 1, -1)}}, z, mat);
            }
    }
};

std::array<Layer, MKMARKERS_SWIPE_LAYERS> _SwipeLayers(std::vector<Rgba>* pPalette)
{
    std::array<Layer, MKMARKERS_SWIPE_LAYERS> L;
    for (int i = 0; i < MKMARKERS_SWIPE_LAYERS; ++i)
    {
        L[size_t(i)].iBone = i + 1;
        L[size_t(i)].pPalette = pPalette;
    }
    const float W = MKMARKERS_SWIPE_HALF_WIDTH, H = MKMARKERS_SWIPE_HALF_HEIGHT;

    // 0: the gleam, a white ball with red seams and its streak, flying from the left of the view.
    {
        Layer& l = L[0];
        const uint16_t streak = l.Material(255, 250, 220, 150);
        const uint16_t ball = l.Material(250, 250, 245);
        const uint16_t seam = l.Material(210, 30, 30);
        // Ahead of the flight is -x (the layer's x runs to the left of the view).
        l.Quad({{{6.0f, -20.0f}, {200.0f, -3.0f}, {200.0f, 3.0f}, {6.0f, 20.0f}}}, 12.0f, streak);
        l.Disc(0.0f, 0.0f, 22.0f, 14.0f, ball);
        l.Disc(-30.0f, 0.0f, 20.0f, 15.0f, seam, -0.6f, 0.6f, 18.0f);
        l.Disc(30.0f, 0.0f, 20.0f, 15.0f, seam, kPi - 0.6f, kPi + 0.6f, 18.0f);
    }
    // 1: the league's badge, a shield with a diamond on it.
    {
        Layer& l = L[1];
        const uint16_t rim = l.Material(240, 240, 240);
        const uint16_t field = l.Material(20, 40, 120);
        const uint16_t band = l.Material(200, 30, 40);
        const uint16_t diamond = l.Material(250, 250, 250);
        auto shield = [&](float k, float z, uint16_t mat)
        {
            l.Quad({{{-55 * k, 62 * k}, {-55 * k, -20 * k}, {55 * k, -20 * k}, {55 * k, 62 * k}}},
                   z, mat);
            const uint16_t a = l.Vertex(-55 * k, -20 * k, z, mat), b = l.Vertex(0, -80 * k, z, mat),
                           c = l.Vertex(55 * k, -20 * k, z, mat);
            l.Triangle(a, b, c);
        };
        shield(1.08f, 8.0f, rim);
        shield(1.0f, 9.0f, field);
        l.Quad({{{-55, 62}, {-55, 40}, {55, 40}, {55, 62}}}, 10.0f, band);
        l.Quad({{{0, 25}, {-28, -3}, {0, -31}, {28, -3}}}, 10.0f, diamond);
        l.Quad({{{0, 15}, {-18, -3}, {0, -21}, {18, -3}}}, 11.0f, field);
    }
    // 2 and 3: the swirls, gold turning one way and light blue the other.
    L[2].Swirl(2.2f, 6.0f, L[2].Material(250, 200, 70));
    L[3].Swirl(-2.2f, 4.0f, L[3].Material(120, 180, 255));
    // 4: the background, darker toward the bottom.
    {
        Layer& l = L[4];
        constexpr int kBands = 6;
        for (int b = 0; b < kBands; ++b)
        {
            const float t = float(b) / (kBands - 1);
            const uint16_t mat =
                l.Material(uint8_t(10 + 30 * t), uint8_t(25 + 65 * t), uint8_t(70 + 100 * t));
            const float y0 = -H + 2 * H * float(b) / kBands,
                        y1 = -H + 2 * H * float(b + 1) / kBands;
            l.Quad({{{-W, y0}, {W, y0}, {W, y1}, {-W, y1}}}, 0.0f, mat);
        }
    }
    return L;
}

std::vector<MkAssets_tHAnimNode> _SwipeNodes()
{
    std::vector<MkAssets_tHAnimNode> nodes;
    // The root, then the layers' nodes side by side under it (each a leaf; all but the last
    // with a sibling after it).
    nodes.push_back({0, 0, 0});
    for (int i = 1; i < kSwipeNodes; ++i)
        nodes.push_back({i, i, 1 | (i + 1 < kSwipeNodes ? 2 : 0)});
    return nodes;
}

// The pose of node n at u (0 to 1 of the animation): rotation about z and translation.
struct Pose
{
    float fTurn, x, y;
};
Pose _SwipePose(int n, float u)
{
    switch (n)
    {
    case 1:
        // The ball: across the view in a low arc in each half of the animation (a swipe shows
        // one half: the first, or the second when started halfway), there and back.
        return {0.0f, MKMARKERS_SWIPE_FLIGHT * std::cos(2.0f * kPi * u),
                60.0f * std::fabs(std::sin(2.0f * kPi * u)) - 20.0f};
    case 2: return {0.12f * std::sin(2.0f * kPi * u), 0.0f, 0.0f};
    case 3: return {2.0f * kPi * u, 0.0f, 0.0f};
    case 4: return {-2.0f * kPi * u, 0.0f, 0.0f};
    default: return {0.0f, 0.0f, 0.0f};
    }
}

}  // namespace

const char* MkMarkers_FileName(MkMarkers_eModel eModel)
{
    static const char* const kNames[MKMARKERS_MODEL_COUNT] = {
        "catchcircle.dff",       "fieldercircle.dff",     "batting_circle.dff", "pitch_circle.dff",
        "strikezone_bottom.dff", "vari_pitch_cursor.dff", "ballShadow.dff",     "ballPenumbra.dff",
        "3dstrikezone.dff",      "3dballzone.dff"};
    return eModel >= 0 && eModel < MKMARKERS_MODEL_COUNT ? kNames[eModel] : "";
}

std::vector<uint8_t> MkMarkers_Model(MkMarkers_eModel eModel)
{
    return _RigidClump(_Make(eModel));
}

std::vector<uint8_t> MkMarkers_SwipeModel()
{
    std::vector<Rgba> palette;
    std::array<Layer, MKMARKERS_SWIPE_LAYERS> layers = _SwipeLayers(&palette);
    const std::vector<MkSkin_tMatrix> inverse(kSwipeNodes, MkSkin_Translation(0, 0, 0));
    MkAssets_tClump c;
    const std::vector<MkAssets_tHAnimNode> nodes = _SwipeNodes();
    // The clump's own frame, then the hierarchy's nodes under it (its root on frame 1), as the
    // kit's exporters lay a skinned model out: the game finds the hierarchy below the root.
    c.aFrames.push_back({});
    for (int i = 0; i < kSwipeNodes; ++i)
    {
        MkAssets_tFrame f;
        f.iParent = i == 0 ? 0 : 1;
        f.ext.push_back(
            {kHAnimPlugin,
             MkAssets_HAnimPayload(i, i == 0 ? nodes : std::vector<MkAssets_tHAnimNode>{})});
        c.aFrames.push_back(f);
    }
    for (int i = 0; i < MKMARKERS_SWIPE_LAYERS; ++i)
    {
        Layer& l = layers[size_t(i)];
        l.mesh.uID = kSwipeBlobID + uint32_t(i);
        MkSkin_tBlob blob;
        if (!MkSkin_Export(l.mesh, &blob))
            return {};
        MkAssets_tGeometry g;
        g.uFormat = 0x02 | 0x04 | 0x10;  // positions, texture coordinates, normals
        g.iNumVertices = int32_t(l.mesh.aVertices.size());
        MkAssets_tMorphTarget& mt = g.aMorphTargets[0];
        std::vector<float> uv;
        for (const MkSkin_tVertex& v : l.mesh.aVertices)
        {
            mt.afPositions.insert(mt.afPositions.end(), v.afPos, v.afPos + 3);
            mt.afNormals.insert(mt.afNormals.end(), v.afNormal, v.afNormal + 3);
            uv.insert(uv.end(), v.afUV, v.afUV + 2);
        }
        g.aTexCoords.push_back(uv);
        for (const MkSkin_tTriangle& t : l.mesh.aTriangles)
            g.aTriangles.push_back({{t.auVert[0], t.auVert[1], t.auVert[2]}, t.uMatIndex});
        MkAssets_SetBoundingSphere(mt);
        // The ball travels: every layer is bounded by the whole view.
        mt.afSphere[3] = std::max(mt.afSphere[3], MKMARKERS_SWIPE_FLIGHT + 30.0f);
        MkAssets_tMaterial m;
        m.bTextured = true;
        m.sTexture = MKMARKERS_SWIPE_TEXTURE;
        g.aMaterials = {m};
        g.ext.push_back({MkSkin_kPluginID, MkSkin_GeometryPayload(MkSkin_SkinOf(l.mesh, inverse))});
        g.ext.push_back({MkSkin_kBlobPluginID, MkSkin_Blob(blob)});
        c.aGeometries.push_back(std::move(g));
        MkAssets_tAtomic a;
        a.iFrame = 0;
        a.iGeometry = i;
        c.aAtomics.push_back(a);
    }
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    return w.aBytes;
}

std::vector<uint8_t> MkMarkers_SwipeAnimation()
{
    const float fDuration = float(MKMARKERS_SWIPE_FRAMES) / MKMARKERS_SWIPE_FPS;
    constexpr int kKeys = 15;  // per node, evenly spaced
    constexpr uint32_t kKeyBytes = 36;
    std::vector<MkAssets_tKeyFrame> frames;
    // Key k of every node after key k - 1 of every node: each points back at its node's last.
    for (int k = 0; k < kKeys; ++k)
        for (int n = 0; n < kSwipeNodes; ++n)
        {
            const float u = float(k) / (kKeys - 1);
            const Pose p = _SwipePose(n, u);
            const uint32_t uPrev = k == 0 ? 0u : uint32_t((k - 1) * kSwipeNodes + n) * kKeyBytes;
            frames.push_back({u * fDuration,
                              {0.0f, 0.0f, std::sin(p.fTurn / 2.0f), std::cos(p.fTurn / 2.0f)},
                              {p.x, p.y, 0.0f},
                              uPrev});
        }
    MkStream_tWriter w;
    MkAssets_Animation(w, frames, fDuration);
    return w.aBytes;
}

MkAssets_tNativeTexture MkMarkers_SwipeTexture()
{
    std::vector<Rgba> palette;
    (void)_SwipeLayers(&palette);
    MkAssets_tNativeTexture t =
        MkRes_PlainTexture(MKMARKERS_SWIPE_TEXTURE, kSwipeTextureSize, kSwipeTextureSize, 0);
    for (int y = 0; y < kSwipeTextureSize; ++y)
        for (int x = 0; x < kSwipeTextureSize; ++x)
        {
            const size_t sw = size_t((y / kSwatchTexels) * kSwatchesPerRow + x / kSwatchTexels);
            const Rgba c = sw < palette.size() ? palette[sw] : Rgba{0, 0, 0, 255};
            uint8_t* p = &t.aPixels[size_t(4 * (y * kSwipeTextureSize + x))];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            // The synthesizer's alpha: 128 is opaque.
            p[3] = uint8_t((int(c[3]) * 128 + 127) / 255);
        }
    return t;
}
