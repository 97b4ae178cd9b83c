// Rendering-kit start and stop: the skeleton's engine lifecycle, plugins, video mode, main
// world and cameras.
//
// Minimal form until the rendering kit's object layer is merged: the steps run in order but
// the engine, world and cameras are not created (the accessors answer null).

#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/resource/Resource.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/shell/Hud.h"

int RsRwInitialize(void*)
{
    if (RsEventHandler(rsINITDEBUG, nullptr) == rsEVENTERROR)
    {
        return 0;
    }
    if (RsEventHandler(rsPLUGINATTACH, nullptr) == rsEVENTERROR)
    {
        return 0;
    }
    if (RsEventHandler(rsINPUTDEVICEATTACH, nullptr) == rsEVENTERROR)
    {
        return 0;
    }
    if (RsEventHandler(rsSELECTDEVICE, nullptr) == rsEVENTERROR)
    {
        return 0;
    }
    RsEventHandler(rsREGISTERIMAGELOADER, nullptr);
    return 1;
}

void RsRwTerminate()
{
}

int PluginAttach()
{
    return 1;
}

int psSelectDevice()
{
    return 1;
}

int Mn_InitWorld()
{
    Mn_object.pRpWorldMain = nullptr;
    return 1;
}

int Mn_InitCamera()
{
    Mn_object.pRwCamera2d = nullptr;
    Mn_object.pRwCamera3dShell = nullptr;
    return 1;
}

void Mn_DestroyCamerasAndWorld()
{
    Mn_object.pRwCamera2d = nullptr;
    Mn_object.pRwCamera3dShell = nullptr;
    Mn_object.pRpWorldMain = nullptr;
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
    Mn_PrintHeapLine(__FILE__, __LINE__);
    // ClRwFileSys::init(): the archive reader starts here.
    if (Mn_GetResources()->initialize() == 0)
    {
        RsErrorMessage("sResources initialize failed.");
        return 0;
    }
    Mn_PrintHeapLine(__FILE__, __LINE__);
    Mn_object.pRwCamera2d = nullptr;
    if (Mn_InitWorld() == 0)
    {
        RsErrorMessage("Cannot create world.");
        return 1;
    }
    Mn_InitCamera();
    Hud_InitModule(Mn_object.pRwCamera2d);
    return 1;
}
