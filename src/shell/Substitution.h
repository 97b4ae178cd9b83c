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
