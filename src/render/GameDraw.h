#pragma once
// The in-game draw handler of the game, cut-scene, action-replay, pause, instant-replay, swipe
// and last-pitch modes (stand-in: draws nothing yet).

#include <cstdint>

void GameDraw_DrawHandler(uint32_t uiGameFrame, float fStep, uint32_t uiDrawFrame);
