#include "src/shell/Bullpen.h"

void Bullpen_Init() {}

float Bullpen_GetUnitWarmthRating(int, int)
{
    return 1.0f;  // as with the bullpen option off
}
