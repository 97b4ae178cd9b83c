// One movie frame: the update of every timeline and the drawing walk with its film-loop
// requests.

#include <benchmark/benchmark.h>

#include "src/movie/DMVRuntime.h"
#include "tests/movie/MovieBytes.h"

namespace
{

std::vector<uint8_t> _file;
DMV_tMaterials _materials;

void* _Handler(DMV_CallBackInfo* p)
{
    if (p->action == dmvsym_loadMovie)
    {
        DMV_PutBufferPointer(p->buffer, 0, _file.data());
        DMV_PutBufferPointer(p->buffer, 1, &_materials);
        DMV_PutBufferPointer(p->buffer, 2, reinterpret_cast<void*>(uintptr_t(_file.size())));
        return p->buffer;
    }
    if (p->action == dmvsym_filmLoopInfoRequest)
        return DMV_FilmLoopOf(p);
    return nullptr;
}

// 50 clips on the main timeline, each holding a clip that holds a two-frame clip moving five
// objects: 150 clips three deep and 400 objects, the whole object pool.
std::vector<uint8_t> _MakeMovie()
{
    std::vector<std::vector<uint8_t>> main = {MvSprite(0, 1)};
    for (int i = 0; i < 50; ++i)
        main.push_back(MvPlace(i + 1, 1, i % 2 ? "HZ_Q1" : "", 12 * i, 8));
    main.push_back(MvShow());
    main.push_back(MvEnd());
    std::vector<std::vector<uint8_t>> inner = {MvSprite(3, 2)};
    for (int d = 1; d <= 5; ++d)
        inner.push_back(MvPlace(d, -1, "", d, d));
    inner.push_back(MvShow());
    for (int d = 1; d <= 5; ++d)
        inner.push_back(MvPlace(d, -1, "", 2 * d, d, true));
    inner.push_back(MvShow());
    inner.push_back(MvEnd());
    return MovieFile(
        "BENCH", {}, {},
        {MvJoin(main), MvJoin({MvSprite(1, 1), MvPlace(1, 2, "", 3, 3), MvShow(), MvEnd()}),
         MvJoin({MvSprite(2, 1), MvPlace(1, 3, "", 1, 2), MvShow(), MvEnd()}), MvJoin(inner)});
}

void BM_MovieUpdate(benchmark::State& state)
{
    _file = _MakeMovie();
    DMV_Init();
    static const DMV_tMovieSourceData kSource = {"BENCH", _Handler, 0};
    DMV_StartMovie(&kSource);
    DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    for (int i = 0; i < DMV_kObjectCount; ++i)
        if (DMV_structObj* o = DMV_ObjectSlot(i);
            o->pChildScore != nullptr && o->placeObject.iNameSymb == dmvsym_HZ_Q1)
            o->pChildScore->iFlags |= DMV_SCORE_FILMLOOP;
    for (auto _ : state)
    {
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
        DMV_Draw(nullptr);
    }
    int iObjects = 0;
    for (int i = 0; i < DMV_kObjectCount; ++i)
        iObjects += DMV_ObjectSlot(i)->pParentScore != nullptr ? 1 : 0;
    state.counters["objects"] = iObjects;
    DMV_CloseMovie(nullptr);
}
BENCHMARK(BM_MovieUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
