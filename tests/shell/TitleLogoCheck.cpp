// Checks a frame of the title screen: title_logo_check FILE RRGGBB exits 0 when the 128 x 128
// square at the centre of the 640 x 448 picture shows the title's badge (the generated picture it
// was encoded from, within the compression's loss) and the screen's corners have the colour
// RRGGBB (what the loading movie leaves behind the badge), else prints why.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/gs/GsPng.h"
#include "tools/mkdisc/textures/BtcEncode.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: title_logo_check FILE RRGGBB\n");
        return 2;
    }
    const uint32_t rgb = uint32_t(std::strtoul(argv[2], nullptr, 16));
    const uint32_t corner = (rgb >> 16) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    std::vector<uint32_t> rgba;
    int w = 0, h = 0;
    if (!Gs_ReadPng(argv[1], rgba, w, h))
        return 1;
    if (w != 640 || h != 448)
    {
        std::fprintf(stderr, "%s: %d x %d, not 640 x 448\n", argv[1], w, h);
        return 1;
    }
    const int n = MKTEX_TITLE_LOGO_SIZE;
    const MkTex_tImage logo = MkTex_TitleLogo(n);
    const int x0 = (w - n) / 2, y0 = (h - n) / 2;
    double se = 0;
    int clear = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const uint32_t got = rgba[static_cast<size_t>(y0 + y) * w + x0 + x];
            const uint32_t want = logo.aRgba[static_cast<size_t>(y) * n + x];
            if ((got & 0xFFFFFF) == 0)
                ++clear;
            for (int k = 0; k < 3; ++k)
            {
                const double d = double((got >> (8 * k)) & 0xFF) - double((want >> (8 * k)) & 0xFF);
                se += d * d;
            }
        }
    const double psnr = se == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 * 3 * n * n / se);
    // Outside the badge the screen keeps what was drawn behind it.
    const bool bCornerClear = (rgba[0] & 0xFFFFFF) == corner &&
                              (rgba[static_cast<size_t>(h) * w - 1] & 0xFFFFFF) == corner;
    std::printf("%s: badge PSNR %.2f dB, %d clear texels, corners %s\n", argv[1], psnr, clear,
                bCornerClear ? "as expected" : "differ");
    // 8-bit channels through 2-bit blends of 16-bit end colours: well above 25 dB when right,
    // far below when any part of the decode goes astray.
    return psnr >= 25.0 && clear == 0 && bCornerClear ? 0 : 1;
}
