#pragma once
// The bullpen: how warmed up a pitcher is (stand-in until the bullpen screen is built).

// Warmth 0..1 of the player (his s16GENERAL_ID) on the side; 1 while no bullpen is kept.
float Bullpen_GetUnitWarmthRating(int iPlayerId, int iSide);
// Sets the bullpen up for a game (nothing is kept yet).
void Bullpen_Init();
