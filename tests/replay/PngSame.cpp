// Compares a picture with its golden one by the picture tests' rule (Gs_PictureMatches):
// png_same GOT WANT prints the figures and exits 0 when it matches, else 1.
#include "platform/gs/GsPng.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: png_same GOT WANT\n");
        return 2;
    }
    std::vector<uint32_t> got;
    int w = 0, h = 0;
    if (!Gs_ReadPng(argv[1], got, w, h))
    {
        return 1;
    }
    return Gs_MatchesPng(argv[2], got.data(), w, h) ? 0 : 1;
}
