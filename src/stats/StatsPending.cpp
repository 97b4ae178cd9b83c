// Answers for rows whose values are computed elsewhere (see StatsPending.h): the derived,
// career and rating accessors of this module serve the keys they know.

#include "src/stats/StatsPending.h"

#include "src/stats/StatsDerived.h"

namespace
{
// A sort asks for one key twice per comparison; the key's accessor never changes, so the last
// lookup is kept.
int _iLastIntKey = -1;
Stats_tIntAccessor _pfnLastInt = nullptr;
}  // namespace

intptr_t _StatsPending_Int(Stats_tDBForm* pStats, Stats_tAccessKey iKey)
{
    if (static_cast<int>(iKey) != _iLastIntKey)
    {
        Stats_tIntAccessor pfn = nullptr;
        _pfnLastInt = Stats_DerivedIntAccessor(iKey, &pfn) ? pfn : nullptr;
        _iLastIntKey = static_cast<int>(iKey);
    }
    return _pfnLastInt != nullptr ? _pfnLastInt(pStats, iKey) : 0;
}

float _StatsPending_Float(Stats_tDBForm* pStats, Stats_tAccessKey iKey)
{
    Stats_tFloatAccessor pfn = nullptr;
    return Stats_DerivedFloatAccessor(iKey, &pfn) ? pfn(pStats, iKey) : 0.0f;
}
