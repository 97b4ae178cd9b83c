// Counting into fixed-width record fields stops at the field's limits.

#include <gtest/gtest.h>

#include <cstdint>

#include "src/stats/StatsSaturate.h"

namespace
{
// The caller names the type, as a literal alone would make T an int.
template <typename T>
T Added(T v, int d)
{
    _Stats_AddSat(v, d);
    return v;
}
}  // namespace

TEST(StatsSaturateTest, CountsStopAtEachWidthsLimits)
{
    // 260 in a plain byte would wrap to 4.
    EXPECT_EQ(Added<uint8_t>(250, 10), 255);
    EXPECT_EQ(Added<uint8_t>(5, -10), 0);
    EXPECT_EQ(Added<uint8_t>(5, 3), 8);
    EXPECT_EQ(Added<int8_t>(120, 10), INT8_MAX);
    EXPECT_EQ(Added<int8_t>(-120, -10), INT8_MIN);
    EXPECT_EQ(Added<int16_t>(INT16_MAX, 1), INT16_MAX);
    EXPECT_EQ(Added<int16_t>(INT16_MIN, -1), INT16_MIN);
    EXPECT_EQ(Added<int16_t>(-3, 5), 2);
    EXPECT_EQ(Added<int32_t>(INT32_MAX, 1), INT32_MAX);
    // The true sum needs 33 bits, so the limit check must not itself overflow an int.
    EXPECT_EQ(Added<int32_t>(INT32_MIN, INT32_MIN), INT32_MIN);
    // Opposite extremes add up to -1, which fits and is not clamped.
    EXPECT_EQ(Added<int32_t>(INT32_MAX, INT32_MIN), -1);
}
