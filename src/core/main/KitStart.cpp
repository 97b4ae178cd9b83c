// Rendering-kit start and stop of the skeleton: engine lifecycle, plugins, video mode, texture
// read callback, main world and cameras.

#include <cstdio>

#include "platform/rw/RpToolkits.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RtCharset.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/core/file/FileFunctions.h"
#include "src/core/file/KitFileFunctions.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/DebugTerminal.h"
#include "platform/kernel/Diag.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/resource/Resource.h"
#include "src/render/Fsaa.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/render/vu/VuPrograms.h"
#include "src/render/ZUDRender.h"
#include "src/render/MatProp.h"
#include "src/render/Skin.h"
#include "src/stream/StreamPlugins.h"
#include "src/texture/Dds.h"
#include "src/shell/Hud.h"

namespace
{

constexpr RwUInt32 kResourceArenaSize = 32768;
constexpr RwReal kWorldHalfSize = 17500.0f;

RwTextureCallBackRead _pfKitTextureRead = nullptr;

RwTexture* _TextureReadCallBack(const RwChar* pName, const RwChar* pMaskName)
{
    // Block-compressed and DDS files along the image path first, then the kit's reader.
    if (RwTexture* pTexture = BtcTextureRead(pName, pMaskName))
    {
        return pTexture;
    }
    return _pfKitTextureRead != nullptr ? _pfKitTextureRead(pName, pMaskName) : nullptr;
}

int _psNativeTextureSupport()
{
    _pfKitTextureRead = RwTextureGetReadCallBack();
    return RwTextureSetReadCallBack(_TextureReadCallBack) != 0 ? 1 : 0;
}

// Destroys the camera with its frame and rasters, taking it out of the world it is in when that
// is pWorld. A Z raster borrowed from another camera is handed back to its owner first.
void _CameraDestroy(RwCamera** ppCamera, RpWorld* pWorld, const RwRaster* pBorrowedZ)
{
    RwCamera* pCamera = *ppCamera;
    if (pCamera == nullptr)
    {
        return;
    }
    if (pBorrowedZ != nullptr && RwCameraGetZRaster(pCamera) == pBorrowedZ)
    {
        RwCameraSetZRaster(pCamera, nullptr);
    }
    RwCamera_Destroy(ppCamera,
                     pWorld != nullptr && RwCameraGetWorld(pCamera) == pWorld ? pWorld : nullptr);
}

// The kit's file functions as they were before the disc file system replaced them; put back
// before the engine closes.
RwFileFunctions _kitFileFunctions{};
bool _bFileSystemInstalled = false;

// The disc file system in place of the kit's file functions. The disc map names every file from
// the disc's root, so the start directory (SkyState.elfDir) adds nothing to a name.
void psInstallFileSystem()
{
    RwFileFunctions* pKit = RwOsGetFileInterface();
    _kitFileFunctions = *pKit;
    const RwFileFunctions disc = FileSys_KitFileFunctions(SkyFs_fileFunctions);
    RwOsSetFileInterface(&disc);
    _bFileSystemInstalled = true;
}

void psRemoveFileSystem()
{
    if (_bFileSystemInstalled)
    {
        RwOsSetFileInterface(&_kitFileFunctions);
        _bFileSystemInstalled = false;
    }
}

RpClump* _IgnoreClump(RpClump* pClump, void*)
{
    return pClump;
}

RwTexDictionary* _DestroyTexDictionary(RwTexDictionary* pDictionary, void*)
{
    RwTexDictionaryDestroy(pDictionary);
    return pDictionary;
}

}  // namespace

int RsRwInitialize(void* pParam)
{
    if (RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, kResourceArenaSize) == 0)
    {
        return 0;
    }
    psInstallFileSystem();
    RsEventHandler(rsINITDEBUG, nullptr);
    RwEngineOpenParams openParams = {pParam};
    if (RsEventHandler(rsPLUGINATTACH, nullptr) == rsEVENTERROR ||
        RsEventHandler(rsINPUTDEVICEATTACH, nullptr) == rsEVENTERROR ||
        RwEngineOpen(&openParams) == 0)
    {
        psRemoveFileSystem();
        RwEngineTerm();
        return 0;
    }
    if (RsEventHandler(rsSELECTDEVICE, nullptr) == rsEVENTERROR || RwEngineStart() == 0)
    {
        psRemoveFileSystem();
        RwEngineClose();
        RwEngineTerm();
        return 0;
    }
    RsEventHandler(rsREGISTERIMAGELOADER, nullptr);
    _psNativeTextureSupport();
    RtCharsetOpen();
    // Cyan on transparent black; a terminal that cannot be made leaves the run without one.
    const RwRGBA foreground = {0, 255, 255, 255};
    const RwRGBA background = {0, 0, 0, 0};
    RsGlobal.terminal = RsTerminalCreate(80, 16, &foreground, &background, nullptr, nullptr);
    RwSubSystemInfo subSystemInfo;
    RwEngineGetSubSystemInfo(&subSystemInfo, RwEngineGetCurrentSubSystem());
    return 1;
}

void RsRwTerminate()
{
    if (RsGlobal.terminal != nullptr)
    {
        RsTerminalDestroy(RsGlobal.terminal);
    }
    RsGlobal.terminal = nullptr;
    RtCharsetClose();
    RwTexDictionaryForAllTexDictionaries(_DestroyTexDictionary, nullptr);
    RwEngineStop();
    psRemoveFileSystem();
    RwEngineClose();
    RwEngineTerm();
}

int PluginAttach()
{
    if (RpPDSPluginAttach(7) == 0)
    {
        return 0;
    }
    for (RwUInt32 uPipe = 0; uPipe < rpPDS_PIPE_COUNT; ++uPipe)
    {
        if (RpPDSRegisterPipe(uPipe) == 0)
        {
            return 0;
        }
    }
    if (RtAnimInitialize() == 0)
    {
        return 0;
    }
    if (RpWorldPluginAttach() == 0)
    {
        RsErrorMessage("World plugin attach failed.");
        return 0;
    }
    if (RpHAnimPluginAttach() == 0 || RpSkinPluginAttach() == 0 || RpCollisionPluginAttach() == 0 ||
        RpUserDataPluginAttach() == 0 || RpMatFXPluginAttach() == 0 || matProp_PluginAttach() < 0 ||
        RpDMorphPluginAttach() == 0 || RpPTankPluginAttach() == 0 || ZUDTexturePluginAttach() == 0)
    {
        return 0;
    }
    for (const Stream_tPluginInfo& info : Stream_aPlugins)
    {
        char acLine[96];
        DIAG("%s", StreamPlugins_FormatReport(info, acLine, sizeof(acLine)));
    }
    return 1;
}

int psSelectDevice()
{
    RwEngineSetVideoMode(rwVIDEOMODE_GAME);
    RwVideoMode mode{};
    if (RwEngineGetVideoModeInfo(&mode, RwEngineGetCurrentVideoMode()) == nullptr)
    {
        return 0;
    }
    if ((mode.flags & rwVIDEOMODEFSAA0) != 0)
    {
        PS2FSAA0_Init(640, 448, 640, 704);
        RsGlobal.maximumWidth = 640;
        RsGlobal.maximumHeight = 704;
    }
    else
    {
        RsGlobal.maximumWidth = mode.width;
        RsGlobal.maximumHeight = mode.height;
    }
    RpSkySelectDeepZBuffer(1);
    return 1;
}

int Mn_InitWorld()
{
    RwBBox box;
    box.inf = {-kWorldHalfSize, -kWorldHalfSize, -kWorldHalfSize};
    box.sup = {kWorldHalfSize, kWorldHalfSize, kWorldHalfSize};
    Mn_object.pRpWorldMain = RpWorldCreate(&box);
    return Mn_object.pRpWorldMain != nullptr ? 1 : 0;
}

int Mn_InitCamera()
{
    RwCamera* pCamera2d =
        CameraCreate(RsGlobal.maximumWidth, RsGlobal.maximumHeight, 1, rwRASTERTYPECAMERA);
    if (pCamera2d == nullptr)
    {
        return 0;
    }
    // Height over width in floating point: the window is 1 wide at distance 1.
    RwV2d viewWindow = {1.0f, RwReal(RsGlobal.maximumHeight) / RwReal(RsGlobal.maximumWidth)};
    RwCameraSetViewWindow(pCamera2d, &viewWindow);
    RwCameraSetNearClipPlane(pCamera2d, 0.05f);
    RwCameraSetFarClipPlane(pCamera2d, 100.0f);
    Mn_object.pRwCamera2d = pCamera2d;
    ZUDRender_InitScene(Mn_pScene2DShell, pCamera2d);

    if (Mn_object.pRwCamera3dShell == nullptr)
    {
        RwCamera* pCamera3d = CameraCreate(0, 0, 0, rwRASTERTYPECAMERA);
        if (pCamera3d == nullptr)
        {
            return 0;
        }
        RwRect rect = {0, 65, 192, 336};
        if (RwRasterSubRaster(RwCameraGetRaster(pCamera3d), RwCameraGetRaster(pCamera2d), &rect) ==
            nullptr)
        {
            _CameraDestroy(&pCamera3d, nullptr, nullptr);
            return 0;
        }
        RwCameraSetZRaster(pCamera3d, RwCameraGetZRaster(pCamera2d));
        RwCameraSetFarClipPlane(pCamera3d, 1500.0f);
        RwCameraSetNearClipPlane(pCamera3d, 15.0f);
        Mn_object.pRwCamera3dShell = pCamera3d;
        if (Mn_object.pRpWorldMain != nullptr)
        {
            RpWorldAddCamera(Mn_object.pRpWorldMain, pCamera3d);
        }
        ZUDRender_InitScene(Mn_pScene3DShell, pCamera3d);
    }
    return 1;
}

void Mn_DestroyCamerasAndWorld()
{
    RwRaster* pZ2d =
        Mn_object.pRwCamera2d != nullptr ? RwCameraGetZRaster(Mn_object.pRwCamera2d) : nullptr;
    RwRaster* pZ3d = Mn_object.pRwCamera3dShell != nullptr
                         ? RwCameraGetZRaster(Mn_object.pRwCamera3dShell)
                         : nullptr;
    // The 3D shell camera borrows the 2D camera's Z raster and a window on its raster: destroy
    // it first so nothing is left pointing at freed rasters.
    _CameraDestroy(&Mn_object.pRwCamera3dShell, Mn_object.pRpWorldMain,
                   pZ3d == pZ2d ? pZ3d : nullptr);
    _CameraDestroy(&Mn_object.pRwCamera2d, nullptr, nullptr);
    ZUDRender_InitScene(Mn_pScene2DShell, nullptr);
    ZUDRender_InitScene(Mn_pScene3DShell, nullptr);
    Hud_InitModule(nullptr);
    if (Mn_object.pRpWorldMain != nullptr)
    {
        RpWorldForAllClumps(Mn_object.pRpWorldMain, _IgnoreClump, nullptr);
        RpWorldDestroy(Mn_object.pRpWorldMain);
        Mn_object.pRpWorldMain = nullptr;
    }
}

int Mn_SoftReset(void* pParam)
{
    Mn_PrintHeapLine(__FILE__, __LINE__);
    if (RsRwInitialize(pParam) == 0)
    {
        RsErrorMessage("RsRwInitialize failed.");
        return 0;
    }
    PS2AtomicPipe_Open();
    VuPrograms_Register();
    Mn_PrintHeapLine(__FILE__, __LINE__);
    ClRwFileSys::init();
    if (Mn_GetResources()->initialize() == 0)
    {
        RsErrorMessage("sResources initialize failed.");
        return 0;
    }
    RwFreeListPurgeAllFreeLists();
    Mn_PrintHeapLine(__FILE__, __LINE__);
    Mn_object.pRwCamera2d = nullptr;
    if (Mn_InitWorld() == 0)
    {
        RsErrorMessage("Cannot create world.");
        return 1;  // the start continues without cameras or HUD
    }
    Mn_InitCamera();
    Hud_InitModule(Mn_object.pRwCamera2d);
    return 1;
}

RwCamera* psCameraShowRaster(RwCamera* pCamera)
{
    return RwCameraShowRaster(pCamera, nullptr, 0);
}
