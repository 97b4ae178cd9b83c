#pragma once
// Intersection queries against a world's static triangles: every triangle of every sector
// that a line or a sphere meets is reported to the callback, with its normal, index in the
// sector, corners and distance (for a line, the fraction along it from the start; for a
// sphere, the centre's distance from the triangle's plane as a fraction of the radius).

#include "platform/rw/RwTypes.h"

struct RpWorld;
struct RpWorldSector;
struct RpAtomic;

// The collision plugin: a tree over a geometry's or world sector's triangles. A branch splits
// on the axis whose byte offset in a vector is its type (0 x, 4 y, 8 z): every triangle of its
// left side lies at or below the left value on that axis, every one of its right side at or
// above the right value. Leaves list triangles through the map.
constexpr RwUInt32 rwID_COLLISPLUGIN = 0x11D;

struct RpCollBSPBranchNode
{
    RwUInt16 type;
    RwUInt8 leftType, rightType;  // child kinds: 0 branch, 1 leaf
    RwUInt16 leftNode, rightNode;
    RwReal leftValue, rightValue;
};

struct RpCollBSPLeafNode
{
    RwUInt16 numPolygons;
    RwUInt16 firstPolygon;  // index into the triangle map
};

struct RpCollBSPTree
{
    RwUInt32 numLeafNodes;
    RpCollBSPBranchNode* branchNodes;  // numLeafNodes - 1
    RpCollBSPLeafNode* leafNodes;
};

// One block: this header, the tree's arrays and the map. The plugin's data on an object is a
// pointer to it (null without a tree).
struct RpCollisionData
{
    RwUInt32 flags;  // always 1
    RpCollBSPTree* tree;
    RwInt32 numTriangles;  // entries of the map
    RwUInt16* triangleMap;
};

enum RpIntersectType : RwInt32
{
    rpINTERSECTNONE = 0,
    rpINTERSECTLINE = 1,
    rpINTERSECTPOINT = 2,
    rpINTERSECTSPHERE = 3,
    rpINTERSECTBOX = 4,
    rpINTERSECTATOMIC = 5,
};

struct RwLine
{
    RwV3d start;
    RwV3d end;
};

struct RpIntersection
{
    RpIntersectType type;
    union
    {
        RwLine line;
        RwV3d point;
        RwSphere sphere;
        RwBBox box;
        void* object;
    } t;
};

struct RpCollisionTriangle
{
    RwV3d normal;        // unit normal by the corners' winding
    RwV3d point;         // first corner
    RwInt32 index;       // in the sector's triangle array
    RwV3d* vertices[3];  // the sector's corners
};

// Answer null to stop the query.
using RpIntersectionCallBackWorldTriangle = RpCollisionTriangle* (*)(RpIntersection* intersection,
                                                                     RpWorldSector* sector,
                                                                     RpCollisionTriangle* triangle,
                                                                     RwReal distance, void* data);

// Lines and spheres are supported; other kinds answer null. Sectors in order, triangles in
// their order. Degenerate triangles are never reported. A sector with a collision tree over all
// its triangles has only the triangles of the leaves the query's box reaches tested; the
// others are tested one by one.
RpWorld* RpCollisionWorldForAllIntersections(RpWorld* world, RpIntersection* intersection,
                                             RpIntersectionCallBackWorldTriangle callBack,
                                             void* data);

// Atomics of a world's clumps whose world bounding sphere a sphere query meets (distance: from
// centre to centre as a fraction of the query's radius). Answer null to stop.
using RpIntersectionCallBackAtomic = RpAtomic* (*)(RpIntersection* intersection,
                                                   RpWorldSector* sector, RpAtomic* atomic,
                                                   RwReal distance, void* data);
// Only spheres are supported; other kinds answer null.
RpWorld* RpWorldForAllAtomicIntersections(RpWorld* world, RpIntersection* intersection,
                                          RpIntersectionCallBackAtomic callBack, void* data);

// A geometry triangle met by the query: normal and corners in the atomic's own space (the
// geometry's first morph target), as the callback receives them.
using RpIntersectionCallBackGeometryTriangle =
    RpCollisionTriangle* (*)(RpIntersection* intersection, RpCollisionTriangle* triangle,
                             RwReal distance, void* data);
// A sphere in world space against the atomic's triangles brought into world space by its frame;
// degenerate triangles and out-of-range indexes are skipped. Other kinds answer null.
RpAtomic* RpAtomicForAllIntersections(RpAtomic* atomic, RpIntersection* intersection,
                                      RpIntersectionCallBackGeometryTriangle callBack, void* data);
