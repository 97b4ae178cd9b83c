// One movie frame: the update of every timeline and the drawing walk with its film-loop
// requests; text fields asking for their texts each frame, laid out and packed when changed.

#include <benchmark/benchmark.h>

#include "src/movie/DMVRuntime.h"
#include <cstdio>
#include <cstring>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/movie/Mesh.h"
#include "src/movie/ScrollBar.h"
#include "src/movie/Shape.h"
#include "src/render/RenMaterial.h"
#include "tests/movie/MovieBytes.h"
#include "tests/movie/ShapeBytes.h"
#include "tools/mkdisc/movie/MovieCompile.h"
#include "tools/mkdisc/movie/MovieFonts.h"

#include <algorithm>
#include <string>

namespace
{

// The bytes of the movie under test. Each benchmark fills this before DMV_StartMovie, because
// _Handler answers a load request with whatever pointer and size it holds at that moment.
std::vector<uint8_t> _file;
// Filled by BM_BusyScreen alone; the other two benchmarks hand it over as it stands.
DMV_tMaterials _materials;

// Shared base of the three benchmarks' answers: the other two handlers pass on what they don't
// answer themselves. A load request is answered in three pointer slots (file, materials, file
// size), the size travelling as an integer cast to a pointer. A request of a kind not known here
// gets null.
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
// Moves only while _bChanging is set, since the increment sits in that branch of the conditional.
uint32_t _uiAsked = 0;

void* _TextHandler(DMV_CallBackInfo* p)
{
    if (p->action != dmvsym_stringDataRequest)
        return _Handler(p);
    // The answer is a 32-bit offset at the start of the buffer, with the text at that offset, here
    // byte 16.
    auto* pBuf = reinterpret_cast<char*>(p->buffer);
    const int32_t iOffset = 16;
    std::memcpy(pBuf, &iOffset, 4);
    // The remainder keeps the number at five digits, so the text stays at 7 + 5 = 12 characters:
    // "Player 00001" first, and after 99999 comes 00000. Without changes every request gets
    // "Player 12345".
    std::snprintf(pBuf + iOffset, 64, "Player %05u", _bChanging ? ++_uiAsked % 100000 : 12345u);
    return p->buffer;
}

// 50 clips on the main timeline, each holding a clip that holds a two-frame clip moving five
// objects: 150 clips three deep and 400 objects, the whole object pool.
std::vector<uint8_t> _MakeMovie()
{
    std::vector<std::vector<uint8_t>> main = {MvSprite(0, 1)};
    // The clips at odd i carry the name HZ_Q1, 25 of the 50; BM_MovieUpdate finds them by it.
    for (int i = 0; i < 50; ++i)
        main.push_back(MvPlace(i + 1, 1, i % 2 ? "HZ_Q1" : "", 12 * i, 8));
    main.push_back(MvShow());
    main.push_back(MvEnd());
    std::vector<std::vector<uint8_t>> inner = {MvSprite(3, 2)};
    for (int d = 1; d <= 5; ++d)
        inner.push_back(MvPlace(d, -1, "", d, d));
    inner.push_back(MvShow());
    // The second frame places the same five depths again, at x = 2 * d in place of d: depth 5 goes
    // from 5 to 10. This keeps the innermost clips moving on every loop of their two frames.
    for (int d = 1; d <= 5; ++d)
        inner.push_back(MvPlace(d, -1, "", 2 * d, d, true));
    inner.push_back(MvShow());
    inner.push_back(MvEnd());
    // Clip 1 places clip 2, which places clip 3, so one entry of the main timeline costs 1 + 1 + 1
    // + 5 = 8 objects, and 50 of them make the 400.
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
    // The loop below looks for objects that already own a child score, so the movie runs for two
    // updates before it.
    DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    // Turns the HZ_Q1 clips into film loops, so that the timed drawing also pays for their
    // requests, which _Handler answers through DMV_FilmLoopOf.
    for (int i = 0; i < DMV_kObjectCount; ++i)
        if (DMV_structObj* o = DMV_ObjectSlot(i);
            o->pChildScore != nullptr && o->placeObject.iNameSymb == dmvsym_HZ_Q1)
            o->pChildScore->iFlags |= DMV_SCORE_FILMLOOP;
    for (auto _ : state)
    {
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
        DMV_Draw(nullptr);
    }
    // Counts the slots that belong to a score once timing is over. The movie is built for 400, so
    // a lower figure means that less was measured than intended.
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
    // Character cells stand in a grid 16 to a row, 12 apart across and 16 down: 'A' (65) lies at x
    // = 12, y = 64. The range starts at 33, so the space in the texts has no cell.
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
    // All 200 fields are instances of the one text record, tag 1, made directly by the factory and
    // not by a timeline. They must therefore be drawn and given back by hand.
    for (int i = 0; i < 200; ++i)
        fields.push_back(_theShapeFactory.CreateInstance(nullptr, DMV_GetRLEFromTagID(nullptr, 1)));
    // Copies of the identity placement in which only the translation differs: five columns 120
    // apart and 40 rows 11 apart. Field 7 lands at (240, 11), field 199 at (480, 429).
    std::vector<CFlashPlaceObject> places(fields.size(), *DMV_IdentityPlaceObject());
    for (size_t i = 0; i < places.size(); ++i)
    {
        places[i].m_matMatrix.aaf[2][0] = float(i % 5) * 120.0f;
        places[i].m_matMatrix.aaf[2][1] = float(i / 5) * 11.0f;
    }
    // A run with changing texts leaves the flag set, so it is cleared here. The untimed draw that
    // follows then gives every field its constant text, and a run with argument 0 measures
    // redrawing without the first layout.
    _bChanging = false;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i] != nullptr)
            fields[i]->Draw(&places[i], 0);
    _bChanging = state.range(0) != 0;
    for (auto _ : state)
    {
        // The timed part holds no timeline update, only the fields' drawing between the mesh
        // calls.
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

// A statistics page on the sample theme: 20 rows of 10 text fields on a panel under the header,
// and the first scroll bar with its thumb.
std::string _BusySource()
{
    std::string s = "movie BUSY\nbackground #0a1630\ninclude ../theme.mvs\nscreen Drawing_Menu\n"
                    "  use TitleBar 0 0\n"
                    "  text 0 12 640 30 AGMdCn18 center #f0e0a0 \"Batting Leaders\"\n"
                    "  rect 20 70 580 360 round 12 fill #46698fcc stroke 2 #a0bad8\n";
    // The name Cell_row_column is the link to _BusyHandler, which reads both numbers back from it.
    // The last cell starts at (536, 403) and ends at (590, 419), inside the panel's edges at 600
    // and 430.
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 10; ++c)
            s += "  text " + std::to_string(32 + 56 * c) + " " + std::to_string(80 + 17 * r) +
                 " 54 16 Arial13 " + (c == 0 ? "left" : "right") + " #ffffff field Cell_" +
                 std::to_string(r) + "_" + std::to_string(c) + "\n";
    s += "  loop scrollV1_floop 606 80\n"
         "    rect 0 0 10 340 round 5 fill #22304e\n"
         "    picture scrollThumb_floop 0 0 10 340 fill #d88a30\n"
         "  end\n";
    return s;
}

// The busy page's answers: every cell's text (the row of the frame changes), the scroll bar's
// thumb, the film loops as they are.
uint32_t _uiBusyFrame = 0;
void* _BusyHandler(DMV_CallBackInfo* p)
{
    if (p->action == dmvsym_spriteInfoRequest && p->field == dmvsym_scrollThumb_floop)
        return ScrollBar_DrawThumb(dmvsym_scrollV1_floop, DMV_SpriteOf(p));
    if (p->action != dmvsym_stringDataRequest)
        return _Handler(p);
    const char* pName = DMV_SymbolName(p->field);
    int r = 0, c = 0;
    // Both numbers must be read; a field with a name of another form gets null.
    if (pName == nullptr || std::sscanf(pName, "Cell_%d_%d", &r, &c) != 2)
        return nullptr;
    auto* pBuf = reinterpret_cast<char*>(p->buffer);
    const int32_t iOffset = 16;
    std::memcpy(pBuf, &iOffset, 4);
    // Only the row whose turn it is adds the frame number. In frame 45 that is row 5, where column
    // 2 shows 45 + 185 + 22 = 252; in frame 46 it falls back to 207 while row 6 takes its turn.
    // Column 0 ignores the seed, so the names stay.
    const uint32_t uiSeed = uint32_t(r) == _uiBusyFrame % 20 ? _uiBusyFrame : 0;
    if (c == 0)
        std::snprintf(pBuf + iOffset, 64, "Player %02d", r + 1);
    else
        std::snprintf(pBuf + iOffset, 64, "%u", (uiSeed + uint32_t(r * 37 + c * 11)) % 1000);
    return p->buffer;
}

// BusyScreen: one frame of a statistics page (themed panels, 200 text fields, a scroll bar, one
// row changing each frame), updated and drawn through the 2D driver into the software
// synthesizer.
void BM_BusyScreen(benchmark::State& state)
{
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
    // The engine calls above close a kit that may still be open; their results are ignored because
    // it may equally be closed.
    Gs_Reset();
    Dma_Reset();
    if (!RwEngineInit(nullptr, 1, 0) || !RwEngineOpen(nullptr) || !RwEngineSetVideoMode(0) ||
        !RwEngineStart())
    {
        state.SkipWithError("the kit did not start");
        return;
    }
    // The folder of a sample movie, so that the page's relative include of the theme is resolved
    // from there.
    const std::string sFolder =
        MkMovie_SamplePath("ATTRACT").substr(0, MkMovie_SamplePath("ATTRACT").rfind('/'));
    const MkMovie_tResult movie = MkMovie_CompileText(_BusySource(), "busy.mvs", sFolder);
    if (!movie.sError.empty())
    {
        state.SkipWithError(movie.sError.c_str());
        return;
    }
    _file = movie.bytes;
    // The font atlases as the sample disc makes them: white, the coverage as alpha.
    std::vector<Ren_tMaterial> mats;
    for (const std::string& name : movie.textureNames)
    {
        const MkFont_tFont& font = MkFont_Make(name.substr(4));
        // At least 8 rows; those beyond the font's own coverage come out with alpha 0 through the
        // bounds test below.
        const int w = font.iAtlasWidth, h = std::max(8, font.iAtlasHeight);
        RwRaster* r = RwRasterCreate(w, h, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
        uint8_t* pPixels = RwRasterLock(r, 0, rwRASTERLOCKWRITE);
        for (int y = 0; pPixels != nullptr && y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const size_t i = size_t(y * w + x);
                // Scales coverage 0..255 to alpha 0..128 with rounding, as 128 is full opacity on
                // the GS: 255 gives 128, and 128 gives 64.
                const uint32_t a =
                    i < font.coverage.size() ? (font.coverage[i] * 128u + 127u) / 255u : 0u;
                const uint32_t u = 0x00FFFFFFu | a << 24;
                std::memcpy(pPixels + y * r->stride + x * 4, &u, 4);
            }
        RwRasterUnlock(r);
        mats.push_back({0, RwTextureCreate(r)});
        mats.back().s32TSP = _iDefaultMaterialSwitches;
    }
    _materials = {};
    // Start and end pointers into mats, taken only after the last push_back, since growth would
    // move the elements.
    _materials.ppMaterialTable[0] = mats.data();
    _materials.ppMaterialTable[5] = mats.data() + mats.size();
    _materials.nCount = int(mats.size());
    DMV_Init();
    static const DMV_tMovieSourceData kSource = {"BUSY", _BusyHandler, 0};
    DMV_StartMovie(&kSource);
    ScrollBar_Init(dmvsym_scrollV1_floop, 120, 20, 1);
    for (int i = 0; i < 3; ++i)
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    for (auto _ : state)
    {
        // Advanced before the update, so that the texts requested in this iteration see the new
        // frame number.
        ++_uiBusyFrame;
        ScrollBar_SetPos(dmvsym_scrollV1_floop, int(_uiBusyFrame % 100));
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
        DMV_DrawHandler(nullptr);
    }
    state.counters["fields"] = 200;
    state.counters["gs_errors"] = double(Gs_GetStats().nErrors);
    // The movie is closed before the textures its materials refer to are destroyed, and those go
    // before the engine stops.
    DMV_CloseMovie(nullptr);
    for (Ren_tMaterial& m : mats)
        RwTextureDestroy(m.prwTexture);
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
}
BENCHMARK(BM_BusyScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
