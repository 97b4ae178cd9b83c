#pragma once
// What the roster rules and minor leagues ask of scouting, free agency and finances (Finance.h).
// Until scouting and free agency exist these are stand-ins (ScoutStandIn.cpp,
// FreeAgencyStandIn.cpp): scouting off.

struct Stats_tDBForm;
struct Stats_tTeamDBForm;

#include "src/season/Finance.h"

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

// The free agent who suits the club best at a position (-1 closer, 0 reliever, 1 starter, 2..10
// a fielding position); stand-in: the best-rated free agent there, the first of equals; null
// when there is none.
Stats_tDBForm* FA_FindBestFreeAgent(int iPosition, int iTeamIndex);
// Signs a free agent to the club's major (1) or minor (0) roster with news; a minor roster of 19
// or more is then balanced.
void FA_Sign(Stats_tDBForm* pStats, int iTeamIndex, int bMajor);
