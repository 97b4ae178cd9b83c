#pragma once
// Base coaches: participants without player records, two per side (first-base coach, then
// third-base coach); only the batting side's are shown. They turn with the play and give the
// signs (wave on, hold, slide, safe) that the base running decides; they decide nothing.

#include "src/anim/Char.h"
#include "src/game/Base.h"
#include "src/game/Player.h"

struct Team_tTeam;

enum BaseCoach_enumType : int8_t
{
    BASECOACH_NONE = -1,
    BASECOACH_FIRSTBASE = 0,
    BASECOACH_THIRDBASE = 1,
    BASECOACH_MAXCOACHES = 2,
};

struct BaseCoach_tBaseCoach
{
    BaseCoach_enumType iType;
    Player_tPlayer tPlayer;     // no player record, no role records
    Char_tCharacter character;  // his character (the participant points to it)
};

struct BaseCoach_structBaseCoach
{
    BaseCoach_tBaseCoach aCoachs[BASECOACH_MAXCOACHES];
};

// Creates the side's two coaches (from Team_Init).
void BaseCoach_InitTeamBaseCoaches(Team_tTeam* pteam);
// Every frame, for the side at bat: posts them in STARTNEWPLAY, then each coach's step.
void BaseCoach_UpdateCharacterBaseCoaches(Team_tTeam* pteam);
// The side at bat's coaches to their boxes; the other side's hidden.
void BaseCoach_postitionAllCharacterBaseCoachesForPlay();

// Signs by the batting side's coach of that base (first: the first-base coach; third: the
// third-base coach), only while the ball is in play (HITINAIR, HITONGROUND, FIELDED, THROWN);
// any other base does nothing.
void BaseCoach_Safe(Base_enumBase eBase);
void BaseCoach_Hold(Base_enumBase eBase);
void BaseCoach_WaveOn(Base_enumBase eBase);
void BaseCoach_Slide(Base_enumBase eBase);
