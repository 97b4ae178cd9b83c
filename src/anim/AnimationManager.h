#pragma once
// On-demand animations: the animation archive, opened around the loads and counted, and each
// animation made resident while it has users (stand-in until the animation memory is built:
// it keeps the counts, nothing is read).

#include "src/anim/MotionEnums.h"

// Opens the archive (counted: only the last close closes it).
void AnimationManager_OpenDirFile();
void AnimationManager_CloseDirFile();
// One more user of the animation; refused with a diagnostic while the archive is closed.
void AnimationManager_LoadAnim(Motion_eAnim a_eAnim);
// One user less; refused with a diagnostic when it has none.
void AnimationManager_UnLoadAnim(Motion_eAnim a_eAnim);
// Gives back every on-demand animation (the end of a game).
void AnimationTitle_ResetAnimDataLists();
// The in-game animation memory: taken while a game loads (the sizes of its static and dynamic
// heaps in bytes), given back when the game goes back to the shell. The stand-in only keeps the
// sizes; InGameBytes answers their sum while taken, else 0.
void AnimTitle_InGameInit(unsigned int uHeapSize, unsigned int uDynamicHeapSize);
void AnimTitle_InGameDestroy();
unsigned int AnimTitle_InGameBytes();

// Users of the animation now, and whether the archive is open (for tests).
int AnimationManager_GetUseCount(Motion_eAnim a_eAnim);
int AnimationManager_IsDirFileOpen();
