#pragma once
// Career statistics: per-player totals in the record and a year-by-year history in the career
// pool, 8,000 records of 20 bytes behind the player image in the "StatsDB" region (saved with
// it). Each player's records are chained by index from his oldest season to his newest.

#include <cstddef>
#include <cstdint>

#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"

// One season of one player; batting or pitching counts by his position. Little-endian.
struct Stats_tCareerStats
{
    uint16_t s16STAT_H;       // hits / hits allowed
    uint16_t s16STAT_SO;      // strikeouts
    uint16_t s16STAT_W_AB;    // at-bats / wins
    uint16_t s16STAT_IP_SB;   // stolen bases / whole innings pitched
    uint8_t s16STAT_G;        // games
    uint8_t s16STAT_BB;       // walks
    uint8_t s8STAT_L_2B;      // doubles / losses
    uint8_t s8STAT_SV_3B;     // triples / saves
    uint8_t s8STAT_CG_HR;     // home runs / complete games
    uint8_t s16STAT_SHO_RBI;  // runs batted in / shutouts
    uint8_t s16STAT_ER_RUNS;  // runs / earned runs
    int8_t s8GEN_TEAMINX;     // club of that season
    int16_t s16Year;          // season year; below 1 marks a free record
    int16_t s16NextIndex;     // pool index of the next (newer) record; -1 ends the chain
};
static_assert(sizeof(Stats_tCareerStats) == 20);
static_assert(offsetof(Stats_tCareerStats, s16STAT_IP_SB) == 6);
static_assert(offsetof(Stats_tCareerStats, s16STAT_G) == 8);
static_assert(offsetof(Stats_tCareerStats, s16STAT_ER_RUNS) == 14);
static_assert(offsetof(Stats_tCareerStats, s8GEN_TEAMINX) == 15);
static_assert(offsetof(Stats_tCareerStats, s16Year) == 16);
static_assert(offsetof(Stats_tCareerStats, s16NextIndex) == 18);

// The real-life seasons shipped on the disc ("STATS\CARSTATS.BIN"): each member is a record
// count at byte 8 of a 12-byte header, then records sorted by player id, a player's seasons
// following each other. Little-endian.
struct Stats_tCareerBatterDBForm
{
    int16_t s16GENERAL_ID;
    int16_t s16YEAR;
    int8_t s8TEAM;
    int8_t s8Filler1;
    int16_t s16GAMES;
    int16_t s16ATBATS;
    int16_t s16RUNS;
    int16_t s16HITS;
    int8_t s8DOUBLES;
    int8_t s8TRIPLES;
    int8_t s8HOME_RUNS;
    int8_t s8Filler2;
    int16_t s16RBI;
    int16_t s16BB;
    int16_t s16SO;
    int16_t s16SB;
    int16_t s16Filler3;
};
static_assert(sizeof(Stats_tCareerBatterDBForm) == 28);
static_assert(offsetof(Stats_tCareerBatterDBForm, s8DOUBLES) == 14);
static_assert(offsetof(Stats_tCareerBatterDBForm, s16RBI) == 18);
static_assert(offsetof(Stats_tCareerBatterDBForm, s16SB) == 24);

struct Stats_tCareerPitcherDBForm
{
    int16_t s16GENERAL_ID;
    int16_t s16YEAR;
    int8_t s8TEAM;
    int8_t s8WINS;
    int8_t s8LOSES;
    int8_t s8GAMES;
    int8_t s8CG;
    int8_t s8SHO;
    int8_t s8SV;
    int8_t s8Filler1;
    int16_t s16IP_X3;  // innings pitched times 3
    int16_t s16HITS;
    int16_t s16ER;
    int16_t s16BB;
    int16_t s16SO;
    int16_t s16Filler2;
};
static_assert(sizeof(Stats_tCareerPitcherDBForm) == 24);
static_assert(offsetof(Stats_tCareerPitcherDBForm, s16IP_X3) == 12);
static_assert(offsetof(Stats_tCareerPitcherDBForm, s16SO) == 20);

constexpr int STATS_CAREER_POOL_CNT = 8000;
static_assert(STATS_CAREER_POOL_CNT * sizeof(Stats_tCareerStats) == STATS_CAREER_POOL_SIZE);

// Empties the pool (every next -1) and sets its base year to the franchise year.
void Stats_InitCareerStats();
// Appends this season's record of every player of the current view who played for a club, and
// adds the season to his totals. Called at the start of the postseason (argument always 0).
void Stats_StoreCareerStats(int iUnused);
// Pool record at an index; null outside 0..7999 or before a league is loaded.
Stats_tCareerStats* Stats_GetCareerStats(int iIndex);
// Frees the player's whole chain and leaves him without one.
void Stats_ClearCareerStats(Stats_tDBForm* pStats);
// Drops the oldest year of the pool and advances the base year.
void Stats_FreeUpCareerSpace();
// Records in the player's chain (a damaged chain counts up to its first bad link).
int Stats_GetNumCareerYearHistoricalStats(Stats_tDBForm* pStats);
// A field of the record iYearsForward after his oldest (0 when absent or the type is unknown).
int Stats_GetBatterCareerStat(Stats_tDBForm* pStats, int iStatType, int iYearsForward);
int Stats_GetPitcherCareerStat(Stats_tDBForm* pStats, int iStatType, int iYearsForward);
// The player's newest record, or null.
Stats_tCareerStats* Stats_GetLatestCareerStats(Stats_tDBForm* pStats);
// The pool's base year.
int Stats_GetFirstYearCareerStats();

// Career totals with the season in progress (keys 90 to 114).
intptr_t Stats_GetCareerGames(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerAvg(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerABs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerHits(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareer2Bs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareer3Bs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerHRs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerRBIs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerRuns(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerBBs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerSOs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerSBs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
int Stats_GetCareerTotalBases(Stats_tDBForm* pStats);
intptr_t Stats_GetCareerPitcherGames(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerWins(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerLoses(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerSaves(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerCGs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerShutouts(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerIPs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerPitcherHits(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerEarnedRuns(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerPitcherBBs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
intptr_t Stats_GetCareerPitcherSOs(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
float Stats_GetCareerERA(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
float Stats_GetCareerERAQual(Stats_tDBForm* pStats, Stats_tAccessKey iKey);

// Career rows (keys 58 to 89) of the statistics display's current career index.
intptr_t _Stats_CareerRowInt(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
float _Stats_CareerRowFloat(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
