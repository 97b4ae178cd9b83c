// One movie frame: the update of every timeline and the drawing walk with its film-loop
// requests; text fields asking for their texts each frame, laid out and packed when changed.

#include <benchmark/benchmark.h>

#include "src/movie/DMVRuntime.h"
#include <cstdio>
#include <cstring>

#include "src/movie/Shape.h"
#include "tests/movie/MovieBytes.h"
#include "tests/movie/ShapeBytes.h"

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

// The text fields' answers: 12 characters, a new text at every request while bChanging.
bool _bChanging = false;
uint32_t _uiAsked = 0;

void* _TextHandler(DMV_CallBackInfo* p)
{
    if (p->action != dmvsym_stringDataRequest)
        return _Handler(p);
    auto* pBuf = reinterpret_cast<char*>(p->buffer);
    const int32_t iOffset = 16;
    std::memcpy(pBuf, &iOffset, 4);
    std::snprintf(pBuf + iOffset, 64, "Player %05u", _bChanging ? ++_uiAsked % 100000 : 12345u);
    return p->buffer;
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

// 200 text fields of 12 characters drawn in a frame: state.range(0) 1 when every text changes
// (laid out again and packed), 0 when none does (only redrawn).
void BM_TextFields(benchmark::State& state)
{
    std::vector<FontCell> cells;
    for (int c = 33; c <= 126; ++c)
        cells.push_back({c, (c % 16) * 12, (c / 16) * 16, 8, 12, 0, 1, 9});
    std::vector<uint8_t> fonts = FontBlock(1, 0, 14, 4, 126, cells);
    fonts.insert(fonts.end(), 4, 0);
    _file = MovieFile(
        "TEXT", {}, {"Arial15", "Title_Field"},
        {MovieOneFrame(), EditTextRecord(1, 0, 4000, 0, 400, 0x2084, 1, 0xFFFFFFFF, 0, 0, 2, "")},
        fonts);
    MovieAddBlock(&_file, "TEXTURE RECORDS",
                  TextureRecords({{1, 0, 0, 0, 1.0f / 256, 1.0f / 256}}));
    DMV_Init();
    static const DMV_tMovieSourceData kSource = {"TEXT", _TextHandler, 0};
    DMV_StartMovie(&kSource);
    DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    std::vector<CFlashShape*> fields;
    for (int i = 0; i < 200; ++i)
        fields.push_back(_theShapeFactory.CreateInstance(nullptr, DMV_GetRLEFromTagID(nullptr, 1)));
    std::vector<CFlashPlaceObject> places(fields.size(), *DMV_IdentityPlaceObject());
    for (size_t i = 0; i < places.size(); ++i)
    {
        places[i].m_matMatrix.aaf[2][0] = float(i % 5) * 120.0f;
        places[i].m_matMatrix.aaf[2][1] = float(i / 5) * 11.0f;
    }
    _bChanging = false;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i] != nullptr)
            fields[i]->Draw(&places[i], 0);
    _bChanging = state.range(0) != 0;
    for (auto _ : state)
    {
        CMesh::BeginDraw();
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i] != nullptr)
                fields[i]->Draw(&places[i], 0);
        CMesh::EndDraw();
    }
    state.counters["fields"] = double(fields.size());
    for (CFlashShape* pField : fields)
        _theShapeFactory.DeleteInstance(pField);
    DMV_CloseMovie(nullptr);
}
BENCHMARK(BM_TextFields)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
