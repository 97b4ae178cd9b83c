#include "src/render/GameCam.h"

namespace
{
GameCam_eState _eState = GAMECAM_STATE_NULL;
}

GameCam_eState GameCam_GetState()
{
    return _eState;
}

void GameCam_SetState(GameCam_eState eState)
{
    _eState = eState;
}
