// The least of injuries that a simulated game calls, until injuries are built.

#include "src/season/SeasonServices.h"

// No test and no draw until injuries exist.
void Injury_InjuryTest(Stats_tDBForm*, int, float) {}

void InjuryInGame_Init() {}
