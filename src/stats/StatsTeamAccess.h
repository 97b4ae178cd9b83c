#pragma once
// The team database's operations: loading "TeamDB.bin", the team sort list of the 30 clubs,
// searches by division, league and club, reading by access key, sorts for the standings, win
// share, the last-32-games mask and streaks, the clinch mark and the season reset.

#include <cstdint>

#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"

// Loads "TeamDB.bin" from the open statistics archive. The first call takes the "statsload"
// region of the file's size from the persistent block; later calls read into it again (a larger
// file is refused). The file must hold at least the 30 clubs. Refused: false after one line.
[[nodiscard]] bool Stats_TeamDB_Init(int hDirFile);
// The same from an image in memory; the first successful load adopts pRegion (at least nSize
// bytes), later ones copy into it. For tools and tests.
[[nodiscard]] bool Stats_TeamDB_LoadFromMemory(const uint8_t* pFile, uint32_t nSize,
                                               uint8_t* pRegion, uint32_t nRegionSize);
// Forgets the loaded team records and the sort list.
void Stats_TeamDB_Reset();

// Next matching entry of the team sort list after ppTeam (from the first when null), passing
// over iSkipCnt matches; null at the end. Criteria: 366 division, 365 league, 8 club.
Stats_tTeamDBForm** Stats_TeamDB_GetNextTeam(Stats_tTeamDBForm** ppTeam,
                                             const Stats_tAccessInfo* pCriteria, int iSkipCnt);
// West 0, Central 1, East 2 within the league; any other code 0.
int Stats_TeamDB_GetDivisionInxForTeam(const Stats_tTeamDBForm* pTeam);
int Stats_TeamDB_FieldIsAnInt(int iKey);
// Accessor result, or the s8/s16/s32 field, or a string's address; 0 for f32, char and unknown keys.
intptr_t Stats_TeamDB_GetIntFieldByKey(Stats_tTeamDBForm* pTeam, int iKey);
float Stats_TeamDB_GetFloatFieldByKey(Stats_tTeamDBForm* pTeam, int iKey);
// Orders the 30 clubs by a key of type s16, f32 or string: greatest first, ties by name.
// Keys of other types leave the list as it is.
void Stats_TeamDB_SortByKey(int iKey);
void Stats_TeamDB_SortByKeyReverse(int iKey);
// The 30 entries of the team sort list (null before a load).
Stats_tTeamDBForm** Stats_TeamDB_GetSortList();

// Clears the season members, then sets the rotation slot to 1.
void Stats_TeamDB_ClearAtomicUnits(Stats_tTeamDBForm* pTeam);
void Stats_TeamDB_ClearAllStats();

// W / (W + L) with the margin term (W − L) / 100000, clamped to 0..1.
float Stats_TeamDB_GetWinAverage(Stats_tTeamDBForm* pTeam);
// Wins among the last 10 games.
int Stats_TeamDB_GetWinsInLastN(Stats_tTeamDBForm* pTeam);
int Stats_TeamDB_GetStreak(Stats_tTeamDBForm* pTeam);
// Adds a finished game to the club: games, wins or losses (a tie is a loss), home results, the
// last-32 mask (bit 0 the latest, 1 a win) and the streak.
void Stats_TeamDB_RecordGameResult(Stats_tTeamDBForm* pTeam, int iRunsFor, int iRunsAgainst,
                                   int bHome);
// The s8INDEX of the home club of a stadium, -1 when no club plays there.
int Stats_TeamDB_GetIndexByStadium(int iStadium);
