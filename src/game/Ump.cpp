/*
 * Steps the four umpires through the play and plays their call animations when told of an out, a
 * safe runner, a walk or a foul. Ump_InitAllUmpires has to run on Ump_umps first; until its iUmps
 * is UMP_MAXUMPS, updates and calls do nothing. Each frame Ump_UpdateAllUmpires posts them if a
 * new play is starting, then _UpdateUmp moves each one between idle, crouch, avoid and call from
 * the shared game and ball state. The call functions act from outside that step: they put an
 * umpire in CALL, and the step later returns him to the crouch.
 */
#include "src/game/Ump.h"

#include <cmath>

#include "src/anim/Char.h"
#include "src/audio/Aud.h"
#include "src/core/math/Trig.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"

Ump_tUmps Ump_umps = {};

namespace
{
// The umpires' characters live as long as the game's.
Char_tCharacter _acharacterUmps[UMP_MAXUMPS];

constexpr float _kPi = 3.14159265f;
// At this rate a half turn takes about 105 frames, so he trails a fast ball instead of snapping to
// it.
constexpr float _kWatchTurn = 0.03f;  // radians a frame while following the play

struct _tPost
{
    float fX, fY, fDirection;
};
constexpr _tPost _apost[UMP_MAXUMPS] = {
    {-6.0f, -6.0f, 0.7853982f},
    {127.5f, -4.0f, 3.1415927f},
    {120.0f, 105.0f, 3.9269907f},
    {-4.0f, 127.5f, -1.5707964f},
};

// Gives null until setup has finished, which _Call and the walk, foul and duck signals test for.
// eType must be 0 to 3, as it indexes the array directly.
Char_tCharacter* _Umpire(int eType)
{
    return Ump_umps.iUmps == UMP_MAXUMPS ? Ump_umps.aump[eType].pcharacter : nullptr;
}

// Turns the umpire toward the ground point by at most fMaxTurn radians.
void _TurnTowardsTarget(Char_tCharacter* pcharacter, const Vector3_tVector& target, float fMaxTurn)
{
    // The target's height is dropped, so a high ball turns him just as one on the ground would.
    const Vector3_tVector ground = {target.fX, target.fY, 0.0f};
    float fError = Trig_TargetError(&pcharacter->vectorPosition, pcharacter->fDirection, &ground);
    // The error is clamped on both sides and then subtracted from the heading. With a limit of
    // 0.03, an error of 0.5 turns him by 0.03 and an error of -0.01 by the full 0.01.
    fError = fError > fMaxTurn ? fMaxTurn : (fError < -fMaxTurn ? -fMaxTurn : fError);
    Char_AdjustDirection(pcharacter, Trig_NormalizeSignedAngle(pcharacter->fDirection - fError));
}

// Returns a reference into the base table, so callers may hand its address to _Call. The call
// functions pass home, not BASE_NULL, when no base is known.
const Vector3_tVector& _Base(int iBase)
{
    return Base_avectorBasePositions[iBase];
}

// Ground distance (feet) from the ball to the base.
float _BallFrom(int iBase)
{
    const Vector3_tVector& ball = Ball_ballGame.vectorPosition;
    return std::hypot(ball.fX - _Base(iBase).fX, ball.fY - _Base(iBase).fY);
}

// A loose ball does not count here, so an umpire in CALL holds his pose while the game is in
// LOOSEBALL.
bool _BallInPlay()
{
    const int iState = Game_game.iState;
    return iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND ||
           iState == GAME_STATE_FIELDED || iState == GAME_STATE_THROWN;
}

// A call: turned toward the point at once (none: no turn), the animation, CALL.
void _Call(Char_tCharacter* pcharacter, Motion_eAnim eAnim, const Vector3_tVector* ptarget)
{
    if (pcharacter == nullptr)
    {
        return;
    }
    if (ptarget != nullptr)
    {
        // Headings are in radians, so a limit of 180 never cuts the turn short and he faces the
        // point in one step.
        _TurnTowardsTarget(pcharacter, *ptarget, 180.0f);
    }
    Char_StartAnim(pcharacter, eAnim);
    Char_ChangeState(pcharacter, CHAR_STATE_CALL);
}

// Idle step of the home-plate umpire. The early returns matter: while a crouch call is still
// playing he must not be moved, turned or sent into the next crouch.
void _HomeIdle(Char_tCharacter* pcharacter)
{
    const Vector3_tVector post = {_apost[UMP_HOMEPLATE].fX, _apost[UMP_HOMEPLATE].fY, 0.0f};
    if (Game_game.iState == GAME_STATE_STARTNEWPLAY)
    {
        if (pcharacter->eMotion != Mot_motion_U_UmpIdleLoop)
        {
            Char_StartMotion(pcharacter, Mot_motion_U_UmpIdleLoop);
        }
        return;
    }
    if (pcharacter->eMotion == Mot_motion_U_HomeCrouchCalls)
    {
        if (Char_AnimIsFinished(pcharacter))
        {
            Char_InitPosition(pcharacter, &post);
            Char_StartMotion(pcharacter, Mot_motion_U_UmpIdleLoop);
        }
        return;
    }
    if (Game_game.iState == GAME_STATE_SET)
    {
        // The state changes at once while the lowering motion plays on; from the next frame
        // _HomeCrouch waits for that motion to end. The motion test keeps it from being restarted.
        Char_ChangeState(pcharacter, CHAR_STATE_CROUCH);
        if (pcharacter->eMotion != Mot_motion_U_IdleToHomeCrouch)
        {
            Char_StartMotion(pcharacter, Mot_motion_U_IdleToHomeCrouch);
        }
    }
    // He is put on his post before turning because the turn is measured from his position.
    Char_InitPosition(pcharacter, &post);
    _TurnTowardsTarget(pcharacter, _Base(BASE_HOME), _kPi);
}

// Crouch step of the home-plate umpire, chosen by game state. It relies on the motion order
// idle-to-crouch, then crouch loop, which the SET and PITCHCATCH cases test.
void _HomeCrouch(Char_tCharacter* pcharacter)
{
    const Ball_tBall& ball = Ball_ballGame;
    switch (Game_game.iState)
    {
    case GAME_STATE_STEPOUT:
        Char_StartMotion(pcharacter, Mot_motion_U_HomeCrouchToIdle);
        Char_ChangeState(pcharacter, CHAR_STATE_IDLE);
        break;
    case GAME_STATE_SIGNALS:
    case GAME_STATE_DELIVER:
    case GAME_STATE_PITCH: _TurnTowardsTarget(pcharacter, _Base(BASE_HOME), _kPi); break;
    case GAME_STATE_SET:
        // The loop starts only when the lowering motion has ended. PITCHCATCH looks for that loop,
        // so an umpire still on his way down signals neither ball nor strike.
        if (pcharacter->eMotion == Mot_motion_U_IdleToHomeCrouch)
        {
            _TurnTowardsTarget(pcharacter, _Base(BASE_HOME), _kPi);
            if (Char_AnimIsFinished(pcharacter))
            {
                Char_StartMotion(pcharacter, Mot_motion_U_HomeCrouchLoop);
            }
        }
        break;
    case GAME_STATE_PITCHCATCH:
        if (pcharacter->eMotion == Mot_motion_U_HomeCrouchLoop)
        {
            const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
            const Batter_tBatter* pbatting = pbatter != nullptr ? pbatter->pbatter : nullptr;
            // The strikeout comes first because a third strike normally passes the next test too
            // and would get the ordinary strike sign. A swing counts as a strike even when
            // boolStrike is not set.
            if (pbatting != nullptr && pbatting->boolStruckOut)
            {
                Char_StartAnim(pcharacter, Mot_anim_uryerout_l);
            }
            else if (ball.boolStrike || (pbatting != nullptr && pbatting->boolSwung))
            {
                Char_StartAnim(pcharacter, Mot_anim_urcallstrikepoint_l);
            }
            else
            {
                Char_StartAnim(pcharacter, Mot_anim_urcallball);
            }
            // Leaving the crouch in the same step keeps the call from starting again on the next
            // frame.
            Char_ChangeState(pcharacter, CHAR_STATE_IDLE);
        }
        break;
    case GAME_STATE_HITINAIR:
    case GAME_STATE_HITONGROUND:
    case GAME_STATE_FIELDED:
    case GAME_STATE_THROWN:
        // Up to 200 feet he keeps facing the plate; beyond that he follows the ball.
        if (ball.fXYDistanceFromHome <= 200.0f)
        {
            _TurnTowardsTarget(pcharacter, _Base(BASE_HOME), _kWatchTurn);
        }
        else
        {
            _TurnTowardsTarget(pcharacter, ball.vectorPosition, _kWatchTurn);
            // This sign needs the ball more than 200 feet out, while Ump_CallSafe answers
            // BASE_HOME only with the ball under 40 feet from the plate, so the two do not
            // compete.
            if (BaseRunner_BaseRunnerTouchingBase(BASE_HOME))
            {
                Char_StartAnim(pcharacter, Mot_anim_urcallsafe4);
                Char_ChangeState(pcharacter, CHAR_STATE_CALL);
            }
        }
        break;
    default: break;
    }
}

// Crouch step of the base umpires. As at home, they face their own base while the ball is near and
// follow it when it is far, but the limit is 250 feet, measured from home and not from their base.
void _FieldCrouch(const Ump_tUmp& ump)
{
    Char_tCharacter* pcharacter = ump.pcharacter;
    switch (Game_game.iState)
    {
    case GAME_STATE_STEPOUT:
        Char_StartAnim(pcharacter, Mot_anim_fskickdirt);
        Char_ChangeState(pcharacter, CHAR_STATE_IDLE);
        break;
    case GAME_STATE_SIGNALS:
        if (pcharacter->eMotion == Mot_motion_U_IdleToCallpose && Char_AnimIsFinished(pcharacter))
        {
            Char_StartMotion(pcharacter, Mot_motion_U_CallposeLoop);
        }
        break;
    case GAME_STATE_HITINAIR:
    case GAME_STATE_HITONGROUND:
    case GAME_STATE_FIELDED:
    case GAME_STATE_THROWN:
        // Umpires 1..3 are numbered as the bases they watch.
        if (Ball_ballGame.fXYDistanceFromHome <= 250.0f)
        {
            _TurnTowardsTarget(pcharacter, _Base(static_cast<int>(ump.eType)), _kWatchTurn);
        }
        else
        {
            _TurnTowardsTarget(pcharacter, Ball_ballGame.vectorPosition, _kWatchTurn);
        }
        break;
    default: break;
    }
}

void _Crouch(const Ump_tUmp& ump)
{
    Char_tCharacter* pcharacter = ump.pcharacter;
    const bool boolHome = ump.eType == UMP_HOMEPLATE;
    // Tested before anything else in the crouch, so ducking wins over calls and turning. The
    // result also picks the duck: 2 plays one animation, other nonzero values the second.
    const int iHitAtMe = Ball_HitAtMe(pcharacter, 0);
    if (iHitAtMe != 0)
    {
        Char_StartAnim(pcharacter, iHitAtMe == 2 ? Mot_anim_uraviodball_3 : Mot_anim_uraviodball_4);
        Char_ChangeState(pcharacter, CHAR_STATE_AVOID);
        return;
    }
    // A pitch got past the catcher: the home-plate umpire ducks to the side it went.
    if (boolHome && Game_game.iState == GAME_STATE_LOOSEBALL &&
        Game_game.iPreviousState == GAME_STATE_PITCH &&
        pcharacter->iPreviousState != CHAR_STATE_AVOID)
    {
        const Vector3_tVector& v = Ball_ballGame.vectorVelocity;
        // Degrees measured from +y toward +x, so -135 is the diagonal (-1, -1) running back past
        // his post. A velocity of (-1, -2) gives about -153 and the first duck; (-2, -1) gives
        // about -117 and the second. The previous-state test above stops him ducking again right
        // after he recovers.
        const float fAngle = 57.295776f * std::atan2(v.fX, v.fY);
        Char_StartAnim(pcharacter,
                       fAngle < -135.0f ? Mot_anim_uraviodball_3 : Mot_anim_uraviodball_4);
        Char_ChangeState(pcharacter, CHAR_STATE_AVOID);
        return;
    }
    if (boolHome)
    {
        _HomeCrouch(pcharacter);
    }
    else
    {
        _FieldCrouch(ump);
    }
}

// One frame of one umpire, driven by the character's state. A state set here takes effect in the
// switch on the next frame, so each transition costs a frame.
void _UpdateUmp(const Ump_tUmp& ump)
{
    Char_tCharacter* pcharacter = ump.pcharacter;
    // In this mode the umpire is forced back to NULL every frame, and the draw flag below is left
    // alone.
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        Char_ChangeState(pcharacter, CHAR_STATE_NULL);
        return;
    }
    const bool boolHome = ump.eType == UMP_HOMEPLATE;
    switch (pcharacter->iState)
    {
    case CHAR_STATE_NULL:
        Char_StartMotion(pcharacter, Mot_motion_F_IdleLoop);
        Char_ChangeState(pcharacter, CHAR_STATE_IDLE);
        break;
    // Posting puts him in SET just before this step, so he is idle again within the same frame.
    case CHAR_STATE_SET: Char_ChangeState(pcharacter, CHAR_STATE_IDLE); break;
    case CHAR_STATE_IDLE:
        if (boolHome)
        {
            _HomeIdle(pcharacter);
        }
        else if (Game_game.iState == GAME_STATE_STARTNEWPLAY)
        {
            if (pcharacter->eAnim == Mot_anim_fskickdirt && Char_AnimIsFinished(pcharacter))
            {
                Char_StartMotion(pcharacter, Mot_motion_U_UmpIdleLoop);
            }
        }
        else if (Game_game.iState != GAME_STATE_SIGNALS)
        {
            // Base umpires go into their ready pose in game states other than STARTNEWPLAY and
            // SIGNALS, not only at SET as the home-plate umpire does.
            Char_StartMotion(pcharacter, Mot_motion_U_IdleToCallpose);
            Char_ChangeState(pcharacter, CHAR_STATE_CROUCH);
        }
        break;
    case CHAR_STATE_CROUCH: _Crouch(ump); break;
    case CHAR_STATE_AVOID:
        if (Char_AnimIsFinished(pcharacter))
        {
            Char_StartMotion(pcharacter,
                             boolHome ? Mot_motion_U_HomeCrouchLoop : Mot_motion_U_CallposeLoop);
            Char_ChangeState(pcharacter, CHAR_STATE_CROUCH);
        }
        break;
    case CHAR_STATE_CALL:
        // Both conditions are needed: the animation must finish, and the ball must still be live.
        // Once play is over he stays in CALL until he is next posted.
        if (_BallInPlay() && Char_AnimIsFinished(pcharacter))
        {
            Char_StartMotion(pcharacter, Mot_motion_U_IdleToCallpose);
            Char_ChangeState(pcharacter, CHAR_STATE_CROUCH);
        }
        break;
    default: break;
    }
    if (boolHome)
    {
        // Hidden around the pitch; drawn again for the play (the character keeps the flag).
        bool boolHidden = false;
        switch (Game_game.iState)
        {
        case GAME_STATE_PREGAME:
        case GAME_STATE_BETWEENINNINGS:
        case GAME_STATE_STARTNEWPLAY:
        case GAME_STATE_STEPOUT:
        case GAME_STATE_SIGNALS:
        case GAME_STATE_SET:
        case GAME_STATE_DELIVER:
        case GAME_STATE_PITCH:
        case GAME_STATE_PITCHCATCH: boolHidden = true; break;
        default: break;
        }
        // Written after the state step on every frame, so the game state decides: 0 during PITCH,
        // 1 during HITINAIR unless his state is NULL.
        pcharacter->boolDraw = !boolHidden && pcharacter->iState != CHAR_STATE_NULL ? 1 : 0;
    }
}
}  // namespace

// The characters are static and shared, so a second call resets the same four. The helpers read
// Ump_umps, so calls reach these umpires only if that is the record passed in.
void Ump_InitAllUmpires(Ump_tUmps* pumps)
{
    *pumps = Ump_tUmps{};
    for (int i = 0; i < UMP_MAXUMPS; ++i)
    {
        Ump_tUmp& ump = pumps->aump[i];
        _acharacterUmps[i] = Char_tCharacter{};
        ump.pcharacter = &_acharacterUmps[i];
        Char_Init(ump.pcharacter, CHAR_TYPE_UMP, &ump, nullptr);
        Char_ChangeState(ump.pcharacter, CHAR_STATE_IDLE);
        // The array index is the type, which lets _Umpire find him by type. It is set before
        // fillUmpData is given the record.
        ump.eType = static_cast<Ump_eType>(i);
        ump.pcharacter->body.mAccessoryData.fillUmpData(&ump);
    }
    // Set last, because this count is what opens the updates and calls.
    pumps->iUmps = UMP_MAXUMPS;
}

void Ump_postitionAllUmpsForPlay()
{
    if (Ump_umps.iUmps != UMP_MAXUMPS)
    {
        return;
    }
    for (int i = 0; i < UMP_MAXUMPS; ++i)
    {
        Char_SetStatePositionAndMotion(Ump_umps.aump[i].pcharacter, CHAR_STATE_SET, _apost[i].fX,
                                       _apost[i].fY, 0.0f, _apost[i].fDirection,
                                       Mot_motion_U_UmpIdleLoop);
    }
}

void Ump_UpdateAllUmpires()
{
    if (Ump_umps.iUmps != UMP_MAXUMPS)
    {
        return;
    }
    // Posting repeats on every frame of STARTNEWPLAY and must come before the steps, which take
    // the umpires out of SET.
    if (Game_game.iState == GAME_STATE_STARTNEWPLAY)
    {
        Ump_postitionAllUmpsForPlay();
    }
    for (Ump_tUmp& ump : Ump_umps.aump)
    {
        _UpdateUmp(ump);
        // The ground he stands on (the dust of his steps rises only from dirt).
        if (ump.pcharacter != nullptr && ump.pcharacter->iState != CHAR_STATE_NULL)
        {
            const Vector2_structVector at = {ump.pcharacter->vectorPosition.fX,
                                             ump.pcharacter->vectorPosition.fY};
            CollPlayfield_eSurfaceType eSurface = COLL_SURFACETYPE_NULL;
            (void)CollPlayfield_CheckGroundHeight(&at, &eSurface);
            // When no surface is found the last known one is kept.
            if (eSurface != COLL_SURFACETYPE_NULL)
            {
                ump.iSurfaceType = eSurface;
            }
        }
    }
}

// Picks the umpire by the base nearest the runner, with home as the fallback when there is none.
void Ump_CallOut(Player_tPlayer* pplayer)
{
    if (Ump_umps.iUmps != UMP_MAXUMPS || Ump_umps.iUmpOuts >= 4 || pplayer == nullptr ||
        pplayer->pcharacter == nullptr)
    {
        return;
    }
    Motion_eAnim eAnim = Mot_anim_urcallout6;
    // The third out gets its own animation and raises iUmpOuts. If it stood at 3 it becomes 4, and
    // further out calls are dropped until it is reset.
    if (Game_game.iOuts == 3)
    {
        eAnim = Mot_anim_urcallout5;
        ++Ump_umps.iUmpOuts;
    }
    const int iBase = Aud_NearBase(&pplayer->pcharacter->vectorPosition, nullptr);
    switch (iBase)
    {
    case BASE_NULL:
    case BASE_HOME: _Call(_Umpire(UMP_HOMEPLATE), eAnim, &_Base(BASE_HOME)); break;
    case BASE_FIRST:
    case BASE_SECOND:
    case BASE_THIRD:
        // First, second and third map to umpires 1, 2 and 3.
        _Call(_Umpire(UMP_FIRSTBASE + iBase - BASE_FIRST), eAnim, &_Base(iBase));
        break;
    default: break;
    }
}

void Ump_CallSafe(int iBase)
{
    const int iState = Game_game.iState;
    // Narrower than _BallInPlay: a ball still in the air gives no safe call.
    if (iState != GAME_STATE_HITONGROUND && iState != GAME_STATE_FIELDED &&
        iState != GAME_STATE_THROWN)
    {
        return;
    }
    switch (iBase)
    {
    case BASE_NULL: _Call(_Umpire(UMP_HOMEPLATE), Mot_anim_urcallsafe5, &_Base(BASE_HOME)); break;
    case BASE_HOME:
        // Home needs strictly less than 40 feet, the other bases allow exactly 40. A ball 24 feet
        // off in x and 32 in y is at 40: no sign at home, a sign at first. No target is passed, so
        // he does not turn.
        if (_BallFrom(BASE_HOME) < 40.0f)
        {
            _Call(_Umpire(UMP_HOMEPLATE), Mot_anim_urcallsafe5, nullptr);
        }
        break;
    case BASE_FIRST:
    {
        const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        // A batter walking back to first after running past it gets no safe sign.
        if (pbatter != nullptr && pbatter->pcharacter != nullptr &&
            pbatter->pcharacter->eMotion == Mot_motion_BR_ReturnToFirst)
        {
            break;
        }
        if (_BallFrom(BASE_FIRST) <= 40.0f)
        {
            _Call(_Umpire(UMP_FIRSTBASE), Mot_anim_urcallsafe5, &_Base(BASE_FIRST));
        }
        break;
    }
    case BASE_SECOND:
    case BASE_THIRD:
        if (_BallFrom(iBase) <= 40.0f)
        {
            _Call(_Umpire(UMP_FIRSTBASE + iBase - BASE_FIRST), Mot_anim_urcallsafe5, &_Base(iBase));
        }
        break;
    default: break;
    }
}

// Only the animation changes here; his state stays as it was, so the next step carries on from it.
void Ump_WalkCall()
{
    if (Char_tCharacter* pcharacter = _Umpire(UMP_HOMEPLATE))
    {
        Char_StartAnim(pcharacter, Mot_anim_urpoint1st);
    }
}

void Ump_FoulCall()
{
    if (Char_tCharacter* pcharacter = _Umpire(UMP_HOMEPLATE))
    {
        Char_StartAnim(pcharacter, Mot_anim_urfoulball);
    }
}

void Ump_Avoid()
{
    if (Char_tCharacter* pcharacter = _Umpire(UMP_HOMEPLATE))
    {
        Char_StartAnim(pcharacter, Mot_anim_uraviodball_3);
        // The AVOID state lets _UpdateUmp bring him back to the crouch when the duck ends.
        Char_ChangeState(pcharacter, CHAR_STATE_AVOID);
    }
}
