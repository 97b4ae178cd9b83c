/*
 * Runs the program's link to the desktop: an SDL window when one can be had, otherwise a headless
 * run on a virtual clock. Host_Start makes that choice and sets up the kernel clock to match.
 * Host_BeginPass then either drains the window's events or advances the virtual clock, and
 * Host_PresentFrame shows a picture if there is a renderer. All of them share one state structure,
 * whose SDL objects Host_Stop releases. The last functions measure time and memory and do not
 * depend on that state.
 */
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include "platform/pad/PadHost.h"
#include "platform/host/Host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/kernel/Kernel.h"
#include "platform/kernel/Diag.h"

namespace
{

// Cleared by Host_Stop.
struct _tHost
{
    Host_tRun run;
    SDL_Window* pWindow;
    SDL_Renderer* pRenderer;
    SDL_Texture* pTexture;
    int iTextureWidth;
    int iTextureHeight;
};

_tHost _host;

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;

// Leaves either both window and renderer or neither. Each failure path shuts SDL down again where
// it had started, so that the caller can go on headless.
bool _OpenWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        DIAG("no window (%s); running headless", SDL_GetError());
        return false;
    }
    // With DISPLAY set but no server reachable SDL falls back to an invisible driver; that is
    // no display unless it was asked for by name.
    const char* pDriver = SDL_GetCurrentVideoDriver();
    const char* pAsked = std::getenv("SDL_VIDEODRIVER");
    bool bInvisible = pDriver != nullptr && (std::strcmp(pDriver, "offscreen") == 0 ||
                                             std::strcmp(pDriver, "dummy") == 0);
    // If SDL chose "offscreen" by itself, this gives up the window; with SDL_VIDEODRIVER set to
    // "offscreen" the window is kept, which allows window runs without a screen.
    if (bInvisible && (pAsked == nullptr || std::strcmp(pAsked, pDriver) != 0))
    {
        DIAG("no display reachable; running headless");
        SDL_Quit();
        return false;
    }
    _host.pWindow = SDL_CreateWindow("Ballgame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kWindowWidth, kWindowHeight, SDL_WINDOW_RESIZABLE);
    if (_host.pWindow != nullptr)
    {
        _host.pRenderer = SDL_CreateRenderer(_host.pWindow, -1, 0);
    }
    if (_host.pRenderer == nullptr)
    {
        // The error text is logged before the clean-up, whose SDL calls could change it.
        DIAG("no window (%s); running headless", SDL_GetError());
        if (_host.pWindow != nullptr)
        {
            SDL_DestroyWindow(_host.pWindow);
            _host.pWindow = nullptr;
        }
        SDL_Quit();
        return false;
    }
    SDL_SetRenderDrawColor(_host.pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(_host.pRenderer);
    SDL_RenderPresent(_host.pRenderer);
    // Keyboard and gamepads drive the controllers (a loaded input script takes precedence).
    if (!PadHost_Enable())
        DIAG("no gamepads (%s); keyboard only", SDL_GetError());
    return true;
}

}  // namespace

// Looks only at the environment, and an empty variable counts as unset. Whether the display
// answers is found out in _OpenWindow.
bool Host_DisplayAvailable()
{
    const char* pX = std::getenv("DISPLAY");
    const char* pWayland = std::getenv("WAYLAND_DISPLAY");
    return (pX != nullptr && *pX != '\0') || (pWayland != nullptr && *pWayland != '\0');
}

Host_tRun Host_Start(const Host_tCommandLine& commandLine)
{
    // Forgets the SDL pointers without freeing them, so an earlier run must be ended with
    // Host_Stop first.
    _host = _tHost{};
    Host_tRun& run = _host.run;
    run.sOutDir = commandLine.sOut;
    // The order matters: SDL is not started at all for a headless request or without a display. A
    // window that fails to open also makes the run headless.
    run.bWindow = !commandLine.bHeadless && Host_DisplayAvailable() && _OpenWindow();
    run.bHeadless = !run.bWindow;
    // A computer game runs until it is over unless told otherwise.
    run.u32Frames = commandLine.bFrames                        ? commandLine.u32Frames
                    : (run.bHeadless && !commandLine.bCpuGame) ? HOST_HEADLESS_DEFAULT_FRAMES
                                                               : 0;

    // Must follow the window decision, because only the virtual clock is advanced by
    // Host_BeginPass.
    Kernel_Reset(run.bHeadless ? Kernel_VirtualClock() : Kernel_HostClock());

    if (run.bHeadless)
    {
        // The error_code forms report failure without throwing. If the folder cannot be made, the
        // run goes on with the path as given. Otherwise the path is tidied, for example
        // "/opt/x/../out" to "/opt/out".
        std::error_code error;
        std::filesystem::create_directories(run.sOutDir, error);
        if (error)
        {
            DIAG("cannot make output folder %s: %s", run.sOutDir.c_str(), error.message().c_str());
        }
        else
        {
            std::error_code canonicalError;
            std::filesystem::path canonical =
                std::filesystem::weakly_canonical(run.sOutDir, canonicalError);
            if (!canonicalError)
            {
                run.sOutDir = canonical.string();
            }
        }
    }
    return run;
}

const Host_tRun& Host_GetRun()
{
    return _host.run;
}

bool Host_BeginPass(uint32_t u32NextTick)
{
    bool bQuit = false;
    if (_host.pWindow != nullptr)
    {
        SDL_Event event;
        // The queue is emptied even after a quit request, so the pads still see the remaining
        // events.
        while (SDL_PollEvent(&event) != 0)
        {
            PadHost_HandleEvent(event);
            if (event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            {
                bQuit = true;
            }
        }
    }
    else
    {
        Kernel_StepVirtualClockToTick(u32NextTick);
    }
    return bQuit;
}

void Host_PresentFrame(const uint32_t* pRgba, int iWidth, int iHeight)
{
    if (_host.pRenderer == nullptr || pRgba == nullptr || iWidth <= 0 || iHeight <= 0)
    {
        return;
    }
    // The texture is kept between frames and replaced only when the picture size changes. If
    // creation fails, the pointer stays null and the next frame tries again.
    if (_host.pTexture == nullptr || _host.iTextureWidth != iWidth ||
        _host.iTextureHeight != iHeight)
    {
        if (_host.pTexture != nullptr)
        {
            SDL_DestroyTexture(_host.pTexture);
        }
        _host.pTexture = SDL_CreateTexture(_host.pRenderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STREAMING, iWidth, iHeight);
        _host.iTextureWidth = iWidth;
        _host.iTextureHeight = iHeight;
        if (_host.pTexture == nullptr)
        {
            return;
        }
    }
    // The last argument is the length of a row in bytes, 2560 for a width of 640, so pRgba must
    // hold iHeight rows without gaps.
    SDL_UpdateTexture(_host.pTexture, nullptr, pRgba, iWidth * 4);
    SDL_RenderClear(_host.pRenderer);
    // Without rectangles the whole picture is stretched over the whole window, whatever its shape.
    SDL_RenderCopy(_host.pRenderer, _host.pTexture, nullptr, nullptr);
    SDL_RenderPresent(_host.pRenderer);
}

bool Host_HasWindow()
{
    return _host.pWindow != nullptr;
}

// Releases in reverse order of creation, with the pads disabled while SDL is still up. The
// pointers are then nulled, so a second call does nothing; the run settings stay readable through
// Host_GetRun.
void Host_Stop()
{
    if (_host.pTexture != nullptr)
    {
        SDL_DestroyTexture(_host.pTexture);
    }
    if (_host.pRenderer != nullptr)
    {
        SDL_DestroyRenderer(_host.pRenderer);
    }
    if (_host.pWindow != nullptr)
    {
        PadHost_Disable();
        SDL_DestroyWindow(_host.pWindow);
        SDL_Quit();
    }
    _host.pTexture = nullptr;
    _host.pRenderer = nullptr;
    _host.pWindow = nullptr;
}

double Host_WallSeconds()
{
    // The start is taken on the first call, so that call answers about 0 and later ones count from
    // it.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Covers the calling thread only. The two system calls are independent, so if one fails the
// other's figures are still filled in.
Host_tThreadUsage Host_ThreadUsage()
{
    Host_tThreadUsage u;
    struct timespec ts = {};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0)
    {
        u.dCpuSeconds = double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    }
    struct rusage usage = {};
    if (getrusage(RUSAGE_THREAD, &usage) == 0)
    {
        u.u64SwitchedAway = uint64_t(usage.ru_nivcsw);
        u.u64PageFaults = uint64_t(usage.ru_minflt) + uint64_t(usage.ru_majflt);
    }
    return u;
}

// This is the highest resident size so far and does not fall when memory is freed; 0 means the
// query failed.
uint64_t Host_PeakMemoryBytes()
{
    struct rusage usage = {};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
    {
        return 0;
    }
    return uint64_t(usage.ru_maxrss) * 1024u;  // kilobytes on Linux
}
