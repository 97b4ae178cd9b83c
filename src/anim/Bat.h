#pragma once
// The game bat, updated once per game frame after the umpires (no bat model yet), and the record
// of where the batter's bat was on each frame of his swing, which bat contact and replays read.

#include "src/core/math/Vector.h"

struct Char_tCharacter;

struct Bat_structBat
{
    Vector3_tVector vectorOrigin;
    Vector3_tVector vectorDirection;
};

extern Bat_structBat Bat_batGame;

void Bat_Init(Bat_structBat* pbat);
void Bat_Update(Bat_structBat* pbat);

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

// Where the bat in the character's hands is now (stand-in until the bat is drawn on the body:
// held up over the back shoulder, swept through the zone by a swing, level over the plate in a
// bunt).
void Bat_GetHeldBatPosition(Char_tCharacter* pcharacter, Bat_Position* pout);
