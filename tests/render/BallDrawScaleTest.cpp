// The ball's enlargement with distance and field of view.

#include <gtest/gtest.h>

#include "src/core/math/Vector.h"
#include "src/render/Cursors.h"

namespace
{

constexpr float kDeg = 3.14159265f / 180.0f;

TEST(BallDrawScaleTest, GrowsWithDistanceAndShrinksWithTheView)
{
    const struct
    {
        float fDistance;
        int bEnlarge;
        int bHeld;
        float fFovDeg;
        float fScale;
    } cases[] = {
        {300.0f, 1, 0, 25.0f, 3.0f},  // 0.01 a foot past 100 ft, capped at 3
        {500.0f, 1, 0, 25.0f, 3.0f},  // the cap
        {200.0f, 1, 0, 25.0f, 2.0f},  //
        {90.0f, 1, 0, 25.0f, 1.0f},   // near: true size
        {300.0f, 1, 0, 5.0f, 1.0f},   // zoomed in to 5 degrees: true size
        {300.0f, 1, 0, 12.5f, 2.0f},  // half the enlargement at half the view
        {300.0f, 1, 1, 25.0f, 2.0f},  // a held ball grows half as much
        {300.0f, 0, 0, 25.0f, 1.0f},  // replays and cut-scenes show the true size
        {300.0f, 1, 0, 50.0f, 5.0f},  // a wide view enlarges past 3
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(_BallDrawScale(c.fDistance, c.bEnlarge, c.bHeld, c.fFovDeg * kDeg), c.fScale,
                    1e-4f)
            << c.fDistance << " ft, " << c.fFovDeg << " degrees";
    }
}

TEST(MarkerPlacementTest, CatchCircleStaysThreeFeetInsideTheWall)
{
    const struct
    {
        Vector3_tVector p;
        float fWall;
        Vector3_tVector expected;
    } cases[] = {
        {{0.0f, 400.0f, 0.0f}, 380.0f, {0.0f, 377.0f, 0.0f}},      // beyond the wall
        {{300.0f, 400.0f, 0.0f}, 400.0f, {238.2f, 317.6f, 0.0f}},  // along its heading
        {{0.0f, 378.0f, 0.0f}, 380.0f, {0.0f, 377.0f, 0.0f}},      // inside the 3 ft
        {{0.0f, 300.0f, 0.0f}, 380.0f, {0.0f, 300.0f, 0.0f}},      // in the park: untouched
        {{0.0f, 0.0f, 0.0f}, 2.0f, {0.0f, 0.0f, 0.0f}},            // at the plate: no NaN
    };
    for (const auto& c : cases)
    {
        Vector3_tVector p = c.p;
        _ClampCatchPointInsidePark(&p, c.fWall);
        EXPECT_NEAR(p.fX, c.expected.fX, 1e-3f);
        EXPECT_NEAR(p.fY, c.expected.fY, 1e-3f);
        EXPECT_NEAR(p.fZ, c.expected.fZ, 1e-3f);
    }
}

TEST(MarkerPlacementTest, FielderCircleScaleFromSixToEighteen)
{
    const struct
    {
        float fDistance;
        float fScale;
    } cases[] = {{0.0f, 6.0f},    {64.0f, 6.0f},   {96.0f, 8.0f},
                 {160.0f, 12.0f}, {256.0f, 18.0f}, {1000.0f, 18.0f}};
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(_FielderCircleScale(c.fDistance), c.fScale) << c.fDistance << " ft";
    }
}

}  // namespace
