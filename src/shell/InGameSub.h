#pragma once
// The in-game substitution screens' entry for a forced change, and the lineup rearrangement the
// bench screens edit: per batting slot the player and his position as the screen opened and now,
// and the side's bench non-pitchers. Nothing reaches the card until InGameSub_CommitChanges.

#include "src/game/GEvt.h"
#include "src/shell/Substitution.h"

struct Player_tPlayer;
struct Stats_tDBForm;

// Records the player to replace (a batter or a pitcher) with the reason and opens the side's
// substitution screen; nothing once the game is over.
void InGameSub_ForceSubstitute(Player_tPlayer* pPlayer, Player_tPlayer* pPitcher,
                               Sub_tSubReason tSubReason, GEvt_tSide iSide);

// Fills the rearrangement from the side's card and bench (at most 16 bench players).
void InGameSub_Init(GEvt_tSide tSide);
// Entry iInx of the current lineup (bLineup) or of the bench; null outside the lists.
Stats_tDBForm* InGameSub_GetPlayerFromInx(int bLineup, int iInx);
// The current position of batting slot iLineupInx; 0 outside 0..8.
int InGameSub_GetPositionFromInx(int iLineupInx);
int InGameSub_GetBenchPlayerCnt();
// Applies the rearrangement to the card: first one Lineup_SwapPlayers per position out of
// place (at most nine, stopping at a position not on the card), then one
// Lineup_SubstitutePlayer per batting slot whose player changed.
void InGameSub_CommitChanges();

// Selection results.
enum _tIGSAction : int
{
    _kIGSNone = 0,
    _kIGSSelect = 1,
    _kIGSSub = 2,
};
// A row chosen on the lineup (bLineup) or the bench list: the first choice is held; a lineup
// row and a bench row put the bench player into that slot (he leaves the bench), two lineup
// rows exchange their positions. An injured bench player clears the selection. Rows outside
// the lists do nothing.
_tIGSAction _IGS_SelectPlayer(int bLineup, int iInx);
// The held choices (-1 none).
int _IGS_SelectedLineupRow();
int _IGS_SelectedBenchRow();
void _IGS_ClearSelection();
// The batting slot whose current position is ePos; -1 when none has it.
int _IGS_FindPosInx(GEvt_tPlayerID ePos);
