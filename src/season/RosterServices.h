#pragma once
// What the roster rules and minor leagues ask of scouting, free agency (FreeAgency.h) and
// finances (Finance.h). Until scouting exists it is a stand-in (ScoutStandIn.cpp): scouting off.

struct Stats_tDBForm;
struct Stats_tTeamDBForm;

#include "src/season/Finance.h"
#include "src/season/FreeAgency.h"

// The player's current rating as the club's scout sees it (stand-in: the true rating).
int Scout_GetScoutValue(int iTeamIndex, Stats_tDBForm* pStats);
// The same operation under its other name, used by the trade engine.
int Scout_GetScoutRating(int iTeamIndex, Stats_tDBForm* pStats);
// His current rating as the user's scout shows it (stand-in: the true rating).
int Scout_GetDispRating(Stats_tDBForm* pStats);
// His potential as the club's scout sees it: outside a franchise his current rating, in one his
// potential (stand-in: scouting off).
int Scout_GetPotentialRating(int iTeamIndex, Stats_tDBForm* pStats);
// His potential as the user's scouts show it (stand-in: his potential rating).
int Scout_DispPotentialRating(Stats_tDBForm* pStats);
// His rating iYears ahead (stand-in: the current rating).
int Scout_GetFutureRating(int iTeamIndex, Stats_tDBForm* pStats, int iYears);
