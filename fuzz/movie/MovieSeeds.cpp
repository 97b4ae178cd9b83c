// Seeds of fuzz_movie_file, fuzz_movie_runtime, fuzz_movie_shapes and fuzz_movie_play: the sample
// movies compiled whole, and each cut inside its main block, its tables and its chain's end.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "tools/mkdisc/movie/MovieCompile.h"

// Compiles each sample movie and writes it, whole and as six shortened copies, into the corpora of
// four targets that all take a bare movie file. A compile error ends the run at once, while a
// failed write is only remembered and turns the exit code to 1.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string sFolder = argv[1];
    bool ok = true;
    for (const char* pMovie : {"LOADING", "ATTRACT", "INGAME"})
    {
        const MkMovie_tResult movie = MkMovie_CompileFile(MkMovie_SamplePath(pMovie));
        if (!movie.sError.empty())
        {
            std::fprintf(stderr, "seeds: %s\n", movie.sError.c_str());
            return 1;
        }
        const std::vector<uint8_t>& whole = movie.bytes;
        const std::string sName = std::string(pMovie) + ".bin";
        for (const char* pCorpus : {"movie_file", "movie_runtime", "movie_shapes", "movie_play"})
            ok = seeds::Write(sFolder, pCorpus, sName.c_str(), whole) && ok;
        // Each cut is the number of leading bytes kept, so the movie must be at least 80 bytes
        // long. 9000 bytes would give 40, 80, 3000, 4500, 8960 and 8999.
        for (size_t cut : {size_t(40), size_t(80), whole.size() / 3, whole.size() / 2,
                           whole.size() - 40, whole.size() - 1})
        {
            // The length keeps the copies apart, as in LOADING-cut-40.bin.
            const std::string sCut = std::string(pMovie) + "-cut-" + std::to_string(cut) + ".bin";
            for (const char* pCorpus :
                 {"movie_file", "movie_runtime", "movie_shapes", "movie_play"})
                ok = seeds::Write(sFolder, pCorpus, sCut.c_str(),
                                  std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut))) &&
                     ok;
        }
    }
    return ok ? 0 : 1;
}
