#pragma once
// The pause screen's instant-replay viewer (stand-in: entering it marks the screen up, and each
// viewer frame ticks the crowd).

#include <cstdint>

// On-entry handler of the instant-replay mode: the instant-replay screen is up
// (Replay_replay.bShellIsActive).
void Pause_ReplayInit();
// One viewer frame, run by the instant-replay screen at each start of frame: the crowd keeps
// moving while the play is watched.
void Pause_UpdateDebugMenu(uint32_t uiFrame, float fStep);
// Sets the pause menus up while a game loads (stand-in: nothing to set up).
void Pause_Init();
