#pragma once
// The computer manager's substitutions: pitching changes, pinch hitters and runners, late
// defensive replacements, and players lost to ejection or injury. Every change goes through
// Lineup_SubstitutePlayer, so the card, the substitution event and the replay block follow.
// The draws come from the program's one generator in a fixed order: simulated games depend on
// it.

#include "src/game/GEvt.h"

struct Stats_tDBForm;
struct Player_tPlayer;

enum Sub_tSubReason : int
{
    Sub_kStandardSub = 0,
    Sub_kEjectionSub = 1,
    Sub_kInjurySub = 2,
};

// Before a plate appearance of a computer side at bat: a pinch hitter for the batter in
// 0-based batting slot iBatter, then (with bPinchRun) a pinch runner.
void Sub_OffensiveSubstitutions(GEvt_tSide iSide, int iBatter, int bPinchRun);
// Before a plate appearance, for the computer side in the field: the pitching change rules.
void Sub_DefensiveSubstitutions(GEvt_tSide iSide);
// 1 when a bench player clearly better at the fielder's position replaced him.
int Sub_ReplaceTheFielder(GEvt_tSide iSide, Stats_tDBForm* pStats1);
// The fastest bench player of the side not yet in the game, or null.
Stats_tDBForm* Sub_BestPinchRunner(GEvt_tSide iSide);
int Sub_HasBenchSubs(GEvt_tSide iSide);
// After a charge of the mound: the ejected batter (offense) and pitcher (defense) replaced.
void Sub_AIReplaceEjectedPlayers(GEvt_tSide iOffensiveSide, Stats_tDBForm* pBatter,
                                 Stats_tDBForm* pPitcher);
// The injured participant replaced by his role; answers the replacement or null.
Stats_tDBForm* Sub_AIReplaceInjuredPlayers(GEvt_tSide iOffensiveSide, Player_tPlayer* pPlayer);

// ---- the substitution screens (SubstitutionScreens.cpp) ----

#include "src/movie/DMVSymbols.h"
#include "src/movie/Dialog.h"

struct DMV_CallBackInfo;

// No side: Sub_StartSubstitutions moves on to the next side.
constexpr GEvt_tSide Sub_kNullSide = GEvt_tSide(-1);

// Starts a side's changes: with GEvt_NullSide the next side (both done: the starting lineups go
// to the box score and the answer is dmvsym_HUD_Menu). In the shell the answer is dmvsym_none;
// otherwise a human side's controller alone owns the screen and the answer is
// dmvsym_PreGameSub_Menu (dmvsym_none for a side the computer plays).
dmvSymbolType Sub_StartSubstitutions(GEvt_tSide iSubSide, int bDesignatedHitter, int bInShell,
                                     int bPregame);
// The substitution, bullpen, pre-game and depth-chart screens' handler (the movies' lists).
void* Sub_Substitution_CBH(DMV_CallBackInfo* cbInfo);
// The pre-game screens' messages; null, or the answer word holding -1.
void* _HandlePreGameSubs(DMV_CallBackInfo* cbInfo);
// Gives the pre-game screen to the home controller once the visitors confirmed, to the visiting
// one once the home side did, else to every pad.
void Sub_SetPreGameSubControllers();
// The movie's screens bind no action key of their own, so the pad's action key (cross) reaches
// the handlers as the advance key: true for a fresh cross without start.
bool Sub_IsPadActionKey(const DMV_CallBackInfo* pInfo);
// The depth-chart editor of the season, franchise and tournament lineup pages (the season
// screens' handler passes their messages on); the answer word holding -1 for a handled choice.
void* Sub_HandleLineupAdj(DMV_CallBackInfo* cbInfo);
// A player entering an empty batting row (0..8) of the current variant: the open position 2..9
// he fields best (the designated hitter when none is open and the variant has one, else 0),
// the slot, 100 percent and no backup.
void _AssignLineupPosition(Stats_tDBForm* pNewStarter, int iLineupPosition);
// Two starters of the depth chart: 0 exchanges batting slots, 1 positions, 2 chooses again.
void _LineupChangeDialog_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                  char* pTextBuffer);
// The pre-game exchange of two starters: 0 batting slots, 1 whole card entries, 2 choose again.
void _PreGameSubDialog_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                char* pTextBuffer);
