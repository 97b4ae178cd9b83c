// Camera effects of night games: the occlusion and sprite packets against the Part's tables, the
// smear and flare figures, and the masking on the synthesizer.
#include "tests/render/KitSetup.h"
#include "src/render/CameraEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/Skeleton.h"
#include "src/game/Game.h"
#include "src/stream/StreamTextures.h"
#include "src/texture/MipmapTex0.h"
#include "tests/render/ReadFirstChunk.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

using zud::PS2CameraEffects;

Gs_tQword Ad(uint64_t value, uint32_t reg)
{
    return {value, reg};
}

class CameraEffects : public ::testing::Test
{
protected:
    // 0: a 32-bit frame; 1: the game's 16-bit one, where the driver dithers.
    virtual int32_t VideoMode() const
    {
        return 0;
    }
    void SetUp() override
    {
        ASSERT_TRUE(kitsetup::Start(VideoMode(), ::PluginAttach));
        ASSERT_EQ(PS2TexDecomp_Init(), 1);
        ASSERT_NE(_PS2TexDecomp_BufferStart, 0u);
        raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
        camera = RwCameraCreate();
        RwCameraSetRaster(camera, raster);
        RwCameraSetFrame(camera, RwFrameCreate());  // at the origin looking along +z
        const RwV2d window = {0.5f, 0.35f};
        RwCameraSetViewWindow(camera, &window);
        RwCameraSetNearClipPlane(camera, 10.0f);
        RwCameraSetFarClipPlane(camera, 50000.0f);
        settings.iCondition = 1;
        Game_game.psettings = &settings;
        PS2CameraEffects::Lights().clear();
        // A smear texture of one colour.
        RwRaster* r = RwRasterCreate(16, 16, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
        uint8_t* p = RwRasterLock(r, 0, rwRASTERLOCKWRITE);
        for (int i = 0; i < 16 * 16; ++i)
        {
            p[4 * i] = 200;
            p[4 * i + 1] = 150;
            p[4 * i + 2] = 100;
            p[4 * i + 3] = 0x80;
        }
        RwRasterUnlock(r);
        smear = RwTextureCreate(r);
        RwTextureSetName(smear, "lightsmear1");
        dictionary = RwTexDictionaryCreate();
        RwTexDictionaryAddTexture(dictionary, smear);
        RwTexDictionarySetCurrent(dictionary);
    }
    void TearDown() override
    {
        Game_game.psettings = nullptr;
        LensFlare_Shutdown();
        if (RwCameraGetCurrentCamera() == camera)
            RwCameraEndUpdate(camera);
        RwTexDictionarySetCurrent(nullptr);
        RwTexDictionaryDestroy(dictionary);
        RwFrame* f = RwCameraGetFrame(camera);
        RwCameraDestroy(camera);
        RwFrameDestroy(f);
        RwRasterDestroy(raster);
    }
    void Lamp(PS2CameraEffects::LightType type, float x, float y, float z)
    {
        PS2CameraEffects::Light l{};
        l.type = type;
        l.loc = {x, y, z};
        PS2CameraEffects::Lights().push_back(l);
    }
    // The frame's pixel at screen (x, y).
    static uint32_t Pixel(int x, int y)
    {
        return Gs_ReadPixel(0, 640, GS_PSMCT32, x, y) & 0xFFFFFF;
    }

    Game_tSettings settings{};
    RwRaster* raster = nullptr;
    RwCamera* camera = nullptr;
    RwTexture* smear = nullptr;
    RwTexDictionary* dictionary = nullptr;
};

TEST_F(CameraEffects, OcclusionSquareIsTheTablesFourteenQuadwords)
{
    ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
    const unsigned ix = 0x8000, iy = 0x8000, iz = 1234;
    RenderLensflareOcclusionPoint(ix, iy, iz);
    const Gs_tQword* p = _rwDMAPktPtr - LENSFLARE_OCCLUSION_QWORDS;
    const uint64_t ad = 0xE, list = 0x5510;
    const uint64_t xyzA = (ix - 0x50) | uint64_t(iy - 0x50) << 16 | uint64_t{iz} << 32;
    const uint64_t xyzB = (ix + 0x50) | uint64_t(iy + 0x50) << 16 | uint64_t{iz} << 32;
    const Gs_tQword want[LENSFLARE_OCCLUSION_QWORDS] = {
        {5 | (uint64_t{1} << 60), ad},
        Ad((_PS2TexDecomp_BufferStart / 2048) | (10u << 16) | (0x0Au << 24), 0x4D),
        Ad(skyZbuf_1 | (uint64_t{1} << 32), 0x4F),
        Ad(0x31001, 0x48),
        Ad(0x6C00 | (uint64_t{0x7200} << 32), 0x19),
        Ad((uint64_t{639} << 16) | (uint64_t{447} << 48), 0x41),
        {1 | (1u << 15) | (uint64_t{1} << 58) | (uint64_t{4} << 60), list},
        {0x206, 64 | (128 << 8) | (255 << 16)},
        {xyzA, xyzB},
        {1 | (uint64_t{1} << 60), ad},
        Ad(0x51001, 0x48),
        {1 | (1u << 15) | (uint64_t{1} << 58) | (uint64_t{4} << 60), list},
        {0x206, 255 | (255 << 16) | (uint64_t{255} << 24)},
        {xyzA, xyzB}};
    for (int i = 0; i < LENSFLARE_OCCLUSION_QWORDS; ++i)
    {
        EXPECT_EQ(p[i].lo, want[i].lo) << i;
        EXPECT_EQ(p[i].hi, want[i].hi) << i;
    }
    RwCameraEndUpdate(camera);
}

TEST_F(CameraEffects, SpriteIsTheTablesTwentySevenQuadwordsInsideTheScreen)
{
    ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
    intptr_t kitAlpha = 0;
    RpSkyRenderStateGet(rpSKYRENDERSTATEALPHA_1, &kitAlpha);
    const unsigned ix = 0x8010, iy = 0x7F00, alpha = 77;
    const uint64_t tex0 = 0x123456789ull;
    RenderLensflareBloom(ix, iy, 0x7000, 0x7100, 0x7400, 0x7500, 1, 2, 254, 253, alpha, tex0);
    const Gs_tQword* p = _rwDMAPktPtr - LENSFLARE_BLOOM_QWORDS;
    const uint64_t ad = 0xE, list = 0x535310;
    const uint64_t packed6 = 6 | (1u << 15) | (uint64_t{1} << 60);
    const uint64_t listTag = 1 | (1u << 15) | (uint64_t{1} << 58) | (uint64_t{6} << 60);
    const uint64_t page = _PS2TexDecomp_BufferStart / 2048;
    const uint64_t occlusion = page * 32 | (10u << 14) | (0x0Au << 20) | (uint64_t{10} << 26) |
                               (uint64_t{10} << 30) | (uint64_t{1} << 34) | (uint64_t{1} << 35);
    const uint64_t mask = (ix - 0x6BF8) | uint64_t(iy - 0x71F8) << 16;
    const uint64_t texa = uint64_t{0x80} << 32;
    const Gs_tQword want[LENSFLARE_BLOOM_QWORDS] = {
        {packed6, ad},
        Ad(0, 0x3F),
        Ad(0x31001, 0x47),
        Ad(0x80000000A9ull, 0x42),
        Ad(occlusion, 0x06),
        Ad(0, 0x14),
        Ad(texa, 0x3B),
        {listTag, list},
        {0x156, 0xFFFFFFFFu},
        {mask, 0x7000 | (0x7100u << 16)},
        {mask, 0x7400 | (0x7500u << 16)},
        {packed6, ad},
        Ad(skyZbuf_1 | (uint64_t{1} << 32), 0x4E),
        Ad(0x3C04B, 0x47),
        Ad(0x48 | (uint64_t{alpha} << 32), 0x42),
        Ad(tex0, 0x06),
        Ad(0x60, 0x14),
        Ad(texa, 0x3B),
        {listTag, list},
        {0x156, 0xFFFFFFu | (uint64_t{alpha} << 24)},
        {16 | (32u << 16), 0x7000 | (0x7100u << 16)},
        {(254 * 16) | ((253u * 16) << 16), 0x7400 | (0x7500u << 16)},
        {4 | (1u << 15) | (uint64_t{1} << 60), ad},
        Ad(skyZbuf_1 & ~(uint64_t{1} << 32), 0x4E),
        Ad(uint64_t(kitAlpha), 0x42),
        Ad(skyTest_1, 0x47),
        Ad(skyTex1_1, 0x14)};
    for (int i = 0; i < LENSFLARE_BLOOM_QWORDS; ++i)
    {
        EXPECT_EQ(p[i].lo, want[i].lo) << i;
        EXPECT_EQ(p[i].hi, want[i].hi) << i;
    }
    // Lamps at the screen's edge get nothing.
    for (const auto& [x, y, bDrawn] :
         {std::tuple{0x6C1Fu, 0x8000u, false}, std::tuple{0x6C20u, 0x8000u, true},
          std::tuple{0x93D1u, 0x8000u, false}, std::tuple{0x8000u, 0x7220u, true},
          std::tuple{0x8000u, 0x8DD1u, false}})
    {
        const Gs_tQword* before = _rwDMAPktPtr;
        RenderLensflareBloom(x, y, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        EXPECT_EQ(_rwDMAPktPtr != before, bDrawn) << std::hex << x << ' ' << y;
    }
    RwCameraEndUpdate(camera);
}

TEST(CameraEffectsFigures, SmearSizeFlareFadeAndElementPlaces)
{
    const struct
    {
        float dist, s;
    } sizes[] = {{19000, 1.0f}, {7600, 2.0814f}, {2541, 5.0f}, {1000, 5.0f}, {40000, 1.0f}};
    for (const auto& c : sizes)
        EXPECT_NEAR(CameraEffects_SizeFactor(c.dist), c.s, 1e-3f) << c.dist;
    EXPECT_EQ(int(128 * CameraEffects_FlareFade(1.0f)), 128);
    EXPECT_EQ(int(128 * CameraEffects_FlareFade(0.92f)), 0);
    EXPECT_GT(CameraEffects_FlareFade(0.96f), 0.0f);
    EXPECT_LT(CameraEffects_FlareFade(0.96f), 1.0f);
    float cx, cy;
    CameraEffects_FlareElementCentre(100.0f, 50.0f, PS2CameraEffects::G_lens_flare_elements[0].pos,
                                     &cx, &cy);
    EXPECT_FLOAT_EQ(cx, 100.0f);
    EXPECT_FLOAT_EQ(cy, 50.0f);
    CameraEffects_FlareElementCentre(100.0f, 50.0f, PS2CameraEffects::G_lens_flare_elements[9].pos,
                                     &cx, &cy);
    EXPECT_FLOAT_EQ(cx, 320.0f + 0.1f * (320.0f - 100.0f));
    EXPECT_FLOAT_EQ(cy, 224.0f + 0.1f * (224.0f - 50.0f));
}

// A lamp straight ahead, 100 m away: its smear lights the screen's centre unless something
// nearer covers the lamp, and nothing is drawn by day.
TEST_F(CameraEffects, SmearIsAddedOnlyWhereTheLampIsSeenAndOnlyAtNight)
{
    struct Case
    {
        int condition;
        bool bBox;
        bool bLit;
    };
    for (const Case& c : {Case{1, false, true}, Case{1, true, false}, Case{0, false, false}})
    {
        SCOPED_TRACE(c.condition * 10 + c.bBox);
        settings.iCondition = c.condition;
        ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
        const RwRGBA black = {0, 0, 0, 255};
        RwCameraClear(camera, &black, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
        if (c.bBox)
        {
            // A grey sprite over the centre, nearest of all, written into the depth buffer.
            const Gs_tQword box[] = {{skyZbuf_1 & ~(uint64_t{1} << 32), GS_ZBUF_1},
                                     {0x50000, GS_TEST_1},
                                     {0x06, GS_PRIM},
                                     {0x404040 | (uint64_t{0x80} << 24), GS_RGBAQ},
                                     {0x7D00 | (0x7D00u << 16) | (uint64_t{0xFFF0} << 32), GS_XYZ2},
                                     {0x8300 | (0x8300u << 16) | (uint64_t{0xFFF0} << 32), GS_XYZ2},
                                     {skyZbuf_1, GS_ZBUF_1},
                                     {skyTest_1, GS_TEST_1}};
            ASSERT_TRUE(Dma_SendAd(box, 8));
        }
        _rwDMAForceBufferSwap();
        const uint32_t before = Pixel(320, 224);
        // The test's dictionary gives the smear; the lamp is placed after the lights were read.
        LensFlare_Shutdown();
        RwImageSetPath("park;");
        LensFlare_TextureLoad(&settings);
        EXPECT_STREQ(RwImageGetPath(), "park;");  // the kit's image path is left as it was
        RwImageSetPath("");
        Lamp(PS2CameraEffects::LIGHT_TYPE_MAJOR, 0.0f, 0.0f, 10000.0f);
        zud::PS2CameraEffects::Render(0);
        _rwDMAForceBufferSwap();
        const uint32_t after = Pixel(320, 224);
        EXPECT_EQ(after != before, c.bLit) << std::hex << before << ' ' << after;
        RwCameraEndUpdate(camera);
    }
}

// A frame's smears and flares leave the kit's alpha blend, whichever it is, in the synthesizer's
// first context when they are done.
TEST_F(CameraEffects, LampsPutTheKitsBlendBack)
{
    for (const auto type : {PS2CameraEffects::LIGHT_TYPE_MINOR, PS2CameraEffects::LIGHT_TYPE_FLARE})
        for (const auto& [src, dst] :
             {std::pair{rwBLENDSRCALPHA, rwBLENDINVSRCALPHA}, std::pair{rwBLENDONE, rwBLENDONE}})
        {
            SCOPED_TRACE(int(type) * 100 + int(src) * 10 + int(dst));
            ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
            ASSERT_TRUE(RwRenderStateSet(rwRENDERSTATESRCBLEND, reinterpret_cast<void*>(src)));
            ASSERT_TRUE(RwRenderStateSet(rwRENDERSTATEDESTBLEND, reinterpret_cast<void*>(dst)));
            intptr_t kitAlpha = 0;
            ASSERT_TRUE(RpSkyRenderStateGet(rpSKYRENDERSTATEALPHA_1, &kitAlpha));
            LensFlare_TextureLoad(&settings);
            PS2CameraEffects::Lights().clear();
            Lamp(type, 0.0f, 0.0f, 10000.0f);  // straight ahead: a flare's elements all drawn
            Gs_WriteReg(GS_ALPHA_1, 0);
            zud::PS2CameraEffects::Render(0);
            _rwDMAForceBufferSwap();
            EXPECT_EQ(Gs_ReadReg(GS_ALPHA_1), uint64_t(kitAlpha));
            RwCameraEndUpdate(camera);
        }
    ASSERT_TRUE(RwRenderStateSet(rwRENDERSTATESRCBLEND, reinterpret_cast<void*>(rwBLENDSRCALPHA)));
    ASSERT_TRUE(
        RwRenderStateSet(rwRENDERSTATEDESTBLEND, reinterpret_cast<void*>(rwBLENDINVSRCALPHA)));
}

// The occlusion squares go into a 640 x 448 16-bit surface at the decompression buffer: lamps
// anywhere on screen (the lower corners lie furthest in) leave the texture cache after it as it
// was, the smear texture uploaded there included.
TEST_F(CameraEffects, OcclusionSquaresStayOutOfTheTextureCache)
{
    ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
    LensFlare_TextureLoad(&settings);
    ASSERT_TRUE(RpSkyTexCacheAccessRaster(RwTextureGetRaster(smear), 0));
    _rwDMAForceBufferSwap();
    const uint32_t cacheWord = RpSkyTexCacheStartBlock() * 64;
    ASSERT_GT(cacheWord, _PS2TexDecomp_BufferStart);
    ASSERT_LT(cacheWord, GS_MEM_WORDS);
    const uint32_t* mem = Gs_Memory();
    const std::vector<uint32_t> cache(mem + cacheWord, mem + GS_MEM_WORDS);
    // Lamps 100 m ahead near each corner of the screen and at its centre.
    for (const float x : {-0.45f, 0.0f, 0.45f})
        for (const float y : {-0.3f, 0.0f, 0.3f})
            Lamp(PS2CameraEffects::LIGHT_TYPE_MINOR, x * 10000.0f, y * 10000.0f, 10000.0f);
    zud::PS2CameraEffects::Render(0);
    _rwDMAForceBufferSwap();
    EXPECT_TRUE(std::equal(cache.begin(), cache.end(), mem + cacheWord));
    RwCameraEndUpdate(camera);
}

// The disc's flare and smear textures are as wide and high as the sprites' texel range (0 to
// 255), so a lamp's smear is one glow, brightest at the lamp and dark where its edge lies half
// way out (a smaller texture would repeat: two glows, with the seam at the lamp).
TEST_F(CameraEffects, DiscsSmearIsOneGlowCentredOnTheLamp)
{
    RwTexDictionary* disc = ReadFirstChunk<RwTexDictionary>(
        MkRes_GameDictionary(), rwID_TEXDICTIONARY, RwTexDictionaryStreamRead);
    ASSERT_NE(disc, nullptr);
    for (const char* name : {"lensflare1", "lightsmear1"})
    {
        const RwTexture* t = RwTexDictionaryFindNamedTexture(disc, name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(RwRasterGetWidth(RwTextureGetRaster(t)), 256) << name;
        EXPECT_EQ(RwRasterGetHeight(RwTextureGetRaster(t)), 256) << name;
    }
    RwTexDictionarySetCurrent(disc);
    LensFlare_Shutdown();
    ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
    const RwRGBA black = {0, 0, 0, 255};
    RwCameraClear(camera, &black, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    LensFlare_TextureLoad(&settings);
    PS2CameraEffects::Lights().clear();
    Lamp(PS2CameraEffects::LIGHT_TYPE_MAJOR, 0.0f, 0.0f, 10000.0f);  // straight ahead, 100 m
    zud::PS2CameraEffects::Render(0);
    _rwDMAForceBufferSwap();
    RwCameraEndUpdate(camera);
    // Green along the lamp's row, the sprite's half width out either side.
    const int half = int(50.0f * CameraEffects_SizeFactor(10000.0f));
    auto green = [](int x) { return int((Pixel(x, 224) >> 8) & 0xFF); };
    int brightest = 320;
    for (int x = 320 - half; x <= 320 + half; ++x)
        if (green(x) > green(brightest))
            brightest = x;
    EXPECT_NEAR(brightest, 320, 2);
    EXPECT_GT(green(320), 64);
    EXPECT_LT(green(320 - half / 2), green(320) / 8);
    EXPECT_LT(green(320 + half / 2), green(320) / 8);
    RwTexDictionarySetCurrent(dictionary);
    LensFlare_Shutdown();
    RwTexDictionaryDestroy(disc);
}

class CameraEffectsOn16Bit : public CameraEffects
{
protected:
    int32_t VideoMode() const override
    {
        return 1;
    }
};

// In the game's 16-bit frame a lamp's smear and its flare, each sprite drawn over a box mostly
// black in its texture, lighten the frame and never darken it: the boxes stay invisible.
TEST_F(CameraEffectsOn16Bit, GlowsAndFlaresNeverDarkenTheFrameAroundThem)
{
    RwTexDictionary* disc = ReadFirstChunk<RwTexDictionary>(
        MkRes_GameDictionary(), rwID_TEXDICTIONARY, RwTexDictionaryStreamRead);
    ASSERT_NE(disc, nullptr);
    RwTexDictionarySetCurrent(disc);
    LensFlare_Shutdown();
    ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
    const RwRGBA night = {40, 48, 88, 255};
    RwCameraClear(camera, &night, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    _rwDMAForceBufferSwap();
    auto pixel = [](int x, int y) { return Gs_ReadPixel(0, 640, GS_PSMCT16, x, y); };
    std::vector<uint32_t> before;
    for (int y = 0; y < 448; ++y)
        for (int x = 0; x < 640; ++x)
            before.push_back(pixel(x, y));
    LensFlare_TextureLoad(&settings);
    PS2CameraEffects::Lights().clear();
    // Straight ahead, 100 m: the smear at the centre, the flare's chain of sprites across it.
    Lamp(PS2CameraEffects::LIGHT_TYPE_MAJOR, 0.0f, 0.0f, 10000.0f);
    Lamp(PS2CameraEffects::LIGHT_TYPE_FLARE, 500.0f, 300.0f, 10000.0f);
    zud::PS2CameraEffects::Render(0);
    _rwDMAForceBufferSwap();
    RwCameraEndUpdate(camera);
    int nDarker = 0, nLighter = 0;
    for (int y = 0; y < 448; ++y)
        for (int x = 0; x < 640; ++x)
        {
            const uint32_t was = before[size_t(y * 640 + x)], now = pixel(x, y);
            bool bDarker = false, bLighter = false;
            for (int shift : {0, 5, 10})
            {
                bDarker |= ((now >> shift) & 0x1F) < ((was >> shift) & 0x1F);
                bLighter |= ((now >> shift) & 0x1F) > ((was >> shift) & 0x1F);
            }
            nDarker += bDarker;
            nLighter += bLighter;
        }
    EXPECT_EQ(nDarker, 0);
    EXPECT_GT(nLighter, 1000);
    RwTexDictionarySetCurrent(dictionary);
    LensFlare_Shutdown();
    RwTexDictionaryDestroy(disc);
}

}  // namespace
