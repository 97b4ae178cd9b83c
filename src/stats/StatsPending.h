#pragma once
// Values that belong to modules not written yet (derived statistics, career rows, attribute
// ratings, the season engine's ratings and injuries). Until each module exists its access-table
// rows and compares call these, which answer 0 for every player; the name the row will call is
// kept beside each use as STATS_PENDING_INT(name) / STATS_PENDING_FLOAT(name).

#include "src/stats/StatsKeys.h"

intptr_t _StatsPending_Int(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
float _StatsPending_Float(Stats_tDBForm* pStats, Stats_tAccessKey iKey);

#define STATS_PENDING_INT(name) _StatsPending_Int
#define STATS_PENDING_FLOAT(name) _StatsPending_Float
