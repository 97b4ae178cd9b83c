// The least of injuries that simulated games and the depth charts call, until injuries are built.

#include "src/season/RosterServices.h"
#include "src/season/Season.h"
#include "src/season/SeasonServices.h"

// No test and no draw until injuries exist.
void Injury_InjuryTest(Stats_tDBForm*, int, float) {}

void InjuryInGame_Init() {}

int Injury_IsInjuryOn()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    return s != nullptr && s->choices.bInjuries ? 1 : 0;
}

// Nobody is found and nothing is rebalanced until injuries exist.
Stats_tDBForm* Injury_FindMostHurtPlayerNotonDL(int)
{
    return nullptr;
}
