/*
 * Lays out plugin data behind each object kind's own struct and runs the plugin callbacks over an
 * object's life. Registering appends an entry and grows the kind's sizeOfStruct, so it has to
 * happen before objects of that kind exist. An object is then allocated at that size, filled in by
 * its creator, constructed, and in the end deinitialized and freed. The entries form a doubly
 * linked list in registration order, walked forwards to construct and copy and backwards to
 * destroy. The registries are one static table, emptied by the reset at the end.
 */
#include "platform/rw/RwPlugin.h"

#include <cstring>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"

namespace
{

// Must stay a power of two, since _AlignUp builds its mask from it.
constexpr RwInt32 kAlign = 16;

RwInt32 _AlignUp(RwInt32 v)
{
    // Rounds up to the next multiple of 16: 0 stays 0, 1 becomes 16, 16 stays 16, 20 becomes 32.
    return (v + kAlign - 1) & ~(kAlign - 1);
}

// The object sizes before any plugin; plugin data starts at the aligned end.
constexpr RwInt32 kObjectSizes[rwPLUGINKIND_COUNT] = {
    static_cast<RwInt32>(sizeof(RwFrame)),         static_cast<RwInt32>(sizeof(RwCamera)),
    static_cast<RwInt32>(sizeof(RwRaster)),        static_cast<RwInt32>(sizeof(RwTexture)),
    static_cast<RwInt32>(sizeof(RwTexDictionary)), static_cast<RwInt32>(sizeof(RpClump)),
    static_cast<RwInt32>(sizeof(RpAtomic)),        static_cast<RwInt32>(sizeof(RpGeometry)),
    static_cast<RwInt32>(sizeof(RpMaterial)),      static_cast<RwInt32>(sizeof(RpLight)),
    static_cast<RwInt32>(sizeof(RpWorld)),         static_cast<RwInt32>(sizeof(RpWorldSector)),
};

struct Registries
{
    RwPluginRegistry r[rwPLUGINKIND_COUNT];
    Registries()
    {
        Reset();
    }
    // Only overwrites the list pointers, so existing entries must be freed first, as
    // _rwPluginRegistryResetAll does.
    void Reset()
    {
        for (RwInt32 k = 0; k < rwPLUGINKIND_COUNT; ++k)
        {
            RwPluginRegistry& reg = r[k];
            // The object's own size is rounded up too, so the first plugin's offset is already a
            // multiple of 16.
            reg.origSizeOfStruct = _AlignUp(kObjectSizes[k]);
            reg.sizeOfStruct = reg.origSizeOfStruct;
            reg.maxSizeOfStruct = 0;
            reg.staticAlloc = 0;
            reg.firstRegEntry = nullptr;
            reg.lastRegEntry = nullptr;
            reg.liveObjects = 0;
            reg.kind = static_cast<RwPluginObjectKind>(k);
        }
    }
};

Registries _registries;

}  // namespace

RwPluginRegistry* _rwPluginRegistryOf(RwPluginObjectKind kind)
{
    if (kind < 0 || kind >= rwPLUGINKIND_COUNT)
        return nullptr;
    return &_registries.r[kind];
}

RwPluginRegEntry* _rwPluginRegistryFindEntry(const RwPluginRegistry* registry, RwUInt32 pluginID)
{
    // _rwPluginRegistryAddPlugin refuses a duplicate id, so the first match is the only one. The
    // registry must not be null.
    for (RwPluginRegEntry* e = registry->firstRegEntry; e != nullptr; e = e->nextRegEntry)
        if (e->pluginID == pluginID)
            return e;
    return nullptr;
}

RwInt32 _rwPluginRegistryAddPlugin(RwPluginRegistry* registry, RwInt32 size, RwUInt32 pluginID,
                                   RwPluginObjectConstructor constructCB,
                                   RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB)
{
    // Live objects were allocated at the old size, so a new block would lie past their end. A size
    // of 0 is accepted and takes no room.
    if (registry == nullptr || size < 0 || registry->liveObjects != 0 ||
        _rwPluginRegistryFindEntry(registry, pluginID) != nullptr)
        return -1;
    // With sizeOfStruct at 48 and a size of 20, the plugin gets offset 48 and the struct grows to
    // 80, where the next plugin starts.
    const RwInt32 newSize = registry->sizeOfStruct + _AlignUp(size);
    if (registry->maxSizeOfStruct != 0 && newSize > registry->maxSizeOfStruct)
        return -1;
    // Allocated before the registry is touched, so running out of memory leaves the layout as it
    // was.
    auto* e = static_cast<RwPluginRegEntry*>(RwMalloc(sizeof(RwPluginRegEntry)));
    if (e == nullptr)
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM, sizeof(RwPluginRegEntry));
        return -1;
    }
    // Leaves the stream callbacks null until they are registered separately, and nextRegEntry null
    // to end the list.
    std::memset(e, 0, sizeof(*e));
    e->offset = registry->sizeOfStruct;
    e->size = size;
    e->pluginID = pluginID;
    e->constructCB = constructCB;
    e->destructCB = destructCB;
    e->copyCB = copyCB;
    e->parentRegistry = registry;
    // Appending at the tail keeps registration order, which the constructor walk and its reverse
    // depend on.
    e->prevRegEntry = registry->lastRegEntry;
    if (registry->lastRegEntry != nullptr)
        registry->lastRegEntry->nextRegEntry = e;
    else
        registry->firstRegEntry = e;
    registry->lastRegEntry = e;
    registry->sizeOfStruct = newSize;
    return e->offset;
}

RwInt32 _rwPluginRegistryGetPluginOffset(const RwPluginRegistry* registry, RwUInt32 pluginID)
{
    const RwPluginRegEntry* e = _rwPluginRegistryFindEntry(registry, pluginID);
    return e != nullptr ? e->offset : -1;
}

RwInt32 _rwPluginRegistryAddPluginStream(RwPluginRegistry* registry, RwUInt32 pluginID,
                                         RwPluginDataChunkReadCallBack readCB,
                                         RwPluginDataChunkWriteCallBack writeCB,
                                         RwPluginDataChunkGetSizeCallBack getSizeCB)
{
    RwPluginRegEntry* e = _rwPluginRegistryFindEntry(registry, pluginID);
    if (e == nullptr)
        return -1;
    // Replaces callbacks set earlier. The layout does not change, so live objects are no obstacle
    // here.
    e->readCB = readCB;
    e->writeCB = writeCB;
    e->getSizeCB = getSizeCB;
    return e->offset;
}

RwInt32 _rwPluginRegistryAddPlgnStrmlwysCB(RwPluginRegistry* registry, RwUInt32 pluginID,
                                           RwPluginDataChunkAlwaysCallBack alwaysCB)
{
    RwPluginRegEntry* e = _rwPluginRegistryFindEntry(registry, pluginID);
    if (e == nullptr)
        return -1;
    e->alwaysCB = alwaysCB;
    return e->offset;
}

RwInt32 _rwPluginRegistryAddPlgnStrmRightsCB(RwPluginRegistry* registry, RwUInt32 pluginID,
                                             RwPluginDataChunkRightsCallBack rightsCB)
{
    RwPluginRegEntry* e = _rwPluginRegistryFindEntry(registry, pluginID);
    if (e == nullptr)
        return -1;
    e->rightsCB = rightsCB;
    return e->offset;
}

void* _rwPluginRegistryAllocObject(RwPluginRegistry* registry)
{
    const size_t bytes = static_cast<size_t>(registry->sizeOfStruct);
    void* object = RwMalloc(bytes);
    if (object == nullptr)
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM, bytes);
        return nullptr;
    }
    std::memset(object, 0, bytes);
    // Counted before any constructor runs, so a creation that fails later must still go through
    // _rwPluginRegistryFreeObject or registration stays blocked.
    ++registry->liveObjects;
    return object;
}

void _rwPluginRegistryFreeObject(RwPluginRegistry* registry, void* object)
{
    if (object == nullptr)
        return;
    // A reset sets the count to 0 even if objects are still around; the test keeps it from going
    // negative when they are freed. Destructors are not run here, that is
    // _rwPluginRegistryDeInitObject's part.
    if (registry->liveObjects > 0)
        --registry->liveObjects;
    RwFree(object);
}

const RwPluginRegistry* _rwPluginRegistryInitObject(const RwPluginRegistry* registry, void* object)
{
    for (RwPluginRegEntry* e = registry->firstRegEntry; e != nullptr; e = e->nextRegEntry)
    {
        if (e->constructCB != nullptr && e->constructCB(object, e->offset, e->size) == nullptr)
        {
            // Starts at the entry before the failing one, so a constructor that answers null must
            // clean up after itself. If the third of three plugins fails, the second and then the
            // first are destroyed.
            for (RwPluginRegEntry* d = e->prevRegEntry; d != nullptr; d = d->prevRegEntry)
                if (d->destructCB != nullptr)
                    d->destructCB(object, d->offset, d->size);
            return nullptr;
        }
    }
    return registry;
}

const RwPluginRegistry* _rwPluginRegistryDeInitObject(const RwPluginRegistry* registry,
                                                      void* object)
{
    // Destructor results are ignored, so one plugin cannot stop the others from cleaning up. The
    // object's memory stays for the caller to free.
    for (RwPluginRegEntry* e = registry->lastRegEntry; e != nullptr; e = e->prevRegEntry)
        if (e->destructCB != nullptr)
            e->destructCB(object, e->offset, e->size);
    return registry;
}

const RwPluginRegistry* _rwPluginRegistryCopyObject(const RwPluginRegistry* registry, void* dst,
                                                    const void* src)
{
    // A plugin without a copy callback leaves its block in dst as it is. On failure, blocks copied
    // before it stay copied.
    for (RwPluginRegEntry* e = registry->firstRegEntry; e != nullptr; e = e->nextRegEntry)
        if (e->copyCB != nullptr && e->copyCB(dst, src, e->offset, e->size) == nullptr)
            return nullptr;
    return registry;
}

void _rwPluginRegistryResetAll()
{
    for (RwPluginRegistry& reg : _registries.r)
    {
        RwPluginRegEntry* e = reg.firstRegEntry;
        while (e != nullptr)
        {
            // Read before the entry that holds it is freed.
            RwPluginRegEntry* next = e->nextRegEntry;
            RwFree(e);
            e = next;
        }
    }
    // Must follow the frees: it drops the now dangling list pointers and returns sizes and live
    // counts to their defaults.
    _registries.Reset();
}
