#include "src/core/input/Con.h"
#include "src/core/main/Main.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gs/GsShow.h"
#include "platform/host/CommandLine.h"
#include "platform/host/Host.h"
#include "platform/kernel/Kernel.h"
#include "platform/mc/Mc.h"
#include "platform/rw/RtCharset.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwTexture.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/AppDir.h"
#include "platform/kernel/Diag.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/SaveLoad.h"
#include "src/game/GameInit.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/SkinGeneric.h"
#include "src/render/ZUDRender.h"

Mn_tsObject Mn_object;

namespace
{
// Frames drawn before each shot when only shots are drawn: the draw side's own state (the
// characters' drawn poses, shadows) settles over them.
constexpr uint32_t _kDrawnBeforeShot = 8;

// The resource manager, constructed statically; its system set is freed at rendering-kit
// terminate.
ClResource sResources;

// The C-heap block under the system heap: taken once per process.
uint8_t* _pSystemHeapBlock = nullptr;

// Set around an idle pass: an idle event raised while one runs is answered at once.
bool _bInIdle = false;

bool _GameModeWithoutPitchCamera()
{
    return AppDir_appdir.GetCurrentMode() == APPDIR_MODE_GAME &&
           GameCam_GetState() != GAMECAM_STATE_PITCH;
}

bool _GameModeWithPitchCamera()
{
    return AppDir_appdir.GetCurrentMode() == APPDIR_MODE_GAME &&
           GameCam_GetState() == GAMECAM_STATE_PITCH;
}

}  // namespace

ClResource* Mn_GetResources()
{
    return &sResources;
}

RwCamera* Mn_GetCamera2D()
{
    return Mn_object.pRwCamera2d;
}

RwCamera* Mn_GetCamera3DShell()
{
    return Mn_object.pRwCamera3dShell;
}

RpWorld* Mn_GetWorldMain()
{
    return Mn_object.pRpWorldMain;
}

uint32_t Mn_uiGetDrawFrame()
{
    return Mn_object.uiDrawFrame;
}

float Mn_f32GetSeconds()
{
    return Mn_object.f32Seconds;
}

int Mn_Initialize2D()
{
    return 1;
}

void Mn_PrintHeapLine(const char* pFile, int iLine)
{
    Diag_Printf(pFile, iLine, "heap: C heap %llu bytes free, active heap %zu bytes free",
                (unsigned long long)psGetFreeMemory(), Mem_HeapAvailableBytes());
}

void Mn_HeapSetup()
{
    Mn_PrintHeapLine(__FILE__, __LINE__);
    if (_pSystemHeapBlock == nullptr)
    {
        _pSystemHeapBlock = static_cast<uint8_t*>(std::malloc(MN_SYSTEM_HEAP_SIZE));
        if (_pSystemHeapBlock == nullptr)
        {
            DIAG("cannot take %u bytes from the C heap for the system heap", MN_SYSTEM_HEAP_SIZE);
            std::abort();
        }
    }
    Mn_object.acSystemHeapBuffer = _pSystemHeapBlock;
    Mem_InitAHeap(&Mn_object.systemHeap, "DRAM", reinterpret_cast<uintptr_t>(_pSystemHeapBlock),
                  MN_SYSTEM_HEAP_SIZE, MN_SYSTEM_HEAP_ALIGN, 0);
    Mem_SetActiveHeap(&Mn_object.systemHeap);
    Mn_PrintHeapLine(__FILE__, __LINE__);
}

int Mn_InitSystem()
{
    Mn_object.f32Seconds = 0.0f;
    Mn_object.bHighResolutionTimer = 1;
    Mn_object.u64Frequency = 1000;
    Mn_object.u32MilliFrequency = 1;
    Mn_object.u64MicroSec = RsTimer();
    Mn_object.u32DeadBeef2 = 0xDEADBEEF;
    Mn_object.u32DeadBeef = 0xDEADBEEF;
    Mn_HeapSetup();
    CD_InitCD();
    // The cards live in the folder named on the command line. Without a usable folder the run
    // goes on as a console with no card inserted.
    const char* pCardFolder = Host_GetCommandLine().sCard.c_str();
    std::string sWhy;
    const bool bCardFolder = Mc_SetRootFolder(pCardFolder, &sWhy);
    const int bSaveLoadReady = SaveLoad_Init(1);
    // The cards themselves are looked at by the save screens, once per frame while they run.
    if (!bCardFolder)
    {
        DIAG("memory cards: %s; running with no card", sWhy.c_str());
    }
    else
    {
        DIAG("memory cards: folder %s, card layer %s", pCardFolder,
             bSaveLoadReady != 0 ? "ready" : "not ready");
    }
    Btn_InitControllers();
    // Timer_InitTimer() cleared the processor's cycle counter; the host has none to clear.
    return 1;
}

RsEventStatus AppEventHandler(RsEvent event, void* pParam)
{
    switch (event)
    {
    case rsSTARTSHELL: AppDir_appdir.RequestMode(APPDIR_MODE_LOADINGMOVIE); return rsEVENTPROCESSED;

    case rsIDLE:
        if (!_bInIdle)
        {
            _bInIdle = true;
            Mn_Idle();
            _bInIdle = false;
        }
        return rsEVENTPROCESSED;

    case rsINITIALIZE:
        if (RsInitialize() == 0)
        {
            return rsEVENTERROR;
        }
        Mn_InitSystem();
        if (RsGlobal.maximumWidth == 0)
        {
            RsGlobal.maximumWidth = 640;
        }
        if (RsGlobal.maximumHeight == 0)
        {
            RsGlobal.maximumHeight = 480;
        }
        RsGlobal.appName = "GMX7R4";
        RsGlobal.maxFPS = 120;
        Mn_object.u64LastTime = RsTimer();
        Mn_object.u64ResidualTime = 0;
        Mn_object.pRpWorldMain = nullptr;
        return rsEVENTPROCESSED;

    case rsRWINITIALIZE: return Mn_SoftReset(pParam) != 0 ? rsEVENTPROCESSED : rsEVENTERROR;

    case rsPLUGINATTACH: return PluginAttach() != 0 ? rsEVENTPROCESSED : rsEVENTERROR;

    case rsINPUTDEVICEATTACH: AttachInputDevices(); return rsEVENTPROCESSED;

    case rsRWTERMINATE:
        Game_Destroy();
        Mn_DestroyCamerasAndWorld();
        sResources.freeSystem(true);
        RsRwTerminate();
        return rsEVENTPROCESSED;

    default: return rsEVENTNOTPROCESSED;
    }
}

void Mn_Idle()
{
    assert(Mn_object.u32MilliFrequency != 0 && "Mn_Idle before initialise");

    // Disc reads queued by the modes complete (running their callbacks) and the next starts.
    ClRwFileSys::updateAsyncIOStatus();

    uint32_t u32Tick = 0;
    uint32_t u32Start = 0;
    for (;;)
    {
        Mn_object.u32FramesToRun = 0;
        u32Start = RsTimer();
        Mn_object.u64MicroSec = uint64_t(u32Start) * 1000 / Mn_object.u32MilliFrequency;
        u32Tick = uint32_t(Mn_object.u64MicroSec * 60 / 1000000);
        Mn_object.u32FramesToRun = u32Tick - Mn_object.uiVideoFrame;
        if (Mn_object.u32FramesToRun >= MN_MAX_FRAMES_PER_PASS + 1)
        {
            Mn_object.u32FramesToRun = MN_MAX_FRAMES_PER_PASS;
        }
        // The game runs two ticks per drawn frame (30 Hz) except under the pitch camera.
        if (_GameModeWithoutPitchCamera() && Mn_object.u32FramesToRun < 2)
        {
            Kernel_Yield();
            continue;
        }
        break;
    }

    // Ticks beyond 6 are dropped, not carried over.
    Mn_object.uiVideoFrame = u32Tick;
    Mn_object.f32Seconds += float(Mn_object.u32FramesToRun) * MN_TICK_SECONDS;
    if (Mn_object.u32FramesToRun == 0)
    {
        return;
    }

    Mn_object.uiFramesUpdated = Mn_object.u32FramesToRun;
    for (uint32_t i = 0; i < Mn_object.u32FramesToRun; ++i)
    {
        AppDir_appdir.CheckForModeChange();
        AppDir_appdir.Controls(Mn_object.uiGameFrame);
        AppDir_appdir.Update(Mn_object.uiGameFrame);
        // The disc layer raises its fatal error on its own flag; the loop's flag follows it.
        if (CD_HasFatalError() != 0)
        {
            Mn_object.bDVDReadError = 1;
        }
        if (Mn_object.bDVDReadError != 0)
        {
            Mn_DisplayIOErrorAndDie();
        }
        ++Mn_object.uiGameFrame;
    }
    Mn_object.u64Update = uint64_t(RsTimer() - u32Start) * 1000 / Mn_object.u32MilliFrequency;

    SkinGenericNewFrame();
    if (!_GameModeWithPitchCamera())
    {
        PS2VSync_WaitForNextVSync(nullptr);
    }

    uint32_t u32DrawStart = RsTimer();
    const bool bSkipDraw =
        Mn_object.bDrawShotsOnly != 0 && Gs_FramesToNextShot() > _kDrawnBeforeShot;
    if (bSkipDraw)
    {
        Gs_SkipFrame();
    }
    if (Mn_object.bNoDraw == 0 && !bSkipDraw)
    {
        AppDir_appdir.Draw(Mn_object.uiGameFrame, Mn_object.uiDrawFrame);
        Gs_EndFrame();
        ++Mn_object.uiDrawFrame;
    }
    else if (AppDir_aModeTable[AppDir_appdir.GetCurrentMode()].pfuncDraw == GameDraw_DrawHandler)
    {
        // Undrawn runs still hand scenes back to the game.
        GameDraw_ServeHandOvers();
    }
    Mn_object.u64Draw = uint64_t(RsTimer() - u32DrawStart) * 1000 / Mn_object.u32MilliFrequency;
}

void Mn_DisplayIOErrorAndDie()
{
    static const char kLine1[] = "There's a problem with the disc you're using.";
    static const char kLine2[] = "It may be dirty or damaged.";
    // The screen's text goes to the console too; a headless run shows the screen once and
    // ends, a window run ends when the window is closed.
    DIAG("%s", kLine1);
    DIAG("%s", kLine2);
    DIAG_FAIL("fatal disc error on %s: the run ends on the disc-error screen",
              CD_GetFatalErrorFile());
    RtCharsetOpen();
    const RwRGBA white = {255, 255, 255, 255};
    const RwRGBA clear = {0, 0, 0, 0};
    RtCharset* pCharset = RtCharsetCreate(&white, &clear);
    const RwRGBA grey = {65, 65, 65, 255};
    // The full-screen 2D camera: the 3D shell camera covers only the left part of the screen,
    // where the text would be cut.
    RwCamera* pCamera = Mn_object.pRwCamera2d;
    bool bShown = false;
    for (;;)
    {
        if (pCamera != nullptr)
        {
            RwCameraClear(pCamera, &grey,
                          rwCAMERACLEARIMAGE | rwCAMERACLEARZ | rwCAMERACLEARSTENCIL);
            while (ZUDRender_BeginScene(Mn_pScene2DShell) == nullptr)
            {
            }
            RwRenderStateSet(rwRENDERSTATECULLMODE,
                             reinterpret_cast<void*>(uintptr_t(rwCULLMODECULLBACK)));
            RwRenderStateSet(rwRENDERSTATEZTESTENABLE, reinterpret_cast<void*>(uintptr_t(1)));
            RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(uintptr_t(1)));
            RwRenderStateSet(rwRENDERSTATESHADEMODE,
                             reinterpret_cast<void*>(uintptr_t(rwSHADEMODEGOURAUD)));
            RwRenderStateSet(rwRENDERSTATEVERTEXALPHAENABLE, reinterpret_cast<void*>(uintptr_t(0)));
            RwRenderStateSet(rwRENDERSTATESRCBLEND,
                             reinterpret_cast<void*>(uintptr_t(rwBLENDSRCALPHA)));
            RwRenderStateSet(rwRENDERSTATEDESTBLEND,
                             reinterpret_cast<void*>(uintptr_t(rwBLENDINVSRCALPHA)));
            RwRenderStateSet(rwRENDERSTATETEXTUREFILTER,
                             reinterpret_cast<void*>(uintptr_t(rwFILTERLINEAR)));
            if (pCharset != nullptr)
            {
                RtCharsetPrint(pCharset, kLine1, 150, 220);
                RtCharsetPrint(pCharset, kLine2, 205, 250);
                RtCharsetBufferFlush();
            }
            ZUDRender_EndScene(Mn_pScene2DShell);
            ZUDRender_DrawScene(Mn_pScene2DShell);
        }
        // The screen goes to the window, and once to "disc_error.png" in the output folder.
        if (!bShown)
        {
            bShown = true;
            (void)Gs_ShowDisplayAndShoot("disc_error.png");
        }
        else
        {
            Gs_EndFrame();
        }
        // Headless, the screen is shown once (a shot may record it) and the run ends.
        if (!Host_HasWindow() || Host_BeginPass(Mn_object.uiVideoFrame + 1))
        {
            std::exit(1);
        }
        PS2VSync_WaitForNextVSync(nullptr);
    }
}
