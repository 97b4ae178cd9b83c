// The computer players' parts not built yet: the timing model computes nothing, the fielder
// who makes the play is whoever was last named, and the computer fills no command.

#include "src/ai/AI.h"

Ai_tAiD tAiData = []
{
    Ai_tAiD ai{};
    ai.iRoleClosest = -1;
    ai.iRoleNextClosest = -1;
    ai.iPlayRole = -1;
    ai.iFramesTillClosestIntercept = 1000;
    ai.iFramesTillSelectedIntercept = 1000;
    ai.iTargetRole = -1;
    return ai;
}();

Ai_tManagerData Ai_ManagerData = {};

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
