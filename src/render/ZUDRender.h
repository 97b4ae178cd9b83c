#pragma once
// Render scenes: a record bound to a kit camera, begun, ended and shown once per frame. A stack of
// one slot records the outermost scene being drawn and a depth counts the nesting.

struct RwCamera;

struct _ZUDRender_tScene
{
    RwCamera* pRwCamera;
};

// The 2D shell scene and the 3D shell scene.
extern _ZUDRender_tScene* Mn_pScene2DShell;
extern _ZUDRender_tScene* Mn_pScene3DShell;

// The slot and the depth (-1: no scene open, 0: inside one scene, more when nested).
extern _ZUDRender_tScene* _ZUDRender_aSceneStack[1];
extern int _ZUDRender_siCurSceneIndex;

void ZUDRender_InitScene(_ZUDRender_tScene* a_pZUDScene, RwCamera* a_pCamera);
// Begins the camera's update; answers the camera, or null when the kit refuses (the caller then
// skips its drawing and does not end the scene). Only a begin that succeeds counts in the depth;
// at depth 0 the scene takes the slot.
RwCamera* ZUDRender_BeginScene(_ZUDRender_tScene* a_pZUDScene);
// At depth 0 clears the slot; the depth shrinks by one; ends the camera's update.
void ZUDRender_EndScene(_ZUDRender_tScene* a_pZUDScene);
// Shows the camera's raster on screen: the flip.
void ZUDRender_DrawScene(_ZUDRender_tScene* a_pZUDScene);
RwCamera* ZUDRender_pGetCamera(const _ZUDRender_tScene* a_pZUDScene);
// The scene in the slot, or null when none is being drawn.
_ZUDRender_tScene* ZUDRender_pGetScene();
