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

// An image a movie's bitmap fills and strips show, made by the compiler; carried in the movie's
// texture dictionary under its "TEXTURE NAMES" name.
struct MkMovie_tImage
{
    std::string sName;            // as in "TEXTURE NAMES"
    int iWidth = 0, iHeight = 0;  // pixels
    std::vector<uint8_t> rgba;    // iWidth x iHeight, alpha 255 opaque
};

struct MkMovie_tResult
{
    std::vector<uint8_t> bytes;             // the movie binary; empty on failure
    std::string sError;                     // "file:line: what" on failure
    int iNames = 0;                         // names the movie holds
    std::vector<std::string> textureNames;  // in "TEXTURE NAMES" order
    std::vector<MkMovie_tImage> images;     // the textures that are not font atlases, in that order
};

// The HUD's blit texture a "blit" line adds (64 x 64): the pitch dots numbered 1-9 in a 3 x 3
// grid of 17-pixel cells from its corner, the "10+" dot (17 x 13) under them and the 8-pixel
// runner and fielder dot beside the grid, each white with a dark rim and dark text, so that the
// colour it is drawn in shows.
constexpr const char* MKMOVIE_BLIT_NAME = "Z_PAGE_0";
MkMovie_tImage MkMovie_BlitImage();

// The source of a sample movie: tools/mkdisc/movies/<sMovie>/movie.mvs of this checkout.
std::string MkMovie_SamplePath(const std::string& sMovie);

// Compiles the source file sPath (its includes are read relative to it).
MkMovie_tResult MkMovie_CompileFile(const std::string& sPath);
// Compiles source text; sFile names it in errors and includes are read relative to sFolder.
MkMovie_tResult MkMovie_CompileText(const std::string& sText, const std::string& sFile,
                                    const std::string& sFolder);
