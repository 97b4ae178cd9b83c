// Batched texture upload and locked rasters.

#include "src/texture/TexUpload.h"

#include <cstring>

#include "platform/gs/Dma.h"
#include "platform/gs/Vif.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "src/texture/MipmapTex0.h"
#include "src/texture/TexDecomp.h"
#include "src/texture/ZUDTexture.h"

// Readies textures for drawing, singly or as a batch, and keeps rasters locked in the kit's
// texture cache. Batch slots, their reserved size, the lock list and the restore packets all live
// in this one record. A batch runs in order: begin empties the slots, adding reserves cache space,
// uploading makes rasters resident and builds each slot's TEX0 and decode packets, and ending
// clears the pointers the textures hold into packet memory. Locked rasters outlive a batch and
// shrink the space the next additions may reserve.
PS2TexUpload_tModuleData _PS2TexUpload_Data;

namespace
{

constexpr uint32_t kVuMipTex0Addr = 0x6C;

// A null raster counts as zero bytes, so the sums built on this need no checks of their own.
uint32_t _CacheSize(const RwRaster* r)
{
    return r != nullptr ? r->sky.cacheSize : 0;
}

// Detail and palette rasters, plus the colour and swizzled colour rasters when present.
uint32_t _ExtraSize(const _ZUDTextureExt* ext)
{
    return _CacheSize(ext->pDetailRaster) + _CacheSize(ext->pPaletteRaster) +
           ((ext->flags & ZUDTEX_COLOR) ? _CacheSize(ext->pColorRaster) : 0) +
           ((ext->flags & ZUDTEX_P8) ? _CacheSize(ext->pSwizzledColorRaster) : 0);
}

void _Resident(RwRaster* r)
{
    if (r != nullptr)
        (void)RpSkyTexCacheAccessRaster(r, 0);
}

// The texture's raster, and for a compressed texture the rasters its decode reads (bDecode)
// and its separate colour raster.
void _MakeResident(RwTexture* pTexture, bool bDecode)
{
    _Resident(RwTextureGetRaster(pTexture));
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(pTexture);
    // Format 0 marks an uncompressed texture, which has nothing beyond its own raster to load.
    if (ext == nullptr || ext->format == 0)
        return;
    if (bDecode)
    {
        _Resident(ext->pDetailRaster);
        _Resident(ext->pPaletteRaster);
        _Resident(ext->pSwizzledColorRaster);
    }
    if (ext->flags & ZUDTEX_COLOR)
        _Resident(ext->pColorRaster);
}

// Locks the raster in the kit's cache within the module's limits; a raster locked already
// counts once, and one the kit refuses changes nothing.
bool _Lock(RwRaster* r)
{
    PS2TexUpload_tModuleData& d = _PS2TexUpload_Data;
    if (r == nullptr)
        return false;
    // The search comes before the limits, so a raster already held still succeeds when the table
    // is full, and its size is not added a second time.
    for (int i = 0; i < d.lockedRasterCount; ++i)
        if (d.lockedRaster[i] == r)
            return true;
    const uint32_t size = _CacheSize(r);
    // The kit's lock is the last operand on purpose: short-circuiting means it is taken only once
    // the limits have passed, so a rejected raster is never left locked without an entry to unlock
    // it by.
    if (size > PS2TEXUPLOAD_MAX_LOCK_RASTER ||
        d.totalTexLockSize + size > PS2TEXUPLOAD_MAX_LOCK_TOTAL ||
        d.lockedRasterCount >= PS2TEXUPLOAD_MAX_LOCKED || !RpSkyTexCacheRasterLock(r, 1))
        return false;
    d.lockedRaster[d.lockedRasterCount++] = r;
    d.totalTexLockSize += size;
    return true;
}

// The decode and restore packets must lie where the DMA controller reads: one area of packet
// memory, taken once and taken again when the packet memory has been reset (its marker gone).
struct _tPacketArea
{
    // Word 0 holds a fixed value and word 1 the area's own address; both must match before the
    // area is reused.
    alignas(16) uint64_t marker[2];
    TEX_DECOMP_PKT decomp[PS2TEXUPLOAD_MAX_BATCH];
    // Indexed by the alpha setting: 0 without alpha, 1 with it.
    TEX_STATE_PKT state[2];
    // The slots' mip TEX0 upload records (VIF0 chains): undecoded and decoded sets.
    alignas(16) uint64_t mipTex0[PS2TEXUPLOAD_MAX_BATCH][2][12];
};
constexpr uint64_t kAreaMarker = 0x4B505854454E4F44ull;

// The address survives between calls, but the memory behind it may not, so the marker is checked
// on each call before the area is handed out. Returns null when the allocation fails, and callers
// must cope with that.
_tPacketArea* _PacketArea()
{
    static uint32_t addr = 0;
    auto* area =
        addr != 0 ? static_cast<_tPacketArea*>(Dma_Ptr(addr, sizeof(_tPacketArea))) : nullptr;
    if (area != nullptr && area->marker[0] == kAreaMarker && area->marker[1] == addr)
        return area;
    addr = Dma_Alloc(sizeof(_tPacketArea));
    area = addr != 0 ? static_cast<_tPacketArea*>(Dma_Ptr(addr, sizeof(_tPacketArea))) : nullptr;
    if (area == nullptr)
        return nullptr;
    area->marker[0] = kAreaMarker;
    area->marker[1] = addr;
    return area;
}

// Clears only the built flags; the packet memory stays as it is and _StatePacket writes it again
// on next use.
void _ForgetStatePackets()
{
    _PS2TexUpload_Data.batchStatePacketBuilt[0] = _PS2TexUpload_Data.batchStatePacketBuilt[1] = 0;
}

// Empties the batch: its textures forget their slot, mip TEX0 packets and decode record.
void _EmptyBatch(uint8_t inProgress)
{
    PS2TexUpload_tModuleData& d = _PS2TexUpload_Data;
    for (int i = 0; i < d.batchUploadCount; ++i)
    {
        if (RwTexture* t = d.batchTexture[i].pTexture)
        {
            // No null check is needed: a texture gets a slot only through
            // PS2TexUpload_AddTexToBatch, which turns away textures without an extension.
            _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
            ext->batchIndex = -1;
            ext->pMipmapTex0[0] = ext->pMipmapTex0[1] = nullptr;
            ext->pDecompPacket = nullptr;
        }
        d.batchTexture[i].pTexture = nullptr;
    }
    // Reset after the loop, which still needs the old count to reach each slot.
    d.batchUploadCount = 0;
    d.batchUploadTotalSize = 0;
    d.batchInProgress = inProgress;
    _ForgetStatePackets();
}

// The batch's restore packet for the alpha setting, built on first use.
TEX_STATE_PKT* _StatePacket(_tPacketArea* area, int alpha)
{
    // The pointers are set again on each call because the area can have been allocated anew; the
    // contents are built once per alpha setting and then shared by the batch's slots until
    // _ForgetStatePackets.
    PS2TexUpload_tModuleData& d = _PS2TexUpload_Data;
    d.batchStatePacket[0] = &area->state[0];
    d.batchStatePacket[1] = &area->state[1];
    TEX_STATE_PKT* s = d.batchStatePacket[alpha];
    if (!d.batchStatePacketBuilt[alpha])
    {
        s->NumQuadWords =
            static_cast<uint16_t>(PS2TexDecomp_BuildRenderStatePacket(s->GifPkt, alpha));
        d.batchStatePacketBuilt[alpha] = 1;
    }
    return s;
}

// A tag fills one quadword, stored as two 64-bit words with the low half first.
void _PutTag(uint64_t* p, Gs_tQword tag)
{
    p[0] = tag.lo;
    p[1] = tag.hi;
}

// A REF tag sends data from where it lies instead of copying it into the chain. Its two VIF codes
// travel with the tag: the NOP fills the first place, and DIRECT passes the following qwc
// quadwords on to the GIF, so both counts must agree.
Gs_tQword _RefTag(const void* data, uint32_t qwc)
{
    return Dma_Tag(DMA_REF, qwc, Dma_Addr(data), Vif_Code(VIF_NOP, 0, 0),
                   Vif_Code(VIF_DIRECT, 0, qwc));
}

// Patches the texture's decode template into its slot's record and writes the record's DMA
// tags; answers the decode packet's quadwords. A texture without a template, or with one longer
// than a slot, gets an empty packet (the tags then carry the restore packet only). False when
// no packet memory is left (no record).
bool _PrepareDecodeRecord(PS2TexUpload_tBatch& b, _tPacketArea* area, int slot, int* pnQuadWords)
{
    if (area == nullptr)
        return false;
    TEX_DECOMP_PKT& p = area->decomp[slot];
    const int n = PS2TexDecomp_BuildDecodePacket(b.pTexture, p.GifPkt, PS2TEXUPLOAD_GIF_QWORDS);
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(b.pTexture);
    // The flag is reduced to 0 or 1 because it serves as an array index in _StatePacket.
    const TEX_STATE_PKT* state = _StatePacket(area, (ext->flags & ZUDTEX_ALPHA) ? 1 : 0);
    p.NumQuadWords = static_cast<uint16_t>(n);
    // An empty reference moves nothing (a DIRECT of 0 would mean the longest transfer).
    _PutTag(p.DmaPkt, n > 0 ? _RefTag(p.GifPkt, static_cast<uint32_t>(n))
                            : Dma_Tag(DMA_REF, 0, Dma_Addr(p.GifPkt)));
    // The chain is three tags in six words: decode at 0, restore at 2, end at 4. Restore must
    // follow decode, since decoding changes the drawing state; with its 12 quadwords this
    // reference moves 192 bytes.
    _PutTag(p.DmaPkt + 2, _RefTag(state->GifPkt, state->NumQuadWords));
    _PutTag(p.DmaPkt + 4, Dma_Tag(DMA_END, 0, 0));
    // Set even when the decode packet is empty, so the caller must look at the quadword count as
    // well as the result.
    b.pDecompPacket = &p;
    *pnQuadWords = n;
    return true;
}

}  // namespace

uint32_t PS2TexUpload_GetFreeCacheSize()
{
    // An end block at or below the start gives zero instead of wrapping round to a huge unsigned
    // count.
    const uint32_t blocks = RpSkyTexCacheEndBlock() > RpSkyTexCacheStartBlock()
                                ? RpSkyTexCacheEndBlock() - RpSkyTexCacheStartBlock()
                                : 0;
    // A block is 64 words of 4 bytes, or 256 bytes. For example, 1000 blocks give 256000 bytes,
    // and with 56000 bytes locked the answer is 200000. What the current batch has reserved is not
    // taken off here; the callers compare their running total with this figure.
    const uint64_t bytes = static_cast<uint64_t>(blocks) * 64 * 4;
    const uint64_t used =
        _PS2TexUpload_Data.totalTexLockSize;  // the work buffer is already outside it
    return bytes > used ? static_cast<uint32_t>(bytes - used) : 0;
}

// Slots left over from a batch that was not ended are released first, so their textures do not
// keep old indices or packet pointers.
void PS2TexUpload_BeginBatchUpload()
{
    _EmptyBatch(1);
}

// Returns 1 when the texture is in the batch, whether newly added or there already, and 0 when it
// has no extension, the slots are used up or the cache space would not suffice. A refusal leaves
// the batch as it was.
int PS2TexUpload_AddTexToBatch(RwTexture* pTexture, int bForceSmallMipmaps)
{
    PS2TexUpload_tModuleData& d = _PS2TexUpload_Data;
    _ZUDTextureExt* ext = ZUDTextureGetExtension(pTexture);
    if (ext == nullptr)
        return 0;
    const bool compressed = ext->format != 0;
    // The stored index alone proves nothing, so it must lie within the current count and its slot
    // must hold this very texture.
    if (ext->batchIndex >= 0 && ext->batchIndex < d.batchUploadCount &&
        d.batchTexture[ext->batchIndex].pTexture == pTexture)
    {
        PS2TexUpload_tBatch& b = d.batchTexture[ext->batchIndex];
        // Only one case goes on from here: a compressed texture added with small mipmaps that is
        // now wanted in full. A slot is never reduced from full to small.
        if (bForceSmallMipmaps || (b.bForceSmallMipmaps != 0) == (bForceSmallMipmaps != 0) ||
            !compressed)
            return 1;
        // The texture's own raster was counted when the slot was made, so the upgrade reserves
        // just the additional rasters.
        const uint32_t extra = _ExtraSize(ext);
        if (d.batchUploadTotalSize + extra > PS2TexUpload_GetFreeCacheSize())
            return 0;
        d.batchUploadTotalSize += extra;
        b.bForceSmallMipmaps = 0;
        return 1;
    }
    if (d.batchUploadCount >= PS2TEXUPLOAD_MAX_BATCH)
        return 0;
    uint32_t size = _CacheSize(RwTextureGetRaster(pTexture));
    if (compressed && !bForceSmallMipmaps)
        size += _ExtraSize(ext);
    // The sum is widened to 64 bits so that it cannot wrap and pass the test. With 200000 bytes
    // free and 180000 reserved, a 30000-byte texture is refused.
    if (static_cast<uint64_t>(d.batchUploadTotalSize) + size > PS2TexUpload_GetFreeCacheSize())
        return 0;
    d.batchUploadTotalSize += size;
    PS2TexUpload_tBatch& b = d.batchTexture[d.batchUploadCount];
    b.pTexture = pTexture;
    b.bForceSmallMipmaps = bForceSmallMipmaps ? 1 : 0;
    ext->batchIndex = static_cast<RwInt16>(d.batchUploadCount);
    ext->pMipmapTex0[0] = ext->pMipmapTex0[1] = nullptr;
    ext->pDecompPacket = nullptr;
    ++d.batchUploadCount;
    return 1;
}

// Follows the kit's callback convention, where null stops the iteration. A material without a
// texture counts as success, and a non-null data asks for small mipmaps only.
RpMaterial* PS2TexUpload_AddMaterialTextureToBatch(RpMaterial* pMaterial, void* data)
{
    RwTexture* t = RpMaterialGetTexture(pMaterial);
    if (t != nullptr && !PS2TexUpload_AddTexToBatch(t, data != nullptr))
        return nullptr;
    return pMaterial;
}

// Stops at the first texture that does not fit. Those added before it stay in the batch, and the
// atomic is returned either way, so the caller is not told.
RpAtomic* PS2TexUpload_AddAtomicTexturesToBatch(RpAtomic* pAtomic, void* data)
{
    const RpGeometry* g = RpAtomicGetGeometry(pAtomic);
    for (RwInt32 i = 0; g != nullptr && i < RpGeometryGetNumMaterials(g); ++i)
        if (PS2TexUpload_AddMaterialTextureToBatch(RpGeometryGetMaterial(g, i), data) == nullptr)
            break;
    return pAtomic;
}

void PS2TexUpload_UploadTexture(RwTexture* pTexture, uint32_t flags)
{
    if (pTexture == nullptr)
        return;
    // Bit 0 takes precedence over 0x8000: the texture's own raster is locked and nothing else is
    // loaded. A refused lock goes unreported.
    if (flags & 1)
    {
        (void)_Lock(RwTextureGetRaster(pTexture));
        return;
    }
    _MakeResident(pTexture, !(flags & 0x8000));
}

// Works in two passes, because patching a decode template needs the texture's rasters to be
// resident already. Returns the bytes reserved by the additions, not a measure of what was
// transferred.
uint32_t PS2TexUpload_UploadBatch()
{
    PS2TexUpload_tModuleData& d = _PS2TexUpload_Data;
    for (int i = 0; i < d.batchUploadCount; ++i)
        PS2TexUpload_UploadTexture(d.batchTexture[i].pTexture,
                                   d.batchTexture[i].bForceSmallMipmaps ? 0x8000 : 0);
    _rwDMAForceBufferSwap();
    _tPacketArea* area = _PacketArea();
    for (int i = 0; i < d.batchUploadCount; ++i)
    {
        PS2TexUpload_tBatch& b = d.batchTexture[i];
        _ZUDTextureExt* ext = ZUDTextureGetExtension(b.pTexture);
        if (area == nullptr)
        {
            // Without packet memory the records cannot be sent: the texture has none.
            b.mipmapTex0_0 = b.mipmapTex0_1 = nullptr;
            ext->pMipmapTex0[0] = ext->pMipmapTex0[1] = nullptr;
            ext->pDecompPacket = nullptr;
            b.pDecompPacket = nullptr;
            continue;
        }
        // Each slot owns two records in the area: the first for undecoded levels, the second for
        // levels read from the work buffer.
        b.mipmapTex0_0 = area->mipTex0[i][0];
        b.mipmapTex0_1 = area->mipTex0[i][1];
        ext->pMipmapTex0[0] = b.mipmapTex0_0;
        ext->pMipmapTex0[1] = b.mipmapTex0_1;
        ext->pDecompPacket = nullptr;
        b.pDecompPacket = nullptr;
        if (ext->format == 0)
        {
            // _MipmapTEX0 is scratch space shared by all slots, so each set must be turned into
            // its packet before the next one is computed.
            PS2MipmapTex0_SetUncompressed(b.pTexture, _MipmapTEX0, -1);
            PS2MipmapTex0_BuildUploadPacket(_MipmapTEX0, PS2_MIPTEX0_COUNT, kVuMipTex0Addr,
                                            b.mipmapTex0_0);
            // Both pointers name the same record, so a reader that asks for the decoded set still
            // gets valid values.
            ext->pMipmapTex0[1] = ext->pMipmapTex0[0];
            continue;
        }
        PS2MipmapTex0_SetCompressed(b.pTexture, 0, _MipmapTEX0, -1);
        PS2MipmapTex0_BuildUploadPacket(_MipmapTEX0, PS2_MIPTEX0_COUNT, kVuMipTex0Addr,
                                        b.mipmapTex0_0);
        // Small mipmaps need no decode, so the slot ends here without a decode record and the
        // undecoded set serves for both.
        if (b.bForceSmallMipmaps)
        {
            ext->pMipmapTex0[1] = ext->pMipmapTex0[0];
            continue;
        }
        int nDecode = 0;
        const bool bRecord = _PrepareDecodeRecord(b, area, i, &nDecode);
        ext->pDecompPacket = b.pDecompPacket;
        // Without a decode packet (no template, one longer than a slot, no packet memory)
        // levels 0 and 1 are drawn undecoded (from level 2), never from whatever the work
        // buffer holds.
        if (!bRecord || nDecode == 0)
        {
            ext->pMipmapTex0[1] = ext->pMipmapTex0[0];
            continue;
        }
        // Reached only with a non-empty decode packet, so the set that points at the work buffer
        // exists only where something will fill it.
        PS2MipmapTex0_SetCompressed(b.pTexture, 1, _MipmapTEX0, -1);
        PS2MipmapTex0_BuildUploadPacket(_MipmapTEX0, PS2_MIPTEX0_COUNT, kVuMipTex0Addr,
                                        b.mipmapTex0_1);
    }
    return d.batchUploadTotalSize;
}

void PS2TexUpload_EndBatchUpload()
{
    _EmptyBatch(0);
}

int PS2TexUpload_IsBatchInProgress()
{
    return _PS2TexUpload_Data.batchInProgress;
}

// Locks just each texture's own raster, not its detail, palette or colour rasters. Materials
// without a texture pass through harmlessly, since the upload function ignores null.
RpAtomic* PS2TexUpload_LockAtomicTextures(RpAtomic* pAtomic, void*)
{
    const RpGeometry* g = RpAtomicGetGeometry(pAtomic);
    for (RwInt32 i = 0; g != nullptr && i < RpGeometryGetNumMaterials(g); ++i)
        PS2TexUpload_UploadTexture(RpMaterialGetTexture(RpGeometryGetMaterial(g, i)), 1);
    return pAtomic;
}

void PS2TexUpload_UnlockAllTextures()
{
    PS2TexUpload_tModuleData& d = _PS2TexUpload_Data;
    for (int i = 0; i < d.lockedRasterCount; ++i)
    {
        (void)RpSkyTexCacheRasterLock(d.lockedRaster[i], 0);
        d.lockedRaster[i] = nullptr;
    }
    // Clearing both totals gives the space back to PS2TexUpload_GetFreeCacheSize.
    d.lockedRasterCount = 0;
    d.totalTexLockSize = 0;
}

// Loads the texture's own raster alone, even when the texture is compressed.
void PS2TexUpload_UploadTextureDefault(RwTexture* pTexture)
{
    if (pTexture == nullptr)
        return;
    _Resident(RwTextureGetRaster(pTexture));
    PS2TexUpload_SetTextureState(pTexture);
}

// Loads the rasters the decode reads as well, but starts no decode itself.
void PS2TexUpload_UploadTextureCompressed(RwTexture* pTexture)
{
    if (pTexture == nullptr)
        return;
    _MakeResident(pTexture, true);
    PS2TexUpload_SetTextureState(pTexture);
}

// Leaves out the detail, palette and swizzled rasters; a separate colour raster is still loaded
// when flagged.
void PS2TexUpload_UploadTextureCompressedNoDecomp(RwTexture* pTexture)
{
    if (pTexture == nullptr)
        return;
    _MakeResident(pTexture, false);
    PS2TexUpload_SetTextureState(pTexture);
}

// Accepts null, which turns texturing and the alpha test off and leaves both wrap modes at repeat.
void PS2TexUpload_SetTextureState(RwTexture* pTexture)
{
    RwRaster* pRaster = pTexture != nullptr ? RwTextureGetRaster(pTexture) : nullptr;
    void* pCurrent = nullptr;
    RwRenderStateGet(rwRENDERSTATETEXTURERASTER, &pCurrent);
    // The raster is set only when it differs from the current one, sparing a needless state
    // change.
    if (pCurrent != pRaster)
        RwRenderStateSet(rwRENDERSTATETEXTURERASTER, pRaster);
    const _ZUDTextureExt* ext = pTexture != nullptr ? ZUDTextureGetExtension(pTexture) : nullptr;
    skyAlphaTex = ext != nullptr && (ext->flags & ZUDTEX_ALPHA) ? 1 : 0;
    constexpr uint32_t kPrimTme = 1u << 4;
    // Bit 4 of the GS PRIM register enables texture mapping; the other primitive bits are kept.
    skyPrim_State = pRaster != nullptr ? (skyPrim_State | kPrimTme) : (skyPrim_State & ~kPrimTme);
    // Replaces only the enable bit, so the comparison, reference value and depth test already in
    // place survive.
    skyTest_1 = (skyTest_1 & ~uint64_t{1}) | (skyAlphaTex ? 1 : 0);  // ATE
    skyTex1_1 = 0x60;                                                // MMAG and MMIN bilinear
    // Zero means repeat in both directions, and the bits below are then added for clamping. An
    // address mode other than clamp, such as mirror, therefore ends up as repeat; clamping both U
    // and V gives 1 + 4 = 5.
    skyClamp_1 = 0;
    if (pTexture != nullptr)
    {
        const auto clamp = [](RwTextureAddressMode m) { return m == rwTEXTUREADDRESSCLAMP; };
        skyClamp_1 |= clamp(RwTextureGetAddressingU(pTexture)) ? 1 : 0;                 // WMS
        skyClamp_1 |= clamp(RwTextureGetAddressingV(pTexture)) ? uint64_t{1} << 2 : 0;  // WMT
    }
}
