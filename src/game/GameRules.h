#pragma once
// The rules as the game keeps them: the count with walks, hit batsmen and strike-outs, outs,
// the change of sides, the end of a play and of the game. The count lives in Game_game; the
// score is asked of the box score, which counts runs from the events the game publishes.

// One strike, swinging or called. A called strike (or a swing counted without an event) on a
// ball cell moves the pitch's cells onto the zone first. Three strikes set the batter's
// struck-out flag; the out itself is the batter's.
void Game_IncStrikeCount(int bPublish);
// One ball; the fourth, or a pitch that hit the batter, awards him first base and resets the count.
void Game_IncBallCount();
// One out (none in the home-run derby or fungo); the stable-play timer restarts either way.
void Game_IncOutCount();
// 1 when the game is over as the score and the count stand.
int Game_EndOfGameCheck();
// Ends the current play and chooses what follows.
void Game_PlayIsOver();

// Used by the state machine.
void _StartHalfInning();
void _EndOfInning();
// Every frame of FIELDED and THROWN.
void _CheckForEndOfPlay();
// Clears the rules' file-level values (game initialisation).
void GameRules_Reset();
