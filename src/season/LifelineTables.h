#pragma once
// The career charts of player development: experience gained before the first peak and lost
// after the second, the level multipliers, the potential buckets, the per-level changes of every
// archetype, and the yearly aging factors. Compiled in and read-only; the tests compute their
// expected changes from the same rows.

#include <array>
#include <cstdint>

constexpr int LIFELINE_POTENTIAL_CNT = 12;  // grades 1..12
constexpr int LIFELINE_BUCKET_CNT = 6;      // A to F
constexpr int LIFELINE_ARCHETYPE_CNT = 31;  // 0..27 position players, 28..30 pitchers
constexpr int LIFELINE_FIRST_PITCHER_ARCHETYPE = 28;
constexpr int LIFELINE_PITCHER_ARCHETYPE_CNT = 3;
constexpr int LIFELINE_LEVEL_ATTR_CNT = 13;    // batting and fielding attributes of a level
constexpr int LIFELINE_PITCHER_ATTR_CNT = 13;  // pitching attributes of a level
constexpr int LIFELINE_AGING_FIRST_AGE = 19;
constexpr int LIFELINE_AGING_AGE_CNT = 29;  // ages 19..47
constexpr int LIFELINE_AGING_ROW_CNT = 22;
constexpr int LIFELINE_AGING_PITCHER_ROW_CNT = 6;

// Experience gained in a year, by the years still to go until peak 1 (the last entry for more).
constexpr std::array<int, 16> Peak1Chart = {0,   500, 600, 700, 800, 800, 800,  800,
                                            800, 800, 800, 800, 900, 900, 1000, 1000};
// Experience lost in a year, by the years past peak 2 (the last entry for more).
constexpr std::array<int, 15> Peak2Chart = {0,     -500,  -500,  -600,  -600,  -800,  -900, -1000,
                                            -1000, -1000, -1200, -1200, -1500, -1500, -1500};
// The rating gain of a level, by experience level minus 1 (0..10): nothing from level 11 on.
constexpr std::array<float, 11> levelMultiplier = {1.2f, 1.2f,  1.15f, 1.1f,  1.0f, 1.0f,
                                                   0.8f, 0.65f, 0.5f,  0.25f, 0.0f};

// Percentages of the six outcome buckets of one level change, by potential - 1.
constexpr std::array<std::array<int8_t, LIFELINE_BUCKET_CNT>, LIFELINE_POTENTIAL_CNT>
    potentialChart = {{{40, 42, 10, 4, 3, 1},
                       {37, 41, 11, 5, 4, 2},
                       {35, 39, 12, 6, 5, 3},
                       {33, 37, 13, 7, 6, 4},
                       {30, 36, 14, 8, 7, 5},
                       {27, 35, 15, 9, 8, 6},
                       {24, 34, 16, 10, 9, 7},
                       {21, 33, 17, 11, 10, 8},
                       {18, 32, 18, 12, 11, 9},
                       {15, 31, 19, 13, 12, 10},
                       {12, 28, 21, 15, 13, 11},
                       {10, 25, 21, 18, 14, 12}}};

constexpr bool _PotentialRowsSumTo100()
{
    for (const auto& row : potentialChart)
    {
        int iSum = 0;
        for (int v : row)
            iSum += v;
        if (iSum != 100)
            return false;
    }
    return true;
}
static_assert(_PotentialRowsSumTo100());

// The values of levelUpChart that differ between archetypes.
struct Lifeline_tArchetypeLevels
{
    int8_t iArmMax, iJumpDiveMax, iRangeMax, iHitMin, iHitMax, iExtraBaseMin, iExtraBaseMax;
};
constexpr std::array<Lifeline_tArchetypeLevels, LIFELINE_ARCHETYPE_CNT> _aArchetypeLevels = {{
    {3, 2, 2, 1, 4, 1, 4}, {1, 1, 1, 1, 4, 2, 5}, {2, 2, 2, 1, 4, 1, 4},  // C
    {1, 2, 1, 1, 4, 2, 5}, {2, 2, 2, 2, 5, 1, 3}, {2, 2, 2, 2, 4, 2, 4},  // 1B
    {3, 3, 3, 1, 3, 0, 3}, {2, 2, 2, 1, 4, 2, 5}, {2, 2, 2, 2, 5, 1, 4},  // 2B
    {2, 2, 2, 2, 4, 1, 4},                                                //
    {2, 2, 2, 1, 4, 2, 5}, {3, 2, 2, 2, 5, 1, 4}, {2, 2, 2, 2, 4, 2, 5},  // 3B
    {3, 3, 3, 1, 3, 0, 3}, {2, 2, 2, 2, 5, 1, 4}, {2, 2, 2, 1, 4, 2, 5},  // SS
    {2, 2, 2, 1, 4, 1, 3},                                                //
    {1, 1, 2, 1, 4, 2, 5}, {2, 2, 3, 1, 5, 1, 4}, {2, 2, 2, 2, 5, 1, 3},  // LF
    {2, 2, 2, 2, 4, 2, 4},                                                //
    {2, 2, 3, 2, 5, 0, 3}, {2, 2, 3, 1, 3, 2, 4}, {2, 2, 2, 2, 4, 1, 4},  // CF
    {3, 2, 2, 1, 4, 2, 5}, {2, 2, 2, 1, 4, 2, 5}, {2, 2, 3, 1, 5, 1, 3},  // RF
    {2, 2, 2, 2, 4, 1, 4},                                                //
    {2, 2, 2, 0, 2, 0, 1}, {2, 2, 2, 0, 2, 0, 1}, {2, 2, 2, 0, 2, 0, 1},  // P
}};

// Minimum (row 2i) and maximum (row 2i + 1) change per level of the 13 batting and fielding
// attributes: accuracy, arm, jump/dive, range, hitting, bunting, doubles L/R, triples L/R, home
// runs L/R, catching; column = archetype.
using Lifeline_tLevelUpChart =
    std::array<std::array<int8_t, LIFELINE_ARCHETYPE_CNT>, 2 * LIFELINE_LEVEL_ATTR_CNT>;
constexpr Lifeline_tLevelUpChart _MakeLevelUpChart()
{
    Lifeline_tLevelUpChart chart = {};
    for (int a = 0; a < LIFELINE_ARCHETYPE_CNT; ++a)
    {
        const Lifeline_tArchetypeLevels& v = _aArchetypeLevels[size_t(a)];
        const int8_t aMinMax[LIFELINE_LEVEL_ATTR_CNT][2] = {
            {-1, 2},
            {0, v.iArmMax},
            {0, v.iJumpDiveMax},
            {0, v.iRangeMax},
            {v.iHitMin, v.iHitMax},
            {0, 1},
            {v.iExtraBaseMin, v.iExtraBaseMax},
            {v.iExtraBaseMin, v.iExtraBaseMax},
            {0, 1},
            {0, 1},
            {v.iExtraBaseMin, v.iExtraBaseMax},
            {v.iExtraBaseMin, v.iExtraBaseMax},
            {0, 1},
        };
        for (int i = 0; i < LIFELINE_LEVEL_ATTR_CNT; ++i)
        {
            chart[size_t(2 * i)][size_t(a)] = aMinMax[i][0];
            chart[size_t(2 * i + 1)][size_t(a)] = aMinMax[i][1];
        }
    }
    return chart;
}
constexpr Lifeline_tLevelUpChart levelUpChart = _MakeLevelUpChart();
static_assert(levelUpChart[0][0] == -1 && levelUpChart[1][30] == 2);   // accuracy everywhere
static_assert(levelUpChart[9][13] == 3 && levelUpChart[12][21] == 0);  // SS hitting, CF extra-base
static_assert(levelUpChart[25][5] == 1);                               // catching

// Minimum and maximum change per level of the pitching attributes, column = archetype - 28:
// speed of the speed pitches, speed of the breaking pitches, their movements, the control of
// every pitch, stamina, doubles and home runs allowed L/R, strike-outs, walks, against each hand.
constexpr std::array<std::array<int8_t, LIFELINE_PITCHER_ARCHETYPE_CNT>,
                     2 * LIFELINE_PITCHER_ATTR_CNT>
    levelUpPitcherChart = {{
        {0, 0, 0},    {1, 1, 1},  // speed pitches' speed
        {0, 0, 0},    {0, 0, 0},  // breaking pitches' speed
        {0, 0, 0},    {4, 3, 3},  // speed pitches' movement
        {0, 0, 0},    {2, 4, 3},  // breaking pitches' movement
        {-1, -1, -1}, {3, 5, 4},  // control
        {-1, -1, -1}, {1, 1, 1},  // stamina
        {0, 0, 0},    {1, 1, 1},  // doubles allowed to left-handers
        {0, 0, 0},    {1, 1, 1},  // doubles allowed to right-handers
        {0, 0, 0},    {1, 1, 1},  // home runs allowed to left-handers
        {0, 0, 0},    {1, 1, 1},  // home runs allowed to right-handers
        {0, 0, 0},    {2, 1, 2},  // strike-outs
        {0, 0, 0},    {2, 3, 2},  // walks
        {-1, -1, -1}, {3, 3, 3},  // against each hand
    }};

// The aging factors by age 19..47: min and max pairs, and two chance rows (14 elbow supporter,
// 15 shin guard). Rows 16..21 (walks, strike-outs, aggressiveness) repeat the range pair.
using Lifeline_tAgingRow = std::array<float, LIFELINE_AGING_AGE_CNT>;
struct Lifeline_tAgeRun
{
    int iFromAge;
    float fValue;
};
// A row holding each run's value from its first age up to the next run's.
template <size_t N>
constexpr Lifeline_tAgingRow _AgingRow(const Lifeline_tAgeRun (&aRuns)[N])
{
    Lifeline_tAgingRow row = {};
    size_t r = 0;
    for (int i = 0; i < LIFELINE_AGING_AGE_CNT; ++i)
    {
        while (r + 1 < N && aRuns[r + 1].iFromAge <= LIFELINE_AGING_FIRST_AGE + i)
            ++r;
        row[size_t(i)] = aRuns[r].fValue;
    }
    return row;
}
// A chance row: 0 before the first age, then one more a year up to the last, explicit values
// (one age each) and one more a year again from the last of them.
constexpr Lifeline_tAgingRow _ChanceRow(int iFirstAge, int iLastCounted, const float* pfAfter,
                                        int nAfter)
{
    Lifeline_tAgingRow row = {};
    float f = 0.0f;
    for (int i = 0; i < LIFELINE_AGING_AGE_CNT; ++i)
    {
        const int iAge = LIFELINE_AGING_FIRST_AGE + i;
        const int k = iAge - iLastCounted - 1;
        if (iAge < iFirstAge)
            f = 0.0f;
        else if (iAge <= iLastCounted || k >= nAfter)
            f += 1.0f;
        else
            f = pfAfter[k];
        row[size_t(i)] = f;
    }
    return row;
}
constexpr float _kElbowAfter[] = {11, 13, 15, 17};
constexpr float _kShinAfter[] = {8, 10, 12, 14, 16, 18, 20, 22};

constexpr Lifeline_tAgingRow _kRangeMin =
    _AgingRow({{19, 1.0f}, {29, 0.96f}, {31, 0.95f}, {35, 0.85f}});
constexpr Lifeline_tAgingRow _kRangeMax =
    _AgingRow({{19, 1.05f}, {25, 1.03f}, {28, 1.02f}, {29, 1.01f}, {31, 1.0f}, {35, 0.95f}});

constexpr std::array<Lifeline_tAgingRow, LIFELINE_AGING_ROW_CNT> agingChart = {{
    _AgingRow({{19, 1.0f}, {28, 0.98f}, {37, 0.97f}, {39, 0.96f}}),  // speed
    _AgingRow({{19, 1.0f}}),
    _AgingRow({{19, 1.0f},
               {28, 0.98f},
               {29, 0.97f},
               {30, 0.96f},
               {31, 0.95f},
               {32, 0.92f},
               {33, 0.9f},
               {34, 0.87f},
               {35, 0.85f},
               {36, 0.8f}}),  // stealing
    _AgingRow({{19, 1.0f}}),
    _AgingRow({{19, 0.0f}}),  // injury, added
    _AgingRow({{19, 0.0f}, {25, 2.0f}}),
    _AgingRow({{19, 0.0f}}),  // serious injury, added
    _AgingRow({{19, 0.0f}, {25, 1.0f}}),
    _AgingRow({{19, 1.0f}}),  // weight
    _AgingRow({{19, 1.0f}, {23, 1.01f}, {27, 1.02f}, {33, 1.01f}, {38, 1.0f}}),
    _AgingRow({{19, 1.0f}, {29, 0.98f}, {32, 0.95f}, {35, 0.85f}}),  // jump/dive
    _AgingRow({{19, 1.05f}, {25, 1.03f}, {29, 1.02f}, {32, 1.0f}, {35, 0.95f}}),
    _kRangeMin,  // range
    _kRangeMax,
    _ChanceRow(27, 35, _kElbowAfter, 4),  // elbow supporter, percent
    _ChanceRow(24, 29, _kShinAfter, 8),   // shin guard, percent
    _kRangeMin,                           // walks
    _kRangeMax,
    _kRangeMin,  // strike-outs
    _kRangeMax,
    _kRangeMin,  // aggressiveness
    _kRangeMax,
}};
static_assert(agingChart[14][26 - 19] == 0.0f && agingChart[14][35 - 19] == 9.0f);
static_assert(agingChart[14][36 - 19] == 11.0f && agingChart[14][40 - 19] == 18.0f);
static_assert(agingChart[14][47 - 19] == 25.0f);
static_assert(agingChart[15][23 - 19] == 0.0f && agingChart[15][29 - 19] == 6.0f);
static_assert(agingChart[15][37 - 19] == 22.0f && agingChart[15][47 - 19] == 32.0f);
static_assert(agingChart[2][36 - 19] == 0.8f && agingChart[2][47 - 19] == 0.8f);
static_assert(agingChart[13][28 - 19] == 1.02f && agingChart[13][31 - 19] == 1.0f);

// Pitchers: stamina, the speed of every pitch and the control of every pitch, min and max.
constexpr std::array<Lifeline_tAgingRow, LIFELINE_AGING_PITCHER_ROW_CNT> agingPitcherChart = {{
    _AgingRow({{19, 1.0f}, {29, 0.98f}, {33, 0.96f}, {39, 0.94f}, {44, 0.9f}}),
    _AgingRow({{19, 1.1f}, {21, 1.05f}, {26, 1.02f}, {33, 1.0f}, {44, 0.95f}}),
    _AgingRow({{19, 0.99f}, {33, 0.98f}, {38, 0.97f}, {41, 0.96f}}),
    _AgingRow({{19, 1.0f}}),
    _AgingRow({{19, 1.0f}}),
    _AgingRow({{19, 1.0f}, {31, 1.02f}}),
}};
static_assert(agingPitcherChart[1][0] == 1.1f && agingPitcherChart[1][28] == 0.95f);
static_assert(agingPitcherChart[2][40 - 19] == 0.97f && agingPitcherChart[5][31 - 19] == 1.02f);

// The archetype a position plays when the record's own is unusable: the last of each position's
// (a designated hitter, and any other position, plays first base's).
constexpr std::array<int8_t, 11> Lifeline_kArchetypeByPosition = {5,  30, 2,  5,  9, 12,
                                                                  16, 20, 23, 27, 5};
