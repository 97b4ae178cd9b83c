#pragma once
// The bases: their numbering and fixed positions on the field (feet; x along the first-base
// line, y along the third-base line, z up).

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/game/GEvt.h"

enum Base_enumBase : uint8_t
{
    BASE_NULL = 0,
    BASE_FIRST = 1,
    BASE_SECOND = 2,
    BASE_THIRD = 3,
    BASE_HOME = 4,
    BASE_DUGOUT = 5,
    BASE_BASES = 6,
};

// Indexed by Base_enumBase; constant.
extern const Vector3_tVector Base_avectorBasePositions[BASE_BASES];

// The event code of a base: NULL is the batter at bat, DUGOUT gives 5. A value of BASE_BASES
// or more (not a base) also gives 5.
GEvt_tBase Base_BaseToGameEventBase(Base_enumBase eBase);
