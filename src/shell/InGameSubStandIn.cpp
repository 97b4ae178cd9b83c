// The least of the in-game substitution screens: a forced change is recorded, as the screens that
// would let the user make it are not built.

#include "src/core/util/CallLog.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/shell/InGameSub.h"

void InGameSub_ForceSubstitute(Player_tPlayer*, Player_tPlayer* pPitcher, Sub_tSubReason,
                               GEvt_tSide)
{
    if (Game_game.iState == GAME_STATE_GAMEOVER)
    {
        return;
    }
    CallLog_Note(pPitcher != nullptr ? "InGameSub_ForceSubstitute pitcher"
                                     : "InGameSub_ForceSubstitute batter");
}
