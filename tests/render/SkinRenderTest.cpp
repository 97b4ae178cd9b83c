// The console skinned-mesh renderer: global set-up, per-camera matrices and the start of a model.
#include "src/render/SkinGeneric.h"
#include "src/render/SkinLighting.h"
#include "src/render/SkinRender.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/gs/Vu.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "src/render/vu/VuPrograms.h"
#include "src/texture/TexDecomp.h"
#include "tests/render/KitSetup.h"

#include <gtest/gtest.h>

namespace
{

using namespace SkinGeneric::PS2;

// This is 2^24 - 1, the depth the checks below expect at the near plane; a float holds it exactly.
constexpr float kD = 16777215.0f;

// The vector comes in by value because the transform reads and writes the same storage; the
// caller's vector stays as it was.
GenericVector4 Apply(const GenericMatrix44& m, GenericVector4 v)
{
    GenericMatrix44_TransformTransposed(&v, &m, &v);
    return v;
}

// Gives each test a fresh camera with a turned frame, an off-centre view and unequal window sides,
// so that a swapped axis, a lost sign or a missing offset term changes the expected numbers.
class SkinRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kitsetup::Reset(0, false);
        VuPrograms_Register();
        raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
        camera = RwCameraCreate();
        RwCameraSetRaster(camera, raster);
        RwFrame* frame = RwFrameCreate();
        RwCameraSetFrame(camera, frame);
        // Looking along world -x from (10, 2, -5): at = (-1, 0, 0), right = (0, 0, 1).
        const RwV3d yAxis = {0.0f, 1.0f, 0.0f};
        // The rotation replaces whatever the frame holds, so it has to come first. The translation
        // is then applied after it and is not rotated, which leaves the position at exactly (10,
        // 2, -5).
        RwFrameRotate(frame, &yAxis, -90.0f, rwCOMBINEREPLACE);
        const RwV3d pos = {10.0f, 2.0f, -5.0f};
        RwFrameTranslate(frame, &pos, rwCOMBINEPOSTCONCAT);
        const RwV2d window = {0.5f, 0.375f};
        RwCameraSetViewWindow(camera, &window);
        const RwV2d offset = {0.1f, -0.2f};
        RwCameraSetViewOffset(camera, &offset);
        // Near 1 and far 1001 give a range of 1000, so the depth factor f / (f - n) is 1.001.
        RwCameraSetNearClipPlane(camera, 1.0f);
        RwCameraSetFarClipPlane(camera, 1001.0f);
        // Forgets the camera remembered from an earlier test; otherwise a new camera at the same
        // address in the same frame could pass for one already loaded.
        SkinGenericNewFrame();
    }
    void TearDown() override
    {
        if (camera == nullptr)
            return;
        // A test may end with its camera still open, as the render state test does, so the update
        // is closed before the camera goes.
        if (RwCameraGetCurrentCamera() == camera)
            RwCameraEndUpdate(camera);
        // The frame is reached through the camera, so it must be fetched before the camera is
        // destroyed.
        RwFrame* f = RwCameraGetFrame(camera);
        RwCameraDestroy(camera);
        RwFrameDestroy(f);
        RwRasterDestroy(raster);
    }
    RwRaster* raster = nullptr;
    RwCamera* camera = nullptr;
};

TEST_F(SkinRenderTest, PerCameraMatricesProjectAndScaleDepth)
{
    tPerCameraData cd{};
    ComputeCameraData(camera, &cd);
    const RwMatrix* ltm = RwFrameGetLTM(RwCameraGetFrame(camera));
    ASSERT_NEAR(ltm->at.x, -1.0f, 1e-5f);

    // World to view: the camera position goes to the origin, a point 10 ahead and 1 to the
    // right to (1, 0, 10).
    const GenericVector4 origin = Apply(cd.world_to_view_transposed, {{10.0f, 2.0f, -5.0f, 1.0f}});
    // Relative to the camera this point is (-10, 0, 1): its dot product with at is 10 and with
    // right is 1.
    const GenericVector4 ahead = Apply(cd.world_to_view_transposed, {{0.0f, 2.0f, -4.0f, 1.0f}});
    const float expectOrigin[4] = {0, 0, 0, 1}, expectAhead[4] = {1, 0, 10, 1};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(origin.v[i], expectOrigin[i], 1e-4f) << i;
        EXPECT_NEAR(ahead.v[i], expectAhead[i], 1e-4f) << i;
    }

    // View to projection, with r = (2, 8/3), o = (0.1, -0.2), n = 1, f = 1001.
    const float rx = 2.0f, ry = 1.0f / 0.375f;
    // Each row multiplies a column vector. The offset terms cancel at z = n = 1. Depth is 1.001z -
    // 1.001 over w = z: 0 at z = 1, and 1001 / 1001 = 1 at z = 1001.
    const float vp[4][4] = {{-rx, 0, rx * 0.1f, -rx * 0.1f},
                            {0, ry, ry * -0.2f, -ry * -0.2f},
                            {0, 0, 1001.0f / 1000.0f, -1001.0f / 1000.0f},
                            {0, 0, 1, 0}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(cd.view_to_proj_transposed.m[r][c], vp[r][c], 1e-5f) << r << c;

    // Half the 640 x 448 raster, with y negated because projected y points up and raster rows run
    // down.
    const float pv[4] = {320.0f, -224.0f, 1.0f, 1.0f};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_EQ(cd.proj_to_viewport_transposed.m[r][c], r == c ? pv[r] : 0.0f);
            EXPECT_EQ(cd.raw_pose_to_pose.m[r][c], r == c ? (r == 3 ? 1.0f : 1.0f / 64) : 0.0f);
        }
    // The divisors are the viewport scale times the projection diagonal: 320 * -2 = -640 for S and
    // -224 * 8/3 = -597.33 for T. S therefore comes out negative and T positive.
    EXPECT_FLOAT_EQ(cd.fEnvMapScaleS, 0.000971704f / (320.0f * -rx));
    EXPECT_FLOAT_EQ(cd.fEnvMapScaleT, -0.000971704f / (-224.0f * ry));

    // Depth: full scale at the near plane, zero at the far one.
    EXPECT_NEAR(gScale / 1.0f + gShift, kD, 2.0f);
    // The two equations give gScale = 1.001 * kD, about 16793992, and gShift = -kD / 1000. Floats
    // above 2^24 are 2 apart, hence the tolerance of 2.
    EXPECT_NEAR(gScale / 1001.0f + gShift, 0.0f, 2.0f);
}

// A parallel view has no perspective divide, so w stays 1 and depth is (z - 1) / 1000, linear from
// 0 at the near plane to 1 at the far one.
TEST_F(SkinRenderTest, ParallelProjectionRows)
{
    RwCameraSetProjection(camera, rwPARALLEL);
    tPerCameraData cd{};
    ComputeCameraData(camera, &cd);
    EXPECT_FLOAT_EQ(cd.view_to_proj_transposed.m[2][2], 1.0f / 1000.0f);
    EXPECT_FLOAT_EQ(cd.view_to_proj_transposed.m[2][3], -1.0f / 1000.0f);
    const float row3[4] = {0, 0, 0, 1};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(cd.view_to_proj_transposed.m[3][c], row3[c]);
}

TEST_F(SkinRenderTest, ModelFlagsAreSetByBitAndClearedAtEachModel)
{
    struct Case
    {
        RwBool arg;
        bool small, flat;
    };
    // Bit 0 selects the small mip level and bit 1 flat shading; 3 sets both.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const Case& c : cases)
    {
        RpSkinForceSmallMipLevel(c.arg);
        EXPECT_EQ(SmallMipLevel(), c.small) << c.arg;
        EXPECT_EQ(FlatShade(), c.flat) << c.arg;
        // Starting a model clears both flags even with no camera current, so a caller has to set
        // them again after each start.
        RpSkinStartModel();
        EXPECT_FALSE(SmallMipLevel());
        EXPECT_FALSE(FlatShade());
    }
}

TEST_F(SkinRenderTest, UnitOneCodeLoadsOncePerCameraPerFrame)
{
    ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
    const uint32_t swaps = Dma_GetSwapCount();
    const uint32_t mask = Dma_GetInterruptMask();
    // A non-zero marker: loading the unit one code resets it to 0, so a marker that survives shows
    // that nothing was loaded.
    skyUploadedCode = 1234;
    RpSkinStartModel();
    EXPECT_EQ(Dma_GetSwapCount(), swaps + 2);  // the kit's packets drained first
    EXPECT_EQ(Vu_CodeAt(VU1, VU1PROGRAM_TRANSFORM), uint32_t{VUPROGRAM_VU1});
    EXPECT_EQ(Vu_CodeAt(VU1, VU1PROGRAM_STRIP), uint32_t{VUPROGRAM_VU1});
    EXPECT_EQ(skyUploadedCode, 0u);  // the kit reloads its own code
    EXPECT_EQ(Dma_GetInterruptMask(), mask);
    EXPECT_EQ(PerFrameData.CameraData.pRWCamera, camera);
    EXPECT_EQ(PerFrameData.CameraData.proj_to_viewport_transposed.m[0][0], 320.0f);

    // The same camera in the same frame: nothing is loaded again.
    skyUploadedCode = 1234;
    RpSkinStartModel();
    EXPECT_EQ(skyUploadedCode, 1234u);

    // A new pass of the frame loop forgets the camera; so does a new render frame.
    SkinGenericNewFrame();
    RpSkinStartModel();
    EXPECT_EQ(skyUploadedCode, 0u);
    skyUploadedCode = 1234;
    _rwEngineNextRenderFrame();
    RpSkinStartModel();
    EXPECT_EQ(skyUploadedCode, 0u);
    RwCameraEndUpdate(camera);

    // Without a current camera nothing is computed or loaded.
    skyUploadedCode = 1234;
    // The update has ended and the remembered camera is dropped, so the start of the model finds
    // no camera and leaves the pointer null.
    SkinGenericNewFrame();
    RpSkinStartModel();
    EXPECT_EQ(skyUploadedCode, 1234u);
    EXPECT_EQ(PerFrameData.CameraData.pRWCamera, nullptr);
}

TEST_F(SkinRenderTest, RenderStateIsCapturedPrivately)
{
    ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
    // Moves to a new render frame so that the next model start does its per-camera work again.
    _rwEngineNextRenderFrame();
    RpSkinStartModel();
    // Each quadword takes two 64-bit entries, low half first, so quadword i is compared with
    // entries 2i and 2i + 1.
    uint64_t expect[2 * PS2TEXDECOMP_RENDERSTATE_QWORDS];
    ASSERT_EQ(PS2TexDecomp_BuildRenderStatePacket(expect, 0), PS2TEXDECOMP_RENDERSTATE_QWORDS);
    const Gs_tQword* got = CapturedRenderState();
    for (int i = 0; i < PS2TEXDECOMP_RENDERSTATE_QWORDS; ++i)
    {
        EXPECT_EQ(got[i].lo, expect[2 * i]) << i;
        EXPECT_EQ(got[i].hi, expect[2 * i + 1]) << i;
    }
}

TEST_F(SkinRenderTest, GlobalInitRestoresDefaultLighting)
{
    RpSkinLightingParams p;
    // Fills the whole struct first, so the axis is the one field this test changes.
    RpSkinInitLightingParamsStruct(&p);
    p.hemi_axis = {1.0f, 0.0f, 0.0f};
    RpSkinSetLightingParams(&p);
    // Confirms that the changed axis took effect; without this, the checks after GlobalInit could
    // pass on values that had never moved.
    ASSERT_EQ(gHemiAxis[0], 1.0f);
    GlobalInit();
    EXPECT_EQ(gHemiAxis[0], 0.0f);
    EXPECT_EQ(gHemiAxis[1], 1.0f);
}

}  // namespace
