// The computer manager's substitution rules before a plate appearance, over two sample clubs'
// game-time copies in a close ninth inning of an exhibition game.

#include <benchmark/benchmark.h>

#include "bench/stats/SampleLeague.h"
#include "src/core/main/Rand.h"
#include "src/core/util/Event.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/stats/GStats.h"
#include "src/stats/GStatsInternal.h"
#include "src/stats/StatsGTDB.h"

namespace
{

constexpr int kAway = 3, kHome = 17;

// A fresh game between the two clubs, top of the ninth with one out, the visitors a run behind;
// the home pitcher's line as given.
bool _StartCloseNinth(int iPitches, int iHits, int iEarnedRuns)
{
    if (!Bench_LoadSampleLeague())
        return false;
    Preg_ShellGameSettings.iGameLength = 9;
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
    Event_Init();
    Stats_GTDB_Close(0);
    GStats_ClearGame();
    Stats_GTDB_Clear();
    Stats_GTDB_Open(kAway, kHome);
    Lineup_Init(kAway, kHome, 1);
    GStats_Init(1, 1, 9);
    GStats_SetLineups();
    _gameStatsInfo.iInning = 9;
    _gameStatsInfo.iOutCnt = 1;
    GStats_GetTeamStatsPtr(GEvt_HomeTeam)->aInnings[0].nRuns = 3;
    GStats_GetTeamStatsPtr(GEvt_VisitTeam)->aInnings[0].nRuns = 2;
    GStats_tPlayerStatGatherInfo* g = GStats_GetPlayerGameStats(
        GEvt_HomeTeam, Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher));
    if (g == nullptr)
        return false;
    g->nPSTAT_PITCH_COUNT = int16_t(iPitches);
    g->nPSTAT_H = int16_t(iHits);
    g->nPSTAT_ER = int16_t(iEarnedRuns);
    g->nPSTAT_IP = 24;
    return true;
}

int _PitcherID()
{
    const Stats_tDBForm* p = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
    return p != nullptr ? p->s16GENERAL_ID : -1;
}

// Both rules for one plate appearance, the usual case in which nothing changes; the counter
// says how often the pitcher did change.
void BM_BothRulesCloseNinth(benchmark::State& state)
{
    Rand_srand(7);
    if (!_StartCloseNinth(70, 2, 0))
    {
        state.SkipWithError("sample league or game refused");
        return;
    }
    int64_t nChanges = 0;
    for (auto _ : state)
    {
        const int iBefore = _PitcherID();
        Sub_DefensiveSubstitutions(GEvt_HomeTeam);
        Sub_OffensiveSubstitutions(GEvt_VisitTeam, 4, 1);
        nChanges += _PitcherID() != iBefore ? 1 : 0;
    }
    state.counters["changes"] =
        benchmark::Counter(double(nChanges), benchmark::Counter::kAvgIterations);
    Stats_GTDB_Close(0);
}
BENCHMARK(BM_BothRulesCloseNinth);

// The defensive rule for a spent starter: most calls make a pitching change with its sort of the
// game-time view (the counter says how many). The game is set up again outside the timing.
void BM_PitchingChange(benchmark::State& state)
{
    Rand_srand(7);
    int64_t nChanges = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const bool bReady = _StartCloseNinth(150, 12, 7);
        const int iBefore = _PitcherID();
        state.ResumeTiming();
        if (!bReady)
        {
            state.SkipWithError("sample league or game refused");
            break;
        }
        Sub_DefensiveSubstitutions(GEvt_HomeTeam);
        nChanges += _PitcherID() != iBefore ? 1 : 0;
    }
    state.counters["changes"] =
        benchmark::Counter(double(nChanges), benchmark::Counter::kAvgIterations);
    Stats_GTDB_Close(0);
}
BENCHMARK(BM_PitchingChange);

}  // namespace
