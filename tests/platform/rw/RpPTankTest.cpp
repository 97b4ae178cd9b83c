// Particle tanks: their arrays and locks, the active count and constants, and their drawing as
// camera-facing quads through the console driver.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RpPTank.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RxPipeline.h"

namespace
{

// A frame-buffer word, 0xAABBGGRR.
uint32_t Pixel(int x, int y)
{
    return Gs_ReadPixel(0, 640, GS_PSMCT32, x, y) | 0xFF000000u;
}

// A started engine with the tank plugin and a 640 x 448 camera at the origin looking along +z
// (view window 1 x 1: a particle of size 2 at depth 5 spans a fifth of the half-screen).
class PTank : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gs_Reset();
        Dma_Reset();
        ASSERT_TRUE(RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 0));
        ASSERT_TRUE(RpPTankPluginAttach());
        ASSERT_TRUE(RpPTankPluginAttach());  // a second attach is harmless
        ASSERT_TRUE(RwEngineOpen(nullptr));
        ASSERT_TRUE(RwEngineSetVideoMode(0));
        ASSERT_TRUE(RpSkySelectDeepZBuffer(1));
        ASSERT_TRUE(RwEngineStart());
        raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
        zRaster = RwRasterCreate(640, 448, 0, rwRASTERTYPEZBUFFER);
        camera = RwCameraCreate();
        ASSERT_TRUE(raster && zRaster && camera);
        RwCameraSetRaster(camera, raster);
        RwCameraSetZRaster(camera, zRaster);
        RwCameraSetFrame(camera, RwFrameCreate());
        const RwRGBA black = {0, 0, 0, 255};
        RwCameraClear(camera, &black, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    }
    void TearDown() override
    {
        RwFrame* frame = RwCameraGetFrame(camera);
        RwCameraSetFrame(camera, nullptr);
        RwFrameDestroy(frame);
        RwCameraDestroy(camera);
        RwRasterDestroy(zRaster);
        RwRasterDestroy(raster);
        EXPECT_EQ(Gs_GetStats().nErrors, 0u);
        EXPECT_TRUE(RwEngineStop());
        EXPECT_TRUE(RwEngineClose());
        EXPECT_TRUE(RwEngineTerm());
    }
    template <typename T>
    static T* Lock(RpAtomic* tank, RwUInt32 flag)
    {
        RpPTankLockStruct lock{};
        if (RpPTankAtomicLock(tank, &lock, flag, rpPTANKLOCKWRITE) == nullptr)
            return nullptr;
        return reinterpret_cast<T*>(lock.data);
    }
    RwRaster* raster = nullptr;
    RwRaster* zRaster = nullptr;
    RwCamera* camera = nullptr;
};

}  // namespace

TEST_F(PTank, ATankCarriesTheArraysItIsAskedForAndLocksEachOnItsOwn)
{
    EXPECT_EQ(RpPTankAtomicCreate(0, rpPTANKDFLAGPOSITION, 0), nullptr);
    EXPECT_EQ(RpPTankAtomicCreate(4, rpPTANKDFLAGPOSITION | 0x8, 0), nullptr);  // unknown data

    struct Case
    {
        RwUInt32 flag;
        RwInt32 stride;
    };
    const Case arrays[] = {{rpPTANKDFLAGPOSITION, 12},
                           {rpPTANKDFLAGCOLOR, 4},
                           {rpPTANKDFLAGSIZE, 8},
                           {rpPTANKDFLAGVTX2TEXCOORDS, 16}};
    RpAtomic* full =
        RpPTankAtomicCreate(3, rpPTANKDFLAGCOLOR | rpPTANKDFLAGSIZE | rpPTANKDFLAGVTX2TEXCOORDS, 0);
    RpAtomic* bare = RpPTankAtomicCreate(3, 0, 0);  // positions come always
    ASSERT_TRUE(full && bare);
    EXPECT_TRUE(RpAtomicIsPTank(full));
    RpAtomic* plain = RpAtomicCreate();
    EXPECT_FALSE(RpAtomicIsPTank(plain));
    RpPTankLockStruct lock{};
    EXPECT_EQ(RpPTankAtomicLock(plain, &lock, rpPTANKDFLAGPOSITION, rpPTANKLOCKWRITE), nullptr);
    RpAtomicDestroy(plain);
    EXPECT_EQ(RpPTankAtomicGetDataFlags(bare), rpPTANKDFLAGPOSITION);
    for (const Case& c : arrays)
    {
        SCOPED_TRACE(c.flag);
        ASSERT_EQ(RpPTankAtomicLock(full, &lock, c.flag, rpPTANKLOCKWRITE), full);
        EXPECT_NE(lock.data, nullptr);
        EXPECT_EQ(lock.stride, c.stride);
        EXPECT_EQ(RpPTankAtomicLock(bare, &lock, c.flag, rpPTANKLOCKWRITE) != nullptr,
                  c.flag == rpPTANKDFLAGPOSITION);
    }
    // Two arrays in one lock call are refused: an array is locked on its own.
    EXPECT_EQ(
        RpPTankAtomicLock(full, &lock, rpPTANKDFLAGCOLOR | rpPTANKDFLAGSIZE, rpPTANKLOCKWRITE),
        nullptr);
    EXPECT_EQ(RpPTankAtomicGetLockedData(full), rpPTANKDFLAGPOSITION | rpPTANKDFLAGCOLOR |
                                                    rpPTANKDFLAGSIZE | rpPTANKDFLAGVTX2TEXCOORDS);
    RpPTankAtomicUnlock(full);
    EXPECT_EQ(RpPTankAtomicGetLockedData(full), 0u);

    // The active count stays within the pool.
    EXPECT_EQ(RpPTankAtomicGetMaximumParticlesCount(full), 3);
    EXPECT_EQ(RpPTankAtomicGetActiveParticlesCount(full), 0);
    const RwInt32 counts[][2] = {{2, 2}, {9, 3}, {-1, 0}};
    for (const auto& c : counts)
    {
        RpPTankAtomicSetActiveParticlesCount(full, c[0]);
        EXPECT_EQ(RpPTankAtomicGetActiveParticlesCount(full), c[1]);
    }
    // The constants a new tank starts from.
    EXPECT_EQ(RpPTankAtomicGetConstantSize(bare)->x, 1.0f);
    EXPECT_EQ(RpPTankAtomicGetConstantColor(bare)->alpha, 128);
    EXPECT_EQ(RpPTankAtomicGetConstantVtx2TexCoords(bare)[1].u, 1.0f);
    EXPECT_FALSE(RpPTankAtomicGetVertexAlpha(bare));
    EXPECT_NE(RpPTankAtomicGetMaterial(bare), nullptr);
    EXPECT_EQ(RpPTankAtomicGetTexture(bare), nullptr);
    EXPECT_TRUE(RpPTankAtomicDestroy(full));
    EXPECT_TRUE(RpAtomicDestroy(bare));  // the tank record goes with the atomic
}

TEST_F(PTank, ActiveParticlesDrawAsCameraFacingQuadsOfTheirOwnOrTheConstantData)
{
    RpAtomic* tank = RpPTankAtomicCreate(3, rpPTANKDFLAGCOLOR, 0);
    ASSERT_NE(tank, nullptr);
    auto* p = Lock<RwV3d>(tank, rpPTANKDFLAGPOSITION);
    auto* c = Lock<RwRGBA>(tank, rpPTANKDFLAGCOLOR);
    ASSERT_TRUE(p && c);
    p[0] = {0.0f, 0.0f, 5.0f};   // the centre of the screen
    p[1] = {2.0f, 1.0f, 5.0f};   // up and to the left (the camera's right is the picture's left)
    p[2] = {0.0f, 0.0f, -5.0f};  // behind the camera: never drawn
    c[0] = {255, 0, 0, 128};
    c[1] = {0, 0, 255, 128};
    c[2] = {255, 255, 255, 128};
    RpPTankAtomicUnlock(tank);
    const RwV2d size = {2.0f, 1.0f};
    RpPTankAtomicSetConstantSize(tank, &size);

    ASSERT_TRUE(RwCameraBeginUpdate(camera));
    EXPECT_EQ(_rpPTankRender(tank), 0);  // nothing active
    RpPTankAtomicSetActiveParticlesCount(tank, 3);
    EXPECT_EQ(_rpPTankRender(tank), 2);
    ASSERT_TRUE(RwCameraEndUpdate(camera));
    // Particle 0: x 320 +- 64, y 224 +- 22.4 (half height 0.5 at depth 5 of a 224-pixel half).
    EXPECT_EQ(Pixel(320, 224), 0xFF0000FFu);
    EXPECT_EQ(Pixel(258, 204), 0xFF0000FFu);
    EXPECT_EQ(Pixel(250, 224), 0xFF000000u);
    EXPECT_EQ(Pixel(320, 250), 0xFF000000u);
    // Particle 1: centre (320 - 128, 224 - 44.8).
    EXPECT_EQ(Pixel(192, 179), 0xFFFF0000u);
    EXPECT_EQ(Pixel(448, 269), 0xFF000000u);

    // Moving the tank's frame moves every particle.
    RwFrame* frame = RwFrameCreate();
    const RwV3d shift = {-2.0f, 0.0f, 0.0f};
    RwFrameTranslate(frame, &shift, rwCOMBINEREPLACE);
    RpAtomicSetFrame(tank, frame);
    const RwRGBA black = {0, 0, 0, 255};
    RwCameraClear(camera, &black, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    ASSERT_TRUE(RwCameraBeginUpdate(camera));
    EXPECT_EQ(RpAtomicRender(tank), tank);
    ASSERT_TRUE(RwCameraEndUpdate(camera));
    EXPECT_EQ(Pixel(448, 224), 0xFF0000FFu);
    EXPECT_EQ(Pixel(320, 179), 0xFFFF0000u);
    EXPECT_EQ(Pixel(192, 179), 0xFF000000u);
    RpAtomicSetFrame(tank, nullptr);
    RwFrameDestroy(frame);
    RpPTankAtomicDestroy(tank);
}

TEST_F(PTank, VertexAlphaBlendsTexturesModulateAndTheZStatesAreTheCurrentOnes)
{
    // A 2 x 2 texture: green left, blue right (alpha 128 is opaque), nearest filter.
    RwRaster* texRaster = RwRasterCreate(2, 2, 0, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
    const RwUInt32 texels[4] = {0x8000FF00u, 0x80FF0000u, 0x8000FF00u, 0x80FF0000u};
    std::memcpy(RwRasterLock(texRaster, 0, rwRASTERLOCKWRITE), texels, sizeof(texels));
    RwRasterUnlock(texRaster);
    RwTexture* texture = RwTextureCreate(texRaster);
    RwTextureSetFilterMode(texture, rwFILTERNEAREST);

    RpAtomic* tank = RpPTankAtomicCreate(2, rpPTANKDFLAGVTX2TEXCOORDS, 0);
    ASSERT_NE(tank, nullptr);
    RpPTankAtomicSetTexture(tank, texture);
    EXPECT_EQ(RpPTankAtomicGetTexture(tank), texture);
    auto* p = Lock<RwV3d>(tank, rpPTANKDFLAGPOSITION);
    auto* uv = Lock<RwTexCoords>(tank, rpPTANKDFLAGVTX2TEXCOORDS);
    p[0] = {1.0f, 0.0f, 5.0f};   // left of the centre
    p[1] = {-1.0f, 0.0f, 5.0f};  // right of it
    uv[0] = {0.0f, 0.0f};        // the whole texture
    uv[1] = {1.0f, 1.0f};
    uv[2] = {0.0f, 0.0f};  // only its left column
    uv[3] = {0.5f, 1.0f};
    RpPTankAtomicUnlock(tank);
    const RwV2d size = {2.0f, 2.0f};
    RpPTankAtomicSetConstantSize(tank, &size);
    const RwRGBA halfWhite = {255, 255, 255, 64};
    RpPTankAtomicSetConstantColor(tank, &halfWhite);
    RpPTankAtomicSetActiveParticlesCount(tank, 2);

    // Vertex alpha off: opaque; the texture's columns show (nearest filter from the texture).
    ASSERT_TRUE(RwCameraBeginUpdate(camera));
    EXPECT_EQ(_rpPTankRender(tank), 2);
    ASSERT_TRUE(RwCameraEndUpdate(camera));
    EXPECT_EQ(Pixel(240, 224), 0xFF00FF00u);
    EXPECT_EQ(Pixel(300, 224), 0xFFFF0000u);
    EXPECT_EQ(Pixel(370, 224), 0xFF00FF00u);
    EXPECT_EQ(Pixel(390, 224), 0xFF00FF00u);

    // Vertex alpha on: alpha 64 of 128 blends half over the grey behind.
    const RwRGBA grey = {100, 100, 100, 255};
    RwCameraClear(camera, &grey, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    RpPTankAtomicSetVertexAlpha(tank, 1);
    ASSERT_TRUE(RwCameraBeginUpdate(camera));
    _rpPTankRender(tank);
    ASSERT_TRUE(RwCameraEndUpdate(camera));
    const uint32_t blended = Pixel(240, 224);
    EXPECT_NEAR(int((blended >> 8) & 0xFF), (255 + 100) / 2, 2);
    EXPECT_NEAR(int(blended & 0xFF), 100 / 2, 2);
    // The states the tank sets for itself are put back.
    void* state = nullptr;
    RwRenderStateGet(rwRENDERSTATEVERTEXALPHAENABLE, &state);
    EXPECT_EQ(state, nullptr);
    RwRenderStateGet(rwRENDERSTATETEXTURERASTER, &state);
    EXPECT_EQ(state, nullptr);

    // Z: a nearer opaque quad hides the particles with the Z test on, not with it off; with Z
    // write off a particle leaves the Z buffer as it was, so a farther quad still covers it.
    struct Case
    {
        intptr_t zTest, zWrite;
        bool bCovered;       // the particle hidden by the nearer quad drawn first
        bool bFartherShows;  // a farther quad drawn after the particle covers it
    };
    const Case cases[] = {{1, 1, true, false}, {0, 1, false, true}, {1, 0, true, true}};
    RpPTankAtomicSetVertexAlpha(tank, 0);
    RpPTankAtomicSetTexture(tank, nullptr);
    const RwRGBA midGrey = {127, 127, 127, 128};
    RpPTankAtomicSetConstantColor(tank, &midGrey);
    RpPTankAtomicSetActiveParticlesCount(tank, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.zTest << c.zWrite);
        const RwRGBA black = {0, 0, 0, 255};
        RwCameraClear(camera, &black, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
        ASSERT_TRUE(RwCameraBeginUpdate(camera));
        RwRenderStateSet(rwRENDERSTATEZTESTENABLE, reinterpret_cast<void*>(c.zTest));
        RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(intptr_t{1}));
        // A red quad at screen depth 0.1 (nearer) over the left half of the particle.
        std::vector<RwIm2DVertex> nearQuad = {{200, 200, 0.1f, 1, 0xFFFF0000u, 0, 0},
                                              {258, 200, 0.1f, 1, 0xFFFF0000u, 0, 0},
                                              {258, 250, 0.1f, 1, 0xFFFF0000u, 0, 0},
                                              {200, 250, 0.1f, 1, 0xFFFF0000u, 0, 0}};
        RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, nearQuad.data(), 4);
        RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(c.zWrite));
        _rpPTankRender(tank);
        RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(intptr_t{1}));
        // A blue quad at depth 0.999 (farther than the particle's 0.995) over its right half.
        std::vector<RwIm2DVertex> farQuad = {{270, 200, 0.999f, 1, 0xFF0000FFu, 0, 0},
                                             {300, 200, 0.999f, 1, 0xFF0000FFu, 0, 0},
                                             {300, 250, 0.999f, 1, 0xFF0000FFu, 0, 0},
                                             {270, 250, 0.999f, 1, 0xFF0000FFu, 0, 0}};
        RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, farQuad.data(), 4);
        ASSERT_TRUE(RwCameraEndUpdate(camera));
        EXPECT_EQ(Pixel(240, 224), c.bCovered ? 0xFF0000FFu : 0xFF7F7F7Fu);
        EXPECT_EQ(Pixel(285, 224), c.bFartherShows ? 0xFFFF0000u : 0xFF7F7F7Fu);
    }
    RwRenderStateSet(rwRENDERSTATEZTESTENABLE, reinterpret_cast<void*>(intptr_t{1}));
    RpPTankAtomicDestroy(tank);
    RwTextureDestroy(texture);
}
