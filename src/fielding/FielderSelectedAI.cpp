// The computer's selected fielder: each frame of a live ball he climbs the wall, dives, jumps
// or lunges when the catch search finds such a catch within reach, else runs to the point
// where the falling ball comes down or to the point his intercept search found.

#include <cmath>
#include <iterator>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/math/Trig.h"
#include "src/fielding/CatchData.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Team.h"

namespace
{
constexpr float _kPi = 3.1415927f;
// Allowed catch errors (feet): everyday tries and last-ditch ones.
constexpr float _kClimbDiveError = 5.0f;
constexpr float _kLungeError = 5.0f;
constexpr float _kLastDitchClimbDiveError = 8.0f;
constexpr float _kLastDitchLungeError = 12.0f;
constexpr float _kJumpError = 3.0f;
// The wall is measured from this height above his feet.
constexpr float _kWallEyeHeight = 3.0f;
// The falling ball's point is run to with this many frames in hand for the catch.
constexpr int _kCatchLeadFrames = 40;
// A dive goes sideways or back: at least 70 degrees off the line to home plate.
constexpr float _kDiveOffHome = 1.2217305f;

float _CatchHeight(const Fielder_CalcCatchResults& r)
{
    return r.vectorCatchPosition.fZ;
}

int _FramesTillLanding()
{
    return Ball_FramesTillEvent(BALL_PATHEVENT_LAND);
}
}  // namespace

// Rules out the cheap cases first, then asks Fielder_PickCatchAnim for an off-the-wall catch and
// accepts it only when it is valid, its height error is at most 12 and the catch is at 7.5 or
// higher. a_Results holds the found catch for the caller.
int _ShouldClimbWall(Player_tPlayer* a_pplayer, float a_fError, Fielder_CalcCatchResults* a_Results,
                     float a_fDistToWall)
{
    const Ball_tPathEvent& wall = Ball_PathData.tEvents[BALL_PATHEVENT_WALL];
    // The wall event must be valid before its ball position means anything. A ball meeting the
    // wall at 7.4 is left to the other catches, as is a wall 9.1 feet away.
    if (a_fDistToWall > 9.0f || wall.iValid == 0 || wall.vectorBallPosition.fZ < 7.5f)
    {
        return 0;
    }
    Fielder_PickCatchAnim(a_pplayer, CatchData_CatchOffWall, a_Results, 1, 0, 0, 0, 0, a_fError, 1,
                          0);
    return a_Results->iValid && a_Results->fDistZError <= 12.0f && _CatchHeight(*a_Results) >= 7.5f
               ? 1
               : 0;
}

int _ShouldDive(Player_tPlayer* a_pplayer, float a_fError, Fielder_CalcCatchResults* a_Results,
                float a_fDistToWall)
{
    // A dive needs room in front of him, so anything under 5 feet from the wall is refused, and
    // the pitcher never dives here.
    if (a_pplayer->iRole == PLAYER_ROLE_PITCHER || a_fDistToWall < 5.0f)
    {
        return 0;
    }
    Fielder_PickCatchAnim(a_pplayer, CatchData_Dives, a_Results, 1, 0, 0, 1, 0, a_fError, 0, 0);
    if (!a_Results->iValid || a_Results->fDistZError > 4.0f)
    {
        return 0;
    }
    // Facing the catch, home plate must lie well off to the side or behind.
    const Vector3_tVector& at = a_pplayer->pcharacter->vectorPosition;
    const Vector3_tVector& catchAt = a_Results->vectorCatchPosition;
    const float fToCatch = std::atan2(catchAt.fY - at.fY, catchAt.fX - at.fX);
    const Vector3_tVector home = Base_avectorBasePositions[BASE_HOME];
    // The angle is signed, so both sides are tested. With home 30 degrees (0.52) off the line to
    // the catch the dive is refused; at 90 degrees (1.57) it goes on to the timing test.
    const float fOff = Trig_TargetError(&at, fToCatch, &home);
    if (fOff > -_kDiveOffHome && fOff < _kDiveOffHome)
    {
        return 0;
    }
    const int iLanding = _FramesTillLanding();
    // The catch must come before the ball lands, and the landing before his attempt time: landing
    // in 40 frames, attempt at 50 and catch on frame 30 passes.
    const bool bBeforeLanding =
        iLanding < a_pplayer->iAttemptTime && a_Results->iAnimCatchFrames < iLanding;
    // The other way in is an intercept at least 101 frames later than the dive's catch: 130
    // against 25 leaves 105 and passes, 120 against 25 leaves 95 and does not.
    const bool bOutOfTime = a_pplayer->iInterceptTime - a_Results->iAnimCatchFrames >= 101;
    return bBeforeLanding || bOutOfTime ? 1 : 0;
}

int _ShouldJump(Player_tPlayer* a_pplayer, float a_fError, Fielder_CalcCatchResults* a_Results)
{
    // This comparison relies on the outfield roles being numbered from PLAYER_ROLE_LEFTFIELD
    // upwards.
    const bool bOutfielder = a_pplayer->iRole >= PLAYER_ROLE_LEFTFIELD;
    if (Ball_ballGame.fXYSpeed < 45.0f || (bOutfielder && Game_game.iState == GAME_STATE_HITINAIR))
    {
        return 0;
    }
    Fielder_PickCatchAnim(a_pplayer, CatchData_Jumps, a_Results, 2, 0, 0, 1, 0, a_fError, 0, 1);
    const float fHeight = _CatchHeight(*a_Results);
    // The jump must reach the ball no later than the landing, and only a band of heights from 8 to
    // 12 counts; lower balls are left to the lunge that is tried next.
    return a_Results->iAnimCatchFrames <= _FramesTillLanding() && fHeight >= 8.0f &&
                   fHeight <= 12.0f && a_Results->iValid
               ? 1
               : 0;
}

int _ShouldLunge(Player_tPlayer* a_pplayer, float a_fError, Fielder_CalcCatchResults* a_Results)
{
    if (Ball_ballGame.fXYSpeed < 15.0f || Ball_ballGame.vectorPosition.fZ < 4.0f)
    {
        return 0;
    }
    Fielder_PickCatchAnim(a_pplayer, CatchData_Lunges, a_Results, 3, 0, 0, 0, 0, a_fError, 1, 0);
    const int iLanding = _FramesTillLanding();
    // The frames must run in order: animation catch, landing, attempt time, with ties allowed.
    // Catch on 20, landing on 30 and attempt at 45 passes; an attempt at 25 fails.
    return _CatchHeight(*a_Results) >= 4.0f && a_Results->iValid &&
                   a_Results->fDistZError <= 12.0f && a_pplayer->iAttemptTime >= iLanding &&
                   iLanding >= a_Results->iAnimCatchFrames
               ? 1
               : 0;
}

// Tries the catches in a fixed order, and the first that succeeds ends the frame without a
// movement order. Only when all four fail, or he is busy, does he get somewhere to run.
void FielderAI_UpdateSelectedFielder()
{
    const int iSelected = Fielder_fielders.iSelectedFielderRole;
    // The range test must come before the role is used as an index into Player_applayer.
    if (iSelected < PLAYER_ROLE_PITCHER || iSelected > PLAYER_ROLE_RIGHTFIELD ||
        !Team_IsComputer(Team_pteamDefense))
    {
        return;
    }
    Player_tPlayer* p = Player_applayer[iSelected];
    if (p == nullptr || p->pfielder == nullptr || p->pcharacter == nullptr)
    {
        return;
    }
    Fielder_tFielder* f = p->pfielder;
    const Char_tCharacter* pc = p->pcharacter;
    const Vector3_tVector eye = {pc->vectorPosition.fX, pc->vectorPosition.fY,
                                 pc->vectorPosition.fZ + _kWallEyeHeight};
    CollPlayfield_tNearestWall wall{};
    CollPlayfield_GetForwardDistanceToWall(&eye, pc->fDirection, &wall);
    const float fWall = wall.fDistance;
    const float fClimbDiveError =
        p->iLastDitchAttempt ? _kLastDitchClimbDiveError : _kClimbDiveError;
    const float fLungeError = p->iLastDitchAttempt ? _kLastDitchLungeError : _kLungeError;

    // A busy fielder starts no new catch, but he still falls through to the movement orders below.
    if (Fielder_IsBusy(p))
    {
        f->eJumpDiveAnim = 0;
    }
    else
    {
        Fielder_CalcCatchResults r{};
        if (_ShouldClimbWall(p, fClimbDiveError, &r, fWall))
        {
            f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_CLIMBWALL;
            return;
        }
        // The results are cleared before each search so that nothing from the rejected one before
        // it can be taken for part of the new catch.
        r = {};
        if (_ShouldDive(p, fClimbDiveError, &r, fWall))
        {
            const Vector2_structVector to = {r.vectorCatchPosition.fX, r.vectorCatchPosition.fY};
            // A limit of pi lets him turn to any heading, since half a circle is the largest turn
            // ever needed.
            Player_TurnTowardsTarget(p, &to, _kPi);
            f->boolDive = 1;
            // The dive plays this one animation whichever one the search picked; only the catch
            // position is used from the results. The jump and the lunge below do take r.iAnim.
            f->eJumpDiveAnim = Mot_anim_fndive_forward;
            return;
        }
        r = {};
        if (_ShouldJump(p, _kJumpError, &r))
        {
            f->boolJump = 1;
            f->eJumpDiveAnim = static_cast<int16_t>(r.iAnim);
            return;
        }
        r = {};
        if (_ShouldLunge(p, fLungeError, &r))
        {
            const Vector2_structVector to = {r.vectorCatchPosition.fX, r.vectorCatchPosition.fY};
            Player_TurnTowardsTarget(p, &to, _kPi);
            // A lunge shares boolJump with the jump, so only eJumpDiveAnim tells the two apart.
            f->boolJump = 1;
            f->eJumpDiveAnim = static_cast<int16_t>(r.iAnim);
            return;
        }
        f->eJumpDiveAnim = 0;
    }

    // Under a falling ball he runs to where it comes down, as slowly as still gets him there.
    const int iBelow4 = Ball_FramesTillEvent(BALL_PATHEVENT_BELOW4);
    if (iBelow4 > 0)
    {
        Vector3_tVector point = Ball_PathData.tEvents[BALL_PATHEVENT_BELOW4].vectorBallPosition;
        // With 100 frames left before the ball drops to this event, 60 are offered for the run.
        // With fewer than 40 left the number passed is negative.
        const int eUrgency = AI_Query_Move_Urgency(p, &point, iBelow4 - _kCatchLeadFrames);
        // A null urgency gives no order here, so control goes on to the intercept point.
        if (eUrgency != PLAYER_URGENCY_NULL)
        {
            Ai_MoveSelectedFielder(&point, static_cast<uint8_t>(eUrgency));
            return;
        }
    }
    // He runs to the intercept point unless boolCatch is set while the ball is not held. A held
    // ball therefore sends him there even with boolCatch set.
    if (!(f->boolCatch && Ball_ballGame.eState != BALL_STATE_HELD))
    {
        Ai_MoveSelectedFielder(&p->vectorAttemptPosition, PLAYER_URGENCY_HIGH);
    }
}
