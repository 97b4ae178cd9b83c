#include "src/render/GameCam.h"

#include "src/render/Camera.h"

namespace
{
GameCam_eState _eState = GAMECAM_STATE_NULL;
// High behind home plate, looking out over the mound, 45 degrees wide.
Camera_tCamera _camera = {
    nullptr, {-30.0f, -30.0f, 15.0f}, {60.0f, 60.0f, 0.0f}, 0.78539816f, 0.0f, 1, 0, 0, 0};
}  // namespace

Camera_tCamera* GameCam_pcamera = &_camera;

GameCam_eState GameCam_GetState()
{
    return _eState;
}

void GameCam_SetState(GameCam_eState eState)
{
    _eState = eState;
}
