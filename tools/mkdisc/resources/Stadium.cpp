#include "tools/mkdisc/resources/Stadium.h"

#include <cstdio>

#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/resources/Resources.h"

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
    // Four towers at the corners of the field, two minor lights over the dugouts, three flares.
    char ac[1024];
    const float h = MKRES_TOWER_HEIGHT_FT;
    std::snprintf(ac, sizeof ac,
                  "4\n-250.0, 180.0, %.1f\n250.0, 180.0, %.1f\n-300.0, 420.0, %.1f\n300.0, 420.0, "
                  "%.1f\n2\n-60.0, -20.0, 30.0\n60.0, -20.0, 30.0\n3\n-250.0, 180.0, %.1f\n250.0, "
                  "180.0, %.1f\n0.0, 430.0, 95.0\n",
                  h, h, h, h, h, h);
    return ac;
}

std::string MkRes_LightParamsIni()
{
    // The sun shines down (yaw -64, pitch -14 degrees: y negative in the kit's axes); the night
    // light comes from the towers, steeper.
    return "; skin lighting of the parks\n"
           "[PS2DAY]\n"
           "Inf_yaw=-64\nInf_pitch=-14\n"
           "Inf_diffuse_color_R=200\nInf_diffuse_color_G=195\nInf_diffuse_color_B=180\n"
           "Hemi_yaw=90\nHemi_pitch=0\n"
           "Hemi_top_color_R=150\nHemi_top_color_G=175\nHemi_top_color_B=240\n"
           "Hemi_bottom_color_R=100\nHemi_bottom_color_G=80\nHemi_bottom_color_B=40\n"
           "Fill_yaw=120\nFill_pitch=-30\n"
           "Fill_diffuse_color_R=40\nFill_diffuse_color_G=40\nFill_diffuse_color_B=50\n"
           "Self_shadow_ambient=0.3\n"
           "Inf_bump_specular_color_R=46\nInf_bump_specular_color_G=46\n"
           "Inf_bump_specular_color_B=48\nInf_bump_specular_power=31\n"
           "Inf_flat_specular_color_R=28\nInf_flat_specular_color_G=25\n"
           "Inf_flat_specular_color_B=25\nInf_flat_specular_power=31\n"
           "Skin_sat_factor=0.2\n"
           "[PS2NIGHT]\n"
           "Inf_yaw=-40\nInf_pitch=-50\n"
           "Inf_diffuse_color_R=170\nInf_diffuse_color_G=170\nInf_diffuse_color_B=185\n"
           "Hemi_axis_X=0\nHemi_axis_Y=1\nHemi_axis_Z=0\n"
           "Hemi_top_color_R=40\nHemi_top_color_G=45\nHemi_top_color_B=70\n"
           "Hemi_bottom_color_R=60\nHemi_bottom_color_G=60\nHemi_bottom_color_B=50\n"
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

void MkRes_RegisterPark(MkDisc_tContent* pContent, const std::string& sStem)
{
    MkDisc_RegisterMember(pContent, "STADIUMS.DIR", sStem + ".txt", _Text(MkRes_NightLightText()));
    MkDisc_RegisterMember(pContent, "STADIUMS.DIR", "LightParams.ini",
                          _Text(MkRes_LightParamsIni()));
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
