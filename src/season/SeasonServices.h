#pragma once
// What the player database and the season record ask of the rest of the season and franchise
// engine: coaches, the franchise, the lifeline rating, scouting and tournaments.
// Until those parts exist these are stand-ins over the plain state record Season_services, which
// start-up leaves as "no franchise, no tournament" and tests set directly. The season record itself is Season.h.

#include <cstdint>

#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/Tourney.h"

struct Stats_tDBForm;
struct Season_tDate;

// Coach types of Coach_GetCoach.
enum _tCoachTypes : int
{
    Coach_kHeadCoach = 0,
    Coach_kBattingCoach = 1,
    Coach_kPitchingCoach = 2,
};

// One coach of "COACHDB.BIN" (64 bytes, little-endian), hired or free. Time shares are percents
// of the coach's working time; bonuses are the rating points he now adds.
struct Coach_tDBForm
{
    char aGEN_NAME[18];       //  0: zero-terminated
    int8_t s8GEN_TEAMINX;     // 18: club 0..29; -1 free
    uint8_t cGEN_IS_A_SCOUT;  // 19: 'H' manager, 'B' batting, 'P' pitching, 'M' minors, 'S' scout
    int8_t s8COACH_PITCHRATING;         // 20
    int8_t s8COACH_HITRATING;           // 21
    int8_t s8GEN_CONTRACT_LENGTH;       // 22: years left
    uint8_t aFiller_0[1];               // 23
    int16_t s16GEN_ID;                  // 24
    int8_t s8MANAGER_COACH_TIME;        // 26: manager's share on coaching the coaches
    int8_t s8MANAGER_STEALING;          // 27
    int8_t s8MANAGER_DEFENSE;           // 28
    int8_t s8MANAGER_TIME_OFF;          // 29
    int8_t s8BATTING_CONTACT;           // 30
    int8_t s8BATTING_POWER;             // 31
    int8_t s8BATTING_DISCIPLINE;        // 32
    int8_t s8PITCHING_VELOCITY;         // 33
    int8_t s8PITCHING_CONTROL;          // 34
    int8_t s8PITCHING_SELECTION;        // 35
    int8_t s8PITCHING_STAMINA;          // 36
    int8_t s8MINORS_TOP_PROSPECTS;      // 37
    int8_t s8MINORS_ENTIRE_TEAM;        // 38
    int8_t s8SCOUT_OWN_TEAM;            // 39
    int8_t s8SCOUT_OTHER_TEAM;          // 40
    int8_t s8SCOUT_ROOKIES;             // 41
    int8_t s8SCOUT_FOREIGN;             // 42
    int8_t s8MANAGER_STEALING_BONUS;    // 43
    int8_t s8MANAGER_DEFENSE_BONUS;     // 44
    int8_t s8MANAGER_TIME_OFF_BONUS;    // 45
    int8_t s8BATTING_CONTACT_BONUS;     // 46
    int8_t s8BATTING_POWER_BONUS;       // 47
    int8_t s8BATTING_DISCIPLINE_BONUS;  // 48
    int8_t s8PITCHING_VELOCITY_BONUS;   // 49
    int8_t s8PITCHING_CONTROL_BONUS;    // 50
    int8_t s8PITCHING_SELECTION_BONUS;  // 51
    int8_t s8PITCHING_STAMINA_BONUS;    // 52
    int8_t s8SCOUT_OWN_TEAM_BONUS;      // 53
    int8_t s8SCOUT_OTHER_TEAM_BONUS;    // 54
    int8_t s8SCOUT_ROOKIES_BONUS;       // 55
    int8_t s8SCOUT_FOREIGN_BONUS;       // 56
    int8_t s8GEN_SALARY;                // 57: budget points
    int8_t s8GEN_FUTURESALARY;          // 58: of a new contract, from the next year
    int8_t s8YEARS_WANTED;              // 59: asked for as a free coach
    int8_t s8BEST_OFFER;                // 60: -1 none
    uint8_t aFiller_1[3];               // 61
};
static_assert(sizeof(Coach_tDBForm) == 64);

constexpr uint32_t COACH_RECORD_SIZE = 64;
constexpr uint32_t COACH_MAX_RECORDS = 1000;

// Reads "COACHDB.BIN" of the open statistics archive into the region "UserRec" of its size,
// taken from the persistent block after the databases before it. Answers false (one diagnostic
// line) when the file is missing or not a coach record file.
[[nodiscard]] bool Coach_Init(int hDirFile);
// Forgets the loaded coach records (their block is going away); Season_ResetServices does it too.
void Coach_Forget();
// The coach records loaded by Coach_Init and their count (null and 0 before).
Coach_tDBForm* Coach_GetDataBase();
int Coach_GetCoachCnt();

// Cleared at program start (coaching off).
struct Season_tServices
{
    int bCoachingOn;
    Coach_tDBForm* apCoach[30][3];  // [club][_tCoachTypes], null when the club has none
};
extern Season_tServices Season_services;

// Restores the start-up state: no season, no franchise (a franchise game type goes back to none).
void Season_ResetServices();

Coach_tDBForm* Coach_GetCoach(int iTeam, int iType);
int Coach_IsCoachingOn();
int Coach_GetContactHittingBonus(Coach_tDBForm* pCoach);
int Coach_GetPowerHittingBonus(Coach_tDBForm* pCoach);
int Coach_GetHittingDisciplineBonus(Coach_tDBForm* pCoach);
int Coach_GetCoachStealingBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingVelocityBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingControlBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingSelectionBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingStaminaBonus(Coach_tDBForm* pCoach);
int Coach_GetCoachDefenseBonus(Coach_tDBForm* pCoach);
int Coach_GetCoachTimeOffBonus(Coach_tDBForm* pCoach);
// 1.0, or 0.95 + 0.2 x rating / 100 for a head coach of kind 'H'.
float Coach_GetManagerCoachTimeModifier(Coach_tDBForm* pHeadCoach);

// Stores every club's starting overall rating in the season's aRatings (stand-in: records the
// call).
void Franchise_SetInitialTeamRatings();

// The player's overall value 0..100 for pitchers and positions (stand-in: his overall rating).
int Lifeline_GetRating(Stats_tDBForm* pStats);
// The lasting effect of a serious injury on the player (stand-in until player development
// exists: records the call, changes nothing).
void LifeLine_SeriousInjuryExp(Stats_tDBForm* pStats);
// A true rating as the user's scouts show it (stand-in: unchanged).
int Scout_BiasDisplay(int iValue, int iAge, int bPitcher, Stats_tDBForm* pStats);

// After a game save has loaded: make the challenge's record in the game-mode region current
// (stand-in: records the call). The other modes' are Tourney_Reload, Season_Reload and
// Franchise_Reload.
void BLC_Reload(void* pModeRam);

// ---- what the lineup module asks of the season engine (stand-ins; see SeasonLineupStandIn) ----

// Before a season game of a club with decisions: at most one regular per shared backup gets the
// day off, drawn by the depth chart's percentages from a seed of the year, the club's record and
// index; non-zero when anyone rests. Unusable depth charts are regenerated instead
// (SeasonRoster.cpp).
int Season_PreGameDepthChartAdjustments(int iTeamIndex, int bRightyPitcher, int bDesignatedHitter,
                                        int nHomeOrVisit);
void Season_UnPauseSim(int bUnPause);
void Season_EndSim();

// ---- what the simulation asks of roster upkeep ----

// A major leaguer's attachment to his club: his field, plus his head coach's time-off bonus in
// a franchise with coaching on during the regular season; 0 off a major roster or without a club
// (SeasonRoster.cpp).
int Season_GetPlayerLoyaltyToTeam(Stats_tDBForm* pStats);

// ---- what the season's days ask of coaches, the computer manager, the roster rules, the
// postseason and the All-Star game (stand-ins; see SeasonDaysStandIn.cpp) ----

// Recomputes the coaching bonuses (stand-in: records the call).
void Coach_AdjustBonuses();
// The computer general manager's decisions after a club's game (stand-in: none).
void ManagerAI_MakeDecisions(int iTeamIndex, int iScoreDifference);
// The end-of-season franchise books (stand-ins: record the call).
void Franchise_UpdateCareerRecord();
void Franchise_RegularSeasonLoyalty();
void Franchise_StoreTeamRecords();
void Franchise_IncreaseManagerRanking(int iAmount);
// The National League has home field in the World Series: the All-Star game's verdict during a
// season, else a fresh coin flip.
int Season_IsNLHomeAdvantageWorldSeries();
// Starts the postseason once after the last regular-season game: books closed, four clubs a
// league entered and seeded, the season's tournament started.
void _StartPostSeason();
// Rates every major leaguer for the All-Star vote in one pass (AllStar.cpp).
void _RateTheAllStars2();
// The All-Star game's park: 20 in the first year, 7 in 2004, later a park of the home league.
int Season_GetAllStarStadium(int bIsNationalHome);
