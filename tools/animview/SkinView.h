#pragma once
// animview's skinned pictures: bodies drawn through the game's body drawing and skinned-mesh
// renderer into the program's 3D shell camera, one frame buffer read back per picture.

#include <cstdint>
#include <vector>

#include "src/anim/Body.h"

struct Stats_tDBForm;

// The body data of a game (models, draw instances) and an animator pool of iBodies slots, the
// head of pstats (null: a generic head). False when the program has no 3D camera or the models
// are missing.
bool SkinView_Start(int iBodies, const Stats_tDBForm* pstats = nullptr);
// A body on the viewer's own instance: its sequence on the player skeleton with the body
// animation list, the level-0 model and hands, the uniform of side iTeam (0xFF none) and an
// animator; the bat instance (null for none) bound to the bat model.
void SkinView_InitBody(_Body_tBody* pbody, int iTeam, _DrawSkin_tDrawSkin* pbat);
// Dresses the body as the player of pstats does in his club's uniform iUniform (Game_eUniformType)
// for the role his position gives him: the club's team dictionary read from "teams.dir" as the
// game reads a side's, his head and skin, his name and number. False when he has no club or the
// club's dictionary cannot be read.
// Loads two clubs' uniforms as the game's two sides and dresses each body (by its side, 0 or 1)
// in its side's fielder's set.
bool SkinView_DressSides(_Body_tBody* const* apbody, int iBodies, const int aiClub[2],
                         const int aiUniform[2]);
bool SkinView_DressPlayer(_Body_tBody* pbody, const Stats_tDBForm* pstats, int iUniform);
// Makes the body an umpire's as the game makes one: no head model or hands, drawn with the
// umpire's model in the umpires' set (the plate umpire's mask and chest protector, or a base
// umpire's cap).
void SkinView_DressUmpire(_Body_tBody* pbody, bool bHomePlate);
// Draws the bodies seen from fromX/Y/Z feet looking at at (deferred: through the three lists as
// a game frame defers them, else each at once) and answers the frame buffer.
bool SkinView_Shot(_Body_tBody* const* apbody, int iBodies, bool bDeferred, const float afFrom[3],
                   const float afAt[3], std::vector<uint32_t>* ppixels, int* piWidth,
                   int* piHeight);
