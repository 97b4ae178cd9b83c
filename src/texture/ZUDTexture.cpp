// The compressed-texture plugin: per-texture record, its lifetime callbacks and the extension
// chunk that carries it (current layout with a marker word, older layout without).

#include "src/texture/ZUDTexture.h"

#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/rw/RwEngine.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamTextures.h"

// Hangs a record on the kit's textures through its plugin mechanism and carries that record in
// texture streams. Attaching stores the record's offset in this module data, and the getters add
// that offset to a texture's address, answering null while it is -1. The construct and destruct
// callbacks start and end the record's hold on its rasters. Reader, writer and size function go
// through the same words and the same four raster slots, so a change of layout has to be made in
// the three together.
_ZUDTextureModuleInfo _ZUDTextureModule = {0, 0, 0, -1, -1};

namespace
{

constexpr RwUInt32 kMarker = 0x80000001;  // top bit: marker; low 31 bits: layout version 1
// Entry i is the flag for the slot _RasterField(ext, i) returns. The order is also the order of
// the rasters in the stream, so changing it makes existing chunks unreadable.
constexpr RwUInt32 kRasterFlags[4] = {ZUDTEX_DETAIL, ZUDTEX_COLOR, ZUDTEX_PALETTE, ZUDTEX_P8};

RwRaster** _RasterField(_ZUDTextureExt* ext, int i)
{
    switch (i)
    {
    case 0: return &ext->pDetailRaster;
    case 1: return &ext->pColorRaster;
    case 2: return &ext->pPaletteRaster;
    default: return &ext->pSwizzledColorRaster;
    }
}

RwRaster* _RasterFieldValue(const _ZUDTextureExt* ext, int i)
{
    return *_RasterField(const_cast<_ZUDTextureExt*>(ext), i);
}

void* ZUDTexturePluginOpen(void* instance, RwInt32 offset, RwInt32 size)
{
    _ZUDTextureModule.globalSize = size;
    _ZUDTextureModule.globalOffset = offset;
    ++_ZUDTextureModule.referenceCount;
    return instance;
}

void* ZUDTexturePluginConstruct(void* object, RwInt32 offset, RwInt32)
{
    auto* ext = reinterpret_cast<_ZUDTextureExt*>(static_cast<RwUInt8*>(object) + offset);
    // Format 0 marks a plain texture for the stream code, and null rasters give the destructor
    // nothing to release. The format index needs -1 because 0 is a real table row.
    std::memset(static_cast<void*>(ext), 0, sizeof(*ext));
    ext->batchIndex = -1;
    ext->formatIndex = -1;
    return object;
}

void* ZUDTexturePluginDestruct(void* object, RwInt32 offset, RwInt32)
{
    auto* ext = reinterpret_cast<_ZUDTextureExt*>(static_cast<RwUInt8*>(object) + offset);
    if (ext->pDetailRaster != nullptr)
        RwRasterDestroy(ext->pDetailRaster);
    // The colour and swizzled rasters are released only if their flag is set as well, while the
    // detail and palette rasters go by the pointer alone. Flags therefore have to be kept in step
    // with the pointers.
    if ((ext->flags & ZUDTEX_COLOR) && ext->pColorRaster != nullptr)
        RwRasterDestroy(ext->pColorRaster);
    if (ext->pPaletteRaster != nullptr)
        RwRasterDestroy(ext->pPaletteRaster);
    if ((ext->flags & ZUDTEX_P8) && ext->pSwizzledColorRaster != nullptr)
        RwRasterDestroy(ext->pSwizzledColorRaster);
    ext->pDetailRaster = ext->pColorRaster = ext->pPaletteRaster = ext->pSwizzledColorRaster =
        nullptr;
    return object;
}

// The record is plain data: the copy shares the source's rasters.
void* ZUDTexturePluginCopy(void* dst, const void* src, RwInt32 offset, RwInt32 size)
{
    std::memcpy(static_cast<RwUInt8*>(dst) + offset, static_cast<const RwUInt8*>(src) + offset,
                static_cast<size_t>(size));
    return dst;
}

// ---- raster records ---------------------------------------------------------------------
// Each raster travels as the console driver's raster record and data (the native texture's
// own reader and writer): 12 + 64 + 12 bytes of headers and record, then the data.

RwInt32 _RasterStreamSize(const RwRaster* raster)
{
    return static_cast<RwInt32>(12 + 64 + 12 + raster->sky.pixelSize + raster->sky.paletteSize);
}

bool _ReadWord(RwStream* stream, RwUInt32* value)
{
    RwInt32 v = 0;
    if (RwStreamReadInt32(stream, &v, 4) == nullptr)
        return false;
    *value = static_cast<RwUInt32>(v);
    return true;
}

bool _WriteWord(RwStream* stream, RwUInt32 value)
{
    const RwInt32 v = static_cast<RwInt32>(value);
    return RwStreamWriteInt32(stream, &v, 4) != nullptr;
}

bool _ZUDTextureRead(RwStream* stream, _ZUDTextureExt* ext)
{
    RwUInt32 first = 0;
    if (!_ReadWord(stream, &first))
        return false;
    // The older layout starts directly with the format, whose top bit is clear: 0x00050000 is
    // taken as the format itself, whereas 0x80000001 is the marker and the format is the next
    // word.
    const bool older = (first & 0x80000000u) == 0;
    if (older)
        ext->format = first;
    else if (!_ReadWord(stream, &ext->format))
        return false;
    // A plain record in the older layout is this one word, so reading flags here would run past
    // it. The current layout stores flags even for format 0.
    if (older && ext->format == 0)
    {
        ext->flags = 0;
        return true;
    }
    if (!_ReadWord(stream, &ext->flags))
        return false;
    if (ext->format == 0)
        return true;
    // Older records of the 8-bit palette scheme get the four low flags set here, so flags 0x10
    // become 0x1F and the loop below reads all four rasters.
    if (older && (ext->flags >> 24) == 0 && (ext->flags & ZUDTEX_P8))
        ext->flags |= 0x0F;
    RwUInt32* words[9] = {&ext->width,     &ext->height,    &ext->tw,
                          &ext->th,        &ext->index,     &ext->vuData[0],
                          &ext->vuData[1], &ext->vuData[2], &ext->vuData[3]};
    for (RwUInt32* w : words)
        if (!_ReadWord(stream, w))
            return false;
    // The row is not stored in the stream; it is derived here, once format, flags and width have
    // been read.
    ZUDTexture_SetFormatIndex(ext);
    for (int i = 0; i < 4; ++i)
    {
        RwRaster** field = _RasterField(ext, i);
        *field = nullptr;
        if (!(ext->flags & kRasterFlags[i]))
            continue;
        *field = readTEXFromStream(stream, 0);
        // Rasters read before the failure stay in the record, where the texture's destructor finds
        // them; this slot is null and is skipped.
        if (*field == nullptr)
        {
            DIAG("compressed texture: raster %d of the extension chunk is unreadable", i);
            return false;
        }
    }
    return true;
}

RwStream* ZUDTextureStream_Read(RwStream* stream, RwInt32 length, void* object, RwInt32 offset,
                                RwInt32)
{
    if (object == nullptr || length < 4)
        return nullptr;
    auto* ext = reinterpret_cast<_ZUDTextureExt*>(static_cast<RwUInt8*>(object) + offset);
    if (!_rwStreamPushLimit(stream, static_cast<RwUInt32>(length)))
        return nullptr;
    bool ok = _ZUDTextureRead(stream, ext);
    // Whatever the body leaves unread belongs to this chunk.
    if (ok && _rwStreamBytesLeft(stream) > 0)
        ok = RwStreamSkip(stream, static_cast<RwUInt32>(_rwStreamBytesLeft(stream))) != nullptr;
    // Popped on success and failure alike, so that the limit pushed above does not outlive this
    // chunk.
    _rwStreamPopLimit(stream);
    return ok ? stream : nullptr;
}

RwStream* ZUDTextureStream_Write(RwStream* stream, RwInt32, const void* object, RwInt32 offset,
                                 RwInt32)
{
    if (object == nullptr)
        return nullptr;
    const auto* ext =
        reinterpret_cast<const _ZUDTextureExt*>(static_cast<const RwUInt8*>(object) + offset);
    if (!_WriteWord(stream, kMarker) || !_WriteWord(stream, ext->format) ||
        !_WriteWord(stream, ext->flags))
        return nullptr;
    if (ext->format == 0)
        return stream;
    const RwUInt32 words[9] = {ext->width,     ext->height,    ext->tw,
                               ext->th,        ext->index,     ext->vuData[0],
                               ext->vuData[1], ext->vuData[2], ext->vuData[3]};
    for (RwUInt32 w : words)
        if (!_WriteWord(stream, w))
            return nullptr;
    for (int i = 0; i < 4; ++i)
    {
        if (!(ext->flags & kRasterFlags[i]))
            continue;
        RwRaster* r = _RasterFieldValue(ext, i);
        // A flagged raster that is missing fails the write, since the reader would take whatever
        // follows as that raster.
        if (r == nullptr || !writeTEXToStream(stream, r))
            return nullptr;
    }
    return stream;
}

RwInt32 ZUDTextureStream_DataChunkGetSize(const void* object, RwInt32 offset, RwInt32)
{
    if (object == nullptr)
        return 0;
    return ZUDTextureStream_BodySize(
        reinterpret_cast<const _ZUDTextureExt*>(static_cast<const RwUInt8*>(object) + offset));
}

}  // namespace

// Has to match ZUDTextureStream_Write: 12 bytes are marker, format and flags, and 48 adds the nine
// words (12 + 9 * 4). A plain texture ends after the first 12.
RwInt32 ZUDTextureStream_BodySize(const _ZUDTextureExt* ext)
{
    if (ext->format == 0)
        return 12;
    RwInt32 size = 48;
    for (int i = 0; i < 4; ++i)
    {
        const RwRaster* r = _RasterFieldValue(ext, i);
        if ((ext->flags & kRasterFlags[i]) && r != nullptr)
            size += _RasterStreamSize(r);
    }
    return size;
}

namespace
{
// The kit forgets its plugins when it closes; so does the module, or a texture of a later kit
// that never attached the plugin would get a record past its end.
void _ForgetOffsets()
{
    _ZUDTextureModule.textureOffset = -1;
    _ZUDTextureModule.textureStreamOffset = -1;
}
}  // namespace

RwBool ZUDTexturePluginAttach()
{
    // The kit keeps no per-engine plugin data, so the engine part (size 0) is opened here.
    ZUDTexturePluginOpen(nullptr, 0, 0);
    const RwInt32 existing = RwTextureGetPluginOffset(ZUDTEXTURE_PLUGIN_ID);
    // A repeated attach reuses the offset already registered instead of adding a second record to
    // the texture.
    _ZUDTextureModule.textureOffset =
        existing >= 0 ? existing
                      : RwTextureRegisterPlugin(static_cast<RwInt32>(sizeof(_ZUDTextureExt)),
                                                ZUDTEXTURE_PLUGIN_ID, ZUDTexturePluginConstruct,
                                                ZUDTexturePluginDestruct, ZUDTexturePluginCopy);
    _ZUDTextureModule.textureStreamOffset =
        RwTextureRegisterPluginStream(ZUDTEXTURE_PLUGIN_ID, ZUDTextureStream_Read,
                                      ZUDTextureStream_Write, ZUDTextureStream_DataChunkGetSize);
    _rwEngineAtClose(_ForgetOffsets);
    return 1;
}

_ZUDTextureExt* ZUDTextureGetExtension(RwTexture* pTexture)
{
    if (pTexture == nullptr || _ZUDTextureModule.textureOffset < 0)
        return nullptr;
    return reinterpret_cast<_ZUDTextureExt*>(reinterpret_cast<RwUInt8*>(pTexture) +
                                             _ZUDTextureModule.textureOffset);
}

const _ZUDTextureExt* ZUDTextureGetExtension(const RwTexture* pTexture)
{
    // The cast selects the non-const overload; without it this function would call itself without
    // end.
    return ZUDTextureGetExtension(const_cast<RwTexture*>(pTexture));
}

// Picks a group of four rows by detail type, palette scheme and format bit 0, then a row within it
// by width, other widths taking the group's first. Detail 0x60000 without the 8-bit scheme, with
// bit 0 set and width 128, gives 16 + 2 = 18.
void ZUDTexture_SetFormatIndex(_ZUDTextureExt* ext)
{
    RwInt32 idx = -1;
    const RwUInt32 detail = ext->format & 0x0FFF0000;
    const bool p8 = (ext->flags & ZUDTEX_P8) != 0;
    if (detail == 0x50000)
        idx = p8 ? 0 : 8;
    else if (detail == 0x60000)
        idx = p8 ? 4 : ((ext->format & 1) ? 16 : 12);
    if (idx >= 0)
    {
        if (ext->width == 256)
            idx += 1;
        else if (ext->width == 128)
            idx += 2;
        else if (ext->width == 64)
            idx += 3;
    }
    ext->formatIndex = idx;
}

// Spreads the serial index over a one-hot word and two 2-bit fields. Index 100 gives 1 << 4 = 0x10
// and 1 | (2 << 2) = 9. The pattern repeats after 256 indices, so textures 0 and 256 get equal
// words.
void ZUDTexture_SetVuData(_ZUDTextureExt* ext)
{
    ext->vuData[0] = 1u << (ext->index % 16);
    ext->vuData[1] = ((ext->index / 64) % 4) | (((ext->index / 16) % 4) << 2);
    ext->vuData[2] = 0;
    ext->vuData[3] = 0;
}
