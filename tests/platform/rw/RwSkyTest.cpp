// The console driver: memory plan and display, render states as synthesizer registers, camera
// clears, immediate-mode drawing, the texture cache and showing a frame.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/gs/GsShow.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"

namespace
{

void StartEngine(RwInt32 videoMode, bool bDeepZ)
{
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
    Gs_Reset();
    Dma_Reset();
    ASSERT_TRUE(RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 0));
    ASSERT_TRUE(RwEngineOpen(nullptr));
    ASSERT_TRUE(RwEngineSetVideoMode(videoMode));
    ASSERT_TRUE(RpSkySelectDeepZBuffer(bDeepZ));
    ASSERT_TRUE(RwEngineStart());
}

uint32_t Pixel(int x, int y)
{
    return Gs_ReadPixel(0, 640, GS_PSMCT32, x, y) | 0xFF000000u;
}

class RwSky : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartEngine(0, true);  // 640 x 448, 32-bit colour, 32-bit Z
        raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
        zRaster = RwRasterCreate(640, 448, 0, rwRASTERTYPEZBUFFER);
        camera = RwCameraCreate();
        ASSERT_TRUE(raster && zRaster && camera);
        RwCameraSetRaster(camera, raster);
        RwCameraSetZRaster(camera, zRaster);
    }
    void TearDown() override
    {
        RwCameraDestroy(camera);
        RwRasterDestroy(zRaster);
        RwRasterDestroy(raster);
        EXPECT_EQ(Gs_GetStats().nErrors, 0u);
        EXPECT_TRUE(RwEngineStop());
        EXPECT_TRUE(RwEngineClose());
        EXPECT_TRUE(RwEngineTerm());
    }
    // A screen rectangle as a fan of four vertices of one colour (0xAARRGGBB) and texture corners.
    static std::vector<RwIm2DVertex> Quad(float x0, float y0, float x1, float y1, RwUInt32 colour)
    {
        return {{x0, y0, 0.5f, 1, colour, 0, 0},
                {x1, y0, 0.5f, 1, colour, 1, 0},
                {x1, y1, 0.5f, 1, colour, 1, 1},
                {x0, y1, 0.5f, 1, colour, 0, 1}};
    }
    RwRaster* raster = nullptr;
    RwRaster* zRaster = nullptr;
    RwCamera* camera = nullptr;
};

TEST(RwSkyStart, MemoryPlanAndDisplayFollowTheVideoModeAndZDepth)
{
    const struct
    {
        RwInt32 mode;
        bool bDeep;
        RwInt32 renderHeight;  // anti-aliasing mode 0's buffer, 0 for none
        RwUInt32 framePsm, zPage, zPsm, zPages;
    } cases[] = {
        {0, true, 0, GS_PSMCT32, 140, GS_PSMZ32, 140},
        {rwVIDEOMODE_GAME, true, 0, GS_PSMCT16, 70, GS_PSMZ32, 140},
        {1, false, 0, GS_PSMCT16, 70, GS_PSMZ16, 70},
        // 480 rows fill 8 rows of 64-row pages (15 rows of 32 for 32-bit Z), more than the bytes say.
        {9, false, 480, GS_PSMCT16, 80, GS_PSMZ16, 80},
        {9, true, 480, GS_PSMCT16, 80, GS_PSMZ32, 150},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        skyFSAA0RenderHeight = 0;
        if (c.renderHeight > 0)
        {
            ASSERT_TRUE(RpSkyFSAA0ModeSetBufferSize(640, 448, 640, c.renderHeight));
        }
        StartEngine(c.mode, c.bDeep);
        EXPECT_EQ(skyDisplayBuffer.frameBasePage, 0u);
        EXPECT_EQ(skyDisplayBuffer.framePsm, c.framePsm);
        EXPECT_EQ(skyDisplayBuffer.zBasePage, c.zPage);
        EXPECT_EQ(skyDisplayBuffer.zPsm, c.zPsm);
        EXPECT_EQ(RpSkyTexCacheStartBlock(), (c.zPage + c.zPages) * 32);
        const Gs_tDisplay& d = Gs_GetDisplay();
        EXPECT_EQ(d.fbp, 0u);
        EXPECT_EQ(d.psm, c.framePsm);
        EXPECT_EQ(d.width, 640);
        EXPECT_EQ(d.height, 448);
        EXPECT_EQ(Gs_ReadReg(GS_FRAME_1), skyFrame_1);
        EXPECT_EQ(Gs_ReadReg(GS_ZBUF_1), skyZbuf_1);
        EXPECT_EQ(Gs_ReadReg(GS_XYOFFSET_1), skyXyoffset_1);
        const uint64_t yOffset = 2048 - (c.renderHeight > 0 ? c.renderHeight : 448) / 2;
        EXPECT_EQ(skyXyoffset_1, (uint64_t{1728 * 16}) | (yOffset * 16 << 32));
    }
    skyFSAA0RenderHeight = 0;
    EXPECT_TRUE(RwEngineStop());
    EXPECT_TRUE(RwEngineClose());
    EXPECT_TRUE(RwEngineTerm());
}

TEST(RwSkyStart, DitheringSpreadsAFlatColourOverTheOrderedMatrixInASixteenBitFrame)
{
    StartEngine(1, false);  // 640 x 448, 16-bit colour
    RwRaster* raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
    RwRaster* zRaster = RwRasterCreate(640, 448, 0, rwRASTERTYPEZBUFFER);
    RwCamera* camera = RwCameraCreate();
    ASSERT_TRUE(raster && zRaster && camera);
    RwCameraSetRaster(camera, raster);
    RwCameraSetZRaster(camera, zRaster);
    // 130 lies between the 5-bit levels 128 and 136: the matrix's -4..3 puts some pixels of a
    // 4 x 4 cell on each side of it, where truncation alone puts all on 128.
    static constexpr int kMatrix[4][4] = {
        {-4, 2, -3, 3}, {0, -2, 1, -1}, {-3, 3, -4, 2}, {1, -1, 0, -2}};
    const RwIm2DVertex quad[4] = {{0, 0, 0.5f, 1, 0xFF828282u, 0, 0},
                                  {64, 0, 0.5f, 1, 0xFF828282u, 1, 0},
                                  {64, 64, 0.5f, 1, 0xFF828282u, 1, 1},
                                  {0, 64, 0.5f, 1, 0xFF828282u, 0, 1}};
    auto red = [](int x, int y) { return int(Gs_ReadPixel(0, 640, GS_PSMCT16, x, y) & 0x1F); };
    ASSERT_TRUE(RwCameraBeginUpdate(camera));
    ASSERT_TRUE(RpSkyRenderStateSet(rpSKYRENDERSTATEDITHER, reinterpret_cast<void*>(intptr_t{1})));
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, const_cast<RwIm2DVertex*>(quad), 4));
    int nLow = 0;
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
        {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(red(x, y), (130 + kMatrix[y & 3][x & 3]) >> 3);
            nLow += red(x, y) == 15;
        }
    EXPECT_EQ(nLow, 16) << "-3 and -4 fall under 128: four cells of every 4 x 4";
    // The same draw with the matrix cleared is flat: the bands the skies showed.
    Gs_WriteReg(GS_DIMX, 0);
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, const_cast<RwIm2DVertex*>(quad), 4));
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            EXPECT_EQ(red(x, y), 16);
    ASSERT_TRUE(RwCameraEndUpdate(camera));
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    RwCameraDestroy(camera);
    RwRasterDestroy(zRaster);
    RwRasterDestroy(raster);
    EXPECT_TRUE(RwEngineStop());
    EXPECT_TRUE(RwEngineClose());
    EXPECT_TRUE(RwEngineTerm());
}

TEST_F(RwSky, RenderStatesBecomeSynthesizerRegisters)
{
    const struct
    {
        RwRenderState state;
        intptr_t value;
        RwUInt32 reg;
        uint64_t mask, expected;
    } cases[] = {
        {rwRENDERSTATEDESTBLEND, rwBLENDONE, GS_ALPHA_1, ~uint64_t{0}, 0x48},  // (Cs - 0) As + Cd
        {rwRENDERSTATESRCBLEND, rwBLENDONE, GS_ALPHA_1, ~uint64_t{0},
         0x68 | (uint64_t{0x80} << 32)},
        {rwRENDERSTATEZTESTENABLE, 0, GS_TEST_1, uint64_t{7} << 16, uint64_t{3} << 16},  // ALWAYS
        {rwRENDERSTATEZTESTENABLE, 1, GS_TEST_1, uint64_t{7} << 16, uint64_t{5} << 16},  // GEQUAL
        {rwRENDERSTATEZWRITEENABLE, 0, GS_ZBUF_1, uint64_t{1} << 32, uint64_t{1} << 32},
        {rwRENDERSTATEZWRITEENABLE, 1, GS_ZBUF_1, uint64_t{1} << 32, 0},
        {rwRENDERSTATETEXTUREADDRESS, rwTEXTUREADDRESSCLAMP, GS_CLAMP_1, 0xF, 5},
        {rwRENDERSTATETEXTUREADDRESSV, rwTEXTUREADDRESSWRAP, GS_CLAMP_1, 0xF, 1},
    };
    ASSERT_TRUE(RwCameraBeginUpdate(camera));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        ASSERT_TRUE(RwRenderStateSet(c.state, reinterpret_cast<void*>(c.value)));
        EXPECT_EQ(Gs_ReadReg(c.reg) & c.mask, c.expected);
    }
    // The driver's own states: dither and the pixel test, read back as set.
    ASSERT_TRUE(RpSkyRenderStateSet(rpSKYRENDERSTATEDITHER, reinterpret_cast<void*>(intptr_t{1})));
    ASSERT_TRUE(
        RpSkyRenderStateSet(rpSKYRENDERSTATEATEST, reinterpret_cast<void*>(intptr_t{0x4D})));
    EXPECT_EQ(Gs_ReadReg(GS_DTHE), 1u);
    EXPECT_EQ(Gs_ReadReg(GS_TEST_1) & 0xFFFF, 0x4Du);
    intptr_t v = 0;
    ASSERT_TRUE(RpSkyRenderStateGet(rpSKYRENDERSTATEATEST, &v));
    EXPECT_EQ(v, 0x4D);
    // ALPHA_1 set as a register value until a blend state changes; a dither word is kept whole.
    ASSERT_TRUE(RpSkyRenderStateSet(
        rpSKYRENDERSTATEALPHA_1, reinterpret_cast<void*>(intptr_t{0x89 | (intptr_t{0x80} << 32)})));
    EXPECT_EQ(Gs_ReadReg(GS_ALPHA_1), 0x89u | (uint64_t{0x80} << 32));
    ASSERT_TRUE(RpSkyRenderStateGet(rpSKYRENDERSTATEALPHA_1, &v));
    EXPECT_EQ(v, 0x89 | (intptr_t{0x80} << 32));
    ASSERT_TRUE(
        RpSkyRenderStateSet(rpSKYRENDERSTATEDITHER, reinterpret_cast<void*>(intptr_t{0x55555555})));
    ASSERT_TRUE(RpSkyRenderStateGet(rpSKYRENDERSTATEDITHER, &v));
    EXPECT_EQ(v, 0x55555555);
    EXPECT_EQ(Gs_ReadReg(GS_DTHE), 1u);
    EXPECT_FALSE(RpSkyRenderStateSet(4, nullptr));
    ASSERT_TRUE(RwCameraEndUpdate(camera));
}

TEST_F(RwSky, ClearsFillTheCameraWindowAndLeaveTheContextAsItWas)
{
    RwRaster window{};
    const RwRect rect = {0, 65, 192, 336};
    ASSERT_TRUE(RwRasterSubRaster(&window, raster, &rect));
    RwCamera* shell = RwCameraCreate();
    RwCameraSetRaster(shell, &window);
    RwCameraSetZRaster(shell, zRaster);
    const RwRGBA red = {200, 0, 0, 255}, green = {0, 180, 0, 255};
    ASSERT_TRUE(RwCameraClear(camera, &red, rwCAMERACLEARIMAGE | rwCAMERACLEARZ));
    ASSERT_TRUE(RwCameraBeginUpdate(shell));
    const uint64_t frame = Gs_ReadReg(GS_FRAME_1), scissor = Gs_ReadReg(GS_SCISSOR_1);
    EXPECT_EQ(scissor, uint64_t{191} << 16 | uint64_t{65} << 32 | uint64_t{400} << 48);
    ASSERT_TRUE(RwCameraClear(shell, &green, rwCAMERACLEARIMAGE));
    EXPECT_EQ(Gs_ReadReg(GS_FRAME_1), frame);
    EXPECT_EQ(Gs_ReadReg(GS_SCISSOR_1), scissor);
    EXPECT_EQ(Gs_ReadReg(GS_XYOFFSET_1), skyXyoffset_1);
    ASSERT_TRUE(RwCameraEndUpdate(shell));
    EXPECT_EQ(Pixel(10, 10), 0xFF0000C8u);
    EXPECT_EQ(Pixel(10, 100), 0xFF00B400u);
    EXPECT_EQ(Pixel(191, 400), 0xFF00B400u);
    EXPECT_EQ(Pixel(192, 100), 0xFF0000C8u);
    EXPECT_EQ(Pixel(10, 401), 0xFF0000C8u);
    RwCameraDestroy(shell);
}

TEST_F(RwSky, Immediate2DDrawsWithTheCurrentStatesAndTexture)
{
    const RwRGBA black = {0, 0, 0, 255};
    RwCameraClear(camera, &black, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    ASSERT_TRUE(RwCameraBeginUpdate(camera));
    RwRenderStateSet(rwRENDERSTATEVERTEXALPHAENABLE, reinterpret_cast<void*>(intptr_t{1}));
    auto opaque = Quad(10, 10, 30, 30, 0xFF0000FFu);
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, opaque.data(), 4));
    // Half-transparent white over the right half of it blends (alpha 128 of 255 is 64 of 128).
    auto half = Quad(20, 10, 40, 30, 0x80FFFFFFu);
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, half.data(), 4));
    // Lines are not drawn.
    auto line = Quad(50, 50, 60, 60, 0xFFFFFFFFu);
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPELINELIST, line.data(), 2));
    EXPECT_EQ(Pixel(15, 20), 0xFFFF0000u);
    EXPECT_EQ(Pixel(25, 20), 0xFFFF7F7Fu);
    EXPECT_EQ(Pixel(35, 20), 0xFF7F7F7Fu);
    EXPECT_EQ(Pixel(55, 50), 0xFF000000u);
    EXPECT_EQ(Pixel(9, 9), 0xFF000000u);

    // A textured quad: a 2 x 2 raster (alpha 128 is opaque), white vertices, nearest filter.
    RwRaster* tex = RwRasterCreate(2, 2, 0, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
    const RwUInt32 texels[4] = {0x8000FF00u, 0x800000FFu, 0x80FF0000u, 0x8000FFFFu};
    std::memcpy(RwRasterLock(tex, 0, rwRASTERLOCKWRITE), texels, sizeof(texels));
    RwRasterUnlock(tex);
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, tex);
    RwRenderStateSet(rwRENDERSTATETEXTUREFILTER,
                     reinterpret_cast<void*>(intptr_t{rwFILTERNEAREST}));
    auto textured = Quad(100, 100, 140, 140, 0xFFFFFFFFu);
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, textured.data(), 4));
    EXPECT_EQ(Pixel(105, 105), 0xFF00FF00u);
    EXPECT_EQ(Pixel(135, 105), 0xFF0000FFu);
    EXPECT_EQ(Pixel(105, 135), 0xFFFF0000u);
    // New pixels written through a lock reach the synthesizer at the next draw.
    const RwUInt32 grey[4] = {0x80404040u, 0x80404040u, 0x80404040u, 0x80404040u};
    std::memcpy(RwRasterLock(tex, 0, rwRASTERLOCKWRITE), grey, sizeof(grey));
    RwRasterUnlock(tex);
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, textured.data(), 4));
    EXPECT_EQ(Pixel(105, 105), 0xFF404040u);
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, nullptr);
    RwRasterDestroy(tex);
    ASSERT_TRUE(RwCameraEndUpdate(camera));
}

TEST_F(RwSky, PalettedTexturesDrawTheirLogicalPaletteEntries)
{
    // 16-bit palettes are stored as PSMCT16S, the arrangement the texture decoder reads.
    const RwInt32 formats[] = {
        rwRASTERFORMATPAL8 | rwRASTERFORMAT8888, rwRASTERFORMATPAL4 | rwRASTERFORMAT8888,
        rwRASTERFORMATPAL8 | rwRASTERFORMAT1555, rwRASTERFORMATPAL4 | rwRASTERFORMAT1555};
    for (RwInt32 format : formats)
    {
        SCOPED_TRACE(format);
        RwRaster* tex = RwRasterCreate(4, 4, 0, rwRASTERTYPETEXTURE | format);
        ASSERT_NE(tex, nullptr);
        RwUInt8* p = RwRasterLock(tex, 0, rwRASTERLOCKWRITE);
        // Index 9: inside the entries the synthesizer's 8-bit CLUT keeps swapped.
        std::memset(p, (format & rwRASTERFORMATPAL4) ? 0x99 : 9, size_t(tex->stride) * 4);
        RwRasterUnlock(tex);
        const bool b16 = RwRasterGetPaletteEntrySize(tex) == 2;
        RwUInt8* pal = RwRasterLockPalette(tex, rwRASTERLOCKWRITE);
        for (int i = 0; i < RwRasterGetPaletteEntries(tex); ++i)
        {
            // Entry 9 is (0x50, 0xA0, 0x30) opaque, the others dark.
            const RwUInt32 v =
                b16 ? (i == 9 ? 0x8000u | (0x50 >> 3) | ((0xA0 >> 3) << 5) | ((0x30 >> 3) << 10)
                              : 0x8000u)
                    : (i == 9 ? 0x8030A050u : 0x80000000u | RwUInt32(i));
            std::memcpy(pal + i * (b16 ? 2 : 4), &v, b16 ? 2 : 4);
        }
        RwRasterUnlockPalette(tex);
        ASSERT_TRUE(RwCameraBeginUpdate(camera));
        RwRenderStateSet(rwRENDERSTATETEXTURERASTER, tex);
        auto quad = Quad(200, 200, 216, 216, 0xFFFFFFFFu);
        ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, quad.data(), 4));
        EXPECT_EQ(Pixel(208, 208), 0xFF30A050u);
        EXPECT_EQ((Gs_ReadReg(GS_TEX0_1) >> 51) & 0xF,
                  b16 ? RwUInt64{GS_PSMCT16S} : RwUInt64{GS_PSMCT32});
        RwRenderStateSet(rwRENDERSTATETEXTURERASTER, nullptr);
        ASSERT_TRUE(RwCameraEndUpdate(camera));
        RwRasterDestroy(tex);
    }
}

TEST_F(RwSky, SixteenBitTexturesAreStoredAsPsmct16s)
{
    // A 1555 texture wider and taller than one 16-bit block, each texel its own colour.
    constexpr int N = 32;
    RwRaster* tex = RwRasterCreate(N, N, 0, rwRASTERTYPETEXTURE | rwRASTERFORMAT1555);
    ASSERT_NE(tex, nullptr);
    auto texel = [](int x, int y) {
        return RwUInt16(0x8000u | RwUInt32(x) | (RwUInt32(y) << 5) |
                        (RwUInt32((x + y) & 31) << 10));
    };
    RwUInt8* p = RwRasterLock(tex, 0, rwRASTERLOCKWRITE);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
        {
            const RwUInt16 v = texel(x, y);
            std::memcpy(p + y * tex->stride + x * 2, &v, 2);
        }
    RwRasterUnlock(tex);
    ASSERT_TRUE(RwCameraBeginUpdate(camera));
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, tex);
    RwRenderStateSet(rwRENDERSTATETEXTUREFILTER,
                     reinterpret_cast<void*>(intptr_t{rwFILTERNEAREST}));
    auto quad = Quad(300, 100, 300 + N, 100 + N, 0xFFFFFFFFu);
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, quad.data(), 4));
    const RwUInt64 tex0 = Gs_ReadReg(GS_TEX0_1);
    EXPECT_EQ((tex0 >> 20) & 0x3F, RwUInt64{GS_PSMCT16S});
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
        {
            EXPECT_EQ(Gs_ReadPixel(RwUInt32(tex0 & 0x3FFF), 64, GS_PSMCT16S, x, y), texel(x, y));
            const RwUInt32 v = texel(x, y);
            const RwUInt32 want =
                0xFF000000u | ((v & 31) << 3) | (((v >> 5) & 31) << 11) | (((v >> 10) & 31) << 19);
            ASSERT_EQ(Pixel(300 + x, 100 + y), want) << x << ", " << y;
        }
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, nullptr);
    ASSERT_TRUE(RwCameraEndUpdate(camera));
    RwRasterDestroy(tex);
}

// The game flushes the cache several times a frame and uses the same textures again: a flushed
// raster keeps its place until other rasters need it, and one used again is uploaded again only
// when its memory or its pixels changed since.
TEST_F(RwSky, FlushedRastersUsedAgainKeepTheirPlaceUnlessTheirMemoryOrPixelsChanged)
{
    auto make = [](RwUInt32 colour)
    {
        RwRaster* r = RwRasterCreate(16, 16, 0, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
        RwUInt8* p = RwRasterLock(r, 0, rwRASTERLOCKWRITE);
        for (int i = 0; i < 16 * 16; ++i)
            std::memcpy(p + i * 4, &colour, 4);
        RwRasterUnlock(r);
        return r;
    };
    RwRaster* a = make(0x80102030u);
    RwRaster* b = make(0x80405060u);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(RpSkyTexCacheAccessRaster(a, 0));
    const RwUInt32 tbpA = RwUInt32(a->sky.tex0Lsb & 0x3FFF);
    EXPECT_EQ(tbpA, RpSkyTexCacheStartBlock());
    RpSkyTexCacheFlush();
    EXPECT_FALSE(RpSkyTexCacheRasterIsResident(a));
    // Another raster goes to the free room after it; the first is used where it lies, unwritten.
    ASSERT_TRUE(RpSkyTexCacheAccessRaster(b, 0));
    EXPECT_NE(RwUInt32(b->sky.tex0Lsb & 0x3FFF), tbpA);
    const uint64_t serial = Gs_WriteSerial();
    ASSERT_TRUE(RpSkyTexCacheAccessRaster(a, 0));
    EXPECT_EQ(RwUInt32(a->sky.tex0Lsb & 0x3FFF), tbpA);
    EXPECT_EQ(Gs_WriteSerial(), serial) << "nothing written";
    // Its memory written behind its back: uploaded again, the texel restored.
    RpSkyTexCacheFlush();
    Gs_WritePixel(tbpA, 64, GS_PSMCT32, 3, 3, 0xFFFFFFFFu);
    ASSERT_TRUE(RpSkyTexCacheAccessRaster(a, 0));
    const RwUInt32 tbpA2 = RwUInt32(a->sky.tex0Lsb & 0x3FFF);
    EXPECT_EQ(Gs_ReadPixel(tbpA2, 64, GS_PSMCT32, 3, 3), 0x80102030u);
    // Its pixels changed without a lock: uploaded again with the new ones.
    RpSkyTexCacheFlush();
    const RwUInt32 grey = 0x80808080u;
    std::memcpy(a->pixelBlock, &grey, 4);
    ASSERT_TRUE(RpSkyTexCacheAccessRaster(a, 0));
    EXPECT_EQ(Gs_ReadPixel(RwUInt32(a->sky.tex0Lsb & 0x3FFF), 64, GS_PSMCT32, 0, 0), grey);
    // A raster in use since the flush is never put over: many others wrap round past it.
    RpSkyTexCacheFlush();
    ASSERT_TRUE(RpSkyTexCacheAccessRaster(a, 0));
    const RwUInt32 tbpLive = RwUInt32(a->sky.tex0Lsb & 0x3FFF);
    std::vector<RwRaster*> others;
    for (int i = 0; i < 2000; ++i)
    {
        others.push_back(make(0x80000000u | RwUInt32(i)));
        ASSERT_TRUE(RpSkyTexCacheAccessRaster(others.back(), 0));
        ASSERT_NE(RwUInt32(others.back()->sky.tex0Lsb & 0x3FFF), tbpLive) << i;
        if (i % 100 == 99)
        {
            RpSkyTexCacheFlush();
            ASSERT_TRUE(RpSkyTexCacheAccessRaster(a, 0));
        }
    }
    EXPECT_EQ(Gs_ReadPixel(RwUInt32(a->sky.tex0Lsb & 0x3FFF), 64, GS_PSMCT32, 0, 0), grey);
    for (RwRaster* r : others)
        RwRasterDestroy(r);
    RwRasterDestroy(a);
    RwRasterDestroy(b);
}

std::vector<uint32_t> _presented;
int _presentW, _presentH;
void _Present(const uint32_t* pRgba, int w, int h)
{
    _presented.assign(pRgba, pRgba + size_t(w) * size_t(h));
    _presentW = w;
    _presentH = h;
}

TEST_F(RwSky, ShowingTheCameraRasterPresentsTheDisplayAndSwapsTheChain)
{
    const RwRGBA grey = {65, 65, 65, 255};
    RwCameraClear(camera, &grey, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    Gs_SetPresentCallback(_Present);
    const uint32_t swaps = Dma_GetSwapCount();
    ASSERT_TRUE(RwCameraShowRaster(camera, nullptr, 0));
    Gs_SetPresentCallback(nullptr);
    EXPECT_EQ(Dma_GetSwapCount(), swaps + 1);
    ASSERT_EQ(_presentW, 640);
    ASSERT_EQ(_presentH, 448);
    EXPECT_EQ(_presented[0], 0xFF414141u);
    EXPECT_EQ(_presented[447 * 640 + 639], 0xFF414141u);
    // A texture raster is not the screen: nothing is shown.
    RwRaster* tex = RwRasterCreate(4, 4, 0, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
    Gs_SetPresentCallback(_Present);
    _presentW = 0;
    RwRasterShowRaster(tex, nullptr, 0);
    Gs_SetPresentCallback(nullptr);
    EXPECT_EQ(_presentW, 0);
    RwRasterDestroy(tex);
}

}  // namespace

namespace
{

// A camera-texture raster as the shadow code makes them: 16-bit 1555, no memory of its own.
constexpr RwInt32 kCameraTexture =
    rwRASTERTYPECAMERATEXTURE | rwRASTERFORMAT1555 | rwRASTERDONTALLOCATE;

RwUInt32 _Tbp(const RwRaster* r)
{
    return r->sky.tex0Lsb & 0x3FFF;
}

}  // namespace

TEST_F(RwSky, CameraTexturesAreRenderedIntoInTheCacheAndSampledFromThere)
{
    RwRaster* small = RwRasterCreate(64, 64, 16, kCameraTexture);
    RwRaster* large = RwRasterCreate(128, 128, 16, kCameraTexture);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->pixelBlock, nullptr);
    EXPECT_FALSE(RpSkyTexCacheAccessRaster(small, 0)) << "nowhere to read it from until locked";
    // Locked, each takes whole pages at the top of memory: a frame buffer starts on a page.
    ASSERT_TRUE(RpSkyTexCacheRasterLock(small, 1));
    ASSERT_TRUE(RpSkyTexCacheRasterLock(large, 1));
    EXPECT_EQ(_Tbp(small), RpSkyTexCacheEndBlock() - 32) << "one 64 x 64 16-bit page";
    EXPECT_EQ(_Tbp(large), _Tbp(small) - 4 * 32) << "four pages below it";
    EXPECT_TRUE(RpSkyTexCacheRasterIsLocked(large));
    // A flush leaves them.
    RpSkyTexCacheFlush();
    EXPECT_TRUE(RpSkyTexCacheRasterIsResident(small));

    // A camera renders into the small one: cleared to clear white, a red square in its middle.
    const RwRGBA black = {0, 0, 0, 255};
    RwCameraClear(camera, &black, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    RwCamera* texCamera = RwCameraCreate();
    RwCameraSetRaster(texCamera, small);
    const RwRGBA clearWhite = {255, 255, 255, 0};
    RwCameraClear(texCamera, &clearWhite, rwCAMERACLEARIMAGE);
    ASSERT_TRUE(RwCameraBeginUpdate(texCamera));
    auto red = Quad(16, 16, 48, 48, 0xFFFF0000u);
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, red.data(), 4));
    ASSERT_TRUE(RwCameraEndUpdate(texCamera));
    EXPECT_EQ(Gs_ReadPixel(_Tbp(small), 64, GS_PSMCT16S, 32, 32), 0x801Fu) << "red, alpha bit set";
    EXPECT_EQ(Gs_ReadPixel(_Tbp(small), 64, GS_PSMCT16S, 4, 4), 0x7FFFu) << "white, clear";
    EXPECT_EQ(Pixel(32, 32), 0xFF000000u) << "the display is untouched";

    // Drawn on the display: the clear texels let the frame show, the red ones cover it.
    ASSERT_TRUE(RwCameraBeginUpdate(camera));
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, small);
    RwRenderStateSet(rwRENDERSTATETEXTUREFILTER,
                     reinterpret_cast<void*>(intptr_t{rwFILTERNEAREST}));
    auto quad = Quad(100, 100, 164, 164, 0xFFFFFFFFu);
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, quad.data(), 4));
    EXPECT_EQ(Pixel(132, 132), 0xFF0000F8u);
    EXPECT_EQ(Pixel(105, 105), 0xFF000000u);
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, nullptr);
    ASSERT_TRUE(RwCameraEndUpdate(camera));

    // Unlocked, a raster is forgotten: nothing can be drawn into it or read from it.
    ASSERT_TRUE(RpSkyTexCacheRasterLock(small, 0));
    EXPECT_FALSE(RpSkyTexCacheRasterIsResident(small));
    EXPECT_FALSE(RpSkyTexCacheAccessRaster(small, 0));
    RwCameraDestroy(texCamera);
    RwRasterDestroy(large);
    RwRasterDestroy(small);
}

TEST_F(RwSky, Immediate3DIsProjectedClippedAndDrawnAtThePipelinesDepths)
{
    // No frame: the camera at the origin looking along +z; 90 degrees across, near 1, far 100.
    const RwV2d window = {1.0f, 1.0f};
    RwCameraSetViewWindow(camera, &window);
    RwCameraSetNearClipPlane(camera, 1.0f);
    RwCameraSetFarClipPlane(camera, 100.0f);
    const RwRGBA black = {0, 0, 0, 255};
    RwCameraClear(camera, &black, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    ASSERT_TRUE(RwCameraBeginUpdate(camera));
    RwRenderStateSet(rwRENDERSTATECULLMODE, reinterpret_cast<void*>(intptr_t{rwCULLMODECULLNONE}));
    // A green square 4 wide at depth 10: x = 320 (1 - x / z), y = 224 (1 - y / z) (the camera's
    // right points to the left of the picture).
    RwIm3DVertex square[6] = {};
    const RwV3d corners[6] = {{-2, -2, 10}, {2, -2, 10}, {2, 2, 10},
                              {-2, -2, 10}, {2, 2, 10},  {-2, 2, 10}};
    for (int i = 0; i < 6; ++i)
    {
        square[i].objVertex = corners[i];
        square[i].color = 0xFF00FF00u;
    }
    ASSERT_NE(RwIm3DTransform(square, 6, nullptr, rwIM3D_VERTEXXYZ | rwIM3D_VERTEXRGBA), nullptr);
    ASSERT_TRUE(RwIm3DRenderPrimitive(rwPRIMTYPETRILIST));
    ASSERT_TRUE(RwIm3DEnd());
    EXPECT_EQ(Pixel(320, 224), 0xFF00FF00u);
    EXPECT_EQ(Pixel(260, 185), 0xFF00FF00u);
    EXPECT_EQ(Pixel(250, 224), 0xFF000000u);
    EXPECT_EQ(Pixel(390, 224), 0xFF000000u);
    EXPECT_EQ(Pixel(320, 175), 0xFF000000u);
    // Depth as the kit's pipelines write it: 2^24 - 1 at the near plane, 0 at the far one.
    const double want = 16777215.0 * 1.0 * (100.0 - 10.0) / (10.0 * 99.0);
    const RwUInt32 z = Gs_ReadPixel(skyDisplayBuffer.zBasePage * 32, 640, GS_PSMZ32, 320, 224);
    EXPECT_NEAR(double(z), want, 2.0);

    // A triangle reaching behind the camera is cut at the near plane; what is in front is drawn.
    RwIm3DVertex through[3] = {};
    through[0].objVertex = {0, -1, -5};
    through[1].objVertex = {-3, 3, 20};
    through[2].objVertex = {3, 3, 20};
    for (RwIm3DVertex& v : through)
        v.color = 0xFFFF0000u;
    ASSERT_NE(RwIm3DTransform(through, 3, nullptr, rwIM3D_VERTEXXYZ | rwIM3D_VERTEXRGBA), nullptr);
    ASSERT_TRUE(RwIm3DRenderPrimitive(rwPRIMTYPETRILIST));
    ASSERT_TRUE(RwIm3DEnd());
    EXPECT_EQ(Pixel(320, 215), 0xFF0000FFu) << "drawn over the square: no depth test asked";
    EXPECT_EQ(Pixel(320, 231), 0xFF0000FFu) << "next to the near plane";
    EXPECT_EQ(Pixel(320, 240), 0xFF00FF00u) << "cut off there";
    // With back faces culled, of the two windings one is drawn.
    RwRenderStateSet(rwRENDERSTATECULLMODE, reinterpret_cast<void*>(intptr_t{rwCULLMODECULLBACK}));
    int drawn = 0;
    const RwImVertexIndex windings[2][6] = {{0, 1, 2, 3, 4, 5}, {0, 2, 1, 3, 5, 4}};
    const RwUInt32 colours[2] = {0xFFFFFFFFu, 0xFF0000FFu};
    for (int k = 0; k < 2; ++k)
    {
        for (RwIm3DVertex& v : square)
            v.color = colours[k];
        const RwUInt32 before = Pixel(300, 240);
        ASSERT_NE(RwIm3DTransform(square, 6, nullptr, rwIM3D_VERTEXXYZ | rwIM3D_VERTEXRGBA),
                  nullptr);
        ASSERT_TRUE(RwIm3DRenderIndexedPrimitive(rwPRIMTYPETRILIST,
                                                 const_cast<RwImVertexIndex*>(windings[k]), 6));
        ASSERT_TRUE(RwIm3DEnd());
        drawn += Pixel(300, 240) != before;
    }
    EXPECT_EQ(drawn, 1);
    ASSERT_TRUE(RwCameraEndUpdate(camera));
}

// A textured ground quad reaching from 2 to 20 units deep goes to the synthesizer whole, as its
// two triangles with Q = 1 / depth, and is textured in perspective: the texture's middle row
// (depth 11) shows 20 rows below the far edge, not half-way down (where linear stepping would
// put it, 50 rows lower).
TEST_F(RwSky, TexturedGroundIsSentWholeAndTexturedInPerspective)
{
    const RwV2d window = {1.0f, 1.0f};
    RwCameraSetViewWindow(camera, &window);
    RwCameraSetNearClipPlane(camera, 1.0f);
    RwCameraSetFarClipPlane(camera, 100.0f);
    // The texture: its far half (v from 0.5 to 1, rows 32 on) clear, its near half red.
    RwRaster* tex = RwRasterCreate(64, 64, 16, kCameraTexture);
    ASSERT_TRUE(tex != nullptr);
    ASSERT_TRUE(RpSkyTexCacheRasterLock(tex, 1));
    RwCamera* texCamera = RwCameraCreate();
    RwCameraSetRaster(texCamera, tex);
    const RwRGBA clearWhite = {255, 255, 255, 0};
    RwCameraClear(texCamera, &clearWhite, rwCAMERACLEARIMAGE);
    ASSERT_TRUE(RwCameraBeginUpdate(texCamera));
    auto red = Quad(0, 0, 64, 32, 0xFFFF0000u);
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, red.data(), 4));
    ASSERT_TRUE(RwCameraEndUpdate(texCamera));

    const RwRGBA black = {0, 0, 0, 255};
    RwCameraClear(camera, &black, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    ASSERT_TRUE(RwCameraBeginUpdate(camera));
    RwRenderStateSet(rwRENDERSTATECULLMODE, reinterpret_cast<void*>(intptr_t{rwCULLMODECULLNONE}));
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, tex);
    RwRenderStateSet(rwRENDERSTATETEXTUREFILTER,
                     reinterpret_cast<void*>(intptr_t{rwFILTERNEAREST}));
    // One unit below the eye: y = 224 (1 + 1 / z), from 336 (z 2) up to 235 (z 20); v = (z - 2) /
    // 18, 0.5 at z 11 (y 244).
    const RwV3d corners[4] = {{-2, -1, 2}, {2, -1, 2}, {2, -1, 20}, {-2, -1, 20}};
    const RwReal aV[4] = {0, 0, 1, 1};
    RwIm3DVertex ground[6] = {};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
    {
        ground[i].objVertex = corners[order[i]];
        ground[i].color = 0xFFFFFFFFu;
        ground[i].u = 0.5f;
        ground[i].v = aV[order[i]];
    }
    const uint64_t before = Gs_GetStats().nPrimitives;
    ASSERT_NE(
        RwIm3DTransform(ground, 6, nullptr, rwIM3D_VERTEXXYZ | rwIM3D_VERTEXRGBA | rwIM3D_VERTEXUV),
        nullptr);
    ASSERT_TRUE(RwIm3DRenderPrimitive(rwPRIMTYPETRILIST));
    ASSERT_TRUE(RwIm3DEnd());
    EXPECT_EQ(Gs_GetStats().nPrimitives - before, 2u);
    EXPECT_EQ(Pixel(320, 250), 0xFF0000F8u) << "depth 8.6: the red half";
    EXPECT_EQ(Pixel(320, 265), 0xFF0000F8u) << "linear stepping would sample the clear half";
    EXPECT_EQ(Pixel(320, 240), 0xFF000000u) << "depth 14.9: the clear half";
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, nullptr);
    ASSERT_TRUE(RwCameraEndUpdate(camera));
    ASSERT_TRUE(RpSkyTexCacheRasterLock(tex, 0));
    RwCameraDestroy(texCamera);
    RwRasterDestroy(tex);
}
