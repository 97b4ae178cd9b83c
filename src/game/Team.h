#pragma once
// The two sides of a game: each a roster of participants with characters, two base coaches, a
// place in the batting order, a pitcher record and one command for the current frame. Which side
// bats is held in four pointers that the half-inning change swaps.

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/BaseCoach.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"

struct Game_tOptions;
struct Game_tUserOptions;
struct Game_tUserSettings;
struct Stats_tDBForm;

constexpr int TEAM_ROSTER_MAX = 25;

enum Team_eCommand : uint8_t
{
    TEAM_COMMAND_NULL = 0,
    TEAM_COMMAND_MOVE = 1,
    TEAM_COMMAND_THROW = 2,
    TEAM_COMMAND_CUTOFF = 3,
    TEAM_COMMAND_SELECTPITCH = 4,
    TEAM_COMMAND_PITCH = 5,
    TEAM_COMMAND_PITCHCANCEL = 6,
    TEAM_COMMAND_PITCHOUT = 7,
    TEAM_COMMAND_RUNNERADVANCE = 8,
    TEAM_COMMAND_RUNNERRETREAT = 9,
    TEAM_COMMAND_RUNNERADVANCELEADOFF = 10,
    TEAM_COMMAND_RUNNERRETREATLEADOFF = 11,
    TEAM_COMMAND_RUNNERHOLD = 12,
    TEAM_COMMAND_JUMP = 13,
    TEAM_COMMAND_DIVE = 14,
    TEAM_COMMAND_JUMPDIVE = 15,
    TEAM_COMMAND_STEP = 16,
    TEAM_COMMAND_SWING = 17,
    TEAM_COMMAND_CHECKSWING = 18,
    TEAM_COMMAND_STEPOUT = 19,
    TEAM_COMMAND_SELECTFIELDER = 20,
    TEAM_COMMAND_LOOK = 21,
    TEAM_COMMAND_UNLOOK = 22,
    TEAM_COMMAND_CENTERSWING = 23,
};

// Fielding positions on the lineup card.
enum Team_enumPosition : int32_t
{
    TEAM_POSITION_BENCH = 0,
    TEAM_POSITION_PITCHER = 1,
    TEAM_POSITION_CATCHER = 2,
    TEAM_POSITION_FIRSTBASE = 3,
    TEAM_POSITION_SECONDBASE = 4,
    TEAM_POSITION_THIRDBASE = 5,
    TEAM_POSITION_SHORTSTOP = 6,
    TEAM_POSITION_LEFTFIELD = 7,
    TEAM_POSITION_CENTERFIELD = 8,
    TEAM_POSITION_RIGHTFIELD = 9,
    TEAM_POSITION_DH = 10,
};

// What the side wants done this frame: filled from the controller or by the computer, carried
// out by the side's updates and the role updates.
struct Team_tCommand
{
    Team_eCommand eCommand;
    uint8_t eUrgency;                // Player_eUrgency
    Vector3_tVector vectorPosition;  // feet
    uint8_t eBase;                   // Base_enumBase
    uint8_t eSwingType;              // Batter_eSwingType
    int8_t ePitchType;               // Pitcher_enumPitchType
    int8_t eRole;                    // Player_enumRole
    float fTime;                     // seconds; for a pitch, how long the button was held
};

// Set up by Team_Init at loading; lives until the game's teardown.
constexpr int TEAM_SWING_HISTORY_MAX = 8;

struct Team_tTeam
{
    Game_tUserSettings* psettings;
    Game_tUserOptions* poptions;
    int32_t boolHomeTeam;  // its low byte is the side (GEvt_tSide) for the roster and lineups
    Team_tCommand command;
    int32_t boolAtBat;
    int32_t iRosterSize;                              // at most 25
    Player_tPlayer* applayerRoster[TEAM_ROSTER_MAX];  // game-time roster order
    BaseCoach_structBaseCoach tBaseCoaches;
    int32_t iBatter;  // batting-order slot 0..8
    int32_t iPlunkCount;
    int32_t iPlunkPitcher;
    Pitcher_tPitcher pitcher;
    float fIdleTimer;             // seconds since the side's controller was last touched
    int32_t bHumanInputThisPlay;  // a human steered this side's runners in this play
    // The vertical miss (in effective radii, + above) of the side's recent fair-angled contacts,
    // newest first.
    float afSwingHistory[TEAM_SWING_HISTORY_MAX];
    int32_t iSwingHistoryCnt;
};

extern Team_tTeam Team_ateam[2];
extern Team_tTeam* Team_pteamHome;
extern Team_tTeam* Team_pteamAway;
extern Team_tTeam* Team_pteamOffense;
extern Team_tTeam* Team_pteamDefense;

// Sets a side up from its game-time roster (the home and away pointers must be set): its
// participants, base coaches and pitcher; its batting slot from a resumed game's snapshot.
void Team_Init(Team_tTeam* pteam, Game_tUserSettings* psettings, Game_tUserOptions* poptions);
// The loader's pace over the roster: the next step, 0 when done.
int Team_LoadDrawAssets(Team_tTeam* pteam, int a_iIteration);
void Team_Destroy(Team_tTeam* pteam);

void Team_StartOffensiveHalfInning(Team_tTeam* pteam);
void Team_StartDefensiveHalfInning(Team_tTeam* pteam);
void Team_StartNextBatter(Team_tTeam* pteam);
// Records a contact's vertical miss; the oldest of a full history is dropped.
void Team_UpdateSwingHistory(Team_tTeam* pteam, float fVerticalMiss);

// Once per frame each, in this order, after the controllers were translated.
void Team_UpdateOffense();
void Team_UpdateDefense();

// The last roster entry with that position / player record, or null.
Player_tPlayer* Team_GetPositionPlayer(Team_tTeam* pteam, int ePosition);
Player_tPlayer* Team_GetPStatsPlayer(Team_tTeam* pteam, const Stats_tDBForm* pstats);

// From the game's event subscriber, after the lineup card changed.
void Team_Substitute(Team_tTeam* pteam, GEvt_tPlayerID iPosition);
void Team_SwapPlayers(Event_enumType eType, Team_tTeam* pteam, GEvt_tPlayerID iPosition);
void Team_PlayerAnimationUnload(Team_tTeam* pteam, Player_tPlayer* pplayer);

// The side's GEvt_tSide.
GEvt_tSide Team_Side(const Team_tTeam* pteam);
// The side's controller record, 0..5; a value outside that counts as the computer's record for
// the side (5 home, 4 away).
int Team_ControllerRecord(const Team_tTeam* pteam);
// 1 when the computer plays the side.
int Team_IsComputer(const Team_tTeam* pteam);
// Human control translation (stand-ins until the controls are built): controllers into the
// sides' commands, the batter's swing cursor and its target at the plate.
void Team_TranslateHumanControls();
void Team_SetSwingCursor();
void Team_ConvertSwingCursorToTarget();
// The cursor, relative to its origin, as a point at the plate with the left-right, up-down and
// depth extensions (feet).
void Team_ConvertCursorToTarget(const Vector2_structVector* a_pvectorCursor,
                                const Vector2_structVector* a_pvectorCursorOrigin,
                                Vector3_tVector* a_pvectorTarget, float fLeftRightExtension,
                                float fUpDownExtension, float fDepthExtension);
// Strike-zone units to a cursor (the computer pitcher's way back), clamped to [-1, 1] on ask.
void Team_ConvertLeftRightUpDownToCursor(float a_fLeftRight, float a_fUpDown,
                                         float a_fLeftRightExtenstion, float a_fUpDownExtension,
                                         int a_boolClamp, Vector2_structVector* a_pvectorCursor);
// The batter's stride as the pitcher nears his release (an empty offense command only).
void Team_AutoGenerateStepCommand();
// After the control set-up changes sides: the controller modes and both sides' user types.
void Team_RemapControls(Game_tOptions* poptions);
