// Writes the seed corpora of fuzz_texture_btc and fuzz_texture_dds with the sample disc's
// texture writers: real BTC images of several schemes, and DDS files of every kind the reader
// turns into a raster, each read to its end; plus the raster whose header outgrows its data.
//   texture_fuzz_seeds FOLDER
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "tools/mkdisc/textures/BtcEncode.h"

namespace
{

std::vector<uint8_t> _Btc(MkTex_eScheme eScheme, int iSize, bool bAlpha)
{
    MkTex_tOptions options;
    options.eScheme = eScheme;
    std::vector<uint8_t> btc;
    if (!MkTex_EncodeBtc(MkTex_TestImage(iSize, 3, bAlpha), options, &btc))
        btc.clear();
    return btc;
}

std::vector<uint8_t> _Pal8()
{
    std::vector<uint8_t> indices(16 * 16);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint32_t> palette(256);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = 0x80000000u | static_cast<uint32_t>(i * 0x010203);
    return MkTex_WriteDdsPal8(16, 16, indices, palette);
}

void _Put32(std::vector<uint8_t>& b, size_t off, uint32_t v)
{
    std::memcpy(b.data() + off, &v, 4);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: texture_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<uint8_t> qbt1 = _Btc(MKTEX_QBT1, 32, false);
    const std::vector<uint8_t> qbt2a = _Btc(MKTEX_QBT2A, 16, true);
    const std::vector<uint8_t> qbt2p8 = _Btc(MKTEX_QBT2P8, 16, false);
    if (qbt1.empty() || qbt2a.empty() || qbt2p8.empty())
    {
        std::fprintf(stderr, "texture_fuzz_seeds: the BTC encoder refused a test image\n");
        return 1;
    }
    // The palettised DDS whose linear size fits the file while its 4096 x 4096 raster does not.
    std::vector<uint8_t> huge = _Pal8();
    uint32_t flags;
    std::memcpy(&flags, huge.data() + 8, 4);
    _Put32(huge, 8, flags | 0x80000);
    _Put32(huge, 12, 4096);
    _Put32(huge, 16, 4096);
    _Put32(huge, 20, 256);
    // The same for a two-level 5-6-5 image: a 4096 x 4096 16-bit raster (40 MiB with its second
    // level) over a few hundred bytes, past the fuzz run's allocation limit if it were made.
    std::vector<uint8_t> huge565 = MkTex_WriteDds565(MkTex_TestImage(16, 5, false));
    std::memcpy(&flags, huge565.data() + 8, 4);
    _Put32(huge565, 8, flags | 0x80000 | 0x20000);  // linear size and mip count given
    _Put32(huge565, 12, 4096);
    _Put32(huge565, 16, 4096);
    _Put32(huge565, 20, 256);
    _Put32(huge565, 28, 2);
    const bool ok =
        seeds::Write(dir, "texture_btc", "qbt1-32", qbt1) &&
        seeds::Write(dir, "texture_btc", "qbt2a-16", qbt2a) &&
        seeds::Write(dir, "texture_btc", "qbt2p8-16", qbt2p8) &&
        seeds::Write(dir, "texture_dds", "btc-in-dds", MkTex_WrapBtcInDds(qbt1, 32, 32)) &&
        seeds::Write(dir, "texture_dds", "pal8", _Pal8()) &&
        seeds::Write(dir, "texture_dds", "rgb565",
                     MkTex_WriteDds565(MkTex_TestImage(16, 5, false))) &&
        seeds::Write(dir, "texture_dds", "pal8-raster-larger-than-its-data", huge) &&
        seeds::Write(dir, "texture_dds", "rgb565-raster-larger-than-its-data", huge565);
    return ok ? 0 : 1;
}
