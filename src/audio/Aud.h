#pragma once
// The commentary's view of the field: which base a point is nearest, as the announcers and the
// umpires' out calls name it.

#include "src/core/math/Vector.h"

// The base of first .. home (Base_enumBase numbering, 1..4) nearest to the point (home plate at
// the origin), writing that distance (feet) when pfDistance is not null; a tie goes to the lower
// base; 0 (no base, 10,000 written) only when every base is 10,000 ft or more away.
int Aud_NearBase(const Vector3_tVector* ppoint, float* pfDistance);
