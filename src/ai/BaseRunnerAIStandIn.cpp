// The least of the computer's base running: until the timing model gives the steps the ball
// and the runners need to each base, both are estimated here from distances.

#include <cmath>

#include "src/ai/BaseRunnerAI.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// A runner covers 0.4468 ft per step at speed factor 1 (the run cycle).
constexpr float _kRunnerFeetPerStep = 0.4468f;
// A throw travels at about 100 ft/s; taking and releasing it costs about a third of a second,
// a ball nobody holds about a second more before someone can throw it.
constexpr float _kThrowFeetPerStep = 100.0f / 60.0f;
constexpr int _kHeldBallSteps = 20;
constexpr int _kLooseBallSteps = 60;
// A runner goes only when he beats the ball by this many steps.
constexpr int _kSendMargin = 15;
// The ball this near a base makes a play there close whatever the times.
constexpr float _kBallNearBase = 15.0f;

bool _ValidBase(int iBase)
{
    return iBase >= BASE_FIRST && iBase <= BASE_HOME;
}

float _GroundDistance(const Vector3_tVector& a, const Vector3_tVector& b)
{
    const float fDx = a.fX - b.fX;
    const float fDy = a.fY - b.fY;
    return std::sqrt(fDx * fDx + fDy * fDy);
}

int _RunnerStepsTo(const Player_tPlayer* pplayer, int iBase)
{
    const float fSpeed = Baserunner_QueryFatiguedRunnerSpeed(pplayer);
    const float fFeet =
        _GroundDistance(pplayer->pcharacter->vectorPosition, Base_avectorBasePositions[iBase]);
    return static_cast<int>(fFeet / (_kRunnerFeetPerStep * (fSpeed > 0.5f ? fSpeed : 0.5f)));
}

int _BallStepsTo(int iBase)
{
    const Ball_tBall& ball = Ball_ballGame;
    const float fFeet = _GroundDistance(ball.vectorPosition, Base_avectorBasePositions[iBase]);
    const bool bHeld = ball.eState == BALL_STATE_HELD;
    return static_cast<int>(fFeet / _kThrowFeetPerStep) +
           (bHeld ? _kHeldBallSteps : _kLooseBallSteps);
}

bool _Hit()
{
    return Game_game.iState == GAME_STATE_HITINAIR || Game_game.iState == GAME_STATE_HITONGROUND;
}
}  // namespace

int BaseRunnerAI_PotentialClosePlayAtBase(Player_tPlayer* pplayer, int iBase)
{
    if (pplayer == nullptr || pplayer->pbaserunner == nullptr || !_ValidBase(iBase))
    {
        return 0;
    }
    if (Game_game.iState == GAME_STATE_THROWN && Fielder_fielders.iThrowTargetBase == iBase)
    {
        return 1;
    }
    if (_GroundDistance(Ball_ballGame.vectorPosition, Base_avectorBasePositions[iBase]) <
        _kBallNearBase)
    {
        return 1;
    }
    const int iAllowance = _Hit() ? 15 : 30;
    return _RunnerStepsTo(pplayer, iBase) >= _BallStepsTo(iBase) - iAllowance ? 1 : 0;
}

int BaseRunnerAI_ShouldSendRunner(Player_tPlayer* pplayer, Base_enumBase eDestination)
{
    if (pplayer == nullptr || pplayer->pbaserunner == nullptr || !_ValidBase(eDestination))
    {
        return 0;
    }
    return _RunnerStepsTo(pplayer, eDestination) + _kSendMargin < _BallStepsTo(eDestination) ? 1
                                                                                             : 0;
}

void BaseRunnerAI_SendRunner(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr || pplayer->pbaserunner == nullptr || pplayer->pteam == nullptr ||
        !Team_IsComputer(pplayer->pteam))
    {
        return;
    }
    BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
    if (prunner->boolOut || prunner->eAwardedBase > BASE_FIRST || prunner->eForcedBase != BASE_NULL)
    {
        return;  // the rules move him
    }
    const int iPrevious = prunner->ePreviousBase;
    if (iPrevious >= BASE_HOME)
    {
        return;
    }
    const int iNext = iPrevious + 1;
    // The batter-runner runs out his hit to first before anything is decided for him.
    if (pplayer->iRole == PLAYER_ROLE_BATTER && iPrevious == BASE_NULL)
    {
        return;
    }
    if (BaseRunner_RunnerIsForced(pplayer) && Game_game.iState != GAME_STATE_HITINAIR)
    {
        BaseRunner_SendToBase(pplayer, static_cast<Base_enumBase>(iNext));
        return;
    }
    // A ball in the air: with two outs he runs, otherwise he stays near his base to tag up.
    if (Game_game.iState == GAME_STATE_HITINAIR)
    {
        if (Game_game.iOuts >= 2)
        {
            BaseRunner_SendToBase(pplayer, static_cast<Base_enumBase>(iNext));
        }
        else
        {
            BaseRunner_SendToBase(pplayer, static_cast<Base_enumBase>(iPrevious));
        }
        return;
    }
    // Past halfway he is committed; on or near his base he goes only when he beats the ball.
    const float fFraction = prunner->fBasePathLocation - static_cast<float>(iPrevious);
    if (fFraction >= 0.5f && prunner->eRunTargetBase == iNext)
    {
        return;
    }
    if (BaseRunnerAI_ShouldSendRunner(pplayer, static_cast<Base_enumBase>(iNext)))
    {
        BaseRunner_SendToBase(pplayer, static_cast<Base_enumBase>(iNext));
    }
    else if (iPrevious != BASE_NULL)
    {
        BaseRunner_SendToBase(pplayer, static_cast<Base_enumBase>(iPrevious));
    }
}
