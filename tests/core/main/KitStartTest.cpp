/*
 * Sends the skeleton its start and stop events and checks what exists in between: the engine, the
 * resources, the world, two cameras, the terminal and the kit's file interface. rsINITIALIZE comes
 * first and rsRWINITIALIZE builds on it. rsRWTERMINATE undoes only the second, so the kit can
 * start again without another rsINITIALIZE. Clock, sound module and timer have to be ready before
 * the first event.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/Kernel.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwRaster.h"
#include "src/core/file/FileFunctions.h"
#include "src/core/main/DebugTerminal.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/resource/Resource.h"
#include "src/render/ZUDRender.h"
#include "src/shell/Hud.h"
#include "tests/SoundModuleStart.h"

namespace
{

TEST(KitStart, InitialiseBuildsWorldAndCamerasAndTerminateTearsThemDown)
{
    Kernel_Reset(Kernel_VirtualClock());
    ASSERT_TRUE(TestStart_BindSoundModule());
    Mn_object = Mn_tsObject{};
    psTimerStart();
    ASSERT_EQ(RsEventHandler(rsINITIALIZE, nullptr), rsEVENTPROCESSED);
    ASSERT_EQ(RsEventHandler(rsRWINITIALIZE, nullptr), rsEVENTPROCESSED);
    EXPECT_EQ(RwEngineGetStatus(), rwENGINESTATUSSTARTED);
    EXPECT_NE(Mn_GetResources()->mSystemWasInitialized, 0);
    // The loading movie is in before the first frame.
    EXPECT_NE(Mn_GetResources()->getMovieData(RESOURCE_MOVIE_LOADING), nullptr);

    // The video mode sets the skeleton's size: 640 x 448.
    EXPECT_EQ(RsGlobal.maximumWidth, 640);
    EXPECT_EQ(RsGlobal.maximumHeight, 448);
    EXPECT_NE(RpSkyGetDeepZBuffer(), 0);

    RpWorld* pWorld = Mn_GetWorldMain();
    ASSERT_NE(pWorld, nullptr);
    // The world box reaches 17500 kit units from the origin, checked at one upper and one lower
    // corner value.
    EXPECT_EQ(RpWorldGetBBox(pWorld)->sup.x, 17500.0f);
    EXPECT_EQ(RpWorldGetBBox(pWorld)->inf.z, -17500.0f);

    RwCamera* p2d = Mn_GetCamera2D();
    ASSERT_NE(p2d, nullptr);
    EXPECT_EQ(RwRasterGetWidth(RwCameraGetRaster(p2d)), 640);
    EXPECT_EQ(RwRasterGetHeight(RwCameraGetRaster(p2d)), 448);
    ASSERT_NE(RwCameraGetZRaster(p2d), nullptr);
    // The window height is the picture's ratio, 448 / 640 = 0.7, compared with a rounding
    // tolerance.
    EXPECT_FLOAT_EQ(RwCameraGetViewWindow(p2d)->y, 0.7f);
    EXPECT_EQ(RwCameraGetNearClipPlane(p2d), 0.05f);
    EXPECT_EQ(RwCameraGetFarClipPlane(p2d), 100.0f);
    // The shell scene and the HUD must hold this very camera and not one of their own.
    EXPECT_EQ(Mn_pScene2DShell->pRwCamera, p2d);
    EXPECT_EQ(Hud_GetCamera2D(), p2d);

    RwCamera* p3d = Mn_GetCamera3DShell();
    ASSERT_NE(p3d, nullptr);
    RwRaster* pSub = RwCameraGetRaster(p3d);
    EXPECT_EQ(RwRasterGetWidth(pSub), 192);
    EXPECT_EQ(RwRasterGetHeight(pSub), 336);
    // The shell's 3D view is 336 high and starts 65 down, so it ends at 401, within the 448 of the
    // screen.
    EXPECT_EQ(pSub->nOffsetY, 65);
    // Both cameras share one Z raster, so tearing them down must free it only once.
    EXPECT_EQ(RwCameraGetZRaster(p3d), RwCameraGetZRaster(p2d));
    EXPECT_EQ(RwCameraGetWorld(p3d), pWorld);
    EXPECT_EQ(RwCameraGetNearClipPlane(p3d), 15.0f);
    EXPECT_EQ(RwCameraGetFarClipPlane(p3d), 1500.0f);
    EXPECT_EQ(Mn_pScene3DShell->pRwCamera, p3d);

    // The development terminal: 80 x 16 cells.
    ASSERT_NE(RsGlobal.terminal, nullptr);
    EXPECT_EQ(RsGlobal.terminal->width, 80);
    EXPECT_EQ(RsGlobal.terminal->height, 16);

    // The kit's file functions are the disc file system's: kit streams read the disc image.
    RwFileFunctions* pFiles = RwOsGetFileInterface();
    EXPECT_EQ(pFiles->rwfopen, SkyFs_fileFunctions.rwfopen);
    EXPECT_EQ(pFiles->rwfread, SkyFs_fileFunctions.rwfread);
    EXPECT_EQ(pFiles->rwftell, SkyFs_fileFunctions.rwftell);
    void* pFile = pFiles->rwfopen("system.dir", "rb");
    ASSERT_NE(pFile, nullptr);
    char acMagic[4] = {};
    // Items of one byte, so the result is a byte count.
    EXPECT_EQ(pFiles->rwfread(acMagic, 1, 4, pFile), 4u);
    // The length is given because the four bytes carry no terminating zero.
    EXPECT_EQ(std::string(acMagic, 4), "DIRF");
    // Closed before the terminate event, which takes the disc functions out of the interface
    // again.
    pFiles->rwfclose(pFile);

    ASSERT_EQ(RsEventHandler(rsRWTERMINATE, nullptr), rsEVENTPROCESSED);
    EXPECT_EQ(RsGlobal.terminal, nullptr);
    // The kit's own file functions are back before the engine closed.
    EXPECT_NE(RwOsGetFileInterface()->rwfopen, SkyFs_fileFunctions.rwfopen);
    EXPECT_EQ(Mn_GetWorldMain(), nullptr);
    EXPECT_EQ(Mn_GetCamera2D(), nullptr);
    EXPECT_EQ(Mn_GetCamera3DShell(), nullptr);
    EXPECT_EQ(RwEngineGetStatus(), rwENGINESTATUSIDLE);
    EXPECT_EQ(Mn_GetResources()->mSystemWasInitialized, 0);

    // The kit starts again after a terminate.
    ASSERT_EQ(RsEventHandler(rsRWINITIALIZE, nullptr), rsEVENTPROCESSED);
    EXPECT_NE(Mn_GetCamera3DShell(), nullptr);
    ASSERT_EQ(RsEventHandler(rsRWTERMINATE, nullptr), rsEVENTPROCESSED);
    psTimerStop();
    // The heap is a member of Mn_object, so later tests must not go on allocating from it.
    Mem_SetActiveHeap(nullptr);
}

}  // namespace
