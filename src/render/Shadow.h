#pragma once
// The shadow manager's part of the game frame: renders this frame's projected-shadow textures
// before the stadium is drawn (empty until projected shadows are built).

struct Ren_tRender;
struct RpLight;

void Shadow_Update(Ren_tRender* a_pRender, unsigned int a_uiDrawFrame, RpLight* a_pLight);
// Set up when a game loads, shut down when it is destroyed (nothing to do yet).
void Shadow_Init();
void Shadow_Shutdown();
