#pragma once
// The host side of a run: the window (SDL2) when a display is present and --headless is not
// given, headless otherwise; the kernel's clock to match (the host clock, paced, in a window;
// a virtual clock stepped one tick per idle pass, unpaced and repeatable, headless).

#include <cstdint>
#include <string>

#include "platform/host/CommandLine.h"

struct Host_tRun
{
    bool bWindow;         // a window is open
    bool bHeadless;       // no window: virtual clock, unpaced
    uint32_t u32Frames;   // ticks to run before quitting; 0 runs until the window is closed
    std::string sOutDir;  // where screenshots and sound go
};

// Seconds of the host's monotonic clock since the process started, and the most resident
// memory the process has had, in bytes (for the run's own figures, never for game time).
double Host_WallSeconds();
uint64_t Host_PeakMemoryBytes();

// What the calling thread has used since it started: its CPU seconds, how often the host took
// its core away (involuntary switches) and its page faults. Beside the wall time they tell a
// stretch's own work from the host's noise.
struct Host_tThreadUsage
{
    double dCpuSeconds = 0.0;
    uint64_t u64SwitchedAway = 0;
    uint64_t u64PageFaults = 0;
};
Host_tThreadUsage Host_ThreadUsage();

// Ticks a headless run without --frames lasts (a --cpu-game run: until the game is over).
constexpr uint32_t HOST_HEADLESS_DEFAULT_FRAMES = 600;

// True when DISPLAY or WAYLAND_DISPLAY is set.
bool Host_DisplayAvailable();

// Starts the run for the command line: opens the window or goes headless (also when the window
// cannot be opened, with a diagnostic), resets the kernel on the matching clock and, headless,
// makes the output folder. Call once, before the kernel is used.
Host_tRun Host_Start(const Host_tCommandLine& commandLine);
const Host_tRun& Host_GetRun();

// Before each idle pass: pumps window events (answers true when the window was closed: the
// skeleton's quit) and, headless, steps the virtual clock to the start of 60 Hz tick
// u32NextTick (the tick after the last one the frame loop reached), so each pass finds one.
bool Host_BeginPass(uint32_t u32NextTick);

// Shows an RGBA frame (one uint32_t per pixel, bytes R, G, B, A in memory) scaled to the
// window; does nothing headless.
void Host_PresentFrame(const uint32_t* pRgba, int iWidth, int iHeight);

bool Host_HasWindow();

// Closes the window, if any.
void Host_Stop();
