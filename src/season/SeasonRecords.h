#pragma once
// The league record book and the news log of the season engine (stand-in: the book starts empty
// with every value 0, the log keeps the newest SEASON_NEWS_LOG_MAX items in memory). Both exist
// only while a season is current; they are what the box score feeds during and after a game.

#include <cstdint>

struct Stats_tDBForm;

// Single-season batting records.
enum _tBattingSeasonRecord : int
{
    _kBattingAtBats,
    _kBattingDoubles,
    _kBattingTriples,
    _kBattingHomeRuns,
    _kBattingHits,
    _kBattingBattingAvg,
    _kBattingOnBasePct,
    _kBattingSluggingPct,
    _kBattingOnBaseSlugPct,
    _kBattingBasesOnBalls,
    _kBattingRBIs,
    _kBattingRuns,
    _kBattingStolenBases,
    _kBattingStrikeouts,
    _kBattingHittingStreak,
    _kBattingSeasonRecordCnt,
};

// Career batting records (the season kinds without the streak).
enum _tBattingCareerRecord : int
{
    _kBattingCareerAtBats,
    _kBattingCareerDoubles,
    _kBattingCareerTriples,
    _kBattingCareerHomeRuns,
    _kBattingCareerHits,
    _kBattingCareerBattingAvg,
    _kBattingCareerOnBasePct,
    _kBattingCareerSluggingPct,
    _kBattingCareerOnBaseSlugPct,
    _kBattingCareerBasesOnBalls,
    _kBattingCareerRBIs,
    _kBattingCareerRuns,
    _kBattingCareerStolenBases,
    _kBattingCareerStrikeouts,
    _kBattingCareerRecordCnt,
};

enum _tPitchingSeasonRecord : int
{
    _kPitchingInnings,
    _kPitchingStrikeouts,
    _kPitchingBasesOnBalls,
    _kPitchingERA,
    _kPitchingSaves,
    _kPitchingWins,
    _kPitchingLoses,
    _kPitchingCompleteGames,
    _kPitchingShutouts,
    _kPitchingWinStreak,
    _kPitchingSeasonRecordCnt,
};

enum _tPitchingCareerRecord : int
{
    _kPitchingCareerInnings,
    _kPitchingCareerStrikeouts,
    _kPitchingCareerBasesOnBalls,
    _kPitchingCareerERA,
    _kPitchingCareerSaves,
    _kPitchingCareerWins,
    _kPitchingCareerLoses,
    _kPitchingCareerCompleteGames,
    _kPitchingCareerShutouts,
    _kPitchingCareerRecordCnt,
};

constexpr int SEASON_RECORD_NAME = 24;

struct Season_tSingleSeasonRecord
{
    char aName[SEASON_RECORD_NAME];  // NUL-terminated
    int32_t iYear;
    int32_t iValue;
};

struct Season_tCareerRecord
{
    char aName[SEASON_RECORD_NAME];  // NUL-terminated
    int32_t iValue;
};

// Entries of the book; null for a kind out of range.
Season_tSingleSeasonRecord* Season_GetSeasonBattingRecord(_tBattingSeasonRecord eKind);
Season_tSingleSeasonRecord* Season_GetSeasonPitchingRecord(_tPitchingSeasonRecord eKind);
Season_tCareerRecord* Season_GetCareerBattingRecord(_tBattingCareerRecord eKind);
Season_tCareerRecord* Season_GetCareerPitchingRecord(_tPitchingCareerRecord eKind);
// Store a new record; non-zero when it was taken (a current season, a kind in range and a value
// above the entry's). The name is cut to 23 characters.
int Season_SetSeasonBattingRecord(_tBattingSeasonRecord eKind, const char* pszName, int iYear,
                                  int iValue);
int Season_SetSeasonPitchingRecord(_tPitchingSeasonRecord eKind, const char* pszName, int iYear,
                                   int iValue);
int Season_SetCareerBattingRecord(_tBattingCareerRecord eKind, const char* pszName, int iValue);
int Season_SetCareerPitchingRecord(_tPitchingCareerRecord eKind, const char* pszName, int iValue);
// Empties the book (every name empty, every value and year 0).
void Season_ClearRecordBook();

enum Season_tNewsType : int
{
    Season_kNews_Milestone_Hits,
    Season_kNews_Milestone_HR,
    Season_kNews_Milestone_Walks,
    Season_kNews_Milestone_Strikeouts,
    Season_kNews_Milestone_Innings,
    Season_kNews_Milestone_Run,
    Season_kNews_Milestone_RBI,
    Season_kNews_Milestone_SB,
    Season_kNews_Milestone_Saves,
    Season_kNews_Milestone_Wins,
    Season_kNews_Record_Hits,
    Season_kNews_Record_HomeRuns,
    Season_kNews_Record_Triples,
    Season_kNews_Record_Doubles,
    Season_kNews_Record_Walks,
    Season_kNews_Record_PitcherBBs,
    Season_kNews_Record_PitcherSOs,
    Season_kNews_Record_Strikeouts,
    Season_kNews_Record_Innings,
    Season_kNews_Record_AtBats,
    Season_kNews_Record_Runs,
    Season_kNews_Record_RBIs,
    Season_kNews_Record_StolenBases,
    Season_kNews_Record_Saves,
    Season_kNews_Record_Wins,
    Season_kNews_Record_Loses,
    Season_kNews_Record_CGs,
    Season_kNews_Record_SHOs,
    Season_kNews_Record_HittingStreak,
    Season_kNews_Record_PitchingStreak,
    Season_kNews_Career_Record_Hits,
    Season_kNews_Career_Record_HomeRuns,
    Season_kNews_Career_Record_Triples,
    Season_kNews_Career_Record_Doubles,
    Season_kNews_Career_Record_Walks,
    Season_kNews_Career_Record_PitcherBBs,
    Season_kNews_Career_Record_PitcherSOs,
    Season_kNews_Career_Record_Strikeouts,
    Season_kNews_Career_Record_Innings,
    Season_kNews_Career_Record_AtBats,
    Season_kNews_Career_Record_Runs,
    Season_kNews_Career_Record_RBIs,
    Season_kNews_Career_Record_StolenBases,
    Season_kNews_Career_Record_Saves,
    Season_kNews_Career_Record_Wins,
    Season_kNews_Career_Record_Loses,
    Season_kNews_Career_Record_CGs,
    Season_kNews_Career_Record_SHOs,
    Season_kNews_HittingStreak,
    Season_kNews_PitchingStreak,
    Season_kNews_ThreeOrMore_HomeRuns,
    Season_kNews_PerfectGame,
    Season_kNews_Shutout,
    Season_kNews_NoHitter,
    Season_kNewsTypeCnt,
};

struct Season_tDate
{
    int32_t iYear;
    int32_t iMonth;  // 1..12
    int32_t iDay;    // 1..31
};

// One news item; the player is kept as his index in the current view (-1 none).
struct Season_tNewsItem
{
    Season_tNewsType eType;
    Season_tDate date;
    int32_t iPlayer;
    int32_t iValue;
};

constexpr int SEASON_NEWS_LOG_MAX = 64;

// The current date of the season (the franchise year's opening day in the stand-in).
Season_tDate* Season_GetDate();
// Appends an item; without a current season nothing is logged. When the log is full the oldest
// item gives way.
void Season_AddToNewsLog(Season_tNewsType eType, const Season_tDate* pDate, Stats_tDBForm* pStats,
                         int iValue);
// Items in the log, oldest first; null past the end.
int Season_GetNewsCount();
const Season_tNewsItem* Season_GetNewsItem(int i);
void Season_ClearNewsLog();
