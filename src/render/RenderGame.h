#pragma once
// What the game's frame asks of rendering and effects (stand-ins until the renderer is built:
// the records exist and the calls are made in their place in the frame, but draw nothing).

#include "src/render/PMEmitter.h"

struct Camera_tCamera;

struct Ren_tRender
{
    Camera_tCamera* pCam;  // the context's game-space camera
    float fTime;           // seconds the context has been advanced
};

struct _View_tView
{
    float fFieldOfView;  // radians
};

void Ren_Update(Ren_tRender* prender, float dt);
// The broadcast game camera's per-frame update.
void GameCam_Update();
// Screen transitions, advanced every game frame.
void Swipe_Update(float dt);
// The body data's non-character skinned instances.
void DrawSkin_TopOfFrameInit();
void DrawSkin_FreeAnimation();
// Stadium dynamic objects and the dust emitters.
void DO_InitSystem();
void DO_UpdateDynamicObjects(float dt);
void BGEmitter_InitSystem();
void BGEmitter_Update(float dt);
