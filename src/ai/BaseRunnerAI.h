#pragma once
// The computer's base running: the pre-pitch steal, hit-and-run, squeeze and lead-off calls of
// a computer offence, the per-frame running decision for the runners of either side (a human
// side's only while its user leaves them alone), and the questions the base coaches and the
// runners' slides ask. It steers runners only through the runner orders.

#include "src/game/Base.h"

struct Player_tPlayer;

// ---- Before the pitch (the computer offence manager, frame 2 of the signs) ----
// None of them does anything with 3 outs, 4 balls or 3 strikes on the board.

// Flags runners to go on the pitch (bWillSteal): the runner on second is weighed first, the
// runner on first only when second is empty or its runner goes; a 3-2 count with 2 outs sends
// the forced runners.
void BaseRunnerAI_ShouldStealBase();
// With a good contact hitter and a runner on first (and the score close), sometimes sends the
// runner on first (both runners on a full count with second occupied too).
void BaseRunnerAI_HitandRun();
// Puts on the squeeze: the runner on third goes and the batter bunts (Ai_ManagerData.bBunt).
void BaseRunnerAI_PerformSqueezePlay();
// The lead runner takes an extra lead (the offence's command): iAttempt 0 in the signs, 1 as
// the set starts.
void BaseRunnerAI_LeadoffUpdate(int iAttempt);

// ---- While the ball is live ----

// Every step for a runner in BASERUN while the ball is in play: advance, go back, take the
// extra base, tag up, go part of the way on a deep fly, or hold. A human side's runners only
// until its user touches them, and never more than one base past where they started. A base
// outside NULL..HOME in his record makes him hold.
void BaseRunnerAI_SendRunner(Player_tPlayer* pplayer);
// The guarded orders: forward does nothing when another live runner stands on the next base
// and takes the extra base for a computer runner who beats the ball to it by 20 frames; back
// (unforced) does nothing when another live runner stands on his previous base.
void BaseRunnerAI_SendForward(Player_tPlayer* pplayer);
void BaseRunnerAI_SendBack(Player_tPlayer* pplayer, int a_bForced);
// 1 when he can make the next base on the ground ball (or can no longer get back).
int BaseRunnerAI_AdvanceOnGrounderPossible(Player_tPlayer* pplayer);
// 0 when a runner ahead within a base of him blocks where he would go.
int BaseRunnerAI_CheckRunnerSpacing(Player_tPlayer* pplayer);

// ---- Questions (nothing is changed) ----

// 1 when a play at the base is likely to be close (the ball near it, a throw to it, or the
// ball about as soon there as the runner); the runner may be null. 0 for a base outside
// NULL..HOME.
int BaseRunnerAI_PotentialClosePlayAtBase(Player_tPlayer* pplayer, int iBase);
// The third-base coach's question: 1 when the runner should be sent on to the base.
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
