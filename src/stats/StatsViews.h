#pragma once
// Searches and sorted views: ordered lists of record pointers over the master image or over
// the game-time copies, one of which is current. Records never move; sorts reorder pointers.

#include <cstdint>

#include "src/stats/StatsKeys.h"

// List entry of the next record of the current view after ppStats (from the first entry when
// null) that matches the criteria, passing over the first iSkipCnt matches; null at the end.
// ppStats must be an entry of the current view's list (or null).
Stats_tDBForm** Stats_FindNextPlayer(Stats_tDBForm** ppStats, const Stats_tAccessInfo* pCriteria,
                                     int iSkipCnt);
// Matching records after ppStats (or from the start), not counting the first iSkipCnt.
int Stats_FindPlayerCnt(Stats_tDBForm** ppStats, const Stats_tAccessInfo* pCriteria, int iSkipCnt);
// First record of the current view with the player ID (sets SearchCriteria_ID), or null.
Stats_tDBForm* Stats_GetPlayerByID(int iID);

// Sorts the current view by a key with its compare: greatest value first (inverse compares:
// smallest first). Keys without a compare function leave the view as it is.
void Stats_SortDBByKey(int iKey);
// The same in reverse order.
void Stats_SortDBByKeyReverse(int iKey);
// Heap sorts of the current view's first nRecordCnt entries with a compare function.
void Stats_QSortDB(Stats_tCompareFn pfnCompare);
void Stats_QSortDBReverse(Stats_tCompareFn pfnCompare);

// Orders a key list (ended by key 0) by this player's values, highest first; answers 1 for a
// null or empty list, else 0.
int Stats_ColumnSorter(Stats_tDBForm* pStats, Stats_tAccessKey* pKeys);
