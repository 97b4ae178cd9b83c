// The computer players on a live play: a ball in flight, three runners and the batter-runner,
// nine fielders, on a thinking frame (the path frame comes to a multiple of 6 every time).

#include <benchmark/benchmark.h>

#include <string>

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/fielding/Fielder.h"
#include "src/game/Player.h"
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

// One live-play frame of the computer players with 18 on the field: the timing model, the nine
// fielders' updates, the runners' decisions and both managers, for a computer offence and
// defence. The fielders' updates move them, so each pass starts from the same situation.
void BM_LivePlayFrame(benchmark::State& state)
{
    static const bool bStarted = FieldLab_StartGame();
    if (!bStarted)
        return state.SkipWithError("the game did not start");
    FieldLab_tSituation sit;
    std::string err;
    if (!FieldLab_ParseSituation(_kLivePlay, &sit, &err))
        return state.SkipWithError(err.c_str());
    for (auto _ : state)
    {
        state.PauseTiming();
        FieldLab_ApplySituation(sit);
        Ball_PathData.iCurrentFrame = 5;
        state.ResumeTiming();
        AI_CalcRuntimeData();
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
            if (Player_applayer[iRole] != nullptr)
                Fielder_Update(Player_applayer[iRole]);
        for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
            if (Player_applayer[iRole] != nullptr)
                BaseRunnerAI_SendRunner(Player_applayer[iRole]);
        Ai_UpdateOffense();
        Ai_UpdateDefense();
        benchmark::DoNotOptimize(tAiData.iPlayBase);
    }
}
BENCHMARK(BM_LivePlayFrame);
}  // namespace
BENCHMARK_MAIN();
