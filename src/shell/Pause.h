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

// ---- the pause mode and its menus (PauseMenus.cpp) ----

#include "src/game/GEvt.h"
#include "src/movie/DMV.h"

// The pause menu for the situation and the side of the pausing controller.
dmvSymbolType HUD_GetPauseScreen();
// Pauses for a controller (0..5): it owns the menus; a demonstration game ends instead.
void Hud_Start_Pause(int iController);
// Remembers the current menu, sends the movie to the marker (latched while a screen moves),
// marks the game paused and requests the pause mode. Answers 1.
int Hud_Pause_To_Screen(dmvSymbolType marker);
// Leaves the pause menus for the mode and screen remembered (a quick-key or replay menu goes
// back to the HUD in the game mode) and publishes EVENT_TYPE_endPause.
void HUD_Pause_ReturnToGame();
// Opens the controller-removed dialog for HUD_GetRemovedController's port; it closes when the
// port is attached again. The answer of dialog_Start.
int HUD_StartRemovedDialog();
// A fielder left on the mound: the fielding side is sent to its bullpen, when it has a pitcher
// to bring in (else the fielder stays, so the game can go on).
void Hud_CheckForValidPitcher();
// The team options screen's rules from a side's options and back; errors and fatigue are
// written to both sides.
void _CopyOptionsToScreen(GEvt_tSide iSide);
void _CopyOptionsFromScreen(GEvt_tSide iSide);
// With the computer pitcher camera on, the side facing a computer pitcher watches from behind
// him; with it off, a side left on that view goes back to the low catcher's.
void HUD_ApplyPitcherCamRule();
// The in-game member of the pause handler list.
void* _InGame_CBH(DMV_CallBackInfo* pInfo);

void HUD_Pause_OnEntryHandler();
void HUD_Pause_OnExitHandler();
// Update handler of the pause and instant-replay modes: audio, the movie's buttons and frame.
void HUD_Pause_UpdateHandler(uint32_t uiFrame, float fStep);
