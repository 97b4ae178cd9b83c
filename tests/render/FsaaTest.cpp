// Full-screen anti-aliasing mode 0: installation, packet shapes, and the reduction run through
// the synthesizer.
#include "src/render/Fsaa.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwRaster.h"
#include "tests/render/KitSetup.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr uint32_t RENDER_PAGE = 150, Z_PAGE = 380;

constexpr int32_t MODE_PLAIN = 0, MODE_FSAA0 = 8;  // 640 x 448, 32-bit; the second with flag 8

void SetKit(int vw, int vh, int rw, int rh, int32_t videoMode = MODE_PLAIN)
{
    kitsetup::Reset(videoMode);
    RpSkyFSAA0ModeSetBufferSize(vw, vh, rw, rh);
    skyDisplayBuffer = {RENDER_PAGE, GS_PSMCT32, Z_PAGE, GS_PSMZ32, rw, rh, vh};
    skyFrame_1 = RENDER_PAGE | (uint64_t(rw / 64) << 16);
    skyZbuf_1 = Z_PAGE;
    skyClamp_1 = 5;
    skyTest_1 = 0x30000;
    skyXyoffset_1 = uint64_t{0x7000} | (uint64_t{0x7100} << 32);
}

// REGLIST sprite tags of a packet, with the V of each sprite's first UV.
std::vector<uint32_t> SpriteFirstV(const Gs_tQword* p, uint32_t n)
{
    std::vector<uint32_t> v;
    for (uint32_t i = 1; i + 1 < n; ++i)
        if (((p[i].lo >> 58) & 3) == GIF_FLG_REGLIST && (p[i].lo >> 60) == 5)
            v.push_back(uint32_t(p[i + 1].hi >> 16) & 0x3FFF);
    return v;
}

TEST(Fsaa0, InstallsOnlyForModeFlag8AndOnlyOnce)
{
    RpSkySetFSAA0SetupCallback(nullptr);
    SetKit(640, 448, 640, 704);
    EXPECT_EQ(PS2FSAA0_Init(640, 448, 640, 704), 0);
    EXPECT_EQ(_rwSkyGetFSAA0SetupCallback(), nullptr);
    SetKit(640, 448, 640, 704, MODE_FSAA0);
    EXPECT_EQ(PS2FSAA0_Init(640, 448, 640, 704), 1);
    EXPECT_EQ(_rwSkyGetFSAA0SetupCallback(), &PS2FSAA0_DoInitPacket);
    RpSkySetFSAA0SetupCallback(nullptr);
    EXPECT_EQ(PS2FSAA0_Init(640, 448, 640, 704), 1);
    EXPECT_EQ(_rwSkyGetFSAA0SetupCallback(), nullptr);  // not installed again
    RpSkySetFSAA0SetupCallback(PS2FSAA0_DoInitPacket);
}

TEST(Fsaa0, OnePacketWithHalfAlphaSpritesWhenTheHeightsDoNotHalve)
{
    SetKit(640, 448, 640, 704);
    Gs_tQword* slots[4] = {};
    PS2FSAA0_DoInitPacket(slots);
    ASSERT_NE(slots[0], nullptr);
    EXPECT_TRUE(slots[0] == slots[1] && slots[1] == slots[2] && slots[2] == slots[3]);
    // Tag, initial state 12, ten strips of 4 + 4 + 2 + 4 + 4 + 4, final state 7.
    const uint32_t n = 1 + 12 + 10 * 22 + 7;
    EXPECT_EQ(slots[0][0].lo & 0xFFFF, n - 1);
    EXPECT_EQ((slots[0][0].lo >> 28) & 7, DMA_END);
    const auto v = SpriteFirstV(slots[0], n);
    ASSERT_EQ(v.size(), 30u);
    EXPECT_EQ(v[0], 0u);
    EXPECT_EQ(v[1], 16u);  // the second, half-alpha sprite one line lower
}

TEST(Fsaa0, LowModesGetOnePacketPerFieldOneLineApart)
{
    SetKit(640, 224, 640, 448);
    Gs_tQword* slots[4] = {};
    PS2FSAA0_DoInitPacket(slots);
    EXPECT_TRUE(slots[0] == slots[1] && slots[2] == slots[3] && slots[0] != slots[2]);
    const uint32_t n = 1 + 12 + 10 * 16 + 7;
    EXPECT_EQ(slots[2][0].lo & 0xFFFF, n - 1);
    const auto v1 = SpriteFirstV(slots[0], n), v2 = SpriteFirstV(slots[2], n);
    ASSERT_EQ(v1.size(), 20u);
    EXPECT_EQ(v1[0], 0u);
    EXPECT_EQ(v2[0], 16u);
}

TEST(Fsaa0, ReductionKeepsFlatColourAndRestoresTheKitRegisters)
{
    SetKit(640, 448, 640, 704);
    // A white vertical line in the render buffer softens over its neighbours.
    const uint32_t renderBlock = RENDER_PAGE * (GS_PAGE_WORDS / GS_BLOCK_WORDS);
    for (int y = 0; y < 704; ++y)
        for (int x = 0; x < 640; ++x)
            Gs_WritePixel(renderBlock, 640, GS_PSMCT32, x, y, x == 100 ? 0x80FFFFFFu : 0x80336699u);
    Gs_tQword* slots[4] = {};
    PS2FSAA0_DoInitPacket(slots);
    Dma_WalkGif(Dma_Addr(slots[0]));
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    std::vector<uint32_t> px(640 * 448);
    Gs_SetDisplay({0, 10, GS_PSMCT32, 0, 0, 640, 448});
    ASSERT_TRUE(Gs_ReadDisplayRGBA(px.data(), 640, 448));
    EXPECT_EQ(px[200 * 640 + 300], 0xFF336699u);
    EXPECT_EQ(px[447 * 640 + 639], 0xFF336699u);
    // Bilinear sampling at texel centres spreads the line to the right in each of the two passes.
    const uint32_t line = px[200 * 640 + 100] & 0xFF, side = px[200 * 640 + 102] & 0xFF;
    EXPECT_EQ(px[200 * 640 + 99], 0xFF336699u);
    EXPECT_GT(line, 0x99u);
    EXPECT_GT(side, 0x99u);
    EXPECT_LT(side, 0xFFu);
    EXPECT_EQ(Gs_ReadReg(GS_FRAME_1), skyFrame_1);
    EXPECT_EQ(Gs_ReadReg(GS_ZBUF_1), skyZbuf_1);
    EXPECT_EQ(Gs_ReadReg(GS_CLAMP_1), skyClamp_1);
    EXPECT_EQ(Gs_ReadReg(GS_TEST_1), skyTest_1);
    EXPECT_EQ(Gs_ReadReg(GS_XYOFFSET_1), skyXyoffset_1);
    EXPECT_EQ(Gs_ReadReg(GS_TEXA), uint64_t{0x80} << 32);
}

// The kit asks for the packets at the first shown frame and reduces the 704-line render buffer
// into the 448-line display before showing it.
TEST(Fsaa0, TheKitReducesEveryShownFrame)
{
    ASSERT_TRUE(RpSkyFSAA0ModeSetBufferSize(640, 448, 640, 704));
    RpSkySetFSAA0SetupCallback(PS2FSAA0_DoInitPacket);
    kitsetup::Reset(MODE_FSAA0, false);
    ASSERT_EQ(skyDisplayBuffer.height, 704);
    ASSERT_EQ(skyDisplayBuffer.visibleHeight, 448);
    RwRaster* raster = RwRasterCreate(640, 704, 0, rwRASTERTYPECAMERA);
    RwRaster* zRaster = RwRasterCreate(640, 704, 0, rwRASTERTYPEZBUFFER);
    RwCamera* camera = RwCameraCreate();
    ASSERT_TRUE(raster && zRaster && camera);
    RwCameraSetRaster(camera, raster);
    RwCameraSetZRaster(camera, zRaster);
    // Upper 352 render lines dark blue, the rest orange: display line 300 samples line 471.
    const RwRGBA blue = {0x10, 0x20, 0x80, 0xFF}, orange = {0xF0, 0x80, 0x10, 0xFF};
    ASSERT_TRUE(RwCameraClear(camera, &orange, rwCAMERACLEARIMAGE | rwCAMERACLEARZ));
    RwRaster top{};
    const RwRect upper = {0, 0, 640, 352};
    ASSERT_TRUE(RwRasterSubRaster(&top, raster, &upper));
    RwCamera* topCamera = RwCameraCreate();
    RwCameraSetRaster(topCamera, &top);
    ASSERT_TRUE(RwCameraClear(topCamera, &blue, rwCAMERACLEARIMAGE));
    ASSERT_TRUE(RwCameraShowRaster(camera, nullptr, 0));
    const Gs_tDisplay& d = Gs_GetDisplay();
    ASSERT_EQ(d.height, 448);
    std::vector<uint32_t> px(640 * 448);
    ASSERT_TRUE(Gs_ReadDisplayRGBA(px.data(), 640, 448));
    EXPECT_EQ(px[100 * 640 + 320], 0xFF802010u);
    EXPECT_EQ(px[300 * 640 + 320], 0xFF1080F0u);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    RwCameraDestroy(topCamera);
    RwCameraDestroy(camera);
    RwRasterDestroy(zRaster);
    RwRasterDestroy(raster);
}

}  // namespace
