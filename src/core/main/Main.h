#pragma once
// The application object: clock, counters, system heap, cameras and main world. There is
// exactly one, Mn_object; the start-up (initialise, rendering-kit initialise) fills it and the
// idle pass advances its clock and counters.

#include <cstdint>

#include "src/core/memory/Mem.h"

struct RwCamera;
struct RpWorld;
struct Host_tCommandLine;
struct Host_tRun;
class ClResource;

struct Mn_tsObject
{
    int8_t bExit;                 // not read
    int8_t bFreeze;               // not read
    float f32Seconds;             // game time: 0 at start, +1/60 for every tick run
    float fElapsedUpdateSeconds;  // not read
    float fElapsedDrawSeconds;    // not read
    uint32_t uiMicroSec;          // not read
    uint32_t uiElapsedMicroSec;   // not read
    uint32_t uiFramesUpdated;     // ticks run by the last pass that ran any
    uint32_t uiGameFrame;         // ticks run since start; the handlers' frame number
    uint32_t uiDrawFrame;         // frames drawn since start
    uint32_t uiVideoFrame;        // absolute 60 Hz tick number reached by the last pass
    uint32_t u32FramesToRun;      // ticks to run in the current pass, 0..6
    int32_t bPauseFrameUpdate;    // not read
    int32_t bDVDReadError;        // fatal disc-error flag, tested after every tick
    int32_t bNoDraw;         // the modes' draw handlers are not run (a headless run nobody watches)
    int32_t bDrawShotsOnly;  // only the frames shot (and a few before each) are drawn
    uint8_t* acSystemHeapBuffer;  // the C-heap block under the system heap
    Mem_tHeap systemHeap;         // "DRAM"
    int32_t iHeapSlot;            // not read
    RwCamera* pRwCamera2d;        // the 2D camera
    RwCamera* pRwCamera3dShell;   // the 3D shell camera
    uint32_t u32DeadBeef2;        // 0xDEADBEEF from initialise; nothing checks it
    uint32_t u32DeadBeef;
    RpWorld* pRpWorldMain;         // the main world
    uint64_t u64Draw;              // microseconds in the last draw handler
    uint64_t u64Update;            // microseconds in the last pass's ticks
    uint64_t u64MicroSec;          // clock in microseconds at the start of the last pass
    uint64_t u64LastTime;          // millisecond clock at initialise
    uint64_t u64ResidualTime;      // 0 from initialise
    uint64_t u64Frequency;         // 1000
    uint32_t u32MilliFrequency;    // 1: clock units per millisecond
    int32_t bHighResolutionTimer;  // 1
    int32_t bLockAt30Hz;           // not read
};

extern Mn_tsObject Mn_object;

constexpr uint32_t MN_SYSTEM_HEAP_SIZE = 14160000;
constexpr int MN_SYSTEM_HEAP_ALIGN = 128;
constexpr int MN_MAX_FRAMES_PER_PASS = 6;
constexpr float MN_TICK_SECONDS = 0.016666668f;  // the fixed step: single-precision 1/60

// Accessors.
ClResource* Mn_GetResources();
RwCamera* Mn_GetCamera2D();
RwCamera* Mn_GetCamera3DShell();
RpWorld* Mn_GetWorldMain();
uint32_t Mn_uiGetDrawFrame();
float Mn_f32GetSeconds();
int Mn_Initialize2D();  // does nothing; answers 1

// Initialise: clock, system heap "DRAM" (made active), disc, memory cards, controllers;
// answers 1.
int Mn_InitSystem();
// Takes the system heap's block from the C heap (once per process) and makes "DRAM" active.
void Mn_HeapSetup();
// Prints the diagnostic heap line (C-heap free bytes, active-heap free bytes).
void Mn_PrintHeapLine(const char* pFile, int iLine);

// Rendering-kit initialise (param: the display); answers 1 or 0.
int Mn_SoftReset(void* pParam);
int Mn_InitWorld();
int Mn_InitCamera();
// Rendering-kit terminate: destroys both cameras, walks the main world's clumps and destroys
// the main world.
void Mn_DestroyCamerasAndWorld();
// Shows the camera's raster with no window and no flags.
RwCamera* psCameraShowRaster(RwCamera* pCamera);

// The fatal disc-error screen: never returns.
[[noreturn]] void Mn_DisplayIOErrorAndDie();

// One idle pass; what rsIDLE runs.
void Mn_Idle();

// The start-up in the console's order on the platform stand-ins, up to and with initialise and
// rendering-kit initialise (the shell is not started): the sound module and its outputs, the
// shot folder, DMA memory, C heap, disc, I/O processor, audio, timer and vertical blank. Tools
// that drive the game's screens start through it too, so they draw as the program does. Answers
// 0 when the program is ready, else the exit code (the host stopped, the reason printed).
int Mn_StartUp(const Host_tCommandLine& commandLine, const Host_tRun& run);

// The entry function's body: start-up, the frame loop, shutdown. Answers the process's exit
// code: 0 after an orderly end, -1 when initialise or rendering-kit initialise fails, 1 when the
// disc image cannot be read, 2 for a bad command line.
int Mn_Main(int argc, const char* const* argv);
