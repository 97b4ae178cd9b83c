#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwSky.h"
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
    PS2TexUpload_UnlockAllTextures();
    // A raster the kit cannot lock (no pixels) changes nothing.
    RwRaster* empty = RwRasterCreate(8, 8, 8,
                                     rwRASTERTYPETEXTURE | rwRASTERFORMATPAL8 | rwRASTERFORMAT8888 |
                                         rwRASTERDONTALLOCATE);
    empty->sky.cacheSize = 10;
    textures.push_back(RwTextureCreate(empty));
    PS2TexUpload_UploadTexture(textures.back(), 1);
    EXPECT_EQ(_PS2TexUpload_Data.lockedRasterCount, 0);
    EXPECT_EQ(_PS2TexUpload_Data.totalTexLockSize, 0u);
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
    // kDecoded: the template's packet in the record; kEmpty: a record with an empty packet (no
    // template, or one longer than a slot) and the texture drawn undecoded; kSmall: no record.
    enum Kind
    {
        kDecoded,
        kEmpty,
        kSmall
    };
    struct Case
    {
        RwTexture* t;
        int force;
        const void* tmpl;
        Kind kind;
        int alpha;
    } cases[] = {
        {make(MKTEX_QBT1, 128), 0, &PS2TexDecomp_QBT1_128, kDecoded, 0},
        {make(MKTEX_QBT2A, 256), 0, &PS2TexDecomp_QBT2A_256, kEmpty, 1},
        {make(MKTEX_QBT2P8, 64), 0, &PS2TexDecomp_QBT2P8_64, kDecoded, 0},
        {make(MKTEX_QBT2A, 64), 0, &PS2TexDecomp_QBT2A_64, kEmpty, 1},
        {make(MKTEX_QBT1, 64), 0, nullptr, kEmpty, 0},
        {make(MKTEX_QBT2, 128), 1, nullptr, kSmall, 0},
    };
    PS2TexUpload_BeginBatchUpload();
    for (const Case& c : cases)
        ASSERT_EQ(PS2TexUpload_AddTexToBatch(c.t, c.force), 1);
    PS2TexUpload_UploadBatch();
    for (const Case& c : cases)
    {
        const _ZUDTextureExt* ext = ZUDTextureGetExtension(c.t);
        SCOPED_TRACE(testing::Message() << ext->width << " " << c.kind);
        const uint64_t* decoded = ext->pMipmapTex0[1];
        if (c.kind != kDecoded)
        {
            // Drawn undecoded: levels 0 and 1 sample level 2, never the work buffer.
            EXPECT_EQ(decoded, ext->pMipmapTex0[0]);
            EXPECT_EQ(decoded[2 + 9], decoded[2 + 7]);
        }
        if (c.kind == kSmall)
        {
            EXPECT_EQ(ext->pDecompPacket, nullptr);
            continue;
        }
        ASSERT_NE(ext->pDecompPacket, nullptr);
        const TEX_DECOMP_PKT& p = *ext->pDecompPacket;
        const uint32_t n = c.kind == kEmpty ? 0 : *static_cast<const uint32_t*>(c.tmpl);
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
        if (c.kind == kDecoded)
        {
            // The decoded set samples the work buffer for levels 0 and 1.
            EXPECT_EQ(Tex0::Get(decoded[2 + 9], Tex0::TBP0, 14), _PS2TexDecomp_BufferStart / 64);
            EXPECT_NE(decoded[2 + 9], ext->pMipmapTex0[0][2 + 9]);
        }
    }
    EXPECT_TRUE(_PS2TexUpload_Data.batchStatePacketBuilt[0] &&
                _PS2TexUpload_Data.batchStatePacketBuilt[1]);
    PS2TexUpload_EndBatchUpload();
    EXPECT_FALSE(_PS2TexUpload_Data.batchStatePacketBuilt[0] ||
                 _PS2TexUpload_Data.batchStatePacketBuilt[1]);
}

namespace
{
RwTexture* _MakeCompressed(MkTex_eScheme scheme, int size, bool bSeparateColour)
{
    MkTex_tOptions opt;
    opt.eScheme = scheme;
    opt.bSeparateLowPalette = bSeparateColour;
    std::vector<uint8_t> btc;
    EXPECT_TRUE(MkTex_EncodeBtc(MkTex_TestImage(size, 4, scheme == MKTEX_QBT2A), opt, &btc));
    return ZUDTexture_CreateTexture("t", btc.data(), btc.size());
}
}  // namespace

// The single-texture variants of the atomic pipeline: which rasters each makes resident, and the
// texture state they end with.
TEST_F(TexUpload, SingleTextureVariants)
{
    RwRaster* pPlainRaster = RwRasterCreate(64, 64, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
    textures.push_back(RwTextureCreate(pPlainRaster));
    RwTexture* plain = textures.back();
    RwTextureSetAddressingU(plain, rwTEXTUREADDRESSCLAMP);
    RwTextureSetAddressingV(plain, rwTEXTUREADDRESSWRAP);
    textures.push_back(_MakeCompressed(MKTEX_QBT1, 128, false));
    RwTexture* qbt1 = textures.back();
    textures.push_back(_MakeCompressed(MKTEX_QBT2, 128, true));  // separate colour raster
    RwTexture* colour = textures.back();
    RwTextureSetAddressingV(colour, rwTEXTUREADDRESSCLAMP);
    textures.push_back(_MakeCompressed(MKTEX_QBT2P8, 64, false));
    RwTexture* p8 = textures.back();
    textures.push_back(_MakeCompressed(MKTEX_QBT2A, 64, false));  // alpha flag 0x40
    RwTexture* alpha = textures.back();
    ASSERT_TRUE(ZUDTextureGetExtension(colour)->flags & ZUDTEX_COLOR);
    ASSERT_FALSE(ZUDTextureGetExtension(qbt1)->flags & ZUDTEX_COLOR);
    ASSERT_NE(ZUDTextureGetExtension(p8)->pSwizzledColorRaster, nullptr);
    ASSERT_TRUE(ZUDTextureGetExtension(alpha)->flags & ZUDTEX_ALPHA);

    enum Variant
    {
        kDefault,
        kCompressed,
        kNoDecomp
    };
    // Resident rasters by letter: T the texture's, D detail, P palette, S swizzled colour, C colour.
    struct
    {
        RwTexture* t;
        Variant v;
        const char* pszResident;
        uint64_t test, clamp;
    } const aCases[] = {
        {plain, kDefault, "T", 0, 1},    {plain, kCompressed, "T", 0, 1},
        {qbt1, kDefault, "T", 0, 0},     {qbt1, kCompressed, "TDP", 0, 0},
        {qbt1, kNoDecomp, "T", 0, 0},    {colour, kCompressed, "TDPC", 0, 4},
        {colour, kNoDecomp, "TC", 0, 4}, {p8, kCompressed, "TDPS", 0, 0},
        {p8, kNoDecomp, "T", 0, 0},      {alpha, kCompressed, "TDP", 1, 0},
        {alpha, kDefault, "T", 1, 0},    {nullptr, kCompressed, "", 0, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message()
                     << (c.t ? ZUDTextureGetExtension(c.t)->format : 0) << " " << c.v);
        RpSkyTexCacheFlush();
        skyTest_1 = 0x30000 | (c.test ? 0 : 1);  // the alpha test starts the other way
        skyTex1_1 = 0;
        skyClamp_1 = 0xF;
        RwRenderStateSet(rwRENDERSTATETEXTURERASTER, nullptr);
        if (c.v == kDefault)
            PS2TexUpload_UploadTextureDefault(c.t);
        else if (c.v == kCompressed)
            PS2TexUpload_UploadTextureCompressed(c.t);
        else
            PS2TexUpload_UploadTextureCompressedNoDecomp(c.t);
        if (c.t == nullptr)
        {
            // A null texture does nothing.
            EXPECT_EQ(skyTex1_1, 0u);
            EXPECT_EQ(skyClamp_1, 0xFu);
            continue;
        }
        const _ZUDTextureExt* ext = ZUDTextureGetExtension(c.t);
        const struct
        {
            char ch;
            const RwRaster* r;
        } aRasters[] = {{'T', RwTextureGetRaster(c.t)},
                        {'D', ext->pDetailRaster},
                        {'P', ext->pPaletteRaster},
                        {'S', ext->pSwizzledColorRaster},
                        {'C', ext->pColorRaster}};
        std::string resident;
        for (const auto& r : aRasters)
            if (r.r != nullptr && RpSkyTexCacheRasterIsResident(r.r))
                resident += r.ch;
        EXPECT_EQ(resident, c.pszResident);
        void* pCurrent = nullptr;
        RwRenderStateGet(rwRENDERSTATETEXTURERASTER, &pCurrent);
        EXPECT_EQ(pCurrent, RwTextureGetRaster(c.t));
        EXPECT_EQ(skyTest_1, 0x30000u | c.test);
        EXPECT_EQ(skyAlphaTex, static_cast<RwBool>(c.test));
        EXPECT_EQ(skyTex1_1, 0x60u);
        EXPECT_EQ(skyClamp_1, c.clamp);
        EXPECT_TRUE(skyPrim_State & 0x10);
    }
    PS2TexUpload_SetTextureState(nullptr);
    EXPECT_FALSE(skyPrim_State & 0x10);
    EXPECT_EQ(skyClamp_1, 0u);
}

// A locked raster stays where it was in the synthesizer's memory through a batch, a run of
// uploads that fill the cache several times and a flush, until it is unlocked.
TEST_F(TexUpload, LockedRastersHold)
{
    RwTexture* locked = Plain(0);
    RwRaster* r = RwTextureGetRaster(locked);
    r->sky.cacheSize = _rwSkyRasterCacheSize(r);
    PS2TexUpload_UploadTexture(locked, 1);
    PS2TexUpload_UploadTexture(locked, 1);  // counts once
    ASSERT_EQ(_PS2TexUpload_Data.lockedRasterCount, 1);
    ASSERT_TRUE(RpSkyTexCacheRasterIsLocked(r));
    ASSERT_TRUE(RpSkyTexCacheAccessRaster(r, 0));
    const uint64_t tex0 = Tex0::RasterTex0(r);
    const uint32_t block = static_cast<uint32_t>(Tex0::Get(tex0, Tex0::TBP0, 14));
    auto snapshot = [&]()
    {
        std::vector<uint32_t> v;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                v.push_back(Gs_ReadPixel(block, 64, GS_PSMT8, x, y));
        return v;
    };
    const std::vector<uint32_t> before = snapshot();

    // A batch and then uploads of 128 x 128 textures that fill the cache more than twice over.
    PS2TexUpload_BeginBatchUpload();
    ASSERT_EQ(PS2TexUpload_AddTexToBatch(_MakeCompressed(MKTEX_QBT1, 128, false), 0), 1);
    textures.push_back(_PS2TexUpload_Data.batchTexture[0].pTexture);
    PS2TexUpload_UploadBatch();
    PS2TexUpload_EndBatchUpload();
    RwRaster* big = RwRasterCreate(128, 128, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
    textures.push_back(RwTextureCreate(big));
    const uint32_t cacheBlocks = RpSkyTexCacheEndBlock() - RpSkyTexCacheStartBlock();
    const uint32_t bigBlocks = _rwSkyRasterCacheSize(big) / 256;
    for (uint32_t i = 0; i < 3 * cacheBlocks / bigBlocks; ++i)
    {
        ASSERT_TRUE(RpSkyTexCacheAccessRaster(big, 1));  // uploaded again each time
        const uint32_t b = static_cast<uint32_t>(Tex0::Get(Tex0::RasterTex0(big), Tex0::TBP0, 14));
        EXPECT_TRUE(b + bigBlocks <= block || b >= block + _rwSkyRasterCacheSize(r) / 256) << b;
    }
    RpSkyTexCacheFlush();
    EXPECT_TRUE(RpSkyTexCacheRasterIsResident(r));
    EXPECT_EQ(Tex0::RasterTex0(r), tex0);
    EXPECT_EQ(snapshot(), before);
    // New pixels reach a locked raster where it is, and it stays locked.
    RwUInt8* pPixels = RwRasterLock(r, 0, rwRASTERLOCKWRITE);
    ASSERT_NE(pPixels, nullptr);
    pPixels[0] = static_cast<RwUInt8>(before[0] ^ 0x5A);
    RwRasterUnlock(r);
    EXPECT_TRUE(RpSkyTexCacheRasterIsLocked(r));
    ASSERT_TRUE(RpSkyTexCacheAccessRaster(r, 0));
    EXPECT_EQ(Tex0::RasterTex0(r), tex0);
    EXPECT_EQ(Gs_ReadPixel(block, 64, GS_PSMT8, 0, 0), before[0] ^ 0x5A);
    // The free size a batch sees leaves the locked raster out.
    EXPECT_EQ(PS2TexUpload_GetFreeCacheSize(), cacheBlocks * 256 - r->sky.cacheSize);

    PS2TexUpload_UnlockAllTextures();
    EXPECT_FALSE(RpSkyTexCacheRasterIsLocked(r));
    EXPECT_FALSE(RpSkyTexCacheRasterIsResident(r));
    EXPECT_EQ(PS2TexUpload_GetFreeCacheSize(), cacheBlocks * 256);
    PS2TexUpload_UnlockAllTextures();  // with nothing locked: harmless
    // Its blocks are free again: the next raster locked takes them.
    RwTexture* next = Plain(0);
    RwRaster* r2 = RwTextureGetRaster(next);
    r2->sky.cacheSize = _rwSkyRasterCacheSize(r2);
    PS2TexUpload_UploadTexture(next, 1);
    ASSERT_TRUE(RpSkyTexCacheRasterIsLocked(r2));
    EXPECT_EQ(Tex0::Get(Tex0::RasterTex0(r2), Tex0::TBP0, 14), block);
}
