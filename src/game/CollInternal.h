#pragma once
// Steps of the collision pass (Coll.cpp) that the tests drive one at a time. Not for other
// modules.

#include "src/anim/Char.h"

// A moving character A steps aside from B when B is ahead of him and less than 6 ft away;
// B is not moved.
void _CheckCharacterVsCharacter(Char_tCharacter* pcharacterA, const Char_tCharacter* pcharacterB);
// Every moving fielder against the other players, the offense's base coaches and the umpires.
void _CheckPlayersVsCharacters();
// Runners' bases this frame; a new touch is published.
void _CheckRunnersVsBases();
// A stuck throw or pitch ends the play; a throw 10 ft past its base becomes a loose ball.
void _CheckForLooseBall();
