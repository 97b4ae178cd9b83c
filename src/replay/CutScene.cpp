#include "src/replay/CutScene.h"

void CutScene_UpdateCutScene(uint32_t, float) {}
