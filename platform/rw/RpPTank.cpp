/*
 * Keeps a pool of particles in a record hung off an atomic's plugin slot, and turns the active
 * ones into screen-space quads when that atomic is rendered. RpPTankPluginAttach has to succeed
 * first, because the record is found through the plugin offset. Creation allocates the arrays and
 * installs the render callback; callers then lock an array, fill it and set the active count.
 * Rendering projects the particles on the CPU and submits them as one triangle list, built in a
 * vertex buffer that all tanks share. The record is freed by the plugin destructor when the atomic
 * goes.
 */
#include "platform/rw/RpPTank.h"

#include <algorithm>
#include <vector>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RxPipeline.h"

namespace
{

// A flag added here also needs an array in PTank, a case in RpPTankAtomicLock and a constant for
// tanks that do not carry it.
constexpr RwUInt32 kKnownData =
    rpPTANKDFLAGPOSITION | rpPTANKDFLAGCOLOR | rpPTANKDFLAGSIZE | rpPTANKDFLAGVTX2TEXCOORDS;

// Allocated with RwCalloc, so whatever creation does not set starts as zero: no active particles,
// nothing locked, vertex alpha off.
struct PTank
{
    RwInt32 maxParticles;
    // Kept within 0 .. maxParticles by its setter; the render loop indexes the arrays on the
    // strength of that.
    RwInt32 active;
    // Always contains the position flag, since creation adds it.
    RwUInt32 dataFlags;
    // Bookkeeping only: rendering and further locks do not consult it.
    RwUInt32 locked;
    RwV3d* positions;
    RwRGBA* colours;   // null unless carried
    RwV2d* sizes;      // null unless carried
    // Particle i owns entries 2 * i (top-left) and 2 * i + 1 (bottom-right).
    RwTexCoords* uvs;  // two per particle, null unless carried
    RwV2d constantSize;
    RwRGBA constantColour;
    RwTexCoords constantUv[2];
    RwBool vertexAlpha;
    RpMaterial* material;
};

// The atomic's plugin data: its tank, or null for an ordinary atomic.
PTank** _Slot(const RpAtomic* atomic)
{
    const RwInt32 offset = RpAtomicGetPluginOffset(rwID_PTANKPLUGIN);
    if (atomic == nullptr || offset < 0)
        return nullptr;
    return RwPluginData<PTank*>(const_cast<RpAtomic*>(atomic), offset);
}

// Null when the plugin is not attached, the atomic is null or it is an ordinary atomic; the
// accessors below turn that into 0, null or no effect.
PTank* _Tank(const RpAtomic* atomic)
{
    PTank** slot = _Slot(atomic);
    return slot != nullptr ? *slot : nullptr;
}

// Also used on a half-built tank when creation fails, so any member may still be null.
void _Free(PTank* tank)
{
    if (tank == nullptr)
        return;
    RwFree(tank->positions);
    RwFree(tank->colours);
    RwFree(tank->sizes);
    RwFree(tank->uvs);
    if (tank->material != nullptr)
        RpMaterialDestroy(tank->material);
    RwFree(tank);
}

// Runs for every atomic that has the plugin slot, tank or not, hence the null test in _Free.
void* _Destruct(void* object, RwInt32 offset, RwInt32)
{
    PTank** slot = RwPluginData<PTank*>(object, offset);
    _Free(*slot);
    *slot = nullptr;
    return object;
}

RpAtomic* _RenderCallBack(RpAtomic* atomic)
{
    _rpPTankRender(atomic);
    return atomic;
}

// Rescales alpha from 0 .. 128 to 0 .. 255, rounding to nearest: 64 gives (16320 + 64) / 128 =
// 128, and 128 gives 255. Inputs above 128 would pass 255, so the result is capped before the
// narrowing cast.
RwUInt8 _Alpha255(RwUInt8 a)
{
    return static_cast<RwUInt8>(std::min(255, (a * 255 + 64) / 128));
}

// The quads of one render, kept between renders so drawing allocates only when the pool grows.
std::vector<RwIm2DVertex> _quads;

}  // namespace

// Calling it again is harmless: a non-negative offset means the slot exists, and it is not
// registered twice.
RwBool RpPTankPluginAttach()
{
    if (RpAtomicGetPluginOffset(rwID_PTANKPLUGIN) >= 0)
        return 1;
    return RpAtomicRegisterPlugin(sizeof(PTank*), rwID_PTANKPLUGIN, nullptr, _Destruct, nullptr) >=
           0;
}

// The unnamed third parameter has no effect. The atomic gets its tank only after every allocation
// has succeeded, so a caller never sees a partly built one.
RpAtomic* RpPTankAtomicCreate(RwInt32 maxParticles, RwUInt32 dataFlags, RwUInt32)
{
    if (maxParticles <= 0 || (dataFlags & ~kKnownData) != 0 ||
        RpAtomicGetPluginOffset(rwID_PTANKPLUGIN) < 0)
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_PTANKPLUGIN), E_RW_INVALIDPARAM);
        return nullptr;
    }
    dataFlags |= rpPTANKDFLAGPOSITION;
    auto* tank = static_cast<PTank*>(RwCalloc(1, sizeof(PTank)));
    if (tank == nullptr)
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_PTANKPLUGIN), E_RW_NOMEM, sizeof(PTank));
        return nullptr;
    }
    const auto n = static_cast<size_t>(maxParticles);
    tank->maxParticles = maxParticles;
    tank->dataFlags = dataFlags;
    tank->positions = static_cast<RwV3d*>(RwCalloc(n, sizeof(RwV3d)));
    if (dataFlags & rpPTANKDFLAGCOLOR)
        tank->colours = static_cast<RwRGBA*>(RwCalloc(n, sizeof(RwRGBA)));
    if (dataFlags & rpPTANKDFLAGSIZE)
        tank->sizes = static_cast<RwV2d*>(RwCalloc(n, sizeof(RwV2d)));
    if (dataFlags & rpPTANKDFLAGVTX2TEXCOORDS)
        tank->uvs = static_cast<RwTexCoords*>(RwCalloc(2 * n, sizeof(RwTexCoords)));
    tank->constantSize = {1.0f, 1.0f};
    // Alpha 128 is full opacity on this scale; _Alpha255 turns it into 255.
    tank->constantColour = {255, 255, 255, 128};
    tank->constantUv[0] = {0.0f, 0.0f};
    tank->constantUv[1] = {1.0f, 1.0f};
    tank->material = RpMaterialCreate();
    RpAtomic* atomic = RpAtomicCreate();
    // A null array counts as a failure only when its flag asked for it; otherwise null is the sign
    // to use the constant.
    const bool bArrays = tank->positions != nullptr &&
                         ((dataFlags & rpPTANKDFLAGCOLOR) == 0 || tank->colours != nullptr) &&
                         ((dataFlags & rpPTANKDFLAGSIZE) == 0 || tank->sizes != nullptr) &&
                         ((dataFlags & rpPTANKDFLAGVTX2TEXCOORDS) == 0 || tank->uvs != nullptr);
    if (!bArrays || tank->material == nullptr || atomic == nullptr)
    {
        // The slot has not received this tank yet, so destroying the atomic next cannot free it a
        // second time.
        _Free(tank);
        RpAtomicDestroy(atomic);
        _rwErrorSetCode(static_cast<RwInt32>(rwID_PTANKPLUGIN), E_RW_NOMEM, n * sizeof(RwV3d));
        return nullptr;
    }
    *_Slot(atomic) = tank;
    // Replaces the atomic's render callback, so rendering it draws the particles instead of a
    // geometry.
    RpAtomicSetRenderCallBack(atomic, _RenderCallBack);
    return atomic;
}

RwBool RpPTankAtomicDestroy(RpAtomic* atomic)
{
    return RpAtomicDestroy(atomic);
}

RwBool RpAtomicIsPTank(const RpAtomic* atomic)
{
    return _Tank(atomic) != nullptr;
}

// Hands out a pointer straight into the tank's own array, so writes take effect at the next render
// without a copy back. Several arrays can be held at once through separate calls; their flags add
// up in locked.
RpAtomic* RpPTankAtomicLock(RpAtomic* atomic, RpPTankLockStruct* dst, RwUInt32 dataFlag,
                            RwUInt32 lockFlags)
{
    PTank* tank = _Tank(atomic);
    if (tank == nullptr || dst == nullptr || (tank->dataFlags & dataFlag) == 0 ||
        (lockFlags & (rpPTANKLOCKWRITE | rpPTANKLOCKREAD)) == 0)
        return nullptr;
    // Matches the whole value, not single bits: position and colour combined pass the test above
    // but end in the default case, with dst untouched and nothing marked as locked.
    switch (dataFlag)
    {
    case rpPTANKDFLAGPOSITION:
        *dst = {reinterpret_cast<RwUInt8*>(tank->positions), sizeof(RwV3d)};
        break;
    case rpPTANKDFLAGCOLOR:
        *dst = {reinterpret_cast<RwUInt8*>(tank->colours), sizeof(RwRGBA)};
        break;
    case rpPTANKDFLAGSIZE: *dst = {reinterpret_cast<RwUInt8*>(tank->sizes), sizeof(RwV2d)}; break;
    case rpPTANKDFLAGVTX2TEXCOORDS:
        *dst = {reinterpret_cast<RwUInt8*>(tank->uvs), 2 * sizeof(RwTexCoords)};
        break;
    default: return nullptr;  // one array at a time
    }
    tank->locked |= dataFlag;
    return atomic;
}

RpAtomic* RpPTankAtomicUnlock(RpAtomic* atomic)
{
    PTank* tank = _Tank(atomic);
    if (tank == nullptr)
        return nullptr;
    tank->locked = 0;
    return atomic;
}

RwUInt32 RpPTankAtomicGetLockedData(const RpAtomic* atomic)
{
    const PTank* tank = _Tank(atomic);
    return tank != nullptr ? tank->locked : 0;
}

RwUInt32 RpPTankAtomicGetDataFlags(const RpAtomic* atomic)
{
    const PTank* tank = _Tank(atomic);
    return tank != nullptr ? tank->dataFlags : 0;
}

RwInt32 RpPTankAtomicGetMaximumParticlesCount(const RpAtomic* atomic)
{
    const PTank* tank = _Tank(atomic);
    return tank != nullptr ? tank->maxParticles : 0;
}

// With a maximum of 100, a count of 150 becomes 100 and -5 becomes 0.
void RpPTankAtomicSetActiveParticlesCount(RpAtomic* atomic, RwInt32 count)
{
    if (PTank* tank = _Tank(atomic))
        tank->active = std::clamp(count, 0, tank->maxParticles);
}

RwInt32 RpPTankAtomicGetActiveParticlesCount(const RpAtomic* atomic)
{
    const PTank* tank = _Tank(atomic);
    return tank != nullptr ? tank->active : 0;
}

RpMaterial* RpPTankAtomicGetMaterial(const RpAtomic* atomic)
{
    const PTank* tank = _Tank(atomic);
    return tank != nullptr ? tank->material : nullptr;
}

void RpPTankAtomicSetTexture(RpAtomic* atomic, RwTexture* texture)
{
    if (RpMaterial* material = RpPTankAtomicGetMaterial(atomic))
        RpMaterialSetTexture(material, texture);
}

RwTexture* RpPTankAtomicGetTexture(const RpAtomic* atomic)
{
    const RpMaterial* material = RpPTankAtomicGetMaterial(atomic);
    return material != nullptr ? material->texture : nullptr;
}

void RpPTankAtomicSetConstantSize(RpAtomic* atomic, const RwV2d* size)
{
    PTank* tank = _Tank(atomic);
    if (tank != nullptr && size != nullptr)
        tank->constantSize = *size;
}

// The pointer leads into the tank itself: it shows later changes and is valid only as long as the
// atomic lives.
const RwV2d* RpPTankAtomicGetConstantSize(const RpAtomic* atomic)
{
    const PTank* tank = _Tank(atomic);
    return tank != nullptr ? &tank->constantSize : nullptr;
}

void RpPTankAtomicSetConstantColor(RpAtomic* atomic, const RwRGBA* color)
{
    PTank* tank = _Tank(atomic);
    if (tank != nullptr && color != nullptr)
        tank->constantColour = *color;
}

const RwRGBA* RpPTankAtomicGetConstantColor(const RpAtomic* atomic)
{
    const PTank* tank = _Tank(atomic);
    return tank != nullptr ? &tank->constantColour : nullptr;
}

// Reads two consecutive entries, so uv must point to an array of at least two.
void RpPTankAtomicSetConstantVtx2TexCoords(RpAtomic* atomic, const RwTexCoords* uv)
{
    PTank* tank = _Tank(atomic);
    if (tank != nullptr && uv != nullptr)
    {
        tank->constantUv[0] = uv[0];
        tank->constantUv[1] = uv[1];
    }
}

const RwTexCoords* RpPTankAtomicGetConstantVtx2TexCoords(const RpAtomic* atomic)
{
    const PTank* tank = _Tank(atomic);
    return tank != nullptr ? tank->constantUv : nullptr;
}

void RpPTankAtomicSetVertexAlpha(RpAtomic* atomic, RwBool vtxAlphaState)
{
    if (PTank* tank = _Tank(atomic))
        tank->vertexAlpha = vtxAlphaState != 0;
}

RwBool RpPTankAtomicGetVertexAlpha(const RpAtomic* atomic)
{
    const PTank* tank = _Tank(atomic);
    return tank != nullptr ? tank->vertexAlpha : 0;
}

// Projects each active particle's centre, builds a quad around it in camera space and draws all
// quads in one call. Render states are touched only if at least one quad survives the tests.
RwInt32 _rpPTankRender(RpAtomic* atomic)
{
    const PTank* tank = _Tank(atomic);
    RwCamera* camera = RwCameraGetCurrentCamera();
    // The projection below divides by depth, which holds for a perspective camera only.
    if (tank == nullptr || tank->active <= 0 || camera == nullptr ||
        camera->frameBuffer == nullptr || camera->projectionType != rwPERSPECTIVE)
        return 0;
    // An atomic or camera without a frame is treated as standing at the origin, unrotated.
    RwMatrix ltm;
    if (RwFrame* frame = RpAtomicGetFrame(atomic))
        ltm = *RwFrameGetLTM(frame);
    else
        RwMatrixSetIdentity(&ltm);
    RwMatrix camLtm;
    if (RwFrame* camFrame = RwCameraGetFrame(camera))
        camLtm = *RwFrameGetLTM(camFrame);
    else
        RwMatrixSetIdentity(&camLtm);
    const RwReal width = RwReal(camera->frameBuffer->width);
    const RwReal height = RwReal(camera->frameBuffer->height);
    const RwReal nearZ = camera->nearPlane, farZ = camera->farPlane;

    // clear() keeps the capacity, which is what lets later renders reuse the memory.
    _quads.clear();
    RwInt32 drawn = 0;
    for (RwInt32 i = 0; i < tank->active; ++i)
    {
        const RwV2d size = tank->sizes != nullptr ? tank->sizes[i] : tank->constantSize;
        // Written as a negated comparison so that a NaN size is skipped along with zero and
        // negative ones.
        if (!(size.x > 0.0f) || !(size.y > 0.0f))
            continue;
        RwV3d world, d;
        // Only the centre goes through the atomic's matrix. Its rotation and scale therefore move
        // the particles about but never turn or resize the quads.
        RwV3dTransformPoints(&world, &tank->positions[i], 1, &ltm);
        RwV3dSub(&d, &world, &camLtm.pos);
        // Camera space; the quad faces the camera, so all its corners share the centre's depth.
        const RwReal cx = RwV3dDotProduct(&d, &camLtm.right);
        const RwReal cy = RwV3dDotProduct(&d, &camLtm.up);
        const RwReal cz = RwV3dDotProduct(&d, &camLtm.at);
        // Drops the whole quad when its centre lies outside the near and far planes, NaN included.
        // There is no test against the sides of the view here.
        if (!(cz >= nearZ) || !(cz <= farZ))
            continue;
        const RwRGBA c = tank->colours != nullptr ? tank->colours[i] : tank->constantColour;
        // With vertex alpha off, the particle's alpha is ignored and the quad is written as
        // opaque.
        const RwUInt8 a = tank->vertexAlpha ? _Alpha255(c.alpha) : 255;
        // Packed as alpha, red, green, blue from the top byte down: opaque 255, 128, 0 gives
        // 0xFFFF8000.
        const RwUInt32 argb = (RwUInt32{a} << 24) | (RwUInt32{c.red} << 16) |
                              (RwUInt32{c.green} << 8) | RwUInt32{c.blue};
        const RwTexCoords* uv = tank->uvs != nullptr ? &tank->uvs[2 * i] : tank->constantUv;
        const RwReal rz = 1.0f / cz;
        // Perspective depth, 0 at the near plane and 1 at the far plane, not linear between: with
        // planes 1 and 100, a depth of 2 already gives 100 / 198, about 0.51. The clamp removes
        // rounding overshoot.
        const RwReal z = std::clamp(farZ * (cz - nearZ) / (cz * (farZ - nearZ)), 0.0f, 1.0f);
        // The camera's right vector points to the left of the picture.
        auto corner = [&](RwReal sx, RwReal sy, RwReal u, RwReal v)
        {
            RwIm2DVertex out{};
            // Half the size goes to each side of the centre. On a 640 wide buffer with
            // viewWindow.x 0.5, a centred particle of width 1 at depth 10 has its sx = 1 edge at
            // 320 * (1 - 0.1) = 288 and the other at 352.
            out.x = width * 0.5f * (1.0f - (cx + sx * size.x * 0.5f) * rz / camera->viewWindow.x);
            out.y = height * 0.5f * (1.0f - (cy + sy * size.y * 0.5f) * rz / camera->viewWindow.y);
            out.z = z;
            out.rhw = rz;
            out.emissiveColor = argb;
            out.u = u;
            out.v = v;
            return out;
        };
        // Left corners take sx = +1 because of the mirrored right vector; sy = +1 is the top, as
        // screen y grows downwards.
        const RwIm2DVertex topLeft = corner(1.0f, 1.0f, uv[0].u, uv[0].v);
        const RwIm2DVertex topRight = corner(-1.0f, 1.0f, uv[1].u, uv[0].v);
        const RwIm2DVertex bottomLeft = corner(1.0f, -1.0f, uv[0].u, uv[1].v);
        const RwIm2DVertex bottomRight = corner(-1.0f, -1.0f, uv[1].u, uv[1].v);
        // Two triangles sharing the diagonal from top-left to bottom-right, both wound clockwise
        // on screen.
        _quads.insert(_quads.end(),
                      {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
        ++drawn;
    }
    if (_quads.empty())
        return 0;

    // These three states are saved because the tank overrides them; the others stay as the caller
    // set them.
    void* savedRaster = nullptr;
    void* savedAlpha = nullptr;
    void* savedFilter = nullptr;
    RwRenderStateGet(rwRENDERSTATETEXTURERASTER, &savedRaster);
    RwRenderStateGet(rwRENDERSTATEVERTEXALPHAENABLE, &savedAlpha);
    RwRenderStateGet(rwRENDERSTATETEXTUREFILTER, &savedFilter);
    // A tank without texture sets a null raster, so a raster left by an earlier draw is not picked
    // up.
    const RwTexture* texture = tank->material->texture;
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, texture != nullptr ? texture->raster : nullptr);
    // A texture without a filter mode of its own keeps the filter that is current.
    if (texture != nullptr && RwTextureGetFilterMode(texture) != rwFILTERNAFILTERMODE)
        RwRenderStateSet(rwRENDERSTATETEXTUREFILTER,
                         reinterpret_cast<void*>(uintptr_t(RwTextureGetFilterMode(texture))));
    RwRenderStateSet(rwRENDERSTATEVERTEXALPHAENABLE,
                     reinterpret_cast<void*>(uintptr_t(tank->vertexAlpha != 0)));
    RwIm2DRenderPrimitive(rwPRIMTYPETRILIST, _quads.data(), RwInt32(_quads.size()));
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, savedRaster);
    RwRenderStateSet(rwRENDERSTATEVERTEXALPHAENABLE, savedAlpha);
    RwRenderStateSet(rwRENDERSTATETEXTUREFILTER, savedFilter);
    return drawn;
}
