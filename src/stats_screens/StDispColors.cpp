// The colour functions of the statistics pages: the colour index of each printed cell from the
// record, the page's cursor row and selected column.

#include <algorithm>

#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/season/Season.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{
// iRow counts from the top of the visible window, not from the first record; a page that is null
// has no cursor and so matches no row.
bool _OnRow(const _tStatsPageInfo* p, int iRow)
{
    return p != nullptr && iRow == p->nRow;
}
bool _InColumn(const _tStatsPageInfo* p, int iCol)
{
    return p != nullptr && iCol == p->nColumn;
}
int _RowOrColumn(const _tStatsPageInfo* p, int iRow, int iCol)
{
    // The cursor row and the selected column light up as a cross: a match on either one is enough
    // for yellow.
    return _OnRow(p, iRow) || _InColumn(p, iCol) ? StDisp_kYellow : StDisp_kWhite;
}
// The slot the page's records belong to.
const _tStatsPageInfo* _Owner(const _tStatsPageInfo* p)
{
    // The cursor is read from the slot that iScreenInx names, which need not be the page passed
    // in. The result is null for a null page, so callers must allow for that.
    return p != nullptr ? _Page(p->iScreenInx) : nullptr;
}
const Stats_tDBForm* _Player(void* pStats)
{
    return static_cast<const Stats_tDBForm*>(pStats);
}
bool _Injured(void* pStats)
{
    // One remaining day is enough to count as injured, and a missing record counts as healthy.
    return pStats != nullptr && _Player(pStats)->s8GEN_TIME_INJURED >= 1;
}
int _IntKey(void* pStats, Stats_tAccessKey iKey)
{
    return pStats != nullptr
               ? int(Stats_GetIntFieldByKey(static_cast<Stats_tDBForm*>(pStats), iKey))
               : 0;
}
bool _HumanClub(int iTeam)
{
    // The season test comes first, so the club lookup runs only while a season exists; without one
    // no club is lit.
    return Season_GetCurrentSeason() != nullptr && Season_GetPlayerInxForTeam(iTeam) >= 0;
}
}  // namespace

int _YellowColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int)
{
    return StDisp_kYellow;
}

int _RowColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo* p, int iRow, int)
{
    return _OnRow(p, iRow) ? StDisp_kYellow : StDisp_kWhite;
}

int _ColumnColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo* p, int iRow, int iCol)
{
    return _RowOrColumn(p, iRow, iCol);
}

int _DoubleSwitchColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo* p, int iRow, int iCol)
{
    return _RowOrColumn(p, iRow, iCol);
}

// Unlike _RowColorFunc, this follows the cursor of the owning slot, so a page lights the row
// selected there.
int _DataColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo* p, int iRow, int)
{
    return _OnRow(_Owner(p), iRow) ? StDisp_kYellow : StDisp_kWhite;
}

int _PlayerColumnColorFunc(void* pStats, Stats_tAccessKey, int, _tStatsPageInfo* p, int iRow,
                           int iCol)
{
    // Injury outranks the cursor: an injured player's cell stays red even on the selected row or
    // column.
    return _Injured(pStats) ? StDisp_kRed : _RowOrColumn(p, iRow, iCol);
}

int _PlayerColumnColorFunc2(void* pStats, Stats_tAccessKey, int, _tStatsPageInfo* p, int iRow, int)
{
    if (_Injured(pStats))
        return StDisp_kRed;
    return _OnRow(p, iRow) ? StDisp_kYellow : StDisp_kWhite;
}

int _PlayerColumnColorFunc3(void* pStats, Stats_tAccessKey, int, _tStatsPageInfo* p, int iRow,
                            int iCol)
{
    if (_Injured(pStats))
        return StDisp_kRed;
    // Tested after injury and before the cursor, so a player who is both hurt and worn down shows
    // red, and a tired one stays light grey under the cursor. A rating of 79 is grey, 80 is not.
    if (pStats != nullptr && _Player(pStats)->s8GEN_HEALTH_RATING < 80)
        return StDisp_kLightGrey;
    return _RowOrColumn(p, iRow, iCol);
}

int _TeamRosterColorFunc(void* pStats, Stats_tAccessKey, int, _tStatsPageInfo* p, int iRow, int)
{
    // The cursor is tested first, so a minor leaguer's grey row still turns yellow when selected.
    if (_OnRow(p, iRow))
        return StDisp_kYellow;
    if (pStats != nullptr && Stats_PlayerMatchesCriteria(static_cast<Stats_tDBForm*>(pStats),
                                                         SearchCriteria_MinorLeaguerSearchCriteria))
        return StDisp_kGrey;
    return StDisp_kWhite;
}

int _MajorMinorNoRowFunc(void* pStats, Stats_tAccessKey, int, _tStatsPageInfo*, int, int)
{
    return _IntKey(pStats, Stats_kPlayer_MajorMinor_Key) != 0 ? StDisp_kWhite : StDisp_kGrey;
}

int _DLColorFunc(void* pStats, Stats_tAccessKey, int, _tStatsPageInfo*, int, int)
{
    return _IntKey(pStats, Stats_kPlayerDisabled_Key) != 0 ? StDisp_kYellow : StDisp_kWhite;
}

int _RotationColorFunc(void* pStats, Stats_tAccessKey iKey, int, _tStatsPageInfo* p, int iRow, int)
{
    // Just the pitcher-key cell can turn blue, when the player's rotation slot equals his club's
    // current one. It is decided before the cursor, so that cell stays blue on the selected row
    // while the others turn yellow.
    if (iKey == Stats_kPlayer_Pitcher_Key && pStats != nullptr)
    {
        const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(_Player(pStats)->s8GEN_TEAMINX);
        if (t != nullptr && _IntKey(pStats, Stats_kPlayer_Rotation_Key) ==
                                Stats_TeamDB_GetIntFieldByKey(const_cast<Stats_tTeamDBForm*>(t),
                                                              Stats_kTeam_Cur_Rotation_Key))
            return StDisp_kBlue;
    }
    return _OnRow(_Owner(p), iRow) ? StDisp_kYellow : StDisp_kWhite;
}

int _PinchHitColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo* p, int iRow, int)
{
    const _tStatsPageInfo* s = _Owner(p);
    // With no team on offense, or a negative batter index, entry 0 is taken as the batter.
    const int b = Team_pteamOffense != nullptr ? std::max(0, int(Team_pteamOffense->iBatter)) : 0;
    // Rows become entries by adding the window's first record. With nRecord 2 and batter 4, row 2
    // is the batter's: yellow if the cursor is on row 2, white if it is elsewhere. The other rows
    // are light grey.
    if (s == nullptr || b != s->nRecord + iRow)
        return StDisp_kLightGrey;
    return b == s->nRecord + s->nRow ? StDisp_kYellow : StDisp_kWhite;
}

int _PinchRunColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo* p, int iRow, int)
{
    const _tStatsPageInfo* s = _Owner(p);
    if (s == nullptr || Team_pteamOffense == nullptr)
        return StDisp_kLightGrey;
    const int iSide = Team_pteamOffense->boolHomeTeam & 0xFF;
    const int iEntry = s->nRecord + iRow;
    // The loop steps from first base to third, so the three runner roles must stay consecutive. A
    // row is lit when a runner's place in the batting order equals its entry; a base without a
    // player record is skipped.
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Stats_tDBForm* r = Player_GetPlayerStats(iRole);
        if (r != nullptr && Lineup_GetBattingOrderFromPlayer(iSide, r) == iEntry)
            return iEntry == s->nRecord + s->nRow ? StDisp_kYellow : StDisp_kWhite;
    }
    return StDisp_kLightGrey;
}

int _CareerStatsColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int)
{
    // The row itself is not passed in a usable form, so the current career index decides.
    // _AppendCareerLines sets it before printing each line, and that order must be kept or the
    // wrong line lights up.
    return StDisp_GetCurrentCareerIndex() == StDisp_kCareerTotals ? StDisp_kYellow : StDisp_kWhite;
}

int _UserTeamColorFunc(void* pStats, Stats_tAccessKey, int, _tStatsPageInfo*, int, int)
{
    return pStats != nullptr && _HumanClub(_Player(pStats)->s8GEN_TEAMINX) ? StDisp_kYellow
                                                                           : StDisp_kWhite;
}

int _ScheduleDayColorFunc(void* pStats, Stats_tAccessKey, int, _tStatsPageInfo*, int, int)
{
    // Here the record is a matchup, not a player, so this function suits only print fields whose
    // rows are schedule entries.
    const auto* m = static_cast<const Season_tMatchup*>(pStats);
    if (m == nullptr)
        return StDisp_kWhite;
    // One human-run club on either side is enough to light the game.
    return _HumanClub(m->iVisitTeam) || _HumanClub(m->iHomeTeam) ? StDisp_kYellow : StDisp_kWhite;
}
