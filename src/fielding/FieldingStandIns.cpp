// The fielding parts not built yet: catches, throws, the selected fielder, the assignment
// behaviours, dives, jumps, walls and errors, base cover, cut-offs and the fielding AI. Each
// answers neutrally (no catch found, nobody chosen, nothing moved) so the fielder update, the
// sides and the timing model can call them; the closest-fielder search and the cover time give
// rough answers from the movement estimate so the timing model has figures to work with.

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

// Until the assignment behaviours are built, a loose ball that nobody plays would lie where it
// stopped for ever (a pitch that got past the catcher, a throw that got away): the fielder
// nearest to it runs to it and picks it up.
void _ChaseLooseBall(Player_tPlayer* pplayer)
{
    const Ball_tBall& ball = Ball_ballGame;
    if (Game_game.iState != GAME_STATE_LOOSEBALL || ball.eState == BALL_STATE_HELD ||
        ball.pplayer != nullptr || _NearestToBall() != pplayer)
    {
        return;
    }
    if (_GroundDistanceToBall(pplayer) <= _kPickUpDistance &&
        ball.vectorPosition.fZ - pplayer->pcharacter->vectorPosition.fZ <= _kPickUpHeight)
    {
        Player_CatchBall(pplayer, &Ball_ballGame);
        return;
    }
    Fielder_tFielder* pfielder = pplayer->pfielder;
    pfielder->vectorMoveTargetPosition = {ball.vectorPosition.fX, ball.vectorPosition.fY, 0.0f};
    pfielder->eMoveUrgency = PLAYER_URGENCY_HIGH;
    pfielder->boolMove = 1;
    Fielder_UpdateFielderState(pplayer);
}
}  // namespace

void _UpdateSelectedFielder(Player_tPlayer* pplayer)
{
    _ChaseLooseBall(pplayer);
}

void _UpdateNonSelectedFielder(Player_tPlayer* pplayer)
{
    switch (pplayer->pfielder->eAssignment)
    {
    case FIELDER_ASSIGNMENT_COVER_FIRST:
    case FIELDER_ASSIGNMENT_COVER_SECOND:
    case FIELDER_ASSIGNMENT_COVER_THIRD:
    case FIELDER_ASSIGNMENT_COVER_HOME: FielderCover_Update(pplayer); return;
    default: _ChaseLooseBall(pplayer); return;
    }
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

void Fielder_SetHitBallType(float, float, float fPitch)
{
    Fielder_fielders.eHitType = fPitch >= 0.6981317f    ? FIELDER_HITTYPE_POPFLY
                                : fPitch >= 0.30543262f ? FIELDER_HITTYPE_FLYBALL
                                : fPitch >= 0.0f        ? FIELDER_HITTYPE_LINEDRIVE
                                                        : FIELDER_HITTYPE_GROUNDER;
}

namespace
{
constexpr int _kNeverFrames = 9999;

Player_tPlayer* _Fielder(int iRole)
{
    Player_tPlayer* p = Player_applayer[iRole];
    return p != nullptr && p->pfielder != nullptr && p->pcharacter != nullptr ? p : nullptr;
}
}  // namespace

int Fielder_TimeTillBaseIsCovered(uint8_t eBase)
{
    if (eBase >= BASE_BASES)
    {
        return _kNeverFrames;
    }
    // Without the cover machine, the holder's run there stands for his time to be ready.
    if (const Player_tPlayer* pcover =
            FielderAI_GetAssignedFielder(Fielder_GetAssignmentFromBase(eBase)))
    {
        return pcover->iFramesToBase[eBase];
    }
    int iBest = _kNeverFrames;
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        const Player_tPlayer* p = _Fielder(iRole);
        if (p != nullptr && Player_GetState(p) != 0 && p->iFramesToBase[eBase] < iBest)
        {
            iBest = p->iFramesToBase[eBase];
        }
    }
    return iBest;
}

Player_tPlayer* CutoffAI_GetCutoffMan(uint8_t eBase)
{
    if (eBase < BASE_FIRST || eBase > BASE_HOME)
    {
        return nullptr;
    }
    return FielderAI_GetAssignedFielder(
        static_cast<uint8_t>(FIELDER_ASSIGNMENT_CUTOFF_FIRST + eBase - BASE_FIRST));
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

void CutoffAI_AdjustThrowTarget(Vector3_tVector*) {}
