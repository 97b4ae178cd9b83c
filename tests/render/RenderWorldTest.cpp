// The stadium passes and the playfield load.
#include <gtest/gtest.h>

#include <string>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RxPipeline.h"
#include "src/core/main/AppDir.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "src/render/Playfield.h"
#include "src/render/RenderGame.h"
#include "tests/render/KitSetup.h"

namespace
{

int _iRendered = 0;

// Counting in the callback measures what the pass really submits, without needing geometry on the
// atomics.
RpAtomic* _Count(RpAtomic* atomic)
{
    ++_iRendered;
    return atomic;
}

// The fixture holds a clump of five atomics, one more than the stadium pass draws, so the limit of
// four is visible. Tests reach the pass through Drawn or through PF_Playfield.
class StadiumPass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kitsetup::Reset(0);
        AppDir_appdir = AppDir_cAppDir(kitsetup::kQuietModeTable);
        clump = RpClumpCreate();
        RpClumpSetFrame(clump, RwFrameCreate());
        for (int i = 0; i < 5; ++i)
        {
            RpAtomic* atomic = RpAtomicCreate();
            RpAtomicSetFrame(atomic, RpClumpGetFrame(clump));
            RpAtomicSetRenderCallBack(atomic, _Count);
            RpClumpAddAtomic(clump, atomic);
        }
    }
    void TearDown() override
    {
        // The global playfield may still point at the clump, so it is emptied before the clump is
        // destroyed. The mode table and the camera state are globals too and are put back for
        // later tests.
        PF_Playfield = {};
        RpClumpDestroy(clump);
        AppDir_appdir = AppDir_cAppDir();
        GameCam_SetState(GAMECAM_STATE_NULL);
    }
    int Drawn(AppDir_eMode mode, GameCam_eState state, uint8_t pitchCam)
    {
        AppDir_appdir.RequestMode(mode);
        // A request alone does not switch the mode; this call carries it out, so it must come
        // before the pass is run.
        AppDir_appdir.CheckForModeChange();
        GameCam_SetState(state);
        options.ePitchCam = pitchCam;
        // The pitch camera choice is read through the offensive team's options, so the fixture's
        // own copy is hooked in there.
        Team_pteamOffense->poptions = &options;
        _iRendered = 0;
        Ren_PS2RenderStadiumClump(clump);
        return _iRendered;
    }

    RpClump* clump = nullptr;
    Game_tUserOptions options{};
};

}  // namespace

TEST_F(StadiumPass, FourAtomicsOrTwoInThePitchViewFromBehindThePlate)
{
    struct Case
    {
        AppDir_eMode mode;
        GameCam_eState state;
        uint8_t pitchCam;
        int drawn;
    };
    // The first two rows are the reduced case. Each later row changes one condition, the pitch
    // camera, the camera state or the mode, and that alone must bring the count back to four.
    const Case cases[] = {
        {APPDIR_MODE_GAME, GAMECAM_STATE_PITCH, GAMECAM_PITCHCAM_CATCHERLOW, 2},
        {APPDIR_MODE_GAME, GAMECAM_STATE_PITCH, GAMECAM_PITCHCAM_CATCHERHIGH, 2},
        {APPDIR_MODE_GAME, GAMECAM_STATE_PITCH, GAMECAM_PITCHCAM_PITCHER, 4},
        {APPDIR_MODE_GAME, GAMECAM_STATE_HIT, GAMECAM_PITCHCAM_CATCHERLOW, 4},
        {APPDIR_MODE_CUTSCENE, GAMECAM_STATE_PITCH, GAMECAM_PITCHCAM_CATCHERLOW, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drawn(c.mode, c.state, c.pitchCam), c.drawn)
            << "mode " << int(c.mode) << " state " << int(c.state) << " camera " << int(c.pitchCam);
    // Atomics without the render flag still count toward the limit.
    RpAtomicSetFlags(static_cast<RpAtomic*>(clump->atomics.items[0]), 0);
    // The first atomic is now unflagged but still uses one of the four places, so three are drawn.
    // Counting drawn atomics instead would let the fifth in and give four.
    EXPECT_EQ(Drawn(APPDIR_MODE_GAME, GAMECAM_STATE_HIT, 0), 3);
}

TEST_F(StadiumPass, TheWorldPassDrawsThePlayfieldOnlyForAReadyContext)
{
    Ren_tRender render{};
    // The clump is in place while bInitDone is still 0, so the zero count below comes from the
    // context and not from a missing model.
    PF_Playfield.pRpClumpPlayfield = clump;
    _iRendered = 0;
    Ren_RenderWorld(&render);
    EXPECT_EQ(_iRendered, 0);
    render.bInitDone = 1;
    Ren_RenderWorld(&render);
    EXPECT_EQ(_iRendered, 4);
    // The pass leaves its own cull and blend settings behind, so whatever draws next has to set
    // those it depends on.
    EXPECT_EQ(RwRenderStateTable()[rwRENDERSTATECULLMODE], uintptr_t(rwCULLMODECULLNONE));
    EXPECT_EQ(RwRenderStateTable()[rwRENDERSTATESRCBLEND], uintptr_t(rwBLENDSRCALPHA));
    // No stadium model: the pass is empty.
    PF_Playfield.pRpClumpPlayfield = nullptr;
    _iRendered = 0;
    Ren_RenderWorld(&render);
    EXPECT_EQ(_iRendered, 0);
}

TEST_F(StadiumPass, ThePlayfieldStepsEndWithZeroAndPlaceTheModel)
{
    // Without a resource manager the model is missing: the steps still end, nothing is placed.
    testing::internal::CaptureStdout();
    int state = 0;
    std::string seen;
    // State 0 means both start and finished, so the first turn is let through without looking at
    // it. The cap of six calls ends the loop if the steps never return to 0.
    for (int i = 0; i < 6 && (i == 0 || state != 0); ++i)
    {
        state = PF_LoadPlayfield(state, nullptr);
        seen += std::to_string(state) + " ";
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(seen, "3 4 5 7 0 ");
    EXPECT_EQ(PF_Playfield.pRpClumpPlayfield, nullptr);
    EXPECT_NE(out.find("no stadium model"), std::string::npos) << out;
    // State 6 is not among the steps seen above. It comes back unchanged, so a caller looping
    // until 0 must not pass it in.
    EXPECT_EQ(PF_LoadPlayfield(6, nullptr), 6);

    // The renderer's loading stage drives the same steps.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Ren_Load(0, nullptr), 1);
    int steps = 0;
    // Stage 1 returns itself while the playfield has steps left. The results 3, 4, 5 and 7 account
    // for the four counted turns, and the fifth call ends the loop by moving on.
    while (Ren_Load(1, nullptr) == 1 && steps < 10)
        ++steps;
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(Ren_Load(9, nullptr), 9);

    // Placing a model: unlit, z up in feet becomes y up in centimetres.
    RpGeometry* geometry = RpGeometryCreate(3, 1, rpGEOMETRYPOSITIONS | rpGEOMETRYLIGHT);
    RpAtomicSetGeometry(static_cast<RpAtomic*>(clump->atomics.items[0]), geometry, 0);
    // The atomic holds its own reference, so this gives up just the creator's. The geometry stays
    // valid for the flag check below.
    RpGeometryDestroy(geometry);
    PF_Playfield.pRpClumpPlayfield = clump;
    _PF_InitPlayfield();
    EXPECT_EQ(geometry->flags & rpGEOMETRYLIGHT, 0u);
    const RwMatrix* m = RwFrameGetMatrix(RpClumpGetFrame(clump));
    const RwV3d up = {0.0f, 0.0f, 1.0f}, third = {0.0f, 1.0f, 0.0f};
    RwV3d a, b;
    RwV3dTransformPoints(&a, &up, 1, m);
    RwV3dTransformPoints(&b, &third, 1, m);
    // One foot is 30.48 cm, so a unit step up in the model becomes y = 30.48. The model's +y
    // becomes -z, which keeps the axes right-handed; a plain swap of y and z would mirror the
    // stadium.
    EXPECT_NEAR(a.y, 30.48f, 1e-4f);
    EXPECT_NEAR(a.z, 0.0f, 1e-4f);
    EXPECT_NEAR(b.z, -30.48f, 1e-4f);
    // Unloading clears the global pointers. The clump is still destroyed in TearDown, through the
    // fixture's own pointer.
    PF_UnLoadPlayfield();
    EXPECT_EQ(PF_Playfield.pRpClumpPlayfield, nullptr);
    EXPECT_EQ(PF_Playfield.prpworldCollision, nullptr);
}

// ---- the playfield drawn from the game camera's start view ------------------------------------

#include <cstdlib>
#include <vector>

#include "platform/gs/Gs.h"
#include "platform/gs/GsPng.h"
#include "platform/rw/RwCamera.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/memory/Mem.h"
#include "src/render/ZUDRender.h"
#include "tests/render/GameViewSetup.h"

namespace
{

// The ball: an octahedron 2 feet across resting on the grass in front of the camera.
constexpr float kBallRadiusFeet = 1.0f;
constexpr float kBallFeet[3] = {20.0f, 20.0f, 1.0f};

RpAtomic* BallAtomic(RwFrame* frame)
{
    // Eight faces with three vertices each make 24. Corners are not shared, because the shade is
    // stored per vertex and each face needs one flat shade.
    RpGeometry* g = RpGeometryCreate(24, 8, rpGEOMETRYPOSITIONS | rpGEOMETRYPRELIT);
    const float r = kBallRadiusFeet;
    const RwV3d c = {kBallFeet[0], kBallFeet[1], kBallFeet[2]};
    // The entries are in opposite pairs: 0-1 on x, 2-3 on y and 4-5 on z. Taking one from each
    // pair gives the 2 * 2 * 2 = 8 faces.
    const RwV3d axis[6] = {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
    int t = 0;
    for (int sx = 0; sx < 2; ++sx)
        for (int sy = 2; sy < 4; ++sy)
            for (int sz = 4; sz < 6; ++sz)
            {
                // The order is x, y, z for each face, so the winding flips from one face to the
                // next. The ball looks whole only with culling off, which is how the world pass
                // draws.
                const int idx[3] = {sx, sy, sz};
                // Faces facing up are brighter: a hint of light from above.
                const RwUInt8 shade = sz == 4 ? 250 : 190;
                for (int k = 0; k < 3; ++k)
                {
                    const RwV3d& d = axis[idx[k]];
                    g->morphTarget[0].verts[3 * t + k] = {c.x + d.x, c.y + d.y, c.z + d.z};
                    g->preLitLum[3 * t + k] = {shade, shade, RwUInt8(shade - 10), 255};
                }
                g->triangles[t] = {{RwUInt16(3 * t), RwUInt16(3 * t + 1), RwUInt16(3 * t + 2)}, 0};
                ++t;
            }
    RpMaterial* m = RpMaterialCreate();
    // The geometry takes its own reference to the material, so the local one can be dropped at
    // once. The same holds for the geometry and its atomic below.
    RpGeometryAddMaterial(g, m);
    RpMaterialDestroy(m);
    RpAtomic* a = RpAtomicCreate();
    RpAtomicSetGeometry(a, g, 0);
    RpGeometryDestroy(g);
    RpAtomicSetFrame(a, frame);
    return a;
}

}  // namespace

TEST(PlayfieldPicture, AGridWithABallDrawnFromTheStartView)
{
    kitsetup::Reset(0, false);
    Ren_tRender render{};
    gameview::World world(&render);
    // Nothing below can work without the camera and world set up here, so the test stops at once
    // if they are not ready.
    ASSERT_TRUE(world.bReady);
    EXPECT_EQ(RwCameraGetWorld(GameCam_prwcamera), Mn_GetWorldMain());

    RpClump* clump = RpClumpCreate();
    RwFrame* frame = RwFrameCreate();
    RpClumpSetFrame(clump, frame);
    // Ground and ball share the clump's frame. Both are built in feet with z up, and the one
    // matrix placed by _PF_InitPlayfield converts them together.
    RpClumpAddAtomic(clump, gameview::GroundAtomic(frame));
    RpClumpAddAtomic(clump, BallAtomic(frame));
    PF_Playfield.pRpClumpPlayfield = clump;
    _PF_InitPlayfield();
    // Placing the playfield also adds the clump to the main world, the same one the game camera
    // belongs to.
    EXPECT_EQ(RpClumpGetWorld(clump), Mn_GetWorldMain());

    ASSERT_TRUE(gameview::DrawWorld(&render, {110, 150, 210, 255}));
    EXPECT_EQ(kitsetup::CheckGolden("playfield_grid"), "");

    // Unloading comes first, so the global playfield no longer refers to the clump when it is
    // destroyed.
    PF_UnLoadPlayfield();
    RpClumpDestroy(clump);
}
