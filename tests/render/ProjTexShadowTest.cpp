// Projected-texture shadow cameras: set-up by flags, the texture mapping, receiver gathering and
// rejection, the texture update's synthesizer state and the image effects.
#include "src/render/ProjTexShadow.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gs/Gs.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "tests/render/KitSetup.h"

namespace
{

// The character sphere's radius (3.8 ft) in centimetres.
constexpr float kR = 115.824f;

// The sun straight overhead: the camera's right is -z, its up +x.
RwMatrix SunDown()
{
    RwMatrix m;
    RwMatrixSetIdentity(&m);
    m.right = {1.0f, 0.0f, 0.0f};
    m.up = {0.0f, 0.0f, 1.0f};
    m.at = {0.0f, -1.0f, 0.0f};
    return m;
}

class ProjTexShadow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kitsetup::Reset(0);
        ProjTexShadow_Init();
        std::memset(&cam, 0, sizeof cam);
    }
    void TearDown() override
    {
        ProjTexShadow_ShutdownCamera(&cam);
        ProjTexShadow_Shutdown();
        if (world != nullptr)
        {
            RpWorldRemoveClump(world, clump);
            RpClumpDestroy(clump);
            RpWorldDestroy(world);
        }
    }
    void Aim(const RwV3d& centre, float radius = kR)
    {
        const RwMatrix sun = SunDown();
        const RwSphere sphere = {centre, radius};
        ProjTexShadow_SetCameraPosition(&cam, &sun, &sphere);
    }
    RwV3d Map(const RwV3d& p) const
    {
        RwV3d out;
        RwV3dTransformPoints(&out, &p, 1, &cam.invMatrix);
        return out;
    }
    // A receiver world: a floor triangle facing up and a vertical wall beside it.
    void MakeWorld()
    {
        const RwBBox box = {{5000, 5000, 5000}, {-5000, -5000, -5000}};
        world = RpWorldCreate(&box);
        RpGeometry* g = RpGeometryCreate(6, 2, rpGEOMETRYPOSITIONS);
        const RwV3d v[6] = {{-500, 0, -500}, {-500, 0, 500}, {500, 0, -500},
                            {-50, 0, 50},    {50, 0, 50},    {0, 100, 50}};
        for (int i = 0; i < 6; ++i)
            g->morphTarget[0].verts[i] = v[i];
        g->triangles[0] = {{0, 1, 2}, 0};
        g->triangles[1] = {{3, 4, 5}, 0};
        RpMorphTargetCalcBoundingSphere(&g->morphTarget[0], &g->morphTarget[0].boundingSphere);
        RpMaterial* m = RpMaterialCreate();
        RpGeometryAddMaterial(g, m);
        RpMaterialDestroy(m);
        clump = RpClumpCreate();
        RwFrame* frame = RwFrameCreate();
        RpClumpSetFrame(clump, frame);
        RpAtomic* a = RpAtomicCreate();
        RpAtomicSetGeometry(a, g, 0);
        RpGeometryDestroy(g);
        RpAtomicSetFrame(a, frame);
        RpClumpAddAtomic(clump, a);
        RpWorldAddClump(world, clump);
    }

    tagProjTexShadowCam cam;
    RpWorld* world = nullptr;
    RpClump* clump = nullptr;
};

TEST_F(ProjTexShadow, SetUpFollowsTheFlags)
{
    struct Case
    {
        unsigned int flags;
        int large, small;
        int blur;
        float fade;
    };
    const Case cases[] = {
        {7, 128, 0, 0, 0.0f},                   // sharp: projected directly
        {6, 64, 0, 0, 0.0f},                    // coarse
        {0x100 | 0x20 | 8, 256, 128, 2, 0.0f},  // resampled, two blur passes
        {0x200 | 0x40 | 5, 32, 0, 4, 400.0f},   // faded, four passes
        {0x10 | 2, 16, 0, 1, 0.0f},             // below 32: no image-processing target
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        std::memset(&cam, 0, sizeof cam);
        const int ok = ProjTexShadow_InitCamera(&cam, c.flags, 400.0f, 0.28f);
        if (c.large == 16)
        {
            // Blur at 16 texels has no shared target: set-up fails.
            EXPECT_EQ(ok, 0);
            ProjTexShadow_ShutdownCamera(&cam);
            continue;
        }
        ASSERT_EQ(ok, 1);
        EXPECT_EQ(RwRasterGetWidth(cam.pLargeRaster), c.large);
        EXPECT_EQ(cam.pLargeRaster->cType, rwRASTERTYPECAMERATEXTURE);
        EXPECT_EQ(cam.pLargeRaster->depth, 16);
        EXPECT_EQ(cam.iBlurLevel, c.blur);
        EXPECT_FLOAT_EQ(cam.fFadeDistance, c.fade);
        EXPECT_EQ(cam.cShadowStrength, 71);
        EXPECT_EQ(cam.iFrameRate, 1);
        if (c.small != 0)
        {
            ASSERT_NE(cam.pSmallRaster, nullptr);
            EXPECT_EQ(RwRasterGetWidth(cam.pSmallRaster), c.small);
            EXPECT_EQ(cam.pShadowRaster, cam.pSmallRaster);
        }
        else
        {
            EXPECT_EQ(cam.pSmallRaster, nullptr);
            EXPECT_EQ(cam.pShadowRaster, cam.pLargeRaster);
        }
        EXPECT_EQ(cam.pIPRaster != nullptr, c.small != 0 || c.blur != 0);
        EXPECT_EQ(cam.pCamera, ProjTexShadow_GetIPCamera(c.large));
        EXPECT_EQ(RwCameraGetProjection(cam.pCamera), rwPARALLEL);
        ProjTexShadow_ShutdownCamera(&cam);
    }
    // Shared per size; other sizes have none.
    EXPECT_EQ(ProjTexShadow_GetIPCamera(64), ProjTexShadow_GetIPCamera(64));
    EXPECT_NE(ProjTexShadow_GetIPCamera(64), ProjTexShadow_GetIPCamera(128));
    EXPECT_EQ(ProjTexShadow_GetIPCamera(48), nullptr);
    EXPECT_EQ(ProjTexShadow_GetIPRaster(16), nullptr);
}

TEST_F(ProjTexShadow, TheSphereFillsTheTexture)
{
    ASSERT_EQ(ProjTexShadow_InitCamera(&cam, 7, 400.0f, 0.28f), 1);
    const RwV3d c = {100.0f, 50.0f, 200.0f};
    Aim(c);
    // Camera right is -z: a point R to the right maps to u = 0, R to the left to u = 1.
    struct Case
    {
        RwV3d p;
        float u, v;
    };
    const Case cases[] = {
        {c, 0.5f, 0.5f},
        {{c.x, c.y, c.z - kR}, 0.0f, 0.5f},
        {{c.x, c.y, c.z + kR}, 1.0f, 0.5f},
        {{c.x + kR, c.y, c.z}, 0.5f, 0.0f},
        {{c.x - kR, c.y - 30.0f, c.z}, 0.5f, 1.0f},  // depth does not move u, v
    };
    for (const Case& k : cases)
    {
        const RwV3d uvw = Map(k.p);
        EXPECT_NEAR(uvw.x, k.u, 1e-4f);
        EXPECT_NEAR(uvw.y, k.v, 1e-4f);
    }
    // The camera stands 2 R up the light: the centre is at depth 2 R, w = 2 without fade.
    EXPECT_NEAR(Map(c).z, 2.0f, 1e-4f);
    const RwMatrix* ltm = RwFrameGetLTM(RwCameraGetFrame(cam.pCamera));
    EXPECT_NEAR(ltm->pos.y, c.y + 2.0f * kR, 1e-3f);
    EXPECT_NEAR(RwCameraGetFarClipPlane(cam.pCamera), 4.0f * kR, 1e-3f);
    EXPECT_NEAR(cam.shadowRegion.t.sphere.center.y, c.y - kR, 1e-4f);
    EXPECT_NEAR(cam.shadowRegion.t.sphere.radius, 1.5f * kR, 1e-4f);
}

TEST_F(ProjTexShadow, TrianglesOutsideOrBehindAreNotAdded)
{
    ASSERT_EQ(ProjTexShadow_InitCamera(&cam, 7, 400.0f, 0.28f), 1);
    const RwV3d c = {0.0f, kR, 0.0f};
    Aim(c);
    const float far = 3.0f * kR;
    struct Case
    {
        const char* what;
        RwV3d a, b, d;
        int added;
    };
    const Case cases[] = {
        {"under the sphere", {-10, 0, -10}, {10, 0, 0}, {0, 0, 10}, 1},
        {"straddling the square", {-far, 0, 0}, {far, 0, 0}, {0, 0, far}, 1},
        {"all right of the square", {0, 0, -far}, {10, 0, -far}, {0, 0, -2 * far}, 0},
        {"all left", {0, 0, far}, {10, 0, far}, {0, 0, 2 * far}, 0},
        {"all above v", {far, 0, 0}, {far, 0, 10}, {2 * far, 0, 0}, 0},
        {"all below v", {-far, 0, 0}, {-far, 0, 10}, {-2 * far, 0, 0}, 0},
        {"behind the projector", {0, 2 * far, 0}, {10, 2 * far, 0}, {0, 2 * far, 10}, 0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        cam.vb.count = 0;
        EXPECT_EQ(ProjTexShadow_CreateIm3dTriVerts(&cam, &k.a, &k.b, &k.d), k.added);
        EXPECT_EQ(cam.vb.count, 3u * static_cast<unsigned>(k.added));
    }
    cam.vb.count = 0;
    const Case& in = cases[0];
    ProjTexShadow_CreateIm3dTriVerts(&cam, &in.a, &in.b, &in.d);
    EXPECT_EQ(cam.vb.vertices[0].color, 0x47474747u);  // 0.28 of 255, all four bytes
    // A full buffer takes no more.
    cam.vb.count = kShadowMaxVertices;
    EXPECT_EQ(ProjTexShadow_CreateIm3dTriVerts(&cam, &in.a, &in.b, &in.d), 0);
    EXPECT_EQ(cam.vb.count, kShadowMaxVertices);
}

TEST_F(ProjTexShadow, FadeDarkensLessWithDepth)
{
    ASSERT_EQ(ProjTexShadow_InitCamera(&cam, 0x200 | 7, 400.0f, 0.28f), 1);
    const RwV3d c = {0.0f, kR, 0.0f};
    Aim(c);
    // w = depth / (400 + R): the camera is 2 R above the centre.
    const float camY = c.y + 2.0f * kR;
    const RwV3d near = {0, camY - 100.0f, 0}, mid = {1, camY - 300.0f, 0},
                far = {0, camY - 600.0f, 1};
    ASSERT_EQ(ProjTexShadow_CreateIm3dTriVerts(&cam, &near, &mid, &far), 1);
    const auto value = [](float depth)
    {
        const float w = depth / (400.0f + kR);
        const float f = 1.0f - w * w;
        return f < 0.0f ? 0u : static_cast<unsigned>(f * 71.0f);
    };
    EXPECT_EQ(cam.vb.vertices[0].color & 0xFF, value(100.0f));
    EXPECT_EQ(cam.vb.vertices[1].color & 0xFF, value(300.0f));
    EXPECT_EQ(cam.vb.vertices[2].color, 0u);  // beyond the fade distance
}

TEST_F(ProjTexShadow, ReceiversFaceTheLightAndAreGatheredPastTenCentimetres)
{
    MakeWorld();
    ASSERT_EQ(ProjTexShadow_InitCamera(&cam, 7, 400.0f, 0.28f), 1);
    Aim({0.0f, kR, 0.0f});
    ProjTexShadow_BeginRender();
    ProjTexShadow_Render(&cam, world, 0);
    // The ground quad and the floor; the wall faces away from the light.
    ASSERT_EQ(cam.vb.count, 9u);
    EXPECT_FLOAT_EQ(cam.vb.vertices[0].objVertex.y, 1.0f);
    EXPECT_FLOAT_EQ(cam.vb.vertices[6].objVertex.y, 1.0f);  // the floor lifted 1 cm

    struct Step
    {
        float x;
        unsigned int count;
    };
    // A marker count shows whether the buffer was gathered again.
    const Step steps[] = {{9.0f, 3u}, {20.0f, 9u}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.x);
        cam.vb.count = 3;
        const float v0 = cam.vb.vertices[0].v;
        Aim({s.x, kR, 0.0f});
        ProjTexShadow_Render(&cam, world, 0);
        EXPECT_EQ(cam.vb.count, s.count);
        if (s.count == 3u)
        {
            EXPECT_NE(cam.vb.vertices[0].v, v0);  // texture coordinates follow the character
        }
    }
    // 11 cm from the last gathering (at 20) gathers again.
    cam.vb.count = 3;
    Aim({31.0f, kR, 0.0f});
    ProjTexShadow_Render(&cam, world, 0);
    EXPECT_EQ(cam.vb.count, 9u);
    // A sphere of radius 0 casts nothing.
    Aim({31.0f, kR, 0.0f}, 0.0f);
    ProjTexShadow_Render(&cam, world, 0);
    EXPECT_EQ(cam.vb.count, 0u);
    ProjTexShadow_EndRender();
}

TEST_F(ProjTexShadow, TextureUpdateSetsAndRestoresTheSynthesizer)
{
    ASSERT_EQ(ProjTexShadow_InitCamera(&cam, 7, 400.0f, 0.28f), 1);
    Aim({0.0f, kR, 0.0f});
    intptr_t before = 0;
    RpSkyRenderStateGet(rpSKYRENDERSTATEATEST, &before);
    ProjTexShadow_CameraInitUpdate(&cam, 42);
    EXPECT_EQ(cam.iLastFrame, 42);
    EXPECT_EQ(RwCameraGetRaster(cam.pCamera), cam.pLargeRaster);
    EXPECT_EQ(cam.pCamera->clearColour.alpha, 0);
    ASSERT_EQ(ProjTexShadow_CameraBeginUpdate(&cam), 1);
    intptr_t during = 0;
    RpSkyRenderStateGet(rpSKYRENDERSTATEATEST, &during);
    EXPECT_EQ(during, 0x7ED);
    // 128 x 128 with a margin of 1: x and y from 1 to 125.
    const unsigned long long scissor = 1ull | (125ull << 16) | (1ull << 32) | (125ull << 48);
    EXPECT_EQ(_CameraScissorValue(cam.pCamera, 1), scissor);
    EXPECT_EQ(Gs_ReadReg(GS_SCISSOR_1), scissor);
    EXPECT_EQ(Gs_ReadReg(GS_FBA_1), 1u);
    ProjTexShadow_CameraEndUpdate(&cam);
    EXPECT_EQ(Gs_ReadReg(GS_FBA_1), 0u);
    intptr_t after = 0;
    RpSkyRenderStateGet(rpSKYRENDERSTATEATEST, &after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(RwCameraGetCurrentCamera(), nullptr);
    EXPECT_EQ(ProjTexShadow_CameraDeinitUpdate(&cam), 0);
}

TEST_F(ProjTexShadow, EffectsRenderThroughTheImageCamera)
{
    ASSERT_EQ(ProjTexShadow_InitCamera(&cam, 0x100 | 0x20 | 8, 400.0f, 0.28f), 1);
    Aim({0.0f, kR, 0.0f});
    const RwInt32 before = RwImGetPrimitiveCount();
    ProjTexShadow_CameraInitUpdate(&cam, 1);
    ProjTexShadow_CameraBeginUpdate(&cam);
    ProjTexShadow_CameraEndUpdate(&cam);
    ProjTexShadow_CameraDeinitUpdate(&cam);
    // One resample quad and two quads per blur pass.
    EXPECT_EQ(RwImGetPrimitiveCount() - before, 5);
    EXPECT_EQ(RwCameraGetRaster(cam.pIPCamera), nullptr);
    EXPECT_EQ(RwCameraGetCurrentCamera(), nullptr);
    EXPECT_EQ(ShadowRasterBlur(cam.pShadowRaster, cam.pIPRaster, cam.pIPCamera, 0), 1);
    EXPECT_EQ(RwImGetPrimitiveCount() - before, 5);
}

}  // namespace

namespace
{

// Whether texel (x, y) of a 16-bit shadow texture has its alpha bit set.
bool Covered(const RwRaster* r, int x, int y)
{
    return (Gs_ReadPixel(r->sky.tex0Lsb & 0x3FFF, 64 * ((r->width + 63) / 64), GS_PSMCT16S, x, y) &
            0x8000) != 0;
}

}  // namespace

TEST_F(ProjTexShadow, TheSilhouetteIsDrawnIntoTheLargeTextureAndResampledToHalfSize)
{
    ASSERT_EQ(ProjTexShadow_InitCamera(&cam, 0x100 | 7, 400.0f, 0.28f), 1);
    ASSERT_EQ(cam.pSmallRaster->width, 64);
    Aim({0.0f, kR, 0.0f});
    ProjTexShadow_CameraInitUpdate(&cam, 1);
    ASSERT_EQ(ProjTexShadow_CameraBeginUpdate(&cam), 1);
    // The caller's drawing: an opaque square over the middle of the 128 x 128 texture, and one
    // reaching its edge, where the scissor keeps a clear border.
    const auto square = [](float x0, float y0, float x1, float y1)
    {
        RwIm2DVertex v[4];
        Im2DSetVertex(&v[0], x0, y0, 0.5f, 0, 0, 1);
        Im2DSetVertex(&v[1], x1, y0, 0.5f, 0, 0, 1);
        Im2DSetVertex(&v[2], x1, y1, 0.5f, 0, 0, 1);
        Im2DSetVertex(&v[3], x0, y1, 0.5f, 0, 0, 1);
        RwIm2DRenderPrimitive(rwPRIMTYPETRIFAN, v, 4);
    };
    RwRenderStateSet(rwRENDERSTATETEXTURERASTER, nullptr);
    square(32, 32, 96, 96);
    square(0, 100, 20, 128);
    ProjTexShadow_CameraEndUpdate(&cam);
    EXPECT_TRUE(Covered(cam.pLargeRaster, 64, 64));
    EXPECT_FALSE(Covered(cam.pLargeRaster, 10, 10));
    EXPECT_FALSE(Covered(cam.pLargeRaster, 0, 110)) << "the border stays clear";
    EXPECT_TRUE(Covered(cam.pLargeRaster, 1, 110));
    ProjTexShadow_CameraDeinitUpdate(&cam);
    // Half size: the square's inside is covered, around it is clear.
    EXPECT_TRUE(Covered(cam.pSmallRaster, 32, 32));
    EXPECT_TRUE(Covered(cam.pSmallRaster, 20, 44));
    EXPECT_FALSE(Covered(cam.pSmallRaster, 8, 8));
    EXPECT_FALSE(Covered(cam.pSmallRaster, 52, 32));
    EXPECT_EQ(cam.pShadowRaster, cam.pSmallRaster);
}
