// The pitch: the pitch-type tables, the pitcher's set-up from his ratings, his control and
// fatigue, where the pitch goes and its release into the game ball.

#include <cmath>

#include "src/anim/AnimationManager.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "src/shell/Bullpen.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"

// clang-format off
const _tPitchSpec _apitchspec[PITCHER_PITCHTYPES] = {
    // fastball
    {0.7f, 0.95f, 0.03f, 75.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 0.2f,
     {-0.7071f, 0.7071f, 0.0f}, {-0.7071f, 0.7071f, 0.0f}, 60.0f, 105.0f},
    // slider
    {0.6f, 0.95f, 0.03f, 100.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 0.2f,
     {-0.5f, 0.5f, 0.7071f}, {-0.5f, 0.5f, -0.7071f}, 60.0f, 95.0f},
    // curveball
    {0.6f, 0.95f, 0.03f, 50.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 0.2f,
     {0.683f, -0.683f, 0.2588f}, {0.683f, -0.683f, -0.2588f}, 60.0f, 90.0f},
    // changeup
    {0.65f, 0.95f, 0.03f, 50.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 0.2f,
     {-0.7071f, 0.7071f, 0.0f}, {-0.7071f, 0.7071f, 0.0f}, 60.0f, 95.0f},
    // screwball
    {0.6f, 0.95f, 0.03f, 100.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 0.2f,
     {-0.5f, 0.5f, -0.7071f}, {-0.5f, 0.5f, 0.7071f}, 60.0f, 90.0f},
    // knuckleball
    {0.6f, 0.95f, 0.03f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.5f, 0.2f,
     {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 60.0f, 80.0f},
    // sinker
    {0.65f, 0.95f, 0.03f, 50.0f, 100.0f, -4000.0f, 0.5f, 1.0f, 0.5f, 0.2f,
     {-0.6124f, 0.6124f, 0.5f}, {-0.6124f, 0.6124f, -0.5f}, 80.0f, 100.0f},
    // splitter
    {0.65f, 0.95f, 0.03f, 50.0f, 200.0f, -3000.0f, 0.5f, 1.0f, 0.5f, 0.2f,
     {-1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, 80.0f, 100.0f},
    // cut fastball
    {0.65f, 0.95f, 0.03f, 50.0f, 100.0f, -4000.0f, 0.5f, 1.0f, 0.5f, 0.2f,
     {-0.6124f, 0.6124f, -0.5f}, {-0.6124f, 0.6124f, 0.5f}, 80.0f, 100.0f},
};

// Each row turns the push by 45 degrees: row 0 is up, 2 sideways, 4 down and 6 to the other side.
// The order matters, because Pitcher_PitchBall takes the row two further on to get a second push
// at a right angle to the first.
const _tKnuckleballSpec _aknuckleballspec[PITCHER_KNUCKLEBALL_SPECS] = {
    {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f}},
    {{0.5f, -0.5f, 0.7071f}, {0.7071f, 0.7071f}},
    {{0.7071f, -0.7071f, 0.0f}, {1.0f, 0.0f}},
    {{0.5f, -0.5f, -0.7071f}, {0.7071f, -0.7071f}},
    {{0.0f, 0.0f, -1.0f}, {0.0f, -1.0f}},
    {{-0.5f, 0.5f, -0.7071f}, {-0.7071f, -0.7071f}},
    {{-0.7071f, 0.7071f, 0.0f}, {-1.0f, 0.0f}},
    {{-0.5f, 0.5f, 0.7071f}, {-0.7071f, 0.7071f}},
};
// clang-format on
static_assert(sizeof(_apitchspec) / sizeof(_apitchspec[0]) == PITCHER_PITCHTYPES);
static_assert(sizeof(_aknuckleballspec) / sizeof(_aknuckleballspec[0]) ==
              PITCHER_KNUCKLEBALL_SPECS);

namespace
{

// 5280 feet over 3600 seconds, so 90 miles per hour is 132 feet per second.
constexpr float _kMphToFps = 1.46667f;
constexpr float _kPi = 3.14159265358979f;

float _Clamp(float f, float lo, float hi)
{
    return f < lo ? lo : (f > hi ? hi : f);
}

bool _IsDerby()
{
    return Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) != 0;
}

// With no batter in place the answer is right-handed, so the location code has a side to work
// with.
bool _BatterLeft()
{
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    return pbatter != nullptr && pbatter->pbatter != nullptr && pbatter->pbatter->boolLeftHanded;
}

float _ZoneTop()
{
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    return pbatter != nullptr && pbatter->pbatter != nullptr ? pbatter->pbatter->fStrikeZoneTop
                                                             : PITCHER_ZONE_TOP_DEFAULT;
}

// A human side keeps its bullpen warmth; the computer's pitchers are always warm.
float _Warmth(const Team_tTeam* pteam, const Stats_tDBForm* pstats)
{
    // Missing options count as a computer side, and a missing record also gives full warmth.
    const bool bHuman = pteam->poptions != nullptr && pteam->poptions->eUserType == 0;
    return bHuman && pstats != nullptr
               ? Bullpen_GetUnitWarmthRating(pstats->s16GENERAL_ID, Team_Side(pteam))
               : 1.0f;
}

// Turns a field position into strike-zone units and mirrors it for a left-hander, so that a
// negative sideways value means toward the batter on either side of the plate.
void _ZoneUnits(const Vector3_tVector& p, float* pa, float* ph)
{
    Pitcher_ConvertToLeftRightUpDown(&p, pa, ph);
    if (_BatterLeft())
    {
        *pa = -*pa;
    }
}

constexpr int _kWindupStyles = 51;   // 0..50
constexpr int _kStretchStyles = 60;  // 0..59, return-to-mound styles 51..110

// A missing record counts as style 0, which is a valid style and so still yields animations.
int _WindupStyle(const Stats_tDBForm* pstats)
{
    return pstats != nullptr ? pstats->s8STYLE_WINDUP : 0;
}

int _StretchStyle(const Stats_tDBForm* pstats)
{
    return pstats != nullptr ? pstats->s8STYLE_PITCH : 0;
}

// The five signature animations his styles name, the same set for loading and unloading: the
// wind-up delivery and its walk back (when he has a wind-up), the stretch, the stretch delivery
// and the stretch's walk back. 0 where he has none.
void _SignatureAnims(const Stats_tDBForm* pstats, Motion_eAnim aeAnim[5])
{
    // The result goes into a scratch record, so listing the animations never alters a side's live
    // pitcher.
    Pitcher_tPitcher pitcher{};
    Pitcher_SetSignatureAnims(&pitcher, pstats);
    const int iWindup = _WindupStyle(pstats);
    const int iStretch = _StretchStyle(pstats);
    const auto eNone = static_cast<Motion_eAnim>(0);
    aeAnim[0] = pitcher.iWindupDeliveryAnim;
    aeAnim[1] = pitcher.iWindupDeliveryAnim != eNone
                    ? Motion_eAnimGetSigReturnToMoundAnim(static_cast<uint8_t>(iWindup))
                    : eNone;
    aeAnim[2] = pitcher.iStretchAnim;
    aeAnim[3] = pitcher.iStretchDeliveryAnim;
    // Both kinds of walk back share one numbering, with the stretch styles after the 51 wind-up
    // styles: stretch style 3 asks for number 54.
    aeAnim[4] =
        iStretch >= 0 && iStretch < _kStretchStyles
            ? Motion_eAnimGetSigReturnToMoundAnim(static_cast<uint8_t>(iStretch + _kWindupStyles))
            : eNone;
}

}  // namespace

void Pitcher_SetSignatureAnims(Pitcher_tPitcher* ppitcher, const Stats_tDBForm* pstats)
{
    // A style outside its range (the record is outside input) means he has no such animation.
    const int iWindup = _WindupStyle(pstats);
    const int iStretch = _StretchStyle(pstats);
    const auto eNone = static_cast<Motion_eAnim>(0);
    const bool bWindup = iWindup >= 0 && iWindup < _kWindupStyles;
    const bool bStretch = iStretch >= 0 && iStretch < _kStretchStyles;
    // The 0 stored for a style out of range has an effect on play: Pitcher_UseStretchDelivery
    // reads it as no wind-up, and he pitches from the stretch.
    ppitcher->iWindupDeliveryAnim =
        bWindup ? Motion_eAnimGetSigWindupAnim(static_cast<uint8_t>(iWindup)) : eNone;
    ppitcher->iStretchAnim =
        bStretch ? Motion_eAnimGetSigStretchAnim(static_cast<uint8_t>(iStretch)) : eNone;
    ppitcher->iStretchDeliveryAnim =
        bStretch ? Motion_eAnimGetSigStretchDeliveryAnim(static_cast<uint8_t>(iStretch)) : eNone;
}

// Works from the pitcher now in the lineup, so a new pitcher has to be in his position before this
// is called. The loads take place while the directory file is open.
void Pitcher_AnimationLoad(Team_tTeam* pteam)
{
    Motion_eAnim aeAnim[5];
    _SignatureAnims(Lineup_GetPlayerFromPosition(Team_Side(pteam), TEAM_POSITION_PITCHER), aeAnim);
    AnimationManager_OpenDirFile();
    for (const Motion_eAnim eAnim : aeAnim)
    {
        if (eAnim != 0)
        {
            AnimationManager_LoadAnim(eAnim);
        }
    }
    AnimationManager_CloseDirFile();
}

// The side is ignored and the record alone names the set, so a pitcher who has already left the
// lineup can be released. It has to be the record whose animations were loaded, with its styles
// unchanged.
void Pitcher_AnimationUnload(Team_tTeam*, const Stats_tDBForm* pstats)
{
    Motion_eAnim aeAnim[5];
    _SignatureAnims(pstats, aeAnim);
    for (const Motion_eAnim eAnim : aeAnim)
    {
        if (eAnim != 0)
        {
            AnimationManager_UnLoadAnim(eAnim);
        }
    }
}

int Pitcher_UseStretchDelivery()
{
    const Team_tTeam* pdefense = Team_pteamDefense;
    // With no defending side the wind-up question is passed over, and only the runners and the
    // derby decide.
    return BaseRunner_RunnersOnBase() > 0 ||
                   (pdefense != nullptr && pdefense->pitcher.iWindupDeliveryAnim == 0) || _IsDerby()
               ? 1
               : 0;
}

void Pitcher_GetMinMaxSpeed(int iPitchType, float* pfMinMPH, float* pfMaxMPH)
{
    const int i = iPitchType >= 0 && iPitchType < PITCHER_PITCHTYPES ? iPitchType : 0;
    *pfMinMPH = _apitchspec[i].fMinSpeedMPH;
    *pfMaxMPH = _apitchspec[i].fMaxSpeedMPH;
}

// A pitcher with a fastball (0) and a curveball (2) gives 1 + 4 = 5. Without a defending side the
// mask is 0.
int Pitcher_GetPitchEnableMask()
{
    const Team_tTeam* pdefense = Team_pteamDefense;
    int iMask = 0;
    for (int t = 0; pdefense != nullptr && t < PITCHER_PITCHTYPES; ++t)
    {
        if (pdefense->pitcher.aability[t].boolEnable)
        {
            iMask |= 1 << t;
        }
    }
    return iMask;
}

void Pitcher_SetPitchAbilities(Pitcher_tPitcher* ppitcher, Stats_tDBForm* pstats)
{
    // Starts at the ceiling and drops to the lowest control among the pitches he throws: 0.8 and
    // 0.6 give 0.6.
    ppitcher->fControl = 1.0f;
    for (int t = 0; t < PITCHER_PITCHTYPES; ++t)
    {
        Pitcher_tPitchAbility& a = ppitcher->aability[t];
        const auto eType = static_cast<GEvt_enumPitchType>(t);
        a.fSpeedMPH = Stats_GetUnitPitchAttr(pstats, eType, Stats_kPitchAttrType_Speed, 1);
        a.fMovement = Stats_GetUnitPitchAttr(pstats, eType, Stats_kPitchAttrType_Movement, 1);
        a.fControl = Stats_GetUnitPitchAttr(pstats, eType, Stats_kPitchAttrType_Control, 1);
        a.fLikelyHood = Stats_GetUnitPitchAttr(pstats, eType, Stats_kPitchAttrType_LikelyHood, 1);
        // A speed of exactly 0 marks a pitch he does not throw. Such a pitch is kept out of the
        // minimum, or its control could pull down the whole record.
        a.boolEnable = a.fSpeedMPH != 0.0f ? 1 : 0;
        if (a.boolEnable && a.fControl < ppitcher->fControl)
        {
            ppitcher->fControl = a.fControl;
        }
    }
}

// Wipes the side's record and rebuilds it, so aim, cursor and pitch counts from before are lost.
// With no player at the position the defaults set first remain in force. Animations loaded for an
// earlier pitcher are not released here.
void Pitcher_Init(Team_tTeam* pteam)
{
    Pitcher_tPitcher& pitcher = pteam->pitcher;
    pitcher = Pitcher_tPitcher{};
    // Has to be set by hand, since a zeroed record would say 0, which is the fastball.
    pitcher.iPitchType = PITCHER_PITCHTYPE_NULL;
    pitcher.fControl = 1.0f;
    pitcher.fHealth = 1.0f;
    pitcher.fBurnRate = 0.8f;
    Stats_tDBForm* pstats = Lineup_GetPlayerFromPosition(Team_Side(pteam), TEAM_POSITION_PITCHER);
    pitcher.fWarmth = _Warmth(pteam, pstats);
    if (pstats != nullptr)
    {
        Pitcher_SetPitchAbilities(&pitcher, pstats);
        pitcher.fHealth = Stats_GetHealth(pstats);
        // A stamina of 0 would make the burn rate unbounded: it counts as 1.
        const int iStamina = Stats_GetPitchingStamina(pstats);
        // The burn rate is the health one effortless pitch costs: a stamina of 80 gives 0.01, so
        // full health lasts 100 such pitches.
        pitcher.fBurnRate = 0.8f / static_cast<float>(iStamina > 0 ? iStamina : 1);
    }
    Pitcher_SetSignatureAnims(&pitcher, pstats);
    Pitcher_AnimationLoad(pteam);
}

float Pitcher_GetEffectiveness(const Pitcher_tPitcher* ppitcher)
{
    // The square root makes tiredness tell slowly at first: at full warmth a health of 0.64 still
    // gives 0.8. Health below zero is taken as 0, because the root of a negative number is not a
    // number.
    return ppitcher->fWarmth * std::sqrt(std::fmax(0.0f, ppitcher->fHealth));
}

// Better control shrinks the base radius, and lost effectiveness stretches it up to double. For
// HIGH with control 0.8 the base is 0.60, and an effectiveness of 0.8 makes it 0.60 * 1.2 = 0.72.
// With no option the radius is 0 and the pitch goes where it was aimed.
void Pitcher_UpdateFatiguedControlRadius(Pitcher_tPitcher* ppitcher, int eRange)
{
    float r;
    switch (eRange)
    {
    case PITCHER_VARIABLEPITCHCURSORRANGE_HIGH: r = 0.88f - 0.35f * ppitcher->fControl; break;
    case PITCHER_VARIABLEPITCHCURSORRANGE_MEDIUM: r = 0.65f - 0.25f * ppitcher->fControl; break;
    case PITCHER_VARIABLEPITCHCURSORRANGE_LOW: r = 0.44f - 0.18f * ppitcher->fControl; break;
    default: r = 0.0f; break;
    }
    ppitcher->fFatiguedControlRadius =
        _Clamp(r * (2.0f - Pitcher_GetEffectiveness(ppitcher)), 0.0f, 1.25f);
}

void Pitcher_UpdateHealth(Pitcher_tPitcher* ppitcher, Stats_tDBForm* pstats, float fEffort,
                          int boolFatigue)
{
    // A pitch-out costs nothing, and the player's record is not written either.
    if (ppitcher->boolPitchOut)
    {
        return;
    }
    if (boolFatigue)
    {
        // Effort counts by its square, so a moderate effort is cheap: at a burn rate of 0.01, half
        // effort costs 0.01125 and full effort 0.015.
        ppitcher->fHealth = std::fmax(
            0.0f, ppitcher->fHealth - ppitcher->fBurnRate * (1.0f + 0.5f * fEffort * fEffort));
    }
    if (pstats != nullptr)
    {
        Stats_SetHealth(pstats, ppitcher->fHealth);
    }
}

// Starts from the aim, adds the control error, and then lets a pitch-out or a plunk replace the
// sideways position. It also writes to the record: it may set boolPlunkBatter, and a pitch-out
// moves vectorTarget. It never clears the plunk flag, so that has to be reset before the next
// pitch.
void Pitcher_ComputePitchLocation(Pitcher_tPitcher* ppitcher, Vector3_tVector* pout)
{
    const bool bLeft = _BatterLeft();
    Vector3_tVector p = ppitcher->vectorTarget;
    float a, h;
    _ZoneUnits(p, &a, &h);
    // An aim this far inside is taken as meant for the batter, and the control error is then
    // skipped.
    if (!ppitcher->boolPitchOut && a <= -2.0f)
    {
        ppitcher->boolPlunkBatter = 1;
        p.fX += bLeft ? 0.5f : -0.5f;
        p.fY += bLeft ? -0.5f : 0.5f;
    }
    if (!ppitcher->boolPitchOut && !ppitcher->boolPlunkBatter)
    {
        float R = ppitcher->fFatiguedControlRadius;
        if (ppitcher->iPitchType == PITCHER_PITCHTYPE_FASTBALL)
        {
            R *= 0.75f;
        }
        else if (ppitcher->iPitchType == PITCHER_PITCHTYPE_KNUCKLEBALL)
        {
            R *= 1.25f;
        }
        // Each value peaks at 1 when the aim is one unit from the centre and falls to 0 at the
        // centre and at two units: 0.5 gives 0.5, 1 gives 1 and 2 gives 0.
        const float ea = _Clamp(1.0f - std::fabs(1.0f - std::fabs(a)), 0.0f, 1.0f);
        const float eh = _Clamp(1.0f - std::fabs(1.0f - std::fabs(h)), 0.0f, 1.0f);
        // E tells how much the aim is at an edge, with a little extra for a corner. An aim at
        // (0.6, 0.4) gives 0.6 + 0.25 * 0.4 = 0.7, and one at (1, 0.5) is cut from 1.125 to 1.
        const float E = _Clamp(std::fmax(ea, eh) + 0.25f * std::fmin(ea, eh), 0.0f, 1.0f);
        if (E > 0.0f)
        {
            const float len = std::hypot(a, h);
            const float dx = len > 0.0f ? a / len : 0.0f;
            const float dy = len > 0.0f ? h / len : 0.0f;
            // One draw serves both axes, so an edge pitch misses along the line through the
            // centre, either farther out or back over the plate. A draw of 0.75 gives k = 0.5.
            const float k = 2.0f * Game_FloatRand() - 1.0f;
            const float across = dx * E * R * k;
            // The field axes lie at 45 degrees to the line of the pitch, so a sideways error of
            // 0.2 becomes about +0.141 in x and -0.141 in y.
            p.fX += 0.7071f * across;
            p.fY -= 0.7071f * across;
            p.fZ += dy * E * 1.5f * R * k;
        }
        // The share not used by the edge error becomes scatter in a random direction. An aim at
        // the centre has only this part; at E = 0.7 it reaches at most 0.3 of the radius.
        const float m = R * (1.0f - E) * Game_FloatRand();
        const float t = 2.0f * _kPi * Game_FloatRand();
        p.fX += 0.7071f * std::cos(t) * m;
        p.fY -= 0.7071f * std::cos(t) * m;
        p.fZ += std::sin(t) * m;
    }
    if (ppitcher->boolPitchOut)
    {
        // A fixed spot on the side away from the batter, at the top of the zone. It is written
        // back to the target so that the target location recorded after the release agrees with
        // it.
        p = {bLeft ? -1.75f : 1.75f, bLeft ? 1.75f : -1.75f, _ZoneTop()};
        ppitcher->vectorTarget = p;
    }
    if (!ppitcher->boolPlunkBatter)
    {
        // Measured again because the error may have carried the pitch inside. The limit is wider
        // than the one for the aim, so a pitch that drifts to -2.1 stays an inside pitch and does
        // not hit him.
        _ZoneUnits(p, &a, &h);
        if (a < -2.25f)
        {
            ppitcher->boolPlunkBatter = 1;
        }
    }
    // Only the sideways position is replaced; the height comes from the aim and any error already
    // added.
    if (ppitcher->boolPlunkBatter)
    {
        p.fX = bLeft ? 1.75f : -1.75f;
        p.fY = bLeft ? -1.75f : 1.75f;
    }
    *pout = p;
}

// Settles the pitch type first, since the table row and the ratings depend on it, then works out
// speed, break and aim and launches the ball. Warmth and health are updated after the launch, so a
// pitch flies on the condition he had before throwing it. The control radius is read as it stands,
// so Pitcher_UpdateFatiguedControlRadius has to have run beforehand.
void Pitcher_PitchBall(Team_tTeam* pteam, Player_tPlayer* pplayer)
{
    Pitcher_tPitcher& pitcher = pteam->pitcher;
    const Game_tUserOptions* poptions = pteam->poptions;
    const bool bDerby = _IsDerby();
    // A type he does not throw, or one outside the table, is thrown as a fastball.
    if (pitcher.boolPitchOut || bDerby || pitcher.iPitchType < 0 ||
        pitcher.iPitchType >= PITCHER_PITCHTYPES ||
        !pitcher.aability[pitcher.iPitchType].boolEnable)
    {
        pitcher.iPitchType = PITCHER_PITCHTYPE_FASTBALL;
    }
    // A hold of 0.2 seconds or less gives no effort, 0.45 gives half and 0.7 or more gives full
    // effort.
    const float fEffort = _Clamp(2.0f * (pitcher.fEffortTime - 0.2f), 0.0f, 1.0f);
    const float e = Pitcher_GetEffectiveness(&pitcher);
    const _tPitchSpec& spec = _apitchspec[pitcher.iPitchType];
    const Pitcher_tPitchAbility& ability = pitcher.aability[pitcher.iPitchType];
    float fSpeed;
    const float r = Game_FloatRand();
    if (bDerby)
    {
        // From 85 to 90 miles per hour for draws between 0 and 1, whatever his ratings.
        fSpeed = 124.667f + 7.33333f * r;
    }
    else
    {
        // The constants are 2 and 4 miles per hour. A 90 mph pitch at full effectiveness, half
        // effort and a draw of 0.5 comes to 132 - 2.93 + 2.93 - 2.93, about 129.07 feet per second
        // or 88 mph.
        fSpeed = _kMphToFps * ability.fSpeedMPH *
                     (spec.fFatigueSpeedDerating + e * (1.0f - spec.fFatigueSpeedDerating)) -
                 2.93333f + 5.86667f * fEffort * e - 5.86667f * r;
    }
    // The half foot per second is added after the clamp, so the fastball's ceiling of 154 becomes
    // 154.5.
    fSpeed = _Clamp(fSpeed, _kMphToFps * spec.fMinSpeedMPH, _kMphToFps * spec.fMaxSpeedMPH) + 0.5f;

    Ball_tBall& ball = Ball_ballGame;
    // The game ball is one shared object, so without this the pushes of an earlier knuckleball
    // would act on the next pitch.
    ball.vectorKnuckleballForce1 = {0.0f, 0.0f, 0.0f};
    ball.vectorKnuckleballForce2 = {0.0f, 0.0f, 0.0f};
    // Movement picks a point between the row's limits and tiredness reduces it: a movement of 0.5
    // gives 0.75 when he is fully effective and 0.375 at zero effectiveness.
    const float fMagnus =
        (spec.fMinMagnus + ability.fMovement * (spec.fMaxMagnus - spec.fMinMagnus)) *
        (spec.fFatigueMagnusDerating + e * (1.0f - spec.fFatigueMagnusDerating));
    if (pitcher.iPitchType == PITCHER_PITCHTYPE_KNUCKLEBALL)
    {
        const float fStrength = 20.0f + 20.0f * ability.fMovement;
        // The strength is split between two directions at a right angle. A movement of 0.5 gives
        // 30, and f = 0.6 splits that into 18 and 12. The second index wraps around, so row 7 is
        // paired with row 1.
        const int k = Game_IntRand() % PITCHER_KNUCKLEBALL_SPECS;
        const float f = 0.3f + 0.7f * Game_FloatRand();
        const Vector3_tVector& d1 = _aknuckleballspec[k].vectorForceDirection;
        const Vector3_tVector& d2 =
            _aknuckleballspec[(k + 2) % PITCHER_KNUCKLEBALL_SPECS].vectorForceDirection;
        const float s1 = fStrength * f, s2 = fStrength * (1.0f - f);
        ball.vectorKnuckleballForce1 = {d1.fX * s1, d1.fY * s1, d1.fZ * s1};
        ball.vectorKnuckleballForce2 = {d2.fX * s2, d2.fY * s2, d2.fZ * s2};
    }
    Vector3_tVector aim;
    Pitcher_ComputePitchLocation(&pitcher, &aim);
    // Serves both for a side without options and for setting 1. A fastball then flies at 0.7 *
    // 1.03 = 0.721.
    float fSpeedOption = 1.03f;
    switch (poptions != nullptr ? poptions->ePitchSpeed : 1)
    {
    case 0: fSpeedOption = 0.9f; break;
    case 2: fSpeedOption = 1.18f; break;
    case 3: fSpeedOption = 1.35f; break;
    default: break;
    }
    const bool bLeftHanded =
        pplayer != nullptr && pplayer->pfielder != nullptr && pplayer->pfielder->boolLeftHanded;
    // A copy, because Ball_Pitch is also given the ball itself to write to and the starting point
    // must not change under it.
    const Vector3_tVector release = ball.vectorPosition;
    // Set before the launch, so the aiming trials fly at the pitch's own pace.
    ball.fTimeMultiplier = spec.fTimeMultiplier * fSpeedOption;
    pitcher.iFramesToPlate = Ball_Pitch(
        &ball, fSpeed, spec.fSpin, spec.fSpinAcceleration, spec.fSpinJerk, fMagnus,
        bLeftHanded ? &spec.vectorMagnusNormalL : &spec.vectorMagnusNormalR, &release, &aim);
    ++pitcher.iPitchesToBatter;
    if (bDerby)
    {
        ++Game_game.iHRDOuts;
    }
    pitcher.vectorCursorAtRelease = pitcher.vectorCursor;
    // This is where the pitch really goes, error included, while the target location set at the
    // end comes from where he meant to throw it.
    Pitcher_ConvertToLeftRightUpDown(&aim, &pitcher.vectorStrikeZoneLocation.fX,
                                     &pitcher.vectorStrikeZoneLocation.fY);
    if (pplayer != nullptr)
    {
        // The ball has left his hand, so both his link to it and the character's flag are dropped.
        pplayer->pball = nullptr;
        if (pplayer->pcharacter != nullptr)
        {
            pplayer->pcharacter->boolBallInHand = 0;
        }
    }
    pitcher.fWarmth = _Warmth(pteam, pplayer != nullptr ? pplayer->pstats : nullptr);
    Pitcher_UpdateHealth(&pitcher, pplayer != nullptr ? pplayer->pstats : nullptr, fEffort,
                         poptions != nullptr && poptions->boolPitcherFatigue);
    Game_game.iPitchTargetLocation =
        static_cast<uint8_t>(Pitcher_ConvertToPitchLocation(&pitcher.vectorTarget));
}
