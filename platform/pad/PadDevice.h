#pragma once
// The virtual controllers behind the controller library. The scripted input file, the host's
// keyboard and gamepads, and tests (the fake pad library) all drive the controllers through
// these calls; the game only sees the library calls of Pad.h.

#include <cstdint>

enum
{
    PAD_PORTS = 2,
};

enum PadKind
{
    PAD_KIND_DIGITAL = 1,  // buttons only; no analog mode, no actuators
    PAD_KIND_ANALOG = 2,   // analog sticks and two actuators, no pressure mode
    PAD_KIND_FULL = 3,     // analog, two actuators, pressure-sensitive buttons
};

// What a controller's user is doing now. Sticks are 0..255 with 128 centred, y grows downward;
// a pressure is 0..255 and is reported only while its button is held.
struct PadInput
{
    uint16_t buttons = 0;  // PAD_ bits of Pad.h, 1 = pressed
    uint8_t lx = 128, ly = 128, rx = 128, ry = 128;
    uint8_t pressure[12] = {};  // indexed by PadPressure
};

// Holds a button (one PAD_ bit) with the given pressure (buttons without pressure ignore it).
void PadInput_Press(PadInput* input, uint16_t button, uint8_t pressure = 255);
// The PadPressure index of a button (one PAD_ bit), or -1 when it has no pressure sensor.
int PadInput_PressureIndex(uint16_t button);

// Returns the library and every controller to the power-on state: ports closed, no controller
// plugged in, no script, tick counter 0, the host's input off. Tests call it first.
void PadDev_Reset();

// Plugs a controller into a port (replacing one that is there). It starts in digital mode,
// without pressure mode and with its motors stopped, and is identified on the next poll.
void PadDev_Attach(int port, PadKind kind);
void PadDev_Detach(int port);
bool PadDev_IsAttached(int port);

void PadDev_SetInput(int port, const PadInput& input);

// The motor bytes last sent with scePadSetActDirect: [0] small (0/1), [1] large (0..255).
void PadDev_GetMotors(int port, uint8_t motors[2]);
// True while the controller is in analog mode / pressure mode.
bool PadDev_IsAnalog(int port);
bool PadDev_IsPressureMode(int port);

// Fault injection: the next request accepted on the port completes as failed.
void PadDev_FailNextRequest(int port);
// Fault injection: scePadRead answers 0 while set.
void PadDev_SetReadFails(int port, bool fails);

// Ticks. A tick is one read of the ports: the first scePadGetState of a port that was already
// polled in the current tick starts the next one. At the start of every tick (tick 0 at the
// first poll) the script and the host's input update the controllers.
uint32_t PadDev_GetTick();
