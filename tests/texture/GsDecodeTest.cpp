// Compressed textures decoded on the synthesizer: encode a generated picture, build it, make
// it resident through a batch, send its decode record down the DMA chain as the program does,
// and read the decoded levels back through their mip TEX0 values. Level 0 must equal the CPU
// reference decoder; level 1 must be the 2 x 2 average of level 0 (plain schemes) or the same
// indexes through the second palette (8-bit palette schemes); level 2, a plain raster of the
// kit's, must show the BTC image's colour indexes through its palette.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "src/texture/Btc.h"
#include "src/texture/MipmapTex0.h"
#include "src/texture/TexDecomp.h"
#include "src/texture/TexUpload.h"
#include "tests/texture/TexTestUtil.h"
#include "tools/mkdisc/textures/BtcEncode.h"

using namespace Tex0;

namespace
{

class GsDecode : public TextureFixture
{
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        ASSERT_EQ(PS2TexDecomp_Init(), 1);
    }
    void TearDown() override
    {
        PS2TexUpload_EndBatchUpload();
        TextureFixture::TearDown();
    }
};

// Chains the record's two reference tags into the kit's DMA chain, as a pipeline does.
void SendDecodeRecord(const TEX_DECOMP_PKT& p)
{
    ASSERT_NE(_rwDMAOpenVIFPkt(0, 2), 0);
    std::memcpy(_rwDMAPktPtr, p.DmaPkt, 32);
    _rwDMAPktPtr += 2;
    _rwDMAClosePkt();
}

// Decodes one texture as the atomic pipeline does: its rasters resident through the compressed
// upload, then the decode and restore packets appended to an open GIF packet.
void DecodeOne(RwTexture* t)
{
    PS2TexUpload_UploadTextureCompressed(t);
    ASSERT_NE(_rwDMAOpenVIFPkt(DMA_PKT_GIF,
                               PS2TEXDECOMP_MAX_PKT_WORDS / 2 + PS2TEXDECOMP_RENDERSTATE_QWORDS),
              0);
    PS2TexDecomp_UploadDecodePackets_NoOpen(t, 0);
    PS2TexDecomp_SetRenderState(ZUDTextureGetExtension(t));
    _rwDMAClosePkt();
}

// Draws the texture level that tex0 names 1:1 (nearest, decal) into a 32-bit buffer at page 0
// and reads it back as r | g << 8 | b << 16 | a << 24.
std::vector<uint32_t> ReadLevel(uint64_t tex0, int w, int h, uint64_t texa)
{
    const uint32_t fbw = static_cast<uint32_t>(std::max(1, w / 64));
    Gs_WriteReg(GS_FRAME_1, uint64_t{fbw} << 16);
    Gs_WriteReg(GS_ZBUF_1, uint64_t{1} << 32);
    Gs_WriteReg(GS_TEST_1, 0x30000);
    Gs_WriteReg(GS_XYOFFSET_1, 0);
    Gs_WriteReg(GS_SCISSOR_1, uint64_t(w - 1) << 16 | uint64_t(h - 1) << 48);
    Gs_WriteReg(GS_TEX1_1, 0);
    Gs_WriteReg(GS_CLAMP_1, 0);
    Gs_WriteReg(GS_TEXA, texa);
    Gs_WriteReg(GS_DTHE, 0);
    Gs_WriteReg(GS_TEXFLUSH, 0);
    Gs_WriteReg(GS_TEX0_1, Set(Set(tex0, TFX, 2, 1), TCC, 1, 1));
    Gs_WriteReg(GS_PRIM, 0x116);
    Gs_WriteReg(GS_UV, 0);
    Gs_WriteReg(GS_XYZ2, 0);
    Gs_WriteReg(GS_UV, uint64_t(w * 16) | uint64_t(h * 16) << 16);
    Gs_WriteReg(GS_XYZ2, uint64_t(w * 16) | uint64_t(h * 16) << 16);
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] = Gs_ReadPixel(0, fbw * 64, GS_PSMCT32, x, y);
    return out;
}

int Channel(uint32_t c, int k)
{
    return static_cast<int>((c >> (8 * k)) & 0xFF);
}

// PSNR of the colour channels over the texels the original shows (alpha above half), against
// the original picture at 8 bits a channel.
double Psnr(const MkTex_tImage& img, const std::vector<uint32_t>& got)
{
    double se = 0;
    int n = 0;
    for (size_t i = 0; i < got.size(); ++i)
    {
        if ((img.aRgba[i] >> 24) < 128)
            continue;
        for (int k = 0; k < 3; ++k)
        {
            const double d = Channel(img.aRgba[i], k) - Channel(got[i], k);
            se += d * d;
        }
        n += 3;
    }
    return n == 0 || se == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 * n / se);
}

}  // namespace

// Every scheme and width that has a decode template. Level 0 agrees exactly with the CPU
// reference (both use the synthesizer's blend arithmetic and storage precision). Level 1 is
// built by bilinear sampling of level 0: each channel may differ from the exact 2 x 2 average
// by one step of the stored format (8 at 5 bits a channel, 1 at 8 bits), since the
// synthesizer's bilinear filter and the frame write both round down. The minimum PSNR of level
// 0 against the original picture is the scheme's expected quality with a margin.
TEST_F(GsDecode, LevelsMatchTheReferenceDecoder)
{
    struct Case
    {
        MkTex_eScheme scheme;
        int size;
        double minPsnr;
    };
    const Case cases[] = {
        {MKTEX_QBT1, 128, 28},   {MKTEX_QBT1, 256, 28},   {MKTEX_QBT2, 64, 29},
        {MKTEX_QBT2, 128, 29},   {MKTEX_QBT2, 256, 29},   {MKTEX_QBT2A, 64, 26},
        {MKTEX_QBT2A, 128, 25},  {MKTEX_QBT2A, 256, 26},  {MKTEX_QBT1P8, 64, 25},
        {MKTEX_QBT1P8, 128, 26}, {MKTEX_QBT1P8, 256, 26}, {MKTEX_QBT1P8, 512, 24},
        {MKTEX_QBT2P8, 64, 24},  {MKTEX_QBT2P8, 128, 24}, {MKTEX_QBT2P8, 256, 23},
        {MKTEX_QBT2P8, 512, 23},
    };
    const char* names[] = {"QBT1", "QBT2", "QBT2A", "QBT1P8", "QBT2P8"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << names[c.scheme] << " " << c.size);
        const MkTex_tImage img = MkTex_TestImage(c.size, 3, c.scheme == MKTEX_QBT2A);
        MkTex_tOptions opt;
        opt.eScheme = c.scheme;
        opt.bSeparateLowPalette = c.size == 128;  // both colour-raster forms
        std::vector<uint8_t> btc;
        ASSERT_TRUE(MkTex_EncodeBtc(img, opt, &btc));
        RwTexture* t = ZUDTexture_CreateTexture("t", btc.data(), btc.size());
        ASSERT_NE(t, nullptr);
        const _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
        const bool p8 = (ext->flags & ZUDTEX_P8) != 0;
        ASSERT_EQ(p8, c.scheme == MKTEX_QBT1P8 || c.scheme == MKTEX_QBT2P8);

        // The atomic pipeline's path: the rasters resident, the decode and restore packets in
        // the open packet.
        const uint64_t errors = Gs_GetStats().nErrors;
        DecodeOne(t);
        EXPECT_EQ(Gs_GetStats().nErrors, errors);
        uint64_t aSet[2 + PS2_MIPTEX0_COUNT] = {};
        PS2MipmapTex0_SetCompressed(t, 1, aSet + 2, -1);

        const int W = c.size;
        std::vector<uint32_t> ref(static_cast<size_t>(W) * W);
        ASSERT_TRUE(ZUDTexture_DecodeReference(t, ref.data()));
        const uint64_t* set = aSet + 2;
        // A texture with inverted alpha bits reads bit 0 as opaque (as the restore packet sets).
        const uint64_t texa = (ext->flags & ZUDTEX_ALPHA) ? 0x80 : uint64_t{0x80} << 32;
        const std::vector<uint32_t> level0 = ReadLevel(set[9], W, W, texa);
        int bad = 0;
        for (size_t i = 0; i < level0.size() && bad < 5; ++i)
            if (level0[i] != ref[i])
            {
                ++bad;
                ADD_FAILURE() << "level 0 texel (" << i % W << ", " << i / W << "): " << std::hex
                              << level0[i] << " expected " << ref[i];
            }
        const double psnr = Psnr(img, level0);
        RecordProperty(std::string(names[c.scheme]) + "_" + std::to_string(W) + "_psnr",
                       std::to_string(psnr));
        EXPECT_GE(psnr, c.minPsnr);
        std::printf("%s %d: PSNR %.2f dB (CPU reference %.2f dB)\n", names[c.scheme], W, psnr,
                    Psnr(img, ref));

        if (p8)
        {
            // Level 1: the same indexes through the second palette of each palette-raster row.
            ASSERT_TRUE(ZUDTexture_DecodeReference(t, ref.data(), 1));
            const std::vector<uint32_t> level1 = ReadLevel(set[8], W, W, texa);
            bad = 0;
            for (size_t i = 0; i < level1.size() && bad < 5; ++i)
                if (level1[i] != ref[i])
                {
                    ++bad;
                    ADD_FAILURE() << "level 1 texel (" << i % W << ", " << i / W
                                  << "): " << std::hex << level1[i] << " expected " << ref[i];
                }
        }
        else
        {
            const bool wide = Get(set[8], PSM, 6) == PSMCT32;
            const int step = wide ? 1 : 8;
            const std::vector<uint32_t> level1 = ReadLevel(set[8], W / 2, W / 2, texa);
            bad = 0;
            for (int y = 0; y < W / 2 && bad < 5; ++y)
                for (int x = 0; x < W / 2 && bad < 5; ++x)
                    for (int k = 0; k < 3; ++k)
                    {
                        int sum = 0;
                        for (int j = 0; j < 4; ++j)
                            sum += Channel(
                                level0[static_cast<size_t>(2 * y + j / 2) * W + 2 * x + j % 2], k);
                        const int got = Channel(level1[static_cast<size_t>(y) * (W / 2) + x], k);
                        if (std::abs(got - sum / 4) > step)
                        {
                            ++bad;
                            ADD_FAILURE() << "level 1 texel (" << x << ", " << y << ") channel "
                                          << k << ": " << got << " expected " << sum / 4;
                        }
                    }
        }
        // Level 2 is a raster of the kit's (the level-0 colour image through palette 2): its
        // 8-bit indexes must reach the palette's logical entries through the kit's CLUT.
        if (c.scheme != MKTEX_QBT2A)
        {
            BTC_tView v;
            ASSERT_TRUE(BTC_Open(btc.data(), btc.size(), &v));
            const uint8_t* idx = BTC_GetColorImage(v, 0);
            const uint8_t* pal = BTC_GetPaletteEntries(v, 2);
            ASSERT_TRUE(idx != nullptr && pal != nullptr);
            const std::vector<uint32_t> level2 = ReadLevel(set[7], W / 4, W / 4, texa);
            bad = 0;
            for (size_t i = 0; i < level2.size() && bad < 5; ++i)
            {
                const uint32_t e = pal[2 * idx[i]] | pal[2 * idx[i] + 1] << 8;  // 5-6-5
                const uint32_t want =
                    ((e >> 11) & 31) << 3 | ((e >> 6) & 31) << 11 | (e & 31) << 19 | 0x80u << 24;
                if (level2[i] != want)
                {
                    ++bad;
                    ADD_FAILURE() << "level 2 texel " << i << ": " << std::hex << level2[i]
                                  << " expected " << want;
                }
            }
        }
        RwTextureDestroy(t);
    }
}

// The title screen's badge decoded one texture at a time (the atomic pipeline) and through a
// batch's decode record gives the same level 0.
TEST_F(GsDecode, SingleAndBatchedDecodesAgree)
{
    // The sample disc's badge ("titlelogo.btc" carries these BTC bytes in a DDS wrapper).
    MkTex_tOptions opt;
    opt.eScheme = MKTEX_QBT2;
    std::vector<uint8_t> btc;
    ASSERT_TRUE(MkTex_EncodeBtc(MkTex_TitleLogo(MKTEX_TITLE_LOGO_SIZE), opt, &btc));
    RwTexture* t = ZUDTexture_CreateTexture("titlelogo", btc.data(), btc.size());
    ASSERT_NE(t, nullptr);
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
    const int W = static_cast<int>(ext->width), H = static_cast<int>(ext->height);
    const uint64_t texa = (ext->flags & ZUDTEX_ALPHA) ? 0x80 : uint64_t{0x80} << 32;
    DecodeOne(t);
    uint64_t aSet[PS2_MIPTEX0_COUNT];
    PS2MipmapTex0_SetCompressed(t, 1, aSet, -1);
    const std::vector<uint32_t> single = ReadLevel(aSet[9], W, H, texa);

    // Something else in the work buffer first, so a decode that did not run shows.
    Gs_WriteReg(GS_FRAME_1, (_PS2TexDecomp_BufferStart / 2048) | uint64_t(W / 64) << 16);
    Gs_WriteReg(GS_SCISSOR_1, uint64_t(W - 1) << 16 | uint64_t(H - 1) << 48);
    Gs_WriteReg(GS_XYOFFSET_1, 0);
    Gs_WriteReg(GS_PRIM, 6);
    Gs_WriteReg(GS_RGBAQ, 0x80112233);
    Gs_WriteReg(GS_XYZ2, 0);
    Gs_WriteReg(GS_XYZ2, uint64_t(W * 16) | uint64_t(H * 16) << 16);

    PS2TexUpload_BeginBatchUpload();
    ASSERT_EQ(PS2TexUpload_AddTexToBatch(t, 0), 1);
    PS2TexUpload_UploadBatch();
    ASSERT_NE(ext->pDecompPacket, nullptr);
    ASSERT_GT(ext->pDecompPacket->NumQuadWords, 0);
    SendDecodeRecord(*ext->pDecompPacket);
    const std::vector<uint32_t> batched = ReadLevel(ext->pMipmapTex0[1][2 + 9], W, H, texa);
    EXPECT_EQ(ext->pMipmapTex0[1][2 + 9], aSet[9]);
    EXPECT_TRUE(single == batched);
    PS2TexUpload_EndBatchUpload();
    RwTextureDestroy(t);
}

// A texture decoded again from rasters nothing has written, under the same drawing state, gets
// its earlier result put back without drawing: the same levels and the same drawing state after
// it, even when something else was drawn into the work buffer in between. A changed raster or a
// changed register the decode reads makes it draw again.
TEST_F(GsDecode, DecodesAgainArePutBackOrDrawnAsTheirInputsSay)
{
    PS2TexDecomp_ForgetDecodes();
    RwTexture* aTex[2] = {};
    const MkTex_eScheme schemes[2] = {MKTEX_QBT2, MKTEX_QBT1P8};
    for (int i = 0; i < 2; ++i)
    {
        MkTex_tOptions opt;
        opt.eScheme = schemes[i];
        std::vector<uint8_t> btc;
        ASSERT_TRUE(MkTex_EncodeBtc(MkTex_TestImage(128, 3 + i, false), opt, &btc));
        aTex[i] = ZUDTexture_CreateTexture("t", btc.data(), btc.size());
        ASSERT_NE(aTex[i], nullptr);
        PS2TexUpload_UploadTextureCompressed(aTex[i]);
    }
    // The registers a decode reads, as the pipeline leaves them.
    const auto ambient = [](uint64_t clamp)
    {
        Gs_WriteReg(GS_CLAMP_1, clamp);
        Gs_WriteReg(GS_TEXA, 0x80);
    };
    // Decodes and answers the primitives drawn; the levels and the state after it go to *pOut.
    struct Result
    {
        std::vector<uint32_t> level0, level1;
        std::vector<uint8_t> state;
    };
    const auto decode = [&](RwTexture* t, Result* pOut)
    {
        const uint64_t before = Gs_GetStats().nPrimitives;
        PS2TexDecomp_Decode(t);
        const uint64_t drawn = Gs_GetStats().nPrimitives - before;
        pOut->state.resize(Gs_DrawStateBytes());
        Gs_SaveDrawState(pOut->state.data());
        uint64_t aSet[PS2_MIPTEX0_COUNT];
        PS2MipmapTex0_SetCompressed(t, 1, aSet, -1);
        const bool p8 = (ZUDTextureGetExtension(t)->flags & ZUDTEX_P8) != 0;
        pOut->level0 = ReadLevel(aSet[9], 128, 128, 0x80);
        pOut->level1 = ReadLevel(aSet[8], p8 ? 128 : 64, p8 ? 128 : 64, 0x80);
        return drawn;
    };
    const auto scribble = []
    {
        // As the night's occlusion squares do: a surface over the work buffer.
        Gs_WriteReg(GS_FRAME_1, (_PS2TexDecomp_BufferStart / 2048) | uint64_t{4} << 16);
        Gs_WriteReg(GS_SCISSOR_1, uint64_t{255} << 16 | uint64_t{255} << 48);
        Gs_WriteReg(GS_XYOFFSET_1, 0);
        Gs_WriteReg(GS_PRIM, 6);
        Gs_WriteReg(GS_RGBAQ, 0x80112233);
        Gs_WriteReg(GS_XYZ2, 0);
        Gs_WriteReg(GS_XYZ2, uint64_t{256 * 16} | uint64_t{256 * 16} << 16);
    };
    Result drawn[2], again;
    for (int i = 0; i < 2; ++i)
    {
        ambient(0);
        EXPECT_GT(decode(aTex[i], &drawn[i]), 0u) << "first decode of texture " << i;
    }
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(testing::Message() << "round " << round << " texture " << i);
            if (round == 1)
            {
                // The vertex colour is none of the decode's: it keeps what was last written.
                const uint64_t rgbaq = Gs_ReadReg(GS_RGBAQ);
                scribble();
                Gs_WriteReg(GS_RGBAQ, rgbaq);
            }
            ambient(0);
            EXPECT_EQ(decode(aTex[i], &again), 0u);
            EXPECT_TRUE(again.level0 == drawn[i].level0);
            EXPECT_TRUE(again.level1 == drawn[i].level1);
            EXPECT_TRUE(again.state == drawn[i].state);
        }

    // The buffer still holding the last result is left as it is; written over, it gets it back.
    for (int k = 0; k < 2; ++k)
    {
        if (k == 1)
            scribble();
        ambient(0);
        EXPECT_EQ(decode(aTex[1], &again), 0u);
        EXPECT_TRUE(again.level0 == drawn[1].level0) << "pass " << k;
    }

    // Registers a decode neither writes nor reads keep their present values, as they would had
    // it been drawn.
    Gs_WriteReg(GS_FRAME_2, 0x1234);
    Gs_WriteReg(GS_RGBAQ, 0x80445566);
    ambient(0);
    EXPECT_EQ(decode(aTex[0], &again), 0u);
    EXPECT_EQ(Gs_ReadReg(GS_FRAME_2), 0x1234u);
    EXPECT_EQ(Gs_ReadReg(GS_RGBAQ), 0x80445566u);

    // What makes it draw again: a register it reads, a raster it reads rewritten.
    ambient(1 | 1 << 2);
    EXPECT_GT(decode(aTex[0], &again), 0u);
    ambient(0);
    EXPECT_EQ(decode(aTex[0], &again), 0u);
    EXPECT_TRUE(again.level0 == drawn[0].level0);
    const RwRaster* detail = ZUDTextureGetExtension(aTex[0])->pDetailRaster;
    const uint32_t word = static_cast<uint32_t>(Get(RasterTex0(detail), TBP0, 14)) * 64;
    Gs_TouchMemory(word, 1);
    EXPECT_GT(decode(aTex[0], &again), 0u);
    EXPECT_TRUE(again.level0 == drawn[0].level0);
    for (RwTexture* t : aTex)
        RwTextureDestroy(t);
}
