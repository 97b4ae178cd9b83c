#include "tools/mkdisc/resources/Stadium.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/disc/Content.h"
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

std::string MkRes_NightLightText()
{
    // A bank on each of the park models' towers (field feet), minor lamps along the roof edge of
    // the stands from beyond first base round behind home to beyond third, and a flare source
    // on every tower.
    static_assert(MKRES_TOWER_HEIGHT_FT == MkAssets_kTowerHeight);
    constexpr int kMinorLamps = 40;
    constexpr float kRoofRadius = 190.0f;  // feet from home plate
    constexpr float kRoofHeight = 75.0f;
    constexpr float kFromDeg = -60.0f, kToDeg = -210.0f;  // behind home is -135
    std::string s = std::to_string(std::size(MkAssets_aTowers)) + "\n";
    char ac[96];
    const float h = MKRES_TOWER_HEIGHT_FT;
    for (const MkAssets_tTower& t : MkAssets_aTowers)
    {
        std::snprintf(ac, sizeof ac, "%.1f, %.1f, %.1f\n", t.fX, t.fY, h);
        s += ac;
    }
    s += std::to_string(kMinorLamps) + "\n";
    for (int i = 0; i < kMinorLamps; ++i)
    {
        const float a = (kFromDeg + (kToDeg - kFromDeg) * float(i) / float(kMinorLamps - 1)) *
                        3.14159265f / 180;
        std::snprintf(ac, sizeof ac, "%.1f, %.1f, %.1f\n", kRoofRadius * std::cos(a),
                      kRoofRadius * std::sin(a), kRoofHeight);
        s += ac;
    }
    s += std::to_string(std::size(MkAssets_aTowers)) + "\n";
    for (const MkAssets_tTower& t : MkAssets_aTowers)
    {
        std::snprintf(ac, sizeof ac, "%.1f, %.1f, %.1f\n", t.fX, t.fY, h);
        s += ac;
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
    return c(r) | (c(g) << 8) | (c(b) << 16) | (255u << 24);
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
                const float stripe = (x / (n / 2)) % 2 ? 14.0f : -14.0f;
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
MkAssets_tNativeTexture _Painted(const char* pszName, int iSize, F f)
{
    MkAssets_tNativeTexture t = MkRes_PlainTexture(pszName, iSize, iSize, 0);
    t.aPixels.clear();
    for (int y = 0; y < iSize; ++y)
        for (int x = 0; x < iSize; ++x)
        {
            const uint32_t c = f(x, y);
            for (int k = 0; k < 4; ++k)
                t.aPixels.push_back(uint8_t(c >> (8 * k)));
        }
    return t;
}

}  // namespace

bool MkRes_ParkDictionary(std::vector<uint8_t>* pOut)
{
    std::vector<uint8_t> grass, dirt;
    if (!MkRes_CompressedUnit(MkAssets_kTexGrass, _FieldImage(true), MKTEX_QBT1, &grass) ||
        !MkRes_CompressedUnit(MkAssets_kTexDirt, _FieldImage(false), MKTEX_QBT1, &dirt))
        return false;
    const auto opaque = [](uint32_t rgb) { return rgb | (0x80u << 24); };
    const std::vector<MkAssets_tNativeTexture> plain = {
        // Padding panels on the wall, the seams darker.
        _Painted(MkAssets_kTexWall, 64,
                 [&](int x, int y)
                 { return opaque((x % 32 < 2 || y % 64 < 2) ? 0x102810u : 0x1E4A22u); }),
        // The crowd: heads and shirts of every colour over the seats.
        _Painted(MkAssets_kTexCrowd, 64,
                 [&](int x, int y)
                 {
                     const int cx = x / 4, cy = y / 4;
                     const float n = _Noise(cx, cy, 3);
                     const bool head = (x % 4 == 1 || x % 4 == 2) && y % 4 == 1;
                     if (head)
                         return opaque(0x5070A0u + uint32_t(n * 40) * 0x010100u);
                     const uint32_t shirts[6] = {0xC03020u, 0x2040C0u, 0xE0E0E0u,
                                                 0x30A040u, 0xE0C030u, 0x404040u};
                     return opaque(y % 4 == 0 ? 0x303838u : shirts[int(n * 6) % 6]);
                 }),
        _Painted(MkAssets_kTexChalk, 16, [&](int, int) { return opaque(0xF4F4F4u); }),
        _Painted(MkAssets_kTexPole, 16, [&](int, int) { return opaque(0x20D0E8u); }),
        _Painted(MkAssets_kTexEye, 16, [&](int, int) { return opaque(0x0C2010u); }),
        _Painted(MkAssets_kTexBoard, 64,
                 [&](int x, int y)
                 {
                     const bool lamp = x % 4 == 1 && y % 4 == 1 && _Noise(x, y, 4) > 0.5f;
                     return opaque(lamp ? 0x60E0F0u : (y < 6 ? 0x1E4A22u : 0x141414u));
                 }),
        _Painted(MkAssets_kTexTower, 16, [&](int, int) { return opaque(0x808080u); }),
        _Painted(MkAssets_kTexLamp, 16,
                 [&](int x, int y)
                 { return opaque((x % 4 == 0 || y % 4 == 0) ? 0x606060u : 0xC0F8FFu); }),
        // The lightmap: texel alpha is the light kept (128 full), dimmer toward the edges.
        _Painted(MkAssets_kTexLightmap, 64,
                 [&](int x, int y)
                 {
                     const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f) / 45.0f;
                     const uint32_t a = uint32_t(128.0f - 30.0f * std::min(1.0f, d));
                     return 0x808080u | (a << 24);
                 }),
    };
    std::vector<std::vector<uint8_t>> units = {grass, dirt};
    for (const MkAssets_tNativeTexture& t : plain)
        units.push_back(MkRes_TextureUnit(t));
    for (std::vector<uint8_t>& u : MkCrowd_FrameTextureUnits())
        units.push_back(std::move(u));
    for (const MkAssets_tNativeTexture& t : MkRes_DynamicObjectTextures())
        units.push_back(MkRes_TextureUnit(t));
    *pOut = MkRes_Dictionary(units);
    return true;
}

void MkRes_RegisterParkModels(MkDisc_tContent* pContent)
{
    // One dictionary serves every park by day and night; made once, when first written.
    auto shared = std::make_shared<std::vector<uint8_t>>();
    auto once = std::make_shared<std::once_flag>();
    auto ok = std::make_shared<bool>(false);
    for (int iPark = 0; iPark < MKGAME_PARK_CNT; ++iPark)
    {
        const std::string stem = MkAssets_apszParkStems[iPark];
        for (const char c : {'d', 'n'})
        {
            MkDisc_RegisterMember(pContent, "STADIUMS.DIR", stem + c + ".txd",
                                  [shared, once, ok](std::vector<uint8_t>* pOut)
                                  {
                                      std::call_once(*once, [&]
                                                     { *ok = MkRes_ParkDictionary(shared.get()); });
                                      *pOut = *shared;
                                      return *ok;
                                  });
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
    // kit's axes, pointing down, so bodies are lit from above. By night a floodlight at yaw -80,
    // pitch -10 (shining down), under a dark sky.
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
           "Inf_yaw=-80\nInf_pitch=-10\n"
           "Inf_diffuse_color_R=230\nInf_diffuse_color_G=230\nInf_diffuse_color_B=255\n"
           "Hemi_axis_X=0\nHemi_axis_Y=1\nHemi_axis_Z=0\n"
           "Hemi_top_color_R=30\nHemi_top_color_G=30\nHemi_top_color_B=50\n"
           "Hemi_bottom_color_R=60\nHemi_bottom_color_G=55\nHemi_bottom_color_B=45\n"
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
    MkDisc_RegisterMember(pContent, "STADIUMS.DIR", sStem + ".txt", _Text(MkRes_NightLightText()));
    MkDisc_RegisterMember(pContent, "STADIUMS.DIR", "LightParams.ini",
                          _Text(MkRes_LightParamsIni()));
    if (!bPlaceholderObjects)
    {
        return;
    }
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
