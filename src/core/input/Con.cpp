/*
 * Turns raw controller readings into a record of inputs per controller and tick, and runs the
 * vibration motors. Btn_InitControllers must come first, as it loads the driver modules and starts
 * both ports. After that ReadControllers polls each port through _ReadPort, which derives levels,
 * edges, stick positions and velocities with the help of the tick before, then copies the result
 * to the remapped set. The query functions read only the stored records, so they cost no port
 * access.
 */
#include "src/core/input/Con.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <cstring>

#include "platform/pad/Pad.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/input/KorvaPad.h"

Con_tController Con_acontroller[CON_CONTROLLERS];

namespace
{

constexpr int _PAD_DEAD_ZONE = 32;              // raw stick units
constexpr float _STICK_DEAD_ZONE = 0.2519685f;  // the same, as a fraction of 127
constexpr float _STICK_SCALE = 127.0f;

struct _ButtonMap
{
    uint16_t uPadBit;
    Con_eButton eButton;
};

// The controller library's button word to the game's buttons. L2 and R2 are the "black" and
// "white" buttons; the second triggers of other controllers never appear here.
constexpr std::array<_ButtonMap, 16> _aButtonMap = {{
    {PAD_START, CON_BUTTON_START},
    {PAD_SELECT, CON_BUTTON_SELECT},
    {PAD_L2, CON_BUTTON_BLACK},
    {PAD_R2, CON_BUTTON_WHITE},
    {PAD_UP, CON_BUTTON_LUP},
    {PAD_DOWN, CON_BUTTON_LDOWN},
    {PAD_LEFT, CON_BUTTON_LLEFT},
    {PAD_RIGHT, CON_BUTTON_LRIGHT},
    {PAD_TRIANGLE, CON_BUTTON_RUP},
    {PAD_CROSS, CON_BUTTON_RDOWN},
    {PAD_SQUARE, CON_BUTTON_RLEFT},
    {PAD_CIRCLE, CON_BUTTON_RRIGHT},
    {PAD_L1, CON_BUTTON_LTRIG1},
    {PAD_R1, CON_BUTTON_RTRIG1},
    {PAD_L3, CON_BUTTON_LTHUMB},
    {PAD_R3, CON_BUTTON_RTHUMB},
}};

// Where two names share a value, the controller of this console's name is used.
constexpr std::array<const char*, CON_BUTTONS> _aButtonNames = {
    "CON_BUTTON_START",  "CON_BUTTON_SELECT", "CON_BUTTON_BLACK",  "CON_BUTTON_WHITE",
    "CON_BUTTON_LUP",    "CON_BUTTON_LDOWN",  "CON_BUTTON_LLEFT",  "CON_BUTTON_LRIGHT",
    "CON_BUTTON_RUP",    "CON_BUTTON_RDOWN",  "CON_BUTTON_RLEFT",  "CON_BUTTON_RRIGHT",
    "CON_BUTTON_LTRIG1", "CON_BUTTON_LTRIG2", "CON_BUTTON_RTRIG1", "CON_BUTTON_RTRIG2",
    "CON_BUTTON_LTHUMB", "CON_BUTTON_RTHUMB",
};
static_assert(_aButtonNames.size() == CON_BUTTONS);

bool _bControllersInitialised = false;

bool _IsRecord(int i)
{
    return i >= 0 && i < CON_CONTROLLERS;
}

bool _IsButton(int b)
{
    return b >= 0 && b < CON_BUTTONS;
}

void _ClearInputs(Con_tController* c)
{
    std::memset(&c->inputsNonRemapped, 0, sizeof c->inputsNonRemapped);
    std::memset(&c->inputsRemapped, 0, sizeof c->inputsRemapped);
}

void _ReadPort(int i)
{
    Con_tController* c = &Con_acontroller[i];
    KorvaPadData* pad = &sPads[i];

    // Copied before the clear below because the edges and velocities compare against it. A tick
    // without an analog reading leaves the raw set at zero, so a button still held on the next
    // analog tick counts as newly pressed.
    const Con_tInputs previous = c->inputsNonRemapped;
    std::memset(&c->inputsNonRemapped, 0, sizeof c->inputsNonRemapped);

    uint32_t buttons = 0;
    int lx = 0, ly = 0, rx = 0, ry = 0;
    int type = KorvaPadRead(pad, &buttons, &lx, &ly, &rx, &ry, nullptr, nullptr);

    bool attached = (c->iStatus & CON_STATUS_ATTACHED) != 0;
    // Attaching needs a type and a stable port; detaching needs no type and a disconnected port.
    // Any state in between keeps the current status, so a port that is still settling does not
    // make it flicker.
    if (type != 0 && pad->connection_state == PAD_STATE_STABLE && !attached)
    {
        c->iStatus |= CON_STATUS_ATTACHED;
        _ClearInputs(c);
    }
    else if (type == 0 && pad->connection_state == PAD_STATE_DISCONNECTED && attached)
    {
        c->iStatus = 0;
        _ClearInputs(c);
    }

    // A digital controller stays attached but gives no input.
    if (type < KORVAPAD_TYPE_ANALOG)
        return;

    Con_tInputs* in = &c->inputsNonRemapped;
    for (const _ButtonMap& m : _aButtonMap)
        in->aiButtonLevel[m.eButton] = (buttons & m.uPadBit) ? 1 : 0;

    float* pos = in->afAnalogPosition;
    pos[CON_AXIS_LEFT_X] = static_cast<float>(lx) / _STICK_SCALE;
    pos[CON_AXIS_LEFT_Y] = static_cast<float>(ly) / _STICK_SCALE;
    pos[CON_AXIS_RIGHT_X] = static_cast<float>(rx) / _STICK_SCALE;
    pos[CON_AXIS_RIGHT_Y] = static_cast<float>(ry) / _STICK_SCALE;
    Con_ApplyJoystickDeadZone(&pos[CON_AXIS_LEFT_X], &pos[CON_AXIS_LEFT_Y], _STICK_DEAD_ZONE);
    Con_ApplyJoystickDeadZone(&pos[CON_AXIS_RIGHT_X], &pos[CON_AXIS_RIGHT_Y], _STICK_DEAD_ZONE);
    // A raw -128 would give about -1.008, so the sticks are cut to -1..1. The trigger axes are not
    // filled here and stay 0.
    for (int a = 0; a < CON_AXES; a++)
        pos[a] = a <= CON_AXIS_RIGHT_Y ? std::clamp(pos[a], -1.0f, 1.0f)
                                       : std::clamp(pos[a], 0.0f, 1.0f);

    for (int b = 0; b < CON_BUTTONS; b++)
    {
        // Both tests compare with exactly 0 and 1, the only levels the button loop above writes.
        in->aiButtonEdgeDown[b] = previous.aiButtonLevel[b] == 0 && in->aiButtonLevel[b] == 1;
        in->aiButtonEdgeUp[b] = previous.aiButtonLevel[b] == 1 && in->aiButtonLevel[b] == 0;
    }
    for (int a = 0; a < CON_AXES; a++)
        in->afAnalogVelocity[a] = pos[a] - previous.afAnalogPosition[a];

    // The remap is the identity on this console.
    c->inputsRemapped = *in;

    if (c->iVibrationTicksRemaining > 0)
    {
        c->iVibrationTicksRemaining--;
        // With a count of 3 the motors keep running through two reads and stop on the third. A
        // count of 0 or less stops them on the next read that gets here, in the else branch.
        if (c->iVibrationTicksRemaining <= 0)
        {
            KorvaPadSetMotors(pad, 0, 0);
            c->iVibrationTicksRemaining = 0;
        }
    }
    else
    {
        KorvaPadSetMotors(pad, 0, 0);
    }
}

}  // namespace

void Con_tController::ReadControllers(uint32_t, float)
{
    for (int i = 0; i < 2; i++)
        _ReadPort(i);
}

void Btn_InitControllers()
{
    if (_bControllersInitialised)
        return;
    _bControllersInitialised = true;
    // sio2man must be loaded before padman, which uses it, and both before KorvaPadInit starts a
    // port.
    SkyLoadSifModule("sio2man.irx");
    SkyLoadSifModule("padman.irx");
    for (int i = 0; i < CON_CONTROLLERS; i++)
    {
        if (i < 2)
            KorvaPadInit(&sPads[i], i, 0, _PAD_DEAD_ZONE);
        Con_tController* c = &Con_acontroller[i];
        c->iStatus = 0;
        _ClearInputs(c);
        c->iControlMode = BTN_USERTYPE_COMPUTER;
    }
}

int Btn_ControllerAttached(int iController)
{
    if (!_IsRecord(iController))
        return 0;
    return Con_acontroller[iController].iStatus & CON_STATUS_ATTACHED;
}

int Btn_FindAttachedController(int iStart, int iDefault)
{
    // The search ends at record 3: a start above that gives iDefault, and a negative one begins at
    // 0. With a controller in port 0 alone, iStart 1 gives iDefault.
    for (int i = std::max(iStart, 0); i <= 3; i++)
        if (Btn_ControllerAttached(i))
            return i;
    return iDefault;
}

int Con_AnyButtonIsDown(int iController)
{
    if (!_IsRecord(iController))
        return 0;
    for (int level : Con_acontroller[iController].inputsRemapped.aiButtonLevel)
        if (level)
            return 1;
    return 0;
}

int Con_NonRemappedButtonIsDown(int iController, int iButton)
{
    if (!_IsRecord(iController) || !_IsButton(iButton))
        return 0;
    return Con_acontroller[iController].inputsNonRemapped.aiButtonLevel[iButton];
}

int Con_NonRemappedButtonIsPressed(int iController, int iButton)
{
    if (!_IsRecord(iController) || !_IsButton(iButton))
        return 0;
    return Con_acontroller[iController].inputsNonRemapped.aiButtonEdgeDown[iButton];
}

int Btn_VibeControllerWithIntensity(int iController, float fLeft, float fRight, int iDuration)
{
    if (iController != 0 && iController != 1)
        return 1;
    // The console's conversion saturated; keep the large motor's value inside its byte.
    float large = std::isfinite(fRight) ? std::clamp(255.0f * fRight, 0.0f, 255.0f) : 0.0f;
    // The small motor is only on or off, so a positive fLeft of any size starts it. An fRight of
    // 0.5 gives 127, 2.0 gives 255, and an infinite or NaN value gives 0.
    KorvaPadSetMotors(&sPads[iController], 255.0f * fLeft > 0.0f ? 1 : 0, static_cast<int>(large));
    // Replaces a count still running instead of adding to it.
    Con_acontroller[iController].iVibrationTicksRemaining = iDuration;
    return 1;
}

int Btn_VibeController(int)
{
    return 1;
}

const char* Con_GetButtonName(int iButton)
{
    return _IsButton(iButton) ? _aButtonNames[static_cast<size_t>(iButton)] : "?";
}

int Con_ControllerWasInserted()
{
    return 0;
}

void Con_ApplyJoystickDeadZone(float* pfX, float* pfY, float fDeadZone)
{
    const float d = fDeadZone;
    const float m = std::max(std::fabs(*pfX), std::fabs(*pfY));
    // With d = 0.25, x = 0.5 and y = 0.1, e is 0.015625 / 0.25 = 0.0625, so x becomes about 0.467
    // and y 0.04. Both axes use this one e, taken before either is changed. Testing m <= d first
    // also avoids a division by zero when the stick is centred and d is 0.
    const float e = m <= d ? d : d * d * d / (m * m);
    for (float* a : {pfX, pfY})
    {
        // An e of 1 would make the divisor below zero, and a larger one would flip the sign, so
        // such a dead zone gives 0.
        if (std::fabs(*a) < e || e >= 1.0f)
            *a = 0.0f;
        else
            *a = (*a - e * (*a < 0.0f ? -1.0f : 1.0f)) / (1.0f - e);
    }
}
