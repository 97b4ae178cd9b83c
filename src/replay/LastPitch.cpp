#include "src/replay/LastPitch.h"

void LastPitch_OnEntry() {}

void LastPitch_UpdateHandler(uint32_t, float) {}

void LastPitch_OnExit() {}
