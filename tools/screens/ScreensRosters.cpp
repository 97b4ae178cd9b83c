/*
 * Reads and changes player records directly, to show or set up what the roster editor works on.
 * Printing and setting a rating both start from display slot 0 and the editor's current column
 * set, so they act on the same player and column. Filling a club and looking up a player by ID go
 * to the player database instead and need no cursor.
 */
#include "tools/screens/ScreensRosters.h"

#include <cstdio>
#include <cstdlib>

#include "src/season_screens/Rosters.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

namespace
{

bool _IsPitcherOf(const Stats_tDBForm* p, int iTeam)
{
    return p->s8GEN_TEAMINX == iTeam && p->s8GEN_POSITION == 1;
}

// Counts the club's pitchers first, then walks the players again and moves others in until the
// limit is reached. With a limit of 22, a club holding 20 takes the first two found; one already
// at 22 takes none.
void _Fill(int iTeam)
{
    int n = 0;
    // A null pointer starts the search and each result is passed back to get the next, until null
    // ends it.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
        n += _IsPitcherOf(*pp, iTeam) ? 1 : 0;
    int nMoved = 0;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr && n < Rosters_kMaxOfAKind;
         pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        // The club's own pitchers are already in the count, and players whose club index is
        // outside the valid range are left where they are.
        if (p->s8GEN_POSITION == 1 && p->s8GEN_TEAMINX >= 0 &&
            p->s8GEN_TEAMINX < STATS_TEAM_CLUB_CNT && p->s8GEN_TEAMINX != iTeam)
        {
            p->s8GEN_TEAMINX = int8_t(iTeam);
            ++n;
            ++nMoved;
        }
    }
    std::printf("rosters: %d pitchers moved to club %d, which holds %d\n", nMoved, iTeam, n);
}

void _Print()
{
    const Roster_RosterInfo& r = _RosterCBHInfo;
    const int iTeam = StDisp_GetTeam(0);
    // The kind listed is judged from the second entry of the slot's access keys: a position key
    // there means pitchers.
    std::printf("rosters: club %d, %s, set %d, column %d, editing %d, changed %d\n", iTeam,
                StDisp_GetAccessInfo(0)[1].nType == Stats_kPlayer_Pos_Key ? "pitchers" : "hitters",
                _editRosterToggleTracker, StDisp_GetColumn(0) + StDisp_GetField(0), r.bModifying,
                Rosters_ChangedRoster());
    const Stats_tDBForm* p = StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
    if (p == nullptr)
    {
        std::printf("rosters: no player under the cursor\n");
        return;
    }
    // Column plus field gives the column looked up, the same sum the rating command uses, so the
    // value printed here is the one it would change.
    const Rosters_tAttribute* pAttr =
        Rosters_GetAttribute(_editRosterToggleTracker, StDisp_GetColumn(0) + StDisp_GetField(0));
    std::printf("rosters: %.*s (%d), club %d, league %d, rating %d", int(sizeof(p->aGEN_NAME)),
                p->aGEN_NAME, p->s16GENERAL_ID, p->s8GEN_TEAMINX, p->s8GEN_LEAGUE_DESIGNATION,
                p->s8GEN_RATING);
    // A column with no attribute behind it gives null, and the line then ends after the overall
    // rating.
    if (pAttr != nullptr)
        std::printf(", under the cursor %d (%d-%d)", p->*(pAttr->pField), pAttr->iLowest,
                    pAttr->iHighest);
    std::printf("\n");
}

}  // namespace

bool ScreensRosters_Run(const std::vector<std::string>& a)
{
    if (a.empty() || a[0] != "rosters")
        return false;
    if (a.size() == 1)
    {
        _Print();
        return true;
    }
    if (a.size() == 3 && a[1] == "player")
    {
        const Stats_tDBForm* p = Stats_GetPlayerByID(std::atoi(a[2].c_str()));
        if (p == nullptr)
            std::printf("rosters: no player %s\n", a[2].c_str());
        else
            std::printf("rosters: %.*s (%d), club %d, league %d, rating %d, stamina %d\n",
                        int(sizeof(p->aGEN_NAME)), p->aGEN_NAME, p->s16GENERAL_ID, p->s8GEN_TEAMINX,
                        p->s8GEN_LEAGUE_DESIGNATION, p->s8GEN_RATING, p->s8PITCH_STAMINA);
        return true;
    }
    if (a.size() == 3 && a[1] == "rating")
    {
        Stats_tDBForm* p = StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
        const Rosters_tAttribute* pAttr = Rosters_GetAttribute(
            _editRosterToggleTracker, StDisp_GetColumn(0) + StDisp_GetField(0));
        const int v = std::atoi(a[2].c_str());
        // The value must fit the signed byte it is cast to, so 128 is refused instead of wrapping
        // to -128. The attribute's own lowest and highest are not applied here.
        if (p == nullptr || pAttr == nullptr || v < -128 || v > 127)
            return false;
        p->*(pAttr->pField) = int8_t(v);
        return true;
    }
    if (a.size() == 3 && a[1] == "fill")
    {
        const int iTeam = std::atoi(a[2].c_str());
        if (iTeam < 0 || iTeam >= STATS_TEAM_CLUB_CNT)
            return false;
        _Fill(iTeam);
        return true;
    }
    return false;
}
