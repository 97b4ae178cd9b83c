/*
 * Brings a controller up in steps and turns its raw data block into button masks, stick positions,
 * stick velocities and pressures. KorvaPadInit must run first, since it opens the port and sets
 * the state that every later call relies on. Each KorvaPadRead then polls the port, advances the
 * start-up machine by one step and decodes a block according to the type reached so far. That type
 * gates everything after it: buttons from digital up, sticks and motors from analog up, pressures
 * in pressure mode.
 */
#include "src/core/input/KorvaPad.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "platform/pad/Pad.h"

KorvaPadData sPads[2];

namespace
{

// The controller library is initialised by the first port that starts, once per run.
bool _bPadLibraryInitialised = false;

bool _IsReadyState(int state)
{
    return state == PAD_STATE_STABLE || state == PAD_STATE_FINDCTP1;
}

// Follows the port's pending request: a failed one sends the pad back to phase retry; true once
// it has completed.
bool _RequestDone(KorvaPadData* pad, int retry)
{
    // A request that has neither failed nor completed leaves the phase alone, so the same wait
    // phase polls it again on the next read.
    const int req = scePadGetReqState(pad->port, pad->slot);
    if (req == PAD_REQ_FAILED)
        pad->phase = retry;
    return req == PAD_REQ_COMPLETE;
}

// One step of the port's start-up state machine.
void _AdvancePhase(KorvaPadData* pad)
{
    // With every request accepted and finished by the next read, a digital pad that turns analog
    // and has actuators and pressure mode goes 0, 40, 42, 0, 70, 71, 72, 76, 77, 99: nine reads,
    // as 41 is passed within the second.
    const int port = pad->port, slot = pad->slot;
    switch (pad->phase)
    {
    case KORVAPAD_PHASE_DETECT:
    {
        if (!_IsReadyState(pad->connection_state))
            break;
        int id = scePadInfoMode(port, slot, PAD_INFO_MODE_CUR_ID, 0);
        if (id != 0)
        {
            // A positive extended id replaces the plain one; zero or a negative answer keeps it.
            int exid = scePadInfoMode(port, slot, PAD_INFO_MODE_CUR_EXID, 0);
            if (exid > 0)
                id = exid;
        }
        if (id == PAD_ID_ANALOG)
            pad->phase = KORVAPAD_PHASE_ACT_ALIGN;
        else if (id == PAD_ID_DIGITAL)
        {
            pad->phase = KORVAPAD_PHASE_DIGITAL;
            pad->pad_type = KORVAPAD_TYPE_DIGITAL;
        }
        else
            pad->phase = KORVAPAD_PHASE_READY;
        break;
    }
    case KORVAPAD_PHASE_DIGITAL:
        if (scePadInfoMode(port, slot, PAD_INFO_MODE_CUR_EXID, 0) == 0)
        {
            pad->phase = KORVAPAD_PHASE_READY;
            break;
        }
        // Stored before falling through, so a refused request is tried again from here on the next
        // read without repeating the query above.
        pad->phase = KORVAPAD_PHASE_ANALOG_REQUEST;
        [[fallthrough]];
    case KORVAPAD_PHASE_ANALOG_REQUEST:
        if (scePadSetMainMode(port, slot, 1, 3) == 1)
            pad->phase = KORVAPAD_PHASE_ANALOG_WAIT;
        break;
    case KORVAPAD_PHASE_ANALOG_WAIT:
        if (_RequestDone(pad, KORVAPAD_PHASE_ANALOG_REQUEST))
        {
            // The type rises at once, so sticks are decoded from this read on, while the return to
            // detection reads the new id and leads to actuator alignment.
            pad->pad_type = KORVAPAD_TYPE_ANALOG;
            pad->phase = KORVAPAD_PHASE_DETECT;
        }
        break;
    case KORVAPAD_PHASE_ACT_ALIGN:
        // Index -1 asks for the number of actuators. A pad without them skips the pressure phases
        // as well as the alignment.
        if (scePadInfoAct(port, slot, -1, 0) > 0)
        {
            if (scePadSetActAlign(port, slot, pad->act_align) == 1)
                pad->phase = KORVAPAD_PHASE_ACT_ALIGN_WAIT;
        }
        else
            pad->phase = KORVAPAD_PHASE_READY;
        break;
    case KORVAPAD_PHASE_ACT_ALIGN_WAIT:
        if (_RequestDone(pad, KORVAPAD_PHASE_ACT_ALIGN))
            pad->phase = KORVAPAD_PHASE_PRESS_QUERY;
        break;
    case KORVAPAD_PHASE_PRESS_QUERY:
        pad->phase = scePadInfoPressMode(port, slot) == 1 ? KORVAPAD_PHASE_PRESS_REQUEST
                                                          : KORVAPAD_PHASE_READY;
        break;
    case KORVAPAD_PHASE_PRESS_REQUEST:
        if (scePadEnterPressMode(port, slot) == 1)
            pad->phase = KORVAPAD_PHASE_PRESS_WAIT;
        break;
    case KORVAPAD_PHASE_PRESS_WAIT:
        if (_RequestDone(pad, KORVAPAD_PHASE_PRESS_REQUEST))
        {
            // The type changes only once the request has completed, because KorvaPadRead takes it
            // as leave to decode pressure bytes.
            pad->phase = KORVAPAD_PHASE_READY;
            pad->pad_type = KORVAPAD_TYPE_PRESSURE;
        }
        break;
    default: break;
    }
}

template <typename T>
void _Out(T* p, T value)
{
    if (p)
        *p = value;
}

}  // namespace

// Resets the record apart from the library's buffer. The record must stay at its address
// afterwards, as the open port keeps using that buffer.
void KorvaPadInit(KorvaPadData* pPad, int iPort, int iSlot, int iDeadZone)
{
    std::memset(pPad->act_direct, 0, sizeof pPad->act_direct);
    static constexpr uint8_t kAlign[6] = {0, 1, 0xFF, 0xFF, 0xFF, 0xFF};
    std::memcpy(pPad->act_align, kAlign, sizeof kAlign);
    pPad->oldLeftStickX = pPad->oldLeftStickY = pPad->oldRightStickX = pPad->oldRightStickY = 0;
    pPad->leftStickVelX = pPad->leftStickVelY = pPad->rightStickVelX = pPad->rightStickVelY = 0;
    std::memset(pPad->oldPressure, 0, sizeof pPad->oldPressure);
    pPad->currentPadBtn = pPad->stickyPadBtn = pPad->togglePadBtn = pPad->previousPadBtn = 0;
    pPad->port = iPort;
    pPad->slot = iSlot;
    pPad->phase = KORVAPAD_PHASE_DETECT;
    pPad->pad_type = KORVAPAD_TYPE_NONE;
    pPad->rpad = 0;
    pPad->frameCount = 0;
    pPad->term_id = 0;
    // Must come before the port is opened; the flag keeps a second port from initialising the
    // library again.
    if (!_bPadLibraryInitialised)
    {
        scePadInit(0);
        _bPadLibraryInitialised = true;
    }
    scePadPortOpen(iPort, iSlot, pPad->pad_dma_buf);
    pPad->deadZone = iDeadZone;
    pPad->connection_state = PAD_STATE_DISCONNECTED;
}

int KorvaPadRead(KorvaPadData* pPad, uint32_t* pButtons, int* pLeftX, int* pLeftY, int* pRightX,
                 int* pRightY, uint8_t* pPressures, int* pPressureVelocities)
{
    pPad->frameCount++;
    pPad->connection_state = scePadGetState(pPad->port, pPad->slot);
    if (pPad->connection_state == PAD_STATE_DISCONNECTED)
    {
        pPad->phase = KORVAPAD_PHASE_DETECT;
        pPad->pad_type = KORVAPAD_TYPE_NONE;
    }

    // Runs before decoding, so a type reached in this step already applies to the block read
    // below.
    _AdvancePhase(pPad);

    // The caller gets the last known buttons with centred sticks; the pressure arrays are left
    // untouched.
    if (!_IsReadyState(pPad->connection_state))
    {
        _Out(pButtons, pPad->currentPadBtn);
        _Out(pLeftX, 0);
        _Out(pLeftY, 0);
        _Out(pRightX, 0);
        _Out(pRightY, 0);
        return 0;
    }

    unsigned char block[PAD_DATA_BYTES] = {};
    bool haveBlock = false;
    if (pPad->pad_type > KORVAPAD_TYPE_NONE)
    {
        pPad->previousPadBtn = pPad->currentPadBtn;
        if (scePadRead(pPad->port, pPad->slot, block) == 0)
            return 0;
        haveBlock = true;
        // The pad sends 0 for a pressed button, so the word is inverted: bytes 0xFF and 0xBF give
        // 0xFFBF, which becomes 0x0040, one button held.
        uint32_t buttons = ((uint32_t(block[2]) << 8) | block[3]) ^ 0xFFFFu;
        pPad->rpad = static_cast<uint16_t>(buttons);
        pPad->currentPadBtn = buttons;
        pPad->stickyPadBtn |= buttons;
        // Only bits that were up on the previous read flip: going from 0x0040 to 0x0060 toggles
        // 0x0020 alone, so holding a button doesn't toggle it repeatedly.
        pPad->togglePadBtn ^= buttons & ~pPad->previousPadBtn;
    }

    int rx = 0, ry = 0, lx = 0, ly = 0;
    if (pPad->pad_type >= KORVAPAD_TYPE_ANALOG)
    {
        rx = block[4] - 128;
        ry = block[5] - 128;
        lx = block[6] - 128;
        ly = block[7] - 128;
        // Velocities come from raw positions, before the dead zone. They span -255..255, which is
        // why they need 16 bits while the stored positions fit in 8.
        pPad->rightStickVelX = static_cast<int16_t>(rx - pPad->oldRightStickX);
        pPad->rightStickVelY = static_cast<int16_t>(ry - pPad->oldRightStickY);
        pPad->leftStickVelX = static_cast<int16_t>(lx - pPad->oldLeftStickX);
        pPad->leftStickVelY = static_cast<int16_t>(ly - pPad->oldLeftStickY);
        pPad->oldRightStickX = static_cast<int8_t>(rx);
        pPad->oldRightStickY = static_cast<int8_t>(ry);
        pPad->oldLeftStickX = static_cast<int8_t>(lx);
        pPad->oldLeftStickY = static_cast<int8_t>(ly);
        // Each axis is tested by itself and the limit is exclusive: with a dead zone of 30, 29
        // becomes 0 and 30 stays 30.
        for (int* v : {&rx, &ry, &lx, &ly})
            if (std::abs(*v) < pPad->deadZone)
                *v = 0;
    }

    _Out(pButtons, pPad->currentPadBtn);
    _Out(pLeftX, lx);
    _Out(pLeftY, ly);
    _Out(pRightX, rx);
    _Out(pRightY, ry);

    if (haveBlock && block[0] == 0 && pPad->pad_type == KORVAPAD_TYPE_PRESSURE)
    {
        for (int i = 0; i < KORVAPAD_PRESSURES; i++)
        {
            uint8_t p = block[8 + i];
            // The difference must be taken before oldPressure is overwritten below.
            if (pPressureVelocities)
                pPressureVelocities[i] = p - pPad->oldPressure[i];
            if (pPressures)
                pPressures[i] = p;
            pPad->oldPressure[i] = p;
        }
    }

    if (haveBlock)
        pPad->term_id = block[1];
    return pPad->pad_type;
}

void KorvaPadSetMotors(KorvaPadData* pPad, int iSmall, int iLarge)
{
    if (pPad->pad_type < KORVAPAD_TYPE_ANALOG)
        return;
    // Any positive small value becomes 1, while the large value wraps rather than clamps: 255
    // stays 255 but 256 becomes 0.
    pPad->act_direct[0] = iSmall > 0 ? 1 : 0;
    pPad->act_direct[1] = static_cast<uint8_t>(iLarge & 0xFF);
    scePadSetActDirect(pPad->port, pPad->slot, pPad->act_direct);
}
