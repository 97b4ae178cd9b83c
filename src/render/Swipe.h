#pragma once
// Screen transitions: update handler of the swipe mode (stand-in).

#include <cstdint>

void Swipe_UpdateHandler(uint32_t uiFrame, float fStep);
