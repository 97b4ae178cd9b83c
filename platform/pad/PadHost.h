#pragma once
// Controllers from the host: the keyboard drives port 0, the first SDL2 gamepad port 0 as well
// (its input merged with the keyboard's), the second gamepad port 1. Both are full pads with
// pressure; vibration goes to a gamepad that has rumble. A loaded input script takes
// precedence: while one is active the host's input is ignored.
//
// The window (platform/host) owns SDL and its event pump. It calls PadHost_Enable once after
// creating the window and hands every event to PadHost_HandleEvent; the controllers' state is
// sampled once per tick from SDL's keyboard and game-controller state.
//
// Keyboard: arrows d-pad; W A S D left stick; T F G H right stick; K cross, L circle,
// J square, I triangle; Q L1, E R1, 1 L2, 3 R2, Z L3, C R3; Return START, Backspace SELECT.

#include <cstdint>

#include "platform/pad/PadDevice.h"

union SDL_Event;

// Opens SDL's game-controller subsystem and the gamepads already present, and plugs port 0's
// controller in. Answers false when SDL refuses (the keyboard alone is then still used).
[[nodiscard]] bool PadHost_Enable();
// Closes the gamepads, unplugs the host's controllers and stops reading the host.
void PadHost_Disable();
// Gamepads added or removed; other events are ignored.
void PadHost_HandleEvent(const SDL_Event& event);

// The keyboard's part of port 0's input from SDL's keyboard state array (indexed by scan code,
// `count` entries), added to *input.
void PadHost_KeyboardToInput(const uint8_t* keys, int count, PadInput* input);
