// The one estimate of how many frames a player needs between two points, the derived urgency
// and catch-time answers, and the urgency planes of the pitcher and the infielders.

#include <cmath>
#include <initializer_list>

#include "src/ai/AI.h"
#include "src/anim/AnimCtrl.h"
#include "src/anim/Char.h"
#include "src/anim/CharAnim.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/util/EventTypes.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// Turns a distance and a player's current animation into a whole number of frames, and answers the
// urgency and catch questions from that one number. AI_Query_Move takes a speed in feet per frame
// from _Rate, lets _AddRunnerDelays or _AddFielderDelays add the seconds the body still needs
// first, then sums both parts as frames. The catch and urgency queries call it with fixed buffers.
// The urgency planes stand apart: AI_SetUrgencyPlanes stores them in the arrays below, and
// AI_QueryUrgencyPlaneCross answers 0 until it has run.
constexpr int _kNeverFrames = 9999;
constexpr int _kSpecialFrameSafe =
    EVENT_TYPE_SpecialFrames_SAFE - EVENT_TYPE_SpecialFrames_BASESLIDE;

// Feet per frame before scaling.
constexpr float _kRunnerRate = 0.4468f;
// With a multiplier of 1, 90 feet take 202 whole frames at this rate, 301 at the medium rate and
// 648 at the low one.
constexpr float _kFielderRateHigh = 0.4435f;
constexpr float _kFielderRateMedium = 0.2988f;
constexpr float _kFielderRateLow = 0.1388f;

// Roles 0..5; the catcher's (1) is never set.
Vector3_tVector _vectorUrgencyPlanes[6] = {};
Vector3_tVector _vectorUrgencyOrigin[6] = {};
// Tells a stored plane from the zeroed entries, which would otherwise pass for a plane at the
// origin.
bool _aboolUrgencyPlaneSet[6] = {};

// Whole frames of a time in seconds, saturating: a non-finite or huge value gives 9999.
int _Frames(float fFrames)
{
    // The test is negated so that NaN, which fails every comparison, also ends here and never
    // reaches the cast to int.
    if (!(fFrames < static_cast<float>(_kNeverFrames)))
    {
        return _kNeverFrames;
    }
    return fFrames > 0.0f ? static_cast<int>(fFrames) : 0;
}

// Seconds left of the animation playing on the character.
float _RemainingAnimTime(Char_tCharacter* pc)
{
    // Keys left divided by keys per second. A control that stands still would never reach its end,
    // so it counts as no wait at all.
    const _ANIMCTRL* pctrl = AnimSeq_pGetActiveCtrl(&pc->body.anim.animseq);
    if (!(pctrl->fKeyDeltaPerSecond > 0.0f))
    {
        return 0.0f;
    }
    const float t = (pctrl->fEndKey - pctrl->curkey) / pctrl->fKeyDeltaPerSecond;
    return t > 0.0f ? t : 0.0f;
}

bool _IsRunnerRole(int iRole)
{
    return iRole >= PLAYER_ROLE_BATTER && iRole <= PLAYER_ROLE_RUNNERONTHIRD;
}

// Gives feet per frame before the caller's scale. A runner has a single rate, set by his fatigued
// speed, and eUrgency is ignored for him. For a fielder any urgency other than MEDIUM or LOW gets
// the high rate.
float _Rate(Player_tPlayer* pplayer, int eUrgency)
{
    if (_IsRunnerRole(pplayer->iRole) && pplayer->pbaserunner != nullptr)
    {
        return _kRunnerRate * Baserunner_QueryFatiguedRunnerSpeed(pplayer);
    }
    const float fMultiplier =
        pplayer->pfielder != nullptr ? pplayer->pfielder->fRunSpeedMultiplier : 1.0f;
    switch (eUrgency)
    {
    case PLAYER_URGENCY_MEDIUM: return _kFielderRateMedium * fMultiplier;
    case PLAYER_URGENCY_LOW: return _kFielderRateLow * fMultiplier;
    default: return _kFielderRateHigh * fMultiplier;
    }
}

// A runner's delays; answers 1 with *piResult set when a dive back replaces the whole result.
bool _AddRunnerDelays(Player_tPlayer* pplayer, int iBase, float fScale, float* pfDelay,
                      int* piResult)
{
    const BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
    Char_tCharacter* pc = pplayer->pcharacter;
    const float fSpeed = prunner->fSpeed;
    const Motion_eMotion eMotion = pc->eMotion;
    float& D = *pfDelay;
    // His animations play at his speed.
    auto length = [&](Motion_eAnim eAnim)
    {
        // Delays are kept in seconds: a 1.2 second animation at speed 0.8 adds 1.5. A speed of 0
        // adds so many seconds that the frame count saturates instead of dividing by zero.
        return fSpeed > 0.0f ? SpecialFrames_f32MotionQueryGetLengthSeconds(eAnim) / fSpeed
                             : static_cast<float>(_kNeverFrames);
    };
    auto whole = [&](float fSeconds)
    {
        *piResult = fSpeed > 0.0f && fScale > 0.0f
                        ? _Frames(60.0f * (D + fSeconds / fSpeed) / fScale)
                        : _kNeverFrames;
        return true;
    };
    switch (prunner->eState)
    {
    case BASERUNNER_STATE_RUN:
        if (eMotion == Mot_motion_BR_RunAccel || eMotion == Mot_motion_BR_LeadoffRun ||
            eMotion == Mot_motion_BR_HoldGoBack || eMotion == Mot_motion_BR_HoldContinue)
        {
            D += _RemainingAnimTime(pc);
        }
        if (eMotion == Mot_motion_BR_LeadoffMoves || eMotion == Mot_motion_BR_LeadOffLoop)
        {
            // From a leadoff, going for any base but the one he left costs a flat second, 60
            // frames at scale 1. Going back is a dive, and the animation itself covers the ground,
            // so its time replaces distance and speed altogether.
            if (iBase != prunner->ePreviousBase)
            {
                D += 1.0f;
            }
            else
            {
                // The station is an offset into consecutive dive animations, so it is held to the
                // last one.
                const int iStation = prunner->eLeadoffStation < _LEADOFF_STATIONS
                                         ? prunner->eLeadoffStation
                                         : _LEADOFF_STATIONS - 1;
                const Motion_eAnim eDive =
                    static_cast<Motion_eAnim>(Mot_anim_rlleaddiveback_2 + iStation);
                // Without a SAFE mark the dive back counts whole.
                const float t =
                    SpecialFrames_f32MotionQueryGetTimeToSpecialFrame(eDive, _kSpecialFrameSafe);
                return whole(t >= 0.0f ? t : SpecialFrames_f32MotionQueryGetLengthSeconds(eDive));
            }
        }
        else if (eMotion == Mot_motion_BR_Leadoff_Dive_Back)
        {
            // The dive is already under way, so just the time up to its SAFE mark is left; once
            // the mark is past the answer is 0.
            const float t = Char_fSpecialFramesGetTimeToNextChange(pc, _kSpecialFrameSafe);
            return whole(t > 0.0f ? t : 0.0f);
        }
        else if (prunner->eOnBase == BASE_NULL && iBase != prunner->eHeadingBase &&
                 !(iBase == prunner->eHeadingBase + 1 &&
                   prunner->eHeadingBase != prunner->ePreviousBase))
        {
            // He must turn round first. Running from first to second, a question about first adds
            // the turn, while second and third (straight on) do not. Once he is heading back to
            // first, heading and previous base are equal, so second counts as a turn too.
            D += length(Mot_anim_rnturn180torun);
        }
        break;
    case BASERUNNER_STATE_HOLD:
        if (eMotion == Mot_motion_BR_Hold)
        {
            D += _RemainingAnimTime(pc);
        }
        D += length(iBase == prunner->eHeadingBase ? Mot_anim_rnholdrunl : Mot_anim_rnholdrunr);
        break;
    case BASERUNNER_STATE_SLIDE_PULLUP:
        if (iBase != prunner->eHeadingBase)
        {
            D += _RemainingAnimTime(pc);
        }
        break;
    case BASERUNNER_STATE_TURN:
        D += _RemainingAnimTime(pc);
        // The turn in progress has to finish in either case; a base other than the one he is
        // turning to needs a second turn after it.
        if (iBase != prunner->eTurnTargetBase)
        {
            D += length(Mot_anim_rnturn180torun);
        }
        break;
    case BASERUNNER_STATE_STAND_BASE:
        if (prunner->eOnBase < iBase)
        {
            D += length(Mot_anim_rlturnr90run);
        }
        break;
    default: break;
    }
    return false;
}

bool _IsHumanSide(const Player_tPlayer* pplayer)
{
    return pplayer->pteam != nullptr && Team_IsComputer(pplayer->pteam) == 0;
}

void _AddFielderDelays(Player_tPlayer* pplayer, float* pfDelay, bool* pbEarlyOut)
{
    Char_tCharacter* pc = pplayer->pcharacter;
    const Motion_eMotion eMotion = pc->eMotion;
    // A fielder already in stride has nothing to finish and no reaction to pay for, so his delay
    // stays 0.
    if (eMotion == Mot_motion_F_Run || eMotion == Mot_motion_F_Jog ||
        eMotion == Mot_motion_G_WalkCycle)
    {
        return;
    }
    // These motions must play out before he can go. The delay is assigned, not added, so a fielder
    // who also passes the throw state test below is charged once. Clearing *pbEarlyOut keeps him
    // from being reported as arrived while he is still busy, even if he stands on the target.
    switch (eMotion)
    {
    case Mot_motion_P_Comebacker:
    case Mot_motion_F_CrouchToWOBall:
    case Mot_motion_F_CrouchCatch:
    case Mot_motion_P_StretchDelivery:
    case Mot_motion_P_WindupDelivery:
    case Mot_motion_F_RunWBallCollide:
    case Mot_motion_F_GrounderToWOBall:
    case Mot_motion_F_OGRToWOBall:
    case Mot_motion_F_StandReachMiss:
        *pfDelay = _RemainingAnimTime(pc);
        *pbEarlyOut = false;
        break;
    default: break;
    }
    if (pc->iState == CHAR_STATE_THROW)
    {
        *pfDelay = _RemainingAnimTime(pc);
        *pbEarlyOut = false;
    }
    const Fielder_tFielder* pfielder = pplayer->pfielder;
    // While accelerating he already gains ground, so half of the remaining animation counts, and
    // the reaction time below is skipped.
    if (pfielder->cState.eState == FIELDER_STATE_MOVEACCEL)
    {
        *pfDelay += 0.5f * _RemainingAnimTime(pc);
        return;
    }
    // A person steering the fielder reacts himself.
    const int iSelected = Fielder_fielders.iSelectedFielderRole;
    const bool bHuman = _IsHumanSide(pplayer);
    if (bHuman && (iSelected == pplayer->iRole ||
                   (iSelected == PLAYER_ROLE_NULL && Game_game.iState != GAME_STATE_FIELDED)))
    {
        return;
    }
    // Everyone else pays a reaction time: with a multiplier of 1 it is 1 / 1.33 = 0.75 seconds, or
    // 45 frames at scale 1.
    const float fMultiplier = pfielder->fRunSpeedMultiplier;
    *pfDelay += fMultiplier > 0.0f ? 1.0f / fMultiplier / 1.33f : static_cast<float>(_kNeverFrames);
}
}  // namespace

int AI_Query_Move(Player_tPlayer* a_pPlayer, int a_eUrgency, const Vector3_tVector* a_vectorSource,
                  const Vector3_tVector* a_vectorTarget, int a_iBase, float a_fScale,
                  float a_fBufferDist_Src, float a_fBufferDist_Dst, int a_iIncludeDelays)
{
    const float r = _Rate(a_pPlayer, a_eUrgency) * a_fScale;
    // Height is left out: the distance is measured along the ground.
    const float d = std::hypot(a_vectorTarget->fX - a_vectorSource->fX,
                               a_vectorTarget->fY - a_vectorSource->fY);
    float D = 0.0f;
    bool bEarlyOut = true;
    if (a_iIncludeDelays != 0 && a_pPlayer->pcharacter != nullptr)
    {
        if (_IsRunnerRole(a_pPlayer->iRole) && a_pPlayer->pbaserunner != nullptr)
        {
            int iWhole = 0;
            if (_AddRunnerDelays(a_pPlayer, a_iBase, a_fScale, &D, &iWhole))
            {
                return iWhole;
            }
        }
        else if (a_pPlayer->pfielder != nullptr)
        {
            _AddFielderDelays(a_pPlayer, &D, &bEarlyOut);
        }
    }
    const float fLeft = d - a_fBufferDist_Dst;
    // The source buffer is a threshold and is not subtracted from the distance, unlike the
    // destination buffer. With buffers of 3.25 and 0, a player 3 feet away needs 0 frames, but one
    // 4 feet away is charged for all 4 feet.
    if (bEarlyOut && fLeft < a_fBufferDist_Src)
    {
        return 0;
    }
    if (!(r > 0.0f) || !(a_fScale > 0.0f))
    {
        return _kNeverFrames;
    }
    // Both parts are cut to whole frames before they are added. A fielder with multiplier 1 and a
    // 0.75 second reaction, 90 feet away at high urgency, needs 45 + 202 = 247 frames. A negative
    // distance left over adds 0, so a busy fielder on his target still owes his delay.
    const int iResult = _Frames(60.0f * D / a_fScale) + _Frames(fLeft / r);
    return iResult < _kNeverFrames ? iResult : _kNeverFrames;
}

int AI_Query_Catch_Time(Player_tPlayer* a_pPlayer, int a_eUrgency,
                        const Vector3_tVector* a_vectorSource,
                        const Vector3_tVector* a_vectorTarget, float a_fScale, float a_fBufferDist)
{
    if (Ball_ballGame.eState == BALL_STATE_HELD && Ball_ballGame.pplayer == a_pPlayer)
    {
        return 0;
    }
    const Fielder_tFielder* pfielder = a_pPlayer->pfielder;
    // A clean catch in progress is timed by its animation up to the GATHER mark. A bad dive, a
    // last-ditch attempt or a bad catch falls through to the running estimate.
    if (pfielder != nullptr && pfielder->boolCatch != 0 && a_pPlayer->iBadDive == 0 &&
        a_pPlayer->iLastDitchAttempt == 0 && a_pPlayer->iBadCatch == 0)
    {
        const float t =
            Char_fSpecialFramesGetTimeToNextChange(a_pPlayer->pcharacter, SpecialFrames_GATHER);
        return t > 0.0f ? _Frames(60.0f * t) : 0;
    }
    return AI_Query_Move(a_pPlayer, a_eUrgency, a_vectorSource, a_vectorTarget, 0, a_fScale,
                         a_fBufferDist, 5.0f, 1);
}

int AI_Query_Move_Urgency(Player_tPlayer* a_pPlayer, const Vector3_tVector* a_vectorTarget,
                          int a_iTimeLimit)
{
    if (Game_game.iState == GAME_STATE_PITCH)
    {
        return PLAYER_URGENCY_HIGH;
    }
    // Tries the slowest pace first and returns the first one that beats the limit. For a fielder
    // in stride 60 feet away with multiplier 1 the times are 432, 200 and 135 frames, so a limit
    // of 250 gives MEDIUM. If even HIGH is too late the answer is NULL.
    for (int eUrgency : {PLAYER_URGENCY_LOW, PLAYER_URGENCY_MEDIUM, PLAYER_URGENCY_HIGH})
    {
        const int t = AI_Query_Move(a_pPlayer, eUrgency, &a_pPlayer->pcharacter->vectorPosition,
                                    a_vectorTarget, 0, 1.0f, 3.0f, 0.0f, 1);
        // A time of 0 means he is there already, which counts even when the limit itself is 0.
        if (t <= 0 || t < a_iTimeLimit)
        {
            return eUrgency;
        }
    }
    return PLAYER_URGENCY_NULL;
}

void AI_SetUrgencyPlanes()
{
    for (int iRole : {PLAYER_ROLE_PITCHER, PLAYER_ROLE_FIRSTBASE, PLAYER_ROLE_SECONDBASE,
                      PLAYER_ROLE_THIRDBASE, PLAYER_ROLE_SHORTSTOP})
    {
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        // Cleared before the checks, so a role left empty does not keep the plane of an earlier
        // call.
        _aboolUrgencyPlaneSet[iRole] = false;
        if (pplayer == nullptr || pplayer->pcharacter == nullptr)
        {
            continue;
        }
        const float h = pplayer->pcharacter->fDirection;
        // The normal is the direction he faces at this moment and has no height part, so the plane
        // is upright through his position.
        _vectorUrgencyPlanes[iRole] = {std::cos(h), std::sin(h), 0.0f};
        _vectorUrgencyOrigin[iRole] = pplayer->pcharacter->vectorPosition;
        _aboolUrgencyPlaneSet[iRole] = true;
    }
}

int AI_QueryUrgencyPlaneCross(int a_iRole, const Vector3_tVector* a_vectorPosition)
{
    // The catcher's role passes the range test but his flag is never set, so he gets 0 as well.
    if (a_iRole < PLAYER_ROLE_PITCHER || a_iRole > PLAYER_ROLE_SHORTSTOP ||
        !_aboolUrgencyPlaneSet[a_iRole])
    {
        return 0;
    }
    const Vector3_tVector& n = _vectorUrgencyPlanes[a_iRole];
    const Vector3_tVector& o = _vectorUrgencyOrigin[a_iRole];
    const float d = (a_vectorPosition->fX - o.fX) * n.fX + (a_vectorPosition->fY - o.fY) * n.fY +
                    (a_vectorPosition->fZ - o.fZ) * n.fZ;
    // Answers 1 on the plane or behind the player. Facing along +X from X = 10, a point at X = 8
    // gives -2 and so 1, and one at X = 12 gives 0.
    return d <= 0.0f ? 1 : 0;
}
