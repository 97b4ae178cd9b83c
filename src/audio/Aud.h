#pragma once
// Commentary's view of the field (stand-in until the commentary is built): which base a point is
// nearest, as the announcers and the umpires' out calls name it.

#include "src/core/math/Vector.h"

// The base of first .. home (Base_enumBase numbering, 1..4) nearest to the point in the ground
// plane, writing that distance (feet) when pfDistance is not null; 0 (no base) only when every
// base is 10,000 ft or more away.
int Aud_NearBase(const Vector3_tVector* ppoint, float* pfDistance);
