// Pictures of particles: a tank of soft puffs drawn by the kit, and the dust of a slide and of a
// landing ball drawn by the world pass over the ground grid.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/rw/RpPTank.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/anim/Char.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/main/Skeleton.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Player.h"
#include "src/render/BGEmitter.h"
#include "src/render/GameCam.h"
#include "src/render/PMEmitter.h"
#include "src/render/Playfield.h"
#include "src/render/RenderGame.h"
#include "src/render/ZUDRender.h"
#include "tests/render/GameViewSetup.h"
#include "tests/render/KitSetup.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

// The sample disc's "Dust01" as a kit texture in a dictionary of its own, made current.
struct DustDictionary
{
    // The texture is complete, named and in the dictionary before the dictionary is made current,
    // so a lookup of "Dust01" by name finds it from the end of the constructor on.
    DustDictionary()
    {
        const MkAssets_tNativeTexture t = MkRes_DustTexture();
        RwRaster* raster =
            RwRasterCreate(t.iWidth, t.iHeight, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
        uint8_t* p = RwRasterLock(raster, 0, rwRASTERLOCKWRITE);
        // Copied row by row because the raster's stride may be wider than the 4 x iWidth bytes of
        // a packed source row; one single copy would then shear the picture.
        for (int y = 0; y < t.iHeight; ++y)
            std::memcpy(p + y * raster->stride, &t.aPixels[size_t(4 * y * t.iWidth)],
                        size_t(4 * t.iWidth));
        RwRasterUnlock(raster);
        texture = RwTextureCreate(raster);
        RwTextureSetName(texture, "Dust01");
        dictionary = RwTexDictionaryCreate();
        RwTexDictionaryAddTexture(dictionary, texture);
        RwTexDictionarySetCurrent(dictionary);
    }
    // The texture needs no destroy of its own: it goes with the dictionary that holds it. Whatever
    // draws with it has to be gone by then.
    ~DustDictionary()
    {
        RwTexDictionaryDestroy(dictionary);
    }
    RwTexture* texture = nullptr;
    RwTexDictionary* dictionary = nullptr;
};

}  // namespace

TEST(ParticlePicture, ATankOfSoftPuffsFacingTheCamera)
{
    // The tank plugin is handed to Start because a plugin has to be attached before the engine
    // opens; without it atomics have no room for tank data.
    ASSERT_TRUE(kitsetup::Start(0, RpPTankPluginAttach, true));
    RwRaster* raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
    RwRaster* zRaster = RwRasterCreate(640, 448, 0, rwRASTERTYPEZBUFFER);
    RwCamera* camera = RwCameraCreate();
    RwCameraSetRaster(camera, raster);
    RwCameraSetZRaster(camera, zRaster);
    RwCameraSetFrame(camera, RwFrameCreate());
    RwCameraSetFarClipPlane(camera, 1000.0f);
    {
        // The inner block ends the dictionary's life after the tank is destroyed but before the
        // camera and rasters are taken down.
        DustDictionary dust;
        // Nine puffs in a row receding from the camera, each its own size, tint and alpha.
        RpAtomic* tank = RpPTankAtomicCreate(
            9, rpPTANKDFLAGCOLOR | rpPTANKDFLAGSIZE | rpPTANKDFLAGVTX2TEXCOORDS, 0);
        ASSERT_NE(tank, nullptr);
        RpPTankAtomicSetTexture(tank, dust.texture);
        RpPTankAtomicSetVertexAlpha(tank, 1);
        RpPTankLockStruct p{}, c{}, s{}, uv{};
        RpPTankAtomicLock(tank, &p, rpPTANKDFLAGPOSITION, rpPTANKLOCKWRITE);
        RpPTankAtomicLock(tank, &c, rpPTANKDFLAGCOLOR, rpPTANKLOCKWRITE);
        RpPTankAtomicLock(tank, &s, rpPTANKDFLAGSIZE, rpPTANKLOCKWRITE);
        RpPTankAtomicLock(tank, &uv, rpPTANKDFLAGVTX2TEXCOORDS, rpPTANKLOCKWRITE);
        for (int i = 0; i < 9; ++i)
        {
            // Over the nine puffs x runs from 60 to -60 and z from 80 to 160, well inside the far
            // plane at 1000, while y cycles through -12, 0 and 12.
            const float x = 60.0f - 15.0f * float(i), z = 80.0f + 10.0f * float(i);
            reinterpret_cast<RwV3d*>(p.data)[i] = {x, float(i % 3 - 1) * 12.0f, z};
            // The factors keep each channel within a byte up to i = 8: red falls from 255 to 95,
            // blue rises from 155 to 251 and alpha falls from 128 to 48.
            reinterpret_cast<RwRGBA*>(c.data + i * c.stride)[0] = {
                uint8_t(255 - 20 * i), 255, uint8_t(155 + 12 * i), uint8_t(128 - 10 * i)};
            reinterpret_cast<RwV2d*>(s.data + i * s.stride)[0] = {16.0f + 3.0f * i,
                                                                  16.0f + 3.0f * i};
            auto* q = reinterpret_cast<RwTexCoords*>(uv.data + i * uv.stride);
            // Two corners describe the quad's texture rectangle, here the whole picture.
            q[0] = {0.0f, 0.0f};
            q[1] = {1.0f, 1.0f};
        }
        RpPTankAtomicUnlock(tank);
        // Filling the arrays does not say how many entries are in use; the count is set separately
        // and is what the render call is expected to return.
        RpPTankAtomicSetActiveParticlesCount(tank, 9);

        const RwRGBA ground = {40, 60, 90, 255};
        RwCameraClear(camera, &ground, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
        ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
        // Drawn near to far without writing depth, as the particle systems draw.
        RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, nullptr);
        EXPECT_EQ(_rpPTankRender(tank), 9);
        // Render states outlast the camera update, so depth writing is switched on again for
        // whatever draws next.
        RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(intptr_t{1}));
        RwCameraEndUpdate(camera);
        EXPECT_EQ(kitsetup::CheckGolden("particle_tank"), "");
        RpPTankAtomicDestroy(tank);
    }
    // The frame is detached before it is destroyed so that the camera is not left pointing at it,
    // and the camera goes before the two rasters it draws into.
    RwFrame* frame = RwCameraGetFrame(camera);
    RwCameraSetFrame(camera, nullptr);
    RwFrameDestroy(frame);
    RwCameraDestroy(camera);
    RwRasterDestroy(zRaster);
    RwRasterDestroy(raster);
}

TEST(ParticlePicture, ASlidesDustAndALandingBallsCloudOverTheGroundGrid)
{
    ASSERT_TRUE(kitsetup::Start(0, RpPTankPluginAttach));
    Ren_tRender render{};
    gameview::World world(&render, 1 << 18);
    ASSERT_TRUE(world.bReady);
    RpClump* clump = RpClumpCreate();
    RwFrame* frame = RwFrameCreate();
    RpClumpSetFrame(clump, frame);
    RpClumpAddAtomic(clump, gameview::GroundAtomic(frame));
    // The hand-made clump stands in the playfield's global before _PF_InitPlayfield runs, so that
    // the initialisation works on this ground.
    PF_Playfield.pRpClumpPlayfield = clump;
    _PF_InitPlayfield();
    {
        // The dictionary has to be current before the emitter arrays are created; dustTexture is
        // checked against it below. The fixed seed makes the random dust repeat, which a
        // comparison with a stored picture needs.
        DustDictionary dust;
        Rand_srand(7);
        Event_Init();
        PMEmitter_InitSystem();
        BGEmitter_InitSystem();
        PMEmitter_CreateEmitterArray();
        ASSERT_NE(BGEmitter_CreateEmitterArray(), nullptr);
        EXPECT_EQ(dustTexture, dust.texture);

        // A runner sliding home from third (his body unposed: the joint is at the plate).
        Player_tPlayer runner{};
        runner.iSurfaceType = COLL_SURFACETYPE_DIRT;
        Char_tCharacter runnerChar{};
        runnerChar.eType = CHAR_TYPE_PLAYER;
        runnerChar.pParent = &runner;
        runnerChar.iState = CHAR_STATE_SET;
        runnerChar.vectorVelocity = {0.0f, -25.0f, 0.0f};
        // The runner is registered just for the one slide event and taken out again with nullptr,
        // so the later landing event finds no character registered.
        PMEmitter_RegisterCharacter(&runnerChar);
        Event_Publish(EVENT_TYPE_SpecialFrames_EMITTER00, 1, 0);
        PMEmitter_RegisterCharacter(nullptr);
        // A bunt landing on the dirt in front of the plate at 30 ft/s.
        Ball_ballGame = Ball_tBall{};
        Ball_ballGame.vectorPosition = {14.0f, 16.0f, 0.0f};
        // The speed is sqrt(18 x 18 + 24 x 24) = 30, level with the ground, in direction (0.6,
        // 0.8).
        Ball_ballGame.vectorVelocity = {18.0f, 24.0f, 0.0f};
        Event_Publish(EVENT_TYPE_land, 0, COLL_SURFACETYPE_DIRT);
        // Twelve steps of 1/60 s let both clouds spread for 0.2 s before the picture is taken.
        for (int i = 0; i < 12; ++i)
        {
            PMEmitter_Update(1.0f / 60.0f);
            BGEmitter_Update(1.0f / 60.0f);
        }

        ASSERT_TRUE(gameview::DrawWorld(&render, {110, 150, 210, 255}));
        EXPECT_EQ(kitsetup::CheckGolden("dust_slide_and_landing"), "");

        // The emitters draw with the dictionary's texture, so they are destroyed while it still
        // exists.
        PMEmitter_DestroyEmitterArray();
        BGEmitter_DestroyEmitterArray();
        Event_Init();
    }
    // The playfield lets go of the clump first; the test made the clump and destroys it itself.
    PF_UnLoadPlayfield();
    RpClumpDestroy(clump);
}
