#include "src/replay/CutScene.h"

#include "src/anim/Crowd.h"

// The crowd keeps moving while a scene plays.
void CutScene_UpdateCutScene(uint32_t, float)
{
    Crowd_Tick();
}
