#pragma once
// The pause screen's replay camera (stand-in: the spin angle the controlled-fielder circle keeps
// in it, and the camera and ground frame the replay cursor reads, never moved yet).

#include "src/core/math/Vector.h"

struct Camera_tCamera;

struct _PauseDbgCam_tCamera
{
    float fAnimYaw;  // degrees the controlled-fielder circle has turned
    Camera_tCamera* pCam;
    // The ground-hugging frame below the look point (feet; unit axes).
    Vector3_tVector v3Direction, v3Right, v3Up, v3Ground;
    int bFreeCamera;
};

_PauseDbgCam_tCamera* PauseDbgCam_GetPauseDbgCam();
