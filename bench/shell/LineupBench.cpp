// Lineup cards for a game and the computer's lineups and rotations for the whole league.

#include <benchmark/benchmark.h>

#include "bench/stats/SampleLeague.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsGTDB.h"

namespace
{

// Both cards of one game between two sample clubs, over their game-time copies.
void BM_LineupInitTwoClubs(benchmark::State& state)
{
    if (!Bench_LoadSampleLeague())
    {
        state.SkipWithError("sample league refused");
        return;
    }
    Stats_GTDB_Clear();
    Stats_GTDB_Open(3, 17);
    for (auto _ : state)
    {
        Lineup_Init(3, 17, 1);
        benchmark::DoNotOptimize(Lineup_GetPlayerFromPosition(1, 10));
    }
    Stats_GTDB_Close(0);
}
BENCHMARK(BM_LineupInitTwoClubs);

// Four variants and the rotation of all 30 clubs, each over its own copies.
void BM_LineupsAndRotationsAllClubs(benchmark::State& state)
{
    if (!Bench_LoadSampleLeague())
    {
        state.SkipWithError("sample league refused");
        return;
    }
    for (auto _ : state)
        for (int iTeam = 0; iTeam < 30; ++iTeam)
        {
            Lineup_AdjustLineup(iTeam, 0);
            Lineup_MakePitchingChanges(iTeam);
        }
}
BENCHMARK(BM_LineupsAndRotationsAllClubs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
