// A cohort of identical young shortstops grown year by year through the year change's
// development from 20 to 40: the career curve the league's ratings follow.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/stats/StatsDB.h"

namespace
{

constexpr int kCopies = 2000;
constexpr int kFirstAge = 20, kLastAge = 40;

// The shortstop archetype's means, with hitting and extra-base power 15 lower (a prospect who has
// his bat still to find).
Stats_tDBForm Shortstop(int iPotential)
{
    Stats_tDBForm p;
    std::memset(&p, 0, sizeof(p));
    p.s8GEN_POSITION = 6;
    p.s8GEN_ARCHTYPE = 13;
    p.s8GEN_TEAMINX = -1;  // no club, so no coaches
    p.s8GEN_LEAGUE_DESIGNATION = 1;
    p.s8GEN_AGE = kFirstAge;
    p.s16GEN_EXPERIENCE = 1000;
    p.s8GEN_PEAK1 = 30;
    p.s8GEN_PEAK2 = 32;
    p.s8GEN_POTENTIAL = static_cast<int8_t>(iPotential);
    p.s16GEN_WEIGHT = 175;
    p.s8FIELDING_ACCURACY = 80;
    p.s8FIELDING_ARM_STRENGTH = 85;
    p.s8FIELDING_JUMPDIVE = 80;
    p.s8FIELDING_RANGE = 75;
    p.s8RUNNING_SPEED = 65;
    p.s8HITTING_OUT_BY_KO = 25;
    p.s8HITTING_OUT_BY_FLY = 35;
    p.s8HITTING_OUT_BY_GROUNDER = 40;
    p.s8HITTING_LHP = p.s8HITTING_RHP = 60 - 15;
    p.s8HITTING_BUNTING = 15;
    p.s8HITTING_BUNTING_FOR_HIT = 2;
    p.s8HITTING_2B_L = p.s8HITTING_2B_R = 40 - 15;
    p.s8HITTING_3B_L = p.s8HITTING_3B_R = 30 - 15;
    p.s8HITTING_HR_L = p.s8HITTING_HR_R = 45 - 15;
    p.s8FIELDING_CATCHING = 65;
    p.s8HITTING_BB = 45;
    p.s8HITTING_SO = 35;
    p.s8HITTING_ON_BY_WALK = 9;
    p.s8GEN_STEALING = 37;
    p.s8RUNNING_AGRESSIVENESS = 30;
    p.s8GEN_INJURY_RATING = 10;
    p.s8GEN_SERIOUS_INJURY_RATING = 10;
    p.cACC_COLOR_SHIN_GUARD = 'X';
    Lifeline_SetRating(&p);
    return p;
}

struct Curve
{
    double afMean[kLastAge + 1] = {};
    int iMinRating = 100, iMaxRating = 0, iMaxWeight = 0;
};

// The cohort's mean overall rating at every age, grown one year at a time as the year change
// grows a player.
Curve Grow(int iPotential)
{
    std::vector<Stats_tDBForm> v(kCopies, Shortstop(iPotential));
    Curve c;
    for (int iAge = kFirstAge;; ++iAge)
    {
        long lSum = 0;
        for (const Stats_tDBForm& p : v)
        {
            lSum += p.s8GEN_RATING;
            c.iMinRating = std::min<int>(c.iMinRating, p.s8GEN_RATING);
            c.iMaxRating = std::max<int>(c.iMaxRating, p.s8GEN_RATING);
            c.iMaxWeight = std::max<int>(c.iMaxWeight, p.s16GEN_WEIGHT);
            for (int8_t s8 : {p.s8HITTING_RHP, p.s8HITTING_HR_R, p.s8FIELDING_RANGE,
                              p.s8FIELDING_ACCURACY, p.s8RUNNING_SPEED})
            {
                c.iMinRating = std::min<int>(c.iMinRating, s8);
                c.iMaxRating = std::max<int>(c.iMaxRating, s8);
            }
        }
        c.afMean[iAge] = double(lSum) / kCopies;
        if (iAge == kLastAge)
            break;
        for (Stats_tDBForm& p : v)
            Franchise_DevelopPlayer(&p);
    }
    return c;
}

class LifelineCohortTest : public testing::Test
{
protected:
    // Every projection reseeds the generator from psGetRandomSeed: a sequence of seeds keeps the
    // copies apart (the clock would give many of them the same one).
    void SetUp() override
    {
        psSetRandomSeedOverride(true, 7);
    }
    void TearDown() override
    {
        psSetRandomSeedOverride(false, 0);
        Rand_srand(1);
    }
};

// The copies all start at 48: the batter formula over the ratings above is 6.75 + 3.3 (hitting
// 45) + 2 + 1 (doubles 25) + 0.3 + 0.15 (triples 15) + 9.3 + 4.8 (home runs 30) + 2.7 (eye 9) + 0
// (strike-out outs 25) + 4.55 (speed 65) + 1.11 (stealing 37) + 4.5 + 1.3 + 1.7 + 1.6 + 3.2
// (range, catching, arm, accuracy, jump/dive) + 0.15 + 0.02 (bunting) = 48.43. They gain about
// 11, 16 and 22 points to their best years at potentials 1, 6 and 12, hold them to peak 2 (32),
// and then lose levels and speed and range until 40.
TEST_F(LifelineCohortTest, ShortstopsPeakInTheirLateTwentiesAndFadeToForty)
{
    const struct
    {
        int iPotential;
        double fGain;
    } aCases[] = {{1, 11.0}, {6, 16.0}, {12, 22.0}};
    for (const auto& k : aCases)
    {
        const Curve c = Grow(k.iPotential);
        char szLine[512] = {};
        for (int a = kFirstAge, n = 0; a <= kLastAge; ++a)
            n += std::snprintf(szLine + n, sizeof(szLine) - size_t(n), " %d:%.1f", a, c.afMean[a]);
        SCOPED_TRACE(std::string("potential ") + std::to_string(k.iPotential) + szLine);
        int iBest = kFirstAge;
        for (int a = kFirstAge; a <= kLastAge; ++a)
            if (c.afMean[a] > c.afMean[iBest])
                iBest = a;
        EXPECT_EQ(c.afMean[kFirstAge], 48.0);
        EXPECT_GE(iBest, 27);
        EXPECT_LE(iBest, 29);
        EXPECT_NEAR(c.afMean[iBest] - c.afMean[kFirstAge], k.fGain, 3.0);
        EXPECT_NEAR(c.afMean[iBest] - c.afMean[33], 4.5, 1.5);
        EXPECT_NEAR(c.afMean[iBest] - c.afMean[kLastAge], 35.0, 3.0);
        EXPECT_GE(c.iMinRating, 0);
        EXPECT_LE(c.iMaxRating, 100);
        EXPECT_LT(c.iMaxWeight, 230);
    }
}

}  // namespace
