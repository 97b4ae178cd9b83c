#pragma once
// The playfield: the stadium model of a game, loaded from the resource manager in steps, placed
// in the main world in the kit's axes and units, and removed when the game ends.

struct RpClump;
struct RpWorld;

struct PF_stPlayField
{
    RpClump* pRpClumpPlayfield;      // the stadium model (resource model slot 25)
    RpWorld* pRpBspOpaquePlayfield;  // not set
    RpWorld* pRpBspAlphaPlayfield;   // not set
    RpWorld* prpworldCollision;      // the stadium's collision world
};

extern PF_stPlayField PF_Playfield;

constexpr int PF_STADIUM_MODEL_SLOT = 25;

// One step of the load (0 -> 3 -> 4 -> 5 -> 7 -> 0): 3 takes the model and the collision world
// from the resource manager, 5 places the model. Any other state is answered unchanged.
int PF_LoadPlayfield(int a_iLoadPFState, void* pGameSettings);
// Adds the stadium to the main world unlit, turned -90 degrees about x and scaled from feet to
// centimetres. Nothing without a stadium model (the stadium pass then stays empty).
void _PF_InitPlayfield();
// Removes the stadium from the main world (when there is one), destroys the crowd textures and
// forgets the model and the collision world.
void PF_UnLoadPlayfield();
void PF_SetTextureMipFilters();
