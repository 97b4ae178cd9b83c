#pragma once
// The in-game draw handler of the game, cut-scene, action-replay, pause, instant-replay, swipe
// and last-pitch modes: decides whether this pass draws at all (screen restores and cut-scene
// hand-overs skip passes), picks the render context, and runs the frame's passes in their fixed
// order (animation of every character, shadow textures, stadium, characters, ball, shadows,
// cursors, swipes, camera effects, HUD, flip). Also the character passes the shadow renderer
// uses.

#include <cstdint>

#include "src/anim/Char.h"

struct Ren_tRender;
struct _ZUDRender_tScene;

// The scene of the game view; bound to the broadcast camera's kit camera by GameDraw_Init.
extern _ZUDRender_tScene* GameDraw_pScene;
// The character whose body is being drawn (read by the bat and accessory draw code); null
// between characters. A culled character stays here until the next one is drawn.
extern Char_tCharacter* GameDraw_pcharacterCurrentDraw;
// The instant replay's character hidden because its camera came too close (null when none); the
// ball he holds is hidden with him.
extern Char_tCharacter* _pcharacterLastClip;
// Passes skipped in a row while a cut-scene or action replay hands over; 0 after a drawing pass.
extern int GameDraw_iMissedDrawFrames;
// Character bodies drawn this frame.
extern int GameDraw_siFrameClones;

// Binds the game view's scene to GameCam_prwcamera. Called by Game_Init once the game camera
// exists.
void GameDraw_Init();
// One pass of the frame loop: a_fDeltaSeconds drives character animation and goes to the HUD;
// a_uiDrawFrame goes to the shadow passes and the HUD.
void GameDraw_DrawHandler(uint32_t a_uiGameFrame, float a_fDeltaSeconds, uint32_t a_uiDrawFrame);
// The handler's bookkeeping of restores, hand-overs and pending scenes, without drawing: 1 when
// the pass is skipped. Runs that draw nothing call it in place of the handler.
int GameDraw_ServeHandOvers();
// Draws the character into the shadow texture being rendered (no camera test on its body);
// answers 1.
int GameDraw_DrawShadowCharacter(Ren_tRender* pRender, Char_tCharacter* pCharacter,
                                 int bUseShadowLod);

// The frame's pieces, in the handler's order; also reached by tests.
// Begins the game scene and sets the frame's render states; 0 (nothing set) when the kit
// refuses the camera.
int _GameDraw_BeginDraw();
void _AnimateCharacters(Ren_tRender* a_prender, float a_fDeltaSeconds);
void _DrawCharacters(Ren_tRender* a_prender, int, float);
void _DrawCharacter(Char_tCharacter* a_pcharacter, Ren_tRender* a_pRender, int bShadowDraw);
// The body-data clump index for a level of detail: umpires 6; shadows 1 below level 2, else 2;
// otherwise 0 at level 0, 1 at level 5, else 2.
int _eClumpsEnumLodToeClumps(const Char_tCharacter* a_pcharacter, Char_enumLod a_eLod,
                             int bShadowDraw);
