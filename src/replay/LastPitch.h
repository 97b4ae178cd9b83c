#pragma once
// The last-pitch view: handlers of the last-pitch mode (stand-in).

#include <cstdint>

void LastPitch_OnEntry();
void LastPitch_UpdateHandler(uint32_t uiFrame, float fStep);
void LastPitch_OnExit();
