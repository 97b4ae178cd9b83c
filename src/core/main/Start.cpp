// The entry function: start-up in the console's order on the platform stand-ins, the frame
// loop and the shutdown.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cdvd/Cdvd.h"
#include "platform/cdvd/FileIo.h"
#include "platform/gs/Dma.h"
#include "platform/gs/GsShow.h"
#include "platform/host/CommandLine.h"
#include "platform/host/Host.h"
#include "platform/iop/Iop.h"
#include "platform/pad/PadScript.h"
#include "platform/sound/Sound.h"
#include "src/audio/AudioCaptionsLog.h"
#include "src/audio/AudioSys.h"
#include "src/core/file/DiscMap.h"
#include "src/core/main/DebugTerminal.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/DiagRepeat.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/game/Game.h"
#include "src/shell/CpuGame.h"

namespace
{

// The C heap the console's link gave the program, less the allocator's own bookkeeping.
constexpr uint64_t kCHeapSize = 27498096;

// Lines a run prints from one diagnostic site before it only counts them.
constexpr int kDiagRepeatLimit = 100;

// Milliseconds between polls of the development host's keyboard pipe.
constexpr uint32_t kKeyboardPollMs = 16;

// The wall time of every tick of play (the idle pass in the game mode) of a computer game, for
// the figures its run ends with: a tick far above the median is a hitch on the console's frame.
// Each tick's own CPU time, the times the host took the core away and its page faults tell the
// tick's work from the host's noise; the largest tick by wall time and the one of the most work
// are kept with their figures and the half inning they came in.
struct _tTick
{
    float fWallMs = 0.0f;
    float fCpuMs = 0.0f;
    uint64_t u64SwitchedAway = 0;
    uint64_t u64PageFaults = 0;
    uint32_t uTick = 0;
    int iInning = 0;
    int iHalf = 0;
};

struct _tTickTimes
{
    std::vector<float> aMs;
    std::vector<float> aCpuMs;
    _tTick largest;  // by wall time
    _tTick busiest;  // by the tick's own CPU time
};

float _Percentile(std::vector<float>& a, size_t uRank)
{
    std::nth_element(a.begin(), a.begin() + uRank, a.end());
    return a[uRank];
}

void _PrintTick(const char* pszWhat, const _tTick& t)
{
    DIAG("cpu-game: %s: tick %u (%s of inning %d): %.2f ms wall, %.2f ms of its own work, "
         "switched away %llu times, %llu page faults",
         pszWhat, t.uTick, t.iHalf == 0 ? "top" : "bottom", t.iInning, double(t.fWallMs),
         double(t.fCpuMs), static_cast<unsigned long long>(t.u64SwitchedAway),
         static_cast<unsigned long long>(t.u64PageFaults));
}

void _PrintTickTimes(_tTickTimes& t)
{
    if (t.aMs.empty())
        return;
    const size_t uMedian = t.aMs.size() / 2, u99 = t.aMs.size() * 99 / 100;
    const float fMedian = _Percentile(t.aMs, uMedian), f99 = _Percentile(t.aMs, u99);
    const float fCpuMedian = _Percentile(t.aCpuMs, uMedian), fCpu99 = _Percentile(t.aCpuMs, u99);
    DIAG("cpu-game: %zu ticks of play: median %.0f us, 99th percentile %.0f us, largest %.2f ms "
         "(tick %u); own work median %.0f us, 99th percentile %.0f us, largest %.2f ms (tick %u)",
         t.aMs.size(), double(fMedian) * 1000.0, double(f99) * 1000.0, double(t.largest.fWallMs),
         t.largest.uTick, double(fCpuMedian) * 1000.0, double(fCpu99) * 1000.0,
         double(t.busiest.fCpuMs), t.busiest.uTick);
    _PrintTick("largest tick", t.largest);
    _PrintTick("tick of the most work", t.busiest);
}

void _ProbeCHeap()
{
    void* pProbe = std::malloc(kCHeapSize);
    std::free(pProbe);
    psSetCHeapSize(kCHeapSize);
    uint64_t u64Free = psGetFreeMemory();
    if (void* pAll = std::malloc(u64Free))
    {
        std::free(pAll);
    }
    Mn_PrintHeapLine(__FILE__, __LINE__);
}

void _RebootIop()
{
    static const char kImage[] = "cdrom0:\\IOP\\IOPRP255.IMG;1";
    while (sceSifRebootIop(kImage) == 0)
    {
    }
    while (sceSifSyncIop() == 0)
    {
    }
}

}  // namespace

int Mn_StartUp(const Host_tCommandLine& commandLine, const Host_tRun& run)
{
    // The sound module serves the game's calls once its module is loaded; its mix goes to the
    // audio device in a window and to the --wav file, its events to the --sound-log file.
    Sound_Install();
    {
        Sound_tOutputs outputs;
        outputs.bDevice = run.bWindow;
        outputs.sWav = commandLine.sWav;
        outputs.sLog = commandLine.sSoundLog;
        std::string sSoundError;
        if (!Sound_OpenOutputs(outputs, &sSoundError))
        {
            DIAG_FAIL("%s", sSoundError.c_str());
            Host_Stop();
            return 1;
        }
    }

    // The kit shows its frames in the window, and every --shots N frames as a PNG in --out.
    Gs_SetPresentCallback(run.bWindow ? Host_PresentFrame : nullptr);
    // The output folder also takes the shot of a screen the run ends on.
    Gs_SetShotOptions(
        run.sOutDir.c_str(),
        commandLine.bShots
            ? int(commandLine.u32Shots > 0x7FFFFFFF ? 0x7FFFFFFF : commandLine.u32Shots)
            : 0);

    // 1. The rendering kit's DMA packet memory; static construction has already left the
    //    director in the null mode and built the resource manager.
    _rwDMAPreAlloc(524288, 1024, nullptr);
    // 2.
    _ProbeCHeap();
    // 3.
    SkyState.skyTimerHandlerHid = -1;
    SkyState.keyboardHandle = -1;
    SkyState.iopPathOverride = nullptr;
    SkyState.elfDir[0] = '\0';
    // 4. The drive reads the image named on the command line.
    Cdvd_SetImagePath(commandLine.sDisc.c_str());
    sceSifInitRpc(0);
    sceSifInitIopHeap();
    sceCdInit(0);
    sceCdMmode(2);  // DVD media
    // 5.
    _RebootIop();
    // 6.
    sceSifInitRpc(0);
    sceSifInitIopHeap();
    sceSifLoadFileReset();
    sceCdInit(0);
    sceCdMmode(2);
    sceFsReset();
    // The console waits here until a disc is in the tray. An image that cannot be opened never
    // becomes ready, so the run ends instead: the drive has already named the image and the
    // reason in one line.
    if (sceCdDiskReady(0) != CDVD_DISK_READY)
    {
        Host_Stop();
        return 1;
    }
    // A disc whose files do not lie where the map says is not this program's disc.
    char szWhy[256];
    if (!DiscMap_CheckDisc(szWhy, sizeof szWhy))
    {
        DIAG_FAIL("disc: image %s is not this program's disc: %s", Cdvd_GetImagePath(), szWhy);
        Host_Stop();
        return 1;
    }
    DIAG("disc: image %s ready", Cdvd_GetImagePath());
    // 7. Without the sound module's server the game cannot load or play anything; the client
    //    has named the failure in one line.
    Audio_CaptionsEnable(commandLine.bCaptions ? 1 : 0);
    if (!AudioSys_InitHardware())
    {
        Host_Stop();
        return 1;
    }
    sceFsReset();
    // 8.
    psTimerStart();
    // 9.
    PS2VSync_InstallVsyncHandler();

    // 10.
    if (RsEventHandler(rsINITIALIZE, nullptr) == rsEVENTERROR)
    {
        Host_Stop();
        return -1;
    }
    if (RsEventHandler(rsRWINITIALIZE, nullptr) == rsEVENTERROR)
    {
        RsEventHandler(rsTERMINATE, nullptr);
        Host_Stop();
        return -1;
    }
    return 0;
}

int Mn_Main(int argc, const char* const* argv)
{
    Host_tCommandLine commandLine;
    std::string sError;
    if (Host_ParseCommandLine(argc, argv, Host_ExecutableDir(), &commandLine, &sError) != 0)
    {
        std::fprintf(stderr, "%s\n", sError.c_str());
        return 2;
    }
    if (commandLine.bHelp)
    {
        std::printf("%s\n", Host_UsageLine());
        return 0;
    }
    Host_SetCommandLine(commandLine);
    psSetRandomSeedOverride(commandLine.bSeed, commandLine.u32Seed);
    const double dStartSeconds = Host_WallSeconds();
    // A fault met every frame prints its line a few times, and its count at the end.
    Diag_SetRepeatLimit(kDiagRepeatLimit);
    if (commandLine.bCpuGame)
    {
        CpuGame_Arm(commandLine.iCpuAway, commandLine.iCpuHome, int(commandLine.u32Innings),
                    commandLine.u32Seed);
        CpuGame_SetOutput(int(commandLine.u32Halves), commandLine.sEvents);
        CpuGame_SetHuman(commandLine.iHumanSide);
    }
    if (!commandLine.sInput.empty())
    {
        std::string sScriptError;
        if (!Pad_LoadScript(commandLine.sInput.c_str(), &sScriptError))
        {
            std::fprintf(stderr, "%s\n", sScriptError.c_str());
            return 2;
        }
    }
    if (!commandLine.sVirtualPad.empty())
    {
        std::string sScriptError;
        if (!Pad_LoadVirtualPadScript(commandLine.sVirtualPad.c_str(), &sScriptError))
        {
            std::fprintf(stderr, "%s\n", sScriptError.c_str());
            return 2;
        }
    }
    const Host_tRun run = Host_Start(commandLine);
    // Virtual gamepads are SDL's, which only a window's run reads.
    if (!commandLine.sVirtualPad.empty() && !run.bWindow)
    {
        std::fprintf(stderr, "option --virtual-pad needs a window; none could be opened\n");
        Host_Stop();
        return 2;
    }
    // A computer game played headless with no screenshots to take is not drawn: nothing would
    // see the frames, and drawing them in software is most of the run's time.
    // With shots it draws only the frames shot and a few before each.
    Mn_object.bNoDraw = commandLine.bCpuGame && run.bHeadless && !commandLine.bShots ? 1 : 0;
    Mn_object.bDrawShotsOnly = commandLine.bCpuGame && run.bHeadless && commandLine.bShots ? 1 : 0;

    if (const int iStartError = Mn_StartUp(commandLine, run); iStartError != 0)
    {
        return iStartError;
    }
    RsEventHandler(rsSTARTSHELL, nullptr);

    // 11. The development host's keyboard pipe; a PC has none, so the descriptor is negative
    //     and the poll below does nothing.
    SkyState.keyboardHandle = sceOpen("host0:rwpipe", 0x8001);

    // 12.
    uint32_t u32LastPoll = 0;
    int iExitCode = 0;
    _tTickTimes tickTimes;
    CpuGame_eStatus eCpuGameEnd = CPUGAME_RUNNING;
    while (RsGlobal.quit == 0)
    {
        uint32_t u32Now = RsTimer();
        if (u32Now - u32LastPoll >= kKeyboardPollMs)
        {
            SkyHandleKeyboard();
            u32LastPoll = u32Now;
        }
        if (Host_BeginPass(Mn_object.uiVideoFrame + 1))
        {
            RsEventHandler(rsQUITAPP, nullptr);
            break;
        }
        const bool bTimeTick =
            commandLine.bCpuGame && AppDir_appdir.GetCurrentMode() == APPDIR_MODE_GAME;
        const double dTickStart = bTimeTick ? Host_WallSeconds() : 0.0;
        const Host_tThreadUsage usageStart = bTimeTick ? Host_ThreadUsage() : Host_tThreadUsage{};
        RsEventHandler(rsIDLE, nullptr);
        if (bTimeTick)
        {
            const Host_tThreadUsage usageEnd = Host_ThreadUsage();
            _tTick tick;
            tick.fWallMs = float((Host_WallSeconds() - dTickStart) * 1000.0);
            tick.fCpuMs = float((usageEnd.dCpuSeconds - usageStart.dCpuSeconds) * 1000.0);
            tick.u64SwitchedAway = usageEnd.u64SwitchedAway - usageStart.u64SwitchedAway;
            tick.u64PageFaults = usageEnd.u64PageFaults - usageStart.u64PageFaults;
            tick.uTick = Mn_object.uiGameFrame;
            tick.iInning = Game_game.iInning;
            tick.iHalf = Game_game.iHalfInning;
            tickTimes.aMs.push_back(tick.fWallMs);
            tickTimes.aCpuMs.push_back(tick.fCpuMs);
            if (tick.fWallMs > tickTimes.largest.fWallMs)
            {
                tickTimes.largest = tick;
            }
            if (tick.fCpuMs > tickTimes.busiest.fCpuMs)
            {
                tickTimes.busiest = tick;
            }
        }
        Sound_Update();
        if (run.u32Frames != 0 && Mn_object.uiGameFrame >= run.u32Frames)
        {
            RsEventHandler(rsQUITAPP, nullptr);
        }
        const CpuGame_eStatus eCpuGame = CpuGame_Poll();
        if (eCpuGame != CPUGAME_RUNNING)
        {
            iExitCode = eCpuGame == CPUGAME_DONE ? 0 : 1;
            eCpuGameEnd = eCpuGame;
            // With --frames a game played out runs on in the shell it came back to, where an
            // input script can drive the menus.
            if (eCpuGame != CPUGAME_DONE || run.u32Frames == 0)
            {
                RsEventHandler(rsQUITAPP, nullptr);
            }
        }
    }

    // 13.
    RsEventHandler(rsRWTERMINATE, nullptr);
    RsEventHandler(rsTERMINATE, nullptr);
    psTimerStop();
    PS2VSync_RemoveVsyncHandler();
    Sound_CloseOutputs();
    Host_Stop();
    Diag_PrintSuppressed();
    if (run.bHeadless)
    {
        DIAG("game: headless run of %u ticks (%u frames drawn); output folder %s",
             Mn_object.uiGameFrame, Mn_object.uiDrawFrame, run.sOutDir.c_str());
    }
    else
    {
        DIAG("game: window run of %u ticks (%u frames drawn)", Mn_object.uiGameFrame,
             Mn_object.uiDrawFrame);
    }
    if (commandLine.bCpuGame)
    {
        const double dSeconds = Host_WallSeconds() - dStartSeconds;
        const double dGameSeconds = double(Mn_object.uiGameFrame) / 60.0;
        DIAG("cpu-game: %u ticks (%.0f game seconds) in %.2f s, %.0f times real time; peak memory "
             "%.1f MiB",
             Mn_object.uiGameFrame, dGameSeconds, dSeconds,
             dSeconds > 0.0 ? dGameSeconds / dSeconds : 0.0,
             double(Host_PeakMemoryBytes()) / (1024.0 * 1024.0));
        _PrintTickTimes(tickTimes);
        if (eCpuGameEnd == CPUGAME_STALLED || eCpuGameEnd == CPUGAME_FAILED)
        {
            DIAG_FAIL("cpu-game: the watchdog stopped the game");
        }
    }
    if (Gs_ShotFailed())
    {
        DIAG_FAIL("game: screenshots could not be written to %s", run.sOutDir.c_str());
        return 1;
    }
    return iExitCode;
}
