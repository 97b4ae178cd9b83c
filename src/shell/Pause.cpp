/*
 * Marks the instant replay as up on entry and, for each viewer frame, ticks the crowd.
 */
#include "src/shell/Pause.h"

#include "src/anim/Crowd.h"
#include "src/replay/ReplayGame.h"

namespace
{
void _Pause_ReplayUpdate(float)
{
    Crowd_Tick();
}
}  // namespace

void Pause_ReplayInit()
{
    Replay_replay.bShellIsActive = 1;
}

void Pause_UpdateDebugMenu(uint32_t, float fStep)
{
    _Pause_ReplayUpdate(fStep);
}

void Pause_Init() {}
