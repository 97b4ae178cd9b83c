// Start-up of the statistics databases and the archive path of the player database.

#include <cstring>

#include "src/ai/PitchingAI.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/save/InGameSave.h"
#include "src/core/save/SaveGame.h"
#include "src/game/Stadium.h"
#include "src/season/SeasonServices.h"
#include "src/stats/StatsDB.h"
#include "src/stats/GStats.h"
#include "src/stats/User.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsGuru.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsTeamAccess.h"

namespace
{
const char* const _pszStatsArchive = "STATS\\STATS.BIN";
const char* const _pszPlayerFile = "FullLeagueStats.bin";

// Handle of the open statistics archive, 0 while closed.
int _hStatsDBDirFile = 0;

// The player database region is requested before its size is known to be sane; a size that
// cannot be a player file is refused first.
bool _SizeCanBePlayerFile(uint32_t nSize)
{
    return nSize >= STATS_DB_HEADER_SIZE &&
           (nSize - STATS_DB_HEADER_SIZE) % STATS_DB_RECORD_SIZE == 0 &&
           (nSize - STATS_DB_HEADER_SIZE) / STATS_DB_RECORD_SIZE <= STATS_DB_MAX_RECORDS;
}

// After a failed read the region holds no league: an empty header keeps every view valid.
void _EmptyTheImage()
{
    Stats_tDBHeader header = {};
    std::memcpy(_statsGuru.pDBBaseAddr, &header, sizeof(header));
    _Stats_AdoptImage();
}
}  // namespace

int Stats_OpenStatsDBDirFile()
{
    _hStatsDBDirFile = ClRwFileSys::openDirFile(_pszStatsArchive, 0, 0);
    if (_hStatsDBDirFile == 0)
    {
        STATS_LOG("%s: cannot open the statistics archive", _pszStatsArchive);
    }
    return _hStatsDBDirFile;
}

void Stats_CloseStatsDBDirFile()
{
    if (_hStatsDBDirFile != 0)
    {
        ClRwFileSys::closeDirFile(_hStatsDBDirFile, 0);
    }
    _hStatsDBDirFile = 0;
}

uint8_t* Stats_AllocateForDB()
{
    // In the persistent block, so that a game save carries the league and its career pool.
    if (SaveGame_GetStickyRamBase() == nullptr)
    {
        STATS_LOG("StatsDB: the persistent block is not set up");
        return nullptr;
    }
    return SaveGame_GetStickyRam("StatsDB", _statsGuru.iTotalDBSize);
}

bool Stats_Load(int hDirFile)
{
    if (_statsGuru.pStatsDBMaster == nullptr)
    {
        Stats_Reset();
    }
    const uint32_t nSize = ClRwFileSys::getFileInDirSize(hDirFile, _pszPlayerFile);
    if (!_SizeCanBePlayerFile(nSize))
    {
        STATS_LOG("%s: %u bytes, not a player record file of at most %u records", _pszPlayerFile,
                  nSize, STATS_DB_MAX_RECORDS);
        return false;
    }
    if (_statsGuru.pDBBaseAddr == nullptr)
    {
        _statsGuru.iTotalDBSize = nSize + STATS_CAREER_POOL_SIZE;
        if (!_Stats_AdoptRegion(_pszPlayerFile, nSize, Stats_AllocateForDB(),
                                _statsGuru.iTotalDBSize))
        {
            _statsGuru.iTotalDBSize = 0;
            return false;
        }
    }
    else if (!_Stats_CheckReloadSize(_pszPlayerFile, nSize))
    {
        return false;
    }
    if (!ClRwFileSys::readFileFromDir(hDirFile, _pszPlayerFile, _statsGuru.pDBBaseAddr, nSize))
    {
        STATS_LOG("%s: read failed", _pszPlayerFile);
        _EmptyTheImage();
        return false;
    }
    if (!Stats_CheckRecordFile(_pszPlayerFile, _statsGuru.pDBBaseAddr, nSize, STATS_DB_RECORD_SIZE,
                               STATS_DB_MAX_RECORDS))
    {
        _EmptyTheImage();
        return false;
    }
    _Stats_AdoptImage();
    return true;
}

bool Stats_Init(const char** ppszRefused)
{
    Stats_Reset();
    Stats_TeamDB_Reset();
    // The game-time copies ride in the in-game snapshot; its regions are taken later in the
    // cold start.
    SaveGame_InGameSetWriter(SaveGame_kGTDBGameSave, Stats_GTDB_Save);
    SaveGame_InGameSetWriter(SaveGame_kGStatsInGameSave, GStats_Save);
    const char* pszRefused = nullptr;
    const int hDirFile = Stats_OpenStatsDBDirFile();
    if (hDirFile == 0)
    {
        pszRefused = _pszStatsArchive;
    }
    else
    {
        if (Stats_TeamDB_Init(hDirFile))
        {
            STATS_LOG("TeamDB.bin: %d teams",
                      Stats_TeamDB_GetPackedStatsSize() / static_cast<int>(STATS_TEAM_RECORD_SIZE));
        }
        else
        {
            pszRefused = "STATS\\STATS.BIN: TeamDB.bin";
        }
        if (Stats_Load(hDirFile))
        {
            STATS_LOG("%s: %u players", _pszPlayerFile, Stats_GetMasterRecordCnt());
            Stats_InitNormalizers();
        }
        else if (pszRefused == nullptr)
        {
            pszRefused = "STATS\\STATS.BIN: FullLeagueStats.bin";
        }
        if (Stadium_Init(hDirFile))
        {
            STATS_LOG("%s: %d ballparks", STADIUMDB_FILE_NAME,
                      static_cast<int>(StadiumDB_Guru.iRecordCnt));
        }
        else if (pszRefused == nullptr)
        {
            pszRefused = "STATS\\STATS.BIN: STADIUMDB.BIN";
        }
        if (User_Init(hDirFile))
        {
            STATS_LOG("UserRecords.bin: %d users", User_GetTotalUserCnt());
        }
        if (Coach_Init(hDirFile))
        {
            STATS_LOG("COACHDB.BIN: %d coaches", Coach_GetCoachCnt());
        }
        // The computer opponent's pitching profiles; without them its pitches go down the middle.
        if (PitchingAI_InitProfiles(hDirFile))
        {
            STATS_LOG("%s: %d profiles", PITCHINGAI_FILE_NAME, PitchingAI_GetNumProfiles());
        }
        // Then, each once its module exists: the batting profiles and play base
        // (BattingAI_InitProfiles, FielderAI_InitPlayBaseData), each given hDirFile.
        Stats_CloseStatsDBDirFile();
    }
    if (ppszRefused != nullptr)
    {
        *ppszRefused = pszRefused;
    }
    return pszRefused == nullptr;
}
