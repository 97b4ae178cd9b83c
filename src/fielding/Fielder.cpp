#include "src/fielding/Fielder.h"

Fielder_tFielders Fielder_fielders = {-1, 0, 0};

void Fielder_ClearAllFielderStates() {}

void Fielder_SetSelectedFielder(Fielder_tFielders* pfielders, int iRole)
{
    if (pfielders->iSelectedFielderRole == iRole)
    {
        return;
    }
    pfielders->iSelectedFielderRole = iRole;
}
