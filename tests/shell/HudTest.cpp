// The in-game display: plate timers under a banner, the scoreboard's transitions, the playing
// screen that follows the batter, the quick-key menus, a pulled controller and the demonstration
// game's clock, driven through the in-game movie's handler.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/fielding/Fielder.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/movie/DMV.h"
#include "src/movie/FilmLoop.h"
#include "src/render/GameCam.h"
#include "src/shell/Hud.h"
#include "src/shell/HudState.h"
#include "src/shell/ShellGame.h"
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

}  // namespace
