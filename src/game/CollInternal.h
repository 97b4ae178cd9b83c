#pragma once
// Steps of the collision pass (Coll.cpp) that the tests drive one at a time. Not for other
// modules.

#include "src/anim/Char.h"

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
