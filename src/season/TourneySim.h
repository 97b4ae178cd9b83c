#pragma once
// What the ladder screens' prompts simulate: a game of the current series as the shell set-up
// names it, the rest of the series, or every game left in the ladder. Each runs to its end
// within one call; a game that cannot be simulated stops it (false, one diagnostic line).

// One game of the current series with the shell set-up's clubs, played by the computer and
// recorded.
bool _TSimulateOneGame();
// The current series to its end, setting up each next game.
bool _TSimulateSeries();
// Every series left, the first round first, then the trophy screen when a user's club has won
// the final.
bool _SimAllPlayoffs();
