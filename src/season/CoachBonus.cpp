// The bonuses the coaches of the user's club give its players: each area's target from the time
// a coach gives it and his ratings, the composite bonuses, and the drift of every bonus one point
// toward its target.

#include <array>
#include <cmath>

#include "src/season/Coach.h"
#include "src/season/Franchise.h"

namespace
{
// Each of the 14 bonuses in record order: the staff type it belongs to and the time share that
// drives it.
struct _tBonusArea
{
    // Compared with the letter in a coach's cGEN_IS_A_SCOUT. No row carries 'M', so a coach of
    // that type gets 0 for all these bonuses and targets.
    char cType;
    size_t nShare;  // offset of the share in the record
};
// The row index is the bonus number throughout this code, so the rows, the _tBonus values and the
// bonus bytes of the record must keep one order. A row moved alone would pair a share with another
// area's bonus.
constexpr std::array<_tBonusArea, COACH_BONUS_CNT> _aBonusAreas = {{
    {'H', offsetof(Coach_tDBForm, s8MANAGER_STEALING)},
    {'H', offsetof(Coach_tDBForm, s8MANAGER_DEFENSE)},
    {'H', offsetof(Coach_tDBForm, s8MANAGER_TIME_OFF)},
    {'B', offsetof(Coach_tDBForm, s8BATTING_CONTACT)},
    {'B', offsetof(Coach_tDBForm, s8BATTING_POWER)},
    {'B', offsetof(Coach_tDBForm, s8BATTING_DISCIPLINE)},
    {'P', offsetof(Coach_tDBForm, s8PITCHING_VELOCITY)},
    {'P', offsetof(Coach_tDBForm, s8PITCHING_CONTROL)},
    {'P', offsetof(Coach_tDBForm, s8PITCHING_SELECTION)},
    {'P', offsetof(Coach_tDBForm, s8PITCHING_STAMINA)},
    {'S', offsetof(Coach_tDBForm, s8SCOUT_OWN_TEAM)},
    {'S', offsetof(Coach_tDBForm, s8SCOUT_OTHER_TEAM)},
    {'S', offsetof(Coach_tDBForm, s8SCOUT_ROOKIES)},
    {'S', offsetof(Coach_tDBForm, s8SCOUT_FOREIGN)},
}};

enum _tBonus : int
{
    _kStealing,
    _kDefense,
    _kTimeOff,
    _kContact,
    _kPower,
    _kDiscipline,
    _kVelocity,
    _kControl,
    _kSelection,
    _kStamina,
    _kOwnTeam,
    _kOtherTeam,
    _kRookies,
    _kForeign,
};

// Treats the record's bonus fields as one array that starts at the stealing bonus. This holds only
// while the COACH_BONUS_CNT bonuses lie side by side as single bytes in table order; a field put
// between them would be read and stepped as a bonus.
int8_t* _Bonuses(Coach_tDBForm* c)
{
    return &c->s8MANAGER_STEALING_BONUS;
}

// The current bonus i of a coach of its staff type; 0 for anyone else.
int _Bonus(Coach_tDBForm* c, int i)
{
    // Unlike _GetAreaBonusTarget this does not check the index, because its callers pass _tBonus
    // constants.
    if (c == nullptr || c->cGEN_IS_A_SCOUT != _aBonusAreas[size_t(i)].cType)
        return 0;
    return _Bonuses(c)[i];
}

// sqrt(x / d) with a negative rating counted as 0.
float _RatingFactor(int iRating, float fScale)
{
    // The clamp keeps a negative number out of sqrt, which would give NaN. A rating equal to the
    // scale gives 1; with a scale of 50, a rating of 72 gives 1.2 and a rating of 0 gives 0.
    return std::sqrt(static_cast<float>(iRating < 0 ? 0 : iRating) / fScale);
}

// The composite formulas over three area values (bonuses or targets).
int _PitchingStrikeout(int v, int c, int s)
{
    // The weights add up to ten tenths, so three equal values give that value back, and the
    // division drops the fraction. For 15, 3 and 8 the sum is 105 + 16 + 3 = 124, which gives 12.
    return (7 * v + 2 * s + c) / 10;
}
// Velocity plays no part, but the unnamed parameter stays so that the function fits _tComposite.
int _PitchingWalk(int, int c, int s)
{
    return (s + 9 * c) / 10;
}
int _PitchingAverage(int v, int c, int s)
{
    return (3 * v + 4 * s + 3 * c) / 10;
}
int _PitchingHomeRun(int v, int, int s)
{
    return (3 * v + 7 * s) / 10;
}
int _HittingOverall(int c, int, int)
{
    return c / 2;
}
int _HittingHomeRun(int, int p, int)
{
    return p / 2;
}
int _HittingDoubles(int c, int p, int)
{
    return (c + p) / 4;
}
int _HittingStrikeout(int c, int p, int d)
{
    // Power counts against this one, so the result can be negative: contact 4, power 12 and
    // discipline 2 give -6 / 4, which truncates to -1.
    return (c + d - p) / 4;
}
int _HittingWalk(int, int, int d)
{
    return 3 * d / 4;
}

using _tComposite = int (*)(int, int, int);

// Passes the values in the order velocity, control, selection that the formulas expect. A coach of
// another type supplies three zeros and so gets 0.
int _PitchingBonus(Coach_tDBForm* c, _tComposite f)
{
    return f(_Bonus(c, _kVelocity), _Bonus(c, _kControl), _Bonus(c, _kSelection));
}
// Runs the same formula over the area targets, so a composite's target is the value it reaches
// once its three areas have arrived at theirs.
int _PitchingTarget(Coach_tDBForm* c, _tComposite f)
{
    return f(_GetAreaBonusTarget(c, _kVelocity), _GetAreaBonusTarget(c, _kControl),
             _GetAreaBonusTarget(c, _kSelection));
}
// The order here is contact, power, discipline. Pitching and hitting formulas share the type
// _tComposite, so the compiler does not notice if one is passed to the wrong helper.
int _HittingBonus(Coach_tDBForm* c, _tComposite f)
{
    return f(_Bonus(c, _kContact), _Bonus(c, _kPower), _Bonus(c, _kDiscipline));
}
int _HittingTarget(Coach_tDBForm* c, _tComposite f)
{
    return f(_GetAreaBonusTarget(c, _kContact), _GetAreaBonusTarget(c, _kPower),
             _GetAreaBonusTarget(c, _kDiscipline));
}
}  // namespace

// Turns the share into a base value and scales only a positive base by the ratings. For a pitching
// coach a share of 60 gives 12 - 5 = 7, and a pitch rating of 72 makes that 7 * 1.2 = 8.4, so the
// target is 8.
int _GetAreaBonusTarget(Coach_tDBForm* c, int iBonus)
{
    if (c == nullptr || iBonus < 0 || iBonus >= COACH_BONUS_CNT)
        return 0;
    const _tBonusArea& a = _aBonusAreas[size_t(iBonus)];
    if (c->cGEN_IS_A_SCOUT != a.cType)
        return 0;
    // The share is fetched by byte offset and cast back to int8_t, so that a negative value keeps
    // its sign.
    const int t = static_cast<int8_t>(reinterpret_cast<const uint8_t*>(c)[a.nShare]);
    // A fifth of the share in single precision; the batting coach's threshold is a third of his
    // time, everyone else's a quarter.
    const float fTwenty = 20.0f * static_cast<float>(t) / 100.0f;
    const double dThreshold = a.cType == 'B' ? 20.0 / 3.0 : 5.0;
    // Truncation toward zero leaves a flat zone around the threshold: with 5, the shares 21 to 29
    // give 0, 30 gives 1 and 20 gives -1. For the batting coach the zone is 29 to 38.
    int iBase = static_cast<int>(static_cast<double>(fTwenty) - dThreshold);
    // A neglected area gets a negative target, -5 at a share of 0 (-6 for the batting coach), and
    // the ratings neither soften nor worsen it.
    if (iBase <= 0)
        return iBase;
    float fFactor = 1.0f;
    switch (a.cType)
    {
    // The manager is measured by the sum of both ratings, hence the doubled scale: two ratings of
    // 50 give a factor of 1.
    case 'H': fFactor = _RatingFactor(c->s8COACH_PITCHRATING + c->s8COACH_HITRATING, 100.0f); break;
    case 'P': fFactor = _RatingFactor(c->s8COACH_PITCHRATING, 50.0f); break;
    case 'B': fFactor = _RatingFactor(c->s8COACH_HITRATING, 50.0f); break;
    default: break;  // a scout's target does not depend on his ratings
    }
    // Truncated a second time, so a small base may gain nothing: 1 * 1.2 is still 1.
    iBase = static_cast<int>(static_cast<float>(iBase) * fFactor);
    return iBase;
}

int Coach_GetCoachStealingBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kStealing);
}
int Coach_GetCoachDefenseBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kDefense);
}
int Coach_GetCoachTimeOffBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kTimeOff);
}
int Coach_GetContactHittingBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kContact);
}
int Coach_GetPowerHittingBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kPower);
}
int Coach_GetHittingDisciplineBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kDiscipline);
}
int Coach_GetPitchingVelocityBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kVelocity);
}
int Coach_GetPitchingControlBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kControl);
}
int Coach_GetPitchingSelectionBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kSelection);
}
int Coach_GetPitchingStaminaBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kStamina);
}
int Coach_GetScoutOwnTeamBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kOwnTeam);
}
int Coach_GetScoutOtherTeamBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kOtherTeam);
}
int Coach_GetScoutRookiesBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kRookies);
}
int Coach_GetScoutForeignBonus(Coach_tDBForm* c)
{
    return _Bonus(c, _kForeign);
}

// Composites are not stored. Each call works them out from the three stored area values, so they
// follow every drift step at once.
int Coach_GetPitchingStrikeoutBonus(Coach_tDBForm* c)
{
    return _PitchingBonus(c, _PitchingStrikeout);
}
int Coach_GetPitchingWalkBonus(Coach_tDBForm* c)
{
    return _PitchingBonus(c, _PitchingWalk);
}
int Coach_GetPitchingAverageBonus(Coach_tDBForm* c)
{
    return _PitchingBonus(c, _PitchingAverage);
}
int Coach_GetPitchingHomeRunBonus(Coach_tDBForm* c)
{
    return _PitchingBonus(c, _PitchingHomeRun);
}
int Coach_GetHittingOverallBonus(Coach_tDBForm* c)
{
    return _HittingBonus(c, _HittingOverall);
}
int Coach_GetHittingHomeRunBonus(Coach_tDBForm* c)
{
    return _HittingBonus(c, _HittingHomeRun);
}
int Coach_GetHittingDoublesBonus(Coach_tDBForm* c)
{
    return _HittingBonus(c, _HittingDoubles);
}
int Coach_GetHittingStrikeoutBonus(Coach_tDBForm* c)
{
    return _HittingBonus(c, _HittingStrikeout);
}
int Coach_GetHittingWalkBonus(Coach_tDBForm* c)
{
    return _HittingBonus(c, _HittingWalk);
}

// Targets are worked out from the record's shares and ratings on each call, so a changed share
// shows here at once, while the stored bonus follows a point at a time in Coach_AdjustBonuses.
int Coach_GetCoachStealingBonusTarget(Coach_tDBForm* c)
{
    return _GetAreaBonusTarget(c, _kStealing);
}
int Coach_GetCoachDefenseBonusTarget(Coach_tDBForm* c)
{
    return _GetAreaBonusTarget(c, _kDefense);
}
int Coach_GetCoachTimeOffBonusTarget(Coach_tDBForm* c)
{
    return _GetAreaBonusTarget(c, _kTimeOff);
}
int Coach_GetPitchingStaminaBonusTarget(Coach_tDBForm* c)
{
    return _GetAreaBonusTarget(c, _kStamina);
}
int Coach_GetScoutOwnTeamBonusTarget(Coach_tDBForm* c)
{
    return _GetAreaBonusTarget(c, _kOwnTeam);
}
int Coach_GetScoutOtherTeamBonusTarget(Coach_tDBForm* c)
{
    return _GetAreaBonusTarget(c, _kOtherTeam);
}
int Coach_GetScoutRookiesBonusTarget(Coach_tDBForm* c)
{
    return _GetAreaBonusTarget(c, _kRookies);
}
int Coach_GetScoutForeignBonusTarget(Coach_tDBForm* c)
{
    return _GetAreaBonusTarget(c, _kForeign);
}
int Coach_GetPitchingStrikeoutBonusTarget(Coach_tDBForm* c)
{
    return _PitchingTarget(c, _PitchingStrikeout);
}
int Coach_GetPitchingWalkBonusTarget(Coach_tDBForm* c)
{
    return _PitchingTarget(c, _PitchingWalk);
}
int Coach_GetPitchingAverageBonusTarget(Coach_tDBForm* c)
{
    return _PitchingTarget(c, _PitchingAverage);
}
int Coach_GetPitchingHomeRunBonusTarget(Coach_tDBForm* c)
{
    return _PitchingTarget(c, _PitchingHomeRun);
}
int Coach_GetHittingOverallBonusTarget(Coach_tDBForm* c)
{
    return _HittingTarget(c, _HittingOverall);
}
int Coach_GetHittingHomeRunBonusTarget(Coach_tDBForm* c)
{
    return _HittingTarget(c, _HittingHomeRun);
}
int Coach_GetHittingDoublesBonusTarget(Coach_tDBForm* c)
{
    return _HittingTarget(c, _HittingDoubles);
}
int Coach_GetHittingStrikeoutBonusTarget(Coach_tDBForm* c)
{
    return _HittingTarget(c, _HittingStrikeout);
}
int Coach_GetHittingWalkBonusTarget(Coach_tDBForm* c)
{
    return _HittingTarget(c, _HittingWalk);
}

float Coach_GetManagerCoachTimeModifier(Coach_tDBForm* pCoach)
{
    if (pCoach == nullptr || pCoach->cGEN_IS_A_SCOUT != 'H')
        return 1.0f;
    // A coaching time of 25 is the neutral point, 0.95 + 0.05 = 1. A time of 0 gives 0.95 and a
    // time of 100 gives 1.15.
    return 0.95f + 0.2f * static_cast<float>(pCoach->s8MANAGER_COACH_TIME) / 100.0f;
}

void Coach_AdjustBonuses()
{
    // The first entry of this shared list holds the club; it must be set before the walk starts
    // and keeps the user's club afterwards.
    SearchCriteria_AllCoachesonTeam[0].nValue = static_cast<uint32_t>(Franchise_GetTeam());
    for (Coach_tDBForm** pp = Coach_GetNextCoach(nullptr, SearchCriteria_AllCoachesonTeam, 0);
         pp != nullptr; pp = Coach_GetNextCoach(pp, SearchCriteria_AllCoachesonTeam, 0))
    {
        int8_t* pBonus = _Bonuses(*pp);
        // Steps all the bonuses, not just those of the coach's own type. The others have a target
        // of 0, so whatever is left in them fades out.
        for (int i = 0; i < COACH_BONUS_CNT; ++i)
        {
            const int iTarget = _GetAreaBonusTarget(*pp, i);
            // A bonus of 3 with a target of 8 needs five calls, and one that equals its target is
            // left alone.
            if (pBonus[i] < iTarget)
                ++pBonus[i];
            else if (pBonus[i] > iTarget)
                --pBonus[i];
        }
    }
}
