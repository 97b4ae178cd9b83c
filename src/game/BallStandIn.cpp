/*
 * Keeps only the ball's state, clock and holder and moves nothing: a thrown ball stays where it
 * is, and its future position is its present one.
 */
#include "src/game/Ball.h"

#include "src/game/Player.h"

Ball_tBall Ball_ballGame = {};
Ball_tPathAnnotated Ball_PathData = {};

void Ball_Update(Ball_tBall* pball, float dt)
{
    pball->fStateTime += dt;
}

// Restarts the clock even when the state is unchanged.
void Ball_ChangeState(Ball_tBall* pball, int iState)
{
    pball->eState = static_cast<Ball_eState>(iState);
    pball->fStateTime = 0.0f;
}

void Ball_Caught(Ball_tBall* pball, Player_tPlayer* pplayer)
{
    Ball_ChangeState(pball, BALL_STATE_HELD);
    pball->pplayer = pplayer;
    pball->vectorVelocity = {0.0f, 0.0f, 0.0f};
}

void Ball_Throw(Ball_tBall* pball, Player_tPlayer* pthrower, const Vector3_tVector*, float)
{
    Ball_ChangeState(pball, BALL_STATE_INAIR);
    pball->pplayer = pthrower;
}

void Ball_GetFuturePosition(Vector3_tVector* pout, int)
{
    *pout = Ball_ballGame.vectorPosition;
}

void Ball_SetStrikeZonePlanes(float, float) {}
