// Checks the disc-error screen's shot: disc_error_shot_check FILE exits 0 when the picture is
// the screen's grey with white text on each of its two lines, else names what is missing.
#include "platform/gs/GsPng.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: disc_error_shot_check FILE\n");
        return 2;
    }
    std::vector<uint32_t> rgba;
    int w = 0, h = 0;
    if (!Gs_ReadPng(argv[1], rgba, w, h) || w < 640 || h < 280)
    {
        std::fprintf(stderr, "%s: no picture of the screen\n", argv[1]);
        return 1;
    }
    // Bytes R, G, B, A in memory: 0xAABBGGRR read as a word. The grey is 65 of 255 per channel.
    // The 16-bit frame keeps 5 bits a channel after the dither matrix adds -4..3, so a level
    // lands from 11 under it to 3 over.
    auto near = [](uint32_t px, int level)
    {
        for (int shift : {0, 8, 16})
        {
            const int c = int((px >> shift) & 0xFF);
            if (c < level - 11 || c > level + 4)
                return false;
        }
        return true;
    };
    size_t nGrey = 0;
    for (uint32_t px : rgba)
        nGrey += near(px, 65);
    if (nGrey < rgba.size() * 9 / 10)
    {
        std::fprintf(stderr, "%s: %zu of %zu pixels are the screen's grey (first %06X)\n", argv[1],
                     nGrey, rgba.size(), rgba[0] & 0xFFFFFFu);
        return 1;
    }
    // The two lines start at y 220 and 250, 14 pixels high.
    for (int y0 : {220, 250})
    {
        size_t nWhite = 0;
        for (int y = y0; y < y0 + 14; ++y)
            for (int x = 0; x < w; ++x)
                nWhite += near(rgba[size_t(y) * size_t(w) + size_t(x)], 251);
        if (nWhite < 100)
        {
            std::fprintf(stderr, "%s: the line at y %d has %zu white pixels\n", argv[1], y0,
                         nWhite);
            return 1;
        }
    }
    return 0;
}
