#pragma once
// Cut-scenes: update handler of the cut-scene mode (stand-in: it only ticks the crowd).

#include <cstdint>

void CutScene_UpdateCutScene(uint32_t uiFrame, float fStep);
