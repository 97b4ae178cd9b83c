#include "src/ai/AI.h"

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
