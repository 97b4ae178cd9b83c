#pragma once
// Staged loading and teardown of a game: the handlers of the pre-game initialisation, game
// initialisation and game-to-shell modes (stand-in until the game is built).

#include <cstdint>

void GameInit_PreModeGameInitOnEntry();
void GameInit_PreUpdateHandler(uint32_t uiFrame, float fStep);
void GameInit_ModeGameInitOnEntry();
void GameInit_UpdateHandler(uint32_t uiFrame, float fStep);
void GameInit_DrawHandler(uint32_t uiFrame, float fStep, uint32_t uiDrawFrame);
void GameInit_ModeGameInitOnExit();
void GameInit_ModeGameToShellOnEntry();
void GameToShell_UpdateHandler(uint32_t uiFrame, float fStep);
void GameInit_ModeGameToShellOnExit();

// Destroys the game in progress, if any (rendering-kit terminate).
void Game_Destroy();
