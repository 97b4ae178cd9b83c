#include "src/core/main/KitCamera.h"

#include <cmath>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "src/render/Camera.h"

namespace
{

// The view window's height is its width times the screen's aspect and the console's
// non-square pixels.
constexpr float _VIEW_ASPECT = 0.825f;
constexpr float _PIXEL_ASPECT = 0.93333334f;

// Game axes, no scaling: (x, y, z) -> (x, z, -y).
RwV3d _ToKitAxes(const Vector3_tVector& v)
{
    return RwV3d{v.fX, v.fZ, -v.fY};
}

// Frame and rasters of a camera, destroyed (a frame is detached first).
void _DestroyParts(RwCamera* camera)
{
    if (RwFrame* frame = RwCameraGetFrame(camera))
    {
        RwCameraSetFrame(camera, nullptr);
        RwFrameDestroy(frame);
    }
    if (RwRaster* raster = RwCameraGetRaster(camera))
    {
        RwCameraSetRaster(camera, nullptr);
        RwRasterDestroy(raster);
    }
    if (RwRaster* z = RwCameraGetZRaster(camera))
    {
        RwCameraSetZRaster(camera, nullptr);
        RwRasterDestroy(z);
    }
}

// Gives the camera a new frame, a raster of the type and, with bZBuffer, a Z raster. On
// failure everything made here is destroyed and the camera is left without them.
bool _MakeParts(RwCamera* camera, int width, int height, int bZBuffer, int rasterType)
{
    RwFrame* frame = RwFrameCreate();
    RwRaster* raster = frame ? RwRasterCreate(width, height, 0, rasterType) : nullptr;
    RwRaster* z =
        raster && bZBuffer ? RwRasterCreate(width, height, 0, rwRASTERTYPEZBUFFER) : nullptr;
    if (!frame || !raster || (bZBuffer && !z))
    {
        if (z)
            RwRasterDestroy(z);
        if (raster)
            RwRasterDestroy(raster);
        if (frame)
            RwFrameDestroy(frame);
        return false;
    }
    RwCameraSetFrame(camera, frame);
    RwCameraSetRaster(camera, raster);
    RwCameraSetZRaster(camera, z);
    return true;
}

}  // namespace

RwV3d KitCam_GameToKit(const Vector3_tVector& v)
{
    return _ToKitAxes(Vector3_Scale(v, KITCAM_CM_PER_FOOT));
}

Vector3_tVector KitCam_KitToGame(const RwV3d& v)
{
    return Vector3_Scale(Vector3_tVector{v.x, -v.z, v.y}, KITCAM_FEET_PER_CM);
}

int RwCamera_Update(RwCamera* pRwCamera, const Camera_tCamera* pCamera)
{
    if (!pRwCamera || !pCamera)
        return 0;
    RwFrame* frame = RwCameraGetFrame(pRwCamera);
    if (!frame)
        return 0;

    const Vector3_tVector from = Vector3_Scale(pCamera->vectorFrom, KITCAM_CM_PER_FOOT);
    const Vector3_tVector at = Vector3_Scale(pCamera->vectorAt, KITCAM_CM_PER_FOOT);
    Vector3_tVector look{at.fX - from.fX, at.fY - from.fY, at.fZ - from.fZ};
    Vector3_Unitize(&look);
    // Right is normalised too, so the frame stays orthonormal when the camera pitches; looking
    // straight up or down leaves no horizontal right and the unit x axis stands in.
    Vector3_tVector right = Vector3_Cross(look, Vector3_tVector{0.0f, 0.0f, 1.0f});
    Vector3_Unitize(&right);
    Vector3_tVector up = Vector3_Cross(right, look);
    Vector3_Unitize(&up);
    right = Vector3_Scale(right, -1.0f);

    RwMatrix m{};
    m.right = _ToKitAxes(right);
    m.up = _ToKitAxes(up);
    m.at = _ToKitAxes(look);
    m.pos = _ToKitAxes(from);
    m.flags = rwMATRIXTYPEORTHONORMAL;

    RwFrameSetIdentity(frame);
    RwFrameTransform(frame, &m, rwCOMBINEREPLACE);

    const float w = std::tan(pCamera->angleFieldOfView / 2.0f);
    const RwV2d window{w, w * _VIEW_ASPECT * _PIXEL_ASPECT};
    RwCameraSetViewWindow(pRwCamera, &window);
    RwCameraSetFarClipPlane(pRwCamera, KITCAM_FAR_CM);
    RwCameraSetNearClipPlane(pRwCamera, KITCAM_NEAR_CM);
    return 1;
}

RwCamera* RwCamera_Init(RwCamera** ppCamera, int iWidth, int iHeight, int bZBuffer, float fNear,
                        float fFar, float fViewWindowX, float fViewWindowY, RpWorld* pWorld)
{
    bool created = *ppCamera == nullptr;
    RwCamera* camera = created ? RwCameraCreate() : *ppCamera;
    if (!camera)
        return nullptr;
    if (!created)
        _DestroyParts(camera);
    if (!_MakeParts(camera, iWidth, iHeight, bZBuffer, rwRASTERTYPECAMERA))
    {
        if (created)
            RwCameraDestroy(camera);
        return nullptr;
    }
    RwCameraSetFarClipPlane(camera, fFar);
    RwCameraSetNearClipPlane(camera, fNear);
    const RwV2d window{fViewWindowX, fViewWindowY};
    RwCameraSetViewWindow(camera, &window);
    if (pWorld && RwCameraGetWorld(camera) != pWorld)
        RpWorldAddCamera(pWorld, camera);
    *ppCamera = camera;
    return camera;
}

void RwCamera_Destroy(RwCamera** ppCamera, RpWorld* pWorld)
{
    RwCamera* camera = *ppCamera;
    if (!camera)
        return;
    _DestroyParts(camera);
    if (pWorld)
        RpWorldRemoveCamera(pWorld, camera);
    RwCameraDestroy(camera);
    *ppCamera = nullptr;
}

RwCamera* CameraCreate(int iWidth, int iHeight, int bZBuffer, int iRasterType)
{
    RwCamera* camera = RwCameraCreate();
    if (!camera)
        return nullptr;
    if (!_MakeParts(camera, iWidth, iHeight, bZBuffer, iRasterType))
    {
        RwCameraDestroy(camera);
        return nullptr;
    }
    return camera;
}

int Camera_RW_IsObjectOutsideFrustrum(const Vector3_tVector* pPosition, float fRadius,
                                      RwCamera* pRwCamera)
{
    const RwFrustumPlane* planes = RwCameraGetFrustumPlanes(pRwCamera);
    for (int i = 0; i < rwFRUSTUMPLANECOUNT; i++)
    {
        const RwV3d& n = planes[i].plane.normal;
        const Vector3_tVector normal{n.x, -n.z, n.y};
        const float distance =
            Vector3_Dot(*pPosition, normal) - planes[i].plane.distance * KITCAM_FEET_PER_CM;
        // Anything reaching past the second plane at all counts as outside.
        const float limit = i == 1 ? -fRadius : fRadius;
        if (distance > limit)
            return 1;
    }
    return 0;
}
