/*
 * Loads a save through a staging image, so that the live block changes in one copy at the very
 * end. SaveGame_StartLoad reads the file and sets up the checksum; SaveGame_LoadStep is then
 * called once per frame until it answers nonzero. A nonzero bDone ends the load, and later steps
 * just repeat it.
 */
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveLoad.h"

#include "platform/kernel/Diag.h"

#include <cstring>

namespace
{
SaveGame_tLoadCheck _pfLoadCheck = nullptr;
}  // namespace

int SaveGame_StartLoad(int iDevice, const char* pName, unsigned char* pStaging,
                       SaveGame_tLoadCheck pfCheck)
{
    _SaveGameInfo.bDone = 0;
    _pfLoadCheck = pfCheck;
    SaveGame_StartChecksum(pStaging, SaveGame_kStickyRamSize);
    if (!pStaging || !SaveGame_GetStickyRamBase())
    {
        _SaveGameInfo.bDone = SaveGame_kFailed;
        return 0;
    }
    int done = 0;
    // The read's status goes to a local, because a nonzero bDone would make SaveGame_LoadStep
    // answer before checking anything.
    if (!SaveLoad_LoadFile(iDevice, pName, pStaging, SaveGame_kStickyRamSize, &done))
    {
        _SaveGameInfo.bDone = SaveGame_kFailed;
        return 0;
    }
    return 1;
}

int SaveGame_LoadStep()
{
    if (_SaveGameInfo.bDone != 0)
        return _SaveGameInfo.bDone;
    if (!SaveGame_ChecksumSlice())
        return 0;
    if (!SaveGame_ChecksumMatches())
    {
        DIAG("the save's checksum does not match; nothing loaded");
        _SaveGameInfo.bDone = SaveGame_kFailed;
        return _SaveGameInfo.bDone;
    }
    if (const char* pszBad = _pfLoadCheck != nullptr ? _pfLoadCheck(_SaveGameInfo.pBuf) : nullptr)
    {
        DIAG("the save's %s is out of range; nothing loaded", pszBad);
        _SaveGameInfo.bDone = SaveGame_kFailed;
        return _SaveGameInfo.bDone;
    }
    std::memcpy(SaveGame_GetStickyRamBase(), _SaveGameInfo.pBuf, SaveGame_kStickyRamSize);
    _SaveGameInfo.bDone = 1;
    return 1;
}
