#pragma once
// The application skeleton: a small event-driven shell (initialise, rendering-kit initialise,
// start shell, idle, rendering-kit terminate, terminate) and its global record.

#include <cstdint>

enum RsEvent : uint8_t
{
    rsCAMERASIZE = 0,
    rsCOMMANDLINE = 1,
    rsFILELOAD = 2,
    rsINITDEBUG = 3,
    rsINPUTDEVICEATTACH = 4,
    rsLEFTBUTTONDOWN = 5,
    rsLEFTBUTTONUP = 6,
    rsMOUSEMOVE = 7,
    rsMOUSEWHEELMOVE = 8,
    rsPLUGINATTACH = 9,
    rsREGISTERIMAGELOADER = 10,
    rsRIGHTBUTTONDOWN = 11,
    rsRIGHTBUTTONUP = 12,
    rsRWINITIALIZE = 13,
    rsRWTERMINATE = 14,
    rsSELECTDEVICE = 15,
    rsINITIALIZE = 16,
    rsTERMINATE = 17,
    rsIDLE = 18,
    rsKEYDOWN = 19,
    rsKEYUP = 20,
    rsQUITAPP = 21,
    rsPADBUTTONDOWN = 22,
    rsPADBUTTONUP = 23,
    rsPADANALOGUELEFT = 24,
    rsPADANALOGUELEFTRESET = 25,
    rsPADANALOGUERIGHT = 26,
    rsPADANALOGUERIGHTRESET = 27,
    rsPREINITCOMMANDLINE = 28,
    rsACTIVATE = 29,
    rsSTARTSHELL = 30,
};

enum RsEventStatus : uint8_t
{
    rsEVENTERROR = 0,
    rsEVENTPROCESSED = 1,
    rsEVENTNOTPROCESSED = 2,
};

enum RsInputDeviceType
{
    rsKEYBOARD = 0,
    rsMOUSE = 1,
    rsPAD = 2,
};

struct RsKeyStatus
{
    int32_t keyScanCode;
    int32_t keyCharCode;
};

using RsInputEventHandler = RsEventStatus (*)(RsEvent event, void* pParam);

struct RsInputDevice
{
    RsInputDeviceType inputDeviceType;
    int32_t used;
    RsInputEventHandler inputEventHandler;
};

struct RsTerminal;

// Reset by RsInitialize.
struct RsGlobalType
{
    const char* appName;
    int32_t maximumWidth;
    int32_t maximumHeight;
    int32_t maxFPS;
    int32_t quit;  // the frame loop runs while it is 0
    void* ps;      // not used
    RsTerminal* terminal;
    RsInputDevice keyboard;
    RsInputDevice mouse;
    RsInputDevice pad;
};

extern RsGlobalType RsGlobal;

// Raises a skeleton event: the application's handler first; rsQUITAPP sets quit; an answer
// other than "not processed" is returned, else the skeleton's default runs.
RsEventStatus RsEventHandler(RsEvent event, void* pParam);

// The application's handler.
RsEventStatus AppEventHandler(RsEvent event, void* pParam);

// Resets RsGlobal; answers 1 (0 if the console side cannot start).
int RsInitialize();
void RsTerminate();

// The millisecond clock.
uint32_t RsTimer();

// Sends a key-up of code 255 to the keyboard handler, then prints the text on the console.
void RsErrorMessage(const char* pText);

// The keyboard device's handler when it is in use, else "not processed".
RsEventStatus RsKeyboardEventHandler(RsEvent event, void* pParam);

// Rendering-kit start and stop of the skeleton: answer 1 / 0.
int RsRwInitialize(void* pParam);
void RsRwTerminate();

// Kit plugins and input devices (no device is attached).
int PluginAttach();
int AttachInputDevices();
// Selects the video mode; answers 1.
int psSelectDevice();
