/*
 * Answers the console's controller library for the game, with PadDev functions to plug controllers
 * in and feed them input. The game calls scePadInit, opens a port and then polls scePadGetState.
 * That poll drives the rest: it counts ticks, lets a script or the host act at each new tick,
 * identifies a new controller and completes the pending request. scePadRead then packs the current
 * input into a block of bytes. The state sits in the one _pad object without locking, so calls
 * must not overlap between threads.
 */
#include "platform/pad/Pad.h"

#include <array>
#include <cstring>

#include "platform/pad/PadDevice.h"
#include "platform/pad/PadInternal.h"

namespace
{

enum _Request
{
    _REQUEST_NONE,
    _REQUEST_MAIN_MODE,
    _REQUEST_ACT_ALIGN,
    _REQUEST_PRESS_MODE,
};

// One port and the controller plugged into it. Cleared by PadDev_Reset; the controller part is
// reset on every attach and detach.
struct _Port
{
    bool bOpen = false;
    unsigned char* pDmaBuffer = nullptr;  // the caller's; we only write the latest block into it

    bool bAttached = false;
    PadKind kind = PAD_KIND_FULL;
    bool bIdentified = false;  // false until the first poll after plugging in (PAD_STATE_FINDPAD)
    int iModeId = PAD_ID_DIGITAL;
    bool bLocked = false;
    bool bPressureMode = false;
    uint8_t aAlign[6] = {};
    // The first motor is only off or on (0 or 1); the second keeps its full byte, 0..255.
    uint8_t aMotors[2] = {};

    _Request pending = _REQUEST_NONE;  // accepted, completes at the next poll
    int iPendingMode = 0;
    int iPendingLock = 0;
    uint8_t aPendingAlign[6] = {};
    int iReqState = PAD_REQ_COMPLETE;
    // This and bReadFails outlive a change of controller: _ResetController leaves them alone.
    bool bFailNextRequest = false;
    bool bReadFails = false;

    PadInput input;
};

struct _PadLibrary
{
    bool bInitialised = false;
    std::array<_Port, PAD_PORTS> aPorts;
    bool bStarted = false;  // tick 0 has begun
    uint32_t uTick = 0;
    // Ports already polled in the current tick; a second poll by one of them begins the next tick.
    uint32_t uPolledThisTick = 0;  // bit per port
};

_PadLibrary _pad;

_Port* _GetPort(int port, int slot)
{
    if (port < 0 || port >= PAD_PORTS || slot != 0)
        return nullptr;
    return &_pad.aPorts[static_cast<size_t>(port)];
}

_Port* _GetOpenPort(int port, int slot)
{
    _Port* p = _GetPort(port, slot);
    return p && p->bOpen ? p : nullptr;
}

// A port that can take a request: open, a controller identified in it, no request running.
_Port* _GetIdlePort(int port, int slot)
{
    _Port* p = _GetOpenPort(port, slot);
    if (!p || !p->bAttached || !p->bIdentified || p->pending != _REQUEST_NONE)
        return nullptr;
    return p;
}

void _ResetController(_Port* p)
{
    p->bIdentified = false;
    p->iModeId = PAD_ID_DIGITAL;
    p->bLocked = false;
    p->bPressureMode = false;
    std::memset(p->aAlign, 0, sizeof p->aAlign);
    std::memset(p->aMotors, 0, sizeof p->aMotors);
    // A request cut short by plugging or unplugging ends as failed; otherwise a caller waiting on
    // scePadGetReqState would see it busy for good. Must come before pending is cleared.
    if (p->pending != _REQUEST_NONE)
        p->iReqState = PAD_REQ_FAILED;
    p->pending = _REQUEST_NONE;
    p->input = PadInput{};
}

// Callers store the request's parameters first; they take effect only in _CompletePending, at the
// next scePadGetState.
void _Accept(_Port* p, _Request request)
{
    p->pending = request;
    p->iReqState = PAD_REQ_BUSY;
}

void _CompletePending(_Port* p)
{
    if (p->pending == _REQUEST_NONE)
        return;
    _Request request = p->pending;
    p->pending = _REQUEST_NONE;
    // An injected failure is used up by one request and leaves the controller's modes unchanged.
    // With nothing pending the function has already returned, so the flag stays armed.
    if (p->bFailNextRequest)
    {
        p->bFailNextRequest = false;
        p->iReqState = PAD_REQ_FAILED;
        return;
    }
    switch (request)
    {
    case _REQUEST_MAIN_MODE:
        p->iModeId = p->iPendingMode == 1 ? PAD_ID_ANALOG : PAD_ID_DIGITAL;
        p->bLocked = p->iPendingLock == 3;
        // Dropping to digital also ends pressure mode, so a later return to analog needs
        // scePadEnterPressMode again.
        if (p->iModeId == PAD_ID_DIGITAL)
            p->bPressureMode = false;
        break;
    case _REQUEST_ACT_ALIGN: std::memcpy(p->aAlign, p->aPendingAlign, sizeof p->aAlign); break;
    case _REQUEST_PRESS_MODE: p->bPressureMode = true; break;
    case _REQUEST_NONE: break;
    }
    p->iReqState = PAD_REQ_COMPLETE;
}

void _StartTick(uint32_t tick)
{
    // A script replaces the host's input entirely, so a scripted run is repeatable.
    if (PadScript_IsActive())
        PadScript_StartTick(tick);
    else if (PadHost_IsActive())
        PadHost_StartTick(tick);
}

// Counts ticks by polls: each port is polled once per read of the controllers.
void _NotePoll(int port)
{
    // With two ports polled in the order 0, 1, 0, the first poll starts tick 0, port 1 joins it,
    // and the second poll of port 0 starts tick 1. A game that polls a single port gets a new tick
    // at each poll.
    uint32_t bit = 1u << port;
    if (!_pad.bStarted)
    {
        _pad.bStarted = true;
        _pad.uTick = 0;
        _StartTick(0);
    }
    else if (_pad.uPolledThisTick & bit)
    {
        _pad.uTick++;
        // Emptied before the new tick starts; the line at the end then marks the port that caused
        // it.
        _pad.uPolledThisTick = 0;
        _StartTick(_pad.uTick);
    }
    _pad.uPolledThisTick |= bit;
}

int _BuildBlock(const _Port& p, unsigned char* block)
{
    std::memset(block, 0, PAD_DATA_BYTES);
    bool analog = p.iModeId == PAD_ID_ANALOG;
    bool pressure = analog && p.bPressureMode;
    // Pressure bytes follow the stick bytes, so pressure mode counts only while the controller is
    // analog.
    int length = pressure ? 20 : analog ? 8 : 4;
    block[0] = 0;
    // High nibble: the mode. Low nibble: the 16-bit words after the two header bytes, so lengths
    // 4, 8 and 20 give 1, 3 and 9.
    block[1] = static_cast<unsigned char>((p.iModeId << 4) | ((length - 2) / 2));
    // Buttons are active low: a held button clears its bit, and with none held both bytes are
    // 0xFF. The high byte goes first.
    uint16_t word = static_cast<uint16_t>(~p.input.buttons);
    block[2] = static_cast<unsigned char>(word >> 8);
    block[3] = static_cast<unsigned char>(word & 0xFF);
    if (analog)
    {
        block[4] = p.input.rx;
        block[5] = p.input.ry;
        block[6] = p.input.lx;
        block[7] = p.input.ly;
    }
    if (pressure)
    {
        for (int bit = 0; bit < 16; bit++)
        {
            uint16_t button = static_cast<uint16_t>(1u << bit);
            int index = PadInput_PressureIndex(button);
            // Buttons that are not held keep the zero from the memset, even if the input still
            // carries a pressure for them.
            if (index >= 0 && (p.input.buttons & button))
                block[8 + index] = p.input.pressure[index];
        }
    }
    return length;
}

}  // namespace

// Expects a single button; a mask of several matches no case and gives -1, as does a button
// without a pressure reading.
int PadInput_PressureIndex(uint16_t button)
{
    switch (button)
    {
    case PAD_RIGHT: return PAD_PRESS_RIGHT;
    case PAD_LEFT: return PAD_PRESS_LEFT;
    case PAD_UP: return PAD_PRESS_UP;
    case PAD_DOWN: return PAD_PRESS_DOWN;
    case PAD_TRIANGLE: return PAD_PRESS_TRIANGLE;
    case PAD_CIRCLE: return PAD_PRESS_CIRCLE;
    case PAD_CROSS: return PAD_PRESS_CROSS;
    case PAD_SQUARE: return PAD_PRESS_SQUARE;
    case PAD_L1: return PAD_PRESS_L1;
    case PAD_R1: return PAD_PRESS_R1;
    case PAD_L2: return PAD_PRESS_L2;
    case PAD_R2: return PAD_PRESS_R2;
    default: return -1;
    }
}

// Adds to the buttons already held and releases none, so start from a fresh PadInput to describe a
// new state.
void PadInput_Press(PadInput* input, uint16_t button, uint8_t pressure)
{
    input->buttons |= button;
    int index = PadInput_PressureIndex(button);
    if (index >= 0)
        input->pressure[index] = pressure;
}

void PadDev_Reset()
{
    // Also closes the ports and forgets scePadInit, so the game must initialise and open again.
    _pad = _PadLibrary{};
    PadScript_Reset();
    PadHost_Reset();
}

void PadDev_Attach(int port, PadKind kind)
{
    _Port* p = _GetPort(port, 0);
    if (!p)
        return;
    // Runs even when a controller is already attached, so the newcomer is found afresh and starts
    // in digital mode with no input. An open port stays open.
    _ResetController(p);
    p->bAttached = true;
    p->kind = kind;
}

void PadDev_Detach(int port)
{
    _Port* p = _GetPort(port, 0);
    if (!p)
        return;
    _ResetController(p);
    p->bAttached = false;
}

bool PadDev_IsAttached(int port)
{
    _Port* p = _GetPort(port, 0);
    return p && p->bAttached;
}

// Replaces the whole input, which then holds until the next call or change of controller. Attach
// first: attaching clears whatever was set before.
void PadDev_SetInput(int port, const PadInput& input)
{
    if (_Port* p = _GetPort(port, 0))
        p->input = input;
}

void PadDev_GetMotors(int port, uint8_t motors[2])
{
    _Port* p = _GetPort(port, 0);
    motors[0] = p ? p->aMotors[0] : 0;
    motors[1] = p ? p->aMotors[1] : 0;
}

bool PadDev_IsAnalog(int port)
{
    _Port* p = _GetPort(port, 0);
    return p && p->bAttached && p->iModeId == PAD_ID_ANALOG;
}

bool PadDev_IsPressureMode(int port)
{
    _Port* p = _GetPort(port, 0);
    return p && p->bAttached && p->bPressureMode;
}

void PadDev_FailNextRequest(int port)
{
    // Also hits a request that is already pending, since the flag is read at completion.
    if (_Port* p = _GetPort(port, 0))
        p->bFailNextRequest = true;
}

void PadDev_SetReadFails(int port, bool fails)
{
    if (_Port* p = _GetPort(port, 0))
        p->bReadFails = fails;
}

uint32_t PadDev_GetTick()
{
    return _pad.uTick;
}

bool PadLib_HasStarted()
{
    return _pad.bStarted;
}

int scePadInit(int)
{
    _pad.bInitialised = true;
    return 1;
}

int scePadPortOpen(int port, int slot, void* dmaBuffer)
{
    _Port* p = _GetPort(port, slot);
    // An open port must be closed before it can be opened again. The buffer must hold
    // PAD_DATA_BYTES and outlive the opening, because scePadRead writes to it.
    if (!_pad.bInitialised || !p || p->bOpen || !dmaBuffer)
        return 0;
    p->bOpen = true;
    p->pDmaBuffer = static_cast<unsigned char*>(dmaBuffer);
    return 1;
}

int scePadPortClose(int port, int slot)
{
    _Port* p = _GetOpenPort(port, slot);
    if (!p)
        return 0;
    p->bOpen = false;
    p->pDmaBuffer = nullptr;
    return 1;
}

int scePadGetState(int port, int slot)
{
    _Port* p = _GetOpenPort(port, slot);
    if (!p)
        return PAD_STATE_DISCONNECTED;
    // Comes before the controller is examined, so a change made while a tick starts shows in this
    // same answer. Polls of an open but empty port count as well.
    _NotePoll(port);
    if (!p->bAttached)
        return PAD_STATE_DISCONNECTED;
    // The first poll only identifies the controller. No request can be waiting here, as
    // _GetIdlePort refuses them until this is done.
    if (!p->bIdentified)
    {
        p->bIdentified = true;
        return PAD_STATE_FINDPAD;
    }
    _CompletePending(p);
    return PAD_STATE_STABLE;
}

int scePadInfoMode(int port, int slot, int term, int)
{
    _Port* p = _GetOpenPort(port, slot);
    if (!p || !p->bAttached || !p->bIdentified)
        return 0;
    switch (term)
    {
    case PAD_INFO_MODE_CUR_ID: return p->iModeId;
    // A digital-only controller answers 0 here, which tells it apart from a fuller one that is
    // merely in digital mode.
    case PAD_INFO_MODE_CUR_EXID: return p->kind == PAD_KIND_DIGITAL ? 0 : p->iModeId;
    default: return 0;
    }
}

int scePadSetMainMode(int port, int slot, int mode, int lock)
{
    _Port* p = _GetIdlePort(port, slot);
    if (!p || p->kind == PAD_KIND_DIGITAL || (mode != 0 && mode != 1))
        return 0;
    p->iPendingMode = mode;
    p->iPendingLock = lock;
    _Accept(p, _REQUEST_MAIN_MODE);
    return 1;
}

int scePadGetReqState(int port, int slot)
{
    _Port* p = _GetOpenPort(port, slot);
    return p ? p->iReqState : PAD_REQ_FAILED;
}

int scePadInfoAct(int port, int slot, int actno, int)
{
    _Port* p = _GetOpenPort(port, slot);
    if (!p || !p->bAttached || !p->bIdentified || p->kind == PAD_KIND_DIGITAL)
        return 0;
    // -1 asks for the number of motors, which is 2; other values answer 0.
    return actno == -1 ? 2 : 0;
}

int scePadSetActAlign(int port, int slot, const unsigned char* data)
{
    _Port* p = _GetIdlePort(port, slot);
    if (!p || !data || p->kind == PAD_KIND_DIGITAL)
        return 0;
    // Six bytes are copied aside, so the caller may reuse its buffer at once and aAlign changes
    // only on completion.
    std::memcpy(p->aPendingAlign, data, sizeof p->aPendingAlign);
    _Accept(p, _REQUEST_ACT_ALIGN);
    return 1;
}

int scePadInfoPressMode(int port, int slot)
{
    _Port* p = _GetOpenPort(port, slot);
    return p && p->bAttached && p->bIdentified && p->kind == PAD_KIND_FULL ? 1 : 0;
}

int scePadEnterPressMode(int port, int slot)
{
    _Port* p = _GetIdlePort(port, slot);
    if (!p || p->kind != PAD_KIND_FULL)
        return 0;
    _Accept(p, _REQUEST_PRESS_MODE);
    return 1;
}

int scePadRead(int port, int slot, unsigned char* data)
{
    _Port* p = _GetOpenPort(port, slot);
    if (!p || !data || !p->bAttached || !p->bIdentified || p->bReadFails)
        return 0;
    unsigned char block[PAD_DATA_BYTES];
    int length = _BuildBlock(*p, block);
    std::memcpy(p->pDmaBuffer, block, sizeof block);
    // The whole block is copied whatever the length returned, so data must have room for
    // PAD_DATA_BYTES even in digital mode.
    std::memcpy(data, block, sizeof block);
    return length;
}

int scePadSetActDirect(int port, int slot, const unsigned char* data)
{
    // Not a queued request: it acts at once, even while one is pending or before the controller is
    // identified.
    _Port* p = _GetOpenPort(port, slot);
    if (!p || !data || !p->bAttached || p->kind == PAD_KIND_DIGITAL)
        return 0;
    uint8_t small = data[0] ? 1 : 0;
    uint8_t large = data[1];
    // The host hears only of changes, so a game may repeat the same values every frame without
    // repeated calls to it.
    if (small != p->aMotors[0] || large != p->aMotors[1])
    {
        p->aMotors[0] = small;
        p->aMotors[1] = large;
        if (PadHost_IsActive())
            PadHost_SetMotors(port, small, large);
    }
    return 1;
}
