// Compares a picture with its golden one: png_same GOT WANT exits 0 when both have the same size,
// the mean channel difference is at most 2 and no 32 x 32 tile differs by more than 8 on average
// (a small change anywhere passes, a changed part of the picture does not); else it prints the
// figures and exits 1.
#include "platform/gs/GsPng.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr double kMeanLimit = 2.0;
constexpr double kTileLimit = 8.0;
constexpr int kTile = 32;

int ChannelDifference(uint32_t a, uint32_t b)
{
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    }
    return d;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: png_same GOT WANT\n");
        return 2;
    }
    std::vector<uint32_t> got;
    std::vector<uint32_t> want;
    int w = 0, h = 0, wantW = 0, wantH = 0;
    if (!Gs_ReadPng(argv[1], got, w, h) || !Gs_ReadPng(argv[2], want, wantW, wantH))
    {
        return 1;
    }
    if (w != wantW || h != wantH || w <= 0 || h <= 0)
    {
        std::fprintf(stderr, "%s: %d x %d, not %d x %d\n", argv[1], w, h, wantW, wantH);
        return 1;
    }
    double fTotal = 0.0;
    double fWorstTile = 0.0;
    int iWorstX = 0, iWorstY = 0;
    for (int ty = 0; ty < h; ty += kTile)
    {
        for (int tx = 0; tx < w; tx += kTile)
        {
            double fTile = 0.0;
            int nChannels = 0;
            for (int y = ty; y < std::min(ty + kTile, h); ++y)
            {
                for (int x = tx; x < std::min(tx + kTile, w); ++x)
                {
                    const size_t i = size_t(y) * size_t(w) + size_t(x);
                    fTile += ChannelDifference(got[i], want[i]);
                    nChannels += 3;
                }
            }
            fTotal += fTile;
            if (fTile / nChannels > fWorstTile)
            {
                fWorstTile = fTile / nChannels;
                iWorstX = tx;
                iWorstY = ty;
            }
        }
    }
    const double fMean = fTotal / (3.0 * double(w) * double(h));
    if (fMean > kMeanLimit || fWorstTile > kTileLimit)
    {
        std::fprintf(stderr,
                     "%s differs from %s: mean channel difference %.2f (at most %.0f), the tile at "
                     "(%d, %d) %.2f (at most %.0f)\n",
                     argv[1], argv[2], fMean, kMeanLimit, iWorstX, iWorstY, fWorstTile, kTileLimit);
        return 1;
    }
    return 0;
}
