#include <gtest/gtest.h>

#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Vu.h"
#include "src/texture/MipmapTex0.h"
#include "src/texture/TexUpload.h"
#include "tools/mkdisc/textures/BtcEncode.h"
#include "tests/texture/TexTestUtil.h"

namespace
{

class TexUpload : public TextureFixture
{
protected:
    void TearDown() override
    {
        PS2TexUpload_EndBatchUpload();
        PS2TexUpload_UnlockAllTextures();
        for (RwTexture* t : textures)
            RwTextureDestroy(t);
        TextureFixture::TearDown();
    }
    static RwRaster* Raster(uint32_t cacheSize)
    {
        RwRaster* r =
            RwRasterCreate(8, 8, 8, rwRASTERTYPETEXTURE | rwRASTERFORMATPAL8 | rwRASTERFORMAT8888);
        r->sky.cacheSize = cacheSize;
        return r;
    }
    RwTexture* Plain(uint32_t cacheSize)
    {
        textures.push_back(RwTextureCreate(Raster(cacheSize)));
        return textures.back();
    }
    // A compressed texture whose extra rasters (detail, palette, colour) take 3 x extra.
    RwTexture* Compressed(uint32_t own, uint32_t extra)
    {
        RwTexture* t = Plain(own);
        _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
        ext->format = 0x50300;
        ext->width = ext->height = 128;
        ext->flags = ZUDTEX_DETAIL | ZUDTEX_PALETTE | ZUDTEX_BTC | ZUDTEX_COLOR;
        ext->pDetailRaster = Raster(extra);
        ext->pPaletteRaster = Raster(extra);
        ext->pColorRaster = Raster(extra);
        return t;
    }
    std::vector<RwTexture*> textures;
};

}  // namespace

TEST_F(TexUpload, BatchCountAndRepeats)
{
    PS2TexUpload_BeginBatchUpload();
    EXPECT_TRUE(PS2TexUpload_IsBatchInProgress());
    for (int i = 0; i < PS2TEXUPLOAD_MAX_BATCH; ++i)
        ASSERT_EQ(PS2TexUpload_AddTexToBatch(Plain(100), 0), 1);
    EXPECT_EQ(_PS2TexUpload_Data.batchUploadTotalSize, 2000u);
    EXPECT_EQ(PS2TexUpload_AddTexToBatch(Plain(100), 0), 0);   // the 21st
    EXPECT_EQ(PS2TexUpload_AddTexToBatch(textures[3], 0), 1);  // already batched
    EXPECT_EQ(_PS2TexUpload_Data.batchUploadTotalSize, 2000u);
    EXPECT_EQ(PS2TexUpload_UploadBatch(), 2000u);
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(textures[3]);
    EXPECT_EQ(ext->batchIndex, 3);
    ASSERT_NE(ext->pMipmapTex0[0], nullptr);
    EXPECT_EQ(ext->pMipmapTex0[1], ext->pMipmapTex0[0]);
    // The record is a VIF0 chain in packet memory: walked, it fills unit 0's TEX0 table.
    const uint32_t chain = Dma_Addr(ext->pMipmapTex0[0]);
    ASSERT_NE(Dma_Ptr(chain, 96), nullptr);
    Dma_WalkVif0(chain);
    EXPECT_EQ(Vu_Qword(VU0, 108 + 9).lo, ext->pMipmapTex0[0][2 + 9]);
    PS2TexUpload_EndBatchUpload();
    for (RwTexture* t : textures)
    {
        EXPECT_EQ(ZUDTextureGetExtension(t)->batchIndex, -1);
        EXPECT_EQ(ZUDTextureGetExtension(t)->pMipmapTex0[0], nullptr);
        EXPECT_EQ(ZUDTextureGetExtension(t)->pDecompPacket, nullptr);
    }
    EXPECT_FALSE(PS2TexUpload_IsBatchInProgress());
}

TEST_F(TexUpload, CompressedSizesAndTheFreeCache)
{
    PS2TexUpload_BeginBatchUpload();
    RwTexture* c = Compressed(1000, 500);
    ASSERT_EQ(PS2TexUpload_AddTexToBatch(c, 1), 1);  // small: its own raster only
    EXPECT_EQ(_PS2TexUpload_Data.batchUploadTotalSize, 1000u);
    ASSERT_EQ(PS2TexUpload_AddTexToBatch(c, 0), 1);  // now full: grows by the extra rasters
    EXPECT_EQ(_PS2TexUpload_Data.batchUploadTotalSize, 2500u);
    ASSERT_EQ(PS2TexUpload_AddTexToBatch(c, 1), 1);
    EXPECT_EQ(_PS2TexUpload_Data.batchUploadTotalSize, 2500u);
    // A texture larger than what is left is refused and leaves the batch as it was.
    const uint32_t free = PS2TexUpload_GetFreeCacheSize();
    EXPECT_EQ(PS2TexUpload_AddTexToBatch(Plain(free - 2500 + 1), 0), 0);
    EXPECT_EQ(PS2TexUpload_AddTexToBatch(Plain(free - 2500), 0), 1);
    EXPECT_EQ(_PS2TexUpload_Data.batchUploadCount, 2);
    PS2TexUpload_UploadBatch();
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(c);
    // A new batch detaches the old one's textures.
    PS2TexUpload_BeginBatchUpload();
    EXPECT_EQ(ext->batchIndex, -1);
    EXPECT_EQ(_PS2TexUpload_Data.batchUploadTotalSize, 0u);
}

TEST_F(TexUpload, LockLimits)
{
    PS2TexUpload_UploadTexture(Plain(2049), 1);
    EXPECT_EQ(_PS2TexUpload_Data.lockedRasterCount, 0);
    // 56 rasters of 2,048 reach 114,688 exactly; the next is refused.
    for (int i = 0; i < 56; ++i)
        PS2TexUpload_UploadTexture(Plain(2048), 1);
    EXPECT_EQ(_PS2TexUpload_Data.totalTexLockSize, 114688u);
    PS2TexUpload_UploadTexture(Plain(1), 1);
    EXPECT_EQ(_PS2TexUpload_Data.lockedRasterCount, 56);
    PS2TexUpload_UnlockAllTextures();
    EXPECT_EQ(_PS2TexUpload_Data.totalTexLockSize, 0u);
    // At most 100 rasters.
    for (int i = 0; i < 101; ++i)
        PS2TexUpload_UploadTexture(Plain(10), 1);
    EXPECT_EQ(_PS2TexUpload_Data.lockedRasterCount, 100);
    EXPECT_EQ(_PS2TexUpload_Data.totalTexLockSize, 1000u);
}

// Decode records: every texture with a template gets one, the longest template (QBT2A at 256)
// included; its DMA fragment references the patched packet and the batch's restore packet for
// its alpha setting, built once per batch. Without a template, or batched with small mip-maps,
// levels 0 and 1 stay undecoded.
TEST_F(TexUpload, DecodeRecords)
{
    ASSERT_EQ(PS2TexDecomp_Init(), 1);
    auto make = [this](MkTex_eScheme scheme, int size)
    {
        MkTex_tOptions opt;
        opt.eScheme = scheme;
        std::vector<uint8_t> btc;
        EXPECT_TRUE(MkTex_EncodeBtc(MkTex_TestImage(size, 2, scheme == MKTEX_QBT2A), opt, &btc));
        textures.push_back(ZUDTexture_CreateTexture("t", btc.data(), btc.size()));
        return textures.back();
    };
    struct Case
    {
        RwTexture* t;
        int force;
        const void* tmpl;  // null: drawn undecoded
        int alpha;
    } cases[] = {
        {make(MKTEX_QBT1, 128), 0, &PS2TexDecomp_QBT1_128, 0},
        {make(MKTEX_QBT2A, 256), 0, &PS2TexDecomp_QBT2A_256, 1},
        {make(MKTEX_QBT2P8, 64), 0, &PS2TexDecomp_QBT2P8_64, 0},
        {make(MKTEX_QBT2A, 64), 0, &PS2TexDecomp_QBT2A_64, 1},
        {make(MKTEX_QBT1, 64), 0, nullptr, 0},
        {make(MKTEX_QBT2, 128), 1, nullptr, 0},
    };
    PS2TexUpload_BeginBatchUpload();
    for (const Case& c : cases)
        ASSERT_EQ(PS2TexUpload_AddTexToBatch(c.t, c.force), 1);
    PS2TexUpload_UploadBatch();
    EXPECT_GT(PS2TexDecomp_QBT2A_256.NumQuadWords, 66u);
    for (const Case& c : cases)
    {
        const _ZUDTextureExt* ext = ZUDTextureGetExtension(c.t);
        SCOPED_TRACE(ext->width);
        const uint64_t* decoded = ext->pMipmapTex0[1];
        if (c.tmpl == nullptr)
        {
            EXPECT_EQ(ext->pDecompPacket, nullptr);
            EXPECT_EQ(decoded, ext->pMipmapTex0[0]);
            EXPECT_EQ(decoded[2 + 9], decoded[2 + 7]);
            continue;
        }
        ASSERT_NE(ext->pDecompPacket, nullptr);
        const TEX_DECOMP_PKT& p = *ext->pDecompPacket;
        const uint32_t n = *static_cast<const uint32_t*>(c.tmpl);  // the template's NumQuadWords
        EXPECT_EQ(p.NumQuadWords, n);
        const uint64_t* tag = p.DmaPkt;
        EXPECT_EQ(tag[0] & 0xFFFF, n);
        EXPECT_EQ((tag[0] >> 28) & 7, uint64_t{DMA_REF});
        EXPECT_EQ(tag[0] >> 32, Dma_Addr(p.GifPkt));
        const TEX_STATE_PKT* state = _PS2TexUpload_Data.batchStatePacket[c.alpha];
        EXPECT_EQ(tag[2] & 0xFFFF, 12u);
        EXPECT_EQ((tag[2] >> 28) & 7, uint64_t{DMA_REF});
        EXPECT_EQ(tag[2] >> 32, Dma_Addr(state->GifPkt));
        EXPECT_EQ(state->GifPkt[3 + 2 * 9], c.alpha ? 0x3Bu : 0x7Fu);  // TEXA, or the no-op write
        EXPECT_EQ(tag[4], uint64_t{DMA_END} << 28);
        // The decoded set samples the work buffer for levels 0 and 1.
        EXPECT_EQ(Tex0::Get(decoded[2 + 9], Tex0::TBP0, 14), _PS2TexDecomp_BufferStart / 64);
        EXPECT_NE(decoded[2 + 9], ext->pMipmapTex0[0][2 + 9]);
    }
    EXPECT_TRUE(_PS2TexUpload_Data.batchStatePacketBuilt[0] &&
                _PS2TexUpload_Data.batchStatePacketBuilt[1]);
    PS2TexUpload_EndBatchUpload();
    EXPECT_FALSE(_PS2TexUpload_Data.batchStatePacketBuilt[0] ||
                 _PS2TexUpload_Data.batchStatePacketBuilt[1]);
}
