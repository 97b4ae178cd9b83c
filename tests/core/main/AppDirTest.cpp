/*
 * Checks how the mode director turns requests into mode changes, and what the program's own mode
 * table contains. The director tests run it on a table whose handlers write their mode number to a
 * shared log, so one comparison covers both which handlers ran and in what order. Two global
 * switches make an entry or exit handler request a mode itself, for requests that arrive in the
 * middle of a change. The table tests only inspect rows and call no handler.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/game/GameInit.h"

namespace
{

// Every handler call of the test table, in order: "entry 2", "exit 1", "controls 2 @5", ...
std::vector<std::string> g_log;
// The handlers are plain functions without a context argument, so they reach the director through
// this pointer. It is set again for each test, because each has its own fixture and director.
AppDir_cAppDir* g_pDirector = nullptr;
AppDir_eMode g_eRequestOnExit = APPDIR_MODE_NULL;
AppDir_eMode g_eRequestOnEntry = APPDIR_MODE_NULL;

template <int MODE>
void Entry()
{
    g_log.push_back("entry " + std::to_string(MODE));
    if (g_eRequestOnEntry != APPDIR_MODE_NULL)
    {
        // Unlike the switch in Exit, this one stays set, so the test has to turn it off before a
        // later entry.
        g_pDirector->RequestMode(g_eRequestOnEntry);
    }
}

template <int MODE>
void Exit()
{
    g_log.push_back("exit " + std::to_string(MODE));
    if (g_eRequestOnExit != APPDIR_MODE_NULL)
    {
        g_pDirector->RequestMode(g_eRequestOnExit);
        // Cleared after one use, so that only the first exit redirects and later changes in the
        // same test run normally.
        g_eRequestOnExit = APPDIR_MODE_NULL;
    }
}

template <int MODE>
void Controls(uint32_t uiFrame, float fStep)
{
    // The director is given only a frame number and supplies the step itself: a sixtieth of a
    // second.
    EXPECT_EQ(fStep, 0.016666668f);
    g_log.push_back("controls " + std::to_string(MODE) + " @" + std::to_string(uiFrame));
}

template <int MODE>
void Draw(uint32_t, float, uint32_t)
{
}

// A mode's value is its row index, so row n must hold the handlers for n. APPDIR_MODE_GAME is 7
// and shows in the log as "entry 7".
const AppDir_cModeSpec kTable[APPDIR_MODES] = {
    {"M0", Entry<0>, Controls<0>, AppDir_NullUpdateHandler, Draw<0>, Exit<0>},
    {"M1", Entry<1>, Controls<1>, AppDir_NullUpdateHandler, Draw<1>, Exit<1>},
    {"M2", Entry<2>, Controls<2>, AppDir_NullUpdateHandler, Draw<2>, Exit<2>},
    {"M3", Entry<3>, Controls<3>, AppDir_NullUpdateHandler, Draw<3>, Exit<3>},
    {"M4", Entry<4>, Controls<4>, AppDir_NullUpdateHandler, Draw<4>, Exit<4>},
    {"M5", Entry<5>, Controls<5>, AppDir_NullUpdateHandler, Draw<5>, Exit<5>},
    {"M6", Entry<6>, Controls<6>, AppDir_NullUpdateHandler, Draw<6>, Exit<6>},
    {"M7", Entry<7>, Controls<7>, AppDir_NullUpdateHandler, Draw<7>, Exit<7>},
    {"M8", Entry<8>, Controls<8>, AppDir_NullUpdateHandler, Draw<8>, Exit<8>},
    {"M9", Entry<9>, Controls<9>, AppDir_NullUpdateHandler, Draw<9>, Exit<9>},
    {"M10", Entry<10>, Controls<10>, AppDir_NullUpdateHandler, Draw<10>, Exit<10>},
    {"M11", Entry<11>, Controls<11>, AppDir_NullUpdateHandler, Draw<11>, Exit<11>},
    {"M12", Entry<12>, Controls<12>, AppDir_NullUpdateHandler, Draw<12>, Exit<12>},
    {"M13", Entry<13>, Controls<13>, AppDir_NullUpdateHandler, Draw<13>, Exit<13>},
    {"M14", Entry<14>, Controls<14>, AppDir_NullUpdateHandler, Draw<14>, Exit<14>},
};

class AppDirTest : public ::testing::Test
{
protected:
    AppDir_cAppDir m_director{kTable};

    void SetUp() override
    {
        g_log.clear();
        g_pDirector = &m_director;
        g_eRequestOnExit = APPDIR_MODE_NULL;
        g_eRequestOnEntry = APPDIR_MODE_NULL;
    }

    // One tick as the frame loop runs it.
    void Tick(uint32_t uiFrame)
    {
        // The change is applied first, so a mode's entry handler has run before its controls are
        // called in the same tick.
        m_director.CheckForModeChange();
        m_director.Controls(uiFrame);
        m_director.Update(uiFrame);
    }
};

using Log = std::vector<std::string>;

TEST_F(AppDirTest, RequestAppliesAtTheNextTickExitThenEntry)
{
    EXPECT_EQ(m_director.GetCurrentMode(), APPDIR_MODE_NULL);
    m_director.RequestMode(APPDIR_MODE_LOADINGMOVIE);
    EXPECT_EQ(m_director.GetCurrentMode(), APPDIR_MODE_NULL);  // recorded only
    Tick(0);
    m_director.RequestMode(APPDIR_MODE_TITLE);  // made during tick 0
    Tick(1);
    // The null mode is a real row with handlers: leaving it for the first requested mode logs
    // "exit 0".
    EXPECT_EQ(g_log,
              (Log{"exit 0", "entry 1", "controls 1 @0", "exit 1", "entry 2", "controls 2 @1"}));
    EXPECT_EQ(m_director.GetCurrentMode(), APPDIR_MODE_TITLE);
    EXPECT_EQ(m_director.GetRequestedMode(), APPDIR_MODE_NULL);
}

TEST_F(AppDirTest, LastRequestWinsAndNullWithdraws)
{
    m_director.RequestMode(APPDIR_MODE_SHELLDMV);
    m_director.RequestMode(APPDIR_MODE_GAME);
    Tick(0);
    m_director.RequestMode(APPDIR_MODE_PAUSE);
    // As a request, the null mode means that nothing is wanted. Tick 1 therefore stays in mode 7
    // and runs neither an exit nor an entry.
    m_director.RequestMode(APPDIR_MODE_NULL);
    Tick(1);
    EXPECT_EQ(g_log, (Log{"exit 0", "entry 7", "controls 7 @0", "controls 7 @1"}));
}

TEST_F(AppDirTest, RequestForTheCurrentModeIsDroppedWithoutHandlers)
{
    m_director.RequestMode(APPDIR_MODE_GAME);
    Tick(0);
    g_log.clear();
    // The mode is already running, so it must not be left and entered again, and the request must
    // not remain pending.
    m_director.RequestMode(APPDIR_MODE_GAME);
    Tick(1);
    EXPECT_EQ(g_log, (Log{"controls 7 @1"}));
    EXPECT_EQ(m_director.GetRequestedMode(), APPDIR_MODE_NULL);
}

TEST_F(AppDirTest, RequestInOnExitRedirectsAndInOnEntryIsLost)
{
    m_director.RequestMode(APPDIR_MODE_GAME);
    Tick(0);
    g_log.clear();

    // The exit handler of mode 7 replaces the pending PAUSE (10) with SWIPE (12). Only 12 is
    // entered, so the target has to be read after the exit handler returns.
    g_eRequestOnExit = APPDIR_MODE_SWIPE;
    m_director.RequestMode(APPDIR_MODE_PAUSE);
    Tick(1);
    EXPECT_EQ(g_log, (Log{"exit 7", "entry 12", "controls 12 @1"}));
    g_log.clear();

    g_eRequestOnEntry = APPDIR_MODE_GAME;
    m_director.RequestMode(APPDIR_MODE_CUTSCENE);
    Tick(2);
    // Tick 3 would log "exit 8" and "entry 7" if the request made on entry had survived. Staying
    // in mode 8 shows that the pending request is cleared after the entry handler.
    g_eRequestOnEntry = APPDIR_MODE_NULL;
    Tick(3);
    EXPECT_EQ(g_log, (Log{"exit 12", "entry 8", "controls 8 @2", "controls 8 @3"}));
}

TEST_F(AppDirTest, RequestOutsideTheTableIsRefused)
{
    m_director.RequestMode(APPDIR_MODE_GAME);
    // The rows run from 0 to 14, so 15 is the first value outside. A refused request also leaves
    // the earlier one for GAME in place.
    m_director.RequestMode(AppDir_eMode(15));
    m_director.RequestMode(AppDir_eMode(200));
    EXPECT_EQ(m_director.GetRequestedMode(), APPDIR_MODE_GAME);
}

TEST(AppDirTable, FifteenRowsNamedByTheirIndexWithEveryHandlerFilled)
{
    const char* kNames[APPDIR_MODES] = {
        "APPDIR_MODE_NULL",        "APPDIR_MODE_LOADINGMOVIE",
        "APPDIR_MODE_TITLE",       "APPDIR_MODE_SHELLDMV_ATTRACT",
        "APPDIR_MODE_SHELLDMV",    "APPDIR_MODE_PRE_GAMEINIT",
        "APPDIR_MODE_GAMEINIT",    "APPDIR_MODE_GAME",
        "APPDIR_MODE_CUTSCENE",    "APPDIR_MODE_ACTIONREPLAY",
        "APPDIR_MODE_PAUSE",       "APPDIR_MODE_INSTANTREPLAY",
        "APPDIR_MODE_SWIPE",       "APPDIR_MODE_LASTPITCH",
        "APPDIR_MODE_GAMETOSHELL",
    };
    for (int i = 0; i < APPDIR_MODES; ++i)
    {
        // This is the program's own table, not kTable. Its names must follow the enum order, since
        // the mode value picks the row.
        const AppDir_cModeSpec& row = AppDir_aModeTable[i];
        EXPECT_STREQ(row.strName, kNames[i]);
        EXPECT_TRUE(row.pfuncOnEntry && row.pfuncControls && row.pfuncUpdate && row.pfuncDraw &&
                    row.pfuncOnExit)
            << i;
        // Every mode but the null mode reads the controllers.
        EXPECT_EQ(row.pfuncControls == AppDir_DefaultControlHandler, i != APPDIR_MODE_NULL) << i;
    }
}

TEST(AppDirTable, TheGameLoadingModesHaveTheirOwnHandlers)
{
    // Comparing handler addresses catches a loading mode that has been given another mode's
    // handler, which the check for filled entries would let through.
    const AppDir_cModeSpec& pre = AppDir_aModeTable[APPDIR_MODE_PRE_GAMEINIT];
    EXPECT_EQ(pre.pfuncOnEntry, GameInit_PreModeGameInitOnEntry);
    EXPECT_EQ(pre.pfuncUpdate, GameInit_PreUpdateHandler);
    const AppDir_cModeSpec& init = AppDir_aModeTable[APPDIR_MODE_GAMEINIT];
    EXPECT_EQ(init.pfuncOnEntry, GameInit_ModeGameInitOnEntry);
    EXPECT_EQ(init.pfuncOnExit, GameInit_ModeGameInitOnExit);
}

}  // namespace
