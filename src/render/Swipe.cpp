#include "src/render/Swipe.h"

void Swipe_UpdateHandler(uint32_t, float) {}
