#include "src/shell/Title.h"

#include <algorithm>

#include "src/core/main/AppDir.h"
#include "src/core/main/Diag.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/InGameSave.h"
#include "src/core/save/SaveGame.h"
#include "src/core/util/Event.h"
#include "src/stats/StatsDB.h"
#include "src/movie/DMV.h"

namespace
{

// Cold-start steps, one per tick (a step that waits stays where it is).
enum _tColdStep : int
{
    kStepSystemResources = 0,  // the resource manager's system set
    kStepPersistentBlock,      // "Sticky RAM" with its checksum word
    kStepShellAndModeRegions,  // pregame settings, season news, the long-term mode's record
    kStepDatabases,            // the statistics databases
    kStepSnapshots,            // the six in-game snapshot regions, last of the block
    kStepDone,
};

struct _tColdStart
{
    int iStep = kStepSystemResources;
    bool bBlock = false;  // the persistent block was taken
    Title_tColdStartRegions regions{};
};

_tColdStart _cold;

uint32_t _Offset(const unsigned char* p)
{
    return p != nullptr ? uint32_t(p - SaveGame_GetStickyRamBase()) : 0;
}

void _PrintBlockLayout()
{
    uint32_t u32SnapshotSize = 0;
    const auto* pSnapshots = static_cast<const unsigned char*>(SaveGame_InGameRegion(SaveGame_kInfoBuffer, nullptr));
    for (int i = 0; i < SaveGame_kInGameSaveCnt; ++i)
    {
        uint32_t u32Size = 0;
        SaveGame_InGameRegion(SaveGame_tInGameSave(i), &u32Size);
        u32SnapshotSize += u32Size;
    }
    // The databases (team, player and career records) sit between the mode region and the
    // snapshots.
    const uint32_t u32Databases = _Offset(_cold.regions.pModeRam) + _cold.regions.u32SizeOfModeRam;
    DIAG("persistent block: Check Sum @0+4, Pregame Settings Ram @%u+%u, News Save Buffer @%u+%u, "
         "Game Mode Ram @%u+%u, databases @%u+%u, snapshots @%u+%u; %u of %u bytes used",
         _Offset(_cold.regions.pPregameSettings), SaveGame_kPregameSettingsSize,
         _Offset(_cold.regions.pNewsSaveBuffer), SaveGame_kNewsSaveBufferSize, _Offset(_cold.regions.pModeRam),
         _cold.regions.u32SizeOfModeRam, u32Databases, _Offset(pSnapshots) - u32Databases, _Offset(pSnapshots),
         u32SnapshotSize, SaveGame_GetStickyRamUsed(), SaveGame_kStickyRamSize);
}

}  // namespace

const Title_tColdStartRegions& Title_GetColdStartRegions()
{
    return _cold.regions;
}

void Title_ResetColdStart()
{
    _cold = _tColdStart{};
}

void Title_ModeTitleOnEntry()
{
    Event_Init();
}

int Title_InitTitleColdStartInits()
{
    switch (_cold.iStep)
    {
    case kStepSystemResources:
        if (ClResource* pResources = Mn_GetResources(); pResources != nullptr && pResources->initSystem() == 0)
        {
            return 0;
        }
        _cold.iStep = kStepPersistentBlock;
        return 0;

    case kStepPersistentBlock:
        // Without the block the run goes on with no saves: nothing below may reserve from it.
        _cold.bBlock = SaveGame_Init() != nullptr;
        _cold.iStep = kStepShellAndModeRegions;
        return 0;

    case kStepShellAndModeRegions:
        if (_cold.bBlock)
        {
            _cold.regions.pPregameSettings = SaveGame_GetStickyRam("Pregame Settings Ram", SaveGame_kPregameSettingsSize);
            // The long-term mode modules answer their record sizes in the order tournament,
            // season, franchise; the season's initialisation reserves its news on the way.
            // Until they are built their fixed sizes stand in for them.
            _cold.regions.pNewsSaveBuffer = SaveGame_GetStickyRam("News Save Buffer", SaveGame_kNewsSaveBufferSize);
            _cold.regions.u32SizeOfModeRam =
                std::max({SaveGame_kTourneyRecordSize, SaveGame_kSeasonRecordSize, SaveGame_kFranchiseRecordSize});
            _cold.regions.pModeRam = SaveGame_GetStickyRam("Game Mode Ram", _cold.regions.u32SizeOfModeRam);
        }
        _cold.iStep = kStepDatabases;
        return 0;

    case kStepDatabases:
        // The databases read the statistics archive and reserve their regions of the block
        // between "Game Mode Ram" and the snapshots.
        if (_cold.bBlock)
        {
            Stats_Init();
        }
        _cold.iStep = kStepSnapshots;
        return 0;

    case kStepSnapshots:
        if (_cold.bBlock)
        {
            if (SaveGame_InGameAllocate() == 0)
            {
                DIAG("persistent block: no room left for the in-game snapshots");
            }
            _PrintBlockLayout();
        }
        _cold.iStep = kStepDone;
        return 1;

    default:
        return 1;
    }
}

void Title_ModeTitleUpdate(uint32_t uiFrame, float fStep)
{
    DMV_MovieUpdateHandler(uiFrame, fStep);
    if (Title_InitTitleColdStartInits() != 0)
    {
        AppDir_appdir.RequestMode(APPDIR_MODE_SHELLDMV_ATTRACT);
    }
}

void Title_ModeTitleOnExit()
{
    DMV_CloseMovie(nullptr);
    if (ClResource* pResources = Mn_GetResources())
    {
        pResources->freeGame();
    }
}
