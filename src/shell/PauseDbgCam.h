#pragma once
// The pause screen's replay camera (stand-in: only the spin angle the controlled-fielder circle
// keeps in it).

struct _PauseDbgCam_tCamera
{
    float fAnimYaw;  // degrees the controlled-fielder circle has turned
};

_PauseDbgCam_tCamera* PauseDbgCam_GetPauseDbgCam();
