#pragma once
// The in-game display's services that start-up and the pause modes call (stand-in).

#include <cstdint>

struct RwCamera;

// Stores the 2D camera for HUD and shell drawing; answers 1.
int Hud_InitModule(RwCamera* pCamera2d);
RwCamera* Hud_GetCamera2D();

void HUD_Pause_OnEntryHandler();
void HUD_Pause_OnExitHandler();
// Update handler of the pause and instant-replay modes.
void HUD_Pause_UpdateHandler(uint32_t uiFrame, float fStep);
