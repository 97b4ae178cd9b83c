#pragma once
// The loaded stadium's playfield: so far only its collision world, which every stadium query
// of the on-field game runs on.

struct RpWorld;

struct PF_stPlayField
{
    RpWorld* prpworldCollision;  // owned; null while no stadium is loaded
};
extern PF_stPlayField PF_Playfield;

// Reads the stadium's collision world "<stem>.bsp" from "stadiums.dir" (replacing any loaded
// one); answers 1 on success, 0 with a diagnostic and no world when it cannot be read.
int PF_LoadPlayfield(const char* pszStem);
// Destroys the collision world.
void PF_UnloadPlayfield();
