#pragma once
// The animated crowd: ticked once per game frame (nothing to animate yet).

void Crowd_Tick();
