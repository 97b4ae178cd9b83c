#pragma once
// Plugin registries: one per object kind. A plugin registers a block of data that every
// object of that kind carries (at a fixed offset from the object's start), with constructor,
// destructor and copy callbacks, and optionally stream callbacks that carry the data in the
// object's extension chunk. The stream side (reading, writing, sizing extension chunks) is in
// the stream layer; this registry only keeps the entries.

#include "platform/rw/RwTypes.h"

struct RwStream;  // the stream layer's record

using RwPluginObjectConstructor = void* (*)(void* object, RwInt32 offset, RwInt32 size);
using RwPluginObjectDestructor = void* (*)(void* object, RwInt32 offset, RwInt32 size);
using RwPluginObjectCopy = void* (*)(void* dstObject, const void* srcObject, RwInt32 offset,
                                     RwInt32 size);
// Must consume exactly `length` bytes of the stream; answers the stream or null.
using RwPluginDataChunkReadCallBack = RwStream* (*)(RwStream* stream, RwInt32 length, void* object,
                                                    RwInt32 offset, RwInt32 size);
using RwPluginDataChunkWriteCallBack = RwStream* (*)(RwStream* stream, RwInt32 length,
                                                     const void* object, RwInt32 offset,
                                                     RwInt32 size);
// Payload bytes this object needs; 0 or less writes nothing.
using RwPluginDataChunkGetSizeCallBack = RwInt32 (*)(const void* object, RwInt32 offset,
                                                     RwInt32 size);
// Run after every extension read; 0 fails the read.
using RwPluginDataChunkAlwaysCallBack = RwBool (*)(void* object, RwInt32 offset, RwInt32 size);
using RwPluginDataChunkRightsCallBack = RwBool (*)(void* object, RwInt32 offset, RwInt32 size,
                                                   RwUInt32 extraData);

struct RwPluginRegistry;

struct RwPluginRegEntry
{
    RwInt32 offset;  // of the plugin's data from the object's start
    RwInt32 size;    // of that data
    RwUInt32 pluginID;
    RwPluginDataChunkReadCallBack readCB;
    RwPluginDataChunkWriteCallBack writeCB;
    RwPluginDataChunkGetSizeCallBack getSizeCB;
    RwPluginDataChunkAlwaysCallBack alwaysCB;
    RwPluginDataChunkRightsCallBack rightsCB;
    RwPluginObjectConstructor constructCB;
    RwPluginObjectDestructor destructCB;
    RwPluginObjectCopy copyCB;
    RwPluginRegEntry* nextRegEntry;
    RwPluginRegEntry* prevRegEntry;
    RwPluginRegistry* parentRegistry;
};

// The object kinds that carry plugin data.
enum RwPluginObjectKind : RwInt32
{
    rwPLUGINKIND_FRAME,
    rwPLUGINKIND_CAMERA,
    rwPLUGINKIND_RASTER,
    rwPLUGINKIND_TEXTURE,
    rwPLUGINKIND_TEXDICTIONARY,
    rwPLUGINKIND_CLUMP,
    rwPLUGINKIND_ATOMIC,
    rwPLUGINKIND_GEOMETRY,
    rwPLUGINKIND_MATERIAL,
    rwPLUGINKIND_LIGHT,
    rwPLUGINKIND_WORLD,
    rwPLUGINKIND_WORLDSECTOR,
    rwPLUGINKIND_COUNT
};

struct RwPluginRegistry
{
    RwInt32 sizeOfStruct;      // object + every plugin's data
    RwInt32 origSizeOfStruct;  // the object alone
    RwInt32 maxSizeOfStruct;   // 0: no limit
    RwInt32 staticAlloc;
    RwPluginRegEntry* firstRegEntry;
    RwPluginRegEntry* lastRegEntry;
    RwInt32 liveObjects;  // plugins can be added only while this is 0
    RwPluginObjectKind kind;
};

RwPluginRegistry* _rwPluginRegistryOf(RwPluginObjectKind kind);

// Adds a plugin's data; answers its offset or -1 (id already registered, objects of the kind
// alive, or out of memory). Data blocks are 16-byte aligned.
RwInt32 _rwPluginRegistryAddPlugin(RwPluginRegistry* registry, RwInt32 size, RwUInt32 pluginID,
                                   RwPluginObjectConstructor constructCB,
                                   RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
// Offset of a registered plugin's data, or -1.
RwInt32 _rwPluginRegistryGetPluginOffset(const RwPluginRegistry* registry, RwUInt32 pluginID);
RwPluginRegEntry* _rwPluginRegistryFindEntry(const RwPluginRegistry* registry, RwUInt32 pluginID);
// Stream callbacks can only be added for a plugin whose data is registered: -1 otherwise.
RwInt32 _rwPluginRegistryAddPluginStream(RwPluginRegistry* registry, RwUInt32 pluginID,
                                         RwPluginDataChunkReadCallBack readCB,
                                         RwPluginDataChunkWriteCallBack writeCB,
                                         RwPluginDataChunkGetSizeCallBack getSizeCB);
RwInt32 _rwPluginRegistryAddPlgnStrmlwysCB(RwPluginRegistry* registry, RwUInt32 pluginID,
                                           RwPluginDataChunkAlwaysCallBack alwaysCB);
RwInt32 _rwPluginRegistryAddPlgnStrmRightsCB(RwPluginRegistry* registry, RwUInt32 pluginID,
                                             RwPluginDataChunkRightsCallBack rightsCB);

// Object lifetime: allocates sizeOfStruct zeroed bytes and counts the object live; the caller
// fills its own fields, then runs the constructors. Freeing reverses both.
void* _rwPluginRegistryAllocObject(RwPluginRegistry* registry);
void _rwPluginRegistryFreeObject(RwPluginRegistry* registry, void* object);
// Runs the constructors in registration order; on a failure runs the destructors of those
// already constructed (in reverse) and answers null.
const RwPluginRegistry* _rwPluginRegistryInitObject(const RwPluginRegistry* registry, void* object);
// Allocates an object, lets setup(object) fill its own fields and runs the constructors: the
// object, or null with nothing left behind when a step fails.
template <typename T, typename Setup>
T* _rwPluginRegistryCreateObject(RwPluginRegistry* registry, Setup setup)
{
    auto* object = static_cast<T*>(_rwPluginRegistryAllocObject(registry));
    if (object == nullptr)
        return nullptr;
    setup(object);
    if (_rwPluginRegistryInitObject(registry, object) == nullptr)
    {
        _rwPluginRegistryFreeObject(registry, object);
        return nullptr;
    }
    return object;
}

// Runs the destructors in reverse registration order.
const RwPluginRegistry* _rwPluginRegistryDeInitObject(const RwPluginRegistry* registry,
                                                      void* object);
const RwPluginRegistry* _rwPluginRegistryCopyObject(const RwPluginRegistry* registry, void* dst,
                                                    const void* src);

// Defines a kind's Prefix##RegisterPlugin, Prefix##GetPluginOffset and
// Prefix##RegisterPluginStream over the kind's registry.
#define RW_KIND_PLUGIN_FUNCS(Prefix, Kind)                                                         \
    RwInt32 Prefix##RegisterPlugin(RwInt32 size, RwUInt32 pluginID, RwPluginObjectConstructor c,   \
                                   RwPluginObjectDestructor d, RwPluginObjectCopy cp)              \
    {                                                                                              \
        return _rwPluginRegistryAddPlugin(_rwPluginRegistryOf(Kind), size, pluginID, c, d, cp);    \
    }                                                                                              \
    RwInt32 Prefix##GetPluginOffset(RwUInt32 pluginID)                                             \
    {                                                                                              \
        return _rwPluginRegistryGetPluginOffset(_rwPluginRegistryOf(Kind), pluginID);              \
    }                                                                                              \
    RwInt32 Prefix##RegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack r,       \
                                         RwPluginDataChunkWriteCallBack w,                         \
                                         RwPluginDataChunkGetSizeCallBack s)                       \
    {                                                                                              \
        return _rwPluginRegistryAddPluginStream(_rwPluginRegistryOf(Kind), pluginID, r, w, s);     \
    }

// Drops every entry of every registry (engine term).
void _rwPluginRegistryResetAll();

// Byte address of plugin data inside an object.
template <typename T>
inline T* RwPluginData(void* object, RwInt32 offset)
{
    return reinterpret_cast<T*>(static_cast<RwUInt8*>(object) + offset);
}
template <typename T>
inline const T* RwPluginData(const void* object, RwInt32 offset)
{
    return reinterpret_cast<const T*>(static_cast<const RwUInt8*>(object) + offset);
}
