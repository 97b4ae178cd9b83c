#pragma once
// The animated crowd: ticked once per game frame and its textures destroyed when the playfield is
// unloaded (nothing to animate or free yet).

// Prepares the crowd for a game (while the game set loads).
void Crowd_Init();
void Crowd_Tick();
void Crowd_destroy();
