/*
 * Makes players outside the database and prints statistics that show whether the generator and the
 * yearly development give sensible results. Both runs start each player from a blank record and
 * hand it to LifeLine_GeneratePlayer. One then prints every player and gathers his values for
 * percentiles and shares, while the other develops him year by year and averages his ratings by
 * age. Each record is a local copy that is dropped after use, and a single rating outside 0..100
 * turns the answer to 1.
 */
#include "tools/franchise/FranchiseGenerate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/season/LifelineGenerate.h"
#include "src/stats/StatsDB.h"

namespace
{

constexpr char _acRoles[4] = {'S', 'L', 'M', 'U'};

// A record outside the database: no club, no career chain.
Stats_tDBForm _Blank(int i, int iPosition)
{
    // Everything not set here is zero, but a career index of 0 could name a real record, hence the
    // -1. Without a fixed position i runs through 2 to 9: i = 0 gives 2, i = 7 gives 9 and i = 8
    // gives 2 again, so pitchers appear only when position 1 is asked for.
    Stats_tDBForm p;
    std::memset(&p, 0, sizeof(p));
    p.s16GEN_CAREER_STATS_INDEX = -1;
    p.s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
    p.s8GEN_POSITION = static_cast<int8_t>(iPosition > 0 ? iPosition : 2 + i % 8);
    p.cPITCH_SUGGESTED_ROLE = static_cast<uint8_t>(_acRoles[i % 4]);
    return p;
}

// A pitch counts as known when its speed isn't zero.
int _PitchCount(Stats_tDBForm* p)
{
    int n = 0;
    for (int i = 0; i < LIFELINE_PITCH_CNT; ++i)
        n += *Lifeline_PitchSpeed(p, i) != 0 ? 1 : 0;
    return n;
}

bool _InRange(const Stats_tDBForm& p)
{
    return p.s8GEN_RATING >= 0 && p.s8GEN_RATING <= 100 && p.s8GEN_POTENTIAL_RATING >= 0 &&
           p.s8GEN_POTENTIAL_RATING <= 100;
}

// Takes the vector by value because it sorts it. The k-th figure is the element at size * k / 10,
// rounded down: 25 values give index 2 for the 10th percentile and 22 for the 90th. As k stops at
// 9, the index stays inside the vector.
void _PrintPercentiles(const char* pszWhat, std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    std::printf("  %-18s", pszWhat);
    for (int k = 1; k <= 9; ++k)
        std::printf(" %4d", v.empty() ? 0 : v[v.size() * size_t(k) / 10]);
    std::printf("\n");
}

// piCount[0] belongs to the value iFirst. Shares are of nTotal, not of the counts' sum, so 5 of
// 200 prints 2.5% and values outside the table leave the line short of 100%.
void _PrintShares(const char* pszWhat, const int* piCount, int iFirst, int n, int nTotal)
{
    std::printf("  %-11s", pszWhat);
    for (int i = 0; i < n; ++i)
        std::printf(" %d:%.1f%%", iFirst + i, 100.0 * piCount[i] / std::max(nTotal, 1));
    std::printf("\n");
}

}  // namespace

// nPlayers must be at least 1, since the shares of bats and experience divide by it.
int FranchiseRun_Generate(int nPlayers, int iPosition)
{
    std::printf("generation: %d players, %s\n", nPlayers,
                iPosition > 0 ? "one position" : "positions 2..9 in turn");
    std::printf("      n pos arch age B T no. name                     overall pot grade exp"
                "   hit  hr spd rng pitches fb\n");
    std::vector<int> aOverall, aPotential, aHitting, aHomeRuns, aSpeed, aRange, aPitches, aFastball;
    int aiAges[6] = {}, aiGrades[12] = {}, aiBats[3] = {}, aiExperience[3] = {};
    bool bInRange = true;
    for (int i = 0; i < nPlayers; ++i)
    {
        Stats_tDBForm p = _Blank(i, iPosition);
        LifeLine_GeneratePlayer(&p, 0, 1);
        const int iHitting = (p.s8HITTING_LHP + p.s8HITTING_RHP) / 2;
        const int nPitches = _PitchCount(&p);
        std::printf(
            "  %5d %3d %4d %3d %c %c  %c%c %-24.24s %7d %3d %5d %4d %4d %3d %3d %3d %7d %3d\n", i,
            p.s8GEN_POSITION, p.s8GEN_ARCHTYPE, p.s8GEN_AGE, p.cGEN_BATS, p.cGEN_THROWS,
            p.aGEN_NUMBER[0], p.aGEN_NUMBER[1], p.aGEN_NAME, p.s8GEN_RATING,
            p.s8GEN_POTENTIAL_RATING, p.s8GEN_POTENTIAL, p.s16GEN_EXPERIENCE, iHitting,
            p.s8HITTING_HR_R, p.s8RUNNING_SPEED, p.s8FIELDING_RANGE, nPitches,
            p.s8PITCH_FASTBALL_SPEED);
        bInRange = bInRange && _InRange(p);
        aOverall.push_back(p.s8GEN_RATING);
        aPotential.push_back(p.s8GEN_POTENTIAL_RATING);
        aHitting.push_back(iHitting);
        aHomeRuns.push_back(p.s8HITTING_HR_R);
        aSpeed.push_back(p.s8RUNNING_SPEED);
        aRange.push_back(p.s8FIELDING_RANGE);
        aPitches.push_back(nPitches);
        aFastball.push_back(p.s8PITCH_FASTBALL_SPEED);
        if (p.s8GEN_AGE >= 18 && p.s8GEN_AGE <= 23)
            ++aiAges[p.s8GEN_AGE - 18];
        if (p.s8GEN_POTENTIAL >= 1 && p.s8GEN_POTENTIAL <= 12)
            ++aiGrades[p.s8GEN_POTENTIAL - 1];
        // Any side other than L or R is counted as S.
        ++aiBats[p.cGEN_BATS == 'L' ? 0 : (p.cGEN_BATS == 'R' ? 1 : 2)];
        // Whole thousands choose the group, so 2500 counts under 2000. Values below 1000 or from
        // 4000 up are in no group.
        const int iLevel = p.s16GEN_EXPERIENCE / 1000;
        if (iLevel >= 1 && iLevel <= 3)
            ++aiExperience[iLevel - 1];
    }
    std::printf("percentiles:          10   20   30   40   50   60   70   80   90\n");
    _PrintPercentiles("overall", aOverall);
    _PrintPercentiles("potential rating", aPotential);
    _PrintPercentiles("hitting", aHitting);
    _PrintPercentiles("home runs", aHomeRuns);
    _PrintPercentiles("speed", aSpeed);
    _PrintPercentiles("range", aRange);
    _PrintPercentiles("pitch count", aPitches);
    _PrintPercentiles("fastball mph", aFastball);
    std::printf("shares:\n");
    _PrintShares("age", aiAges, 18, 6, nPlayers);
    _PrintShares("grade", aiGrades, 1, 12, nPlayers);
    std::printf("  bats        L:%.1f%% R:%.1f%% S:%.1f%%\n", 100.0 * aiBats[0] / nPlayers,
                100.0 * aiBats[1] / nPlayers, 100.0 * aiBats[2] / nPlayers);
    std::printf("  experience  1000:%.1f%% 2000:%.1f%% 3000:%.1f%%\n",
                100.0 * aiExperience[0] / nPlayers, 100.0 * aiExperience[1] / nPlayers,
                100.0 * aiExperience[2] / nPlayers);
    return bInRange ? 0 : 1;
}

// Each player adds to every age he passes through, so the older rows hold more players than the
// younger ones: one generated at 21 is missing from rows 18 to 20.
int FranchiseRun_Cohort(int nPlayers, int iPosition)
{
    constexpr int kFirstAge = 18, kLastAge = 40;
    constexpr int kAges = kLastAge - kFirstAge + 1;
    long alOverall[kAges] = {}, alPotential[kAges] = {};
    int an[kAges] = {};
    bool bInRange = true;
    for (int i = 0; i < nPlayers; ++i)
    {
        Stats_tDBForm p = _Blank(i, iPosition);
        LifeLine_GeneratePlayer(&p, 0, 0);
        // The record is tallied before it is developed, so the starting age is included. The loop
        // relies on Franchise_DevelopPlayer raising the age, and it ends at 40 or at an age below
        // 18, which has no row.
        for (;;)
        {
            bInRange = bInRange && _InRange(p);
            if (p.s8GEN_AGE >= kFirstAge && p.s8GEN_AGE <= kLastAge)
            {
                const size_t a = size_t(p.s8GEN_AGE - kFirstAge);
                alOverall[a] += p.s8GEN_RATING;
                alPotential[a] += p.s8GEN_POTENTIAL_RATING;
                ++an[a];
            }
            if (p.s8GEN_AGE >= kLastAge || p.s8GEN_AGE < kFirstAge)
                break;
            Franchise_DevelopPlayer(&p);
        }
    }
    std::printf("cohort: %d generated free agents grown to %d\n  age     n overall potential\n",
                nPlayers, kLastAge);
    for (int a = 0; a < kAges; ++a)
        std::printf("  %3d %5d %7.1f %9.1f\n", kFirstAge + a, an[a],
                    an[a] > 0 ? double(alOverall[a]) / an[a] : 0.0,
                    an[a] > 0 ? double(alPotential[a]) / an[a] : 0.0);
    return bInRange ? 0 : 1;
}
