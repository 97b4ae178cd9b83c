// Player generation: a random young player of the position the record names, drawn in a fixed
// order so a seed always makes the same player.

#include <algorithm>
#include <cmath>

#include "src/core/main/Rand.h"
#include "src/season/FinanceWorth.h"
#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/season/LifelineGenerate.h"
#include "src/shell/NameGen.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsDB.h"

namespace
{

constexpr int _kPitcherPosition = 1;
constexpr int _kCatcherPosition = 2;
constexpr int _kRightFieldPosition = 9;

// Dividing by 2^31 brings a draw of 0..2^31-1 into 0..1. A float holds 24 significant bits, so the
// largest draws round to exactly 1.0; the polar loop in _GaussianRand copes, as x = 1 gives s >= 1
// and a new try.
float _Uniform()
{
    return static_cast<float>(Rand_rand()) / 2147483648.0f;
}

// Narrows without a range test, so callers must stay within -128..127; the starters' stamina below
// reaches 127 exactly.
int8_t _Byte(int i)
{
    return static_cast<int8_t>(i);
}

// ---- the attribute setters, in the order a generator calls them ----

void _SetAge(Stats_tDBForm* p)
{
    p->s8GEN_AGE = _Byte(18 + Rand_rand() % 6);
}

void _SetWeightStat(Stats_tDBForm* p, const Lifeline_tDist& d)
{
    p->s16GEN_WEIGHT = static_cast<int16_t>(_BoundedGaussian(d));
}

void _SetNumber(Stats_tDBForm* p)
{
    // 1..60, stored as two digit characters with a leading zero: 7 becomes '0', '7'. No terminator
    // is written.
    const int n = 1 + Rand_rand() % 60;
    p->aGEN_NUMBER[0] = static_cast<uint8_t>('0' + n / 10);
    p->aGEN_NUMBER[1] = static_cast<uint8_t>('0' + n % 10);
}

void _SetThrowStat(Stats_tDBForm* p, int probLeft)
{
    // The draw is 1..100, so probLeft is an exact percentage and 0 rules out left-handers.
    p->cGEN_THROWS = Rand_rand() % 100 + 1 <= probLeft ? 'L' : 'R';
}

void _SetHitStat(Stats_tDBForm* p, int probLeft, int probRight)
{
    const int r = Rand_rand() % 100 + 1;
    // The limits add up: with 10 and 80, r = 1..10 bats left, 11..90 right and 91..100 both ways.
    p->cGEN_BATS = r <= probLeft ? 'L' : (r <= probLeft + probRight ? 'R' : 'S');
}

// A Gaussian rating kept within 0..25.
int8_t _InjuryRating(int avg, int stddev)
{
    return _Byte(_BoundedGaussian(0, avg, 25, stddev));
}

void _SetShinGuard(Stats_tDBForm* p, int prob)
{
    // Strictly below, unlike the handedness draws: a prob of 18 gives 'X' for r = 1..17, which is
    // 17 in 100.
    p->cACC_COLOR_SHIN_GUARD = Rand_rand() % 100 + 1 < prob ? 'X' : 'B';
}

void _SetOnByWalk(Stats_tDBForm* p)
{
    p->s8HITTING_ON_BY_WALK = _Byte(_BoundedGaussian(5, 9, 16, 3));
}

// The split ratings' mean moved by the batting side: a right-handed batter hits left-handers
// better and right-handers worse, a left-handed one the other way; switch hitters keep it.
int8_t _SideShifted(const Stats_tDBForm* p, const Lifeline_tDist& d, bool bAgainstLeft)
{
    // Only the mean moves, the bounds stay. With a mean of 65 a right-handed batter is drawn
    // around 70 against left-handers and 62 against right-handers.
    int iShift = 0;
    if (p->cGEN_BATS == 'R')
        iShift = bAgainstLeft ? 5 : -3;
    else if (p->cGEN_BATS == 'L')
        iShift = bAgainstLeft ? -5 : 3;
    return _Byte(_BoundedGaussian(d.lbound, d.avg + iShift, d.ubound, d.stddev));
}

int8_t _Rating(const Lifeline_tDist& d)
{
    return _Byte(_BoundedGaussian(d));
}

}  // namespace

// Each setter takes its draws from the one shared generator, so moving, adding or removing a call
// changes every later attribute for the same seed. Besides that, the batting side has to be set
// before the split ratings, which read it.
void Lifeline_SetAttributes(Stats_tDBForm* p, const Lifeline_tGenDists& d)
{
    _SetAge(p);
    _SetWeightStat(p, d.weight);
    p->s8GEN_HEIGHT = _Rating(d.height);
    _SetNumber(p);
    _SetThrowStat(p, d.iThrowsLeft);
    _SetHitStat(p, LIFELINE_GEN_BATS_LEFT, LIFELINE_GEN_BATS_RIGHT);
    p->s8GEN_INJURY_RATING = _InjuryRating(LIFELINE_GEN_INJURY_AVG, LIFELINE_GEN_INJURY_STDDEV);
    p->s8GEN_SERIOUS_INJURY_RATING =
        _InjuryRating(LIFELINE_GEN_INJURY_AVG, LIFELINE_GEN_INJURY_STDDEV);
    p->s8FIELDING_ACCURACY = _Rating(d.accuracy);
    p->s8FIELDING_ARM_STRENGTH = _Rating(d.armStrength);
    p->s8FIELDING_JUMPDIVE = _Rating(d.jumpDive);
    p->s8FIELDING_RANGE = _Rating(d.range);
    p->s8RUNNING_SPEED = _Rating(d.speed);
    _SetShinGuard(p, LIFELINE_GEN_SHIN_GUARD);
    _SetOnByWalk(p);
    p->s8HITTING_OUT_BY_KO = _Rating(d.outByKO);
    p->s8HITTING_OUT_BY_FLY = _Rating(d.outByFly);
    // No draw: grounders take what strike-outs and flies leave of 100, so both must be set first.
    // 25 and 35 leave 40; the tables' highest bounds, 55 and 45, leave 0, so the share is never
    // negative.
    p->s8HITTING_OUT_BY_GROUNDER = _Byte(100 - p->s8HITTING_OUT_BY_KO - p->s8HITTING_OUT_BY_FLY);
    p->s8HITTING_LHP = _SideShifted(p, d.hitLHP, true);
    p->s8HITTING_RHP = _SideShifted(p, d.hitRHP, false);
    p->s8HITTING_BUNTING = _Rating(d.bunting);
    p->s8HITTING_BUNTING_FOR_HIT = _Rating(d.buntForHit);
    p->s8HITTING_2B_L = _SideShifted(p, d.doublesL, true);
    p->s8HITTING_2B_R = _SideShifted(p, d.doublesR, false);
    p->s8HITTING_3B_L = _SideShifted(p, d.triplesL, true);
    p->s8HITTING_3B_R = _SideShifted(p, d.triplesR, false);
    p->s8HITTING_HR_L = _SideShifted(p, d.homeRunsL, true);
    p->s8HITTING_HR_R = _SideShifted(p, d.homeRunsR, false);
    p->s8FIELDING_CATCHING = _Rating(d.catching);
    p->s8HITTING_BB = _Rating(d.eye);
    p->s8HITTING_SO = _Rating(d.contact);
}

namespace
{

// A position's archetypes: the first, and the limits of r = 1..100 below which each of the
// first three is chosen (101 where a position has fewer).
struct _tArchetypeChoice
{
    int iFirst;
    // The limits are exclusive and ascending. {40, 45, 75} gives the first archetype for r =
    // 1..39, the second for 40..44, the third for 45..74 and a fourth for 75..100.
    int aiLimit[3];
};
// Rows go by position number, from 2 up. Each iFirst is the previous one plus that position's
// number of archetypes, matching the order of Lifeline_kArchetypeDists.
constexpr _tArchetypeChoice _aArchetypeChoice[] = {
    {0, {40, 50, 101}},   // catcher
    {3, {25, 40, 101}},   // first base
    {6, {40, 45, 75}},    // second base
    {10, {25, 50, 101}},  // third base
    {13, {40, 65, 75}},   // shortstop
    {17, {35, 50, 65}},   // left field
    {21, {35, 55, 101}},  // centre field
    {24, {35, 65, 75}},   // right field
};
static_assert(std::size(_aArchetypeChoice) == _kRightFieldPosition - _kCatcherPosition + 1);

// The generator of a position 2..9: the archetype by one draw, then the setters.
void _PositionStats(Stats_tDBForm* p, const _tArchetypeChoice& c)
{
    const int r = Rand_rand() % 100 + 1;
    int a = c.iFirst;
    // Each limit that r reaches moves on by one archetype. As r is at most 100, a limit of 101
    // always stops the loop, which keeps a position with three archetypes out of the next
    // position's rows.
    for (int iLimit : c.aiLimit)
    {
        if (r < iLimit)
            break;
        ++a;
    }
    p->s8GEN_ARCHTYPE = _Byte(a);
    Lifeline_SetAttributes(p, Lifeline_kArchetypeDists[size_t(a)]);
}

void _CatcherStats(Stats_tDBForm* p)
{
    _PositionStats(p, _aArchetypeChoice[0]);
}
void _FirstBStats(Stats_tDBForm* p)
{
    _PositionStats(p, _aArchetypeChoice[1]);
}
void _SecondBStats(Stats_tDBForm* p)
{
    _PositionStats(p, _aArchetypeChoice[2]);
}
void _ThirdBStats(Stats_tDBForm* p)
{
    _PositionStats(p, _aArchetypeChoice[3]);
}
void _ShortstopStats(Stats_tDBForm* p)
{
    _PositionStats(p, _aArchetypeChoice[4]);
}
void _LeftFielderStats(Stats_tDBForm* p)
{
    _PositionStats(p, _aArchetypeChoice[5]);
}
void _CenterFielderStats(Stats_tDBForm* p)
{
    _PositionStats(p, _aArchetypeChoice[6]);
}
void _RightFielderStats(Stats_tDBForm* p)
{
    _PositionStats(p, _aArchetypeChoice[7]);
}
// Indexed by position - 2, so the order must be that of the position numbers and of
// _aArchetypeChoice.
constexpr void (*_apfPositionStats[])(Stats_tDBForm*) = {
    _CatcherStats,   _FirstBStats,      _SecondBStats,       _ThirdBStats,
    _ShortstopStats, _LeftFielderStats, _CenterFielderStats, _RightFielderStats,
};

void _ClearCareer(Stats_tDBForm* p)
{
    Stats_ClearCareerStats(p);
    for (int16_t* ps16 :
         {&p->s16GEN_CAREER_TOTAL_GAMES, &p->s16GEN_CAREER_TOTAL_HITS, &p->s16GEN_CAREER_TOTAL_BB,
          &p->s16GEN_CAREER_TOTAL_SO, &p->s16GEN_CAREER_TOTAL_W_AB, &p->s16GEN_CAREER_TOTAL_L_2B,
          &p->s16GEN_CAREER_TOTAL_SV_3B, &p->s16GEN_CAREER_TOTAL_CG_HR,
          &p->s16GEN_CAREER_TOTAL_SHO_RBI, &p->s16GEN_CAREER_TOTAL_ER_RUNS,
          &p->s16GEN_CAREER_TOTAL_IP_SB})
        *ps16 = 0;
    p->s8GEN_CAREER_NUM_YEARS = 0;
    // Age 0 lasts until the attribute setters draw one; a position outside 1..9 keeps it, and the
    // experience step below then sees a negative a.
    p->s8GEN_AGE = 0;
    p->s8GEN_LOYALTY_TO_TEAM = 0;
    p->s8GEN_LOYALTY_TO_PLAYER = 0;
    p->s16GEN_SALARY = 0;
    p->s16GEN_ALLSTAR_RATING = 0;
    p->s8GEN_STREAKS = 0;
    p->s8GEN_PERCENT_START_VS_LHP = 0;
    p->s8GEN_PERCENT_START_VS_LHP_DH = 0;
    p->s8GEN_PERCENT_START_VS_RHP = 0;
    p->s8GEN_PERCENT_START_VS_RHP_DH = 0;
    p->s16GEN_BACKUP_VS_LHP = -1;
    p->s16GEN_BACKUP_VS_LHP_DH = -1;
    p->s16GEN_BACKUP_VS_RHP = -1;
    p->s16GEN_BACKUP_VS_RHP_DH = -1;
    p->s8GEN_IS_GENERATED_PLAYER = 1;
}

}  // namespace

// Takes a random point in the unit circle and stretches its x to a normal variate. The partner
// value from y is dropped rather than saved, so no state is carried between calls and the result
// depends on the generator alone.
float _GaussianRand()
{
    float x = 0.0f, s = 0.0f;
    // Points outside the circle are rejected, and so is s = 0, which would take the logarithm of 0
    // and divide by it. The number of draws used therefore varies from call to call.
    do
    {
        x = 2.0f * _Uniform() - 1.0f;
        const float y = 2.0f * _Uniform() - 1.0f;
        s = x * x + y * y;
    } while (!(s > 0.0f && static_cast<double>(s) < 1.0));
    const double dS = static_cast<double>(s);
    // For example x = 0.6 and y = 0 give s = 0.36 and a result of about 1.43.
    return x * std::sqrt(static_cast<float>((-2.0 * std::log(dS)) / dS));
}

int _BoundedGaussian(int lbound, int avg, int ubound, int stddev)
{
    if (lbound > ubound)
        return lbound;
    // Rejects instead of clamping, so values don't pile up on the bounds. With 5, 9, 16 and a
    // deviation of 3, g = -1.5 gives 4.5, cut to 4 and drawn again, while g = -1.2 gives 5.4 and
    // answers 5. It ends only if some value within the bounds can be drawn.
    for (;;)
    {
        const float f = static_cast<float>(avg) + static_cast<float>(stddev) * _GaussianRand();
        // |g| is at most about 10 (x^2 <= s), so the clamp only keeps the conversion defined.
        const int v = static_cast<int>(std::clamp(f, -1.0e6f, 1.0e6f));
        if (v >= lbound && v <= ubound)
            return v;
    }
}

// The record must already hold its position, which picks the generator; a null record is ignored.
void LifeLine_GeneratePlayer(Stats_tDBForm* pStats, int bSetToMinors, int bGenerateName)
{
    if (pStats == nullptr)
        return;
    Stats_tDBForm& p = *pStats;
    // 1, 2, 3.
    _ClearCareer(pStats);
    if (bSetToMinors)
        Stats_SendToMinors(pStats);
    else
        p.s8GEN_LEAGUE_DESIGNATION = 1;
    if (bGenerateName)
        NameGen_MakeNewPlayerName(pStats);
    // 4, 5.
    p.s8GEN_POTENTIAL = _Byte(Franchise_PotentialFromDraw(Rand_rand() % 100));
    p.s8GEN_PEAK1 = _Byte(28 + Rand_rand() % 6);
    // The second peak, 30..36, may not come before the first, 28..33. The loop can always end,
    // since 36 is above any first peak: after a 33, draws of 30..32 are repeated.
    do
        p.s8GEN_PEAK2 = _Byte(30 + Rand_rand() % 7);
    while (p.s8GEN_PEAK2 < p.s8GEN_PEAK1);
    // 6. Another position keeps the record's ratings (and age 0).
    const int iPos = p.s8GEN_POSITION;
    if (iPos == _kPitcherPosition)
    {
        _PitcherStats(pStats);
        // Read after _PitcherStats has run. 'S' gets 80..127, the top of a signed byte; 'L'
        // 50..70, 'M' 40..60 and 'U' 30..50. Another role takes no draw here.
        switch (p.cPITCH_SUGGESTED_ROLE)
        {
        case 'S': p.s8PITCH_STAMINA = _Byte(80 + Rand_rand() % 48); break;
        case 'L': p.s8PITCH_STAMINA = _Byte(50 + Rand_rand() % 21); break;
        case 'M': p.s8PITCH_STAMINA = _Byte(40 + Rand_rand() % 21); break;
        case 'U': p.s8PITCH_STAMINA = _Byte(30 + Rand_rand() % 21); break;
        default: break;
        }
    }
    else if (iPos >= _kCatcherPosition && iPos <= _kRightFieldPosition)
        _apfPositionStats[iPos - _kCatcherPosition](pStats);
    // 7, 8.
    p.s8GEN_STEALING = _Byte(_CheckBounds(p.s8RUNNING_SPEED / 2 - 5 + Rand_rand() % 31));
    p.s8RUNNING_AGRESSIVENESS = _Byte(_CheckBounds(p.s8RUNNING_SPEED - Rand_rand() % 51));
    // 9. Below an established player's experience: the older he starts, the likelier the more.
    const int r = Rand_rand() % 100 + 1;
    // At age 20 a is 3: r = 1..6 gives 3000, 7..21 gives 2000 and the rest keep 1000. The smaller
    // limit has to be tested first, as it lies within the larger. A negative a meets neither.
    const int a = p.s8GEN_AGE - 17;
    int iLevelChange = -6;
    p.s16GEN_EXPERIENCE = 1000;
    if (r <= 2 * a)
    {
        p.s16GEN_EXPERIENCE = 3000;
        iLevelChange = -4;
    }
    else if (r <= 7 * a)
    {
        p.s16GEN_EXPERIENCE = 2000;
        iLevelChange = -5;
    }
    _LevelUpDown(pStats, iLevelChange);
    // Pitchers get the same change a second time through their own routine, after the common one.
    if (iPos == _kPitcherPosition)
        _LevelUpDownPitcher(pStats, static_cast<float>(iLevelChange));
    // 10, 11.
    p.s8GEN_POTENTIAL_RATING = _Byte(
        p.s8GEN_AGE < p.s8GEN_PEAK1 ? Lifeline_GetFutureRating(pStats, p.s8GEN_PEAK1 - p.s8GEN_AGE)
                                    : p.s8GEN_RATING);
    // Valued last, once the level change and the potential rating are in the record; the
    // conversion below drops the fraction.
    const float fValue = iPos == _kPitcherPosition ? Finance_GetPitcherValue(pStats)
                                                   : Finance_GetHitterValue(pStats);
    p.s16GEN_VALUE = static_cast<int16_t>(fValue);
}
