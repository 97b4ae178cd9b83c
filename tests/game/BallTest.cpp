// Ball flight, aiming, the strike zone, misplays and the predicted path's queries.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "tests/game/BallTestKit.h"

namespace
{

constexpr float kDt = 1.0f / 60.0f;

// A free ball at the point with the velocity, as the flight step expects it.
Ball_tBall Free(Vector3_tVector p, Vector3_tVector v)
{
    Ball_tBall ball;
    Ball_Init(&ball);
    ball.eState = BALL_STATE_INAIR;
    ball.vectorPosition = p;
    Ball_SetVelocity(&ball, &v, 0);
    return ball;
}

float PlaneDistance(const Vector3_tVector& p, const Vector3_tVector& origin,
                    const Vector3_tVector& n)
{
    return (p.fX - origin.fX) * n.fX + (p.fY - origin.fY) * n.fY + (p.fZ - origin.fZ) * n.fZ;
}

// Flies a copy of the ball until it crosses the plane; answers the crossing point.
Vector3_tVector Crossing(Ball_tBall ball, const Vector3_tVector& origin, const Vector3_tVector& n)
{
    float prev = PlaneDistance(ball.vectorPosition, origin, n);
    for (int i = 0; i < BALL_PATH_FRAMES; ++i)
    {
        Ball_UpdateMotion(&ball, 0, 0, 0, 1, 0);
        const float now = PlaneDistance(ball.vectorPosition, origin, n);
        if (now <= 0.0f)
        {
            const float t = prev / (prev - now);
            const Vector3_tVector& a = ball.vectorLastPosition;
            const Vector3_tVector& b = ball.vectorPosition;
            return {a.fX + (b.fX - a.fX) * t, a.fY + (b.fY - a.fY) * t, a.fZ + (b.fZ - a.fZ) * t};
        }
        prev = now;
    }
    return {1e9f, 1e9f, 1e9f};
}

float Distance(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return std::sqrt((a.fX - b.fX) * (a.fX - b.fX) + (a.fY - b.fY) * (a.fY - b.fY) +
                     (a.fZ - b.fZ) * (a.fZ - b.fZ));
}

class BallTest : public BallWorldTest
{
};

TEST_F(BallTest, MagnusFactorInterpolatesAndExtrapolatesAbove230)
{
    // Spin 60 rad/s at multiplier 1 makes the effect of one step equal to the factor itself.
    const struct
    {
        float fSpeed, fFactor;
    } cases[] = {{0.0f, 0.0f},     {5.0f, 0.03f},   {95.0f, 0.335f},
                 {225.0f, 0.485f}, {230.0f, 0.50f}, {250.0f, 0.56f}};
    for (const auto& c : cases)
    {
        Ball_tBall ball = Free({10, 10, 10}, {c.fSpeed, 0, 0});
        ball.fSpin = 60.0f;
        ball.fMagnusMultiplier = 1.0f;
        ball.vectorMagnusNormal = {0, 0, 1};
        Ball_UpdateMotion(&ball, 0, 0, 0, 1, 0);
        EXPECT_NEAR(ball.fMagnusEffect, c.fFactor, 1e-5f) << c.fSpeed;
        // Normal up across a ball flying along x pushes it toward +y.
        if (c.fSpeed > 0.0f)
        {
            EXPECT_NEAR(ball.vectorVelocity.fY, c.fFactor * (1.0f - 0.06f * kDt), 1e-5f);
        }
    }
}

TEST_F(BallTest, RestingBallFeelsGravityOnly)
{
    // On the ground: gravity only, no Magnus, knuckle force or drag.
    Ball_tBall ball = Free({30, 30, 0.1f}, {10, 0, 0});
    ball.fSpin = 200.0f;
    ball.fMagnusMultiplier = 1.0f;
    ball.vectorMagnusNormal = {0, 0, 1};
    ball.vectorKnuckleballForce1 = {5, 5, 5};
    Ball_UpdateMotion(&ball, 0, 0, 0, 1, 0);
    EXPECT_FLOAT_EQ(ball.vectorVelocity.fX, 10.0f);
    EXPECT_FLOAT_EQ(ball.vectorVelocity.fY, 0.0f);
    EXPECT_FLOAT_EQ(ball.vectorVelocity.fZ, -BALL_GRAVITY * kDt);
    // Semi-implicit: the new velocity moves the ball.
    EXPECT_FLOAT_EQ(ball.vectorPosition.fX, 30.0f + 10.0f * kDt);
    EXPECT_FLOAT_EQ(ball.vectorLastPosition.fX, 30.0f);
}

TEST_F(BallTest, KnuckleballForcesByDistanceFromThePlate)
{
    const Vector3_tVector f1 = {0, 6, 0}, f2 = {0, 0, 6};
    const struct
    {
        float fDistance;
        float fVy, fVz;  // added by the knuckle forces in one step
    } cases[] = {
        {50, -0.45f * 6 * kDt, 0}, {40, 0, 6 * kDt}, {20, 0, -0.75f * 6 * kDt}, {10, 6 * kDt, 0}};
    for (const auto& c : cases)
    {
        const float a = c.fDistance / std::sqrt(2.0f);
        Ball_tBall ball = Free({a, a, 3}, {0, 0, 0});
        ball.vectorKnuckleballForce1 = f1;
        ball.vectorKnuckleballForce2 = f2;
        Ball_UpdateMotion(&ball, 0, 0, 0, 1, 0);
        const float drag = 1.0f - 0.06f * kDt;
        EXPECT_NEAR(ball.vectorVelocity.fY, c.fVy * drag, 1e-6f) << c.fDistance;
        EXPECT_NEAR(ball.vectorVelocity.fZ, (c.fVz - BALL_GRAVITY * kDt) * drag, 1e-6f)
            << c.fDistance;
    }
}

TEST_F(BallTest, WindMovesThePositionOnly)
{
    Game_game.iState = GAME_STATE_HITINAIR;
    Game_game.vectorWindVelocity = {6, 0};
    Ball_ballGame = Free({100, 100, 30}, {0, 0, 0});
    Ball_UpdateMotion(&Ball_ballGame, 0, 1, 0, 0, 1);
    EXPECT_FLOAT_EQ(Ball_ballGame.vectorPosition.fX, 100.0f + 6.0f * kDt);
    EXPECT_FLOAT_EQ(Ball_ballGame.vectorVelocity.fX, 0.0f);
}

// A ball hit in a wind: the path predicted at the hit, while the game is still in the pitch,
// is the path the ball flies once the game has turned to the batted-ball state.
TEST_F(BallTest, AHitsPredictedPathCarriesTheWindItWillMeet)
{
    Use(Floor(COLL_SURFACETYPE_GRASS));
    Game_game.iState = GAME_STATE_PITCH;
    Game_game.iStateFrame = 20;
    Game_game.vectorWindVelocity = {4, 4};
    const Vector3_tVector contact = {1, 1, 3}, direction = {0.0436f, 0.0116f, 0.999f},
                          axis = {0, 0, 1};
    Ball_Hit(&Ball_ballGame, &contact, 83.0f, 0.26f, 1.527f, &direction, 0.0f, &axis);
    const int iBelow6 = Ball_PathData.tEvents[BALL_PATHEVENT_BELOW6].iFrame;
    const Vector3_tVector predicted =
        Ball_PathData.tEvents[BALL_PATHEVENT_BELOW6].vectorBallPosition;
    ASSERT_GT(iBelow6, 200);
    Game_game.iState = GAME_STATE_HITINAIR;
    for (int f = 0; f < iBelow6; ++f)
    {
        Ball_UpdateMotion(&Ball_ballGame, 0, 1, 0, 0, 1);
    }
    // The wind carried it about 20 ft; the prediction to within an inch.
    EXPECT_GT(Ball_ballGame.vectorPosition.fX - contact.fX, 20.0f);
    EXPECT_LT(Distance(Ball_ballGame.vectorPosition, predicted), 0.1f);
}

// A low liner hit in a wind lands, bounces and rolls: the path predicted (and carried on frame
// by frame) while the ball was in the air meets every bounce and the roll as the ball does, with
// the wind only where it is above the mound's height.
TEST_F(BallTest, AHitsPredictedRollMeetsTheGroundAsTheBallWill)
{
    Use(Floor(COLL_SURFACETYPE_GRASS));
    Game_game.vectorWindVelocity = {6, -6};
    HitBall(130.0f, 0.6f, 0.17f);
    int iLanded = 0;
    for (int f = 1; f <= 240; ++f)
    {
        Ball_UpdateMotion(&Ball_ballGame, 0, 1, 0, 0, 1);
        CollPlayfield_eSurfaceType eSurface = COLL_SURFACETYPE_NULL;
        if (Coll_BallCheck(&Ball_ballGame, &eSurface, 1) && iLanded == 0)
        {
            iLanded = f;
            Game_game.iState = GAME_STATE_HITONGROUND;
        }
        Ball_FillBallpath(nullptr, 0, 0, 0);
        ASSERT_LT(
            Distance(Ball_ballGame.vectorPosition, Ball_PathData.atFrameData[f].vectorPosition),
            0.1f)
            << "frame " << f << ", landed at " << iLanded;
    }
    EXPECT_GT(iLanded, 30);
    EXPECT_LT(Ball_ballGame.vectorPosition.fZ, 1.0f);  // rolling by the end
}

// A batted ball whose whole path is predicted within the contact frame (the game still in its
// pitch state) is announced once play reaches the hit, and only once: the commentary learns the
// ball's landing from that event.
TEST_F(BallTest, APathPredictedWithinTheContactFrameIsAnnouncedOnceAtTheHit)
{
    Use(Floor(COLL_SURFACETYPE_GRASS));
    static int s_nAnnounced;
    s_nAnnounced = 0;
    static const Event_enumType aeTypes[] = {EVENT_TYPE_hitBallPathCalculated, EVENT_TYPE_Null};
    Event_tSubscriberData subscriber{};
    Event_Subscribe(
        &subscriber, "path test",
        [](Event_structEvent*)
        {
            ++s_nAnnounced;
            return 0;
        },
        aeTypes);
    HitBall(4.0f, 0.7f, -1.2f);  // a dribbler; HitBall puts the game in its hit state
    const int iAnnouncedAtHit = s_nAnnounced;

    s_nAnnounced = 0;
    Game_game.iState = GAME_STATE_PITCH;  // the contact frame
    Game_game.iStateFrame = 1;
    const Vector3_tVector contact = {1.0f, 1.0f, 3.0f};
    const Vector3_tVector dir = {std::cos(-1.2f) * std::cos(0.7f), std::cos(-1.2f) * std::sin(0.7f),
                                 std::sin(-1.2f)};
    const Vector3_tVector axis = {0.0f, 0.0f, 1.0f};
    Ball_Hit(&Ball_ballGame, &contact, 4.0f, 0.7f, -1.2f, &dir, 0.0f, &axis);
    ASSERT_LT(Ball_PathData.iAccurateFrames, 50) << "the path is not complete within one pass";
    EXPECT_EQ(s_nAnnounced, 0);
    Game_game.iState = GAME_STATE_HITONGROUND;
    ContinuePath(5);
    EXPECT_EQ(s_nAnnounced, 1);
    EXPECT_EQ(iAnnouncedAtHit, 1);
    Event_Subscribe(&subscriber, "path test", nullptr, nullptr);
}

TEST_F(BallTest, StrikeZoneByCentreOrByFaceCrossing)
{
    Ball_SetStrikeZonePlanes(3.5f, 1.6f);
    const struct
    {
        Vector3_tVector last, now;
        int iStrike;
    } cases[] = {
        {{0.8f, 0.8f, 2.5f}, {0.5f, 0.5f, 2.5f}, 1},      // centre inside
        {{1.3f, 1.3f, 2.5f}, {-0.3f, -0.3f, 2.5f}, 1},    // jumps across the whole zone
        {{1.3f, 1.3f, 4.5f}, {-0.3f, -0.3f, 4.5f}, 0},    // over the top
        {{1.3f, 1.3f, 1.45f}, {-0.3f, -0.3f, 1.45f}, 0},  // under the bottom
        {{3.0f, -1.0f, 2.5f}, {1.9f, -0.6f, 2.5f}, 0},    // wide toward first
    };
    for (const auto& c : cases)
    {
        Ball_tBall ball = Free(c.now, {0, 0, 0});
        ball.vectorLastPosition = c.last;
        ball.fXYDistanceFromHome = std::hypot(c.now.fX, c.now.fY);
        EXPECT_EQ(Ball_IsBallInStrikeZone(&ball), c.iStrike) << c.now.fX << " " << c.now.fZ;
    }
    // Only within 2 ft of home plate.
    Ball_tBall far = Free({0.5f, 0.5f, 2.5f}, {0, 0, 0});
    far.fXYDistanceFromHome = 2.5f;
    EXPECT_EQ(Ball_IsBallInStrikeZone(&far), 0);
    Ball_SetStrikeZonePlanes(3.9f - 0.10892175f, 1.75f + 0.10892175f);
}

TEST_F(BallTest, AimReachesTheTargetWithinAQuarterFoot)
{
    // A curving pitch from the mound and a long throw.
    const Vector3_tVector release = {41.5f, 41.0f, 5.8f}, target = {0.8f, 0.7f, 2.4f};
    const Vector3_tVector normal = {0.2f, -0.1f, 0.97f};
    const int frames =
        Ball_Pitch(&Ball_ballGame, 132.0f, 180.0f, 0.0f, 0.0f, 1.0f, &normal, &release, &target);
    EXPECT_GT(frames, 20);
    EXPECT_LT(frames, 40);
    EXPECT_EQ(Ball_ballGame.eState, BALL_STATE_INAIR);
    EXPECT_NEAR(Ball_ballGame.fSpeed, 132.0f, 0.01f);
    EXPECT_LT(Distance(Crossing(Ball_ballGame, target, {0.7071f, 0.7071f, 0}), target), 0.25f);

    Ball_ballGame = Free({200, 150, 6}, {0, 0, 0});
    const Vector3_tVector base = {90, 0, 4};
    Ball_Throw(&Ball_ballGame, nullptr, &base, 120.0f);
    const Vector3_tVector n = {(200.0f - 90.0f) / std::hypot(110.0f, 150.0f),
                               150.0f / std::hypot(110.0f, 150.0f), 0};
    EXPECT_LT(Distance(Crossing(Ball_ballGame, base, n), base), 0.25f);
    EXPECT_EQ(Ball_PathData.iValidFrames > 1, true) << "the throw starts a path";

    // Out of reach at that speed: bounded, no NaN.
    Ball_ballGame = Free({300, 300, 6}, {0, 0, 0});
    const int slow = Ball_Throw(&Ball_ballGame, nullptr, &base, 8.0f);
    EXPECT_LE(slow, BALL_PATH_FRAMES);
    EXPECT_FALSE(std::isnan(Ball_ballGame.vectorVelocity.fX));
}

TEST_F(BallTest, ScootPastPlayerQuartersTheGroundSpeedAndPopsUpLowBalls)
{
    const struct
    {
        float fHeight, fVz;
    } cases[] = {{5.0f, 0.0f}, {2.0f, 7.0f}};
    for (const auto& c : cases)
    {
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Ball_ballGame = Free({60, 60, c.fHeight}, {-40, -30, -5});
        Ball_ballGame.fSpin = 50.0f;
        Ball_ballGame.vectorKnuckleballForce1 = {1, 1, 1};
        Ball_ScootPastPlayer(&Ball_ballGame, nullptr);
        EXPECT_FLOAT_EQ(Ball_ballGame.vectorVelocity.fZ, c.fVz);
        EXPECT_NEAR(std::hypot(Ball_ballGame.vectorVelocity.fX, Ball_ballGame.vectorVelocity.fY),
                    0.25f * 50.0f, 1e-4f);
        EXPECT_EQ(Ball_ballGame.fSpin, 0.0f);
        EXPECT_EQ(Ball_ballGame.vectorKnuckleballForce1.fX, 0.0f);
        EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_LOOSEBALL);
        EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, -1);
    }
}

TEST_F(BallTest, DeflectOffPlayerBouncesAwayFromHimAndOutOfTheGround)
{
    Use(Floor(COLL_SURFACETYPE_GRASS));
    auto character = std::make_unique<Char_tCharacter>();
    character->vectorPosition = {50, 2, 0};
    Player_tPlayer player = {};
    player.pcharacter = character.get();
    Ball_ballGame = Free({50, 0, 0.05f}, {-100, 0, -8});
    Ball_DeflectOffPlayer(&Ball_ballGame, &player);
    // Away from him (toward -y) at a quarter of at most 75 ft/s.
    EXPECT_NEAR(Ball_ballGame.vectorVelocity.fX, 0.0f, 1e-5f);
    EXPECT_NEAR(Ball_ballGame.vectorVelocity.fY, -18.75f, 1e-4f);
    EXPECT_FLOAT_EQ(Ball_ballGame.vectorVelocity.fZ, -2.0f);
    EXPECT_FLOAT_EQ(Ball_ballGame.vectorPosition.fZ, BALL_RADIUS);
    EXPECT_EQ(Ball_PathData.iParamWind, 1);
}

TEST_F(BallTest, PathQueries)
{
    // A straight path along x, 1 ft a frame.
    Ball_PathData.iValidFrames = 100;
    Ball_PathData.iCurrentFrame = 10;
    for (int f = 0; f < 100; ++f)
    {
        Ball_PathData.atFrameData[f].vectorPosition = {static_cast<float>(f), 0, 0};
    }
    Ball_ballGame.vectorPosition = {-7, -7, -7};
    const struct
    {
        int n;
        float fX;
    } ahead[] = {{0, 10}, {5, 15}, {-10, 0}, {-11, -7}, {89, 99}, {5000, 99}};
    for (const auto& c : ahead)
    {
        Vector3_tVector p;
        Ball_GetFuturePosition(&p, c.n);
        EXPECT_EQ(p.fX, c.fX) << c.n;
    }
    Ball_PathData.iCurrentFrame = 150;  // past the path: the live ball
    Vector3_tVector p;
    Ball_GetFuturePosition(&p, 1);
    EXPECT_EQ(p.fX, -7.0f);
    Ball_PathData.iCurrentFrame = 10;

    const Vector3_tVector start = {10, 0, 0}, end = {80, 0, 0}, target = {41.5f, 0, 0};
    // The bisection settles on the last offset short of the target (frame 41 of the path).
    EXPECT_EQ(Ball_FindTimeOnBallPath(&start, 0, &end, 70, &target), 31);
    EXPECT_EQ(Ball_FindTimeOnBallPath(&start, 0, &end, 1, &target), 0);

    Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {2, 40, {40, 0, 0}};
    EXPECT_EQ(Ball_FramesTillEvent(BALL_PATHEVENT_LAND), 30);
    EXPECT_EQ(Ball_FramesTillEvent(BALL_PATHEVENT_NONE), -1);
    EXPECT_EQ(Ball_FramesTillEvent(11), -1);
    EXPECT_EQ(Ball_FramesTillEvent(-1), -1);
}

TEST_F(BallTest, RulingsPredictedFromTheEvents)
{
    const Vector3_tVector fair = {300, 200, 30}, foul = {300, -20, 30};
    const struct
    {
        int iEvent;
        int iFrame;
        Vector3_tVector at;
        int iLandFrame;
        int bHomeRun, bGroundRule, bHitWall, bBouncedWall;
    } cases[] = {
        {BALL_PATHEVENT_HOMERUN, 200, fair, 260, 1, 0, 0, 0},
        {BALL_PATHEVENT_HOMERUN, 200, fair, 150, 0, 1, 0, 0},
        {BALL_PATHEVENT_HOMERUN, 200, foul, 260, 0, 0, 0, 0},
        {BALL_PATHEVENT_WALL, 200, fair, 260, 0, 0, 1, 0},
        {BALL_PATHEVENT_WALL, 200, fair, 150, 0, 0, 0, 1},
        {BALL_PATHEVENT_WALL, 200, fair, 200, 0, 0, 1, 1},
    };
    for (const auto& c : cases)
    {
        for (Ball_tPathEvent& e : Ball_PathData.tEvents)
        {
            e = {};
        }
        Ball_PathData.tEvents[c.iEvent] = {2, c.iFrame, c.at};
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {1, c.iLandFrame, {400, 300, -2}};
        EXPECT_EQ(Coll_IsBLCHomeRun(), c.bHomeRun) << c.iEvent << " " << c.iLandFrame;
        EXPECT_EQ(Coll_BallHitGroundRuleDouble(), c.bGroundRule);
        EXPECT_EQ(Coll_BallHitHitWall(), c.bHitWall);
        EXPECT_EQ(Coll_BallHitBouncedAndHitWall(), c.bBouncedWall);
    }
    // A definite home run also clears the wall by the height asked, 400 ft out all told.
    Ball_PathData.tEvents[BALL_PATHEVENT_HOMERUN] = {2, 200, {300, 200, 45}};
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {1, 260, {400, 300, -2}};
    EXPECT_EQ(Coll_WillBeDefiniteHomeRun(40.0f), 1);
    EXPECT_EQ(Coll_WillBeDefiniteHomeRun(50.0f), 0);

    Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {1, 100, {100, -30, 0}};
    Ball_ballGame.fHitYaw = 0.5f;
    EXPECT_EQ(Ball_IsHitObviouslyFoul(), 1);
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {1, 100, {100, -20, 0}};
    EXPECT_EQ(Ball_IsHitObviouslyFoul(), 0);
    Ball_ballGame.fHitYaw = -0.27f;
    EXPECT_EQ(Ball_IsHitObviouslyFoul(), 1);
}

TEST_F(BallTest, UpdateFollowsTheHolderAndPracticeToggleNeedsAHit)
{
    Game_game.iState = GAME_STATE_SET;
    Ball_ballGame.eState = BALL_STATE_INAIR;
    Ball_ballGame.vectorPosition = {10, 10, 10};
    Ball_Update(&Ball_ballGame, kDt);
    EXPECT_LT(Ball_ballGame.vectorVelocity.fZ, 0.0f) << "a free ball flies";
    EXPECT_FLOAT_EQ(Ball_ballGame.fStateTime, kDt);

    // The practice toggle flips only once a ball has been hit.
    Con_acontroller[0].inputsRemapped.aiButtonEdgeDown[CON_BUTTON_BLACK] = 1;
    Ball_Update(&Ball_ballGame, kDt);
    EXPECT_EQ(Ball_ballGame.boolRepeatLastHit, 0);
    Ball_ballGame.fHitSpeed = 100.0f;
    Ball_Update(&Ball_ballGame, kDt);
    EXPECT_EQ(Ball_ballGame.boolRepeatLastHit, 1);
    Con_acontroller[0].inputsRemapped.aiButtonEdgeDown[CON_BUTTON_BLACK] = 0;

    Ball_Init(&Ball_ballGame);
    Ball_Update(&Ball_ballGame, kDt);
    EXPECT_EQ(Ball_ballGame.fStateTime, 0.0f) << "nothing in NULL";
}

}  // namespace
