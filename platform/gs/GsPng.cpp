// PNG read with libpng's simplified interface; written with its full one, which sets the filter and
// the deflate strategy.
#include "platform/gs/GsPng.h"
#include "platform/gs/Gs.h"
#include "platform/kernel/Diag.h"

#include <png.h>

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// libpng reports an error by a long jump back to the writer: the message is kept for its line.
struct tPngWriteError
{
    // Filled by setjmp in WritePngFile, whose frame must still be active whenever PngWriteError
    // jumps.
    jmp_buf jump;
    char message[160];
};

// libpng requires that an error handler never returns. This one saves the text, cut to 159
// characters and a terminator, then resumes at WritePngFile's setjmp with the value 1.
void PngWriteError(png_structp png, png_const_charp pszMessage)
{
    auto* pError = static_cast<tPngWriteError*>(png_get_error_ptr(png));
    std::snprintf(pError->message, sizeof(pError->message), "%s", pszMessage);
    std::longjmp(pError->jump, 1);
}

// Installed so that warnings are dropped rather than printed by libpng's default handler.
void PngWriteWarning(png_structp, png_const_charp) {}

// ANDs the words together, so the top byte stays 0xFF only if every alpha is 255; one pixel of
// alpha 0x80 leaves 0x80000000. The starting value clears the colour bits, and a count of 0
// answers true.
bool AllOpaque(const uint32_t* pRgba, size_t count)
{
    uint32_t and_ = 0xFF000000u;
    for (size_t i = 0; i < count; ++i)
        and_ &= pRgba[i];
    return and_ == 0xFF000000u;
}

// Only plain data lives across the long jump: the file is closed and removed on failure.
bool WritePngFile(FILE* pFile, const uint32_t* pRgba, int width, int height, bool bOpaque,
                  tPngWriteError* pError)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, pError, PngWriteError, PngWriteWarning);
    if (png == nullptr)
    {
        std::snprintf(pError->message, sizeof(pError->message), "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
        std::snprintf(pError->message, sizeof(pError->message), "out of memory");
    // The null test comes first, so setjmp runs only with both structures made. png and info are
    // not changed between here and a jump back, so their values are still good for the cleanup
    // below.
    if (info == nullptr || setjmp(pError->jump) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, pFile);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 bOpaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Screenshots are written every few frames of a run: speed before size. Each byte less its
    // left neighbour, then runs only, at deflate's fastest: about 60 % of the time of libpng's own
    // fast setting, and no larger on drawn parks.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 1);
    // After the left-neighbour filter a stretch of one colour is all zero bytes, which run
    // matching alone packs well.
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    if (bOpaque)
        png_set_filler(png, 0, PNG_FILLER_AFTER);  // a fully opaque picture drops its alpha
    // Each row goes out as the bytes of its words, which on a little-endian machine are R, G, B,
    // A, the order libpng expects.
    for (int y = 0; y < height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(pRgba + size_t(y) * size_t(width)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool Gs_WritePng(const char* path, const uint32_t* pRgba, int width, int height)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return false;
    FILE* pFile = std::fopen(path, "wb");
    if (pFile == nullptr)
    {
        GS_REPORT("cannot write PNG %s: %s", path, std::strerror(errno));
        return false;
    }
    tPngWriteError error{};
    const bool bOpaque = AllOpaque(pRgba, size_t(width) * size_t(height));
    bool bOk = WritePngFile(pFile, pRgba, width, height, bOpaque, &error);
    // fclose is called whatever bOk says, and before the removal below. Buffered data may fail to
    // reach the disk only here, so its result counts; an earlier libpng message is kept in
    // preference.
    if (std::fclose(pFile) != 0 && bOk)
    {
        std::snprintf(error.message, sizeof(error.message), "%s", std::strerror(errno));
        bOk = false;
    }
    if (!bOk)
    {
        GS_REPORT("cannot write PNG %s: %s", path, error.message);
        // A cut file is not left behind as a shot (a device such as /dev/full is left alone).
        struct stat st;
        if (stat(path, &st) == 0 && S_ISREG(st.st_mode))
            std::remove(path);
    }
    return bOk;
}

// width and height are set only on success, but rgba may already be resized when decoding fails.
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
        // Needed on this path because the read was begun but never finished.
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(size_t{image.width} * image.height, 0);
    // The row stride of 0 means tightly packed rows, matching the buffer's size. libpng frees the
    // image's state here on success and failure alike.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
    {
        GS_REPORT("cannot decode PNG %s: %s", path, image.message);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

// Sums differences tile by tile and ignores alpha. At width 40 the second tile of a row is 8
// pixels wide, so n counts the pixels really visited.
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
            // Strictly greater: on a tie the first tile in row order stays, and identical pictures
            // report 0 at (0, 0).
            if (fMean > d.fWorstTile)
                d = {d.fMean, fMean, tx, ty};
        }
    // Divides the total by all pixels, so small edge tiles do not weigh more than their share.
    d.fMean = fSum / (3.0 * double(width) * double(height));
    return d;
}

// pDiff is left untouched when the reference is unreadable or of another size.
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
    // One tile off by 9 among 100 equal-sized ones gives a mean of only 0.09, yet fails on the
    // tile limit.
    const bool bMatch = Gs_PictureMatches(d);
    DIAG("%s: the picture %s (mean channel difference %.3f, worst tile %.3f at %d, %d)", pReference,
         bMatch ? "matches" : "differs", d.fMean, d.fWorstTile, d.iTileX, d.iTileY);
    return bMatch;
}
