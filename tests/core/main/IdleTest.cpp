/*
 * Sends the idle event on a virtual clock and checks how many fixed ticks and drawn frames come
 * out of it. The application director gets a mode table whose rows share the same recording
 * handlers, so frame numbers, draw counters and call order collect in g_counts. The fixture resets
 * the clock, the main object and the director, and starts the timer and the vertical-blank handler
 * before rsINITIALIZE. A test then moves the clock, sends rsIDLE and compares the counts, while
 * global flags let Update raise a disc error or request a mode from inside a tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/Kernel.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/render/GameCam.h"

namespace
{

struct Counts
{
    int iEntries = 0;
    int iUpdates = 0;
    int iDraws = 0;
    std::vector<uint32_t> auiUpdateFrames;  // frame numbers passed to update
    std::vector<uint32_t> auiDrawFrames;    // frame numbers passed to draw
    std::vector<uint32_t> auiDrawCounters;  // draw counters passed to draw
    // Entry and controls calls in the order they ran; updates and draws are not logged here.
    std::vector<std::string> asLog;
};
Counts g_counts;
bool g_bDiscErrorOnUpdate = false;
bool g_bDiscLayerErrorOnUpdate = false;
AppDir_eMode g_eRequestOnUpdate = APPDIR_MODE_NULL;

void Entry()
{
    ++g_counts.iEntries;
    g_counts.asLog.push_back("entry " + std::to_string(AppDir_appdir.GetCurrentMode()));
}

void Controls(uint32_t uiFrame, float)
{
    g_counts.asLog.push_back("controls @" + std::to_string(uiFrame));
}

void Update(uint32_t uiFrame, float fStep)
{
    EXPECT_EQ(fStep, MN_TICK_SECONDS);
    ++g_counts.iUpdates;
    g_counts.auiUpdateFrames.push_back(uiFrame);
    if (g_bDiscErrorOnUpdate)
    {
        Mn_object.bDVDReadError = 1;
    }
    if (g_bDiscLayerErrorOnUpdate)
    {
        _CD_RaiseFatalError("TEST.BIN");
    }
    if (g_eRequestOnUpdate != APPDIR_MODE_NULL)
    {
        // The request is cleared right after it is made, so later ticks of the same pass do not
        // repeat it.
        AppDir_appdir.RequestMode(g_eRequestOnUpdate);
        g_eRequestOnUpdate = APPDIR_MODE_NULL;
    }
}

void Draw(uint32_t uiFrame, float, uint32_t uiDrawFrame)
{
    ++g_counts.iDraws;
    g_counts.auiDrawCounters.push_back(uiDrawFrame);
    g_counts.auiDrawFrames.push_back(uiFrame);
}

#define ROW(name)                                                                                  \
    {                                                                                              \
        name, Entry, Controls, Update, Draw, AppDir_NullOnExitHandler                              \
    }
// The row's position is the mode number that Entry logs, so PRE, the sixth row, shows up as "entry
// 5". The order must therefore stay that of AppDir_eMode.
const AppDir_cModeSpec kTable[APPDIR_MODES] = {
    ROW("NULL"),  ROW("LOADINGMOVIE"), ROW("TITLE"), ROW("ATTRACT"),   ROW("SHELL"),
    ROW("PRE"),   ROW("GAMEINIT"),     ROW("GAME"),  ROW("CUTSCENE"),  ROW("ACTIONREPLAY"),
    ROW("PAUSE"), ROW("INSTANT"),      ROW("SWIPE"), ROW("LASTPITCH"), ROW("GAMETOSHELL"),
};
#undef ROW

// 64 bits wide so that milliseconds times a million cannot wrap; in 32 bits the product would
// overflow after 4294 ms.
constexpr uint64_t kNsPerMs = 1000000;

// The frame loop on a virtual clock, started as the entry function starts it.
class IdleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kernel_Reset(Kernel_VirtualClock());
        // A fresh object puts the frame counters and the seconds back to zero, which the exact
        // counts in the tests rely on.
        Mn_object = Mn_tsObject{};
        AppDir_appdir = AppDir_cAppDir(kTable);
        GameCam_SetState(GAMECAM_STATE_NULL);
        g_counts = Counts{};
        g_bDiscErrorOnUpdate = false;
        g_bDiscLayerErrorOnUpdate = false;
        g_eRequestOnUpdate = APPDIR_MODE_NULL;
        psTimerStart();
        PS2VSync_InstallVsyncHandler();
        ASSERT_EQ(RsEventHandler(rsINITIALIZE, nullptr), rsEVENTPROCESSED);
    }

    void TearDown() override
    {
        psTimerStop();
        PS2VSync_RemoveVsyncHandler();
        AppDir_appdir = AppDir_cAppDir();
        // The active heap is a member of Mn_object, which the next SetUp overwrites, so the
        // pointer to it must not stay behind.
        Mem_SetActiveHeap(nullptr);
    }

    // Puts the director in a mode through one tick at 1/60 s and forgets the counts.
    void EnterMode(AppDir_eMode eMode)
    {
        // A request takes effect only at the start of a tick, so one tick has to run before the
        // mode can be checked.
        AppDir_appdir.RequestMode(eMode);
        Step();
        RsEventHandler(rsIDLE, nullptr);
        ASSERT_EQ(AppDir_appdir.GetCurrentMode(), eMode);
        g_counts = Counts{};
    }

    // What the host does before each pass of a headless run.
    void Step()
    {
        // One past the last tick the loop has taken in, so exactly one new tick is due when the
        // pass begins.
        Kernel_StepVirtualClockToTick(Mn_object.uiVideoFrame + 1);
    }

    void SetMs(uint64_t u64Ms)
    {
        Kernel_SetVirtualTimeNs(u64Ms * kNsPerMs);
    }
};

TEST_F(IdleTest, StallOfTenTicksRunsSixAndDropsTheRest)
{
    AppDir_appdir.RequestMode(APPDIR_MODE_TITLE);
    SetMs(170);  // tick 10 of the millisecond clock (170 x 60 / 1000)
    RsEventHandler(rsIDLE, nullptr);
    // Ten ticks are due and six run. The video frame still jumps to 10, so the other four are
    // dropped and not made up in a later pass.
    EXPECT_EQ(Mn_object.uiFramesUpdated, 6u);
    EXPECT_EQ(Mn_object.uiGameFrame, 6u);
    EXPECT_EQ(Mn_object.uiVideoFrame, 10u);
    EXPECT_EQ(Mn_object.f32Seconds, 0.0f + 6.0f * MN_TICK_SECONDS);
    EXPECT_EQ(g_counts.iUpdates, 6);
    EXPECT_EQ(g_counts.auiUpdateFrames, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(g_counts.iDraws, 1);
    // Updates see frames 0 to 5, while the draw comes after the counter has moved on and sees 6.
    // The draw counter is passed as 0 and raised to 1 afterwards.
    EXPECT_EQ(g_counts.auiDrawFrames, (std::vector<uint32_t>{6}));
    EXPECT_EQ(g_counts.auiDrawCounters, (std::vector<uint32_t>{0}));
    EXPECT_EQ(Mn_object.uiDrawFrame, 1u);
    EXPECT_EQ(Mn_f32GetSeconds(), Mn_object.f32Seconds);
}

TEST_F(IdleTest, PassWithNoNewTickNeitherUpdatesNorDraws)
{
    EnterMode(APPDIR_MODE_SHELLDMV);
    uint32_t uiVideoFrame = Mn_object.uiVideoFrame;
    float fSeconds = Mn_object.f32Seconds;
    // The vertical-blank wait of the last pass ended before the next millisecond tick.
    int iPasses = 0;
    // Moves on one millisecond at a time until the clock reaches a new tick, using the same
    // milliseconds to ticks division as above; a tick lasts about 16.7 ms.
    while (uint64_t(RsTimer()) * 60 / 1000 == uiVideoFrame)
    {
        ++iPasses;
        RsEventHandler(rsIDLE, nullptr);
        EXPECT_EQ(g_counts.iUpdates, 0);
        EXPECT_EQ(g_counts.iDraws, 0);
        EXPECT_EQ(Mn_object.f32Seconds, fSeconds);
        Kernel_AdvanceVirtualTimeNs(kNsPerMs);
    }
    // Without this the test would also pass if the loop body had not run at all.
    EXPECT_GE(iPasses, 1);
}

TEST_F(IdleTest, GameModeRunsAtLeastTwoTicksPerDrawnFrameUnlessPitchCamera)
{
    EnterMode(APPDIR_MODE_GAME);
    const GameCam_eState kStates[] = {GAMECAM_STATE_NULL, GAMECAM_STATE_HIT,
                                      GAMECAM_STATE_LASTPITCH};
    for (GameCam_eState eState : kStates)
    {
        GameCam_SetState(eState);
        g_counts = Counts{};
        for (int i = 0; i < 120; ++i)
        {
            uint32_t uiBefore = Mn_object.uiGameFrame;
            int iDrawsBefore = g_counts.iDraws;
            // Only one new tick is due here, so a pass that updates twice has to wait for the
            // second tick itself before it draws.
            Step();
            RsEventHandler(rsIDLE, nullptr);
            ASSERT_EQ(g_counts.iDraws, iDrawsBefore + 1) << "state " << eState << " pass " << i;
            ASSERT_GE(Mn_object.uiGameFrame - uiBefore, 2u) << "state " << eState << " pass " << i;
        }
    }

    // Under the pitch camera a frame may follow a single tick, with no vertical-blank wait.
    GameCam_SetState(GAMECAM_STATE_PITCH);
    g_counts = Counts{};
    int iSingleTickPasses = 0;
    for (int i = 0; i < 60; ++i)
    {
        uint32_t uiBefore = Mn_object.uiGameFrame;
        Step();
        uint64_t u64NsBefore = Kernel_NowNs();
        RsEventHandler(rsIDLE, nullptr);
        EXPECT_EQ(Kernel_NowNs(), u64NsBefore) << "no wait under the pitch camera";
        iSingleTickPasses += (Mn_object.uiGameFrame - uiBefore == 1) ? 1 : 0;
    }
    EXPECT_EQ(iSingleTickPasses, 60);
    EXPECT_EQ(g_counts.iDraws, 60);
}

TEST_F(IdleTest, RequestDuringTickAppliesAtStartOfNextTickBeforeControls)
{
    EnterMode(APPDIR_MODE_SHELLDMV);
    g_eRequestOnUpdate = APPDIR_MODE_PRE_GAMEINIT;
    uint32_t uiFrame = Mn_object.uiGameFrame;
    // With uiVideoFrame at 1 this gives 16 + 40 = 56 ms, which is tick 3 (56 x 60 / 1000), so
    // ticks 2 and 3 are both due.
    SetMs(Mn_object.uiVideoFrame * 1000 / 60 + 40);  // two or more ticks due in one pass
    RsEventHandler(rsIDLE, nullptr);
    ASSERT_GE(Mn_object.uiFramesUpdated, 2u);
    // The first tick runs its controls and its update makes the request; the mode is entered at
    // the start of the second tick, ahead of that tick's controls. Only three entries are
    // compared, as further ticks may add more.
    std::vector<std::string> expected = {"controls @" + std::to_string(uiFrame), "entry 5",
                                         "controls @" + std::to_string(uiFrame + 1)};
    ASSERT_GE(g_counts.asLog.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(g_counts.asLog.begin(), g_counts.asLog.begin() + 3),
              expected);
}

TEST_F(IdleTest, ReentrantIdleEventIsAnsweredAtOnce)
{
    static int s_iNested = 0;
    struct Local
    {
        static void NestedUpdate(uint32_t, float)
        {
            uint32_t uiFrame = Mn_object.uiGameFrame;
            // Sends the idle event from inside a tick. It must return without running another
            // tick, or this update would call itself again and the game frame would move.
            EXPECT_EQ(RsEventHandler(rsIDLE, nullptr), rsEVENTPROCESSED);
            EXPECT_EQ(Mn_object.uiGameFrame, uiFrame);
            ++s_iNested;
        }
    };
    static AppDir_cModeSpec table[APPDIR_MODES];
    for (int i = 0; i < APPDIR_MODES; ++i)
    {
        table[i] = kTable[i];
        // No mode is requested in this test, so the nested update goes into every row and runs
        // whichever mode is current.
        table[i].pfuncUpdate = Local::NestedUpdate;
    }
    AppDir_appdir = AppDir_cAppDir(table);
    Step();
    RsEventHandler(rsIDLE, nullptr);
    EXPECT_EQ(s_iNested, 1);
}

TEST_F(IdleTest, DiscErrorFlagEndsTheRunOnTheErrorScreen)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Raised by the loop's own flag, or by the disc layer on its flag: the loop follows it.
    for (bool* pRaise : {&g_bDiscErrorOnUpdate, &g_bDiscLayerErrorOnUpdate})
    {
        g_bDiscErrorOnUpdate = false;
        g_bDiscLayerErrorOnUpdate = false;
        *pRaise = true;
        Step();
        // The pass runs in a child process, which must exit with code 1 and print the message. The
        // parent's loop state does not move, so the second round steps to the same tick.
        EXPECT_EXIT(RsEventHandler(rsIDLE, nullptr), ::testing::ExitedWithCode(1),
                    "fatal disc error");
    }
}

TEST_F(IdleTest, InitialiseSetsUpTheSystemHeapAndTheSkeleton)
{
    EXPECT_EQ(Mem_pActiveHeap, &Mn_object.systemHeap);
    EXPECT_STREQ(Mn_object.systemHeap.ps8Name, "DRAM");
    EXPECT_EQ(Mn_object.systemHeap.s16Align, 127);
    EXPECT_GE(Mem_HeapAvailableBytes(), size_t(MN_SYSTEM_HEAP_SIZE) - 2 * 128);
    EXPECT_EQ(RsGlobal.maximumWidth, 640);
    // Still 480 here, because only rsINITIALIZE has run; the video mode set during rsRWINITIALIZE
    // brings it to 448.
    EXPECT_EQ(RsGlobal.maximumHeight, 480);
    EXPECT_EQ(RsGlobal.maxFPS, 120);
    EXPECT_STREQ(RsGlobal.appName, "GMX7R4");
    EXPECT_EQ(Mn_object.u32DeadBeef, 0xDEADBEEFu);
    EXPECT_EQ(Mn_object.u32MilliFrequency, 1u);

    // The quit event sets the flag and yet reports itself as not processed.
    EXPECT_EQ(RsEventHandler(rsQUITAPP, nullptr), rsEVENTNOTPROCESSED);
    EXPECT_EQ(RsGlobal.quit, 1);
}

}  // namespace
