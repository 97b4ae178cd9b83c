/*
 * Reads, skips, measures and writes the extension chunk that carries an object's plugin data, one
 * sub-chunk per plugin, through the callbacks in a plugin registry. Reading fences each callback
 * with a stream limit and checks that it used up exactly its payload; writing asks for the sizes
 * first, because headers go before data, and checks each callback against its size. The second
 * half uses this machinery to store the render pipeline of atomics, worlds and sectors. Its reader
 * leaves the result in one shared record per kind, so a caller clears the record, reads the
 * extension and then applies it to the object.
 */
#include "src/stream/PluginStream.h"

#include "platform/rw/RpWorld.h"

#include <algorithm>
#include <vector>

namespace
{

// Holds only the latest read of each kind, so it must be applied before another object of that
// kind is read. A plugin id of 0 means that nothing was seen.
RpRightToRender _lastSeen[rpRIGHTSKIND_COUNT] = {};

// An entry writes only with both a size and a write callback, so the size and the write
// always agree on which sub-chunks exist.
bool _Writes(const RwPluginRegEntry* e)
{
    return e->getSizeCB != nullptr && e->writeCB != nullptr;
}

// Restores the stream's limit depth on every way out of a read.
struct LimitGuard
{
    RwStream* stream;
    RwInt32 depth;
    explicit LimitGuard(RwStream* s) : stream(s), depth(s->numLimits) {}
    ~LimitGuard()
    {
        stream->numLimits = depth;
    }
};

// Reads the header of an extension's next sub-chunk and takes header and payload off the
// extension's remaining bytes; a header that does not fit in them is a read error.
bool _NextSubChunk(RwStream* stream, RwUInt32& remaining, RwUInt32* id, RwUInt32& size)
{
    // The first test must come first: the values are unsigned, and the subtraction in the last
    // test would wrap for fewer bytes than a header. With a header plus 8 bytes left, a size of 8
    // passes and 9 is refused.
    if (remaining < rwCHUNKHEADERSIZE ||
        !_rwStreamReadChunkHeader(stream, id, &size, nullptr, nullptr) ||
        size > remaining - rwCHUNKHEADERSIZE)
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_READ);
        return false;
    }
    remaining -= rwCHUNKHEADERSIZE + size;
    return true;
}

}  // namespace

// On failure the object may already hold the data of the plugins read so far; the null result only
// reports that the read stopped.
RwPluginRegistry* _rwPluginRegistryReadDataChunks(RwPluginRegistry* registry, RwStream* stream,
                                                  void* object)
{
    LimitGuard guard(stream);
    RwUInt32 length, version;
    if (!RwStreamFindChunk(stream, rwID_EXTENSION, &length, &version))
        return nullptr;
    if (!_rwStreamVersionAccepted(version))
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_BADVERSION);
        return nullptr;
    }
    // Keeps all the reads below within the extension, whatever sizes its sub-chunks claim.
    if (!_rwStreamPushLimit(stream, length))
        return nullptr;
    RwUInt32 remaining = length;
    std::vector<RwUInt32> seen;
    while (remaining != 0)
    {
        RwUInt32 id, size;
        if (!_NextSubChunk(stream, remaining, &id, size))
            return nullptr;
        // A plugin's data comes once per object: a second chunk of one id would be read over the
        // first, and whatever the first made (rasters, tables) would be lost.
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
        {
            _rwErrorSetCode(static_cast<RwInt32>(id), E_RW_READ);
            return nullptr;
        }
        seen.push_back(id);
        const RwPluginRegEntry* e = _rwPluginRegistryFindEntry(registry, id);
        // Data of a plugin that is not registered, or has no read callback, is skipped and does
        // not fail the read.
        if (e != nullptr && e->readCB != nullptr)
        {
            const uint64_t start = _rwStreamTell(stream);
            if (!_rwStreamPushLimit(stream, size))
                return nullptr;
            // Taken after the push, so restoring it drops limits the callback left behind and the
            // pop then removes exactly the one pushed here.
            const RwInt32 depth = stream->numLimits;
            RwStream* ok =
                e->readCB(stream, static_cast<RwInt32>(size), object, e->offset, e->size);
            stream->numLimits = depth;
            _rwStreamPopLimit(stream);
            if (ok == nullptr)
                return nullptr;
            // If a callback took 8 bytes of a 12-byte payload, the next header would be read from
            // the middle of this one's data.
            if (_rwStreamTell(stream) - start != size)
            {
                // The callback left the stream off the end of its payload.
                _rwErrorSetCode(static_cast<RwInt32>(id), E_RW_READ);
                return nullptr;
            }
        }
        else if (RwStreamSkip(stream, size) == nullptr)
        {
            return nullptr;
        }
    }
    // These callbacks run once all sub-chunks are in, and also for plugins that had no data in the
    // stream.
    for (const RwPluginRegEntry* e = registry->firstRegEntry; e != nullptr; e = e->nextRegEntry)
        if (e->alwaysCB != nullptr && !e->alwaysCB(object, e->offset, e->size))
            return nullptr;
    return registry;
}

// Steps over the extension one sub-chunk at a time without calling any plugin, so a sub-chunk that
// overruns the extension is still an error. Unlike the reading function, it does not check the
// version.
RwPluginRegistry* _rwPluginRegistrySkipDataChunks(RwPluginRegistry* registry, RwStream* stream)
{
    LimitGuard guard(stream);
    RwUInt32 length;
    if (!RwStreamFindChunk(stream, rwID_EXTENSION, &length, nullptr) ||
        !_rwStreamPushLimit(stream, length))
        return nullptr;
    RwUInt32 remaining = length;
    while (remaining != 0)
    {
        RwUInt32 size;
        if (!_NextSubChunk(stream, remaining, nullptr, size) ||
            RwStreamSkip(stream, size) == nullptr)
            return nullptr;
    }
    return registry;
}

// Makes sure that the plugin has an entry with at least the given size, adding one if there is
// none.
bool _rwPluginRegistryEnsureData(RwPluginRegistry* registry, RwUInt32 pluginID, RwInt32 size,
                                 RwPluginObjectDestructor dtor)
{
    RwPluginRegEntry* e = _rwPluginRegistryFindEntry(registry, pluginID);
    if (e == nullptr)
        return _rwPluginRegistryAddPlugin(registry, size, pluginID, nullptr, dtor, nullptr) >= 0;
    // An existing entry is not enlarged; one that is too small makes the call fail.
    if (e->size < size)
        return false;
    // A null destructor leaves the one already registered in place.
    if (dtor != nullptr)
        e->destructCB = dtor;
    return true;
}

// Gives the extension's payload without its own header. Plugins whose size is 0 or less add
// nothing, not even a sub-chunk header.
RwInt32 _rwPluginRegistryGetSize(const RwPluginRegistry* registry, const void* object)
{
    RwInt32 total = 0;
    for (const RwPluginRegEntry* e = registry->firstRegEntry; e != nullptr; e = e->nextRegEntry)
    {
        if (!_Writes(e))
            continue;
        const RwInt32 size = e->getSizeCB(object, e->offset, e->size);
        if (size > 0)
            total += size + static_cast<RwInt32>(rwCHUNKHEADERSIZE);
    }
    return total;
}

const RwPluginRegistry* _rwPluginRegistryWriteDataChunks(const RwPluginRegistry* registry,
                                                         RwStream* stream, const void* object)
{
    // The total goes into the header before any data, so the loop below must choose the same
    // entries and get the same sizes as _rwPluginRegistryGetSize did.
    const RwInt32 total = _rwPluginRegistryGetSize(registry, object);
    if (RwStreamWriteChunkHeader(stream, rwID_EXTENSION, total) == nullptr)
        return nullptr;
    for (const RwPluginRegEntry* e = registry->firstRegEntry; e != nullptr; e = e->nextRegEntry)
    {
        if (!_Writes(e))
            continue;
        const RwInt32 size = e->getSizeCB(object, e->offset, e->size);
        if (size <= 0)
            continue;
        if (RwStreamWriteChunkHeader(stream, static_cast<RwInt32>(e->pluginID), size) == nullptr)
            return nullptr;
        const uint64_t start = _rwStreamWritten(stream);
        if (e->writeCB(stream, size, object, e->offset, e->size) == nullptr)
            return nullptr;
        // A callback that writes more or less than it announced would make the headers already
        // written wrong, so the write fails here.
        if (_rwStreamWritten(stream) - start != static_cast<uint64_t>(size))
        {
            _rwErrorSetCode(static_cast<RwInt32>(e->pluginID), E_RW_WRITE);
            return nullptr;
        }
    }
    return registry;
}

// Null covers three cases: no such plugin, no rights callback, or a callback that refused.
RwPluginRegistry* _rwPluginRegistryInvokeRights(RwPluginRegistry* registry, RwUInt32 pluginID,
                                                void* object, RwUInt32 extraData)
{
    const RwPluginRegEntry* e = _rwPluginRegistryFindEntry(registry, pluginID);
    if (e == nullptr || e->rightsCB == nullptr ||
        !e->rightsCB(object, e->offset, e->size, extraData))
        return nullptr;
    return registry;
}

// ---- right to render --------------------------------------------------------------------

namespace
{

// The callback receives no kind, so each kind gets its own instance, which knows the record to
// fill.
template <RpRightToRenderKind Kind>
RwStream* _RightsRead(RwStream* stream, RwInt32 length, void*, RwInt32, RwInt32)
{
    if (length != 4 && length != 8)
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_RIGHTTORENDER), E_RW_READ);
        return nullptr;
    }
    RwInt32 words[2] = {0, 0};
    if (RwStreamReadInt32(stream, words, static_cast<RwUInt32>(length)) == nullptr)
        return nullptr;
    _lastSeen[Kind].pluginID = static_cast<RwUInt32>(words[0]);
    // A 4-byte chunk has only the plugin id and leaves extraData as it was, which is 0 after
    // _rpRightToRenderClear.
    if (length == 8)
        _lastSeen[Kind].extraData = static_cast<RwUInt32>(words[1]);
    return stream;
}

// The object's render pipeline: {plugin id, data}.
RpRightToRender _Pipeline(RpRightToRenderKind kind, const void* object)
{
    switch (kind)
    {
    case rpRIGHTSKIND_ATOMIC:
    {
        const auto* a = static_cast<const RpAtomic*>(object);
        return {a->pipelinePluginID, a->pipelineData};
    }
    case rpRIGHTSKIND_WORLD:
    {
        const auto* w = static_cast<const RpWorld*>(object);
        return {w->pipelinePluginID, w->pipelineData};
    }
    default:
    {
        const auto* s = static_cast<const RpWorldSector*>(object);
        return {s->pipelinePluginID, s->pipelineData};
    }
    }
}

template <RpRightToRenderKind Kind>
RwInt32 _RightsSize(const void* object, RwInt32, RwInt32)
{
    // An object without a pipeline reports 0, so no sub-chunk is written for it.
    return _Pipeline(Kind, object).pluginID != 0 ? 8 : 0;
}

template <RpRightToRenderKind Kind>
RwStream* _RightsWrite(RwStream* stream, RwInt32, const void* object, RwInt32, RwInt32)
{
    const RpRightToRender p = _Pipeline(Kind, object);
    const RwInt32 words[2] = {static_cast<RwInt32>(p.pluginID), static_cast<RwInt32>(p.extraData)};
    return RwStreamWriteInt32(stream, words, sizeof(words));
}

// Indexed by RpRightToRenderKind, so the entries must stay in the order of that enumeration.
constexpr RwPluginObjectKind kRightsObjectKind[rpRIGHTSKIND_COUNT] = {
    rwPLUGINKIND_ATOMIC, rwPLUGINKIND_WORLD, rwPLUGINKIND_WORLDSECTOR};

template <RpRightToRenderKind Kind>
bool _AttachRights()
{
    RwPluginRegistry* reg = _rwPluginRegistryOf(kRightsObjectKind[Kind]);
    // The entry must exist before stream callbacks can be added to it. Its size is 0 because the
    // pipeline is kept in the object's own fields, not in plugin data.
    if (!_rwPluginRegistryEnsureData(reg, rwID_RIGHTTORENDER, 0, nullptr))
        return false;
    return _rwPluginRegistryAddPluginStream(reg, rwID_RIGHTTORENDER, _RightsRead<Kind>,
                                            _RightsWrite<Kind>, _RightsSize<Kind>) >= 0;
}

}  // namespace

RwBool _rpRightToRenderAttach()
{
    // Stops at the first kind that fails; the kinds attached before it stay attached.
    return _AttachRights<rpRIGHTSKIND_ATOMIC>() && _AttachRights<rpRIGHTSKIND_WORLD>() &&
           _AttachRights<rpRIGHTSKIND_WORLDSECTOR>();
}

void _rpRightToRenderClear(RpRightToRenderKind kind)
{
    // Call before reading an object, or one without a rights chunk would be given the pipeline of
    // the object before it.
    _lastSeen[kind] = {0, 0};
}

RpRightToRender _rpRightToRenderLastSeen(RpRightToRenderKind kind)
{
    return _lastSeen[kind];
}

void _rpRightToRenderApply(RpRightToRenderKind kind, RwPluginRegistry* registry, void* object)
{
    // The id looked up is that of the pipeline's plugin, not of the rights plugin. The result is
    // dropped on purpose, so a pipeline that is not registered or refuses the object is no error.
    if (_lastSeen[kind].pluginID != 0)
        (void)_rwPluginRegistryInvokeRights(registry, _lastSeen[kind].pluginID, object,
                                            _lastSeen[kind].extraData);
}
