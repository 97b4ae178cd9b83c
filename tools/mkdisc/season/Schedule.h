#pragma once
// The sample league's schedules, one per season length (10 to 162 games a club), made from the
// clubs' divisions and time zones. Every club plays each round of the schedule as one series, so
// no club plays twice a day; home and away are oriented along an Euler circuit of the season's
// series, so every club is at home for exactly half its games. The All-Star game (club 30 at
// club 31) stands alone past the middle of the span, with no game the day before or after.

#include <cstdint>
#include <vector>

#include "src/season/Season.h"
#include "src/stats/StatsTeamDB.h"

// Figures of the generated schedules.
constexpr int MKSCHEDULE_OPENING_MONTH = 2;  // March 31, a Monday in the sample year
constexpr int MKSCHEDULE_OPENING_DAY = 31;
constexpr int MKSCHEDULE_JAN1_WEEKDAY = 3;      // 0 Sunday: the sample year starts on a Wednesday
constexpr int MKSCHEDULE_NIGHT_START = 1905;    // local time of a weekday night game
constexpr int MKSCHEDULE_DAY_START = 1305;      // local time on weekends and getaway days
constexpr int MKSCHEDULE_ALLSTAR_START = 2005;  // Eastern time of the All-Star game
// The 162-game schedule: 54 rounds of three-game series, 6 of them between the leagues,
// 17 league-wide off days besides the three days of the All-Star break.
constexpr int MKSCHEDULE_ROUNDS_162 = 54;
constexpr int MKSCHEDULE_INTERLEAGUE_ROUNDS_162 = 6;
constexpr int MKSCHEDULE_OFF_DAYS_162 = 17;
// Division series a club is steered toward in the 162-game schedule (22 x 3 = 66 games, 41 %).
constexpr int MKSCHEDULE_DIVISION_SERIES_162 = 22;
// The All-Star break follows this share of the rounds (about mid-July in the 162-game season).
constexpr float MKSCHEDULE_ALLSTAR_SHARE = 0.57f;

// The games of the member for games-per-club iGameCnt (10, 20, 40, 80, 120 or 162) in
// ascending date-key order; teams are the league's club records 0..29.
std::vector<Season_tMatchup> MkSchedule_Build(const std::vector<Stats_tTeamDBForm>& teams,
                                              int iGameCnt);
// The member file: 16-byte header {type, count, 0, 0} and the 10-byte records.
std::vector<uint8_t> MkSchedule_File(const std::vector<Season_tMatchup>& games);
