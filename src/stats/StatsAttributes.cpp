// Attributes by kind, the league normalisers, coaching bonuses, hot zones and health.

#include "src/stats/StatsAttributes.h"

#include <algorithm>
#include <cstddef>

#include "src/season/SeasonServices.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

namespace
{
// Reads and writes one-byte ratings in a player record through tables of byte offsets, so a single
// accessor serves hitting, pitching, fielding and hot-zone lookups. A typical getter picks an
// offset from the attribute and the side faced, reads the rating, adds bonuses for players on the
// user's franchise club, and limits the result. Two pieces of shared state sit behind this: the
// league minimum and maximum records, filled by Stats_InitNormalizers, and the cached coaches,
// filled by Stats_StoreUserCoaches. Both must be set up first, or unit values fall back to a plain
// rating / 100 and the bonuses stay off.
typedef uint16_t _tOffset;
// The named field must be one signed byte wide, because _Field reads and writes exactly one int8_t
// at the offset.
#define _OFF(field) static_cast<_tOffset>(offsetof(Stats_tDBForm, field))

// [0] against left-handed pitchers, [1] against right-handed pitchers, in Stats_tHitAttrType order.
constexpr _tOffset _aiHitStructOffsets[2][Stats_kHitAttrType_Cnt] = {
    {_OFF(s8HITTING_LHP), _OFF(s8HITTING_POWER_LHP), _OFF(s8RUNNING_SPEED),
     _OFF(s8RUNNING_AGRESSIVENESS), _OFF(s8GEN_STEALING), _OFF(s8HITTING_ON_BY_WALK),
     _OFF(s8HITTING_BUNTING), _OFF(s8HITTING_BUNTING_FOR_HIT), _OFF(s8HITTING_2B_L),
     _OFF(s8HITTING_3B_L), _OFF(s8HITTING_HR_L)},
    {_OFF(s8HITTING_RHP), _OFF(s8HITTING_POWER_RHP), _OFF(s8RUNNING_SPEED),
     _OFF(s8RUNNING_AGRESSIVENESS), _OFF(s8GEN_STEALING), _OFF(s8HITTING_ON_BY_WALK),
     _OFF(s8HITTING_BUNTING), _OFF(s8HITTING_BUNTING_FOR_HIT), _OFF(s8HITTING_2B_R),
     _OFF(s8HITTING_3B_R), _OFF(s8HITTING_HR_R)},
};

// [pitch kind][Control, LikelyHood, Movement, Speed].
#define _PITCH(NAME)                                                                               \
    {                                                                                              \
        _OFF(s8PITCH_##NAME##_CONTROL), _OFF(s8PITCH_##NAME##_LIKELYHOOD),                         \
            _OFF(s8PITCH_##NAME##_MOVEMENT), _OFF(s8PITCH_##NAME##_SPEED)                          \
    }
// Rows follow GEvt_enumPitchType and columns follow Stats_tPitchAttrType. The enums index the
// table directly, so reordering either one means reordering this table too.
constexpr _tOffset _aiPitchStructOffsets[GEvt_kPTCnt][Stats_kPitchAttrType_Cnt] = {
    _PITCH(FASTBALL), _PITCH(SLIDER), _PITCH(CURVE),    _PITCH(CHANGEUP), _PITCH(SCREWBALL),
    _PITCH(KNUCKLE),  _PITCH(SINKER), _PITCH(SPLITTER), _PITCH(CUTTER),
};
#undef _PITCH

// In Stats_tFieldAttrType order, since the enum value is the index.
constexpr _tOffset _aiFieldingStructOffSets[Stats_kFieldAttrType_Cnt] = {
    _OFF(s8FIELDING_ANTICPATION), _OFF(s8FIELDING_CATCHING), _OFF(s8FIELDING_RANGE),
    _OFF(s8FIELDING_ACCURACY),    _OFF(s8FIELDING_RELEASE),  _OFF(s8FIELDING_ARM_STRENGTH),
    _OFF(s8FIELDING_JUMPDIVE),
};

// In Stats_tOutByAttrType order: strikeout, fly, grounder.
constexpr _tOffset _aiOutByOffsets[3] = {_OFF(s8HITTING_OUT_BY_KO), _OFF(s8HITTING_OUT_BY_FLY),
                                         _OFF(s8HITTING_OUT_BY_GROUNDER)};

// Positions 2..9.
constexpr _tOffset _aiPositionOffsets[8] = {
    _OFF(s8FIELDING_ABILITY_AT_C),  _OFF(s8FIELDING_ABILITY_AT_1B), _OFF(s8FIELDING_ABILITY_AT_2B),
    _OFF(s8FIELDING_ABILITY_AT_3B), _OFF(s8FIELDING_ABILITY_AT_SS), _OFF(s8FIELDING_ABILITY_AT_LF),
    _OFF(s8FIELDING_ABILITY_AT_CF), _OFF(s8FIELDING_ABILITY_AT_RF),
};

// In Stat_tHotZone order, row by row; the mirrored table below must keep the same rows.
constexpr _tOffset _aiHotZonePlain[Stat_kHotZoneCnt] = {
    _OFF(s8HITTING_ZONE_00), _OFF(s8HITTING_ZONE_01), _OFF(s8HITTING_ZONE_02),
    _OFF(s8HITTING_ZONE_10), _OFF(s8HITTING_ZONE_11), _OFF(s8HITTING_ZONE_12),
    _OFF(s8HITTING_ZONE_20), _OFF(s8HITTING_ZONE_21), _OFF(s8HITTING_ZONE_22),
};
// The outer columns swapped.
constexpr _tOffset _aiHotZoneMirrored[Stat_kHotZoneCnt] = {
    _OFF(s8HITTING_ZONE_02), _OFF(s8HITTING_ZONE_01), _OFF(s8HITTING_ZONE_00),
    _OFF(s8HITTING_ZONE_12), _OFF(s8HITTING_ZONE_11), _OFF(s8HITTING_ZONE_10),
    _OFF(s8HITTING_ZONE_22), _OFF(s8HITTING_ZONE_21), _OFF(s8HITTING_ZONE_20),
};
constexpr float _afHotZoneValues[5] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
#undef _OFF

// Ratings a non-pitcher throws with.
constexpr int _iMinRating = 20;
// Speed gets its own floor: a non-pitcher's fastball reads 70 for speed but 20 for its other
// ratings.
constexpr int _iMinPitchSpeed = 70;

// League minima and maxima per field; only the table fields above are meaningful. Recomputed by
// Stats_InitNormalizers; zero until the first call.
Stats_tDBForm _tMinStats;
Stats_tDBForm _tMaxStats;
Stats_tDBForm* const _pMinStats = &_tMinStats;
Stats_tDBForm* const _pMaxStats = &_tMaxStats;

// The user's franchise staff, filled by Stats_StoreUserCoaches; null when the club has none.
Coach_tDBForm* _pUserManager = nullptr;
Coach_tDBForm* _pUserHittingCoach = nullptr;
Coach_tDBForm* _pUserPitchingCoach = nullptr;

// Returns a reference into the record, so the same call serves reads and writes. The offset counts
// bytes and is not checked; pass only values from the tables above.
int8_t& _Field(Stats_tDBForm* p, _tOffset nOffset)
{
    return reinterpret_cast<int8_t*>(p)[nOffset];
}

int _Clamp100(int v)
{
    return std::clamp(v, 0, 100);
}

// The bonus rules shared by every attribute: franchise mode, coaching on, the player on the
// user's club, and the coaches the bonus needs cached.
bool _CoachBonusApplies(const Stats_tDBForm* p, const Coach_tDBForm* pNeeded)
{
    // The manager is required whichever coach gives the bonus, because _Scaled hands him to the
    // time modifier. The club is compared with the franchise team at the moment of the call, while
    // the coaches come from the cache.
    return Franchise_IsFranchiseMode() && Coach_IsCoachingOn() && _pUserManager != nullptr &&
           pNeeded != nullptr && p->s8GEN_TEAMINX == Franchise_GetTeam();
}

// Weights a bonus by the manager's time modifier and drops the fraction: a bonus of 5 at a
// modifier of 0.5 adds 2. Call it only after _CoachBonusApplies has confirmed there is a manager.
int _Scaled(int iBonus)
{
    return static_cast<int>(static_cast<float>(iBonus) *
                            Coach_GetManagerCoachTimeModifier(_pUserManager));
}

// Places a rating within a league range: with a minimum of 20 and a maximum of 80, a rating of 50
// gives 0.5. Ratings outside the range, which health or coaching can produce, stop at 0 or 1.
float _Unit(float v, int iMin, int iMax)
{
    // An empty range would divide by zero. It occurs when the whole league shares one value, and
    // also before the first Stats_InitNormalizers, when both ends are 0.
    if (iMax == iMin)
        return std::clamp(v / 100.0f, 0.0f, 1.0f);
    return std::clamp((v - static_cast<float>(iMin)) / static_cast<float>(iMax - iMin), 0.0f, 1.0f);
}
}  // namespace

void Stats_InitNormalizers()
{
    // The minima start at 100 and the maxima at 0, so that the first player read can replace both.
    // Without this reset, a new season would keep the extremes of the previous one.
    for (int iKind = 0; iKind < GEvt_kPTCnt; ++iKind)
        for (_tOffset nOff : _aiPitchStructOffsets[iKind])
        {
            _Field(_pMinStats, nOff) = 100;
            _Field(_pMaxStats, nOff) = 0;
        }
    // Both halves share fields such as s8RUNNING_SPEED, so these are reset, and later widened,
    // twice with the same result.
    for (const auto& aHalf : _aiHitStructOffsets)
        for (_tOffset nOff : aHalf)
        {
            _Field(_pMinStats, nOff) = 100;
            _Field(_pMaxStats, nOff) = 0;
        }
    for (_tOffset nOff : _aiFieldingStructOffSets)
    {
        _Field(_pMinStats, nOff) = 100;
        _Field(_pMaxStats, nOff) = 0;
    }
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        for (int iKind = 0; iKind < GEvt_kPTCnt; ++iKind)
            for (_tOffset nOff : _aiPitchStructOffsets[iKind])
            {
                // Zeros are left out of the minimum only: ratings of 0, 35 and 60 give a range of
                // 35 to 60. An unthrown pitch then falls below the range and its control and
                // movement normalise to 0.
                const int8_t v = _Field(p, nOff);
                // A pitch rated 0 is not thrown and says nothing of the league's lowest.
                if (v >= 1 && v < _Field(_pMinStats, nOff))
                    _Field(_pMinStats, nOff) = v;
                if (v > _Field(_pMaxStats, nOff))
                    _Field(_pMaxStats, nOff) = v;
            }
        // Hitting and fielding ratings have no "not thrown" meaning, so here a 0 does count
        // towards the minimum.
        auto widen = [p](_tOffset nOff)
        {
            const int8_t v = _Field(p, nOff);
            _Field(_pMinStats, nOff) = std::min(_Field(_pMinStats, nOff), v);
            _Field(_pMaxStats, nOff) = std::max(_Field(_pMaxStats, nOff), v);
        };
        for (const auto& aHalf : _aiHitStructOffsets)
            for (_tOffset nOff : aHalf)
                widen(nOff);
        for (_tOffset nOff : _aiFieldingStructOffSets)
            widen(nOff);
    }
}

// Nothing else in the bonus code looks coaches up, so call this again whenever the user's club or
// its staff changes; otherwise the bonuses keep using the earlier pointers.
void Stats_StoreUserCoaches()
{
    const int iTeam = Franchise_GetTeam();
    _pUserManager = Coach_GetCoach(iTeam, _kHeadCoach);
    _pUserPitchingCoach = Coach_GetCoach(iTeam, _kPitchingCoach);
    _pUserHittingCoach = Coach_GetCoach(iTeam, _kBattingCoach);
}

int Stats_GetHitAttribute(Stats_tDBForm* pStats, Stats_tHitAttrType iType, int bRightHanded,
                          int bUseHealth, int bUseCoaches)
{
    // The enum is unsigned, so checking the upper end is enough to protect the table index.
    if (iType >= Stats_kHitAttrType_Cnt)
        return 0;
    // Power is answered from the home run field, and from here on it also takes the home run
    // bonuses. The table's own power offsets are not used for the value.
    if (iType == Stats_kHitAttrType_Power)
        iType = Stats_kHitAttrType_HRs;
    int v = _Field(pStats, _aiHitStructOffsets[bRightHanded ? 1 : 0][iType]);
    if (bUseHealth && (iType == Stats_kHitAttrType_Overall || iType == Stats_kHitAttrType_Speed ||
                       iType == Stats_kHitAttrType_BuntforHit))
    {
        // Health moves the rating between 0.8 times at 0 and 1.05 times at 100, with 80 leaving it
        // unchanged. This comes before the coaching bonuses, so health does not scale them.
        const float f = 0.8f + static_cast<float>(Stats_IGetHealth(pStats)) / 400.0f;
        v = static_cast<int>(static_cast<float>(v) * f);
    }
    if (bUseCoaches && _CoachBonusApplies(pStats, _pUserHittingCoach))
    {
        // The tests are separate rather than chained because doubles collect both the contact and
        // the power bonus.
        if (iType == Stats_kHitAttrType_Overall || iType == Stats_kHitAttrType_2Bs)
            v += _Scaled(Coach_GetContactHittingBonus(_pUserHittingCoach));
        if (iType == Stats_kHitAttrType_2Bs || iType == Stats_kHitAttrType_HRs)
            v += _Scaled(Coach_GetPowerHittingBonus(_pUserHittingCoach));
        if (iType == Stats_kHitAttrType_Eye)
            v += _Scaled(Coach_GetHittingDisciplineBonus(_pUserHittingCoach));
        // The running bonus comes from the manager and is added without the time modifier, yet it
        // still needs a hitting coach, since the enclosing check asks for one.
        if (iType == Stats_kHitAttrType_Speed || iType == Stats_kHitAttrType_Stealing ||
            iType == Stats_kHitAttrType_RunAggressiveness)
            v += Coach_GetCoachStealingBonus(_pUserManager);
    }
    return _Clamp100(v);
}

float Stats_GetUnitHitAttr(Stats_tDBForm* pStats, Stats_tHitAttrType iType, int bRightHanded,
                           int bUseHealth, int bUseCoaches)
{
    if (iType >= Stats_kHitAttrType_Cnt)
        return 0.0f;
    const int v = Stats_GetHitAttribute(pStats, iType, bRightHanded, bUseHealth, bUseCoaches);
    // Repeats the redirection made in Stats_GetHitAttribute, so the value is measured against the
    // range of the field it was actually read from.
    const Stats_tHitAttrType iRead =
        iType == Stats_kHitAttrType_Power ? Stats_kHitAttrType_HRs : iType;
    const _tOffset nOff = _aiHitStructOffsets[bRightHanded ? 1 : 0][iRead];
    return _Unit(static_cast<float>(v), _Field(_pMinStats, nOff), _Field(_pMaxStats, nOff));
}

float Stats_GetPitchAttribute(Stats_tDBForm* pStats, GEvt_enumPitchType iPitchTypeInx,
                              Stats_tPitchAttrType iType, int bUseCoaches)
{
    // Pitch types are signed and GEvt_kPTNull is -1, so both ends need checking here.
    if (iPitchTypeInx < 0 || iPitchTypeInx >= GEvt_kPTCnt || iType >= Stats_kPitchAttrType_Cnt)
        return 0.0f;
    int v;
    // The record's pitch ratings count only for a player whose position is 1. Anyone else has just
    // a weak fastball, and 0 marks the other pitches as not thrown.
    if (pStats->s8GEN_POSITION == 1)
        v = _Field(pStats, _aiPitchStructOffsets[iPitchTypeInx][iType]);
    else if (iPitchTypeInx == GEvt_kPTFastball)
        v = iType == Stats_kPitchAttrType_Speed ? _iMinPitchSpeed : _iMinRating;
    else
        v = 0;
    // Requiring at least 1 keeps a coach from turning an unthrown pitch into a thrown one. A
    // position player's fastball does qualify for the bonus.
    if (bUseCoaches && v >= 1 && _CoachBonusApplies(pStats, _pUserPitchingCoach))
    {
        if (iType == Stats_kPitchAttrType_Speed)
            v += _Scaled(Coach_GetPitchingVelocityBonus(_pUserPitchingCoach));
        else if (iType == Stats_kPitchAttrType_Control)
            v += _Scaled(Coach_GetPitchingControlBonus(_pUserPitchingCoach));
    }
    return static_cast<float>(_Clamp100(v)) / 100.0f;
}

float Stats_GetUnitPitchAttr(Stats_tDBForm* pStats, GEvt_enumPitchType iPitchTypeInx,
                             Stats_tPitchAttrType iType, int bUseCoaches)
{
    const float f = Stats_GetPitchAttribute(pStats, iPitchTypeInx, iType, bUseCoaches);
    if (iPitchTypeInx < 0 || iPitchTypeInx >= GEvt_kPTCnt)
        return f;
    switch (iType)
    {
    // Speed comes back on a 0..100 scale, unlike the other kinds, which stay within 0..1. It is
    // not placed in the league range.
    case Stats_kPitchAttrType_Speed: return 100.0f * f;
    case Stats_kPitchAttrType_LikelyHood: return f;
    case Stats_kPitchAttrType_Control:
    case Stats_kPitchAttrType_Movement:
    {
        const _tOffset nOff = _aiPitchStructOffsets[iPitchTypeInx][iType];
        const int iMin = _Field(_pMinStats, nOff);
        const int iMax = _Field(_pMaxStats, nOff);
        if (iMin == iMax)
            return f;
        // Returns to whole rating points, the unit of the league range. For example, 0.75 becomes
        // 75, which in a range of 50 to 100 gives 0.5.
        const float fV = static_cast<float>(static_cast<int>(100.0f * f));
        return std::clamp((fV - static_cast<float>(iMin)) / static_cast<float>(iMax - iMin), 0.0f,
                          1.0f);
    }
    default: return f;
    }
}

void Stats_SetPitchAttribute(Stats_tDBForm* pStats, GEvt_enumPitchType iPitchType,
                             Stats_tPitchAttrType iType, int iValue)
{
    if (iPitchType < 0 || iPitchType >= GEvt_kPTCnt || iType >= Stats_kPitchAttrType_Cnt)
        return;
    const _tOffset nOff = _aiPitchStructOffsets[iPitchType][iType];
    // Zero removes a pitch from the repertoire. The fastball cannot be removed this way: its 0
    // falls through and lands on the league minimum.
    if (iValue == 0 && iPitchType != GEvt_kPTFastball)
    {
        _Field(pStats, nOff) = 0;
        return;
    }
    const int iMin = _Field(_pMinStats, nOff);
    const int iMax = _Field(_pMaxStats, nOff);
    // Maps a percentage onto the league range: 50 between 40 and 90 stores 65.
    // Stats_InitNormalizers must have run, because while both ends are still 0 any value stores 0.
    const float f = static_cast<float>(iMin) + static_cast<float>(iValue * (iMax - iMin)) / 100.0f;
    // Limited to the range of int8_t before narrowing, so an oversized iValue cannot wrap round.
    _Field(pStats, nOff) = static_cast<int8_t>(std::clamp(static_cast<int>(f), -128, 127));
}

int Stats_GetPitchAgainst(Stats_tDBForm* pStats, int bRight, int bUseCoaches)
{
    int v = bRight ? pStats->s8PITCH_AGAINST_RHB : pStats->s8PITCH_AGAINST_LHB;
    if (bUseCoaches && _CoachBonusApplies(pStats, _pUserPitchingCoach))
        v += _Scaled(Coach_GetPitchingSelectionBonus(_pUserPitchingCoach));
    return _Clamp100(v);
}

// Unlike the getters with a bUseCoaches flag, this one adds the coaching bonus whenever the shared
// rules allow it, and returns the sum without limiting it.
int Stats_GetPitchingStamina(Stats_tDBForm* pStats)
{
    if (pStats->s8GEN_POSITION != 1)
        return 0;
    int v = pStats->s8PITCH_STAMINA;
    if (_CoachBonusApplies(pStats, _pUserPitchingCoach))
        v += _Scaled(Coach_GetPitchingStaminaBonus(_pUserPitchingCoach));
    return v;
}

Stats_tPitcherTypes Stats_GetPitcherTypeAttribute(Stats_tDBForm* pStats)
{
    if (pStats->s8GEN_POSITION != 1)
        return Stats_kPitcherType_Null;
    switch (pStats->cPITCH_ROLE)
    {
    case 'S': return Stats_kPitcherType_Starter;
    case 'L': return Stats_kPitcherType_LongReliever;
    case 'M': return Stats_kPitcherType_MiddleReliever;
    case 'U': return Stats_kPitcherType_Setup;
    case 'C': return Stats_kPitcherType_Closer;
    default: return Stats_kPitcherType_Null;
    }
}

int Stats_GetModifiedFieldAttribute(Stats_tDBForm* pStats, Stats_tFieldAttrType iType,
                                    int iPosition, int, int bAdditive)
{
    if (iType >= Stats_kFieldAttrType_Cnt)
        return 0;
    // Positions outside 2..9, such as the pitcher and the designated hitter, have no ability field
    // here and use a neutral factor of 1.
    const float p =
        (iPosition >= 2 && iPosition <= 9)
            ? static_cast<float>(_Field(pStats, _aiPositionOffsets[iPosition - 2])) / 100.0f
            : 1.0f;
    int v = _Clamp100(_Field(pStats, _aiFieldingStructOffSets[iType]));
    // The manager himself gives the defensive bonus, unscaled, and only to these three kinds. It
    // is added after the clamp, so the cap on the return value is what holds the result at 100.
    if ((iType == Stats_kFieldAttrType_Catching || iType == Stats_kFieldAttrType_Range ||
         iType == Stats_kFieldAttrType_Accuracy) &&
        _CoachBonusApplies(pStats, _pUserManager))
        v += Coach_GetCoachDefenseBonus(_pUserManager);
    const float f = static_cast<float>(v) / 100.0f;
    // With a rating of 75 and a position ability of 50, the additive form gives 0.75 - 1 + 0.5 =
    // 0.25, returned as 25, while the scaled form gives 0.375, returned as 37.
    const float r = bAdditive ? f - 1.0f + p : f * p;
    return r > 1.0f ? 100 : static_cast<int>(100.0f * r);
}

int Stats_HittingGetOutByAttr(Stats_tDBForm* pStats, Stats_tOutByAttrType iType)
{
    if (iType > Stats_kOutByGrounderAttrType)
        return 0;
    int v = _Field(pStats, _aiOutByOffsets[iType]);
    if (_CoachBonusApplies(pStats, _pUserHittingCoach))
    {
        // These bonuses are used without the time modifier. With contact 5, power 3 and discipline
        // 4, the strikeout tendency drops by 6, while flies and grounders rise by 2 - 1 + 2 = 3,
        // each half being cut to a whole number first.
        const int iContact = Coach_GetContactHittingBonus(_pUserHittingCoach);
        const int iPower = Coach_GetPowerHittingBonus(_pUserHittingCoach);
        const int iEye = Coach_GetHittingDisciplineBonus(_pUserHittingCoach);
        if (iType == Stats_kOutByKOAttrType)
            v = v - iContact + iPower - iEye;
        else
            v = v + iContact / 2 - iPower / 2 + iEye / 2;
    }
    return _Clamp100(v);
}

int Stats_GetInjuryAttribute(Stats_tDBForm* pStats, Stats_tInjuryAttrType iType)
{
    return iType == Stats_kInjuryAttrType_General ? pStats->s8GEN_INJURY_RATING
                                                  : pStats->s8GEN_SERIOUS_INJURY_RATING;
}

int Stats_GetDefRatingPerPosition(Stats_tDBForm* pStats, int iPos)
{
    if (iPos == 1)
        return 100;
    if (iPos >= 2 && iPos <= 9)
        return _Field(pStats, _aiPositionOffsets[iPos - 2]);
    return 0;
}

int Stats_GetHotZoneIndex(int iSide, Stats_tDBForm* pStats, Stat_tHotZone iHotZone,
                          int bPichCamShowing)
{
    // Index 2 is the neutral level, which Stats_GetHotZoneAttribute turns into 0.0.
    if (iHotZone >= Stat_kHotZoneCnt)
        return 2;
    const bool bLefty = Lineup_GetHandednessFromPlayer(iSide, 1, pStats) != 0;
    // A left-handed batter and the pitcher's camera each flip the columns, so together they cancel
    // out. With one flip, zone 00 reads the field of zone 02.
    const bool bMirror = bLefty != (bPichCamShowing != 0);
    const _tOffset nOff = (bMirror ? _aiHotZoneMirrored : _aiHotZonePlain)[iHotZone];
    // The clamp also guards _afHotZoneValues, which has exactly five entries for the results 0..4.
    return std::clamp(static_cast<int>(_Field(pStats, nOff)), -2, 2) + 2;
}

float Stats_GetHotZoneAttribute(int iSide, Stats_tDBForm* pStats, Stat_tHotZone iHotZone)
{
    return _afHotZoneValues[Stats_GetHotZoneIndex(iSide, pStats, iHotZone, 0)];
}

int Stats_IGetHealth(Stats_tDBForm* pStats)
{
    return pStats->s8GEN_HEALTH_RATING;
}

float Stats_GetHealth(Stats_tDBForm* pStats)
{
    // Divided rather than multiplied by 0.01f: the product falls a hair below the exact value
    // (0.01f x 20 reads 0.19999999), and a pitcher's vigor scales his ratings before they are
    // truncated to chart rows.
    return static_cast<float>(pStats->s8GEN_HEALTH_RATING) / 100.0f;
}

void Stats_SetHealth(Stats_tDBForm* pStats, float fNewHealth)
{
    // The fraction is cut to whole points and the result limited before narrowing, so 0.5 stores
    // 50 and anything above 1 stores 100.
    pStats->s8GEN_HEALTH_RATING =
        static_cast<int8_t>(_Clamp100(static_cast<int>(100.0f * fNewHealth)));
}

void Stats_AddToPitcherHealth(Stats_tDBForm* pStats, int iDayCnt, int iPitchCount)
{
    float fGain = 0.0f;
    for (int d = 0; d < iDayCnt; ++d)
    {
        // The outing day gives a fixed gain: 20 points below 21 pitches, 15 below 51, and nothing
        // from 51 up. With no pitches thrown, the first day counts as an ordinary rest day.
        if (d == 0 && iPitchCount != 0)
        {
            if (iPitchCount < 21)
                fGain += 20.0f;
            else if (iPitchCount < 51)
                fGain += 15.0f;
        }
        else if (pStats->s8PITCH_STAMINA > 0)
        {
            // A stamina of 0 (or a bad one) recovers nothing on rest days.
            fGain += 2160.0f / static_cast<float>(pStats->s8PITCH_STAMINA);
        }
    }
    // The gain is in health points and is limited only after all days are summed. With stamina 72
    // a rest day gives 2160 / 72 = 30, so four days starting with a 60-pitch outing gain 0 + 3 *
    // 30 = 90.
    const float h = std::clamp(
        static_cast<float>(pStats->s8GEN_HEALTH_RATING) / 100.0f + fGain / 100.0f, 0.0f, 1.0f);
    pStats->s8GEN_HEALTH_RATING = static_cast<int8_t>(_Clamp100(static_cast<int>(100.0f * h)));
}

void Stats_AddToHitterHealth(Stats_tDBForm* pStats)
{
    pStats->s8GEN_HEALTH_RATING = 100;
}
