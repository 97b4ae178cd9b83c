// The ball on the sample park: one stadium test of a bouncing ball, a new batted-ball path (its
// first 50 accurate frames and the fast rest), one continuation of it, and aiming a throw.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/game/SamplePark.h"
#include "src/game/Ball.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"

namespace
{

// Puts the game in the first frame of a ball in the air, then hits. The path benchmarks share it,
// and both need a loaded park first.
void _Hit()
{
    Game_game.iState = GAME_STATE_HITINAIR;
    Game_game.iStateFrame = 1;
    const Vector3_tVector contact = {1, 1, 3}, axis = {0, 0, 1};
    // A unit vector made from the same angles passed to Ball_Hit, 0.785 around and 0.489 up: about
    // (0.62, 0.62, 0.47). Change the angles in both places.
    const Vector3_tVector dir = {std::cos(0.489f) * std::cos(0.785f),
                                 std::cos(0.489f) * std::sin(0.785f), std::sin(0.489f)};
    Ball_Hit(&Ball_ballGame, &contact, 154.0f, 0.785f, 0.489f, &dir, 0.0f, &axis);
}

void BM_CollBallCheck(benchmark::State& state)
{
    const SamplePark park;
    if (!park.Loaded())
        return state.SkipWithError("no park");
    Ball_tBall ball;
    Ball_Init(&ball);
    for (auto _ : state)
    {
        // The check receives the ball by pointer, so position and velocity are set again to give
        // every pass the same falling ball.
        ball.vectorPosition = {120.0f, 80.0f, 0.05f};
        const Vector3_tVector v = {40.0f, 10.0f, -20.0f};
        Ball_SetVelocity(&ball, &v, 1);
        CollPlayfield_eSurfaceType s;
        benchmark::DoNotOptimize(Coll_BallCheck(&ball, &s, 1));
    }
}
BENCHMARK(BM_CollBallCheck);

void BM_NewBattedBallPath(benchmark::State& state)
{
    const SamplePark park;
    if (!park.Loaded())
        return state.SkipWithError("no park");
    for (auto _ : state)
    {
        _Hit();
        benchmark::DoNotOptimize(Ball_PathData.iValidFrames);
    }
}
BENCHMARK(BM_NewBattedBallPath);

void BM_PathContinuation(benchmark::State& state)
{
    const SamplePark park;
    if (!park.Loaded())
        return state.SkipWithError("no park");
    _Hit();
    // The continuation works on the global path, so each pass restores this copy first, with the
    // timer paused to leave the copying out.
    const Ball_tPathAnnotated start = Ball_PathData;
    for (auto _ : state)
    {
        state.PauseTiming();
        Ball_PathData = start;
        state.ResumeTiming();
        Ball_FillBallpath(nullptr, 0, 0, 0);
        benchmark::DoNotOptimize(Ball_PathData.iValidFrames);
    }
}
BENCHMARK(BM_PathContinuation);

void BM_AimThrow(benchmark::State& state)
{
    Ball_tBall ball;
    Ball_Init(&ball);
    // An upright plane squarely facing the ball: from (90, 0) to (200, 150) is (110, 150), which
    // divided by its length of about 186 gives (0.5914, 0.8064).
    const Plane_structPlane plane = {{90.0f, 0.0f, 4.0f}, {0.5914f, 0.8064f, 0.0f}};
    for (auto _ : state)
    {
        ball.vectorPosition = {200.0f, 150.0f, 6.0f};
        benchmark::DoNotOptimize(Ball_Aim(&ball, &plane, 120.0f));
    }
}
BENCHMARK(BM_AimThrow);

}  // namespace

BENCHMARK_MAIN();
