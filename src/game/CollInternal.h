#pragma once
// Steps of the collision pass (Coll.cpp) that the tests drive one at a time. Not for other
// modules.

#include "src/anim/Char.h"

struct Player_tPlayer;

// Players to the ground's height and surface; out of walls near the foul lines and far out.
void _CheckPlayersVsPlayfield();
// The radius (feet) within which the player's glove can take the ball this frame; 0: it cannot.
float _GetBallGloveCollisionRadius(Player_tPlayer* pplayer);
// 1 when the ball within fRadius of his glove touches it: it has reached the glove's plane, or,
// slow, it meets a low glove as the gather frame comes.
int _CheckBallToGlove(Player_tPlayer* pplayer, float fRadius);
// Fielders 0..8 in order: the first glove to touch the ball catches it unless he errs.
void _CheckFieldersGloveVsBall();
// A batted ball glances off a fielder's body (not within reach of his glove).
void _CheckFieldersBodyVsBall();
// In FIELDED, the holder tags a runner off his base; the catcher blocking the plate may drop it.
void _CheckForTagOuts();
// A moving character A steps aside from B when B is ahead of him and less than 6 ft away;
// B is not moved.
void _CheckCharacterVsCharacter(Char_tCharacter* pcharacterA, const Char_tCharacter* pcharacterB);
// Every moving fielder against the other players, the offense's base coaches and the umpires.
void _CheckPlayersVsCharacters();
// A pitch thrown at the batter hits him once it is 2 ft from the plate's line (not while he
// swings, bunts or recovers): its ground velocity reversed and cut to a tenth, PITCHCATCH.
void _CheckBattersBodyVsBall();
// Runners' bases this frame; a new touch is published.
void _CheckRunnersVsBases();
// In FIELDED, a holder of the ball touching a base puts out every runner forced to it.
void _CheckForForceOuts();
// A stuck throw or pitch ends the play; a throw 10 ft past its base becomes a loose ball.
void _CheckForLooseBall();
