// The portrait archive's screen pictures, drawn on a small canvas with coverage sampled 4 x 4 per
// texel and text from the movies' fonts.

#include "tools/mkdisc/resources/Pictures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>

#include "platform/gs/GsLayout.h"
#include "src/core/resource/ClubStems.h"
#include "tools/mkdisc/league/League.h"
#include "tools/mkdisc/movie/MovieFonts.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tools/mkdisc/resources/Uniforms.h"

namespace
{

// The edge of a ring picture. An MkPix_tImage here is _kSize rows of _kSize texels, top row first,
// and a canvas wider or taller than that is cut up by Piece.
constexpr int _kSize = MKRES_RING_SIZE;

// Channels run from 0 to 255 but stay floats, so repeated blends keep their fractions until Piece
// rounds them.
struct _tRgb
{
    float r, g, b;
};

// Red sits in the lowest byte: 0x2F6FC8 gives r 200, g 111, b 47. The top byte is ignored.
_tRgb _FromBgr(uint32_t u)
{
    return {float(u & 0xFF), float((u >> 8) & 0xFF), float((u >> 16) & 0xFF)};
}

// t = 0 gives a and t = 1 gives b. t is not clamped, so a value outside that range could leave 0
// to 255.
_tRgb _Mix(_tRgb a, _tRgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A canvas of any size, transparent at first; colours blend over by coverage.
class _Canvas
{
public:
    // Both buffers run row by row. The black start colour never shows through, because Blend
    // weights the old colour by its alpha, which starts at 0.
    _Canvas(int w, int h) : _w(w), _h(h), _c(size_t(w * h), _tRgb{0, 0, 0}), _a(size_t(w * h), 0) {}

    // Paints where inside(x, y) holds (pixel centres at + 0.5), weighted by coverage.
    void Fill(const std::function<bool(float, float)>& inside, _tRgb col, float alpha = 1.0f)
    {
        // Visits each texel of the canvas whatever the shape's size, so a shape reaching past the
        // edge is simply clipped. The 16 sample points lie at 0.125, 0.375, 0.625 and 0.875 in
        // both directions.
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x)
            {
                int n = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        n += inside(float(x) + (float(sx) + 0.5f) / 4.0f,
                                    float(y) + (float(sy) + 0.5f) / 4.0f)
                                 ? 1
                                 : 0;
                // The share of points hit scales the alpha: 4 of 16 at alpha 1 blend at 0.25. This
                // is what softens the edges.
                if (n > 0)
                    Blend(x, y, col, alpha * float(n) / 16.0f);
            }
    }
    // The radius may be at most half the shorter side, since std::clamp needs its lower bound not
    // above its upper one. A radius of 0 gives a plain rectangle. The right and bottom edges are
    // exclusive, so rectangles that meet there share no sample.
    void RoundRect(float x0, float y0, float x1, float y1, float r, _tRgb col)
    {
        Fill(
            [=](float x, float y)
            {
                // (cx, cy) is the nearest point of the rectangle shrunk by r. Only near a corner
                // do both coordinates differ from x and y, and there the distance test cuts the
                // quarter circle.
                const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
                return x >= x0 && x < x1 && y >= y0 && y < y1 &&
                       (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            },
            col);
    }
    void Circle(float cx, float cy, float r, _tRgb col)
    {
        Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
             col);
    }
    // Only the band between the two radii is painted; what lies inside r0 keeps its colour.
    void Ring(float cx, float cy, float r0, float r1, _tRgb col)
    {
        Fill(
            [=](float x, float y)
            {
                const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                return d <= r1 * r1 && d >= r0 * r0;
            },
            col);
    }
    void Line(float x0, float y0, float x1, float y1, float w, _tRgb col)
    {
        // The floor on the squared length avoids a division by zero when both ends coincide; the
        // line is then a dot of diameter w.
        const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(1e-6f, dx * dx + dy * dy);
        Fill(
            [=](float x, float y)
            {
                // t is the position of the nearest point along the segment, 0 at the start and 1
                // at the end. Clamping it gives round ends, as beyond an end the distance is taken
                // to that end.
                const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
                const float px = x0 + t * dx - x, py = y0 + t * dy - y;
                return px * px + py * py <= w * w / 4.0f;
            },
            col);
    }
    // Text in a movie font; x is its left, centre or right by iAlign (-1, 0, 1), y its top.
    void Text(const std::string& sFont, const std::string& s, float x, float y, int iAlign,
              _tRgb col)
    {
        const MkFont_tFont& f = MkFont_Make(sFont);
        // Without coverage there is no atlas to index, so nothing is drawn.
        if (f.coverage.empty())
            return;
        const int w = Width(sFont, s);
        // The pen starts on a whole texel because glyph coverage is copied texel for texel. A text
        // 61 wide centred on 46 would start at 15.5 and is rounded to 16.
        int pen = int(std::lround(iAlign < 0    ? x
                                  : iAlign == 0 ? x - float(w) / 2.0f
                                                : x - float(w)));
        const int top = int(std::lround(y));
        for (char ch : s)
        {
            // The cast keeps bytes above 127 positive. Characters outside the font's range only
            // move the pen by iSpace, the same rule as in Width, so measured and drawn widths
            // agree.
            const int c = uint8_t(ch);
            if (c < MKFONT_FIRST || c > MKFONT_LAST)
            {
                pen += f.iSpace;
                continue;
            }
            // Glyphs are indexed by the character code itself, not by its distance from
            // MKFONT_FIRST.
            const MkFont_tGlyph& g = f.glyphs[c];
            for (int j = 0; j < g.h; ++j)
                for (int i = 0; i < g.w; ++i)
                {
                    // The glyph's offsets can carry it over an edge, so each texel is tested
                    // against the canvas; Blend itself does no bounds check.
                    const int px = pen + g.xoff + i, py = top + g.yoff + j;
                    const uint8_t cov = f.coverage[size_t((g.v + j) * f.iAtlasWidth + g.u + i)];
                    if (cov != 0 && px >= 0 && py >= 0 && px < _w && py < _h)
                        Blend(px, py, col, float(cov) / 255.0f);
                }
            pen += g.advance;
        }
    }
    // Adds up advances, not the ink of the last glyph. It needs no canvas, which lets _Fit and the
    // diagram's leader lines measure a text before it is drawn.
    static int Width(const std::string& sFont, const std::string& s)
    {
        const MkFont_tFont& f = MkFont_Make(sFont);
        int w = 0;
        for (char ch : s)
        {
            const int c = uint8_t(ch);
            w += c < MKFONT_FIRST || c > MKFONT_LAST ? f.iSpace : f.glyphs[c].advance;
        }
        return w;
    }
    // The 128 x 128 piece from (x, y) as 0xAABBGGRR; outside the canvas transparent.
    MkPix_tImage Piece(int x0, int y0) const
    {
        MkPix_tImage out(size_t(_kSize * _kSize), 0);
        for (int y = 0; y < _kSize; ++y)
            for (int x = 0; x < _kSize; ++x)
            {
                const int sx = x0 + x, sy = y0 + y;
                // Only the right and bottom edges are tested, so x0 and y0 must not be negative.
                if (sx >= _w || sy >= _h)
                    continue;
                const size_t k = size_t(sy * _w + sx);
                const _tRgb& c = _c[k];
                // Clamping to a byte keeps a channel from spilling into its neighbour when the
                // four are packed together.
                auto b = [](float v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
                out[size_t(y * _kSize + x)] =
                    b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(_a[k] * 255.0f) << 24;
            }
        return out;
    }

private:
    // The usual "over" blend with colours not multiplied by alpha. Alpha 0.5 over 0.5 gives 0.75,
    // and the new colour counts 0.5 / 0.75, two thirds, against one third for the old.
    void Blend(int x, int y, _tRgb col, float a)
    {
        const size_t k = size_t(y * _w + x);
        const float aOut = a + _a[k] * (1.0f - a);
        // With both alphas 0 the divisions below would be by zero.
        if (aOut <= 0.0f)
            return;
        // d refers to the entry about to be replaced; the new colour is complete before it is
        // assigned. The alpha must be stored last, as all three channels still read the old one.
        const _tRgb& d = _c[k];
        _c[k] = {(col.r * a + d.r * _a[k] * (1.0f - a)) / aOut,
                 (col.g * a + d.g * _a[k] * (1.0f - a)) / aOut,
                 (col.b * a + d.b * _a[k] * (1.0f - a)) / aOut};
        _a[k] = aOut;
    }
    int _w, _h;
    std::vector<_tRgb> _c;
    std::vector<float> _a;
};

const _tRgb kWhite = {240, 240, 240};
const _tRgb kSeam = {200, 40, 40};

// A ball of radius r with its two seams, arcs of circles centred beyond its sides.
void _Ball(_Canvas& c, float cx, float cy, float r)
{
    c.Circle(cx, cy, r, kWhite);
    for (float side : {-1.0f, 1.0f})
    {
        // For r = 25 the seam's circle is centred 32.5 to the side and its band lies 19.5 to 21.5
        // from there, so at mid-height the seam runs 11 to 13 from the ball's centre.
        const float sx = cx + side * r * 1.3f, r0 = r * 0.78f, r1 = r * 0.86f;
        c.Fill(
            [=](float x, float y)
            {
                const float d = (x - sx) * (x - sx) + (y - cy) * (y - cy);
                // The last test keeps the seams within about 0.96 r, so they stop short of the
                // ball's edge.
                return d >= r0 * r0 && d <= r1 * r1 &&
                       (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r * 0.92f;
            },
            kSeam);
    }
}
const _tRgb kDark = {24, 28, 36};

// The club's colour (dark enough to carry white) and a lighter shade of it.
_tRgb _ClubColour(int iTeam)
{
    // iTeam indexes the stems unchecked; the public functions test its range before they get here.
    return _FromBgr(MkUniform_Colours(Resource_aClubStems[size_t(iTeam)], 'l').uCloth);
}

// The abbreviation is the club's stem in capitals. toupper is undefined for negative values, hence
// the cast to uint8_t.
std::string _Abbreviation(int iTeam)
{
    std::string s = Resource_aClubStems[size_t(iTeam)];
    for (char& c : s)
        c = char(std::toupper(uint8_t(c)));
    return s;
}

// The largest of the fonts that sets s within iWidth.
std::string _Fit(const std::string& s, int iWidth, std::initializer_list<const char*> fonts)
{
    // The fonts must be listed from largest to smallest, since the first that fits is taken.
    for (const char* p : fonts)
        if (_Canvas::Width(p, s) <= iWidth)
            return p;
    // If none fits, the last one is used and the text runs wider than iWidth. The list must not be
    // empty.
    return *(fonts.end() - 1);
}

// The large logo: a rounded plate 195 x 128 in the club's colour with a white rim, a ball, the
// abbreviation and the club's name.
_Canvas _Logo(int iTeam)
{
    // Two pieces wide, so the halves cut at 0 and 128 cover it. The plate ends at 193, which
    // leaves the right half transparent from its column 65 on.
    _Canvas c(2 * _kSize, _kSize);
    const _tRgb club = _ClubColour(iTeam);
    c.RoundRect(2, 6, 193, 122, 22, kWhite);
    // Inset by 5 with the radius also 5 smaller, so the white rim is equally wide along the sides
    // and round the corners.
    c.RoundRect(7, 11, 188, 117, 17, club);
    c.RoundRect(7, 84, 188, 117, 0, _Mix(club, kDark, 0.45f));
    c.RoundRect(7, 84, 188, 86, 0, kWhite);
    _Ball(c, 44, 47, 25);
    const std::string sAbbrev = _Abbreviation(iTeam);
    // At most 110 wide around 131, the abbreviation spans 76 to 186, between the ball's right edge
    // at 69 and the rim at 188.
    c.Text(_Fit(sAbbrev, 110, {"LogoBold40", "LogoBold32"}), sAbbrev, 131, 24, 0, kWhite);
    const std::string sName = MkLeague_ClubName(iTeam);
    // 97.5 is the middle of the coloured area from 7 to 188.
    c.Text(_Fit(sName, 170, {"LogoBold18", "LogoBold15", "LogoBold12"}), sName, 97.5f, 90, 0,
           kWhite);
    return c;
}

bool _InShield(float x, float y, float x0, float y0, float x1, float y1)
{
    const float cx = (x0 + x1) / 2.0f, w = (x1 - x0) / 2.0f;
    // The sides are straight for the upper 45 per cent: a shield from 1 to 69 starts to narrow at
    // 31.6.
    const float yShoulder = y0 + (y1 - y0) * 0.45f;
    if (x < x0 || x >= x1 || y < y0 || y >= y1)
        return false;
    if (y < yShoulder)
        return true;
    // Below the shoulders the sides curve in to the point.
    const float t = (y - yShoulder) / (y1 - yShoulder);
    // A quarter ellipse: halfway down from the shoulders the half-width is still about 0.87 of the
    // full one, and it reaches 0 at the point. The max guards the root against a negative value.
    return std::fabs(x - cx) <= w * std::sqrt(std::max(0.0f, 1.0f - t * t));
}

// Diagram layout, in the 300 x 200 diagram's texels.
struct _tLabel
{
    // The text's edge on the side iAlign names, and its top, as Text takes them.
    float x, y;
    // -1 or 1 here; the leader line has no case for centred text.
    int iAlign;
    const char* pText;
    float tx, ty;  // the point the leader line goes to
};

}  // namespace

MkPix_tImage MkPix_LogoHalf(int iTeam, int iHalf)
{
    // An index out of range gives a transparent picture instead of reading past the club tables.
    if (iTeam < 0 || iTeam >= MKLEAGUE_TEAM_CNT || iHalf < 0 || iHalf > 1)
        return MkPix_tImage(size_t(_kSize * _kSize), 0);
    // The whole logo is drawn for either half, so the two meet without a break at column 128.
    return _Logo(iTeam).Piece(iHalf * _kSize, 0);
}

MkPix_tImage MkPix_Shield(int iTeam)
{
    _Canvas c(_kSize, _kSize);
    if (iTeam < 0 || iTeam >= MKLEAGUE_TEAM_CNT)
        return c.Piece(0, 0);
    const _tRgb club = _ClubColour(iTeam);
    // The white shape goes first and the club's colour over it, inset by 4 at the top and sides
    // and 6 at the bottom, which leaves the rim.
    c.Fill([](float x, float y) { return _InShield(x, y, 1, 1, 91, 69); }, kWhite);
    c.Fill([](float x, float y) { return _InShield(x, y, 5, 5, 87, 63); }, club);
    // Repeating the inner shield's test keeps the darker top band off the rim.
    c.Fill([](float x, float y) { return _InShield(x, y, 5, 5, 87, 63) && y < 14; },
           _Mix(club, kDark, 0.45f));
    const std::string sAbbrev = _Abbreviation(iTeam);
    // Centred on the shield's middle, (1 + 91) / 2 = 46, and starting 2 below the band.
    c.Text(_Fit(sAbbrev, 74, {"LogoBold28", "LogoBold24"}), sAbbrev, 46, 16, 0, kWhite);
    return c.Piece(0, 0);
}

MkPix_tImage MkPix_SaveImage(int iKind)
{
    // Kinds: exhibition, roster, franchise, season, playoffs, options, player pool, user records,
    // ball and logo.
    static const struct
    {
        // Entries are picked by iKind, so their order has to stay that of the save kinds.
        const char* pLabel;
        uint32_t uColour;  // 0xBBGGRR
    } kKinds[9] = {
        {"GAME", 0x2F6FC8},    {"ROSTER", 0x3A9A3A},   {"FRANCHISE", 0x8A3A9A},
        {"SEASON", 0x2A7AD0},  {"PLAYOFFS", 0x2050B0}, {"OPTIONS", 0x707070},
        {"PLAYERS", 0x9A7A20}, {"RECORDS", 0x20309A},  {"LEAGUE", 0x4A4A20},
    };
    _Canvas c(_kSize, _kSize);
    if (iKind < 0 || iKind >= 9)
        return c.Piece(0, 0);
    const _tRgb col = _FromBgr(kKinds[iKind].uColour);
    c.RoundRect(0, 0, 83, 83, 12, kWhite);
    c.RoundRect(3, 3, 80, 80, 9, col);
    c.RoundRect(3, 58, 80, 80, 0, _Mix(col, kDark, 0.5f));
    // The rule is 1.5 texels high: row 58 is fully covered, and row 59 has half its samples inside
    // and blends at 0.5.
    c.RoundRect(3, 58, 80, 59.5f, 0, kWhite);
    _Ball(c, 41.5f, 30, 20);
    const std::string s = kKinds[iKind].pLabel;
    c.Text(_Fit(s, 72, {"LogoBold13", "LogoBold12", "LogoBold11", "LogoBold10"}), s, 41.5f, 62, 0,
           kWhite);
    return c.Piece(0, 0);
}

MkPix_tImage MkPix_ControllerTile(int iTile)
{
    // Three by two pieces, 384 x 256, of which the diagram fills 300 x 200; the rest stays
    // transparent. Each call draws the whole diagram and cuts out one tile, so lines and labels
    // carry on across tile edges.
    _Canvas c(3 * _kSize, 2 * _kSize);
    if (iTile < 0 || iTile >= 6)
        return c.Piece(0, 0);
    const _tRgb body = {52, 58, 72}, rim = {140, 152, 172}, key = {210, 214, 222},
                line = {150, 160, 176};
    c.RoundRect(0, 0, 300, 200, 14, {18, 22, 32});
    // The pad: shoulders, body with grips, d-pad, face buttons, sticks, select and start.
    for (float x : {103.0f, 163.0f})
    {
        c.RoundRect(x, 34, x + 34, 44, 4, rim);
        c.RoundRect(x, 46, x + 34, 56, 4, key);
    }
    // The outline of all three parts goes down first and the body, 2 smaller all round, over it.
    // Drawing each part complete in turn would leave rim lines across the pad where the grips
    // join.
    c.RoundRect(96, 56, 204, 124, 26, rim);
    c.Circle(114, 128, 22, rim);
    c.Circle(186, 128, 22, rim);
    c.RoundRect(98, 58, 202, 122, 24, body);
    c.Circle(114, 128, 20, body);
    c.Circle(186, 128, 20, body);
    c.RoundRect(112, 80, 132, 88, 2, key);
    c.RoundRect(118, 74, 126, 94, 2, key);
    const _tRgb green = {70, 190, 120}, red = {220, 70, 70}, blue = {90, 140, 230},
                pink = {220, 120, 190};
    const struct
    {
        float x, y;
        _tRgb col;
    } kFace[4] = {{178, 73, green}, {189, 84, red}, {178, 95, blue}, {167, 84, pink}};
    for (const auto& f : kFace)
    {
        c.Circle(f.x, f.y, 6, key);
        c.Ring(f.x, f.y, 2.5f, 4, f.col);
    }
    c.Circle(137, 112, 9, kDark);
    c.Circle(163, 112, 9, kDark);
    c.Circle(137, 112, 6, rim);
    c.Circle(163, 112, 6, rim);
    c.RoundRect(141, 78, 149, 82, 2, key);
    c.RoundRect(151, 78, 159, 82, 2, key);
    // Each button's game function and PC key, with a line to it.
    static const _tLabel kLabels[] = {
        {6, 10, -1, "1  Hold runners", 103, 39}, {6, 30, -1, "Q  Runners back", 103, 51},
        {6, 70, -1, "Arrows  Bases", 114, 84},   {6, 140, -1, "WASD  Aim, move", 137, 112},
        {6, 170, -1, "Bksp  Back", 145, 80},     {294, 10, 1, "Pick-off  3", 197, 39},
        {294, 30, 1, "Runners go  E", 197, 51},  {294, 58, 1, "Bunt  I", 184, 73},
        {294, 76, 1, "Power swing  L", 195, 84}, {294, 94, 1, "Swing, pitch  K", 184, 95},
        {294, 112, 1, "Steal  J", 161, 84},      {294, 140, 1, "Lead off  TFGH", 163, 112},
        {294, 170, 1, "Pause  Enter", 155, 80},
    };
    for (const _tLabel& l : kLabels)
    {
        const float fWidth = float(_Canvas::Width("Arial11", l.pText));
        // The line starts 3 texels beyond the text's inner end: a 70 wide label at 6 gives 79, one
        // at 294 gives 221.
        const float xEnd = l.iAlign < 0 ? l.x + fWidth + 3 : l.x - fWidth - 3;
        c.Line(xEnd, l.y + 6, l.tx, l.ty, 1.0f, line);
        c.Text("Arial11", l.pText, l.x, l.y, l.iAlign, kWhite);
    }
    // Tile 4 is column 1, row 1, so its piece starts at (128, 128).
    return c.Piece((iTile % 3) * _kSize, (iTile / 3) * _kSize);
}

MkAssets_tNativeTexture MkPix_Texture(const std::string& sName, const MkPix_tImage& image)
{
    // The ring's own texture serves as the template, so format and size match the other portraits;
    // only its pixel indices and palette are replaced below.
    MkAssets_tNativeTexture t = MkRes_PortraitTexture(sName, 0, _kSize);
    // Colours by key, coarser until 256 are enough; each entry the mean of its texels.
    std::map<uint32_t, std::array<uint64_t, 5>> groups;
    // Low bits dropped from each channel. key reads it by reference, so it must keep its final
    // value until the indices are written.
    int iShift = 0;
    auto key = [&](uint32_t u)
    {
        if ((u >> 24) == 0)
            return uint32_t(0);  // every transparent texel is entry 0
        uint32_t k = 0;
        // Each channel, alpha included, is shortened within its own byte: at shift 3 a value of 71
        // becomes 8.
        for (int ch = 0; ch < 4; ++ch)
            k |= (((u >> (8 * ch)) & 0xFF) >> iShift) << (8 * ch);
        // The marker is the lowest bit of the alpha byte, so alphas 254 and 255 share a key even
        // at shift 0.
        return k | 0x1000000u;  // never 0
    };
    // The loop must end: at shift 8 each channel is 0, which leaves at most two groups.
    for (;; ++iShift)
    {
        groups.clear();
        // Entry 0 is made even if no texel is transparent, and counts towards the 256.
        groups[0] = {};
        for (uint32_t u : image)
        {
            auto& g = groups[key(u)];
            // Slots 0 to 3 sum the channels and slot 4 counts the texels, for the mean taken
            // later.
            for (int ch = 0; ch < 4; ++ch)
                g[size_t(ch)] += (u >> (8 * ch)) & 0xFF;
            ++g[4];
        }
        if (groups.size() <= 256)
            break;
    }
    std::map<uint32_t, uint8_t> index;
    std::array<uint32_t, 256> palette = {};
    for (const auto& [k, g] : groups)
    {
        // The map runs in rising key order, so key 0 comes first and gets index 0. The size is
        // read before the insertion, and the limit of 256 groups keeps it within a byte.
        const uint8_t i = uint8_t(index.size());
        index[k] = i;
        uint32_t rgba = 0;
        // Entry 0 is left all zero, whatever colours its transparent texels had.
        for (int ch = 0; ch < 4 && k != 0; ++ch)
        {
            // Adding half the count rounds to the nearest: a sum of 301 over 2 texels gives 151.
            uint64_t v = g[4] != 0 ? (g[size_t(ch)] + g[4] / 2) / g[4] : 0;
            // 255 becomes 128 and 128 becomes 64.
            if (ch == 3)
                v = (v * 128 + 127) / 255;  // the synthesizer's alpha: 128 opaque
            rgba |= uint32_t(v) << (8 * ch);
        }
        palette[i] = rgba;
    }
    // The shift is the one the groups were built with, so each key is found and the lookup adds no
    // entry.
    for (size_t i = 0; i < image.size(); ++i)
        t.aPixels[i] = index[key(image[i])];
    // The palette is stored as the synthesizer's 16 x 16 CLUT rectangle.
    t.aPalette.clear();
    for (uint32_t p = 0; p < 256; ++p)
    {
        const uint32_t rgba = palette[p];
        for (int ch = 0; ch < 4; ++ch)
            t.aPalette.push_back(uint8_t(rgba >> (8 * ch)));
    }
    return t;
}
