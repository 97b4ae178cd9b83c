/*
 * Registers the stream plugins on the kinds of object they extend and reports whether each one is
 * in place. A fixed table states, per plugin, which kinds need an entry, an always callback or a
 * rights callback. The attach functions first reserve a data block in the registry of each kind
 * and then install the callbacks that work on it. StreamPlugins_IsAttached later compares the
 * table with the registries, so a change to what a plugin attaches has to be made in both places.
 */
#include "src/stream/StreamPlugins.h"

#include <cstdio>

#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpUserData.h"
#include "platform/rw/RpWorld.h"
#include "src/stream/PluginStream.h"
#include "src/stream/StreamAnims.h"
#include "src/stream/StreamExtensions.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamTextures.h"

namespace
{

// Each constant is a bit mask for one kind, so that several kinds can be joined with | and tested
// with & while looping over the registries.
constexpr RwUInt32 kAtomic = StreamPlugins_Kind(rwPLUGINKIND_ATOMIC);
constexpr RwUInt32 kGeometry = StreamPlugins_Kind(rwPLUGINKIND_GEOMETRY);
constexpr RwUInt32 kWorld = StreamPlugins_Kind(rwPLUGINKIND_WORLD);
constexpr RwUInt32 kSector = StreamPlugins_Kind(rwPLUGINKIND_WORLDSECTOR);
constexpr RwUInt32 kFrame = StreamPlugins_Kind(rwPLUGINKIND_FRAME);
constexpr RwUInt32 kCamera = StreamPlugins_Kind(rwPLUGINKIND_CAMERA);
constexpr RwUInt32 kLight = StreamPlugins_Kind(rwPLUGINKIND_LIGHT);
constexpr RwUInt32 kMaterial = StreamPlugins_Kind(rwPLUGINKIND_MATERIAL);
constexpr RwUInt32 kTexture = StreamPlugins_Kind(rwPLUGINKIND_TEXTURE);

// Data blocks of the plugins whose contents are filled by later readers: a pointer to the
// plugin's record.
constexpr RwInt32 kPointerData = 8;

// The mesh cache needs no preparation here; the callback only has to let reading go on.
RwBool _MeshCacheAlways(void*, RwInt32, RwInt32)
{
    return 1;
}

}  // namespace

// The three masks in a row are the kinds with stream data, with an always callback and with a
// rights callback. The mesh cache has no stream data, so its first mask is 0 and only the second
// is filled.
const std::array<Stream_tPluginInfo, STREAM_PLUGIN_COUNT> Stream_aPlugins = {{
    {rwID_RIGHTTORENDER, "right to render", kAtomic | kWorld | kSector, 0, 0},
    {rwID_MESHPLUGIN, "mesh", kGeometry | kSector, 0, 0},
    {rwID_SKYMESHCACHEPLUGIN, "PS2 mesh cache", 0, kAtomic | kSector, 0},
    {rwID_NATIVEDATAPLUGIN, "PS2 native geometry", kGeometry | kSector, 0, 0},
    {rwID_SKYTEXTUREPLUGIN, "PS2 texture", kTexture, 0, 0},
    {rwID_SKINPLUGIN, "skin", kAtomic | kGeometry, kAtomic, kAtomic},
    {rwID_COLLISPLUGIN, "collision", kGeometry | kSector, 0, 0},
    {rwID_HANIMPLUGIN, "hierarchical animation", kFrame, 0, 0},
    {rwID_USERDATAPLUGIN, "user data",
     kGeometry | kSector | kFrame | kCamera | kLight | kMaterial | kTexture, 0, 0},
    {rwID_MATERIALEFFECTSPLUGIN, "material effects", kMaterial | kAtomic | kSector, 0, 0},
    {rwID_DMORPHPLUGIN, "delta morph", kGeometry, kAtomic, 0},
    {rwID_MATPROPPLUGIN, "material properties", kMaterial, 0, 0},
    {rwID_SKINNEDMESHPLUGIN, "skinned mesh", kGeometry, 0, 0},
    {rwID_ZUDTEXTUREPLUGIN, "compressed texture", kTexture, 0, 0},
}};
static_assert(Stream_aPlugins.size() == STREAM_PLUGIN_COUNT);

// Kinds that already have the plugin are passed over, so a second call changes nothing, and the
// size given first stays in force. On failure the kinds registered before it remain. Entries are
// made without constructor, destructor or copy function.
bool StreamPlugins_RegisterData(RwUInt32 pluginID, RwUInt32 kinds, RwInt32 size)
{
    for (RwInt32 k = 0; k < rwPLUGINKIND_COUNT; ++k)
    {
        if (!(kinds & StreamPlugins_Kind(static_cast<RwPluginObjectKind>(k))))
            continue;
        RwPluginRegistry* reg = _rwPluginRegistryOf(static_cast<RwPluginObjectKind>(k));
        if (_rwPluginRegistryFindEntry(reg, pluginID) != nullptr)
            continue;
        // The call answers a number that may be 0 on success; only a negative one is a failure.
        if (_rwPluginRegistryAddPlugin(reg, size, pluginID, nullptr, nullptr, nullptr) < 0)
            return false;
    }
    return true;
}

// Every kind named in any of the three masks must have an entry, and always and rights kinds must
// also have their callback set. For skin this means entries on atomics and geometries, and both
// callbacks on atomics. Stream callbacks themselves are not looked at.
bool StreamPlugins_IsAttached(const Stream_tPluginInfo& info)
{
    const RwUInt32 kinds = info.uStreamKinds | info.uAlwaysKinds | info.uRightsKinds;
    for (RwInt32 k = 0; k < rwPLUGINKIND_COUNT; ++k)
    {
        const auto kind = static_cast<RwPluginObjectKind>(k);
        if (!(kinds & StreamPlugins_Kind(kind)))
            continue;
        const RwPluginRegEntry* e =
            _rwPluginRegistryFindEntry(_rwPluginRegistryOf(kind), info.uPluginID);
        if (e == nullptr)
            return false;
        if ((info.uAlwaysKinds & StreamPlugins_Kind(kind)) && e->alwaysCB == nullptr)
            return false;
        if ((info.uRightsKinds & StreamPlugins_Kind(kind)) && e->rightsCB == nullptr)
            return false;
    }
    return true;
}

// The result points into the constant table, so it stays valid and must not be freed. An unknown
// id gives null.
const Stream_tPluginInfo* StreamPlugins_Find(RwUInt32 pluginID)
{
    for (const Stream_tPluginInfo& p : Stream_aPlugins)
        if (p.uPluginID == pluginID)
            return &p;
    return nullptr;
}

// Text that does not fit is cut to size, with its terminator kept. The buffer is returned so that
// the call can stand inside another expression. Collision gives "plugin 0x0000011D collision:
// attached".
char* StreamPlugins_FormatReport(const Stream_tPluginInfo& info, char* buffer, size_t size)
{
    std::snprintf(buffer, size, "plugin 0x%08X %s: %s", static_cast<unsigned>(info.uPluginID),
                  info.szName, StreamPlugins_IsAttached(info) ? "attached" : "NOT attached");
    return buffer;
}

RwBool RpWorldPluginAttach()
{
    // Mesh and mesh cache reserve 0 bytes: they need an entry to hang callbacks on, but no data in
    // the object. The entries are made before the always callbacks are set on them.
    if (!_rpRightToRenderAttach() ||
        !StreamPlugins_RegisterData(rwID_MESHPLUGIN, kGeometry | kSector, 0) ||
        !StreamPlugins_RegisterData(rwID_NATIVEDATAPLUGIN, kGeometry | kSector, kPointerData) ||
        !StreamPlugins_RegisterData(rwID_SKYMESHCACHEPLUGIN, kAtomic | kSector, 0))
        return 0;
    if (RpAtomicSetStreamAlwaysCallBack(rwID_SKYMESHCACHEPLUGIN, _MeshCacheAlways) < 0 ||
        RpWorldSectorSetStreamAlwaysCallBack(rwID_SKYMESHCACHEPLUGIN, _MeshCacheAlways) < 0)
        return 0;
    // The readers of meshes, native data, the world partition and the console texture
    // extension come with the world plugin.
    return _rpMeshStreamAttach() && _rpNativeDataStreamAttach() && _rpWorldBSPAttach() &&
           _rpSkyTextureStreamAttach();
}

RwBool RpHAnimPluginAttach()
{
    return StreamPlugins_RegisterData(rwID_HANIMPLUGIN, kFrame, sizeof(RpHAnimFrameExtension)) &&
           _rpHAnimStreamAttach();
}

RwBool RpCollisionPluginAttach()
{
    return StreamPlugins_RegisterData(rwID_COLLISPLUGIN, kGeometry | kSector, kPointerData) &&
           _rpCollisionStreamAttach();
}

RwBool RpUserDataPluginAttach()
{
    // This loop does the work of StreamPlugins_RegisterData but passes a destructor, which that
    // helper cannot. The list itself sits in the object's block, not behind a pointer, and the
    // destructor is registered along with it.
    const RwUInt32 kinds = kGeometry | kSector | kFrame | kCamera | kLight | kMaterial | kTexture;
    for (RwInt32 k = 0; k < rwPLUGINKIND_COUNT; ++k)
    {
        const auto kind = static_cast<RwPluginObjectKind>(k);
        RwPluginRegistry* reg = _rwPluginRegistryOf(kind);
        if (!(kinds & StreamPlugins_Kind(kind)) ||
            _rwPluginRegistryFindEntry(reg, rwID_USERDATAPLUGIN) != nullptr)
            continue;
        if (_rwPluginRegistryAddPlugin(reg, sizeof(RpUserDataList), rwID_USERDATAPLUGIN, nullptr,
                                       _rpUserDataDestructor, nullptr) < 0)
            return 0;
    }
    return _rpUserDataStreamAttach();
}

RwBool RpMatFXPluginAttach()
{
    // Two registrations under one id, because the block differs by kind: materials hold a pointer
    // to their effect record, while atomics and sectors hold just 4 bytes.
    return StreamPlugins_RegisterData(rwID_MATERIALEFFECTSPLUGIN, kMaterial, kPointerData) &&
           StreamPlugins_RegisterData(rwID_MATERIALEFFECTSPLUGIN, kAtomic | kSector, 4) &&
           _rpMatFXStreamAttach();
}

RwBool RpDMorphPluginAttach()
{
    // Atomics get an entry as well, although the table gives them no stream data, because it
    // expects an always callback on them.
    if (!StreamPlugins_RegisterData(rwID_DMORPHPLUGIN, kGeometry | kAtomic, kPointerData))
        return 0;
    return _rpDMorphStreamAttach();
}
