#pragma once
// Links between the controller library and its input sources; not for the game.

#include <cstdint>

struct PadInput;

// Library (Pad.cpp): true once tick 0 has begun.
bool PadLib_HasStarted();

// Script player (PadScript.cpp).
void PadScript_Reset();
bool PadScript_IsActive();
void PadScript_StartTick(uint32_t tick);
// The virtual gamepads' script: true while one is loaded; steps it to the controllers' tick and
// answers each port's controller (plugged in or not) and input.
bool PadScript_HasVirtual();
void PadScript_VirtualAt(uint32_t tick, bool attached[], PadInput input[]);

// Host keyboard and gamepads (PadHost.cpp).
void PadHost_Reset();
bool PadHost_IsActive();
void PadHost_StartTick(uint32_t tick);
void PadHost_SetMotors(int port, uint8_t small, uint8_t large);
