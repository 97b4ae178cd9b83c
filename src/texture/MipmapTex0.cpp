// Mip TEX0 sets for plain textures (from the raster's mip pointers) and compressed textures
// (decoded levels 0 and 1 in the work buffer, the extra rasters below them).

#include "src/texture/MipmapTex0.h"

#include <cstring>

#include "platform/gs/Dma.h"
#include "platform/gs/Vif.h"
#include "platform/kernel/Diag.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "src/texture/TexDecomp.h"
#include "src/texture/ZUDTexture.h"

using namespace Tex0;

uint64_t _MipmapTEX0[PS2_MIPTEX0_COUNT];
uint32_t _PS2TexDecomp_BufferStart = 0;
uint32_t _PS2TexDecomp_BufferStartMipmap1 = _PS2TexDecomp_BufferMip1Offset;

namespace
{

// [width 64, 128, 256, 512][level 0, 1]
uint64_t _MipmapTEX0_QBT[4][2];
uint64_t _MipmapTEX0_QBTP8[4][2];

uint64_t T(uint64_t psm, int twh, int tbw, int tcc, int cld)
{
    return Field(psm, PSM, 6) | Field(static_cast<uint64_t>(twh), TW, 4) |
           Field(static_cast<uint64_t>(twh), TH, 4) | Field(static_cast<uint64_t>(tbw), TBW, 6) |
           Field(static_cast<uint64_t>(tcc), TCC, 1) | Field(static_cast<uint64_t>(cld), CLD, 3);
}

// Level k (1 to 6) of a raster: TW and TH reduced by k, TBW and relative TBP0 from MIPTBP.
uint64_t _RasterLevel(const RwRaster* r, int k)
{
    const uint64_t tex0 = RasterTex0(r);
    const uint64_t mip = k <= 3
                             ? (static_cast<uint64_t>(r->sky.miptbp1Msb) << 32) | r->sky.miptbp1Lsb
                             : (static_cast<uint64_t>(r->sky.miptbp2Msb) << 32) | r->sky.miptbp2Lsb;
    const int slot = (k - 1) % 3;
    const uint64_t tbp = Get(mip, 20 * slot, 14), tbw = Get(mip, 20 * slot + 14, 6);
    const uint64_t tw = Get(tex0, TW, 4), th = Get(tex0, TH, 4);
    uint64_t v =
        Set(tex0, TW, 4, tw > static_cast<uint64_t>(k) ? tw - static_cast<uint64_t>(k) : 0);
    v = Set(v, TH, 4, th > static_cast<uint64_t>(k) ? th - static_cast<uint64_t>(k) : 0);
    v = Set(v, TBW, 6, tbw);
    return Set(v, TBP0, 14, Get(tex0, TBP0, 14) + tbp);
}

int _WidthSlot(RwUInt32 width)
{
    return width == 512 ? 3 : width == 256 ? 2 : width == 128 ? 1 : 0;
}

}  // namespace

void PS2MipmapTEX0_Init()
{
    _MipmapTEX0_QBT[0][0] = T(PSMCT32, 6, 1, 1, 0);
    _MipmapTEX0_QBT[0][1] = T(PSMCT32, 5, 1, 1, 0);
    _MipmapTEX0_QBT[1][0] = T(PSMCT32, 7, 2, 0, 0);
    _MipmapTEX0_QBT[1][1] = T(PSMCT32, 6, 1, 0, 0);
    _MipmapTEX0_QBT[2][0] = T(PSMCT32, 8, 4, 0, 0);
    _MipmapTEX0_QBT[2][1] = T(PSMCT32, 7, 2, 0, 0);
    _MipmapTEX0_QBT[3][0] = T(PSMCT16S, 9, 8, 0, 0);
    _MipmapTEX0_QBT[3][1] = T(PSMCT16S, 8, 4, 0, 0);
    const int tbw[4] = {2, 2, 4, 8};
    for (int w = 0; w < 4; ++w)
        _MipmapTEX0_QBTP8[w][0] = _MipmapTEX0_QBTP8[w][1] =
            T(PSMT8, 6 + w, tbw[w], w == 0 ? 1 : 0, 1);
}

int PS2TexDecomp_Init()
{
    // Once per run of the kit's driver: a restarted driver (tests, a video-mode change) gives
    // its whole cache back, so the buffer is taken again and the templates follow its address.
    // (The cache's start alone cannot tell: a restarted driver with larger frame buffers may
    // start its cache where the last run's buffer ended.)
    static uint32_t cacheStartAfter = 0;
    if (cacheStartAfter != 0 && RpSkyTexCacheReservedBlocks() != 0 &&
        RpSkyTexCacheStartBlock() == cacheStartAfter)
        return 1;
    RpSkyTextureSetDefaultMaxMipLevels(7);
    const uint32_t first = RpSkyTexCacheReserve(_PS2TexDecomp_ReservedWords / 64);
    if (first == 0)
        return 1;  // no driver yet: nothing is decoded (every texture is drawn undecoded)
    _PS2TexDecomp_BufferStart = first * 64;
    _PS2TexDecomp_BufferStartMipmap1 = _PS2TexDecomp_BufferStart + _PS2TexDecomp_BufferMip1Offset;
    cacheStartAfter = RpSkyTexCacheStartBlock();
    _PS2TexDecomp_InitDecompPackets(_PS2TexDecomp_BufferStart, _PS2TexDecomp_BufferStartMipmap1);
    PS2MipmapTEX0_Init();
    return 1;
}

void PS2MipmapTex0_ForceMipmap(uint64_t* set, int index)
{
    if (index < 0 || index > 9)
        return;
    const uint64_t v = set[9 - index];
    for (int i = 0; i < PS2_MIPTEX0_COUNT; ++i)
        set[i] = v;
}

uint64_t* PS2MipmapTex0_SetUncompressed(const RwTexture* pTexture, uint64_t* set, int forceMipmap)
{
    const RwRaster* r = RwTextureGetRaster(pTexture);
    set[9] = RasterTex0(r);
    const RwInt32 width = r != nullptr ? r->originalWidth : 8;
    int levels = 0;  // mip levels below level 0 that exist
    for (RwInt32 w = width; w > 8 && levels < 6; w /= 2)
        ++levels;
    for (int k = 1; k <= 6; ++k)
        set[9 - k] = k <= levels ? _RasterLevel(r, k) : set[9 - k + 1];
    set[0] = set[1] = set[2] = set[3];
    PS2MipmapTex0_ForceMipmap(set, forceMipmap);
    return set;
}

uint64_t* PS2MipmapTex0_SetCompressed(const RwTexture* pTexture, int bCompressed, uint64_t* set,
                                      int forceMipmap)
{
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(pTexture);
    const RwRaster* texR = RwTextureGetRaster(pTexture);
    const int slot = _WidthSlot(ext->width);
    const int last = 3 + slot;  // the level whose size is 8 x 8
    int level;                  // next level to fill
    if (!(ext->flags & ZUDTEX_COLOR))
    {
        set[7] = RasterTex0(texR);
        level = 3;
    }
    else
    {
        set[7] = RasterTex0(ext->pColorRaster);
        set[6] = RasterTex0(texR);
        level = 4;
    }
    const int first = level;
    for (; level <= 6; ++level)
        set[9 - level] = level <= last && texR != nullptr ? _RasterLevel(texR, level - first + 1)
                                                          : set[9 - level + 1];
    set[0] = set[1] = set[2] = set[3];
    if (!bCompressed)
    {
        set[9] = set[8] = set[7];
    }
    else if (ext->pSwizzledColorRaster == nullptr)
    {
        const bool qbt2NoAlpha = (ext->format & 0x0FFF0001) == 0x60000;
        const uint64_t psm = (slot == 3 || !qbt2NoAlpha) ? PSMCT16S : PSMCT32;
        set[9] = Set(Set(_MipmapTEX0_QBT[slot][0], TBP0, 14, _PS2TexDecomp_BufferStart / 64), PSM,
                     6, psm);
        set[8] = Set(Set(_MipmapTEX0_QBT[slot][1], TBP0, 14, _PS2TexDecomp_BufferStartMipmap1 / 64),
                     PSM, 6, psm);
    }
    else
    {
        const uint64_t pal = RasterTex0(ext->pPaletteRaster);
        const uint64_t cbp = Get(pal, TBP0, 14), cpsm = Get(pal, PSM, 6);
        uint64_t v = Set(_MipmapTEX0_QBTP8[slot][0], TBP0, 14, _PS2TexDecomp_BufferStart / 64);
        v = Set(Set(v, CBP, 14, cbp), CPSM, 4, cpsm);
        set[9] = v;
        set[8] = Set(v, CBP, 14, cbp + (cpsm == PSMCT32 ? 4 : 2));
    }
    PS2MipmapTex0_ForceMipmap(set, forceMipmap);
    return set;
}

void PS2MipmapTex0_DisableLowLevelMips()
{
    for (int i = 0; i < 8; ++i)
        _MipmapTEX0[i] = _MipmapTEX0[8];
}

void PS2MipmapTex0_BuildUploadPacket(const uint64_t* set, int n, uint32_t addr, uint64_t* pkt)
{
    // DMA end tag (id 7, QWC = n / 2) in the low word; STCYCL (4, 4) and UNPACK V2-32 in the high.
    pkt[0] = static_cast<uint64_t>(n / 2) | (7ull << 28);
    const uint32_t stcycl = 0x01000404u;
    const uint32_t unpack =
        (0x64u << 24) | ((static_cast<uint32_t>(n) & 0xFF) << 16) | (addr & 0x3FF);
    pkt[1] = static_cast<uint64_t>(stcycl) | (static_cast<uint64_t>(unpack) << 32);
    std::memcpy(pkt + 2, set, sizeof(uint64_t) * static_cast<size_t>(n));
}

bool PS2MipmapTex0_Upload(int bReplayMipmapMode)
{
    if (Dma_PktRoom() < PS2_MIPTEX0_UPLOAD_QWORDS)
    {
        DIAG("mip TEX0 upload refused: no open DMA packet with room for %d quadwords",
             PS2_MIPTEX0_UPLOAD_QWORDS);
        return false;
    }
    *_rwDMAPktPtr++ = {
        0, uint64_t{Vif_Code(VIF_STCYCL, 0, 0x0404)} |
               uint64_t{Vif_Unpack(VIF_V4_32, PS2_MIPTEX0_COUNT, PS2_MIPTEX0_VU_ADDR)} << 32};
    for (int i = 0; i < PS2_MIPTEX0_COUNT; ++i)
    {
        // Replay mode sends entry 0 twice and leaves out entry 9 (level 0).
        const int e = bReplayMipmapMode ? (i == 0 ? 0 : i - 1) : i;
        *_rwDMAPktPtr++ = {_MipmapTEX0[e], 0};
    }
    return true;
}
