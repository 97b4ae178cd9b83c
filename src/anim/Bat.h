#pragma once
// The game bat, updated once per game frame after the umpires (no bat model yet).

#include "src/core/math/Vector.h"

struct Bat_structBat
{
    Vector3_tVector vectorOrigin;
    Vector3_tVector vectorDirection;
};

extern Bat_structBat Bat_batGame;

void Bat_Init(Bat_structBat* pbat);
void Bat_Update(Bat_structBat* pbat);
