// Player and pitcher generation: the Gaussian draws, the setters' order and means by scripted
// draws, the edge cases of ages, experience, peaks, numbers and positions, the pitch groups and
// the repertoire's ranking, bonuses and likelihoods, and the shares of 10,000 players.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/game/Pitcher.h"
#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/season/LifelineGenerate.h"
#include "src/stats/StatsDB.h"

namespace
{

// Draws as fractions u = value / 2^31.
constexpr int kHalf = 1 << 30;           // u = 0.5: x = 0
// A pair of draws u becomes x and y as 2u - 1, so 0.75 gives 0.5. The value, 1,610,612,736, still
// fits in an int.
constexpr int kThreeQuarters = 3 << 29;  // u = 0.75: x = 0.5
// A Gaussian draw of exactly 0 (x = 0, y = 0.5).
const std::vector<int> kZero = {kHalf, kThreeQuarters};
// x = 0.5, y = 0: g = 0.5 x sqrt(-2 ln 0.25 / 0.25) = 1.665.
const std::vector<int> kPlus = {kThreeQuarters, kHalf};

// Steers generation through scripted draws where exact results matter, and through the seeded
// generator where shares over thousands of players do. Most exact tests build a Blank player, put
// together the draws in the order the generator takes them, and run it under Scripted. Any change
// to the order or number of draws in the generator shifts each later value, so the draw lists here
// have to follow it.
class LifelineGenerateTest : public ::testing::Test
{
protected:
    // The fixed seeds make the unscripted draws the same on each run, so the tests over many
    // players give the same shares every time.
    void SetUp() override
    {
        psSetRandomSeedOverride(true, 7);
        Rand_srand(7);
    }
    void TearDown() override
    {
        Rand_SetScript(nullptr, 0);
        psSetRandomSeedOverride(false, 0);
    }
    // Runs f with the draws scripted (the generator answers past their end); answers how many
    // it took.
    template <typename F>
    int Scripted(const std::vector<int>& draws, F f)
    {
        // Kept in a member because Rand_SetScript is handed a pointer into it, which has to stay
        // valid while f draws.
        _script = draws;
        Rand_SetScript(_script.data(), int(_script.size()));
        f();
        // Counts scripted draws only: if f goes past the end, the answer is the script's whole
        // length.
        const int n = int(_script.size()) - Rand_ScriptLeft();
        Rand_SetScript(nullptr, 0);
        return n;
    }
    std::vector<int> _script;
};

// A zeroed player with just the fields set that generation is given: a position, the suggested
// role, no career record and no club. Pitchers take their role from cRole; position players leave
// it at its default.
Stats_tDBForm Blank(int iPosition, char cRole = 'S')
{
    Stats_tDBForm p;
    std::memset(&p, 0, sizeof(p));
    p.s16GEN_CAREER_STATS_INDEX = -1;
    p.s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
    p.s8GEN_POSITION = static_cast<int8_t>(iPosition);
    p.cPITCH_SUGGESTED_ROLE = static_cast<uint8_t>(cRole);
    return p;
}

// Joins draw lists, since each Gaussian takes a pair of values and the other steps take one.
void Append(std::vector<int>* pv, const std::vector<int>& more)
{
    pv->insert(pv->end(), more.begin(), more.end());
}

// The setters' draws with every Gaussian 0: age 18 + ageDraw, number 7, throws right (draw 99
// gives 100), shin guard 'X' (draw 0 gives 1 < 18).
std::vector<int> AttributeDraws(int iAgeDraw, int iBatsDraw)
{
    // The positions in this list matter to callers: 0 is the age, 1 to 4 weight and height, 5 the
    // number, 6 the throwing arm and 7 the batting side. With 14 values for the seven Gaussians,
    // the shin guard and 32 more values, it comes to 55 draws.
    std::vector<int> v = {iAgeDraw};
    Append(&v, kZero);  // weight
    Append(&v, kZero);  // height
    v.push_back(6);     // number 7
    v.push_back(99);    // throws
    v.push_back(iBatsDraw);
    for (int i = 0; i < 7; ++i)  // injuries, accuracy, arm, jump/dive, range, speed
        Append(&v, kZero);
    v.push_back(0);  // shin guard
    for (int i = 0; i < 16;
         ++i)  // walk, outs, splits, bunting, extra bases, catching, eye, contact
        Append(&v, kZero);
    return v;
}

// A catcher of archetype 0 up to and including the experience draw.
std::vector<int> CatcherDraws(int iAgeDraw, int iExperienceDraw, int iPeak1Draw = 0,
                              const std::vector<int>& peak2Draws = {6})
{
    // The peaks come second and third, ahead of the archetype and the attributes. Peak 1 is 28
    // plus its draw and peak 2 is 30 plus its own, so the default 6 gives 36, above any peak 1,
    // and is never drawn again.
    std::vector<int> v = {0, iPeak1Draw};
    Append(&v, peak2Draws);
    v.push_back(0);  // archetype 0
    // A batting-side draw of 50 makes him bat right.
    Append(&v, AttributeDraws(iAgeDraw, 50));
    v.push_back(0);  // stealing
    v.push_back(0);  // aggressiveness
    v.push_back(iExperienceDraw);
    return v;
}

TEST_F(LifelineGenerateTest, GaussianTakesTheFirstPairInsideTheCircle)
{
    // Starts at 1 so that the 0 expected below must have come from the call.
    float g = 1.0f;
    // (-1, -1) lies outside, (0, 0) gives s = 0: both drawn again.
    std::vector<int> draws = {0, 0, kHalf, kHalf};
    // Two rejected pairs and this accepted one make the six draws. The pair (0, 0) has to be
    // refused because the formula takes the logarithm of s and divides by it.
    Append(&draws, kZero);
    EXPECT_EQ(Scripted(draws, [&] { g = _GaussianRand(); }), 6);
    EXPECT_EQ(g, 0.0f);
    EXPECT_EQ(Scripted(kPlus, [&] { g = _GaussianRand(); }), 2);
    // Here s = 0.5 x 0.5 = 0.25, and the root is about 3.33, half of which is 1.665.
    EXPECT_EQ(g, 0.5f * std::sqrt(static_cast<float>(-2.0 * std::log(0.25) / 0.25)));
}

TEST_F(LifelineGenerateTest, BoundedGaussianRedrawsOutsideItsBounds)
{
    // The fields stand in the order of the call: lower bound, mean, upper bound, deviation. Each
    // entry of draws is one Gaussian pair, so nDraws is twice the number of tries.
    struct Case
    {
        int lbound, avg, ubound, stddev;
        std::vector<std::vector<int>> draws;
        int iExpected;
        int nDraws;
    };
    // A result inside the bounds is cut to a whole number: 60 + 10 x 1.665 = 76.65 gives 76 on the
    // first try.
    const Case cases[] = {
        {50, 50, 50, 5, {kZero}, 50, 2},
        // Bounds equal to the mean: 58.3 is drawn again until the mean comes up.
        {50, 50, 50, 5, {kPlus, kPlus, kZero}, 50, 6},
        // 120 + 10 x 1.665 = 136 would wrap to -120 in a byte: it is drawn again instead.
        {0, 120, 127, 10, {kPlus, kZero}, 120, 4},
        {0, 60, 100, 10, {kPlus}, 76, 2},
        // Crossed bounds answer the lower bound without a draw.
        {10, 5, 0, 1, {}, 10, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<int> draws;
        for (const auto& d : c.draws)
            Append(&draws, d);
        // No case expects -1, so it would show a value that was never set.
        int v = -1;
        EXPECT_EQ(
            Scripted(draws, [&] { v = _BoundedGaussian(c.lbound, c.avg, c.ubound, c.stddev); }),
            c.nDraws)
            << c.avg;
        EXPECT_EQ(v, c.iExpected) << c.avg;
    }
}

TEST_F(LifelineGenerateTest, SettersDrawInOrderAndShiftTheSplitsByBattingSide)
{
    // The shifts go to the ratings against left- and right-handed pitching. A left-handed batter
    // loses 5 against left-handers and gains 3 against right-handers, a right-handed one the
    // reverse, and a switch hitter keeps the archetype's means.
    struct Case
    {
        int iBatsDraw;
        char cBats;
        int iLeftShift, iRightShift;
    };
    const Case cases[] = {{0, 'L', -5, 3}, {50, 'R', 5, -3}, {95, 'S', 0, 0}};
    // Several archetypes are tried because each check compares with that archetype's own table, so
    // a setter reading the wrong field is less likely to match by chance.
    for (int a : {0, 8, 13})
        for (const Case& c : cases)
        {
            const Lifeline_tGenDists& d = Lifeline_kArchetypeDists[size_t(a)];
            Stats_tDBForm p = Blank(2);
            const std::vector<int> draws = AttributeDraws(2, c.iBatsDraw);
            // Using the whole script exactly shows that no setter takes a draw more or less. One
            // extra draw would move every later field.
            ASSERT_EQ(Scripted(draws, [&] { Lifeline_SetAttributes(&p, d); }), int(draws.size()));
            SCOPED_TRACE(testing::Message() << "archetype " << a << " bats " << c.cBats);
            EXPECT_EQ(p.s8GEN_AGE, 20);
            // With each Gaussian at 0, a field equals its mean, unless the batting side shifts it.
            EXPECT_EQ(p.s16GEN_WEIGHT, d.weight.avg);
            EXPECT_EQ(p.s8GEN_HEIGHT, d.height.avg);
            // Two characters are compared by length, so the check doesn't depend on a terminating
            // zero after them.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.aGEN_NUMBER), 2), "07");
            EXPECT_EQ(p.cGEN_THROWS, 'R');
            EXPECT_EQ(p.cGEN_BATS, c.cBats);
            EXPECT_EQ(p.s8GEN_INJURY_RATING, 10);
            EXPECT_EQ(p.s8GEN_SERIOUS_INJURY_RATING, 10);
            EXPECT_EQ(p.s8FIELDING_ACCURACY, d.accuracy.avg);
            EXPECT_EQ(p.s8FIELDING_RANGE, d.range.avg);
            EXPECT_EQ(p.s8RUNNING_SPEED, d.speed.avg);
            EXPECT_EQ(p.cACC_COLOR_SHIN_GUARD, 'X');
            EXPECT_EQ(p.s8HITTING_ON_BY_WALK, 9);
            // Grounders are not drawn: they take what strike-outs and flies leave of 100.
            EXPECT_EQ(p.s8HITTING_OUT_BY_GROUNDER, 100 - d.outByKO.avg - d.outByFly.avg);
            EXPECT_EQ(p.s8HITTING_LHP, d.hitLHP.avg + c.iLeftShift);
            EXPECT_EQ(p.s8HITTING_RHP, d.hitRHP.avg + c.iRightShift);
            EXPECT_EQ(p.s8HITTING_BUNTING_FOR_HIT, d.buntForHit.avg);
            EXPECT_EQ(p.s8HITTING_2B_L, d.doublesL.avg + c.iLeftShift);
            EXPECT_EQ(p.s8HITTING_3B_R, d.triplesR.avg + c.iRightShift);
            EXPECT_EQ(p.s8HITTING_HR_L, d.homeRunsL.avg + c.iLeftShift);
            EXPECT_EQ(p.s8HITTING_HR_R, d.homeRunsR.avg + c.iRightShift);
            EXPECT_EQ(p.s8FIELDING_CATCHING, d.catching.avg);
            EXPECT_EQ(p.s8HITTING_BB, d.eye.avg);
            EXPECT_EQ(p.s8HITTING_SO, d.contact.avg);
        }
}

TEST_F(LifelineGenerateTest, NumbersBelowTenKeepTheirLeadingZero)
{
    // The number is the draw modulo 60, plus 1: 59 gives 60 and 60 wraps round to 01.
    const struct
    {
        int iDraw;
        const char* pszNumber;
    } cases[] = {{0, "01"}, {8, "09"}, {9, "10"}, {59, "60"}, {60, "01"}};
    for (const auto& c : cases)
    {
        std::vector<int> draws = AttributeDraws(0, 50);
        // Index 5 is the number's draw, after the age and the two pairs for weight and height. It
        // has to move with AttributeDraws if a draw is added before it.
        draws[5] = c.iDraw;
        Stats_tDBForm p = Blank(2);
        Scripted(draws, [&] { Lifeline_SetAttributes(&p, Lifeline_kBaseDists); });
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.aGEN_NUMBER), 2), c.pszNumber);
    }
}

TEST_F(LifelineGenerateTest, ExperienceDependsOnAgeAtTheShares)
{
    // Age 18 (a = 1): r <= 2 gives 3000, r <= 7 2000; age 23 (a = 6): r <= 12, r <= 42.
    const struct
    {
        // The r of the shares is the draw plus 1, so the cases step across each limit: at age 18
        // draw 1 is r = 2 and gives 3000, draw 2 is r = 3 and gives 2000. Both limits grow with a,
        // as 2a and 7a.
        int iAgeDraw, iExperienceDraw, iExperience;
    } cases[] = {
        {0, 1, 3000},  {0, 2, 2000},  {0, 6, 2000},  {0, 7, 1000},  {0, 99, 1000},
        {5, 11, 3000}, {5, 12, 2000}, {5, 41, 2000}, {5, 42, 1000},
    };
    for (const auto& c : cases)
    {
        Stats_tDBForm p = Blank(2);
        Scripted(CatcherDraws(c.iAgeDraw, c.iExperienceDraw),
                 [&] { LifeLine_GeneratePlayer(&p, 0, 0); });
        EXPECT_EQ(p.s8GEN_AGE, 18 + c.iAgeDraw);
        EXPECT_EQ(p.s16GEN_EXPERIENCE, c.iExperience) << c.iAgeDraw << " " << c.iExperienceDraw;
        EXPECT_EQ(p.s8GEN_ARCHTYPE, 0);
        EXPECT_EQ(p.s8GEN_IS_GENERATED_PLAYER, 1);
        EXPECT_EQ(p.s8GEN_LEAGUE_DESIGNATION, 1);
        // The stored rating has to be that of the finished player, so it must be worked out after
        // the last rating it depends on.
        EXPECT_EQ(p.s8GEN_RATING, LifeLine_CalculateBatterRating(&p));
    }
}

TEST_F(LifelineGenerateTest, PeakTwoIsDrawnAgainWhileBelowPeakOne)
{
    // With peak 1 at 33, peak 2 draws of 0 and 2 give 30 and 32 and are thrown away, and 6 gives
    // 36. Equal peaks are accepted, as 33 with 33 and 30 with 30 show.
    const struct
    {
        int iPeak1Draw;
        std::vector<int> peak2Draws;
        int iPeak1, iPeak2;
    } cases[] = {
        {0, {0}, 28, 30},
        {5, {0, 2, 6}, 33, 36},
        {5, {3}, 33, 33},
        {2, {0}, 30, 30},
    };
    for (const auto& c : cases)
    {
        Stats_tDBForm p = Blank(2);
        const std::vector<int> draws = CatcherDraws(0, 50, c.iPeak1Draw, c.peak2Draws);
        Scripted(draws, [&] { LifeLine_GeneratePlayer(&p, 0, 0); });
        EXPECT_EQ(p.s8GEN_PEAK1, c.iPeak1);
        EXPECT_EQ(p.s8GEN_PEAK2, c.iPeak2);
        // The scripted attributes were taken in order after the peaks.
        EXPECT_EQ(p.s16GEN_WEIGHT, 190);
    }
}

TEST_F(LifelineGenerateTest, PositionsOutsideOneToNineKeepTheirRatings)
{
    // Values just outside both ends and a negative one. Such a player goes through the general
    // reset, so age, experience, salary and backup change, but no ratings or archetype are drawn
    // for him.
    for (int iPos : {0, 10, -3})
    {
        Stats_tDBForm p = Blank(iPos);
        p.s8GEN_AGE = 31;
        p.s8RUNNING_SPEED = 77;
        p.s16GEN_WEIGHT = 222;
        p.cGEN_BATS = 'S';
        p.s8GEN_ARCHTYPE = 9;
        p.s16GEN_SALARY = 300;
        p.s16GEN_BACKUP_VS_LHP = 12;
        // The second argument is 1 here and gives league designation 0, while the 0 passed in the
        // experience test gives 1.
        LifeLine_GeneratePlayer(&p, 1, 0);
        EXPECT_EQ(p.s8GEN_AGE, 0) << iPos;
        EXPECT_EQ(p.s8RUNNING_SPEED, 77);
        EXPECT_EQ(p.s16GEN_WEIGHT, 222);
        EXPECT_EQ(p.cGEN_BATS, 'S');
        EXPECT_EQ(p.s8GEN_ARCHTYPE, 9);
        EXPECT_EQ(p.s16GEN_EXPERIENCE, 1000);
        EXPECT_EQ(p.s16GEN_SALARY, 0);
        EXPECT_EQ(p.s16GEN_BACKUP_VS_LHP, -1);
        EXPECT_EQ(p.s8GEN_LEAGUE_DESIGNATION, 0);
    }
}

TEST_F(LifelineGenerateTest, PitchGroupsAddAMissingPitch)
{
    // Short names keep the table of cases readable.
    enum
    {
        FB = LIFELINE_PITCH_FASTBALL,
        SL = LIFELINE_PITCH_SLIDER,
        CU = LIFELINE_PITCH_CURVEBALL,
        CH = LIFELINE_PITCH_CHANGEUP,
        SI = LIFELINE_PITCH_SINKER,
        SP = LIFELINE_PITCH_SPLITTER,
        CT = LIFELINE_PITCH_CUTTER,
        SC = LIFELINE_PITCH_SCREWBALL,
        KN = LIFELINE_PITCH_KNUCKLEBALL,
    };
    const struct
    {
        // ab flags the pitches of the group he already throws, in the group's own order: slider,
        // curve, change-up; sinker, splitter, cutter; screwball, knuckleball. Group 1 shares
        // evenly among those left, so with the slider taken, draw 2 gives the curve and 3 the
        // change-up. Group 2 weighs 50 : 30 : 20 and rescales: without the sinker, 30 : 20 puts
        // the limit at 60. Group 1 takes no draw when one pitch or none is left; group 2 and group
        // 3 take theirs regardless.
        int iGroup;
        int ab[3];
        int iDraw;
        int iExpected;
        int nDraws;
    } cases[] = {
        {1, {0, 0, 0}, 0, SL, 1},  {1, {0, 0, 0}, 1, CU, 1},  {1, {0, 0, 0}, 5, CH, 1},
        {1, {1, 0, 0}, 2, CU, 1},  {1, {1, 0, 0}, 3, CH, 1},  {1, {0, 1, 0}, 4, SL, 1},
        {1, {0, 1, 0}, 7, CH, 1},  {1, {0, 0, 1}, 1, CU, 1},  {1, {1, 1, 0}, 0, CH, 0},
        {1, {1, 1, 1}, 0, -1, 0},  {2, {0, 0, 0}, 49, SI, 1}, {2, {0, 0, 0}, 50, SP, 1},
        {2, {0, 0, 0}, 79, SP, 1}, {2, {0, 0, 0}, 80, CT, 1}, {2, {1, 0, 0}, 59, SP, 1},
        {2, {1, 0, 0}, 60, CT, 1}, {2, {0, 1, 0}, 70, SI, 1}, {2, {0, 1, 0}, 71, CT, 1},
        {2, {0, 0, 1}, 61, SI, 1}, {2, {0, 0, 1}, 62, SP, 1}, {2, {1, 0, 1}, 0, SP, 1},
        {2, {1, 1, 1}, 0, -1, 1},  {3, {0, 0, 0}, 64, SC, 1}, {3, {0, 0, 0}, 65, KN, 1},
        {3, {1, 0, 0}, 0, KN, 1},  {3, {0, 1, 0}, 0, SC, 1},  {3, {1, 1, 0}, 0, -1, 1},
    };
    (void)FB;
    for (const auto& c : cases)
    {
        // -2 can't be confused with -1, the answer for a group with nothing left to add.
        int iPitch = -2;
        const int n = Scripted({c.iDraw},
                               [&]
                               {
                                   iPitch = c.iGroup == 1   ? _Group1(c.ab[0], c.ab[1], c.ab[2])
                                            : c.iGroup == 2 ? _Group2(c.ab[0], c.ab[1], c.ab[2])
                                                            : _Group3(c.ab[0], c.ab[1]);
                               });
        EXPECT_EQ(iPitch, c.iExpected) << "group " << c.iGroup << " draw " << c.iDraw;
        EXPECT_EQ(n, c.nDraws) << "group " << c.iGroup << " draw " << c.iDraw;
    }
    // The sets: set 2 answers nothing from 91 on and the third group only at 90.
    const struct
    {
        // The first draw picks the group and the second, 0, takes the group's first pitch, so the
        // slider, sinker and screwball tell which group was chosen. Set 1 splits at 70 and 98, set
        // 2 at 65, 89 and 90.
        int iSet, iDraw, iExpected;
    } sets[] = {{1, 69, SL}, {1, 70, SI}, {1, 97, SI}, {1, 98, SC}, {2, 64, SL},
                {2, 65, SI}, {2, 88, SI}, {2, 89, SC}, {2, 90, -1}, {2, 99, -1}};
    for (const auto& s : sets)
    {
        uint8_t pitches[LIFELINE_PITCH_CNT] = {1};
        int iPitch = -2;
        Scripted({s.iDraw, 0},
                 [&] { iPitch = s.iSet == 1 ? _RandomSet1(pitches) : _RandomSet2(pitches); });
        EXPECT_EQ(iPitch, s.iExpected) << "set " << s.iSet << " draw " << s.iDraw;
        // An answer of a pitch also has to be marked in the pitcher's set, or a later addition
        // could choose it again.
        if (iPitch >= 0)
        {
            EXPECT_EQ(pitches[iPitch], 1);
        }
    }
}

TEST_F(LifelineGenerateTest, StuffIsSharedByCutterAndSinkerAndSpeedsFollowW)
{
    uint8_t pitches[LIFELINE_PITCH_CNT] = {};
    for (int i : {LIFELINE_PITCH_FASTBALL, LIFELINE_PITCH_SINKER, LIFELINE_PITCH_CUTTER,
                  LIFELINE_PITCH_CURVEBALL})
        pitches[i] = 1;
    Stats_tDBForm p = Blank(1);
    // These draws are unscripted with a wide spread, so equal cutter and sinker values show that
    // the two share one draw and don't merely meet at the mean.
    _SetPitchMovement(&p, pitches, {0, 50, 100, 20});
    _SetPitchControl(&p, pitches, {0, 50, 100, 20});
    EXPECT_EQ(p.s8PITCH_CUTTER_MOVEMENT, p.s8PITCH_SINKER_MOVEMENT);
    EXPECT_EQ(p.s8PITCH_CUTTER_CONTROL, p.s8PITCH_SINKER_CONTROL);
    EXPECT_EQ(p.s8PITCH_SLIDER_MOVEMENT, 0);
    EXPECT_EQ(p.s8PITCH_SLIDER_CONTROL, 0);
    // w at 100: the fastball is 100 mph; every thrown pitch follows its own rule.
    _SetPitchSpeed(&p, pitches, {100, 100, 100, 10});
    EXPECT_EQ(p.s8PITCH_FASTBALL_SPEED, 100);
    EXPECT_EQ(p.s8PITCH_SINKER_SPEED, 97);
    EXPECT_EQ(p.s8PITCH_CUTTER_SPEED, 93);
    EXPECT_EQ(p.s8PITCH_CURVE_SPEED, 88);
    EXPECT_EQ(p.s8PITCH_SLIDER_SPEED, 0);
    // The same rules at w = 37 show the cut to whole miles: 87.4 becomes 87 and 76.03 becomes 76.
    _SetPitchSpeed(&p, pitches, {37, 37, 37, 10});
    EXPECT_EQ(p.s8PITCH_FASTBALL_SPEED, 87);  // 80 + 740 / 100
    EXPECT_EQ(p.s8PITCH_CURVE_SPEED, 76);     // 69 + 703 / 100
}

TEST_F(LifelineGenerateTest, RankingBonusesAndLikelihoods)
{
    // A pitch's key is its speed, control and movement added up, as in 80 + 60 + 70 = 210 for the
    // slider. The order goes in with the worst pitch first, so the sort has to move it.
    Stats_tDBForm p = Blank(1);
    // Keys: fastball 200, curve 200 (a tie keeps the fastball first), slider 210, cutter 90.
    p.s8PITCH_FASTBALL_SPEED = 90, p.s8PITCH_FASTBALL_CONTROL = 60,
    p.s8PITCH_FASTBALL_MOVEMENT = 50;
    p.s8PITCH_CURVE_SPEED = 70, p.s8PITCH_CURVE_CONTROL = 60, p.s8PITCH_CURVE_MOVEMENT = 70;
    p.s8PITCH_SLIDER_SPEED = 80, p.s8PITCH_SLIDER_CONTROL = 60, p.s8PITCH_SLIDER_MOVEMENT = 70;
    p.s8PITCH_CUTTER_SPEED = 50, p.s8PITCH_CUTTER_CONTROL = 20, p.s8PITCH_CUTTER_MOVEMENT = 20;
    int order[4] = {LIFELINE_PITCH_CUTTER, LIFELINE_PITCH_FASTBALL, LIFELINE_PITCH_CURVEBALL,
                    LIFELINE_PITCH_SLIDER};
    _SortPitchOrder(&p, order, 4);
    EXPECT_EQ(order[0], LIFELINE_PITCH_SLIDER);
    EXPECT_EQ(order[1], LIFELINE_PITCH_FASTBALL);
    EXPECT_EQ(order[2], LIFELINE_PITCH_CURVEBALL);
    EXPECT_EQ(order[3], LIFELINE_PITCH_CUTTER);

    // The whole bonus (r % 101 = 100): the slider's movement and speed gain 15 %; the cutter,
    // worst, is spared.
    Stats_tDBForm q = p;
    // 80 x 1.15 is 92, and 70 x 1.15 = 80.5 is cut to 80.
    Scripted({100}, [&] { _PitchBonuses(&q, order, 4, 0.15f); });
    EXPECT_EQ(q.s8PITCH_SLIDER_SPEED, 92);
    EXPECT_EQ(q.s8PITCH_SLIDER_MOVEMENT, 80);
    EXPECT_EQ(q.s8PITCH_SLIDER_CONTROL, 60);
    EXPECT_EQ(q.s8PITCH_CUTTER_SPEED, 50);
    EXPECT_EQ(q.s8PITCH_CUTTER_CONTROL, 20);
    // The curve best and the fastball worst: control and movement up, all three down.
    const int order2[3] = {LIFELINE_PITCH_CURVEBALL, LIFELINE_PITCH_SLIDER,
                           LIFELINE_PITCH_FASTBALL};
    // Each bonus starts from the untouched p, as the bonuses change the player in place and would
    // otherwise pile up.
    q = p;
    // r = 50 takes half of the 0.1, so 5 %: the curve's 70 becomes 73.5, cut to 73, and the
    // fastball's 90 becomes 85.5, cut to 85.
    Scripted({50}, [&] { _PitchBonuses(&q, order2, 3, 0.1f); });
    EXPECT_EQ(q.s8PITCH_CURVE_SPEED, 70);
    EXPECT_EQ(q.s8PITCH_CURVE_CONTROL, 63);
    EXPECT_EQ(q.s8PITCH_CURVE_MOVEMENT, 73);
    EXPECT_EQ(q.s8PITCH_FASTBALL_SPEED, 85);
    EXPECT_EQ(q.s8PITCH_FASTBALL_CONTROL, 56);  // 60 x (1 - 0.05f) is just below 57
    EXPECT_EQ(q.s8PITCH_FASTBALL_MOVEMENT, 47);
    // A best fastball gains speed only, clamped at 100.
    const int order3[3] = {LIFELINE_PITCH_FASTBALL, LIFELINE_PITCH_SLIDER,
                           LIFELINE_PITCH_CURVEBALL};
    q = p;
    // 90 x 1.15 = 103.5 would pass the top of the scale.
    Scripted({100}, [&] { _PitchBonuses(&q, order3, 3, 0.15f); });
    EXPECT_EQ(q.s8PITCH_FASTBALL_SPEED, 100);
    EXPECT_EQ(q.s8PITCH_FASTBALL_CONTROL, 60);

    // Likelihoods go down the ranking, truncated; a zero sum shares evenly.
    const struct
    {
        // Each weight is taken as a percentage of the sum and cut: 50 of 150 gives 33, and 100 and
        // 1 of 103 give 97 and 0. The results may therefore add up to less than 100.
        std::vector<int8_t> plhood;
        std::vector<int> expected;  // by order
    } cases[] = {
        {{60, 30, 10, 0}, {60, 30, 10, 0}},
        {{50, 50, 50, 0}, {33, 33, 33, 0}},
        {{0, 0, 0, 0}, {25, 25, 25, 25}},
        {{100, 1, 1, 1}, {97, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        q = p;
        // He doesn't throw this pitch in the given order, so its old likelihood has to be cleared,
        // as checked below.
        q.s8PITCH_KNUCKLE_LIKELYHOOD = 40;
        _SetPitchLhood(&q, order, 4, c.plhood.data());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(*Lifeline_PitchLhood(&q, order[i]), c.expected[size_t(i)]) << i;
        EXPECT_EQ(q.s8PITCH_KNUCKLE_LIKELYHOOD, 0);
    }
}

// A speed of 0 marks a pitch he doesn't throw.
int PitchCount(Stats_tDBForm* p)
{
    int n = 0;
    for (int i = 0; i < LIFELINE_PITCH_CNT; ++i)
        n += *Lifeline_PitchSpeed(p, i) != 0;
    return n;
}

// k counts tenths, so 5 is the median: of 10,000 values it takes the one at index 5000 after
// sorting. k has to stay below 10 and the list must not be empty. The vector is passed by value so
// that the caller's order is left alone.
int Percentile(std::vector<int> v, int k)
{
    std::sort(v.begin(), v.end());
    return v[v.size() * size_t(k) / 10];
}

TEST_F(LifelineGenerateTest, TenThousandPositionPlayersFollowTheShares)
{
    constexpr int n = 10000;
    std::vector<int> overall, potential;
    int ages[6] = {}, grades[12] = {}, bats[3] = {}, experience[3] = {};
    for (int i = 0; i < n; ++i)
    {
        // Positions 2 to 9 in turn, 1250 players each.
        Stats_tDBForm p = Blank(2 + i % 8);
        LifeLine_GeneratePlayer(&p, 0, 0);
        overall.push_back(p.s8GEN_RATING);
        potential.push_back(p.s8GEN_POTENTIAL_RATING);
        // The range is asserted before the value is used as an index, so a bad age ends the test
        // and doesn't write outside the array.
        ASSERT_TRUE(p.s8GEN_AGE >= 18 && p.s8GEN_AGE <= 23);
        ++ages[p.s8GEN_AGE - 18];
        ASSERT_TRUE(p.s8GEN_POTENTIAL >= 1 && p.s8GEN_POTENTIAL <= 12);
        ++grades[p.s8GEN_POTENTIAL - 1];
        ++bats[p.cGEN_BATS == 'L' ? 0 : p.cGEN_BATS == 'R' ? 1 : 2];
        ASSERT_TRUE(p.s16GEN_EXPERIENCE >= 1000 && p.s16GEN_EXPERIENCE <= 3000);
        ++experience[p.s16GEN_EXPERIENCE / 1000 - 1];
        ASSERT_TRUE(p.s8GEN_PEAK1 >= 28 && p.s8GEN_PEAK1 <= 33 && p.s8GEN_PEAK2 >= p.s8GEN_PEAK1 &&
                    p.s8GEN_PEAK2 <= 36);
        // The stored archetype has to match the one worked out again from the finished player.
        ASSERT_EQ(p.s8GEN_ARCHTYPE, Lifeline_Archetype(&p));
    }
    EXPECT_NEAR(Percentile(overall, 1), 41, 3);
    EXPECT_NEAR(Percentile(overall, 5), 51, 3);
    EXPECT_NEAR(Percentile(overall, 9), 61, 3);
    EXPECT_NEAR(Percentile(potential, 1), 58, 3);
    EXPECT_NEAR(Percentile(potential, 5), 75, 3);
    EXPECT_NEAR(Percentile(potential, 9), 100, 3);
    // Percentages for grades 1 to 12, adding up to 100, so low potential is about twice as common
    // as the highest.
    const double shares[12] = {11, 11, 10, 10, 9, 9, 8, 8, 7, 6, 6, 5};
    for (int g = 0; g < 12; ++g)
        EXPECT_NEAR(100.0 * grades[g] / n, shares[g], 1.0) << "grade " << g + 1;
    for (int a : ages)
        EXPECT_NEAR(100.0 * a / n, 100.0 / 6, 1.0);
    // These follow from the limits 2a and 7a over six equally likely ages. The mean of a is 3.5,
    // so about 7 % get 3000, 5 x 3.5 = 17.5 % get 2000 and the rest, about 75.5 %, get 1000.
    EXPECT_NEAR(100.0 * experience[0] / n, 76, 1.5);
    EXPECT_NEAR(100.0 * experience[1] / n, 17, 1.5);
    EXPECT_NEAR(100.0 * experience[2] / n, 7, 1.0);
    EXPECT_NEAR(100.0 * bats[0] / n, 10, 1.0);
    EXPECT_NEAR(100.0 * bats[1] / n, 80, 1.0);
    EXPECT_NEAR(100.0 * bats[2] / n, 10, 1.0);
}

TEST_F(LifelineGenerateTest, TenThousandPitchersThrowThreeToFivePitches)
{
    constexpr int n = 10000;
    std::vector<int> fastball;
    int counts[6] = {};
    // The four roles take turns, so each makes up a quarter of the pitchers.
    const char acRoles[4] = {'S', 'L', 'M', 'U'};
    for (int i = 0; i < n; ++i)
    {
        Stats_tDBForm p = Blank(1, acRoles[i % 4]);
        LifeLine_GeneratePlayer(&p, 0, 0);
        const int k = PitchCount(&p);
        // Also keeps the index inside counts, whose last entry is for five pitches.
        ASSERT_TRUE(k >= 3 && k <= 5) << k;
        ++counts[k];
        ASSERT_GT(p.s8PITCH_FASTBALL_SPEED, 0);
        fastball.push_back(p.s8PITCH_FASTBALL_SPEED);
        ASSERT_TRUE(p.s8GEN_ARCHTYPE >= 28 && p.s8GEN_ARCHTYPE <= 30);
        int iSum = 0;
        for (int j = 0; j < LIFELINE_PITCH_CNT; ++j)
        {
            iSum += *Lifeline_PitchLhood(&p, j);
            const int iSpeed = *Lifeline_PitchSpeed(&p, j);
            // The speed rules below compare with the fastball, so the fastball itself and pitches
            // he doesn't throw are left out.
            if (j == LIFELINE_PITCH_FASTBALL || iSpeed == 0)
                continue;
            float fMin = 0.0f, fMax = 0.0f;
            Pitcher_GetMinMaxSpeed(Lifeline_PitchType(j), &fMin, &fMax);
            // Faster than the fastball only at the type's minimum.
            if (iSpeed > p.s8PITCH_FASTBALL_SPEED)
            {
                ASSERT_EQ(iSpeed, int(fMin)) << j;
            }
            // A pitch may fall below its type's minimum only when the fastball is slower than that
            // minimum, and then not below the fastball.
            ASSERT_GE(iSpeed, std::min(int(fMin), int(p.s8PITCH_FASTBALL_SPEED)));
        }
        // Each likelihood is cut to a whole number and loses less than 1. Over at most five
        // pitches the loss is a whole number below 5, so the sum is at least 96.
        ASSERT_TRUE(iSum >= 96 && iSum <= 100) << iSum;
        ASSERT_TRUE(p.s8PITCH_STAMINA >= 30) << int(p.s8PITCH_STAMINA);
    }
    EXPECT_NEAR(100.0 * counts[4] / n, 83, 2);
    EXPECT_NEAR(Percentile(fastball, 1), 81, 1);
    EXPECT_NEAR(Percentile(fastball, 5), 87, 1);
    EXPECT_NEAR(Percentile(fastball, 9), 94, 1);
    // Pitch set 0 (the first draw) holds four pitches at most.
    for (int i = 0; i < 500; ++i)
    {
        Stats_tDBForm p = Blank(1);
        // Only the first draw is scripted; the rest come from the generator, so the 500 pitchers
        // still differ.
        Scripted({0}, [&] { _PitcherStats(&p); });
        ASSERT_LE(PitchCount(&p), 4);
    }
}

// Follows each generated player until he is 40 and averages the ratings by age, which checks
// generation and yearly development together.
TEST_F(LifelineGenerateTest, AGeneratedCohortPeaksNearThirty)
{
    constexpr int n = 4000;
    constexpr int kFirst = 18, kLast = 40;
    double sum[kLast + 1] = {};
    int cnt[kLast + 1] = {};
    for (int i = 0; i < n; ++i)
    {
        Stats_tDBForm p = Blank(2 + i % 8);
        LifeLine_GeneratePlayer(&p, 0, 0);
        // The rating is recorded before he grows, so his starting age counts too. The loop ends
        // because Franchise_DevelopPlayer is expected to make him a year older each time.
        for (;;)
        {
            sum[p.s8GEN_AGE] += p.s8GEN_RATING;
            ++cnt[p.s8GEN_AGE];
            if (p.s8GEN_AGE >= kLast)
                break;
            Franchise_DevelopPlayer(&p);
        }
    }
    // Players start at 18 to 23, so the early ages rest on fewer of them: about a sixth of the
    // 4000 at 18, a third at 19, and all of them from 23 on.
    const auto mean = [&](int a) { return sum[a] / cnt[a]; };
    int iBest = kFirst;
    // Only a strictly higher mean replaces the best, so the earliest age wins a tie.
    for (int a = kFirst + 1; a <= kLast; ++a)
        if (mean(a) > mean(iBest))
            iBest = a;
    EXPECT_NEAR(mean(19), 51, 3);
    EXPECT_TRUE(iBest >= 28 && iBest <= 31) << iBest;
    EXPECT_NEAR(mean(iBest), 71, 3);
    EXPECT_NEAR(mean(35), 62, 3);
    EXPECT_NEAR(mean(40), 39, 3);
}

}  // namespace
