// The overall rating formulas, the derived walk and strike-out bytes, and the projections.

#include <algorithm>
#include <climits>

#include "src/core/main/Rand.h"
#include "src/season/Coach.h"
#include "src/season/FranchiseServices.h"
#include "src/season/Lifeline.h"
#include "src/season/LifelineTables.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

namespace
{

constexpr int _kPitcherPosition = 1;
// The scout's error is seeded from the name plus this, so it never changes for a player.
constexpr int _kScoutSeed = 82734689;
// A projection further than any age a signed byte can hold means nothing.
constexpr int _kMaxProjectionYears = 127;

// Any position other than this one is rated and projected as a batter throughout.
bool _IsPitcher(const Stats_tDBForm* p)
{
    return p->s8GEN_POSITION == _kPitcherPosition;
}

// Clamps instead of wrapping, so a result too large for the field is stored as 127 and not as a
// negative number.
int8_t _Byte(int i)
{
    return static_cast<int8_t>(std::clamp(i, int(INT8_MIN), int(INT8_MAX)));
}

// 100 above 100, 0 below 0, else truncated.
int _RatingOf(float fSum)
{
    if (fSum > 100.0f)
        return 100;
    if (fSum < 0.0f)
        return 0;
    // The fraction is dropped, not rounded: 79.9 is rated 79.
    return static_cast<int>(fSum);
}

// One pitch's share: likelihood x (0.003 x (control + movement)) / 2.
float _PitchTerm(int8_t s8Likelihood, int8_t s8Control, int8_t s8Movement)
{
    // Halving the sum turns it into the average of the two stats, so a pitch adds likelihood x
    // 0.003 x average. Likelihood 40 with control 70 and movement 80 gives about 9.
    return static_cast<float>(s8Likelihood) *
           (0.003f * static_cast<float>(s8Control + s8Movement)) / 2.0f;
}

// Experience the charts give over the years from now (negative: taken back over years ago).
int _ProjectedExperience(const Stats_tDBForm* p, int iYears)
{
    const int iAge = p->s8GEN_AGE, iPeak1 = p->s8GEN_PEAK1, iPeak2 = p->s8GEN_PEAK2;
    const int iStep = iYears >= 0 ? 1 : -1;
    int X = 0;
    // Starts one year away from the present age, so zero years adds nothing. Going back, the same
    // loop counts down and iStep makes each entry a subtraction.
    for (int i = iStep; iYears >= 0 ? i <= iYears : i >= iYears; i += iStep)
    {
        // The charts are read by distance from the peak, with larger distances held to the last
        // entry; ages from the first peak to the second, both included, give 0. At age 24 with a
        // first peak of 27, two years ahead reads entries 2 and 1.
        const int a = iAge + i;
        int iEntry = 0;
        if (a < iPeak1)
            iEntry = Peak1Chart[size_t(std::min(iPeak1 - a, int(Peak1Chart.size()) - 1))];
        else if (a > iPeak2)
            iEntry = Peak2Chart[size_t(std::min(a - iPeak2, int(Peak2Chart.size()) - 1))];
        X += iStep * iEntry;
    }
    return X;
}

}  // namespace

int Lifeline_GetRating(Stats_tDBForm* pStats)
{
    // Returns the stored rating without working it out again, so it is only as fresh as the last
    // Lifeline_SetRating.
    return pStats != nullptr ? pStats->s8GEN_RATING : 0;
}

void Lifeline_SetRating(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    // The formulas read the derived walk and strike-out bytes, so after a change to the base stats
    // those must be set before this is called. Both formulas stay within 0 to 100, which makes the
    // cast to a byte lossless.
    pStats->s8GEN_RATING =
        static_cast<int8_t>(_IsPitcher(pStats) ? LifeLine_CalculatePitcherRating(pStats)
                                               : LifeLine_CalculateBatterRating(pStats));
}

int LifeLine_CalculateBatterRating(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return 0;
    const Stats_tDBForm& p = *pStats;
    // Summed term by term in this order: the rounding of every step is part of the rating.
    float f = 0.45f * static_cast<float>(p.s8HITTING_RHP - 30);
    f += 0.22f * static_cast<float>(p.s8HITTING_LHP - 30);
    f += 0.08f * static_cast<float>(p.s8HITTING_2B_R);
    f += 0.04f * static_cast<float>(p.s8HITTING_2B_L);
    f += 0.02f * static_cast<float>(p.s8HITTING_3B_R);
    f += 0.01f * static_cast<float>(p.s8HITTING_3B_L);
    f += 0.31f * static_cast<float>(p.s8HITTING_HR_R);
    f += 0.16f * static_cast<float>(p.s8HITTING_HR_L);
    f += 0.30f * static_cast<float>(p.s8HITTING_ON_BY_WALK);
    // A lower value is better here, because the byte falls as the strike-out stat rises. A stat of
    // 60 is stored as 15 and adds 3.5; a stat of 0 is stored as 100 and takes off 26.25.
    f += 0.35f * static_cast<float>(25 - p.s8HITTING_OUT_BY_KO);
    f += 0.07f * static_cast<float>(p.s8RUNNING_SPEED);
    f += 0.03f * static_cast<float>(p.s8GEN_STEALING);
    f += 0.06f * static_cast<float>(p.s8FIELDING_RANGE);
    f += 0.02f * static_cast<float>(p.s8FIELDING_CATCHING);
    f += 0.02f * static_cast<float>(p.s8FIELDING_ARM_STRENGTH);
    f += 0.02f * static_cast<float>(p.s8FIELDING_ACCURACY);
    f += 0.04f * static_cast<float>(p.s8FIELDING_JUMPDIVE);
    f += 0.01f * static_cast<float>(p.s8HITTING_BUNTING);
    f += 0.01f * static_cast<float>(p.s8HITTING_BUNTING_FOR_HIT);
    return _RatingOf(f);
}

int LifeLine_CalculatePitcherRating(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return 0;
    const Stats_tDBForm& p = *pStats;
    float S = 0.01625f * static_cast<float>(p.s8PITCHING_2B_L) +
              0.065f * static_cast<float>(p.s8PITCHING_2B_R);
    S += 0.039f * static_cast<float>(p.s8PITCHING_HR_L) +
         0.117f * static_cast<float>(p.s8PITCHING_HR_R);
    S += 0.124f * static_cast<float>(p.s8PITCH_AGAINST_LHB) +
         0.26f * static_cast<float>(p.s8PITCH_AGAINST_RHB);
    // Here too a low byte is the better one: 10 adds 0.6, while anything above 11 costs points.
    S += 0.6f * static_cast<float>(11 - p.s8PITCH_BB);
    S += 0.3f * static_cast<float>(p.s8PITCH_OUT_BY_KO - 15);
    S -= 0.039f * static_cast<float>(p.s8GEN_INJURY_RATING + p.s8GEN_SERIOUS_INJURY_RATING);
    S += _PitchTerm(p.s8PITCH_CUTTER_LIKELYHOOD, p.s8PITCH_CUTTER_CONTROL,
                    p.s8PITCH_CUTTER_MOVEMENT);
    S += _PitchTerm(p.s8PITCH_CHANGEUP_LIKELYHOOD, p.s8PITCH_CHANGEUP_CONTROL,
                    p.s8PITCH_CHANGEUP_MOVEMENT);
    S += _PitchTerm(p.s8PITCH_CURVE_LIKELYHOOD, p.s8PITCH_CURVE_CONTROL, p.s8PITCH_CURVE_MOVEMENT);
    S += _PitchTerm(p.s8PITCH_SCREWBALL_LIKELYHOOD, p.s8PITCH_SCREWBALL_CONTROL,
                    p.s8PITCH_SCREWBALL_MOVEMENT);
    S += _PitchTerm(p.s8PITCH_SINKER_LIKELYHOOD, p.s8PITCH_SINKER_CONTROL,
                    p.s8PITCH_SINKER_MOVEMENT);
    S += _PitchTerm(p.s8PITCH_SLIDER_LIKELYHOOD, p.s8PITCH_SLIDER_CONTROL,
                    p.s8PITCH_SLIDER_MOVEMENT);
    S += _PitchTerm(p.s8PITCH_SPLITTER_LIKELYHOOD, p.s8PITCH_SPLITTER_CONTROL,
                    p.s8PITCH_SPLITTER_MOVEMENT);
    // The curveball is counted a second time: the ratings of the whole league rest on it.
    S += _PitchTerm(p.s8PITCH_CURVE_LIKELYHOOD, p.s8PITCH_CURVE_CONTROL, p.s8PITCH_CURVE_MOVEMENT);
    S += _PitchTerm(p.s8PITCH_KNUCKLE_LIKELYHOOD, p.s8PITCH_KNUCKLE_CONTROL,
                    p.s8PITCH_KNUCKLE_MOVEMENT);
    // Speed counts for the fastball alone, and three stats are divided by 3, which keeps the term
    // on the same scale as the two-stat pitches.
    S += static_cast<float>(p.s8PITCH_FASTBALL_LIKELYHOOD) *
         (0.003f * static_cast<float>(p.s8PITCH_FASTBALL_SPEED + p.s8PITCH_FASTBALL_CONTROL +
                                      p.s8PITCH_FASTBALL_MOVEMENT)) /
         3.0f;
    // Stretches the sum over the rating scale: S = 55 gives 40 x 1.7 - 5 = 63. Sums below about
    // 17.9 are rated 0.
    return _RatingOf((S - 15.0f) * 1.7f - 5.0f);
}

void _SetPitcherOnByWalkAndOutByKO(Stats_tDBForm* pStats)
{
    if (pStats == nullptr || !_IsPitcher(pStats))
        return;
    // The better the control of walks, the smaller the byte: 45 gives 55 / 5.5 = 10, and 100 gives
    // 0.
    const float fWalk = static_cast<float>(100 - pStats->s8PITCHING_BB) / 5.5f;
    pStats->s8PITCH_BB = _Byte(static_cast<int>(fWalk));
    // The cap keeps the divisor below well above zero, at about 14.4 for 100; it would reach zero
    // at 126. A stat of 18 gives 900 / 60 = 15, and 90 gives 900 / 20 = 45.
    const int iSO = std::min<int>(pStats->s8PITCHING_SO, 100);
    pStats->s8PITCH_OUT_BY_KO = _Byte(static_cast<int>(900.0 / (70.0 - iSO / 1.8)));
}

void Lifeline_SetOnByWalkAndOutByKO(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    // Does nothing for other positions, whereas the batting bytes below are set for pitchers as
    // well.
    _SetPitcherOnByWalkAndOutByKO(pStats);
    pStats->s8HITTING_ON_BY_WALK = _Byte(static_cast<int>(pStats->s8HITTING_BB / 5.5));
    const int iSO = pStats->s8HITTING_SO;
    // A stat of 0 or less can't be a divisor and takes the limit of 100 directly. From 1 to 9 the
    // quotient is 100 or more and is cut to the same limit, which also keeps it within a signed
    // byte.
    pStats->s8HITTING_OUT_BY_KO = static_cast<int8_t>(iSO <= 0 ? 100 : std::min(900 / iSO, 100));
}

int Lifeline_GetPotentialRating(Stats_tDBForm* pStats)
{
    return pStats != nullptr ? pStats->s8GEN_POTENTIAL_RATING : 0;
}

void Lifeline_SetPotentialRating(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    const int iToGo = pStats->s8GEN_PEAK1 - pStats->s8GEN_AGE;
    // The potential is the rating projected to the first peak. From that age on it is the stored
    // current rating, so Lifeline_SetRating has to run first.
    pStats->s8GEN_POTENTIAL_RATING = static_cast<int8_t>(
        iToGo > 0 ? Lifeline_GetFutureRating(pStats, iToGo) : pStats->s8GEN_RATING);
}

int Lifeline_GetFutureRating(Stats_tDBForm* pStats, int iYears)
{
    if (pStats == nullptr)
        return 0;
    iYears = std::clamp(iYears, -_kMaxProjectionYears, _kMaxProjectionYears);
    // Seeding from the player's own data makes the projection repeatable: asking twice about an
    // unchanged player gives the same answer.
    Rand_srand(
        static_cast<uint32_t>(pStats->s16STAT_G + pStats->s8RUNNING_SPEED * pStats->s8GEN_AGE));
    const int iExperience = pStats->s16GEN_EXPERIENCE;
    // Every 1000 points is a level. Both totals are divided before subtracting, so what counts is
    // thresholds crossed: 2600 plus 900 goes from level 2 to 3, although 900 alone is less than a
    // level.
    const int iLevelChange =
        (iExperience + _ProjectedExperience(pStats, iYears)) / 1000 - iExperience / 1000;

    // The projection works on the caller's own record, so it is copied here and put back before
    // returning. An early return added in between would leave the player changed.
    const Stats_tDBForm saved = *pStats;
    int iRating = 0;
    if (_IsPitcher(pStats))
    {
        if (iLevelChange != 0)
            _LevelUpDownPitcher(pStats, static_cast<float>(iLevelChange));
        const int iStep = iYears >= 0 ? 1 : -1;
        // Only pitchers are also aged year by year, with the age moved before each call; batters
        // change through the level difference alone.
        for (int i = 0; i < std::abs(iYears); ++i)
        {
            pStats->s8GEN_AGE = static_cast<int8_t>(pStats->s8GEN_AGE + iStep);
            LifeLine_AgePitcherPlayer(pStats, iYears < 0);
        }
        iRating = LifeLine_CalculatePitcherRating(pStats);
    }
    else
    {
        if (iLevelChange != 0)
            _LevelUpDown(pStats, iLevelChange);
        iRating = LifeLine_CalculateBatterRating(pStats);
    }
    *pStats = saved;
    // Gives the generator a new seed, so that later random numbers don't follow on from this
    // player's fixed one.
    Rand_srand(psGetRandomSeed());
    return iRating;
}

int Lifeline_IsPastPeak(Stats_tDBForm* pStats, int* piPeakRating)
{
    if (pStats == nullptr)
        return 0;
    // The potential rating is handed out whether or not he is past his peak; with a null player
    // nothing is written.
    if (piPeakRating != nullptr)
        *piPeakRating = pStats->s8GEN_POTENTIAL_RATING;
    // The comparison is strict, so a player exactly at his second peak doesn't count as past it
    // yet.
    return pStats->s8GEN_AGE > pStats->s8GEN_PEAK2;
}

int LifeLine_GetPotential(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return 0;
    int iNameSum = 0;
    // Only the first six characters count, so players who share them share the seed. The cast
    // fixes the sign, which keeps the sum the same where plain char is unsigned.
    for (int i = 0; i < 6; ++i)
        iNameSum += static_cast<int8_t>(pStats->aGEN_NAME[i]);
    Rand_srand(static_cast<uint32_t>(iNameSum + _kScoutSeed));
    int iPotential = Lifeline_PotentialGrade(pStats);
    // With scouting off, or no scout found for the team, the pointer is null and the grade gets no
    // error.
    const Coach_tDBForm* pScout =
        Scout_IsScoutingOn() ? Coach_GetCoach(pStats->s8GEN_TEAMINX, _kScout) : nullptr;
    if (pScout != nullptr)
    {
        const int R = _IsPitcher(pStats) ? pScout->s8COACH_PITCHRATING : pScout->s8COACH_HITRATING;
        // The factor is about one over two to the 31st, which brings a 31-bit draw into the range
        // 0 to 1.
        const float u = static_cast<float>(Rand_rand()) * 4.6566082e-10f;
        float e = 0.0f;
        // The better the scout, the narrower the error: up to 4 grades either way below 20, then
        // 3, 2 and 1, and none from 90 up.
        if (R < 20)
            e = -4.0f + 8.0f * u;
        else if (R < 50)
            e = -3.0f + 6.0f * u;
        else if (R < 70)
            e = -2.0f + 4.0f * u;
        else if (R < 90)
            e = -1.0f + 2.0f * u;
        // The cast cuts the fraction off, so errors lean downwards: grade 5 with an error of -0.5
        // becomes 4, but with +0.5 it stays 5.
        iPotential = static_cast<int>(static_cast<float>(iPotential) + e);
    }
    // Needed because the error can pass either end: grade 1 with an error of -3 would be -2.
    iPotential = std::clamp(iPotential, 1, LIFELINE_POTENTIAL_CNT);
    Rand_srand(psGetRandomSeed());
    return iPotential;
}

int Lifeline_GetAvgTeamAge(int iTeamIndex)
{
    // The team has to be set on the search criterion before the loop, since the search calls are
    // given only the criterion.
    Stats_SetAccessValueByKey(SearchCriteria_PlayersonTeam, Stats_kPlayer_Team_Key,
                              static_cast<uint32_t>(iTeamIndex));
    int iSum = 0, n = 0;
    // A null start asks for the first player, and each later call passes the previous result to go
    // on from there.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_PlayersonTeam, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_PlayersonTeam, 0))
    {
        iSum += (*pp)->s8GEN_AGE;
        ++n;
    }
    // A team without players gives 0 instead of a division by zero. The average is cut to whole
    // years: ages 27 and 28 give 27.
    return n > 0 ? iSum / n : 0;
}
