#pragma once
// Draw handler of the loading-movie, title and shell modes (stand-in: draws nothing yet).

#include <cstdint>

void ShellDMV_Paint2dShellDrawHandler(uint32_t uiFrame, float fStep, uint32_t uiDrawFrame);

// Whether a screen drew into the 3D shell camera this frame (the create-a-player preview).
void ShellDMV_Set3DShellDrawn(int bDrawn);
int ShellDMV_Get3DShellDrawn();
