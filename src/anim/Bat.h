#pragma once
// The game bat: its draw instance (slot 20 of the body data's list) follows the batter's
// animation and is prepared and drawn with his body. Also the record of where the batter's bat
// was on each frame of his swing, which bat contact and replays read.

#include <cstdint>

#include "src/core/math/Matrix.h"
#include "src/core/math/Vector.h"

struct Char_tCharacter;
struct Ren_tRender;
struct _DrawSkin_tDrawSkin;

struct Bat_structBat
{
    int32_t boolVisible;
    uint32_t uiLastDrawFrame;
    Matrix4x4_tMatrix* pm4LastBat;  // the two halves of the block "Bat Matrix"
    Matrix4x4_tMatrix* pm4LastBat2;
};

extern Bat_structBat Bat_batGame;
extern Bat_structBat Bat_batOnDeck;

// Takes the 128-byte block "Bat Matrix" from the active heap (a heap that cannot give it leaves
// both pointers null, with a diagnostic).
void Bat_Init(Bat_structBat* pbat);
void Bat_Update(Bat_structBat* pbat);
// Places the bat instance's engine frame at its position when it is in view. pbat is not read.
void Bat_Animate(Bat_structBat* pbat, _DrawSkin_tDrawSkin* pdrawskin, float fElapsed);
// Draws the bat instance when a 3 ft sphere round its handle is in the view of the game camera
// (the shell's 3D camera outside a game; always on the create-a-player screen), in a texture
// batch of its own when none is open. A bat not updated this frame is not advanced. Null: nothing.
void Bat_Draw(Bat_structBat* pbat, _DrawSkin_tDrawSkin* pdrawskin, Ren_tRender* prender);
// Bats drawn since the program began (tests and tools).
extern int Bat_iDrawn;

// One sample of the bat: its handle (feet) and the unit axis from the handle to the barrel.
struct Bat_Position
{
    Vector3_tVector vectorOrigin;
    Vector3_tVector vectorDirection;
};

// Entry i: where the bat was on frame i of the current swing. Written by the batter.
constexpr int BAT_SWING_RECORDS = 20;
extern Bat_Position Bat_apositionSwingRecord[BAT_SWING_RECORDS];

// The bat is about this long from the handle to the end of the barrel (feet).
constexpr float BAT_LENGTH = 2.8f;

// Where the bat in the character's hands is now: the handle joint of the bat instance that
// plays with his animation (its position and its axis toward the barrel), so the record follows
// the bat that is drawn. Without a bat instance: upright at his feet.
void Bat_GetHeldBatPosition(Char_tCharacter* pcharacter, Bat_Position* pout);
