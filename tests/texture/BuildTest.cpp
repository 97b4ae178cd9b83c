/*
 * Encodes generated pictures to BTC, builds textures from the bytes and checks the flags, raster
 * sizes and level counts, with a decode on the CPU to measure how well the picture survives. The
 * other half edits encoded bytes at fixed header offsets, to shorten the mipmap chain or to break
 * one field at a time, and checks what the texture builder makes of them. BTC_Open and
 * BTC_GetMipmap serve to find a level inside the bytes before such an edit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "src/texture/Btc.h"
#include "tests/texture/TexTestUtil.h"
#include "tools/mkdisc/textures/BtcEncode.h"

namespace
{

class BtcBuild : public TextureFixture
{
};

// Peak signal to noise ratio in decibels over red, green and blue. An error of 16 in every channel
// gives a mean square of 256, and 65,025 / 256 is about 254, or 24 dB, close to the limit the
// round trip sets.
double Psnr(const MkTex_tImage& ref, const std::vector<uint32_t>& got, bool skipTransparent)
{
    double se = 0;
    size_t n = 0;
    for (size_t i = 0; i < got.size(); ++i)
    {
        // The colour under a transparent texel is not seen, so it must not count against the
        // scheme.
        if (skipTransparent && (ref.aRgba[i] >> 24) < 128)
            continue;
        for (int c = 0; c < 3; ++c)
        {
            const double d =
                double((ref.aRgba[i] >> (8 * c)) & 0xFF) - double((got[i] >> (8 * c)) & 0xFF);
            se += d * d;
        }
        // Counts channels, not texels, to match the three squares added for each texel.
        n += 3;
    }
    // No error at all would divide by zero, so it answers 99; that also covers a picture with
    // every texel skipped, where n is 0.
    return se == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / (se / double(n)));
}

struct Scheme
{
    MkTex_eScheme scheme;
    const char* name;
    RwUInt32 flagsP8;
    bool wide;
};

}  // namespace

// Encode, build, decode on the CPU: the picture survives within a stated quality for every
// scheme and width, with the record and rasters the scheme calls for.
TEST_F(BtcBuild, RoundTripEverySchemeAndWidth)
{
    // The last scheme is listed twice, with narrow and with 32-bit palettes, which is why the name
    // is kept apart from the enum value.
    const Scheme schemes[] = {
        {MKTEX_QBT1, "QBT1", 0, false},
        {MKTEX_QBT2, "QBT2", 0, false},
        {MKTEX_QBT2A, "QBT2A", 0, true},
        {MKTEX_QBT1P8, "QBT1P8", ZUDTEX_P8, false},
        {MKTEX_QBT2P8, "QBT2P8", ZUDTEX_P8, false},
        {MKTEX_QBT2P8, "QBT2P8/32", ZUDTEX_P8, true},
    };
    for (const Scheme& s : schemes)
        for (int size : {64, 128, 256})
            for (bool separate : {false, true})
            {
                if (separate && size != 128)
                    continue;  // the separate low palette once per scheme keeps the suite quick
                if (size == 256 && s.scheme != MKTEX_QBT1 && s.scheme != MKTEX_QBT2P8)
                    continue;  // the widest images once for a plain and a palette scheme, likewise
                SCOPED_TRACE(testing::Message()
                             << s.name << " " << size << (separate ? " separate" : ""));
                const MkTex_tImage img = MkTex_TestImage(size, size / 64, s.scheme == MKTEX_QBT2A);
                MkTex_tOptions opt;
                opt.eScheme = s.scheme;
                opt.b32BitPalettes = s.wide;
                opt.bSeparateLowPalette = separate;
                std::vector<uint8_t> btc;
                ASSERT_TRUE(MkTex_EncodeBtc(img, opt, &btc));
                // Read before the texture is made, because creating it takes this index.
                const RwUInt32 before = ZUDTexture_NextIndex();
                RwTexture* t = ZUDTexture_CreateTexture("tex", btc.data(), btc.size());
                ASSERT_NE(t, nullptr);
                const _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
                EXPECT_EQ(ext->index, before);
                // The mask leaves other flags out of the comparison. The 0x0D bits must all be
                // set, the palette flag must fit the scheme, and the colour flag must be there
                // only with a separate low palette.
                EXPECT_EQ(ext->flags & (ZUDTEX_P8 | ZUDTEX_COLOR | 0x0D),
                          s.flagsP8 | (separate ? ZUDTEX_COLOR : 0) | 0x0D);
                EXPECT_EQ(ext->width, RwUInt32(size));
                EXPECT_GE(ext->formatIndex, 0);
                // The texture's own raster: W/4 with equal palettes 2 and 3, W/8 without.
                EXPECT_EQ(RwRasterGetWidth(RwTextureGetRaster(t)), size / (separate ? 8 : 4));
                std::vector<uint32_t> out(size_t(size) * size);
                ASSERT_TRUE(ZUDTexture_DecodeReference(t, out.data()));
                const double psnr = Psnr(img, out, s.scheme == MKTEX_QBT2A);
                EXPECT_GT(psnr, 24.0) << psnr;
                if (s.scheme == MKTEX_QBT2A)
                {
                    // Transparency must survive exactly, whatever the colour error: decoded alpha
                    // is 0 just where the source alpha was under 128.
                    for (size_t i = 0; i < out.size(); ++i)
                        ASSERT_EQ((out[i] >> 24) == 0, (img.aRgba[i] >> 24) < 128) << i;
                }
                RwTextureDestroy(t);
            }
}

TEST_F(BtcBuild, PaletteSizeChoosesTheScheme)
{
    const MkTex_tImage img = MkTex_TestImage(64, 1, false);
    // Asking for the plain scheme with 128 entries still gives an 8-bit palette texture; one entry
    // more does not.
    for (int entries : {128, 129})
    {
        MkTex_tOptions opt;
        opt.eScheme = MKTEX_QBT1;
        opt.iPaletteSize = entries;
        std::vector<uint8_t> btc;
        ASSERT_TRUE(MkTex_EncodeBtc(img, opt, &btc));
        RwTexture* t = ZUDTexture_CreateTexture("p", btc.data(), btc.size());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ((ZUDTextureGetExtension(t)->flags & ZUDTEX_P8) != 0, entries == 128);
        RwTextureDestroy(t);
    }
}

TEST_F(BtcBuild, LowChainLimitedByLevelCount)
{
    // 256 texels: 9 levels. Cut to 8 with different palettes 2 and 3: at most 5 raster levels.
    MkTex_tOptions opt;
    opt.eScheme = MKTEX_QBT2;
    opt.bSeparateLowPalette = true;
    std::vector<uint8_t> btc;
    ASSERT_TRUE(MkTex_EncodeBtc(MkTex_TestImage(256, 0, false), opt, &btc));
    BTC_tView v;
    ASSERT_TRUE(BTC_Open(btc.data(), btc.size(), &v));
    const uint16_t eight = 8;
    // The level count is a 16-bit field at offset 16; it is copied as bytes, so alignment does not
    // matter.
    std::memcpy(btc.data() + 16, &eight, 2);
    // Cuts the data where level 8, the ninth, starts, so its length agrees with the new count.
    btc.resize(
        static_cast<size_t>(reinterpret_cast<const uint8_t*>(BTC_GetMipmap(v, 8)) - btc.data()));
    RwTexture* t = ZUDTexture_CreateTexture("c", btc.data(), btc.size());
    ASSERT_NE(t, nullptr);
    // The raster starts at an eighth of the width, 32 texels, which is level 3; levels 3 to 7 are
    // five.
    EXPECT_EQ(RwRasterGetNumLevels(RwTextureGetRaster(t)), 5);
    RwTextureDestroy(t);
}

// Offsets, counts and level sizes are checked before anything is read.
TEST_F(BtcBuild, BadImagesAreRefusedWithoutReading)
{
    MkTex_tOptions opt;
    std::vector<uint8_t> good;
    ASSERT_TRUE(MkTex_EncodeBtc(MkTex_TestImage(64, 0, false), opt, &good));
    struct Case
    {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;  // empty: cut the image at offset
    };
    // Byte pairs are little-endian: {0x01, 0x01} is 257 and {0xFF, 0x7F} is 32,767.
    const Case cases[] = {
        {"cut in the header", 20, {}},
        {"cut in the palettes", 100, {}},
        {"cut in the last level", good.size() - 1, {}},
        {"width not a power of two", 12, {48, 0}},
        {"palette count too large", 18, {0x01, 0x01}},
        {"many palettes", 20, {0xFF, 0x7F}},
        {"palette entry count differs", 28, {3, 0}},
        {"level width wrong", 0, {}},  // patched below
        {"no levels", 16, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        // Must come before the test for empty bytes, which would otherwise cut this image to
        // nothing. The std::string makes this compare text and not pointers.
        if (std::string(c.what) == "level width wrong")
        {
            BTC_tView v;
            ASSERT_TRUE(BTC_Open(good.data(), good.size(), &v));
            const size_t off =
                size_t(reinterpret_cast<const uint8_t*>(BTC_GetMipmap(v, 3)) - good.data());
            // Level 3 of a 64-texel picture is 8 wide, so 9 contradicts the header.
            bad[off + 4] = 9;
        }
        else if (c.bytes.empty())
            bad.resize(c.offset);
        else
            std::memcpy(bad.data() + c.offset, c.bytes.data(), c.bytes.size());
        // A copy of exactly the right length so a sanitizer sees any overrun.
        std::vector<uint8_t> exact(bad);
        EXPECT_EQ(ZUDTexture_CreateTexture("bad", exact.data(), exact.size()), nullptr);
    }
}
