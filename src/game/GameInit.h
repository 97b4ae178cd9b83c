#pragma once
// Staged loading and teardown of a game: the handlers of the pre-game initialisation, game
// initialisation and game-to-shell modes (stand-in until the game is built).

#include <cstdint>

struct Game_tSettings;
struct Game_tOptions;

void GameInit_PreModeGameInitOnEntry();
void GameInit_PreUpdateHandler(uint32_t uiFrame, float fStep);
void GameInit_ModeGameInitOnEntry();
void GameInit_UpdateHandler(uint32_t uiFrame, float fStep);
void GameInit_DrawHandler(uint32_t uiFrame, float fStep, uint32_t uiDrawFrame);
void GameInit_ModeGameInitOnExit();
void GameInit_ModeGameToShellOnEntry();
void GameToShell_UpdateHandler(uint32_t uiFrame, float fStep);
void GameInit_ModeGameToShellOnExit();

// The game's own set-up (so far in one sub-step): seeds the generator, clears the game record
// and the roles, takes the settings and options (not owned; they must outlive the game), sets
// up both sides, the controllers, the box score, the event subscriber and the delayed list,
// and leaves the state NULL with PREGAME requested, before the top of the first inning. Answers
// the next sub-step, 0 when done.
int Game_Init(Game_tSettings* a_psettings, Game_tOptions* a_poptions, int iIteration);

// Destroys the game in progress, if any (rendering-kit terminate).
void Game_Destroy();
