// The ball and the players against the stadium: bounces, rulings, queries and markers, on
// small worlds and on the sample park.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/rw/RpCollision.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "tests/game/BallTestKit.h"

namespace
{

// Builds a ball as if in mid-flight. The struct starts uninitialised, so Ball_Init must come
// before the fields are set. fXYDistanceFromHome is stored apart from the position and has to be
// worked out from it here: {300.5, 10, 20} gives hypot(300.5, 10), about 300.7 ft, with the height
// left out. Fields not set here, such as the landed-fair flag, keep what Ball_Init gives them, and
// a test that needs another value sets it afterwards.
Ball_tBall Free(Vector3_tVector p, Vector3_tVector v)
{
    Ball_tBall ball;
    Ball_Init(&ball);
    ball.eState = BALL_STATE_INAIR;
    ball.vectorPosition = p;
    ball.fXYDistanceFromHome = std::hypot(p.fX, p.fY);
    Ball_SetVelocity(&ball, &v, 0);
    return ball;
}

class CollPlayfieldTest : public BallWorldTest
{
protected:
    // Player_applayer is global, so pointers from an earlier test would outlive it. Clearing the
    // slots leaves the ball and path checks with no player to find. The loop variable is a
    // reference to the pointer; a plain copy would leave the array as it was.
    void SetUp() override
    {
        BallWorldTest::SetUp();
        for (Player_tPlayer*& p : Player_applayer)
        {
            p = nullptr;
        }
    }
};

TEST_F(CollPlayfieldTest, WorkedBounces)
{
    // The expected rebounds fit 0.68 * v / (1 + v / 100) for a batted ball with downward speed v:
    // 100 gives 68 / 2 = 34, 10 gives 6.8 / 1.1 = 6.18 and 1 gives 0.68 / 1.01 = 0.673. With
    // iBatHit 0 the factor is 0.44, so 100 gives 22. Speed along the ground drops by 2 percent, 50
    // to 49. The last row moves at about 0.36 ft/s in all, under the stopping limit.
    const struct
    {
        int32_t iSurface;
        Vector3_tVector p, v;
        int iBatHit;
        Vector3_tVector after;
    } cases[] = {
        {COLL_SURFACETYPE_DIRT, {100, 100, 0.05f}, {0, 0, -100}, 1, {0, 0, 34}},
        {COLL_SURFACETYPE_DIRT, {100, 100, 0.05f}, {0, 0, -100}, 0, {0, 0, 22}},
        {COLL_SURFACETYPE_GRASS, {100, 100, 0.05f}, {0, 0, -10}, 1, {0, 0, 6.1818182f}},
        {COLL_SURFACETYPE_GRASS, {100, 100, 0.1f}, {50, 0, -1}, 1, {49, 0, 0.6732673f}},
        // Under 0.5 ft/s a ball stops dead at its next contact.
        {COLL_SURFACETYPE_GRASS, {100, 100, 0.1f}, {0.3f, 0, -0.2f}, 1, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        Use(Floor(c.iSurface));
        Ball_tBall ball = Free(c.p, c.v);
        // A nonzero spin is set so that the later check for 0 proves that the contact cleared it.
        ball.fSpin = 30.0f;
        CollPlayfield_eSurfaceType s;
        // An assertion and not an expectation, because s is uninitialised and must not be read if
        // no contact was reported.
        ASSERT_EQ(Coll_BallCheck(&ball, &s, c.iBatHit), 1);
        EXPECT_EQ(s, c.iSurface);
        EXPECT_NEAR(ball.vectorVelocity.fX, c.after.fX, 1e-4f);
        EXPECT_NEAR(ball.vectorVelocity.fY, c.after.fY, 1e-4f);
        EXPECT_NEAR(ball.vectorVelocity.fZ, c.after.fZ, 1e-4f);
        EXPECT_EQ(ball.fSpin, 0.0f);
        EXPECT_GE(ball.vectorPosition.fZ, BALL_RADIUS - 1e-4f) << "placed out of the ground";
    }
}

TEST_F(CollPlayfieldTest, PassThroughSurfacesLeaveTheBallAlone)
{
    // The surface alone does not decide. The two throw-through rows have the same wall, yet the
    // thrown ball goes through and the batted one bounces back, so state and iBatHit have to be
    // set together as play would have them.
    const struct
    {
        int32_t iSurface;
        int iState, iBatHit;
        bool bPasses;
    } cases[] = {
        {COLL_SURFACETYPE_HOMERUN, GAME_STATE_HITINAIR, 1, true},
        {COLL_SURFACETYPE_THROWTHROUGH, GAME_STATE_THROWN, 0, true},
        {COLL_SURFACETYPE_THROWTHROUGH, GAME_STATE_HITINAIR, 1, false},
        {COLL_SURFACETYPE_AUDIO_1, GAME_STATE_HITINAIR, 1, true},
        {COLL_SURFACETYPE_BRICK, GAME_STATE_HITINAIR, 1, false},
    };
    for (const auto& c : cases)
    {
        // The floor lies at -50 ft, far below a ball at 20 ft, so the wall is the only thing the
        // ball can meet.
        MkAssets_tBallpark park = Floor(COLL_SURFACETYPE_GRASS, -50.0f);
        AddWall(&park, 300.0f, 100.0f, c.iSurface);
        Use(park);
        Game_game.iState = static_cast<uint8_t>(c.iState);
        // The ball is already half a foot past the wall at x = 300 and moving away from home, so
        // its last stretch of flight crosses the wall.
        Ball_tBall ball = Free({300.5f, 10, 20}, {100, 0, 0});
        ball.fSpin = 30.0f;
        CollPlayfield_eSurfaceType s;
        // The return value reports a surface met, not a bounce: home-run and audio surfaces return
        // 1 though the ball flies on. A thrown ball at a throw-through surface is the one row here
        // that returns 0.
        EXPECT_EQ(Coll_BallCheck(&ball, &s, c.iBatHit),
                  c.iState == GAME_STATE_THROWN && c.iSurface == COLL_SURFACETYPE_THROWTHROUGH ? 0
                                                                                               : 1)
            << c.iSurface;
        // The sign of the x velocity tells the two outcomes apart: still positive means the ball
        // went through, negative means it was turned back.
        EXPECT_EQ(ball.vectorVelocity.fX > 0.0f, c.bPasses) << c.iSurface;
    }
}

TEST_F(CollPlayfieldTest, FirstTouchOfABattedBallIsRuledFairOrFoul)
{
    // The foul lines are the x and y axes. The rows put the limit between 0.05 and 0.11 ft outside
    // a line: -0.05 is still fair, -0.11 is foul on either side. An earlier fair touch overrides
    // the position, even 20 ft outside.
    const struct
    {
        float fX, fY;
        int boolTouchedFair;
        int iRequest;
    } cases[] = {
        {-0.05f, 50, 0, GAME_STATE_HITONGROUND},
        {-0.11f, 50, 0, GAME_STATE_FOUL},
        {50, -0.11f, 0, GAME_STATE_FOUL},
        {-20, 50, 1, GAME_STATE_HITONGROUND},  // a fielder touched it fair
    };
    Use(Floor(COLL_SURFACETYPE_GRASS));
    for (const auto& c : cases)
    {
        // Game_game keeps its values between rows, so the request, strikes and distance left by
        // the previous ruling are wiped before each one.
        Game_game.iState = GAME_STATE_HITINAIR;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Game_game.iStrikes = 0;
        Game_game.fHitDistance = 0.0f;
        Ball_ballGame = Free({c.fX, c.fY, 0.05f}, {0, 0, -20});
        Ball_ballGame.boolHitBallTouchedWhileFair = c.boolTouchedFair;
        CollPlayfield_CheckBallVsPlayfield(&Ball_ballGame);
        EXPECT_EQ(Game_game.iStateChangeRequest, c.iRequest) << c.fX << " " << c.fY;
        const bool bFair = c.iRequest == GAME_STATE_HITONGROUND;
        EXPECT_EQ(Ball_ballGame.boolHitBallLandedFair, bFair ? 1 : 0);
        // The count starts at 0, so a foul must raise it to 1 and a fair ball must leave it alone.
        // The hit distance is recorded for both.
        EXPECT_EQ(Game_game.iStrikes, bFair ? 0 : 1);
        EXPECT_GT(Game_game.fHitDistance, 0.0f);
    }
}

TEST_F(CollPlayfieldTest, HomeRunsGroundRuleDoublesAndAudioTriggers)
{
    // The same wall gives a different ruling by state: reached in the air it is a home run,
    // reached after landing fair it is a ground-rule double. The pole is ruled like the home-run
    // surface in both states.
    const struct
    {
        int32_t iSurface;
        int iState;
        int boolLandedFair;
        int iRequest;
    } cases[] = {
        {COLL_SURFACETYPE_HOMERUN, GAME_STATE_HITINAIR, 0, GAME_STATE_HOMERUN},
        {COLL_SURFACETYPE_FOULPOLE, GAME_STATE_HITINAIR, 0, GAME_STATE_HOMERUN},
        {COLL_SURFACETYPE_HOMERUN, GAME_STATE_HITONGROUND, 1, GAME_STATE_GROUNDRULEDOUBLE},
        {COLL_SURFACETYPE_FOULPOLE, GAME_STATE_HITONGROUND, 1, GAME_STATE_GROUNDRULEDOUBLE},
        // Mended: an audio trigger is no touch of the stadium and is not ruled on.
        {COLL_SURFACETYPE_AUDIO_1, GAME_STATE_HITINAIR, 0, GAME_STATE_NULL},
    };
    for (const auto& c : cases)
    {
        MkAssets_tBallpark park = Floor(COLL_SURFACETYPE_GRASS);
        AddWall(&park, 300.0f, 100.0f, c.iSurface);
        Use(park);
        Game_game.iState = static_cast<uint8_t>(c.iState);
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Ball_ballGame = Free({300.5f, 10, 20}, {100, 0, 0});
        Ball_ballGame.boolHitBallLandedFair = c.boolLandedFair;
        CollPlayfield_CheckBallVsPlayfield(&Ball_ballGame);
        EXPECT_EQ(Game_game.iStateChangeRequest, c.iRequest) << c.iSurface;
        // Unlike the home-run surface, the pole is solid. The ball turns back, so its distance has
        // to be fixed at the moment of contact and cannot wait for a landing beyond the fence.
        if (c.iSurface == COLL_SURFACETYPE_FOULPOLE && c.iState == GAME_STATE_HITINAIR)
        {
            EXPECT_GT(Ball_ballGame.fHomeRunDistance, 0.0f) << "set at once off the pole";
            EXPECT_LT(Ball_ballGame.vectorVelocity.fX, 0.0f) << "and bounces off it";
        }
    }

    // Below the field: a ground-rule double once landed fair, else foul; slowed every frame.
    Use(Floor(COLL_SURFACETYPE_GRASS));
    Game_game.iState = GAME_STATE_HITONGROUND;
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    Ball_ballGame = Free({350, 200, -1.5f}, {10, 0, 0});
    Ball_ballGame.boolHitBallLandedFair = 1;
    Ball_ballGame.boolHitBallTouchedWhileFair = 1;
    CollPlayfield_CheckBallVsPlayfield(&Ball_ballGame);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_GROUNDRULEDOUBLE);
    // One check takes a fifth off the speed, 10 to 8.
    EXPECT_FLOAT_EQ(Ball_ballGame.vectorVelocity.fX, 8.0f);
    Game_game.iState = GAME_STATE_HITINAIR;
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    // The point (350, 200) lies between the foul lines, so the foul here comes from the missing
    // landed-fair flag and the in-air state, not from where the ball is.
    Ball_ballGame = Free({350, 200, -1.5f}, {10, 0, 0});
    CollPlayfield_CheckBallVsPlayfield(&Ball_ballGame);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_FOUL);
}

TEST_F(CollPlayfieldTest, GroundBallFoulLines)
{
    // Before the base a rolling ball may stray up to 3 ft outside the line, -2.9 against -3.1, as
    // it can still come back. Once almost stopped, 0.5 ft/s against 5, even 0.2 ft outside is
    // foul. Just past the base at 90 ft the margin is gone: -0.2 is foul and 0, on the line, is
    // fair. The last row mirrors this on the third-base side.
    const struct
    {
        Vector3_tVector p, v;
        bool bFoul;
    } cases[] = {
        {{40, -2.9f, 1}, {10, 0, 0}, false},   {{40, -3.1f, 1}, {10, 0, 0}, true},
        {{40, -0.2f, 1}, {0.5f, 0, 0}, true},  {{40, -0.2f, 1}, {5, 0, 0}, false},
        {{90.5f, -0.2f, 1}, {60, 0, 0}, true}, {{90.5f, 0, 1}, {60, 0, 0}, false},
        {{-0.2f, 90.5f, 1}, {0, 60, 0}, true},
    };
    Use(Floor(COLL_SURFACETYPE_GRASS));
    for (const auto& c : cases)
    {
        Game_game.iState = GAME_STATE_HITONGROUND;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        // The ball is 1 ft up and so clear of the floor at 0; the ruling rests on position and
        // speed, not on a bounce.
        Ball_ballGame = Free(c.p, c.v);
        CollPlayfield_CheckBallVsPlayfield(&Ball_ballGame);
        EXPECT_EQ(Game_game.iStateChangeRequest == GAME_STATE_FOUL, c.bFoul)
            << c.p.fX << " " << c.p.fY;
    }
    // Touched fair by a fielder: no foul-line rule any more.
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    Ball_ballGame = Free({40, -3.1f, 1}, {10, 0, 0});
    Ball_ballGame.boolHitBallTouchedWhileFair = 1;
    CollPlayfield_CheckBallVsPlayfield(&Ball_ballGame);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_NULL);
}

TEST_F(CollPlayfieldTest, FoulBallStrikesAndTheHomeRunChallenge)
{
    Game_game.iState = GAME_STATE_HITINAIR;
    Game_game.iStrikes = 2;
    Coll_FoulBall(1, COLL_SURFACETYPE_GRASS, 1);
    EXPECT_EQ(Game_game.iStrikes, 2) << "no strike with two";
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_FOUL);
    // The request is still FOUL from the first call, and that pending request is what makes the
    // second call do nothing. Resetting the strikes to 0 makes a wrongly added strike visible,
    // which the cap at two would have hidden.
    Game_game.iStrikes = 0;
    Coll_FoulBall(1, COLL_SURFACETYPE_GRASS, 1);
    EXPECT_EQ(Game_game.iStrikes, 0) << "a repeated ruling does nothing";

    Game_tSettings settings{};
    settings.iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    Game_game.psettings = &settings;
    // Without this reset the pending foul would swallow the next call as a repeat, and the derby
    // rule would never be reached. In the derby a foul becomes a ball on the ground and costs no
    // strike.
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    Coll_FoulBall(1, COLL_SURFACETYPE_GRASS, 1);
    EXPECT_EQ(Game_game.iStateChangeRequest, GAME_STATE_HITONGROUND);
    EXPECT_EQ(Game_game.iStrikes, 0);
    // settings is a local, so the global pointer must be cleared before it goes out of scope.
    Game_game.psettings = nullptr;
}

TEST_F(CollPlayfieldTest, GroundHeightAndWallAheadOnTheSamplePark)
{
    // No world: flat ground and no walls.
    const Vector2_structVector mound = {42.78f, 42.78f};
    // Starts as a real surface type, so reading NULL afterwards proves that the query wrote it.
    CollPlayfield_eSurfaceType s = COLL_SURFACETYPE_DIRT;
    EXPECT_EQ(CollPlayfield_CheckGroundHeight(&mound, &s), 0.0f);
    EXPECT_EQ(s, COLL_SURFACETYPE_NULL);
    CollPlayfield_tNearestWall wall;
    const Vector3_tVector home = {0, 0, 0};
    // Headings are radians from the first-base line: 0.785 is 45 degrees, straight to centre, and
    // -2.356 is -135 degrees, directly behind the plate. With no wall to meet, the distance comes
    // back as 600 ft.
    CollPlayfield_GetForwardDistanceToWall(&home, 0.785f, &wall);
    EXPECT_EQ(wall.fDistance, 600.0f);
    EXPECT_EQ(wall.esurfacetype, COLL_SURFACETYPE_NULL);

    UseSamplePark();
    EXPECT_NEAR(CollPlayfield_CheckGroundHeight(&mound, &s), MkAssets_kMoundHeight, 0.05f);
    EXPECT_EQ(s, COLL_SURFACETYPE_DIRT);
    const Vector2_structVector outfield = {200, 150};
    EXPECT_NEAR(CollPlayfield_CheckGroundHeight(&outfield, &s), 0.0f, 1e-4f);
    EXPECT_EQ(s, COLL_SURFACETYPE_GRASS);

    CollPlayfield_GetForwardDistanceToWall(&home, 0.785f, &wall);
    EXPECT_GT(wall.fDistance, 380.0f);
    EXPECT_LT(wall.fDistance, 405.0f);
    EXPECT_EQ(wall.esurfacetype, COLL_SURFACETYPE_PAD);
    EXPECT_FLOAT_EQ(wall.fHeight, 16.0f);
    // Toward the backstop.
    CollPlayfield_GetForwardDistanceToWall(&home, -2.356f, &wall);
    EXPECT_EQ(wall.esurfacetype, COLL_SURFACETYPE_FENCE);
}

TEST_F(CollPlayfieldTest, BadSurfacesCountAsNoTriangle)
{
    // The floor is at 5 ft and its surface value is out of range. A height of 0 therefore means
    // that the triangle was skipped, since a flat floor at 0 could not show the difference. The
    // surface pointer may be null.
    Use(Floor(COLL_SURFACETYPES, 5.0f));
    const Vector2_structVector p = {100, -100};
    EXPECT_EQ(CollPlayfield_CheckGroundHeight(&p, nullptr), 0.0f);
    Ball_tBall ball = Free({100, 100, 5.05f}, {0, 0, -20});
    CollPlayfield_eSurfaceType s;
    EXPECT_EQ(Coll_BallCheck(&ball, &s, 1), 0);

    // A surface array shorter than the triangles: the second triangle has none.
    MkAssets_tBallpark park = Floor(COLL_SURFACETYPE_GRASS, 5.0f);
    // The floor's two triangles now share one surface entry. The point (100, -100) lies on the
    // first and still reads 5 ft; (-100, 100) lies on the second and falls back to 0.
    park.aiSurfaces.pop_back();
    Use(park);
    EXPECT_FLOAT_EQ(CollPlayfield_CheckGroundHeight(&p, nullptr), 5.0f);
    const Vector2_structVector q = {-100, 100};
    EXPECT_EQ(CollPlayfield_CheckGroundHeight(&q, nullptr), 0.0f);
}

TEST_F(CollPlayfieldTest, MarkersFoundOnTheSampleParkElseDefaults)
{
    for (int m = 0; m < COLLPLAYFIELD_STADIUMMARKERS; ++m)
    {
        EXPECT_EQ(CollPlayfield_IsStadiumMarkerFound(static_cast<CollPlayfield_eStadiumMarker>(m)),
                  0);
    }
    // A marker that was not found still has a usable position, its default, so callers get a valid
    // pointer either way.
    EXPECT_EQ(CollPlayfield_GetStadiumMarker(COLLPLAYFIELD_STADIUMMARKER_DUGOUTSTEPS_AWAY)->fX,
              -35.0f);
    UseSamplePark();
    for (int m = 0; m < COLLPLAYFIELD_STADIUMMARKERS; ++m)
    {
        const auto e = static_cast<CollPlayfield_eStadiumMarker>(m);
        EXPECT_EQ(CollPlayfield_IsStadiumMarkerFound(e), 1) << m;
        // The sample table is indexed by the enum value, so its order has to match
        // CollPlayfield_eStadiumMarker.
        const MkAssets_tMarker& want = MkAssets_aMarkers[m];
        EXPECT_NEAR(CollPlayfield_GetStadiumMarker(e)->fX, want.fX, 1e-4f) << m;
        EXPECT_NEAR(CollPlayfield_GetStadiumMarker(e)->fY, want.fY, 1e-4f) << m;
    }
}

TEST_F(CollPlayfieldTest, PlayerIsPushedOutOfAWall)
{
    MkAssets_tBallpark park = Floor(COLL_SURFACETYPE_GRASS);
    AddWall(&park, 100.0f, 10.0f, COLL_SURFACETYPE_PAD);
    Use(park);
    auto character = std::make_unique<Char_tCharacter>();
    // The player stands 1.5 ft from the wall at x = 100 and runs straight at it at 10 ft/s. He has
    // to end more than 2.5 ft away, without sliding sideways, and the stored normal points back at
    // him.
    character->vectorPosition = {98.5f, 0, 0};
    character->vectorVelocity = {10, 0, 0};
    Fielder_tFielder fielder{};
    Player_tPlayer player = {};
    player.pcharacter = character.get();
    player.pfielder = &fielder;
    CollPlayfield_CheckPlayerVsPlayfieldWalls(&player);
    EXPECT_LT(character->vectorPosition.fX, 97.5f);
    EXPECT_NEAR(character->vectorPosition.fY, 0.0f, 1e-4f);
    EXPECT_NEAR(fielder.fWallCollisionIntensity, 1.0f, 1e-4f);
    EXPECT_NEAR(fielder.vectorWallNormal.fX, -1.0f, 1e-4f);

    // Far from any wall: nothing moves.
    character->vectorPosition = {50, 0, 0};
    // The fielder still holds an intensity of 1 from the first call, so reading 0 shows that a
    // check without contact clears it.
    CollPlayfield_CheckPlayerVsPlayfieldWalls(&player);
    EXPECT_EQ(character->vectorPosition.fX, 50.0f);
    EXPECT_EQ(fielder.fWallCollisionIntensity, 0.0f);
}

TEST_F(CollPlayfieldTest, DriveToCentreIsAHomeRunOnTheSamplePark)
{
    UseSamplePark();
    // The launch angle of 0.489 radians is about 28 degrees, on a heading of 45 degrees.
    HitBall(154.0f, 0.785f, 0.489f);
    ContinuePath();
    const Ball_tPathEvent& hr = Ball_PathData.tEvents[BALL_PATHEVENT_HOMERUN];
    EXPECT_EQ(hr.iValid, 2);
    EXPECT_GT(std::hypot(hr.vectorBallPosition.fX, hr.vectorBallPosition.fY), 380.0f);
    EXPECT_EQ(Coll_IsBLCHomeRun(), 1);
    EXPECT_EQ(Coll_BallHitGroundRuleDouble(), 0);
    // Frames count from 0, so a path whose last frame is the home run holds iFrame + 1 frames.
    EXPECT_EQ(Ball_PathData.iValidFrames, hr.iFrame + 1) << "the path ends there";
    EXPECT_EQ(Ball_PathData.tEvents[BALL_PATHEVENT_APEX].iValid, 1);
    EXPECT_EQ(Ball_FramesTillEvent(BALL_PATHEVENT_NONE), -1);
}

TEST_F(CollPlayfieldTest, GrounderRollsToAStopAndEndsItsPath)
{
    UseSamplePark();
    // A negative launch angle, about 9 degrees downward, brings the ball to the ground within the
    // first 30 frames.
    HitBall(70.0f, 0.6f, -0.15f);
    ContinuePath();
    const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
    EXPECT_EQ(land.iValid, 2);
    EXPECT_LT(land.iFrame, 30);
    // Fewer frames than the buffer holds means that the path ended because the ball slowed down,
    // not because space ran out.
    EXPECT_LT(Ball_PathData.iValidFrames, BALL_PATH_FRAMES);
    EXPECT_EQ(Ball_PathData.iValidFrames, Ball_PathData.iAccurateFrames);
    EXPECT_LT(Ball_PathData.tBallStored.fSpeed, 3.0f);
    const Vector3_tVector& last =
        Ball_PathData.atFrameData[Ball_PathData.iValidFrames - 1].vectorPosition;
    EXPECT_LT(last.fZ, 1.0f);
    EXPECT_GT(last.fX, 20.0f);
    EXPECT_EQ(Coll_IsBLCHomeRun(), 0);
}

TEST_F(CollPlayfieldTest, PitchPathEndsTenFeetBehindThePlate)
{
    UseSamplePark();
    Game_game.iState = GAME_STATE_PITCH;
    Game_game.iStateFrame = 1;
    const Vector3_tVector release = {41.5f, 41.0f, 5.8f}, target = {0.8f, 0.7f, 2.4f};
    const Vector3_tVector normal = {0, 0, 1};
    Ball_Pitch(&Ball_ballGame, 130.0f, 0.0f, 0.0f, 0.0f, 0.0f, &normal, &release, &target);
    Ball_FillBallpath(&Ball_ballGame, 1, 0, 0);
    ContinuePath(5);
    const int n = Ball_PathData.iValidFrames;
    // Also guards the indexing below, which reads frames n - 1 and n - 2.
    ASSERT_GT(n, 30);
    ASSERT_LT(n, 60);
    const Vector3_tVector& last = Ball_PathData.atFrameData[n - 1].vectorPosition;
    // The limit is taken on the smaller of x and y, not on the distance from the plate. The last
    // frame is past -10 and the one before is not, so the path stops at the first frame to cross.
    EXPECT_LT(std::fmin(last.fX, last.fY), -10.0f);
    const Vector3_tVector& before = Ball_PathData.atFrameData[n - 2].vectorPosition;
    EXPECT_GE(std::fmin(before.fX, before.fY), -10.0f);
}

}  // namespace

namespace
{

struct _tMet
{
    int iIndex;
    float fDistance;
};

// Returning the triangle keeps the enumeration going; a null return would end it at the first hit.
RpCollisionTriangle* _Collect(RpIntersection*, RpWorldSector*, RpCollisionTriangle* triangle,
                              RwReal distance, void* data)
{
    static_cast<std::vector<_tMet>*>(data)->push_back({triangle->index, distance});
    return triangle;
}

std::vector<_tMet> _Query(RpWorld* world, const RpIntersection& query)
{
    std::vector<_tMet> met;
    // The library takes a non-const pointer, so each run gets its own copy and the same query can
    // be put twice.
    RpIntersection is = query;
    RpCollisionWorldForAllIntersections(world, &is, _Collect, &met);
    return met;
}

TEST_F(CollPlayfieldTest, CollisionTreeReportsWhatEveryTriangleWould)
{
    UseSamplePark();
    RpWorld* world = PF_Playfield.prpworldCollision;
    auto* sector = static_cast<RpWorldSector*>(world->sectors.items[0]);
    // A reference to the sector's own plugin slot, so that assigning to it below really detaches
    // the tree.
    RpCollisionData*& slot = *reinterpret_cast<RpCollisionData**>(
        reinterpret_cast<RwUInt8*>(sector) + RpWorldSectorGetPluginOffset(rwID_COLLISPLUGIN));
    ASSERT_NE(slot, nullptr);
    // Lines and spheres across the park: short drops, long walls-ahead, the mound, the poles.
    std::vector<RpIntersection> queries;
    // The 40 steps sweep headings from -0.5 to 1.45 radians and distances from 0 to 273 ft. Each
    // adds a vertical line, a 600 ft level line whose tripled angle covers most of a full turn,
    // and a sphere of 2.51 to 41.51 ft radius.
    for (int i = 0; i < 40; ++i)
    {
        const float a = 0.05f * static_cast<float>(i) - 0.5f;
        const float d = 7.0f * static_cast<float>(i);
        RpIntersection line{};
        line.type = rpINTERSECTLINE;
        line.t.line = {{d * std::cos(a), d * std::sin(a), 20},
                       {d * std::cos(a), d * std::sin(a), -20}};
        queries.push_back(line);
        line.t.line = {{0, 0, 1}, {600 * std::cos(a * 3), 600 * std::sin(a * 3), 1}};
        queries.push_back(line);
        RpIntersection sphere{};
        sphere.type = rpINTERSECTSPHERE;
        sphere.t.sphere = {{d * std::cos(a), d * std::sin(a), 3}, 2.51f + static_cast<float>(i)};
        queries.push_back(sphere);
    }
    std::vector<std::vector<_tMet>> withTree;
    size_t met = 0;
    for (const RpIntersection& q : queries)
    {
        withTree.push_back(_Query(world, q));
        met += withTree.back().size();
    }
    // Guards against an empty pass: two runs that both found nothing would agree as well.
    EXPECT_GT(met, 100u);
    RpCollisionData* tree = slot;
    // With the slot empty the same queries run without the tree and test the triangles directly,
    // which gives the reference result.
    slot = nullptr;
    for (size_t i = 0; i < queries.size(); ++i)
    {
        const std::vector<_tMet> every = _Query(world, queries[i]);
        ASSERT_EQ(every.size(), withTree[i].size()) << i;
        for (size_t k = 0; k < every.size(); ++k)
        {
            // Hits are compared position by position, so the tree must also keep the order.
            // Distances are compared exactly, as both runs should do the same arithmetic on a
            // triangle.
            EXPECT_EQ(every[k].iIndex, withTree[i][k].iIndex) << i;
            EXPECT_EQ(every[k].fDistance, withTree[i][k].fDistance) << i;
        }
    }
    // The tree was only detached, not freed; this gives it back to the sector.
    slot = tree;
}

}  // namespace
