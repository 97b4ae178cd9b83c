// The HUD module: its state record, set-up and per-frame work, plate timers, film-loop tables,
// scoreboard transitions and the accessors the game, the pause menus and the saves use.

#include "src/shell/Hud.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/kernel/Diag.h"
#include "platform/rw/RwCamera.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/util/Event.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/game/Wind.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/FilmLoop.h"
#include "src/shell/HudPlates.h"
#include "src/shell/HudState.h"
#include "src/shell/Pause.h"
#include "src/shell/PreGameSettings.h"
#include "src/shell/ShellGame.h"
#include "src/shell/ShellMovie.h"
#include "src/stats/GStats.h"

// Runs the in-game display: set-up, per-frame update, drawing, and the flags and pointers other
// modules read. Hud_Init with iteration 0 clears the shared record _hudDisplayInfo, the plate
// timers and the film loops, and later calls wait for the movie. Each frame, Hud_Work or Hud_Work2
// advances the movie and the loops, while Hud_ShellDrawHandler draws through the camera stored by
// Hud_InitModule. Panels are shown and hidden by sending a state to a film loop, where 0 means
// hidden. The accessors at the end mostly read or write single fields of the record.
Hud_tsModuleData Hud_ModuleData = {};
Hud_tDisplayInfo _hudDisplayInfo = {};
// Stored in one byte, so HUD_SetModeToReturnTo checks the range before it narrows a value into it.
uint8_t _iModeToReturnTo = APPDIR_MODE_GAME;
dmvSymbolType _iScreenToReturnTo = dmvsym_Null;
int _bHudHoldControllerCheck = 0;
int _iPowerHitting = 0;
int Hud_iShellDrawCalls = 0;

namespace
{
// Acts only together with _bLoadedFromFile. Hud_Init resets neither flag, so values set before the
// display is set up survive into the first frames of play.
int _bGotoChooseSides = 0;
int _bLoadedFromFile = 0;
// Loading frames spent waiting for the in-game movie; a movie that never plays (its file
// missing or refused) must not hold the load for ever.
int _iMovieWaits = 0;
// Counted in calls of Hud_Init, not in seconds: 1800 waiting calls pass, and the next one gives
// up. At 60 calls a second that is about half a minute.
constexpr int _kMovieWaitLimit = 1800;
}  // namespace

// ---- the module ----

int Hud_InitModule(RwCamera* pCamera2d)
{
    Hud_ModuleData.mainHUDCamera = pCamera2d;
    Mn_Initialize2D();
    return 1;
}

RwCamera* Hud_GetCamera2D()
{
    return Hud_ModuleData.mainHUDCamera;
}

// Returns 1 once the camera has been opened and closed, even when bDontDrawHud suppresses the
// drawing, and 0 when there is no camera or it can't begin.
int Hud_ShellDrawHandler(unsigned int, float, unsigned int)
{
    ++Hud_iShellDrawCalls;
    RwCamera* pCamera = Hud_ModuleData.mainHUDCamera;
    // A failed begin must return here, because RwCameraEndUpdate may only follow a successful
    // begin.
    if (pCamera == nullptr || RwCameraBeginUpdate(pCamera) == nullptr)
        return 0;
    if (!_hudDisplayInfo.bDontDrawHud)
    {
        DMV_DrawHandler(nullptr);
        // The bitmaps belong to these three screens alone and are drawn after the movie.
        const dmvSymbolType screen = DMV_GetCurrentMenu();
        if (screen == dmvsym_HUD_MenuL || screen == dmvsym_HUD_MenuR ||
            screen == dmvsym_HUD_PitchCam)
        {
            _UpdateHUDBitMaps();
            Hud_DrawBitMaps();
        }
    }
    RwCameraEndUpdate(pCamera);
    return 1;
}

// ---- plate timers ----

_tPlateTimerRec _aHUDPlateTimerTable[HUD_TIMER_COUNT] = {
    {0, 0, 3.0f, 1, 0, 0}, {0, 0, 4.0f, 0, 0, 0}, {0, 0, 4.0f, 0, 0, 0},  {0, 0, 4.0f, 0, 0, 0},
    {0, 0, 4.0f, 0, 0, 0}, {0, 0, 4.0f, 0, 0, 0}, {0, 0, 2.0f, 0, 0, 0},  {0, 0, 3.0f, 0, 0, 0},
    {0, 0, 7.0f, 0, 0, 0}, {0, 0, 0.5f, 0, 0, 0}, {0, 0, 10.0f, 0, 0, 0}, {0, 0, 4.0f, 0, 0, 0},
    {0, 0, 5.0f, 0, 0, 0}, {0, 0, 4.0f, 0, 0, 0},
};

namespace
{
// Seconds over which a panel fades in or out.
constexpr float _kFadeSeconds = 0.4f;

// Maps seconds to an alpha of 0 to 255, rising in a straight line up to _kFadeSeconds and full
// from there on. For example, 0.1 s gives 63 (63.75 cut down) and 0.4 s gives 255.
int _Alpha(float f)
{
    return f < _kFadeSeconds ? int(255.0f * f / _kFadeSeconds) : 255;
}

// Guards every access by row number, so the timer calls ignore a bad row and the alpha calls
// return 0 for it.
bool _Row(int iRow)
{
    return iRow >= 0 && iRow < HUD_TIMER_COUNT;
}
}  // namespace

// Walks the rows in table order, which is also their priority: a running row with bBlocksOthers
// freezes those after it, never those before it. A 0.5 s timer stepped by 0.25 s is shown on the
// first call, expires but stays shown on the second, and is hidden on the third.
void Hud_RunPlateTimers(float dt)
{
    bool bBlocked = false;
    for (_tPlateTimerRec& r : _aHUDPlateTimerTable)
    {
        // A blocked row keeps fElapsed as well as fTimer, so when it resumes its fade carries on
        // from where it stopped.
        if (bBlocked || r.fTimer <= 0.0f)
        {
            r.bDisplay = 0;  // frozen: fTimer is kept for when the block lifts
            continue;
        }
        // An expiring row skips the blocking test below, so the rows behind it start running again
        // in this same pass.
        if (r.fTimer <= dt)
        {
            r.fTimer = 0.0f;
            r.fElapsed = 0.0f;
            continue;  // bDisplay stays for this last frame
        }
        r.fTimer -= dt;
        r.fElapsed += dt;
        r.bDisplay = 1;
        // Set only after this row has been stepped, so a row never blocks itself.
        if (r.bBlocksOthers)
            bBlocked = true;
    }
}

// Starts the row at its full period. bDisplay is not touched, so the panel appears at the next
// Hud_RunPlateTimers that finds the row unblocked. fElapsed is kept too, so restarting a row that
// is already running does not fade it in again.
void Hud_ResetPlateTimer(int iRow)
{
    if (!_Row(iRow))
        return;
    _aHUDPlateTimerTable[iRow].fTimer = _aHUDPlateTimerTable[iRow].fPeriod;
    _aHUDPlateTimerTable[iRow].bReset = 1;
}

// Stops the row at once with no fade. fPeriod is left alone, so Hud_ResetPlateTimer can start it
// again.
void Hud_ClearPlateTimer(int iRow)
{
    if (!_Row(iRow))
        return;
    _tPlateTimerRec& r = _aHUDPlateTimerTable[iRow];
    r.fTimer = r.fElapsed = 0.0f;
    r.bDisplay = r.bReset = 0;
}

// Uses the time left, so the panel stays opaque until its last 0.4 s. A 3 s row that has run for
// 0.1 s gives 255 here and 63 from Hud_FadeInAlpha.
int Hud_FadeOutAlpha(int iRow)
{
    return _Row(iRow) ? _Alpha(_aHUDPlateTimerTable[iRow].fTimer) : 0;
}

// Uses the time already shown, which Hud_RunPlateTimers sets back to 0 on expiry.
int Hud_FadeInAlpha(int iRow)
{
    return _Row(iRow) ? _Alpha(_aHUDPlateTimerTable[iRow].fElapsed) : 0;
}

// ---- film loops ----

namespace
{
FilmLoop_tStateFn HUD_FilmLoopStates();

// The loops in Hud_eFilmLoop order, each hidden; the last row closes the table.
FilmLoop_tInfo _aFLInfo[HUD_FL_COUNT + 1] = {
    {0, 0, 0, 0, dmvsym_BigBannerIntro, 0},
    {1, 0, 0, 0, dmvsym_PitcherPlate_NoPicture_Floop, 0},
    {2, 0, 0, 0, dmvsym_PitcherPlate_Picture_Floop, 0},
    {3, 0, 0, 0, dmvsym_PlayerPlate_NoPicture_Floop, 0},
    {4, 0, 0, 0, dmvsym_PlayerPlate_Picture_Floop, 0},
    {5, 0, 0, 0, dmvsym_LineScore_FLoop, 0},
    {6, 1, 0, 0, dmvsym_PitcherPlate_Floop, 0},
    {7, 1, 0, 0, dmvsym_Hot_Zone_FLoop, 0},
    {8, 0, 0, 0, dmvsym_DefenseAlign_Floop, 0},
    {9, 0, 0, 0, dmvsym_scoreboard_FLoop, 0},
    {10, 0, 0, 0, dmvsym_PowerBar_FLoop, 0},
    {11, 0, 0, 0, dmvsym_Wind_Indicator, 0},
    {12, 0, 0, 0, dmvsym_Dialogue, 0},
    {13, 0, 0, 0, dmvsym_BullpenStatus, 0},
    {14, 0, 0, 0, dmvsym_POG_Floop, 0},
    {15, 0, 0, 0, dmvsym_PinchRunner_Floop, 0},
    {16, 0, 0, 0, dmvsym_PitchResult_Floop, 0},
    {17, 0, 0, 0, dmvsym_Milestone_Floop, 0},
    {18, 0, 0, 0, dmvsym_SwingInfo_Floop, 0},
    {-1, 0, 0, 0, dmvsym_Null, 0},
};

// Each row holds the state left, the state entered and the movie symbol for that change, with
// dmvsym_Null where there is none. State 0 is hidden, so most panels need an in row and an out
// row. Wind has no row straight to in play; the listed ways lead through the racer or the pitch
// speed. The row of -1 closes the table and must stay last.
constexpr FilmLoop_tTransition _aFLTrans[] = {
    {0, HUD_FLS_GAMEINTRO, dmvsym_GameIntro_In},
    {HUD_FLS_GAMEINTRO, 0, dmvsym_GameIntro_Out},
    {0, HUD_FLS_PITCHERPLATE_NOPIC, dmvsym_PitcherIntro_In},
    {HUD_FLS_PITCHERPLATE_NOPIC, 0, dmvsym_PitcherIntro_Out},
    {0, HUD_FLS_PITCHERPLATE_PIC, dmvsym_PitcherIntro_In},
    {HUD_FLS_PITCHERPLATE_PIC, 0, dmvsym_PitcherIntro_Out},
    {0, HUD_FLS_PLAYERPLATE_NOPIC, dmvsym_BatterIntro_In},
    {HUD_FLS_PLAYERPLATE_NOPIC, 0, dmvsym_BatterIntro_Out},
    {0, HUD_FLS_PLAYERPLATE_PIC, dmvsym_BatterIntro_In},
    {HUD_FLS_PLAYERPLATE_PIC, 0, dmvsym_BatterIntro_Out},
    {0, HUD_FLS_LINESCORE, dmvsym_InningScore_In},
    {HUD_FLS_LINESCORE, 0, dmvsym_InningScore_Out},
    {0, HUD_FLS_PITCHSELECT, dmvsym_PitchSelect_In},
    {HUD_FLS_PITCHSELECT, 0, dmvsym_PitchSelect_Out},
    {0, HUD_FLS_HOTZONE, dmvsym_HotZone_In},
    {HUD_FLS_HOTZONE, 0, dmvsym_HotZone_Out},
    {0, HUD_FLS_DEFALIGN, dmvsym_DefensiveAlign_In},
    {HUD_FLS_DEFALIGN, 0, dmvsym_DefensiveAlign_Out},
    // The scoreboard: wind, score racer, pitch speed, ball in play and the challenge's panels.
    {0, HUD_FLS_WIND, dmvsym_Wind_In},
    {0, HUD_FLS_SCORERACER, dmvsym_ScoreRacer_In},
    {HUD_FLS_WIND, HUD_FLS_SCORERACER, dmvsym_Wind_Out},
    {HUD_FLS_WIND, HUD_FLS_PITCHSPEED, dmvsym_Null},
    {HUD_FLS_SCORERACER, HUD_FLS_PITCHSPEED, dmvsym_PitchSpeed_In},
    {HUD_FLS_PITCHSPEED, HUD_FLS_SCORERACER, dmvsym_PitchSpeed_Out},
    {HUD_FLS_SCORERACER, HUD_FLS_INPLAY, dmvsym_InPlay_In},
    {HUD_FLS_INPLAY, HUD_FLS_SCORERACER, dmvsym_InPlay_Out},
    {HUD_FLS_WIND, 0, dmvsym_Null},
    {HUD_FLS_SCORERACER, HUD_FLS_WIND, dmvsym_Null},
    {HUD_FLS_SCORERACER, 0, dmvsym_Null},
    {HUD_FLS_PITCHSPEED, 0, dmvsym_Null},
    {HUD_FLS_INPLAY, HUD_FLS_PITCHSPEED, dmvsym_Null},
    {HUD_FLS_PITCHSPEED, HUD_FLS_INPLAY, dmvsym_Null},
    {HUD_FLS_INPLAY, 0, dmvsym_Null},
    {0, HUD_FLS_PITCHSPEED, dmvsym_PitchSpeed_In},
    {0, HUD_FLS_INPLAY, dmvsym_InPlay_In},
    {0, HUD_FLS_BLCSCORE, dmvsym_Score_In},
    {HUD_FLS_BLCSCORE, 0, dmvsym_Null},
    {HUD_FLS_BLCSCORE, HUD_FLS_BLCDISTANCE, dmvsym_Distance_In},
    {0, HUD_FLS_BLCDISTANCE, dmvsym_Null},
    {HUD_FLS_BLCDISTANCE, HUD_FLS_BLCSCORE, dmvsym_Distance_Out},
    {HUD_FLS_BLCDISTANCE, 0, dmvsym_Null},
    {0, HUD_FLS_POWER, dmvsym_Power_In},
    {HUD_FLS_POWER, 0, dmvsym_Power_Out},
    {0, HUD_FLS_BLCWIND, dmvsym_BLCWind_In},
    {HUD_FLS_BLCWIND, 0, dmvsym_BLCWind_Out},
    {0, HUD_FLS_DIALOGUE, dmvsym_Dialogue_In},
    {HUD_FLS_DIALOGUE, 0, dmvsym_Dialogue_Out},
    {0, HUD_FLS_BULLPEN, dmvsym_BPStatus_In},
    {HUD_FLS_BULLPEN, 0, dmvsym_BPStatus_Out},
    {0, HUD_FLS_POG, dmvsym_POG_In},
    {HUD_FLS_POG, 0, dmvsym_POG_Out},
    {0, HUD_FLS_PINCHRUNNER, dmvsym_PinchRunner_In},
    {HUD_FLS_PINCHRUNNER, 0, dmvsym_PinchRunner_Out},
    {0, HUD_FLS_PITCHRESULT, dmvsym_PitchResult_In},
    {HUD_FLS_PITCHRESULT, 0, dmvsym_PitchResult_Out},
    {0, HUD_FLS_MILESTONE, dmvsym_Milestone_In},
    {HUD_FLS_MILESTONE, 0, dmvsym_Milestone_Out},
    {0, HUD_FLS_SWINGINFO, dmvsym_SwingInfo_In},
    {HUD_FLS_SWINGINFO, 0, dmvsym_SwingInfo_Out},
    {-1, -1, dmvsym_Null},
};

// Run before every film-loop step: a ball in play that has settled on the scoreboard goes back
// to the score racer (outside the home-run challenge, whose scoreboard has no racer).
FilmLoop_tStateFn HUD_FilmLoopStates()
{
    // Current and next state must both be in play. If next already differs, another change has
    // been asked for and must not be overwritten.
    if (!Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) &&
        FilmLoop_GetCurrentState(HUD_FL_SCOREBOARD) == HUD_FLS_INPLAY &&
        FilmLoop_GetNextState(HUD_FL_SCOREBOARD) == HUD_FLS_INPLAY)
        FilmLoop_SendMsg(HUD_FL_SCOREBOARD, HUD_FLS_SCORERACER);
    // Hands back this same function as the handler for the next step. The struct around the
    // pointer is what lets a function return its own type.
    return {HUD_FilmLoopStates};
}
}  // namespace

void Hud_InitFilmLoops()
{
    FilmLoop_Init({HUD_FilmLoopStates}, _aFLInfo, _aFLTrans);
    FilmLoop_Reset(1);
}

// ---- set-up and start ----

int Hud_Init(int iIteration, Game_tSettings* psettings)
{
    // Iteration 0 does the set-up; later calls only poll the movie. A return of 1 means still
    // waiting and 0 means the wait is over, whether the movie plays or the limit was passed.
    if (iIteration != 0)
    {
        if (DMV_MovieIsPlaying(ShellMovie_aMovies[SHELLMOVIE_INGAME].name))
            return 0;
        if (++_iMovieWaits > _kMovieWaitLimit)
        {
            DIAG("Hud_Init: the in-game movie did not start in %d frames; the game goes on "
                 "without its display",
                 _kMovieWaitLimit);
            return 0;
        }
        // Keeps the movie and film loops serviced during the wait, with a time step of 0 so that
        // no time passes for them.
        Hud_Work2(0, 0.0f);
        return 1;
    }
    // Starts the count afresh, so each game gets the full wait.
    _iMovieWaits = 0;
    // Wipes the whole record, so everything below that sets a field of it has to come later.
    _hudDisplayInfo = Hud_tDisplayInfo{};
    // The HUD's game-event subscriber (the plates' scheduling).
    if (psettings == nullptr || psettings->iMode != PRDB_GAMEMODE_HOMERUNDERBY)
        Hud_InjuryInit();
    _hudDisplayInfo.pSwingType[0] = '\0';
    // Zero would be a real place in the batting order, so -1 marks that nobody is due up yet.
    _hudDisplayInfo.aiDueUpBattingOrder[0] = _hudDisplayInfo.aiDueUpBattingOrder[1] = -1;
    for (int i = 0; i < HUD_TIMER_COUNT; ++i)
        Hud_ClearPlateTimer(i);
    Hud_InitFilmLoops();
    _iScreenToReturnTo = dmvsym_Null;
    _iModeToReturnTo = APPDIR_MODE_GAME;
    _bHudHoldControllerCheck = 0;
    _iPowerHitting = 0;
    // Has to follow the wipe of the record above, which would set this timer back to 0.
    if (Preg_ShellGameSettings.nGameType == Preg_Demo_GameType)
        _hudDisplayInfo.fDemoModeTimer = 300.0f;
    return 1;
}

void Hud_Game_Startup()
{
    // Installed before a menu is forced below, so that the menu's callbacks find their handler in
    // place.
    DMV_SetCallBackHandler(Hud_CBH);
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        // The home-run challenge opens paused on its own menu instead of going straight into play.
        Game_game.bPaused = 1;
        AppDir_appdir.RequestMode(APPDIR_MODE_PAUSE);
        DMV_ForceMenuToMarker(nullptr, dmvsym_BLC_PlayerTrny8_Menu);
    }
    else
    {
        GStats_SetLineups();
        AppDir_appdir.RequestMode(APPDIR_MODE_GAME);
    }
    // Published on both paths, after the mode has been requested.
    Event_Publish(EVENT_TYPE_FirstSubScreen, 0, 0);
}

// ---- per-frame work ----

int Hud_SidePort(int iSide)
{
    if (iSide < 0 || iSide > 1)
        return -1;
    const Team_tTeam* pteam = iSide == GEvt_HomeTeam ? Team_pteamHome : Team_pteamAway;
    if (pteam == nullptr || pteam->poptions == nullptr)
        return -1;
    const int iPort = pteam->poptions->iControl;
    return iPort >= 0 && iPort < CON_CONTROLLERS ? iPort : -1;
}

// Looks at the away port first, so when both are unplugged the away one is reported. Ports outside
// 0 to 3 and controllers with a non-zero control mode are passed over, and -1 means nothing is
// missing.
int Hud_FindRemovedController()
{
    for (const int iPort :
         {Preg_ShellGameSettings.iAwayCntlrPort, Preg_ShellGameSettings.iHomeCntlrPort})
    {
        if (iPort >= 0 && iPort < 4 && Con_acontroller[iPort].iControlMode == 0 &&
            !Btn_ControllerAttached(iPort))
            return iPort;
    }
    return -1;
}

namespace
{
// A game resumed from a save seats its sides again before play goes on.
void _ChooseSidesAfterLoad()
{
    // Both flags are needed: a fresh game has no sides to seat again, and a loaded one does so
    // only when asked.
    if (!_bLoadedFromFile || !_bGotoChooseSides)
        return;
    // Cleared before the screen opens so that this happens once; _bLoadedFromFile stays set for
    // HUD_IsLoadedFromFile.
    _bGotoChooseSides = 0;
    _bHudHoldControllerCheck = 1;
    _hudDisplayInfo.bDisplayingControllerRemoved = 0;
    Hud_Pause_To_Screen(dmvsym_Loading_ChooseSide_Menu);
}
}  // namespace

void Hud_Work(unsigned int uiFrame, float dt)
{
    // The movie is stepped even on the loading menu, which would otherwise stand still; the rest
    // waits until that menu has gone.
    DMV_MovieUpdateHandler(uiFrame, dt);
    if (DMV_GetCurrentMenu() == dmvsym_Loading_Menu)
        return;
    _ChooseSidesAfterLoad();
    const int iPort = Hud_FindRemovedController();
    if (iPort >= 0)
    {
        // Recorded for a network game as well, though only other games are paused for it.
        _hudDisplayInfo.iControllerRemoved = iPort;
        // A network game goes on: the other side's console keeps playing.
        if (Preg_ShellGameSettings.nGameType != Preg_Network_GameType)
        {
            // Read before the pause starts, while the application is still in the mode to come
            // back to.
            _iModeToReturnTo = uint8_t(AppDir_appdir.GetCurrentMode());
            Hud_Start_Pause(iPort);
        }
    }
    _HandleOddFilmLoops();
}

// The lighter frame step, also used by Hud_Init while it waits. It has no controller check and no
// stop at the loading menu, and it steps the movie last instead of first.
void Hud_Work2(unsigned int uiFrame, float dt)
{
    _ChooseSidesAfterLoad();
    _HandleOddFilmLoops();
    DMV_MovieUpdateHandler(uiFrame, dt);
}

// ---- panels ----

void HUD_SetScoreboard(int iTransition)
{
    // The range test relies on these two being the first and last transitions, so a new one must
    // be added between them.
    if (iTransition < HUD_kNothing || iTransition > HUD_KBLCScoreBoard_WPowerMeter)
        return;
    const bool bDerby = Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY);
    // May be null before the teams are set up; the tests below then count as no power meter and no
    // human control.
    const Team_tTeam* pBatting = Team_pteamOffense;
    const bool bPowerPro = pBatting != nullptr && pBatting->poptions != nullptr &&
                           pBatting->poptions->eBattingControl == GAME_POWERPRO_HITTING;
    // The challenge's scoreboard with the power meter, and the wind indicator unless calm.
    auto challengeBase = [&]
    {
        // Here the meter depends on the hitting option alone, unlike the normal game, which also
        // asks for a human batter and a pitch under way.
        FilmLoop_SendMsg(HUD_FL_POWERBAR, bPowerPro ? HUD_FLS_POWER : 0);
        FilmLoop_SendMsg(HUD_FL_SCOREBOARD, HUD_FLS_BLCSCORE);
        FilmLoop_SendMsg(HUD_FL_WIND, Wind_GetWindSpeed() != 0.0f ? HUD_FLS_BLCWIND : 0);
    };
    switch (iTransition)
    {
    case HUD_kNothing:
        FilmLoop_SendMsg(HUD_FL_SCOREBOARD, 0);
        FilmLoop_SendMsg(HUD_FL_POWERBAR, 0);
        FilmLoop_SendMsg(HUD_FL_WIND, 0);
        HUD_CloseBanners();
        break;
    case HUD_kBase:
        if (bDerby)
        {
            challengeBase();
            break;
        }
        {
            const int iState = Game_game.iState;
            const bool bPitching = iState == GAME_STATE_SET || iState == GAME_STATE_DELIVER ||
                                   iState == GAME_STATE_PITCH;
            // Control mode 1 is the one value that does not count as human, and missing settings
            // are treated the same way.
            const bool bHumanControl = pBatting != nullptr && pBatting->psettings != nullptr &&
                                       pBatting->psettings->XXX_iControlMode != 1;
            FilmLoop_SendMsg(HUD_FL_POWERBAR,
                             bPowerPro && bHumanControl && bPitching ? HUD_FLS_POWER : 0);
            // Wind gives way to the score racer as soon as a runner is on base. With bShowWind set
            // and a wind of 5, empty bases show the wind and one runner shows the racer.
            const bool bWind = _hudDisplayInfo.bShowWind && Wind_GetWindSpeed() != 0.0f &&
                               GStats_GetOnBaseCount() == 0;
            FilmLoop_SendMsg(HUD_FL_SCOREBOARD, bWind ? HUD_FLS_WIND : HUD_FLS_SCORERACER);
        }
        break;
    case HUD_kPitchSpeed:
        // The challenge shows its score in place of a pitch speed and puts its wind indicator
        // away.
        FilmLoop_SendMsg(HUD_FL_SCOREBOARD, bDerby ? HUD_FLS_BLCSCORE : HUD_FLS_PITCHSPEED);
        if (bDerby)
            FilmLoop_SendMsg(HUD_FL_WIND, 0);
        break;
    case HUD_KRacerOnly:
        if (bDerby)
        {
            FilmLoop_SendMsg(HUD_FL_SCOREBOARD, HUD_FLS_BLCDISTANCE);
            FilmLoop_SendMsg(HUD_FL_WIND, 0);
            break;
        }
        // This state does not last: once it has settled, HUD_FilmLoopStates sends the scoreboard
        // back to the score racer.
        FilmLoop_SendMsg(HUD_FL_SCOREBOARD, HUD_FLS_INPLAY);
        HUD_CloseBanners();
        break;
    case HUD_KBLCScoreBoard_Only: FilmLoop_SendMsg(HUD_FL_SCOREBOARD, HUD_FLS_BLCSCORE); break;
    case HUD_KBLCScoreBoard_WPowerMeter: challengeBase(); break;
    default: break;
    }
}

void Hud_Show_Pitch_Plate()
{
    FilmLoop_SendMsg(HUD_FL_PITCHSELECT, HUD_FLS_PITCHSELECT);
}

// Opens the panel even when the count or history is unusable, and then reports zero pitches and a
// null history. The history is kept by pointer, not copied, so it must stay alive while the panel
// can read it.
void Hud_Show_HotZone(int iPitches, const Batter_tPitchHistory* apitchhistory)
{
    FilmLoop_SendMsg(HUD_FL_HOTZONE, HUD_FLS_HOTZONE);
    const bool bValid = iPitches >= 0 && apitchhistory != nullptr;
    // The batter's history holds an at-bat's first pitches only; a longer count is not read
    // past its end.
    constexpr int kHistory =
        int(sizeof(Batter_tBatter::apitchhistory) / sizeof(Batter_tPitchHistory));
    // Cut to the array's capacity, so the stored count never runs past the history of a batter.
    _hudDisplayInfo.iPreviousPitchCnt = bValid ? std::min(iPitches, kHistory) : 0;
    _hudDisplayInfo.pPitchHistory = bValid ? apitchhistory : nullptr;
}

// Read this together with Hud_GetHotZoneHistory: a count above 0 guarantees that the pointer is
// not null.
int Hud_GetHotZonePitches()
{
    return _hudDisplayInfo.iPreviousPitchCnt;
}

const Batter_tPitchHistory* Hud_GetHotZoneHistory()
{
    return _hudDisplayInfo.pPitchHistory;
}

// Can be called again and again without restarting the fade. An idle banner is hidden at once, one
// with 3 s left is cut to 0.4 s so that it fades out from full, and one already within its last
// 0.4 s is left to finish. The hide messages go out only when the timer is found at 0.
void HUD_CloseBanners()
{
    _tPlateTimerRec& r = _aHUDPlateTimerTable[HUD_TIMER_BANNER];
    if (r.fTimer == 0.0f)
    {
        Hud_ClearPlateTimer(HUD_TIMER_BANNER);
        FilmLoop_SendMsg(HUD_FL_PITCHRESULT, 0);
        FilmLoop_SendMsg(HUD_FL_SWINGINFO, 0);
    }
    else if (r.fTimer > _kFadeSeconds)
    {
        r.fTimer = _kFadeSeconds;
    }
}

void HUD_StartActionReplay()
{
    DMV_ForceMenuToMarker(nullptr, dmvsym_Action_Replay);
}

// Goes back to the main display menu whatever screen was up before the replay.
void HUD_EndActionReplay()
{
    DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
}

// ---- accessors ----

int HUD_GetController()
{
    return _hudDisplayInfo.iOwner;
}

// Gives the same port as HUD_GetController; the owner's side is kept apart in iControlOwnerSide.
int HUD_GetControllerOwner()
{
    return _hudDisplayInfo.iOwner;
}

// Sets port and side together so that they always agree; a bad port leaves both as they were.
void HUD_SetController(int iPort)
{
    if (iPort < 0 || iPort >= CON_CONTROLLERS)
        return;
    _hudDisplayInfo.iOwner = iPort;
    _hudDisplayInfo.iControlOwnerSide = PreGameSettings_GetSideFromControler(iPort);
}

GEvt_tSide HUD_GetTeamAtBat()
{
    return _hudDisplayInfo.iTeamAtBat;
}

GEvt_tSide HUD_GetTeamInField()
{
    return _hudDisplayInfo.iTeamInField;
}

Stats_tDBForm* HUD_GetCurrentBatter()
{
    return _hudDisplayInfo.pCurrentBatterStats;
}

void HUD_GameOver(int bOver)
{
    _hudDisplayInfo.bGameOver = bOver;
}

int HUD_IsGameOver()
{
    return _hudDisplayInfo.bGameOver;
}

// Returns the request as it stood before any clearing, so a caller passing a non-zero bClear takes
// it exactly once, while passing 0 only looks.
int HUD_UserQuitGame(int bClear)
{
    const int bQuit = _hudDisplayInfo.bQuitGame;
    if (bClear)
        _hudDisplayInfo.bQuitGame = 0;
    return bQuit;
}

void HUD_SetUserQuitGame(int bQuit)
{
    _hudDisplayInfo.bQuitGame = bQuit;
}

void HUD_SetRemovedController(int iPort)
{
    _hudDisplayInfo.iControllerRemoved = iPort;
}

int HUD_GetRemovedController()
{
    return _hudDisplayInfo.iControllerRemoved;
}

void HUD_SetModeToReturnTo(int eMode)
{
    // Checked before the cast, since a value such as 256 would become 0 in a byte. A bad mode
    // leaves the old one in place.
    if (eMode >= APPDIR_MODE_NULL && eMode < APPDIR_MODES)
        _iModeToReturnTo = uint8_t(eMode);
}

void HUD_SetScreenToReturnTo(dmvSymbolType screen)
{
    _iScreenToReturnTo = screen;
}

void HUD_SetLeaveLastPitchMode(int bLeave)
{
    _hudDisplayInfo.bGotoLastPitchMode = bLeave;
}

// Only the latest substitution is held, as a pair of pointers that the next call replaces. Both
// are null after Hud_Init.
void HUD_RecordSubstitutePlayers(Stats_tDBForm* pOldPlayerStats, Stats_tDBForm* pNewPlayerStats)
{
    _hudDisplayInfo.pOldPlayerStats = pOldPlayerStats;
    _hudDisplayInfo.pNewPlayerStats = pNewPlayerStats;
}

Stats_tDBForm* HUD_GetSubstitutedPlayer(int bNew)
{
    return bNew ? _hudDisplayInfo.pNewPlayerStats : _hudDisplayInfo.pOldPlayerStats;
}

// The same flag is raised when a loaded game asks for its sides and dropped by Hud_Init.
void HUD_SetHold(int bHold)
{
    _bHudHoldControllerCheck = bHold;
}

int HUD_GetHold()
{
    return _bHudHoldControllerCheck;
}

// Takes effect at the next Hud_Work past the loading menu, or the next Hud_Work2, provided the
// game was loaded from a file; it is cleared once acted on.
void HUD_SetGotoChooseSides(int bGoto)
{
    _bGotoChooseSides = bGoto;
}

int HUD_GetGotoChooseSides()
{
    return _bGotoChooseSides;
}

// Not used up when the sides are chosen, so it holds until a caller sets it again.
void HUD_SetLoadedFromFile(int bLoaded)
{
    _bLoadedFromFile = bLoaded;
}

int HUD_IsLoadedFromFile()
{
    return _bLoadedFromFile;
}
