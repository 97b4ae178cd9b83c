#pragma once
// The statistics display, as far as the player database uses it.

// The side (0 visiting, 1 home) shown by the statistics display; the in-game criteria ask it.
int StDisp_GetSide();
