// Bat-ball contact. The bat is the swing target with a circle of contact around it and a yaw
// that sweeps with the frames of the swing: timing gives the direction, the vertical miss the
// launch angle and speed, the miss across, the pitch's location, the batter and the swing type
// scale the speed.

#include "src/game/CollBat.h"

#include <cmath>
#include <cstring>

#include "src/anim/Char.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBatTables.h"
#include "src/game/CollHitLocation.h"
#include "src/game/Game.h"
#include "src/game/GameEvent.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"

namespace
{
// Angles in this file are in radians and measured from the x axis: 0 runs along one foul line, 45
// degrees up the middle, 90 along the other line.
constexpr float _kDegree = 0.017453292f;
constexpr float _kPlane = 0.237265274f;  // the crossing plane, feet in front of the target
constexpr float _kEarly = 2.09439516f;   // 120 degrees
constexpr float _kLate = -0.52359879f;   // -30 degrees
constexpr float _kHalfPi = 1.57079633f;
// Six halvings narrow the crossing to 1/64 of the frame's travel.
constexpr int _kHalvings = 6;
constexpr int _kBuntFrame = 8;

// A point relative to the swing target in the pitch line frame (feet).
struct _tRelative
{
    float fAcross, fAlong, fUp;
};

// Turns the x, y offset by 45 degrees, so that fAlong runs from the plate out through the middle
// of the field and fAcross grows toward +x. An offset of (1, 1) gives 0 across and 1.414 along. A
// pitch comes in with fAlong falling.
_tRelative _Relative(const Vector3_tVector& p, const Vector3_tVector& target)
{
    const float dx = p.fX - target.fX;
    const float dy = p.fY - target.fY;
    return {0.7071f * (dx - dy), 0.7071f * (dx + dy), p.fZ - target.fZ};
}

float _Clamp(float f, float lo, float hi)
{
    return f < lo ? lo : (f > hi ? hi : f);
}

// Answers 1 when there is no offense or it has no options, so callers need no null test.
int _Difficulty()
{
    const Game_tUserOptions* poptions =
        Team_pteamOffense != nullptr ? Team_pteamOffense->poptions : nullptr;
    return poptions != nullptr ? poptions->eDifficulty : 1;
}

const _tSwingPath& _SwingPath(const Batter_tBatter* pbatter)
{
    const bool bPower = pbatter->eSwingType == BATTER_SWINGTYPE_POWER;
    switch (_Difficulty())
    {
    case 0: return bPower ? _swingpathPower9 : _swingpathContact11;
    case 3: return bPower ? _swingpathPower5 : _swingpathContact7;
    // Difficulties 1 and 2, and any value outside 0 to 3, share these middle paths.
    default: return bPower ? _swingpathPower7 : _swingpathContact9;
    }
}

float _Yaw(const _tSwingPath& path, int iFrame)
{
    // The clamp lets _Check ask for frame k - 1 at k = 0: both yaws are then frame 0's and the bat
    // stands still for that step. Frames past 15 hold the last yaw.
    iFrame = iFrame < 0 ? 0 : (iFrame >= COLLBAT_SWING_FRAMES ? COLLBAT_SWING_FRAMES - 1 : iFrame);
    return path.aposition[static_cast<size_t>(iFrame)].angleHitBallYaw;
}

bool _Bunting(const Player_tPlayer* pplayer)
{
    return pplayer->pcharacter->iState == CHAR_STATE_BUNT;
}

// The ball's present distance from the zone's centre, in zone units.
float _PitchLocationLength()
{
    float a, h;
    // Reads the ball's position at the end of the frame, not the contact point that _Check
    // refines, so both uses of this length in one contact agree.
    Pitcher_ConvertToLeftRightUpDown(&Ball_ballGame.vectorPosition, &a, &h);
    return std::sqrt(a * a + h * h);
}

// Looks up launch angle and speed multiplier by the vertical miss, blending linearly between
// entries 0.1 apart. A miss of 0.25 gives f = 12.5, halfway between entries 12 and 13; a
// dead-centre hit reads entry 10. A miss that is not finite also reads entry 10.
void _GetProfileData(const _tProfile& profile, float ey, float* pangle, float* pspeed)
{
    float f = 10.0f + ey / 0.1f;
    f = std::isfinite(f) ? _Clamp(f, -1.0f, 21.0f) : 10.0f;
    int i = static_cast<int>(std::floor(f));
    float t = f - static_cast<float>(i);
    if (t >= 1.0f)
    {
        t = 0.999999f;
    }
    i = i < 0 ? 0 : (i > COLLBAT_PROFILE_ENTRIES - 1 ? COLLBAT_PROFILE_ENTRIES - 1 : i);
    const _tProfileEntry& a = profile.aentry[static_cast<size_t>(i)];
    // The last entry has no neighbour to blend with. A miss of 1 gives i = 20 and must leave here,
    // or the read of i + 1 would run off the table.
    if (i == COLLBAT_PROFILE_ENTRIES - 1)
    {
        *pangle = a.angleHitBallPitch;
        *pspeed = a.fHitBallSpeedMultiplier;
        return;
    }
    const _tProfileEntry& b = profile.aentry[static_cast<size_t>(i + 1)];
    *pangle = a.angleHitBallPitch + t * (b.angleHitBallPitch - a.angleHitBallPitch);
    *pspeed =
        a.fHitBallSpeedMultiplier + t * (b.fHitBallSpeedMultiplier - a.fHitBallSpeedMultiplier);
}

// Rewards hitting the ball where it was pitched. The yaw becomes a side from 1 (15 degrees or
// less) to -1 (75 or more) and is compared with the pitch's side: lr = 1 hit at 15 degrees gives
// 1.05, hit at 45 gives 1.0, hit at 75 gives 0.95.
float _ComputeGoingWithPitchFactor(float lr, float yaw)
{
    const float l = _Clamp(lr, -1.0f, 1.0f);
    const float g = _Clamp((45.0f - yaw / _kDegree) / 30.0f, -1.0f, 1.0f);
    return 1.0f + 0.05f * (1.0f - std::fabs(l - g));
}

// Multiplies the default speed by the profile's multiplier and by factors for power timing, pull,
// location, the miss across and going with the pitch. The miss across costs nothing up to 1/6 of
// the radius and a quarter of the speed at its edge.
float _DetermineHitBallSpeed(const Batter_tBatter* pbatter, float fDefaultSpeed, float yaw,
                             float lr, float ex, float fUnitSpeed)
{
    const float fContact = _Clamp(1.05f - 0.3f * std::fabs(ex), 0.75f, 1.0f);
    const Game_tUserOptions* poptions =
        Team_pteamOffense != nullptr ? Team_pteamOffense->poptions : nullptr;
    const float fPower = poptions != nullptr && poptions->eBattingControl == GAME_POWERPRO_HITTING
                             ? CollBat_GetPowerSwingResult()
                             : 1.0f;
    // Full speed for a pitch within 1 zone unit of the centre, half speed from 2 units outward.
    const float fLocation = _Clamp(1.0f - 0.5f * (_PitchLocationLength() - 1.0f), 0.5f, 1.0f);
    const float fGoing = _ComputeGoingWithPitchFactor(lr, yaw);
    const float fDegrees = yaw / _kDegree;
    // Pull starts at 45 degrees and is full 22.5 degrees further on: toward 67.5 for a
    // right-handed batter, toward 22.5 for a left-handed one. It moves its factor from 0.95 to
    // 1.10.
    const float fPull = pbatter->boolLeftHanded ? _Clamp((45.0f - fDegrees) / 22.5f, 0.0f, 1.0f)
                                                : _Clamp((fDegrees - 45.0f) / 22.5f, 0.0f, 1.0f);
    float v = fPower * (0.95f + 0.15f * fPull) * fUnitSpeed * fLocation * fContact * fGoing;
    // The bonuses together may add no more than a tenth to the profile's multiplier. Full pull
    // with the best going factor is 1.10 x 1.05 = 1.155, which is cut to 1.1.
    if (v > 1.1f * fUnitSpeed)
    {
        v = 1.1f * fUnitSpeed;
    }
    return fDefaultSpeed * v;
}

// Builds the unit direction from yaw and launch angle, and a vertical spin axis whose sign flips
// at the middle of the field, so balls to the two sides curve opposite ways.
void _DetermineHitBallDirectionAndSpin(float yaw, float pitch, float speed,
                                       Vector3_tVector* pdirection, Vector3_tVector* paxis,
                                       float* pspin)
{
    *pdirection = {std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw),
                   std::sin(pitch)};
    const float f45 = 45.0f * _kDegree;
    *paxis = {0.0f, 0.0f, yaw <= f45 ? -1.0f : 1.0f};
    float f = std::fabs(yaw - f45) / f45;
    // Sidespin peaks at the foul lines and folds back beyond them. At speed 100, a yaw of 90
    // degrees gives a spin of 30, while 120 degrees gives f = 1.667, folded to 0.333, and a spin
    // of 10.
    if (f > 1.0f)
    {
        f = 2.0f - f;
    }
    *pspin = 0.3f * speed * f;
}

// Grades a miss in units of the effective radius. The signs tell where the ball was relative to
// the swing, so a ball below the target (negative ey) means the swing was too high; ey = -1.6 sets
// both the plain and the "way" flag. The across axis is mirrored for left-handed batters.
void _SetSwingCritiqueRadiusMiss(Batter_tBatter* pbatter, float ex, float ey)
{
    Batter_tSwingCritique& c = pbatter->swingcritique;
    const float s = pbatter->boolLeftHanded ? -1.0f : 1.0f;
    c.boolTooInside = c.boolTooOutside = c.boolTooLow = c.boolTooHigh = 0;
    c.boolShowSwingTarget = 1;
    if (ey < -1.5f)
        c.boolWayTooHigh = 1;
    if (ey > 1.5f)
        c.boolWayTooLow = 1;
    if (s * ex <= -1.0f)
        c.boolTooOutside = 1;
    if (s * ex >= 1.0f)
        c.boolTooInside = 1;
    if (ey <= -1.0f)
        c.boolTooHigh = 1;
    if (ey >= 1.0f)
        c.boolTooLow = 1;
}

// Decides whether the ball lies inside the bat's reach and, if so, computes the hit and starts the
// play. Expects a yaw already limited and mirrored by _Check. The order matters: the speed uses
// the timing yaw, the bunt and location changes to yaw come after it, and direction and spin use
// the final yaw.
void _CheckBatRadiusCollision(Player_tPlayer* pplayer, float fDefaultSpeed,
                              const Vector3_tVector& contact, const _tRelative& rel, float yaw)
{
    Batter_tBatter* pbatter = pplayer->pbatter;
    const bool bBunting = _Bunting(pplayer);
    // 1.-4. The miss in units of the effective radius.
    float lr, ud;
    Pitcher_ConvertToLeftRightUpDown(&contact, &lr, &ud);
    const float ex = rel.fAcross;
    // Dividing the height makes the reach taller than wide: with R = 0.5 a swing meets balls up to
    // 0.8 ft above or below the target but only 0.5 ft across.
    const float ez = rel.fUp / (bBunting ? 1.25f : 1.6f);
    static constexpr float afShrink[4] = {0.3f, 0.4f, 0.5f, 0.6f};
    const int iDifficulty = _Difficulty();
    const float k = iDifficulty >= 0 && iDifficulty <= 3 ? afShrink[iDifficulty] : 0.4f;
    // The reach shrinks for pitches more than 0.8 units from the zone's centre, faster at higher
    // difficulty. With k = 0.4 and a length of 1.8 it is 0.6 of the batter's radius; it stops
    // shrinking at a quarter.
    const float R =
        pbatter->fCollisionRadius * _Clamp(1.0f - k * (_PitchLocationLength() - 0.8f), 0.25f, 1.0f);
    // Negated so that a radius that is not a number leaves here too, and the divisions below have
    // a positive divisor.
    if (!(R > 0.0f))
    {
        return;  // a bat with no sweet area hits nothing
    }
    float e[2] = {ex / R, ez / R};
    // Each axis is tested by itself, so (0.9, 0.9) is still a hit. A value that is not a number
    // counts as a miss but gets no critique.
    if (!(std::fabs(e[0]) <= 1.0f && std::fabs(e[1]) <= 1.0f))
    {
        if (std::isfinite(e[0]) && std::isfinite(e[1]))
        {
            _SetSwingCritiqueRadiusMiss(pbatter, e[0], e[1]);
        }
        return;
    }
    // 5. Nothing meets a pitch-out or a pitch thrown at him.
    if (Team_pteamDefense != nullptr &&
        (Team_pteamDefense->pitcher.boolPitchOut || Team_pteamDefense->pitcher.boolPlunkBatter))
    {
        return;
    }
    // 6.
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) && iDifficulty == 0)
    {
        // Any contact at this setting counts as dead centre; the swing must still have passed the
        // reach test above.
        e[0] = e[1] = 0.0f;
    }
    // 7.-8.
    float fLaunch, fUnitSpeed;
    _GetProfileData(pbatter->eSwingType == BATTER_SWINGTYPE_POWER ? _profilePower : _profileContact,
                    e[1], &fLaunch, &fUnitSpeed);
    const float fSpeed = _DetermineHitBallSpeed(pbatter, fDefaultSpeed, yaw, lr, e[0], fUnitSpeed);
    // 9. A bunt goes by the miss across, pulled toward the nearer line.
    if (bBunting)
    {
        // The swing's yaw is dropped: a miss across of -1 to 1 spreads the bunt over -30 to 120
        // degrees.
        float fDegrees = 45.0f + 75.0f * e[0];
        if (fDegrees > -10.0f && fDegrees < 100.0f)
        {
            // Moves the angle a quarter of the way toward 10 or 80 degrees. A miss of 0.2 gives
            // 60, then 80 - 0.75 x 20 = 65; a miss of -0.2 gives 30, then 25. Angles already well
            // foul stay as they are.
            fDegrees = fDegrees < 45.0f ? 10.0f + 0.75f * (fDegrees - 10.0f)
                                        : 80.0f + 0.75f * (fDegrees - 80.0f);
        }
        yaw = fDegrees * _kDegree;
    }
    // 10.
    yaw = _Clamp(yaw - 0.17453292f * lr, _kLate, _kEarly);
    // 11. Only contacts that can stay fair count toward the side's swing history.
    if (yaw >= -0.0872664601f && yaw <= 1.65806282f)
    {
        Team_UpdateSwingHistory(Team_pteamOffense, e[1]);
    }
    // 12.-13.
    Vector3_tVector direction, axis;
    float fSpin;
    _DetermineHitBallDirectionAndSpin(yaw, fLaunch, fSpeed, &direction, &axis, &fSpin);
    Ball_Hit(&Ball_ballGame, &contact, fSpeed, yaw, fLaunch, &direction, fSpin, &axis);
    // 14.-17.
    pbatter->boolMadeContact = 1;
    if (pplayer->pbaserunner != nullptr)
    {
        // Set before the forces are worked out below, so that step already finds the batter bound
        // for first.
        pplayer->pbaserunner->eForcedBase = BASE_FIRST;
    }
    BaseRunner_SetPotentialForwardForces();
    Game_game.iLastHitLocation = Coll_GetHitLocation();
    Coll_DetermineHitType(fLaunch, fSpeed);
    GameEvent_PublishDelayedEvent(2, EVENT_TYPE_hit, Game_game.iLastHitType,
                                  Game_game.iLastHitLocation);
    Batter_AddToPitchHistory(1);
    Ball_ballGame.pplayer = pplayer;
    Game_RequestStateChange(GAME_STATE_HITINAIR);
    Game_game.fCheerLevel = 1.0f;
    Batter_NextBatter();
    // pbatter was fetched before Batter_NextBatter, so the frame is stamped on the batter who made
    // this contact.
    pbatter->iCollisionFrame = Game_game.iGameFrame;
}

// Finds where the ball and the bat's yaw are when the pitch reaches the target, records both for
// the critique and passes a well-timed swing on to the reach test.
void _Check(Player_tPlayer* pplayer, float fDefaultSpeed)
{
    Batter_tBatter* pbatter = pplayer->pbatter;
    // 1.
    const int k = _Bunting(pplayer) ? _kBuntFrame : pplayer->pcharacter->iStateFrame;
    const _tSwingPath& path = _SwingPath(pbatter);
    float fYawNow = _Yaw(path, k);
    float fYawPrev = _Yaw(path, k - 1);
    const Vector3_tVector& target = pbatter->vectorSwingTarget;
    // 2. The ball crosses the plane in front of the target during this frame.
    Vector3_tVector now = Ball_ballGame.vectorPosition;
    Vector3_tVector prev = Ball_ballGame.vectorLastPosition;
    // The ball must start the frame on or beyond the plane and end it on or behind it, so a pitch
    // is tested in the frame that crosses and not while it approaches or after it has gone by.
    if (!(_Relative(now, target).fAlong <= _kPlane && _Relative(prev, target).fAlong >= _kPlane))
    {
        return;
    }
    // 3. Toward the plane through the target itself.
    for (int i = 0; i < _kHalvings; ++i)
    {
        const Vector3_tVector mid = {(now.fX + prev.fX) / 2.0f, (now.fY + prev.fY) / 2.0f,
                                     (now.fZ + prev.fZ) / 2.0f};
        const float fYawMid = (fYawNow + fYawPrev) / 2.0f;
        // Ball and yaw are halved together so they stay at the same instant. From 1.5 ft in front
        // to 0.5 ft behind, "now" ends 0.03 ft behind the target. If the ball ends the frame short
        // of the target, "now" is left at the end of the frame.
        if (_Relative(mid, target).fAlong < 0.0f)
        {
            now = mid;
            fYawNow = fYawMid;
        }
        else
        {
            prev = mid;
            fYawPrev = fYawMid;
        }
    }
    const _tRelative rel = _Relative(now, target);
    float yaw = fYawNow;
    // 4.-6.
    Batter_tSwingCritique& c = pbatter->swingcritique;
    // Timing is judged on the yaw as the table gives it, before the left-handed mirror, so early
    // and late mean the same for both hands.
    if (yaw >= _kEarly)
    {
        c.boolTooEarly = 1;
        yaw = _kEarly;
    }
    else if (yaw <= _kLate)
    {
        c.boolTooLate = 1;
        yaw = _kLate;
    }
    if (pbatter->boolLeftHanded)
    {
        // Mirrors about the middle of the field: 70 degrees becomes 20.
        yaw = _kHalfPi - yaw;
    }
    // Filled in before the reach test so that misses carry the target, radius and ball position as
    // well.
    c.vectorSwingTarget = pbatter->vectorSwingTarget;
    c.fCollisionRadius = pbatter->fCollisionRadius;
    c.vectorBallPosition = now;
    // 7.
    if (!c.boolTooEarly && !c.boolTooLate)
    {
        _CheckBatRadiusCollision(pplayer, fDefaultSpeed, now, rel, yaw);
    }
}
}  // namespace

void CollBat_Check()
{
    if (Game_game.iState != GAME_STATE_PITCH)
    {
        return;
    }
    Player_tPlayer* pplayer = Player_applayer[PLAYER_ROLE_BATTER];
    if (pplayer == nullptr || pplayer->pbatter == nullptr || pplayer->pcharacter == nullptr)
    {
        return;
    }
    const Char_tCharacter* pc = pplayer->pcharacter;
    if (pc->iState == CHAR_STATE_SWING)
    {
        if (pc->eMotion != Mot_motion_B_SwingAtBall)
        {
            _Check(pplayer, Batter_GetDefaultBallSpeed());
        }
    }
    else if (pc->iState == CHAR_STATE_BUNT)
    {
        if (pc->eMotion == Mot_motion_B_BuntTry)
        {
            // The coin is tossed on each frame of this motion, whether or not the ball crosses, so
            // it uses up a random number each time.
            _Check(pplayer, Game_FloatRand() <= 0.5f ? 20.0f : 30.0f);
        }
        else if (pc->eMotion == Mot_motion_B_BuntForHitHigh ||
                 pc->eMotion == Mot_motion_B_BuntForHitMedium ||
                 pc->eMotion == Mot_motion_B_BuntForHitLow)
        {
            const bool bComputerFields = Team_pteamDefense != nullptr &&
                                         Team_pteamDefense->poptions != nullptr &&
                                         Team_pteamDefense->poptions->eUserType == 1;
            // A missing defense or missing options count as a human side and give the faster bunt.
            _Check(pplayer, bComputerFields ? 35.0f : 45.0f);
        }
    }
}

float CollBat_GetPowerSwingResult()
{
    const Player_tPlayer* pplayer = Player_applayer[PLAYER_ROLE_BATTER];
    if (pplayer == nullptr || pplayer->pbatter == nullptr)
    {
        return 0.0f;
    }
    const Batter_tBatter* pbatter = pplayer->pbatter;
    float d =
        std::fabs(static_cast<float>(pbatter->iSwingFrame - pbatter->iStepIntoPitchFrame - 30)) /
        15.0f;
    d = d > 1.0f ? 1.0f : d;
    // The penalty is linear and the same for early and late: a swing 40 frames after the stride is
    // 10 off, d = 0.667, and gives 0.867.
    return 1.1f - 0.35f * d;
}

// Rounds angle and speed to the nearest grid cell and looks up its code. 20 degrees becomes 62.5,
// then 62 / 5 = 12 and row 14; 96 ft/s becomes 101 and column 10. Values off the grid take the
// nearest edge cell.
CollBat_eHitType CollBat_GetHitType(float fAngle, float fSpeed)
{
    // Clamped in float before each conversion; a value that is not a number grades nothing.
    const float fDegrees = fAngle / _kDegree + 40.0f + 2.5f;
    if (!std::isfinite(fDegrees) || !std::isfinite(fSpeed))
    {
        return COLLBAT_HITTYPE_NULL;
    }
    const int i = static_cast<int>(_Clamp(fDegrees, -1000.0f, 1000.0f));
    int iRow = 26 - i / 5;
    iRow = iRow < 0 ? 0 : (iRow > COLLBAT_GRID_ROWS - 1 ? COLLBAT_GRID_ROWS - 1 : iRow);
    int iColumn = static_cast<int>(_Clamp(fSpeed + 5.0f, -1000.0f, 1000.0f)) / 10;
    iColumn =
        iColumn < 0 ? 0 : (iColumn > COLLBAT_GRID_COLUMNS - 1 ? COLLBAT_GRID_COLUMNS - 1 : iColumn);
    const char* pszCode = _ahittype[static_cast<size_t>(iRow)][static_cast<size_t>(iColumn)].str;
    for (const _tHitTypeCode& code : _ahittypecode)
    {
        if (code.eHitType == COLLBAT_HITTYPE_NULL)
        {
            break;  // the end mark
        }
        if (std::strcmp(code.str, pszCode) == 0)
        {
            return code.eHitType;
        }
    }
    // A cell whose code is not in the list ends up here and has no grade.
    return COLLBAT_HITTYPE_NULL;
}
