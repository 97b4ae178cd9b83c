#pragma once
// The broadcast game camera's state (stand-in until the renderer is built: it only keeps the
// state it is given and a fixed camera behind home plate).

struct Camera_tCamera;

enum GameCam_eState
{
    GAMECAM_STATE_NULL = 0,
    GAMECAM_STATE_PITCH = 1,
    GAMECAM_STATE_HIT = 2,
    GAMECAM_STATE_HOMERUN = 3,
    GAMECAM_STATE_FOUL = 4,
    GAMECAM_STATE_FIELDED = 5,
    GAMECAM_STATE_STARTTHROW = 6,
    GAMECAM_STATE_THROWN = 7,
    GAMECAM_STATE_THROWNATBASE = 8,
    GAMECAM_STATE_STEAL = 9,
    GAMECAM_STATE_PICKOFF = 10,
    GAMECAM_STATE_LOOSEBALL = 11,
    GAMECAM_STATE_LASTPITCH = 12,
};

GameCam_eState GameCam_GetState();
void GameCam_SetState(GameCam_eState eState);

// The broadcast camera's game-space camera.
extern Camera_tCamera* GameCam_pcamera;
