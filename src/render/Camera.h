#pragma once
// The game-space camera: eye and look-at points in feet (z up), field of view and roll. Only
// the record is here; its operations belong to the camera code of the renderer.

#include "src/core/math/Matrix.h"
#include "src/core/math/Vector.h"

struct Camera_tCamera
{
    Matrix4x4_tMatrix* pMatrix4x4;  // view matrix, rebuilt lazily from the fields below
    Vector3_tVector vectorFrom;     // eye, feet
    Vector3_tVector vectorAt;       // look-at point, feet
    float angleFieldOfView;         // full field of view, radians
    float fRoll;                    // radians about the viewing axis; 0 = level
    int brecompute;                 // nonzero when the matrix no longer matches
    int bFreeCamera;                // free for the owner
    int iState;                     // free for the owner
    int iSubState;                  // free for the owner
};
