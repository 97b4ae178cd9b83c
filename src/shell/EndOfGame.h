#pragma once
// The end of a game, played or simulated: its box score folded into the player and team
// databases and the user records by the shell's game type.

// Applies the finished game to the databases (a completed tournament, season or franchise
// game, not an All-Star game) and to the user records (every type but the null, quick-start,
// home-run-challenge and demo ones), saving the options file for a real user; a completed
// tournament game, or a season game once the season is over (its postseason), is handed to the
// tournament. Then closes the game-time copies, writing them back exactly when the databases
// took the game, and shuts the box score down. Once per game.
void Preg_ProcessEndOfGame();
