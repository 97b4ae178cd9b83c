// The least of the computer general manager that the season's days call, until it is built: the
// computer clubs make no decisions after their games.

#include "src/season/SeasonServices.h"

void ManagerAI_MakeDecisions(int, int) {}
