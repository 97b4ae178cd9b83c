/*
 * Checks the texture encoder against the reader that has to open its output. Images are encoded
 * under each scheme and opened again, DDS wrapping is checked by size and header fields, and the
 * registered sample members are generated and inspected the same way.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "src/texture/Btc.h"
#include "src/texture/Dds.h"
#include "tools/mkdisc/textures/BtcEncode.h"
#include "tools/mkdisc/textures/Register.h"
#include "platform/kernel/LittleEndian.h"

// Every scheme's image is laid out as the reader expects: the record size, the format word,
// four palettes of the chosen entry count and width, and a level chain down to 1 x 1.
TEST(MkDiscTextures, EncodedImagesAreWellFormed)
{
    struct Case
    {
        MkTex_eScheme scheme;
        bool wide;
        uint32_t format;
        uint16_t entries;
    };
    const Case cases[] = {{MKTEX_QBT1, false, 0x50300, 256},
                          {MKTEX_QBT2, true, 0x60340, 256},
                          {MKTEX_QBT2A, false, 0x60341, 256},
                          {MKTEX_QBT1P8, false, 0x50300, 128},
                          {MKTEX_QBT2P8, false, 0x60300, 64}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        MkTex_tOptions opt;
        opt.eScheme = c.scheme;
        opt.b32BitPalettes = c.wide;
        std::vector<uint8_t> btc;
        ASSERT_TRUE(MkTex_EncodeBtc(MkTex_TestImage(32, 0, false), opt, &btc));
        // The first word holds the size of the whole image, header included.
        EXPECT_EQ(Le_Read32(btc.data() + 0), btc.size());
        EXPECT_EQ(Le_Read32(btc.data() + 8), c.format);
        BTC_tView v;
        ASSERT_TRUE(BTC_Open(btc.data(), btc.size(), &v));
        // Six levels for a 32-pixel square: 32, 16, 8, 4, 2, 1.
        EXPECT_EQ(v.header.mipmapCount, 6);
        EXPECT_EQ(v.header.paletteSize, c.entries);
        EXPECT_EQ(v.header.numPalettes, 4);
        // The last level (1 x 1 raw) ends the image.
        EXPECT_EQ(BTC_GetColorImage(v, 5) + 1, btc.data() + btc.size());
    }
    std::vector<uint8_t> btc;
    // The pixels are cut to match the new height, so only the shape can be the reason for the
    // refusal.
    MkTex_tImage notSquare = MkTex_TestImage(32, 0, false);
    notSquare.iHeight = 16;
    notSquare.aRgba.resize(32 * 16);
    EXPECT_FALSE(MkTex_EncodeBtc(notSquare, MkTex_tOptions{}, &btc));
}

TEST(MkDiscTextures, DdsContainers)
{
    const std::vector<uint8_t> btc(100, 7);
    const std::vector<uint8_t> dds = MkTex_WrapBtcInDds(btc, 64, 32);
    // The 128 bytes in front are the 4-byte magic and the 124-byte header; the image follows
    // unchanged.
    ASSERT_EQ(dds.size(), 128u + 100u);
    _DDS_HEADER h;
    // The header is copied out from behind the magic, so its fields are read without relying on
    // the buffer's alignment.
    std::memcpy(&h, dds.data() + 4, sizeof(h));
    EXPECT_EQ(Le_Read32(dds.data() + 0), DDS_MAGIC);
    EXPECT_EQ(h.dwSize, 124u);
    EXPECT_EQ(h.dwWidth, 64u);
    EXPECT_EQ(h.dwHeight, 32u);
    EXPECT_NE(h.dwFlags & DDSD_LINEARSIZE, 0u);
    EXPECT_EQ(h.dwLinearSize, 100u);
    EXPECT_EQ(h.ddpfPixelFormat.dwFourCC, DDS_FOURCC_BTC);
    const std::vector<uint8_t> pal8 =
        MkTex_WriteDdsPal8(16, 16, std::vector<uint8_t>(256, 1), {0x80FFFFFFu});
    // 256 is one index byte for each of 16 x 16 pixels. The palette always takes 256 entries of 4
    // bytes, though only one colour is given.
    EXPECT_EQ(pal8.size(), 128u + 256u + 1024u);
}

TEST(MkDiscTextures, SampleTexturesAreRegistered)
{
    MkDisc_tContent content;
    MkDisc_Register_textures(&content);
    ASSERT_EQ(content.members.size(), 2u);
    for (const auto& m : content.members)
    {
        SCOPED_TRACE(m.sMemberPath);
        std::vector<uint8_t> bytes;
        // A member holds a function, not data; its bytes exist only once it is called.
        ASSERT_TRUE(m.fn(&bytes));
        EXPECT_EQ(Le_Read32(bytes.data() + 0), DDS_MAGIC);
        if (m.sMemberPath.ends_with(".btc"))
        {
            // The reader gets the image without the DDS header, so both the pointer and the size
            // move by 128.
            BTC_tView v;
            EXPECT_TRUE(BTC_Open(bytes.data() + 128, bytes.size() - 128, &v));
        }
    }
}
