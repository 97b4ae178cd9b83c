#pragma once
// The end of a game, played or simulated: its box score folded into the player and team
// databases and the user records by the shell's game type.

#include "src/movie/DMVSymbols.h"

// Applies the finished game to the databases (a completed tournament, season or franchise
// game, not an All-Star game) and to the user records (every type but the null, quick-start,
// home-run-challenge and demo ones), saving the options file for a real user; a completed
// tournament game, or a season game once the season is over (its postseason), is handed to the
// tournament. Then closes the game-time copies, writing them back exactly when the databases
// took the game, and shuts the box score down. Once per game.
void Preg_ProcessEndOfGame();

// The marker the attract movie starts at: the loading screen the first time since power-on and
// the title after that (nothing played, or a demo); after a game its end-of-game step, then the
// box score of a completed game or the post-game dispatch of a quit one; after a home-run
// challenge the dispatch straight away.
dmvSymbolType PreGame_ProcessStartupTransisiton();
// Back to power-on: the next start marker is the loading screen's (tests).
void PreGame_ResetStartupTransition();
// The screen that follows a game, after the game type's post-game step (exhibition, tournament,
// season, franchise, sports challenge); the main menu for a game quit from the pause menu and for
// a type that never comes here.
dmvSymbolType Preg_PostGameDispatch(int bCompleteGame);
// An exhibition's post-game care of both sides' clubs: the rotations move on by one (wrapping to
// the first starter) and everyone on the major-league rosters is healed. Answers the main menu.
dmvSymbolType Exhibition_PostGame();

struct DMV_CallBackInfo;
// Handler of the two box-score screens, in the front end after a game and in the pause menu.
void* Exhibition_PostGame_CBH(DMV_CallBackInfo* pInfo);
