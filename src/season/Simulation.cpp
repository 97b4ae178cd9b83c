// Simulation data: the loader of the four tables, their checks, and the plate-appearance model.

#include "src/season/Simulation.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/game/Stadium.h"
#include "src/season/Injury.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
// How a fielder's six attributes weigh into his defensive rating at each position 1..9.
struct _tFieldingParameterData
{
    // The weights of each row add up to 1, so the weighted rating stays on the scale of the
    // attributes and can index a table of ratings. Keep that sum when changing a row.
    float fRange, fAnticipation, fRelease, fArmStrength, fJumpDive, fCatching;
};
constexpr std::array<_tFieldingParameterData, 9> _aFieldingParameterTab = {{
    {0.5f, 0.1f, 0.2f, 0.1f, 0.1f, 0.0f},    // pitcher
    {0.3f, 0.1f, 0.1f, 0.1f, 0.0f, 0.4f},    // catcher
    {0.4f, 0.2f, 0.2f, 0.1f, 0.1f, 0.0f},    // first base
    {0.4f, 0.2f, 0.2f, 0.1f, 0.1f, 0.0f},    // second base
    {0.3f, 0.15f, 0.2f, 0.25f, 0.1f, 0.0f},  // third base
    {0.3f, 0.15f, 0.2f, 0.25f, 0.1f, 0.0f},  // shortstop
    {0.55f, 0.35f, 0.0f, 0.0f, 0.1f, 0.0f},  // left field
    {0.55f, 0.35f, 0.0f, 0.0f, 0.1f, 0.0f},  // centre field
    {0.55f, 0.35f, 0.0f, 0.0f, 0.1f, 0.0f},  // right field
}};

// Chance that a ball to the fielder at position 1..9 that is neither a hit nor an error is
// caught in the air (else he fields a grounder and throws).
constexpr std::array<float, 9> _afPutOutLikelihoodTab = {0.188f, 0.123f, 0.312f, 0.182f, 0.186f,
                                                         0.183f, 0.997f, 0.997f, 0.992f};

// Everything the loader and the model share. It has to persist between calls because Sim_Init does
// one step at a time and returns to its caller in between.
struct _tSimState
{
    // Also marks that loading has begun: Sim_Init(0) does nothing while it is set.
    _tSimulationData* pData;
    // First record of each member, null until it loaded and passed its checks.
    const _tSimRatingData* pRatingChart;
    // One row per hit-distribution class, holding for each position the chance that the ball goes
    // there. The two tables below are indexed by a rating of 0..100 instead.
    const _tFieldRatingTable* pBattersHits;
    const _tFieldRatingTable* pDefensiveAdj;
    const _tFieldRatingTable* pFieldAcc;
    int iHitClassCnt;  // rows of "BattersHits.bin"
    // Loader progress.
    int hDirFile;
    // The Sim_tTable member being read; raised after each check, whether it passed or not.
    int iLoadInx;
    int iInjurySubStep;
    // Holds one table's image between the reading step and the checking step. An accepted image
    // stays in use through the table pointers above, so it must not be freed after that.
    uint8_t* pBuffer;
    uint32_t uBufferSize;
    // Name of the first member that failed, or null while nothing has.
    const char* pszRefused;
    int iInGameStep;  // Sim_LoadInGameData's own sub-step
};
_tSimState _sim;

// Rows used while a table is missing: nothing loads without a table, so these only keep the
// model from reading through a null pointer.
const _tSimRatingData _kNoChartRow = {};
const _tFieldRatingTable _kNoFieldRow = {};

// Ratings outside 0..100 use the nearest end row, so callers may pass a modified attribute
// unchecked.
const _tSimRatingData* _ChartRow(int iRating)
{
    if (_sim.pRatingChart == nullptr)
        return &_kNoChartRow;
    iRating = iRating < 0 ? 0 : (iRating > 100 ? 100 : iRating);
    return &_sim.pRatingChart[iRating];
}

// The same clamping for the two fielding tables, which are checked to have one row per rating.
const _tFieldRatingTable* _RatingRow(const _tFieldRatingTable* pTable, int iRating)
{
    if (pTable == nullptr)
        return &_kNoFieldRow;
    iRating = iRating < 0 ? 0 : (iRating > 100 ? 100 : iRating);
    return &pTable[iRating];
}

// Column of position 1..9.
float _Column(const _tFieldRatingTable* pRow, int iPosition)
{
    // Treats the row as nine floats in position order starting at fP, so position 1 is element 0.
    // The members must stay consecutive, and iPosition must be 1..9.
    const float* pf = &pRow->fP;
    return pf[iPosition - 1];
}

const _tFieldRatingTable* _HitsRow(const Stats_tDBForm* pBatter)
{
    if (_sim.pBattersHits == nullptr)
        return &_kNoFieldRow;
    const int iClass = pBatter->s8HITTING_HIT_DISTRIBUTION;
    // Classes come from player data and may lie beyond the table. Row 0 can stand in because a
    // table without rows is refused.
    if (iClass < 0 || iClass >= _sim.iHitClassCnt)
    {
        DIAG("%s: hit-distribution class %d of %s is not in the table; class 0 used",
             Sim_apszTableNames[Sim_kBattersHits], iClass, pBatter->aGEN_NAME);
        return &_sim.pBattersHits[0];
    }
    return &_sim.pBattersHits[iClass];
}

bool _Within(float f, float fLow, float fHigh)
{
    // Both limits are allowed values. Not-a-number and infinities fail before any comparison.
    return std::isfinite(f) && f >= fLow && f <= fHigh;
}

// Row by row: finite values, and the read fields within their ranges.
bool _CheckChart(const char* pszName, const _tSimRatingData* pRows, uint32_t nRows)
{
    for (uint32_t i = 0; i < nRows; ++i)
    {
        const _tSimRatingData& r = pRows[i];
        const float* pf = &r.fBB_Modifier;
        // The record is walked as 18 consecutive floats from its first field, so a change to the
        // structure must be matched here. All of them must be finite, though only two are
        // range-checked below.
        for (int k = 0; k < 18; ++k)
        {
            if (!std::isfinite(pf[k]))
            {
                DIAG("%s: row %u holds a value that is not a number", pszName, i);
                return false;
            }
        }
        if (!_Within(r.fBatting_Avg_, 0.0f, 1.0f) ||
            !_Within(r.fVs_Avg, -SIM_OFFSET_LIMIT, SIM_OFFSET_LIMIT))
        {
            DIAG("%s: row %u: average %g or pitcher offset %g out of range", pszName, i,
                 static_cast<double>(r.fBatting_Avg_), static_cast<double>(r.fVs_Avg));
            return false;
        }
    }
    return true;
}

bool _CheckFieldRows(const char* pszName, const _tFieldRatingTable* pRows, uint32_t nRows,
                     float fLow, float fHigh)
{
    // Stops at the first bad value; one is enough to refuse the whole table.
    for (uint32_t i = 0; i < nRows; ++i)
    {
        for (int iPos = 1; iPos <= 9; ++iPos)
        {
            const float f = _Column(&pRows[i], iPos);
            if (!_Within(f, fLow, fHigh))
            {
                DIAG("%s: row %u position %d: %g is not within %g..%g", pszName, i, iPos,
                     static_cast<double>(f), static_cast<double>(fLow), static_cast<double>(fHigh));
                return false;
            }
        }
    }
    return true;
}

void _Adopt(Sim_tTable iTable, const uint8_t* pImage)
{
    // The rows are used in place behind the header and not copied, so the image must stay
    // allocated as long as the table is in use. Sim_CheckTable must have passed it first.
    const uint8_t* pFirst = pImage + STATS_DB_HEADER_SIZE;
    switch (iTable)
    {
    case Sim_kRatingChart:
        _sim.pRatingChart = reinterpret_cast<const _tSimRatingData*>(pFirst);
        break;
    case Sim_kBattersHits:
    {
        Stats_tDBHeader header;
        std::memcpy(&header, pImage, sizeof(header));
        _sim.pBattersHits = reinterpret_cast<const _tFieldRatingTable*>(pFirst);
        // Only this table has a variable number of rows; _HitsRow needs the count for its range
        // check.
        _sim.iHitClassCnt = static_cast<int>(header.nRecordCnt);
        break;
    }
    case Sim_kDefensiveAdj:
        _sim.pDefensiveAdj = reinterpret_cast<const _tFieldRatingTable*>(pFirst);
        break;
    // Field accuracy has no case of its own, so a new table must get one or it would land here.
    default: _sim.pFieldAcc = reinterpret_cast<const _tFieldRatingTable*>(pFirst); break;
    }
}

void _Refuse(const char* pszName)
{
    // Only the first failure is kept, so a later one does not hide where the trouble began.
    if (_sim.pszRefused == nullptr)
        _sim.pszRefused = pszName;
}

_tPitcherProbabilites& _Pitcher(int iSide)
{
    return _sim.pData->aTeamProbabilites[iSide & 1].pitcher;
}

// The pitcher's side of the plate appearance: his chart row and his home-run and double ratings
// against the batter's hand ('R', or anything else as left-handed).
struct _tMatchup
{
    // Starts at the all-zero row and is replaced only by a real one, so it can be read without a
    // null check.
    const _tSimRatingData* pPitcherRow;
    int iPitcherHR;
    int iPitcher2B;
    int bFacesRighty;  // the batter faces a right-handed pitcher
};

_tMatchup _Matchup(const Stats_tDBForm* pBatter, const _tPitcherProbabilites& P)
{
    // Without a pitcher his ratings stay 0 and the batter is treated as facing a left-hander.
    _tMatchup m = {&_kNoChartRow, 0, 0, 0};
    const bool bRightBatter = pBatter->cGEN_BATS == 'R';
    if (P.pStats != nullptr)
    {
        m.bFacesRighty = P.pStats->cGEN_THROWS == 'R' ? 1 : 0;
        m.iPitcherHR = bRightBatter ? P.pStats->s8PITCHING_HR_R : P.pStats->s8PITCHING_HR_L;
        m.iPitcher2B = bRightBatter ? P.pStats->s8PITCHING_2B_R : P.pStats->s8PITCHING_2B_L;
    }
    const _tSimRatingData* pRow = bRightBatter ? P.pRAgainstRHB : P.pRAgainstLHB;
    if (pRow != nullptr)
        m.pPitcherRow = pRow;
    return m;
}

// The extra-base chances of the model (home run, triple, double).
void _ExtraBases(Sim_tAtBatProbablilites* pAB, Stats_tDBForm* B, const _tMatchup& m)
{
    // 1 asks for the batter's rating against right-handers, 0 against left-handers.
    const int h = m.bFacesRighty;
    const int iHRs = Stats_GetHitAttribute(B, Stats_kHitAttrType_HRs, h, 1, 1);
    // With both home-run ratings at 50, x is 0.33 - 49 / 300 = 0.1667 and the chance is 2500 *
    // 0.0278 / 2951, about 0.024. The batter's rating enters squared, so power hitters pull away
    // quickly. A higher pitcher rating lowers the chance as long as x is positive.
    const float x = 0.33f - static_cast<float>(m.iPitcherHR - 1) / 300.0f;
    const double dx = x;
    const float fHR = static_cast<float>(static_cast<double>(iHRs * iHRs) * (dx * dx) / 2951.0);
    pAB->fHR = _CheckBounds(fHR, 0.00166f, 0.25f);
    const int i3Bs = Stats_GetHitAttribute(B, Stats_kHitAttrType_3Bs, h, 1, 1);
    // A pitcher rating of 50 and a batter rating of 55 give 18.868 * 45 / 1100 * 50 / 5000, about
    // 0.0077. Ratings below 5 turn negative and are lifted by the lower bound.
    const float f3B = 18.868f * (static_cast<float>(95 - m.iPitcher2B) / 1100.0f) *
                      static_cast<float>(i3Bs - 5) / 5000.0f;
    pAB->f3B = _CheckBounds(f3B, 0.001f, 0.025f);
    const int i2Bs = Stats_GetHitAttribute(B, Stats_kHitAttrType_2Bs, h, 1, 1);
    // The same ratings give 55 * 19.042 * 50 / 1210000, about 0.043.
    const float f2B = static_cast<float>(105 - m.iPitcher2B) *
                      (19.042f * static_cast<float>(i2Bs - 5)) / 1210000.0f;
    pAB->f2B = _CheckBounds(f2B, 0.0166f, 0.166f);
}

void _OutTendencies(Sim_tAtBatProbablilites* pAB, Stats_tDBForm* B)
{
    // The attributes are percentages; the model keeps fractions.
    pAB->fOutByFly =
        static_cast<float>(Stats_HittingGetOutByAttr(B, Stats_kOutByFlyAttrType)) / 100.0f;
    pAB->fOutByGrounder =
        static_cast<float>(Stats_HittingGetOutByAttr(B, Stats_kOutByGrounderAttrType)) / 100.0f;
}

void _ClearSlot(Sim_tAtBatProbablilites* pAB)
{
    // The player pointer survives the reset; every chance goes back to zero, so nothing from an
    // earlier batter is left in the slot.
    Stats_tDBForm* p = pAB->pStats;
    *pAB = Sim_tAtBatProbablilites{};
    pAB->pStats = p;
}
}  // namespace

float Sim_Draw()
{
    // The factor is slightly below 1 / 2^31, so even the largest 31-bit number, which rounds up to
    // 2^31 as a float, gives a draw just under 1.
    return static_cast<float>(Rand_rand()) * 4.6566082e-10f;
}

float _CheckBounds(float v, float fLow, float fHigh)
{
    if (v < fLow)
        return fLow;
    // Written as a negated comparison so that a value that is not a number comes out as the upper
    // bound.
    if (!(v <= fHigh))
        return fHigh;
    return v;
}

bool Sim_CheckTable(Sim_tTable iTable, const uint8_t* pImage, uint32_t uSize)
{
    if (iTable < 0 || iTable >= Sim_kTableCnt)
        return false;
    const char* pszName = Sim_apszTableNames[iTable];
    const uint32_t uRecordSize =
        iTable == Sim_kRatingChart ? sizeof(_tSimRatingData) : sizeof(_tFieldRatingTable);
    // The hit table has one row per class and its own limit; the others have one row per rating.
    const uint32_t uMaxCnt = iTable == Sim_kBattersHits ? SIM_HIT_CLASSES_MAX : SIM_RATING_ROWS;
    if (!Stats_CheckRecordFile(pszName, pImage, uSize, uRecordSize, uMaxCnt))
        return false;
    Stats_tDBHeader header;
    std::memcpy(&header, pImage, sizeof(header));
    const uint32_t nRows = header.nRecordCnt;
    // Exactly one row per rating is required because the lookups clamp to 0..100 without
    // consulting a row count.
    if (iTable == Sim_kBattersHits ? nRows == 0 : nRows != SIM_RATING_ROWS)
    {
        DIAG("%s: %u rows, %s", pszName, nRows,
             iTable == Sim_kBattersHits ? "at least one is needed"
                                        : "one per rating 0..100 needed");
        return false;
    }
    // The image may sit anywhere: check a copy of the rows.
    const uint8_t* pFirst = pImage + STATS_DB_HEADER_SIZE;
    if (iTable == Sim_kRatingChart)
    {
        static _tSimRatingData aRows[SIM_RATING_ROWS];
        // The full array can be copied because the row count was just checked to equal
        // SIM_RATING_ROWS.
        std::memcpy(aRows, pFirst, sizeof(aRows));
        return _CheckChart(pszName, aRows, nRows);
    }
    // This buffer also takes the two fielding tables, so SIM_HIT_CLASSES_MAX must not be smaller
    // than SIM_RATING_ROWS. Being static, it is shared between calls, which must not overlap.
    static _tFieldRatingTable aRows[SIM_HIT_CLASSES_MAX];
    std::memcpy(aRows, pFirst, nRows * sizeof(_tFieldRatingTable));
    // The defensive adjustments are offsets and may be negative; the other two tables hold
    // chances.
    if (iTable == Sim_kDefensiveAdj)
        return _CheckFieldRows(pszName, aRows, nRows, -SIM_OFFSET_LIMIT, SIM_OFFSET_LIMIT);
    return _CheckFieldRows(pszName, aRows, nRows, 0.0f, 1.0f);
}

int Sim_Init(int iIteration)
{
    // The return value is the step to call next, and 0 means finished: 0 leads to 2, then 1 and 2
    // alternate for each table, then 3 ends it. Failures also finish with 0, so the caller must
    // ask Sim_GetRefusedMember whether the tables were accepted.
    switch (iIteration)
    {
    case 0:
        // Already loaded, or already tried: the tables are not read twice until Sim_Close.
        if (_sim.pData != nullptr)
            return 0;
        _sim = _tSimState{};
        _sim.pData =
            static_cast<_tSimulationData*>(Mem_Alloc("Simulation Data", sizeof(_tSimulationData)));
        if (_sim.pData == nullptr)
        {
            _Refuse("Simulation Data");
            return 0;
        }
        *_sim.pData = _tSimulationData{};
        _sim.hDirFile = Stats_OpenStatsDBDirFile();
        if (_sim.hDirFile == 0)
        {
            _Refuse("STATS\\STATS.BIN");
            return 0;
        }
        _sim.iLoadInx = 0;
        _sim.iInjurySubStep = 0;
        [[fallthrough]];
    case 1:
    {
        // The index has passed the last table, so the injury data is next.
        if (_sim.iLoadInx >= Sim_kTableCnt)
            return 3;
        const char* pszName = Sim_apszTableNames[_sim.iLoadInx];
        _sim.uBufferSize = ClRwFileSys::getFileInDirSize(_sim.hDirFile, pszName);
        _sim.pBuffer = _sim.uBufferSize != 0
                           ? static_cast<uint8_t*>(Mem_Alloc("Stats", _sim.uBufferSize))
                           : nullptr;
        // A failed read is not refused here. The null buffer carries it into step 2, which does
        // the refusing and moves on to the next table.
        if (_sim.pBuffer == nullptr ||
            !ClRwFileSys::readFileFromDir(_sim.hDirFile, pszName, _sim.pBuffer, _sim.uBufferSize))
        {
            DIAG("%s: missing or unreadable", pszName);
            _sim.pBuffer = nullptr;
        }
        return 2;
    }
    case 2:
    {
        const Sim_tTable iTable = static_cast<Sim_tTable>(_sim.iLoadInx);
        if (_sim.pBuffer != nullptr && Sim_CheckTable(iTable, _sim.pBuffer, _sim.uBufferSize))
            _Adopt(iTable, _sim.pBuffer);
        else
            _Refuse(Sim_apszTableNames[iTable]);
        // Only the loader lets go of the image; if it was adopted, the table pointers still refer
        // to it.
        _sim.pBuffer = nullptr;
        ++_sim.iLoadInx;
        return 1;
    }
    case 3:
        // The injury data comes from the same directory file, so this has to happen before the
        // file is closed.
        Injury_ReadInjuryData(_sim.hDirFile, 0);
        Stats_CloseStatsDBDirFile();
        _sim.hDirFile = 0;
        if (_sim.pszRefused == nullptr)
            DIAG("simulation tables: rating chart, %d hit-distribution classes, defence and "
                 "accuracy",
                 _sim.iHitClassCnt);
        return 0;
    default: return iIteration;
    }
}

int Sim_LoadInGameData(int iIteration, Game_tSettings*)
{
    // The outer loader sees just two values, 1 while Sim_Init has steps left and 0 at the end; the
    // real step is kept in iInGameStep. Iteration 0 starts over, iteration 1 continues.
    if (iIteration == 0 || iIteration == 1)
    {
        if (iIteration == 0)
            _sim.iInGameStep = 0;
        _sim.iInGameStep = Sim_Init(_sim.iInGameStep);
        return _sim.iInGameStep != 0 ? 1 : 0;
    }
    return iIteration;
}

void Sim_Close()
{
    // Clearing pData makes the next Sim_Init(0) load again instead of returning at once. Pointers
    // obtained earlier from Sim_GetSimulationData must not be used after this.
    _sim = _tSimState{};
}

const char* Sim_GetRefusedMember()
{
    // Null means that no member has been refused so far; ask after loading has finished.
    return _sim.pszRefused;
}

_tSimulationData* Sim_GetSimulationData()
{
    // Null until Sim_Init has run and again after Sim_Close, which is why the callers that may run
    // without tables test it.
    return _sim.pData;
}

void Sim_SetPitcherProbabilites(GEvt_tSide iSide)
{
    if (_sim.pData == nullptr)
        return;
    // The chart rows are chosen here and not per pitch: vigor lost in _SimPitches changes them
    // only when this is called again.
    _tPitcherProbabilites& P = _Pitcher(iSide);
    Stats_tDBForm* pPitcher = Lineup_GetPlayerFromPosition(iSide, GEvt_kPitcher);
    P.pStats = pPitcher;
    float vsL = 0.0f, vsR = 0.0f;
    P.fVigor = 0.0f;
    if (pPitcher != nullptr)
    {
        vsL = static_cast<float>(Stats_GetPitchAgainst(pPitcher, 0, 1));
        vsR = static_cast<float>(Stats_GetPitchAgainst(pPitcher, 1, 1));
        P.fVigor = Stats_GetHealth(pPitcher);
    }
    // A spent pitcher is hit as his strength is gone.
    if (P.fVigor < 0.25f)
    {
        // Below a quarter of his strength the ratings shrink in proportion, without a jump at 0.25
        // where the factor is 1. A vigor of 0.1 gives 0.4, so a rating of 60 drops to 24.
        const float k = P.fVigor * 4.0f;
        vsL = vsL * k;
        vsR = vsR * k;
    }
    vsL = vsL < 0.0f ? 0.0f : (vsL > 100.0f ? 100.0f : vsL);
    vsR = vsR < 0.0f ? 0.0f : (vsR > 100.0f ? 100.0f : vsR);
    P.pRAgainstLHB = _ChartRow(static_cast<int>(vsL));
    P.pRAgainstRHB = _ChartRow(static_cast<int>(vsR));
}

void _SetUpBatterProbibilites1(Sim_tAtBatProbablilites* pAB, GEvt_tSide iSide, int iBatterInx)
{
    // The first half of the setup, done when the batter is announced. It sets just the walk and
    // hit-by-pitch chances; the rest waits until a ball may be put in play.
    pAB->pStats = Lineup_GetPlayerFromBattingOrder(iSide, iBatterInx);
    if (_sim.pData == nullptr || pAB->pStats == nullptr)
    {
        _ClearSlot(pAB);
        return;
    }
    const Stats_tDBForm* pPitcher = _Pitcher(1 - iSide).pStats;
    const int iProduct =
        pAB->pStats->s8HITTING_ON_BY_WALK * (pPitcher != nullptr ? pPitcher->s8PITCH_BB : 0);
    // The two walk ratings are multiplied and divided by 890 in all, so a product of 89 is a walk
    // chance of 0.1. Without a pitcher the product is 0 and so is the chance.
    pAB->fBB = static_cast<float>(iProduct) / 8.9f / 100.0f;
    pAB->fHBP = _fLeagueAverageHBP;
}

void _SetUpBatterProbibilites2(Sim_tAtBatProbablilites* pAB, GEvt_tSide iSide)
{
    Stats_tDBForm* B = pAB->pStats;
    if (_sim.pData == nullptr || B == nullptr)
        return;
    const int iFieldSide = 1 - iSide;
    const _tPitcherProbabilites& P = _Pitcher(iFieldSide);

    // Who gets the ball: walk the batter's row; a row that sums below the draw ends at the right
    // fielder.
    float r = Sim_Draw();
    // The draw is used up column by column. If the row starts 0.1, 0.2, a draw of 0.25 leaves 0.15
    // after position 1, which is within 0.2, so the catcher at position 2 gets the ball.
    const _tFieldRatingTable* pHits = _HitsRow(B);
    int n = GEvt_kRightFielder;
    for (int iPos = 1; iPos <= 9; ++iPos)
    {
        const float f = _Column(pHits, iPos);
        if (!(r > f))
        {
            n = iPos;
            break;
        }
        r -= f;
    }
    Stats_tDBForm* pFielder = Lineup_GetPlayerFromPosition(iFieldSide, n);
    float fDefAdj = 0.0f;
    _tFielderInfo& fielder = _sim.pData->fielder;
    // The fielder is left in the shared data for _PlateAppearance, which decides errors, catches
    // and throws with it after this returns.
    fielder.iPosition = static_cast<GEvt_tPlayerID>(n);
    fielder.pStats = pFielder;
    fielder.fPutOut = _afPutOutLikelihoodTab[static_cast<size_t>(n - 1)];
    // Stays 0 if nobody holds the position, and the average then gets no defensive adjustment
    // either.
    fielder.fFieldingAccuracy = 0.0f;
    if (pFielder != nullptr)
    {
        const _tFieldingParameterData& w = _aFieldingParameterTab[static_cast<size_t>(n - 1)];
        auto attr = [pFielder, n](Stats_tFieldAttrType iType)
        { return static_cast<float>(Stats_GetModifiedFieldAttribute(pFielder, iType, n, 1, 0)); };
        float fSum = 0.0f;
        fSum += w.fRange * attr(Stats_kFieldAttrType_Range);
        fSum += w.fAnticipation * attr(Stats_kFieldAttrType_Anticipation);
        fSum += w.fRelease * attr(Stats_kFieldAttrType_Release);
        fSum += w.fArmStrength * attr(Stats_kFieldAttrType_ArmStrength);
        fSum += w.fJumpDive * attr(Stats_kFieldAttrType_JumpDive);
        fSum += w.fCatching * attr(Stats_kFieldAttrType_Catching);
        // The weighted sum is rounded to the nearest rating to pick the row; the column is the
        // fielder's position.
        fDefAdj = _Column(_RatingRow(_sim.pDefensiveAdj, static_cast<int>(fSum + 0.5f)), n);
        fielder.fFieldingAccuracy = _Column(
            _RatingRow(_sim.pFieldAcc, Stats_GetModifiedFieldAttribute(
                                           pFielder, Stats_kFieldAttrType_Accuracy, n, 1, 0)),
            n);
    }

    const _tMatchup m = _Matchup(B, P);
    const int iOverall = Stats_GetHitAttribute(B, Stats_kHitAttrType_Overall, m.bFacesRighty, 1, 1);
    // From here avg is the chance of a hit of any kind: the batter's average for his rating plus
    // the offset the pitcher's row adds or takes away.
    float avg = m.pPitcherRow->fVs_Avg + _ChartRow(iOverall)->fBatting_Avg_;
    _ExtraBases(pAB, B, m);

    // The home club's park, and the home and road edges of both clubs.
    const Stats_tTeamDBForm* pHome = _sim.pData->aTeamProbabilites[1].pTeamDB;
    const Stats_tTeamDBForm* pVisit = _sim.pData->aTeamProbabilites[0].pTeamDB;
    if (pHome != nullptr)
    {
        if (const Stadium_tData* pPark = StadiumDB_GetStadiumByTeam(pHome->s8INDEX))
            avg = avg + pPark->fHITTING_BALLPARK_EFFECT;
    }
    if (pHome != nullptr && pVisit != nullptr)
    {
        // Each side adds its own hitting effect and the other side's pitching effect, chosen by
        // who is at home. Both records are needed, so with either missing no edge is applied.
        if (iSide == GEvt_HomeTeam)
            avg = avg + pHome->fHITTING_HOME_EFFECT + pVisit->fPITCHING_ROAD_EFFECT;
        else
            avg = avg + pVisit->fHITTING_ROAD_EFFECT + pHome->fPITCHING_HOME_EFFECT;
    }

    float fKO = static_cast<float>(Stats_HittingGetOutByAttr(B, Stats_kOutByKOAttrType)) / 100.0f;
    if (fKO > 0.42f)
        fKO = 0.42f;
    // A good defence has a positive adjustment and so lowers the average.
    avg = avg - fDefAdj - 0.035f;
    // Without a pitcher the strikeout chance becomes 0.
    const int iPitcherKO = P.pStats != nullptr ? P.pStats->s8PITCH_OUT_BY_KO : 0;
    pAB->fKO = fKO * (static_cast<float>(iPitcherKO) * _fInvAvgKORateperPitcher);
    // Singles are what is left of the average after the extra-base hits: 0.270 - 0.045 - 0.005 -
    // 0.030 = 0.190. The lower bounds on the other hits can exceed a weak batter's average, hence
    // the cut at zero.
    const float f1B = avg - pAB->f2B - pAB->f3B - pAB->fHR;
    pAB->f1B = f1B < 0.0f ? 0.0f : f1B;
    _OutTendencies(pAB, B);
}

void Sim_SetUpBatterProbibilites(Sim_tAtBatProbablilites* pAB, GEvt_tSide iSide, int iBatterInx)
{
    // Used when a substitution changes a slot. It works without a draw, fielder, park or strikeout
    // chance; _SetUpBatterProbibilites2 replaces the hit chances before they are drawn against.
    // The walk chance set here counts if the new man bats in the plate appearance just announced.
    pAB->pStats = Lineup_GetPlayerFromBattingOrder(iSide, iBatterInx);
    Stats_tDBForm* B = pAB->pStats;
    if (_sim.pData == nullptr || B == nullptr)
        return;
    const _tMatchup m = _Matchup(B, _Pitcher(1 - iSide));
    pAB->fBB =
        0.01f * static_cast<float>(Stats_GetHitAttribute(B, Stats_kHitAttrType_Eye, 0, 1, 1));
    const int iOverall = Stats_GetHitAttribute(B, Stats_kHitAttrType_Overall, m.bFacesRighty, 1, 1);
    // Scaled by the chance of not walking, so the hits are per plate appearance here.
    const float fBase =
        (1.0f - pAB->fBB) * (m.pPitcherRow->fVs_Avg + _ChartRow(iOverall)->fBatting_Avg_);
    _ExtraBases(pAB, B, m);
    const float f1B = fBase - 0.035f - pAB->f2B - pAB->f3B - pAB->fHR;
    pAB->f1B = f1B < 0.0f ? 0.0f : f1B;
    _OutTendencies(pAB, B);
}

float Sim_GetPlayerExpectedProbability(Stats_tDBForm* p, Stats_tPlayerRating iRatingType)
{
    if (p == nullptr)
        return 0.0f;
    float f = 0.0f;
    switch (iRatingType)
    {
    case Stats_kRatingType_Speed:
        f = static_cast<float>(Stats_GetHitAttribute(p, Stats_kHitAttrType_Speed, 0, 1, 1)) /
            100.0f;
        break;
    case Stats_kRatingType_BB:
        f = static_cast<float>(Stats_GetHitAttribute(p, Stats_kHitAttrType_Eye, 0, 1, 1)) / 100.0f;
        break;
    case Stats_kRatingType_H:
        // Without the chart the zero row would yield -0.035, so the answer is a plain 0.
        if (_sim.pRatingChart == nullptr)
            return 0.0f;
        // An estimate without a particular pitcher: three quarters of the weight goes to the
        // rating against right-handers and one quarter to that against left-handers. The other hit
        // ratings below use the same split.
        f = 0.75f * _ChartRow(Stats_GetHitAttribute(p, Stats_kHitAttrType_Overall, 1, 0, 0))
                        ->fBatting_Avg_ +
            0.25f * _ChartRow(Stats_GetHitAttribute(p, Stats_kHitAttrType_Overall, 0, 0, 0))
                        ->fBatting_Avg_ -
            0.035f;
        break;
    case Stats_kRatingType_2B:
    {
        float afHand[2];
        // The formula of _ExtraBases with the pitcher's rating fixed at 50, where 105 - 50 is the
        // 55. Changes there must be repeated here.
        for (int h = 0; h < 2; ++h)
            afHand[h] =
                55.0f *
                (19.042f * static_cast<float>(
                               Stats_GetHitAttribute(p, Stats_kHitAttrType_2Bs, h, 0, 0) - 5)) /
                1210000.0f;
        f = _CheckBounds(0.75f * afHand[1] + 0.25f * afHand[0], 0.0166f, 0.166f);
        break;
    }
    case Stats_kRatingType_3B:
    {
        float afHand[2];
        // 0.7718727 is 18.868 * 45 / 1100, the pitcher's part of the triple formula at a rating of
        // 50.
        for (int h = 0; h < 2; ++h)
            afHand[h] =
                0.7718727f *
                static_cast<float>(Stats_GetHitAttribute(p, Stats_kHitAttrType_3Bs, h, 0, 0) - 5) /
                5000.0f;
        f = _CheckBounds(0.75f * afHand[1] + 0.25f * afHand[0], 0.001f, 0.025f);
        break;
    }
    case Stats_kRatingType_HR:
    {
        // The x of _ExtraBases for a pitcher rating of 50, 0.33 - 49 / 300.
        const double dx = 0.16666669f;
        float fSum = 0.0f;
        for (int h = 0; h < 2; ++h)
        {
            const int i = Stats_GetHitAttribute(p, Stats_kHitAttrType_HRs, h, 0, 0);
            fSum += static_cast<float>(static_cast<double>(i * i) * (dx * dx) / 2951.0 *
                                       (h == 1 ? 0.75 : 0.25));
        }
        // The bounds are applied to the weighted mix, not to each hand.
        f = _CheckBounds(fSum, 0.00166f, 0.25f);
        break;
    }
    default: return 0.0f;
    }
    return f > 1.0f ? 1.0f : f;
}
