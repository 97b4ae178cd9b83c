#include "tools/mkdisc/resources/Uniforms.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "tools/mkdisc/resources/Bodies.h"
#include "tools/mkdisc/resources/Resources.h"

const char* const MkUniform_apszSlotWords[MKUNIFORM_TEAM_SLOTS] = {
    "armgear", "catcher", "hat",   "mitts",   "firstmitts",
    "helmet",  "jersey",  "pants", "namenum", "shoes"};

namespace
{

constexpr uint32_t kWhite = 0xF0F0F0, kBlack = 0x181818, kLeather = 0x2A5A8A;

uint32_t _Shade(uint32_t rgb, double f)
{
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k)
    {
        const double c = double((rgb >> (8 * k)) & 0xFF) * f;
        out |= uint32_t(std::clamp(c, 0.0, 255.0)) << (8 * k);
    }
    return out;
}

int _Luma(uint32_t rgb)
{
    return int((rgb & 0xFF) * 3 + ((rgb >> 8) & 0xFF) * 6 + ((rgb >> 16) & 0xFF)) / 10;
}

// A slot's texels, opaque, with a faint weave so that wide areas do not look flat.
struct _Canvas
{
    MkAssets_tNativeTexture t;

    _Canvas(const std::string& sName, int w, int h, uint32_t rgb)
        : t(MkRes_PlainTexture(sName, w, h, rgb))
    {
        Fill(0, 0, w, h, rgb);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (((x * 7 + y * 13) % 5) == 0)
                    Put(x, y, _Shade(Get(x, y), 0.96));
    }
    void Put(int x, int y, uint32_t rgb)
    {
        x = ((x % t.iWidth) + t.iWidth) % t.iWidth;  // u wraps round a shape
        if (y < 0 || y >= t.iHeight)
            return;
        uint8_t* p = &t.aPixels[size_t(4 * (y * t.iWidth + x))];
        p[0] = uint8_t(rgb);
        p[1] = uint8_t(rgb >> 8);
        p[2] = uint8_t(rgb >> 16);
    }
    uint32_t Get(int x, int y) const
    {
        const uint8_t* p = &t.aPixels[size_t(4 * (y * t.iWidth + x))];
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    void Fill(int x0, int y0, int x1, int y1, uint32_t rgb)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Put(x, y, rgb);
    }
    // Texel row or column of a region's fraction.
    int X(double u) const
    {
        return int(std::lround(u * t.iWidth));
    }
    int Y(double v) const
    {
        return int(std::lround(v * t.iHeight));
    }
    // Text in the 3 x 5 font, each dot s x s texels, centred on (cx, top), with an outline.
    void Text(const std::string& s, int cx, int top, int dot, uint32_t ink, uint32_t edge)
    {
        const int advance = 4 * dot;
        const int x0 = cx - (int(s.size()) * advance - dot) / 2;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < s.size(); ++i)
            {
                const char* g = MkBody_Glyph(char(std::toupper(uint8_t(s[i]))));
                if (g == nullptr)
                    continue;
                for (int gy = 0; gy < 5; ++gy)
                    for (int gx = 0; gx < 3; ++gx)
                        if (g[gy * 3 + gx] == '#')
                        {
                            const int px = x0 + int(i) * advance + gx * dot, py = top + gy * dot;
                            if (pass == 0)
                                Fill(px - 1, py - 1, px + dot + 1, py + dot + 1, edge);
                            else
                                Fill(px, py, px + dot, py + dot, ink);
                        }
            }
    }
};

MkAssets_tNativeTexture _Jersey(const std::string& sName, const MkUniform_tColours& c,
                                const std::string& sLetters)
{
    _Canvas k(sName, 128, 64, c.uCloth);
    const uint32_t seam = _Shade(c.uCloth, 0.82);
    const int hem = k.Y(MKUNIFORM_JERSEY_TORSO[3]);
    // Side seams, the placket down the front with its piping and buttons, the collar.
    for (int y = 0; y < hem; ++y)
    {
        k.Put(k.X(0.25), y, seam);
        k.Put(k.X(0.75), y, seam);
        k.Put(63, y, c.uTrim);
        k.Put(66, y, c.uTrim);
        k.Put(64, y, seam);
    }
    for (int y = 6; y < hem - 2; y += 8)
        k.Put(65, y, _Shade(c.uCloth, 0.7));
    k.Fill(0, 0, 128, 2, c.uTrim);
    k.Fill(56, 2, 73, 5, c.uTrim);  // the collar's vee
    k.Fill(0, hem - 2, 128, hem, seam);
    // The chest lettering over the placket, outlined in the cloth's shade.
    if (!sLetters.empty())
    {
        const int dot = sLetters.size() > 5 ? 1 : 2;
        k.Text(sLetters, 64, k.Y(0.2), dot, c.uTrim, _Luma(c.uTrim) > 160 ? kBlack : kWhite);
    }
    // Sleeves with a cuff of piping; the piping band.
    const int cuff = k.Y(MKUNIFORM_JERSEY_SLEEVE[3]);
    k.Fill(0, cuff - 3, 128, cuff - 1, c.uTrim);
    k.Fill(0, hem, 128, hem + 1, seam);
    k.Fill(0, k.Y(MKUNIFORM_JERSEY_PIPING[1]), 128, 64, c.uTrim);
    return k.t;
}

MkAssets_tNativeTexture _Pants(const std::string& sName, const MkUniform_tColours& c)
{
    _Canvas k(sName, 64, 64, c.uCloth);
    const int cuff = k.Y(MKUNIFORM_PANTS_LEG[3]);
    // The piping down the outer seam, the cuff's elastic, the seat's seam.
    k.Fill(k.X(0.75) - 1, 0, k.X(0.75) + 1, cuff, c.uTrim);
    k.Fill(0, cuff - 2, 64, cuff, _Shade(c.uCloth, 0.85));
    k.Fill(k.X(0.25), k.Y(MKUNIFORM_PANTS_SEAT[1]), k.X(0.25) + 1, k.Y(MKUNIFORM_PANTS_SEAT[3]),
           _Shade(c.uCloth, 0.8));
    // A black belt with its loops and a silver buckle at the front.
    const int b0 = k.Y(MKUNIFORM_PANTS_BELT[1]), b1 = k.Y(MKUNIFORM_PANTS_BELT[3]);
    k.Fill(0, b0, 64, b1, kBlack);
    for (int x = 4; x < 64; x += 10)
        k.Fill(x, b0, x + 1, b1, _Shade(c.uCloth, 0.9));
    k.Fill(29, b0, 35, b1, 0xB8B8B8);
    k.Fill(31, b0 + 1, 33, b1 - 1, 0x606060);
    // Socks in the trim with two white hoops.
    const int s0 = k.Y(MKUNIFORM_PANTS_SOCK[1]);
    k.Fill(0, s0, 64, 64, c.uTrim);
    k.Fill(0, s0 + 3, 64, s0 + 4, kWhite);
    k.Fill(0, s0 + 6, 64, s0 + 7, kWhite);
    return k.t;
}

MkAssets_tNativeTexture _Cap(const std::string& sName, const MkUniform_tColours& c,
                             const std::string& sLetters, bool bHelmet)
{
    _Canvas k(sName, 64, 32, c.uTrim);
    const int band = k.Y(MKUNIFORM_CAP_CROWN[3]);
    const uint32_t seam = _Shade(c.uTrim, 0.75);
    // Six panels meeting at the button; a helmet is one shell with a shine.
    for (int i = 0; i < 6 && !bHelmet; ++i)
        for (int y = 2; y < band; ++y)
            k.Put(i * 64 / 6 + 5, y, seam);
    if (bHelmet)
        k.Fill(0, 4, 64, 7, _Shade(c.uTrim, 1.35));
    k.Fill(0, 0, 64, 2, seam);
    k.Fill(0, band - 2, 64, band, seam);
    if (!sLetters.empty())
    {
        const uint32_t ink = _Luma(c.uTrim) < 140 ? kWhite : _Shade(c.uTrim, 0.4);
        k.Text(sLetters.substr(0, 1), 32, 8, 2, ink, ink);
    }
    k.Fill(0, k.Y(MKUNIFORM_CAP_BILL[1]), 64, 32, _Shade(c.uTrim, 0.85));
    k.Fill(0, 30, 64, 32, _Shade(c.uTrim, 0.6));  // the bill's underside
    return k.t;
}

MkAssets_tNativeTexture _Shoes(const std::string& sName, const MkUniform_tColours& c)
{
    _Canvas k(sName, 32, 32, kBlack);
    // White soles, laces over the instep, the club's stripe down both sides.
    k.Fill(0, 0, 5, 32, kWhite);
    k.Fill(27, 0, 32, 32, kWhite);
    for (int y = 10; y < 24; y += 3)
        k.Fill(14, y, 18, y + 1, kWhite);
    for (int side : {9, 22})
        for (int y = 8; y < 24; ++y)
            k.Fill(side + (y - 8) / 6, y, side + (y - 8) / 6 + 2, y + 1, c.uTrim);
    return k.t;
}

MkAssets_tNativeTexture _Mitt(const std::string& sName, uint32_t uLeather, uint32_t uLace)
{
    _Canvas k(sName, 32, 32, uLeather);
    // The back: stitched leather and the wrist strap; the pocket darker at its heart; the
    // fingers laced at their seams.
    for (int y = 2; y < 16; y += 4)
        k.Fill(2, y, 14, y + 1, _Shade(uLeather, 0.8));
    k.Fill(0, 12, 16, 16, _Shade(uLeather, 0.7));
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
        {
            const double dx = (x - 23.5) / 8, dy = (y - 8.0) / 8;
            k.Put(x, y, _Shade(uLeather, 0.65 + 0.3 * std::min(1.0, dx * dx + dy * dy)));
        }
    for (int x = 0; x < 32; x += 8)
        for (int y = 16; y < 32; y += 2)
            k.Put(x, y, uLace);
    k.Fill(0, 16, 32, 17, uLace);
    return k.t;
}

MkAssets_tNativeTexture _Catcher(const std::string& sName, const MkUniform_tColours& c)
{
    _Canvas k(sName, 32, 32, c.uTrim);
    // Ribbed pads.
    for (int y = 0; y < 32; y += 4)
        k.Fill(0, y, 32, y + 1, _Shade(c.uTrim, 0.6));
    return k.t;
}

}  // namespace

MkUniform_tColours MkUniform_Colours(const std::string& sStem, char cUniform)
{
    // The club's colour from its stem, kept dark enough to read on white.
    uint32_t uClub = 0;
    for (char c : sStem)
        uClub = uClub * 131 + uint8_t(c);
    uClub &= 0x7F7F7F;
    switch (std::tolower(uint8_t(cUniform)))
    {
    case 'h': return {0xF0F0F0u, uClub};  // home whites, club trim
    case 'a': return {0xA8A8A8u, uClub};  // road greys
    case 'l': return {uClub, 0xF0F0F0u};  // the alternate in the club's colour
    default: return {0xC8DCE8u, uClub};   // the classics' cream flannel
    }
}

MkAssets_tNativeTexture MkUniform_SlotTexture(const std::string& sWord, const std::string& sName,
                                              const MkUniform_tColours& colours,
                                              const std::string& sLetters)
{
    if (sWord == "jersey")
        return _Jersey(sName, colours, sLetters);
    if (sWord == "pants")
        return _Pants(sName, colours);
    if (sWord == "hat" || sWord == "helmet")
        return _Cap(sName, colours, sLetters, sWord == "helmet");
    if (sWord == "shoes")
        return _Shoes(sName, colours);
    if (sWord == "mitts")
        return _Mitt(sName, kLeather, _Shade(kLeather, 0.5));
    if (sWord == "firstmitts")
        return _Mitt(sName, _Shade(kLeather, 0.8), kLeather);
    if (sWord == "catcher" || sWord == "catchergear")
        return _Catcher(sName, colours);
    return _Canvas(sName, MKUNIFORM_TEXTURE_SIZE, MKUNIFORM_TEXTURE_SIZE, colours.uTrim).t;
}

std::vector<std::vector<uint8_t>> MkUniform_TeamTextureUnits(const std::string& sStem,
                                                             char cUniform)
{
    const MkUniform_tColours col = MkUniform_Colours(sStem, cUniform);
    const std::string sSuffix = "_" + sStem + char(std::tolower(uint8_t(cUniform)));
    // The chest reads the club's stem in capitals.
    std::string sLetters;
    for (char c : sStem)
        sLetters += char(std::toupper(uint8_t(c)));
    std::vector<std::vector<uint8_t>> units;
    for (const char* pszWord : MkUniform_apszSlotWords)
    {
        const std::string sWord = pszWord;
        if (sWord == "namenum")
        {
            units.push_back(
                MkRes_TextureUnit(MkBody_NameNumTexture(sWord + sSuffix, col.uTrim, col.uCloth)));
            continue;
        }
        units.push_back(
            MkRes_TextureUnit(MkUniform_SlotTexture(sWord, sWord + sSuffix, col, sLetters)));
    }
    return units;
}
