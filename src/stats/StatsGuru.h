#pragma once
// State shared by the player-database files of the statistics module (internal).

#include <cstdint>
#include <cstdio>

#include "platform/kernel/Diag.h"

#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"

// One diagnostic line on the console, prefixed with source file and line.
#define STATS_LOG(...) DIAG(__VA_ARGS__)

// A view: the header in front of the view's records (its nRecordCnt is the view's size) and
// the record pointers in the view's current order. nSortCnt replaces the console's pointer to
// the last used entry (empty view: 0).
struct _tDBMaster
{
    Stats_tDBHeader* pStatsDBHeader;
    Stats_tDBForm** pSortList;
    uint32_t nSortCnt;
    uint32_t nSortCap;
};

constexpr int STATS_VIEW_MASTER = 0;
constexpr int STATS_VIEW_GAMETIME = 1;
// The game-time block holds at most this many copies.
constexpr uint32_t STATS_GTDB_MAX_COPIES = 50;

// Cleared by Stats_Init (Stats_Reset); lives for the run.
struct _tStatsGuru
{
    _tDBMaster aStatsDBMasterList[2];  // [0] master image, [1] game-time copies
    _tDBMaster* pStatsDBMaster;        // the current view
    uint32_t iTotalDBSize;             // "StatsDB" region: first image + career pool
    uint8_t* pDBBaseAddr;              // "StatsDB" region start
    uint32_t nImageSize;               // bytes of the first image; reloads fit inside it
    Stats_tAccessKey iSortKey;         // key of the last sort
    uint32_t iSortAccessOffset;        // that key's field offset, STATS_NO_OFFSET for accessors
    Stats_tAccessKey iLastAccessKey;   // key whose accessor is running
    uint8_t* pCareerStats;             // career pool start
    int32_t iFirstYearCareerStats;     // career pool base year
};
constexpr uint32_t STATS_NO_OFFSET = 0xFFFFFFFFu;

extern _tStatsGuru _statsGuru;

// Record block of a view (the records right behind its header).
inline Stats_tDBForm* _Stats_ViewRecords(const _tDBMaster* pView)
{
    return reinterpret_cast<Stats_tDBForm*>(reinterpret_cast<uint8_t*>(pView->pStatsDBHeader) +
                                            STATS_DB_HEADER_SIZE);
}

// Record count of a view (0 for a view without a header).
inline uint32_t _Stats_ViewCount(const _tDBMaster* pView)
{
    return pView->pStatsDBHeader ? pView->pStatsDBHeader->nRecordCnt : 0;
}

// Points the game-time view at the game-time block and empties it (StatsGTDB.cpp).
void _Stats_GTDB_AttachView();

// Ends the three name fields of a record read from outside within their arrays, so that text
// functions never run past them.
void Stats_TerminateNames(Stats_tDBForm* pStats);

// Loading steps shared by the memory and the archive paths (StatsDB.cpp).
// First load: takes the region (image + career pool) and zeroes the pool.
bool _Stats_AdoptRegion(const char* pszName, uint32_t nFileSize, uint8_t* pRegion,
                        uint32_t nRegionSize);
// Later loads: the image must fit where the first one was.
bool _Stats_CheckReloadSize(const char* pszName, uint32_t nFileSize);
// Rebuilds the master view over the image now at the region start.
void _Stats_AdoptImage();
