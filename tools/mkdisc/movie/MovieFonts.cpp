// Fonts by FreeType; each drawn once per run and kept, so every movie naming a font shares it.

#include "tools/mkdisc/movie/MovieFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace
{

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::map<std::string, std::unique_ptr<MkFont_tFont>> _cache;

// Holds a glyph's pixels between drawing and packing, since the atlas height isn't known until
// every cell has been placed.
struct _tCell
{
    int w, h;
    std::vector<uint8_t> px;  // w x h coverage
};

// Appends the low 16 bits of v, low byte first: 0x1234 becomes 34 12. Higher bits are dropped.
void _Put16(std::vector<uint8_t>* p, uint32_t v)
{
    p->push_back(uint8_t(v));
    p->push_back(uint8_t(v >> 8));
}

}  // namespace

// Takes the height from the digits that end the name, and returns 0 when they give no usable
// height. "Bold18" gives 18; "FIX212" ends in "212", loses the variant digit and gives 12.
int MkFont_PixelHeight(const std::string& sName)
{
    size_t i = sName.size();
    while (i > 0 && std::isdigit(uint8_t(sName[i - 1])))
        --i;
    std::string sDigits = sName.substr(i);
    // "FIX2" and "FIX3" tag variants: their digit is not part of the height.
    if (i >= 3 && sName.compare(i - 3, 3, "FIX") == 0 && sDigits.size() > 1)
        sDigits = sDigits.substr(1);
    // The two-digit limit also keeps std::stoi from being handed a number too large for an int.
    if (sDigits.empty() || sDigits.size() > 2)
        return 0;
    const int h = std::stoi(sDigits);
    return h >= 6 && h <= 48 ? h : 0;
}

bool MkFont_IsFontName(const std::string& sName)
{
    return MkFont_PixelHeight(sName) > 0;
}

// Returns the cached font or builds it: draw the glyphs into loose cells, pack them into rows,
// then copy them into one coverage atlas. A font that could not be loaded is cached too, so it
// isn't tried again.
const MkFont_tFont& MkFont_Make(const std::string& sName)
{
    auto it = _cache.find(sName);
    if (it != _cache.end())
        return *it->second;
    auto pFont = std::make_unique<MkFont_tFont>();
    MkFont_tFont& f = *pFont;
    f.sName = sName;
    f.iPixelHeight = MkFont_PixelHeight(sName);
    // Indexed directly by character code, hence the one extra element.
    std::vector<_tCell> cells(MKFONT_LAST + 1);
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    const bool bBold = sName.find("Bold") != std::string::npos;
    // The order matters: each call needs the result of the one before, and && stops at the first
    // failure.
    if (f.iPixelHeight > 0 && FT_Init_FreeType(&lib) == 0 &&
        FT_New_Face(lib, bBold ? kBold : kRegular, 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(f.iPixelHeight)) == 0)
    {
        // FreeType gives these metrics in 1/64 pixel, so the shift by 6 leaves whole pixels. The
        // descender is negative below the baseline, so subtracting it adds its depth to the line
        // height.
        const int ascender = int(face->size->metrics.ascender >> 6);
        f.iMaxHeight = int((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
        if (FT_Load_Char(face, ' ', FT_LOAD_DEFAULT) == 0)
            f.iSpace = int(face->glyph->advance.x >> 6);
        for (int c = MKFONT_FIRST; c <= 126; ++c)
        {
            if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot g = face->glyph;
            MkFont_tGlyph& out = f.glyphs[c];
            out.w = int(g->bitmap.width);
            out.h = int(g->bitmap.rows);
            out.xoff = g->bitmap_left;
            // bitmap_top counts up from the baseline, while yoff counts down from the top of the
            // line: ascender 19 and bitmap_top 14 give 5.
            out.yoff = ascender - g->bitmap_top;
            out.advance = int(g->advance.x >> 6);
            _tCell& cell = cells[size_t(c)];
            cell.w = out.w;
            cell.h = out.h;
            // FreeType's rows can be padded, so the source steps by pitch while the cell is packed
            // tightly by width.
            for (int y = 0; y < out.h; ++y)
                for (int x = 0; x < out.w; ++x)
                    cell.px.push_back(g->bitmap.buffer[y * g->bitmap.pitch + x]);
        }
        // 128: a raised mark, a square a third of the height at the top of the line.
        const int mark = std::max(2, f.iPixelHeight / 3);
        f.glyphs[128] = {0, 0, mark, mark, 1, std::max(0, ascender - f.iPixelHeight), mark + 2};
        cells[128] = {mark, mark, std::vector<uint8_t>(size_t(mark * mark), 255)};
        // 129-152: bars 1 to 24 pixels high standing on the baseline.
        for (int k = 1; k <= 24; ++k)
        {
            const int c = 128 + k;
            // yoff plus height is always the ascender, which puts the foot on the baseline. With
            // ascender 19, bar 24 gets yoff -5 and rises above the line.
            f.glyphs[c] = {0, 0, 4, k, 0, ascender - k, 5};
            cells[size_t(c)] = {4, k, std::vector<uint8_t>(size_t(4 * k), 255)};
        }
    }
    // The face goes first, because closing the library also destroys the faces it still owns.
    if (face != nullptr)
        FT_Done_Face(face);
    if (lib != nullptr)
        FT_Done_FreeType(lib);
    if (f.iMaxHeight > 0)
    {
        // Cells in code order along rows, each followed by an empty texel column and row.
        int x = 0, y = 0, rowHeight = 0;
        for (int c = MKFONT_FIRST; c <= MKFONT_LAST; ++c)
        {
            MkFont_tGlyph& g = f.glyphs[c];
            // Glyphs without pixels, such as a space, take no room in the atlas.
            if (g.w == 0)
                continue;
            // The extra 1 is the empty column: in an atlas 256 wide, a 15-pixel glyph at x 240
            // just fits, and a 16-pixel one starts a new row.
            if (x + g.w + 1 > f.iAtlasWidth)
            {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }
            g.u = x;
            g.v = y;
            x += g.w + 1;
            rowHeight = std::max(rowHeight, g.h + 1);
        }
        const int used = y + rowHeight;
        // Doubling from 8 keeps the height a power of two: 70 used rows give 128.
        f.iAtlasHeight = 8;
        while (f.iAtlasHeight < used)
            f.iAtlasHeight *= 2;
        // Zero fill leaves the gaps between cells empty.
        f.coverage.assign(size_t(f.iAtlasWidth * f.iAtlasHeight), 0);
        for (int c = MKFONT_FIRST; c <= MKFONT_LAST; ++c)
        {
            const MkFont_tGlyph& g = f.glyphs[c];
            const _tCell& cell = cells[size_t(c)];
            for (int yy = 0; yy < g.h; ++yy)
                for (int xx = 0; xx < g.w; ++xx)
                    f.coverage[size_t((g.v + yy) * f.iAtlasWidth + g.u + xx)] =
                        cell.px[size_t(yy * g.w + xx)];
        }
    }
    // The cache owns the font through a pointer, so the returned reference stays valid as more
    // fonts are added.
    return *(_cache[sName] = std::move(pFont));
}

// Serialises the metrics only; the coverage isn't written here. The order and width of the fields
// must match the size computed below.
std::vector<uint8_t> MkFont_Block(const MkFont_tFont& font, int iNameIndex, int iTextureIndex)
{
    std::vector<uint8_t> b;
    const int entries = MKFONT_LAST - MKFONT_FIRST + 1;
    // 20 bytes of header, counting this size field itself, then 12 per character: four 16-bit
    // values and four single bytes.
    const uint32_t size = uint32_t(20 + 12 * entries);
    for (int k = 0; k < 4; ++k)
        b.push_back(uint8_t(size >> (8 * k)));
    _Put16(&b, uint32_t(iNameIndex));
    _Put16(&b, uint32_t(iTextureIndex));
    int widest = 0;
    // The widest advance covers the mark and the bars as well as the letters.
    for (int c = MKFONT_FIRST; c <= MKFONT_LAST; ++c)
        widest = std::max(widest, font.glyphs[c].advance);
    b.push_back(uint8_t(font.iPixelHeight));
    b.push_back(uint8_t(font.iMaxHeight));
    b.push_back(uint8_t(widest));
    b.push_back(uint8_t(font.iSpace));
    _Put16(&b, MKFONT_FIRST);
    _Put16(&b, MKFONT_LAST);
    _Put16(&b, uint32_t(font.iAtlasWidth));
    _Put16(&b, uint32_t(font.iAtlasHeight));
    // Every code in the range gets an entry, even one without pixels, so an entry's position
    // follows from its code.
    for (int c = MKFONT_FIRST; c <= MKFONT_LAST; ++c)
    {
        const MkFont_tGlyph& g = font.glyphs[c];
        _Put16(&b, uint32_t(g.u));
        _Put16(&b, uint32_t(g.v));
        _Put16(&b, uint32_t(g.w));
        _Put16(&b, uint32_t(g.h));
        // Offsets may be negative and are stored as two's complement bytes: -5 becomes 0xFB.
        b.push_back(uint8_t(int8_t(g.xoff)));
        b.push_back(uint8_t(int8_t(g.yoff)));
        b.push_back(uint8_t(int8_t(g.advance)));
        b.push_back(uint8_t(c));
    }
    return b;
}
