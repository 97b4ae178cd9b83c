// All-Star ratings: the factor, the hitter's and pitcher's terms with their thresholds, the
// finish, and the time factors' guards.

#include <gtest/gtest.h>

#include <cstring>

#include "src/core/main/Rand.h"
#include "src/season/AllStar.h"

namespace
{
Stats_tDBForm Blank()
{
    Stats_tDBForm p;
    std::memset(&p, 0, sizeof(p));
    return p;
}

TEST(AllStarTest, FactorBands)
{
    const struct
    {
        float fRatio, fExpected;
    } aCases[] = {{0.0f, 0.0f}, {0.69f, 0.0f}, {0.7f, 0.2401f}, {0.9f, 0.6561f},
                  {1.0f, 1.0f}, {1.5f, 2.5f},  {2.0f, 4.0f}};
    for (const auto& c : aCases)
        EXPECT_NEAR(_AllStarFactor(c.fRatio), c.fExpected, 1e-4f) << c.fRatio;
}

// Only home runs count here: no rating weight (p1 0) and total bases under 0.7 of theirs.
TEST(AllStarTest, HomeRunTermAgainstTheExpectation)
{
    const struct
    {
        int iHR;
        float p2, fExpected;
    } aCases[] = {{69, 2.0f, 0.0f}, {50, 1.0f, 15.0f}, {75, 1.0f, 37.5f}};
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = Blank();
        p.s8STAT_HR = int8_t(c.iHR);
        EXPECT_NEAR(_AllStarHitterRating(&p, 0.0f, c.p2, 162), c.fExpected, 1e-3f) << c.iHR;
    }
}

// A starter needs more than 0.7 x games x p2 x p1 innings (56.7 here) for the earned-run and
// strikeout terms; strikeouts per inning are whole numbers. A reliever needs a quarter of
// games x p1 x p2 (20.25) and weighs the earned-run average at 40.
TEST(AllStarTest, PitcherQualifyingInningsAndWholeStrikeoutsPerInning)
{
    const float fEra0Starter = 30.0f * 1.25f * 1.25f, fEra0Reliever = 40.0f * 1.25f * 1.25f;
    const float fTwoPerInning = 15.0f * (2.0f / 1.1f) * (2.0f / 1.1f);
    const struct
    {
        bool bStarter;
        int iIP, iSO, iER;
        float fExpected;
    } aCases[] = {
        {true, 50, 200, 0, 0.0f},                           // below the qualifying innings
        {true, 56, 200, 0, 0.0f},                           // still below
        {true, 120, 100, 0, fEra0Starter},                  // 100 in 120 innings: 0 a inning
        {true, 120, 240, 0, fEra0Starter + fTwoPerInning},  // 2 an inning
        {true, 90, 0, 100, 0.0f},                           // ERA 10: no term
        {false, 20, 100, 0, 0.0f},                          // reliever below 20.25
        {false, 21, 0, 0, fEra0Reliever},
    };
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = Blank();
        p.s8GEN_POSITION = 1;
        p.s16PSTAT_IP_ = int16_t(c.iIP);
        p.s16PSTAT_SO = int16_t(c.iSO);
        p.s16PSTAT_ER = int16_t(c.iER);
        EXPECT_NEAR(_AllStarPitcherRating(&p, c.bStarter, 1.0f, 0.5f, 162), c.fExpected, 1e-3f)
            << c.bStarter << " " << c.iIP << " innings";
    }
}

TEST(AllStarTest, FinishTriplesAddsLoyaltyCapsAndKeepsTheBest)
{
    const struct
    {
        float fTotal;
        int iLoyalty, iStored, iLo, iHi;
    } aCases[] = {
        {100.0f, 0, 0, 300, 300},     {100.0f, 80, 0, 330, 330}, {100.0f, 0, 350, 350, 350},
        {460.0f / 3, 0, 0, 450, 499}, {400.0f, 0, 0, 450, 499},  {0.0f, 0, 12, 12, 12},
    };
    Rand_srand(7);
    for (const auto& c : aCases)
        for (int i = 0; i < 20; ++i)
        {
            Stats_tDBForm p = Blank();
            p.s16GEN_ALLSTAR_RATING = int16_t(c.iStored);
            _AllStarFinish(&p, c.fTotal, c.iLoyalty);
            EXPECT_GE(p.s16GEN_ALLSTAR_RATING, c.iLo) << c.fTotal;
            EXPECT_LE(p.s16GEN_ALLSTAR_RATING, c.iHi) << c.fTotal;
        }
}

// Days of the year: today, opening day, the All-Star day, the last day.
TEST(AllStarTest, TimeFactorsAndTheirGuards)
{
    const struct
    {
        int iToday, iOpening, iAllStar, iLast;
        bool bRated;
        float p1, p2;
    } aCases[] = {
        {100, 90, 190, 290, true, 0.1f, 0.5f}, {190, 90, 190, 290, true, 1.0f, 0.5f},
        {200, 90, 190, 290, true, 1.1f, 0.5f}, {100, 90, 0, 290, false, 0, 0},
        {100, 90, 90, 290, false, 0, 0},       {100, 90, 80, 290, false, 0, 0},
        {100, 90, 190, 90, false, 0, 0},
    };
    for (const auto& c : aCases)
    {
        float p1 = -1, p2 = -1;
        EXPECT_EQ(_AllStarTimeFactors(c.iToday, c.iOpening, c.iAllStar, c.iLast, &p1, &p2),
                  c.bRated)
            << c.iAllStar;
        if (c.bRated)
        {
            EXPECT_NEAR(p1, c.p1, 1e-5f);
            EXPECT_NEAR(p2, c.p2, 1e-5f);
        }
    }
}
}  // namespace
