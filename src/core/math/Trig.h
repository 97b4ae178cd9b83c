#pragma once
// Angle helpers. Angles are radians; headings are in the ground plane from the +x axis.

#include "src/core/math/Vector.h"

// Single-precision pi and 2 pi as the game uses them.
constexpr float Trig_kPi = 3.1415927f;
constexpr float Trig_k2Pi = 6.2831855f;

// a folded into [-pi, pi]; values already inside are answered unchanged.
float Trig_NormalizeSignedAngle(float a);
// a folded into [0, 2pi]; exactly 2pi stays 2pi.
float Trig_NormalizeUnsignedAngle(float a);
// How far heading is turned away from the ground direction position -> target, in [-pi, pi].
float Trig_TargetError(const Vector3_tVector* position, float heading,
                       const Vector3_tVector* target);
