#include "src/replay/ActionReplay.h"

#include "src/anim/Crowd.h"
#include "src/audio/Audio.h"

// The crowd keeps moving while a replay plays.
void ActionReplay_UpdateActionReplay(uint32_t, float fStep)
{
    Audio_Update(fStep);
    Crowd_Tick();
}
