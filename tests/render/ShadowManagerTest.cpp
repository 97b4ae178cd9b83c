// The shadow manager: the visible list, camera assignment by distance, render priorities and
// the last-pitch view.
#include "src/render/ShadowManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "src/anim/Char.h"
#include "src/core/main/AppDir.h"
#include "src/game/Player.h"
#include "src/render/GameCam.h"
#include "src/render/Shadow.h"
#include "tests/render/KitSetup.h"

namespace
{

// Runs the shadow manager on eleven characters: three get the 128-texel cameras of cache 0, five
// the 64-texel ones of cache 1, and three are left over. The fixture writes the global character
// list itself and swaps in its own game camera. Frame() then rebuilds the visible list and hands
// out cameras, and the tests read the result back through each character's pCacheEntry. Other
// tests call the priority function directly, set the cameras up again with little texture memory,
// and update in last-pitch mode.
constexpr int kCharacters = 11;

class ShadowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kitsetup::Reset(0);
        ASSERT_EQ(Shadow_Init(), 1);
        ASSERT_EQ(Shadow_InitProjTexShadows(), 1);
        // The game camera at the kit origin looking down kit +z (the game's -y).
        camera = RwCameraCreate();
        frame = RwFrameCreate();
        RwCameraSetFrame(camera, frame);
        RwCameraSetFarClipPlane(camera, 100000.0f);
        const RwV2d window = {1.0f, 1.0f};
        RwCameraSetViewWindow(camera, &window);
        // The game camera is a global, so the old pointer is kept and put back in TearDown before
        // this camera is destroyed.
        savedCamera = GameCam_prwcamera;
        GameCam_prwcamera = camera;
        characters = std::make_unique<Char_tCharacter[]>(kCharacters);
        tagShadow_CharacterList& list = g_shadowData.characterList;
        for (int i = 0; i < kCharacters; ++i)
        {
            Char_tCharacter& c = characters[i];
            c.eType = CHAR_TYPE_PLAYER;
            c.iState = CHAR_STATE_SIGNALS;
            c.boolDraw = 1;
            // Character i stands 20 + 10 * i in front of the camera, from 20 to 120, so index
            // order is also distance order and the expected tables can be read by index.
            c.vectorPosition = {0.0f, -20.0f - 10.0f * static_cast<float>(i), 0.0f};
            // Clearing the entry drops any camera and last render frame an earlier test left in
            // the global list.
            list.character[i] = {};
            list.character[i].pCharacter = &c;
            list.character[i].forceShadowUpdate = 1;
        }
        list.numCharacters = kCharacters;
    }
    void TearDown() override
    {
        Shadow_Shutdown();
        GameCam_prwcamera = savedCamera;
        // The frame is detached first, so the camera never holds a pointer to a destroyed frame.
        RwCameraSetFrame(camera, nullptr);
        RwFrameDestroy(frame);
        RwCameraDestroy(camera);
    }
    // The cache (0 sharp, 1 coarse, -1 none) character i holds.
    static int CacheOf(int i)
    {
        const tagShadow_CameraCacheEntry* e = g_shadowData.characterList.character[i].pCacheEntry;
        if (e == nullptr)
            return -1;
        return e->pParentCache == &g_shadowData.m_cameraCache[0] ? 0 : 1;
    }
    static void Frame()
    {
        // The order matters: cameras are assigned from the visible list this call rebuilds.
        Shadow_UpdateCharacterList();
        Shadow_AssignCharacterCameras();
    }

    RwCamera* camera = nullptr;
    RwFrame* frame = nullptr;
    RwCamera* savedCamera = nullptr;
    std::unique_ptr<Char_tCharacter[]> characters;
};

TEST_F(ShadowManager, NearestThreeSharpNextFiveCoarseRestNone)
{
    EXPECT_EQ(g_shadowData.m_numProjTexShadowCam, 8);
    characters[10].eType = CHAR_TYPE_BENCH;  // never casts a shadow
    Frame();
    ASSERT_EQ(g_shadowData.visibleList.numCharacters, 10);
    // Characters 8 and 9 are visible but find all eight cameras taken; character 10 has none
    // because a bench character never enters the visible list.
    const int expected[kCharacters] = {0, 0, 0, 1, 1, 1, 1, 1, -1, -1, -1};
    for (int i = 0; i < kCharacters; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(CacheOf(i), expected[i]);
    }
    EXPECT_EQ(g_shadowData.m_cameraCache[0].pEntryList[0].pShadowCam->pLargeRaster->width, 128);
    EXPECT_EQ(g_shadowData.m_cameraCache[1].pEntryList[0].pShadowCam->pLargeRaster->width, 64);
}

TEST_F(ShadowManager, MovingFromFourthToSecondTakesASharpCameraForced)
{
    Frame();
    tagShadow_ShadowCharacter& fourth = g_shadowData.characterList.character[3];
    // Both fields get values that differ from what a camera change writes, so the checks below can
    // see the reset.
    fourth.forceShadowUpdate = 0;
    fourth.iLastRenderFrame = 5;
    ASSERT_EQ(CacheOf(3), 1);
    // The distances now run 20, 25, 30, 40, which puts character 3 second and pushes character 2
    // to fourth.
    characters[3].vectorPosition.fY = -25.0f;  // between the first and the second
    Frame();
    EXPECT_EQ(g_shadowData.visibleList.pCharacter[1], &fourth);
    EXPECT_EQ(CacheOf(3), 0);
    // A camera from the other cache holds no silhouette of this character, so the change must
    // force a render and forget the last frame.
    EXPECT_EQ(fourth.forceShadowUpdate, 1);
    EXPECT_EQ(fourth.iLastRenderFrame, 0u);
    // A character out of view gives its camera back.
    characters[0].vectorPosition.fY = 50.0f;
    // The camera looks down -y, so y = 50 lies behind it.
    Frame();
    EXPECT_EQ(CacheOf(0), -1);
}

TEST_F(ShadowManager, PrioritiesFollowWaitDistanceAndRole)
{
    Player_tPlayer pitcher{};
    pitcher.iRole = PLAYER_ROLE_PITCHER;
    struct Case
    {
        const char* what;
        float distanceCm;
        unsigned int lastFrame;
        bool idle, isPitcher;
        float priority;
    };
    // The wait is 100 - lastFrame, and the priority is its square over a divisor that grows with
    // distance: 1 at 10 cm, 15 at 1000 cm, 137 at 3000 cm. Four frames at 1000 cm give 16 / 15.
    // Idle scales that by 0.35 and a pitcher by 2.5. A wait of 61 frames adds 100000, while 60
    // adds nothing.
    const Case cases[] = {
        {"1000 cm, 4 frames", 1000.0f, 96, false, false, 16.0f / 15.0f},
        {"3000 cm, 4 frames", 3000.0f, 96, false, false, 16.0f / 137.0f},
        {"idle", 1000.0f, 96, true, false, 0.35f * 16.0f / 15.0f},
        {"pitcher", 1000.0f, 96, false, true, 2.5f * 16.0f / 15.0f},
        {"near the camera", 10.0f, 96, false, false, 16.0f},
        {"61 frames", 3000.0f, 39, false, false, 61.0f * 61.0f / 137.0f + 100000.0f},
        {"60 frames", 1000.0f, 40, false, false, 3600.0f / 15.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Char_tCharacter ch{};
        ch.eType = CHAR_TYPE_PLAYER;
        ch.iState = c.idle ? CHAR_STATE_IDLE : CHAR_STATE_SIGNALS;
        ch.pParent = c.isPitcher ? &pitcher : nullptr;
        tagShadow_ShadowCharacter sc{};
        sc.pCharacter = &ch;
        sc.fSqrDistanceFromCamera = c.distanceCm * c.distanceCm;
        sc.iLastRenderFrame = c.lastFrame;
        EXPECT_NEAR(Shadow_Priority(&sc, 100), c.priority, c.priority * 1e-5f);
        sc.forceShadowUpdate = 1;
        // A forced update outranks the other cases whatever the distance, wait or role.
        EXPECT_EQ(Shadow_Priority(&sc, 100), 1e37f);
    }
}

TEST_F(ShadowManager, CamerasThatCouldNotBeMadeAreNeverHandedOut)
{
    // The texture cache keeps room for two 128 x 128 render targets only: set-up stops at the
    // third camera, and its cache lists all three entries but hands out two.
    Shadow_ShutdownProjTexShadows();
    const RwUInt32 blocks = RpSkyTexCacheEndBlock() - RpSkyTexCacheStartBlock();
    // At 16 bits a texel a 128 x 128 target takes 128 blocks of 256 bytes, so the 300 blocks left
    // hold two (256) but not three (384).
    ASSERT_NE(RpSkyTexCacheReserve(blocks - 300), 0u);
    // Set-up still reports success when it runs out of room; only the counts show how many cameras
    // exist.
    ASSERT_EQ(Shadow_InitProjTexShadows(), 1);
    EXPECT_EQ(g_shadowData.m_numProjTexShadowCam, 2);
    EXPECT_EQ(g_shadowData.m_cameraCache[0].entryCount, 3);
    EXPECT_EQ(g_shadowData.m_cameraCache[0].freeCount, 2);
    EXPECT_EQ(g_shadowData.m_cameraCache[1].entryCount, 5);
    EXPECT_EQ(g_shadowData.m_cameraCache[1].freeCount, 0);
    Frame();
    // The third nearest gets nothing although cache 0 lists three entries, because freeCount
    // limits what is handed out.
    const int expected[kCharacters] = {0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    for (int i = 0; i < kCharacters; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(CacheOf(i), expected[i]);
    }
}

TEST_F(ShadowManager, NothingInTheLastPitchView)
{
    AppDir_appdir = AppDir_cAppDir(kitsetup::kQuietModeTable);
    AppDir_appdir.RequestMode(APPDIR_MODE_LASTPITCH);
    // The requested mode only takes effect at this check, so it must come before the update.
    AppDir_appdir.CheckForModeChange();
    Shadow_Update(nullptr, 10, nullptr);
    Shadow_RenderWorld(nullptr, 1, nullptr, 10);
    EXPECT_EQ(g_shadowData.visibleList.numCharacters, 0);
    EXPECT_EQ(CacheOf(0), -1);
    // The mode lives in a global, so a default object replaces it for whatever runs next.
    AppDir_appdir = AppDir_cAppDir();
}

}  // namespace
