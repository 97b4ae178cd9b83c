#pragma once
// Team select and side selection: the front end's two team-select screens (teams, uniforms,
// ballpark, the pads' seats and profiles, the hand-over to the game) and the game's two
// choose-sides screens, the pick-a-team calls of the season screens and the owner of a side.

#include <cstddef>
#include <cstdint>

#include "src/movie/DMVSymbols.h"
#include "src/movie/Dialog.h"
#include "src/stats/StatsKeys.h"

struct DMV_CallBackInfo;
struct DMV_FilmLoopInfo;
struct DMV_SpriteInfo;
struct Stats_tDBForm;

// The row a side's pad edits on team select.
enum _choiceGroups : uint8_t
{
    _changeNothing = 0,
    _changeTeam = 1,
    _changeUniform = 2,
    _changeStadium = 3,
};

// The exhibition screens' state (zero at start).
struct _tExhibitionCBHInfo
{
    Stats_tDBForm* pCurrentPlayerStats;
    int32_t iCurrentBarRow, iCurrentBarColumn;
    int32_t iCurrentTeamInx;
    int32_t iCurrentDivision;
    int32_t iCurrentSide;
    int32_t iPlayerCardStackFlag;
    int32_t iCurrentLeague;
    int32_t iHeapInx;
    int32_t bAutoFieldSelection;  // the ballpark follows the home team until one is picked
    int32_t iPlayerCardToggleTracker;
    uint8_t iCurrentChoiceGroup[2];  // _choiceGroups, 0 away, 1 home
    uint8_t eWhichTeamChoice;        // Exhibition_tWhichTeamChoice
    int32_t bChangeTeamsAllowed;
    int32_t iGameplayLevel;
    int32_t iCurrDifficulty;
    int32_t bReturnToGame;
};
extern _tExhibitionCBHInfo _exhibitionCBHInfo;

// Where each pad sits on team select: column 0 the away side, 1 the middle, 2 the home side.
constexpr int Exhibition_kPads = 4;
constexpr int Exhibition_kAwayColumn = 0, Exhibition_kMiddleColumn = 1, Exhibition_kHomeColumn = 2;

struct _tTeamSelectInfo
{
    int32_t* pPickTeam;  // the team slot being picked, null when none
    float afStartTeam[2];
    struct
    {
        int32_t x, y;
    } aIconPos[Exhibition_kPads];  // offset of each pad's icon from its loop's place
    int32_t aiPadColumn[Exhibition_kPads];
    int32_t aiPadUser[Exhibition_kPads];
    int32_t iFirstTeam, iLastTeam;
};
extern _tTeamSelectInfo _teamSelectInfo;

// The handler of dmvsym_TeamSelect1_Menu, dmvsym_KSC_TeamSelect_Menu, dmvsym_ChooseSide_Menu and
// dmvsym_Loading_ChooseSide_Menu; null for other screens' messages. A pad message's itemNumb is
// the pad (1-4); another number is ignored.
void* Exhibition_HandleSelectScreen(DMV_CallBackInfo* pInfo);
// The front end's exhibition handler: team select (handed to the above), the game options of
// every mode, the sports-challenge options, the sliders, the standings, leaders, team and player
// statistics, the player card's pages and the career graph; null for other screens.
void* Exhibition_CBH(DMV_CallBackInfo* pInfo);
// Back to the state of a fresh start: no card visit open, batting leaders, nothing to save.
void Exhibition_ResetScreens();

// ---- the card's career history ----

// Set when a card visit opens: the player's real-life seasons are read on the first statistics
// page or graph of the visit.
extern bool _bOpenCareerStats;
// Reads the player's batting or pitching seasons from "STATS\CARSTATS.BIN" (at most 40) while
// the visit has not; a generated player has none. A member under 12 bytes, unreadable or whose
// count at byte 8 is more than its records gives no seasons (the count reported in one line).
void Exhibition_ReadCareerStats(Stats_tDBForm* player);
void _OpenBatterHistoricalCareerStats(Stats_tDBForm* player);
void _OpenPitcherHistoricalCareerStats(Stats_tDBForm* player);
// Ends the visit: the seasons read are dropped.
void Exhibition_CloseCareerStats();
// The same, and the graph back to its first type with no scale.
void Exhibition_ResetCareerGraph();
void Exhibition_SetCurrentGraphType(int type);
int Exhibition_GetCurrentGraphType();
// The top of the graph's scale (at least 6 once the graph started).
int Exhibition_GetGraphHigh();
// A graph type's value for season index y of the current player: the file's seasons first, then
// the saved ones. Batting types 0-16, pitching 0-13; others 0. Divisions by zero give 0.
int _GetHitterCareerYearStats(int type, int season);
int _GetPitcherCareerYearStats(int type, int season);
// The bar's height 2-100 against the scale (2 for a scale of 0).
int _GetCareerYearStatsScaled(int type, int season, int bPitcher);
// The graph type of a card column's statistic key (1 for a key without one).
int Exhibition_GraphTypeOfKey(Stats_tAccessKey key);
// A scale value as the graph prints it: " " for 0 or less, "3.42", "50%", ".312", "1.045", "12".
void Exhibition_FormatGraphScale(char* pOut, size_t nOut, int v, int type, int bPitcher);
// A bar picture drawn to a fraction (0-1) of its length: across from its left end, or upright
// from its foot; a fraction of 0 hides it.
DMV_SpriteInfo* Exhibition_ScaleBar(DMV_SpriteInfo* pSprite, float fFraction, bool bUpright);
// dmvsym_Franchise_CareerStatsGraph_Menu's handler; null for other screens.
void* Exhibition_HandleCareerStatsGraphScreen(DMV_CallBackInfo* pInfo);

// Picking starts on a team slot: the set-up's two teams remembered, clubs only or also the
// All-Star and legends sides (bAllTeams).
void Exhibition_StartPickATeam(int* pTeam, int bAllTeams);
// Picking into the set-up's home slot from a season's user row (clubs only).
void Exhibition_StartPickATeam2(int* pTeam);
void Exhibition_StopPickATeam();

// A pad's icon put on its target in a column, which becomes the pad's.
void _SetSideSelectIcon(int iPad, int iColumn);
// One frame of the icon's way towards its column's target: a ninth of the way across (at least
// a unit), at most 6 units up or down; the loop drawn there.
DMV_FilmLoopInfo* _MoveSideSelectIcon(DMV_FilmLoopInfo* pLoop, int iPad, int iColumn);
// The user who owns a side: the bracket's in a tournament, the season's user row of the side's
// club in a season or franchise (0 for none or the computer), else the given user.
int _GetUserForSide(int iSide, int iUser);
// "NL", "AL", "Legends" or the club's name.
const char* _GetSelectNameFromTeam(int iTeam);
int _GetStadiumFromTeam(int iTeam);
// The pad's profile name fitted to 100 pixels; empty without a user record.
const char* _GetSliderUserText(int iPad);

void _KSC_NoCPUGame_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                   char* pText);
void _CantChangeStadium_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                       char* pText);
