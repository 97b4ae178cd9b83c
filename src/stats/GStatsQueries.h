#pragma once
// The box score's answers to the game about the score (the least of them, until the box score
// is gathered from the game's events): each side's line score, and its total runs.

#include <cstdint>

#include "src/game/GEvt.h"

// One inning of a side's line score; counts saturate at 255.
struct GStats_tInningStats
{
    uint8_t nInning, nErrors, nLOB, nRuns, nPA, nHBP, nKO, nBB, nHits;
};
static_assert(sizeof(GStats_tInningStats) == 9);

constexpr int GSTATS_INNINGS = 26;

// A side's box score, so far only its line score. Inning n (1..25) uses entry n - 1; innings 26
// and later share entry 24.
struct GStats_tTeamStatGatherInfo
{
    int8_t iSide;        // GEvt_tSide
    int32_t nInningCnt;  // innings begun
    GStats_tInningStats aInnings[GSTATS_INNINGS];
};

// Side 1 the home side, anything else the visitors.
GStats_tTeamStatGatherInfo* GStats_GetTeamStatsPtr(GEvt_tSide nHomeOrVisit);
// The side's total runs.
int GStats_GetTheScore(GEvt_tSide nHomeOrVisit);
// Empties both sides' box scores (a new game).
void GStats_ClearGame();
