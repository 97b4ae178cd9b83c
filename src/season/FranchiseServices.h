#pragma once
// What the franchise's creation, year change and coach draft ask of player development
// (Lifeline.h), retirement (FranchiseRetire.h), scouting (Scout.h), the franchise screens and the
// computer manager. Until the others are built these are stand-ins (FranchiseStandIn.cpp) that
// change nothing but the switches.

#include "src/season/FranchiseRetire.h"
#include "src/season/Lifeline.h"
#include "src/season/Scout.h"

// Where the franchise screens go when the coach draft ends: in the first year on with the
// franchise's set-up, later to the players' progress (stand-ins: record the call).
void Franchise_GotoScreenAfterCoaches();
void Franchise_GotoPlayerProgressScreen();
void ManagerAI_SetTradingOn(int bOn);
int ManagerAI_IsTradingOn();
