#pragma once
// The computer's base running: when its runners go, hold or go back, and whether a close play
// at a base is likely. It steers runners only through the runner orders.

#include "src/game/Base.h"

struct Player_tPlayer;

// Every step while the ball is in play, for a runner in BASERUN of a computer-played offense:
// forced runners go, fly balls are tagged up on (or run on with two outs), and hits and
// grounders are run on when the runner beats the ball to the next base.
void BaseRunnerAI_SendRunner(Player_tPlayer* pplayer);
// 1 when a play at the base is likely to be close: the ball is thrown to it or lies near it,
// or the ball can get there about as soon as the runner. A base outside first..home answers 0.
int BaseRunnerAI_PotentialClosePlayAtBase(Player_tPlayer* pplayer, int iBase);
// 1 when the runner would beat the ball to the base (the computer would send him); read only.
int BaseRunnerAI_ShouldSendRunner(Player_tPlayer* pplayer, Base_enumBase eDestination);
// The runner's speed group, 0 (fastest) to 3, from his speed rating (0..1): 0.8 and up 0, 0.7
// and up 1, 0.5 and up 2, else 3 (also for a player without a record).
int BaseRunnerAI_GetSpeedGroup(const Player_tPlayer* p);
// 1 when the runner role is on the field (his character neither NULL nor walking to the dugout)
// and he is not out; 0 for null.
int BaseRunnerAI_DoesRunnerMatter(const Player_tPlayer* pRunner);
// 1 when the runner is caught between bases: live, off the bases, not past third, with neither
// an awarded nor a forced base, and with no run target or the ball no more than 10 frames
// behind him to it.
int BaseRunnerAI_RunnerIsInRundown(const Player_tPlayer* a_pPlayer);
