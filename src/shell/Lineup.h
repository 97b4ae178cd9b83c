#pragma once
// The two sides' line-ups as the game set-up keeps them: which record plays at each fielding
// position (1 pitcher .. 9 right field, 10 designated hitter) and where he bats. The
// substitution screens change a slot before they publish the substitution event.

#include <cstdint>

struct Stats_tDBForm;

constexpr int LINEUP_POSITIONS = 11;  // slots 1..10 used

// Empties both line-ups and forgets the clubs.
void Lineup_Clear();
// Clubs of the game (team indexes; -1 none).
void Lineup_SetTeams(int iVisitTeam, int iHomeTeam);
void Lineup_GetTeams(int* piVisitTeam, int* piHomeTeam);
int Lineup_GetTeam(int iSide);
// Puts a record at a position of a side with its batting-order slot (0..8, -1 not batting).
// Out-of-range sides or positions are ignored.
void Lineup_SetPlayer(int iSide, int iPosition, Stats_tDBForm* pStats, int iBattingOrder);
// The record at a position, or null.
Stats_tDBForm* Lineup_GetPlayerFromPosition(int iSide, int iPosition);
// Batting-order slot of the player at a position, -1 when he does not bat or there is none.
int Lineup_GetBattingOrderFromPosition(int iSide, int iPosition);
// The fielding position (1..10) of a batting-order slot (0..8), 0 when no position bats there.
int Lineup_GetPositionFromBattingOrder(int iSide, int iBattingOrder);
// The position a record holds in the side's line-up, 0 (the bench) when none.
int Lineup_GetPositionFromPlayer(int iSide, const Stats_tDBForm* pStats);
// A default line-up for a side from its game-time roster copies: the starters the records name
// for games against right-handers (with or without the designated hitter), the first pitcher
// of the roster, empty positions filled from the bench, and a batting order that every slot
// 0..8 appears in once. Answers the number of positions filled.
int Lineup_SetDefaultLineup(int iSide, int bDesignatedHitter);
// Prints a side's line-up (diagnostics).
void Lineup_DumpRoster(int iTeam);

// Stand-ins for what the team ratings ask until the line-up screens exist: the optimal line-up
// is picked greedily from the ranking table.
// Rating (higher is better) of a player at a fielding position 2..9; 0 for other positions.
float Lineup_CalculatePositionRanking(Stats_tDBForm* pStats, int iPos);

// One pick of the optimal line-up. afTable holds one row of 10 rankings per player (index =
// position); piWork has one slot per pick 0..7, filled with the position given at that pick.
// Answers the index of the player chosen at pick iPick (the best ranking among players and
// positions not yet taken), or -1 when none is left. Picks must be made in order from 0.
int Lineup_GetNextBestPlayer(const float (*afTable)[10], int iPlayerCnt, int* piWork, int iPick);

// bBatting 1: 1 when the player bats left-handed; 0: 1 when he does not throw right-handed.
int Lineup_GetHandednessFromPlayer(int iSide, int bBatting, Stats_tDBForm* pStats);
