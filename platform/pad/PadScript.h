#pragma once
// Scripted controller input (the format is described in tools/input/README.md).
//
//   # comment
//   tick 0:   port0 attach
//   tick 120: port0 CROSS START lx=0.5 ly=-1
//   tick 121: port0
//   tick 300: port0 detach
//
// Each line gives, from its tick on, the whole state of the ports it names: the buttons held
// and the stick positions (centred unless given). Ports it does not name keep their state.

#include <string>

// Reads and checks a whole script; when it is good it replaces the controllers' input source
// from the next tick on, which is the script's tick 0 (the program loads it before the first
// read of the controllers).
// On failure answers false, leaves the current source alone and sets *error to one line
// "FILE:LINE: what is wrong" (LINE omitted when the file cannot be read).
[[nodiscard]] bool Pad_LoadScript(const char* path, std::string* error);
// The same from text in memory; `name` stands for the file name in messages.
[[nodiscard]] bool Pad_LoadScriptText(const char* name, const std::string& text,
                                      std::string* error);

// The same script played on the host's virtual gamepads (--virtual-pad): each port's state goes
// to an SDL virtual game controller that the host reads like a plugged-in gamepad, so a run in
// a window drives the game through the whole gamepad path. The host's input must be on (a
// window); a script loaded with Pad_LoadScript still takes precedence over the host.
[[nodiscard]] bool Pad_LoadVirtualPadScript(const char* path, std::string* error);
[[nodiscard]] bool Pad_LoadVirtualPadScriptText(const char* name, const std::string& text,
                                                std::string* error);
