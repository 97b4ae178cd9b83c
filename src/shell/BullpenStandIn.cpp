#include "src/shell/Bullpen.h"

void Bullpen_Init() {}

float Bullpen_GetUnitWarmthRating(int, int)
{
    return 1.0f;  // as with the bullpen option off
}

int Bullpen_GetWarmedUpPitchers(GEvt_tSide, Stats_tDBForm**)
{
    return 0;
}
