// The plate-appearance model: both halves of one set-up between two sample clubs; a whole
// simulated game.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/stats/SampleLeague.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/game/Stadium.h"
#include "src/season/Simulation.h"
#include "src/shell/EndOfGame.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamDB.h"
#include "tests/core/file/MemFileSys.h"
#include "tools/mkdisc/disc/DirWriter.h"
#include "tools/mkdisc/game/Stadiums.h"
#include "tools/mkdisc/season/SimTables.h"

namespace
{
// The sample league, its parks and the disc's simulation tables, loaded once.
bool _LoadSimulation()
{
    // Set only after every step has worked, so a failed call starts over next time.
    static bool bLoaded = false;
    // Static because memHeap stays the active heap, over this one-megabyte buffer, after the
    // function returns.
    static std::vector<uint8_t> heap(1 << 20), parks;
    static Mem_tHeap memHeap;
    if (bLoaded)
        return true;
    if (!Bench_LoadSampleLeague())
        return false;
    parks = MkGame_StadiumFile();
    if (!StadiumDB_Adopt(parks.data(), static_cast<uint32_t>(parks.size())))
        return false;
    std::vector<MkDisc_tDirMember> members;
    // Name and contents are paired by index, so Sim_apszTableNames must keep the order of
    // Sim_tTable.
    for (int i = 0; i < Sim_kTableCnt; ++i)
        members.push_back({Sim_apszTableNames[i], MkSim_TableFile(static_cast<Sim_tTable>(i))});
    std::vector<uint8_t> archive;
    if (!MkDisc_BuildDir(members, &archive))
        return false;
    // The archive must be in the memory file system before the Sim_Init steps below run.
    memfs::Files()["STATS\\STATS.BIN"] = archive;
    ClRwFileSys::init(&memfs::kFunctions);
    Mem_InitAHeap(&memHeap, "bench", reinterpret_cast<uintptr_t>(heap.data()), heap.size(), 16, 0);
    Mem_SetActiveHeap(&memHeap);
    int iStep = 0;
    // Each call returns the step to pass to the next, and 0 means done. As 0 is also the first
    // step, the test has to follow the call.
    do
        iStep = Sim_Init(iStep);
    while (iStep != 0);
    // Leaving the loop does not prove the tables were accepted; only a null refused member does.
    bLoaded = Sim_GetRefusedMember() == nullptr;
    return bLoaded;
}

void BM_PlateAppearanceSetUp(benchmark::State& state)
{
    if (!_LoadSimulation())
    {
        state.SkipWithError("simulation tables or sample league refused");
        return;
    }
    Stats_GTDB_Clear();
    Stats_GTDB_Open(3, 17);
    Lineup_Init(3, 17, 1);
    _tSimulationData* pData = Sim_GetSimulationData();
    // No game is simulated here, so the clubs are set by hand and must match those opened above.
    pData->aTeamProbabilites[0].pTeamDB = &Stats_pTeamDB[3];
    pData->aTeamProbabilites[1].pTeamDB = &Stats_pTeamDB[17];
    // Done once before the loop, so only the batter's two halves are timed.
    Sim_SetPitcherProbabilites(GEvt_VisitTeam);
    Sim_SetPitcherProbabilites(GEvt_HomeTeam);
    Rand_srand(1);
    int iSlot = 0;
    for (auto _ : state)
    {
        Sim_tAtBatProbablilites& ab = pData->aTeamProbabilites[0].aAB[iSlot];
        _SetUpBatterProbibilites1(&ab, GEvt_VisitTeam, iSlot);
        _SetUpBatterProbibilites2(&ab, GEvt_VisitTeam);
        benchmark::DoNotOptimize(ab.f1B);
        // Cycles through the nine slots: after 7 comes 8, then 0.
        iSlot = iSlot == 8 ? 0 : iSlot + 1;
    }
    Stats_GTDB_Close(0);
}
BENCHMARK(BM_PlateAppearanceSetUp);

// One simulated game between two sample clubs (an exhibition), from opening the game-time copies
// to folding the box score away.
void BM_SimulateGame(benchmark::State& state)
{
    if (!_LoadSimulation())
    {
        state.SkipWithError("simulation tables or sample league refused");
        return;
    }
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
    Preg_ShellGameSettings.iGameLength = 9;
    // Kept outside the loop so that games differ: the first uses seed 1, the second seed 2.
    uint32_t uSeed = 1;
    for (auto _ : state)
    {
        Stats_GTDB_Clear();
        Stats_GTDB_Open(3, 17);
        Rand_srand(uSeed++);
        benchmark::DoNotOptimize(Sim_SimulateGame(3, 17));
        Preg_ProcessEndOfGame();
    }
}
BENCHMARK(BM_SimulateGame);
}  // namespace

BENCHMARK_MAIN();
