#pragma once
// What the fielding modules share among themselves: the behaviours the fielder update hands a
// frame to, and the locomotion steps the state machine and the behaviours call.

#include "src/fielding/Fielder.h"

struct Player_tPlayer;

// Behaviours of the fielding parts not built yet (neutral until then).
void _UpdateSelectedFielder(Player_tPlayer* a_pplayer);
void _UpdateNonSelectedFielder(Player_tPlayer* a_pplayer);
int _CheckForFielderWallCollision(Player_tPlayer* a_pplayer);
void _UpdateClimbWall(Player_tPlayer* a_pplayer);
void _UpdateDive(Player_tPlayer* a_pplayer);
void _UpdateJump(Player_tPlayer* a_pplayer);
void _UpdateThrow(Player_tPlayer* a_pplayer);

// Locomotion.
void _UpdateMove(Player_tPlayer* a_pplayer);
// 1 when a turn in place toward the ball runs or was started, 0 when none is needed.
int _StartTurn(Player_tPlayer* a_pplayer);
int _UpdateSlowTurn(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget);
void _TakeAStep(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget);
void _SetFielderMoveAnim(Player_tPlayer* a_pplayer, Motion_eAnim a_eAnim);
int _TimeToAdjustMove(Player_tPlayer* a_pplayer);
// Turns toward the point by at most the angle (radians).
void _TurnToward(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget,
                 float a_fMaxTurn);
// 1 when his side's defence is played by a person.
int _DefenseIsHuman();
int _IsSelected(const Player_tPlayer* a_pplayer);
