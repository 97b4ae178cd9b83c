// Cut-offs: on a long throw an infielder or the pitcher lines up between the ball and the base
// so the throw can be caught and relayed. Chooses the cut-off men for the play, answers who and
// where they are, shortens a throw that goes through one, and drives the cut-off man's frame.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"

namespace
{
// A throw from nearer than this (ground feet) to the base needs nobody in between.
constexpr float _kCutoffMinDistance = 150.0f;
// The cut-off man stands this share of the throw's length out from the base.
constexpr float _kCutoffShare = 0.3f;
// A candidate must beat the present cut-off man to the spot by more than this.
constexpr int _kCutoffTakeOverFrames = 20;
// Throws through the cut-off man from this far (ground feet) are brought in to him, chest high.
constexpr float _kShortenMinDistance = 100.0f;
constexpr float _kShortenedHeight = 5.0f;
// The move-to-target drive: arrived within 1 ft, no new run within 5 ft.
constexpr float _kArrivedDistance = 1.0f;
constexpr float _kNoNewRunDistance = 5.0f;
constexpr float _kCutoffCatchError = 4.0f;
constexpr float _kPi = 3.1415927f;

// Keeps every later step within the four bases that have a cut-off duty, so _CutoffAssignment and
// the base positions are never reached with the null base or the dugout.
bool _IsCutoffBase(int iBase)
{
    return iBase >= BASE_FIRST && iBase <= BASE_HOME;
}

// Relies on the cut-off duties standing in the same order as the bases, first to home. The base
// must already have passed _IsCutoffBase, or the sum lands on some unrelated duty.
Fielder_enumAssignment _CutoffAssignment(int iBase)
{
    return static_cast<Fielder_enumAssignment>(FIELDER_ASSIGNMENT_CUTOFF_FIRST + iBase -
                                               BASE_FIRST);
}

// Offers one candidate the duty. A man with another duty is left alone, and the present holder
// keeps his place unless the candidate is clearly quicker, which stops the duty from flipping
// between two men on small changes.
void _SetClosestAssignment(Player_tPlayer* apPlayer_Fielder, Fielder_enumAssignment a_iAssign,
                           const Vector3_tVector* a_vectorPosition)
{
    Player_tPlayer* p = apPlayer_Fielder;
    if (p == nullptr)
    {
        return;
    }
    Player_tPlayer* q = FielderAI_GetAssignedFielder(a_iAssign);
    const Fielder_enumAssignment eOwn = p->pfielder->eAssignment;
    // The holder's spot is refreshed on each call, because the source of the throw may have moved.
    // If the lookup names someone else for the same duty, the two still have to race for it below.
    if (eOwn == a_iAssign)
    {
        p->vectorCutoffPosition = *a_vectorPosition;
        if (q == p)
        {
            return;
        }
    }
    else if (eOwn != FIELDER_ASSIGNMENT_NULL)
    {
        return;  // busy with another duty
    }
    if (q != nullptr && q->pcharacter != nullptr)
    {
        const int tp = AI_Query_Move(p, PLAYER_URGENCY_HIGH, &p->pcharacter->vectorPosition,
                                     a_vectorPosition, BASE_NULL, 1.0f, 0.0f, 0.0f, 1);
        const int tq = AI_Query_Move(q, PLAYER_URGENCY_HIGH, &q->pcharacter->vectorPosition,
                                     a_vectorPosition, BASE_NULL, 1.0f, 0.0f, 0.0f, 1);
        // With the candidate needing 40 frames, a present man needing 60 stays and one needing 61
        // is replaced.
        if (!(tp + _kCutoffTakeOverFrames < tq))
        {
            return;
        }
    }
    FielderAI_SetExclusiveAssignment(p, a_iAssign);
    p->vectorCutoffPosition = *a_vectorPosition;
}

// Places the spot on the line from the target to the source, at 0.3 of the distance between source
// and base. From 200 feet that is 60 feet out, and from under 150 feet nobody is assigned.
void _AssignCutoff(int eBase, const Vector3_tVector* pSource)
{
    // Only the four bases have cut-off men: a loose throw (NULL) or the dugout gets none.
    if (!_IsCutoffBase(eBase))
    {
        return;
    }
    const Vector3_tVector& base = Base_avectorBasePositions[eBase];
    const float d = std::hypot(pSource->fX - base.fX, pSource->fY - base.fY);
    if (d < _kCutoffMinDistance)
    {
        return;
    }
    const Vector3_tVector A =
        Game_game.iState == GAME_STATE_THROWN ? Fielder_fielders.vectorThrowTargetGlove : base;
    const float ux = pSource->fX - A.fX;
    const float uy = pSource->fY - A.fY;
    const float L = std::hypot(ux, uy);
    Vector3_tVector P = A;
    // A source exactly on the target gives no direction, and the division by L would fail, so the
    // spot then stays on the target.
    if (L > 0.0f)
    {
        P.fX += _kCutoffShare * d * ux / L;
        P.fY += _kCutoffShare * d * uy / L;
    }
    if (Game_game.iState == GAME_STATE_THROWN &&
        CutoffAI_IsBallPastPos(&P, static_cast<uint8_t>(eBase)))
    {
        return;
    }
    // The ball's side of the field decides which middle infielder is tried first.
    const Vector3_tVector& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND].vectorBallPosition;
    const bool bThirdBaseSide = !(land.fX > land.fY);
    int aiRole[2];
    if (eBase == BASE_HOME)
    {
        aiRole[0] = PLAYER_ROLE_PITCHER;
        aiRole[1] = bThirdBaseSide ? PLAYER_ROLE_THIRDBASE : PLAYER_ROLE_FIRSTBASE;
    }
    else
    {
        aiRole[0] = bThirdBaseSide ? PLAYER_ROLE_SHORTSTOP : PLAYER_ROLE_SECONDBASE;
        aiRole[1] = bThirdBaseSide ? PLAYER_ROLE_SECONDBASE : PLAYER_ROLE_SHORTSTOP;
    }
    // The order matters: once the first man has the duty he is the present holder, so the second
    // takes it only by beating him by more than 20 frames. If the first is missing or busy, the
    // second gets his chance.
    for (int iRole : aiRole)
    {
        _SetClosestAssignment(_FieldingPlayer(iRole), _CutoffAssignment(eBase), &P);
    }
}
}  // namespace

// Corrects the shared cut-off base before using it: first becomes second, and it is never left
// below the base of the play. Both changes stay in tAiData after the call.
void CutoffAI_AssignCutoffs()
{
    if (tAiData.iCutoffBase == BASE_FIRST)
    {
        tAiData.iCutoffBase = BASE_SECOND;
    }
    if (tAiData.iCutoffBase < tAiData.iPlayBase)
    {
        tAiData.iCutoffBase = tAiData.iPlayBase;
    }
    Vector3_tVector source{};
    switch (Game_game.iState)
    {
    case GAME_STATE_HITINAIR:
    case GAME_STATE_HITONGROUND: source = tAiData.vectorClosest; break;
    // With the ball in the air the throw's own target and source decide, and the base chosen in
    // tAiData is passed over.
    case GAME_STATE_THROWN:
        _AssignCutoff(Fielder_fielders.iThrowTargetBase, &Fielder_fielders.vectorThrowSource);
        return;
    default:
    {
        const Ball_tBall& ball = Ball_ballGame;
        // A held ball is placed at its holder's position, and the ball's own position is used when
        // there is no holder or he has no character.
        source = ball.eState == BALL_STATE_HELD && ball.pplayer != nullptr &&
                         ball.pplayer->pcharacter != nullptr
                     ? ball.pplayer->pcharacter->vectorPosition
                     : ball.vectorPosition;
        break;
    }
    }
    switch (tAiData.iCutoffBase)
    {
    case BASE_FIRST:
    case BASE_SECOND:
    case BASE_THIRD: _AssignCutoff(tAiData.iCutoffBase, &source); break;
    case BASE_HOME:
        // A throw home passes third's cut-off man's line first.
        _AssignCutoff(BASE_THIRD, &source);
        _AssignCutoff(BASE_HOME, &source);
        break;
    default: break;
    }
}

// Returns null once a throw has gone past the man's spot, even though he still holds the duty, so
// callers see only a man who can still be of use.
Player_tPlayer* CutoffAI_GetCutoffMan(uint8_t eBase)
{
    if (!_IsCutoffBase(eBase))
    {
        return nullptr;
    }
    Player_tPlayer* p = FielderAI_GetAssignedFielder(_CutoffAssignment(eBase));
    if (p == nullptr || CutoffAI_IsBallPastPos(&p->vectorCutoffPosition, eBase))
    {
        return nullptr;
    }
    return p;
}

// Points into the player himself, so the caller doesn't own it, and the value changes when the
// duty is assigned again.
Vector3_tVector* CutoffAI_GetCutoffPosition(uint8_t eBase)
{
    Player_tPlayer* p = CutoffAI_GetCutoffMan(eBase);
    return p != nullptr ? &p->vectorCutoffPosition : nullptr;
}

// The side of the base on which the spot lies gives the direction of travel. With the spot at x 60
// and the base at 90, a ball at 61 is past and one at 60 is not.
int CutoffAI_IsBallPastPos(const Vector3_tVector* pCutoffPos, uint8_t eBase)
{
    if (Game_game.iState != GAME_STATE_THROWN || eBase >= BASE_BASES)
    {
        return 0;
    }
    // Judged along x alone: every base but second lies off to one side of the field on x.
    const float fBall = Ball_ballGame.vectorPosition.fX;
    if (!(pCutoffPos->fX > Base_avectorBasePositions[eBase].fX))
    {
        return fBall > pCutoffPos->fX ? 1 : 0;
    }
    return fBall < pCutoffPos->fX ? 1 : 0;
}

// Changes the target in place, so a second call shortens it again: a 200 foot throw becomes 140
// feet, then 98. It doesn't check that a cut-off man exists, so that is up to the caller.
void CutoffAI_AdjustThrowTarget(const Player_tPlayer* a_pplayerFrom, Vector3_tVector* pvectorTarget)
{
    if (a_pplayerFrom == nullptr || a_pplayerFrom->pball == nullptr)
    {
        return;
    }
    const Vector3_tVector& ball = a_pplayerFrom->pball->vectorPosition;
    const float ux = ball.fX - pvectorTarget->fX;
    const float uy = ball.fY - pvectorTarget->fY;
    const float d = std::hypot(ux, uy);
    if (d < _kShortenMinDistance)
    {
        return;
    }
    pvectorTarget->fX += _kCutoffShare * ux;
    pvectorTarget->fY += _kCutoffShare * uy;
    pvectorTarget->fZ = _kShortenedHeight;
}

void _SelectAnticipatedCutoff(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    if (pc->eMotion != Mot_motion_F_WOBallToCAB && pc->eMotion != Mot_motion_F_WOBallToWaitForCatch)
    {
        return;
    }
    // A catch already under way is left to finish. The call that sees its end only clears the
    // flag, and a new catch can be picked from the next call on.
    if (f->boolCatch)
    {
        if (Char_AnimIsFinished(pc))
        {
            f->boolCatch = 0;
        }
        return;
    }
    Fielder_CalcCatchResults r{};
    Fielder_PickCatchAnim(a_pplayer, CatchData_Cutoffs, &r, 1, 0, 0, 0, 0, _kCutoffCatchError, 0,
                          0);
    if (!r.boolStartAnim)
    {
        return;
    }
    f->boolCatch = 1;
    f->boolCompoundCatch = 1;
    f->boolDive = 0;
    f->boolJump = 0;
    f->pCatchEntry = r.pCatchEntry;
    Char_StartAnimWithMirrorAndSpeed(pc, r.iAnim, f->boolLeftHanded, r.fAnimSpeedAdjust);
}

// Running to the spot comes first, and the motions below are handled only in frames when the move
// reports nothing to do.
void _UpdateCutoff(Player_tPlayer* a_pplayer, uint8_t a_eBase)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    // A base out of range falls back to index 0, so the throw time lookup stays inside its array.
    const int iBase = a_eBase < BASE_BASES ? static_cast<int>(a_eBase) : 0;
    f->vectorMoveTargetPosition = a_pplayer->vectorCutoffPosition;
    // Half the throw time less 60: a time of 200 leaves 40, 120 leaves 0, and anything shorter
    // gives a negative timer.
    f->iMoveTimer = tAiData.iThrowTimeToBase[iBase] / 2 - 60;
    if (Fielder_UpdateMoveToTarget(a_pplayer, &f->vectorMoveTargetPosition, f->iMoveTimer,
                                   _kArrivedDistance, _kNoNewRunDistance))
    {
        return;
    }
    const Fielder_enumState eState = f->cState.eState;
    if (eState == FIELDER_STATE_MOVE || eState == FIELDER_STATE_MOVEACCEL)
    {
        Fielder_StartMotion(a_pplayer, Mot_motion_F_WOBallLoop);
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
    }
    // Read after the stop above, so the switch works on the motion that the stop has just started
    // and not on the old run.
    const Motion_eMotion eMotion = pc->eMotion;
    const bool bThrown = Game_game.iState == GAME_STATE_THROWN;
    switch (eMotion)
    {
    case Mot_motion_F_CutOffCatch:
        if (Char_AnimIsFinished(pc))
        {
            if (f->boolThrow)
            {
                Fielder_StartThrow2(a_pplayer, f->iThrowTargetBase, nullptr);
            }
            else
            {
                Fielder_Stop(a_pplayer);
            }
        }
        break;
    case Mot_motion_F_HubwithoutBallTurn:
    case Mot_motion_F_WOBallToWaitForCatch:
    case Mot_motion_F_WOBallLoop:
        // Skipped once he is already waiting, or the waiting motion would restart every frame and
        // never finish, and the catch below needs it finished.
        if (bThrown && Fielder_fielders.iThrowTargetBase == a_eBase &&
            eMotion != Mot_motion_F_WOBallToWaitForCatch)
        {
            const Vector2_structVector source = {Fielder_fielders.vectorThrowSource.fX,
                                                 Fielder_fielders.vectorThrowSource.fY};
            Player_TurnTowardsTarget(a_pplayer, &source, _kPi);
            Char_StartMotionWithMirrorAndSpeed(pc, Mot_motion_F_WOBallToWaitForCatch,
                                               f->boolLeftHanded, f->fRunSpeedMultiplier);
        }
        else if (bThrown)
        {
            if (!Char_AnimIsFinished(pc))
            {
                break;
            }
            if (eMotion == Mot_motion_F_WOBallToWaitForCatch)
            {
                // Without a planned cut-off he holds the waiting pose and lets the throw go by.
                if (tAiData.bCutoff)
                {
                    _SelectAnticipatedCutoff(a_pplayer);
                    if (f->boolCatch)
                    {
                        Fielder_ChangeState(a_pplayer, FIELDER_STATE_CATCH);
                    }
                }
            }
            else
            {
                Fielder_Stop(a_pplayer);
            }
        }
        else if (f->cState.eState != FIELDER_STATE_TURN)
        {
            _StartTurn(a_pplayer);
        }
        else if (f->boolMove)
        {
            Fielder_StartMove(a_pplayer);
        }
        else if (Char_AnimIsFinished(pc))
        {
            Fielder_Stop(a_pplayer);
        }
        break;
    default:
        if (Char_AnimIsFinished(pc))
        {
            Fielder_StartMotion(a_pplayer, Mot_motion_F_WOBallLoop);
            Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
        }
        break;
    }
}
