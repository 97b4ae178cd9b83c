#pragma once
// The computer players (stand-in: nothing is computed yet, the ball has no predicted path).

#include "src/game/GEvt.h"

// Once per game frame, after the human controls and before the sides' updates.
void AI_CalcRuntimeData();

// The fielding position of the fielder who should make the current play (called with 1), 0
// when nobody is chosen. The stand-in answers what AI_SetWhoShouldMakePlay last set, until the
// fielding AI chooses from the ball's path.
GEvt_tPlayerID AI_WhoShouldMakePlay(int iMode);
void AI_SetWhoShouldMakePlay(GEvt_tPlayerID iPlayer);
