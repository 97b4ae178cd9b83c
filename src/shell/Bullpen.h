#pragma once
// The bullpen: how warmed up a pitcher is (stand-in until the bullpen screen is built).

#include "src/game/GEvt.h"

// Warmth 0..1 of the player (his s16GENERAL_ID) on the side; 1 while no bullpen is kept.
float Bullpen_GetUnitWarmthRating(int iPlayerId, int iSide);
// Sets the bullpen up for a game (nothing is kept yet).
void Bullpen_Init();
struct Stats_tDBForm;
// Stores the side's fully warmed relievers into the two entries; 1 when an entry changed
// (stand-in: no reliever warms up yet, 0).
int Bullpen_GetWarmedUpPitchers(GEvt_tSide iSide, Stats_tDBForm** aPitchers);
