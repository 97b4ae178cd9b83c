/*
 * Manages the lifetime of worlds, their sectors and clumps, along with the pointer arrays that
 * record which objects belong to which. Creation draws storage from the plugin registry of the
 * object's kind, and teardown runs plugin destructors first, then releases contents, then returns
 * the storage. A world owns its sectors but only lists clumps, cameras and lights, whereas a clump
 * destroys its contents and its frame hierarchy. Adding and removing go through shared helpers
 * that are given both the list and the member's back pointer.
 */
#include "platform/rw/RpWorld.h"

#include "platform/rw/RpPS2All.h"

#include <algorithm>
#include <cstring>

#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwPtrArrayWalk.h"

// ---- pointer arrays ---------------------------------------------------------------------

RwBool _rwPtrArrayAppend(RwPtrArray* array, void* item)
{
    // Capacity starts at 8 and doubles when full, so the ninth append grows the array to 16 and
    // the seventeenth to 32. Duplicates are not looked for here.
    if (array->count == array->space)
    {
        const RwInt32 space = array->space == 0 ? 8 : array->space * 2;
        // The result goes to a local first: if the reallocation fails, items, count and space
        // still describe the old block and its contents survive.
        auto* items = static_cast<void**>(
            RwRealloc(array->items, sizeof(void*) * static_cast<size_t>(space)));
        if (items == nullptr)
        {
            _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM,
                            sizeof(void*) * static_cast<size_t>(space));
            return 0;
        }
        array->items = items;
        array->space = space;
    }
    array->items[array->count++] = item;
    return 1;
}

// Removes the first match only and answers 0 when the item is absent. Capacity is kept for later
// appends.
RwBool _rwPtrArrayRemove(RwPtrArray* array, void* item)
{
    for (RwInt32 i = 0; i < array->count; ++i)
    {
        if (array->items[i] == item)
        {
            // Closing the gap keeps insertion order. With 5 items and a match at index 1, the 3
            // pointers after it move down; a match at the end moves nothing.
            std::memmove(&array->items[i], &array->items[i + 1],
                         sizeof(void*) * static_cast<size_t>(array->count - i - 1));
            --array->count;
            return 1;
        }
    }
    return 0;
}

RwBool _rwPtrArrayContains(const RwPtrArray* array, const void* item)
{
    for (RwInt32 i = 0; i < array->count; ++i)
        if (array->items[i] == item)
            return 1;
    return 0;
}

// Frees the pointer storage, not the objects pointed to. The array is left empty with no capacity,
// so it can be appended to again.
void _rwPtrArrayFree(RwPtrArray* array)
{
    RwFree(array->items);
    *array = RwPtrArray{};
}

void** _rwPtrArraySnapshot(const RwPtrArray* array, RwInt32* count)
{
    *count = 0;
    if (array->count == 0)
        return nullptr;
    // A failed allocation looks the same to the caller as an empty array: null with a count of 0,
    // and no error code is set here.
    auto* items = static_cast<void**>(RwMalloc(sizeof(void*) * static_cast<size_t>(array->count)));
    if (items == nullptr)
        return nullptr;
    std::memcpy(items, array->items, sizeof(void*) * static_cast<size_t>(array->count));
    *count = array->count;
    return items;
}

// ---- sectors ----------------------------------------------------------------------------

static RpWorldSector* _SectorCreate(RpWorld* world, const RwBBox* box)
{
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_WORLDSECTOR);
    return _rwPluginRegistryCreateObject<RpWorldSector>(reg,
                                                        [&](RpWorldSector* s)
                                                        {
                                                            // The box is copied, so the sector does not depend
                                                            // on the caller's box afterwards. The tight box
                                                            // starts equal to the full one.
                                                            s->world = world;
                                                            s->boundingBox = *box;
                                                            s->tightBoundingBox = *box;
                                                        });
}

// Plugin destructors run first, while the vertices, triangles and mesh they may look at still
// exist. The sector's own storage goes back to the registry last. The world's sector array is not
// touched, so the caller must deal with the entry.
static void _SectorDestroy(RpWorldSector* s)
{
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_WORLDSECTOR);
    _rwPluginRegistryDeInitObject(reg, s);
    _rxPS2AllFreeInstanceData(s);
    RwFree(s->vertices);
    RwFree(s->normals);
    for (RwTexCoords* t : s->texCoords)
        RwFree(t);
    RwFree(s->preLitLum);
    RwFree(s->triangles);
    _rpMeshHeaderDestroy(s->mesh);
    _rwPluginRegistryFreeObject(reg, s);
}

// ---- worlds -----------------------------------------------------------------------------

static RpWorldSector* _DefaultSectorRender(RpWorldSector* sector)
{
    return sector;
}

// Answers null for a null box or when any step of the construction fails, with everything built so
// far released.
RpWorld* RpWorldCreate(const RwBBox* boundingBox)
{
    if (boundingBox == nullptr)
        return nullptr;
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_WORLD);
    auto* w = static_cast<RpWorld*>(_rwPluginRegistryAllocObject(reg));
    if (w == nullptr)
        return nullptr;
    w->object.type = rpWORLD;
    const RwBBox& b = *boundingBox;
    // Sorts each axis on its own, so any two opposite corners will do: sup.x = 2 and inf.x = 5
    // become sup.x = 5 and inf.x = 2.
    w->boundingBox.sup = {std::max(b.sup.x, b.inf.x), std::max(b.sup.y, b.inf.y),
                          std::max(b.sup.z, b.inf.z)};
    w->boundingBox.inf = {std::min(b.sup.x, b.inf.x), std::min(b.sup.y, b.inf.y),
                          std::min(b.sup.z, b.inf.z)};
    w->renderCallBack = _DefaultSectorRender;
    // The world starts with one sector over its whole box, made before its plugins construct.
    RpWorldSector* s = _SectorCreate(w, &w->boundingBox);
    // The tests run in order: sector made, sector listed, then plugins constructed, so world
    // plugins find the sector already in place.
    if (s != nullptr && _rwPtrArrayAppend(&w->sectors, s) &&
        _rwPluginRegistryInitObject(reg, w) != nullptr)
        return w;
    // The sector is destroyed through its own pointer because the failure may have come before it
    // was listed. Freeing the array afterwards does not follow the stale entry.
    if (s != nullptr)
        _SectorDestroy(s);
    _rwPtrArrayFree(&w->sectors);
    _rwPluginRegistryFreeObject(reg, w);
    return nullptr;
}

RwBool RpWorldDestroy(RpWorld* world)
{
    if (world == nullptr)
        return 0;
    // Each removal is expected to shrink the list, so the loop takes index 0 until none are left.
    // Members are detached before the world goes away, which keeps their world pointers from
    // dangling.
    while (world->clumps.count > 0)
        RpWorldRemoveClump(world, static_cast<RpClump*>(world->clumps.items[0]));
    while (world->cameras.count > 0)
        RpWorldRemoveCamera(world, static_cast<RwCamera*>(world->cameras.items[0]));
    while (world->lights.count > 0)
        RpWorldRemoveLight(world, static_cast<RpLight*>(world->lights.items[0]));
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_WORLD);
    // World plugins are torn down while the sectors and the material list still exist.
    _rwPluginRegistryDeInitObject(reg, world);
    for (RwInt32 i = 0; i < world->sectors.count; ++i)
        _SectorDestroy(static_cast<RpWorldSector*>(world->sectors.items[i]));
    _rwPtrArrayFree(&world->sectors);
    _rwPtrArrayFree(&world->clumps);
    _rwPtrArrayFree(&world->cameras);
    _rwPtrArrayFree(&world->lights);
    _rpMaterialListDeinitialize(&world->matList);
    _rwPluginRegistryFreeObject(reg, world);
    return 1;
}

const RwBBox* RpWorldGetBBox(const RpWorld* world)
{
    return &world->boundingBox;
}

// The camera list and the camera's world pointer are passed together so that the helper can keep
// both sides in step. The clump and light versions differ only in the members they name.
RpWorld* RpWorldAddCamera(RpWorld* world, RwCamera* camera)
{
    return _rwPtrArrayMove(world, &RpWorld::cameras, camera, &RwCamera::world);
}

RpWorld* RpWorldRemoveCamera(RpWorld* world, RwCamera* camera)
{
    return _rwPtrArrayDetach(world, &RpWorld::cameras, camera, &RwCamera::world);
}

RpWorld* RpWorldAddClump(RpWorld* world, RpClump* clump)
{
    return _rwPtrArrayMove(world, &RpWorld::clumps, clump, &RpClump::world);
}

RpWorld* RpWorldRemoveClump(RpWorld* world, RpClump* clump)
{
    return _rwPtrArrayDetach(world, &RpWorld::clumps, clump, &RpClump::world);
}

RpWorld* RpWorldAddLight(RpWorld* world, RpLight* light)
{
    return _rwPtrArrayMove(world, &RpWorld::lights, light, &RpLight::world);
}

RpWorld* RpWorldRemoveLight(RpWorld* world, RpLight* light)
{
    return _rwPtrArrayDetach(world, &RpWorld::lights, light, &RpLight::world);
}

// The world is returned even when the callback ended the walk early, so the result does not tell
// whether all clumps were visited.
RpWorld* RpWorldForAllClumps(RpWorld* world, RpClumpCallBack cb, void* data)
{
    _rwPtrArrayForAll<RpClump>(&world->clumps, cb, data);
    return world;
}

RpWorld* RpWorldForAllLights(RpWorld* world, RpLightCallBack cb, void* data)
{
    _rwPtrArrayForAll<RpLight>(&world->lights, cb, data);
    return world;
}

RpWorld* RpWorldForAllCameras(RpWorld* world, RwCameraCallBack cb, void* data)
{
    _rwPtrArrayForAll<RwCamera>(&world->cameras, cb, data);
    return world;
}

RpWorld* RpWorldForAllWorldSectors(RpWorld* world, RpWorldSectorCallBack cb, void* data)
{
    _rwPtrArrayForAll<RpWorldSector>(&world->sectors, cb, data);
    return world;
}

RwInt32 RpWorldGetNumClumps(const RpWorld* world)
{
    return world->clumps.count;
}

RwInt32 RpWorldGetNumWorldSectors(const RpWorld* world)
{
    return world->sectors.count;
}

RpWorld* RpWorldSectorGetWorld(const RpWorldSector* sector)
{
    return sector->world;
}

// Null restores the default, which accepts every sector, so the stored callback can be called
// without a null test.
RpWorld* RpWorldSetSectorRenderCallBack(RpWorld* world, RpWorldSectorCallBackRender cb)
{
    world->renderCallBack = cb != nullptr ? cb : _DefaultSectorRender;
    return world;
}

RpWorldSectorCallBackRender RpWorldGetSectorRenderCallBack(const RpWorld* world)
{
    return world->renderCallBack;
}

// ---- clumps -----------------------------------------------------------------------------

RpClump* RpClumpCreate()
{
    return _rwPluginRegistryCreateObject<RpClump>(_rwPluginRegistryOf(rwPLUGINKIND_CLUMP),
                                                  [](RpClump* c) { c->object.type = rpCLUMP; });
}

// Order matters here: leave the world, run the plugin destructors while the contents are still
// attached, destroy the contents, and only then the frames they may hang on.
RwBool RpClumpDestroy(RpClump* clump)
{
    if (clump == nullptr)
        return 0;
    if (clump->world != nullptr)
        RpWorldRemoveClump(clump->world, clump);
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_CLUMP);
    _rwPluginRegistryDeInitObject(reg, clump);
    // Atomics and lights leave their clump as they are destroyed; cameras do not point back.
    while (clump->atomics.count > 0)
        RpAtomicDestroy(static_cast<RpAtomic*>(clump->atomics.items[clump->atomics.count - 1]));
    // Working from the end means that each removal has no later pointers to shift. The loop ends
    // only because destroying a light takes it out of this list.
    while (clump->lights.count > 0)
        RpLightDestroy(static_cast<RpLight*>(clump->lights.items[clump->lights.count - 1]));
    while (clump->cameras.count > 0)
    {
        auto* c = static_cast<RwCamera*>(clump->cameras.items[clump->cameras.count - 1]);
        // The entry has to be dropped by hand before the camera is destroyed; otherwise the count
        // would never fall and the loop would meet a dead pointer.
        _rwPtrArrayRemove(&clump->cameras, c);
        RwCameraDestroy(c);
    }
    _rwPtrArrayFree(&clump->atomics);
    _rwPtrArrayFree(&clump->lights);
    _rwPtrArrayFree(&clump->cameras);
    if (clump->object.parent != nullptr)
        RwFrameDestroyHierarchy(static_cast<RwFrame*>(clump->object.parent));
    _rwPluginRegistryFreeObject(reg, clump);
    return 1;
}

// Only stores the pointer: the previous frame is neither destroyed nor detached. Whatever frame is
// set when the clump is destroyed goes with it, including its whole hierarchy.
RpClump* RpClumpSetFrame(RpClump* clump, RwFrame* frame)
{
    clump->object.parent = frame;
    return clump;
}

RwFrame* RpClumpGetFrame(const RpClump* clump)
{
    return static_cast<RwFrame*>(clump->object.parent);
}

RpWorld* RpClumpGetWorld(const RpClump* clump)
{
    return clump->world;
}
