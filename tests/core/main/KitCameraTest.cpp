/*
 * Checks the cameras built on the RenderWare kit: how a game camera turns into a kit frame and
 * view window, how points map between the two axis systems, which spheres count as outside the
 * view, and what creation and destruction leave behind. The fixture starts the engine on counting
 * memory functions, which share an allocation budget and a count of live blocks. Most tests create
 * a camera, feed it a game camera through RwCamera_Update and read the frame's matrix. The last
 * one shrinks the budget step by step, so creation fails at one allocation after another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "src/core/main/KitCamera.h"
#include "src/render/Camera.h"

namespace
{

// Fails every allocation from the given count on (counting from 1), so creation failures can be
// reached one by one.
// Blocks live counts what the kit holds, so a failure can be seen to free what it took.
int _allocationsLeft = -1;
// Only differences mean anything, since the engine itself holds blocks while a test runs.
int _liveBlocks = 0;
// A budget of 0 refuses the call, a positive one goes down by one, and -1 is left alone and so
// never runs out.
void* _CountedMalloc(size_t size)
{
    if (_allocationsLeft == 0)
        return nullptr;
    if (_allocationsLeft > 0)
        _allocationsLeft--;
    void* p = std::malloc(size);
    _liveBlocks += p != nullptr;
    return p;
}
void* _CountedCalloc(size_t count, size_t size)
{
    if (_allocationsLeft == 0)
        return nullptr;
    if (_allocationsLeft > 0)
        _allocationsLeft--;
    void* p = std::calloc(count, size);
    _liveBlocks += p != nullptr;
    return p;
}
void* _CountedRealloc(void* mem, size_t size)
{
    if (_allocationsLeft == 0)
        return nullptr;
    if (_allocationsLeft > 0)
        _allocationsLeft--;
    void* p = std::realloc(mem, size);
    // Growing or moving an existing block is no new block, so only a realloc of null adds to the
    // count.
    _liveBlocks += mem == nullptr && p != nullptr;
    return p;
}
void _CountedFree(void* mem)
{
    // Freeing null is allowed and must not lower the count.
    _liveBlocks -= mem != nullptr;
    std::free(mem);
}

class KitCamera : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _allocationsLeft = -1;
        // Static, so the table outlives SetUp and stays valid while the engine runs.
        static RwMemoryFunctions functions = {_CountedMalloc, _CountedFree, _CountedRealloc,
                                              _CountedCalloc};
        ASSERT_TRUE(RwEngineInit(&functions, rwENGINEINITNOFREELISTS, 32768));
        ASSERT_TRUE(RwEngineOpen(nullptr));
        ASSERT_TRUE(RwEngineStart());
    }
    void TearDown() override
    {
        // A test that stops early may leave the budget at 0; lifting it here keeps the shutdown
        // from running out of memory.
        _allocationsLeft = -1;
        EXPECT_TRUE(RwEngineStop());
        EXPECT_TRUE(RwEngineClose());
        EXPECT_TRUE(RwEngineTerm());
    }

    static Camera_tCamera GameCamera(Vector3_tVector from, Vector3_tVector at, float fov)
    {
        // Fields not set below start at zero.
        Camera_tCamera c{};
        c.vectorFrom = from;
        c.vectorAt = at;
        c.angleFieldOfView = fov;
        return c;
    }
};

void ExpectV3(const RwV3d& v, float x, float y, float z, float tolerance = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

float Length(const RwV3d& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float Dot(const RwV3d& a, const RwV3d& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TEST_F(KitCamera, LevelGameCameraBecomesKitFrameAndViewWindow)
{
    RwCamera* camera = CameraCreate(640, 448, 1, rwRASTERTYPECAMERA);
    ASSERT_NE(camera, nullptr);
    Camera_tCamera game = GameCamera({0, 0, 10}, {10, 0, 10}, 1.0f);
    ASSERT_EQ(RwCamera_Update(camera, &game), 1);

    const RwMatrix* ltm = RwFrameGetLTM(RwCameraGetFrame(camera));
    // Game lengths are in feet and kit lengths in centimetres: a height of 10 becomes 10 * 30.48 =
    // 304.8 on the kit's y axis.
    ExpectV3(ltm->pos, 0.0f, 304.8f, 0.0f, 1e-3f);
    ExpectV3(ltm->at, 1.0f, 0.0f, 0.0f);  // the game's +x is the kit's +x
    ExpectV3(ltm->up, 0.0f, 1.0f, 0.0f);  // the game's z is the kit's y
    // Right is up cross at: (0, 1, 0) x (1, 0, 0) = (0, 0, -1). That is the game's +y, since the
    // mapping negates y into the kit's z.
    ExpectV3(ltm->right, 0.0f, 0.0f, -1.0f);
    // Half the 1.0 radian angle gives x: tan(0.5) = 0.5463. The y value is about 0.77 of that, not
    // the 0.7 that 448 / 640 would give.
    EXPECT_NEAR(RwCameraGetViewWindow(camera)->x, 0.5463f, 1e-4f);
    EXPECT_NEAR(RwCameraGetViewWindow(camera)->y, 0.4207f, 1e-4f);
    EXPECT_EQ(RwCameraGetNearClipPlane(camera), 75.0f);
    EXPECT_EQ(RwCameraGetFarClipPlane(camera), 100000.0f);

    RwCamera_Destroy(&camera, nullptr);
    EXPECT_EQ(camera, nullptr);
}

TEST_F(KitCamera, FrameStaysOrthonormalForAnyView)
{
    RwCamera* camera = CameraCreate(64, 64, 0, rwRASTERTYPECAMERA);
    ASSERT_NE(camera, nullptr);
    struct Case
    {
        Vector3_tVector from, at;
    };
    // The last two views have no natural frame: straight down, the look axis is parallel to the
    // vertical, and with the eye on the look-at point it has no length. Both must still give three
    // unit axes at right angles.
    const Case cases[] = {
        {{0, 0, 10}, {10, 0, 0}},        // pitched down 45 degrees
        {{60, 60, 5}, {0.6f, 0.6f, 3}},  // from the mound toward the plate
        {{0, 0, 100}, {0, 0, 0}},        // straight down
        {{5, 5, 5}, {5, 5, 5}},          // eye on the look-at point
    };
    for (const Case& c : cases)
    {
        Camera_tCamera game = GameCamera(c.from, c.at, 0.8f);
        ASSERT_EQ(RwCamera_Update(camera, &game), 1);
        const RwMatrix* m = RwFrameGetLTM(RwCameraGetFrame(camera));
        for (const RwV3d* axis : {&m->right, &m->up, &m->at})
            EXPECT_NEAR(Length(*axis), 1.0f, 1e-5f) << c.at.fX;
        EXPECT_NEAR(Dot(m->right, m->up), 0.0f, 1e-5f);
        EXPECT_NEAR(Dot(m->right, m->at), 0.0f, 1e-5f);
        EXPECT_NEAR(Dot(m->up, m->at), 0.0f, 1e-5f);
        // The position follows the axis mapping in feet to centimetres: x stays x, z becomes y,
        // and y becomes -z.
        ExpectV3(m->pos, c.from.fX * 30.48f, c.from.fZ * 30.48f, -c.from.fY * 30.48f, 1e-3f);
    }
    // The look axis points at the look-at point: down 45 degrees toward the game's +x.
    Camera_tCamera game = GameCamera({0, 0, 10}, {10, 0, 0}, 0.8f);
    RwCamera_Update(camera, &game);
    ExpectV3(RwFrameGetLTM(RwCameraGetFrame(camera))->at, 0.7071068f, -0.7071068f, 0.0f);
    RwCamera_Destroy(&camera, nullptr);
}

TEST_F(KitCamera, AxisMappingRoundTrips)
{
    // Three different values, so a swapped axis or a lost sign shows: x gives 30.48, z gives 91.44
    // and y gives -60.96.
    RwV3d kit = KitCam_GameToKit({1.0f, 2.0f, 3.0f});
    ExpectV3(kit, 30.48f, 91.44f, -60.96f, 1e-4f);
    Vector3_tVector back = KitCam_KitToGame(kit);
    EXPECT_NEAR(back.fX, 1.0f, 1e-5f);
    EXPECT_NEAR(back.fY, 2.0f, 1e-5f);
    EXPECT_NEAR(back.fZ, 3.0f, 1e-5f);
}

TEST_F(KitCamera, FrustumSphereTest)
{
    RwCamera* camera = CameraCreate(640, 448, 0, rwRASTERTYPECAMERA);
    ASSERT_NE(camera, nullptr);
    Camera_tCamera game = GameCamera({0, 0, 10}, {10, 0, 10}, 1.0f);
    RwCamera_Update(camera, &game);

    // The kit's clip planes in feet: about 2.46 for the near one and 3280.84 for the far one.
    const float nearFt = 75.0f * 0.0328084f;
    const float farFt = 100000.0f * 0.0328084f;
    struct Case
    {
        Vector3_tVector centre;
        float radius;
        int outside;
    };
    // The planes are not treated alike. At the near plane a sphere is inside as soon as it reaches
    // past it: 0.9 short with radius 1 still counts. At the far plane it must fit in front
    // entirely: 0.9 short already sticks out by 0.1. Sideways, the view is 54.6 feet to either
    // side at distance 100. The last sphere lies about 155 feet from the lower plane, so its
    // radius of 200 reaches in.
    const Case cases[] = {
        {{100, 0, 10}, 1, 0},     // straight ahead
        {{nearFt, 0, 10}, 1, 0},  // straddling the near plane: inside
        {{nearFt - 0.9f, 0, 10}, 1, 0},
        {{nearFt - 1.1f, 0, 10}, 1, 1},  // wholly before the near plane
        {{-10, 0, 10}, 1, 1},            // behind the camera
        {{farFt, 0, 10}, 1, 1},          // straddling the far plane: outside
        {{farFt - 1.1f, 0, 10}, 1, 0},
        {{farFt - 0.9f, 0, 10}, 1, 1},  // reaching past the far plane at all
        {{100, 200, 10}, 1, 1},         // far to the left (the game's +y)
        {{100, -200, 10}, 1, 1},
        {{100, 0, 200}, 1, 1},     // above
        {{100, 0, -200}, 1, 1},    // below
        {{100, 0, -200}, 200, 0},  // ... unless large enough to reach in
    };
    for (const Case& c : cases)
        EXPECT_EQ(Camera_RW_IsObjectOutsideFrustrum(&c.centre, c.radius, camera), c.outside)
            << c.centre.fX << "," << c.centre.fY << "," << c.centre.fZ << " r " << c.radius;
    RwCamera_Destroy(&camera, nullptr);
}

TEST_F(KitCamera, InitGivesFrameRastersPlanesAndWorld)
{
    RwBBox box{{100, 100, 100}, {-100, -100, -100}};
    RpWorld* world = RpWorldCreate(&box);
    ASSERT_NE(world, nullptr);

    RwCamera* camera = nullptr;
    ASSERT_NE(RwCamera_Init(&camera, 320, 240, 1, 15.0f, 1500.0f, 0.5f, 0.4f, world), nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(RwCameraGetFrame(camera), nullptr);
    RwRaster* raster = RwCameraGetRaster(camera);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(RwRasterGetWidth(raster), 320);
    EXPECT_EQ(RwRasterGetHeight(raster), 240);
    EXPECT_EQ(RwRasterGetType(raster), rwRASTERTYPECAMERA);
    ASSERT_NE(RwCameraGetZRaster(camera), nullptr);
    EXPECT_EQ(RwRasterGetType(RwCameraGetZRaster(camera)), rwRASTERTYPEZBUFFER);
    EXPECT_EQ(RwCameraGetNearClipPlane(camera), 15.0f);
    EXPECT_EQ(RwCameraGetFarClipPlane(camera), 1500.0f);
    EXPECT_EQ(RwCameraGetViewWindow(camera)->x, 0.5f);
    EXPECT_EQ(RwCameraGetViewWindow(camera)->y, 0.4f);
    EXPECT_EQ(RwCameraGetWorld(camera), world);

    // Again on the same slot: the same camera with new parts of the new size, no Z raster.
    RwCamera* first = camera;
    // The second call asks for no Z raster, so the one from the first call has to go and not
    // linger on the reused camera.
    ASSERT_NE(RwCamera_Init(&camera, 64, 32, 0, 1.0f, 10.0f, 1.0f, 1.0f, world), nullptr);
    EXPECT_EQ(camera, first);
    EXPECT_EQ(RwRasterGetWidth(RwCameraGetRaster(camera)), 64);
    EXPECT_EQ(RwCameraGetZRaster(camera), nullptr);

    // The camera goes before the world it was added to, while that world still exists.
    RwCamera_Destroy(&camera, world);
    EXPECT_EQ(camera, nullptr);
    RwCamera_Destroy(&camera, world);  // an empty slot: nothing
    RpWorldDestroy(world);
}

TEST_F(KitCamera, CreationFailuresLeaveNothingBehind)
{
    // Count the allocations of a whole creation, then fail each one in turn.
    const int liveBefore = _liveBlocks;
    _allocationsLeft = 1000;
    RwCamera* camera = CameraCreate(32, 32, 1, rwRASTERTYPECAMERA);
    ASSERT_NE(camera, nullptr);
    // The part of the budget one full creation used, read before the destroy call.
    const int needed = 1000 - _allocationsLeft;
    RwCamera_Destroy(&camera, nullptr);
    ASSERT_EQ(_liveBlocks, liveBefore);
    // Guards the loop below: with a count near zero it would hardly test anything.
    ASSERT_GT(needed, 2);
    for (int allowed = 0; allowed < needed; allowed++)
    {
        _allocationsLeft = allowed;
        EXPECT_EQ(CameraCreate(32, 32, 1, rwRASTERTYPECAMERA), nullptr) << allowed;
        RwCamera* slot = nullptr;
        // The first creation has used up the budget, so it is set again to make RwCamera_Init fail
        // at the same allocation.
        _allocationsLeft = allowed;
        EXPECT_EQ(RwCamera_Init(&slot, 32, 32, 1, 1.0f, 10.0f, 1.0f, 1.0f, nullptr), nullptr)
            << allowed;
        // A failed init must leave the slot null, so that no pointer to a half-built camera gets
        // out.
        EXPECT_EQ(slot, nullptr);
        EXPECT_EQ(_liveBlocks, liveBefore) << "blocks left after failing at allocation " << allowed;
    }
    // Teardown still runs on the counting functions.
    _allocationsLeft = -1;
}

}  // namespace
