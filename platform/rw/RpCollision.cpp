/*
 * Finds the world triangles that a line or sphere meets, the atomics whose bounding spheres a
 * sphere reaches, and the triangles of one atomic that a sphere touches. A world query puts a box
 * round the line or sphere, narrows each sector to candidate triangles through its collision tree,
 * or takes all of them when there is no usable tree, and then tests each exactly. Hits go to the
 * caller's callback in storage order, not nearest first, and a null answer from it ends the query.
 * The candidate list and its bit set are kept per thread, so their memory is reused between
 * queries.
 */
#include "platform/rw/RpCollision.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"

namespace
{

RwV3d _Sub(const RwV3d& a, const RwV3d& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

RwV3d _Cross(const RwV3d& a, const RwV3d& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

RwReal _Dot(const RwV3d& a, const RwV3d& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

RwV3d _Mad(const RwV3d& a, const RwV3d& d, RwReal t)
{
    return {a.x + d.x * t, a.y + d.y * t, a.z + d.z * t};
}

// Segment start + t * dir, t in [0, 1], against the triangle (either side).
bool _LineHit(const RwV3d& start, const RwV3d& dir, const RwV3d& v0, const RwV3d& v1,
              const RwV3d& v2, RwReal* t)
{
    // Solves for the hit as weights u of v1 and v of v2 plus the fraction t along dir. With v0
    // (0,0,0), v1 (1,0,0), v2 (0,1,0), start (0.25,0.25,1) and dir (0,0,-2), det is 2, u and v are
    // 0.25 and t is 0.5.
    const RwV3d e1 = _Sub(v1, v0);
    const RwV3d e2 = _Sub(v2, v0);
    const RwV3d p = _Cross(dir, e2);
    const RwReal det = _Dot(e1, p);
    // A determinant near zero means the segment runs parallel to the triangle's plane or the
    // triangle has no area. Taking the absolute value is what lets either side be hit.
    if (std::fabs(det) < 1e-12f)
        return false;
    const RwReal inv = 1.0f / det;
    const RwV3d s = _Sub(start, v0);
    const RwReal u = _Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f)
        return false;
    const RwV3d q = _Cross(s, e1);
    const RwReal v = _Dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    const RwReal tt = _Dot(e2, q) * inv;
    // Written as a negated range test so that a NaN is rejected as well.
    if (!(tt >= 0.0f && tt <= 1.0f))
        return false;
    *t = tt;
    return true;
}

// The point of the triangle nearest p.
RwV3d _ClosestOnTriangle(const RwV3d& p, const RwV3d& a, const RwV3d& b, const RwV3d& c)
{
    // Sorts p into the region of a corner, an edge or the inside by its dot products with the two
    // edges from a, measured from each corner in turn. The tests build on one another, so their
    // order matters.
    const RwV3d ab = _Sub(b, a), ac = _Sub(c, a), ap = _Sub(p, a);
    const RwReal d1 = _Dot(ab, ap), d2 = _Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    const RwV3d bp = _Sub(p, b);
    const RwReal d3 = _Dot(ab, bp), d4 = _Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    // Edge ab is nearest when vc is not positive and p projects between its ends. For a (0,0,0), b
    // (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4, d3 is -12 and vc is -128, so the point lies 4/16
    // along ab, at (1,0,0).
    const RwReal vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return _Mad(a, ab, d1 / (d1 - d3));
    const RwV3d cp = _Sub(p, c);
    const RwReal d5 = _Dot(ab, cp), d6 = _Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    const RwReal vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return _Mad(a, ac, d2 / (d2 - d6));
    const RwReal va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return _Mad(b, _Sub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Inside the face, va, vb and vc are in proportion to the weights of a, b and c. Both callers
    // skip triangles without area beforehand, which keeps their sum from being zero.
    const RwReal denom = 1.0f / (va + vb + vc);
    const RwReal v = vb * denom, w = vc * denom;
    return {a.x + ab.x * v + ac.x * w, a.y + ab.y * v + ac.y * w, a.z + ab.z * v + ac.z * w};
}

// The sector's collision tree when it covers exactly its triangles, else null.
const RpCollisionData* _SectorTree(const RpWorldSector* sector)
{
    const RwInt32 offset = RpWorldSectorGetPluginOffset(rwID_COLLISPLUGIN);
    if (offset < 0)
        return nullptr;
    // The plugin's slot in the sector holds a pointer to the data, not the data itself.
    const RpCollisionData* data = *reinterpret_cast<RpCollisionData* const*>(
        reinterpret_cast<const RwUInt8*>(sector) + offset);
    // A tree made for another triangle count would miss triangles or name wrong ones, so it is
    // refused. A single leaf needs no branch nodes, hence the separate test for them.
    if (data == nullptr || data->tree == nullptr || data->triangleMap == nullptr ||
        data->numTriangles != sector->numTriangles || data->tree->numLeafNodes == 0 ||
        data->tree->leafNodes == nullptr ||
        (data->tree->numLeafNodes > 1 && data->tree->branchNodes == nullptr))
        return nullptr;
    return data;
}

// std::fmin and std::fmax without the library call (a NaN argument gives the other one): the
// library calls cost a query over a long line (a ball's predicted flight) most of its time.
inline RwReal _Min(RwReal a, RwReal b)
{
    return (b < a || a != a) ? b : a;
}

inline RwReal _Max(RwReal a, RwReal b)
{
    return (b > a || a != a) ? b : a;
}

// Lists the triangles of every leaf the box [lo, hi] can reach, in sector order, each once: a
// bit a triangle, read back in order, since sorting the leaves' lists took a long query's time.
// False when the tree is not well formed (the caller then tests every triangle).
bool _Candidates(const RpCollisionData& data, const RwV3d& lo, const RwV3d& hi,
                 std::vector<RwUInt16>* pcandidates)
{
    pcandidates->clear();
    static thread_local std::vector<uint64_t> seen;
    const size_t uWords = (static_cast<size_t>(std::max(data.numTriangles, 0)) + 63) / 64;
    seen.assign(uWords, 0);
    const RpCollBSPTree& tree = *data.tree;
    // A binary tree with n leaves has n - 1 branches; _SectorTree has ruled out n = 0, which would
    // wrap round. Four leaves make 7 nodes in all, within the budget of 10 visits.
    const RwUInt32 numBranches = tree.numLeafNodes - 1;
    // Every branch is visited at most once in a well-formed tree; the bound stops a cyclic one.
    RwUInt32 budget = 2 * tree.numLeafNodes + 2;
    struct Node
    {
        RwUInt8 kind;
        RwUInt16 index;
    };
    Node stack[64];
    int depth = 0;
    stack[depth++] = numBranches == 0 ? Node{1, 0} : Node{0, 0};
    const RwReal* plo = &lo.x;
    const RwReal* phi = &hi.x;
    while (depth > 0)
    {
        if (budget-- == 0)
            return false;
        const Node n = stack[--depth];
        if (n.kind == 1)
        {
            if (n.index >= tree.numLeafNodes)
                return false;
            const RpCollBSPLeafNode& leaf = tree.leafNodes[n.index];
            // The sum is formed as a 32-bit value, so a range running past the end of the map is
            // noticed and does not wrap.
            if (static_cast<RwInt32>(leaf.firstPolygon) + leaf.numPolygons > data.numTriangles)
                return false;
            for (RwUInt16 k = 0; k < leaf.numPolygons; ++k)
            {
                const RwUInt16 t = data.triangleMap[leaf.firstPolygon + k];
                if (t >= data.numTriangles)
                    return false;
                // Triangle 70 sets bit 6 of word 1. A triangle listed by several leaves sets the
                // same bit again and so is reported once.
                seen[t / 64] |= uint64_t(1) << (t % 64);
            }
            continue;
        }
        if (n.index >= numBranches)
            return false;
        const RpCollBSPBranchNode& b = tree.branchNodes[n.index];
        const int axis = b.type / 4;
        // Types 0, 4 and 8 select x, y and z; anything else marks a bad tree. With depth at most
        // 62 there is room for both children on the 64-entry stack.
        if (b.type % 4 != 0 || axis > 2 || depth > 62)
            return false;
        // The left side reaches up to leftValue and the right side starts at rightValue, and the
        // two may overlap. With leftValue 5 and rightValue 4, a box from 4.5 to 6 on that axis
        // visits both children.
        if (plo[axis] <= b.leftValue)
            stack[depth++] = {b.leftType, b.leftNode};
        if (phi[axis] >= b.rightValue)
            stack[depth++] = {b.rightType, b.rightNode};
    }
    for (size_t w = 0; w < uWords; ++w)
    {
        // Each round takes the lowest set bit and bits &= bits - 1 clears it, so indices come out
        // in rising order: bit 6 of word 1 gives back 70.
        for (uint64_t bits = seen[w]; bits != 0; bits &= bits - 1)
        {
            pcandidates->push_back(static_cast<RwUInt16>(w * 64 + std::countr_zero(bits)));
        }
    }
    return true;
}

}  // namespace

// Answers null only for unusable arguments; otherwise the world comes back, whether or not
// anything was hit or the callback stopped early. The distance passed on is the fraction along the
// line, or for a sphere its centre's distance from the triangle's plane divided by the radius.
RpWorld* RpCollisionWorldForAllIntersections(RpWorld* world, RpIntersection* intersection,
                                             RpIntersectionCallBackWorldTriangle callBack,
                                             void* data)
{
    if (world == nullptr || intersection == nullptr || callBack == nullptr ||
        (intersection->type != rpINTERSECTLINE && intersection->type != rpINTERSECTSPHERE))
        return nullptr;
    // The query's box.
    RwV3d lo, hi;
    if (intersection->type == rpINTERSECTLINE)
    {
        const RwLine& l = intersection->t.line;
        lo = {_Min(l.start.x, l.end.x), _Min(l.start.y, l.end.y), _Min(l.start.z, l.end.z)};
        hi = {_Max(l.start.x, l.end.x), _Max(l.start.y, l.end.y), _Max(l.start.z, l.end.z)};
    }
    else
    {
        const RwSphere& s = intersection->t.sphere;
        const RwReal r = std::fabs(s.radius);
        lo = {s.center.x - r, s.center.y - r, s.center.z - r};
        hi = {s.center.x + r, s.center.y + r, s.center.z + r};
    }
    static thread_local std::vector<RwUInt16> candidates;
    for (RwInt32 si = 0; si < world->sectors.count; ++si)
    {
        auto* sector = static_cast<RpWorldSector*>(world->sectors.items[si]);
        if (sector->vertices == nullptr || sector->triangles == nullptr)
            continue;
        const RpCollisionData* tree = _SectorTree(sector);
        const bool bTree = tree != nullptr && _Candidates(*tree, lo, hi, &candidates);
        const RwInt32 count =
            bTree ? static_cast<RwInt32>(candidates.size()) : sector->numTriangles;
        for (RwInt32 ci = 0; ci < count; ++ci)
        {
            const RwInt32 ti = bTree ? candidates[static_cast<size_t>(ci)] : ci;
            const RpTriangle& tri = sector->triangles[ti];
            // A triangle naming a vertex outside the sector is passed over before its vertices are
            // read.
            if (tri.vertIndex[0] >= sector->numVertices ||
                tri.vertIndex[1] >= sector->numVertices || tri.vertIndex[2] >= sector->numVertices)
                continue;
            RwV3d* v[3] = {&sector->vertices[tri.vertIndex[0]], &sector->vertices[tri.vertIndex[1]],
                           &sector->vertices[tri.vertIndex[2]]};
            // Outside the query's box: it cannot be met.
            if (_Max(v[0]->x, _Max(v[1]->x, v[2]->x)) < lo.x ||
                _Min(v[0]->x, _Min(v[1]->x, v[2]->x)) > hi.x ||
                _Max(v[0]->y, _Max(v[1]->y, v[2]->y)) < lo.y ||
                _Min(v[0]->y, _Min(v[1]->y, v[2]->y)) > hi.y ||
                _Max(v[0]->z, _Max(v[1]->z, v[2]->z)) < lo.z ||
                _Min(v[0]->z, _Min(v[1]->z, v[2]->z)) > hi.z)
                continue;
            RwV3d n = _Cross(_Sub(*v[1], *v[0]), _Sub(*v[2], *v[0]));
            // The cross product's length is zero for a triangle without area, which has no normal;
            // the negated test below also skips NaN.
            const RwReal len = std::sqrt(_Dot(n, n));
            if (!(len > 0.0f))
                continue;
            RwReal distance;
            if (intersection->type == rpINTERSECTLINE)
            {
                const RwLine& l = intersection->t.line;
                if (!_LineHit(l.start, _Sub(l.end, l.start), *v[0], *v[1], *v[2], &distance))
                    continue;
                n = {n.x / len, n.y / len, n.z / len};
            }
            else
            {
                const RwSphere& s = intersection->t.sphere;
                const RwV3d c = _ClosestOnTriangle(s.center, *v[0], *v[1], *v[2]);
                const RwV3d d = _Sub(s.center, c);
                if (_Dot(d, d) > s.radius * s.radius)
                    continue;
                n = {n.x / len, n.y / len, n.z / len};
                // The hit was decided by the nearest point of the triangle, but the distance is
                // measured to its plane. A centre 1 above the plane with radius 2 gives 0.5, even
                // if the nearest point is on an edge.
                const RwReal plane = std::fabs(_Dot(_Sub(s.center, *v[0]), n));
                distance = s.radius > 0.0f ? plane / s.radius : 0.0f;
            }
            RpCollisionTriangle ct{};
            ct.normal = n;
            ct.point = *v[0];
            // This is the index in the sector's triangle array, not the position in the candidate
            // list.
            ct.index = ti;
            ct.vertices[0] = v[0];
            ct.vertices[1] = v[1];
            ct.vertices[2] = v[2];
            if (callBack(intersection, sector, &ct, distance, data) == nullptr)
                return world;
        }
    }
    return world;
}

namespace
{

// The atomic's frame matrix, or null for an atomic without a frame (its own space is world space).
const RwMatrix* _AtomicLtm(RpAtomic* atomic)
{
    RwFrame* frame = RpAtomicGetFrame(atomic);
    return frame != nullptr ? RwFrameGetLTM(frame) : nullptr;
}

RwV3d _ToWorld(const RwMatrix* m, const RwV3d& p)
{
    if (m == nullptr)
        return p;
    RwV3d out;
    RwV3dTransformPoints(&out, &p, 1, m);
    return out;
}

// The largest axis scale of the matrix, for bounding spheres.
RwReal _MaxScale(const RwMatrix* m)
{
    if (m == nullptr)
        return 1.0f;
    // The lengths of the three axis vectors are their scales. Using the largest keeps the scaled
    // sphere big enough under uneven scaling: axes of 1, 2 and 1 turn a radius of 3 into 6.
    return std::fmax(std::sqrt(_Dot(m->right, m->right)),
                     std::fmax(std::sqrt(_Dot(m->up, m->up)), std::sqrt(_Dot(m->at, m->at))));
}

}  // namespace

// Compares bounding spheres only, so a reported atomic may still have no triangle in reach;
// RpAtomicForAllIntersections settles that. Lines are refused with null.
RpWorld* RpWorldForAllAtomicIntersections(RpWorld* world, RpIntersection* intersection,
                                          RpIntersectionCallBackAtomic callBack, void* data)
{
    if (world == nullptr || intersection == nullptr || callBack == nullptr ||
        intersection->type != rpINTERSECTSPHERE)
        return nullptr;
    const RwSphere& s = intersection->t.sphere;
    // Every atomic is reported with the world's first sector, wherever it lies, or with null when
    // the world has no sectors.
    RpWorldSector* sector =
        world->sectors.count > 0 ? static_cast<RpWorldSector*>(world->sectors.items[0]) : nullptr;
    for (RwInt32 ci = 0; ci < world->clumps.count; ++ci)
    {
        auto* clump = static_cast<RpClump*>(world->clumps.items[ci]);
        for (RwInt32 ai = 0; ai < clump->atomics.count; ++ai)
        {
            auto* atomic = static_cast<RpAtomic*>(clump->atomics.items[ai]);
            if (atomic->geometry == nullptr)
                continue;
            // The atomic's sphere, else its geometry's; a geometry without one is always tried.
            RwSphere bound = atomic->boundingSphere;
            if (!(bound.radius > 0.0f) && atomic->geometry->morphTarget != nullptr &&
                atomic->geometry->numMorphTargets > 0)
                bound = atomic->geometry->morphTarget[0].boundingSphere;
            const RwMatrix* m = _AtomicLtm(atomic);
            const RwV3d centre = _ToWorld(m, bound.center);
            const RwV3d d = _Sub(s.center, centre);
            const RwReal dist2 = _Dot(d, d);
            if (bound.radius > 0.0f)
            {
                // Squares are compared to spare a root for rejected atomics. A bound of 3 scaled
                // by 2 and a query radius of 1 reach 7, so atomics with dist2 above 49 are
                // skipped.
                const RwReal reach = bound.radius * _MaxScale(m) + std::fabs(s.radius);
                if (dist2 > reach * reach)
                    continue;
            }
            // Here the distance runs between the two centres in units of the query radius, so it
            // can exceed 1 for a large atomic.
            const RwReal distance = s.radius > 0.0f ? std::sqrt(dist2) / s.radius : 0.0f;
            if (callBack(intersection, sector, atomic, distance, data) == nullptr)
                return world;
        }
    }
    return world;
}

// Answers null only for unusable arguments; an atomic with nothing to test is returned without a
// callback. Only the first morph target's vertices are used.
RpAtomic* RpAtomicForAllIntersections(RpAtomic* atomic, RpIntersection* intersection,
                                      RpIntersectionCallBackGeometryTriangle callBack, void* data)
{
    if (atomic == nullptr || intersection == nullptr || callBack == nullptr ||
        intersection->type != rpINTERSECTSPHERE)
        return nullptr;
    RpGeometry* geometry = atomic->geometry;
    if (geometry == nullptr || geometry->morphTarget == nullptr || geometry->numMorphTargets < 1 ||
        geometry->morphTarget[0].verts == nullptr || geometry->triangles == nullptr)
        return atomic;
    RwV3d* verts = geometry->morphTarget[0].verts;
    const RwMatrix* m = _AtomicLtm(atomic);
    const RwSphere& s = intersection->t.sphere;
    for (RwInt32 ti = 0; ti < geometry->numTriangles; ++ti)
    {
        const RpTriangle& tri = geometry->triangles[ti];
        if (tri.vertIndex[0] >= geometry->numVertices ||
            tri.vertIndex[1] >= geometry->numVertices || tri.vertIndex[2] >= geometry->numVertices)
            continue;
        RwV3d* v[3] = {&verts[tri.vertIndex[0]], &verts[tri.vertIndex[1]],
                       &verts[tri.vertIndex[2]]};
        // The query sphere is in world space, so the corners are moved there for the test while v
        // keeps pointing at the geometry's own vertices.
        const RwV3d w0 = _ToWorld(m, *v[0]), w1 = _ToWorld(m, *v[1]), w2 = _ToWorld(m, *v[2]);
        RwV3d n = _Cross(_Sub(w1, w0), _Sub(w2, w0));
        const RwReal len = std::sqrt(_Dot(n, n));
        if (!(len > 0.0f))
            continue;
        n = {n.x / len, n.y / len, n.z / len};
        const RwV3d c = _ClosestOnTriangle(s.center, w0, w1, w2);
        const RwV3d d = _Sub(s.center, c);
        if (_Dot(d, d) > s.radius * s.radius)
            continue;
        const RwReal plane = std::fabs(_Dot(_Sub(s.center, w0), n));
        RpCollisionTriangle ct{};
        // The callback receives the triangle in the atomic's own space, so the normal is worked
        // out again from the untransformed corners; the world normal n would not match them under
        // a rotated frame. The distance still comes from world space.
        RwV3d on = _Cross(_Sub(*v[1], *v[0]), _Sub(*v[2], *v[0]));
        const RwReal olen = std::sqrt(_Dot(on, on));
        ct.normal = olen > 0.0f ? RwV3d{on.x / olen, on.y / olen, on.z / olen} : n;
        ct.point = *v[0];
        ct.index = ti;
        ct.vertices[0] = v[0];
        ct.vertices[1] = v[1];
        ct.vertices[2] = v[2];
        if (callBack(intersection, &ct, s.radius > 0.0f ? plane / s.radius : 0.0f, data) == nullptr)
            break;
    }
    return atomic;
}
