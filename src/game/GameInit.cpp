#include "src/game/GameInit.h"

void GameInit_PreModeGameInitOnEntry()
{
}

void GameInit_PreUpdateHandler(uint32_t, float)
{
}

void GameInit_ModeGameInitOnEntry()
{
}

void GameInit_UpdateHandler(uint32_t, float)
{
}

void GameInit_DrawHandler(uint32_t, float, uint32_t)
{
}

void GameInit_ModeGameInitOnExit()
{
}

void GameInit_ModeGameToShellOnEntry()
{
}

void GameToShell_UpdateHandler(uint32_t, float)
{
}

void GameInit_ModeGameToShellOnExit()
{
}

void Game_Destroy()
{
}
