// The first park by day loaded into the kit and drawn at 640 x 448 through the game camera: what
// the stadium and game-frame benchmarks share.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwTexture.h"
#include "src/core/memory/Mem.h"
#include "src/render/RenderGame.h"

namespace benchpark
{

struct ParkFrame
{
    Mem_tHeap heap{};
    _View_tView view{};
    Ren_tRender render{};
    RwTexDictionary* dictionary = nullptr;
    RpClump* model = nullptr;
};

// Starts the kit, loads the park's dictionary and model and sets up the camera and renderer (the
// caller runs Ren_Update once its camera is placed); false, with the benchmark skipped, on failure.
bool Open(ParkFrame* park, benchmark::State& state);
// One frame: clear to sky, the world pass, the scene drawn.
void Draw(ParkFrame* park);
void Close(ParkFrame* park);

}  // namespace benchpark
