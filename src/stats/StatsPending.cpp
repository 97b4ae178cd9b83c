// Answers for rows whose values are computed elsewhere (see StatsPending.h): the derived,
// career and rating accessors of this module serve the keys they know.

#include "src/stats/StatsPending.h"

#include "src/stats/StatsDerived.h"

intptr_t _StatsPending_Int(Stats_tDBForm* pStats, Stats_tAccessKey iKey)
{
    Stats_tIntAccessor pfn = nullptr;
    return Stats_DerivedIntAccessor(iKey, &pfn) ? pfn(pStats, iKey) : 0;
}

float _StatsPending_Float(Stats_tDBForm* pStats, Stats_tAccessKey iKey)
{
    Stats_tFloatAccessor pfn = nullptr;
    return Stats_DerivedFloatAccessor(iKey, &pfn) ? pfn(pStats, iKey) : 0.0f;
}
