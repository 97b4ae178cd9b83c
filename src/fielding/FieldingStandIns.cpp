// The fielding parts not built yet: the selected fielder, dives, jumps, walls and errors, base
// cover and its throw aim. Each answers neutrally (no catch found, nothing moved) so the fielder
// update, the sides and the timing model can call them; the cover man runs to his bag and his
// time to be ready comes from the movement estimate so the timing model has figures to work with.

#include <cmath>

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"

namespace
{
// Ground distance (feet) within which the stand-in fielder picks a loose ball up.
constexpr float _kPickUpDistance = 2.5f;
constexpr float _kPickUpHeight = 3.0f;

float _GroundDistanceToBall(const Player_tPlayer* pplayer)
{
    const Vector3_tVector& at = pplayer->pcharacter->vectorPosition;
    const Vector3_tVector& ball = Ball_ballGame.vectorPosition;
    return std::hypot(ball.fX - at.fX, ball.fY - at.fY);
}

// The fielder of roles 0..8 nearest the ball on the ground, or null.
const Player_tPlayer* _NearestToBall()
{
    const Player_tPlayer* pnearest = nullptr;
    float fBest = 0.0f;
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        if (p == nullptr || p->pfielder == nullptr || p->pcharacter == nullptr ||
            p->pcharacter->iState != CHAR_STATE_FIELD)
        {
            continue;
        }
        const float d = _GroundDistanceToBall(p);
        if (pnearest == nullptr || d < fBest)
        {
            pnearest = p;
            fBest = d;
        }
    }
    return pnearest;
}

// Until the selected fielder is built, a loose ball would lie where it stopped for ever (a pitch
// that got past the catcher, a throw that got away): the fielder nearest to it runs to it and
// picks it up. 1 when it took his frame.
int _ChaseLooseBall(Player_tPlayer* pplayer)
{
    const Ball_tBall& ball = Ball_ballGame;
    if (Game_game.iState != GAME_STATE_LOOSEBALL || ball.eState == BALL_STATE_HELD ||
        ball.pplayer != nullptr || _NearestToBall() != pplayer)
    {
        return 0;
    }
    if (_GroundDistanceToBall(pplayer) <= _kPickUpDistance &&
        ball.vectorPosition.fZ - pplayer->pcharacter->vectorPosition.fZ <= _kPickUpHeight)
    {
        Player_CatchBall(pplayer, &Ball_ballGame);
        return 1;
    }
    Fielder_tFielder* pfielder = pplayer->pfielder;
    pfielder->vectorMoveTargetPosition = {ball.vectorPosition.fX, ball.vectorPosition.fY, 0.0f};
    pfielder->eMoveUrgency = PLAYER_URGENCY_HIGH;
    pfielder->boolMove = 1;
    Fielder_UpdateFielderState(pplayer);
    return 1;
}
}  // namespace

void _UpdateSelectedFielder(Player_tPlayer* pplayer)
{
    _ChaseLooseBall(pplayer);
}

int _PickUpLooseBallStandIn(Player_tPlayer* pplayer)
{
    return _ChaseLooseBall(pplayer);
}

int _CheckForFielderWallCollision(Player_tPlayer*)
{
    return 0;
}

void _UpdateClimbWall(Player_tPlayer*) {}

void _UpdateDive(Player_tPlayer*) {}

void _UpdateJump(Player_tPlayer*) {}

void Fielder_UpdateError(Player_tPlayer* pplayer)
{
    Fielder_tFielder* pfielder = pplayer != nullptr ? pplayer->pfielder : nullptr;
    if (pfielder == nullptr)
    {
        return;
    }
    constexpr float kStep = 1.0f / 60.0f;
    pfielder->fErrorTimer = pfielder->fErrorTimer > kStep ? pfielder->fErrorTimer - kStep : 0.0f;
}

void Fielder_UpdateFielderWallCollision(Player_tPlayer*) {}

void Fielder_UpdateTagCollision(Player_tPlayer*) {}

void Fielder_SetHitBallType(float, float, float fPitch)
{
    Fielder_fielders.eHitType = fPitch >= 0.6981317f    ? FIELDER_HITTYPE_POPFLY
                                : fPitch >= 0.30543262f ? FIELDER_HITTYPE_FLYBALL
                                : fPitch >= 0.0f        ? FIELDER_HITTYPE_LINEDRIVE
                                                        : FIELDER_HITTYPE_GROUNDER;
}

int FielderCover_DecideCatcherCollision()
{
    const Player_tPlayer* pcatcher = Player_applayer[PLAYER_ROLE_CATCHER];
    if (pcatcher == nullptr || pcatcher->pfielder == nullptr || pcatcher->pcharacter == nullptr)
    {
        return 0;
    }
    const Fielder_tFielder* pfielder = pcatcher->pfielder;
    if (Game_game.iState != GAME_STATE_THROWN || Fielder_fielders.iThrowTargetBase != BASE_HOME ||
        pfielder->eAssignment != FIELDER_ASSIGNMENT_COVER_HOME || pfielder->boolLeftHanded ||
        Fielder_fielders.iSelectedFielderRole == PLAYER_ROLE_CATCHER)
    {
        return 0;
    }
    const Fielder_enumState eState = pfielder->cState.eState;
    if (eState != FIELDER_STATE_STOPPED && eState != FIELDER_STATE_CATCH)
    {
        return 0;
    }
    const Ball_tBall& ball = Ball_ballGame;
    const Vector3_tVector& at = pcatcher->pcharacter->vectorPosition;
    const float fDx = ball.vectorPosition.fX - at.fX;
    const float fDy = ball.vectorPosition.fY - at.fY;
    const float fDz = ball.vectorPosition.fZ - at.fZ;
    const float fDistance = std::sqrt(fDx * fDx + fDy * fDy + fDz * fDz);
    // A ball that barely moves is not arriving.
    return ball.fSpeed > 1.0f && fDistance / ball.fSpeed < 0.4f ? 1 : 0;
}

Player_tPlayer* Player_GetPlayerCoveringBase(uint8_t a_eBase)
{
    const Fielder_enumAssignment eCover = Fielder_GetAssignmentFromBase(a_eBase);
    if (eCover == FIELDER_ASSIGNMENT_NULL)
    {
        return nullptr;
    }
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* p = Player_applayer[iRole];
        if (p != nullptr && p->pfielder != nullptr && p->pfielder->eAssignment == eCover)
        {
            return p;
        }
    }
    return nullptr;
}

// By the cover state: on the way, his run to the bag plus half a second to set; at the bag half a
// second, waiting for the throw none.
float FieldCover_GetTimeUntilReadyToCatch(uint8_t a_eBase)
{
    Player_tPlayer* p = Player_GetPlayerCoveringBase(a_eBase);
    if (p == nullptr || p->pcharacter == nullptr || p->pcharacter->iState == CHAR_STATE_ERROR)
    {
        return -1.0f;
    }
    switch (p->pfielder->cover.eState)
    {
    case FIELDERCOVER_STATE_NULL:
    case FIELDERCOVER_STATE_MOVE:
    case FIELDERCOVER_STATE_CHANGELOC:
    {
        const int iFrames =
            AI_Query_Move(p, PLAYER_URGENCY_HIGH, &p->pcharacter->vectorPosition,
                          &Base_avectorBasePositions[a_eBase], a_eBase, 1.0f, 1.0f, 0.0f, 1);
        return 0.5f + static_cast<float>(iFrames) / 60.0f;
    }
    case FIELDERCOVER_STATE_MOVEDECEL:
    case FIELDERCOVER_STATE_TURN:
    case FIELDERCOVER_STATE_READY: return 0.5f;
    case FIELDERCOVER_STATE_WAITFORCATCH:
    case FIELDERCOVER_STATE_DPWAIT: return 0.0f;
    default: return -1.0f;
    }
}

// Until the cover machine exists the cover man runs to the bag and waits there.
void FielderCover_Update(Player_tPlayer* a_pplayer)
{
    const auto eBase = static_cast<uint8_t>(
        BASE_FIRST + (a_pplayer->pfielder->eAssignment - FIELDER_ASSIGNMENT_COVER_FIRST));
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    pfielder->vectorMoveTargetPosition = Base_avectorBasePositions[eBase];
    if (Fielder_UpdateMoveToTarget(a_pplayer, &pfielder->vectorMoveTargetPosition, 60, 1.0f, 3.0f))
    {
        return;
    }
    const Fielder_enumState eState = pfielder->cState.eState;
    if (eState == FIELDER_STATE_MOVE || eState == FIELDER_STATE_MOVEACCEL ||
        eState == FIELDER_STATE_NULL)
    {
        Fielder_Stop(a_pplayer);
    }
}

int FielderAI_IsDoublePlaySituation()
{
    Player_tPlayer* pfirst = Player_applayer[PLAYER_ROLE_RUNNERONFIRST];
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    return Game_game.iOuts < 2 && BaseRunnerAI_DoesRunnerMatter(pfirst) &&
                   BaseRunnerAI_DoesRunnerMatter(pbatter) && Baserunner_IsBatterValidBaserunner() &&
                   !Ball_ballGame.boolBunted && pfirst->pbaserunner != nullptr &&
                   pfirst->pbaserunner->fBasePathLocation <= 2.0f
               ? 1
               : 0;
}

void FieldCover_GetThrowTarget(uint8_t eBase, Vector3_tVector* pvectorTarget)
{
    const Vector3_tVector& at = Base_avectorBasePositions[eBase < BASE_BASES ? eBase : 0];
    *pvectorTarget = {at.fX, at.fY, 3.0f};
    Fielder_fielders.boolOfflineThrow = 0;
}

int FielderCover_SelectDPThrowAnim(Player_tPlayer*)
{
    return 0;
}
