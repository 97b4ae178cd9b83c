#pragma once
// What the running (BaseRunnerRun.cpp), the leadoffs (BaseRunnerLeadoff.cpp), the rules of
// awarded and forced bases (BaseRunnerAwards.cpp) and the orders share. Not for other modules.

#include "src/anim/Char.h"
#include "src/game/BaseRunner.h"
#include "src/game/Player.h"

// Facing on a base: first pi, second -pi/2, third (and any other) 0.
float _GetOnBaseStandDirection(int iBase);
// first..home: the bases a runner can be sent to or stand on.
bool _IsRunnerBase(int iBase);
// A player in the role whose character is not NULL.
Player_tPlayer* _OccupiedRole(int iRole);
// Sets eState; RUN and TURN also make the run target the heading base.
void _ChangeRunnerState(Player_tPlayer* pplayer, Baserunner_eState eState);
// Turns him to face the base at once.
void _TurnToBase(Player_tPlayer* pplayer, int iBase);
// Mot_motion_BR_Run at his fatigued speed.
void _StartRun(Player_tPlayer* pplayer);
// Places him on the base facing its stand direction.
void _PlaceOnBase(Player_tPlayer* pplayer, int iBase);
// Mot_motion_BR_LeadoffMoves, Leadoff_Step or LeadOffLoop.
bool _InLeadoffMotion(const Char_tCharacter* pcharacter);
// His leadoff station, bounded to the stations' tables.
int _Station(const BaseRunner_tBaseRunner* prunner);

// Leading off (CHAR_STATE_LEADOFF), walking back and applying the walk- or dive-back correction.
void _UpdateLeadoff(Player_tPlayer* pplayer);
void _StartLeadoffWalkBack(Player_tPlayer* pplayer);
void _FudgeSlideBack(Player_tPlayer* pplayer);
// Sets the correction a walk or dive back still has to make: his station's distance less his
// distance to his base, along x on second and along y elsewhere.
void _SetFudgeFactor(Player_tPlayer* pplayer);
// The dive back of his station (Mot_anim_rlleaddiveback_2 .. _6 for stations 0..4).
Motion_eAnim _StationDiveBack(const BaseRunner_tBaseRunner* prunner);
