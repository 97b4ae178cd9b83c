#pragma once
// Screen transitions: update handler of the swipe mode and the draw hooks of the game frame
// (stand-in: no swipe ever runs).

#include <cstdint>

void Swipe_UpdateHandler(uint32_t uiFrame, float fStep);
// Set up when a game loads, shut down when it is destroyed (nothing to do yet).
void Swipe_Init();
void Swipe_ShutDown();

struct _ZUDRender_tScene;

enum Swipe_enumTypes : int
{
    SWIPE_FRAMEBUFFER = 0,
    SWIPE_ANIMATED = 1,
};

// 1 while a swipe runs.
int Swipe_DoDrawSwipe();
Swipe_enumTypes Swipe_GetCurrentSwipeType();
// Draws the running swipe inside the begun game scene.
void Swipe_Draw(_ZUDRender_tScene* a_pZUDScene);
