// Sorting a page by a column, the row markers (plain select markers and the trade markers) and
// the trade view, which chooses which of slots 0 and 1 the trade screen works on.

#include <algorithm>
#include <iterator>

#include "src/season/Coach.h"
#include "src/season/Transactions.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsViews.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

// Keeps the slot, 0 or 1, that the trade screen works on. Sorting, marker rebuilding and
// _FindPlayerRow all read it, so it must be set before they run. Markers hold places in the whole
// list, not window rows, which lets them survive scrolling but not sorting; a sort therefore
// translates them through player IDs or rebuilds them from the trade offer.
int _dispOppStats = 0;

namespace
{

// Upper limit for both the ruler's marker count and the page's own, whatever those fields say.
constexpr int _kMarkerPlaces = 8;
constexpr int _kEffectMoveUpDown = 5;  // sfk_menu_move_up_down
constexpr int _kEffectTradeEnter = 1;  // sfk_darevavado_enter2
// Most players read back from one team's offer when its markers are rebuilt.
constexpr int _kTradePlaces = 4;

// Places of the page's ruler that may hold markers.
int _MarkerPlaces(const _tStatsPageInfo* p)
{
    // No ruler means no places, so marking is refused; a ruler asking for 10 gets 8.
    const int n = p->pRuler != nullptr ? p->pRuler->iSelectMarkerCnt : 0;
    return std::clamp(n, 0, _kMarkerPlaces);
}

int _MarkerCnt(const _tStatsPageInfo* p)
{
    return std::clamp(int(p->markerCnt), 0, _kMarkerPlaces);
}

// A negative lock count means no locked columns, so it is raised to 0 before it is used in column
// sums.
int _LockedColumns(const _tStatsPageInfo* p)
{
    return p->pRuler != nullptr ? std::max<int>(0, p->pRuler->iLockColumnCnt) : 0;
}

// Slot 0's sub-screen wrapped into 0..7 and set twice, the second time with bit 2 flipped: the
// two panes of the roster screens exchange their markers and lists.
void _SwapRosterPanes()
{
    // An index just outside the range wraps: -1 becomes 7 and 8 becomes 0. Flipping bit 2 is its
    // own inverse, 1 to 5 and 5 to 1, so a second swap undoes the first.
    int n = _aStatsDisplayInfoTab[0].nSubScrnInx;
    if (n < 0)
        n = 7;
    else if (n >= 8)
        n = 0;
    StDisp_SetSubScreen(0, StDisp_SetSubScreen(0, n) ^ 4);
}

void _SortBy(int iKey, bool bNormal, void (*pfnNormal)(int), void (*pfnReverse)(int))
{
    (bNormal ? pfnNormal : pfnReverse)(iKey);
    // Positions remembered from walking the old order no longer match the rows once the records
    // are sorted.
    _ForgetWalks();
}

// Appends at markerCnt, so the markers must be cleared first. p must be the shown trade slot,
// because _FindPlayerRow searches by that slot's criteria.
void _RebuildTradeMarkers(_tStatsPageInfo* p)
{
    for (int i = 0; i < _kTradePlaces; ++i)
    {
        Stats_tDBForm* pStats = Transactions_GetPlayerFromTrade(p->iTeamInx, i);
        if (pStats == nullptr)
            break;
        p->aiSelectMarkers[p->markerCnt] = int16_t(_FindPlayerRow(pStats));
        ++p->markerCnt;
    }
}

// The shown trade slot takes its own sort back: two presses on its column keep its direction.
void _ResortTradeSlot(const _tStatsPageInfo* p)
{
    if (p->iLastSortColumn >= 0)
    {
        // Both calls find the column unchanged and flip the direction, 1 to 0 and back to 1, so
        // the second leaves the records in the slot's own order. A negative column means the slot
        // was never sorted.
        StDisp_SortByFixedColumn(_dispOppStats, p->iLastSortColumn);
        StDisp_SortByFixedColumn(_dispOppStats, p->iLastSortColumn);
    }
}

}  // namespace

// Turns a visible column into an index in the key list. Locked columns stay put and the others
// shift by the scroll: with 2 locked and nField 3, column 1 is key 1 and column 4 is key 7. The
// result is turned back the same way, 7 to 4.
int StDisp_SortByColumn(int nStatsPage, int nOffset)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    const int nLock = _LockedColumns(p);
    const int i = nOffset < nLock ? nOffset : nOffset + p->nField;
    const int r = StDisp_SortByFixedColumn(nStatsPage, i);
    return r < nLock ? r : r - p->nField;
}

int StDisp_SortByFixedColumn(int nStatsPage, int i)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    // The same column again reverses the order; a new column starts in normal order, direction 1.
    // This is stored even when the column turns out to have no key.
    if (i == p->iLastSortColumn)
        p->iSortDirection = int8_t(1 - p->iSortDirection);
    else
    {
        p->iLastSortColumn = int8_t(i);
        p->iSortDirection = 1;
    }
    if (i < 0 || i >= _CountKeys(p->pPrintFields))
        return i;  // no key there: nothing to sort by
    const int iKey = p->pPrintFields[i];
    const bool bNormal = p->iSortDirection != 0;
    switch (p->nCurrentScreen)
    {
    case dmvsym_Season_Major_Roster:
    case dmvsym_Season_Minor_Roster:
    case dmvsym_Franchise_Major_Roster:
    case dmvsym_Franchise_Minor_Roster:
        // Row numbers lose their meaning in the sort, so both panes' markers become player IDs
        // before it and rows again after it. The second pane is restored first, while it is still
        // swapped in, and the two swaps cancel out.
        _MarkerstoIDs(p);
        _SwapRosterPanes();
        _MarkerstoIDs(p);
        _SortBy(iKey, bNormal, Stats_SortDBByKey, Stats_SortDBByKeyReverse);
        _IDstoMarkers(p);
        _SwapRosterPanes();
        _IDstoMarkers(p);
        break;
    case dmvsym_Season_TradeRoster_Menu:
        _SortBy(iKey, bNormal, Stats_SortDBByKey, Stats_SortDBByKeyReverse);
        // No translation is needed here, as the offer itself knows its players and the markers are
        // rebuilt from it.
        StDisp_ResetMarkers();
        break;
    case dmvsym_Franchise_OffSeasonHireCoaches_Menu:
    case dmvsym_Franchise_CoachSigning_Menu:
    case dmvsym_Franchise_Coaches_Scouts_Menu:
        _SortBy(iKey, bNormal, Coach_SortByKey, Coach_SortByKeyReverse);
        break;
    case dmvsym_KSC_Stats_Menu:
    case dmvsym_UR_Stats_Menu:
    case dmvsym_UserRecords_Menu:
        _SortBy(iKey, bNormal, User_SortByKey, User_SortByKeyReverse);
        break;
    case dmvsym_Season_TeamStats_Menu:
    case dmvsym_Franchise_TeamStats_Menu:
    case dmvsym_Trny_Team_Stats_Menu:
        _SortBy(iKey, bNormal, Stats_TeamDB_SortByKey, Stats_TeamDB_SortByKeyReverse);
        break;
    default: _SortBy(iKey, bNormal, Stats_SortDBByKey, Stats_SortDBByKeyReverse); break;
    }
    return i;
}

void _MarkerstoIDs(_tStatsPageInfo* pSPage)
{
    // Lookups go through slot 0, so its first record is what turns a list place into a window row:
    // marker 12 with nRecord 10 asks for row 2.
    const int nRecord0 = _aStatsDisplayInfoTab[0].nRecord;
    for (int i = 0; i < _MarkerCnt(pSPage); ++i)
    {
        const int m = pSPage->aiSelectMarkers[i];
        if (const Stats_tDBForm* s = StDisp_GetDisplayRecord2(0, m - nRecord0, nullptr))
            pSPage->aiSelectMarkers[i] = s->s16GENERAL_ID;
    }
}

void _IDstoMarkers(_tStatsPageInfo* pSPage)
{
    for (int i = 0; i < _MarkerCnt(pSPage); ++i)
    {
        // The ID is written into the shared search criterion first, and the search then starts
        // from the beginning. Until this loop reaches an entry, it still holds an ID and not a
        // row.
        Stats_SetAccessValueByKey(SearchCriteria_ID, Stats_kPlayer_ID_Key,
                                  uint32_t(pSPage->aiSelectMarkers[i]));
        if (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_ID, 0))
            pSPage->aiSelectMarkers[i] = int16_t(_FindPlayerRow(*pp));
    }
}

// Walks the shown trade slot's list from its start and compares record pointers. The result counts
// from 0 over the whole list, and -1 means the player is not in it.
int _FindPlayerRow(Stats_tDBForm* pStats)
{
    const Stats_tAccessInfo* pCrit = _Page(_dispOppStats)->aAccessInfo;
    int n = 0;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pCrit, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pCrit, 0), ++n)
        if (*pp == pStats)
            return n;
    return -1;
}

void StDisp_ClearSelectMarkers(int nStatsPage)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    // -1 marks a free place, since 0 is a valid row.
    std::fill(std::begin(p->aiSelectMarkers), std::end(p->aiSelectMarkers), int16_t(-1));
    p->markerCnt = 0;
}

// Returns 1 when a marker was placed and 0 when it was removed or refused. Free places are found
// by their -1, not by markerCnt.
int StDisp_SetSelectMarker(int nStatsPage)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    if (StDisp_GetDisplayRecord(nStatsPage, p->nRow) == nullptr)
    {
        // An empty place of a line-up may be picked.
        const dmvSymbolType s = p->nCurrentScreen;
        const bool bLineup = p->iScreenInx == 0 &&
                             (s == dmvsym_Franchise_Sub1_Menu || s == dmvsym_Season_Sub1_Menu ||
                              s == dmvsym_Franchise_Sub3_Menu || s == dmvsym_Season_Sub3_Menu);
        if (!bLineup)
            return 0;
    }
    const int a = p->nRecord + p->nRow;
    const int n = _MarkerPlaces(p);
    if (n < 1)
        return 0;
    int16_t* m = p->aiSelectMarkers;
    for (int i = 0; i < n; ++i)
        if (m[i] == a)
        {
            // The rest close up, so used places stay in front: removing 4 from 4, 7, 9 leaves 7,
            // 9, -1. Readers that stop at the first -1 depend on this.
            std::copy(m + i + 1, m + n, m + i);
            m[n - 1] = -1;
            _PlaySound(_kEffectMoveUpDown);
            return 0;
        }
    for (int i = 0; i < n; ++i)
        if (m[i] == -1)
        {
            m[i] = int16_t(a);
            _PlaySound(_kEffectMoveUpDown);
            return 1;
        }
    // With every place taken, the oldest marker drops out: 4, 7, 9 and a new 2 become 7, 9, 2.
    std::copy(m + 1, m + n, m);
    m[n - 1] = int16_t(a);
    _PlaySound(_kEffectMoveUpDown);
    return 1;
}

// Keeps markerCnt, the markers and the team's trade offer in step. Returns 1 for both adding and
// removing, 0 when nothing changed.
int StDisp_SetTradeSelectMarker(int nStatsPage)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    Stats_tDBForm* pStats = StDisp_GetDisplayRecord(nStatsPage, p->nRow);
    if (pStats == nullptr)
        return 0;
    const int a = p->nRecord + p->nRow;
    const int m = _MarkerCnt(p);
    int16_t* pm = p->aiSelectMarkers;
    for (int i = 0; i < m; ++i)
        if (pm[i] == a)
        {
            // The last marker fills the gap, so order is not kept: removing 4 from 4, 7, 9 leaves
            // 9, 7, -1.
            pm[i] = pm[m - 1];
            pm[m - 1] = -1;
            p->markerCnt = int8_t(m - 1);
            Transactions_SubPlayerfromTrade(p->iTeamInx, pStats);
            _PlaySound(_kEffectTradeEnter);
            return 1;
        }
    if (m + 1 > _MarkerPlaces(p))
        return 0;  // the offer is full
    pm[m] = int16_t(a);
    Transactions_AddPlayertoTrade(p->iTeamInx, pStats);
    _PlaySound(_kEffectTradeEnter);
    p->markerCnt = int8_t(m + 1);
    return 1;
}

void StDisp_ResetMarkers()
{
    _tStatsPageInfo* p = _Page(_dispOppStats);
    // Must come before the rebuild, which appends after the current count.
    StDisp_ClearSelectMarkers(_dispOppStats);
    _RebuildTradeMarkers(p);
}

// Hands out the page's own array, not a copy, so it changes with later marking. The count runs to
// the first negative entry.
int StDisp_GetSelectMarkers(int nStatsPage, short** ppListOfMarkers)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    if (ppListOfMarkers != nullptr)
        *ppListOfMarkers = p->aiSelectMarkers;
    int n = 0;
    while (n < _MarkerPlaces(p) && p->aiSelectMarkers[n] >= 0)
        ++n;
    return n;
}

int StDisp_IsRowSelected(int nStatsPage, int iRow)
{
    const _tStatsPageInfo* p = _Page(nStatsPage);
    const int a = p->nRecord + iRow;
    for (int i = 0; i < _kMarkerPlaces && p->aiSelectMarkers[i] != -1; ++i)
        if (p->aiSelectMarkers[i] == a)
            return 1;
    return 0;
}

// Fills one record per marker, so the array needs room for markerCnt entries, up to 8. With a null
// array it just returns the count.
int StDisp_GetPlayerStats(int nStatsPage, Stats_tDBForm** pStats)
{
    const _tStatsPageInfo* p = _Page(nStatsPage);
    const int n = _MarkerCnt(p);
    for (int i = 0; pStats != nullptr && i < n; ++i)
        pStats[i] = StDisp_GetDisplayRecord(nStatsPage, p->aiSelectMarkers[i] - p->nRecord);
    return n;
}

int StDisp_GetTradeDispScrn()
{
    return _dispOppStats;
}

void StDisp_SetTradeDispScrn(int showOppScreen)
{
    _dispOppStats = showOppScreen != 0 ? 1 : 0;
}

void StDisp_ExitTradeScreen()
{
    _dispOppStats = 0;
}

void StDisp_FlipTradeRosterStats()
{
    _dispOppStats = 1 - _dispOppStats;
    // Both slots' sound flags are inverted, so if one was on and the other off, the sound moves
    // with the shown slot.
    for (int s = 0; s < 2; ++s)
        _aStatsDisplayInfoTab[s].bPlaySound = _aStatsDisplayInfoTab[s].bPlaySound > 0 ? 0 : 1;
    // A move of 0 still recounts the list, pulls the window back inside it and updates the scroll
    // bar.
    StDisp_ChangeRecord(_dispOppStats, 0, 1);
    _ResortTradeSlot(_Page(_dispOppStats));
}

void StDisp_ResetTradeDisplay()
{
    StDisp_ChangeRecord(_dispOppStats, 0, 1);
    _ResortTradeSlot(_Page(_dispOppStats));
    // Needed even after the re-sort, which does nothing for a slot that was never sorted.
    StDisp_ResetMarkers();
}
