#pragma once
// Intersection queries against a world's static triangles: every triangle of every sector
// that a line or a sphere meets is reported to the callback, with its normal, index in the
// sector, corners and distance (for a line, the fraction along it from the start; for a
// sphere, the centre's distance from the triangle's plane as a fraction of the radius).

#include "platform/rw/RwTypes.h"

struct RpWorld;
struct RpWorldSector;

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
// their order. Degenerate triangles are never reported.
RpWorld* RpCollisionWorldForAllIntersections(RpWorld* world, RpIntersection* intersection,
                                             RpIntersectionCallBackWorldTriangle callBack,
                                             void* data);
