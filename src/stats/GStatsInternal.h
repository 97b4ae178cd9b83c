#pragma once
// Shared by the parts of the box score (the scoring rules, the men-on-base record, the pending
// statistics ring, milestones and the application at the end of the game); not for others.

#include <cstddef>
#include <cstdint>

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

// The defending side's current pitcher's entry, or null between half-innings.
GStats_tPlayerStatGatherInfo* GStats_Internal_FieldingPitcher();
void GStats_Internal_EndOfHalfInning();
// Set by the end of game, whatever its length: the record takes no more events (a second end
// of game would award the decisions again); cleared with the record.
void GStats_Internal_MarkGameEnded();
// Takes a checked snapshot image as the record; the next GStats_Init continues it.
void GStats_Internal_AdoptSnapshot(const GStats_tGameStatsInfo& image);

// ---- The record ---------------------------------------------------------------------------
// Entries, teams and innings refer to each other by byte offsets into the record (0: none), so a
// snapshot of the record stays valid in another run.
extern GStats_tGameStatsInfo _gameStatsInfo;

inline GStats_tPlayerStatGatherInfo* GStats_EntryAt(uint32_t off)
{
    return off ? reinterpret_cast<GStats_tPlayerStatGatherInfo*>(
                     reinterpret_cast<uint8_t*>(&_gameStatsInfo) + off)
               : nullptr;
}
inline uint32_t GStats_OffsetOf(const void* p)
{
    return p ? static_cast<uint32_t>(static_cast<const uint8_t*>(p) -
                                     reinterpret_cast<const uint8_t*>(&_gameStatsInfo))
             : 0;
}
inline GStats_tTeamStatGatherInfo* GStats_TeamAt(uint32_t off)
{
    return off ? reinterpret_cast<GStats_tTeamStatGatherInfo*>(
                     reinterpret_cast<uint8_t*>(&_gameStatsInfo) + off)
               : nullptr;
}
inline GStats_tInningStats* GStats_InningAt(uint32_t off)
{
    return off ? reinterpret_cast<GStats_tInningStats*>(
                     reinterpret_cast<uint8_t*>(&_gameStatsInfo) + off)
               : nullptr;
}
inline GStats_tTeamStatGatherInfo* GStats_SideStats(int iSide)
{
    return iSide == GEvt_HomeTeam ? &_gameStatsInfo.homeStats : &_gameStatsInfo.visitStats;
}
inline GStats_tTeamStatGatherInfo* GStats_OtherSide(const GStats_tTeamStatGatherInfo* t)
{
    return t == &_gameStatsInfo.homeStats ? &_gameStatsInfo.visitStats : &_gameStatsInfo.homeStats;
}
// A 16-bit statistic of an entry by its byte offset.
inline int16_t& GStats_EntryField(GStats_tPlayerStatGatherInfo* e, int off)
{
    return *reinterpret_cast<int16_t*>(reinterpret_cast<uint8_t*>(e) + off);
}

// ---- Line-score totals --------------------------------------------------------------------
// A side's runs, hits, errors and men left on base over every inning slot: the one place the
// score, the line score and the end-of-game decisions take them from.
struct GStats_tSideTotals
{
    int iRuns, iHits, iErrors, iLOB;
};
GStats_tSideTotals GStats_SideTotals(const GStats_tTeamStatGatherInfo* t);

// ---- Plate-appearance history -------------------------------------------------------------
// a[0] bits 0-4: the result; a[1] bits 0-3: the outcome, bits 4-6: the last base reached safely;
// a[2] bits 0-1: stolen bases, bits 2-4: runs batted in.
inline void GStats_PASetResult(GStats_tPAHistory& pa, int r)
{
    pa.a[0] = static_cast<uint8_t>((pa.a[0] & ~31) | (r & 31));
    if (r > 0 && r < GStats_kPARes_SACBunt)
    {
        pa.a[1] = static_cast<uint8_t>((pa.a[1] & ~15) | GStats_kPAOutcome_OutAB);
    }
}
inline int GStats_PAOutcome(const GStats_tPAHistory& pa)
{
    return pa.a[1] & 15;
}
inline void GStats_PASetOutcome(GStats_tPAHistory& pa, int o)
{
    pa.a[1] = static_cast<uint8_t>((pa.a[1] & ~15) | (o & 15));
}
inline void GStats_PASetLastBaseSafe(GStats_tPAHistory& pa, int b)
{
    pa.a[1] = static_cast<uint8_t>((pa.a[1] & 15) | ((b & 7) << 4));
}
inline void GStats_PAAddSB(GStats_tPAHistory& pa)
{
    pa.a[2] = static_cast<uint8_t>((pa.a[2] & ~3) | ((pa.a[2] + 1) & 3));
}
inline void GStats_PAAddRBI(GStats_tPAHistory& pa)
{
    const int n = ((pa.a[2] >> 2) + 1) & 7;
    pa.a[2] = static_cast<uint8_t>((pa.a[2] & 3) | (n << 2) | (pa.a[2] & 0xE0));
}

// ---- Statistics by field ------------------------------------------------------------------
// Entry fields the pending ring carries.
inline constexpr int GStats_kOffR = offsetof(GStats_tPlayerStatGatherInfo, nSTAT_R);
inline constexpr int GStats_kOffRBI = offsetof(GStats_tPlayerStatGatherInfo, nSTAT_RBI);
inline constexpr int GStats_kOffSB = offsetof(GStats_tPlayerStatGatherInfo, nSTAT_SB);
inline constexpr int GStats_kOffER = offsetof(GStats_tPlayerStatGatherInfo, nPSTAT_ER);
inline constexpr int GStats_kOffPR = offsetof(GStats_tPlayerStatGatherInfo, nPSTAT_R);
inline constexpr int GStats_kOffAssist = offsetof(GStats_tPlayerStatGatherInfo, nFSTAT_ASSIST);
inline constexpr int GStats_kOffCatcherCS =
    offsetof(GStats_tPlayerStatGatherInfo, nFSTAT_CATCHER_CS);
inline constexpr int GStats_kOffCatcherSB =
    offsetof(GStats_tPlayerStatGatherInfo, nFSTAT_CATCHER_SB);
inline constexpr int GStats_kOffErr = offsetof(GStats_tPlayerStatGatherInfo, nFSTAT_ERR);
inline constexpr int GStats_kOffPO = offsetof(GStats_tPlayerStatGatherInfo, nFSTAT_PO);

// Adds d to the entry's statistic at byte offset off and, when the game counts, to the season
// field of the player record it feeds (saturating). Innings pitched carry thirds into wholes.
void _AddToStatByOffset(GStats_tPlayerStatGatherInfo* e, int off, int d);

// ---- The pending statistics ring (GStatsRing.cpp) -----------------------------------------
// Statistics of a play wait here until the play is settled: runs are taken back when the third
// out is forced, runs batted in and earned runs when an error scores them.
void _AddToPendingStatsQueue(GStats_tPlayerStatGatherInfo* e, int off);
// Drops the waiting statistics of entry e (any entry when null) at offset off (any when negative);
// answers how many were dropped.
int _ClearPendingStatistic2(const GStats_tPlayerStatGatherInfo* e, int off);
int _ClearPendingStatistic(int off);
// Drops the waiting runs, runs batted in and runs charged to pitchers.
void GStats_DropPendingRuns();
// Counts the waiting runs (and runs charged) now, then publishes how many scored.
void _ApplyPendingRuns();
// Settles the play: errors, unearned runs, then every waiting statistic.
void _ApplyPendingStatsQueue();
// Empties the ring at its starting size.
void GStats_ResetPendingStats();
// Runs waiting in the ring.
int GStats_PendingRuns();

// ---- The men-on-base record (GStatsBases.cpp) ---------------------------------------------
// Runners in base order (0 batter's box .. 3 third; 4 scored), as entry offsets.
// Moves entry e to newBase (negative: off the bases); answers the base it was on (4: none).
int _UpdateMenOnBase(GStats_tPlayerStatGatherInfo* e, int newBase);
void GStats_EmptyBases();
// Bit n set when base n (0..3) is occupied.
uint32_t GStats_OccupiedBaseBits();
// Runners forced to move when the batter runs: the occupied bases from the box upwards.
int _RunnersThatCanBeForced();
bool _IsThisRunnerForced(const GStats_tPlayerStatGatherInfo* e);
// Keeps the bases as they were at the pitch, and puts them back (a play that did not count).
void _SaveMenOnBase();
void _RestoreMenOnBase();
// Runners on first, second and third.
int GStats_RunnersOnBase();
