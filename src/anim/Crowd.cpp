#include "src/anim/Crowd.h"

void Crowd_Init() {}

void Crowd_Tick() {}

void Crowd_destroy() {}
