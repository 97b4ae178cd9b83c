#pragma once
// The season's news log and the league record book with the season's award winners.
//
// The news log is a ring of 2,048 items (at most 2,047 kept) in its own region of the
// persistent block ("News Save Buffer"), cleared by every new season. The record book is the
// last group of fields of the season record, kept across franchise years.

#include <cstddef>
#include <cstdint>

#include "src/season/Season.h"

// ---- news ----

enum Season_tNewsType : int8_t
{
    Season_kNews_None = 0,
    Season_kNews_Injury = 1,
    Season_kNews_Recovery = 2,
    Season_kNews_Traded = 3,
    Season_kNews_AcquiredFA = 4,
    Season_kNews_AcquiredTrade = 5,
    Season_kNews_Released = 6,
    Season_kNews_CalledUp = 7,
    Season_kNews_SentDown = 8,
    Season_kNews_Free = 9,
    Season_kNews_Retired = 10,
    Season_kNews_AIchange = 11,
    Season_kNews_CoachFired = 12,
    Season_kNews_CoachHired = 13,
    Season_kNews_Resigned = 14,
    Season_kNews_SignedFA = 15,
    Season_kNews_ShoppedPlayer = 16,
    Season_kNews_HittingStreak = 17,
    Season_kNews_PitchingStreak = 18,
    Season_kNews_HallOfFame = 19,
    Season_kNews_Milestone_Hits = 20,
    Season_kNews_Milestone_HR,
    Season_kNews_Milestone_SB,
    Season_kNews_Milestone_Run,
    Season_kNews_Milestone_RBI,
    Season_kNews_Milestone_Games,
    Season_kNews_Milestone_Walks,
    Season_kNews_Milestone_Wins,
    Season_kNews_Milestone_Saves,
    Season_kNews_Milestone_Innings,
    Season_kNews_Milestone_Strikeouts = 30,
    Season_kNews_Record_Runs = 31,
    Season_kNews_Record_RBIs,
    Season_kNews_Record_AtBats,
    Season_kNews_Record_HomeRuns,
    Season_kNews_Record_Doubles,
    Season_kNews_Record_Triples,
    Season_kNews_Record_Hits,
    Season_kNews_Record_BattingAvg,
    Season_kNews_Record_Walks,
    Season_kNews_Record_Strikeouts,
    Season_kNews_Record_StolenBases,
    Season_kNews_Record_Slugging,
    Season_kNews_Record_OBP,
    Season_kNews_Record_OPS,
    Season_kNews_Record_HittingStreak,
    Season_kNews_Record_PitchingStreak,
    Season_kNews_Record_Innings,
    Season_kNews_Record_PitcherSOs,
    Season_kNews_Record_PitcherBBs,
    Season_kNews_Record_ERA,
    Season_kNews_Record_Saves,
    Season_kNews_Record_Wins,
    Season_kNews_Record_Loses,
    Season_kNews_Record_CGs,
    Season_kNews_Record_SHOs = 55,
    Season_kNews_Career_Record_Runs = 56,
    Season_kNews_Career_Record_RBIs,
    Season_kNews_Career_Record_AtBats,
    Season_kNews_Career_Record_HomeRuns,
    Season_kNews_Career_Record_Doubles,
    Season_kNews_Career_Record_Triples,
    Season_kNews_Career_Record_Hits,
    Season_kNews_Career_Record_BattingAvg,
    Season_kNews_Career_Record_Walks,
    Season_kNews_Career_Record_Strikeouts,
    Season_kNews_Career_Record_StolenBases,
    Season_kNews_Career_Record_Slugging,
    Season_kNews_Career_Record_OBP,
    Season_kNews_Career_Record_OPS,
    Season_kNews_Career_Record_Innings,
    Season_kNews_Career_Record_PitcherSOs,
    Season_kNews_Career_Record_PitcherBBs,
    Season_kNews_Career_Record_ERA,
    Season_kNews_Career_Record_Saves,
    Season_kNews_Career_Record_Wins,
    Season_kNews_Career_Record_Loses,
    Season_kNews_Career_Record_CGs,
    Season_kNews_Career_Record_SHOs = 78,
    Season_kNews_Increased_Fan_Interest = 79,
    Season_kNews_Decreased_Fan_Interest = 80,
    Season_kNews_ThreeOrMore_HomeRuns = 81,
    Season_kNews_NoHitter = 82,
    Season_kNews_PerfectGame = 83,
    Season_kNews_Shutout = 84,
    Season_kNews_HomeFieldWorldSeries = 85,
    Season_kNews_PlayerWeekNL = 86,
    Season_kNews_PlayerWeekAL = 87,
    Season_kNews_BatterMonthNL = 88,
    Season_kNews_BatterMonthAL = 89,
    Season_kNews_PitcherMonthNL = 90,
    Season_kNews_PitcherMonthAL = 91,
    Season_kNews_Count = 92,
};

// One news item, 20 bytes as saved.
struct Season_tNews
{
    int8_t iType;  // Season_tNewsType; -2 in a cleared slot
    int8_t iSection;
    uint8_t aPad0[2];
    int32_t iParam1;  // the kind's figure: a count, a club, a length, a record value
    int8_t iMonth;
    int8_t iDay;
    uint8_t aPad1[2];
    int32_t iPlayerID;  // the player's id; the coach's index for the coach kinds; -1 none
    int8_t iTeamInx;
    uint8_t iFiller[3];
};
static_assert(sizeof(Season_tNews) == 20);

constexpr int SEASON_NEWS_SLOTS = 2048;

// The news region as it lies in the persistent block (and the save).
struct _tNewsData
{
    int8_t iNewsSection;
    uint8_t aPad[3];
    int32_t iNewsHead;  // the slot written next
    int32_t iNewsTail;  // the oldest item; empty when equal to the head
    Season_tNews aLeagueNewsQueue[SEASON_NEWS_SLOTS];
};
static_assert(sizeof(_tNewsData) == 40972);

enum _tNewsSection : int
{
    _kNewsSection_All = 0,
    _kNewsSection_Injuries,
    _kNewsSection_Trades,
    _kNewsSection_Promotions,
    _kNewsSection_FA,
    _kNewsSection_Coach,
    _kNewsSection_Retirement,
    _kNewsSection_HallOfFame,
    _kNewsSection_PeriodicAwards,
    _kNewsSection_MilestonesRecords,
    _kNewsSection_Misc,
};

constexpr int SEASON_NEWS_ALL_TEAMS = 33;  // the team filter that passes every club

void Season_ClearNewsLog();
// Appends an item dated pWhen; nothing with no season. For the coach kinds pWho is a
// Coach_tDBForm.
void Season_AddToNewsLog(Season_tNewsType iWhat, const Season_tDate* pWhen, void* pWho, int iHow);
// Item number iRecordSkip (0 the newest) among those passing the filter, null past them.
Season_tNews* Season_GetPrintNewsRecord(int iRecordSkip, int iTeamFilter, int bFromSimulator);
unsigned char _ValidNewsItem(const Season_tNews* pNews, int iTeamFilter, int bFromSimulator);
int Season_GetNewsSection();
void Season_SetNewsSection(int iSection);
// The news region (null before Season_Init).
_tNewsData* Season_GetNewsData();
// The count of news items the news screen last made for its club filter.
int Season_GetNewsRecordCnt();

// ---- record book ----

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
constexpr uint16_t SEASON_NO_WINNER = 0xFFFF;

// Entries of the active season's book (the kind taken modulo 256); null with no season or a
// kind past the table.
Season_tSingleSeasonRecord* Season_GetSeasonBattingRecord(_tBattingSeasonRecord iRecord);
Season_tSingleSeasonRecord* Season_GetSeasonPitchingRecord(_tPitchingSeasonRecord iRecord);
Season_tCareerRecord* Season_GetCareerBattingRecord(_tBattingCareerRecord iRecord);
Season_tCareerRecord* Season_GetCareerPitchingRecord(_tPitchingCareerRecord iRecord);
// Store the holder (at most 23 characters), year and value; 1 when the holder's name changed.
int Season_SetSeasonBattingRecord(_tBattingSeasonRecord iRecord, const char* aName, int iYear,
                                  int iValue);
int Season_SetSeasonPitchingRecord(_tPitchingSeasonRecord iRecord, const char* aName, int iYear,
                                   int iValue);
int Season_SetCareerBattingRecord(_tBattingCareerRecord iRecord, const char* aName, int iValue);
int Season_SetCareerPitchingRecord(_tPitchingCareerRecord iRecord, const char* aName, int iValue);
// Every entry "-", year 0, value 0; the earned-run averages 9999.
void Season_ClearRecordBook();
// The first-year table of the league's marks.
void _InitMLBRecords();
// The rate records (averages, earned-run average) when the regular season ends.
void Season_CheckForRecordBreakers();
// The season's individual award winners.
void Season_FindIndividualAwardWinners();
