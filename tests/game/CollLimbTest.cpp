// Body shapes: the ball's last stretch of flight against a body placed on registration points,
// and the distance from a point to the body.
#include <gtest/gtest.h>

#include "src/anim/Char.h"
#include "src/game/Ball.h"
#include "src/game/CollLimb.h"

namespace
{

// A body whose registration points are all far above him, except those a test places.
class CollLimbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_character = Char_tCharacter{};
        for (Vector3_tVector& at : m_character.avectorRegistration)
        {
            at = {0.0f, 0.0f, 100.0f};
        }
        m_ball = Ball_tBall{};
    }
    void Place(Char_eRegistration e, Vector3_tVector at)
    {
        m_character.avectorRegistration[e] = at;
    }
    // The ball now at the point, having flown at the velocity (its path: two frames back).
    int Fly(Vector3_tVector at, Vector3_tVector velocity)
    {
        m_ball.vectorPosition = at;
        m_ball.vectorVelocity = velocity;
        return CollLimb_CheckBallVsCharacter(&m_ball, &m_character, &m_point, &m_normal);
    }

    Char_tCharacter m_character{};
    Ball_tBall m_ball{};
    Vector3_tVector m_point{}, m_normal{};
};

TEST_F(CollLimbTest, ABallAlongALimbMissesItsSideButNotItsEnds)
{
    // The left shin from the ankle up to the knee, a ball falling along its axis.
    Place(CHAR_REGISTRATION_LEFTANKLE, {0.0f, 0.0f, 0.5f});
    Place(CHAR_REGISTRATION_LEFTKNEE, {0.0f, 0.0f, 1.5f});
    Place(CHAR_REGISTRATION_LEFTFOOT, {0.0f, 0.0f, 0.5f});
    EXPECT_EQ(Fly({0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -60.0f}), 1);
    // It meets the knee end first: the thigh capsule's sphere there (radius 0.4 + the ball's).
    EXPECT_NEAR(m_point.fZ, 1.5f + 0.4f + BALL_RADIUS, 1e-4f);
    EXPECT_NEAR(m_normal.fZ, 1.0f, 1e-5f);
    // Across the shin it strikes the side at the shin's radius.
    EXPECT_EQ(Fly({1.0f, 0.0f, 1.0f}, {60.0f, 0.0f, 0.0f}), 1);
    EXPECT_NEAR(m_point.fX, -(0.3f + BALL_RADIUS), 1e-4f);
    EXPECT_NEAR(m_normal.fX, -1.0f, 1e-5f);
}

TEST_F(CollLimbTest, TheNearestHitWinsAndATieGoesToTheEarlierShape)
{
    // Two ankles side by side: the same travel; the left ankle comes first in the list.
    Place(CHAR_REGISTRATION_LEFTANKLE, {0.0f, 0.2f, 0.3f});
    Place(CHAR_REGISTRATION_RIGHTANKLE, {0.0f, -0.2f, 0.3f});
    Place(CHAR_REGISTRATION_LEFTFOOT, {0.0f, 0.2f, 0.3f});
    Place(CHAR_REGISTRATION_RIGHTFOOT, {0.0f, -0.2f, 0.3f});
    ASSERT_EQ(Fly({1.0f, 0.0f, 0.3f}, {90.0f, 0.0f, 0.0f}), 1);
    EXPECT_LT(m_normal.fY, 0.0f);  // pointing away from the left ankle's centre
    // A head nearer the start wins over the ankles.
    Place(CHAR_REGISTRATION_HEAD, {-1.0f, 0.0f, 0.3f});
    ASSERT_EQ(Fly({1.0f, 0.0f, 0.3f}, {90.0f, 0.0f, 0.0f}), 1);
    EXPECT_LT(m_point.fX, -1.0f);
}

TEST_F(CollLimbTest, StartsInsideLimitsOfRangeAndDegeneratePaths)
{
    Place(CHAR_REGISTRATION_HEAD, {11.5f, 0.0f, 0.0f});
    // A path that starts inside the head does not hit it.
    EXPECT_EQ(Fly({11.6f, 0.0f, 0.0f}, {-3.0f, 0.0f, 0.0f}), 0);
    // Exactly 12 ft from him the ball is still tested; beyond, not.
    EXPECT_EQ(Fly({12.0f, 0.0f, 0.0f}, {-30.0f, 0.0f, 0.0f}), 1);
    Place(CHAR_REGISTRATION_HEAD, {11.6f, 0.0f, 0.0f});
    EXPECT_EQ(Fly({12.01f, 0.0f, 0.0f}, {-30.0f, 0.0f, 0.0f}), 0);
    // A ball at rest has no path; coincident joints have no side.
    Place(CHAR_REGISTRATION_HEAD, {11.0f, 0.0f, 0.0f});
    EXPECT_EQ(Fly({11.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}), 0);
    Place(CHAR_REGISTRATION_HEAD, {0.0f, 0.0f, 100.0f});
    Place(CHAR_REGISTRATION_LEFTWRIST, {0.0f, 0.0f, 3.0f});
    Place(CHAR_REGISTRATION_LEFTELBOW, {0.0f, 0.0f, 3.0f});
    // The wrist-elbow capsule has no side; the forearm shapes reaching up from there still do.
    EXPECT_EQ(Fly({-1.0f, 0.0f, 3.0f}, {-60.0f, 0.0f, 0.0f}), 1);
    EXPECT_NEAR(m_point.fX, 0.25f + BALL_RADIUS, 1e-4f);
}

TEST_F(CollLimbTest, DistanceToTheBodyIsNegativeInside)
{
    Place(CHAR_REGISTRATION_ROOT, {0.0f, 0.0f, 3.0f});
    const Vector3_tVector inside = {0.0f, 0.0f, 3.0f};
    EXPECT_FLOAT_EQ(CollLimb_GetDistanceToCharacter(&inside, &m_character), -0.6f);
    // Beside the trunk (root to the shoulder blades far above): 2 ft from its axis.
    const Vector3_tVector beside = {2.0f, 0.0f, 10.0f};
    EXPECT_NEAR(CollLimb_GetDistanceToCharacter(&beside, &m_character), 2.0f - 0.55f, 1e-4f);
}

}  // namespace
