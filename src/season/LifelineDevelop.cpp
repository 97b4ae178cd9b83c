// The yearly career step: experience along the career curve, the rating changes of gained and
// lost levels, physical aging, and what a serious injury takes away.

#include <algorithm>
#include <climits>

#include "src/core/main/Rand.h"
#include "src/game/Pitcher.h"
#include "src/season/Coach.h"
#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/season/LifelineTables.h"
#include "src/season/Season.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"

namespace
{

constexpr int _kPitcherPosition = 1;
constexpr int _kClubCnt = 30;
// Last index _LevelMultiplier may use into levelMultiplier, so that table needs at least eleven
// entries.
constexpr int _kMaxLevel = 10;

bool _IsPitcher(const Stats_tDBForm* p)
{
    return p->s8GEN_POSITION == _kPitcherPosition;
}

bool _IsMinorLeaguer(const Stats_tDBForm* p)
{
    return p->s8GEN_LEAGUE_DESIGNATION <= 0;
}

// One draw as a float in [0, 1).
float _Unit()
{
    return static_cast<float>(static_cast<double>(Rand_rand()) / 2147483648.0);
}

// Saturates instead of wrapping: 32900 is stored as 32767. The aged body weight goes through it
// too, being another 16-bit field.
int16_t _Experience(int i)
{
    return static_cast<int16_t>(std::clamp(i, int(INT16_MIN), int(INT16_MAX)));
}

// Stores a rating computed in float: truncated toward zero, clamped 0..100.
void _SetRating(int8_t* ps8, float f)
{
    *ps8 = static_cast<int8_t>(_CheckBounds(static_cast<int>(std::clamp(f, -1000.0f, 1000.0f))));
}

// Null for a team index outside 0..29. The callers take null as "no coaching effect":
// _CoachingMultiplier answers 1 and _LevelMultiplier leaves its prospects term out.
Coach_tDBForm* _ClubCoach(int iTeam, int iType)
{
    return iTeam >= 0 && iTeam < _kClubCnt ? Coach_GetCoach(iTeam, iType) : nullptr;
}

// The coaching multiplier of the year's experience: the club's batting, pitching and minors
// coaches, or the average coach for all three in the first year of a fictional league.
float _CoachingMultiplier(const Stats_tDBForm* p)
{
    const int iTeam = p->s8GEN_TEAMINX;
    if (iTeam < 0 || iTeam >= _kClubCnt)
        return 1.0f;
    const Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    const Coach_tDBForm *pBatting = nullptr, *pPitching = nullptr, *pMinors = nullptr;
    if (f != nullptr && f->season.choices.bFictionalLeague && Franchise_IsFirstYear())
        pBatting = pPitching = pMinors = Coach_GetAverageCoach();
    else
    {
        pBatting = _ClubCoach(iTeam, _kBattingCoach);
        pPitching = _ClubCoach(iTeam, _kPitchingCoach);
        pMinors = _ClubCoach(iTeam, _kMinorsCoach);
    }
    // One missing coach makes the year neutral, even when the player's own multiplier would have
    // come from one of the other two.
    if (pBatting == nullptr || pPitching == nullptr || pMinors == nullptr)
        return 1.0f;
    const bool bPitcher = _IsPitcher(p);
    if (_IsMinorLeaguer(p))
    {
        const int R = bPitcher ? pMinors->s8COACH_PITCHRATING : pMinors->s8COACH_HITRATING;
        // From 0.9 at rating 0 to 1.25 at rating 100; a rating of 50 gives 1.075. Below about 29
        // the minors coach slows the year's experience down.
        return 0.9f + 0.35f * static_cast<float>(R) / 100.0f;
    }
    const int R = bPitcher ? pPitching->s8COACH_PITCHRATING : pBatting->s8COACH_HITRATING;
    // A major leaguer up to and including peak 1 is never slowed by his coach: rating 0 gives 1.0,
    // rating 100 gives 1.15.
    if (p->s8GEN_AGE <= p->s8GEN_PEAK1)
        return 1.0f + 0.15f * static_cast<float>(R) / 100.0f;
    if (p->s8GEN_AGE >= p->s8GEN_PEAK2)
        return 0.9f + 0.1f * static_cast<float>(R) / 100.0f;
    return 1.0f;
}

// The rating multiplier of a level change: nothing for losses, the level's gain for gains, and
// the minors coach's top-prospects term for a minor leaguer.
float _LevelMultiplier(const Stats_tDBForm* p, float fLevelChange)
{
    if (fLevelChange <= 0.0f)
        return 1.0f;
    // LifeLine_ChangeExperience stores the new experience before it comes here, so a rise from
    // 2900 to 3130 reads index 2, the level just left. The clamp covers experience below 1000 and
    // above 11999.
    const int iLevel = std::clamp(p->s16GEN_EXPERIENCE / 1000 - 1, 0, _kMaxLevel);
    float fMult = levelMultiplier[size_t(iLevel)];
    const Coach_tDBForm* pMinors = Coach_IsCoachingOn() && _IsMinorLeaguer(p)
                                       ? _ClubCoach(p->s8GEN_TEAMINX, _kMinorsCoach)
                                       : nullptr;
    if (pMinors != nullptr)
    {
        const float T = static_cast<float>(pMinors->s8MINORS_TOP_PROSPECTS);
        // The term is zero at grade 6, helps better prospects and holds weaker ones back. With T
        // at 100, grade 12 adds 0.5 - 0.25 = 0.25, while grade 1 gives about 0.04 - 0.25 = -0.21.
        fMult += T / 200.0f * static_cast<float>(Lifeline_PotentialGrade(p)) / 12.0f - T / 400.0f;
        fMult = std::clamp(fMult, 0.0f, 2.0f);
    }
    return fMult;
}

// The changes of n attributes for one level change: one bucket draw r (taken by the caller),
// then per attribute its chart minimum and maximum by the bucket; a middle-bucket gain takes one
// draw per attribute.
void _BucketChanges(const Stats_tDBForm* p, int r, float fLevelChange, const int* piMin,
                    const int* piMax, int n, float* pfChange)
{
    // The grade is already clamped to 1 or more, so the row index can't go below 0.
    const auto& row = potentialChart[size_t(Lifeline_PotentialGrade(p) - 1)];
    // Running sums turn the row's shares into upper limits for r (1..100). A row of 10, 20, 40,
    // 15, 10, say, gives 10, 30, 70, 85 and 95; an r above the last limit falls into the final,
    // doubled bucket.
    const int A = row[0], AB = A + row[1], ABC = AB + row[2], ABCD = ABC + row[3],
              ABCDE = ABCD + row[4];
    const bool bGain = fLevelChange > 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const float fMin = static_cast<float>(piMin[i]), fMax = static_cast<float>(piMax[i]);
        // For a gain of one level, chart values 1 and 3 and a draw of 0.5, the buckets in order
        // give 1, 2, 3 (2 plus the later bonus), 3, 4 and 6. A loss ignores the buckets and draws
        // between minimum and maximum for each attribute, so the number of draws taken from the
        // generator depends on r and on the sign.
        if (r <= A && bGain)
            pfChange[i] = fLevelChange * fMin;
        else if (r <= ABC || fLevelChange < 0.0f)
            pfChange[i] = fLevelChange * (fMin + (fMax - fMin) * _Unit());
        else if (!bGain)
            pfChange[i] = 0.0f;
        else if (r <= ABCD)
            pfChange[i] = fLevelChange * fMax;
        else if (r <= ABCDE)
            pfChange[i] = fLevelChange * fMax + 1.0f;
        else
            pfChange[i] = 2.0f * fLevelChange * fMax;
    }
    // The third bucket shares the random formula with the second and differs only by this extra
    // point, which does not grow with the number of levels.
    if (bGain && r > AB && r <= ABC)
        for (int i = 0; i < n; ++i)
            pfChange[i] += 1.0f;
}

// Selects which bucket changes a pitch receives in _LevelUpDownPitcher: speed pitches take 0 for
// speed and 2 for movement, breaking pitches 1 and 3.
enum _tPitchClass
{
    _kSpeedPitch,
    _kBreakingPitch,
};
// Member pointers let one loop move the same three ratings of each pitch type. A speed of 0 in the
// record means he does not throw that pitch.
struct _tPitchFields
{
    GEvt_enumPitchType eType;
    _tPitchClass eClass;
    int8_t Stats_tDBForm::*pSpeed;
    int8_t Stats_tDBForm::*pMovement;
    int8_t Stats_tDBForm::*pControl;
};
// In the order a level change moves them: the fastball first, since the others may not pass it.
constexpr _tPitchFields _aLevelPitches[] = {
    {GEvt_kPTFastball, _kSpeedPitch, &Stats_tDBForm::s8PITCH_FASTBALL_SPEED,
     &Stats_tDBForm::s8PITCH_FASTBALL_MOVEMENT, &Stats_tDBForm::s8PITCH_FASTBALL_CONTROL},
    {GEvt_kPTSplitter, _kSpeedPitch, &Stats_tDBForm::s8PITCH_SPLITTER_SPEED,
     &Stats_tDBForm::s8PITCH_SPLITTER_MOVEMENT, &Stats_tDBForm::s8PITCH_SPLITTER_CONTROL},
    {GEvt_kPTCutter, _kSpeedPitch, &Stats_tDBForm::s8PITCH_CUTTER_SPEED,
     &Stats_tDBForm::s8PITCH_CUTTER_MOVEMENT, &Stats_tDBForm::s8PITCH_CUTTER_CONTROL},
    {GEvt_kPTSinker, _kSpeedPitch, &Stats_tDBForm::s8PITCH_SINKER_SPEED,
     &Stats_tDBForm::s8PITCH_SINKER_MOVEMENT, &Stats_tDBForm::s8PITCH_SINKER_CONTROL},
    {GEvt_kPTChangeup, _kBreakingPitch, &Stats_tDBForm::s8PITCH_CHANGEUP_SPEED,
     &Stats_tDBForm::s8PITCH_CHANGEUP_MOVEMENT, &Stats_tDBForm::s8PITCH_CHANGEUP_CONTROL},
    {GEvt_kPTCurveball, _kBreakingPitch, &Stats_tDBForm::s8PITCH_CURVE_SPEED,
     &Stats_tDBForm::s8PITCH_CURVE_MOVEMENT, &Stats_tDBForm::s8PITCH_CURVE_CONTROL},
    {GEvt_kPTScrewball, _kBreakingPitch, &Stats_tDBForm::s8PITCH_SCREWBALL_SPEED,
     &Stats_tDBForm::s8PITCH_SCREWBALL_MOVEMENT, &Stats_tDBForm::s8PITCH_SCREWBALL_CONTROL},
    {GEvt_kPTKnuckleball, _kBreakingPitch, &Stats_tDBForm::s8PITCH_KNUCKLE_SPEED,
     &Stats_tDBForm::s8PITCH_KNUCKLE_MOVEMENT, &Stats_tDBForm::s8PITCH_KNUCKLE_CONTROL},
    {GEvt_kPTSlider, _kBreakingPitch, &Stats_tDBForm::s8PITCH_SLIDER_SPEED,
     &Stats_tDBForm::s8PITCH_SLIDER_MOVEMENT, &Stats_tDBForm::s8PITCH_SLIDER_CONTROL},
};
// A new pitch type stops the build here until it gets a row; otherwise its ratings would silently
// stay put when levels change.
static_assert(std::size(_aLevelPitches) == GEvt_kPTCnt);

// The order aging walks the pitches: speeds first, then controls, in this order.
constexpr int8_t Stats_tDBForm::*_aAgingSpeeds[] = {
    &Stats_tDBForm::s8PITCH_CHANGEUP_SPEED,  &Stats_tDBForm::s8PITCH_CURVE_SPEED,
    &Stats_tDBForm::s8PITCH_FASTBALL_SPEED,  &Stats_tDBForm::s8PITCH_KNUCKLE_SPEED,
    &Stats_tDBForm::s8PITCH_SCREWBALL_SPEED, &Stats_tDBForm::s8PITCH_SINKER_SPEED,
    &Stats_tDBForm::s8PITCH_SLIDER_SPEED,    &Stats_tDBForm::s8PITCH_SPLITTER_SPEED,
    &Stats_tDBForm::s8PITCH_CUTTER_SPEED,
};
constexpr int8_t Stats_tDBForm::*_aAgingControls[] = {
    &Stats_tDBForm::s8PITCH_CHANGEUP_CONTROL,  &Stats_tDBForm::s8PITCH_CURVE_CONTROL,
    &Stats_tDBForm::s8PITCH_FASTBALL_CONTROL,  &Stats_tDBForm::s8PITCH_KNUCKLE_CONTROL,
    &Stats_tDBForm::s8PITCH_SCREWBALL_CONTROL, &Stats_tDBForm::s8PITCH_SINKER_CONTROL,
    &Stats_tDBForm::s8PITCH_SLIDER_CONTROL,    &Stats_tDBForm::s8PITCH_SPLITTER_CONTROL,
    &Stats_tDBForm::s8PITCH_CUTTER_CONTROL,
};
static_assert(std::size(_aAgingSpeeds) == GEvt_kPTCnt && std::size(_aAgingControls) == GEvt_kPTCnt);

// Column of the aging charts: the age clamped to 19..47.
size_t _AgingColumn(const Stats_tDBForm* p)
{
    // The clamp keeps the column inside the charts: age 25 reads column 6, age 17 the first column
    // and age 50 the last, that of 47.
    return size_t(std::clamp<int>(p->s8GEN_AGE, LIFELINE_AGING_FIRST_AGE,
                                  LIFELINE_AGING_FIRST_AGE + LIFELINE_AGING_AGE_CNT - 1) -
                  LIFELINE_AGING_FIRST_AGE);
}

// min + (max - min) x u of a chart's row pair, one draw.
template <typename Chart>
float _Factor(const Chart& chart, int iRow, size_t col)
{
    // iRow names the minimum row of a pair and the maximum sits right below it. With 0.96 and
    // 1.00, a draw of 0.25 gives 0.97.
    const float fMin = chart[size_t(iRow)][col], fMax = chart[size_t(iRow + 1)][col];
    return fMin + (fMax - fMin) * _Unit();
}

// pStats's field times the factor, truncated, clamped 0..100.
void _Scale(int8_t* ps8, float fFactor)
{
    // Truncation makes a factor just under 1 cost a whole point (50 x 0.99 = 49.5, stored as 49),
    // while one just above 1 may do nothing (50 x 1.01 stays 50). A zero rating stays zero.
    _SetRating(ps8, static_cast<float>(*ps8) * fFactor);
}

}  // namespace

int _CheckBounds2(int iNum, int iMin, int iMax)
{
    if (iNum < iMin)
        return iMin;
    if (iNum > iMax)
        return iMax;
    return iNum;
}

int Lifeline_PotentialGrade(const Stats_tDBForm* pStats)
{
    // Potential is used as a table row and as a factor, so a stored 0 or negative value has to
    // count as grade 1 here.
    return std::clamp<int>(pStats->s8GEN_POTENTIAL, 1, LIFELINE_POTENTIAL_CNT);
}

int Lifeline_Archetype(const Stats_tDBForm* pStats)
{
    const int a = pStats->s8GEN_ARCHTYPE;
    if (_IsPitcher(pStats))
    {
        if (a >= LIFELINE_FIRST_PITCHER_ARCHETYPE && a < LIFELINE_ARCHETYPE_CNT)
            return a;
    }
    else if (a >= 0 && a < LIFELINE_ARCHETYPE_CNT)
        return a;
    const int iPos = pStats->s8GEN_POSITION;
    // Slot 0 answers for positions outside 1..10, so the table needs eleven entries. A pitcher
    // whose stored archetype is a fielder's also ends up here, with the entry of position 1.
    return Lifeline_kArchetypeByPosition[iPos >= 1 && iPos <= 10 ? size_t(iPos) : 0];
}

// Adds the year's chart entry, scaled by the coaches, to the experience and compares the whole
// thousands before and after. Only a crossed thousand moves ratings: 2900 + 1.15 x 200 = 3130 goes
// from level 2 to 3 and passes +1 on, while 3100 to 3300 changes the experience alone.
void LifeLine_ChangeExperience(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    // Has to be read before the experience is changed below, as it is the level the new one is
    // compared with.
    const int iPrevious = pStats->s16GEN_EXPERIENCE / 1000;
    const int iAge = pStats->s8GEN_AGE, iPeak1 = pStats->s8GEN_PEAK1, iPeak2 = pStats->s8GEN_PEAK2;
    int iEntry = 0;
    // The charts are indexed by the distance in years to the peak, with the last entry serving
    // greater distances. From peak 1 to peak 2, both included, the entry stays 0 and no experience
    // moves.
    if (iAge < iPeak1)
        iEntry = Peak1Chart[size_t(std::min(iPeak1 - iAge, int(Peak1Chart.size()) - 1))];
    else if (iAge > iPeak2)
        iEntry = Peak2Chart[size_t(std::min(iAge - iPeak2, int(Peak2Chart.size()) - 1))];
    if (iEntry != 0)
    {
        // The coaches are looked up only for a year that moves experience: the search is the
        // dearest part of the year change.
        const float m = _CoachingMultiplier(pStats);
        const float fSum =
            static_cast<float>(pStats->s16GEN_EXPERIENCE) + m * static_cast<float>(iEntry);
        pStats->s16GEN_EXPERIENCE = _Experience(static_cast<int>(fSum));
    }
    int iNew = pStats->s16GEN_EXPERIENCE / 1000;
    if (iNew == iPrevious)
        return;
    if (iNew < iPrevious)
    {
        // A lost level may drag a second one with it, for 5 in 100 pitchers and 2 in 100 others.
        // The experience falls by 1000 as well, to stay in step: 3050 down to 2950 is level 2, and
        // the extra loss makes it 1950, level 1, so -2 is passed on.
        const int r = Rand_rand() % 100;
        if (r < (_IsPitcher(pStats) ? 5 : 2))
        {
            --iNew;
            pStats->s16GEN_EXPERIENCE = _Experience(pStats->s16GEN_EXPERIENCE - 1000);
        }
    }
    // A pitcher goes through both steps. The first moves his batting and fielding but leaves his
    // overall rating alone; the second moves his pitching and stores that rating. Both draw from
    // the generator, so swapping them would change the results.
    _LevelUpDown(pStats, iNew - iPrevious);
    if (_IsPitcher(pStats))
        _LevelUpDownPitcher(pStats, static_cast<float>(iNew - iPrevious));
}

void _LevelUpDown(Stats_tDBForm* pStats, int levelChange)
{
    if (pStats == nullptr)
        return;
    const float fMult = _LevelMultiplier(pStats, static_cast<float>(levelChange));
    // One roll of 1..100 picks the bucket for all the attributes, so a good or bad level shows
    // across the whole player.
    const int r = Rand_rand() % 100 + 1;
    const size_t a = size_t(Lifeline_Archetype(pStats));
    int aiMin[LIFELINE_LEVEL_ATTR_CNT], aiMax[LIFELINE_LEVEL_ATTR_CNT];
    for (int i = 0; i < LIFELINE_LEVEL_ATTR_CNT; ++i)
    {
        // The chart keeps two rows per attribute, minimum then maximum, with one column per
        // archetype.
        aiMin[i] = levelUpChart[size_t(2 * i)][a];
        aiMax[i] = levelUpChart[size_t(2 * i + 1)][a];
    }
    float afChange[LIFELINE_LEVEL_ATTR_CNT];
    _BucketChanges(pStats, r, static_cast<float>(levelChange), aiMin, aiMax,
                   LIFELINE_LEVEL_ATTR_CNT, afChange);

    Stats_tDBForm& p = *pStats;
    // The order must match the row pairs of levelUpChart, and entry 4 must stay the hitting
    // rating, since its change is used again below for the other hand.
    int8_t* const apField[LIFELINE_LEVEL_ATTR_CNT] = {
        &p.s8FIELDING_ACCURACY, &p.s8FIELDING_ARM_STRENGTH, &p.s8FIELDING_JUMPDIVE,
        &p.s8FIELDING_RANGE,    &p.s8HITTING_LHP,           &p.s8HITTING_BUNTING,
        &p.s8HITTING_2B_L,      &p.s8HITTING_2B_R,          &p.s8HITTING_3B_L,
        &p.s8HITTING_3B_R,      &p.s8HITTING_HR_L,          &p.s8HITTING_HR_R,
        &p.s8FIELDING_CATCHING,
    };
    // Sums are truncated when stored: 60 + 0.9 stays 60, but 60 - 0.1 becomes 59.
    for (int i = 0; i < LIFELINE_LEVEL_ATTR_CNT; ++i)
        _SetRating(apField[i], static_cast<float>(*apField[i]) + afChange[i] * fMult);
    // The hitting change moves both hands.
    _SetRating(&p.s8HITTING_RHP, static_cast<float>(p.s8HITTING_RHP) + afChange[4] * fMult);
    if (!_IsPitcher(pStats))
        p.s8GEN_RATING = static_cast<int8_t>(LifeLine_CalculateBatterRating(pStats));
}

void _LevelUpDownPitcher(Stats_tDBForm* pStats, float levelChange)
{
    if (pStats == nullptr)
        return;
    const int r = Rand_rand() % 100 + 1;
    const float fMult = _LevelMultiplier(pStats, levelChange);
    // For an archetype below the first pitcher's, the negative difference turns into a huge
    // size_t, so the single comparison below catches both ends.
    const size_t c = size_t(Lifeline_Archetype(pStats) - LIFELINE_FIRST_PITCHER_ARCHETYPE);
    // Only a pitcher's archetype has a column here; anybody else reads the first.
    const size_t col = c < LIFELINE_PITCHER_ARCHETYPE_CNT ? c : 0;
    constexpr int n = 10;  // attributes 0..9 follow the buckets; 10..12 draw below
    int aiMin[n], aiMax[n];
    for (int i = 0; i < n; ++i)
    {
        aiMin[i] = levelUpPitcherChart[size_t(2 * i)][col];
        aiMax[i] = levelUpPitcherChart[size_t(2 * i + 1)][col];
    }
    float afChange[n];
    _BucketChanges(pStats, r, levelChange, aiMin, aiMax, n, afChange);

    Stats_tDBForm& p = *pStats;
    // Stamina takes its change without fMult and has its own range, 30..127, the top being the
    // most the byte holds.
    p.s8PITCH_STAMINA = static_cast<int8_t>(_CheckBounds2(
        static_cast<int>(static_cast<float>(p.s8PITCH_STAMINA) + afChange[5]), 30, 127));
    for (const _tPitchFields& pitch : _aLevelPitches)
    {
        int8_t& s8Speed = p.*pitch.pSpeed;
        // Without this skip, the clamp to the pitch's minimum speed would hand him a pitch he does
        // not throw.
        if (s8Speed == 0)
            continue;
        float fMin = 0.0f, fMax = 0.0f;
        Pitcher_GetMinMaxSpeed(pitch.eType, &fMin, &fMax);
        int iMax = static_cast<int>(fMax);
        // No pitch ends faster than the fastball (when he throws one).
        if (pitch.eType != GEvt_kPTFastball && p.s8PITCH_FASTBALL_SPEED != 0)
            iMax = std::min<int>(iMax, p.s8PITCH_FASTBALL_SPEED);
        // Control uses change 4 for both classes; only speed and movement depend on the class.
        const bool bSpeedPitch = pitch.eClass == _kSpeedPitch;
        const float fSpeed = afChange[bSpeedPitch ? 0 : 1], fMove = afChange[bSpeedPitch ? 2 : 3];
        // _CheckBounds2 tests the minimum first, so when the fastball is slower than this pitch's
        // own minimum, the pitch ends at that minimum.
        s8Speed = static_cast<int8_t>(
            _CheckBounds2(static_cast<int>(static_cast<float>(s8Speed) + fSpeed * fMult),
                          static_cast<int>(fMin), iMax));
        _SetRating(&(p.*pitch.pMovement), static_cast<float>(p.*pitch.pMovement) + fMove * fMult);
        _SetRating(&(p.*pitch.pControl),
                   static_cast<float>(p.*pitch.pControl) + afChange[4] * fMult);
    }
    // Like stamina, these four take their bucket change without fMult.
    _SetRating(&p.s8PITCHING_2B_L, static_cast<float>(p.s8PITCHING_2B_L) + afChange[6]);
    _SetRating(&p.s8PITCHING_2B_R, static_cast<float>(p.s8PITCHING_2B_R) + afChange[7]);
    _SetRating(&p.s8PITCHING_HR_L, static_cast<float>(p.s8PITCHING_HR_L) + afChange[8]);
    _SetRating(&p.s8PITCHING_HR_R, static_cast<float>(p.s8PITCHING_HR_R) + afChange[9]);

    // Only whole levels count for the draws below: a levelChange of 0.5 gives k = 0, which leaves
    // the four ratings alone though the draws are still made.
    const int k = static_cast<int>(levelChange);
    const auto draw = [&](int iAttr)
    {
        // Both ends are included: 1 and 3 with k = -2 give -2, -4 or -6. The chart's maximum must
        // not be below its minimum, as a maximum one lower would divide by zero.
        const int lo = levelUpPitcherChart[size_t(2 * iAttr)][col];
        const int hi = levelUpPitcherChart[size_t(2 * iAttr + 1)][col];
        return k * (lo + Rand_rand() % (hi - lo + 1));
    };
    // Attribute 11 is drawn before 10; changing the order would give each rating another random
    // number. The two hands share the rows of attribute 12 but draw separately.
    p.s8PITCHING_BB = static_cast<int8_t>(_CheckBounds(p.s8PITCHING_BB + draw(11)));
    p.s8PITCHING_SO = static_cast<int8_t>(_CheckBounds(p.s8PITCHING_SO + draw(10)));
    p.s8PITCH_AGAINST_LHB = static_cast<int8_t>(_CheckBounds(p.s8PITCH_AGAINST_LHB + draw(12)));
    p.s8PITCH_AGAINST_RHB = static_cast<int8_t>(_CheckBounds(p.s8PITCH_AGAINST_RHB + draw(12)));

    // Must follow the changes above, because the tendencies and then the overall rating are worked
    // out from the ratings just stored.
    _SetPitcherOnByWalkAndOutByKO(pStats);
    p.s8GEN_RATING = static_cast<int8_t>(LifeLine_CalculatePitcherRating(pStats));
}

void LifeLine_AgePlayer(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    Stats_tDBForm& p = *pStats;
    const size_t col = _AgingColumn(pStats);
    // All ten factors are drawn before a field is touched, in row order. Rows 14 and 15 are
    // skipped because they are not a pair but two single percentages, used further down.
    const float fSpeed = _Factor(agingChart, 0, col);
    const float fStealing = _Factor(agingChart, 2, col);
    const float fInjury = _Factor(agingChart, 4, col);
    const float fSerious = _Factor(agingChart, 6, col);
    const float fWeight = _Factor(agingChart, 8, col);
    const float fJumpDive = _Factor(agingChart, 10, col);
    const float fRange = _Factor(agingChart, 12, col);
    const float fWalk = _Factor(agingChart, 16, col);
    const float fStrikeOut = _Factor(agingChart, 18, col);
    const float fAggressive = _Factor(agingChart, 20, col);

    _Scale(&p.s8RUNNING_SPEED, fSpeed);
    _Scale(&p.s8FIELDING_JUMPDIVE, fJumpDive);
    _Scale(&p.s8FIELDING_RANGE, fRange);
    _Scale(&p.s8GEN_STEALING, fStealing);
    _Scale(&p.s8HITTING_BB, fWalk);
    _Scale(&p.s8HITTING_SO, fStrikeOut);
    _Scale(&p.s8RUNNING_AGRESSIVENESS, fAggressive);
    // The injury charts hold points to add, unlike the multipliers used above.
    _SetRating(&p.s8GEN_INJURY_RATING, static_cast<float>(p.s8GEN_INJURY_RATING) + fInjury);
    _SetRating(&p.s8GEN_SERIOUS_INJURY_RATING,
               static_cast<float>(p.s8GEN_SERIOUS_INJURY_RATING) + fSerious);
    p.s16GEN_WEIGHT = _Experience(static_cast<int>(static_cast<float>(p.s16GEN_WEIGHT) * fWeight));

    // The chart gives a chance in percent: 5 succeeds on rolls 1 to 5. Once set, the supporter is
    // not taken away here and no roll is made, so later draws shift; the shin guard works the same
    // way.
    if (p.cACC_ELBO__SUPPORTER != 'Y' &&
        static_cast<float>(Rand_rand() % 100 + 1) <= agingChart[14][col])
        p.cACC_ELBO__SUPPORTER = 'Y';
    if (p.cACC_COLOR_SHIN_GUARD != 'B' &&
        static_cast<float>(Rand_rand() % 100 + 1) <= agingChart[15][col])
        p.cACC_COLOR_SHIN_GUARD = 'B';

    // The outs and walks are derived from the ratings aged above, so these lines must come after
    // them. A walk rating of 55 gives 10.
    p.s8HITTING_ON_BY_WALK = static_cast<int8_t>(static_cast<int>(p.s8HITTING_BB / 5.5));
    // The fixed 50 avoids a division by zero and quotients too big for the byte, such as 900 / 7 =
    // 128. From 19 on the result falls from 47 to 9 at a rating of 100.
    p.s8HITTING_OUT_BY_KO = static_cast<int8_t>(p.s8HITTING_SO < 19 ? 50 : 900 / p.s8HITTING_SO);
    // The step is -2, -1 or 0, so the fly-out share can only shrink or stay.
    p.s8HITTING_OUT_BY_FLY =
        static_cast<int8_t>(_CheckBounds(p.s8HITTING_OUT_BY_FLY - 2 + Rand_rand() % 3));
    // Grounders take what is left of 100, so both other shares must be final: 15 strike-outs and
    // 40 flies leave 45. If those two exceed 100, the result is 0.
    p.s8HITTING_OUT_BY_GROUNDER =
        static_cast<int8_t>(_CheckBounds(100 - p.s8HITTING_OUT_BY_KO - p.s8HITTING_OUT_BY_FLY));
}

void LifeLine_AgePitcherPlayer(Stats_tDBForm* pStats, int bReverseAging)
{
    if (pStats == nullptr)
        return;
    Stats_tDBForm& p = *pStats;
    // The column comes from the age in the record in both directions; to step through several
    // years, the caller has to move the age itself.
    const size_t col = _AgingColumn(pStats);
    float fStamina = _Factor(agingPitcherChart, 0, col);
    float fSpeed = _Factor(agingPitcherChart, 2, col);
    float fControl = _Factor(agingPitcherChart, 4, col);
    if (bReverseAging)
    {
        // Undoing is only approximate, since the factor is drawn anew and results are truncated:
        // 70 x 0.98 is stored as 68, and 68 / 0.98 comes back as 69.
        fStamina = 1.0f / fStamina;
        fSpeed = 1.0f / fSpeed;
        fControl = 1.0f / fControl;
    }
    p.s8PITCH_STAMINA = static_cast<int8_t>(
        _CheckBounds2(static_cast<int>(static_cast<float>(p.s8PITCH_STAMINA) * fStamina), 30, 127));
    // Pitches he does not throw stay at 0. One factor for all speeds keeps their order, so a pitch
    // no faster than the fastball remains so, though the limits per pitch type are not applied
    // here.
    for (int8_t Stats_tDBForm::*pSpeed : _aAgingSpeeds)
        _Scale(&(p.*pSpeed), fSpeed);
    for (int8_t Stats_tDBForm::*pControl : _aAgingControls)
        _Scale(&(p.*pControl), fControl);
}

void LifeLine_SeriousInjuryExp(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    // Both rolls are made each time, because b decides the potential loss as well as the larger
    // experience loss.
    const int a = Rand_rand() % 100 + 1;
    const int b = Rand_rand() % 100 + 1;
    int iExperienceLoss = 0;
    // A quarter of injuries cost 0..999 experience; of the rest, 30 in 100 cost 1000..3000, and
    // about 52 in 100 overall cost none.
    if (a <= 25)
        iExperienceLoss = Rand_rand() % 1000;
    else if (b <= 30)
        iExperienceLoss = 1000 + Rand_rand() % 2001;
    // One potential point is lost on rolls 1 to 5 and two on a 6. As b is shared, a = 40 with b =
    // 6 takes two points together with 1000..3000 experience.
    const int iPotentialLoss = b <= 5 ? 1 : (b == 6 ? 2 : 0);
    // Only the experience drops; ratings are not moved here, and the next
    // LifeLine_ChangeExperience takes the reduced value as its starting level.
    pStats->s16GEN_EXPERIENCE = _Experience(pStats->s16GEN_EXPERIENCE - iExperienceLoss);
    pStats->s8GEN_POTENTIAL =
        static_cast<int8_t>(std::max(pStats->s8GEN_POTENTIAL - iPotentialLoss, 1));
}
