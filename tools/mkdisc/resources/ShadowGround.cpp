/*
 * Builds a ground mesh as a flat list of separate triangles and returns it as the bytes of a
 * one-frame, one-atomic clump. Flat cells and the mound's slopes both go through Ground::Triangle,
 * which grows the vertices, the triangles and the index list together. The cells come first, then
 * the mound; the sphere, material and index payload are added once the triangles are complete, and
 * only then is the geometry moved into the clump.
 */
#include "tools/mkdisc/resources/ShadowGround.h"

#include <algorithm>
#include <cmath>

#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/Ballpark.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{

constexpr uint32_t kMeshPlugin = 0x50E;
constexpr float kPi = 3.14159265f;

// Corners are never shared between triangles, so each face keeps its own flat normal.
struct Ground
{
    MkAssets_tGeometry g;
    std::vector<uint32_t> indices;

    // A triangle wound counter-clockwise seen from above, with its face normal at each corner.
    void Triangle(const float a[3], const float b[3], const float c[3])
    {
        // The cross product of the two edges points up for this winding. A 20 ft cell's first half
        // has edges (20, 0, 0) and (20, 20, 0), giving (0, 0, 400), which scales to (0, 0, 1). The
        // corners must not lie on one line, or the length is zero.
        const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                      e1[0] * e2[1] - e1[1] * e2[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& v : n)
            v /= len;
        MkAssets_tMorphTarget& mt = g.aMorphTargets[0];
        // Taken before the count grows, so it is the index of corner a. Indices are 16-bit, which
        // limits the mesh to 65536 vertices.
        const auto first = static_cast<uint16_t>(g.iNumVertices);
        for (const float* p : {a, b, c})
        {
            mt.afPositions.insert(mt.afPositions.end(), p, p + 3);
            mt.afNormals.insert(mt.afNormals.end(), n, n + 3);
        }
        g.iNumVertices += 3;
        g.aTriangles.push_back(
            {{first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)}, 0});
        indices.insert(indices.end(), {first, first + 1u, first + 2u});
    }

    void Cell(float x, float y, float size)
    {
        const float a[3] = {x, y, 0}, b[3] = {x + size, y, 0}, c[3] = {x + size, y + size, 0},
                    d[3] = {x, y + size, 0};
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

bool _InFine(float x, float y)
{
    // Half-open, so a coarse cell starting at 160 counts as outside and leaves no gap beside the
    // fine square.
    return x >= MkRes_kShadowFineMin && x < MkRes_kShadowFineMax && y >= MkRes_kShadowFineMin &&
           y < MkRes_kShadowFineMax;
}

}  // namespace

std::vector<uint8_t> MkRes_ShadowGround()
{
    Ground ground;
    ground.g.uFormat = 0x02 | 0x10;  // positions, normals
    for (float y = MkRes_kShadowFineMin; y < MkRes_kShadowFineMax; y += MkRes_kShadowFineCell)
        for (float x = MkRes_kShadowFineMin; x < MkRes_kShadowFineMax; x += MkRes_kShadowFineCell)
            ground.Cell(x, y, MkRes_kShadowFineCell);
    const float c = MkRes_kShadowCoarseCell;
    for (float y = MkRes_kShadowGroundMin; y < MkRes_kShadowGroundMax; y += c)
        for (float x = MkRes_kShadowGroundMin; x < MkRes_kShadowGroundMax; x += c)
        {
            // The cell's nearest point to home plate.
            const float nx = std::clamp(0.0f, x, x + c), ny = std::clamp(0.0f, y, y + c);
            // Testing the low corner is enough because the fine square is exactly five coarse
            // cells wide. For reach, the cell at (280, 280) is about 396 ft away and stays; (320,
            // 280) is about 425 ft and goes.
            if (_InFine(x, y) || std::hypot(nx, ny) > MkRes_kShadowReach)
                continue;
            ground.Cell(x, y, c);
        }
    // The mound: a plateau round the rubber falling to its rim 9 ft out, as the park models have
    // it.
    const float m = MkAssets_kMoundDistance / std::sqrt(2.0f);
    const float h = MkAssets_kMoundHeight;
    const float rTop = 2.5f, rOut = MkAssets_kMoundDiameter / 2;
    const int n = MkRes_kShadowMoundSegments;
    for (int k = 0; k < n; ++k)
    {
        const float a0 = 2 * kPi * float(k) / float(n), a1 = 2 * kPi * float(k + 1) / float(n);
        const float top[3] = {m, m, h};
        const float i0[3] = {m + rTop * std::cos(a0), m + rTop * std::sin(a0), h};
        const float i1[3] = {m + rTop * std::cos(a1), m + rTop * std::sin(a1), h};
        const float o0[3] = {m + rOut * std::cos(a0), m + rOut * std::sin(a0),
                             MkRes_kShadowMoundRim};
        const float o1[3] = {m + rOut * std::cos(a1), m + rOut * std::sin(a1),
                             MkRes_kShadowMoundRim};
        ground.Triangle(top, i0, i1);
        // The slope between the two rings, split in two. The flat cells continue underneath, and
        // the raised rim keeps the slope above them.
        ground.Triangle(o0, o1, i1);
        ground.Triangle(o0, i1, i0);
    }
    MkAssets_SetBoundingSphere(ground.g.aMorphTargets[0]);
    ground.g.aMaterials.push_back(MkAssets_tMaterial{});
    // Must precede the move of the geometry below.
    ground.g.ext.push_back({kMeshPlugin, MkAssets_MeshPayload(0, {{0, ground.indices, 0}}, false)});

    MkAssets_tClump clump;
    clump.aFrames.push_back(MkAssets_tFrame{});
    clump.aGeometries.push_back(std::move(ground.g));
    MkAssets_tAtomic atomic;
    atomic.iFrame = 0;
    clump.aAtomics.push_back(atomic);
    MkStream_tWriter w;
    MkAssets_Clump(w, clump);
    return w.aBytes;
}
