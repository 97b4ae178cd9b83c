// Player development: the rating formulas, the derived bytes, the projections, the yearly
// experience and level changes by scripted draws, aging and serious injuries.

#include <cstring>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/season/LifelineTables.h"
#include "tests/season/CoachFixture.h"

namespace
{

// u = 0.5 and u = 0 as the generator would answer them.
constexpr int kHalf = 1 << 30;

Stats_tDBForm Blank()
{
    Stats_tDBForm p;
    std::memset(&p, 0, sizeof(p));
    return p;
}

// A shortstop (archetype 13) with every level-changed rating 50, potential 1, at experience
// level 5 (multiplier 1.0), between his peaks.
Stats_tDBForm Fielder()
{
    Stats_tDBForm p = Blank();
    p.s8GEN_POSITION = 6;
    p.s8GEN_ARCHTYPE = 13;
    p.s8GEN_POTENTIAL = 1;
    p.s8GEN_TEAMINX = -1;
    p.s8GEN_LEAGUE_DESIGNATION = 1;
    p.s16GEN_EXPERIENCE = 5000;
    p.s8GEN_AGE = 30;
    p.s8GEN_PEAK1 = 29;
    p.s8GEN_PEAK2 = 32;
    for (int8_t* ps8 :
         {&p.s8FIELDING_ACCURACY, &p.s8FIELDING_ARM_STRENGTH, &p.s8FIELDING_JUMPDIVE,
          &p.s8FIELDING_RANGE, &p.s8HITTING_LHP, &p.s8HITTING_RHP, &p.s8HITTING_BUNTING,
          &p.s8HITTING_2B_L, &p.s8HITTING_2B_R, &p.s8HITTING_3B_L, &p.s8HITTING_3B_R,
          &p.s8HITTING_HR_L, &p.s8HITTING_HR_R, &p.s8FIELDING_CATCHING})
        *ps8 = 50;
    p.s8HITTING_SO = 30;
    p.s8HITTING_BB = 50;
    return p;
}

// A starter (archetype 28) throwing a fastball, a sinker and a curve.
Stats_tDBForm Pitcher()
{
    Stats_tDBForm p = Fielder();
    p.s8GEN_POSITION = 1;
    p.s8GEN_ARCHTYPE = 28;
    p.s8PITCH_STAMINA = 100;
    p.s8PITCH_FASTBALL_SPEED = 75;
    p.s8PITCH_SINKER_SPEED = 85;
    p.s8PITCH_CURVE_SPEED = 72;
    for (int8_t* ps8 :
         {&p.s8PITCH_FASTBALL_CONTROL, &p.s8PITCH_FASTBALL_MOVEMENT, &p.s8PITCH_SINKER_CONTROL,
          &p.s8PITCH_SINKER_MOVEMENT, &p.s8PITCH_CURVE_CONTROL, &p.s8PITCH_CURVE_MOVEMENT,
          &p.s8PITCHING_2B_L, &p.s8PITCHING_2B_R, &p.s8PITCHING_HR_L, &p.s8PITCHING_HR_R,
          &p.s8PITCHING_BB, &p.s8PITCHING_SO, &p.s8PITCH_AGAINST_LHB, &p.s8PITCH_AGAINST_RHB})
        *ps8 = 50;
    return p;
}

class LifelineTest : public CoachTest
{
protected:
    // Runs f with the draws scripted; answers how many it took.
    template <typename F>
    static int Scripted(std::vector<int> draws, F f)
    {
        Rand_SetScript(draws.data(), int(draws.size()));
        f();
        const int n = int(draws.size()) - Rand_ScriptLeft();
        Rand_SetScript(nullptr, 0);
        return n;
    }
};

TEST_F(LifelineTest, BatterFormulaSumsItsTermsAndClamps)
{
    Stats_tDBForm zero = Blank();
    // 0.45 x -30 + 0.22 x -30 + 0.35 x 25 = -11.35.
    EXPECT_EQ(LifeLine_CalculateBatterRating(&zero), 0);

    Stats_tDBForm p = Blank();
    p.s8HITTING_RHP = 80;                               // 22.5
    p.s8HITTING_LHP = 70;                               // 8.8
    p.s8HITTING_HR_R = 50;                              // 15.5
    p.s8HITTING_HR_L = 50;                              // 8
    p.s8HITTING_ON_BY_WALK = 10;                        // 3
    p.s8HITTING_OUT_BY_KO = 25;                         // 0
    p.s8RUNNING_SPEED = 100;                            // 7
    p.s8HITTING_BUNTING_FOR_HIT = 100;                  // 1
    EXPECT_EQ(LifeLine_CalculateBatterRating(&p), 65);  // 65.8
    p.s8HITTING_OUT_BY_KO = 100;                        // -26.25
    EXPECT_EQ(LifeLine_CalculateBatterRating(&p), 39);
    p.s8HITTING_OUT_BY_KO = -100;  // +43.75
    p.s8HITTING_2B_R = 100;
    EXPECT_EQ(LifeLine_CalculateBatterRating(&p), 100);

    Lifeline_SetRating(&p);
    EXPECT_EQ(p.s8GEN_RATING, 100);
    EXPECT_EQ(Lifeline_GetRating(&p), 100);
}

TEST_F(LifelineTest, PitcherFormulaCountsTheCurveballTwice)
{
    Stats_tDBForm p = Blank();
    p.s8GEN_POSITION = 1;
    p.s8PITCH_AGAINST_RHB = 100;  // 26
    p.s8PITCH_AGAINST_LHB = 50;   // 6.2
    p.s8PITCH_BB = 1;             // 6
    p.s8PITCH_OUT_BY_KO = 25;     // 3
    p.s8GEN_INJURY_RATING = 10;   // -0.39
    // S = 40.81 from the first step alone: (40.81 - 15) x 1.7 - 5 = 38.877.
    EXPECT_EQ(LifeLine_CalculatePitcherRating(&p), 38);
    // Control and movement without likelihood count nothing.
    p.s8PITCH_SLIDER_CONTROL = p.s8PITCH_SLIDER_MOVEMENT = 100;
    EXPECT_EQ(LifeLine_CalculatePitcherRating(&p), 38);
    // A curveball of likelihood 50, control and movement 100: 15 twice, so S = 70.81.
    p.s8PITCH_CURVE_LIKELYHOOD = 50;
    p.s8PITCH_CURVE_CONTROL = p.s8PITCH_CURVE_MOVEMENT = 100;
    EXPECT_EQ(LifeLine_CalculatePitcherRating(&p), 89);
    // The fastball's third: 10 x 0.003 x 300 / 3 = 3 more, so 94.977.
    p.s8PITCH_FASTBALL_LIKELYHOOD = 10;
    p.s8PITCH_FASTBALL_SPEED = p.s8PITCH_FASTBALL_CONTROL = p.s8PITCH_FASTBALL_MOVEMENT = 100;
    EXPECT_EQ(LifeLine_CalculatePitcherRating(&p), 94);
    p.s8PITCH_SINKER_LIKELYHOOD = 20;
    p.s8PITCH_SINKER_CONTROL = 100;
    EXPECT_EQ(LifeLine_CalculatePitcherRating(&p), 100);
    Stats_tDBForm zero = Blank();
    zero.s8GEN_POSITION = 1;
    EXPECT_EQ(LifeLine_CalculatePitcherRating(&zero), 0);
}

TEST_F(LifelineTest, DerivedWalkAndStrikeOutBytes)
{
    const struct
    {
        int iBB, iSO, iOnByWalk, iOutByKO;
    } aBatters[] = {
        {55, 30, 10, 30}, {0, 0, 0, 100},  {100, -5, 18, 100},  {127, 5, 23, 100},
        {54, 9, 9, 100},  {11, 10, 2, 90}, {-128, 127, -23, 7},
    };
    for (const auto& c : aBatters)
    {
        Stats_tDBForm p = Blank();
        p.s8GEN_POSITION = 2;
        p.s8HITTING_BB = int8_t(c.iBB);
        p.s8HITTING_SO = int8_t(c.iSO);
        Lifeline_SetOnByWalkAndOutByKO(&p);
        EXPECT_EQ(p.s8HITTING_ON_BY_WALK, c.iOnByWalk) << c.iBB;
        EXPECT_EQ(p.s8HITTING_OUT_BY_KO, c.iOutByKO) << c.iSO;
        EXPECT_EQ(p.s8PITCH_BB, 0);  // not a pitcher's
    }
    const struct
    {
        int iBB, iSO, iPitchBB, iPitchKO;
    } aPitchers[] = {
        // 900 / 70 = 12.86; at SO 100 the divisor is 14.44 (62.3), and 126 would make it 0.
        {50, 0, 9, 12},      {100, 100, 0, 62},  {0, 126, 18, 62},
        {-128, 127, 41, 62}, {127, -128, -4, 6}, {45, 54, 10, 22},
    };
    for (const auto& c : aPitchers)
    {
        Stats_tDBForm p = Blank();
        p.s8GEN_POSITION = 1;
        p.s8PITCHING_BB = int8_t(c.iBB);
        p.s8PITCHING_SO = int8_t(c.iSO);
        Lifeline_SetOnByWalkAndOutByKO(&p);
        EXPECT_EQ(p.s8PITCH_BB, c.iPitchBB) << c.iBB;
        EXPECT_EQ(p.s8PITCH_OUT_BY_KO, c.iPitchKO) << c.iSO;
        EXPECT_EQ(p.s8HITTING_OUT_BY_KO, 100);  // his own batting bytes follow too
    }
}

TEST_F(LifelineTest, ProjectionsLeaveTheRecordAndRepeat)
{
    psSetRandomSeedOverride(true, 3);
    Stats_tDBForm young = Fielder();
    young.s8GEN_AGE = 21;
    young.s8GEN_PEAK1 = 30;
    young.s16GEN_EXPERIENCE = 1500;
    young.s16STAT_G = 40;
    young.s8RUNNING_SPEED = 60;
    Lifeline_SetOnByWalkAndOutByKO(&young);
    Lifeline_SetRating(&young);
    Stats_tDBForm old = Pitcher();
    old.s8GEN_AGE = 36;
    old.s16GEN_EXPERIENCE = 6200;
    Lifeline_SetOnByWalkAndOutByKO(&old);
    Lifeline_SetRating(&old);

    for (Stats_tDBForm* p : {&young, &old})
        for (int iYears : {0, 1, 4, 9, -1, -6, 127, -127})
        {
            const Stats_tDBForm before = *p;
            const int iFirst = Lifeline_GetFutureRating(p, iYears);
            EXPECT_EQ(std::memcmp(&before, p, sizeof(before)), 0) << iYears;
            EXPECT_EQ(Lifeline_GetFutureRating(p, iYears), iFirst) << iYears;
            if (iYears == 0)
            {
                EXPECT_EQ(iFirst, p->s8GEN_RATING);
            }
        }
    // Nine years of gains (5,800 experience: six levels) lift the young batter; the old
    // pitcher's losses and years pull him down.
    EXPECT_GT(Lifeline_GetFutureRating(&young, 9), young.s8GEN_RATING);
    EXPECT_LT(Lifeline_GetFutureRating(&old, 4), old.s8GEN_RATING);

    // Afterwards the generator runs on from the run's next seed.
    psSetRandomSeedOverride(true, 11);
    (void)Lifeline_GetFutureRating(&young, 3);
    const int iAfter = Rand_rand();
    psSetRandomSeedOverride(true, 11);
    Rand_srand(psGetRandomSeed());
    EXPECT_EQ(Rand_rand(), iAfter);
    psSetRandomSeedOverride(false, 0);
}

TEST_F(LifelineTest, PotentialRatingIsTheProjectionToPeakOne)
{
    psSetRandomSeedOverride(true, 3);
    Stats_tDBForm p = Fielder();
    p.s8GEN_RATING = 44;  // stored, not recomputed, at and past peak 1
    const struct
    {
        int iAge, iPeak1, iPeak2;
        bool bPast;
    } aCases[] = {{29, 29, 32, false},
                  {31, 29, 32, false},
                  {32, 29, 32, false},
                  {33, 29, 32, true},
                  {40, 29, 29, true}};
    for (const auto& c : aCases)
    {
        p.s8GEN_AGE = int8_t(c.iAge);
        p.s8GEN_PEAK1 = int8_t(c.iPeak1);
        p.s8GEN_PEAK2 = int8_t(c.iPeak2);
        Lifeline_SetPotentialRating(&p);
        EXPECT_EQ(Lifeline_GetPotentialRating(&p), 44) << c.iAge;
        int iPeak = -1;
        EXPECT_EQ(Lifeline_IsPastPeak(&p, &iPeak) != 0, c.bPast) << c.iAge;
        EXPECT_EQ(iPeak, 44);
    }
    p.s8GEN_AGE = 24;
    Lifeline_SetPotentialRating(&p);
    EXPECT_EQ(p.s8GEN_POTENTIAL_RATING, Lifeline_GetFutureRating(&p, 5));
    psSetRandomSeedOverride(false, 0);
}

TEST_F(LifelineTest, TheScoutsViewOfThePotential)
{
    ASSERT_TRUE(LoadCoaches({MakeCoach("Keen Eye", 'S', 3, 95, 90),
                             MakeCoach("Near Sighted", 'S', 4, 10, 10),
                             MakeCoach("Fair Judge", 'S', 5, 60, 40)}));
    UseFranchise(2003, 0, true, true);
    Stats_tDBForm p = Fielder();
    std::strcpy(p.aGEN_NAME, "Rollo Tamsin");
    const struct
    {
        int iTeam, iPotential, iLow, iHigh;
    } aCases[] = {
        {3, 7, 7, 7},    // a scout of 90 sees it true
        {4, 12, 8, 12},  // a poor one errs by up to 4, never past 12
        {4, 1, 1, 5},    // nor below 1
        {5, 6, 4, 8},    // hit rating 40: up to 3
        {-1, 9, 9, 9},   // no club, no scout
        {3, 0, 1, 1},    // grades outside 1..12 read as the nearest
        {3, 40, 12, 12},
    };
    for (const auto& c : aCases)
    {
        p.s8GEN_TEAMINX = int8_t(c.iTeam);
        p.s8GEN_POTENTIAL = int8_t(c.iPotential);
        const int iSeen = LifeLine_GetPotential(&p);
        EXPECT_GE(iSeen, c.iLow) << c.iTeam << " " << c.iPotential;
        EXPECT_LE(iSeen, c.iHigh) << c.iTeam << " " << c.iPotential;
        EXPECT_EQ(LifeLine_GetPotential(&p), iSeen);  // the same error every time
    }
    // With scouting off every club sees the grade, also through the potential key.
    Scout_SetScoutingOn(0);
    p.s8GEN_TEAMINX = 4;
    p.s8GEN_POTENTIAL = 12;
    EXPECT_EQ(LifeLine_GetPotential(&p), 12);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_PotentialRating_Key), 12);
    FranchiseTest_End();
}

TEST_F(LifelineTest, AverageAgeOfAClub)
{
    std::vector<Stats_tDBForm> v;
    for (int i = 0; i < 5; ++i)
    {
        Stats_tDBForm p = MakePlayer(i + 1, i < 3 ? 7 : 8, 2);
        p.s8GEN_AGE = int8_t(24 + i);  // club 7: 24, 25, 26; club 8: 27, 28
        v.push_back(p);
    }
    ASSERT_TRUE(Load(v));
    EXPECT_EQ(Lifeline_GetAvgTeamAge(7), 25);
    EXPECT_EQ(Lifeline_GetAvgTeamAge(8), 27);  // 27.5 cut
    EXPECT_EQ(Lifeline_GetAvgTeamAge(9), 0);
}

TEST_F(LifelineTest, YearlyExperienceFollowsTheCareerCurve)
{
    const struct
    {
        int iAge, iPeak1, iPeak2, iExperience, iAfter;
    } aCases[] = {
        {29, 29, 32, 5500, 5500},    // at peak 1
        {31, 29, 32, 5500, 5500},    // between the peaks
        {32, 29, 32, 5500, 5500},    // at peak 2
        {28, 29, 32, 5100, 5600},    // one year short: 500
        {17, 29, 32, 1100, 2000},    // twelve short: 900
        {9, 29, 32, 1100, 2100},     // twenty short: the last entry, 1000
        {33, 29, 32, 5700, 5200},    // one past: -500
        {52, 29, 32, 9700, 8200},    // twenty past: -1500
        {20, 30, 32, 32500, 32767},  // the sum saturates
        {40, 20, 20, -32000, -32768},
    };
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = Fielder();
        p.s8GEN_AGE = int8_t(c.iAge);
        p.s8GEN_PEAK1 = int8_t(c.iPeak1);
        p.s8GEN_PEAK2 = int8_t(c.iPeak2);
        p.s16GEN_EXPERIENCE = int16_t(c.iExperience);
        const Stats_tDBForm before = p;
        // A lost level draws 99 first (no extra level); the level change then draws as needed.
        Scripted({99, 98}, [&] { LifeLine_ChangeExperience(&p); });
        EXPECT_EQ(p.s16GEN_EXPERIENCE, c.iAfter) << c.iAge << " " << c.iExperience;
        if (c.iAfter == c.iExperience)
        {
            EXPECT_EQ(std::memcmp(&before, &p, sizeof(p)), 0) << c.iAge;
        }
    }
}

TEST_F(LifelineTest, CoachesSpeedUpOrSlowDownTheCurve)
{
    ASSERT_TRUE(LoadCoaches({MakeCoach("B", 'B', 2, 0, 100), MakeCoach("P", 'P', 2, 100, 0),
                             MakeCoach("M", 'M', 2, 40, 60), MakeCoach("B3", 'B', 3, 0, 100),
                             MakeCoach("P3", 'P', 3, 100, 0)}));
    const struct
    {
        int iTeam, iPosition, iLeague, iAge, iAfter;
    } aCases[] = {
        {2, 6, 1, 28, 5575},   // 1.0 + 0.15 x 100 / 100 before peak 1: 500 x 1.15
        {2, 1, 1, 28, 5575},   // a pitcher by the pitching coach
        {2, 6, 1, 33, 5000},   // after peak 2: 0.9 + 0.1 = 1.0
        {2, 6, 0, 28, 5555},   // a minor leaguer: 0.9 + 0.35 x 60 / 100 = 1.11
        {2, 1, 0, 28, 5520},   // his pitcher: 0.9 + 0.35 x 40 / 100 = 1.04
        {3, 6, 1, 28, 5500},   // no minors coach: 1.0
        {30, 6, 1, 28, 5500},  // no club
    };
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = Fielder();
        p.s8GEN_TEAMINX = int8_t(c.iTeam);
        p.s8GEN_POSITION = int8_t(c.iPosition);
        p.s8GEN_LEAGUE_DESIGNATION = int8_t(c.iLeague);
        p.s8GEN_AGE = int8_t(c.iAge);
        p.s16GEN_EXPERIENCE = 5000 + (c.iAge > 32 ? 500 : 0);
        LifeLine_ChangeExperience(&p);
        EXPECT_EQ(p.s16GEN_EXPERIENCE, c.iAfter) << c.iTeam << " " << c.iPosition;
    }
    // In a fictional league's first year every club has the average coach (all ratings 0).
    Franchise_tFranchise* f = UseFranchise(2003, 0);
    f->season.choices.bFictionalLeague = 1;
    Stats_tDBForm p = Fielder();
    p.s8GEN_TEAMINX = 2;
    p.s8GEN_AGE = 28;
    LifeLine_ChangeExperience(&p);
    EXPECT_EQ(p.s16GEN_EXPERIENCE, 5500);
    p.s8GEN_LEAGUE_DESIGNATION = 0;
    LifeLine_ChangeExperience(&p);  // 0.9 x 500
    EXPECT_EQ(p.s16GEN_EXPERIENCE, 5950);
    FranchiseTest_End();
}

TEST_F(LifelineTest, ALostLevelSometimesTakesAnother)
{
    const struct
    {
        int iPosition, iDraw, iAfter;
    } aCases[] = {
        {6, 1, 4800},
        {6, 2, 5800},
        {1, 4, 4800},
        {1, 5, 5800},
    };
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = c.iPosition == 1 ? Pitcher() : Fielder();
        p.s8GEN_AGE = 33;
        p.s16GEN_EXPERIENCE = 6300;  // 5,800 after the year: level 6 to 5
        // Accuracy -1..2 at u = 0.5 loses 0.5 a level: 49.5 or 49.
        std::vector<int> draws = {c.iDraw, 0};
        draws.resize(40, kHalf);
        Scripted(draws, [&] { LifeLine_ChangeExperience(&p); });
        EXPECT_EQ(p.s16GEN_EXPERIENCE, c.iAfter) << c.iDraw;
        EXPECT_EQ(p.s8FIELDING_ACCURACY, 49) << c.iDraw;
    }
}

// The six buckets of a level change, for a shortstop of potential 1 (A 40, B 42, C 10, D 4,
// E 3, F 1) whose ratings are 50: accuracy -1..2, arm 0..3, hitting 1..3, home runs 0..3.
TEST_F(LifelineTest, LevelChangesByBucket)
{
    const struct
    {
        const char* pszBucket;
        int iLevelChange, r, iDraws, iAccuracy, iArm, iHitting, iHomeRuns;
    } aCases[] = {
        {"A", 1, 40, 1, 49, 50, 51, 50},   // the minimum
        {"B", 1, 41, 14, 50, 51, 52, 51},  // min + (max - min) x 0.5: 0.5, 1.5, 2, 1.5
        {"B", 1, 82, 14, 50, 51, 52, 51},    {"C", 1, 83, 14, 51, 52, 53, 52},  // and one more
        {"D", 1, 96, 1, 52, 53, 53, 53},                                        // the maximum
        {"E", 1, 99, 1, 53, 54, 54, 54},   // the maximum and one
        {"F", 1, 100, 1, 54, 56, 56, 56},  // twice the maximum
        {"D", 2, 93, 1, 54, 56, 56, 56},     {"A", 3, 1, 1, 47, 50, 53, 50},
        {"A", -1, 1, 14, 49, 48, 48, 48},    // losses always draw: -0.5, -1.5, -2, -1.5
        {"F", -2, 100, 14, 49, 47, 46, 47},  // -1, -3, -4, -3
        {"none", 0, 100, 1, 50, 50, 50, 50},
    };
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = Fielder();
        std::vector<int> draws = {c.r - 1};
        draws.resize(20, kHalf);
        EXPECT_EQ(Scripted(draws, [&] { _LevelUpDown(&p, c.iLevelChange); }), c.iDraws)
            << c.pszBucket << c.iLevelChange;
        EXPECT_EQ(p.s8FIELDING_ACCURACY, c.iAccuracy) << c.pszBucket << c.iLevelChange;
        EXPECT_EQ(p.s8FIELDING_ARM_STRENGTH, c.iArm) << c.pszBucket << c.iLevelChange;
        EXPECT_EQ(p.s8HITTING_LHP, c.iHitting) << c.pszBucket << c.iLevelChange;
        EXPECT_EQ(p.s8HITTING_RHP, c.iHitting) << c.pszBucket << c.iLevelChange;
        EXPECT_EQ(p.s8HITTING_HR_R, c.iHomeRuns) << c.pszBucket << c.iLevelChange;
        EXPECT_EQ(p.s8GEN_RATING, LifeLine_CalculateBatterRating(&p));
    }
}

TEST_F(LifelineTest, LevelMultiplierByExperienceAndTopProspects)
{
    ASSERT_TRUE(LoadCoaches({MakeCoach("M", 'M', 2, 50, 50)}));
    Coach_GetCoach(2, _kMinorsCoach)->s8MINORS_TOP_PROSPECTS = 100;
    const struct
    {
        int iExperience, iPotential, iTeam, iLeague, iLevelChange, r, iHitting;
    } aCases[] = {
        // Bucket D of potential 1 (r 93..96) and 12 (r 57..74): 4 levels x 3 = 12 points.
        {5000, 1, -1, 1, 4, 96, 62},    // level 5: 1.0
        {1000, 1, -1, 1, 4, 96, 64},    // level 1: 1.2 (14.4)
        {9500, 1, -1, 1, 4, 96, 56},    // level 9: 0.5
        {11000, 1, -1, 1, 4, 96, 50},   // level 11 and more: 0.0
        {11000, 1, -1, 1, -4, 96, 42},  // losses in full: -4 x (1 + 2 x 0.5)
        {5000, 12, 2, 0, 4, 70, 65},    // 1.0 + 0.5 - 0.25 = 1.25
        {5000, 1, 2, 0, 4, 96, 59},     // 1.0 + 0.0417 - 0.25 = 0.79
        {5000, 12, 2, 1, 4, 70, 62},    // a major leaguer has no minors coach
        {5000, 12, 3, 0, 4, 70, 62},    // a club without one
    };
    FranchiseTest_Use(2004, 0)->choices.bCoachesOn = 1;
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = Fielder();
        p.s16GEN_EXPERIENCE = int16_t(c.iExperience);
        p.s8GEN_POTENTIAL = int8_t(c.iPotential);
        p.s8GEN_TEAMINX = int8_t(c.iTeam);
        p.s8GEN_LEAGUE_DESIGNATION = int8_t(c.iLeague);
        std::vector<int> draws = {c.r - 1};
        draws.resize(20, kHalf);
        Scripted(draws, [&] { _LevelUpDown(&p, c.iLevelChange); });
        EXPECT_EQ(p.s8HITTING_RHP, c.iHitting) << c.iExperience << " " << c.iPotential;
    }
    FranchiseTest_End();
}

TEST_F(LifelineTest, PitcherLevelChanges)
{
    // Potential 1, bucket E (r 97..99): the maximum and one, so speed pitches +2, breaking +1,
    // movements +5 / +3, control +4, stamina +2, hits allowed +2 each; then walks 0 + 2 % 3,
    // strike-outs 0 + 1 % 3, against left -1 + 0, against right -1 + 4 % 5.
    Stats_tDBForm p = Pitcher();
    p.s8PITCH_STAMINA = 126;
    EXPECT_EQ(Scripted({98, 2, 1, 0, 4, 7}, [&] { _LevelUpDownPitcher(&p, 1.0f); }), 5);
    EXPECT_EQ(p.s8PITCH_STAMINA, 127);
    EXPECT_EQ(p.s8PITCH_FASTBALL_SPEED, 77);
    EXPECT_EQ(p.s8PITCH_FASTBALL_MOVEMENT, 55);
    EXPECT_EQ(p.s8PITCH_FASTBALL_CONTROL, 54);
    // The sinker may not pass the fastball, even where that is below its own range (80..100).
    EXPECT_EQ(p.s8PITCH_SINKER_SPEED, 77);
    EXPECT_EQ(p.s8PITCH_CURVE_SPEED, 73);
    EXPECT_EQ(p.s8PITCH_CURVE_MOVEMENT, 53);
    EXPECT_EQ(p.s8PITCH_SLIDER_SPEED, 0);  // not thrown: untouched
    EXPECT_EQ(p.s8PITCH_SLIDER_CONTROL, 0);
    EXPECT_EQ(p.s8PITCHING_2B_L, 52);
    EXPECT_EQ(p.s8PITCHING_HR_R, 52);
    EXPECT_EQ(p.s8PITCHING_BB, 52);
    EXPECT_EQ(p.s8PITCHING_SO, 51);
    EXPECT_EQ(p.s8PITCH_AGAINST_LHB, 49);
    EXPECT_EQ(p.s8PITCH_AGAINST_RHB, 53);
    EXPECT_EQ(p.s8PITCH_BB, 8);          // (100 - 52) / 5.5
    EXPECT_EQ(p.s8PITCH_OUT_BY_KO, 21);  // 900 / (70 - 51 / 1.8)
    EXPECT_EQ(p.s8GEN_RATING, LifeLine_CalculatePitcherRating(&p));

    // A breaking pitch ends no faster than the fastball: the curve at 80 comes down to 75 when
    // the fastball gains nothing (bucket A: minimum 0); a speed below its type's minimum rises
    // to it, past the fastball.
    Stats_tDBForm q = Pitcher();
    q.s8PITCH_CURVE_SPEED = 80;
    q.s8PITCH_SINKER_SPEED = 70;
    q.s8PITCH_STAMINA = 20;
    Scripted({0, 0, 0, 0, 0}, [&] { _LevelUpDownPitcher(&q, 1.0f); });
    EXPECT_EQ(q.s8PITCH_FASTBALL_SPEED, 75);
    EXPECT_EQ(q.s8PITCH_CURVE_SPEED, 75);
    EXPECT_EQ(q.s8PITCH_SINKER_SPEED, 80);
    EXPECT_EQ(q.s8PITCH_STAMINA, 30);  // stamina 30..127
    // Losses: two levels, every draw 0: controls -2 x -1 = +2, stamina -2 x -1 = +2, walks
    // -2 x 0, hands -2 x -1.
    Stats_tDBForm l = Pitcher();
    std::vector<int> zeros(20, 0);
    Scripted(zeros, [&] { _LevelUpDownPitcher(&l, -2.0f); });
    EXPECT_EQ(l.s8PITCH_FASTBALL_CONTROL, 52);
    EXPECT_EQ(l.s8PITCH_STAMINA, 102);
    EXPECT_EQ(l.s8PITCHING_BB, 50);
    EXPECT_EQ(l.s8PITCH_AGAINST_LHB, 52);
}

TEST_F(LifelineTest, AgingByAgeColumn)
{
    const struct
    {
        int iAge, iSpeed, iStealing, iJumpDive, iRange, iOther, iInjury, iWeight;
        bool bElbow, bShin;
    } aCases[] = {
        // u = 0.5 for every factor; 100 in every rating, 200 lb, injuries 10.
        {18, 100, 100, 100, 100, 100, 10, 200, false, false},  // read as 19: 1.025 clamped
        {19, 100, 100, 100, 100, 100, 10, 200, false, false},
        {30, 99, 98, 100, 98, 98, 11, 202, true, true},  // chances 4 and 8 against a draw of 1
        {47, 98, 90, 90, 90, 90, 11, 200, true, true},
        {50, 98, 90, 90, 90, 90, 11, 200, true, true},  // read as 47
    };
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = Blank();
        p.s8GEN_AGE = int8_t(c.iAge);
        for (int8_t* ps8 :
             {&p.s8RUNNING_SPEED, &p.s8GEN_STEALING, &p.s8FIELDING_JUMPDIVE, &p.s8FIELDING_RANGE,
              &p.s8HITTING_BB, &p.s8HITTING_SO, &p.s8RUNNING_AGRESSIVENESS})
            *ps8 = 100;
        p.s8GEN_INJURY_RATING = p.s8GEN_SERIOUS_INJURY_RATING = 10;
        p.s16GEN_WEIGHT = 200;
        p.s8HITTING_OUT_BY_FLY = 35;
        std::vector<int> draws(10, kHalf);
        draws.insert(draws.end(), {0, 0, 2});  // elbow 1, shin 1, fly + 0
        EXPECT_EQ(Scripted(draws, [&] { LifeLine_AgePlayer(&p); }), 13) << c.iAge;
        EXPECT_EQ(p.s8RUNNING_SPEED, c.iSpeed) << c.iAge;
        EXPECT_EQ(p.s8GEN_STEALING, c.iStealing) << c.iAge;
        EXPECT_EQ(p.s8FIELDING_JUMPDIVE, c.iJumpDive) << c.iAge;
        EXPECT_EQ(p.s8FIELDING_RANGE, c.iRange) << c.iAge;
        EXPECT_EQ(p.s8HITTING_BB, c.iOther) << c.iAge;
        EXPECT_EQ(p.s8HITTING_SO, c.iOther) << c.iAge;
        EXPECT_EQ(p.s8RUNNING_AGRESSIVENESS, c.iOther) << c.iAge;
        EXPECT_EQ(p.s8GEN_INJURY_RATING, c.iInjury) << c.iAge;
        EXPECT_EQ(p.s16GEN_WEIGHT, c.iWeight) << c.iAge;
        EXPECT_EQ(p.cACC_ELBO__SUPPORTER == 'Y', c.bElbow) << c.iAge;
        EXPECT_EQ(p.cACC_COLOR_SHIN_GUARD == 'B', c.bShin) << c.iAge;
        // Eye and outs follow: walks / 5.5; 900 / strike-outs (50 below 19); the rest grounders.
        EXPECT_EQ(p.s8HITTING_ON_BY_WALK, int(c.iOther / 5.5)) << c.iAge;
        EXPECT_EQ(p.s8HITTING_OUT_BY_KO, 900 / c.iOther) << c.iAge;
        EXPECT_EQ(p.s8HITTING_OUT_BY_FLY, 35);
        EXPECT_EQ(p.s8HITTING_OUT_BY_GROUNDER, 100 - 900 / c.iOther - 35);
    }
    // The accessories draw only while they are not worn yet; a low strike-out rating gives 50
    // strike-out outs.
    Stats_tDBForm p = Blank();
    p.s8GEN_AGE = 40;
    p.cACC_ELBO__SUPPORTER = 'Y';
    p.cACC_COLOR_SHIN_GUARD = 'B';
    p.s8HITTING_SO = 18;
    p.s8HITTING_OUT_BY_FLY = 1;
    std::vector<int> draws(11, 0);
    EXPECT_EQ(Scripted(draws, [&] { LifeLine_AgePlayer(&p); }), 11);
    EXPECT_EQ(p.s8HITTING_OUT_BY_KO, 50);
    EXPECT_EQ(p.s8HITTING_OUT_BY_FLY, 0);  // 1 - 2 + 0, clamped
    EXPECT_EQ(p.s8HITTING_OUT_BY_GROUNDER, 50);
}

TEST_F(LifelineTest, PitcherAgingBothWays)
{
    constexpr int kOne = 0x7FFFFFFF;  // u rounds to 1.0
    const struct
    {
        int iAge, iDraw, bReverse, iStamina, iStaminaAfter, iSpeedAfter, iControlAfter;
    } aCases[] = {
        {19, kOne, 0, 100, 110, 90, 50},                              // stamina x 1.1, speed x 1.0
        {19, kOne, 1, 100, 90, 90, 50},                               // x 1 / 1.1
        {18, 0, 0, 100, 100, 89, 50},                                 // speed x 0.99
        {18, 0, 1, 100, 100, 90, 50},                                 // x 1 / 0.99 = 90.9
        {44, 0, 0, 100, 90, 86, 50},                                  // stamina x 0.9, speed x 0.96
        {44, 0, 1, 100, 111, 93, 50},    {44, 0, 0, 31, 30, 86, 50},  // stamina 30 at least
        {35, kHalf, 0, 100, 98, 89, 50},                              // control 1.01 x 50 = 50.5
        {35, kOne, 0, 100, 100, 90, 51}, {35, kOne, 1, 127, 127, 90, 49},
    };
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = Pitcher();
        p.s8GEN_AGE = int8_t(c.iAge);
        p.s8PITCH_STAMINA = int8_t(c.iStamina);
        p.s8PITCH_FASTBALL_SPEED = 90;
        Scripted({c.iDraw, c.iDraw, c.iDraw}, [&] { LifeLine_AgePitcherPlayer(&p, c.bReverse); });
        EXPECT_EQ(p.s8PITCH_STAMINA, c.iStaminaAfter) << c.iAge << " " << c.bReverse;
        EXPECT_EQ(p.s8PITCH_FASTBALL_SPEED, c.iSpeedAfter) << c.iAge << " " << c.bReverse;
        EXPECT_EQ(p.s8PITCH_FASTBALL_CONTROL, c.iControlAfter) << c.iAge << " " << c.bReverse;
        EXPECT_EQ(p.s8PITCH_SLIDER_SPEED, 0);  // not thrown
    }
}

TEST_F(LifelineTest, SeriousInjuryTakesExperienceAndPotential)
{
    const struct
    {
        std::vector<int> draws;
        int iPotential, iExperienceAfter, iPotentialAfter, iDraws;
    } aCases[] = {
        {{24, 50, 999}, 6, 4001, 6, 3},   // a = 25: up to 999
        {{25, 29, 2000}, 6, 2000, 6, 3},  // a = 26, b = 30: 1000 + up to 2000
        {{25, 30, 7}, 6, 5000, 6, 2},     // b = 31: nothing
        {{25, 4, 0}, 6, 4000, 5, 3},      // b = 5: one grade
        {{25, 5, 0}, 6, 4000, 4, 3},      // b = 6: two
        {{25, 6, 0}, 6, 4000, 6, 3},     {{25, 5, 0}, 2, 4000, 1, 3},  // never below 1
        {{0, 0, 0}, 1, 5000, 1, 3},
    };
    for (const auto& c : aCases)
    {
        Stats_tDBForm p = Fielder();
        p.s8GEN_POTENTIAL = int8_t(c.iPotential);
        EXPECT_EQ(Scripted(c.draws, [&] { LifeLine_SeriousInjuryExp(&p); }), c.iDraws);
        EXPECT_EQ(p.s16GEN_EXPERIENCE, c.iExperienceAfter) << c.draws[0] << " " << c.draws[1];
        EXPECT_EQ(p.s8GEN_POTENTIAL, c.iPotentialAfter) << c.draws[0] << " " << c.draws[1];
    }
}

TEST_F(LifelineTest, UnusableIndexesAndNullRecords)
{
    const struct
    {
        int iPosition, iArchetype, iUsed;
    } aArchetypes[] = {
        {6, 13, 13}, {6, 30, 30}, {6, 31, 16}, {6, -1, 16}, {2, 99, 2},  {1, 29, 29},
        {1, 5, 30},  {1, 31, 30}, {10, 40, 5}, {0, -7, 5},  {12, 50, 5},
    };
    for (const auto& c : aArchetypes)
    {
        Stats_tDBForm p = Blank();
        p.s8GEN_POSITION = int8_t(c.iPosition);
        p.s8GEN_ARCHTYPE = int8_t(c.iArchetype);
        EXPECT_EQ(Lifeline_Archetype(&p), c.iUsed) << c.iPosition << " " << c.iArchetype;
    }
    for (auto [iPotential, iGrade] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {12, 12}, {13, 12}})
    {
        Stats_tDBForm p = Blank();
        p.s8GEN_POTENTIAL = int8_t(iPotential);
        EXPECT_EQ(Lifeline_PotentialGrade(&p), iGrade) << iPotential;
    }
    // A potential 0 shortstop gains as a potential 1: r = 41 is bucket B.
    Stats_tDBForm p = Fielder();
    p.s8GEN_POTENTIAL = 0;
    std::vector<int> draws = {40};
    draws.resize(20, kHalf);
    EXPECT_EQ(Scripted(draws, [&] { _LevelUpDown(&p, 1); }), 14);

    EXPECT_EQ(_CheckBounds2(10, 30, 127), 30);
    EXPECT_EQ(_CheckBounds2(200, 30, 127), 127);
    EXPECT_EQ(_CheckBounds2(50, 60, 40), 60);  // the minimum wins

    Lifeline_SetRating(nullptr);
    Lifeline_SetOnByWalkAndOutByKO(nullptr);
    _SetPitcherOnByWalkAndOutByKO(nullptr);
    Lifeline_SetPotentialRating(nullptr);
    LifeLine_ChangeExperience(nullptr);
    _LevelUpDown(nullptr, 1);
    _LevelUpDownPitcher(nullptr, 1.0f);
    LifeLine_AgePlayer(nullptr);
    LifeLine_AgePitcherPlayer(nullptr, 1);
    LifeLine_SeriousInjuryExp(nullptr);
    int iPeak = 7;
    EXPECT_EQ(Lifeline_IsPastPeak(nullptr, &iPeak), 0);
    EXPECT_EQ(iPeak, 7);
    EXPECT_EQ(Lifeline_GetRating(nullptr) + LifeLine_CalculateBatterRating(nullptr) +
                  LifeLine_CalculatePitcherRating(nullptr) + Lifeline_GetPotentialRating(nullptr) +
                  Lifeline_GetFutureRating(nullptr, 3) + LifeLine_GetPotential(nullptr),
              0);
}

}  // namespace
