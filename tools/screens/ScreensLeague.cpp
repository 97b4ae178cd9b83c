// The screens tool's commands for the league pages and the player card, until the statistics
// screens' handlers serve them:
//   stats league N         the page's league (0 National, 1 American, 2 both)
//   stats sub N            the sub-screen: a division (3 the wildcard), a position group, or the
//                          leaders' statistic (sorted by it)
//   stats side N           team statistics: 0 batting, 1 pitching
//   stats pick             remember the player in slot 0's cursor row
//   stats card SCREEN      the picked player's card page in slots 0-2
//   stats show SLOT FIELD...   print fields of a slot as drawn
//   stats verify           every listed leader qualifies for the sorted statistic; every club's
//                          wins and losses add up to its games

#include "tools/screens/ScreensLeague.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "src/movie/DMV.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsDerived.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

Stats_tDBForm* _pPicked = nullptr;

dmvSymbolType _Symbol(const std::string& s)
{
    const dmvSymbolType e = DMV_SymbolFromName(s.c_str());
    return e != dmvsym_Null ? e : DMV_SymbolFromName(("dmvsym_" + s).c_str());
}

bool _IsLeaders(dmvSymbolType s)
{
    return s == dmvsym_Season_LeagueLeaders_Menu || s == dmvsym_Franchise_LeagueLeaders_Menu ||
           s == dmvsym_Trny_League_Leaders_Menu;
}

std::string _PlayerName(const Stats_tDBForm* p)
{
    return std::string(p->aGEN_NAME, strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME)));
}

// Every leader of slot 0's whole list qualifies for its sorted statistic; every club's wins and
// losses make its games.
void _Verify()
{
    const _tStatsPageInfo* p = &_aStatsDisplayInfoTab[0];
    const int iCol = p->iLastSortColumn;
    const Stats_tAccessKey iKey =
        iCol >= 0 && iCol < _CountKeys(p->pPrintFields) ? p->pPrintFields[iCol] : Stats_kNull_Key;
    const int nCnt = std::max(0, int(p->iRecordCnt));
    int nListed = 0, nBad = 0;
    const int16_t iFirst = _aStatsDisplayInfoTab[0].nRecord;
    _aStatsDisplayInfoTab[0].nRecord = 0;
    for (int r = 0; r < nCnt && r < 2000; ++r)
    {
        Stats_tDBForm* s = StDisp_GetDisplayRecord(0, r);
        if (s == nullptr)
            break;
        ++nListed;
        if (Stats_CheckBatterQual(s, iKey) == 0)
            ++nBad;
    }
    _aStatsDisplayInfoTab[0].nRecord = iFirst;
    std::printf("stats verify: %d leaders listed by %s, %d not qualified\n", nListed,
                StDisp_GetStatHeaderName(iKey), nBad);
    int nClubs = 0, nOff = 0, nGames = 0, nHomeW = 0, nHomeL = 0;
    for (int t = 0; t < STATS_TEAM_CLUB_CNT; ++t)
    {
        const Stats_tTeamDBForm* c = Stats_TeamDB_GetTeam(t);
        if (c == nullptr)
            continue;
        ++nClubs;
        nGames += c->s16STAT_G;
        nOff += c->s16STAT_W + c->s16STAT_L != c->s16STAT_G ? 1 : 0;
        nHomeW += c->s16STAT_HOMEWINS;
        nHomeL += c->s16STAT_HOMELOSSES;
    }
    std::printf("stats verify: %d clubs, %d games, %d with wins and losses apart from games\n",
                nClubs, nGames, nOff);
    // A league's home clubs win a little over half their games; far from it, the simulated
    // games are not independent draws.
    std::printf("stats verify: home clubs won %d of %d (%d %%)\n", nHomeW, nHomeW + nHomeL,
                nHomeW + nHomeL > 0 ? (100 * nHomeW + (nHomeW + nHomeL) / 2) / (nHomeW + nHomeL)
                                    : 0);
}

}  // namespace

int ScreensLeague_Stats(const std::vector<std::string>& a, ScreensLeague_tPrinter pfnPrint)
{
    const std::string sub = a.size() > 1 ? a[1] : "";
    const int n = a.size() > 2 ? std::atoi(a[2].c_str()) : 0;
    if (sub == "league" && a.size() == 3 && n >= 0 && n <= 2)
    {
        StDisp_SetLeague(0, n);
        return 2;
    }
    if (sub == "sub" && a.size() == 3 && n >= 0 && n < 64)
    {
        if (_IsLeaders(StDisp_GetScreen(0)))
            StDisp_ChangeSubScreenWSort(0, n - StDisp_GetSubScreen(0), -1);
        else
            StDisp_SetSubScreen(0, n);
        return 2;
    }
    if (sub == "side" && a.size() == 3 && (n == 0 || n == 1))
    {
        StDisp_SetSide(0, GEvt_tSide(n));
        return 2;
    }
    if (sub == "pick" && a.size() == 2)
    {
        _pPicked = StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
        if (_pPicked == nullptr)
        {
            std::printf("stats pick: nobody\n");
            return 1;
        }
        std::printf("stats pick: %s, club %d\n", _PlayerName(_pPicked).c_str(),
                    _pPicked->s8GEN_TEAMINX);
        return 1;
    }
    if (sub == "card" && a.size() == 3 && _Symbol(a[2]) != dmvsym_Null && _pPicked != nullptr)
    {
        for (int i = 0; i < 3; ++i)
        {
            StDisp_SetScreen(i, _Symbol(a[2]), 0);
            StDisp_SetPlayer(i, _pPicked);
        }
        return 2;
    }
    if (sub == "show" && a.size() >= 4 && n >= 0 && n < 4)
    {
        for (size_t i = 3; i < a.size(); ++i)
        {
            const dmvSymbolType f = _Symbol(a[i]);
            if (f == dmvsym_Null)
                return 0;
            char aText[4096];
            if (StDisp_GetFieldText(aText, sizeof(aText), n, f) == nullptr)
                aText[0] = '\0';
            const std::string sLabel = "stats " + std::to_string(n) + " " + a[i];
            pfnPrint(sLabel.c_str(), aText);
        }
        return 1;
    }
    if (sub == "verify" && a.size() == 2)
    {
        StDisp_GetDisplayRecordCnt(0);
        _Verify();
        return 1;
    }
    return 0;
}
