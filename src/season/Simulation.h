#pragma once
// Simulation data and the plate-appearance probability model.
//
// Four tables of the statistics archive drive the simulation of games nobody plays: the rating
// chart (batting average by hitting rating, the average a pitcher's rating adds or takes away),
// where a batter's balls in play go, how much a fielder's defence lowers the hit chance and how
// surely he handles the ball. The model turns the batter, the pitcher facing him and the fielder
// who gets the ball into the single-precision probabilities of every outcome of one plate
// appearance. The tables are checked when they load; a member that fails is refused by name.

#include <cstdint>

#include "src/core/util/Event.h"
#include "src/game/GEvt.h"

struct Game_tSettings;
struct Stats_tDBForm;
struct Stats_tTeamDBForm;

// One row of "RATINGCHART2.BIN" (76 bytes): the row of a batting or pitching rating 0..100.
struct _tSimRatingData
{
    int8_t s8Rating;  //  0: the rating of the row (its index)
    uint8_t aFiller_0[3];
    float fBB_Modifier;                     //  4: carried
    float fBatting_Avg_;                    //  8: average of a hitter of this rating
    float fXbase__PCT_;                     // 12: carried
    float f_PCT_HR;                         // 16: carried
    float f_PCT_2B;                         // 20: carried
    float f_PCT_3B;                         // 24: carried
    float f_3B_Modifier;                    // 28: carried
    float fSB_Likelihood__PCT_;             // 32: carried
    float fSB_Success__PCT_;                // 36: carried
    float fSB_Likelihood_Modifier;          // 40: carried
    float fSB_Success_Modifier;             // 44: carried
    float fCatcher_SB_Likelihood_Modifier;  // 48: carried
    float fCatcher_SB_Success_Modifier;     // 52: carried
    float fVs_Avg;                // 56: added to the average against a pitcher of this rating
    float fVs_Xbase;              // 60: carried
    float fVS_HR_Ratio;           // 64: carried
    float fClutch_Situation;      // 68: carried
    float fNon_Clutch_Situation;  // 72: carried
};
static_assert(sizeof(_tSimRatingData) == 76);

// One row of "BattersHits.bin", "DefensiveAdj.bin" or "FieldAcc.bin" (36 bytes): a value per
// fielding position, pitcher (column 0) to right fielder (column 8).
struct _tFieldRatingTable
{
    float fP, fC, f1B, f2B, f3B, fSS, fLF, fCF, fRF;
};
static_assert(sizeof(_tFieldRatingTable) == 36);

constexpr uint32_t SIM_RATING_ROWS = 101;      // rows of the tables indexed by a rating 0..100
constexpr uint32_t SIM_HIT_CLASSES_MAX = 127;  // s8HITTING_HIT_DISTRIBUTION is a signed byte
constexpr float SIM_OFFSET_LIMIT = 0.2f;       // bound of the average offsets in the tables

// The archive members in load order.
enum Sim_tTable : int
{
    Sim_kRatingChart,
    Sim_kBattersHits,
    Sim_kDefensiveAdj,
    Sim_kFieldAcc,
    Sim_kTableCnt,
};
inline constexpr const char* Sim_apszTableNames[Sim_kTableCnt] = {
    "RATINGCHART2.BIN", "BattersHits.bin", "DefensiveAdj.bin", "FieldAcc.bin"};

// The probabilities of one batting-order slot for the current plate appearance.
struct Sim_tAtBatProbablilites
{
    Stats_tDBForm* pStats;
    float fHR, f3B, f2B, f1B, fBB, fKO, fHBP;
    float fOutByFly;       // the batter's fly-out tendency / 100
    float fOutByGrounder;  // the batter's ground-out tendency / 100
};

struct _tPitcherProbabilites
{
    Stats_tDBForm* pStats;
    const _tSimRatingData* pRAgainstRHB;  // chart row used against right-handed batters
    const _tSimRatingData* pRAgainstLHB;
    float fVigor;  // 0..1, the pitcher's remaining strength in this game
};

// Cleared with the record and never filled.
struct _tCatcherProbabilites
{
    float fSB_Likelihood_Modifier;
    float fSB_Success_Modifier;
};

struct _tTeamSimProbabilites
{
    int32_t iTeamInx;
    Stats_tTeamDBForm* pTeamDB;
    Sim_tAtBatProbablilites aAB[9];
    _tPitcherProbabilites pitcher;
    _tCatcherProbabilites catcher;
};

// The fielder the current ball goes to.
struct _tFielderInfo
{
    GEvt_tPlayerID iPosition;
    Stats_tDBForm* pStats;
    float fFieldingAccuracy;  // chance he handles it cleanly
    float fPutOut;            // chance it is caught in the air
};

// The working record: allocated by the loader ("Simulation Data"), cleared at the start of every
// simulated game, forgotten by Sim_Close.
struct _tSimulationData
{
    _tTeamSimProbabilites aTeamProbabilites[2];  // 0 visitors, 1 home
    int32_t apBatterInx[2];                      // next batter's slot per side, 0..8
    Stats_tDBForm* apOnBase[5];                  // 0 the batter, 1..3 the bases
    _tFielderInfo fielder;
};

constexpr float _fLeagueAverageHBP = 0.01137f;
constexpr float _fInvAvgKORateperPitcher = 1.0f / 28.0f;
constexpr float _fSteal3rdFactor = 0.15f;
constexpr float _fDoublePlayLikelihood = 0.453f;

// The staged loader: call with 0, then with its last answer until it answers 0. Loads the four
// tables from the statistics archive into "Stats" blocks of the active heap; does nothing while
// the working record exists.
int Sim_Init(int iIteration);
// A stage of the game-initialisation table: steps 0 and 1 each run one Sim_Init step (1 while
// it has more to do, then 0); other steps answer themselves.
int Sim_LoadInGameData(int iIteration, Game_tSettings* pSettings);
// Forgets the working record and the tables, so the next Sim_Init loads them again.
void Sim_Close();
// The first member the last load refused (or the archive when it could not be opened); null
// when everything loaded.
const char* Sim_GetRefusedMember();
// The working record, null before Sim_Init.
_tSimulationData* Sim_GetSimulationData();

// Checks a member image (header included) by the rules of its table: its size for the header's
// record count, 101 rows for the rating-indexed tables, every value finite, probabilities within
// 0..1 and offsets within +-0.2. False after one diagnostic line naming the member.
[[nodiscard]] bool Sim_CheckTable(Sim_tTable iTable, const uint8_t* pImage, uint32_t uSize);

// (Re)builds the pitcher record of a side from its current pitcher.
void Sim_SetPitcherProbabilites(GEvt_tSide iSide);
// The two halves of the set-up of one plate appearance: the first when the batter comes up
// (walk and hit-by-pitch chances), the second after those tests failed (one draw for the
// fielder, then the hit and strike-out chances).
void _SetUpBatterProbibilites1(Sim_tAtBatProbablilites* pAB, GEvt_tSide iSide, int iBatterInx);
void _SetUpBatterProbibilites2(Sim_tAtBatProbablilites* pAB, GEvt_tSide iSide);
// Refills a slot after a substitution: no draw, no park, home/road or defence term.
void Sim_SetUpBatterProbibilites(Sim_tAtBatProbablilites* pAB, GEvt_tSide iSide, int iBatterInx);

// A draw in [0, 1) from the shared generator: (float)rand() x 4.6566082e-10 in single precision.
float Sim_Draw();

// ---- simulating a game ----

// Bounds that only degenerate tables reach: a game still undecided after this many innings, and
// a half inning still open after this many plate appearances, stop with a diagnostic.
constexpr int SIM_MAX_INNINGS = 99;
constexpr int SIM_MAX_HALF_PA = 200;

// Plays a whole game between two clubs, half inning by half inning, reporting every plate
// appearance to the box score as game events; the bus is emptied at the start and at the end,
// so nothing else hears the game. The caller opens the game-time copies first and afterwards
// applies the box score (Preg_ProcessEndOfGame). A game setting below 9 innings is raised to 9
// and stays raised. Answers false after one diagnostic line naming the clubs when the game was
// not played to a decision: the tables are not loaded, a side still lacks a pitcher or a batter
// after its lineup and pitching were rebuilt once, or a bound above was reached. Callers do not
// retry a refused game.
[[nodiscard]] bool Sim_SimulateGame(int iTeamInxVisit, int iTeamInxHome);
// The set-up of Sim_SimulateGame before its first inning (tests play single half innings after
// it): the game length, the bus, the working record, both lineup cards, the pitcher records,
// the box score and the "Simulation" subscriber. False as Sim_SimulateGame.
[[nodiscard]] bool Sim_BeginGame(int iTeamInxVisit, int iTeamInxHome);
// One half inning for the side at bat; false when it was stopped at SIM_MAX_HALF_PA.
bool _SimOneHalfInning(GEvt_tSide iSide, int iInning);
// Counts iCount pitches of the pitcher facing side iOSide: his vigor and health drop and the
// pitch event carries the count and its strikes.
void _SimPitches(int iOSide, int iCount, int bIsWalk);
// Puts pStats (null: nobody) on base iBase (4: home, a run), first pushing whoever stands there
// (with bForceOnly only an occupant, else the whole chain ahead), and empties the base he came
// from; the lead runner's base touch is reported first.
void _MoveRunners(GEvt_tSide iSide, Stats_tDBForm* pStats, int iBase, int bForceOnly);
// The "Simulation" subscriber: substitutions before each plate appearance, and the working
// record refilled after each substitution.
int _SimulationEventSubscriber(Event_structEvent* pEvent);

// fLow when v < fLow, else fHigh when v is not <= fHigh (NaN too), else v.
float _CheckBounds(float v, float fLow, float fHigh);

// Outcome kinds of Sim_GetPlayerExpectedProbability.
enum Stats_tPlayerRating : int
{
    Stats_kRatingType_Speed = 0,
    Stats_kRatingType_BB = 1,
    Stats_kRatingType_H = 2,
    Stats_kRatingType_2B = 3,
    Stats_kRatingType_3B = 4,
    Stats_kRatingType_HR = 5,
};
// A hitter's expected rate of one outcome kind against an average pitcher, 0..1; 0 for other
// kinds, and for the hit rate while the rating chart is not loaded.
float Sim_GetPlayerExpectedProbability(Stats_tDBForm* pStats, Stats_tPlayerRating iRatingType);
