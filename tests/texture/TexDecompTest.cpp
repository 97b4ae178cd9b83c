#include <gtest/gtest.h>

#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwSky.h"
#include "src/texture/MipmapTex0.h"
#include "src/texture/TexDecomp.h"
#include "src/texture/TexUpload.h"
#include "tests/texture/TexTestUtil.h"
#include "tools/mkdisc/textures/BtcEncode.h"

using namespace Tex0;

namespace
{

constexpr uint32_t kB0 = 64 * 2048, kB1 = kB0 + 0x10000;

class TexDecomp : public TextureFixture
{
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        _PS2TexDecomp_InitDecompPackets(kB0, kB1);
    }

    RwTexture* Make(MkTex_eScheme scheme, int size, bool separate = false)
    {
        MkTex_tOptions opt;
        opt.eScheme = scheme;
        opt.bSeparateLowPalette = separate;
        std::vector<uint8_t> btc;
        EXPECT_TRUE(MkTex_EncodeBtc(MkTex_TestImage(size, 1, scheme == MKTEX_QBT2A), opt, &btc));
        return ZUDTexture_CreateTexture("t", btc.data(), btc.size());
    }
};

void SetTex0(RwRaster* r, uint64_t tex0)
{
    r->sky.tex0Lsb = static_cast<RwUInt32>(tex0);
    r->sky.tex0Msb = static_cast<RwUInt32>(tex0 >> 32);
}

// The A+D write of `reg` in the first tag of a packet.
uint64_t FirstTagWrite(const uint64_t* pkt, uint32_t reg)
{
    const uint32_t n = pkt[0] & 0x7FFF;
    for (uint32_t i = 0; i < n; ++i)
        if (pkt[2 + 2 * i + 1] == reg)
            return pkt[2 + 2 * i];
    ADD_FAILURE() << "no write to register " << reg;
    return ~0ull;
}

int Count(const int16_t* list)
{
    int n = 0;
    while (list[n] >= 0)
        ++n;
    return n;
}

}  // namespace

// Template per format and width; widths and schemes without one give null, and a stored
// template is returned unchanged.
TEST_F(TexDecomp, TemplateLookup)
{
    struct Case
    {
        RwUInt32 format, width;
        bool p8;
        const void* expected;
    } cases[] = {
        {0x50000, 64, false, nullptr},
        {0x50000, 128, false, &PS2TexDecomp_QBT1_128},
        {0x50000, 256, false, &PS2TexDecomp_QBT1_256},
        {0x50000, 512, false, nullptr},
        {0x60000, 64, false, &PS2TexDecomp_QBT2_64},
        {0x60000, 256, false, &PS2TexDecomp_QBT2_256},
        {0x60000, 512, false, nullptr},
        {0x60001, 64, false, &PS2TexDecomp_QBT2A_64},
        {0x60001, 128, false, &PS2TexDecomp_QBT2A_128},
        {0x60001, 512, false, nullptr},
        {0x50001, 128, false, nullptr},
        {0x50000, 64, true, &PS2TexDecomp_QBT1P8_64},
        {0x50000, 512, true, &PS2TexDecomp_QBT1P8_512},
        {0x60000, 128, true, &PS2TexDecomp_QBT2P8_128},
        {0x60000, 512, true, &PS2TexDecomp_QBT2P8_512},
        {0x60000, 32, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.format << " " << std::dec << c.width << " p8 " << c.p8);
        _ZUDTextureExt ext{};
        ext.format = c.format;
        ext.width = ext.height = c.width;
        const void* got = c.p8 ? static_cast<const void*>(PS2TexDecomp_GetQBTP8Template(&ext))
                               : static_cast<const void*>(PS2TexDecomp_GetQBTTemplate(&ext));
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(ext.pDecompPacketTemplate, c.expected);
    }
    _ZUDTextureExt ext{};
    ext.format = 0x60000;
    ext.width = 512;
    ext.pDecompPacketTemplate = &PS2TexDecomp_QBT2_64;
    EXPECT_EQ(PS2TexDecomp_GetQBTTemplate(&ext), &PS2TexDecomp_QBT2_64);
}

// The QBT1 template's layout: initial state around (2048, 2048) at the level-0 buffer, the
// detail-CLUT load, the index lists, the blend, and level 1 from level 0.
TEST_F(TexDecomp, Qbt1TemplateLayout)
{
    const QBT_ABSTRACT_PKT& t = PS2TexDecomp_QBT1_128;
    const uint64_t* p = t.GifPkt;
    EXPECT_EQ(p[0] & 0x7FFF, 9u);             // 8 writes and the detail TEX0
    EXPECT_EQ((p[0] >> 46) & 1, 1u);          // PRE
    EXPECT_EQ((p[0] >> 47) & 0x7FF, 0x116u);  // textured sprite with UV
    EXPECT_EQ(p[1], uint64_t{GIF_REG_AD});
    EXPECT_EQ(FirstTagWrite(p, GS_FRAME_1), (kB0 / 2048) | 2ull << 16 | 0x0Aull << 24);
    EXPECT_EQ(FirstTagWrite(p, GS_TEST_1), 0x30000u);
    EXPECT_EQ(FirstTagWrite(p, GS_ZBUF_1), 0x100000000ull);
    EXPECT_EQ(FirstTagWrite(p, GS_XYOFFSET_1), (1984ull * 16) | (1984ull * 16) << 32);
    EXPECT_EQ(FirstTagWrite(p, GS_SCISSOR_1), 127ull << 16 | 127ull << 48);
    EXPECT_EQ(FirstTagWrite(p, GS_TEX1_1), 0u);
    EXPECT_EQ(FirstTagWrite(p, GS_DTHE), 0u);

    ASSERT_EQ(Count(t.DetailTEX0Idxs), 5);
    ASSERT_EQ(Count(t.Color0TEX0Idxs), 1);
    ASSERT_EQ(Count(t.Color1TEX0Idxs), 1);
    const uint64_t clut = p[t.DetailTEX0Idxs[0]];
    EXPECT_EQ(Get(clut, PSM, 6), PSMT8);
    EXPECT_EQ(Get(clut, CLD, 3), 1u);
    for (int k = 0; k < 4; ++k)
    {
        const uint64_t v = p[t.DetailTEX0Idxs[1 + k]];
        EXPECT_EQ(Get(v, PSM, 6), PSMT4);
        EXPECT_EQ(Get(v, CSA, 5), uint64_t(k));
        EXPECT_EQ(Get(v, CLD, 3), 0u);
        EXPECT_EQ(Get(v, TW, 4), 5u);  // W/4 = 32
        EXPECT_EQ(Get(v, TH, 4), 7u);
        EXPECT_EQ(Get(v, TBW, 6), 2u);  // max(W/4, 128) / 64
    }
    for (const int16_t* l : {t.Color0TEX0Idxs, t.Color1TEX0Idxs})
    {
        const uint64_t v = p[l[0]];
        EXPECT_EQ(Get(v, PSM, 6), PSMT8);
        EXPECT_EQ(Get(v, TW, 4), 5u);  // the colour raster is W/4 x H/4
        EXPECT_EQ(Get(v, TH, 4), 5u);
        EXPECT_EQ(Get(v, CPSM, 4), PSMCT16);
        EXPECT_EQ(Get(v, CLD, 3), 1u);
        EXPECT_EQ(p[l[0] + 1], uint64_t{GS_TEX0_1});
    }
    // The first colour writes under an alpha mask; the second blends (Cd - Cs) x Ad + Cs.
    EXPECT_EQ(p[t.Color0TEX0Idxs[0] + 2],
              (kB0 / 2048) | 2ull << 16 | 0x0Aull << 24 | 0xFF000000ull << 32);
    EXPECT_EQ(p[t.Color0TEX0Idxs[0] + 3], uint64_t{GS_FRAME_1});
    const uint64_t blendTag = p[t.Color1TEX0Idxs[0] - 2];
    EXPECT_EQ(blendTag & 0x7FFF, 3u);
    EXPECT_EQ((blendTag >> 47) & 0x7FF, 0x156u);
    EXPECT_EQ(p[t.Color1TEX0Idxs[0] + 4], 0x11u);
    EXPECT_EQ(p[t.Color1TEX0Idxs[0] + 5], uint64_t{GS_ALPHA_1});
    // Level 1: a 5-write tag ending with the level-0 TEX0 (bilinear), then min(W/32, 8) strips.
    bool found = false;
    for (uint32_t i = 0; i + 1 < 2 * t.NumQuadWords; i += 2)
        if (p[i + 1] == GS_TEX1_1 && p[i] == 0x60)
        {
            found = true;
            EXPECT_EQ(p[i - 4], (kB1 / 2048) | 1ull << 16 | 0x0Aull << 24);  // FRAME_1, width W/128
            const uint64_t tex0 = p[i + 2];
            EXPECT_EQ(Get(tex0, TBP0, 14), kB0 / 64);
            EXPECT_EQ(Get(tex0, TBW, 6), 2u);
            EXPECT_EQ(Get(tex0, TW, 4), 7u);
            const uint64_t strips = p[i + 6];
            EXPECT_EQ(strips & 0x7FFF, 4u);
            EXPECT_EQ((strips >> 58) & 3, uint64_t{GIF_FLG_REGLIST});
            EXPECT_EQ(p[i + 8], (16u) | (16u << 16));  // source shifted by one texel
            EXPECT_EQ(2 * t.NumQuadWords, uint32_t(i + 8 + 16));
        }
    EXPECT_TRUE(found);
}

// Index-list sizes and the frame formats of every template; every sprite stays within 64
// pixels and every packet is whole quadwords.
TEST_F(TexDecomp, EveryTemplateShape)
{
    struct Case
    {
        const QBT_ABSTRACT_PKT* t;
        int w, nDetail, nColour;
        uint64_t psm;
    } plain[] = {
        {&PS2TexDecomp_QBT1_256, 256, 5, 1, PSMCT16S},
        {&PS2TexDecomp_QBT2_64, 64, 3, 1, PSMCT32},
        {&PS2TexDecomp_QBT2_256, 256, 3, 1, PSMCT32},
        {&PS2TexDecomp_QBT2A_64, 64, 4, 2, PSMCT16S},
        {&PS2TexDecomp_QBT2A_256, 256, 16, 8, PSMCT16S},
    };
    for (const Case& c : plain)
    {
        SCOPED_TRACE(c.w);
        EXPECT_EQ(Count(c.t->DetailTEX0Idxs), c.nDetail);
        EXPECT_EQ(Count(c.t->Color0TEX0Idxs), c.nColour);
        EXPECT_EQ(Count(c.t->Color1TEX0Idxs), c.nColour);
        EXPECT_LE(2 * c.t->NumQuadWords, uint32_t(PS2TEXDECOMP_MAX_PKT_WORDS));
        // The last level-0 frame is in the decoded format.
        uint64_t frame = 0;
        for (uint32_t i = 0; i + 1 < 2 * c.t->NumQuadWords; ++i)
            if (c.t->GifPkt[i + 1] == GS_FRAME_1 && ((c.t->GifPkt[i] & 0x1FF) == kB0 / 2048))
                frame = c.t->GifPkt[i];
        EXPECT_EQ((frame >> 24) & 0x3F, c.psm);
    }
    const QBTP8_ABSTRACT_PKT* p8[] = {&PS2TexDecomp_QBT1P8_64, &PS2TexDecomp_QBT2P8_128,
                                      &PS2TexDecomp_QBT1P8_512};
    const uint64_t masks[] = {0xFEFEFEFE, 0xFCFCFCFC, 0xFEFEFEFE};
    for (int i = 0; i < 3; ++i)
    {
        const QBTP8_ABSTRACT_PKT& t = *p8[i];
        ASSERT_GE(t.ColorTEX0Idxs[0], 0);
        ASSERT_GE(t.DetailTEX0Idxs[0], 0);
        EXPECT_EQ(t.ColorTEX0Idxs[1], -1);
        EXPECT_EQ(Get(t.GifPkt[t.ColorTEX0Idxs[0]], PSM, 6), PSMCT32);
        EXPECT_EQ(t.GifPkt[t.DetailTEX0Idxs[0] + 2] >> 32, masks[i]);
        EXPECT_EQ(t.GifPkt[2 * t.NumQuadWords - 1], uint64_t{GS_TEXFLUSH});  // ends with a TEXFLUSH
    }
    // Below width 512 the P8 templates fill their fixed storage (16 bytes of header and lists,
    // then the packet): 352, 352 and 416 bytes.
    EXPECT_EQ(16 + 16 * PS2TexDecomp_QBT1P8_64.NumQuadWords, 352u);
    EXPECT_EQ(16 + 16 * PS2TexDecomp_QBT2P8_128.NumQuadWords, 352u);
    EXPECT_EQ(16 + 16 * PS2TexDecomp_QBT2P8_256.NumQuadWords, 416u);
    // The 512 P8 image: 256 x 256 words, exactly the level-0 part of the work buffer.
    const uint64_t f = FirstTagWrite(PS2TexDecomp_QBT1P8_512.GifPkt, GS_FRAME_1);
    EXPECT_EQ((f >> 16) & 0x3F, 4u);
    EXPECT_EQ(256u * 256u, _PS2TexDecomp_BufferMip1Offset);
}

// Patching sets the block pointers of the texture's rasters and nothing else; twice gives the
// same packet; a short buffer or a missing template copies nothing.
TEST_F(TexDecomp, PatchAndCopy)
{
    RwTexture* t = Make(MKTEX_QBT1, 128, true);
    ASSERT_NE(t, nullptr);
    _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
    SetTex0(ext->pPaletteRaster, 1000 | 0x55ull << 37);
    SetTex0(ext->pDetailRaster, 2000);
    SetTex0(ext->pColorRaster, 3000);
    SetTex0(RwTextureGetRaster(t), 4000);
    std::vector<uint64_t> a(2 * 200), b(2 * 200);
    const int n = PS2TexDecomp_BuildDecodePacket(t, a.data(), 200);
    ASSERT_EQ(n, int(PS2TexDecomp_QBT1_128.NumQuadWords));
    const QBT_ABSTRACT_PKT& tp = PS2TexDecomp_QBT1_128;
    for (const int16_t* l = tp.DetailTEX0Idxs; *l >= 0; ++l)
    {
        EXPECT_EQ(Get(a[*l], TBP0, 14), 2000u);
        EXPECT_EQ(Get(a[*l], CBP, 14), 1008u);
    }
    EXPECT_EQ(Get(a[tp.Color0TEX0Idxs[0]], TBP0, 14), 3000u);
    EXPECT_EQ(Get(a[tp.Color0TEX0Idxs[0]], CBP, 14), 1000u);
    EXPECT_EQ(Get(a[tp.Color1TEX0Idxs[0]], CBP, 14), 1002u);
    EXPECT_EQ(Get(a[tp.Color1TEX0Idxs[0]], CLD, 3), 1u);  // other bits as built
    EXPECT_EQ(PS2TexDecomp_BuildDecodePacket(t, b.data(), n), n);
    EXPECT_EQ(a, b);
    EXPECT_EQ(PS2TexDecomp_BuildDecodePacket(t, b.data(), n - 1), 0);

    // Without a separate colour raster the texture's own raster holds the colours.
    RwTexture* t2 = Make(MKTEX_QBT1, 128, false);
    ASSERT_NE(t2, nullptr);
    _ZUDTextureExt* e2 = ZUDTextureGetExtension(t2);
    SetTex0(RwTextureGetRaster(t2), 4000);
    ASSERT_GT(PS2TexDecomp_BuildDecodePacket(t2, a.data(), 200), 0);
    EXPECT_EQ(Get(a[tp.Color0TEX0Idxs[0]], TBP0, 14), 4000u);

    // P8: the swizzled colour raster and the detail raster with its own palette.
    RwTexture* t3 = Make(MKTEX_QBT2P8, 64);
    ASSERT_NE(t3, nullptr);
    _ZUDTextureExt* e3 = ZUDTextureGetExtension(t3);
    ASSERT_NE(e3->pSwizzledColorRaster, nullptr);
    SetTex0(e3->pSwizzledColorRaster, 500);
    SetTex0(e3->pDetailRaster, 600 | 700ull << 37);
    ASSERT_EQ(PS2TexDecomp_BuildDecodePacket(t3, a.data(), 200),
              int(PS2TexDecomp_QBT2P8_64.NumQuadWords));
    EXPECT_EQ(Get(a[PS2TexDecomp_QBT2P8_64.ColorTEX0Idxs[0]], TBP0, 14), 500u);
    EXPECT_EQ(Get(a[PS2TexDecomp_QBT2P8_64.DetailTEX0Idxs[0]], TBP0, 14), 600u);
    EXPECT_EQ(Get(a[PS2TexDecomp_QBT2P8_64.DetailTEX0Idxs[0]], CBP, 14), 700u);

    // No template (QBT1 at width 64): nothing copied.
    RwTexture* t4 = Make(MKTEX_QBT1, 64);
    ASSERT_NE(t4, nullptr);
    EXPECT_EQ(PS2TexDecomp_BuildDecodePacket(t4, a.data(), 200), 0);
    (void)e2;

    // Appended to the open packet: the same quadwords; nothing without a template.
    ASSERT_NE(_rwDMAOpenVIFPkt(DMA_PKT_GIF, 200), 0);
    const Gs_tQword* start = _rwDMAPktPtr;
    PS2TexDecomp_UploadDecodePackets_NoOpen(t4, 0);
    EXPECT_EQ(_rwDMAPktPtr, start);
    PS2TexDecomp_UploadDecodePackets_NoOpen(t, 0);
    ASSERT_EQ(_rwDMAPktPtr - start, n);
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(start[i].lo == b[2 * i] && start[i].hi == b[2 * i + 1]) << i;
    _rwDMAPktPtr = const_cast<Gs_tQword*>(start);  // drop it: the rasters are not resident
    _rwDMAClosePkt();
    for (RwTexture* x : {t, t2, t3, t4})
        RwTextureDestroy(x);
}

// The restore packet: 12 quadwords from the kit's shadows; TEXA only for a compressed record
// with inverted alpha bits; the buffer form's order.
TEST_F(TexDecomp, RestorePacket)
{
    for (int alpha : {0, 1})
    {
        SCOPED_TRACE(alpha);
        uint64_t p[24];
        ASSERT_EQ(PS2TexDecomp_BuildRenderStatePacket(p, alpha), 12);
        EXPECT_EQ(p[0] & 0x7FFF, 11u);
        EXPECT_EQ((p[0] >> 15) & 1, 1u);  // end of packet
        const uint32_t regs[] = {
            GS_FRAME_1,    GS_ZBUF_1,    GS_ALPHA_1, GS_TEST_1, GS_CLAMP_1,
            GS_XYOFFSET_1, GS_SCISSOR_1, GS_TEX1_1,  GS_DTHE,   alpha ? GS_TEXA : GS_DUMMY,
            GS_DUMMY};
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(p[3 + 2 * i], regs[i]) << i;
        EXPECT_EQ(p[2], skyFrame_1);
        EXPECT_EQ(p[12], skyXyoffset_1);
        EXPECT_EQ(p[16], 0x60u);
        EXPECT_EQ(p[18], 1u);
        EXPECT_EQ(p[20], alpha ? 0x80u : 0u);
    }

    // Appended form, into an open GIF packet.
    ASSERT_NE(_rwDMAOpenVIFPkt(DMA_PKT_GIF, 2 * PS2TEXDECOMP_RENDERSTATE_QWORDS), 0);
    for (RwUInt32 flags : {RwUInt32{ZUDTEX_ALPHA}, RwUInt32{0}})
    {
        _ZUDTextureExt ext{};
        ext.format = 0x60001;
        ext.flags = flags;
        const Gs_tQword* start = _rwDMAPktPtr;
        PS2TexDecomp_SetRenderState(&ext);
        ASSERT_EQ(_rwDMAPktPtr - start, 12);
        EXPECT_EQ(start[9].hi, flags ? uint64_t{GS_TEXA} : uint64_t{GS_DUMMY});
        EXPECT_EQ(start[9].lo, flags ? 0x80u : 0u);
        EXPECT_EQ(start[11].hi, uint64_t{GS_TEXFLUSH});
    }
    _rwDMAClosePkt();
}

// Every template is a well-formed GIF stream: fed through the synthesizer it draws its
// sprites (one per strip and band) without a reported error and leaves the GIF between packets.
TEST_F(TexDecomp, TemplatesRunOnTheSynthesizer)
{
    struct Case
    {
        const char* name;
        const uint64_t* pkt;
        uint32_t nQw;
        uint64_t nSprites;
    };
    auto plain = [](const char* n, const QBT_ABSTRACT_PKT& t, uint64_t s) {
        return Case{n, t.GifPkt, t.NumQuadWords, s};
    };
    auto p8 = [](const char* n, const QBTP8_ABSTRACT_PKT& t, uint64_t s) {
        return Case{n, t.GifPkt, t.NumQuadWords, s};
    };
    // QBT1: 4 detail strips, 2 x W/64 colour strips, min(W/32, 8) level-1 strips.
    // QBT2: 2 (64) or 4 detail sprites. QBT2A: 4 per band. P8: W/128 (at least 1) twice.
    const Case cases[] = {
        plain("QBT1_128", PS2TexDecomp_QBT1_128, 4 + 4 + 4),
        plain("QBT1_256", PS2TexDecomp_QBT1_256, 4 + 8 + 8),
        plain("QBT2_64", PS2TexDecomp_QBT2_64, 2 + 2 + 2),
        plain("QBT2_256", PS2TexDecomp_QBT2_256, 4 + 8 + 8),
        plain("QBT2A_64", PS2TexDecomp_QBT2A_64, 2 * 4 + 2),
        plain("QBT2A_256", PS2TexDecomp_QBT2A_256, 8 * 4 + 8),
        p8("QBT1P8_64", PS2TexDecomp_QBT1P8_64, 2),
        p8("QBT2P8_512", PS2TexDecomp_QBT2P8_512, 8),
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Gif_Reset();
        const Gs_tStats before = Gs_GetStats();
        std::vector<Gs_tQword> q(c.nQw);
        for (uint32_t i = 0; i < c.nQw; ++i)
            q[i] = {c.pkt[2 * i], c.pkt[2 * i + 1]};
        Gif_Transfer(GIF_PATH2, q.data(), q.size());
        EXPECT_TRUE(Gif_IsIdle(GIF_PATH2));
        EXPECT_EQ(Gs_GetStats().nErrors, before.nErrors);
        EXPECT_EQ(Gs_GetStats().nPrimitives - before.nPrimitives, c.nSprites);
        EXPECT_GT(Gs_GetStats().nPixels, before.nPixels);
    }
}

// Every template's length against the console's storage figure (header and index lists: 80
// bytes plain, 16 bytes P8; then the packet). Ours are the packets the building blocks give,
// step by step; seven figures do not hold them (QBT1 128 needs 53 quadwords by its steps, the
// figure leaves room for 52) and two leave room to spare, so those rows differ (see the note in
// TexDecomp.cpp). Every template but QBT2A fits a batch slot; the QBT2A ones do not, as on the
// console, where they passed its 66-quadword slot.
TEST_F(TexDecomp, TemplateStorageSizes)
{
    struct
    {
        const char* pszName;
        uint32_t nQuadWords, nHeader, nStorage, nOurs;
        bool bQbt2a;
    } const aCases[] = {
        {"QBT1_128", PS2TexDecomp_QBT1_128.NumQuadWords, 80, 912, 53, false},
        {"QBT1_256", PS2TexDecomp_QBT1_256.NumQuadWords, 80, 1120, 69, false},
        {"QBT2_64", PS2TexDecomp_QBT2_64.NumQuadWords, 80, 752, 41, false},
        {"QBT2_128", PS2TexDecomp_QBT2_128.NumQuadWords, 80, 880, 51, false},
        {"QBT2_256", PS2TexDecomp_QBT2_256.NumQuadWords, 80, 1088, 67, false},
        {"QBT2A_64", PS2TexDecomp_QBT2A_64.NumQuadWords, 80, 1376, 79, true},
        {"QBT2A_128", PS2TexDecomp_QBT2A_128.NumQuadWords, 80, 2400, 146, true},
        {"QBT2A_256", PS2TexDecomp_QBT2A_256.NumQuadWords, 80, 4496, 278, true},
        {"QBT1P8_64", PS2TexDecomp_QBT1P8_64.NumQuadWords, 16, 352, 21, false},
        {"QBT1P8_128", PS2TexDecomp_QBT1P8_128.NumQuadWords, 16, 352, 21, false},
        {"QBT1P8_256", PS2TexDecomp_QBT1P8_256.NumQuadWords, 16, 416, 25, false},
        {"QBT1P8_512", PS2TexDecomp_QBT1P8_512.NumQuadWords, 16, 512, 33, false},
        {"QBT2P8_64", PS2TexDecomp_QBT2P8_64.NumQuadWords, 16, 352, 21, false},
        {"QBT2P8_128", PS2TexDecomp_QBT2P8_128.NumQuadWords, 16, 352, 21, false},
        {"QBT2P8_256", PS2TexDecomp_QBT2P8_256.NumQuadWords, 16, 416, 25, false},
        {"QBT2P8_512", PS2TexDecomp_QBT2P8_512.NumQuadWords, 16, 512, 33, false},
    };
    int nDiffer = 0;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.nQuadWords, c.nOurs);
        nDiffer += c.nHeader + 16 * c.nQuadWords != c.nStorage ? 1 : 0;
        // The console's QBT2A packets passed its 66-quadword slot too.
        EXPECT_EQ((c.nStorage - c.nHeader) / 16 > 66, c.bQbt2a);
        EXPECT_EQ(c.nQuadWords > uint32_t(PS2TEXUPLOAD_GIF_QWORDS), c.bQbt2a);
    }
    EXPECT_EQ(nDiffer, 10);
}

// The decode and restore packets go only into an open packet with room for them.
TEST_F(TexDecomp, AppendsOnlyToAnOpenPacketWithRoom)
{
    RwTexture* t = Make(MKTEX_QBT2, 64);
    ASSERT_NE(t, nullptr);
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
    const uint32_t n = PS2TexDecomp_QBT2_64.NumQuadWords;
    PS2TexDecomp_UploadDecodePackets_NoOpen(t, 0);  // nothing open: refused
    PS2TexDecomp_SetRenderState(ext);
    EXPECT_EQ(_rwDMAPktPtr, nullptr);
    ASSERT_NE(_rwDMAOpenVIFPkt(DMA_PKT_GIF, n - 1), 0);
    Gs_tQword* start = _rwDMAPktPtr;
    PS2TexDecomp_UploadDecodePackets_NoOpen(t, 0);
    EXPECT_EQ(_rwDMAPktPtr, start);
    _rwDMAClosePkt();
    ASSERT_NE(_rwDMAOpenVIFPkt(DMA_PKT_GIF, n + PS2TEXDECOMP_RENDERSTATE_QWORDS), 0);
    start = _rwDMAPktPtr;
    PS2TexDecomp_UploadDecodePackets_NoOpen(t, 0);
    PS2TexDecomp_SetRenderState(ext);
    EXPECT_EQ(_rwDMAPktPtr - start, static_cast<ptrdiff_t>(n + PS2TEXDECOMP_RENDERSTATE_QWORDS));
    PS2TexDecomp_SetRenderState(ext);  // full
    EXPECT_EQ(_rwDMAPktPtr - start, static_cast<ptrdiff_t>(n + PS2TEXDECOMP_RENDERSTATE_QWORDS));
    _rwDMAClosePkt();
    RwTextureDestroy(t);
}
