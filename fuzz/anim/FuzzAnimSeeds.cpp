// Writes the seed corpora of the animation fuzz targets: the encoder's blocks of the fuzz set for
// the decoder, and the on-demand files of those blocks for the file reader.
// Usage: fuzz_anim_seeds OUTDIR

#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "AnimFuzzSet.h"
#include "tools/mkdisc/anim/AnimContent.h"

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
    auto write = [](const std::string& path, const std::vector<uint8_t>& bytes)
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() ||
            std::fclose(f) != 0)
        {
            std::fprintf(stderr, "fuzz_anim_seeds: cannot write %s\n", path.c_str());
            return false;
        }
        return true;
    };
    const std::string fileDir = std::string(argv[1]) + "/corpus_anim_file";
    mkdir(fileDir.c_str(), 0755);
    for (size_t i = 0; i < out.aBlocks.size(); ++i)
    {
        std::vector<uint8_t> file;
        if (!write(dir + "/block" + std::to_string(i) + ".bin", out.aBlocks[i]) ||
            !MkAnim_OnDemandFile(out.aBlocks[i], &file, &error) ||
            !write(fileDir + "/ondemand" + std::to_string(i) + ".bin", file))
        {
            return 1;
        }
    }
    return 0;
}
