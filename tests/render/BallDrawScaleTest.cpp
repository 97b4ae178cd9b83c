// The ball's enlargement with distance and field of view.

#include <gtest/gtest.h>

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

}  // namespace
