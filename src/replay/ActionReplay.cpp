#include "src/replay/ActionReplay.h"

#include "src/anim/Crowd.h"

// The crowd keeps moving while a replay plays.
void ActionReplay_UpdateActionReplay(uint32_t, float)
{
    Crowd_Tick();
}
