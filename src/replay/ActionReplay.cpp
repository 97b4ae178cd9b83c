#include "src/replay/ActionReplay.h"

void ActionReplay_UpdateActionReplay(uint32_t, float) {}
