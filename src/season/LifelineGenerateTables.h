/*
 * Builds complete sets of distributions at compile time from short lists of changes. Row copies
 * the base set, lets an archetype's function overwrite some fields and returns the copy as one
 * array element, so a field a row leaves out follows the base set. The generator picks a set by
 * archetype index and feeds its fields one by one to the bounded Gaussian, which makes the order
 * of the rows part of the data. A static_assert at the end stops the build when a set breaks the
 * rules the drawing loop depends on.
 */
#pragma once
// The attribute distributions of player generation: the base set, the rows of the 28 position
// archetypes (the base set with their own changes), the pitchers' set and the three pitcher
// archetypes. Compiled in and read-only; every mean lies within its bounds (checked below), so a
// bounded draw always ends.

#include <array>
#include <cstdint>

#include "src/season/LifelineTables.h"

// One distribution of the bounded Gaussian: lower bound, mean, upper bound, deviation.
struct Lifeline_tDist
{
    // Both bounds are inclusive and are compared with the draw after its fraction is cut off. 16
    // bits are needed because weights go up to 235, past a signed byte.
    int16_t lbound;
    int16_t avg;
    int16_t ubound;
    // About two draws in three fall within one deviation of the mean. A deviation of 0 would
    // answer the mean each time.
    int16_t stddev;
};

// The distributions of the attributes every generated player gets, in the setters' order.
struct Lifeline_tGenDists
{
    // Kept in 16 bits in the record too, while the height fits a byte.
    Lifeline_tDist weight;  // pounds
    Lifeline_tDist height;  // inches
    // Not a distribution but a chance out of 100, compared with a draw of 1..100; 0 means he
    // always throws right.
    int8_t iThrowsLeft;     // percent
    Lifeline_tDist accuracy, armStrength, jumpDive, range, speed;
    // Grounders have no distribution, as they are the remainder to 100. The two upper bounds of a
    // set must therefore not add up to more than 100.
    Lifeline_tDist outByKO, outByFly;
    // L and R in the split pairs are the pitcher's hand. The means are those of a switch hitter;
    // _SideShifted moves them by 3 or 5 for the others.
    Lifeline_tDist hitLHP, hitRHP;
    Lifeline_tDist bunting, buntForHit;
    Lifeline_tDist doublesL, doublesR, triplesL, triplesR, homeRunsL, homeRunsR;
    // eye is stored as the record's HITTING_BB and contact as its HITTING_SO.
    Lifeline_tDist catching, eye, contact;
};

// Fixed for every generated player.
constexpr int LIFELINE_GEN_BATS_LEFT = 10;   // percent
// Leaves 100 - 10 - 80 = 10 percent for switch hitters.
constexpr int LIFELINE_GEN_BATS_RIGHT = 80;  // percent; switch hitters the rest
// Used for two separate draws, the injury rating and the serious injury rating, each kept within
// 0..25.
constexpr int LIFELINE_GEN_INJURY_AVG = 10;
constexpr int LIFELINE_GEN_INJURY_STDDEV = 5;
// Compared with < against a draw of 1..100, so 17 of the 100 values pass.
constexpr int LIFELINE_GEN_SHIN_GUARD = 18;  // percent (below)
// Position archetypes are numbered from 0 and the pitchers' follow directly, so the first pitcher
// index is also the number of rows here.
constexpr int LIFELINE_POSITION_ARCHETYPE_CNT = LIFELINE_FIRST_PITCHER_ARCHETYPE;

// A change here reaches every archetype that doesn't set the field itself. Left-handed throwing is
// 0, so only rows that raise it, those of first base and the outfield, can produce left-handed
// throwers.
constexpr Lifeline_tGenDists Lifeline_kBaseDists = {
    .weight = {170, 190, 235, 15},
    .height = {69, 72, 76, 2},
    .iThrowsLeft = 0,
    .accuracy = {70, 80, 90, 5},
    .armStrength = {75, 85, 95, 5},
    .jumpDive = {55, 80, 95, 15},
    .range = {60, 75, 90, 7},
    .speed = {35, 55, 100, 15},
    .outByKO = {15, 25, 40, 7},
    .outByFly = {25, 35, 45, 5},
    .hitLHP = {45, 65, 90, 10},
    .hitRHP = {45, 65, 90, 10},
    .bunting = {5, 15, 25, 5},
    .buntForHit = {1, 2, 3, 1},
    .doublesL = {25, 50, 100, 9},
    .doublesR = {25, 50, 100, 9},
    .triplesL = {5, 30, 100, 7},
    .triplesR = {5, 30, 100, 7},
    .homeRunsL = {40, 55, 85, 7},
    .homeRunsR = {40, 55, 85, 7},
    .catching = {35, 65, 100, 10},
    .eye = {30, 55, 100, 10},
    .contact = {10, 30, 90, 11},
};

namespace lifeline_detail
{
// The base set with an archetype's changes applied.
constexpr Lifeline_tGenDists Row(void (*pfChange)(Lifeline_tGenDists&))
{
    // Works on a copy, so one archetype's changes can't leak into the next. The lambdas capture
    // nothing, which is what lets them convert to the plain function pointer.
    Lifeline_tGenDists d = Lifeline_kBaseDists;
    pfChange(d);
    return d;
}
constexpr void Hitting(Lifeline_tGenDists& d, Lifeline_tDist both)
{
    // Gives both pitching hands the same distribution; the difference between them comes later
    // from the batting side.
    d.hitLHP = d.hitRHP = both;
}
constexpr void Doubles(Lifeline_tGenDists& d, Lifeline_tDist both)
{
    d.doublesL = d.doublesR = both;
}
constexpr void Triples(Lifeline_tGenDists& d, Lifeline_tDist both)
{
    d.triplesL = d.triplesR = both;
}
constexpr void HomeRuns(Lifeline_tGenDists& d, Lifeline_tDist both)
{
    d.homeRunsL = d.homeRunsR = both;
}
}  // namespace lifeline_detail

// By archetype 0..27 (catchers 0..2, first base 3..5, second base 6..9, third base 10..12,
// shortstops 13..16, left field 17..20, centre field 21..23, right field 24..27).
constexpr std::array<Lifeline_tGenDists, LIFELINE_POSITION_ARCHETYPE_CNT> Lifeline_kArchetypeDists =
    {{
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 0, drawn by 39 of 100 catchers (r = 1..39).
                d.weight = {170, 190, 220, 10};
                d.accuracy = {70, 83, 95, 5};
                d.jumpDive = {45, 70, 95, 10};
                d.range = {30, 60, 95, 10};
                d.speed = {5, 40, 90, 10};
                d.outByKO = {10, 30, 40, 5};
                d.outByFly = {22, 32, 42, 5};
                Hitting(d, {35, 63, 89, 10});
                d.bunting = {5, 20, 50, 5};
                // Written out instead of using Doubles because the deviations differ: 10 against
                // left-handers, 7 against right-handers.
                d.doublesL = {25, 53, 80, 10};
                d.doublesR = {25, 53, 80, 7};
                Triples(d, {5, 15, 50, 7});
                HomeRuns(d, {10, 53, 100, 7});
                d.catching = {40, 70, 100, 12};
                d.eye = {15, 45, 100, 12};
                d.contact = {15, 33, 90, 11};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 1, 10 in 100 catchers. A weaker fielder than archetype 0, with an arm
                // mean of 55 and a range mean of 35, but a home run mean of 65 against 53. Bunting
                // and contact stay those of the base set.
                d.weight = {175, 200, 230, 15};
                d.height = {70, 72, 76, 2};
                d.accuracy = {30, 65, 90, 10};
                d.armStrength = {20, 55, 80, 10};
                d.jumpDive = {10, 40, 80, 7};
                d.range = {10, 35, 80, 10};
                d.speed = {5, 40, 80, 20};
                d.outByKO = {20, 30, 40, 4};
                d.outByFly = {22, 32, 42, 5};
                Hitting(d, {55, 70, 95, 8});
                Doubles(d, {30, 53, 90, 7});
                Triples(d, {5, 15, 50, 7});
                HomeRuns(d, {45, 65, 100, 7});
                d.catching = {30, 60, 80, 15};
                d.eye = {15, 50, 100, 15};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 2, the remaining 51 in 100 catchers.
                d.weight = {170, 190, 220, 15};
                d.accuracy = {40, 70, 100, 15};
                d.armStrength = {40, 70, 100, 10};
                d.jumpDive = {25, 50, 85, 10};
                d.range = {20, 50, 100, 10};
                d.speed = {5, 40, 90, 13};
                // With a deviation of 10 both bounds are only one or two deviations from the mean
                // of 30, so redraws are common.
                d.outByKO = {10, 30, 40, 10};
                Hitting(d, {45, 65, 90, 7});
                d.bunting = {5, 15, 65, 5};
                Doubles(d, {25, 53, 80, 7});
                Triples(d, {5, 15, 35, 7});
                HomeRuns(d, {25, 53, 80, 7});
                d.catching = {30, 65, 90, 15};
                d.eye = {15, 50, 90, 12};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 3, 24 in 100 first basemen, with the highest home run mean of the
                // table, 72.
                d.weight = {170, 195, 235, 15};
                d.iThrowsLeft = 33;
                d.accuracy = {35, 55, 85, 10};
                d.armStrength = {35, 55, 85, 10};
                d.jumpDive = {30, 50, 80, 10};
                d.range = {20, 50, 80, 10};
                d.speed = {5, 40, 80, 12};
                // Together with the base set's 45 for flies, the upper bound of 55 can use up the
                // whole 100 and leave no grounders.
                d.outByKO = {25, 40, 55, 10};
                Hitting(d, {40, 65, 85, 7});
                // The bound of 30 isn't reached in practice: with a mean of 2 and a deviation of
                // 1, a draw of even 10 deviations gives 12. What the row does is lift the base
                // set's limit of 3.
                d.buntForHit = {1, 2, 30, 1};
                Doubles(d, {20, 55, 90, 7});
                Triples(d, {5, 20, 70, 7});
                HomeRuns(d, {50, 72, 100, 7});
                d.catching = {1, 60, 100, 10};
                d.eye = {1, 55, 100, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 4, 15 in 100 first basemen.
                d.weight = {170, 190, 220, 15};
                d.iThrowsLeft = 33;
                d.accuracy = {60, 80, 100, 5};
                d.armStrength = {50, 75, 100, 10};
                d.jumpDive = {55, 70, 90, 15};
                d.range = {45, 70, 90, 10};
                d.speed = {20, 50, 100, 15};
                d.outByKO = {25, 35, 45, 5};
                Hitting(d, {50, 70, 85, 8});
                d.bunting = {5, 25, 65, 15};
                Doubles(d, {35, 55, 75, 7});
                Triples(d, {5, 25, 55, 7});
                HomeRuns(d, {25, 55, 85, 7});
                d.catching = {50, 75, 100, 10};
                d.eye = {35, 55, 100, 8};
                // The highest contact mean of the table, and with a deviation of 5 one of the
                // narrowest spreads.
                d.contact = {25, 45, 100, 5};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 5, the usual first baseman with 61 in 100.
                d.weight = {170, 190, 220, 15};
                d.iThrowsLeft = 33;
                d.accuracy = {40, 70, 100, 5};
                d.armStrength = {40, 65, 90, 10};
                d.jumpDive = {25, 50, 85, 15};
                d.range = {20, 60, 100, 10};
                d.speed = {5, 40, 100, 10};
                d.outByKO = {20, 35, 55, 10};
                Hitting(d, {45, 63, 85, 5});
                d.bunting = {5, 15, 75, 5};
                d.buntForHit = {1, 2, 50, 1};
                Doubles(d, {35, 55, 75, 7});
                Triples(d, {5, 25, 55, 7});
                HomeRuns(d, {40, 60, 80, 7});
                d.catching = {50, 70, 100, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 6, 39 in 100 second basemen. The 170..190 bounds lie close to the mean
                // of 180, under two deviations either way.
                d.weight = {170, 180, 190, 7};
                d.height = {68, 70, 74, 2};
                d.accuracy = {60, 80, 95, 5};
                d.armStrength = {45, 70, 100, 7};
                d.jumpDive = {50, 80, 95, 10};
                d.range = {50, 75, 100, 7};
                d.speed = {35, 65, 100, 10};
                d.outByKO = {15, 30, 45, 7};
                Hitting(d, {35, 55, 85, 7});
                // The highest bunting mean of the position players. The same row has their lowest
                // hitting and home run means, 55 and 35.
                d.bunting = {5, 45, 90, 15};
                d.buntForHit = {1, 9, 90, 7};
                Doubles(d, {25, 40, 70, 10});
                // Separate lines again for the unequal deviations, 10 and 7.
                d.triplesL = {15, 35, 80, 10};
                d.triplesR = {15, 35, 80, 7};
                HomeRuns(d, {15, 35, 90, 7});
                d.catching = {50, 75, 100, 10};
                d.eye = {10, 40, 90, 15};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 7, the rarest of all positions: only r = 40..44 draws it, 5 in 100
                // second basemen.
                d.weight = {170, 190, 212, 10};
                d.accuracy = {40, 60, 85, 5};
                d.armStrength = {35, 60, 85, 10};
                d.jumpDive = {55, 70, 85, 10};
                d.range = {60, 80, 100, 10};
                d.speed = {5, 50, 100, 15};
                d.outByKO = {20, 35, 55, 10};
                Hitting(d, {50, 65, 85, 7});
                d.bunting = {10, 25, 65, 5};
                d.buntForHit = {1, 10, 80, 10};
                Doubles(d, {30, 60, 80, 7});
                Triples(d, {10, 25, 70, 7});
                HomeRuns(d, {45, 65, 80, 7});
                d.catching = {30, 55, 100, 15};
                d.eye = {10, 50, 100, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 8, 30 in 100 second basemen.
                d.weight = {170, 185, 205, 10};
                d.height = {68, 71, 74, 2};
                d.accuracy = {45, 65, 90, 5};
                d.armStrength = {40, 65, 90, 10};
                d.range = {40, 70, 100, 10};
                d.speed = {30, 55, 100, 10};
                d.outByKO = {20, 35, 55, 10};
                // The highest hitting mean of the table. A right-handed batter is drawn around 80
                // against left-handers and 72 against right-handers, still within 60..90.
                Hitting(d, {60, 75, 90, 7});
                d.bunting = {10, 25, 65, 5};
                d.buntForHit = {1, 10, 90, 10};
                Doubles(d, {30, 50, 100, 10});
                Triples(d, {5, 30, 90, 7});
                HomeRuns(d, {15, 44, 70, 9});
                d.catching = {30, 60, 100, 10};
                d.eye = {10, 50, 90, 10};
                d.contact = {10, 40, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 9, 26 in 100 second basemen. Triples aren't set, so they keep the base
                // mean of 30.
                d.weight = {170, 190, 210, 10};
                d.height = {68, 71, 74, 2};
                d.accuracy = {45, 75, 95, 10};
                d.armStrength = {40, 65, 90, 10};
                d.jumpDive = {40, 70, 100, 12};
                d.range = {40, 65, 90, 10};
                d.speed = {30, 60, 100, 15};
                d.outByKO = {15, 30, 45, 7};
                Hitting(d, {55, 70, 85, 7});
                d.bunting = {10, 25, 65, 5};
                d.buntForHit = {1, 10, 80, 10};
                Doubles(d, {30, 50, 80, 9});
                HomeRuns(d, {20, 45, 75, 9});
                d.catching = {35, 60, 100, 10};
                d.eye = {15, 50, 100, 8};
                d.contact = {10, 35, 100, 13};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 10, 24 in 100 third basemen. Its accuracy mean of 45 is the lowest of
                // the position players.
                d.weight = {170, 190, 230, 15};
                d.accuracy = {25, 45, 100, 10};
                d.armStrength = {45, 70, 100, 7};
                d.jumpDive = {20, 55, 100, 11};
                d.range = {15, 50, 90, 10};
                d.speed = {10, 50, 100, 12};
                d.outByKO = {20, 35, 50, 10};
                Hitting(d, {40, 60, 95, 8});
                Doubles(d, {30, 50, 100, 7});
                Triples(d, {5, 25, 100, 7});
                HomeRuns(d, {50, 65, 100, 7});
                d.catching = {25, 60, 100, 15};
                d.eye = {25, 55, 100, 16};
                d.contact = {10, 29, 80, 8};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                // Archetype 11, 25 in 100 third basemen: the base player but for weight and
                // contact.
                d.weight = {170, 190, 220, 10};
                d.contact = {20, 40, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                // Archetype 12, 51 in 100 third basemen. It changes fielding and contact only, so
                // he runs and hits like the base player.
                d.accuracy = {50, 70, 90, 5};
                d.armStrength = {70, 80, 95, 5};
                d.jumpDive = {35, 60, 95, 12};
                d.range = {30, 55, 90, 7};
                d.contact = {15, 30, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                using namespace lifeline_detail;
                // Archetype 13, 39 in 100 shortstops, and the only position row whose weight goes
                // below 170.
                d.weight = {160, 175, 210, 9};
                d.height = {67, 70, 74, 2};
                d.accuracy = {70, 80, 100, 5};
                d.armStrength = {65, 85, 100, 5};
                d.jumpDive = {55, 80, 100, 15};
                d.range = {60, 75, 100, 7};
                d.speed = {35, 65, 100, 15};
                Hitting(d, {40, 60, 90, 7});
                Doubles(d, {25, 40, 70, 5});
                HomeRuns(d, {10, 45, 85, 9});
                d.eye = {30, 45, 100, 10};
                d.contact = {15, 35, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                // Archetype 14, 25 in 100 shortstops.
                d.weight = {170, 190, 210, 15};
                d.height = {67, 70, 74, 2};
                d.armStrength = {55, 75, 95, 6};
                d.jumpDive = {55, 75, 95, 6};
                d.contact = {20, 37, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d) {
                // Archetype 15, 10 in 100 shortstops. Contact is its one change, as it is for
                // archetype 16, which takes the other 26; the two differ by 3 in the mean.
                d.contact = {15, 25, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d) {
                d.contact = {15, 28, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                // Archetypes 17..20, the left fielders, share everything but the contact mean: 25,
                // 35, 36 and 30. They are drawn 34, 15, 15 and 36 times in 100.
                d.iThrowsLeft = 26;
                d.contact = {15, 25, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                d.iThrowsLeft = 26;
                d.contact = {15, 35, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                d.iThrowsLeft = 26;
                d.contact = {15, 36, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                d.iThrowsLeft = 26;
                // The mean equals the base set's, but the lower bound is 15 instead of 10 and the
                // deviation 10 instead of 11.
                d.contact = {15, 30, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                // Archetype 21, 34 in 100 centre fielders.
                d.iThrowsLeft = 22;
                // The highest speed mean of the table; it also raises stealing and aggressiveness,
                // which are derived from the speed.
                d.speed = {35, 70, 100, 15};
                d.contact = {20, 36, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                // Archetype 22, 20 in 100 centre fielders. Archetype 23, the other 46, differs
                // from it only in a contact mean higher by 2.
                d.iThrowsLeft = 22;
                d.speed = {35, 65, 100, 15};
                d.contact = {15, 25, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                d.iThrowsLeft = 22;
                d.speed = {35, 65, 100, 15};
                d.contact = {15, 27, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                // Archetype 24, 34 in 100 right fielders, and the only one of them to keep the
                // base speed mean of 55; the three after it use 65.
                d.iThrowsLeft = 23;
                d.contact = {15, 27, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                // Archetypes 25, 26 and 27 take 30, 10 and 26 in 100 right fielders and differ
                // only in the contact mean: 25, 30 and 32.
                d.iThrowsLeft = 23;
                d.speed = {35, 65, 100, 15};
                d.contact = {15, 25, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                d.iThrowsLeft = 23;
                d.speed = {35, 65, 100, 15};
                d.contact = {15, 30, 90, 10};
            }),
        lifeline_detail::Row(
            [](Lifeline_tGenDists& d)
            {
                d.iThrowsLeft = 23;
                d.speed = {35, 65, 100, 15};
                d.contact = {15, 32, 90, 10};
            }),
    }};

// Every pitcher's, whatever his archetype.
constexpr Lifeline_tGenDists Lifeline_kPitcherDists = {
    .weight = {160, 190, 235, 15},
    .height = {68, 72, 76, 2},
    .iThrowsLeft = 25,
    .accuracy = {10, 50, 90, 5},
    .armStrength = {45, 70, 100, 10},
    .jumpDive = {25, 55, 95, 15},
    .range = {20, 50, 100, 10},
    .speed = {5, 40, 80, 20},
    .outByKO = {20, 35, 55, 10},
    .outByFly = {25, 35, 45, 5},
    .hitLHP = {25, 35, 50, 5},
    .hitRHP = {25, 35, 50, 5},
    .bunting = {10, 50, 95, 20},
    .buntForHit = {1, 2, 3, 1},
    .doublesL = {10, 35, 60, 7},
    .doublesR = {10, 35, 60, 7},
    .triplesL = {1, 15, 50, 7},
    .triplesR = {1, 15, 50, 7},
    .homeRunsL = {1, 25, 50, 7},
    .homeRunsR = {1, 25, 50, 7},
    .catching = {25, 50, 100, 15},
    .eye = {0, 25, 60, 8},
    .contact = {0, 25, 60, 8},
};

// One raw likelihood draw: base + r % range.
struct Lifeline_tLhoodDraw
{
    // {50, 51} gives 50..100 and {1, 20} gives 1..20. The range is a divisor, so it can't be 0,
    // and base + range - 1 has to fit a signed byte. The draws needn't add up to 100, as they are
    // turned into shares: 60, 30 and 30 become 50, 25 and 25.
    int8_t base;
    int8_t range;
};

// A pitcher archetype (28..30): the stuff of his pitches and his walk and strike-out ratings.
struct Lifeline_tPitcherArchetype
{
    // Inclusive, unlike the exclusive limits of the position archetypes. The rows must ascend and
    // the last must be 100, so that every v finds one.
    int8_t iLastV;  // chosen while the archetype draw v (1..100) is at most this
    Lifeline_tDist speed, movement, control;
    float fBonus;  // the best pitch's largest gain, the worst's largest loss
    std::array<Lifeline_tLhoodDraw, 5> aLhood;
    Lifeline_tDist pitchingSO, pitchingBB;
};

// The limits 25, 40 and 100 make the three archetypes 25, 15 and 60 in 100 pitchers. The first has
// the fastest pitches, with a speed mean of 70, and the second the best movement and control, both
// with a mean of 65.
constexpr std::array<Lifeline_tPitcherArchetype, LIFELINE_PITCHER_ARCHETYPE_CNT>
    Lifeline_kPitcherArchetypes = {{
        {25,
         {30, 70, 100, 10},
         {0, 50, 100, 15},
         {0, 45, 100, 15},
         0.15f,
         {{{50, 51}, {30, 61}, {20, 41}, {20, 21}, {1, 20}}},
         {40, 60, 90, 5},
         {10, 40, 65, 5}},
        {40,
         {0, 35, 60, 12},
         {10, 65, 100, 12},
         {10, 65, 100, 10},
         0.07f,
         {{{30, 51}, {30, 51}, {30, 41}, {20, 41}, {5, 21}}},
         {15, 50, 70, 5},
         {20, 56, 80, 5}},
        {100,
         {20, 55, 70, 15},
         {10, 55, 90, 20},
         {10, 55, 95, 20},
         0.1f,
         {{{40, 51}, {30, 51}, {20, 51}, {10, 51}, {1, 30}}},
         {10, 65, 75, 8},
         {0, 44, 80, 8}},
    }};

namespace lifeline_detail
{
constexpr bool DistOk(const Lifeline_tDist& d)
{
    // A mean on a bound passes. With a mean inside the bounds even a deviation of 0 ends at once,
    // while a mean outside them with that deviation would keep _BoundedGaussian looping for ever.
    return d.lbound <= d.avg && d.avg <= d.ubound && d.stddev >= 0;
}
constexpr bool DistsOk(const Lifeline_tGenDists& d)
{
    // The fields are listed by hand, so a distribution added to Lifeline_tGenDists has to be added
    // here to be checked. The batting side shift comes after this check; each split mean is at
    // least 10 from its bounds, more than the largest shift of 5.
    for (const Lifeline_tDist* p :
         {&d.weight,     &d.height,   &d.accuracy, &d.armStrength, &d.jumpDive, &d.range,
          &d.speed,      &d.outByKO,  &d.outByFly, &d.hitLHP,      &d.hitRHP,   &d.bunting,
          &d.buntForHit, &d.doublesL, &d.doublesR, &d.triplesL,    &d.triplesR, &d.homeRunsL,
          &d.homeRunsR,  &d.catching, &d.eye,      &d.contact})
        if (!DistOk(*p))
            return false;
    return d.iThrowsLeft >= 0 && d.iThrowsLeft <= 100;
}
constexpr bool AllDistsOk()
{
    // Checks the finished rows, so a bad value is caught whether it came from the base set or from
    // a change.
    for (const Lifeline_tGenDists& d : Lifeline_kArchetypeDists)
        if (!DistsOk(d))
            return false;
    for (const Lifeline_tPitcherArchetype& a : Lifeline_kPitcherArchetypes)
        if (!DistOk(a.speed) || !DistOk(a.movement) || !DistOk(a.control) ||
            !DistOk(a.pitchingSO) || !DistOk(a.pitchingBB))
            return false;
    // The base set is tested by itself too, since a row may overwrite a field and so hide a bad
    // base value.
    return DistsOk(Lifeline_kBaseDists) && DistsOk(Lifeline_kPitcherDists);
}
}  // namespace lifeline_detail
// Evaluated by the compiler wherever the header is included, so a bad table edit fails the build
// and costs nothing at run time.
static_assert(lifeline_detail::AllDistsOk(), "a mean outside its bounds would never be drawn");
