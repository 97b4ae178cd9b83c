#pragma once
// Base coaches: participants without player records, two per side (first-base coach, then
// third-base coach); only the batting side's are shown. Their behaviour comes with the coaches'
// module.

#include "src/anim/Char.h"
#include "src/game/Player.h"

struct Team_tTeam;

enum BaseCoach_enumType : int32_t
{
    BASECOACH_TYPE_FIRST = 0,
    BASECOACH_TYPE_THIRD = 1,
    BASECOACH_TYPES = 2,
};

struct BaseCoach_tBaseCoach
{
    BaseCoach_enumType iType;
    Player_tPlayer tPlayer;     // no player record, no role records
    Char_tCharacter character;  // his character (the participant points to it)
};

struct BaseCoach_structBaseCoach
{
    BaseCoach_tBaseCoach aCoachs[BASECOACH_TYPES];
};

void BaseCoach_InitTeamBaseCoaches(Team_tTeam* pteam);
void BaseCoach_UpdateCharacterBaseCoaches();
