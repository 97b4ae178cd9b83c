#pragma once
// Worlds (a bounding box, world sectors, and the clumps, cameras and lights added to it),
// clumps (a frame hierarchy with atomics, lights and cameras), atomics (a geometry on a frame)
// and lights (ambient, directional, point and spot).

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RwObject.h"
#include "platform/rw/RwPlugin.h"
#include "platform/rw/RwTypes.h"

struct RwCamera;
struct RwFrame;
struct RpWorld;
struct RpClump;

// A growable array of object pointers kept in insertion order (kit allocator).
struct RwPtrArray
{
    void** items;
    RwInt32 count;
    RwInt32 space;
};

struct RpWorldSector
{
    RpWorld* world;
    RwBBox boundingBox;
    RwBBox tightBoundingBox;
    RwInt32 numVertices;
    RwInt32 numTriangles;
    RwV3d* vertices;  // numVertices, or null
    RwV3d* normals;
    RwTexCoords* texCoords[rwMAXTEXTURECOORDS];
    RwRGBA* preLitLum;
    RpTriangle* triangles;  // numTriangles; matIndex indexes the world's material list
    RpMeshHeader* mesh;
    RwUInt16 matListWindowBase;
    RwUInt16 pad;
    RwUInt32 pipelinePluginID;  // the plugin that renders it; 0: the default pipeline
    RwUInt32 pipelineData;
};

// Decides whether a sector is drawn; the default answers the sector.
using RpWorldSectorCallBackRender = RpWorldSector* (*)(RpWorldSector* sector);
using RpWorldSectorCallBack = RpWorldSector* (*)(RpWorldSector* sector, void* data);

struct RpWorld
{
    RwObject object;  // type rpWORLD
    RwBBox boundingBox;
    RwUInt32 flags;
    RpMaterialList matList;
    RwPtrArray sectors;  // RpWorldSector*, owned
    RwPtrArray clumps;   // RpClump*, not owned
    RwPtrArray cameras;  // RwCamera*, not owned
    RwPtrArray lights;   // RpLight*, not owned
    RpWorldSectorCallBackRender renderCallBack;
    RwUInt32 pipelinePluginID;  // the plugin that renders it; 0: the default pipeline
    RwUInt32 pipelineData;
};

enum RpLightType : RwInt32
{
    rpNALIGHTTYPE = 0,
    rpLIGHTDIRECTIONAL = 1,
    rpLIGHTAMBIENT = 2,
    rpLIGHTPOINT = 0x80,
    rpLIGHTSPOT = 0x81,
    rpLIGHTSPOTSOFT = 0x82,
};

enum RpLightFlag : RwUInt8
{
    rpLIGHTLIGHTATOMICS = 0x01,
    rpLIGHTLIGHTWORLD = 0x02,
};

struct RpLight
{
    RwObjectHasFrame object;  // type rpLIGHT, subType the RpLightType
    RwReal radius;
    RwRGBAReal color;
    RwReal minusCosAngle;
    RpWorld* world;
    RpClump* clump;
};

enum RpAtomicFlag : RwUInt8
{
    rpATOMICCOLLISIONTEST = 0x01,
    rpATOMICRENDER = 0x04,
};

struct RpAtomic
{
    RwObjectHasFrame object;  // type rpATOMIC; flags RpAtomicFlag
    RpGeometry* geometry;     // holds one reference, or null
    RpClump* clump;
    RwSphere boundingSphere;  // in the atomic's frame
    RwUInt32 renderFlags;
    RwUInt32 pipelinePluginID;  // the plugin that renders it; 0: the default pipeline
    RwUInt32 pipelineData;
    struct RxPipeline* pipeline;                    // null: the kit's generic pipeline
    RpAtomic* (*renderCallBack)(RpAtomic* atomic);  // RpAtomicRender runs it
};

struct RpClump
{
    RwObject object;     // type rpCLUMP; parent is the root frame
    RwPtrArray atomics;  // RpAtomic*, owned
    RwPtrArray lights;   // RpLight*, owned
    RwPtrArray cameras;  // RwCamera*, owned
    RpWorld* world;
};

using RpClumpCallBack = RpClump* (*)(RpClump* clump, void* data);
using RpAtomicCallBack = RpAtomic* (*)(RpAtomic* atomic, void* data);
using RpLightCallBack = RpLight* (*)(RpLight* light, void* data);
using RwCameraCallBack = RwCamera* (*)(RwCamera* camera, void* data);

// ---- worlds -----------------------------------------------------------------------------
// A new world has one empty sector covering the box (the box's corners are sorted).
RpWorld* RpWorldCreate(const RwBBox* boundingBox);
// Removes (does not destroy) its clumps, cameras and lights; destroys its sectors.
RwBool RpWorldDestroy(RpWorld* world);
const RwBBox* RpWorldGetBBox(const RpWorld* world);
RpWorld* RpWorldAddCamera(RpWorld* world, RwCamera* camera);
RpWorld* RpWorldRemoveCamera(RpWorld* world, RwCamera* camera);
RpWorld* RpWorldAddClump(RpWorld* world, RpClump* clump);
RpWorld* RpWorldRemoveClump(RpWorld* world, RpClump* clump);
RpWorld* RpWorldAddLight(RpWorld* world, RpLight* light);
RpWorld* RpWorldRemoveLight(RpWorld* world, RpLight* light);
// The for-all walks visit a snapshot, so a callback may remove (or destroy) what it is given;
// they stop early when the callback answers null.
RpWorld* RpWorldForAllClumps(RpWorld* world, RpClumpCallBack cb, void* data);
RpWorld* RpWorldForAllLights(RpWorld* world, RpLightCallBack cb, void* data);
RpWorld* RpWorldForAllCameras(RpWorld* world, RwCameraCallBack cb, void* data);
RpWorld* RpWorldForAllWorldSectors(RpWorld* world, RpWorldSectorCallBack cb, void* data);
RwInt32 RpWorldGetNumClumps(const RpWorld* world);
RwInt32 RpWorldGetNumWorldSectors(const RpWorld* world);
RpWorld* RpWorldSectorGetWorld(const RpWorldSector* sector);
RpWorld* RpWorldSetSectorRenderCallBack(RpWorld* world, RpWorldSectorCallBackRender cb);
RpWorldSectorCallBackRender RpWorldGetSectorRenderCallBack(const RpWorld* world);

// ---- clumps -----------------------------------------------------------------------------
RpClump* RpClumpCreate();
// Destroys its atomics, lights and cameras and its whole frame hierarchy; removes it from
// its world.
RwBool RpClumpDestroy(RpClump* clump);
RpClump* RpClumpSetFrame(RpClump* clump, RwFrame* frame);
RwFrame* RpClumpGetFrame(const RpClump* clump);
RpWorld* RpClumpGetWorld(const RpClump* clump);

// ---- pointer arrays (shared by the world and clump modules) ------------------------------
RwBool _rwPtrArrayAppend(RwPtrArray* array, void* item);
RwBool _rwPtrArrayRemove(RwPtrArray* array, void* item);
RwBool _rwPtrArrayContains(const RwPtrArray* array, const void* item);
void _rwPtrArrayFree(RwPtrArray* array);
// A copy of the items for a walk that may change the array; null when empty or out of memory
// (count then 0). Free with RwFree.
void** _rwPtrArraySnapshot(const RwPtrArray* array, RwInt32* count);

// ---- clump contents ---------------------------------------------------------------------
// A clump owns what is added to it; removing hands it back to the caller.
RpClump* RpClumpAddAtomic(RpClump* clump, RpAtomic* atomic);
RpClump* RpClumpRemoveAtomic(RpClump* clump, RpAtomic* atomic);
RpClump* RpClumpAddLight(RpClump* clump, RpLight* light);
RpClump* RpClumpRemoveLight(RpClump* clump, RpLight* light);
RpClump* RpClumpAddCamera(RpClump* clump, RwCamera* camera);
RpClump* RpClumpRemoveCamera(RpClump* clump, RwCamera* camera);
RpClump* RpClumpForAllAtomics(RpClump* clump, RpAtomicCallBack cb, void* data);
RpClump* RpClumpForAllLights(RpClump* clump, RpLightCallBack cb, void* data);
RpClump* RpClumpForAllCameras(RpClump* clump, RwCameraCallBack cb, void* data);
RwInt32 RpClumpGetNumAtomics(const RpClump* clump);
RwInt32 RpClumpGetNumLights(const RpClump* clump);
RwInt32 RpClumpGetNumCameras(const RpClump* clump);

// ---- atomics ----------------------------------------------------------------------------
RpAtomic* RpAtomicCreate();
// Drops its geometry reference; detaches it from its frame (the frame is not destroyed).
RwBool RpAtomicDestroy(RpAtomic* atomic);
// Takes a reference on the new geometry and drops the old one; the bounding sphere becomes
// the geometry's first morph target's.
RpAtomic* RpAtomicSetGeometry(RpAtomic* atomic, RpGeometry* geometry, RwUInt32 flags);
RpGeometry* RpAtomicGetGeometry(const RpAtomic* atomic);
RpAtomic* RpAtomicSetFrame(RpAtomic* atomic, RwFrame* frame);
RwFrame* RpAtomicGetFrame(const RpAtomic* atomic);
RpClump* RpAtomicGetClump(const RpAtomic* atomic);
RpAtomic* RpAtomicSetFlags(RpAtomic* atomic, RwUInt32 flags);
RwUInt32 RpAtomicGetFlags(const RpAtomic* atomic);
const RwSphere* RpAtomicGetBoundingSphere(RpAtomic* atomic);
// Copies geometry reference, flags and plugin data (not the frame).
RpAtomic* RpAtomicClone(RpAtomic* atomic);

// ---- lights -----------------------------------------------------------------------------
// White, radius 0, cone angle 0.
RpLight* RpLightCreate(RwInt32 type);
RwBool RpLightDestroy(RpLight* light);
RpLight* RpLightSetColor(RpLight* light, const RwRGBAReal* color);
const RwRGBAReal* RpLightGetColor(const RpLight* light);
RpLight* RpLightSetRadius(RpLight* light, RwReal radius);
RwReal RpLightGetRadius(const RpLight* light);
// The cone angle in radians (stored as minus its cosine).
RpLight* RpLightSetConeAngle(RpLight* light, RwReal angle);
RwReal RpLightGetConeAngle(const RpLight* light);
RpLight* RpLightSetFrame(RpLight* light, RwFrame* frame);
RwFrame* RpLightGetFrame(const RpLight* light);
RpLight* RpLightSetFlags(RpLight* light, RwUInt32 flags);
RwUInt32 RpLightGetFlags(const RpLight* light);
RwInt32 RpLightGetType(const RpLight* light);

// ---- plugin registration per kind -------------------------------------------------------
RwInt32 RpWorldRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                              RwPluginObjectConstructor constructCB,
                              RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
RwInt32 RpWorldGetPluginOffset(RwUInt32 pluginID);
RwInt32 RpWorldRegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack readCB,
                                    RwPluginDataChunkWriteCallBack writeCB,
                                    RwPluginDataChunkGetSizeCallBack getSizeCB);
RwInt32 RpWorldSectorRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                                    RwPluginObjectConstructor constructCB,
                                    RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
RwInt32 RpWorldSectorGetPluginOffset(RwUInt32 pluginID);
RwInt32 RpWorldSectorRegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack readCB,
                                          RwPluginDataChunkWriteCallBack writeCB,
                                          RwPluginDataChunkGetSizeCallBack getSizeCB);
RwInt32 RpWorldSectorSetStreamAlwaysCallBack(RwUInt32 pluginID,
                                             RwPluginDataChunkAlwaysCallBack alwaysCB);
RwInt32 RpClumpRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                              RwPluginObjectConstructor constructCB,
                              RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
RwInt32 RpClumpGetPluginOffset(RwUInt32 pluginID);
RwInt32 RpClumpRegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack readCB,
                                    RwPluginDataChunkWriteCallBack writeCB,
                                    RwPluginDataChunkGetSizeCallBack getSizeCB);
RwInt32 RpAtomicRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                               RwPluginObjectConstructor constructCB,
                               RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
RwInt32 RpAtomicGetPluginOffset(RwUInt32 pluginID);
RwInt32 RpAtomicRegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack readCB,
                                     RwPluginDataChunkWriteCallBack writeCB,
                                     RwPluginDataChunkGetSizeCallBack getSizeCB);
RwInt32 RpAtomicSetStreamAlwaysCallBack(RwUInt32 pluginID,
                                        RwPluginDataChunkAlwaysCallBack alwaysCB);
RwInt32 RpAtomicSetStreamRightsCallBack(RwUInt32 pluginID,
                                        RwPluginDataChunkRightsCallBack rightsCB);
RwInt32 RpLightRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                              RwPluginObjectConstructor constructCB,
                              RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
RwInt32 RpLightGetPluginOffset(RwUInt32 pluginID);
RwInt32 RpLightRegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack readCB,
                                    RwPluginDataChunkWriteCallBack writeCB,
                                    RwPluginDataChunkGetSizeCallBack getSizeCB);
