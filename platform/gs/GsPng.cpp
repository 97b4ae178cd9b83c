// PNG read and write with libpng's simplified interface.
#include "platform/gs/GsPng.h"
#include "platform/gs/Gs.h"

#include <png.h>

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
