#pragma once
// The on-field game's frame (stand-in until the game is built).

#include <cstdint>

// Update handler of the game mode: one game frame.
void Game_Update(uint32_t uiFrame, float fStep);
