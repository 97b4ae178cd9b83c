#pragma once
// The heads-up display of a game in progress: one in-game movie played over the 3D frame, its
// screen handler, its film loops (banners, plates, scoreboard, power bar, wind) and the plate
// timers that decide how long each panel stays. The plates' own fields and the pause menus that
// share the movie live beside it (HudPlates, Pause).

#include <cstdint>

#include "src/game/GEvt.h"
#include "src/movie/DMV.h"
#include "src/season/SeasonRecords.h"

struct RwCamera;
struct Stats_tDBForm;
struct Game_tSettings;
struct Batter_tPitchHistory;

// ---- the module ----

struct Hud_tsModuleData
{
    RwCamera* mainHUDCamera;  // the 2D camera the movie and the HUD bitmaps are drawn through
};
extern Hud_tsModuleData Hud_ModuleData;

// Stores the 2D camera (at rendering-kit start and at a soft reset); answers 1.
int Hud_InitModule(RwCamera* pCamera2d);
RwCamera* Hud_GetCamera2D();

// The HUD's part of a game-view frame: begins the 2D camera's update, draws the movie unless
// bDontDrawHud is set (on the playing screens with the pitch, runner and fielder dots over it),
// ends the update. Answers 0 when the camera does not begin, else 1.
// Counted in Hud_iShellDrawCalls.
int Hud_ShellDrawHandler(unsigned int uiGameFrame, float fDeltaSeconds, unsigned int uiDrawFrame);
extern int Hud_iShellDrawCalls;

// Stage of the game's loading table: step 0 sets the display up and answers 1; step 1 answers
// 0 once the in-game movie plays, else runs Hud_Work2 and answers 1.
int Hud_Init(int iIteration, Game_tSettings* psettings);
// The last stage of loading: binds Hud_CBH, requests the game mode (the pause mode for the
// home-run derby's menu) and publishes EVENT_TYPE_FirstSubScreen.
void Hud_Game_Startup();
// Once per game frame (Game_Update): the movie, a resumed save's choose-sides screen, a pulled
// controller, the plates' housekeeping.
void Hud_Work(unsigned int uiGameFrame, float dt);
// Once per frame of the cut-scene, action-replay and last-pitch modes.
void Hud_Work2(unsigned int uiGameFrame, float dt);
// The in-game movie's screen handler.
void* Hud_CBH(DMV_CallBackInfo* pInfo);

// ---- panels ----

enum HUD_tScoreBoardTransition : int
{
    HUD_kNothing = 0,
    HUD_kBase = 1,
    HUD_kPitchSpeed = 2,
    HUD_KRacerOnly = 3,
    HUD_KBLCScoreBoard_Only = 4,
    HUD_KBLCScoreBoard_WPowerMeter = 5,
};
// Moves the scoreboard, power-bar and wind-indicator loops; 6 and above do nothing.
void HUD_SetScoreboard(int iTransition);
// The pitching side's pitch-selection plate (loop 6).
void Hud_Show_Pitch_Plate();
// Brings the hot zone up (loop 7) and keeps the batter's pitches for it (the history is the
// batter's own and outlives the panel). A negative count or a null history shows no pitch; a
// count past the batter's history is clamped to its size.
void Hud_Show_HotZone(int iPitches, const Batter_tPitchHistory* apitchhistory);
int Hud_GetHotZonePitches();
const Batter_tPitchHistory* Hud_GetHotZoneHistory();
// Closes the centre banner and swing-info panel, at once when its timer is spent, else over
// its last 0.4 s.
void HUD_CloseBanners();
void HUD_StartActionReplay();
void HUD_EndActionReplay();

// ---- accessors of the display's state ----

int HUD_GetController();
int HUD_GetControllerOwner();
// Ports 0..5; another port is not taken.
void HUD_SetController(int iPort);
GEvt_tSide HUD_GetTeamAtBat();
GEvt_tSide HUD_GetTeamInField();
Stats_tDBForm* HUD_GetCurrentBatter();
void HUD_GameOver(int bOver);
int HUD_IsGameOver();
// The user quit from the pause menus; bClear clears the flag after reading it.
int HUD_UserQuitGame(int bClear);
void HUD_SetUserQuitGame(int bQuit);
void HUD_SetRemovedController(int iPort);
int HUD_GetRemovedController();
void HUD_SetModeToReturnTo(int eMode);
void HUD_SetScreenToReturnTo(dmvSymbolType screen);
void HUD_SetLeaveLastPitchMode(int bLeave);
// The pair of the last substitution the pinch-runner plate shows.
void HUD_RecordSubstitutePlayers(Stats_tDBForm* pOldPlayerStats, Stats_tDBForm* pNewPlayerStats);
Stats_tDBForm* HUD_GetSubstitutedPlayer(int bNew);
// Holds the pulled-controller check (the in-game save screen runs).
void HUD_SetHold(int bHold);
int HUD_GetHold();
void HUD_SetGotoChooseSides(int bGoto);
int HUD_GetGotoChooseSides();
// A game resumed from a save: its first frames open the choose-sides screen once.
void HUD_SetLoadedFromFile(int bLoaded);
int HUD_IsLoadedFromFile();

// ---- milestone and record pop-ups (HudPlates) ----
// Each shows the kind's text with the player's name and the value for 4 s; a later pop-up
// replaces an earlier one. A kind without a text shows nothing.

enum Hud_tMilestoneEnum : int
{
    Hud_kMilestone_Hit,
    Hud_kMilestone_HomeRun,
    Hud_kMilestone_SB,
    Hud_kMilestone_Run,
    Hud_kMilestone_RBI,
    Hud_kMilestone_BB,
    Hud_kMilestone_IP,
    Hud_kMilestone_Wins,
    Hud_kMilestone_SOs,
    Hud_kMilestone_Saves,
};

void Hud_Show_Milestone(Stats_tDBForm* pStats, Hud_tMilestoneEnum eMilestone, int iValue,
                        int iUnused);
void Hud_Show_BattingRecord(Stats_tDBForm* pStats, _tBattingSeasonRecord eKind, int iValue);
void Hud_Show_BattingCareerRecord(Stats_tDBForm* pStats, _tBattingCareerRecord eKind, int iValue);
void Hud_Show_PitchingRecord(Stats_tDBForm* pStats, _tPitchingSeasonRecord eKind, int iValue);
void Hud_Show_PitchingCareerRecord(Stats_tDBForm* pStats, _tPitchingCareerRecord eKind, int iValue);
// The text of the last milestone or record pop-up ("" before any).
const char* Hud_GetMilestoneMessage();

// The player of the game, chosen from the box score at the first request of a game and kept: the
// winning side's player with the highest score of his line; null when that side has none.
Stats_tDBForm* HUD_GetPlayerOfGame();
