// The timing model on a live play: a ball in flight, three runners and the batter-runner, nine
// fielders, on a thinking frame (the path frame comes to a multiple of 6 every time).

#include <benchmark/benchmark.h>

#include <string>

#include "src/ai/AI.h"
#include "src/game/Ball.h"
#include "tools/fieldlab/Situation.h"

namespace
{
constexpr const char* _kLivePlay = "state HITINAIR\n"
                                   "outs 1\n"
                                   "runner 9 0.3 target 1 forced 1\n"
                                   "runner 10 1.4 previous 1 target 2 forced 2\n"
                                   "runner 11 2.3 previous 2 target 3 forced 3\n"
                                   "runner 12 3.2 previous 3 target 4 forced 4\n"
                                   "ball thrown 2 80 150,110,20\n";

void BM_CalcRuntimeDataLivePlay(benchmark::State& state)
{
    static const bool bStarted = FieldLab_StartGame();
    if (!bStarted)
        return state.SkipWithError("the game did not start");
    FieldLab_tSituation sit;
    std::string err;
    if (!FieldLab_ParseSituation(_kLivePlay, &sit, &err))
        return state.SkipWithError(err.c_str());
    FieldLab_ApplySituation(sit);
    for (auto _ : state)
    {
        Ball_PathData.iCurrentFrame = 5;
        AI_CalcRuntimeData();
        benchmark::DoNotOptimize(tAiData.iPlayBase);
    }
    state.counters["think"] = tAiData.iThinkFrame;
}
BENCHMARK(BM_CalcRuntimeDataLivePlay);
}  // namespace
BENCHMARK_MAIN();
