#pragma once
// The in-game display's services that start-up, the pause modes and the box score call
// (stand-in: nothing is drawn).

#include <cstdint>

#include "src/season/SeasonRecords.h"

struct RwCamera;
struct Stats_tDBForm;

// Stores the 2D camera for HUD and shell drawing; answers 1.
int Hud_InitModule(RwCamera* pCamera2d);
RwCamera* Hud_GetCamera2D();

// The HUD's part of a game-view frame (the draw handler's three arguments): begins the 2D
// camera's update, draws the HUD and ends the update; nothing when the camera does not begin.
// Counted in Hud_iShellDrawCalls (the stand-in draws nothing yet).
void Hud_ShellDrawHandler(unsigned int uiGameFrame, float fDeltaSeconds, unsigned int uiDrawFrame);
extern int Hud_iShellDrawCalls;

struct Game_tSettings;
// Loading stage of a game: sets the in-game display up (next step, 0 when done).
int Hud_Init(int iIteration, Game_tSettings* psettings);
// Starts the display when loading ends: hands both lineups to the box score and requests the
// game mode (in the home-run derby sets the game's pause flag and requests the pause mode for
// the derby menu).
void Hud_Game_Startup();
// The display's game-over state (1) or not (0); HUD_IsGameOver answers the last call.
void HUD_GameOver(int bOver);
int HUD_IsGameOver();

void HUD_Pause_OnEntryHandler();
void HUD_Pause_OnExitHandler();
// Update handler of the pause and instant-replay modes.
void HUD_Pause_UpdateHandler(uint32_t uiFrame, float fStep);

// ---- Milestone and record announcements ----

struct Stats_tDBForm;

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

// Which announcement the display was last asked for (nothing is drawn yet).
enum Hud_tAnnouncementKind : int
{
    Hud_kAnnounce_None,
    Hud_kAnnounce_Milestone,
    Hud_kAnnounce_BattingRecord,
    Hud_kAnnounce_BattingCareerRecord,
    Hud_kAnnounce_PitchingRecord,
    Hud_kAnnounce_PitchingCareerRecord,
};

struct Hud_tAnnouncement
{
    Hud_tAnnouncementKind eKind;
    int iWhich;  // Hud_tMilestoneEnum or the record kind of eKind
    int iValue;
    const Stats_tDBForm* pStats;
};

void Hud_Show_Milestone(Stats_tDBForm* pStats, Hud_tMilestoneEnum eMilestone, int iValue,
                        int iUnused);
void Hud_Show_BattingRecord(Stats_tDBForm* pStats, _tBattingSeasonRecord eKind, int iValue);
void Hud_Show_BattingCareerRecord(Stats_tDBForm* pStats, _tBattingCareerRecord eKind, int iValue);
void Hud_Show_PitchingRecord(Stats_tDBForm* pStats, _tPitchingSeasonRecord eKind, int iValue);
void Hud_Show_PitchingCareerRecord(Stats_tDBForm* pStats, _tPitchingCareerRecord eKind, int iValue);
// The last announcement asked for and how many were asked for since the last clear.
const Hud_tAnnouncement* Hud_GetLastAnnouncement();
int Hud_GetAnnouncementCount();
void Hud_ClearAnnouncements();

// The pair of the last substitution the pinch-runner plate will show (the plate is not built
// yet: the pair is only kept). Cleared by Hud_ClearAnnouncements.
void HUD_RecordSubstitutePlayers(Stats_tDBForm* pOldPlayerStats, Stats_tDBForm* pNewPlayerStats);
Stats_tDBForm* HUD_GetSubstitutedPlayer(int bNew);

// ---- The batter's hot-zone panel ----

struct Batter_tPitchHistory;
// Shows the panel of the batter's pitches (the panel is not built yet: the last call is kept).
// Counts outside 0..9 show nothing.
void Hud_Show_HotZone(int iPitches, const Batter_tPitchHistory* apitchhistory);
// Pitches and history of the last call, the number of calls since the last clear.
int Hud_GetHotZonePitches();
const Batter_tPitchHistory* Hud_GetHotZoneHistory();
int Hud_GetHotZoneCalls();

// The player of the game once the last out is made: a player record of the box score, or null
// when the winning side has none.
Stats_tDBForm* HUD_GetPlayerOfGame();
