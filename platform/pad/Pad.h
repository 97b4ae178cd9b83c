#pragma once
// The console's controller library, answered on the PC by virtual controllers (PadDevice.h).
// Two ports, slot 0 only. All calls are made from the main thread.
//
// Port life: scePadInit, then scePadPortOpen per port; scePadGetState is polled once per read.
// Requests (main mode, actuator alignment, pressure mode) are accepted by the call and complete
// on the port's next scePadGetState, never inside the call that queued them.

#include <cstdint>

// Port states answered by scePadGetState.
enum
{
    PAD_STATE_DISCONNECTED = 0,  // no controller in the port (or the port is not open)
    PAD_STATE_FINDPAD = 1,       // a controller was just plugged in and is being identified
    PAD_STATE_FINDCTP1 = 2,      // identified, taking commands
    PAD_STATE_EXECCMD = 5,       // a command is running
    PAD_STATE_STABLE = 6,        // identified and idle
};

// Request states answered by scePadGetReqState.
enum
{
    PAD_REQ_COMPLETE = 0,
    PAD_REQ_FAILED = 1,
    PAD_REQ_BUSY = 2,
};

// `term` of scePadInfoMode.
enum
{
    PAD_INFO_MODE_CUR_ID = 1,    // the current mode id: 4 digital, 7 analog, 0 none
    PAD_INFO_MODE_CUR_EXID = 2,  // the extended id of the current mode; 0 when the pad has none
};

// Mode ids of the data block's second byte (high nibble) and of scePadInfoMode.
enum
{
    PAD_ID_DIGITAL = 4,
    PAD_ID_ANALOG = 7,
};

// Data block of scePadRead: byte 0 is 0 when valid, byte 1 the terminal id (mode id << 4 |
// length in half-words), bytes 2-3 the button word active low (byte 2 high), bytes 4-7 the
// sticks (right x, right y, left x, left y; 0..255, 128 centred, y grows downward), bytes 8-19
// the 12 pressures (0..255) in the order of PadPressure. The caller's buffer holds 32 bytes.
enum
{
    PAD_DATA_BYTES = 32,
};

// Button word bits after inversion (1 = pressed).
enum : uint16_t
{
    PAD_L2 = 0x0001,
    PAD_R2 = 0x0002,
    PAD_L1 = 0x0004,
    PAD_R1 = 0x0008,
    PAD_TRIANGLE = 0x0010,
    PAD_CIRCLE = 0x0020,
    PAD_CROSS = 0x0040,
    PAD_SQUARE = 0x0080,
    PAD_SELECT = 0x0100,
    PAD_L3 = 0x0200,
    PAD_R3 = 0x0400,
    PAD_START = 0x0800,
    PAD_UP = 0x1000,
    PAD_RIGHT = 0x2000,
    PAD_DOWN = 0x4000,
    PAD_LEFT = 0x8000,
};

// Index of each pressure byte in the data block (after byte 8).
enum PadPressure
{
    PAD_PRESS_RIGHT,
    PAD_PRESS_LEFT,
    PAD_PRESS_UP,
    PAD_PRESS_DOWN,
    PAD_PRESS_TRIANGLE,
    PAD_PRESS_CIRCLE,
    PAD_PRESS_CROSS,
    PAD_PRESS_SQUARE,
    PAD_PRESS_L1,
    PAD_PRESS_R1,
    PAD_PRESS_L2,
    PAD_PRESS_R2,
    PAD_PRESSURES
};

// Answers 1. `mode` is ignored.
int scePadInit(int mode);
// Opens a port (0 or 1, slot 0) with the caller's 64-byte aligned 256-byte buffer, which the
// library fills with every block it reads. Answers 1, or 0 for a bad port or slot, a null
// buffer or a port already open.
int scePadPortOpen(int port, int slot, void* dmaBuffer);
// Closes a port; answers 1 (0 when it was not open).
int scePadPortClose(int port, int slot);
// One of the PAD_STATE_ values. Completes the port's pending request.
int scePadGetState(int port, int slot);
// See PAD_INFO_MODE_; 0 when there is no controller. `offs` is ignored.
int scePadInfoMode(int port, int slot, int term, int offs);
// Requests mode 0 digital or 1 analog, locked when `lock` is 3. Answers 1 when accepted, 0
// when refused (no controller, a digital-only controller, another request running).
int scePadSetMainMode(int port, int slot, int mode, int lock);
// One of the PAD_REQ_ values for the last request.
int scePadGetReqState(int port, int slot);
// With actno -1: the number of actuators (0 when none). Otherwise 0.
int scePadInfoAct(int port, int slot, int actno, int term);
// Requests the actuator alignment (6 bytes). Answers 1 when accepted.
int scePadSetActAlign(int port, int slot, const unsigned char* data);
// 1 when the controller supports pressure-sensitive buttons.
int scePadInfoPressMode(int port, int slot);
// Requests pressure mode. Answers 1 when accepted.
int scePadEnterPressMode(int port, int slot);
// Copies the latest data block into `data` (PAD_DATA_BYTES bytes); answers its length, or 0
// when nothing could be read.
int scePadRead(int port, int slot, unsigned char* data);
// Sets the motors: byte 0 the small motor (on when 1), byte 1 the large motor (0..255).
// Answers 1, or 0 for a controller without actuators.
int scePadSetActDirect(int port, int slot, const unsigned char* data);
