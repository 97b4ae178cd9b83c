// The statistics pages on the sample league after a seeded half season: a sort by batting
// average with the page's text, the text alone (what every frame asks), and the text laid out
// and drawn through the movie's text field into the software synthesizer. The page is a fixture
// ruler of 20 rows by 10 columns over every player of the league.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/Rand.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Font.h"
#include "src/render/RenMaterial.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tools/coldstart/ColdStart.h"
#include "tools/mkdisc/movie/MovieCompile.h"
#include "tools/mkdisc/movie/MovieFonts.h"

namespace
{

// Ten columns at x 0 (the name, left) and 150 .. 550 (centred), twenty rows.
const _tRuler _kRuler = {10,
                         1,
                         0,
                         20,
                         0,
                         {0, 150, 200, 250, 300, 350, 400, 450, 500, 550},
                         {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                         nullptr};
// Every player of the league.
Stats_tAccessInfo _kAll[] = {{Stats_kNull_Key, 0}};

// The program started on the sample disc with a new season whose first half was simulated, once.
bool _HalfSeason()
{
    static int iState = 0;
    if (iState != 0)
        return iState == 1;
    iState = -1;
    bool bFinished = false;
    if (!ColdStart_Run("bench_stats_screens", nullptr, 1, &bFinished) || !bFinished)
        return false;
    Season_tSeasonChoices choices = {};
    choices.iSeasonLength = int8_t(SEASON_LENGTH_CNT - 1);
    if (!ColdStart_NewSeason(choices))
        return false;
    Season_tSeason* s = Season_GetCurrentSeason();
    Rand_srand(1);
    const int nHalf = s->iScheduleLength / 2;
    for (int i = 0; i < nHalf; ++i)
    {
        Season_tMatchup* m = &s->aSchedule[i];
        _AdjustDate(&m->date);
        if (!_SimulateGame(m))
            return false;
    }
    iState = 1;
    return true;
}

// Slot 0 on the batters' columns of the player statistics page, over the whole league.
void _SetUpPage()
{
    StDisp_SetScreen(0, dmvsym_Season_PlayerStats_Menu, 0);
    _tStatsPageInfo& p = _aStatsDisplayInfoTab[0];
    p.pRuler = &_kRuler;
    p.pPrintFields = _aPlayerStatsNonPitcherFields;
    p.pToggleFields = nullptr;
    (void)Stats_CopyAccessInfo(p.aAccessInfo, StDisp_kCriteriaCnt, _kAll);
    StDisp_ChangeRecord(0, 0, 0);
    StDisp_ChangeRow(0, 0, 0);
}

char _aText[StDisp_kLineBytes * 4];

size_t _PageText()
{
    StDisp_GetFieldText(_aText, sizeof(_aText), 0, dmvsym_StatsTitle_Field);
    size_t n = std::strlen(_aText);
    StDisp_GetFieldText(_aText, sizeof(_aText), 0, dmvsym_StatsDisp_Field);
    return n + std::strlen(_aText);
}

void BM_SortByAverageAndText(benchmark::State& state)
{
    if (!_HalfSeason())
    {
        state.SkipWithError("no half season on the sample disc");
        return;
    }
    _SetUpPage();
    StDisp_GetDisplayRecordCnt(0);
    state.counters["players"] = _aStatsDisplayInfoTab[0].iRecordCnt;
    for (auto _ : state)
    {
        StDisp_SortByFixedColumn(0, 3);  // AVG; a second press reverses, the cost is the same
        benchmark::DoNotOptimize(_PageText());
    }
}
BENCHMARK(BM_SortByAverageAndText)->Unit(benchmark::kMicrosecond);

void BM_PageText(benchmark::State& state)
{
    if (!_HalfSeason())
    {
        state.SkipWithError("no half season on the sample disc");
        return;
    }
    _SetUpPage();
    StDisp_SortByFixedColumn(0, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(_PageText());
    state.counters["bytes"] = double(_PageText());
}
BENCHMARK(BM_PageText)->Unit(benchmark::kMicrosecond);

std::vector<uint8_t> _file;
DMV_tMaterials _materials;

// The page's two fields from slot 0; the film loops as they are.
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
    if (p->action != dmvsym_stringDataRequest ||
        (p->field != dmvsym_StatsDisp_Field && p->field != dmvsym_StatsTitle_Field))
        return nullptr;
    char* pText = reinterpret_cast<char*>(p->buffer) + DMV_kTextOffset;
    StDisp_GetFieldText(pText, unsigned(std::min(2044, p->bufferSize - DMV_kTextOffset)), 0,
                        p->field);
    p->buffer[0] = DMV_kTextOffset;
    return p->buffer;
}

// Text and drawing: the page on its frame (no backdrop), updated and drawn through the 2D driver
// into the software synthesizer. With argument 1 the cursor row moves every frame, so the list's
// text changes and is laid out and packed again; with 0 the same text is only drawn.
void BM_PageTextAndDrawing(benchmark::State& state)
{
    if (!_HalfSeason())
    {
        state.SkipWithError("no half season on the sample disc");
        return;
    }
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
    Gs_Reset();
    Dma_Reset();
    if (!RwEngineInit(nullptr, 1, 0) || !RwEngineOpen(nullptr) || !RwEngineSetVideoMode(0) ||
        !RwEngineStart())
    {
        state.SkipWithError("the kit did not start");
        return;
    }
    const std::string sFolder =
        MkMovie_SamplePath("ATTRACT").substr(0, MkMovie_SamplePath("ATTRACT").rfind('/'));
    const MkMovie_tResult movie = MkMovie_CompileText(
        "movie STATS\nbackground #0a1630\ninclude ../theme.mvs\ninclude ../stats/frame.mvs\n"
        "screen Drawing_Menu\n  include ../stats/page.mvs\n",
        "stats.mvs", sFolder);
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
        const int w = font.iAtlasWidth, h = std::max(8, font.iAtlasHeight);
        RwRaster* r = RwRasterCreate(w, h, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
        uint8_t* pPixels = RwRasterLock(r, 0, rwRASTERLOCKWRITE);
        for (int y = 0; pPixels != nullptr && y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const size_t i = size_t(y * w + x);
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
    _materials.ppMaterialTable[0] = mats.data();
    _materials.ppMaterialTable[5] = mats.data() + mats.size();
    _materials.nCount = int(mats.size());
    DMV_Init();
    static const DMV_tMovieSourceData kSource = {"STATS", _Handler, 0};
    DMV_StartMovie(&kSource);
    _SetUpPage();
    StDisp_SortByFixedColumn(0, 3);
    for (int i = 0; i < 3; ++i)
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    int iRow = 0;
    for (auto _ : state)
    {
        if (state.range(0) != 0)
        {
            iRow = (iRow + 1) % _kRuler.iRowCnt;
            StDisp_SetRow(0, iRow);
        }
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
        DMV_DrawHandler(nullptr);
    }
    state.counters["gs_errors"] = double(Gs_GetStats().nErrors);
    DMV_CloseMovie(nullptr);
    for (Ren_tMaterial& m : mats)
        RwTextureDestroy(m.prwTexture);
}
BENCHMARK(BM_PageTextAndDrawing)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
