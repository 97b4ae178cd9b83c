// The fielder's states away from plain fielding: pinned against the outfield wall, climbing it,
// jumping, diving and the error after a ball got away from him.

#include <cmath>

#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
constexpr float _kPi = 3.1415927f;
// The step by which Fielder_UpdateError lowers fErrorTimer on each call, so that timer is in
// seconds at sixty updates a second.
constexpr float _kFrame = 1.0f / 60.0f;
// A wall contact this square or squarer is a collision.
constexpr float _kWallIntensity = 0.94f;
// Running this long into the wall on a definite home run crashes him into it.
constexpr float _kCrashRunSeconds = 2.0f;
constexpr float _kDefiniteHomeRunHeight = 40.0f;
// Added to the character's own height so that the forward probe in _PrepareToClimbWall starts
// above his feet.
constexpr float _kClimbEyeHeight = 3.0f;
constexpr float _kClimbDistance = 9.0f;
// A computer fielder at the wall jumps for a ball this close to the home-run surface (frames
// either side) and lower than this.
constexpr int _kWallJumpFrames = 20;
constexpr float _kWallJumpHeight = 13.5f;
// Measured along the ground: a computer fielder whose move target is nearer than this stays pinned
// instead of being released.
constexpr float _kPinnedTargetDistance = 5.0f;
constexpr float _kGrounderMissHeight = 3.0f;
constexpr float _kCompoundBlendEnd = 0.75f;
constexpr float _kLastDitchCatchError = 6.5f;
constexpr float _kCatchError = 3.0f;

bool _ComputerSide(const Player_tPlayer* p)
{
    return p->pteam != nullptr && Team_IsComputer(p->pteam) != 0;
}

bool _IsHomeRunDerby()
{
    return Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) != 0;
}

// Mirrors the motion for a left-hander and scales it by the fielder's run speed. Both pfielder and
// pcharacter must be set, as neither is checked here.
void _StartMotion(Player_tPlayer* p, Motion_eMotion eMotion)
{
    const Fielder_tFielder* f = p->pfielder;
    Char_StartMotionWithMirrorAndSpeed(p->pcharacter, eMotion, f->boolLeftHanded,
                                       f->fRunSpeedMultiplier);
}

void _StartAnim(Player_tPlayer* p, Motion_eAnim eAnim)
{
    const Fielder_tFielder* f = p->pfielder;
    Char_StartAnimWithMirrorAndSpeed(p->pcharacter, eAnim, f->boolLeftHanded,
                                     f->fRunSpeedMultiplier);
}

bool _InStandingLoop(const Char_tCharacter* pc)
{
    return pc->eMotion == Mot_motion_F_WOBallLoop || pc->eMotion == Mot_motion_F_WBallLoop;
}
}  // namespace

// Returns 1 while the fielder counts as pinned, 0 when he is free to move. With no contact or with
// boolCatch set, no new collision starts, and he is pinned only if he already stands in one of the
// idle loops in the wall state. Otherwise a hard enough contact starts a collision, which changes
// both the character and the fielder state.
int _CheckForFielderWallCollision(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    if (f->fWallCollisionIntensity == 0.0f || f->boolCatch)
    {
        return pc->iState == CHAR_STATE_WALLCOLLISION && _InStandingLoop(pc) ? 1 : 0;
    }
    // A glancing touch does not stop him, but it restarts the run timer, so the two seconds needed
    // for a crash must build up again without such a touch.
    if (f->fWallCollisionIntensity <= _kWallIntensity)
    {
        f->fRunTimer = 0.0f;
        return 0;
    }
    // The crash is tested before the climb mode, so a long run at a definite home run shows the
    // crash even for a climber. In climb mode without a crash the motion is left alone, because
    // the next Fielder_UpdateFielderWallCollision hands him to _PrepareToClimbWall.
    if (f->fRunTimer > _kCrashRunSeconds && Coll_WillBeDefiniteHomeRun(_kDefiniteHomeRunHeight))
    {
        _StartMotion(a_pplayer, Mot_motion_F_RunWBallCollide);
    }
    else if (f->eSelectedFielderMode != FIELDER_SELECTEDFIELDERMODE_CLIMBWALL)
    {
        Fielder_StartMotion(a_pplayer, a_pplayer->pball != nullptr ? Mot_motion_F_WBallLoop
                                                                   : Mot_motion_F_WOBallLoop);
    }
    Char_ChangeState(pc, CHAR_STATE_WALLCOLLISION);
    Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
    f->fRunTimer = 0.0f;
    return 1;
}

// Per-frame update of a fielder at the wall. The order of the tests is a priority: third out,
// crash animation, climb, catch in progress, throw, and last whether the wall still holds him.
// Each of the earlier cases returns, so the later ones can rely on it not applying.
void Fielder_UpdateFielderWallCollision(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer != nullptr ? a_pplayer->pfielder : nullptr;
    if (f == nullptr || a_pplayer->pcharacter == nullptr)
    {
        return;
    }
    Char_tCharacter* pc = a_pplayer->pcharacter;
    if (Game_game.iOuts >= 3)
    {
        // In the derby the selected fielder is kept after the third out; in other modes the
        // selection is dropped before he heads for the dugout.
        if (!_IsHomeRunDerby())
        {
            Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
        }
        Char_ChangeState(pc, CHAR_STATE_TODUGOUT);
        return;
    }
    // The crash has to play out before a climb or a gather may replace its motion.
    if (pc->eMotion == Mot_motion_F_RunWBallCollide && !Char_AnimIsFinished(pc))
    {
        return;
    }
    if (f->eSelectedFielderMode == FIELDER_SELECTEDFIELDERMODE_CLIMBWALL)
    {
        _PrepareToClimbWall(a_pplayer);
        return;
    }
    if (f->boolCatch)
    {
        Fielder_UpdateGatheringFielder(a_pplayer);
        return;
    }
    if (_ComputerSide(a_pplayer) && a_pplayer->iLastDitchAttempt)
    {
        _SelectAnticipatedGather(a_pplayer, _kLastDitchCatchError, BASE_NULL, 0);
    }
    else
    {
        _SelectAnticipatedGather(a_pplayer, _kCatchError, BASE_NULL, 1);
    }
    // Tested after the gather selection above, so a throw already flagged, or one flagged by that
    // call, takes him off the wall before the jump and pinning tests.
    if (f->boolThrow)
    {
        Char_ChangeState(pc, CHAR_STATE_FIELD);
        return;
    }
    if (a_pplayer->pball == nullptr && _ComputerSide(a_pplayer))
    {
        const Ball_tPathEvent& over = Ball_PathData.tEvents[BALL_PATHEVENT_HOMERUN];
        const int iFrames = Ball_FramesTillEvent(BALL_PATHEVENT_HOMERUN);
        // The frame count is signed, so 19 frames before or after the crossing passes and 20 does
        // not. There is no return after the jump is set: the wall test below still runs in the
        // same frame.
        if (over.iValid != 0 && std::abs(iFrames) < _kWallJumpFrames &&
            Ball_ballGame.vectorPosition.fZ < _kWallJumpHeight &&
            Game_game.iState != GAME_STATE_HOMERUN)
        {
            f->boolJump = 1;
            Char_ChangeState(pc, CHAR_STATE_FIELD);
        }
    }
    if (_CheckForFielderWallCollision(a_pplayer))
    {
        const Vector3_tVector& target = f->vectorMoveTargetPosition;
        const Vector2_structVector to = {target.fX, target.fY};
        Player_TurnTowardsTarget(a_pplayer, &to, _kPi);
        const Vector3_tVector& at = pc->vectorPosition;
        const float dx = target.fX - at.fX, dy = target.fY - at.fY, dz = target.fZ - at.fZ;
        const float d = std::hypot(dx, dy);
        // This distance ignores height, while the length used for the direction below includes it.
        if (_ComputerSide(a_pplayer) && d < _kPinnedTargetDistance)
        {
            return;
        }
        // A target on his own spot gives no direction: it does not lie into the wall.
        const float fLength = std::sqrt(dx * dx + dy * dy + dz * dz);
        const Vector3_tVector& n = f->vectorWallNormal;
        // The cosine between the way to the target and the way straight into the wall, given a
        // wall normal of unit length. With normal (0, -1, 0), a target offset of (0, 10, 0) gives
        // 1.0 and he stays pinned; an offset of (6, 8, 0) gives 0.8, below 0.94, and he returns to
        // fielding.
        const float fInto = fLength > 0.0f ? -(dx * n.fX + dy * n.fY + dz * n.fZ) / fLength : 0.0f;
        if (fInto < _kWallIntensity)
        {
            Char_ChangeState(pc, CHAR_STATE_FIELD);
        }
    }
    else if (!f->boolCatch)
    {
        Char_ChangeState(pc, CHAR_STATE_FIELD);
    }
}

// Starts the climb once the wall ahead is close enough, otherwise keeps him running. The running
// branch leaves the climb mode set, so the distance is measured again the next time the wall
// update gets here.
void _PrepareToClimbWall(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const Vector3_tVector eye = {pc->vectorPosition.fX, pc->vectorPosition.fY,
                                 pc->vectorPosition.fZ + _kClimbEyeHeight};
    CollPlayfield_tNearestWall wall{};
    CollPlayfield_GetForwardDistanceToWall(&eye, pc->fDirection, &wall);
    if (wall.fDistance < _kClimbDistance)
    {
        // The catch flag keeps _CheckForFielderWallCollision from starting a fresh collision
        // during the climb, and leaving the climb mode keeps the climb from being started twice.
        f->boolCatch = 1;
        _StartMotion(a_pplayer, Mot_motion_F_WallJump);
        Char_ChangeState(pc, CHAR_STATE_CLIMBWALL);
        f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_SHAG;
        return;
    }
    _SetFielderMoveAnim(a_pplayer, Mot_anim_fnruncyclefast);
    Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVE);
}

// Waits for the wall jump to end, then lands through _RecoverFromJump. That puts the character in
// the jump state, so _UpdateJump and not this function sees the landing through.
void _UpdateClimbWall(Player_tPlayer* a_pplayer)
{
    Char_tCharacter* pc = a_pplayer->pcharacter;
    if (pc->eMotion == Mot_motion_F_WallJump && Char_AnimIsFinished(pc))
    {
        _RecoverFromJump(a_pplayer);
        a_pplayer->pfielder->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_POSSESSION;
    }
}

// Shared landing for jumps and wall climbs. If the defense has a move command he lands running;
// otherwise he lands standing, with or without the ball. The character state is the jump state in
// both cases, so _UpdateJump can wait for the landing to finish.
void _RecoverFromJump(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    f->boolJump = 0;
    if (Team_pteamDefense != nullptr && Team_pteamDefense->command.eCommand == TEAM_COMMAND_MOVE)
    {
        _StartAnim(a_pplayer, Mot_anim_fjlandrecoverrun);
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVE);
    }
    else
    {
        _StartAnim(a_pplayer, a_pplayer->pball != nullptr ? Mot_anim_fjlandrecoverwball
                                                          : Mot_anim_fjlandrecoverwoball);
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
    }
    Char_ChangeState(a_pplayer->pcharacter, CHAR_STATE_JUMP);
}

// Runs in two stages: the end of a jump motion starts the landing, and the end of the landing
// returns him to fielding. The gather update follows on every call, including the frame in which
// the stage changes.
void _UpdateJump(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    if (pc->eMotion == Mot_motion_F_Jump || pc->eAnim == Mot_anim_fncabofflcjump ||
        pc->eAnim == Mot_anim_fnwfcofflcjump)
    {
        if (Char_AnimIsFinished(pc))
        {
            _RecoverFromJump(a_pplayer);
            f->boolJump = 0;
            f->boolDive = 0;
        }
    }
    else if (Char_AnimIsFinished(pc))
    {
        Char_ChangeState(pc, CHAR_STATE_FIELD);
        f->boolJump = 0;
        f->boolDive = 0;
    }
    Fielder_UpdateGatheringFielder(a_pplayer);
}

void _UpdateDive(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const Motion_eMotion eMotion = pc->eMotion;
    // A full dive plays to its end before anything is decided. The get-up motion started here
    // matches none of the motions tested in this function, so the last test returns him to
    // fielding when it finishes.
    if (eMotion == Mot_motion_F_Dive || eMotion == Mot_motion_F_WOBallDive)
    {
        if (!Char_AnimIsFinished(pc))
        {
            return;
        }
        if (a_pplayer->pball != nullptr)
        {
            // With runners still going he throws from the ground.
            if (f->boolThrow && !BaseRunner_BaseRunnersAreStable())
            {
                Fielder_StartThrow2(a_pplayer, f->iThrowTargetBase, nullptr);
            }
            else
            {
                _StartMotion(a_pplayer, Mot_motion_F_GetUpWBall);
            }
        }
        else
        {
            _StartMotion(a_pplayer, Mot_motion_F_GetUpWOBall);
        }
        f->boolJump = 0;
        f->boolDive = 0;
        return;
    }
    // These dives are not waited for: the first update that sees one clears the flags and returns
    // him to fielding.
    if (eMotion == Mot_motion_F_ForeHandDive || eMotion == Mot_motion_F_BackHandDive)
    {
        f->boolJump = 0;
        f->boolDive = 0;
        Char_ChangeState(pc, CHAR_STATE_FIELD);
        return;
    }
    if (eMotion == Mot_motion_F_CompoundBlend)
    {
        // Control returns after three quarters of the blend, without waiting for its end. The
        // catch flag must be cleared here, since the other branches do not touch it.
        if (Char_GetAnimUnitTime(pc) > _kCompoundBlendEnd)
        {
            f->boolCatch = 0;
            Char_ChangeState(pc, CHAR_STATE_FIELD);
        }
        return;
    }
    if (Char_AnimIsFinished(pc))
    {
        Char_ChangeState(pc, CHAR_STATE_FIELD);
    }
}

// Plays the miss and holds the fielder out of the play until fErrorTimer runs out or he has got up
// from a dive. The first call starts a miss motion, later calls recognise that motion and only
// count down. An unfinished dive is kept instead of being replaced by a miss.
void Fielder_UpdateError(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer != nullptr ? a_pplayer->pfielder : nullptr;
    if (f == nullptr || a_pplayer->pcharacter == nullptr)
    {
        return;
    }
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const Motion_eMotion eMotion = pc->eMotion;
    bool bPlaying = true;
    if (eMotion == Mot_motion_F_Dive)
    {
        if (Char_AnimIsFinished(pc))
        {
            _StartMotion(a_pplayer, Mot_motion_F_GetUpWOBall);
            Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
        }
    }
    else if (eMotion != Mot_motion_F_StandReachMiss && eMotion != Mot_motion_F_OGRToWOBall &&
             eMotion != Mot_motion_F_GrounderToWOBall && eMotion != Mot_motion_F_RunWBallCollide &&
             eMotion != Mot_motion_F_GetUpWOBall)
    {
        // The first frame of the error: the miss.
        const bool bPopup =
            eMotion == Mot_motion_F_PopFlyCatch || eMotion == Mot_motion_F_PopFlyLoop;
        // A pop fly gives the reaching miss whatever the height. Otherwise the ball decides: at
        // height 2 it is the grounder miss, at height 5 the other one.
        _StartMotion(a_pplayer, bPopup ? Mot_motion_F_StandReachMiss
                                : Ball_ballGame.vectorPosition.fZ < _kGrounderMissHeight
                                    ? Mot_motion_F_GrounderToWOBall
                                    : Mot_motion_F_OGRToWOBall);
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
        f->boolCatch = 0;
        f->boolCompoundCatch = 0;
        Fielder_fielders.boolUserChangedSelectedFielder = 0;
        // Keeps the test below from replacing the miss in the frame that started it, even with the
        // timer already at 0.
        bPlaying = false;
    }
    // The motion is read again because the dive branch may just have started the get-up. Comparing
    // with exactly 0 works because the countdown below sets 0 outright once a frame or less
    // remains.
    if (bPlaying && (f->fErrorTimer == 0.0f ||
                     (pc->eMotion == Mot_motion_F_GetUpWOBall && Char_AnimIsFinished(pc))))
    {
        Fielder_StartMotion(a_pplayer, Mot_motion_F_WOBallLoop);
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
        f->boolJump = 0;
        f->boolDive = 0;
        f->boolCatch = 0;
        f->boolCompoundCatch = 0;
        Char_ChangeState(pc, CHAR_STATE_FIELD);
    }
    // Single precision on purpose: sixty steps from 1.0 leave a remainder above 0.
    f->fErrorTimer = f->fErrorTimer > _kFrame ? f->fErrorTimer - _kFrame : 0.0f;
}
