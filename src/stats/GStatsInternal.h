#pragma once
// Shared between the two halves of the box score (gathering and application); not for others.

#include "src/stats/GStats.h"

enum GStats_tMilestoneCheck
{
    GStats_kMilestoneHits,
    GStats_kMilestoneWalks,
    GStats_kMilestoneStrikeouts,
    GStats_kMilestoneInnings,
    GStats_kMilestoneAtBats,
    GStats_kMilestoneRuns,
    GStats_kMilestoneRBI,
    GStats_kMilestoneSB,
};

enum GStats_tPitchingDecision
{
    GStats_kDecisionSave,
    GStats_kDecisionLoss,
    GStats_kDecisionWin,
    GStats_kDecisionCompleteGame,
    GStats_kDecisionShutout,
};

struct Stats_tDBForm;

// A season is current and not over: milestones, records and news are kept.
bool GStats_RecordsAreKept();
// Milestone and record-book checks during a game (only in a current season that is not over).
void GStats_CheckMilestone(GStats_tMilestoneCheck eCheck, GStats_tPlayerStatGatherInfo* pEntry);
// The same for a decision just given at the end of the game (the entry already holds it; the
// season fields do not yet).
void GStats_CheckPitchingDecision(GStats_tPitchingDecision eDecision,
                                  GStats_tPlayerStatGatherInfo* pEntry);
// Hitting and winning streaks of an applied game's player, with their news and records.
void GStats_NewsOfAppliedGame(const GStats_tPlayerStatGatherInfo& e, Stats_tDBForm* p);
void GStats_SetPitcherOfRecord(GStats_tPlayerStatGatherInfo* pEntry,
                               GStats_tTeamStatGatherInfo* pTeam);
void GStats_EndOfGame();
void GStats_MakeKSCTotalStats();
// 5 x 5 cell (GEvt_enumPitchLocation) where the last pitch crossed the plate, from the ball.
int GStats_GetLastPitchLocation();
int GStats_PitchLocIsAStrike(int iCell);

GStats_tPlayerStatGatherInfo* GStats_Internal_Entry(uint32_t off);
// The defending side's current pitcher's entry, or null between half-innings.
GStats_tPlayerStatGatherInfo* GStats_Internal_FieldingPitcher();
int GStats_Internal_SideRuns(const GStats_tTeamStatGatherInfo* t);
void GStats_Internal_EndOfHalfInning();
GStats_tTeamStatGatherInfo* GStats_Internal_Other(const GStats_tTeamStatGatherInfo* t);
// Takes a checked snapshot image as the record; the next GStats_Init continues it.
void GStats_Internal_AdoptSnapshot(const GStats_tGameStatsInfo& image);

extern GStats_tGameStatsInfo _gameStatsInfo;
