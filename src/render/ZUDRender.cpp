/*
 * Brackets drawing between a camera's begin and end update and then shows its raster, with the
 * camera taken from a scene record. A scene must be bound to a camera first, since begin answers
 * null without one. Begin and end share a depth counter and a single slot.
 */
#include "src/render/ZUDRender.h"

#include "platform/rw/RwCamera.h"

namespace
{
_ZUDRender_tScene _scene2DShell;
_ZUDRender_tScene _scene3DShell;
}  // namespace

_ZUDRender_tScene* Mn_pScene2DShell = &_scene2DShell;
_ZUDRender_tScene* Mn_pScene3DShell = &_scene3DShell;
_ZUDRender_tScene* _ZUDRender_aSceneStack[1] = {nullptr};
// Starts at -1 so that the first successful begin brings it to 0.
int _ZUDRender_siCurSceneIndex = -1;

void ZUDRender_InitScene(_ZUDRender_tScene* a_pZUDScene, RwCamera* a_pCamera)
{
    if (a_pZUDScene != nullptr)
    {
        a_pZUDScene->pRwCamera = a_pCamera;
    }
}

RwCamera* ZUDRender_BeginScene(_ZUDRender_tScene* a_pZUDScene)
{
    if (a_pZUDScene == nullptr || a_pZUDScene->pRwCamera == nullptr)
    {
        return nullptr;
    }
    // A refused begin is never ended by its caller, so it must not count in the depth.
    RwCamera* camera = RwCameraBeginUpdate(a_pZUDScene->pRwCamera);
    if (camera == nullptr)
    {
        return nullptr;
    }
    ++_ZUDRender_siCurSceneIndex;
    // A nested begin raises the depth to 1 and leaves the outer scene in the slot.
    if (_ZUDRender_siCurSceneIndex == 0)
    {
        _ZUDRender_aSceneStack[0] = a_pZUDScene;
    }
    return camera;
}

void ZUDRender_EndScene(_ZUDRender_tScene* a_pZUDScene)
{
    // Tested before the decrement: with two scenes open, the inner end takes 1 to 0 and keeps the
    // slot, and the outer end clears it.
    if (_ZUDRender_siCurSceneIndex == 0)
    {
        _ZUDRender_aSceneStack[0] = nullptr;
    }
    if (_ZUDRender_siCurSceneIndex >= 0)
    {
        --_ZUDRender_siCurSceneIndex;
    }
    if (a_pZUDScene != nullptr && a_pZUDScene->pRwCamera != nullptr)
    {
        RwCameraEndUpdate(a_pZUDScene->pRwCamera);
    }
}

void ZUDRender_DrawScene(_ZUDRender_tScene* a_pZUDScene)
{
    if (a_pZUDScene != nullptr && a_pZUDScene->pRwCamera != nullptr)
    {
        RwCameraShowRaster(a_pZUDScene->pRwCamera, nullptr, 0);
    }
}

RwCamera* ZUDRender_pGetCamera(const _ZUDRender_tScene* a_pZUDScene)
{
    return a_pZUDScene != nullptr ? a_pZUDScene->pRwCamera : nullptr;
}

_ZUDRender_tScene* ZUDRender_pGetScene()
{
    return _ZUDRender_aSceneStack[0];
}
