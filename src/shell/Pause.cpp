#include "src/shell/Pause.h"

void Pause_ReplayInit() {}

void Pause_Init() {}
