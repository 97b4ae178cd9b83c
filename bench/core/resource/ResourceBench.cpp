// Loading the sample disc's game set unpaced, on the virtual clock: initGame called until it
// answers 1, then freeGame, after the cold start has put the system set in place.

#include <benchmark/benchmark.h>

#include "platform/kernel/Kernel.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/resource/Resource.h"
#include "src/game/Game.h"
#include "src/shell/Title.h"
#include "tests/SoundModuleStart.h"

namespace
{

void BM_InitGame(benchmark::State& state)
{
    Kernel_Reset(Kernel_VirtualClock());
    if (!TestStart_BindSoundModule())
    {
        state.SkipWithError("the sound module did not bind");
        return;
    }
    Mn_object = Mn_tsObject{};
    psTimerStart();
    RsEventHandler(rsINITIALIZE, nullptr);
    RsEventHandler(rsRWINITIALIZE, nullptr);
    while (Title_InitTitleColdStartInits() == 0)
    {
    }
    ClResource& r = *Mn_GetResources();
    Game_tSettings settings{};
    settings.ausersettings[0].eTeam = 3;
    settings.ausersettings[1].eTeam = 7;
    settings.ausersettings[1].eUniformType = 1;
    int iCalls = 0;
    for (auto _ : state)
    {
        while (r.initGame(&settings) == 0)
            ++iCalls;
        state.PauseTiming();
        r.freeGame();
        state.ResumeTiming();
    }
    state.counters["calls"] =
        benchmark::Counter(double(iCalls), benchmark::Counter::kAvgIterations);
    RsEventHandler(rsRWTERMINATE, nullptr);
    psTimerStop();
}
BENCHMARK(BM_InitGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
