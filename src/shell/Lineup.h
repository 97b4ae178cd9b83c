#pragma once
// What the player database asks of the line-up services. Until the line-up screens exist these
// are stand-ins: no game line-up is held, and the optimal line-up is picked greedily from the
// ranking table.

#include <cstdint>

struct Stats_tDBForm;

// Rating (higher is better) of a player at a fielding position 2..9; 0 for other positions.
float Lineup_CalculatePositionRanking(Stats_tDBForm* pStats, int iPos);

// One pick of the optimal line-up. afTable holds one row of 10 rankings per player (index =
// position); piWork has one slot per pick 0..7, filled with the position given at that pick.
// Answers the index of the player chosen at pick iPick (the best ranking among players and
// positions not yet taken), or -1 when none is left. Picks must be made in order from 0.
int Lineup_GetNextBestPlayer(const float (*afTable)[10], int iPlayerCnt, int* piWork, int iPick);

// bBatting 1: 1 when the player bats left-handed; 0: 1 when he does not throw right-handed.
int Lineup_GetHandednessFromPlayer(int iSide, int bBatting, Stats_tDBForm* pStats);
// The player at a fielding position 1..10 of the side's line-up card (none held: null).
Stats_tDBForm* Lineup_GetPlayerFromPosition(int iSide, int iPos);
// The club of a side (none held: -1).
int Lineup_GetTeam(int iSide);
