#include "src/render/RenderGame.h"

void Ren_Update(Ren_tRender* prender, float dt)
{
    prender->fTime += dt;
}

void GameCam_Update() {}

void Swipe_Update(float) {}

void DrawSkin_TopOfFrameInit() {}

void DrawSkin_FreeAnimation() {}

void DO_InitSystem() {}

void DO_UpdateDynamicObjects(float) {}

void BGEmitter_InitSystem() {}

void BGEmitter_Update(float) {}
