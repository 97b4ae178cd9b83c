#pragma once
// What the timing model's files share: the frame arithmetic of throws and runs, and the play
// choice that the per-frame update runs after the runners' think values.

#include "src/core/math/Vector.h"

struct Player_tPlayer;

// A time nobody can make (frames), and the run time of a ball that nobody will carry.
constexpr int AI_NEVER_FRAMES = 9999;
constexpr int AI_NO_RUN_FRAMES = 99999;
// Frames a fielder takes to set and throw after he gets the ball.
constexpr int AI_THROW_SET_FRAMES = 45;
// Feet per frame of a throw when nobody is there to make it (110 ft/s).
constexpr float AI_DEFAULT_THROW_FEET_PER_FRAME = 1.8333f;

// 1..4: a base one can run or throw to.
bool _AiIsBase(int iBase);
float _AiGroundDistance(const Vector3_tVector& a, const Vector3_tVector& b);
// trunc(feet / feet per frame), 9999 when the rate is not positive or the answer is larger.
int _AiFrames(float fFeet, float fFeetPerFrame);
// Frames a throw by the player takes over the feet at his speed toward the base, 92 % of it
// beyond 200 ft when bLong; a missing thrower throws at the default rate.
int _AiThrowFrames(Player_tPlayer* pthrower, int iTowardBase, float fFeet, bool bLong);

// The play base, role and urgency of the live ball (after the runners' think values).
void _CalcPlayBase();
