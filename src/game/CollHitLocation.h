#pragma once
// Batted-ball classification: where on the field a point lies in scorer's notation (scaled to
// the park's fences), where the ball just hit is going, and what kind of hit it is.

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/game/GEvt.h"

// One outfield sector's fence and the standard park's landmarks scaled by it (feet).
struct _StadiumWallPostionDistType
{
    float fDistFromHome;
    int32_t iWallHeight;
    float fDist200;  // 175 ft of the standard park, scaled
    float fDist250, fDist300, fDist350, fDist400, fDist450;
};

// Seven sectors from the left-field line (0) to the right-field line (6). Filled once per game by
// Coll_InitStadiumfDistances; read afterwards.
struct _StadiumDimensionScaledType
{
    _StadiumWallPostionDistType tWall[7];
};
extern _StadiumDimensionScaledType _ScaledStadium;

// Scales the sectors from the stadium record's eight fences; with no record, the standard park.
void Coll_InitStadiumfDistances(int iStadium);
// The field location of a ground point (x and y, feet); every point gets one.
int Coll_TranslateHitLocation(const Vector3_tVector* ppoint);
// The location of the predicted landing (path event 0) of the ball just hit; a long hit shakes
// the offense's controller.
GEvt_tFieldLocation Coll_GetHitLocation();
// Writes the ball's initial hit speed (a fifth) and angle, and the game's iLastHitType from the
// launch angle (radians) and exit speed (feet per second). The location must be set first.
void Coll_DetermineHitType(float fLaunchAngle, float fSpeed);
