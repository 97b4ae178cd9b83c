// The in-game display: plate timers under a banner, the scoreboard's transitions, the playing
// screen that follows the batter, the quick-key menus, a pulled controller and the demonstration
// game's clock, driven through the in-game movie's handler.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/rw/RwTexture.h"
#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/memory/Mem.h"
#include "src/fielding/Fielder.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/FilmLoop.h"
#include "src/render/Camera.h"
#include "src/render/GameCam.h"
#include "src/render/RenderGame.h"
#include "src/shell/Hud.h"
#include "src/shell/HudState.h"
#include "src/shell/ShellGame.h"
#include "src/shell/ShellMovie.h"
#include "src/stats/StatsDB.h"
#include "tests/stats/StatsFixture.h"

namespace
{

// A game of two teams the HUD can read, both sides' options its own; restored afterwards.
class HudTest : public StatsTest
{
protected:
    void SetUp() override
    {
        StatsTest::SetUp();
        savedShell = Preg_ShellGameSettings;
        Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
        Preg_ShellGameSettings.iWind = 0;
        Preg_ShellGameSettings.iAwayCntlrPort = 4;
        Preg_ShellGameSettings.iHomeCntlrPort = 5;
        Hud_Init(0, nullptr);
        for (int i = 0; i < 2; ++i)
        {
            aTeam[i] = {};
            aOptions[i] = {};
            aSettings[i] = {};
            aTeam[i].poptions = &aOptions[i];
            aTeam[i].psettings = &aSettings[i];
            aOptions[i].iControl = 4 + i;
            aSettings[i].XXX_iControlMode = 1;
        }
        savedAway = Team_pteamAway;
        savedHome = Team_pteamHome;
        savedOffense = Team_pteamOffense;
        savedDefense = Team_pteamDefense;
        Team_pteamAway = &aTeam[0];
        Team_pteamHome = &aTeam[1];
        Team_pteamOffense = &aTeam[0];
        Team_pteamDefense = &aTeam[1];
        _hudDisplayInfo.iTeamAtBat = GEvt_VisitTeam;
        _hudDisplayInfo.iTeamInField = GEvt_HomeTeam;
        Game_game.bPaused = 0;
        Game_game.iState = GAME_STATE_SIGNALS;
        Game_game.psettings = nullptr;
        Fielder_fielders.eInfieldAlignment = Fielder_enumInfieldAlignment(0);
        Fielder_fielders.eOutfieldAlignment = Fielder_enumOutfieldAlignment(0);
        for (Con_tController& c : Con_acontroller)
            c.inputsNonRemapped = {};
        DMV_DriverSetHandler(Hud_CBH);
    }

    void TearDown() override
    {
        DMV_DriverSetHandler(nullptr);
        for (Con_tController& c : Con_acontroller)
            c.inputsNonRemapped = {};
        Team_pteamAway = savedAway;
        Team_pteamHome = savedHome;
        Team_pteamOffense = savedOffense;
        Team_pteamDefense = savedDefense;
        Preg_ShellGameSettings = savedShell;
        Game_game.bPaused = 0;
        Game_game.psettings = nullptr;
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        FilmLoop_Init({nullptr}, nullptr, nullptr);
        StatsTest::TearDown();
    }

    // One message of the in-game movie on a screen, as the movie sends it.
    static void* Send(dmvSymbolType screen, dmvSymbolType action, dmvSymbolType field = dmvsym_Null,
                      float fSeconds = 1.0f / 60.0f)
    {
        static int aBuffer[DMV_kWorkBufferBytes / 4];
        DMV_CallBackInfo info = {action, field, screen, fSeconds, 0, aBuffer, DMV_kWorkBufferBytes};
        DMV_iTempBuffer = 0;
        return Hud_CBH(&info);
    }
    static bool Vetoed(void* pAnswer)
    {
        return pAnswer == DMV_iTempBufferPtr && DMV_iTempBuffer == -1;
    }
    static const char* Text(dmvSymbolType screen, dmvSymbolType field)
    {
        static char aBuffer[DMV_kWorkBufferBytes];
        DMV_CallBackInfo info = {dmvsym_stringDataRequest,
                                 field,
                                 screen,
                                 1.0f / 60.0f,
                                 0,
                                 reinterpret_cast<int*>(aBuffer),
                                 DMV_kWorkBufferBytes};
        const char* p = DMV_AnswerString(Hud_CBH(&info), aBuffer);
        return p != nullptr ? p : "(none)";
    }
    static void Press(int iPort, int iButton)
    {
        Con_acontroller[iPort].inputsNonRemapped.aiButtonEdgeDown[iButton] = 1;
    }
    static void Release(int iPort, int iButton)
    {
        Con_acontroller[iPort].inputsNonRemapped.aiButtonEdgeDown[iButton] = 0;
    }

    Team_tTeam aTeam[2];
    Game_tUserOptions aOptions[2];
    Game_tUserSettings aSettings[2];
    Team_tTeam *savedAway, *savedHome, *savedOffense, *savedDefense;
    Preg_tShellGameSettings savedShell;
};

TEST_F(HudTest, ABannerFreezesTheLaterPlatesAndFadesOverItsLastFractionOfASecond)
{
    _tPlateTimerRec& banner = _aHUDPlateTimerTable[HUD_TIMER_BANNER];
    _tPlateTimerRec& batter = _aHUDPlateTimerTable[HUD_TIMER_BATTER];
    Hud_ResetPlateTimer(HUD_TIMER_BATTER);
    Hud_RunPlateTimers(1.0f);
    EXPECT_EQ(batter.bDisplay, 1);
    EXPECT_FLOAT_EQ(batter.fTimer, 3.0f);
    EXPECT_EQ(Hud_FadeInAlpha(HUD_TIMER_BATTER), 255);

    // The banner runs: the batter plate is hidden and its timer stands still.
    Hud_ResetPlateTimer(HUD_TIMER_BANNER);
    EXPECT_EQ(banner.bReset, 1);
    Hud_RunPlateTimers(1.0f);
    EXPECT_EQ(banner.bDisplay, 1);
    EXPECT_EQ(batter.bDisplay, 0);
    EXPECT_FLOAT_EQ(batter.fTimer, 3.0f);
    EXPECT_EQ(Hud_FadeOutAlpha(HUD_TIMER_BANNER), 255);

    // Closing the banner cuts it to its fade: 0.4 s from full to nothing.
    HUD_CloseBanners();
    EXPECT_FLOAT_EQ(banner.fTimer, 0.4f);
    Hud_RunPlateTimers(0.2f);
    EXPECT_NEAR(Hud_FadeOutAlpha(HUD_TIMER_BANNER), 127, 1);
    EXPECT_EQ(batter.bDisplay, 0);
    // Its last frame still shows it, and the batter plate goes on where it stopped.
    Hud_RunPlateTimers(0.25f);
    EXPECT_FLOAT_EQ(banner.fTimer, 0.0f);
    EXPECT_EQ(banner.bDisplay, 1);
    EXPECT_EQ(batter.bDisplay, 1);
    EXPECT_FLOAT_EQ(batter.fTimer, 2.75f);
    Hud_RunPlateTimers(0.5f);
    EXPECT_EQ(banner.bDisplay, 0);
    EXPECT_EQ(batter.bDisplay, 1);
    EXPECT_FLOAT_EQ(batter.fTimer, 2.25f);

    // A spent banner closes at once with its two loops.
    FilmLoop_SendMsg(HUD_FL_PITCHRESULT, HUD_FLS_PITCHRESULT);
    HUD_CloseBanners();
    EXPECT_EQ(banner.bReset, 0);
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_PITCHRESULT), 0);

    // Out of range rows answer nothing and touch nothing.
    EXPECT_EQ(Hud_FadeOutAlpha(-1), 0);
    EXPECT_EQ(Hud_FadeInAlpha(HUD_TIMER_COUNT), 0);
    Hud_ResetPlateTimer(HUD_TIMER_COUNT);
}

TEST_F(HudTest, TheScoreboardMovesByTransitionAndMode)
{
    struct Case
    {
        bool bDerby;
        int iTransition;
        bool bPowerPro;
        int iState;
        int iScoreboard, iPowerBar, iWind;  // the loops' requested states afterwards; -1 kept
    };
    constexpr int kKept = -1;
    const Case cases[] = {
        {false, HUD_kNothing, false, GAME_STATE_SET, 0, 0, 0},
        // Calm: the score racer, even when the wind may show.
        {false, HUD_kBase, false, GAME_STATE_SET, HUD_FLS_SCORERACER, 0, kKept},
        // The power bar only for power-pro hitting by a human batter while the pitch comes.
        {false, HUD_kBase, true, GAME_STATE_SET, HUD_FLS_SCORERACER, HUD_FLS_POWER, kKept},
        {false, HUD_kBase, true, GAME_STATE_HITINAIR, HUD_FLS_SCORERACER, 0, kKept},
        {false, HUD_kPitchSpeed, false, GAME_STATE_PITCH, HUD_FLS_PITCHSPEED, kKept, kKept},
        {false, HUD_KRacerOnly, false, GAME_STATE_HITINAIR, HUD_FLS_INPLAY, kKept, kKept},
        {false, HUD_KBLCScoreBoard_Only, false, GAME_STATE_SET, HUD_FLS_BLCSCORE, kKept, kKept},
        {true, HUD_kNothing, false, GAME_STATE_SET, 0, 0, 0},
        {true, HUD_kBase, true, GAME_STATE_HITINAIR, HUD_FLS_BLCSCORE, HUD_FLS_POWER, 0},
        {true, HUD_kPitchSpeed, false, GAME_STATE_PITCH, HUD_FLS_BLCSCORE, kKept, 0},
        {true, HUD_KRacerOnly, false, GAME_STATE_HITINAIR, HUD_FLS_BLCDISTANCE, kKept, 0},
        {true, HUD_KBLCScoreBoard_WPowerMeter, false, GAME_STATE_SET, HUD_FLS_BLCSCORE, 0, 0},
        {false, HUD_KBLCScoreBoard_WPowerMeter, true, GAME_STATE_SET, HUD_FLS_BLCSCORE,
         HUD_FLS_POWER, 0},
        // Past the last transition nothing moves.
        {false, 6, true, GAME_STATE_SET, kKept, kKept, kKept},
        {true, 6, true, GAME_STATE_SET, kKept, kKept, kKept},
    };
    Game_tSettings settings = {};
    _hudDisplayInfo.bShowWind = 1;
    aSettings[0].XXX_iControlMode = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << (c.bDerby ? "derby " : "game ") << c.iTransition
                     << (c.bPowerPro ? " power-pro" : "") << " state " << c.iState);
        settings.iMode = c.bDerby ? PRDB_GAMEMODE_HOMERUNDERBY : PRDB_GAMEMODE_EXHIBITION;
        Game_game.psettings = &settings;
        Game_game.iState = uint8_t(c.iState);
        aOptions[0].eBattingControl = c.bPowerPro ? GAME_POWERPRO_HITTING : GAME_STANDARD_HITTING;
        // A marker state no transition leaves in place shows what was kept.
        constexpr int kMarker = 99;
        for (int iLoop : {HUD_FL_SCOREBOARD, HUD_FL_POWERBAR, HUD_FL_WIND})
            FilmLoop_SendMsg(iLoop, kMarker);
        HUD_SetScoreboard(c.iTransition);
        auto expected = [&](int i) { return i == kKept ? kMarker : i; };
        EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_SCOREBOARD), expected(c.iScoreboard));
        EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_POWERBAR), expected(c.iPowerBar));
        EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_WIND), expected(c.iWind));
    }
    // The computer's power-pro batting shows no bar.
    settings.iMode = PRDB_GAMEMODE_EXHIBITION;
    Game_game.iState = GAME_STATE_SET;
    aOptions[0].eBattingControl = GAME_POWERPRO_HITTING;
    aSettings[0].XXX_iControlMode = 1;
    HUD_SetScoreboard(HUD_kBase);
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_POWERBAR), 0);
}

TEST_F(HudTest, TheWindNeedleStaysWithinItsFrames)
{
    const struct
    {
        float fDegrees;
        int iFrame;
    } cases[] = {{-180.0f, 0},
                 {-90.0f, 18},
                 {0.0f, 36},
                 {90.0f, 54},
                 {179.0f, 71},
                 // The straight formula gives a 73rd frame at 180 degrees.
                 {180.0f, 0},
                 {185.0f, 1},
                 {-200.0f, 68},
                 {std::nanf(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Hud_WindNeedleFrame(c.fDegrees), c.iFrame) << c.fDegrees;
}

TEST_F(HudTest, ThePlayingScreenFollowsTheBattersHandAndThePitcherCamera)
{
    Stats_tDBForm batter = {};
    DMV_DriverGoTo(dmvsym_HUD_Menu);
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_HUD_Menu);  // no batter yet

    _hudDisplayInfo.pCurrentBatterStats = &batter;
    const struct
    {
        uint8_t cBats;
        uint8_t ePitchCam;
        dmvSymbolType screen;
    } cases[] = {
        {'R', GAMECAM_PITCHCAM_CATCHERLOW, dmvsym_HUD_MenuR},
        {'L', GAMECAM_PITCHCAM_CATCHERLOW, dmvsym_HUD_MenuL},
        {'L', GAMECAM_PITCHCAM_PITCHER, dmvsym_HUD_PitchCam},
        {'R', GAMECAM_PITCHCAM_CATCHERHIGH, dmvsym_HUD_MenuR},
    };
    for (const auto& c : cases)
    {
        batter.cGEN_BATS = c.cBats;
        aOptions[0].ePitchCam = c.ePitchCam;
        DMV_DriverFrame();
        DMV_DriverFrame();
        EXPECT_EQ(DMV_DriverCurrentMenu(), c.screen) << c.cBats << int(c.ePitchCam);
    }
    // Paused, or following a cut-scene, the screen stays.
    batter.cGEN_BATS = 'L';
    Game_game.bPaused = 1;
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_HUD_MenuR);
    Game_game.bPaused = 0;
    _hudDisplayInfo.iCurrentCutScene = 3;
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_HUD_MenuR);
    _hudDisplayInfo.iCurrentCutScene = 0;
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_HUD_MenuL);

    // The count and the score on the playing screen; a strike-out shows a fresh count.
    Game_game.iBalls = 3;
    Game_game.iStrikes = 2;
    Game_game.iOuts = 1;
    EXPECT_STREQ(Text(dmvsym_HUD_MenuL, dmvsym_GameLine_Field), "3 - 2   1 OUT");
    Game_game.iStrikes = 3;
    EXPECT_STREQ(Text(dmvsym_HUD_MenuL, dmvsym_GameLine_Field), "0 - 0   1 OUT");
    Game_game.iBalls = Game_game.iStrikes = Game_game.iOuts = 0;
}

TEST_F(HudTest, AlignmentPressesBringThePanelUpThenStepTheAlignment)
{
    aOptions[1].iControl = 0;  // the fielding side plays on pad 0
    DMV_DriverGoTo(dmvsym_HUD_MenuR);
    Fielder_fielders.eInfieldAlignment = Fielder_enumInfieldAlignment(7);
    Press(0, CON_BUTTON_LRIGHT);
    Send(dmvsym_HUD_MenuR, dmvsym_startOfFrame);
    EXPECT_EQ(int(Fielder_fielders.eInfieldAlignment), 7);
    EXPECT_STREQ(Text(dmvsym_HUD_MenuR, dmvsym_HUDDefAlignment_Field), "Guard Bunt");
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_DEFALIGN), HUD_FLS_DEFALIGN);
    Send(dmvsym_HUD_MenuR, dmvsym_startOfFrame);
    EXPECT_STREQ(Text(dmvsym_HUD_MenuR, dmvsym_HUDDefAlignment_Field), "Normal");
    Release(0, CON_BUTTON_LRIGHT);

    // Once the panel has gone, the outfield's first press brings it up; the next steps back
    // from the first alignment to the last.
    Hud_RunPlateTimers(3.1f);
    Press(0, CON_BUTTON_LDOWN);
    Send(dmvsym_HUD_MenuR, dmvsym_startOfFrame);
    EXPECT_STREQ(Text(dmvsym_HUD_MenuR, dmvsym_HUDDefAlignment_Field), "Normal");
    Send(dmvsym_HUD_MenuR, dmvsym_startOfFrame);
    EXPECT_STREQ(Text(dmvsym_HUD_MenuR, dmvsym_HUDDefAlignment_Field), "Shift Right");

    // Outside the pitch's set-up the pads are not read.
    Game_game.iState = GAME_STATE_HITINAIR;
    Send(dmvsym_HUD_MenuR, dmvsym_startOfFrame);
    EXPECT_EQ(int(Fielder_fielders.eOutfieldAlignment), 4);
}

TEST_F(HudTest, AnAlignmentPressHidesTheBullpenNoticeAndThePanelLeavesWithItsRow)
{
    aOptions[1].iControl = 0;
    DMV_DriverGoTo(dmvsym_HUD_MenuR);
    Hud_ResetPlateTimer(HUD_TIMER_BULLPEN);
    FilmLoop_SendMsg(HUD_FL_BULLPEN, HUD_FLS_BULLPEN);
    Press(0, CON_BUTTON_LUP);
    Send(dmvsym_HUD_MenuR, dmvsym_startOfFrame);
    Release(0, CON_BUTTON_LUP);
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_BULLPEN), 0);
    EXPECT_EQ(_aHUDPlateTimerTable[HUD_TIMER_BULLPEN].fTimer, 0.0f);
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_DEFALIGN), HUD_FLS_DEFALIGN);
    // The frame's housekeeping keeps the panel while its row runs and sends it out after.
    Hud_Work(1, 1.0f / 60.0f);
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_DEFALIGN), HUD_FLS_DEFALIGN);
    Hud_RunPlateTimers(2.9f);
    Hud_Work(2, 1.0f / 60.0f);
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_DEFALIGN), HUD_FLS_DEFALIGN);
    Hud_RunPlateTimers(0.2f);
    Hud_RunPlateTimers(0.1f);
    Hud_Work(3, 1.0f / 60.0f);
    EXPECT_EQ(FilmLoop_GetNextState(HUD_FL_DEFALIGN), 0);
}

TEST_F(HudTest, QuickKeyButtonsActOncePerVisit)
{
    LoadSampleLeague();  // the menu's statistics panel reads the league
    // The batting side's Z opens the menu for its pad and pauses the game.
    aOptions[0].iControl = 1;
    DMV_DriverGoTo(dmvsym_HUD_MenuR);
    Press(1, CON_BUTTON_Z);
    Send(dmvsym_HUD_MenuR, dmvsym_startOfFrame);
    Release(1, CON_BUTTON_Z);
    EXPECT_EQ(Game_game.bPaused, 1);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_PAUSE);
    EXPECT_EQ(HUD_GetController(), 1);
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_QuickKey2_Menu);

    // Advance acts; a second press in the same visit is refused and goes nowhere else.
    EXPECT_FALSE(Vetoed(Send(dmvsym_QuickKey2_Menu, dmvsym_advanceButton)));
    EXPECT_TRUE(Vetoed(Send(dmvsym_QuickKey2_Menu, dmvsym_rightTrigger)));
    DMV_DriverFrame();
    // Leaving by advance went back to the game and to the screen the menu was opened from.
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_HUD_MenuR);
    EXPECT_EQ(Game_game.bPaused, 0);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_GAME);

    // A new visit: the trigger acts once; the other trigger does not redirect it.
    DMV_DriverGoTo(dmvsym_QuickKey2_Menu);
    EXPECT_TRUE(Vetoed(Send(dmvsym_QuickKey2_Menu, dmvsym_rightTrigger)));
    EXPECT_TRUE(Vetoed(Send(dmvsym_QuickKey2_Menu, dmvsym_leftTrigger)));
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_PitcherStatus_Menu);

    // The action button is always refused; the replay button needs a replay.
    DMV_DriverGoTo(dmvsym_QuickKey2_Menu);
    EXPECT_TRUE(Vetoed(Send(dmvsym_QuickKey2_Menu, dmvsym_actionButton)));
    EXPECT_EQ(Send(dmvsym_QuickKey2_Menu, dmvsym_XButton), nullptr);
    // The A button leaves for the last-pitch view.
    EXPECT_TRUE(Vetoed(Send(dmvsym_QuickKey2_Menu, dmvsym_AButton)));
    EXPECT_EQ(_hudDisplayInfo.bGotoLastPitchMode, 1);
}

TEST_F(HudTest, APulledPadPausesTheGameButNotANetworkGame)
{
    Preg_ShellGameSettings.iAwayCntlrPort = 1;
    const Con_tController saved = Con_acontroller[1];
    Con_acontroller[1].iControlMode = 0;
    Con_acontroller[1].iStatus = 0;  // pulled out
    for (const bool bNetwork : {true, false})
    {
        SCOPED_TRACE(bNetwork ? "network" : "exhibition");
        Preg_ShellGameSettings.nGameType =
            bNetwork ? Preg_Network_GameType : Preg_Exhibition_GameType;
        Game_game.bPaused = 0;
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        HUD_SetRemovedController(-1);
        Hud_Work(0, 1.0f / 60.0f);
        EXPECT_EQ(HUD_GetRemovedController(), 1);
        EXPECT_EQ(Game_game.bPaused, bNetwork ? 0 : 1);
        EXPECT_EQ(AppDir_appdir.GetRequestedMode(),
                  bNetwork ? APPDIR_MODE_NULL : APPDIR_MODE_PAUSE);
    }
    // The computer's records and a port still in are no pulled pads.
    Con_acontroller[1] = saved;
    Preg_ShellGameSettings.iAwayCntlrPort = 4;
    EXPECT_EQ(Hud_FindRemovedController(), -1);
}

TEST_F(HudTest, ADemonstrationGameEndsAfterFiveMinutes)
{
    Preg_ShellGameSettings.nGameType = Preg_Demo_GameType;
    Hud_Init(0, nullptr);
    EXPECT_EQ(HUD_IsGameOver(), 0);
    // The neutral screen hands a demonstration to its own screen.
    DMV_DriverGoTo(dmvsym_HUD_Menu);
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Demo_Menu);
    Send(dmvsym_Demo_Menu, dmvsym_startOfFrame, dmvsym_Null, 299.5f);
    EXPECT_EQ(HUD_IsGameOver(), 0);
    Send(dmvsym_Demo_Menu, dmvsym_startOfFrame, dmvsym_Null, 0.5f);
    EXPECT_EQ(HUD_IsGameOver(), 1);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_GAMETOSHELL);
}

TEST_F(HudTest, NamesFromRecordsAreBoundedAndMissingPlayersAnswerEmpty)
{
    Stats_tDBForm batter = {};
    // A record from a card without terminators: a name read past its field would take the
    // next field's letters.
    std::memset(batter.aGEN_NAME, 'A', sizeof batter.aGEN_NAME);
    std::memset(batter.aGEN_INITIAL_, 'B', sizeof batter.aGEN_INITIAL_);
    std::memset(batter.aGEN_BACK_PRINT_UNIFORM, 'C', sizeof batter.aGEN_BACK_PRINT_UNIFORM);
    batter.aGEN_NUMBER[0] = '7';
    batter.aGEN_NUMBER[1] = 0;
    _hudDisplayInfo.pCurrentBatterStats = &batter;
    const std::string sName = Text(dmvsym_QuickKey2_Menu, dmvsym_BatterName_Field);
    EXPECT_EQ(sName.find('B'), std::string::npos) << sName;
    EXPECT_EQ(sName.rfind("AAAA", 0), 0u) << sName;
    const std::string sShort = Text(dmvsym_HUD_MenuR, dmvsym_BatterName_Field);
    EXPECT_EQ(sShort.find('C'), std::string::npos) << sShort;
    EXPECT_EQ(sShort.rfind("BBBB", 0), 0u) << sShort;
    EXPECT_STREQ(Text(dmvsym_HUD_MenuR, dmvsym_BatterNumber_Field), "7 ");
    _hudDisplayInfo.pCurrentBatterStats = nullptr;
    EXPECT_STREQ(Text(dmvsym_HUD_MenuR, dmvsym_BatterName_Field), "");
    EXPECT_STREQ(Text(dmvsym_HUD_MenuR, dmvsym_BatterNumber_Field), "");
    // Ports outside the controller records are not taken.
    HUD_SetController(2);
    HUD_SetController(6);
    HUD_SetController(-1);
    EXPECT_EQ(HUD_GetController(), 2);
}

// ---- the bitmap groups and the tracking arrow ----

Batter_tPitchHistory Pitch(float x, float z, Batter_tPitchHistoryType eType)
{
    return {{x, z}, eType};
}

TEST(HudBitMaps, HotZoneDotsArePushedOutDraggedInMirroredAndColoured)
{
    constexpr RwRGBA kRed = {200, 0, 0, 255}, kGreen = {0, 200, 0, 255};
    const auto ball = BATTER_PITCHHISTORY_BALL;
    const auto called = BATTER_PITCHHISTORY_CALLED_STRIKE;
    struct Case
    {
        const char* sWhat;
        Batter_tPitchHistory pitch;
        bool bMirror;
        float fX, fY;  // pixels from the anchor
        RwRGBA colour;
    } aCases[] = {
        {"a ball inside the margin goes out to it", Pitch(0.65f, 0.0f, ball), false, 39.0f, 0.0f,
         kGreen},
        {"the same seen from the pitcher", Pitch(0.65f, 0.0f, ball), true, -39.0f, 0.0f, kGreen},
        {"a strike there stays", Pitch(0.65f, 0.0f, called), false, 19.5f, 0.0f, kRed},
        {"a ball nearer the top goes up", Pitch(0.2f, 1.2f, ball), false, 6.5f, -56.55f, kGreen},
        {"a low ball on the edge goes down", Pitch(-0.3f, -1.25f, ball), false, -9.36f, 56.55f,
         kGreen},
        {"a ball dead centre goes above", Pitch(0.0f, 0.0f, ball), false, 0.0f, -56.55f, kGreen},
        {"a ball outside the margin stays", Pitch(1.35f, 0.5f, ball), false, 40.5f, -21.75f,
         kGreen},
        {"a high pitch is dragged in", Pitch(0.0f, 3.0f, ball), false, 0.0f, -68.70f, kGreen},
        {"a low one too", Pitch(0.5f, -2.0f, called), false, 15.0f, 62.0f, kRed},
    };
    for (const Case& c : aCases)
    {
        Hud_tBitMapDot dot = {};
        ASSERT_EQ(Hud_PlaceHotZoneDots(&c.pitch, 1, c.bMirror, &dot), 1) << c.sWhat;
        EXPECT_NEAR(dot.vCentre.fX, c.fX, 0.02f) << c.sWhat;
        EXPECT_NEAR(dot.vCentre.fY, c.fY, 0.02f) << c.sWhat;
        EXPECT_EQ(dot.iImage, 0) << c.sWhat;
        EXPECT_EQ(dot.colour.red, c.colour.red) << c.sWhat;
        EXPECT_EQ(dot.colour.green, c.colour.green) << c.sWhat;
    }
}

TEST(HudBitMaps, PitchesPastTheNinthShareTheLastImageAndTheCountIsBounded)
{
    Batter_tPitchHistory aHistory[12];
    for (int i = 0; i < 12; ++i)
        aHistory[i] = Pitch(0.1f * float(i) - 0.5f, 0.0f, BATTER_PITCHHISTORY_SWINGING_STRIKE);
    Hud_tBitMapDot aDots[HUD_MAX_GROUP_DOTS] = {};
    ASSERT_EQ(Hud_PlaceHotZoneDots(aHistory, 12, false, aDots), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(aDots[i].iImage, i < 9 ? i : HUD_BITMAP_LASTPITCH) << "pitch " << i + 1;
    EXPECT_EQ(_aBitMapDef[HUD_BITMAP_LASTPITCH].vISize.x, 17);
    EXPECT_EQ(_aBitMapDef[HUD_BITMAP_LASTPITCH].vISize.y, 13);
    EXPECT_EQ(Hud_PlaceHotZoneDots(aHistory, -3, false, aDots), 0);
    EXPECT_EQ(Hud_PlaceHotZoneDots(nullptr, 5, false, aDots), 0);

    // The game hands the batter's own history, which holds an at-bat's first nine pitches: a
    // longer count is not read past it.
    Hud_Show_HotZone(12, aHistory);
    EXPECT_EQ(Hud_GetHotZonePitches(), 9);
    Hud_Show_HotZone(-1, aHistory);
    EXPECT_EQ(Hud_GetHotZonePitches(), 0);
    EXPECT_EQ(Hud_GetHotZoneHistory(), nullptr);
}

// Players on the field for the racer and the alignment: every role's character in a state.
class HudFieldTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        std::copy(std::begin(Player_applayer), std::end(Player_applayer), aSaved);
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            aPlayer[i] = {};
            aPlayer[i].pcharacter = &aChar[i];
            aPlayer[i].iRole = Player_enumRole(i);
            aChar[i].iState = CHAR_STATE_NULL;
            Player_applayer[i] = nullptr;
        }
    }
    void TearDown() override
    {
        std::copy(std::begin(aSaved), std::end(aSaved), Player_applayer);
        HudTest::TearDown();
    }
    void Put(int iRole, float x, float y, Char_enumState eState)
    {
        aChar[iRole].vectorPosition = {x, y, 0.0f};
        aChar[iRole].iState = eState;
        Player_applayer[iRole] = &aPlayer[iRole];
    }

    Player_tPlayer aPlayer[PLAYER_ROLES];
    Char_tCharacter aChar[PLAYER_ROLES];
    Player_tPlayer* aSaved[PLAYER_ROLES];
};

TEST_F(HudFieldTest, RacersAndFieldersStandOnTheirPanelsFieldTurnedSecondBaseUp)
{
    // First base lies along x: turned an eighth of a turn it is up and to the right.
    Put(PLAYER_ROLE_RUNNERONFIRST, 89.375f, 0.625f, CHAR_STATE_SET);
    Put(PLAYER_ROLE_RUNNERONSECOND, 89.375f, 89.375f, CHAR_STATE_TODUGOUT);
    Put(PLAYER_ROLE_RUNNERONTHIRD, 0.625f, 89.375f, CHAR_STATE_FROMDUGOUT);
    Put(PLAYER_ROLE_BATTER, 0.0f, 0.0f, CHAR_STATE_SET);
    Hud_tBitMapDot aDots[HUD_MAX_GROUP_DOTS] = {};
    // Before the ball is hit the batter is no runner; the runners leaving the field are gone.
    Game_game.iState = GAME_STATE_SET;
    ASSERT_EQ(Hud_PlaceRacerDots(aDots), 1);
    EXPECT_NEAR(aDots[0].vCentre.fX, 1.0f + 0.56f * 62.7550f, 0.01f);
    EXPECT_NEAR(aDots[0].vCentre.fY, 2.0f - 0.56f * 63.6389f, 0.01f);
    EXPECT_EQ(aDots[0].iImage, HUD_BITMAP_DOT);
    EXPECT_EQ(aDots[0].colour.blue, 255);
    // A ball in the air makes the batter a runner, drawn at home plate less the offset.
    Game_game.iState = GAME_STATE_HITINAIR;
    ASSERT_EQ(Hud_PlaceRacerDots(aDots), 2);
    EXPECT_NEAR(aDots[0].vCentre.fX, 1.0f, 1e-4f);
    EXPECT_NEAR(aDots[0].vCentre.fY, 2.0f, 1e-4f);
    Game_game.iState = GAME_STATE_SIGNALS;

    // The seven fielders from first base on; a role without a character on the field is left.
    Put(PLAYER_ROLE_PITCHER, 0.0f, 60.5f, CHAR_STATE_SET);
    Put(PLAYER_ROLE_FIRSTBASE, 80.0f, 20.0f, CHAR_STATE_SET);
    Put(PLAYER_ROLE_SECONDBASE, 110.0f, 40.0f, CHAR_STATE_SET);
    Put(PLAYER_ROLE_CENTERFIELD, 212.0f, 212.0f, CHAR_STATE_SET);
    Put(PLAYER_ROLE_LEFTFIELD, 60.0f, 250.0f, CHAR_STATE_NULL);
    ASSERT_EQ(Hud_PlaceAlignmentDots(aDots), 3);
    EXPECT_NEAR(aDots[0].vCentre.fX, 0.27f * 42.4264f, 0.01f);
    EXPECT_NEAR(aDots[0].vCentre.fY, -0.27f * 70.7107f, 0.01f);
    EXPECT_NEAR(aDots[2].vCentre.fX, 0.0f, 0.01f);
    EXPECT_NEAR(aDots[2].vCentre.fY, -0.27f * 299.8133f, 0.01f);
}

TEST_F(HudFieldTest, AGroupIsDrawnOnlyOnceItsLoopHasSettledAndNeedsTheBlitTexture)
{
    Batter_tPitchHistory aHistory[3] = {Pitch(0.2f, 0.3f, BATTER_PITCHHISTORY_CALLED_STRIKE),
                                        Pitch(1.2f, 0.0f, BATTER_PITCHHISTORY_BALL),
                                        Pitch(-0.4f, -0.6f, BATTER_PITCHHISTORY_SWINGING_STRIKE)};
    CFlashPlaceObject place = {};
    Matrix3x3_Build_Identity(&place.m_matMatrix);
    Matrix3x3_TransXY(&place.m_matMatrix, 518.0f, 390.0f);
    DMV_SpriteInfo sprite = {0, 0, 0, 0, DMV_kSpriteSignature, nullptr, &place};
    auto askAnchor = [&]
    {
        static int aBuffer[DMV_kWorkBufferBytes / 4];
        DMV_PutBufferPointer(aBuffer, 0, &sprite);
        DMV_CallBackInfo info = {
            dmvsym_spriteInfoRequest, dmvsym_hz_1, dmvsym_HUD_MenuR, 0.0f, 0, aBuffer, 0};
        Hud_CBH(&info);
    };
    DMV_FilmLoopInfo clip = {};
    const int& bDraw = _hudDisplayInfo.hotZoneBitMapControl.bDraw;

    // The game shows the pitches every frame; the loop comes in over its first requests.
    Hud_Show_HotZone(3, aHistory);
    FilmLoop_Process(HUD_FL_HOTZONE, &clip);
    askAnchor();
    EXPECT_EQ(bDraw, 1);
    _UpdateHUDBitMaps();
    EXPECT_EQ(bDraw, 0) << "drawn while the panel moves";
    for (int i = 0; i < 2; ++i)
    {
        Hud_Show_HotZone(3, aHistory);
        FilmLoop_Process(HUD_FL_HOTZONE, &clip);
    }
    askAnchor();
    _UpdateHUDBitMaps();
    ASSERT_EQ(bDraw, 1) << "the settled panel's dots";
    EXPECT_FLOAT_EQ(_hudDisplayInfo.hotZoneBitMapControl.matrix.aaf[2][0], 518.0f);

    // Without the movie's blit texture nothing is drawn, and one line says so.
    RwTexture* pSaved = DMV_pBlitTexture;
    DMV_pBlitTexture = nullptr;
    testing::internal::CaptureStdout();
    Hud_DrawBitMaps();
    Hud_DrawBitMaps();
    const std::string sOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Hud_BitMapsDrawn(HUD_BMG_HOTZONE), 0);
    EXPECT_NE(sOut.find("blit texture"), std::string::npos) << sOut;
    EXPECT_EQ(sOut.find("blit texture"), sOut.rfind("blit texture")) << sOut;

    RwTexture* pBlit = RwTextureCreate(nullptr);
    DMV_pBlitTexture = pBlit;
    EList_Init();
    Hud_DrawBitMaps();
    EXPECT_EQ(Hud_BitMapsDrawn(HUD_BMG_HOTZONE), 3);
    EXPECT_EQ(Hud_BitMapsDrawn(HUD_BMG_RACER), 0);

    // Once the game stops showing the pitches the loop leaves and the dots go with it.
    FilmLoop_Process(HUD_FL_HOTZONE, &clip);
    askAnchor();
    _UpdateHUDBitMaps();
    EXPECT_EQ(bDraw, 0);
    DMV_pBlitTexture = pSaved;
    RwTextureDestroy(pBlit);
}

TEST(HudBitMaps, AnImageIsAQuadOfItsPixelSizeCutFromTheBlitTexture)
{
    RwTexture* pSaved = DMV_pBlitTexture;
    DMV_pBlitTexture = reinterpret_cast<RwTexture*>(0x1000);
    EList_Init();
    CMesh mesh = {};
    mesh.Init();
    const RwRGBA red = {200, 0, 0, 255};
    ASSERT_TRUE(_SetBitMapDrawParms(&mesh, 4, {10.4f, -3.0f}, red));
    EXPECT_FALSE(_SetBitMapDrawParms(&mesh, HUD_BITMAPS, {0.0f, 0.0f}, red));
    EXPECT_FALSE(_SetBitMapDrawParms(&mesh, -1, {0.0f, 0.0f}, red));
    // Four corners: the 17-pixel cell of image 4 (the grid's centre) round (10, -3), rounded.
    const CVertex* v = _vertTable.pVerticies + 1;
    const int aX[4] = {2, 19, 19, 2}, aY[4] = {-11, -11, 6, 6};
    const float aU[4] = {0.265625f, 0.53125f, 0.53125f, 0.265625f};
    const float aV[4] = {0.265625f, 0.265625f, 0.53125f, 0.53125f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(v[i].pos.x, aX[i] * 32) << "corner " << i;
        EXPECT_EQ(v[i].pos.y, aY[i] * 32) << "corner " << i;
        EXPECT_NEAR(v[i].uv.x / 32768.0f, aU[i], 1e-4f) << "corner " << i;
        EXPECT_NEAR(v[i].uv.y / 32768.0f, aV[i], 1e-4f) << "corner " << i;
        EXPECT_EQ(v[i].color.red, 200);
    }
    DMV_pBlitTexture = nullptr;
    EXPECT_FALSE(_SetBitMapDrawParms(&mesh, 4, {0.0f, 0.0f}, red));
    mesh.DeInit();
    DMV_pBlitTexture = pSaved;
}

TEST(HudBitMaps, TheArrowStaysInItsBoxOnTheCircleTowardAnOffScreenPoint)
{
    struct Case
    {
        float x, y;
        bool bShown;
        float fX, fY, fDegrees;
    } aCases[] = {
        {320.0f, 240.0f, false, 0, 0, 0},         {0.0f, 0.0f, false, 0, 0, 0},
        {640.0f, 480.0f, false, 0, 0, 0},         {1000.0f, 240.0f, true, 290, 0, 0},
        {320.0f, -500.0f, true, 0, -200, -90},    {-200.0f, 900.0f, true, -217, 200, 128.2338f},
        {700.0f, 300.0f, true, 290, 55, 8.9726f},
    };
    for (const Case& c : aCases)
    {
        Vector2_structVector v = {};
        float fDeg = 0.0f;
        ASSERT_EQ(Hud_ArrowPlacement(c.x, c.y, &v, &fDeg), c.bShown) << c.x << "," << c.y;
        if (!c.bShown)
            continue;
        EXPECT_EQ(v.fX, c.fX) << c.x << "," << c.y;
        EXPECT_EQ(v.fY, c.fY) << c.x << "," << c.y;
        EXPECT_NEAR(fDeg, c.fDegrees, 1e-3f) << c.x << "," << c.y;
    }
    EXPECT_FALSE(Hud_ArrowPlacement(std::nanf(""), 10.0f, nullptr, nullptr));
}

TEST_F(HudFieldTest, TheArrowFadesInTowardALostFielderAndOutOnceHeIsBack)
{
    // The game camera 100 feet behind home plate looking up the y axis, 90 degrees wide; its
    // matrices from a heap of the test's own.
    std::vector<uint8_t> memory(1 << 16, 0);
    Mem_tHeap heap{};
    Mem_tHeap* pPreviousHeap = Mem_pActiveHeap;
    Mem_InitAHeap(&heap, "test", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16, 0);
    Mem_SetActiveHeap(&heap);
    const Vector3_tVector from = {0.0f, -100.0f, 0.0f}, at = {0.0f, 0.0f, 0.0f};
    Camera_tCamera cam{};
    Cam_Init(&cam, &from, &at, 0.0f, 1.5707964f);
    _View_tView view{};
    View_Init(&view, 1.0f);
    const Ren_tRender savedRender = Game_game.renderGame;
    Ren_Init(&Game_game.renderGame, &cam, &view);
    const GameCam_eState savedCam = _gamecam.eState;
    _gamecam.eState = GAMECAM_STATE_HIT;
    Game_game.iState = GAME_STATE_HITINAIR;
    aOptions[1].eUserType = BTN_USERTYPE_HUMAN;
    Put(PLAYER_ROLE_CENTERFIELD, 120.0f, 0.0f, CHAR_STATE_SET);  // 384 pixels right: off screen
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;

    CFlashPlaceObject place = {};
    Matrix3x3_Build_Identity(&place.m_matMatrix);
    Matrix3x3_TransXY(&place.m_matMatrix, 320.0f, 240.0f);
    place.m_cxColorTransform.multiplier[3] = 1.0f;
    DMV_SpriteInfo sprite = {0, 0, 0, 0, DMV_kSpriteSignature, nullptr, &place};
    auto ask = [&]() -> void*
    {
        static int aBuffer[DMV_kWorkBufferBytes / 4];
        DMV_PutBufferPointer(aBuffer, 0, &sprite);
        DMV_CallBackInfo info = {dmvsym_spriteInfoRequest,
                                 dmvsym_Player_Arrow_Pict,
                                 dmvsym_HUD_MenuR,
                                 0.0f,
                                 0,
                                 aBuffer,
                                 0};
        Matrix3x3_Build_Identity(&place.m_matMatrix);
        sprite.imageInx = 0;
        return Hud_CBH(&info);
    };

    ASSERT_EQ(ask(), &sprite);
    EXPECT_EQ(sprite.imageInx, 1);
    EXPECT_FLOAT_EQ(place.m_matMatrix.aaf[2][0], 610.0f);
    EXPECT_FLOAT_EQ(place.m_matMatrix.aaf[2][1], 240.0f);
    EXPECT_FLOAT_EQ(place.m_cxColorTransform.multiplier[3], 0.0f) << "fades in from nothing";
    Hud_RunPlateTimers(0.2f);
    ASSERT_EQ(ask(), &sprite);
    EXPECT_NEAR(place.m_cxColorTransform.multiplier[3], 0.5f, 0.01f);

    // Back in view: the arrow stays where it was and fades over the row's last 0.4 s.
    aChar[PLAYER_ROLE_CENTERFIELD].vectorPosition = {20.0f, 0.0f, 0.0f};
    Hud_RunPlateTimers(0.2f);
    ASSERT_EQ(ask(), &sprite);
    EXPECT_FLOAT_EQ(place.m_matMatrix.aaf[2][0], 610.0f);
    EXPECT_NEAR(place.m_cxColorTransform.multiplier[3], 0.75f, 0.01f);
    Hud_RunPlateTimers(0.4f);
    EXPECT_EQ(ask(), nullptr);

    // No arrow for the computer's fielders, a role outside the fielders', or another camera.
    aChar[PLAYER_ROLE_CENTERFIELD].vectorPosition = {120.0f, 0.0f, 0.0f};
    struct Case
    {
        const char* sWhat;
        int iRole;
        uint8_t eUser;
        GameCam_eState eCam;
    } aCases[] = {
        {"the computer fields", PLAYER_ROLE_CENTERFIELD, BTN_USERTYPE_COMPUTER, GAMECAM_STATE_HIT},
        {"a runner's role", PLAYER_ROLE_RUNNERONFIRST, BTN_USERTYPE_HUMAN, GAMECAM_STATE_HIT},
        {"no fielder", PLAYER_ROLE_NULL, BTN_USERTYPE_HUMAN, GAMECAM_STATE_HIT},
        {"the pitch camera", PLAYER_ROLE_CENTERFIELD, BTN_USERTYPE_HUMAN, GAMECAM_STATE_PITCH},
    };
    Put(PLAYER_ROLE_RUNNERONFIRST, 120.0f, 0.0f, CHAR_STATE_SET);
    for (const Case& c : aCases)
    {
        Fielder_fielders.iSelectedFielderRole = int8_t(c.iRole);
        aOptions[1].eUserType = c.eUser;
        _gamecam.eState = c.eCam;
        EXPECT_EQ(ask(), nullptr) << c.sWhat;
    }
    _gamecam.eState = savedCam;
    Game_game.renderGame = savedRender;
    Mem_SetActiveHeap(pPreviousHeap);
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
}

}  // namespace
