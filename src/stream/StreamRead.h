#pragma once
// Private helpers of the object readers.

#include <cstring>

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwPlugin.h"
#include "src/stream/Stream.h"

// Records the read error for pluginID and answers false, so a reader can end with
// `return _rwStreamFail(id);` (or `return _rwStreamFail(id), nullptr;`).
inline bool _rwStreamFail(RwUInt32 pluginID)
{
    _rwErrorSetCode(static_cast<RwInt32>(pluginID), E_RW_READ);
    return false;
}

// Offset of plugin id's data in objects of kind; negative while the plugin is not registered.
inline RwInt32 _rwStreamPluginOffset(RwPluginObjectKind kind, RwUInt32 id)
{
    return _rwPluginRegistryGetPluginOffset(_rwPluginRegistryOf(kind), id);
}

// Reads exactly length bytes; a short read records the read error.
[[nodiscard]] inline bool _rwStreamReadExact(RwStream* stream, void* buffer, RwUInt32 length,
                                             RwInt32 pluginID)
{
    if (length == 0)
        return true;
    if (RwStreamRead(stream, buffer, length) != length)
    {
        _rwErrorSetCode(pluginID, E_RW_READ);
        return false;
    }
    return true;
}

// Finds the next struct chunk and reads its payload into a zero-filled record of maxSize
// bytes. A payload above maxSize or a short read fails with the read error (pluginID); a
// missing chunk or one outside the accepted versions fails with the stream's error.
// Answers the payload size and version through the optional out-parameters.
[[nodiscard]] inline bool _rwStreamReadStruct(RwStream* stream, void* record, RwUInt32 maxSize,
                                              RwInt32 pluginID, RwUInt32* lengthOut = nullptr,
                                              RwUInt32* versionOut = nullptr)
{
    std::memset(record, 0, maxSize);
    RwUInt32 length, version;
    if (!RwStreamFindChunk(stream, rwID_STRUCT, &length, &version))
        return false;
    if (length > maxSize)
    {
        _rwErrorSetCode(pluginID, E_RW_READ);
        return false;
    }
    if (!_rwStreamReadExact(stream, record, length, pluginID))
        return false;
    if (lengthOut != nullptr)
        *lengthOut = length;
    if (versionOut != nullptr)
        *versionOut = version;
    return true;
}

[[nodiscard]] inline bool _rwStreamReadU32(RwStream* stream, RwUInt32* value, RwInt32 pluginID)
{
    return _rwStreamReadExact(stream, value, 4, pluginID);
}

// Checks a count read from a file: not negative and count x elementSize bytes still in the
// stream. Records the read error when it fails.
[[nodiscard]] inline bool _rwStreamCheckCount(RwStream* stream, int64_t count, uint64_t elementSize,
                                              RwInt32 pluginID)
{
    if (count < 0 || !_rwStreamCountFits(stream, static_cast<uint64_t>(count), elementSize))
    {
        _rwErrorSetCode(pluginID, E_RW_READ);
        return false;
    }
    return true;
}

// Allocates count elements of T with the kit allocator (zeroed); records out of memory.
template <typename T>
T* _rwStreamAlloc(int64_t count, RwInt32 pluginID)
{
    if (count <= 0)
        return nullptr;
    const size_t bytes = sizeof(T) * static_cast<size_t>(count);
    T* p = static_cast<T*>(RwCalloc(static_cast<size_t>(count), sizeof(T)));
    if (p == nullptr)
        _rwErrorSetCode(pluginID, E_RW_NOMEM, bytes);
    return p;
}

// Texture coordinate sets a geometry or world format word names: the explicit count in bits
// 16-23, else 2 or 1 from the textured flags (the caller checks it against its limit).
inline RwInt32 _rwStreamTexCoordSets(RwUInt32 format)
{
    const RwInt32 n = static_cast<RwInt32>((format >> 16) & 0xFF);
    if (n != 0)
        return n;
    if (format & rpGEOMETRYTEXTURED2)
        return 2;
    return (format & rpGEOMETRYTEXTURED) ? 1 : 0;
}
