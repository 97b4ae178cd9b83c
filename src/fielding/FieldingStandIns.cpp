// What the fielding still borrows: a loose ball nobody plays is chased by the fielder nearest
// it (the behaviours call it for the fielders off the ball).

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

int _PickUpLooseBallStandIn(Player_tPlayer* pplayer)
{
    return _ChaseLooseBall(pplayer);
}
