#pragma once
// Controllers: six controller records, of which records 0 and 1 read the two console ports once
// per 1/60 s tick. Game code reads the remapped inputs; a few screens read the raw ones.

#include <cstdint>

// The button vocabulary, shared by every controller kind the game knows.
enum Con_eButton : uint8_t
{
    CON_BUTTON_START = 0,
    CON_BUTTON_SELECT = 1,
    CON_BUTTON_BACK = 1,
    CON_BUTTON_BLACK = 2,
    CON_BUTTON_C = 2,
    CON_BUTTON_WHITE = 3,
    CON_BUTTON_Z = 3,
    CON_BUTTON_LUP = 4,
    CON_BUTTON_LDOWN = 5,
    CON_BUTTON_LLEFT = 6,
    CON_BUTTON_LRIGHT = 7,
    CON_BUTTON_RUP = 8,
    CON_BUTTON_Y = 8,
    CON_BUTTON_RDOWN = 9,
    CON_BUTTON_A = 9,
    CON_BUTTON_RLEFT = 10,
    CON_BUTTON_X = 10,
    CON_BUTTON_RRIGHT = 11,
    CON_BUTTON_B = 11,
    CON_BUTTON_LTRIG1 = 12,
    CON_BUTTON_LTRIG2 = 13,
    CON_BUTTON_RTRIG1 = 14,
    CON_BUTTON_RTRIG2 = 15,
    CON_BUTTON_LTHUMB = 16,
    CON_BUTTON_RTHUMB = 17,
    CON_BUTTONS = 18
};

// Analog axes of Con_tInputs.
enum
{
    CON_AXIS_LEFT_X,
    CON_AXIS_LEFT_Y,
    CON_AXIS_RIGHT_X,
    CON_AXIS_RIGHT_Y,
    CON_AXIS_TRIGGER_LEFT,
    CON_AXIS_TRIGGER_RIGHT,
    CON_AXES
};

enum Btn_eUserType
{
    BTN_USERTYPE_HUMAN = 0,
    BTN_USERTYPE_COMPUTER = 1,
    BTN_USERTYPE_NETWORK = 2,
};

enum
{
    CON_CONTROLLERS = 6,  // records; only 0 and 1 have a port behind them
    CON_STATUS_ATTACHED = 1,
};

// One tick's input. Rewritten by every read of the controller's port.
struct Con_tInputs
{
    int32_t aiButtonLevel[CON_BUTTONS];     // 1 while held
    int32_t aiButtonEdgeDown[CON_BUTTONS];  // 1 in the tick the button went down
    int32_t aiButtonEdgeUp[CON_BUTTONS];    // 1 in the tick it came up
    float afAnalogPosition
        [CON_AXES];  // sticks -1..1 (x right, y down, dead zone applied); triggers 0..1
    float afAnalogVelocity[CON_AXES];  // change of each position since the previous tick
};

// Keyboard state of controllers that have one; none does on this console.
struct tdsKeyboard
{
    int32_t iUnused;
};

// One controller record. Cleared by Btn_InitControllers and whenever its controller is plugged
// in or pulled out; iControlMode survives those and is set by the game's control set-up.
struct Con_tController
{
    int32_t iStatus;  // CON_STATUS_ATTACHED while a controller is in the port
    int32_t iNewInsertion;
    int32_t iNewExtraction;
    int32_t iControlMode;  // Btn_eUserType
    int32_t enumOldWhoActivated;
    int32_t iVibrationTicksRemaining;  // reads left before the motors stop
    int32_t iRightShoulderVelocity;
    int32_t boolKeyboard;
    tdsKeyboard tKeyboard;
    uint32_t u32PreviousFrameDown;
    int32_t iPadID;
    Con_tInputs inputsNonRemapped;  // raw
    Con_tInputs inputsRemapped;     // what game code reads

    // The controls handler of every mode: reads both ports into records 0 and 1.
    static void ReadControllers(uint32_t uFrame, float fStep);
};

extern Con_tController Con_acontroller[CON_CONTROLLERS];

// Once per run (later calls return at once): loads the controller modules, starts the driver
// on ports 0 and 1 and clears every record (control mode: computer).
void Btn_InitControllers();

// 1 while record i has a controller attached, else 0 (also for an index out of range).
int Btn_ControllerAttached(int iController);
// The first attached record among iStart..3, else iDefault.
int Btn_FindAttachedController(int iStart, int iDefault);
// 1 if any remapped button of record i is held.
int Con_AnyButtonIsDown(int iController);
// The raw level / raw press edge of a button of record i.
int Con_NonRemappedButtonIsDown(int iController, int iButton);
int Con_NonRemappedButtonIsPressed(int iController, int iButton);

// Runs the motors of record 0 or 1 for iDuration reads: the small motor when fLeft > 0, the
// large one at 255 x fRight (clamped to 0..255). Answers 1.
int Btn_VibeControllerWithIntensity(int iController, float fLeft, float fRight, int iDuration);
// Does nothing; answers 1.
int Btn_VibeController(int iController);
// Answers 0: insertions are not reported on this console.
int Con_ControllerWasInserted();

// The enumerator's name of a button ("CON_BUTTON_RDOWN"), for diagnostics; "?" out of range.
const char* Con_GetButtonName(int iButton);

// Rescales a stick pair outside a dead zone of radius d (in -1..1 units) that shrinks as the
// stick moves out: e = d while max(|x|, |y|) <= d, else d^3 / max^2.
void Con_ApplyJoystickDeadZone(float* pfX, float* pfY, float fDeadZone);
