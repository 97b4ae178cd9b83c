#pragma once
// The roster editor: the rosters menu, the edit list of a club's pitchers or position players (or
// the free agents) with its one-step rating edits, and the club list a moved player goes to. It
// changes the persistent player database, so every mode started afterwards plays the edited
// league; the changed-roster flag tells the main select and the save system so.

#include <array>
#include <cstdint>

#include "src/movie/DMVSymbols.h"
#include "src/movie/Dialog.h"
#include "src/stats/StatsKeys.h"

struct DMV_CallBackInfo;
struct Stats_tDBForm;

// The editor's state. bChangedRoster lives for the whole run (cleared by a reset to the default
// rosters and by the main select); the rest is set again by the edit list's first-of-screen.
struct Roster_RosterInfo
{
    int32_t bChangedRoster;         // the database was edited here or a roster file was loaded
    Stats_tDBForm* pCurrentPlayer;  // the player the open action prompt acts on
    int32_t bModifying;             // left and right change the rating under the cursor
    int32_t iTeamEditingInx;        // 0..29 a club, -1 the free agents
    Stats_tAccessKey iEditingKey;   // Stats_kPlayer_Pos_Key (pitchers) or Stats_kPlayer_NotPos_Key
};
extern Roster_RosterInfo _RosterCBHInfo;
// The edit list's column set: 0 pitching, 1 batting, 2 fielding ratings; kept in step with the
// toggle record of slot 0.
extern int _editRosterToggleTracker;

// An editable rating: the player record's field and its range. Empty entries have no field.
struct Rosters_tAttribute
{
    int8_t Stats_tDBForm::*pField;
    uint8_t iLowest;
    uint8_t iHighest;
};
// 15 entries per column set; the entry of list column c (from 3) of set s is s x 15 + c - 3.
constexpr int Rosters_kAttributesPerSet = 15;
constexpr int Rosters_kColumnSets = 3;
constexpr int Rosters_kFirstEditableColumn = 3;
extern const std::array<Rosters_tAttribute, Rosters_kColumnSets * Rosters_kAttributesPerSet>
    _aEverybodyAttributes;
// The entry of a list column of a column set, or null when the column has no editable rating
// (the name, position and overall rating, an empty entry, or a column past the set).
const Rosters_tAttribute* Rosters_GetAttribute(int iSet, int iColumn);

// A club may hold at most this many pitchers, and this many other players.
constexpr int Rosters_kMaxOfAKind = 22;

// The handler of the rosters menu, the edit list and the club list; null for other screens.
void* Rosters_CBH(DMV_CallBackInfo* cbInfo);
// 1 on the editor's screens and its create- and edit-player screens, where true ratings show.
int Rosters_IsRosterScreen(dmvSymbolType nScreen);
int Rosters_ChangedRoster();
void Rosters_MakeClean();
// The save system marks the rosters changed after loading a roster file.
void Rosters_MakeDirty();

// The editor's prompts (dialog callbacks).
void _EditRosterAction_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind,
                                      dialog_Messages iMessage, int iAnswer, char* pText);
void _EditFreeAgentRosterAction_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind,
                                               dialog_Messages iMessage, int iAnswer, char* pText);
void _CannotEditRating_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind,
                                      dialog_Messages iMessage, int iAnswer, char* pText);
void _TooManyPlayersDialogCallback(dmvSymbolType dialog, dmvSymbolType kind,
                                   dialog_Messages iMessage, int iAnswer, char* pText);
void _NewRoster_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages iMessage,
                               int iAnswer, char* pText);
// The back button of the season, franchise and tournament set-up screens: quitting the mode
// puts the default rosters back.
void Roster_RulesLoseRoster_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind,
                                           dialog_Messages iMessage, int iAnswer, char* pText);
