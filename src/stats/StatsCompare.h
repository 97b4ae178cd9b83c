#pragma once
// Sort compare functions of the player access table (internal to the statistics module).
// Each reads the key of the running sort (Stats_SortDBByKey) from both records; a result
// below 0 puts a before b in the forward sort, which lists the greatest value first.

#include "src/stats/StatsDB.h"

int _DBCompInts(Stats_tDBForm* pA, Stats_tDBForm* pB);
int _DBCompIntsInv(Stats_tDBForm* pA, Stats_tDBForm* pB);
int _DBCompS8s(Stats_tDBForm* pA, Stats_tDBForm* pB);
int _DBCompStrings(Stats_tDBForm* pA, Stats_tDBForm* pB);
int _CompNames(Stats_tDBForm* pA, Stats_tDBForm* pB);
int _DBCompf32(Stats_tDBForm* pA, Stats_tDBForm* pB);
int _DBCompf32Inv(Stats_tDBForm* pA, Stats_tDBForm* pB);
int _DBCompPos(Stats_tDBForm* pA, Stats_tDBForm* pB);
int _DBCompPotentials(Stats_tDBForm* pA, Stats_tDBForm* pB);
int _DBCompCarStats(Stats_tDBForm* pA, Stats_tDBForm* pB);
int _DBCompCarStatsf32(Stats_tDBForm* pA, Stats_tDBForm* pB);
