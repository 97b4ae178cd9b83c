#pragma once
// Rasters: images with their pixel memory (all mip levels in one block), an optional palette,
// and the console driver's record of the raster. Camera and Z rasters live in the graphics
// synthesizer's memory and have no pixel memory here. A sub-raster is a window on its
// parent's pixels.

#include "platform/rw/RwPlugin.h"
#include "platform/rw/RwTypes.h"

using RwRasterType = RwInt32;
constexpr RwInt32 rwRASTERTYPENORMAL = 0x00;
constexpr RwInt32 rwRASTERTYPEZBUFFER = 0x01;
constexpr RwInt32 rwRASTERTYPECAMERA = 0x02;
constexpr RwInt32 rwRASTERTYPETEXTURE = 0x04;
constexpr RwInt32 rwRASTERTYPECAMERATEXTURE = 0x05;
constexpr RwInt32 rwRASTERTYPEMASK = 0x07;
constexpr RwInt32 rwRASTERDONTALLOCATE = 0x80;

// Format flags as passed to RwRasterCreate; cFormat holds them shifted right by 8.
using RwRasterFormat = RwInt32;
constexpr RwInt32 rwRASTERFORMATDEFAULT = 0x0000;
constexpr RwInt32 rwRASTERFORMAT1555 = 0x0100;
constexpr RwInt32 rwRASTERFORMAT565 = 0x0200;
constexpr RwInt32 rwRASTERFORMAT4444 = 0x0300;
constexpr RwInt32 rwRASTERFORMATLUM8 = 0x0400;
constexpr RwInt32 rwRASTERFORMAT8888 = 0x0500;
constexpr RwInt32 rwRASTERFORMAT888 = 0x0600;
constexpr RwInt32 rwRASTERFORMAT16 = 0x0700;
constexpr RwInt32 rwRASTERFORMAT24 = 0x0800;
constexpr RwInt32 rwRASTERFORMAT32 = 0x0900;
constexpr RwInt32 rwRASTERFORMAT555 = 0x0A00;
constexpr RwInt32 rwRASTERFORMATAUTOMIPMAP = 0x1000;
constexpr RwInt32 rwRASTERFORMATPAL8 = 0x2000;
constexpr RwInt32 rwRASTERFORMATPAL4 = 0x4000;
constexpr RwInt32 rwRASTERFORMATMIPMAP = 0x8000;
constexpr RwInt32 rwRASTERFORMATPIXELFORMATMASK = 0x0F00;
constexpr RwInt32 rwRASTERFORMATMASK = 0xFF00;

using RwRasterLockMode = RwInt32;
constexpr RwInt32 rwRASTERLOCKWRITE = 0x01;
constexpr RwInt32 rwRASTERLOCKREAD = 0x02;
constexpr RwInt32 rwRASTERLOCKNOFETCH = 0x04;
constexpr RwInt32 rwRASTERLOCKRAW = 0x08;
constexpr RwInt32 rwRASTERLOCKREADWRITE = 0x03;

// RwRaster::privateFlags: a raster is locked while any of 0x1E is set.
using RwRasterPrivateFlag = RwUInt8;
constexpr RwUInt8 rwRASTERGAMMACORRECTED = 0x01;
constexpr RwUInt8 rwRASTERPIXELLOCKEDREAD = 0x02;
constexpr RwUInt8 rwRASTERPIXELLOCKEDWRITE = 0x04;
constexpr RwUInt8 rwRASTERPALETTELOCKEDREAD = 0x08;
constexpr RwUInt8 rwRASTERPALETTELOCKEDWRITE = 0x10;
constexpr RwUInt8 rwRASTERLOCKEDMASK = 0x1E;

// The console driver's record of a raster: the words a native texture carries (copied in
// unchanged by the native-texture reader) and what the upload and draw code read.
struct RwSkyRasterExt
{
    RwUInt32 tex0Lsb;        // TEX0 register, low word
    RwUInt32 tex0Msb;        // TEX0 register, high word
    RwUInt32 paletteOffset;  // palette placement word
    RwUInt8 maxMipLevel;     // stored as one byte
    RwUInt8 flags;           // bit 0: new-style raster; bit 1: older layout version 1
    RwUInt16 pad0;
    RwUInt32 miptbp1Lsb, miptbp1Msb;
    RwUInt32 miptbp2Lsb, miptbp2Msb;
    RwUInt32 pixelSize;    // pixel bytes (all levels)
    RwUInt32 paletteSize;  // palette bytes
    RwUInt32 cacheSize;    // bytes the raster takes in the texture cache
    RwUInt16 mipmapKL;     // mipmap K/L value
    RwUInt16 pad1;
};

// The driver's default K/L value of a new raster and the default maximum number of mip
// levels a mip-mapped raster gets.
constexpr RwUInt16 rwSKY_DEFAULT_MIPMAPKL = 0x0FC0;
constexpr RwInt32 rwSKY_DEFAULT_MAX_MIPLEVELS = 7;
// The palette block starts this many bytes before the palette the driver hands out.
constexpr RwUInt32 rwSKY_PALETTE_HEADER = 80;

struct RwRaster
{
    RwRaster* parent;   // the raster owning the pixels (itself for a top raster)
    RwUInt8* cpPixels;  // pixels of the locked level while locked, else null
    RwUInt8* palette;   // the palette while locked, else null
    RwInt32 width, height, depth;
    RwInt32 stride;  // bytes per row of the top level (of the locked level while locked)
    RwInt16 nOffsetX, nOffsetY;  // a sub-raster's position inside its parent
    RwUInt8 cType;               // RwRasterType (without rwRASTERDONTALLOCATE)
    RwUInt8 cFlags;              // rwRASTERDONTALLOCATE when no memory was made
    RwUInt8 privateFlags;        // RwRasterPrivateFlag
    RwUInt8 cFormat;             // format flags >> 8
    RwInt32 originalWidth, originalHeight, originalStride;  // the top level's
    RwInt32 numLevels;                                      // mip levels held in the pixel block
    RwInt32 lockedLevel;                                    // -1 when not locked
    RwUInt8* pixelBlock;  // every level, top first; null when none
    RwUInt32 pixelBlockSize;
    RwUInt8* paletteBlock;  // rwSKY_PALETTE_HEADER bytes, then the palette; null when none
    RwUInt32 paletteBlockSize;
    RwSkyRasterExt sky;
};

// flags = type | format. A depth of 0 takes the format's (camera rasters the video mode's,
// Z rasters the Z buffer's). Width and height 0 make a raster without memory (for
// RwRasterSubRaster). Null when out of memory or for a bad type.
RwRaster* RwRasterCreate(RwInt32 width, RwInt32 height, RwInt32 depth, RwInt32 flags);
RwBool RwRasterDestroy(RwRaster* raster);
// Makes sub a window of rect inside raster's pixels (sub must own no memory).
RwRaster* RwRasterSubRaster(RwRaster* sub, RwRaster* raster, const RwRect* rect);
// Pixels of a mip level, or null when the raster has no memory, the level does not exist or
// the raster is already locked. While locked, width, height and stride are the level's.
RwUInt8* RwRasterLock(RwRaster* raster, RwUInt8 level, RwInt32 lockMode);
RwRaster* RwRasterUnlock(RwRaster* raster);
RwUInt8* RwRasterLockPalette(RwRaster* raster, RwInt32 lockMode);
RwRaster* RwRasterUnlockPalette(RwRaster* raster);
RwInt32 RwRasterGetNumLevels(const RwRaster* raster);
// Entries in the palette (16 for PAL4, 256 for PAL8, else 0) and bytes per entry.
RwInt32 RwRasterGetPaletteEntries(const RwRaster* raster);
RwInt32 RwRasterGetPaletteEntrySize(const RwRaster* raster);
RwRaster* RwRasterShowRaster(RwRaster* raster, void* dev, RwUInt32 flags);

inline RwInt32 RwRasterGetWidth(const RwRaster* r)
{
    return r->width;
}
inline RwInt32 RwRasterGetHeight(const RwRaster* r)
{
    return r->height;
}
inline RwInt32 RwRasterGetDepth(const RwRaster* r)
{
    return r->depth;
}
inline RwInt32 RwRasterGetStride(const RwRaster* r)
{
    return r->stride;
}
inline RwInt32 RwRasterGetType(const RwRaster* r)
{
    return r->cType;
}
inline RwInt32 RwRasterGetFormat(const RwRaster* r)
{
    return static_cast<RwInt32>(r->cFormat) << 8;
}
inline RwRaster* RwRasterGetParent(const RwRaster* r)
{
    return r->parent;
}

// Maximum mip levels a new mip-mapped raster gets (the native-texture reader changes it for
// one creation). Answers the previous value.
RwInt32 RpSkyTextureSetDefaultMaxMipLevels(RwInt32 levels);
RwInt32 RpSkyTextureGetDefaultMaxMipLevels();
// Grows the pixel and palette blocks to at least the given sizes (the native-texture reader
// sizes them from the stored record); answers null when out of memory.
RwRaster* _rwSkyRasterReserve(RwRaster* raster, RwUInt32 pixelBytes, RwUInt32 paletteBytes);

// Display hook: the graphics layer installs it to present a camera raster.
using RwRasterShowFn = void (*)(RwRaster* raster, void* dev, RwUInt32 flags);
void RwRasterSetShowHook(RwRasterShowFn fn);

RwInt32 RwRasterRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                               RwPluginObjectConstructor constructCB,
                               RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
RwInt32 RwRasterGetPluginOffset(RwUInt32 pluginID);
