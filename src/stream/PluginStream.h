#pragma once
// Plugin data in extension chunks (type 3): each sub-chunk is {plugin id, payload size,
// stamp} and that plugin's payload. Reading dispatches each sub-chunk to the registry entry
// with that id (skipping ids without a read callback) and then runs every always callback;
// writing emits one sub-chunk per entry whose get-size callback answers above 0, in
// registration order. Also the right-to-render extension (plugin id 0x1F).

#include "platform/rw/RwPlugin.h"
#include "src/stream/Stream.h"

constexpr RwUInt32 rwID_RIGHTTORENDER = 0x1F;

// Reads the next extension chunk into object. Fails (null) when there is none, its version is
// outside the accepted range, a sub-chunk does not fit in it, a read callback fails or does
// not consume exactly its payload, a skip fails, or an always callback fails.
[[nodiscard]] RwPluginRegistry* _rwPluginRegistryReadDataChunks(RwPluginRegistry* registry,
                                                                RwStream* stream, void* object);
// Reads the next extension chunk into a new object of kind: the object, or null after
// destroy(object) when the read fails.
template <typename T, typename Destroy>
[[nodiscard]] T* _rwPluginRegistryReadDataChunksOrDestroy(RwPluginObjectKind kind, RwStream* stream,
                                                          T* object, Destroy destroy)
{
    if (_rwPluginRegistryReadDataChunks(_rwPluginRegistryOf(kind), stream, object) != nullptr)
        return object;
    destroy(object);
    return nullptr;
}
// Passes over the next extension chunk, sub-chunk by sub-chunk; no callbacks run.
[[nodiscard]] RwPluginRegistry* _rwPluginRegistrySkipDataChunks(RwPluginRegistry* registry,
                                                                RwStream* stream);
// Payload bytes of the object's extension chunk (without its own header).
RwInt32 _rwPluginRegistryGetSize(const RwPluginRegistry* registry, const void* object);
// Writes the extension chunk. A write callback that writes other than the size its get-size
// callback announced fails the write.
[[nodiscard]] const RwPluginRegistry*
_rwPluginRegistryWriteDataChunks(const RwPluginRegistry* registry, RwStream* stream,
                                 const void* object);
// Makes sure the registry holds data for pluginID of at least size bytes, for a stream reader
// to fill: registers it when missing; an existing entry takes dtor (when given) so that what
// the reader made is freed with the object. False when the registration fails or an existing
// entry is smaller.
[[nodiscard]] bool _rwPluginRegistryEnsureData(RwPluginRegistry* registry, RwUInt32 pluginID,
                                               RwInt32 size, RwPluginObjectDestructor dtor);
// Calls the rights callback of the entry with pluginID; null when there is none or it fails.
RwPluginRegistry* _rwPluginRegistryInvokeRights(RwPluginRegistry* registry, RwUInt32 pluginID,
                                                void* object, RwUInt32 extraData);

// ---- right to render --------------------------------------------------------------------
// The object kinds that carry it.
enum RpRightToRenderKind : RwInt32
{
    rpRIGHTSKIND_ATOMIC,
    rpRIGHTSKIND_WORLD,
    rpRIGHTSKIND_WORLDSECTOR,
    rpRIGHTSKIND_COUNT
};

struct RpRightToRender
{
    RwUInt32 pluginID;   // of the plugin that is to render the object; 0 none
    RwUInt32 extraData;  // handed to that plugin's rights callback
};

// Registers 0x1F (no data, stream callbacks) for atomics, worlds and world sectors.
RwBool _rpRightToRenderAttach();
// The last-seen pair of a kind: cleared by an object reader before it reads the object's
// extension chunk, filled by the 0x1F reader.
void _rpRightToRenderClear(RpRightToRenderKind kind);
RpRightToRender _rpRightToRenderLastSeen(RpRightToRenderKind kind);
// After a successful extension read: when the last-seen plugin id is non-zero, calls that
// plugin's rights callback with the object and the extra data (the answer is ignored).
void _rpRightToRenderApply(RpRightToRenderKind kind, RwPluginRegistry* registry, void* object);
