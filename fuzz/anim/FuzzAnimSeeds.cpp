// Writes the seed corpus of the decoder's fuzz target: the encoder's blocks of the fuzz set.
// Usage: fuzz_anim_seeds OUTDIR

#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "AnimFuzzSet.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fuzz_anim_seeds OUTDIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/corpus_anim_decode";
    mkdir(dir.c_str(), 0755);
    MkAnim_tOutput out;
    std::string error;
    if (!MkAnim_EncodeSet(AnimFuzz_Set(), MkAnim_tOptions{}, &out, &error))
    {
        std::fprintf(stderr, "fuzz_anim_seeds: %s\n", error.c_str());
        return 1;
    }
    for (size_t i = 0; i < out.aBlocks.size(); ++i)
    {
        const std::string path = dir + "/block" + std::to_string(i) + ".bin";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr ||
            std::fwrite(out.aBlocks[i].data(), 1, out.aBlocks[i].size(), f) !=
                out.aBlocks[i].size() ||
            std::fclose(f) != 0)
        {
            std::fprintf(stderr, "fuzz_anim_seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
