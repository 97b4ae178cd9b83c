#pragma once
// Render scenes: a record bound to a kit camera, begun, ended and shown once per frame
// (stand-in until the renderer is built: a scene only forwards to its camera).

struct RwCamera;

struct ZUDRender_tScene
{
    RwCamera* pCamera;
};

// The 2D shell scene and the 3D shell scene.
extern ZUDRender_tScene* Mn_pScene2DShell;
extern ZUDRender_tScene* Mn_pScene3DShell;

void ZUDRender_InitScene(ZUDRender_tScene* pScene, RwCamera* pCamera);
// Begins the camera's update; answers the camera, or null when it cannot begin.
RwCamera* ZUDRender_BeginScene(ZUDRender_tScene* pScene);
void ZUDRender_EndScene(ZUDRender_tScene* pScene);
// Shows the camera's raster on screen.
void ZUDRender_DrawScene(ZUDRender_tScene* pScene);
