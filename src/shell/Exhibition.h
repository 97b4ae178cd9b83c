#pragma once
// Team select and side selection: the front end's two team-select screens (teams, uniforms,
// ballpark, the pads' seats and profiles, the hand-over to the game) and the game's two
// choose-sides screens, the pick-a-team calls of the season screens and the owner of a side.

#include <cstdint>

#include "src/movie/DMVSymbols.h"
#include "src/movie/Dialog.h"

struct DMV_CallBackInfo;
struct DMV_FilmLoopInfo;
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
// The front end's exhibition handler: so far the team-select screens, handed to the above.
void* Exhibition_CBH(DMV_CallBackInfo* pInfo);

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
