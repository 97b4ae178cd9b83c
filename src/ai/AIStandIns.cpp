// The computer players' parts not built yet: the computer fills no command, and the pre-pitch
// chances of a pitch-out and of throwing at the batter are 0.

#include "src/ai/AI.h"

void Ai_UpdateOffense() {}

void Ai_UpdateDefense() {}

void AI_NonSim_DefensiveSubstitutions() {}

void BatAI_NewBatter(GEvt_tSide, int) {}

void PitchingAI_HandleNewBatter() {}

int PitchingAI_PitchOut()
{
    return 0;
}

int _AI_Calc_Sit_Retaliation()
{
    return 0;
}
