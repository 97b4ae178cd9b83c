/*
 * Gives tests short ways to write dates and matchups, and keeps a movie running around each test.
 * SetUp compiles the movie into the static file bytes and starts it; Handler hands those bytes
 * over when the load is requested.
 */
#pragma once
// The season pages' common fixture: a season with the drawing test movie started for its fonts,
// and hand-made dates and games.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameTestPaths.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "tests/season/SeasonFixture.h"
#include "tools/mkdisc/movie/MovieCompile.h"

// The casts are needed because braces refuse narrowing from int.
inline Season_tDate D(int iMonth, int iDay, int iTime, int iWeekday = 0)
{
    return {int8_t(iWeekday), int8_t(iMonth), int8_t(iDay), 1, int16_t(iTime)};
}

inline Season_tMatchup G(int iMonth, int iDay, int iTime, int iVisit, int iHome,
                         int iVisitScore = 0, int iHomeScore = 0)
{
    return {D(iMonth, iDay, iTime), int8_t(iVisitScore), int8_t(iHomeScore), uint8_t(iVisit),
            uint8_t(iHome)};
}

class SeasonPageTest : public SeasonTest
{
public:
    // Static because Handler has no object to reach them through.
    static inline std::vector<uint8_t> file;
    static inline DMV_tMaterials materials = {};
    static void* Handler(DMV_CallBackInfo* p)
    {
        if (p->action != dmvsym_loadMovie)
            return nullptr;
        DMV_PutBufferPointer(p->buffer, 0, file.data());
        DMV_PutBufferPointer(p->buffer, 1, &materials);
        // The third slot carries the byte count itself, dressed as a pointer.
        DMV_PutBufferPointer(p->buffer, 2, reinterpret_cast<void*>(uintptr_t(file.size())));
        return p->buffer;
    }

    void SetUp() override
    {
        SeasonTest::SetUp();
        const MkMovie_tResult movie = MkMovie_CompileFile(std::string(GAME_TEST_SOURCE_DIR) +
                                                          "/tests/movie/movies/drawing/movie.mvs");
        ASSERT_EQ(movie.sError, "");
        file = movie.bytes;
        DMV_Init();
        static const DMV_tMovieSourceData source = {"DRAWING", Handler, 0};
        DMV_StartMovie(&source);
        // Runs one frame of a sixtieth of a second before the test body begins.
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    }
    void TearDown() override
    {
        // The movie is closed before its bytes are cleared, since it was started on that buffer.
        DMV_CloseMovie(nullptr);
        DMV_Init();
        file.clear();
        SeasonTest::TearDown();
    }
};
