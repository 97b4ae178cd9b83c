#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Float to int32 as the console's conversion behaved: out-of-range values saturate and NaN
// gives 0, where a plain conversion on a PC is undefined. Truncates toward zero.
inline int32_t Math_SaturateToInt(float f)
{
    if (std::isnan(f))
        return 0;
    if (f >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (f <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}
