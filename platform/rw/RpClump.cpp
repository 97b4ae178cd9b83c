/*
 * Links atomics, lights and cameras to clumps, and manages the life and settings of atomics and
 * lights. Atomics and lights are linked from both ends, the clump's array and their own clump
 * pointer, while a camera is entered in the array alone. Creating, cloning and destroying go
 * through the plugin registry for the object's kind. Destruction therefore has a fixed order:
 * leave the containers, let the plugins go, drop geometry and frame, then free the memory. Atomics
 * share a geometry by holding references to it.
 */
#include <cmath>
#include <cstring>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RxPipeline.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwPtrArrayWalk.h"

// ---- clump contents ---------------------------------------------------------------------

RpClump* RpClumpAddAtomic(RpClump* clump, RpAtomic* atomic)
{
    // The helper is given both ends of the link. RpAtomicDestroy later reads the atomic's clump
    // pointer to find the list it must leave.
    return _rwPtrArrayAttach(clump, &RpClump::atomics, atomic, &RpAtomic::clump);
}

RpClump* RpClumpRemoveAtomic(RpClump* clump, RpAtomic* atomic)
{
    return _rwPtrArrayDetach(clump, &RpClump::atomics, atomic, &RpAtomic::clump);
}

RpClump* RpClumpAddLight(RpClump* clump, RpLight* light)
{
    return _rwPtrArrayAttach(clump, &RpClump::lights, light, &RpLight::clump);
}

RpClump* RpClumpRemoveLight(RpClump* clump, RpLight* light)
{
    return _rwPtrArrayDetach(clump, &RpClump::lights, light, &RpLight::clump);
}

// No back pointer is handed over for a camera, so a repeated add is caught by searching the array.
// Answers null for a null argument, a camera already listed or a failed append.
RpClump* RpClumpAddCamera(RpClump* clump, RwCamera* camera)
{
    if (clump == nullptr || camera == nullptr || _rwPtrArrayContains(&clump->cameras, camera))
        return nullptr;
    return _rwPtrArrayAppend(&clump->cameras, camera) ? clump : nullptr;
}

RpClump* RpClumpRemoveCamera(RpClump* clump, RwCamera* camera)
{
    return clump != nullptr && _rwPtrArrayRemove(&clump->cameras, camera) ? clump : nullptr;
}

RpClump* RpClumpForAllAtomics(RpClump* clump, RpAtomicCallBack cb, void* data)
{
    // The walk's own result is dropped, so the caller gets the clump back whatever the callback
    // answers.
    _rwPtrArrayForAll<RpAtomic>(&clump->atomics, cb, data);
    return clump;
}

RpClump* RpClumpForAllLights(RpClump* clump, RpLightCallBack cb, void* data)
{
    _rwPtrArrayForAll<RpLight>(&clump->lights, cb, data);
    return clump;
}

RpClump* RpClumpForAllCameras(RpClump* clump, RwCameraCallBack cb, void* data)
{
    _rwPtrArrayForAll<RwCamera>(&clump->cameras, cb, data);
    return clump;
}

RwInt32 RpClumpGetNumAtomics(const RpClump* clump)
{
    return clump->atomics.count;
}

RwInt32 RpClumpGetNumLights(const RpClump* clump)
{
    return clump->lights.count;
}

RwInt32 RpClumpGetNumCameras(const RpClump* clump)
{
    return clump->cameras.count;
}

// ---- atomics ----------------------------------------------------------------------------

RpAtomic* RpAtomicCreate()
{
    // The lambda fills in the core fields: a new atomic is open to collision tests and rendering
    // and draws with the default callback. Geometry, frame and clump are left to later calls.
    return _rwPluginRegistryCreateObject<RpAtomic>(_rwPluginRegistryOf(rwPLUGINKIND_ATOMIC),
                                                   [](RpAtomic* a)
                                                   {
                                                       a->object.object.type = rpATOMIC;
                                                       a->object.object.flags =
                                                           rpATOMICCOLLISIONTEST | rpATOMICRENDER;
                                                       a->renderCallBack =
                                                           AtomicDefaultRenderCallBack;
                                                   });
}

RwBool RpAtomicDestroy(RpAtomic* atomic)
{
    if (atomic == nullptr)
        return 0;
    // Leaving the clump comes first, or its array would keep a pointer to freed memory.
    if (atomic->clump != nullptr)
        RpClumpRemoveAtomic(atomic->clump, atomic);
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_ATOMIC);
    // Plugins are torn down while the atomic still has its geometry and frame, so their callbacks
    // can still reach both.
    _rwPluginRegistryDeInitObject(reg, atomic);
    // Gives back the reference that RpAtomicSetGeometry took; other atomics sharing the geometry
    // keep theirs.
    if (atomic->geometry != nullptr)
        RpGeometryDestroy(atomic->geometry);
    _rwObjectHasFrameSetFrame(&atomic->object, nullptr);
    _rwPluginRegistryFreeObject(reg, atomic);
    return 1;
}

// Swaps the geometry together with the reference held on it. Setting the geometry it already has
// changes nothing, not even the bounding sphere, and null drops the geometry but leaves the old
// sphere in place.
RpAtomic* RpAtomicSetGeometry(RpAtomic* atomic, RpGeometry* geometry, RwUInt32 /*flags*/)
{
    if (geometry == atomic->geometry)
        return atomic;
    if (geometry != nullptr)
    {
        RpGeometryAddRef(geometry);
        // The atomic keeps its own copy of the first morph target's sphere, and
        // RpWorldForAllAtomicIntersections looks at that copy first.
        if (geometry->numMorphTargets > 0)
            atomic->boundingSphere = geometry->morphTarget[0].boundingSphere;
    }
    if (atomic->geometry != nullptr)
        RpGeometryDestroy(atomic->geometry);
    atomic->geometry = geometry;
    return atomic;
}

RpGeometry* RpAtomicGetGeometry(const RpAtomic* atomic)
{
    return atomic->geometry;
}

RpAtomic* RpAtomicSetFrame(RpAtomic* atomic, RwFrame* frame)
{
    _rwObjectHasFrameSetFrame(&atomic->object, frame);
    return atomic;
}

RwFrame* RpAtomicGetFrame(const RpAtomic* atomic)
{
    return RwObjectGetFrame(&atomic->object);
}

RpClump* RpAtomicGetClump(const RpAtomic* atomic)
{
    return atomic->clump;
}

RpAtomic* RpAtomicSetFlags(RpAtomic* atomic, RwUInt32 flags)
{
    // Replaces the whole set and keeps only the low eight bits: 0x104 is stored as 0x04.
    atomic->object.object.flags = static_cast<RwUInt8>(flags);
    return atomic;
}

RwUInt32 RpAtomicGetFlags(const RpAtomic* atomic)
{
    return atomic->object.object.flags;
}

const RwSphere* RpAtomicGetBoundingSphere(RpAtomic* atomic)
{
    return &atomic->boundingSphere;
}

// Makes a second atomic that shares the geometry, with a reference of its own. The source's frame
// and clump are not carried over, so the caller has to place the clone.
RpAtomic* RpAtomicClone(RpAtomic* atomic)
{
    RpAtomic* c = RpAtomicCreate();
    if (c == nullptr)
        return nullptr;
    c->object.object.flags = atomic->object.object.flags;
    c->renderFlags = atomic->renderFlags;
    c->pipelinePluginID = atomic->pipelinePluginID;
    c->pipelineData = atomic->pipelineData;
    c->pipeline = atomic->pipeline;
    c->renderCallBack = atomic->renderCallBack;
    RpAtomicSetGeometry(c, atomic->geometry, 0);
    // Must follow RpAtomicSetGeometry, which has just written the morph target's sphere here; the
    // source atomic may hold a different one.
    c->boundingSphere = atomic->boundingSphere;
    // Plugin data is copied last, when the core fields are in place. On failure RpAtomicDestroy
    // also returns the geometry reference taken above.
    if (_rwPluginRegistryCopyObject(_rwPluginRegistryOf(rwPLUGINKIND_ATOMIC), c, atomic) == nullptr)
    {
        RpAtomicDestroy(c);
        return nullptr;
    }
    return c;
}

// ---- lights -----------------------------------------------------------------------------

RpLight* RpLightCreate(RwInt32 type)
{
    if (type != rpLIGHTDIRECTIONAL && type != rpLIGHTAMBIENT && type != rpLIGHTPOINT &&
        type != rpLIGHTSPOT && type != rpLIGHTSPOTSOFT)
        return nullptr;
    return _rwPluginRegistryCreateObject<RpLight>(_rwPluginRegistryOf(rwPLUGINKIND_LIGHT),
                                                  [&](RpLight* l)
                                                  {
                                                      l->object.object.type = rpLIGHT;
                                                      l->object.object.subType =
                                                          static_cast<RwUInt8>(type);
                                                      l->object.object.flags =
                                                          rpLIGHTLIGHTATOMICS | rpLIGHTLIGHTWORLD;
                                                      l->color = {1.0f, 1.0f, 1.0f, 1.0f};
                                                      // The cone is kept as minus its cosine, so -1 means
                                                      // an angle of 0.
                                                      l->minusCosAngle = -1.0f;
                                                  });
}

RwBool RpLightDestroy(RpLight* light)
{
    if (light == nullptr)
        return 0;
    // World and clump both list the light, so it leaves both before its memory goes.
    if (light->world != nullptr)
        RpWorldRemoveLight(light->world, light);
    if (light->clump != nullptr)
        RpClumpRemoveLight(light->clump, light);
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_LIGHT);
    _rwPluginRegistryDeInitObject(reg, light);
    _rwObjectHasFrameSetFrame(&light->object, nullptr);
    _rwPluginRegistryFreeObject(reg, light);
    return 1;
}

// Works out the private flags again from the new colour, overwriting the whole field. The
// comparison is exact and ignores alpha: 0.5, 0.5, 0.5 gives 1, while 0.5, 0.5, 0.6 gives 0.
RpLight* RpLightSetColor(RpLight* light, const RwRGBAReal* color)
{
    light->color = *color;
    // Lights whose three channels agree are flagged as having no chroma.
    light->object.object.privateFlags =
        (color->red == color->green && color->red == color->blue) ? 1 : 0;
    return light;
}

const RwRGBAReal* RpLightGetColor(const RpLight* light)
{
    return &light->color;
}

RpLight* RpLightSetRadius(RpLight* light, RwReal radius)
{
    light->radius = radius;
    return light;
}

RwReal RpLightGetRadius(const RpLight* light)
{
    return light->radius;
}

RpLight* RpLightSetConeAngle(RpLight* light, RwReal angle)
{
    light->minusCosAngle = -std::cos(angle);
    return light;
}

RwReal RpLightGetConeAngle(const RpLight* light)
{
    RwReal c = -light->minusCosAngle;
    // std::acos gives NaN outside -1 to 1, so the cosine is clamped first. An angle of pi/3 is
    // stored as -0.5 and comes back as acos(0.5), about 1.047; -pi/3 has the same cosine and also
    // comes back positive.
    c = c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c);
    return std::acos(c);
}

RpLight* RpLightSetFrame(RpLight* light, RwFrame* frame)
{
    _rwObjectHasFrameSetFrame(&light->object, frame);
    return light;
}

RwFrame* RpLightGetFrame(const RpLight* light)
{
    return RwObjectGetFrame(&light->object);
}

RpLight* RpLightSetFlags(RpLight* light, RwUInt32 flags)
{
    light->object.object.flags = static_cast<RwUInt8>(flags);
    return light;
}

RwUInt32 RpLightGetFlags(const RpLight* light)
{
    return light->object.object.flags;
}

RwInt32 RpLightGetType(const RpLight* light)
{
    return light->object.object.subType;
}

// ---- plugin registration per kind -------------------------------------------------------

RW_KIND_PLUGIN_FUNCS(RpWorld, rwPLUGINKIND_WORLD)
RW_KIND_PLUGIN_FUNCS(RpWorldSector, rwPLUGINKIND_WORLDSECTOR)
RW_KIND_PLUGIN_FUNCS(RpClump, rwPLUGINKIND_CLUMP)
RW_KIND_PLUGIN_FUNCS(RpAtomic, rwPLUGINKIND_ATOMIC)
RW_KIND_PLUGIN_FUNCS(RpLight, rwPLUGINKIND_LIGHT)

RwInt32 RpWorldSectorSetStreamAlwaysCallBack(RwUInt32 pluginID,
                                             RwPluginDataChunkAlwaysCallBack alwaysCB)
{
    // These setters only pick the registry for the object kind; its answer is passed on unchanged.
    return _rwPluginRegistryAddPlgnStrmlwysCB(_rwPluginRegistryOf(rwPLUGINKIND_WORLDSECTOR),
                                              pluginID, alwaysCB);
}

RwInt32 RpAtomicSetStreamAlwaysCallBack(RwUInt32 pluginID, RwPluginDataChunkAlwaysCallBack alwaysCB)
{
    return _rwPluginRegistryAddPlgnStrmlwysCB(_rwPluginRegistryOf(rwPLUGINKIND_ATOMIC), pluginID,
                                              alwaysCB);
}

RwInt32 RpAtomicSetStreamRightsCallBack(RwUInt32 pluginID, RwPluginDataChunkRightsCallBack rightsCB)
{
    return _rwPluginRegistryAddPlgnStrmRightsCB(_rwPluginRegistryOf(rwPLUGINKIND_ATOMIC), pluginID,
                                                rightsCB);
}
