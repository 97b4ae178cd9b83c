// The first park drawn through the stadium pipeline from the pitch view behind the plate (the
// first two atomics), instanced once, rasterised at 640 x 448: one frame per iteration.
#include <benchmark/benchmark.h>

#include "bench/render/ParkFrame.h"

#include <cstdint>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Loader.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/render/Playfield.h"
#include "src/render/RenderGame.h"
#include "src/render/ZUDRender.h"
#include "src/render/vu/VuPrograms.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/resources/Stadium.h"

namespace
{

// Times the park's drawing alone, with the rest of the game held still. The mode table gives every
// mode null handlers, so the director can stand in GAME mode without running game code. The
// benchmark opens the park, swaps in that director and a blank set of user options, fixes the
// camera once and then only draws. Director and options are globals, so both are put back after
// the loop and before the park closes.
#define ROW(name)                                                                                  \
    {                                                                                              \
        name, AppDir_NullOnEntryHandler, AppDir_NullControlHandler, AppDir_NullUpdateHandler,      \
            AppDir_NullDrawHandler, AppDir_NullOnExitHandler                                       \
    }
// A surplus row fails to compile, but a missing one would leave a zeroed entry at the end of the
// table.
const AppDir_cModeSpec kQuietTable[APPDIR_MODES] = {
    ROW("NULL"),  ROW("LOADINGMOVIE"), ROW("TITLE"), ROW("ATTRACT"),   ROW("SHELL"),
    ROW("PRE"),   ROW("GAMEINIT"),     ROW("GAME"),  ROW("CUTSCENE"),  ROW("ACTIONREPLAY"),
    ROW("PAUSE"), ROW("INSTANT"),      ROW("SWIPE"), ROW("LASTPITCH"), ROW("GAMETOSHELL"),
};
#undef ROW

void BM_StadiumPitchViewFrame(benchmark::State& state)
{
    benchpark::ParkFrame park;
    if (!benchpark::Open(&park, state))
        return;
    Ren_Update(&park.render);
    // The program's own director comes back afterwards: later benchmarks start the program.
    const AppDir_cAppDir director = AppDir_appdir;
    AppDir_appdir = AppDir_cAppDir(kQuietTable);
    AppDir_appdir.RequestMode(APPDIR_MODE_GAME);
    AppDir_appdir.CheckForModeChange();
    GameCam_SetState(GAMECAM_STATE_PITCH);
    Game_tUserOptions options{};
    // The replacement options are a local variable, so the team's old pointer must be back before
    // this function returns.
    Game_tUserOptions* saved = Team_pteamOffense->poptions;
    Team_pteamOffense->poptions = &options;
    // Looks along the x = y diagonal, 90 units on each axis, while the third coordinate falls from
    // 14 to 4.
    const Vector3_tVector from = {-30.0f, -30.0f, 14.0f}, at = {60.0f, 60.0f, 4.0f};
    Cam_Set(GameCam_pcamera, &from, &at, 0.0f, GameCam_GetFOV());
    RwCamera_Update(GameCam_prwcamera, GameCam_pcamera);
    for (auto _ : state)
        benchpark::Draw(&park);
    // kIsRate divides the count by the elapsed time: 50 iterations in 2 seconds show as 25.
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    Team_pteamOffense->poptions = saved;
    AppDir_appdir = director;
    benchpark::Close(&park);
}
BENCHMARK(BM_StadiumPitchViewFrame)->Unit(benchmark::kMillisecond);

}  // namespace
