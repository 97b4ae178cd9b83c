/*
 * Turns the keyboard and up to two SDL gamepads into the virtual controllers' input, and passes
 * motor values back as rumble. PadHost_Enable opens the gamepads present; after that, events only
 * record key taps and fill or free the two pad slots, while PadHost_StartTick samples what is held
 * and hands complete PadInput states to PadDev_SetInput. Slot 0 is merged with the keyboard for
 * port 0; slot 1 alone decides whether port 1 has a controller. Gamepads of a virtual-pad script
 * are created and set first in the tick, so they go through the same slots and reads as real ones.
 */
#include "platform/pad/PadHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/pad/Pad.h"
#include "platform/pad/PadInternal.h"

namespace
{

// Long enough to outlast any gap between two motor changes; the game stops the motors itself.
constexpr Uint32 _RUMBLE_MS = 10000;
// Trigger travel (of 32767) beyond which L2/R2 count as held.
constexpr int _TRIGGER_HELD = 8192;

// The state shared by the functions here. An entry of apPads is an open gamepad or null, and its
// index is the port it plays; apVirtual holds separate joystick handles, so a scripted gamepad is
// normally open twice and both handles have to be closed.
struct _Host
{
    bool bActive = false;
    bool bSdl = false;  // the game-controller subsystem is ours to quit
    std::array<SDL_GameController*, PAD_PORTS> apPads = {};
    // The virtual gamepads of a --virtual-pad script, one per script port.
    std::array<SDL_Joystick*, PAD_PORTS> apVirtual = {};
    // Port 0's keys pressed since the last tick: a tap that goes down and up between two ticks
    // (a frame that took long) still reaches the game as held for one tick.
    uint16_t uTappedKeys = 0;
};

_Host _host;

// Keys are matched by scan code, the key's physical position, so the layout under the fingers
// stays the same whatever language the keyboard is set to.
struct _KeyMap
{
    SDL_Scancode key;
    uint16_t button;
};

// Read both for the keys held at a tick and for the taps caught between ticks. The stick keys are
// not in it, so a quick tap of those is not remembered.
constexpr _KeyMap _aKeys[] = {
    {SDL_SCANCODE_UP, PAD_UP},        {SDL_SCANCODE_DOWN, PAD_DOWN},
    {SDL_SCANCODE_LEFT, PAD_LEFT},    {SDL_SCANCODE_RIGHT, PAD_RIGHT},
    {SDL_SCANCODE_K, PAD_CROSS},      {SDL_SCANCODE_L, PAD_CIRCLE},
    {SDL_SCANCODE_J, PAD_SQUARE},     {SDL_SCANCODE_I, PAD_TRIANGLE},
    {SDL_SCANCODE_Q, PAD_L1},         {SDL_SCANCODE_E, PAD_R1},
    {SDL_SCANCODE_1, PAD_L2},         {SDL_SCANCODE_3, PAD_R2},
    {SDL_SCANCODE_Z, PAD_L3},         {SDL_SCANCODE_C, PAD_R3},
    {SDL_SCANCODE_RETURN, PAD_START}, {SDL_SCANCODE_BACKSPACE, PAD_SELECT},
};

struct _PadButtonMap
{
    SDL_GameControllerButton sdl;
    uint16_t button;
};

// Used in both directions: _PlayVirtual writes scripted buttons through it and _ReadPad reads them
// back. L2 and R2 are absent because SDL reports triggers as axes, which both functions handle
// apart.
constexpr _PadButtonMap _aPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PAD_CROSS},         {SDL_CONTROLLER_BUTTON_B, PAD_CIRCLE},
    {SDL_CONTROLLER_BUTTON_X, PAD_SQUARE},        {SDL_CONTROLLER_BUTTON_Y, PAD_TRIANGLE},
    {SDL_CONTROLLER_BUTTON_BACK, PAD_SELECT},     {SDL_CONTROLLER_BUTTON_START, PAD_START},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PAD_L3},    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PAD_R3},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_L1}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_R1},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_UP},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_LEFT},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_RIGHT},
};

// The bound check comes first because the array is only as long as SDL says; a code past its end
// counts as not held.
bool _Key(const uint8_t* keys, int count, SDL_Scancode code)
{
    return code < count && keys[code];
}

// -1, 0 or +1 from a pair of keys, as a stick byte.
uint8_t _KeyAxis(const uint8_t* keys, int count, SDL_Scancode negative, SDL_Scancode positive,
                 uint8_t current)
{
    // Opposite keys held together cancel to 0, and then the byte already there is kept. This lets
    // a gamepad's stick show through while neither key, or both, are down.
    int v = (_Key(keys, count, positive) ? 1 : 0) - (_Key(keys, count, negative) ? 1 : 0);
    if (v == 0)
        return current;
    return v < 0 ? 0 : 255;
}

uint8_t _StickByte(Sint16 axis)
{
    // The division drops the fraction toward zero, so the ends land exactly: 32767 / 256 is 127
    // and gives 255, -32768 / 256 is -128 and gives 0. An axis between -255 and 255 reads as the
    // centre, 128.
    return static_cast<uint8_t>(std::clamp(128 + axis / 256, 0, 255));
}

void _OpenPad(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    // Device indexes shift as gamepads come and go, so the instance id tells whether this one is
    // already open. The check is needed because a gamepad opened directly can be announced again
    // by a device-added event, and would then take both slots.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : _host.apPads)
        if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id)
            return;
    // The first free slot wins, and with both taken the gamepad is left unopened. If opening fails
    // the slot stays null and remains free for the next one.
    for (SDL_GameController*& slot : _host.apPads)
    {
        if (!slot)
        {
            slot = SDL_GameControllerOpen(deviceIndex);
            return;
        }
    }
}

void _ClosePad(size_t index)
{
    if (_host.apPads[index])
        SDL_GameControllerClose(_host.apPads[index]);
    _host.apPads[index] = nullptr;
}

int _DeviceIndexOf(SDL_JoystickID id)
{
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
            return i;
    return -1;
}

// Plugs in a virtual gamepad for a script port; it takes that port's pad slot when free, so
// port1 of the script is the second gamepad.
void _AttachVirtual(size_t port)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Scripted gamepad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0)
    {
        std::fprintf(stderr, "pad: no virtual gamepad for port%zu (%s)\n", port, SDL_GetError());
        return;
    }
    _host.apVirtual[port] = SDL_JoystickOpen(index);
    if (!_host.apPads[port])
        _host.apPads[port] = SDL_GameControllerOpen(index);
    else
        _OpenPad(index);
}

void _DetachVirtual(size_t port)
{
    // The id has to be read while the handle is still open; it is then used to find the device's
    // present index, which may differ from the one it was attached with. The matching apPads entry
    // is not touched here: PadHost_StartTick closes it once SDL reports it as gone.
    SDL_Joystick* joystick = _host.apVirtual[port];
    SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    _host.apVirtual[port] = nullptr;
    int index = _DeviceIndexOf(id);
    if (index >= 0)
        SDL_JoystickDetachVirtual(index);
}

// The reverse of _StickByte: 255 reads back as 255, 0 as 0.
Sint16 _StickAxis(uint8_t value)
{
    return static_cast<Sint16>((int(value) - 128) * 256);
}

// Sets the virtual gamepads to the script's state for this tick; SDL's update then lets the
// game-controller reads below see it as they see a real gamepad.
void _PlayVirtual(uint32_t tick)
{
    bool attached[PAD_PORTS] = {};
    PadInput input[PAD_PORTS];
    PadScript_VirtualAt(tick, attached, input);
    // Plugging follows the difference between the script's wish and the handle held, so a gamepad
    // is created or removed only when that changes. Buttons are sent as on or off, so a pressure
    // written in the script does not travel this way.
    for (size_t port = 0; port < PAD_PORTS; port++)
    {
        if (attached[port] && !_host.apVirtual[port])
            _AttachVirtual(port);
        else if (!attached[port] && _host.apVirtual[port])
            _DetachVirtual(port);
        SDL_Joystick* joystick = _host.apVirtual[port];
        if (!joystick)
            continue;
        const PadInput& in = input[port];
        for (const _PadButtonMap& m : _aPadButtons)
            SDL_JoystickSetVirtualButton(joystick, m.sdl, (in.buttons & m.button) ? 1 : 0);
        // The mapping reads a trigger's whole axis range as its travel: the bottom is released.
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT,
                                   (in.buttons & PAD_L2) ? SDL_JOYSTICK_AXIS_MAX
                                                         : SDL_JOYSTICK_AXIS_MIN);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                                   (in.buttons & PAD_R2) ? SDL_JOYSTICK_AXIS_MAX
                                                         : SDL_JOYSTICK_AXIS_MIN);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, _StickAxis(in.lx));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, _StickAxis(in.ly));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, _StickAxis(in.rx));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, _StickAxis(in.ry));
    }
    SDL_JoystickUpdate();
}

void _ReadPad(SDL_GameController* pad, PadInput* input)
{
    for (const _PadButtonMap& m : _aPadButtons)
        if (SDL_GameControllerGetButton(pad, m.sdl))
            PadInput_Press(input, m.button);
    // SDL gives a trigger as 0..32767, and dividing by 128 makes that a pressure byte: full travel
    // gives 255. The smallest travel that counts as held, 8193, gives 64, so a held trigger never
    // reports a pressure of 0.
    Sint16 lt = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    Sint16 rt = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    if (lt > _TRIGGER_HELD)
        PadInput_Press(input, PAD_L2, static_cast<uint8_t>(lt / 128));
    if (rt > _TRIGGER_HELD)
        PadInput_Press(input, PAD_R2, static_cast<uint8_t>(rt / 128));
    input->lx = _StickByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    input->ly = _StickByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    input->rx = _StickByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX));
    input->ry = _StickByte(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
}

}  // namespace

void PadHost_KeyboardToInput(const uint8_t* keys, int count, PadInput* input)
{
    for (const _KeyMap& m : _aKeys)
        if (_Key(keys, count, m.key))
            PadInput_Press(input, m.button);
    input->lx = _KeyAxis(keys, count, SDL_SCANCODE_A, SDL_SCANCODE_D, input->lx);
    input->ly = _KeyAxis(keys, count, SDL_SCANCODE_W, SDL_SCANCODE_S, input->ly);
    input->rx = _KeyAxis(keys, count, SDL_SCANCODE_F, SDL_SCANCODE_H, input->rx);
    input->ry = _KeyAxis(keys, count, SDL_SCANCODE_T, SDL_SCANCODE_G, input->ry);
}

bool PadHost_Enable()
{
    if (_host.bActive)
        return true;
    // Set before SDL is asked for gamepads, together with port 0's controller, so the keyboard
    // keeps working when the subsystem cannot be started.
    _host.bActive = true;
    PadDev_Attach(0, PAD_KIND_FULL);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    _host.bSdl = true;
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        _OpenPad(i);
    return true;
}

void PadHost_Disable()
{
    if (!_host.bActive)
        return;
    // Handles are closed before the subsystem is quit, since they belong to it. Quitting depends
    // on bSdl because SDL counts the starts of a subsystem, and a start that failed must not be
    // paired with a quit.
    for (size_t i = 0; i < _host.apPads.size(); i++)
        _ClosePad(i);
    for (size_t i = 0; i < _host.apVirtual.size(); i++)
        if (_host.apVirtual[i])
            _DetachVirtual(i);
    if (_host.bSdl)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (int port = 0; port < PAD_PORTS; port++)
        PadDev_Detach(port);
    _host = _Host{};
}

void PadHost_HandleEvent(const SDL_Event& event)
{
    if (!_host.bActive)
        return;
    // Auto-repeat is left out: a key held across ticks is already seen by the sampling, and a
    // repeat would mark it as a fresh tap. Taps are taken before the bSdl test so that they count
    // without gamepad support too.
    if (event.type == SDL_KEYDOWN && !event.key.repeat)
    {
        for (const _KeyMap& m : _aKeys)
            if (m.key == event.key.keysym.scancode)
                _host.uTappedKeys |= m.button;
        return;
    }
    if (!_host.bSdl)
        return;
    // SDL gives `which` two meanings: a device index when a gamepad is added, an instance id when
    // one is removed. That is why only the removal compares it with the ids of the open pads.
    if (event.type == SDL_CONTROLLERDEVICEADDED)
    {
        _OpenPad(event.cdevice.which);
    }
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED)
    {
        for (size_t i = 0; i < _host.apPads.size(); i++)
        {
            SDL_GameController* pad = _host.apPads[i];
            if (pad &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which)
                _ClosePad(i);
        }
    }
}

void PadHost_Reset()
{
    PadHost_Disable();
}

bool PadHost_IsActive()
{
    return _host.bActive;
}

void PadHost_StartTick(uint32_t tick)
{
    // Runs before the reads below, so a scripted change is seen in the same tick. The sweep after
    // it frees the slot of a gamepad that has gone, including a virtual one just detached, before
    // the slot is read.
    if (_host.bSdl && PadScript_HasVirtual())
        _PlayVirtual(tick);
    for (size_t i = 0; i < _host.apPads.size(); i++)
        if (_host.apPads[i] && !SDL_GameControllerGetAttached(_host.apPads[i]))
            _ClosePad(i);

    PadInput port0;
    // The gamepad goes first because it overwrites all four stick bytes; the keyboard then adds
    // its buttons and replaces only the axes whose keys are held.
    if (_host.apPads[0])
        _ReadPad(_host.apPads[0], &port0);
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    if (keys)
        PadHost_KeyboardToInput(keys, count, &port0);
    for (const _KeyMap& m : _aKeys)
        if (_host.uTappedKeys & m.button)
            PadInput_Press(&port0, m.button);
    _host.uTappedKeys = 0;
    PadDev_SetInput(0, port0);

    bool second = _host.apPads[1] != nullptr;
    // Attaching is done only on a change, because each PadDev_Attach puts the controller back in
    // digital mode with its motors stopped and has it identified again.
    if (second != PadDev_IsAttached(1))
    {
        if (second)
            PadDev_Attach(1, PAD_KIND_FULL);
        else
            PadDev_Detach(1);
    }
    if (second)
    {
        PadInput port1;
        _ReadPad(_host.apPads[1], &port1);
        PadDev_SetInput(1, port1);
    }
}

void PadHost_SetMotors(int port, uint8_t small, uint8_t large)
{
    if (port < 0 || port >= PAD_PORTS)
        return;
    SDL_GameController* pad = _host.apPads[static_cast<size_t>(port)];
    if (!pad || !SDL_GameControllerHasRumble(pad))
        return;
    // Multiplying by 257 spreads the byte over 16 bits exactly: 255 becomes 65535 and 128 becomes
    // 32896. The large motor drives SDL's low-frequency rumble; the small one has no strength, so
    // it is full or off. Both at zero stops the rumble at once.
    Uint16 low = static_cast<Uint16>(large * 257);
    Uint16 high = small ? 0xFFFF : 0;
    SDL_GameControllerRumble(pad, low, high, (low || high) ? _RUMBLE_MS : 0);
}
