#include "tools/mkdisc/resources/Stadium.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/game/Stadiums.h"
#include "tools/mkdisc/resources/Bodies.h"
#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/league/League.h"
#include "tools/mkdisc/resources/Crowd.h"
#include "tools/mkdisc/resources/DynamicObjects.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tools/mkdisc/textures/BtcEncode.h"

namespace
{

MkDisc_FileFn _Text(const std::string& s)
{
    return [s](std::vector<uint8_t>* pOut)
    {
        pOut->assign(s.begin(), s.end());
        return true;
    };
}

MkDisc_FileFn _Made(std::vector<uint8_t> (*pf)(int), int i)
{
    return [pf, i](std::vector<uint8_t>* pOut)
    {
        *pOut = pf(i);
        return true;
    };
}

std::vector<uint8_t> _Dome(int)
{
    // A tiny dome in feet, y up: the sky's placeholder.
    return MkRes_BoxModel(4, 2, 4, 1);
}

std::vector<uint8_t> _Pose(int)
{
    return MkRes_BindPose(1);
}

std::vector<uint8_t> _SkyTextures(int iSky)
{
    return MkRes_Dictionary({MkRes_TextureUnit(
        MkRes_PlainTexture("sky", 32, 32, 0x604020u + uint32_t(iSky) * 0x020304u))});
}

void _Sky(MkDisc_tContent* pContent, const std::string& sNested, const char* pszKind, int iSky)
{
    char acStem[16];
    std::snprintf(acStem, sizeof acStem, "%s%02d", pszKind, iSky);
    const std::string sStem = acStem;
    MkDisc_RegisterMember(pContent, "STADIUMS.DIR", sNested + "/" + sStem + ".txd",
                          _Made(&_SkyTextures, iSky));
    MkDisc_RegisterMember(pContent, "STADIUMS.DIR", sNested + "/" + sStem + "_instanced.dff",
                          _Made(&_Dome, iSky));
    MkDisc_RegisterMember(pContent, "STADIUMS.DIR", sNested + "/" + sStem + ".anm",
                          _Made(&_Pose, iSky));
}

}  // namespace

std::string MkRes_ClubAbbreviation(int iClub)
{
    static const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    if (iClub < 0 || size_t(iClub) >= league.aTeams.size())
        return "";
    const Stats_tTeamDBForm& t = league.aTeams[size_t(iClub)];
    return std::string(
        reinterpret_cast<const char*>(t.aABREVIATION),
        strnlen(reinterpret_cast<const char*>(t.aABREVIATION), sizeof(t.aABREVIATION)));
}

std::string MkRes_NightLightText(int iPark)
{
    // The park's lamps as its model shows them: the banks on its towers (or under its roof), the
    // smaller lamps beside them, and where the lens flares start.
    const MkAssets_tParkLamps lamps = MkAssets_ParkLamps(iPark);
    std::string s;
    char ac[96];
    for (const std::vector<MkAssets_tV3>* set : {&lamps.aMajor, &lamps.aMinor, &lamps.aFlare})
    {
        s += std::to_string(set->size()) + "\n";
        for (const MkAssets_tV3& p : *set)
        {
            std::snprintf(ac, sizeof ac, "%.1f, %.1f, %.1f\n", double(p.x), double(p.y),
                          double(p.z));
            s += ac;
        }
    }
    return s;
}

namespace
{

// A tiny deterministic noise in [0, 1).
float _Noise(int x, int y, int seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65536.0f;
}

uint32_t _Rgba(float r, float g, float b)
{
    auto c = [](float v) { return uint32_t(std::clamp(v, 0.0f, 255.0f)); };
    return c(r) | (c(g) << 8) | (c(b) << 16) | (0x80u << 24);
}

// A style colour (0xRRGGBB) scaled by k, as a texel.
uint32_t _Shade(uint32_t rgb, float k)
{
    return _Rgba(float((rgb >> 16) & 0xFF) * k, float((rgb >> 8) & 0xFF) * k,
                 float(rgb & 0xFF) * k);
}

// Grass with two mowing shades in stripes half the texture wide; dirt with grain.
MkTex_tImage _FieldImage(bool bGrass)
{
    const int n = MKRES_PARK_FIELD_TEXTURE_SIZE;
    MkTex_tImage im;
    im.iWidth = im.iHeight = n;
    im.aRgba.resize(size_t(n) * size_t(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float grain = _Noise(x, y, bGrass ? 1 : 2) * 24.0f - 12.0f;
            if (bGrass)
            {
                const float stripe = (x / (n / 2)) % 2 ? 11.0f : -11.0f;
                im.aRgba[size_t(y) * n + x] =
                    _Rgba(58 + stripe + grain * 0.5f, 132 + stripe + grain, 50 + grain * 0.5f);
            }
            else
                im.aRgba[size_t(y) * n + x] = _Rgba(156 + grain, 112 + grain, 72 + grain * 0.7f);
        }
    return im;
}

// A 32-bit texture whose texels come from f(x, y) as r | g << 8 | b << 16 | a << 24 (128 opaque).
template <typename F>
MkAssets_tNativeTexture _Painted(const char* pszName, int iWidth, int iHeight, F f)
{
    MkAssets_tNativeTexture t = MkRes_PlainTexture(pszName, iWidth, iHeight, 0);
    t.aPixels.clear();
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x)
        {
            const uint32_t c = f(x, y);
            for (int k = 0; k < 4; ++k)
                t.aPixels.push_back(uint8_t(c >> (8 * k)));
        }
    return t;
}

// Letters of the 3 x 5 font drawn at (x0, y0), each dot `scale` texels; true where ink falls.
bool _Ink(const std::string& s, int x0, int y0, int scale, int x, int y)
{
    if (y < y0 || y >= y0 + 5 * scale || x < x0)
        return false;
    const int i = (x - x0) / (4 * scale);
    if (i >= int(s.size()))
        return false;
    const int gx = ((x - x0) % (4 * scale)) / scale, gy = (y - y0) / scale;
    if (gx > 2)
        return false;
    const char* g = MkBody_Glyph(s[size_t(i)]);
    return g != nullptr && g[gy * 3 + gx] == '#';
}

// The club that plays at the park, and its abbreviation; the neutral sites' initials.
std::string _ParkLetters(int iPark)
{
    if (iPark < MKGAME_CLUB_PARKS)
        return MkRes_ClubAbbreviation(iPark);
    std::string s;
    const char* psz = MkGame_aParkWalls[size_t(iPark)].pszName;
    for (const char* p = psz; *p != '\0'; ++p)
        if ((p == psz || p[-1] == ' ') && std::isalpha(static_cast<unsigned char>(*p)))
            s += char(std::toupper(static_cast<unsigned char>(*p)));
    return s.substr(0, 3);
}

// The scoreboard: the home club's letters over a line score, lamps and a frame.
MkAssets_tNativeTexture _Board(int iPark)
{
    const MkGame_tParkStyle style = MkGame_ParkStyle(iPark);
    const std::string home = _ParkLetters(iPark);
    // Other clubs on the out-of-town rows.
    std::string rows[3];
    for (int r = 0; r < 3; ++r)
        rows[r] = MkRes_ClubAbbreviation((iPark + 7 + 9 * r) % MKGAME_CLUB_PARKS);
    return _Painted(
        MkAssets_kTexBoard, 128, 64,
        [&](int x, int y)
        {
            if (x < 3 || x >= 125 || y < 3 || y >= 61)
                return _Shade(style.uFacing, 0.85f + 0.15f * float((x + y) % 2));
            // The home club's letters in amber across the top, on a panel of the club's colour.
            if (y < 20)
            {
                const int w = int(home.size()) * 12 - 3;
                if (_Ink(home, 64 - w / 2, 5, 3, x, y))
                    return _Rgba(255, 196, 60);
                return _Shade(style.uSeats, 0.45f);
            }
            if (y == 20 || y == 21)
                return _Shade(style.uFacing, 0.7f);
            // Three rows of clubs, each with nine innings' lamps and a score.
            const int row = (y - 24) / 12;
            if (row >= 0 && row < 3)
            {
                const int ry = 24 + row * 12;
                if (_Ink(rows[row], 6, ry + 2, 1, x, y))
                    return _Rgba(235, 235, 235);
                const int col = (x - 24) / 9;
                if (col >= 0 && col < 9 && x >= 24)
                {
                    const std::string digit(1, char('0' + int(_Noise(col, row, iPark) * 3.0f)));
                    if (_Ink(digit, 24 + col * 9 + 3, ry + 2, 1, x, y))
                        return _Rgba(255, 190, 70);
                    if ((x - 24) % 9 == 0)
                        return _Rgba(40, 40, 44);
                }
                if (x >= 110 &&
                    _Ink(std::to_string(int(_Noise(row, iPark, 9) * 9.0f)), 112, ry + 2, 1, x, y))
                    return _Rgba(255, 230, 120);
            }
            // Rows of small lamps along the bottom.
            if (y >= 60 - 3 && (x % 4) == 1)
                return _Rgba(200, 210, 150);
            return _Rgba(18, 20, 22);
        });
}

std::vector<MkAssets_tNativeTexture> _ParkTextures(int iPark, bool bNight)
{
    const MkGame_tParkStyle style = MkGame_ParkStyle(iPark);
    const MkAssets_tParkLamps lamps = MkAssets_ParkLamps(iPark);
    std::vector<MkAssets_tNativeTexture> out = {
        // Padding panels on the wall with darker seams, a yellow line along the top.
        _Painted(MkAssets_kTexWall, 32, 32,
                 [&](int x, int y)
                 {
                     if (y < 2)
                         return _Rgba(230, 200, 40);
                     const float grain = 0.94f + 0.06f * _Noise(x, y, 11);
                     if (x < 1 || y > 29)
                         return _Shade(style.uPadding, 0.6f);
                     return _Shade(style.uPadding, grain * (1.0f - 0.15f * float(y) / 32.0f));
                 }),
        // Concrete facings: panels with joints and a little weather.
        _Painted(MkAssets_kTexFacing, 32, 32,
                 [&](int x, int y)
                 {
                     const float grain = 0.9f + 0.1f * _Noise(x, y, 12);
                     if (y % 16 == 0 || x % 32 == 0)
                         return _Shade(style.uFacing, 0.7f);
                     return _Shade(style.uFacing, grain * (0.92f + 0.08f * float(y % 16) / 16.0f));
                 }),
        // Roof panels between ribs.
        _Painted(MkAssets_kTexRoof, 32, 32,
                 [&](int x, int y)
                 {
                     if (x % 16 < 2)
                         return _Shade(style.uFacing, 0.55f);
                     const float grain = 0.92f + 0.08f * _Noise(x / 2, y / 2, 13);
                     return _Shade(style.uFacing, (y % 8 == 0 ? 0.8f : 0.95f) * grain);
                 }),
        _Painted(MkAssets_kTexChalk, 16, 16, [&](int, int) { return _Rgba(244, 244, 244); }),
        _Painted(MkAssets_kTexBase, 16, 16,
                 [&](int x, int y)
                 {
                     const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
                     return edge ? _Rgba(200, 200, 196) : _Rgba(250, 250, 250);
                 }),
        _Painted(MkAssets_kTexPole, 16, 16, [&](int, int) { return _Rgba(232, 208, 32); }),
        // The batter's eye: matte dark green, a faint weave.
        _Painted(MkAssets_kTexEye, 32, 32,
                 [&](int x, int y) { return _Rgba(14, 34 + 6 * _Noise(x, y, 14), 20); }),
        _Board(iPark),
        // Steel lattice.
        _Painted(MkAssets_kTexTower, 16, 16,
                 [&](int x, int y)
                 {
                     const bool strut = x % 8 == y % 8 || x % 8 == 7 - y % 8 || x % 8 == 0;
                     return strut ? _Rgba(150, 150, 155) : _Rgba(70, 72, 78);
                 }),
        // The lamp bank: rows of lamps in a frame, lit at night.
        _Painted(MkAssets_kTexLamp, 32, 16,
                 [&](int x, int y)
                 {
                     const bool lamp = x % 4 != 0 && y % 4 != 0;
                     if (!lamp)
                         return _Rgba(60, 60, 64);
                     return bNight ? _Rgba(255, 252, 230) : _Rgba(200, 215, 220);
                 }),
        // The lightmap, one map over the park: alpha the light kept (128 full). It lies over the
        // outfield between 160 ft and the walls in 40 ft tiles; by day it keeps all the light, at
        // night it darkens the grass between the lamps' pools, fading out toward the tiles' outer
        // edges so no edge shows.
        _Painted(MkAssets_kTexLightmap, 64, 64,
                 [&](int x, int y)
                 {
                     const float fx = -140.0f + 600.0f * (float(x) + 0.5f) / 64.0f;
                     const float fy = -140.0f + 600.0f * (float(y) + 0.5f) / 64.0f;
                     float keep = 1.0f;
                     if (bNight)
                     {
                         float pool = 0.0f;
                         for (const MkAssets_tV3& l : lamps.aMajor)
                         {
                             const float d = std::hypot(fx - l.x, fy - l.y);
                             pool += std::exp(-d * d / (2 * 170.0f * 170.0f));
                         }
                         const float d = std::hypot(fx, fy);
                         auto step = [](float a, float b, float v)
                         {
                             const float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
                             return t * t * (3 - 2 * t);
                         };
                         const float window =
                             step(165.0f, 200.0f, d) * (1.0f - step(270.0f, 310.0f, d));
                         keep = 1.0f - 0.3f * window * (1.0f - std::min(1.0f, pool));
                     }
                     return 0x808080u | (uint32_t(std::lround(128.0f * keep)) << 24);
                 }),
    };
    return out;
}

}  // namespace

bool MkRes_ParkDictionary(int iPark, bool bNight, std::vector<uint8_t>* pOut)
{
    // The compressed field textures are the same in every park: made once.
    static std::once_flag once;
    static std::vector<uint8_t> grass, dirt;
    static bool ok = false;
    std::call_once(
        once,
        []
        {
            ok = MkRes_CompressedUnit(MkAssets_kTexGrass, _FieldImage(true), MKTEX_QBT1, &grass) &&
                 MkRes_CompressedUnit(MkAssets_kTexDirt, _FieldImage(false), MKTEX_QBT1, &dirt);
        });
    if (!ok)
        return false;
    std::vector<std::vector<uint8_t>> units = {grass, dirt};
    for (const MkAssets_tNativeTexture& t : _ParkTextures(iPark, bNight))
        units.push_back(MkRes_TextureUnit(t));
    for (std::vector<uint8_t>& u : MkCrowd_FrameTextureUnits(iPark))
        units.push_back(std::move(u));
    for (const MkAssets_tNativeTexture& t : MkRes_DynamicObjectTextures(iPark))
        units.push_back(MkRes_TextureUnit(t));
    *pOut = MkRes_Dictionary(units);
    return true;
}

bool MkRes_ParkDictionary(std::vector<uint8_t>* pOut)
{
    return MkRes_ParkDictionary(0, false, pOut);
}

void MkRes_RegisterParkModels(MkDisc_tContent* pContent)
{
    for (int iPark = 0; iPark < MKGAME_PARK_CNT; ++iPark)
    {
        const std::string stem = MkAssets_apszParkStems[iPark];
        MkDisc_RegisterMember(pContent, "STADIUMS.DIR", stem + ".txt",
                              _Text(MkRes_NightLightText(iPark)));
        for (const char c : {'d', 'n'})
        {
            MkDisc_RegisterMember(pContent, "STADIUMS.DIR", stem + c + ".txd",
                                  [iPark, c](std::vector<uint8_t>* pOut)
                                  { return MkRes_ParkDictionary(iPark, c == 'n', pOut); });
            MkDisc_RegisterMember(pContent, "STADIUMS.DIR", stem + c + ".dff",
                                  [iPark, c](std::vector<uint8_t>* pOut)
                                  {
                                      *pOut = MkAssets_ParkModelBytes(
                                          MkAssets_ParkWalls(iPark, MkAssets_apszParkStems[iPark]),
                                          c == 'n');
                                      return true;
                                  });
        }
    }
}

std::string MkRes_LightParamsIni()
{
    // By day the sun at yaw -64, pitch -14 degrees: inf_dir about (0.43, -0.87, -0.24) in the
    // kit's axes, pointing down, so bodies are lit from above. By night the floodlight banks
    // light bodies as they light the field, about two thirds of the day: one bank 40 degrees up
    // (inf_dir about (0.77, -0.64, 0)) and the others all round as the hemisphere's top, over a
    // dark field.
    return "; skin lighting of the parks\n"
           "[PS2DAY]\n"
           "Inf_yaw=-64\nInf_pitch=-14\n"
           "Inf_diffuse_color_R=200\nInf_diffuse_color_G=190\nInf_diffuse_color_B=170\n"
           "Hemi_yaw=90\nHemi_pitch=0\n"
           "Hemi_top_color_R=150\nHemi_top_color_G=175\nHemi_top_color_B=244\n"
           "Hemi_bottom_color_R=100\nHemi_bottom_color_G=72\nHemi_bottom_color_B=32\n"
           "Fill_yaw=120\nFill_pitch=-30\n"
           "Fill_diffuse_color_R=40\nFill_diffuse_color_G=40\nFill_diffuse_color_B=50\n"
           "Self_shadow_ambient=0.3\n"
           "Inf_bump_specular_color_R=46\nInf_bump_specular_color_G=46\n"
           "Inf_bump_specular_color_B=48\nInf_bump_specular_power=31\n"
           "Inf_flat_specular_color_R=28\nInf_flat_specular_color_G=25\n"
           "Inf_flat_specular_color_B=25\nInf_flat_specular_power=31\n"
           "Skin_sat_factor=0.2\n"
           "[PS2NIGHT]\n"
           "Inf_yaw=-40\nInf_pitch=0\n"
           "Inf_diffuse_color_R=160\nInf_diffuse_color_G=162\nInf_diffuse_color_B=175\n"
           "Hemi_axis_X=0\nHemi_axis_Y=1\nHemi_axis_Z=0\n"
           "Hemi_top_color_R=95\nHemi_top_color_G=96\nHemi_top_color_B=105\n"
           "Hemi_bottom_color_R=40\nHemi_bottom_color_G=44\nHemi_bottom_color_B=34\n"
           "Self_shadow_ambient=0.2\n"
           "Skin_sat_factor=0.15\n";
}

std::string MkRes_DynamicObjectsIni()
{
    return "[DYNAMICOBJECTS]\n"
           "DynamicObject0=Flag\n"
           "DynamicObject1=Scoreboard\n"
           "DynamicObject2=Fireworks\n"
           "[Flag]\nTechType=HAnim\nDFFName=flag.dff\nANMName=flag.anm\n"
           "[Scoreboard]\nTechType=TexAnim\nDFFName=scoreboard.dff\n"
           "[Fireworks]\nTechType=Particle\n";
}

void MkRes_RegisterPark(MkDisc_tContent* pContent, const std::string& sStem,
                        bool bPlaceholderObjects)
{
    MkDisc_RegisterMember(pContent, "STADIUMS.DIR", "LightParams.ini",
                          _Text(MkRes_LightParamsIni()));
    if (!bPlaceholderObjects)
    {
        return;
    }
    MkDisc_RegisterMember(pContent, "STADIUMS.DIR", sStem + ".txt", _Text(MkRes_NightLightText(0)));
    for (const char cCondition : {'d', 'n'})
    {
        const std::string sNested = sStem + cCondition + "_DO.dir";
        if (cCondition == 'd')
            for (int i = 1; i <= MKRES_DAY_SKIES; ++i)
                _Sky(pContent, sNested, "day", i);
        else
            for (int i : MKRES_NIGHT_SKIES)
                _Sky(pContent, sNested, "night", i);
        MkDisc_RegisterMember(pContent, "STADIUMS.DIR",
                              sNested + "/" + sStem + cCondition + "_DO.ini",
                              _Text(MkRes_DynamicObjectsIni()));
        // A flag on its pole (feet) with its wave, and the scoreboard.
        MkDisc_RegisterMember(pContent, "STADIUMS.DIR", sNested + "/flag.dff",
                              _Made([](int) { return MkRes_BoxModel(6, 4, 0.1f, 2); }, 0));
        MkDisc_RegisterMember(pContent, "STADIUMS.DIR", sNested + "/flag.anm",
                              _Made([](int) { return MkRes_BindPose(2); }, 0));
        MkDisc_RegisterMember(pContent, "STADIUMS.DIR", sNested + "/scoreboard.dff",
                              _Made([](int) { return MkRes_BoxModel(40, 20, 2, 0); }, 0));
    }
}
