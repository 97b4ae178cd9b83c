/*
 * Keeps named, reference-counted textures and the dictionaries that group them, and finds or loads
 * a texture by name. One module record holds the settings, the image readers, the current
 * dictionary and the head of the dictionary list, and the functions here share it without locking.
 * A read looks in the dictionaries first, then asks the read callback, whose default walks the
 * image path and tries the registered readers, so path and readers must be set before the first
 * read that needs a file. Dictionary membership takes no reference of its own: adding and removing
 * leave the count alone, while destroying a dictionary drops one reference per texture.
 */
#include "platform/rw/RwTexture.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwList.h"
#include "platform/rw/RwModules.h"
#include "platform/rw/RwRaster.h"

namespace
{

constexpr RwInt32 kMaxImageReaders = 8;
constexpr size_t kImagePathMax = 256;

struct ImageReader
{
    // Room for eight characters and the terminator; registration refuses longer extensions.
    RwChar extension[9];
    RwImageReadRasterFn fn;
};

// Reset by RwEngineInit.
struct TextureModule
{
    RwTextureCallBackRead readCallBack = RwTextureDefaultRead;
    RwBool mipmapping = 0;
    RwBool autoMipmapping = 0;
    RwChar imagePath[kImagePathMax] = {};
    ImageReader readers[kMaxImageReaders] = {};
    RwInt32 numReaders = 0;
    RwTexDictionary* dictionaries = nullptr;  // every live dictionary, newest first
    // Null makes RwTextureRead search every dictionary instead of just one.
    RwTexDictionary* current = nullptr;
};

TextureModule _tex;

RwPluginRegistry* _TextureRegistry()
{
    return _rwPluginRegistryOf(rwPLUGINKIND_TEXTURE);
}

RwPluginRegistry* _DictRegistry()
{
    return _rwPluginRegistryOf(rwPLUGINKIND_TEXDICTIONARY);
}

// Null becomes an empty name. dst must have room for rwTEXTUREBASENAMELENGTH characters,
// terminator included.
void _CopyName(RwChar* dst, const RwChar* src)
{
    std::snprintf(dst, rwTEXTUREBASENAMELENGTH, "%s", src != nullptr ? src : "");
}

}  // namespace

void _rwTextureModuleReset()
{
    // Dictionaries still alive stay listed; only the settings return to their defaults.
    RwTexDictionary* dicts = _tex.dictionaries;
    // This also clears the current dictionary and the registered readers, so readers must be
    // registered again after a reset. The list head is saved around it because the surviving
    // dictionaries are reachable only through it.
    _tex = TextureModule{};
    _tex.dictionaries = dicts;
}

// ---- textures ---------------------------------------------------------------------------

RwTexture* RwTextureCreate(RwRaster* raster)
{
    return _rwPluginRegistryCreateObject<RwTexture>(_TextureRegistry(),
                                                    [&](RwTexture* t)
                                                    {
                                                        t->raster = raster;
                                                        t->refCount = 1;
                                                        // With nearest and wrap both 1 this gives 0x1101:
                                                        // filter in the low byte, U in the next four bits, V
                                                        // above them.
                                                        t->filterAddressing =
                                                            rwFILTERNEAREST |
                                                            (rwTEXTUREADDRESSWRAP << 8) |
                                                            (rwTEXTUREADDRESSWRAP << 12);
                                                    });
}

// Answers 1 even when other references keep the texture alive, so the result does not tell whether
// it is gone.
RwBool RwTextureDestroy(RwTexture* texture)
{
    if (texture == nullptr)
        return 0;
    if (--texture->refCount > 0)
        return 1;
    // Unlinking comes before freeing, otherwise the dictionary's list would still lead to the
    // freed texture.
    if (texture->dict != nullptr)
        RwTexDictionaryRemoveTexture(texture);
    RwPluginRegistry* reg = _TextureRegistry();
    // The plugin data is taken down while the raster still exists; the texture's own memory goes
    // last, since texture->raster is read in between.
    _rwPluginRegistryDeInitObject(reg, texture);
    if (texture->raster != nullptr)
        RwRasterDestroy(texture->raster);
    _rwPluginRegistryFreeObject(reg, texture);
    return 1;
}

RwTexture* RwTextureAddRef(RwTexture* texture)
{
    ++texture->refCount;
    return texture;
}

RwTexture* RwTextureSetName(RwTexture* texture, const RwChar* name)
{
    _CopyName(texture->name, name);
    return texture;
}

RwTexture* RwTextureSetMaskName(RwTexture* texture, const RwChar* name)
{
    _CopyName(texture->mask, name);
    return texture;
}

// The previous raster is neither destroyed nor handed back, so a caller that still needs it must
// fetch it first. The count is untouched.
RwTexture* RwTextureSetRaster(RwTexture* texture, RwRaster* raster)
{
    texture->raster = raster;
    return texture;
}

RwTexture* RwTextureSetFilterMode(RwTexture* texture, RwTextureFilterMode mode)
{
    texture->filterAddressing =
        (texture->filterAddressing & ~0xFFu) | (static_cast<RwUInt32>(mode) & 0xFFu);
    return texture;
}

RwTextureFilterMode RwTextureGetFilterMode(const RwTexture* texture)
{
    return static_cast<RwTextureFilterMode>(texture->filterAddressing & 0xFFu);
}

RwTexture* RwTextureSetAddressing(RwTexture* texture, RwTextureAddressMode mode)
{
    RwTextureSetAddressingU(texture, mode);
    return RwTextureSetAddressingV(texture, mode);
}

RwTexture* RwTextureSetAddressingU(RwTexture* texture, RwTextureAddressMode mode)
{
    // Only bits 8-11 change, and the mask on mode keeps it from spilling into V. For example,
    // clamp (3) turns 0x1101 into 0x1301.
    texture->filterAddressing =
        (texture->filterAddressing & ~0xF00u) | ((static_cast<RwUInt32>(mode) & 0xFu) << 8);
    return texture;
}

RwTexture* RwTextureSetAddressingV(RwTexture* texture, RwTextureAddressMode mode)
{
    texture->filterAddressing =
        (texture->filterAddressing & ~0xF000u) | ((static_cast<RwUInt32>(mode) & 0xFu) << 12);
    return texture;
}

RwTextureAddressMode RwTextureGetAddressingU(const RwTexture* texture)
{
    return static_cast<RwTextureAddressMode>((texture->filterAddressing >> 8) & 0xFu);
}

RwTextureAddressMode RwTextureGetAddressingV(const RwTexture* texture)
{
    return static_cast<RwTextureAddressMode>((texture->filterAddressing >> 12) & 0xFu);
}

RwTexture* RwTextureRead(const RwChar* name, const RwChar* maskName)
{
    if (name == nullptr)
        return nullptr;
    RwTexture* t = nullptr;
    // A current dictionary confines the search to itself. Without one, the newest dictionary is
    // searched first and the first match ends the loop.
    if (_tex.current != nullptr)
        t = RwTexDictionaryFindNamedTexture(_tex.current, name);
    else
        for (RwTexDictionary* d = _tex.dictionaries; d != nullptr && t == nullptr; d = d->next)
            t = RwTexDictionaryFindNamedTexture(d, name);
    if (t != nullptr)
        return RwTextureAddRef(t);
    // A null callback limits reading to textures already in a dictionary.
    if (_tex.readCallBack == nullptr)
        return nullptr;
    t = _tex.readCallBack(name, maskName);
    // A texture that the callback has already put in a dictionary stays there rather than moving
    // to the current one.
    if (t != nullptr && t->dict == nullptr && _tex.current != nullptr)
        RwTexDictionaryAddTexture(_tex.current, t);
    return t;
}

RwBool RwTextureSetReadCallBack(RwTextureCallBackRead fpCallBack)
{
    _tex.readCallBack = fpCallBack;
    return 1;
}

RwTextureCallBackRead RwTextureGetReadCallBack()
{
    return _tex.readCallBack;
}

RwTexture* RwTextureDefaultRead(const RwChar* name, const RwChar* maskName)
{
    // Every folder of the path (an empty path means the name as it stands), every reader.
    const RwChar* p = _tex.imagePath;
    // The test is at the bottom so that an empty path still gets one pass. With path "tex/;hud/",
    // name "logo" and one reader for "png", tex/logo.png is tried, then hud/logo.png. All readers
    // are tried in one folder before the next, so folder order outranks reader order.
    do
    {
        const RwChar* end = std::strchr(p, ';');
        const size_t len = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
        for (RwInt32 r = 0; r < _tex.numReaders; ++r)
        {
            RwChar file[kImagePathMax + rwTEXTUREBASENAMELENGTH + 16];
            const int n = std::snprintf(file, sizeof(file), "%.*s%s.%s", static_cast<int>(len), p,
                                        name, _tex.readers[r].extension);
            // A name cut short could match a different file, so a candidate that does not fit the
            // buffer is skipped.
            if (n <= 0 || static_cast<size_t>(n) >= sizeof(file))
                continue;
            if (!RwOsGetFileInterface()->rwfexist(file))
                continue;
            RwRaster* raster = _tex.readers[r].fn(file);
            if (raster == nullptr)
                continue;
            RwTexture* t = RwTextureCreate(raster);
            if (t == nullptr)
            {
                // No texture took ownership of the raster, so it has to be destroyed here.
                RwRasterDestroy(raster);
                return nullptr;
            }
            RwTextureSetName(t, name);
            RwTextureSetMaskName(t, maskName);
            return t;
        }
        p = end != nullptr ? end + 1 : nullptr;
    } while (p != nullptr && *p != '\0');
    return nullptr;
}

RwBool RwTextureSetMipmapping(RwBool enable)
{
    _tex.mipmapping = enable != 0;
    return 1;
}

RwBool RwTextureGetMipmapping()
{
    return _tex.mipmapping;
}

RwBool RwTextureSetAutoMipmapping(RwBool enable)
{
    _tex.autoMipmapping = enable != 0;
    return 1;
}

RwBool RwTextureGetAutoMipmapping()
{
    return _tex.autoMipmapping;
}

void RwImageSetPath(const RwChar* path)
{
    std::snprintf(_tex.imagePath, sizeof(_tex.imagePath), "%s", path != nullptr ? path : "");
}

// Points into the module's own buffer, so the text changes with the next RwImageSetPath or module
// reset.
const RwChar* RwImageGetPath()
{
    return _tex.imagePath;
}

RwBool RwImageRegisterRasterReader(const RwChar* extension, RwImageReadRasterFn fn)
{
    if (extension == nullptr || fn == nullptr || _tex.numReaders >= kMaxImageReaders ||
        std::strlen(extension) >= sizeof(ImageReader::extension))
        return 0;
    // Duplicates are not checked: two readers for one extension are both kept, and the earlier one
    // is tried first.
    ImageReader& r = _tex.readers[_tex.numReaders++];
    std::snprintf(r.extension, sizeof(r.extension), "%s", extension);
    r.fn = fn;
    return 1;
}

// ---- dictionaries -----------------------------------------------------------------------

RwTexDictionary* RwTexDictionaryCreate()
{
    RwTexDictionary* d =
        _rwPluginRegistryCreateObject<RwTexDictionary>(_DictRegistry(), [](RwTexDictionary*) {});
    if (d == nullptr)
        return nullptr;
    d->next = _tex.dictionaries;
    _tex.dictionaries = d;
    if (_tex.current == nullptr)
        _tex.current = d;
    return d;
}

RwBool RwTexDictionaryDestroy(RwTexDictionary* dict)
{
    if (dict == nullptr)
        return 0;
    while (dict->first != nullptr)
    {
        RwTexture* t = dict->first;
        // Removing first is what moves the loop on: a texture with other holders survives
        // RwTextureDestroy, and would otherwise remain at the head and lose those holders'
        // references too.
        RwTexDictionaryRemoveTexture(t);
        RwTextureDestroy(t);
    }
    _rwListUnlink(&_tex.dictionaries, dict, &RwTexDictionary::next);
    // No other dictionary is promoted; current stays null until one is set or created.
    if (_tex.current == dict)
        _tex.current = nullptr;
    RwPluginRegistry* reg = _DictRegistry();
    _rwPluginRegistryDeInitObject(reg, dict);
    _rwPluginRegistryFreeObject(reg, dict);
    return 1;
}

RwTexture* RwTexDictionaryAddTexture(RwTexDictionary* dict, RwTexture* texture)
{
    if (dict == nullptr || texture == nullptr)
        return nullptr;
    // Re-adding a texture to its own dictionary also passes through here, which moves it to the
    // end.
    if (texture->dict != nullptr)
        RwTexDictionaryRemoveTexture(texture);
    _rwListAppend(&dict->first, texture, &RwTexture::nextInDict);
    texture->dict = dict;
    return texture;
}

// Answers null when the texture is in no dictionary. The caller now has to see to the reference
// that destroying the dictionary would have dropped.
RwTexture* RwTexDictionaryRemoveTexture(RwTexture* texture)
{
    RwTexDictionary* dict = texture->dict;
    if (dict == nullptr)
        return nullptr;
    _rwListUnlink(&dict->first, texture, &RwTexture::nextInDict);
    texture->dict = nullptr;
    texture->nextInDict = nullptr;
    return texture;
}

RwTexture* RwTexDictionaryFindNamedTexture(RwTexDictionary* dict, const RwChar* name)
{
    // When names repeat, the texture added earliest wins.
    for (RwTexture* t = dict->first; t != nullptr; t = t->nextInDict)
        if (strncasecmp(t->name, name, rwTEXTUREBASENAMELENGTH) == 0)
            return t;
    return nullptr;
}

const RwTexDictionary* RwTexDictionaryForAllTextures(const RwTexDictionary* dict,
                                                     RwTextureCallBack cb, void* data)
{
    for (RwTexture* t = dict->first; t != nullptr;)
    {
        // Fetched before the call because the callback may free t. The callback must not destroy
        // the following texture, which this pointer already names.
        RwTexture* next = t->nextInDict;
        if (cb(t, data) == nullptr)
            break;
        t = next;
    }
    return dict;
}

RwBool RwTexDictionaryForAllTexDictionaries(RwTexDictionaryCallBack cb, void* data)
{
    for (RwTexDictionary* d = _tex.dictionaries; d != nullptr;)
    {
        RwTexDictionary* next = d->next;
        if (cb(d, data) == nullptr)
            break;
        d = next;
    }
    return 1;
}

// Null is accepted and makes reads search every dictionary.
RwTexDictionary* RwTexDictionarySetCurrent(RwTexDictionary* dict)
{
    _tex.current = dict;
    return dict;
}

RwTexDictionary* RwTexDictionaryGetCurrent()
{
    return _tex.current;
}

RwInt32 RwTexDictionaryCount(const RwTexDictionary* dict)
{
    RwInt32 n = 0;
    for (const RwTexture* t = dict->first; t != nullptr; t = t->nextInDict)
        ++n;
    return n;
}

RwInt32 RwTexDictionaryDestroyAll()
{
    RwInt32 n = 0;
    while (_tex.dictionaries != nullptr)
    {
        // Each call unlinks the head it is given, so the loop ends with an empty list.
        RwTexDictionaryDestroy(_tex.dictionaries);
        ++n;
    }
    return n;
}

RW_KIND_PLUGIN_FUNCS(RwTexture, rwPLUGINKIND_TEXTURE)

RW_KIND_PLUGIN_FUNCS(RwTexDictionary, rwPLUGINKIND_TEXDICTIONARY)
