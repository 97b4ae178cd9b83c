// moviedump FILE [MOVIE]: lists a movie file (the binary of a movie archive, "mvdata.bin").
// MOVIE names the main block; by default the chain's first block.

#include <cstdio>
#include <vector>

#include "tools/moviedump/MovieDump.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "usage: moviedump FILE [MOVIE]\n");
        return 2;
    }
    FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr)
    {
        std::fprintf(stderr, "moviedump: cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    if (MovieDump_Write(bytes.data(), bytes.size(), argc == 3 ? argv[2] : nullptr, stdout) == 0)
    {
        std::fprintf(stderr, "moviedump: %s holds no movie\n", argv[1]);
        return 1;
    }
    return 0;
}
