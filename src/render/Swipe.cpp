/*
 * Swipe entry points that do nothing and report that no swipe is running.
 */
#include "src/render/Swipe.h"

void Swipe_UpdateHandler(uint32_t, float) {}

void Swipe_Init() {}

void Swipe_ShutDown() {}

int Swipe_DoDrawSwipe()
{
    return 0;
}

Swipe_enumTypes Swipe_GetCurrentSwipeType()
{
    return SWIPE_FRAMEBUFFER;
}

void Swipe_Draw(_ZUDRender_tScene*) {}
