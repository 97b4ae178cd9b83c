// The end of the regular season: the books closed, four clubs a league picked and seeded, and the
// postseason started as the season's own eight-club tournament; the World Series home field.

#include <cstring>
#include <utility>

#include "platform/kernel/Diag.h"

#include "src/core/main/Rand.h"
#include "src/season/PostSeason.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/season/Tourney.h"
#include "src/season/TransactionsInternal.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"

namespace
{

// Closes the regular season and turns the standings into an eight-club bracket. _StartPostSeason
// settles records, incomes, awards and career statistics, sorts the clubs by win share, and has
// PostSeason_PickLeague fill four entries for each league before the tournament starts. The sort
// must come first, because the picker takes the first matching club as the leader and admits later
// ones only on a tie. Separately, the All-Star result sets a shared flag that later decides the
// World Series home field.
constexpr int _kTieListMax = 6;

// The first letter of aDIVISION is the league and the second the division within it.
bool _InLeague(const Stats_tTeamDBForm* p, int iLeague)
{
    return p->aDIVISION[0] == (iLeague == 0 ? 'N' : 'A');
}

bool _SameDivision(const Stats_tTeamDBForm* a, const Stats_tTeamDBForm* b)
{
    return a->aDIVISION[0] == b->aDIVISION[0] && a->aDIVISION[1] == b->aDIVISION[1];
}

// Appends p to a null-ended tie list when it has the head's win average exactly.
void _AddIfTied(Stats_tTeamDBForm** apList, int* pn, Stats_tTeamDBForm* p)
{
    // The first club is taken unconditionally and becomes the mark for the rest. The array needs
    // one slot more than the clubs it can hold, for the closing null.
    if (*pn == 0 || Stats_TeamDB_GetWinAverage(p) == Stats_TeamDB_GetWinAverage(apList[0]))
    {
        apList[(*pn)++] = p;
        apList[*pn] = nullptr;
    }
}

Tourney_tTeamUserPair _Entry(const Stats_tTeamDBForm* p)
{
    Tourney_tTeamUserPair e;
    e.iTeamInx = p->s8INDEX;
    e.iUserInx = _GetUserInxForTeam(p->s8INDEX);
    // The caller assigns the seed once all winners of the league are known.
    e.iSeed = -1;
    e.iUserID = 0xFFFFFFFFu;
    return e;
}

int _Wins(int iTeam)
{
    const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(iTeam);
    return p != nullptr ? p->s16STAT_W : 0;
}

}  // namespace

bool PostSeason_PickLeague(int iLeague, Tourney_tTeamUserPair* pEntries)
{
    Stats_tTeamDBForm** ppSorted = Stats_TeamDB_GetSortList();
    if (ppSorted == nullptr)
        return false;
    static const char acDivision[3] = {'W', 'C', 'E'};
    Stats_tTeamDBForm* apWinner[3] = {};
    for (int d = 0; d < 3; ++d)
    {
        // Sized for every club plus the closing null, so even a full tie fits.
        Stats_tTeamDBForm* apList[STATS_TEAM_CLUB_CNT + 1] = {};
        int n = 0;
        for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
        {
            Stats_tTeamDBForm* p = ppSorted[i];
            if (p == nullptr || !_InLeague(p, iLeague) || p->aDIVISION[1] != acDivision[d])
                continue;
            _AddIfTied(apList, &n, p);
            // Reordering during the walk is harmless to the tie test, since all listed clubs share
            // one win average and any of them can be the head.
            _SortTeamsVsTeams(apList);
        }
        if (n == 0)
            return false;
        apWinner[d] = apList[0];
    }
    Stats_tTeamDBForm* apWild[_kTieListMax + 1] = {};
    int nWild = 0;
    // The walk stops at six tied clubs, which with the closing null fills apWild exactly.
    for (int i = 0; i < STATS_TEAM_CLUB_CNT && nWild < _kTieListMax; ++i)
    {
        Stats_tTeamDBForm* p = ppSorted[i];
        if (p == nullptr || !_InLeague(p, iLeague) || p == apWinner[0] || p == apWinner[1] ||
            p == apWinner[2])
            continue;
        _AddIfTied(apWild, &nWild, p);
    }
    // Both failure exits come before the clinch marks and entries are written, so a failed pick
    // changes neither.
    if (nWild == 0)
        return false;
    _SortTeamsVsTeams(apWild);

    // The standings mark the places the tie rule settled: no club could be safe from a rival
    // with its own record, so the clinch check left them unmarked.
    for (int d = 0; d < 3; ++d)
        apWinner[d]->s8CLINCHED = 'x';
    apWild[0]->s8CLINCHED = 'y';
    for (int d = 0; d < 3; ++d)
        pEntries[d] = _Entry(apWinner[d]);
    pEntries[3] = _Entry(apWild[0]);
    pEntries[3].iSeed = 3;
    // Seeds by wins, equal wins by club index, the higher first.
    double afValue[3];
    // The index part stays below 1 for clubs 0..29, so it only breaks ties. With 95 wins each,
    // club 12 gets 95.4 and club 20 about 95.67, so club 20 is seeded higher.
    for (int d = 0; d < 3; ++d)
        afValue[d] = apWinner[d]->s8INDEX / 30.0 + apWinner[d]->s16STAT_W;
    for (int d = 0; d < 3; ++d)
    {
        int nAbove = 0;
        for (int o = 0; o < 3; ++o)
            nAbove += o != d && afValue[d] > afValue[o] ? 1 : 0;
        // nAbove counts the winners this club beats: beating both gives seed 0, one gives 1, none
        // gives 2.
        pEntries[d].iSeed = nAbove == 2 ? 0 : nAbove == 1 ? 1 : 2;
    }
    // The best winner meets the wild card in the first round (entries 2 and 3 are paired) unless
    // they share a division; then the other winner with more wins meets it.
    int iBest = 0;
    // Stopping at 2 is enough: if neither of the first two holds seed 0, the third does.
    while (iBest < 2 && pEntries[iBest].iSeed != 0)
        ++iBest;
    std::swap(pEntries[iBest], pEntries[2]);
    const Stats_tTeamDBForm* pBest = Stats_TeamDB_GetTeam(pEntries[2].iTeamInx);
    if (pBest != nullptr && _SameDivision(pBest, apWild[0]))
    {
        // Example: the best winner shares the wild card's division and the others have 90 and 94
        // wins; the club with 94 moves to entry 2 and the best winner takes its place. Equal wins
        // choose entry 0. Seeds travel with their entries.
        const int iOther = _Wins(pEntries[1].iTeamInx) > _Wins(pEntries[0].iTeamInx) ? 1 : 0;
        std::swap(pEntries[iOther], pEntries[2]);
    }
    return true;
}

void _StartPostSeason()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return;
    Tourney_tTeamUserPair aEntries[TOURNEY_MAX_TEAMS];
    // Gives every slot an empty value before the leagues fill theirs.
    for (Tourney_tTeamUserPair& e : aEntries)
    {
        e.iTeamInx = e.iUserInx = e.iSeed = -1;
        e.iUserID = 0xFFFFFFFFu;
    }
    Season_CheckForRecordBreakers();
    Finance_UpdateTeamIncomes();
    Season_FindIndividualAwardWinners();
    if (Franchise_IsFranchiseMode())
    {
        Franchise_UpdateCareerRecord();
        Franchise_RegularSeasonLoyalty();
        Franchise_StoreTeamRecords();
    }
    Stats_StoreCareerStats(0);
    _ForEachPlayer([](Stats_tDBForm* p) { p->s8GEN_HEALTH_RATING = 100; });
    // PostSeason_PickLeague reads this order, so no other sort of the team list may come between.
    Stats_TeamDB_SortByKey(Stats_kWinPercent_Key);
    for (int iLeague = 0; iLeague < 2; ++iLeague)
    {
        // The National League fills entries 0..3 and the American League 4..7.
        Tourney_tTeamUserPair* pLeague = &aEntries[4 * iLeague];
        if (!PostSeason_PickLeague(iLeague, pLeague))
        {
            DIAG("season: the %s League has no clubs to enter; no postseason",
                 iLeague == 0 ? "National" : "American");
            return;
        }
        // Each qualifying club with a user attached raises the manager ranking by 5.
        if (Franchise_IsFranchiseMode())
            for (int i = 0; i < 4; ++i)
                if (pLeague[i].iUserInx >= 0)
                    Franchise_IncreaseManagerRanking(5);
    }
    Tourney_StartPlayoffs(&s->tournament, aEntries);
}

int Season_IsNLHomeAdvantageWorldSeries()
{
    // Without a current season there is no All-Star result to go by, so the answer is a coin toss.
    return Season_GetCurrentSeason() != nullptr ? _bNationalHomeWorldSeries : (Rand_rand() % 2);
}

void Season_AllStarResult(int iVisitTeam, int iVisitScore, int iHomeScore)
{
    const int iHomeTeam = iVisitTeam == 30 ? 31 : 30;
    // The home side must score more to win; equal scores go to the visitors.
    const int iWinner = iHomeScore > iVisitScore ? iHomeTeam : iVisitTeam;
    _bNationalHomeWorldSeries = iWinner == 30 ? 1 : 0;
    Season_tSeason* s = Season_GetCurrentSeason();
    Season_AddToNewsLog(Season_kNews_HomeFieldWorldSeries, s != nullptr ? &s->todaysDate : nullptr,
                        nullptr, _bNationalHomeWorldSeries);
}

int Season_GetAllStarStadium(int bIsNationalHome)
{
    // Checked before the year, so a franchise in its first year gets 20 even in 2004.
    if (Franchise_IsFirstYear())
        return 20;
    if (Franchise_GetYear() == 2004)
        return 7;
    // A National League host draws from 0..15 and an American League host from 16..29.
    return bIsNationalHome ? Rand_rand() % 16 : 16 + Rand_rand() % 14;
}
