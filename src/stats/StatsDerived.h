#pragma once
// Derived statistics behind the player access keys: averages and rates, fielding, display
// ratings, award and All-Star ratings, performance grades, and the leader-board qualification
// tests. Accessors never change the record.

#include <cstdint>

#include "src/stats/StatsKeys.h"

// Thousandths: trunc(0.5 + 1000 x num / den) in float, 0 for a zero denominator.
int Stats_Thousandths(float fNum, float fDen);

intptr_t Stats_GetBAverage(Stats_tDBForm* p, Stats_tAccessKey iKey);
intptr_t Stats_GetBAverageVsRHP(Stats_tDBForm* p, Stats_tAccessKey iKey);
intptr_t Stats_GetBAverageVsLHP(Stats_tDBForm* p, Stats_tAccessKey iKey);
intptr_t Stats_GetBAverageQual(Stats_tDBForm* p, Stats_tAccessKey iKey);
intptr_t Stats_GetBAverageRISP(Stats_tDBForm* p, Stats_tAccessKey iKey);
intptr_t Stats_GetBAverageLOADED(Stats_tDBForm* p, Stats_tAccessKey iKey);
intptr_t Stats_GetSluggingPcnt(Stats_tDBForm* p, Stats_tAccessKey iKey);
intptr_t Stats_GetOnBasePcnt(Stats_tDBForm* p, Stats_tAccessKey iKey);
float Stats_GetERA(Stats_tDBForm* p, Stats_tAccessKey iKey);
intptr_t Stats_GetERAQual(Stats_tDBForm* p, Stats_tAccessKey iKey);
intptr_t Stats_GetInningsPitched(Stats_tDBForm* p, Stats_tAccessKey iKey);
float Stats_GetWinAverage(Stats_tDBForm* p, Stats_tAccessKey iKey);

// 1 when the player may appear on the leader board of the key, else 0.
int Stats_CheckBatterQual(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
int Stats_CheckPitcherQual(Stats_tDBForm* pStats, Stats_tAccessKey iKey);

// The derived accessor of a player key, for the access table: true and the function when this
// module computes the key.
bool Stats_DerivedIntAccessor(int iKey, Stats_tIntAccessor* ppfn);
bool Stats_DerivedFloatAccessor(int iKey, Stats_tFloatAccessor* ppfn);
