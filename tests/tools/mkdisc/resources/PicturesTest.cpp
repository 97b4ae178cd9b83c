// The portrait archive's screen pictures: in the ring's format, opaque within their useful part
// only, and told apart by club.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "tools/mkdisc/resources/Pictures.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

constexpr int kSize = MKRES_RING_SIZE;

uint32_t _Alpha(uint32_t u)
{
    return u >> 24;
}

TEST(MkDiscPictures, EachPictureIsOpaqueOnlyWithinItsUsefulPart)
{
    const struct
    {
        const char* pWhat;
        MkPix_tImage image;
        int w, h;  // the useful part from the top-left texel
    } kCases[] = {
        {"logo left", MkPix_LogoHalf(7, 0), 128, 128},
        {"logo right", MkPix_LogoHalf(7, 1), 195 - 128, 128},
        {"shield", MkPix_Shield(7), 92, 70},
        {"save", MkPix_SaveImage(2), 83, 83},
        {"pad top-left", MkPix_ControllerTile(0), 128, 128},
        {"pad top-right", MkPix_ControllerTile(2), 300 - 256, 128},
        {"pad bottom-middle", MkPix_ControllerTile(4), 128, 200 - 128},
        {"pad bottom-right", MkPix_ControllerTile(5), 300 - 256, 200 - 128},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pWhat);
        ASSERT_EQ(c.image.size(), size_t(kSize * kSize));
        int nOpaqueInside = 0, nOutside = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
            {
                const uint32_t a = _Alpha(c.image[size_t(y * kSize + x)]);
                if (x < c.w && y < c.h)
                    nOpaqueInside += a == 255 ? 1 : 0;
                else
                    nOutside += a != 0 ? 1 : 0;
            }
        EXPECT_EQ(nOutside, 0);
        EXPECT_GT(nOpaqueInside, c.w * c.h / 2);
    }
    // Indexes outside the tables give empty pictures.
    for (const MkPix_tImage& empty : {MkPix_LogoHalf(33, 0), MkPix_LogoHalf(0, 2), MkPix_Shield(-1),
                                      MkPix_SaveImage(9), MkPix_ControllerTile(6)})
        EXPECT_EQ(std::set<uint32_t>(empty.begin(), empty.end()), std::set<uint32_t>{0u});
}

TEST(MkDiscPictures, EveryClubHasItsOwnShieldAndLogo)
{
    std::set<MkPix_tImage> shields, logos;
    for (int i = 0; i < 33; ++i)
    {
        shields.insert(MkPix_Shield(i));
        logos.insert(MkPix_LogoHalf(i, 0));
    }
    EXPECT_EQ(shields.size(), 33u);
    EXPECT_EQ(logos.size(), 33u);
    std::set<MkPix_tImage> kinds;
    for (int i = 0; i < 9; ++i)
        kinds.insert(MkPix_SaveImage(i));
    EXPECT_EQ(kinds.size(), 9u);
}

// The texture keeps the colours within a few steps, in the ring's raster format, with the
// synthesizer's alpha (128 opaque, 0 transparent).
TEST(MkDiscPictures, TexturesAreInTheRingsFormatWithTheirColours)
{
    const MkAssets_tNativeTexture ring = MkRes_PortraitTexture("ring", 0x404040, kSize);
    for (const MkPix_tImage& image : {MkPix_LogoHalf(3, 0), MkPix_ControllerTile(1)})
    {
        const MkAssets_tNativeTexture t = MkPix_Texture("pic", image);
        EXPECT_EQ(t.iWidth, ring.iWidth);
        EXPECT_EQ(t.iHeight, ring.iHeight);
        EXPECT_EQ(t.iDepth, ring.iDepth);
        EXPECT_EQ(t.uTypeFormat, ring.uTypeFormat);
        EXPECT_EQ(t.uTex0Lsb, ring.uTex0Lsb);
        ASSERT_EQ(t.aPalette.size(), ring.aPalette.size());
        ASSERT_EQ(t.aPixels.size(), image.size());
        int iWorst = 0;
        for (size_t i = 0; i < image.size(); ++i)
        {
            const uint8_t* pal = &t.aPalette[size_t(t.aPixels[i]) * 4];
            const uint32_t u = image[i];
            if (_Alpha(u) == 0)
            {
                EXPECT_EQ(pal[3], 0) << i;
                continue;
            }
            if (_Alpha(u) == 255)
            {
                EXPECT_EQ(pal[3], 0x80) << i;
            }
            for (int ch = 0; ch < 3; ++ch)
                iWorst = std::max(iWorst, std::abs(int(pal[ch]) - int((u >> (8 * ch)) & 0xFF)));
        }
        EXPECT_LE(iWorst, 8);
    }
}

// The ring reads as many bytes as its first member, whose texture name is as long as a member's
// name may be: every picture fits.
TEST(MkDiscPictures, EveryPictureFitsTheRingsReads)
{
    const size_t uiRing =
        MkRes_TextureUnit(MkRes_PortraitTexture("ring_portrait_format", 0x404040, kSize)).size();
    const MkPix_tImage image = MkPix_SaveImage(0);
    for (const char* pName : {"Save_BallAndLogo", "PS2_Controller_06", "vel_L", "p1234"})
        EXPECT_LE(MkRes_TextureUnit(MkPix_Texture(pName, image)).size(), uiRing) << pName;
}

}  // namespace
