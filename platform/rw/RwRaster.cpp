/*
 * Creates rasters, whose pixel and palette blocks are allocated apart from the raster object, and
 * hands out pointers into them through locks. Mip levels lie back to back in the one pixel block,
 * and _LevelOffset finds them from the original size. While a level is locked, width, height and
 * stride describe that level; unlocking restores them, so locks and unlocks must pair up. A
 * sub-raster holds no pixels: it points at the raster that owns them and keeps its window as
 * offsets. Unlocking after a write tells the texture cache that the owner's data changed.
 */
#include "platform/rw/RwRaster.h"

#include <cstring>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwSky.h"

namespace
{

// Read when a raster is created; changing it later does not affect existing rasters.
RwInt32 _defaultMaxMipLevels = rwSKY_DEFAULT_MAX_MIPLEVELS;
RwRasterShowFn _showHook = nullptr;

RwPluginRegistry* _Registry()
{
    return _rwPluginRegistryOf(rwPLUGINKIND_RASTER);
}

RwInt32 _FormatDepth(RwInt32 format)
{
    // The palette flags are tested first because pixels are then indices, and the pixel format
    // describes the palette's colours instead.
    if (format & rwRASTERFORMATPAL4)
        return 4;
    if (format & rwRASTERFORMATPAL8)
        return 8;
    switch (format & rwRASTERFORMATPIXELFORMATMASK)
    {
    case rwRASTERFORMAT1555:
    case rwRASTERFORMAT565:
    case rwRASTERFORMAT4444:
    case rwRASTERFORMAT555:
    case rwRASTERFORMAT16: return 16;
    case rwRASTERFORMATLUM8: return 8;
    case rwRASTERFORMAT24: return 24;
    default: return 32;
    }
}

RwInt32 _LevelStride(RwInt32 width, RwInt32 depth)
{
    // Rounds up to whole bytes, with no further row padding: 5 pixels at 4 bits are 20 bits, so 3
    // bytes. Widening first keeps the product from overflowing.
    return static_cast<RwInt32>((static_cast<int64_t>(width) * depth + 7) / 8);
}

RwInt32 _LevelDim(RwInt32 v, RwInt32 level)
{
    // Halves per level and stops at 1, so the short side of an oblong image stays 1 while the long
    // side goes on shrinking: 64x16 is 2x1 at level 5.
    const RwInt32 d = v >> level;
    return d > 0 ? d : 1;
}

// Byte offset of a level inside the pixel block.
size_t _LevelOffset(const RwRaster* r, RwInt32 level)
{
    // Adds up the levels before this one: for 8x8 at 8 bits, level 2 starts at 64 + 16 = 80.
    // Passing the number of levels gives the size of the whole block. The original size is used
    // because a lock changes width and height.
    size_t off = 0;
    for (RwInt32 i = 0; i < level; ++i)
        off += static_cast<size_t>(_LevelStride(_LevelDim(r->originalWidth, i), r->depth)) *
               static_cast<size_t>(_LevelDim(r->originalHeight, i));
    return off;
}

}  // namespace

RwInt32 RpSkyTextureSetDefaultMaxMipLevels(RwInt32 levels)
{
    const RwInt32 old = _defaultMaxMipLevels;
    // A value below 1 is ignored, yet the current setting is still answered, so it can be saved
    // and put back.
    if (levels >= 1)
        _defaultMaxMipLevels = levels;
    return old;
}

RwInt32 RpSkyTextureGetDefaultMaxMipLevels()
{
    return _defaultMaxMipLevels;
}

RwInt32 RwRasterGetPaletteEntries(const RwRaster* raster)
{
    const RwInt32 format = RwRasterGetFormat(raster);
    if (format & rwRASTERFORMATPAL4)
        return 16;
    if (format & rwRASTERFORMATPAL8)
        return 256;
    return 0;
}

RwInt32 RwRasterGetPaletteEntrySize(const RwRaster* raster)
{
    const RwInt32 pixel = RwRasterGetFormat(raster) & rwRASTERFORMATPIXELFORMATMASK;
    // The size of one colour in bytes. It follows from the pixel format alone, so it says nothing
    // about whether there is a palette.
    return (pixel == rwRASTERFORMAT8888 || pixel == rwRASTERFORMAT888) ? 4 : 2;
}

RwRaster* RwRasterCreate(RwInt32 width, RwInt32 height, RwInt32 depth, RwInt32 flags)
{
    const RwInt32 type = flags & rwRASTERTYPEMASK;
    const RwInt32 format = flags & rwRASTERFORMATMASK;
    // Zero width or height is allowed and gives an empty raster. At the limit, 16384x16384 at 32
    // bits is 1 GiB and a full mip chain about a third more, which still fits the 32-bit sizes
    // used below.
    if (width < 0 || height < 0 || width > 0x4000 || height > 0x4000 || depth < 0 || depth > 32 ||
        (type != rwRASTERTYPENORMAL && type != rwRASTERTYPEZBUFFER && type != rwRASTERTYPECAMERA &&
         type != rwRASTERTYPETEXTURE && type != rwRASTERTYPECAMERATEXTURE))
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_INVALIDPARAM);
        return nullptr;
    }
    RwPluginRegistry* reg = _Registry();
    auto* r = static_cast<RwRaster*>(_rwPluginRegistryAllocObject(reg));
    if (r == nullptr)
        return nullptr;
    // Depth 0 asks for a fitting one: the Z buffer's setting, the current video mode's depth (32
    // if that cannot be read), or the depth the pixel format implies.
    if (depth == 0)
    {
        if (type == rwRASTERTYPEZBUFFER)
            depth = RpSkyGetZBufferDepth();
        else if (type == rwRASTERTYPECAMERA)
        {
            RwVideoMode mode;
            depth =
                RwEngineGetVideoModeInfo(&mode, RwEngineGetCurrentVideoMode()) ? mode.depth : 32;
        }
        else
            depth = _FormatDepth(format);
    }
    // Being its own parent marks a raster as the owner of its pixels; RwRasterLock tells windows
    // apart by this.
    r->parent = r;
    r->width = r->originalWidth = width;
    r->height = r->originalHeight = height;
    r->depth = depth;
    r->stride = r->originalStride = _LevelStride(width, depth);
    r->cType = static_cast<RwUInt8>(type);
    r->cFormat = static_cast<RwUInt8>(format >> 8);
    r->lockedLevel = -1;
    r->sky.mipmapKL = rwSKY_DEFAULT_MIPMAPKL;

    // Camera and Z rasters live in the synthesizer's memory; empty rasters wait for
    // RwRasterSubRaster.
    const bool allocate = !(flags & rwRASTERDONTALLOCATE) && width > 0 && height > 0 &&
                          (type == rwRASTERTYPENORMAL || type == rwRASTERTYPETEXTURE ||
                           type == rwRASTERTYPECAMERATEXTURE);
    r->numLevels = 0;
    if (allocate)
    {
        RwInt32 levels = 1;
        if (format & rwRASTERFORMATMIPMAP)
        {
            // Adds levels until both sides are 1 or the default maximum is reached. 64x16 goes
            // 32x8, 16x4, 8x2, 4x1, 2x1, 1x1: seven levels if the maximum allows.
            while (levels < _defaultMaxMipLevels &&
                   (_LevelDim(width, levels - 1) > 1 || _LevelDim(height, levels - 1) > 1))
                ++levels;
        }
        r->numLevels = levels;
        const size_t pixelBytes = _LevelOffset(r, levels);
        // The colours follow a header, which RwRasterLockPalette skips. 256 colours of 4 bytes
        // take 1024 bytes plus that header.
        const size_t paletteBytes =
            RwRasterGetPaletteEntries(r) > 0
                ? rwSKY_PALETTE_HEADER + static_cast<size_t>(RwRasterGetPaletteEntries(r) *
                                                             RwRasterGetPaletteEntrySize(r))
                : 0;
        if (_rwSkyRasterReserve(r, static_cast<RwUInt32>(pixelBytes),
                                static_cast<RwUInt32>(paletteBytes)) == nullptr)
        {
            // The palette is reserved last, so on failure only the pixel block can exist.
            // Constructors have not run yet, so no destructors are due.
            RwFree(r->pixelBlock);
            _rwPluginRegistryFreeObject(reg, r);
            return nullptr;
        }
        r->sky.pixelSize = static_cast<RwUInt32>(pixelBytes);
        r->sky.paletteSize = static_cast<RwUInt32>(paletteBytes);
        r->sky.cacheSize = _rwSkyRasterCacheSize(r);
    }
    else
    {
        // Also set when the caller did not ask for it, as for camera rasters; _rwSkyRasterReserve
        // clears it once there is a pixel block.
        r->cFlags = rwRASTERDONTALLOCATE;
    }
    // Runs last so plugin constructors see a complete raster with its blocks. On failure the
    // plugins have already been unwound, leaving only the memory to free.
    if (_rwPluginRegistryInitObject(reg, r) == nullptr)
    {
        RwFree(r->pixelBlock);
        RwFree(r->paletteBlock);
        _rwPluginRegistryFreeObject(reg, r);
        return nullptr;
    }
    return r;
}

// Grows block to at least bytes, the new part zeroed; false (block untouched) when out of memory.
static bool _Reserve(RwUInt8*& block, RwUInt32& blockSize, RwUInt32 bytes)
{
    // Never shrinks a block; asking for 0 bytes always succeeds and allocates nothing.
    if (bytes <= blockSize)
        return true;
    auto* p = static_cast<RwUInt8*>(RwRealloc(block, bytes));
    if (p == nullptr)
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM, bytes);
        return false;
    }
    // Existing contents are kept and only the added tail is zeroed. The block may have moved, so
    // pointers taken from an earlier lock must not be used afterwards.
    std::memset(p + blockSize, 0, bytes - blockSize);
    block = p;
    blockSize = bytes;
    return true;
}

RwRaster* _rwSkyRasterReserve(RwRaster* raster, RwUInt32 pixelBytes, RwUInt32 paletteBytes)
{
    // If the palette cannot grow, the pixel block keeps its new size; the raster still owns both
    // and stays consistent.
    if (!_Reserve(raster->pixelBlock, raster->pixelBlockSize, pixelBytes) ||
        !_Reserve(raster->paletteBlock, raster->paletteBlockSize, paletteBytes))
        return nullptr;
    if (raster->pixelBlock != nullptr)
        raster->cFlags &= static_cast<RwUInt8>(~rwRASTERDONTALLOCATE);
    return raster;
}

RwBool RwRasterDestroy(RwRaster* raster)
{
    if (raster == nullptr)
        return 0;
    // The cache is told first and the destructors run next, while the pixels still exist. For a
    // sub-raster this ends only the window, as the pixels belong to its parent.
    _rwSkyTexCacheForget(raster);
    RwPluginRegistry* reg = _Registry();
    _rwPluginRegistryDeInitObject(reg, raster);
    RwFree(raster->pixelBlock);
    RwFree(raster->paletteBlock);
    _rwPluginRegistryFreeObject(reg, raster);
    return 1;
}

RwRaster* RwRasterSubRaster(RwRaster* sub, RwRaster* raster, const RwRect* rect)
{
    // sub must hold no pixels of its own, and the window must lie inside raster; touching the
    // right or bottom edge is fine. The parent has to outlive sub, which keeps a plain pointer to
    // it.
    if (sub == nullptr || raster == nullptr || rect == nullptr || sub->pixelBlock != nullptr ||
        sub == raster || rect->w < 0 || rect->h < 0 || rect->x < 0 || rect->y < 0 ||
        rect->x + rect->w > raster->width || rect->y + rect->h > raster->height)
        return nullptr;
    // Links straight to the owner of the pixels, so windows inside windows do not form a chain.
    // Offsets add up instead: x = 10 in a window at x = 20 is stored as 30.
    sub->parent = raster->parent;
    sub->nOffsetX = static_cast<RwInt16>(raster->nOffsetX + rect->x);
    sub->nOffsetY = static_cast<RwInt16>(raster->nOffsetY + rect->y);
    sub->width = sub->originalWidth = rect->w;
    sub->height = sub->originalHeight = rect->h;
    sub->depth = raster->depth;
    // The owner's stride, not the window's own width in bytes, because the next row of the window
    // is a full image row further on.
    sub->stride = sub->originalStride = raster->parent->originalStride;
    sub->cType = raster->cType;
    sub->cFormat = raster->cFormat;
    sub->numLevels = 0;
    return sub;
}

RwUInt8* RwRasterLock(RwRaster* raster, RwUInt8 level, RwInt32 lockMode)
{
    // One pixel lock at a time per raster. The lock bits sit on each raster, so a window and its
    // owner are locked independently.
    if (raster == nullptr ||
        (raster->privateFlags & (rwRASTERPIXELLOCKEDREAD | rwRASTERPIXELLOCKEDWRITE)))
        return nullptr;
    RwRaster* owner = raster->parent;
    if (owner->pixelBlock == nullptr)
        return nullptr;
    RwUInt8* pixels;
    if (owner != raster)
    {
        // A sub-raster locks its window of the parent's top level.
        if (level != 0)
            return nullptr;
        // Rows down times the owner's stride, plus the bytes to the left: a window at (8, 2) in a
        // 64-pixel-wide, 32-bit owner starts at 2 * 256 + 32 = 544.
        pixels =
            owner->pixelBlock +
            static_cast<size_t>(raster->nOffsetY - owner->nOffsetY) * owner->originalStride +
            static_cast<size_t>(_LevelStride(raster->nOffsetX - owner->nOffsetX, raster->depth));
    }
    else
    {
        if (level >= raster->numLevels)
            return nullptr;
        pixels = raster->pixelBlock + _LevelOffset(raster, level);
        // Shows the caller the locked level's size: a width of 64 reads as 16 while level 2 is
        // locked.
        raster->width = _LevelDim(raster->originalWidth, level);
        raster->height = _LevelDim(raster->originalHeight, level);
        raster->stride = _LevelStride(raster->width, raster->depth);
    }
    raster->cpPixels = pixels;
    raster->lockedLevel = level;
    if (lockMode & rwRASTERLOCKREAD)
        raster->privateFlags |= rwRASTERPIXELLOCKEDREAD;
    // A mode with neither read nor write counts as a write, so the cache is still notified on
    // unlock.
    if ((lockMode & rwRASTERLOCKWRITE) || !(lockMode & rwRASTERLOCKREAD))
        raster->privateFlags |= rwRASTERPIXELLOCKEDWRITE;
    return pixels;
}

RwRaster* RwRasterUnlock(RwRaster* raster)
{
    if (raster == nullptr ||
        !(raster->privateFlags & (rwRASTERPIXELLOCKEDREAD | rwRASTERPIXELLOCKEDWRITE)))
        return nullptr;
    if (raster->privateFlags & rwRASTERPIXELLOCKEDWRITE)
        _rwSkyTexCacheRasterChanged(raster->parent != nullptr ? raster->parent : raster);
    raster->privateFlags &=
        static_cast<RwUInt8>(~(rwRASTERPIXELLOCKEDREAD | rwRASTERPIXELLOCKEDWRITE));
    raster->cpPixels = nullptr;
    raster->lockedLevel = -1;
    // Undoes the per-level size set by RwRasterLock; later size checks, such as the one in
    // RwRasterSubRaster, read these fields.
    raster->width = raster->originalWidth;
    raster->height = raster->originalHeight;
    raster->stride = raster->originalStride;
    return raster;
}

RwUInt8* RwRasterLockPalette(RwRaster* raster, RwInt32 lockMode)
{
    // The palette has lock bits of its own, so pixels and palette can be locked together. Only the
    // raster's own palette block counts; the parent's is not looked up.
    if (raster == nullptr || raster->paletteBlock == nullptr ||
        (raster->privateFlags & (rwRASTERPALETTELOCKEDREAD | rwRASTERPALETTELOCKEDWRITE)))
        return nullptr;
    raster->palette = raster->paletteBlock + rwSKY_PALETTE_HEADER;
    if (lockMode & rwRASTERLOCKREAD)
        raster->privateFlags |= rwRASTERPALETTELOCKEDREAD;
    if ((lockMode & rwRASTERLOCKWRITE) || !(lockMode & rwRASTERLOCKREAD))
        raster->privateFlags |= rwRASTERPALETTELOCKEDWRITE;
    return raster->palette;
}

RwRaster* RwRasterUnlockPalette(RwRaster* raster)
{
    if (raster == nullptr ||
        !(raster->privateFlags & (rwRASTERPALETTELOCKEDREAD | rwRASTERPALETTELOCKEDWRITE)))
        return nullptr;
    if (raster->privateFlags & rwRASTERPALETTELOCKEDWRITE)
        _rwSkyTexCacheRasterChanged(raster);
    raster->privateFlags &=
        static_cast<RwUInt8>(~(rwRASTERPALETTELOCKEDREAD | rwRASTERPALETTELOCKEDWRITE));
    raster->palette = nullptr;
    return raster;
}

RwInt32 RwRasterGetNumLevels(const RwRaster* raster)
{
    // 0 for a raster created without pixels and for a sub-raster.
    return raster->numLevels;
}

RwRaster* RwRasterShowRaster(RwRaster* raster, void* dev, RwUInt32 flags)
{
    if (raster == nullptr)
        return nullptr;
    _rwSkyShowRaster(raster);
    // The hook runs after the raster has been shown, and it alone receives dev and flags.
    if (_showHook != nullptr)
        _showHook(raster, dev, flags);
    return raster;
}

void RwRasterSetShowHook(RwRasterShowFn fn)
{
    // There is one hook at a time: a new one replaces the last, and null turns it off.
    _showHook = fn;
}

RwInt32 RwRasterRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                               RwPluginObjectConstructor constructCB,
                               RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB)
{
    // Answers -1 while any raster is alive, so plugins have to register before the first
    // RwRasterCreate.
    return _rwPluginRegistryAddPlugin(_Registry(), size, pluginID, constructCB, destructCB, copyCB);
}

RwInt32 RwRasterGetPluginOffset(RwUInt32 pluginID)
{
    return _rwPluginRegistryGetPluginOffset(_Registry(), pluginID);
}
