#pragma once
// Batched texture upload (a group of textures made resident together, with their mip TEX0
// upload records prepared once) and the rasters locked while a stadium is loaded.

#include <cstdint>

#include "platform/rw/RwTexture.h"

struct RpAtomic;
struct RpMaterial;

constexpr int PS2TEXUPLOAD_MAX_BATCH = 20;
constexpr int PS2TEXUPLOAD_MAX_LOCKED = 100;
constexpr uint32_t PS2TEXUPLOAD_MAX_LOCK_RASTER = 2048;    // cache size of one lockable raster
constexpr uint32_t PS2TEXUPLOAD_MAX_LOCK_TOTAL = 114688;   // summed cache size of the locked rasters
constexpr int PS2TEXUPLOAD_GIF_QWORDS = 66;

struct TEX_DECOMP_PKT
{
    uint64_t GifPkt[132];
    uint64_t DmaPkt[6];
    uint16_t NumQuadWords;
};

struct PS2TexUpload_tBatch
{
    uint64_t mipmapTex0_0[12];  // upload record of the undecoded set
    uint64_t mipmapTex0_1[12];  // upload record of the decoded set
    TEX_DECOMP_PKT decompPacket;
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
uint32_t PS2TexUpload_UploadBatch();
void PS2TexUpload_EndBatchUpload();
int PS2TexUpload_IsBatchInProgress();
// Flag 1 locks the texture's raster; otherwise its rasters are made resident (flag 0x8000:
// the texture's own raster and colour raster only).
void PS2TexUpload_UploadTexture(RwTexture* pTexture, uint32_t flags);
RpAtomic* PS2TexUpload_LockAtomicTextures(RpAtomic* pAtomic, void* data);
void PS2TexUpload_UnlockAllTextures();
