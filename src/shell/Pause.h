#pragma once
// On-entry handler of the instant-replay mode (stand-in).

void Pause_ReplayInit();
