#pragma once
// The movie compiler of the sample disc: reads a movie source (tools/mkdisc/movies/README.md
// describes the syntax) and writes the movie binary the game reads ("mvdata.bin"): the block
// chain, the main block with its tables, the screens' timelines, shapes, texts, buttons and
// scripts, the fonts and the texture blocks. The same source always gives the same bytes.

#include <cstdint>
#include <string>
#include <vector>

// Names the screens of one movie may hold; the rest of the 2,047 is left to the screens' owners.
constexpr int MKMOVIE_NAME_BUDGET = 1900;

struct MkMovie_tResult
{
    std::vector<uint8_t> bytes;             // the movie binary; empty on failure
    std::string sError;                     // "file:line: what" on failure
    int iNames = 0;                         // names the movie holds
    std::vector<std::string> textureNames;  // in "TEXTURE NAMES" order
};

// The source of a sample movie: tools/mkdisc/movies/<sMovie>/movie.mvs of this checkout.
std::string MkMovie_SamplePath(const std::string& sMovie);

// Compiles the source file sPath (its includes are read relative to it).
MkMovie_tResult MkMovie_CompileFile(const std::string& sPath);
// Compiles source text; sFile names it in errors and includes are read relative to sFolder.
MkMovie_tResult MkMovie_CompileText(const std::string& sText, const std::string& sFile,
                                    const std::string& sFolder);
