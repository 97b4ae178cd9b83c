#pragma once
// Batched texture upload (a group of textures made resident together, with their mip TEX0
// upload records prepared once) and the rasters locked while a stadium is loaded.

#include <cstdint>

#include "platform/rw/RwTexture.h"
#include "src/texture/TexDecomp.h"

struct RpAtomic;
struct RpMaterial;

constexpr int PS2TEXUPLOAD_MAX_BATCH = 20;
constexpr int PS2TEXUPLOAD_MAX_LOCKED = 100;
constexpr uint32_t PS2TEXUPLOAD_MAX_LOCK_RASTER = 2048;   // cache size of one lockable raster
constexpr uint32_t PS2TEXUPLOAD_MAX_LOCK_TOTAL = 114688;  // summed cache size of the locked rasters
// A decode record's GIF packet holds every decode template but the QBT2A ones, whose batched
// textures get an empty decode packet and are drawn undecoded. The console's slot held 66
// quadwords, enough for its QBT1 and QBT2 packets at width 256; ours are up to 69 (see
// TexDecomp.cpp), so the slot is sized by them and the same textures decode in a batch.
constexpr int PS2TEXUPLOAD_GIF_QWORDS = 69;

// The decode record of one batched texture, in DMA packet memory: the patched decode packet,
// and a DMA fragment of three tags: a reference to the decode packet, a reference to the
// batch's restore packet for the texture's alpha setting, and an end tag. Callers that chain
// it into a VIF1 chain take the two reference tags (each carries the VIF DIRECT for its data).
struct TEX_DECOMP_PKT
{
    alignas(16) uint64_t GifPkt[2 * PS2TEXUPLOAD_GIF_QWORDS];
    uint64_t DmaPkt[6];
    uint16_t NumQuadWords;
};

// A restore packet (see PS2TexDecomp_BuildRenderStatePacket), in DMA packet memory.
struct TEX_STATE_PKT
{
    alignas(16) uint64_t GifPkt[2 * PS2TEXDECOMP_RENDERSTATE_QWORDS];
    uint16_t NumQuadWords;
};

struct PS2TexUpload_tBatch
{
    uint64_t* mipmapTex0_0;         // upload record of the undecoded set (packet memory)
    uint64_t* mipmapTex0_1;         // upload record of the decoded set (packet memory)
    TEX_DECOMP_PKT* pDecompPacket;  // the slot's decode record in packet memory (null without one)
    RwTexture* pTexture;
    uint8_t bForceSmallMipmaps;
};

struct PS2TexUpload_tModuleData
{
    uint32_t totalTexCacheSize, totalTexLockSize, totalTexFreeSize;
    uint16_t lockedRasterCount;
    RwRaster* lockedRaster[PS2TEXUPLOAD_MAX_LOCKED];
    uint8_t batchInProgress;
    uint32_t batchUploadTotalSize;
    uint16_t batchUploadCount;
    PS2TexUpload_tBatch batchTexture[PS2TEXUPLOAD_MAX_BATCH];
    // Restore packets without (0) and with (1) the alpha setting, in packet memory, each built
    // at most once per batch.
    TEX_STATE_PKT* batchStatePacket[2];
    uint8_t batchStatePacketBuilt[2];
};
extern PS2TexUpload_tModuleData _PS2TexUpload_Data;

// Free part of the texture cache in the units of the rasters' cache sizes (bytes): the kit's
// cache (which starts after the decode work buffer) less the locked rasters.
uint32_t PS2TexUpload_GetFreeCacheSize();

void PS2TexUpload_BeginBatchUpload();
// 1 when the texture is in the batch afterwards; 0 when it does not fit (count or cache size).
int PS2TexUpload_AddTexToBatch(RwTexture* pTexture, int bForceSmallMipmaps);
RpAtomic* PS2TexUpload_AddAtomicTexturesToBatch(RpAtomic* pAtomic, void* data);
RpMaterial* PS2TexUpload_AddMaterialTextureToBatch(RpMaterial* pMaterial, void* data);
// Makes the batch resident and prepares per texture its mip TEX0 upload records and, for a
// compressed texture with a decode template, its decode record; answers the batch's size.
uint32_t PS2TexUpload_UploadBatch();
void PS2TexUpload_EndBatchUpload();
int PS2TexUpload_IsBatchInProgress();
// Flag 1 locks the texture's raster; otherwise its rasters are made resident (flag 0x8000:
// the texture's own raster and colour raster only).
void PS2TexUpload_UploadTexture(RwTexture* pTexture, uint32_t flags);
// One texture at a time for the atomic pipeline (a null texture does nothing): its raster made
// resident; the compressed form adds the detail, palette and swizzled colour rasters and the
// separate colour raster, the no-decompression form the separate colour raster only; each then
// sets the texture state.
void PS2TexUpload_UploadTextureDefault(RwTexture* pTexture);
void PS2TexUpload_UploadTextureCompressed(RwTexture* pTexture);
void PS2TexUpload_UploadTextureCompressedNoDecomp(RwTexture* pTexture);
// The kit's drawing state for the texture (null: texturing off): its raster current, the
// alpha-texture flag and TEST_1's alpha test from the record's flag 0x40, bilinear TEX1_1, and
// CLAMP_1 from the U and V addressing.
void PS2TexUpload_SetTextureState(RwTexture* pTexture);
// Locks the rasters in the kit's cache, so no upload, batch or frame evicts them until
// PS2TexUpload_UnlockAllTextures.
RpAtomic* PS2TexUpload_LockAtomicTextures(RpAtomic* pAtomic, void* data);
void PS2TexUpload_UnlockAllTextures();
