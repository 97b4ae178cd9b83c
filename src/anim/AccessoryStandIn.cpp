#include "src/anim/AccessoryStandIn.h"

#include "src/texture/TexUpload.h"

namespace
{
// Counts attach calls; reset by tests.
int _iAttachedClumps = 0;
int _iFilledPlayers = 0;
}  // namespace

void ClAccessory::attachToClump(RpClump* pClump)
{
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

void ClAccessory::init()
{
    mTeam = 0xFF;
    mpSkinTexture = nullptr;
}

void ClAccessory::setCurrent() const {}

int ClAccessory::addTexturesToBatchUpload(int) const
{
    return 0;
}

int ClAccessory::addTeamTexturesToBatchUpload() const
{
    return 1;
}

int ClAccessory::addSkinTextureToBatchUpload(int bSmallMips) const
{
    return mpSkinTexture == nullptr ? 1 : PS2TexUpload_AddTexToBatch(mpSkinTexture, bSmallMips);
}
