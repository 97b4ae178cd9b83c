#pragma once
// Batter introductions and the end of a half inning: the half's summary record, its run-summary
// handlers, the spoken club names, and the introduction's two choosers for an ordinary at-bat.
// The end-of-game commentary names the winner through _getTeamName too.

#include <cstdint>

#include "src/stats/GStats.h"

struct Player_tPlayer;

// The clubs the commentary can name: team indices 0..32.
inline constexpr int AUDIOCOMMENT_TEAMS = 33;

// One of the two spoken names of club iTeam (a clip index, the form drawn one time in two); -1
// for an index outside 0..32.
int _getTeamName(int iTeam);

// The half inning just played, as its run-summary handler sees it.
struct EndOfInning_Data
{
    GStats_tInningStats inStats;  // the batting side's line for the half (nLOB and nHits read)
    int32_t iOffenseRuns;         // the game score of the side that just batted
    int32_t iDefenseRuns;         // the other side's
    int32_t iOffenseTeamIndex;    // the spoken name clip of the side that just batted, -1 none
    int32_t iDefenseTeamIndex;    // not read
    int32_t iHalfInningRuns;
    int32_t iHalfInningHomeRuns;  // the four home-run counts are left at 0
    int32_t iHalfInning2RunHomers;
    int32_t iHalfInning3RunHomers;
    int32_t iHalfInningGrandSlams;
    int32_t iRunsDelta;  // iOffenseRuns - iDefenseRuns
};

// The run-summary handlers by the half's runs (the last for six or more). Each plays one
// request (of type AudioComment_kBetweenInningComment); the answer is not used.
using EndOfInning_tHandler = int (*)(EndOfInning_Data* pInningData);
inline constexpr int ENDOFINNING_HANDLERS = 7;
extern const EndOfInning_tHandler EndOfInningRunsScored[ENDOFINNING_HANDLERS];

// The choosers of an ordinary at-bat's introduction: the first time up (his own introduction
// once a game, else a generic one), and later times (answers 1 when a result or a cycle remark
// was chosen, else 0).
void _FirstAtBat(Player_tPlayer* a_pPlayer);
int _NotFirstAtBat(Player_tPlayer* a_pPlayer);
