#pragma once
// Counting into the fixed-width fields of the statistics records (internal to the statistics
// module). A counter may come from a saved season or a restored snapshot holding any value, so
// counting on stops at the field's limits instead of wrapping.

#include <algorithm>
#include <cstdint>
#include <limits>

// v += d, held within T's range.
template <typename T>
void _Stats_AddSat(T& v, int d)
{
    static_assert(std::numeric_limits<T>::is_integer && sizeof(T) <= 4);
    const int64_t n = int64_t{v} + d;
    v = static_cast<T>(
        std::clamp<int64_t>(n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}
