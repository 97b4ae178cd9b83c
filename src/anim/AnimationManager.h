#pragma once
// On-demand animations: a role makes an animation resident before it plays it and releases it
// when done (counted). Stand-in until the on-demand loader: only the counts are kept.

#include "src/anim/MotionEnums.h"

void AnimationManager_LoadAnim(Motion_eAnim eAnim);
void AnimationManager_UnLoadAnim(Motion_eAnim eAnim);
// Loads less unloads of the animation; 0 for an id outside the table.
int AnimationManager_GetLoadCount(Motion_eAnim eAnim);
