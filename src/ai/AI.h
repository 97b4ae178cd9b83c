#pragma once
// The computer's per-frame timing model (nothing computed yet: the ball has no predicted path).

// Once per game frame, after the human controls and before the sides' updates.
void AI_CalcRuntimeData();
