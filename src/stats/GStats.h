#pragma once
// The box score: gathered from the game's events (or the season simulator's synthetic ones)
// into one fixed-layout record, which is also the in-game snapshot image. References inside the
// record are 32-bit values, never host pointers: a player entry or inning line is its byte
// offset from the record's start (0 = none), a player record its index in the current view
// (-1 = none) and a club its team index (-1 = none).

#include <cstddef>
#include <cstdint>

#include "src/core/util/Event.h"
#include "src/game/GEvt.h"
#include "src/stats/UserRecords.h"

struct Stats_tDBForm;
struct Stats_tTeamDBForm;

// One inning of a side's line score; counts saturate at 255.
struct GStats_tInningStats
{
    uint8_t nInning, nErrors, nLOB, nRuns, nPA, nHBP, nKO, nBB, nHits;
};
static_assert(sizeof(GStats_tInningStats) == 9);

constexpr int GSTATS_INNINGS = 26;
constexpr int GSTATS_LINEUP_MAX = 25;
constexpr int GSTATS_PITCH_HISTORY = 128;
constexpr int GSTATS_PITCH_HISTORY_USED = 127;
constexpr int GSTATS_PITCH_TYPES = 9;
constexpr uint32_t GSTATS_RECORD_SIZE = 8900;

enum GStats_tPAResult : uint8_t
{
    GStats_kPARes_Null,
    GStats_kPARes_KO,
    GStats_kPARes_KOLooking,
    GStats_kPARes_KOBunt,
    GStats_kPARes_GroundOut,
    GStats_kPARes_FlyOut,
    GStats_kPARes_InfieldLineOut,
    GStats_kPARes_InfieldPopUp,
    GStats_kPARes_FoulOut,
    GStats_kPARes_FoulPopUp,
    GStats_kPARes_FC,
    GStats_kPARes_GI2P,
    GStats_kPARes_GI3P,
    GStats_kPARes_SAC,
    GStats_kPARes_SACBunt,
    GStats_kPARes_BB,
    GStats_kPARes_HBP,
    GStats_kPARes_ERR,
    GStats_kPARes_1B,
    GStats_kPARes_2B,
    GStats_kPARes_3B,
    GStats_kPARes_HR,
};

enum GStats_tPAOutcome : uint8_t
{
    GStats_kPAOutcome_Null,
    GStats_kPAOutcome_OutAB,
    GStats_kPAOutcome_OutCS,
    GStats_kPAOutcome_OutTag,
    GStats_kPAOutcome_OutStretch,
    GStats_kPAOutcome_OutForce,
    GStats_kPAOutcome_LOB,
    GStats_kPAOutcome_R,
};

// A plate appearance in 3 bytes: byte 0 bits 0-4 result; byte 1 bits 0-3 outcome, bits 4-6 the
// last base reached safely; byte 2 bits 0-1 stolen bases, bits 2-4 runs batted in.
struct GStats_tPAHistory
{
    uint8_t a[3];
};

// One player's line in the game (148 bytes).
struct GStats_tPlayerStatGatherInfo
{
    int32_t pStats;    // view index of the game-time copy
    int8_t iPosition;  // GEvt_tPlayerID
    int8_t bWasAccountedFor;
    int8_t bOnByError;
    uint8_t iLastBaseTouched;  // GEvt_tBase
    int16_t iPendingStolenBases;
    int16_t iLastInningFinished;
    int16_t iStartingInning;
    uint8_t aPad0[2];
    int32_t pPitcherOfRecord;  // view index of the pitcher responsible for him as a runner
    GStats_tPAHistory iThisPA;
    GStats_tPAHistory iLastPA;
    uint8_t aPad1[2];
    int16_t nBattingOrder, nSTAT_PA, nSTAT_2B, nSTAT_3B, nSTAT_AB, nSTAT_AB_VS_LHP,
        nSTAT_AB_WITH_LOADED, nSTAT_AB_WITH_RISP, nSTAT_BB, nSTAT_CS, nSTAT_G, nSTAT_H, nSTAT_HBP,
        nSTAT_HR, nSTAT_H_LOADED, nSTAT_H_RISP, nSTAT_H_VS_LHP, nSTAT_R, nSTAT_RBI, nSTAT_SAC,
        nSTAT_SB, nSTAT_SO;
    int16_t nPSTAT_2B, nPSTAT_3B, nPSTAT_AB, nPSTAT_AB_VS_LHH, nPSTAT_BB, nPSTAT_CG, nPSTAT_CS,
        nPSTAT_ER, nPSTAT_G, nPSTAT_GS, nPSTAT_H, nPSTAT_HBP_ALLOWED, nPSTAT_HR, nPSTAT_H_LHH,
        nPSTAT_IP, nPSTAT_IP_FRAC, nPSTAT_L, nPSTAT_R, nPSTAT_SACFLYS_ALLOWED, nPSTAT_SB,
        nPSTAT_SHO, nPSTAT_SO, nPSTAT_SV, nPSTAT_BS, nPSTAT_NH, nPSTAT_PG, nPSTAT_W,
        nPSTAT_PITCH_COUNT, nPSTAT_S, nPSTAT_B, nPSTREAK;
    int16_t nFSTAT_ASSIST, nFSTAT_CATCHER_CS, nFSTAT_CATCHER_SB, nFSTAT_ERR, nFSTAT_OPP, nFSTAT_PO,
        nFSTAT_PA;
};
static_assert(sizeof(GStats_tPlayerStatGatherInfo) == 148);
static_assert(offsetof(GStats_tPlayerStatGatherInfo, pPitcherOfRecord) == 16);
static_assert(offsetof(GStats_tPlayerStatGatherInfo, iThisPA) == 20);
static_assert(offsetof(GStats_tPlayerStatGatherInfo, iLastPA) == 23);
static_assert(offsetof(GStats_tPlayerStatGatherInfo, nBattingOrder) == 28);
static_assert(offsetof(GStats_tPlayerStatGatherInfo, nSTAT_R) == 62);
static_assert(offsetof(GStats_tPlayerStatGatherInfo, nSTAT_SO) == 70);
static_assert(offsetof(GStats_tPlayerStatGatherInfo, nPSTAT_ER) == 86);
static_assert(offsetof(GStats_tPlayerStatGatherInfo, nPSTAT_R) == 106);
static_assert(offsetof(GStats_tPlayerStatGatherInfo, nPSTREAK) == 132);
static_assert(offsetof(GStats_tPlayerStatGatherInfo, nFSTAT_ASSIST) == 134);
static_assert(offsetof(GStats_tPlayerStatGatherInfo, nFSTAT_PO) == 144);

// One side's box score (4,348 bytes).
struct GStats_tTeamStatGatherInfo
{
    int8_t iSide;  // GEvt_tSide
    uint8_t aPad0[3];
    int32_t pTStats;  // team index
    int32_t iAmWinning;
    uint32_t pStartingPitcher, pCurrentPitcher, pPitcherOfRecord, pSavingPitcher;  // entry offsets
    int32_t nInningCnt;
    int32_t nOInningCnt;
    int32_t iNextBatter;
    GStats_tPlayerStatGatherInfo aLineUp[GSTATS_LINEUP_MAX];
    int32_t nPlayersPlayedInGame;
    int32_t iPitchCnt;
    GStats_tInningStats aInnings[GSTATS_INNINGS];
    uint16_t aPitchHistory[GSTATS_PITCH_HISTORY];  // User_tPitchHistory bit layout
    uint8_t aPad1[2];
    int32_t iPitchHistoryRecCnt;
    int16_t aiBallsThrownTo[GSTATS_PITCH_TYPES];
    int16_t aiBallsSwungAt[GSTATS_PITCH_TYPES];
    User_tDBFormKSC kscTotalStats;
};
static_assert(sizeof(GStats_tTeamStatGatherInfo) == 4348);
static_assert(offsetof(GStats_tTeamStatGatherInfo, aLineUp) == 40);
static_assert(offsetof(GStats_tTeamStatGatherInfo, nPlayersPlayedInGame) == 3740);
static_assert(offsetof(GStats_tTeamStatGatherInfo, aInnings) == 3748);
static_assert(offsetof(GStats_tTeamStatGatherInfo, aPitchHistory) == 3982);
static_assert(offsetof(GStats_tTeamStatGatherInfo, iPitchHistoryRecCnt) == 4240);
static_assert(offsetof(GStats_tTeamStatGatherInfo, aiBallsThrownTo) == 4244);
static_assert(offsetof(GStats_tTeamStatGatherInfo, kscTotalStats) == 4280);

struct GStats_tOnBase
{
    int32_t iBase;    // GEvt_tBase; 5 for an unused slot
    uint32_t pEntry;  // entry offset, 0 = unused
};

// The whole box score (8,900 bytes), also the snapshot image.
struct GStats_tGameStatsInfo
{
    int32_t iInning, iOutCnt, bGameIsComplete, iGameLength, iOfficialInning, bNoHitFlag,
        bNoAtBatFlag;
    uint8_t iLastBaseForAtBat;
    uint8_t aPad0[3];
    int32_t iOnBaseCount, iErrorCnt, bRunsAreNonEarned;
    uint32_t pErrorFielder;
    uint32_t iBaseRunnerErrorMaskBits;
    uint32_t pSwapPlayer1;
    int32_t bSacrificeFlag, bOutfieldCatch, bIsRealGame, bKeepStats;
    int8_t iLastPitchType;
    uint8_t iSwingType, iHitType, iHitLoc;
    int32_t bSwingNotAccountedFor, iOutsPerAB;
    uint8_t iGameState;
    uint8_t aPad1[3];
    uint32_t iBaseBits;
    uint32_t pCurrentOTeam, pCurrentDTeam;  // offsets of homeStats / visitStats, 0 none
    uint32_t pCurrentBatter, pLastCatchPlayer, pLastThrowPlayer;
    uint32_t pCurrentOTeamInning, pCurrentDTeamInning;
    GStats_tOnBase aOnBase[5];
    GStats_tOnBase aOnBaseSave[5];
    int32_t pLastPendingStat;  // ring slot last written
    GStats_tTeamStatGatherInfo homeStats;
    GStats_tTeamStatGatherInfo visitStats;
};
static_assert(sizeof(GStats_tGameStatsInfo) == GSTATS_RECORD_SIZE);
static_assert(offsetof(GStats_tGameStatsInfo, iLastPitchType) == 72);
static_assert(offsetof(GStats_tGameStatsInfo, bSwingNotAccountedFor) == 76);
static_assert(offsetof(GStats_tGameStatsInfo, iGameState) == 84);
static_assert(offsetof(GStats_tGameStatsInfo, aOnBase) == 120);
static_assert(offsetof(GStats_tGameStatsInfo, aOnBaseSave) == 160);
static_assert(offsetof(GStats_tGameStatsInfo, homeStats) == 204);
static_assert(offsetof(GStats_tGameStatsInfo, visitStats) == 4552);

enum GStats_tGameState : uint8_t
{
    GStats_kStateNull,
    GStats_kStateBeforeBatter,
    GStats_kStateBeforePitch,
    GStats_kStateBeforeHit,
    GStats_kStateAfterHit,
    GStats_kStateInPlay,
    GStats_kStateEndOfPlay,
};

// Pending statistics: the ring holds 32 entries in the normal case and grows up to this bound;
// a play that would need more stops the program with a diagnostic rather than drop a run.
constexpr int GSTATS_PENDING_INITIAL = 32;
constexpr int GSTATS_PENDING_MAX = 256;

// --- Gathering ---
// Clears the record (or keeps a snapshot restored by GStats_LoadSnapshot since the last
// GStats_ClearGame) and empties the pending ring.
void GStats_Init(int bKeepStats, int bIsRealGame, int iGameLength);
// Adds the starting players (positions 1..10) of each side that has none yet and subscribes
// "Game Stats" to the event bus.
void GStats_SetLineups();
int GStats_GameEventSubscriber(Event_structEvent* pEvent);
// Snapshot writer: copies the record into vPtr (when not null); answers 8,900.
uint32_t GStats_Save(void* vPtr);
// Checks a snapshot image (every index, offset and count) and, when sound, adopts it so the
// next GStats_Init continues it. A bad image is discarded (false, one diagnostic line).
[[nodiscard]] bool GStats_LoadSnapshot(const void* pImage, uint32_t nSize);
void GStats_ShutDown();
// Empties the record, the pending ring and any adopted snapshot (a new game).
void GStats_ClearGame();

// --- Queries ---
GStats_tTeamStatGatherInfo* GStats_GetTeamStatsPtr(GEvt_tSide nHomeOrVisit);
GStats_tInningStats* GStats_GetLineScore(GStats_tInningStats* pIStats,
                                         GStats_tTeamStatGatherInfo* pGTStats, int nInning);
int GStats_GetTheScore(GEvt_tSide nHomeOrVisit);
int GStats_SideIsWinning(GEvt_tSide iSide);
int GStats_GameIsComplete();
void GStats_GetTheGameSituation(int* pInning, int* pOuts);
GStats_tPlayerStatGatherInfo* GStats_GetPlayerGameStats(GEvt_tSide nHomeOrVisit,
                                                        const Stats_tDBForm* pStats);
GStats_tPlayerStatGatherInfo* GStats_GetPlayerGameStatsByBase(int iBaseNumber);
int GStats_GetOnBaseBits();
int GStats_GetOnBaseCount();
int GStats_GetLastBaseTouched();
int GStats_GetRunsScoredLastPlay();
// The record itself (read-only use: printers and tests).
const GStats_tGameStatsInfo* GStats_GetRecord();
// The player record of an entry (null for none).
Stats_tDBForm* GStats_GetEntryStats(const GStats_tPlayerStatGatherInfo* pEntry);
int GStats_GetPAResult(const GStats_tPAHistory& pa);
int GStats_GetPARBI(const GStats_tPAHistory& pa);
// The result the current batter's plate appearance counts as, as far as the events have gone
// (GStats_tPAResult): once his ball in play is over, a hit by its bases, an error, a fielder's
// choice or an out, even before the box score has accounted for him (at the next batter).
int GStats_GetPlayResult();
// The misplay judgement of a played game's infield catch: the position of the fielder who should
// have made the play (0 nobody), asked of the fielding AI. GStats_GetCatchJudgement answers the
// one the latest catch took (-1 when it took none, as at an outfield catch or in a simulated
// game); an event script records it, and its replay hands it back with GStats_SetCatchJudgement,
// which the next catch takes instead of asking the AI.
int GStats_GetCatchJudgement();
void GStats_SetCatchJudgement(int iPosition);

// --- Application ---
void GStats_ApplyGameStatsToDB(GEvt_tSide nHomeOrVisit);
void GStats_ApplyGameStatsToUsers(int iVisitUserInx, int iHomeUserInx);
// Challenge team rating of a side: its club's hitting and pitching ratings and its starting
// pitcher's rating, 0..100.
int GStats_GetKSCTeamRating(GEvt_tSide nHomeOrVisit);
// A challenge game's difficulty points: 50 + the opponent's rating - the own, within 0..100.
int GStats_KSCDifficulty(int iOwnRating, int iOpponentRating);
