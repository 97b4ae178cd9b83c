// Rows and counts of a page: which record row r of a slot shows, by screen family, and how many
// records the slot's list holds. Player lists are walked through a cursor per slot, so a page
// that asks its rows in order walks the list once.

#include <algorithm>
#include <cstring>
#include <vector>

#include "src/core/save/SaveList.h"
#include "src/season/Coach.h"
#include "src/season/Draft.h"
#include "src/season/Franchise.h"
#include "src/season/FreeAgency.h"
#include "src/season/Minors.h"
#include "src/season/Scout.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/Tourney.h"
#include "src/shell/InGameSub.h"
#include "src/shell/Lineup.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsDerived.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

// The heading rows of the pre-game substitution view.
char _aTodaysPitcher[] = "Today's Pitcher";
// The heading texts are writable arrays because they are handed out through a char** and not as
// const text.
char _aStartingPitchers[] = "Starting Pitchers";
char _aBench[] = "Bench";
char _aBullpen[] = "Bullpen";

// Highest number of rows in the user lists, including the extra row that follows the active users.
constexpr int _kMaxUsers = 10;
// The limits from here on end the counting loops that ask for one record after another until none
// comes back; a longer list is reported as the limit.
constexpr int _kMaxRegressionNews = 2048;
constexpr int _kMaxDayGames = 999;
constexpr int _kMaxDerby = 999;
constexpr int _kMaxCoaches = 9999;
constexpr int _kMaxDraftees = 30;

// A player walk kept between calls: the last row found of one walk (screen, criteria and test),
// valid until the shared order or the slot's state changes.
struct _tWalkCursor
{
    // False until the slot's first successful walk. While it is false, pp and pRec are null and
    // must not be read.
    bool bValid;
    // The value of _uWalkStamp when the walk was stored; a different value now makes the cursor
    // stale.
    uint32_t uStamp;
    dmvSymbolType nScreen;
    int iTest;
    // A copy of the criteria, not a pointer, because the shared search lists are rewritten in
    // place for another team and would otherwise compare equal to themselves.
    Stats_tAccessInfo aCriteria[StDisp_kCriteriaCnt];
    int r;                // row of the record found
    // Kept together with the record, so a walk can go on from this entry and can also notice that
    // another record now stands there.
    Stats_tDBForm** pp;   // its entry in the sort list
    Stats_tDBForm* pRec;  // the record there
};
// One cursor for each slot, so two slots drawn in turn do not throw away each other's walk.
_tWalkCursor _aCursors[StDisp_kSlotCnt] = {};
uint32_t _uWalkStamp = 1;

// Which test a player walk applies.
enum _eTest
{
    // Players are taken as the criteria find them, which lets _CountPlayers use the database's own
    // count.
    _kTestNone,
    _kTestBatterQual,
    _kTestPitcherQual,
    _kTestSeasonOver,
    _kTestNotDerby,
    _kTestNotInLineup,  // the depth-chart bench: batting-order field of the variant is 0
};

// Counts the entries before the null key. A null list has length 0, and a list that fills all its
// places without a null key ends at StDisp_kCriteriaCnt.
int _CriteriaLen(const Stats_tAccessInfo* pCrit)
{
    int n = 0;
    while (pCrit != nullptr && n < StDisp_kCriteriaCnt && pCrit[n].nType != Stats_kNull_Key)
        ++n;
    return n;
}

// Compares keys and values entry by entry up to the null key, so whatever stands behind the end is
// ignored. The same conditions in another order count as different, which only costs a new walk.
bool _SameCriteria(const Stats_tAccessInfo* a, const Stats_tAccessInfo* b)
{
    const int n = _CriteriaLen(a);
    if (n != _CriteriaLen(b))
        return false;
    for (int i = 0; i < n; ++i)
        if (a[i].nType != b[i].nType || a[i].nValue != b[i].nValue)
            return false;
    return true;
}

// The key the page is sorted by (its print field at the last sort column), or 0.
Stats_tAccessKey _SortedKey(const _tStatsPageInfo* p)
{
    // iLastSortColumn may lie outside the current print fields, for example after a change to a
    // shorter list, so it is checked against their count before the lookup.
    const int i = p->iLastSortColumn;
    return i >= 0 && i < _CountKeys(p->pPrintFields) ? p->pPrintFields[i] : Stats_kNull_Key;
}

// The last record of a career chain, following the next links until one leaves the pool or comes
// back to a record seen before; null without a chain.
const Stats_tCareerStats* _LastCareerRecord(int iIndex)
{
    // Kept between calls so that the pool-sized table is allocated once. Each call must leave it
    // all false, or later chains would end too early; being shared, it must not be used by two
    // calls at once.
    static std::vector<bool> seen(STATS_CAREER_POOL_CNT, false);
    std::vector<int> visited;
    const Stats_tCareerStats* pLast = nullptr;
    // The range test comes first because it protects the lookup in seen. For a chain 5, 9, 5 the
    // third step finds 5 already marked, so the loop ends and record 9 is returned.
    while (iIndex >= 0 && iIndex < STATS_CAREER_POOL_CNT && !seen[size_t(iIndex)])
    {
        const Stats_tCareerStats* c = Stats_GetCareerStats(iIndex);
        if (c == nullptr)
            break;
        seen[size_t(iIndex)] = true;
        visited.push_back(iIndex);
        pLast = c;
        iIndex = c->s16NextIndex;
    }
    // Clears just the marks set by this call, which costs the length of the chain and not the size
    // of the pool.
    for (int i : visited)
        seen[size_t(i)] = false;
    return pLast;
}

// Decides whether a player found by the criteria also belongs on the page. An unknown test lets
// the player pass, just as _kTestNone does.
bool _Passes(const _tStatsPageInfo* p, int iTest, Stats_tDBForm* s)
{
    switch (iTest)
    {
    // Qualification is judged for the stat the page is sorted by, so the same player can be listed
    // under one sort column and missing under another.
    case _kTestBatterQual: return Stats_CheckBatterQual(s, _SortedKey(p)) != 0;
    case _kTestPitcherQual: return Stats_CheckPitcherQual(s, _SortedKey(p)) != 0;
    case _kTestSeasonOver:
    {
        // Toggle set 0 leaves out pitchers and set 1 leaves out everyone else; other sets keep
        // both. A page without toggle fields is treated as set 0.
        const int iSet = p->pToggleFields != nullptr ? p->pToggleFields->iInx : 0;
        const bool bPitcher = s->s8GEN_POSITION == 1;
        if ((iSet == 0 && bPitcher) || (iSet == 1 && !bPitcher))
            return false;
        const Stats_tCareerStats* c = _LastCareerRecord(s->s16GEN_CAREER_STATS_INDEX);
        // Only players whose last career record carries the current franchise year are shown, so a
        // player without a career chain, or with an older last record, is left out.
        return c != nullptr && c->s16Year == Franchise_GetYear();
    }
    // A negative index means the player is not in the derby yet, so those already entered are left
    // out.
    case _kTestNotDerby: return BLC_GetHrDerbyParticipantIndex(s, 0) < 0;
    case _kTestNotInLineup:
    {
        const int bRighty = Season_IsRightyPitcher();
        const int bDH = Season_IsDesignatedHitter();
        // There are four batting orders, by the pitcher's hand and by the designated hitter rule;
        // 0 in the one now in force means the player has no place in it.
        const int8_t v = bRighty
                             ? (bDH ? s->s8HITTING_LINEUP_VS_RHP_DH : s->s8HITTING_LINEUP_VS_RHP)
                             : (bDH ? s->s8HITTING_LINEUP_VS_LHP_DH : s->s8HITTING_LINEUP_VS_LHP);
        return v == 0;
    }
    default: return true;
    }
}

// Player r of the list that passes the test, walked from the list's start (or from the slot's
// cursor when it holds an earlier row of the same walk).
Stats_tDBForm* _NthPlayer(int nStatsPage, const _tStatsPageInfo* p, const Stats_tAccessInfo* pCrit,
                          int iTest, int r)
{
    if (r < 0)
        return nullptr;
    // A page number outside the slots still gets its player, but without a cursor, so each request
    // walks from the start.
    _tWalkCursor* c =
        nStatsPage >= 0 && nStatsPage < StDisp_kSlotCnt ? &_aCursors[nStatsPage] : nullptr;
    Stats_tDBForm** pp = nullptr;
    // Rows count from 0, so -1 means nothing found yet: the first passing player raises it to 0
    // and is row 0.
    int n = -1;  // rows found up to pp
    // The stamp is tested before *c->pp is read, so an entry from an outdated order is not
    // followed. The sort column and toggle set used by _Passes are not compared here, so a change
    // to them must be followed by _ForgetWalks. A cursor past the wanted row is of no use, as the
    // walk only goes forward.
    if (c != nullptr && c->bValid && c->uStamp == _uWalkStamp && c->nScreen == p->nCurrentScreen &&
        c->iTest == iTest && c->r <= r && _SameCriteria(c->aCriteria, pCrit) && *c->pp == c->pRec)
    {
        pp = c->pp;
        n = c->r;
    }
    // Going on from a cursor at row 4 to row 6 takes two more passing players. Asking for row 4
    // again skips the loop and returns the stored entry at once.
    while (n < r)
    {
        pp = Stats_FindNextPlayer(pp, pCrit, 0);
        // The list ended before row r. The cursor is left as it was, so a request beyond the end
        // does not spoil the walk for earlier rows.
        if (pp == nullptr)
            return nullptr;
        if (_Passes(p, iTest, *pp))
            ++n;
    }
    if (c != nullptr)
    {
        c->bValid = true;
        c->uStamp = _uWalkStamp;
        c->nScreen = p->nCurrentScreen;
        c->iTest = iTest;
        // Cleared first because just the used entries are copied; the zeroed rest then ends the
        // stored list when it is shorter than the one before.
        std::memset(c->aCriteria, 0, sizeof(c->aCriteria));
        std::memcpy(c->aCriteria, pCrit, sizeof(Stats_tAccessInfo) * size_t(_CriteriaLen(pCrit)));
        c->r = r;
        c->pp = pp;
        c->pRec = *pp;
    }
    return *pp;
}

// Players of the list that pass the test.
int _CountPlayers(const _tStatsPageInfo* p, const Stats_tAccessInfo* pCrit, int iTest)
{
    // Without a test the database's count is enough; otherwise each player must be put to _Passes.
    // Count and rows agree only if both are asked with the same criteria and test.
    if (iTest == _kTestNone)
        return Stats_FindPlayerCnt(nullptr, pCrit, 0);
    int n = 0;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pCrit, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pCrit, 0))
        n += _Passes(p, iTest, *pp) ? 1 : 0;
    return n;
}

// Walks the teams from the start for each row, without a cursor. With bTourney set, teams outside
// the tournament take up no row number, so the rows stay without gaps.
Stats_tDBForm* _NthTeam(const Stats_tAccessInfo* pCrit, int r, bool bTourney)
{
    if (r < 0)
        return nullptr;
    int n = 0;
    for (Stats_tTeamDBForm** pp = Stats_TeamDB_GetNextTeam(nullptr, pCrit, 0); pp != nullptr;
         pp = Stats_TeamDB_GetNextTeam(pp, pCrit, 0))
        if (!bTourney || Tourney_TeamParticipated((*pp)->s8INDEX))
            if (n++ == r)
                return reinterpret_cast<Stats_tDBForm*>(*pp);
    return nullptr;
}

// Lets User_GetNextUser skip r matching users itself. The negative row is refused here, before it
// could be passed on as a skip count.
Stats_tDBForm* _NthUser(const Stats_tAccessInfo* pCrit, int r)
{
    if (r < 0)
        return nullptr;
    User_tDBForm** pp = User_GetNextUser(nullptr, pCrit, r);
    return pp != nullptr ? reinterpret_cast<Stats_tDBForm*>(*pp) : nullptr;
}

// The same scheme as _NthUser, for coach records; the result is a coach under the player type.
Stats_tDBForm* _NthCoach(const Stats_tAccessInfo* pCrit, int r)
{
    if (r < 0)
        return nullptr;
    Coach_tDBForm** pp = Coach_GetNextCoach(nullptr, pCrit, r);
    return pp != nullptr ? reinterpret_cast<Stats_tDBForm*>(*pp) : nullptr;
}

// Steps through the matching users one at a time; the limit of 1000 ends the loop even if the walk
// should not.
int _CountUsers(const Stats_tAccessInfo* pCrit)
{
    int n = 0;
    for (User_tDBForm** pp = User_GetNextUser(nullptr, pCrit, 0); pp != nullptr && n < 1000;
         pp = User_GetNextUser(pp, pCrit, 0))
        ++n;
    return n;
}

// Stops at nMax, so a result equal to nMax means at least that many coaches.
int _CountCoaches(const Stats_tAccessInfo* pCrit, int nMax)
{
    int n = 0;
    for (Coach_tDBForm** pp = Coach_GetNextCoach(nullptr, pCrit, 0); pp != nullptr && n < nMax;
         pp = Coach_GetNextCoach(pp, pCrit, 0))
        ++n;
    return n;
}

int _CountTeams(const Stats_tAccessInfo* pCrit, bool bTourney)
{
    int n = 0;
    for (Stats_tTeamDBForm** pp = Stats_TeamDB_GetNextTeam(nullptr, pCrit, 0); pp != nullptr;
         pp = Stats_TeamDB_GetNextTeam(pp, pCrit, 0))
        n += !bTourney || Tourney_TeamParticipated((*pp)->s8INDEX) ? 1 : 0;
    return n;
}

// Entry r of the created-player pool among the used entries.
Stats_tDBForm* _NthPoolEntry(int r, int* pnUsed)
{
    // A null pool is treated as empty: nothing is found and the count is 0.
    Stats_tDBForm* pPool = CreatePlayer_GetPlayerPool();
    int n = 0;
    Stats_tDBForm* pFound = nullptr;
    for (int i = 0; pPool != nullptr && i < CreatePlayer_kPoolCnt; ++i)
    {
        Stats_tDBForm* s = &pPool[i];
        // Entries whose team is STATS_TEAM_CREATED are passed over and take no row number. If pool
        // entry 1 is such a one, row 1 is pool entry 2.
        if (s->s8GEN_TEAMINX == STATS_TEAM_CREATED)
            continue;
        // The loop does not stop at the match, because n must end as the count of all used
        // entries. A caller that wants just the count passes r as -1, which matches none.
        if (n++ == r)
            pFound = s;
    }
    if (pnUsed != nullptr)
        *pnUsed = n;
    return pFound;
}

// Serves both as row lookup and as counter for the games of the slot's date. With pnGames the
// whole day is walked; without it the walk ends at game r. Without a current season there are no
// games.
Stats_tDBForm* _NthGameOfDate(const _tStatsPageInfo* p, int r, int* pnGames)
{
    Season_tMatchup* m = nullptr;
    int n = 0;
    Stats_tDBForm* pFound = nullptr;
    if (Season_GetCurrentSeason() != nullptr)
        while (n < _kMaxDayGames && (m = Season_GetNextGameForDate(&p->date, m, -1)) != nullptr)
        {
            if (n++ == r)
            {
                pFound = reinterpret_cast<Stats_tDBForm*>(m);
                if (pnGames == nullptr)
                    break;
            }
        }
    if (pnGames != nullptr)
        *pnGames = n;
    return pFound;
}

// Tells whether a depth-chart page shows the batting order or the bench. The Sub1 and Sub2 screens
// show the order on screen index 0 alone, the other screens on index 0 and 1.
bool _IsDepthLineupPage(const _tStatsPageInfo* p)
{
    switch (p->nCurrentScreen)
    {
    case dmvsym_Season_Sub1_Menu:
    case dmvsym_Season_Sub2_Menu:
    case dmvsym_Trny_Sub1_Menu:
    case dmvsym_Trny_Sub2_Menu:
    case dmvsym_Franchise_Sub1_Menu:
    case dmvsym_Franchise_Sub2_Menu: return p->iScreenInx == 0;
    default: return p->iScreenInx <= 1;
    }
}

// Row lookup for the depth-chart screens, which are split by _IsDepthLineupPage in the same way as
// their row count.
Stats_tDBForm* _DepthChartRow(int nStatsPage, const _tStatsPageInfo* p, int r)
{
    if (_IsDepthLineupPage(p))
        return r >= 0 && r <= 8
                   ? Lineup_GetPlayerFromBattingOrder2(p->iTeamInx, r + 1, Season_IsRightyPitcher(),
                                                       Season_IsDesignatedHitter())
                   : nullptr;
    if (r < 0)
        return nullptr;
    // The shared list still holds the club of whoever used it last, so it is set before each walk.
    // The cursor compares the value, so a walk for another club is not continued by mistake.
    Stats_SetAccessValueByKey(SearchCriteria_HealthyHitters, Stats_kPlayer_Team_Key,
                              uint32_t(p->iTeamInx));
    return _NthPlayer(nStatsPage, p, SearchCriteria_HealthyHitters, _kTestNotInLineup, r);
}

// Players of the team's healthy hitters outside the current line-up variant.
int _BenchCount(const _tStatsPageInfo* p)
{
    // The club must be written before the walk starts, since this list is shared with the row
    // lookup and with other slots.
    Stats_SetAccessValueByKey(SearchCriteria_HealthyHitters, Stats_kPlayer_Team_Key,
                              uint32_t(p->iTeamInx));
    const int bRighty = Season_IsRightyPitcher();
    const int bDH = Season_IsDesignatedHitter();
    int n = 0;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_HealthyHitters, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_HealthyHitters, 0))
    {
        const Stats_tDBForm* s = *pp;
        const int8_t v = bRighty
                             ? (bDH ? s->s8STARTING_POSITION_RHP_DH : s->s8STARTING_POSITION_RHP)
                             : (bDH ? s->s8STARTING_POSITION_LHP_DH : s->s8STARTING_POSITION_LHP);
        n += v == 0 ? 1 : 0;
    }
    return n;
}

// The active value is the slot number plus one, and 0 means none: value 1 makes slot 0 the CPU
// slot, value 2 slot 1.
bool _IsCpuPreGameSlot(int nStatsPage)
{
    const int iCpu = Sub_GetPreGameSubCPUActive();
    return iCpu != 0 && nStatsPage == iCpu - 1;
}

// Maps a row to a player or a heading. A CPU slot shows today's pitcher and the rotation;
// otherwise the batting order comes first, then the bench and the bullpen, each under its heading.
Stats_tDBForm* _PreGameSubRow(int nStatsPage, _tStatsPageInfo* p, int r, char** ppStrOut)
{
    // A heading has no record, so null is returned and the text goes out through ppStrOut. A
    // caller that passes no ppStrOut can't tell a heading from an empty row.
    auto heading = [ppStrOut](char* pText) -> Stats_tDBForm*
    {
        if (ppStrOut != nullptr)
            *ppStrOut = pText;
        return nullptr;
    };
    if (r < 0)
        return nullptr;
    if (_IsCpuPreGameSlot(nStatsPage))
    {
        // Relies on iRecordCnt as last stored by StDisp_GetDisplayRecordCnt, which is 8 for this
        // slot; the count must be taken before the rows are asked for.
        if (r >= p->iRecordCnt)
            return nullptr;
        if (r == 0)
            return heading(_aTodaysPitcher);
        if (r == 1)
            return Lineup_GetPlayerFromPosition(p->iSide, 1);
        if (r == 2)
            return heading(_aStartingPitchers);
        Stats_SetAccessValueByKey(SearchCriteria_PitcherRotation, Stats_kPlayer_Team_Key,
                                  uint32_t(p->iTeamInx));
        // Rows 0-2 are the two headings and today's pitcher, so row 3 asks for rotation place 1
        // and row 7 for place 5.
        Stats_SetAccessValueByKey(SearchCriteria_PitcherRotation, Stats_kPlayer_Rotation_Key,
                                  uint32_t(r - 2));
        Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_PitcherRotation, 0);
        // A rotation place that nobody fills shows today's pitcher in its stead, so the row is not
        // left blank.
        return pp != nullptr ? *pp : Lineup_GetPlayerFromPosition(p->iSide, 1);
    }
    if (r <= 8)
        return Lineup_GetPlayerFromBattingOrder(p->iSide, r);
    const bool bDH = Lineup_HasDH() != 0;
    // With a designated hitter the pitcher does not bat, so he gets a row of his own behind the
    // nine batters and the bench starts one row later.
    if (r == 9 && bDH)
        return Lineup_GetPlayerFromPosition(p->iSide, 1);
    const int L = bDH ? 10 : 9;
    // Asking for row 0 after a later row can't use the cursor and starts the walk anew; the
    // requests for k - 1 and k below then go on from there.
    Stats_tDBForm* pFirst = _NthPlayer(nStatsPage, p, p->aAccessInfo, _kTestNone, 0);
    // B is the row taken by the bench heading. The scheme needs a list sorted with the other
    // players before the pitchers, as the first player alone tells whether there is a bench.
    const int B = pFirst != nullptr && pFirst->s8GEN_POSITION != 1 ? 1 : 0;
    // Without a designated hitter, and with bench players A and B and pitchers X and Y, row 9 is
    // the bench heading (k = -1), 10 is A, 11 is B, 12 the bullpen heading, 13 is X and 14 is Y.
    const int k = r - L - B;
    if (k < 0)
        return heading(_aBench);
    if (k == 0)
        return pFirst;
    Stats_tDBForm* pP = _NthPlayer(nStatsPage, p, p->aAccessInfo, _kTestNone, k - 1);
    if (pP == nullptr)
        return nullptr;
    // A pitcher at k - 1 means the bullpen heading has already taken a row, so players from here
    // on stand one row later than their place in the list.
    if (pP->s8GEN_POSITION == 1)
        return pP;
    Stats_tDBForm* pQ = _NthPlayer(nStatsPage, p, p->aAccessInfo, _kTestNone, k);
    if (pQ == nullptr)
        return nullptr;
    // Player k - 1 was no pitcher and player k is one: this row is the border between them and
    // holds the heading, and the pitcher moves to the next row.
    return pQ->s8GEN_POSITION == 1 ? heading(_aBullpen) : pQ;
}

// The coaches the user's club may hire now: the free coaches of the type being hired, or for the
// type 'F' the club's own staff.
const Stats_tAccessInfo* _HiringList()
{
    const char t = FA_GetCurCoachType();
    if (t != 'F')
    {
        // The type goes through uint8_t first so that a negative char is not widened into a large
        // 32-bit value that matches no coach.
        Stats_SetAccessValueByKey(SearchCriteria_FreeCoaches, Stats_kCoachScout_Key,
                                  uint32_t(uint8_t(t)));
        return SearchCriteria_FreeCoaches;
    }
    Stats_SetAccessValueByKey(SearchCriteria_AllCoachesonTeam, Stats_kCoachTeamInx_Key,
                              uint32_t(Franchise_GetTeam()));
    return SearchCriteria_AllCoachesonTeam;
}

// Checks that there is a season before asking whether it is over, so without one the answer is no.
bool _SeasonIsOver()
{
    return Season_GetCurrentSeason() != nullptr && Season_SeasonIsOver();
}

}  // namespace

// Changing the stamp makes the cursors of all slots stale at once without touching them. Call it
// after anything that alters the sort order or the result of a row test.
void _ForgetWalks()
{
    ++_uWalkStamp;
}

// Finds the record for a row counted from the first row in view. The result is typed as a player,
// but by screen it may really be a team, coach, user, game or news record, so the caller must read
// it as the slot's nCurrentScreen demands.
Stats_tDBForm* StDisp_GetDisplayRecord2(int nStatsPage, int nRowOffset, char** ppStrOut)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    const int r = p->nRecord + nRowOffset;
    // Cleared before any return, so after the call a null record with a text is a heading and a
    // null record without one is an empty row.
    if (ppStrOut != nullptr)
        *ppStrOut = nullptr;
    if (nStatsPage < 0 || nStatsPage >= StDisp_kSlotCnt)
        return nullptr;
    const Stats_tAccessInfo* pCrit = p->aAccessInfo;
    switch (p->nCurrentScreen)
    {
    case dmvsym_Season_PlayerStats_Menu:
    case dmvsym_Franchise_PlayerStats_Menu:
        // Once the season is over the walk also applies the career-year test. The count below
        // switches on the same condition, so the two must be changed together.
        return _NthPlayer(nStatsPage, p, pCrit, _SeasonIsOver() ? _kTestSeasonOver : _kTestNone, r);
    case dmvsym_Pitching_Leaders_Menu:
        return _NthPlayer(nStatsPage, p, pCrit, _kTestPitcherQual, r);
    case dmvsym_Batting_Leaders_Menu: return _NthPlayer(nStatsPage, p, pCrit, _kTestBatterQual, r);
    case dmvsym_Trny_League_Leaders_Menu:
    case dmvsym_Season_LeagueLeaders_Menu:
    case dmvsym_Franchise_LeagueLeaders_Menu:
        return _NthPlayer(nStatsPage, p, pCrit,
                          Exhibition_IsBattingLeaders() ? _kTestBatterQual : _kTestPitcherQual, r);
    case dmvsym_Franchise_Player_Performance_Menu:
    case dmvsym_Franchise_TrainingResults_Menu:
        // Set at each request because the list is shared with other pages, which leave their own
        // club in it.
        Stats_SetAccessValueByKey(SearchCriteria_MajorsOnTeam, Stats_kPlayer_Team_Key,
                                  uint32_t(Franchise_GetTeam()));
        return _NthPlayer(nStatsPage, p, SearchCriteria_MajorsOnTeam, _kTestNone, r);
    case dmvsym_HRDerby_Participants: return _NthPlayer(nStatsPage, p, pCrit, _kTestNotDerby, r);
    // The substitutions are the derby's own participants by number, while the participants screen
    // lists the players who are not yet entered.
    case dmvsym_HRDerby_Substitutions: return BLC_GetHrDerbyParticipant(r);
    case dmvsym_Franchise_Free_Agent_Signings2_Menu: return FA_GetSigneeAcrossAll(r);
    case dmvsym_Franchise_CoachSigningsLog_Menu:
        return reinterpret_cast<Stats_tDBForm*>(FA_GetCoachSignee(r));
    case dmvsym_Franchise_Free_Agent_Signings_Menu: return FA_GetSignee(r);
    case dmvsym_Franchise_Draft_Summary_Menu:
    case dmvsym_Season_Draft_Menu: return Draft_GetDraftee(r, p->nSubScrnInx);
    case dmvsym_Franchise_Regression_Menu:
        return reinterpret_cast<Stats_tDBForm*>(Season_GetPrintNewsRecord(r, p->iTeamInx, 1));
    case dmvsym_Franchise_News_Menu:
    case dmvsym_Season_News_Menu:
        return reinterpret_cast<Stats_tDBForm*>(Season_GetPrintNewsRecord(r, p->iTeamInx, 0));
    case dmvsym_Franchise_Day_Menu:
    case dmvsym_Season_Day_Menu: return r >= 0 ? _NthGameOfDate(p, r, nullptr) : nullptr;
    case dmvsym_Franchise_Coaches_Scouts_Menu:
    case dmvsym_Franchise_CoachSigning_Menu: return _NthCoach(pCrit, r);
    case dmvsym_UR_Highscores_Menu: return _NthUser(pCrit, r);
    case dmvsym_KSC_Stats_Menu:
    case dmvsym_UR_Stats_Menu:
    {
        if (Stats_tDBForm* u = _NthUser(pCrit, r))
            return u;
        const int nActive = User_GetActiveUserCnt();
        // The row right behind the active users shows user 0, as long as fewer than 10 are active:
        // with 3 users, rows 0-2 are theirs and row 3 is this one.
        return r == nActive && nActive < _kMaxUsers
                   ? reinterpret_cast<Stats_tDBForm*>(User_GetUserByInx(0))
                   : nullptr;
    }
    case dmvsym_Franchise_Simulation_Menu:
        // This screen splits by slot: slot 0 lists the teams and the other slots list the news.
        return nStatsPage == 0
                   ? _NthTeam(pCrit, r, false)
                   : reinterpret_cast<Stats_tDBForm*>(Season_GetPrintNewsRecord(r, p->iTeamInx, 0));
    case dmvsym_Trny_Team_Stats_Menu: return _NthTeam(pCrit, r, true);
    case dmvsym_Franchise_CustomBudgets_Menu:
    case dmvsym_Season_TeamStandings_Menu:
    case dmvsym_Franchise_TeamStandings_Menu:
    case dmvsym_Team_Standings_Menu:
    case dmvsym_Season_TeamStats_Menu:
    case dmvsym_Team_Stats_Menu:
    case dmvsym_Franchise_TeamStats_Menu: return _NthTeam(pCrit, r, false);
    case dmvsym_Rosters_CreatePlayer_Menu:
    case dmvsym_Rosters_PlayerImport_Menu:
    case dmvsym_Franchise_PlayerImport_Menu:
    case dmvsym_Season_PlayerImport_Menu: return r >= 0 ? _NthPoolEntry(r, nullptr) : nullptr;
    case dmvsym_Bench_Menu:
    case dmvsym_DoubleSwitch2_Menu:
    case dmvsym_OffensiveSub2_Menu:
    case dmvsym_OffensiveSub1_Menu:
    // The first argument tells the two sides apart: true for slot 0, false for other slots.
    case dmvsym_DefensiveSub_Menu: return InGameSub_GetPlayerFromInx(nStatsPage == 0, r);
    case dmvsym_Lineups_Menu:
    case dmvsym_DoubleSwitch1_Menu:
        return r >= 0 && r <= 8 ? Lineup_GetPlayerFromBattingOrder(p->iSide, r) : nullptr;
    case dmvsym_PreGameSub_Menu:
    case dmvsym_PreGameSub2_Menu: return _PreGameSubRow(nStatsPage, p, r, ppStrOut);
    case dmvsym_Franchise_OffSeasonHireCoaches_Menu: return _NthCoach(_HiringList(), r);
    case dmvsym_Season_Sub1_Menu:
    case dmvsym_Season_Sub2_Menu:
    case dmvsym_Trny_Sub1_Menu:
    case dmvsym_Trny_Sub2_Menu:
    case dmvsym_Franchise_Sub1_Menu:
    case dmvsym_Franchise_Sub2_Menu:
    case dmvsym_Season_Sub3_Menu:
    case dmvsym_Season_Sub4_Menu:
    case dmvsym_Season_Sub5_Menu:
    case dmvsym_Franchise_Sub3_Menu:
    case dmvsym_Franchise_Sub4_Menu:
    case dmvsym_Franchise_Sub5_Menu: return _DepthChartRow(nStatsPage, p, r);
    default: return _NthPlayer(nStatsPage, p, pCrit, _kTestNone, r);
    }
}

// For callers that need no headings: the text is taken and dropped, so a heading row looks the
// same as an empty one.
Stats_tDBForm* StDisp_GetDisplayRecord(int nStatsPage, int nRowOffset)
{
    char* pText = nullptr;
    return StDisp_GetDisplayRecord2(nStatsPage, nRowOffset, &pText);
}

namespace
{

// Gives the full length of the slot's list, before it is cut to the rows on screen. Screens with a
// fixed layout return a constant, and others must count with the criteria and test that their row
// lookup uses.
int _Count(int nStatsPage, _tStatsPageInfo* p)
{
    if (nStatsPage < 0 || nStatsPage >= StDisp_kSlotCnt)
        return 0;
    const Stats_tAccessInfo* pCrit = p->aAccessInfo;
    switch (p->nCurrentScreen)
    {
    case dmvsym_Season_IndividualAwards_Menu:
    case dmvsym_Franchise_IndividualAwards_Menu:
    case dmvsym_Franchise_IndividualAwardsNoBack_Menu: return 22;
    case dmvsym_Franchise_TeamAwardsBackOnly_Menu:
    case dmvsym_Franchise_TeamAwards_Menu: return 18;
    case dmvsym_KSC_SingleGameAVG_Menu:
    case dmvsym_KSC_AVG_Menu:
    case dmvsym_Franchise_AwardContenders_Menu:
    case dmvsym_Season_AwardContenders_Menu: return 8;
    case dmvsym_Franchise_CoachesOffer_Menu:
    case dmvsym_Franchise_MinorLeagueManager_Menu: return 2;
    case dmvsym_Franchise_BattingCoach_Menu: return 3;
    case dmvsym_Franchise_Scout_Menu:
    case dmvsym_Franchise_PitchingCoach_Menu:
    case dmvsym_Franchise_MajorsManagerTrade_Menu:
    case dmvsym_Franchise_MajorsManagerGeneric_Menu:
    case dmvsym_Franchise_MajorsManager_Menu:
    case dmvsym_Franchise_TradeOptions_Menu: return 4;
    case dmvsym_Franchise_TeamBudget2_Menu: return 3;
    case dmvsym_Franchise_TeamBudget1_Menu: return 9;
    case dmvsym_Team_Standings_Menu:
    case dmvsym_Franchise_TeamStandings_Menu:
    case dmvsym_Season_TeamStandings_Menu: return _CountTeams(pCrit, false);
    case dmvsym_Season_PlayerStats_Menu:
    case dmvsym_Franchise_PlayerStats_Menu:
        if (_SeasonIsOver())
            return _CountPlayers(p, pCrit, _kTestSeasonOver);
        // During the season there is no extra test, so this goes on to the plain count at the end
        // of the function.
        break;
    case dmvsym_KSC_Stats_Menu:
    // One row more than there are users, up to the limit: 3 users give 4 rows, 10 users still give
    // 10. The row lookup fills that extra row with user 0.
    case dmvsym_UR_Stats_Menu: return std::min(_CountUsers(pCrit) + 1, _kMaxUsers);
    case dmvsym_Rosters_ReleaseTeam_Menu: return STATS_TEAM_CLUB_CNT;
    case dmvsym_Batting_Leaders_Menu: return _CountPlayers(p, pCrit, _kTestBatterQual);
    case dmvsym_Pitching_Leaders_Menu: return _CountPlayers(p, pCrit, _kTestPitcherQual);
    case dmvsym_Trny_League_Leaders_Menu:
    case dmvsym_Season_LeagueLeaders_Menu:
    case dmvsym_Franchise_LeagueLeaders_Menu:
        return _CountPlayers(p, pCrit,
                             Exhibition_IsBattingLeaders() ? _kTestBatterQual : _kTestPitcherQual);
    case dmvsym_Rosters_CreatePlayer_Menu:
    {
        int nUsed = 0;
        _NthPoolEntry(-1, &nUsed);
        // One row is added behind the used entries while at least two pool places are left. That
        // row has no record, so its lookup returns null.
        return nUsed < CreatePlayer_kPoolCnt - 1 ? nUsed + 1 : nUsed;
    }
    case dmvsym_Rosters_PlayerImport_Menu:
    case dmvsym_Season_PlayerImport_Menu:
    case dmvsym_Franchise_PlayerImport_Menu:
    {
        int nUsed = 0;
        _NthPoolEntry(-1, &nUsed);
        // The import lists show used entries only and get no extra row.
        return nUsed;
    }
    case dmvsym_Franchise_MinorLeagueReport: return Minors_GetMinorLeagueReportCnt();
    case dmvsym_Load_Menu:
    case dmvsym_Rosters_Load_Menu: return SaveGame_GetDisplayedSaveCnt();
    case dmvsym_Trny_Save_Menu:
    case dmvsym_Rosters_Save_Menu:
    case dmvsym_Franchise_Save_Menu:
    case dmvsym_Season_Save_Menu:
    case dmvsym_InGame_Save_Menu:
    {
        const int n = SaveGame_GetDisplayedSaveCnt();
        // Saving offers one row beyond the listed saves until the limit is reached, while the load
        // screens above show just the saves themselves.
        return n < SaveGame_kMaxListedSaves ? n + 1 : n;
    }
    case dmvsym_Franchise_CoachSigningsLog_Menu: return FA_GetNumCoachSignees();
    case dmvsym_Franchise_FreeAgentOffersMade:
    case dmvsym_Franchise_OffersMade: return FA_GetAllOffersMadeCnt();
    case dmvsym_Franchise_CoachOffersMade: return FA_GetAllCoachOffersMadeCnt();
    case dmvsym_Franchise_CustomBudgets_Menu: return STATS_TEAM_CLUB_CNT;
    case dmvsym_BullPen_Menu:
    case dmvsym_BullPen2_Menu:
    case dmvsym_BullPen3_Menu: return Stats_FindPlayerCnt(nullptr, pCrit, 0);
    case dmvsym_UR_Highscores_Menu: return User_GetActiveUserCnt();
    case dmvsym_UserRecords_Menu:
        // Adds one row if at least one user matches the empty-user criteria, however many there
        // are.
        return User_GetActiveUserCnt() +
               (User_GetNextUser(nullptr, SearchCriteria_EmptyUserCriteria, 0) != nullptr ? 1 : 0);
    case dmvsym_Franchise_Regression_Menu:
    {
        int n = 0;
        // There is no count to ask for here, so records are requested by number until the first
        // null; a gap in the numbering would end the count early.
        while (n < _kMaxRegressionNews && Season_GetPrintNewsRecord(n, p->iTeamInx, 1) != nullptr)
            ++n;
        return n;
    }
    case dmvsym_Franchise_News_Menu:
    case dmvsym_Season_News_Menu: return Season_GetNewsRecordCnt();
    case dmvsym_HRDerby_Substitutions:
    {
        int n = 0;
        // Counted with the same call as the row lookup, so each counted row has a participant.
        while (n < _kMaxDerby && BLC_GetHrDerbyParticipant(n) != nullptr)
            ++n;
        return n;
    }
    case dmvsym_BoxScore1_Menu:
    case dmvsym_BoxScore2_Menu: return p->iRecordCnt;
    case dmvsym_Franchise_Coaches_Scouts_Menu: return _CountCoaches(pCrit, _kMaxCoaches);
    case dmvsym_Franchise_Draft_Summary_Menu:
    case dmvsym_Season_Draft_Menu:
    {
        int n = 0;
        // The first missing draftee ends the count, and 30 is the most that is reported for one
        // nSubScrnInx.
        while (n < _kMaxDraftees && Draft_GetDraftee(n, p->nSubScrnInx) != nullptr)
            ++n;
        return n;
    }
    case dmvsym_Franchise_Day_Menu:
    case dmvsym_Season_Day_Menu:
    {
        int n = 0;
        // Row -1 matches no game, so the call walks the whole day and just returns the count.
        _NthGameOfDate(p, -1, &n);
        return n;
    }
    case dmvsym_Season_TeamStats_Menu:
    case dmvsym_Team_Stats_Menu:
    case dmvsym_Franchise_TeamStats_Menu:
    {
        static constexpr int _aTeamCountsPerLeague[3] = {16, 14, 30};
        // Taken from a table by iLeague and not counted; a value outside 0-2 gets 30, the same as
        // entry 2.
        return p->iLeague >= 0 && p->iLeague < 3 ? _aTeamCountsPerLeague[p->iLeague] : 30;
    }
    case dmvsym_Trny_Team_Stats_Menu:
    {
        // Both ends are included: iLeague 0 tests teams 0-15, 1 tests 16-30, and other values test
        // 0-30. Only teams that took part are counted.
        const int iFirst = p->iLeague == 1 ? 16 : 0;
        const int iLast = p->iLeague == 0 ? 15 : 30;
        int n = 0;
        for (int t = iFirst; t <= iLast; ++t)
            n += Tourney_TeamParticipated(t) ? 1 : 0;
        return n;
    }
    case dmvsym_Player_Card_BatStats_Menu:
    case dmvsym_Player_Card_PitchStats_Menu: return _iNumIndices;
    case dmvsym_Franchise_HallofFame_Menu: return Franchise_GetHallOfFameCnt();
    case dmvsym_Franchise_Free_Agent_Signings2_Menu: return FA_GetNumTotalSignees();
    case dmvsym_Franchise_ZLRRecords_Menu:
    case dmvsym_Season_ZLRRecords_Menu:
    {
        static constexpr int _aRecordRows[3] = {15, 10, 14};
        // The kind of record shown is read from slot 0, whichever slot asks. A kind outside the
        // table has 9 rows.
        const int v = _aStatsDisplayInfoTab[0].iaGenUse[0];
        return v >= 0 && v < 3 ? _aRecordRows[v] : 9;
    }
    case dmvsym_Franchise_Free_Agent_Signings_Menu: return FA_GetNumSignees();
    case dmvsym_Franchise_TrainingResults_Menu:
        Stats_SetAccessValueByKey(SearchCriteria_MajorsOnTeam, Stats_kPlayer_Team_Key,
                                  uint32_t(Franchise_GetTeam()));
        return Stats_FindPlayerCnt(nullptr, SearchCriteria_MajorsOnTeam, 0);
    case dmvsym_Franchise_OffSeasonHireCoaches_Menu:
    case dmvsym_Franchise_CoachSigning_Menu:
    {
        const char t = FA_GetCurCoachType();
        if (t == 'F')
            return 5;
        // Coaches are counted one by one after the type is set; the shared list would otherwise
        // still hold the type asked for before.
        Stats_SetAccessValueByKey(SearchCriteria_FreeCoaches, Stats_kCoachScout_Key,
                                  uint32_t(uint8_t(t)));
        return _CountCoaches(SearchCriteria_FreeCoaches, _kMaxCoaches);
    }
    case dmvsym_PreGameSub_Menu:
    case dmvsym_PreGameSub2_Menu:
    {
        // The two headings, today's pitcher and rotation places 1-5 make 8. This value, once
        // stored in iRecordCnt, is also the row limit in _PreGameSubRow.
        if (_IsCpuPreGameSlot(nStatsPage))
            return 8;
        const uint32_t side = uint32_t(uint8_t(p->iSide));
        // All three lists get the side written under each of the three keys before the counting
        // starts; a list left out would be counted for whichever side was set last.
        for (Stats_tAccessInfo* pList :
             {SearchCriteria_InLineup, SearchCriteria_InGameBench, SearchCriteria_InGameBullpen})
            for (Stats_tAccessKey k :
                 {Stats_kPlayer_Side_Key, Stats_kIsNotInGame_key, Stats_kIsInGame_key})
                Stats_SetAccessValueByKey(pList, k, side);
        int n = Stats_FindPlayerCnt(nullptr, SearchCriteria_InLineup, 0);
        const int nBench = Stats_FindPlayerCnt(nullptr, SearchCriteria_InGameBench, 0);
        // A group that has players also needs a row for its heading: 9 in the line-up, 4 on the
        // bench and 6 in the bullpen give 9 + 5 + 7 = 21 rows. An empty group adds nothing.
        if (nBench > 0)
            n += nBench + 1;
        const int nPen = Stats_FindPlayerCnt(nullptr, SearchCriteria_InGameBullpen, 0);
        if (nPen > 0)
            n += nPen + 1;
        return n;
    }
    case dmvsym_Bench_Menu:
    case dmvsym_DoubleSwitch2_Menu: return InGameSub_GetBenchPlayerCnt();
    case dmvsym_Franchise_Sub1_Menu:
    case dmvsym_Franchise_Sub2_Menu:
    case dmvsym_Trny_Sub1_Menu:
    case dmvsym_Trny_Sub2_Menu:
    case dmvsym_Season_Sub1_Menu:
    case dmvsym_Season_Sub2_Menu:
    case dmvsym_Franchise_Sub3_Menu:
    case dmvsym_Franchise_Sub4_Menu:
    case dmvsym_Franchise_Sub5_Menu:
    case dmvsym_Season_Sub3_Menu:
    case dmvsym_Season_Sub4_Menu:
    // A line-up page has a fixed nine rows; other pages count the bench for the slot's club.
    case dmvsym_Season_Sub5_Menu: return _IsDepthLineupPage(p) ? 9 : _BenchCount(p);
    case dmvsym_Franchise_HireCoaches_Menu: return Scout_IsScoutingOn() ? 5 : 4;
    case dmvsym_DoubleSwitch1_Menu:
    case dmvsym_DefensiveSub_Menu:
    case dmvsym_OffensiveSub1_Menu:
    case dmvsym_OffensiveSub2_Menu: return 9;
    case dmvsym_Franchise_Rules_Menu: return Rules_GetDispRowCount();
    default: break;
    }
    // Screens without a case above come here. A negative rules count lets the player count
    // through, while 0 or more is taken as the answer, so a rules display with no rows stays
    // empty.
    const int nRules = Rules_GetDispRowCount();
    return nRules >= 0 ? nRules : Stats_FindPlayerCnt(nullptr, pCrit, 0);
}

}  // namespace

// Stores the full length in the slot and returns how many rows can be on screen at once. A list of
// 40 under a ruler of 10 rows stores 40 and returns 10.
int StDisp_GetDisplayRecordCnt(int nStatsPage)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    const int c = std::max(0, _Count(nStatsPage, p));
    // The field has 16 bits, so the length is held at 32767; a plain cast of a larger number could
    // turn negative.
    p->iRecordCnt = int16_t(std::min(c, 0x7FFF));
    // A slot without a ruler shows no rows and returns 0, but its iRecordCnt has still been
    // updated.
    const int iRows = p->pRuler != nullptr ? p->pRuler->iRowCnt : 0;
    return std::min(c, iRows);
}
