// The game-time copies of both rosters and their snapshot.

#include "src/stats/StatsGTDB.h"

#include <cstddef>
#include <cstring>

#include "src/core/save/InGameSave.h"
#include "src/stats/StatsGuru.h"
#include "src/stats/StatsViews.h"

namespace
{
// Used only between Stats_GTDB_Open and Stats_GTDB_Close; cleared by Stats_GTDB_Clear.
struct _tGTStatsRAM
{
    Stats_tDBHeader header;  // only nRecordCnt is used: the copy count
    Stats_tDBForm aRecords[STATS_GTDB_MAX_COPIES];
};
// _Stats_ViewRecords finds a view's records by adding STATS_DB_HEADER_SIZE to the header address,
// so padding in front of aRecords would shift every record read through the view.
static_assert(offsetof(_tGTStatsRAM, aRecords) == STATS_DB_HEADER_SIZE);

// The two arrays run in parallel: aStatsParentList[i] belongs to aRecords[i], and the header's
// count says how many slots of both are in use.
struct _tGTStatsGuru
{
    _tGTStatsRAM aStatsRAM;
    Stats_tDBForm* aStatsParentList[STATS_GTDB_MAX_COPIES];  // master of each copy, or null
};

// The snapshot: the block with each master pointer replaced by the master's player ID.
struct _tGTStatsSnapshot
{
    Stats_tDBHeader header;
    Stats_tDBForm aRecords[STATS_GTDB_MAX_COPIES];
    int32_t aParentIDs[STATS_GTDB_MAX_COPIES];
};
// The image is one flat layout: 12 header bytes plus 50 records of 392 bytes reach offset 19612,
// and 50 IDs of 4 bytes end it at 19812. Changing a record field's size breaks these checks and
// the images already saved.
static_assert(sizeof(_tGTStatsSnapshot) == STATS_GTDB_SNAPSHOT_SIZE);
static_assert(offsetof(_tGTStatsSnapshot, aRecords) == 12);
static_assert(offsetof(_tGTStatsSnapshot, aParentIDs) == 19612);

_tGTStatsGuru _gameTimeStatsGuru = {};
Stats_tDBForm* _aGameSortList[STATS_GTDB_MAX_COPIES];

_tDBMaster& _GameView()
{
    return _statsGuru.aStatsDBMasterList[STATS_VIEW_GAMETIME];
}

// The view pointer doubles as the "game is open" flag that the open, restore and close functions
// test.
bool _GameViewIsCurrent()
{
    return _statsGuru.pStatsDBMaster == &_GameView();
}

uint32_t _CopyCnt()
{
    return _gameTimeStatsGuru.aStatsRAM.header.nRecordCnt;
}

// Puts the copies in slot order, dropping whatever order an earlier sort left in the list.
void _RebuildGameList()
{
    const uint32_t nCnt = _CopyCnt();
    for (uint32_t i = 0; i < nCnt; ++i)
    {
        _aGameSortList[i] = &_gameTimeStatsGuru.aStatsRAM.aRecords[i];
    }
    _GameView().nSortCnt = nCnt;
}

// Index of a record among the copies, or -1.
int _CopyIndex(const Stats_tDBForm* pCopy)
{
    const Stats_tDBForm* pFirst = _gameTimeStatsGuru.aStatsRAM.aRecords;
    // The upper bound is the count, not the capacity, so a record left behind in an unused slot is
    // no copy.
    if (pCopy < pFirst || pCopy >= pFirst + _CopyCnt())
    {
        return -1;
    }
    return static_cast<int>(pCopy - pFirst);
}
}  // namespace

void _Stats_GTDB_AttachView()
{
    _tDBMaster& view = _GameView();
    // View and block share this header, so raising nRecordCnt in Stats_GTDB_AddPlayer changes the
    // view's size as well.
    view.pStatsDBHeader = &_gameTimeStatsGuru.aStatsRAM.header;
    view.pSortList = _aGameSortList;
    view.nSortCap = STATS_GTDB_MAX_COPIES;
    Stats_GTDB_Clear();
}

void Stats_GTDB_Clear()
{
    _gameTimeStatsGuru.aStatsRAM.header.nRecordCnt = 0;
    // All 50 links are zeroed, not just the used ones, because Stats_GTDB_Save reads every slot
    // whatever the count. The record bytes themselves stay.
    std::memset(_gameTimeStatsGuru.aStatsParentList, 0,
                sizeof(_gameTimeStatsGuru.aStatsParentList));
    _GameView().nSortCnt = 0;
}

uint32_t Stats_GTDB_GetCopyCnt()
{
    return _CopyCnt();
}

// The new copy is counted but not yet entered in the game-time list; Stats_GTDB_Open does that for
// all copies at once through _RebuildGameList.
Stats_tDBForm* Stats_GTDB_AddPlayer(int iSide, Stats_tDBForm* pMaster)
{
    const uint32_t i = _CopyCnt();
    if (i >= STATS_GTDB_MAX_COPIES)
    {
        STATS_LOG("game-time copies: all %u slots taken, player %d not copied",
                  STATS_GTDB_MAX_COPIES, pMaster->s16GENERAL_ID);
        return nullptr;
    }
    Stats_tDBForm* pCopy = &_gameTimeStatsGuru.aStatsRAM.aRecords[i];
    *pCopy = *pMaster;
    // The side is set on the copy alone; the master keeps its own value.
    pCopy->s8GEN_SIDE_IN_GAME = static_cast<int8_t>(iSide);
    _gameTimeStatsGuru.aStatsParentList[i] = pMaster;
    _gameTimeStatsGuru.aStatsRAM.header.nRecordCnt = i + 1;
    return pCopy;
}

// Copies already in the block are kept and new ones go behind them. Stats_GTDB_RestoreSnapshot
// relies on this: it fills the block first, then calls with -1 for both clubs just to build the
// list and switch the view.
void Stats_GTDB_Open(int iVisitingTeam, int iHomeTeam)
{
    if (_GameViewIsCurrent())
    {
        return;
    }
    const int aiTeams[2] = {iVisitingTeam, iHomeTeam};
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        if (aiTeams[iSide] < 0)
        {
            continue;
        }
        // The criteria list is shared, so its team value must be set again before each club's
        // walk.
        Stats_SetAccessValueByKey(SearchCriteria_MajorsOnTeam, Stats_kPlayer_Team_Key,
                                  static_cast<uint32_t>(aiTeams[iSide]));
        for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_MajorsOnTeam, 0);
             pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorsOnTeam, 0))
        {
            Stats_GTDB_AddPlayer(iSide, *pp);
        }
    }
    _RebuildGameList();
    // The switch comes last because the searches above must still run over the master view.
    _statsGuru.pStatsDBMaster = &_GameView();
}

void Stats_GTDB_ShellToGame(int iVisitingTeam, int iHomeTeam)
{
    static uint8_t aSnapshot[STATS_GTDB_SNAPSHOT_SIZE];
    // A refused image leaves the block unchanged, so control can simply fall through to a normal
    // opening.
    if (SaveGame_InGameLoad(SaveGame_kGTDBGameSave, aSnapshot) &&
        Stats_GTDB_RestoreSnapshot(aSnapshot, sizeof(aSnapshot)))
    {
        return;
    }
    Stats_GTDB_Open(iVisitingTeam, iHomeTeam);
}

unsigned int Stats_GTDB_Save(void* pBuffer)
{
    if (pBuffer != nullptr)
    {
        _tGTStatsSnapshot snap = {};
        snap.header = _gameTimeStatsGuru.aStatsRAM.header;
        std::memcpy(snap.aRecords, _gameTimeStatsGuru.aStatsRAM.aRecords, sizeof(snap.aRecords));
        // Pointers mean nothing in a later run, hence the IDs. Unused slots hold null links and
        // are stored as -1.
        for (uint32_t i = 0; i < STATS_GTDB_MAX_COPIES; ++i)
        {
            const Stats_tDBForm* pMaster = _gameTimeStatsGuru.aStatsParentList[i];
            snap.aParentIDs[i] = pMaster ? pMaster->s16GENERAL_ID : -1;
        }
        std::memcpy(pBuffer, &snap, sizeof(snap));
    }
    return STATS_GTDB_SNAPSHOT_SIZE;
}

bool Stats_GTDB_RestoreSnapshot(const uint8_t* pSnapshot, uint32_t nSize)
{
    if (pSnapshot == nullptr || nSize != STATS_GTDB_SNAPSHOT_SIZE)
    {
        STATS_LOG("game-time snapshot: %u bytes, expected %u", nSize, STATS_GTDB_SNAPSHOT_SIZE);
        return false;
    }
    if (_GameViewIsCurrent())
    {
        STATS_LOG("game-time snapshot: refused while a game's copies are open");
        return false;
    }
    // The snapshot is larger than is comfortable on the stack; it is used once per game.
    static _tGTStatsSnapshot snap;
    std::memcpy(&snap, pSnapshot, sizeof(snap));
    // The count comes from the image and bounds the loop below, so it is checked before anything
    // in the block is changed.
    if (snap.header.nRecordCnt > STATS_GTDB_MAX_COPIES)
    {
        STATS_LOG("game-time snapshot: %u copies, at most %u", snap.header.nRecordCnt,
                  STATS_GTDB_MAX_COPIES);
        return false;
    }
    // Clearing first leaves null links in the slots past the restored count, which the loop does
    // not reach.
    Stats_GTDB_Clear();
    _gameTimeStatsGuru.aStatsRAM.header = snap.header;
    std::memcpy(_gameTimeStatsGuru.aStatsRAM.aRecords, snap.aRecords, sizeof(snap.aRecords));
    for (uint32_t i = 0; i < snap.header.nRecordCnt; ++i)
    {
        Stats_TerminateNames(&_gameTimeStatsGuru.aStatsRAM.aRecords[i]);
        const int32_t iID = snap.aParentIDs[i];
        // An ID of -1 skips the lookup and gives a copy without a master.
        Stats_tDBForm* pMaster = iID >= 0 ? Stats_GetPlayerByID(iID) : nullptr;
        if (pMaster == nullptr)
        {
            STATS_LOG("game-time snapshot: copy %u names player %d, who is not in the league; it "
                      "is not written back",
                      i, iID);
        }
        _gameTimeStatsGuru.aStatsParentList[i] = pMaster;
    }
    Stats_GTDB_Open(-1, -1);
    return true;
}

void Stats_GTDB_Close(int bDoRestore)
{
    if (!_GameViewIsCurrent())
    {
        return;
    }
    if (bDoRestore)
    {
        const uint32_t nCnt = _CopyCnt();
        for (uint32_t i = 0; i < nCnt; ++i)
        {
            Stats_tDBForm* pMaster = _gameTimeStatsGuru.aStatsParentList[i];
            if (pMaster == nullptr)
            {
                continue;  // no master to write through
            }
            Stats_tDBForm& copy = _gameTimeStatsGuru.aStatsRAM.aRecords[i];
            // Cleared before the assignment, since the whole record is copied and the master would
            // otherwise take over the game's side. Any change made to the master during the game
            // is overwritten too.
            copy.s8GEN_SIDE_IN_GAME = 0;
            *pMaster = copy;
        }
    }
    // Runs with or without the write-back. Count, copies and links stay in the block until it is
    // cleared or restored.
    _statsGuru.pStatsDBMaster = &_statsGuru.aStatsDBMasterList[STATS_VIEW_MASTER];
}

Stats_tDBForm* Stats_GTDB_GameToMaster(const Stats_tDBForm* pCopy)
{
    const int i = _CopyIndex(pCopy);
    return i < 0 ? nullptr : _gameTimeStatsGuru.aStatsParentList[i];
}

Stats_tDBForm* Stats_GTDB_MasterToGame(const Stats_tDBForm* pMaster)
{
    const uint32_t nCnt = _CopyCnt();
    for (uint32_t i = 0; i < nCnt; ++i)
    {
        // The null test keeps a null argument from matching a copy that has no master.
        if (_gameTimeStatsGuru.aStatsParentList[i] == pMaster && pMaster != nullptr)
        {
            return &_gameTimeStatsGuru.aStatsRAM.aRecords[i];
        }
    }
    return nullptr;
}

Stats_tDBForm* Stats_GTDB_GetNthPlayer(int iSide, int n)
{
    // Overwrites the side in the shared criteria list, and that value remains after the call.
    Stats_SetAccessValueByKey(SearchCriteria_MajorsonSide, Stats_kPlayer_Side_Key,
                              static_cast<uint32_t>(iSide));
    Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_MajorsonSide, n);
    return pp ? *pp : nullptr;
}
