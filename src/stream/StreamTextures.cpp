/*
 * Turns textures into stream chunks and back, in two forms: a reference, with an addressing word
 * and two names that RwTextureRead resolves, and a native texture that carries the raster's pixels
 * and palette itself. A dictionary is a count followed by native textures, with extension data
 * read after each one and once more after the last. Both forms share one string reader and one
 * string writer. The size functions supply the lengths put into chunk headers, so they must change
 * together with the writers. _rpSkyTextureStreamAttach has to run before the mipmap K/L extension
 * can be read or written.
 */
#include "src/stream/StreamTextures.h"

#include <cstring>

#include "src/stream/PluginStream.h"
#include "src/stream/StreamRead.h"
#include "platform/kernel/LittleEndian.h"

namespace
{

// Read and written as raw memory, so field order and widths are the file format, pinned by the
// asserts below. A shorter struct leaves its tail zero, because _rwStreamReadStruct clears the
// record first; a longer one is refused.
struct RasterRecord
{
    RwInt32 width, height, depth;
    RwUInt16 typeFormat;  // cType low byte, cFormat high byte
    RwUInt16 version;     // raster layout 0, 1 or 2
    RwUInt32 tex0Lsb, tex0Msb;
    RwUInt32 paletteOffset;
    RwUInt32 maxMipLevel;  // one byte, widened
    RwUInt32 miptbp1Lsb, miptbp1Msb;
    RwUInt32 miptbp2Lsb, miptbp2Msb;
    RwUInt32 pixelSize;
    RwUInt32 paletteSize;
    RwUInt32 cacheSize;
    RwUInt16 mipmapKL;
    RwUInt16 unused;
};
static_assert(sizeof(RasterRecord) == 64);
static_assert(offsetof(RasterRecord, tex0Lsb) == 16 && offsetof(RasterRecord, maxMipLevel) == 28 &&
              offsetof(RasterRecord, pixelSize) == 48 && offsetof(RasterRecord, mipmapKL) == 60);

constexpr RwInt32 kMaxRasterSide = 4096;
constexpr RwUInt32 kFilterMask = 0xFF;

// Copies V addressing from U when the V field is 0.
RwUInt32 _FixAddressing(RwUInt32 word)
{
    // Bits 0-7 are the filter, 8-11 U addressing and 12-15 V addressing. 0x0106 becomes 0x1106,
    // while 0x2106 already names V and is unchanged. Bits above 15 survive, so the caller can
    // still test bit 16.
    if (((word >> 12) & 0xF) == 0)
        word |= ((word >> 8) & 0xF) << 12;
    return word;
}

bool _IsMipFilter(RwUInt32 filter)
{
    return filter >= rwFILTERMIPNEAREST && filter <= rwFILTERLINEARMIPLINEAR;
}

// The value lives in the raster, not in the texture's plugin data, so the raster must exist before
// the extension is read. In a dictionary SkyNativeTextureRead sees to that, and the value read
// here then replaces the mipmapKL from the raster record.
RwStream* _SkyTexRead(RwStream* stream, RwInt32 length, void* object, RwInt32, RwInt32)
{
    auto* t = static_cast<RwTexture*>(object);
    RwUInt32 kl;
    if (length != 4 || t->raster == nullptr)
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_SKYTEXTUREPLUGIN), E_RW_READ);
        return nullptr;
    }
    if (RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(&kl), 4) == nullptr)
        return nullptr;
    t->raster->sky.mipmapKL = static_cast<RwUInt16>(kl & 0xFFFF);
    return stream;
}

RwStream* _SkyTexWrite(RwStream* stream, RwInt32, const void* object, RwInt32, RwInt32)
{
    const auto* t = static_cast<const RwTexture*>(object);
    if (t->raster == nullptr)
        return nullptr;
    const RwInt32 kl = t->raster->sky.mipmapKL;
    return RwStreamWriteInt32(stream, &kl, 4);
}

RwInt32 _SkyTexSize(const void* object, RwInt32, RwInt32)
{
    return static_cast<const RwTexture*>(object)->raster != nullptr ? 4 : 0;
}

}  // namespace

// ---- strings ----------------------------------------------------------------------------

RwChar* _rwStringStreamFindAndRead(RwChar* buffer, RwUInt32 bufferSize, RwStream* stream)
{
    // Chunks of other types are passed over until a string turns up or a read fails. The version
    // is tested before the type, so a chunk of an unaccepted version ends the search even if it is
    // not a string.
    for (;;)
    {
        RwUInt32 type, size, version;
        if (!_rwStreamReadChunkHeader(stream, &type, &size, &version, nullptr))
            return nullptr;
        if (!_rwStreamVersionAccepted(version))
        {
            _rwErrorSetCode(rwID_COREPLUGIN, E_RW_BADVERSION);
            return nullptr;
        }
        if (type != rwID_STRING && type != rwID_UNICODESTRING)
        {
            if (RwStreamSkip(stream, size) == nullptr)
                return nullptr;
            continue;
        }
        const bool wide = type == rwID_UNICODESTRING;
        const RwUInt32 chars = wide ? size / 2 : size;
        if (!_rwStreamCheckCount(stream, size, 1, rwID_COREPLUGIN))
            return nullptr;
        // The result always ends in a zero, even when the file's string does not.
        if (buffer != nullptr && chars > bufferSize)
        {
            _rwErrorSetCode(rwID_COREPLUGIN, E_RW_READ);
            return nullptr;
        }
        RwChar* out = buffer != nullptr ? buffer : static_cast<RwChar*>(RwCalloc(1, chars + 1));
        if (out == nullptr)
        {
            _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM, chars + 1);
            return nullptr;
        }
        bool ok = true;
        // The piece size is even, which keeps both bytes of a 16-bit character in the same piece.
        RwUInt8 piece[128];
        for (RwUInt32 done = 0; ok && done < size;)
        {
            const RwUInt32 n = size - done < 128 ? size - done : 128;
            ok = RwStreamRead(stream, piece, n) == n;
            if (!ok)
                break;
            if (wide)
            {
                // The low byte of each 16-bit unit is kept: 41 00 42 00 becomes AB. The bound on
                // chars drops an odd last byte.
                for (RwUInt32 k = 0; k < n; k += 2)
                    if ((done + k) / 2 < chars)
                        out[(done + k) / 2] = static_cast<RwChar>(piece[k]);
            }
            else
            {
                std::memcpy(out + done, piece, n);
            }
            done += n;
        }
        if (!ok)
        {
            if (buffer == nullptr)
                RwFree(out);
            _rwErrorSetCode(rwID_COREPLUGIN, E_RW_READ);
            return nullptr;
        }
        // A string that fills the buffer exactly must carry its own terminator.
        const RwUInt32 capacity = buffer != nullptr ? bufferSize : chars + 1;
        // With a buffer of 128, a file string of 127 bytes gets its zero at index 127, while one
        // of 128 bytes passes if it contains a zero of its own. A newly allocated block has chars
        // + 1 bytes and takes the first branch.
        if (chars < capacity)
            out[chars] = 0;
        else if (std::memchr(out, 0, chars) == nullptr)
        {
            _rwErrorSetCode(rwID_COREPLUGIN, E_RW_READ);
            return nullptr;
        }
        return out;
    }
}

// Length with terminator, rounded up to a multiple of 4: 0 characters give 4, 3 give 4 and 4 give
// 8. At least one zero byte therefore follows the text, and a null string counts as empty.
RwUInt32 _rwStringStreamGetSize(const RwChar* string)
{
    const RwUInt32 len = string != nullptr ? static_cast<RwUInt32>(std::strlen(string)) : 0;
    return (len + 4) & ~3u;
}

RwStream* _rwStringStreamWrite(const RwChar* string, RwStream* stream)
{
    const RwUInt32 size = _rwStringStreamGetSize(string);
    if (RwStreamWriteChunkHeader(stream, rwID_STRING, static_cast<RwInt32>(size)) == nullptr)
        return nullptr;
    RwChar buf[rwSTRINGBUFFERSIZE + 4] = {};
    const RwUInt32 len = string != nullptr ? static_cast<RwUInt32>(std::strlen(string)) : 0;
    // buf has 132 bytes, so 128 characters still fit with their padded size of 132; from 129 on
    // the copy goes through the heap. Both buffers start zeroed, which supplies terminator and
    // padding.
    if (len + 4 > sizeof(buf))
    {
        RwChar* big = static_cast<RwChar*>(RwCalloc(1, size));
        if (big == nullptr)
            return nullptr;
        std::memcpy(big, string, len);
        RwStream* ok = RwStreamWrite(stream, big, size);
        RwFree(big);
        return ok;
    }
    if (len > 0)
        std::memcpy(buf, string, len);
    return RwStreamWrite(stream, buf, size);
}

// ---- texture references -----------------------------------------------------------------

RwTexture* _rwTextureStreamReadChecked(RwStream* stream, bool* failed)
{
    *failed = true;
    // The flag is already true here, so the early returns below report a broken chunk without
    // touching it.
    RwUInt32 word;
    if (!_rwStreamReadStruct(stream, &word, 4, rwID_COREPLUGIN))
        return nullptr;
    word = _FixAddressing(word);
    // RwTextureRead takes no mipmap arguments, so the reference's settings are passed through the
    // global ones, and the old values are put back on each way out from here on. Automatic mipmaps
    // are requested for a mipmapping filter unless bit 16 is set.
    const RwBool mip = RwTextureGetMipmapping();
    const RwBool autoMip = RwTextureGetAutoMipmapping();
    const RwUInt32 filter = word & kFilterMask;
    RwTextureSetMipmapping(_IsMipFilter(filter));
    RwTextureSetAutoMipmapping(_IsMipFilter(filter) && !(word & 0x10000));
    RwChar name[rwSTRINGBUFFERSIZE], mask[rwSTRINGBUFFERSIZE];
    auto restore = [&]
    {
        RwTextureSetMipmapping(mip);
        RwTextureSetAutoMipmapping(autoMip);
    };
    if (_rwStringStreamFindAndRead(name, sizeof(name), stream) == nullptr ||
        _rwStringStreamFindAndRead(mask, sizeof(mask), stream) == nullptr)
    {
        restore();
        return nullptr;
    }
    RwTexture* t = RwTextureRead(name, mask);
    if (t == nullptr)
    {
        // A texture that cannot be found is no error as long as the stream stays usable: its
        // extension is skipped so that the next read starts behind it, and failed stays true if
        // that skip fails.
        restore();
        *failed = _rwPluginRegistrySkipDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE),
                                                  stream) == nullptr;
        return nullptr;
    }
    // A higher count means the texture already has another holder, so its filter and addressing
    // are left as they are.
    if (t->refCount == 1)
        t->filterAddressing = word & 0xFFFF;
    restore();
    t = _rwPluginRegistryReadDataChunksOrDestroy(rwPLUGINKIND_TEXTURE, stream, t, RwTextureDestroy);
    *failed = t == nullptr;
    return t;
}

RwTexture* RwTextureStreamRead(RwStream* stream)
{
    bool failed;
    return _rwTextureStreamReadChecked(stream, &failed);
}

// Struct with header (12 + 4), then name, mask and extension with a 12-byte header each. Names of
// 3 and 0 characters give 16 + 16 + 16 + 12 = 60 bytes plus the plugin data. The texture chunk's
// own header is not included.
RwInt32 RwTextureStreamGetSize(const RwTexture* texture)
{
    return 16 + 12 + static_cast<RwInt32>(_rwStringStreamGetSize(texture->name)) + 12 +
           static_cast<RwInt32>(_rwStringStreamGetSize(texture->mask)) + 12 +
           _rwPluginRegistryGetSize(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE), texture);
}

RwTexture* RwTextureStreamWrite(RwTexture* texture, RwStream* stream)
{
    RwUInt32 word = texture->filterAddressing & 0xFFFF;
    if (texture->raster != nullptr && !(texture->raster->cFormat & (rwRASTERFORMATAUTOMIPMAP >> 8)))
        word |= 0x10000;
    const RwInt32 w = static_cast<RwInt32>(word);
    if (RwStreamWriteChunkHeader(stream, rwID_TEXTURE, RwTextureStreamGetSize(texture)) ==
            nullptr ||
        RwStreamWriteChunkHeader(stream, rwID_STRUCT, 4) == nullptr ||
        RwStreamWriteInt32(stream, &w, 4) == nullptr ||
        _rwStringStreamWrite(texture->name, stream) == nullptr ||
        _rwStringStreamWrite(texture->mask, stream) == nullptr ||
        _rwPluginRegistryWriteDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE), stream,
                                         texture) == nullptr)
        return nullptr;
    return texture;
}

// ---- native textures --------------------------------------------------------------------

RwRaster* readTEXFromStream(RwStream* stream, RwInt32)
{
    RasterRecord r;
    if (!_rwStreamReadStruct(stream, &r, sizeof(r), rwID_COREPLUGIN))
        return nullptr;
    // Sizes from the file are checked before anything is made from them.
    if (r.width < 1 || r.width > kMaxRasterSide || r.height < 1 || r.height > kMaxRasterSide ||
        (r.depth != 4 && r.depth != 8 && r.depth != 16 && r.depth != 24 && r.depth != 32) ||
        r.version > 2 ||
        !_rwStreamCountFits(stream, static_cast<uint64_t>(r.pixelSize) + r.paletteSize, 1) ||
        !_rwStreamRasterFits(stream, static_cast<uint64_t>(r.width),
                             static_cast<uint64_t>(r.height), static_cast<uint64_t>(r.depth)))
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_READ);
        return nullptr;
    }
    // RwRasterCreate has no level argument, so the count is handed over through the default limit,
    // which is restored right after the call whether or not it succeeded. The count sits above the
    // two low bits: 0x0C gives (12 >> 2) + 1 = 4 levels.
    const RwInt32 oldLevels =
        RpSkyTextureSetDefaultMaxMipLevels(static_cast<RwInt32>((r.maxMipLevel & 0xFF) >> 2) + 1);
    RwRaster* raster = RwRasterCreate(r.width, r.height, r.depth, r.typeFormat);
    RpSkyTextureSetDefaultMaxMipLevels(oldLevels);
    if (raster == nullptr)
        return nullptr;
    RwSkyRasterExt& x = raster->sky;
    x.tex0Lsb = r.tex0Lsb;
    x.tex0Msb = r.tex0Msb;
    x.paletteOffset = r.paletteOffset;
    x.maxMipLevel = static_cast<RwUInt8>(r.maxMipLevel);
    x.miptbp1Lsb = r.miptbp1Lsb;
    x.miptbp1Msb = r.miptbp1Msb;
    x.miptbp2Lsb = r.miptbp2Lsb;
    x.miptbp2Msb = r.miptbp2Msb;
    x.pixelSize = r.pixelSize;
    x.paletteSize = r.paletteSize;
    x.cacheSize = r.cacheSize;
    x.mipmapKL = r.mipmapKL;
    // Layout 2 sets flag bit 0 and has separate blocks for pixels and palette. Layouts 0 and 1
    // need that bit clear, so a raster created with it is given up. Bit 1 tells layout 1 from 0,
    // and writeTEXToStream looks at it to choose the layout again.
    if (r.version == 2)
    {
        x.flags |= 0x01;  // made as a new-style raster
    }
    else
    {
        if (x.flags & 0x01)
        {
            RwRasterDestroy(raster);
            return nullptr;
        }
        x.flags = static_cast<RwUInt8>(r.version == 1 ? (x.flags | 0x02) : (x.flags & ~0x02));
    }
    RwUInt32 dataLength;
    bool ok = RwStreamFindChunk(stream, rwID_STRUCT, &dataLength, nullptr);
    // Here pixelBlock is reserved for pixels and palette together, because writeTEXToStream later
    // writes both from it in one piece. paletteBlock gets a copy of the palette behind
    // rwSKY_PALETTE_HEADER bytes.
    if (ok && r.version < 2)
    {
        // The palette follows the pixels in one piece.
        ok = dataLength <= r.pixelSize + r.paletteSize &&
             _rwSkyRasterReserve(raster, r.pixelSize + r.paletteSize,
                                 r.paletteSize + rwSKY_PALETTE_HEADER) != nullptr &&
             _rwStreamReadExact(stream, raster->pixelBlock, dataLength, rwID_COREPLUGIN);
        if (ok && r.paletteSize > 0 && dataLength >= r.pixelSize + r.paletteSize)
            std::memcpy(raster->paletteBlock + rwSKY_PALETTE_HEADER,
                        raster->pixelBlock + r.pixelSize, r.paletteSize);
    }
    else if (ok)
    {
        // Layout 2 demands the exact total, since the palette is read straight after the pixels
        // into a block of its own.
        ok = dataLength == r.pixelSize + r.paletteSize &&
             _rwSkyRasterReserve(raster, r.pixelSize, r.paletteSize) != nullptr &&
             _rwStreamReadExact(stream, raster->pixelBlock, r.pixelSize, rwID_COREPLUGIN) &&
             (r.paletteSize == 0 ||
              _rwStreamReadExact(stream, raster->paletteBlock, r.paletteSize, rwID_COREPLUGIN));
    }
    if (!ok)
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_READ);
        RwRasterDestroy(raster);
        return nullptr;
    }
    return raster;
}

// Expects the stream just inside a native texture chunk. The order is fixed: platform struct,
// name, mask, then a wrapper struct whose contents readTEXFromStream reads. The extension is left
// for the caller to read next, as RwTexDictionaryStreamRead does.
RwBool SkyNativeTextureRead(RwStream* stream, RwTexture** texture, RwInt32)
{
    *texture = nullptr;
    RwUInt8 head[8];
    if (!_rwStreamReadStruct(stream, head, sizeof(head), rwID_COREPLUGIN))
        return 0;
    if (head[0] != 'P' || head[1] != 'S' || head[2] != '2' || head[3] != 0)
        return 0;
    const RwUInt32 word = Le_Read32(head + 4);
    RwChar name[rwSTRINGBUFFERSIZE], mask[rwSTRINGBUFFERSIZE];
    RwUInt32 length;
    if (_rwStringStreamFindAndRead(name, sizeof(name), stream) == nullptr ||
        _rwStringStreamFindAndRead(mask, sizeof(mask), stream) == nullptr ||
        !RwStreamFindChunk(stream, rwID_STRUCT, &length, nullptr))
        return 0;
    RwRaster* raster = readTEXFromStream(stream, static_cast<RwInt32>(length));
    if (raster == nullptr)
        return 0;
    RwTexture* t = RwTextureCreate(raster);
    if (t == nullptr)
    {
        RwRasterDestroy(raster);
        return 0;
    }
    RwTextureSetName(t, name);
    RwTextureSetMaskName(t, mask);
    t->filterAddressing = _FixAddressing(word) & 0xFFFF;
    *texture = t;
    return 1;
}

// The texture must have a raster; SkyNativeTextureWrite tests that before calling. With empty
// names and 1024 bytes of pixel data the sum is 152 + 1024 = 1176.
RwInt32 SkyNativeTextureGetSize(const RwTexture* texture)
{
    const RwRaster* r = texture->raster;
    // The 8-byte struct with its header, the two strings, and the raster wrapper holding the
    // 64-byte record and the data, each with its header.
    return 20 + 12 + static_cast<RwInt32>(_rwStringStreamGetSize(texture->name)) + 12 +
           static_cast<RwInt32>(_rwStringStreamGetSize(texture->mask)) + 12 + 12 + 64 + 12 +
           static_cast<RwInt32>(r->sky.pixelSize + r->sky.paletteSize);
}

RwBool writeTEXToStream(RwStream* stream, const RwRaster* raster)
{
    if (raster->privateFlags & rwRASTERLOCKEDMASK)
        return 0;
    const RwSkyRasterExt& x = raster->sky;
    // Flag bit 0 means layout 2. Layout 1 needs flags of exactly 2 and a depth of 8; the rest are
    // written as layout 0.
    const RwUInt16 layout = (x.flags & 0x01) ? 2 : (x.flags == 2 && raster->depth == 8) ? 1 : 0;
    RasterRecord r{};
    r.width = raster->width;
    r.height = raster->height;
    r.depth = raster->depth;
    r.typeFormat = static_cast<RwUInt16>((raster->cFormat << 8) | raster->cType);
    r.version = layout;
    r.tex0Lsb = x.tex0Lsb;
    r.tex0Msb = x.tex0Msb;
    r.paletteOffset = x.paletteOffset;
    r.maxMipLevel = x.maxMipLevel;
    r.miptbp1Lsb = x.miptbp1Lsb;
    r.miptbp1Msb = x.miptbp1Msb;
    r.miptbp2Lsb = x.miptbp2Lsb;
    r.miptbp2Msb = x.miptbp2Msb;
    r.pixelSize = x.pixelSize;
    r.paletteSize = x.paletteSize;
    r.cacheSize = x.cacheSize;
    r.mipmapKL = x.mipmapKL;
    const RwUInt32 data = x.pixelSize + x.paletteSize;
    // The blocks must hold what the record announces.
    if (raster->pixelBlockSize < (layout < 2 ? data : x.pixelSize) ||
        (layout == 2 && x.paletteSize > 0 && raster->paletteBlockSize < x.paletteSize))
        return 0;
    if (!RwStreamWriteChunkHeader(stream, rwID_STRUCT, sizeof(r)) ||
        !RwStreamWrite(stream, &r, sizeof(r)) ||
        !RwStreamWriteChunkHeader(stream, rwID_STRUCT, static_cast<RwInt32>(data)))
        return 0;
    if (layout < 2)
        return data == 0 || RwStreamWrite(stream, raster->pixelBlock, data) != nullptr;
    return (x.pixelSize == 0 || RwStreamWrite(stream, raster->pixelBlock, x.pixelSize)) &&
           (x.paletteSize == 0 || RwStreamWrite(stream, raster->paletteBlock, x.paletteSize));
}

// The sizes go out ahead of the data, so the steps must produce exactly the bytes that
// SkyNativeTextureGetSize counted. The chain stops at the first failure, when part of the chunk
// may already be in the stream, so a 0 means an incomplete chunk.
RwBool SkyNativeTextureWrite(RwStream* stream, const RwTexture* texture)
{
    const RwRaster* r = texture->raster;
    if (r == nullptr)
        return 0;
    const RwUInt8 head[8] = {'P',
                             'S',
                             '2',
                             0,
                             static_cast<RwUInt8>(texture->filterAddressing),
                             static_cast<RwUInt8>(texture->filterAddressing >> 8),
                             0,
                             0};
    return RwStreamWriteChunkHeader(stream, rwID_TEXTURENATIVE, SkyNativeTextureGetSize(texture)) &&
           RwStreamWriteChunkHeader(stream, rwID_STRUCT, 8) && RwStreamWrite(stream, head, 8) &&
           _rwStringStreamWrite(texture->name, stream) &&
           _rwStringStreamWrite(texture->mask, stream) &&
           RwStreamWriteChunkHeader(
               stream, rwID_STRUCT,
               static_cast<RwInt32>(12 + 64 + 12 + r->sky.pixelSize + r->sky.paletteSize)) &&
           writeTEXToStream(stream, r);
}

// ---- dictionaries -----------------------------------------------------------------------

RwTexDictionary* RwTexDictionaryStreamRead(RwStream* stream)
{
    RwUInt32 count;
    if (!_rwStreamReadStruct(stream, &count, 4, rwID_COREPLUGIN))
        return nullptr;
    // A texture takes at least a 12-byte chunk header, so a count of 100 with fewer than 1200
    // bytes left is refused before the dictionary is created.
    if (!_rwStreamCheckCount(stream, count, rwCHUNKHEADERSIZE, rwID_COREPLUGIN))
        return nullptr;
    RwTexDictionary* dict = RwTexDictionaryCreate();
    if (dict == nullptr)
        return nullptr;
    RwPluginRegistry* treg = _rwPluginRegistryOf(rwPLUGINKIND_TEXTURE);
    bool ok = true;
    for (RwUInt32 i = 0; ok && i < count; ++i)
    {
        RwUInt32 length;
        RwTexture* t = nullptr;
        ok = RwStreamFindChunk(stream, rwID_TEXTURENATIVE, &length, nullptr) &&
             SkyNativeTextureRead(stream, &t, static_cast<RwInt32>(length));
        // Until it is added, the texture belongs to this loop, so a broken extension destroys it
        // here; those already added go with the dictionary below.
        if (ok && _rwPluginRegistryReadDataChunks(treg, stream, t) == nullptr)
        {
            RwTextureDestroy(t);
            ok = false;
        }
        if (ok)
            RwTexDictionaryAddTexture(dict, t);
    }
    ok = ok && _rwPluginRegistryReadDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_TEXDICTIONARY),
                                               stream, dict) != nullptr;
    if (!ok)
    {
        RwTexDictionaryDestroy(dict);
        return nullptr;
    }
    return dict;
}

RwBool _rpSkyTextureStreamAttach()
{
    // Zero bytes are registered, since the value is kept in the raster. The plugin has to exist on
    // textures before its stream callbacks can be added.
    if (!_rwPluginRegistryEnsureData(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE),
                                     rwID_SKYTEXTUREPLUGIN, 0, nullptr))
        return 0;
    return RwTextureRegisterPluginStream(rwID_SKYTEXTUREPLUGIN, _SkyTexRead, _SkyTexWrite,
                                         _SkyTexSize) >= 0;
}
