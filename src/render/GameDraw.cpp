#include "src/render/GameDraw.h"

void GameDraw_DrawHandler(uint32_t, float, uint32_t) {}
