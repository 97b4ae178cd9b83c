#pragma once
// The shadow manager's part of the game frame: renders this frame's projected-shadow textures
// before the stadium is drawn (empty until projected shadows are built).

struct Ren_tRender;
struct RpLight;

void Shadow_Update(Ren_tRender* a_pRender, unsigned int a_uiDrawFrame, RpLight* a_pLight);
