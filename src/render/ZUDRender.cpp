#include "src/render/ZUDRender.h"

#include "platform/rw/RwCamera.h"

namespace
{
ZUDRender_tScene _scene2DShell;
ZUDRender_tScene _scene3DShell;
}  // namespace

ZUDRender_tScene* Mn_pScene2DShell = &_scene2DShell;
ZUDRender_tScene* Mn_pScene3DShell = &_scene3DShell;

void ZUDRender_InitScene(ZUDRender_tScene* pScene, RwCamera* pCamera)
{
    if (pScene != nullptr)
    {
        pScene->pCamera = pCamera;
    }
}

RwCamera* ZUDRender_BeginScene(ZUDRender_tScene* pScene)
{
    if (pScene == nullptr || pScene->pCamera == nullptr)
    {
        return nullptr;
    }
    return RwCameraBeginUpdate(pScene->pCamera);
}

void ZUDRender_EndScene(ZUDRender_tScene* pScene)
{
    if (pScene != nullptr && pScene->pCamera != nullptr)
    {
        RwCameraEndUpdate(pScene->pCamera);
    }
}

void ZUDRender_DrawScene(ZUDRender_tScene* pScene)
{
    if (pScene != nullptr && pScene->pCamera != nullptr)
    {
        RwCameraShowRaster(pScene->pCamera, nullptr, 0);
    }
}
