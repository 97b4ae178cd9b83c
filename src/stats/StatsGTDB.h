#pragma once
// Game-time copies: during a game every search sees copies of the two sides' major leaguers
// (at most 50), not the league's master records. At the end the copies are written back over
// their masters (a counted game) or dropped (an exhibition).

#include <cstdint>

#include "src/stats/StatsDB.h"

// Bytes of the block's snapshot: header, 50 record slots and 50 master player IDs.
constexpr uint32_t STATS_GTDB_SNAPSHOT_SIZE = 19812;

// No copies: count 0, game-time list empty.
void Stats_GTDB_Clear();
// Adds the major leaguers (not on the disabled list) of the visiting then the home club, in the
// master view's present order, and makes the game-time view current. A negative index adds no
// side; nothing happens while the game-time view is already current.
void Stats_GTDB_Open(int iVisitingTeam, int iHomeTeam);
// Before a played game: continues on the copies of an in-game snapshot when there is one,
// else opens the block for the two clubs.
void Stats_GTDB_ShellToGame(int iVisitingTeam, int iHomeTeam);
// The snapshot writer: with a buffer of STATS_GTDB_SNAPSHOT_SIZE bytes copies the block into it
// with every master stored as its player ID (-1 for none); answers the snapshot size.
unsigned int Stats_GTDB_Save(void* pBuffer);
// Restores the block from a snapshot image (outside input: size and count are checked) while
// the master view is current, relinks each copy to the master with its player ID (a copy whose
// ID is not found keeps no master and is never written back) and makes the game-time view
// current. Answers false, changing nothing, for a refused image.
[[nodiscard]] bool Stats_GTDB_RestoreSnapshot(const uint8_t* pSnapshot, uint32_t nSize);
// Ends the game-time view; with bDoRestore writes every copy back over its master first (side
// cleared to 0). Does nothing while the master view is current.
void Stats_GTDB_Close(int bDoRestore);
// Appends a copy of a master record for a side (0 visiting, 1 home); null when 50 copies exist.
Stats_tDBForm* Stats_GTDB_AddPlayer(int iSide, Stats_tDBForm* pMaster);
// The master of a game-time copy, or null (not a copy, or a copy without a master).
Stats_tDBForm* Stats_GTDB_GameToMaster(const Stats_tDBForm* pCopy);
// The first copy whose master is that record, or null.
Stats_tDBForm* Stats_GTDB_MasterToGame(const Stats_tDBForm* pMaster);
// The n-th (from 0) major leaguer of a side in the current view's order, or null.
Stats_tDBForm* Stats_GTDB_GetNthPlayer(int iSide, int n);
// Number of copies in the block.
uint32_t Stats_GTDB_GetCopyCnt();
