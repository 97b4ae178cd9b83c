// The computer defence's per-frame work: the intercept search over a 1,800-frame predicted path
// (a long fly to the gap) for nine fielders, and one post-hit rotation pass.

#include <benchmark/benchmark.h>

#include <string>

#include "src/ai/AI.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "tools/fieldlab/Situation.h"

namespace
{
constexpr const char* _kPlay = "state HITINAIR\n"
                               "outs 1\n"
                               "runner 9 0.3 target 1 forced 1\n"
                               "runner 10 1.4 previous 1 target 2 forced 2\n"
                               "ball thrown 2 80 150,110,20\n";

bool _SetUp()
{
    // The game is started once per process, and a failure is remembered too. The rest of the
    // set-up runs again on every call, so each benchmark begins from the same situation.
    static const bool bStarted = FieldLab_StartGame();
    if (!bStarted)
    {
        return false;
    }
    FieldLab_tSituation sit;
    std::string err;
    if (!FieldLab_ParseSituation(_kPlay, &sit, &err))
    {
        return false;
    }
    FieldLab_ApplySituation(sit);
    // The hand-made path below is written after the situation and the fielders are in place, so it
    // replaces any path left by those steps.
    Fielder_PositionFieldersWithAlignment();
    // 1,800 frames: up and out toward left-centre, then rolling to a stop at the wall.
    Ball_PathData.iValidFrames = 1800;
    Ball_PathData.iCurrentFrame = 0;
    for (int i = 0; i < 1800; ++i)
    {
        // Time runs at 60 frames a second up to frame 300, then advances one step every 20 frames.
        // Frame 1799 gives 300 + 1499 / 20 = 374 steps, or about 6.23 seconds, which puts the ball
        // at x = 374, y = 467.5.
        const float t = static_cast<float>(i < 300 ? i : 300 + (i - 300) / 20) / 60.0f;
        const float z = i < 300 ? 110.0f * t - 16.0f * t * t : 0.0f;
        Ball_PathData.atFrameData[i].vectorPosition = {60.0f * t, 75.0f * t, z > 0.0f ? z : 0.0f};
    }
    // Events left from an earlier path would not belong to these positions.
    for (Ball_tPathEvent& e : Ball_PathData.tEvents)
    {
        e.iValid = 0;
    }
    Ball_ballGame.eState = BALL_STATE_NULL;
    Ball_ballGame.fSpeed = 100.0f;
    return true;
}

void BM_CalcClosestFielders(benchmark::State& state)
{
    if (!_SetUp())
        return state.SkipWithError("the game did not start");
    for (auto _ : state)
    {
        FielderAI_CalcClosestFielders();
        benchmark::DoNotOptimize(tAiData.iRoleClosest);
    }
}
BENCHMARK(BM_CalcClosestFielders);

void BM_ChooseFielderRotations(benchmark::State& state)
{
    if (!_SetUp())
        return state.SkipWithError("the game did not start");
    // The rotation pass starts from the closest fielder as the selected one, so this search must
    // run first; it stays outside the timing.
    FielderAI_CalcClosestFielders();
    Fielder_fielders.iSelectedFielderRole = tAiData.iRoleClosest;
    for (auto _ : state)
    {
        FielderAI_ChooseFielderRotations();
        benchmark::DoNotOptimize(Fielder_fielders.iSelectedFielderRole);
    }
}
BENCHMARK(BM_ChooseFielderRotations);
}  // namespace
BENCHMARK_MAIN();
