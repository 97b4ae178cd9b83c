#pragma once
// Cameras: a frame (the camera looks along its LTM's at vector, up is up, right is right),
// a frame raster and a Z raster, a view window at distance 1, view offset, near and far
// planes, perspective or parallel projection, and the six frustum planes in world space.

#include "platform/rw/RwObject.h"
#include "platform/rw/RwPlugin.h"
#include "platform/rw/RwTypes.h"

struct RwRaster;
struct RwFrame;
struct RpWorld;

enum RwCameraProjection : RwInt32
{
    rwNACAMERAPROJECTION = 0,
    rwPERSPECTIVE = 1,
    rwPARALLEL = 2,
};

enum RwCameraClearMode : RwInt32
{
    rwCAMERACLEARIMAGE = 0x1,
    rwCAMERACLEARZ = 0x2,
    rwCAMERACLEARSTENCIL = 0x4,
};

enum RwFrustumTestResult : RwInt32
{
    rwSPHEREOUTSIDE = 0,
    rwSPHEREBOUNDARY = 1,
    rwSPHEREINSIDE = 2,
};

// Frustum plane order.
enum RwFrustumPlaneIndex : RwInt32
{
    rwFRUSTUMPLANENEAR = 0,
    rwFRUSTUMPLANEFAR = 1,
    rwFRUSTUMPLANELEFT = 2,
    rwFRUSTUMPLANETOP = 3,
    rwFRUSTUMPLANERIGHT = 4,
    rwFRUSTUMPLANEBOTTOM = 5,
    rwFRUSTUMPLANECOUNT = 6,
};

// Outward normal and distance: a point p is outside when dot(p, normal) - distance > 0.
struct RwPlane
{
    RwV3d normal;
    RwReal distance;
};

struct RwFrustumPlane
{
    RwPlane plane;
    RwUInt8 closestX, closestY, closestZ;  // corner of a box nearest the plane (0: inf, 1: sup)
    RwUInt8 pad;
};

struct RwCamera
{
    RwObjectHasFrame object;  // type rwCAMERA; the frame is object.object.parent
    RwCameraProjection projectionType;
    RwRaster* frameBuffer;
    RwRaster* zBuffer;
    RwV2d viewWindow;  // half width and height of the window at distance 1
    RwV2d recipViewWindow;
    RwV2d viewOffset;
    RwReal nearPlane;
    RwReal farPlane;
    RwReal fogPlane;
    RwFrustumPlane frustumPlanes[rwFRUSTUMPLANECOUNT];  // world space, see RwCameraGetFrustumPlanes
    RwV3d frustumCorners[8];  // near then far: (-x,-y), (+x,-y), (+x,+y), (-x,+y) in window units
    RpWorld* world;           // the world the camera was added to
    RwRGBA clearColour;       // of the last clear
    RwInt32 clearMode;        // of the last clear
    RwInt32 clearCount;       // clears since creation
    RwReal zShift;            // depth added after projection by the console pipelines (0)
};

RwCamera* RwCameraCreate();
// Does not destroy the frame or rasters (the caller owns them).
RwBool RwCameraDestroy(RwCamera* camera);
RwCamera* RwCameraSetFrame(RwCamera* camera, RwFrame* frame);
RwFrame* RwCameraGetFrame(const RwCamera* camera);
RwCamera* RwCameraSetRaster(RwCamera* camera, RwRaster* raster);
RwRaster* RwCameraGetRaster(const RwCamera* camera);
RwCamera* RwCameraSetZRaster(RwCamera* camera, RwRaster* raster);
RwRaster* RwCameraGetZRaster(const RwCamera* camera);
// Window sizes must be above 0; near must be above 0 and below far.
RwCamera* RwCameraSetViewWindow(RwCamera* camera, const RwV2d* viewWindow);
const RwV2d* RwCameraGetViewWindow(const RwCamera* camera);
RwCamera* RwCameraSetViewOffset(RwCamera* camera, const RwV2d* offset);
RwCamera* RwCameraSetNearClipPlane(RwCamera* camera, RwReal nearPlane);
RwReal RwCameraGetNearClipPlane(const RwCamera* camera);
RwCamera* RwCameraSetFarClipPlane(RwCamera* camera, RwReal farPlane);
RwReal RwCameraGetFarClipPlane(const RwCamera* camera);
RwCamera* RwCameraSetFogDistance(RwCamera* camera, RwReal fogDistance);
RwCamera* RwCameraSetProjection(RwCamera* camera, RwCameraProjection projection);
RwCameraProjection RwCameraGetProjection(const RwCamera* camera);
RpWorld* RwCameraGetWorld(const RwCamera* camera);

// Recomputes the frustum planes and corners from the frame's current LTM and answers the
// six planes (a camera without a frame uses the identity).
const RwFrustumPlane* RwCameraGetFrustumPlanes(RwCamera* camera);
RwFrustumTestResult RwCameraFrustumTestSphere(RwCamera* camera, const RwSphere* sphere);

// Drawing goes to the current camera between begin and end; begin refreshes the frustum.
// A second begin without end fails.
RwCamera* RwCameraBeginUpdate(RwCamera* camera);
RwCamera* RwCameraEndUpdate(RwCamera* camera);
RwCamera* RwCameraGetCurrentCamera();
// Records the clear (colour and RwCameraClearMode bits) on the camera for the graphics layer.
RwCamera* RwCameraClear(RwCamera* camera, const RwRGBA* colour, RwInt32 clearMode);
RwCamera* RwCameraShowRaster(RwCamera* camera, void* dev, RwUInt32 flags);

RwInt32 RwCameraRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                               RwPluginObjectConstructor constructCB,
                               RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
RwInt32 RwCameraGetPluginOffset(RwUInt32 pluginID);
RwInt32 RwCameraRegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack readCB,
                                     RwPluginDataChunkWriteCallBack writeCB,
                                     RwPluginDataChunkGetSizeCallBack getSizeCB);
