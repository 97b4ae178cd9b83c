// PNG read and write with libpng's simplified interface.
#include "platform/gs/GsPng.h"
#include "platform/gs/Gs.h"
#include "platform/kernel/Diag.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

bool Gs_WritePng(const char* path, const uint32_t* pRgba, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Screenshots are written every few frames of a run: speed before size (no filtering, a
    // light deflate level; the files come out about a third larger).
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_file(&image, path, 0, pRgba, 0, nullptr))
    {
        GS_REPORT("cannot write PNG %s: %s", path, image.message);
        return false;
    }
    return true;
}

bool Gs_ReadPng(const char* path, std::vector<uint32_t>& rgba, int& width, int& height)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
    {
        GS_REPORT("cannot read PNG %s: %s", path, image.message);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384)
    {
        GS_REPORT("PNG %s has a bad size %ux%u", path, image.width, image.height);
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(size_t{image.width} * image.height, 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
    {
        GS_REPORT("cannot decode PNG %s: %s", path, image.message);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

Gs_tPictureDiff Gs_ComparePictures(const uint32_t* pWant, const uint32_t* pHave, int width,
                                   int height)
{
    Gs_tPictureDiff d = {0.0, 0.0, 0, 0};
    if (width <= 0 || height <= 0)
        return d;
    double fSum = 0.0;
    for (int ty = 0; ty < height; ty += Gs_kDiffTile)
        for (int tx = 0; tx < width; tx += Gs_kDiffTile)
        {
            double fTile = 0.0;
            int n = 0;
            for (int y = ty; y < height && y < ty + Gs_kDiffTile; ++y)
                for (int x = tx; x < width && x < tx + Gs_kDiffTile; ++x, ++n)
                {
                    const uint32_t a = pWant[size_t(y) * size_t(width) + size_t(x)];
                    const uint32_t b = pHave[size_t(y) * size_t(width) + size_t(x)];
                    for (int c = 0; c < 3; ++c)
                        fTile += std::abs(int((a >> (8 * c)) & 0xFF) - int((b >> (8 * c)) & 0xFF));
                }
            fSum += fTile;
            const double fMean = fTile / (3.0 * double(n));
            if (fMean > d.fWorstTile)
                d = {d.fMean, fMean, tx, ty};
        }
    d.fMean = fSum / (3.0 * double(width) * double(height));
    return d;
}

bool Gs_MatchesPng(const char* pReference, const uint32_t* pRgba, int width, int height,
                   Gs_tPictureDiff* pDiff)
{
    std::vector<uint32_t> want;
    int w = 0, h = 0;
    if (!Gs_ReadPng(pReference, want, w, h))
        return false;
    if (w != width || h != height)
    {
        DIAG("%s is %d x %d, the picture %d x %d", pReference, w, h, width, height);
        return false;
    }
    const Gs_tPictureDiff d = Gs_ComparePictures(want.data(), pRgba, width, height);
    if (pDiff != nullptr)
        *pDiff = d;
    const bool bMatch = Gs_PictureMatches(d);
    DIAG("%s: the picture %s (mean channel difference %.3f, worst tile %.3f at %d, %d)", pReference,
         bMatch ? "matches" : "differs", d.fMean, d.fWorstTile, d.iTileX, d.iTileY);
    return bMatch;
}
