#pragma once
// The shadow manager's part of the game frame: renders this frame's projected-shadow textures
// before the stadium is drawn; the world pass projects them afterwards (Shadow_RenderWorld).

struct Ren_tRender;
struct RpLight;
struct RpWorld;

void Shadow_Update(Ren_tRender* a_pRender, unsigned int a_uiDrawFrame, RpLight* a_pLight);
// Projects every assigned shadow onto the shadow-receiving world, re-aimed at its character.
void Shadow_RenderWorld(RpWorld* pWorld, int bUseAtomics, RpLight* pLight, int iFrame);
// Set up when a game loads (the eight shadow cameras follow at the first update), shut down when
// it is destroyed.
int Shadow_Init();
void Shadow_Shutdown();
