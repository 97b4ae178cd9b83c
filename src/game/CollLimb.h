#pragma once
// Body shapes: a character's body as 26 spheres and capsules on his registration points, placed
// afresh at every call, and the ball's last stretch of flight or a point tested against them.

#include "src/core/math/Vector.h"

struct Ball_tBall;
struct Char_tCharacter;

// 1 when the ball's path over the last two frames meets the body (the ball within 12 ft of the
// character's position); the nearest hit's point and surface normal are answered.
int CollLimb_CheckBallVsCharacter(const Ball_tBall* pball, const Char_tCharacter* pcharacter,
                                  Vector3_tVector* ppoint, Vector3_tVector* pnormal);
// Distance (feet) from the point to the body's surface, negative inside a shape.
float CollLimb_GetDistanceToCharacter(const Vector3_tVector* ppoint,
                                      const Char_tCharacter* pcharacter);
