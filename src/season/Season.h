#pragma once
// The season record: one season of the 30 major-league clubs (calendar, schedule, human clubs,
// set-up choices, the postseason bracket, award winners and the league record book), kept in
// the game-mode region of the persistent block so that a save carries it. A franchise record
// begins with one. The module keeps a pointer to the active record (null: no season).
//
// Fields that the console kept as addresses are 32-bit indexes here, so a save written by one
// run loads in another: matchups index aSchedule, clubs and players index their databases, -1
// is none.

#include <cstddef>
#include <cstdint>

#include "src/season/Tourney.h"

struct Stats_tDBForm;
struct RuleS_tRules;

constexpr int SEASON_CLUB_CNT = 30;
constexpr int SEASON_MAX_MATCHUPS = 2431;  // 30 x 162 / 2 games and the All-Star game
constexpr int SEASON_LENGTH_CNT = 6;       // the schedule members
constexpr int SEASON_FIRST_YEAR = 2003;

// A calendar instant; also the first six bytes of a schedule record. Ordered by its key alone.
struct Season_tDate
{
    int8_t iDayOfWeek;  // 0..6, wraps with the arithmetic
    int8_t iMonth;      // 0 January .. 11 December
    int8_t iDay;        // 1..31
    int8_t iYear;       // year counter from 1; never changed by the arithmetic
    int16_t iTime24;    // hours x 100 + minutes; 2400 a day
};
static_assert(sizeof(Season_tDate) == 6);

// One scheduled game, 10 bytes in memory and in the schedule files; unplayed while both
// scores are 0. Times are Eastern.
struct Season_tMatchup
{
    Season_tDate date;
    int8_t iVisitingScore;
    int8_t iHomeScore;
    uint8_t iVisitTeam;  // 30/31 the All-Star sides
    uint8_t iHomeTeam;
};
static_assert(sizeof(Season_tMatchup) == 10);

// The set-up options, each mirroring one row of the season rules table.
struct Season_tSeasonChoices
{
    int8_t iPlayerCnt;      // human players: live entries of aTeamList
    int8_t iSeasonLength;   // 0..5, the schedule member
    int8_t iFantasyDraft;   // 0 off, 1 random, 2 fixed, 3 serpentine
    int8_t iPlayoffFormat;  // 0..10, a row of the eight-club format table
    int8_t bInjuries;
    int8_t bCPUTrade;
    int8_t bPlayerFatigue;
    int8_t iAutoInjury;  // 0 always off, 1 minor injuries only, 2 always on
    int8_t bInterruptTrade;
    int8_t bAutoLineups;
    int8_t bAutoPitchers;
    int8_t bAutoMinors;
    int8_t bFictionalLeague;
    int8_t bTradeDeadline;
};
static_assert(sizeof(Season_tSeasonChoices) == 14);

struct Season_tResignPlayer
{
    int32_t pStats;  // player index in the database, -1 none
    int32_t bResigned;
    int32_t iNumResignAttempts;
};
static_assert(sizeof(Season_tResignPlayer) == 12);

struct Season_tSingleSeasonRecord
{
    char aName[24];  // the holder, NUL-terminated
    int32_t iYear;
    int32_t iValue;  // counts; averages x 1000; earned-run average x 100
};
static_assert(sizeof(Season_tSingleSeasonRecord) == 32);

struct Season_tCareerRecord
{
    char aName[24];
    int32_t iValue;
};
static_assert(sizeof(Season_tCareerRecord) == 28);

// Cleared whole by a new season in the first year; in later franchise years everything before
// the record book (the season proper) is cleared and the book carries over.
struct Season_tSeason
{
    int32_t nScreenSavedFrom;           // dmvSymbolType to return to after a load
    int32_t iScheduleLength;            // matchups loaded, 0..2431
    int32_t iGameCnt;                   // games per club: 10, 20, 40, 80, 120 or 162
    Season_tDate openningDate;          // first regular-season game, time 0
    Season_tDate endOfRegularSeason;    // its last game's day, time 2359
    Season_tDate endOfRegularSeasonAM;  // the same day, time 0
    Season_tDate startOfPostSeason;     // two days later
    Season_tDate todaysDate;
    int32_t pCurrentMatchup;  // index into aSchedule, -1 none
    int32_t pLastSimMatchup;  // index into aSchedule, -1 none
    Tourney_tTeamUserPair aTeamList[SEASON_CLUB_CNT];
    int32_t apTeams[SEASON_CLUB_CNT];  // club index, -1 none
    Season_tMatchup aSchedule[SEASON_MAX_MATCHUPS];
    Tourney_tTourney tournament;
    int32_t aRatings[SEASON_CLUB_CNT];
    int32_t aWeaknesses[SEASON_CLUB_CNT];  // -1 none, 0 power, 1 hitting, 2 speed, 3 defense
    int32_t aWeaknessAvg[SEASON_CLUB_CNT];
    Season_tDate lastWeaknessCalcDate;
    Season_tSeasonChoices choices;
    Season_tResignPlayer aTeamFreeAgents[SEASON_CLUB_CNT][10];
    int32_t iNumFreeAgents[SEASON_CLUB_CNT];
    int32_t iNumShoppedPlayerInterrupts;
    int32_t iNumIncomeInterrupts;
    int32_t aTeamLastMatchupDay[SEASON_CLUB_CNT];
    uint16_t iGoldGloveWinners[2][10];  // player ids by league and position 1..9, 0xFFFF none
    uint16_t iSilverSluggerWinners[2][11];
    uint16_t iRelieverOfYearReliefMan[2];
    uint16_t iMVP[2];
    uint16_t iRookieoftheYear[2];
    uint16_t iPitcherOfYear[2];
    Season_tSingleSeasonRecord SingleSeasonBattingRecords[15];
    Season_tCareerRecord CareerBattingRecords[14];
    Season_tSingleSeasonRecord SingleSeasonPitchingRecords[10];
    Season_tCareerRecord CareerPitchingRecords[9];
};
static_assert(sizeof(Season_tSeason) == 42488);
static_assert(offsetof(Season_tSeason, aSchedule) == 652);
static_assert(offsetof(Season_tSeason, tournament) == 24964);
static_assert(offsetof(Season_tSeason, SingleSeasonBattingRecords) == 41044);

// The season screens' state record, shared with the season engine; not saved.
struct Season_tCBHInfo
{
    int bFirstTimeThru;
    int bPostSeasonSafety;
    int iCurrentTeamInx;   // the club the season screens show for side 0, -1 none
    int iCurrentTeamInx2;  // for side 1
    int iGenUseInx;        // depth-chart variant shown: bit 0 against a righty, bit 1 with a DH
    Season_tDate selectDate;
    int nCurrentDateBarRecord;
    int bCheckHumanTeams;
    int iSeasonLength;
    int iFantasyDraft;
    int bRememberFictional;
    uint8_t* pNews;  // the news region of the persistent block
    // The simulation driver (SeasonDays.h).
    int bCheckForNoMoreHumanGames;  // set at every end of a simulation
    uint8_t iSimulationState;       // _tSimulationState
    uint8_t iSimWarning;            // _tSimWarn: why the stepping paused
    int bDialogIsOpen;              // the simulation screen steps the driver while set
    Season_tDate barDate;           // the day view's date
    Season_tDate endDate;           // the last date a simulation runs to
    // The All-Star vote (AllStar.h).
    uint8_t iAllStarState;  // _tAllStarState
    int iAllStarFrameDelay;
    int iCurrentLeague;  // the league the vote rates: 255 before the first, 0 National, 1 American
    // The screens' own.
    int iAltPathFlag;  // the calendar's jump to the day list, answered once by the movie's enquiry
    int iCurrentRole;  // 0..5, the rotation screen's pitcher role
    Stats_tDBForm* pCurrentPlayerStats;  // chosen on the injured-reserve screen
    RuleS_tRules* pTeamPickRules;        // the pick-teams list, inside that screen's heap mark
};
extern Season_tCBHInfo _seasonCBHInfo;

// Set when the National League has home field in the World Series; not saved, starts set.
extern int _bNationalHomeWorldSeries;

// ---- lifecycle ----

// Cold start: clears the active pointer, reserves the 40,972-byte "News Save Buffer" in the
// persistent block, and answers the bytes the game-mode region must hold for a season.
unsigned int Season_Init();
void Season_Close();
// Builds a new season in the region from the choices. False (one diagnostic line naming the
// schedule member) when the schedule cannot be loaded: then no season is active.
[[nodiscard]] bool Season_NewSeason(void* pModeRam, const Season_tSeasonChoices* pChoices);
// Re-attaches a season restored with a save. A record whose counts, indexes, dates or choices
// are out of range is refused (false, one line) and left as it was; no season is then active.
bool Season_Reload(void* pModeRam);
void Season_SetRememberFictional(int bRemember);

// ---- queries ----
Season_tSeason* Season_GetCurrentSeason();
int Season_SeasonIsOver();  // 1 with no season or once todaysDate reaches the end of the season
int Season_IsStartSeason();
Season_tDate* Season_GetDate();  // todaysDate (a zero date with no season)
Season_tDate* Season_GetDateEndofRegularSeason();
int Season_GetSeasonLength();  // iGameCnt, 0 with no season
int Season_GetPlayerInxForTeam(int iTeamInx);
int _GetUserInxForTeam(int iTeamInx);
int Season_GetCurrentTeam(int team);
void Season_SetCurrentTeam(int iVisit, int iTeamInx);
// The next human club in the direction iDir; -1 when no club is human.
int Season_SetNextHumanTeamForCBH(int iDir);
int Season_IsPastTradeDeadline();
int Season_GetDraftType();
int Season_IsFirstTimeThru();
void Season_SetFirstTimeThru(int bFirst);
// Each choice to or from the iChoiceValue of the set-up rule it mirrors (PLAYER_CNTRule,
// SEASON_LENGTHRule, ... in field order), so the rules screen shows and edits them.
void Season_SetToSettings(const Season_tSeasonChoices* pChoices);
void Season_SetFromSettings(Season_tSeasonChoices* pChoices);
int Season_IsFatigueMode();
int Season_IsDesignatedHitter();
int Season_IsRightyPitcher();
int Season_IsFictionalLeague();
int Season_UseCurrentYearStats();
float Season_GetPercentSeasonTeam(int iTeamIndex);
int Season_GetAvgPlayerCnt();
// The season's choice that the computer keeps the human clubs' lineups too (0 with no season).
int Season_GetAutoLineups();

constexpr int SEASON_CHOICE_CNT = 14;

// ---- schedule and calendar ----

// Games per club of each season-length choice, and the schedule members.
inline constexpr int _aScheduleGameCnt[SEASON_LENGTH_CNT] = {10, 20, 40, 80, 120, 162};
inline constexpr const char* _aScheduleFileNames[SEASON_LENGTH_CNT] = {
    "SCHEDULE10.BIN", "SCHEDULE20.BIN",  "SCHEDULE40.BIN",
    "SCHEDULE80.BIN", "SCHEDULE120.BIN", "SCHEDULE162.BIN"};
extern const Season_tDate _startOfMarch;
extern const Season_tDate _endOfOctober;
extern const Season_tDate _TradeDeadline;

constexpr int32_t Season_DateKey(const Season_tDate& d)
{
    return int32_t(d.iMonth) * (1 << 24) + int32_t(d.iDay) * (1 << 16) + d.iTime24;
}

// Checks a schedule member and copies it into the record's schedule. False (one line naming
// the member) when its size is not 16 + 10 x count, it holds more than 2,431 games, its keys
// are out of order, or a game names a club above 32, the same club twice or a bad date.
[[nodiscard]] bool Season_ParseSchedule(Season_tSeason* pSeason, const char* pszMember,
                                        const uint8_t* pData, uint32_t uSize);
// Reads the member of "STATS\SCHEDULE.BIN" for the choice into the record.
[[nodiscard]] bool Season_LoadSchedule(Season_tSeason* pSeason, int iSeasonLength);

int Season_AddTimeToDate(Season_tDate* pTarget, const Season_tDate* pSource, int iTimeDelta,
                         const Season_tDate* pMin, const Season_tDate* pMax);
int _dayInYear(const Season_tDate* pDate);
int _SameDayInYear(const Season_tDate* pA, const Season_tDate* pB);
Season_tDate Season_GetDateDifference(const Season_tDate* pDate1, const Season_tDate* pDate2);
Season_tMatchup* Season_GetNextGameInDateRange(const Season_tDate* pStartDate,
                                               const Season_tDate* pEndDate,
                                               Season_tMatchup* pMatchup, int bInclusive,
                                               int bUnPlayedOnly);
Season_tMatchup* _GetNextGameInDateRange(const Season_tDate* pStartDate,
                                         const Season_tDate* pEndDate, Season_tMatchup* pMatchup,
                                         int bInclusive, int bUnPlayedOnly);
Season_tMatchup* Season_GetNextGameForDate(const Season_tDate* pDate, Season_tMatchup* pMatchup,
                                           int iTeamInx);
int _GetCountOfGamesIncludingMatchup(const Season_tDate* pStartDate, const Season_tDate* pEndDate,
                                     const Season_tMatchup* pMatchup1);
void Season_FlipSchedule();
int Season_GetSeriesLength(int iVisitTeam, int iHomeTeam, const Season_tDate* pDate,
                           int* psiGamesPlayed);
int _LocalTime(const Season_tMatchup* pMatchup);
Season_tDate* Season_GetGameDate();
// The matchup an index field names, null for -1 or out of range.
Season_tMatchup* Season_GetMatchup(int32_t iIndex);
int32_t Season_GetMatchupIndex(const Season_tMatchup* pMatchup);
