#pragma once
// The compressed-texture record every texture carries, the plugin that registers it with the
// kit and carries it in texture extension chunks, and the texture builder's entry points.

#include <cstddef>
#include <cstdint>

#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RwTypes.h"

constexpr RwUInt32 ZUDTEXTURE_PLUGIN_ID = 0x02EE1399;

// Bits of _ZUDTextureExt::flags.
constexpr RwUInt32 ZUDTEX_DETAIL = 0x01;   // detail raster present
constexpr RwUInt32 ZUDTEX_COLOR = 0x02;    // separate colour raster (palettes 2 and 3 differ)
constexpr RwUInt32 ZUDTEX_PALETTE = 0x04;  // palette raster present
constexpr RwUInt32 ZUDTEX_BTC = 0x08;      // built from a BTC image
constexpr RwUInt32 ZUDTEX_P8 = 0x10;       // 8-bit palette scheme: swizzled colour raster present
constexpr RwUInt32 ZUDTEX_ALPHA = 0x40;    // alpha bits inverted / translucent palette
constexpr RwUInt32 ZUDTEX_LEVELS01ONLY = 0x80;  // pipelines sample levels 0 and 1 only

struct QBT_DecompTemplate;
struct TEX_DECOMP_PKT;

// 84 bytes on the console; here pointers are host-sized, so the record is larger. It is never
// stored as a block: the extension chunk writes it field by field.
struct _ZUDTextureExt
{
    RwUInt32 format;
    RwUInt32 flags;
    RwUInt32 width, height;
    RwUInt32 tw, th;
    RwUInt32 index;
    RwUInt32 vuData[4];
    RwInt32 formatIndex;
    RwRaster* pDetailRaster;
    RwRaster* pColorRaster;
    RwRaster* pPaletteRaster;
    RwRaster* pSwizzledColorRaster;
    const void* pDecompPacketTemplate;
    RwInt16 batchIndex;
    RwUInt64* pMipmapTex0[2];
    TEX_DECOMP_PKT* pDecompPacket;
};

struct _ZUDTextureModuleInfo
{
    RwInt32 globalSize;
    RwInt32 globalOffset;
    RwInt32 referenceCount;
    RwInt32 textureOffset;
    RwInt32 textureStreamOffset;
};
extern _ZUDTextureModuleInfo _ZUDTextureModule;

// Registers the engine plugin, the per-texture record and its stream callbacks; 1 once the
// engine plugin is registered, 0 when that fails.
RwBool ZUDTexturePluginAttach();
_ZUDTextureExt* ZUDTextureGetExtension(RwTexture* pTexture);
const _ZUDTextureExt* ZUDTextureGetExtension(const RwTexture* pTexture);

// Row of the decompression tables from format, flags and width; -1 when none.
void ZUDTexture_SetFormatIndex(_ZUDTextureExt* pTexExt);
// vuData words from the serial index.
void ZUDTexture_SetVuData(_ZUDTextureExt* pTexExt);

// Extension chunk body: bytes the writer writes for this record.
RwInt32 ZUDTextureStream_BodySize(const _ZUDTextureExt* pTexExt);

// Builds a texture from a BTC image of size bytes (checked first); null on a bad image or
// when a raster cannot be made. The image stays the caller's.
RwTexture* ZUDTexture_CreateTexture(const RwChar* name, const uint8_t* pBtcImage, size_t size);
// Palette conversions into the kit's 1555 (16-bit) and 8888 (32-bit) layouts.
void ZUDTexture_ConvertPalette1555(int srcBitsPerPixel, int paletteSize, const void* pSrcPalette,
                                   void* pDstPalette);
void ZUDTexture_ConvertPalette8888(int srcBitsPerPixel, int paletteSize, const void* pSrcPalette,
                                   void* pDstPalette);
// The tables and conversions give 256-entry palettes in the synthesizer's CLUT order (within
// every 32 entries, 8-15 and 16-23 swapped); the kit keeps a raster's palette in logical order
// and lays out the CLUT itself on upload, so such a palette is put back in logical order before
// it becomes a raster's palette (entrySize 2 or 4 bytes).
void ZUDTexture_PaletteToKitOrder(void* pPalette, int entrySize);
// Serial number the next built texture takes.
RwUInt32 ZUDTexture_NextIndex();

// Reference decoder on the CPU: level 0 of a compressed texture rebuilt from the record's
// rasters with the synthesizer's arithmetic (5-bit channels widened as c << 3, blend weights
// over 0x80). Fills W x H colours r | g << 8 | b << 16 | a << 24 (alpha 0x80 opaque, 0
// transparent); false for a plain texture. An 8-bit palette texture's level 1 is the same index
// image through the second expanded palette: iP8Palette 1.
[[nodiscard]] bool ZUDTexture_DecodeReference(const RwTexture* pTexture, uint32_t* pOut,
                                              int iP8Palette = 0);
