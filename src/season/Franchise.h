#pragma once
// The franchise: a season that runs year after year. Its record sits at the start of the
// game-mode region of the persistent block, so every game save carries it; it begins with the
// season record, so the franchise is also the season. The module keeps the active record (null:
// no franchise). The queries here adapt the whole program to the franchise mode.

#include <cstddef>
#include <cstdint>

#include "src/core/save/SaveGame.h"
#include "src/season/Season.h"
#include "src/season/Tourney.h"

constexpr int FRANCHISE_HALL_OF_FAME_CNT = 100;
constexpr int FRANCHISE_MEDALLION_CNT = 18;
constexpr int FRANCHISE_LAST_YEAR = SEASON_FIRST_YEAR + 199;
constexpr uint8_t FRANCHISE_NO_MEDALLION = 255;

struct Franchise_tHallOfFame
{
    char aName[24];  // NUL-terminated
    int32_t iPosition;
    int32_t iYearInducted;
    int32_t iPercentVote;  // 0..100
};
static_assert(sizeof(Franchise_tHallOfFame) == 36);

// The choices of the franchise set-up, each 0 or 1.
struct Franchise_tFranchiseChoices
{
    int8_t bOverrideTrades;
    int8_t bCoachesOn;
    int8_t bScoutsOn;
    int8_t bFinancesOn;
    int8_t bRandomizePotential;
};
static_assert(sizeof(Franchise_tFranchiseChoices) == 5);

struct Franchise_tFranchise
{
    Season_tSeason season;
    Tourney_tTeamUserPair team;  // the user's club
    int16_t iYear;               // 2003 the first year
    Franchise_tHallOfFame aHallOfFame[FRANCHISE_HALL_OF_FAME_CNT];
    int32_t iNumHallOfFame;    // valid entries, at most 100
    int32_t iHallOfFameIndex;  // next entry written: the entries are a ring
    int8_t iPlayoffAppearances;
    int8_t iWorldSeries;
    int32_t iWins;  // the user's, over all franchise years
    int32_t iLosses;
    int8_t iManagerRatingHi;
    int8_t iManagerRatingLo;
    int8_t iManagerRatingAvg;
    int8_t iManagerRatingCurrent;
    int32_t iManagerRatingTotal;
    uint8_t iCareerMedallions[FRANCHISE_MEDALLION_CNT][3];  // first, second, third places
    uint8_t iTeamMedallions[FRANCHISE_MEDALLION_CNT][6];    // clubs placed this year, 255 none
    Franchise_tFranchiseChoices choices;
    int32_t aNumTeamWins[SEASON_CLUB_CNT];
};
static_assert(sizeof(Franchise_tFranchise) == 46424);
static_assert(sizeof(Franchise_tFranchise) == SaveGame_kFranchiseRecordSize);
static_assert(offsetof(Franchise_tFranchise, team) == 42488);
static_assert(offsetof(Franchise_tFranchise, iYear) == 42504);
static_assert(offsetof(Franchise_tFranchise, aHallOfFame) == 42508);
static_assert(offsetof(Franchise_tFranchise, iNumHallOfFame) == 46108);
static_assert(offsetof(Franchise_tFranchise, iHallOfFameIndex) == 46112);
static_assert(offsetof(Franchise_tFranchise, iPlayoffAppearances) == 46116);
static_assert(offsetof(Franchise_tFranchise, iWins) == 46120);
static_assert(offsetof(Franchise_tFranchise, iManagerRatingHi) == 46128);
static_assert(offsetof(Franchise_tFranchise, iManagerRatingTotal) == 46132);
static_assert(offsetof(Franchise_tFranchise, iCareerMedallions) == 46136);
static_assert(offsetof(Franchise_tFranchise, iTeamMedallions) == 46190);
static_assert(offsetof(Franchise_tFranchise, choices) == 46298);
static_assert(offsetof(Franchise_tFranchise, aNumTeamWins) == 46304);

// The active record, null without a franchise; the franchise screens read it too.
extern Franchise_tFranchise* _pThisFranchise;
extern int _bCoachAutoDraft;
extern int _bStartMakingRookies;

// ---- lifecycle ----

// Forgets the active record; answers the bytes the game-mode region must hold for a franchise.
int Franchise_Init();
// Creates a franchise at the start of the game-mode region; the team-pick screen then names the
// user's club. False (one line) when there is no region or no season could be built: then no
// franchise is active.
bool _NewFranchise(const Franchise_tFranchiseChoices* pFranChoices,
                   const Season_tSeasonChoices* pSeasonChoices);
// Applies the league rules of the franchise set-up (budgets, coaches, scouts, injuries, trades).
void _HandleRules();
// Re-attaches a franchise restored with a save. A record whose year, club, hall of fame,
// medallions, choices or names are out of range, or whose season is refused, is refused (false,
// one line): then no franchise is active.
bool Franchise_Reload(void* pModeRam);
void Franchise_Close();
// The year change. False (one line) when the new season could not be built; the franchise then
// stays in the year it was.
bool Franchise_StartNewSeason();
int Franchise_PostGame(int bCompleteGame);
void Franchise_NewStats();
void Franchise_FreeNonPlayers();
void Franchise_SetCoachAutoDraft(int bAutoDraft);
// The year change's development of one player on a club or free: a year older, the year's
// experience, aging, then his overall and potential ratings again.
void Franchise_DevelopPlayer(Stats_tDBForm* p);
// The players the year change develops: those of the clubs and the free agents.
bool Franchise_IsDeveloped(const Stats_tDBForm* p);

// A new franchise's randomised potential grade 1..12 for a draw 0..99.
int Franchise_PotentialFromDraw(int r);

// ---- queries ----

// The shell's game type is franchise.
int Franchise_IsFranchiseMode();
Franchise_tFranchise* Franchise_GetCurrentFranchise();
// The user's club in franchise mode, else the season screens' club of side 0.
int Franchise_GetTeam();
// The franchise year in franchise mode, else 2003.
int Franchise_GetYear();
// True outside franchise mode and in 2003.
int Franchise_IsFirstYear();
// Games per club of the franchise's season; 0 without a franchise.
int Franchise_GetSeasonLength();
struct Coach_tDBForm;
Coach_tDBForm* Franchise_GetCoach();
// The club in medallion row iAward, slot i: 255 for none, out of range or without a franchise.
int Franchise_GetMedallionWinner(int iAward, int i);
int Franchise_GetHallOfFameCnt();
// Entry iNum, null when it is not one of the valid entries.
Franchise_tHallOfFame* Franchise_GetHallOfFameRecord(int iNum);
