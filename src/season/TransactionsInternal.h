#pragma once
// Shared by the roster rules, the roster moves, the minor leagues and the trades: the walks over
// the players of the current view, the tests of a player's place and the trade lists.

#include <algorithm>

#include "src/season/Transactions.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

// A club is copied into a list of this many players at most.
constexpr int TRANSACTIONS_CLUB_MAX = 50;

struct _tClubList
{
    Stats_tDBForm* ap[TRANSACTIONS_CLUB_MAX];
    int n;
};

// The club's players of every level, the disabled list included, in the current view's order; a
// club of more than 50 keeps its first 50 (one diagnostic line). Empty outside clubs 0..29.
void _GetClubPlayers(int iTeamIndex, _tClubList* pList);
// Transactions_FindBestReplacementPlayer over a club list already gathered.
Stats_tDBForm* _FindBestReplacementIn(const _tClubList& list, int iTeamInx, GEvt_tPlayerID nPos,
                                      int bFromMajors);

// Every player of the current view in order. The walk holds a cursor into the view: f must not
// re-sort the view or open the game-time copies.
template <class F>
void _ForEachPlayer(F f)
{
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
        f(*pp);
}

inline bool _IsClub(int iTeamIndex)
{
    return iTeamIndex >= 0 && iTeamIndex < STATS_TEAM_CLUB_CNT;
}
inline bool _IsPitcher(const Stats_tDBForm* p)
{
    return p->s8GEN_POSITION == 1;
}
inline bool _IsStartingPitcher(const Stats_tDBForm* p)
{
    return _IsPitcher(p) && p->cPITCH_ROLE == 'S';
}
inline bool _IsOnDL(const Stats_tDBForm* p)
{
    return p->s8GEN_TIME_LEFT_ON_DL > 0;
}
inline bool _IsActiveMajor(const Stats_tDBForm* p)
{
    return p->s8GEN_LEAGUE_DESIGNATION >= 1 && !_IsOnDL(p);
}
inline bool _IsMinorLeaguer(const Stats_tDBForm* p)
{
    return p->s8GEN_LEAGUE_DESIGNATION <= 0 && !_IsOnDL(p);
}
inline bool _IsHealthy(const Stats_tDBForm* p)
{
    return p->s8GEN_TIME_INJURED <= 0;
}
inline bool _IsFreeAgent(const Stats_tDBForm* p)
{
    return p->s8GEN_TEAMINX == STATS_TEAM_FREE_AGENT;
}

// How many of the club's players pass the test.
template <class F>
int _CountClub(int iTeamIndex, F f)
{
    _tClubList list;
    _GetClubPlayers(iTeamIndex, &list);
    int n = 0;
    for (int i = 0; i < list.n; ++i)
        n += f(list.ap[i]) ? 1 : 0;
    return n;
}

inline int _CountMinors(int iTeamIndex)
{
    return _CountClub(iTeamIndex, [](const Stats_tDBForm* p) { return _IsMinorLeaguer(p); });
}
inline int _CountMinorPitchers(int iTeamIndex)
{
    return _CountClub(iTeamIndex,
                      [](const Stats_tDBForm* p) { return _IsMinorLeaguer(p) && _IsPitcher(p); });
}
// Healthy active major starting pitchers.
inline int _CountHealthyStarters(int iTeamIndex)
{
    return _CountClub(iTeamIndex, [](const Stats_tDBForm* p)
                      { return _IsActiveMajor(p) && _IsHealthy(p) && _IsStartingPitcher(p); });
}
// Starting pitchers at every level, the disabled list included.
inline int _CountOrganisationStarters(int iTeamIndex)
{
    return _CountClub(iTeamIndex, [](const Stats_tDBForm* p) { return _IsStartingPitcher(p); });
}

// A trade list as the verdict and the slots read it: up to TRANSACTIONS_TRADE_SLOTS players, ended
// early by the first null.
inline int _ListCount(int iCount, Stats_tDBForm** pp)
{
    if (pp == nullptr)
        return 0;
    int n = 0;
    while (n < std::min(iCount, TRANSACTIONS_TRADE_SLOTS) && pp[n] != nullptr)
        ++n;
    return n;
}
