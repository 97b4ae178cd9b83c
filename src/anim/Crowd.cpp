#include "src/anim/Crowd.h"

void Crowd_Tick() {}
