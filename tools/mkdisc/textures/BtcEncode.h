#pragma once
// BTC encoder and DDS writer for the sample disc and the tests: RGBA images in, file bytes out.
// Independent of the game's texture code, so tests check the game's reader against bytes made
// separately.
#include <cstdint>
#include <vector>

struct MkTex_tImage
{
    int iWidth = 0, iHeight = 0;
    std::vector<uint32_t> aRgba;  // r | g << 8 | b << 16 | a << 24, rows top first
};

enum MkTex_eScheme
{
    MKTEX_QBT1,
    MKTEX_QBT2,
    MKTEX_QBT2A,
    MKTEX_QBT1P8,
    MKTEX_QBT2P8
};

struct MkTex_tOptions
{
    MkTex_eScheme eScheme = MKTEX_QBT1;
    bool b32BitPalettes = false;  // forced for QBT2A
    bool bSeparateLowPalette =
        false;             // palette 3 made from the low levels (palettes 2 and 3 differ)
    int iPaletteSize = 0;  // 0: the scheme's largest (256, 128 for QBT1P8, 64 for QBT2P8)
};

// Square power-of-two images of 16 to 512 texels. False for other sizes.
[[nodiscard]] bool MkTex_EncodeBtc(const MkTex_tImage& image, const MkTex_tOptions& options,
                                   std::vector<uint8_t>* pOut);
// A DDS file holding a BTC image (FourCC "BTC ", linear-size flag set).
std::vector<uint8_t> MkTex_WrapBtcInDds(const std::vector<uint8_t>& btc, int iWidth, int iHeight);
// An 8-bit palettised DDS file: indices and 256 palette entries of r, g, b, a.
std::vector<uint8_t> MkTex_WriteDdsPal8(int iWidth, int iHeight,
                                        const std::vector<uint8_t>& indices,
                                        const std::vector<uint32_t>& palette);
// A 16-bit 5-6-5 DDS file.
std::vector<uint8_t> MkTex_WriteDds565(const MkTex_tImage& image);
// Generated test pictures: smooth gradients with a few hard edges and, with bAlpha, a
// transparent disc.
MkTex_tImage MkTex_TestImage(int iSize, int iSeed, bool bAlpha);

// The title screen's badge of the invented league: a navy disc with a gold rim, a green
// infield with a white diamond, and red seam arcs, on a dark background. Opaque; any size.
MkTex_tImage MkTex_TitleLogo(int iSize);
// The badge as the system archive carries it: QBT2 at 128 x 128 in a DDS container.
inline constexpr int MKTEX_TITLE_LOGO_SIZE = 128;
[[nodiscard]] bool MkTex_TitleLogoFile(std::vector<uint8_t>* pOut);
