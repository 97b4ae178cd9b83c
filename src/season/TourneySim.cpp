// Simulated tournament games: one game, the rest of a series, or every game left in the ladder
// (see TourneySim.h).

#include "src/season/TourneySim.h"

#include "platform/kernel/Diag.h"
#include "src/movie/DMV.h"
#include "src/season/Simulation.h"
#include "src/season/Tourney.h"
#include "src/shell/EndOfGame.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsGTDB.h"

// Plays ladder games without a user: a single game goes from the two clubs in the shell settings
// through the simulation into the series record, the series loop repeats that until a winner
// stands, and the ladder walk runs the series loop for each undecided series. They share the
// current series and Preg_ShellGameSettings, so _TStartAGame must have named the clubs before a
// game is simulated.
bool _TSimulateOneGame()
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    Stats_GTDB_Clear();
    Stats_GTDB_Open(s.nAwayTeamInx, s.nHomeTeamInx);
    s.iAwayUser = s.iHomeUser = -1;
    if (!Sim_SimulateGame(s.nAwayTeamInx, s.nHomeTeamInx))
    {
        Stats_GTDB_Close(0);
        DIAG("tournament: the game of club %d at club %d could not be simulated", s.nAwayTeamInx,
             s.nHomeTeamInx);
        return false;
    }
    Preg_ProcessEndOfGame();
    Tourney_PostGame(1);
    return true;
}

bool _TSimulateSeries()
{
    Tourney_tBracket* b = Tourney_GetBracket();
    // A series ends within seven games; a game that cannot be played stops it.
    for (int n = 0; b != nullptr && b->iWinner == -1 && n < TOURNEY_MAX_GAMES; ++n)
    {
        if (!_TSimulateOneGame())
            return false;
        // Puts the next game's clubs into the shell settings, which the next pass reads.
        _TStartAGame(b);
    }
    return b != nullptr && b->iWinner != -1;
}

bool _SimAllPlayoffs()
{
    Tourney_tTourney* t = Tourney_GetCurrentTourney();
    const Tourney_tTrnyRoundInfo* pRound =
        t != nullptr ? Tourney_GetRoundInfo(&t->description) : nullptr;
    if (pRound == nullptr)
        return false;
    // Three rounds give 2^3 - 2 = 6, so series 6 down to 0 run: children come before the parent
    // whose sides are their winners.
    for (int i = (1 << pRound->iCount) - 2; i >= 0; --i)
    {
        t->iCurrentBracket = i;
        _TStartAGame(&t->aBrackets[i]);
        if (t->aBrackets[i].iWinner == -1 && !_TSimulateSeries())
            return false;
    }
    const dmvSymbolType trophy = Tourney_GetTrophyMarker(dmvsym_PreviousPage);
    if (trophy != dmvsym_Null)
        DMV_ForceMenuToMarker(nullptr, trophy);
    return true;
}
