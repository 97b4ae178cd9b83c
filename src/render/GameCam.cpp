#include "src/render/GameCam.h"

#include "platform/rw/RwEngine.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/render/RenderGame.h"

namespace
{
constexpr Vector3_tVector _kStartFrom = {-18.0f, -18.0f, 6.5f};
constexpr Vector3_tVector _kStartAt = {42.0f, 42.0f, 5.5f};
constexpr float _kStartFov = 0.87266463f;  // 50 degrees
constexpr float _kNearCm = 100.0f;
constexpr float _kFarCm = 100000.0f;
constexpr float _kViewWindowX = 0.25f;
constexpr float _kViewWindowY = 0.1875f;
}  // namespace

_tGameCam _gamecam = {};
Camera_tCamera* GameCam_pcamera = &_gamecam.camera;
RwCamera* GameCam_prwcamera = nullptr;

void GameCam_Init()
{
    Cam_Init(&_gamecam.camera, &_kStartFrom, &_kStartAt, 0.0f, _kStartFov);
    GameCam_prwcamera = nullptr;
    // Kit objects made before the kit has started would outlive its next start (programs that
    // play games without drawing them, such as the rules driver, never start it).
    if (RwEngineGetStatus() == rwENGINESTATUSSTARTED)
        RwCamera_Init(&GameCam_prwcamera, RsGlobal.maximumWidth, RsGlobal.maximumHeight, 1,
                      _kNearCm, _kFarCm, _kViewWindowX, _kViewWindowY, Mn_GetWorldMain());
    GameCam_SetState(GAMECAM_STATE_NULL);
}

void GameCam_Destroy()
{
    RwCamera_Destroy(&GameCam_prwcamera, Mn_GetWorldMain());
}

void GameCam_SetState(GameCam_eState a_eState)
{
    _gamecam.eState = a_eState;
    _gamecam.fStateTime = -1.0f;
}

GameCam_eState GameCam_GetState()
{
    return _gamecam.eState;
}

float GameCam_GetStateTime()
{
    return _gamecam.fStateTime;
}

float GameCam_GetFOV()
{
    return _gamecam.camera.angleFieldOfView;
}

void GameCam_Update() {}
