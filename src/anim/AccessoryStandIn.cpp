/*
 * Gives ClAccessory small bodies that either count their non-null calls in one of two file-wide
 * counters or do nothing; resetAttachedClumps clears the clump counter and leaves the player
 * counter running.
 */
#include "src/anim/ClAccessory.h"

namespace
{
// Counts attach calls; reset by tests.
int _iAttachedClumps = 0;
int _iFilledPlayers = 0;
}  // namespace

void ClAccessory::attachToClump(RpClump* pClump)
{
    // A null clump is not counted.
    if (pClump != nullptr)
    {
        ++_iAttachedClumps;
    }
}

int ClAccessory::attachedClumps()
{
    return _iAttachedClumps;
}

void ClAccessory::resetAttachedClumps()
{
    _iAttachedClumps = 0;
}

void ClAccessory::fillPlayerData(Player_tPlayer* pplayer)
{
    if (pplayer != nullptr)
    {
        ++_iFilledPlayers;
    }
}

int ClAccessory::filledPlayers()
{
    return _iFilledPlayers;
}

void ClAccessory::initTeamMaterials(int, int) {}

void ClAccessory::fillUmpData(Ump_tUmp*) {}

void ClAccessory::assignBench(Player_tPlayer*, const Player_tPlayer*) {}
