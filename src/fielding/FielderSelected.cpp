// The selected fielder's frame: the side's command (from the controller or the computer) turned
// into catches, throws, dives, jumps and runs, with the pop-up, tag-runner and gather modes.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/math/Trig.h"
#include "src/fielding/CatchData.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// Half a turn in radians. It is the last argument of the ordinary turn calls, where the tag mode
// passes the much smaller _kTagTurn.
constexpr float _kPi = 3.1415927f;
// A selected fielder this close to his move target has arrived.
constexpr float _kArrivedDistance = 1.0f;
// Catch-search errors (feet) of the automatic catch.
constexpr float _kLastDitchCatchError = 6.5f;
constexpr float _kHurriedCatchError = 7.5f;
constexpr float _kCatchError = 3.0f;
// Fewer than this many frames to the intercept and a ball faster than the speed below make a catch
// hurried: 10 frames at 41 mph qualifies, 11 frames does not.
constexpr int _kHurriedCatchFrames = 11;
constexpr float _kHurriedCatchMph = 40.0f;
// The dive search when no dive was ordered.
constexpr float _kDiveSearchError = 10.0f;
constexpr float _kBadDiveHeightError = 5.0f;
// Pop-up mode: how near the falling ball and how high it must be; the frames kept in hand.
constexpr float _kPopupNear = 7.0f;
constexpr float _kPopupHeight = 20.0f;
// Taken off the frames left until the ball's BELOW6 event, so an event 50 frames away leaves him
// 30 to get there.
constexpr int _kPopupLeadFrames = 20;
constexpr float _kCrowdedDistance = 35.0f;
constexpr float _kInfieldSquare = 130.0f;
// Tag-runner mode.
constexpr float _kTagLook = 2.3561945f;  // 135 degrees either side of his facing
constexpr float _kTagSearch = 30.0f;
constexpr float _kLowTagBase = 10.0f;
constexpr float _kTagLead = 0.35f;  // seconds ahead both are projected
constexpr float _kLowTagReach = 6.5f;
constexpr float _kTagReach = 3.0f;
// 10 degrees, so a tagging fielder follows his runner only gradually.
constexpr float _kTagTurn = 0.17453292f;
// The first baseman's reaction after retiring the batter, facing between these (radians).
constexpr float _kReactionFacingLo = 1.8325957f;
// The two limits are about 105 and 165 degrees, and both ends are excluded.
constexpr float _kReactionFacingHi = 2.8797932f;

// With no defensive team set this is false, so callers then take the same branches as for a
// person.
bool _ComputerDefence()
{
    return Team_pteamDefense != nullptr && Team_IsComputer(Team_pteamDefense) != 0;
}

bool _CommandIsMove()
{
    return Team_pteamDefense != nullptr && Team_pteamDefense->command.eCommand == TEAM_COMMAND_MOVE;
}

// Height is ignored here, so a point under a high ball can count as reached. The tag tests use
// _Distance, which includes height.
float _Ground(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return std::hypot(a.fX - b.fX, a.fY - b.fY);
}

float _Distance(const Vector3_tVector& a, const Vector3_tVector& b)
{
    const float dx = a.fX - b.fX, dy = a.fY - b.fY, dz = a.fZ - b.fZ;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool _AnimDoneOrFlag2(Char_tCharacter* pc)
{
    return Char_AnimIsFinished(pc) || _AnimCarriesFlag2(pc);
}

void _TurnTowardHome(Player_tPlayer* p)
{
    const Vector3_tVector& home = Base_avectorBasePositions[BASE_HOME];
    const Vector2_structVector to = {home.fX, home.fY};
    Player_TurnTowardsTarget(p, &to, _kPi);
}

// Step 2: the computer first baseman who has just retired the batter on a throw, with nobody
// else on, shows his reaction instead of throwing the ball around.
bool _FirstBaseReaction(Player_tPlayer* p)
{
    Fielder_tFielder* f = p->pfielder;
    Char_tCharacter* pc = p->pcharacter;
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // Every condition must hold. A false result lets the rest of the frame run as usual, including
    // any queued throw.
    if (!_ComputerDefence() || p->iRole != PLAYER_ROLE_FIRSTBASE || p->pball == nullptr ||
        pbatter == nullptr || pbatter->pbaserunner == nullptr || !pbatter->pbaserunner->boolOut ||
        f->eLastAssignment != FIELDER_ASSIGNMENT_COVER_FIRST ||
        f->cState.ePreviousState != FIELDER_STATE_CATCH || !BaseRunner_BasesEmpty() ||
        !(pc->fDirection > _kReactionFacingLo && pc->fDirection < _kReactionFacingHi))
    {
        return false;
    }
    // True is also returned while he waits for his current animation and while the reaction plays.
    // The caller then ends the frame, so nothing interrupts it and it is not restarted.
    if (pc->eMotion == Mot_motion_F_Reaction || !_AnimDoneOrFlag2(pc))
    {
        return true;
    }
    // Drops a throw already queued, which step 13 would otherwise send once the reaction is over.
    f->boolThrow = 0;
    Fielder_StartAnim(p, Mot_anim_fsgoodreaction1);
    return true;
}

// Step 11: the catch chosen for him as the ball comes near; 1 when one started.
int _AutomaticCatch(Player_tPlayer* p)
{
    const Ball_tBall& ball = Ball_ballGame;
    const int iState = Game_game.iState;
    // The widest fitting case is not searched for: the first match wins, so a last-ditch attempt
    // uses 6.5 feet even when the hurried test would also pass with 7.5.
    if (_ComputerDefence() && p->iLastDitchAttempt)
    {
        _SelectAnticipatedGather(p, _kLastDitchCatchError, BASE_NULL, 0);
    }
    else if (_ComputerDefence() && tAiData.iFramesTillSelectedIntercept < _kHurriedCatchFrames &&
             ball.fXYSpeedMPH > _kHurriedCatchMph && iState != GAME_STATE_THROWN &&
             iState != GAME_STATE_FIELDED)
    {
        _SelectAnticipatedGather(p, _kHurriedCatchError, BASE_NULL, 0);
        p->iBadCatch = 1;
    }
    else
    {
        _SelectAnticipatedGather(p, _kCatchError, BASE_NULL, 1);
    }
    // The caller gets here only with boolCatch clear, so a nonzero value means the search above
    // has just started a catch.
    return p->pfielder->boolCatch;
}

void _StartDive(Player_tPlayer* p)
{
    Fielder_tFielder* f = p->pfielder;
    // An animation picked along with the order is used as it is. Without one he dives forward, and
    // the search below only judges that dive.
    if (f->eJumpDiveAnim != 0)
    {
        Fielder_StartAnim(p, static_cast<Motion_eAnim>(f->eJumpDiveAnim));
    }
    else
    {
        Fielder_StartAnim(p, Mot_anim_fndive_forward);
        // Zeroed first, so a search that fills in nothing leaves iValid at 0 and the dive counts
        // as bad. A valid result more than 5 feet off in height is bad too.
        Fielder_CalcCatchResults r{};
        Fielder_PickCatchAnim(p, CatchData_Dives, &r, 1, 0, 1, 0, 0, _kDiveSearchError, 0, 0);
        if (!r.iValid || r.fDistZError > _kBadDiveHeightError)
        {
            p->iBadDive = 1;
        }
    }
    // Both are cleared so that one order gives one dive. A leftover boolDive would start another
    // at step 14, and a leftover animation would be taken by the next dive or jump, which share
    // the field.
    f->eJumpDiveAnim = 0;
    f->boolDive = 0;
    Char_ChangeState(p->pcharacter, CHAR_STATE_DIVE);
    Fielder_ChangeState(p, FIELDER_STATE_DIVE);
}

void _StartJump(Player_tPlayer* p)
{
    Fielder_tFielder* f = p->pfielder;
    // Zero means no animation came with the order, and the plain standing jump is used.
    const Motion_eAnim eAnim = f->eJumpDiveAnim != 0 ? static_cast<Motion_eAnim>(f->eJumpDiveAnim)
                                                     : Mot_anim_fjjumpfromwoball;
    // The plain jumps go straight up, facing the plate.
    if (eAnim == Mot_anim_fjjumpfromwoball || eAnim == Mot_anim_fjjumpfromrun)
    {
        _TurnTowardHome(p);
    }
    Fielder_StartAnim(p, eAnim);
    f->eJumpDiveAnim = 0;
    Char_ChangeState(p->pcharacter, CHAR_STATE_JUMP);
    Fielder_ChangeState(p, FIELDER_STATE_JUMP);
}

// Step 16: 1 when he counts as arrived.
bool _Move(Player_tPlayer* p)
{
    Fielder_tFielder* f = p->pfielder;
    Char_tCharacter* pc = p->pcharacter;
    if (!_CommandIsMove())
    {
        // With no move command he counts as arrived, which sends the caller on to the turn or
        // stop. A missing team ends up here as well.
        f->boolMove = 0;
        return true;
    }
    if (_Ground(pc->vectorPosition, f->vectorMoveTargetPosition) < _kArrivedDistance)
    {
        return true;
    }
    // A run is started only from standing, turning or slowing down, and adjusted only in full
    // movement. Other states, such as the acceleration, are left to play on.
    switch (f->cState.eState)
    {
    case FIELDER_STATE_STOPPED:
    case FIELDER_STATE_TURN:
    case FIELDER_STATE_MOVEDECEL: Fielder_StartMove(p); break;
    case FIELDER_STATE_MOVE:
        // A person steering changes run cycles at once; autopilot and the computer ease off.
        if ((f->fAutoPilot <= 0.0f && !_ComputerDefence()) || _TimeToAdjustMove(p))
        {
            _SetFielderMoveAnim(p, Fielder_SelectUrgencyMoveAnim(f->eMoveUrgency));
        }
        // The turning step is not steered while it plays.
        if (pc->eMotion != Mot_motion_F_WOBallNoTurnStep)
        {
            _TurnToward(p, &f->vectorMoveTargetPosition, _kPi);
        }
        break;
    default: break;
    }
    return false;
}

Motion_eAnim _TagAnim(const Char_tCharacter* pc, bool bLow)
{
    // The tag is matched to the run cycle he is in, with any other animation treated as the
    // ordinary jog. _UpdateSelectedFielderTagRunner reverses this choice afterwards, so a new tag
    // must be added in both places.
    if (pc->eAnim == Mot_anim_fnruncyclefast)
    {
        return bLow ? Mot_anim_fnruntaglow : Mot_anim_fnruntag;
    }
    if (pc->eAnim == Mot_anim_fjjogcycle_fast)
    {
        return bLow ? Mot_anim_fnfastjogtaglow : Mot_anim_fjjog_fasttag;
    }
    return bLow ? Mot_anim_fnjogtaglow : Mot_anim_fjjogtag;
}

bool _IsNearAnyBase(const Vector3_tVector& at)
{
    // Relies on the bases from first to home being consecutive values. Exactly 10 feet still
    // counts as near.
    for (int b = BASE_FIRST; b <= BASE_HOME; ++b)
    {
        if (_Distance(at, Base_avectorBasePositions[b]) <= _kLowTagBase)
        {
            return true;
        }
    }
    return false;
}
}  // namespace

void Fielder_SetHitBallType(float, float, float a_anglePitch)
{
    // Only the pitch angle decides, tested from the steepest down. The limits are 40 and 17.5
    // degrees: 0.5 radians, about 29 degrees, is a fly ball, exactly 0 is a line drive and
    // anything below is a grounder. The result is shared by all fielders and read by
    // _CheckForPopupMode.
    Fielder_fielders.eHitType = a_anglePitch >= 0.6981317f    ? FIELDER_HITTYPE_POPFLY
                                : a_anglePitch >= 0.30543262f ? FIELDER_HITTYPE_FLYBALL
                                : a_anglePitch >= 0.0f        ? FIELDER_HITTYPE_LINEDRIVE
                                                              : FIELDER_HITTYPE_GROUNDER;
}

int _CheckForPopupMode(Player_tPlayer* a_pplayer, float* a_pfDistanceToCatchCircle)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    const Char_tCharacter* pc = a_pplayer->pcharacter;
    const Ball_tPathEvent& below4 = Ball_PathData.tEvents[BALL_PATHEVENT_BELOW4];
    const Team_tTeam* pteam = Team_pteamDefense;
    // Leaving here does not clear a pop-up mode that is already set, and the distance is not
    // written. The caller therefore starts the distance at 0 and reads the mode field, not this
    // result.
    if (below4.iValid == 0 || a_pplayer->pball != nullptr || f->boolCatch ||
        pc->eMotion == Mot_motion_F_WOBallNoTurnStep || pteam == nullptr ||
        pteam->poptions == nullptr || !pteam->poptions->boolFieldLock)
    {
        return 0;
    }
    const float d = _Ground(pc->vectorPosition, below4.vectorBallPosition);
    *a_pfDistanceToCatchCircle = d;
    // These tests only guard the way in. Once set, the mode lasts when the ball drops below 20
    // feet, until _UpdateSelectedFielderPopup ends it.
    const int eHit = Fielder_fielders.eHitType;
    if (Game_game.iState == GAME_STATE_HITINAIR && d <= _kPopupNear &&
        Ball_ballGame.vectorPosition.fZ >= _kPopupHeight &&
        f->eSelectedFielderMode != FIELDER_SELECTEDFIELDERMODE_POPUP &&
        (eHit == FIELDER_HITTYPE_FLYBALL || eHit == FIELDER_HITTYPE_POPFLY))
    {
        f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_POPUP;
    }
    return f->eSelectedFielderMode == FIELDER_SELECTEDFIELDERMODE_POPUP ? 1 : 0;
}

void _UpdateSelectedFielderPopup(Player_tPlayer* a_pplayer, float)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    // Once the ball is no longer a hit in the air the mode is over, and whether he has the ball
    // decides the next one.
    if (Game_game.iState != GAME_STATE_HITINAIR)
    {
        f->eSelectedFielderMode = a_pplayer->pball != nullptr
                                      ? FIELDER_SELECTEDFIELDERMODE_POSSESSION
                                      : FIELDER_SELECTEDFIELDERMODE_SHAG;
        return;
    }
    const Vector3_tVector point = Ball_PathData.tEvents[BALL_PATHEVENT_BELOW6].vectorBallPosition;
    // Goes negative in the last 20 frames: with 15 left, n is -5.
    const int n = Ball_FramesTillEvent(BALL_PATHEVENT_BELOW6) - _kPopupLeadFrames;
    // More than a foot from the spot with no urgency found for reaching it, he gives up the pop-up
    // and goes back to chasing the ball.
    if (_Ground(pc->vectorPosition, point) > 1.0f &&
        AI_Query_Move_Urgency(a_pplayer, &point, n) == PLAYER_URGENCY_NULL)
    {
        f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_SHAG;
        return;
    }
    f->iMoveTimer = n;
    // A nonzero result ends the frame, so the waiting animation below starts only after the move
    // helper has finished with him.
    if (Fielder_UpdateMoveToTarget(a_pplayer, &point, n, 0.5f, 1.0f))
    {
        return;
    }
    // Checked so that the loop is started once and neither it nor the catch is restarted every
    // frame.
    if (pc->eMotion != Mot_motion_F_PopFlyLoop && pc->eMotion != Mot_motion_F_PopFlyCatch)
    {
        // Standing inside the infield square is enough to be crowded, and the search for others is
        // then skipped. Elsewhere one other fielder within 35 feet is enough, and the loop stops
        // at the first.
        bool bCrowded = pc->vectorPosition.fX > 0.0f && pc->vectorPosition.fX < _kInfieldSquare &&
                        pc->vectorPosition.fY > 0.0f && pc->vectorPosition.fY < _kInfieldSquare;
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD && !bCrowded; ++iRole)
        {
            const Player_tPlayer* o = Player_applayer[iRole];
            bCrowded =
                o != nullptr && o != a_pplayer && o->pcharacter != nullptr &&
                _Ground(o->pcharacter->vectorPosition, pc->vectorPosition) <= _kCrowdedDistance;
        }
        // A random number is drawn only when he is crowded, to pick between two loops.
        const Motion_eAnim eLoop =
            bCrowded ? ((Game_IntRand() & 1) ? Mot_anim_fspopflyloop_2 : Mot_anim_fspopflyloop_1)
                     : Mot_anim_fspopflyloop_3;
        Fielder_StartAnim(a_pplayer, eLoop);
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
    }
    _TurnTowardHome(a_pplayer);
    _SelectAnticipatedPopup(a_pplayer);
}

int _CheckForTagRunnerMode(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const int eMode = f->eSelectedFielderMode;
    // He needs the ball, and the modes listed here are not interrupted by a tag. Testing for the
    // tag mode itself keeps a running tag from being started again.
    if (a_pplayer->pball == nullptr || eMode == FIELDER_SELECTEDFIELDERMODE_POPUP ||
        eMode == FIELDER_SELECTEDFIELDERMODE_GATHER ||
        eMode == FIELDER_SELECTEDFIELDERMODE_TAGRUNNER ||
        eMode == FIELDER_SELECTEDFIELDERMODE_CLIMBWALL)
    {
        return 0;
    }
    Player_tPlayer* ptarget = nullptr;
    float fBest = 0.0f;
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* r = Player_applayer[iRole];
        if (r == nullptr || r->pbaserunner == nullptr || r->pcharacter == nullptr)
        {
            continue;
        }
        const BaseRunner_tBaseRunner* br = r->pbaserunner;
        // The batter counts once he has left the box.
        if (iRole == PLAYER_ROLE_BATTER && br->ePreviousBase == BASE_NULL &&
            br->eRunTargetBase == BASE_NULL)
        {
            continue;
        }
        const int eState = Player_GetState(r);
        // Runners who are out, on a base, awarded one or not in play cannot be tagged.
        if (eState == CHAR_STATE_NULL || eState == CHAR_STATE_TODUGOUT || br->boolOut ||
            br->eAwardedBase != BASE_NULL || br->eOnBase != BASE_NULL)
        {
            continue;
        }
        const float fOff =
            Trig_TargetError(&pc->vectorPosition, pc->fDirection, &r->pcharacter->vectorPosition);
        if (fOff < -_kTagLook || fOff > _kTagLook)
        {
            continue;
        }
        const float d = _Distance(pc->vectorPosition, r->pcharacter->vectorPosition);
        // The first candidate is taken whatever his distance, as fBest starts at 0. On a tie the
        // later role wins.
        if (ptarget == nullptr || d <= fBest)
        {
            ptarget = r;
            fBest = d;
        }
    }
    if (ptarget == nullptr || fBest > _kTagSearch)
    {
        return 0;
    }
    const Char_tCharacter* prc = ptarget->pcharacter;
    // The runner's speed along the fielder's facing. Facing along X with the runner moving at -20
    // in X gives -20: he is coming closer. Zero or less is needed for the longer low reach.
    const float c = prc->vectorVelocity.fX * std::cos(pc->fDirection) +
                    prc->vectorVelocity.fY * std::sin(pc->fDirection);
    const int eRun = ptarget->pbaserunner->eState;
    // A pulled-up slide is always tagged low. Otherwise it takes a base near the fielder, not the
    // runner, and a runner who is not holding, stopped or turning.
    const bool bLow = eRun == BASERUNNER_STATE_SLIDE_PULLUP ||
                      (eRun != BASERUNNER_STATE_HOLD && eRun != BASERUNNER_STATE_STOP &&
                       eRun != BASERUNNER_STATE_TURN && _IsNearAnyBase(pc->vectorPosition));
    const Motion_eAnim eAnim = _TagAnim(pc, bLow);
    // Both are moved 0.35 seconds ahead so the tag starts before they meet. A fielder at X 0
    // moving at 20 and a runner at X 10 moving at -20 come to 7 and 3, which is 4 feet apart:
    // enough for a low tag, too far for a standing one.
    const Vector3_tVector F = {pc->vectorPosition.fX + _kTagLead * pc->vectorVelocity.fX,
                               pc->vectorPosition.fY + _kTagLead * pc->vectorVelocity.fY,
                               pc->vectorPosition.fZ + _kTagLead * pc->vectorVelocity.fZ};
    const Vector3_tVector R = {prc->vectorPosition.fX + _kTagLead * prc->vectorVelocity.fX,
                               prc->vectorPosition.fY + _kTagLead * prc->vectorVelocity.fY,
                               prc->vectorPosition.fZ + _kTagLead * prc->vectorVelocity.fZ};
    const float d = _Distance(F, R);
    if (!((bLow && c <= 0.0f && d < _kLowTagReach) || d < _kTagReach))
    {
        return 0;
    }
    Fielder_StartAnim(a_pplayer, eAnim);
    f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_TAGRUNNER;
    f->pplayerTagTarget = ptarget;
    pc->boolBallInHand = 1;
    return 1;
}

void _UpdateSelectedFielderTagRunner(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const Player_tPlayer* r = f->pplayerTagTarget;
    // Steering stops once the target is out, on a base or too far along his path, but the tag
    // animation still plays to its end below.
    if (r != nullptr && r->pbaserunner != nullptr && r->pcharacter != nullptr &&
        !r->pbaserunner->boolOut && r->pbaserunner->eOnBase == BASE_NULL &&
        r->pbaserunner->fBasePathLocation < 4.0f)
    {
        // Aim at whatever part of him is nearest: his body, hands or feet.
        Vector3_tVector aim = r->pcharacter->vectorPosition;
        float fBest = _Distance(pc->vectorPosition, aim);
        for (int e : {CHAR_REGISTRATION_GLOVEHAND, CHAR_REGISTRATION_THROWHAND,
                      CHAR_REGISTRATION_LEFTFOOT, CHAR_REGISTRATION_RIGHTFOOT})
        {
            const Vector3_tVector& at = r->pcharacter->avectorRegistration[e];
            const float d = _Distance(pc->vectorPosition, at);
            if (d < fBest)
            {
                fBest = d;
                aim = at;
            }
        }
        if (pc->eMotion != Mot_motion_F_HubWithBallTag)
        {
            _TurnToward(a_pplayer, &aim, _kTagTurn);
        }
    }
    if (!Char_AnimIsFinished(pc))
    {
        return;
    }
    // Read before the new animation replaces it, since it tells which run cycle he came from.
    const int eTag = pc->eAnim;
    // With the mode and target released, the next frame's check is free to start another tag.
    f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_POSSESSION;
    f->pplayerTagTarget = nullptr;
    Fielder_StartAnim(a_pplayer,
                      eTag == Mot_anim_fnruntag || eTag == Mot_anim_fnruntaglow
                          ? Mot_anim_fnruncyclefast
                      : eTag == Mot_anim_fjjog_fasttag || eTag == Mot_anim_fnfastjogtaglow
                          ? Mot_anim_fjjogcycle_fast
                          : Mot_anim_fjjogcycle);
}

int _CheckForGatherMode(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    // The mode is entered only on the first frame of the fielded state, by the man with the ball.
    // It then holds until the gather update ends it.
    if (Game_game.iState == GAME_STATE_FIELDED && Game_game.iStateFrame == 0 &&
        a_pplayer->pball != nullptr)
    {
        f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_GATHER;
    }
    return f->eSelectedFielderMode == FIELDER_SELECTEDFIELDERMODE_GATHER ? 1 : 0;
}

void Fielder_UpdateSelectedFielderGather(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const int eAnim = pc->eAnim;
    // The next three tests hold him in the pick-up before any order is heard: some animations for
    // the first 0.2 seconds of the fielded state, others until 65 or 85 percent of their length
    // while a catch is on.
    if ((pc->eMotion == Mot_motion_F_CABToWBall || eAnim == Mot_anim_fngrforelo_1 ||
         eAnim == Mot_anim_fngrbacklo_1 || eAnim == Mot_anim_fngrstrlo_1) &&
        Game_game.iState == GAME_STATE_FIELDED && Game_game.fStateTime < 0.2f)
    {
        return;
    }
    const float t = Char_GetAnimUnitTime(pc);
    if ((pc->eMotion == Mot_motion_F_SlideToWBall || eAnim == Mot_anim_fngrforelo_2 ||
         eAnim == Mot_anim_fngrbacklo_2 || eAnim == Mot_anim_fngrstrlo_2) &&
        f->boolCatch && t < 0.65f)
    {
        return;
    }
    if ((eAnim == Mot_anim_fnotsw || pc->iState == CHAR_STATE_TODUGOUT) && f->boolCatch &&
        t < 0.85f)
    {
        return;
    }
    // A queued throw ends the gather. Clearing boolCatch lets _UpdateSelectedFielder go on in the
    // same frame and reach the throw. A compound catch has to play on instead.
    if (f->boolThrow && !f->boolCompoundCatch)
    {
        f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_POSSESSION;
        f->boolCatch = 0;
        return;
    }
    // A move order is held until 40 percent of the animation has played. The computer then starts
    // with an acceleration step, while a person goes straight into the run cycle.
    if (_CommandIsMove() && !f->boolCompoundCatch)
    {
        if (t >= 0.4f)
        {
            f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_POSSESSION;
            f->boolCatch = 0;
            f->boolCompoundCatch = 0;
            if (_ComputerDefence())
            {
                Fielder_StartFirstMoveAnim(a_pplayer, &f->vectorMoveTargetPosition);
                Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVEACCEL);
            }
            else
            {
                _SetFielderMoveAnim(a_pplayer, Fielder_SelectUrgencyMoveAnim(f->eMoveUrgency));
                Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVE);
            }
        }
        return;
    }
    if (Char_AnimIsFinished(pc))
    {
        f->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_POSSESSION;
    }
}

void _UpdateSelectedFielder(Player_tPlayer* a_pplayer)
{
    // The steps run in priority order, and one that takes over the frame returns. Moving a step
    // changes which order wins when several are pending: a throw beats a dive, a dive beats a
    // jump, and all beat running.
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    // 1. Three outs: nobody is selected any more (the derby keeps its fielder).
    if (Game_game.iOuts >= 3)
    {
        Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_NULL);
        return;
    }
    // 2.
    if (_FirstBaseReaction(a_pplayer))
    {
        return;
    }
    // 3.-5.
    if (a_pplayer->pball != nullptr &&
        (pc->eMotion == Mot_motion_F_WBallLoop || f->cState.eState == FIELDER_STATE_MOVE))
    {
        pc->boolBallInHand = 1;
    }
    if (pc->eAnim == Mot_anim_ffslidenothrow && !Char_AnimIsFinished(pc))
    {
        return;
    }
    // A catch under way cancels a dive order, which would otherwise break out after it.
    if (f->boolCatch && f->boolDive)
    {
        f->boolDive = 0;
    }
    // With the ball already held there is nothing to dive or jump for, so those orders are dropped
    // before they are reached.
    if (Ball_ballGame.eState == BALL_STATE_HELD && Ball_ballGame.pplayer == a_pplayer)
    {
        f->boolDive = 0;
        f->boolJump = 0;
    }
    // 6.-10. The modes.
    if (f->eSelectedFielderMode == FIELDER_SELECTEDFIELDERMODE_CLIMBWALL)
    {
        _PrepareToClimbWall(a_pplayer);
        return;
    }
    float fToCatchCircle = 0.0f;
    // Only the mode is looked at afterwards, so a pop-up begun in an earlier frame is carried on
    // too.
    _CheckForPopupMode(a_pplayer, &fToCatchCircle);
    if (f->eSelectedFielderMode == FIELDER_SELECTEDFIELDERMODE_POPUP)
    {
        _UpdateSelectedFielderPopup(a_pplayer, fToCatchCircle);
        return;
    }
    _CheckForTagRunnerMode(a_pplayer);
    if (f->eSelectedFielderMode == FIELDER_SELECTEDFIELDERMODE_TAGRUNNER)
    {
        _UpdateSelectedFielderTagRunner(a_pplayer);
        return;
    }
    if (_CheckForGatherMode(a_pplayer) || f->boolCatch)
    {
        Fielder_UpdateSelectedFielderGather(a_pplayer);
    }
    // Tested again because the gather update may just have cleared it. If it is still set, the
    // catch owns the frame and no other order is heard.
    if (f->boolCatch)
    {
        Fielder_UpdateFielderState(a_pplayer);
        return;
    }
    // 11.
    if (_AutomaticCatch(a_pplayer))
    {
        return;
    }
    // 12. The crash into the wall plays out; the runners are not stable meanwhile.
    if (pc->eMotion == Mot_motion_F_RunWBallCollide)
    {
        // Reset every frame of the collision, so stable time starts counting from zero. There is
        // no return here, so later orders still apply.
        Game_game.fStablePlayTime = 0.0f;
        if (Char_AnimIsFinished(pc))
        {
            Fielder_Stop(a_pplayer);
        }
    }
    // 13. A queued throw.
    if (f->boolThrow)
    {
        // The computer's fielder finishes slowing down before he throws.
        if (_ComputerDefence() && f->cState.eState == FIELDER_STATE_MOVEDECEL &&
            !Char_AnimIsFinished(pc))
        {
            return;
        }
        // With no runners there is no hurry, so the current animation may finish first. With a
        // runner on, the throw cuts it short.
        if (BaseRunner_NumValidBaserunners() == 0 && !_AnimDoneOrFlag2(pc))
        {
            return;
        }
        Fielder_StartThrow2(a_pplayer, f->iThrowTargetBase,
                            CutoffAI_GetCutoffPosition(f->iThrowTargetBase));
        // Cleared so that the order gives one throw and not another on the next frame.
        f->boolThrow = 0;
        f->boolCompoundCatch = 0;
        return;
    }
    // 14.-15.
    if (f->boolDive)
    {
        _StartDive(a_pplayer);
        return;
    }
    if (f->boolJump)
    {
        _StartJump(a_pplayer);
        return;
    }
    // 16.-18.
    if (_Move(a_pplayer) && f->cState.eState != FIELDER_STATE_MOVEDECEL)
    {
        // _Move must stay first in the test above, as it also does the running. Once he has
        // arrived and is not slowing down, he turns, or stops if no turn was started.
        if (_StartTurn(a_pplayer) == 0)
        {
            Fielder_Stop(a_pplayer);
        }
    }
    Fielder_UpdateFielderState(a_pplayer);
}
