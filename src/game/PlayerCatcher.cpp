// The catcher: his crouch, the pitch catch and his part in a play are the participants' (the
// fielding code plays him only once he is up and fielding).

#include <iterator>

#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Base.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"

// Called from Player_Update for the catcher's role, with a declaration of its own there.
void Player_UpdateCatcher(Player_tPlayer* pplayer);

namespace
{
// His spot behind the plate, facing the mound.
constexpr Vector3_tVector _kHomeSpot = {-3.5f, -3.5f, 0.0f};
// 45 degrees, halfway between the two foul lines, which run along the axes.
constexpr float _kHomeSpotDirection = 0.7853982f;
// Feet the catcher's glove may miss a pitch by when he picks his catch.
constexpr float _kPitchCatchReach = 3.0f;

// The two game states in which he gets ready for a pitch; both send him out of a finished catch
// and into his crouch.
bool _PrePitchState()
{
    return Game_game.iState == GAME_STATE_SIGNALS || Game_game.iState == GAME_STATE_STARTNEWPLAY;
}

bool _Selected(const Player_tPlayer* pplayer)
{
    return Fielder_fielders.iSelectedFielderRole == pplayer->iRole;
}

// The motion ended, or (for the selected catcher) is half done.
bool _EndedOrHalfDone(Player_tPlayer* pplayer)
{
    // The selected catcher may cut the second half short, which gets him into the play sooner;
    // otherwise the motion plays out.
    return Char_AnimIsFinished(pplayer->pcharacter) ||
           (_Selected(pplayer) && Char_GetAnimUnitTime(pplayer->pcharacter) >= 0.5f);
}

// Uses the fielder record unchecked, relying on the null test in Player_UpdateCatcher.
void _Start(Player_tPlayer* pplayer, Motion_eMotion eMotion)
{
    Char_StartMotionWithMirror(pplayer->pcharacter, eMotion, pplayer->pfielder->boolLeftHanded);
}

// Moves him at once, without a walk, and drops any throw or catch left over from the last play.
void _PutOnHomeSpot(Player_tPlayer* pplayer)
{
    Char_Reposition(pplayer->pcharacter, _kHomeSpot.fX, _kHomeSpot.fY, _kHomeSpot.fZ,
                    _kHomeSpotDirection);
    pplayer->pfielder->boolThrow = 0;
    pplayer->pfielder->boolCatch = 0;
}

void _CoverHome(Player_tPlayer* pplayer)
{
    Fielder_SetAssignment(pplayer, FIELDER_ASSIGNMENT_COVER_HOME);
}

// The cell of the defense pitcher's target: rows top to bottom, columns left to right.
int _CatchZone()
{
    // With no defending team both stay 0, which gives the middle cell, 4.
    float fAcross = 0.0f, fHeight = 0.0f;
    if (Team_pteamDefense != nullptr)
    {
        Pitcher_ConvertToLeftRightUpDown(&Team_pteamDefense->pitcher.vectorTarget, &fAcross,
                                         &fHeight);
    }
    // The middle band takes in -1 but not 1. A target at 1.5 across and -2 high is row 2, column
    // 2, so cell 8; the caller adds this to the first catch animation, so the nine must stay
    // consecutive.
    const int iRow = fHeight >= 1.0f ? 0 : (fHeight < -1.0f ? 2 : 1);
    const int iColumn = fAcross >= 1.0f ? 2 : (fAcross < -1.0f ? 0 : 1);
    return iRow * 3 + iColumn;
}

// PITCH, no catch chosen yet: the catch is picked ahead of the ball.
void _AnticipatePitchCatch(Player_tPlayer* pplayer)
{
    Fielder_tFielder* pfielder = pplayer->pfielder;
    // The flag works as a latch: the first frame that finds a catch sets it, and later frames of
    // the pitch leave the running animation alone.
    if (pfielder->boolCatch)
    {
        return;
    }
    // He stays square to the plate: each catch at its own frame.
    Fielder_CalcCatchResults results{};
    Fielder_PickCatchAnim(pplayer, CatchData_CatcherCatch, &results,
                          static_cast<int>(std::size(CatchData_CatcherCatch)), 1, 0, 0, 0,
                          _kPitchCatchReach, 0, 0);
    int iAnim = results.iValid ? static_cast<int>(results.iAnim) : -1;
    const Vector3_tVector& ball = Ball_ballGame.vectorPosition;
    // The sum is the ball's distance from home along the line to the mound. At (30, 30) it is
    // about 42 feet and he can wait; at (7, 7) it is 9.9, so without a fitting catch he takes the
    // middle one.
    if (iAnim < 0 && (ball.fX + ball.fY) * 0.7071f < 10.0f)
    {
        iAnim = Mot_anim_fccatch5;
    }
    // Nothing has been latched yet, so the next frame of the pitch looks again.
    if (iAnim < 0)
    {
        return;
    }
    pfielder->boolCatch = 1;
    pfielder->boolDive = 0;
    pfielder->boolJump = 0;
    Char_StartAnimWithMirror(pplayer->pcharacter, static_cast<Motion_eAnim>(iAnim),
                             pfielder->boolLeftHanded);
}

void _UpdateCatch(Player_tPlayer* pplayer)
{
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    Fielder_tFielder* pfielder = pplayer->pfielder;
    // There is no return after the change, so the motion step below still runs this frame.
    if (_PrePitchState())
    {
        Char_ChangeState(pcharacter, CHAR_STATE_STARTNEWPLAY);
    }
    const bool bBall = pplayer->pball != nullptr;
    switch (pcharacter->eMotion)
    {
    case Mot_motion_F_CrouchToWBall:
    case Mot_motion_F_CrouchToWOBall:
        if (_EndedOrHalfDone(pplayer))
        {
            // With the play over and the runners settled he just holds the ball; otherwise he goes
            // on as a fielder.
            if (!Game_IsBallInPlay() && BaseRunner_BaseRunnersAreStable())
            {
                _Start(pplayer, Mot_motion_F_WBallLoop);
            }
            else
            {
                Char_ChangeState(pcharacter, CHAR_STATE_FIELD);
            }
        }
        break;
    case Mot_motion_F_CrouchWithBallToCrouchWait:
        if (Char_AnimIsFinished(pcharacter))
        {
            _Start(pplayer, Mot_motion_F_CatcherIdle);
        }
        break;
    case Mot_motion_F_CrouchCatch:
        // A waiting throw goes ahead of the end of the catch motion, and the flag is cleared so
        // that it starts once.
        if (pfielder->boolThrow)
        {
            Fielder_StartThrow2(pplayer, pfielder->iThrowTargetBase, nullptr);
            pfielder->boolThrow = 0;
        }
        else if (Char_AnimIsFinished(pcharacter))
        {
            // Picks the way out of the catch: without the ball he gets up empty-handed, with it he
            // settles back into the crouch if the runners are stable, and gets up holding it if
            // they are not.
            const bool bStable = BaseRunner_BaseRunnersAreStable() != 0;
            _Start(pplayer, !bBall    ? Mot_motion_F_CrouchToWOBall
                            : bStable ? Mot_motion_F_CrouchWithBallToCrouchWait
                                      : Mot_motion_F_CrouchToWBall);
        }
        break;
    case Mot_motion_F_CatcherCrouch:
        // He is in the catch state but still crouching, so no catch was started ahead of the ball;
        // one is chosen from where the pitcher aimed.
        Char_StartAnimWithMirror(pcharacter,
                                 static_cast<Motion_eAnim>(Mot_anim_fccatch1 + _CatchZone()),
                                 pfielder->boolLeftHanded);
        break;
    default: break;
    }
}

// Takes him from the crouch through the pitch and, once the ball is hit or fielded, up into the
// FIELD state.
void _UpdateSet(Player_tPlayer* pplayer)
{
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    Fielder_tFielder* pfielder = pplayer->pfielder;
    pfielder->fErrorTimer = 0.0f;
    // Read once: motions started further down do not change it, so each test judges the motion he
    // had when the frame began.
    const int iMotion = pcharacter->eMotion;
    if (_PrePitchState())
    {
        // Going down takes two steps: a standing loop leads into the transition, and only when
        // that has finished does the crouch itself start.
        if (iMotion == Mot_motion_F_IdleLoop || iMotion == Mot_motion_F_WOBallLoop)
        {
            _Start(pplayer, Mot_motion_F_IdleToCrouch);
        }
        else if ((iMotion == Mot_motion_F_IdleToCrouch ||
                  iMotion == Mot_motion_F_CrouchWaitToCrouch) &&
                 Char_AnimIsFinished(pcharacter))
        {
            _Start(pplayer, Mot_motion_F_CatcherCrouch);
        }
    }
    if (Game_game.iState == GAME_STATE_PITCH)
    {
        _AnticipatePitchCatch(pplayer);
    }
    // The frame test makes this happen once per SIGNALS state; without it he would be put back on
    // each frame.
    if (Game_game.iState == GAME_STATE_SIGNALS && Game_game.iStateFrame == 1)
    {
        _PutOnHomeSpot(pplayer);
    }
    // In the derby he never gets up for a hit ball, so the rest is skipped.
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        return;
    }
    // Somebody has the ball, so he skips the usual rise and goes straight to covering home from a
    // standstill.
    if (Game_game.iState == GAME_STATE_FIELDED)
    {
        _Start(pplayer, Mot_motion_F_WOBallLoop);
        Fielder_ChangeState(pplayer, FIELDER_STATE_STOPPED);
        Char_ChangeState(pcharacter, CHAR_STATE_FIELD);
        _CoverHome(pplayer);
        return;
    }
    if (!Game_IsBallInPlay())
    {
        return;
    }
    const bool bHomeRun = Coll_WillBeDefiniteHomeRun(40.0f) != 0;
    if (iMotion == Mot_motion_F_CatcherCrouch || iMotion == Mot_motion_F_CrouchCatch)
    {
        // The catch was chosen for the pitch, which has now been hit.
        pfielder->boolCatch = 0;
        // A sure home run leaves nothing to field, so he stands up into the idle motions and stays
        // in this state.
        if (bHomeRun)
        {
            _Start(pplayer, Mot_motion_F_CrouchToIdle);
        }
        else if ((Game_game.iState == GAME_STATE_HITINAIR && Game_game.fStateTime >= 0.4f) ||
                 (Game_game.iState == GAME_STATE_HITONGROUND && Game_game.fStateTime >= 0.3f))
        {
            // He stays down for a moment first: 0.4 seconds for a ball in the air, 0.3 for one on
            // the ground. At 0.35 seconds only the grounder has him rising.
            _Start(pplayer, Mot_motion_F_CrouchToWOBall);
        }
    }
    else if (iMotion == Mot_motion_F_CrouchToWOBall)
    {
        if (_EndedOrHalfDone(pplayer))
        {
            Char_ChangeState(pcharacter, CHAR_STATE_FIELD);
            _Start(pplayer, Mot_motion_F_WOBallLoop);
        }
    }
    else if ((iMotion == Mot_motion_F_WOBallToIdle || iMotion == Mot_motion_F_CrouchToIdle) &&
             bHomeRun && Char_AnimIsFinished(pcharacter))
    {
        _Start(pplayer, Mot_motion_F_IdleLoop);
    }
    else if (iMotion == Mot_motion_F_WOBallLoop)
    {
        const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        // When he is already standing, the batter's dropped bat is the cue: 0.8 seconds into it he
        // leaves to cover home.
        if (pbatter != nullptr && pbatter->pcharacter->iState == CHAR_STATE_DROPBAT &&
            pbatter->pcharacter->fStateTime >= 0.8f)
        {
            _CoverHome(pplayer);
            Char_ChangeState(pcharacter, CHAR_STATE_FIELD);
        }
    }
}

void _UpdateStartNewPlay(Player_tPlayer* pplayer)
{
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    pplayer->pctCatchType = PLAYER_CATCHTYPE_NULL;
    _PutOnHomeSpot(pplayer);
    // Until the game reaches one of those states he stays in this one and is put back on his spot
    // each frame.
    if (!_PrePitchState())
    {
        return;
    }
    const int iMotion = pcharacter->eMotion;
    // From a standing motion he needs the full way down; from any other he is taken to be low
    // already and gets the shorter change.
    const bool bStanding = iMotion == Mot_motion_F_IdleLoop || iMotion == Mot_motion_F_WOBallLoop ||
                           iMotion == Mot_motion_F_CrouchToWOBall;
    _Start(pplayer, bStanding ? Mot_motion_F_IdleToCrouch : Mot_motion_F_CrouchWaitToCrouch);
    // The SET update takes it from here, starting the crouch once this motion has finished.
    Char_ChangeState(pcharacter, CHAR_STATE_SET);
}

// Holds him back while a change of play or an unfinished motion has priority; otherwise he is
// updated like any other fielder.
void _UpdateField(Player_tPlayer* pplayer)
{
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    if (Game_game.iState == GAME_STATE_SIGNALS)
    {
        Char_ChangeState(pcharacter, CHAR_STATE_STARTNEWPLAY);
        return;
    }
    // The pitch has only just been caught, so the fielder update must not move him yet.
    if (Game_game.iState == GAME_STATE_PITCHCATCH)
    {
        return;
    }
    const int iMotion = pcharacter->eMotion;
    const bool bRising =
        iMotion == Mot_motion_F_CrouchToWOBall || iMotion == Mot_motion_F_CrouchToWBall;
    // Only while they still play: once over, nothing but the fielder update moves him on.
    const bool bPlaying = !Char_AnimIsFinished(pcharacter);
    // The first move always plays to its end. A rise does too, except that the selected catcher is
    // released at its halfway point.
    if ((iMotion == Mot_motion_F_CrouchFirstMove && bPlaying) ||
        (bRising && bPlaying && (!_Selected(pplayer) || Char_GetAnimUnitTime(pcharacter) < 0.5f)))
    {
        return;
    }
    Fielder_Update(pplayer);
}

// Splits errors three ways: a collision while running with the ball, an error in the field, and
// one that came straight out of a pitch, which is handled here.
void _UpdateError(Player_tPlayer* pplayer)
{
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    Fielder_tFielder* pfielder = pplayer->pfielder;
    if (pcharacter->eMotion == Mot_motion_F_RunWBallCollide)
    {
        FielderCover_UpdateTagCollision(pplayer);
        return;
    }
    if (Game_game.iPreviousState != GAME_STATE_PITCH)
    {
        Fielder_UpdateError(pplayer);
        return;
    }
    if (!Char_AnimIsFinished(pcharacter))
    {
        return;
    }
    if (pcharacter->eMotion != Mot_motion_F_CrouchFirstMove)
    {
        // Started just before the switch to FIELD, where _UpdateField lets it play out before the
        // fielder update takes over.
        _Start(pplayer, Mot_motion_F_CrouchFirstMove);
    }
    Fielder_ChangeState(pplayer, FIELDER_STATE_MOVEACCEL);
    pfielder->boolCatch = 0;
    pfielder->fErrorTimer = 0.0f;
    Char_ChangeState(pcharacter, CHAR_STATE_FIELD);
}
}  // namespace

// Dispatches on the state he has at the start of the call; a state changed by one of the handlers
// gets its own handler on the next frame.
void Player_UpdateCatcher(Player_tPlayer* pplayer)
{
    if (pplayer->pfielder == nullptr)
    {
        return;
    }
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    switch (pcharacter->iState)
    {
    case CHAR_STATE_TODUGOUT: Player_UpdateToDugout(pplayer); break;
    case CHAR_STATE_ERROR: _UpdateError(pplayer); break;
    // Once he is in one of these he behaves as any fielder does, so nothing of the catcher's own
    // is needed.
    case CHAR_STATE_THROW:
    case CHAR_STATE_JUMP:
    case CHAR_STATE_DIVE:
    case CHAR_STATE_CLIMBWALL: Fielder_Update(pplayer); break;
    case CHAR_STATE_CATCH: _UpdateCatch(pplayer); break;
    case CHAR_STATE_TAGCOLLISION: FielderCover_UpdateTagCollision(pplayer); break;
    case CHAR_STATE_WALLCOLLISION: Fielder_UpdateFielderWallCollision(pplayer); break;
    case CHAR_STATE_SET: _UpdateSet(pplayer); break;
    case CHAR_STATE_STARTNEWPLAY: _UpdateStartNewPlay(pplayer); break;
    case CHAR_STATE_FIELD: _UpdateField(pplayer); break;
    default: break;
    }
    // The pitch is watched from behind him: he is not drawn until the ball is put in play.
    switch (Game_game.iState)
    {
    case GAME_STATE_STARTNEWPLAY:
    case GAME_STATE_SIGNALS:
    case GAME_STATE_SET:
    case GAME_STATE_DELIVER:
    case GAME_STATE_PITCH:
    // Placed after the state updates, so it has the last word within this function. In other game
    // states the flag is left as it is.
    case GAME_STATE_PITCHCATCH: pcharacter->boolDraw = 0; break;
    default: break;
    }
}
