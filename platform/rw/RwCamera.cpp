/*
 * Keeps a camera's projection settings, derives its world-space view volume from them, and
 * brackets drawing so that one camera at a time is current. The setters leave the stored frustum
 * alone; RwCameraGetFrustumPlanes combines the settings with the frame's LTM and rewrites corners
 * and planes, so these lag behind a change until it runs. Creation, the sphere test and
 * RwCameraBeginUpdate call it themselves. Begin and end must pair on the same camera through the
 * shared _current, and the sky driver is told of each begin, end and clear.
 */
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwSky.h"

#include <cmath>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwModules.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RpWorld.h"

namespace
{

// Null outside a begin/end pair. It is a plain pointer, so RwCameraDestroy has to drop it before
// the camera's memory goes.
RwCamera* _current = nullptr;

RwPluginRegistry* _Registry()
{
    return _rwPluginRegistryOf(rwPLUGINKIND_CAMERA);
}

RwV3d _Corner(const RwMatrix& m, RwReal dist, RwReal wx, RwReal wy, bool perspective)
{
    // The window is measured at distance 1, so perspective scales it by dist: wx 0.5 at dist 10
    // lies 5 units to the right. In parallel projection it stays 0.5 at every distance.
    const RwReal f = perspective ? dist : 1.0f;
    return {m.pos.x + m.at.x * dist + m.right.x * wx * f + m.up.x * wy * f,
            m.pos.y + m.at.y * dist + m.right.y * wx * f + m.up.y * wy * f,
            m.pos.z + m.at.z * dist + m.right.z * wx * f + m.up.z * wy * f};
}

// The plane through a, b and c, its normal turned away from inside.
RwPlane _PlaneThrough(const RwV3d& a, const RwV3d& b, const RwV3d& c, const RwV3d& inside)
{
    RwV3d e1, e2, n;
    RwV3dSub(&e1, &b, &a);
    RwV3dSub(&e2, &c, &a);
    RwV3dCrossProduct(&n, &e1, &e2);
    RwV3dNormalize(&n, &n);
    RwReal d = RwV3dDotProduct(&n, &a);
    // A positive result puts the inside point on the outward side. Negating normal and distance
    // together keeps the same plane and only swaps its sides, so the winding of a, b and c does
    // not matter.
    if (RwV3dDotProduct(&inside, &n) - d > 0.0f)
    {
        n = {-n.x, -n.y, -n.z};
        d = -d;
    }
    return {n, d};
}

// Normals point outward, so the corner furthest in has the smallest dot product with the normal:
// the upper bound on an axis where the normal is negative, the lower bound elsewhere. If that
// corner is outside the plane, the whole box is.
void _SetClosest(RwFrustumPlane* fp)
{
    fp->closestX = fp->plane.normal.x < 0.0f ? 1 : 0;
    fp->closestY = fp->plane.normal.y < 0.0f ? 1 : 0;
    fp->closestZ = fp->plane.normal.z < 0.0f ? 1 : 0;
    fp->pad = 0;
}

bool _ValidPlanes(RwReal nearPlane, RwReal farPlane)
{
    // NaN fails these comparisons, and an infinite far plane is refused because its corners could
    // not be computed.
    return nearPlane > 0.0f && farPlane > nearPlane && std::isfinite(farPlane);
}

}  // namespace

RwCamera* RwCameraCreate()
{
    RwCamera* c = _rwPluginRegistryCreateObject<RwCamera>(_Registry(),
                                                          [](RwCamera* cam)
                                                          {
                                                              cam->object.object.type = rwCAMERA;
                                                              cam->projectionType = rwPERSPECTIVE;
                                                              cam->viewWindow = {1.0f, 1.0f};
                                                              cam->recipViewWindow = {1.0f, 1.0f};
                                                              cam->viewOffset = {0.0f, 0.0f};
                                                              cam->nearPlane = 0.05f;
                                                              cam->farPlane = 10.0f;
                                                              cam->fogPlane = 5.0f;
                                                          });
    if (c == nullptr)
        return nullptr;
    // Fills the planes and corners from the defaults, so they hold usable values before the first
    // update.
    RwCameraGetFrustumPlanes(c);
    return c;
}

RwBool RwCameraDestroy(RwCamera* camera)
{
    if (camera == nullptr)
        return 0;
    // The links from outside are cut first: the world, the current camera and the frame. Plugin
    // data is then torn down while the object's memory still exists, and the free comes last.
    if (camera->world != nullptr)
        RpWorldRemoveCamera(camera->world, camera);
    if (_current == camera)
        _current = nullptr;
    _rwObjectHasFrameSetFrame(&camera->object, nullptr);
    RwPluginRegistry* reg = _Registry();
    _rwPluginRegistryDeInitObject(reg, camera);
    _rwPluginRegistryFreeObject(reg, camera);
    return 1;
}

RwCamera* RwCameraSetFrame(RwCamera* camera, RwFrame* frame)
{
    _rwObjectHasFrameSetFrame(&camera->object, frame);
    return camera;
}

RwFrame* RwCameraGetFrame(const RwCamera* camera)
{
    return RwObjectGetFrame(&camera->object);
}

RwCamera* RwCameraSetRaster(RwCamera* camera, RwRaster* raster)
{
    camera->frameBuffer = raster;
    return camera;
}

RwRaster* RwCameraGetRaster(const RwCamera* camera)
{
    return camera->frameBuffer;
}

RwCamera* RwCameraSetZRaster(RwCamera* camera, RwRaster* raster)
{
    camera->zBuffer = raster;
    return camera;
}

RwRaster* RwCameraGetZRaster(const RwCamera* camera)
{
    return camera->zBuffer;
}

RwCamera* RwCameraSetViewWindow(RwCamera* camera, const RwV2d* viewWindow)
{
    // Written as a negated comparison so that NaN is refused too. Zero or infinity would spoil the
    // reciprocal, which must always match the window: 0.5 gives 2.
    if (!(viewWindow->x > 0.0f) || !(viewWindow->y > 0.0f) || !std::isfinite(viewWindow->x) ||
        !std::isfinite(viewWindow->y))
        return nullptr;
    camera->viewWindow = *viewWindow;
    camera->recipViewWindow = {1.0f / viewWindow->x, 1.0f / viewWindow->y};
    return camera;
}

const RwV2d* RwCameraGetViewWindow(const RwCamera* camera)
{
    return &camera->viewWindow;
}

RwCamera* RwCameraSetViewOffset(RwCamera* camera, const RwV2d* offset)
{
    camera->viewOffset = *offset;
    return camera;
}

RwCamera* RwCameraSetNearClipPlane(RwCamera* camera, RwReal nearPlane)
{
    // Only the sign is checked, not the order against the far plane, so a caller can move both
    // planes in either order.
    if (!(nearPlane > 0.0f))
        return nullptr;
    camera->nearPlane = nearPlane;
    return camera;
}

RwReal RwCameraGetNearClipPlane(const RwCamera* camera)
{
    return camera->nearPlane;
}

RwCamera* RwCameraSetFarClipPlane(RwCamera* camera, RwReal farPlane)
{
    if (!(farPlane > 0.0f))
        return nullptr;
    camera->farPlane = farPlane;
    return camera;
}

RwReal RwCameraGetFarClipPlane(const RwCamera* camera)
{
    return camera->farPlane;
}

RwCamera* RwCameraSetFogDistance(RwCamera* camera, RwReal fogDistance)
{
    camera->fogPlane = fogDistance;
    return camera;
}

RwCamera* RwCameraSetProjection(RwCamera* camera, RwCameraProjection projection)
{
    if (projection != rwPERSPECTIVE && projection != rwPARALLEL)
        return nullptr;
    camera->projectionType = projection;
    return camera;
}

RwCameraProjection RwCameraGetProjection(const RwCamera* camera)
{
    return camera->projectionType;
}

RpWorld* RwCameraGetWorld(const RwCamera* camera)
{
    return camera->world;
}

const RwFrustumPlane* RwCameraGetFrustumPlanes(RwCamera* camera)
{
    RwMatrix m;
    RwFrame* frame = RwCameraGetFrame(camera);
    if (frame != nullptr)
        m = *RwFrameGetLTM(frame);
    else
        RwMatrixSetIdentity(&m);
    // The near plane may sit beyond the far one while a caller sets them one at a time; the
    // frustum then degenerates but stays finite.
    const RwReal nearD = camera->nearPlane;
    // With near 20 and far 10 the far distance used becomes 21, which keeps the near and far
    // corners apart. The stored farPlane is not changed.
    const RwReal farD =
        _ValidPlanes(camera->nearPlane, camera->farPlane) ? camera->farPlane : nearD + 1.0f;
    const bool persp = camera->projectionType != rwPARALLEL;
    const RwReal ox = camera->viewOffset.x, oy = camera->viewOffset.y;
    const RwReal w = camera->viewWindow.x, h = camera->viewWindow.y;
    const RwReal sx[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    const RwReal sy[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    RwV3d* c = camera->frustumCorners;
    for (int i = 0; i < 4; ++i)
    {
        // Corner i and corner i + 4 lie on the same side edge of the volume, which the plane
        // building below relies on.
        c[i] = _Corner(m, nearD, ox + sx[i] * w, oy + sy[i] * h, persp);
        c[i + 4] = _Corner(m, farD, ox + sx[i] * w, oy + sy[i] * h, persp);
    }
    RwV3d inside = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 8; ++i)
        RwV3dAdd(&inside, &inside, &c[i]);
    // The mean of the eight corners lies within the volume and serves as the reference point for
    // turning the side planes outward.
    RwV3dScale(&inside, &inside, 0.125f);

    RwV3d at;
    // The LTM may carry scale, while plane distances need a unit normal.
    RwV3dNormalize(&at, &m.at);
    RwFrustumPlane* p = camera->frustumPlanes;
    // With an identity frame and near 0.05 this is normal (0, 0, -1) and distance -0.05. A point
    // at z 0 then gives 0 + 0.05, above zero and so outside.
    p[rwFRUSTUMPLANENEAR].plane = {{-at.x, -at.y, -at.z}, -RwV3dDotProduct(&at, &c[0])};
    p[rwFRUSTUMPLANEFAR].plane = {at, RwV3dDotProduct(&at, &c[4])};
    // Each side plane takes two near corners and the far corner behind one of them, three points
    // that span the side in both projections.
    p[rwFRUSTUMPLANELEFT].plane = _PlaneThrough(c[0], c[3], c[4], inside);
    p[rwFRUSTUMPLANETOP].plane = _PlaneThrough(c[3], c[2], c[7], inside);
    p[rwFRUSTUMPLANERIGHT].plane = _PlaneThrough(c[2], c[1], c[6], inside);
    p[rwFRUSTUMPLANEBOTTOM].plane = _PlaneThrough(c[1], c[0], c[5], inside);
    for (RwFrustumPlane& fp : camera->frustumPlanes)
        _SetClosest(&fp);
    return camera->frustumPlanes;
}

RwFrustumTestResult RwCameraFrustumTestSphere(RwCamera* camera, const RwSphere* sphere)
{
    // Rebuilds the frustum on every call, so the answer follows the frame's present position, at
    // that cost for each sphere tested.
    const RwFrustumPlane* planes = RwCameraGetFrustumPlanes(camera);
    RwFrustumTestResult result = rwSPHEREINSIDE;
    for (int i = 0; i < rwFRUSTUMPLANECOUNT; ++i)
    {
        const RwReal d =
            RwV3dDotProduct(&sphere->center, &planes[i].plane.normal) - planes[i].plane.distance;
        if (d > sphere->radius)
            return rwSPHEREOUTSIDE;
        // For radius 2, a distance of 3 is outside, 1 is boundary and -3 is inside. Boundary does
        // not end the loop, since a later plane may still put the sphere outside. A sphere just
        // beyond an edge can cross two planes without passing either, and then counts as boundary.
        if (d > -sphere->radius)
            result = rwSPHEREBOUNDARY;
    }
    return result;
}

RwCamera* RwCameraBeginUpdate(RwCamera* camera)
{
    // Also fails when the same camera has already begun; the update in progress is left as it was.
    if (camera == nullptr || _current != nullptr)
        return nullptr;
    RwCameraGetFrustumPlanes(camera);
    _current = camera;
    _rwEngineNextRenderFrame();
    _rwSkyCameraBegin(camera);
    return camera;
}

RwCamera* RwCameraEndUpdate(RwCamera* camera)
{
    if (camera == nullptr || _current != camera)
        return nullptr;
    // Cleared before the driver call, so RwCameraGetCurrentCamera already answers null while the
    // driver ends the camera.
    _current = nullptr;
    _rwSkyCameraEnd(camera);
    return camera;
}

RwCamera* RwCameraGetCurrentCamera()
{
    return _current;
}

RwCamera* RwCameraClear(RwCamera* camera, const RwRGBA* colour, RwInt32 clearMode)
{
    if (camera == nullptr)
        return nullptr;
    // A null colour keeps the one recorded earlier, but the driver below is still handed the null.
    if (colour != nullptr)
        camera->clearColour = *colour;
    camera->clearMode = clearMode;
    ++camera->clearCount;
    _rwSkyCameraClear(camera, colour, clearMode);
    return camera;
}

RwCamera* RwCameraShowRaster(RwCamera* camera, void* dev, RwUInt32 flags)
{
    if (camera == nullptr || camera->frameBuffer == nullptr)
        return nullptr;
    // The camera is returned only when the raster was really shown, so callers can test the result
    // for success.
    return RwRasterShowRaster(camera->frameBuffer, dev, flags) != nullptr ? camera : nullptr;
}

RW_KIND_PLUGIN_FUNCS(RwCamera, rwPLUGINKIND_CAMERA)

void _rwCameraModuleReset()
{
    _current = nullptr;
}
