// Answers for values whose modules are not written yet (see StatsPending.h).

#include "src/stats/StatsPending.h"

intptr_t _StatsPending_Int(Stats_tDBForm*, Stats_tAccessKey)
{
    return 0;
}

float _StatsPending_Float(Stats_tDBForm*, Stats_tAccessKey)
{
    return 0.0f;
}
