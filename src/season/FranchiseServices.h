#pragma once
// What the franchise's creation and year change ask of player development, retirement, the
// coaching staff, scouting and the computer manager. Until those are built these are stand-ins
// (FranchiseStandIn.cpp, ScoutStandIn.cpp) that change nothing but the switches.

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
// Resets every coach's skills and bonuses.
void _InitializeCoachValues();
void Coach_SetCoachingOn(int bOn);
void ManagerAI_SetTradingOn(int bOn);
int ManagerAI_IsTradingOn();
void Scout_SetScoutingOn(int bOn);
int Scout_IsScoutingOn();
