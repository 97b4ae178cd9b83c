#pragma once
// A sample disc movie compiled once per test run and played by the movie harness without screen
// handlers: its screens are the targets of code that sends the movie somewhere, as on the disc.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "src/movie/DMV.h"
#include "tests/movie/MovieHarness.h"
#include "tools/mkdisc/movie/MovieCompile.h"

namespace samplemovie
{

inline const std::vector<uint8_t>& Bytes(const std::string& sName)
{
    static std::map<std::string, std::vector<uint8_t>> s_cache;
    auto it = s_cache.find(sName);
    if (it == s_cache.end())
    {
        const MkMovie_tResult movie = MkMovie_CompileFile(MkMovie_SamplePath(sName.c_str()));
        EXPECT_EQ(movie.sError, "") << sName;
        it = s_cache.emplace(sName, movie.bytes).first;
    }
    return it->second;
}

// The screen shown once it has settled (a bounded number of frames).
inline dmvSymbolType Settle()
{
    return MovieHarness::Settle(240);
}

// Sends the playing movie to a screen as code does (the screen before it stays in the history)
// and answers the screen it settles on.
inline dmvSymbolType Show(dmvSymbolType screen)
{
    MovieHarness::Frames(2);
    EXPECT_EQ(DMV_ForceMenuToMarker(nullptr, screen), 1) << DMV_SymbolName(screen);
    MovieHarness::Frames(2);
    return Settle();
}

// Starts the front-end movie without handlers on a screen (any movie playing is closed first).
inline void StartOn(dmvSymbolType screen)
{
    MovieHarness::Stop();
    DMV_DriverSetHandler(nullptr);  // the menu history is the movie's
    DMV_Init();
    MovieHarness::Start(Bytes("ATTRACT"), "ATTRACT", nullptr);
    if (Settle() != screen)
    {
        EXPECT_EQ(Show(screen), screen);
    }
}

}  // namespace samplemovie
