// Pitcher generation: the repertoire, each pitch's stuff from the pitcher archetype, the ranking
// with its bonuses, the likelihoods, and the ratings derived from the stuff.

#include <algorithm>
#include <iterator>

#include "src/core/main/Rand.h"
#include "src/game/Pitcher.h"
#include "src/season/Lifeline.h"
#include "src/season/LifelineGenerate.h"
#include "src/stats/StatsDB.h"

namespace
{

// How a bonus treats the best pitch: its speed only, its movement and speed, or its control
// and movement.
enum _tBonusKind
{
    _kBonusSpeed,
    _kBonusMovementSpeed,
    _kBonusControlMovement,
};

// The fields are pointers to members, so one pitch index reaches the right stat in whatever record
// is passed in, and the loops below need no case for each pitch.
struct _tPitch
{
    int iType;  // Pitcher_enumPitchType
    int8_t Stats_tDBForm::*pSpeed;
    int8_t Stats_tDBForm::*pMovement;
    int8_t Stats_tDBForm::*pControl;
    int8_t Stats_tDBForm::*pLhood;
    // Speed is worked out in whole numbers as base + range * w / 100. At w = 50 the fastball gets
    // 80 + 10 = 90, and the knuckleball 54 + 8 = 62, its odd half dropped.
    int iSpeedBase;   // mph at w = 0
    int iSpeedRange;  // mph more at w = 100
    // The sinker and the cutter both use draw 2, which is how nine pitches share eight draws. A
    // pitcher who throws both starts with equal movement and equal control on the two, until the
    // bonuses part them.
    int iStuffDraw;   // which of the eight movement and control draws
    _tBonusKind eBonus;
};

// By pitch list index.
constexpr _tPitch _aPitches[LIFELINE_PITCH_CNT] = {
    {PITCHER_PITCHTYPE_FASTBALL, &Stats_tDBForm::s8PITCH_FASTBALL_SPEED,
     &Stats_tDBForm::s8PITCH_FASTBALL_MOVEMENT, &Stats_tDBForm::s8PITCH_FASTBALL_CONTROL,
     &Stats_tDBForm::s8PITCH_FASTBALL_LIKELYHOOD, 80, 20, 0, _kBonusSpeed},
    {PITCHER_PITCHTYPE_SPLITTER, &Stats_tDBForm::s8PITCH_SPLITTER_SPEED,
     &Stats_tDBForm::s8PITCH_SPLITTER_MOVEMENT, &Stats_tDBForm::s8PITCH_SPLITTER_CONTROL,
     &Stats_tDBForm::s8PITCH_SPLITTER_LIKELYHOOD, 81, 13, 1, _kBonusMovementSpeed},
    {PITCHER_PITCHTYPE_SINKER, &Stats_tDBForm::s8PITCH_SINKER_SPEED,
     &Stats_tDBForm::s8PITCH_SINKER_MOVEMENT, &Stats_tDBForm::s8PITCH_SINKER_CONTROL,
     &Stats_tDBForm::s8PITCH_SINKER_LIKELYHOOD, 76, 21, 2, _kBonusMovementSpeed},
    {PITCHER_PITCHTYPE_SLIDER, &Stats_tDBForm::s8PITCH_SLIDER_SPEED,
     &Stats_tDBForm::s8PITCH_SLIDER_MOVEMENT, &Stats_tDBForm::s8PITCH_SLIDER_CONTROL,
     &Stats_tDBForm::s8PITCH_SLIDER_LIKELYHOOD, 68, 24, 3, _kBonusMovementSpeed},
    {PITCHER_PITCHTYPE_CHANGEUP, &Stats_tDBForm::s8PITCH_CHANGEUP_SPEED,
     &Stats_tDBForm::s8PITCH_CHANGEUP_MOVEMENT, &Stats_tDBForm::s8PITCH_CHANGEUP_CONTROL,
     &Stats_tDBForm::s8PITCH_CHANGEUP_LIKELYHOOD, 70, 18, 4, _kBonusControlMovement},
    {PITCHER_PITCHTYPE_CURVEBALL, &Stats_tDBForm::s8PITCH_CURVE_SPEED,
     &Stats_tDBForm::s8PITCH_CURVE_MOVEMENT, &Stats_tDBForm::s8PITCH_CURVE_CONTROL,
     &Stats_tDBForm::s8PITCH_CURVE_LIKELYHOOD, 69, 19, 5, _kBonusControlMovement},
    {PITCHER_PITCHTYPE_SCREWBALL, &Stats_tDBForm::s8PITCH_SCREWBALL_SPEED,
     &Stats_tDBForm::s8PITCH_SCREWBALL_MOVEMENT, &Stats_tDBForm::s8PITCH_SCREWBALL_CONTROL,
     &Stats_tDBForm::s8PITCH_SCREWBALL_LIKELYHOOD, 80, 7, 6, _kBonusControlMovement},
    {PITCHER_PITCHTYPE_KNUCKLEBALL, &Stats_tDBForm::s8PITCH_KNUCKLE_SPEED,
     &Stats_tDBForm::s8PITCH_KNUCKLE_MOVEMENT, &Stats_tDBForm::s8PITCH_KNUCKLE_CONTROL,
     &Stats_tDBForm::s8PITCH_KNUCKLE_LIKELYHOOD, 54, 17, 7, _kBonusControlMovement},
    {PITCHER_PITCHTYPE_CUTFASTBALL, &Stats_tDBForm::s8PITCH_CUTTER_SPEED,
     &Stats_tDBForm::s8PITCH_CUTTER_MOVEMENT, &Stats_tDBForm::s8PITCH_CUTTER_CONTROL,
     &Stats_tDBForm::s8PITCH_CUTTER_LIKELYHOOD, 82, 11, 2, _kBonusMovementSpeed},
};
// Must stay above the highest iStuffDraw in the table, or _SetStuff would read past the end of its
// draws.
constexpr int _kStuffDrawCnt = 8;

// The order the speed limits are applied in: the fastball first, since the others may not
// pass it.
constexpr int _aLimitOrder[LIFELINE_PITCH_CNT] = {
    LIFELINE_PITCH_FASTBALL,  LIFELINE_PITCH_SPLITTER,    LIFELINE_PITCH_CUTTER,
    LIFELINE_PITCH_SINKER,    LIFELINE_PITCH_CHANGEUP,    LIFELINE_PITCH_CURVEBALL,
    LIFELINE_PITCH_SCREWBALL, LIFELINE_PITCH_KNUCKLEBALL, LIFELINE_PITCH_SLIDER,
};

// A plain cast with no clamping, so callers must bring the value into a signed byte's range first.
int8_t _Byte(int i)
{
    return static_cast<int8_t>(i);
}

// A field times a factor in double precision, truncated, clamped 0..100.
void _Scale(int8_t* ps8, double dFactor)
{
    // The product is held to +-1000 before the cast, since converting a double that doesn't fit an
    // int is undefined; _CheckBounds then makes the real cut. A stat of 90 times 1.25 is 112.5,
    // which ends as 100.
    const double d = std::clamp(static_cast<double>(*ps8) * dFactor, -1000.0, 1000.0);
    *ps8 = _Byte(_CheckBounds(static_cast<int>(d)));
}

// Adds a group's answer to the repertoire.
int _Add(uint8_t* pitches, int iPitch)
{
    // A group answers -1 when it has no pitch left to give. That is passed on without marking
    // anything, so it is never used as an array index.
    if (iPitch >= 0)
        pitches[iPitch] = 1;
    return iPitch;
}

// The extra roll of the pitch sets with one fixed pitch or more.
int _ExtraRoll(uint8_t* pitches)
{
    // Rolls 1 to 7 try the first group and 8 to 10 the second, so nine times in ten no pitch is
    // added. A group that is used up also gives -1.
    const int r = Rand_rand() % 100 + 1;
    if (r <= 7)
        return _Add(pitches,
                    _Group1(pitches[LIFELINE_PITCH_SLIDER], pitches[LIFELINE_PITCH_CURVEBALL],
                            pitches[LIFELINE_PITCH_CHANGEUP]));
    if (r <= 10)
        return _Add(pitches,
                    _Group2(pitches[LIFELINE_PITCH_SINKER], pitches[LIFELINE_PITCH_SPLITTER],
                            pitches[LIFELINE_PITCH_CUTTER]));
    return -1;
}

// These three wrappers give the group functions the current marks as flags and mark the answer at
// once, so a later call can't choose the same pitch again.
int _Group1Of(uint8_t* pitches)
{
    return _Add(pitches, _Group1(pitches[LIFELINE_PITCH_SLIDER], pitches[LIFELINE_PITCH_CURVEBALL],
                                 pitches[LIFELINE_PITCH_CHANGEUP]));
}
int _Group2Of(uint8_t* pitches)
{
    return _Add(pitches, _Group2(pitches[LIFELINE_PITCH_SINKER], pitches[LIFELINE_PITCH_SPLITTER],
                                 pitches[LIFELINE_PITCH_CUTTER]));
}
int _Group3Of(uint8_t* pitches)
{
    return _Add(pitches,
                _Group3(pitches[LIFELINE_PITCH_SCREWBALL], pitches[LIFELINE_PITCH_KNUCKLEBALL]));
}

// The pitch sets: up to two fixed pitches after the fastball, then the calls.
enum _tSetCall
{
    // Fills the last place for sets with two fixed pitches, which make only two calls.
    _kNone,
    _kSet1,
    _kSet2,
    _kExtra,
};
struct _tPitchSet
{
    int aiFixed[2];  // -1 none
    // Run from first to last. Each call sees the pitches marked before it, so changing the order
    // changes the odds of what is still on offer.
    _tSetCall aeCalls[3];
};
constexpr _tPitchSet _aPitchSets[] = {
    {{-1, -1}, {_kSet1, _kSet1, _kSet2}},
    {{LIFELINE_PITCH_CHANGEUP, -1}, {_kSet1, _kSet2, _kExtra}},
    {{LIFELINE_PITCH_SLIDER, -1}, {_kSet1, _kSet2, _kExtra}},
    {{LIFELINE_PITCH_CURVEBALL, -1}, {_kSet1, _kSet2, _kExtra}},
    {{LIFELINE_PITCH_CUTTER, -1}, {_kSet1, _kSet2, _kExtra}},
    {{LIFELINE_PITCH_SINKER, -1}, {_kSet1, _kSet2, _kExtra}},
    {{LIFELINE_PITCH_SPLITTER, -1}, {_kSet1, _kSet2, _kExtra}},
    {{LIFELINE_PITCH_CURVEBALL, LIFELINE_PITCH_SINKER}, {_kSet2, _kExtra, _kNone}},
    {{LIFELINE_PITCH_KNUCKLEBALL, -1}, {_kSet1, _kSet2, _kExtra}},
    {{LIFELINE_PITCH_SINKER, LIFELINE_PITCH_SLIDER}, {_kSet2, _kExtra, _kNone}},
    {{LIFELINE_PITCH_CHANGEUP, LIFELINE_PITCH_SINKER}, {_kSet2, _kExtra, _kNone}},
};
// The set is drawn as a random number modulo this count, so each row is equally likely. The
// assertion below makes a row added without raising the count fail to compile instead of never
// being drawn.
constexpr int _kPitchSetCnt = 11;
static_assert(std::size(_aPitchSets) == _kPitchSetCnt);

// Builds the repertoire of set s into pitches and pitchOrder; answers its size.
int _Repertoire(int s, uint8_t* pitches, int* pitchOrder)
{
    // With the sets above it ends between 3 and 5. The fastball, two more pitches that are
    // certain, and at most two that depend on the rolls fit well inside the caller's
    // LIFELINE_PITCH_CNT entries.
    int n = 0;
    // Fixed pitches don't pass through _Add, so they are marked here; for drawn pitches the mark
    // is already set and setting it again changes nothing. An answer of -1 takes no place in the
    // order, which leaves the list without gaps.
    const auto append = [&](int iPitch)
    {
        if (iPitch >= 0)
        {
            pitches[iPitch] = 1;
            pitchOrder[n++] = iPitch;
        }
    };
    append(LIFELINE_PITCH_FASTBALL);
    const _tPitchSet& set = _aPitchSets[s];
    for (int iFixed : set.aiFixed)
        append(iFixed);
    for (_tSetCall eCall : set.aeCalls)
    {
        switch (eCall)
        {
        case _kSet1: append(_RandomSet1(pitches)); break;
        case _kSet2: append(_RandomSet2(pitches)); break;
        case _kExtra: append(_ExtraRoll(pitches)); break;
        case _kNone: break;
        }
    }
    return n;
}

// The stuff a pitch brings to the pitcher's effectiveness.
float _Quality(Stats_tDBForm* p, int iPitch)
{
    const float s = static_cast<float>(*Lifeline_PitchSpeed(p, iPitch));
    const float c = static_cast<float>(*Lifeline_PitchControl(p, iPitch));
    const float m = static_cast<float>(*Lifeline_PitchMovement(p, iPitch));
    const float fFastballMovement = static_cast<float>(p->s8PITCH_FASTBALL_MOVEMENT);
    // The weights in each case add up to 1, so the result stays on the scale of the stats. A
    // slider with speed 80, control 60 and movement 70 gives 32 + 12 + 28 = 72.
    switch (iPitch)
    {
    case LIFELINE_PITCH_FASTBALL: return 0.85f * s + 0.1f * c + 0.05f * m;
    case LIFELINE_PITCH_SINKER: return 0.5f * s + 0.25f * c + 0.25f * m;
    case LIFELINE_PITCH_SLIDER:
    case LIFELINE_PITCH_CUTTER:
    case LIFELINE_PITCH_SPLITTER: return 0.4f * s + 0.2f * c + 0.4f * m;
    case LIFELINE_PITCH_CURVEBALL:
    case LIFELINE_PITCH_KNUCKLEBALL: return 0.4f * c + 0.6f * m;
    case LIFELINE_PITCH_SCREWBALL: return 0.4f * c + 0.6f * fFastballMovement;
    case LIFELINE_PITCH_CHANGEUP: return 0.6f * c + 0.4f * fFastballMovement;
    default: return 0.0f;
    }
}

// Adds a random whole number from iOffset to iOffset + iRange - 1, then bounds the result. iRange
// must be above 0, as it is the divisor of the remainder.
int8_t _Derived(float fEffectiveness, int iOffset, int iRange)
{
    const float f = fEffectiveness + static_cast<float>(iOffset + Rand_rand() % iRange);
    return _Byte(_CheckBounds(static_cast<int>(std::clamp(f, -1000.0f, 1000.0f))));
}

// Every thrown pitch within its type's speed limits; no pitch but the fastball above him.
void _LimitSpeeds(Stats_tDBForm* p)
{
    for (int iPitch : _aLimitOrder)
    {
        int8_t* ps8Speed = Lifeline_PitchSpeed(p, iPitch);
        // Speed 0 is how _SetPitchSpeed marks a pitch he doesn't throw. Without this skip, such a
        // pitch would be raised to its type's minimum and look as if it were thrown.
        if (*ps8Speed == 0)
            continue;
        float fMin = 0.0f, fMax = 0.0f;
        Pitcher_GetMinMaxSpeed(Lifeline_PitchType(iPitch), &fMin, &fMax);
        // Reads the fastball after its own limits were applied. The cap matters even before
        // bonuses: at w = 0 the splitter starts at 81 and the cutter at 82, against 80 for the
        // fastball.
        if (iPitch != LIFELINE_PITCH_FASTBALL)
            fMax = std::min(fMax, static_cast<float>(p->s8PITCH_FASTBALL_SPEED));
        if (static_cast<float>(*ps8Speed) < fMin)
            *ps8Speed = _Byte(static_cast<int>(fMin));
        else if (static_cast<float>(*ps8Speed) > fMax)
            *ps8Speed = _Byte(static_cast<int>(fMax));
    }
}

// Shared by movement and control, with pfField choosing which stat is written. All eight draws are
// made whatever he throws, and pitches outside the repertoire are set to 0, so no old value is
// left in the record.
void _SetStuff(Stats_tDBForm* p, const uint8_t* pitches, const Lifeline_tDist& d,
               int8_t* (*pfField)(Stats_tDBForm*, int))
{
    int aiDraw[_kStuffDrawCnt];
    for (int& i : aiDraw)
        i = _BoundedGaussian(d);
    for (int iPitch = 0; iPitch < LIFELINE_PITCH_CNT; ++iPitch)
        *pfField(p, iPitch) = _Byte(pitches[iPitch] ? aiDraw[_aPitches[iPitch].iStuffDraw] : 0);
}

}  // namespace

// These accessors return the address of the field inside the record, so callers both read and
// write through them. The index isn't checked: it must be from 0 to LIFELINE_PITCH_CNT - 1, and
// the -1 that means no pitch must be filtered out before.
int8_t* Lifeline_PitchSpeed(Stats_tDBForm* pStats, int iPitch)
{
    return &(pStats->*_aPitches[iPitch].pSpeed);
}
int8_t* Lifeline_PitchMovement(Stats_tDBForm* pStats, int iPitch)
{
    return &(pStats->*_aPitches[iPitch].pMovement);
}
int8_t* Lifeline_PitchControl(Stats_tDBForm* pStats, int iPitch)
{
    return &(pStats->*_aPitches[iPitch].pControl);
}
int8_t* Lifeline_PitchLhood(Stats_tDBForm* pStats, int iPitch)
{
    return &(pStats->*_aPitches[iPitch].pLhood);
}
int Lifeline_PitchType(int iPitch)
{
    return _aPitches[iPitch].iType;
}

// Chooses evenly among the pitches of this group he doesn't have yet. A random number is drawn
// only when two or three are missing; with one left the answer is fixed, and with none it is -1.
int _Group1(int bSlider, int bCurve, int bChangeup)
{
    const int aiPitch[3] = {LIFELINE_PITCH_SLIDER, LIFELINE_PITCH_CURVEBALL,
                            LIFELINE_PITCH_CHANGEUP};
    const bool abHas[3] = {bSlider != 0, bCurve != 0, bChangeup != 0};
    int aiMissing[3] = {}, nMissing = 0;
    for (int i = 0; i < 3; ++i)
        if (!abHas[i])
            aiMissing[nMissing++] = aiPitch[i];
    switch (nMissing)
    {
    case 3: return aiPitch[Rand_rand() % 3];
    case 2: return aiMissing[Rand_rand() % 2 == 0 ? 0 : 1];
    case 1: return aiMissing[0];
    default: return -1;
    }
}

// Unlike _Group1, this draws its roll even when the answer is already settled, so each call uses
// up one random number. Removing that draw would shift the results of those that follow.
int _Group2(int bSinker, int bSplitter, int bCutter)
{
    const int r = Rand_rand() % 100 + 1;
    const int n = (bSinker != 0) + (bSplitter != 0) + (bCutter != 0);
    if (n == 0)
        return r <= 50 ? LIFELINE_PITCH_SINKER
                       : (r <= 80 ? LIFELINE_PITCH_SPLITTER : LIFELINE_PITCH_CUTTER);
    if (n == 1)
    {
        // With one pitch taken, the other two keep about the same odds against each other as in
        // the 50, 30 and 20 split above. With the splitter taken, the sinker has 50 of the
        // remaining 70, hence 71 in 100; with the cutter taken it has 50 of 80, hence 62.
        if (bSinker)
            return r <= 60 ? LIFELINE_PITCH_SPLITTER : LIFELINE_PITCH_CUTTER;
        if (bSplitter)
            return r <= 71 ? LIFELINE_PITCH_SINKER : LIFELINE_PITCH_CUTTER;
        return r <= 62 ? LIFELINE_PITCH_SINKER : LIFELINE_PITCH_SPLITTER;
    }
    if (n == 2)
        return !bSinker ? LIFELINE_PITCH_SINKER
                        : (!bSplitter ? LIFELINE_PITCH_SPLITTER : LIFELINE_PITCH_CUTTER);
    return -1;
}

int _Group3(int bScrewball, int bKnuckleball)
{
    // The roll decides only when both pitches are open, 65 to 35 for the screwball; otherwise the
    // one he lacks is returned, or -1 if he has both.
    const int r = Rand_rand() % 100 + 1;
    if (!bScrewball && !bKnuckleball)
        return r <= 65 ? LIFELINE_PITCH_SCREWBALL : LIFELINE_PITCH_KNUCKLEBALL;
    if (!bScrewball)
        return LIFELINE_PITCH_SCREWBALL;
    if (!bKnuckleball)
        return LIFELINE_PITCH_KNUCKLEBALL;
    return -1;
}

int _RandomSet1(uint8_t* pitches)
{
    // The odds are 70 for the first group, 28 for the second and 2 for the third. No roll is left
    // empty, so -1 comes back only if the chosen group is used up.
    const int r = Rand_rand() % 100 + 1;
    if (r <= 70)
        return _Group1Of(pitches);
    if (r <= 98)
        return _Group2Of(pitches);
    return _Group3Of(pitches);
}

int _RandomSet2(uint8_t* pitches)
{
    // Leaner than _RandomSet1: 65 for the first group, 24 for the second, 1 for the third, and the
    // last 10 rolls add no pitch.
    const int r = Rand_rand() % 100 + 1;
    if (r <= 65)
        return _Group1Of(pitches);
    if (r <= 89)
        return _Group2Of(pitches);
    if (r == 90)
        return _Group3Of(pitches);
    return -1;
}

void _SetPitchSpeed(Stats_tDBForm* pStats, const uint8_t* pitches, const Lifeline_tDist& d)
{
    // One draw serves the whole repertoire, so a hard thrower is fast with each of his pitches
    // relative to its own range.
    const int w = _BoundedGaussian(d);
    for (int iPitch = 0; iPitch < LIFELINE_PITCH_CNT; ++iPitch)
    {
        const _tPitch& pitch = _aPitches[iPitch];
        *Lifeline_PitchSpeed(pStats, iPitch) =
            _Byte(pitches[iPitch] ? pitch.iSpeedBase + pitch.iSpeedRange * w / 100 : 0);
    }
}

void _SetPitchMovement(Stats_tDBForm* pStats, const uint8_t* pitches, const Lifeline_tDist& d)
{
    _SetStuff(pStats, pitches, d, Lifeline_PitchMovement);
}

void _SetPitchControl(Stats_tDBForm* pStats, const uint8_t* pitches, const Lifeline_tDist& d)
{
    _SetStuff(pStats, pitches, d, Lifeline_PitchControl);
}

void _SortPitchOrder(Stats_tDBForm* pStats, int* pitchOrder, int numPitches)
{
    // The plain sum of speed, control and movement, read afresh from the record. All three must be
    // set before sorting, or the ranking would rest on old values.
    const auto key = [pStats](int iPitch)
    {
        return *Lifeline_PitchSpeed(pStats, iPitch) + *Lifeline_PitchControl(pStats, iPitch) +
               *Lifeline_PitchMovement(pStats, iPitch);
    };
    // A bubble sort, highest sum first. Each pass settles the lowest remaining pitch at the end,
    // and the strict comparison leaves equal pitches in the order in which they joined the
    // repertoire.
    for (int iPass = 0; iPass < numPitches - 1; ++iPass)
        for (int i = 0; i + 1 < numPitches - iPass; ++i)
            if (key(pitchOrder[i]) < key(pitchOrder[i + 1]))
                std::swap(pitchOrder[i], pitchOrder[i + 1]);
}

void _PitchBonuses(Stats_tDBForm* pStats, const int* pitchOrder, int numPitches, float bonus)
{
    // The share of the bonus is random, from none to all of it. A bonus of 0.5 with a roll of 50
    // gives b = 0.25, so a boosted stat of 60 becomes 75 and a lowered one 45.
    const float b = bonus * static_cast<float>(Rand_rand() % 101) / 100.0f;
    if (numPitches <= 0)
        return;
    const double dGain = 1.0 + static_cast<double>(b);
    // Relies on _SortPitchOrder having run, since the first entry is taken as the best pitch and
    // the last as the worst. The order isn't worked out again after the stats change.
    const int iBest = pitchOrder[0];
    switch (_aPitches[iBest].eBonus)
    {
    case _kBonusSpeed: _Scale(Lifeline_PitchSpeed(pStats, iBest), dGain); break;
    case _kBonusMovementSpeed:
        _Scale(Lifeline_PitchMovement(pStats, iBest), dGain);
        _Scale(Lifeline_PitchSpeed(pStats, iBest), dGain);
        break;
    case _kBonusControlMovement:
        _Scale(Lifeline_PitchControl(pStats, iBest), dGain);
        _Scale(Lifeline_PitchMovement(pStats, iBest), dGain);
        break;
    }
    const int iWorst = pitchOrder[numPitches - 1];
    // A cutter in last place keeps its stats, though the best pitch has already had its gain by
    // then.
    if (iWorst == LIFELINE_PITCH_CUTTER)
        return;
    const double dLoss = 1.0 - static_cast<double>(b);
    // The worst pitch loses on all three stats, whatever its bonus kind, while the best gains only
    // on those its kind names.
    _Scale(Lifeline_PitchControl(pStats, iWorst), dLoss);
    _Scale(Lifeline_PitchMovement(pStats, iWorst), dLoss);
    _Scale(Lifeline_PitchSpeed(pStats, iWorst), dLoss);
}

void _SetPitchLhood(Stats_tDBForm* pStats, const int* pitchOrder, int numPitches,
                    const int8_t* plhood)
{
    // Clears all pitches first, so those outside the repertoire end at 0 and add nothing when the
    // likelihoods are used as weights.
    for (int iPitch = 0; iPitch < LIFELINE_PITCH_CNT; ++iPitch)
        *Lifeline_PitchLhood(pStats, iPitch) = 0;
    int iSum = 0;
    for (int i = 0; i < numPitches; ++i)
        iSum += plhood[i];
    // The raw values belong to ranks, not pitch types: the first goes to the best pitch. Shares
    // are truncated, so they can add up to less than 100; three equal raw values give 33 each, 99
    // in all.
    for (int i = 0; i < numPitches; ++i)
    {
        // Raw draws that sum to nothing share the pitches evenly.
        const int iShare = iSum > 0 ? static_cast<int>(100.0 * plhood[i] / iSum) : 100 / numPitches;
        *Lifeline_PitchLhood(pStats, pitchOrder[i]) = _Byte(std::clamp(iShare, 0, 100));
    }
}

void _PitcherStats(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    Stats_tDBForm& p = *pStats;
    uint8_t pitches[LIFELINE_PITCH_CNT] = {};
    int pitchOrder[LIFELINE_PITCH_CNT] = {};
    int8_t plhood[LIFELINE_PITCH_CNT] = {};
    // 1..3.
    const int s = Rand_rand() % _kPitchSetCnt;
    // The set and this roll are drawn before the attributes. The order of the random draws is part
    // of the result, so moving one changes the pitcher that a given seed produces.
    const int v = Rand_rand() % 100 + 1;
    Lifeline_SetAttributes(pStats, Lifeline_kPitcherDists);
    const int numPitches = _Repertoire(s, pitches, pitchOrder);
    // 4.
    size_t a = 0;
    // Takes the first archetype whose iLastV is not below v, which needs the table sorted by
    // rising iLastV. If the limits began 30, 60, a v of 45 would pick the second. The last entry
    // takes whatever remains.
    while (a + 1 < Lifeline_kPitcherArchetypes.size() && v > Lifeline_kPitcherArchetypes[a].iLastV)
        ++a;
    const Lifeline_tPitcherArchetype& arch = Lifeline_kPitcherArchetypes[a];
    p.s8GEN_ARCHTYPE = _Byte(LIFELINE_FIRST_PITCHER_ARCHETYPE + int(a));
    _SetPitchSpeed(pStats, pitches, arch.speed);
    _SetPitchMovement(pStats, pitches, arch.movement);
    _SetPitchControl(pStats, pitches, arch.control);
    _SortPitchOrder(pStats, pitchOrder, numPitches);
    _PitchBonuses(pStats, pitchOrder, numPitches, arch.fBonus);
    // Each range must be above 0, and the list no longer than plhood. Ranks beyond the end of the
    // list keep the 0 that plhood was started with.
    for (size_t i = 0; i < arch.aLhood.size(); ++i)
        plhood[i] = _Byte(arch.aLhood[i].base + Rand_rand() % arch.aLhood[i].range);
    p.s8PITCHING_SO = _Byte(_BoundedGaussian(arch.pitchingSO));
    p.s8PITCHING_BB = _Byte(_BoundedGaussian(arch.pitchingBB));
    // 5, 6.
    _SetPitchLhood(pStats, pitchOrder, numPitches, plhood);
    // Reads the walk and strike-out values written just above, so it must follow them. It does
    // nothing unless the record already has the pitcher's position.
    _SetPitcherOnByWalkAndOutByKO(pStats);
    // 7, 8.
    float E = 0.0f;
    // An average of the pitches' quality, weighted by likelihood: 60 and 40 percent with qualities
    // 80 and 70 give 48 + 28 = 76. It uses the speeds as they stand before _LimitSpeeds.
    for (int iPitch = 0; iPitch < LIFELINE_PITCH_CNT; ++iPitch)
        E += static_cast<float>(*Lifeline_PitchLhood(pStats, iPitch)) / 100.0f *
             _Quality(pStats, iPitch);
    // Each side gets its own roll of -20 to +10 around E, so an E of 70 gives 50 to 80 and the two
    // sides can differ.
    p.s8PITCH_AGAINST_LHB = _Derived(E, -20, 31);
    p.s8PITCH_AGAINST_RHB = _Derived(E, -20, 31);
    // The offset runs from -35 to -14 here and from -35 to -10 for the home run pair below, so
    // these always start below E.
    p.s8PITCHING_2B_L = _Derived(E, -35, 22);
    p.s8PITCHING_2B_R = _Derived(E, -35, 22);
    p.s8PITCHING_HR_L = _Derived(E, -35, 26);
    p.s8PITCHING_HR_R = _Derived(E, -35, 26);
    // 9.
    _LimitSpeeds(pStats);
}
