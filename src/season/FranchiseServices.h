#pragma once
// What the franchise's creation, year change and coach draft ask of player development,
// retirement, scouting, the franchise screens and the computer manager. Until those are built
// these are stand-ins (FranchiseStandIn.cpp, ScoutStandIn.cpp) that change nothing but the
// switches.

struct Stats_tDBForm;

void LifeLine_ChangeExperience(Stats_tDBForm* pStats);
void LifeLine_AgePlayer(Stats_tDBForm* pStats);
void LifeLine_AgePitcherPlayer(Stats_tDBForm* pStats, int bRookie);
void Lifeline_SetRating(Stats_tDBForm* pStats);
void Lifeline_SetPotentialRating(Stats_tDBForm* pStats);
// The mean age of the club's players at every level, cut toward zero; 0 for none.
int Lifeline_GetAvgTeamAge(int iTeamIndex);
void _FindRetiringPlayers();
void _RecyclePlayers();
// The player's rating iYears ahead (stand-in: his rating now).
int Lifeline_GetFutureRating(Stats_tDBForm* pStats, int iYears);
// Where the franchise screens go when the coach draft ends: in the first year on with the
// franchise's set-up, later to the players' progress (stand-ins: record the call).
void Franchise_GotoScreenAfterCoaches();
void Franchise_GotoPlayerProgressScreen();
void ManagerAI_SetTradingOn(int bOn);
int ManagerAI_IsTradingOn();
void Scout_SetScoutingOn(int bOn);
int Scout_IsScoutingOn();
