// Checks a PNG of the program's output against a reference picture by the golden rule of
// Gs_MatchesPng: png_matches FILE REFERENCE exits 0 when they match, else 1 (the figures are
// printed either way).
#include "platform/gs/GsPng.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: png_matches FILE REFERENCE\n");
        return 2;
    }
    std::vector<uint32_t> rgba;
    int w = 0, h = 0;
    if (!Gs_ReadPng(argv[1], rgba, w, h))
        return 1;
    return Gs_MatchesPng(argv[2], rgba.data(), w, h) ? 0 : 1;
}
