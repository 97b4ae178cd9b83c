#pragma once
// The console side of the application skeleton: the extended timer-0 clock, the vertical-blank
// counter and the small platform services the skeleton asks of it (ps* functions).

#include <cstdint>

// The console side's state. Cleared at start-up (entry function step 3 and timer start).
struct _RwSkyState
{
    uint64_t sweHighCount;       // software-extended upper part of timer 0; +65,536 per overflow
    int32_t skyTimerHandlerHid;  // timer-0 interrupt handler id, -1 when none
    int32_t keyboardHandle;      // development host keyboard pipe, -1 when none
    const char* iopPathOverride;
    void* bugWorkAround;  // the rendering kit's memory-function table; unused here
    char elfDir[256];     // directory handed to the disc file system
};

extern _RwSkyState SkyState;

// Timer-0 overflow handler: extends the 16-bit counter into sweHighCount.
int TimerHandler(int iCause);

// Installs TimerHandler, clears the count and starts timer 0 at bus clock / 16 with the
// overflow interrupt (entry function step 8). psTimerStop disables and removes it (step 13).
void psTimerStart();
void psTimerStop();

// Milliseconds since timer 0 was started: (sweHighCount | count) / 9,216, as 32 bits.
uint32_t psTimer();

// Vertical-blank counter.
struct PS2VSync_sModuleData
{
    int32_t vsyncHandlerHid;  // -1 after removal
    uint8_t vsyncInitialized;
    uint8_t vsyncCount;  // wraps at 256
};

extern PS2VSync_sModuleData PS2VSync_data;

int PS2VSync_InstallVsyncHandler();  // 1 on success, 0 when the kernel refused
int PS2VSync_RemoveVsyncHandler();   // 1
// Spins until the next vertical blank (calling pCallback on every spin when given) and
// answers the new count; 0 when the handler is not installed.
int PS2VSync_WaitForNextVSync(void (*pCallback)());

// Prints an error line on the console.
void psErrorMessage(const char* pText);

// Answers 1: nothing to set up on this side.
int psInitialize();

// A new copy of the path with every backslash and colon replaced by '/'; null for null.
// Allocated with the rendering kit's allocator; free it with psPathnameDestroy.
char* psPathnameCreate(const char* pPath);
void psPathnameDestroy(char* pPath);

// Free bytes of the C heap: the recorded C-heap size less the allocator's arena plus its free
// bytes. psSetCHeapSize records the size found by the start-up probe.
void psSetCHeapSize(uint64_t u64Size);
uint64_t psGetFreeMemory();
