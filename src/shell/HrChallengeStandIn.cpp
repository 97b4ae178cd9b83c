// The least of the home-run challenge that the commentary, the statistics pages, the batter and
// the in-game movie ask for, until it is built: no contestants, no human batter, no screens.

#include "src/shell/ShellGame.h"

Stats_tDBForm* BLC_GetHrDerbyParticipant(int)
{
    return nullptr;
}

int BLC_GetHrDerbyParticipantIndex(Stats_tDBForm*, int)
{
    return -1;
}

int BLC_IsHumanPlayer(const Player_tPlayer*)
{
    return 0;
}

void* BLC_CBH(DMV_CallBackInfo*)
{
    return nullptr;
}

void BLC_DerbyMenuDispatch() {}

void BLC_Close() {}
