#include "src/anim/Bat.h"

Bat_structBat Bat_batGame = {};

void Bat_Init(Bat_structBat* pbat)
{
    *pbat = Bat_structBat{};
}

void Bat_Update(Bat_structBat*) {}
