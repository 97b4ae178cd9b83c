#pragma once
// The fielders' shared record and the operations the game-state machine calls at the start of a
// pitch (no fielder logic yet).

#include <cstdint>

struct Fielder_tFielders
{
    int32_t iSelectedFielderRole;  // Player_enumRole of the user-controlled fielder, -1 none
    int32_t boolUserChanged;
    uint8_t iThrowTargetBase;  // Base_enumBase
};

extern Fielder_tFielders Fielder_fielders;

// Returns every fielder record to its neutral state (start of a pitch).
void Fielder_ClearAllFielderStates();
// Makes the role the user-controlled fielder; -1 selects none. Nothing when already selected.
void Fielder_SetSelectedFielder(Fielder_tFielders* pfielders, int iRole);
