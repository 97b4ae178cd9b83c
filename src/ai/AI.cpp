#include "src/ai/AI.h"

Ai_tAiD tAiData = {{}, 0, 1000, -1, 0};

namespace
{
GEvt_tPlayerID _iPlayMaker = 0;
}  // namespace

void AI_CalcRuntimeData() {}

GEvt_tPlayerID AI_WhoShouldMakePlay(int)
{
    return _iPlayMaker;
}

void AI_SetWhoShouldMakePlay(GEvt_tPlayerID iPlayer)
{
    _iPlayMaker = iPlayer;
}

void Ai_UpdateOffense() {}

void Ai_UpdateDefense() {}

void AI_NonSim_DefensiveSubstitutions() {}

void BatAI_NewBatter(GEvt_tSide, int) {}

void PitchingAI_HandleNewBatter() {}
