// The computer players' parts not built yet: the offence manager does nothing, the chance of
// throwing at the batter is 0, and nobody is ejected after a mound charge.

#include "src/ai/AI.h"

#include "src/game/Game.h"
#include "src/game/Pitcher.h"
#include "src/game/Team.h"

// The offence manager is not built, and until the fielders field balls in play the computer
// batter (BattingAI.cpp) is not called here: its batters take every pitch.
void Ai_UpdateOffense() {}

void AI_NonSim_DefensiveSubstitutions() {}

int _AI_Calc_Sit_Retaliation()
{
    return 0;
}

void AI_PrepareEjections() {}
