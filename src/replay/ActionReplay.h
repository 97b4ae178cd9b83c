#pragma once
// Action replays: update handler of the action-replay mode (stand-in: it only ticks the crowd).

#include <cstdint>

void ActionReplay_UpdateActionReplay(uint32_t uiFrame, float fStep);

// A tag made within this distance (feet, on the ground) of a base counts as made at that base.
constexpr float ActionReplay_kMinTagBaseThreshold = 9.0f;
