// The pause mode: which pause menu a pausing pad gets, the menus' buttons, the way back to the
// game, the quit questions and the controller-removed dialog, driven through the in-game movie's
// handler on the headless screen driver.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Team.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Dialog.h"
#include "src/movie/FilmLoop.h"
#include "src/shell/Hud.h"
#include "src/shell/HudState.h"
#include "src/render/GameCam.h"
#include "src/shell/Bullpen.h"
#include "src/shell/Pause.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/stats/StatsFixture.h"

namespace
{

// Port 0 plays the visitors, the computer the home side; the visitors bat.
class PauseTest : public StatsTest
{
protected:
    // The base fixture is set up first, then the globals the pause code reads are saved and
    // replaced. The handler and the opening screen come last, because going to a screen runs the
    // handler at once and it must find the teams, options and HUD state in place.
    void SetUp() override
    {
        StatsTest::SetUp();
        // These are copies by value, so they must be taken before the lines below write to the
        // same structures. TearDown puts them back whole, which lets a test change any option
        // freely.
        savedShell = Preg_ShellGameSettings;
        savedGame = Preg_GameSettings;
        Preg_GameSettings.iHomeUserSettings = 1;
        Preg_GameSettings.ausersettings[0].XXX_iControl = 0;
        Preg_GameSettings.ausersettings[1].XXX_iControl = 5;
        Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
        Preg_ShellGameSettings.iAwayCntlrPort = 0;
        Preg_ShellGameSettings.iHomeCntlrPort = 5;
        Hud_Init(0, nullptr);
        for (int i = 0; i < 2; ++i)
        {
            aTeam[i] = {};
            aOptions[i] = {};
            aSettings[i] = {};
            // Each team points into the fixture's own arrays, so a test that writes aOptions or
            // aSettings changes what the pause code sees through the Team_pteam pointers.
            aTeam[i].poptions = &aOptions[i];
            aTeam[i].psettings = &aSettings[i];
        }
        aOptions[0].iControl = 0;
        aOptions[1].iControl = 5;
        // Control mode 1 marks the computer's side. The visitors keep the 0 from the clearing
        // loop, which means a human, and tests swap these two values to change who plays a side.
        aSettings[1].XXX_iControlMode = 1;
        savedTeams[0] = Team_pteamAway;
        savedTeams[1] = Team_pteamHome;
        savedTeams[2] = Team_pteamOffense;
        savedTeams[3] = Team_pteamDefense;
        // Index 0 is the visitors and the offense, index 1 the home side and the defense,
        // throughout the tests. The at-bat and in-field sides set below have to agree with these
        // pointers.
        Team_pteamAway = Team_pteamOffense = &aTeam[0];
        Team_pteamHome = Team_pteamDefense = &aTeam[1];
        _hudDisplayInfo.iTeamAtBat = GEvt_VisitTeam;
        _hudDisplayInfo.iTeamInField = GEvt_HomeTeam;
        Game_game.bPaused = 0;
        Game_game.iState = GAME_STATE_SIGNALS;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Game_game.psettings = nullptr;
        // Game mode with no screen is the resting state, when nothing is paused on.
        // ExpectBackInTheGame looks for the same pair after each way out of a pause.
        _iModeToReturnTo = APPDIR_MODE_GAME;
        _iScreenToReturnTo = dmvsym_Null;
        AppDir_emodeDirtyPause = APPDIR_MODE_NULL;
        DMV_DriverSetHandler(Hud_CBH);
        DMV_DriverGoTo(dmvsym_HUD_Menu);
    }

    // Undoes SetUp and whatever a test left behind, such as the open reconnect dialog. The team
    // pointers must go back before the fixture is destroyed, since they point at its members. The
    // base fixture is torn down last, in the reverse of the set-up order.
    void TearDown() override
    {
        dialog_RudelyKill();
        DMV_DriverSetHandler(nullptr);
        Team_pteamAway = savedTeams[0];
        Team_pteamHome = savedTeams[1];
        Team_pteamOffense = savedTeams[2];
        Team_pteamDefense = savedTeams[3];
        Preg_ShellGameSettings = savedShell;
        Preg_GameSettings = savedGame;
        Game_game.bPaused = 0;
        Game_game.iState = GAME_STATE_NULL;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        AppDir_emodeDirtyPause = APPDIR_MODE_NULL;
        _iModeToReturnTo = APPDIR_MODE_GAME;
        _iScreenToReturnTo = dmvsym_Null;
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        FilmLoop_Init({nullptr}, nullptr, nullptr);
        StatsTest::TearDown();
    }

    // Back in the game: not paused, the game mode asked for, the neutral HUD screen.
    static void ExpectBackInTheGame()
    {
        DMV_DriverFrame();  // the movie takes a change asked for out of its messages at a frame
        EXPECT_EQ(Game_game.bPaused, 0);
        EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_GAME);
        EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_HUD_Menu);
        EXPECT_EQ(_iScreenToReturnTo, dmvsym_Null);
        EXPECT_EQ(_iModeToReturnTo, APPDIR_MODE_GAME);
    }

    // The order is the same in all three arrays: visitors, then home.
    Team_tTeam aTeam[2];
    Game_tUserOptions aOptions[2];
    Game_tUserSettings aSettings[2];
    // Held in the order away, home, offense, defense; SetUp and TearDown both rely on these
    // positions.
    Team_tTeam* savedTeams[4] = {};
    Preg_tShellGameSettings savedShell;
    Game_tSettings savedGame;
};

// The full menu needs both a state between plays and a human side; failing either gives the
// limited one. The game type then only picks between the ordinary and the KSC version of that
// menu.
TEST_F(PauseTest, ThePauseMenuFollowsTheStateTheSideAndTheGameType)
{
    struct Case
    {
        int iState;
        GEvt_tSide iSide;
        int nGameType;
        dmvSymbolType menu;
    };
    const Case aCases[] = {
        {GAME_STATE_STARTNEWPLAY, GEvt_VisitTeam, Preg_Exhibition_GameType, dmvsym_Pause2_Menu},
        {GAME_STATE_SIGNALS, GEvt_VisitTeam, Preg_Exhibition_GameType, dmvsym_Pause2_Menu},
        {GAME_STATE_SET, GEvt_VisitTeam, Preg_KSC_GameType, dmvsym_KSC_Pause2_Menu},
        // Mid-play: the limited menu.
        {GAME_STATE_PITCH, GEvt_VisitTeam, Preg_Exhibition_GameType, dmvsym_Pause3_Menu},
        {GAME_STATE_PITCH, GEvt_VisitTeam, Preg_KSC_GameType, dmvsym_KSC_Pause3_Menu},
        // The computer's side never gets the full menu.
        {GAME_STATE_SIGNALS, GEvt_HomeTeam, Preg_Exhibition_GameType, dmvsym_Pause3_Menu},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "state " << c.iState << " side " << c.iSide);
        // HUD_GetPauseScreen takes no arguments and reads these globals, so every row sets all
        // three and nothing carries over from the row before. In the last row the state would
        // allow the full menu, but side 1 has control mode 1, so the answer is Pause3.
        Game_game.iState = uint8_t(c.iState);
        Preg_ShellGameSettings.nGameType = c.nGameType;
        _hudDisplayInfo.iControlOwnerSide = c.iSide;
        EXPECT_EQ(HUD_GetPauseScreen(), c.menu);
    }
}

TEST_F(PauseTest, StartMidPlayGivesTheLimitedMenuAndResumingRestartsThePlay)
{
    Game_game.iState = GAME_STATE_PITCH;
    // The mid-play half sets this along with the pitch state, and the second half clears it.
    // Resuming asks for a new play in the first case and for nothing in the second.
    AppDir_emodeDirtyPause = APPDIR_MODE_PAUSE;
    // The argument is the port of the pausing pad. Port 0 becomes the owner, and since the
    // visitors are on that port their side gets control of the menu.
    Hud_Start_Pause(0);
    DMV_DriverFrame();
    EXPECT_EQ(_hudDisplayInfo.iOwner, 0);
    EXPECT_EQ(_hudDisplayInfo.iControlOwnerSide, GEvt_VisitTeam);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Pause3_Menu);
    EXPECT_EQ(_iScreenToReturnTo, dmvsym_HUD_Menu);
    EXPECT_EQ(Game_game.bPaused, 1);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_PAUSE);
    // The driver reports 1 for port 0, so this number is not the port itself and must not be
    // compared with iOwner directly.
    EXPECT_EQ(DMV_DriverControlOwner(), 1);

    DMV_DriverButton(dmvsym_advanceButton, dmvsym_Pause_ResumeBtn);
    ExpectBackInTheGame();
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_STARTNEWPLAY);

    // Between pitches nothing was interrupted: resuming leaves the state alone.
    Game_game.iState = GAME_STATE_SIGNALS;
    // The first half left a request for a new play here. Without clearing it, the last check could
    // not tell an old request from a new one.
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    AppDir_emodeDirtyPause = APPDIR_MODE_NULL;
    Hud_Start_Pause(0);
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Pause2_Menu);
    DMV_DriverButton(dmvsym_BackButton, 0);
    DMV_DriverGoTo(dmvsym_HUD_Menu);  // the movie leaves the menu; its end returns to the game
    ExpectBackInTheGame();
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
}

TEST_F(PauseTest, SubstitutionsAreForTheHumanSideAndFollowItsPlace)
{
    // The computer's side on a full menu: refused, the menu stays.
    _hudDisplayInfo.iControlOwnerSide = GEvt_HomeTeam;
    // The menu is opened directly, without Hud_Start_Pause, so the controlling side had to be set
    // by hand above.
    DMV_DriverGoTo(dmvsym_Pause2_Menu);
    DMV_DriverButton(dmvsym_advanceButton, dmvsym_Pause_Subs_Btn);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Pause2_Menu);
    // A human side in the field gets the fielding changes.
    aSettings[1].XXX_iControlMode = 0;
    // The same press as before, with only the control mode changed, now gets through. The home
    // side is in the field, so it lands on Substitutions3.
    DMV_DriverButton(dmvsym_advanceButton, dmvsym_Pause_Subs_Btn);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Substitutions3_Menu);
    // The resume button of the substitution menus goes back to play.
    Game_game.bPaused = 1;
    DMV_DriverButton(dmvsym_advanceButton, dmvsym_Pause_ResumeBtn);
    ExpectBackInTheGame();
}

TEST_F(PauseTest, LeavingAQuickKeyMenuLandsOnTheHudInTheGameMode)
{
    // Each of these screens is dropped on the way out: the player lands on the plain HUD even
    // though the pause mode was the one to return to.
    for (const dmvSymbolType screen :
         {dmvsym_QuickKey_Menu, dmvsym_QuickKey2_Menu, dmvsym_PitcherStatus_Menu,
          dmvsym_Lineups_Menu, dmvsym_Replay_Menu, dmvsym_Null})
    {
        SCOPED_TRACE(DMV_SymbolName(screen));
        _iScreenToReturnTo = screen;
        _iModeToReturnTo = APPDIR_MODE_PAUSE;
        // A null screen means no menu was paused on, so it is paired with the game mode, just as
        // SetUp leaves it.
        if (screen == dmvsym_Null)
            _iModeToReturnTo = APPDIR_MODE_GAME;
        Game_game.bPaused = 1;
        // Starting from a pause menu makes the arrival on the HUD a real change of screen;
        // otherwise the HUD left by the previous round would satisfy the check.
        DMV_DriverGoTo(dmvsym_Pause2_Menu);
        HUD_Pause_ReturnToGame();
        ExpectBackInTheGame();
    }
    // Any other screen paused on is returned to, still paused.
    _iScreenToReturnTo = dmvsym_Substitutions3_Menu;
    _iModeToReturnTo = APPDIR_MODE_PAUSE;
    HUD_Pause_ReturnToGame();
    DMV_DriverFrame();
    // The loop ended with bPaused at 0, so a 1 here means that returning to a paused screen sets
    // the pause again.
    EXPECT_EQ(Game_game.bPaused, 1);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_PAUSE);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Substitutions3_Menu);
    // The return mode is used once and then falls back to the game mode, so the next way out does
    // not return to a pause by mistake.
    EXPECT_EQ(_iModeToReturnTo, APPDIR_MODE_GAME);
}

// The answers are 0 to stay, 1 to quit and 2 to save first. Each row presses the quit button,
// takes the callback the dialog was opened with and hands it the answer directly, so no pad input
// has to reach the dialog.
TEST_F(PauseTest, QuitAnswersEndTheGameOrGoToTheSaveFirst)
{
    SampleDialogs_Install();
    struct Case
    {
        int nGameType;
        dmvSymbolType menu;
        int iAnswer;
        bool bEnds;
        bool bSave;
    };
    const Case aCases[] = {
        {Preg_Exhibition_GameType, dmvsym_Pause2_Menu, 1, true, false},
        {Preg_Exhibition_GameType, dmvsym_Pause3_Menu, 2, false, true},
        {Preg_Exhibition_GameType, dmvsym_Pause2_Menu, 0, false, false},
        // Games that keep no save have no save answer.
        {Preg_KSC_GameType, dmvsym_KSC_Pause2_Menu, 2, false, false},
        {Preg_KSC_GameType, dmvsym_KSC_Pause3_Menu, 1, true, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << DMV_SymbolName(c.menu) << " answer " << c.iAnswer);
        Preg_ShellGameSettings.nGameType = c.nGameType;
        // Resets the requested mode, since a row that ended the game leaves GAMETOSHELL there and
        // the next row may expect the opposite.
        AppDir_appdir.RequestMode(APPDIR_MODE_PAUSE);
        DMV_DriverGoTo(c.menu);
        DMV_DriverButton(dmvsym_advanceButton, dmvsym_Pause_QuitBtn);
        EXPECT_EQ(dialog_getCurrentDialog(), c.nGameType == Preg_KSC_GameType
                                                 ? dmvsym_NoSave_Quitconfirm_Menu
                                                 : dmvsym_Quitconfirm_Menu);
        // The callback has to be fetched while the dialog is still open; the dialog is then killed
        // and the exit message sent by hand.
        const dialog_tCallback pf = dialog_GetCallback();
        ASSERT_NE(pf, nullptr);
        dialog_RudelyKill();
        pf(dmvsym_Null, dmvsym_dialog_choice, Dialog_kMessage_Exit, c.iAnswer, nullptr);
        DMV_DriverFrame();
        // Comparing two truth values tests both directions: a row that should not end the game
        // fails if the mode was asked for.
        EXPECT_EQ(AppDir_appdir.GetRequestedMode() == APPDIR_MODE_GAMETOSHELL, c.bEnds);
        EXPECT_EQ(_hudDisplayInfo.bQuitGame, c.bSave ? 1 : 0);
        EXPECT_EQ(DMV_DriverCurrentMenu() == dmvsym_InGame_Save_Menu, c.bSave);
        // The save answer leaves this at 1, and the following row expects 0.
        _hudDisplayInfo.bQuitGame = 0;
    }
}

TEST_F(PauseTest, TheReconnectDialogNamesThePortAndClosesWhenItIsBack)
{
    SampleDialogs_Install();
    const Con_tController saved = Con_acontroller[1];
    // Status 0 stands for a pad that is not attached. The whole controller record was copied
    // first, so the real state can be put back at the end.
    Con_acontroller[1].iStatus = 0;
    _hudDisplayInfo.iOwner = 0;
    // Ports count from 0 in the code but from 1 in the text, so port 1 is named as "controller
    // port 2" below. The pausing pad is port 0, a different one from the pad removed.
    HUD_SetRemovedController(1);
    HUD_StartRemovedDialog();
    EXPECT_EQ(_hudDisplayInfo.bDisplayingControllerRemoved, 1);
    const dialog_tCallback pf = dialog_GetCallback();
    ASSERT_NE(pf, nullptr);
    char aText[DIALOG_TEXT_MAX] = {};
    pf(dmvsym_InGame_ContRemoved_Dialog, dmvsym_dialog_vmu, Dialog_kMessage_NeedText, 0, aText);
    EXPECT_STREQ(aText,
                 "Please reconnect the analog controller (DUALSHOCK>2) to controller port 2.");
    // The frame message is where the dialog could close itself; with the pad still missing it has
    // to stay open.
    pf(dmvsym_InGame_ContRemoved_Dialog, dmvsym_dialog_vmu, Dialog_kMessage_StartOfFrame, 0,
       nullptr);
    EXPECT_EQ(dialog_IsDialogClosed(), 0);
    Con_acontroller[1] = saved;
    Con_acontroller[1].iStatus = CON_STATUS_ATTACHED;
    ASSERT_NE(Btn_ControllerAttached(1), 0);
    // Whatever happens to the dialog, its end gives the menus back to the pausing pad.
    pf(dmvsym_InGame_ContRemoved_Dialog, dmvsym_dialog_vmu, Dialog_kMessage_Exit, 0, nullptr);
    EXPECT_EQ(_hudDisplayInfo.bDisplayingControllerRemoved, 0);
    EXPECT_EQ(DMV_DriverControlOwner(), 1);
    Con_acontroller[1] = saved;
}

TEST_F(PauseTest, SwitchingSidesOnTeamOptionsKeepsErrorsAndFatigueEqual)
{
    // The two sides differ in all three fields, so each value read later shows which side it came
    // from.
    aOptions[0].eErrors = 1;
    aOptions[0].boolPitcherFatigue = 0;
    aOptions[0].ePitchSpeed = 3;
    aOptions[1].eErrors = 3;
    aOptions[1].boolPitcherFatigue = 1;
    aOptions[1].ePitchSpeed = 0;
    _hudDisplayInfo.iControlOwnerSide = GEvt_VisitTeam;
    DMV_DriverGoTo(dmvsym_TeamSetup_Menu);
    EXPECT_EQ(ERRORSRule.iChoiceValue, 1);
    EXPECT_EQ(PITCH_SPEEDRule.iChoiceValue, 3);
    ERRORSRule.iChoiceValue = 2;
    // The X button stores the shown side's choices, then loads the other side's. Errors and
    // fatigue are written to both sides on the way, while pitch speed stays with its own side.
    DMV_DriverButton(dmvsym_XButton, 0);
    EXPECT_EQ(_hudDisplayInfo.iOptionsChangeSide, GEvt_HomeTeam);
    // The home side's own pitch speed, the shared errors and fatigue of the side just left.
    EXPECT_EQ(PITCH_SPEEDRule.iChoiceValue, 0);
    // The edited 2 replaces the home side's own 3, and fatigue is the visitors' 0 rather than the
    // home side's 1.
    EXPECT_EQ(ERRORSRule.iChoiceValue, 2);
    EXPECT_EQ(PITCHER_FATIGUERule.iChoiceValue, 0);
    // Now the change is made from the home side, to show that sharing works in both directions.
    PITCHER_FATIGUERule.iChoiceValue = 1;
    PITCH_SPEEDRule.iChoiceValue = 2;
    DMV_DriverButton(dmvsym_XButton, 0);
    EXPECT_EQ(_hudDisplayInfo.iOptionsChangeSide, GEvt_VisitTeam);
    for (const Game_tUserOptions& o : aOptions)
    {
        EXPECT_EQ(o.eErrors, 2);
        EXPECT_EQ(o.boolPitcherFatigue, 1);
    }
    // The home side's new speed of 2 did not spread: the visitors still have the 3 they started
    // with.
    EXPECT_EQ(aOptions[0].ePitchSpeed, 3);
    EXPECT_EQ(aOptions[1].ePitchSpeed, 2);
    // Advance keeps the screen and goes back to play once the screen has left.
    Game_game.bPaused = 1;
    DMV_DriverButton(dmvsym_advanceButton, 0);
    ExpectBackInTheGame();
}

TEST_F(PauseTest, PresentationVolumesShowInTenthsAndAreStoredBack)
{
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    // Volumes are shown as the nearest tenth: 0.75 is 7.5 tenths and shows as 8, while 0.04 is 0.4
    // tenths and shows as 0.
    o.fAnnouncerVol = 0.75f;
    o.fCrowdVol = 0.04f;
    o.iPresentation = 0;
    DMV_DriverGoTo(dmvsym_Presentation_Menu);
    EXPECT_EQ(RuleS_GetScreen(), HUD_OPTIONSRules);
    EXPECT_EQ(ANNOUNCER_VOLUMERule.iChoiceValue, 8);
    EXPECT_EQ(CROWD_VOLUMERule.iChoiceValue, 0);
    int bAnswered = 0;
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_Slider_1, &bAnswered), 8);
    // This slider has no volume row behind it, so the answer is -1 rather than a level.
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_Slider_7, &bAnswered), -1);
    // Leaving stores the rounded figures even though no row was moved, so 0.75 comes back as 0.8
    // and 0.04 as silence. The presentation changes from 0 to 2 as well.
    DMV_DriverButton(dmvsym_BackButton, 0);
    EXPECT_FLOAT_EQ(o.fAnnouncerVol, 0.8f);
    EXPECT_FLOAT_EQ(o.fCrowdVol, 0.0f);
    EXPECT_EQ(o.iPresentation, 2);
}

TEST_F(PauseTest, ThePitcherCameraRuleFollowsTheComputersSide)
{
    // The computer fields (home): with the rule on, the human batter watches from the mound.
    Preg_ShellGameSettings.GameOptions.boolAIPitcherCam = 1;
    HUD_ApplyPitcherCamRule();
    // The pitcher's view is stored in the options of the computer's side, index 1, and the human
    // side gets the low catcher's view.
    EXPECT_EQ(aOptions[1].ePitchCam, GAMECAM_PITCHCAM_PITCHER);
    EXPECT_EQ(aOptions[0].ePitchCam, GAMECAM_PITCHCAM_CATCHERLOW);
    // The computer at bat takes the view instead.
    aOptions[1].ePitchCam = GAMECAM_PITCHCAM_CATCHERHIGH;
    // Only the control modes are swapped. The visitors still bat, so the computer is now the
    // batting side.
    aSettings[0].XXX_iControlMode = 1;
    aSettings[1].XXX_iControlMode = 0;
    HUD_ApplyPitcherCamRule();
    EXPECT_EQ(aOptions[0].ePitchCam, GAMECAM_PITCHCAM_PITCHER);
    // The high catcher's view set by hand survives here and again after the rule is turned off, so
    // a view the side chose for itself is not overwritten.
    EXPECT_EQ(aOptions[1].ePitchCam, GAMECAM_PITCHCAM_CATCHERHIGH);
    // Turned off: the side on the pitcher's view goes back to the low catcher's; the presentation
    // screen shows that view as the low catcher's too.
    Preg_ShellGameSettings.GameOptions.boolAIPitcherCam = 0;
    HUD_ApplyPitcherCamRule();
    EXPECT_EQ(aOptions[0].ePitchCam, GAMECAM_PITCHCAM_CATCHERLOW);
    EXPECT_EQ(aOptions[1].ePitchCam, GAMECAM_PITCHCAM_CATCHERHIGH);
    aOptions[0].ePitchCam = GAMECAM_PITCHCAM_PITCHER;
    _hudDisplayInfo.iControlOwnerSide = GEvt_VisitTeam;
    DMV_DriverGoTo(dmvsym_Presentation_Menu);
    // The stored view is the pitcher's, but the list shows the low catcher's instead.
    EXPECT_EQ(USER_CAMERA_VIEWSRule.iChoiceValue, GAMECAM_PITCHCAM_CATCHERLOW);
}

TEST_F(PauseTest, LineupsSwitchSidesByTheTriggersAndAdvanceGoesBackToPlay)
{
    // Two different team numbers let the logo answer tell which side the screen is showing.
    Preg_ShellGameSettings.nAwayTeamInx = 3;
    Preg_ShellGameSettings.nHomeTeamInx = 7;
    Game_game.bPaused = 1;
    DMV_DriverGoTo(dmvsym_Lineups_Menu);
    int bAnswered = 0;
    EXPECT_EQ(_hudDisplayInfo.iLineupSide, GEvt_VisitTeam);
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_Team_Logo, &bAnswered), 3);
    DMV_DriverButton(dmvsym_rightTrigger, 0);
    EXPECT_EQ(_hudDisplayInfo.iLineupSide, GEvt_HomeTeam);
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_Team_Logo, &bAnswered), 7);
    DMV_DriverButton(dmvsym_leftTrigger, 0);
    EXPECT_EQ(_hudDisplayInfo.iLineupSide, GEvt_VisitTeam);
    // The action button must not leave the screen; only the advance button below does.
    DMV_DriverButton(dmvsym_actionButton, 0);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Lineups_Menu);
    DMV_DriverButton(dmvsym_advanceButton, 0);
    ExpectBackInTheGame();
    // The pitcher-status screen: empty bullpens answer empty names and cold bars.
    Bullpen_Init();
    Game_game.bPaused = 1;
    DMV_DriverGoTo(dmvsym_PitcherStatus_Menu);
    // With nobody warming up the field still holds its two line breaks, so an empty list is not an
    // empty string.
    EXPECT_STREQ(DMV_DriverStringRequest(dmvsym_BullpenBName_Field), "\n\n");
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_TeamB_Bar2, &bAnswered), 0);
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_HomeTeamLogo, &bAnswered), 7);
    DMV_DriverButton(dmvsym_advanceButton, 0);
    ExpectBackInTheGame();
}

}  // namespace
