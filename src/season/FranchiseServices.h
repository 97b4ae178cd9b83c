#pragma once
// What the franchise's creation, year change and coach draft ask of player development
// (Lifeline.h), retirement (FranchiseRetire.h), scouting (Scout.h), the computer manager
// (ManagerAI.h) and the franchise screens. Until the screens are built their pieces are stand-ins
// (FranchiseStandIn.cpp) that only record the call.

#include "src/season/FranchiseRetire.h"
#include "src/season/Lifeline.h"
#include "src/season/ManagerAI.h"
#include "src/season/Scout.h"

// Where the franchise screens go when the coach draft ends: in the first year on with the
// franchise's set-up, later to the players' progress (stand-ins: record the call).
void Franchise_GotoScreenAfterCoaches();
void Franchise_GotoPlayerProgressScreen();
