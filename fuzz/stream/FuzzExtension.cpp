// Reads any bytes as an object's extension chunk (then skips it again) for the object kind
// the first byte chooses, with start-up's plugins and a few exact-size readers attached.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/stream/FuzzEngine.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwTexture.h"
#include "src/stream/PluginStream.h"

namespace
{

// The seeds of MakeCorpus.cpp write these same two ids, so a change here must be made there as
// well.
constexpr RwUInt32 kIdWord = 0x7001;
constexpr RwUInt32 kIdBlob = 0x7003;

// Plugin data kept inside the object: the first size bytes of the array are the payload that was
// read.
struct Blob
{
    RwUInt32 size;
    RwUInt8 bytes[32];
};

RwStream* _WordRead(RwStream* s, RwInt32 len, void* obj, RwInt32 off, RwInt32)
{
    // Reads 4 bytes whatever the payload says: a mismatch must be caught by the registry.
    (void)len;
    return RwStreamReadInt32(s, RwPluginData<RwInt32>(obj, off), 4);
}

// Accepts payloads of 0 to 32 bytes and returns null for anything else or for a short read. The
// size is stored only after a full read, so "blob" gives 4 and a failed read leaves the old size.
RwStream* _BlobRead(RwStream* s, RwInt32 len, void* obj, RwInt32 off, RwInt32)
{
    Blob* b = RwPluginData<Blob>(obj, off);
    // The sign test must come before the casts, since a length of -1 would become 4294967295.
    if (len < 0 || len > 32 ||
        RwStreamRead(s, b->bytes, static_cast<RwUInt32>(len)) != static_cast<RwUInt32>(len))
        return nullptr;
    b->size = static_cast<RwUInt32>(len);
    return s;
}

// FuzzEngine_Start calls this after the standard plugins and before RwEngineOpen. Plugins have to
// be registered before the engine opens and before any object is created, because they enlarge the
// object.
void _AttachMore()
{
    // Frames and materials are left out, so for them the two ids have no reader from here.
    for (RwPluginObjectKind k : {rwPLUGINKIND_GEOMETRY, rwPLUGINKIND_ATOMIC, rwPLUGINKIND_TEXTURE})
    {
        RwPluginRegistry* reg = _rwPluginRegistryOf(k);
        _rwPluginRegistryAddPlugin(reg, 4, kIdWord, nullptr, nullptr, nullptr);
        _rwPluginRegistryAddPlugin(reg, sizeof(Blob), kIdBlob, nullptr, nullptr, nullptr);
        // The stream callbacks attach by id to the plugin added above, so the add has to come
        // first.
        _rwPluginRegistryAddPluginStream(reg, kIdWord, _WordRead, nullptr, nullptr);
        _rwPluginRegistryAddPluginStream(reg, kIdBlob, _BlobRead, nullptr, nullptr);
    }
}

}  // namespace

// Makes one object of the chosen kind, reads the input into it, skips over the same input in a
// second stream, then destroys the object.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = FuzzEngine_Start(_AttachMore);
    if (!started || size == 0 || size > 1u << 20)
        return 0;
    // The selector byte is not part of the stream. The cast is acceptable because the stream is
    // opened for reading only.
    RwMemory mem = {const_cast<RwUInt8*>(data) + 1, static_cast<RwUInt32>(size - 1)};

    void* object = nullptr;
    RwPluginObjectKind kind;
    // The remainder picks the kind, so every byte value is usable: 7 gives 2, a texture.
    switch (data[0] % 5)
    {
    case 0:
        kind = rwPLUGINKIND_GEOMETRY;
        object = RpGeometryCreate(0, 0, 0);
        break;
    case 1:
        kind = rwPLUGINKIND_ATOMIC;
        object = RpAtomicCreate();
        break;
    case 2:
        kind = rwPLUGINKIND_TEXTURE;
        object = RwTextureCreate(nullptr);
        break;
    case 3:
        kind = rwPLUGINKIND_FRAME;
        object = RwFrameCreate();
        break;
    default:
        kind = rwPLUGINKIND_MATERIAL;
        object = RpMaterialCreate();
        break;
    }
    if (object == nullptr)
        return 0;
    RwPluginRegistry* reg = _rwPluginRegistryOf(kind);
    if (RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem))
    {
        // Cleared first so that rights left by an earlier input are not applied to this atomic.
        _rpRightToRenderClear(rpRIGHTSKIND_ATOMIC);
        if (_rwPluginRegistryReadDataChunks(reg, s, object) != nullptr &&
            kind == rwPLUGINKIND_ATOMIC)
            _rpRightToRenderApply(rpRIGHTSKIND_ATOMIC, reg, object);
        RwStreamClose(s, nullptr);
    }
    // Starts again from the first byte, and the loop ends at the first call that returns null.
    if (RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem))
    {
        while (_rwPluginRegistrySkipDataChunks(reg, s) != nullptr)
        {
        }
        RwStreamClose(s, nullptr);
    }
    // The kind decides the cast, so each case must match the creation above. This runs after a
    // failed read too, which frees whatever the object had taken on.
    switch (kind)
    {
    case rwPLUGINKIND_GEOMETRY: RpGeometryDestroy(static_cast<RpGeometry*>(object)); break;
    case rwPLUGINKIND_ATOMIC: RpAtomicDestroy(static_cast<RpAtomic*>(object)); break;
    case rwPLUGINKIND_TEXTURE: RwTextureDestroy(static_cast<RwTexture*>(object)); break;
    case rwPLUGINKIND_FRAME: RwFrameDestroy(static_cast<RwFrame*>(object)); break;
    default: RpMaterialDestroy(static_cast<RpMaterial*>(object)); break;
    }
    // Fetching the error also clears it, so it does not carry over to the next input.
    RwError e;
    RwErrorGet(&e);
    return 0;
}
