/*
 * Runs Math_SaturateToInt over a table of floats, from ordinary ones that lose their fraction to
 * values outside the int32_t range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "src/core/math/Saturate.h"

namespace
{

// Values from files or degenerate arithmetic saturate instead of being undefined.
TEST(Saturate, FloatToIntSaturatesAndNaNIsZero)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // 2147483648 is 2^31, one more than the largest int32_t, while 2147483520 is the largest float
    // below it and converts exactly.
    const struct
    {
        float f;
        int32_t expected;
    } aCases[] = {
        {0.0f, 0},          {1.9f, 1},
        {-1.9f, -1},        {7.2e22f, kMax},
        {-7.2e22f, kMin},   {2147483648.0f, kMax},
        {INFINITY, kMax},   {-INFINITY, kMin},
        {std::nanf(""), 0}, {2147483520.0f, 2147483520},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(Math_SaturateToInt(c.f), c.expected) << c.f;
}

}  // namespace
