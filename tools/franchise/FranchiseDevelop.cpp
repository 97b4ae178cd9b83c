/*
 * Ages a fixed set of players year by year and prints one table line per year. The player pointers
 * are collected once, and the ratings saved before each year share their index, so a player's rise
 * or fall is found by position. Each line is built in a single pass that feeds the same player
 * into several running means. A rating outside 0..100 in any printed year, the starting one
 * included, makes the result 1, but the remaining years still run.
 */
#include "tools/franchise/FranchiseDevelop.h"

#include <cstdio>
#include <vector>

#include "src/season/Franchise.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsViews.h"

namespace
{

// Age bands of the report: up to 22, 23-26, 27-30, 31-34, 35 and up.
constexpr int _kBandCnt = 5;
constexpr const char* _apszBands[_kBandCnt] = {"<=22", "23-26", "27-30", "31-34", "35+"};

// Each test gives the upper end of a band, and the first that holds wins: 26 falls in band 1, 27
// in band 2. The results index _apszBands and the band means, so all three have to change
// together.
int _Band(int iAge)
{
    return iAge <= 22 ? 0 : iAge <= 26 ? 1 : iAge <= 30 ? 2 : iAge <= 34 ? 3 : 4;
}

// Needs both a real club index, which leaves out players without a club, and a league designation
// of at least 1, which leaves out the club's minor leaguers.
bool _IsActiveMajorLeaguer(const Stats_tDBForm* p)
{
    return p->s8GEN_TEAMINX >= 0 && p->s8GEN_TEAMINX < SEASON_CLUB_CNT &&
           p->s8GEN_LEAGUE_DESIGNATION >= 1;
}

// A running mean of rating and age. The sums are kept as integers and divided only on reading; an
// empty group reads as 0.0 instead of dividing by zero.
struct _tMean
{
    long lRating = 0, lAge = 0;
    int n = 0;
    void Add(const Stats_tDBForm* p)
    {
        lRating += p->s8GEN_RATING;
        lAge += p->s8GEN_AGE;
        ++n;
    }
    double Rating() const
    {
        return n > 0 ? double(lRating) / n : 0.0;
    }
    double Age() const
    {
        return n > 0 ? double(lAge) / n : 0.0;
    }
};

// One line of the report; pBefore holds every developed player's rating a year earlier (null for
// the first line). False when a rating left 0..100.
bool _PrintYear(int iYear, const std::vector<Stats_tDBForm*>& players,
                const std::vector<int>* pBefore)
{
    _tMean majors, all, aBand[_kBandCnt];
    int nUp = 0, nDown = 0;
    bool bInRange = true;
    for (size_t i = 0; i < players.size(); ++i)
    {
        const Stats_tDBForm* p = players[i];
        all.Add(p);
        aBand[_Band(p->s8GEN_AGE)].Add(p);
        if (_IsActiveMajorLeaguer(p))
            majors.Add(p);
        // Once false this stays false, so one bad rating marks the whole year while the pass goes
        // on and the means stay complete.
        bInRange = bInRange && p->s8GEN_RATING >= 0 && p->s8GEN_RATING <= 100;
        if (pBefore != nullptr)
        {
            // An unchanged rating counts as neither, so the two shares need not add up to 100%.
            nUp += p->s8GEN_RATING > (*pBefore)[i] ? 1 : 0;
            nDown += p->s8GEN_RATING < (*pBefore)[i] ? 1 : 0;
        }
    }
    std::printf("  %4d  %4d %6.2f %5.2f  %4d %6.2f %5.2f ", iYear, majors.n, majors.Rating(),
                majors.Age(), all.n, all.Rating(), all.Age());
    for (const _tMean& b : aBand)
        std::printf(" %5.1f", b.Rating());
    if (pBefore != nullptr)
        std::printf("  %5.1f%% %5.1f%%\n", 100.0 * nUp / double(players.size()),
                    100.0 * nDown / double(players.size()));
    else
        std::printf("      -      -\n");
    return bInRange;
}

}  // namespace

int FranchiseRun_Develop(int nYears)
{
    std::vector<Stats_tDBForm*> players;
    // The index runs until the database answers null; only players the year change would develop
    // are kept.
    for (int i = 0; Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
        if (Franchise_IsDeveloped(p))
            players.push_back(p);
    std::printf("development: %d years of %zu players, nobody retiring or arriving\n", nYears,
                players.size());
    std::printf("        -- majors --------  ---- all ---------  mean overall by age band"
                "             improved declined\n");
    std::printf("  year     n rating   age     n rating   age ");
    for (const char* pszBand : _apszBands)
        std::printf(" %5s", pszBand);
    std::printf("\n");
    bool bInRange = _PrintYear(0, players, nullptr);
    std::vector<int> before(players.size());
    for (int y = 1; y <= nYears; ++y)
    {
        for (size_t i = 0; i < players.size(); ++i)
        {
            // The old rating has to be saved before the player is developed, because development
            // overwrites it in place.
            before[i] = players[i]->s8GEN_RATING;
            Franchise_DevelopPlayer(players[i]);
        }
        // The call stands left of && so that the year's line is printed even after an earlier year
        // has failed.
        bInRange = _PrintYear(y, players, &before) && bInRange;
    }
    return bInRange ? 0 : 1;
}
