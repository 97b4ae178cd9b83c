// Figures for the team ratings: every rating key of all 30 clubs, from the set line-ups and
// from the optimal line-up, over the sample league.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/stats/SampleLeague.h"
#include "src/stats/StatsCalc.h"

namespace
{
// Keys 18..28 for the 30 clubs; range(0) 1 builds each club's optimal line-up.
void BM_AllTeamRatings(benchmark::State& state)
{
    if (!Bench_LoadSampleLeague())
    {
        state.SkipWithError("sample league did not load");
        return;
    }
    const int bOptimal = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        int iSum = 0;
        for (int iTeam = 0; iTeam < STATS_TEAM_CLUB_CNT; ++iTeam)
            for (int iKey = Stats_kTeam_Overall_Rating; iKey <= Stats_kTeam_Minors_Rating; ++iKey)
                iSum += StatsCalc_GetTeamRating(iKey, iTeam, bOptimal);
        benchmark::DoNotOptimize(iSum);
    }
    state.SetItemsProcessed(state.iterations() * STATS_TEAM_CLUB_CNT);
}
BENCHMARK(BM_AllTeamRatings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The weakest position of every club (eleven position ratings each).
void BM_AllTeamWeaknesses(benchmark::State& state)
{
    if (!Bench_LoadSampleLeague())
    {
        state.SkipWithError("sample league did not load");
        return;
    }
    for (auto _ : state)
    {
        int iSum = 0;
        for (int iTeam = 0; iTeam < STATS_TEAM_CLUB_CNT; ++iTeam)
            iSum += StatsCalc_GetTeamWeakness(iTeam);
        benchmark::DoNotOptimize(iSum);
    }
    state.SetItemsProcessed(state.iterations() * STATS_TEAM_CLUB_CNT);
}
BENCHMARK(BM_AllTeamWeaknesses)->Unit(benchmark::kMillisecond);
}  // namespace
