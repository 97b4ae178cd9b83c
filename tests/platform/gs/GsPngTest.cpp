// Shots written as PNG read back pixel for pixel, opaque or not; a file that cannot be written
// is answered false and leaves no cut file behind.
#include "platform/gs/GsPng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

std::vector<uint32_t> Picture(int width, int height, bool bOpaque)
{
    std::vector<uint32_t> rgba(size_t(width) * size_t(height));
    uint32_t s = 12345u;
    for (size_t i = 0; i < rgba.size(); ++i)
    {
        s = s * 1664525u + 1013904223u;
        // Runs of one colour, as drawn parks have, broken by noise.
        const uint32_t colour = (i % 7 < 4) ? 0x00336699u + uint32_t(i / 64) : (s >> 8);
        const uint32_t alpha = bOpaque ? 0xFFu : ((s >> 3) & 0xFFu);
        rgba[i] = (colour & 0x00FFFFFFu) | (alpha << 24);
    }
    return rgba;
}

TEST(GsPng, WrittenPicturesReadBackPixelForPixel)
{
    struct tCase
    {
        int width, height;
        bool bOpaque;
    };
    const tCase cases[] = {{640, 448, true}, {640, 448, false}, {1, 1, true},
                           {1, 1, false},    {7, 3, true},      {3, 5, false}};
    const std::string path =
        (std::filesystem::temp_directory_path() / "platform_gs_tests_png_round.png").string();
    for (const tCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.bOpaque ? " opaque" : " with alpha"));
        const std::vector<uint32_t> want = Picture(c.width, c.height, c.bOpaque);
        ASSERT_TRUE(Gs_WritePng(path.c_str(), want.data(), c.width, c.height));
        std::vector<uint32_t> have;
        int w = 0, h = 0;
        ASSERT_TRUE(Gs_ReadPng(path.c_str(), have, w, h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_TRUE(have == want);
    }
    std::filesystem::remove(path);
}

TEST(GsPng, AnUnwritablePathOrSizeIsRefused)
{
    const std::vector<uint32_t> rgba = Picture(4, 4, true);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "platform_gs_tests_png_missing_dir";
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(Gs_WritePng((dir / "shot.png").string().c_str(), rgba.data(), 4, 4));
    EXPECT_FALSE(std::filesystem::exists(dir));
    const std::string path =
        (std::filesystem::temp_directory_path() / "platform_gs_tests_png_size.png").string();
    std::filesystem::remove(path);
    EXPECT_FALSE(Gs_WritePng(path.c_str(), rgba.data(), 0, 4));
    EXPECT_FALSE(Gs_WritePng(path.c_str(), rgba.data(), 4, -1));
    EXPECT_FALSE(std::filesystem::exists(path));
    // A write that fails part way (a full device) is answered false, and the device kept.
    if (std::filesystem::exists("/dev/full"))
    {
        const std::vector<uint32_t> big = Picture(640, 448, false);
        EXPECT_FALSE(Gs_WritePng("/dev/full", big.data(), 640, 448));
        EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    }
}

}  // namespace
