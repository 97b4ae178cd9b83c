#pragma once
// Draw handler of the loading-movie, title and shell modes (stand-in: draws nothing yet).

#include <cstdint>

void ShellDMV_Paint2dShellDrawHandler(uint32_t uiFrame, float fStep, uint32_t uiDrawFrame);
