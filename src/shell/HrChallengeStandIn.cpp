// The least of the home-run challenge's contestant list that the commentary and the statistics
// pages ask for, until it is built: no contestants.

#include "src/shell/ShellGame.h"

Stats_tDBForm* BLC_GetHrDerbyParticipant(int)
{
    return nullptr;
}

int BLC_GetHrDerbyParticipantIndex(Stats_tDBForm*, int)
{
    return -1;
}
