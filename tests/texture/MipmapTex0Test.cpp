#include <gtest/gtest.h>

#include <cstring>

#include "platform/gs/Dma.h"
#include "platform/rw/RwSky.h"
#include "src/texture/MipmapTex0.h"
#include "tests/texture/TexTestUtil.h"
#include "tools/mkdisc/textures/BtcEncode.h"

using namespace Tex0;

namespace
{

class MipmapTex0 : public TextureFixture
{
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        PS2MipmapTEX0_Init();
    }
    static RwTexture* Plain(int width)
    {
        RwRaster* r = RwRasterCreate(width, width, 8,
                                     rwRASTERTYPETEXTURE | rwRASTERFORMATPAL8 | rwRASTERFORMAT8888 |
                                         rwRASTERFORMATMIPMAP);
        const int log = __builtin_ctz(static_cast<unsigned>(width));
        const uint64_t tex0 = Field(100, TBP0, 14) | Field(4, TBW, 6) | Field(PSMT8, PSM, 6) |
                              Field(static_cast<uint64_t>(log), TW, 4) |
                              Field(static_cast<uint64_t>(log), TH, 4);
        r->sky.tex0Lsb = static_cast<RwUInt32>(tex0);
        r->sky.tex0Msb = static_cast<RwUInt32>(tex0 >> 32);
        // Level k at relative block 10k with buffer width k.
        uint64_t m1 = 0, m2 = 0;
        for (int k = 0; k < 3; ++k)
        {
            m1 |= Field(static_cast<uint64_t>(10 * (k + 1)), 20 * k, 14) |
                  Field(static_cast<uint64_t>(k + 1), 20 * k + 14, 6);
            m2 |= Field(static_cast<uint64_t>(10 * (k + 4)), 20 * k, 14) |
                  Field(static_cast<uint64_t>(k + 4), 20 * k + 14, 6);
        }
        r->sky.miptbp1Lsb = static_cast<RwUInt32>(m1);
        r->sky.miptbp1Msb = static_cast<RwUInt32>(m1 >> 32);
        r->sky.miptbp2Lsb = static_cast<RwUInt32>(m2);
        r->sky.miptbp2Msb = static_cast<RwUInt32>(m2 >> 32);
        return RwTextureCreate(r);
    }
};

}  // namespace

TEST_F(MipmapTex0, PlainLevelsFollowTheWidth)
{
    for (int width : {8, 16, 64, 512})
    {
        SCOPED_TRACE(width);
        RwTexture* t = Plain(width);
        uint64_t set[10];
        PS2MipmapTex0_SetUncompressed(t, set, -1);
        const int levels = width == 8 ? 0 : width == 16 ? 1 : width == 64 ? 3 : 6;
        for (int k = 1; k <= 6; ++k)
        {
            const uint64_t v = set[9 - k];
            const int src = k <= levels ? k : levels;  // missing levels repeat the last one
            EXPECT_EQ(Get(v, TBP0, 14), 100u + 10u * static_cast<unsigned>(src));
            EXPECT_EQ(Get(v, TBW, 6), src == 0 ? 4u : static_cast<unsigned>(src));
            EXPECT_EQ(Get(v, TW, 4),
                      static_cast<uint64_t>(__builtin_ctz(static_cast<unsigned>(width)) - src));
        }
        EXPECT_EQ(set[0], set[3]);
        EXPECT_EQ(set[2], set[3]);
        // Forcing: index 0 makes every entry level 0; -1 and 10 change nothing.
        uint64_t forced[10];
        PS2MipmapTex0_SetUncompressed(t, forced, 10);
        EXPECT_EQ(0, std::memcmp(forced, set, sizeof(set)));
        PS2MipmapTex0_SetUncompressed(t, forced, 0);
        for (uint64_t v : forced)
            EXPECT_EQ(v, set[9]);
        RwTextureDestroy(t);
    }
}

TEST_F(MipmapTex0, CompressedLevelsZeroAndOne)
{
    _PS2TexDecomp_BufferStart = 64 * 50;
    _PS2TexDecomp_BufferStartMipmap1 = _PS2TexDecomp_BufferStart + _PS2TexDecomp_BufferMip1Offset;
    struct Case
    {
        MkTex_eScheme scheme;
        uint64_t psm;  // of decoded levels 0 and 1
    };
    for (const Case& c : {Case{MKTEX_QBT1, PSMCT16S}, Case{MKTEX_QBT2, PSMCT32},
                          Case{MKTEX_QBT2A, PSMCT16S}, Case{MKTEX_QBT2P8, PSMT8}})
    {
        SCOPED_TRACE(c.scheme);
        MkTex_tOptions opt;
        opt.eScheme = c.scheme;
        std::vector<uint8_t> btc;
        ASSERT_TRUE(MkTex_EncodeBtc(MkTex_TestImage(128, 0, false), opt, &btc));
        RwTexture* t = ZUDTexture_CreateTexture("m", btc.data(), btc.size());
        ASSERT_NE(t, nullptr);
        _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
        ext->pPaletteRaster->sky.tex0Lsb = 77 | static_cast<RwUInt32>(Field(PSMCT16, PSM, 6));
        RwTextureGetRaster(t)->sky.tex0Lsb = 900;
        uint64_t set[10];
        PS2MipmapTex0_SetCompressed(t, 1, set, -1);
        EXPECT_EQ(Get(set[9], PSM, 6), c.psm);
        EXPECT_EQ(Get(set[9], TBP0, 14), 50u);
        EXPECT_EQ(Get(set[9], TW, 4), 7u);
        EXPECT_EQ(Get(set[7], TBP0, 14), 900u);  // level 2: the texture's own raster
        if (c.psm == PSMT8)
        {
            // The second palette of each row serves level 1: only CBP differs.
            EXPECT_EQ(Get(set[9], CBP, 14), 77u);
            EXPECT_EQ(set[8], Set(set[9], CBP, 14, 79));
        }
        else
        {
            EXPECT_EQ(Get(set[8], TBP0, 14), (64u * 50 + 0x10000) / 64);
            EXPECT_EQ(Get(set[8], TW, 4), 6u);
        }
        // Undecoded: levels 0 and 1 sample level 2.
        PS2MipmapTex0_SetCompressed(t, 0, set, -1);
        EXPECT_EQ(set[9], set[7]);
        EXPECT_EQ(set[8], set[7]);
        RwTextureDestroy(t);
    }
}

// The work buffer is taken from the start of the kit's cache, which then starts after it; a
// second call changes nothing, and textures made resident land after the buffer. The area taken
// also holds the night effects' 640 x 448 16-bit occlusion surface (70 pages), more than the
// buffer's 0x14000 words.
TEST_F(MipmapTex0, DecompInitPlacesTheWorkBuffer)
{
    const RwUInt32 start = RpSkyTexCacheStartBlock();
    const RwUInt32 reserved = 70 * 2048 / 64;
    static_assert(70 * 2048 > 0x14000);
    ASSERT_EQ(PS2TexDecomp_Init(), 1);
    EXPECT_EQ(_PS2TexDecomp_BufferStart, start * 64);
    EXPECT_EQ(_PS2TexDecomp_BufferStartMipmap1, _PS2TexDecomp_BufferStart + 0x10000);
    EXPECT_EQ(RpSkyTexCacheStartBlock(), start + reserved);
    EXPECT_EQ(RpSkyTextureGetDefaultMaxMipLevels(), 7);
    ASSERT_EQ(PS2TexDecomp_Init(), 1);
    EXPECT_EQ(RpSkyTexCacheStartBlock(), start + reserved);

    RwRaster* r =
        RwRasterCreate(64, 64, 8, rwRASTERTYPETEXTURE | rwRASTERFORMATPAL8 | rwRASTERFORMAT8888);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sky.cacheSize,
              (16u + 4u) * 256u);  // 64 x 64 bytes in 16 blocks, the 32-bit CLUT in 4
    ASSERT_TRUE(RpSkyTexCacheAccessRaster(r, 0));
    EXPECT_EQ(Get(r->sky.tex0Lsb, TBP0, 14), start + reserved);
    RwRasterDestroy(r);
}

TEST(MipmapTex0Packet, UploadRecord)
{
    uint64_t set[10];
    for (int i = 0; i < 10; ++i)
        set[i] = 0x1000u + static_cast<uint64_t>(i);
    uint64_t pkt[12];
    PS2MipmapTex0_BuildUploadPacket(set, 10, 0x6C, pkt);
    EXPECT_EQ(pkt[0], 0x70000005ull);          // end tag, 5 quadwords
    EXPECT_EQ(pkt[1], 0x640A006C01000404ull);  // STCYCL 4,4; UNPACK V2-32 x10 to 0x6C
    EXPECT_EQ(pkt[2], 0x1000u);
    EXPECT_EQ(pkt[11], 0x1009u);
}

// The set goes into the open packet as one quadword of VIF codes and one quadword per entry;
// in replay mode entry 0 twice and no entry 9. Without an open packet with room nothing is
// written.
TEST_F(MipmapTex0, UploadIntoTheOpenPacket)
{
    for (int i = 0; i < PS2_MIPTEX0_COUNT; ++i)
        _MipmapTEX0[i] = 0x1000 + static_cast<uint64_t>(i);
    for (const int bReplay : {0, 1})
    {
        SCOPED_TRACE(bReplay);
        ASSERT_NE(_rwDMAOpenVIFPkt(0, PS2_MIPTEX0_UPLOAD_QWORDS), 0);
        Gs_tQword* start = _rwDMAPktPtr;
        ASSERT_TRUE(PS2MipmapTex0_Upload(bReplay));
        EXPECT_EQ(_rwDMAPktPtr - start, PS2_MIPTEX0_UPLOAD_QWORDS);
        EXPECT_EQ(start[0].lo, 0u);
        EXPECT_EQ(start[0].hi, 0x01000404u | uint64_t{0x6C0A03C6} << 32);  // STCYCL, UNPACK V4-32
        const int aReplay[] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
        for (int i = 0; i < PS2_MIPTEX0_COUNT; ++i)
        {
            EXPECT_EQ(start[1 + i].lo, 0x1000u + uint64_t(bReplay ? aReplay[i] : i)) << i;
            EXPECT_EQ(start[1 + i].hi, 0u);
        }
        _rwDMAPktPtr = start;  // not for the vector unit here: close the packet empty
        _rwDMAClosePkt();
    }
    EXPECT_FALSE(PS2MipmapTex0_Upload(0));  // no packet open
    ASSERT_NE(_rwDMAOpenVIFPkt(0, PS2_MIPTEX0_UPLOAD_QWORDS - 1), 0);
    Gs_tQword* start = _rwDMAPktPtr;
    EXPECT_FALSE(PS2MipmapTex0_Upload(0));  // no room
    EXPECT_EQ(_rwDMAPktPtr, start);
    _rwDMAClosePkt();
}
