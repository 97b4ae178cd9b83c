#pragma once
// Unit quaternions (x, y, z, w) stored in Vector4_structVector, w the scalar part. Headings are
// pure rotations about the vertical z axis.

#include "src/core/math/Vector.h"

// dst = q1 * (1 - t) + q2 * t per component, normalised.
void Quat_LinearlyInterpolate(Vector4_structVector* dst, const Vector4_structVector* q1,
                              const Vector4_structVector* q2, float t);
// Spherical interpolation along the shorter arc. Answers the cosine of the angle between the
// inputs after the sign fix, or 1 when q1 and q2 have equal x, y, z (dst = q2 then).
float Quat_Tween(Vector4_structVector* dst, const Vector4_structVector* q1,
                 const Vector4_structVector* q2, float t);
// q = rotation by a radians about z.
void Ma_iAngleZ_To_Quat(float a, Vector4_structVector* q);
// The angle of a rotation about z: 2 asin(z), negated when w < 0. z is clamped to [-1, 1]
// and, when it had to be clamped, q->fW is set to 0.
float Quat_mGetAngleFromZRotQuat(Vector4_structVector* q);
// Cleans a rotation about z (x = y = 0, near-degenerate z or w snapped) and keeps it in the
// hemisphere of previous.
void Quat_ZRotQuat_NormalizeWithPrevious(Vector4_structVector* q,
                                         const Vector4_structVector* previous);
