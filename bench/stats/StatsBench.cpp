// Figures for the player database: whole-league sorts and criteria searches over the majors.

#include <benchmark/benchmark.h>

#include <vector>

#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "tools/mkdisc/league/League.h"

namespace
{
std::vector<uint8_t> _region;
std::vector<uint8_t> _teams;

void _LoadSampleLeague()
{
    static bool bLoaded = false;
    if (bLoaded)
    {
        return;
    }
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    const std::vector<uint8_t> players = MkLeague_PlayerFile(league);
    _teams = MkLeague_TeamFile(league);
    Stats_pTeamDB = reinterpret_cast<Stats_tTeamDBForm*>(_teams.data() + STATS_DB_HEADER_SIZE);
    _region.resize(players.size() + STATS_CAREER_POOL_SIZE);
    Stats_Reset();
    bLoaded = Stats_LoadFromMemory(players.data(), static_cast<uint32_t>(players.size()), _region.data(),
                                   static_cast<uint32_t>(_region.size()));
}

// Sort of the whole league (1,555 records) by one key, alternating direction so every
// iteration reorders the list.
void BM_SortLeagueByKey(benchmark::State& state)
{
    _LoadSampleLeague();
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
    _LoadSampleLeague();
    constexpr int nSearches = 10000;
    for (auto _ : state)
    {
        int nFound = 0;
        for (int i = 0; i < nSearches; ++i)
        {
            Stats_SetAccessValueByKey(SearchCriteria_MajorPosTeam, Stats_kPlayer_Team_Key, static_cast<uint32_t>(i % 30));
            Stats_SetAccessValueByKey(SearchCriteria_MajorPosTeam, Stats_kPlayer_Pos_Key, static_cast<uint32_t>(1 + i % 10));
            nFound += Stats_FindNextPlayer(nullptr, SearchCriteria_MajorPosTeam, 0) != nullptr;
        }
        benchmark::DoNotOptimize(nFound);
    }
    state.SetItemsProcessed(state.iterations() * nSearches);
}
BENCHMARK(BM_CriteriaSearchesOverMajors)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
