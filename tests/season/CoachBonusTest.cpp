// Coach bonuses: area targets from time shares and ratings, composites, staff types, and the
// drift of the user's club's bonuses toward their targets.

#include "tests/season/CoachFixture.h"

namespace
{
// Checks how a coach's time shares and ratings become area targets, how stored area bonuses
// combine into composites, and how stored bonuses move toward their targets. The first two tests
// hand local records straight to the functions, so they load no coach file. The drift test loads
// three records first, because Coach_AdjustBonuses takes no coach and works on the loaded ones.
// The helper here builds a free coach with a single share set, so a row of the target table
// depends on one share and the ratings.
Coach_tDBForm _Coach(char cType, int iPitch, int iHit, size_t nShare, int iShare)
{
    Coach_tDBForm c = CoachTest::MakeCoach("T", cType, -1, iPitch, iHit);
    // The offset comes from offsetof and counts bytes, so the share has to be a one-byte field.
    // MakeCoach zeroed the other shares, which is why the strikeout row counts -5 for an area
    // without time.
    reinterpret_cast<int8_t*>(&c)[nShare] = static_cast<int8_t>(iShare);
    return c;
}
}  // namespace

// A target is (int)(share / 5 - 5), with 6.667 in place of 5 for batting contact. A positive
// result is multiplied by a square root and truncated again: 'H' takes both ratings over 100, 'P'
// the pitching rating over 50, 'B' the hitting rating over 50, and 'S' no rating.
TEST_F(CoachTest, AreaTargetsFromSharesAndRatings)
{
    using F = int (*)(Coach_tDBForm*);
    struct
    {
        char cType;
        // Unequal ratings show which one counts: the 'P' row with 50, 90 and share 50 wants 5 x
        // sqrt(50 / 50) = 5, while the hitting rating would give 6.
        int iPitch, iHit;
        size_t nShare;
        int iShare;
        F pfnTarget;
        int iWant;
    } const aCases[] = {
        // (int)(8 - 5) = 3, x sqrt((60 + 40) / 100)
        {'H', 60, 40, offsetof(Coach_tDBForm, s8MANAGER_STEALING), 40,
         Coach_GetCoachStealingBonusTarget, 3},
        {'P', 50, 50, offsetof(Coach_tDBForm, s8PITCHING_STAMINA), 25,
         Coach_GetPitchingStaminaBonusTarget, 0},
        {'P', 50, 90, offsetof(Coach_tDBForm, s8PITCHING_STAMINA), 50,
         Coach_GetPitchingStaminaBonusTarget, 5},
        // 6.8 - 6.667 truncates to 0: the overall target is 0 / 2
        {'B', 50, 90, offsetof(Coach_tDBForm, s8BATTING_CONTACT), 34,
         Coach_GetHittingOverallBonusTarget, 0},
        {'S', 0, 0, offsetof(Coach_tDBForm, s8SCOUT_ROOKIES), 60, Coach_GetScoutRookiesBonusTarget,
         7},
        {'S', 95, 95, offsetof(Coach_tDBForm, s8SCOUT_ROOKIES), 60,
         Coach_GetScoutRookiesBonusTarget, 7},
        // Ratings below 0 count as 0 under the square root.
        {'H', -10, -20, offsetof(Coach_tDBForm, s8MANAGER_STEALING), 40,
         Coach_GetCoachStealingBonusTarget, 0},
        // (int)(20 - 5) = 15 x sqrt(1.8) = 20.1
        {'H', 90, 90, offsetof(Coach_tDBForm, s8MANAGER_DEFENSE), 100,
         Coach_GetCoachDefenseBonusTarget, 20},
        // Little time gives a negative target, not multiplied.
        {'H', 90, 90, offsetof(Coach_tDBForm, s8MANAGER_TIME_OFF), 10,
         Coach_GetCoachTimeOffBonusTarget, -3},
        // contact (int)(16 - 6.667) = 9 x sqrt(72 / 50) = 10.8 -> 10; overall 10 / 2
        {'B', 0, 72, offsetof(Coach_tDBForm, s8BATTING_CONTACT), 80,
         Coach_GetHittingOverallBonusTarget, 5},
        // velocity (int)(14 - 5) = 9 x sqrt(32 / 50) = 7.2 -> 7; control and selection get no
        // time, -5 each: strikeout (7 x 7 + 2 x -5 - 5) / 10
        {'P', 32, 0, offsetof(Coach_tDBForm, s8PITCHING_VELOCITY), 70,
         Coach_GetPitchingStrikeoutBonusTarget, 3},
        // Another staff type has target 0.
        {'B', 90, 90, offsetof(Coach_tDBForm, s8MANAGER_STEALING), 100,
         Coach_GetCoachStealingBonusTarget, 0},
        {'M', 90, 90, offsetof(Coach_tDBForm, s8SCOUT_ROOKIES), 100,
         Coach_GetScoutRookiesBonusTarget, 0},
    };
    for (const auto& c : aCases)
    {
        Coach_tDBForm k = _Coach(c.cType, c.iPitch, c.iHit, c.nShare, c.iShare);
        EXPECT_EQ(c.pfnTarget(&k), c.iWant)
            << c.cType << " share " << c.iShare << " at " << c.nShare;
    }
    EXPECT_EQ(Coach_GetCoachStealingBonusTarget(nullptr), 0);
    EXPECT_EQ(_GetAreaBonusTarget(nullptr, 0), 0);
    // His stealing target is 3, so the zeros below come from the area number being out of range,
    // not from an empty record.
    Coach_tDBForm k = _Coach('H', 60, 40, offsetof(Coach_tDBForm, s8MANAGER_STEALING), 40);
    EXPECT_EQ(_GetAreaBonusTarget(&k, -1), 0);
    EXPECT_EQ(_GetAreaBonusTarget(&k, COACH_BONUS_CNT), 0);
}

// Composites read the stored bonuses, not the shares, so these coaches get no time at all. They
// are whole-number divisions of weighted bonuses: velocity 3 gives 7 x 3 = 21, and 21 / 10 is 2.
TEST_F(CoachTest, CompositesTruncateAndBelongToTheirStaffType)
{
    Coach_tDBForm p = MakeCoach("P", 'P', -1);
    p.s8PITCHING_VELOCITY_BONUS = 3;
    Coach_tDBForm b = MakeCoach("B", 'B', -1);
    b.s8BATTING_POWER_BONUS = 5;
    b.s8BATTING_DISCIPLINE_BONUS = 3;
    b.s8PITCHING_VELOCITY_BONUS = 9;  // not his area
    using F = int (*)(Coach_tDBForm*);
    struct
    {
        Coach_tDBForm* pCoach;
        F pfn;
        int iWant;
    } const aCases[] = {
        {&p, Coach_GetPitchingStrikeoutBonus, 2},  // 21 / 10
        {&p, Coach_GetPitchingHomeRunBonus, 0},    // 9 / 10
        {&p, Coach_GetPitchingAverageBonus, 0},   {&p, Coach_GetPitchingWalkBonus, 0},
        {&p, Coach_GetPitchingVelocityBonus, 3},  {&p, Coach_GetHittingOverallBonus, 0},
        {&b, Coach_GetHittingStrikeoutBonus, 0},  // (0 + 3 - 5) / 4 toward zero
        {&b, Coach_GetHittingHomeRunBonus, 2},    {&b, Coach_GetHittingDoublesBonus, 1},
        {&b, Coach_GetHittingWalkBonus, 2},       {&b, Coach_GetPowerHittingBonus, 5},
        {&b, Coach_GetPitchingVelocityBonus, 0},  // a batting coach's pitching bonus
        {&b, Coach_GetPitchingStrikeoutBonus, 0}, {&b, Coach_GetCoachStealingBonus, 0},
        {nullptr, Coach_GetHittingWalkBonus, 0},
    };
    // The loop variable must stay a reference, since the message takes the case number from its
    // address within aCases. The last row has no coach, so the message tests the pointer before
    // reading the type.
    for (const auto& c : aCases)
        EXPECT_EQ(c.pfn(c.pCoach), c.iWant)
            << (c.pCoach ? char(c.pCoach->cGEN_IS_A_SCOUT) : '-') << " case " << (&c - aCases);
    // Discipline 3 less power 9 is -6. Cut toward zero the quarter is -1; rounding down would give
    // -2.
    b.s8BATTING_POWER_BONUS = 9;
    EXPECT_EQ(Coach_GetHittingStrikeoutBonus(&b), -1);  // -6 / 4

    const std::pair<int, float> aTimes[] = {{0, 0.95f}, {100, 1.15f}, {50, 1.05f}};
    for (auto [iTime, fWant] : aTimes)
    {
        Coach_tDBForm h = MakeCoach("H", 'H', -1);
        h.s8MANAGER_COACH_TIME = int8_t(iTime);
        EXPECT_FLOAT_EQ(Coach_GetManagerCoachTimeModifier(&h), fWant) << iTime;
        // Only the type changes and the share stays, so the exact 1.0 shows that the time of
        // another staff type has no effect.
        h.cGEN_IS_A_SCOUT = 'B';
        EXPECT_EQ(Coach_GetManagerCoachTimeModifier(&h), 1.0f);
    }
    EXPECT_EQ(Coach_GetManagerCoachTimeModifier(nullptr), 1.0f);
}

// A call moves a stored bonus one point up or down and leaves it alone once it equals the target.
// After four calls the near targets are reached and held, while the scout's distant ones are still
// on their way.
TEST_F(CoachTest, BonusesDriftOnePointAStepForTheUsersClubOnly)
{
    UseFranchise(SEASON_FIRST_YEAR, 5);
    Coach_tDBForm h = MakeCoach("Mine", 'H', 5, 60, 40);
    h.s8MANAGER_COACH_TIME = 25;
    h.s8MANAGER_STEALING = 40;      // target 3
    h.s8MANAGER_DEFENSE = 20;       // (int)(4 - 5) = -1
    h.s8MANAGER_TIME_OFF = 15;      // (int)(3 - 5) = -2
    h.s8BATTING_CONTACT_BONUS = 2;  // outside his type: back to 0
    // Copied after the shares and the stray contact bonus are set, so the two records differ only
    // in name and club.
    Coach_tDBForm other = h;
    std::strcpy(other.aGEN_NAME, "Theirs");
    other.s8GEN_TEAMINX = 6;
    Coach_tDBForm s = MakeCoach("Scout", 'S', 5);
    s.s8SCOUT_ROOKIES = 60;       // target 7
    s.s8SCOUT_FOREIGN_BONUS = 9;  // target (int)(0 - 5) = -5
    // The calls change the loaded records, not h, other and s, so results are read back by index,
    // which follows the order given here.
    ASSERT_TRUE(LoadCoaches({h, other, s}));
    Coach_tDBForm* pMine = Coach_GetCoachByInx(0);
    Coach_tDBForm* pScout = Coach_GetCoachByInx(2);
    // The fourth value repeats 3: a bonus at its target must not overshoot.
    const int aWantStealing[] = {1, 2, 3, 3};
    for (int iStep = 0; iStep < 4; ++iStep)
    {
        Coach_AdjustBonuses();
        EXPECT_EQ(Coach_GetCoachStealingBonus(pMine), aWantStealing[iStep]) << iStep;
    }
    // Both start at 0 and reach their targets at the first and second call; the later calls must
    // not carry them further down.
    EXPECT_EQ(Coach_GetCoachDefenseBonus(pMine), -1);
    EXPECT_EQ(Coach_GetCoachTimeOffBonus(pMine), -2);
    EXPECT_EQ(pMine->s8BATTING_CONTACT_BONUS, 0);
    // Four calls fall short here: 0 + 4 is below 7, and 9 - 4 = 5 is still above -5.
    EXPECT_EQ(Coach_GetScoutRookiesBonus(pScout), 4);
    EXPECT_EQ(Coach_GetScoutForeignBonus(pScout), 5);
    const Coach_tDBForm* pOther = Coach_GetCoachByInx(1);
    EXPECT_EQ(pOther->s8MANAGER_STEALING_BONUS, 0);
    EXPECT_EQ(pOther->s8BATTING_CONTACT_BONUS, 2);
}
