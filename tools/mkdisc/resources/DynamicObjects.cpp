/*
 * Builds the parks' moving scenery as finished file bytes: flags, the home-run board, the train,
 * the skies, and the ini text that ties them together. Shapes are collected in a _Mesh, turned
 * into a geometry by Build and wrapped in a clump, mostly by _Boned; motion goes through
 * _Animation. A model and its animation must agree on the number and order of nodes, and the sky
 * dome and its texture share one mapping from height to v. MkRes_RegisterDynamicObjects gives each
 * park and condition its set of names and the functions that fill them, so the names there and in
 * the ini have to match.
 */
#include "tools/mkdisc/resources/DynamicObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/Ballpark.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tools/mkdisc/game/Stadiums.h"
#include "tools/mkdisc/resources/Bodies.h"
#include "tools/mkdisc/resources/Stadium.h"

namespace
{

constexpr float kPi = 3.14159265f;
constexpr uint32_t kHAnimPlugin = 0x11E;
constexpr uint32_t kMeshPlugin = 0x50E;
// Nine four-byte words: the time, four of rotation, three of translation and the link to the
// previous key. It must equal what the stream holds per key, since the links are byte offsets.
constexpr uint32_t kKeyBytes = 36;  // one scheme-1 keyframe in the stream

// Feet, with home plate at the origin and z up, except in the sky dome, which is built with y up.
struct _V3
{
    float x, y, z;
};

// One textured, pre-lit geometry built of quads.
struct _Mesh
{
    // Parallel lists: a vertex adds three floats to pos, two to uv and four bytes to prelit, so
    // pos.size() / 3 is the vertex count and the index of the next vertex.
    std::vector<float> pos, uv;
    std::vector<uint8_t> prelit;
    // The same surface is kept twice: as a triangle list for the geometry and as groups of four
    // indices for the mesh payload. Group fills both, so add faces through it.
    std::vector<MkAssets_tTriangle> tris;
    std::vector<uint32_t> indices;

    // The colour is 0xRRGGBB and is stored red first, with full alpha: 0xC02020 becomes C0 20 20
    // FF.
    void Vertex(_V3 p, float u, float v, uint32_t rgb)
    {
        pos.insert(pos.end(), {p.x, p.y, p.z});
        uv.insert(uv.end(), {u, v});
        prelit.insert(prelit.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255});
    }
    // The stadium pipeline draws index groups of four as strips: (a, b, c) and (b, c, d); a
    // triangle repeats its last index.
    void Group(uint16_t a, uint16_t b, uint16_t c, uint16_t d)
    {
        // All four indices go in even for a triangle, which keeps the index list in whole groups
        // of four. The triangle list then gets one entry instead of two, as (b, c, c) has no area.
        indices.insert(indices.end(), {a, b, c, d});
        tris.push_back({{a, b, c}, 0});
        if (d != c)
            tris.push_back({{b, c, d}, 0});
    }
    void Triangle(uint16_t a, uint16_t b, uint16_t c)
    {
        Group(a, b, c, c);
    }
    void Quad(_V3 a, _V3 b, _V3 c, _V3 d, uint32_t rgb = 0xFFFFFF)
    {
        // Taken before the vertices are added, so it is the index of corner a. Indices have 16
        // bits, so one mesh can hold at most 65536 vertices.
        const auto n = static_cast<uint16_t>(pos.size() / 3);
        // Corners run a, b, c, d around the edge, with a and b at v = 1, the foot of the image,
        // and c and d at v = 0, its top.
        Vertex(a, 0, 1, rgb);
        Vertex(b, 1, 1, rgb);
        Vertex(c, 1, 0, rgb);
        Vertex(d, 0, 0, rgb);
        const auto i1 = uint16_t(n + 1), i2 = uint16_t(n + 2), i3 = uint16_t(n + 3);
        // Seen from both sides.
        Group(n, i3, i1, i2);
        // The same four vertices with the middle two indices swapped, which turns the winding
        // round and makes the other side visible.
        Group(n, i1, i3, i2);
    }
    // A sign: textured on the side that cross(b - a, d - a) points to; its back shows only the
    // texel at (u, v) (the frame's corner), so no lettering reads mirrored from behind.
    void Sign(_V3 a, _V3 b, _V3 c, _V3 d, float u, float v, uint32_t backRgb)
    {
        const auto n = static_cast<uint16_t>(pos.size() / 3);
        Vertex(a, 0, 1, 0xFFFFFF);
        Vertex(b, 1, 1, 0xFFFFFF);
        Vertex(c, 1, 0, 0xFFFFFF);
        Vertex(d, 0, 0, 0xFFFFFF);
        Group(n, uint16_t(n + 3), uint16_t(n + 1), uint16_t(n + 2));
        // The back needs four vertices of its own: it lies in the same place as the front, but its
        // texture coordinates and colour differ, and those belong to the vertex.
        const auto m = static_cast<uint16_t>(pos.size() / 3);
        for (const _V3& p : {a, b, c, d})
            Vertex(p, u, v, backRgb);
        // The middle indices are swapped against the front's group, so this face points the other
        // way.
        Group(m, uint16_t(m + 1), uint16_t(m + 3), uint16_t(m + 2));
    }
    // An upright box from lo to hi.
    void Box(_V3 lo, _V3 hi, uint32_t rgb = 0xFFFFFF)
    {
        // The footprint's corners in order round the box; z is left at 0 here, as the walls take
        // their heights from lo and hi.
        const _V3 c[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
        for (int k = 0; k < 4; ++k)
        {
            // Each wall spans one corner and the next, and % 4 joins the last corner to the first.
            const _V3 p = c[k], q = c[(k + 1) % 4];
            Quad({p.x, p.y, lo.z}, {q.x, q.y, lo.z}, {q.x, q.y, hi.z}, {p.x, p.y, hi.z}, rgb);
        }
        // Four walls and a top but no bottom, so 20 vertices; a box seen from below is open.
        Quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, rgb);
    }
    MkAssets_tGeometry Build(const std::string& sTexture) const
    {
        MkAssets_tGeometry g;
        // These bits have to agree with the arrays filled below: positions, one set of texture
        // coordinates and the vertex colours.
        g.uFormat = 0x02 | 0x04 | 0x08;  // positions, one texture-coordinate set, pre-lit
        g.iNumVertices = static_cast<int32_t>(pos.size() / 3);
        g.aMorphTargets[0].afPositions = pos;
        MkAssets_SetBoundingSphere(g.aMorphTargets[0]);
        g.aPrelit = prelit;
        g.aTexCoords.push_back(uv);
        g.aTriangles = tris;
        MkAssets_tMaterial mat;
        mat.bTextured = true;
        mat.sTexture = sTexture;
        g.aMaterials.push_back(mat);
        // The payload carries the groups of four from indices, not the triangle list, as a single
        // mesh on material 0, the only one added above.
        g.ext.push_back({kMeshPlugin, MkAssets_MeshPayload(0x100, {{0, indices, 0}}, false)});
        return g;
    }
};

// A clump of a root frame and a chain of bone frames (node i on frame i + 1, the hierarchy on
// the first), each bone carrying one geometry.
std::vector<uint8_t> _Boned(const std::vector<MkAssets_tGeometry>& bones,
                            const std::vector<_V3>& offsets = {})
{
    // Frame 0 is the root and is left at its defaults, so bone i always sits on frame i + 1.
    MkAssets_tClump c;
    c.aFrames.push_back(MkAssets_tFrame{});
    std::vector<MkAssets_tHAnimNode> nodes;
    const int n = static_cast<int>(bones.size());
    for (int i = 0; i < n; ++i)
    {
        MkAssets_tFrame f;
        // Bone i is frame i + 1, so its parent index i is the bone before it, or the root for bone
        // 0. Offsets are therefore relative to the previous bone: the flag's cloth needs only the
        // pole's height, not its place in the park. A bone without an offset stays on its parent.
        f.iParent = i;
        if (size_t(i) < offsets.size())
        {
            f.afPos[0] = offsets[size_t(i)].x;
            f.afPos[1] = offsets[size_t(i)].y;
            f.afPos[2] = offsets[size_t(i)].z;
        }
        // Id and index are both the bone's position in the list, the order in which _Animation
        // expects its nodes. Only the last node of the chain has the flag 1.
        nodes.push_back({i, i, i == n - 1 ? 1 : 0});
        c.aFrames.push_back(f);
    }
    for (int i = 0; i < n; ++i)
    {
        // Each bone frame gets its id, but only bone 0 gets the node list; the others pass an
        // empty one.
        c.aFrames[size_t(i + 1)].ext.push_back(
            {kHAnimPlugin,
             MkAssets_HAnimPayload(i, i == 0 ? nodes : std::vector<MkAssets_tHAnimNode>{})});
        c.aGeometries.push_back(bones[size_t(i)]);
        MkAssets_tAtomic a;
        a.iFrame = i + 1;
        a.iGeometry = i;
        c.aAtomics.push_back(a);
    }
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    return w.aBytes;
}

// A rotation of fDegrees about axis, which must have length 1, and a translation, both at fTime
// seconds.
struct _Key
{
    float fTime;
    _V3 axis;
    float fDegrees;
    _V3 t;
};

// An animation of every node's keys (each node's own list in time order, its first key at 0).
std::vector<uint8_t> _Animation(const std::vector<std::vector<_Key>>& nodes, float fDuration)
{
    struct _Entry
    {
        size_t node, key;
    };
    // Every node's first key, then the rest ordered by the time of the key they follow.
    std::vector<_Entry> order;
    // Every node needs at least one key, because key 0 is read here without a check.
    for (size_t n = 0; n < nodes.size(); ++n)
        order.push_back({n, 0});
    std::vector<_Entry> later;
    for (size_t n = 0; n < nodes.size(); ++n)
        for (size_t k = 1; k < nodes[n].size(); ++k)
            later.push_back({n, k});
    // A key sorts by the time of its predecessor, the moment from which a player needs it. The
    // stable sort keeps ties in node order and a node's own keys in sequence, so a predecessor
    // always comes before its follower.
    std::stable_sort(later.begin(), later.end(),
                     [&](const _Entry& a, const _Entry& b)
                     { return nodes[a.node][a.key - 1].fTime < nodes[b.node][b.key - 1].fTime; });
    order.insert(order.end(), later.begin(), later.end());
    std::vector<MkAssets_tKeyFrame> frames;
    for (const _Entry& e : order)
    {
        const _Key& k = nodes[e.node][e.key];
        // Half the angle in radians, as a quaternion needs: 90 degrees gives pi / 4, so about
        // 0.707 for both the sine and the cosine. 360 degrees gives w = -1, the same orientation
        // as 0 but reached by carrying on from 270.
        const float h = k.fDegrees * kPi / 360.0f;
        MkAssets_tKeyFrame f{
            k.fTime,
            {k.axis.x * std::sin(h), k.axis.y * std::sin(h), k.axis.z * std::sin(h), std::cos(h)},
            {k.t.x, k.t.y, k.t.z},
            0};
        if (e.key > 0)
        {
            // Looks for the previous key of the same node among the frames already written and
            // stores its byte offset. For the flag the order is pole 0, cloth 0, pole 1, cloth 1,
            // cloth 2: cloth 1 links to index 1, offset 36, and cloth 2 to index 3, offset 108.
            // First keys keep 0.
            for (size_t i = 0; i < frames.size(); ++i)
                if (order[i].node == e.node && order[i].key == e.key - 1)
                    f.uPrevOffset = uint32_t(i) * kKeyBytes;
        }
        frames.push_back(f);
    }
    MkStream_tWriter w;
    MkAssets_Animation(w, frames, fDuration);
    return w.aBytes;
}

// Wraps a generator without arguments as a file function. It runs only when the file is asked for,
// and an empty result is reported as failure.
MkDisc_FileFn _Bytes(std::vector<uint8_t> (*pf)())
{
    return [pf](std::vector<uint8_t>* pOut)
    {
        *pOut = pf();
        return !pOut->empty();
    };
}

// iPark indexes the stem table directly, so it must be from 0 to MKGAME_PARK_CNT - 1.
const MkAssets_tParkWalls _Walls(int iPark)
{
    return MkAssets_ParkWalls(iPark, MkAssets_apszParkStems[iPark]);
}

// Where a park's flag pole stands: on the back of the outfield stands beside the foul pole of
// line i (0 left, 7 right), so the stands do not hide it.
MkAssets_tV3 _FlagSpot(int iPark, int i)
{
    const MkAssets_tParkWalls walls = _Walls(iPark);
    const MkAssets_tPoint p = MkAssets_WallPoint(walls, i);
    // The deepest and highest points of the stand's profile. The canopy is left out, so that the
    // pole stands on the stand itself and not on its roof.
    float reach = 0, up = 0;
    for (const MkAssets_tStandStep& s : MkAssets_StandProfile(iPark, true))
        if (s.ePart != MKASSETS_STAND_CANOPY)
            reach = std::max(reach, s.fOut), up = std::max(up, s.fUp);
    // Scales the wall point outward along its line from home plate, to 3 ft short of the stand's
    // back. With d = 330 and reach = 60, k is 387 / 330, about 1.17. The wall point must not be at
    // the origin, as d divides.
    const float d = std::hypot(p.x, p.y), k = (d + reach - 3.0f) / d;
    // Centre field is the diagonal x = y. The left line's point moves by +6 in x and -6 in y, the
    // right line's by the opposite, and both come nearer to that diagonal.
    const float inward = i == 0 ? 6.0f : -6.0f;  // toward centre field
    return {p.x * k + inward, p.y * k - inward, float(walls.as8Height[i]) + up};
}

}  // namespace

// The coordinates are the foot of the pole. They must be the ones given to MkRes_FlagWave, whose
// keys hold the full position of both nodes.
std::vector<uint8_t> MkRes_FlagModel(float fX, float fY, float fZ)
{
    _Mesh pole, cloth;
    pole.Box({-0.4f, -0.4f, 0.0f}, {0.4f, 0.4f, MKRES_FLAG_POLE_FT}, 0xE0E0E0);
    // The cloth hangs from the top of the pole, away from it along x.
    cloth.Quad({0.0f, 0.0f, -MKRES_FLAG_HEIGHT_FT},
               {MKRES_FLAG_WIDTH_FT, 0.0f, -MKRES_FLAG_HEIGHT_FT},
               {MKRES_FLAG_WIDTH_FT, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    return _Boned({pole.Build("pole"), cloth.Build("flag_a")},
                  {{fX, fY, fZ}, {0.0f, 0.0f, MKRES_FLAG_POLE_FT}});
}

std::vector<uint8_t> MkRes_FlagWave(float fX, float fY, float fZ)
{
    // Node 0, the pole, stands where the model puts it; node 1, the cloth, swings about it.
    const _V3 z = {0, 0, 1}, base = {fX, fY, fZ}, top = {0, 0, MKRES_FLAG_POLE_FT};
    // Five keys a quarter of the wave apart swing the cloth 0, +, 0, -, 0. The last key equals the
    // first, so the loop closes without a jump.
    const float q = MKRES_FLAG_WAVE_S / 4;
    return _Animation({{{0, z, 0, base}, {MKRES_FLAG_WAVE_S, z, 0, base}},
                       {{0, z, 0, top},
                        {q, z, MKRES_FLAG_WAVE_DEG, top},
                        {2 * q, z, 0, top},
                        {3 * q, z, -MKRES_FLAG_WAVE_DEG, top},
                        {MKRES_FLAG_WAVE_S, z, 0, top}}},
                      MKRES_FLAG_WAVE_S);
}

std::vector<uint8_t> MkRes_ScoreboardModel(float fX, float fY, float fZ)
{
    // A 30 x 12 ft panel facing home plate.
    const float bearing = std::atan2(fY, fX);
    // Half the panel's width, at right angles to the line from home plate. At 45 degrees it is
    // about (-10.6, 10.6), which is to the left as seen from the plate, so adding it gives the
    // left edge.
    const _V3 along = {-std::sin(bearing) * 15.0f, std::cos(bearing) * 15.0f, 0};
    _Mesh m;
    // The texture's left edge on the left as seen from home plate; a plain back in the frame's
    // colour, a little darker.
    m.Sign({fX + along.x, fY + along.y, fZ}, {fX - along.x, fY - along.y, fZ},
           {fX - along.x, fY - along.y, fZ + 12.0f}, {fX + along.x, fY + along.y, fZ + 12.0f},
           0.5f / float(MKRES_SCOREBOARD_TEXTURE_W), 0.5f / float(MKRES_SCOREBOARD_TEXTURE_H),
           0xA0A0A0);
    MkAssets_tClump c;
    c.aFrames.push_back(MkAssets_tFrame{});
    // The model names the first frame of the board's animation; the ini lists sb_hr0 to sb_hr3 as
    // the frames to run through. Nothing moves, so there are no bones.
    c.aGeometries.push_back(m.Build("sb_hr0"));
    c.aAtomics.push_back(MkAssets_tAtomic{});
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    return w.aBytes;
}

std::vector<uint8_t> MkRes_TrainModel()
{
    // Three cars behind one another along y, standing on the ring's edge.
    _Mesh base, cars;
    // A tiny box at the centre of the ring gives node 0 a geometry, since _Boned puts one on each
    // bone. The cars are node 1 without an offset, so turning that node carries them round the
    // origin.
    base.Box({-0.1f, -0.1f, 0}, {0.1f, 0.1f, 0.1f}, 0x404040);
    for (int i = 0; i < 3; ++i)
    {
        // Each car is 34 ft long with a gap of 6 ft: y runs from -36 to -2, then -76 to -42, then
        // -116 to -82. The lap turns toward +y at this edge, so the red car leads.
        const float y0 = -40.0f * float(i) - 36.0f;
        cars.Box({MKRES_TRAIN_RADIUS_FT - 5.0f, y0, 60.0f},
                 {MKRES_TRAIN_RADIUS_FT + 5.0f, y0 + 34.0f, 72.0f}, i == 0 ? 0xC02020 : 0x3050A0);
    }
    return _Boned({base.Build("pole"), cars.Build("pole")});
}

std::vector<uint8_t> MkRes_TrainLap()
{
    const _V3 z = {0, 0, 1}, o = {0, 0, 0};
    // Quarter turns are needed because a key holds only an orientation: keys at 0 and 360 degrees
    // alone would be the same pose, and the train would stand still.
    std::vector<_Key> lap;
    for (int i = 0; i <= 4; ++i)
        lap.push_back({MKRES_TRAIN_LAP_S * float(i) / 4, z, 90.0f * float(i), o});
    return _Animation({{{0, z, 0, o}, {MKRES_TRAIN_LAP_S, z, 0, o}}, lap}, MKRES_TRAIN_LAP_S);
}

std::vector<uint8_t> MkRes_SkyDome(int iSky, bool bNight)
{
    // Rings of quads from below the horizon up (y up), the sky's colours and clouds in its
    // texture (u round the dome, v up it), the vertices white; stars by night.
    _Mesh m;
    // Turns grid steps into a point on the sphere. Ring 0 lies at the skirt's foot and ring
    // MKRES_SKY_RINGS + 1 would be the zenith, so the top row of quads ends one step below it.
    // MkRes_SkyTexture works back through the same formula; change both together.
    auto at = [](float ring, float seg, float radius)
    {
        // From below the horizon, so that a camera above the stands sees sky over them.
        const float skirt = MKRES_SKY_SKIRT_DEG * kPi / 180;
        const float e = -skirt + (kPi / 2 + skirt) * ring / float(MKRES_SKY_RINGS + 1);
        const float a = 2 * kPi * seg / float(MKRES_SKY_SEGMENTS);
        return _V3{radius * std::cos(e) * std::cos(a), radius * std::sin(e),
                   radius * std::cos(e) * std::sin(a)};
    };
    for (int r = 0; r < MKRES_SKY_RINGS; ++r)
        for (int s = 0; s < MKRES_SKY_SEGMENTS; ++s)
        {
            // Quads share no vertices. The last column can so end at u = 1 while the first starts
            // at u = 0; shared vertices there would squeeze the whole texture backward into one
            // column.
            const auto n = static_cast<uint16_t>(m.pos.size() / 3);
            const _V3 p[4] = {at(float(r), float(s), MKRES_SKY_RADIUS_FT),
                              at(float(r), float(s + 1), MKRES_SKY_RADIUS_FT),
                              at(float(r + 1), float(s + 1), MKRES_SKY_RADIUS_FT),
                              at(float(r + 1), float(s), MKRES_SKY_RADIUS_FT)};
            // Corners 1 and 2 are one segment further round and corners 2 and 3 one ring higher,
            // in the order of p, which is what the comparisons with k express.
            for (int k = 0; k < 4; ++k)
                m.Vertex(p[k], float(s + (k == 1 || k == 2)) / float(MKRES_SKY_SEGMENTS),
                         MKRES_SKY_V0 + (MKRES_SKY_V1 - MKRES_SKY_V0) * float(r + (k >= 2)) /
                                            float(MKRES_SKY_RINGS),
                         0xFFFFFF);
            // Seen from inside: the stadium pipeline drops triangles wound the other way as
            // facing away.
            m.Group(n, uint16_t(n + 3), uint16_t(n + 1), uint16_t(n + 2));
        }
    if (bNight)
    {
        // Stars: small quads a little inside the dome, facing its middle, on the texture's white
        // corner.
        uint32_t h = 0x51A7u + uint32_t(iSky) * 7919u;
        for (int i = 0; i < MKRES_NIGHT_STARS; ++i)
        {
            h = h * 1664525u + 1013904223u;
            const float seg = float(h >> 8 & 0xFFFF) / 65536.0f * MKRES_SKY_SEGMENTS;
            h = h * 1664525u + 1013904223u;
            // Most where the cameras see sky over the stands: 8 to 45 degrees up.
            const float ring = 1.4f + float(h >> 8 & 0xFFFF) / 65536.0f * 2.4f;
            h = h * 1664525u + 1013904223u;
            // Half the star's side, 4 to 9 ft, as the corners lie one step of across and one of up
            // from the middle.
            const float size = 4.0f + float(h >> 8 & 0xFF) / 255.0f * 5.0f;
            const float radius = MKRES_SKY_RADIUS_FT - 30.0f;
            const _V3 c = at(ring, seg, radius);
            // The distance from the dome's vertical axis. It divides below and would be zero at
            // the zenith, so stars have to stay clear of that point.
            const float e = std::sqrt(c.x * c.x + c.z * c.z);
            // Across: round the dome; up: along the meridian.
            const _V3 across = {-c.z / e * size, 0, c.x / e * size};
            // The unit tangent along the meridian times size: with sin = c.y / radius and cos = e
            // / radius, the squares add up to 1. Together with across it makes the quad face the
            // middle.
            const _V3 up = {-c.x / e * c.y / radius * size, e / radius * size,
                            -c.z / e * c.y / radius * size};
            // A grey from 0xB0 to 0xEF. The largest step, 0x3F, keeps each channel below 0x100, so
            // nothing carries into the next one.
            const uint32_t glow = 0xB0B0B0 + (h & 0x3F) * 0x010101;
            const auto n = static_cast<uint16_t>(m.pos.size() / 3);
            const _V3 q[4] = {{c.x - across.x - up.x, c.y - up.y, c.z - across.z - up.z},
                              {c.x + across.x - up.x, c.y - up.y, c.z + across.z - up.z},
                              {c.x + across.x + up.x, c.y + up.y, c.z + across.z + up.z},
                              {c.x - across.x + up.x, c.y + up.y, c.z - across.z + up.z}};
            // All corners use the same texture point, so the star's brightness comes from the
            // vertex colour alone.
            for (int k = 0; k < 4; ++k)
                m.Vertex(q[k], MKRES_SKY_STAR_U, MKRES_SKY_STAR_V, glow);
            m.Group(n, uint16_t(n + 3), uint16_t(n + 1), uint16_t(n + 2));
        }
    }
    // One bone, to match the single node that MkRes_SkyDrift turns.
    return _Boned({m.Build("sky")});
}

namespace
{

// Smooth noise that repeats every `period` along x (value noise, smoothly blended).
float _SmoothNoise(float x, float y, int period, int seed)
{
    // A repeatable value from 0 to 1 for each lattice point, hashed from its place and the seed.
    // Only i wraps, so the noise repeats along x but not along y.
    auto lattice = [&](int i, int j)
    {
        // Adding the period before the second % brings negative columns into range as well: with
        // period 8, -1 becomes 7 and 8 becomes 0.
        i = ((i % period) + period) % period;
        uint32_t h =
            uint32_t(i) * 374761393u + uint32_t(j) * 668265263u + uint32_t(seed) * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    };
    const int i = int(std::floor(x)), j = int(std::floor(y));
    const float fx = x - float(i), fy = y - float(j);
    // The curve 3t^2 - 2t^3 is flat at 0 and 1, so neighbouring cells meet without a visible
    // crease.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = lattice(i, j) + (lattice(i + 1, j) - lattice(i, j)) * sx;
    const float b = lattice(i, j + 1) + (lattice(i + 1, j + 1) - lattice(i, j + 1)) * sx;
    return a + (b - a) * sy;
}

uint32_t _Texel(float r, float g, float b)
{
    // Clamping comes before the conversion because turning a negative or too large float into an
    // integer is undefined.
    auto c = [](float v) { return uint32_t(std::clamp(v, 0.0f, 255.0f)); };
    // Red goes in the low byte and alpha is a fixed 0x80: (255, 255, 250) gives 0x80FAFFFF.
    return c(r) | (c(g) << 8) | (c(b) << 16) | (0x80u << 24);
}

}  // namespace

MkAssets_tNativeTexture MkRes_SkyTexture(int iSky, bool bNight)
{
    const int w = MKRES_SKY_TEXTURE_W, h = MKRES_SKY_TEXTURE_H;
    MkAssets_tNativeTexture t = MkRes_PlainTexture("sky", w, h, 0);
    // Keeps the header that MkRes_PlainTexture made and replaces its pixels; the loop must push
    // exactly w * h * 4 bytes.
    t.aPixels.clear();
    // Skies from clear to well clouded, each its own.
    const float cover = bNight ? 0.25f : 0.15f + 0.5f * float((iSky * 7) % 19) / 18.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // v of the texel's middle: where it lies on the dome, 0 the skirt's foot.
            const float v = (float(y) + 0.5f) / float(h);
            // Undoes the dome's v mapping: MKRES_SKY_V0 gives ring 0 and MKRES_SKY_V1 the top
            // ring. The next step turns the ring into elevation, as a share of 90 degrees.
            const float ring = (v - MKRES_SKY_V0) / (MKRES_SKY_V1 - MKRES_SKY_V0) * MKRES_SKY_RINGS;
            const float elev = (-MKRES_SKY_SKIRT_DEG +
                                (90.0f + MKRES_SKY_SKIRT_DEG) * ring / float(MKRES_SKY_RINGS + 1)) /
                               90.0f;  // -0.22 to 0.8
            const float up = std::clamp(elev, 0.0f, 1.0f);
            float rgb[3];
            if (!bNight)
            {
                // Pale at the horizon, deep blue overhead.
                const float k = std::sqrt(up);
                rgb[0] = 190 - 130 * k, rgb[1] = 210 - 100 * k, rgb[2] = 235 - 30 * k;
                if (elev < 0)
                    rgb[0] = 185, rgb[1] = 200, rgb[2] = 215;  // the haze below the horizon
            }
            else
            {
                const float k = std::sqrt(up);
                rgb[0] = 30 - 24 * k, rgb[1] = 34 - 26 * k, rgb[2] = 62 - 38 * k;
            }
            // Clouds: soft noise in two sizes, thinning toward the zenith.
            const float fx = float(x) / float(w) * 8.0f, fy = float(y) / float(h) * 6.0f;
            // The width spans 8 cells of the coarse noise and 16 of the fine, which are also their
            // periods, so the right edge runs on into the left. The weights add up to 1 and keep n
            // between 0 and 1.
            const float n = 0.65f * _SmoothNoise(fx, fy, 8, iSky) +
                            0.35f * _SmoothNoise(fx * 2.0f, fy * 2.0f, 16, iSky + 50);
            // Cloud begins where n passes 1 - cover and is full 0.25 above that. With cover 0.65
            // it starts at 0.35 and is solid at 0.6; with the night's 0.25 it starts at 0.75.
            float d = std::clamp((n - (1.0f - cover)) / 0.25f, 0.0f, 1.0f);
            d *= elev < -0.02f ? 0.3f : 1.0f - 0.4f * up;
            const float cloud[3] = {bNight ? 48.0f : 248.0f, bNight ? 50.0f : 248.0f,
                                    bNight ? 66.0f : 250.0f};
            for (int c = 0; c < 3; ++c)
                rgb[c] += (cloud[c] - rgb[c]) * d;
            uint32_t texel = _Texel(rgb[0], rgb[1], rgb[2]);
            // The stars' corner: white.
            if (x >= w - 4 && y >= h - 4)
                texel = _Texel(255, 255, 250);
            // Low byte first, so the bytes come out as red, green, blue, alpha.
            for (int k = 0; k < 4; ++k)
                t.aPixels.push_back(uint8_t(texel >> (8 * k)));
        }
    return t;
}

std::vector<uint8_t> MkRes_SkyDrift()
{
    // About y, as the dome is built with y up. Quarter turns serve here as in the train's lap.
    const _V3 y = {0, 1, 0}, o = {0, 0, 0};
    std::vector<_Key> turn;
    for (int i = 0; i <= 4; ++i)
        turn.push_back({MKRES_SKY_DRIFT_S * float(i) / 4, y, 90.0f * float(i), o});
    return _Animation({turn}, MKRES_SKY_DRIFT_S);
}

std::vector<MkAssets_tNativeTexture> MkRes_DynamicObjectTextures(int iPark)
{
    std::vector<MkAssets_tNativeTexture> out;
    // The home-run board's frames: a framed panel with the home club's letters, its border
    // lamps chasing round from frame to frame and the panel's colour changing.
    const MkGame_tParkStyle style = MkGame_ParkStyle(iPark);
    std::string letters = iPark < MKGAME_CLUB_PARKS ? MkRes_ClubAbbreviation(iPark) : "";
    if (letters.empty())
        letters = "HR";
    // Red is in the low byte, as the pixels are written low byte first: 0x2020A0 is a red panel.
    // The number of frames is also fixed by the four Texture lines in the ini, so change them
    // together.
    const uint32_t panel[MKRES_SCOREBOARD_FRAMES] = {0x2020A0u, 0x104080u, 0x602010u, 0x203020u};
    const int w = MKRES_SCOREBOARD_TEXTURE_W, h = MKRES_SCOREBOARD_TEXTURE_H;
    for (int f = 0; f < MKRES_SCOREBOARD_FRAMES; ++f)
    {
        MkAssets_tNativeTexture t = MkRes_PlainTexture("sb_hr" + std::to_string(f), w, h, 0);
        t.aPixels.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                uint32_t c;
                const bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
                if (border)
                {
                    // Lamps every fourth texel round the frame, every fourth one lit in turn.
                    const int k = (x + y) / 2;
                    const bool lamp =
                        (x == 1 || y == 1 || x == w - 2 || y == h - 2) && (x + y) % 2 == 0;
                    c = lamp ? ((k + f) % 4 == 0 ? 0xA0F0FFu : 0x406070u)
                             : ((style.uFacing & 0xFF) << 16 | (style.uFacing & 0xFF00) |
                                (style.uFacing >> 16)) &
                                   0x7F7F7Fu;
                }
                else
                {
                    // A letter takes 12 texels and a gap of 4, with no gap after the last: two
                    // letters are 28 wide, three are 44.
                    const int lw = int(letters.size()) * 16 - 4;
                    // Position inside the text, which is centred across and starts 6 texels down.
                    // The test for gx >= 0 is needed because division rounds toward zero, so -5 /
                    // 16 would count as letter 0.
                    const int gx = x - (w / 2 - lw / 2), gy = y - 6;
                    bool ink = false;
                    if (gx >= 0 && gy >= 0 && gy < 20 && gx / 16 < int(letters.size()) &&
                        gx % 16 < 12)
                    {
                        const char* g = MkBody_Glyph(letters[size_t(gx / 16)]);
                        // A glyph is 3 by 5 cells of 4 by 4 texels, stored row by row. For gx =
                        // 20, gy = 9 it is the second letter, row 2, column 1, so index 7. A
                        // character without a glyph stays blank.
                        ink = g != nullptr && g[(gy / 4) * 3 + (gx % 16) / 4] == '#';
                    }
                    c = ink ? (f % 2 == 0 ? 0x40E0FFu : 0xFFFFFFu) : panel[f];
                }
                for (int k = 0; k < 3; ++k)
                    t.aPixels.push_back(uint8_t(c >> (8 * k)));
                t.aPixels.push_back(0x80);
            }
        out.push_back(std::move(t));
    }
    // A spark: a soft round glow.
    out.push_back(MkRes_PlainTexture("spark", 8, 8, 0));
    {
        // The reference is used up within this block, as the next push_back may move the vector's
        // elements.
        MkAssets_tNativeTexture& s = out.back();
        s.aPixels.clear();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                // Distance from the middle in units of 4 texels. The four middle texels reach full
                // brightness and the corners fall to the floor of 0.3; alpha is the same
                // everywhere, so only the colour fades.
                const float d = std::hypot(float(x) - 3.5f, float(y) - 3.5f) / 4.0f;
                const float k = std::clamp(1.2f - d, 0.3f, 1.0f);
                for (const float c : {255.0f, 232.0f, 160.0f})
                    s.aPixels.push_back(uint8_t(c * k));
                s.aPixels.push_back(0x80);
            }
    }
    out.push_back(MkRes_PlainTexture("flag_a", 16, 16, 0xD03030u));
    return out;
}

std::string MkRes_DynamicObjectsIni(int iPark, char cCondition)
{
    char buf[4096];
    const MkAssets_tParkWalls walls = _Walls(iPark);
    const float cf = MkAssets_WallDistanceAt(walls, kPi / 4);
    // Centre field lies at 45 degrees, so x and y are both the wall's distance divided by the root
    // of 2.
    const float fx = cf / std::sqrt(2.0f);
    // Decides both the train's line in the object list and its section, so one never appears
    // without the other. MkRes_RegisterDynamicObjects adds the train's files under the same
    // condition.
    const bool bTrain = iPark == MKRES_TRAIN_PARK && cCondition == 'n';
    // The arguments after the text follow its placeholders in order, so a new line with a value
    // needs its argument at the same place. The file names in the text must match those that are
    // registered.
    int n = std::snprintf(
        buf, sizeof buf,
        "; The park's moving scenery: flags on the poles, fireworks over centre field, the\n"
        "; home-run board%s.\n"
        "[DYNAMICOBJECTS]\nDynamicObject0=FlagLeft\nDynamicObject1=FlagRight\n"
        "DynamicObject2=Fireworks\nDynamicObject3=Scoreboard\n%s"
        "[FlagLeft]\nTechType=HAnim\nDFFName=flag_l.dff\nANMName=flag_l.anm\n"
        "TriggerType=Looping\n"
        "[FlagRight]\nTechType=HAnim\nDFFName=flag_r.dff\nANMName=flag_r.anm\n"
        "TriggerType=Looping\n"
        "[Fireworks]\nTechType=Particle\nTextureName=spark\nParticleType=Sprite\n"
        "ReleaseType=Burst\nDirectionType=Omni\n"
        "PositionX=%.1f\nPositionY=%.1f\nPositionZ=%.1f\n"
        "DirectionX=0\nDirectionY=0\nDirectionZ=1\n"
        "ParticleSpeed=%.1f\nParticleSpeedRandomness=0.3\nEmissionRate=%d\n"
        "ParticleInitialSize=3\nParticleFinalSize=1\nParticleLifeSpan=%.1f\n"
        "ParticleGravityZ=%.3f\nParticleDragCoefficient=20\nParticleFadeType=Linear\n"
        "ParticleGrowthType=Linear\nParticleShimmer=1\n"
        "TriggerType=Triggered\nTriggerEvent00=HomeHomeRun\nTriggerEvent01=HomeWinGame\n"
        "[Scoreboard]\nTechType=TexAnim\nDFFName=scoreboard.dff\nNumSequences=1\n"
        "TextureList00=HomeRunBoard\n"
        "[HomeRunBoard]\nNumFrames=%d\nTexAnimSpeed=%.4f\n"
        "TriggerType=TriggeredLoopingForDuration\nUpdateDuration=%.1f\n"
        "Texture000=sb_hr0.tga\nTexture001=sb_hr1.tga\nTexture002=sb_hr2.tga\n"
        "Texture003=sb_hr3.tga\nTriggerEvent00=HomeHomeRun\n",
        bTrain ? " and the train behind the stands" : "", bTrain ? "DynamicObject4=Train\n" : "",
        static_cast<double>(fx), static_cast<double>(fx),
        static_cast<double>(MKRES_FIREWORK_HEIGHT_FT),
        static_cast<double>(MKRES_FIREWORK_SPEED_FT_S), MKRES_FIREWORK_SPARKS,
        static_cast<double>(MKRES_FIREWORK_LIFE_S), static_cast<double>(MKRES_GRAVITY_FT_S2),
        MKRES_SCOREBOARD_FRAMES, static_cast<double>(MKRES_SCOREBOARD_FPS / 60.0f),
        static_cast<double>(MKRES_SCOREBOARD_RUN_S));
    // snprintf returns the length the full text would need, so n is checked against the buffer
    // before it serves as the place to go on writing.
    if (bTrain && n > 0 && n < int(sizeof buf))
        std::snprintf(buf + n, sizeof buf - size_t(n),
                      "[Train]\nTechType=HAnim\nDFFName=E_train_GlobalSRT.dff\n"
                      "ANMName=E_train_GlobalSRT.anm\nTriggerType=Looping\n");
    return buf;
}

void MkRes_RegisterDynamicObjects(MkDisc_tContent* pContent)
{
    for (int iPark = 0; iPark < MKGAME_PARK_CNT; ++iPark)
    {
        const std::string sStem = MkAssets_apszParkStems[iPark];
        for (const char c : {'d', 'n'})
        {
            // A directory inside the archive for each park and condition, such as the stem
            // followed by "d_DO.dir/".
            const std::string sNested = sStem + c + "_DO.dir/";
            // Captures by reference, which is fine as it is called only within this pass of the
            // loop. The file functions passed to it copy what they need and so do not depend on
            // the loop's variables.
            auto add = [&](const std::string& sName, MkDisc_FileFn fn)
            { MkDisc_RegisterMember(pContent, "STADIUMS.DIR", sNested + sName, std::move(fn)); };
            const bool bNight = c == 'n';
            std::vector<int> skies;
            if (bNight)
                skies.assign(std::begin(MKRES_NIGHT_SKIES), std::end(MKRES_NIGHT_SKIES));
            else
                for (int i = 1; i <= MKRES_DAY_SKIES; ++i)
                    skies.push_back(i);
            // Sky files depend only on the sky's number and on day or night, so every park gets
            // the same set under the same names.
            for (int i : skies)
            {
                char acStem[16];
                std::snprintf(acStem, sizeof acStem, "%s%02d", bNight ? "night" : "day", i);
                const std::string s = acStem;
                add(s + ".txd",
                    [i, bNight](std::vector<uint8_t>* pOut)
                    {
                        *pOut = MkRes_Dictionary({MkRes_TextureUnit(MkRes_SkyTexture(i, bNight))});
                        return true;
                    });
                add(s + "_instanced.dff",
                    [i, bNight](std::vector<uint8_t>* pOut)
                    {
                        *pOut = MkRes_SkyDome(i, bNight);
                        return true;
                    });
                add(s + ".anm", _Bytes(&MkRes_SkyDrift));
            }
            add(sStem + c + "_DO.ini",
                [iPark, c](std::vector<uint8_t>* pOut)
                {
                    const std::string s = MkRes_DynamicObjectsIni(iPark, c);
                    pOut->assign(s.begin(), s.end());
                    return true;
                });
            for (int line : {0, 7})
            {
                // Worked out once and copied into both functions below, so the model and its
                // animation put the pole on the same spot.
                const MkAssets_tV3 p = _FlagSpot(iPark, line);
                const std::string sFlag = line == 0 ? "flag_l" : "flag_r";
                add(sFlag + ".dff",
                    [p](std::vector<uint8_t>* pOut)
                    {
                        *pOut = MkRes_FlagModel(p.x, p.y, p.z);
                        return true;
                    });
                add(sFlag + ".anm",
                    [p](std::vector<uint8_t>* pOut)
                    {
                        *pOut = MkRes_FlagWave(p.x, p.y, p.z);
                        return true;
                    });
            }
            const MkAssets_tParkWalls walls = _Walls(iPark);
            // The board stands 2 ft behind the centre field wall, and its lower edge is 2 ft above
            // the batter's eye.
            const float d = MkAssets_WallDistanceAt(walls, kPi / 4) + 2.0f;
            const float z = MkAssets_kBattersEyeHeight + 2.0f;
            add("scoreboard.dff",
                [d, z](std::vector<uint8_t>* pOut)
                {
                    *pOut = MkRes_ScoreboardModel(d / std::sqrt(2.0f), d / std::sqrt(2.0f), z);
                    return true;
                });
            if (iPark == MKRES_TRAIN_PARK && bNight)
            {
                add("E_train_GlobalSRT.dff", _Bytes(&MkRes_TrainModel));
                add("E_train_GlobalSRT.anm", _Bytes(&MkRes_TrainLap));
            }
        }
    }
}
