// Figures for the player database: whole-league sorts and criteria searches over the majors.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/stats/SampleLeague.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

namespace
{
// Sort of the whole league (1,555 records) by one key, alternating direction so every
// iteration reorders the list.
void BM_SortLeagueByKey(benchmark::State& state)
{
    (void)Bench_LoadSampleLeague();
    const int iKey = static_cast<int>(state.range(0));
    bool bReverse = false;
    for (auto _ : state)
    {
        if (bReverse)
            Stats_SortDBByKeyReverse(iKey);
        else
            Stats_SortDBByKey(iKey);
        bReverse = !bReverse;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Stats_GetMasterRecordCnt()));
}
BENCHMARK(BM_SortLeagueByKey)
    ->Arg(Stats_kPlayer_Weight_Key)  // s16 field
    ->Arg(Stats_kPlayer_Age_Key)     // byte compare
    ->Arg(Stats_kPlayer_Name_Key)    // name compare
    ->Arg(Stats_kPlayer_Pos_Key);    // position compare

// 10,000 criteria searches for the major leaguers of a club at a position.
void BM_CriteriaSearchesOverMajors(benchmark::State& state)
{
    (void)Bench_LoadSampleLeague();
    constexpr int nSearches = 10000;
    for (auto _ : state)
    {
        int nFound = 0;
        for (int i = 0; i < nSearches; ++i)
        {
            Stats_SetAccessValueByKey(SearchCriteria_MajorPosTeam, Stats_kPlayer_Team_Key,
                                      static_cast<uint32_t>(i % 30));
            Stats_SetAccessValueByKey(SearchCriteria_MajorPosTeam, Stats_kPlayer_Pos_Key,
                                      static_cast<uint32_t>(1 + i % 10));
            nFound += Stats_FindNextPlayer(nullptr, SearchCriteria_MajorPosTeam, 0) != nullptr;
        }
        benchmark::DoNotOptimize(nFound);
    }
    state.SetItemsProcessed(state.iterations() * nSearches);
}
BENCHMARK(BM_CriteriaSearchesOverMajors)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
