#pragma once
// The game-space camera: eye and look-at points in feet (z up), field of view and roll, and a
// view matrix rebuilt lazily when they change through the operations below. The kit camera is
// placed from the fields directly (RwCamera_Update), so owners that write them directly still
// get a correct picture; only the game-side view matrix waits for the next stale update.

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

// Takes the matrix from the active heap ("Camera", 64 bytes; never freed), sets it to identity,
// stores the fields and builds the matrix. A second call takes a second matrix.
void Cam_Init(Camera_tCamera* a_pCam, const Vector3_tVector* a_v3From,
              const Vector3_tVector* a_v3At, float a_fRoll, float a_fFieldOfView);
// Store the fields and mark the matrix stale; the matrix is rebuilt by the next Cam_Update.
void Cam_Set(Camera_tCamera* a_pCam, const Vector3_tVector* a_v3From, const Vector3_tVector* a_v3At,
             float a_fRoll, float a_angleFieldOfView);
void Cam_SetFOV(Camera_tCamera* a_pCam, float a_angleFieldOfView);
// Rebuilds the view matrix when stale: a game point p maps to p * M in view space (x right,
// y up, z along the line of sight). A field of view outside (0, 180) degrees, an eye on the look-at
// point or on the vertical through it cannot give a view: the last good matrix is kept.
void Cam_Update(Camera_tCamera* a_pCam);
