#pragma once
// The in-game substitution screens' entry for a change the game forces on a human side.

#include "src/game/GEvt.h"
#include "src/shell/Substitution.h"

struct Player_tPlayer;

// Records the player to replace (a batter or a pitcher) with the reason and opens the side's
// substitution screens; nothing once the game is over.
void InGameSub_ForceSubstitute(Player_tPlayer* pBatter, Player_tPlayer* pPitcher,
                               Sub_tSubReason eReason, GEvt_tSide eSide);

struct Stats_tDBForm;

// Entry index of the substitution screen's line-up list (bLineup) or bench list; null past its end.
Stats_tDBForm* InGameSub_GetPlayerFromInx(int bLineup, int index);
// Players of the substitution screen's bench list.
int InGameSub_GetBenchPlayerCnt();
// The position of line-up entry index on the substitution screen; 0 past the list.
int InGameSub_GetPositionFromInx(int index);
