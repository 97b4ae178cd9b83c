// Gathering the box score of 1,000 scripted games (the example game's events).

#include <benchmark/benchmark.h>

#include <string>

#include "src/core/util/Event.h"
#include "src/stats/GStats.h"
#include "tools/gstatsscript/GStatsScript.h"

namespace
{
// A nine-inning game: each half inning a single, a home run and three strikeouts.
std::string NineInnings()
{
    std::string t = "@length 9\n";
    for (int i = 1; i <= 9; ++i)
    {
        // Side 0 bats before side 1 in each inning, which gives 18 half innings.
        for (int side = 0; side < 2; ++side)
        {
            const std::string s = std::to_string(side);
            t += "inning " + s + " " + std::to_string(i) + "\n";
            t += "play " + s +
                 " 2\npitch 0 12\nswing 1 0\nhit 1 5\nland 0 0\ntouchBase 2 1\nendOfPlay 0 0\n";
            // Player 2, on first from the single, is brought round through base 4 before batter 3
            // touches all four, so each half inning scores two runs.
            t += "play " + s +
                 " 3\npitch 0 12\nswing 1 0\nhit 3 8\nland 2 0\ntouchBase 2 2\ntouchBase 2 3\n"
                 "touchBase 2 4\ntouchBase 3 1\ntouchBase 3 2\ntouchBase 3 3\ntouchBase 3 "
                 "4\nendOfPlay 0 0\n";
            // Each out is written as its own gotOut line, and endOfInning follows the third.
            for (int pid = 4; pid <= 6; ++pid)
            {
                const std::string p = std::to_string(pid);
                t += "play " + s + " " + p +
                     "\npitch 0 12\nball 0 0\npitch 0 12\nswing 1 0\nstrike 0 0\ngotOut " + p +
                     " 3\nendOfPlay 0 0\n";
            }
            t += "endOfInning 0 0\n";
        }
    }
    return t + "endOfGame 0 0\n";
}

void BM_GatherThousandGames(benchmark::State& state)
{
    GStatsScript_tScript script;
    std::string err;
    // Parsing and set-up happen once, outside the timing; the game is set up only if the script
    // parsed.
    if (!GStatsScript_Parse(NineInnings(), &script, &err) || !GStatsScript_SetUpGame(script))
    {
        state.SkipWithError("script");
        return;
    }
    for (auto _ : state)
    {
        for (int g = 0; g < 1000; ++g)
        {
            // Every game starts from cleared statistics, so no counts carry over from the one
            // before.
            GStats_ClearGame();
            GStats_Init(1, 1, script.iGameLength);
            Event_Init();
            GStats_SetLineups();
            GStatsScript_Run(script, 0, script.aEvents.size());
        }
        benchmark::DoNotOptimize(GStats_GetTheScore(GEvt_HomeTeam));
    }
    // One iteration is 1,000 games, so the reported rate is games per second: 5 iterations count
    // as 5,000 items.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_GatherThousandGames)->Unit(benchmark::kMillisecond);
}  // namespace
