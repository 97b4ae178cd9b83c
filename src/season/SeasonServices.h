#pragma once
// What the player database asks of the season and franchise engine: coaches, franchise and
// season state, the lifeline rating, scouting, the simulator's probabilities, tournaments and
// transactions. Until the engine exists these are stand-ins over the plain state record
// Season_services, which start-up leaves as "no franchise, no season, no tournament" and tests
// set directly.

#include <cstdint>

struct Stats_tDBForm;

// Coach types of Coach_GetCoach.
enum _tCoachTypes : int
{
    Coach_kHeadCoach = 0,
    Coach_kBattingCoach = 1,
    Coach_kPitchingCoach = 2,
};

// Bonus kinds a coach grants, in rating points.
enum Coach_tBonus : int
{
    Coach_kContactHitting,
    Coach_kPowerHitting,
    Coach_kHittingDiscipline,
    Coach_kStealing,
    Coach_kPitchingVelocity,
    Coach_kPitchingControl,
    Coach_kPitchingSelection,
    Coach_kPitchingStamina,
    Coach_kDefense,
    Coach_kBonusCnt,
};

// The least of a coach record: his bonuses, his kind letter and the rating that scales a
// head coach's assistants.
struct Coach_tDBForm
{
    int8_t aBonus[Coach_kBonusCnt];
    char cKind;       // 'H' marks a head coach whose assistants' bonuses are scaled
    int8_t s8Rating;  // 0..100
};

// Cleared at program start (no franchise, no season, coaching off).
struct Season_tServices
{
    int bFranchiseMode;
    int iFranchiseTeam;  // user's club in franchise mode
    int iFranchiseYear;  // franchise's current year
    int bCoachingOn;
    Coach_tDBForm* apCoach[30][3];  // [club][_tCoachTypes], null when the club has none
    int bSeasonExists;              // a season, franchise or tournament record is current
    int bSeasonIsOver;
    int bUseCurrentYearStats;
    int iSeasonLength;       // games per club; 0 reads as 162
    int iSeasonGameCnt;      // the current season's iGameCnt
    int aFirstGameScore[2];  // scores of the season's first scheduled game
    int bDesignatedHitter;   // the displayed line-up's situation
    int bRightyPitcher;
    int bTourneyMode;
    int iTourneyBracket;     // -1 when none
    uint32_t uTourneyTeams;  // bit per club that takes part
};
extern Season_tServices Season_services;

// Restores the start-up state.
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
// 1.0, or 0.95 + 0.2 x rating / 100 for a head coach of kind 'H'.
float Coach_GetManagerCoachTimeModifier(Coach_tDBForm* pHeadCoach);

int Franchise_IsFranchiseMode();
int Franchise_GetTeam();
int Franchise_GetYear();

// The player's overall value 0..100 for pitchers and positions (stand-in: his overall rating).
int Lifeline_GetRating(Stats_tDBForm* pStats);
// A true rating as the user's scouts show it (stand-in: unchanged).
int Scout_BiasDisplay(int iValue, int iAge, int bPitcher, Stats_tDBForm* pStats);

// The least of a season record: the screen to return to after a load and the season's games
// per club.
struct Season_tSeason
{
    int16_t iReturnScreen;
    int16_t aPad;
    int32_t iGameCnt;
};

// The current season record, or null outside season, franchise and tournament modes.
Season_tSeason* Season_GetCurrentSeason();
// Makes a fresh season current and not over, with an empty record book and news log.
void Season_SetUpSeason(int iGameCnt);

int Season_HasCurrentSeason();
int Season_SeasonIsOver();
int Season_UseCurrentYearStats();
int Season_GetSeasonLength();
// The current season's iGameCnt (0 without a season).
int Season_GetGameCnt();
// Non-zero when the season's first scheduled game has a non-zero score.
int Season_FirstGamePlayed();
// The club's games divided by the season's game count, 0.0 outside 0..29 or without a season.
float Season_GetPercentSeasonTeam(int iTeam);
int Season_IsDesignatedHitter();
int Season_IsRightyPitcher();

// Stats_tPlayerRating kinds used by the performance grades.
enum Stats_tPlayerRating : int
{
    Stats_kRatingType_BB = 1,
    Stats_kRatingType_H = 2,
    Stats_kRatingType_HR = 5,
};
// The simulator's probability per at-bat of an outcome for the hitter (stand-in from his
// ratings against right-handed pitchers).
float Sim_GetPlayerExpectedProbability(Stats_tDBForm* pStats, Stats_tPlayerRating iKind);

int Tourney_IsTourneyMode();
int Tourney_GetCurrentBracket();
int Tourney_TeamParticipated(int iTeam);

// 65 in franchise mode, else 50.
int Transactions_GetMinPlayerValue();
// The player's trade value to a club (stand-in: his value field, else his overall rating).
int Transactions_EvaluatePlayer(Stats_tDBForm* pStats, int iTeam);

// The franchise record, or null outside franchise mode (stand-in: a marker while the mode is
// current).
const void* Franchise_GetCurrentFranchise();
// After a game save has loaded: make the long-term mode's record in the game-mode region
// current and go to the screen it stored. Stand-ins: they record the call and make the mode
// current.
void Season_Reload(void* pModeRam);
void Franchise_Reload(void* pModeRam);
void Tourney_Reload(void* pModeRam);
void BLC_Reload(void* pModeRam);

// ---- what the lineup module asks of the season engine (stand-ins; see SeasonLineupStandIn) ----

// Before a season game: day offs by the depth chart's percentages; non-zero when a starter
// rests (stand-in: records the call, rests nobody).
int Season_PreGameDepthChartAdjustments(int iTeamIndex, int bRightyPitcher, int bDesignatedHitter,
                                        int nHomeOrVisit);
// The human manager (0-based) of a club, -1 for a computer club.
int Season_GetPlayerInxForTeam(int iTeamInx);
void Season_SetPlayerInxForTeam(int iTeamInx, int iPlayerInx);  // stand-in control
// The season's choice that the computer keeps the human clubs' lineups too.
int Season_GetAutoLineups();
void Season_UnPauseSim(int bUnPause);
void Season_EndSim();
// The best healthy player of the club's majors (or minors) who can play the position and is on
// no lineup card, or null.
Stats_tDBForm* Transactions_FindBestReplacementPlayer(int iTeamInx, uint8_t nPos, int bFromMajors);
