// What every fielder but the selected one does each frame: the pre-pitch set stance, holding a
// runner on, standing in place, backing up a throw, shagging behind the chaser and walking off;
// covers and cut-offs have machines of their own. Also the time until a base is covered.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"

namespace
{
// Runs one frame for a fielder who is not the selected one. _UpdateNonSelectedFielder first lets a
// nearby live ball, a catch in progress or the reaction delay take the frame, and otherwise picks
// a routine from the assignment. The routines that move him write a target, a frame budget and
// boolMove into the fielder record before calling Fielder_UpdateFielderState. A routine may also
// hand out a new assignment, which takes effect at the next dispatch. The set stance and the
// runner-holding stance share iBehaviorTimer as a cursor into the set table.
constexpr float _kPi = 3.1415927f;
// A fielder this few frames from the ball on a live hit goes for it whatever his duty.
constexpr int _kShagAnywayFrames = 20;
// Holding a runner: the spot counts as reached within this (ft).
constexpr float _kHoldReached = 0.5f;
// Standing in place: a base this near (ft) is his to back up while runners move.
constexpr float _kNearBase = 10.0f;
// Moves shorter than this (ft) are not worth a run.
constexpr float _kMoveWorthIt = 2.0f;
// Back-ups stand this far (ft) in front of or behind the base, on the line from the mound.
constexpr float _kBackupDistance = 20.0f;
// Throw back-ups: a throwing cover man this far off his base swaps with a back-up this near.
constexpr float _kCoverOffBase = 10.0f;
// Both limits must hold: a cover man 12 ft off the bag swaps with a back-up 28 ft from it, but not
// with one 31 ft away.
constexpr float _kBackupNearBase = 30.0f;
// A shagger this near (ft) the selected fielder's intercept leaves the ball to him.
constexpr float _kShagBackOff = 25.0f;
// Within this distance (ft) of his intercept point the shagger stops running.
constexpr float _kShagArrived = 1.0f;
// The gather search opens below this many frames to the attempt: 39 searches, 40 still waits.
constexpr int _kShagCatchFrames = 40;
// Glove-to-ball error (ft) allowed in the regular catch set; the special sets carry their own
// limits.
constexpr float _kShagCatchError = 3.0f;
// Stands for "nobody will cover it"; at 60 frames a second it is well over two minutes.
constexpr int _kNeverFrames = 9999;

// Where a holding fielder stands, from the base's fixed position.
const Vector3_tVector _aBaseHoldOffsets[4] = {
    {0.0f, 0.0f, 0.0f}, {-1.75f, 1.75f, 0.0f}, {8.0f, -12.0f, 0.0f}, {10.0f, -1.5f, 0.0f}};
// Back-ups line up on the line from here (beside the mound) through the base.
constexpr Vector3_tVector _kBackupReference = {43.0f, 43.0f, 0.0f};

// Flat distance: height is left out, so a glove-high or raised point does not make a fielder seem
// farther away.
float _Ground(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return std::hypot(a.fX - b.fX, a.fY - b.fY);
}

// Goes by position number, where 1 and 2 are pitcher and catcher. Those two fail both this test
// and the outfielder test, so the set-stance starts guarded by the pair pass them by.
bool _IsInfielder(const Player_tPlayer* p)
{
    return p->iPosition >= 3 && p->iPosition <= 6;
}

bool _IsOutfielder(const Player_tPlayer* p)
{
    return p->iPosition >= 7 && p->iPosition <= 9;
}

// Callers turn these assignments into a base by subtraction, so the three must stay consecutive
// and in base order.
bool _IsHoldAssignment(Fielder_enumAssignment e)
{
    return e == FIELDER_ASSIGNMENT_HOLD_FIRST || e == FIELDER_ASSIGNMENT_HOLD_SECOND ||
           e == FIELDER_ASSIGNMENT_HOLD_THIRD;
}

// There is no range check: the offset table has four entries, so iBase must be 0 to 3. The callers
// here pass first, second or third.
Vector3_tVector _HoldSpot(int iBase)
{
    const Vector3_tVector& base = Base_avectorBasePositions[iBase];
    const Vector3_tVector& o = _aBaseHoldOffsets[iBase];
    return {base.fX + o.fX, base.fY + o.fY, base.fZ + o.fZ};
}

// Height is dropped, and the limit passed is pi, the largest difference two headings can have.
void _TurnFullyToward(Player_tPlayer* p, const Vector3_tVector& at)
{
    const Vector2_structVector target = {at.fX, at.fY};
    Player_TurnTowardsTarget(p, &target, _kPi);
}

void _AdvanceStep(Fielder_tFielder* f)
{
    // The counter also holds the walk-off delay: wrap before and after stepping.
    int i = f->iBehaviorTimer % FIELDER_IDLE_STEPS;
    // The remainder keeps the sign of the timer in C++, so a negative count needs one more lap
    // added. If there were 9 steps, -2 would become 7.
    i = i < 0 ? i + FIELDER_IDLE_STEPS : i;
    f->iBehaviorTimer = (i + 1) % FIELDER_IDLE_STEPS;
}

// Reads the current entry with the same wrap but does not store it, so repeated reads in a frame
// agree until _AdvanceStep moves the cursor.
int _SetTableEntry(const Fielder_tFielder* f)
{
    int i = f->iBehaviorTimer % FIELDER_IDLE_STEPS;
    i = i < 0 ? i + FIELDER_IDLE_STEPS : i;
    return iFielder_set_table[i];
}

// Makes the target his own position as well as clearing boolMove, so no distance is left over for
// a later state update to run off.
void _StopWhereHeIs(Player_tPlayer* p)
{
    Fielder_tFielder* f = p->pfielder;
    f->vectorMoveTargetPosition = p->pcharacter->vectorPosition;
    f->boolMove = 0;
}

// The set stance before the pitch: fielders drop into it one after another by the set table.
void _UpdateFielderSet(Player_tPlayer* p)
{
    Fielder_tFielder* f = p->pfielder;
    Char_tCharacter* pc = p->pcharacter;
    const Fielder_enumAssignment eAssign = f->eAssignment;
    const bool bHolding = _IsHoldAssignment(eAssign);
    // Still running when the stance is due: he is put on his exact spot and goes straight into a
    // set motion. The rest of the function then sees the new motion.
    if (pc->eMotion == Mot_motion_F_Run || pc->eMotion == Mot_motion_F_Jog)
    {
        Vector3_tVector spot{};
        if (bHolding)
        {
            // The offset from HOLD_FIRST is the offset from first base, so HOLD_THIRD gives
            // BASE_FIRST + 2.
            spot = _HoldSpot(BASE_FIRST + (eAssign - FIELDER_ASSIGNMENT_HOLD_FIRST));
        }
        else
        {
            Fielder_GetFielderPositionByRole(p->iRole, &spot);
        }
        Char_AdjustPosition(pc, &spot);
        if (_IsInfielder(p))
        {
            if (pc->eMotion != Mot_motion_F_HubToSet)
            {
                Fielder_StartMotion(p, Mot_motion_F_HubToSet);
            }
            Fielder_ChangeState(p, FIELDER_STATE_NULL);
        }
        else if (_IsOutfielder(p))
        {
            Fielder_StartMotion(p, Mot_motion_F_IdleToOutfielderSet);
        }
        // Moving the cursor gives his next timed start a different table entry, which keeps the
        // delays from repeating.
        _AdvanceStep(f);
    }
    // A step-out abandons the stance, and the turn toward home below is skipped with it.
    if (Game_game.iState == GAME_STATE_STEPOUT)
    {
        Char_ChangeState(pc, CHAR_STATE_STEPOUT);
        return;
    }
    if (pc->eMotion == Mot_motion_F_Idle || pc->eMotion == Mot_motion_F_IdleLoop ||
        pc->eMotion == Mot_motion_P_Idle)
    {
        // Waits ten frames per table unit, counted from the start of the character's own state: an
        // entry of 3 starts him at frame 30.
        if (pc->iStateFrame >= 10 * _SetTableEntry(f) && _IsInfielder(p))
        {
            Fielder_StartMotion(p, Mot_motion_F_IdleToHubwoBall);
            _AdvanceStep(f);
        }
        // A runner-holder is left out because his role position would pull him off the hold spot.
        if (!bHolding)
        {
            Vector3_tVector spot{};
            Fielder_GetFielderPositionByRole(p->iRole, &spot);
            Char_AdjustPosition(pc, &spot);
        }
    }
    if (pc->eMotion == Mot_motion_F_IdleToHubwoBall && Char_AnimIsFinished(pc))
    {
        Fielder_StartMotion(p, Mot_motion_F_WOBallLoop);
    }
    _TurnFullyToward(p, Base_avectorBasePositions[BASE_HOME]);
    // Copied after the starts above, so a fielder who has just gone into a set motion this frame
    // is not started a second time.
    const Motion_eMotion eMotion = pc->eMotion;
    if (eMotion != Mot_motion_F_HubToSet && eMotion != Mot_motion_F_IdleToOutfielderSet &&
        eMotion != Mot_motion_F_OutfielderSetLoop &&
        (Game_game.iState == GAME_STATE_DELIVER || Game_game.iState == GAME_STATE_PITCH))
    {
        // The exact match on frame 1 makes this a single start. On later frames of the delivery he
        // falls through to the timed branch like the others.
        if (eAssign == FIELDER_ASSIGNMENT_HOLD_FIRST && Game_game.iState == GAME_STATE_DELIVER &&
            Game_game.iStateFrame == 1)
        {
            // Off the bag with the delivery.
            Char_StartAnim(pc, f->boolLeftHanded ? Mot_anim_fshubwotofs_1st_l
                                                 : Mot_anim_fshubwotofs_1st_r);
        }
        else if (Game_game.iStateFrame >= 7 * _SetTableEntry(f))
        {
            // This delay runs on the game state's counter rather than the character's, at seven
            // frames per unit: an entry of 4 means frame 28 of the delivery or pitch.
            if (_IsInfielder(p))
            {
                Fielder_StartMotion(p, Mot_motion_F_HubToSet);
                // NULL is the state that the reaction delay in _UpdateNonSelectedFielder tests
                // for, so an infielder in his set stance waits out that delay after a hit.
                Fielder_ChangeState(p, FIELDER_STATE_NULL);
                _AdvanceStep(f);
            }
            else if (_IsOutfielder(p))
            {
                Fielder_StartMotion(p, Mot_motion_F_IdleToOutfielderSet);
                _AdvanceStep(f);
            }
        }
    }
    if (pc->eMotion == Mot_motion_F_IdleToOutfielderSet && Char_AnimIsFinished(pc))
    {
        Fielder_StartMotion(p, Mot_motion_F_OutfielderSetLoop);
    }
    // Once the pitch has been caught for a few frames the stance is dropped and he goes back to
    // idle.
    if (Game_game.iState == GAME_STATE_PITCHCATCH && Game_game.iStateFrame >= 3)
    {
        Char_ChangeState(pc, CHAR_STATE_IDLE);
    }
}

void _UpdateHoldBase(Player_tPlayer* p, int iBase)
{
    Fielder_tFielder* f = p->pfielder;
    Char_tCharacter* pc = p->pcharacter;
    const Vector3_tVector H = _HoldSpot(iBase);
    // Substate 0 means not yet confirmed on the spot. He is placed and the frame ends; the next
    // frame measures again and moves on to 1 when he is within half a foot.
    if (f->iBehaviorSubState == 0)
    {
        if (_Ground(pc->vectorPosition, H) > _kHoldReached)
        {
            Char_InitPosition(pc, &H);
            // The branch below recognises the waiting first baseman by this motion.
            if (p->iRole == PLAYER_ROLE_FIRSTBASE)
            {
                Fielder_StartMotion(p, Mot_motion_F_CoverBaseToWFC);
            }
            return;
        }
        f->iBehaviorSubState = 1;
    }
    if (f->eAssignment == FIELDER_ASSIGNMENT_HOLD_FIRST &&
        pc->eMotion == Mot_motion_F_CoverBaseToWFC)
    {
        // On the bag facing the pitcher until he delivers.
        _TurnFullyToward(p, _kBackupReference);
        // The set update is held back until now. Calling it from the first delivery frame lets its
        // frame 1 test start the move off the bag.
        if (Game_game.iState == GAME_STATE_DELIVER)
        {
            _UpdateFielderSet(p);
        }
        return;
    }
    // _UpdateFielderSet also turns him home, but not on a step-out, where it returns early; this
    // turn covers that case.
    _TurnFullyToward(p, Base_avectorBasePositions[BASE_HOME]);
    _UpdateFielderSet(p);
}

void _StandInPlace(Player_tPlayer* p)
{
    Fielder_tFielder* f = p->pfielder;
    Char_tCharacter* pc = p->pcharacter;
    // Coming out of the set crouch takes the whole frame. Leaving the NULL state also means the
    // reaction delay no longer holds him.
    if (pc->eMotion == Mot_motion_F_HubToSet)
    {
        Fielder_StartAnim(p, Mot_anim_fsset1tohubwo);
        Fielder_ChangeState(p, FIELDER_STATE_STOPPED);
        return;
    }
    // A catch-and-throw that has played out without the ball in hand has nothing to throw, so it
    // is ended here.
    if (f->boolCompoundCatch && Char_AnimIsFinished(pc) && p->pball == nullptr)
    {
        Fielder_BreakOutOfCompound(p);
    }
    const bool bStable = BaseRunner_BaseRunnersAreStable() != 0;
    bool bTarget = false;
    Vector3_tVector target = pc->vectorPosition;
    // With the runners settled he goes to a hold spot or his normal position; with runners moving
    // he considers a nearby base instead.
    if (bStable)
    {
        const bool bOnFirst = BaseRunner_RunnerOnFirst() != 0;
        const bool bOnSecond = BaseRunner_RunnerOnSecond() != 0;
        const bool bOnThird = BaseRunner_RunnerOnThird() != 0;
        if (p->iRole == PLAYER_ROLE_FIRSTBASE && bOnFirst)
        {
            target = _HoldSpot(BASE_FIRST);
        }
        else if (p->iRole == PLAYER_ROLE_SECONDBASE && bOnSecond)
        {
            target = _HoldSpot(BASE_SECOND);
        }
        else if (p->iRole == PLAYER_ROLE_THIRDBASE && (bOnThird || bOnSecond))
        {
            // A runner on second also brings the third baseman to his hold spot. With that runner
            // alone, the second and third basemen both hold and the rest take their role
            // positions.
            target = _HoldSpot(BASE_THIRD);
        }
        else
        {
            Fielder_GetFielderPositionByRole(p->iRole, &target);
        }
        f->fMoveUrgencyDial = 0.0f;
        bTarget = true;
    }
    else
    {
        // The first base within 10 ft ends the search. Out of reach of them all, he stays where he
        // is.
        for (int iBase = BASE_FIRST; iBase <= BASE_HOME; ++iBase)
        {
            if (Fielder_GetPlayerDistanceToBase(p, static_cast<uint8_t>(iBase)) <= _kNearBase)
            {
                _ReturnBaseBackupPosition(static_cast<uint8_t>(iBase), &pc->vectorPosition,
                                          &target);
                bTarget = true;
                break;
            }
        }
    }
    if (bTarget)
    {
        f->vectorMoveTargetPosition = target;
        // In effect no deadline: at 60 frames a second this is more than four hours.
        f->iMoveTimer = 999999;
        // A spot 1.5 ft away is ignored and one 2.5 ft away is run to, which stops small shuffles
        // around the target.
        f->boolMove = _Ground(pc->vectorPosition, target) > _kMoveWorthIt ? 1 : 0;
    }
    else
    {
        _StopWhereHeIs(p);
    }
    // Must follow the writes to the target and boolMove. It may change the motion, so the tests
    // below read eMotion afresh.
    Fielder_UpdateFielderState(p);
    // With runners moving, infield roles do not stay in the idle pose but go to the ready stance.
    if (p->iRole < PLAYER_ROLE_LEFTFIELD && !bStable && pc->eMotion == Mot_motion_F_Idle)
    {
        Fielder_StartMotion(p, Mot_motion_F_IdleToHubwoBall);
    }
    // Read after the possible start above, so it describes the clip playing now.
    const bool bFinished = Char_AnimIsFinished(pc) != 0;
    switch (pc->eMotion)
    {
    case Mot_motion_F_Idle:
    case Mot_motion_F_WOBallToIdle:
        if (bFinished)
        {
            _StartIdleFidget(p);
        }
        break;
    case Mot_motion_F_OutfielderSetLoop: _StartIdleFidget(p); break;
    case Mot_motion_F_HubwithoutBallTurn:
    case Mot_motion_F_WOBallLoop:
        // Outfielders, and anyone while runners are settled, turn to the mound and relax to idle;
        // an infielder with runners moving keeps turning with the ball.
        if (_IsOutfielder(p) || bStable)
        {
            _UpdateSlowTurn(p, &Pitcher_vectorMound);
            // Asked again instead of using bFinished, because the slow turn has run in between.
            if (Char_AnimIsFinished(pc))
            {
                Fielder_StartMotion(p, Mot_motion_F_WOBallToIdle);
                Fielder_ChangeState(p, FIELDER_STATE_STOPPED);
            }
        }
        else
        {
            _UpdateSlowTurn(p, &Ball_ballGame.vectorPosition);
            if (Char_AnimIsFinished(pc))
            {
                Fielder_Stop(p);
            }
        }
        break;
    default:
        // Any other motion is allowed to play out before he is stopped.
        if (bFinished)
        {
            Fielder_Stop(p);
        }
        break;
    }
}

void _UpdateThrowBackup(Player_tPlayer* p, int iBase)
{
    Fielder_tFielder* f = p->pfielder;
    const auto eBase = static_cast<uint8_t>(iBase);
    const Fielder_enumAssignment eCover = Fielder_GetAssignmentFromBase(eBase);
    Player_tPlayer* C = Player_GetPlayerCoveringBase(eBase);
    const float fMine = Fielder_GetPlayerDistanceToBase(p, eBase);
    if (C == nullptr)
    {
        // Nobody on the bag: the back-up takes it unless the selected fielder is nearer.
        Player_tPlayer* pselected = _SelectedFieldingPlayer();
        // A tie goes to the back-up: at 40 ft each, he takes the bag. The new duty starts with the
        // next frame's dispatch.
        if (pselected == nullptr || Fielder_GetPlayerDistanceToBase(pselected, eBase) >= fMine)
        {
            Fielder_SetAssignment(p, eCover);
        }
        return;
    }
    if (Player_GetState(C) == CHAR_STATE_THROW &&
        Fielder_GetPlayerDistanceToBase(C, eBase) > _kCoverOffBase && fMine <= _kBackupNearBase)
    {
        // The cover man is throwing away from his bag: the back-up takes the bag over.
        Fielder_SetAssignment(C, f->eAssignment);
        // Must come second: f belongs to p, so changing p first would hand the cover man his own
        // cover duty back instead of the back-up duty.
        Fielder_SetAssignment(p, eCover);
        return;
    }
    const int iThrowTime = tAiData.iThrowTimeToBase[iBase];
    // A zero time means there is no throw to back up. Before the release any base with a time
    // counts; once the ball is thrown, just its target does.
    if (iThrowTime != 0 &&
        (Game_game.iState != GAME_STATE_THROWN || Fielder_fielders.iThrowTargetBase == iBase))
    {
        _ReturnBaseBackupPosition(eBase, &p->pcharacter->vectorPosition,
                                  &f->vectorMoveTargetPosition);
        // Aims to be in place 20 frames before the ball: a 90 frame throw leaves him 70.
        f->iMoveTimer = iThrowTime - 20;
        f->boolMove =
            _Ground(p->pcharacter->vectorPosition, f->vectorMoveTargetPosition) > _kMoveWorthIt ? 1
                                                                                                : 0;
    }
    else
    {
        f->vectorMoveTargetPosition = p->pcharacter->vectorPosition;
        f->iMoveTimer = 0;
        Fielder_Stop(p);
    }
    Fielder_UpdateFielderState(p);
}

void _UpdateShagBackup(Player_tPlayer* p)
{
    Fielder_tFielder* f = p->pfielder;
    Char_tCharacter* pc = p->pcharacter;
    // He runs to the attempt position, while the arrival test below measures against the intercept
    // position.
    f->vectorMoveTargetPosition = p->vectorAttemptPosition;
    // Running is the default; _StopWhereHeIs below takes it back.
    f->boolMove = 1;
    bool bAllowed = Game_game.iState != GAME_STATE_THROWN && Game_game.iState != GAME_STATE_FIELDED;
    Player_tPlayer* pselected = _SelectedFieldingPlayer();
    if (pselected == nullptr)
    {
        f->eMoveUrgency = PLAYER_URGENCY_HIGH;
    }
    else if (_Ground(pc->vectorPosition, tAiData.vectorSelected) <= _kShagBackOff)
    {
        // Leave the ball to the selected fielder when he has it.
        const Fielder_tFielder* s = pselected->pfielder;
        // He counts as having it when a catch is under way without a jump and none of the
        // last-ditch, bad-catch or bad-dive marks is set.
        const bool bHasIt = pselected->iLastDitchAttempt == 0 && pselected->iBadCatch == 0 &&
                            pselected->iBadDive == 0 && s->boolCatch && !s->boolJump;
        if (bHasIt || s->eSelectedFielderMode == FIELDER_SELECTEDFIELDERMODE_POPUP)
        {
            bAllowed = false;
        }
    }
    // Stopping rewrites the target set above, so it has to come before Fielder_UpdateFielderState.
    if (!bAllowed || _Ground(pc->vectorPosition, p->vectorInterceptPosition) <= _kShagArrived)
    {
        _StopWhereHeIs(p);
    }
    if (pc->eMotion == Mot_motion_F_PopFlyLoop)
    {
        _SelectAnticipatedPopup(p);
    }
    // Leaves a 20 frame margin before the ball: an attempt 50 frames off gives him 30.
    f->iMoveTimer = p->iAttemptTime - 20;
    Fielder_UpdateFielderState(p);
    // boolCatch is read again here, so a pop-up catch started a few lines up is not replaced by a
    // gather. BASE_NULL leaves out the test that the ball is caught near a base.
    if (!f->boolCatch && bAllowed && p->iAttemptTime < _kShagCatchFrames)
    {
        _SelectAnticipatedGather(p, _kShagCatchError, BASE_NULL, 1);
    }
}

void _StopWhenDone(Player_tPlayer* p)
{
    if (Char_AnimIsFinished(p->pcharacter) || _AnimCarriesFlag2(p->pcharacter))
    {
        Fielder_Stop(p);
    }
}
}  // namespace

// Works along the unit vector from the reference through the base. For a base at (43, 133) that
// vector is (0, 1), so an infield-side source gets (43, 113) and any other gets (43, 153).
void _ReturnBaseBackupPosition(uint8_t a_eBase, const Vector3_tVector* a_pvectorSource,
                               Vector3_tVector* a_pvectorDest)
{
    // An out-of-range base falls back to entry 0, and the switch then leaves it on the far side.
    const Vector3_tVector& base = Base_avectorBasePositions[a_eBase < BASE_BASES ? a_eBase : 0];
    float ux = base.fX - _kBackupReference.fX;
    float uy = base.fY - _kBackupReference.fY;
    const float L = std::hypot(ux, uy);
    // A base lying on the reference point would divide by zero; the result is then the base
    // itself.
    ux = L > 0.0f ? ux / L : 0.0f;
    uy = L > 0.0f ? uy / L : 0.0f;
    const float x = a_pvectorSource->fX;
    const float y = a_pvectorSource->fY;
    bool bInfieldSide = false;
    // Each case tests the quadrant that opens from that base toward the infield. A source level
    // with the base on either axis counts as behind it.
    switch (a_eBase)
    {
    case BASE_FIRST: bInfieldSide = x < base.fX && y > base.fY; break;
    case BASE_SECOND: bInfieldSide = x < base.fX && y < base.fY; break;
    case BASE_THIRD: bInfieldSide = x > base.fX && y < base.fY; break;
    case BASE_HOME: bInfieldSide = x > base.fX && y > base.fY; break;
    default: break;
    }
    // In front of the base on the source's side, else behind it.
    const float s = bInfieldSide ? -_kBackupDistance : _kBackupDistance;
    *a_pvectorDest = {base.fX + s * ux, base.fY + s * uy, base.fZ};
}

void _UpdateNonSelectedFielder(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    // Cleared each frame, so a routine has to ask for movement again to keep him running.
    f->boolMove = 0;
    // After the third out he heads for the dugout, but a plate block or tag collision in progress
    // is left to finish.
    if (Game_game.iOuts >= 3 && pc->eMotion != Mot_motion_F_CoverBaseToBlockPlate &&
        pc->iState != CHAR_STATE_TAGCOLLISION)
    {
        Fielder_SetAssignment(a_pplayer, FIELDER_ASSIGNMENT_GOTODUGOUT);
    }
    const int iState = Game_game.iState;
    if (iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND)
    {
        // A fielder 19 frames away chases and one 20 away keeps his duty. Bunts and last-ditch
        // attempts are excluded.
        if (a_pplayer->iAttemptTravelTime < _kShagAnywayFrames &&
            a_pplayer->iLastDitchAttempt == 0 && !Ball_ballGame.boolBunted)
        {
            _UpdateShagBackup(a_pplayer);
            // Resets the cover machine, so if he returns to covering he does not resume from a
            // stale step.
            f->cover.eState = FIELDERCOVER_STATE_NULL;
            return;
        }
        // A catch already playing runs on under its own state instead of being overridden by his
        // duty.
        if (f->boolCatch && f->eAssignment != FIELDER_ASSIGNMENT_SHAG_BACKUP)
        {
            Fielder_UpdateFielderState(a_pplayer);
            f->cover.eState = FIELDERCOVER_STATE_NULL;
            return;
        }
        // Reaction delay, only until he has started doing something.
        if (tAiData.iFramesSinceHit < f->iReactionTimer && f->cState.eState == FIELDER_STATE_NULL)
        {
            return;
        }
    }
    switch (f->eAssignment)
    {
    case FIELDER_ASSIGNMENT_SET: _UpdateFielderSet(a_pplayer); break;
    case FIELDER_ASSIGNMENT_HOLD_POSITION:
    case FIELDER_ASSIGNMENT_HOLD_POSITION_OFF_BASE: _StandInPlace(a_pplayer); break;
    case FIELDER_ASSIGNMENT_SHAG_BACKUP: _UpdateShagBackup(a_pplayer); break;
    case FIELDER_ASSIGNMENT_COVER_FIRST:
    case FIELDER_ASSIGNMENT_COVER_SECOND:
    case FIELDER_ASSIGNMENT_COVER_THIRD:
    case FIELDER_ASSIGNMENT_COVER_HOME: FielderCover_Update(a_pplayer); break;
    case FIELDER_ASSIGNMENT_HOLD_FIRST:
    case FIELDER_ASSIGNMENT_HOLD_SECOND:
    case FIELDER_ASSIGNMENT_HOLD_THIRD:
        // This and the two conversions below rely on each assignment group being listed in the
        // order first, second, third, home.
        _UpdateHoldBase(a_pplayer, BASE_FIRST + (f->eAssignment - FIELDER_ASSIGNMENT_HOLD_FIRST));
        break;
    case FIELDER_ASSIGNMENT_CUTOFF_FIRST:
    case FIELDER_ASSIGNMENT_CUTOFF_SECOND:
    case FIELDER_ASSIGNMENT_CUTOFF_THIRD:
    case FIELDER_ASSIGNMENT_CUTOFF_HOME:
        _UpdateCutoff(
            a_pplayer,
            static_cast<uint8_t>(BASE_FIRST + (f->eAssignment - FIELDER_ASSIGNMENT_CUTOFF_FIRST)));
        break;
    case FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST:
    case FIELDER_ASSIGNMENT_THROW_BACKUP_SECOND:
    case FIELDER_ASSIGNMENT_THROW_BACKUP_THIRD:
    case FIELDER_ASSIGNMENT_THROW_BACKUP_HOME:
        _UpdateThrowBackup(a_pplayer,
                           BASE_FIRST + (f->eAssignment - FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST));
        break;
    case FIELDER_ASSIGNMENT_GOTODUGOUT: Player_UpdateToDugout(a_pplayer); break;
    default: _StopWhenDone(a_pplayer); break;
    }
}

int Fielder_TimeTillBaseIsCovered(uint8_t eBase)
{
    const Fielder_enumAssignment eCover = Fielder_GetAssignmentFromBase(eBase);
    if (eCover != FIELDER_ASSIGNMENT_NULL)
    {
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            const Player_tPlayer* p = _FieldingPlayer(iRole);
            // A player whose state is zero is passed over. The first match in role order settles
            // it.
            if (p != nullptr && Player_GetState(p) != 0 && p->pfielder->eAssignment == eCover)
            {
                // Seconds become whole frames, rounded down: 0.49 s gives 29.
                return static_cast<int>(60.0f * FieldCover_GetTimeUntilReadyToCatch(eBase));
            }
        }
    }
    // Guards the iFramesToBase index used below.
    if (eBase >= BASE_BASES)
    {
        return _kNeverFrames;
    }
    const Player_tPlayer* pbest = nullptr;
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        const Player_tPlayer* p = _FieldingPlayer(iRole);
        // Nobody has the duty yet, so the quickest man to the base is the estimate. The strict
        // comparison keeps the lower role on a tie.
        if (p != nullptr && Player_GetState(p) != 0 &&
            (pbest == nullptr || p->iFramesToBase[eBase] < pbest->iFramesToBase[eBase]))
        {
            pbest = p;
        }
    }
    return pbest != nullptr ? pbest->iFramesToBase[eBase] : _kNeverFrames;
}
