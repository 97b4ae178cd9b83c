#pragma once
// Action replays: update handler of the action-replay mode (stand-in).

#include <cstdint>

void ActionReplay_UpdateActionReplay(uint32_t uiFrame, float fStep);
