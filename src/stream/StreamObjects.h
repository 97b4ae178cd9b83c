#pragma once
// Readers of the object chunks: clumps with their frame lists, geometry lists, atomics,
// lights and cameras; geometry with material lists, materials and meshes; worlds with plane
// and atomic sectors. Each reader expects the stream at the payload of its own chunk (the
// caller found it with RwStreamFindChunk) and answers the object or null; a failure records
// {plugin id, code} in the kit's error state and leaves nothing of the half-built object.

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "src/stream/Stream.h"

// Plugin ids the readers record errors with.
constexpr RwInt32 rwID_WORLDPLUGIN = 2;  // clump, geometry, material and world readers
constexpr RwUInt32 rwID_NAOBJECT = 0;

// The versions from which the newer layouts apply.
constexpr RwUInt32 rwCLUMPLIGHTSVERSION = 0x33001;  // clump struct with light and camera counts
constexpr RwUInt32 rwGEOMETRYNOSURFVERSION =
    0x34001;                                      // geometry/world struct without surface props
constexpr RwUInt32 rwWORLDBBOXVERSION = 0x34003;  // world struct's bounding box is used

struct rwFrameList
{
    RwFrame** frames;
    RwInt32 numFrames;
};

struct rpGeometryList
{
    RpGeometry** geometries;
    RwInt32 numGeometries;
};

// ---- clumps -----------------------------------------------------------------------------
[[nodiscard]] RpClump* RpClumpStreamRead(RwStream* stream);
[[nodiscard]] rwFrameList* _rwFrameListStreamRead(RwStream* stream, rwFrameList* frameList);
void _rwFrameListDeinitialize(rwFrameList* frameList);
[[nodiscard]] rpGeometryList* GeometryListStreamRead(RwStream* stream, rpGeometryList* geomList);
[[nodiscard]] RpAtomic* ClumpAtomicStreamRead(RwStream* stream, rwFrameList* frameList,
                                              rpGeometryList* geomList);
[[nodiscard]] RpLight* RpLightStreamRead(RwStream* stream);
[[nodiscard]] RwCamera* RwCameraStreamRead(RwStream* stream);
// The light's no-chroma mark (red = green = blue) kept in its privateFlags byte.
constexpr RwUInt8 rpLIGHTPRIVATENOCHROMA = 0x01;

// ---- geometry and materials -------------------------------------------------------------
[[nodiscard]] RpGeometry* RpGeometryStreamRead(RwStream* stream);
[[nodiscard]] RpMaterialList* _rpMaterialListStreamRead(RwStream* stream, RpMaterialList* matList);
[[nodiscard]] RpMaterial* RpMaterialStreamRead(RwStream* stream);
// The surface properties new materials start with; null restores the built-in (1, 1, 1).
void _rpMaterialSetDefaultSurfaceProperties(const RwSurfaceProperties* props);
const RwSurfaceProperties* _rpMaterialGetDefaultSurfaceProperties();

// Mesh extension (0x50E). native: the owner keeps its vertices in native data, so no indices
// travel. Indices must name vertices below numVertices (ignored when native).
[[nodiscard]] RpMeshHeader* _rpMeshRead(RwStream* stream, RwInt32 length, bool native,
                                        RwInt32 numVertices, const RpMaterialList* matList);
[[nodiscard]] RwStream* _rpMeshWrite(const RpMeshHeader* mesh, bool native, RwStream* stream,
                                     const RpMaterialList* matList);
RwInt32 _rpMeshSize(const RpMeshHeader* mesh, bool native);

// ---- worlds -----------------------------------------------------------------------------
// A plane sector of the world's partition. Children are indexes: into the world's plane
// sectors (kind 0) or its atomic sectors (kind 1, RpWorld::sectors in reading order).
struct RpPlaneSector
{
    RwInt32 type;  // axis of the splitting plane, kept for traversal
    RwReal value;  // the split's position along it
    RwUInt8 leftIsAtomic, rightIsAtomic;
    RwUInt16 pad;
    RwInt32 leftIndex, rightIndex;
    RwReal leftValue, rightValue;
};

// World plugin data (rwID_WORLDBSPPLUGIN): the partition and what the struct held.
struct RpWorldBSP
{
    RwV3d worldOrigin;
    RwInt32 numTexCoordSets;
    RwInt32 numPlaneSectors;
    RpPlaneSector* planeSectors;  // owned
    RwInt32 rootIsAtomic;
    RwInt32 rootIndex;
};
constexpr RwUInt32 rwID_WORLDBSPPLUGIN = 0x00FF0B01;  // private: not streamed
constexpr RwUInt32 rpWORLDSECTORSOVERLAP = 0x40000000;

[[nodiscard]] RpWorld* RpWorldStreamRead(RwStream* stream);
// The world's partition record, or null when the plugin is not attached.
RpWorldBSP* RpWorldGetBSP(const RpWorld* world);
// Registers the partition record on worlds (before any world exists).
RwBool _rpWorldBSPAttach();
// Whether the world keeps its sectors in native data (format bit 0x01000000).
bool _rpWorldIsNative(const RpWorld* world);
