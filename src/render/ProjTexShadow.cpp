/*
 * Casts a character's shadow by drawing it from the light's side into a small raster and laying
 * that raster over nearby surfaces. For each shadow, ProjTexShadow_SetCameraPosition aims the
 * camera, then CameraInitUpdate, CameraBeginUpdate, the caller's drawing, CameraEndUpdate and
 * CameraDeinitUpdate fill the raster; BeginRender, Render and EndRender then darken the frame.
 * Each tagProjTexShadowCam owns its large and small rasters, while cameras and temporary rasters
 * are shared per size through g_projTexShadowData, so one shadow's raster must be finished before
 * the next of that size begins.
 */
#include "src/render/ProjTexShadow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"

// Entry i is 2^i held between 16 and 256. Only 32 to 256 have a shared camera slot, so
// ProjTexShadow_InitCamera answers 0 for size 16, and for size 32 with resampling, whose half
// would be 16.
const int c_texSize[16] = {16, 16, 16, 16, 16, 32, 64, 128, 256, 256, 256, 256, 256, 256, 256, 256};
tagProjTexShadow_Data g_projTexShadowData;
// Holds the kit's alpha test from CameraBeginUpdate to CameraEndUpdate; being a single value, it
// allows no nesting.
unsigned int AlphaTest;

namespace
{

// Alpha test on, pass when alpha > 126, failing pixels keep the frame.
constexpr unsigned int kShadowAlphaTest = 0x7ED;
// Receivers must face the light at least this closely (normal . at).
constexpr float kReceiverFacing = -0.35f;
// Receivers are lifted this far (cm) against depth fighting.
constexpr float kReceiverLift = 1.0f;
// Receivers are gathered again once the character moved more than 10 cm.
constexpr float kRegatherSqr = 100.0f;

void* _State(uintptr_t v)
{
    return reinterpret_cast<void*>(v);
}

uintptr_t _GetState(RwRenderState state)
{
    void* v = nullptr;
    RwRenderStateGet(state, &v);
    return reinterpret_cast<uintptr_t>(v);
}

int _SizeSlot(int size)
{
    switch (size)
    {
    case 32: return 0;
    case 64: return 1;
    case 128: return 2;
    case 256: return 3;
    default: return -1;
    }
}

RwCamera** _CameraSlot(int slot)
{
    RwCamera** slots[4] = {&g_projTexShadowData.pCamera32, &g_projTexShadowData.pCamera64,
                           &g_projTexShadowData.pCamera128, &g_projTexShadowData.pCamera256};
    return slots[slot];
}

RwRaster** _RasterSlot(int slot)
{
    RwRaster** slots[4] = {&g_projTexShadowData.pIPRaster32, &g_projTexShadowData.pIPRaster64,
                           &g_projTexShadowData.pIPRaster128, &g_projTexShadowData.pIPRaster256};
    return slots[slot];
}

// A render target has its memory only while locked in the cache: one that finds no room there
// is no raster at all.
RwRaster* _ShadowRasterCreate(int size)
{
    RwRaster* raster = RwRasterCreate(size, size, 16, kShadowRasterFlags);
    if (raster != nullptr && !RpSkyTexCacheRasterLock(raster, 1))
    {
        RwRasterDestroy(raster);
        return nullptr;
    }
    return raster;
}

void _ShadowRasterDestroy(RwRaster* raster)
{
    if (raster == nullptr)
        return;
    RpSkyTexCacheRasterLock(raster, 0);
    RwRasterDestroy(raster);
}

RwV3d _Map(const RwMatrix& m, const RwV3d& p)
{
    RwV3d out;
    RwV3dTransformPoints(&out, &p, 1, &m);
    return out;
}

// Copies the low byte into all four bytes, so 0x80 gives 0x80808080. Alpha therefore carries the
// strength too, and alpha is what the blend in ProjTexShadow_BeginRender uses.
RwUInt32 _Grey(unsigned int value)
{
    const RwUInt32 c = value & 0xFF;
    return (c << 24) | (c << 16) | (c << 8) | c;
}

// Draws the source raster over (0, 0)-(w, w) of the image camera's current target with texture
// coordinates from (u0, u0) to (u1, u1).
void _DrawQuad(RwCamera* pCamera, RwRaster* pSource, float w, float u0, float u1)
{
    const float z = RwIm2DGetFarScreenZ();
    const float recipZ = 1.0f / RwCameraGetNearClipPlane(pCamera);
    RwIm2DVertex quad[4];
    Im2DSetVertex(&quad[0], 0.0f, 0.0f, z, u0, u0, recipZ);
    Im2DSetVertex(&quad[1], 0.0f, w, z, u0, u1, recipZ);
    Im2DSetVertex(&quad[2], w, 0.0f, z, u1, u0, recipZ);
    Im2DSetVertex(&quad[3], w, w, z, u1, u1, recipZ);
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, pSource);
    RwIm2DRenderPrimitive(rwPRIMTYPETRISTRIP, quad, 4);
}

// The receiver callbacks' state.
RpCollisionTriangle* ShadowRenderCallback(RpIntersection*, RpCollisionTriangle* pTriangle, RwReal,
                                          void* pData);

struct tReceiverQuery
{
    tagProjTexShadowCam* pShadowCam;
    const RwMatrix* pLtm;
};

RpCollisionTriangle* ShadowRenderCallback(RpIntersection*, RpCollisionTriangle* pTriangle, RwReal,
                                          void* pData)
{
    auto* q = static_cast<tReceiverQuery*>(pData);
    tagProjTexShadowCam* cam = q->pShadowCam;
    // Works on copies, because the vertex pointers lead into the collision data and the transform
    // writes in place.
    RwV3d v[3] = {*pTriangle->vertices[0], *pTriangle->vertices[1], *pTriangle->vertices[2]};
    RwV3d n = pTriangle->normal;
    if (q->pLtm != nullptr)
    {
        RwV3dTransformPoints(v, v, 3, q->pLtm);
        RwV3dTransformVectors(&n, &n, 1, q->pLtm);
    }
    // A scaled matrix changes the normal's length, which would upset the comparison with a fixed
    // cosine.
    RwV3dNormalize(&n, &n);
    // With light straight down, at = (0, -1, 0), flat ground gives -1 and passes, while a wall
    // gives 0 and is skipped; the limit lies near 70 degrees from facing. The triangle is returned
    // even when skipped, since null would end the walk.
    if (RwV3dDotProduct(&n, &cam->atVector) > kReceiverFacing)
        return pTriangle;
    for (RwV3d& p : v)
        p.y += kReceiverLift;
    if (cam->vb.count < kShadowMaxVertices)
        ProjTexShadow_CreateIm3dTriVerts(cam, &v[0], &v[1], &v[2]);
    return pTriangle;
}

// The frame buffer rectangle the receivers can darken: their parts inside the texture's square.
// Outside it the clamped texture reads its blank border (the shadow camera's scissor keeps one
// texel clear), which leaves the frame as it is, and the receivers reach far past it (the whole
// shadow region, as the ground around a player near the camera fills much of the picture). False
// when the parts cannot be bounded on the screen (one at or behind the near plane, a parallel
// view); *pbNone when no part is inside.
bool _ReceiverRect(const tagShadowVertexBuffer& vb, RwUInt64 cameraScissor, RwUInt64* pRect,
                   bool* pbNone)
{
    RwCamera* camera = RwCameraGetCurrentCamera();
    RwRaster* raster = camera != nullptr ? RwCameraGetRaster(camera) : nullptr;
    RwFrame* frame = camera != nullptr ? RwCameraGetFrame(camera) : nullptr;
    if (raster == nullptr || frame == nullptr || RwCameraGetProjection(camera) != rwPERSPECTIVE)
        return false;
    const RwMatrix& m = *RwFrameGetLTM(frame);
    const RwV2d& window = *RwCameraGetViewWindow(camera);
    const float nearZ = RwCameraGetNearClipPlane(camera);
    const float w = float(RwRasterGetWidth(raster)), h = float(RwRasterGetHeight(raster));
    if (!(window.x > 0.0f) || !(window.y > 0.0f) || !(w > 0.0f) || !(h > 0.0f))
        return false;
    struct P
    {
        RwV3d pos;
        float u, v;
    };
    // Starts inside out: if no corner survives the clipping, x0 > x1 still holds and reports that
    // nothing is inside.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (unsigned int t = 0; t + 2 < vb.count; t += 3)
    {
        // Three corners plus at most one for each of the four planes make seven, so eight entries
        // are enough.
        P poly[8], next[8];
        int n = 3;
        for (int k = 0; k < 3; ++k)
            poly[k] = {vb.vertices[t + k].objVertex, vb.vertices[t + k].u, vb.vertices[t + k].v};
        // Clipped to 0 <= u <= 1 and 0 <= v <= 1 (each plane adds at most one corner).
        for (int plane = 0; plane < 4 && n > 0; ++plane)
        {
            // Signed distance to the plane, positive inside: planes 0 to 3 test u >= 0, u <= 1, v
            // >= 0 and v <= 1.
            const auto d = [plane](const P& p)
            {
                const float c = plane < 2 ? p.u : p.v;
                return (plane & 1) ? 1.0f - c : c;
            };
            int out = 0;
            for (int k = 0; k < n; ++k)
            {
                const P& a = poly[k];
                const P& b = poly[(k + 1) % n];
                const float da = d(a), db = d(b);
                if (da >= 0.0f)
                    next[out++] = a;
                if ((da >= 0.0f) != (db >= 0.0f))
                {
                    // Runs only when one end is inside and the other outside, so da - db is never
                    // 0. On plane 1, u = 0.5 and u = 1.5 give da = 0.5, db = -0.5 and f = 0.5, a
                    // new corner at u = 1.
                    const float f = da / (da - db);
                    next[out++] = {{a.pos.x + (b.pos.x - a.pos.x) * f,
                                    a.pos.y + (b.pos.y - a.pos.y) * f,
                                    a.pos.z + (b.pos.z - a.pos.z) * f},
                                   a.u + (b.u - a.u) * f,
                                   a.v + (b.v - a.v) * f};
                }
            }
            n = out;
            std::copy(next, next + n, poly);
        }
        for (int k = 0; k < n; ++k)
        {
            RwV3d d;
            RwV3dSub(&d, &poly[k].pos, &m.pos);
            const float z = RwV3dDotProduct(&d, &m.at);
            // Must come before the divisions by z. One such corner gives up the whole rectangle,
            // and ProjTexShadow_Render then draws under the camera's own scissor.
            if (!(z > nearZ))
                return false;
            // The camera's right vector points to the left of the picture.
            const float x = 0.5f * w * (1.0f - RwV3dDotProduct(&d, &m.right) / (z * window.x));
            // Screen y grows downward: with h = 400, a point on the axis lands at 200, and one at
            // the top edge of the view, where the up part equals z * window.y, at 0.
            const float y = 0.5f * h * (1.0f - RwV3dDotProduct(&d, &m.up) / (z * window.y));
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    *pbNone = x0 > x1;
    if (*pbNone)
        return true;
    // Two pixels spare for the rasteriser's edge rules; inside the camera's own rectangle, whose
    // corner is the picture's.
    const auto field = [cameraScissor](int shift)
    { return int64_t((cameraScissor >> shift) & 0x7FF); };
    const int64_t cx0 = field(0), cx1 = field(16), cy0 = field(32), cy1 = field(48);
    // Corners just past the near plane can project very far out, so the outward side is limited to
    // a million before the conversion to integer. With origin 0, a left edge of 100.4 becomes 98
    // and a right edge of 200.3 becomes 203.
    const auto lo = [](float v, int64_t origin)
    { return origin + int64_t(std::floor(std::max(v, -1e6f))) - 2; };
    const auto hi = [](float v, int64_t origin)
    { return origin + int64_t(std::ceil(std::min(v, 1e6f))) + 2; };
    const int64_t sx0 = std::max(cx0, lo(x0, cx0)), sx1 = std::min(cx1, hi(x1, cx0));
    const int64_t sy0 = std::max(cy0, lo(y0, cy0)), sy1 = std::min(cy1, hi(y1, cy0));
    if (sx0 > sx1 || sy0 > sy1)
    {
        *pbNone = true;
        return true;
    }
    *pRect = RwUInt64(sx0) | RwUInt64(sx1) << 16 | RwUInt64(sy0) << 32 | RwUInt64(sy1) << 48;
    return true;
}

// Runs for each atomic the shadow region touches and passes its world matrix on, as the triangles
// arrive in the atomic's own space. Returning the atomic keeps the walk going.
RpAtomic* AtomicCollisionCallback(RpIntersection* pIntersection, RpWorldSector*, RpAtomic* pAtomic,
                                  RwReal, void* pData)
{
    tReceiverQuery q{static_cast<tagProjTexShadowCam*>(pData), nullptr};
    if (RwFrame* frame = RpAtomicGetFrame(pAtomic))
        q.pLtm = RwFrameGetLTM(frame);
    RpAtomicForAllIntersections(pAtomic, pIntersection, ShadowRenderCallback, &q);
    return pAtomic;
}

}  // namespace

// Null slots mean not made yet, and the getters fill them on demand. Calling this again without
// ProjTexShadow_Shutdown would lose whatever the slots hold.
int ProjTexShadow_Init()
{
    std::memset(&g_projTexShadowData, 0, sizeof g_projTexShadowData);
    return 1;
}

// Releases the shared cameras and rasters only. Each shadow still holds borrowed pointers to them,
// so the shadows must be finished with before this runs.
void ProjTexShadow_Shutdown()
{
    for (int slot = 0; slot < 4; ++slot)
    {
        ShadowCameraDestroy(*_CameraSlot(slot));
        *_CameraSlot(slot) = nullptr;
        _ShadowRasterDestroy(*_RasterSlot(slot));
        *_RasterSlot(slot) = nullptr;
    }
}

// Makes the raster on first request and keeps it for later callers of that size. After a failure
// the slot stays null, so the next request tries again.
RwRaster* ProjTexShadow_GetIPRaster(int shadowRasterSize)
{
    const int slot = _SizeSlot(shadowRasterSize);
    if (slot < 0)
        return nullptr;
    RwRaster** raster = _RasterSlot(slot);
    if (*raster == nullptr)
        *raster = _ShadowRasterCreate(shadowRasterSize);
    return *raster;
}

RwCamera* ProjTexShadow_GetIPCamera(int shadowRasterSize)
{
    const int slot = _SizeSlot(shadowRasterSize);
    if (slot < 0)
        return nullptr;
    RwCamera** camera = _CameraSlot(slot);
    if (*camera == nullptr)
    {
        RwCamera* made = RwCameraCreate();
        if (made == nullptr)
            return nullptr;
        RwFrame* frame = RwFrameCreate();
        if (frame == nullptr)
        {
            ShadowCameraDestroy(made);
            return nullptr;
        }
        RwCameraSetFrame(made, frame);
        // No depth raster is attached, so the shadow passes switch depth test and write off. The
        // parallel projection matches light whose rays do not spread.
        RwCameraSetZRaster(made, nullptr);
        RwCameraSetProjection(made, rwPARALLEL);
        *camera = made;
    }
    return *camera;
}

void ShadowCameraDestroy(RwCamera* pShadowCamera)
{
    if (pShadowCamera == nullptr)
        return;
    if (RwFrame* frame = RwCameraGetFrame(pShadowCamera))
    {
        RwCameraSetFrame(pShadowCamera, nullptr);
        RwFrameDestroy(frame);
    }
    if (RwRaster* z = RwCameraGetZRaster(pShadowCamera))
    {
        RwCameraSetZRaster(pShadowCamera, nullptr);
        RwRasterDestroy(z);
    }
    // The colour raster is only detached, since a shadow or the raster slots own it.
    RwCameraSetRaster(pShadowCamera, nullptr);
    RwCameraDestroy(pShadowCamera);
}

// Expects a zeroed struct: when the large raster fails, pSmallRaster has not been set yet, and
// ProjTexShadow_ShutdownCamera would destroy whatever it holds. After an answer of 0, rasters
// already made stay in the struct for that function to release. fShadowStrength must lie within 0
// to 1; 0.5 is stored as 127.
int ProjTexShadow_InitCamera(tagProjTexShadowCam* pShadowCam, unsigned int dwFlags,
                             float fShadowRange, float fShadowStrength)
{
    const int size = c_texSize[dwFlags & kShadowFlagSizeMask];
    pShadowCam->iLastFrame = 0;
    pShadowCam->iFrameRate = 1;
    pShadowCam->dwFlags = dwFlags;
    pShadowCam->fFadeDistance = (dwFlags & kShadowFlagFade) ? fShadowRange : 0.0f;
    pShadowCam->fShadowRange = fShadowRange;
    pShadowCam->cShadowStrength = static_cast<unsigned char>(255.0f * fShadowStrength);
    // Values 0x10 to 0x40 mean one to four passes; other combinations give 0, for which
    // ShadowRasterBlur does nothing.
    const unsigned int blur = dwFlags & kShadowFlagBlurMask;
    pShadowCam->iBlurLevel = blur == 0x40   ? 4
                             : blur == 0x30 ? 3
                             : blur == 0x20 ? 2
                             : blur == 0x10 ? 1
                                            : 0;

    pShadowCam->pLargeRaster = _ShadowRasterCreate(size);
    if (pShadowCam->pLargeRaster == nullptr)
        return 0;
    int effectSize = size;
    if (dwFlags & kShadowFlagResample)
    {
        effectSize = size / 2;
        pShadowCam->pSmallRaster = _ShadowRasterCreate(effectSize);
        if (pShadowCam->pSmallRaster == nullptr)
            return 0;
        pShadowCam->pShadowRaster = pShadowCam->pSmallRaster;
    }
    else
    {
        pShadowCam->pSmallRaster = nullptr;
        pShadowCam->pShadowRaster = pShadowCam->pLargeRaster;
    }
    if ((dwFlags & kShadowFlagResample) || blur != 0)
    {
        pShadowCam->pIPRaster = ProjTexShadow_GetIPRaster(effectSize);
        pShadowCam->pIPCamera = ProjTexShadow_GetIPCamera(effectSize);
        if (pShadowCam->pIPRaster == nullptr || pShadowCam->pIPCamera == nullptr)
            return 0;
    }
    pShadowCam->pCamera = ProjTexShadow_GetIPCamera(size);
    if (pShadowCam->pCamera == nullptr)
        return 0;
    pShadowCam->prevPosition = {0.0f, 0.0f, 0.0f};
    // The count of 0, not the position above, is what forces the first ProjTexShadow_Render to
    // gather receivers.
    pShadowCam->vb.count = 0;
    pShadowCam->vb.size = 180;
    return 1;
}

// pShadowRaster is an alias of one of these two, and the cameras and pIPRaster are shared, so only
// two rasters are destroyed. After the clearing, a second call finds only nulls.
void ProjTexShadow_ShutdownCamera(tagProjTexShadowCam* pShadowCam)
{
    _ShadowRasterDestroy(pShadowCam->pSmallRaster);
    _ShadowRasterDestroy(pShadowCam->pLargeRaster);
    std::memset(pShadowCam, 0, sizeof *pShadowCam);
}

// Must run before the shadow is drawn or rendered, as it sets both the camera and the mapping from
// world to texture. The at axis of pDirection is the way the light travels, and its axes must have
// unit length.
void ProjTexShadow_SetCameraPosition(tagProjTexShadowCam* pShadowCam, const RwMatrix* pDirection,
                                     const RwSphere* pBoundingSphere)
{
    pShadowCam->boundingSphere = *pBoundingSphere;
    const RwReal r = pBoundingSphere->radius;
    const RwV3d& c = pBoundingSphere->center;

    RwMatrix m;
    RwMatrixSetIdentity(&m);
    // Right and up are the light's axes turned a quarter around at, which keeps them perpendicular
    // and of the same handedness.
    m.right = {-pDirection->up.x, -pDirection->up.y, -pDirection->up.z};
    m.up = pDirection->right;
    m.at = pDirection->at;
    // Steps back two radii along the light. With r = 100 the camera stands 200 away, the sphere
    // fills depths 100 to 300, and the clip planes at 0.1 and 400 enclose it; the window of r
    // makes it just fill the raster.
    m.pos = {c.x - 2.0f * r * m.at.x, c.y - 2.0f * r * m.at.y, c.z - 2.0f * r * m.at.z};
    RwMatrixUpdate(&m);
    if (RwCamera* camera = pShadowCam->pCamera)
    {
        // A zero radius leaves the camera's clip planes and window as they were.
        if (r > 0.0f)
        {
            RwCameraSetFarClipPlane(camera, 4.0f * r);
            RwCameraSetNearClipPlane(camera, 0.001f * r);
            const RwV2d window = {r, r};
            RwCameraSetViewWindow(camera, &window);
        }
        if (RwFrame* frame = RwCameraGetFrame(camera))
        {
            *RwFrameGetMatrix(frame) = m;
            RwFrameUpdateObjects(frame);
        }
    }
    pShadowCam->atVector = m.at;

    // A sphere of radius 0 makes no shadow: every point maps far outside the texture.
    const RwReal half = r > 0.0f ? -0.5f / r : -1e30f;
    // Depth is measured from the camera, not the sphere. With r = 100 and a fade distance of 300,
    // the third coordinate reaches 1 at 400 from the camera, which is 200 beyond the sphere's
    // centre.
    const RwReal depth = pShadowCam->fFadeDistance + r;
    RwMatrix inv;
    if (RwMatrixInvert(&inv, &m) == nullptr)
        RwMatrixSetIdentity(&inv);
    // For r = 100, half is -0.005: a point 100 along right becomes -0.5, then 0 after the shift,
    // and one 100 the other way becomes 1. The shift must therefore follow the scale.
    const RwV3d scale = {half, half, depth > 0.0f ? 1.0f / depth : 0.0f};
    RwMatrixScale(&inv, &scale, rwCOMBINEPOSTCONCAT);
    const RwV3d shift = {0.5f, 0.5f, 0.0f};
    RwMatrixTranslate(&inv, &shift, rwCOMBINEPOSTCONCAT);
    pShadowCam->invMatrix = inv;

    pShadowCam->shadowRegion.type = rpINTERSECTSPHERE;
    // Reaches further below than above: with r = 100 and the centre at y = 100, it covers y from
    // -150 to 150.
    pShadowCam->shadowRegion.t.sphere.center = {c.x, c.y - r, c.z};
    pShadowCam->shadowRegion.t.sphere.radius = 1.5f * r;
}

void ProjTexShadow_CameraInitUpdate(tagProjTexShadowCam* pShadowCam, int iFrame)
{
    pShadowCam->iLastFrame = iFrame;
    pShadowCam->pShadowRaster = (pShadowCam->dwFlags & kShadowFlagResample)
                                    ? pShadowCam->pSmallRaster
                                    : pShadowCam->pLargeRaster;
    if (pShadowCam->pCamera == nullptr)
        return;
    // The camera is shared, so its target is set anew for each update. Alpha 0 in the clear colour
    // means no darkening, whatever the white beside it.
    RwCameraSetRaster(pShadowCam->pCamera, pShadowCam->pLargeRaster);
    const RwRGBA clear = {255, 255, 255, 0};
    RwCameraClear(pShadowCam->pCamera, &clear, rwCAMERACLEARIMAGE);
}

int ProjTexShadow_CameraBeginUpdate(tagProjTexShadowCam* pShadowCam)
{
    if (pShadowCam->pCamera == nullptr || RwCameraBeginUpdate(pShadowCam->pCamera) == nullptr)
        return 0;
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, _State(0));
    RwRenderStateSet(rwRENDERSTATEZTESTENABLE, _State(0));
    RwRenderStateSet(rwRENDERSTATESRCBLEND, _State(rwBLENDSRCALPHA));
    RwRenderStateSet(rwRENDERSTATEDESTBLEND, _State(rwBLENDINVSRCALPHA));
    intptr_t saved = 0;
    RpSkyRenderStateGet(rpSKYRENDERSTATEATEST, &saved);
    AlphaTest = static_cast<unsigned int>(saved);
    RpSkyRenderStateSet(rpSKYRENDERSTATEATEST, _State(kShadowAlphaTest));
    // Forces the top alpha bit of each pixel written, so drawn pixels stand out from the cleared
    // background.
    _SetFrameBufferAlpha(1);
    // Drawing must not touch the outermost texels: receivers beyond the texture repeat them by
    // clamping, and a covered edge texel would smear a dark streak across the ground.
    _CameraSetScissor(pShadowCam->pCamera, 1);
    return 1;
}

void ProjTexShadow_CameraEndUpdate(tagProjTexShadowCam* pShadowCam)
{
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, _State(1));
    RwRenderStateSet(rwRENDERSTATEZTESTENABLE, _State(1));
    RpSkyRenderStateSet(rpSKYRENDERSTATEATEST, _State(AlphaTest));
    _SetFrameBufferAlpha(0);
    // The states above go back in any case; the scissor and the end of the update apply only when
    // this camera is the one open.
    if (pShadowCam->pCamera == nullptr || RwCameraGetCurrentCamera() != pShadowCam->pCamera)
        return;
    _CameraSetScissor(pShadowCam->pCamera, 0);
    RwCameraEndUpdate(pShadowCam->pCamera);
}

// Call after ProjTexShadow_CameraEndUpdate, because the effects open camera updates of their own
// and these cannot nest.
int ProjTexShadow_CameraDeinitUpdate(tagProjTexShadowCam* pShadowCam)
{
    ProjTexShadow_ApplyEffects(pShadowCam);
    return 0;
}

void ProjTexShadow_ApplyEffects(tagProjTexShadowCam* pShadowCam)
{
    if (pShadowCam->dwFlags & kShadowFlagResample)
        ShadowRasterResample(pShadowCam->pSmallRaster, pShadowCam->pLargeRaster,
                             pShadowCam->pIPCamera);
    if (pShadowCam->dwFlags & kShadowFlagBlurMask)
        ShadowRasterBlur(pShadowCam->pShadowRaster, pShadowCam->pIPRaster, pShadowCam->pIPCamera,
                         pShadowCam->iBlurLevel);
}

void Im2DSetVertex(RwIm2DVertex* vertex, float x, float y, float z, float u, float v,
                   float recipCamZ)
{
    RwIm2DVertexSetScreenX(vertex, x);
    RwIm2DVertexSetScreenY(vertex, y);
    RwIm2DVertexSetScreenZ(vertex, z);
    RwIm2DVertexSetRecipCameraZ(vertex, recipCamZ);
    RwIm2DVertexSetIntRGBA(vertex, 255, 255, 255, 255);
    RwIm2DVertexSetU(vertex, u, recipCamZ);
    RwIm2DVertexSetV(vertex, v, recipCamZ);
}

int ShadowRasterResample(RwRaster* pDestRaster, RwRaster* pSourceRaster, RwCamera* pCamera)
{
    if (pDestRaster == nullptr || pSourceRaster == nullptr || pCamera == nullptr)
        return 0;
    RwCameraSetRaster(pCamera, pDestRaster);
    if (RwCameraBeginUpdate(pCamera) == nullptr)
        return 0;
    const uintptr_t src = _GetState(rwRENDERSTATESRCBLEND);
    const uintptr_t dst = _GetState(rwRENDERSTATEDESTBLEND);
    const uintptr_t ztest = _GetState(rwRENDERSTATEZTESTENABLE);
    const uintptr_t filter = _GetState(rwRENDERSTATETEXTUREFILTER);
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, _State(0));
    RwRenderStateSet(rwRENDERSTATEZTESTENABLE, _State(0));
    RwRenderStateSet(rwRENDERSTATESRCBLEND, _State(rwBLENDONE));
    RwRenderStateSet(rwRENDERSTATEDESTBLEND, _State(rwBLENDZERO));
    RwRenderStateSet(rwRENDERSTATETEXTUREFILTER, _State(rwFILTERLINEAR));
    const float w = static_cast<float>(RwRasterGetWidth(pDestRaster));
    // Half a destination texel. Going from 128 to 64, h = 1/128, one source texel, so each lookup
    // falls on the corner shared by four source texels and the linear filter averages them.
    const float h = 0.5f / w;
    _DrawQuad(pCamera, pSourceRaster, w, h, 1.0f + h);
    RwRenderStateSet(rwRENDERSTATESRCBLEND, _State(src));
    RwRenderStateSet(rwRENDERSTATEDESTBLEND, _State(dst));
    RwRenderStateSet(rwRENDERSTATEZTESTENABLE, _State(ztest));
    RwRenderStateSet(rwRENDERSTATETEXTUREFILTER, _State(filter));
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, _State(1));
    RwCameraEndUpdate(pCamera);
    return 1;
}

int ShadowRasterBlur(RwRaster* pShadowRaster, RwRaster* pTempRaster, RwCamera* pCamera,
                     unsigned int numPass)
{
    if (numPass == 0)
        return 1;
    if (pShadowRaster == nullptr || pTempRaster == nullptr || pCamera == nullptr)
        return 0;
    const float w = static_cast<float>(RwRasterGetWidth(pShadowRaster));
    // The part of the temporary raster that holds the copy: 1 when both are the same size, as
    // ProjTexShadow_InitCamera arranges, and 0.5 for a shadow of 64 in a raster of 128.
    const float back = w / static_cast<float>(RwRasterGetWidth(pTempRaster));
    for (unsigned int pass = 0; pass < numPass; ++pass)
    {
        // Shifted by one texel into the temporary raster...
        RwCameraSetRaster(pCamera, pTempRaster);
        if (RwCameraBeginUpdate(pCamera) == nullptr)
            break;
        const uintptr_t src = _GetState(rwRENDERSTATESRCBLEND);
        const uintptr_t dst = _GetState(rwRENDERSTATEDESTBLEND);
        RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, _State(0));
        RwRenderStateSet(rwRENDERSTATEZTESTENABLE, _State(0));
        RwRenderStateSet(rwRENDERSTATESRCBLEND, _State(rwBLENDONE));
        RwRenderStateSet(rwRENDERSTATEDESTBLEND, _State(rwBLENDZERO));
        RwRenderStateSet(rwRENDERSTATETEXTUREFILTER, _State(rwFILTERLINEAR));
        // Offsets the lookup by 1/w, for w = 64 by 0.015625, so each pass mixes the shadow with a
        // displaced copy of itself and softens its edge a little more.
        const float h = 1.0f / w;
        _DrawQuad(pCamera, pShadowRaster, w, h, 1.0f + h);
        RwRenderStateSet(rwRENDERSTATESRCBLEND, _State(src));
        RwRenderStateSet(rwRENDERSTATEDESTBLEND, _State(dst));
        RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, _State(1));
        RwCameraEndUpdate(pCamera);
        // ...then blended back over the shadow.
        RwCameraSetRaster(pCamera, pShadowRaster);
        if (RwCameraBeginUpdate(pCamera) == nullptr)
            break;
        RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, _State(0));
        RwRenderStateSet(rwRENDERSTATEZTESTENABLE, _State(0));
        RwRenderStateSet(rwRENDERSTATESRCBLEND, _State(rwBLENDSRCALPHA));
        RwRenderStateSet(rwRENDERSTATEDESTBLEND, _State(rwBLENDINVSRCALPHA));
        _DrawQuad(pCamera, pTempRaster, w, 0.0f, back);
        RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, _State(1));
        RwRenderStateSet(rwRENDERSTATEZTESTENABLE, _State(1));
        RwCameraEndUpdate(pCamera);
    }
    // Without resampling this camera is the shadow's pCamera as well;
    // ProjTexShadow_CameraInitUpdate attaches a raster again for the next update.
    RwCameraSetRaster(pCamera, nullptr);
    return 1;
}

// Adds one world-space triangle or none: 0 means the buffer is full or the triangle missed the
// texture. The checks come before the first write, so a refused triangle leaves no trace.
int ProjTexShadow_CreateIm3dTriVerts(tagProjTexShadowCam* pShadowCam, const RwV3d* pV0,
                                     const RwV3d* pV1, const RwV3d* pV2)
{
    if (pShadowCam->vb.count + 3 > kShadowMaxVertices)
        return 0;
    const RwV3d* pos[3] = {pV0, pV1, pV2};
    RwV3d uvw[3];
    for (int i = 0; i < 3; ++i)
        uvw[i] = _Map(pShadowCam->invMatrix, *pos[i]);
    // Rejects only when all three corners lie beyond the same side, so a triangle that spans the
    // texture with every corner outside is kept. There is no upper limit on depth; with fading,
    // the far corners get strength 0.
    const auto all = [&](auto test) { return test(uvw[0]) && test(uvw[1]) && test(uvw[2]); };
    if (all([](const RwV3d& p) { return p.x < 0.0f; }) ||
        all([](const RwV3d& p) { return p.x > 1.0f; }) ||
        all([](const RwV3d& p) { return p.y < 0.0f; }) ||
        all([](const RwV3d& p) { return p.y > 1.0f; }) ||
        all([](const RwV3d& p) { return p.z < 0.0f; }))
        return 0;
    const unsigned int strength = pShadowCam->cShadowStrength;
    const bool bFade = (pShadowCam->dwFlags & kShadowFlagFade) != 0;
    for (int i = 0; i < 3; ++i)
    {
        RxObjSpace3DVertex& v = pShadowCam->vb.vertices[pShadowCam->vb.count + i];
        v.objVertex = *pos[i];
        v.objNormal = {0.0f, 0.0f, 0.0f};
        v.u = uvw[i].x;
        v.v = uvw[i].y;
        unsigned int value = strength;
        if (bFade)
        {
            // Fades with the square of the depth: at 0.5, f = 0.75 and a strength of 200 becomes
            // 150. Beyond 1, f is negative, and converting that to unsigned would be undefined.
            const float f = 1.0f - uvw[i].z * uvw[i].z;
            value = f < 0.0f ? 0u : static_cast<unsigned int>(f * static_cast<float>(strength));
        }
        v.color = _Grey(value);
    }
    pShadowCam->vb.count += 3;
    return 1;
}

// Lays a level square at y = 1 under the shadow region, the same lift above 0 that other receivers
// get. It goes in first, so it has room even when the world's triangles fill the buffer.
void _ProjTexShadow_CreatePlanarGeometry(tagProjTexShadowCam* pShadowCam)
{
    const RwSphere& s = pShadowCam->shadowRegion.t.sphere;
    const float x = s.center.x, z = s.center.z, r = s.radius;
    const RwV3d a = {x - r, 1.0f, z - r}, b = {x + r, 1.0f, z + r}, c = {x + r, 1.0f, z - r},
                d = {x - r, 1.0f, z + r};
    if (pShadowCam->vb.count < kShadowMaxVertices)
        ProjTexShadow_CreateIm3dTriVerts(pShadowCam, &a, &b, &c);
    if (pShadowCam->vb.count < kShadowMaxVertices)
        ProjTexShadow_CreateIm3dTriVerts(pShadowCam, &a, &d, &b);
}

// The frame is multiplied by one minus the shadow's alpha and nothing is added: alpha 0 leaves a
// pixel alone, 0.25 keeps three quarters. Call before ProjTexShadow_Render and pair with
// ProjTexShadow_EndRender, which puts dithering back.
void ProjTexShadow_BeginRender()
{
    RwRenderStateSet(rwRENDERSTATEVERTEXALPHAENABLE, _State(1));
    RwRenderStateSet(rwRENDERSTATETEXTUREFILTER, _State(rwFILTERLINEAR));
    RwRenderStateSet(rwRENDERSTATESRCBLEND, _State(rwBLENDZERO));
    RwRenderStateSet(rwRENDERSTATEDESTBLEND, _State(rwBLENDINVSRCALPHA));
    RwRenderStateSet(rwRENDERSTATETEXTUREADDRESS, _State(rwTEXTUREADDRESSCLAMP));
    intptr_t dither = 0;
    RpSkyRenderStateGet(rpSKYRENDERSTATEDITHER, &dither);
    g_projTexShadowData.ditherState = static_cast<unsigned int>(dither);
    if (dither != 0)
        RpSkyRenderStateSet(rpSKYRENDERSTATEDITHER, _State(0));
}

void ProjTexShadow_Render(tagProjTexShadowCam* pShadowCam, RpWorld* pWorld, int)
{
    // A sphere of radius 0 casts nothing (its texture mapping would divide by it).
    if (!(pShadowCam->boundingSphere.radius > 0.0f))
    {
        pShadowCam->vb.count = 0;
        return;
    }
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, pShadowCam->pShadowRaster);
    const RwV3d& c = pShadowCam->boundingSphere.center;
    const RwV3d& p = pShadowCam->prevPosition;
    const float dx = c.x - p.x, dy = c.y - p.y, dz = c.z - p.z;
    tagShadowVertexBuffer& vb = pShadowCam->vb;
    // prevPosition is left alone on this path, so small steps add up: after three of 4 cm in a
    // line the square is 144, above 100, and the receivers are gathered anew.
    if (dx * dx + dy * dy + dz * dz <= kRegatherSqr && vb.count > 0)
    {
        // Only the texture coordinates follow the moving shadow; the colours keep the fade from
        // the last gathering.
        for (unsigned int i = 0; i < vb.count; ++i)
        {
            const RwV3d uvw = _Map(pShadowCam->invMatrix, vb.vertices[i].objVertex);
            vb.vertices[i].u = uvw.x;
            vb.vertices[i].v = uvw.y;
        }
    }
    else
    {
        pShadowCam->prevPosition = c;
        vb.count = 0;
        _ProjTexShadow_CreatePlanarGeometry(pShadowCam);
        if (pWorld != nullptr && pShadowCam->shadowRegion.t.sphere.radius > 0.0f)
            RpWorldForAllAtomicIntersections(pWorld, &pShadowCam->shadowRegion,
                                             AtomicCollisionCallback, pShadowCam);
    }
    if (vb.count == 0)
        return;
    const RwUInt64 cameraScissor = skyScissor_1;
    RwUInt64 rect = cameraScissor;
    bool bNone = false;
    const bool bRect = _ReceiverRect(vb, cameraScissor, &rect, &bNone);
    if (bRect && bNone)
        return;
    if (bRect)
    {
        // Kept in the kit's record too: immediate mode sends nothing wholly outside it.
        skyScissor_1 = rect;
        const Gs_tQword ad = {rect, GS_SCISSOR_1};
        Dma_SendAd(&ad, 1);
    }
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, _State(0));
    if (RwIm3DTransform(vb.vertices, vb.count, nullptr,
                        rwIM3D_VERTEXUV | rwIM3D_VERTEXXYZ | rwIM3D_VERTEXRGBA) != nullptr)
    {
        RwIm3DRenderPrimitive(rwPRIMTYPETRILIST);
        RwIm3DEnd();
    }
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, _State(1));
    if (bRect)
    {
        // The record and the register go back together; otherwise later drawing would stay cut to
        // the shadow's rectangle.
        skyScissor_1 = cameraScissor;
        const Gs_tQword ad = {cameraScissor, GS_SCISSOR_1};
        Dma_SendAd(&ad, 1);
    }
}

void ProjTexShadow_EndRender()
{
    RwRenderStateSet(rwRENDERSTATEDESTBLEND, _State(rwBLENDINVSRCALPHA));
    RwRenderStateSet(rwRENDERSTATESRCBLEND, _State(rwBLENDSRCALPHA));
    if (g_projTexShadowData.ditherState != 0)
        RpSkyRenderStateSet(rpSKYRENDERSTATEDITHER, _State(g_projTexShadowData.ditherState));
}

// Packs the camera raster's rectangle as the register expects. A 64 by 64 raster at offset 0 gives
// 0 to 63 with margin 0 and 1 to 61 with margin 1. Without a raster the answer is 0.
unsigned long long _CameraScissorValue(const RwCamera* pCamera, unsigned int margin)
{
    const RwRaster* r = pCamera != nullptr ? RwCameraGetRaster(pCamera) : nullptr;
    if (r == nullptr)
        return 0;
    const long long x0 = r->nOffsetX, y0 = r->nOffsetY, w = r->width, h = r->height, m = margin;
    const auto bits = [](long long v) { return static_cast<unsigned long long>(v) & 0x7FF; };
    return bits(x0 + m) | (bits(x0 + w - 1 - 2 * m) << 16) | (bits(y0 + m) << 32) |
           (bits(y0 + h - 1 - 2 * m) << 48);
}

void _CameraSetScissor(RwCamera* pCamera, unsigned int margin)
{
    // A value of 0 would confine drawing to the single pixel (0, 0), so nothing is sent without a
    // raster.
    if (pCamera == nullptr || RwCameraGetRaster(pCamera) == nullptr)
        return;
    const Gs_tQword ad = {_CameraScissorValue(pCamera, margin), GS_SCISSOR_1};
    Dma_SendAd(&ad, 1);
}

// Only the lowest bit counts. The setting lasts until changed, so each 1 needs a later 0, or later
// drawing would have its alpha forced too.
void _SetFrameBufferAlpha(unsigned char fba)
{
    const Gs_tQword ad = {fba & 1u, GS_FBA_1};
    Dma_SendAd(&ad, 1);
}
