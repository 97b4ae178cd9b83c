#pragma once
// The start of the postseason and the World Series home field.

#include "src/season/Tourney.h"

// Picks and seeds a league's four entries (0 National, 1 American) from the team sort list,
// which must be ordered by win share: the division winners of West, Central and East, then the
// wild card, the best winner moved to meet the wild card. False when a division or the wild
// card has no club.
bool PostSeason_PickLeague(int iLeague, Tourney_tTeamUserPair* pEntries);
// A finished All-Star game (club 30 the National League's, 31 the American League's): the
// winning league gets the World Series home field, logged in the news.
void Season_AllStarResult(int iVisitTeam, int iVisitScore, int iHomeScore);
