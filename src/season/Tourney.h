#pragma once
// Tournaments: a knock-out ladder of 2, 4 or 8 clubs playing series of 1, 3, 5 or 7 games a
// round, the same record serving the tournament mode (in the game-mode region) and a season's
// postseason (inside the season record), with the statistics gathered per series for the
// trophy pages. The record is saved as it lies, so its references are 32-bit indexes: the round
// info names its format row, the MVP and the sorted line orders name lines.

#include <cstddef>
#include <cstdint>

#include "src/movie/DMVSymbols.h"
#include "src/shell/RuleS.h"

struct Stats_tDBForm;
struct GStats_tTeamStatGatherInfo;

// A club with the human player who manages it (also the season's list of human clubs).
struct Tourney_tTeamUserPair
{
    int32_t iTeamInx;  // club 0..29
    int32_t iUserInx;  // user profile index, -1 the computer
    int32_t iSeed;
    uint32_t iUserID;  // kept so the index can be found again after a load
};
static_assert(sizeof(Tourney_tTeamUserPair) == 16);

// Rounds and the series length of each, the first round first, the final last.
struct Tourney_tTrnyRoundInfo
{
    int16_t iCount;
    int16_t aRoundLength[3];
};

constexpr int TOURNEY_MAX_TEAMS = 8;
constexpr int TOURNEY_BRACKETS = 7;
constexpr int TOURNEY_MAX_GAMES = 7;
constexpr int TOURNEY_LINES = 25;  // player lines of one team's series statistics

struct Tourney_tDesc
{
    int32_t iTeamCnt;     // 2, 4 or 8
    int32_t iDifficulty;  // carried, not read
    // The format row: 8-club table rows 0..10 for 8 clubs, and likewise for 2 and 4 clubs;
    // TOURNEY_POSTSEASON_ROW for the postseason format without a season.
    int32_t iRoundInfo;
    Tourney_tTeamUserPair aTeamList[TOURNEY_MAX_TEAMS];
};
static_assert(sizeof(Tourney_tDesc) == 140);
constexpr int32_t TOURNEY_POSTSEASON_ROW = 100;
// The eight-club row the set-up offers first: "5-7-7".
constexpr int32_t TOURNEY_DEFAULT_FORMAT = 9;

// One series. Series 0 is the final, its children 1 and 2, theirs 3, 4 and 5, 6.
struct Tourney_tBracket
{
    int32_t iWinner;        // -1 undecided, else the winning side
    int32_t aiTeamInx[2];   // team-list entries, -1 not known yet
    int32_t aiChildren[2];  // the series whose winners become the sides, -1 first round
    int32_t aiScores0[TOURNEY_MAX_GAMES];
    int32_t aiScores1[TOURNEY_MAX_GAMES];
    int32_t iGamesToPlay;
    int32_t iGamesPlayed;
    int32_t iRoundInx;  // 0 final, 1 semi-final, 2 first round of eight
};
static_assert(sizeof(Tourney_tBracket) == 88);

// One player's line for the series; nID 0 marks an unused line.
struct _tTrnyStats
{
    int16_t nID;
    char aNAME[18];
    int16_t nSTAT_AB, nSTAT_H;
    int8_t nSTAT_2B, nSTAT_3B, nSTAT_HR, nSTAT_SB;
    int16_t nSTAT_RBI, nSTAT_R, nSTAT_BB;
    int8_t nPSTAT_W;
    int8_t nPSTAT_IP_FRAC;  // thirds, summed game by game
    int16_t nPSTAT_IP, nPSTAT_R, nPSTAT_SO, nPSTAT_H, nPSTAT_AB;
    int8_t nPSTAT_CG, nPSTAT_SHO, nPSTAT_SV;
};
static_assert(sizeof(_tTrnyStats) == 50);
static_assert(offsetof(_tTrnyStats, nPSTAT_W) == 34);
static_assert(offsetof(_tTrnyStats, nPSTAT_CG) == 46);

struct _tTrnyTmStats
{
    int16_t nTSTAT_HR, nTSTAT_R, nTSTAT_AB, nTSTAT_H, nTSTAT_2B, nTSTAT_3B, nTSTAT_AB_WITH_RISP,
        nTSTAT_H_RISP, nTSTAT_SB;
    int8_t iVictoryMargin;  // carried
    _tTrnyStats aTrnyStats[TOURNEY_LINES];
    int32_t ppaTrnyStats[TOURNEY_LINES];  // the sorted order, as line indexes 0..24
};
static_assert(sizeof(_tTrnyTmStats) == 1372);
static_assert(offsetof(_tTrnyTmStats, aTrnyStats) == 20);

struct Tourney_tTrophy
{
    int32_t symNext;  // dmvSymbolType: the screen after the trophy screen
    int32_t pMVP;     // entry x 25 + line of the series MVP, -1 not computed
    _tTrnyTmStats aTrnyTmStats[TOURNEY_MAX_TEAMS];
};

struct Tourney_tTourney
{
    Tourney_tDesc description;
    Tourney_tBracket aBrackets[TOURNEY_BRACKETS];
    int32_t iCurrentBracket;  // -1 before the first game
    int32_t bLockOutTeamChanges;
    int32_t iCurrentTeamInx;  // the team-list entry the tournament screens show
    Tourney_tTrophy trnyTrophy;
};
static_assert(sizeof(Tourney_tTourney) == 11752);
static_assert(offsetof(Tourney_tTourney, aBrackets) == 140);
static_assert(offsetof(Tourney_tTourney, trnyTrophy) == 768);

// ---- format tables ----

struct _tTrnyRoundChoices
{
    const Tourney_tTrnyRoundInfo* paRoundInfo;
    int iDefault;
    int iMax;
};
// For 2, 4 and 8 clubs; a row's index is the choice of the rules' "Playoff Format".
extern const _tTrnyRoundChoices _apTourneyFormats[3];
// Three rounds of 5, 7 and 7 games: the postseason without a season record.
extern const Tourney_tTrnyRoundInfo _playoffsFormat;
// The description the rules screen fills: difficulty 1 and eight clubs with their seeds.
extern Tourney_tDesc _tournyDescriptionSeed;
// The round info a description names, null for a bad row.
const Tourney_tTrnyRoundInfo* Tourney_GetRoundInfo(const Tourney_tDesc* pDesc);

// ---- lifecycle ----

// Forgets the active tournament; answers the record's size.
uint32_t Tourney_Init();
void Tourney_Close();
// Attaches a record restored with a save after checking it; a bad record is refused (one
// diagnostic line, no tournament active). In the tournament mode the season and franchise close
// and the menu goes to the play menu. Users are found again by their ids.
bool Tourney_Reload(void* pModeRam);
// A new empty ladder in the region from the description; every series open.
void _New_Tournament(void* pModeRam, const Tourney_tDesc* pDesc);
// Places the team list into the first-round series, the larger seed as side 0.
void _SeedTournament();
// The postseason's ladder of eight from the season's playoff format (5-7-7 without a season),
// seeded and locked.
void Tourney_StartPlayoffs(void* pModeRam, const Tourney_tTeamUserPair* pTeamList);

// ---- games ----

// Sets up the shell for the next game of the series; 1 when a user plays a club.
int _TStartAGame(Tourney_tBracket* pBracket);
// Records a finished game of the current series (nothing for a quit game or a series already
// decided) and answers the screen to go to.
dmvSymbolType Tourney_PostGame(int bCompleteGame);
// Decides the series of the subtree; answers the winning team-list entry, or -1.
int _PruneBracket(Tourney_tTourney* pTourney, Tourney_tBracket* pBracket);
// After a tournament game: the side's pitchers rested, its rotation advanced, its injured
// players replaced and recovered.
void _PostGameRosterAdjustments(int iSide);
// The finished game's box score into the series statistics (cleared at a series' first game);
// the end-of-game step calls it while the game-time copies are open.
void Tourney_ProcessEndOfGame();
// Stores symNext; the trophy screen of the current series when a user's club has won it, else 0.
dmvSymbolType Tourney_GetTrophyMarker(dmvSymbolType symNext);

// ---- queries ----

Tourney_tTourney* Tourney_GetCurrentTourney();
int Tourney_IsTourneyMode();
int Tourney_GetTeamCnt();
int Tourney_GetCurrentBracket();
Tourney_tBracket* Tourney_GetBracket();
int Tourney_GetTeamFromBracket(const Tourney_tBracket* pBracket, int iSide);
int Tourney_GetUserFromBracket(const Tourney_tBracket* pBracket, int iSide);
int Tourney_CountWins(const Tourney_tBracket* pBracket, int iSide);
int8_t Tourney_GetNumWins(int iTeamIndex);
int Tourney_TeamParticipated(int iTeamIndex);
// The next club from cur by delta (wrapping 0..29) that none of the first n pairs uses.
// The pick-a-team screen's rules table: one row per pair labelled with the club's name, its one
// choice the user's name, then the ending row. Allocated from the active heap (the screen's heap
// phase owns it); null when the heap cannot give it.
RuleS_tRules* Tourney_MakePickTeamRules(int iTeamCnt, const Tourney_tTeamUserPair* pTeamList);
int Tourney_NextTeamInx(int iCurInx, const Tourney_tTeamUserPair* pTeamList, int iTeamCnt,
                        int iDelta);
int _TeamInUse(int iTeamInx, const Tourney_tTeamUserPair* pTeamList, int iTeamCnt);

// ---- series statistics ----

// Clears one team-list entry's record, or all eight for a negative entry.
void _Stats_Clear(int iTeamInx);
// Adds one game's box score of a club to the entry's record.
void _Stats_Update(int iTeamInx, const GStats_tTeamStatGatherInfo* pGStats);
// The player's line, claimed on first use; null when all 25 are taken by others.
_tTrnyStats* _Stats_GetStats(_tTrnyStats* paTStats, const Stats_tDBForm* pStats);
