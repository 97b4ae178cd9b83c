#pragma once
// On-entry handler of the instant-replay mode (stand-in).

void Pause_ReplayInit();
// Sets the pause menus up while a game loads (stand-in: nothing to set up).
void Pause_Init();
