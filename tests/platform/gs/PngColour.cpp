// Checks a PNG of the program's output: png_colour FILE WIDTH HEIGHT RRGGBB exits 0 when the
// picture has that size and every pixel has that colour, else prints the first difference.
#include "platform/gs/GsPng.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf(stderr, "usage: png_colour FILE WIDTH HEIGHT RRGGBB\n");
        return 2;
    }
    std::vector<uint32_t> rgba;
    int w = 0, h = 0;
    if (!Gs_ReadPng(argv[1], rgba, w, h))
        return 1;
    if (w != std::atoi(argv[2]) || h != std::atoi(argv[3]))
    {
        std::fprintf(stderr, "%s: %d x %d, not %s x %s\n", argv[1], w, h, argv[2], argv[3]);
        return 1;
    }
    const uint32_t rgb = uint32_t(std::strtoul(argv[4], nullptr, 16));
    const uint32_t want = 0xFF000000u | (rgb >> 16) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    for (size_t i = 0; i < rgba.size(); ++i)
        if (rgba[i] != want)
        {
            std::fprintf(stderr, "%s: pixel (%zu, %zu) is %08X, not %08X\n", argv[1], i % size_t(w),
                         i / size_t(w), rgba[i], want);
            return 1;
        }
    std::printf("%s: %d x %d, all %06X\n", argv[1], w, h, rgb);
    return 0;
}
