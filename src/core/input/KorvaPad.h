#pragma once
// The controller driver over the console's controller library: one state record per port,
// with the port's start-up state machine (detect, analog mode locked, actuator alignment,
// pressure mode) advanced one step per read.

#include <cstdint>

// Start-up phases of a port.
enum
{
    KORVAPAD_PHASE_DETECT = 0,           // no controller, or detect its mode
    KORVAPAD_PHASE_DIGITAL = 40,         // digital controller: can it go analog?
    KORVAPAD_PHASE_ANALOG_REQUEST = 41,  // request analog mode, locked
    KORVAPAD_PHASE_ANALOG_WAIT = 42,
    KORVAPAD_PHASE_ACT_ALIGN = 70,  // analog: align the actuators
    KORVAPAD_PHASE_ACT_ALIGN_WAIT = 71,
    KORVAPAD_PHASE_PRESS_QUERY = 72,  // pressure mode supported?
    KORVAPAD_PHASE_PRESS_REQUEST = 76,
    KORVAPAD_PHASE_PRESS_WAIT = 77,
    KORVAPAD_PHASE_READY = 99,
};

// pad_type
enum
{
    KORVAPAD_TYPE_NONE = 0,
    KORVAPAD_TYPE_DIGITAL = 1,
    KORVAPAD_TYPE_ANALOG = 2,
    KORVAPAD_TYPE_PRESSURE = 3,
};

enum
{
    KORVAPAD_PRESSURES = 12,
};

// A port's driver state. Set up by KorvaPadInit; the phase and type go back to 0 whenever the
// port reports no controller.
struct KorvaPadData
{
    alignas(64) uint8_t pad_dma_buf[256];  // the library's buffer for this port, from the open on
    uint32_t currentPadBtn;                // the 16 buttons now held, 1 = pressed
    uint32_t stickyPadBtn;                 // every button pressed since start
    uint32_t togglePadBtn;                 // flips on each press
    uint32_t previousPadBtn;
    int32_t port;
    int32_t slot;
    uint16_t rpad;  // the last button word
    int32_t phase;
    int32_t term_id;  // second byte of the last data block
    int32_t pad_type;
    int32_t deadZone;          // raw stick units (of 127)
    int32_t frameCount;        // reads so far
    int32_t connection_state;  // the library's port state at the last read
    int8_t oldLeftStickX, oldLeftStickY, oldRightStickX, oldRightStickY;
    int16_t leftStickVelX, leftStickVelY, rightStickVelX, rightStickVelY;
    uint8_t oldPressure[KORVAPAD_PRESSURES];
    uint8_t act_direct[6];  // motor values sent
    uint8_t act_align[6];   // actuator alignment
};

extern KorvaPadData sPads[2];

void KorvaPadInit(KorvaPadData* pPad, int iPort, int iSlot, int iDeadZone);
// One read of the port. Every output pointer may be null. Sticks are -128..127 around the
// centre, 0 inside the dead zone and for a digital controller; pressures are filled only by a
// controller in pressure mode. Answers pad_type, or 0 when no input was read.
int KorvaPadRead(KorvaPadData* pPad, uint32_t* pButtons, int* pLeftX, int* pLeftY, int* pRightX,
                 int* pRightY, uint8_t* pPressures, int* pPressureVelocities);
// Sets the motors of an analog controller: small on when > 0, large 0..255 (its low byte).
void KorvaPadSetMotors(KorvaPadData* pPad, int iSmall, int iLarge);
