// One unpaced idle pass of the frame loop with the stand-in modes, on the virtual clock:
// the cost of the loop itself (clock, director, handlers, vertical-blank wait) per tick.

#include <benchmark/benchmark.h>

#include "platform/kernel/Kernel.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"

namespace
{

void BM_IdlePass(benchmark::State& state)
{
    Kernel_Reset(Kernel_VirtualClock());
    Mn_object = Mn_tsObject{};
    psTimerStart();
    PS2VSync_InstallVsyncHandler();
    RsEventHandler(rsINITIALIZE, nullptr);
    RsEventHandler(rsSTARTSHELL, nullptr);
    for (auto _ : state)
    {
        Kernel_StepVirtualClockToTick(Mn_object.uiVideoFrame + 1);
        RsEventHandler(rsIDLE, nullptr);
    }
    state.counters["ticks"] = double(Mn_object.uiGameFrame);
    psTimerStop();
    PS2VSync_RemoveVsyncHandler();
}
BENCHMARK(BM_IdlePass);

}  // namespace

BENCHMARK_MAIN();
