// The simulation tables of the sample disc.

#include "tools/mkdisc/season/SimTables.h"

#include <cstring>

#include "src/stats/StatsDB.h"
#include "tools/mkdisc/disc/RecordFile.h"

namespace
{
constexpr uint32_t MKSIM_FILE_ID = 0x4D495353;  // "SSIM"

// Batting average by the hitter's rating: rising smoothly (a parabola through three anchors) so
// that the sample league's regulars (contact 49 on average against either hand) read about .292
// (the rating 49 reads .296; their spread on the bending curve takes the mean down to .292) and a
// pitcher at the plate (about 20) .200; a 100 reads .400. After the fixed .035 the model takes
// off, the fielders' ratings and the parks, the league bats about .260 and scores about 4.5 runs
// a club a game (at .314 for the rating 49 it batted .278 and scored 5.1).
constexpr double kChartPitcherRating = 20, kChartPitcherAverage = 0.200;
constexpr double kChartRegularRating = 49, kChartRegularAverage = 0.296;
constexpr double kChartTopRating = 100, kChartTopAverage = 0.400;
// What a pitcher's rating adds to the average against him: +.040 at 0, nothing at the league's
// average major pitcher (about 66 against either hand), -.045 at 100.
constexpr double kVsBottomOffset = 0.040;
constexpr double kLeaguePitcherRating = 66;
constexpr double kVsTopOffset = -0.045;
// Defence: what a fielder's combined rating takes off the hit chance, 0 at 0 to .025 at 100
// (an average regular's rating at his position, about 45, takes off about .011).
constexpr double kDefAdjTop = 0.025;
// Fielding accuracy by the accuracy rating at the position (an average regular reads about 44):
// infielders, pitchers and catchers .920 at 0, .965 at 44, .990 at 100; outfielders .950, .980,
// .995. With about 20 balls in play a club a game that is 0.5 to 0.7 errors.
constexpr double kAccAverageRating = 44;
constexpr double kInfieldAcc[3] = {0.920, 0.965, 0.990};
constexpr double kOutfieldAcc[3] = {0.950, 0.980, 0.995};

// Where balls in play go by hit-distribution class (pitcher .. right fielder); 4 % each to the
// pitcher and catcher, rows summing to 1.
constexpr float kBattersHits[][9] = {
    {0.04f, 0.04f, 0.10f, 0.14f, 0.11f, 0.15f, 0.13f, 0.15f, 0.14f},  // 0 spray
    {0.04f, 0.04f, 0.07f, 0.10f, 0.15f, 0.18f, 0.18f, 0.14f, 0.10f},  // 1 pull
    {0.04f, 0.04f, 0.13f, 0.17f, 0.08f, 0.11f, 0.09f, 0.15f, 0.19f},  // 2 opposite field
    {0.04f, 0.04f, 0.08f, 0.10f, 0.08f, 0.10f, 0.18f, 0.20f, 0.18f},  // 3 fly ball
    {0.04f, 0.04f, 0.13f, 0.18f, 0.14f, 0.19f, 0.09f, 0.10f, 0.09f},  // 4 ground ball
};

// The parabola through (x0, y0), (x1, y1), (x2, y2) at x.
double _Through(double x, double x0, double y0, double x1, double y1, double x2, double y2)
{
    return y0 * (x - x1) * (x - x2) / ((x0 - x1) * (x0 - x2)) +
           y1 * (x - x0) * (x - x2) / ((x1 - x0) * (x1 - x2)) +
           y2 * (x - x0) * (x - x1) / ((x2 - x0) * (x2 - x1));
}

float _F(double v)
{
    return static_cast<float>(v);
}

_tFieldRatingTable _Row(const float* af)
{
    _tFieldRatingTable t;
    std::memcpy(&t, af, sizeof(t));
    return t;
}
}  // namespace

template <typename T>
std::vector<uint8_t> MkSim_RecordFile(const std::vector<T>& aRows)
{
    return MkDisc_RecordFile(MKSIM_FILE_ID, STATS_DB_HEADER_SIZE, aRows);
}
template std::vector<uint8_t> MkSim_RecordFile(const std::vector<_tSimRatingData>&);
template std::vector<uint8_t> MkSim_RecordFile(const std::vector<_tFieldRatingTable>&);

std::vector<_tSimRatingData> MkSim_RatingChart()
{
    std::vector<_tSimRatingData> rows(SIM_RATING_ROWS);
    for (uint32_t i = 0; i < SIM_RATING_ROWS; ++i)
    {
        const double r = i;
        _tSimRatingData& d = rows[i];
        d = _tSimRatingData{};
        d.s8Rating = static_cast<int8_t>(i);
        d.fBatting_Avg_ =
            _F(_Through(r, kChartPitcherRating, kChartPitcherAverage, kChartRegularRating,
                        kChartRegularAverage, kChartTopRating, kChartTopAverage));
        d.fVs_Avg =
            _F(_Through(r, 0, kVsBottomOffset, kLeaguePitcherRating, 0.0, 100, kVsTopOffset));
        // The fields the model does not read, on plausible scales for the rating.
        d.fBB_Modifier = _F(0.8 + 0.004 * r);
        d.fXbase__PCT_ = _F(0.25 + 0.002 * r);
        d.f_PCT_HR = _F(0.005 + 0.0004 * r);
        d.f_PCT_2B = _F(0.035 + 0.0003 * r);
        d.f_PCT_3B = _F(0.002 + 0.0001 * r);
        d.f_3B_Modifier = _F(0.8 + 0.004 * r);
        d.fSB_Likelihood__PCT_ = _F(0.01 + 0.0015 * r);
        d.fSB_Success__PCT_ = _F(0.55 + 0.002 * r);
        d.fSB_Likelihood_Modifier = _F(0.5 + 0.01 * r);
        d.fSB_Success_Modifier = _F(0.8 + 0.004 * r);
        d.fCatcher_SB_Likelihood_Modifier = _F(1.2 - 0.004 * r);
        d.fCatcher_SB_Success_Modifier = _F(1.15 - 0.003 * r);
        d.fVs_Xbase = _F(1.5 * d.fVs_Avg);
        d.fVS_HR_Ratio = _F(1.3 - 0.006 * r);
        d.fClutch_Situation = _F(0.9 + 0.002 * r);
        d.fNon_Clutch_Situation = 1.0f;
    }
    return rows;
}

std::vector<_tFieldRatingTable> MkSim_BattersHits()
{
    std::vector<_tFieldRatingTable> rows;
    for (const auto& af : kBattersHits)
        rows.push_back(_Row(af));
    return rows;
}

std::vector<_tFieldRatingTable> MkSim_DefensiveAdj()
{
    std::vector<_tFieldRatingTable> rows(SIM_RATING_ROWS);
    for (uint32_t i = 0; i < SIM_RATING_ROWS; ++i)
    {
        float af[9];
        for (float& f : af)
            f = _F(kDefAdjTop * i / 100.0);
        rows[i] = _Row(af);
    }
    return rows;
}

std::vector<_tFieldRatingTable> MkSim_FieldAcc()
{
    std::vector<_tFieldRatingTable> rows(SIM_RATING_ROWS);
    for (uint32_t i = 0; i < SIM_RATING_ROWS; ++i)
    {
        const double r = i;
        const float fIn = _F(
            _Through(r, 0, kInfieldAcc[0], kAccAverageRating, kInfieldAcc[1], 100, kInfieldAcc[2]));
        const float fOut = _F(_Through(r, 0, kOutfieldAcc[0], kAccAverageRating, kOutfieldAcc[1],
                                       100, kOutfieldAcc[2]));
        const float af[9] = {fIn, fIn, fIn, fIn, fIn, fIn, fOut, fOut, fOut};
        rows[i] = _Row(af);
    }
    return rows;
}

std::vector<uint8_t> MkSim_TableFile(Sim_tTable iTable)
{
    switch (iTable)
    {
    case Sim_kRatingChart: return MkSim_RecordFile(MkSim_RatingChart());
    case Sim_kBattersHits: return MkSim_RecordFile(MkSim_BattersHits());
    case Sim_kDefensiveAdj: return MkSim_RecordFile(MkSim_DefensiveAdj());
    default: return MkSim_RecordFile(MkSim_FieldAcc());
    }
}
