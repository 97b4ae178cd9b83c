#pragma once
// Bitmap fonts of the movies, drawn by FreeType from DejaVu Sans (DejaVu Sans Bold for names
// holding "Bold") at the pixel height that ends the font's name ("AGMdCn18": 18; in
// "AGMdExFIX213" the FIX2 is a variant tag and the height 13). Codes 33-126 are the font's
// glyphs, 128 a raised mark and 129-152 health bars 1 to 24 pixels high; each cell is followed
// by an empty texel row and column in the atlas.

#include <cstdint>
#include <string>
#include <vector>

constexpr int MKFONT_FIRST = 33;
constexpr int MKFONT_LAST = 152;
constexpr int MKFONT_ATLAS_WIDTH = 256;

struct MkFont_tGlyph
{
    int u = 0, v = 0;        // the cell's top-left texel
    int w = 0, h = 0;        // drawn size in pixels (0: nothing drawn)
    int xoff = 0, yoff = 0;  // from the pen to the cell's left and top (top of the line)
    int advance = 0;
};

struct MkFont_tFont
{
    std::string sName;
    int iPixelHeight = 0;
    int iMaxHeight = 0;  // line height
    int iSpace = 0;      // advance of the space
    MkFont_tGlyph glyphs[MKFONT_LAST + 1];
    int iAtlasWidth = MKFONT_ATLAS_WIDTH, iAtlasHeight = 0;
    std::vector<uint8_t> coverage;  // iAtlasWidth x iAtlasHeight, 0-255
};

// Whether a font name ends in a pixel height the fonts can be drawn at (6 to 48).
bool MkFont_IsFontName(const std::string& sName);
int MkFont_PixelHeight(const std::string& sName);
// The font drawn (kept for later calls with the same name); coverage empty on failure.
const MkFont_tFont& MkFont_Make(const std::string& sName);
// The movie's font block: header and the cells of codes 33-152.
std::vector<uint8_t> MkFont_Block(const MkFont_tFont& font, int iNameIndex, int iTextureIndex);
