#include "src/game/Game.h"

void Game_Update(uint32_t, float)
{
}
